/*
 * Checks composite and overall ratings, comparison categories, form and experience changes, random
 * player generation, stat clearing and display texts, mostly through tables of cases. The rating
 * tests steer their results through the global g_PlayerRatingScales, which holds a base and a
 * scale for each kind and position. No teardown restores it, so a test that reads composites first
 * sets the scales by hand or has Player_ComputeRatingScales derive them from a roster. ScaleRoster
 * supplies that roster by pointing g_RosterData at its own arrays and filling the custom team
 * globals. The generator test replays a copy of g_GameRandom beside the real one, so the order of
 * its checks is part of the test.
 */
#include <gtest/gtest.h>

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// A null text becomes a visible "<null>", since building a string from a null pointer is undefined
// and would hide which comparison failed.
std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// Rating i gets 10 + i, so every weight of the composite tables shows.
void FillStepRatings(PlayerRecord* p)
{
    for (int i = 0; i < kPlayerRatingCount; ++i)
        p->ratings[i] = int8_t(10 + i);
}

// With every byte equal, the raw composites equal that value too, so a player's rating can be read
// straight off the number passed to Add.
void FillRatings(PlayerRecord* p, int value)
{
    for (int8_t& r : p->ratings)
        r = int8_t(value);
}

// Composite = raw while base is 0 and scale 1.
void UseRawScales()
{
    // Leaves the raw weighted sum visible: 0 + raw * 1. All kinds and positions are written,
    // because values from an earlier test would otherwise remain.
    for (auto& k : g_PlayerRatingScales.kinds)
        for (int p = 0; p < kPositionCount; ++p) {
            k.base[p] = 0.0f;
            k.scale[p] = 1.0f;
        }
}

// Composite of every player = the given offence, defence and rebound values.
void UseFixedRatings(float offense, float defense, float rebound)
{
    // The order here must match the kRatingKind indices, because k picks both the value and the
    // table.
    const float v[kRatingKindCount] = {offense, defense, rebound};
    for (int k = 0; k < kRatingKindCount; ++k)
        for (int p = 0; p < kPositionCount; ++p) {
            g_PlayerRatingScales.kinds[k].base[p] = v[k];
            // A zero scale drops the raw part, so the composite is the base alone and the player's
            // rating bytes do not matter.
            g_PlayerRatingScales.kinds[k].scale[p] = 0.0f;
        }
}

// A few block teams and one custom team, in pointer form.
struct ScaleRoster {
    // Owns the block, teams and players that the code under test reaches through g_RosterData.
    // Install must run before Add or AddCustom, and the object must outlive each use of the global
    // pointer.
    static constexpr int kTeams = 4;
    static constexpr int kPlayers = 4000;   // a little more than the 3912 the categories scan
    RosterBlock block;
    TeamRecord teams[kTeams];
    PlayerRecord players[kPlayers];
    // Next free place in each team's stretch of players. It is kept apart from rosterCount, so a
    // test can empty a roster without disturbing where Add writes.
    int used[kTeams];

    void Install()
    {
        // Must come before the pointers and counts are set, as it wipes them as well. It also
        // leaves every player at position 0 with zero ratings, which the category test relies on.
        std::memset(this, 0, sizeof *this);
        for (int t = 0; t < kTeams; ++t)
            teams[t].id = t;
        block.teamCount = kTeams;
        block.teams = teams;
        block.playerCount = kPlayers;
        block.players = players;
        g_RosterData = &block;
        // Custom teams and players live in globals outside the block, so the memset above does not
        // reach them and a custom team from an earlier test would stay in use.
        std::memset(g_RosterCustomTeams, 0, sizeof g_RosterCustomTeams);
        std::memset(g_RosterCustomPlayers, 0, sizeof g_RosterCustomPlayers);
    }
    void Remove()
    {
        // Can run twice: the category test calls it midway to get the unloaded state, and TearDown
        // calls it again.
        g_RosterData = nullptr;
        std::memset(g_RosterCustomTeams, 0, sizeof g_RosterCustomTeams);
    }
    PlayerRecord* Add(int team, int position, int rating)
    {
        // Each team owns 18 consecutive records: the first player of team 1 is index 18, of team 2
        // index 36. A nineteenth player on one team would land in the next team's stretch.
        PlayerRecord* p = &players[team * 18 + used[team]++];
        p->id = uint16_t(p - players);
        p->position = int8_t(position);
        FillRatings(p, rating);
        TeamRecord& r = teams[team];
        // Membership comes from this pointer and count, not from where the record lies in players.
        r.roster[r.rosterCount++] = p;
        return p;
    }
    // Custom slot 0 in use, id 800.
    PlayerRecord* AddCustom(int position, int rating)
    {
        // The id and name are written again on each call with the same values; rosterCount alone
        // advances, and it picks both the player record and the roster place.
        TeamRecord& c = g_RosterCustomTeams[0];
        c.id = kRosterCustomTeamIdBase;
        c.selectName = g_RosterCustomTeamNames[0];
        PlayerRecord* p = &g_RosterCustomPlayers[c.rosterCount];
        p->position = int8_t(position);
        FillRatings(p, rating);
        c.roster[c.rosterCount++] = p;
        return p;
    }
};

ScaleRoster s_roster;

// Gives each test a freshly zeroed roster. It does not touch g_PlayerRatingScales, so a test still
// has to compute or set the scales itself.
class RatingScales : public ::testing::Test {
protected:
    void SetUp() override { s_roster.Install(); }
    void TearDown() override { s_roster.Remove(); }
};

// ---------------------------------------------------------------------------
// Raw composite ratings by position (hand-computed with rating i = 10 + i)

struct RawCase {
    int position;
    float offense, defense, rebound;
};

TEST(PlayerRatings, RawRatingsWeighTheBytesByPosition)
{
    // The step ratings make a wrong weight or a wrong byte change the sum. Defence differs between
    // guards, the small forward and the two big positions, while rebound is the same for all five.
    const RawCase cases[] = {
        {kPositionPointGuard, 17.25f, 27.5f, 28.67f},
        {kPositionShootingGuard, 15.25f, 27.5f, 28.67f},
        {kPositionSmallForward, 14.4f, 26.9f, 28.67f},
        {kPositionPowerForward, 18.65f, 26.85f, 28.67f},
        {kPositionCenter, 17.75f, 26.85f, 28.67f},
    };
    UseRawScales();
    for (const RawCase& c : cases) {
        SCOPED_TRACE(c.position);
        PlayerRecord p{};
        FillStepRatings(&p);
        p.position = int8_t(c.position);
        EXPECT_NEAR(Player_GetOffenseRating(&p), c.offense, 1e-4);
        EXPECT_NEAR(Player_GetDefenseRating(&p), c.defense, 1e-4);
        EXPECT_NEAR(Player_GetReboundRating(&p), c.rebound, 1e-4);
    }
}

TEST(PlayerRatings, CompositeIsBasePlusRawTimesScaleOfThePosition)
{
    UseRawScales();
    // Only the centre's offence is rescaled: 0.25 + 17.75 * 0.01 = 0.4275. The defence base is
    // changed for the point guard alone, so a lookup by the wrong position would show in the
    // centre's 26.85.
    g_PlayerRatingScales.kinds[kRatingKindOffense].base[kPositionCenter] = 0.25f;
    g_PlayerRatingScales.kinds[kRatingKindOffense].scale[kPositionCenter] = 0.01f;
    g_PlayerRatingScales.kinds[kRatingKindDefense].base[kPositionPointGuard] = 0.5f;
    PlayerRecord p{};
    FillStepRatings(&p);
    p.position = kPositionCenter;
    EXPECT_NEAR(Player_GetOffenseRating(&p), 0.25f + 17.75f * 0.01f, 1e-6);
    EXPECT_NEAR(Player_GetDefenseRating(&p), 26.85f, 1e-4);   // other position's base
    EXPECT_EQ(Player_GetOffenseRating(nullptr), 0.0f);
}

// ---------------------------------------------------------------------------
// Overall rating

struct OverallCase {
    int position;
    float o, d, r, overall;
};

TEST(PlayerRatings, OverallBlendsByPositionAndClamps)
{
    // The guard rows fit 0.6 * offence + 0.4 * defence: 0.48 + 0.24 = 0.72, and a rebound of 0.9
    // changes nothing. The power forward fits 0.4, 0.5 and 0.1 with rebound: 0.32 + 0.30 + 0.05 =
    // 0.67. Small forwards are then multiplied by 1.025 and centres by 0.975, and the result is
    // held to 0..1. A position outside the five gives 0.5 whatever the composites are.
    const OverallCase cases[] = {
        {kPositionPointGuard, 0.8f, 0.6f, 0.0f, 0.72f},
        {kPositionShootingGuard, 0.8f, 0.6f, 0.9f, 0.72f},
        {kPositionSmallForward, 0.8f, 0.6f, 0.0f, 0.72f * 1.025f},
        {kPositionSmallForward, 1.0f, 1.0f, 0.0f, 1.0f},        // 1.025 clamped
        {kPositionPowerForward, 0.8f, 0.6f, 0.5f, 0.67f},
        {kPositionCenter, 0.8f, 0.6f, 0.5f, 0.67f * 0.975f},
        {kPositionCenter, 1.0f, 1.0f, 1.0f, 0.975f},
        {kPositionPointGuard, -1.0f, -1.0f, 0.0f, 0.0f},      // clamped below
        {7, 1.0f, 1.0f, 1.0f, 0.5f},
        {-1, 0.0f, 0.0f, 0.0f, 0.5f},
    };
    for (const OverallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.o << " " << c.d);
        // Has to run for each case before the rating is read, because the composites come from the
        // global scales and not from the zeroed record.
        UseFixedRatings(c.o, c.d, c.r);
        PlayerRecord p{};
        p.position = int8_t(c.position);
        EXPECT_NEAR(Player_GetOverallRating(&p), c.overall, 1e-6);
    }
}

// ---------------------------------------------------------------------------
// Rating scales over the loaded roster

TEST_F(RatingScales, LowestOfAPositionRates055AndHighest1)
{
    // Point guards span 60 to 80, so scale = 0.45 / 20 = 0.0225 and base = 0.55 - 60 * 0.0225 =
    // -0.8. The player at 70 then gets -0.8 + 1.575 = 0.775. Centres have their own span of 40 to
    // 90, so a centre's 90 and a guard's 80 both rate 1.
    PlayerRecord* lowest = s_roster.Add(0, kPositionPointGuard, 60);
    PlayerRecord* strong = s_roster.Add(0, kPositionPointGuard, 80);
    PlayerRecord* middle = s_roster.Add(1, kPositionPointGuard, 70);
    PlayerRecord* c1 = s_roster.Add(1, kPositionCenter, 40);
    PlayerRecord* c2 = s_roster.Add(2, kPositionCenter, 90);
    // A custom team's player does not widen the scales.
    PlayerRecord* custom = s_roster.AddCustom(kPositionPointGuard, 100);
    // Runs after all players are added, since the scales reflect the rosters as they stand at this
    // call.
    Player_ComputeRatingScales();

    EXPECT_NEAR(Player_GetOffenseRating(lowest), 0.55f, 1e-5);
    EXPECT_NEAR(Player_GetOffenseRating(strong), 1.0f, 1e-5);
    EXPECT_NEAR(Player_GetOffenseRating(middle), 0.775f, 1e-5);
    // Composites are not clamped: a custom player at 100 lies outside the span that set the scale
    // and gets -0.8 + 2.25 = 1.45.
    EXPECT_NEAR(Player_GetOffenseRating(custom), 1.45f, 1e-5);
    EXPECT_NEAR(Player_GetDefenseRating(lowest), 0.55f, 1e-5);
    EXPECT_NEAR(Player_GetReboundRating(strong), 1.0f, 1e-5);
    EXPECT_NEAR(Player_GetDefenseRating(c1), 0.55f, 1e-5);
    EXPECT_NEAR(Player_GetDefenseRating(c2), 1.0f, 1e-5);
    EXPECT_NEAR(Player_GetOverallRating(strong), 1.0f, 1e-5);
    EXPECT_NEAR(Player_GetOverallRating(lowest), 0.55f, 1e-5);
}

TEST_F(RatingScales, PositionsWithoutPlayersRate055)
{
    s_roster.Add(0, kPositionPointGuard, 60);
    s_roster.Add(0, kPositionPointGuard, 80);
    // The only small forward is on a custom team, so he is rated by the scales but gives his
    // position no lowest or highest value.
    PlayerRecord* forward = s_roster.AddCustom(kPositionSmallForward, 95);
    Player_ComputeRatingScales();
    const auto& k = g_PlayerRatingScales.kinds[kRatingKindOffense];
    // Infinity times zero is NaN, so an exact 0.55 shows that the base was not formed by
    // multiplying an infinite lowest value by the scale.
    EXPECT_EQ(k.base[kPositionSmallForward], 0.55f);
    EXPECT_EQ(k.scale[kPositionSmallForward], 0.0f);
    // The equality above also holds for negative zero, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(k.scale[kPositionSmallForward]));   // 0.45 / -infinity
    EXPECT_FLOAT_EQ(Player_GetOffenseRating(forward), 0.55f);
}

// One player (or several alike) at a position leaves no range: he rates 0.55,
// not 0 / 0.
TEST_F(RatingScales, APositionWithoutRangeRates055)
{
    s_roster.Add(0, kPositionPointGuard, 60);
    s_roster.Add(0, kPositionPointGuard, 80);
    // A raw value of 0 is the sharpest case: 0.45 / 0 is infinity, and infinity times 0 is NaN.
    // The two power forwards at 50 reach the same empty range from different teams.
    PlayerRecord* only = s_roster.Add(1, kPositionCenter, 0);
    PlayerRecord* alike = s_roster.Add(2, kPositionPowerForward, 50);
    s_roster.Add(3, kPositionPowerForward, 50);
    Player_ComputeRatingScales();
    for (PlayerRecord* p : {only, alike}) {
        EXPECT_FLOAT_EQ(Player_GetOffenseRating(p), 0.55f);
        EXPECT_FLOAT_EQ(Player_GetDefenseRating(p), 0.55f);
        EXPECT_FLOAT_EQ(Player_GetReboundRating(p), 0.55f);
        EXPECT_FALSE(std::isnan(Player_GetOverallRating(p)));
    }
}

TEST_F(RatingScales, EmptyRostersAndCustomTeamsAreSkipped)
{
    s_roster.Add(0, kPositionPointGuard, 60);
    s_roster.Add(0, kPositionPointGuard, 80);
    // A player beyond a team's roster count is not on its roster.
    PlayerRecord* off = s_roster.Add(1, kPositionPointGuard, 20);
    // The pointer stays in the roster array and only the count drops, so a scan that ignored the
    // count would still find this player and lower the minimum to 20.
    s_roster.teams[1].rosterCount = 0;
    s_roster.AddCustom(kPositionPointGuard, 10);
    Player_ComputeRatingScales();
    // Lowest stays 60, so 20 gives 0.55 - 0.9 = -0.35. Had the custom player at 10 or this one
    // been counted, the result would be 0.55 or more.
    EXPECT_NEAR(Player_GetOffenseRating(off), 0.55f + 0.45f * (20.0f - 60.0f) / 20.0f, 1e-5);
}

// ---------------------------------------------------------------------------
// Comparison categories

TEST_F(RatingScales, CategoryValuesAndTheirRangeOverTheCollegePlayers)
{
    UseRawScales();
    PlayerRecord* a = &s_roster.players[0];
    // Index 3911 is the last record scanned and 3912 the first left out, so the two sit on either
    // side of the limit. None of these players is on a roster: the categories walk the player
    // array itself.
    PlayerRecord* b = &s_roster.players[3911];
    PlayerRecord* beyond = &s_roster.players[3912];   // special teams: not scanned
    // A common value of 30 makes each later maximum or minimum traceable to one of the few bytes
    // set below.
    for (PlayerRecord& p : s_roster.players)
        FillRatings(&p, 30);
    a->ratings[kRatingShotFreeThrow] = 95;
    a->ratings[kRatingShotClose] = 90;
    a->ratings[kRatingShotMedium] = 60;
    a->ratings[kRatingShotThreePoint] = 3;
    b->ratings[kRatingBlock] = 99;
    b->ratings[kRatingShotFreeThrow] = 5;
    // Were this record scanned, the free throw maximum would be 99 instead of 95 and the block
    // minimum 1 instead of 30.
    beyond->ratings[kRatingShotFreeThrow] = 99;
    beyond->ratings[kRatingBlock] = 1;

    EXPECT_FLOAT_EQ(Player_GetCategoryMax(0), 95.0f);
    EXPECT_FLOAT_EQ(Player_GetCategoryMin(0), 5.0f);
    EXPECT_FLOAT_EQ(Player_GetCategoryMax(1), 30.0f);
    EXPECT_FLOAT_EQ(Player_GetCategoryMin(1), 3.0f);
    EXPECT_FLOAT_EQ(Player_GetCategoryMax(2), 99.0f);
    EXPECT_FLOAT_EQ(Player_GetCategoryMin(2), 30.0f);
    // Close, medium and three point shots of player a add up to 90 + 60 + 3 = 153. The factor is
    // 0.3333 and not an exact third, so the result is 50.9949, and the float comparison would tell
    // it from 51.
    EXPECT_FLOAT_EQ(Player_GetCategoryMax(4), 153.0f * 0.3333f);
    // Unknown categories are 0 for everyone: max 0, min 0.
    EXPECT_FLOAT_EQ(Player_GetCategoryMax(9), 0.0f);
    // The minimum starts at 100, so a 0 here means the players were scanned and each one yielded
    // 0.
    EXPECT_FLOAT_EQ(Player_GetCategoryMin(9), 0.0f);
    // Composite categories (raw scales here: 30 for all).
    EXPECT_NEAR(Player_GetCategoryMax(3), 30.0f, 1e-4);
    EXPECT_NEAR(Player_GetCategoryMin(5), 30.0f, 1e-4);
    EXPECT_NEAR(Player_GetCategoryMax(6), 42.8f, 1e-4);   // a's point-guard offence

    // Nothing loaded: the starting values.
    s_roster.Remove();
    // With no player to scan, the maximum comes out below the minimum, so a caller cannot take the
    // pair for an ordered range.
    EXPECT_EQ(Player_GetCategoryMax(0), 0.0f);
    EXPECT_EQ(Player_GetCategoryMin(0), 100.0f);
}

struct FractionCase {
    float low, high, expected;
};

TEST(PlayerRatings, CategoryFraction)
{
    PlayerRecord p{};
    p.ratings[kRatingShotThreePoint] = 60;
    // Inside the range the result is (value - low) / (high - low), here (60 - 40) / (80 - 40) =
    // 0.5. A value outside it gives 0 on both sides, so one above high does not become 1. Equal or
    // reversed limits give 0 too, without a division by zero.
    const FractionCase cases[] = {
        {40.0f, 80.0f, 0.5f}, {60.0f, 80.0f, 0.0f}, {40.0f, 60.0f, 1.0f},
        {61.0f, 80.0f, 0.0f},   // below low
        {10.0f, 59.0f, 0.0f},   // above high
        {60.0f, 60.0f, 0.0f},   // no range
        {80.0f, 40.0f, 0.0f},
    };
    for (const FractionCase& c : cases)
        EXPECT_FLOAT_EQ(Player_GetCategoryFraction(&p, 1, c.low, c.high), c.expected)
            << c.low << ".." << c.high;
    EXPECT_EQ(Player_GetCategoryFraction(nullptr, 1, 0.0f, 1.0f), 0.0f);
}

TEST(PlayerRatings, PlayerCardCategories)
{
    // For a power forward these give an overall of 0.32 + 0.30 + 0.07 = 0.69. Speed skips the
    // scales and is the byte divided by 100, so 57 becomes 0.57.
    UseFixedRatings(0.8f, 0.6f, 0.7f);
    PlayerRecord p{};
    p.position = kPositionPowerForward;
    p.ratings[kRatingSpeed] = 57;
    const char16_t* names[] = {u"Overall", u"Offense", u"Defense", u"Rebound", u"Speed"};
    const float values[] = {0.69f, 0.8f, 0.6f, 0.7f, 0.57f};
    for (int c = 0; c < 5; ++c) {
        // The name depends on the category alone, so a null player is accepted here.
        EXPECT_EQ(Str(Player_GetRatingCategoryName(nullptr, c)), names[c]);
        EXPECT_NEAR(Player_GetRatingByCategory(&p, c), values[c], 1e-6) << c;
    }
    for (int c : {-1, 5, 100}) {
        EXPECT_EQ(Str(Player_GetRatingCategoryName(&p, c)), u"TAKE ME OUT");
        EXPECT_EQ(Player_GetRatingByCategory(&p, c), 0.0f);
    }
}

// ---------------------------------------------------------------------------
// Development

constexpr PlayerRating kGroupA[] = {kRatingShotClose, kRatingShotLayup, kRatingShotDunk,
                                    kRatingDunkRange, kRatingLowPost, kRatingLowPostDefense,
                                    kRatingSpeed, kRatingDurability};
// A form change moves this group and group A by separate amounts. The two share no rating, so no
// rating can receive both changes.
constexpr PlayerRating kGroupB[] = {kRatingShotMedium, kRatingShotThreePoint, kRatingShotFreeThrow,
                                    kRatingHandleBall, kRatingPass, kRatingDefense,
                                    kRatingBlock, kRatingSteal, kRatingReboundOffense,
                                    kRatingReboundDefense, kRatingStamina};
constexpr PlayerRating kGroupC[] = {kRatingShotClose, kRatingShotMedium, kRatingShotThreePoint,
                                    kRatingShotFreeThrow, kRatingShotLayup, kRatingHandleBall,
                                    kRatingPass, kRatingDefense, kRatingBlock,
                                    kRatingReboundOffense, kRatingReboundDefense};
// Groups C and D belong to experience changes and split the ratings differently from A and B.
// Durability, which form moves, is in neither, so experience must leave it alone.
constexpr PlayerRating kGroupD[] = {kRatingShotDunk, kRatingDunkRange, kRatingLowPost,
                                    kRatingLowPostDefense, kRatingSteal, kRatingSpeed,
                                    kRatingStamina};

// The expected change of every rating when the groups move by a and b.
template <size_t N, size_t M>
void ExpectChange(const PlayerRecord& before, const PlayerRecord& after,
                  const PlayerRating (&first)[N], int a, const PlayerRating (&second)[M], int b)
{
    // Walks every rating and not just the listed ones, so a change to a rating outside both groups
    // fails as well. The sums are not clamped, so callers must start far enough from the limits.
    for (int i = 0; i < kPlayerRatingCount; ++i) {
        int expected = before.ratings[i];
        for (PlayerRating r : first)
            if (r == i)
                expected += a;
        for (PlayerRating r : second)
            if (r == i)
                expected += b;
        EXPECT_EQ(after.ratings[i], expected) << "rating " << i;
    }
}

struct DevCase {
    bool form;
    int from, to;
    int first, second;   // change of group A/C and of group B/D
};

TEST(PlayerDevelopment, GroupsMoveByTheTableDifferences)
{
    // A change is the entry of the new level minus that of the old one, so 3 to 4 and 4 to 3
    // mirror each other and an unchanged level gives 0. A jump such as 0 to 7 is a single
    // difference over the whole span.
    const DevCase cases[] = {
        {true, 3, 4, 3, 5},
        {true, 4, 3, -3, -5},
        {true, 0, 7, 9, 15},
        {true, 5, 5, 0, 0},
        {false, 0, 5, 3, 3},
        {false, 20, 21, 0, 0},      // both map to the last entry
        {false, 21, 22, -2, -5},    // 19 -> 20 again
        {false, 30, 31, -2, -5},
        {false, 9, 9, 0, 0},
        {false, 12, 13, -1, -3},
    };
    for (const DevCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.form ? "form " : "years ") << c.from << "->" << c.to);
        PlayerRecord p{};
        // Starts at 40 and up, so the largest moves in the table, +15 and -5, stay clear of the
        // limits and cannot be hidden by clamping.
        for (int i = 0; i < kPlayerRatingCount; ++i)
            p.ratings[i] = int8_t(40 + i);
        PlayerRecord before = p;
        if (c.form) {
            Player_ApplyFormChange(&p, c.from, c.to);
            ExpectChange(before, p, kGroupA, c.first, kGroupB, c.second);
        } else {
            Player_ApplyExperienceChange(&p, c.from, c.to);
            ExpectChange(before, p, kGroupC, c.first, kGroupD, c.second);
        }
    }
}

TEST(PlayerDevelopment, RatingsStayWithinMinus63To127)
{
    PlayerRecord p{};
    // 125 + 5 = 130 does not fit in a signed byte and would wrap to -126 if it were stored before
    // the limit was applied.
    p.ratings[kRatingShotMedium] = 125;   // group B: +5 from level 3 to 4
    p.ratings[kRatingStamina] = 127;
    p.ratings[kRatingShotClose] = 126;    // group A: +3
    Player_ApplyFormChange(&p, 3, 4);
    EXPECT_EQ(p.ratings[kRatingShotMedium], 127);
    EXPECT_EQ(p.ratings[kRatingStamina], 127);
    EXPECT_EQ(p.ratings[kRatingShotClose], 127);

    // 4 to 3 takes 5 from group B: -60 - 5 = -65, held at -63. The floor is well above what the
    // byte could store.
    p.ratings[kRatingPass] = -60;
    Player_ApplyFormChange(&p, 4, 3);
    EXPECT_EQ(p.ratings[kRatingPass], -63);

    // Levels outside the table are held to its ends.
    PlayerRecord q{};
    // 200 is held to 7, so this is a move from 7 to 7 and changes nothing. Below, -5 is held to 0.
    Player_ApplyFormChange(&q, 7, 200);
    EXPECT_EQ(q.ratings[kRatingShotClose], 0);
    Player_ApplyFormChange(&q, -5, 1);
    EXPECT_EQ(q.ratings[kRatingShotClose], 1);   // A[1] - A[0]
}

// ---------------------------------------------------------------------------
// Random players

PlayerRecord MakeTemplate(int base, int height, int weight, uint8_t appearance)
{
    // Templates built with different bases differ by the same amount at each index, so any rating
    // drawn between them has a range of known width, while its values still tell the indices
    // apart.
    PlayerRecord t{};
    for (int i = 0; i < kPlayerRatingCount; ++i)
        t.ratings[i] = int8_t(base + i);
    t.height = uint16_t(height);
    t.weight = uint16_t(weight);
    // Ties templateValue to the base: 60 and 20 give the 600 and 200 that the draw test uses as
    // its limits.
    t.templateValue = uint16_t(base * 10);
    for (int i = 0; i < kPlayerAppearanceCount; ++i)
        t.appearance[i] = uint8_t(appearance + i);
    t.position = 3;
    return t;
}

TEST(PlayerGenerate, DrawsEveryFieldInOrder)
{
    const PlayerRecord upper = MakeTemplate(60, 84, 250, 100);
    const PlayerRecord lower = MakeTemplate(20, 72, 170, 10);
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        ZkRandom_Seed(&g_GameRandom, seed);
        // Copied after seeding, so both generators start in the same state. Each draw() below must
        // match one draw in Player_Generate; moving, adding or dropping one shifts everything
        // after it.
        ZkRandom ref = g_GameRandom;
        auto draw = [&] { return uint32_t(ZkRandom_Next(&ref)); };
        // Both ends are included: for 84 and 72 the remainder is taken by 13, giving 72 to 84.
        auto between = [&](int u, int l) { return l + int(draw() % uint32_t(u - l + 1)); };
        // Uses one draw when the first is divisible by 3, otherwise a second whose parity picks
        // the value. The number of draws therefore varies, and a misread choice also upsets the
        // checks that follow.
        auto choice = [&](int none, int odd, int even) {
            return draw() % 3 == 0 ? none : (draw() & 1) ? odd : even;
        };

        // Starts from a copy with nonzero injury, class, salary, flag and statistics, so each
        // reset is visible. The id is set to show that it is left alone.
        PlayerRecord p = upper;
        p.id = 4321;
        p.injuryType = 9;
        p.injuryDuration = 6;
        p.classYear = 3;
        p.salaryTier = 40;
        p.generatedFlag = 1;
        p.seasonStats.counters[3] = 5;
        p.careerStats.counters[4] = 6;
        p.thirdStats.counters[5] = 7;
        Player_Generate(&p, &upper, &lower);

        EXPECT_EQ(p.injuryType, 0);
        EXPECT_EQ(p.injuryDuration, 0);
        // The value is checked only by range, but its draw still has to be taken to keep the
        // reference in step.
        draw();   // portrait
        EXPECT_GE(p.portrait, 4);
        EXPECT_LE(p.portrait, 891);
        EXPECT_EQ(p.templateValue, between(600, 200));
        EXPECT_EQ(p.height, between(84, 72));
        EXPECT_EQ(p.weight, between(250, 170));
        EXPECT_EQ(p.bestHand, draw() % 10 != 0 ? 1 : 0);
        int appearance[125] = {};
        // Offset 82 is listed twice because it is drawn twice and the later result stands. The
        // results are collected first and compared afterwards, so the overwritten one is not
        // checked. About three in four take the upper template's byte.
        for (int offset : {82, 81, 82, 85, 86, 87, 88, 89}) {
            const int a = offset - 81;
            appearance[offset] = draw() % 4 != 0 ? upper.appearance[a] : lower.appearance[a];
        }
        for (int offset : {81, 82, 85, 86, 87, 88, 89})
            EXPECT_EQ(p.appearance[offset - 81], appearance[offset]) << offset;
        EXPECT_EQ(p.appearance[PlayerAppearanceIndex(90)], upper.appearance[9]);   // not drawn

        // Not initialised, so the steps below must assign every index before the final comparison.
        // They also follow the order of the draws.
        int8_t expected[kPlayerRatingCount];
        for (int i = kRatingShotClose; i <= kRatingDunkRange; ++i)
            expected[i] = int8_t(between(upper.ratings[i], lower.ratings[i]));
        expected[kRatingDunkStanding] = int8_t(choice(0, 50, 99));
        for (int i : {kRatingHandleBall, kRatingPass})
            expected[i] = int8_t(between(upper.ratings[i], lower.ratings[i]));
        expected[kRatingOffenseClutch] = int8_t(choice(0, 10, 20));
        expected[kRatingShootOrPass] = int8_t(choice(50, 66, 99));
        for (int i = kRatingLowPost; i <= kRatingSteal; ++i)
            expected[i] = int8_t(between(upper.ratings[i], lower.ratings[i]));
        expected[kRatingDefenseClutch] = int8_t(choice(0, 10, 20));
        for (int i : {kRatingReboundOffense, kRatingReboundDefense})
            expected[i] = int8_t(between(upper.ratings[i], lower.ratings[i]));
        // Has to come after the loop that fills the defence value. Giving speed a draw here would
        // shift stamina and all that follows.
        expected[kRatingSpeed] = expected[kRatingDefense];   // no draw of its own
        for (int i = kRatingStamina; i <= kRatingFouling; ++i)
            expected[i] = int8_t(between(upper.ratings[i], lower.ratings[i]));
        expected[kRatingDefenseAwareness] = int8_t(choice(50, 70, 90));
        for (int i = 0; i < kPlayerRatingCount; ++i)
            EXPECT_EQ(p.ratings[i], expected[i]) << "rating " << i;

        EXPECT_EQ(p.formLevel, draw() % 5 + 1);
        EXPECT_EQ(p.classYear, 1);
        EXPECT_EQ(p.generatedFlag, 0);
        EXPECT_EQ(p.salaryTier, 0);
        EXPECT_EQ(p.id, 4321);   // the caller's business
        EXPECT_EQ(p.seasonStats.counters[3], 0);
        EXPECT_EQ(p.careerStats.counters[4], 0);
        EXPECT_EQ(p.thirdStats.counters[5], 0);
        // No draw more, none fewer: the generator is where the reference is.
        EXPECT_EQ(ZkRandom_Next(&g_GameRandom), ZkRandom_Next(&ref));
    }
}

TEST(PlayerGenerate, StaysBetweenTheTemplatesEitherWayRound)
{
    const PlayerRecord a = MakeTemplate(70, 80, 230, 0);
    const PlayerRecord b = MakeTemplate(50, 76, 200, 0);
    ZkRandom_Seed(&g_GameRandom, 9);
    for (int n = 0; n < 200; ++n) {
        // Odd rounds pass the lower template first. A range computed as upper minus lower would
        // then be negative, yet the results must stay within the same limits.
        const bool swapped = n % 2;
        PlayerRecord p = swapped ? b : a;
        Player_Generate(&p, swapped ? &b : &a, swapped ? &a : &b);
        ASSERT_GE(p.height, 76);
        ASSERT_LE(p.height, 80);
        ASSERT_GE(p.weight, 200);
        ASSERT_LE(p.weight, 230);
        // Sampled from the ratings that are drawn between the templates. Those picked from fixed
        // values, such as 0, 50 or 99, may lie outside these limits.
        for (int i : {kRatingShotClose, kRatingPass, kRatingSteal, kRatingFouling}) {
            ASSERT_GE(p.ratings[i], 50 + i);
            ASSERT_LE(p.ratings[i], 70 + i);
        }
        ASSERT_GE(p.formLevel, 1);
        ASSERT_LE(p.formLevel, 5);
    }
    // Equal templates give their own values.
    PlayerRecord p = a;
    // The range holds a single value, so any draw modulo 1 adds 0 and the result is exact.
    Player_Generate(&p, &a, &a);
    EXPECT_EQ(p.height, 80);
    EXPECT_EQ(p.ratings[kRatingShotClose], 70);
    EXPECT_EQ(p.ratings[kRatingSpeed], a.ratings[kRatingDefense]);
}

// ---------------------------------------------------------------------------
// Statistics

struct ClearCase {
    int keepInjuries, keepCareer;
};

TEST(PlayerStats, ClearKeepsWhatIsAsked)
{
    for (ClearCase c : {ClearCase{0, 0}, ClearCase{1, 0}, ClearCase{0, 1}, ClearCase{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.keepInjuries << c.keepCareer);
        PlayerRecord p{};
        for (int i = 0; i < PlayerStatLine::kCount; ++i) {
            // Each line gets its own hundred and each counter its own offset, so a counter kept
            // from the wrong line or place would be noticed.
            p.careerStats.counters[i] = uint16_t(100 + i);
            p.seasonStats.counters[i] = uint16_t(200 + i);
            p.thirdStats.counters[i] = uint16_t(300 + i);
        }
        p.injuryType = 12;
        p.injuryDuration = 5;
        p.ratings[0] = 42;
        p.unused125 = 0x5A;
        Player_ClearStats(&p, c.keepInjuries, c.keepCareer);
        for (int i = 0; i < PlayerStatLine::kCount; ++i) {
            // The season line is cleared in all four combinations; keepCareer protects the career
            // and third lines together.
            EXPECT_EQ(p.seasonStats.counters[i], 0);
            EXPECT_EQ(p.careerStats.counters[i], c.keepCareer ? 100 + i : 0);
            EXPECT_EQ(p.thirdStats.counters[i], c.keepCareer ? 300 + i : 0);
        }
        EXPECT_EQ(p.injuryType, c.keepInjuries ? 12 : 0);
        EXPECT_EQ(p.injuryDuration, c.keepInjuries ? 5 : 0);
        // Fields outside the statistics and injuries must survive, which rules out clearing a
        // wider stretch of the record.
        EXPECT_EQ(p.ratings[0], 42);
        EXPECT_EQ(p.unused125, 0x5A);
    }
}

// ---------------------------------------------------------------------------
// Texts

TEST(PlayerTexts, PositionTexts)
{
    const char16_t* abbrevs[] = {u"PG", u"SG", u"SF", u"PF", u"C"};
    const char16_t* names[] = {u"Point Guard", u"Shooting Guard", u"Small Forward",
                               u"Power Forward", u"Center"};
    const char* narrowNames[] = {"Point Guard", "Shooting Guard", "Small Forward",
                                 "Power Forward", "Center"};
    // Runs one step past each end, so the empty text for an unknown position is checked at both
    // borders.
    for (int pos = -1; pos <= 5; ++pos) {
        SCOPED_TRACE(pos);
        const bool known = pos >= 0 && pos < 5;
        PlayerRecord p{};
        p.position = int8_t(pos);
        // A fixed second position would turn every abbreviation into "C" if the wrong field were
        // read.
        p.position2 = 4;
        std::u16string abbrev = known ? abbrevs[pos] : u"";
        EXPECT_EQ(Str(Position_GetAbbrev(pos)), abbrev);
        EXPECT_EQ(Str(Player_GetPositionAbbrev(&p)), abbrev);
        EXPECT_EQ(Str(Position_GetName(pos)), known ? names[pos] : u"");
        // Copying character by character works because the abbreviations are plain ASCII.
        std::string narrow(abbrev.begin(), abbrev.end());
        EXPECT_STREQ(Position_GetAbbrevNarrow(pos), narrow.c_str());
        EXPECT_STREQ(Player_GetPositionAbbrevNarrow(&p), narrow.c_str());
        EXPECT_STREQ(Position_GetNameNarrow(pos), known ? narrowNames[pos] : "");
    }
    EXPECT_EQ(Str(Position_GetAbbrev(100)), u"");
}

struct InjuryCase {
    int type, duration;
    const char16_t* shortText;
    const char16_t* longText;
};

TEST(PlayerTexts, InjuryTexts)
{
    // Weeks are half the duration rounded up: 1 and 2 give 1, 3 and 4 give 2. 255 gives 128, which
    // would fail if 255 + 1 were computed in eight bits. A duration of 0 means healthy even with a
    // type set, and exactly one week is written in the singular.
    const InjuryCase cases[] = {
        {0, 0, u"Player is OK", u"Player is OK"},
        {17, 0, u"Player is OK", u"Player is OK"},    // a type without duration
        {1, 1, u"a broken jaw - 1 week", u"Out for 1 week with a broken jaw"},
        {2, 2, u"a broken nose - 1 week", u"Out for 1 week with a broken nose"},
        {36, 3, u"shin splints - 2 weeks", u"Out for 2 weeks with shin splints"},
        {35, 4, u"a bad ankle sprain - 2 weeks", u"Out for 2 weeks with a bad ankle sprain"},
        {3, 255, u"concussion - 128 weeks", u"Out for 128 weeks with concussion"},
        {200, 1, u" - 1 week", u"Out for 1 week with "},   // unknown type: no name
    };
    for (const InjuryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.duration);
        PlayerRecord p{};
        p.injuryType = uint8_t(c.type);
        p.injuryDuration = uint8_t(c.duration);
        ZkWChar buffer[64];
        EXPECT_EQ(Player_FormatInjuryShort(&p, buffer, 64), buffer);
        EXPECT_EQ(Str(buffer), c.shortText);
        EXPECT_EQ(Player_FormatInjuryLong(&p, buffer, 64), buffer);
        EXPECT_EQ(Str(buffer), c.longText);
    }
}

TEST(PlayerTexts, InjuryTextsKeepToTheBuffer)
{
    PlayerRecord p{};
    p.injuryType = 33;
    p.injuryDuration = 9;
    ZkWChar buffer[16];
    // The marker shows how far a call wrote, which a zeroed buffer could not.
    for (ZkWChar& c : buffer)
        c = u'#';
    Player_FormatInjuryLong(&p, buffer, 8);
    // The size counts the terminator: 8 leaves room for the seven characters of "Out for", and
    // element 8 keeps its marker.
    EXPECT_EQ(Str(buffer), u"Out for");
    EXPECT_EQ(buffer[8], u'#');
    Player_FormatInjuryShort(&p, buffer, 0);   // nothing written
    // With size 0 not even a terminator is stored, so the first letter of the earlier text
    // remains.
    EXPECT_EQ(buffer[0], u'O');
    EXPECT_EQ(Player_FormatInjuryShort(&p, nullptr, 10), nullptr);
}

TEST(PlayerTexts, RatingTable)
{
    EXPECT_STREQ(g_PlayerRatingInfo[kRatingShotClose].name, "Shot Close");
    EXPECT_STREQ(g_PlayerRatingInfo[kRatingDefenseAwareness].name, "Defense Awareness");
    // The simulation numbers skip Dunk Standing.
    int next = 0;
    // Numbers run without a gap, so an entry after Dunk Standing has its index minus one. A rating
    // inserted in the table without renumbering the rest fails here at the first mismatch.
    for (int i = 0; i < kPlayerRatingCount; ++i) {
        if (i == kRatingDunkStanding) {
            EXPECT_EQ(g_PlayerRatingInfo[i].simNumber, -1);
            continue;
        }
        EXPECT_EQ(g_PlayerRatingInfo[i].simNumber, next++) << i;
    }
    EXPECT_EQ(next, 25);
}

} // namespace
