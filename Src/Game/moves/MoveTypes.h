// The records of the move system that the rest of the game shares: the move
// descriptor, every entity's move state with its flags, the move parameter
// and hold records, the locomotion records and the shot parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Platform/ee/ee_memory.h"

struct LocomotionAnimRecord;
struct LocomotionSpeedBand;
struct MoveRequestQueueEntry;
struct SimEntity;

constexpr int kLocomotionBands = 10;

typedef void (*MoveStartFunction)(SimEntity* entity);

typedef void (*MoveUpdateFunction)(SimEntity* entity);

typedef void (*MoveEndFunction)(SimEntity* entity, AnimRef ref, int first, int second);

// A move is known by the address of its descriptor.
struct MoveDescriptor {
    uint32_t flags;               // kMoveDescLocomotion...
    MoveStartFunction start;
    MoveUpdateFunction update;
    MoveEndFunction end;
};

// The current move's parameters; each move lays out its own words.
constexpr int kMoveParamWords = 42;

struct MoveParamBlock {
    uint32_t words[kMoveParamWords];
};
static_assert(sizeof(MoveParamBlock) == 168);

constexpr int kMoveRequestQueueSize = 4;

// The hold record of a holding move (the contact or dribble pressure): it
// holds while its word is set or for its duration from its start.
struct MoveHoldRecord {
    int32_t word;
    float start;                  // simulation seconds
    float duration;               // s
    float value;                  // the contact strength or the pressure
};

// The ball handler's contact with a defender: the collision response records
// the opponent, the headings, the point and the new-contact word; the user
// control's contact step decides whether he is stopped or slides around, and
// for how long.
struct MoveHandlerContact {
    SimEntity* opponent;
    int32_t contactHeading;       // 16-bit angle recorded with the contact
    int32_t approachHeading;      // his heading when the contact was made
    int32_t isNew;                // set by the collision code; cleared by every step
    float timer;                  // s the current outcome lasts; -infinity none
    float start;                  // simulation time the side was chosen
    float time;                   // s spent in contact
    int32_t sideChosen;
    int32_t sideHeading;          // 16-bit angle around the defender
    float point[3];               // cm
    int32_t stepFrame;            // g_SimFrameNumber + 1 of the last step (0 none)
};

// A list of animations a move draws from.
struct MoveAnimList {
    int32_t count;
    const int32_t* animations;
};

// Where a spot or animation behaviour sends the entity, and how far it got.
constexpr int kMoveTargetPathPoints = 4;

struct MoveBehaviourTarget {
    uint32_t progress;            // kTargetProgress...
    float point[3];               // cm
    int32_t heading;              // 16-bit angle
    const MoveAnimList* anim;     // what the random-animation move plays on the way
    int32_t pathIndex;
    int32_t pathCount;
    float path[kMoveTargetPathPoints][3];
};

// stateFlags bits the move system and locomotion keep (the modules name theirs).
constexpr uint64_t kStateBallLeft = 1ull << 0;

constexpr uint64_t kStateBallRight = 1ull << 1;

constexpr uint64_t kStateShotLock = 1ull << 14;          // MOVEFLAG_SHOT_LOCK

constexpr uint64_t kStateIdleFidget = 1ull << 20;

// Older names of bits the simulation reads.
constexpr uint64_t kMoveFlagShotInProgress = kStateShotLock;

constexpr uint64_t kMoveFlagScene = kStateIdleFidget;

// The shot moves' use of the parameter block.
struct ShotParams {
    uint32_t shotFlags;           // kShotFlag...
    float fallVelocity;           // rim finishes
    float finishRate;
    float startTime;              // s; the take-off time from take-off on
    float takeOffTime;
    float jumpHeight;             // cm added at the top
    float releaseWindow;          // s: half the airborne time
    int32_t facingOffset;         // facing minus the basket bearing at the start
    int32_t aimOffset;            // added to the basket bearing
    float drift[3];               // cm/s in the frame facing the basket
    int32_t shotKind;
    int32_t shotState;
    float chancePenalty;
    int32_t passWindowOpen;
    int32_t passRequest;
    int32_t penaltyApplies;
    int32_t airborne;
    float slideDelta[3];
    float slideVelocity[3];
    float slideDuration;
    float slideClock;
    float contactPenalty;
    Ptr32<const uint32_t> shotAnim;
};
static_assert(sizeof(ShotParams) <= sizeof(MoveParamBlock));

enum ShotKind : int32_t {
    SHOTKIND_STANDING = 0,
    SHOTKIND_SIDESTEP = 1,
    SHOTKIND_FADEAWAY = 2,
    SHOTKIND_RUNNING = 3,
    SHOTKIND_PUMPFAKE = 5,
    SHOTKIND_POST_SQUARE = 6,
    SHOTKIND_POST_TURN = 7,
};

enum ShotState : int32_t {
    SHOTSTATE_GATHER = 0,
    SHOTSTATE_RISING = 1,
    SHOTSTATE_HANG = 2,
    SHOTSTATE_RELEASING = 3,
    SHOTSTATE_RELEASED = 4,
    SHOTSTATE_DONE = 5,
};

constexpr uint32_t SHOTFLAG_AIRBORNE = 0x40;

typedef float (*LocomotionCallback)(SimEntity* entity, const LocomotionSpeedBand* band,
                                    const LocomotionAnimRecord* record, AnimRef ref);

struct LocomotionAnimRecord {
    uint32_t kind;
    AnimRef animation;
    int32_t lowestTurn;     // the turn angles covered, -32768..32768
    int32_t highestTurn;
    int32_t turn;           // the clip's own turn (kind 4)
    float lowestRate;       // playback rates at the band's lower and upper speed
    float highestRate;
    const MoveDescriptor* move;
    LocomotionCallback startCallback;    // the playback rate of a starting clip
    LocomotionCallback updateCallback;   // the turn rate (65536ths per second), kinds 1 and 2
};

// Neighbouring bands overlap a little: the controller's hysteresis.
struct LocomotionSpeedBand {
    float lower;
    float upper;
    const LocomotionAnimRecord* first;   // none: an unused slot
};

struct LocomotionSet {
    LocomotionSpeedBand bands[kLocomotionBands];
};

// A class list is a row of these in increasing height; the last ends at
// kLocomotionTallest.
struct LocomotionHeightClass {
    const LocomotionSet* set;
    float minHeight;        // cm
    float maxHeight;
};

typedef int (*MoveRequestRun)(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);

struct MoveRequestQueueEntry {
    int32_t code;
    MoveRequestRun run;
    uintptr_t data;
};

// One per requested code in an on-court player's table.
struct MoveRequestHandler {
    int (*accept)(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
    int (*interrupt)(SimEntity* entity);
    uint32_t flags;               // kMoveRequestRunsLocked
};

struct MoveState {
    int32_t stateIndex;           // requested code the move runs for; -1 started directly
    const MoveDescriptor* descriptor;
    float moveTime;               // seconds in the current move
    int32_t heading;              // the heading the locomotion turns (16-bit angle)
    int32_t heldHeading;          // the facing while kMoveFlagHeadingHeld is set
    const LocomotionSet* locomotionSet;
    const LocomotionSpeedBand* locomotionBand;
    const LocomotionAnimRecord* locomotionRecord;
    AnimRef overrideAnim;         // replaces an idle record's clip; cleared when another plays
    AnimRef idleOverrideAnim;     // the second override (the playlist's next animation)
    uint32_t moveFlags;           // kMoveFlagLocked, kMoveFlagHeadingHeld
    const MoveDescriptor* previousDescriptor;
    float previousMoveTime;
    uint64_t stateFlags;          // kState...
    MoveParamBlock params;
    const LocomotionHeightClass* locomotionClass;   // a player's current class list

    // The bump record of the planted-player contact.
    SimEntity* bumpPartner;
    int32_t bumpWord;
    float bumpPartnerPos[3];
    int32_t bumpBearing;
    int32_t bumpPartnerFacing;
    int32_t bumpBasketBearing;
    float bumpValue;
    float bumpSpread;
    float bumpWeight;
    float bumpWindow;
    float bumpTime;
    float bumpProtection;

    float speedScale;             // the locomotion clips' pace, set at each clip start
    float moveStartTime;          // simulation time the current run began, -1 none
    float stumbleDeadline;
    float releasePoint[3];        // cm
    float pivotPoint[3];          // cm, the pivot foot when a pivot starts
    float actionContactTime;

    // The move modules' working words.
    int32_t shotVariant;
    int32_t shotVariant2;
    uint32_t shotStyleFlags;
    float shotFancyness;
    int32_t stealVariant;
    float deadline;               // simulation seconds
    float value;                  // the move's progress value (a block or contest: how committed)
    float contactPenalty;         // the shot's make chance lost to contact during it; 0 at every shot start
    float stopDrift;              // simulation time a jumper gave way in the air; while set jumps stop drifting
    MoveHoldRecord hold;

    float sprintStartTime;        // start of the current sprint, -1 none
    float holdDeadline;           // simulation seconds until which holdMode stays
    int32_t holdMode;             // ball-holder stance 0..3
    int32_t holdArmed;
    int32_t holdStanceFlag;

    int32_t behaviourIdle;        // 1 while no behaviour drives the player
    int32_t lookState;            // 0 not looking, 2 looking at the target, 1 released
    float lookTarget[3];          // cm

    // Written by the animation events.
    int32_t handPose[2];          // left, then right hand pose 0-7, drawn by the player model
    int32_t eventWords[3];        // dribble, post-up and shot words

    float fidgetTime;
    int32_t guardState;           // 0..4
    SimEntity* guardTarget;
    int32_t celebrationKind;      // 0..2
    float celebrationTime;
    int32_t postureKind;          // an extra actor's posture 1-3 (0 reads as 1)

    // The head look-at record and the face. lookState is the look mode;
    // lookAt holds the eye pitch and yaw (65536ths, relative to the head)
    // that the face drawing reads.
    int32_t lookAt[2];
    int32_t blend[2];
    int32_t faceClip;             // the face clip shown and how long it has run
    float clipTime;
    float headRotation[4];        // w, x, y, z: the head joint's local rotation
    float gazePoint[3];           // cm: the world point the eyes fixate
    AnimRef scriptedAnim;         // the idle or wait variation the entity plays

    MoveRequestHandler* requestHandlers;   // 96 of them for an on-court player, else null
    MoveRequestQueueEntry requestQueue[kMoveRequestQueueSize];
    int32_t queueHead;
    int32_t queueCount;

    // The behaviours' working words.
    float benchSeat[2];           // x, z
    float walkTarget[2];          // x, z
    int32_t requestedMove;
    float scriptedOffset[2];      // x, z: where a scripted move puts the body
    int32_t catchWord;            // cleared when the player catches the ball
    const MoveAnimList* animList; // the list the current animation move draws from
    MoveBehaviourTarget target;   // the list, its count, mode and index are the playlist's
    int32_t idleVariant;          // 0-7

    // The animation playlist: a null-terminated list, its length, mode and
    // index, and the list queued after it.
    const AnimRef* playlist;
    int32_t playlistCount;
    int32_t playlistMode;
    int32_t playlistIndex;
    const AnimRef* playlistQueued;

    float contactTime;            // simulation time of the last body contact
    int32_t contactFlag;
    SimEntity* entity;
    int32_t passIdle;             // 1 while no pass behaviour drives the passer
    MoveHandlerContact handlerContact;
};

// moveFlags.
constexpr uint32_t kMoveFlagLocked = 1u << 0;

// The walk-out's animation lists L0-L8 and the shoot-around's two.
constexpr int kMoveWalkOutLists = 9;
