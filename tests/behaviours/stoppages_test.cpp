// Stoppages and restarts on the ten-player court: the wait behaviour, the
// flags the stoppage puts on and takes off, the timer, the restart sides and
// the walk to the huddle spots.
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "behaviours/court_fixture.h"

namespace {

// The fixture puts the players in a state opposite to the one a stoppage leaves them in, so a flag
// check after the begin can't pass on leftovers.
class Stoppages : public Court {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the loop below already works on the court's players.
        Court::SetUp();
        Bhv_ResetStoppageState();
        // Tests feed the timer exact amounts of seconds, so it has to start from zero.
        g_StoppageState.timer = 0.0f;
        for (SimPlayer* p : Players()) {
            p->ent.ai->flags |= kAiFlagLooseBallCatch;
            p->ent.control->controlFlags = 0;
        }
    }
    void TearDown() override
    {
        // The stoppage state, restart mode and game type are globals and would carry over into the
        // next test if they were not put back here.
        Bhv_ResetStoppageState();
        Mvs_SetRestartMode(0);
        g_GameSettings.GameType = kGameTypeExhibition;
        Court::TearDown();
    }

    static bool Busy(const SimPlayer* p) { return p->ent.messages->Flags & kMsgBlockNotProcessed; }
    static bool Waits(SimPlayer* p) { return Bhv_Find(p->ent.ai, &g_BhvStoppageWaitDesc) != nullptr; }
    // Bit 0x80 is the same one that the contact call test puts on through
    // Bhv_SetPlayersControlFlags.
    static bool StoppageFlag(const SimPlayer* p) { return p->ent.control->controlFlags & 0x80u; }
    // Runs one update of the wait directly and returns its result. The wait must already be on the
    // player's stack, since the result of the search is used without a check. A returned kBhvPop
    // is only a value here: nothing removes the wait, so a test can call this again afterwards.
    static uint32_t Wait(SimPlayer* p) { return Bhv_StoppageWaitUpdate(&p->ent, Bhv_Find(p->ent.ai, &g_BhvStoppageWaitDesc)->data); }
    static void Scores(int32_t home, int32_t away)
    {
        g_HomeTeam.gameState->Score = home;
        g_AwayTeam.gameState->Score = away;
    }
};

TEST_F(Stoppages, TheHuddleSpotsAreBesideTheBenches)
{
    // The first index of the spot table is the team, 0 for home and 1 for away. The away row is
    // not a mirrored home row (760, 900 against 750, -910), so both are written out.
    const TeamSpot home[5] = {{800, -975, 2730}, {750, -910, 10558}, {680, -750, 16566}, {750, -600, 23847},
                              {800, -525, 30037}};
    const TeamSpot away[5] = {{800, 525, 8192}, {750, 600, 13653}, {680, 750, 16384}, {760, 900, 20935},
                              {790, 975, 24576}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_TeamSpots.spots[0][i].x, home[i].x);
        EXPECT_EQ(g_TeamSpots.spots[0][i].z, home[i].z);
        EXPECT_EQ(g_TeamSpots.spots[0][i].heading, home[i].heading);
        EXPECT_EQ(g_TeamSpots.spots[1][i].x, away[i].x);
        EXPECT_EQ(g_TeamSpots.spots[1][i].z, away[i].z);
        EXPECT_EQ(g_TeamSpots.spots[1][i].heading, away[i].heading);
    }
    // The team reset test looks up these entries by a player's playlistIndex, so their order
    // matters as well as their values.
    EXPECT_EQ(g_TeamSpots.huddleCount, 2);
    EXPECT_EQ(g_TeamSpots.huddleAnimations[0], 2419);
    EXPECT_EQ(g_TeamSpots.huddleAnimations[1], 1290);
}

TEST_F(Stoppages, TheBeginStopsEveryPlayerAndTheEndReleasesThem)
{
    // Practice still stops every player and marks him busy, but it leaves the 0x80 control flag
    // off and the loose-ball catch flag on.
    for (const int type : {int(kGameTypeExhibition), int(kGameTypePractice)}) {
        SCOPED_TRACE(type);
        g_GameSettings.GameType = type;
        const bool practice = type == kGameTypePractice;
        // The exhibition round takes this flag off, so it has to be put on again before the
        // practice round can show that it stays.
        for (SimPlayer* p : Players())
            p->ent.ai->flags |= kAiFlagLooseBallCatch;
        Bhv_BeginStoppage();
        EXPECT_EQ(Mvs_IsRestartFlagSet(), 1);
        EXPECT_EQ(Bhv_IsStoppageActive(), 1);
        EXPECT_EQ(Bhv_IsStoppageOver(), 0);
        for (SimPlayer* p : Players()) {
            EXPECT_TRUE(Waits(p));
            EXPECT_TRUE(Busy(p));
            EXPECT_EQ(StoppageFlag(p), !practice);
            EXPECT_EQ((p->ent.ai->flags & kAiFlagLooseBallCatch) != 0, practice);
        }
        // Starting it again adds no second wait.
        const int32_t depth = Depth(home[1]);
        Bhv_StartStoppageWait(home[1]);
        EXPECT_EQ(Depth(home[1]), depth);
        // Set by hand, so that the check after the end shows the bit being taken off.
        home[1]->ent.move->stateFlags |= kStateAtSpot;
        Bhv_EndStoppage();
        EXPECT_EQ(Mvs_IsRestartFlagSet(), 0);
        for (SimPlayer* p : Players()) {
            EXPECT_FALSE(Busy(p));
            EXPECT_FALSE(StoppageFlag(p));
        }
        EXPECT_EQ(home[1]->ent.move->stateFlags & kStateAtSpot, 0u);
        // The waits are cleared by hand so that the practice round starts with empty stacks.
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }
}

TEST_F(Stoppages, ALockedPlayerKeepsHisFlagsButStillWaits)
{
    SimPlayer* p = home[3];
    // A locked player is passed over when the flags change: he is not marked busy and keeps the
    // catch flag, yet the wait still goes on his stack.
    Mvs_SetLocked(p->ent.move, true);
    Bhv_BeginStoppage();
    EXPECT_TRUE(Waits(p));
    EXPECT_FALSE(Busy(p));
    EXPECT_NE(p->ent.ai->flags & kAiFlagLooseBallCatch, 0u);
    // The wait holds a locked player still.
    g_SimGameState = kGameStateWhistle;
    // A speed and a face-away bit are put in first, so the zeros after the update must come from
    // the wait.
    Con(p)->desiredSpeed = 1.0f;
    Con(p)->inputFlags |= kConInputFaceAway;
    EXPECT_EQ(Wait(p), 0u);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_EQ(Con(p)->inputFlags & kConInputFaceAway, 0u);
    Mvs_SetLocked(p->ent.move, false);
    g_SimGameState = kGameStateLive;
}

TEST_F(Stoppages, TheWaitRefusesPlayersOffTheirFeetOrInExcludedAnimations)
{
    SimPlayer* a = home[1];
    SimPlayer* b = home[2];
    // Two players are used so that each reason for refusal stands alone: a state bit for the
    // first, an animation property bit for the second.
    a->ent.move->stateFlags |= kStateShotLock;
    b->ent.anim->properties |= 1u << 13;
    Bhv_StartStoppageWait(a);
    Bhv_StartStoppageWait(b);
    EXPECT_FALSE(Waits(a));
    EXPECT_FALSE(Waits(b));
    a->ent.move->stateFlags &= ~kStateShotLock;
    b->ent.anim->properties &= ~(1u << 13);
}

TEST_F(Stoppages, TheWaitStaysThroughTheDeadBallStatesUntilTheStoppageIsOver)
{
    SimPlayer* p = away[2];
    Bhv_StartStoppageWait(p);
    ASSERT_TRUE(Waits(p));
    // A result of 0 keeps the wait going, while kBhvPop asks for its removal.
    for (const int32_t state : {kGameStatePeriodEnd, kGameStateTimeout, kGameStateWhistle}) {
        g_SimGameState = state;
        EXPECT_EQ(Wait(p), 0u) << state;
        EXPECT_NE(p->ent.ai->flags & kAiFlagRunNextFrame, 0u);
    }
    p->ent.move->stateFlags |= kStateAtSpot;
    // The game state is still the whistle from the last round of the loop, so only the over mark
    // can cause this pop.
    g_StoppageState.over = 1;
    EXPECT_EQ(Wait(p), kBhvPop);
    EXPECT_EQ(p->ent.move->stateFlags & kStateAtSpot, 0u);
    // Other states let him go at once.
    g_StoppageState.over = 0;
    // With the over mark back at 0, the inbound state alone must cause the pop.
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Wait(p), kBhvPop);
    g_SimGameState = kGameStateLive;
}

// A free player's wait starts his whistle reaction of the side's mood at
// once; the reaction holds him where he stands until the players are
// released, and a second run of the wait starts nothing more.
TEST_F(Stoppages, TheWaitStartsTheWhistleReactionThatHoldsHimUntilTheRelease)
{
    SimPlayer* p = away[2];
    // He starts unlocked, so the lock seen after the first update can only come from the reaction.
    Mvs_SetLocked(p->ent.move, false);
    Bhv_BeginStoppage();
    ASSERT_TRUE(Waits(p));
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(Wait(p), 0u);
    EXPECT_EQ(Mvs_IsWalkingToRestartSpot(&p->ent), 1);
    EXPECT_NE(Bhv_Find(p->ent.ai, &g_BhvStoppageWaitDesc)->data[0].i, 0);
    EXPECT_TRUE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(Wait(p), 0u);
    EXPECT_EQ(Mvs_IsWalkingToRestartSpot(&p->ent), 1);

    Bhv_ReleasePlayersAfterStoppage();
    EXPECT_EQ(Mvs_IsRestartFlagSet(), 0);
    // The lock is checked only after the move's own update has run; right after the release, the
    // test expects no more than a cleared restart flag.
    p->ent.move->descriptor->update(&p->ent);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    g_SimGameState = kGameStateLive;
}

TEST_F(Stoppages, TheTimerEndsTheStoppageAfterFiveSecondsOrTwoInRidOva)
{
    // Each pair is a game type and its length in seconds. For the exhibition, 4.99 leaves the
    // stoppage running and another 0.02 makes 5.01, which ends it.
    for (const auto& c : {std::pair{int(kGameTypeExhibition), 5.0f}, std::pair{int(kGameTypeRidOva), 2.0f}}) {
        SCOPED_TRACE(c.first);
        g_GameSettings.GameType = c.first;
        // Without this the second case would start from the 5.01 seconds of the first.
        g_StoppageState = {};
        EXPECT_EQ(Bhv_UpdateStoppageTimer(c.second - 0.01f), 1);
        EXPECT_EQ(Bhv_IsStoppageOver(), 0);
        Bhv_UpdateStoppageTimer(0.02f);
        EXPECT_EQ(Bhv_IsStoppageOver(), 1);
        // The time is not cut off at the limit; the part that ran over is kept.
        EXPECT_FLOAT_EQ(Bhv_GetStoppageTime(), c.second + 0.01f);
    }
}

TEST_F(Stoppages, TheTimedTeamResetSendsTheTeamsToTheirHuddleSpotsAfterThreeAndAHalfSeconds)
{
    Bhv_BeginStoppage();
    // The request alone moves nobody. At 3.4 seconds the waits are still there, and the next step
    // to 3.6 passes 3.5 and sends the teams, still short of the five seconds that end an
    // exhibition stoppage.
    Bhv_RequestTimedTeamReset();
    Bhv_UpdateStoppageTimer(3.4f);
    EXPECT_EQ(g_TeamSpots.teamReset, 0);
    EXPECT_TRUE(Waits(home[0]));
    Bhv_UpdateStoppageTimer(0.2f);
    EXPECT_EQ(g_TeamSpots.teamReset, 1);
    // The request is used up by the reset it caused.
    EXPECT_EQ(g_StoppageState.teamResetOnTimer, 0);
    EXPECT_EQ(Mvs_IsRestartFlagSet(), 0);
    // The ball held by a player goes dead.
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateDead);
    // Home comes first to match the team index of the spot table.
    const std::vector<SimPlayer*>* teams[2] = {&home, &away};
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << t << " " << i);
            SimPlayer* p = (*teams[t])[size_t(i)];
            const MoveBehaviourTarget& target = p->ent.move->target;
            EXPECT_EQ(target.point[0], g_TeamSpots.spots[t][i].x);
            EXPECT_EQ(target.point[2], g_TeamSpots.spots[t][i].z);
            EXPECT_EQ(target.heading, g_TeamSpots.spots[t][i].heading);
            EXPECT_EQ(p->ent.move->playlistMode, 1);
            // Stops the test here on a null animation, since the next line reads through the
            // pointer.
            ASSERT_NE(target.anim, nullptr);
            // The expected animation follows the player's own playlistIndex, so the test does not
            // fix which of the two he gets.
            EXPECT_EQ(target.anim->animations[0], g_TeamSpots.huddleAnimations[p->ent.move->playlistIndex]);
            // Walk, then turn, then hold.
            ASSERT_EQ(Depth(p), 3);
            // Index 0 is the bottom of the stack, so the entries read in reverse of the order they
            // run in. When the walk and the turn are done, only the hold is left.
            EXPECT_EQ(p->ent.ai->stack[0].descriptor.Get(), &g_BhvHoldAtSpotDesc);
            EXPECT_EQ(p->ent.ai->stack[1].descriptor.Get(), &g_BhvFaceHeadingDesc);
            EXPECT_EQ(p->ent.ai->stack[2].descriptor.Get(), &g_BhvGotoSpotDesc);
            EXPECT_TRUE(Busy(p));
            EXPECT_TRUE(StoppageFlag(p));
            EXPECT_EQ(p->ent.ai->flags & kAiFlagLooseBallCatch, 0u);
        }
    }
    EXPECT_FLOAT_EQ(Bhv_GetGotoSpotSpeed(), 0.5f);
    // The end clears every stack and the request.
    Bhv_EndStoppage();
    EXPECT_EQ(g_TeamSpots.teamReset, 0);
    for (SimPlayer* p : Players()) {
        EXPECT_EQ(Depth(p), 0);
        EXPECT_FALSE(Busy(p));
        EXPECT_FALSE(StoppageFlag(p));
    }
}

TEST_F(Stoppages, TheReleaseLeavesTheHuddleStacksAlone)
{
    Bhv_BeginStoppage();
    // Called directly here, without the timed request and the timer.
    Bhv_ResetTeamsToSpots();
    // The release takes off the busy mark but keeps the reset and its three-deep stacks, whereas
    // the end in the test above empties them.
    Bhv_ReleasePlayersAfterStoppage();
    EXPECT_EQ(g_TeamSpots.teamReset, 1);
    EXPECT_EQ(Depth(home[0]), 3);
    EXPECT_FALSE(Busy(home[0]));
}

TEST_F(Stoppages, TheRestartSideFollowsTheMarkedPairsUnlessFarBehind)
{
    // Marking one player also marks the next in his team. Pair A gets side -1, pair B gets 1 and
    // everyone else gets 0.
    Bhv_MarkPlayerPairA(home[1]);
    // The last player pairs with the first.
    Bhv_MarkPlayerPairB(away[4]);
    EXPECT_EQ(g_StoppagePairA[1], home[2]);
    EXPECT_EQ(g_StoppagePairB[1], away[0]);
    struct Case {
        SimPlayer* player;
        int32_t home, away;
        int32_t side;
    };
    // A marked player keeps his side when his team is 15 points behind and loses it at 16: home[1]
    // gives -1 at 0-15 and 0 at 0-16, and away[0] does the same from the other end.
    const Case cases[] = {
        {home[1], 0, 0, -1},  {home[2], 0, 0, -1},  {home[3], 0, 0, 0},   {away[4], 0, 0, 1},
        {away[0], 0, 0, 1},   {home[1], 0, 15, -1}, {home[1], 0, 16, 0},  {away[0], 16, 0, 0},
        {away[0], 15, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player->slot << " " << c.home << "-" << c.away);
        Scores(c.home, c.away);
        EXPECT_EQ(Bhv_GetRestartSide(&c.player->ent), c.side);
    }
    EXPECT_EQ(Bhv_GetRestartSide(&g_HomeCoach->ent), 0);
    // The whistle's offending and offended players are the same marks.
    Scores(0, 0);
    Bhv_ClearMarkedPlayers();
    Bhv_SetOffendingPlayer(&away[1]->ent);
    Bhv_SetOffendedPlayer(&home[3]->ent);
    // Marking the coach must not replace home[3], whose partner home[4] is still expected to give
    // 1 below.
    Bhv_SetOffendedPlayer(&g_HomeCoach->ent);
    // The sides follow the marks and not the teams: here an away pair gets -1 and a home pair gets
    // 1.
    EXPECT_EQ(Bhv_GetRestartSide(&away[2]->ent), -1);
    EXPECT_EQ(Bhv_GetRestartSide(&home[4]->ent), 1);
    Bhv_ClearMarkedPlayers();
    Scores(0, 0);
    EXPECT_EQ(Bhv_GetRestartSide(&home[1]->ent), 0);
}

TEST_F(Stoppages, TheControlFlagsSkipThePlayersOfAPendingContactCall)
{
    const uint32_t params[kRefCallParams] = {1, 0, REF_ParamOf(home[0]), REF_ParamOf(away[0]), 0, 0};
    // No tick follows, so the call stays pending while the flags are set, and both players named
    // in its parameters are skipped.
    REF_ScheduleContactCall(REF_IsContactCallDue, REF_ResolveContactCall, params);
    // home[2] is not part of the call; he is skipped because of this animation property.
    home[2]->ent.anim->properties |= 1u << 19;
    Bhv_SetPlayersControlFlags(0x80);
    EXPECT_FALSE(StoppageFlag(home[0]));
    EXPECT_FALSE(StoppageFlag(away[0]));
    EXPECT_FALSE(StoppageFlag(home[2]));
    EXPECT_TRUE(StoppageFlag(home[1]));
    EXPECT_TRUE(StoppageFlag(away[4]));
    home[2]->ent.anim->properties &= ~(1u << 19);
    REF_EndCall();
}

TEST_F(Stoppages, TheTeamIsAtItsSpotsOnceEveryPlayerHoldsHis)
{
    for (SimPlayer* p : home)
        p->ent.move->stateFlags |= kStateAtSpot;
    // One missing player out of five is enough to make the answer 0.
    home[4]->ent.move->stateFlags &= ~kStateAtSpot;
    EXPECT_EQ(Bhv_AreTeamPlayersAtSpots(&g_HomeTeam), 0);
    home[4]->ent.move->stateFlags |= kStateAtSpot;
    EXPECT_EQ(Bhv_AreTeamPlayersAtSpots(&g_HomeTeam), 1);
    EXPECT_EQ(Bhv_AreTeamPlayersAtSpots(&g_AwayTeam), 0);
    // Placed at once on the away spots.
    Bhv_PlaceTeamAtSpots(&g_AwayTeam);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(away[size_t(i)]->ent.body->position[0], g_TeamSpots.spots[1][i].x);
        EXPECT_FLOAT_EQ(away[size_t(i)]->ent.body->position[2], g_TeamSpots.spots[1][i].z);
    }
}

TEST_F(Stoppages, TheHuddleWalkTurnsAndHoldsAtTheSpot)
{
    SimPlayer* p = home[0];
    // Team 0 and spot 2, the same entry that is read from the table below.
    Bhv_SendPlayerToTeamSpot(p, 0, 2);
    const TeamSpot& s = g_TeamSpots.spots[0][2];
    // He starts 20 units from the spot and already turned to its heading, so 24 ticks are enough
    // to finish the walk and the turn and leave only the hold.
    Place(p, s.x - 20.0f, s.z);
    Anim_SetFacing(&p->ent, s.heading);
    Ticks(24);
    EXPECT_EQ(Depth(p), 1);
    EXPECT_NE(p->ent.move->stateFlags & kStateAtSpot, 0u);
}

TEST_F(Stoppages, ATimeoutForgetsThePlayersTheCallMarked)
{
    Bhv_SetOffendingPlayer(&away[1]->ent);
    Bhv_SetOffendedPlayer(&home[3]->ent);
    // Both marks are proven first, otherwise the zeros after the timeout would show nothing.
    ASSERT_EQ(Bhv_GetRestartSide(&away[1]->ent), -1);
    ASSERT_EQ(Bhv_GetRestartSide(&home[3]->ent), 1);
    // The timeout is given the home team, but the marks must go for the players of both sides.
    Bhv_StartTimeoutBehaviour(&g_HomeTeam);
    for (SimPlayer* p : Players())
        EXPECT_EQ(Bhv_GetRestartSide(&p->ent), 0) << "slot " << p->slot;
    EXPECT_EQ(g_StoppagePairA[0], nullptr);
    EXPECT_EQ(g_StoppagePairB[0], nullptr);
}

} // namespace
