#include "Game/gfx/zkscene.h"

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkview.h"

#include <cmath>

void ZkScene_ChunkRegister() {}
void ZkScene_ChunkUnregister() {}

void ZkScene_AdvanceTime(ZkScene* scene, float seconds)
{
    if (!scene)
        return;
    scene->time += seconds;
    if (scene->length > 0.0f && scene->time >= scene->length) {
        scene->time = scene->looping ? std::fmod(scene->time, scene->length) : scene->length;
    }
}

void ZkScene_SetMaterialColors(ZkScene* scene, const float rgba[4])
{
    for (int m = 0; m < scene->materialCount; ++m)
        for (int i = 0; i < 4; ++i)
            scene->materials[m].color[i] = rgba[i];
}

void ZkScene_Draw(ZkScene*) {}

int ZkScene_IsNodeVisible(const ZkSceneNode* node, const ZkView* view)
{
    const ZkMesh* mesh = node->mesh;
    uint32_t meshFlags = mesh ? mesh->flagWord : 0;
    uint32_t meshMask = mesh ? mesh->flagMask : 0xFFFFFFFFu;
    uint32_t flags = (meshFlags | node->flagWord | view->orMask) &
                     (meshMask & node->flagMask & view->andMask);
    if (flags & 0x40u)
        return 1;
    if (!mesh || !node->jointMatrices)
        return 0;
    const float* m = node->jointMatrices;
    const float* s = mesh->sphere;
    float centre[3];
    for (int i = 0; i < 3; ++i)
        centre[i] = s[0] * m[0 + i] + s[1] * m[4 + i] + s[2] * m[8 + i] + m[12 + i];
    float top, left, width, height, nearZ, farZ;
    ZkView_GetProjection(view, &top, &left, &width, &height, &nearZ, &farZ);
    if (flags & 0x80u)
        nearZ += 2.0f * s[3];
    return ZkView_IsSphereVisible(view, centre, s[3], nearZ, farZ);
}
