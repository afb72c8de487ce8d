// Two-actor scenes: a matched pair of animations on two people who touch
// (or one animation on a single actor), the partner placed and turned so that
// the contact happens at the right place and moment. One scene runs at a
// time. Also the post-game scene that sends both teams into their winning or
// losing idles.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvTypes.h"

struct SimEntity;

constexpr int kAnimPairSceneTypes = 24;
constexpr int kAnimPairSceneVariants = 3;

enum AnimPairPlacement : uint32_t {
    kPairPlacementFixed = 0,     // at a fixed distance, or a single actor
    kPairPlacementContact = 1,   // the two contact points meet
};

struct AnimVec3 {
    float x, y, z;
};

// One scene type. The heights, times and offsets are derived from the
// animations at initialisation (contact placement only).
struct AnimPairSceneDef {
    AnimRef animA[kAnimPairSceneVariants];   // null ends the list
    AnimRef animB[kAnimPairSceneVariants];   // the partner animation of each variant
    float contactHeightA[kAnimPairSceneVariants];
    float contactHeightB[kAnimPairSceneVariants];
    float startTimeA[kAnimPairSceneVariants];     // s
    float startTimeB[kAnimPairSceneVariants];
    float contactTimeA[kAnimPairSceneVariants];   // s
    float contactTimeB[kAnimPairSceneVariants];
    AnimVec3 contactOffsetA[kAnimPairSceneVariants];
    AnimVec3 contactOffsetB[kAnimPairSceneVariants];
    int32_t yawOffset;              // 16-bit angle between the actors' frames
    int32_t partnerFacingOffset;    // fixed placement only
    float partnerDistance;          // cm, fixed placement only
    uint32_t placementMode;         // AnimPairPlacement
    uint32_t setPartnerHeight;      // the partner's body takes the placed height
    uint32_t variantCount;          // 1..3
    uint32_t contactKindA, contactKindB;     // the event marking the contact
    uint32_t contactJointA, contactJointB;   // joints of the player skeleton
    AnimVec3 localPointA, localPointB;       // in the joint's frame, cm
    uint32_t startAtEventA, startAtEventB;   // start at the first event 17
    uint32_t restorePartner;        // the partner goes back where he stood
    uint32_t immediateStart;        // non-zero: the moves start at once with these move flags
    uint32_t restoreInPregameOnly;
};

extern AnimPairSceneDef g_AnimPairScenes[kAnimPairSceneTypes];

// The running scene.
struct AnimPairSceneState {
    SimEntity* actorA;
    SimEntity* actorB;              // null for a single actor
    AnimRef animB;
    AnimRef animA;
    uint32_t finishedA;
    uint32_t finishedB;
    uint32_t done;                  // 1 while no scene runs
    int32_t type;
    float rateB;
    float contactTimeB;             // s
    uint32_t soundPlayed;
    uint32_t started;
    float savedPositionB[3];
    uint16_t savedFacingB;
    uint32_t lastSingleVariant;
};

// Tuning the debug tools may change.
struct AnimPairSceneTuning {
    float clearance;                // cm
    float extraClearance;           // cm, at a period end and at game over
    uint32_t faceByPose;
    uint32_t repeatScene;
    int32_t heightTolerance;        // inches, height-matched scene
    float drawThreshold;            // height-matched scene: 15 above, else 16
};

extern AnimPairSceneTuning g_AnimPairSceneTuning;

extern const BehaviorDescriptor g_AnimSceneActorA;
extern const BehaviorDescriptor g_AnimSceneActorB;
extern const BehaviorDescriptor g_AnimPostGameWinner;
extern const BehaviorDescriptor g_AnimPostGameLoser;

const AnimPairSceneState* Anim_GetPairSceneState();

uint32_t Anim_SceneActorAUpdate(SimEntity* entity, BhvWord* data);
uint32_t Anim_SceneActorBUpdate(SimEntity* entity, BhvWord* data);
uint32_t Anim_PostGameWinnerUpdate(SimEntity* entity, BhvWord* data);
uint32_t Anim_PostGameLoserUpdate(SimEntity* entity, BhvWord* data);
