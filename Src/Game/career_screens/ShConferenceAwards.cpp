// The conference awards (screen 147): a conference's player of the year,
// coach of the year and newcomer, the conferences stepped with L2 and R2.
#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/LegacyServices.h"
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

// Entering computes the awards and starts at award 0 of conference 0; leaving frees them. Input
// changes only the award or conference number, and a change of award also switches the stat grid's
// layout. Before each drawing the winner is picked from those two numbers into gs_conference.card,
// which the card layers and the grid cells read, so one frame shows one winner throughout.
const AwardEntry kAwards[kConferenceAwardCount] = {
    {AWARD_KIND_CONFERENCE_PLAYER, 0},
    {AWARD_KIND_COACH, 1},
    {AWARD_KIND_CONFERENCE_PLAYER, 1},
};

struct ConferenceAwardsState {
    // Index into kAwards, nameList and, one higher, the trophy layers.
    int32_t award;
    int32_t conference;
    AwardCard card;    // picked again at every draw
    char names[kConferenceAwardCount][kAwardNameSize];
    const char* nameList[kConferenceAwardCount + 1];
    ShellGrid* grid;
};
ConferenceAwardsState gs_conference = {};

// Handed to the shared card layers as their template argument; this is how they reach this
// screen's card.
AwardCard Shown() { return gs_conference.card; }

void AwardName(ShellLayer* layer) { Shell_DrawLayerText(layer, gs_conference.nameList[gs_conference.award]); }
void AwardSubtitle(ShellLayer* layer) { CareerScreen_DrawUpper(layer, gs_conference.nameList[gs_conference.award]); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_conference.conference, 0); }

template <int Number>
void Trophy(ShellLayer* layer)
{
    // Awards count from 0 and trophy layers from 1, so award 0 shows trophy1 and award 2 shows
    // trophy3.
    CareerScreen_DrawOwnTextureIf(layer, gs_conference.award + 1 == Number);
}

const ShellLayerCallBackEntry kLayers[] = {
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
    // For the coach award the card holds -1 as its player.
    AwardCard_DrawStatCell(grid, row, column, gs_conference.card.player);
}

// The card is not touched here: it keeps the previous winner until the next Draw picks again.
void ShowAward(int award)
{
    ConferenceAwardsState& s = gs_conference;
    s.award = award;
    AwardCard_ShowStatGrid(s.grid, kAwards[award].kind == AWARD_KIND_COACH);
}

void Build()
{
    ConferenceAwardsState& s = gs_conference;
    Shell_SetLayerCallBacks(&g_ShConferenceAwardsScreen, kAwardCardLayers<Shown>);
    Shell_SetLayerCallBacks(&g_ShConferenceAwardsScreen, kLayers);
    AwardScreen_BuildNames(kAwards, kConferenceAwardCount, s.names, s.nameList);
    // Picks by the current award and conference, so Enter has to set both before calling Build.
    s.card = ShConferenceAwards_GetCard();
    s.grid = nullptr;
    s.grid = ShellGrid_FindOnLayer(&g_ShConferenceAwardsScreen, "grid1", "ShConferenceAwards.c");
    // Names and card are ready by now, so a missing grid costs only the statistics.
    if (!s.grid)
        return;
    AwardCard_SetUpStatGrid(s.grid, DrawStatCell);
}

void Enter()
{
    gs_conference.award = 0;
    gs_conference.conference = 0;
    // Must come before Build, which already picks a first winner.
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
    // A negative result means no step was asked for, and only then are the other buttons looked
    // at. The award wins if both come together.
    if (const int next = AwardScreen_StepAward(s.award, kConferenceAwardCount, repeat, 1); next >= 0) {
        ShowAward(next);
    } else if (repeat & kMenuPadL2) {
        // The award stays selected, so its winners can be compared from conference to conference.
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
    // A coach is shown through his team, so just one of the card's two fields is filled and the
    // other is -1. Award 1 gives {-1, team}, awards 0 and 2 give {player, -1}.
    if (award.kind == AWARD_KIND_COACH)
        return {-1, Awards_PickBestTeam(1, s.conference)};
    return {Awards_PickConferencePlayer(award.type, s.conference), -1};
}
