// The animation events: the timed markers a channel passes are dispatched
// through one table of 66 kinds. Most handlers hand the moment to the move
// system, choosing the move operation by the property bits of the animation
// that fired; others post a game event, play a sound, shake a controller,
// make a basket react or set a hand pose. The operations of the other
// subsystems are reached through the callback slots below, which their
// owners fill in (an empty slot does nothing, an empty query answers 0).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct ControlRecord;
struct PlayerRecord;
struct SimBall;
struct SimEntity;

constexpr int kAnimEventKinds = 66;

enum : uint32_t {
    kAnimEventInterrupts = 1u << 0,   // cuts the step at the marker
    kAnimEventChannelA = 1u << 1,     // fires for channel A while the channels run apart
    kAnimEventChannelB = 1u << 2,
};

// kind, the firing channel's animation, the entity, the event's channel time.
typedef void (*AnimEventHandler)(uint32_t kind, AnimRef ref, SimEntity* entity, float time);

struct AnimEventKindEntry {
    uint32_t flags;
    AnimEventHandler handler;       // none: the kind does nothing
};

extern const AnimEventKindEntry g_AnimEventTable[kAnimEventKinds];

// Calls the handler of a marker's kind; kinds outside the table are ignored.
void Anim_DispatchEvent(uint32_t kind, AnimRef ref, SimEntity* entity, float time);

typedef void (*AnimEntityOp)(SimEntity* entity);
typedef void (*AnimEntityAnimOp)(SimEntity* entity, AnimRef ref);
typedef void (*AnimEntityAnimTimeOp)(SimEntity* entity, AnimRef ref, float time);
typedef int (*AnimEntityQuery)(const SimEntity* entity);

// The operations the handlers call, named after their owners' functions.
struct AnimEventCallbacks {
    // Moves (the move system's operations).
    AnimEntityOp postUpSetRate;              // Mvs_PostUpSetRate
    AnimEntityOp postUpSetFlag;              // Mvs_PostUpSetFlag
    AnimEntityAnimOp screenContact;          // Mvs_ScreenContact
    void (*tossJumpBall)();                  // Mvs_TossJumpBall
    void (*releasePass)(SimEntity* entity, float time);   // Mvs_ReleasePass
    AnimEntityOp lungeKnockBall;             // Mvs_LungeKnockBall
    AnimEntityOp releaseFreeThrow;           // Mvs_ReleaseFreeThrow
    AnimEntityOp releaseJumpShot;            // Mvs_ReleaseJumpShot
    AnimEntityOp jumpBallTip;                // Mvs_JumpBallTip
    AnimEntityOp blockSetJump;               // Mvs_BlockSetJump
    AnimEntityOp shotFollowUp;               // Mvs_ShotFollowUp
    AnimEntityOp grabBallInReachJump;        // Mvs_GrabBallInReachJump
    AnimEntityAnimTimeOp reboundContact;     // Mvs_ReboundContact
    AnimEntityOp catchBall;                  // Mvs_CatchBall
    AnimEntityAnimTimeOp reboundTipContact;  // Mvs_ReboundTipContact
    AnimEntityOp catchAlleyOop;              // Mvs_CatchAlleyOop
    AnimEntityAnimTimeOp stealContact;       // Mvs_StealContact
    AnimEntityOp grabLooseBall;              // Mvs_GrabLooseBall
    AnimEntityOp handFlagsLeft;              // Mvs_HandFlagsLeft
    AnimEntityOp handFlagsRight;             // Mvs_HandFlagsRight
    AnimEntityOp handFlagsBoth;              // Mvs_HandFlagsBoth
    AnimEntityOp setShotFlag;                // Mvs_SetShotFlag
    AnimEntityOp releaseLayup;               // Mvs_ReleaseLayup
    AnimEntityOp releaseDunk;                // Mvs_ReleaseDunk
    AnimEntityAnimOp reboundTakeOff;         // Mvs_ReboundTakeOff
    AnimEntityAnimOp blockTakeOff;           // Mvs_BlockTakeOff
    AnimEntityAnimOp jumpShotTakeOff;        // Mvs_JumpShotTakeOff
    AnimEntityAnimTimeOp shotTakeOff;        // Mvs_ShotTakeOff
    AnimEntityAnimTimeOp jumpBallTakeOff;    // Mvs_JumpBallTakeOff
    AnimEntityAnimTimeOp reboundTipTakeOff;  // Mvs_ReboundTipTakeOff
    AnimEntityAnimTimeOp stealTakeOff;       // Mvs_StealTakeOff
    AnimEntityAnimTimeOp reboundLand;        // Mvs_ReboundLand
    AnimEntityAnimTimeOp collisionLand;      // Mvs_CollisionLand
    AnimEntityAnimTimeOp jumpBallLand;       // Mvs_JumpBallLand
    AnimEntityAnimTimeOp reboundTipLand;     // Mvs_ReboundTipLand
    AnimEntityAnimTimeOp blockLand;          // Mvs_BlockLand
    AnimEntityAnimTimeOp passLand;           // Mvs_PassLand
    AnimEntityAnimTimeOp shotLand;           // Mvs_ShotLand
    AnimEntityAnimTimeOp stealLand;          // Mvs_StealLand
    AnimEntityOp genericLand;                // Mvs_OnReachAnimEnd
    AnimEntityOp setDribbleFlag;             // Mvs_EnableMoveSteering
    AnimEntityOp dribbleTimingA;             // Mvs_XOverSetExitRate
    void (*dribbleContinue)(SimEntity* entity, float time);   // Mvs_XOverDecideDirection
    AnimEntityOp dribbleTimingB;             // Mvs_XOverStartSideStep
    AnimEntityOp resetMotionModifier;        // Mvs_ResetRootMotionAdjust
    AnimEntityOp blockPeak;                  // Mvs_BlockPeak
    AnimEntityQuery isHeldByScreen;          // Mvs_IsHeldByScreen
    AnimEntityQuery isLungingForBall;        // Mvs_IsLungingForBall
    AnimEntityQuery isInBallReachJump;       // Mvs_IsInBallReachJump
    AnimEntityQuery isStealAttempt;          // Mvs_IsStealAttempt
    AnimEntityQuery rimGrabRefused;          // Mvs_RimGrabRefused
    // Physics.
    void (*setBodyCollisionAnim)(SimEntity* entity, int mode);   // Phy_SetBodyCollisionAnim
    // The game events.
    void (*ballHitFloor)(SimBall* ball);     // EVT_BallHitFloor
    // Audio.
    AnimEntityOp playRimRelease;             // Snd_PlayRimRelease
    AnimEntityOp playLand;                   // Snd_PlayLand
    AnimEntityOp playTip;                    // Snd_PlayTip
    AnimEntityOp playTipA;                   // Snd_PlayTipA
    AnimEntityOp playTipB;                   // Snd_PlayTipB
    AnimEntityOp playShoeSqueakStop;         // Snd_PlayShoeSqueakStop
    AnimEntityOp playShoeSqueakCut;          // Snd_PlayShoeSqueakCut
    AnimEntityOp playShoeSqueakSpin;         // Snd_PlayShoeSqueakSpin
    AnimEntityOp playGruntDunk;              // Snd_PlayGruntDunk
    AnimEntityOp playGruntEffortRandomA;     // Snd_PlayGruntEffortRandomA
    AnimEntityOp playGruntEffortRandomB;     // Snd_PlayGruntEffortRandomB
    AnimEntityOp playGruntEffortForAnims;    // Snd_PlayGruntEffortForAnims
    AnimEntityOp playFall;                   // Snd_PlayFall
    // Controllers.
    void (*rumbleLight)(ControlRecord* control);   // Con_RumbleLight
    void (*rumbleHeavy)(ControlRecord* control);   // Con_RumbleHeavy
    // The arena's baskets.
    void (*basketReact)(int event, int direction, PlayerRecord* player);   // Arena_BasketReact
    void (*setRimHold)(int basket, int held);                              // Arena_SetRimHold
};

extern AnimEventCallbacks g_AnimEventCallbacks;

// Back to the operations the program has now (empty slots for the rest).
void Anim_ResetEventCallbacks();

// Move-flag bits the handlers write.
constexpr uint64_t kMoveFlagEvent50 = 1ull << 24;
constexpr uint64_t kMoveFlagOnRim = 1ull << 36;

// Hand poses the handlers set (the player model draws them).
enum : int32_t {
    kHandPoseRelaxed = 0,
    kHandPoseDunk = 1,
    kHandPoseFlat = 2,
    kHandPoseOneFinger = 3,
    kHandPoseTwoFingers = 4,
    kHandPoseDefend = 5,
    kHandPoseFist = 6,
    kHandPoseRelax = 7,
};
