// The three referees' models: one shared scene, each referee with his own
// face, skin colour and height for the game, drawn from packets baked at
// load. Practice games have no referee models.
#pragma once

#include <cstdint>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zktexture.h"

struct ZkMatrix;
struct ZkResItem;
struct ZkSceneNode;

constexpr int kRefereeCount = 3;
// The textures bound to the referee's materials, in the order of the names.
constexpr int kRefereeParts = 3;
extern const char* const g_RefereePartMaterials[kRefereeParts];

struct RefereeLooks {
    ZkTexture* face;         // face texture of "RefFaces"
    ZkTexture skinTexture;   // the global arm-and-leg texture through skinClut
    ZkClut skinClut;         // 256 colours from skinColours
    ZkResItem* skinColours;  // the "RefSkins" item
    float sizeScale;         // height in inches / 72
};

struct RefereeModel {
    ZkSceneNode* node;                   // first node of the referee's scene instance
    ZkTexture* textures[kRefereeParts];  // bound to the part materials
    ZkMeshCache caches[2];               // baked packets, used in turn
    int32_t cacheIndex;                  // cache of the next draw
};

// The streamed look packages, from program start to shutdown.
void Model_LoadRefereePackages();
void Model_UnloadRefereePackages();
// The number of the first referee's looks for a home team id (1-9); the
// second and third referee take the next two.
int Model_GetRefereeLookNumber(int32_t homeTeamId);
// Picks the referees' faces and skins; asking early lets their items
// stream in before the load.
void Model_ChooseRefereeLooks();
// Referee 1-3; null for any other.
const RefereeLooks* Model_GetRefereeLooks(int referee);
const RefereeModel* Model_GetRefereeModel(int referee);
// The shadow the referees cast, or null.
ZkMesh* Model_GetRefereeShadowMesh();
