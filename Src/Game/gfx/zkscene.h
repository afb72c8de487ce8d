// Scenes: a model or a small animated set loaded from one "SCNE" chunk (or
// "HiSn", the same at the top of the heap): a node hierarchy whose nodes
// carry meshes, the materials, textures and palettes those meshes use,
// cameras and lights, and the curves, channels, transform and colour
// records of its animation. Loading checks the chunk against its bytes and
// makes it usable (relocation); drawing draws every visible node with a
// mesh; private instances share the loaded data.
//
// The records are stored as they stand in the chunk body; pointers there are
// self-relative (value v at field address f means f + v - 1, 0 none) until
// relocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkview.h"
#include "Platform/ee/ee_memory.h"

struct ZkClut;

// An animation curve: segments of cubic polynomials, one per key.
struct ZkCurve {
    Ptr32<const char> name;
    float startSeconds;
    float endSeconds;
    float startTicks;           // 1/300 s
    float endTicks;
    uint32_t keyCount;
    Ptr32<uint16_t> keyTimes;   // ticks, non-decreasing
    Ptr32<float> coefficients;  // per key: cubic, quadratic, linear, constant
};
static_assert(sizeof(ZkCurve) == 32);

// A matrix built from scale, rotation and translation (the low three bits of
// kind choose which).
struct ZkSceneTransform {
    Ptr32<float> target;        // 16 floats
    uint32_t kind;
    float scale[3];
    float rotation[3];          // 65536ths of a turn
    float translation[3];
};
static_assert(sizeof(ZkSceneTransform) == 44);

struct ZkSceneColor {
    Ptr32<ZkMaterial> material;
    float rgba[4];
};
static_assert(sizeof(ZkSceneColor) == 20);

struct ZkSceneNode {
    Ptr32<const char> name;
    Ptr32<const char> meshName;   // bind the mesh of this name on load, or none
    Ptr32<ZkMesh> mesh;
    uint32_t orMask;              // draw flags to set
    uint32_t andMask;             // draw flags to keep
    Ptr32<float> jointMatrices;   // 4 x 4 per joint of the mesh
    Ptr32<ZkMaterial> materials;  // the materials the mesh's batches index
    Ptr32<float> shapeWeights;    // one per shape of the mesh
    float matrix[16];             // root of the mesh's joint hierarchy
};
static_assert(sizeof(ZkSceneNode) == 96 && offsetof(ZkSceneNode, jointMatrices) == 20 &&
              offsetof(ZkSceneNode, matrix) == 32);

struct ZkScene {
    Ptr32<const char> name;
    float time;                   // seconds
    uint32_t flags;               // kZkSceneLoop, kZkSceneWrapped
    uint32_t nodeCount;
    Ptr32<ZkSceneNode> nodes;
    uint32_t curveCount;
    Ptr32<ZkCurve> curves;
    uint32_t channelCount;
    Ptr32<Ptr32<ZkCurve>> channelCurves;
    Ptr32<Ptr32<float>> channelTargets;
    Ptr32<uint16_t> keyCache;     // the key each channel used last
    uint32_t transformCount;
    Ptr32<ZkSceneTransform> transforms;
    uint32_t colorCount;
    Ptr32<ZkSceneColor> colors;
    uint32_t cameraCount;
    Ptr32<ZkSceneCamera> cameras;
    uint32_t lightCount;
    Ptr32<ZkSceneLight> lights;
    uint32_t meshCount;
    Ptr32<ZkMesh> meshes;
    uint32_t materialCount;
    Ptr32<ZkMaterial> materials;
    uint32_t textureCount;
    Ptr32<ZkTexture> textures;
    uint32_t paletteCount;
    Ptr32<ZkClut> palettes;
    uint32_t fontRecordCount;
    Ptr32<ZkFontSceneRecord> fontRecords;
    uint32_t instance;            // 0 in a loaded scene, 1 in an instance
    Ptr32<void> ownBlock;         // the instance's own memory, or none
    uint32_t copyFlags;
};
static_assert(sizeof(ZkScene) == 128);
static_assert(offsetof(ZkScene, nodes) == 16 && offsetof(ZkScene, channelCurves) == 32 &&
              offsetof(ZkScene, transforms) == 48 && offsetof(ZkScene, cameras) == 64 &&
              offsetof(ZkScene, meshes) == 80 && offsetof(ZkScene, textures) == 96 &&
              offsetof(ZkScene, fontRecords) == 112 && offsetof(ZkScene, copyFlags) == 124);

constexpr uint32_t kZkSceneLoop = 1u << 0;
constexpr uint32_t kZkSceneWrapped = 1u << 1;

// Instance copy flags (with the mesh flags of zkmesh.h passed on).
constexpr uint32_t kZkSceneCopyMaterials = 1;
constexpr uint32_t kZkSceneCopyJointMatrices = 2;
constexpr uint32_t kZkSceneCopyShapeWeights = 4;

int ZkScene_Relocate(ZkScene* scene, void* transient);
void ZkScene_Unrelocate(ZkScene* scene);
int ZkScene_RelocateNode(ZkSceneNode* node, ZkMesh* meshes, int meshCount);
int ZkScene_UnrelocateNode(ZkSceneNode* node);
int ZkCurve_Relocate(ZkCurve* curve);
int ZkCurve_Unrelocate(ZkCurve* curve);

int ZkScene_Draw(ZkScene* scene);
// The scene's material of that exact name, or null.
ZkMaterial* ZkScene_FindMaterial(ZkScene* scene, const char* name);
int ZkScene_ApplyCamera(ZkScene* scene, const char* cameraName, ZkView* view);
uint32_t ZkScene_GetInstanceSize(const ZkScene* scene, uint32_t flags);
ZkScene* ZkScene_CreateInstance(ZkScene* scene, uint32_t flags, void* buffer);

// The scene's time (its animation is evaluated elsewhere): 1 while the time
// lies in the range of the scene's first curve.
int ZkScene_SetTime(ZkScene* scene, float seconds);
// The time range of the scene's first curve (its timeline): both 0 for no
// scene or a scene without curves.
void ZkScene_GetTimeline(const ZkScene* scene, float* start, float* end);
int ZkScene_AdvanceTime(ZkScene* scene, float seconds);
int ZkScene_Evaluate(ZkScene* scene);
// The evaluation at a time of the caller's, with the caller's key cursors
// (one per channel), for figures that share one model at times of their own.
int ZkScene_EvaluateAt(ZkScene* scene, float seconds, uint16_t* keyCache);

int ZkScene_ChunkRegister();
int ZkScene_ChunkUnregister();
// Checks a scene chunk's resident part (`size` bytes from `body`, the item
// record first, pointers still self-relative): every count, table, name and
// self-relative pointer must lie in it, records apart from one another and
// from the data that is written at run time, batch packets well formed with
// their UNPACKs inside VU1 memory, shape deltas on position data. Answers why
// it is refused, or none.
const char* ZkScene_CheckChunk(const uint8_t* body, uint32_t size);

// Sets the colour of every material of the scene.
void ZkScene_SetMaterialColors(ZkScene* scene, const float rgba[4]);

// 1 when the node may be visible: with f = (mesh flags A | node OR mask |
// view OR mask) & (mesh flags B & node AND mask & view AND mask), flag 0x40
// makes it visible at once; otherwise the mesh's bounding-sphere centre
// through the node's first joint matrix is tested against the view between
// its near and far distances, the near distance pushed out by twice the
// radius with flag 0x80.
int ZkSceneNode_IsVisible(const ZkSceneNode* node, const ZkView* view);
inline int ZkScene_IsNodeVisible(const ZkSceneNode* node, const ZkView* view) { return ZkSceneNode_IsVisible(node, view); }
