/*
 * Decides by a weighted random draw whether an attacker gets past a defender and keeps the result
 * in a 5 by 5 grid. Hur_DecideContactOutcome first looks for a fresh result for the pair, then
 * tests whether the defender stands near the attacker's line to the basket, and only then draws
 * and stores. Hur_AllRecentContactsAllowed reads the same grid and never draws.
 */
#include "Game/teamai/ContactOutcome.h"

#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/Tactics.h"

ContactMemoEntry g_HurContactMemo[5][5];
float g_ContactConeDegrees = 35.0f;

namespace {

constexpr float kMemoSeconds = 2.0f;
// A full turn is 65536 units, so 360 degrees times this factor gives 65536. The cone of 35 degrees
// becomes 6371 after truncation.
constexpr float kUnitsPerDegree = 182.04445f;

// Rows by the defender's size (first minimum reached), columns by the
// attacker's finishing rating 90+, 80+, 70+, below.
constexpr int32_t kSizeRows[10] = {90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
constexpr int32_t kFinishColumns[3] = {90, 80, 70};
// Each row down adds 0.05 and each column to the right takes off 0.1. A defender of size 65 falls
// in the row for 60 and a finishing rating of 85 in the column for 80, which gives 0.55.
constexpr float kChance[10][4] = {
    {0.5f, 0.4f, 0.3f, 0.2f},    {0.55f, 0.45f, 0.35f, 0.25f}, {0.6f, 0.5f, 0.4f, 0.3f},
    {0.65f, 0.55f, 0.45f, 0.35f}, {0.7f, 0.6f, 0.5f, 0.4f},     {0.75f, 0.65f, 0.55f, 0.45f},
    {0.8f, 0.7f, 0.6f, 0.5f},    {0.85f, 0.75f, 0.65f, 0.55f}, {0.9f, 0.8f, 0.7f, 0.6f},
    {0.95f, 0.85f, 0.75f, 0.65f},
};

int32_t TeamIndex(const SimPlayer* p)
{
    int32_t index = -1;
    Hur_GetPairGrid(p, &index);
    return index;
}

// Null when either index is outside 0..4. The outcome is then still drawn but not remembered.
ContactMemoEntry* EntryOf(const SimPlayer* attacker, const SimPlayer* defender)
{
    const int32_t a = TeamIndex(attacker);
    const int32_t d = TeamIndex(defender);
    if (a < 0 || a >= 5 || d < 0 || d >= 5)
        return nullptr;
    return &g_HurContactMemo[a][d];
}

bool IsFresh(const ContactMemoEntry& e)
{
    // A negative age means the entry was stamped later than the present clock, as after the clock
    // was set back; such an entry counts as stale.
    const float age = g_SimTime - e.time;
    return age >= 0.0f && age <= kMemoSeconds;
}

} // namespace

void Hur_ClearContactMemo() { ZkMem_Set(g_HurContactMemo, 0, sizeof g_HurContactMemo); }

float Hur_GetContactChance(int32_t defenderSize, int32_t finish)
{
    // The last row and the last column are the fallbacks, so a size below 0 or a finish below 70
    // still finds a chance.
    int row = 9;
    for (int r = 0; r < 10; ++r)
        if (defenderSize >= kSizeRows[r]) {
            row = r;
            break;
        }
    int column = 3;
    for (int c = 0; c < 3; ++c)
        if (finish >= kFinishColumns[c]) {
            column = c;
            break;
        }
    return kChance[row][column];
}

int32_t Hur_GetSizeRating(const SimPlayer* player)
{
    float height = 0.0f;
    float weight = 0.0f;
    Rst_GetSizeFactors(player, &height, &weight);
    // The fraction is cut off: factors of 0.5 and 0.75 give 62.5 and so 62.
    return int32_t(50.0f * (height + weight));
}

int Hur_DecideContactOutcome(SimPlayer* attacker, SimPlayer* defender)
{
    if (!attacker || !defender || attacker->team == defender->team)
        return 1;
    ContactMemoEntry* entry = EntryOf(attacker, defender);
    // The players must be compared as well as the time, because a cell serves both directions:
    // home index 2 attacking away index 3 uses the same cell as away index 2 attacking home index
    // 3. The later draw overwrites the earlier one.
    if (entry && entry->attacker.Get() == attacker && entry->defender.Get() == defender && IsFresh(*entry))
        return entry->result;
    const int32_t cone = int32_t(g_ContactConeDegrees * kUnitsPerDegree);
    // This comes after the memo, so a drawn result holds for its two seconds even if the defender
    // has left the line. A pass through here is not stored, and the next call tests the positions
    // again.
    if (!Sim_IsNearBasketLine(&defender->ent, &attacker->ent, cone))
        return 1;
    const int32_t dunk = Tac_GetRating(attacker, kRstDunk);
    const int32_t layup = Tac_GetRating(attacker, kRstLayup);
    const float p = Hur_GetContactChance(Hur_GetSizeRating(defender), dunk > layup ? dunk : layup);
    // The number is drawn only when there is no fresh result and the defender is in the way, so
    // these tests also decide how far the shared random sequence advances.
    const int result = ZkRandom_NextFloat(&g_GameRandom) < p ? 1 : 0;
    if (entry) {
        entry->attacker = attacker;
        entry->defender = defender;
        entry->result = result;
        entry->time = g_SimTime;
    }
    return result;
}

// A pair without a fresh draw counts as allowed. One fresh result of 0 against any opponent is
// enough for the answer 0.
int Hur_AllRecentContactsAllowed(const SimPlayer* attacker)
{
    if (!attacker || !attacker->team)
        return 1;
    for (SimPlayer* d = g_SimPlayerList; d; d = d->nextPlayer) {
        if (d->team == attacker->team)
            continue;
        const ContactMemoEntry* e = EntryOf(attacker, d);
        if (e && e->attacker.Get() == attacker && e->defender.Get() == d && IsFresh(*e) && e->result == 0)
            return 0;
    }
    return 1;
}
