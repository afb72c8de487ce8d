/*
 * Dresses, bakes, poses and draws the referees. Loading picks a face and skin colours for each
 * from the two look packages, builds his palette and size, then makes the scene instances, binds
 * the textures and bakes the draw caches. Posing fills a joint block that the caller hands on to
 * drawing. Callers number referees from 1, while the static arrays here start at 0. The packages
 * must be loaded before the referees are. In a practice game loading stops after releasing the
 * last set, drawing does nothing and posing falls back on the player skeleton.
 */
#include "Game/anim/RefereeModels.h"

#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/ArenaServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

// The order is shared with RefereeModel::textures and s_ownTextures: 0 face, 1 skin, 2 uniform.
const char* const g_RefereePartMaterials[kRefereeParts] = {"m_face", "m_skin", "m_uni_DOUBLESIDED"};

namespace {

constexpr int kRefereeStreamSlots = 3;
constexpr int kSkinColours = 256;
constexpr uint32_t kCacheSlack = 16;
// In inches, the height at which a referee's scale is 1.
constexpr float kModelHeight = 72.0f;

ZkResPackage s_facesPackage;
ZkResPackage s_skinsPackage;
// The height stays until the next load outside practice; before any, the
// model's own.
RefereeLooks s_looks[kRefereeCount] = {{nullptr, {}, {}, nullptr, 1.0f},
                                       {nullptr, {}, {}, nullptr, 1.0f},
                                       {nullptr, {}, {}, nullptr, 1.0f}};
RefereeModel s_models[kRefereeCount];
Ptr32<ZkScene> s_instances[kRefereeCount];
ZkMesh* s_shadowMesh;
// The first referee dresses the shared scene itself, which outlives the
// game: its own textures go back at release.
ZkScene* s_scene;
ZkTexture* s_ownTextures[kRefereeParts];

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }

RefereeLooks* LooksOf(int referee) { return referee >= 1 && referee <= kRefereeCount ? &s_looks[referee - 1] : nullptr; }

RefereeModel* ModelOf(int referee) { return referee >= 1 && referee <= kRefereeCount ? &s_models[referee - 1] : nullptr; }

// Puts the word together from bytes, low byte first, so the data needs no alignment: 01 02 03 04
// gives 0x04030201.
uint32_t ReadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The item's colours; a short item leaves the rest clear.
void ReadSkinColours(const ZkResItem* item, uint32_t* colours)
{
    ZkMem_Set(colours, 0, kSkinColours * sizeof *colours);
    if (!item || !item->data)
        return;
    const auto* bytes = static_cast<const uint8_t*>(item->data.Get());
    const uint32_t size = Data_GetItemSize(item);
    // Only whole words are read: an item of 10 bytes gives two colours, since the third would need
    // 12.
    for (uint32_t i = 0; i < kSkinColours && 4 * i + 4 <= size; ++i)
        colours[i] = ReadWord(bytes + 4 * i);
}

ZkScene* FindScene(const char* name) { return static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), name)); }

// The first node of that name decides, even when it has no mesh. A scene that isn't found gives
// null.
ZkMesh* FindNodeMesh(const char* scene, const char* node)
{
    ZkScene* s = FindScene(scene);
    for (uint32_t i = 0; s && s->nodes && i < s->nodeCount; ++i)
        if (s->nodes[i].name && std::strcmp(s->nodes[i].name.Get(), node) == 0)
            return s->nodes[i].mesh.Get();
    return nullptr;
}

// The first material of that name, or null.
ZkMaterial* FindMaterial(ZkScene* scene, const char* name)
{
    ZkMaterial* materials = scene ? scene->materials.Get() : nullptr;
    for (uint32_t j = 0; materials && j < scene->materialCount; ++j)
        if (materials[j].name && std::strcmp(materials[j].name.Get(), name) == 0)
            return &materials[j];
    return nullptr;
}

// Steps 4-6 of the load: the shared scene, an instance a referee with his
// textures bound, and the shadow.
void Model_SetupReferees()
{
    ZkScene* scene = FindScene("ref");
    if (scene && scene->nodeCount && scene->nodes)
        scene->nodes[0].orMask |= kZkDrawNearByRadius;
    s_scene = scene;
    // The shared scene's textures are noted before the binding below can replace them. Taken
    // later, they could be the referees' own, and the release would put those back.
    for (int k = 0; k < kRefereeParts; ++k) {
        ZkMaterial* own = FindMaterial(scene, g_RefereePartMaterials[k]);
        s_ownTextures[k] = own ? own->texture.Get() : nullptr;
    }
    Model_CreateSceneInstances(scene, s_instances, kRefereeCount, kModelCopyMaterials, 0);
    auto* uniform = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "refuni"));
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < kRefereeCount; ++i) {
        RefereeModel& m = s_models[i];
        m.textures[0] = s_looks[i].face;
        // The load clears skinTexture first, so a null clut means no skin copy was made. The null
        // entry then makes the binding loop pass over this part.
        m.textures[1] = s_looks[i].skinTexture.clut ? &s_looks[i].skinTexture : nullptr;
        m.textures[2] = uniform;
        ZkScene* instance = s_instances[i].Get();
        if (!instance)
            continue;
        // A look the data set lacks leaves the model's own texture.
        for (int k = 0; k < kRefereeParts; ++k)
            if (ZkMaterial* part = FindMaterial(instance, g_RefereePartMaterials[k]); part && m.textures[k])
                ZkMaterial_SetTexture(part, m.textures[k]);
        // This covers all materials of the instance, not just the three named parts.
        ZkMaterial* materials = instance->materials.Get();
        for (uint32_t j = 0; materials && j < instance->materialCount; ++j) {
            ZkMaterial_SetColor(&materials[j], kWhite);
            ZkMaterial_SetBlendMode(&materials[j], kZkBlendOpaque);
        }
        m.node = instance->nodeCount && instance->nodes ? &instance->nodes[0] : nullptr;
        // A referee is posed and drawn on the skeleton's joints: a model of
        // more would be read past them.
        if (m.node && m.node->mesh && m.node->mesh->jointCount > uint32_t(kPlayerJointCount))
            m.node = nullptr;
    }
    s_shadowMesh = FindNodeMesh("playshad", "player_shadow");
}

// Needs the nodes chosen by Model_SetupReferees; a referee without one gets no caches. For each
// cache the order is fixed: preparing comes first because the part sizes are read right after it,
// and the packet is built once the buffers are there.
void Model_BakeRefereeMeshes()
{
    for (RefereeModel& m : s_models) {
        ZkMesh* mesh = m.node ? m.node->mesh.Get() : nullptr;
        m.cacheIndex = 0;
        if (!mesh)
            continue;
        ZkMaterial* materials = m.node->materials.Get();
        for (ZkMeshCache& cache : m.caches) {
            ZkMesh_PrepareCache(mesh, materials, &cache);
            // A part the heap has no room for stays unbaked: its draw is skipped.
            for (ZkMeshCachePart& part : cache.parts)
                part.buffer = part.size ? static_cast<uint8_t*>(
                                              ZkHeap_Alloc(ZkLib_GetMainHeap(), part.size + kCacheSlack))
                                        : nullptr;
            ZkMesh_BuildCachedPacket(mesh, materials, &cache);
        }
    }
}

// Run after each referee draw, also when his mesh was out of view or absent, so what is drawn next
// starts from the same program state.
void SelectPlainProgram()
{
    ZkVu1_SetSlotFeature(1, true);
    ZkVu1_SetSlotAltFeature(1, false);
    ZkVu1_SelectProgram(1, 0, 0);
}

} // namespace

void Model_LoadRefereePackages()
{
    ZkRes_LoadStreamedPackage("RefFaces", "RefFaces.iff", &s_facesPackage, kRefereeStreamSlots, 0);
    ZkRes_LoadStreamedPackage("RefSkins", "RefSkins.iff", &s_skinsPackage, kRefereeStreamSlots, 0);
}

void Model_UnloadRefereePackages()
{
    ZkRes_UnloadPackage("RefSkins");
    ZkRes_UnloadPackage("RefFaces");
}

// Three times the id, modulo 9, can only be 0, 3 or 6, so the answer is 1, 4 or 7. Team 5 gives 15
// % 9 = 6, hence 7; team -1 gives -3, lifted to 6, hence 7 too. The 64-bit product keeps a large
// id from overflowing.
int Model_GetRefereeLookNumber(int32_t homeTeamId)
{
    const int64_t b = (int64_t(homeTeamId) * 3) % 9;
    return int(b < 0 ? b + 9 : b) + 1;
}

void Model_ChooseRefereeLooks()
{
    if (IsPractice())
        return;
    const TeamRecord* home = Settings_GetHomeTeam();
    // The referees take consecutive looks from here: a first look of 7 gives "0007", "0008" and
    // "0009". Without a home team id 0 is used, which starts at "0001".
    const int first = Model_GetRefereeLookNumber(home ? home->id : 0);
    for (int i = 0; i < kRefereeCount; ++i) {
        char name[8];
        ZkString_PrintfMax(name, sizeof name, "%04d", first + i);
        RefereeLooks& l = *LooksOf(i + 1);
        l.face = static_cast<ZkTexture*>(ZkRes_FindItem("RefFaces", ZkRes_FourCC("TXTR"), name));
        l.skinColours = ZkRes_FindItemRecord("RefSkins", ZkRes_FourCC("DATA"), name);
    }
}

// Releasing first makes a repeated load harmless to the heap, and means a practice game starts
// with no referee models left from the game before.
void Model_LoadReferees()
{
    Model_FreeReferees();
    if (IsPractice())
        return;
    Model_ChooseRefereeLooks();
    auto* armLeg = static_cast<ZkTexture*>(ZkRes_FindItem("GLOBAL", ZkRes_FourCC("TXTR"), "ArmLegTex"));
    for (int i = 0; i < kRefereeCount; ++i) {
        RefereeLooks& l = *LooksOf(i + 1);
        ZkMem_Set(&l.skinTexture, 0, sizeof l.skinTexture);
        if (l.skinColours) {
            uint32_t colours[kSkinColours];
            ReadSkinColours(l.skinColours, colours);
            Arena_MakePalette(&l.skinClut, colours, kSkinColours);
        }
        // Both the shared arm and leg texture and this referee's palette are needed. The release
        // has cleared the palette, so entries can't be left over from an earlier referee.
        if (armLeg && l.skinClut.entries)
            Arena_MakeTextureCopy(&l.skinTexture, armLeg, &l.skinClut);
        // A height from 65 to 72 inches.
        l.sizeScale = (ZkRandom_NextFloat(&g_GameRandom) * 7.0f + 65.0f) / kModelHeight;
    }
    // Baking reads the nodes and the materials that the set-up has just dressed, so the two can't
    // change places.
    Model_SetupReferees();
    Model_BakeRefereeMeshes();
}

// Nothing was made in a practice game: there is nothing to give back.
void Model_FreeReferees()
{
    for (int i = 0; i < kRefereeCount; ++i) {
        RefereeLooks& l = *LooksOf(i + 1);
        ZkClut_FreeData(&l.skinClut);
        ZkMem_Set(&l.skinClut, 0, sizeof l.skinClut);
        ZkMem_Set(&l.skinTexture, 0, sizeof l.skinTexture);
        // The models hold the pointers to these buffers, so they are freed before s_models is
        // cleared below.
        for (ZkMeshCache& cache : s_models[i].caches)
            for (ZkMeshCachePart& part : cache.parts)
                if (part.buffer)
                    ZkHeap_Free(part.buffer.Get());
    }
    Model_FreeSceneInstances(s_instances, kRefereeCount);
    // With no scene loaded FindMaterial answers null and nothing is restored, which lets the
    // release run before any load.
    for (int k = 0; k < kRefereeParts; ++k)
        if (ZkMaterial* part = FindMaterial(s_scene, g_RefereePartMaterials[k]))
            ZkMaterial_SetTexture(part, s_ownTextures[k]);
    s_scene = nullptr;
    // Also drops the freed buffer pointers and the nodes of the freed instances, so a second
    // release finds nothing to free.
    ZkMem_Set(s_models, 0, sizeof s_models);
    s_shadowMesh = nullptr;
}

void Model_DrawReferee(int number, const ZkMatrix* joints)
{
    RefereeModel* m = ModelOf(number);
    if (IsPractice() || !m || !joints)
        return;
    if (ZkSceneNode* node = m->node) {
        // The node keeps the caller's pointer, not a copy, and it stays there after the call; the
        // joints must outlive every use of the node. The cast is needed only because the field
        // isn't const.
        node->jointMatrices = const_cast<float*>(joints->m);
        if (node->mesh && ZkSceneNode_IsVisible(node, ZkView_GetCurrent())) {
            ZkMesh_DrawCached(node->mesh.Get(), node->jointMatrices.Get(), node->shapeWeights.Get(), node->orMask,
                              node->andMask, &m->caches[m->cacheIndex]);
            ZkRender_ResetStateCache();
            // The next draw takes the other cache: the one just sent may
            // still be read.
            m->cacheIndex = (m->cacheIndex + 1) % 2;
        }
    }
    SelectPlainProgram();
    // The shadow is added even when the body was out of view or has no model, since it may still
    // fall inside the picture.
    Arena_AddShadowCaster(s_shadowMesh, joints);
}

void Model_SetRefereePose(int number, const ZkMatrix* pose, ZkMatrix* joints)
{
    // An unknown number gives no model and so ends in the shared-skeleton case below, like a
    // referee whose node was refused at set-up.
    const RefereeModel* m = ModelOf(number);
    const ZkMesh* mesh = m && m->node ? m->node->mesh.Get() : nullptr;
    if (!pose || !joints)
        return;
    // Without a referee model (practice) the simulation's referees still
    // stand on the shared skeleton.
    if (!mesh) {
        Model_SetPlayerPose(pose, joints);
        return;
    }
    // Writes as many matrices as the mesh has joints. The set-up refused meshes of more than 29,
    // so a block of kPlayerJointCount matrices is enough.
    ZkMesh_ComputeJointMatrices(mesh, joints->m, joints->m, pose->m);
}

// An unknown number gets 1, which leaves the size as it is.
float Model_GetRefereeSize(int number)
{
    const RefereeLooks* l = LooksOf(number);
    return l ? l->sizeScale : 1.0f;
}

void Model_ScaleRefereeMatrix(int number, ZkMatrix* matrix)
{
    // The practice test is needed because a scale from an earlier game stays in s_looks.
    if (IsPractice() || !matrix)
        return;
    Model_ScaleMatrix(matrix, Model_GetRefereeSize(number));
}

// These hand out pointers to the static records, or null for a number out of range. The records
// stay in place across loads, but their contents change with each load and release.
const RefereeLooks* Model_GetRefereeLooks(int referee) { return LooksOf(referee); }
const RefereeModel* Model_GetRefereeModel(int referee) { return ModelOf(referee); }
ZkMesh* Model_GetRefereeShadowMesh() { return s_shadowMesh; }
