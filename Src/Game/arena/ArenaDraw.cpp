/*
 * Draws an arena scene node through a replaceable function table, and poses a node's joints at
 * rest. Both calls ignore a null node or one without a mesh, so callers need not check first.
 */
#include "Game/arena/ArenaDraw.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"

namespace {

void DrawMesh(ZkSceneNode* node)
{
    ZkMesh_Draw(node->mesh, node->jointMatrices, node->materials, node->shapeWeights, node->orMask, node->andMask);
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

ArenaNodeDrawer g_ArenaNodeDrawer = {DrawMesh};

void Arena_DrawSceneNode(ZkSceneNode* node)
{
    if (node && node->mesh && g_ArenaNodeDrawer.draw)
        g_ArenaNodeDrawer.draw(node);
}

void Arena_PoseNodeAtRest(ZkSceneNode* node)
{
    if (!node || !node->mesh || !node->jointMatrices)
        return;
    const ZkMesh* mesh = node->mesh;
    const uint32_t joints = mesh->jointCount;
    if (joints == 0 || !mesh->joints)
        return;
    // Scratch for one 16-float identity per joint; when the heap has no room, the node simply
    // keeps the joint matrices it had.
    auto* local = static_cast<float*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), joints * 16u * sizeof(float)));
    if (!local)
        return;
    for (uint32_t j = 0; j < joints; ++j)
        for (int k = 0; k < 16; ++k)
            local[j * 16 + k] = kIdentity[k];
    ZkMesh_ComputeJointMatrices(mesh, node->jointMatrices, local, kIdentity);
    ZkHeap_Free(local);
}
