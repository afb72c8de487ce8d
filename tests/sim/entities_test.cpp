/*
 * Starts games of different types and checks what the start leaves behind: how many records each
 * pool holds, how they are linked, where everybody stands and who has the ball. Settings such as
 * PlayersPerSide, OptPlayerIntros and the controller sides are written before Start, because the
 * start reads them to size the pools and choose the placement. The later tests work on a running
 * game and follow the ball through attach, give and detach, then swap player records between court
 * and bench. Most expectations index into the lists returned by the fixture, so they depend on
 * list order as well as on the values. The last test checks what a full shutdown keeps and what it
 * clears.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Game/arena/Positions.h"
#include "Game/data/RosterData.h"
#include "Game/teamai/Tactics.h"
#include "sim/sim_fixture.h"

namespace {

using Entities = SimGame;

// ---------------------------------------------------------------------------
// Pools by game type

TEST_F(Entities, TheGameTypeChoosesThePools)
{
    // The perSide member is the setting going in, while home and away are the team sizes expected
    // to come out; the practice rows show the two differing, with 3 going in and 5 coming out.
    struct Case {
        int type;
        int kind;
        int perSide;
        size_t home, away, homeBench, awayBench, coaches, referees, cheerleaders;
    } cases[] = {
        {kGameTypeExhibition, 0, 5, 5, 5, 7, 7, 2, 3, 8},
        {kGameTypeSeason, 0, 5, 5, 5, 7, 7, 2, 3, 8},
        {kGameTypeDemo, 0, 5, 5, 5, 7, 7, 2, 3, 8},
        {kGameTypeFranchise, 0, 5, 5, 5, 7, 7, 2, 3, 8},
        {kGameTypeRidOva, 0, 3, 3, 3, 7, 7, 2, 3, 8},
        {kGameTypeRidOva, 0, 2, 2, 2, 7, 7, 2, 3, 8},
        // Practice: five a side whatever the setting, no referees, no
        // coaches and no away bench.
        {kGameTypePractice, kPracticeStandard, 3, 5, 5, 7, 0, 0, 0, 8},
        {kGameTypePractice, kPracticeFreeThrow, 3, 5, 5, 7, 0, 0, 0, 8},
        // Scrimmage: referees, but no coaches and no away bench.
        {kGameTypePractice, kPracticeScrimmage, 4, 4, 4, 7, 0, 0, 3, 8},
        // A game type from outside the codes plays as an exhibition.
        {kGameTypeInvalid, 0, 5, 5, 5, 7, 7, 2, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        // This has to be set before Start, which sizes the pools from it.
        g_GameSettings.PlayersPerSide = c.perSide;
        Start(c.type, c.kind);
        // The whole list is counted as well as each team, so a record that belongs to neither team
        // would show up as a difference.
        EXPECT_EQ(Players().size(), c.home + c.away);
        EXPECT_EQ(Team(g_HomeTeam).size(), c.home);
        EXPECT_EQ(Team(g_AwayTeam).size(), c.away);
        EXPECT_EQ(Bench().size(), c.homeBench + c.awayBench);
        EXPECT_EQ(TeamBench(g_HomeTeam).size(), c.homeBench);
        EXPECT_EQ(TeamBench(g_AwayTeam).size(), c.awayBench);
        EXPECT_EQ(Coaches().size(), c.coaches);
        EXPECT_EQ(Referees().size(), c.referees);
        EXPECT_EQ(Cheerleaders().size(), c.cheerleaders);
        EXPECT_EQ(Balls().size(), 1u);
        // With one ball in the pool, the current ball and the head of the ball list are the same
        // record.
        EXPECT_EQ(g_SimBall, g_SimBallList);
        EXPECT_EQ(g_SimBall->physics->active, 1u);
        EXPECT_EQ(g_SimExtraList, nullptr);
        // Each case ends its own game, so the next row starts its pools afresh.
        Sim_ShutdownGame(1);
    }
}

// A players-per-side value from a damaged save cannot overrun the pools.
TEST_F(Entities, APlayersPerSideBeyondFiveIsHeldToFive)
{
    // Forty a side would ask for 80 players; the value is cut to 5 before it sizes anything, which
    // leaves the usual ten.
    g_GameSettings.PlayersPerSide = 40;
    Start(kGameTypeExhibition);
    EXPECT_EQ(Team(g_HomeTeam).size(), 5u);
    EXPECT_EQ(Team(g_AwayTeam).size(), 5u);
}

TEST_F(Entities, EveryUnitHangsItsRecordOnEveryEntity)
{
    Start(kGameTypeExhibition);
    // One list gathers the entities of all five kinds, so the checks that hold for every kind are
    // written once below.
    std::vector<SimEntity*> all;
    for (SimPlayer* p : Players()) {
        all.push_back(&p->ent);
        EXPECT_NE(p->heuristics, nullptr);
        EXPECT_NE(p->ent.messages, nullptr);
    }
    for (SimBench* b : Bench())
        all.push_back(&b->ent);
    for (SimReferee* r : Referees()) {
        all.push_back(&r->ent);
        EXPECT_NE(r->ent.messages, nullptr);
    }
    for (SimCoach* c : Coaches()) {
        all.push_back(&c->ent);
        EXPECT_NE(c->ent.messages, nullptr);
    }
    for (SimCheerleader* c : Cheerleaders())
        all.push_back(&c->ent);
    // An exhibition fills the entity limit exactly: 10 players, 14 bench players, 3 referees, 2
    // coaches and 8 cheerleaders make 37. One more record of any kind would need a larger limit.
    EXPECT_EQ(all.size(), size_t(kSimMaxEntities));
    for (SimEntity* e : all) {
        EXPECT_NE(e->joints, nullptr);
        EXPECT_NE(e->control, nullptr);
        EXPECT_NE(e->move, nullptr);
        EXPECT_NE(e->anim, nullptr);
        EXPECT_NE(e->body, nullptr);
        // Only the court's entities collide: bench players have no collision body.
        if (e->type == kSimEntityBench)
            EXPECT_EQ(e->collision, nullptr);
        else
            EXPECT_NE(e->collision, nullptr);
        EXPECT_NE(e->ai, nullptr);
        EXPECT_EQ(e->body->motion.xScale, 1.0f);
        // The bump window starts above 1e30 and ends below -1e30, so no time falls inside it and
        // no bump is active at the start.
        EXPECT_GT(e->body->motion.bumpStart, 1e30f);
        EXPECT_LT(e->body->motion.bumpEnd, -1e30f);
    }
    EXPECT_NE(g_HomeTeam.playState, nullptr);
    EXPECT_EQ(g_HomeTeam.tactics, &g_HomeTactics);
    EXPECT_EQ(g_AwayTeam.tactics, &g_AwayTactics);
    EXPECT_EQ(g_HomeTeam.opponent, &g_AwayTeam);
    EXPECT_EQ(g_AwayTeam.opponent, &g_HomeTeam);
    // The teams attack in opposite directions; free throw practice is the exception, with both at
    // 1.
    EXPECT_EQ(g_HomeTeam.gameState->Direction, 1);
    EXPECT_EQ(g_AwayTeam.gameState->Direction, -1);
}

// Lists run from the last record created to the first.
TEST_F(Entities, ListsRunFromTheLastCreatedRecord)
{
    Start(kGameTypeExhibition);
    const std::vector<SimReferee*> refs = Referees();
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0]->number, 3);
    EXPECT_EQ(refs[1]->number, 2);
    EXPECT_EQ(refs[2]->number, 1);
    for (SimReferee* r : refs)
        EXPECT_EQ(r->ent.type, kSimEntityReferee);
    // The main referee is the first one created and so the last in the list. Side 0 names the same
    // referee, side -1 the second created and side 1 the third.
    EXPECT_EQ(REF_GetMainReferee(), refs[2]);
    EXPECT_EQ(REF_GetRefereeBySide(0), refs[2]);
    EXPECT_EQ(REF_GetRefereeBySide(-1), refs[1]);
    EXPECT_EQ(REF_GetRefereeBySide(1), refs[0]);

    const std::vector<SimCheerleader*> cheer = Cheerleaders();
    // With eight cheerleaders the list head has index 7 and the tail index 0.
    for (size_t i = 0; i < cheer.size(); ++i)
        EXPECT_EQ(cheer[i]->index, int(cheer.size() - 1 - i));

    // The coaches: the first created is home's.
    ASSERT_TRUE(g_HomeCoach && g_AwayCoach);
    EXPECT_EQ(g_HomeCoach->teamIndex, 0);
    EXPECT_EQ(g_HomeCoach->team, &g_HomeTeam);
    EXPECT_EQ(g_HomeCoach->reactionState, 0);
    EXPECT_EQ(g_AwayCoach->teamIndex, 1);
    EXPECT_EQ(g_AwayCoach->team, &g_AwayTeam);
    // The two coaches start in different reaction states, home in 0 and away in 1. The away coach
    // was created last and therefore heads the list.
    EXPECT_EQ(g_AwayCoach->reactionState, 1);
    EXPECT_EQ(g_SimCoachList, g_AwayCoach);

    const SimBall* ball = g_SimBall;
    EXPECT_EQ(ball->word1, 1);
    EXPECT_EQ(ball->word2, 0);
}

TEST_F(Entities, PracticeHasNoCoachGlobals)
{
    Start(kGameTypePractice, kPracticeScrimmage);
    // A scrimmage does have referees, so it shows that the coach pointers stay null even in the
    // practice kind closest to a real game.
    EXPECT_EQ(g_HomeCoach, nullptr);
    EXPECT_EQ(g_AwayCoach, nullptr);
    EXPECT_EQ(g_SimCoachList, nullptr);
}

TEST_F(Entities, ThreeASideTakesTheFirstSixRecordsOfTheList)
{
    g_GameSettings.PlayersPerSide = 3;
    Start(kGameTypeRidOva);
    const std::vector<SimPlayer*> all = Players();
    ASSERT_EQ(all.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Slots count from 1 within each team, and home comes first: entry 4 gives 4 % 3 + 1 = 2,
        // the second away player.
        EXPECT_EQ(all[size_t(i)]->slot, i % 3 + 1);
        EXPECT_EQ(all[size_t(i)]->team, i < 3 ? &g_HomeTeam : &g_AwayTeam);
        EXPECT_EQ(all[size_t(i)]->ent.type, kSimEntityPlayer);
    }
    EXPECT_EQ(Team(g_HomeTeam), std::vector<SimPlayer*>(all.begin(), all.begin() + 3));
    EXPECT_EQ(Team(g_AwayTeam), std::vector<SimPlayer*>(all.begin() + 3, all.end()));
    EXPECT_EQ(Sim_FindPlayerBySlot(&g_HomeTeam, 2), all[1]);
    EXPECT_EQ(Sim_FindPlayerBySlot(&g_AwayTeam, 3), all[5]);
    // Slot 4 does not exist at three a side, and a null team is accepted too; both lookups answer
    // null instead of failing.
    EXPECT_EQ(Sim_FindPlayerBySlot(&g_HomeTeam, 4), nullptr);
    EXPECT_EQ(Sim_FindPlayerBySlot(nullptr, 1), nullptr);
}

// ---------------------------------------------------------------------------
// Placement

void ExpectAt(const SimEntity& e, float x, float z, int32_t facing)
{
    // Height is left out of the comparison. The facing is read both through the animation call and
    // from the body, since the two copies have to agree. It is an angle where 0x4000 looks toward
    // +x and 0xC000 the opposite way.
    EXPECT_FLOAT_EQ(e.body->position[0], x);
    EXPECT_FLOAT_EQ(e.body->position[2], z);
    EXPECT_EQ(Anim_GetFacing(&e), facing);
    EXPECT_EQ(e.body->facing, facing);
}

TEST_F(Entities, AStandardGameStartsWithTheMainRefereeHoldingTheBall)
{
    Start(kGameTypeExhibition);
    SimReferee* main = REF_GetMainReferee();
    ASSERT_TRUE(main);
    // This referee stands at the +x end of the centre line and looks back along it, toward the row
    // of players turned to face 0x4000.
    ExpectAt(main->ent, 792.48f, 0.0f, 0xC000);
    EXPECT_EQ(g_SimBall->holder, &main->ent);
    EXPECT_EQ(main->ent.attached, g_SimBall);
    EXPECT_EQ(g_SimBall->state, kBallStateHeld);
    ExpectAt(REF_GetRefereeBySide(-1)->ent, -792.48f, 0.0f, 0x4000);
    ExpectAt(REF_GetRefereeBySide(1)->ent, 0.0f, 0.0f, 0x0000);

    // The home row runs away from the centre in steps of 152.4, and the away row is its mirror
    // image in z: the second players stand at -762 and 762.
    const float homeZ[] = {-609.6f, -762.0f, -914.4f, -1066.8f, -1219.2f};
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    ASSERT_EQ(home.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectAt(home[i]->ent, 792.48f, homeZ[i], 0x4000);
        ExpectAt(away[i]->ent, 792.48f, -homeZ[i], 0x4000);
        // Nobody in the row is a ball handler, because the referee has the ball; the home players
        // still start in offense mode, with no held ball and no controller port.
        EXPECT_EQ(home[i]->ent.control->mode, kConModeOffense);
        EXPECT_EQ(home[i]->heldBall, nullptr);
        EXPECT_EQ(home[i]->ent.control->port, -1);
        // The skeleton stands where the body stands, turned with it: facing
        // +x, the left foot is toward -z.
        EXPECT_FLOAT_EQ(home[i]->ent.joints[0].m[14], homeZ[i]);
        EXPECT_NEAR(home[i]->ent.joints[kSimJointFootA].m[14], homeZ[i] - 24.66f, 0.05f);
    }

    ExpectAt(g_HomeCoach->ent, 838.2f, -762.0f, 0xC000);
    ExpectAt(g_AwayCoach->ent, 838.2f, 762.0f, 0xC000);
    const float cheerX[] = {-701.04f, -335.28f, 335.28f, 701.04f};
    const std::vector<SimCheerleader*> cheer = Cheerleaders();
    for (size_t i = 0; i < cheer.size(); ++i) {
        SCOPED_TRACE(i);
        // The list index picks the spot: i % 4 gives x, the first four stand on the +z side and
        // the others on -z, and the outer two of each four stand a little nearer the court. Entry
        // 5, for example, belongs at x -335.28 and z -1828.8, facing 0.
        const float z = i < 4 ? (i == 0 || i == 3 ? 1737.36f : 1828.8f)
                              : (i == 4 || i == 7 ? -1737.36f : -1828.8f);
        ExpectAt(cheer[i]->ent, cheerX[i % 4], z, i < 4 ? 0x8000 : 0x0000);
    }

    // The benches: the home bench sits on its spots; the away bench only
    // turns and is given its seats.
    const std::vector<SimBench*> homeBench = TeamBench(g_HomeTeam);
    const std::vector<SimBench*> awayBench = TeamBench(g_AwayTeam);
    for (size_t i = 0; i < homeBench.size(); ++i) {
        SCOPED_TRACE(i);
        float spot[3];
        // Bench spots come from the stadium data, so they are read here instead of being written
        // out as numbers.
        Stadium_CopyHomeSpot(int(i), spot);
        ExpectAt(homeBench[i]->ent, spot[0], spot[2], 0xC000);
        // A seat holds two values, x and then z, so its index 1 is compared with index 2 of the
        // spot.
        EXPECT_EQ(homeBench[i]->ent.move->benchSeat[0], spot[0]);
        EXPECT_EQ(homeBench[i]->ent.move->benchSeat[1], spot[2]);
        Stadium_CopyAwaySpot(int(i), spot);
        // The first of them leads the bench's reactions from the end of the
        // bench (its spot 0).
        ExpectAt(awayBench[i]->ent, i == 0 ? spot[0] : 0.0f, i == 0 ? spot[2] : 0.0f, 0xC000);
        EXPECT_EQ(awayBench[i]->ent.move->benchSeat[1], spot[2]);
    }
    float spot[3];
    Stadium_CopyHomeSpot(0, spot);
    // The home coach shares the z of home spot 0 as seat.
    EXPECT_EQ(g_HomeCoach->ent.move->benchSeat[1], spot[2]);

    // The bench centre is the mean of the nine stadium spots.
    float sum = 0.0f;
    // The sum covers all nine spots, not just the seven that have a bench player, so the divisor
    // has to stay equal to kStadiumBenchSpots.
    for (int i = 0; i < kStadiumBenchSpots; ++i) {
        Stadium_CopyAwaySpot(i, spot);
        sum += spot[2];
    }
    EXPECT_FLOAT_EQ(g_AwayTeam.benchCentre[2], sum / 9.0f);
}

TEST_F(Entities, ThePregameRowLeavesTheBallAtItsStartSpot)
{
    // Turning the intros on before the start selects the pregame row instead of the lineup with
    // the referee holding the ball.
    g_GameSettings.OptPlayerIntros = 1;
    Start(kGameTypeExhibition);
    ASSERT_EQ(g_PregameSeqActive, 1);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateFree);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], 822.96f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[1], 12.065f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[2], 0.0f);
    // The physics body keeps the same place at a hundredth of the scale, so 822.96 becomes 8.2296.
    // Both copies must be written together when a ball is placed.
    EXPECT_FLOAT_EQ(g_SimBall->physics->bodyPosition[0], 8.2296f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->bodyPosition[1], 0.12065f);
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    ExpectAt(home[0]->ent, 731.52f, -274.32f, 0x9777);
    ExpectAt(home[4]->ent, 731.52f, -640.08f, 0xEEEE);
    ExpectAt(away[1]->ent, 792.48f, 579.12f, 0xAEEE);
    ExpectAt(away[2]->ent, 838.2f, 457.2f, 0xC000);
    for (SimPlayer* p : Players()) {
        // During the pregame sequence players have no control mode and carry the hold flag, so
        // they do not play until the sequence lets them go.
        EXPECT_EQ(p->ent.control->mode, kConModeNone);
        EXPECT_TRUE(p->ent.control->controlFlags & kConFlagSequenceHold);
    }
    // Nobody holds the ball: the main referee stands with empty hands.
    ExpectAt(REF_GetMainReferee()->ent, 792.48f, 0.0f, 0xC000);
    EXPECT_EQ(REF_GetMainReferee()->ent.attached, nullptr);
}

TEST_F(Entities, FurtherFreeBallsTakeTurnsOnBothSides)
{
    g_GameSettings.OptPlayerIntros = 1;
    Start(kGameTypeExhibition);
    // The game has started with a single ball, so the pool is built again with three, the physics
    // set up for them, and the placement run once more by hand.
    Sim_CreateBalls(3);
    Phy_Init();
    Sim_PlaceForGameStart();
    const std::vector<SimBall*> balls = Balls();
    ASSERT_EQ(balls.size(), 3u);
    // Balls alternate between +x and -x, and each new pair moves out by 91.44: 822.96, then
    // -822.96, then 914.4.
    EXPECT_FLOAT_EQ(balls[0]->physics->position[0], 822.96f);
    EXPECT_FLOAT_EQ(balls[1]->physics->position[0], -822.96f);
    EXPECT_FLOAT_EQ(balls[2]->physics->position[0], 914.4f);
    EXPECT_FLOAT_EQ(balls[2]->physics->bodyPosition[0], 9.144f);
}

TEST_F(Entities, PracticeStartsWithTheHomeGuardHoldingTheBall)
{
    Start(kGameTypePractice, kPracticeStandard);
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    ExpectAt(home[0]->ent, -822.96f, -609.6f, 0x4000);
    // Here the start gives the ball to a player, so the held-ball word and the ball handler mode
    // are set along with the holder; his team mates stay in offense and the away side defends.
    EXPECT_EQ(home[0]->heldBall, g_SimBall);
    EXPECT_EQ(g_SimBall->holder, &home[0]->ent);
    EXPECT_EQ(home[0]->ent.control->mode, kConModeBallHandler);
    EXPECT_EQ(home[1]->ent.control->mode, kConModeOffense);
    ExpectAt(away[3]->ent, 822.96f, 304.8f, 0xC000);
    EXPECT_EQ(away[3]->ent.control->mode, kConModeDefense);
}

// In practice without rules the users' players line up across the centre.
TEST_F(Entities, PracticeLinesTheUsersPlayersUpAcrossTheCentre)
{
    // Side 1 is home and side 2 is away. Pad 3 is the odd one out, which leaves a gap in the home
    // team's pad numbers.
    for (int c = 0; c < 5; ++c)
        Settings_SetControllerSide(c, c == 3 ? 2 : 1);
    Start(kGameTypePractice, kPracticeStandard);
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    // Pads 0, 1, 2 and 4 on the home side, pad 3 on the away side.
    EXPECT_EQ(home[0]->ent.control->port, 0);
    EXPECT_EQ(home[1]->ent.control->port, 1);
    EXPECT_EQ(home[2]->ent.control->port, 2);
    EXPECT_EQ(home[3]->ent.control->port, 4);
    EXPECT_EQ(home[4]->ent.control->port, -1);
    EXPECT_EQ(away[0]->ent.control->port, 3);
    EXPECT_EQ(g_HomeTactics.userControlled, 1);
    EXPECT_EQ(g_AwayTactics.userControlled, 1);
    // In list order: home 1-4, then away 1.
    ExpectAt(home[0]->ent, 0.0f, 0.0f, 0x8000);
    ExpectAt(home[1]->ent, -91.44f, 0.0f, 0x8000);
    ExpectAt(home[2]->ent, 91.44f, 0.0f, 0x8000);
    ExpectAt(home[3]->ent, -182.88f, 0.0f, 0x8000);
    ExpectAt(away[0]->ent, 182.88f, 0.0f, 0x8000);
    // The player without a pad is not part of the line and keeps his normal practice spot.
    ExpectAt(home[4]->ent, -822.96f, 609.6f, 0x4000);
}

TEST_F(Entities, ADemoGivesTheBallToTheAwayGuardAndNotTheReferee)
{
    Start(kGameTypeDemo);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    EXPECT_EQ(g_SimBall->holder, &away[0]->ent);
    EXPECT_EQ(away[0]->ent.control->mode, kConModeBallHandler);
    // The first home player has the same spot as in a standard game but is turned the other way,
    // to 0xC000.
    ExpectAt(Team(g_HomeTeam)[0]->ent, 792.48f, -609.6f, 0xC000);
    const std::vector<SimReferee*> refs = Referees();
    ExpectAt(refs[0]->ent, -792.48f, 0.0f, 0x4000);
    // This referee takes the spot where the main referee holds the ball in a standard game, but
    // his hands must be empty because the away guard has it.
    ExpectAt(refs[1]->ent, 792.48f, 0.0f, 0xC000);
    EXPECT_EQ(refs[1]->ent.attached, nullptr);
}

TEST_F(Entities, AScrimmagePlacesNoReferee)
{
    Start(kGameTypePractice, kPracticeScrimmage);
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    const std::vector<SimPlayer*> away = Team(g_AwayTeam);
    ExpectAt(home[0]->ent, 0.0f, 243.84f, 0xC000);
    EXPECT_EQ(home[0]->heldBall, g_SimBall);
    ExpectAt(away[4]->ent, -457.2f, 1005.84f, 0x4000);
    // Scrimmage referees exist in the pool but are given no spot, so they keep the origin and
    // facing 0.
    for (SimReferee* r : Referees())
        ExpectAt(r->ent, 0.0f, 0.0f, 0);
    // Scrimmage is live play on an endless clock.
    EXPECT_EQ(g_SimGameState, kGameStateLive);
}

TEST_F(Entities, FreeThrowPracticeHandsTheBallToTheShooter)
{
    // The choice of pad must not matter: number 6 is the single pad on the home side, so it falls
    // to slot 1, the shooter.
    Settings_SetControllerSide(6, 1);
    Start(kGameTypePractice, kPracticeFreeThrow);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    SimPlayer* shooter = Team(g_HomeTeam)[0];
    EXPECT_EQ(shooter->ent.control->port, 6);
    EXPECT_EQ(g_SimBall->holder, &shooter->ent);
    // Both teams attack the same basket.
    EXPECT_EQ(g_AwayTeam.gameState->Direction, 1);
}

TEST_F(Entities, ACheerleaderGoesBackToItsSpot)
{
    Start(kGameTypeExhibition);
    SimCheerleader* c = Cheerleaders()[2];
    // The cheerleader is first moved and turned away from the spot, so the check cannot pass
    // merely because nothing was changed.
    Anim_SetEntityPosition(&c->ent, 1.0f, 2.0f);
    Anim_SetFacing(&c->ent, 0x1234);
    Sim_PlaceCheerleader(c);
    ExpectAt(c->ent, 335.28f, 1828.8f, 0x8000);
}

// ---------------------------------------------------------------------------
// Ball hand-over

TEST_F(Entities, AttachingAndDetachingKeepTheHoldersListAndTimes)
{
    Start(kGameTypeExhibition);
    SimPlayer* p = Team(g_HomeTeam)[1];
    SimPlayer* q = Team(g_AwayTeam)[2];
    // The referee has held the ball since the start, so this first detach must name him as last
    // holder and empty his list.
    Sim_DetachBall(g_SimBall, kBallStateDead);
    EXPECT_EQ(g_SimBall->lastHolder, &REF_GetMainReferee()->ent);
    EXPECT_EQ(REF_GetMainReferee()->ent.attached, nullptr);

    // Time moves on before the attach, so the attach time is compared with a clock that differs
    // from the one at the start.
    Step(0.05f);
    // Attaching clears bit 4 of the flags and leaves the others alone, which bit 0 is there to
    // prove.
    g_SimBall->flags = kBallFlagBit4 | 1u;
    Sim_AttachBall(g_SimBall, p);
    EXPECT_EQ(g_SimBall->holder, &p->ent);
    EXPECT_EQ(p->ent.attached, g_SimBall);
    EXPECT_EQ(p->heldBall, g_SimBall);
    EXPECT_EQ(g_SimBall->state, kBallStateHeld);
    // A new holder wipes the record of the last one; it is filled again when he lets go.
    EXPECT_EQ(g_SimBall->lastHolder, nullptr);
    EXPECT_EQ(g_SimBall->flags, 1u);
    EXPECT_FLOAT_EQ(g_SimBall->attachTime, g_SimTime);

    // The behaviour section puts each AI player's saved input words back every
    // frame, so the flags are set after the step. (In live play: at the jump
    // ball the coach takes the ball from any player.)
    g_SimGameState = kGameStateLive;
    Step(0.05f);
    // Every player gets the pass bit plus one unrelated bit. The detach must clear the pass bit
    // for all of them, not just for the holder, and leave the value 2 behind.
    for (SimPlayer* each : Players())
        each->ent.control->inputFlags = kControlInputBallPassBit | 2u;
    // A receiver is set so that the detach has something to clear; a pass target must not outlive
    // the hold it was chosen in.
    g_SimBall->passReceiver = q;
    Sim_DetachBall(g_SimBall, kBallStateOffRim);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(p->ent.attached, nullptr);
    EXPECT_EQ(p->heldBall, nullptr);
    EXPECT_EQ(g_SimBall->lastHolder, &p->ent);
    EXPECT_EQ(g_SimBall->state, kBallStateOffRim);
    EXPECT_EQ(g_SimBall->passReceiver, nullptr);
    EXPECT_FLOAT_EQ(g_SimBall->releaseTime, g_SimTime);
    for (SimPlayer* each : Players())
        EXPECT_EQ(each->ent.control->inputFlags, 2u);

    // The referees' hand-over leaves the player's held-ball word alone.
    Sim_GiveBall(g_SimBall, &q->ent);
    EXPECT_EQ(g_SimBall->holder, &q->ent);
    EXPECT_EQ(q->ent.attached, g_SimBall);
    EXPECT_EQ(q->heldBall, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateHeld);
}

TEST_F(Entities, SeveralObjectsOnOneHolderStayLinked)
{
    Start(kGameTypeExhibition);
    Sim_CreateBalls(3);
    const std::vector<SimBall*> balls = Balls();
    SimPlayer* p = Team(g_HomeTeam)[0];
    SimPlayer* q = Team(g_HomeTeam)[1];
    // Each ball goes in at the head of the holder's list, so giving 0, 1 and 2 in turn leaves the
    // order 2, 1, 0.
    for (SimBall* b : balls)
        Sim_GiveBall(b, &p->ent);
    EXPECT_EQ(p->ent.attached, balls[2]);
    EXPECT_EQ(balls[2]->nextAttached, balls[1]);
    EXPECT_EQ(balls[1]->nextAttached, balls[0]);
    EXPECT_EQ(balls[0]->prevAttached, balls[1]);
    // Taking out the middle ball must join its two neighbours in both directions, or a later walk
    // through the list would lose one or reach a ball that has gone.
    Sim_DetachBall(balls[1], kBallStateLoose);
    EXPECT_EQ(balls[2]->nextAttached, balls[0]);
    EXPECT_EQ(balls[0]->prevAttached, balls[2]);
    // Handing a held ball to somebody else takes it off the first list.
    Sim_AttachBall(balls[2], q);
    EXPECT_EQ(p->ent.attached, balls[0]);
    EXPECT_EQ(balls[0]->prevAttached, nullptr);
    EXPECT_EQ(q->ent.attached, balls[2]);
    EXPECT_EQ(balls[2]->nextAttached, nullptr);
}

TEST_F(Entities, SettingABallStateStoresIt)
{
    Start(kGameTypeExhibition);
    // The ball is taken from the referee first, since the states set below belong to a ball nobody
    // holds.
    Sim_DetachBall(g_SimBall, kBallStateShot);
    Sim_SetBallState(g_SimBall, kBallStateThroughNet);
    EXPECT_EQ(g_SimBall->state, kBallStateThroughNet);
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    EXPECT_EQ(g_SimBall->state, kBallStateLoose);
}

// ---------------------------------------------------------------------------
// Substitutions and lookups

struct Records {
    PlayerRecord r[12];
    Records()
    {
        // Everything apart from the height is zero, so the records differ in that one field:
        // record i is 70 + i high.
        std::memset(r, 0, sizeof r);
        for (int i = 0; i < 12; ++i)
            r[i].height = uint16_t(70 + i);
    }
};

TEST_F(Entities, ASubstitutionSwapsTheRecordsAndMarksTheBenchForOneFrame)
{
    Start(kGameTypeExhibition);
    Records recs;
    SimPlayer* p = Team(g_HomeTeam)[2];
    SimBench* b = TeamBench(g_HomeTeam)[4];
    // The test supplies its own records, taken from the two teams' units by pointer, and they have
    // to stay alive through the steps below.
    p->record = &recs.r[0];
    b->record = &recs.r[7];
    p->emotions.count = 2;
    // The units stay where they are and exchange record pointers. Whatever is worked out from the
    // record has to follow, such as the scale, which is height over 72: the 77 high newcomer gets
    // 77 / 72.
    Sim_SwapPlayerWithBench(p, b);
    EXPECT_EQ(p->record, &recs.r[7]);
    EXPECT_EQ(b->record, &recs.r[0]);
    EXPECT_FLOAT_EQ(p->ent.scale, 77.0f / 72.0f);
    EXPECT_FLOAT_EQ(b->ent.scale, 70.0f / 72.0f);
    // The emotions belonged to the player who left, so the newcomer starts with none.
    EXPECT_EQ(p->emotions.count, 0);
    EXPECT_EQ(b->flags & (kBenchFlagSubbedThisFrame | kBenchFlagSubbed), kBenchFlagSubbedThisFrame);
    EXPECT_EQ(Sim_FindPlayerByRecord(&g_HomeTeam, &recs.r[7]), p);
    EXPECT_EQ(Sim_FindBenchByRecord(&g_HomeTeam, &recs.r[0]), b);
    EXPECT_EQ(Sim_FindBenchByRecord(&g_AwayTeam, &recs.r[0]), nullptr);
    Step();
    // The step turns the one-frame mark into the lasting one; the second step below shows that the
    // lasting mark stays and the other does not return.
    EXPECT_EQ(b->flags & (kBenchFlagSubbedThisFrame | kBenchFlagSubbed), kBenchFlagSubbed);
    Step();
    EXPECT_EQ(b->flags & (kBenchFlagSubbedThisFrame | kBenchFlagSubbed), kBenchFlagSubbed);

    SimPlayer* a = Team(g_HomeTeam)[0];
    a->record = &recs.r[3];
    // By now p carries record 7 from the bench swap, so a receives that one and p receives record
    // 3.
    Sim_SwapPlayers(a, p);
    EXPECT_EQ(a->record, &recs.r[7]);
    EXPECT_EQ(p->record, &recs.r[3]);
    EXPECT_FLOAT_EQ(a->ent.scale, 77.0f / 72.0f);
    // Lookup by slot follows the records: a stands in slot 1 and p in slot 3, so each now returns
    // what the swap gave him. Slot 6 lies past the five players and gives null.
    EXPECT_EQ(Sim_GetHomeRecordBySlot(1), &recs.r[7]);
    EXPECT_EQ(Sim_GetHomeRecordBySlot(3), &recs.r[3]);
    EXPECT_EQ(Sim_GetAwayRecordBySlot(6), nullptr);
}

TEST_F(Entities, TheBenchSearchStopsAfterSevenPlayers)
{
    Start(kGameTypeExhibition);
    // A normal game has seven on a bench, so the pool is rebuilt with nine and all of them dealt
    // to the home team to go past the search limit.
    Sim_CreateBenchPool(9);
    Sim_SetupTeams(5, 9, 5, 0);
    Records recs;
    const std::vector<SimBench*> bench = TeamBench(g_HomeTeam);
    ASSERT_EQ(bench.size(), 9u);
    for (size_t i = 0; i < bench.size(); ++i)
        bench[i]->record = &recs.r[i];
    // Entries 0 to 6 are the seven that get searched. Records 7 and 8 do sit on this bench, yet
    // the answer is null, the same as for a record that is not there.
    EXPECT_EQ(Sim_FindBenchByRecord(&g_HomeTeam, &recs.r[6]), bench[6]);
    EXPECT_EQ(Sim_FindBenchByRecord(&g_HomeTeam, &recs.r[7]), nullptr);
    EXPECT_EQ(Sim_FindBenchByRecord(&g_HomeTeam, &recs.r[8]), nullptr);
}

TEST_F(Entities, AFullShutdownOnlyClearsTheScales)
{
    Start(kGameTypeExhibition);
    // The pointers are kept from before the shutdown to show that the list still holds the same
    // records in the same order.
    const std::vector<SimPlayer*> players = Players();
    Sim_ShutdownGame(1);
    EXPECT_EQ(Players(), players);
    // The current ball pointer is dropped, so it has to be checked for null after a shutdown even
    // though the player list can still be walked.
    EXPECT_EQ(g_SimBall, nullptr);
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->ent.scale, 0.0f);
    for (SimBench* b : Bench())
        EXPECT_EQ(b->ent.scale, 0.0f);
    for (SimReferee* r : Referees())
        EXPECT_EQ(r->ent.scale, 0.0f);
    for (SimCoach* c : Coaches())
        EXPECT_EQ(c->ent.scale, 0.0f);
    for (SimCheerleader* c : Cheerleaders())
        EXPECT_EQ(c->ent.scale, 0.0f);
}

} // namespace
