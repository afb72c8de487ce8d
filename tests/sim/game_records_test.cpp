// Per-team game records: the period blocks, the history rings, the team
// totals with their leaders and bench points, the possession tally and the
// per-frame clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeAccess.h"
#include "Game/sim/Referees.h"
#include "sim/records_fixture.h"

namespace {

// Builds the history word a test expects: seconds in the low bits, then block, kind and the made
// bit at their shifts. The clock must fit its own field, or it would spill into the block bits.
uint32_t Entry(uint32_t clock, uint32_t block, uint32_t kind, bool made)
{
    return clock | (block << kRecEntryBlockShift) | (kind << kRecEntryKindShift) | (made ? kRecEntryMade : 0u);
}

TEST(StatHistoryRing, TheRingOverwritesItsOldestEntryOnceFull)
{
    StatHistoryRing ring{};
    // A fresh ring starts writing at slot 1, and an all-zero slot means that no entry was stored
    // there.
    ring.WriteIndex = 1;
    EXPECT_EQ(Sim_HistoryLatest(&ring), nullptr);
    // Bits 17-31 of a slot are left as they were.
    ring.Entries[1] = 0xABC00000u;
    Rec_AddHistoryEntry(&ring, Entry(5, 1, 2, true));
    ASSERT_NE(Sim_HistoryLatest(&ring), nullptr);
    // Adding an entry replaces its own bits and keeps the upper ones that were already in the
    // slot.
    EXPECT_EQ(*Sim_HistoryLatest(&ring), 0xABC00000u | Entry(5, 1, 2, true));
    EXPECT_EQ(Sim_HistoryPrev(&ring, Sim_HistoryLatest(&ring)), nullptr);   // slot 0 is empty
    // 62 more entries fill slots 2 to 63, so the write index wraps to 0 while slot 0 is still
    // unused.
    for (uint32_t i = 2; i <= 63; ++i)
        Rec_AddHistoryEntry(&ring, Entry(i, 1, 1, false));
    EXPECT_EQ(ring.NewestIndex, 63);
    EXPECT_EQ(ring.WriteIndex, 0);
    EXPECT_EQ(ring.OldestIndex, 0);
    // The 64th entry goes to slot 0 and the 65th overwrites the first one.
    Rec_AddHistoryEntry(&ring, Entry(64, 2, 3, true));
    // After the second of these, slot 1 is newest and slot 2 is both the next to be written and
    // the oldest.
    Rec_AddHistoryEntry(&ring, Entry(65, 2, 3, true));
    EXPECT_EQ(ring.NewestIndex, 1);
    EXPECT_EQ(ring.WriteIndex, 2);
    EXPECT_EQ(ring.OldestIndex, 2);
    // The foreign upper bits last through the overwrite too, not just the first write.
    EXPECT_EQ(ring.Entries[1], 0xABC00000u | Entry(65, 2, 3, true));
    // Walking back from the newest reaches every other entry once.
    int count = 1;
    // Counting starts at 1 for the newest itself; 63 steps back then cover the 64 slots. The walk
    // has to stop at the oldest, or it would go round for ever.
    const uint32_t* e = Sim_HistoryLatest(&ring);
    while ((e = Sim_HistoryPrev(&ring, e)) != nullptr)
        ++count;
    EXPECT_EQ(count, 64);
    // Walking forward from the oldest stops before wrapping to it again.
    e = &ring.Entries[ring.OldestIndex];
    count = 1;
    while ((e = Sim_HistoryNext(&ring, e)) != nullptr)
        ++count;
    EXPECT_EQ(count, 64);
    // Null and a pointer just past the last slot both end a walk with null and are not used as
    // positions.
    EXPECT_EQ(Sim_HistoryPrev(&ring, nullptr), nullptr);
    EXPECT_EQ(Sim_HistoryNext(&ring, ring.Entries + 64), nullptr);
}

// Each test starts in live play of an exhibition with home on offence. The lists home and away
// belong to that game, so a test that starts another one has to fetch them again.
class GameRecords : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        StartWithRosters(kGameTypeExhibition);
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        // Set by hand because several tallies, such as the turnover for a lost pass, depend on
        // live play.
        g_SimGameState = kGameStateLive;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_GameClock = 600.0f;
    }

    // A counting field goal released by the player.
    void Release(SimPlayer* p, bool three = false)
    {
        // The shot's kind and the counting flag have to be set before the release is reported, as
        // the release notes them for the calls that end the shot.
        g_ShotIsFreeThrow = 0;
        g_ShotIsThree = three ? 1 : 0;
        g_ShotCounts = 1;
        g_Shooter = p;
        Rec_OnShotReleased(p);
    }

    // Reports a whole basket in game order: release, made, then the points. The second call enters
    // the shot in the history and the third counts the two-pointer, so a test can put a foul
    // between them.
    void MakeTwo(SimPlayer* p)
    {
        Release(p);
        Rec_OnShotMade(p);
        Rec_OnTwoPointMade(p);
    }
};

TEST_F(GameRecords, TheGameStartBindsTheRecordsAndMarksTheStarters)
{
    EXPECT_EQ(g_HomeTeam.gameRecord, &g_HomeTeamGameRecord);
    EXPECT_EQ(g_AwayTeam.gameRecord, &g_AwayTeamGameRecord);
    for (int i = 0; i < records::kRosterSize; ++i) {
        const PlayerGameStats* s = Sim_GetPlayerGameStats(&records::s_home[i]);
        ASSERT_NE(s, nullptr);
        // The players on the court are the first of the roster, so the index alone tells the
        // starters.
        const int started = i < int(home.size()) ? 1 : 0;
        // The starter mark is written to the total and to every period block, so each block can be
        // read on its own.
        for (int b = 0; b < kRecBlocks; ++b)
            EXPECT_EQ(s->Stats.Other[b].Started, started) << i;
        EXPECT_EQ(s->ShotHistory.WriteIndex, 1);
        // All playing-time clocks exist from the start, but those of the bench are paused.
        EXPECT_EQ(bool(s->PlayingTime.flags & kAnimTimerPaused), !started) << i;
        EXPECT_EQ(bool(Rst_GetGameRecord(&records::s_home[i])->GameFlags & kRstFlagOnCourt), bool(started));
    }
    EXPECT_EQ(Rst_GetGameRecord(home[0]->record)->Entity.Get(), &home[0]->ent);
    EXPECT_TRUE(g_HomeTeamGameRecord.PossessionTime.flags & kAnimTimerPaused);
    // The value is -1 until the totals are first rebuilt, which keeps it apart from a leader with
    // 0 points.
    EXPECT_EQ(g_HomeTeamGameRecord.PointsLeaderValue[0], -1);
    // A shot clock of -1 means that no shot of this possession has been timed yet.
    EXPECT_FLOAT_EQ(g_PossessionTally.ShotClock, -1.0f);
    PlayerRecord stray{};
    EXPECT_EQ(Sim_GetPlayerGameStats(&stray), nullptr);
}

TEST_F(GameRecords, CountersGoToTheTotalAndThePeriodBlock)
{
    // Block 0 is the game's total and periods have their own blocks, but the last block, 3, takes
    // period 3 and everything after it.
    struct Case {
        int32_t period;
        int block;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}};
    int made = 0;
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        MakeTwo(home[1]);
        ++made;
        EXPECT_EQ(Shooting(home[1]).TwoPointMade, made);
        // The baskets of periods 3 and 5 share block 3: after the fourth basket it holds 4 - 2 =
        // 2, while blocks 1 and 2 hold one each.
        EXPECT_EQ(Shooting(home[1], c.block).TwoPointMade, c.block == 3 ? made - 2 : 1) << c.period;
        EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Shooting[0].TwoPointAttempted, made);
    }
    // The runs go on across periods: four baskets in a row and eight points.
    EXPECT_EQ(Stats(home[1])->ConsecutiveFieldGoals, 4);
    EXPECT_EQ(Stats(home[1])->PointsSinceMiss, 8);
    EXPECT_EQ(g_HomeTeamGameRecord.ConsecutiveMadeBaskets, 4);
    // A miss of any kind ends the points run; a missed free throw leaves the field goals.
    g_ShotIsFreeThrow = 1;
    // A free throw has its own shooter variable, which has to name him as well.
    g_FreeThrowShooter = home[1];
    g_ShotCounts = 1;
    Rec_OnShotReleased(home[1]);
    Rec_OnShotMissed();
    EXPECT_EQ(Stats(home[1])->PointsSinceMiss, 0);
    EXPECT_EQ(Stats(home[1])->ConsecutiveFieldGoals, 4);
    EXPECT_EQ(Shooting(home[1]).FreeThrowsAttempted, 1);
    // A missed three is a field goal, so this time the player's and the team's basket runs both
    // end.
    Release(home[1], true);
    Rec_OnShotMissed();
    EXPECT_EQ(Stats(home[1])->ConsecutiveFieldGoals, 0);
    EXPECT_EQ(g_HomeTeamGameRecord.ConsecutiveMadeBaskets, 0);
    EXPECT_EQ(Shooting(home[1]).ThreePointAttempted, 1);
    const uint32_t* last = Sim_HistoryLatest(&Stats(home[1])->ShotHistory);
    ASSERT_NE(last, nullptr);
    // The kind of an entry is the shot's point value, here 3.
    EXPECT_EQ((*last & kRecEntryKindMask) >> kRecEntryKindShift, 3u);
    EXPECT_FALSE(*last & kRecEntryMade);
    // The miss is counted once, however the shot is seen to end.
    Rec_OnShotMissed();
    // The first miss closed the shot, so a second report finds nothing open and the attempts stay
    // at 1.
    EXPECT_EQ(Shooting(home[1]).ThreePointAttempted, 1);
}

TEST_F(GameRecords, AShotWithAFoulFlagIsNotCountedAndAnOffensiveFoulVoidsTheBasket)
{
    Release(home[0]);
    // The last two arguments mark a shooting foul and an offensive foul. Here it is the first
    // kind, charged to the defender and to his team.
    Rec_OnFoul(away[0], home[0], 1, 0);
    Rec_OnShotMade(home[0]);
    // The foul flag keeps the shot out of the history and out of the basket run.
    EXPECT_EQ(Sim_HistoryLatest(&Stats(home[0])->ShotHistory), nullptr);
    EXPECT_EQ(Stats(home[0])->ConsecutiveFieldGoals, 0);
    EXPECT_EQ(Other(away[0]).Fouls, 1);
    EXPECT_EQ(g_AwayTeamGameRecord.TeamFouls[0], 1);
    EXPECT_EQ(Other(away[0]).Turnovers, 0);
    // The shooting foul still lets the basket's points count (and one).
    Rec_OnTwoPointMade(home[0]);
    EXPECT_EQ(Shooting(home[0]).TwoPointMade, 1);

    // The foul flag outlives its shot and has to be cleared, or the next one would also go
    // uncounted.
    Rec_ClearShotFouled();
    Release(home[0]);
    Rec_OnFoul(home[0], away[0], 0, 1);
    EXPECT_EQ(Other(home[0]).Turnovers, 1);
    // An offensive foul is a turnover but adds nothing to the team fouls.
    EXPECT_EQ(g_HomeTeamGameRecord.TeamFouls[0], 0);
    Rec_OnShotMade(home[0]);
    Rec_OnTwoPointMade(home[0]);
    // Still one of one from the first basket: the voided shot counts neither as made nor as
    // attempted.
    EXPECT_EQ(Shooting(home[0]).TwoPointMade, 1);
    EXPECT_EQ(Shooting(home[0]).TwoPointAttempted, 1);
}

TEST_F(GameRecords, AShotWithTheClockOutIsNotRecordedUnlessAFreeThrow)
{
    g_GameClock = 0.0f;
    Release(home[0]);
    // No shooter is noted, so later calls about this shot have nothing to work on.
    EXPECT_EQ(g_PossessionTally.Shooter, nullptr);
    EXPECT_EQ(g_PossessionTally.ShotsThisPossession, 0);
    // The clock is still at 0; free throws may be shot after time has run out.
    g_ShotIsFreeThrow = 1;
    Rec_OnShotReleased(home[0]);
    EXPECT_EQ(g_PossessionTally.Shooter, home[0]->record);
    // The first free throw of a possession is not a shot of it.
    EXPECT_EQ(g_PossessionTally.ShotsThisPossession, 0);
    EXPECT_EQ(g_PossessionTally.ShotValue, 1);
}

TEST_F(GameRecords, SecondChancePointsOfAnyOvertimeGoToTheLastBlock)
{
    // Period 4 is written to the last block, 3, the one period 3 uses as well.
    g_SimPeriod = 4;
    Release(home[0]);
    Rec_OnShotMissed();
    // The offensive rebound after the miss is what makes the next basket a second-chance one.
    Rec_OnOffensiveRebound(home[1]);
    MakeTwo(home[1]);
    // Index 0 is the total and index 3 the block, so the same two points appear in both.
    EXPECT_EQ(g_HomeTeamGameRecord.SecondChancePoints[0], 2);
    EXPECT_EQ(g_HomeTeamGameRecord.SecondChancePoints[3], 2);
    EXPECT_EQ(Rebounds(home[1], 3).OffensiveRebounds, 1);
    // The possession ring holds the basket.
    const uint32_t* e = Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(*e & kRecEntryBlockMask, 3u << kRecEntryBlockShift);
    EXPECT_TRUE(*e & kRecEntryMade);
    // The release took place with 600 seconds on the clock, which the low bits hold.
    EXPECT_EQ(*e & kRecEntryClockMask, 600u);
}

// The scrimmage's clock never runs out: its shots are entered with the
// clock field's largest value (the conversion of the endless clock itself is
// undefined, which the sanitizer build reports), and so are clocks the
// field's ten bits cannot hold.
TEST_F(GameRecords, AScrimmageShotIsEnteredWithTheLargestClockSeconds)
{
    StartWithRosters(kGameTypePractice, kPracticeScrimmage);
    // A new game was started, so the list fetched in set-up must not be used any more.
    home = Team(g_HomeTeam);
    REF_StartScrimmage();
    ASSERT_TRUE(std::isinf(g_GameClock));
    Release(home[0]);
    Rec_OnShotMissed();
    const uint32_t* shot = Sim_HistoryLatest(&Stats(home[0])->ShotHistory);
    ASSERT_NE(shot, nullptr);
    // Comparing with the mask itself checks that all ten bits are set, which is 1023.
    EXPECT_EQ(*shot & kRecEntryClockMask, kRecEntryClockMask);
    MakeTwo(home[1]);
    const uint32_t* basket = Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory);
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(*basket & kRecEntryClockMask, kRecEntryClockMask);

    struct Case {
        float clock;
        uint32_t seconds;
    };
    // Fractions are dropped, so 1022.9 gives 1022 and 0.5 gives 0. Values above the field stop at
    // 1023 and negative ones at 0.
    const Case cases[] = {{1200.0f, 1023u}, {1023.5f, 1023u}, {1022.9f, 1022u}, {0.5f, 0u}, {-3.0f, 0u}};
    for (const Case& c : cases) {
        g_GameClock = c.clock;
        MakeTwo(home[1]);
        const uint32_t* e = Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(*e & kRecEntryClockMask, c.seconds) << c.clock;
    }
}

TEST_F(GameRecords, InTheStreetGameATwoInThePaintOnTheBreakAddsTheTwoPointValue)
{
    StartWithRosters(kGameTypeRidOva);
    home = Team(g_HomeTeam);
    // The second start replaced the game of the fixture, so live play, the two sides and the clock
    // are set again.
    g_SimGameState = kGameStateLive;
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    g_GameClock = 100.0f;
    // In the lane of the basket the home team attacks.
    const float dir = float(g_HomeTeam.gameState->Direction);
    // The direction is +1 or -1, so the spot lies at the attacked end whichever way home plays.
    Place(home[0], 50.0f, 1100.0f * dir);
    // Opened by hand, as no change of possession takes place here.
    g_PossessionTally.FastBreakOpen = 1;
    const int block = Rec_GetCurrentBlock();
    MakeTwo(home[0]);
    // A two counts 1 in this game type, and the paint and fast-break tallies add that value, not
    // 2.
    EXPECT_EQ(Shooting(home[0]).PointsInPaint, 1);
    EXPECT_EQ(Shooting(home[0], block).PointsInPaint, 1);
    EXPECT_EQ(Shooting(home[0]).FastBreakPoints, 1);
    EXPECT_EQ(Shooting(home[0], block).FastBreakPoints, 1);
    // The basket uses up the fast break; a second one would not count as part of it.
    EXPECT_EQ(g_PossessionTally.FastBreakOpen, 0);
    EXPECT_TRUE(*Sim_HistoryLatest(&Stats(home[0])->ShotHistory) & kRecEntryLane);
}

TEST_F(GameRecords, TeamTotalsLeadersAndBenchPointsComeFromThePlayers)
{
    // Player 6 is on the bench: his points are bench points.
    SimPlayer* starter = home[2];
    // One free throw and one two make 3 points for the starter.
    Rec_OnFreeThrowMade(starter);
    MakeTwo(starter);
    PlayerGameStats* bench = Sim_GetPlayerGameStats(&records::s_home[6]);
    ASSERT_NE(bench, nullptr);
    // Written straight into the total and block 1, so the team gets these points only through the
    // rebuild.
    bench->Stats.Shooting[0].ThreePointMade = 1;
    bench->Stats.Shooting[1].ThreePointMade = 1;
    bench->Stats.Other[0].Fouls = 2;
    // Two players level on fouls: the earlier one of the roster stays in front.
    Sim_GetPlayerGameStats(&records::s_home[7])->Stats.Other[0].Fouls = 2;
    Rec_RebuildAllTeamTotals();
    const TeamGameRecord& r = g_HomeTeamGameRecord;
    // 3 from the starter and 3 from the bench. The bench's share appears on its own below.
    EXPECT_EQ(Rec_GetPoints(&r.Totals.Stats, 0), 6);
    EXPECT_EQ(r.BenchPoints[0], 3);
    EXPECT_EQ(r.BenchPoints[1], 3);
    // The starter mark is a flag and is not summed into the team's totals.
    EXPECT_EQ(r.Totals.Stats.Other[0].Started, 0);
    EXPECT_EQ(r.PointsLeaders[0].Get(), starter->record);
    // Both leaders have 3 points; the starter is first because he comes earlier in the roster.
    EXPECT_EQ(r.PointsLeaderValue[0], 3);
    EXPECT_EQ(r.PointsLeaders[1].Get(), &records::s_home[6]);
    EXPECT_EQ(r.PointsLeaderValue[1], 3);
    // Third place goes to a player with 0 points, and among equals that is the first of the
    // roster.
    EXPECT_EQ(r.PointsLeaderValue[2], 0);
    EXPECT_EQ(r.PointsLeaders[2].Get(), &records::s_home[0]);
    EXPECT_EQ(r.FoulsLeaders[0].Get(), &records::s_home[6]);
    EXPECT_EQ(r.FoulsLeaders[1].Get(), &records::s_home[7]);
    EXPECT_EQ(r.Totals.Stats.Other[0].Fouls, 4);
    EXPECT_EQ(Rec_GetPoints(&g_AwayTeamGameRecord.Totals.Stats, 0), 0);
}

TEST_F(GameRecords, AnAssistNeedsACatchWithinTwoSecondsOfTheShot)
{
    // A pass is pending while it is in the air; the catch turns its passer into the one who may
    // get an assist.
    Rec_OnPass(home[1]);
    EXPECT_EQ(g_PossessionTally.PendingPasser, home[1]);
    Rec_OnPassCaught();
    EXPECT_EQ(g_AssistPasser, home[1]);
    EXPECT_EQ(g_PossessionTally.PendingPasser, nullptr);
    // The game clock runs down, so taking a second off it makes the catch one second old.
    g_GameClock -= 1.0f;
    EXPECT_FLOAT_EQ(Rec_GetCatchAndShootFactor(), 1.0f);
    MakeTwo(home[0]);
    EXPECT_EQ(Other(home[1]).Assists, 1);
    EXPECT_EQ(g_LastAssister, home[1]);
    EXPECT_EQ(g_LastScorer, home[0]);
    EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Other[0].Assists, 1);

    Rec_OnPass(home[1]);
    Rec_OnPassCaught();
    g_GameClock -= 1.5f;
    // The factor is 1 one second after the catch, 0.75 after 1.5 s and 0 after 2.5 s, past the
    // two-second window.
    EXPECT_FLOAT_EQ(Rec_GetCatchAndShootFactor(), 0.75f);
    g_GameClock -= 1.0f;
    EXPECT_FLOAT_EQ(Rec_GetCatchAndShootFactor(), 0.0f);
    MakeTwo(home[0]);
    // The second basket comes 2.5 s after the catch and leaves the assists at 1.
    EXPECT_EQ(Other(home[1]).Assists, 1);
}

TEST_F(GameRecords, AChangeOfPossessionClosesTheShotAndChargesAPassInTheAir)
{
    Anim_TimerResume(&g_GameClockNode);
    // Starts home's possession clock, so that the change below has a running clock to stop.
    Rec_SwitchPossessionClocks(&g_HomeTeam, &g_AwayTeam);
    Release(home[0], true);
    Rec_OnShotMissed();
    Rec_OnPass(home[1]);
    // The order counts: the missed three is still the possession's last shot, and the pass has not
    // been caught when the ball changes hands.
    Rec_OnPossessionChange(&g_AwayTeam, &g_HomeTeam);
    // A pass still in the air at the change is charged to the passer, and the pending pass is
    // cleared.
    EXPECT_EQ(Other(home[1]).Turnovers, 1);
    EXPECT_EQ(g_PossessionTally.PendingPasser, nullptr);
    EXPECT_EQ(g_PossessionTally.ShotsThisPossession, 0);
    EXPECT_FLOAT_EQ(g_PossessionTally.ShotClock, -1.0f);
    const uint32_t* e = Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory);
    ASSERT_NE(e, nullptr);
    // No basket ended this possession, so the change itself enters the missed three in home's
    // ring.
    EXPECT_EQ((*e & kRecEntryKindMask) >> kRecEntryKindShift, 3u);
    EXPECT_FALSE(*e & kRecEntryMade);
    EXPECT_TRUE(g_HomeTeamGameRecord.PossessionTime.flags & kAnimTimerPaused);
    EXPECT_FALSE(g_AwayTeamGameRecord.PossessionTime.flags & kAnimTimerPaused);
    // A change in live play opens the break for the new offence, with two seconds before the
    // defenders are first counted.
    EXPECT_EQ(g_PossessionTally.FastBreakOpen, 1);
    EXPECT_FLOAT_EQ(g_PossessionTally.FastBreakTimer, 2.0f);
    // Outside live play the window stays closed and a pass is no turnover.
    g_SimGameState = kGameStateInbound;
    Rec_OnPass(away[1]);
    Rec_OnPossessionChange(&g_HomeTeam, &g_AwayTeam);
    EXPECT_EQ(Other(away[1]).Turnovers, 0);
    EXPECT_EQ(g_PossessionTally.FastBreakOpen, 0);
}

TEST_F(GameRecords, TheFastBreakClosesWhenTheDefenceIsBackOrAfterSixSeconds)
{
    const float d = float(g_HomeTeam.gameState->Direction);
    // The ball at centre court is the mark: players further along the attack direction count as
    // ahead of it or back on defence.
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = 0.0f;
    for (SimPlayer* p : home)
        Place(p, 0.0f, -500.0f * d);   // all behind the ball
    for (SimPlayer* p : away)
        Place(p, 0.0f, -600.0f * d);
    Place(home[0], 0.0f, 200.0f * d);  // one attacker ahead
    Place(away[0], 0.0f, 300.0f * d);  // one defender back
    Place(away[1], 200.0f, 300.0f * d);
    // Opens the break with one attacker ahead and two defenders back.
    Rec_OnPossessionChange(&g_HomeTeam, &g_AwayTeam);
    // Two back against one ahead holds; it is judged only after 2 s.
    for (int i = 0; i < 150; ++i) {
        // 150 frames are 2.5 s, so the judging has begun by the end of the loop and two against
        // one has kept the break open.
        g_SimFrameDt = 1.0f / 60.0f;
        Rec_UpdateTimers();
    }
    EXPECT_EQ(g_PossessionTally.FastBreakOpen, 1);
    // A third defender back against the one attacker closes the break on the next update.
    Place(away[2], -200.0f, 300.0f * d);
    g_SimFrameDt = 1.0f / 60.0f;
    Rec_UpdateTimers();
    EXPECT_EQ(g_PossessionTally.FastBreakOpen, 0);

    // Sends the third defender away again, so that only the time limit can end the second break.
    Place(away[2], 0.0f, -600.0f * d);
    Rec_OnPossessionChange(&g_HomeTeam, &g_AwayTeam);
    int frames = 0;
    // The bound stops the loop if the break never closes; it should take about 360 frames.
    while (g_PossessionTally.FastBreakOpen && frames < 1000) {
        Rec_UpdateTimers();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 6.0f, 0.05f);
}

TEST_F(GameRecords, StealsBlocksAndGoaltendingGoToTheNotedPlayers)
{
    // Notes who took the ball from whom. The steal itself names only the taker, so the turnover is
    // charged from this note.
    Rec_SetStealPair(away[0], home[0]);
    Rec_OnSteal(away[0]);
    EXPECT_EQ(Other(away[0]).Steals, 1);
    EXPECT_EQ(Other(home[0]).Turnovers, 1);
    EXPECT_EQ(g_AwayTeamGameRecord.Totals.Stats.Other[0].Steals, 1);

    Release(home[1]);
    Rec_OnBlock(away[2], home[1]);
    EXPECT_EQ(Other(away[2]).Blocks, 1);
    // The frame of the block is kept because the goaltending call that follows uses it to tell
    // whether the block still has to be taken back.
    EXPECT_EQ(g_PossessionTally.BlockFrame, g_SimFrameNumber);
    // Called goaltending in the same frame takes the block back and counts the basket.
    Rec_OnGoaltendingBasket(away[2], home[1]);
    EXPECT_EQ(Other(away[2]).Blocks, 0);
    EXPECT_EQ(Other(away[2], Rec_GetCurrentBlock()).Blocks, 0);
    EXPECT_TRUE(*Sim_HistoryLatest(&Stats(home[1])->ShotHistory) & kRecEntryMade);
    // The second call finds no block left to take back, so the count stays at 0 and does not go
    // below it.
    Rec_OnGoaltendingBasket(away[2], home[1]);
    EXPECT_EQ(Other(away[2]).Blocks, 0);
}

TEST_F(GameRecords, TurnoversOfTheBallOutOfBoundsAndViolations)
{
    GiveBall(home[0]);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // The ball is loose by now, so the turnover goes to the player who held it last.
    Rec_OnBallOutOfBounds(0);
    EXPECT_EQ(Other(home[0]).Turnovers, 1);
    // A defender's last touch is no turnover of his.
    GiveBall(away[0]);
    // Home is named as the offence again after the away player took the ball, which makes him a
    // defender for this call.
    g_OffenseTeam = &g_HomeTeam;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Rec_OnBallOutOfBounds(0);
    EXPECT_EQ(Other(away[0]).Turnovers, 0);
    // After a counting shot it is a miss.
    Release(home[2]);
    Rec_OnBallOutOfBounds(1);
    // The shot is still open, so going out closes it as an attempt and no turnover is charged.
    EXPECT_EQ(Shooting(home[2]).TwoPointAttempted, 1);
    EXPECT_EQ(Other(home[2]).Turnovers, 0);
    Rec_OnPlayerOutOfBounds(home[3]);
    Rec_OnViolation(home[3]);
    EXPECT_EQ(Other(home[3]).Turnovers, 2);
    // One for the ball out of bounds, one for stepping out and one for the violation.
    EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Other[0].Turnovers, 3);
}

TEST_F(GameRecords, TheUsersStatisticsFollowTheBoxScoreOfThePlayersTheyDrive)
{
    // User slot 0 drives the home team and slot 1 the away team, so each entry must turn up on the
    // right user's line.
    for (SimPlayer* p : home)
        Drive(p, 0);
    for (SimPlayer* p : away)
        Drive(p, 1);
    // Port -1 hands this player back to the computer; he is used at the end to check that nobody
    // is credited for him.
    home[4]->ent.control->port = -1;

    MakeTwo(home[0]);
    Release(home[0], true);
    Rec_OnShotMissed();
    g_ShotIsFreeThrow = 1;
    g_ShotIsThree = 0;
    Rec_OnShotReleased(home[0]);
    Rec_OnFreeThrowMade(home[0]);
    // Three free throws follow each other: one made, one of the keep-ball kind and one missed. The
    // user gets 1 of 2, the box score has 2 made.
    Rec_OnShotReleased(home[0]);
    Rec_OnKeepBallFreeThrowMade(home[0]);
    Rec_OnShotReleased(home[0]);
    Rec_OnShotMissed();
    g_ShotIsFreeThrow = 0;
    const UserStatRecord& shooter = UserLine(0, home[0]);
    EXPECT_EQ(shooter.fieldGoalsMade, 1u);
    EXPECT_EQ(shooter.fieldGoalsAttempted, 2u);
    EXPECT_EQ(shooter.threesMade, 0u);
    EXPECT_EQ(shooter.threesAttempted, 1u);
    // The keep-ball free throw is in the box score only.
    EXPECT_EQ(shooter.freeThrowsMade, 1u);
    EXPECT_EQ(shooter.freeThrowsAttempted, 2u);
    // The box score counts the keep-ball free throw, so it differs from the user's line on
    // purpose.
    EXPECT_EQ(Shooting(home[0]).FreeThrowsMade, 2);

    Rec_OnPass(home[1]);
    Rec_OnPassCaught();
    MakeTwo(home[2]);
    EXPECT_EQ(UserLine(0, home[1]).assists, 1u);
    Rec_OnOffensiveRebound(home[2]);
    Rec_OnDefensiveRebound(away[0]);
    EXPECT_EQ(UserLine(0, home[2]).offensiveRebounds, 1u);
    EXPECT_EQ(UserLine(1, away[0]).defensiveRebounds, 1u);

    Release(home[1]);
    Rec_OnBlock(away[2], home[1]);
    EXPECT_EQ(UserLine(1, away[2]).blocks, 1u);
    Rec_OnGoaltendingBasket(away[2], home[1]);
    // Taking back the block also lowers the user's count, so his line follows the box score.
    EXPECT_EQ(UserLine(1, away[2]).blocks, 0u);

    // Of the two fouls only this offensive one is a turnover; with the violation and the step out
    // of bounds that makes 3.
    Rec_OnFoul(home[3], away[3], 0, 1);
    Rec_OnFoul(home[3], away[3], 0, 0);
    Rec_OnViolation(home[3]);
    Rec_OnPlayerOutOfBounds(home[3]);
    EXPECT_EQ(UserLine(0, home[3]).turnovers, 3u);
    Rec_OnPass(away[1]);
    // The pass before this was not caught, so the change charges the passer, also on his user's
    // line.
    Rec_OnPossessionChange(&g_HomeTeam, &g_AwayTeam);
    EXPECT_EQ(UserLine(1, away[1]).turnovers, 1u);

    // The computer's player counts for nobody.
    MakeTwo(home[4]);
    Rec_OnViolation(home[4]);
    EXPECT_EQ(Other(home[4]).Turnovers, 1);
    // A slot need not hold a line for him at all; if one exists, it must be empty.
    for (int c : {0, 1})
        for (const UserStatRecord& r : g_UserStatSlots[c].records)
            if (r.player == home[4]->record) {
                EXPECT_EQ(r.fieldGoalsMade, 0u);
                EXPECT_EQ(r.turnovers, 0u);
            }
}

TEST_F(GameRecords, PlayingTimeRunsOnCourtAndSurvivesASubstitutionUndone)
{
    // Playing time hangs on the game clock, so the clock has to run for the minutes to be
    // measured.
    Anim_TimerResume(&g_GameClockNode);
    PlayerRecord* out = home[0]->record;
    PlayerRecord* in = &records::s_home[6];
    PlayerRecord* other = home[1]->record;
    // home[1] goes out and comes back in within one list.
    const RecSubstitution list[] = {{0, out, in}, {0, other, &records::s_home[7]}, {0, &records::s_home[7], other}};
    // The entries are applied in order, and the result counts: the player who left and came back
    // ends on the court with his clock running.
    Rec_OnSubstitutions(list, 3);
    Anim_TimerAdvanceRoot(1.0f);
    // One second was advanced after the exchange. The incoming player has it, the one who left has
    // 0, as no time passed before.
    EXPECT_FLOAT_EQ(Sim_GetPlayerGameStats(in)->PlayingTime.time, 1.0f);
    EXPECT_FLOAT_EQ(Sim_GetPlayerGameStats(out)->PlayingTime.time, 0.0f);
    EXPECT_FLOAT_EQ(Sim_GetPlayerGameStats(other)->PlayingTime.time, 1.0f);
    // Under a stopped game clock nobody's minutes run.
    Anim_TimerPause(&g_GameClockNode);
    const float t = Sim_GetPlayerGameStats(other)->PlayingTime.time;
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_FLOAT_EQ(Sim_GetPlayerGameStats(other)->PlayingTime.time, t);
    // The clock past zero at a period end comes off the players' minutes.
    g_GameClock = -0.25f;
    // Notes the quarter second the clock ran past zero. The next timer update takes it off the
    // minutes and resets the note, so it is not taken twice.
    Rec_OnPeriodEnd();
    Rec_UpdateTimers();
    EXPECT_FLOAT_EQ(Sim_GetPlayerGameStats(other)->PlayingTime.time, t - 0.25f);
    EXPECT_FLOAT_EQ(g_ClockOvershoot, 0.0f);
    // A stoppage that puts the clock back up to its restart minimum takes
    // the seconds it adds off the players' minutes: they are played again.
    g_GameClock = 0.15f;
    // Raises the clock from 0.15 s to the minimum. The check below expects 0.25 s off the minutes,
    // the amount by which it was raised.
    ref_access::StopGameClock();
    EXPECT_FLOAT_EQ(g_GameClock, kRefStoppedClockMinimum);
    Rec_UpdateTimers();
    EXPECT_NEAR(Sim_GetPlayerGameStats(other)->PlayingTime.time, t - 0.25f - 0.25f, 1e-5f);
    // Above the minimum nothing is added to the clock, so the minutes keep their value of t - 0.5.
    g_GameClock = 3.0f;
    ref_access::StopGameClock();
    Rec_UpdateTimers();
    EXPECT_NEAR(Sim_GetPlayerGameStats(other)->PlayingTime.time, t - 0.5f, 1e-5f);
}

TEST_F(GameRecords, BlockScoresAreKeptOnceAPeriodIsHalfOver)
{
    // Half of 600 is 300: with 400 seconds left nothing is kept, with 299 the score is.
    g_PeriodLength = 600.0f;
    g_GameClock = 400.0f;
    MakeTwo(home[0]);
    Rec_UpdateMidPeriodScores();
    EXPECT_EQ(Rec_GetBlockScore(0, 1), 0);
    g_GameClock = 299.0f;
    Rec_UpdateMidPeriodScores();
    EXPECT_EQ(Rec_GetBlockScore(0, 1), 2);
    EXPECT_EQ(Rec_GetBlockScore(1, 1), 0);
    // Block 2 gets the points of period 2 alone, so it shows 0 and block 1 keeps its 2.
    g_SimPeriod = 2;
    Rec_UpdateMidPeriodScores();
    EXPECT_EQ(Rec_GetBlockScore(0, 2), 0);
    EXPECT_EQ(Rec_GetBlockScore(0, 1), 2);
    // A block that does not exist reads as 0.
    EXPECT_EQ(Rec_GetBlockScore(0, 9), 0);
}

TEST_F(GameRecords, NothingIsCountedInPracticeWithoutRules)
{
    StartWithRosters(kGameTypePractice, kPracticeStandard);
    home = Team(g_HomeTeam);
    away = Team(g_AwayTeam);
    g_GameClock = 100.0f;
    // Each kind of report is made once; every counting call has to check the mode for itself.
    MakeTwo(home[0]);
    Rec_OnFreeThrowMade(home[0]);
    Rec_OnDefensiveRebound(home[1]);
    Rec_OnFoul(away[0], home[0], 0, 0);
    Rec_SetStealPair(away[0], home[0]);
    Rec_OnSteal(away[0]);
    const GameStatBlock zero{};
    // Compares the whole shooting array, total and period blocks alike, with zeros.
    EXPECT_EQ(std::memcmp(Stats(home[0])->Stats.Shooting, zero.Shooting, sizeof zero.Shooting), 0);
    EXPECT_EQ(Rebounds(home[1]).DefensiveRebounds, 0);
    EXPECT_EQ(Other(away[0]).Fouls, 0);
    EXPECT_EQ(Other(away[0]).Steals, 0);
}

} // namespace
