// Scenes: node trees with meshes, materials and animation.
#pragma once

#include <cstdint>

struct ZkMaterial;
struct ZkView;

// A mesh's bounding sphere and the flag words that decide whether it is
// tested against the view.
struct ZkMesh {
    uint32_t flagWord;
    uint32_t flagMask;
    float sphere[4];      // centre x, y, z and radius, in the node's space
};

struct ZkSceneNode {
    uint32_t flagWord;
    uint32_t flagMask;
    ZkMesh* mesh;
    const float* jointMatrices;   // the node's first joint matrix (4 x 4, rows)
};

// Flag 0x40: always visible; flag 0x80: the near distance grows by twice the
// radius.
int ZkScene_IsNodeVisible(const ZkSceneNode* node, const ZkView* view);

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
