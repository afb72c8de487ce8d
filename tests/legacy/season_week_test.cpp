// The season run without screens on the default data set: the queue and its
// batches, one simulated game's records, a whole season to its end with its
// standings, the weekly processing and the year end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "Game/ai/Legacy/Leaders.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/ScreenServices.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Drives the season simulator over a full schedule and checks its bookkeeping from the outside.
// The fixture loads a schedule, begins a simulation and installs a hook that appends simulated
// games to s_hooked, so a test can count simulations without trusting the scores. A game stands in
// the schedule twice, once under each of its teams, and AllEntries returns both copies, so entry
// totals are twice the number of games. A test queues games with one of the Season_ calls, and
// RunQueue then steps the simulation until it reports 100. The hook list, settings and season data
// are global, so SetUp has to clear the list before a test starts.
std::vector<SeasonGame*> s_hooked;
void RecordHooked(SeasonGame* game) { s_hooked.push_back(game); }

class SeasonWeek : public DefaultSeasonTest {
protected:
    // The base fixture goes first because the loops below write into the roster it provides. The
    // schedule must be loaded before the simulation begins, and the hook comes last so that the
    // list holds only games of the test itself.
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        // The fixed seed makes the simulated scores repeat from run to run.
        ZkRandom_SeedGlobal(77);
        Rpi_ResetAll();
        StatLine_ResetSeason();
        // Injuries in the roster data are removed, so an injury seen by a test is one that the
        // test or its simulated games made.
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
            PlayerRecord* p = Save_GetSlotPlayer(slot);
            p->injuryType = 0;
            p->injuryDuration = 0;
        }
        Season_LoadSchedule(-1);
        ASSERT_NE(Season_GetBlock(), nullptr);
        Season_BeginSimulation();
        s_hooked.clear();
        Season_SetGameHook(RecordHooked);
    }
    void TearDown() override
    {
        // The hook is taken out before anything else is torn down, so nothing can append to
        // s_hooked after the test.
        Season_SetGameHook(nullptr);
        Season_EndSimulation();
        DefaultSeasonTest::TearDown();
    }

    static std::vector<SeasonGame*> AllEntries()
    {
        // Entries come team by team and in schedule order within a team. The pointers lead into
        // the schedule itself: writes through them change the season, and they should be fetched
        // again after another schedule is loaded.
        std::vector<SeasonGame*> all;
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            TeamSchedule* s = Season_GetTeamSchedule(t);
            for (int i = 0; i < s->gameCount; ++i)
                all.push_back(&s->games[i]);
        }
        return all;
    }
    // The home score alone decides, so both copies of a game have to be asked separately.
    static bool Played(const SeasonGame* g) { return g->homeScore != kSeasonUnplayedScore; }
    static void MarkPlayed(SeasonGame* g)
    {
        // Unequal scores, because a finished game is never level. Only the entry given is written;
        // its mirror under the other team stays as it was.
        g->homeScore = 70;
        g->awayScore = 60;
    }
    // Runs the queued games to the end; the number of steps it took.
    static int RunQueue()
    {
        // The call that returns 100 ends the loop before it is counted, so a run of n calls
        // returns n - 1. Progress may stand still between steps but not fall, and last starts at
        // -1 so that a first progress of 0 passes. The limit of 20000 ends a run that never gets
        // to 100; the caller's checks then show the unplayed games.
        int steps = 0;
        int progress = 0;
        int last = -1;
        while ((progress = Season_StepSimulation()) < 100 && steps < 20000) {
            EXPECT_GE(progress, last);
            last = progress;
            ++steps;
        }
        return steps;
    }
    // The first unplayed entry of the week, in team order.
    static SeasonGame* FirstGameOfWeek(int week)
    {
        // Matches on the week number alone and does not look at scores, so it is called before
        // games of that week are played. Callers must check for null, the answer for a week
        // without entries.
        for (SeasonGame* g : AllEntries())
            if (g->week == week)
                return g;
        return nullptr;
    }
};

// An empty queue has to answer 100 at once, since loops such as RunQueue end on that value. The
// second half takes the queue buffer away first: the request to queue the rest of the season then
// leaves the count at 0 instead of writing anywhere.
TEST_F(SeasonWeek, NothingQueuedReportsDoneAtOnce)
{
    EXPECT_EQ(Season_StepSimulation(), 100);
    Season_EndSimulation();   // no queue buffer: nothing can be queued
    Season_StartSimulateRest();
    EXPECT_EQ(Season_GetQueuedCount(), 0);
    EXPECT_EQ(Season_StepSimulation(), 100);
    EXPECT_TRUE(s_hooked.empty());
}

// The settings the simulator plays by.
TEST_F(SeasonWeek, TheSimulatorPlaysByTheGameSettings)
{
    struct Case {
        int half, foulOut, period, overtime, fouls;
    };
    // Each row gives half length and foul-out rule, then the expected period, overtime and foul
    // limit. The overtimes fit half the period rounded up and held between 1 and 5: 5 gives 3, 20
    // stops at 5 and 0 is raised to 1. A foul-out rule of 0 means the usual 5 fouls.
    const Case cases[] = {
        {20, 5, 20, 5, 5}, {8, 0, 8, 4, 5}, {5, 3, 5, 3, 3}, {1, 6, 1, 1, 6}, {0, 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        g_GameSettings.OptHalfLength = c.half;
        g_GameSettings.RuleFoulOut = c.foulOut;
        // The settings are copied into g_SeasonGameWork when a simulation begins, so a changed
        // option needs a new begin before it shows.
        Season_BeginSimulation();
        EXPECT_EQ(g_SeasonGameWork.periodMinutes, c.period) << c.half;
        EXPECT_EQ(g_SeasonGameWork.overtimeMinutes, c.overtime) << c.half;
        EXPECT_EQ(g_SeasonGameWork.foulLimit, c.fouls) << c.foulOut;
    }
}

// A hundred queued references make one more game a batch, up to 15.
TEST_F(SeasonWeek, BatchesGrowWithTheQueue)
{
    const std::vector<SeasonGame*> all = AllEntries();
    // The largest case leaves 3000 entries unplayed, so the schedule must hold more than that.
    ASSERT_GT(all.size(), 3000u);
    // The batch is the queued count divided by 100 and held between 1 and 15. So 250 gives 2, 199
    // gives 1, 50 is raised from 0 to 1, and 1600 is cut from 16 to 15.
    const int cases[][2] = {{250, 2}, {50, 1}, {3000, 15}, {1, 1}, {199, 1}, {1600, 15}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < all.size(); ++i) {
            // Scores are cleared in each case because the marks of the case before are still in
            // the schedule.
            all[i]->homeScore = all[i]->awayScore = kSeasonUnplayedScore;
            if (int(i) >= c[0])
                MarkPlayed(all[i]);
        }
        Season_StartSimulateRest();
        EXPECT_EQ(Season_GetQueuedCount(), c[0]);
        EXPECT_EQ(Season_GetBatchSize(), c[1]) << c[0] << " queued";
    }
}

TEST_F(SeasonWeek, AWeekQueuesItsUnplayedGamesOnly)
{
    std::vector<SeasonGame*> week3;
    for (SeasonGame* g : AllEntries())
        if (g->week == 3)
            week3.push_back(g);
    ASSERT_GE(week3.size(), 4u);
    // Only one copy is marked, and the mirror still counts as unplayed, so the queue is one entry
    // shorter and not two.
    MarkPlayed(week3[0]);
    Season_StartSimulateWeek(3);
    EXPECT_EQ(Season_GetQueuedCount(), int(week3.size()) - 1);
    RunQueue();
    for (SeasonGame* g : AllEntries())
        EXPECT_EQ(Played(g), g->week == 3) << g->team << " week " << int(g->week);
}

// One game: both copies carry the result, the records follow, the marks go.
TEST_F(SeasonWeek, ASimulatedGameIsRecordedOnce)
{
    SeasonGame* game = FirstGameOfWeek(0);
    ASSERT_NE(game, nullptr);
    SeasonGame* mirror = Season_GetMirrorGame(game);
    // Both copies get the play mark, as the two stand for one game; simulating it must take the
    // mark off.
    game->flags |= kSeasonGamePlayMark;
    mirror->flags |= kSeasonGamePlayMark;
    const int home = Season_GetGameHomeTeam(game);
    const int away = Season_GetGameAwayTeam(game);
    EXPECT_EQ(Season_HasStarted(), 0);

    Season_SimulateGame(game);
    ASSERT_TRUE(Played(game));
    EXPECT_NE(game->homeScore, game->awayScore);
    EXPECT_EQ(mirror->homeScore, game->homeScore);
    EXPECT_EQ(mirror->awayScore, game->awayScore);
    EXPECT_EQ(game->flags & kSeasonGamePlayMark, 0);
    EXPECT_EQ((game->flags & kSeasonGameMark) != 0, g_SeasonSimOvertime == 1);
    // Side 0 of the box is the home team, and the schedule keeps the low byte of its points: 83
    // stays 83, while 256 would be stored as 0.
    EXPECT_EQ(game->homeScore, g_SeasonGameWork.box[0].points & 0xff);
    const bool homeWon = game->homeScore > game->awayScore;
    // These pointers lead into the live team records, so the last check of this test sees whatever
    // the repeated calls below may have added.
    const uint16_t* h = Roster_GetTeam(home)->seasonStats.counters;
    const uint16_t* a = Roster_GetTeam(away)->seasonStats.counters;
    EXPECT_EQ(h[TeamStatLine::kWins], homeWon ? 1 : 0);
    EXPECT_EQ(h[TeamStatLine::kLosses], homeWon ? 0 : 1);
    EXPECT_EQ(a[TeamStatLine::kWins], homeWon ? 0 : 1);
    EXPECT_EQ(a[TeamStatLine::kLosses], homeWon ? 1 : 0);
    EXPECT_EQ(h[TeamStatLine::kPointsScored], game->homeScore);
    EXPECT_EQ(a[TeamStatLine::kPointsScored], game->awayScore);
    EXPECT_EQ(Season_HasStarted(), 1);
    ASSERT_EQ(s_hooked.size(), 1u);
    EXPECT_EQ(s_hooked[0], game);

    // Played already, or no game at all: nothing happens.
    Season_SimulateGame(game);
    // The mirror matters here because a queue holds both copies of a game. The second copy to come
    // up must be skipped, or the game would count twice in the records.
    Season_SimulateGame(mirror);
    Season_SimulateGame(nullptr);
    EXPECT_EQ(s_hooked.size(), 1u);
    EXPECT_EQ(h[TeamStatLine::kWins] + h[TeamStatLine::kLosses], 1);
}

// Queuing to a marked game in a later week: the games before it are played,
// it and the later ones are not, and the season stands in its week with the
// weekly processing run.
TEST_F(SeasonWeek, SimulatingToAMarkedGameStopsBeforeIt)
{
    Season_SetCurrentWeek(2, 0);
    ASSERT_EQ(Season_GetCurrentWeek(), 2);
    // The loop below replaces this entry only by one with a strictly earlier date. Among equal
    // dates, and so between the two copies of one game, the entry of the lower team index stays,
    // and the pointer comparison after queuing relies on that.
    SeasonGame* target = FirstGameOfWeek(5);
    ASSERT_NE(target, nullptr);
    // The earliest game of week 5 in date order.
    for (SeasonGame* g : AllEntries())
        if (g->week == 5 && Season_CompareGameDates(g, target) < 0)
            target = g;
    // A second mark two weeks further on shows that the nearest marked game is chosen.
    SeasonGame* later = nullptr;
    for (SeasonGame* g : AllEntries())
        if (g->week == 7)
            later = g;
    ASSERT_NE(later, nullptr);
    target->flags |= kSeasonGamePlayMark;
    Season_GetMirrorGame(target)->flags |= kSeasonGamePlayMark;
    later->flags |= kSeasonGamePlayMark;
    // The users start with 0 and 1 actions and the special game flag is set, so the values 3, 3
    // and 0 afterwards can only come from the weekly processing.
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserActionsLeft(0, 0);
    FrontEnd_SetUserActionsLeft(1, 1);
    FrontEnd_SetSpecialGamePlayed(1);

    EXPECT_EQ(Season_QueueToNextMarkedGame(), target);
    EXPECT_EQ(Season_GetTargetGame(), target);
    RunQueue();
    // The comparison is strict: other games on the target's own date stay unplayed too.
    for (SeasonGame* g : AllEntries())
        EXPECT_EQ(Played(g), Season_CompareGameDates(g, target) < 0) << g->team << " week " << int(g->week);
    EXPECT_EQ(Season_GetCurrentWeek(), 5);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 3);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(1), 3);
    EXPECT_EQ(FrontEnd_GetSpecialGamePlayed(), 0);
    EXPECT_NE(target->flags & kSeasonGamePlayMark, 0);
    EXPECT_GE(Rpi_GetLastWeek(), 0);
    EXPECT_EQ(Season_IsRegularSeasonOver(), 0);
    // The user count is global and SeasonWeek's TearDown does not touch it, so the test puts it
    // back.
    FrontEnd_SetUserCount(0);
}

TEST_F(SeasonWeek, WithNoMarkedGameEverythingIsQueued)
{
    int unplayed = 0;
    for (SeasonGame* g : AllEntries())
        unplayed += Played(g) ? 0 : 1;
    EXPECT_EQ(Season_QueueToNextMarkedGame(), nullptr);
    EXPECT_EQ(Season_GetQueuedCount(), unplayed);
    EXPECT_EQ(Season_GetBatchSize(), 15);
}

// An injury runs two duration units a week: 3, then 1, then healthy.
TEST_F(SeasonWeek, InjuriesHealTwoUnitsAWeek)
{
    // Slots run twelve to a team, so this is team 5, place 2, slot 62.
    const int slot = 5 * 12 + 2;
    PlayerRecord* p = Save_GetSlotPlayer(slot);
    PlayerRecord* other = Save_GetSlotPlayer(9 * 12);
    p->injuryType = 7;
    p->injuryDuration = 3;
    other->injuryType = 4;
    other->injuryDuration = 10;
    TeamRecord* team = Roster_GetTeam(5);
    // The lineups are built after the injury is set, since the injured player must be left out of
    // them.
    Team_BuildLineups(team, 1);
    bool inLineup = false;
    for (int s = 0; s < 5; ++s)
        inLineup = inLineup || Team_IsPlayerInLineupSlot(team, p, s);
    EXPECT_FALSE(inLineup);

    Season_RunWeeklyUpdate();
    EXPECT_EQ(p->injuryDuration, 1);
    EXPECT_EQ(p->injuryType, 7);
    // The second run takes 1 to 0 and not to -1, and the injury type is cleared only at that
    // point. The other player goes 10, 8, 6 and keeps his type.
    Season_RunWeeklyUpdate();
    EXPECT_EQ(p->injuryDuration, 0);
    EXPECT_EQ(p->injuryType, 0);
    EXPECT_EQ(other->injuryDuration, 6);
    EXPECT_EQ(other->injuryType, 4);
}

// A new career: year 0, no injury, the RPI forgotten.
TEST_F(SeasonWeek, ANewCareerStartsClean)
{
    Season_SetYear(3);
    Save_GetSlotPlayer(40)->injuryType = 3;
    Save_GetSlotPlayer(40)->injuryDuration = 9;
    // After two computations the previous rank is filled in. The assertion proves it, so the -1
    // found later comes from the new career and not from the fixture's own reset.
    Rpi_Compute(1);
    Rpi_Compute(1);
    ASSERT_NE(Rpi_GetTeamRecord(0)->previousRank[kRpiRating], -1);
    Season_StartNewCareer();
    EXPECT_EQ(Season_GetYear(), 0);
    EXPECT_EQ(Save_GetSlotPlayer(40)->injuryType, 0);
    EXPECT_EQ(Save_GetSlotPlayer(40)->injuryDuration, 0);
    for (int t = 0; t < kSeasonTeamCount; ++t)
        EXPECT_EQ(Rpi_GetTeamRecord(t)->previousRank[kRpiRating], -1) << "team " << t;
}

// A whole season, simulated to its end in batches.
TEST_F(SeasonWeek, AWholeSeasonRunsToItsEnd)
{
    const std::vector<SeasonGame*> all = AllEntries();
    std::vector<uint16_t> careerPoints(kRosterCollegePlayerSlots);
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        careerPoints[slot] = Save_GetSlotPlayer(slot)->careerStats.counters[StatLine::kPoints];

    Season_StartSimulateRest();
    EXPECT_EQ(Season_GetQueuedCount(), int(all.size()));
    const int steps = RunQueue();
    // RunQueue leaves out the final call, hence the + 1. The batch size stays at 15 for the whole
    // run and counts entries, so 3001 entries would need 201 calls, the last one for a single
    // entry.
    EXPECT_EQ(steps + 1, (int(all.size()) + 14) / 15);

    // Every game once: one simulation per game, both copies agree, no ties.
    EXPECT_EQ(s_hooked.size() * 2, all.size());
    // The smaller team index is put first, so both copies of a game give the same key and a game
    // simulated twice would make the set smaller than the list.
    std::set<std::tuple<int, int, int, int>> games;
    for (SeasonGame* g : s_hooked)
        games.insert({std::min(g->team, g->opponent), std::max(g->team, g->opponent), g->week, g->day});
    EXPECT_EQ(games.size(), s_hooked.size());
    std::vector<int> wins(kSeasonTeamCount), losses(kSeasonTeamCount), scored(kSeasonTeamCount),
        allowed(kSeasonTeamCount);
    for (SeasonGame* g : all) {
        ASSERT_TRUE(Played(g));
        const SeasonGame* m = Season_GetMirrorGame(g);
        EXPECT_EQ(m->homeScore, g->homeScore);
        EXPECT_EQ(m->awayScore, g->awayScore);
        EXPECT_NE(g->homeScore, g->awayScore);
        // Both copies store the score as home and away, so a team finds its own points through its
        // home flag. With 70 to 60 stored, the flagged entry reads 70 as its own and the mirror
        // reads 60.
        const bool home = (g->flags & kSeasonGameHome) != 0;
        const int own = home ? g->homeScore : g->awayScore;
        const int their = home ? g->awayScore : g->homeScore;
        (own > their ? wins : losses)[g->team]++;
        scored[g->team] += own;
        allowed[g->team] += their;
    }
    EXPECT_EQ(Season_GetCurrentWeek(), Season_GetWeekCount() - 1);

    // The standings: each team's record is its games, and the sums agree.
    int winSum = 0, lossSum = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const uint16_t* c = Roster_GetTeam(t)->seasonStats.counters;
        EXPECT_EQ(c[TeamStatLine::kWins], wins[t]) << "team " << t;
        EXPECT_EQ(c[TeamStatLine::kLosses], losses[t]) << "team " << t;
        EXPECT_EQ(c[TeamStatLine::kPointsScored], scored[t]) << "team " << t;
        EXPECT_EQ(c[TeamStatLine::kPointsAllowed], allowed[t]) << "team " << t;
        EXPECT_EQ(wins[t] + losses[t], Season_GetTeamSchedule(t)->gameCount);
        int playerPoints = 0;
        for (int place = 0; place < 12; ++place)
            playerPoints += Save_GetSlotPlayer(t * 12 + place)->seasonStats.counters[StatLine::kPoints];
        // The twelve players' season points must add up to the team's, which ties the player lines
        // to the team lines.
        EXPECT_EQ(playerPoints, scored[t]) << "team " << t;
        winSum += c[TeamStatLine::kWins];
        lossSum += c[TeamStatLine::kLosses];
    }
    EXPECT_EQ(winSum, int(s_hooked.size()));
    EXPECT_EQ(lossSum, winSum);

    // The leaders of every category are the best 30 of the season's lines.
    int mostPoints = 0;
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        mostPoints = std::max<int>(mostPoints, Save_GetSlotPlayer(slot)->seasonStats.counters[StatLine::kPoints]);
    EXPECT_EQ(Save_GetSlotPlayer(Leaders_BuildSeason(kLeaderPoints)[0])->seasonStats.counters[StatLine::kPoints],
              mostPoints);
    for (int c = 0; c < kLeaderCategories; ++c) {
        const uint16_t* list = Leaders_BuildSeason(c);
        ASSERT_NE(list, nullptr);
        std::set<int> listed(list, list + kLeaderListSize);
        EXPECT_EQ(listed.size(), size_t(kLeaderListSize)) << "category " << c;
        for (int i = 1; i < kLeaderListSize; ++i)
            EXPECT_GE(Leaders_GetSeasonValue(list[i - 1], c), Leaders_GetSeasonValue(list[i], c)) << "category " << c;
        // The last listed value is the cut: a player outside the list may equal it but not beat
        // it.
        const float last = Leaders_GetSeasonValue(list[kLeaderListSize - 1], c);
        EXPECT_GT(Leaders_GetSeasonValue(list[0], c), 0.0f) << "category " << c;
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
            if (!listed.count(slot)) {
                ASSERT_LE(Leaders_GetSeasonValue(slot, c), last) << "category " << c << " slot " << slot;
            }
    }

    // The end of the regular season runs the weekly processing once more.
    FrontEnd_SetUserCount(1);
    FrontEnd_SetUserActionsLeft(0, 0);
    EXPECT_EQ(g_SeasonRegularOver, 0);
    // This query also acts. The first call after the last game sets g_SeasonRegularOver and runs
    // the weekly processing, which refills the actions to 3; the second call finds the flag set
    // and leaves the 0 alone.
    EXPECT_EQ(Season_IsRegularSeasonOver(), 1);
    EXPECT_EQ(g_SeasonRegularOver, 1);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 3);
    FrontEnd_SetUserActionsLeft(0, 0);
    EXPECT_EQ(Season_IsRegularSeasonOver(), 1);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 0);
    FrontEnd_SetUserCount(0);
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        EXPECT_EQ(Rpi_GetTeamRecord(t)->wins, wins[t]);
        EXPECT_EQ(Rpi_GetTeamRecord(t)->losses, losses[t]);
    }

    // The year end: the season goes into the careers, the year moves on and
    // the teams' strengths become their ratings.
    Season_EndYear();
    EXPECT_EQ(Season_GetYear(), 1);
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
        const PlayerRecord* p = Save_GetSlotPlayer(slot);
        // Career counters are 16 bits wide and wrap, so the expected sum is cut the same way:
        // 65000 plus 600 gives 64. The season line is still readable after the year end.
        EXPECT_EQ(p->careerStats.counters[StatLine::kPoints],
                  uint16_t(careerPoints[slot] + p->seasonStats.counters[StatLine::kPoints]))
            << "slot " << slot;
    }
    // A sample of the teams is enough here. The rating is scaled by 10000 and truncated, so an RPI
    // of 0.5 becomes a strength of 5000.
    for (int t = 0; t < kSeasonTeamCount; t += 37)
        EXPECT_EQ(Rpi_GetDataStrength(t), int(Rpi_GetTeamRecord(t)->rpi * 10000.0f));

    // The next season's schedule: a fresh, reshuffled start.
    Season_Reset();
    Season_LoadSchedule(-1);
    EXPECT_EQ(g_SeasonRegularOver, 0);
    // The entries are fetched again, since the pointers in all belong to the schedule that was
    // just replaced.
    for (SeasonGame* g : AllEntries())
        EXPECT_FALSE(Played(g));
}

} // namespace
