// Small helpers the post-up, drop-step, screen and screen-contact moves share.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"

namespace contact_moves {

// stateFlags bit 35 while a move holds the facing itself (the move step
// clears it every frame).
constexpr uint64_t kStateFacingHeld = 1ull << 35;
constexpr uint64_t kStatePivotBits = (1ull << 8) | (1ull << 9) | (1ull << 25) | (1ull << 26);

template <typename T>
T* ParamsOf(MoveState* m)
{
    static_assert(sizeof(T) <= sizeof(MoveParamBlock));
    return reinterpret_cast<T*>(m->params.words);
}
template <typename T>
const T* ParamsOf(const MoveState* m)
{
    return reinterpret_cast<const T*>(m->params.words);
}

inline float AnimLength(AnimRef ref)
{
    const KAnimHeader* h = ref ? KAnim_PeekHeader(ref) : nullptr;
    return h ? h->duration : 0.0f;
}

// The time of the first marker of the kind, or the fallback when there is none.
inline float MarkerTime(AnimRef ref, uint32_t kind, float fallback)
{
    const float t = ref ? Anim_FindEventTime(ref, kind, 0.0f) : -INFINITY;
    return std::isfinite(t) ? t : fallback;
}

// The pair animation's two members, or none.
inline AnimRef PairMember(AnimRef pair, int member)
{
    const KAnimPairDirectory* d = KAnim_GetPairDirectory(pair);
    return d ? static_cast<AnimRef>(d->members[member & 1].header.Get()) : nullptr;
}

// Turns the entity to the facing and the animation's root back by the change,
// so that the pose does not jump.
inline void TurnKeepingPose(SimEntity* e, int32_t facing)
{
    const int32_t old = Anim_GetFacing(e);
    Anim_SetFacing(e, facing & 0xFFFF);
    if (e->anim && e->anim->pose)
        ZkMath_QuatRotateY(&e->anim->pose.Get()[0].w, old - (facing & 0xFFFF));
}

// A held heading goes back into the move and animation headings; the contact
// word the collision handlers write is cleared.
inline void ReleaseHeldHeading(SimEntity* e)
{
    MoveState* m = e->move;
    if (m->moveFlags & kMoveFlagHeadingHeld) {
        m->moveFlags &= ~kMoveFlagHeadingHeld;
        m->heading = m->heldHeading & 0xFFFF;
        if (e->anim)
            Anim_SetHeading(e->anim, m->heldHeading);
    }
    m->contactTime = 0.0f;
}

inline void ResetMotion(SimEntity* e)
{
    if (e->body)
        Anim_ResetMotionModifier(&e->body->motion);
}

// The first layer's time and animation (0 and none without a state).
inline float LayerTime(const SimEntity* e) { return e && e->anim ? e->anim->chanA.time : 0.0f; }
inline AnimRef LayerAnim(const SimEntity* e) { return e && e->anim ? AnimRef(e->anim->chanA.anim.Get()) : nullptr; }
inline AnimRef SecondLayerAnim(const SimEntity* e)
{
    return e && e->anim ? AnimRef(e->anim->chanB.anim.Get()) : nullptr;
}

inline bool InMove(const SimEntity* e, const MoveDescriptor* d) { return e && e->move && e->move->descriptor == d; }

inline SimPlayer* PlayerOf(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}
inline const SimTeam* TeamOf(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e)->team : nullptr;
}

// The requested codes of the passes and shots a post move hands over to.
inline bool IsPassOrShotCode(int32_t code)
{
    return code == 1 || code == 2 || code == 8 || code == 9 || code == 15 || (code >= 18 && code <= 22);
}

// The horizontal distance of the point from the line through the entity
// along the vector.
inline float DistanceFromLine(const SimEntity* e, const float* v, const float* point)
{
    const float* p = e && e->body ? e->body->position : point;
    const float vv = v[0] * v[0] + v[2] * v[2];
    const float along = vv > 0.0f ? ((point[0] - p[0]) * v[0] + (point[2] - p[2]) * v[2]) / vv : 0.0f;
    const float fx = p[0] + v[0] * along - point[0];
    const float fz = p[2] + v[2] * along - point[2];
    return std::sqrt(fx * fx + fz * fz);
}

inline int32_t AbsAngle(int32_t a)
{
    const int32_t s = ZkMath_Signed16(a);
    return s < 0 ? -s : s;
}

} // namespace contact_moves
