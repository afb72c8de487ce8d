// Scenes: node trees with meshes, materials and animation.
#pragma once

#include <cstdint>

struct ZkMaterial;

struct ZkScene {
    uint32_t flags;
    float time;
    float length;
    int looping;
    int materialCount;
    ZkMaterial* materials;
};

void ZkScene_ChunkRegister();
void ZkScene_ChunkUnregister();
void ZkScene_AdvanceTime(ZkScene* scene, float seconds);
// Sets the colour of every material of the scene's meshes.
void ZkScene_SetMaterialColors(ZkScene* scene, const float rgba[4]);
void ZkScene_Draw(ZkScene* scene);
