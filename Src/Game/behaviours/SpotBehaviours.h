// The general spot and animation behaviours of any entity: walk to a point,
// along a short path or run there, turn to a heading, hold the spot, stand,
// play one animation or loop random ones. They read their targets from the
// behaviour-target record of the entity's move state and report progress
// there. Stacked hold, face, go (top last) they walk an entity to a spot,
// turn it and keep it there.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"
#include "Game/moves/AnimMoves.h"

struct SimCoach;
struct SimEntity;

// The move state's flags these behaviours keep: the entity stands at its
// spot, a one-shot animation plays (and the steered animation's bit, AnimMoves.h).
constexpr uint64_t kStateAtSpot = 1ull << 20;
constexpr uint64_t kStateAnimPlaying = 1ull << 28;

extern const BehaviorDescriptor g_BhvGotoSpotDesc;
extern const BehaviorDescriptor g_BhvFollowPathDesc;
extern const BehaviorDescriptor g_BhvRunToSpotDesc;
extern const BehaviorDescriptor g_BhvFaceHeadingDesc;
extern const BehaviorDescriptor g_BhvHoldAtSpotDesc;
extern const BehaviorDescriptor g_BhvStandDesc;
extern const BehaviorDescriptor g_BhvPlayAnimationDesc;
extern const BehaviorDescriptor g_BhvAnimationLoopDesc;

uint32_t Bhv_GotoSpotUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FollowPathUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_RunToSpotUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FaceHeadingUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_HoldAtSpotUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_StandUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PlayAnimationUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_AnimationLoopUpdate(SimEntity* entity, BhvWord* data);

// The walks' desired speed (0..1; 0.5 at first).
void Bhv_SetGotoSpotSpeed(float speed);
float Bhv_GetGotoSpotSpeed();
// The walks' speed at the distance from the point: the set speed, eased
// down inside 100 cm.
float Bhv_GetEasedSpotSpeed(float distance);
// Desired speed 0, the style and turn bits cleared, the move's at-spot,
// animation-playing and steered-animation flags and its transient flags
// cleared.
void Bhv_StopEntityMotion(SimEntity* entity);
// The stack cleared, then the motion stopped.
void Bhv_ResetEntityBehaviour(SimEntity* entity);
// Pushes the descriptor, plays entry k of the id list (k outside the list:
// nothing at all) at a rate of 0.9..1.1, and records k as the playlist
// index and the mode.
void Bhv_PushListAnimation(SimEntity* entity, const BehaviorDescriptor* descriptor, const int32_t* ids,
                           int32_t count, int32_t k, int32_t mode);
// 1 when the coach stands near the point 304.8 cm ahead of the entity along
// the heading.
int Bhv_IsCoachInPath(const SimCoach* coach, const SimEntity* entity, int32_t heading);
