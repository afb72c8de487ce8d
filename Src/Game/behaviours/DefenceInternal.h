// Small helpers the defence's files share: the court seen from the offence,
// the defender's control words, ratings and curves.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmath.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

namespace defence {

constexpr float kFoot = 30.48f;
constexpr float kDegree = 182.04445f;
constexpr float kBasketZ = 1272.54f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kThreePoint = 601.98f;

inline int32_t Deg(float degrees) { return int32_t(degrees * kDegree); }
inline float Now() { return g_SimTime; }
inline bool LivePlay() { return g_SimGameState == kGameStateLive; }
inline float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }
inline int32_t Skill() { return g_GameSettings.SkillLevel; }

// The attack direction of the offence (+1 or -1).
inline float Dir()
{
    const SimTeam* t = g_OffenseTeam;
    return t && t->gameState && t->gameState->Direction < 0 ? -1.0f : 1.0f;
}
inline void Basket(float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = Dir() * kBasketZ;
}
inline void Baseline(float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = Dir() * kBaselineZ;
}

inline const float* Pos(const SimEntity* e) { return Bhv_Position(e); }
inline const float* BallPos()
{
    static const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : kOrigin;
}
inline float Dist(const SimEntity* a, const SimEntity* b) { return Bhv_FloorDistance(Pos(a), Pos(b)); }
inline float DistTo(const SimEntity* a, const float* p) { return Bhv_FloorDistance(Pos(a), p); }
inline int32_t BearingTo(const SimEntity* e, const float* p) { return Bhv_FloorBearing(Pos(e), p); }
inline int32_t Facing(const SimEntity* e) { return e ? int32_t(Anim_GetFacing(e)) : 0; }
inline float DistToBasket(const SimEntity* e)
{
    float b[3];
    Basket(b);
    return DistTo(e, b);
}

inline SimEntity* Ent(SimPlayer* p) { return p ? &p->ent : nullptr; }
inline SimPlayer* AsPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}
inline const SimPlayer* AsPlayer(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}
// The ball holder when he is an on-court player.
inline SimEntity* Holder()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer ? h : nullptr;
}
inline TeamTactics* TacticsOf(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p && p->team ? p->team->tactics : nullptr;
}
inline int32_t SlotOf(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p ? p->slot : 0;
}
// The team plays a region set (a zone): the tactics then give the man.
inline bool HasRegionSet(const TeamTactics* t) { return t && t->defense.regionSet != -1; }

inline uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0u; }
inline bool AnimBit(const SimEntity* e, int bit) { return (AnimFlags(e) >> bit) & 1u; }
inline uint64_t MoveFlags(const SimEntity* e) { return e && e->move ? e->move->stateFlags : 0u; }
inline bool MoveBit(const SimEntity* e, int bit) { return (MoveFlags(e) >> bit) & 1u; }
inline uint32_t ColFlags(const SimEntity* e) { return e && e->collision ? e->collision->flags : 0u; }
inline bool MoveLocked(const SimEntity* e) { return e && e->move && (e->move->moveFlags & kMoveFlagLocked); }

inline float Rating(const SimEntity* e, int32_t rating) { return float(Tac_GetRating(AsPlayer(e), rating)); }

// The control words.
inline uint32_t Input(const SimEntity* e) { return e && e->control ? e->control->inputFlags : 0u; }
inline bool Running(const SimEntity* e) { return Input(e) & kConInputSprint; }
inline bool InStance(const SimEntity* e)
{
    const uint32_t f = Input(e);
    return (f & kConInputFacingModeMask) == kConInputFaceAway && (f & kConInputFacingTargetMask) == kConInputFacingBasket;
}
inline float DesiredSpeed(const SimEntity* e) { return e && e->control ? e->control->desiredSpeed : 0.0f; }
inline void SetSpeed(ControlRecord* c, float s) { c->desiredSpeed = s; }
inline void SetHeading(ControlRecord* c, int32_t h) { c->desiredHeading = uint32_t(h) & 0xFFFFu; }
inline void SetRunning(ControlRecord* c, bool on) { Bhv_SetInputFlags(c, on ? kConInputSprint : 0u, on ? 0u : kConInputSprint); }
inline void SetTurnInPlace(ControlRecord* c, bool on)
{
    Bhv_SetInputFlags(c, on ? kConInputTurnInPlace : 0u, on ? 0u : kConInputTurnInPlace);
}
inline void SetFacingMode(ControlRecord* c, uint32_t mode) { Bhv_SetInputFlags(c, mode, kConInputFacingModeMask); }
inline void SetFacingTarget(ControlRecord* c, uint32_t target) { Bhv_SetInputFlags(c, target, kConInputFacingTargetMask); }
inline void ClearFacing(ControlRecord* c) { Bhv_SetInputFlags(c, 0u, kConInputFacingModeMask); }
// Back to the basket he protects.
inline void TakeStance(ControlRecord* c)
{
    SetFacingMode(c, kConInputFaceAway);
    SetFacingTarget(c, kConInputFacingBasket);
}
inline void FaceMan(ControlRecord* c)
{
    SetFacingMode(c, kConInputFaceToward);
    SetFacingTarget(c, kConInputFacingMan);
}

// A curve held at its end values outside its x range.
template <size_t N>
inline float Curve(const float (&points)[N][2], float x)
{
    return Hur_EvalCurve(points, x);
}

// The motion of the entity's animation: the header's direction turned to
// his animation heading, times his scale, playback rate and root speed.
inline void AnimMotion(const SimEntity* e, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    float v[2];
    Phy_GetAnimRootVelocity(e, v);
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    const AnimState* s = e ? e->anim : nullptr;
    const KAnimHeader* h = s ? KAnim_PeekHeader(s->chanA.anim.Get()) : nullptr;
    if (!(len > 0.0f) || !h)
        return;
    const float speed = e->scale * s->chanA.rate * h->rootSpeed;
    out[0] = v[0] / len * speed;
    out[2] = v[1] / len * speed;
}

// The ground speed of his animation (scale x rate x the header's speed).
inline float MotionSpeed(const SimEntity* e) { return Hur_GetGroundSpeed(e); }

// The defender behaviour's entry on the entity's stack, or null.
inline BehaviorStackEntry* DefenderEntry(SimEntity* e) { return e && e->ai ? Bhv_Find(e->ai, &g_BhvDefender) : nullptr; }

// The team-mate who doubles the man with the defender: the team's partner
// word, or, when that is the defender himself, the player in the slot that
// guards the man's slot.
SimEntity* Def_FindDoubleTeamPartner(SimEntity* e, SimEntity* m);

} // namespace defence
