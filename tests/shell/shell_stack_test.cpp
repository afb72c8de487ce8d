// The screen stacks: which screens hear of each push, pop, pop-to, clear
// and copy, and in which order.
#include <gtest/gtest.h>

#include <functional>

#include "shell/shell_fixture.h"

namespace {

using shelltest::Events;
using shelltest::g_Screens;

class ShellStacks : public shelltest::ShellScreens {};

TEST_F(ShellStacks, EachChangeSendsItsEventsInOrder)
{
    // One change to the current stack. "before" lists screen indices from the bottom up, "events"
    // is the exact log the change must leave, and "depth" is the number of screens afterwards.
    struct Case {
        const char* what;
        std::vector<int> before;
        std::function<void(ShellStackSet*)> change;
        Events events;
        int depth;
    };
    // Pop-to works as a run of single pops. On the way from 2 down to 0, screen 1 is activated and
    // at once deactivated, so a screen must bear being active for no frame at all. A target that
    // is not on the stack empties it, while a target already on top pops nothing yet still gets an
    // activate.
    const Case cases[] = {
        {"push on an empty stack", {}, [](ShellStackSet* s) { ShellStack_Push(s, &g_Screens[0]); },
         {"0:enter", "0:activate"}, 1},
        {"push covers the top", {0}, [](ShellStackSet* s) { ShellStack_Push(s, &g_Screens[1]); },
         {"0:deactivate", "1:enter", "1:activate"}, 2},
        {"pop the last screen", {0}, [](ShellStackSet* s) { ShellStack_Pop(s); }, {"0:deactivate", "0:leave"}, 0},
        {"pop uncovers the one below", {0, 1}, [](ShellStackSet* s) { ShellStack_Pop(s); },
         {"1:deactivate", "1:leave", "0:activate"}, 1},
        {"pop an empty stack", {}, [](ShellStackSet* s) { ShellStack_Pop(s); }, {}, 0},
        {"pop to the top screen", {0, 1}, [](ShellStackSet* s) { ShellStack_PopTo(s, &g_Screens[1]); },
         {"1:activate"}, 2},
        {"pop to a screen three down", {0, 1, 2},
         [](ShellStackSet* s) { ShellStack_PopTo(s, &g_Screens[0]); },
         {"2:deactivate", "2:leave", "1:activate", "1:deactivate", "1:leave", "0:activate"}, 1},
        {"pop to a screen not on the stack", {0, 1}, [](ShellStackSet* s) { ShellStack_PopTo(s, &g_Screens[4]); },
         {"1:deactivate", "1:leave", "0:activate", "0:deactivate", "0:leave"}, 0},
        {"pop to on an empty stack", {}, [](ShellStackSet* s) { ShellStack_PopTo(s, &g_Screens[0]); }, {}, 0},
        {"clear three", {0, 1, 2}, [](ShellStackSet* s) { ShellStack_ClearCurrent(s); },
         {"2:deactivate", "2:leave", "1:deactivate", "1:leave", "0:deactivate", "0:leave"}, 0},
        {"events off", {0},
         [](ShellStackSet* s) {
             // The switch silences the callbacks but not the changes: push, pop and push still
             // leave two screens.
             ShellStack_EnableEvents(0);
             ShellStack_Push(s, &g_Screens[1]);
             ShellStack_Pop(s);
             ShellStack_Push(s, &g_Screens[2]);
             ShellStack_EnableEvents(1);
         },
         {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This clear runs with events on, so the previous case's screens may write to the log.
        // Take() below drops those lines before the change is measured.
        ShellStack_ClearStack(ShellStack_GetCurrentStack(&shell->stacks));
        // The starting screens are pushed silently, which leaves the log to the change under test.
        ShellStack_EnableEvents(0);
        for (int s : c.before)
            ShellStack_Push(&shell->stacks, &g_Screens[s]);
        ShellStack_EnableEvents(1);
        Take();
        c.change(&shell->stacks);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(Depth(), c.depth);
    }
}

TEST_F(ShellStacks, AThirtyThirdScreenIsRefusedSilently)
{
    // Fills the stack to its last slot with screens 0 and 1 in turn, so one screen may stand on a
    // stack many times. The last push has index 31, an odd number, which puts screen 1 on top.
    ShellStack_EnableEvents(0);
    for (int i = 0; i < kShellStackDepth; ++i)
        ShellStack_Push(&shell->stacks, &g_Screens[i % 2]);
    ShellStack_EnableEvents(1);
    Take();
    // A refused push must not send the old top its deactivate either, or that screen would stay on
    // top while believing itself covered.
    ShellStack_Push(&shell->stacks, &g_Screens[4]);
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(Depth(), kShellStackDepth);
    EXPECT_EQ(Top(), &g_Screens[1]);
}

TEST_F(ShellStacks, TheStacksAreApartAndACopyTellsNoScreen)
{
    Stack({0, 1});
    // Only the current stack is switched. The front-end stack keeps its two screens, and the modal
    // one is still empty, so it has no top.
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_MODAL);
    EXPECT_EQ(Top(), nullptr);
    ShellStack_Push(&shell->stacks, &g_Screens[3]);
    Take();
    // The source comes first, then the target. Screen 3 on the modal stack is replaced without
    // hearing a leave, and screens 0 and 1 arrive there without an enter.
    ShellStack_Copy(&shell->stacks, SHELL_STACK_FRONT_END, SHELL_STACK_MODAL);
    EXPECT_EQ(Take(), Events{}) << "the old contents go silently, too";
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(Top(), &g_Screens[1]);
    // The copy is silent, yet the event switch must read as on afterwards, or later pushes would
    // go unheard.
    EXPECT_EQ(ShellStack_AreEventsEnabled(), 1);
    // Back on the source stack both screens are still there: the contents are copied, not moved.
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
    EXPECT_EQ(Depth(), 2);
}

TEST_F(ShellStacks, LookupsRefuseIndicesOutsideTheSet)
{
    // The valid stack indices run from 0 to kShellStackCount - 1. Both neighbours of that range
    // give null, and so does a screen position of -1.
    EXPECT_EQ(ShellStack_GetStack(&shell->stacks, -1), nullptr);
    EXPECT_EQ(ShellStack_GetStack(&shell->stacks, kShellStackCount), nullptr);
    EXPECT_EQ(ShellStack_GetScreenAt(ShellStack_GetStack(&shell->stacks, 1), -1), nullptr);
    // Init leaves no stack current, so until ShellStack_SetCurrent is called there is no top
    // screen and a push has nowhere to go.
    ShellStack_Init(&shell->stacks);
    EXPECT_EQ(ShellStack_GetCurrent(&shell->stacks), SHELL_STACK_NONE);
    EXPECT_EQ(ShellStack_GetTop(&shell->stacks), nullptr);
    ShellStack_Push(&shell->stacks, &g_Screens[0]);   // no current stack: nothing happens
    EXPECT_EQ(Take(), Events{});
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
}

} // namespace
