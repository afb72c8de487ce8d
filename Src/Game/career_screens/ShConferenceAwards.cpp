// The conference awards (screen 147): a conference's player of the year,
// coach of the year and newcomer, the conferences stepped with L2 and R2.
#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/career_screens/AwardCardLayers.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/core/GameServices.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kWhite = 0x80ffffffu;
constexpr int kCellText = 16;

const AwardEntry kAwards[kConferenceAwardCount] = {
    {AWARD_KIND_CONFERENCE_PLAYER, 0},
    {AWARD_KIND_COACH, 1},
    {AWARD_KIND_CONFERENCE_PLAYER, 1},
};
const char* const kStatHeaders[] = {"PPG", "RPG", "BPG", "SPG", "APG", nullptr};

struct ConferenceAwardsState {
    int32_t award;
    int32_t conference;
    AwardCard card;    // picked again at every draw
    char names[kConferenceAwardCount][kAwardNameSize];
    const char* nameList[kConferenceAwardCount + 1];
    ShellGrid* grid;
};
ConferenceAwardsState gs_conference = {};

AwardCard Shown() { return gs_conference.card; }

template <int Which>
constexpr ShellLayerDrawFn Card = AwardCard_DrawShownLayer<Shown, Which>;

void AwardName(ShellLayer* layer) { Shell_DrawLayerText(layer, gs_conference.nameList[gs_conference.award]); }
void AwardSubtitle(ShellLayer* layer) { CareerScreen_DrawUpper(layer, gs_conference.nameList[gs_conference.award]); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_conference.conference, 0); }

template <int Number>
void Trophy(ShellLayer* layer)
{
    CareerScreen_DrawOwnTextureIf(layer, gs_conference.award + 1 == Number);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"portrait", Card<AWARD_LAYER_PORTRAIT>},
    {"playername", Card<AWARD_LAYER_NAME>},
    {"position", Card<AWARD_LAYER_POSITION>},
    {"playernumber", Card<AWARD_LAYER_NUMBER>},
    {"year-seasons", Card<AwardCard_TextLayer(AWARD_CARD_YEAR_LABEL)>},
    {"val-year-seasons", Card<AwardCard_TextLayer(AWARD_CARD_YEAR_VALUE)>},
    {"weight-record", Card<AwardCard_TextLayer(AWARD_CARD_WEIGHT_LABEL)>},
    {"val-weight-record", Card<AwardCard_TextLayer(AWARD_CARD_WEIGHT_VALUE)>},
    {"height-winpercent", Card<AwardCard_TextLayer(AWARD_CARD_HEIGHT_LABEL)>},
    {"val-height-winpercent", Card<AwardCard_TextLayer(AWARD_CARD_HEIGHT_VALUE)>},
    {"school", Card<AWARD_LAYER_SCHOOL>},
    {"playerconf", Card<AWARD_LAYER_CONFERENCE>},
    {"recruitlogo", Card<AWARD_LAYER_LOGO>},
    {"teamcolor", Card<AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor1", Card<AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor2", Card<AWARD_LAYER_TEAM_COLOR>},
    {"awardname", AwardName},
    {"awardsubtitle", AwardSubtitle},
    {"confname", ConferenceName},
    {"trophy1", Trophy<1>},
    {"trophy2", Trophy<2>},
    {"trophy3", Trophy<3>},
    {nullptr, nullptr},
};

void DrawStatCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    if (row == 0 && AwardCard_FormatStat(text, kCellText, gs_conference.card.player, column))
        ShellGrid_DrawCellText(grid, row, column, text, kWhite);
}

void ShowAward(int award)
{
    ConferenceAwardsState& s = gs_conference;
    s.award = award;
    if (s.grid) {
        ShellGrid_SetVisible(s.grid, 1);
        if (kAwards[award].kind == AWARD_KIND_COACH)
            ShellGrid_SetVisible(s.grid, 0);
    }
}

void Build()
{
    ConferenceAwardsState& s = gs_conference;
    Shell_SetLayerCallBacks(&g_ShConferenceAwardsScreen, kLayers);
    AwardScreen_BuildNames(kAwards, kConferenceAwardCount, s.names, s.nameList);
    s.card = ShConferenceAwards_GetCard();
    s.grid = nullptr;
    s.grid = ShellGrid_FindOnLayer(&g_ShConferenceAwardsScreen, "grid1", "ShConferenceAwards.c");
    if (!s.grid)
        return;
    ShellGrid_Init(s.grid);
    ShellGrid_SetCellCallBack(s.grid, DrawStatCell);
    ShellGrid_SetColumnHeaders(s.grid, kStatHeaders);
    ShellGrid_SetNumColumns(s.grid, 5);
    ShellGrid_SetNumRows(s.grid, 1);
    ShellGrid_SetRowSelect(s.grid, 0);
    ShellGrid_SetColumnSelect(s.grid, 0);
    ShellGrid_Refresh(s.grid);
}

void Enter()
{
    gs_conference.award = 0;
    gs_conference.conference = 0;
    Awards_Compute();
    Build();
}

void Leave() { Awards_Free(); }

// The winner is looked up afresh for each frame's drawing.
void Draw(ShellObject* shell)
{
    gs_conference.card = ShConferenceAwards_GetCard();
    Shell_DrawScreen(shell);
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    ConferenceAwardsState& s = gs_conference;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadL1) {
        ShowAward((s.award + kConferenceAwardCount - 1) % kConferenceAwardCount);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_DEC_ITEM);
    } else if (repeat & kMenuPadR1) {
        ShowAward((s.award + 1) % kConferenceAwardCount);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_INC_ITEM);
    } else if (repeat & kMenuPadL2) {
        FrontEnd_PrevConference(&s.conference);
    } else if (repeat & kMenuPadR2) {
        FrontEnd_NextConference(&s.conference);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, Leave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShConferenceAwardsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_CONFERENCE_AWARDS};

int ShConferenceAwards_GetAward() { return gs_conference.award; }
int ShConferenceAwards_GetConference() { return gs_conference.conference; }

AwardCard ShConferenceAwards_GetCard()
{
    const ConferenceAwardsState& s = gs_conference;
    const AwardEntry award = kAwards[s.award];
    if (award.kind == AWARD_KIND_COACH)
        return {-1, Awards_PickBestTeam(1, s.conference)};
    return {Awards_PickConferencePlayer(award.type, s.conference), -1};
}
