// Small helpers the rim-finish, air-finish and rebound files share.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/moves/RimFinish.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"

namespace finish_internal {

inline constexpr float kBasketZ = 1272.54f;        // the baskets' z, times the attack direction
inline constexpr float kRimHeight = 304.8f;
inline constexpr float kDunkAimHeight = 316.865f;  // the release height of the dunks
inline constexpr int32_t kHalfTurn = 0x8000;

inline bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }
inline SimPlayer* AsPlayer(SimEntity* e) { return IsPlayer(e) ? reinterpret_cast<SimPlayer*>(e) : nullptr; }
inline const SimPlayer* AsPlayer(const SimEntity* e)
{
    return IsPlayer(e) ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}
inline bool Holds(const SimEntity* e) { return e && g_SimBall && g_SimBall->holder == e; }
inline float ScaleOf(const SimEntity* e) { return e && e->scale > 0.0f ? e->scale : 1.0f; }
inline uint32_t Props(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }
inline AnimMotionModifier* Motion(SimEntity* e) { return e && e->body ? &e->body->motion : nullptr; }


// An effective rating of those below Dunk Standing (their rating and
// effective-rating ids are the same).
inline int32_t Rating(const SimEntity* e, int32_t rating)
{
    const SimPlayer* p = AsPlayer(e);
    const PlayerRecord* r = p ? p->record : nullptr;
    return r ? Sim_GetEffectiveRating(Rst_GetGameRecord(r), rating, Rst_GetRatingByte(r, rating)) : 0;
}

inline int32_t HeightInches(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p && p->record ? int32_t(p->record->height) : 0;
}

// +1 or -1: a player's team's attack direction, else the offence's.
inline int32_t Direction(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p ? Phy_GetTeamDirection(p->team) : Phy_GetAttackedDirection(e);
}

// v (x, z) turned by the heading, as a heading turns +z.
inline void Turn(float* v, int32_t angle)
{
    const float s = ZkMath_Sin(angle), c = ZkMath_Cos(angle);
    const float x = v[0], z = v[2];
    v[0] = x * c + z * s;
    v[2] = z * c - x * s;
}

inline void ScaleGeometry(const FinishGeometry& in, float scale, FinishGeometry* out)
{
    *out = in;
    for (int k = 0; k < 3; ++k) {
        out->takeOffPos[k] *= scale;
        out->releaseOffset[k] *= scale;
        out->handOffset[k] *= scale;
        out->landOffset[k] *= scale;
    }
}

// The contact measure: the sum of the body's contest factors.
inline float ContactMeasure(const SimEntity* e)
{
    float c = 0.0f;
    if (e && e->collision)
        for (float v : e->collision->contest)
            c += v;
    return c;
}

inline void ClearContest(SimEntity* e)
{
    if (e && e->collision)
        for (float& c : e->collision->contest)
            c = 0.0f;
}

} // namespace finish_internal
