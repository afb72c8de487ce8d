// The controller assignment strip: placing from the set-up's sides, the eased
// slide that ignores buttons until it ends, full sides, unplugged controllers,
// the user profiles the shoulders step and the centre clears, and the
// "Controller Assign" screens' START.
#include <gtest/gtest.h>

#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/UserRecords.h"
#include "Game/screens/ShCtrlAssign.h"
#include "Platform/ee/ee_timer.h"

namespace {

constexpr uint32_t kRight = 1u << 5, kLeft = 1u << 7, kL2 = 1u << 8, kR2 = 1u << 9;
// The timer ticks in one sixtieth of a second, the same step Frame passes to the updates.
constexpr uint64_t kTicksPerFrame = kEeTimerHz / 60;

// Runs the strip on a timer that moves only when Frame advances it, so the length of a slide is
// counted in frames and does not depend on the machine.
class CtrlAssign : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before ZkTime_Init, so that the clock starts from the manual timer.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        Input_Init();
        User_ResetAll();
        g_GameSettings.GameType = 0;
        for (int c = 0; c < kCtrlAssignControllers; ++c) {
            Settings_SetControllerSide(c, 0);
            Settings_SetControllerUser(c, nullptr);
        }
        // Points at the module's own state, which outlives each test; most tests therefore begin
        // with CtrlAssign_Init or CtrlAssign_Reset.
        s = CtrlAssign_GetState();
    }
    void TearDown() override
    {
        for (int c = 0; c < kCtrlAssignControllers; ++c) {
            Settings_SetControllerSide(c, 0);
            Settings_SetControllerUser(c, nullptr);
        }
        User_ResetAll();
        g_GameSettings.GameType = 0;
        // The full-side test leaves this at 9, which would change the places per side for whoever
        // runs next.
        g_GameSettings.OptStreetMode = 0;
        Input_Init();
        Ee_SetManualTimer(false);
    }
    // The entry's index is the controller, and every entry counts as plugged in. Controllers
    // beyond the vector's end are not written and keep their last state, plugged or not.
    void Frame(std::vector<uint32_t> pads)
    {
        for (int c = 0; c < int(pads.size()); ++c)
            Input_SetLocalButtons(c, 1, pads[c]);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        // The timer and the 1/60 argument move by the same amount, so code that reads either one
        // sees the same step.
        Ee_AdvanceTimer(kTicksPerFrame);
        CtrlAssign_Update(1.0f / 60.0f);
    }
    void Idle(int frames, int pads)
    {
        for (int i = 0; i < frames; ++i)
            Frame(std::vector<uint32_t>(size_t(pads), 0));
    }
    // Fills the first n records with one-letter names, "A", "B" and so on; n must not exceed the
    // size of g_UserRecords.
    void MakeUsers(int n)
    {
        for (int i = 0; i < n; ++i) {
            g_UserRecords[i].inUse = 1;
            g_UserRecords[i].name[0] = ZkWChar(u'A' + i);
            g_UserRecords[i].name[1] = 0;
        }
    }
    CtrlAssignState* s = nullptr;
};

// Home (1) stands at 480, away (2) at 160 and the centre at 320. The rows are 24 apart from 48, so
// controller 3 is at 120.
TEST_F(CtrlAssign, PlacingPutsEachControllerAtItsSidesPlaceAndRow)
{
    Settings_SetControllerSide(0, 1);
    Settings_SetControllerSide(1, 2);
    Settings_SetControllerSide(2, 7);   // no such side: the centre
    CtrlAssign_Init();
    const float xs[] = {480.0f, 160.0f, 320.0f, 320.0f};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(s->controllers[c].x, xs[c]) << c;
        EXPECT_EQ(s->controllers[c].y, 48.0f + 24.0f * float(c));
        EXPECT_EQ(s->controllers[c].scale, 1.0f);
        EXPECT_EQ(s->controllers[c].sliding, 0);
    }
    EXPECT_EQ(s->controllers[2].side, CTRLASSIGN_SIDE_CENTRE);
    EXPECT_EQ(CtrlAssign_CountOnSides(), 2);
    CtrlAssign_Reset();
    EXPECT_EQ(CtrlAssign_CountOnSides(), 0);
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
    EXPECT_EQ(s->controllers[0].x, 320.0f);
}

// The setting changes in the frame of the press, while the icon only arrives after its slide; both
// are checked apart for that reason.
TEST_F(CtrlAssign, ASlideEasesOverAQuarterSecondAndIgnoresButtonsMeanwhile)
{
    CtrlAssign_Reset();
    Frame({kRight});
    EXPECT_EQ(Settings_GetControllerSide(0), 1);
    EXPECT_EQ(s->controllers[0].sliding, 1);
    Frame({0});
    const float early = s->controllers[0].x;
    EXPECT_GT(early, 320.0f);
    EXPECT_LT(early, 480.0f);
    // Eased: the first sixtieth covers more than a fifteenth of the way.
    EXPECT_GT(early - 320.0f, 160.0f / 15.0f);
    Frame({kLeft});   // still sliding: not taken
    EXPECT_EQ(Settings_GetControllerSide(0), 1);
    // A quarter of a second is 15 frames, so 16 more are enough for the slide to end.
    Idle(16, 1);
    EXPECT_EQ(s->controllers[0].x, 480.0f);
    EXPECT_EQ(s->controllers[0].sliding, 0);
    Frame({kLeft});
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
    Idle(17, 1);
    // The sides are passed one at a time: the first left leads from home to the centre, and this
    // second one on to the away side.
    Frame({kLeft});
    EXPECT_EQ(Settings_GetControllerSide(0), 2);
    Idle(17, 1);
    EXPECT_EQ(s->controllers[0].x, 160.0f);
    // From the away side right goes back to the centre.
    Frame({kRight});
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
}

// Three controllers press right in the same frame with room for two. The lower numbers get the
// places, and the refused icon does not even start a slide.
TEST_F(CtrlAssign, AFullStreetSideRefusesAnotherIcon)
{
    g_GameSettings.GameType = kGameTypeRidOva;
    g_GameSettings.OptStreetMode = 0;
    EXPECT_EQ(CtrlAssign_PlayersPerSide(), 2);
    CtrlAssign_Reset();
    Frame({kRight, kRight, kRight});
    EXPECT_EQ(CtrlAssign_CountPresentOnSide(CTRLASSIGN_SIDE_HOME), 2);
    EXPECT_EQ(Settings_GetControllerSide(2), 0);
    EXPECT_EQ(s->controllers[2].sliding, 0);
    g_GameSettings.OptStreetMode = 9;
    EXPECT_EQ(CtrlAssign_PlayersPerSide(), 5);
}

TEST_F(CtrlAssign, UnpluggingSlidesTheIconBackAndClearsItsSide)
{
    Settings_SetControllerSide(1, 2);
    CtrlAssign_Init();
    Frame({0, 0});
    Input_SetLocalButtons(1, 0, 0);
    // Passes one pad only: a second entry would plug controller 1 in again.
    Frame({0});
    EXPECT_EQ(Settings_GetControllerSide(1), 0);
    EXPECT_EQ(s->controllers[1].side, CTRLASSIGN_SIDE_CENTRE);
    Idle(20, 1);
    EXPECT_EQ(s->controllers[1].x, 320.0f);
    EXPECT_EQ(CtrlAssign_CountPresent(), 1);
}

// Both icons leave the centre first, because a controller resting there loses its user. Three
// profiles for two controllers leave a free one to step to.
TEST_F(CtrlAssign, ShouldersStepProfilesThatNoOtherControllerHolds)
{
    MakeUsers(3);
    CtrlAssign_Reset();
    Frame({kRight, kLeft});
    Idle(17, 2);
    // Both step in the same frame, the case in which they could end up with the same record.
    Frame({kR2, kR2});
    UserRecord* a = Settings_GetControllerUser(0);
    UserRecord* b = Settings_GetControllerUser(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(s->controllers[0].userChanged, 1);
    Frame({kL2, 0});
    EXPECT_NE(Settings_GetControllerUser(0), Settings_GetControllerUser(1));
}

TEST_F(CtrlAssign, BackInTheCentreTheUserGoesAtTheNextFrameAtRest)
{
    MakeUsers(1);
    Settings_SetControllerSide(0, 1);
    CtrlAssign_Init();
    Frame({kR2});
    ASSERT_NE(Settings_GetControllerUser(0), nullptr);
    Frame({kRight});   // from home right does nothing, and the user stays
    EXPECT_NE(Settings_GetControllerUser(0), nullptr);
    Frame({kLeft});
    EXPECT_NE(Settings_GetControllerUser(0), nullptr) << "kept while it slides";
    // 15 frames end the slide; the frames at rest after it are the ones that clear the user.
    Idle(17, 1);
    EXPECT_EQ(Settings_GetControllerUser(0), nullptr);
}

// Calls the screens' fallback handlers directly with the enter event, so no flow has to be
// running.
TEST_F(CtrlAssign, TheFirstScreensStartTheGameAndTheOthersGoBack)
{
    EXPECT_EQ(g_CtrlAssignScreen1.fallback == nullptr, false);
    // The third keeps the sides it finds; the first clears them.
    Settings_SetControllerSide(3, 1);
    GameFlowStack* stack = &g_GameFlow;
    g_CtrlAssignScreen3.fallback(stack, kFlowEnter);
    EXPECT_EQ(Settings_GetControllerSide(3), 1);
    EXPECT_EQ(s->assignActive, 1);
    // Controller 3 alone is on a side, so the count taken on entering is 1.
    EXPECT_EQ(s->sidesAtEntry, 1);
    g_CtrlAssignScreen2.fallback(stack, kFlowEnter);
    // Entering the second screen clears the side the third one had kept, and the mode follows the
    // screen's number.
    EXPECT_EQ(Settings_GetControllerSide(3), 0);
    EXPECT_EQ(s->assignActive, 0);
    EXPECT_EQ(s->mode, 2);
}

} // namespace
