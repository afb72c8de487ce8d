// Small helpers the pass, catch and jump-ball files share.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace pass_internal {

inline constexpr float kInf = INFINITY;

inline const float* PosOf(const SimEntity* e)
{
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    return e && e->body ? e->body->position : kZero;
}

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

} // namespace pass_internal
