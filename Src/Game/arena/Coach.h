// The sideline coaches: their streamed face, skin and suit packages, their
// looks, heights and drawing.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zktexture.h"

struct TeamRecord;
struct ZkMatrix;
struct ZkScene;

constexpr int kCoachFaceCount = 370;
constexpr int kCoachSuitCount = 8;
constexpr int kCoachUsers = 4;
// The suit's sheen layer is blended over the suit at this alpha.
constexpr float kCoachSheenAlpha = 0.2f;

struct SidelineCoach {
    int32_t face;          // 0-369
    int32_t suit;          // 0-7
    ZkTexture* faceTexture;
    ZkTexture* skinTexture;
    ZkTexture* suitTexture;
    uint32_t skinPalette[256];
    uint32_t suitPalette[256];
    int32_t drawFrame;     // flips with every draw
    // The palettes as the graphics memory takes them, and the face and the
    // suit shown through them.
    ZkClut skinClut;
    ZkClut suitClut;
    ZkTexture faceLook;
    ZkTexture suitLook;
    ZkTexture armLegLook;  // the global arms' and legs' texture in his skin
    // His draw packets, baked with his looks bound: two, one per value of
    // the draw-frame toggle, as the last frame's may still be read.
    ZkMeshCache caches[2];
    int32_t cached;        // 1 once both are built
};

struct CoachSideline {
    int32_t ready;
    ZkScene* scene;
    // The model's own skin and suit, for a look never made and after the game.
    ZkTexture* ownSkin;
    ZkTexture* ownSuit;
    ZkTexture* ownArmLeg;
    ZkTexture* ownSheen;
    ZkTexture* armLegTexture;   // "ArmLegTex" of the global package
    ZkScene* reflection;        // "refcoach", the coaches' floor reflection, or none
    SidelineCoach coaches[2];
};

const CoachSideline* Coach_GetSideline();
// 0 in practice and gym rat games.
int Coach_AreShown();
// The face of a team's coach: the team's id or, in a career game, the id of
// the user's coach who runs that team, modulo 370.
int Coach_PickFace(int teamId, int career, const int* userTeams, const int* userCoaches);
// Height in inches over the model's 72; 1.0 without a team or a height.
float Coach_HeightFactor(const TeamRecord* team);

void Coach_LoadPackages();
void Coach_UnloadPackages();
void Coach_SelectLooks();
void Coach_BuildMaterials();
void Coach_Free();
float Arena_GetCoachHeightFactor(int team);
