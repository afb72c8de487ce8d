// The cheerleaders: their packages, their looks (faces, skin tones and the
// home team's uniform colours), their heights and their drawing.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zktexture.h"

struct TeamRecord;
struct ZkMatrix;
struct ZkMesh;
struct ZkRandom;
struct ZkScene;

constexpr int kCheerCount = 8;
constexpr int kCheerLevels = 2;
constexpr int kCheerPaletteSize = 256;
// The skin tones fill these entries of a cheerleader's palette.
constexpr int kCheerSkinFirst = 192;
constexpr int kCheerSkinLast = 239;
// The uniform's three colour ramps: entries 0-47, 48-95 and 96-143.
constexpr int kCheerRampLength = 48;
constexpr int kCheerRamps = 3;

struct Cheerleader {
    ZkTexture* face;
    uint32_t palette[kCheerPaletteSize];
    float heightFactor;   // her height in inches over the model's 72
    // Her palette as the graphics memory takes it, and the face and the
    // uniform shown through it.
    ZkClut clut;
    ZkTexture faceLook;
    ZkTexture uniformLook;
    int32_t dressed;      // the looks hold her palette
    // Her draw packets in her looks: per level of detail, two that the
    // draws alternate (the last frame's may still be read).
    ZkMeshCache packets[kCheerLevels][2];
    int32_t baked;        // 1 once all are built
    int32_t drawFrame;    // flips with every draw
};

struct CheerSquad {
    int32_t ready;        // set up for this game
    int32_t uniformSet;   // 0-2, or -1 without cheerleaders
    ZkScene* scenes[kCheerLevels];
    ZkMesh* shadow;
    ZkTexture* uniform;   // "cuniform" of the uniform set, or the model's own
    ZkTexture* ownFace[kCheerLevels];     // the models' own, for a face never dressed
    Cheerleader members[kCheerCount];
};

const CheerSquad* Cheer_GetSquad();
// 0 in practice and gym rat games.
int Cheer_AreShown();
// A height of 60 to 69 inches over the model's 72.
float Cheer_DrawHeightFactor(ZkRandom* random);
// Her palette: the face texture's colours (none: black), the skin palette's
// entries 192-239 when it holds them, and the uniform ramps in the home
// team's colours (none: left as they are).
void Cheer_BuildPalette(const ZkTexture* face, const uint8_t* skin, uint32_t skinBytes, const TeamRecord* home,
                        uint32_t* palette);

void Cheer_LoadPackages();
void Cheer_UnloadPackages();
void Cheer_LoadFaces();
void Cheer_UnloadFaces();
float Cheer_GetHeightFactor(int index);
// The marker hook: run for each cheerleader drawn in view, with her index and
// joints, after she is registered as a shadow caster. None is set by default;
// null takes it away.
typedef void (*CheerMarkerHook)(int index, const ZkMatrix* joints);
void Cheer_SetMarkerHook(CheerMarkerHook hook);
// Colour step of steps-1 along a linear ramp, per byte.
uint32_t Cheer_RampColor(uint32_t from, uint32_t to, int step, int steps);
