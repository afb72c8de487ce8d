// The head builder: every player's head texture made at load time from a
// stock head's skin, a hair and its masks, with short texts shaved into the
// hair, reduced to 128 x 128 with mip levels; the head's palette recolours
// the arm-and-leg skin and its morph data sets the face shape weights and
// bone girths. One job queue for all players, worked through by a frame
// callback over several frames; loading screens wait until it is idle.
#pragma once

#include <cstdint>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "Platform/ee/ee_memory.h"

struct PlayerRecord;
struct ZkScene;
struct ZkMaterial;

constexpr int kHeadFaceMorphs = 6;
constexpr uint32_t kHeadMorphDataBytes = 1540;
constexpr uint32_t kHeadWorkBytes = 668672;
constexpr int kHeadJobRing = 240;
constexpr int32_t kHeadCreatedBase = 5500;
constexpr int32_t kHeadCreatedHairBase = 900;

// Offsets in the work buffer.
enum : uint32_t {
    kHeadComposite = 0x00000,       // 256 x 256 u32, reduced in place
    kHeadSkinPalette = 0x40000,     // 256 u32, then the skin texels
    kHeadSkinTexels = 0x40400,
    kHeadArmLegPalette = 0x50400,
    kHeadHairPalette = 0x50800,     // then the hair texels and coverage
    kHeadHairTexels = 0x50C00,
    kHeadHairCoverage = 0x60C00,
    kHeadMaskSum = 0x70C00,
    kHeadReadBuffer = 0x80C00,
    kHeadSpare = 0xA1000,
};
constexpr uint32_t kHeadReadBytes = 132096;
constexpr uint32_t kHeadSpareBytes = 9216;
constexpr uint32_t kHeadSkinBytes = 1024 + 65536;
constexpr uint32_t kHeadPaletteBytes = 1024;
constexpr uint32_t kHeadPlaneBytes = 65536;

// What the builder keeps for one player (in his model instance).
struct HeadBuildRecord {
    Ptr32<PlayerRecord> player;
    ZkTexture headTexture;          // 128 x 128, 32 bits, 5 levels
    ZkTexture skinTexture;          // "ArmLegTex" bound to skinClut
    ZkClut skinClut;                // the arm-and-leg skin's 256 colours
    Ptr32<uint8_t> morphData;       // kHeadMorphDataBytes
    int32_t texHead;                // skin, texels and morph data
    int32_t paletteHead;            // arm-and-leg palette
    int32_t hair;                   // "Hairs" index; < 0 none
    int32_t mask[4];                // index in its group; < 0 none
    float faceMorph[kHeadFaceMorphs];
    char teamText[5];
    char secondText[3];
    uint8_t noHairText;
    uint8_t buildAtOnce;
    // The keep-morphs switch as it stood when this build was queued: a
    // roster player queued after a created one keeps his stock face.
    uint8_t keepMorphs;
    uint8_t built;                  // 1 once its head texture is made
    int32_t srcWidth, srcHeight;
    int32_t dstWidth, dstHeight;
};

struct HeadBakeParams {
    Ptr32<ZkTexture> texture;
    int32_t level;
    float scale;
    float bias;
};

// What the builder needs of the arena: a texture record sharing another's
// pixels with a palette of its own. Without it the arm-and-leg skin is not
// re-made (the record stays empty).
struct HeadBuildServices {
    void (*sharePalette)(ZkTexture* destination, ZkTexture* source, ZkClut* palette);
};
void Model_SetHeadBuildServices(const HeadBuildServices* services);

// Program start and end: the frame callback.
void Model_BuildPlayerStartModule();
void Model_BuildPlayerStopModule();
// A game's packages (or the player-creation screen) load: the work buffer,
// the two data files and the "BuildPlayer" package. Shutdown undoes it.
void Model_BuildPlayerInit();
void Model_BuildPlayerShutdown();
// 1 when no player build is pending.
int Model_IsPlayerBuildIdle();
void Model_BuildPlayerInitRecord(HeadBuildRecord* build);
// A created player's (or an edited preview player's) head sources.
void Model_BuildPlayerReadLooks(HeadBuildRecord* build, const PlayerRecord* player);
// A roster player's sources: the stock head with that head's hair and masks;
// noHairText keeps texts out of the hair (an afro covers them).
void Model_BuildPlayerSetRosterHead(HeadBuildRecord* build, int head, int noHairText);
// 1: the build is worked through within one step rather than over frames.
void Model_BuildPlayerSetAtOnce(HeadBuildRecord* build, int flag);
int32_t Model_GetHeadInfoHair(int32_t head);
int32_t Model_GetHeadInfoMask1(int32_t head);
int32_t Model_GetHeadInfoMask2(int32_t head);
int32_t Model_GetHeadInfoMask3(int32_t head);
int32_t Model_GetHeadInfoMask4(int32_t head);
// For the next build queued (created players set it to 1).
void Model_BuildPlayerSetKeepMorphs(int flag);
// Queues the jobs of one build; nothing while the builder is not set up or
// the ring has no room for them.
void Model_BuildPlayerEnqueue(HeadBuildRecord* build);
// Works the queue (through the frame pump) until no build is pending.
void Model_BuildPlayerWaitIdle();
// Waits until the builder is idle, then frees what the record holds.
void Model_BuildPlayerFreeRecord(HeadBuildRecord* build);
void Model_SetHairTextForPlayer(const PlayerRecord* player, const char* text);
void Model_SetSecondHairText(const PlayerRecord* player, const char* text);
// Every four-component vertex colour of the instance's batches drawn with
// the material takes the texture's alpha at its texture coordinates.
void Model_BakeVertexAlpha(ZkScene* instance, ZkMaterial* material, const HeadBakeParams* params);

// The frame callback and its step (tests drive them).
void Model_BuildPlayerFrame();
void Model_BuildPlayerStep();
// The morph list of a record's head data, or none.
struct MorphEntry;
MorphEntry* Model_GetHeadMorphList(const HeadBuildRecord* build);
// What a finished build gives the looks: the head texture, the arm-and-leg
// skin texture in the head's palette, and the head's morph list (each none
// until built).
ZkTexture* Model_BuildPlayerGetHeadTexture(HeadBuildRecord* build);
ZkTexture* Model_BuildPlayerGetSkinTexture(HeadBuildRecord* build);
const MorphEntry* Model_BuildPlayerGetMorphList(const HeadBuildRecord* build);
