// The sprite crowd: flat quads of the stadium's "CrowdQuad" scene showing
// one shared 256 x 256 texture of palette indices through four palettes
// (regular seats, home fans, away fans, the band). The texture is 64 cells
// of 16 x 64; each cell belongs to an animator, a small script player that
// every twentieth of a second copies the next sprite frame of its figure
// into the cell. Crowd events switch the animators to cheering, booing or
// watching sequences. Also the sprite package's chunk types (CTEX, CWDS) and
// the palette file "CrowdAnims.Pal".
#pragma once

#include <cstdint>

#include "Game/arena/ArenaTypes.h"
#include "Game/gfx/zkblit.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "Platform/ee/ee_memory.h"

struct ZkScene;

constexpr int kCrowdAnimators = 64;
constexpr int kCrowdKinds = 13;
constexpr int kCrowdSequencesPerKind = 6;
constexpr int kCrowdFigureFrames = 120;
constexpr int kCrowdPalettes = 4;
constexpr int kCrowdPaletteEntries = 256;
constexpr uint32_t kCrowdPaletteFileBytes = 4096;
constexpr int kCrowdCellWidth = 16;
constexpr int kCrowdCellHeight = 64;
constexpr int kCrowdStillKind = 12;        // the practice crowd: never scripted
constexpr int kCrowdStepsPerLoop = 40;     // an animator's clock wraps at 2 s
constexpr int kCrowdReactionEvents = 69;

// Script words: high byte 0 shows the sprite frame in the low byte;
// otherwise the word with its low byte cleared is a control opcode and the
// low byte its count.
enum : uint32_t {
    kCrowdOpBegin = 0x100,
    kCrowdOpRepeat = 0x200,
    kCrowdOpBlockEnd = 0x400,
    kCrowdOpHold = 0x800,
    kCrowdOpRepeatAlt = 0x1000,
};

// Reaction bits of the sequences' masks.
enum : int32_t {
    kCrowdReactIdle = 1,
    kCrowdReactCheer = 2,
    kCrowdReactInterest = 4,
    kCrowdReactFreeThrow = 8,
    kCrowdReactBigCheer = 16,
    kCrowdReactProtest = 64,
    kCrowdReactAway = 128,
    kCrowdReactGasp = 256,
};

struct CrowdAnimator {
    float time;                 // seconds on the animator's clock, 0 to 2
    int32_t sequence;           // 0-5 of its kind
    int32_t nextSequence;
    int32_t frame;              // trunc(time x frameRate)
    int32_t previousFrame;
    int32_t kind;               // 0-12
    int32_t shownWord;          // the script word last shown
    uint32_t opcode;            // the control opcode last met
    int32_t reaction;           // bit being played, -1 at start
    int32_t requestedReaction;  // equal to reaction when nothing is pending
    int16_t counter;
    int16_t loopStart;
    int16_t position;
};

struct CrowdSequence {
    const uint16_t* script;     // null: absent
    int32_t length;             // words
    uint32_t reactionMask;
};

struct CrowdState {
    int32_t animatorCount;
    CrowdAnimator animators[kCrowdAnimators];
    float frameRate;
    ZkTexture paletteTextures[kCrowdPalettes];   // regular, home, away, band
    ZkClut palettes[kCrowdPalettes];
    Ptr32<ZkTexture> crowdTexture;                // of the material "regular"
    ZkBlitDesc upload;                            // every sprite copy: one 16 x 64 cell
};

extern CrowdState g_Crowd;
// The sequences of every kind (a table, so that tests can play scripts of
// their own).
extern CrowdSequence g_CrowdSequences[kCrowdKinds][kCrowdSequencesPerKind];
// The reaction bit of every crowd event, by event number.
extern const int32_t g_CrowdReactionBits[kCrowdReactionEvents];

// The crowd events the crowd itself looks for.
enum : int32_t {
    kCrowdEventIntroFirst = 44,   // the five introductions, then the coach's (49)
    kCrowdEventIntroCoach = 49,
    kCrowdEventFreeThrowStand = 50,
    kCrowdEventFreeThrowScore = 53,
    kCrowdEventFreeThrowMiss = 54,
};

// At start-up: "CrowdAnims.Pal" into a cleared 4096-byte buffer (of the
// program's own, as it lives for the whole run), the first
// colour of each palette made see-through; nothing without the file.
void Crowd_LoadPaletteFile();
// The palette file's buffer (null before the load).
const uint8_t* Crowd_GetPaletteFile();
void Crowd_RegisterCtex();
void Crowd_UnregisterCtex();
void Crowd_RegisterCwds();
void Crowd_UnregisterCwds();
// After the crowd package is in: one texture record per image of the
// current sprite chunk. The chunk's numbers are checked against its body
// first; a chunk that does not hold what it says builds nothing.
void Crowd_BuildSpriteTextures();
void Crowd_UnloadAnimPackage();
// The sprite of a figure (1-13) and frame (1-120), or null.
ZkTexture* Crowd_FindSprite(int figure, int frame);

void Crowd_Init();
void Crowd_Load(ZkScene* crowdScene);
void Crowd_Update(float seconds);
void Crowd_Draw(const StadiumFrustum* frustum);
void Crowd_Unload();
void Crowd_OnCrowdEvent(int32_t crowdEvent, int32_t team);
// Entries first .. first + count - 1 of the palette: the blend of a and b at
// i / count, in the palette's entry format and index order.
void Crowd_WriteClutRamp(ZkClut* palette, int first, int count, uint32_t a, uint32_t b);

// The steps of the animators, for the stadium and tests.
int Crowd_PickKind();
void Crowd_InitAnimator(int index);
int Crowd_RequestReaction(CrowdAnimator* animator, int32_t bit);
void Crowd_StartNextSequence(CrowdAnimator* animator);
void Crowd_UpdateAnimator(int index, float seconds);
void Crowd_StepScript(CrowdAnimator* animator);
void Crowd_SetupMaterials(ZkScene* crowdScene);
void Crowd_ApplyTeamColours();
// The usage counts and weights of the kind choice.
const int32_t* Crowd_GetKindUsage();
const int32_t* Crowd_GetKindWeights();

// The start-up names of the two chunk registrations and the palette file.
void Crowd_RegisterChunkType();
void Crowd_UnregisterChunkType();
int Crowd_LoadAnimPalette();
