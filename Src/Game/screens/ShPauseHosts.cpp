// The game-flow hosts of a pause and their callbacks.
#include "Game/screens/ShPauseHosts.h"

#include "Game/audio/Mixer.h"
#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayControlScreen.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/GameEvents.h"

// PauseMenu_Open stores the opening stack's controller here and PauseMenu_InputFilter compares
// against it. The close callbacks leave it alone, so it keeps its last value until another pause
// opens.
int32_t g_PauseController = 0;

namespace {

constexpr ZkWChar kNextGameLabel[] = u"Next Game";
constexpr ZkWChar kReplayLabel[] = u"Replay";
constexpr ZkWChar kStatsLabel[] = u"Stats";
constexpr ZkWChar kExitLabel[] = u"Exit";
// Compared with the front end's modeGetType(), which is a different numbering from the kGameType
// values tested beside it in PauseMenu_Init.
constexpr int kModeTypeSeason = 2;

const ZkWChar kPauseHelpText[] = u"|CROSS|Selects highlighted option";

// The action kind and the slot that holds the function pointer belong together: kFlowCallVoid goes
// with the fourth member, kFlowCallStack with the second.
constexpr GameFlowAction Call(void (*fn)()) { return {kFlowCallVoid, nullptr, nullptr, fn, nullptr, nullptr, nullptr, 0, nullptr}; }
constexpr GameFlowAction CallStack(void (*fn)(GameFlowStack*))
{
    return {kFlowCallStack, fn, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
}
constexpr GameFlowAction kEnd = {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr};

// Both hosts load through this list, so the run-state host gets the one-controller filter too and
// has to drop it in its own init.
const GameFlowAction kOpenActions[] = {CallStack(PauseMenu_Open), Call(Game_PauseEnter), kEnd};
const GameFlowAction kStartCloseActions[] = {CallStack(StartPause_Close), Call(Game_PauseLeave), kEnd};
// Closes without touching the input filter, which PauseMenu_Init has already cleared for this
// host.
const GameFlowAction kMenuCloseActions[] = {Call(PauseMenu_Close), Call(Game_PauseLeave), kEnd};
const GameFlowAction kMenuInitActions[] = {CallStack(PauseMenu_Init), kEnd};
const GameFlowAction kDrawActions[] = {Call(Game_DrawGame), kEnd};

const GameFlowEventEntry kStartPauseEvents[] = {
    {kFlowLoad, kOpenActions},
    {kFlowUnload, kStartCloseActions},
    {kFlowDraw2, kDrawActions},
    {kFlowTableEnd, nullptr},
};
// This host has items whose state depends on the game, hence the init entry; the START host has no
// item list and needs none.
const GameFlowEventEntry kPauseMenuEvents[] = {
    {kFlowLoad, kOpenActions},
    {kFlowUnload, kMenuCloseActions},
    {kFlowInit, kMenuInitActions},
    {kFlowDraw2, kDrawActions},
    {kFlowTableEnd, nullptr},
};

// Both end the game: down to the running game's screen, then that one too.
int EndGame(GameFlowStack* stack)
{
    Audio_Pause();
    Game_FlowPopTo(stack, &g_InGameScreen);
    Game_FlowPop(stack);
    return 1;
}

// The two wrappers drop the int result, since an item's action returns nothing.
void NextGameItem(GameFlowStack* stack) { PauseMenu_NextGame(stack); }
void ExitItem(GameFlowStack* stack) { PauseMenu_Exit(stack); }

} // namespace

// PauseMenu_Init names "Replay" and "Next Game" by the same label constants, so an item and the
// rule that greys it must keep sharing one constant.
const GameFlowItem g_PauseMenuItems[] = {
    {{kFlowItemAction, kNextGameLabel}, nullptr, u"NextGameHelp", nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, NextGameItem},
    {{kFlowItemScreen, kReplayLabel}, &g_ReplayControlFlowScreen, u"ReplayHelp", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {{kFlowItemScreen, kStatsLabel}, &g_GameStatsScreen, u"GameStatsMenuHelp", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {{kFlowItemAction, kExitLabel}, nullptr, u"ExitHelp", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     ExitItem},
    {{kFlowItemEnd, nullptr}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Neither host lets TRIANGLE or START act on the game-flow side: the Shell's
// pause menu resumes the game and pops the host itself.
const GameFlowScreen g_StartPauseScreen = {
    nullptr, kStartPauseEvents, Game_FlowRadialMenuHandler, kPauseHelpText, nullptr, nullptr, 0, 0, 0, 0, 0,
};
const GameFlowScreen g_PauseMenuScreen = {
    nullptr, kPauseMenuEvents, Game_FlowRadialMenuHandler, kPauseHelpText, g_PauseMenuItems, nullptr, 0, 0, 0, 0, 0,
};

void PauseMenu_Open(GameFlowStack* stack)
{
    stack->inputFilter = PauseMenu_InputFilter;
    g_PauseController = stack->controller;
    EVT_PauseMenuOpened();
    // Raised once per load and lowered once by PauseMenu_Close, which both unload paths reach; a
    // host that skipped either side would leave the count wrong.
    ++g_PauseCount;
}

void PauseMenu_Close()
{
    // The coach AI re-reads which of its players a user drives.
    EVT_PauseMenuClosed();
    --g_PauseCount;
}

void StartPause_Close(GameFlowStack* stack)
{
    // Cleared here because PauseMenu_Close takes no stack and can't reach the filter.
    stack->inputFilter = nullptr;
    PauseMenu_Close();
}

int PauseMenu_InputFilter(GameFlowStack*, int, int controller) { return controller == g_PauseController ? 1 : 0; }

void PauseMenu_Init(GameFlowStack* stack)
{
    // The option value is 1 without a replay and 0 with one.
    Game_FlowSetOptionValue(stack, kReplayLabel, Replay_IsAvailable() ? 0 : 1);
    stack->inputFilter = nullptr;
    // "Next Game" is enabled first and taken away again only when all three tests below hold: a
    // season, playoff or tournament game, mode type 2, and run state kGameRunPause. A season game
    // in any other run state keeps it.
    Game_FlowEnableOption(stack, kNextGameLabel);
    const int32_t type = g_GameSettings.GameType;
    const bool seasonGame = type == kGameTypeSeason || type == kGameTypePlayoff || type == kGameTypeTournament;
    if (seasonGame && FrontEnd_GetModeServices().modeGetType() == kModeTypeSeason && Game_GetRunState() == kGameRunPause)
        Game_FlowDisableOption(stack, kNextGameLabel);
}

int PauseMenu_NextGame(GameFlowStack* stack)
{
    // The run state is the only difference from "Exit", and it is set before EndGame pops the
    // screens.
    Game_SetRunState(kGameRunNextGame);
    return EndGame(stack);
}

int PauseMenu_Exit(GameFlowStack* stack) { return EndGame(stack); }
