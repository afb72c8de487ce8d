/*
 * Checks how a team's roster list is kept, how its starting five and unit lineups are chosen, and
 * how team ratings, rating scales, edit points and statistics behave. Most tests share one fixture
 * holding a synthetic team. Its setup resets that team and both global scale tables, so a test may
 * leave them changed. Tests that point g_RosterData at a small block of their own must detach it
 * before they end. The last group starts the file, heap and resource services, loads the real
 * roster package, and undoes this after each test.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Platform/host/host.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Marks an empty lineup slot. Zero would not do, as it reads as a player id; the ids handed out by
// the fixture run from 100 to 123 and cannot meet the marker.
constexpr uint16_t kNoPlayer = 0xFFFF;

// Composite ratings = rating byte / 100, so a player whose bytes all equal q
// has offence, defence and rebound q / 100 (and overall q / 100 as a guard or
// power forward).
void UseHundredthScales()
{
    for (auto& k : g_PlayerRatingScales.kinds)
        for (int p = 0; p < kPositionCount; ++p) {
            k.base[p] = 0.0f;
            k.scale[p] = 0.01f;
        }
}

// The four values are the highest and lowest raw average, then the rating given to the lowest and
// to the highest. With 1, 0, 0, 1 the mapping is 0 + (x - 0) / 1 * 1 = x, so a test sees the raw
// weighted average.
void UseIdentityTeamScales()
{
    for (TeamRatingScale* s :
         {&g_TeamRatingScales.offense, &g_TeamRatingScales.defense, &g_TeamRatingScales.rebound})
        *s = {1.0f, 0.0f, 0.0f, 1.0f};
}

// One team with up to 24 players of its own (ids 100 and up); stored lineups
// start empty.
struct TeamFixture {
    TeamRecord team;
    PlayerRecord players[24];
    // Counts the records handed out, not the players on the roster, so a player made without
    // joining the team uses up one of the 24 as well.
    int next;

    // Clears the records first and then sets what must not be zero. The default id is that of an
    // ordinary team, below the 800 used for custom ones, and the weight of 50 blends offence and
    // defence equally.
    void Reset(int id = 1)
    {
        std::memset(this, 0, sizeof *this);
        team.id = id;
        team.offenseWeight = 50;
        for (auto& l : team.lineups)
            for (uint16_t& s : l)
                s = kNoPlayer;
    }
    // Hands out the next record without putting it on the roster, which gives tests a player who
    // is a stranger, traded away or about to be added. Ids follow the order of the calls, the
    // first being 100. A nonzero injury makes the player unfit to start ahead of healthy ones.
    PlayerRecord* Make(int position, int quality, int height = 75, int injury = 0)
    {
        PlayerRecord* p = &players[next];
        p->id = uint16_t(100 + next);
        ++next;
        p->position = p->position2 = int8_t(position);
        for (int8_t& r : p->ratings)
            r = int8_t(quality);
        p->height = uint16_t(height);
        p->injuryType = uint8_t(injury);
        // A value the lineup builder does not write: it stores 0 to 4 for starters and -1 for the
        // others, so a leftover 9 shows that the builder never reached this player.
        p->startingSlot = 9;
        return p;
    }
    // Appends straight to the list and bypasses Team_AddPlayer, so no lineups are built. Tests can
    // therefore fill a roster first and trigger the build themselves.
    PlayerRecord* Add(int position, int quality, int height = 75, int injury = 0)
    {
        PlayerRecord* p = Make(position, quality, height, injury);
        team.roster[team.rosterCount++] = p;
        return p;
    }
    PlayerRecord* At(int i) { return team.roster[i]; }
    std::vector<int> Lineup(int l) const
    {
        return {team.lineups[l][0], team.lineups[l][1], team.lineups[l][2], team.lineups[l][3],
                team.lineups[l][4]};
    }
    std::vector<int> Order() const
    {
        std::vector<int> ids;
        for (int i = 0; i < team.rosterCount; ++i)
            ids.push_back(team.roster[i]->id);
        return ids;
    }
};

// The roster points into the players array of this same object, so the records stay valid for the
// whole run and Reset drops list and players together.
TeamFixture s_fx;

// The scales are set again before each test, because several tests overwrite them and leave them
// that way.
class Lineups : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_fx.Reset();
        UseHundredthScales();
        UseIdentityTeamScales();
    }
    TeamRecord* team = &s_fx.team;
};

int Id(const PlayerRecord* p) { return p->id; }

// ---------------------------------------------------------------------------
// Roster list

TEST_F(Lineups, RosterListWalk)
{
    EXPECT_EQ(Team_GetFirstPlayer(team), nullptr);
    PlayerRecord* a = s_fx.Add(0, 50);
    EXPECT_EQ(Team_GetFirstPlayer(team), a);
    EXPECT_EQ(Team_GetNextPlayer(team, a), nullptr);   // fewer than two
    PlayerRecord* b = s_fx.Add(4, 50);
    PlayerRecord* c = s_fx.Add(4, 50);
    // Shares position 4 with b and c and sits in the same array, but is not on the roster. The
    // walk, the count and the search by id must all pass him over.
    PlayerRecord* stranger = s_fx.Make(4, 50);
    EXPECT_EQ(Team_GetNextPlayer(team, a), b);
    EXPECT_EQ(Team_GetNextPlayer(team, b), c);
    EXPECT_EQ(Team_GetNextPlayer(team, c), nullptr);
    EXPECT_EQ(Team_GetNextPlayer(team, stranger), nullptr);

    EXPECT_EQ(Team_CountAtPosition(team, 4), 2);
    EXPECT_EQ(Team_CountAtPosition(team, 1), 0);
    EXPECT_EQ(Team_GetNthAtPosition(team, 0, 4), b);
    EXPECT_EQ(Team_GetNthAtPosition(team, 1, 4), c);
    EXPECT_EQ(Team_GetNthAtPosition(team, 2, 4), nullptr);
    EXPECT_EQ(Team_GetPositionQuota(2), 0);

    EXPECT_EQ(Team_FindPlayerById(team, Id(c)), c);
    // b has id 101, so the argument is 65637; cut to 16 bits it is 101 again and finds him.
    EXPECT_EQ(Team_FindPlayerById(team, 0x10000 + Id(b)), b);   // 16-bit compare
    EXPECT_EQ(Team_FindPlayerById(team, Id(stranger)), nullptr);

    EXPECT_EQ(Team_GetActivePlayerCount(team), 3);
    // Fifteen players on the list still count as twelve active ones: the active count stops at
    // twelve.
    while (team->rosterCount < 15)
        s_fx.Add(2, 40);
    EXPECT_EQ(Team_GetActivePlayerCount(team), 12);
    EXPECT_EQ(Team_GetFirstPlayer(nullptr), nullptr);
    EXPECT_EQ(Team_GetActivePlayerCount(nullptr), 0);
}

// The average divides by the length of the list, not by the players found. Skipping the hole would
// give 1.8 / 3 = 0.6 instead of 0.45.
TEST_F(Lineups, CategoryAverageCountsHoles)
{
    EXPECT_EQ(Team_GetCategoryAverage(team, 1, 0.0f, 100.0f), 0.0f);
    s_fx.Add(0, 40);
    s_fx.Add(0, 80);
    team->roster[team->rosterCount++] = nullptr;
    s_fx.Add(0, 60);
    // (0.4 + 0.8 + 0 + 0.6) / 4
    EXPECT_FLOAT_EQ(Team_GetCategoryAverage(team, 1, 0.0f, 100.0f), 0.45f);
}

// Adding or removing a player also rebuilds the lineups, but only when twelve players are there
// afterwards. With eleven the build returns 0 and writes nothing to the team record.
TEST_F(Lineups, AddAndRemoveRebuildTheLineups)
{
    for (int i = 0; i < 11; ++i)
        s_fx.Add(i % 5, 50);
    TeamRecord before = *team;
    // Eleven players: no lineups yet.
    EXPECT_EQ(Team_BuildLineups(team, 0), 0);
    EXPECT_EQ(std::memcmp(&before, team, sizeof before), 0);

    // Rated 90 among players of 50 and joining as the twelfth, he triggers the first successful
    // build and takes slot 0.
    PlayerRecord* star = s_fx.Make(0, 90);
    Team_AddPlayer(team, star);
    EXPECT_EQ(team->rosterCount, 12);
    EXPECT_EQ(team->lineups[kLineupStarter][0], Id(star));
    EXPECT_EQ(star->startingSlot, 0);

    Team_RemovePlayer(team, s_fx.Make(1, 99));   // not on the roster
    EXPECT_EQ(team->rosterCount, 12);

    Team_RemovePlayer(team, star);
    EXPECT_EQ(team->rosterCount, 11);
    // The entry just past the shortened list is set to null, so no stale pointer to a player stays
    // behind the count.
    EXPECT_EQ(team->roster[11].Get(), nullptr);
    EXPECT_EQ(Team_FindPlayerById(team, Id(star)), nullptr);
    // Eleven players again: the lineups are left as they were.
    EXPECT_EQ(team->lineups[kLineupStarter][0], Id(star));

    // Fills the list to eighteen, its limit. A further Team_AddPlayer leaves both count and list
    // alone, and it does so without a return value to tell the caller.
    while (team->rosterCount < 18)
        s_fx.Add(3, 50);
    PlayerRecord* extra = s_fx.Make(3, 50);
    Team_AddPlayer(team, extra);
    EXPECT_EQ(team->rosterCount, 18);
    EXPECT_EQ(Team_FindPlayerById(team, Id(extra)), nullptr);
}

TEST_F(Lineups, RestoreRosterBringsBackTheDefaultList)
{
    for (int i = 0; i < 12; ++i)
        s_fx.Add(i % 5, 40 + i);
    team->savedRosterCount = 12;
    for (int i = 0; i < 12; ++i)
        team->savedRoster[i] = team->roster[i];
    PlayerRecord* saved0 = team->savedRoster[0];

    // Trade players around, then restore.
    team->roster[0] = s_fx.Make(0, 99);
    team->roster[12] = s_fx.Make(0, 99);
    team->rosterCount = 13;
    EXPECT_EQ(Team_RestoreRoster(team), 1);
    EXPECT_EQ(team->rosterCount, 12);
    // Compared as sets, since the build that follows the restore moves the starters to the front
    // and the list no longer has the saved order.
    std::set<PlayerRecord*> now, saved;
    for (int i = 0; i < 12; ++i) {
        now.insert(team->roster[i]);
        saved.insert(team->savedRoster[i]);
    }
    EXPECT_EQ(now, saved);
    EXPECT_TRUE(now.count(saved0));
    EXPECT_GE(team->roster[0]->startingSlot, 0);

    // The roster-only form keeps the list in saved order and builds nothing.
    team->lineups[0][0] = kNoPlayer;
    Team_RestoreRosterOnly(team);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(team->roster[i], team->savedRoster[i]);
    EXPECT_EQ(team->lineups[0][0], kNoPlayer);

    // A short default list is restored, but no lineups are built from it.
    team->savedRosterCount = 8;
    // The return value tells whether lineups were built, not whether the list came back: with
    // eight players the list is restored and the result is still 0.
    EXPECT_EQ(Team_RestoreRoster(team), 0);
    EXPECT_EQ(team->rosterCount, 8);
    EXPECT_EQ(Team_RestoreRoster(nullptr), 0);
}

TEST_F(Lineups, RestoreLineupsAndSlots)
{
    // Each entry spells its own place, lineup times ten plus slot, so lineup 7 slot 4 holds 74 and
    // a mix-up of rows and columns would show.
    for (int l = 0; l < kRosterLineupCount; ++l)
        for (int s = 0; s < kRosterLineupSize; ++s)
            team->savedLineups[l][s] = uint16_t(l * 10 + s);
    Team_RestoreLineups(team);
    EXPECT_EQ(team->lineups[7][4], 74);
    PlayerRecord p{};
    p.id = 23;
    // Lineup and place are packed into one index, lineup * 5 + place. Index 13 means lineup 2,
    // place 3, where 23 is stored; index 17 is lineup 3, place 2, which holds 32 and does not
    // match.
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, 2 * 5 + 3), 1);   // lineup 2, place 3
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, 2 * 5 + 2), 0);
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, 3 * 5 + 2), 0);
    p.id = 74;
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, 39), 1);
    // The last valid index is 7 * 5 + 4 = 39. Anything outside 0 to 39 answers no instead of
    // reading past the table.
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, 40), 0);
    EXPECT_EQ(Team_IsPlayerInLineupSlot(team, &p, -1), 0);
}

// ---------------------------------------------------------------------------
// The starting five

TEST_F(Lineups, StartersByPositionAndOverall)
{
    // The players join out of position order, so the starting five cannot come out right by simply
    // copying the front of the list. The better point guard also comes after the weaker one, which
    // rules out taking the first match.
    PlayerRecord* pg1 = s_fx.Add(0, 70);
    PlayerRecord* sf = s_fx.Add(2, 60);
    PlayerRecord* pg2 = s_fx.Add(0, 80);
    PlayerRecord* c = s_fx.Add(4, 60);
    PlayerRecord* sg = s_fx.Add(1, 50);
    PlayerRecord* pf = s_fx.Add(3, 60);
    std::vector<int> bench;
    for (int i = 0; i < 6; ++i)
        bench.push_back(Id(s_fx.Add(i % 5, 30)));

    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    EXPECT_EQ(s_fx.Lineup(kLineupStarter),
              (std::vector<int>{Id(pg2), Id(sg), Id(sf), Id(pf), Id(c)}));
    // The order: the five starters, then the others in their old order.
    std::vector<int> order = {Id(pg2), Id(sg), Id(sf), Id(pf), Id(c), Id(pg1)};
    order.insert(order.end(), bench.begin(), bench.end());
    EXPECT_EQ(s_fx.Order(), order);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(s_fx.At(i)->startingSlot, i < 5 ? i : -1) << i;
}

TEST_F(Lineups, SecondPointGuardStartsOnlyWithoutAShootingGuard)
{
    PlayerRecord* pg1 = s_fx.Add(0, 70);
    PlayerRecord* pg2 = s_fx.Add(0, 80);
    // These ten bring the roster to twelve, the least a build accepts, without adding any shooting
    // guard.
    for (int pos : {2, 3, 4, 2, 3, 4, 2, 3, 4, 2})
        s_fx.Add(pos, 50);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    EXPECT_EQ(team->lineups[0][0], Id(pg2));
    EXPECT_EQ(team->lineups[0][1], Id(pg1));

    // With a shooting guard on the roster he takes slot 1.
    s_fx.Reset();
    pg1 = s_fx.Add(0, 70);
    pg2 = s_fx.Add(0, 80);
    // Rated only 20, he still starts ahead of the spare point guard rated 70: a player of the
    // slot's own position comes before a substitute, whatever their ratings.
    PlayerRecord* sg = s_fx.Add(1, 20);
    for (int pos : {2, 3, 4, 2, 3, 4, 2, 3, 4})
        s_fx.Add(pos, 50);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    EXPECT_EQ(team->lineups[0][0], Id(pg2));
    EXPECT_EQ(team->lineups[0][1], Id(sg));
    EXPECT_EQ(pg1->startingSlot, -1);
}

// Slot 4 looks for a healthy center, then a power forward, then a small forward. An injury rules a
// player out while healthy ones can fill the slot, however high he is rated and whichever injury
// type he has.
TEST_F(Lineups, InjuredCentersGiveWayToForwards)
{
    PlayerRecord* c1 = s_fx.Add(4, 90, 84, 5);
    s_fx.Add(0, 50);
    s_fx.Add(1, 50);
    PlayerRecord* sf1 = s_fx.Add(2, 60);
    PlayerRecord* pf1 = s_fx.Add(3, 55);
    PlayerRecord* c2 = s_fx.Add(4, 95, 85, 1);
    PlayerRecord* pf2 = s_fx.Add(3, 70);
    PlayerRecord* sf2 = s_fx.Add(2, 40);
    for (int pos : {0, 1, 0, 1})
        s_fx.Add(pos, 30);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    EXPECT_EQ(team->lineups[0][2], Id(sf1));
    EXPECT_EQ(team->lineups[0][3], Id(pf2));   // the best healthy power forward
    EXPECT_EQ(team->lineups[0][4], Id(pf1));   // slot 4 tries 3 second
    // The injured end the list in their old order.
    EXPECT_EQ(s_fx.At(10), c1);
    // c2 is rated 95 and c1 90, yet c2 stays behind: the injured are moved to the end without
    // being ranked.
    EXPECT_EQ(s_fx.At(11), c2);
    EXPECT_EQ(c1->startingSlot, -1);

    // Without a second power forward the small forward steps in.
    s_fx.Reset();
    s_fx.Add(4, 90, 84, 5);
    s_fx.Add(0, 50);
    s_fx.Add(1, 50);
    sf1 = s_fx.Add(2, 60);
    pf1 = s_fx.Add(3, 55);
    // Rated 40, he takes slot 4 although guards rated 50 are free on the first list places: the
    // substitutes for a center come from the forwards, not from the best player left.
    sf2 = s_fx.Add(2, 40);
    for (int pos : {0, 1, 0, 1, 0, 1})
        s_fx.Add(pos, 30);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    EXPECT_EQ(team->lineups[0][2], Id(sf1));
    EXPECT_EQ(team->lineups[0][3], Id(pf1));
    EXPECT_EQ(team->lineups[0][4], Id(sf2));
}

// The second argument of the build decides who may start. With 0 only the first twelve are
// candidates and the order of the rest is kept; with 1 the whole list is ranked, so a better
// player further back can move up.
TEST_F(Lineups, ThirteenthPlayerRanksOnlyWhenSorting)
{
    for (int pos : {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1})
        s_fx.Add(pos, 50);
    PlayerRecord* late = s_fx.Add(2, 95);
    // Has the highest rating of all and must still end last in both builds, as sorting does not
    // lift an injured player over the healthy.
    PlayerRecord* injured = s_fx.Add(2, 99, 75, 3);

    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    // Equal ratings: the earlier player of a position starts, and the order
    // of the others stands.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Id(s_fx.At(i)), 100 + i);
    EXPECT_EQ(s_fx.At(12), late);      // behind all of the first twelve
    EXPECT_EQ(s_fx.At(13), injured);
    EXPECT_EQ(late->startingSlot, -1);

    ASSERT_EQ(Team_BuildLineups(team, 1), 1);
    EXPECT_EQ(team->lineups[0][2], Id(late));
    EXPECT_EQ(s_fx.At(2), late);
    EXPECT_EQ(s_fx.At(13), injured);
}

TEST_F(Lineups, SortingRanksTheRestByOverall)
{
    // Two of each position 0..4 and two more guards, ratings rising.
    std::vector<PlayerRecord*> added;
    // The last two, added[10] and added[11], are guards of positions 0 and 1 rated 50 and 51. They
    // beat the earlier guards rated 45 and 46, while positions 2 to 4 go to the second round,
    // added[7] to added[9].
    for (int i = 0; i < 12; ++i)
        added.push_back(s_fx.Add(i < 10 ? i % 5 : i - 10, 40 + i));
    ASSERT_EQ(Team_BuildLineups(team, 1), 1);
    // Starters: the best of each position; then the rest best first.
    EXPECT_EQ(s_fx.Lineup(0), (std::vector<int>{Id(added[10]), Id(added[11]), Id(added[7]),
                                                Id(added[8]), Id(added[9])}));
    // Starts above any rating in this test, so the first comparison passes.
    float last = 2.0f;
    for (int i = 5; i < 12; ++i) {
        // The order is read from the computed overall rating and not from the quality passed in,
        // because the two need not match for small forwards and centers.
        const float o = Player_GetOverallRating(s_fx.At(i));
        EXPECT_LE(o, last) << i;
        last = o;
    }
}

TEST_F(Lineups, TooFewHealthyPlayersStillFillsTheStartingFive)
{
    // Nine of the twelve are injured: the healthy three start, then the
    // injured fill the remaining slots in their order.
    std::vector<PlayerRecord*> injured;
    for (int i = 0; i < 9; ++i)
        injured.push_back(s_fx.Add(i % 5, 80, 75, 2));
    PlayerRecord* a = s_fx.Add(4, 40);
    PlayerRecord* b = s_fx.Add(0, 40);
    PlayerRecord* c = s_fx.Add(2, 40);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    // The healthy come in order of position, 0, 2 and 4, and close up without gaps, so the small
    // forward lands in slot 1 and the center in slot 2. A slot number therefore does not prove a
    // position when healthy players are short.
    EXPECT_EQ(s_fx.Lineup(0),
              (std::vector<int>{Id(b), Id(c), Id(a), Id(injured[0]), Id(injured[1])}));
    EXPECT_EQ(team->rosterCount, 12);
    // A set of twelve different pointers shows that the rearranging neither lost nor doubled a
    // player.
    std::set<PlayerRecord*> all;
    for (int i = 0; i < 12; ++i)
        all.insert(s_fx.At(i));
    EXPECT_EQ(all.size(), 12u);
}

// The count says twelve but one entry is null. The build has to notice this before it writes
// anything, since the team must compare equal byte for byte afterwards.
TEST_F(Lineups, HolesInTheListAreRefused)
{
    for (int i = 0; i < 12; ++i)
        s_fx.Add(i % 5, 50);
    team->roster[4] = nullptr;
    TeamRecord before = *team;
    EXPECT_EQ(Team_BuildLineups(team, 0), 0);
    EXPECT_EQ(std::memcmp(&before, team, sizeof before), 0);
    EXPECT_EQ(Team_BuildLineups(nullptr, 1), 0);
}

// ---------------------------------------------------------------------------
// The unit lineups

// Five starters by position, then seven bench players: B1, B2 small forwards,
// B3..B7 centers well below the starting center.
struct BenchRoster {
    // The bench is indexed from 1 so that b[1] to b[7] match the names B1 to B7 used in the
    // expectations.
    PlayerRecord *pg, *sg, *sf, *pf, *c, *b[8];
    // Adds exactly twelve players, starters first in position order. Call it on a freshly reset
    // team, as the tests rely on this being the whole roster in this order.
    void Build()
    {
        pg = s_fx.Add(0, 60);
        sg = s_fx.Add(1, 60);
        sf = s_fx.Add(2, 60);
        pf = s_fx.Add(3, 60);
        c = s_fx.Add(4, 90);
        b[1] = s_fx.Add(2, 40);
        b[2] = s_fx.Add(2, 40);
        for (int i = 3; i <= 7; ++i)
            b[i] = s_fx.Add(4, 40);
    }
};

// Places 3 and 4 go to the first big men of the arranged list, B7 and B6; the power forward is
// only ninth there and comes too late. SG stands before PG, which is why he gets place 0.
TEST_F(Lineups, BenchMirrorsTheEndsOfTheTwelve)
{
    BenchRoster r;
    r.Build();
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    // Worked on B7, B6, B5, B4, B3, B1, B2, C, PF, SF, SG, PG: place 0 takes the
    // first guard, place 1 the first small forward (B1: the 6th and 7th stay).
    EXPECT_EQ(s_fx.Lineup(kLineupBench), (std::vector<int>{Id(r.sg), Id(r.b[1]), Id(r.b[2]),
                                                           Id(r.b[7]), Id(r.b[6])}));
}

TEST_F(Lineups, ThreePointerBigSmallAndDefense)
{
    BenchRoster r;
    r.Build();
    // Each bench player excels in what one lineup is sorted by, so that he comes first in that
    // list and every lineup gets a different result.
    r.b[1]->ratings[kRatingShotThreePoint] = 99;
    r.b[2]->ratings[kRatingSpeed] = 99;
    r.b[5]->height = 90;
    r.b[4]->height = 89;
    // Speed is among these ratings, which also puts B3 second in the small lineup, behind B2 with
    // 99 and ahead of the starting center with 90.
    for (int i : {kRatingLowPostDefense, kRatingBlock, kRatingSteal, kRatingDefenseClutch,
                  kRatingReboundDefense, kRatingSpeed})
        r.b[3]->ratings[i] = 95;
    // Place 2 accepts either forward: the big list reaches PF before B1 and gives him the place,
    // while the three-pointer list reaches SF first. Places 3 and 4 go to the first two left among
    // power forwards and centers.
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);

    // Place s takes the first fitting player of the arranged twelve.
    // ThreePointer works on B1, C, SF, PF, PG, SG, B2..B7.
    EXPECT_EQ(s_fx.Lineup(kLineupThreePointer),
              (std::vector<int>{Id(r.pg), Id(r.b[1]), Id(r.sf), Id(r.c), Id(r.pf)}));
    // Big on B5, B4, SF, PF, C, B1, B2, B3, PG, SG, B6, B7.
    EXPECT_EQ(s_fx.Lineup(kLineupBig),
              (std::vector<int>{Id(r.pg), Id(r.sf), Id(r.pf), Id(r.b[5]), Id(r.b[4])}));
    // Small on B2, B3, C, PF, PG, SG, SF, B1, B4..B7.
    EXPECT_EQ(s_fx.Lineup(kLineupSmall),
              (std::vector<int>{Id(r.pg), Id(r.b[2]), Id(r.pf), Id(r.b[3]), Id(r.c)}));
    // Defense on B3, C, SF, PF, PG, SG, B2, B1, B4..B7.
    EXPECT_EQ(s_fx.Lineup(kLineupDefense),
              (std::vector<int>{Id(r.pg), Id(r.sf), Id(r.pf), Id(r.b[3]), Id(r.c)}));
    // The free lineups take the roster order.
    for (int l : {kLineupFree1, kLineupFree2})
        EXPECT_EQ(s_fx.Lineup(l),
                  (std::vector<int>{Id(r.pg), Id(r.sg), Id(r.sf), Id(r.pf), Id(r.c)}));
}

TEST_F(Lineups, StoredPlayersKeepTheirPlaceUnlessGoneOrHurt)
{
    BenchRoster r;
    r.Build();
    // Rated 99 but never on the roster, so his high rating must not save the place stored for him.
    PlayerRecord* traded = s_fx.Make(2, 99);
    r.b[1]->ratings[kRatingShotThreePoint] = 99;
    // The same five are stored in a lineup filled by position and in a free one, to show that both
    // keep valid entries in place but fill the gaps differently.
    const uint16_t stored[5] = {uint16_t(Id(r.b[7])), uint16_t(Id(traded)), uint16_t(Id(r.b[3])),
                                uint16_t(Id(r.b[4])), uint16_t(Id(r.b[6]))};
    for (int s = 0; s < 5; ++s) {
        team->lineups[kLineupThreePointer][s] = stored[s];
        team->lineups[kLineupFree1][s] = stored[s];
    }
    r.b[3]->injuryType = 4;   // hurt, still among the twelve
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    // B7 stays in place 0 though he is no guard; the traded player's and the
    // injured player's places are filled again.
    EXPECT_EQ(s_fx.Lineup(kLineupThreePointer),
              (std::vector<int>{Id(r.b[7]), Id(r.b[1]), Id(r.sf), Id(r.b[4]), Id(r.b[6])}));
    // The free lineup fills its gaps from the front of the roster without asking for a position:
    // PG goes to place 1 and SG to place 2.
    EXPECT_EQ(s_fx.Lineup(kLineupFree1),
              (std::vector<int>{Id(r.b[7]), Id(r.pg), Id(r.sg), Id(r.b[4]), Id(r.b[6])}));
}

// A place that nobody fits takes the last player of the arranged list, even if he already has
// another place. A unit lineup can therefore hold the same id more than once, and code that reads
// it must allow for that.
TEST_F(Lineups, NobodyFittingTakesTheLastOfTheTwelve)
{
    // Only centers: places 0..2 find nobody by position.
    for (int i = 0; i < 12; ++i)
        s_fx.Add(4, 40 + i, 70 + i);
    ASSERT_EQ(Team_BuildLineups(team, 0), 1);
    // "Big": tallest first, so the last of the twelve is the shortest.
    const int shortest = Id(&s_fx.players[0]);
    const int tallest = Id(&s_fx.players[11]);
    // Heights run from 70 to 81 in the order of creation, so id 100 is last in this list and fills
    // places 0 to 2, while ids 111 and 110 take the two places for big men.
    std::vector<int> big = s_fx.Lineup(kLineupBig);
    EXPECT_EQ(big[0], shortest);
    EXPECT_EQ(big[1], shortest);
    EXPECT_EQ(big[2], shortest);
    EXPECT_EQ(big[3], tallest);
    EXPECT_EQ(big[4], Id(&s_fx.players[10]));
}

// ---------------------------------------------------------------------------
// Team ratings

// Twelve guards: the starters weigh 2, 1.25, 1, 0.75 and 0.75 by overall,
// the bench 0.1 each, places 13 on nothing.
void BuildWeightedTeam()
{
    // All are guards, whose overall rating equals quality / 100; the weights, which depend on the
    // overall rating, are thus known exactly.
    for (int q : {95, 87, 82, 70, 70})
        s_fx.Add(0, q);
    for (int i = 0; i < 7; ++i)
        s_fx.Add(1, 50);
    // These come thirteenth and later. Rated 99, they would lift the average visibly if they were
    // counted.
    for (int i = 0; i < 6; ++i)
        s_fx.Add(0, 99);
}

// The weights add up to 5.75 for the starters and 0.7 for the bench, 6.45 in all; the average is
// 5.2075 / 6.45, about 0.807.
constexpr float kWeightedAverage =
    (2.0f * 0.95f + 1.25f * 0.87f + 1.0f * 0.82f + 0.75f * 0.7f * 2 + 0.1f * 0.5f * 7) / 6.45f;

TEST_F(Lineups, TeamRatingsAreWeightedAndScaled)
{
    BuildWeightedTeam();
    EXPECT_NEAR(Team_GetOffenseRating(team), kWeightedAverage, 1e-5);
    EXPECT_NEAR(Team_GetDefenseRating(team), kWeightedAverage, 1e-5);
    EXPECT_NEAR(Team_GetReboundRating(team), kWeightedAverage, 1e-5);

    // Raw 0.5 to 0.9 is mapped onto 0.6 to 0.95, so 0.807 becomes 0.6 + 0.307 / 0.4 * 0.35, about
    // 0.869. Defence keeps its own scale and must not move.
    g_TeamRatingScales.offense = {0.9f, 0.5f, 0.6f, 0.95f};
    const float scaled = 0.6f + (kWeightedAverage - 0.5f) / 0.4f * 0.35f;
    EXPECT_NEAR(Team_GetOffenseRating(team), scaled, 1e-5);
    EXPECT_NEAR(Team_GetOffenseRatingAny(team), scaled, 1e-5);
    EXPECT_NEAR(Team_GetDefenseRating(team), kWeightedAverage, 1e-5);

    // Above 1: 1.
    g_TeamRatingScales.defense = {0.6f, 0.5f, 0.6f, 0.95f};
    // The raw range ends at 0.6 here, so the formula gives about 1.68 and the result is cut to
    // exactly 1.
    EXPECT_EQ(Team_GetDefenseRating(team), 1.0f);
}

// Four players are too few for the plain ratings, which answer 0. The variants ending in Any
// average whoever is there and divide by the weights in use, here 4.5 instead of 6.45.
TEST_F(Lineups, ShortRostersRateZeroUnlessAnyCount)
{
    // The order is mixed on purpose: the second player, rated 60, weighs 0.75 and the third, rated
    // 81, weighs 1. The weight follows the rating and not the slot.
    for (int q : {91, 60, 81, 70})
        s_fx.Add(0, q);
    EXPECT_EQ(Team_GetOffenseRating(team), 0.0f);
    EXPECT_EQ(Team_GetDefenseRating(team), 0.0f);
    EXPECT_EQ(Team_GetReboundRating(team), 0.0f);
    EXPECT_EQ(Team_GetStrength(team), 0.0f);
    const float any = (2.0f * 0.91f + 0.75f * 0.6f + 1.0f * 0.81f + 0.75f * 0.7f) / 4.5f;
    EXPECT_NEAR(Team_GetOffenseRatingAny(team), any, 1e-5);
    EXPECT_NEAR(Team_GetDefenseRatingAny(team), any, 1e-5);
    EXPECT_NEAR(Team_GetStrengthAny(team), any, 1e-5);

    // Nobody at all: no average to take.
    s_fx.Reset();
    // With no players the sum of weights is zero, and dividing by it would give NaN. The result
    // has to be a plain 0, for the blended strength too.
    EXPECT_EQ(Team_GetOffenseRatingAny(team), 0.0f);
    EXPECT_FALSE(std::isnan(Team_GetStrengthAny(team)));
    EXPECT_EQ(Team_GetOffenseRating(nullptr), 0.0f);
}

TEST_F(Lineups, StrengthBlendsByTheOffenceWeighting)
{
    BuildWeightedTeam();
    g_TeamRatingScales.defense = {0.9f, 0.5f, 0.6f, 0.95f};
    const float o = Team_GetOffenseRating(team);
    const float d = Team_GetDefenseRating(team);
    // Offence is about 0.807 and defence about 0.869. Were they equal, each weight would give the
    // same strength and the cases below would prove nothing.
    ASSERT_GT(std::fabs(o - d), 0.01f);
    struct {
        int weight;
        float expected;
    } cases[] = {{100, o}, {0, d}, {50, 0.5f * o + 0.5f * d}, {30, 0.3f * o + 0.7f * d}};
    // The weight is a percentage for offence and defence gets the remainder, so 30 means 0.3 *
    // offence + 0.7 * defence.
    for (auto c : cases) {
        team->offenseWeight = uint16_t(c.weight);
        EXPECT_NEAR(Team_GetStrength(team), c.expected, 1e-6) << c.weight;
        EXPECT_NEAR(Team_GetStrengthAny(team), c.expected, 1e-6) << c.weight;
    }
    // Over 1: 1.
    g_TeamRatingScales.offense = {0.6f, 0.5f, 0.6f, 0.95f};
    team->offenseWeight = 100;
    EXPECT_EQ(Team_GetStrength(team), 1.0f);
}

// The raw average of 0.807 lies far below a range of 0.98 to 0.99, so the mapping yields about
// -5.4. That makes the floor visible as an exact 0.15.
TEST_F(Lineups, CustomTeamsHaveAFloor)
{
    BuildWeightedTeam();
    g_TeamRatingScales.offense = {0.99f, 0.98f, 0.6f, 0.95f};
    g_TeamRatingScales.defense = {0.99f, 0.98f, 0.6f, 0.95f};
    g_TeamRatingScales.rebound = {0.99f, 0.98f, 0.6f, 0.95f};
    EXPECT_LT(Team_GetOffenseRating(team), 0.15f);   // a block team has none
    EXPECT_LT(Team_GetStrength(team), 0.15f);
    // Only the id changes here, and this alone turns on the floor of 0.15, for the single ratings
    // as well as for the strength.
    team->id = 800;
    EXPECT_EQ(Team_GetOffenseRating(team), 0.15f);
    EXPECT_EQ(Team_GetDefenseRating(team), 0.15f);
    EXPECT_EQ(Team_GetReboundRating(team), 0.15f);
    EXPECT_EQ(Team_GetOffenseRatingAny(team), 0.15f);
    EXPECT_EQ(Team_GetStrength(team), 0.15f);
}

// ---------------------------------------------------------------------------
// Team rating scales over a small block

struct ScaleBlock {
    static constexpr int kTeams = 3;
    RosterBlock block;
    TeamRecord teams[kTeams];
    PlayerRecord players[kTeams * 12];
    PlayerRecord customPlayers[12];

    // Builds three block teams and one custom team, then points g_RosterData at this object. Each
    // call of Install needs a later Remove, or following tests would go on seeing this block.
    void Install(const int (&quality)[kTeams], int customQuality)
    {
        std::memset(this, 0, sizeof *this);
        for (int t = 0; t < kTeams; ++t) {
            teams[t].id = t;
            teams[t].offenseWeight = 50;
            for (int i = 0; i < 12; ++i)
                Fill(&players[t * 12 + i], &teams[t], i, quality[t]);
        }
        block.teamCount = kTeams;
        block.teams = teams;
        block.playerCount = kTeams * 12;
        block.players = players;
        g_RosterData = &block;
        std::memset(g_RosterCustomTeams, 0, sizeof g_RosterCustomTeams);
        // Entry 3 of the custom teams carries id 803, which is 800 plus its index.
        TeamRecord& c = g_RosterCustomTeams[3];
        c.id = 803;
        c.selectName = g_RosterCustomTeamNames[3];
        for (int i = 0; i < 12; ++i)
            Fill(&customPlayers[i], &c, i, customQuality);
    }
    static void Fill(PlayerRecord* p, TeamRecord* team, int i, int quality)
    {
        p->position = int8_t(i % 5);
        // Ratings rise by one along the roster, so a team of quality 45 holds players from 45 to
        // 56. Keep the quality at 116 or below, or the last player no longer fits into the signed
        // byte.
        for (int8_t& r : p->ratings)
            r = int8_t(quality + i);
        team->roster[team->rosterCount++] = p;
    }
    void Remove()
    {
        g_RosterData = nullptr;
        std::memset(g_RosterCustomTeams, 0, sizeof g_RosterCustomTeams);
    }
};

ScaleBlock s_block;

TEST_F(Lineups, ScalesPutTheBlockTeamsBetween06And095)
{
    // The custom team is far weaker than the others. If it took part in finding the range, it
    // would sit at 0.6 itself and the weakest block team would rate higher than that.
    s_block.Install({50, 45, 55}, 10);
    Team_ComputeRatingScales();
    EXPECT_FLOAT_EQ(g_TeamRatingScales.offense.low, 0.6f);
    EXPECT_FLOAT_EQ(g_TeamRatingScales.rebound.high, 0.95f);
    const TeamRecord* lowest = &s_block.teams[1];
    const TeamRecord* strong = &s_block.teams[2];
    EXPECT_NEAR(Team_GetOffenseRating(lowest), 0.6f, 1e-5);
    EXPECT_NEAR(Team_GetOffenseRating(strong), 0.95f, 1e-5);
    EXPECT_NEAR(Team_GetDefenseRating(lowest), 0.6f, 1e-5);
    EXPECT_NEAR(Team_GetReboundRating(strong), 0.95f, 1e-5);
    const float middle = Team_GetOffenseRating(&s_block.teams[0]);
    EXPECT_GT(middle, 0.6f);
    EXPECT_LT(middle, 0.95f);
    // The custom team took no part; it falls below the range, to its floor.
    EXPECT_EQ(Team_GetOffenseRating(&g_RosterCustomTeams[3]), 0.15f);
    s_block.Remove();
}

TEST_F(Lineups, ScalesWithoutRangeRateTheLowEnd)
{
    // Three equal teams leave a range of zero width, which must not lead to a division by zero;
    // each team gets the low end, 0.6. The custom team rated 90 would create a range if it
    // counted.
    s_block.Install({40, 40, 40}, 90);
    Team_ComputeRatingScales();
    for (int t = 0; t < ScaleBlock::kTeams; ++t) {
        EXPECT_FLOAT_EQ(Team_GetOffenseRating(&s_block.teams[t]), 0.6f);
        EXPECT_FLOAT_EQ(Team_GetStrength(&s_block.teams[t]), 0.6f);
    }
    s_block.Remove();
    // No block at all.
    Team_ComputeRatingScales();
    // With no block there is nothing to measure, and any team then rates the low end, however good
    // its players are.
    BuildWeightedTeam();
    EXPECT_FLOAT_EQ(Team_GetOffenseRating(team), 0.6f);
}

// ---------------------------------------------------------------------------
// Statistics and editing points

TEST_F(Lineups, ClearStatsClearsTheWholeLine)
{
    // Each counter gets a different nonzero value, so one that was missed shows up. The two fields
    // set next belong to the same record and must survive the clearing.
    for (int i = 0; i < TeamStatLine::kCount; ++i)
        team->seasonStats.counters[i] = uint16_t(i + 1);
    team->seasonWords[0] = 7;
    team->offenseWeight = 61;
    Team_ClearStats(team);
    for (int i = 0; i < TeamStatLine::kCount; ++i)
        EXPECT_EQ(team->seasonStats.counters[i], 0) << i;
    EXPECT_EQ(team->seasonWords[0], 7);
    EXPECT_EQ(team->offenseWeight, 61);
}

// Each team number from 0 to 339 has its own budget, which starts at 50 and stays between 0 and
// 100. Adding and spending move it by one and return 0 once the limit is reached, which is what
// ends the loops below.
TEST(TeamEditPoints, BudgetStaysWithin0To100)
{
    Team_ResetEditPoints();
    for (int t : {0, 123, 339})
        EXPECT_EQ(Team_GetEditPoints(t), 50);
    int added = 0;
    while (Team_AddEditPoint(7))
        ++added;
    EXPECT_EQ(added, 50);
    EXPECT_EQ(Team_GetEditPoints(7), 100);
    EXPECT_EQ(Team_AddEditPoint(7), 0);
    EXPECT_EQ(Team_GetEditPoints(7), 100);
    int spent = 0;
    while (Team_SpendEditPoint(8))
        ++spent;
    EXPECT_EQ(spent, 50);
    EXPECT_EQ(Team_GetEditPoints(8), 0);
    EXPECT_EQ(Team_SpendEditPoint(8), 0);
    EXPECT_EQ(Team_GetEditPoints(9), 50);
    // Numbers outside the table read as 0 points and refuse any change, so to a caller they look
    // like a team that has spent everything.
    for (int t : {-1, 340, 1000}) {
        EXPECT_EQ(Team_GetEditPoints(t), 0);
        EXPECT_EQ(Team_AddEditPoint(t), 0);
        EXPECT_EQ(Team_SpendEditPoint(t), 0);
    }
    Team_ResetEditPoints();
    EXPECT_EQ(Team_GetEditPoints(7), 50);
    EXPECT_EQ(Team_GetEditPoints(8), 50);
}

// ---------------------------------------------------------------------------
// The player pool's two operations used by the roster reset

TEST(PlayerPoolBasics, ResetAndAdd)
{
    static PlayerPool pool;
    static PlayerRecord players[3];
    std::memset(&pool, 0, sizeof pool);
    pool.saved[0] = &players[0];
    pool.saved[1] = &players[1];
    pool.savedCount = 2;
    pool.current[0] = &players[2];
    pool.count = 1;
    // Replaces the current list with the saved one: the count goes from 1 to 2 and follows the
    // saved count.
    PlayerPool_Reset(&pool);
    EXPECT_EQ(pool.count, 2u);
    EXPECT_EQ(pool.current[1].Get(), &players[1]);
    EXPECT_EQ(PlayerPool_Add(&pool, &players[2]), 1);
    EXPECT_EQ(pool.count, 3u);
    EXPECT_EQ(pool.current[2].Get(), &players[2]);
    // Sets only the count to make the pool look full. A refused add must return 0 and leave the
    // count at the capacity.
    pool.count = kPlayerPoolCapacity;
    EXPECT_EQ(PlayerPool_Add(&pool, &players[2]), 0);
    EXPECT_EQ(pool.count, uint32_t(kPlayerPoolCapacity));
    EXPECT_EQ(PlayerPool_Add(nullptr, &players[2]), 0);
    PlayerPool_Reset(nullptr);
}

// ---------------------------------------------------------------------------
// The default data set

alignas(128) uint8_t s_heap[8u << 20];

// A nonempty ZK_TEST_DISC wins. Otherwise the data is looked for next to the directory of the test
// program, so a program at /build/tests/x uses /build/disc. Reading /proc/self/exe ties this
// fallback to Linux.
std::string DefaultDisc()
{
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

// Loads the package afresh for each test, so a test may trade players, clear statistics or empty
// the pool without spoiling the next one.
class DefaultRoster : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc = DefaultDisc();
        ASSERT_TRUE(fs::exists(disc + "/roster.iff")) << disc;
        // Kept before the option is overwritten, so that TearDown can hand the previous directory
        // back.
        savedDisc = Host_GetOptions().discDir;
        UseDisc(disc);
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        // The main heap lives in a static block of 8 MiB and is created anew for each test. It has
        // to exist before the resource system starts and the package is loaded.
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkRes_Init();
        Roster_Init();
        ASSERT_TRUE(ZkRes_LoadPackage("ROSTER", "roster.iff", Roster_GetLoadState(), nullptr,
                                      nullptr));
        // The load is only requested above; g_RosterData may be checked once the waiting is over.
        ZkRes_WaitForLoads();
        ASSERT_NE(g_RosterData, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even if SetUp stopped at a failed assertion, so the package is unloaded
        // only if the roster arrived. The services then close in the reverse of their starting
        // order.
        if (g_RosterData)
            ZkRes_UnloadPackage("ROSTER");
        Roster_Shutdown();
        ZkRes_Shutdown();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        UseDisc(savedDisc);
    }
    static void UseDisc(const std::string& dir)
    {
        Host_GetOptions().discDir = dir;
        // Host_ParseArgs gets a writable name and a null-terminated list, as main would. The
        // directory is set before the call and again after it, so it holds whatever the parsing
        // does to the options.
        char name[] = "test";
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
        Host_GetOptions().discDir = dir;
    }
    std::string disc, savedDisc;
};

TEST_F(DefaultRoster, LoadScalesPlayersAndTeams)
{
    // One range per kind of rating and position, because players are scaled against others of
    // their own position. The start values 10 and -10 lie outside any rating, so the first player
    // replaces both.
    float low[kRatingKindCount][kPositionCount], high[kRatingKindCount][kPositionCount];
    for (int k = 0; k < kRatingKindCount; ++k)
        for (int p = 0; p < kPositionCount; ++p) {
            low[k][p] = 10.0f;
            high[k][p] = -10.0f;
        }
    for (uint32_t t = 0; t < g_RosterData->teamCount; ++t) {
        const TeamRecord& team = g_RosterData->teams[t];
        for (int i = 0; i < team.rosterCount; ++i) {
            const PlayerRecord* p = team.roster[i];
            const float v[kRatingKindCount] = {Player_GetOffenseRating(p),
                                               Player_GetDefenseRating(p),
                                               Player_GetReboundRating(p)};
            for (int k = 0; k < kRatingKindCount; ++k) {
                low[k][p->position] = std::min(low[k][p->position], v[k]);
                high[k][p->position] = std::max(high[k][p->position], v[k]);
            }
            const float overall = Player_GetOverallRating(p);
            ASSERT_GE(overall, 0.5f);
            ASSERT_LE(overall, 1.0f);
        }
    }
    for (int k = 0; k < kRatingKindCount; ++k)
        for (int p = 0; p < kPositionCount; ++p) {
            EXPECT_NEAR(low[k][p], 0.55f, 1e-5) << k << "/" << p;
            EXPECT_NEAR(high[k][p], 1.0f, 1e-5) << k << "/" << p;
        }

    float teamLow[3] = {10, 10, 10}, teamHigh[3] = {-10, -10, -10};
    for (uint32_t t = 0; t < g_RosterData->teamCount; ++t) {
        const TeamRecord* team = &g_RosterData->teams[t];
        const float v[3] = {Team_GetOffenseRating(team), Team_GetDefenseRating(team),
                            Team_GetReboundRating(team)};
        for (int k = 0; k < 3; ++k) {
            teamLow[k] = std::min(teamLow[k], v[k]);
            teamHigh[k] = std::max(teamHigh[k], v[k]);
        }
        const float s = Team_GetStrength(team);
        // Strength is a weighted mean of two ratings that each lie between 0.6 and 0.95, so it
        // cannot leave that range by more than rounding.
        ASSERT_GE(s, 0.6f - 1e-5f);
        ASSERT_LE(s, 0.95f + 1e-5f);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(teamLow[k], 0.6f, 1e-5) << k;
        EXPECT_NEAR(teamHigh[k], 0.95f, 1e-5) << k;
    }
}

// First checks what a build must guarantee for each loaded team, then changes two rosters and the
// pool and expects the reset to undo it all.
TEST_F(DefaultRoster, EveryTeamGetsItsLineupsAndTheResetGivesThemBack)
{
    Roster_BuildAllLineups();
    for (uint32_t t = 0; t < g_RosterData->teamCount; ++t) {
        SCOPED_TRACE(t);
        TeamRecord* team = &g_RosterData->teams[t];
        ASSERT_EQ(team->rosterCount, 12);
        std::set<int> ids;
        for (int i = 0; i < 12; ++i) {
            ids.insert(team->roster[i]->id);
            EXPECT_EQ(team->roster[i]->startingSlot, i < 5 ? i : -1);
        }
        EXPECT_EQ(ids.size(), 12u);
        for (int l = 0; l < kRosterLineupCount; ++l) {
            std::set<int> five;
            for (int s = 0; s < kRosterLineupSize; ++s) {
                EXPECT_TRUE(ids.count(team->lineups[l][s])) << l << "/" << s;
                five.insert(team->lineups[l][s]);
            }
            // Only the starting five and the free lineups must hold five different players. The
            // unit lineups may repeat the last of the twelve when nobody fits a place, so they are
            // checked for membership alone.
            if (l == kLineupStarter || l >= kLineupFree1) {
                EXPECT_EQ(five.size(), 5u) << l;
            }
        }
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(team->lineups[0][s], team->roster[s]->id);
    }

    // Trade a player and injure another; the reset restores list and lineups
    // from the defaults and builds them again.
    TeamRecord* t0 = &g_RosterData->teams[0];
    TeamRecord* t1 = &g_RosterData->teams[1];
    // Takes a starter, the first of the roster. His old team drops to eleven and keeps its old
    // lineups, while the new one is rebuilt with thirteen.
    PlayerRecord* moved = t0->roster[0];
    Team_RemovePlayer(t0, moved);
    Team_AddPlayer(t1, moved);
    EXPECT_EQ(t0->rosterCount, 11);
    EXPECT_EQ(t1->rosterCount, 13);
    EXPECT_EQ(Roster_FindPlayerTeam(moved), t1);
    g_RosterData->pool.count = 0;
    Roster_ResetRosters(0);
    EXPECT_EQ(t0->rosterCount, 12);
    EXPECT_EQ(t1->rosterCount, 12);
    EXPECT_EQ(Roster_FindPlayerTeam(moved), t0);
    EXPECT_EQ(g_RosterData->pool.count, g_RosterData->pool.savedCount);
    std::set<int> five(t1->lineups[0], t1->lineups[0] + 5);
    EXPECT_FALSE(five.count(moved->id));
}

// With the flag set the reset puts the created players in use back into the
// pool after the players it was loaded with; empty slots stay out.
TEST_F(DefaultRoster, ResetAddsTheCreatedPlayersInUseToThePool)
{
    // A first name is what marks a created player as in use. Slot 3 is named before slot 0, yet
    // the pool lists them by slot: slot n is player 5500 + n, so 5500 comes ahead of 5503.
    ZkWString_Copy(g_RosterCreatedFirstNames[3], u"Made");
    ZkWString_Copy(g_RosterCreatedFirstNames[0], u"Also");
    g_RosterData->pool.count = 5;
    const uint32_t saved = g_RosterData->pool.savedCount;
    Roster_ResetRosters(1);
    ASSERT_EQ(g_RosterData->pool.count, saved + 2);
    EXPECT_EQ(g_RosterData->pool.current[saved].Get(), &g_RosterData->players[5500]);
    EXPECT_EQ(g_RosterData->pool.current[saved + 1].Get(), &g_RosterData->players[5503]);
    // The names are still set, but without the flag the pool goes back to the saved players alone.
    Roster_ResetRosters(0);
    EXPECT_EQ(g_RosterData->pool.count, saved);
}

// The argument decides about injuries: 1 keeps them and 0 clears type and duration too. Season
// counters of players and teams are cleared, while the career line keeps its 300 points.
TEST_F(DefaultRoster, ClearAllStatsKeepsCareersAndOptionallyInjuries)
{
    PlayerRecord* p = &g_RosterData->players[17];
    p->seasonStats.counters[PlayerStatLine::kPoints] = 20;
    p->careerStats.counters[PlayerStatLine::kPoints] = 300;
    p->injuryType = 5;
    p->injuryDuration = 3;
    g_RosterData->teams[4].seasonStats.counters[TeamStatLine::kWins] = 9;
    Roster_ClearAllStats(1);
    EXPECT_EQ(p->seasonStats.counters[PlayerStatLine::kPoints], 0);
    EXPECT_EQ(p->careerStats.counters[PlayerStatLine::kPoints], 300);
    EXPECT_EQ(p->injuryType, 5);
    EXPECT_EQ(g_RosterData->teams[4].seasonStats.counters[TeamStatLine::kWins], 0);
    Roster_ClearAllStats(0);
    EXPECT_EQ(p->injuryType, 0);
    EXPECT_EQ(p->injuryDuration, 0);
}

} // namespace
