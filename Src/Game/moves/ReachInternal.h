// Small helpers the steal, lunge, ball-reach and block moves share.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"

namespace reach_internal {

// The animation has data to play (a number without data plays the stand,
// which would hold a locked move for ever).
inline bool HasAnimData(AnimRef ref) { return ref && KAnim_PeekHeader(ref) != nullptr; }

inline float ScaleOf(const SimEntity* e) { return e && e->scale != 0.0f ? e->scale : 1.0f; }

inline const float* JointPos(const SimEntity* e, int joint) { return &e->joints[joint].m[12]; }

// An on-court player's effective rating.
inline int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(Mvs_AsPlayer(e), rating); }

// The move's parameter words.
inline float Float(const MoveState* m, int w) { return Mvs_GetParamFloat(&m->params, w); }
inline void SetFloat(MoveState* m, int w, float v) { Mvs_SetParamFloat(&m->params, w, v); }
inline int32_t Word(const MoveState* m, int w) { return int32_t(m->params.words[w]); }
inline void SetWord(MoveState* m, int w, int32_t v) { m->params.words[w] = uint32_t(v); }

// A start of the move: a held heading becomes the move's and the animation's
// heading, and the contact word is cleared.
inline void ReleaseHeldHeading(SimEntity* e)
{
    MoveState* m = e->move;
    if (!(m->moveFlags & kMoveFlagHeadingHeld))
        return;
    m->moveFlags &= ~kMoveFlagHeadingHeld;
    m->heading = m->heldHeading;
    if (e->anim)
        Anim_SetHeading(e->anim, m->heldHeading);
    m->contactFlag = 0;
}

// Turns the entity keeping the pose's place (the contact moves' helper).
using contact_moves::TurnKeepingPose;

inline void ResetAdjustment(SimEntity* e)
{
    if (e && e->body)
        Anim_ResetMotionModifier(&e->body->motion);
}

// (x, z) turned by the angle as a heading turns +z.
inline void TurnXZ(float* x, float* z, int32_t angle)
{
    const float s = ZkMath_Sin(angle), c = ZkMath_Cos(angle);
    const float x0 = *x, z0 = *z;
    *x = x0 * c + z0 * s;
    *z = z0 * c - x0 * s;
}

inline int32_t BearingXZ(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

} // namespace reach_internal
