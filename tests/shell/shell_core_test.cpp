// The Shell core: event tables, layer events, navigation by id and the
// screens' colour fade.
#include <gtest/gtest.h>

#include "Game/shell/ShellMnuTypes.h"
#include "shell/shell_fixture.h"

namespace {

using shelltest::Events;
using shelltest::g_Screens;
using shelltest::Log;

// The tests call the Shell with screens whose callbacks write to a shared log, and the small
// handlers here add their own words to it, so one list shows callbacks and table handlers in the
// order they ran. Take() hands over the logged events, and each later comparison sees what was
// logged since. Stack() sets up the screen stack without leaving entries behind, so a navigation
// test compares only the events of its own call. Hooks, the in-game flag and the information strip
// are tested through Shell state that outlives a single call.
void NoteVoid() { Log().push_back("void"); }
void NoteShell(ShellObject*) { Log().push_back("shell"); }
// The log holds only the word "layer", so the pointer is kept here to check which layer the
// handler was given.
ShellLayer* s_layerSeen = nullptr;
void NoteLayer(ShellLayer* layer) { s_layerSeen = layer; Log().push_back("layer"); }
void NoteIndex(ShellObject*, int32_t index) { Log().push_back("index#" + std::to_string(index)); }

class ShellCore : public shelltest::ShellScreens {};

TEST_F(ShellCore, TableEntriesOfAnEventRunInOrderAfterTheCallback)
{
    // The kind of an entry decides which function slot is called: void, shell, layer, then shell
    // with index. The draw entry sits between the update entries to show that the scan skips
    // another event's entry and carries on.
    static const ShellEventEntry table[] = {
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_VOID, NoteVoid},
        {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, NoteShell},
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, NoteShell},
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_LAYER, nullptr, nullptr, NoteLayer},
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, NoteIndex},
        {SHELL_EVENT_END, 0},
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_VOID, NoteVoid},   // past the end: never run
    };
    g_Screens[0].events = table;
    EXPECT_EQ(Shell_SendEvent(&g_Screens[0], SHELL_EVENT_UPDATE), 0);
    EXPECT_EQ(Take(), (Events{"0:update", "void", "shell"})) << "plain sends skip kinds 3 and 4";
    EXPECT_EQ(Shell_SendEvent(nullptr, SHELL_EVENT_UPDATE), 0);
    // Screen 1 has no table either, so nothing is left to call. The callback is put back below
    // because g_Screens is shared by the tests.
    g_Screens[1].callback = nullptr;
    EXPECT_EQ(Shell_SendEvent(&g_Screens[1], SHELL_EVENT_UPDATE), 0) << "no callback, no table";
    g_Screens[1].callback = shelltest::Note<1>;
    EXPECT_EQ(Take(), Events{});
}

TEST_F(ShellCore, ALayerEventAnswersByItsLastEntry)
{
    ShellLayer layers[2] = {};
    g_Screens[0].layers = layers;
    g_Screens[0].layerCount = 2;
    static const ShellEventEntry byLayer[] = {
        {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_LAYER, nullptr, nullptr, NoteLayer}, {SHELL_EVENT_END, 0}};
    static const ShellEventEntry byIndex[] = {
        {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, NoteIndex},
        {SHELL_EVENT_END, 0}};
    static const ShellEventEntry otherCode[] = {
        {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, NoteShell}, {SHELL_EVENT_END, 0}};
    // The void handler still runs and logs, but the entry of kind 9 comes after it and turns the
    // answer to 0.
    static const ShellEventEntry lastUnknownKind[] = {
        {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_VOID, NoteVoid}, {SHELL_EVENT_DRAW_LAYER, 9}, {SHELL_EVENT_END, 0}};
    struct Case {
        const ShellEventEntry* table;
        int result;
        Events events;
    } cases[] = {
        {byLayer, 1, {"0:layer#1", "layer"}},
        {byIndex, 1, {"0:layer#1", "index#1"}},
        {otherCode, 0, {"0:layer#1"}},
        {lastUnknownKind, 0, {"0:layer#1", "void"}},
        {nullptr, 0, {"0:layer#1"}},
    };
    for (const Case& c : cases) {
        g_Screens[0].events = c.table;
        // Cleared for each case, so a pointer from an earlier case cannot pass for this one.
        s_layerSeen = nullptr;
        EXPECT_EQ(Shell_SendLayerEvent(&g_Screens[0], SHELL_EVENT_DRAW_LAYER, 1), c.result);
        EXPECT_EQ(Take(), c.events);
    }
    g_Screens[0].events = byLayer;
    Shell_SendLayerEvent(&g_Screens[0], SHELL_EVENT_DRAW_LAYER, 1);
    EXPECT_EQ(s_layerSeen, &layers[1]);
    // The answer stays 1 because the table still has a matching layer entry; only the call that
    // would need a layer address is left out.
    g_Screens[0].layers = nullptr;
    Take();
    EXPECT_EQ(Shell_SendLayerEvent(&g_Screens[0], SHELL_EVENT_DRAW_LAYER, 1), 1);
    EXPECT_EQ(Take(), Events{"0:layer#1"}) << "no layer array: the layer handler is not called";
}

TEST_F(ShellCore, WhileTheBottomStripMovesTheUpdateHandlersWaitButInputRuns)
{
    static const ShellEventEntry table[] = {{SHELL_EVENT_UPDATE, SHELL_HANDLER_VOID, NoteVoid}, {SHELL_EVENT_END, 0}};
    g_Screens[0].events = table;
    Stack({0});
    int frameHookCalls = 0;
    // The hook lambda captures nothing, so it reaches the local counter through this static
    // pointer, which is set again on each run.
    static int* calls = nullptr;
    calls = &frameHookCalls;
    shell->frameHook = [](ShellObject*) { ++*calls; };
    const float y = Shell_GetInfoBarY();
    // The target must differ from the present position or the strip would not move: from 448 it
    // goes to 400, from anywhere else to 448.
    Shell_SetInfoBarTargetY(y == 448.0f ? 400.0f : 448.0f);
    int framesHeld = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Shell_Update(shell, 1.0f / 60.0f);
        const Events events = Take();
        // A held frame logs the screen's own update callback without the table's handler. Six of
        // the ten frames must look like this, and the other four must log both.
        if (events == Events{"0:update"})
            ++framesHeld;
        else
            EXPECT_EQ(events, (Events{"0:update", "void"}));
    }
    EXPECT_EQ(framesHeld, 6) << "a new target waits a frame; the sixth step lands on it";
    EXPECT_EQ(frameHookCalls, 10) << "the input step ran every frame";
    // The strip's position is shared Shell state, so it is run back to where it started; a strip
    // left moving would hold back update handlers in a later test.
    Shell_SetInfoBarTargetY(y);
    while (Shell_IsInfoBarMoving())
        Shell_SlideInfoBar();
}

TEST_F(ShellCore, NavigationInAGameChangesTheStackWithinTheCall)
{
    Stack({0});
    // With this flag set, the push and the pop are complete when the call returns, so their events
    // can be taken at once and the transition state is already idle.
    Shell_SetInGame(1);
    Shell_GotoScreen(shell, 101);
    EXPECT_EQ(Take(), (Events{"0:deactivate", "1:enter", "1:activate"}));
    EXPECT_EQ(Shell_GetTransitionState(), SHELL_TRANSITION_IDLE);
    Shell_Back(shell);
    EXPECT_EQ(Take(), (Events{"1:deactivate", "1:leave", "0:activate"}));
    Shell_GotoScreen(shell, 999);
    EXPECT_EQ(Take(), Events{}) << "an id not in the map pushes nothing";
    EXPECT_EQ(Depth(), 1);
    Shell_SetInGame(0);
}

TEST_F(ShellCore, BackToAScreenPopsUntilItIsOnTop)
{
    struct Case {
        int id;
        Events events;
        int depth;
    } cases[] = {
        {100, {"2:deactivate", "2:leave", "1:activate", "1:deactivate", "1:leave", "0:activate"}, 1},
        {102, {"2:activate"}, 3},
        // In the map but not on the stack: every screen goes.
        {104, {"2:deactivate", "2:leave", "1:activate", "1:deactivate", "1:leave", "0:activate", "0:deactivate",
               "0:leave"},
         0},
        // Not in the map: one pop, as a plain back.
        {999, {"2:deactivate", "2:leave", "1:activate"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The stack left by the previous case is emptied with events off, so its leave events do
        // not mix with those of this case.
        ShellStack_EnableEvents(0);
        ShellStack_ClearCurrent(&shell->stacks);
        ShellStack_EnableEvents(1);
        Stack({0, 1, 2});
        Shell_BackToScreenNow(shell, c.id);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(Depth(), c.depth);
    }
}

TEST_F(ShellCore, TheScreenMapFindsScreensAndGivesThemTheirThirdWord)
{
    EXPECT_EQ(Shell_FindScreen(103), &g_Screens[3]);
    EXPECT_EQ(Shell_FindScreen(5), nullptr);
    // The value comes from the screen's entry in the map.
    EXPECT_EQ(g_Screens[0].mapValue, 7);
    Shell_SetScreenShowsBackground(101, 1);
    EXPECT_EQ(g_Screens[1].showsBackground, 1);
    Shell_SetScreenShowsBackground(5, 1);   // not in the map: nothing
}

TEST_F(ShellCore, TheColourFadeReachesItsTargetAfterFiveSecondsAndStays)
{
    ShellScreen& s = g_Screens[0];
    s.ProfileType = SHELL_PROFILE_SHELL;
    // For this profile type the background colour is where the fade starts, as the first reading
    // after the start confirms.
    Shell_SetBackgroundColor(0x80000000u);
    Shell_StartScreenFade(&s);
    EXPECT_EQ(s.fadeDuration, 5.0f);
    EXPECT_EQ(Shell_GetScreenColor(&s), 0x80000000u);
    // Half a second a step makes ten steps of the five-second fade. Steps 1 to 9 must fall short
    // of the target, step 10 must hit it exactly, and steps 11 and 12 must not go past it.
    shell->frameTime = 0.5f;
    uint32_t previous = Shell_GetScreenColor(&s);
    for (int step = 1; step <= 12; ++step) {
        Shell_BlendScreenColor(&s, 0x80c86432u);
        const uint32_t now = Shell_GetScreenColor(&s);
        if (step < 10) {
            EXPECT_NE(now, 0x80c86432u) << "step " << step;
            // The lowest byte goes from 0x00 to 0x32, so it may stand still between steps but must
            // not fall.
            EXPECT_GE(now & 0xffu, previous & 0xffu) << "step " << step;
        } else {
            EXPECT_EQ(now, 0x80c86432u) << "step " << step;
        }
        previous = now;
    }
    s.ProfileType = 0;
    s.BGColorIndex = 3;
    Shell_StartScreenFade(&s);
    EXPECT_EQ(Shell_GetScreenColor(&s), 0x80ffffffu) << "no profile colours: white";
    EXPECT_EQ(Shell_GetScreenColor(nullptr), 0x80ffffffu);
    Shell_BlendScreenColor(nullptr, 0);
    // With no duration there is no fraction of the way to work out, so the colour must stay white
    // and not jump to the new target.
    s.fadeDuration = 0.0f;
    Shell_BlendScreenColor(&s, 0x80000000u);
    EXPECT_EQ(Shell_GetScreenColor(&s), 0x80ffffffu) << "a zero duration blends nothing";
}

TEST_F(ShellCore, TheEnterHookHearsEveryEnter)
{
    static int enters = 0;
    // The counter is static so that the captureless lambda can use it, and is reset because it
    // keeps its value when the test is repeated.
    enters = 0;
    shell->enterHook = [](ShellObject*, int32_t event) { enters += event == SHELL_EVENT_ENTER; };
    Shell_GotoScreenNow(shell, 100);
    Shell_GotoScreenNow(shell, 101);
    // Going back activates screen 100 again without entering it, so the count stays at two.
    Shell_BackNow(shell);
    EXPECT_EQ(enters, 2);
}

} // namespace
