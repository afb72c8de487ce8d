// The small records the animation subsystem shares with the rest of the game:
// animation references, quaternions and blend joints, key-frame references,
// root-motion samples, the root-motion modifier a physics body carries, and
// the event markers of the animation data.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ControlRecord;
struct PlayerRecord;
struct SimBall;
struct SimEntity;

// The animations of the program: a fixed table of animation numbers, each
// named in code by a pointer to a constant word that holds it.
constexpr int kAnimCount = 2523;

struct AnimNumberTable {
    uint32_t numbers[kAnimCount];  // numbers[i] = i
};

extern const AnimNumberTable g_AnimNumbers;

// An animation reference; null means no animation.
using AnimRef = const uint32_t*;

// The reference of an animation number (none outside the table).
inline AnimRef Anim_Ref(int number)
{
    return number >= 0 && number < kAnimCount ? &g_AnimNumbers.numbers[number] : nullptr;
}

// The standing animation, played in place of any animation without data.
constexpr int kAnimStand = 80;

inline constexpr AnimRef ANM_STAND = &g_AnimNumbers.numbers[kAnimStand];

// Quaternion {w, x, y, z}.
struct AnimQuat {
    float w, x, y, z;
};
static_assert(sizeof(AnimQuat) == 16);

// One joint of a decoded key frame, with the slerp angle towards the next
// frame worked out once (angle 0 selects the componentwise blend).
struct AnimBlendJoint {
    AnimQuat q;
    float invSin;                  // 1 / sin(angle)
    uint32_t angle;                // 65536ths of a turn
};
static_assert(sizeof(AnimBlendJoint) == 24);

// A cached key frame of a channel.
struct AnimFrameRef {
    Ptr32<const uint32_t> frame;   // the key frame's first packed rotation
    Ptr32<const uint32_t> anim;    // the AnimRef it belongs to
    float time;                    // seconds of play of the key frame
    Ptr32<AnimBlendJoint> buffer;  // the blend buffer it was decoded into
};
static_assert(sizeof(AnimFrameRef) == 16);

// Root motion over a step: offset in cm, the step's length in seconds and
// the turn in 65536ths of a turn.
struct AnimRootSample {
    float x, y, z;
    float dt;
    int32_t yaw;
};
static_assert(sizeof(AnimRootSample) == 20);

// What a move does to the root motion of its animation: scales, drifts, a
// height ramp and a smooth bump. Lives in the entity's physics body.
struct AnimMotionModifier {
    float yawScale;
    float yawRate;                 // 65536ths of a turn per second
    float xScale;
    float xDrift;                  // cm per second
    float zScale;
    float zDrift;
    float heightOffset;            // cm
    float heightScale;
    float heightRate;              // cm per second
    float clock;                   // seconds
    float bumpStart;
    float bumpPeak;
    float bumpEnd;
    float bumpHeight;              // cm
};
static_assert(sizeof(AnimMotionModifier) == 56);

// The reset values; the clock, the bump peak and its height stay as they are.
void Anim_ResetMotionModifier(AnimMotionModifier* m);

// A timed marker of the animation data: time in 1/2048 of an animation
// second; a list ends with the time kAnimMarkerEnd.
struct AnimEventMarker {
    uint16_t time;
    uint16_t kind;
};
static_assert(sizeof(AnimEventMarker) == 4);

constexpr uint16_t kAnimMarkerEnd = 65535;

// A marker passed by a step: its kind and the channel time it is reported at.
struct AnimEvent {
    uint32_t kind;
    float time;
};
static_assert(sizeof(AnimEvent) == 8);

// One playback channel.
struct AnimChannel {
    Ptr32<const uint32_t> anim;    // AnimRef
    float time;                    // seconds of play
    float rate;                    // multiplier of the frame time
    AnimFrameRef first;            // the cached key frames around the time
    AnimFrameRef second;
    float blendLength;             // channel time
    float invBlendLength;
    float blendClock;              // channel time since the blend began
    float blendWeight;
};
static_assert(sizeof(AnimChannel) == 60);

constexpr uint32_t kAnimStateBlendingB = 1u << 1;

constexpr uint32_t kAnimStateBlendingA = 1u << 2;

// Property bit 2: the animation holds the body's recorded animation and the ball.
constexpr uint32_t kAnimPropertyHold = 1u << 2;

// A start blends over this long.
constexpr float kAnimBlendTime = 1.0f / 6.0f;

// Flags: bit 0 channel A, bit 1 channel B, bit 2 resynchronise, bit 3 the
// start time holds.
constexpr uint32_t kAnimStartA = 1u << 0;

constexpr uint32_t kAnimStartB = 1u << 1;

constexpr uint32_t kAnimStartAtTime = 1u << 3;

// A curve of a curve triple: a point count and room for 15 points.
struct AnimCurve15 {
    uint32_t count;
    float points[15][2];
};
static_assert(sizeof(AnimCurve15) == 124);

// A sphere on a joint: centre in the joint's frame (or in the world, in a
// posed copy), radius in cm.
struct JointSphere {
    uint32_t joint;
    float x, y, z;
    float r;
};
static_assert(sizeof(JointSphere) == 20);

struct JointSphereSet {
    uint32_t count;
    Ptr32<JointSphere> spheres;
};
static_assert(sizeof(JointSphereSet) == 8);

// Bounds of a posed set: {min x, min z, max x, max z}.
struct JointSphereBounds {
    float minX, minZ, maxX, maxZ;
};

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

// A sample of the extra (ball) track: rotation, then the offset in cm.
struct AnimTrackSample {
    AnimQuat q;
    float x, y, z;
};

// Header flags.
constexpr uint32_t kKAnimLoops = 1u << 0;

constexpr uint32_t kKAnimFlagBlendWords = 1u << 30; // the blend words of the move are in use

// The fixed-size header of an animation, resident for the whole run. The four
// data fields hold offsets into the animation's decompressed block while the
// data is not resident, and addresses once the cache has loaded it.
struct KAnimHeader {
    uint32_t jointCount;           // packed rotations per key frame
    uint32_t frameCount;           // at least 1
    uint32_t flags;                // kKAnim...
    uint32_t properties;           // property bits, merged into the state's property word
    float framesPerSecond;         // key frames per animation second
    float timeScale;               // animation seconds per second of play
    float duration;                // seconds of play
    float rootSpeed;               // root travel speed
    float rootDisplacementX;       // total root displacement, sideways (cm)
    float rootDisplacementZ;       // total root displacement, forward (cm)
    int32_t strideCount;           // strides in a looping cycle
    float strideAmplitude;
    Ptr32<const uint32_t> rotations;           // F frames of J packed quaternions
    Ptr32<const int16_t> rootCurve;            // F records {x, y, z, yaw}
    Ptr32<const AnimEventMarker> events;       // ascending, ended by kAnimMarkerEnd
    uint32_t extraTrackCount;                  // 0 or 1
    Ptr32<const uint8_t> extraTrack;           // F keys of 12 bytes; 0 when none
};
static_assert(sizeof(KAnimHeader) == 68);

// The two-actor animations: a directory of two member records whose second
// word is the offset (from the directory) of a member's header; once the table
// is resolved those words hold the members' animation references.
struct KAnimPairMember {
    uint32_t word0;
    Ptr32<const void> header;
    uint32_t word2;
    uint32_t word3;
};

struct KAnimPairDirectory {
    KAnimPairMember members[2];
    uint32_t word;
};
static_assert(sizeof(KAnimPairDirectory) == 36);

// Where a pair puts its partner (member record 1) relative to its leader
// (member record 0), kept in the partner record's words 0, 2 and 3: the
// offset in the leader's frame (x sideways, z forward, cm, floats) and the
// partner's heading relative to the leader's (65536ths of a turn).
struct KAnimPairPlacement {
    float x, z;
    int32_t angle;
};

constexpr int kPlayerJointCount = 29;

// Channel A plays the upper body, channel B the legs and the root. The
// property word merges the property bits of both channels' animations.
struct AnimState {
    uint32_t properties;
    uint32_t maskA;
    uint32_t maskB;
    uint32_t maskFromA;
    uint32_t maskFromB;
    uint32_t maskFromBoth;
    uint32_t flags;                // kAnimState...
    Ptr32<const int32_t> mirror;   // g_PlayerSkeletonMirror
    uint32_t heading;              // 16-bit angle of the frame the root motion is read in
    float headingSin;
    float headingCos;
    Ptr32<AnimQuat> pose;
    float rootHeight;              // cm, before the entity's size scale
    float blendStartHeight;
    float blendEndHeight;
    AnimChannel chanA;
    AnimChannel chanB;
    AnimQuat poseJoints[kPlayerJointCount];
    AnimBlendJoint blend1[kPlayerJointCount];
    AnimBlendJoint blend2[kPlayerJointCount];
};
static_assert(sizeof(AnimState) == 180 + 29 * 16 + 2 * 29 * 24);

typedef void (*AnimRootCallback)(SimEntity* entity, AnimRootSample* sample);

typedef void (*AnimEndCallback)(SimEntity* entity, AnimRef ref, int channelA, int channelB);

// A row of the table of animation numbers. Header: at build time the row's
// AnimRef; once resolved its header or pair directory.
struct KAnimEntry {
    uint32_t id;
    Ptr32<const void> header;
    int16_t variant;
    uint16_t size;                 // 0 until the row is resolved
    uint32_t dataOffset;
};
static_assert(sizeof(KAnimEntry) == 16);

// What each row of the table names once it is resolved. The look-ups below
// are asked hundreds of times a tick, so they are inline.
enum : uint8_t {
    kKAnimRowNone = 0,
    kKAnimRowHeader = 1,
    kKAnimRowDirectory = 2,
};
