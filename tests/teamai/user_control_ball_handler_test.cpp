// The ball handler's input machine: shots, passes, dribble moves, post-up,
// turbo, the call for a pick, icon passes, the play-call menu and the
// holding states, by button configuration.
#include "teamai/user_control_fixture.h"

namespace {

using BallHandler = UserPads;

// A request appears in the frame its button changes, not while the button stays down: Press feeds
// the pad, runs one control frame and returns what requestedState then holds. The gathered shot is
// state 2, and its release is a request of its own that takes the port back to 1, the ready state.
TEST_F(BallHandler, TheShootButtonStartsTheShotAndItsReleaseLetsTheBallGo)
{
    ControlRecord* r = Dribbler();
    EXPECT_EQ(Press(r, kConButtonSquare), kReqShotStart);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);   // held: nothing more
    EXPECT_EQ(Press(r, 0), kReqShotRelease);
    EXPECT_EQ(State(), 1);
    // The move system's release variant.
    EXPECT_EQ(Press(r, kConButtonSquare), kReqShotStart);
    // Set between press and release, as the move system would do it. The pad input is the same as
    // in the first shot, so the release frame itself must read this flag to choose the other
    // request.
    r->inputFlags |= kConInputReleaseVariant;
    EXPECT_EQ(Press(r, 0), kReqShotReleaseVariant);
}

TEST_F(BallHandler, APassOrR2OutOfTheGatheredShot)
{
    struct Case {
        uint32_t button;
        float stick;
        int32_t request;
    };
    // CROSS gives the plain pass with the stick at rest and the stick pass at 0.6. R2 has a
    // request of its own here, not the kReqPassNearHoop it makes out of the dribble.
    for (const Case& c : {Case{kConButtonCross, 0.0f, kReqPass}, Case{kConButtonCross, 0.6f, kReqPassStick},
                          Case{kConButtonR2, 0.0f, kReqPassNearHoopFromShot}}) {
        SCOPED_TRACE(c.request);
        ControlRecord* r = Dribbler();
        ASSERT_EQ(Press(r, kConButtonSquare), kReqShotStart);
        EXPECT_EQ(Press(r, kConButtonSquare | c.button, 0.0f, c.stick), c.request);
        EXPECT_EQ(State(), 1);
        // Lets the buttons go before the next row: Dribbler expects the ready state, and SQUARE
        // must be seen going down again to start another shot.
        Press(r, 0);
    }
}

TEST_F(BallHandler, APassGoesWhereTheStickPointsAndWaitsForThePassButtonsRelease)
{
    // 0.05 is near enough to rest to count as no direction, 0.5 is not; the cut-off lies somewhere
    // between the two.
    for (const float stick : {0.05f, 0.5f}) {
        SCOPED_TRACE(stick);
        ControlRecord* r = Dribbler();
        EXPECT_EQ(Press(r, kConButtonCross, 0.0f, stick), stick < 0.1f ? kReqPass : kReqPassStick);
        EXPECT_EQ(State(), 10);
        // The stick is already back at rest, so CROSS alone keeps the port in state 10. A held
        // button makes no second pass, and the flag is on in all three frames.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Press(r, kConButtonCross), kReqNone);
            EXPECT_NE(r->inputFlags & kConInputPassHeld, 0u);
        }
        Press(r, 0);
        EXPECT_EQ(State(), 1);
        EXPECT_EQ(r->inputFlags & kConInputPassHeld, 0u);
    }
}

TEST_F(BallHandler, TheCallForAPickSetsTheCallFlag)
{
    ControlRecord* r = Dribbler();
    EXPECT_EQ(Press(r, kConButtonL2), kReqCallForPick);
    EXPECT_NE(r->inputFlags & kConInputCall, 0u);
    EXPECT_EQ(State(), 1);
    // L2 is still down from the frame before and does not repeat its call; the newly pressed R2
    // makes the request.
    EXPECT_EQ(Press(r, kConButtonL2 | kConButtonR2), kReqPassNearHoop);
}

// Posting up is a held condition rather than a request: the port's postUp and the 0xF00 field of
// inputFlags follow L1, going in asks for nothing, and only coming out makes kReqLeavePost.
TEST_F(BallHandler, HoldingThePostUpButtonPostsUpAndLettingGoLeavesThePost)
{
    ControlRecord* r = Dribbler();
    EXPECT_EQ(Press(r, kConButtonL1), kReqNone);
    EXPECT_EQ(Port().postUp, 1);
    EXPECT_EQ(r->inputFlags & 0xF00u, 0xA00u);
    EXPECT_EQ(Press(r, kConButtonL1), kReqNone);
    EXPECT_EQ(r->inputFlags & 0xF00u, 0xA00u);
    // A dribble move from the post is dropped.
    EXPECT_EQ(Press(r, kConButtonL1 | kConButtonCircle), kReqNone);
    EXPECT_EQ(State(), 1);
    // CIRCLE goes up while L1 stays down, so the next frame changes L1 alone and its request can
    // come from nothing else.
    EXPECT_EQ(Press(r, kConButtonL1), kReqNone);
    EXPECT_EQ(Press(r, 0), kReqLeavePost);
    EXPECT_EQ(Port().postUp, 0);
    EXPECT_EQ(r->inputFlags & 0xF00u, 0u);
    // Let go together with the shot's release, the shot keeps its request.
    EXPECT_EQ(Press(r, kConButtonL1), kReqNone);
    EXPECT_EQ(Press(r, kConButtonL1 | kConButtonSquare), kReqShotStart);
    // Both buttons go up in one frame, but the record has room for a single request. The shot's
    // release takes it, kReqLeavePost is not sent, and postUp is cleared all the same.
    EXPECT_EQ(Press(r, 0), kReqShotRelease);
    EXPECT_EQ(Port().postUp, 0);
}

TEST_F(BallHandler, TheTurboButtonSprintsWhileHeld)
{
    ControlRecord* r = Dribbler();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Press(r, kConButtonR1, 0.0f, 1.0f), kReqNone);
        EXPECT_NE(r->inputFlags & kConInputSprint, 0u);
    }
    // The stick stays fully forward, which shows that the sprint flag hangs on R1 and not on the
    // speed he asks for.
    Press(r, 0, 0.0f, 1.0f);
    EXPECT_EQ(r->inputFlags & kConInputSprint, 0u);
}

TEST_F(BallHandler, ADribbleMoveWaitsForItsButtonsRelease)
{
    ControlRecord* r = Dribbler();
    EXPECT_EQ(Press(r, kConButtonCircle), kReqCrossover);
    // State 5 lasts until CIRCLE goes up, so a held button gives one crossover while its flag
    // stays on.
    EXPECT_EQ(State(), 5);
    EXPECT_EQ(Press(r, kConButtonCircle), kReqNone);
    EXPECT_NE(r->inputFlags & kConInputDribbleMove, 0u);
    Press(r, 0);
    EXPECT_EQ(State(), 1);
    // The move system's protective dribble turns the dribble move into 32.
    r->inputFlags |= kConInputProtectDribble;
    // Under this flag the same press leaves the port in state 1 at once, with no wait for the
    // release.
    EXPECT_EQ(Press(r, kConButtonCircle), kReqProtectDribble);
    EXPECT_EQ(State(), 1);
    r->inputFlags &= ~kConInputProtectDribble;
    Press(r, 0);
    // The passer makes no dribble move.
    Con_SetMode(r, kConModePasser);
    // The port follows a changed mode at the next frame, so one frame has to pass before the press
    // counts as the passer's.
    Frame();
    EXPECT_EQ(Press(r, kConButtonCircle), kReqNone);
    EXPECT_EQ(State(), 1);
}

TEST_F(BallHandler, ThePlayCallMenuPicksAPlayOrCancelsOrTimesOut)
{
    ControlRecord* r = Dribbler();
    struct Case {
        uint32_t pick;
        int32_t request;
    };
    // The face buttons ask for 81 to 84 in the order CROSS, CIRCLE, SQUARE, TRIANGLE. L1 and R1
    // close the menu with no request, hence the 0.
    const Case cases[] = {{kConButtonCross, 81}, {kConButtonCircle, 82}, {kConButtonSquare, 83},
                          {kConButtonTriangle, 84}, {kConButtonL1, 0}, {kConButtonR1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Press carries only the left stick, so the right stick that opens the menu is set through
        // Pad and followed by a separate Frame.
        Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
        Frame();
        ASSERT_EQ(g_ConPads.offenseMenu.open, 1);
        EXPECT_EQ(g_ConPads.offenseMenu.port, 0);
        EXPECT_EQ(State(), 8);
        Press(r, 0);
        EXPECT_EQ(Press(r, c.pick), c.request);
        EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
        EXPECT_EQ(State(), 1);
        Press(r, 0);
        // Forty frames are about 0.67 s, longer than the half second after a closed menu in which
        // held buttons are ignored, so the next row starts clear of it.
        Frames(40);
    }
    // Left alone it closes after 2.25 s.
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    Pad(0);
    // At 60 frames a second 2.25 s are 135 frames: after 133 the menu must still be open, and
    // three more bring it to 136, just past the limit.
    Frames(133);
    EXPECT_EQ(g_ConPads.offenseMenu.open, 1);
    Frames(3);
    EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
    EXPECT_EQ(State(), 1);
}

TEST_F(BallHandler, HeldButtonsDoNothingForHalfASecondAfterTheMenuCloses)
{
    ControlRecord* r = Dribbler();
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    Press(r, 0);
    // L1 cancels the menu and stays held: no post-up until 0.5 s are up.
    Press(r, kConButtonL1);
    ASSERT_EQ(g_ConPads.offenseMenu.open, 0);
    // Half a second is 30 frames. The 28 here stay below it, and the three that follow, with L1
    // still down on the pad, reach 31.
    for (int i = 0; i < 28; ++i)
        Press(r, kConButtonL1);
    EXPECT_EQ(Port().postUp, 0);
    Frames(3);
    EXPECT_EQ(Port().postUp, 1);
}

TEST_F(BallHandler, TheMenuOpensOnlyWhenNoneIsOpenAndPlaysMayBeCalled)
{
    ControlRecord* r = Dribbler();
    g_ConPads.offenseMenu.open = 1;
    g_ConPads.offenseMenu.port = 3;
    Settings_SetControllerSide(3, 1);
    // Far enough ahead that the menu of port 3 cannot time out during the test; the stick must
    // find it open and leave its owner alone.
    g_ConPads.offenseMenu.closeTime = 1000.0f;
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(g_ConPads.offenseMenu.port, 3);
    g_ConPads.offenseMenu.open = 0;
    Press(r, 0);
    Frames(40);
    // An inbound whose inbounder is not ready: no play calls.
    g_SimGameState = kGameStateInbound;
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    // No menu was open this time, so the refusal comes from the state of the game.
    EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
    EXPECT_EQ(State(), 1);
}

TEST_F(BallHandler, IconPassesGoToTheTeamMatesButNeverToHimself)
{
    ControlRecord* r = Dribbler();
    Con_SetSelfSlot(3);
    struct Case {
        uint32_t button;
        int32_t request;
    };
    // With his own slot set to 3, the requests run as 17 plus the slot: CROSS is slot 1 and gives
    // 18, R1 is slot 5 and gives 22. SQUARE would be slot 3, himself, so it gives none, and L2
    // just puts the icons away.
    const Case cases[] = {{kConButtonCross, 18}, {kConButtonCircle, 19}, {kConButtonSquare, 0},
                          {kConButtonTriangle, 21}, {kConButtonR1, 22}, {kConButtonL2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Press(r, kConButtonTriangle), kReqNone);
        EXPECT_EQ(State(), 4);
        EXPECT_EQ(g_ConPads.iconPass.shown, 1);
        EXPECT_NE(r->inputFlags & kConInputIconPass, 0u);
        Press(r, 0);
        EXPECT_EQ(Press(r, c.button), c.request);
        EXPECT_EQ(State(), 1);
        EXPECT_EQ(g_ConPads.iconPass.shown, 0);
        Press(r, 0);
    }
    // Unused, the icons go after 2.0 s.
    Press(r, kConButtonTriangle);
    Press(r, 0);
    // The release frame and these 118 make 119 frames since the icons came up, one short of 2.0 s
    // at 60 a second; two more make 121.
    Frames(118);
    EXPECT_EQ(g_ConPads.iconPass.shown, 1);
    Frames(2);
    EXPECT_EQ(g_ConPads.iconPass.shown, 0);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Con_GetIconButton(0, 1), 0);
    EXPECT_EQ(Con_GetIconButton(0, 3), 6);
    EXPECT_EQ(Con_GetIconButton(0, 5), 5);
    // Slot 0 gets the same answer as his own slot 3 above.
    EXPECT_EQ(Con_GetIconButton(0, 0), 6);
    // A slot outside the team's range is not kept: it reads back as 0.
    Con_SetSelfSlot(9);
    EXPECT_EQ(Con_GetSelfSlot(), 0);
}

TEST_F(BallHandler, HoldingTheBallHeKeepsHoldingUntilHeMovesWithoutTheHoldingButton)
{
    ControlRecord* r = User(home[0], kConModeBallHandler);
    Frame();
    ASSERT_EQ(State(), 11);
    EXPECT_EQ(r->inputFlags & 0x2002u, 0x2002u);
    // CIRCLE is also the dribble button, but together with the stick it keeps him in state 11 and
    // starts no crossover state. The stick without it, as in Dribbler, takes him to state 1.
    Press(r, kConButtonCircle, 0.0f, 0.8f);
    EXPECT_EQ(State(), 11);
    EXPECT_EQ(r->inputFlags & 0x2002u, 0x2002u);
    Press(r, 0, 0.0f, 0.8f);
    EXPECT_EQ(State(), 1);
}

TEST_F(BallHandler, FromHoldingTheShotReturnsToHoldingAndAPassStartsFromIt)
{
    ControlRecord* r = User(home[0], kConModeBallHandler);
    Frame();
    ASSERT_EQ(State(), 11);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqShotStart);
    // The shot from holding has its own state, 15 instead of 2, which is how its release can lead
    // back to 11 rather than to 1.
    EXPECT_EQ(State(), 15);
    EXPECT_EQ(Press(r, 0), kReqShotRelease);
    EXPECT_EQ(State(), 11);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqShotStart);
    EXPECT_EQ(Press(r, kConButtonSquare | kConButtonCross), kReqPass);
    // Unlike the release, a pass out of this shot does not return to 11.
    EXPECT_EQ(State(), 1);
    Press(r, 0);
}

TEST_F(BallHandler, APlayCalledFromHoldingTheBallLeavesHimHolding)
{
    ControlRecord* r = User(home[0], kConModeBallHandler);
    Frame();
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    // Opened from holding, the menu is state 13 instead of 8, so both a pick and the time-out can
    // return to 11.
    ASSERT_EQ(State(), 13);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonSquare), 83);
    EXPECT_EQ(State(), 11);
    Press(r, 0);
    Frames(40);
    // Timed out while holding: back to holding too.
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    Pad(0);
    // 140 frames are about 2.33 s, past the menu's 2.25 s.
    Frames(140);
    EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
    EXPECT_EQ(State(), 11);
}

// The ball handler's buttons of each configuration, from the ready state.
TEST_F(BallHandler, EachConfigurationHasItsOwnButtons)
{
    // A 0 under icons means the configuration has no icon button. The holding button is the
    // dribble button in the first five rows and the shoot button in the last.
    struct Buttons {
        uint32_t shoot, pass, dribble, icons, postUp, turbo, pick, callPlay, holding;
    };
    const uint32_t kRS = kConButtonRightStickUp;
    const Buttons configs[kConConfigCount] = {
        {kConButtonSquare, kConButtonCross, kConButtonCircle, kConButtonTriangle, kConButtonL1, kConButtonR1,
         kConButtonL2, kRS, kConButtonCircle},
        {kConButtonSquare, kConButtonCross, kConButtonCircle, kConButtonL1, kConButtonTriangle, kConButtonR1,
         kConButtonL2, kRS, kConButtonCircle},
        {kConButtonTriangle, kConButtonCircle, kConButtonSquare, kConButtonL1, kConButtonR1, kConButtonCross,
         kConButtonL2, kRS, kConButtonSquare},
        {kConButtonTriangle, kConButtonCircle, kConButtonCross, kConButtonL2, kConButtonL1, kConButtonR1,
         kConButtonSquare, kRS, kConButtonCross},
        {kConButtonCircle, kConButtonCross, kConButtonSquare, kConButtonL1, kConButtonTriangle, kConButtonR1,
         kConButtonL2, kRS, kConButtonSquare},
        {kConButtonSquare, kConButtonCross, kConButtonCircle, 0, kConButtonL1, kConButtonR1, kConButtonL2,
         kConButtonTriangle, kConButtonSquare},
    };
    for (int c = 0; c < kConConfigCount; ++c) {
        SCOPED_TRACE(c);
        const Buttons& b = configs[c];
        ControlRecord* r = Dribbler(c);
        // Makes one press independent of those before it: the pad rests for forty frames, then the
        // port's state, post-up, turbo and both overlays are written by hand. The writes come
        // after the rest, so those frames cannot change them. The result is the request of the
        // single frame that follows.
        auto press = [&](uint32_t button, int32_t state = 1) {
            Pad(0);
            Frames(40);
            Port().inputState = state;
            Port().postUp = 0;
            Port().turbo = 0;
            g_ConPads.offenseMenu.open = 0;
            g_ConPads.iconPass.shown = 0;
            // A right-stick entry is fed as the analog stick pushed fully up, not as a button bit.
            if (button & kConButtonRightStick)
                Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
            else
                Pad(button);
            Frame();
            return r->requestedState;
        };
        EXPECT_EQ(press(b.shoot), kReqShotStart);
        EXPECT_EQ(press(b.pass), kReqPass);
        EXPECT_EQ(press(b.dribble), kReqCrossover);
        EXPECT_EQ(press(b.pick), kReqCallForPick);
        EXPECT_EQ(press(kConButtonR2), kReqPassNearHoop);
        press(b.postUp);
        EXPECT_EQ(Port().postUp, 1);
        press(b.turbo);
        EXPECT_NE(r->inputFlags & kConInputSprint, 0u);
        press(b.callPlay);
        EXPECT_EQ(g_ConPads.offenseMenu.open, 1);
        if (b.icons) {
            press(b.icons);
            EXPECT_EQ(g_ConPads.iconPass.shown, 1);
        }
        // "Analog Passing" passes with the right stick, also from holding.
        if (c == kConConfigAnalogPassing) {
            EXPECT_EQ(press(kConButtonRightStickLeft), kReqPassRightStick);
            EXPECT_EQ(press(kConButtonRightStickLeft, 11), kReqPassRightStick);
        }
        // The holding button keeps a new ball handler holding the ball.
        Pad(b.holding, 0.0f, 0.8f);
        Frame();
        Con_SetMode(r, kConModePasser);
        Frame();
        Con_SetMode(r, kConModeOffense);
        Frame();
        Con_SetMode(r, kConModeBallHandler);
        Frame();
        EXPECT_EQ(State(), 11);
        Pad(0);
        Frame();
    }
}

} // namespace
