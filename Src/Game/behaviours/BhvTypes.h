// The records of the behaviours that the rest of the game shares: the
// behaviour descriptor and stack, and every entity's AI record with its flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ControlSnapshot;
struct SimEntity;

struct AiFaceExpression {
    int32_t animated;           // cycles through random presets
    float startTime;
    float endTime;              // faded out by then
    float level;
    float weights[3];
    float period;               // blend period, s
    float targetLevel;
    int32_t ids[3];
    int32_t phase;              // 0 hold, 1 rise, 2 fall
    int32_t queued;
    int32_t queuedAnimated;
    int32_t queuedIds[3];
    float queuedDuration;
    float queuedPeriod;
    float queuedTargetLevel;
    float queuedWeights[3];
};
static_assert(sizeof(AiFaceExpression) == 24 * 4);

struct AiHeadingSample {
    uint32_t heading;
    float time;
};

// Segment (L, 0) to (-L, 0) with radius r, and the rectangle's edges
// {x of A, x of B, z, z}.
struct AiCapsule {
    float endA[2];
    float endB[2];
    float radius;
    float front[4];
    float back[4];
};
static_assert(sizeof(AiCapsule) == 13 * 4);

struct AiMovementSample {
    uint32_t desiredHeading;
    float desiredSpeed;
    float achievedRatio;
};

// One data word of an entry; each behaviour lays out its own words.
union BhvWord {
    uint32_t u;
    int32_t i;
    float f;
    Ptr32<SimEntity> e;
};
static_assert(sizeof(BhvWord) == 4);

constexpr int kBhvDataWords = 32;

constexpr int kBhvStackSlots = 10;

using BhvUpdateFn = uint32_t (*)(SimEntity* entity, BhvWord* data);

using BhvEndFn = void (*)(SimEntity* entity, BhvWord* data);

// A kind of behaviour, known by its address.
struct BehaviorDescriptor {
    BhvUpdateFn update;
    BhvEndFn end;        // or null
    uint32_t flags;
};

struct BehaviorStackEntry {
    Ptr32<const BehaviorDescriptor> descriptor;
    BhvWord data[kBhvDataWords];   // never cleared by the stack
};
static_assert(sizeof(BehaviorStackEntry) == 132);

struct AiRecord {
    BehaviorStackEntry stack[kBhvStackSlots];   // slot 0 at the bottom
    int32_t stackDepth;
    uint32_t flags;                      // kAiFlag...
    int32_t contactStopped;              // another player stops him head-on
    int32_t contactSlide;                // he slides around another
    uint32_t slideHeadingA;
    uint32_t slideHeadingB;
    float lastCrossoverTime;
    float crossoverLockout;
    int32_t crossoverCount;
    int32_t crossoverStalled;
    int32_t crossoverBeaten;
    float postUpWindowStart;
    float lastBackDownEnd;
    int32_t backDownCount;
    float screenStartTime;
    float lastScreenContact;
    int32_t steerResultKind;             // SteerResultKind of the last steering call
    float steerTarget[3];
    Ptr32<SimEntity> blockingPlayer;
    float secondAvoidRadius;
    float probeOffset[3];                // in the entity's frame
    AiHeadingSample headingHistory[2];   // older first
    int32_t headingHistoryCount;
    int32_t headingHistoryValid;
    float bodyRadiusTarget;
    float bodyRadius;
    float bodyOffsetTarget[3];
    float bodyOffset[3];
    float footHalfWidthTarget;
    float footHalfWidth;                 // across the body
    float footHalfLengthTarget;
    float footHalfLength;                // along the facing
    float footCentreTarget[3];           // in the player's frame
    float footCentre[3];
    float footCentreVelocity[3];         // per second
    AiCapsule capsule;
    int32_t contactCount;                // this frame's contact normals
    float contactNormals[12][2];         // x, z
    int32_t movementIndex;               // the collision step's ring of the last 16 frames
    float movementSum;
    float movementMean;
    AiMovementSample movement[16];
    float steerVector[3];
    float pendingCatchTime;
    uint32_t offenceFlags;
    Ptr32<SimEntity> lastPasser;
    float lastPasserTimer;
    int32_t passPlan[3];
    float chaseLockout;
    uint32_t phaseMask;                  // update phase bits 1, 2, 4, 8
    int32_t staggerSlot;
    Ptr32<ControlSnapshot> snapshot;
    AiFaceExpression face;
    float driveCooldown;
    float crossoverCooldown;
    int32_t helpFlagA;                   // the team tactics' help record
    int32_t helpFlagB;
    float helpTime;
    float helpValue;
};
static_assert(offsetof(AiRecord, stackDepth) == 1320);
static_assert(offsetof(AiRecord, flags) == 1324);
static_assert(sizeof(AiRecord) == 1320 + 4 * 185);

// Delayed reaction kinds.
constexpr int32_t kReactionComplaint = 0;      // after a foul call

// AI flags.
constexpr uint32_t kAiFlagLooseBallCatch = 0x1;   // takes and chases a loose ball within reach

constexpr uint32_t kAiFlagRunNextFrame = 0x2;     // runs the stack next frame whatever the phase

constexpr uint32_t kAiFlagLeaveAlone = 0x4;       // the default contact response leaves him alone

constexpr uint32_t kAiFlagFrozen = 0x8;           // the stack does not run (a collision reaction)

constexpr uint32_t kAiFlagAutoControl = 0x10;     // mirrored into input flag 0x2000

constexpr uint32_t kAiFlagHoldDribble = 0x20;     // the pre-update leaves the holder's dribble dead

constexpr uint32_t kAiFlagUpdateRunning = 0x40;   // inside an update call

constexpr float kAiBodyRadius = 51.816f;       // times the size scale

constexpr float kAiBodyOffsetBack = 35.0f;     // offset z = scale x (51.816 - 35.0)

// Update result bits.
constexpr uint32_t kBhvPop = 0x1;        // pop this entry after the update (its end runs)
