// The fade between screens frame by frame, and which controllers reach the
// top screen as SHELL_EVENT_INPUT.
#include <gtest/gtest.h>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkrender.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "shell/shell_fixture.h"

namespace {

using shelltest::Events;
using shelltest::g_Screens;

constexpr float kFrame = 1.0f / 60.0f;

class ShellTransitions : public shelltest::ShellScreens {
protected:
    void TearDown() override
    {
        // Resets the pads, so that buttons held by one test do not reach the top screen in the
        // next.
        Input_Init();
        shelltest::ShellScreens::TearDown();
    }
};

// What one Shell_Update must leave behind: the fade level, the transition state as a plain number,
// and the events sent during that frame alone.
struct FadeFrame {
    int level;
    int state;
    Events events;
};

// Runs one update per entry and empties the log after each, so events are tied to their exact
// frame. The trace counts frames from 1.
void ExpectFrames(ShellObject* shell, const std::vector<FadeFrame>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        Shell_Update(shell, kFrame);
        EXPECT_EQ(Shell_GetFadeLevel(), frames[i].level);
        EXPECT_EQ(Shell_GetTransitionState(), frames[i].state);
        EXPECT_EQ(shelltest::Log(), frames[i].events);
        shelltest::Log().clear();
    }
}

TEST_F(ShellTransitions, GoingToAScreenFadesOutSixFramesThenPushesAndFadesIn)
{
    Stack({0});
    Shell_GotoScreen(shell, 101);
    EXPECT_EQ(Take(), Events{}) << "the push waits for black";
    // Id 101 is looked up in the screen map and gives g_Screens[1], which is held as pending until
    // the fade has reached black.
    EXPECT_EQ(Shell_GetPendingScreen(), &g_Screens[1]);
    const Events old = {"0:update"}, now = {"1:update"};
    // Going out, the level rises by 50 a frame: 250 after five, then 255 because 300 is capped.
    // The seventh frame pushes the screen and already takes 40 off, giving 215. Five more steps
    // reach 15, and the next stops at 0 and not at -25. The state is 2 going out, 0 coming in and
    // 4 at rest. In the frame of the push only the new screen is updated, after its enter and
    // activate.
    ExpectFrames(shell, {
                            {50, 2, old},
                            {100, 2, old},
                            {150, 2, old},
                            {200, 2, old},
                            {250, 2, old},
                            {255, 2, old},
                            {215, 0, {"0:deactivate", "1:enter", "1:activate", "1:update"}},
                            {175, 0, now},
                            {135, 0, now},
                            {95, 0, now},
                            {55, 0, now},
                            {15, 0, now},
                            {0, 4, now},
                            {0, 4, now},
                        });
}

TEST_F(ShellTransitions, GoingBackFadesOutThenPopsOnce)
{
    Stack({0, 1});
    Shell_Back(shell);
    const Events top = {"1:update"}, below = {"0:update"};
    // The steps are the same as for a push, but the state going out is 3, which marks a pop at
    // black. The top screen is updated until then and leaves in the seventh frame, where the one
    // below gets its first update.
    ExpectFrames(shell, {
                            {50, 3, top},
                            {100, 3, top},
                            {150, 3, top},
                            {200, 3, top},
                            {250, 3, top},
                            {255, 3, top},
                            {215, 0, {"1:deactivate", "1:leave", "0:activate", "0:update"}},
                        });
    EXPECT_EQ(Depth(), 1);
}

TEST_F(ShellTransitions, ANewTargetDuringAFadeOutRestartsIt)
{
    Stack({0});
    Shell_GotoScreen(shell, 101);
    // Three steps of 50 bring the level to 150, halfway to black, with screen 101 still pending.
    for (int i = 0; i < 3; ++i)
        Shell_Update(shell, kFrame);
    EXPECT_EQ(Shell_GetFadeLevel(), 150);
    // The second call replaces the pending screen and starts again from 0. Six frames to black and
    // one for the push make the seven below. Depth 2 shows that screen 101 was never pushed.
    Shell_GotoScreen(shell, 102);
    EXPECT_EQ(Shell_GetFadeLevel(), 0);
    for (int i = 0; i < 7; ++i)
        Shell_Update(shell, kFrame);
    EXPECT_EQ(Top(), &g_Screens[2]);
    EXPECT_EQ(Depth(), 2);
}

TEST_F(ShellTransitions, TheFirstScreenOnAnEmptyStackIsPushedAtOnce)
{
    // Setting the fade-in state also sets the level to 255, so the test starts from a black
    // picture.
    Shell_SetTransitionState(SHELL_TRANSITION_FADE_IN);
    EXPECT_EQ(Shell_GetFadeLevel(), 255);
    // With no old screen to fade out, the push happens inside the call itself and no update is
    // needed. The fade-in that was set above gives way to the idle state.
    Shell_GotoScreen(shell, 100);
    EXPECT_EQ(Take(), (Events{"0:enter", "0:activate"}));
    EXPECT_EQ(Shell_GetTransitionState(), SHELL_TRANSITION_IDLE);
}

TEST_F(ShellTransitions, ControllersReachTheTopScreenAsTheFrontEndOrAGameServesThem)
{
    // One set of switches and held buttons, with the log that a single update event must produce.
    // A pad listed with 0 is set up but holds nothing.
    struct Case {
        const char* what;
        int inGame;
        int widgetInput;
        int state;
        std::vector<std::pair<int, uint32_t>> pads;   // controller, held buttons
        Events events;
    };
    // The full list for a game: the update first, then one input event for each index from 0 to
    // 15.
    Events all = {"0:update"};
    for (int c = 0; c < 16; ++c)
        all.push_back("0:input#" + std::to_string(c));
    // In the front end a single controller is served: pads 1 and 3 hold buttons and pad 0 does
    // not, so 1 wins. In a game all sixteen indices are sent although only pad 2 is held, so a
    // screen must look at the buttons itself. With widget input off, or in a state other than
    // idle, only the update remains.
    const Case cases[] = {
        {"front end: the lowest controller with a button down", 0, 1, 4, {{3, 0x10}, {1, 0x4000}, {0, 0}},
         {"0:update", "0:input#1"}},
        {"front end: nobody holds a button", 0, 1, 4, {{0, 0}, {1, 0}}, {"0:update"}},
        {"in a game every index, pressed or not", 1, 1, 4, {{2, 0x4000}}, all},
        {"widget input off", 0, 0, 4, {{0, 0x4000}}, {"0:update"}},
        {"during a transition", 0, 1, 2, {{0, 0x4000}}, {"0:update"}},
    };
    Stack({0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the pads of the case before. The buttons are then set, published and taken over
        // by Input_Update, all before the event is sent.
        Input_Init();
        for (const auto& [pad, buttons] : c.pads)
            Input_SetLocalButtons(pad, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Shell_SetInGame(c.inGame);
        Shell_EnableWidgetInput(c.widgetInput);
        Shell_SetTransitionState(c.state);
        // The input events come out of sending the update event. Calling this directly, and not
        // Shell_Update, leaves the transition state as the case set it.
        Shell_SendEventToTop(SHELL_EVENT_UPDATE);
        EXPECT_EQ(Take(), c.events);
    }
    Shell_SetInGame(0);
    Shell_EnableWidgetInput(1);
    Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
}

// ---------------------------------------------------------------------------
// The modal loading loop on a manual clock: each service pass moves the
// clock 4 ms, and the loads end on the tenth pass.

int s_services = 0;
// Stands in for both time and the loader inside a loop that does not return until the loads end.
void OnService()
{
    // Adding 0.5 before the cast rounds 4 ms to the nearest whole timer tick.
    Ee_AdvanceTimer(uint64_t(0.004 * double(kEeTimerHz) + 0.5));
    if (++s_services == 10)
        ZkRes_SetBusy(0);
}

class ShellLoadingLoop : public shelltest::ShellScreens {
protected:
    void SetUp() override
    {
        shelltest::ShellScreens::SetUp();
        // The pacing option is shared by the whole process, so its value is kept here and put back
        // in TearDown.
        savedPaced = Host_GetOptions().paced;
        Host_GetOptions().paced = false;
        // The timer turns manual before ZkTime_Init, so the time module starts on the clock that
        // OnService moves.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        // The list of callbacks is emptied first, so that OnService alone runs on each pass.
        ZkLib_InitFrameCallbacks();
        ZkLib_AddFrameCallback(OnService);
        s_services = 0;
        ZkRes_SetBusy(0);
    }
    void TearDown() override
    {
        ZkRes_SetBusy(0);
        // Removes OnService, which would otherwise go on moving the timer and counting in later
        // tests.
        ZkLib_InitFrameCallbacks();
        ZkTime_Init();
        Ee_SetManualTimer(false);
        Host_GetOptions().paced = savedPaced;
        Shell_SetLoadingScreen(-1);
        shelltest::ShellScreens::TearDown();
    }
    bool savedPaced = true;
};

TEST_F(ShellLoadingLoop, TheLoadingScreenRunsOnTheModalStackUntilTheLoadsEnd)
{
    Stack({0});
    Shell_SetLoadingScreen(104);
    // The busy flag has to be up before the call: it is what keeps the loop running, and OnService
    // lowers it on the tenth pass.
    ZkRes_SetBusy(1);
    const uint32_t framesBefore = ZkRender_GetFrameCount();
    Shell_RunLoadingScreen();
    EXPECT_EQ(ZkRender_GetFrameCount() - framesBefore, 3u) << "a drawn frame a pass of at least a field";
    // Three frames of update and draw stand between one push and one pop of screen 4. Screen 0 is
    // not even deactivated, because it sits on another stack.
    EXPECT_EQ(Take(), (Events{"4:enter", "4:activate", "4:update", "4:draw", "4:update", "4:draw", "4:update",
                              "4:draw", "4:deactivate", "4:leave"}))
        << "the front-end screen below hears nothing";
    // Four passes of 4 ms make up one frame of 16 ms.
    EXPECT_NEAR(shell->frameTime, 0.016f, 1e-6f);
    // The loop must hand back the stack that was current before it, or later pushes would land on
    // the modal one.
    EXPECT_EQ(ShellStack_GetCurrent(&shell->stacks), SHELL_STACK_FRONT_END);
    EXPECT_EQ(Top(), &g_Screens[0]);
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 1) << "widget input comes back after the loop";
    // An unknown loading screen: nothing is pushed, the loop still waits.
    Shell_SetLoadingScreen(5);
    // OnService compares with exactly 10. Without this reset the count would already be past it,
    // the busy flag would stay up and the loop would never end.
    s_services = 0;
    ZkRes_SetBusy(1);
    Shell_RunLoadingScreen();
    EXPECT_EQ(Take(), Events{});
    // The loads end on pass 10, in the middle of the third frame, and that frame is still
    // completed: three frames of four passes make 12.
    EXPECT_EQ(s_services, 12);
}

} // namespace
