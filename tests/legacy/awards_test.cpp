// The season awards on the default roster with hand-made season lines: the
// scores and who may hold one, the national awards held once, the leader
// lists' thresholds, the conference and All-American picks, coach of the
// year, the draft ranking, the award names and the game honours.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "Game/ai/Legacy/Awards.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

// games, starts, minutes, fgm, fga, 3pm, 3pa, ftm, fta, oreb, dreb, stl,
// blk, fouls, ast, to, pts
using Season = std::array<int, PlayerStatLine::kCount>;

class Awards : public DefaultRosterTest {
protected:
    // Leaves the hand-made lines as the sole source of scores: tables freed, player and team
    // counters zeroed. Class year 2 is neither a freshman's 1 nor old enough for the draft, so a
    // test has to choose who counts as either.
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        Awards_Free();
        // The minutes a player needs depend on this option, and the season lines below are built
        // around ten minutes a half.
        ASSERT_EQ(g_GameSettings.OptHalfLength, 10);
        for (int id = 0; id < kAwardsPlayers; ++id) {
            PlayerRecord* p = Save_GetSlotPlayer(id);
            ASSERT_NE(p, nullptr);
            ZkMem_Set(&p->seasonStats, 0, sizeof p->seasonStats);
            p->classYear = 2;
        }
        for (int t = 0; t < kAwardsTeams; ++t)
            ZkMem_Set(&Roster_GetTeam(t)->seasonStats, 0, sizeof(TeamStatLine));
    }
    void TearDown() override
    {
        // Frees the award tables before the base fixture takes the roster down.
        Awards_Free();
        DefaultRosterTest::TearDown();
    }
    // Copies the values in the order of the counters named above. They are stored in 16 bits, so
    // each must lie between 0 and 65535.
    static PlayerRecord* Set(int id, const Season& s)
    {
        PlayerRecord* p = Save_GetSlotPlayer(id);
        for (int k = 0; k < PlayerStatLine::kCount; ++k)
            p->seasonStats.counters[k] = uint16_t(s[k]);
        return p;
    }
    // A steady season of ten games and eleven minutes a game, every counter
    // times `scale`.
    static PlayerRecord* Steady(int id, int scale, int position = 0)
    {
        PlayerRecord* p = Set(id, {10, 10, 110, 8 * scale, 16 * scale, 0, 0, 3 * scale, 4 * scale, 2 * scale,
                                   4 * scale, 1 * scale, 1 * scale, 1, 5 * scale, 1, 20 * scale});
        p->position = int8_t(position);
        return p;
    }
    // The first team after `after` in (or outside) the conference.
    static int TeamOf(int conference, bool in, int after = -1)
    {
        for (int t = after + 1; t < kAwardsTeams; ++t)
            if ((Conference(t) == conference) == in)
                return t;
        return -1;
    }
};

TEST_F(Awards, ScoresNeedMoreMinutesAGameThanAHalfAndTheBestIsTenThousand)
{
    // 200 points, 50 assists, 10 blocks, 60 rebounds, 10 steals, half the
    // field goals, 20 turnovers, 25 fouls in ten games of 11 minutes.
    Set(0, {10, 10, 110, 80, 160, 0, 0, 30, 40, 20, 40, 10, 10, 25, 50, 20, 200});
    // Ten minutes a game is no more than a half: no scores at all.
    Set(13, {10, 10, 100, 200, 210, 0, 0, 90, 90, 90, 90, 90, 90, 0, 90, 0, 500});
    // Half the star's season.
    Set(25, {10, 10, 110, 40, 80, 0, 0, 15, 20, 10, 20, 5, 5, 12, 25, 10, 100});
    // Fouls beyond the defensive counters: no negative score.
    Set(37, {10, 10, 110, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 30, 2});
    // Scoring runs after all season lines are set, because the votes are worked out here from the
    // counters.
    Awards_Compute();

    const AwardVotes* star = Awards_GetVotes(0);
    ASSERT_NE(star, nullptr);
    // Each of the three scores is scaled on its own, so the best player of each gets 10000
    // whatever the raw value was.
    EXPECT_EQ(star->overall, 10000);
    EXPECT_EQ(star->offence, 10000);
    EXPECT_EQ(star->defence, 10000);
    for (int id : {13, 37})
        EXPECT_EQ(Awards_GetVotes(id)->overall + Awards_GetVotes(id)->offence, 0) << id;
    EXPECT_EQ(Awards_GetVotes(37)->defence, 0);
    // Raw scores: star 4657 overall (310.5 x 15), 4218 offence, 825
    // defence; the half season 2332, 2118 and 419 (4.2 is a little less in
    // floats).
    EXPECT_EQ(Awards_GetVotes(25)->overall, int(2332.0f * (10000.0f / 4657.0f)));
    // Written as the same float expression with the same cut to an integer: 2118 * 10000 / 4218 is
    // about 5021.3 and gives 5021.
    EXPECT_EQ(Awards_GetVotes(25)->offence, int(2118.0f * (10000.0f / 4218.0f)));
    EXPECT_EQ(Awards_GetVotes(25)->defence, int(419.0f * (10000.0f / 825.0f)));
    // One past the last slot: no votes, and a null result in place of an entry.
    EXPECT_EQ(Awards_GetVotes(kAwardsPlayers), nullptr);

    // The leaders that take the scores.
    EXPECT_EQ(Awards_PickStatLeader(kAwardLeaderDefender, 0), 0);
    // Place 1 is the runner-up, here the half season. Places count from 0.
    EXPECT_EQ(Awards_PickStatLeader(kAwardLeaderOffence, 1), 25);
}

TEST_F(Awards, NoPlayerWinsTwoNationalAwards)
{
    // One player best on offence and overall, one on defence, then others.
    Steady(0, 6);
    // 90 rebounds, 20 steals and 30 blocks, but 8 points from 40 attempts: strong in defence and
    // weak in everything else.
    Set(1, {10, 10, 110, 4, 40, 0, 0, 0, 0, 30, 60, 20, 30, 0, 0, 0, 8});
    Steady(2, 4);
    Steady(3, 3);
    // Player 0 is the best for types 0 and 2 alike, so whichever of them is picked later has to
    // pass to somebody else. The orders let each type go first once.
    const int orders[3][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    for (const auto& order : orders) {
        // Forgets the holders of the round before; without it the first pick could not go to its
        // own best.
        Awards_Compute();
        std::set<int> winners;
        int byType[3] = {};
        for (int type : order) {
            byType[type] = Awards_PickNationalAward(type);
            winners.insert(byType[type]);
        }
        EXPECT_EQ(winners.size(), 3u) << "order " << order[0] << order[1] << order[2];
        const int best[3] = {0, 1, 0};
        EXPECT_EQ(byType[order[0]], best[order[0]]) << "the first pick goes to its own best";
    }
    Awards_Compute();
    EXPECT_EQ(Awards_PickNationalAward(kAwardNationalDefence), 1);
    EXPECT_EQ(Awards_PickNationalAward(kAwardNationalOffence), 0);
    // Players 0 and 1 already hold an award, so this goes to player 2, whose scale of 4 beats
    // player 3's.
    EXPECT_EQ(Awards_PickNationalAward(kAwardNationalOverall), 2);
    Awards_Compute();
    EXPECT_EQ(Awards_PickNationalAward(kAwardNationalOverall), 0) << "a new count forgets the holders";
}

TEST_F(Awards, LeaderListsKeepTheirThresholds)
{
    struct Case {
        int type;
        int better, best;   // the better value is refused, the best leads
        Season refused, leader, second;
    };
    // In each triple the refused player has the best figures but misses a threshold. The scorer's
    // 50 points in one game beat 30 in three, yet 50 minutes are not enough where 51 are.
    const Case cases[] = {
        // 50 minutes are too few for the 0..5 lists.
        {kAwardLeaderScorer, 100, 101,
         {1, 1, 50, 20, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
         {3, 3, 51, 12, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30},
         {3, 3, 51, 12, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}},
        {kAwardLeaderRebounder, 102, 103,
         {1, 1, 50, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0},
         {2, 2, 51, 0, 0, 0, 0, 0, 0, 3, 5, 0, 0, 0, 0, 0, 0},
         {2, 2, 51, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0}},
        {kAwardLeaderShotBlocker, 104, 105,
         {1, 1, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0},
         {2, 2, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0},
         {2, 2, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
        {kAwardLeaderAssists, 106, 107,
         {1, 1, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0},
         {2, 2, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0},
         {2, 2, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0}},
        // A perfect shooter of 20 games is skipped; 21 games need more than
        // one attempt a game.
        {kAwardLeaderFreeThrows, 108, 109,
         {20, 20, 400, 0, 0, 0, 0, 40, 40, 0, 0, 0, 0, 0, 0, 0, 40},
         {21, 21, 400, 0, 0, 0, 0, 20, 22, 0, 0, 0, 0, 0, 0, 0, 20},
         {21, 21, 400, 0, 0, 0, 0, 18, 22, 0, 0, 0, 0, 0, 0, 0, 18}},
        {kAwardLeaderThrees, 110, 111,
         {20, 20, 400, 40, 40, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 120},
         {21, 21, 400, 20, 22, 20, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60},
         {21, 21, 400, 18, 22, 18, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 54}},
    };
    for (const Case& c : cases) {
        Set(c.better, c.refused);
        Set(c.best, c.leader);
        // The runner-up sits 20 ids above the leader. The ids 100 to 111 and 121 to 131 do not
        // overlap, so no case overwrites another.
        Set(c.best + 20, c.second);
    }
    // One attempt a game exactly is not more than one.
    Set(140, {21, 21, 400, 0, 0, 0, 0, 21, 21, 0, 0, 0, 0, 0, 0, 0, 21});
    // Without votes this gives 0, which is also a valid player id. The conference and All-American
    // picks give -1 in the same state.
    EXPECT_EQ(Awards_PickStatLeader(kAwardLeaderScorer, 0), 0) << "no vote table yet";
    Awards_Compute();
    // Both places are checked: a refused player let in by mistake would move the others down. The
    // same holds for player 140, a perfect free-throw shooter with exactly one attempt a game.
    for (const Case& c : cases) {
        EXPECT_EQ(Awards_PickStatLeader(c.type, 0), c.best) << Awards_GetStatLeaderName(c.type);
        EXPECT_EQ(Awards_PickStatLeader(c.type, 1), c.best + 20) << Awards_GetStatLeaderName(c.type);
    }
}

TEST_F(Awards, ConferenceAndAllAmericanPicksStayInTheirScope)
{
    const int conference = Conference(0);
    const int mate = TeamOf(conference, true, 0);
    const int outsider = TeamOf(conference, false);
    ASSERT_GE(mate, 0);
    ASSERT_GE(outsider, 0);
    // Twelve slots a team, so a team's first player id is its number times 12.
    const int g = 0 * 12, m = mate * 12, o = outsider * 12;
    Steady(o + 0, 9, 2);        // the nation's best, at position 2
    Steady(g + 0, 6, 2);
    Steady(m + 0, 5, 2);
    Steady(g + 1, 4, 2);
    Steady(m + 1, 3, 2);
    Steady(m + 2, 7, 3);        // the conference's best, at another position
    // The two freshmen have the lowest scales, so they can be found by class but not by score
    // alone.
    Steady(g + 3, 2, 2)->classYear = 1;
    Steady(m + 3, 1, 2)->classYear = 1;
    EXPECT_EQ(Awards_PickConferencePlayer(0, conference), -1) << "no vote table yet";
    EXPECT_EQ(Awards_PickAllAmerican(0, 2), -1);
    Awards_Compute();

    EXPECT_EQ(Awards_PickConferencePlayer(0, conference), m + 2);
    EXPECT_EQ(Awards_PickConferencePlayer(1, conference), g + 3) << "the best freshman";
    EXPECT_EQ(Awards_PickConferencePlayer(0, Conference(outsider)), o + 0);
    // Scales 6, 5 and 4 at position 2. The conference's best, with 7, plays at position 3 and must
    // not appear, nor may the outsider with 9.
    const int teams[3] = {g + 0, m + 0, g + 1};
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(Awards_PickConferenceTeamPlayer(place, conference, 2), teams[place]) << place;
    EXPECT_EQ(Awards_PickConferenceTeamPlayer(0, conference, 3), m + 2);
    EXPECT_EQ(Awards_PickAllAmerican(0, 2), o + 0);
    // The nation's second at position 2 is the conference's first, since the outsider holds place
    // 0.
    EXPECT_EQ(Awards_PickAllAmerican(1, 2), g + 0);
    EXPECT_EQ(Awards_PickAllAmerican(0, 3), m + 2);
}

TEST_F(Awards, CoachOfTheYearHasTheBestWinningPercentage)
{
    const int conference = Conference(0);
    const int a = TeamOf(conference, true, 0), b = TeamOf(conference, false);
    const int c = TeamOf(Conference(b), true, b);
    ASSERT_GE(c, 0);
    // The percentages are cut to whole numbers: 19 wins of 30 are 63.3 and count as 63, and 2 of 3
    // count the same 66 as 20 of 30.
    SetRecord(0, 19, 11);   // 63
    SetRecord(a, 20, 10);   // 66
    SetRecord(b, 29, 1);    // 96
    SetRecord(c, 2, 1);     // 66
    EXPECT_EQ(Awards_PickBestTeam(0, 0), -1) << "no sort list yet";
    Awards_Compute();
    // Type 0 looks at the whole nation and type 1 at the given conference, where team a's 66 beats
    // team 0's 63.
    EXPECT_EQ(Awards_PickBestTeam(0, 0), b);
    EXPECT_EQ(Awards_PickBestTeam(1, conference), a);
    // No new count is made, so the pick below has to read the records as they stand at that
    // moment.
    SetRecord(b, 0, 0);
    EXPECT_EQ(Awards_PickBestTeam(1, Conference(b)), c) << "no games count as 0";
    EXPECT_EQ(Awards_GetCoachAwardName(1), std::string("Coach of the Year"));
}

TEST_F(Awards, TheDraftListRanksTheOldestClassesByRating)
{
    EXPECT_EQ(Awards_RankDraftPlayers(), nullptr);
    Awards_Compute();
    int eligible = 0;
    for (int id : {3, 50, 700, 2000, 3911}) {
        // Even ids get the draft class itself and odd ids the year above, so both must be
        // accepted. The other players keep class year 2.
        Save_GetSlotPlayer(id)->classYear = uint8_t(kAwardsDraftClass + id % 2);
        ++eligible;
    }
    const AwardSortEntry* list = Awards_RankDraftPlayers();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < eligible; ++i) {
        const PlayerRecord* p = Save_GetSlotPlayer(list[i].id);
        EXPECT_GE(p->classYear, kAwardsDraftClass);
        // The key is the rating times 10000, cut to an integer. Equal keys may stand in either
        // order, hence the comparison with "at least" below.
        EXPECT_EQ(list[i].key, int(Player_GetOverallRating(p) * 10000.0f));
        if (i > 0) {
            EXPECT_GE(list[i - 1].key, list[i].key);
        }
    }
    // Ineligible players stay in the list and sort behind the five, so a reader has to stop at the
    // first such key. The last entry shows that the list covers all slots.
    EXPECT_EQ(list[eligible].key, kAwardsIneligible);
    EXPECT_EQ(list[kAwardsPlayers - 1].key, kAwardsIneligible);
}

TEST_F(Awards, GameHonoursCountPerPlayer)
{
    Awards_ClearGameHonours();
    Awards_RecordPlayerOfGame(480);
    Awards_RecordPlayerOfGame(481);
    // Player 480 comes again after 481, so his count and the last holder are seen to be kept
    // apart.
    Awards_RecordPlayerOfGame(480);
    EXPECT_EQ(Awards_GetLastPlayerOfGame(), 480);
    EXPECT_EQ(Awards_GetPlayerOfGameCount(480), 2);
    EXPECT_EQ(Awards_RecordTournamentMvp(77), 1);
    EXPECT_EQ(Awards_RecordTournamentMvp(77), 2);
    EXPECT_EQ(Awards_GetLastTournamentMvp(), 77);
    EXPECT_EQ(Awards_RecordTournamentMvp(-1), 0) << "outside the slots nothing is counted";
    // The refused id is not counted but still replaces the last holder, so the earlier 77 is gone.
    EXPECT_EQ(Awards_GetLastTournamentMvp(), -1);
    EXPECT_EQ(Awards_GetTournamentMvpCount(99999), 0);
}

TEST(AwardNames, TablesAndTheirChecks)
{
    EXPECT_STREQ(Awards_GetNationalAwardName(2), "Mola Sports Award");
    EXPECT_STREQ(Awards_GetStatLeaderName(0), "Top Scorer");
    EXPECT_STREQ(Awards_GetStatLeaderName(7), "Top Three Point Shooter");
    EXPECT_STREQ(Awards_GetConferencePlayerAwardName(1), "Conference Newcomer");
    EXPECT_STREQ(Awards_GetConferenceTeamAwardName(2), "Conference 3rd Team");
    EXPECT_STREQ(Awards_GetAllAmericanName(0), "1st Team All American");
    EXPECT_STREQ(Awards_GetCoachAwardName(0), "Coach of the Year");
    // In this style the child process runs the test anew from its start, which suits a program
    // that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each index below is the first past its table, except the last, which lies under it.
    EXPECT_DEATH(Awards_GetNationalAwardName(3), "");
    EXPECT_DEATH(Awards_GetStatLeaderName(8), "");
    EXPECT_DEATH(Awards_GetConferencePlayerAwardName(2), "");
    EXPECT_DEATH(Awards_GetConferenceTeamAwardName(3), "");
    EXPECT_DEATH(Awards_GetAllAmericanName(2), "");
    EXPECT_DEATH(Awards_GetCoachAwardName(-1), "");
}

} // namespace
