// Message boxes through a scripted stand-in for the program's services:
// what the user's presses answer, where a box starts, who may answer it,
// how it opens and closes, and that a quit request is nobody's answer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMessageBox.h"

namespace {

// Drives the message-box loop without a screen or a real pad: fake services feed it presses from a
// Script and record what it consumed and drew. The fixture points s_script at its own Script and
// installs the service table; a test fills in the presses, calls Run, and checks the answer
// against the recorded frames. Service advances the frame counter, and the other services work on
// the frame it last set. Buttons are bit masks, so one frame can hold several presses.
constexpr uint32_t kUp = 1u << 24, kRight = 1u << 25, kDown = 1u << 26, kLeft = 1u << 27;
constexpr uint32_t kStart = 1u << 3, kTriangle = 1u << 12, kCross = 1u << 14;

// Frame f of controller c presses script[{f, c}]; frames count from 0.
struct Script {
    std::map<std::pair<int, int>, uint32_t> presses;
    std::vector<int> present = {0};
    // Frames count up from 0, so -1 matches none of them and no quit is requested.
    int quitFrame = -1;
    // Service increments before it compares, so starting at -1 makes the first frame 0.
    int frame = -1;
    int presented = 0;
    std::vector<int> consumed;
    std::vector<float> fractions;   // at each presented frame
    std::vector<int> states;
};
Script* s_script = nullptr;

// The loop has to call this once per frame and before it reads presses, or the script slips. With
// quitFrame 3 the first three calls return 0 and the fourth returns 1.
int Service() { return ++s_script->frame == s_script->quitFrame; }
// A fixed step makes opening countable: an open time of 0.2 s advances 0.05 / 0.2 = 0.25 per
// frame.
float Seconds() { return 0.05f; }
void Step(float) {}
uint32_t Present(int c)
{
    for (int p : s_script->present)
        if (p == c)
            return 1;
    return 0;
}
// Ignores the present list on purpose of the lookup: a press scripted for an absent controller is
// still returned here, so a loop that skipped Present would be caught.
uint32_t Pressed(int c)
{
    auto it = s_script->presses.find({s_script->frame, c});
    return it == s_script->presses.end() ? 0 : it->second;
}
void Consume(int c) { s_script->consumed.push_back(c); }
// Run hands back just the answer, not the box, so fraction and state are copied while the box is
// being drawn.
void Show(ShellMessageBox* box, int)
{
    ++s_script->presented;
    s_script->fractions.push_back(box->openFraction);
    s_script->states.push_back(box->state);
}
// Filled by position, so the order must match the members of ShellMessageBoxServices.
const ShellMessageBoxServices kScripted = {Service, Seconds, Step, Present, Pressed, Consume, Show};

class MessageBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        s_script = &script;
        Shell_SetMessageBoxServices(&kScripted);
    }
    // The scripted table goes out before the pointer is cleared, because the fakes dereference
    // s_script without a null check.
    void TearDown() override
    {
        Shell_SetMessageBoxServices(nullptr);
        s_script = nullptr;
    }
    // The argument order differs from the shell's call, which takes poll before cancel and
    // inColumn before controller. Controller -1 accepts any present one.
    int Run(const DialogButton* buttons, int cancel = 0, int controller = -1, ShellMessageBoxUpdate poll = nullptr,
            float openTime = 0.0f, int inColumn = 0)
    {
        return Shell_RunMessageBoxNoUpdate(&g_DialogLayoutWide, u"Format the card?", buttons, poll, cancel, inColumn,
                                           controller, openTime);
    }
    Script script;
};

TEST_F(MessageBoxes, TheUsersPressesChooseTheAnswer)
{
    // Moves are applied before the pick within a frame, and left before right. In the
    // left-and-right case the highlight goes 0 to 1, then back to 0 and again to 1, which is No;
    // the other order would end on Yes.
    const struct {
        const char* name;
        std::vector<std::pair<int, uint32_t>> presses;   // (frame, buttons) on controller 0
        const DialogButton* buttons;
        int inColumn;
        int answer;
    } cases[] = {
        {"CROSS at once takes No, the first of No/Yes", {{0, kCross}}, g_DialogButtonsNoYes, 0, DIALOG_RESULT_NO},
        {"right then CROSS takes Yes", {{0, kRight}, {1, kCross}}, g_DialogButtonsNoYes, 0, DIALOG_RESULT_YES},
        {"right past the last stays on it", {{0, kRight}, {1, kRight}, {2, kStart}}, g_DialogButtonsNoYes, 0,
         DIALOG_RESULT_YES},
        {"left from the first stays on it", {{0, kLeft}, {1, kCross}}, g_DialogButtonsNoYes, 0, DIALOG_RESULT_NO},
        {"right and CROSS together move, then pick", {{0, kRight | kCross}}, g_DialogButtonsNoYes, 0,
         DIALOG_RESULT_YES},
        {"left and right together come back", {{0, kRight}, {1, kLeft | kRight}, {2, kCross}},
         g_DialogButtonsYesNo, 0, DIALOG_RESULT_NO},
        {"a column moves with down, not right", {{0, kRight}, {1, kCross}}, g_DialogButtonsContinueNew, 1,
         DIALOG_RESULT_CONTINUE},
        {"down in a column", {{0, kDown}, {1, kCross}}, g_DialogButtonsCancelOk, 1, DIALOG_RESULT_OK},
        {"up in a column", {{0, kDown}, {1, kUp}, {2, kCross}}, g_DialogButtonsCancelOk, 1, DIALOG_RESULT_CANCEL},
        {"TRIANGLE without cancelling allowed does nothing", {{0, kTriangle}, {1, kCross}}, g_DialogButtonsOk, 0,
         DIALOG_RESULT_OK},
    };
    for (const auto& c : cases) {
        // Assigned in place, so s_script stays valid while the frame counter and records start
        // afresh.
        script = Script{};
        for (const auto& p : c.presses)
            script.presses[{p.first, 0}] = p.second;
        EXPECT_EQ(Run(c.buttons, 0, -1, nullptr, 0.0f, c.inColumn), c.answer) << c.name;
    }
}

TEST_F(MessageBoxes, CancellingAnswersMinusOneWhateverWasHighlighted)
{
    script.presses[{0, 0}] = kRight;
    script.presses[{1, 0}] = kTriangle;
    // Without the second argument, cancelAllowed, TRIANGLE would be ignored, as the last case of
    // the table above shows.
    EXPECT_EQ(Run(g_DialogButtonsNoYes, 1), -1);
}

TEST_F(MessageBoxes, AQuitRequestIsNobodysAnswer)
{
    script.presses[{0, 0}] = kRight;   // "Yes" highlighted, never chosen
    script.quitFrame = 3;
    EXPECT_EQ(Run(g_DialogButtonsNoYes), -1);
    EXPECT_EQ(script.frame, 3) << "the loop ends with the frame of the request";
    EXPECT_EQ(script.presented, 4) << "that frame is still drawn";
}

TEST_F(MessageBoxes, OnlyTheNamedControllerAnswers)
{
    script.present = {0, 2};
    // Controller 0 is present, but its CROSS would give No if it counted.
    script.presses[{0, 0}] = kCross;
    script.presses[{1, 2}] = kRight;
    script.presses[{2, 2}] = kCross;
    EXPECT_EQ(Run(g_DialogButtonsNoYes, 0, 2), DIALOG_RESULT_YES);
    script = Script{};
    script.present = {0, 2};
    script.presses[{0, 5}] = kCross;   // not present: not read
    script.presses[{1, 2}] = kCross;
    EXPECT_EQ(Run(g_DialogButtonsNoYes), DIALOG_RESULT_NO) << "any present controller";
    EXPECT_EQ(script.frame, 2) << "picked in frame 1, closed in 2";
}

TEST_F(MessageBoxes, CrossClosesTheBoxInTheNextFrameAndEveryPresentControllerIsConsumed)
{
    script.present = {0, 1, 7};
    script.presses[{0, 1}] = kCross;
    EXPECT_EQ(Run(g_DialogButtonsOk), DIALOG_RESULT_OK);
    EXPECT_EQ(script.presented, 1) << "drawn once, closing";
    EXPECT_EQ(script.states, (std::vector<int>{SHELL_MESSAGEBOX_CLOSING}));
    EXPECT_EQ(script.frame, 1) << "closed in the next frame";
    // The list holds controllers 0 and 7 too, though neither pressed anything, and holds them once
    // although the run spans two frames.
    EXPECT_EQ(script.consumed, (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(Shell_IsNoMessageBox(), 1);
}

int s_pollCalls = 0;
int s_flagDuringPoll = -1;
int CloseAtOnce(ShellMessageBox*)
{
    ++s_pollCalls;
    // Sampled inside the callback because the flag is set again by the time Run returns.
    s_flagDuringPoll = Shell_IsNoMessageBox();
    return 0;
}
// Nonzero keeps the box running, 0 ends it: calls one and two return 1, the third returns 0. The
// counter is shared, so a test must zero it before each run.
int CloseOnThird(ShellMessageBox*) { return ++s_pollCalls < 3; }

TEST_F(MessageBoxes, APollFunctionEndsABoxAndABoxWithoutButtonsAnswersMinusOne)
{
    s_pollCalls = 0;
    script.presses[{0, 0}] = kCross;
    EXPECT_EQ(Run(nullptr, 0, -1, CloseAtOnce), -1);
    EXPECT_EQ(s_pollCalls, 1);
    EXPECT_EQ(script.presented, 0) << "closed in its first frame";
    EXPECT_EQ(s_flagDuringPoll, 0) << "the no-message-box flag is clear while the box runs";
    s_pollCalls = 0;
    script = Script{};
    script.presses[{0, 0}] = kRight;
    EXPECT_EQ(Run(g_DialogButtonsNoYes, 0, -1, CloseOnThird), DIALOG_RESULT_YES)
        << "a poll function ends the box with the highlighted button";
    s_pollCalls = 0;
    script = Script{};
    // A null label ends a button list, so this one ends before its first button.
    const DialogButton none[] = {{nullptr, 0}};
    script.presses[{0, 0}] = kCross;
    EXPECT_EQ(Run(none, 0, -1, CloseOnThird), -1) << "an empty list is no list";
    // Frame 2 is the third poll call; had CROSS been taken in frame 0, the box would have closed
    // in frame 1.
    EXPECT_EQ(script.frame, 2) << "CROSS does not close a box without buttons";
}

TEST_F(MessageBoxes, APositiveOpenTimeGrowsThePanelBeforeItTakesInput)
{
    script.presses[{0, 0}] = kCross;   // too early: still opening
    script.presses[{4, 0}] = kCross;
    EXPECT_EQ(Run(g_DialogButtonsOk, 0, -1, nullptr, 0.2f), DIALOG_RESULT_OK);
    // An assertion that stops the test, since the lines below index up to element 4.
    ASSERT_EQ(script.fractions.size(), 5u);
    EXPECT_FLOAT_EQ(script.fractions[0], 0.25f);
    EXPECT_FLOAT_EQ(script.fractions[1], 0.5f);
    EXPECT_FLOAT_EQ(script.fractions[2], 0.75f);
    EXPECT_FLOAT_EQ(script.fractions[3], 1.0f);
    // Four steps of 0.25 fill the panel in frame 3, which is drawn open; the press in frame 4 is
    // then accepted.
    EXPECT_EQ(script.states[3], SHELL_MESSAGEBOX_OPEN);
    EXPECT_EQ(script.states[4], SHELL_MESSAGEBOX_CLOSING);
    EXPECT_EQ(script.frame, 5) << "picked in frame 4, closed in 5";
}

TEST_F(MessageBoxes, TheUpdateLaysThePanelOutAndOpenAndCloseNeedNoLoop)
{
    ShellMessageBox box{};
    box.width = 440.0f;
    box.height = 260.0f;
    box.sideBySide = 1;
    // With an open time of 0 the box skips the opening state and is open on return.
    Shell_OpenMessageBox(&box, 1, 0.0f);
    EXPECT_EQ(box.state, SHELL_MESSAGEBOX_OPEN);
    EXPECT_EQ(box.cancelAllowed, 1);
    Shell_UpdateMessageBoxPanel(&box, 0.016f);
    // The panel is the frame's Contents at the box's size, laid out (where
    // on the screen is the template scene's; the presentation's layout
    // tests place it on the data set's frame).
    const OverlaySection& s = box.frame.sections[OVERLAY_SECTION_CONTENTS];
    EXPECT_FLOAT_EQ(s.width, 440.0f);
    EXPECT_FLOAT_EQ(s.height, 260.0f);
    EXPECT_EQ(box.frame.anchor, 0u);
    // A cleared dirty bit shows that the update did the layout itself and did not leave it
    // pending.
    EXPECT_EQ(box.frame.flags & kOverlayLayoutDirty, 0u);
    // No loop ran to clear the flag, so it is cleared by hand; otherwise the check after closing
    // could pass without the close doing anything.
    Shell_SetNoMessageBox(0);
    Shell_CloseMessageBox(&box);
    EXPECT_EQ(box.state, SHELL_MESSAGEBOX_CLOSED);
    EXPECT_EQ(box.openFraction, 0.0f);
    EXPECT_EQ(Shell_IsNoMessageBox(), 1);
}

TEST_F(MessageBoxes, TheFrontEndLookShowsTheStripAfterwards)
{
    // Starts away from 400, so the final check can tell that the run moved the target.
    Shell_SetInfoBarTargetY(448.0f);
    script.presses[{0, 0}] = kCross;
    EXPECT_EQ(Shell_RunMessageBox(&g_DialogLayoutWide, u"Saved.", g_DialogButtonsOk, nullptr, 0, 0, -1, 0.0f),
              DIALOG_RESULT_OK);
    EXPECT_EQ(Shell_GetInfoBarTargetY(), 400.0f);
}

} // namespace
