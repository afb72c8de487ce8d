/*
 * Keeps a box score per controller and turns it into user results when the game ends.
 * UserStats_Init has to come first; UserStats_GetPlayerController then names the controller and
 * ties its slot to a side, which creates the records that the counting calls look up by player.
 * UserStats_CreditGameEnd finally reads the slots, and a flag lets it run once between two inits.
 */
#include "Game/sim/UserStats.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/UserRecords.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

UserStatSlot g_UserStatSlots[kUserStatControllers];
int32_t g_UserStatsCredited = 0;

namespace {

UserStatRecord* FindRecord(int controller, const PlayerRecord* player)
{
    // Unsigned, so that -1 is refused with the indexes above 15.
    if (static_cast<unsigned>(controller) >= unsigned(kUserStatControllers))
        return nullptr;
    for (UserStatRecord& r : g_UserStatSlots[controller].records)
        if (r.player == player)
            return &r;
    return nullptr;
}

// Chooses the roster walk of the side once, then starts a zeroed record for each player the walk
// returns, in roster order. The index limit keeps a roster longer than 15 from writing past the
// slot.
void BindSlot(UserStatSlot& slot, int32_t side)
{
    slot.boundSide = side;
    PlayerRecord* (*first)() = side == kUserStatSideHome ? Game_GetHomeFirstPlayer : Game_GetAwayFirstPlayer;
    PlayerRecord* (*next)(const PlayerRecord*) =
        side == kUserStatSideHome ? Game_GetHomeNextPlayer : Game_GetAwayNextPlayer;
    int i = 0;
    for (PlayerRecord* p = first(); p && i < kUserStatRecords; p = next(p), ++i) {
        slot.records[i] = UserStatRecord{};
        slot.records[i].player = p;
    }
}

// The counter is a template argument, so the public calls below share one lookup and differ only
// in the field they raise. A failed lookup drops the count silently.
template <uint32_t UserStatRecord::*Count>
void Add(int controller, const PlayerRecord* player, uint32_t n)
{
    if (UserStatRecord* r = FindRecord(controller, player))
        r->*Count += n;
}

// made x 100 / attempted, truncated; none without attempts.
float Percentage(uint32_t made, uint32_t attempted)
{
    // The division is done in whole numbers before the conversion: 7 of 15 is 700 / 15, which
    // gives 46 and not 46.67. The test for attempts also keeps the division from a zero divisor.
    return attempted ? float(made * 100u / attempted) : 0.0f;
}

struct UserBests {
    float fieldGoalPct;
    float freeThrowPct;
    uint32_t points;
    uint32_t rebounds;
    uint32_t assists;
    uint32_t blocks;
    uint32_t steals;
};

uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

// Takes the maximum of each figure separately over the slot's records, so the best points and the
// best rebounds may belong to different players. Empty records hold zeros and cannot raise
// anything.
UserBests SlotBests(const UserStatSlot& slot)
{
    UserBests b{};
    for (const UserStatRecord& r : slot.records) {
        if (r.fieldGoalsAttempted)
            b.fieldGoalPct = Max(b.fieldGoalPct, Percentage(r.fieldGoalsMade, r.fieldGoalsAttempted));
        if (r.freeThrowsAttempted)
            b.freeThrowPct = Max(b.freeThrowPct, Percentage(r.freeThrowsMade, r.freeThrowsAttempted));
        // Threes are already among the field goals, so they add only their third point here: 8
        // baskets, 3 of them threes, and 4 free throws make 16 + 3 + 4 = 23.
        b.points = Max(b.points, 2 * r.fieldGoalsMade + r.threesMade + r.freeThrowsMade);
        b.rebounds = Max(b.rebounds, r.offensiveRebounds + r.defensiveRebounds);
        b.assists = Max(b.assists, r.assists);
        b.blocks = Max(b.blocks, r.blocks);
        b.steals = Max(b.steals, r.steals);
    }
    return b;
}

} // namespace

void UserStats_Init()
{
    ZkMem_Set(g_UserStatSlots, 0, sizeof g_UserStatSlots);
    // A zeroed side would read as the home side, and the first home player would then find the
    // slot already bound but without any records. The unbound value forces that first binding.
    for (UserStatSlot& slot : g_UserStatSlots)
        slot.boundSide = kUserStatSideUnbound;
    g_UserStatsCredited = 0;
}

int UserStats_GetPlayerController(SimPlayer* player)
{
    if (!player || !player->ent.control)
        return -1;
    const int32_t c = player->ent.control->port;
    // The unsigned comparison refuses a port of -1 together with those above 15, so the result can
    // index the slots directly.
    if (static_cast<unsigned>(c) >= unsigned(kUserStatControllers))
        return -1;
    const int32_t side = player->team == &g_HomeTeam ? kUserStatSideHome : kUserStatSideAway;
    UserStatSlot& slot = g_UserStatSlots[c];
    // Counts survive as long as the controller stays with one side. Call this before counting,
    // since the binding here is what gives the slot its players.
    if (slot.boundSide != side)
        BindSlot(slot, side);
    return c;
}

void UserStats_AddFieldGoalsMade(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::fieldGoalsMade>(c, p, n); }
void UserStats_AddFieldGoalsAttempted(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::fieldGoalsAttempted>(c, p, n); }
void UserStats_AddThreesMade(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::threesMade>(c, p, n); }
void UserStats_AddThreesAttempted(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::threesAttempted>(c, p, n); }
void UserStats_AddFreeThrowsMade(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::freeThrowsMade>(c, p, n); }
void UserStats_AddFreeThrowsAttempted(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::freeThrowsAttempted>(c, p, n); }
void UserStats_AddOffensiveRebounds(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::offensiveRebounds>(c, p, n); }
void UserStats_AddDefensiveRebounds(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::defensiveRebounds>(c, p, n); }
void UserStats_AddSteals(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::steals>(c, p, n); }
void UserStats_AddBlocks(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::blocks>(c, p, n); }
void UserStats_AddAssists(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::assists>(c, p, n); }
void UserStats_AddTurnovers(int c, const PlayerRecord* p, uint32_t n) { Add<&UserStatRecord::turnovers>(c, p, n); }

void UserStats_RemoveBlocks(int controller, const PlayerRecord* player, uint32_t n)
{
    if (UserStatRecord* r = FindRecord(controller, player))
        if (r->blocks != 0)
            r->blocks = r->blocks > n ? r->blocks - n : 0;
}

void UserStats_CreditGameEnd()
{
    if (g_UserStatsCredited)
        return;
    // Set before the work starts, so a repeated game-over call credits nobody twice.
    g_UserStatsCredited = 1;
    // The team points read next come from these totals, so the rebuild has to precede them.
    Rec_RebuildAllTeamTotals();
    const uint32_t home = Rec_GetTeamPoints(&g_HomeTeam);
    const uint32_t away = Rec_GetTeamPoints(&g_AwayTeam);
    // A tie is neither side's win: the end of the game itself names no real
    // winner then, so nobody's record or streak should move.
    const bool tie = home == away;
    const int32_t winner = home < away ? kUserStatSideAway : kUserStatSideHome;

    for (int c = 0; c < kUserStatControllers; ++c) {
        const UserStatSlot& slot = g_UserStatSlots[c];
        if (slot.boundSide != kUserStatSideHome && slot.boundSide != kUserStatSideAway)
            continue;
        UserRecord* user = Settings_GetControllerUser(c);
        // A controller can have a bound slot and no user assigned; its counts are then credited to
        // nobody.
        if (!user)
            continue;
        if (!tie) {
            if (slot.boundSide == winner)
                User_RecordWin(user);
            else
                User_RecordLoss(user);
        }
        // Bests are offered after a tie or a loss as well; only the win and loss records depend on
        // the result.
        const UserBests b = SlotBests(slot);
        User_OfferBest1(user, uint32_t(b.fieldGoalPct));
        User_OfferBest2(user, uint32_t(b.freeThrowPct));
        User_OfferBest3(user, b.points);
        User_OfferBest4(user, b.rebounds);
        User_OfferBest5(user, b.assists);
        User_OfferBest6(user, b.blocks);
        User_OfferBest7(user, b.steals);
    }
}
