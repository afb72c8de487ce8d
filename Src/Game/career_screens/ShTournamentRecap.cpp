// The champion recap of a national or conference tournament (screen 165),
// with the tournament MVP's card: the bracket opens it after a final that no
// user's national champion won, and the tournament menus open it again.
#include "Game/career_screens/ShTournamentEnds.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/AwardCardLayers.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/ShTournamentHub.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBox.h"

namespace {

constexpr int kAssociationLogo = 32;
constexpr int kNameText = 64;
constexpr int kRecapText = 256;

// Filled by Enter and left alone until the next Enter, so the layers and the getters at the end
// read the same recap. mvp is set together with player or stays -1.
struct RecapState {
    int32_t national;
    int32_t mvp;          // player id, -1 without a tournament MVP
    PlayerRecord player;  // the MVP's record as the recap was built
    char text[kRecapText];
};
RecapState s = {};

// The layer templates take this function, not a card, so they can read the MVP of the latest Enter
// without the table changing.
AwardCard Shown() { return {s.mvp, -1}; }

void Title(ShellLayer* layer) { Shell_DrawLayerText(layer, "TOURNAMENTrecap"); }
void MvpCaption(ShellLayer* layer) { Shell_DrawLayerText(layer, "TOURNAMENT mvp"); }
void ConferenceLogo(ShellLayer* layer)
{
    FrontEnd_SetLayerConferenceLogo(layer, s.national ? kAssociationLogo : ShTournamentHub_GetCurrentConference());
}

const ShellLayerCallBackEntry kLayers[] = {
    {"title", Title},
    {"mvp", MvpCaption},
    {"portrait", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_PORTRAIT>},
    {"playername", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_NAME>},
    {"playernumber", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_NUMBER>},
    {"height", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_HEIGHT>},
    {"weight", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_WEIGHT>},
    {"schoolYear", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_CLASS>},
    {"position", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_POSITION>},
    {"recruitLogo", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_LOGO>},
    {"school", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_SCHOOL>},
    {"teamcolor1", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor2", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor3", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {"conflogo", ConferenceLogo},
    {nullptr, nullptr},
};

void BuildText()
{
    // Emptied first, so that a bracket without a final slot leaves a blank recap and not the text
    // of the one before.
    s.text[0] = 0;
    const BracketSlot* final = Tourney_GetSlot(kTourneyFinalRound, 0);
    if (!final)
        return;
    // The strict comparison picks teamB at 64 to 71 and teamA at 71 to 64; equal scores fall to
    // teamA.
    const int winner = final->scoreA < final->scoreB ? final->teamB : final->teamA;
    char name[kNameText];
    TourneyMatchup_GetTeamName(name, kNameText, winner, 0);
    // The national name stays as set here. For a conference it is replaced by the winner's
    // conference name plus the word Conference, with an empty name if the team or conference is
    // not found.
    char tournament[kNameText] = "ICBL";
    if (!s.national) {
        const TeamRecord* record = Roster_GetTeam(winner);
        const char* conference = record ? Roster_GetConferenceName(record->conference) : nullptr;
        ZkString_PrintfMax(tournament, kNameText, "%s Conference", conference ? conference : "");
    }
    const bool user = CareerScreen_IsUserTeam(winner);
    ZkString_PrintfMax(s.text, kRecapText, user ? "Congratulations!  %s won the %s Tournament." : "%s won the %s Tournament.",
                       name, tournament);
    if (user && s.national) {
        // Finds the end of the text so the second sentence is appended there. With 60 characters
        // used it starts on the old terminator at index 60 and is given the remaining 196 bytes.
        int used = 0;
        while (s.text[used])
            ++used;
        ZkString_PrintfMax(s.text + used, kRecapText - used, "%s",
                           "\nYour skills show you have what it takes to lead a championship team!");
    }
}

void Enter()
{
    Shell_SetLayerCallBacks(&g_ShTourneyRecapScreen, kLayers);
    // The order matters: BuildText reads national, and the text box below is handed the text
    // BuildText has made.
    s.national = ShTournamentHub_IsNationalPhase() ? 1 : 0;
    BuildText();
    if (const ShellLayer* layer = Shell_FindLayer(&g_ShTourneyRecapScreen, "textbox"); layer && layer->textBox) {
        ShellTextBox_Reset(layer->textBox);
        ShellTextBox_SetActive(layer->textBox, 1);
        ShellTextBox_SetText(layer->textBox, s.text);
    }
    // Cleared before the lookup, so a missing player leaves -1 and an empty record instead of the
    // previous MVP.
    s.mvp = -1;
    s.player = PlayerRecord{};
    const int mvp = Awards_GetLastTournamentMvp();
    // A negative id skips the lookup. The record is copied by value, so later changes to the save
    // do not reach it.
    if (const PlayerRecord* p = mvp >= 0 ? Save_GetSlotPlayer(mvp) : nullptr) {
        s.mvp = mvp;
        s.player = *p;
    }
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    if (Input_GetPressed(controller, 0) & (kMenuPadCross | kMenuPadStart | kMenuPadTriangle))
        Shell_Back(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShTourneyRecapScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_RECAP};

// Points into the static state, so the characters change with the next Enter; copy them to keep
// them.
const char* ShTournamentRecap_GetText() { return s.text; }
int ShTournamentRecap_IsNational() { return s.national; }
int ShTournamentRecap_GetMvp() { return s.mvp; }
