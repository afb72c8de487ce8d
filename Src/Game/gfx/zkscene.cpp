#include "Game/gfx/zkscene.h"

#include "Game/gfx/zkmaterial.h"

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
