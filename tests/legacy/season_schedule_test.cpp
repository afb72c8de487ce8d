// The season schedule: built from the schedule file (the default data set's
// and small files written here), kept consistent with every game's mirror,
// separated, reshuffled and filtered into the schedule screens' rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "lib/schedule_writer.h"
#include "support/live_roster_fixture.h"
#include "legacy/default_roster_fixture.h"
#include "support/temp_disc_fixture.h"

namespace {

// The tests here turn small in-memory team lists into the bytes of a schedule file, or take the
// default data set's file, let the season module load them, and then inspect the block it builds
// and the lists drawn from it. A game is stored twice, once in each team's list, so many tests
// change or read one copy and check the other through ExpectMirrorsAgree. The season block, its
// seed and filters, the poll ranks and the random generator are global state, so the fixtures set
// a known start before each test. A test must load a schedule before it takes pointers into the
// block or builds rows.
alignas(128) uint8_t s_heap[24u << 20];

// The poll ranks of every team (the row filters and broadcast levels read
// them): the broadcaster's and press polls' signed words of the RPI record.
void SetPollRanks(int rank)
{
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        RpiRecord* r = Rpi_GetTeamRecord(t);
        // The third kind, the rating rank, is set along with the two polls. With 100 no team
        // counts as ranked for the row filter, while a later test passes 3 to make every team
        // ranked.
        for (int k = 0; k < 3; ++k)
            r->rank[k] = int16_t(rank);
    }
}
TempDisc s_disc;
// Disc and roster are shared by the ScheduleFile tests: the disc runs for the whole suite, the
// roster is installed and removed around each test.
LiveRoster s_roster;

// Every game's mirror names the entry's team on the same date, from the other
// side, with the same scores.
void ExpectMirrorsAgree(const SeasonBlock* block)
{
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const TeamSchedule& s = block->teams[t];
        for (int i = 0; i < s.gameCount; ++i) {
            const SeasonGame& g = s.games[i];
            const SeasonGame* m = Season_GetMirrorGame(&g);
            // A missing mirror ends this helper at once, because the lines below read through the
            // pointer. ASSERT leaves only the function it stands in, so the calling test still
            // goes on.
            ASSERT_NE(m, nullptr) << "team " << t << " game " << i;
            EXPECT_EQ(m->team, g.opponent);
            EXPECT_EQ(m->hour, g.hour);
            EXPECT_NE(m->flags & kSeasonGameHome, g.flags & kSeasonGameHome) << "team " << t << " game " << i;
            EXPECT_EQ(m->flags & kSeasonGameConference, g.flags & kSeasonGameConference);
            EXPECT_EQ(m->homeScore, g.homeScore);
            EXPECT_EQ(m->awayScore, g.awayScore);
            // The two copies name the teams the other way round and carry opposite home flags, so
            // both must come to the same host. If 12 hosts 15, team 12's copy gives its own team
            // and team 15's copy gives its opponent, 12 both times.
            EXPECT_EQ(Season_GetGameHomeTeam(m), Season_GetGameHomeTeam(&g));
        }
    }
}

// Schedules read from files written by the test, over a roster whose
// conferences are ten neighbouring teams each.
class ScheduleFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_disc.Start(s_heap, sizeof s_heap);
        Season_AllocBuffers();
    }
    static void TearDownTestSuite() { s_disc.Stop(); }

    void SetUp() override
    {
        s_roster.Install();
        // Integer division makes the conferences easy to read off the team numbers in the tests:
        // 12 and 15 are both in conference 1, 40 is in conference 4.
        for (int t = 0; t < LiveRoster::kTeams; ++t)
            s_roster.teams[t].conference = uint8_t(t / 10);
        Season_Reset();
        // Year 0 keeps the file's pairings; a later year reshuffles them, and the tests that
        // expect a given opponent at a given index would no longer hold.
        Season_SetYear(0);
        // A bracket left over from another test would keep Season_RecordScore from writing the
        // score to the second copy of a game.
        Tourney_FreeBracket();
        SetPollRanks(100);
        ZkRandom_SeedGlobal(99);
    }
    void TearDown() override
    {
        Season_Reset();
        // The file must go after each test, because the test of a season without a file writes
        // none and counts on the disc having none.
        s_disc.Drop("icbl_bb.sch");
        s_roster.Remove();
    }

    static SeasonBlock* Load(const ScheduleTeams& teams)
    {
        // Put replaces the file of the same name, so a test can load several schedules one after
        // the other. The result is null when no season could be built, which callers check before
        // they use it.
        s_disc.Put("icbl_bb.sch", ScheduleWriter_Encode(teams));
        Season_LoadSchedule(-1);
        return Season_GetBlock();
    }
    // The lists are indexed by team number and written in that order, so a team without games
    // still needs its empty list to keep the later teams in place.
    static ScheduleTeams Empty() { return ScheduleTeams(kScheduleTeamCount); }
    // One game in both teams' lists, as the file gives it.
    static void Add(ScheduleTeams& t, int home, int away, int week, int day, int hour = 19)
    {
        // New games go to the end of both lists, so the order of the Add calls decides the index
        // at which a test finds a game. The lists must come from Empty(), since the team numbers
        // index them directly.
        t[size_t(home)].push_back({away, true, week, day, hour});
        t[size_t(away)].push_back({home, false, week, day, hour});
    }
};

TEST_F(ScheduleFile, AGameIsKeptWithItsDateFlagsAndNoScore)
{
    ScheduleTeams t = Empty();
    Add(t, 12, 15, 3, 6, 14);   // conference 1 against itself
    Add(t, 12, 40, 4, 2, 20);
    const SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->teams[12].gameCount, 2);
    const SeasonGame& g = b->teams[12].games[0];
    EXPECT_EQ(g.team, 12);
    EXPECT_EQ(g.opponent, 15);
    EXPECT_EQ(g.week, 3);
    EXPECT_EQ(g.day, 6);
    EXPECT_EQ(g.hour, 14);
    // 255 marks a game without a result. It can't be a real score as well, so code that records
    // simulated games has to keep the points at 254 or below.
    EXPECT_EQ(g.homeScore, 255);
    EXPECT_EQ(g.awayScore, 255);
    // The mask leaves out the upper flag bits, from which Season_GetGameTvKind reads the broadcast
    // kind; this test is about the home and conference bits only.
    EXPECT_EQ(g.flags & 0x0F, kSeasonGameHome | kSeasonGameConference);
    EXPECT_EQ(b->teams[15].games[0].flags & 0x0F, kSeasonGameConference);
    EXPECT_EQ(b->teams[12].games[1].flags & 0x0F, kSeasonGameHome) << "teams 12 and 40 are of two conferences";
    EXPECT_STREQ(Season_GetGameDayName(&g), "Sat");
    EXPECT_EQ(b->header.weekCount, 5) << "1 + the largest last week of a list";
    EXPECT_EQ(b->header.dayFilter, 6);
    EXPECT_EQ(b->header.currentWeek, 0);
    EXPECT_EQ(Season_GetWeekCount(), 5);
    EXPECT_EQ(Season_GetCurrentWeek(), 0);
    ExpectMirrorsAgree(b);
}

// Entries the lists cannot hold are dropped, the rest kept in order.
TEST_F(ScheduleFile, EntriesTheListsCannotHoldAreDropped)
{
    struct Case {
        const char* what;
        std::vector<ScheduleEntry> entries;   // team 20's list
        std::vector<int> keptOpponents;
    };
    // An entry reads opponent, home, week, day, hour. Each case ends with a valid game against 31,
    // which shows that a dropped entry is skipped and does not end the list. Teams run from 0 to
    // 325, so 326 is the first number out of range, and an away opponent needs its own case
    // because the file gives it as a negative number.
    const Case cases[] = {
        {"a third game against one opponent", {{30, true, 0, 2, 1}, {30, false, 1, 2, 1}, {30, true, 2, 2, 1}, {31, true, 3, 2, 1}}, {30, 30, 31}},
        {"an opponent beyond the teams", {{326, true, 0, 2, 1}, {31, true, 1, 2, 1}}, {31}},
        {"an away opponent beyond the teams", {{400, false, 0, 2, 1}, {31, true, 1, 2, 1}}, {31}},
        {"the team itself", {{20, true, 0, 2, 1}, {31, true, 1, 2, 1}}, {31}},
        {"a day after Saturday", {{30, true, 0, 7, 1}, {31, true, 1, 2, 1}}, {31}},
        {"a negative day", {{30, true, 0, -1, 1}, {31, true, 1, 2, 1}}, {31}},
        {"a week before the season", {{30, true, -2, 3, 1}, {31, true, 1, 2, 1}}, {31}},
    };
    for (const Case& c : cases) {
        ScheduleTeams t = Empty();
        // Only team 20 has a list here and its opponents have none, so the test compares the kept
        // opponents and does not ask for mirrors.
        t[20] = c.entries;
        const SeasonBlock* b = Load(t);
        ASSERT_NE(b, nullptr) << c.what;
        std::vector<int> kept;
        for (int i = 0; i < b->teams[20].gameCount; ++i)
            kept.push_back(b->teams[20].games[i].opponent);
        EXPECT_EQ(kept, c.keptOpponents) << c.what;
        Season_Reset();
    }
}

TEST_F(ScheduleFile, AListStopsAtItsRoomOf33Games)
{
    ScheduleTeams t = Empty();
    // Each of the 40 games has its own day and its own opponent, 100 to 139, so neither the limit
    // of two games per opponent nor a clash of dates can drop one. Only the room of 33 can, which
    // makes opponent 132 at index 32 the last one kept.
    for (int i = 0; i < 40; ++i)
        t[50].push_back({100 + i, true, i / 7, i % 7, 19});
    Add(t, 51, 52, 2, 3);   // the next team's list follows in the file
    const SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->teams[50].gameCount, 33);
    EXPECT_EQ(b->teams[50].games[32].opponent, 132);
    // The reader has to step over the 7 entries it did not keep, 35 bytes at 5 each, or it would
    // take the first of them for team 51's game count.
    ASSERT_EQ(b->teams[51].gameCount, 1);
    EXPECT_EQ(b->teams[51].games[0].opponent, 52);
}

TEST_F(ScheduleFile, ACutFileKeepsTheEntriesItHolds)
{
    ScheduleTeams t = Empty();
    t[0] = {{7, true, 0, 2, 19}, {8, true, 1, 2, 19}, {9, true, 2, 2, 19}};
    std::vector<uint8_t> bytes = ScheduleWriter_Encode(t);
    // One count byte, two whole entries of 5 bytes and 3 bytes of the third make 14 bytes. The
    // count byte still says 3, so the end of the data has to stop the reading, and every team
    // after 0 is left without games.
    bytes.resize(1 + 5 * 2 + 3);   // the third entry is cut
    s_disc.Put("icbl_bb.sch", bytes);
    Season_LoadSchedule(-1);
    const SeasonBlock* b = Season_GetBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->teams[0].gameCount, 2);
    EXPECT_EQ(b->teams[1].gameCount, 0);
}

// Team 0 cannot be written as the host of an away game: its opponents' "0"
// reads as a home game and is turned round by team 0's own entry.
TEST_F(ScheduleFile, TeamZeroHostsThroughItsOwnEntries)
{
    ScheduleTeams t = Empty();
    Add(t, 0, 45, 1, 2);   // 45 writes -0, which reads as 0: home
    // This direction needs no correction: 46 writes 0 and really is the home team, and team 0
    // writes -46, which reads as an away game.
    Add(t, 46, 0, 2, 2);
    const SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Season_GetGameHomeTeam(&b->teams[45].games[0]), 0);
    EXPECT_EQ(Season_GetGameAwayTeam(&b->teams[45].games[0]), 45);
    EXPECT_EQ(Season_GetGameHomeTeam(&b->teams[46].games[0]), 46);
    ExpectMirrorsAgree(b);
}

TEST_F(ScheduleFile, WithoutAFileThereIsNoSeasonButTheGeneratorIsSeeded)
{
    Season_LoadSchedule(-1);
    EXPECT_EQ(Season_GetBlock(), nullptr);
    // The first draw after the failed load must equal the first draw from g_SeasonSeed. That holds
    // only if the load seeded the generator with it and nothing was drawn since.
    const uint64_t next = ZkRandom_NextGlobal();
    ZkRandom_SeedGlobal(g_SeasonSeed);
    EXPECT_EQ(ZkRandom_NextGlobal(), next);

    // Every query answers its "none".
    EXPECT_EQ(Season_GetCurrentWeek(), -1);
    EXPECT_EQ(Season_GetWeekCount(), -1);
    EXPECT_EQ(Season_GetTeamSchedule(3), nullptr);
    EXPECT_EQ(Season_FindUnplayedGame(3, 4), nullptr);
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowAll), 0);
    EXPECT_EQ(Season_GetRowGame(0), nullptr);
    EXPECT_EQ(Season_IsRowMarkedToPlay(-1), 0);
    SeasonGame g{1, 2, 0, 0, 0, 255, 255, 0};
    EXPECT_EQ(Season_GetMirrorGame(&g), nullptr);
}

TEST_F(ScheduleFile, TheSameSeedRebuildsTheSameSeedsDraws)
{
    ScheduleTeams t = Empty();
    Add(t, 3, 60, 1, 2);
    Load(t);
    const uint32_t seed = g_SeasonSeed;
    Season_BuildSchedule(5);   // a rebuild with the stored seed
    EXPECT_EQ(g_SeasonSeed, seed);
    Season_Reset();
    Season_BuildSchedule(-1);
    EXPECT_NE(g_SeasonSeed, seed) << "a negative argument draws a new seed";
}

// Two games of a team on one day: the earlier-listed one moves two days
// back, from Monday to the Saturday before, and its mirror follows.
TEST_F(ScheduleFile, TwoGamesOnOneDayMoveTheEarlierTwoDaysBack)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 1, 1, 18);
    Add(t, 40, 70, 1, 1, 20);
    const SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    const SeasonGame& moved = b->teams[40].games[0];
    EXPECT_EQ(moved.opponent, 60);
    // Counted in days, week 1 day 1 is 1 * 7 + 1 = 8. Two days earlier is 6, which is week 0 day
    // 6, so the move has to carry across the week boundary. The hour stays at 18.
    EXPECT_EQ(moved.week, 0);
    EXPECT_EQ(moved.day, 6);
    EXPECT_EQ(moved.hour, 18);
    EXPECT_EQ(b->teams[40].games[1].week, 1);
    EXPECT_EQ(b->teams[40].games[1].day, 1);
    EXPECT_EQ(b->teams[60].games[0].week, 0);
    EXPECT_EQ(b->teams[60].games[0].day, 6);
    ExpectMirrorsAgree(b);
    EXPECT_EQ(Season_SeparateTeamGames(40), 0) << "nothing is left to move";
}

// A clash in the opening week cannot be moved: the schedule is rebuilt from
// the file once, and a file that clashes again is left as it is instead of
// being rebuilt for ever.
TEST_F(ScheduleFile, AClashInTheOpeningWeekEndsTheCheck)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 0, 1);
    Add(t, 40, 70, 0, 1);
    const SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    // Two days before day 1 of week 0 would be day -1, outside the season. The function reports
    // the clash with its own code instead of 0, and both games stay on their day.
    EXPECT_EQ(Season_SeparateTeamGames(40), kSeasonWeekClash);
    EXPECT_EQ(b->teams[40].gameCount, 2);
    EXPECT_EQ(b->teams[60].games[0].day, 1);
}

TEST_F(ScheduleFile, AScoreGoesToBothCopiesUnlessABracketExists)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 1, 2);
    Add(t, 40, 61, 2, 2);
    SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    SeasonGame* g = Season_FindUnplayedGame(60, 40);
    // The entry found lies in the list of the first team passed, here the visitor's.
    ASSERT_EQ(g, &b->teams[60].games[0]);
    // Scores are given as home then away, whichever copy is passed. The entry belongs to the
    // visitor 60, yet 70 still goes to the host 40 in both copies.
    Season_RecordScore(g, 70, 65);
    EXPECT_EQ(b->teams[40].games[0].homeScore, 70);
    EXPECT_EQ(b->teams[40].games[0].awayScore, 65);
    EXPECT_EQ(Season_FindUnplayedGame(60, 40), nullptr);

    Tourney_Init(2, 0, 1, 0, 0);
    Season_RecordScore(&b->teams[61].games[0], 50, 49);
    EXPECT_EQ(b->teams[40].games[1].homeScore, 255) << "a bracket game keeps its score in its own slot";
    Tourney_FreeBracket();
}

TEST_F(ScheduleFile, PlayMarksGoToBothCopiesAndLeaveWithTheResult)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 1, 2);
    SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    // Marks are set by row number and not by game, so the rows have to be built first; row 0 is
    // then the only game.
    ASSERT_EQ(Season_BuildGameRows(kSeasonRowAll), 1);
    Season_SetGamePlayMark(0, 1);
    EXPECT_EQ(Season_IsRowMarkedToPlay(0), 1);
    EXPECT_TRUE(b->teams[40].games[0].flags & kSeasonGamePlayMark);
    EXPECT_TRUE(b->teams[60].games[0].flags & kSeasonGamePlayMark);
    SeasonGame& g = b->teams[40].games[0];
    EXPECT_EQ(Season_IsGamePlayed(&g), 0);
    EXPECT_TRUE(g.flags & kSeasonGamePlayMark) << "an unplayed game keeps its mark";
    Season_RecordScore(&g, 80, 60);
    // The mark is read only after both the score was recorded and this query was made, so the test
    // does not tell which of the two removes it. The same query above leaves the mark of an
    // unplayed game alone.
    EXPECT_EQ(Season_IsGamePlayed(&g), 1);
    EXPECT_FALSE(g.flags & kSeasonGamePlayMark);
    Season_SetGamePlayMark(-1, 1);   // nothing
    Season_MarkJustPlayed(&g);
    EXPECT_EQ(Season_IsGameJustSimulated(&g), 1);
    Season_ClearJustSimulatedMarks();
    EXPECT_EQ(Season_IsGameJustSimulated(&g), 0);
}

TEST_F(ScheduleFile, TheBroadcastKindFollowsTheUpperFlagBits)
{
    struct Case {
        uint8_t flags;
        int kind;
    };
    // The higher bits win: 0x40 or 0x80 gives kind 0 even when 0x10 is set too, 0x10 without them
    // gives 1, and no upper bit gives 2. The case 0x0F shows that the lower bits, such as home and
    // conference, have no say.
    for (const Case& c : {Case{0x00, 2}, Case{0x10, 1}, Case{0x30, 1}, Case{0x40, 0}, Case{0x50, 0},
                          Case{0x80 | 0x10, 0}, Case{0x0F, 2}}) {
        SeasonGame g{0, 1, 0, 0, 0, 255, 255, c.flags};
        EXPECT_EQ(Season_GetGameTvKind(&g), c.kind) << int(c.flags);
    }
}

TEST_F(ScheduleFile, SwappingOpponentsKeepsEveryMirror)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 1, 2, 18);   // X = 40 against P = 60
    Add(t, 70, 90, 1, 3, 20);   // Y = 70 against Q = 90
    SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    SeasonGame* a = &b->teams[40].games[0];
    SeasonGame* c = &b->teams[70].games[0];
    // The swap turns 40-60 and 70-90 into 40-70 and 60-90, both on X's date, day 2 at 18. No game
    // is left on day 3.
    ASSERT_EQ(Season_SwapOpponents(a, c, 0), 1);
    EXPECT_EQ(a->opponent, 70);
    EXPECT_EQ(c->opponent, 40);
    EXPECT_EQ(c->day, 2) << "Y's entry takes X's date";
    EXPECT_EQ(c->hour, 18);
    EXPECT_EQ(b->teams[60].games[0].opponent, 90);
    EXPECT_EQ(b->teams[90].games[0].opponent, 60);
    EXPECT_EQ(b->teams[90].games[0].day, 2);
    for (const SeasonGame* g : {a, c, &b->teams[60].games[0], &b->teams[90].games[0]})
        EXPECT_TRUE(g->flags & kSeasonGameRescheduled);
    // Before the swap 40 and 70 were both hosts and 60 and 90 both visitors. One home flag in each
    // new pair therefore has to turn, or the two copies would disagree about the host.
    ExpectMirrorsAgree(b);
    EXPECT_EQ(Season_SwapOpponents(a, c, 0), 0) << "rescheduled games move only by force";
    EXPECT_EQ(Season_SwapOpponents(a, c, 1), 0) << "now X plays Y: P is Y, nothing even by force";
}

TEST_F(ScheduleFile, ExchangingOpponentsKeepsEveryMirror)
{
    ScheduleTeams t = Empty();
    Add(t, 40, 60, 1, 2, 18);
    Add(t, 70, 90, 3, 4, 20);
    SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    SeasonGame* a = &b->teams[40].games[0];
    SeasonGame* c = &b->teams[70].games[0];
    // Unlike the swap, this keeps both hosts and both dates in use and trades only the visitors:
    // 40 now hosts 90 in week 3 and 70 hosts 60 in week 1. Each visitor keeps its own date, and
    // the hosts' entries take the date of their new opponent.
    ASSERT_EQ(Season_ExchangeOpponents(a, c), 1);
    EXPECT_EQ(a->opponent, 90);
    EXPECT_EQ(a->week, 3);
    EXPECT_EQ(c->opponent, 60);
    EXPECT_EQ(c->week, 1);
    EXPECT_EQ(b->teams[60].games[0].opponent, 70);
    EXPECT_EQ(b->teams[90].games[0].opponent, 40);
    EXPECT_TRUE(a->flags & kSeasonGameHome) << "home flags stay";
}

// Rows: a game is listed once though both of its copies match, in date order,
// and the list stops at its room.
TEST_F(ScheduleFile, RowsListEachMatchingGameOnceInDateOrder)
{
    ScheduleTeams t = Empty();
    Add(t, 12, 40, 2, 2, 19);   // 12 against conference 4
    Add(t, 11, 14, 2, 3, 19);   // conference 1 game
    Add(t, 12, 15, 2, 6, 14);   // conference 1 game, later
    Add(t, 12, 41, 3, 3, 19);   // another week
    SeasonBlock* b = Load(t);
    ASSERT_NE(b, nullptr);
    Season_SetConferenceFilter(1);
    Season_SetDayFilter(kSeasonDayFilterAll);
    Season_SetCurrentWeek(2, 0);
    // Team 300 is in none of these games, so no game meets the team filter by chance.
    Season_SetTeamFilter(300);
    // A game has to meet every bit of the mask. The three games of week 2 do, the last one through
    // both of its copies though it is listed once; 12 against 41 is left out as a game of week 3.
    ASSERT_EQ(Season_BuildGameRows(kSeasonRowConference | kSeasonRowWeek | kSeasonRowDay), 3);
    EXPECT_EQ(Season_GetRowGame(0)->day, 2);
    EXPECT_EQ(Season_GetRowGame(1)->day, 3);
    EXPECT_EQ(Season_GetRowGame(2)->day, 6);
    EXPECT_EQ(Season_GetRowGame(3), nullptr);

    Season_SetDayFilter(6);
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowConference | kSeasonRowWeek | kSeasonRowDay), 1);
    // The day filter is still 6 and the current week 2, but the next mask asks for neither, so
    // they no longer hold games back.
    Season_SetTeamFilter(12);
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowTeam | kSeasonRowAll), 3)
        << "the team filter alone lists every week of team 12, though its games also meet other bits";
    Season_SetConferenceFilter(4);
    // The bits must be met by one and the same copy: team 12's entry meets the team filter and
    // team 40's entry the conference filter, and the two are not added together.
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowTeam | kSeasonRowConference | kSeasonRowAll), 0)
        << "team 12 is not in conference 4: only its opponent 40 is";
}

TEST_F(ScheduleFile, SettingTheWeekStaysInsideTheSeason)
{
    ScheduleTeams t = Empty();
    Add(t, 12, 15, 4, 6);
    Load(t);
    Season_SetCurrentWeek(3, 1);
    EXPECT_EQ(Season_GetCurrentWeek(), 3);
    // The last game is in week 4, so the week count is 5 and the weeks run from 0 to 4. A week
    // outside them is ignored, not clamped to the nearest one.
    Season_SetCurrentWeek(5, 0);
    EXPECT_EQ(Season_GetCurrentWeek(), 3) << "week 5 is past the week count";
    Season_SetCurrentWeek(-1, 0);
    EXPECT_EQ(Season_GetCurrentWeek(), 3);
}

TEST_F(ScheduleFile, DatesCompareByDayThenHourThenTheLowerTeam)
{
    const SeasonGame a{3, 9, 1, 2, 19, 255, 255, 0};
    const SeasonGame later{3, 9, 1, 2, 20, 255, 255, 0};
    const SeasonGame tie{5, 7, 1, 2, 19, 255, 255, 0};
    EXPECT_LT(Season_CompareGameDates(&a, &later), 0);
    EXPECT_GT(Season_CompareGameDates(&later, &a), 0);
    // On equal dates the result is the plain difference of the team numbers, -2 here, and not just
    // a sign.
    EXPECT_EQ(Season_CompareGameDates(&a, &tie), 3 - 5);
}

// The default data set: every team's schedule, every game in both lists.
class DefaultSchedule : public DefaultSeasonTest {
protected:
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        SetPollRanks(100);
        // Seeding comes after the base fixture's set-up, so whatever that draws has no effect on
        // the test's own numbers.
        ZkRandom_SeedGlobal(2024);
    }

    // Each team's game count as the file gives it.
    static std::vector<int> FileCounts()
    {
        std::vector<int> counts;
        std::ifstream in(DefaultDiscDir() + "/icbl_bb.sch", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = 0;
        for (int t = 0; t < kSeasonTeamCount && at < bytes.size(); ++t) {
            counts.push_back(bytes[at]);
            // Each list is one count byte followed by 5 bytes per game. Walking the file here
            // gives counts that do not depend on the loader under test. A missing file leaves the
            // result empty, which the caller's size check catches.
            at += 1 + 5 * size_t(bytes[at]);
        }
        return counts;
    }
};

TEST_F(DefaultSchedule, EveryTeamPlaysItsGamesOnceInEachList)
{
    Season_LoadSchedule(-1);
    const SeasonBlock* b = Season_GetBlock();
    ASSERT_NE(b, nullptr);
    const std::vector<int> counts = FileCounts();
    ASSERT_EQ(counts.size(), size_t(kSeasonTeamCount));
    std::set<std::tuple<int, int, int, int>> games;   // lower team, higher team, week, day
    int entries = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const TeamSchedule& s = b->teams[t];
        EXPECT_EQ(s.gameCount, counts[size_t(t)]) << "team " << t;
        EXPECT_GE(s.gameCount, 20) << "team " << t;
        std::map<int, int> perOpponent;
        for (int i = 0; i < s.gameCount; ++i) {
            const SeasonGame& g = s.games[i];
            EXPECT_LE(++perOpponent[g.opponent], 2);
            if (i > 0) {
                // The dates must rise strictly, so this also proves that no team plays twice on
                // one day.
                EXPECT_LT(s.games[i - 1].week * 7 + s.games[i - 1].day, g.week * 7 + g.day) << "team " << t;
            }
            const bool sameConference = Roster_GetTeam(t)->conference == Roster_GetTeam(g.opponent)->conference;
            EXPECT_EQ((g.flags & kSeasonGameConference) != 0, sameConference);
            // Putting the lower team first gives both copies of a game the same key, so the set
            // holds it once. Two meetings of the same pair stay apart by their dates.
            games.insert({std::min<int>(t, g.opponent), std::max<int>(t, g.opponent), g.week, g.day});
            ++entries;
        }
    }
    EXPECT_EQ(size_t(entries), 2 * games.size()) << "every game is in exactly two lists";
    ExpectMirrorsAgree(b);
    EXPECT_EQ(b->header.weekCount, 15);

    // Filters that no game meets: a game's bits are then "all" alone, and
    // "week" for the current week's games.
    Season_SetTeamFilter(999);
    Season_SetConferenceFilter(99);
    Season_SetDayFilter(0);
    int weekGames = 0;
    // Element 2 of the tuple is the week, and a freshly loaded season stands in week 0.
    for (const auto& g : games)
        weekGames += std::get<2>(g) == 0;
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowWeek | kSeasonRowAll), weekGames);
    // Every other game is listed once, up to the list's room.
    EXPECT_GT(games.size() - size_t(weekGames), size_t(kSeasonRowCapacity));
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowAll), kSeasonRowCapacity);
    for (int r = 1; r < Season_GetRowCount(); ++r)
        EXPECT_LE(Season_CompareGameDates(Season_GetRowGame(r - 1), Season_GetRowGame(r)), 0);
    SetPollRanks(3);
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowWeek | kSeasonRowAll), weekGames)
        << "every team ranked: bit 16 is met too, and the mask does not ask for it";
    EXPECT_EQ(Season_BuildGameRows(kSeasonRowRanked | kSeasonRowWeek | kSeasonRowAll), weekGames);
}

// The default data set's starting strengths rank every team once, the
// strongest first.
TEST_F(DefaultSchedule, TheStartingStrengthsRankEveryTeamOnce)
{
    ASSERT_EQ(Rpi_LoadData(), 1);
    std::vector<int> byRank(kSeasonTeamCount, -1);
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const int rank = Rpi_GetDataRank(t);
        // The rank is used as an index below, so these range checks must end the test before a bad
        // one is used.
        ASSERT_GE(rank, 0);
        ASSERT_LT(rank, kSeasonTeamCount);
        EXPECT_EQ(byRank[size_t(rank)], -1) << "rank " << rank << " given twice";
        byRank[size_t(rank)] = t;
    }
    // With every rank in range and none given twice, each place in byRank has a team and no -1 is
    // left to be passed on. Neighbours may have equal values, hence "at least".
    for (int r = 1; r < kSeasonTeamCount; ++r)
        EXPECT_GE(Rpi_GetTeamValue(byRank[size_t(r - 1)]), Rpi_GetTeamValue(byRank[size_t(r)]));
    // A table of equal strengths would pass the loop above; this shows that the file really tells
    // the teams apart.
    EXPECT_GT(Rpi_GetTeamValue(byRank[0]), Rpi_GetTeamValue(byRank[kSeasonTeamCount - 1]));
}

// A game of the built schedule, simulated from a seed, comes back box score
// for box score, and its result reaches both copies of the game.
TEST_F(DefaultSchedule, AScheduledGameReplaysFromItsSeed)
{
    Season_LoadSchedule(-1);
    SeasonGame* game = &Season_GetBlock()->teams[0].games[0];
    const int home = Season_GetGameHomeTeam(game), away = Season_GetGameAwayTeam(game);
    ASSERT_NE(home, away);
    const auto play = [&] {
        // Seeding, configuring and preparing both sides belong inside the lambda: the first game
        // changes the generator and the shared work area, and the second must start from the same
        // state.
        ZkRandom_SeedGlobal(77);
        SeasonSim_Configure(&g_SeasonGameWork, 20, 5, 5);
        Season_PrepareSimSide(0, home);
        Season_PrepareSimSide(1, away);
        const int winner = Season_SimulateToWins(&g_SeasonGameWork, home, away, 3);
        auto box = std::make_unique<SimBoxSide[]>(2);
        // The box is copied out because the next simulation writes over the one in
        // g_SeasonGameWork.
        std::memcpy(box.get(), g_SeasonGameWork.box, sizeof g_SeasonGameWork.box);
        return std::make_pair(winner, std::move(box));
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(std::memcmp(first.second.get(), second.second.get(), 2 * sizeof(SimBoxSide)), 0);
    // The winner is a side and not a team number: 0 for the home team, 1 for the visitors.
    EXPECT_EQ(first.first, first.second[0].points > first.second[1].points ? 0 : 1);

    Season_RecordScore(game, first.second[0].points, first.second[1].points);
    const SeasonGame* mirror = Season_GetMirrorGame(game);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->homeScore, first.second[0].points);
    EXPECT_EQ(mirror->awayScore, first.second[1].points);
    EXPECT_EQ(Season_IsGamePlayed(game), 1);
}

// A later season reshuffles every team's games; each still has its mirror.
TEST_F(DefaultSchedule, ALaterSeasonReshufflesWithEveryMirrorKept)
{
    Season_LoadSchedule(-1);
    std::vector<int> before;
    for (int t = 0; t < kSeasonTeamCount; ++t)
        before.push_back(Season_GetBlock()->teams[t].games[0].opponent);
    Season_Reset();
    Season_SetYear(1);
    // The first load also started from seed 2024, so the differences found below come from the
    // year and not from other draws.
    ZkRandom_SeedGlobal(2024);
    Season_LoadSchedule(-1);
    const SeasonBlock* b = Season_GetBlock();
    ASSERT_NE(b, nullptr);
    ExpectMirrorsAgree(b);
    int changed = 0, rescheduled = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const TeamSchedule& s = b->teams[t];
        changed += s.games[0].opponent != before[size_t(t)];
        for (int i = 0; i < s.gameCount; ++i)
            rescheduled += (s.games[i].flags & kSeasonGameRescheduled) != 0;
    }
    EXPECT_GT(changed, 0);
    EXPECT_GT(rescheduled, 0);
}

// A harder or easier schedule swaps only non-conference games within two
// days, never for a team the user already meets.
TEST_F(DefaultSchedule, ADifficultyChangeSwapsOnlyOpenGames)
{
    Season_LoadSchedule(-1);
    FrontEnd_SetUserCount(1);
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetUserTeam(0, 100);
    const int conference = Roster_GetTeam(100)->conference;
    // This has to be a copy, because the adjustment changes the block in place; "after" below can
    // be a reference.
    const TeamSchedule before = Season_GetBlock()->teams[100];
    Season_AdjustScheduleDifficulty(2);
    const SeasonBlock* b = Season_GetBlock();
    ExpectMirrorsAgree(b);
    const TeamSchedule& after = b->teams[100];
    // The loop compares game i before and after, so lists of unequal length must end the test
    // here.
    ASSERT_EQ(after.gameCount, before.gameCount);
    int swapped = 0;
    std::map<int, int> perOpponent;
    for (int i = 0; i < after.gameCount; ++i) {
        const SeasonGame& g = after.games[i];
        EXPECT_LE(++perOpponent[g.opponent], 2);
        // Swapped games carry this flag; the others have nothing more to prove.
        if (!(g.flags & kSeasonGameMark))
            continue;
        ++swapped;
        EXPECT_NE(Roster_GetTeam(g.opponent)->conference, conference);
        EXPECT_FALSE(g.flags & kSeasonGameConference);
        // Counting in days lets a swap cross a week boundary: from week 2 day 6 (20) to week 3 day
        // 1 (22) is 2 days and allowed.
        EXPECT_LT(std::abs((g.week * 7 + g.day) - (before.games[i].week * 7 + before.games[i].day)), 3);
    }
    // Without at least one swapped game the checks in the loop would have passed without testing
    // anything.
    EXPECT_GT(swapped, 0);
    EXPECT_EQ(g_SeasonBackup, nullptr) << "the backup is freed";
    // The user count is global, so it goes back to 0 for the tests that follow.
    FrontEnd_SetUserCount(0);
}

} // namespace
