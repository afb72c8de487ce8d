// The animation events: the timed markers a channel passes are dispatched
// through one table of 66 kinds. Most handlers hand the moment to the move
// system, choosing the move operation by the property bits of the animation
// that fired; others post a game event, play a sound, shake a controller,
// make a basket react or set a hand pose. The operations of the other
// subsystems are reached through the callback slots below, which their
// owners fill in (an empty slot does nothing, an empty query answers 0).
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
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
