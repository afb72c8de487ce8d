// Controller ports on players: the deal at the start of play, the repair
// after a change of sides, the swap of two records, and the switches of a
// user's player on defence, on offence, at free throws and to the rebounder.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/core/GamePresets.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"
#include "teamai/court_fixture.h"

namespace {

// Port sides, locks and the free-throw count are global, so they are cleared on both sides of each
// test. Reset comes after the base SetUp and before the base TearDown, because it walks the player
// list.
class ControllerAssign : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        g_FreeThrowsLeft = 0;
        Reset();
    }
    void TearDown() override
    {
        Reset();
        g_FreeThrowsLeft = 0;
        TenPlayerCourt::TearDown();
    }
    static void Reset()
    {
        for (int port = 0; port < kConPorts; ++port) {
            // Side 0 leaves the port without a team, and a locked player of 0 means no lock.
            Settings_SetControllerSide(port, 0);
            Game_SetControllerLockedPlayer(port, 0);
        }
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
            p->ent.control->port = -1;
    }
    float Dir() const { return dir; }
    static int32_t Port(SimPlayer* p) { return p->ent.control->port; }
    static int32_t Flags(SimPlayer* p) { return Rst_GetGameRecord(p->record)->GameFlags; }
    // Sets both halves of a port's state, the side in the settings (1 home, 2 away) and the port
    // on the player. If they disagree, Con_AssignControllers takes the port away from him.
    static void User(SimPlayer* p, int32_t port)
    {
        Settings_SetControllerSide(port, p->team == &g_HomeTeam ? 1 : 2);
        p->ent.control->port = port;
    }
};

TEST_F(ControllerAssign, PortsOfASideTakeItsPlayersInOrderAndMarkTheRosters)
{
    Settings_SetControllerSide(0, 1);
    Settings_SetControllerSide(3, 1);
    Settings_SetControllerSide(5, 0);
    // No setting backs port 9, so the deal has to clear it and not merely skip a player who
    // already has a port.
    home[4]->ent.control->port = 9;   // released first
    Con_AssignInitial();
    // The ports are dealt in rising order onto the team's order: 0 to home[0], then 3 to home[1].
    // Port 5 has no side and takes nobody.
    EXPECT_EQ(Port(home[0]), 0);
    EXPECT_EQ(Port(home[1]), 3);
    EXPECT_EQ(Port(home[4]), -1);
    for (SimPlayer* p : away)
        EXPECT_EQ(Port(p), -1);
    EXPECT_TRUE(home[1]->ent.control->controlFlags & 0x400u);
    EXPECT_EQ(Flags(home[2]) & 0x6, 0x2) << "his own team has a user";
    EXPECT_EQ(Flags(away[2]) & 0x6, 0x4) << "the other team has one";
}

TEST_F(ControllerAssign, AfterAChangeOfSidesThePortTakesTheFreeBallHolderElseTheFirstFreePlayer)
{
    User(home[1], 0);
    // Only the setting changes here; home[1] still holds port 0, and that mismatch is what the
    // repair has to find.
    Settings_SetControllerSide(0, 2);
    GiveBall(away[2]);
    Con_AssignControllers();
    EXPECT_EQ(Port(home[1]), -1);
    EXPECT_EQ(Port(away[2]), 0) << "the away ball holder is free";
    // A holder taken by another port: the first free player.
    Reset();
    // away[2] still has the ball from above, but port 1 now owns him, so port 0 falls back to
    // away[0].
    User(away[2], 1);
    User(home[1], 0);
    Settings_SetControllerSide(0, 2);
    Con_AssignControllers();
    EXPECT_EQ(Port(away[2]), 1);
    EXPECT_EQ(Port(away[0]), 0);
    // A port whose player fits keeps him.
    Con_AssignControllers();
    EXPECT_EQ(Port(away[0]), 0);
}

TEST_F(ControllerAssign, ASwapMovesThePortAndTheSticksButNotTheModeOrTheRequest)
{
    ControlRecord* a = home[0]->ent.control;
    ControlRecord* b = home[1]->ent.control;
    // Every field gets a different value in the two records, so that a field which moved can be
    // told from one which stayed.
    a->port = 2;
    a->mode = kConModeBallHandler;
    a->requestedState = 5;
    a->desiredSpeed = 0.7f;
    a->desiredHeading = 0x1234;
    a->inputFlags = kConInputSprint;
    b->port = -1;
    b->mode = kConModeOffense;
    b->requestedState = 7;
    b->desiredSpeed = 0.3f;
    Con_SwapControl(a, b);
    EXPECT_EQ(b->port, 2);
    EXPECT_FLOAT_EQ(b->desiredSpeed, 0.7f);
    EXPECT_EQ(b->desiredHeading, 0x1234u);
    EXPECT_EQ(b->inputFlags, kConInputSprint);
    EXPECT_EQ(b->mode, kConModeOffense);
    EXPECT_EQ(b->requestedState, 7);
    // The port is exchanged, -1 for 2, while the sticks go one way: b's old speed of 0.3 is not
    // handed to a, who gets 0.
    EXPECT_EQ(a->port, -1);
    EXPECT_FLOAT_EQ(a->desiredSpeed, 0.0f) << "the released player stops";
    EXPECT_EQ(a->inputFlags, 0u);
    EXPECT_EQ(a->requestedState, 5);
    EXPECT_TRUE(a->controlFlags & 0x400u);
    EXPECT_TRUE(b->controlFlags & 0x400u);
}

TEST_F(ControllerAssign, TheDefenderSwitchPicksTheMateClosestToTheLineBehindTheBall)
{
    GiveBall(home[0]);
    Place(home[0], 0.0f, 0.0f);
    User(away[0], 0);
    // Being on the line to the basket halves the distance: 300 counts 150 and beats the 200 of
    // away[2], who is nearer in plain distance but on the wrong side of the ball.
    Place(away[1], 0.0f, 300.0f * Dir());     // on the line, 300 away: 150
    Place(away[2], 0.0f, -200.0f * Dir());    // straight behind, 200 away: 200
    Con_SwitchPlayer(away[0]);
    EXPECT_EQ(Port(away[1]), 0);
    EXPECT_EQ(Port(away[0]), -1);
    EXPECT_TRUE(away[1]->ent.control->inputFlags & kConInputSwitched);
}

TEST_F(ControllerAssign, AtFreeThrowsTheDefenderStepsThroughHisFreeMates)
{
    // Free throws still to come turn the switch from the best-placed mate to the next one in team
    // order.
    g_FreeThrowsLeft = 2;
    User(away[1], 0);
    // With port 4 on away[3], the steps from away[1] run 2, 4, 0.
    away[3]->ent.control->port = 4;
    Con_SwitchPlayer(away[1]);
    EXPECT_EQ(Port(away[2]), 0);
    Con_SwitchPlayer(away[2]);
    EXPECT_EQ(Port(away[4]), 0) << "past the mate another port holds";
    Con_SwitchPlayer(away[4]);
    EXPECT_EQ(Port(away[0]), 0) << "wrapping to the first";
}

TEST_F(ControllerAssign, OnOffenceALooseBallGoesToTheNearestMateElseTheNext)
{
    User(home[0], 0);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // The loose ball lies 10 cm from home[3], so the nearest mate is not the next in order,
    // home[1].
    BallAt(home[3]->ent.body->position[0] + 10.0f, home[3]->ent.body->position[2]);
    Con_SwitchPlayer(home[0]);
    EXPECT_EQ(Port(home[3]), 0);
    // The port is on home[3] by now, so the next free mate is home[4], who also holds the ball.
    GiveBall(home[4]);
    Con_SwitchPlayer(home[3]);
    EXPECT_EQ(Port(home[4]), 0) << "with the ball held: the next free mate";
}

TEST_F(ControllerAssign, WhileAShotFliesTheSwitchGoesToTheRebounder)
{
    User(home[0], 0);
    Sim_DetachBall(g_SimBall, kBallStateShot);
    const float basket = 1272.54f * Dir();
    // Behind the basket plane 50 cm away: counts 100. In front 226.92 away:
    // counts 105. Inside the ring the 50 would have counted 115.
    Place(home[2], 0.0f, basket + 50.0f * Dir());
    Place(home[1], 0.0f, basket - 226.92f * Dir());
    // The lower count wins: 100 for home[2] against 105 for home[1], although the gap in plain
    // distance is far wider.
    Con_SwitchToRebounder(home[0]);
    EXPECT_EQ(Port(home[2]), 0);
    // The switch request in the air goes the same way.
    Reset();
    User(home[0], 0);
    // Moved back from 50 to 200 cm behind the plane, home[2] now counts more than the 105 of
    // home[1], and the choice flips.
    Place(home[2], 0.0f, basket + 200.0f * Dir());
    Con_SwitchPlayer(home[0]);
    EXPECT_EQ(Port(home[1]), 0);
}

TEST_F(ControllerAssign, APortLockedToALineupPositionNeverSwitches)
{
    GiveBall(home[0]);
    User(away[0], 0);
    // The lock is set after User has given the port to away[0]. Each of the two switches must then
    // leave him in place, first with the ball held and then with a shot in the air.
    Game_SetControllerLockedPlayer(0, 1);
    Place(away[1], 0.0f, 300.0f * Dir());
    Con_SwitchPlayer(away[0]);
    Sim_DetachBall(g_SimBall, kBallStateShot);
    Con_SwitchToRebounder(away[0]);
    EXPECT_EQ(Port(away[0]), 0);
    EXPECT_EQ(Port(away[1]), -1);
    // And the locked position decides whom the port may take.
    EXPECT_EQ(Con_CanTakeControl(away[0]->ent.control, away[1]), 0);
    // Lifting the lock changes the answer for away[1] alone; home[1] stays refused because port 0
    // is set to the away side.
    Game_SetControllerLockedPlayer(0, 0);
    EXPECT_EQ(Con_CanTakeControl(away[0]->ent.control, away[1]), 1);
    EXPECT_EQ(Con_CanTakeControl(away[0]->ent.control, home[1]), 0) << "not his side's";
}

} // namespace
