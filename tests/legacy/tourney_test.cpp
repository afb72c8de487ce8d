// The tournament bracket on the default roster: the national field seeded
// region by region and simulated to one champion, conference formats with
// their byes, winners moving on by seed, the importance levels, a bracket
// without games and the stored bytes of slots and entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/ScreenServices.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Builds brackets over made-up team records and checks how games are placed, simulated and passed
// on. A game is addressed by round and position: the one at (r, p) is fed by (r - 1, 2p) and (r -
// 1, 2p + 1), a round has 32 >> r positions, and a smaller field starts in a later round. SetUp
// gives the teams records and strengths, computes the RPI and selects the field, all before
// Tourney_Init, which seeds from that ranking. Seeds are stored from zero, so seed 1 is 0.
// SimulateToTheEnd plays a bracket round by round, and ExpectBracketDecided then checks that
// winners reached the right games.
class Tourney : public DefaultRosterTest {
protected:
    static void SetUpTestSuite()
    {
        // The season buffers are allocated once for the whole suite, after the base class has set
        // up its data.
        DefaultRosterTest::SetUpTestSuite();
        Season_AllocBuffers();
    }
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        g_SeasonBlock = nullptr;
        Season_Reset();
        Tourney_FreeBracket();
        ZkRandom_SeedGlobal(2024);
        // The two record numbers add up to 30 and repeat after twenty teams: team 19 gets 24 and
        // 6, team 20 is back at 5 and 25. The data strength, 1000 + t, is what differs for each
        // team.
        for (int t = 0; t < kRpiTeamCount; ++t) {
            // Distinct records: the higher index, the better the team.
            SetRecord(t, 5 + t % 20, 25 - t % 20);
            ZkMem_Set(Coach_GetRecord(t), 0, kCoachRecordSize);
            ZkMem_Set(Coach_GetTeamRecord(t), 0, kCoachTeamRecordSize);
            Rpi_SetDataStrength(t, 1000 + t);
        }
        // The order counts: old RPI values are dropped, new ones computed from the records above,
        // and the field is chosen from those.
        Rpi_ResetAll();
        Rpi_Compute(1);
        Rpi_SelectTournamentField(0);
        g_TourneyNoRecord = 0;
        // The occasion changes how a game's importance is rated, so each test starts from 0.
        Settings_SetGameOccasion(0);
    }
    void TearDown() override
    {
        Tourney_FreeBracket();
        // The bracket began a simulation run: its buffers go with the test.
        Season_EndSimulation();
        Rpi_ResetAll();
        DefaultRosterTest::TearDown();
    }

    // Counts members by asking each team, independently of the standings that the bracket is
    // seeded from.
    static int ConferenceSize(int conference)
    {
        int n = 0;
        for (int t = 0; t < kRpiTeamCount; ++t)
            n += Conference(t) == conference ? 1 : 0;
        return n;
    }
    // Places count from zero like the seeds in a slot, so a seed can be passed in as it stands. A
    // place without a record gives -1.
    static int StandingTeam(int conference, int place)
    {
        const RpiRecord* r = Rpi_GetConferenceStandingTeam(conference, place);
        return r ? r->team : -1;
    }
    // A level score goes to team B, the same rule the bracket uses to move a winner on. Loser
    // makes the same comparison, so the two always name opposite sides.
    static int Winner(const BracketSlot* s) { return s->scoreB < s->scoreA ? s->teamA : s->teamB; }
    static int Loser(const BracketSlot* s) { return s->scoreB < s->scoreA ? s->teamB : s->teamA; }

    // As the bracket screens settle a tournament nobody plays: every game of
    // the current round, then the next round, until the last is over.
    static int SimulateToTheEnd()
    {
        int games = 0;
        // The guard ends the loop if the bracket never reports its last round, and the failure
        // below is recorded instead of the test hanging.
        for (int guard = 0; guard < kTourneyMaxRounds + 1; ++guard) {
            const int r = Tourney_GetRound();
            for (int p = 0; p < Tourney_GetGamesInRound(r); ++p)
                if (Tourney_GetGameState(r, p) != kTourneyGameNone) {
                    // A round is finished before the next one starts, because the later games get
                    // their teams from these winners. Positions without a game are passed over and
                    // not counted.
                    Tourney_SimulateGame(r, p);
                    ++games;
                }
            // A nonzero answer means that the round just played was the last, so the games are all
            // counted by then.
            if (Tourney_AdvanceRound())
                return games;
        }
        ADD_FAILURE() << "the rounds never reached the last";
        return games;
    }

    // Every existing game was played once with two known teams; the teams of
    // a later game are the winners of the games that feed it, the better
    // seed standing as team A; one team wins every game it plays.
    static int ExpectBracketDecided()
    {
        for (int r = 0; r < kTourneyNationalRounds; ++r)
            for (int p = 0; p < Tourney_GetGamesInRound(r); ++p) {
                const int state = Tourney_GetGameState(r, p);
                if (state == kTourneyGameNone)
                    continue;
                const BracketSlot* s = Tourney_GetSlot(r, p);
                EXPECT_EQ(state, kTourneyGamePlayed) << r << "/" << p;
                EXPECT_NE(s->teamA, kTourneyNoTeam);
                EXPECT_NE(s->teamB, kTourneyNoTeam);
                EXPECT_NE(s->teamA, s->teamB);
                // Collects the winners of the games that feed this one. In round 0 the round asked
                // for is -1, which has no games, so nothing is collected and only the checks above
                // apply. Comparing as a multiset leaves aside which winner stands as team A.
                std::multiset<int> fed;
                for (int k = 0; k < 2; ++k)
                    if (Tourney_GetGameState(r - 1, 2 * p + k) != kTourneyGameNone)
                        fed.insert(Winner(Tourney_GetSlot(r - 1, 2 * p + k)));
                if (fed.size() == 2) {
                    EXPECT_EQ(fed, (std::multiset<int>{s->teamA, s->teamB})) << r << "/" << p;
                    EXPECT_LE(s->seedA, s->seedB) << r << "/" << p;
                } else if (fed.size() == 1) {
                    // With a single feeding game the other team had a bye. It was seeded as team A
                    // from the start, so the winner must have come in as team B.
                    EXPECT_EQ(*fed.begin(), s->teamB) << "a bye waits in team A " << r << "/" << p;
                }
            }
        const BracketSlot* final = Tourney_GetSlot(kTourneyFinalRound, 0);
        return Winner(final);
    }
};

// ---------------------------------------------------------------------------
// Layout

TEST(TourneyLayout, Log2AndTheRoundsAFieldFills)
{
    // The logarithm is rounded down, so 66 gives 6 like 64, and zero or less gives -1.
    for (auto [n, log] : std::vector<std::pair<int, int>>{{-3, -1}, {0, -1}, {1, 0}, {2, 1}, {3, 1}, {64, 6}, {66, 6}})
        EXPECT_EQ(Tourney_Log2(n), log) << n;

    // {teams, first round with games, its games}; the rounds after it halve.
    struct Case {
        int teams, first, games;
    };
    // These tests run without the fixture, so the two globals are saved here and put back at the
    // end.
    const int savedTeams = g_TourneyTeamCount, savedRounds = g_TourneyRounds;
    g_TourneyRounds = 6;
    // The field is filled up to a power of two: 13 teams take 16 places and so 8 games, which
    // stand in round 2 of 6. Byes are not taken off, so 12 teams also give 8.
    for (const Case& c : {Case{64, 0, 32}, Case{16, 2, 8}, Case{12, 2, 8}, Case{13, 2, 8}, Case{8, 3, 4},
                          Case{6, 3, 4}, Case{2, 5, 1}}) {
        g_TourneyTeamCount = c.teams;
        for (int r = 0; r < c.first; ++r)
            EXPECT_EQ(Tourney_GetRoundGameCount(r), 0) << c.teams << " round " << r;
        EXPECT_EQ(Tourney_GetRoundGameCount(c.first), c.games) << c.teams;
        for (int r = c.first + 1; r < 6; ++r)
            EXPECT_EQ(Tourney_GetRoundGameCount(r), 1 << (5 - r)) << c.teams << " round " << r;
        EXPECT_EQ(Tourney_GetRoundGameCount(-1), 0);
        EXPECT_EQ(Tourney_GetRoundGameCount(6), 0);
    }
    // This count is the number of positions and does not depend on the field: the loop above ended
    // with two teams, and round 0 still has 32.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Tourney_GetGamesInRound(r), 32 >> r);
    EXPECT_EQ(Tourney_GetGamesInRound(-1), 0);
    EXPECT_EQ(Tourney_GetGamesInRound(6), 0);
    g_TourneyTeamCount = savedTeams;
    g_TourneyRounds = savedRounds;
}

TEST(TourneyLayout, TheNationalPairsPlaceEachRegionsSeedLines)
{
    Tourney_BuildNationalPairings();
    // The seed lines of one region in bracket order, counted from 1. The two lines of a pair add
    // up to 17.
    const int lines[8][2] = {{1, 16}, {8, 9}, {5, 12}, {4, 13}, {6, 11}, {3, 14}, {7, 10}, {2, 15}};
    std::set<uint32_t> ranks;
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 8; ++k) {
            const uint32_t* pair = g_TourneyNationalPairs[8 * q + k];
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(int(pair[side] % 4), side == 0 ? q : 3 - q) << "region " << q;
                ranks.insert(pair[side]);
            }
            // Seed line s holds ranks 4(s - 1) .. 4(s - 1) + 3.
            EXPECT_EQ(int(pair[0] / 4) + 1, lines[k][0]) << q << "/" << k;
            EXPECT_EQ(int(pair[1] / 4) + 1, lines[k][1]) << q << "/" << k;
        }
    // Sixty-four different unsigned ranks with 63 as the highest mean that each rank from 0 to 63
    // is placed exactly once.
    EXPECT_EQ(ranks.size(), 64u);
    EXPECT_EQ(*ranks.rbegin(), 63u);
}

// ---------------------------------------------------------------------------
// The national tournament

TEST_F(Tourney, TheNationalFieldIsSeededIntoTheFirstRound)
{
    // A leftover progress value, so that the later check for 0 shows that Tourney_Init clears it.
    Coach_GetRecord(Rpi_GetFieldTeam(5))[kCoachNationalRound] = 9;
    Tourney_Init(64, 4, 6, 0, 1);
    ASSERT_NE(g_TourneyBracket, nullptr);
    EXPECT_EQ(Tourney_GetRound(), 0);
    EXPECT_EQ(Tourney_GetTeamCount(), 64);
    int games = 0;
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Tourney_GetRoundGameCount(r), 32 >> r);
        for (int p = 0; p < Tourney_GetGamesInRound(r); ++p) {
            EXPECT_EQ(Tourney_GetGameState(r, p), r == 0 ? kTourneyGameUnplayed : kTourneyGameTeamsUnknown);
            ++games;
        }
    }
    // The rounds hold 32 + 16 + 8 + 4 + 2 + 1 games, one for each team that has to go out.
    EXPECT_EQ(games, 63);
    // Rounds and positions outside the bracket answer with no game or a null slot, which lets
    // callers ask for round -1 without a check of their own.
    EXPECT_EQ(Tourney_GetGameState(6, 0), kTourneyGameNone);
    EXPECT_EQ(Tourney_GetGameState(-1, 0), kTourneyGameNone);
    EXPECT_EQ(Tourney_GetGameState(0, 32), kTourneyGameNone);
    EXPECT_EQ(Tourney_GetSlot(5, 1), nullptr);

    const int lines[8][2] = {{1, 16}, {8, 9}, {5, 12}, {4, 13}, {6, 11}, {3, 14}, {7, 10}, {2, 15}};
    std::set<int> teams;
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 8; ++k) {
            const BracketSlot* s = Tourney_GetSlot(0, 8 * q + k);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->seedA / 4 + 1, lines[k][0]);
            EXPECT_EQ(s->seedB / 4 + 1, lines[k][1]);
            EXPECT_EQ(s->seedA % 4, q) << "the better team of each game is the region's";
            EXPECT_EQ(s->teamA, Rpi_GetFieldTeam(s->seedA));
            EXPECT_EQ(s->teamB, Rpi_GetFieldTeam(s->seedB));
            EXPECT_EQ(s->scoreA, kTourneyNoScore);
            EXPECT_EQ(s->flags, 0);
            teams.insert(s->teamA);
            teams.insert(s->teamB);
        }
    EXPECT_EQ(teams.size(), 64u);
    EXPECT_EQ(teams.count(Rpi_GetFieldTeam(64)), 0u) << "the play-in teams wait for their game";
    EXPECT_EQ(teams.count(Rpi_GetFieldTeam(65)), 0u);

    // Every field team has an entry, in bracket order, its progress byte reset.
    EXPECT_EQ(g_TourneyEntryCount, 64);
    for (int team : teams) {
        const TourneyTeamEntry* e = Tourney_FindTeamEntry(team);
        ASSERT_NE(e, nullptr) << team;
        EXPECT_EQ(e->wins + e->losses, 0);
        EXPECT_EQ(Tourney_FindTeam(team), 1);
    }
    // Entries follow the first-round slots, team A before team B. An index past the last entry
    // still returns an entry, with -1 as its team, and not null.
    EXPECT_EQ(Tourney_GetTeamEntry(0)->team, Tourney_GetSlot(0, 0)->teamA);
    EXPECT_EQ(Tourney_GetTeamEntry(1)->team, Tourney_GetSlot(0, 0)->teamB);
    EXPECT_EQ(Tourney_GetTeamEntry(64)->team, -1);
    EXPECT_EQ(Coach_GetRecord(Rpi_GetFieldTeam(5))[kCoachNationalRound], 0);
    EXPECT_EQ(Tourney_FindTeamEntry(Rpi_GetFieldTeam(64)), nullptr);
    EXPECT_EQ(Tourney_FindTeam(Rpi_GetFieldTeam(64)), 0);
}

// The 66-team field: the opening-round game decides who takes the last
// rank, the bracket is built again and simulated to one champion.
TEST_F(Tourney, ASimulatedNationalTournamentCrownsOneChampion)
{
    // The first bracket only begins the simulation run that the opening-round game needs; it still
    // has the home team at rank 63.
    Tourney_Init(64, 4, 6, 0, 1);
    const int home = Rpi_GetFieldTeam(63), away = Rpi_GetFieldTeam(64);
    Season_PrepareSimSide(0, home);
    Season_PrepareSimSide(1, away);
    Season_SimulateToWins(&g_SeasonGameWork, home, away, kTourneySeriesWins);
    // The comparison is strict, so the away team needs more points to take the rank.
    const bool awayWon = g_SeasonGameWork.box[0].points < g_SeasonGameWork.box[1].points;
    const int playIn = awayWon ? away : home;
    // Rank 63 leads to the record of the home team. Writing the winner's number into that record
    // makes the rank give the away team when the bracket is built again; if the home team won, the
    // record is right already.
    if (awayWon)
        Rpi_GetTeamRecord(home)->team = uint16_t(away);
    Tourney_FreeBracket();
    Tourney_Init(64, 4, 6, 0, 1);
    // The pairing puts ranks 0 and 63 in the first slot, so the winner of the opening game shows
    // up here as team B.
    EXPECT_EQ(Tourney_GetSlot(0, 0)->teamB, playIn) << "rank 63 meets the first region's top seed";
    EXPECT_EQ(Tourney_GetSlot(0, 0)->seedB, 63);

    // The 64 teams are noted before the simulation, while the first round is known to hold exactly
    // the seeded field.
    std::vector<int> field;
    for (int p = 0; p < 32; ++p) {
        field.push_back(Tourney_GetSlot(0, p)->teamA);
        field.push_back(Tourney_GetSlot(0, p)->teamB);
    }
    std::vector<int> coachWins(kRpiTeamCount);
    for (int t = 0; t < kRpiTeamCount; ++t)
        coachWins[t] = Coach_GetTeamRecord(t)[kCoachTeamNationalWins];

    EXPECT_EQ(SimulateToTheEnd(), 63);
    EXPECT_EQ(Tourney_GetRound(), 5);
    const int champion = ExpectBracketDecided();

    int wins = 0, losses = 0;
    for (int team : field) {
        const TourneyTeamEntry* e = Tourney_FindTeamEntry(team);
        ASSERT_NE(e, nullptr);
        wins += e->wins;
        losses += e->losses;
        // Single elimination: a team goes out with its first defeat, so only the champion has
        // none.
        EXPECT_EQ(e->losses, team == champion ? 0 : 1) << team;
        // The progress value equals the number of wins, which makes six wins the champion's value.
        EXPECT_EQ(Coach_GetRecord(team)[kCoachNationalRound], e->wins);
        int played = 0;
        for (int p = 0; p < kTourneyEntryPlayers; ++p)
            played = std::max<int>(played, e->players[p][kTourneyLineGames]);
        // The highest games count among the players stands for the team's games. It would be too
        // high if a game had been recorded twice and too low if one were missing.
        EXPECT_EQ(played, e->wins + e->losses) << "someone plays every game of the team";
    }
    EXPECT_EQ(wins, 63);
    EXPECT_EQ(losses, 63);
    EXPECT_EQ(Tourney_FindTeamEntry(champion)->wins, 6);
    EXPECT_EQ(Coach_GetRecord(champion)[kCoachNationalRound], kTourneyChampionRound);
    EXPECT_EQ(Coach_GetTeamRecord(champion)[kCoachTeamNationalTitles], 1);
    int titles = 0;
    for (int t = 0; t < kRpiTeamCount; ++t)
        titles += Coach_GetTeamRecord(t)[kCoachTeamNationalTitles];
    EXPECT_EQ(titles, 1);
    // Advancing from the final keeps answering 1 and does not move the round past 5.
    EXPECT_EQ(Tourney_AdvanceRound(), 1) << "the last round stays the last";
    EXPECT_EQ(Tourney_GetRound(), 5);
}

// Before any game, the field may be drawn again: the bracket and the
// entries start over from the new field.
TEST_F(Tourney, ARedrawnFieldSeedsTheBracketAgain)
{
    Tourney_Init(64, 4, 6, 0, 1);
    // A played game and an emptied team place leave traces in the scores, the entries, the next
    // round and the slot, which the redraw has to remove.
    Tourney_SimulateGame(0, 0);
    Tourney_GetSlot(0, 5)->teamB = kTourneyNoTeam;
    // The strengths now fall with the index instead of rising, so the new ranking differs from the
    // one the bracket was built on.
    for (int t = 0; t < kRpiTeamCount; ++t)
        Rpi_SetDataStrength(t, 5000 - t);
    Rpi_ResetAll();
    Rpi_Compute(1);
    FrontEnd_SetGameMode(2);
    // The checks below compare with the field as it stands after this call; the test does not
    // select one itself.
    Tourney_RedrawNationalField();
    EXPECT_EQ(g_TourneyEntryCount, 64);
    for (int p = 0; p < 32; ++p) {
        const BracketSlot* s = Tourney_GetSlot(0, p);
        EXPECT_EQ(Tourney_GetGameState(0, p), kTourneyGameUnplayed);
        EXPECT_EQ(s->teamA, Rpi_GetFieldTeam(s->seedA));
        EXPECT_EQ(s->teamB, Rpi_GetFieldTeam(s->seedB));
        EXPECT_EQ(Tourney_FindTeamEntry(s->teamA)->wins + Tourney_FindTeamEntry(s->teamB)->losses, 0);
    }
    // The winner of the game played above had moved here, so the slot must be empty again and not
    // merely reseeded in round 0.
    EXPECT_EQ(Tourney_GetGameState(1, 0), kTourneyGameTeamsUnknown);
    FrontEnd_SetGameMode(0);
}

// ---------------------------------------------------------------------------
// Conference tournaments

// Format rows that differ only by conference: one twelve-team row (four
// first-round games, four byes) and one eight-team row.
constexpr int kTwelveTeamRow = 3;
// The row number is also the conference number given to Tourney_Init as its fourth argument.
constexpr int kEightTeamRow = 0;

TEST_F(Tourney, ATwelveTeamConferenceStartsWithItsLowerSeeds)
{
    // With fewer than twelve members, some of the seeds checked below would have no team in the
    // standings.
    ASSERT_GE(ConferenceSize(kTwelveTeamRow), 12);
    Tourney_Init(12, 4, 6, kTwelveTeamRow, 0);
    EXPECT_EQ(Tourney_GetRound(), 2);
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < Tourney_GetGamesInRound(r); ++p)
            EXPECT_EQ(Tourney_GetGameState(r, p), kTourneyGameNone);

    // Seeds are written from 1 here and compared less one. The games stand at the even positions
    // 0, 2, 4 and 6, and the odd ones are empty because the team that would come from there has a
    // bye.
    const int firstRound[4][2] = {{5, 12}, {6, 11}, {7, 10}, {8, 9}};
    for (int k = 0; k < 4; ++k) {
        const BracketSlot* s = Tourney_GetSlot(2, 2 * k);
        EXPECT_EQ(Tourney_GetGameState(2, 2 * k), kTourneyGameUnplayed);
        EXPECT_EQ(Tourney_GetGameState(2, 2 * k + 1), kTourneyGameNone);
        EXPECT_EQ(s->seedA, firstRound[k][0] - 1);
        EXPECT_EQ(s->seedB, firstRound[k][1] - 1);
        EXPECT_EQ(s->teamA, StandingTeam(kTwelveTeamRow, s->seedA));
        EXPECT_EQ(s->teamB, StandingTeam(kTwelveTeamRow, s->seedB));
    }
    // Seed 1 waits at (3, 0) for the winner of 5 and 12, which comes up from (2, 0). Seeds 4, 2
    // and 3 wait in the positions after it.
    const int byes[4] = {1, 4, 2, 3};
    for (int p = 0; p < 4; ++p) {
        const BracketSlot* s = Tourney_GetSlot(3, p);
        // One known team is enough for a game to count as unplayed; the state for unknown teams is
        // left to slots where neither is set.
        EXPECT_EQ(Tourney_GetGameState(3, p), kTourneyGameUnplayed);
        EXPECT_EQ(s->seedA, byes[p] - 1);
        EXPECT_EQ(s->teamA, StandingTeam(kTwelveTeamRow, byes[p] - 1));
        EXPECT_EQ(s->teamB, kTourneyNoTeam);
        EXPECT_EQ(Tourney_FindTeam(s->teamA), 1);
    }
    EXPECT_EQ(Tourney_GetGameState(4, 0), kTourneyGameTeamsUnknown);
    EXPECT_EQ(Tourney_GetGameState(5, 0), kTourneyGameTeamsUnknown);
    EXPECT_EQ(g_TourneyEntryCount, 12);

    for (int t = 0; t < kRpiTeamCount; ++t)
        Coach_GetRecord(t)[kCoachConferenceResult] = 0;
    // Four first games, four with the byes, two semi-finals and the final: eleven, one for each
    // team that goes out.
    EXPECT_EQ(SimulateToTheEnd(), 11);
    const int champion = ExpectBracketDecided();
    EXPECT_EQ(Conference(champion), kTwelveTeamRow);
    EXPECT_EQ(Coach_GetRecord(champion)[kCoachConferenceResult], kTourneyConferenceChampion);
    EXPECT_EQ(Coach_GetTeamRecord(champion)[kCoachTeamConferenceTitles], 1);
    int wins = 0;
    for (int i = 0; i < g_TourneyEntryCount; ++i)
        wins += Tourney_GetTeamEntry(i)->wins;
    EXPECT_EQ(wins, 11);
}

TEST_F(Tourney, ConferenceFormatsDecideWhereGamesStand)
{
    // An eight-team conference starts at its quarter-finals.
    Tourney_Init(8, 4, 6, kEightTeamRow, 0);
    // Eight teams need four games, and round 3 is the one with four positions.
    EXPECT_EQ(Tourney_GetRound(), 3);
    // The format decides which team stands first: in the second pair seed 5 is team A and seed 4
    // is team B. The better seed goes first only when winners are moved on.
    const int pairs[4][2] = {{1, 8}, {5, 4}, {7, 2}, {6, 3}};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Tourney_GetSlot(3, p)->seedA, pairs[p][0] - 1);
        EXPECT_EQ(Tourney_GetSlot(3, p)->seedB, pairs[p][1] - 1);
    }
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(Tourney_GetGameState(2, p), kTourneyGameNone);

    // Conference 16 has a game at round 2's odd position 1; both feed the
    // same quarter-final, whose pair places nobody.
    Tourney_Init(14, 4, 6, 16, 0);
    // This position is empty in the twelve-team format above. Here it holds seeds 5 and 12, stored
    // as 4 and 11, so no bye can be waiting at (3, 0).
    EXPECT_EQ(Tourney_GetGameState(2, 1), kTourneyGameUnplayed);
    EXPECT_EQ(Tourney_GetSlot(2, 1)->seedA, 4);
    EXPECT_EQ(Tourney_GetSlot(2, 1)->seedB, 11);
    EXPECT_EQ(Tourney_GetGameState(3, 0), kTourneyGameTeamsUnknown);
    EXPECT_EQ(Tourney_GetSlot(3, 1)->seedA, 0);

    // Conference 5's two byes wait in the semi-finals.
    Tourney_Init(6, 4, 6, 5, 0);
    EXPECT_EQ(Tourney_GetRound(), 3);
    // Six teams play two games in round 3. The empty positions there leave seeds 1 and 2 to enter
    // at (4, 0) and (4, 1).
    EXPECT_EQ(Tourney_GetGameState(3, 1), kTourneyGameNone);
    EXPECT_EQ(Tourney_GetSlot(4, 0)->seedA, 0);
    EXPECT_EQ(Tourney_GetSlot(4, 1)->seedA, 1);
    EXPECT_EQ(Tourney_GetSlot(4, 1)->teamB, kTourneyNoTeam);

    // A row of zeros has a game at each of its positions from round 3 on
    // and at round 2's even ones (the odd ones read no format word).
    Tourney_Init(16, 4, 6, 13, 0);
    for (int r = 2; r < 6; ++r)
        for (int p = 0; p < Tourney_GetGamesInRound(r); ++p)
            EXPECT_EQ(Tourney_GetGameState(r, p) != kTourneyGameNone, r > 2 || p % 2 == 0) << r << "/" << p;
}

// ---------------------------------------------------------------------------
// Winners moving on

TEST_F(Tourney, AWinnerTakesItsPlaceBySeed)
{
    Tourney_Init(12, 4, 6, kTwelveTeamRow, 0);
    BracketSlot* game = Tourney_GetSlot(2, 0);
    BracketSlot* next = Tourney_GetSlot(3, 0);
    // The top seed waits in this slot, and each case puts it back as the team already there.
    const int top = next->teamA;

    // {score A, score B, parent before (team A, seed A), winner's seed,
    //  parent after (A seed, B seed)}: an empty parent takes the winner as
    // team A; a tie goes to team B; equal seeds put the later arrival first.
    struct Case {
        int scoreA, scoreB;
        int parentSeedA;       // -1: an empty parent
        int winnerSeedA, winnerSeedB;
        int afterA, afterB;    // seeds of the parent afterwards
    };
    // In the first row seed 4 wins and goes behind seed 0. In the fourth the waiting team has seed
    // 7, so the winner with seed 4 takes its place and pushes it to team B. In the tie the seed 11
    // of team B moves on into an empty game.
    for (const Case& c : {Case{60, 50, 0, 4, 11, 0, 4}, Case{50, 60, 0, 4, 11, 0, 11},
                          Case{55, 55, -1, 4, 11, 11, -99}, Case{70, 60, 7, 4, 11, 4, 7},
                          Case{70, 60, 4, 4, 11, 4, 4}}) {
        game->scoreA = uint16_t(c.scoreA);
        game->scoreB = uint16_t(c.scoreB);
        game->seedA = int16_t(c.winnerSeedA);
        game->seedB = int16_t(c.winnerSeedB);
        next->teamB = kTourneyNoTeam;
        // A value that is no seed, so the tie case can show that an empty parent gets only its
        // team A side written.
        next->seedB = -99;
        if (c.parentSeedA < 0) {
            next->teamA = kTourneyNoTeam;
        } else {
            next->teamA = int16_t(top);
            next->seedA = int16_t(c.parentSeedA);
        }
        Tourney_AdvanceWinner(2, 0);
        const int winner = c.scoreB < c.scoreA ? game->teamA : game->teamB;
        EXPECT_EQ(next->seedA, c.afterA) << c.scoreA << "-" << c.scoreB << " parent " << c.parentSeedA;
        EXPECT_EQ(next->seedB, c.afterB) << c.scoreA << "-" << c.scoreB << " parent " << c.parentSeedA;
        // The same rule as in the table, written as a formula: an empty parent or an equal or
        // worse seed there puts the newcomer first.
        const bool winnerFirst = c.parentSeedA < 0 || c.parentSeedA >= (c.scoreB < c.scoreA ? c.winnerSeedA
                                                                                          : c.winnerSeedB);
        EXPECT_EQ(winnerFirst ? next->teamA : next->teamB, winner);
        // The team that was waiting must still be in the game, on the side that the winner did not
        // take.
        if (c.parentSeedA >= 0) {
            EXPECT_EQ(winnerFirst ? next->teamB : next->teamA, top);
        }
    }

    // The final has nowhere to go.
    BracketSlot before = *Tourney_GetSlot(5, 0);
    // The whole slot is compared before and after, since a write past the last round would most
    // easily damage the final itself.
    Tourney_AdvanceWinner(5, 0);
    EXPECT_EQ(std::memcmp(&before, Tourney_GetSlot(5, 0), sizeof before), 0);
}

TEST_F(Tourney, ASimulatedGameCountsInBothEntriesAndMovesItsWinnerOn)
{
    Tourney_Init(64, 4, 6, 0, 1);
    BracketSlot* s = Tourney_GetSlot(0, 3);
    Tourney_SimulateGame(0, 3);
    EXPECT_EQ(Tourney_GetGameState(0, 3), kTourneyGamePlayed);
    EXPECT_NE(s->scoreA, s->scoreB) << "a series game never ends level";
    const TourneyTeamEntry* w = Tourney_FindTeamEntry(Winner(s));
    const TourneyTeamEntry* l = Tourney_FindTeamEntry(Loser(s));
    EXPECT_EQ(w->wins, 1);
    EXPECT_EQ(l->losses, 1);
    // Position 3 feeds position 3 / 2 = 1 of the next round. That slot was empty, so the winner
    // becomes team A, and one team is enough to make the game unplayed.
    EXPECT_EQ(Tourney_GetSlot(1, 1)->teamA, Winner(s));
    EXPECT_EQ(Tourney_GetGameState(1, 1), kTourneyGameUnplayed);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(Tourney, WithoutABracketNothingStands)
{
    // Freeing twice must do no harm, because both SetUp and TearDown free whatever bracket there
    // is, and often there is none. The other calls have to return quietly without a bracket.
    Tourney_FreeBracket();
    Tourney_FreeBracket();
    EXPECT_EQ(g_TourneyBracket, nullptr);
    EXPECT_EQ(Tourney_GetSlot(0, 0), nullptr);
    EXPECT_EQ(Tourney_GetGameState(0, 0), kTourneyGameNone);
    Tourney_AdvanceWinner(0, 0);
    Tourney_SimulateGame(0, 0);
    Tourney_SeedBracket();
    Tourney_RegisterTeams();
    EXPECT_EQ(Tourney_FindTeam(0), 0);
}

TEST_F(Tourney, ASixtyFifthTeamGetsNoEntry)
{
    Tourney_Init(64, 4, 6, 0, 1);
    const int outsider = Rpi_GetFieldTeam(65);
    // A team from outside the first 64 ranks takes a place while the table of 64 entries is full.
    // Registering again keeps the existing entries and leaves this team out.
    Tourney_GetSlot(0, 7)->teamB = int16_t(outsider);
    Tourney_RegisterTeams();
    EXPECT_EQ(g_TourneyEntryCount, 64);
    EXPECT_EQ(Tourney_FindTeamEntry(outsider), nullptr);
    Tourney_ResetTeamEntries();
    EXPECT_EQ(Tourney_FindTeamEntry(Tourney_GetSlot(0, 0)->teamA), nullptr);
    // From an empty table the teams are read from the bracket as it stands now, so the outsider
    // gets an entry and the team it replaced does not. The total is 64 again.
    Tourney_RegisterTeams();
    EXPECT_NE(Tourney_FindTeamEntry(outsider), nullptr);
    EXPECT_EQ(g_TourneyEntryCount, 64);

    // A simulated game of a team without an entry counts for nobody's.
    Tourney_ResetTeamEntries();
    // The result still goes into the slot, and no entry is created along the way.
    Tourney_SimulateGame(0, 7);
    EXPECT_EQ(Tourney_GetGameState(0, 7), kTourneyGamePlayed);
    EXPECT_EQ(Tourney_FindTeamEntry(outsider), nullptr);
}

// ---------------------------------------------------------------------------
// Importance

TEST_F(Tourney, ImportanceFollowsRoundSeedsAndConferences)
{
    // Two teams of one conference and one of another.
    int a = 0, same = -1, other = -1;
    for (int t = 1; t < kRpiTeamCount && (same < 0 || other < 0); ++t) {
        if (same < 0 && Conference(t) == Conference(a))
            same = t;
        if (other < 0 && Conference(t) != Conference(a))
            other = t;
    }
    ASSERT_GE(same, 0);
    ASSERT_GE(other, 0);
    struct Case {
        int national, round, occasion;
        bool sameConference;
        int seedGap;
        int level;
    };
    // In the national tournament round 0 rates 2; a shared conference raises that to 3, and so
    // does a seed gap of 8. Round 2 with a shared conference and a gap of 15 reaches 5. Occasion
    // 13 lowers the rating: round 4 with a gap of 1 falls from 4 to 2.
    const Case cases[] = {
        {1, 0, 0, false, 1, 2}, {1, 1, 0, false, 1, 3}, {1, 2, 0, false, 7, 3}, {1, 3, 0, false, 1, 4},
        {1, 4, 0, false, 1, 4}, {1, 5, 0, false, 1, 5}, {1, 0, 0, true, 1, 3}, {1, 2, 0, true, 1, 4},
        {1, 3, 0, true, 1, 4},  {1, 0, 0, false, 8, 3}, {1, 2, 0, true, 15, 5}, {1, 5, 0, true, 60, 5},
        {1, 4, 0, false, 8, 5}, {1, 4, 13, false, 1, 2}, {1, 4, 13, true, 60, 3}, {1, 1, 13, true, 60, 4},
        {0, 2, 0, false, 1, 2}, {0, 3, 0, false, 5, 3}, {0, 4, 0, false, 6, 4}, {0, 5, 0, true, 1, 4},
        {0, 5, 0, false, 11, 5},
    };
    for (const Case& c : cases) {
        g_TourneyIsNational = c.national;
        g_TourneyRound = c.round;
        Settings_SetGameOccasion(c.occasion);
        BracketSlot s = {};
        s.teamA = int16_t(a);
        s.teamB = int16_t(c.sameConference ? same : other);
        s.seedA = 2;
        s.seedB = int16_t(2 + c.seedGap);
        EXPECT_EQ(Tourney_RateSlotIntensity(&s), c.level)
            << "national " << c.national << " round " << c.round << " occasion " << c.occasion << " gap "
            << c.seedGap;
        // With the seeds exchanged the difference is negative, so the rating has to use its size
        // alone.
        std::swap(s.seedA, s.seedB);
        EXPECT_EQ(Tourney_RateSlotIntensity(&s), c.level) << "the gap counts either way";
        s.flags = kBracketSlotPlayMark;
        Tourney_SetSlotIntensity(&s);
        // The level is kept from bit 4 upwards and the mark below it must survive: level 5 adds
        // 0x50 to the flags.
        EXPECT_EQ(s.flags, kBracketSlotPlayMark | c.level << 4);
    }
    Settings_SetGameOccasion(0);
}

// ---------------------------------------------------------------------------
// The stored bracket

TEST_F(Tourney, TheSaveKeepsSlotsAndEntriesAtTheirOffsets)
{
    Tourney_Init(64, 4, 6, 0, 1);
    // A played game with a rated intensity gives the slot real scores and flags, so fields swapped
    // in the saved bytes would show.
    Tourney_SimulateGame(0, 0);
    Tourney_SetSlotIntensity(Tourney_GetSlot(0, 0));
    const BracketSlot first = *Tourney_GetSlot(0, 0);
    const BracketSlot second = *Tourney_GetSlot(1, 0);
    std::vector<uint8_t> block(kSaveTourneySize), record(kSaveTourneyTeamSize);
    Save_PackTourney(block.data());
    ASSERT_EQ(Save_PackTourneyTeam(0, record.data()), 1);
    // Stored numbers have their low byte first: the bytes 0x34 and 0x12 read as 0x1234.
    const auto u16 = [](const uint8_t* p) { return p[0] | p[1] << 8; };
    // The slots begin at byte 144 and take 20 bytes each, with teams, seeds and scores in the
    // first twelve and the flags at 16. These offsets are the save format, so moving one would
    // make existing saves read wrongly.
    const uint8_t* s = block.data() + 144;
    EXPECT_EQ(u16(s + 0), first.teamA);
    EXPECT_EQ(u16(s + 2), first.seedA);
    EXPECT_EQ(u16(s + 4), first.teamB);
    EXPECT_EQ(u16(s + 6), first.seedB);
    EXPECT_EQ(u16(s + 8), first.scoreA);
    EXPECT_EQ(u16(s + 10), first.scoreB);
    EXPECT_EQ(s[16], first.flags);
    // Skipping the 32 first-round slots leads to the first game of round 1, and 4 is the offset of
    // its team B.
    EXPECT_EQ(u16(s + 20 * 32 + 4), kTourneyNoTeam) << "the second round waits for its other team";
    EXPECT_EQ(u16(record.data()), first.teamA);
    const int aWon = first.scoreB < first.scoreA ? 1 : 0;
    // An entry starts with the two bytes of its team, followed by one byte for wins and one for
    // losses.
    EXPECT_EQ(record[2], aWon);
    EXPECT_EQ(record[3], 1 - aWon);

    // The live bracket and entries are dropped first, so whatever is found afterwards must have
    // come from the saved bytes. Unpacking also has to create the bracket again.
    Tourney_FreeBracket();
    Tourney_ResetTeamEntries();
    Save_UnpackTourney(block.data());
    ASSERT_EQ(Save_UnpackTourneyTeam(0, record.data()), 1);
    ASSERT_NE(g_TourneyBracket, nullptr);
    // The twelve bytes cover the six 16-bit fields for teams, seeds and scores. The flags lie
    // further on and are compared separately.
    EXPECT_EQ(std::memcmp(Tourney_GetSlot(0, 0), &first, 12), 0);
    EXPECT_EQ(Tourney_GetSlot(0, 0)->flags, first.flags);
    EXPECT_EQ(std::memcmp(Tourney_GetSlot(1, 0), &second, 12), 0);
    EXPECT_EQ(Tourney_GetTeamEntry(0)->team, first.teamA);
    EXPECT_EQ(Tourney_GetTeamEntry(0)->wins, aWon);
    EXPECT_EQ(Tourney_GetTeamEntry(0)->losses, 1 - aWon);
}

} // namespace
