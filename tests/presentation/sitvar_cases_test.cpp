// The situation variables' judgements one at a time, each on a small log
// that shows it: roles that pick the newest event, the score and game
// situation of a shot, what the ball did, mismatches, rest and form of
// substituted players, street game point, leaders and the ratios' edges.
#include <gtest/gtest.h>

#include <cfloat>

#include "Game/anim/Anim.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "presentation/sitvar_fixture.h"

namespace {

// Puts each case in the middle of a normal second period, with 300 of 600 seconds left and the
// shot clock rule on. Cases that need another period, clock or game type set it themselves after
// this.
class SitVarCaseTest : public SitVarGame {
protected:
    void SetUp() override
    {
        SitVarGame::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the settings below would be applied to a game that was not set up.
        if (HasFatalFailure())
            return;
        g_GameSettings.RuleShotClock = 1;
        g_SimPeriod = 2;
        g_PeriodLength = 600.0f;
        g_GameClock = 300.0f;
    }

    // A home possession whose play starts at the scores.
    PossessionPlay& Home(int32_t home, int32_t away, float at = 10.0f)
    {
        // Each call opens another possession, so the rows of a looped case do not share their
        // events. The reference lets a case change the starting values before it logs anything.
        PossessionPlay& p = Open(&g_HomeTeam, at);
        p.homeScoreAtStart = home;
        p.awayScoreAtStart = away;
        p.period = 2;
        p.attackDirection = 1;
        p.gameClockAtStart = 300.0f;
        return p;
    }
};

// Packs a shot's event word: the type in the low bits and the point value from bit 20 up.
// ShootFlags(2) is 5 | 0x200000, or 0x200005. Made shot events carry the bare value instead, so
// the two words are not interchangeable.
uint32_t ShootFlags(uint32_t value, uint32_t type = 5) { return type | (value << 20); }

// The cue serves to find the possession, and the role is then taken from the events of that
// possession, including those logged after the cue. That is why the same cue gives different
// players as the log grows.
TEST_F(SitVarCaseTest, RolesTakeTheNewestEventOfTheWholePossession)
{
    Home(0, 0);
    const GameEvent* first = Log(kEvtShoot, 11.0f, h[0], a[0], ShootFlags(2));
    Log(kEvtShoot, 12.0f, h[1], a[1], ShootFlags(2));
    // The later shot names the shooter, also for the earlier cue.
    EXPECT_EQ(SitVar_GetShooter(first), h[1]);
    const GameEvent* o = Log(kEvtOffenseRebound, 13.0f, h[2]);
    EXPECT_EQ(SitVar_GetRebounder(o), h[2]);
    Log(kEvtDefenseRebound, 13.0f, a[2]);
    // Equal times: the defensive rebounder.
    EXPECT_EQ(SitVar_GetRebounder(o), a[2]);
    EXPECT_EQ(SitVar_GetReboundingTeamSlot(o), Game_GetAwayTeam());
    Log(kEvtOffenseRebound, 14.0f, h[3]);
    EXPECT_EQ(SitVar_GetRebounder(o), h[3]);
    Log(kEvtDefenseRebound, 15.0f, a[3]);
    EXPECT_EQ(SitVar_GetRebounder(o), a[3]);
    EXPECT_EQ(SitVar_GetDefensiveRebounder(o), a[3]);
    // Without a cue there is no possession to search, and the role is null.
    EXPECT_EQ(SitVar_GetShooter(nullptr), nullptr);
    EXPECT_EQ(SitVar_GetOffenseTeamSlot(o), Game_GetHomeTeam());
    EXPECT_EQ(SitVar_GetDefenseTeamSlot(o), Game_GetAwayTeam());
    EXPECT_EQ(SitVar_GetTimeoutTeamSlot(o), nullptr);
    // The timeout names no player. Its last argument chooses the side, and 1 comes out as the away
    // team. Before it is logged the same query gives null.
    Log(kEvtTimeout, 16.0f, nullptr, nullptr, 1);
    EXPECT_EQ(SitVar_GetTimeoutTeamSlot(o), Game_GetAwayTeam());
}

// Index 0 is the newest substitution. The last argument picks the player: 0 the one going out,
// logged first, and 1 the one coming in.
TEST_F(SitVarCaseTest, SubstitutionsAreCountedBackFromTheNewestUpToFive)
{
    Home(0, 0);
    const GameEvent* cue = nullptr;
    for (int i = 0; i < 6; ++i)
        cue = Log(kEvtSinglePlayerSubstitution, 11.0f + float(i), h[i % 5], a[i % 5]);
    EXPECT_EQ(SitVar_GetSubstitutionPlayer(cue, 0, 0), h[0]);   // the sixth: 5 % 5
    EXPECT_EQ(SitVar_GetSubstitutionPlayer(cue, 0, 1), a[0]);
    // Counting back from i = 5, index 4 reaches i = 1 and so h[1]. Index 5 would reach i = 0,
    // which is in the log but beyond the five that are counted, so it gives null.
    EXPECT_EQ(SitVar_GetSubstitutionPlayer(cue, 4, 0), h[1]);
    EXPECT_EQ(SitVar_GetSubstitutionPlayer(cue, 5, 0), nullptr);
    EXPECT_EQ(SitVar_GetSubstitutionPlayer(cue, -1, 0), nullptr);
    EXPECT_EQ(SitVar_GetSubOutPlayer(cue), h[0]);
    EXPECT_EQ(SitVar_GetSubInPlayer(cue), a[0]);
    EXPECT_EQ(SitVar_GetSubstitutingTeamSlot(cue), Game_GetHomeTeam());
}

TEST_F(SitVarCaseTest, TopScorersOfBothTeamsMergeHomeFirstOnEqualPoints)
{
    // The two lists are merged by value: 20 for home, 20 for away, 15 for away, 12 for home. The
    // equal 20s keep the home player in front.
    g_HomeTeamGameRecord.PointsLeaderValue[0] = 20;
    g_HomeTeamGameRecord.PointsLeaders[0] = h[0];
    g_HomeTeamGameRecord.PointsLeaderValue[1] = 12;
    g_HomeTeamGameRecord.PointsLeaders[1] = h[1];
    g_AwayTeamGameRecord.PointsLeaderValue[0] = 20;
    g_AwayTeamGameRecord.PointsLeaders[0] = a[0];
    g_AwayTeamGameRecord.PointsLeaderValue[1] = 15;
    g_AwayTeamGameRecord.PointsLeaders[1] = a[1];
    // The other places get -1, so that no further scorer competes with the four set above.
    for (int i = 2; i < kRecLeaders; ++i)
        g_HomeTeamGameRecord.PointsLeaderValue[i] = g_AwayTeamGameRecord.PointsLeaderValue[i] = -1;
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 0), h[0]);
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 1), a[0]);
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 2), a[1]);
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 3), h[1]);
    // With a team given, its own list is read without merging, so place 1 is a[1] on 15 rather
    // than a[0], who is second in the merged order.
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, Game_GetAwayTeam(), 1), a[1]);
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, Game_GetHomeTeam(), 5), nullptr);
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 10), nullptr);
    // The merged order needs the game records of both teams. With one missing the answer is null,
    // although the home list still has its leader. The pointer is put back at once for the checks
    // that follow.
    g_AwayTeam.gameRecord = nullptr;
    EXPECT_EQ(SitVar_GetTopScorer(nullptr, nullptr, 0), nullptr);
    g_AwayTeam.gameRecord = &g_AwayTeamGameRecord;
    g_HomeTeamGameRecord.ReboundsLeaders[2] = h[4];
    EXPECT_EQ(SitVar_GetTopRebounder(nullptr, Game_GetHomeTeam(), 2), h[4]);
    EXPECT_EQ(SitVar_GetTopRebounder(nullptr, nullptr, 0), nullptr);
}

// The ratings are kept close, so that the reduction to three quarters for the losing side is what
// decides between h[2] and a[1].
TEST_F(SitVarCaseTest, BestPlayersAndThePlayerOfTheGameWeighTheLoser)
{
    // Ratings: 2 x OREB each, so 40 for h[2] and 31 for a[1] (plus points).
    Box(h[1]).Rebounds[0].OffensiveRebounds = 10;   // 20
    Box(h[2]).Rebounds[0].OffensiveRebounds = 20;   // 40
    Box(h[3]).Rebounds[0].OffensiveRebounds = 20;   // 40, later: stays behind h[2]
    Box(a[1]).Shooting[0].FreeThrowsMade = 31;      // 31
    // 2 x 20 offensive rebounds give 40. h[3] has the same rating, but a later player must be
    // better to replace an earlier one.
    EXPECT_EQ(Game_GetPlayerGameRating(h[2]), 40);
    EXPECT_EQ(Game_GetPlayerGameRating(nullptr), -1);
    EXPECT_EQ(SitVar_GetBestHomePlayer(), h[2]);
    EXPECT_EQ(SitVar_GetBestAwayPlayer(), a[1]);
    // At 50 to 60 the home side is losing. Raising its score to 70 below moves the reduction to
    // the away player without touching the box score.
    g_TeamGameStates[0].Score = 50;
    g_TeamGameStates[1].Score = 60;
    // Home losing: 40 x 0.75 = 30 is below 31.
    EXPECT_EQ(Game_GetPlayerOfTheGame(), a[1]);
    g_TeamGameStates[0].Score = 70;
    // Home winning: 31 x 0.75 = 23.
    EXPECT_EQ(Game_GetPlayerOfTheGame(), h[2]);
    // The away team's player of the game by performance points and points.
    EXPECT_EQ(Query("PlayerOfTheGame", nullptr), float(a[1]->id));
    // The free throws were his only points. Without them the query finds no away player to name
    // and gives FLT_MAX, even though Game_GetPlayerOfTheGame has a home player to choose.
    Box(a[1]).Shooting[0].FreeThrowsMade = 0;
    EXPECT_EQ(Query("PlayerOfTheGame", nullptr), FLT_MAX);
}

// The score at a cue is the score at the start of the possession plus the made shots logged in it.
// A shot attempt alone adds nothing, so 70 stays 70 until the make is logged.
TEST_F(SitVarCaseTest, TheScoreAtTheCueCountsTheMadeShotsOfItsPossession)
{
    Home(70, 71);
    const GameEvent* shot = Log(kEvtShoot, 11.0f, h[0], a[0], ShootFlags(3));
    EXPECT_EQ(Query("HomeScore", shot), 70.0f);
    const GameEvent* made = Log(kEvtMadeShot, 12.0f, h[0], nullptr, 3);
    // Logged after it, the make counts for the earlier cue too.
    EXPECT_EQ(Query("HomeScore", shot), 73.0f);
    EXPECT_EQ(Query("AwayScore", shot), 71.0f);
    // The shot's own points are taken off when the cue is the make itself: 73 - 3 - 71 = -1. With
    // the attempt as the cue nothing is taken off, and the lead is 73 - 71 = 2.
    EXPECT_EQ(Query("OffenseLeadBeforeShot", made), -1.0f);
    EXPECT_EQ(Query("OffenseLeadBeforeShot", shot), 2.0f);
    // And-one: the free throw adds its point.
    Log(kEvtShoot, 13.0f, h[0], nullptr, ShootFlags(1));
    Log(kEvtFT1, 13.5f, nullptr, nullptr, 1);
    const GameEvent* ft = Log(kEvtMadeShot, 13.6f, h[0], nullptr, 1);
    // 70 at the start, 3 for the basket and 1 for the free throw make 74.
    EXPECT_EQ(Query("HomeScore", shot), 74.0f);
    // Only the cue's own point is removed: 74 - 1 - 71 = 2, so the basket before the free throw
    // still counts.
    EXPECT_EQ(Query("OffenseLeadBeforeShot", ft), 2.0f);
    EXPECT_EQ(SitVar_GetLeadingTeamSlot(shot), Game_GetHomeTeam());
    EXPECT_EQ(SitVar_GetScoringTeamSlot(shot), Game_GetHomeTeam());
}

TEST_F(SitVarCaseTest, AShotsGameSituationFollowsTheScoreItMakes)
{
    // The possession starts at 10.0, the shot is at 10.5 and the make at 11.5. A clock of 1.0 at
    // the start therefore has 0.5 left at the shot and has run out at the make, while a clock of
    // 0.2 has already run out at the shot. The opening basket rows begin at 1-0, so a lone point
    // on the board does not stop a two from being the first basket.
    const struct {
        int32_t home, away;
        uint32_t value;
        int32_t period;
        float clockAtStart;
        int32_t awayRun;
        int32_t expected;
    } kCases[] = {
        {60, 62, 3, 2, 300.0f, 0, 7},   // go ahead
        {60, 62, 2, 2, 300.0f, 0, 8},   // tie
        {60, 62, 2, 4, 1.0f, 0, 4},     // tie with the clock run out at the result, overtime
        {60, 62, 2, 2, 1.0f, 0, 8},     // the same in the second half: only the tie
        {60, 62, 3, 4, 1.0f, 0, 9},     // ahead with the clock run out
        {1, 0, 2, 1, 300.0f, 0, 1},     // the opening basket
        {1, 0, 1, 1, 300.0f, 0, 0},     // a free throw is not one
        {50, 60, 2, 2, 300.0f, 8, 6},   // stops a run of 8
        {50, 60, 2, 2, 0.2f, 0, 2},     // the game clock ran out at the shot
    };
    for (const auto& c : kCases) {
        // Home sets period 2 and a clock of 300, so the row's own values must be written after it
        // and before the shot is logged.
        PossessionPlay& p = Home(c.home, c.away, 10.0f);
        p.period = c.period;
        p.gameClockAtStart = c.clockAtStart;
        p.awayRunPoints = c.awayRun;
        Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(c.value));
        const GameEvent* made = Log(kEvtMadeShot, 11.5f, h[0], nullptr, c.value);
        EXPECT_EQ(SitVar_ShotGameSituation(made, made), c.expected)
            << c.home << "-" << c.away << " value " << c.value << " period " << c.period;
    }
    // Without events the answer is the separate no-value constant, since 0 already means an
    // ordinary shot.
    EXPECT_EQ(SitVar_ShotGameSituation(nullptr, nullptr), kSitVarNoValue);
}

TEST_F(SitVarCaseTest, ShotPhysicsTellsWhatTheBallDidAfterTheRelease)
{
    // Plays one shot in a possession of its own and returns the verdict. A time of 0 means that
    // the rim contact or the make is not logged, so the same helper covers clean makes, misses and
    // air balls.
    const auto physics = [this](float rimAt, float madeAt, float rimX, float rimZ, float shotX, float shotZ) {
        Home(0, 0);
        const GameEvent* s = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2), shotX, shotZ);
        if (rimAt > 0.0f)
            Log(kEvtBallHitRim, rimAt, nullptr, nullptr, 0, rimX, rimZ);
        if (madeAt > 0.0f)
            Log(kEvtMadeShot, madeAt, h[0], nullptr, 2);
        return SitVar_ShotPhysics(s);
    };
    EXPECT_EQ(physics(0.0f, 12.0f, 0, 0, 0, 900), 9);               // clean make
    // The time from the rim contact to the make decides first: 11.8 - 11.0 = 0.8 s counts as
    // rolling, whereas the 0.5 s of the next rows leaves the place of the contact to decide.
    EXPECT_EQ(physics(11.0f, 11.8f, 5, 1262.54f, 0, 900), 7);       // rolled 0.8 s
    // The shot comes from z = 900 towards a rim centred at z = 1272.54. A contact at 1262.54 is 10
    // cm on the shooter's side and so the front, and 1282.54 is 10 cm beyond the centre and so the
    // back.
    EXPECT_EQ(physics(11.0f, 11.5f, 5, 1262.54f, 0, 900), 5);       // 0.5 s: the front of the rim
    EXPECT_EQ(physics(11.0f, 11.5f, 5, 1282.54f, 0, 900), 6);       // the back
    EXPECT_EQ(physics(11.0f, 11.5f, 5, 1272.9f, 0, 900), 3);        // within 1 cm: a side
    // At z = 1272.9 the contact is only 0.36 cm from the centre, so the sign of x chooses the
    // side: 5 gives 3 and -5 gives 4.
    EXPECT_EQ(physics(11.0f, 11.5f, -5, 1272.9f, 0, 900), 4);
    // Shot from x = 500, nearly level with the rim, a contact at x = 20 lies towards the shooter
    // and one at -20 lies beyond the centre.
    EXPECT_EQ(physics(11.0f, 0.0f, 20, 1272.54f, 500, 1250), 1);    // from the side: the near side
    EXPECT_EQ(physics(11.0f, 0.0f, -20, 1272.54f, 500, 1250), 2);
    EXPECT_EQ(physics(0.0f, 0.0f, 0, 0, 0, 900), 0);                // an air ball
    // The helper logs only rim contacts and makes, so the backboard, the deflection and the
    // repeated rim contacts are built by hand from here on.
    Home(0, 0);
    const GameEvent* s = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2));
    Log(kEvtBallHitBackboard, 11.0f);
    EXPECT_EQ(SitVar_ShotPhysics(s), 10);
    Home(0, 0);
    s = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2));
    Log(kEvtBallDeflected, 10.6f);
    EXPECT_EQ(SitVar_ShotPhysics(s), 11);
    Home(0, 0);
    // Three contacts at different places in one shot give 8, instead of the code that belongs to
    // any one of them.
    s = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2), 0, 900);
    Log(kEvtBallHitRim, 11.0f, nullptr, nullptr, 0, 5, 1262.54f);    // front
    Log(kEvtBallHitRim, 11.2f, nullptr, nullptr, 0, 5, 1282.54f);    // back
    Log(kEvtBallHitRim, 11.4f, nullptr, nullptr, 0, 5, 1272.9f);     // side
    EXPECT_EQ(SitVar_ShotPhysics(s), 8);
}

TEST_F(SitVarCaseTest, MismatchesCompareTheShooterWithHisDefender)
{
    // The differences are the shooter's value minus the defender's. An even result below 6 favours
    // the shooter, an odd one the defender, and 6 is no mismatch. The basic form folds these into
    // 0, 1 and 2. Differences of 6 in height, 30 in weight and 10 in speed are enough, while the
    // last row's 5, 29 and 9 together are not. Without the low post flag, 35 in weight does not
    // count.
    const struct {
        int dh, dw, ds, lowPost, expected, basic;
    } kCases[] = {
        {7, 0, 0, 0, 0, 0}, {6, 0, 0, 1, 0, 0}, {0, 35, 0, 1, 2, 0}, {0, 35, 0, 0, 6, 2},
        {0, -30, 0, 1, 3, 1}, {-6, 0, 0, 1, 1, 1}, {0, 0, 10, 1, 4, 0}, {0, 0, -10, 1, 5, 1}, {0, 0, 0, 1, 6, 2},
        {5, 29, 9, 1, 6, 2},
    };
    for (const auto& c : kCases) {
        Home(0, 0);
        h[0]->height = uint16_t(76 + c.dh);
        h[0]->weight = uint16_t(200 + c.dw);
        h[0]->ratings[kRatingSpeed] = int8_t(60 + c.ds);
        a[0]->height = 76;
        a[0]->weight = 200;
        a[0]->ratings[kRatingSpeed] = 60;
        const GameEvent* s = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2));
        EXPECT_EQ(SitVar_ShotMismatch(s, c.lowPost), c.expected) << c.dh << " " << c.dw << " " << c.ds;
        // The basic query is compared only for low post rows, because it judges by the low post
        // rule. The row that switches the rule off would give 0 here and not its 2.
        if (c.lowPost) {
            EXPECT_EQ(Query("MismatchLowPostBasic", s), float(c.basic));
        }
        EXPECT_EQ(Query("ShooterHasHeightAdvantage", s), c.dh > 5 ? 1.0f : 0.0f);
        EXPECT_EQ(Query("ShooterHasWeightAdvantage", s), c.dw > 29 ? 1.0f : 0.0f);
    }
    Home(0, 0);
    // With no defender in the event there is nobody to compare with, so the query has no value.
    const GameEvent* alone = Log(kEvtShoot, 10.5f, h[0], nullptr, ShootFlags(2));
    EXPECT_EQ(Query("MismatchLowPostBasic", alone), FLT_MAX);
}

TEST_F(SitVarCaseTest, SubstitutedPlayersAreJudgedByRestAndForm)
{
    // The first row, with hardly any playing time, gives 0. The rest have played the same 60.0 and
    // differ in energy alone: 0.75 gives 1, 0.8 and 0.9 give 2, and 0.95 gives 3.
    const struct {
        float played;
        float energy;
        int32_t rest;
    } kRest[] = {{0.4f, 0.5f, 0}, {60.0f, 0.75f, 1}, {60.0f, 0.8f, 2}, {60.0f, 0.9f, 2}, {60.0f, 0.95f, 3}};
    for (const auto& c : kRest) {
        Home(0, 0);
        // The substitution logs the leaving player first and the entering one second, so the rest
        // is set on h[5] and not on h[0].
        Rst_GetGameRecord(h[5])->Stats.PlayingTime.time = c.played;
        Rst_GetGameRecord(h[5])->Energy = c.energy;
        const GameEvent* s = Log(kEvtSinglePlayerSubstitution, 11.0f, h[0], h[5]);
        EXPECT_EQ(Query("EnteringPlayerRest", s), float(c.rest)) << c.played << " " << c.energy;
    }
    Home(0, 0);
    // A missing entering player is reported as fully rested and not as FLT_MAX.
    EXPECT_EQ(Query("EnteringPlayerRest", Log(kEvtSinglePlayerSubstitution, 11.0f, h[0], nullptr)), 3.0f);
    // 1 of 5 is 20 per cent and counts as poor form, while 2 of 5 is 40 per cent and does not. 0
    // of 4 is worse than both but is too few attempts to be judged.
    const struct {
        int32_t made, attempts;
        float sucking;
    } kForm[] = {{1, 5, 1}, {2, 5, 0}, {0, 4, 0}};
    for (const auto& c : kForm) {
        Home(0, 0);
        Box(h[0]).Shooting[0] = {};
        Box(h[0]).Shooting[0].TwoPointMade = c.made;
        Box(h[0]).Shooting[0].TwoPointAttempted = c.attempts;
        const GameEvent* s = Log(kEvtSinglePlayerSubstitution, 11.0f, h[0], h[5]);
        EXPECT_EQ(Query("LeavingPlayerIsSucking", s), c.sucking) << c.made << "/" << c.attempts;
    }
    Rst_GetGameRecord(h[0])->Energy = 0.25f;
    const GameEvent* s = Log(kEvtSinglePlayerSubstitution, 12.0f, h[0], h[5]);
    EXPECT_EQ(Query("LeavingPlayerIsFatigued", s), 1.0f);
}

TEST_F(SitVarCaseTest, StreetGamePointNeedsTheTargetAndTheMargin)
{
    // With 21 to reach and a margin of 2, one more point must finish the game. 20-19 becomes 21-19
    // and qualifies, 20-20 becomes 21-20 and lacks the margin, and 19-10 becomes 20-10 and lacks
    // the target.
    g_GameSettings.OptStreetGamePoint = 21;
    g_GameSettings.OptStreetWinBy = 2;
    Home(20, 19);
    const GameEvent* cue = Log(kEvtInbound, 10.5f, h[0]);
    EXPECT_EQ(Query("OffenseHasStreetGamePoint", cue), FLT_MAX);   // not a street game
    // The game type is read when the query runs, so the same cue changes from no value to 1 once
    // the game is a street game.
    g_GameSettings.GameType = kGameTypeRidOva;
    EXPECT_EQ(Query("OffenseHasStreetGamePoint", cue), 1.0f);
    Home(20, 20);
    EXPECT_EQ(Query("OffenseHasStreetGamePoint", Log(kEvtInbound, 10.5f, h[0])), 0.0f);
    Home(19, 10);
    EXPECT_EQ(Query("OffenseHasStreetGamePoint", Log(kEvtInbound, 10.5f, h[0])), 0.0f);
}

TEST_F(SitVarCaseTest, StreetBasketsCountTheirStreetValues)
{
    // The street game is started afresh instead of only changing the type, so the listeners are
    // cleared and both team slots bound again before the box score is filled.
    Sim_ShutdownGame(1);
    StartWithRosters(kGameTypeRidOva);
    EvtLog_ClearListeners();
    BindSlot(Game_GetHomeTeam(), records::s_home, 0, 100);
    BindSlot(Game_GetAwayTeam(), records::s_away, 1, 200);
    Box(h[0]).Shooting[0].ThreePointMade = 1;
    Box(h[0]).Shooting[0].TwoPointMade = 1;
    Home(0, 0);
    const GameEvent* cue = Log(kEvtShoot, 10.5f, h[0], nullptr, ShootFlags(2));
    // In a street game a basket from behind the line counts 2 and one from inside counts 1, which
    // makes 3. The ordinary values would make 5.
    EXPECT_EQ(Query("PlayerStatTotalPoints", cue), 3.0f);
}

TEST_F(SitVarCaseTest, RatiosAveragesAndLeadersAtTheirEdges)
{
    Home(0, 0);
    const GameEvent* cue = Log(kEvtShoot, 10.5f, h[0], a[0], ShootFlags(2));
    GameStatBlock& s = Box(h[0]);
    s.Shooting[0].FreeThrowsMade = 3;
    s.Shooting[0].FreeThrowsAttempted = 6;
    EXPECT_EQ(Query("PlayerStatFreeThrowsPercentage", cue), 0.5f);
    s.Other[0].Assists = 6;
    s.Other[0].Turnovers = 4;
    EXPECT_EQ(Query("PlayerStatAssistsToTurnoverRatio", cue), 1.5f);
    // With no turnovers there is nothing to divide by, and the ratio becomes the assists
    // themselves: 5.
    s.Other[0].Turnovers = 0;
    s.Other[0].Assists = 5;
    EXPECT_EQ(Query("PlayerStatAssistsToTurnoverRatio", cue), 5.0f);
    // Without games in the season line every positive figure is above it.
    s.Other[0].Assists = 1;
    // The event logged here names h[0] as the assister. The cue stays the earlier shot, as the
    // role is looked up in the whole possession.
    Log(kEvtAssist, 11.0f, h[0]);
    EXPECT_EQ(Query("AssisterAssistsGreaterThanSeasonAvg", cue), 1.0f);
    // Exactly ten assists make the triple double, eleven do not.
    s.Shooting[0] = {};
    s.Shooting[0].TwoPointMade = 5;
    s.Rebounds[0].DefensiveRebounds = 10;
    s.Other[0].Assists = 10;
    // Five twos are 10 points, and with 10 rebounds and 10 assists the last assist completed the
    // triple double. At 11 assists it had been complete one assist earlier, so it is no longer
    // new.
    EXPECT_EQ(Query("AssisterNowHasTripleDouble", cue), 1.0f);
    EXPECT_EQ(Query("RebounderNowHasTripleDouble", cue), 1.0f);
    s.Other[0].Assists = 11;
    EXPECT_EQ(Query("AssisterNowHasTripleDouble", cue), 0.0f);
    // Already ten points before the newest shot: no new triple double.
    s.Other[0].Assists = 10;
    s.Shooting[0].TwoPointMade = 6;
    // Six twos are 12 points. Without the newest shot's 2 he already had 10, so this shot
    // completed nothing. With five twos he goes from 8 to 10, and it did.
    EXPECT_EQ(Query("ShooterNowHasTripleDouble", cue), 0.0f);
    s.Shooting[0].TwoPointMade = 5;
    EXPECT_EQ(Query("ShooterNowHasTripleDouble", cue), 1.0f);
    // 2 of 4 twos against 3 of 4 threes, then 2 of 4 threes (equal).
    s.Shooting[0].TwoPointMade = 2;
    s.Shooting[0].TwoPointAttempted = 4;
    s.Shooting[0].ThreePointMade = 3;
    s.Shooting[0].ThreePointAttempted = 4;
    // 3 of 4 threes is 0.75 against 0.5 for the twos. When both are 0.5 the answer is 0, so the
    // threes must be strictly better.
    EXPECT_EQ(Query("PlayerHasBetterThreePointPercentage", cue), 1.0f);
    s.Shooting[0].ThreePointMade = 2;
    EXPECT_EQ(Query("PlayerHasBetterThreePointPercentage", cue), 0.0f);
    // The best opponent on 25 against the actor's 20.
    s.Shooting[0] = {};
    s.Shooting[0].TwoPointMade = 10;
    Box(a[3]).Shooting[0].TwoPointMade = 12;
    Box(a[3]).Shooting[0].FreeThrowsMade = 1;
    // Ten twos give the shooter 20, and 12 twos and a free throw give a[3] 25, so the lead is 20 -
    // 25 = -5. A negative lead is a valid answer.
    EXPECT_EQ(Query("ShooterPointsLeadOverBestOpposingShooter", cue), -5.0f);
    EXPECT_EQ(Query("ShooterIsTeamLeaderInPoints", cue), 1.0f);
    // Eleven twos put h[4] on 22, ahead of the shooter's 20, and the shooter no longer leads his
    // own team.
    Box(h[4]).Shooting[0].TwoPointMade = 11;
    EXPECT_EQ(Query("ShooterIsTeamLeaderInPoints", cue), 0.0f);
}

TEST_F(SitVarCaseTest, OffenceAgainstDefenceByMarginAndMinimum)
{
    // Five grades by the difference in percentage: 60 against 40 is 4, 45 against 40 is 3, level
    // is 2, 40 against 45 is 1 and 30 against 45 is 0. In the last row 2 of 3 is too few attempts
    // for a comparison, so it has no value however good it looks.
    const struct {
        int32_t om, oa, dm, da;
        float expected;
    } kCases[] = {
        {12, 20, 8, 20, 4}, {9, 20, 8, 20, 3}, {8, 20, 8, 20, 2}, {8, 20, 9, 20, 1}, {6, 20, 9, 20, 0},
        {2, 3, 0, 20, FLT_MAX},
    };
    Home(0, 0);
    const GameEvent* cue = Log(kEvtInbound, 10.5f, h[0]);
    for (const auto& c : kCases) {
        // TeamBox(false) is the home team, which has the ball in this possession, and
        // TeamBox(true) is the away team defending.
        TeamBox(false).Shooting[0].TwoPointMade = c.om;
        TeamBox(false).Shooting[0].TwoPointAttempted = c.oa;
        TeamBox(true).Shooting[0].TwoPointMade = c.dm;
        TeamBox(true).Shooting[0].TwoPointAttempted = c.da;
        EXPECT_EQ(Query("OffenseTeamStatCompareFGPercent", cue), c.expected) << c.om << "/" << c.oa;
    }
    TeamBox(false).Shooting[0].FreeThrowsMade = 8;
    TeamBox(false).Shooting[0].FreeThrowsAttempted = 10;
    TeamBox(true).Shooting[0].FreeThrowsMade = 6;
    TeamBox(true).Shooting[0].FreeThrowsAttempted = 10;
    // Free throws need a wider gap for the top grade: 80 against 60 per cent is only 3 here,
    // though the same 20 points gave 4 for field goals. 90 against 60 reaches 4.
    EXPECT_EQ(Query("OffenseTeamStatCompareFTPercent", cue), 3.0f);
    TeamBox(false).Shooting[0].FreeThrowsMade = 9;
    EXPECT_EQ(Query("OffenseTeamStatCompareFTPercent", cue), 4.0f);
    TeamBox(false).Shooting[0].PointsInPaint = 6;
    // Six points in the paint against none are too few to compare, so there is no value.
    EXPECT_EQ(Query("OffenseTeamStatComparePointsInPaint", cue), FLT_MAX);
    TeamBox(false).Other[0].Turnovers = 10;
    TeamBox(true).Other[0].Turnovers = 0;
    // With no turnovers by the defence the offence's own 10 is returned instead of a division by
    // zero.
    EXPECT_EQ(Query("OffenseToDefenseTurnoverRatio", cue), 10.0f);
}

TEST_F(SitVarCaseTest, FoulTroubleThresholdsFollowThePeriodAndTheFoulOutOption)
{
    Home(0, 0);
    const GameEvent* foul = Log(kEvtFoul, 10.5f, h[0], a[0], 2);
    // Fouls of 1, 2 and 3 on three players make the threshold visible as a count. In period 1 all
    // three are in trouble, in period 2 those with at least 2, in period 3 only the one with 3,
    // and from period 4 on 3 fouls are no longer enough.
    Box(h[0]).Other[0].Fouls = 1;
    Box(h[1]).Other[0].Fouls = 2;
    Box(h[2]).Other[0].Fouls = 3;
    g_GameSettings.RuleFoulOut = 5;
    const struct {
        int32_t period;
        float expected;
    } kCases[] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 0}};
    for (const auto& c : kCases) {
        g_SimPeriod = c.period;
        EXPECT_EQ(Query("FoulingTeamPlayersInFoulTrouble", foul), c.expected) << c.period;
    }
    // Foul limit 0 switches fouling out off, so nobody is in trouble or out, whatever the counts
    // are.
    g_GameSettings.RuleFoulOut = 0;
    g_SimPeriod = 1;
    EXPECT_EQ(Query("FoulingTeamPlayersInFoulTrouble", foul), 0.0f);
    EXPECT_EQ(Query("FouledOut", foul), 0.0f);
    // With a limit of 1, the single foul of h[0] is enough.
    g_GameSettings.RuleFoulOut = 1;
    EXPECT_EQ(Query("FouledOut", foul), 1.0f);
    // The three highest foul counts 3, 2, 2 of the offence.
    Box(h[0]).Other[0].Fouls = 2;
    EXPECT_EQ(Query("FoulTrouble", foul), 1.0f);
    // The counts become 4, 2, 1. They add up to 7 just as 3, 2, 2 did, yet the answer is 0, so the
    // total does not decide.
    Box(h[2]).Other[0].Fouls = 4;
    Box(h[1]).Other[0].Fouls = 1;
    EXPECT_EQ(Query("FoulTrouble", foul), 0.0f);
}

TEST_F(SitVarCaseTest, OutOfBoundsKindTakesTheLatestBallEventBySecond)
{
    Home(0, 0);
    // An inbound is no ball event, so with nothing else logged the kind is 2.
    const GameEvent* cue = Log(kEvtInbound, 10.0f, h[0]);
    EXPECT_EQ(Query("OOBType", cue), 2.0f);
    // The slap at 12.1 and the pass at 12.3 fall in the same whole second, and together they must
    // still give one definite kind.
    Log(kEvtBallSlapped, 12.1f);
    Log(kEvtPass, 12.3f, h[0], h[1]);
    EXPECT_EQ(Query("OOBType", cue), 3.0f);
    Home(0, 0);
    cue = Log(kEvtShoot, 14.0f, h[0], a[0], ShootFlags(2));
    Log(kEvtBlock, 14.5f, a[0]);
    EXPECT_EQ(Query("OOBType", cue), 4.0f);
    // The foul follows a block in the same possession, so the kind is not 2 and this type counts
    // as a violation.
    const GameEvent* oob = Log(kEvtFoul, 15.0f, h[0], nullptr, 10);
    EXPECT_EQ(Query("FoulTypeIsViolation", oob), 1.0f);
    EXPECT_EQ(Query("TeamToGetBallAfterOOB", oob), 1.0f);
    Home(0, 0);
    // Besides having no ball event before it, this foul sets bit 0x40, and the team to get the
    // ball changes from 1 to 0.
    oob = Log(kEvtFoul, 16.0f, h[0], nullptr, 10 | 0x40);
    EXPECT_EQ(Query("FoulTypeIsViolation", oob), 0.0f);   // no ball event: kind 2
    EXPECT_EQ(Query("TeamToGetBallAfterOOB", oob), 0.0f);
    Home(0, 0);
    EXPECT_EQ(Query("FoulTypeIsViolation", Log(kEvtFoul, 17.0f, h[0], nullptr, 0)), 0.0f);
}

TEST_F(SitVarCaseTest, ClocksRoundAndSplitAsTheRulesReadThem)
{
    // The shot clock is rounded up: 3.2 shows 4, an exact 3.0 stays 3, and 0.2 still shows 1. Zero
    // appears only when the time is really gone.
    const struct {
        float clock;
        float expected;
    } kShotClock[] = {{0.2f, 1}, {3.2f, 4}, {3.0f, 3}, {24.0f, 24}, {0.0f, 0}};
    for (const auto& c : kShotClock) {
        g_ShotClock = c.clock;
        EXPECT_EQ(Query("ShotClockSecondsLeft", nullptr), c.expected) << c.clock;
    }
    // A period of 600 seconds holds two quarters of 300. In the second period 360 left is still
    // quarter 3, and exactly 300 left already belongs to quarter 4.
    g_GameClock = 360.0f;
    EXPECT_EQ(Query("QuarterNow", nullptr), 3.0f);
    g_GameClock = 300.0f;
    EXPECT_EQ(Query("QuarterNow", nullptr), 4.0f);
    // The quarter's time is cut down to whole seconds, 35.8 to 35, the opposite of the shot
    // clock's rounding.
    g_GameClock = 35.8f;
    EXPECT_EQ(Query("TimeLeftQuarter", nullptr), 35.0f);
    // Period 1 has no quarter before it and gives no value. Periods 2 to 4 read the block before
    // their own, and period 6, an overtime, still reads block 3.
    const struct {
        int32_t period;
        int block;
    } kLast[] = {{1, -1}, {2, 1}, {3, 2}, {4, 3}, {6, 3}};
    // Each block gets a different number of makes out of 4, so reading the wrong block gives a
    // visibly wrong percentage: period 3 must give 2/4 = 0.5.
    for (int b = 1; b <= 3; ++b) {
        TeamBox(false).Shooting[b].TwoPointMade = b;
        TeamBox(false).Shooting[b].TwoPointAttempted = 4;
    }
    for (const auto& c : kLast) {
        g_SimPeriod = c.period;
        EXPECT_EQ(Query("HomeFGPercentageLastQuarter", nullptr), c.block < 0 ? FLT_MAX : float(c.block) / 4.0f)
            << c.period;
    }
}

TEST_F(SitVarCaseTest, FreeThrowsAreReadFromThePossessionNowRunning)
{
    Home(0, 0);
    const GameEvent* old = Log(kEvtFreeThrowStart, 10.5f, h[0], nullptr, 2);
    Log(kEvtFoul, 10.2f, a[0], h[0], 2);
    EXPECT_EQ(Query("CurrentFreeThrow", old), 1.0f);
    // A second possession is opened without a foul. The queries below must get their free throws
    // from it, even when asked with a cue from the first one.
    Home(0, 0, 11.0f);
    Log(kEvtFT1, 11.5f, nullptr, nullptr, 0);
    // The older cue still reports the free throw being shot now.
    EXPECT_EQ(Query("CurrentFreeThrow", old), 2.0f);
    // The current free throw is one more than those already shot: none gives 1, the miss logged
    // above gives 2 and this make gives 3.
    Log(kEvtFT2, 12.0f, nullptr, nullptr, 1);
    EXPECT_EQ(Query("CurrentFreeThrow", old), 3.0f);
    // A free throw of a possession without a foul takes the previous one's.
    const GameEvent* now = EvtLog_GetNewestEvent();
    // The three answers stay apart: the second was made and gives 1, the first was missed and
    // gives 0, and the third has not been shot and has no value.
    EXPECT_EQ(Query("MadeSecondFreeThrow", now), 1.0f);
    EXPECT_EQ(Query("MadeFirstFreeThrow", now), 0.0f);
    EXPECT_EQ(Query("MadeThirdFreeThrow", now), FLT_MAX);
}

TEST_F(SitVarCaseTest, RecoveredBallsAndMadeShotStreaks)
{
    // The game's first possession: a pickup is always a recovery.
    const GameEvent* pickup = Log(kEvtPlayerPickupBall, 1.0f, h[0]);
    // The check is fatal because the recovery below rests on the pickup lying in possession 0. For
    // the same reason this test does not call Home first.
    ASSERT_EQ(EvtLog_GetPossessionOfEvent(pickup), 0);
    EXPECT_EQ(Query("IsBallRecovered", pickup), 1.0f);
    // Three made field goals in the lane, newest last, a free throw between.
    PlayerGameRecord* r = Rst_GetGameRecord(h[0]);
    // Each history entry packs the made and lane flags with a kind and a block. Kind 1 is the free
    // throw and kind 3 the outside shot. All three entries use block 2.
    const uint32_t lane = kRecEntryLane | kRecEntryMade | (2u << kRecEntryKindShift) | (2u << kRecEntryBlockShift);
    const uint32_t freeThrow = kRecEntryMade | (1u << kRecEntryKindShift) | (2u << kRecEntryBlockShift);
    const uint32_t outside = kRecEntryMade | (3u << kRecEntryKindShift) | (2u << kRecEntryBlockShift);
    // Read from the newest back, this is lane, free throw, lane, lane, outside. The free throw is
    // passed over, so three lane makes follow one another and the older outside make does not
    // matter.
    for (uint32_t e : {outside, lane, lane, freeThrow, lane})
        Rec_AddHistoryEntry(&r->Stats.ShotHistory, e);
    const GameEvent* cue = Log(kEvtMadeShot, 2.0f, h[0], nullptr, 2);
    EXPECT_EQ(Query("MakeSeveralInside", cue), 1.0f);
    EXPECT_EQ(Query("MakeSeveralOutside", cue), 0.0f);
    // A newer outside make breaks the run inside, although the three lane makes are still in the
    // history.
    Rec_AddHistoryEntry(&r->Stats.ShotHistory, outside);
    EXPECT_EQ(Query("MakeSeveralInside", cue), 0.0f);
    EXPECT_EQ(Query("MakeSeveralInside", Log(kEvtInbound, 3.0f)), FLT_MAX);
}

TEST_F(SitVarCaseTest, TheJumpBallWinnerChoosesTheTeamsOfTheTipOffLines)
{
    // The ids are chosen so that one team has a line of its own and the other has not. Changing
    // the winner then swaps the two answers.
    Game_GetHomeTeam()->id = 7;
    Game_GetAwayTeam()->id = 212;
    // The winner is taken from the possession that is open when the jump ball is recorded over, so
    // the possession must be opened first.
    Open(&g_AwayTeam, 5.0f);
    EvtLog_RecordJumpBallOver();
    EXPECT_EQ(EvtLog_GetJumpBallWonByAway(), 1);
    EXPECT_EQ(Query("Team1HasUniqueTipOffLine", nullptr), 1.0f);
    EXPECT_EQ(Query("Team2HasUniqueTipOffLine", nullptr), 0.0f);
    Open(&g_HomeTeam, 6.0f);
    EvtLog_RecordJumpBallOver();
    EXPECT_EQ(EvtLog_GetJumpBallWonByAway(), 0);
    EXPECT_EQ(Query("Team1HasUniqueTipOffLine", nullptr), 0.0f);
    EXPECT_EQ(Query("Team2HasUniqueTipOffLine", nullptr), 1.0f);
}

TEST_F(SitVarCaseTest, IntroductionsNameTheRatingAndSideOfTheIntroducedPlayer)
{
    const GameEvent* intro = Log(kEvtPlayerIntroduced, 1.0f, a[2]);
    EXPECT_EQ(Query("IntroPlayerRating", intro), Player_GetOverallRating(a[2]));
    EXPECT_EQ(Query("IntroPlayerTeam", intro), 1.0f);
    const GameEvent* other = Log(kEvtPass, 1.5f, a[2], a[1]);
    // The two queries report a missing introduction differently: the rating gives 2147483648,
    // which is 2 to the power 31, and the team gives FLT_MAX. A caller cannot test both against
    // one constant.
    EXPECT_EQ(Query("IntroPlayerRating", other), 2147483648.0f);
    EXPECT_EQ(Query("IntroPlayerTeam", other), FLT_MAX);
    const GameEvent* cool = Log(kEvtAnimationEvent, 2.0f, a[2], nullptr, 36);
    EXPECT_EQ(Query("AnimationIsACoolContactJumper", cool), 1.0f);
    // A milestone packs its type from bit 16 up and its value below that, so (4 << 16) | 20 reads
    // back as type 4 and value 20.
    const GameEvent* milestone = Log(kEvtMilestone, 2.5f, a[2], nullptr, (4u << 16) | 20u);
    EXPECT_EQ(Query("MilestoneType", milestone), 4.0f);
    EXPECT_EQ(Query("MilestoneValue", milestone), 20.0f);
}

TEST_F(SitVarCaseTest, TheFacedOpponentIsTheNearestBearingWithinFourFeet)
{
    std::vector<SimPlayer*> home = Team(g_HomeTeam);
    std::vector<SimPlayer*> away = Team(g_AwayTeam);
    // All opponents are first moved to x = 600, far out of reach, so that only those placed by
    // hand below can be found.
    for (size_t k = 0; k < away.size(); ++k)
        Place(away[k], 600.0f, -600.0f + 50.0f * float(k));
    Place(home[0], 0.0f, 0.0f);
    Anim_SetFacing(&home[0]->ent, 0);
    // Straight ahead (+z) and a little to the side, both within reach.
    Place(away[0], 0.0f, 100.0f);
    // This opponent is also exactly 100 cm away, since 60 and 80 are the sides of a right triangle
    // with hypotenuse 100. With equal distances, only the bearing can decide for away[0].
    Place(away[1], 60.0f, 80.0f);
    EXPECT_EQ(SitVar_FindFacedOpponent(&home[0]->ent), &away[0]->ent);
    // Two at the same bearing: the later in the team's order.
    Place(away[2], 0.0f, 60.0f);
    EXPECT_EQ(SitVar_FindFacedOpponent(&home[0]->ent), &away[2]->ent);
    // At 121.92 cm or more nobody is faced.
    for (SimPlayer* p : {away[0], away[1], away[2]})
        Place(p, 0.0f, 121.92f + 1.0f);
    // Four feet are 121.92 cm. The three stand straight ahead at 122.92 cm and the others are
    // still at x = 600, so nobody is left to face.
    EXPECT_EQ(SitVar_FindFacedOpponent(&home[0]->ent), nullptr);
    EXPECT_EQ(SitVar_FindFacedOpponent(nullptr), nullptr);
}

} // namespace

namespace {

TEST_F(SitVarCaseTest, LineupQualityRatesTheOffencesOnCourtSlots)
{
    // Both lineups start at 10, so the result depends on the two away players raised below and not
    // on the ratings of the roster that is loaded.
    for (int slot = 1; slot <= 5; ++slot) {
        Sim_FindPlayerBySlot(&g_HomeTeam, slot)->record->ratings[kRatingPass] = 10;
        Sim_FindPlayerBySlot(&g_AwayTeam, slot)->record->ratings[kRatingPass] = 10;
    }
    Sim_FindPlayerBySlot(&g_AwayTeam, 1)->record->ratings[kRatingPass] = 85;
    Sim_FindPlayerBySlot(&g_AwayTeam, 2)->record->ratings[kRatingPass] = 70;
    // Without an offence the away lineup is rated: (2 x 85 + 70) / 3 = 80.
    EXPECT_EQ(Query("OffenseTeamIsGoodPassingTeam", nullptr), 1.0f);
    // One point less gives (170 + 69) / 3 = 79.67, just under the 80 that is needed.
    Sim_FindPlayerBySlot(&g_AwayTeam, 2)->record->ratings[kRatingPass] = 69;
    EXPECT_EQ(Query("OffenseTeamIsGoodPassingTeam", nullptr), 0.0f);
    // Now the home team has the ball, and its lineup of 10s is rated instead of the away lineup.
    Home(0, 0);
    EXPECT_EQ(Query("OffenseTeamIsGoodPassingTeam", Log(kEvtInbound, 10.5f, h[0])), 0.0f);
}

} // namespace

namespace {

TEST_F(SitVarCaseTest, TheKindOfGameOutsideACareerMode)
{
    const struct {
        int32_t type;
        float expected;
    } kCases[] = {{kGameTypeExhibition, 1}, {kGameTypeRidOva, 9}, {kGameTypeSeason, 0}, {kGameTypePlayoff, 1}};
    for (const auto& c : kCases) {
        // Only the setting is changed, without starting a new game, because the query reads the
        // type each time it is called.
        g_GameSettings.GameType = c.type;
        EXPECT_EQ(Query("GameType", nullptr), c.expected) << c.type;
    }
    g_GameSettings.GameType = kGameTypeSeason;
    EXPECT_EQ(Query("GameTypeIsSeason", nullptr), 1.0f);
    // Outside a mode the schedule's entry is the reset record's: the first
    // game of a series that nobody has won.
    EXPECT_EQ(Query("GameInSeries", nullptr), 1.0f);
    EXPECT_EQ(Query("SeriesOver", nullptr), 0.0f);
}

TEST_F(SitVarCaseTest, TheStarIsTheBestRatedPlayerOfTheShootersTeam)
{
    // Composite ratings a hundredth of the raw ones (overall ratings are
    // fractions), whatever roster was loaded before.
    const PlayerRatingScales saved = g_PlayerRatingScales;
    // With base 0 and scale 0.01 at every position, a raw 40 becomes 0.4 and a raw 90 becomes 0.9.
    // The order of the players then follows their raw ratings alone.
    for (auto& kind : g_PlayerRatingScales.kinds)
        for (int p = 0; p < kPositionCount; ++p) {
            kind.base[p] = 0.0f;
            kind.scale[p] = 0.01f;
        }
    // The whole team is level at 40 before h[2] is raised to 90, so there is exactly one best
    // player.
    for (int i = 0; i < records::kRosterSize; ++i)
        for (int r = 0; r < kPlayerRatingCount; ++r)
            h[i]->ratings[r] = 40;
    for (int r = 0; r < kPlayerRatingCount; ++r)
        h[2]->ratings[r] = 90;
    Home(0, 0);
    const GameEvent* cue = Log(kEvtShoot, 10.5f, h[2], a[0], ShootFlags(2));
    EXPECT_EQ(Query("IsShooterTheStar", cue), 1.0f);
    Home(0, 0);
    cue = Log(kEvtShoot, 10.5f, h[1], a[0], ShootFlags(2));
    EXPECT_EQ(Query("IsShooterTheStar", cue), 0.0f);
    // Nor is the last of the team when a better one came before him.
    Home(0, 0);
    // Being compared last must not make a player the star: his 40 does not replace the 90 found
    // earlier.
    cue = Log(kEvtShoot, 10.5f, h[records::kRosterSize - 1], a[0], ShootFlags(2));
    EXPECT_EQ(Query("IsShooterTheStar", cue), 0.0f);
    Home(0, 0);
    EXPECT_EQ(Query("IsShooterTheStar", Log(kEvtInbound, 10.5f, h[1])), FLT_MAX);
    // The scales are global and must be put back for later tests. The checks above are EXPECTs,
    // which do not leave the function when they fail, so this line is still reached.
    g_PlayerRatingScales = saved;
}

} // namespace
