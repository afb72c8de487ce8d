/*
 * Dresses each player's model in two stages. When he is given his instance, Model_SetupPlayer
 * fills the head build record held in that instance and enqueues it. When he is first drawn,
 * Model_SetupPlayerLooks shows or hides the optional pieces, walks the material table to bind
 * textures to each of his scenes, and ends with the shine bake and the body morphs. The second
 * stage needs the scene copies made at game load. Palette work goes through s_services, which does
 * nothing until real services are registered.
 */
#include "Game/anim/PlayerLooks.h"

#include <cstring>

#include "Game/anim/ModelBuild.h"
#include "Game/anim/PlayerBody.h"
#include "Game/anim/PlayerModels.h"
#include "Game/anim/Model.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"

// Model_BindPlayerTextures walks these rows until the null material, so that entry must stay last
// and kModelLookMaterials must equal the number of rows before it. LookTexture reads the texture
// column for the kLookNamed rows alone; for the other kinds the kind decides.
const ModelLookMaterial g_ModelLookMaterials[kModelLookMaterials + 1] = {
    {"face", kLookHeadTexture, "face", 1},
    {"teeth", kLookNamed, "teeth", 0},
    {"mouth", kLookNamed, "mouth", 0},
    {"neck_mat", kLookHeadTexture, "face", 1},
    {"headband_mat", kLookNamed, "headband", 0},
    {"l_wristband", kLookNamed, "headband", 0},
    {"r_wristband", kLookNamed, "headband", 0},
    {"goggles", kLookGoggles, nullptr, 0},
    {"fro", kLookHeadTexture, "face", 0},
    {"uniform_DOUBLESIDED", kLookUniform, "unif", 0},
    {"shoe", kLookShoe, "shoe", 0},
    {"shshadowshdr", kLookNamed, "shshad", 0},
    {"number", kLookNumber, nullptr, 0},
    {"l_wristshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"l_forearmuppershdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"l_elbowshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"l_upperarmshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"r_wristshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"r_forearmuppershdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"r_elbowshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"r_upperarmshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"handshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"forearmlowershdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"shouldershdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"legshdr_DOUBLESIDED", kLookArmLegSkin, "ArmLegTex", 1},
    {"legshdr", kLookArmLegSkin, "ArmLegTex", 1},
    {"anklesockshdr", kLookNamed, "sock", 0},
    {"mediumsockshdr", kLookNamed, "sock", 0},
    {"highsockshdr", kLookNamed, "sock", 0},
    {"l_forearmpadshdr", kLookNamed, "elbowpad", 0},
    {"r_forearmpadshdr", kLookNamed, "elbowpad", 0},
    {"l_elbowpadshdr", kLookNamed, "elbowpad", 0},
    {"r_elbowpadshdr", kLookNamed, "elbowpad", 0},
    {"l_upperarmpadshdr", kLookNamed, "elbowpad", 0},
    {"r_upperarmpadshdr", kLookNamed, "elbowpad", 0},
    {"t1shdr_DOUBLESIDED", kLookUndershirt, "tshirt", 0},
    {"t2shdr_DOUBLESIDED", kLookUndershirt, "tshirt", 0},
    {"nckshdr_DOUBLESIDED", kLookUndershirt, "tshirt", 1},
    {nullptr, kLookHeadTexture, nullptr, 0},
};

namespace {

constexpr uint32_t kTypeTexture = ZkRes_FourCC("TXTR");
// Portrait ids from here up belong to created players. Model_SetupPlayer does not let a roster
// player keep one.
constexpr int kPortraitFirstCreated = 5500;
// The value of the hair byte (offset 81) that selects the afro, both for the roster head and for
// the accessory scene.
constexpr int kHairAfro = 2;
constexpr float kTranslucentAlpha = 0.75f;

// Indexed by side, 0 home and 1 away. A nonzero entry shows the headband on the whole side,
// whatever the player's own byte says.
int s_teamHeadband[2];

// The do-nothing services keep s_services from ever being null, so callers need no test. With them
// a palette that was cleared keeps null entries, which is how Model_LoadAccessories notices that
// nothing was made.
void NoSharePalette(ZkTexture*, ZkTexture*, ZkClut*) {}
void NoMakePalette(ZkClut*, const uint32_t*, int) {}
void NoFillRamp(ZkClut*, int, int, uint32_t, uint32_t) {}
const ModelLooksServices kNoServices = {NoSharePalette, NoMakePalette, NoFillRamp};
const ModelLooksServices* s_services = &kNoServices;

// Offsets are record offsets that PlayerAppearanceIndex turns into array indexes; they must not
// index the array directly. The sign matters: a byte of 0xFF reads as -1 here, the value for no
// goggles, but as 255 through UnsignedByte. Neither reader tests p for null.
int8_t SignedByte(const PlayerRecord* p, int offset) { return int8_t(p->appearance[PlayerAppearanceIndex(offset)]); }
uint8_t UnsignedByte(const PlayerRecord* p, int offset) { return p->appearance[PlayerAppearanceIndex(offset)]; }

ZkTexture* FindTexture(const char* package, const char* name)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(package, kTypeTexture, name));
}

// A missing scene or material is passed over. That lets one list of calls run on head, body and
// uniform scenes alike, though each may hold only some of the materials.
void Show(ZkScene* scene, const char* material, bool shown)
{
    if (ZkMaterial* m = scene ? ZkScene_FindMaterial(scene, material) : nullptr)
        ZkMaterial_SetHidden(m, shown ? 0 : 1);
}

// The side a player is dressed for: the package of his instance (the team
// his model was given for; the game's records need not carry their side
// word yet), else his record's side word.
int DressedSide(const PlayerRecord* player)
{
    const ModelInstance* instance = Model_GetInstance(player);
    const char* package = instance ? instance->packageName.Get() : nullptr;
    // A package name settles the side by itself: "AWAY" is away and any other name is home. A
    // record with side 0 whose instance says "AWAY" is therefore dressed as away.
    if (package)
        return ZkString_CompareSensitive(package, "AWAY") == 0 ? 1 : 0;
    return player && player->side != 0 ? 1 : 0;
}

bool IsAway(const PlayerRecord* player) { return DressedSide(player) != 0; }

ZkTexture* UniformTexture(const PlayerRecord* player, int halfSize, const char* packageName)
{
    // The set's pointers are filled at the end of Model_LoadPlayerModels. While they are null the
    // package's own "unif" is used, at full size even if the half size was asked for.
    const PlayerModelSet& set = g_PlayerModels;
    ZkTexture* t = IsAway(player) ? (halfSize ? set.awayUniformTextureHalf : set.awayUniformTexture).Get()
                                  : (halfSize ? set.homeUniformTextureHalf : set.homeUniformTexture).Get();
    return t ? t : (packageName ? FindTexture(packageName, "unif") : nullptr);
}

// The texture of the entry's kind for the player; none when there is none.
ZkTexture* LookTexture(const ModelLookMaterial& e, const PlayerRecord* player, const char* packageName,
                       ZkTexture* numbers, int halfSize)
{
    // A null result tells the binder to leave the material's texture as it is. The built head and
    // skin live in the instance's build record, so a player without an instance has neither.
    ModelInstance* instance = Model_GetInstance(player);
    HeadBuildRecord* build = instance ? &instance->build : nullptr;
    switch (e.kind) {
    case kLookHeadTexture:
        return build ? Model_BuildPlayerGetHeadTexture(build) : nullptr;
    case kLookUndershirt:
        if (!IsAway(player))
            return FindTexture(nullptr, "tshirt");
        // The record is zeroed before each attempt to make the away shirt, so a null clut means
        // that no tinted shirt exists.
        return g_PlayerModels.awayShirtTexture.clut ? &g_PlayerModels.awayShirtTexture : nullptr;
    case kLookNamed:
        return FindTexture(nullptr, e.texture);
    case kLookNumber:
        return numbers;
    case kLookGoggles: {
        char name[16];
        // A byte of 3 gives "goggles03". The widest signed byte, -128, gives eleven characters and
        // the terminator, which fits in the buffer.
        ZkString_PrintfMax(name, sizeof name, "goggles%02d", int(SignedByte(player, 86)));
        return FindTexture(nullptr, name);
    }
    case kLookUniform:
        return UniformTexture(player, halfSize, packageName);
    case kLookShoe:
        return FindTexture("GLOBAL", IsAway(player) ? "awayshoe" : "homeshoe");
    case kLookArmLegSkin:
        return build ? Model_BuildPlayerGetSkinTexture(build) : nullptr;
    }
    return nullptr;
}

// An undershirt of this value: which of its pieces show (-1: left as it is).
struct UndershirtRule {
    // 1 shows the piece and 0 hides it. The upperArms value drives both the left and the right arm
    // skin.
    int8_t t1, t2, neck, shoulder, upperArms;
};
// Indexed by the undershirt byte. The first two rows leave the upper arms at -1, so the pad rules
// alone decide them.
constexpr UndershirtRule kUndershirts[3] = {
    {0, 0, 0, 1, -1},   // none: bare shoulders
    {0, 1, 1, 1, -1},   // sleeveless
    {1, 0, 1, 0, 0},    // sleeves over the shoulders and upper arms
};
// The index of the last row above, tested again once the pads have been applied.
constexpr int kUndershirtSleeves = 2;

void ShowRule(ZkScene* scene, const char* material, int8_t rule)
{
    if (rule >= 0)
        Show(scene, material, rule != 0);
}

// The skin and the accessory of one spot exclude each other: exactly one of the two is set to
// show, so the skin does not poke through the pad.
struct PadRule {
    int offset;
    const char* skin;
    const char* accessory;
};
constexpr PadRule kPads[] = {
    {103, "l_wristshdr", "l_wristband"},          {105, "r_wristshdr", "r_wristband"},
    {110, "l_forearmuppershdr", "l_forearmpadshdr"}, {111, "r_forearmuppershdr", "r_forearmpadshdr"},
    {106, "l_elbowshdr", "l_elbowpadshdr"},        {107, "r_elbowshdr", "r_elbowpadshdr"},
    {100, "l_upperarmshdr", "l_upperarmpadshdr"},   {101, "r_upperarmshdr", "r_upperarmpadshdr"},
};
// Wrist bands are unsigned bytes, the pads signed; either is worn above 0.
bool Wearing(const PlayerRecord* p, int offset)
{
    // A byte of 200 counts as worn for a wrist band, but as a pad byte it reads -56 and is not
    // worn.
    return offset == 103 || offset == 105 ? UnsignedByte(p, offset) > 0 : SignedByte(p, offset) > 0;
}

// A 256-step ramp, or as many steps as a smaller palette holds.
int RampLength(const ZkClut* clut) { return clut->entries ? (clut->count < 256 ? clut->count : 256) : 0; }

// Byte 98 picks one of these by value 1 to 3; 0 or a larger value hides all three.
constexpr const char* kSocks[3] = {"anklesockshdr", "mediumsockshdr", "highsockshdr"};

} // namespace

// The pointer is kept and the struct is not copied, so the services must outlive their use. Null
// goes back to the do-nothing set.
void Model_SetLooksServices(const ModelLooksServices* services) { s_services = services ? services : &kNoServices; }

void Model_SetTeamHeadband(int side, int flag)
{
    if (side == 0 || side == 1)
        s_teamHeadband[side] = flag;
}

void Model_ClearTeamHeadbands() { s_teamHeadband[0] = s_teamHeadband[1] = 0; }

int Model_GetTeamHeadband(int side) { return side == 0 || side == 1 ? s_teamHeadband[side] : 0; }

// Runs from SetupSide once the instance is cleared and linked to its player. It touches no scenes,
// which do not exist yet at that point.
void Model_SetupPlayer(ModelInstance* instance)
{
    PlayerRecord* player = instance ? instance->player.Get() : nullptr;
    if (!player)
        return;
    // SetupSide has already named the package; this default serves instances that arrive without
    // one.
    if (!instance->packageName)
        instance->packageName = player->side == 0 ? "HOME" : "AWAY";
    const bool created = Model_IsCreatedPlayer(player);
    int head = Player_GetPortraitId(player);
    // A roster player whose portrait id is 5600, for example, gets head 1 in place of an id from
    // the created range.
    if (!created && head >= kPortraitFirstCreated)
        head = 1;
    instance->player = player;
    // Until the number set-up, no girth of a cleared instance may flatten him.
    for (float& g : instance->girth)
        g = 1.0f;
    HeadBuildRecord* build = &instance->build;
    Model_BuildPlayerInitRecord(build);
    Model_BuildPlayerSetAtOnce(build, created ? 1 : 0);
    if (created) {
        Model_BuildPlayerReadLooks(build, player);
        Model_BuildPlayerSetKeepMorphs(1);
    } else {
        Model_BuildPlayerSetRosterHead(build, head, SignedByte(player, 81) == kHairAfro ? 1 : 0);
    }
    // Enqueued last, when the record holds all its settings. The record is part of the instance,
    // so the instance must not be cleared while the build still needs it.
    Model_BuildPlayerEnqueue(build);
}

// Changes the materials of the scene it is given, so that scene must own its materials or other
// users of them change too. Rows whose material is absent, or whose texture is not available,
// leave the scene untouched.
void Model_BindPlayerTextures(ZkScene* instance, int translucent, const PlayerRecord* player, const char* packageName,
                              ZkTexture* numbers, int halfSize)
{
    if (!instance || !player)
        return;
    for (const ModelLookMaterial* e = g_ModelLookMaterials; e->material; ++e) {
        ZkMaterial* m = ZkScene_FindMaterial(instance, e->material);
        if (!m)
            continue;
        ZkTexture* t = LookTexture(*e, player, packageName, numbers, halfSize);
        if (!t)
            continue;
        ZkMaterial_SetTexture(m, t);
        // Without repeat, coordinates beyond the texture's edge do not tile the digits over the
        // jersey. The negative bias favours a sharper mip level.
        if (e->kind == kLookNumber) {
            ZkMaterial_SetRepeatU(m, 0);
            ZkMaterial_SetRepeatV(m, 0);
            ZkMaterial_SetMipBias(m, -1.0f);
        }
        // The reflection takes this branch: alpha blending at 0.75 in sort layer 0. Opaque parts
        // move to layer 1 in preview mode.
        if (translucent) {
            ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
            ZkMaterial_SetSortLayer(m, 0);
            ZkMaterial_SetAlpha(m, kTranslucentAlpha);
        } else {
            ZkMaterial_SetSortLayer(m, Model_IsPreviewMode() ? 1 : 0);
        }
    }
}

// Called once for each part scene of a player. The order of the steps counts: undershirt rules
// first, then pads, then the sleeves, since later steps overrule earlier ones. The accessory scene
// is set again on each call with the same result.
void Model_ApplyAccessories(const TeamRecord* team, const PlayerRecord* p, ZkScene* instance)
{
    if (!instance || !p)
        return;
    const ModelInstance* own = Model_GetInstance(p);
    Show(instance, "number", own && own->showNumber);

    if (ZkScene* accessories = own ? own->accessories.Get() : nullptr) {
        // A null team, or one that is not the home team, uses the away entry.
        const int side = team && team == Game_GetHomeTeam() ? 0 : 1;
        Show(accessories, "headband_mat", s_teamHeadband[side] || SignedByte(p, 89) != 0);
        // Only -1 means no goggles; 0 is a valid style.
        Show(accessories, "goggles", SignedByte(p, 86) != -1);
        Show(accessories, "face", SignedByte(p, 81) == kHairAfro);
    }

    const uint8_t socks = UnsignedByte(p, 98);
    for (int k = 0; k < 3; ++k)
        Show(instance, kSocks[k], socks == k + 1);

    const int8_t undershirt = SignedByte(p, 84);
    // Any other value has no row, and the shirt pieces keep the visibility they had.
    if (undershirt >= 0 && undershirt < 3) {
        const UndershirtRule& r = kUndershirts[undershirt];
        ShowRule(instance, "t1shdr_DOUBLESIDED", r.t1);
        ShowRule(instance, "t2shdr_DOUBLESIDED", r.t2);
        ShowRule(instance, "nckshdr_DOUBLESIDED", r.neck);
        ShowRule(instance, "shouldershdr", r.shoulder);
        ShowRule(instance, "l_upperarmshdr", r.upperArms);
        ShowRule(instance, "r_upperarmshdr", r.upperArms);
    }

    for (const PadRule& pad : kPads) {
        const bool wearing = Wearing(p, pad.offset);
        Show(instance, pad.skin, !wearing);
        Show(instance, pad.accessory, wearing);
    }
    // Sleeves cover the upper arms, pads or not.
    if (undershirt == kUndershirtSleeves) {
        // Where no pad is worn the pad loop has just shown the arm skin again, undoing the 0 of
        // the sleeves row, so it has to be hidden after that loop.
        Show(instance, "l_upperarmshdr", false);
        Show(instance, "r_upperarmshdr", false);
    }
}

// Model_RenderPlayers calls this once per instance, at its first submission. Textures must be
// bound before the face is read back for its half-size copy, so the blocks below cannot be
// reordered freely.
void Model_SetupPlayerLooks(ModelInstance* instance)
{
    PlayerRecord* p = instance ? instance->player.Get() : nullptr;
    if (!p)
        return;
    const TeamRecord* team = IsAway(p) ? Game_GetAwayTeam() : Game_GetHomeTeam();
    for (ModelLodParts& lod : instance->lods) {
        Model_ApplyAccessories(team, p, lod.headHands.Get());
        Model_ApplyAccessories(team, p, lod.body.Get());
        Model_ApplyAccessories(team, p, lod.uniform.Get());
    }

    // Without a number the binder gets null and skips the material, which Model_ApplyAccessories
    // has already hidden.
    ZkTexture* numbers = instance->showNumber ? &instance->numberTexture : nullptr;
    const char* package = instance->packageName.Get();
    Model_BindPlayerTextures(instance->reflection.Get(), 1, p, package, numbers, 1);
    for (int level = 0; level < kModelDetailLevels; ++level) {
        const ModelLodParts& lod = instance->lods[level];
        // Level 0 wears the full-size uniform and the lower levels the half-size one.
        const int half = level != 0;
        Model_BindPlayerTextures(lod.headHands.Get(), 0, p, package, numbers, half);
        Model_BindPlayerTextures(lod.body.Get(), 0, p, package, numbers, half);
        Model_BindPlayerTextures(lod.uniform.Get(), 0, p, package, numbers, half);
    }
    Model_BindPlayerTextures(instance->accessories.Get(), 0, p, package, numbers, 1);

    // The lower details wear the face a mip level down.
    ZkScene* head0 = instance->lods[0].headHands.Get();
    const ZkMaterial* face = head0 ? ZkScene_FindMaterial(head0, "face") : nullptr;
    if (ZkTexture* t = face ? face->texture.Get() : nullptr) {
        // The half-size record lives in the instance, and the lower levels' materials point at it,
        // so it must last as long as those scenes.
        Model_MakeHalfSizeTexture(t, &instance->faceHalfTexture);
        for (int level = 1; level < kModelDetailLevels; ++level)
            if (ZkScene* head = instance->lods[level].headHands.Get())
                if (ZkMaterial* m = ZkScene_FindMaterial(head, "face"))
                    ZkMaterial_SetTexture(m, &instance->faceHalfTexture);
    }

    // The skin's shine fades where the head texture's hair covers it.
    instance->alphaBake = {Model_BuildPlayerGetHeadTexture(&instance->build), 0, 1.0f, 0.0f};
    // One bake setting serves the heads of all levels. It names the built head texture, not the
    // half-size copy that the lower levels now wear.
    for (ModelLodParts& lod : instance->lods)
        if (ZkScene* head = lod.headHands.Get())
            if (ZkMaterial* m = ZkScene_FindMaterial(head, "face"))
                Model_BakeVertexAlpha(head, m, &instance->alphaBake);

    Model_ApplyBodyMorphs(Model_BuildPlayerGetMorphList(&instance->build), p);
}

// Besides finding the shared accessory scene, this builds the away undershirt: the pixels of
// "tshirt" under a palette in which each colour is multiplied by a colour of the away team.
void Model_LoadAccessories()
{
    PlayerModelSet& set = g_PlayerModels;
    set.accessories = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "Accessories"));
    if (ZkScene* scene = set.accessories.Get()) {
        static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        ZkScene_SetMaterialColors(scene, kWhite);
    }
    // The old palette is freed before the record is cleared, because clearing it first would lose
    // the address. If a later step gives up, both records stay zeroed and LookTexture reports no
    // away shirt.
    ZkClut_FreeData(&set.awayShirtClut);
    std::memset(static_cast<void*>(&set.awayShirtClut), 0, sizeof set.awayShirtClut);
    std::memset(static_cast<void*>(&set.awayShirtTexture), 0, sizeof set.awayShirtTexture);
    ZkTexture* shirt = FindTexture(nullptr, "tshirt");
    const ZkClut* clut = shirt ? shirt->clut.Get() : nullptr;
    if (!clut || !clut->entries)
        return;
    const TeamRecord* away = Game_GetAwayTeam();
    const uint32_t c = TeamColors_GetColor(away ? away->id : 0, 3, 0, 0);
    uint32_t colours[256];
    for (uint32_t i = 0; i < 256; ++i) {
        // Entries past a 16-entry palette tint black.
        const uint32_t e = i < clut->count ? ZkClut_GetColor(clut, i) : 0u;
        // The alpha is fixed at 0x80, which the GS takes as 1.0, and the source entry's own alpha
        // is dropped.
        uint32_t out = 0x80000000u;
        // Each 8-bit channel is a product shifted down by 8, so full white times full white gives
        // 255 * 255 >> 8 = 254, and 0x80 times 0xFF gives 127.
        for (int s = 0; s < 24; s += 8)
            out |= ((((e >> s) & 0xFFu) * ((c >> s) & 0xFFu)) >> 8) << s;
        colours[i] = out;
    }
    s_services->makePalette(&set.awayShirtClut, colours, 256);
    if (!set.awayShirtClut.entries)
        return;
    // The new texture shares the pixels of "tshirt", so that texture must stay loaded while the
    // away shirt is in use.
    s_services->sharePalette(&set.awayShirtTexture, shirt, &set.awayShirtClut);
}

// Overwrites the uniforms' palettes in place, so everything that draws with them changes. An empty
// palette gives a ramp of length 0.
void Model_TintPracticeUniforms()
{
    if (g_GameSettings.GameType != kGameTypePractice)
        return;
    ZkTexture* home = FindTexture("HOME", "unif");
    // The home ramp runs from black towards white, both at alpha 0x80.
    if (ZkClut* clut = home ? home->clut.Get() : nullptr)
        s_services->fillRamp(clut, 0, RampLength(clut), 0x80000000u, 0x80FFFFFFu);
    ZkTexture* awayUnif = FindTexture("AWAY", "unif");
    if (ZkClut* clut = awayUnif ? awayUnif->clut.Get() : nullptr) {
        const TeamRecord* away = Game_GetAwayTeam();
        // With no away team the colours of team id 0 are used.
        const int id = away ? away->id : 0;
        s_services->fillRamp(clut, 0, RampLength(clut), TeamColors_GetColor(id, 3, 0, 1),
                             TeamColors_GetColor(id, 3, 0, 0));
    }
}
