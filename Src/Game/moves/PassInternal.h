// Small helpers the pass, catch and jump-ball files share.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

namespace pass_internal {

inline constexpr float kInf = INFINITY;


inline float ScaleOf(const SimEntity* e) { return e && e->scale != 0.0f ? e->scale : 1.0f; }

// The horizontal distance between two points.
inline float DistXZ(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The heading from a toward b (16-bit, 0 along +z, 0x4000 along +x).
inline int32_t BearingXZ(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

// v (x, z) turned by the angle, as a heading turns +z.
inline void TurnXZ(float* v, int32_t angle)
{
    const float s = ZkMath_Sin(angle), c = ZkMath_Cos(angle);
    const float x = v[0], z = v[2];
    v[0] = x * c + z * s;
    v[2] = z * c - x * s;
}

inline bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

inline bool HoldsGameBall(const SimEntity* e) { return e && g_SimBall && g_SimBall->holder == e; }

inline bool UserControlled(const SimEntity* e) { return e && e->control && e->control->port != -1; }

inline uint32_t AnimProps(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

inline bool AnimFlag(const SimEntity* e, int bit) { return (AnimProps(e) >> bit) & 1u; }

// An on-court player's effective rating (0 for anyone else).
inline int32_t Rating(const SimEntity* e, int32_t rst, int rating)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    if (!p || !p->record)
        return 0;
    return Sim_GetEffectiveRating(Mvs_GetGameRecord(e), rst, int32_t(uint8_t(p->record->ratings[rating])));
}

// The roster height in cm (0 for anyone but an on-court player).
inline float HeightCm(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p && p->record ? float(p->record->height) * 2.54f : 0.0f;
}

// 1 when the out-of-bounds rule holds the entity's feet and they are inside.
inline bool FeetInBoundsRule(SimEntity* e)
{
    float push[3] = {0.0f, 0.0f, 0.0f};
    return g_GameSettings.GameType != kGameTypePractice && g_SimGameState == kGameStateLive &&
           g_GameSettings.RuleOutOfBounds && Court_AreFeetInBounds(e, push, 0.0f);
}

// Keeps the feet inside the court by the margin.
inline void KeepFeetIn(SimEntity* e, float margin)
{
    float push[3] = {0.0f, 0.0f, 0.0f};
    if (!Court_AreFeetInBounds(e, push, margin) && e->body) {
        e->body->position[0] -= push[0];
        e->body->position[2] -= push[2];
    }
}

// The end of every pass: the passing bit and all above it cleared, the ball
// contact back on.
inline void EndPassFlags(SimEntity* e)
{
    e->move->stateFlags &= 0x7fffffffull;
    if (e->collision)
        e->collision->ballContactEnabled = 1;
}

// A foot below the floor: the body takes the animation's own height.
inline void KeepFeetAboveFloor(SimEntity* e, float floor)
{
    if (!e->joints || !e->body || !e->anim)
        return;
    if (e->joints[kSimJointFootA].m[13] < floor || e->joints[kSimJointFootB].m[13] < floor)
        e->body->position[1] = e->anim->rootHeight * ScaleOf(e);
}

} // namespace pass_internal
