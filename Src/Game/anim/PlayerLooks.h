// Player appearance: the model-material table that binds a player's own
// textures to the shared player scenes, the optional pieces (socks,
// undershirt, wrist bands, pads, headband, goggles, afro) shown or hidden
// from his record, the away undershirt and the practice uniforms, and the
// per-player set-up at game load and at his first render.
#pragma once

#include <cstdint>

struct ModelInstance;
struct PlayerRecord;
struct TeamRecord;
struct ZkClut;
struct ZkScene;
struct ZkTexture;

// How a material's texture is chosen.
enum ModelLookKind : int32_t {
    kLookHeadTexture = 0,     // the player's built head
    kLookUndershirt = 1,      // "tshirt", or the away undershirt
    kLookNamed = 2,           // the texture the entry names
    kLookNumber = 3,          // the jersey number texture
    kLookGoggles = 4,         // "goggles%02d" of his goggles byte
    kLookUniform = 5,         // the side's uniform texture
    kLookShoe = 6,            // "homeshoe" or "awayshoe" of "GLOBAL"
    kLookArmLegSkin = 7,      // the arms' and legs' skin in his head's palette
};

struct ModelLookMaterial {
    const char* material;
    ModelLookKind kind;
    const char* texture;
    int shine;                // skin: the second pass is the shine layer
};
constexpr int kModelLookMaterials = 38;
// The table, ended by an entry without a name.
extern const ModelLookMaterial g_ModelLookMaterials[kModelLookMaterials + 1];

// What the looks take of the arena's palette helpers, registered at
// start-up; without them no away undershirt and no practice tint is made.
struct ModelLooksServices {
    // destination shows source's pixels through the palette.
    void (*sharePalette)(ZkTexture* destination, ZkTexture* source, ZkClut* palette);
    // a palette of count 32-bit entries (index order) from the main heap.
    void (*makePalette)(ZkClut* palette, const uint32_t* colours, int count);
    // entries first..first+count-1 blend from a towards b in steps of 1/count.
    void (*fillRamp)(ZkClut* palette, int first, int count, uint32_t a, uint32_t b);
};
void Model_SetLooksServices(const ModelLooksServices* services);

// Model_SetupPlayer and Model_SetupPlayerLooks: see PlayerModels.h.
void Model_BindPlayerTextures(ZkScene* instance, int translucent, const PlayerRecord* player, const char* packageName,
                              ZkTexture* numbers, int halfSize);
void Model_ApplyAccessories(const TeamRecord* team, const PlayerRecord* player, ZkScene* instance);
void Model_LoadAccessories();
void Model_TintPracticeUniforms();
// The side's team headband (a career reward); both cleared at game load
// and by the preview.
void Model_SetTeamHeadband(int side, int flag);
void Model_ClearTeamHeadbands();
int Model_GetTeamHeadband(int side);
