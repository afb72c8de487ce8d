#include "Game/arena/SidelineModel.h"

#include <cstring>

#include "Game/core/zkfile.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"

namespace {
constexpr uint32_t kPaletteBytes = 256 * 4;
}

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
        ZkMaterial* m = &node->materials[mesh->batches[b].material];
        if (m->name && std::strcmp(m->name.Get(), name) == 0)
            return m;
    }
    return nullptr;
}

void Sideline_BindTexture(ZkSceneNode* node, const char* material, ZkTexture* texture)
{
    if (!texture)
        return;
    if (ZkMaterial* m = Sideline_FindMaterial(node, material))
        m->texture = texture;
}

int Sideline_ReadPalette(const uint8_t* bytes, uint32_t size, uint32_t* palette, int first, int last)
{
    if (!bytes || size < kPaletteBytes || first < 0 || last > 255 || first > last)
        return 0;
    for (int i = first; i <= last; ++i) {
        const uint8_t* p = bytes + 4 * i;
        palette[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    return 1;
}

void Sideline_LoadPackage(const char* group, const char* file, ZkResPackage* package)
{
    ZkFile f;
    ZkMem_Set(&f, 0, sizeof f);
    if (!ZkFile_Open(&f, file))
        return;
    ZkFile_Close(&f);
    ZkRes_LoadPackage(group, file, package, nullptr, nullptr);
}
