// Octree chunks (OCTR) and the trees built from them: a precomputed spatial
// tree of an arena scene whose boxes let a draw skip whole parts of the
// scene with a few frustum tests.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaTypes.h"

struct ZkScene;

// The OCTR type handler, at program start and shutdown.
void Octree_RegisterChunks();
void Octree_UnregisterChunks();

// Builds the run-time records of the OCTR item of that name in "STADIUM" for
// the scene: 1 when the tree was built and its walk from the root held, else
// 0 with the tree left unloaded and owning nothing. Bind the tree only on 1.
int Octree_Load(StadiumOctree* octree, ZkScene* scene, const char* itemName);
// The same over a tree's bytes (`bytes` from the first node on): the nodes
// must be 4-aligned; a child offset must be a whole node, lie after its
// parent and be reached once; children past the last node are cut.
int Octree_Setup(StadiumOctree* octree, ZkScene* scene, void* nodes, uint32_t bytes);
// The scene nodes, box corners and rest poses of a loaded tree.
void Octree_Bind(StadiumOctree* octree, ZkScene* scene);
// Frees the run-time records; the tree is unloaded.
void Octree_Free(StadiumOctree* octree);

// Walks a loaded tree against the frustum and hands every scene node it
// keeps to `visit`, in draw order.
void Octree_Walk(const StadiumOctree* octree, const StadiumFrustum* frustum, void (*visit)(ZkSceneNode*, void*),
                 void* user);
// Draws the bound scene through the tree; nothing when it is not loaded.
void Octree_Draw(const StadiumOctree* octree, const StadiumFrustum* frustum);

// The deepest tree accepted: an arena's boxes end long before.
constexpr int kOctreeMaxDepth = 32;
