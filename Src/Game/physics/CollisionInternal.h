// Small readers of the entities that the collision step's files share.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

namespace col {

// Animation property bits.
constexpr uint32_t kAnimMoving = 1u << 4;         // a locomotion animation
constexpr uint32_t kAnimRunningAny = (1u << 6) | (1u << 7) | (1u << 8) | (1u << 9);
constexpr uint32_t kAnimReaction = 1u << 22;
constexpr uint32_t kAnimShot = 0x2000F000u;        // bits 12-15 and 29

constexpr uint64_t MoveBit(int n) { return 1ull << n; }
constexpr uint32_t AnimBit(int n) { return 1u << n; }
constexpr uint32_t JointBit(int j) { return 1u << j; }

constexpr float kBasketZ = 1272.54f;

inline SimPlayer* AsPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}
inline const SimPlayer* AsPlayer(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}

inline uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }
inline bool HasAnim(const SimEntity* e, uint32_t bits) { return (AnimFlags(e) & bits) != 0; }
inline uint64_t MoveFlags(const SimEntity* e) { return e && e->move ? e->move->stateFlags : 0; }
inline bool HasMove(const SimEntity* e, int bit) { return (MoveFlags(e) & MoveBit(bit)) != 0; }
// Moving: the animation is a locomotion one.
inline bool IsMoving(const SimEntity* e) { return HasAnim(e, kAnimMoving); }

// The current animation: channel A's, and its number.
inline AnimRef CurrentAnim(const SimEntity* e) { return e && e->anim ? AnimRef(e->anim->chanA.anim.Get()) : nullptr; }
int32_t CurrentAnimId(const SimEntity* e);

inline int32_t Facing(const SimEntity* e) { return e && e->anim ? int32_t(Anim_GetFacing(e)) : 0; }

// The game ball's holder when that is an on-court player.
inline SimEntity* Holder()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer ? h : nullptr;
}
inline bool HoldsBall(const SimEntity* e) { return e && Holder() == e; }

inline SimTeam* TeamOf(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p ? p->team : nullptr;
}
inline bool Teammates(const SimEntity* a, const SimEntity* b)
{
    const SimTeam* t = TeamOf(a);
    return t && t == TeamOf(b);
}
inline bool OnDefence(const SimEntity* e) { return g_DefenseTeam && TeamOf(e) == g_DefenseTeam; }
// The entity's first word is set: it carries something (the ball it holds).
inline bool Flagged(const SimEntity* e) { return e && e->attached != nullptr; }

inline float Weight(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p && p->record ? float(p->record->weight) : 0.0f;
}

inline ControlRecord* Control(const SimEntity* e) { return e ? e->control : nullptr; }
inline float DesiredSpeed(const SimEntity* e) { return e && e->control ? e->control->desiredSpeed : 0.0f; }
inline int32_t DesiredHeadingWord(const SimEntity* e)
{
    return e && e->control ? int32_t(e->control->desiredHeading) : 0;
}
inline bool UnderController(const SimEntity* e) { return e && e->control && e->control->port != -1; }

inline float HorizontalDistSq(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

// The bearing (16-bit angle) of the horizontal vector from one point to another.
int32_t BearingTo(const float* from, const float* to);

// The attacked basket of the entity's team (the offence's between possessions).
void AttackedBasket(const SimEntity* e, float* out, float height);

// The reaction moves and events go through the table.
inline const ColCalls& Calls() { return g_ColCalls; }
void RumbleHeavy(SimEntity* e);

// The contact plays' shared pieces (CollisionContactPlays.cpp): the first
// player takes the share of the separation and the second the rest, with the
// side steps weighted by the share; an on-court player's effective rating;
// a curve of (x, y) pairs, flat outside its points.
void Take(SimEntity* first, SimEntity* second, int kindFirst, int kindSecond, uint32_t flags, bool steer,
          float share);
int32_t EffectiveRating(const SimEntity* e, int32_t rst);
} // namespace col
