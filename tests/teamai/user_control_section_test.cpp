// The control section: taken-over players, calls for the ball, the team
// commands, the defenders' free-throw input, and the vibration levels.
#include <cmath>

#include "Game/camera/Camera.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "teamai/user_control_fixture.h"

namespace {

using ControlSection = UserPads;
using Rumble = UserPads;

TEST_F(ControlSection, ATakenOverPlayersButtonsReachMenusButNotHisSteering)
{
    ControlRecord* r = Dribbler();
    r->controlFlags = 0x1;
    Pad(0, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(r->desiredSpeed, 0.0f);
    EXPECT_EQ(r->requestedState, kReqNone);
    // His port's machine still runs: the shot's press, then the menu.
    EXPECT_EQ(Press(r, kConButtonSquare), kReqNone);
    EXPECT_EQ(State(), 2);
    Press(r, 0);
    Pad(0, 0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(g_ConPads.offenseMenu.open, 1);
    // A record that has just been given a controller is not taken over.
    Pad(0);
    Frames(200);
    r->controlFlags = kConFlagNewController;
    Pad(0, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(r->desiredSpeed, 1.0f);
}

TEST_F(ControlSection, ACallForTheBallMakesTheComputersHolderPassToTheCaller)
{
    ControlRecord* r = User(home[2], kConModeOffense);
    Frame();
    ASSERT_EQ(home[2]->slot, 3);
    EXPECT_EQ(Press(r, kConButtonCross), kReqCallForBall);
    EXPECT_EQ(home[0]->ent.control->requestedState, 17 + 3);
    Press(r, 0);
    // Not from a holder a user drives.
    User(home[0], kConModeBallHandler, 1);
    home[0]->ent.control->requestedState = 0;
    Pad(0, 0.0f, 0.0f, 0.0f, 0.0f, 1);
    Press(r, kConButtonCross);
    EXPECT_EQ(home[0]->ent.control->requestedState, kReqNone);
    Press(r, 0);
    home[0]->ent.control->port = -1;
    // Not while the inbounder is not ready at the spot.
    g_SimGameState = kGameStateInbound;
    Press(r, kConButtonCross);
    EXPECT_EQ(home[0]->ent.control->requestedState, kReqNone);
    Press(r, 0);
    // A pass in flight: its receiver is asked.
    g_SimGameState = kGameStateLive;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    g_SimBall->state = kBallStatePass;
    g_SimBall->passReceiver = home[4];
    Press(r, kConButtonCross);
    EXPECT_EQ(home[4]->ent.control->requestedState, 17 + 3);
}

TEST_F(ControlSection, TeamCommandsSetTheDefencesSetsAndZones)
{
    TeamTactics* x = g_AwayTeam.tactics;
    ControlRecord* r = away[1]->ent.control;
    auto command = [&](int32_t request) {
        r->requestedState = request;
        Con_HandleTeamCommands();
        r->requestedState = 0;
    };
    x->defense.regionSet = 3;
    command(kReqDefensiveSet0 + 3);
    EXPECT_EQ(x->defensiveSet, 3);
    EXPECT_EQ(x->previousSet, 0);
    EXPECT_EQ(x->defense.regionSet, -1);
    EXPECT_EQ(x->pressNow, 0);
    command(kReqDefensiveSet0 + 5);
    EXPECT_EQ(x->defensiveSet, 5);
    EXPECT_EQ(x->previousSet, 3);
    EXPECT_EQ(x->pressNow, 1);
    EXPECT_EQ(x->pressSet, 0);
    command(kReqDefensiveSet0 + 6);
    EXPECT_EQ(x->pressSet, 1);
    command(kReqDefensiveSet0 + 6);
    EXPECT_EQ(x->previousSet, 5);   // calling the same set keeps the one before
    command(kReqZoneSet0 + 4);
    EXPECT_EQ(x->defense.regionSet, 4);
    command(kReqLeaveZone);
    EXPECT_EQ(x->defense.regionSet, -1);
    command(kReqTeamFlag);
    EXPECT_EQ(x->flags & kTacFlagDoubleTeam, kTacFlagDoubleTeam);
    // The home team's tactics were not touched.
    EXPECT_EQ(g_HomeTeam.tactics->defensiveSet, 0);
    // Zones only five a side; the intentional foul not in the street game.
    g_GameSettings.PlayersPerSide = 4;
    command(kReqZoneSet0);
    EXPECT_EQ(x->defense.regionSet, -1);
    g_GameSettings.PlayersPerSide = 5;
    g_GameSettings.GameType = kGameTypeRidOva;
    command(kReqDefensiveSet0 + 7);
    EXPECT_EQ(x->defensiveSet, 6);
    g_GameSettings.GameType = kGameTypeExhibition;
    command(kReqDefensiveSet0 + 7);
    EXPECT_EQ(x->defensiveSet, 7);
}

TEST_F(ControlSection, TheIntentionalFoulSetTurnsTheDefendersReach)
{
    ControlRecord* r = User(away[0], kConModeDefense);
    Frame();
    g_AwayTeam.tactics->defensiveSet = 7;
    EXPECT_EQ(Press(r, kConButtonCircle), kReqIntentionalFoul);
    // The home team attacking, its set does not count.
    Press(r, 0);
    g_AwayTeam.tactics->defensiveSet = 0;
    g_HomeTeam.tactics->defensiveSet = 7;
    EXPECT_EQ(Press(r, kConButtonCircle), kReqDefensiveMove);
}

TEST_F(ControlSection, ADefendingUsersSquareDuringTheAwayTeamsFreeThrowsAsksForTheCamera)
{
    User(home[1], kConModeDefense);
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = away[0];
    struct Case {
        SimTeam* offence;
        int32_t type;
        int32_t flag;
    };
    for (const Case& c : {Case{&g_HomeTeam, kGameTypeExhibition, 0}, Case{&g_AwayTeam, kGameTypePractice, 0},
                          Case{&g_AwayTeam, kGameTypeExhibition, 1}}) {
        g_OffenseTeam = c.offence;
        g_DefenseTeam = c.offence->opponent;
        g_GameSettings.GameType = c.type;
        g_CameraUserFreeThrow = 0;
        Pad(0);
        Frame();
        Pad(kConButtonSquare);
        Frame();
        EXPECT_EQ(g_CameraUserFreeThrow, c.flag);
    }
    g_FreeThrowShooter = nullptr;
    g_GameSettings.GameType = kGameTypeExhibition;
    g_CameraUserFreeThrow = 0;
}

TEST_F(ControlSection, FrameFlagsTellTheHandlerAboutTheBallAndThePlay)
{
    ControlRecord* r = User(home[1], kConModeOffense);
    // The handler's copy only: the flags are gone after the pass.
    Frame();
    EXPECT_EQ(r->inputFlags & 0xCC000000u, 0u);
    // The stand-in machine sees them: TRIANGLE's lunge needs the ball loose.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Press(r, kConButtonTriangle), kReqLunge);
}

// ---------------------------------------------------------------------------
// Vibration

TEST_F(Rumble, AStrongerLevelCutsInAndAWeakerWaitsUntilTheStrongerRunsOut)
{
    ControlRecord* r = User(home[0], kConModeBallHandler, 2);
    const ConRumbleRecord* rec = Con_GetRumbleRecord(2);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->priority, 0u);
    EXPECT_TRUE(std::isinf(rec->secondsLeft) && rec->secondsLeft < 0.0f);

    Con_RumbleLight(r);
    EXPECT_EQ(rec->priority, 1u);
    EXPECT_FLOAT_EQ(rec->secondsLeft, 0.1f);
    Con_RumbleSoft(r);   // soft only over nothing or a soft one
    EXPECT_EQ(rec->priority, 1u);
    Con_RumbleHeavy(r);  // heavy takes over at once
    EXPECT_EQ(rec->priority, 3u);
    EXPECT_FLOAT_EQ(rec->secondsLeft, 0.25f);
    Con_RumbleLight(r);
    Con_RumbleStrong(r);
    EXPECT_EQ(rec->priority, 3u);
    EXPECT_FLOAT_EQ(rec->secondsLeft, 0.25f);

    // The section counts the time down for a port that drives a player.
    g_SimFrameDt = 0.1f;
    for (int i = 0; i < 2; ++i)
        Con_UpdateRumble();
    Con_RumbleLight(r);
    EXPECT_EQ(rec->priority, 3u);
    Con_UpdateRumble();
    Con_RumbleLight(r);
    EXPECT_EQ(rec->priority, 1u);
    Con_RumbleStrong(r);
    EXPECT_EQ(rec->priority, 2u);
    EXPECT_FLOAT_EQ(rec->secondsLeft, 0.2f);
    Con_RumbleSoft(r);
    EXPECT_EQ(rec->priority, 2u);
    for (int i = 0; i < 3; ++i)
        Con_UpdateRumble();
    Con_RumbleSoft(r);
    EXPECT_EQ(rec->priority, 0u);
    Con_RumbleSoft(r);   // over a soft one
    EXPECT_FLOAT_EQ(rec->secondsLeft, 0.2f);
    g_SimFrameDt = kFrame;
}

// A request of the running level's own priority replaces it: the level's
// whole time starts again, at every level.
TEST_F(Rumble, ARequestOfTheRunningLevelStartsItsTimeAgain)
{
    ControlRecord* r = User(home[0], kConModeBallHandler, 2);
    const ConRumbleRecord* rec = Con_GetRumbleRecord(2);
    ASSERT_TRUE(rec);
    struct Level {
        const char* name;
        void (*rumble)(ControlRecord*);
        uint32_t priority;
        float seconds;
    } const levels[] = {{"soft", Con_RumbleSoft, 0, 0.2f},
                        {"light", Con_RumbleLight, 1, 0.1f},
                        {"strong", Con_RumbleStrong, 2, 0.2f},
                        {"heavy", Con_RumbleHeavy, 3, 0.25f}};
    g_SimFrameDt = 0.05f;
    for (const Level& l : levels) {
        SCOPED_TRACE(l.name);
        // Whatever ran before has run out.
        for (int i = 0; i < 6; ++i)
            Con_UpdateRumble();
        l.rumble(r);
        ASSERT_EQ(rec->priority, l.priority);
        Con_UpdateRumble();
        ASSERT_NEAR(rec->secondsLeft, l.seconds - 0.05f, 1e-6f);
        l.rumble(r);
        EXPECT_EQ(rec->priority, l.priority);
        EXPECT_FLOAT_EQ(rec->secondsLeft, l.seconds);
    }
    g_SimFrameDt = kFrame;
}

TEST_F(Rumble, WithoutAPortOrAPadOrTheOptionNothingShakesButTheRecordStillHolds)
{
    ControlRecord* r = home[3]->ent.control;
    ASSERT_EQ(r->port, -1);
    Con_RumbleHeavy(r);
    Con_RumbleHeavy(nullptr);
    for (int port = 0; port < kConPorts; ++port)
        EXPECT_EQ(Con_GetRumbleRecord(port)->priority, 0u);
    EXPECT_EQ(Con_GetRumbleRecord(-1), nullptr);
    EXPECT_EQ(Con_GetRumbleRecord(16), nullptr);
    EXPECT_EQ(Con_Vibrate(-1, 1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(Con_Vibrate(16, 1.0f, 1.0f, 1.0f), 0);

    r->port = 4;
    g_GameSettings.OptVibration = 0;
    EXPECT_EQ(Con_Vibrate(4, 1.0f, 1.0f, 1.0f), 0);
    Con_RumbleHeavy(r);
    Con_RumbleLight(r);
    EXPECT_EQ(Con_GetRumbleRecord(4)->priority, 3u);
    // The option on, the test's controller has no pad to shake.
    g_GameSettings.OptVibration = 1;
    EXPECT_EQ(Con_Vibrate(4, 1.0f, 1.0f, 1.0f), 0);
    r->port = -1;
}

// The fouls shake the pads of the users involved: soft for both players of
// a blocking or shooting foul, light for a pusher or a reaching fouler and
// soft for his victim, a push also outside live play.
TEST_F(Rumble, FoulsShakeThePadsOfTheUsersInvolved)
{
    g_GameSettings.GameType = kGameTypeExhibition;
    User(home[0], kConModeBallHandler, 1);
    User(away[0], kConModeDefense, 2);
    const ConRumbleRecord* attacker = Con_GetRumbleRecord(1);
    const ConRumbleRecord* defender = Con_GetRumbleRecord(2);
    const auto runOut = [] {
        g_SimFrameDt = 1.0f;
        Con_UpdateRumble();
        g_SimFrameDt = kFrame;
    };
    struct Case {
        const char* what;
        void (*foul)(SimPlayer* offender, SimPlayer* victim);
        int32_t gameState;
        uint32_t offenderLevel;
        uint32_t victimLevel;
    } cases[] = {
        {"blocking", [](SimPlayer* d, SimPlayer* a) { EVT_BlockingFoul(d, a); }, kGameStateLive, 0, 0},
        {"shooting", [](SimPlayer* d, SimPlayer* a) { EVT_ShootingFoul(d, a); }, kGameStateLive, 0, 0},
        {"reaching", [](SimPlayer* d, SimPlayer* a) { EVT_ReachingFoul(d, a); }, kGameStateLive, 1, 0},
        {"pushing", [](SimPlayer* d, SimPlayer* a) { EVT_PushingFoul(d, a, 1); }, kGameStateLive, 1, 0},
        {"pushing, dead ball", [](SimPlayer* d, SimPlayer* a) { EVT_PushingFoul(d, a, 1); }, kGameStateInbound,
         1, 0},
    };
    for (const Case& k : cases) {
        // Both pads start from a heavy level, run out.
        Con_RumbleHeavy(home[0]->ent.control);
        Con_RumbleHeavy(away[0]->ent.control);
        runOut();
        g_SimGameState = k.gameState;
        k.foul(away[0], home[0]);
        EXPECT_EQ(defender->priority, k.offenderLevel) << k.what;
        EXPECT_GT(defender->secondsLeft, 0.0f) << k.what;
        EXPECT_EQ(attacker->priority, k.victimLevel) << k.what;
        EXPECT_GT(attacker->secondsLeft, 0.0f) << k.what;
        g_SimGameState = kGameStateLive;
        runOut();
    }
    // The AI's players have no pad to shake.
    home[0]->ent.control->port = -1;
    away[0]->ent.control->port = -1;
    EVT_BlockingFoul(away[1], home[1]);
    for (int port = 0; port < kConPorts; ++port)
        EXPECT_LE(Con_GetRumbleRecord(port)->secondsLeft, 0.0f) << port;
}

} // namespace
