/*
 * Turns the live game records into the numbers a statistics panel prints. A caller first gets a
 * counter block for a player or a side, then hands it with a block number to the count and ratio
 * functions, and may pass a ratio on to one of the two formatters. Null travels through the whole
 * chain, so a missing player, team or record ends as 0 without a check by the caller. Nothing is
 * cached or written to the records: each call reads the counters as they stand.
 */
#include "Game/screens/InGameStats.h"

#include "Game/core/zksprintf.h"
#include "Game/shell/ShellUtil.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

// A negative block reads block 0, so the index stays inside the arrays whatever the caller passes.
int BlockOf(int block) { return block < 0 ? 0 : block >= kRecBlocks ? kRecBlocks - 1 : block; }

// Sums and products of counters are done unsigned, so they wrap rather than overflow a signed int;
// a counter of -1 would read as 4294967295.
uint32_t U(int32_t v) { return uint32_t(v); }

// These three carry the null check and the block clamp for the readers below, which need only test
// the returned pointer.
const GameStatShooting* Shooting(const GameStatBlock* s, int block) { return s ? &s->Shooting[BlockOf(block)] : nullptr; }
const GameStatRebounds* Rebounds(const GameStatBlock* s, int block) { return s ? &s->Rebounds[BlockOf(block)] : nullptr; }
const GameStatOther* Other(const GameStatBlock* s, int block) { return s ? &s->Other[BlockOf(block)] : nullptr; }

// The zero test keeps 0 / 0 from giving a NaN, which the formatters could not turn into digits.
float Ratio(uint32_t made, uint32_t attempts) { return attempts == 0u ? 0.0f : float(made) / float(attempts); }

// Any side other than 0 or 1 gives null, which the callers pass on as a missing record.
const SimTeam* TeamOf(int side) { return side == 0 ? &g_HomeTeam : side == 1 ? &g_AwayTeam : nullptr; }

} // namespace

// The result points into the player's own record, not at a copy, so it follows the game and must
// not outlive that record.
const GameStatBlock* InGameStats_OfPlayer(const PlayerRecord* player)
{
    const PlayerGameStats* stats = player ? Sim_GetPlayerGameStats(player) : nullptr;
    return stats ? &stats->Stats : nullptr;
}

const TeamGameRecord* InGameStats_TeamRecord(int side)
{
    const SimTeam* team = TeamOf(side);
    return team ? team->gameRecord : nullptr;
}

const TeamGameState* InGameStats_TeamState(int side)
{
    const SimTeam* team = TeamOf(side);
    return team ? team->gameState : nullptr;
}

// A team's totals have the same block type as a player's counters, so the same readers serve both.
const GameStatBlock* InGameStats_OfTeam(int side)
{
    const TeamGameRecord* record = InGameStats_TeamRecord(side);
    return record ? &record->Totals.Stats : nullptr;
}

uint32_t InGameStats_Points(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    if (!g)
        return 0;
    // The shot values are asked for at each call, so a changed value rescores baskets already
    // made. With values 1, 2 and 3, four free throws, five twos and two threes give 4 + 10 + 6 =
    // 20.
    return U(g->FreeThrowsMade) * U(REF_GetFreeThrowValue()) + U(g->TwoPointMade) * U(REF_GetTwoPointShotValue()) +
           U(g->ThreePointMade) * U(REF_GetThreePointShotValue());
}

uint32_t InGameStats_TeamPoints(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    if (!g)
        return 0;
    // This differs from the player's count only when the free throw value is not 1: at a value of
    // 2, four free throws add 4 here but 8 there.
    return U(g->FreeThrowsMade) + U(g->TwoPointMade) * U(REF_GetTwoPointShotValue()) +
           U(g->ThreePointMade) * U(REF_GetThreePointShotValue());
}

uint32_t InGameStats_FieldGoalsMade(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    // Twos and threes are counted apart, so a field goal total needs both: five twos and two
    // threes make 7.
    return g ? U(g->TwoPointMade) + U(g->ThreePointMade) : 0;
}

uint32_t InGameStats_FieldGoalsAttempted(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->TwoPointAttempted) + U(g->ThreePointAttempted) : 0;
}

uint32_t InGameStats_ThreesMade(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->ThreePointMade) : 0;
}

uint32_t InGameStats_ThreesAttempted(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->ThreePointAttempted) : 0;
}

uint32_t InGameStats_FreeThrowsMade(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->FreeThrowsMade) : 0;
}

uint32_t InGameStats_FreeThrowsAttempted(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->FreeThrowsAttempted) : 0;
}

uint32_t InGameStats_PointsInPaint(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    // The stored points are returned as they are; the current shot values play no part here.
    return g ? U(g->PointsInPaint) : 0;
}

uint32_t InGameStats_FastBreakPoints(const GameStatBlock* s, int block)
{
    const GameStatShooting* g = Shooting(s, block);
    return g ? U(g->FastBreakPoints) : 0;
}

uint32_t InGameStats_Rebounds(const GameStatBlock* s, int block)
{
    const GameStatRebounds* r = Rebounds(s, block);
    return r ? U(r->OffensiveRebounds) + U(r->DefensiveRebounds) : 0;
}

uint32_t InGameStats_OffensiveRebounds(const GameStatBlock* s, int block)
{
    const GameStatRebounds* r = Rebounds(s, block);
    return r ? U(r->OffensiveRebounds) : 0;
}

uint32_t InGameStats_DefensiveRebounds(const GameStatBlock* s, int block)
{
    const GameStatRebounds* r = Rebounds(s, block);
    return r ? U(r->DefensiveRebounds) : 0;
}

uint32_t InGameStats_Assists(const GameStatBlock* s, int block)
{
    const GameStatOther* o = Other(s, block);
    return o ? U(o->Assists) : 0;
}

uint32_t InGameStats_Steals(const GameStatBlock* s, int block)
{
    const GameStatOther* o = Other(s, block);
    return o ? U(o->Steals) : 0;
}

uint32_t InGameStats_Blocks(const GameStatBlock* s, int block)
{
    const GameStatOther* o = Other(s, block);
    return o ? U(o->Blocks) : 0;
}

uint32_t InGameStats_Turnovers(const GameStatBlock* s, int block)
{
    const GameStatOther* o = Other(s, block);
    return o ? U(o->Turnovers) : 0;
}

uint32_t InGameStats_Fouls(const GameStatBlock* s, int block)
{
    const GameStatOther* o = Other(s, block);
    return o ? U(o->Fouls) : 0;
}

float InGameStats_FieldGoalRatio(const GameStatBlock* s, int block)
{
    // Both counts clamp the block alike, so made and attempted come from the same block.
    return Ratio(InGameStats_FieldGoalsMade(s, block), InGameStats_FieldGoalsAttempted(s, block));
}

float InGameStats_ThreeRatio(const GameStatBlock* s, int block)
{
    return Ratio(InGameStats_ThreesMade(s, block), InGameStats_ThreesAttempted(s, block));
}

float InGameStats_FreeThrowRatio(const GameStatBlock* s, int block)
{
    return Ratio(InGameStats_FreeThrowsMade(s, block), InGameStats_FreeThrowsAttempted(s, block));
}

void InGameStats_FormatPercent(char* out, int size, float ratio)
{
    const float hundred = ratio * 100.0f;
    const int whole = int(hundred);
    const float thousand = ratio * 1000.0f;
    // Taking the whole part away in tenths leaves the one digit wanted: for 7 of 15, whole is 46
    // and 466.67 - 460 = 6.67 is cut to 6, printing "46.6".
    const int tenth = int(thousand - float(10 * whole));
    ZkString_PrintfMax(out, size, "%d.%d", whole, tenth);
}

// The ratio goes on unscaled, not as a percentage.
void InGameStats_FormatRatio(char* out, int size, float ratio) { Shell_FormatDecimal(out, size, 3, ratio); }
