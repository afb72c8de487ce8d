// The heuristic tasks of the ball game: the point guard left free (slot 0),
// the tip-in (9), crashing the boards (10), the empty slot 11, the blow-by
// past the ball handler's defender (12), protecting the ball (18) and the
// dribble trap (21). Each rates one on-court player, almost always 0.0 or
// 1.0; slots 12 and 21 share the player's cool-down timer, and slot 18 keeps
// the protected side in his heuristic record and in his move state.
#pragma once

#include <cstdint>

struct SimPlayer;

// The tuning values of these tasks (feet where the field says so).
struct HurTaskTuning {
    float cooldownBase;          // s
    float cooldownSpread;        // s, times a random draw 0..1
    int32_t handleMinimum;       // Handle Ball for a blow-by
    float defenderCone;          // degrees off the line to the basket
    float defenderReach;         // ft
    float spotCover;             // ft around the blow-by spot
    float laneClearance;         // ft beside the way from the spot to the basket
    float tipInReach;            // ft from the basket of the falling ball
    int32_t word8;               // not read here
    float dribbleMargin;         // cm added to the dribble width
    int32_t dribbleCone;         // 16-bit angle: the view cone of the dribble trap
    int32_t sharedWords[3];      // the shared AI helpers' words
};
static_assert(sizeof(HurTaskTuning) == 14 * 4);
extern const HurTaskTuning g_HurTaskTuning;

// The cool-down of slots 12 and 21: base + spread x a draw of g_GameRandom.
void Hur_StartCooldown(SimPlayer* player);

float Hur_EvalPointGuardFree(SimPlayer* player);
float Hur_EvalTipIn(SimPlayer* player);
float Hur_EvalCrashBoards(SimPlayer* player);
float Hur_TaskEmpty(SimPlayer* player);
float Hur_EvalBlowBy(SimPlayer* player);
float Hur_EvalProtectBall(SimPlayer* player);
float Hur_EvalDribbleTrap(SimPlayer* player);
