// What the team AI's heuristics and the offensive behaviours ask of the
// move system about a player's current move: the shot kinds and their
// timing, the post-up and alley-oop moves, the ball-request stance and the
// facing toward the basket.
#pragma once

#include "Game/moves/PostMoves.h"
#include "Game/moves/RimFinish.h"

#include <cstdint>

struct MoveState;
struct SimEntity;

// A jump shot of the running kind (3).
int Mvs_IsJumpShotKind3(const MoveState* move);
// A jump shot of the pump-fake kind (5), or the heave.
int Mvs_IsShotKind5OrAltShot(const SimEntity* entity);
// A styled (post) jump shot whose ball has not left the hands yet.
int Mvs_IsJumpShotStyledUnreleased(const SimEntity* entity);
// When the current move began (simulation seconds) and the seconds from
// then to its key moment: for a jump shot its take-off and the release at
// the top of the jump, for any other move its start and kMvsDefaultKeyTime.
void Mvs_GetMoveTiming(const SimEntity* entity, float* start, float* key);
constexpr float kMvsDefaultKeyTime = 0.3f;
// In the post-up stance (move flags bit 16 or 21) within 15 degrees of his
// assigned defender's line to the basket.
int Mvs_IsInFrontOfDefender(const SimEntity* entity);
// 1 - angle curve(|facing - bearing to the attacked basket|) x distance
// curve(distance to it); a null distance curve counts 1.
float Mvs_GetBasketFacingTerm(const SimEntity* entity, const float* angleCurve, int angleCount,
                              const float* distanceCurve, int distanceCount);

// The rim finish is in the air (its animation has flag bit 13).
int Mvs_IsRimFinishLaunched(const SimEntity* entity);
// The alley-oop run (RimFinish.h, Mvs_IsAlleyOopRunMove) and the post-up
// queries (PostMoves.h) live with their moves.
