// The animation layer: every entity's animation state (two channels over the
// 29-joint pose, blending, root motion and events), its per-frame advance,
// the starts the moves call, the entity's headings and facing, and the scene
// sequence mode of the scripted presentation.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/anim/PlayerSkeleton.h"

struct MoveState;
struct SimEntity;

// Flags of a state.
constexpr uint32_t kAnimStateLocked = 1u << 0;       // one clock; channel A's events
constexpr uint32_t kAnimStateLockAfterA = 1u << 3;   // lock when channel A's blend ends
constexpr uint32_t kAnimStateLockAfterB = 1u << 4;   // lock when channel B's blend ends
// A channel whose animation ended without being replaced holds its last frame
// until it is started again.
constexpr uint32_t kAnimStateHeldA = 1u << 5;
constexpr uint32_t kAnimStateHeldB = 1u << 6;

constexpr uint32_t kAnimDefaultMaskA = 0x1FFFFE00u;   // joints 9-28, the upper body
constexpr uint32_t kAnimDefaultMaskB = 0x1FFu;        // joints 0-8, the legs and root
constexpr uint32_t kAnimDefaultMaskFromA = 0x1B90C00u;
constexpr uint32_t kAnimDefaultMaskFromB = 0x44003FFu;
constexpr uint32_t kAnimDefaultMaskFromBoth = 0x3CA6F000u;

constexpr int kAnimStatePool = 37;   // players, bench, referees, coaches, cheerleaders
// Sub-steps one state may take in a frame; data that would need more (a loop
// of no length) has the rest of the frame dropped.
constexpr int kAnimMaxSubSteps = 64;

// The standing animation and the animations posed with the exact slerp.
constexpr int kAnimSlerpPoseA = 1177;
constexpr int kAnimSlerpPoseB = 1178;

// The frame callback of the support library's frame loop.
void Anim_AddFrameCallback();
void Anim_RemoveFrameCallback();

// A fresh state: both channels standing at 0, the pose sampled from it.
// None outside the pool.
AnimState* Anim_InitState(int slot);
// The state of a pool slot, none outside the pool.
AnimState* Anim_GetPoolState(int slot);

constexpr uint32_t kAnimStartResync = 1u << 2;

// Animation playlists: a null-terminated list of animations that a
// behaviour cycles through, with a list queued to follow it.
struct BehaviorDescriptor;
AnimRef Anim_PlaylistStart(SimEntity* entity, const BehaviorDescriptor* behaviour, const AnimRef* list, int32_t mode);
AnimRef Anim_PlaylistCurrent(const SimEntity* entity);
AnimRef Anim_PlaylistPeekNext(const SimEntity* entity);

// The tunnel paths by which the teams walk on and off the court: four
// points each, from the court outward (team 0 home, 1 away). A team or
// index outside them gives the origin.
constexpr int kAnimTunnelPoints = 4;

// The tuning curves (piecewise linear) are Anim_EvalCurve and
// Anim_EvalCurveClamped.
#include "Game/anim/AnimCurve.h"
