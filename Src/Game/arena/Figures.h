// Sideline figures: the photographers, statisticians, cameramen, VIPs, ball
// boys, extras and cheerleader figures the stadium's "markers" scene places
// around the court (and their mirrored copies for the floor reflection).
// Each marker gets one animated instance of its figure type; each instance
// runs a small pose graph whose moves between down and up poses follow the
// crowd's mood.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkMeshCache;
struct ZkScene;
struct ZkSceneNode;
struct ZkTexture;

constexpr int kFigureTypeCount = 36;
constexpr int kFigureMaxLevels = 5;
constexpr int kFigureGroupCount = 3;
constexpr float kFigureScaleMin = 0.95f;
constexpr float kFigureScaleSpread = 0.1f;
constexpr float kFigurePoseTicksPerSecond = 300.0f;
constexpr float kFigureReplayTicksPerSecond = 60.0f;
constexpr int kFigurePacketsPerInstance = 2;

enum FigureGroupKind : int32_t {
    kFigureGroupPeople = 1,
    kFigureGroupCheerleaders = 2,
    kFigureGroupCalm = 3,   // counted, no type uses it
};

enum FigureGroupState : int32_t {
    kFigureLowering = 1,
    kFigureDown = 2,
    kFigureRising = 3,
    kFigureUp = 4,
};

struct FigurePoseState {
    float startTime;         // seconds
    float minHold;
    float maxHold;
    int8_t transitions[4];   // -1 none
    uint8_t weights[4];
    int8_t changeTransition; // played for a requested change
    int8_t changeState;      // reached at once on a requested change, -1: the transition
    uint8_t unused[2];
};
static_assert(sizeof(FigurePoseState) == 24);

// Plays the model's animation from start to end, backwards when the end
// lies before the start.
struct FigureTransition {
    float startTime;
    float endTime;
    int32_t endState;
};
static_assert(sizeof(FigureTransition) == 12);

struct FigureLevel {
    const char* nodeName;
    float distance;
    uint32_t word;
};

struct FigureType {
    const char* name;
    const char* sceneName;
    uint32_t copyFlags;      // 0: the shared scene, else a private instance
    const char* nodeName;
    int32_t groupKind;
    const FigurePoseState* states;
    int32_t stateCount;
    const FigureTransition* transitions;
    int32_t transitionCount;
    const char* textureName; // optional
    FigureLevel levels[kFigureMaxLevels];
    // Run time.
    ZkScene* model;
    ZkSceneNode* node;
    ZkTexture* texture;
    ZkSceneNode* levelNodes[kFigureMaxLevels];
    void* instanceBlock;     // the private instance's memory
};

struct FigureInstance {
    Ptr32<FigureType> type;
    Ptr32<float> matrices;    // root, then one per joint
    float evaluatedTime;      // NaN at creation
    Ptr32<uint16_t> cursors;  // one per animation channel of the model
    int32_t groupState;       // FigureGroupState
    int32_t inTransition;
    int32_t index;            // pose state, or transition while in one
    float time;
    float hold;
};
static_assert(sizeof(FigureInstance) == 36);

struct FigureGroup {
    int32_t kind;
    int32_t total;
    int32_t active;
};

struct FigureVariant {
    const char* typeName;
    const char* materialName;
    const char* texture;      // name, or format with low >= 0; null hides
    const char* packageName;  // null: "GAMEDATA"
    int32_t low;
    int32_t high;
};

struct FigureState {
    int32_t loaded;
    ZkScene* markers;
    FigureType* types;
    int32_t count;
    FigureInstance* instances;
    FigureGroup groups[kFigureGroupCount];   // kinds 2, 3, 1
    void* block;
    int32_t drawn;   // instances handed to the last draw
    // Two draw packets an instance, in instance order (a heap block of
    // their own); baked 0: drawn live.
    ZkMeshCache* packets;
    int32_t baked;
    int32_t drawFrame;   // flips with every draw
};

int Figures_Load();
void Figures_Free();
void Figures_Update(float dt);
void Figures_Draw();
// 1 when some descriptor of that type has the material.
int Figures_SetTexture(const char* typeName, const char* materialName, ZkTexture* texture);

const FigureState* Figures_GetState();
const FigureType* Figures_GetTypeTable();
const FigureVariant* Figures_GetVariants(int* count);

// The steps of the update, for one group and one instance.
void Figures_BalanceGroup(FigureInstance* instances, int count, FigureGroup* group, float fraction);
void Figures_StepPose(FigureInstance* instance, float dt);
// The model's pose at the instance's time into its matrices (only when the
// time changed).
void Figures_EvaluatePose(FigureInstance* instance);
