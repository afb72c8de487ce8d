// The small records the animation subsystem shares with the rest of the game:
// animation references, quaternions and blend joints, key-frame references,
// root-motion samples, the root-motion modifier a physics body carries, and
// the event markers of the animation data.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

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
