/*
 * Helpers for figures that stand beside the court: they look up meshes and materials by name, turn
 * stored palette bytes into recoloured textures, and draw the figure. A look is made by reading a
 * palette, filling a clut with it and sharing a texture through that clut, and is then bound to a
 * material. Packets are baked after binding, because they hold the textures bound at that moment,
 * and Sideline_DrawFigure can then use them in place of a live draw.
 */
#include "Game/arena/SidelineModel.h"

#include <cstring>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/Arena.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"

namespace {
constexpr uint32_t kPaletteBytes = 256 * 4;

uint32_t ReadWord(const uint8_t* p)
{
    // The word is put together byte by byte, so the source needs no alignment.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

ZkSceneNode* Sideline_FirstNode(ZkScene* scene) { return scene && scene->nodeCount && scene->nodes ? &scene->nodes[0] : nullptr; }

ZkMesh* Sideline_FindSceneMesh(const char* sceneName, const char* nodeName)
{
    auto* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), sceneName));
    if (!scene || !scene->nodes)
        return nullptr;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        const ZkSceneNode& n = scene->nodes[i];
        if (n.name && std::strcmp(n.name.Get(), nodeName) == 0)
            return n.mesh.Get();
    }
    return nullptr;
}

ZkMaterial* Sideline_FindMaterial(ZkSceneNode* node, const char* name)
{
    if (!node || !node->mesh || !node->materials || !node->mesh->batches)
        return nullptr;
    const ZkMesh* mesh = node->mesh.Get();
    for (uint32_t b = 0; b < mesh->batchCount; ++b) {
        // The search goes through the mesh's batches, so a material in the node's array that no
        // batch uses is not found.
        ZkMaterial* m = &node->materials[mesh->batches[b].material];
        if (m->name && std::strcmp(m->name.Get(), name) == 0)
            return m;
    }
    return nullptr;
}

ZkTexture* Sideline_GetTexture(ZkSceneNode* node, const char* material)
{
    const ZkMaterial* m = Sideline_FindMaterial(node, material);
    return m ? m->texture.Get() : nullptr;
}

void Sideline_BindTexture(ZkSceneNode* node, const char* material, ZkTexture* look, ZkTexture* fallback)
{
    ZkTexture* texture = look && (look->flags & kZkTextureLoaded) ? look : fallback;
    ZkMaterial* m = Sideline_FindMaterial(node, material);
    if (m && texture)
        ZkMaterial_SetTexture(m, texture);
}

int Sideline_ReadPalette(const uint8_t* bytes, uint32_t size, uint32_t* palette, int first, int last)
{
    // The full 1024 bytes are required even for a partial range. Entry i is read from byte 4*i and
    // written to palette[i], so colours outside first to last keep their values.
    if (!bytes || size < kPaletteBytes || first < 0 || last > 255 || first > last)
        return 0;
    for (int i = first; i <= last; ++i)
        palette[i] = ReadWord(bytes + 4 * i);
    return 1;
}

int Sideline_ReadPaletteEntries(const uint8_t* bytes, uint32_t size, uint32_t* palette)
{
    if (!bytes)
        return 0;
    // A trailing partial colour is dropped: 10 bytes give 2 colours. Entries past the count are
    // left as they were.
    const uint32_t count = size / 4 < 256 ? size / 4 : 256;
    for (uint32_t i = 0; i < count; ++i)
        palette[i] = ReadWord(bytes + 4 * i);
    return int(count);
}

int Sideline_FillPalette(ZkClut* clut, const uint32_t* palette)
{
    // A palette filled again gives back its old colours first.
    ZkClut_FreeData(clut);
    Clut_Fill(clut, palette, 256);
    if (!clut->entries)
        return 0;
    ZkClut_EndUpdate();
    return 1;
}

void Sideline_FreePalette(ZkClut* clut)
{
    ZkClut_FreeData(clut);
    ZkMem_Set(clut, 0, sizeof *clut);
}

void Sideline_MakeLook(ZkTexture* look, ZkTexture* texture, ZkClut* clut)
{
    ZkMem_Set(look, 0, sizeof *look);
    // A look left zeroed has no loaded flag, which is what makes Sideline_BindTexture choose the
    // fallback.
    if (texture && clut && clut->entries)
        Tex_ShareWithPalette(look, texture, clut);
}

void Sideline_LoadPackage(const char* group, const char* file, ZkResPackage* package)
{
    ZkFile f;
    ZkMem_Set(&f, 0, sizeof f);
    // The file is opened only to see whether it exists; a missing one leaves the package
    // untouched.
    if (!ZkFile_Open(&f, file))
        return;
    ZkFile_Close(&f);
    ZkRes_LoadPackage(group, file, package, nullptr, nullptr);
}

void Sideline_FreePackets(ZkMeshCache* packets, int count)
{
    for (int i = 0; packets && i < count; ++i) {
        for (ZkMeshCachePart& part : packets[i].parts)
            if (part.buffer)
                ZkHeap_Free(part.buffer.Get());
        ZkMem_Set(&packets[i], 0, sizeof packets[i]);
    }
}

int Sideline_BakePackets(ZkSceneNode* node, ZkMeshCache* packets, int count)
{
    // Old buffers are released first, so the packets must be zeroed or come from an earlier bake:
    // a stray pointer here would be handed to the heap.
    Sideline_FreePackets(packets, count);
    ZkMesh* mesh = node ? node->mesh.Get() : nullptr;
    if (!mesh || !node->materials || !packets)
        return 0;
    for (int i = 0; i < count; ++i) {
        // The prepare step comes first because the part sizes it leaves decide the allocations,
        // and the build step then needs the buffers in place.
        ZkMesh_PrepareCache(mesh, node->materials, &packets[i]);
        for (ZkMeshCachePart& part : packets[i].parts) {
            if (!part.size)
                continue;
            part.buffer = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), part.size));
            if (!part.buffer) {
                // One failed allocation drops the packets already baked as well, so the caller has
                // either the full set or none.
                Sideline_FreePackets(packets, count);
                return 0;
            }
        }
        ZkMesh_BuildCachedPacket(mesh, node->materials, &packets[i]);
    }
    return 1;
}

int Sideline_DrawFigure(ZkSceneNode* node, const ZkMatrix* joints, ZkMeshCache* packet)
{
    if (!node || !node->mesh || !joints)
        return 0;
    if (!packet) {
        Model_DrawFigure(node, joints);
        return ZkSceneNode_IsVisible(node, ZkView_GetCurrent());
    }
    node->jointMatrices = const_cast<float*>(joints->m);
    if (!ZkSceneNode_IsVisible(node, ZkView_GetCurrent()))
        return 0;
    ZkMesh_DrawCached(node->mesh, node->jointMatrices, node->shapeWeights, node->orMask, node->andMask, packet);
    return 1;
}
