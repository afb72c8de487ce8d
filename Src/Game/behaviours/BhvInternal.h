// Small helpers the behaviour core's files share.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

// The translation of one of the entity's joint matrices.
inline const float* Bhv_JointPoint(const SimEntity* e, int joint) { return &e->joints[joint].m[12]; }

// Every entity off the court, list by list: bench players, referees, coaches,
// cheerleaders, extra actors.
template <class Fn>
void Bhv_ForEachOffCourt(Fn fn)
{
    Sim_ForEachOffCourtEntity(fn);
}

// The control words a moving behaviour writes.
inline void Bhv_SetInputFlags(ControlRecord* c, uint32_t set, uint32_t clear)
{
    c->inputFlags = (c->inputFlags & ~clear) | set;
}

// Turns on the spot to the heading (full turning speed).
inline void Bhv_TurnInPlace(ControlRecord* c, int32_t heading)
{
    c->desiredHeading = uint32_t(heading) & 0xFFFFu;
    c->desiredSpeed = 1.0f;
    Bhv_SetInputFlags(c, kConInputTurnInPlace, kConInputFacingModeMask);
}

// Stands where he is.
inline void Bhv_StandInPlace(ControlRecord* c)
{
    c->desiredSpeed = 0.0f;
    Bhv_SetInputFlags(c, kConInputTurnInPlace, kConInputFacingModeMask);
}

// The locomotion style of slowing to a point.
inline void Bhv_SetApproachStyle(ControlRecord* c)
{
    Bhv_SetInputFlags(c, kConInputFaceToward, kConInputTurnInPlace | kConInputFacingTargetMask | kConInputFaceAway);
}

// The entity's horizontal distance to the point.
inline float Bhv_FloorDistance(const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The heading from a to b on the floor, 0..0xFFFF.
inline int32_t Bhv_FloorBearing(const float* a, const float* b)
{
    return ZkMath_ATan2Angle(b[0] - a[0], b[2] - a[2]) & 0xFFFF;
}

inline bool Bhv_HoldsBall(const SimEntity* e) { return e && g_SimBall && g_SimBall->holder == e; }
