// Small geometric and table helpers of the heuristics, shared with the pass
// and shot code and other subsystems: the two-dimensional tuning table, a
// moving player's predicted position, a player's offset from a line, the
// open directions around a player, and a few one-liners.
//
// Positions are in cm, x across and z along the court; angles are 16-bit
// (65536 a turn) and a heading h points along (sin h, 0, cos h).
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

// ---------------------------------------------------------------------------
// Curves

// ---------------------------------------------------------------------------
// Motion

// ---------------------------------------------------------------------------
// Offsets and directions

// Where other stands from the origin along the horizontal unit direction:
// forward = signed distance along it, lateral = distance from the line
// through the origin. With a lead time (non-null and non-zero) his position
// is first advanced by his planned velocity for that long.
void Hur_GetDefenderOffset(float* forward, float* lateral, const SimEntity* other, const float* origin,
                           const float* direction, const float* leadTime);

// Up to five on-court players of one team.
struct HurPlayerList {
    int32_t count;
    SimPlayer* players[5];
};

// The team's on-court players into own and the other team's into opponents;
// either may be null; no team gives empty lists.
void Hur_GetTeamLists(HurPlayerList* own, HurPlayerList* opponents, const SimTeam* team);

// The parameter t (in segment lengths) at which the segment from (x0, z0)
// toward (x1, z1) first enters the circle: negative or 0 when it starts
// inside, NaN when its line misses. A segment of no length gives 0 inside the
// circle and NaN outside.
float Hur_RayCircleHit(float cx, float cz, float radius, float x0, float z0, float x1, float z1);

// The 16-bit bearing from one point to another.
int32_t Hur_GetPointBearing(const float* from, const float* to);

// The bearing from the entity to the point minus his facing, signed.
float Hur_GetBearingTo(const SimEntity* entity, const float* point);
// 1 when the bearing to the point is within the half angle of the facing.
bool Hur_IsFacingPoint(const float* point, const SimEntity* entity, int32_t halfAngle);

// Which of the 32 sectors of 2048 angle units around the subject (bit s:
// bearings s x 2048 up to the next sector) are blocked by the team's players
// (every on-court player for no team), leaving out the subject and exclude:
// each player whose distance lies in [inner, outer] blocks the sectors his
// block radius covers as seen from the subject, both end sectors included.
uint32_t Hur_GetOpenDirections(const SimEntity* exclude, const SimEntity* subject, const SimTeam* team,
                               float innerRadius, float outerRadius, float blockRadius);
// 0..1: the share of b's directions that no opponent of b blocks, in a ring
// that grows with the distance between a and b. 1 when b has no opponents.
float Hur_EvalOpenness(const SimPlayer* a, const SimPlayer* b);
