// Meshes: the drawable part of a scene node. A mesh is a list of batches,
// each a prebuilt DMA packet of VIF1 codes and vertex data drawn with one
// material, joints for skinning and shapes (morph targets) applied to the
// vertex data. The records are stored as they stand in scene chunks
// (pointers self-relative there until relocated).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkArenaBlock;
struct ZkMaterial;
struct ZkTexture;
using ZkArenaBlockPtr = Ptr32<ZkArenaBlock>;

struct ZkJoint {
    Ptr32<const char> name;
    uint32_t unused0[2];
    int32_t parent;             // -1: none
    float pivot[3];             // offset in the parent
    uint32_t unused1;
    float bind[3];              // bind position, mesh space
    uint32_t unused2;
};
static_assert(sizeof(ZkJoint) == 48 && offsetof(ZkJoint, parent) == 12 && offsetof(ZkJoint, bind) == 32);

// A batch's data: a DMA packet (CNT tags with their VIF codes and data)
// ending with a RET tag, called in place by the draw.
struct ZkMeshBatch {
    uint32_t material;          // index into the draw's material array
    float lodBias;
    float uvDivisor;
    float uvBias;
    uint32_t flags;             // kZkMeshBatchDynamic
    Ptr32<uint8_t> data;
    uint32_t dataSize;
};
static_assert(sizeof(ZkMeshBatch) == 28 && offsetof(ZkMeshBatch, data) == 20);

constexpr uint32_t kZkMeshBatchDynamic = 1u << 1;

// A shape's delta stream (at `offset` in the mesh's shape data) is a run of
// groups: u32 batch index << 20 | byte offset of the group's first position
// in that batch's data; u32 vertex count << 20; the count x (dx, dy, dz)
// i16 deltas; for meshes of kind 0 another 3 x count bytes; padding to 4.
struct ZkMeshShape {
    Ptr32<const char> name;
    uint32_t vertexCount;       // of all its groups
    uint32_t offset;
    uint32_t unused;
};
static_assert(sizeof(ZkMeshShape) == 16);

enum : uint32_t { kZkMeshLit = 0, kZkMeshUnlit = 1, kZkMeshClipped = 2 };

struct ZkMesh {
    uint32_t unused0;
    Ptr32<const char> name;
    uint32_t kind;              // kZkMeshLit, kZkMeshUnlit, kZkMeshClipped
    float sphere[4];            // bounding-sphere centre (mesh space) and radius
    uint32_t flagsA;            // ORed into the draw flags
    uint32_t flagsB;            // ANDed with the caller's mask
    uint32_t jointCount;
    Ptr32<ZkJoint> joints;
    uint32_t unused1;
    // Three quadwords of VIF data sent once per list per draw: UNPACK to
    // quadwords 86 and 87 of the object scale (float words 1-3, joint count
    // in word 4) and the pivot (words 5-7).
    Ptr32<uint8_t> header;
    uint32_t batchCount;
    Ptr32<ZkMeshBatch> batches;
    uint32_t shapeCount;
    Ptr32<ZkMeshShape> shapes;
    Ptr32<int32_t> shapeWeights;   // weight now applied x 4096, one per shape
    Ptr32<uint8_t> shapeData;
};
static_assert(sizeof(ZkMesh) == 76);
static_assert(offsetof(ZkMesh, sphere) == 12 && offsetof(ZkMesh, flagsA) == 28 && offsetof(ZkMesh, joints) == 40 &&
              offsetof(ZkMesh, header) == 48 && offsetof(ZkMesh, batches) == 56 &&
              offsetof(ZkMesh, shapeWeights) == 68 && offsetof(ZkMesh, shapeData) == 72);

constexpr uint32_t kZkMeshHeaderBytes = 48;

// Draw flags.
constexpr uint32_t kZkDrawAlwaysVisible = 0x40;
constexpr uint32_t kZkDrawNearByRadius = 0x80;
constexpr uint32_t kZkDrawShareJoints = 0x800;
constexpr uint32_t kZkDrawHidden = 0x1000;
constexpr uint32_t kZkDrawAlwaysClip = 0x2000;

// Instance copy flags of meshes.
constexpr uint32_t kZkMeshCopyJoints = 0x10000;
constexpr uint32_t kZkMeshCopyDynamicBatches = 0x20000;
constexpr uint32_t kZkMeshCopyShapeWeights = 0x40000;
constexpr uint32_t kZkMeshCopyAny = 0x70000;

// Set internally when a draw needs the clipping microcode.
constexpr uint32_t kZkDrawClip = 0x40000000;

// The joint-block table: joint blocks of this frame by the matrix array they
// were made from (draws with kZkDrawShareJoints).
struct ZkMeshJointEntry {
    Ptr32<const float> matrices;
    Ptr32<float> block;
};
constexpr uint32_t kZkMeshJointEntries = 64;

struct ZkMeshModule {
    uint32_t residentJoints;     // VU1 address of the joint matrix preparation
    uint32_t residentClipped;    // and of the object matrices of clipped meshes
    uint32_t programs[3][3];     // per mesh kind, per material program choice
    ZkArenaBlockPtr tableBlock;
    Ptr32<ZkMeshJointEntry> table;   // none: sharing is off
    uint32_t ring;
};

// A mesh baked into a private packet per list (part 0 for list 0 or the
// overlay choice, part 1 for list 1) that each draw only patches and calls.
// The caller gives each used part a 16-aligned buffer of `size` bytes in EE
// memory; one cache is drawn at most once a frame, and instances alternate
// two caches from frame to frame (the last frame may still be on the DMA).
struct ZkMeshCachePart {
    uint32_t writePointer;
    Ptr32<uint8_t> buffer;
    uint32_t openTag;
    Ptr32<ZkTexture> lastTexture;
    uint32_t chainFirst, chainLast;   // link words of its first and last bind records
    uint32_t jointRef;                // address of the joint REF tag's address word
    uint32_t clipWord;                // address of the clip word
    uint32_t size;                    // bytes; 0: no packet for this list
    uint32_t table;                   // its bind records (count, then link word and texture each)
};
struct ZkMeshCache {
    ZkMeshCachePart parts[2];
};

// Starts the VU1 manager, the frame callbacks and the joint-block table. 1.
int ZkMesh_InitModule();
// Frees the GS state cache and the table, stops the VU1 manager. 1.
int ZkMesh_ShutdownModule();
const ZkMeshModule* ZkMesh_GetModule();
// Frame-start callback: clears the joint-block table and sends VU1 this
// frame's frame and depth buffers.
void ZkMesh_FrameStart();

int ZkMesh_Relocate(ZkMesh* mesh);
int ZkMesh_Unrelocate(ZkMesh* mesh);

// The private data an instance copy with these flags needs (0: none), laid
// out from a 128-aligned buffer.
uint32_t ZkMesh_GetInstanceSize(const ZkMesh* mesh, uint32_t flags);
// dest gets a copy of the record, then the private parts in `buffer`.
void ZkMesh_CopyInstance(const ZkMesh* mesh, ZkMesh* dest, uint32_t flags, void* buffer);

// Draws the mesh with its joints' world matrices (16 floats each) and the
// materials its batches index, into the frame's DMA lists; shape weights
// (one per shape, or none) are applied to the vertex data first.
void ZkMesh_Draw(ZkMesh* mesh, const float* jointMatrices, ZkMaterial* materials, const float* shapeWeights,
                 uint32_t orFlags, uint32_t andMask);
// out[j] = local[j] (translated by the joint's pivot) x the parent's result
// (the root matrix for a joint without a parent).
void ZkMesh_ComputeJointMatrices(const ZkMesh* mesh, float* out, const float* local, const float* root);
// Morphs the positions by the change of the shape's weight.
void ZkMesh_ApplyShapeWeight(ZkMesh* mesh, int shape, float weight);
ZkJoint* ZkMesh_FindJoint(const ZkMesh* mesh, const char* name);
void ZkJoint_GetPosition(const ZkJoint* joint, float out[3]);
int ZkMesh_FindShape(const ZkMesh* mesh, const char* name);

// Clears the cache and sets each part's size (at most what the build writes).
void ZkMesh_PrepareCache(const ZkMesh* mesh, ZkMaterial* materials, ZkMeshCache* cache);
// Writes the parts into their buffers: state header, list header with
// places for the joint block and the clip word, the batches' binds, state
// and CALLs, a RET.
void ZkMesh_BuildCachedPacket(const ZkMesh* mesh, ZkMaterial* materials, ZkMeshCache* cache);
// Steps of a draw up to the joint block, then each part patched and called
// with its bind records spliced onto the list's chain.
void ZkMesh_DrawCached(ZkMesh* mesh, const float* jointMatrices, const float* shapeWeights, uint32_t orFlags,
                       uint32_t andMask, ZkMeshCache* cache);
