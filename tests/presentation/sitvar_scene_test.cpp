// Every situation variable against one written event log: a scene of three
// possessions (an away basket, a home three answered with a made shot, and
// an away possession with a block, rebounds, a foul, free throws, a
// substitution, a timeout and an injury) with box scores, season lines,
// ratings and clocks to match. One row per variable family; the empty
// lineup slots of a small-sided game and shares of a team without points
// have rows of their own.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "presentation/sitvar_fixture.h"

namespace {

// Writes one fixed game state, then asks the situation variables about it and compares the answers
// with a table. SetUp lays down settings, clocks, ratings, box scores and the event log in turn,
// and keeps pointers to the events the tests use as cues. The first test walks the table and the
// second asks every variable about every stored event. The last three first change the scene: they
// push possessions out, empty lineup slots or wipe a team's shooting. FLT_MAX, named here, is the
// answer that means "no value", so it is compared exactly and never as a number.
constexpr float kNone = FLT_MAX;

class SitVarSceneTest : public SitVarGame {
protected:
    // Runs before each test, so a test may change ratings, clocks or the log without affecting the
    // next. Many expected values combine several of the numbers set here, so changing one usually
    // moves rows in more than one family.
    void SetUp() override
    {
        SitVarGame::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, not from this one.
        // Without this check the builders would go on to use rosters and records that may not have
        // been set up.
        if (HasFatalFailure())
            return;
        // Five fouls put a player out. The fouling player, h[4], gets four in BuildBoxScores, so
        // PlayerFouls reads 4 while FouledOut stays 0.
        g_GameSettings.RuleFoulOut = 5;
        g_GameSettings.RuleShotClock = 1;
        g_GameSettings.OptStatOverlays = 1;
        g_SimPeriod = 2;
        // With period 2 running and 300 of its 600 seconds left, the time played is 2 x 600 - 300
        // = 900 seconds, or 15 minutes. The home team's five threes then give the per-minute row
        // its 5 / 15.
        g_PeriodLength = 600.0f;
        g_GameClock = 300.0f;
        // A fraction on purpose: ShotClockSecondsLeft expects 4, so the remaining time is rounded
        // up and not cut to 3.
        g_ShotClock = 3.2f;
        // The score read when there is no cue. It differs from the box score totals, 55 to 54 for
        // the home team, so a row shows which source its variable uses: HomeScore without a cue
        // gives 61, TeamStatOffenseTotalPoints for the made three gives 55.
        g_TeamGameStates[0].Score = 61;
        g_TeamGameStates[1].Score = 62;
        g_OffenseTeam = &g_HomeTeam;
        Game_GetHomeTeam()->id = 212;
        Game_GetHomeTeam()->conference = 5;
        Game_GetAwayTeam()->id = 7;
        BuildPlayers();
        BuildBoxScores();
        BuildLog();
    }

    // Gives the players and the home team the attributes and season lines behind the levels,
    // mismatch, season and lineup rows. Mainly h[0], who takes the three, and a[0], logged as the
    // other player of that shot, are filled, since most rows compare these two or look at one of
    // them.
    void BuildPlayers()
    {
        // Indexed by roster place, not by on-court slot. h[0] gets position 1, so the
        // PrimaryPlayerPosition row would fail if a variable returned the roster index or an unset
        // zero.
        const int8_t positions[records::kRosterSize] = {1, 0, 2, 3, 4, 2, 2, 2};
        for (int i = 0; i < records::kRosterSize; ++i)
            h[i]->position = positions[i];
        h[0]->classYear = 3;
        // Against a[0] at 74 the six units of height count as an advantage, while 220 against 200
        // in weight does not: the rows expect 1 for height and 0 for weight. The weight gap must
        // stay small enough to keep that second answer.
        h[0]->height = 80;
        h[0]->weight = 220;
        a[0]->height = 74;
        a[0]->weight = 200;
        // The level rows turn ratings into 0, 1 or 2, and the cutoffs differ by rating: 30 for the
        // three-pointer is expected to give 2, while 64 from medium range gives 0 and 77 from
        // close gives 1. A value cannot be moved from one rating to another and keep its level.
        h[0]->ratings[kRatingShotThreePoint] = 30;
        h[0]->ratings[kRatingShotMedium] = 64;
        h[0]->ratings[kRatingShotClose] = 77;
        h[0]->ratings[kRatingHandleBall] = 85;
        a[0]->ratings[kRatingDefense] = 85;
        h[2]->ratings[kRatingBlock] = 65;
        h[2]->ratings[kRatingSteal] = 70;
        h[3]->ratings[kRatingReboundDefense] = 59;
        a[3]->ratings[kRatingShotFreeThrow] = 80;
        // Passing of the home lineup by on-court slot: (2 x 85 + 70) / 3.
        Sim_FindPlayerBySlot(&g_HomeTeam, 1)->record->ratings[kRatingPass] = 85;
        // Slot 1 counts twice for passing, so the average is exactly 80 and
        // OffenseTeamIsGoodPassingTeam expects 1.
        Sim_FindPlayerBySlot(&g_HomeTeam, 2)->record->ratings[kRatingPass] = 70;
        // All five slots get the rating, though the inside row depends on slots 4 and 5 alone. The
        // small-sided test empties those two and expects the value to vanish even though slots 1
        // to 3 still hold 90.
        for (int slot = 1; slot <= 5; ++slot)
            Sim_FindPlayerBySlot(&g_HomeTeam, slot)->record->ratings[kRatingLowPost] = 90;
        // Season totals, which the season rows divide by games or attempts. 100 points in 10 games
        // is 10 a game, beaten by the 12 of this game; 45 of 100 field goals is beaten by 4 of 6;
        // 8 of 10 free throws is not beaten by 3 of 6, so that row expects 0.
        PlayerStatLine& s = h[0]->seasonStats;
        s.counters[PlayerStatLine::kGamesPlayed] = 10;
        s.counters[PlayerStatLine::kPoints] = 100;
        s.counters[PlayerStatLine::kFieldGoalsMade] = 45;
        s.counters[PlayerStatLine::kFieldGoalsAttempted] = 100;
        s.counters[PlayerStatLine::kFreeThrowsMade] = 8;
        s.counters[PlayerStatLine::kFreeThrowsAttempted] = 10;
        h[1]->seasonStats.counters[PlayerStatLine::kGamesPlayed] = 10;
        // Three assists a game over the season, against the five that BuildBoxScores gives the
        // same player.
        h[1]->seasonStats.counters[PlayerStatLine::kAssists] = 30;
        // Games played come from wins plus losses, here 10. The averages are 70 points, which the
        // 55 of this game do not reach, and 8 turnovers, which the 10 of this game exceed.
        TeamStatLine& t = Game_GetHomeTeam()->seasonStats;
        t.counters[TeamStatLine::kWins] = 6;
        t.counters[TeamStatLine::kLosses] = 4;
        t.counters[TeamStatLine::kPointsScored] = 700;
        t.counters[TeamStatLine::kTurnovers] = 80;
    }

    // Fills player and team box scores separately; nothing here adds the players up into the team.
    // Index 0 of each array holds the whole game and index n holds period n. The game entries are
    // not the sum of the periods either, so a variable that reads the wrong index gives a visibly
    // different number.
    void BuildBoxScores()
    {
        GameStatBlock& s = Box(h[0]);
        // Free throws made and attempted come first, then twos, then threes: 3 + 3 x 2 + 1 x 3 =
        // 12 points on 4 of 6 field goals. The 6 points in the paint are exactly half of the 12,
        // which is not a majority, so PlayerMajorityPointsInPaint expects 0.
        s.Shooting[0] = {3, 6, 3, 4, 1, 2, 6, 2};
        s.Rebounds[0] = {2, 6};
        // Four assists and no turnovers. The ratio row expects 4, so a zero turnover count must
        // not lead to a division by zero.
        s.Other[0] = {1, 1, 2, 4, 0, 1};
        // Period 2 is the running one: 1 + 2 + 3 = 6 points, read by both the Qtr2 and the
        // current-quarter rows. Index 1 is not written, and PlayerStatTotalPointsQtr1 expects 0.
        s.Shooting[2] = {1, 2, 1, 2, 1, 1, 0, 0};
        s.Rebounds[2] = {1, 2};
        Rst_GetGameRecord(h[0])->Stats.ConsecutiveFieldGoals = 2;
        Rst_GetGameRecord(h[0])->Stats.PlayingTime.time = 321.5f;
        // Per-period averages are whole numbers: 5 assists over 2 periods are expected to read 2,
        // not 2.5.
        Box(h[1]).Other[0].Assists = 5;
        // Written for the whole game only, so BlockerBlocksCurrentQuarter reads 0 for the same
        // player.
        Box(h[2]).Other[0].Blocks = 1;
        Box(h[3]).Other[0].Fouls = 3;
        // Nine rebounds, one more than the eight of h[0], make this player the team leader. Over
        // two periods the average is cut from 4.5 to 4.
        Box(h[3]).Rebounds[0] = {3, 6};
        Box(h[4]).Other[0].Fouls = 4;
        // Ten points for the best opposing scorer, which leaves the shooter's 12 a lead of 2.
        Box(a[0]).Shooting[0].TwoPointMade = 5;

        GameStatBlock& home = TeamBox(false);
        // 10 + 15 x 2 + 5 x 3 = 55 points on 20 of 45 field goals. The share rows divide by this
        // total: the shooter's 12 points give 1200 / 55, about 21.8, and the variable with a
        // whole-number result expects 21.
        home.Shooting[0] = {10, 14, 15, 30, 5, 15, 20, 6};
        home.Rebounds[0] = {8, 20};
        home.Other[0] = {4, 2, 0, 12, 10, 0};
        // Twelve home points in period 1 against six for the away team give the lead of 6 after
        // Q1. The game totals give a lead of 55 - 54 = 1, so the lead has grown by 1 - 6 = -5
        // since then. As period 1 is also the last finished period, 6 of 12 and 3 of 10 supply the
        // last-quarter percentages.
        home.Shooting[1].TwoPointMade = 6;
        home.Shooting[1].TwoPointAttempted = 12;
        home.Shooting[2].TwoPointMade = 4;
        GameStatBlock& away = TeamBox(true);
        // 6 + 18 x 2 + 4 x 3 = 54 points on 22 of 48 field goals, slightly better shooting than
        // the home team's 20 of 45. The lead in field goal percentage is therefore expected to be
        // negative.
        away.Shooting[0] = {6, 8, 18, 36, 4, 12, 0, 0};
        away.Rebounds[0] = {9, 15};
        away.Other[0] = {7, 0, 0, 8, 4, 0};
        away.Shooting[1].TwoPointMade = 3;
        away.Shooting[1].TwoPointAttempted = 10;
        away.Shooting[2].ThreePointMade = 2;
        g_HomeTeamGameRecord.TeamFouls[0] = 7;
        // The running period's fouls. The rows for this quarter expect 3 and 5, while the TeamStat
        // foul rows read index 0 and expect 7 and 9.
        g_HomeTeamGameRecord.TeamFouls[2] = 3;
        g_AwayTeamGameRecord.TeamFouls[0] = 9;
        g_AwayTeamGameRecord.TeamFouls[2] = 5;
        g_HomeTeamGameRecord.BenchPoints[0] = 12;
        g_HomeTeamGameRecord.SecondChancePoints[0] = 9;
        g_AwayTeamGameRecord.SecondChancePoints[0] = 4;
        g_HomeTeamGameRecord.BlockScore[1] = 30;
        g_HomeTeamGameRecord.ConsecutiveMadeBaskets = 2;
    }

    // Writes the events in rising time order. Each play is filled only after its Open, because
    // Open returns the play of the possession it has just started. Starting scores must follow
    // from the makes before them: 60 + 2 gives the away team 62, and 58 + 3 gives the home team
    // 61. Roles are found by searching the cue's possession, so moving an event into another
    // possession changes the answers.
    void BuildLog()
    {
        // The away team's basket.
        PossessionPlay& p1 = Open(&g_AwayTeam, 10.0f);
        p1.homeScoreAtStart = 58;
        p1.awayScoreAtStart = 60;
        p1.period = 2;
        p1.gameClockAtStart = 400.0f;
        p1.attackDirection = -1;
        Log(kEvtSteal, 10.5f, a[1]);
        Log(kEvtShoot, 11.0f, a[0], h[0], 5u | (2u << 20));
        Log(kEvtMadeShot, 12.0f, a[0], nullptr, 2);
        Log(kEvtCrossoverBite, 13.0f, h[1]);
        Log(kEvtShotclockReset, 14.0f, nullptr, nullptr, 30);

        // The home three that stops the away run.
        PossessionPlay& p2 = Open(&g_HomeTeam, 15.0f);
        p2.homeScoreAtStart = 58;
        p2.awayScoreAtStart = 62;
        p2.period = 2;
        // The clock at a cue is worked out from this value and the time since the possession
        // opened: 300 - (19.8 - 15.0) = 295.2 seconds left, or 49.2 percent of the 600.
        p2.gameClockAtStart = 300.0f;
        p2.attackDirection = 1;
        // The run at the cue is the run at the start plus the points made since. The home run goes
        // from 0 to 3 with the made three, while the away run still reads 7.
        p2.homeRunPoints = 0;
        p2.awayRunPoints = 7;
        // Times here are on the event time scale, not the game clock. At the made three, at 19.8,
        // the away run has lasted 19.8 - 5.0 = 14.8 seconds, and the home team has been behind for
        // 19.8 - 8.0 = 11.8.
        p2.awayRunStartTime = 5.0f;
        p2.largestHomeLead = 5;
        p2.largestAwayLead = 4;
        p2.homeBehindSince = 8.0f;
        p2.awayBehindSince = 0.0f;
        p2.leadChangeStreak = 6;
        p2.leadChanges = 3;
        Log(kEvtInbound, 15.5f, h[1]);
        Log(kEvtPass, 16.0f, h[1], h[0], 0x0Au, 0.0f, 600.0f);
        // Possession of the ball is timed from the catch: 19.8 - 16.5 gives the 3.3 seconds of
        // BallHandlerTimeWithBall.
        catchEvent = Log(kEvtBallCaught, 16.5f, h[0], nullptr, 1, 0.0f, 600.0f);
        Log(kEvtCrossover, 17.0f, h[0], nullptr, 0x0Cu);
        Log(kEvtSpin, 17.5f, h[0]);
        // The spin alone answers SpinUsed; this second event is what lets SpinWasEffective read 1.
        Log(kEvtDefenderBeatenBySpinMove, 17.8f, h[0]);
        Log(kEvtShotInitiated, 18.0f, h[0], nullptr, 1, 100.0f, 1000.0f);
        // The flag word packs several values. The 5 in the lowest bits comes back as ShotType, the
        // 7 at bit 14 as JumpshotType and the 3 at bit 20 as ShotPointValue. The place gives the
        // distance: from (100, 1000) to a hoop at z 1272.54 is about 290.3 units, times 0.0328084
        // is 9.5 feet, and the row expects the whole number 9.
        shoot = Log(kEvtShoot, 18.5f, h[0], a[0],
                    5u | (2u << 4) | (3u << 11) | (7u << 14) | (2u << 18) | (3u << 20) | (1u << 24), 100.0f, 1000.0f);
        Log(kEvtBallHitRim, 19.0f, nullptr, nullptr, 0, 5.0f, 1262.54f);
        // The flags of a made shot hold its points. OffenseLeadBeforeShot leaves these three out,
        // so it reads 58 - 62 = -4, while OffenseLead at the same cue is already -1.
        made = Log(kEvtMadeShot, 19.8f, h[0], nullptr, 3);
        Log(kEvtAssist, 20.0f, h[1]);

        // The away possession after it.
        PossessionPlay& p3 = Open(&g_AwayTeam, 21.0f);
        p3.homeScoreAtStart = 61;
        p3.awayScoreAtStart = 62;
        p3.period = 2;
        p3.gameClockAtStart = 290.0f;
        // The away team attacks the hoop on the negative z side. The rebound at z -1200 is then
        // 72.54 units from it, about 2.4 feet, and ReboundDistance expects 2.
        p3.attackDirection = -1;
        Log(kEvtShoot, 21.5f, a[1], h[2], 3u | (4u << 14) | (2u << 20), 0.0f, -1100.0f);
        // The blocker is also the other player of the shot just before, which is why
        // BlockerWasAssignedManOnDefender expects 1.
        Log(kEvtBlock, 21.7f, h[2], nullptr, 2);
        Log(kEvtOffenseRebound, 22.0f, a[2], nullptr, 1, 50.0f, -1000.0f);
        // Serves as the cue for much that is logged after it. The foul, the free throws and the
        // last shooter, a[3], all come later in the same possession, and the rows still find them.
        // Where there are two candidates the later one counts: the rebounder is h[3], not a[2].
        rebound = Log(kEvtDefenseRebound, 22.4f, h[3], nullptr, 0, 0.0f, -1200.0f);
        foul = Log(kEvtFoul, 23.0f, h[4], a[3], 2);
        // Two free throws are awarded but only the first is logged, as made. So CurrentFreeThrow
        // expects 2, MadeFirstFreeThrow expects 1, and MadeSecondFreeThrow has no value.
        Log(kEvtFreeThrowStart, 23.5f, a[3], nullptr, 2);
        // A shot worth one point, and the latest of the possession, so ShotPointValue reads 1.
        // LastNonFTPointValue passes over it to the two-point attempt at 21.5.
        Log(kEvtShoot, 24.0f, a[3], nullptr, 1u << 20);
        Log(kEvtFT1, 24.5f, nullptr, nullptr, 1);
        // Brings the away score to 63 for the rebound cue as well, although the rebound was logged
        // before this point was made.
        Log(kEvtMadeShot, 24.6f, a[3], nullptr, 1);
        sub = Log(kEvtSinglePlayerSubstitution, 25.0f, a[5], a[6]);
        // The timeouts left sit above the lowest bit: 3 shifted by one comes back as 3 in
        // CallingTeamTimeOutsLeft.
        timeout = Log(kEvtTimeout, 25.5f, nullptr, nullptr, 1u | (3u << 1));
        injury = Log(kEvtInjury, 26.0f, a[4], nullptr, 7);
    }

    // These point into the event log itself and are not copies, so they are useful only while the
    // log still holds those events.
    const GameEvent* catchEvent = nullptr;
    const GameEvent* shoot = nullptr;
    const GameEvent* made = nullptr;
    const GameEvent* rebound = nullptr;
    const GameEvent* foul = nullptr;
    const GameEvent* sub = nullptr;
    const GameEvent* timeout = nullptr;
    const GameEvent* injury = nullptr;
};

// One expectation: a variable, the event it is asked about and the answer. The same variable may
// appear with several cues to cover both its value and its missing-value path.
struct Row {
    // Used only in failure messages; it does not affect which variable is asked or how the answer
    // is compared.
    const char* family;
    const char* name;
    // Used directly as an index into the cues array of the first test, so the numbering and the
    // order of that array must change together.
    int cue;          // 0 none, 1 the made three, 2 the defensive rebound, 3 the foul, 4 the
                      // substitution, 5 the timeout, 6 the injury
    float expected;   // FLT_MAX: no value
};

// Each family's main paths on the scene; the values follow from the events,
// box scores and clocks that SetUp writes.
const Row kRows[] = {
    // Roles and the cue event itself
    {"roles", "ShooterPlayerID", 1, 100}, {"roles", "AssisterPlayerID", 1, 101},
    {"roles", "RebounderPlayerID", 1, -1}, {"roles", "StealerPlayerID", 1, -1},
    {"roles", "RebounderPlayerID", 2, 103}, {"roles", "BlockerPlayerID", 2, 102},
    {"roles", "ShooterPlayerID", 2, 203}, {"roles", "ShooterPlayerID", 0, -1},
    {"cue", "MilestoneType", 1, 0}, {"cue", "MilestoneValue", 1, 3}, {"cue", "Animation", 1, 3},
    {"cue", "AnimationIsACoolContactJumper", 1, 0}, {"cue", "IntroPlayerTeam", 1, kNone},
    {"cue", "ReplayPending", 1, 0}, {"cue", "MadeShotClockComment", 1, 0},
    // Box score of the cue's actor and of the offence
    {"player stats", "PlayerStatFreeThrowsPercentage", 1, 0.5f}, {"player stats", "PlayerStatFieldGoalsMade", 1, 4},
    {"player stats", "PlayerStatFieldGoalsPercentage", 1, 4.0f / 6.0f}, {"player stats", "PlayerStatTotalPoints", 1, 12},
    {"player stats", "PlayerStatTotalRebounds", 1, 8}, {"player stats", "PlayerStatAssistsToTurnoverRatio", 1, 4},
    {"player stats", "PlayerStatOffensivePerformancePoints", 1, 21},
    {"player stats", "PlayerStatDefensivePerformancePoints", 1, 15},
    {"player stats", "PlayerStatPerformancePoints", 1, 36}, {"player stats", "PlayerStatTotalPointsQtr2", 1, 6},
    {"player stats", "PlayerStatTotalPointsQtr1", 1, 0}, {"player stats", "PlayerStatTotalReboundsCurrentQtr", 1, 3},
    {"player stats", "PlayerStatConsecutiveFGMade", 1, 2}, {"player stats", "PlayerStatSecondsPlayedInGame", 1, 321.5f},
    {"player stats", "PlayerStatFouls", 0, 0},
    {"team stats", "TeamStatOffenseFieldGoalsPercentage", 1, 20.0f / 45.0f},
    {"team stats", "TeamStatOffenseTotalPoints", 1, 55}, {"team stats", "TeamStatOffenseAssistsToTurnoverRatio", 1, 1.2f},
    {"team stats", "TeamStatOffenseFouls", 1, 7}, {"team stats", "TeamStatDefenseFouls", 1, 9},
    {"team stats", "TeamStatDefenseFreeThrowsAttempted", 1, 8}, {"team stats", "TeamStatOffenseBenchPoints", 1, 12},
    {"team stats", "TeamStatOffenseTotalPointsCurrentQtr", 1, 8}, {"team stats", "TeamStatOffenseConsecutiveFGMade", 1, 2},
    {"team stats", "TeamStatOffenseTotalPoints", 2, 54}, {"team stats", "TeamStatOffenseTotalPoints", 0, 0},
    // Score at the cue, leads and runs
    {"score", "HomeScore", 1, 61}, {"score", "AwayScore", 1, 62}, {"score", "AwayScore", 2, 63},
    {"score", "HomeScore", 0, 61}, {"score", "OffenseLeadBeforeShot", 1, -4}, {"score", "OffenseLeadBeforeShot", 0, 0},
    {"score", "HomeLead", 1, -1}, {"score", "AwayDeficit", 1, -1}, {"score", "HomeDeficit", 1, 1},
    {"score", "TotalPointsScored", 1, 123}, {"score", "ScoreTie", 1, 0}, {"score", "WinningTeamLead", 1, 1},
    {"score", "OffenseLead", 1, -1}, {"score", "DefenseLead", 1, 1}, {"score", "OffenseDeficit", 1, 1},
    {"score", "OffenseScore", 1, 61}, {"score", "DefenseScore", 1, 62}, {"score", "OffenseLead", 0, 0},
    {"score", "HomeLeadNow", 0, -1},
    {"leads", "LargestLeadHome", 1, 5}, {"leads", "LargestLeadAway", 1, 4}, {"leads", "LargestDeficitHome", 1, 4},
    {"leads", "LargestDeficitAway", 1, 5}, {"leads", "ScoreBackForth", 1, 1}, {"leads", "NumLeadChanges", 1, 3},
    {"leads", "TimeSinceLeadChanged", 1, 8}, {"leads", "LargestLeadHome", 0, kNone},
    {"time behind", "HomeTimeBehind", 1, 11.8f}, {"time behind", "AwayTimeBehind", 1, 0},
    {"time behind", "OffenseTimeBehind", 1, 11.8f}, {"time behind", "DefenseTimeBehind", 1, 0},
    {"time behind", "OffenseTimeBehind", 0, kNone},
    {"runs", "HomeRun", 1, 3}, {"runs", "AwayRun", 1, 7}, {"runs", "HomeRunTime", 1, 0},
    {"runs", "AwayRunTime", 1, 14.8f}, {"runs", "DefenseRunTime", 1, 14.8f}, {"runs", "OffenseRun", 1, 3},
    {"runs", "HomeRunTime", 0, 2147483648.0f}, {"runs", "WinningTeam", 0, 1},
    {"periods", "HomeScoreAtMidPeriod1", 0, 30}, {"periods", "HomeLeadAtEndOfQ1", 0, 6},
    {"periods", "PointsHomeLeadExtendedSinceEndOfQ1", 0, -5}, {"periods", "WinningTeamLeadInQ1Only", 0, -6},
    {"periods", "WasOffenseAheadAfterQ1", 1, 1}, {"periods", "WasOffenseAheadAfterQ2", 1, kNone},
    {"periods", "WasOffenseAheadAfterHalfOfHalf1", 1, 1}, {"periods", "WasOffenseAheadAfterHalfOfHalf2", 1, 0},
    // Shot
    {"shot", "ShotDistance", 1, 9}, {"shot", "ShotType", 1, 5}, {"shot", "JumpshotType", 1, 7},
    {"shot", "DunkType", 1, kNone}, {"shot", "ShotDefense", 1, 2}, {"shot", "MakeLowPost", 1, 3},
    {"shot", "ShotChance", 1, 2}, {"shot", "ShotPointValue", 1, 3}, {"shot", "ShooterWasOpen", 1, 1},
    {"shot", "ShotFancyness", 1, 3}, {"shot", "ShotLocation", 1, 1}, {"shot", "ShotLocationIsInside", 1, 1},
    {"shot", "WasShotOffInbound", 1, 0}, {"shot", "LastNonFTPointValue", 1, 3}, {"shot", "LastNonFTPointValue", 2, 2},
    {"shot", "ShotPointValue", 2, 1}, {"shot", "ShotWasAfterOffensiveRebound", 2, 1},
    {"shot", "ShotWasAfterOffensiveRebound", 1, 0}, {"shot", "ShotChance", 0, 2147483648.0f},
    {"shot", "ShotType", 0, kNone},
    {"shot physics", "ShotPhysics", 1, 7}, {"shot physics", "ShotPhysics", 2, 9},
    {"shot answered", "ShotAnswered", 1, 1}, {"shot answered", "ShotAnswered", 2, 0},
    {"game situation", "MakeGameSituation", 1, 6}, {"game situation", "MissedGameSituation", 1, kNone},
    {"mismatch", "MismatchLowPost", 1, 0}, {"mismatch", "MismatchOutside", 1, 0},
    {"mismatch", "MismatchLowPostBasic", 1, 0}, {"mismatch", "ShooterHasHeightAdvantage", 1, 1},
    {"mismatch", "ShooterHasWeightAdvantage", 1, 0}, {"mismatch", "MismatchOutside", 2, kNone},
    {"shot", "ShooterPercentageOfTotalTeamPoints", 1, 21}, {"shot", "ShotDistance", 0, kNone},
    // Ratings in levels
    {"levels", "Shooter3ptAttrib", 1, 2}, {"levels", "ShooterMidAttrib", 1, 0}, {"levels", "ShooterCloseAttrib", 1, 1},
    {"levels", "ShotDefenderAttrib", 1, 2}, {"levels", "SpinAttrib", 1, 2}, {"levels", "CrossoverAttrib", 1, 2},
    {"levels", "PlayerBlockAttrib", 2, 1}, {"levels", "PlayerStealAttrib", 2, 2}, {"levels", "PlayerFTAttribute", 2, 2},
    {"levels", "DefensiveRebounderDefensiveReboundAttribute", 2, 0}, {"levels", "SpinAttrib", 0, kNone},
    // Moves before the shot
    {"moves", "SpinUsed", 1, 1}, {"moves", "SpinWasEffective", 1, 1}, {"moves", "CrossoverUsed", 1, 1},
    {"moves", "CrossoverWasEffective", 1, 1}, {"moves", "CrossoverDirection", 1, 2},
    {"moves", "CrossoverFakeUsed", 1, kNone}, {"moves", "DriveUsed", 1, kNone}, {"moves", "StealUsed", 1, 1},
    {"moves", "PumpFakeUsed", 1, 0}, {"moves", "PumpFakeWasEffective", 1, kNone}, {"moves", "DropStepUsed", 1, 0},
    {"moves", "PickUsed", 1, 0}, {"moves", "MakeCollision", 1, 0}, {"moves", "MakeCollision", 2, kNone},
    {"moves", "DunkedOnReaction", 1, 0}, {"moves", "LowPostAskForBall", 1, 0}, {"moves", "CrossoverFakeBite", 1, 0},
    {"moves", "SpinUsed", 2, 0},
    // Passes, steals, blocks and rebounds
    {"passes", "EntryPass", 1, 1}, {"passes", "PassTargetLocation", 1, 2}, {"passes", "PassWasOutOfShot", 1, 0},
    {"passes", "HalfcourtPassAmount", 1, 1}, {"passes", "MadeShotWasAssisted", 1, 1},
    {"passes", "AssistOutDoubleTeam", 1, 0}, {"passes", "PassPassedBack", 1, 0}, {"passes", "EntryPass", 2, kNone},
    {"steals", "BasicStealSituationToMakeBasket", 1, 1}, {"steals", "BadPassType", 1, kNone},
    {"steals", "StealSituation", 1, kNone}, {"steals", "StolenPassMoveType", 1, kNone},
    {"blocks", "SwatBlock", 2, 2}, {"blocks", "BlockerWasAssignedManOnDefender", 2, 1},
    {"rebounds", "ReboundDistance", 2, 2}, {"rebounds", "ReboundDistance", 1, kNone},
    {"rebounds", "ReboundWasContested", 2, 0}, {"rebounds", "ReboundWasContested", 1, kNone},
    {"ball", "OOBType", 1, 0}, {"ball", "OOBType", 0, 2}, {"ball", "BallHandlerTimeWithBall", 1, 3.3f},
    {"ball", "DidCatcherRecoverLooseBall", 1, 0}, {"ball", "IsBallRecovered", 1, 0},
    // Fouls, violations and free throws
    {"fouls", "FoulCalled", 2, 1}, {"fouls", "FoulCalled", 1, 0}, {"fouls", "FoulType", 2, 2},
    {"fouls", "FoulTypeIsViolation", 2, 1}, {"fouls", "FoulTypeIsViolation", 1, kNone},
    {"fouls", "FoulingTeam", 2, 0}, {"fouls", "PlayerFouls", 2, 4}, {"fouls", "FouledOut", 2, 0},
    {"fouls", "FoulingPlayerAction", 2, 2}, {"fouls", "FoulOnMadeShot", 1, 0},
    {"fouls", "TeamToGetBallAfterOOB", 2, kNone}, {"fouls", "Violation8SecondsHow", 2, kNone},
    {"fouls", "BallhandlerWasFouled", 2, kNone}, {"fouls", "FoulTrouble", 1, 1},
    {"fouls", "FoulingTeamPlayersInFoulTrouble", 3, 3}, {"fouls", "FoulingTeamFoulsThisQuarter", 3, 3},
    {"fouls", "FouledTeamFoulsThisQuarter", 3, 5}, {"fouls", "FoulingTeamFoulsThisQuarter", 0, kNone},
    {"free throws", "NumberOfFTAwarded", 2, 2}, {"free throws", "CurrentFreeThrow", 2, 2},
    {"free throws", "CurrentFreeThrow", 1, kNone}, {"free throws", "MadeFirstFreeThrow", 2, 1},
    {"free throws", "MadeSecondFreeThrow", 2, kNone}, {"free throws", "FreethrowType", 0, 0},
    {"cue kinds", "InjuryType", 6, 7}, {"cue kinds", "InjuryType", 5, kNone},
    {"cue kinds", "CallingTeamTimeOutsLeft", 5, 3}, {"cue kinds", "CallingTeamTimeOutsLeft", 6, kNone},
    // Players and substitutions
    {"players", "PrimaryPlayerID", 1, 100}, {"players", "PrimaryPlayerPosition", 1, 1},
    {"players", "PlayerYearsInLeague", 1, 3}, {"players", "PrimaryPlayerID", 0, kNone},
    {"players", "CurrentOffenseHomeAway", 1, 0}, {"players", "TeamBallPossession", 2, 1},
    {"players", "TeamBallPossessionNow", 0, 0}, {"players", "CurrentOffenseHomeAway", 0, kNone},
    {"substitutions", "EnteringPlayerRest", 4, 0}, {"substitutions", "LeavingPlayerIsSucking", 4, 0},
    {"substitutions", "LeavingPlayerFouls", 4, 0}, {"substitutions", "LeavingPlayerIsFatigued", 4, 0},
    {"substitutions", "EnteringPlayerRest", 1, kNone},
    // Clock, period and the kind of game
    {"clock", "Quarter", 1, 2}, {"clock", "QuarterNow", 0, 4}, {"clock", "PeriodNow", 0, 2},
    {"clock", "TimeLeftQuarter", 1, 295.2f}, {"clock", "TimeLeftQuarterPct", 1, 49.2f},
    {"clock", "TimeLeftQuarterNow", 0, 300}, {"clock", "TimeLeftQuarter", 0, 300},
    {"clock", "JumpballReason", 1, 1}, {"clock", "ShotClockSecondsLeft", 0, 4}, {"clock", "Quarter", 0, kNone},
    {"game", "GameType", 0, 1}, {"game", "GameTypeIsStreet", 0, 0}, {"game", "GameTypeIsSeason", 0, 0},
    {"game", "GameInSeries", 0, kNone}, {"game", "SeriesOver", 1, kNone}, {"game", "Conference", 0, 5},
    {"game", "StatOverlaysEnabled", 0, 1}, {"game", "OffenseHasStreetGamePoint", 1, kNone},
    {"game", "Team1HasUniqueTipOffLine", 0, 1}, {"game", "Team2HasUniqueTipOffLine", 0, 0},
    {"game", "BallFeetFromHoopNow", 0, float(double(1272.54f) * 0.0328084)},
    // Offence against defence
    {"compare", "OffenseTeamStatCompareFGPercent", 1, 1}, {"compare", "OffenseTeamStatCompareFTPercent", 1, 1},
    {"compare", "OffenseTeamStatCompareRebounds", 1, 3}, {"compare", "OffenseTeamStatComparePointsInPaint", 1, 4},
    {"compare", "OffenseTeamStatCompareSecondChancePoints", 1, 3},
    {"compare", "OffenseTeamStatCompareFastBreakPoints", 1, 3},
    // Against the season
    {"season", "ShooterPointsScoredGreaterThanSeasonAvg", 1, 1}, {"season", "ShooterFGPercentGreaterThanSeasonAvg", 1, 1},
    {"season", "ShooterFTPercentGreaterThanSeasonAvg", 1, 0}, {"season", "Shooter3PTPercentGreaterThanSeasonAvg", 1, 1},
    {"season", "AssisterAssistsGreaterThanSeasonAvg", 1, 1}, {"season", "BlockerBlocksGreaterThanSeasonAvg", 1, kNone},
    {"season", "OffenseTeamPointsScoredGreaterThanSeasonAvg", 1, 0},
    {"season", "OffenseTeamTurnoversGreaterThanSeasonAvg", 1, 1},
    {"season", "OffenseTeamPointsScoredGreaterThanSeasonAvg", 0, kNone},
    // The actor's team against the other, leaders and shares
    {"teams", "ReboundingTeamHasMoreTotalRebounds", 1, 1}, {"teams", "ReboundingTeamHasMoreOffensiveRebounds", 1, 0},
    {"teams", "ReboundingTeamSecondChancePointsLead", 1, 5}, {"teams", "DefenseHasMoreBlockedShots", 1, 1},
    {"teams", "OffenseToDefenseTurnoverRatio", 1, 2.5f}, {"teams", "DefenseHasMoreSteals", 1, 1},
    {"teams", "OffenseThreePointShotsMadeLeadOverOtherTeam", 1, 1}, {"teams", "OffenseToDefenseTurnoverRatio", 0, 2147483648.0f},
    {"teams", "TotalPointsScoredThisQuarter", 0, 14}, {"teams", "FouledTeamHasBetterFTPercentageThisQuarter", 1, 0},
    {"leaders", "ShooterIsTeamLeaderInPoints", 1, 1}, {"leaders", "RebounderIsTeamLeaderInRebounds", 2, 1},
    {"leaders", "ReboundingTeamTop3ReboundersHaveALot", 2, 0}, {"leaders", "ShooterPointsLeadOverBestOpposingShooter", 1, 2},
    {"leaders", "ShooterNowHasTripleDouble", 1, 0}, {"leaders", "ShooterPointsLeadOverH1", 1, -6},
    {"shares", "ShooterPercentageOfTeamPoints", 1, 1200.0f / 55.0f}, {"shares", "OffensePointsInPaintPercentage", 1, 2000.0f / 55.0f},
    {"shares", "OffenseThreePointShotsMadePerMinute", 1, 5.0f / 15.0f}, {"shares", "PlayerMajorityPointsInPaint", 1, 0},
    {"shares", "OffenseMajorityPointsInPaint", 1, 0}, {"shares", "PlayerHasBetterThreePointPercentage", 1, kNone},
    {"shares", "OffenseHasBetterThreePointPercentage", 1, 0}, {"shares", "ShooterPercentageOfTeamPoints", 0, kNone},
    {"courts", "BackcourtHasMostOfShootingTeamsPoints", 1, 0}, {"courts", "ShootingTeamHasBetterBackcourt", 1, 1},
    {"courts", "ShootingTeamHasBetterFrontcourt", 1, 0},
    {"field goals", "ShootingTeamFGPercentageLeadOverOtherTeam", 1, 20.0f / 45.0f - 22.0f / 48.0f},
    {"field goals", "ShootingTeamFGPercentageLeadOverH1", 1, kNone},
    {"last period", "FGPercentageDifferenceLastQuarter", 0, 0.2f}, {"last period", "HomeFGPercentageLastQuarter", 0, 0.5f},
    {"last period", "AwayFGPercentageLastQuarter", 0, 0.3f},
    // Per-period figures
    {"per period", "ShooterAvgTotalPointsPerQuarter", 1, 6}, {"per period", "ShooterFieldGoalsAttemptedCurrentQuarter", 1, 3},
    {"per period", "ShooterTotalPointsCurrentQuarter", 1, 6}, {"per period", "AssisterAvgAssistsPerQuarter", 1, 2},
    {"per period", "RebounderAvgTotalReboundsPerQuarter", 2, 4}, {"per period", "BlockerBlocksCurrentQuarter", 2, 0},
    {"per period", "ShooterAvgFieldGoalsMadePerQuarter", 0, kNone},
    {"turnovers", "OffenseHasMoreTurnoversThanInH1", 1, 0}, {"turnovers", "DefenseHasMoreTurnoversThanInH1", 1, 0},
    {"turnovers", "OffenseThreePointShotsMadeThisQuarter", 1, 0},
    // Lineup quality by on-court slot
    {"lineup", "OffenseTeamIsGoodPassingTeam", 1, 1}, {"lineup", "OffenseTeamIsGoodInsideTeam", 1, 1},
    {"lineup", "OffenseTeamIsGoodThreePointTeam", 1, 0},
    // Without a value whatever the cue
    {"none", "CareerHighPoints", 1, kNone}, {"none", "OnFastBreak", 1, kNone}, {"none", "BiorhythmStreak", 1, 0},
};

TEST_F(SitVarSceneTest, EveryFamilyEvaluatesToTheValuesOfTheScene)
{
    // The position of each entry is the cue number in the rows. Entry 0 is null and stands for a
    // question without an event.
    const GameEvent* cues[] = {nullptr, made, rebound, foul, sub, timeout, injury};
    for (const Row& r : kRows) {
        const float v = Query(r.name, cues[r.cue]);
        // No value must match exactly. Other answers get a tolerance of a thousandth of their
        // size, and at least 0.001: 61 may be off by 0.061, 0.5 only by 0.001. Rows that expect
        // 2147483648 take the numeric branch, since that is not FLT_MAX.
        if (r.expected == kNone)
            EXPECT_EQ(v, FLT_MAX) << r.family << ": " << r.name << " cue " << r.cue;
        else
            EXPECT_NEAR(v, r.expected, 1e-3f * std::fmax(1.0f, std::fabs(r.expected)))
                << r.family << ": " << r.name << " cue " << r.cue;
    }
}

TEST_F(SitVarSceneTest, EveryVariableAnswersEveryCueOfTheLogWithoutFaulting)
{
    // Each stored event as the cue, and none: a value or no value, never NaN.
    for (int i = 0; i < kSitVarCount; ++i) {
        const DirectorVariable* e = &g_DirectorVariables[i];
        // Index 0 is used for the question without a cue, so stored events are read from index 1
        // up to, but not including, nextIndex.
        for (int k = 0; k < g_EventLog.nextIndex; ++k) {
            const GameEvent* cue = k == 0 ? nullptr : &g_EventLog.events[k];
            // Unlike Query, this passes time 0 and possession -1 even for a stored event. Only the
            // type and the event pointer tell the variable about its cue.
            const DirectorEvent de = {cue ? uint32_t(cue->type) : 0u, 0.0f, -1, cue};
            EXPECT_FALSE(std::isnan(Director_QueryVariable(&de, e))) << e->name << " cue " << k;
        }
    }
}

// Possessions are kept in a ring of four, picked by the lowest two bits of their id. Once a cue's
// possession is overwritten, scores and leads fall back to 0, player ids to -1 and shot details to
// no value.
TEST_F(SitVarSceneTest, ACueWhosePossessionLeftTheRingHasNoPossessionValues)
{
    // Four new possessions replace all four places in the ring, and so the one that holds the made
    // three. Their times start at 30, after the last event of the scene at 26.
    for (int i = 0; i < 4; ++i)
        Open(i % 2 ? &g_HomeTeam : &g_AwayTeam, 30.0f + float(i));
    // Checks the setup first: if the possession could still be found, the expectations below would
    // be testing something else.
    ASSERT_EQ(EvtLog_GetPossessionOfEvent(made), -1);
    // Zero and not 61: the current game score is used when there is no cue, not when the cue's
    // possession is gone.
    EXPECT_EQ(Query("HomeScore", made), 0.0f);
    EXPECT_EQ(Query("AwayScore", made), 0.0f);
    EXPECT_EQ(Query("OffenseLead", made), 0.0f);
    EXPECT_EQ(Query("ShooterPlayerID", made), -1.0f);
    EXPECT_EQ(Query("ShotType", made), FLT_MAX);
    EXPECT_EQ(Query("TeamStatOffenseTotalPoints", made), 0.0f);
    // The cue's own actor is still read.
    EXPECT_EQ(Query("PrimaryPlayerID", made), 100.0f);
    EXPECT_EQ(SitVar_GetOffenseTeamSlot(made), nullptr);
}

TEST_F(SitVarSceneTest, EmptyLineupSlotsOfASmallSidedGameAreSkipped)
{
    // A three-a-side street game: slots 4 and 5 hold nobody.
    g_GameSettings.GameType = kGameTypeRidOva;
    // Clearing the slot number makes the lookup by slot find nobody, while the player and his
    // ratings stay as they were. Any answer that still counted him would have to reach him by
    // another route.
    for (int slot = 4; slot <= 5; ++slot)
        Sim_FindPlayerBySlot(&g_HomeTeam, slot)->slot = 0;
    ASSERT_EQ(Sim_FindPlayerBySlot(&g_HomeTeam, 4), nullptr);
    // Only slots 4 and 5 count for the inside test: no player, no value.
    EXPECT_EQ(Query("OffenseTeamIsGoodInsideTeam", made), FLT_MAX);
    EXPECT_EQ(Query("OffenseTeamIsGoodReboundingTeam", made), FLT_MAX);
    // The others rate the players there are.
    EXPECT_EQ(Query("OffenseTeamIsGoodPassingTeam", made), 1.0f);
    // Three players at exactly 80 are enough for a good defensive team.
    for (int slot = 1; slot <= 3; ++slot)
        Sim_FindPlayerBySlot(&g_HomeTeam, slot)->record->ratings[kRatingDefense] = 80;
    EXPECT_EQ(Query("OffenseTeamIsGoodDefensiveTeam", made), 1.0f);
    // One point less on a single player is expected to turn the answer to 0, so the limit is
    // tested from both sides and the empty slots must not pull the result down.
    Sim_FindPlayerBySlot(&g_HomeTeam, 3)->record->ratings[kRatingDefense] = 79;
    EXPECT_EQ(Query("OffenseTeamIsGoodDefensiveTeam", made), 0.0f);
}

TEST_F(SitVarSceneTest, SharesOfATeamWithoutPointsHaveNoValue)
{
    // Clears the home team's game shooting only. The shooter keeps his 12 points, so the share
    // rows would divide 12 by 0 if they did not check the team total.
    TeamBox(false).Shooting[0] = {};
    // Two full periods left on the clock during period 2 make the time played 2 x 600 - 1200 = 0,
    // which takes away the divisor of the per-minute rate.
    g_GameClock = g_PeriodLength * 2.0f;
    g_SimPeriod = 2;
    EXPECT_EQ(Query("ShooterPercentageOfTeamPoints", made), FLT_MAX);
    EXPECT_EQ(Query("ShooterPercentageOfTotalTeamPoints", made), FLT_MAX);
    EXPECT_EQ(Query("OffensePointsInPaintPercentage", made), FLT_MAX);
    // No time played yet: no rate.
    EXPECT_EQ(Query("OffenseThreePointShotsMadePerMinute", made), FLT_MAX);
    // Ratios without attempts stay 0.
    EXPECT_EQ(Query("TeamStatOffenseFieldGoalsPercentage", made), 0.0f);
    EXPECT_EQ(Query("TeamStatOffenseFreeThrowsPercentage", made), 0.0f);
    // The comparison treats missing attempts differently from the plain percentage: that one reads
    // 0, but comparing it with the other team gives no value.
    EXPECT_EQ(Query("OffenseTeamStatCompareFGPercent", made), FLT_MAX);
}

} // namespace
