// The statistics items over a small game whose box scores, season lines and
// leaders the test writes: every item's text for its target, the clock and
// the period names of a game of two halves, ordinals, bonus states, runs,
// substitutions, the text stores shared between teams, and the refusals:
// numbers outside the catalogue, missing players, targets of the wrong
// kind, and texts longer than their room.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/presentation/StatItems.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "presentation/sitvar_fixture.h"

namespace {

// Null reads as an empty string. Each character is cut to one byte, which suits the ASCII texts
// used here.
std::string Narrow(const ZkWChar* w)
{
    std::string s;
    for (; w && *w; ++w)
        s += char(*w);
    return s;
}

// The value's text, whatever its kind.
std::string TextOf(const OverlayValue& v)
{
    // The default names the odd kind instead of returning an empty string, so a value that was not
    // written cannot pass where an empty text is expected.
    switch (v.kind) {
    case OVERLAY_VALUE_NARROW: return std::string(v.narrow);
    case OVERLAY_VALUE_WIDE: return Narrow(v.wide);
    case OVERLAY_VALUE_POINTER: return Narrow(v.pointer.Get());
    default: return "<kind " + std::to_string(v.kind) + ">";
    }
}

// A value with a guard word behind it, filled with a pattern first so that
// a missing terminator shows.
struct GuardedValue {
    OverlayValue value;
    uint32_t guard;
};
constexpr uint32_t kGuard = 0xA5A5A5A5u;

// Static, so that their addresses fit the targets' 32-bit fields.
ZkWChar s_bakerName[] = u"Baker";
ZkWChar s_homeName[] = u"Tigers";
ZkWChar s_awayName[] = u"Hawks";
char s_coachFirst[] = "Bill";
char s_coachLast[] = "Smith";
// Room for 299 characters and the terminator, more than the 255 of the message store, so the text
// must be cut.
ZkWChar s_longTeamName[300];
ZkWChar s_longLastName[24];
char s_longCoachName[60];
// Static storage starts out zeroed, and entry 0 stays that way: it serves as the entry without a
// text, while entry 1 is given one.
PlayerTextRecord s_texts[2];
ZkWChar s_rosterText[] = u"All-conference guard";
RosterBlock s_roster;
// There is one value and one target for all calls, so a result of Format holds just until the next
// call.
GuardedValue s_value;
OverlayTarget s_target;

// Writes box scores, season lines and leaders by hand on top of the base fixture's game, then
// formats single items against them. The numbers are chosen so that the parts add up, with the
// game block as the sum of the two halves, and an expected text can be worked out from the
// assignments below.
class StatItemTest : public SitVarGame {
protected:
    void SetUp() override
    {
        SitVarGame::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this test
        // the code below would go on to use players that may not exist.
        if (HasFatalFailure())
            return;
        savedType = g_GameSettings.GameType;
        // Period 2 makes the "current" items read block 2, and 300 seconds show as "5:00".
        g_SimPeriod = 2;
        g_GameClock = 300.0f;
        FillPlayers();
        FillTeams();
    }

    void TearDown() override
    {
        g_GameSettings.GameType = savedType;
        // One test points g_RosterData at a local block; this undoes it, whichever way that test
        // ended.
        g_RosterData = savedRoster;
        SitVarGame::TearDown();
    }

    void FillPlayers()
    {
        // h[1] is the player most cases are about: top scorer, foul and rebound leader, and the
        // player in roster slot 1.
        PlayerRecord& p = *h[1];
        p.jersey = 23;
        p.classYear = 2;
        p.position = 1;
        p.height = 83;
        p.weight = 250;
        p.lastName = s_bakerName;
        PlayerGameStats& s = *Sim_GetPlayerGameStats(&p);
        // Made and attempted free throws, two-pointers and three-pointers come first, in that
        // order. Points are derived from them: 3 + 2*5 + 3*2 = 19 for the game, 1 + 6 + 3 = 10 for
        // the first half and 2 + 4 + 3 = 9 for the second. Field goals join both ranges: 5 + 2
        // made of 9 + 6 gives "7/15".
        s.Stats.Shooting[0] = {3, 4, 5, 9, 2, 6, 8, 4};
        s.Stats.Shooting[1] = {1, 2, 3, 5, 1, 2, 0, 0};
        s.Stats.Shooting[2] = {2, 2, 2, 4, 1, 4, 0, 0};
        // Offensive and defensive rebounds; the total of 10 is not stored but added up by the
        // item.
        s.Stats.Rebounds[0] = {3, 7};
        s.Stats.Other[0] = {2, 1, 3, 4, 5, 1};
        // 2 and 3 turnovers make up the 5 in block 0, so items 71 to 73 can be told apart.
        s.Stats.Other[1].Turnovers = 2;
        s.Stats.Other[2].Turnovers = 3;
        s.ConsecutiveFieldGoals = 3;
        s.PointsSinceMiss = 7;
        // Player averages divide by the 6 games and round to a whole number: 95 points give 15.83,
        // shown as "16", and 20 assists give 3.33, shown as "3". Cutting off the fraction would
        // show 15 for the first.
        uint16_t* season = p.seasonStats.counters;
        season[PlayerStatLine::kGamesPlayed] = 6;
        season[PlayerStatLine::kPoints] = 95;
        season[PlayerStatLine::kFreeThrowsMade] = 30;
        season[PlayerStatLine::kFreeThrowsAttempted] = 40;
        season[PlayerStatLine::kFieldGoalsMade] = 40;
        season[PlayerStatLine::kFieldGoalsAttempted] = 80;
        season[PlayerStatLine::kThreesMade] = 10;
        season[PlayerStatLine::kThreesAttempted] = 25;
        season[PlayerStatLine::kReboundsOffensive] = 12;
        season[PlayerStatLine::kReboundsDefensive] = 30;
        season[PlayerStatLine::kSteals] = 10;
        season[PlayerStatLine::kBlocks] = 4;
        season[PlayerStatLine::kAssists] = 20;
        // The second scorer wears 00.
        h[2]->jersey = 100;
        // Four two-pointers from four attempts make 8 points, fewer than the 19 of h[1], in
        // keeping with second place among the leaders.
        Sim_GetPlayerGameStats(h[2])->Stats.Shooting[0] = {0, 0, 4, 4, 0, 0, 0, 0};
        // The first player of the home list, whose "#5" also appears when a roster slot is empty.
        h[0]->jersey = 5;
    }

    void FillTeams()
    {
        TeamRecord& home = *Game_GetHomeTeam();
        home.name = s_homeName;
        home.coachFirstName = s_coachFirst;
        home.coachLastName = s_coachLast;
        home.coachYears = 7;
        uint16_t* season = home.seasonStats.counters;
        // Wins and losses together give the 20 games that the team averages divide by: 1000 points
        // read "50.0", 500 rebounds "25.0" and 260 assists "13.0".
        season[TeamStatLine::kWins] = 12;
        season[TeamStatLine::kLosses] = 8;
        season[TeamStatLine::kPointsScored] = 1000;
        season[TeamStatLine::kFieldGoalsMade] = 300;
        season[TeamStatLine::kFieldGoalsAttempted] = 700;
        season[TeamStatLine::kThreesMade] = 80;
        season[TeamStatLine::kThreesAttempted] = 200;
        season[TeamStatLine::kFreeThrowsMade] = 150;
        season[TeamStatLine::kFreeThrowsAttempted] = 200;
        season[TeamStatLine::kReboundsOffensive] = 150;
        season[TeamStatLine::kReboundsDefensive] = 350;
        season[TeamStatLine::kSteals] = 100;
        season[TeamStatLine::kBlocks] = 40;
        season[TeamStatLine::kAssists] = 260;
        Game_GetAwayTeam()->name = s_awayName;

        TeamGameRecord& r = g_HomeTeamGameRecord;
        // The items reach the record through g_HomeTeam, so values written to any other record
        // would not be seen.
        ASSERT_EQ(g_HomeTeam.gameRecord, &r);
        GameStatBlock& t = r.Totals.Stats;
        // Same order as the player's block: 10 + 2*20 + 3*5 = 65 points and 25 of 55 field goals.
        // The halves below give 4 + 20 + 9 = 33 and 6 + 20 + 6 = 32, which add up to the same 65.
        t.Shooting[0] = {10, 14, 20, 40, 5, 15, 30, 6};
        t.Shooting[1] = {4, 6, 10, 20, 3, 8, 0, 0};
        t.Shooting[2] = {6, 8, 10, 20, 2, 7, 0, 0};
        t.Rebounds[0] = {10, 20};
        // Block 2 is the current one in period 2, which is what items 166 to 168 show as 4, 9 and
        // 13.
        t.Rebounds[2] = {4, 9};
        t.Other[0] = {6, 3, 11, 14, 12, 0};
        t.Other[1].Turnovers = 5;
        t.Other[2].Turnovers = 7;
        // This count per period supplies the number in "4th Team". The bonus is judged by
        // g_HomeTeam.teamFouls instead, so both are set to 4 to start in agreement.
        r.TeamFouls[2] = 4;
        r.SecondChancePoints[0] = 9;
        r.BenchPoints[0] = 15;
        r.ConsecutiveMadeBaskets = 4;
        // The third place is left without a player on purpose; items 201, 206 and 211 show what an
        // empty place looks like.
        r.PointsLeaders[0] = h[1];
        r.PointsLeaders[1] = h[2];
        r.FoulsLeaders[0] = h[1];
        r.ReboundsLeaders[0] = h[1];
        g_HomeTeam.teamFouls = 4;
        g_TeamGameStates[0].TimeoutsLeft = 3;
        g_TeamGameStates[0].Word2 = 4;
    }

    static OverlayTarget Player(PlayerRecord* p) { return {OVERLAY_TARGET_PLAYER, p}; }
    static OverlayTarget Team(TeamRecord* t) { return {OVERLAY_TARGET_TEAM, t}; }
    static OverlayTarget Home() { return Team(Game_GetHomeTeam()); }
    static OverlayTarget Away() { return Team(Game_GetAwayTeam()); }

    // Formats the item for the target (a copy in static memory).
    static const OverlayValue& Format(int32_t n, const OverlayTarget* target)
    {
        // The pattern covers the kind as well, so an item that stores nothing does not look like
        // an empty text.
        std::memset(&s_value.value, 0x7F, sizeof s_value.value);
        s_value.guard = kGuard;
        const OverlayTarget* t = nullptr;
        if (target) {
            // The target is copied to static memory, so a caller may pass a local one. A null
            // target stays null and is handed on as such.
            s_target = *target;
            t = &s_target;
        }
        StatItem_Format(n, &s_value.value, t);
        EXPECT_EQ(s_value.guard, kGuard) << "item " << n << " wrote past its value";
        return s_value.value;
    }
    static std::string Text(int32_t n, const OverlayTarget& target) { return TextOf(Format(n, &target)); }
    static std::string Text(int32_t n) { return TextOf(Format(n, nullptr)); }

    int32_t savedType = 0;
    // Taken when the fixture object is built, which is before SetUp runs, so it holds the pointer
    // from before the test's own changes.
    RosterBlock* savedRoster = g_RosterData;
};

// ---------------------------------------------------------------------------
// The catalogue

TEST_F(StatItemTest, TheCatalogueHoldsItsKindsLabelsAndOneLiveItem)
{
    // std::u16string compares the characters exactly, so "PTS", "Pts" and "Points" count as three
    // labels, while rows that repeat a label add nothing.
    std::set<std::u16string> labels;
    for (int n = 0; n < kStatItemCount; ++n) {
        const StatItem& item = g_StatItems[n];
        ASSERT_NE(item.label, nullptr) << n;
        ASSERT_NE(item.format, nullptr) << n;
        labels.insert(item.label);
        // Items 0 and 1 need no target, 2 to 87 and 188 to 195 take a player, and the rest are
        // team items, the substitution items from 235 on included.
        const int32_t kind = n <= 1 ? STAT_ITEM_NO_TARGET
                                    : ((n <= 87 || (n >= 188 && n <= 195)) ? STAT_ITEM_PLAYER : STAT_ITEM_TEAM);
        EXPECT_EQ(item.kind, kind) << n;
        // The mask leaves the other bits of the flag out of the comparison; the clock is the
        // single live item.
        EXPECT_EQ(item.flag & kStatItemLive, n == 1 ? kStatItemLive : 0) << n;
        EXPECT_EQ(StatItem_Get(n), &item);
    }
    // 38 labels and the empty one.
    EXPECT_EQ(labels.size(), 39u);
    // The list has 39 different entries and the set has 39 members, so finding each of them proves
    // that no other label exists.
    for (const char16_t* l : {u"", u"PTS", u"Pts", u"Points", u"1st", u"2nd", u"3rd", u"4th", u"OT", u"Half1",
                              u"Half2", u"Games", u"ATT", u"MADE", u"PCT", u"Pct", u"FT", u"FG", u"3PM", u"3PA",
                              u"OFF", u"DEF", u"TOT", u"REB", u"Rebounds", u"AST", u"STLS", u"STL", u"BLK", u"TO",
                              u"FOULS", u"Fouls", u"Yrs", u"Pos", u"Name", u"Timeouts", u"ConsecutiveFGMade",
                              u"Consecutive FG Made", u"for"})
        EXPECT_EQ(labels.count(l), 1u) << Narrow(l);
    EXPECT_EQ(std::u16string(g_StatItems[81].label), u"ConsecutiveFGMade");
    EXPECT_EQ(std::u16string(g_StatItems[156].label), u"Half1");
    EXPECT_EQ(std::u16string(g_StatItems[122].label), u"OT");
}

TEST_F(StatItemTest, NumbersOutsideTheCatalogueAreRefusedWithTheEmptyText)
{
    // Covers both sides of the valid range and the extremes of the type, where a check of the
    // upper bound alone would let negative numbers through.
    for (int32_t n : {-1, kStatItemCount, 246, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(StatItem_Get(n), nullptr) << n;
        const OverlayTarget home = Home();
        const OverlayValue& v = Format(n, &home);
        // A refused number still writes the value: the pattern from Format has to be replaced by a
        // narrow, empty text.
        EXPECT_EQ(v.kind, uint32_t(OVERLAY_VALUE_NARROW)) << n;
        EXPECT_EQ(TextOf(v), "") << n;
    }
    // The last valid number, so that the bound is not one too low.
    EXPECT_NE(StatItem_Get(kStatItemCount - 1), nullptr);
}

// ---------------------------------------------------------------------------
// Every item over the fixture's state: period 2 (the second half), 5:00 left.

struct Case {
    // One row gives the item, its target, the expected text and where that text has to be stored.
    int32_t item;
    char target;          // 'n' none, 'p' the home player, 'h' home team, 'a' away team
    const char* text;
    uint32_t kind;
};

constexpr uint32_t N = OVERLAY_VALUE_NARROW;
constexpr uint32_t W = OVERLAY_VALUE_WIDE;
// For this kind the value holds just a pointer and the text lives in a store elsewhere, so a later
// call can change what an earlier value shows.
constexpr uint32_t S = OVERLAY_VALUE_POINTER;

// Most results can be worked out from FillPlayers and FillTeams. Percentages keep one decimal: 7
// of 15 is "46.7%", 25 of 55 is "45.5%", and no attempts read "0.0%" instead of dividing by zero.
// Items 82 to 84 take the player from the team: 65 - 19 = 46 points, 25 - 7 = 18 made and 55 - 15
// = 40 attempted. Height 83 is 6*12 + 11, hence 6'11".
const Case kCases[] = {
    {0, 'n', "2nd", N}, {1, 'n', "5:00", N},
    // Points by block: the game, current (the second half), halves, overtime.
    {2, 'p', "19", N}, {3, 'p', "9", N}, {4, 'p', "10", N}, {5, 'p', "9", N}, {6, 'p', "0", N}, {7, 'p', "0", N},
    {8, 'p', "10", N}, {9, 'p', "9", N},
    // Season line.
    {10, 'p', "95", N}, {11, 'p', "16", N}, {12, 'p', "6", N}, {13, 'p', "40", N}, {14, 'p', "30", N},
    {15, 'p', "75.0%", N},
    // Free throws, field goals, three-pointers.
    {16, 'p', "4", N}, {17, 'p', "3", N}, {18, 'p', "3/4", N}, {19, 'p', "75.0%", N}, {20, 'p', "2", N},
    {21, 'p', "2", N}, {22, 'p', "15", N}, {23, 'p', "7", N}, {24, 'p', "7/15", N}, {25, 'p', "8", N},
    {26, 'p', "3", N}, {27, 'p', "3/8", N}, {28, 'p', "7", N}, {29, 'p', "4", N}, {30, 'p', "4/7", N},
    {31, 'p', "8", N}, {32, 'p', "3", N}, {33, 'p', "3/8", N}, {34, 'p', "0", N}, {35, 'p', "0", N},
    {36, 'p', "0/0", N}, {37, 'p', "0", N}, {38, 'p', "0", N}, {39, 'p', "0/0", N}, {40, 'p', "57.1%", N},
    {41, 'p', "37.5%", N}, {42, 'p', "40", N}, {43, 'p', "80", N}, {44, 'p', "46.7%", N}, {45, 'p', "50.0%", N},
    {46, 'p', "6", N}, {47, 'p', "2", N}, {48, 'p', "1", N}, {49, 'p', "2", N}, {50, 'p', "1", N},
    {51, 'p', "4", N}, {52, 'p', "2/6", N}, {53, 'p', "1/2", N}, {54, 'p', "1/4", N}, {55, 'p', "0/0", N},
    {56, 'p', "0/0", N}, {57, 'p', "33.3%", N}, {58, 'p', "40.0%", N}, {59, 'p', "4", N}, {60, 'p', "1", N},
    // Other counts; season averages are whole numbers.
    {61, 'p', "3", N}, {62, 'p', "7", N}, {63, 'p', "10", N}, {64, 'p', "7", N}, {65, 'p', "4", N},
    {66, 'p', "3", N}, {67, 'p', "2", N}, {68, 'p', "2", N}, {69, 'p', "1", N}, {70, 'p', "1", N},
    {71, 'p', "5", N}, {72, 'p', "2", N}, {73, 'p', "3", N}, {74, 'p', "20", N}, {75, 'p', "42", N},
    {76, 'p', "3", N}, {77, 'p', "4", N}, {78, 'p', "8", N}, {79, 'p', "2 years", N}, {80, 'p', "SG", N},
    {81, 'p', "3", N},
    // The team less the player.
    {82, 'p', "46", N}, {83, 'p', "18", N}, {84, 'p', "40", N}, {85, 'p', "18/40", N},
    {86, 'p', "10 (1)", N}, {87, 'p', "9 (1)", N},
    // Team: coach, timeouts, the counter the start sets to 4.
    {88, 'h', "Bill Smith", N}, {89, 'h', "7 years coaching for the Tigers", W}, {90, 'h', "3", N},
    {91, 'h', "4", N},
    // Team points; season averages keep a decimal.
    {92, 'h', "65", N}, {93, 'h', "50.0", N}, {94, 'h', "46", N}, {95, 'h', "33", N}, {96, 'h', "32", N},
    {97, 'h', "0", N}, {98, 'h', "0", N},
    {99, 'h', "14", N}, {100, 'h', "10", N}, {101, 'h', "8", N}, {102, 'h', "6", N}, {103, 'h', "71.4%", N},
    {104, 'h', "75.0%", N}, {105, 'h', "66.7%", N}, {106, 'h', "75.0%", N}, {107, 'h', "10/14", N},
    {108, 'h', "6/8", N}, {109, 'h', "75.0%", N}, {110, 'h', "55", N}, {111, 'h', "25", N}, {112, 'h', "27", N},
    {113, 'h', "12", N}, {114, 'h', "28", N}, {115, 'h', "13", N}, {116, 'h', "27", N}, {117, 'h', "12", N},
    {118, 'h', "0", N}, {119, 'h', "0", N}, {120, 'h', "0", N}, {121, 'h', "0", N}, {122, 'h', "0", N},
    {123, 'h', "0", N}, {124, 'h', "44.4%", N}, {125, 'h', "45.5%", N}, {126, 'h', "46.4%", N},
    {127, 'h', "44.4%", N}, {128, 'h', "0.0%", N}, {129, 'h', "0.0%", N}, {130, 'h', "46.4%", N},
    {131, 'h', "44.4%", N}, {132, 'h', "42.9%", N}, {133, 'h', "25/55", N}, {134, 'h', "12/27", N},
    {135, 'h', "37.5%", N}, {136, 'h', "15", N}, {137, 'h', "8", N}, {138, 'h', "7", N}, {139, 'h', "0", N},
    {140, 'h', "0", N}, {141, 'h', "5", N}, {142, 'h', "3", N}, {143, 'h', "2", N}, {144, 'h', "0", N},
    {145, 'h', "0", N}, {146, 'h', "3", N}, {147, 'h', "2", N}, {148, 'h', "2", N}, {149, 'h', "7", N},
    {150, 'h', "5/15", N}, {151, 'h', "2/7", N}, {152, 'h', "3/8", N}, {153, 'h', "2/7", N},
    {154, 'h', "0/0", N}, {155, 'h', "0/0", N}, {156, 'h', "3/8", N}, {157, 'h', "2/7", N},
    {158, 'h', "33.3%", N}, {159, 'h', "28.6%", N}, {160, 'h', "40.0%", N}, {161, 'h', "10.0", N},
    {162, 'h', "9", N}, {163, 'h', "10", N}, {164, 'h', "20", N}, {165, 'h', "30", N}, {166, 'h', "4", N},
    {167, 'h', "9", N}, {168, 'h', "13", N}, {169, 'h', "25.0", N}, {170, 'h', "20", N}, {171, 'h', "14", N},
    {172, 'h', "13.0", N}, {173, 'h', "6", N}, {174, 'h', "5.0", N}, {175, 'h', "3", N}, {176, 'h', "2.0", N},
    {177, 'h', "12", N}, {178, 'h', "7", N}, {179, 'h', "5", N}, {180, 'h', "7", N}, {181, 'h', "4", N},
    {182, 'h', "4", N}, {183, 'h', "6", N}, {184, 'h', "30", N}, {185, 'h', "15", N},
    // Player facts and messages.
    {188, 'p', "3rd Personal, 4th Team", N}, {189, 'p', "3rd Personal", N}, {190, 'p', "6'11\", 250 lbs", N},
    {191, 'p', "Junior", W}, {193, 'p', "Player is OK", S},
    {194, 'p', "#23 has made 3 consecutive field goal attempts.", S},
    {195, 'p', "#23 has scored 7 consecutive points.", S},
    {196, 'h', "3 Remaining", S}, {198, 'h', "Tigers have made 4 consecutive field goal attempts.", S},
    // Leaders: an empty place reads 0 and shows no jersey.
    {199, 'h', "#23", S}, {200, 'h', "#00", S}, {201, 'h', "", N}, {204, 'h', "19", N}, {205, 'h', "8", N},
    {206, 'h', "0", N}, {209, 'h', "7/15", N}, {210, 'h', "4/4", N}, {211, 'h', "0/0", N},
    {214, 'h', "18/40", N},
    // Roster slots 0 and 1 of the home list.
    {215, 'h', "#5", S}, {216, 'h', "0", N}, {217, 'h', "0.0%", N}, {218, 'h', "#23", S}, {219, 'h', "19", N},
    {220, 'h', "46.7%", N},
    {221, 'h', "#23", S}, {222, 'h', "", N}, {226, 'h', "3", N}, {227, 'h', "0", N}, {231, 'h', "4", N},
    {232, 'h', "#23", S}, {233, 'h', "#23 (10)", W}, {234, 'h', "10", N},
    // The away team has no statistics of its own yet.
    {92, 'a', "0", N}, {103, 'a', "0.0%", N}, {93, 'a', "0.0", N}, {199, 'a', "", N},
};

TEST_F(StatItemTest, EveryItemFormatsItsStatisticForItsTarget)
{
    for (const Case& c : kCases) {
        OverlayTarget t{};
        switch (c.target) {
        case 'p': t = Player(h[1]); break;
        case 'h': t = Home(); break;
        case 'a': t = Away(); break;
        default: break;
        }
        // Items without a target get a null pointer, which is not the same as the empty target
        // that t starts as.
        const OverlayValue& v = Format(c.item, c.target == 'n' ? nullptr : &t);
        EXPECT_EQ(TextOf(v), c.text) << "item " << c.item << " for " << c.target;
        // TextOf reads all three kinds alike, so the text alone would not show that an item had
        // moved from one to another.
        EXPECT_EQ(v.kind, c.kind) << "item " << c.item;
    }
}

TEST_F(StatItemTest, RowsThatShowTheSameStatisticShowTheSameText)
{
    const OverlayTarget p = Player(h[1]);
    const OverlayTarget home = Home();
    // Points of the second half and of overtime are listed twice in the catalogue; the pairs keep
    // both rows reading the same block.
    for (auto [a, b] : {std::pair{4, 8}, {5, 9}, {6, 7}})
        EXPECT_EQ(Text(a, p), Text(b, p)) << a << " " << b;
    // The overtime pair 122 and 118 compares 0 with 0 here; the next test gives that block numbers
    // of its own.
    for (auto [a, b] : {std::pair{126, 130}, {127, 131}, {181, 182}, {156, 152}, {157, 153}, {122, 118}})
        EXPECT_EQ(Text(a, home), Text(b, home)) << a << " " << b;
    // Item 135 is the percentage of item 152's two numbers: 3 of 8.
    EXPECT_EQ(Text(152, home), "3/8");
    EXPECT_EQ(Text(135, home), "37.5%");
    // The second half's turnovers are the current ones during the second half.
    EXPECT_EQ(Text(180, home), Text(178, home));
}

TEST_F(StatItemTest, TheOvertimeItemsReadTheOvertimeBlock)
{
    const OverlayTarget p = Player(h[1]);
    const OverlayTarget home = Home();
    PlayerGameStats& s = *Sim_GetPlayerGameStats(h[1]);
    // Block 3 gets 1 + 2 + 3 = 6 points, with field goals at 2 of 3 and three-pointers at 1 of 1.
    // It is not added to block 0, so an item that read the game block by mistake would show 19.
    s.Stats.Shooting[3] = {1, 1, 1, 2, 1, 1, 0, 0};
    // The team's block gives 2 + 6 + 3 = 11 points and 4 of 6 field goals, which is "66.7%".
    g_HomeTeamGameRecord.Totals.Stats.Shooting[3] = {2, 2, 3, 5, 1, 1, 0, 0};
    for (int32_t n : {6, 7})
        EXPECT_EQ(Text(n, p), "6") << n;
    for (int32_t n : {34, 37})
        EXPECT_EQ(Text(n, p), "3") << n;
    for (int32_t n : {55, 56})
        EXPECT_EQ(Text(n, p), "1/1") << n;
    for (int32_t n : {97, 98})
        EXPECT_EQ(Text(n, home), "11") << n;
    for (int32_t n : {118, 120, 122})
        EXPECT_EQ(Text(n, home), "6") << n;
    for (int32_t n : {128, 129})
        EXPECT_EQ(Text(n, home), "66.7%") << n;
    // In the first overtime the current items read that block too.
    g_SimPeriod = 3;
    EXPECT_EQ(Text(3, p), "6");
    EXPECT_EQ(Text(0), "OT");
    // Period 5 is the third overtime and still reads block 3: the overtimes share one block, so
    // the block index stops at 3 while the period goes on.
    g_SimPeriod = 5;
    EXPECT_EQ(Text(3, p), "6");
}

// ---------------------------------------------------------------------------
// Clock and periods

TEST_F(StatItemTest, TheClockShowsMinutesAndSecondsThenTenths)
{
    // 9.97 is below ten seconds and therefore takes the tenths form, where rounding turns it into
    // "10.0"; exactly 10 keeps "0:10". The huge clock is held at 2147483647 seconds, which is
    // 35791394 minutes and 7 seconds, since converting a float beyond the integer range is
    // undefined in C++.
    const struct {
        float clock;
        const char* text;
    } cases[] = {{75.4f, "1:15"}, {10.0f, "0:10"}, {9.97f, "10.0"}, {3.42f, "3.4"}, {0.0f, "0.0"},
                 {600.0f, "10:00"}, {1e12f, "35791394:07"}};
    for (const auto& c : cases) {
        g_GameClock = c.clock;
        EXPECT_EQ(Text(1), c.text) << c.clock;
    }
}

TEST_F(StatItemTest, PeriodsAreNamedAsHalvesAndOvertimes)
{
    // Time on the clock and a tied score both keep "Final" out of these cases.
    g_GameClock = 120.0f;
    g_TeamGameStates[0].Score = 50;
    g_TeamGameStates[1].Score = 50;
    // The overtime number is the period less 2, left out for the first one: period 4 is "OT2" and
    // 101 is "OT99". From 102 on the number would need three digits and the name falls back to
    // plain "OT". Period 0 goes through the ordinals and reads "0th".
    const struct {
        int32_t period;
        const char* text;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "OT"}, {4, "OT2"}, {5, "OT3"}, {7, "OT5"}, {11, "OT9"},
                 {12, "OT10"}, {101, "OT99"}, {102, "OT"}, {0, "0th"}};
    for (const auto& c : cases) {
        g_SimPeriod = c.period;
        EXPECT_EQ(Text(0), c.text) << c.period;
    }
    char text[8];
    // The period arrives as a float and is truncated: 4.7 counts as 4 and gives "OT2", where
    // rounding would give "OT3".
    StatItem_FormatPeriodName(text, sizeof text, 4.7f);
    EXPECT_STREQ(text, "OT2");
}

TEST_F(StatItemTest, ADecidedGameReadsFinalOnceTheClockHasRunOut)
{
    // Home stays at 61 in all cases; the away score of 58 or 61 makes the game decided or tied.
    g_TeamGameStates[0].Score = 61;
    g_TeamGameStates[1].Score = 58;
    // "Final" needs three things at once: a period count above 2, an empty clock and different
    // scores. The count moves on when a half ends, so 3 with an empty clock means that the second
    // half is over, while 2 with an empty clock is halftime and must not end the game.
    const struct {
        int32_t period;
        float clock;
        int32_t away;
        const char* text;
    } cases[] = {
        {1, 0.0f, 58, "1st"},    // the first half's buzzer: nothing is decided
        {2, 0.0f, 58, "2nd"},    // halftime: the count is on, the clock not yet set
        {2, 0.5f, 58, "2nd"},
        {3, 0.0f, 58, "Final"},  // the game over after the second half
        {2, 0.0f, 61, "2nd"},    // tied: overtime follows
        {3, 0.0f, 61, "OT"},
        {3, 0.0f, 58, "Final"},  // decided in the first overtime
        {4, 0.0f, 58, "Final"},
        {4, 12.0f, 58, "OT2"},
    };
    for (const auto& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        g_TeamGameStates[1].Score = c.away;
        EXPECT_EQ(Text(0), c.text) << c.period << " " << c.clock << " " << c.away;
    }
}

TEST_F(StatItemTest, TheStreetGameShowsNeitherClockNorPeriod)
{
    // SetUp has already saved the old type, and TearDown puts it back.
    g_GameSettings.GameType = kGameTypeRidOva;
    EXPECT_EQ(Text(0), "");
    EXPECT_EQ(Text(1), "");
    // The value is still written, as a narrow empty text, and not left untouched.
    EXPECT_EQ(Format(1, nullptr).kind, N);
}

TEST_F(StatItemTest, OrdinalsTakeTheirSuffixFromTheLastDigits)
{
    // The last two digits go before the last one: 11, 12, 13 and 112 take "th", while 21, 22 and
    // 101 follow their last digit.
    const struct {
        uint32_t n;
        const char* text;
    } cases[] = {{0, "0th"},   {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {112, "112th"}, {101, "101st"}};
    for (const auto& c : cases) {
        char text[16];
        StatItem_FormatOrdinal(text, sizeof text, c.n);
        EXPECT_STREQ(text, c.text) << c.n;
    }
}

// ---------------------------------------------------------------------------
// Fouls, roster facts, runs and substitutions

TEST_F(StatItemTest, ThePlayersFoulLineShowsTheTeamsFoulsOrItsBonus)
{
    const OverlayTarget p = Player(h[1]);
    // Replaces the 3 fouls from the fixture, so the personal part must change while the team part
    // stays.
    Sim_GetPlayerGameStats(h[1])->Stats.Other[0].Fouls = 2;
    EXPECT_EQ(Text(188, p), "2nd Personal, 4th Team");
    // The record's count per period remains 4, so the change to "BONUS" can come just from this
    // field. It starts at 7 fouls and becomes the double bonus at 10.
    g_HomeTeam.teamFouls = 7;
    EXPECT_EQ(Text(188, p), "2nd Personal, BONUS");
    g_HomeTeam.teamFouls = 10;
    EXPECT_EQ(Text(188, p), "2nd Personal, DOUBLE BONUS");
    // Item 189 is the personal part alone and does not follow the bonus.
    EXPECT_EQ(Text(189, p), "2nd Personal");
    // An away player's line counts the away team's fouls.
    const OverlayTarget a1 = Player(a[1]);
    // One foul for the away team: "1st Team" shows that the line does not read the home team's 4.
    g_AwayTeamGameRecord.TeamFouls[2] = 1;
    EXPECT_EQ(Text(188, a1), "0th Personal, 1st Team");
    // The game's copies keep the roster's side word: the away list decides.
    a[1]->side = 0;
    EXPECT_EQ(Text(188, a1), "0th Personal, 1st Team");
    // The away team and this player both have no points, so the remainder is 0. Had the side word
    // been followed to the home team, the item would read 65.
    EXPECT_EQ(Text(82, a1), "0");
}

TEST_F(StatItemTest, RosterFactsFollowTheirRecordFields)
{
    const OverlayTarget p = Player(h[1]);
    // The rows run in order on one record and their changes stay, so a later row sees the fields
    // set by earlier ones. Height 72 is exactly six feet and must still print its 0 inches. Class
    // years 0 and 1 both read "R" in item 79, while item 191 has a word for each end of the range.
    const struct {
        int32_t item;
        void (*set)(PlayerRecord*);
        const char* text;
    } cases[] = {
        {190, [](PlayerRecord* r) { r->height = 72; }, "6'0\", 250 lbs"},
        {80, [](PlayerRecord* r) { r->position = 0; }, "PG"},
        {80, [](PlayerRecord* r) { r->position = 4; }, "C"},
        {79, [](PlayerRecord* r) { r->classYear = 0; }, "R"},
        {79, [](PlayerRecord* r) { r->classYear = 1; }, "R"},
        {79, [](PlayerRecord* r) { r->classYear = 3; }, "3 years"},
        {79, [](PlayerRecord* r) { r->classYear = 5; }, "5 years"},
        {191, [](PlayerRecord* r) { r->classYear = 0; }, "Freshman"},
        {191, [](PlayerRecord* r) { r->classYear = 5; }, "Senior"},
        {193, [](PlayerRecord* r) { r->injuryDuration = 4; r->injuryType = 1; }, "Out for 2 weeks with "},
        {194, [](PlayerRecord* r) { r->jersey = 100; }, "#00 has made 3 consecutive field goal attempts."},
        {195, [](PlayerRecord* r) { r->jersey = 100; }, "#00 has scored 7 consecutive points."},
    };
    for (const auto& c : cases) {
        c.set(h[1]);
        const std::string text = Text(c.item, p);
        // Compares just the beginning, because the injury line goes on after "with ".
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text) << c.item;
    }
    // An unknown position leaves the value's text as it was.
    h[1]->position = 4;
    // Calls the formatter directly, since Format would fill the value with its pattern and wipe
    // out the "C" that the second call is expected to leave.
    StatItem_Format(80, &s_value.value, &p);
    h[1]->position = 9;
    StatItem_Format(80, &s_value.value, &p);
    EXPECT_EQ(TextOf(s_value.value), "C");
}

TEST_F(StatItemTest, TheRosterTextComesFromTheRostersList)
{
    const OverlayTarget p = Player(h[1]);
    // With no roster the item must give the empty text and not reach for the list.
    g_RosterData = nullptr;
    EXPECT_EQ(Text(192, p), "") << "no roster loaded";
    s_texts[1].text1 = s_rosterText;
    // Two entries make 1 the last valid index and 2 the first one refused.
    s_roster.textCount = 2;
    s_roster.texts = s_texts;
    g_RosterData = &s_roster;
    h[1]->textIndex = 1;
    EXPECT_EQ(Text(192, p), "All-conference guard");
    EXPECT_EQ(Format(192, &p).kind, S);
    h[1]->textIndex = 2;
    EXPECT_EQ(Text(192, p), "") << "an index past the list";
    // Entry 0 is inside the list but has a null text, which is a different path from an index out
    // of range.
    h[1]->textIndex = 0;
    EXPECT_EQ(Text(192, p), "") << "an entry without a text";
}

TEST_F(StatItemTest, ScoringRunsShowTheirTimeAndPoints)
{
    const OverlayTarget home = Home();
    const OverlayTarget away = Away();
    // No possession yet: no run record.
    EXPECT_EQ(Text(186, home), "");
    // The run message needs the record of a possession, so it is empty until one is opened below.
    EXPECT_EQ(Text(197, home), "");
    // Equal to homeScoreAtStart below, so the possession has added no points of its own to the run
    // of 6.
    g_TeamGameStates[0].Score = 65;
    PossessionPlay& play = Open(&g_HomeTeam, 10.0f);
    play.homeScoreAtStart = 65;
    play.homeRunPoints = 6;
    play.homeRunStartTime = 5.0f;
    // The event's time of 70 stands for "now": 70 less the run's start at 5 is 65 seconds, shown
    // as "1:5". The seconds have no leading zero in this text, unlike in the clock.
    Log(kEvtPass, 70.0f, h[1], h[2]);
    EXPECT_EQ(Text(186, home), "1:5");
    // Item 187 shows the opponent's run: asked for the away team, it gives the home team's time,
    // while item 186 gives the away team's own "0:0".
    EXPECT_EQ(Text(187, away), "1:5");
    EXPECT_EQ(Text(186, away), "0:0");
    EXPECT_EQ(Text(197, home), "Tigers are on a 6 point run.");
    EXPECT_EQ(Text(197, away), "Hawks are on a 0 point run.");
}

TEST_F(StatItemTest, SubstitutionsNameThePlayersNewestFirst)
{
    static ZkWChar s_names[4][8] = {u"Out", u"In", u"Later", u"Newer"};
    h[3]->lastName = s_names[0];
    h[6]->lastName = s_names[1];
    h[4]->lastName = s_names[2];
    h[7]->lastName = s_names[3];
    // An open possession without substitutions gives empty names, not an error.
    Open(&g_HomeTeam, 10.0f);
    EXPECT_EQ(Text(235, Home()), "");
    // The first player named goes out and the second comes in, as the names chosen above show.
    Log(kEvtSinglePlayerSubstitution, 11.0f, h[3], h[6]);
    Log(kEvtSinglePlayerSubstitution, 12.0f, h[4], h[7]);
    // The same text for every target.
    for (const OverlayTarget& t : {Home(), Away()}) {
        // Items from 235 on hold the players going out and those from 240 on the players coming
        // in, both newest first. Rows pair up at a distance of 5: 235 with 240 for the second
        // change, 236 with 241 for the first. Places without a change stay empty.
        EXPECT_EQ(Text(235, t), "Later");
        EXPECT_EQ(Text(240, t), "Newer");
        EXPECT_EQ(Text(236, t), "Out");
        EXPECT_EQ(Text(241, t), "In");
        EXPECT_EQ(Text(237, t), "");
        EXPECT_EQ(Text(244, t), "");
    }
    // These items are listed as team items but need no target, so null works too.
    EXPECT_EQ(Format(235, nullptr).kind, S);
}

// ---------------------------------------------------------------------------
// Stores shared between the cells of a table

TEST_F(StatItemTest, TheTopScorersJerseyKeepsOneStorePerTeamTheOthersOnePerPlace)
{
    g_AwayTeamGameRecord.PointsLeaders[0] = a[1];
    g_AwayTeamGameRecord.PointsLeaders[1] = a[2];
    a[1]->jersey = 11;
    a[2]->jersey = 12;
    // Two values have to exist side by side, as in a table on screen. Text would not show the
    // effect, because it copies each result before the next call.
    OverlayValue cells[2];
    const OverlayTarget targets[2] = {Home(), Away()};
    for (int i = 0; i < 2; ++i)
        StatItem_Format(199, &cells[i], &targets[i]);
    // Read after both calls, so the home cell proves that the away call did not write to the same
    // store.
    EXPECT_EQ(TextOf(cells[0]), "#23");
    EXPECT_EQ(TextOf(cells[1]), "#11");
    for (int i = 0; i < 2; ++i)
        StatItem_Format(200, &cells[i], &targets[i]);
    // One store for the place: both cells show the later target's scorer.
    EXPECT_EQ(TextOf(cells[0]), "#12");
    // The order of the calls decides the result for places after the first: whoever formats last
    // is shown in both cells. A caller that needs both must copy the first text before the second
    // call.
    EXPECT_EQ(TextOf(cells[1]), "#12");
}

// ---------------------------------------------------------------------------
// Missing players, wrong targets and texts too long for their room

TEST_F(StatItemTest, AMissingPlayerReadsZeroCountsAndNoFacts)
{
    // The kind is right and the record is missing, which is handled apart from a target of the
    // wrong kind: counts read "0" here instead of the empty text.
    const OverlayTarget none = Player(nullptr);
    for (int32_t n : {2, 16, 61, 76, 81})
        EXPECT_EQ(Text(n, none), "0") << n;
    EXPECT_EQ(Text(19, none), "0.0%");
    EXPECT_EQ(Text(24, none), "0/0");
    // Season numbers, roster facts and messages have nothing to say without a record, so they are
    // empty instead of 0.
    for (int32_t n : {10, 11, 15, 79, 80, 188, 189, 190, 191, 192, 193, 194, 195})
        EXPECT_EQ(Text(n, none), "") << n;
    // A roster slot without a player falls back on the team's first player.
    Game_GetHomeTeam()->roster[1] = nullptr;
    // Slot 1 is empty now, so "#5", the jersey of h[0], stands in for "#23".
    EXPECT_EQ(Text(218, Home()), "#5");
    // Leaders that are not there show no jersey and count nothing.
    g_HomeTeamGameRecord.PointsLeaders[0] = nullptr;
    EXPECT_EQ(Text(199, Home()), "");
    EXPECT_EQ(Text(204, Home()), "0");
    // With no top scorer nothing is taken off, and the rest equals the team's 65.
    EXPECT_EQ(Text(94, Home()), "65");
    g_HomeTeamGameRecord.ReboundsLeaders[0] = nullptr;
    for (int32_t n : {232, 233})
        EXPECT_EQ(Text(n, Home()), "") << n;
    // A team without a game record counts nothing.
    TeamGameRecord* saved = g_HomeTeam.gameRecord;
    // Without the record, both the points and the leaders have no source; the items must test for
    // it before reading either.
    g_HomeTeam.gameRecord = nullptr;
    EXPECT_EQ(Text(92, Home()), "0");
    EXPECT_EQ(Text(199, Home()), "");
    // Put back by hand, because the TearDown of this class does not restore it.
    g_HomeTeam.gameRecord = saved;
}

TEST_F(StatItemTest, ATargetOfTheWrongKindGivesTheEmptyText)
{
    const OverlayTarget team = Home();
    const OverlayTarget player = Player(h[1]);
    // Starts at 2, because items 0 and 1 take no target and so have no wrong kind.
    for (int32_t n = 2; n < kStatItemCount; ++n) {
        const bool playerItem = g_StatItems[n].kind == STAT_ITEM_PLAYER;
        // The substitution items format the same text for any target.
        if (n >= 235)
            continue;
        EXPECT_EQ(Text(n, playerItem ? team : player), "") << n;
        // A zeroed target is refused like one of the wrong kind, for player and team items alike.
        EXPECT_EQ(Text(n, OverlayTarget{}), "") << n;
    }
}

TEST_F(StatItemTest, LongTextsAreCutToTheirRoom)
{
    for (int i = 0; i < 299; ++i)
        s_longTeamName[i] = ZkWChar('A' + i % 26);
    s_longTeamName[299] = 0;
    Game_GetHomeTeam()->name = s_longTeamName;
    // A wide value in place holds 31 characters.
    const OverlayTarget home = Home();
    // This is a reference to the shared value, so it has to be read before the next call formats
    // something else.
    const OverlayValue& years = Format(89, &home);
    EXPECT_EQ(years.kind, W);
    EXPECT_EQ(TextOf(years).size(), 31u);
    // The fixed words take 25 characters, which leaves 6 of the 31 for the name; the 26th is its
    // first letter.
    EXPECT_EQ(TextOf(years).substr(0, 26), "7 years coaching for the A");
    // The message store holds 255.
    const std::string message = Text(198, Home());
    // The name leads the message and is longer than the store, so the 255 characters are all taken
    // from it and the words after it are lost.
    EXPECT_EQ(message.size(), 255u);
    EXPECT_EQ(message.substr(0, 3), "ABC");
    // Empty for lack of a possession, not because of the long name.
    EXPECT_EQ(Text(197, Home()), "");
    // A narrow value in place holds 63.
    for (int i = 0; i < 59; ++i)
        s_longCoachName[i] = 'c';
    s_longCoachName[59] = 0;
    Game_GetHomeTeam()->coachFirstName = s_longCoachName;
    Game_GetHomeTeam()->coachLastName = s_longCoachName;
    // 59 characters, the space and 3 characters of the last name fill the 63 exactly.
    EXPECT_EQ(Text(88, Home()), std::string(59, 'c') + " ccc");
    // A substitution name store holds 15.
    for (int i = 0; i < 23; ++i)
        s_longLastName[i] = ZkWChar('a' + i);
    // 23 letters from a to w, of which the store keeps the 15 up to o.
    s_longLastName[23] = 0;
    h[3]->lastName = s_longLastName;
    // Opened this late because item 197 above is expected to find no possession.
    Open(&g_HomeTeam, 10.0f);
    Log(kEvtSinglePlayerSubstitution, 11.0f, h[3], h[6]);
    EXPECT_EQ(Text(235, Home()), "abcdefghijklmno");
    // A jersey store holds 7; the longest jersey text is 4.
    h[1]->jersey = 255;
    EXPECT_EQ(Text(199, Home()), "#255");
}

} // namespace
