// Small helpers the set-play, ball-advance, pass-and-cut and screen
// behaviours share.
#pragma once

#include <cstdint>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Passing.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

constexpr float kOffInfinity = std::numeric_limits<float>::infinity();
// The animation says the player may not be steered now (shots, catches,
// reactions).
constexpr uint32_t kOffAnimBusyFlags = 0x2000F000u;
constexpr int32_t kOffDegrees20 = 3640;

inline SimPlayer* Off_Player(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

inline const SimPlayer* Off_Player(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}

// +1 or -1: the sign of z toward the basket the player's team attacks.
inline float Off_Direction(const SimEntity* e)
{
    const SimPlayer* p = Off_Player(e);
    return p && p->team && p->team->gameState && p->team->gameState->Direction < 0 ? -1.0f : 1.0f;
}

inline bool Off_AnimBusy(const SimEntity* e) { return e->anim && (e->anim->properties & kOffAnimBusyFlags); }

inline bool Off_DribbleDead(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateDribbleDead); }

inline PlayState* Off_PlayOf(const SimEntity* e)
{
    const SimPlayer* p = Off_Player(e);
    return p && p->team ? p->team->playState : nullptr;
}

// The play's first step is running.
inline bool Off_InFirstStep(const SimEntity* e)
{
    const PlayState* ps = Off_PlayOf(e);
    return ps && ps->play && ps->step == 1;
}

// Turns toward the point when he faces more than the limit away from it.
inline bool Off_FacePoint(SimEntity* e, const float* point, int32_t limit)
{
    const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), point);
    if (Bhv_AbsAngleDiff(bearing, Anim_GetFacing(e)) <= limit)
        return false;
    Bhv_TurnInPlace(e->control, bearing);
    return true;
}

// The point of the basket the player's team attacks, on the floor.
inline void Off_BasketPoint(const SimEntity* e, float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = 1272.54f * Off_Direction(e);
}

// The ten-second rule is on and its clock has less than a second left.
inline bool Off_TenSecondsRunningOut()
{
    return g_GameSettings.Rule10SecHalfCourt && g_TenSecondClock.time < 1.0f;
}

// Pushes the behaviour, or inserts it below a running pass reception so that
// the catch finishes first. The scratch entry when refused.
inline BehaviorStackEntry* Off_PushBelowCatch(SimEntity* e, const BehaviorDescriptor* desc)
{
    if (BehaviorStackEntry* catching = Bhv_FindPassReceiverEntry(e->ai))
        return Bhv_InsertAt(e, desc, catching);
    return Bhv_Push(e, desc);
}

// Work done one frame in 2^bits, spread by the player's stagger slot.
inline bool Off_StaggerDue(const SimEntity* e, int32_t offset, uint32_t mask)
{
    return ((uint32_t(g_AiFrameCounter) + uint32_t(e->ai->staggerSlot) + uint32_t(offset)) & mask) == 0;
}

// The hold record's value while the hold lasts (the contact strength or the
// dribble pressure), else 0.
inline float Off_HoldValue(const SimEntity* e)
{
    const MoveState* m = e->move;
    const bool active = m && (m->hold.word != 0 || g_SimTime - m->hold.start < m->hold.duration);
    return active ? m->hold.value : 0.0f;
}
