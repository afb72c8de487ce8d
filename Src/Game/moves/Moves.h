// Player moves: every entity's move state and the move steps the simulation
// frame runs.
#pragma once

#include <cstdint>

struct SimEntity;

// Set by the jump-ball tip move when a player tips the ball.
extern int32_t g_JumpBallTippedFlag;

// A list of animations a move draws from.
struct MoveAnimList {
    int32_t count;
    const int32_t* animations;
};

struct MoveState {
    uint64_t stateFlags;          // per-entity state bits
    uint32_t flagWord;            // bit 1: the move holds its own facing
    int32_t locked;
    int32_t faceClip;             // the face clip shown and how long it has run
    float clipTime;
    int32_t lookAt[2];
    int32_t blend[2];
    float benchSeat[2];           // x, z
    float walkTarget[2];          // x, z
    int32_t requestedMove;
    float pivotPoint[3];          // cm: the pivot foot's place, to which the body is pinned
    // The current shot move's parameters.
    int32_t shotVariant;
    int32_t shotVariant2;
    uint32_t shotStyleFlags;
    float shotFancyness;
    int32_t stealVariant;         // the steal move's variant word
    float deadline;               // simulation seconds
    float holdDeadline;           // simulation seconds until which the hold stance stays
    int32_t catchWord;            // cleared when the player catches the ball
    float value;                  // the move's progress value (a block or contest: how committed)
    float contactPenalty;         // the shot's make chance lost to contact during it; 0 at every shot start

    int32_t facing;               // the move's own facing while it holds it (16-bit angle)
    int32_t turnHeading;          // the heading the locomotion turns (16-bit angle)
    int32_t handPose[2];          // left, then right hand pose 0-7, drawn by the player model

    int32_t behaviourIdle;        // 1 while no behaviour drives the player
    int32_t lookState;            // 0 not looking, 2 looking at the target, 1 released
    float lookTarget[3];          // cm

    const MoveAnimList* animList; // the list the current animation move draws from
    int32_t idleVariant;          // 0-7
    SimEntity* entity;
};

// Flag word: bit 1 while the move holds its own facing.
constexpr uint32_t kMoveWordFacingHeld = 1u << 1;

constexpr uint64_t kMoveFlagShotInProgress = 1ull << 14;
constexpr uint64_t kMoveFlagScene = 1ull << 20;

// The walk-out's animation lists L0-L8 and the shoot-around's two.
constexpr int kMoveWalkOutLists = 9;
extern const MoveAnimList g_WalkOutAnimLists[kMoveWalkOutLists];
extern const MoveAnimList g_ShootAroundAnimLists[2];

void Mvs_Init();
void Mvs_ResetShotGlobals();
void Mvs_UpdateFrame();
void Mvs_BuildJointMatrices();
void Mvs_AfterDraw();
void Mvs_ResetAllToIdle();
void Mvs_Shutdown();
// 1 while the entity reaches for a ball in flight.
int Mvs_IsLungingForBall(const SimEntity* entity);
// 1 while the entity holds a caught ball in the move a pass may interrupt.
int Mvs_IsPassInterruptibleMove(const SimEntity* entity);
// 1 while the entity finishes an alley-oop.
int Mvs_IsAlleyOopFinish(const SimEntity* entity);
int Mvs_IsStealAttempt(const SimEntity* entity);
int Mvs_IsInCollisionReaction(const SimEntity* entity);
// 1 while a screen holds the entity.
int Mvs_IsHeldByScreen(const SimEntity* entity);
int Mvs_IsPostUpBackDown(const SimEntity* entity);
// 1 while the move is the jump shot or its follow-on.
int Mvs_IsShooting(const MoveState* move);
// The hold deadline: the simulation time plus the seconds.
void Mvs_SetHoldDeadline(MoveState* move, float seconds);
// Clears the live and dead dribble flags; the name and line only track the caller.
void Mvs_ResetDribbleState(SimEntity* entity, const char* caller, int line);
// The block-attempt move and its animations.
int Mvs_IsBlockArmed(const MoveState* move);
int Mvs_IsBlockAnimGroupA(const MoveState* move);
int Mvs_IsBlockAnimGroupB(const MoveState* move);
int Mvs_IsBlockAnimOfId(const MoveState* move);
int Mvs_IsBlockAnimFlagged(const SimEntity* entity);
// The jump shot's style.
int Mvs_HasJumpShotStyle(const SimEntity* entity);
int Mvs_IsJumpShotTurnNeg(const SimEntity* entity);
int Mvs_IsJumpShotSquare(const SimEntity* entity);
int Mvs_IsJumpShotTurnPos(const SimEntity* entity);
int Mvs_IsRimFinishTagged(const SimEntity* entity);
int Mvs_IsRimFinishDunkTagged(const SimEntity* entity);
// 1 while the entity falls or lies after a collision.
int Mvs_IsInFallReaction(const SimEntity* entity);
// 1 while the entity plays an emote move.
int Mvs_IsInEmoteMove(const SimEntity* entity);
// 1 while the entity stands in the take-charge stance.
int Mvs_IsInTakeChargeStance(const SimEntity* entity);
// Seconds the jumper still needs to reach the top of his jump.
float Mvs_GetTimeToJumpApex(const SimEntity* entity);

// Ends the current move and clears the move lock.
void Mvs_FinishMove(SimEntity* entity);
// Knocks the entity into a collision reaction, with the hit angle from his
// heading; nothing while he already reacts to one.
void Mvs_StartCollisionReaction(SimEntity* entity, int32_t hitAngle, int32_t value);
// Unless it already runs, starts the move that plays a random animation of
// the list, and remembers the list.
void Mvs_StartRandomAnimation(SimEntity* entity, const MoveAnimList* list);
// Drops the transient bits of the state flags.
void Mvs_ClearTransientFlags(MoveState* move);
void Mvs_ResetWalkOutState();
// Variant 0-7, or -1 for a random one.
void Mvs_SetIdleVariant(SimEntity* player, int variant);
// Players only: the move lock cleared and the default idle move.
void Mvs_ResetToIdle(SimEntity* entity);
// The current move's progress 0..1 while it runs, else 0.
float Mvs_GetMoveProgress(const SimEntity* entity);
// 1 when a dunk finish is open to the entity from where it is.
int Mvs_CanDunk(const SimEntity* entity);
void Mvs_StartLayupOrDunk(SimEntity* entity);
void Mvs_StartDunkAttempt(SimEntity* entity);
