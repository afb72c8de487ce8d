// The animation layer: every entity's animation state (two channels over the
// 29-joint pose, blending, root motion and events), its per-frame advance,
// the starts the moves call, the entity's headings and facing, and the scene
// sequence mode of the scripted presentation.
#pragma once

#include <cstdint>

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

typedef void (*AnimRootCallback)(SimEntity* entity, AnimRootSample* sample);
typedef void (*AnimEndCallback)(SimEntity* entity, AnimRef ref, int channelA, int channelB);

// The frame callback of the support library's frame loop.
void Anim_AddFrameCallback();
void Anim_RemoveFrameCallback();

// Gives each entity of the lists, in order, the next state of the pool.
void Anim_Init();
// A fresh state: both channels standing at 0, the pose sampled from it.
// None outside the pool.
AnimState* Anim_InitState(int slot);
// The state of a pool slot, none outside the pool.
AnimState* Anim_GetPoolState(int slot);
// A copy of a state whose own pointers (pose, blend buffers) point into the copy.
void Anim_CopyState(AnimState* dst, const AnimState* src);
void Anim_Update();
void Anim_UpdatePlayers();
void Anim_Reset();
void Anim_Shutdown();
void Anim_AdvanceState(AnimState* state, SimEntity* entity, AnimRootCallback root, AnimEndCallback end,
                       float dt);
// The joints' rotations from the channels as they stand, for a state whose
// last advance left them out (a side figure in ticks no frame shows).
void Anim_BuildJoints(AnimState* state);

// Starts: a null ref resynchronises the flagged channel to the other one; a
// negative start time starts automatically (in phase with the stride for a
// looping animation).
void Anim_Start(SimEntity* entity, AnimRef ref, int channelA, int channelB, float start, float blend,
                float rate);
void Anim_StartDirect(SimEntity* entity, AnimRef ref, int channelA, int channelB, float time, float rate);
constexpr uint32_t kAnimStartResync = 1u << 2;
void Anim_StartBlended(SimEntity* entity, AnimRef ref, uint32_t flags, float start, float rate);
void Anim_StartChannels(SimEntity* entity, AnimState* state, AnimRef ref, int channelA, int channelB,
                        float start, float blend, float rate);
void Anim_SetChannels(AnimState* state, AnimRef ref, int channelA, int channelB, float time, float rate);
float Anim_MatchLoopPhase(const SimEntity* entity, AnimRef current, AnimRef next, float* out, float time);
void Anim_OnAnimEnd(SimEntity* entity, AnimRef ref, int channelA, int channelB);
// The move's side of an animation end: the end of the move's override
// animation returns to locomotion; any other goes to the move's end function.
void Anim_OnMoveAnimEnd(MoveState* move, SimEntity* entity, AnimRef ref, int channelA, int channelB);

// The locomotion driver. The move-finished callback, unlock, the requested
// code's move started; then locomotion on both channels, or the flagged
// channel resynchronised to the other.
void Anim_StartRequestedMove(SimEntity* entity, AnimRef ref, int channelA, int channelB);
// Unlocked, the requested code's move started, the state index that code;
// no callback, no locomotion.
void Anim_SwitchToRequestedMove(SimEntity* entity);
// Band (with hysteresis from the current one), then record by turn angle,
// stored in the move state; starts nothing.
void Anim_SelectLocomotionRecord(SimEntity* entity);
// Selects, holds or releases the facing, switches into a kind-3 record's
// move, turns, and starts the record's clip on the channels not playing it.
void Anim_UpdateLocomotion(SimEntity* entity);
// The selected record's clip at once, both channels, time 0, no blend.
void Anim_SnapLocomotion(SimEntity* entity);
// While the desired speed is above 0: the turning heading, the animation
// heading and the body heading turn toward the desired heading by at most
// rate x frame time (65536ths of a turn per second).
void Anim_TurnTowardsDesired(SimEntity* entity, float rate);

// Animation playlists: a null-terminated list of animations that a
// behaviour cycles through, with a list queued to follow it.
struct BehaviorDescriptor;
AnimRef Anim_PlaylistStart(SimEntity* entity, const BehaviorDescriptor* behaviour, const AnimRef* list, int32_t mode);
AnimRef Anim_PlaylistCurrent(const SimEntity* entity);
AnimRef Anim_PlaylistPeekNext(const SimEntity* entity);
// The next entry (0 while the hold bit stops it); on a wrap a waiting queued
// list takes over and the new one is queued.
AnimRef Anim_PlaylistAdvance(SimEntity* entity, const AnimRef* expected, const AnimRef* queued);
AnimRef Anim_PlaylistAdvanceOrReplace(SimEntity* entity, int allow, const AnimRef* replacement);

// Root motion, headings and facing.
void Anim_ApplyRootMotion(SimEntity* entity, AnimRootSample* sample);
int32_t Anim_ApplyMotionModifier(AnimMotionModifier* m, AnimRootSample* sample);
uint16_t Anim_GetFacing(const SimEntity* entity);
void Anim_SetFacing(SimEntity* entity, int32_t angle);
void Anim_SetEntityPosition(SimEntity* entity, float x, float z);
// The state's animation heading with its sine and cosine.
void Anim_SetHeading(AnimState* state, int32_t angle);

// The scripted presentation's sequence mode and scene flags.
void Anim_InitPairScenes();
void Anim_SetSceneSequenceMode(int32_t mode);
int32_t Anim_GetSceneSequenceMode();
void Anim_RearmSceneFlags();
// The introductions' scene waits for its speech: the wait flag set, the
// speech-requested and speech-started flags cleared.
void Anim_ArmSceneSpeechWait();
int Anim_IsSceneWaitingForSpeech();
// Starts the post-game scene of the finished game.
void Anim_StartPostGameScene();
void Anim_PostGameSceneHook();

// 1 unless a two-actor scene is playing.
int Anim_IsPairSceneDone();
// The tunnel paths by which the teams walk on and off the court: four
// points each, from the court outward (team 0 home, 1 away). A team or
// index outside them gives the origin.
constexpr int kAnimTunnelPoints = 4;
int Anim_GetTunnelPointCount();
void Anim_GetTunnelPoint(float* out, int team, int index);
// 1 when no two-actor scene holds its actors.
int Anim_IsPairSceneIdle();
// 1 when the entity is one of the actors of the two-actor scene playing.
int Anim_IsInPairScene(const SimEntity* entity);
// The actor's scene animation has ended.
void Anim_OnPairSceneActorEnd(SimEntity* entity);
// 1 when a team-mate close in height came to help the fallen player up.
int Anim_TryHelpUpScene(SimEntity* fallen);

// The tuning curves (piecewise linear) are Anim_EvalCurve and
// Anim_EvalCurveClamped.
#include "Game/anim/AnimCurve.h"
