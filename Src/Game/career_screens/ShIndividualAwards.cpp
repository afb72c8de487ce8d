// The individual awards (screen 146): the three national player awards and
// the national coach of the year, picked once on entry. The season simulation
// opens it when the regular season ends.
#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/AwardCardLayers.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/core/GameServices.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// Picked in this order: one player leading two lists takes the first of them.
const AwardEntry kAwards[kIndividualAwardCount] = {
    {AWARD_KIND_NATIONAL, kAwardNationalDefence},
    {AWARD_KIND_NATIONAL, kAwardNationalOffence},
    {AWARD_KIND_NATIONAL, kAwardNationalOverall},
    {AWARD_KIND_COACH, 0},
};

// The award shown is one index into winners, names, nameList and kAwards together, so these arrays
// must keep the same order. Build fills the winners once, and stepping through the awards
// afterwards changes only the index.
struct IndividualAwardsState {
    int32_t award;
    int32_t winners[kIndividualAwardCount];
    char names[kIndividualAwardCount][kAwardNameSize];
    // Has one entry more than there are awards, because the text bar is given the list without a
    // count.
    const char* nameList[kIndividualAwardCount + 1];
    ShellGrid* grid;
    ShellTextBar* bar;
};
IndividualAwardsState gs_individual = {};

// Gives the shared card layers a function to call for the current card, so they follow the award
// without knowing this screen's state.
AwardCard Shown() { return ShIndividualAwards_GetCard(); }

void AwardName(ShellLayer* layer)
{
    const IndividualAwardsState& s = gs_individual;
    // The text bar's own position is used when there is a bar, so the name matches what the bar
    // has current. Otherwise the stored award decides.
    const int current = s.bar ? ShellTextBar_GetCurrent(s.bar) : s.award;
    if (current >= 0 && current < kIndividualAwardCount)
        CareerScreen_DrawUpper(layer, s.nameList[current]);
}

// Draws its layer only for the matching award. Trophies count from 1 and awards from 0, so award 0
// shows trophy 1 and the coach award, index 3, shows trophy 4.
template <int Number>
void Trophy(ShellLayer* layer)
{
    CareerScreen_DrawOwnTextureIf(layer, gs_individual.award + 1 == Number);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"awardname", AwardName},
    {"trophy1", Trophy<1>},
    {"trophy2", Trophy<2>},
    {"trophy3", Trophy<3>},
    {"trophy4", Trophy<4>},
    {nullptr, nullptr},
};

void DrawStatCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // For the coach award the card's player is -1, so no player is named for the cells.
    AwardCard_DrawStatCell(grid, row, column, ShIndividualAwards_GetCard().player);
}

// The statistics are shown for the player awards only.
void ShowAward(int award)
{
    // The award passed in must be a valid index, as it is used on kAwards unchecked. HandleInput
    // passes only steps that are not negative.
    IndividualAwardsState& s = gs_individual;
    s.award = award;
    if (s.bar)
        ShellTextBar_SetCurrent(s.bar, award);
    // The flag is true for the coach award and false for the player awards.
    AwardCard_ShowStatGrid(s.grid, kAwards[award].kind == AWARD_KIND_COACH);
}

// Binds the layers, picks the winners and sets up the widgets. It needs the award data from
// Awards_Compute, and the name list must be built before the text bar receives it.
void Build()
{
    IndividualAwardsState& s = gs_individual;
    Shell_SetLayerCallBacks(&g_ShIndividualAwardsScreen, kAwardCardLayers<Shown>);
    Shell_SetLayerCallBacks(&g_ShIndividualAwardsScreen, kLayers);
    AwardScreen_BuildNames(kAwards, kIndividualAwardCount, s.names, s.nameList);
    // The winners are settled here and kept, so moving between awards never picks again. A coach
    // winner is a team, while the others are players, and GetCard tells them apart by the award's
    // kind.
    for (int i = 0; i < kIndividualAwardCount; ++i)
        s.winners[i] = kAwards[i].kind == AWARD_KIND_COACH ? Awards_PickBestTeam(0, -1)
                                                           : Awards_PickNationalAward(kAwards[i].type);
    // Both pointers are cleared first, so a widget that isn't found stays null instead of pointing
    // at one from an earlier entry.
    s.grid = nullptr;
    s.bar = nullptr;
    s.grid = ShellGrid_FindOnLayer(&g_ShIndividualAwardsScreen, "grid1", "ShIndividualAwards.c");
    // Without the grid the text bar isn't looked up either, and AwardName then works from the
    // stored award.
    if (!s.grid)
        return;
    AwardCard_SetUpStatGrid(s.grid, DrawStatCell);
    if (const ShellLayer* bar = Shell_FindLayer(&g_ShIndividualAwardsScreen, "textbar"); bar && bar->textBar) {
        s.bar = bar->textBar;
        ShellTextBar_SetCenterX(s.bar, 320);
        ShellTextBar_SetStrings(s.bar, s.nameList);
    }
}

// The computed award data is held from here until Leave frees it, so the two events must stay
// paired.
void Enter()
{
    gs_individual.award = 0;
    Awards_Compute();
    Build();
}

void Leave() { Awards_Free(); }

void HandleInput(ShellObject* shell, int32_t controller)
{
    const IndividualAwardsState& s = gs_individual;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // A negative result means no step was asked for, so 0 is a real award and must pass the test.
    // Stepping accepts held repeats, while leaving needs a fresh press.
    if (const int next = AwardScreen_StepAward(s.award, kIndividualAwardCount, repeat, 0); next >= 0)
        ShowAward(next);
    else if (pressed & (kMenuPadCross | kMenuPadStart | kMenuPadTriangle))
        Shell_Back(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, Leave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShIndividualAwardsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_INDIVIDUAL_AWARDS};

int ShIndividualAwards_GetAward() { return gs_individual.award; }

// Gives -1 for an award outside the list, the same value GetCard uses for an unused half of the
// card.
int ShIndividualAwards_GetWinner(int award)
{
    return award >= 0 && award < kIndividualAwardCount ? gs_individual.winners[award] : -1;
}

// Puts the winner in one half of the card and -1 in the other. A player award won by 57 gives {57,
// -1}, and a coach award won by team 12 gives {-1, 12}.
AwardCard ShIndividualAwards_GetCard()
{
    const int award = gs_individual.award;
    const int winner = ShIndividualAwards_GetWinner(award);
    if (kAwards[award].kind == AWARD_KIND_COACH)
        return {-1, winner};
    return {winner, -1};
}
