// The quick result: a box score for an unplayed mode-schedule game from the
// two rosters' ratings and the game's generator, written into the players'
// season lines, the teams' records and the mode schedule. It works on copies
// of the dressed players, so a roster's order never changes.
#include "Game/ai/Legacy/QuickResult.h"

#include <algorithm>

#include "Game/ai/Legacy/Mode.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"

namespace {

// Rating buckets: A for all but the three-point one, B for that.
const int kBucketA[16] = {40, 45, 50, 55, 60, 64, 67, 70, 73, 76, 79, 82, 86, 90, 95, 100};
// Where an edge repeats, Bucket stops at its first index: a rating of 18 lands in bucket 5, never
// in 6 or 7.
const int kBucketB[16] = {5, 5, 10, 15, 15, 20, 20, 20, 25, 30, 35, 38, 40, 42, 44, 100};

// Indexed by slot after QuickResult_GenerateLines has sorted the side, so the best of the bench
// gets 0.98 and the last man 0.05.
const float kChanceToPlay[kQuickResultSlots] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.98f, 0.9f, 0.82f, 0.7f,
                                                0.6f, 0.5f, 0.4f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f};
// Playing time before scaling is the base plus or minus the spread. Slot 0 draws from 2940 to
// 3540.
const float kMinutesBase[kQuickResultSlots] = {3240, 3120, 2880, 2700, 2160, 1680, 600, 240, 180,
                                               180,  180,  120,  120,  120,  120,  120, 120, 120};
const float kMinutesSpread[kQuickResultSlots] = {300, 420, 420, 420, 420, 420, 360, 300, 240,
                                                 240, 240, 240, 240, 180, 180, 120, 120, 120};

// Weighed against kTwoWeight to choose the kind of shot; only the ratio of the two matters, not
// their size.
const float kThreeWeight[16] = {0.0001f, 0.0002f, 0.0003f, 0.0004f, 0.0005f, 0.0006f, 0.0007f, 0.0008f,
                                0.0009f, 0.001f,  0.0011f, 0.0012f, 0.0014f, 0.0016f, 0.0018f, 0.002f};
const float kThreeMake[16] = {0.2f,  0.225f, 0.25f, 0.27f, 0.28f, 0.28f, 0.29f, 0.3f,
                              0.32f, 0.325f, 0.35f, 0.35f, 0.375f, 0.45f, 0.46f, 0.47f};
const float kTwoWeight[16] = {0.003f, 0.0035f, 0.004f, 0.0045f, 0.005f, 0.006f, 0.008f, 0.01f,
                              0.013f, 0.016f,  0.019f, 0.022f,  0.025f, 0.028f, 0.031f, 0.033f};
const float kTwoMake[16] = {0.375f, 0.4f,   0.42f, 0.43f, 0.44f, 0.445f, 0.45f, 0.455f,
                            0.46f,  0.465f, 0.5f,  0.65f, 0.7f,  0.75f,  0.82f, 0.84f};
const float kFreeMake[16] = {0.45f, 0.48f, 0.51f, 0.55f, 0.58f, 0.62f, 0.65f, 0.69f,
                             0.72f, 0.75f, 0.78f, 0.82f, 0.85f, 0.88f, 0.91f, 0.94f};

// Full-game counts: row the player's bucket, column a draw 0..15.
const uint8_t kRebounds[16][16] = {
    {1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 8, 9, 9, 10, 11},       {2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 9, 10, 11, 12},
    {2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 8, 9, 9, 10, 12, 13},      {2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 8, 9, 9, 10, 12, 13},
    {2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9, 10, 13, 14},      {2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9, 10, 14, 15},
    {2, 3, 4, 4, 4, 5, 6, 7, 8, 8, 8, 9, 10, 11, 15, 16},     {2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11, 15, 17},
    {2, 4, 4, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 12, 16, 18},   {3, 4, 5, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14, 16, 19},
    {4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 13, 13, 15, 16, 17, 21}, {5, 6, 8, 8, 9, 11, 12, 13, 13, 14, 15, 15, 16, 18, 19, 24},
    {6, 7, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25},
    {7, 8, 9, 10, 12, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 26},
    {8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28},
    {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28},
};
const uint8_t kSteals[16][16] = {
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3}, {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3},
    {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4},
    {1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5}, {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5},
    {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5}, {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5},
    {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5}, {1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 6},
    {2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 6, 6}, {2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 6},
    {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 7}, {3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7, 8},
};
const uint8_t kTurnovers[16][16] = {
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}, {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4},
    {0, 0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 4}, {1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5},
    {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 6}, {1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 5, 6, 6},
    {2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6}, {2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 5, 6, 7},
    {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 5, 6, 7, 7}, {3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 7, 7, 8},
    {3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 8, 8}, {3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 8, 9},
    {4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 9, 9}, {4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 9, 10},
    {4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 7, 8, 9, 9, 10}, {5, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 9, 10, 11},
};
const uint8_t kAssists[16][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 4},       {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 6},
    {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 8},       {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 9},
    {0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 7, 8, 8, 9, 10},      {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10, 11},
    {1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 11, 12},     {1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 8, 9, 9, 12, 13},
    {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 9, 10, 13, 14},    {2, 3, 4, 4, 4, 6, 6, 7, 8, 8, 8, 9, 10, 11, 15, 16},
    {3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 9, 10, 10, 11, 15, 17},  {3, 5, 5, 5, 6, 7, 8, 9, 9, 10, 10, 10, 11, 12, 16, 18},
    {4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 11, 12, 13, 14, 16, 19},
    {5, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 14, 15, 16, 17, 19},
    {6, 7, 8, 9, 10, 11, 12, 12, 13, 14, 14, 15, 16, 17, 18, 19},
    {7, 8, 9, 10, 11, 12, 12, 13, 14, 14, 15, 16, 17, 18, 19, 20},
};
const uint8_t kBlocks[16][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3},
    {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4},
    {1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5}, {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5},
    {1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 6}, {2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 6, 6},
    {2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 6}, {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 7},
    {3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7, 8}, {3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7, 8},
    {3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 8, 9}, {4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 9, 10},
};

// Minimum and maximum are both possible durations. The codes in the table skip 20, so a row's
// index cannot stand in for its code.
struct InjuryRow {
    uint8_t code;
    uint8_t minimum;
    uint8_t maximum;
};
const InjuryRow kInjuries[kQuickResultInjuryRows] = {
    {1, 4, 6},   {2, 1, 3},   {3, 1, 1},   {4, 1, 2},   {5, 3, 10},  {6, 1, 1},   {7, 4, 8},
    {8, 2, 5},   {9, 1, 3},   {10, 1, 2},  {11, 1, 2},  {12, 1, 1},  {13, 1, 4},  {14, 1, 3},
    {15, 1, 2},  {16, 4, 8},  {17, 6, 10}, {18, 3, 4},  {19, 1, 1},  {21, 1, 2},  {22, 4, 8},
    {23, 1, 2},  {24, 6, 8},  {25, 1, 1},  {26, 4, 10}, {27, 4, 6},  {28, 4, 6},  {29, 1, 2},
    {30, 1, 10}, {31, 1, 1},  {32, 1, 2},  {33, 8, 10}, {34, 1, 1},  {35, 4, 8},  {36, 1, 1},
};

// These helpers all advance g_GameRandom, so adding, dropping or reordering a draw changes every
// later result from the same seed. n must not be 0.
uint32_t Next(uint32_t n) { return uint32_t(ZkRandom_Next(&g_GameRandom)) % n; }
uint32_t NextRaw() { return uint32_t(ZkRandom_Next(&g_GameRandom)); }
float NextFloat() { return ZkRandom_NextFloat(&g_GameRandom); }

// The minimum keeps a draw that rounds up to 16 inside the table.
int Column() { return std::min(int(NextFloat() * 16.0f), 15); }

// Gives the index of the first edge that is not below the value, held to 0 and 15 at the ends.
// With kBucketA, 72 passes 70 and stops at 73, bucket 8.
int Bucket(const int (&table)[16], int value)
{
    if (value <= table[0])
        return 0;
    for (int n = 1; n < 16; ++n)
        if (table[n] >= value)
            return n;
    return 15;
}

int Rating(const PlayerRecord& p, PlayerRating r) { return p.ratings[r]; }

uint16_t& Field(StatLine& line, int field) { return line.counters[field]; }

int Sum(const StatLine* lines, int count, int field)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += lines[i].counters[field];
    return sum;
}

// The four arrays run in parallel: index i is the same man in each, so a reorder must move all of
// them. The pointers lead to the live roster records, while copies can be sorted and changed
// freely.
struct WorkingSet {
    PlayerRecord copies[kQuickResultSlots];
    PlayerRecord* players[kQuickResultSlots];
    StatLine lines[kQuickResultSlots];
    float minutes[kQuickResultSlots];
    int count;
};

// Clears the set first, because the sets are reused from game to game and the lines are later
// added to. An injured man uses up one of the active places without being copied, so nobody from
// beyond the active count takes his spot.
void Dress(const TeamRecord* team, WorkingSet* w)
{
    ZkMem_Set(w, 0, sizeof *w);
    const int active = std::min(Team_GetActivePlayerCount(team), kQuickResultMaxDressed);
    PlayerRecord* p = Team_GetFirstPlayer(team);
    for (int i = 0; i < active && p; ++i, p = Team_GetNextPlayer(team, p)) {
        if (p->injuryType != 0)
            continue;
        w->copies[w->count] = *p;
        w->players[w->count] = p;
        ++w->count;
    }
}

// Steals beyond the other side's turnovers go, one at a time, round the
// stealing side's players.
void CapSteals(WorkingSet& stealing, const WorkingSet& losing)
{
    int excess = StatLine_SumSteals(stealing.lines, stealing.count) - StatLine_SumTurnovers(losing.lines, losing.count);
    // Ends because the excess is never more than the steals held, and a positive excess means
    // there is at least one player. With 9 steals against 7 turnovers, the first two men who have
    // a steal lose one each.
    for (int i = 0; excess > 0; i = (i + 1) % stealing.count) {
        uint16_t& steals = Field(stealing.lines[i], StatLine::kSteals);
        if (steals == 0)
            continue;
        --steals;
        --excess;
    }
}

// Only the injury and the counters go back to the roster; anything else changed in a copy is
// dropped. Has to run after the injury rolls, with players still in step with copies.
void WriteBack(WorkingSet& w)
{
    for (int i = 0; i < w.count; ++i) {
        PlayerRecord* p = w.players[i];
        p->injuryType = w.copies[i].injuryType;
        p->injuryDuration = w.copies[i].injuryDuration;
        for (int f = 0; f < StatLine::kCount; ++f)
            p->seasonStats.counters[f] = uint16_t(p->seasonStats.counters[f] + w.lines[i].counters[f]);
    }
}

// The points come from the caller's final score and the rest from the lines. The field goal
// counters hold two-point shots only, since QuickResult_GenerateScoring counts threes apart.
void AddTeamRecord(TeamRecord* team, const WorkingSet& w, int own, int other)
{
    uint16_t* c = team->seasonStats.counters;
    const StatLine* l = w.lines;
    const int n = w.count;
    const auto add = [c](int field, int amount) { c[field] = uint16_t(c[field] + amount); };
    add(TeamStatLine::kPointsScored, own);
    add(TeamStatLine::kPointsAllowed, other);
    add(TeamStatLine::kFastBreakPoints, StatLine_SumNothing(l, n));
    add(TeamStatLine::kFieldGoalsMade, StatLine_SumFieldGoalsMade(l, n));
    add(TeamStatLine::kFieldGoalsAttempted, StatLine_SumFieldGoalsAttempted(l, n));
    add(TeamStatLine::kThreesMade, StatLine_SumThreeMade(l, n));
    add(TeamStatLine::kThreesAttempted, StatLine_SumThreeAttempts(l, n));
    add(TeamStatLine::kFreeThrowsMade, StatLine_SumFreeMade(l, n));
    add(TeamStatLine::kFreeThrowsAttempted, StatLine_SumFreeAttempts(l, n));
    add(TeamStatLine::kReboundsOffensive, StatLine_SumOffRebounds(l, n));
    add(TeamStatLine::kReboundsDefensive, StatLine_SumDefRebounds(l, n));
    add(TeamStatLine::kSteals, StatLine_SumSteals(l, n));
    add(TeamStatLine::kTurnovers, StatLine_SumTurnovers(l, n));
    add(TeamStatLine::kBlocks, StatLine_SumBlocks(l, n));
    add(TeamStatLine::kAssists, StatLine_SumAssists(l, n));
    add(TeamStatLine::kFouls, StatLine_SumFouls(l, n));
}

// best carries over between calls, so running it on both sides yields one star for the game. An
// equal score does not replace the earlier man, and a score of 0 never beats the starting 0, which
// leaves star as the caller set it.
void FindStar(const WorkingSet& w, int* best, QuickResultStarLine* star)
{
    for (int i = 0; i < w.count; ++i) {
        const uint16_t* f = w.lines[i].counters;
        // For example 8 twos, 2 threes, 3 free throws, 4 assists, 1 offensive and 5 defensive
        // rebounds, 2 steals and 1 block score 16 + 6 + 3 + 4 + 2 + 5 + 6 + 3 = 45.
        const int score = 2 * f[StatLine::kFieldGoalsMade] + 3 * f[StatLine::kThreesMade] +
                          f[StatLine::kFreeThrowsMade] + f[StatLine::kAssists] + 2 * f[StatLine::kReboundsOffensive] +
                          f[StatLine::kReboundsDefensive] + 3 * f[StatLine::kSteals] + 3 * f[StatLine::kBlocks];
        if (score <= *best)
            continue;
        *best = score;
        const bool guard = w.copies[i].position == 0 || w.copies[i].position == 1;
        star->kind = guard ? kQuickStarGuard : kQuickStarForward;
        star->player = w.players[i];
        // Twos and threes are separate in the line, so the star line adds them to show all shots
        // from the field.
        star->fieldGoalsAttempted = uint8_t(f[StatLine::kFieldGoalsAttempted] + f[StatLine::kThreesAttempted]);
        star->fieldGoalsMade = uint8_t(f[StatLine::kFieldGoalsMade] + f[StatLine::kThreesMade]);
        star->points = uint8_t(f[StatLine::kPoints]);
        // The last figure depends on the kind: steals for positions 0 and 1, total rebounds for
        // the others.
        star->last = uint8_t(guard ? f[StatLine::kSteals]
                                   : f[StatLine::kReboundsOffensive] + f[StatLine::kReboundsDefensive]);
    }
}

// Working space for one game at a time; a second simulation begun before the first has finished
// would overwrite it.
WorkingSet s_sides[2];

} // namespace

int QuickResult_RatingBucket(int value) { return Bucket(kBucketA, value); }
int QuickResult_ThreePointBucket(int value) { return Bucket(kBucketB, value); }

// Fills every counter except shots and points. It expects zeroed lines, at most kQuickResultSlots
// men and the starters in the first five places. All four arrays come back reordered, and minutes
// hold the shares that QuickResult_GenerateScoring needs.
void QuickResult_GenerateLines(PlayerRecord* copies, PlayerRecord** players, StatLine* lines, float* minutes,
                               int count)
{
    int w[kQuickResultSlots] = {};
    for (int i = 0; i < count; ++i) {
        w[i] = int(Player_GetOverallRating(&copies[i]) * 100.0f);
        if (i < 5) {
            // Marked before the sort and swapped along with the line, so the mark stays with its
            // man.
            Field(lines[i], StatLine::kGamesStarted) = 1;
            w[i] += 20;
        }
    }
    // The first five stay the first five; each group by weight, best first.
    for (int i = 0; i + 1 < count; ++i) {
        // For a starter the search ends at slot 5, so a stronger bench player can never move into
        // the first five.
        const int end = i < 5 ? std::min(5, count) : count;
        for (int j = i + 1; j < end; ++j) {
            if (w[i] >= w[j])
                continue;
            std::swap(w[i], w[j]);
            std::swap(copies[i], copies[j]);
            std::swap(lines[i], lines[j]);
            std::swap(players[i], players[j]);
            std::swap(minutes[i], minutes[j]);
        }
    }

    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        minutes[i] = 0.0f;
        // A man who misses this draw keeps 0 minutes, and the scaling below hands his time to
        // those who play.
        if (NextFloat() < kChanceToPlay[i])
            minutes[i] = kMinutesBase[i] - kMinutesSpread[i] + 2.0f * NextFloat() * kMinutesSpread[i];
        total += minutes[i];
    }
    // A side with nobody to play has no minutes to share out.
    if (total > 0.0f) {
        // Brings the side's sum to kQuickResultTeamMinutes however many men sat out.
        const float scale = float(kQuickResultTeamMinutes) / total;
        for (int i = 0; i < count; ++i)
            minutes[i] *= scale;
    }

    const int halfLength = g_GameSettings.OptHalfLength;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& p = copies[i];
        StatLine& l = lines[i];
        // A starter is credited with the game even if his share of minutes is 0.
        Field(l, StatLine::kGamesPlayed) = (minutes[i] > 0.0f || Field(l, StatLine::kGamesStarted)) ? 1 : 0;
        // The share of a full game, which scales each table count below. The casts to int drop the
        // fraction, so short stints often give 0.
        const float frac = minutes[i] / float(kQuickResultFullGame);
        Field(l, StatLine::kMinutes) = uint16_t(int(frac * float(4 * halfLength)));

        int row = Bucket(kBucketA, (Rating(p, kRatingReboundOffense) + Rating(p, kRatingReboundDefense)) / 2);
        const int n = int(frac * float(kRebounds[row][Column()]));
        // Splits n rebounds: t is drawn evenly from 0 to n and three quarters of it are offensive.
        // With n = 8 and a draw of 0.5, t is 4, giving 3 offensive and 5 defensive.
        const int t = n < 0 ? 0 : int(NextFloat() * float(n + 1));
        const int o = int(float(t) * 0.75f);
        Field(l, StatLine::kReboundsOffensive) = uint16_t(o);
        Field(l, StatLine::kReboundsDefensive) = uint16_t(n - o);

        row = Bucket(kBucketA, Rating(p, kRatingSteal));
        Field(l, StatLine::kSteals) = uint16_t(int(frac * float(kSteals[row][Column()])));

        // A high shoot-or-pass rating lowers the row and a low position number raises it. Pass 80
        // with shoot-or-pass 39 averages to 70, bucket 7; position 0 makes that row 11, position 4
        // leaves it at 7. The clamp is needed because bucket 15 could otherwise reach row 19.
        row = Bucket(kBucketA, (Rating(p, kRatingPass) + 99 - Rating(p, kRatingShootOrPass)) / 2) + 4 - p.position;
        row = std::clamp(row, 0, 15);
        Field(l, StatLine::kAssists) = uint16_t(int(double(frac) * 1.1 * double(kAssists[row][Column()])));

        row = Bucket(kBucketA, Rating(p, kRatingBlock));
        Field(l, StatLine::kBlocks) = uint16_t(int(frac * float(kBlocks[row][Column()])));

        // A whole number from 4 to 16. With 10 drawn, defense 80 and 0.6 of the game, fouls are
        // 0.6 * 60 * 10 * 0.01 = 3.6, stored as 3.
        const int f = std::min(int(NextFloat() * 13.0f + 4.0f), 16);
        const int fouls = int(double(frac) * double(100 - Rating(p, kRatingDefense) / 2) * double(f) * 0.01);
        Field(l, StatLine::kFouls) = uint16_t(std::clamp(fouls, 0, 6));

        row = Bucket(kBucketA, Rating(p, kRatingHandleBall));
        Field(l, StatLine::kTurnovers) = uint16_t(int(frac * float(kTurnovers[row][Column()])));
    }
}

// Deals 102 scoring chances to the players in proportion to minutes times offense rating, then
// plays out each one. teamFactor shifts the make chance of field shots but not of free throws. An
// empty side gets no chances.
int QuickResult_GenerateScoring(const PlayerRecord* copies, StatLine* lines, const float* minutes, int count,
                                float teamFactor)
{
    float weight[kQuickResultSlots] = {};
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        weight[i] = minutes[i] * Player_GetOffenseRating(&copies[i]);
        total += weight[i];
    }
    // The factor is about 1/102, so the last position, 101 steps, stays just below the total and
    // the cursor does not run off the end.
    const float step = float(double(total) * 0.0098039);
    int cursor = 0;
    float reached = count > 0 ? weight[0] : 0.0f;
    for (int k = 0; k < 102; ++k) {
        const float position = float(k) * step;
        // reached is the running sum of weights up to the cursor's man, who takes each position up
        // to it. Weights 30, 20 and 52 give a step of about 1 and hand out 31, 20 and 51 chances.
        // A man with weight 0 is passed over once positions move beyond the sum before him.
        while (cursor < count && reached < position) {
            ++cursor;
            if (cursor < count)
                reached += weight[cursor];
        }
        if (cursor >= count)
            break;
        const PlayerRecord& p = copies[cursor];
        StatLine& l = lines[cursor];
        const float r = NextFloat();
        // About 22 of the 102 chances become a single free throw; the rest are shots from the
        // field.
        if (double(r) <= 0.22) {
            ++Field(l, StatLine::kFreeThrowsAttempted);
            if (NextFloat() < kFreeMake[Bucket(kBucketA, Rating(p, kRatingShotFreeThrow))]) {
                ++Field(l, StatLine::kFreeThrowsMade);
                ++Field(l, StatLine::kPoints);
            }
            continue;
        }
        const int b3 = Bucket(kBucketB, Rating(p, kRatingShotThreePoint));
        const double w3 = double(kThreeWeight[b3]) * 1.1;
        const int post = Rating(p, kRatingLowPost);
        const int medium = Rating(p, kRatingShotMedium);
        // Blends inside and outside skill, each weighted by how far one rating leads the other.
        // Low post 40, medium 80 and close 60 give 5 * 50 / 100 = 2 plus 95 * 50 / 100 = 47, so 49
        // and bucket 2. The result can leave the rating range, which Bucket absorbs at its ends.
        const int v = (post + 45 - medium) * (post / 2 + Rating(p, kRatingShotClose) / 2) / 100 +
                      (medium - post + 55) * (medium - 30) / 100;
        const int b2 = Bucket(kBucketA, v);
        const double w2 = kTwoWeight[b2];
        // A three is chosen with chance w3 / (w2 + w3). The top three bucket against the lowest
        // two bucket gives 0.0022 / 0.0052, about 42 percent.
        if (double(NextFloat()) * (w2 + w3) < w3) {
            ++Field(l, StatLine::kThreesAttempted);
            if (NextFloat() < kThreeMake[b3] + teamFactor) {
                ++Field(l, StatLine::kThreesMade);
                Field(l, StatLine::kPoints) = uint16_t(Field(l, StatLine::kPoints) + 3);
            }
        } else {
            ++Field(l, StatLine::kFieldGoalsAttempted);
            if (NextFloat() < kTwoMake[b2] + teamFactor) {
                ++Field(l, StatLine::kFieldGoalsMade);
                Field(l, StatLine::kPoints) = uint16_t(Field(l, StatLine::kPoints) + 2);
            }
        }
    }
    return 1;
}

// Changes only the copy; WriteBack carries the injury to the roster. Returns 1 if someone was
// hurt. The player is drawn before the option is checked, so the generator moves on even with
// injuries turned off.
int QuickResult_RollInjury(PlayerRecord* copies, int count)
{
    if (count < 1)
        return 0;
    PlayerRecord& p = copies[Next(uint32_t(count))];
    if (!g_GameSettings.OptInjuries)
        return 0;
    // The draw runs from 0 to 100, so a durability of 100 is never hurt and lower ratings are hurt
    // more often.
    if (Rating(p, kRatingDurability) >= int(Next(101)))
        return 0;
    const InjuryRow& row = kInjuries[Next(kQuickResultInjuryRows)];
    p.injuryType = row.code;
    // The + 1 makes the maximum reachable: the row {5, 3, 10} gives 3 plus 0 to 7.
    p.injuryDuration = uint8_t(row.minimum + Next(uint32_t(row.maximum - row.minimum + 1)));
    return 1;
}

// Returns 1 when the game was level and had to be settled by extra free throws, otherwise 0, also
// when a team is null. A null team is turned away before anything is drawn or written.
int QuickResult_SimulateGame(TeamRecord* home, TeamRecord* away, int, int day, int game, int, int)
{
    if (!home || !away)
        return 0;
    WorkingSet& h = s_sides[0];
    WorkingSet& a = s_sides[1];
    Dress(home, &h);
    Dress(away, &a);
    QuickResult_GenerateLines(h.copies, h.players, h.lines, h.minutes, h.count);
    QuickResult_GenerateLines(a.copies, a.players, a.lines, a.minutes, a.count);

    // The home side gets a fixed edge of 0.025 in strength. Two equal teams end up with make
    // chances shifted by +0.005 at home and -0.005 away.
    const double d = (double(Team_GetStrength(home)) + 0.025) - double(Team_GetStrength(away));
    const float homeFactor = float(0.2 * d);
    const float awayFactor = float(-0.2 * d);

    // Needs the lines of both sides, since each side's steals are held to the other's turnovers.
    CapSteals(a, h);
    CapSteals(h, a);
    QuickResult_GenerateScoring(h.copies, h.lines, h.minutes, h.count, homeFactor);
    QuickResult_GenerateScoring(a.copies, a.lines, a.minutes, a.count, awayFactor);

    int homeScore = StatLine_SumPoints(h.lines, h.count);
    int awayScore = StatLine_SumPoints(a.lines, a.count);
    int tie = 0;
    if (homeScore == awayScore) {
        tie = 1;
        // A coin flip picks the winner, who gains 1 to 4 points, one free throw each for his first
        // n men. At 70 all with n = 3 it ends 73 to 70. As n is at least 1, the scores always
        // differ when the win is booked below.
        const int n = int(Next(4)) + 1;
        WorkingSet& winner = (NextRaw() & 1) ? h : a;
        (&winner == &h ? homeScore : awayScore) += n;
        for (int i = 0; i < n && i < winner.count; ++i) {
            ++Field(winner.lines[i], StatLine::kFreeThrowsMade);
            ++Field(winner.lines[i], StatLine::kFreeThrowsAttempted);
            ++Field(winner.lines[i], StatLine::kPoints);
        }
    }

    int injured = 0;
    // Only a side with 11 or more healthy men can lose one, so at least 10 remain. The roll itself
    // comes up in one game out of four.
    if (h.count >= 11 && Next(4) == 0)
        injured |= QuickResult_RollInjury(h.copies, h.count);
    if (a.count >= 11 && Next(4) == 0)
        injured |= QuickResult_RollInjury(a.copies, a.count);

    WriteBack(h);
    WriteBack(a);
    AddTeamRecord(home, h, homeScore, awayScore);
    AddTeamRecord(away, a, awayScore, homeScore);
    TeamRecord* winner = homeScore > awayScore ? home : away;
    TeamRecord* loser = winner == home ? away : home;
    ++winner->seasonStats.counters[TeamStatLine::kWins];
    ++loser->seasonStats.counters[TeamStatLine::kLosses];

    QuickResultStarLine star = {};
    int best = 0;
    // Home goes first, so an equal star score stays with the home player.
    FindStar(h, &best, &star);
    FindStar(a, &best, &star);

    if (injured) {
        // Comes after WriteBack, because the new injury is not in the roster records until then.
        Team_BuildLineups(home, 0);
        Team_BuildLineups(away, 0);
    }

    Mode_SetGameStarLine(day, game, 0, &star);
    // The whole score goes in as period 0, and periods 1 to 4 are set to 0, as no play by period
    // is simulated.
    Mode_SetHomePeriodScore(day, game, 0, homeScore);
    Mode_SetAwayPeriodScore(day, game, 0, awayScore);
    for (int period = 1; period <= 4; ++period) {
        Mode_SetHomePeriodScore(day, game, period, 0);
        Mode_SetAwayPeriodScore(day, game, period, 0);
    }
    return tie;
}

// Nothing is left to do here: QuickResult_SimulateGame books the lines, records and schedule
// itself.
void QuickResult_FinishGame(TeamRecord*, TeamRecord*, int) {}

int StatLine_SumPoints(const StatLine* l, int n) { return Sum(l, n, StatLine::kPoints); }
int StatLine_SumTurnovers(const StatLine* l, int n) { return Sum(l, n, StatLine::kTurnovers); }
int StatLine_SumSteals(const StatLine* l, int n) { return Sum(l, n, StatLine::kSteals); }
int StatLine_SumFieldGoalsMade(const StatLine* l, int n) { return Sum(l, n, StatLine::kFieldGoalsMade); }
int StatLine_SumFieldGoalsAttempted(const StatLine* l, int n) { return Sum(l, n, StatLine::kFieldGoalsAttempted); }
int StatLine_SumThreeMade(const StatLine* l, int n) { return Sum(l, n, StatLine::kThreesMade); }
int StatLine_SumThreeAttempts(const StatLine* l, int n) { return Sum(l, n, StatLine::kThreesAttempted); }
int StatLine_SumFreeMade(const StatLine* l, int n) { return Sum(l, n, StatLine::kFreeThrowsMade); }
int StatLine_SumFreeAttempts(const StatLine* l, int n) { return Sum(l, n, StatLine::kFreeThrowsAttempted); }
int StatLine_SumOffRebounds(const StatLine* l, int n) { return Sum(l, n, StatLine::kReboundsOffensive); }
int StatLine_SumDefRebounds(const StatLine* l, int n) { return Sum(l, n, StatLine::kReboundsDefensive); }
int StatLine_SumBlocks(const StatLine* l, int n) { return Sum(l, n, StatLine::kBlocks); }
int StatLine_SumAssists(const StatLine* l, int n) { return Sum(l, n, StatLine::kAssists); }
int StatLine_SumFouls(const StatLine* l, int n) { return Sum(l, n, StatLine::kFouls); }
// Stands in for a figure the player lines do not supply, so AddTeamRecord leaves the fast break
// points unchanged.
int StatLine_SumNothing(const StatLine*, int) { return 0; }

// Starts a fresh season for teams and players, except that each player's games started count
// survives. Call StatLine_AddSeasonToCareer first, or the season's figures are lost to the career
// totals.
void StatLine_ResetSeason()
{
    for (int t = 0; t < kRosterCollegeTeams; ++t)
        Team_ClearStats(Roster_GetTeam(t));
    for (int k = 0; k < kRosterCollegePlayerSlots; ++k) {
        PlayerRecord* p = Save_GetSlotPlayer(k);
        if (!p)
            continue;
        // Held aside because the clear below wipes the whole line.
        const uint16_t started = p->seasonStats.counters[StatLine::kGamesStarted];
        ZkMem_Set(&p->seasonStats, 0, sizeof p->seasonStats);
        p->seasonStats.counters[StatLine::kGamesStarted] = started;
    }
}

// Leaves the season line as it is, so a second call without a reset in between would add the same
// season twice. Games started are not carried into the career, and empty slots are skipped.
void StatLine_AddSeasonToCareer()
{
    for (int k = 0; k < kRosterCollegePlayerSlots; ++k) {
        PlayerRecord* p = Save_GetSlotPlayer(k);
        if (!p)
            continue;
        for (int f = 0; f < StatLine::kCount; ++f)
            if (f != StatLine::kGamesStarted)
                p->careerStats.counters[f] = uint16_t(p->careerStats.counters[f] + p->seasonStats.counters[f]);
    }
}
