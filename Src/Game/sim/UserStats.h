// Per-controller user statistics: for every controller, what each player of
// the side it plays did while that controller drove him. At the end of the
// game the table credits each assigned user with the result and offers the
// user's best single-player line as personal bests.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct SimPlayer;

constexpr int kUserStatControllers = 16;
constexpr int kUserStatRecords = 15;

enum : int32_t {
    kUserStatSideHome = 0,
    kUserStatSideAway = 1,
    kUserStatSideUnbound = 2,
};

struct UserStatRecord {
    PlayerRecord* player;           // none in an empty record
    uint32_t fieldGoalsMade;        // two- and three-point baskets
    uint32_t fieldGoalsAttempted;
    uint32_t threesMade;
    uint32_t threesAttempted;
    uint32_t freeThrowsMade;
    uint32_t freeThrowsAttempted;
    uint32_t offensiveRebounds;
    uint32_t defensiveRebounds;
    uint32_t steals;
    uint32_t blocks;
    uint32_t assists;
    uint32_t turnovers;
};

struct UserStatSlot {
    int32_t boundSide;              // kUserStatSide...
    UserStatRecord records[kUserStatRecords];
};

extern UserStatSlot g_UserStatSlots[kUserStatControllers];
extern int32_t g_UserStatsCredited;

void UserStats_Init();
// The controller driving the player, or -1; binds the controller's slot to
// the player's side (wiping its counts when the side changes).
int UserStats_GetPlayerController(SimPlayer* player);

// The counters change the first record of the controller's slot that counts
// for the player; a controller outside 0-15 or an unknown player changes
// nothing.
void UserStats_AddFieldGoalsMade(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddFieldGoalsAttempted(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddThreesMade(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddThreesAttempted(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddFreeThrowsMade(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddFreeThrowsAttempted(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddOffensiveRebounds(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddDefensiveRebounds(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddSteals(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddBlocks(int controller, const PlayerRecord* player, uint32_t n);
// Never below 0.
void UserStats_RemoveBlocks(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddAssists(int controller, const PlayerRecord* player, uint32_t n);
void UserStats_AddTurnovers(int controller, const PlayerRecord* player, uint32_t n);

// Once per game, at the game-over event.
void UserStats_CreditGameEnd();
