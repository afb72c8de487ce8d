// RPI ratings and polls: the data file, the rating of a small hand-made
// schedule, the weekly poll weights, the conference standings, the choice of
// the national field, the year end and a simulated season's rankings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "legacy/default_roster_fixture.h"

namespace {

// A data file of its own: record t has strength 1000 + t.
class RpiDataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        alignas(128) static uint8_t heap[4u << 20];
        Disc().Start(heap, sizeof heap);
    }
    static void TearDownTestSuite() { Disc().Stop(); }
    static TempDisc& Disc()
    {
        static TempDisc disc;
        return disc;
    }
    static std::vector<uint8_t> File(size_t size, int base)
    {
        std::vector<uint8_t> bytes(size, 0xEE);
        for (size_t t = 0; (t + 1) * kRpiDataRecordSize <= size; ++t) {
            uint8_t* r = bytes.data() + t * kRpiDataRecordSize;
            r[6] = uint8_t(base + int(t));
            r[7] = uint8_t((base + int(t)) >> 8);
        }
        return bytes;
    }
};

// The table takes 326 records; a longer file (here larger than the whole
// heap) loads the same, its tail unread, and ranks are counted from the
// strengths, not taken from the file.
TEST_F(RpiDataFile, ReadsAtMostTheTableAndRanksTheStrengths)
{
    Disc().Put("rpiData.std", File(kRpiDataBytes + (6u << 20), 1000));
    ASSERT_EQ(Rpi_LoadData(), 1);
    EXPECT_EQ(Rpi_GetDataStrength(0), 1000);
    EXPECT_EQ(Rpi_GetDataStrength(325), 1325);
    EXPECT_EQ(Rpi_GetDataRank(325), 0);
    EXPECT_EQ(Rpi_GetDataRank(0), 325);
    EXPECT_EQ(Rpi_GetMaxDataStrength(), 1325);
    EXPECT_EQ(Rpi_GetMinDataStrength(), 1000);

    // A short file: the records it holds, the rest zero.
    Disc().Put("rpiData.std", File(kRpiDataRecordSize * 3, 2000));
    ASSERT_EQ(Rpi_LoadData(), 1);
    EXPECT_EQ(Rpi_GetDataStrength(2), 2002);
    EXPECT_EQ(Rpi_GetDataStrength(3), 0);
    EXPECT_EQ(Rpi_GetDataRank(2), 0);
    EXPECT_EQ(Rpi_GetDataRank(3), 3) << "equal strengths rank by index";

    // No file: 0, and the table stays as it was.
    Disc().Drop("rpiData.std");
    EXPECT_EQ(Rpi_LoadData(), 0);
    EXPECT_EQ(Rpi_GetDataStrength(2), 2002);
}

class Rpi : public DefaultRosterTest {
protected:
    static void SetUpTestSuite()
    {
        DefaultRosterTest::SetUpTestSuite();
        Season_AllocBuffers();
    }
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        Clear();
    }
    // No season, every record 0-0, no champions, no strengths, ranks anew.
    static void Clear()
    {
        g_SeasonBlock = nullptr;
        Season_Reset();
        ZkRandom_SeedGlobal(99);
        for (int t = 0; t < kRpiTeamCount; ++t) {
            SetRecord(t, 0, 0);
            Coach_GetRecord(t)[kCoachConferenceResult] = 0;
            Rpi_SetDataStrength(t, 0);
        }
        Rpi_ResetAll();
    }
    void TearDown() override
    {
        g_SeasonBlock = nullptr;
        Season_Reset();
        DefaultRosterTest::TearDown();
    }


    // A block of our own: every team without games, in week `week`.
    SeasonBlock* UseBlock(int week)
    {
        m_block = std::make_unique<SeasonBlock>();
        std::memset(m_block.get(), 0, sizeof(SeasonBlock));
        m_block->header.currentWeek = uint8_t(week);
        g_SeasonBlock = m_block.get();
        return m_block.get();
    }
    // One game in both lists; 255 scores leave it unplayed.
    void AddGame(int home, int away, int homeScore, int awayScore, bool conference)
    {
        const uint8_t flags = conference ? kSeasonGameConference : 0;
        TeamSchedule& h = m_block->teams[home];
        TeamSchedule& a = m_block->teams[away];
        h.games[h.gameCount++] = {int16_t(home), int16_t(away), 1, 3, 19, uint8_t(homeScore), uint8_t(awayScore),
                                  uint8_t(flags | kSeasonGameHome)};
        a.games[a.gameCount++] = {int16_t(away), int16_t(home), 1, 3, 19, uint8_t(homeScore), uint8_t(awayScore),
                                  flags};
    }

    std::unique_ptr<SeasonBlock> m_block;
};

// Three teams: 0 beat 1 (a conference game) and 2, 1 beat 2; a game still to
// play counts for nothing. The opponents' records come from the roster.
TEST_F(Rpi, RatesAHandMadeScheduleByItsOpponents)
{
    UseBlock(3);
    AddGame(0, 1, 70, 60, true);
    AddGame(2, 0, 65, 80, false);
    AddGame(1, 2, 75, 70, false);
    AddGame(0, 3, 255, 255, false);
    SetRecord(0, 2, 0);
    SetRecord(1, 1, 1);
    SetRecord(2, 0, 2);
    Rpi_Compute(1);

    struct Case {
        int team;
        float owp, rpi, sos;
        int margin, confWins, confLosses, rpiScore, rpiRank;
    };
    const Case cases[] = {
        {0, 0.25f, 0.53125f, 0.666f * 0.25f + 0.333f * 0.625f, 12, 1, 0, 5312, 0},
        {1, 0.5f, 0.5f, 0.666f * 0.5f + 0.333f * 0.5f, -2, 0, 1, 5000, 1},
        {2, 0.75f, 0.46875f, 0.666f * 0.75f + 0.333f * 0.375f, -10, 0, 0, 4687, 2},
        {3, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        const RpiRecord* r = Rpi_GetTeamRecord(c.team);
        EXPECT_FLOAT_EQ(Rpi_GetOpponentsWinPct(c.team), c.owp);
        EXPECT_FLOAT_EQ(r->rpi, c.rpi);
        EXPECT_FLOAT_EQ(r->strengthOfSchedule, c.sos);
        EXPECT_EQ(r->averageMargin, c.margin);
        EXPECT_EQ(r->conferenceWins, c.confWins);
        EXPECT_EQ(r->conferenceLosses, c.confLosses);
        EXPECT_EQ(r->score[kRpiRating], c.rpiScore);
        EXPECT_EQ(r->rank[kRpiRating], c.rpiRank);
        EXPECT_EQ(r->team, c.team);
    }
    EXPECT_EQ(Rpi_FindByRank(0, kRpiRating), Rpi_GetTeamRecord(0));
    EXPECT_EQ(Rpi_FindByRank(326, kRpiRating), nullptr);
    EXPECT_EQ(Rpi_GetLastWeek(), 3);
    EXPECT_EQ(Rpi_GetTeamRecord(4)->rank[kRpiRating], 4) << "teams without games rank by index";
}

// Once a week: a second computation in the same week changes nothing, a
// forced one keeps the week's ranks as the previous ones.
TEST_F(Rpi, ComputesOnceAWeekAndKeepsThePreviousRanks)
{
    UseBlock(2);
    AddGame(10, 11, 80, 50, true);
    AddGame(11, 12, 70, 60, false);
    SetRecord(10, 1, 0);
    SetRecord(11, 1, 1);
    SetRecord(12, 0, 1);
    Rpi_Compute(0);
    const RpiRecord before = *Rpi_GetTeamRecord(11);
    EXPECT_EQ(Rpi_GetTeamRecord(10)->rank[kRpiRating], 0);
    EXPECT_EQ(before.rank[kRpiRating], 1);
    EXPECT_EQ(Rpi_GetTeamRecord(12)->rank[kRpiRating], 2);

    SetRecord(11, 5, 0);
    Rpi_Compute(0);
    EXPECT_EQ(std::memcmp(&before, Rpi_GetTeamRecord(11), sizeof before), 0);

    Rpi_Compute(1);
    const RpiRecord* after = Rpi_GetTeamRecord(11);
    EXPECT_EQ(after->wins, 5);
    EXPECT_NE(after->rpi, before.rpi);
    for (int k = 0; k < kRpiKinds; ++k)
        EXPECT_EQ(after->previousRank[k], before.rank[k]);
    EXPECT_GE(after->worstRank, 1);
}

// The poll score's weights by week, each poll's own 1.1 factors, on a team
// without players (overall 0) and without a schedule.
TEST_F(Rpi, PollScoresFollowTheWeeksWeights)
{
    struct Case {
        int lastWeek, wins, losses, strength, kind, score;
    };
    const Case cases[] = {
        {0, 10, 5, 2000, kRpiBroadcastPoll, 4 + 1800 + 4 + 73},   // winning record: x E
        {0, 10, 5, 2000, kRpiPressPoll, 4 + 1980 + 4 + 66},       // R and D x 1.1
        {0, 10, 5, 2000, kRpiRating, 1666},
        {2, 7, 7, 0, kRpiBroadcastPoll, -193 + 9 + 110},          // even: (x - 0.25) L
        {4, 3, 9, 1000, kRpiPressPoll, -725 + 550 + 13 + 50},     // losing: weighted by the gap
        {30, 20, 0, 5000, kRpiBroadcastPoll, 0},                  // beyond week 21: nothing counts
        {-1, 0, 0, 700, kRpiPressPoll, 770},                      // week 0: strength alone
    };
    const int team = 40;
    TeamRecord* record = Roster_GetTeam(team);
    for (int i = 0; i < 12; ++i)
        record->roster[i] = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "week " << c.lastWeek << " kind " << c.kind);
        SetRecord(team, c.wins, c.losses);
        Rpi_SetDataStrength(team, c.strength);
        Rpi_RestoreFromSave(c.lastWeek);
        RpiRecord* r = Rpi_GetTeamRecord(team);
        r->rpi = 0.25f * r->winPct;
        r->strengthOfSchedule = 0;
        EXPECT_EQ(Rpi_GetPollScore(team, c.kind), c.score);
    }
}

// The polls are rescaled to 800 and 1,800 points with a random headroom;
// every ranking is a permutation ordered by its scores, ties by index.
TEST_F(Rpi, PollsRescaleAndRankEveryTeamOnce)
{
    for (int t = 0; t < kRpiTeamCount; ++t) {
        SetRecord(t, t % 17, 16 - t % 17);
        Rpi_SetDataStrength(t, 3000 + (t * 37) % 900);
    }
    Rpi_Compute(1);
    const int cap[kRpiKinds] = {800, 1800, 10000};
    for (int k = 0; k < kRpiKinds; ++k) {
        SCOPED_TRACE(k);
        const RpiRecord* top = Rpi_FindByRank(0, k);
        ASSERT_NE(top, nullptr);
        EXPECT_LT(top->score[k], cap[k]);
        if (k != kRpiRating) {
            EXPECT_GE(top->score[k], cap[k] * 9 / 10) << "the headroom is at most 2 q";
        }
        for (int rank = 1; rank < kRpiTeamCount; ++rank) {
            const RpiRecord* a = Rpi_FindByRank(rank - 1, k);
            const RpiRecord* b = Rpi_FindByRank(rank, k);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(a->score[k] > b->score[k] || (a->score[k] == b->score[k] && a->team < b->team));
        }
    }
}

// Standings go by conference record, then overall record; an empty
// conference or a place beyond it has no team.
TEST_F(Rpi, ConferenceStandingsPutTheConferenceRecordFirst)
{
    UseBlock(1);
    const int c = Conference(0);
    std::vector<int> teams;
    for (int t = 0; t < kRpiTeamCount; ++t)
        if (Conference(t) == c)
            teams.push_back(t);
    ASSERT_GE(teams.size(), 4u);
    AddGame(teams[3], teams[2], 60, 50, true);   // 3 is 1-0 in the conference
    AddGame(teams[1], 300, 90, 40, false);        // 1 wins outside it
    SetRecord(teams[3], 1, 5);
    SetRecord(teams[1], 6, 0);
    SetRecord(teams[2], 3, 1);
    Rpi_Compute(1);
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(c, 0)->team, teams[3]);
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(c, 1)->team, teams[1]);
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(c, 2)->team, teams[2]) << "3-1 overall before the 0-0 teams";
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(c, 3)->team, teams[0]);
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(c, int(teams.size())), nullptr);
    EXPECT_EQ(Rpi_GetConferenceStandingTeam(40, 0), nullptr);
}

// With champions: every conference champion is in (Independents have none,
// the Ivy sends its leader), the two weakest champions play in, at-large
// teams need two more wins than losses, the 64 run by RPI.
TEST_F(Rpi, TheFieldTakesChampionsThenAtLargeTeams)
{
    struct Case {
        int wins, losses;
        bool chosen;
    };
    const Case cases[] = {{15, 14, false}, {16, 14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << "-" << c.losses);
        Clear();
        std::vector<int> champions;
        int ivyLeader = -1, independent = -1;
        for (int t = 0; t < kRpiTeamCount; ++t)
            SetRecord(t, 10, 10);
        for (int t = 0; t < kRpiTeamCount; ++t) {
            const int conf = Conference(t);
            const bool first = t == 0 || Conference(t - 1) != conf;
            if (conf == kRpiIndependents) {
                if (first) {
                    independent = t;
                    Coach_GetRecord(t)[kCoachConferenceResult] = kRpiChampionResult;
                    SetRecord(t, 30, 0);
                }
            } else if (conf == kRpiIvy) {
                SetRecord(t, 0, 18);
                ivyLeader = t;   // the last Ivy team leads
            } else if (first) {
                Coach_GetRecord(t)[kCoachConferenceResult] = kRpiChampionResult;
                champions.push_back(t);
            }
        }
        ASSERT_GE(champions.size(), 3u);
        ASSERT_GE(ivyLeader, 0);
        ASSERT_GE(independent, 0);
        SetRecord(ivyLeader, 3, 15);
        const int weakest = champions[0], secondWeakest = champions[1];
        SetRecord(weakest, 0, 20);
        SetRecord(secondWeakest, 2, 20);
        SetRecord(independent, 1, 0);   // an independent "champion" gets nothing

        // Strong at-large teams for all but one place; the last place goes
        // to the case's team or, when it is refused, to a 60-58 team.
        const int direct = int(champions.size()) - 2 + 1;
        std::set<int> reserved(champions.begin(), champions.end());
        reserved.insert({ivyLeader, independent});
        std::vector<int> strong;
        for (int t = 0; t < kRpiTeamCount && int(strong.size()) < 64 - direct + 1; ++t)
            if (!reserved.count(t) && Conference(t) != kRpiIvy && Conference(t) != kRpiIndependents)
                strong.push_back(t);
        const int caseTeam = strong.back();
        strong.pop_back();
        const int fallback = strong.back();
        strong.pop_back();
        for (int t : strong)
            SetRecord(t, 20, 5);
        SetRecord(caseTeam, c.wins, c.losses);
        SetRecord(fallback, 60, 58);

        Rpi_Compute(1);
        Rpi_SelectTournamentField(1);
        std::set<int> field;
        for (int i = 0; i < kTourneyFieldSize; ++i)
            field.insert(Rpi_GetFieldTeam(i));
        EXPECT_EQ(field.size(), size_t(kTourneyFieldSize));
        EXPECT_EQ(Rpi_GetFieldTeam(64), secondWeakest);
        EXPECT_EQ(Rpi_GetFieldTeam(65), weakest);
        EXPECT_EQ(field.count(independent), 0u);
        EXPECT_EQ(field.count(ivyLeader), 1u);
        for (size_t i = 2; i < champions.size(); ++i)
            EXPECT_EQ(field.count(champions[i]), 1u) << champions[i];
        for (int t : strong)
            EXPECT_EQ(field.count(t), 1u) << t;
        EXPECT_EQ(field.count(caseTeam), c.chosen ? 1u : 0u);
        EXPECT_EQ(field.count(fallback), c.chosen ? 0u : 1u);
        for (int i = 1; i < kRpiFieldDirect; ++i)
            EXPECT_LT(Rpi_GetPollRank(Rpi_GetFieldTeam(i - 1), kRpiRating),
                      Rpi_GetPollRank(Rpi_GetFieldTeam(i), kRpiRating));
        EXPECT_EQ(Rpi_GetFieldTeam(66), -1);
    }
}

// Without champions the field is the RPI order's first 66; early in a
// season, when few teams have winning records, the field is still full.
TEST_F(Rpi, TheFieldIsAlwaysSixtySixTeams)
{
    for (int t = 0; t < kRpiTeamCount; ++t)
        SetRecord(t, (t * 7) % 23, 11);
    Rpi_Compute(1);
    Rpi_SelectTournamentField(0);
    for (int i = 0; i < kTourneyFieldSize; ++i)
        EXPECT_EQ(Rpi_GetPollRank(Rpi_GetFieldTeam(i), kRpiRating), i);

    Clear();
    Coach_GetRecord(5)[kCoachConferenceResult] = kRpiChampionResult;
    Rpi_Compute(1);
    Rpi_SelectTournamentField(1);
    std::set<int> field;
    for (int i = 0; i < kTourneyFieldSize; ++i)
        field.insert(Rpi_GetFieldTeam(i));
    EXPECT_EQ(field.size(), size_t(kTourneyFieldSize));
    EXPECT_EQ(field.count(5), 1u);
}

// The year end makes the final RPI the next season's strength and ranks it.
TEST_F(Rpi, TheYearEndCarriesTheRpiIntoTheStrengths)
{
    for (int t = 0; t < kRpiTeamCount; ++t) {
        SetRecord(t, (t * 11) % 31, 30 - (t * 11) % 31);
        Rpi_SetDataStrength(t, 9000 - t);
    }
    Rpi_EndYear();
    for (int t = 0; t < kRpiTeamCount; ++t) {
        EXPECT_EQ(Rpi_GetDataStrength(t), int(Rpi_GetTeamRecord(t)->rpi * 10000.0f));
        EXPECT_EQ(Rpi_GetDataRank(t), Rpi_GetPollRank(t, kRpiRating));
    }
}

// A full reset ranks every team at once and leaves no previous ranks.
TEST_F(Rpi, AFullResetComputesTheFirstRanks)
{
    for (int t = 0; t < kRpiTeamCount; ++t) {
        const RpiRecord* r = Rpi_GetTeamRecord(t);
        EXPECT_EQ(r->team, t);
        for (int k = 0; k < kRpiKinds; ++k) {
            EXPECT_EQ(r->previousRank[k], -1);
            EXPECT_GE(r->rank[k], 0);
        }
    }
    EXPECT_EQ(Rpi_GetLastWeek(), 0);
}

// Simulated weeks of the default schedule: the rankings follow the results,
// every kind ranks every team once, the worst ranks keep the largest seen.
TEST_F(Rpi, SimulatedWeeksRankTheTeamsByTheirResults)
{
    for (int t = 0; t < kRpiTeamCount; ++t)
        Rpi_SetDataStrength(t, 4000);
    Season_LoadSchedule(-1);
    SeasonBlock* b = Season_GetBlock();
    ASSERT_NE(b, nullptr);
    SeasonSim_Configure(&g_SeasonGameWork, 20, 5, 5);
    for (int week = 0; week < 3; ++week) {
        Season_SetCurrentWeek(week, 0);
        for (int t = 0; t < kRpiTeamCount; ++t)
            for (int i = 0; i < b->teams[t].gameCount; ++i) {
                SeasonGame* g = &b->teams[t].games[i];
                if (g->week != week || !(g->flags & kSeasonGameHome) || Season_IsGamePlayed(g))
                    continue;
                const int home = Season_GetGameHomeTeam(g), away = Season_GetGameAwayTeam(g);
                Season_PrepareSimSide(0, home);
                Season_PrepareSimSide(1, away);
                const int winner = Season_SimulateToWins(&g_SeasonGameWork, home, away, 1);
                Season_RecordScore(g, std::min(g_SeasonGameWork.box[0].points, 254),
                                   std::min(g_SeasonGameWork.box[1].points, 254));
                TeamRecord* w = Roster_GetTeam(winner == 0 ? home : away);
                TeamRecord* l = Roster_GetTeam(winner == 0 ? away : home);
                ++w->seasonStats.counters[TeamStatLine::kWins];
                ++l->seasonStats.counters[TeamStatLine::kLosses];
            }
        Rpi_Compute(0);
        ASSERT_EQ(Rpi_GetLastWeek(), week);
    }
    for (int k = 0; k < kRpiKinds; ++k) {
        std::set<int> ranks;
        for (int t = 0; t < kRpiTeamCount; ++t) {
            const RpiRecord* r = Rpi_GetTeamRecord(t);
            ranks.insert(r->rank[k]);
            EXPECT_GE(r->worstRank, std::min<int>(r->rank[k], 255));
            EXPECT_GE(r->worstRank, std::min<int>(r->previousRank[k], 255));
        }
        EXPECT_EQ(ranks.size(), size_t(kRpiTeamCount));
        EXPECT_EQ(*ranks.begin(), 0);
    }
    // The records follow the roster, which counted every played game.
    for (int t = 0; t < kRpiTeamCount; ++t) {
        const RpiRecord* r = Rpi_GetTeamRecord(t);
        int played = 0, conference = 0;
        for (int i = 0; i < b->teams[t].gameCount; ++i) {
            const SeasonGame& g = b->teams[t].games[i];
            if (Season_IsGamePlayed(&b->teams[t].games[i])) {
                ++played;
                conference += g.flags & kSeasonGameConference ? 1 : 0;
            }
        }
        EXPECT_EQ(r->wins + r->losses, played) << t;
        EXPECT_EQ(r->conferenceWins + r->conferenceLosses, conference) << t;
        if (played)
            EXPECT_FLOAT_EQ(r->winPct, float(r->wins) / float(played));
        else
            EXPECT_EQ(r->rpi, 0.0f);
    }
}

} // namespace
