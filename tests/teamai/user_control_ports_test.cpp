// The controller ports: sticks, dead zones and the D-pad, the right-stick
// lockout, the control clock, the button maps, mode changes and the ports
// that are refused.
#include <cstring>
#include <vector>

#include "Game/presentation/GamePresentation.h"
#include "teamai/user_control_fixture.h"

namespace {

using ConPorts = UserPads;

// Headings count a full turn as 0x10000 and run from up through left: up 0, left 0x4000, down
// 0x8000, right 0xC000. A diagonal of up and left therefore lands halfway, at 0x2000.
TEST_F(ConPorts, SticksReadThroughTheDeadZoneAndTheDpadStandsInForARestingStick)
{
    struct Case {
        const char* what;
        uint32_t buttons;
        float lx, ly, rx, ry;
        float speed;
        uint32_t heading;
        float secondSpeed;
        uint32_t secondHeading;
    };
    // Past the dead zone the push is reported unscaled, so 0.3 in gives 0.3 out, while 0.2 gives
    // nothing. The diagonal (-1, 1) has a length of about 1.41 and is cut to 1. Opposite D-pad
    // buttons cancel to no speed.
    const Case cases[] = {
        {"inside the dead zone", 0, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0x4000},
        {"up", 0, 0.0f, 0.3f, 0.0f, 0.0f, 0.3f, 0, 0.0f, 0x4000},
        {"left", 0, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0x4000, 0.0f, 0x4000},
        {"down", 0, 0.0f, -0.6f, 0.0f, 0.0f, 0.6f, 0x8000, 0.0f, 0x4000},
        {"right", 0, 0.7f, 0.0f, 0.0f, 0.0f, 0.7f, 0xC000, 0.0f, 0x4000},
        {"a diagonal past the circle", 0, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0x2000, 0.0f, 0x4000},
        {"the second stick right", 0, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0x4000, 0.5f, 0xC000},
        {"D-pad up and left", kConButtonUp | kConButtonLeft, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0x2000, 0.0f, 0x4000},
        {"D-pad down and right", kConButtonDown | kConButtonRight, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xA000, 0.0f,
         0x4000},
        {"D-pad up and down", kConButtonUp | kConButtonDown, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x4000, 0.0f, 0x4000},
        {"a pushed stick beats the D-pad", kConButtonUp, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0x8000, 0.0f, 0x4000},
    };
    // The stand-in machine writes the sticks whatever the state.
    ControlRecord* r = User(home[1], kConModeOffense);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pad(c.buttons, c.lx, c.ly, c.rx, c.ry);
        Frame();
        EXPECT_NEAR(r->desiredSpeed, c.speed, 1e-6f);
        EXPECT_NEAR(double(r->secondSpeed), double(c.secondSpeed), 1e-6);
        // At rest only the speed is a result. The headings listed in rows with zero speed are
        // fillers and are not compared.
        if (c.speed > 0.0f) {
            EXPECT_EQ(r->desiredHeading, c.heading);
        }
        if (c.secondSpeed > 0.0f) {
            EXPECT_EQ(r->secondHeading, c.secondHeading);
        }
    }
}

TEST_F(ConPorts, TheControllersAngleOffsetTurnsBothHeadings)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    Pad(0, 0.0f, 1.0f, 0.0f, -1.0f);
    // The frame's steps are called one by one here so that the angle offset can be passed in.
    // Stick up gives 0 + 0x1000, and the second stick down gives 0x8000 + 0x1000 = 0x9000.
    Input_PublishLocalFrame(0x1000, 0, 0);
    Input_Update(kFrame);
    Con_UpdatePads(kFrame);
    Con_Update();
    EXPECT_EQ(r->desiredHeading, 0x1000u);
    EXPECT_EQ(r->secondHeading, 0x9000u);
}

TEST_F(ConPorts, ARightStickFlickIsDroppedWithinTheLockoutOfTheLastOne)
{
    // Off the ball in "Standard" a flick opens the play-call menu and the next
    // one cancels it.
    User(home[1], kConModeOffense);
    // The gap counts frames from the first flick to the second. At sixty frames a second, 6 frames
    // are 0.1 s and 12 are 0.2 s, one on each side of the lockout.
    for (const int gap : {6, 12}) {
        SCOPED_TRACE(gap);
        Pad(0);
        // The long rest keeps the flicks of the previous pass from locking out this pass's first
        // one.
        Frames(40);
        Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
        Frame();
        ASSERT_EQ(g_ConPads.offenseMenu.open, 1);
        ASSERT_EQ(State(), 5);
        Pad(0);
        // One frame less than the gap, because the frame that carries the second flick is the last
        // of it.
        Frames(gap - 1);
        Pad(0, 0.0f, 0.0f, 0.0f, -1.0f);
        Frame();
        // 0.1 s after the first the flick is dropped, 0.2 s after it passes.
        EXPECT_EQ(g_ConPads.offenseMenu.open, gap == 6 ? 1 : 0);
        Pad(0);
        Frames(200);   // the menu closes by itself
        ASSERT_EQ(g_ConPads.offenseMenu.open, 0);
    }
}

TEST_F(ConPorts, TheControlClockStepsASixtiethOverALongFrame)
{
    Con_UpdatePads(0.3f);
    EXPECT_FLOAT_EQ(g_ConPads.timeNow, 0.3f);
    // The first step of 0.3 s is counted in full, but one of 0.6 s moves the clock by only 1/60 s,
    // to about 0.317. The limit lies somewhere between the two.
    Con_UpdatePads(0.6f);
    EXPECT_FLOAT_EQ(g_ConPads.timeBefore, 0.3f);
    EXPECT_FLOAT_EQ(g_ConPads.timeNow, 0.3f + 1.0f / 60.0f);
}

TEST_F(ConPorts, EveryMapStartsTranslatingEachButtonToItself)
{
    // One port and one map stand for the rest here; the other maps are not looked at.
    const ConButtonMap& map = Port(5).maps[8];
    const uint32_t own[] = {kConButtonStart, kConButtonUp, kConButtonDown, kConButtonLeft, kConButtonRight,
                            kConButtonCross, kConButtonCircle, kConButtonSquare, kConButtonTriangle,
                            kConButtonL1, kConButtonR1, kConButtonR2, kConButtonL2, kConButtonRightStickUp,
                            kConButtonRightStickDown, kConButtonRightStickLeft, kConButtonRightStickRight};
    for (uint32_t b : own)
        EXPECT_EQ(Con_MapButtons(b, &map), b) << std::hex << b;
    // Buttons no entry names map to nothing.
    EXPECT_EQ(Con_MapButtons(kConButtonSelect | kConButtonL3 | kConButtonR3, &map), 0u);
    // With twenty bits set, seventeen come through, as many as the buttons listed above. The three
    // lowest are dropped.
    EXPECT_EQ(Con_MapButtons(0xFFFFFu, &map), 0xFFFF8u);
}

TEST_F(ConPorts, TheBallHandlersButtonsGoThroughHisPortsMap)
{
    ControlRecord* r = Dribbler();
    // CROSS entry of map 2 made to act as SQUARE: CROSS shoots.
    ConButtonMap& map = Port().maps[2];
    // The two arrays run in parallel: an entry's button is what is pressed, and the action at the
    // same index is what it counts as. Changing the action alone leaves the physical button in
    // place.
    for (int i = 0; i < 19; ++i)
        if (map.buttons[i] == kConButtonCross)
            map.actions[i] = kConButtonSquare;
    EXPECT_EQ(Press(r, kConButtonCross), kReqShotStart);
    // Letting go ends the shot, so the CROSS press after the reset is a new press and shows the
    // restored pass.
    EXPECT_EQ(Press(r, 0), kReqShotRelease);
    Con_ResetButtonMap(&map);
    EXPECT_EQ(Press(r, kConButtonCross), kReqPass);
}

TEST_F(ConPorts, ANewBallHandlerHoldsTheBallUnlessHeMovesOrHoldsAnotherButton)
{
    struct Case {
        int config;
        uint32_t held;
        float stick;
        int32_t state;
    };
    const Case cases[] = {
        {kConConfigStandard, 0, 0.0f, 11},
        {kConConfigStandard, 0, 0.09f, 11},
        {kConConfigStandard, kConButtonCircle, 0.8f, 11},     // the holding button
        {kConConfigAlternateB, kConButtonSquare, 0.8f, 11},
        {kConConfigStandard, 0, 0.5f, 1},
        {kConConfigStandard, kConButtonR1, 0.0f, 1},
        {kConConfigStandard, kConButtonSquare, 0.0f, 1},
        {kConConfigStandard, kConButtonL2, 0.0f, 1},
        {kConConfigStandard, kConButtonUp, 0.0f, 11},           // the D-pad is not a stick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.config << " " << std::hex << c.held << " " << c.stick);
        ControlRecord* r = User(home[2], kConModeOffense, 0, c.config);
        // The buttons and stick have to be read in by a frame before the mode changes, because the
        // choice between holding (state 11) and state 1 is made inside the change, from what is
        // held at that moment.
        Pad(c.held, 0.0f, c.stick);
        Frame();
        // Cleared so that the 0x2002 bits checked below can only come from the mode change.
        r->inputFlags = 0;
        Con_SetMode(r, kConModeBallHandler);
        ASSERT_EQ(Con_SetPortMode(0, kConModeBallHandler, r), 1);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(r->inputFlags & 0x2002u, c.state == 11 ? 0x2002u : 0u);
        // Going back to offense makes the next case's switch to ball handler a real change of mode
        // again.
        Con_SetMode(r, kConModeOffense);
        Pad(0);
        Frame();
    }
}

TEST_F(ConPorts, ThePasserWhoBecomesBallHandlerAgainKeepsHisMachinesState)
{
    ControlRecord* r = Dribbler();
    // This sets the mode on the record only; the port takes it over in the next frame, which is
    // why a frame runs before each check of the port's mode.
    Con_SetMode(r, kConModePasser);
    Frame();
    EXPECT_EQ(Con_GetPortMode(0), kConModePasser);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Press(r, kConButtonCross), kReqPass);
    ASSERT_EQ(State(), 10);
    Con_SetMode(r, kConModeBallHandler);
    Frame();
    EXPECT_EQ(Con_GetPortMode(0), kConModeBallHandler);
    EXPECT_EQ(State(), 10);   // the pass's state, not reset and not holding
    // Any other change resets the machine to the mode's default.
    Con_SetMode(r, kConModeOffense);
    Frame();
    EXPECT_EQ(State(), 1);
}

TEST_F(ConPorts, BadPortsRecordsAndModesAreRefusedAndChangeNothing)
{
    ControlRecord* r = User(home[0], kConModeBallHandler);
    Frame();
    // A byte copy of the whole pad state, and one of the record, catch a write to any field and
    // not just to those a test would think to name.
    std::vector<unsigned char> before(sizeof g_ConPads);
    std::memcpy(before.data(), &g_ConPads, sizeof g_ConPads);
    const ControlRecord kept = *r;
    // Valid ports run from 0 to 15, so -1 and 16 are the nearest values outside.
    for (int32_t port : {-1, -16, 16, 100}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(Con_RunPort(port, r), 0);
        EXPECT_EQ(Con_SetPortMode(port, kConModeDefense, r), 0);
        EXPECT_EQ(Con_GetStickMagnitude(port), 0.0f);
        EXPECT_EQ(Con_ForcePostUp(port, r), 0);
        EXPECT_EQ(Con_ResetInputState(port), 0);
        EXPECT_EQ(Con_IsPostMoveButtonDown(port), 0);
        // The refusal value here is 6, not 0 as in the calls above.
        EXPECT_EQ(Con_GetIconButton(port, 1), 6);
    }
    EXPECT_EQ(Con_RunPort(0, nullptr), 0);
    EXPECT_EQ(Con_SetPortMode(0, 9, r), 0);
    EXPECT_EQ(Con_SetPortMode(0, -1, r), 0);
    // The comparison has to come before the accepted mode change below, which is allowed to alter
    // the port.
    EXPECT_EQ(std::memcmp(before.data(), &g_ConPads, sizeof g_ConPads), 0);
    EXPECT_EQ(std::memcmp(&kept, r, sizeof kept), 0);
    // Modes 0 and 8 have no handler.
    ASSERT_EQ(Con_SetPortMode(0, kConModeNoHandler, r), 1);
    EXPECT_EQ(Con_RunPort(0, r), 0);
}

TEST_F(ConPorts, AConfigurationOutsideTheSixReadsAsStandard)
{
    ControlRecord* r = Dribbler();
    Settings_SetControllerConfig(0, 77);
    EXPECT_EQ(Con_GetPortConfig(0), kConConfigStandard);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqShotStart);
    // The configuration changes while SQUARE is still held. Both bad values read as Standard, so
    // the shot begun under one is released under the other.
    Settings_SetControllerConfig(0, -3);
    EXPECT_EQ(Press(r, 0), kReqShotRelease);
}

TEST_F(ConPorts, ThePostMoveButtonOfEachConfiguration)
{
    // Indexed by configuration. The 0 in the last place equals none of the four buttons tried, so
    // that configuration must report no post move button at all.
    const uint32_t button[kConConfigCount] = {kConButtonCircle, kConButtonCross, kConButtonCross,
                                              kConButtonSquare, kConButtonCross, 0};
    for (int c = 0; c < kConConfigCount; ++c) {
        SCOPED_TRACE(c);
        Settings_SetControllerConfig(0, c);
        for (uint32_t b : {kConButtonCircle, kConButtonCross, kConButtonSquare, kConButtonTriangle}) {
            Pad(b);
            Frame();
            EXPECT_EQ(Con_IsPostMoveButtonDown(0), b == button[c] ? 1 : 0) << std::hex << b;
            Pad(0);
            Frame();
            EXPECT_EQ(Con_IsPostMoveButtonDown(0), 0);
        }
    }
}

TEST_F(ConPorts, APlayCallMenuClosesOnceItsControllerHasNoSide)
{
    User(home[1], kConModeOffense);
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frames(20);
    ASSERT_EQ(g_ConPads.offenseMenu.open, 1);
    ASSERT_EQ(Hud_ArePlayCallIconsShown(0), 0);   // no pad device behind the test's controller
    // Side 0 takes the controller off both teams. The pad update alone must then close the menu,
    // without a control update after it.
    Settings_SetControllerSide(0, 0);
    Con_UpdatePads(kFrame);
    EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
}

TEST_F(ConPorts, ForcingThePostUpPutsThePortInPostUpWithTheStanceStyle)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    Frame();
    // Set by hand so that the check below can see it being cleared.
    Port().turbo = 1;
    ASSERT_EQ(Con_ForcePostUp(0, r), 1);
    EXPECT_EQ(Con_GetPortMode(0), kConModeBallHandler);
    EXPECT_EQ(State(), 6);
    EXPECT_EQ(Port().turbo, 0);
    EXPECT_EQ(Port().postUp, 1);
    // The mask picks out bits 8 to 11, which must hold 0xA; other input flags may be set without
    // failing the test.
    EXPECT_EQ(r->inputFlags & 0xF00u, 0xA00u);
}

} // namespace
