// Player moves: the move system. Every entity on the court and beside it runs
// exactly one move at a time: a static descriptor of up to three functions
// with flags, kept in the entity's move state with its time, parameters,
// locomotion selection and state bits. Requests come through the control
// record's requested code (MoveRequests.h) or Mvs_StartMove.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"

struct SimEntity;
struct SimPlayer;
struct PlayerGameRecord;
struct MoveState;
struct LocomotionSet;
struct LocomotionSpeedBand;
struct LocomotionAnimRecord;
struct LocomotionHeightClass;

// Set by the jump-ball tip move when a player tips the ball.
extern int32_t g_JumpBallTippedFlag;

// After the update the locomotion controller drives both layers, or only the
// second (the move keeps the first).
constexpr uint32_t kMoveDescLocomotion = 1u << 0;
constexpr uint32_t kMoveDescLocomotionSecond = 1u << 1;

// What a move started without parameters finds in every byte.
constexpr uint8_t kMoveParamFill = 0x4E;

// A queued request: its code (0 empty), what runs it and a word for it.
struct MoveRequestQueueEntry;

constexpr uint32_t kMoveRequestRunsLocked = 1u << 0;
constexpr int kMoveRequestCodes = 96;

constexpr uint32_t kTargetProgressWalking = 1u << 0;
constexpr uint32_t kTargetProgressArrived = 1u << 1;
constexpr uint32_t kTargetProgressTurning = 1u << 2;
constexpr uint32_t kTargetProgressFacing = 1u << 3;

constexpr uint32_t kMoveFlagHeadingHeld = 1u << 1;

constexpr uint64_t kStateJumpBallJumper = 1ull << 2;
constexpr uint64_t kStateBenchReaction = 1ull << 3;
constexpr uint64_t kStateInbounder = 1ull << 4;
constexpr uint64_t kStateLiveDribble = 1ull << 6;
constexpr uint64_t kStateDribbleDead = 1ull << 7;
constexpr uint64_t kStatePivotA = 1ull << 8;
constexpr uint64_t kStatePivotB = 1ull << 9;
constexpr uint64_t kStateProtectedDribble = 1ull << 16;  // or the post-up contact stance
constexpr uint64_t kStateLaneB = 1ull << 18;
constexpr uint64_t kStateLaneA = 1ull << 19;
constexpr uint64_t kStateBit21 = 1ull << 21;
constexpr uint64_t kStateCatchKillsBall = 1ull << 22;    // MOVEFLAG_CATCH_KILLS_BALL
constexpr uint64_t kStateQueueUnlocked = 1ull << 23;
constexpr uint64_t kStateReactionHold = 1ull << 27;
constexpr uint64_t kStateScripted = 1ull << 28;
constexpr uint64_t kStatePassing = 1ull << 31;           // MOVEFLAG_PASSING
constexpr uint64_t kStateBit32 = 1ull << 32;
constexpr uint64_t kStateOneTouch = 1ull << 34;          // MOVEFLAG_ONE_TOUCH
constexpr uint64_t kStateShotRecord = 1ull << 35;        // MOVEFLAG_SHOT_RECORD
constexpr uint64_t kStateRimHold = 1ull << 36;           // MOVEFLAG_RIM_HOLD
constexpr uint64_t kStateTransient = (1ull << 2) | (1ull << 3) | (1ull << 5) | (1ull << 15) | (1ull << 24) |
                                     (1ull << 27) | (1ull << 29) | (1ull << 30) | (1ull << 31) | (1ull << 32) |
                                     (1ull << 33);

// Animation property bits the move step reads.
constexpr uint32_t kAnimPropRandomStart = 1u << 0;
constexpr uint32_t kAnimPropStanding = 1u << 4;        // no locomotion speed
constexpr uint32_t kAnimPropWalk = 1u << 6;
constexpr uint32_t kAnimPropRunning = (1u << 7) | (1u << 8) | (1u << 9);
constexpr uint32_t kAnimPropBit12 = 1u << 12;
constexpr uint32_t kAnimPropBit13 = 1u << 13;
constexpr uint32_t kAnimPropBit14 = 1u << 14;

constexpr int kMoveStatePool = 37;   // players, bench, referees, coaches, cheerleaders

extern MoveState g_MoveStatePool[kMoveStatePool];
extern const MoveDescriptor g_DefaultMove;
extern const MoveDescriptor g_EmptyMove;
extern const MoveDescriptor g_FixedAnimMove;

// ---------------------------------------------------------------------------
// The move system

// One entity's step: the requested move switch, then the move's update and,
// when its descriptor asks, the locomotion controller.
void Mvs_UpdateEntityMove(SimEntity* entity);
// 1 when started; 0 (nothing changed) while the move is locked.
int Mvs_StartMove(SimEntity* entity, const MoveDescriptor* descriptor, const MoveParamBlock* params);
// The shared end: the reach values, then the requested move.
void Mvs_DefaultEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_DefaultStartFunction(SimEntity* entity);
void Mvs_DefaultEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// Switches to the default move by hand: previous move saved, state -1, time
// 0, the default start called.
void Mvs_SwitchToDefaultMove(SimEntity* entity);

// The requested code of the entity's control record (0 without one).
int32_t Mvs_GetRequestedCode(const SimEntity* entity);
// Replaces the current move without the lock test and without parameters:
// the previous move and its time saved, state -1, time 0, the new start.
void Mvs_SwitchMove(SimEntity* entity, const MoveDescriptor* descriptor);
// The on-court player an entity is, or null.
SimPlayer* Mvs_AsPlayer(SimEntity* entity);
const SimPlayer* Mvs_AsPlayer(const SimEntity* entity);
// An on-court player's game record, or null.
PlayerGameRecord* Mvs_GetGameRecord(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The dribble state (live, dead, fresh); the caller's name and line go no
// further.

// ---------------------------------------------------------------------------
// The collision reactions (CollisionReactions.h has the rest).

// ---------------------------------------------------------------------------
// Stand-ins of the move modules not built yet (MoveStandIns.cpp).

// 1 in the rebound move (requests 46 and 49).
int Mvs_IsReboundMove(const MoveState* move);
// The move after a one-touch pass.
void Mvs_StartOneTouchRecovery(SimEntity* entity);
// The move Mvs_StartRandomAnimation runs.
extern const MoveDescriptor g_RandomAnimationMove;
// The stoppage restart mode: on from the stoppage's start until its players
// are released; the whistle reaction holds them while it is on (SceneMoves).
void Mvs_SetRestartMode(int on);
int Mvs_IsRestartFlagSet();
