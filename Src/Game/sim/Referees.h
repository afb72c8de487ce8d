// The referees: the game state of the game in progress, its period, the
// teams' scores and the clocks they run.
#pragma once

#include <cstdint>

struct SimTeam;

// One per team: attack direction +1/-1, score, timeouts left.
struct TeamGameState {
    int32_t attackDirection;
    int32_t score;
    int32_t timeoutsLeft;
};

// Game states.
enum : int32_t {
    kGameStateStart = 1,
    kGameStateIntroductions = 2,
    kGameStateGameOver = 3,
    kGameStateIntroduction = 4,
    kGameStateJumpBall = 5,
    kGameStateInbound = 6,
    kGameStateLive = 7,
    kGameStatePeriodEnd = 8,
    kGameStateFreeThrows = 9,
};

extern int32_t g_SimGameState;
extern int32_t g_SimPeriod;                 // 1 first half, 2 second half, 3 and up overtimes
extern TeamGameState g_TeamGameStates[2];   // home, away
extern SimTeam* g_OffenseTeam;
extern SimTeam* g_DefenseTeam;

void REF_InitReferees();
// 0, 1 when a period ended and play will restart, 2 when the game is over.
int REF_UpdateReferees();
void REF_Shutdown();
// Scrimmage practice: live play at once on an endless game clock.
void REF_StartScrimmage();
// 1 when the game has a winner by the rules of its game type.
int REF_IsGameDecided();

// Clear / set the mask bits in every on-court player's control flags.
void Sim_ClearPlayersControlFlags(uint32_t mask);
void Sim_SetPlayersControlFlags(uint32_t mask);
