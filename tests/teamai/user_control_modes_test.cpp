// The off-ball, defence and one-button input machines.
#include "Game/data/Playbook.h"
#include "teamai/user_control_fixture.h"

namespace {

using OffBall = UserPads;
using Defence = UserPads;
using OneButton = UserPads;

// Requests come on the press, so an empty frame stands between the presses; without it the next
// button would join one still held.
TEST_F(OffBall, StandardButtonsCallForTheBallAPickADriveOrJump)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    Frame();
    EXPECT_EQ(Press(r, kConButtonCross), kReqCallForBall);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqCallForDrive);
    Press(r, 0);
    // The pick call holds the call flag until its button is let go.
    EXPECT_EQ(Press(r, kConButtonCircle), kReqCallForPick);
    EXPECT_EQ(State(), 6);
    for (int i = 0; i < 3; ++i) {
        // CROSS, which calls for the ball from state 1, is ignored while state 6 waits for CIRCLE.
        EXPECT_EQ(Press(r, kConButtonCircle | kConButtonCross), kReqNone);
        EXPECT_NE(r->inputFlags & kConInputCall, 0u);
    }
    Press(r, 0);
    EXPECT_EQ(State(), 1);
    // One more empty frame runs in state 1 before the flag is checked.
    Press(r, 0);
    EXPECT_EQ(r->inputFlags & kConInputCall, 0u);
    // So does TRIANGLE's request, and its own release ends it.
    EXPECT_EQ(Press(r, kConButtonTriangle), kReqOffBallCall);
    EXPECT_EQ(State(), 6);
    Press(r, 0);
    EXPECT_EQ(State(), 1);
    // L1 jumps in the next frame.
    EXPECT_EQ(Press(r, kConButtonL1), kReqNone);
    EXPECT_EQ(State(), 4);
    // The first frame only moves the port to state 4; the request is chosen in the second, from
    // the ball as it is then.
    EXPECT_EQ(Press(r, kConButtonL1), kReqJump);
    EXPECT_EQ(State(), 1);
}

TEST_F(OffBall, TheBallsWhereaboutsTurnTheRequests)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    // The first request below asks for a switch to another player; the lock leaves him his port so
    // the later presses still reach his record.
    Keep(home[1]);
    Frame();
    // A shot in the air: the call for the ball asks for the rebounder.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // The detach has just set the loose state; writing it over afterwards makes the free ball
    // count as a shot.
    g_SimBall->state = kBallStateShot;
    EXPECT_EQ(Press(r, kConButtonCross), kReqSwitchToRebounderShot);
    Press(r, 0);
    // A ball loose on the floor: TRIANGLE lunges, the jump is a rebound of
    // the loose ball.
    g_SimBall->state = kBallStateLoose;
    EXPECT_EQ(Press(r, kConButtonTriangle), kReqLunge);
    Press(r, 0);
    Press(r, kConButtonL1);
    // L1 is already up again in this frame, yet the jump still comes, because state 4 acts without
    // looking for a held button.
    EXPECT_EQ(Press(r, 0), kReqLooseRebound);
    // With the ball free SQUARE asks for nothing and turns the post-up flag on.
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);
    EXPECT_EQ(Port().postUp, 1);
    EXPECT_EQ(State(), 1);
}

TEST_F(OffBall, TurboAndThePlayCallMenuOffTheBall)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    Frame();
    Press(r, kConButtonR1, 0.0f, 1.0f);
    EXPECT_NE(r->inputFlags & kConInputSprint, 0u);
    Press(r, 0);
    EXPECT_EQ(r->inputFlags & kConInputSprint, 0u);
    // The stick pulled down opens the menu just as pushing it up does. Off the ball the menu is
    // state 5, but the picks make the same requests, 84 for TRIANGLE.
    Pad(0, 0.0f, 0.0f, 0.0f, -1.0f);
    Frame();
    ASSERT_EQ(State(), 5);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonTriangle), 84);
    EXPECT_EQ(g_ConPads.offenseMenu.open, 0);
    EXPECT_EQ(State(), 1);
}

TEST_F(Defence, StandardButtonsSwitchReachStealBlockAndCallSets)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    // Two of the requests below ask for a switch of player; the lock keeps port 0 on this defender
    // throughout.
    Keep(away[0]);
    // Clears the ball holder's shot-motion bit, which would turn the action button's block into a
    // steal.
    home[0]->ent.anim->properties = 0;
    Frame();
    EXPECT_EQ(Press(r, kConButtonCross), kReqSwitchDefender);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonCircle), kReqDefensiveMove);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonTriangle), kReqSwitchToRebounder);
    Press(r, 0);
    EXPECT_EQ(Press(r, kConButtonL2), kReqTeamFlag);
    Press(r, 0);
    // R2 asks for set 7, the set in which CIRCLE becomes an intentional foul.
    EXPECT_EQ(Press(r, kConButtonR2), kReqDefensiveSet0 + 7);
    Press(r, 0);
    // SQUARE acts in the next frame: a block, released with the button.
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqBlock);
    EXPECT_EQ(State(), 3);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);
    EXPECT_EQ(Press(r, 0), kReqBlockRelease);
    EXPECT_EQ(State(), 1);
    // Let go within its first frame, the block still ends.
    Press(r, kConButtonSquare);
    // SQUARE was down for a single frame. The block is still requested in this one and its release
    // in the next, so the move system gets the pair in order even from a quick tap.
    Pad(0);
    Frame();
    EXPECT_EQ(r->requestedState, kReqBlock);
    EXPECT_EQ(Press(r, 0), kReqBlockRelease);
}

TEST_F(Defence, TheActionButtonStealsFromAPassOrAShooterAndReboundsAFreeBall)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    Frame();
    struct Case {
        const char* what;
        int32_t ballState;
        uint32_t holderAnim;
        int32_t request;
    };
    // Only the ball's state and the holder's animation bits differ between the rows. Bit 10 marks
    // the shot motion: with it a held ball gives a steal, without it a block.
    const Case cases[] = {
        {"a pass in flight", kBallStatePass, 0, kReqSteal},
        {"a holder in his shot motion", kBallStateHeld, 1u << 10, kReqSteal},
        {"a holder", kBallStateHeld, 0, kReqBlock},
        {"a shot in the air", kBallStateShot, 0, kReqRebound},
        {"a loose ball", kBallStateLoose, 0, kReqRebound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the ball from the row before into this one: a held row gives it back if nobody
        // has it, and the others detach it only if somebody does, then write the state they need.
        if (c.ballState == kBallStateHeld) {
            if (!g_SimBall->holder)
                GiveBall(home[0]);
        } else {
            if (g_SimBall->holder)
                Sim_DetachBall(g_SimBall, kBallStateLoose);
            g_SimBall->state = c.ballState;
        }
        home[0]->ent.anim->properties = c.holderAnim;
        Press(r, kConButtonSquare);
        EXPECT_EQ(Press(r, kConButtonSquare), c.request);
        Press(r, 0);
        // The first empty frame ends the action, where a block would send its release, and the
        // second leaves the port at rest for the next row.
        Press(r, 0);
        ASSERT_EQ(State(), 1);
    }
    home[0]->ent.anim->properties = 0;
    // The ball on the floor but not free (its flag bit 0): a loose-ball rebound.
    g_SimBall->state = kBallStateLoose;
    // In the same loose state without this bit, the table above expects kReqRebound.
    g_SimBall->flags |= 0x1;
    Press(r, kConButtonSquare);
    EXPECT_EQ(Press(r, kConButtonSquare), kReqLooseRebound);
    g_SimBall->flags &= ~0x1u;
}

TEST_F(Defence, TheReachTurnsToTheFoulOrTheLunge)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    Frame();
    g_AwayTeam.tactics->defensiveSet = 7;
    EXPECT_EQ(Press(r, kConButtonCircle), kReqIntentionalFoul);
    Press(r, 0);
    // Takes the team out of set 7 again, so the loose ball alone decides what CIRCLE asks for.
    g_AwayTeam.tactics->defensiveSet = 0;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Press(r, kConButtonCircle), kReqLunge);
    Press(r, 0);
}

TEST_F(Defence, PracticeCallsNoIntentionalFoul)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    Frame();
    // The same R2 press asks for set 7 in the standard test; the practice game type alone silences
    // it.
    g_GameSettings.GameType = kGameTypePractice;
    EXPECT_EQ(Press(r, kConButtonR2), kReqNone);
    // An EXPECT that fails lets the test go on, so the game type is put back either way.
    g_GameSettings.GameType = kGameTypeExhibition;
}

TEST_F(Defence, TheStanceButtonFacesHimAwayFromTheBasketWhileHeld)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    Frame();
    for (int i = 0; i < 3; ++i) {
        Press(r, kConButtonL1);
        // The same field value as the ball handler's post-up. It is written in each held frame and
        // gone in the first frame after the release.
        EXPECT_EQ(r->inputFlags & 0xF00u, 0xA00u);
    }
    Press(r, 0);
    EXPECT_EQ(r->inputFlags & 0xF00u, 0u);
    EXPECT_EQ(Port().postUp, 0);
}

TEST_F(Defence, TheSetMenuCallsTheTeamsDefensiveHotKeys)
{
    ControlRecord* r = User(away[0], kConModeDefense, 0);
    Frame();
    Playbook_SetGameDefenseSlot(1, 0, "2-3 Zone");
    // A name that matches no set still makes a request, 72, where L1 makes none.
    Playbook_SetGameDefenseSlot(1, 1, "No Such Set");
    Playbook_SetGameDefenseSlot(1, 2, "Full Court Press");
    struct Case {
        uint32_t pick;
        int32_t request;
    };
    // The picks read the slots in order: CROSS the first, CIRCLE the second, SQUARE the third.
    for (const Case& c : {Case{kConButtonCross, 64}, Case{kConButtonCircle, 72}, Case{kConButtonSquare, 75},
                          Case{kConButtonL1, 0}}) {
        SCOPED_TRACE(c.request);
        Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
        Frame();
        ASSERT_EQ(g_ConPads.defenseMenu.open, 1);
        ASSERT_EQ(State(), 4);
        Press(r, 0);
        EXPECT_EQ(Press(r, c.pick), c.request);
        EXPECT_EQ(g_ConPads.defenseMenu.open, 0);
        EXPECT_EQ(State(), 1);
        Press(r, 0);
        Frames(40);
    }
    // The fixture's own clean-up resets the tactics and the pads but not these hot keys, so the
    // test overwrites all four slots itself.
    for (int s = 0; s < 4; ++s)
        Playbook_SetGameDefenseSlot(1, s, "");
}

TEST_F(OneButton, AFaceButtonHeldThroughTheModeChangeDoesNotFire)
{
    struct Case {
        int32_t mode;
        uint32_t button;
        int32_t request;
    };
    const Case cases[] = {
        {kConModeJumpBall, kConButtonSquare, kReqJumpBallTip},
        {kConModeFreeThrow, kConButtonCircle, kReqFreeThrowButton},
        {kConModeSpecial, kConButtonTriangle, kReqSwitchPlayer},
        {kConModeSpecial, kConButtonCross, kReqSwitchPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The ball handler's shown icons keep his port's state through the
        // change of mode.
        ControlRecord* r = Dribbler();
        // Some rows end in a switch request; locked to his lineup position, he keeps port 0 for
        // the rows that follow.
        Keep(home[0]);
        Press(r, kConButtonTriangle);
        ASSERT_EQ(State(), 4);
        Press(r, 0);
        Con_SetMode(r, c.mode);
        // The port still carries state 4 from the icons. The first frame in the new mode only
        // returns it to 1, and the button that is down then counts as held from before.
        EXPECT_EQ(Press(r, c.button), kReqNone);
        EXPECT_EQ(State(), 1);
        EXPECT_EQ(Press(r, c.button), kReqNone);
        Press(r, 0);
        // After a frame with the button up the same press is new, and now it makes the mode's
        // request.
        EXPECT_EQ(Press(r, c.button), c.request);
        Press(r, 0);
        Con_SetMode(r, kConModeBallHandler);
    }
    // Mode 6 takes CROSS and TRIANGLE only.
    ControlRecord* r = User(home[1], kConModeSpecial);
    Frame();
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);
}

} // namespace
