/*
 * Turns a scene chunk from self-relative offsets into usable pointers and back, draws its nodes,
 * applies its camera and lights, and builds private instances. A file load runs through
 * ZkScene_ChunkLoad, the read callbacks and ZkScene_ChunkAddItem, whose item callback ends in
 * ZkScene_Relocate; a streamed chunk takes the shorter way through ZkScene_ChunkRelocate. The file
 * path keeps its progress in s_load, so one load must finish with that state before the next
 * begins. Both paths check the chunk while its pointers are still self-relative, then relocate it.
 * ZkScene_Unrelocate serves loaded scenes and instances alike and tells them apart by the instance
 * field.
 */
#include "Game/gfx/zkscene.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkchunk.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zkrender.h"

namespace {

constexpr uint32_t kTypeScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kTypeHisn = ZkRes_FourCC("HiSn");

// The mask only works when a is a power of two. With v = 130 and a = 128 the sum 257 is cut to
// 256, while a value already aligned, such as 256, stays as it is.
uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1u) & ~(a - 1u); }

} // namespace

// ---- Nodes and curves ----------------------------------------------------------

int ZkScene_RelocateNode(ZkSceneNode* node, ZkMesh* meshes, int meshCount)
{
    // Both names become real pointers first, because the mesh search below compares the strings
    // themselves.
    ZkGfx_Relocate(node->name);
    ZkGfx_Relocate(node->meshName);
    ZkGfx_Relocate(node->jointMatrices);
    ZkGfx_Relocate(node->materials);
    ZkGfx_Relocate(node->shapeWeights);
    // Binding by name reads the names in the mesh records, so the meshes must be relocated before
    // the nodes. The stored mesh offset is ignored on this path.
    if (node->meshName && meshCount > 0) {
        // A name that matches no mesh leaves the node without one: the
        // stored field is an offset, not a mesh.
        node->mesh = nullptr;
        for (int i = 0; i < meshCount; ++i) {
            // The comparison is case-sensitive and the first match wins, so of two meshes sharing
            // a name the later one is out of reach by name. Unnamed meshes are skipped.
            if (meshes[i].name && ZkString_CompareSensitive(meshes[i].name, node->meshName) == 0) {
                node->mesh = &meshes[i];
                break;
            }
        }
    } else {
        // With no mesh name, or no meshes to search, the stored field itself is the self-relative
        // pointer to the mesh.
        ZkGfx_Relocate(node->mesh);
    }
    return 1;
}

int ZkScene_UnrelocateNode(ZkSceneNode* node)
{
    ZkGfx_Unrelocate(node->name);
    ZkGfx_Unrelocate(node->meshName);
    // A mesh bound by name is turned back into an offset too; a later relocation searches by name
    // again and overwrites it.
    ZkGfx_Unrelocate(node->mesh);
    ZkGfx_Unrelocate(node->jointMatrices);
    ZkGfx_Unrelocate(node->materials);
    ZkGfx_Unrelocate(node->shapeWeights);
    return 1;
}

int ZkCurve_Relocate(ZkCurve* curve)
{
    ZkGfx_Relocate(curve->name);
    ZkGfx_Relocate(curve->keyTimes);
    ZkGfx_Relocate(curve->coefficients);
    return 1;
}

int ZkCurve_Unrelocate(ZkCurve* curve)
{
    ZkGfx_Unrelocate(curve->name);
    ZkGfx_Unrelocate(curve->keyTimes);
    ZkGfx_Unrelocate(curve->coefficients);
    return 1;
}

// ---- Relocation ------------------------------------------------------------------

int ZkScene_Relocate(ZkScene* s, void* transient)
{
    // The table pointers come first because each loop below indexes through one of them.
    ZkGfx_Relocate(s->name);
    ZkGfx_Relocate(s->textures);
    ZkGfx_Relocate(s->palettes);
    ZkGfx_Relocate(s->materials);
    ZkGfx_Relocate(s->meshes);
    ZkGfx_Relocate(s->lights);
    ZkGfx_Relocate(s->cameras);
    ZkGfx_Relocate(s->curves);
    ZkGfx_Relocate(s->channelCurves);
    ZkGfx_Relocate(s->channelTargets);
    ZkGfx_Relocate(s->keyCache);
    ZkGfx_Relocate(s->transforms);
    ZkGfx_Relocate(s->colors);
    ZkGfx_Relocate(s->nodes);
    ZkGfx_Relocate(s->fontRecords);
    // The order of these loops follows their dependencies: textures are created with the palettes,
    // materials are relocated against the textures, and nodes look up mesh names. The file load
    // frees the transient buffer once the item has been added, so whatever is needed from it has
    // to be taken during this call.
    for (uint32_t i = 0; i < s->paletteCount; ++i)
        ZkClut_Relocate(&s->palettes[i], transient);
    for (uint32_t i = 0; i < s->textureCount; ++i)
        ZkTexture_CreateFromChunk(&s->textures[i], transient, s->palettes, int(s->paletteCount));
    for (uint32_t i = 0; i < s->materialCount; ++i)
        ZkMaterial_Relocate(&s->materials[i], s->textures, int(s->textureCount));
    for (uint32_t i = 0; i < s->meshCount; ++i)
        ZkMesh_Relocate(&s->meshes[i]);
    for (uint32_t i = 0; i < s->lightCount; ++i)
        ZkGfx_Relocate(s->lights[i].name);
    for (uint32_t i = 0; i < s->cameraCount; ++i)
        ZkGfx_Relocate(s->cameras[i].name);
    for (uint32_t i = 0; i < s->nodeCount; ++i)
        ZkScene_RelocateNode(&s->nodes[i], s->meshes, int(s->meshCount));
    for (uint32_t i = 0; i < s->fontRecordCount; ++i)
        ZkFont_RelocateSceneRecord(&s->fontRecords[i]);
    for (uint32_t i = 0; i < s->curveCount; ++i)
        ZkCurve_Relocate(&s->curves[i]);
    // Channel curves and targets are tables of pointers, hence two steps: the table's own address
    // above, then each entry in it here.
    for (uint32_t i = 0; i < s->channelCount; ++i) {
        ZkGfx_Relocate(s->channelCurves[i]);
        ZkGfx_Relocate(s->channelTargets[i]);
    }
    for (uint32_t i = 0; i < s->transformCount; ++i)
        ZkGfx_Relocate(s->transforms[i].target);
    for (uint32_t i = 0; i < s->colorCount; ++i)
        ZkGfx_Relocate(s->colors[i].material);
    // Time starts where the first curve starts, not at zero: a curve running from 2 to 5 seconds
    // puts the scene at 2. A scene without curves starts at 0.
    ZkScene_SetTime(s, s->curveCount ? s->curves[0].startSeconds : 0.0f);
    // These fields are overwritten whatever the chunk held. ZkScene_Unrelocate branches on
    // instance, so a loaded scene must carry 0 here to have its records unrelocated.
    s->instance = 0;
    s->ownBlock = nullptr;
    s->copyFlags = 0;
    return 1;
}

void ZkScene_Unrelocate(ZkScene* s)
{
    if (!s)
        return;
    // An instance still points at tables of the loaded scene, so nothing it refers to is
    // unrelocated here; only its own memory goes.
    if (s->instance) {
        // No queued packet may still read an instance's private mesh data.
        if (s->copyFlags & kZkMeshCopyAny)
            for (uint32_t i = 0; i < s->meshCount; ++i)
                ZkRender_WaitIdle();
        // The instance header lies inside this block, so s is dangling after the free. An instance
        // built in a caller's buffer has no own block, and its memory stays with the caller.
        if (void* block = s->ownBlock.Get())
            ZkHeap_Free(block);
        return;
    }
    // Records are undone while the table pointers are still real addresses. Turning a table
    // pointer back into an offset before its loop would make the loop index through that offset.
    for (uint32_t i = 0; i < s->meshCount; ++i)
        ZkMesh_Unrelocate(&s->meshes[i]);
    for (uint32_t i = 0; i < s->textureCount; ++i)
        ZkTexture_Release(&s->textures[i]);
    for (uint32_t i = 0; i < s->paletteCount; ++i)
        ZkClut_Unrelocate(&s->palettes[i]);
    for (uint32_t i = 0; i < s->materialCount; ++i)
        ZkMaterial_UnrelocateNames(&s->materials[i]);
    for (uint32_t i = 0; i < s->curveCount; ++i)
        ZkCurve_Unrelocate(&s->curves[i]);
    for (uint32_t i = 0; i < s->fontRecordCount; ++i)
        ZkFont_UnrelocateSceneRecord(&s->fontRecords[i]);
    for (uint32_t i = 0; i < s->nodeCount; ++i)
        ZkScene_UnrelocateNode(&s->nodes[i]);
    for (uint32_t i = 0; i < s->colorCount; ++i)
        ZkGfx_Unrelocate(s->colors[i].material);
    for (uint32_t i = 0; i < s->transformCount; ++i)
        ZkGfx_Unrelocate(s->transforms[i].target);
    for (uint32_t i = 0; i < s->channelCount; ++i) {
        ZkGfx_Unrelocate(s->channelCurves[i]);
        ZkGfx_Unrelocate(s->channelTargets[i]);
    }
    for (uint32_t i = 0; i < s->cameraCount; ++i)
        ZkGfx_Unrelocate(s->cameras[i].name);
    for (uint32_t i = 0; i < s->lightCount; ++i)
        ZkGfx_Unrelocate(s->lights[i].name);
    // From here on the tables can no longer be reached through s until the scene is relocated
    // again.
    ZkGfx_Unrelocate(s->name);
    ZkGfx_Unrelocate(s->textures);
    ZkGfx_Unrelocate(s->palettes);
    ZkGfx_Unrelocate(s->materials);
    ZkGfx_Unrelocate(s->meshes);
    ZkGfx_Unrelocate(s->lights);
    ZkGfx_Unrelocate(s->cameras);
    ZkGfx_Unrelocate(s->curves);
    ZkGfx_Unrelocate(s->channelCurves);
    ZkGfx_Unrelocate(s->channelTargets);
    ZkGfx_Unrelocate(s->keyCache);
    ZkGfx_Unrelocate(s->transforms);
    ZkGfx_Unrelocate(s->colors);
    ZkGfx_Unrelocate(s->nodes);
    ZkGfx_Unrelocate(s->fontRecords);
}

// ---- Drawing, camera and lights -----------------------------------------------------

int ZkSceneNode_IsVisible(const ZkSceneNode* node, const ZkView* view)
{
    // Without a mesh the neutral values 0 and all ones leave the decision to the node and view
    // masks. The keep masks win over the set masks: a 0x40 set by the mesh is lost when the node's
    // andMask lacks that bit.
    const ZkMesh* mesh = node->mesh.Get();
    const uint32_t meshFlags = mesh ? mesh->flagsA : 0;
    const uint32_t meshMask = mesh ? mesh->flagsB : 0xFFFFFFFFu;
    const uint32_t flags = (meshFlags | node->orMask | view->orMask) & (meshMask & node->andMask & view->andMask);
    if (flags & kZkDrawAlwaysVisible)
        return 1;
    if (!mesh)
        return 0;
    // A mesh without joints hangs at the node matrix.
    const float* m = mesh->jointCount && node->jointMatrices ? node->jointMatrices.Get() : node->matrix;
    // The first three floats are the sphere's centre, the fourth its radius.
    const float* s = mesh->sphere;
    float centre[3];
    // The centre is a row vector times the matrix, with the translation in elements 12 to 14. A
    // centre of (1, 0, 0) under an unrotated matrix with translation (10, 20, 30) lands at (11,
    // 20, 30).
    for (int i = 0; i < 3; ++i)
        centre[i] = s[0] * m[0 + i] + s[1] * m[4 + i] + s[2] * m[8 + i] + m[12 + i];
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(view, &top, &left, &width, &height, &nearDist, &farDist);
    // With a near distance of 1 and a radius of 3, the test uses 1 + 2 x 3 = 7.
    if (flags & kZkDrawNearByRadius)
        nearDist += 2.0f * s[3];
    return ZkView_IsSphereVisible(view, centre, s[3], nearDist, farDist);
}

int ZkScene_Draw(ZkScene* scene)
{
    if (!scene)
        return 0;
    // With no current view nothing is drawn, yet the call still answers 1; only a null scene gives
    // 0.
    const ZkView* view = ZkView_GetCurrent();
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        ZkSceneNode* node = &scene->nodes[i];
        if (node->mesh && view && ZkSceneNode_IsVisible(node, view))
            ZkMesh_Draw(node->mesh, node->jointMatrices, node->materials, node->shapeWeights, node->orMask,
                        node->andMask);
    }
    return 1;
}

int ZkScene_ApplyCamera(ZkScene* scene, const char* cameraName, ZkView* view)
{
    if (!scene || !view)
        return 0;
    // A null name keeps the camera the view already has and replaces just the lighting.
    if (cameraName) {
        const ZkSceneCamera* camera = nullptr;
        for (uint32_t i = 0; i < scene->cameraCount && !camera; ++i)
            if (scene->cameras[i].name && ZkString_CompareSensitive(scene->cameras[i].name, cameraName) == 0)
                camera = &scene->cameras[i];
        // Leaving here keeps the view wholly unchanged, since its ambient colour and lights are
        // reset only further down.
        if (!camera)
            return 0;
        ZkView_SetFromCamera(view, camera);
    }
    // The view is cleared to black ambient and no lights first, so lights from an earlier scene do
    // not stay in it.
    view->ambient[0] = view->ambient[1] = view->ambient[2] = 0.0f;
    view->ambient[3] = 1.0f;
    view->lightCount = 0;
    // A light that fails does not stop the loop; the rest are still offered to the view and the
    // result ends up 0. A scene without lights answers 1.
    int ok = 1;
    for (uint32_t i = 0; i < scene->lightCount; ++i)
        ok &= ZkView_AddLight(view, &scene->lights[i]);
    return ok;
}

void ZkScene_SetMaterialColors(ZkScene* scene, const float rgba[4])
{
    if (!scene)
        return;
    // An instance made without kZkSceneCopyMaterials uses the loaded scene's material table, so
    // colours set through either one show in both.
    for (uint32_t i = 0; i < scene->materialCount; ++i)
        ZkMaterial_SetColor(&scene->materials[i], rgba);
}

// ---- Instances -------------------------------------------------------------------------

namespace {

// The instance's layout, walked once for the size and once to build it:
// positions from 256 + 96 x nodes, so an instance's parts lie 128 bytes
// below them (the header, then the nodes).
struct InstanceLayout {
    const ZkScene* scene;
    uint32_t flags;
    uint32_t at;

    // Reserves one part and answers its offset from the start of the instance. With two nodes the
    // cursor starts at 256 + 192 = 448, so the first part lies at 320, right behind the 128-byte
    // header and the 192 bytes of nodes. Taking off 128 keeps the alignment for any power of two
    // up to 128.
    uint32_t Next(uint32_t align, uint32_t bytes)
    {
        at = AlignUp(at, align);
        const uint32_t here = at - 128u;
        at += bytes;
        return here;
    }
};

// Adds up the private mesh data, each non-empty piece starting on a 128-byte boundary: sizes 100,
// 0 and 40 give 100, then 128 + 40 = 168. A total of 0 tells BuildInstance to keep the shared mesh
// table.
uint32_t MeshDataSize(const ZkScene* scene, uint32_t flags)
{
    uint32_t m = 0;
    for (uint32_t i = 0; i < scene->meshCount; ++i) {
        const uint32_t size = ZkMesh_GetInstanceSize(&scene->meshes[i], flags);
        if (size)
            m = AlignUp(m, 128) + size;
    }
    return m;
}

// Measures when out is null and builds when it is not. Each Next call must therefore depend only
// on the scene and the flags, never on out, or the built parts would run past the measured size.
uint32_t BuildInstance(const ZkScene* scene, uint32_t flags, uint8_t* out)
{
    InstanceLayout l{scene, flags, 256u + 96u * scene->nodeCount};
    ZkScene* inst = reinterpret_cast<ZkScene*>(out);
    if (out) {
        // This is a shallow copy: tables not replaced below remain those of the source scene,
        // which must outlive the instance.
        ZkMem_Copy(inst, scene, sizeof(ZkScene));
        inst->instance = 1;
        inst->copyFlags = flags;
        inst->nodes = reinterpret_cast<ZkSceneNode*>(out + 128);
        ZkMem_Copy(inst->nodes.Get(), scene->nodes.Get(), scene->nodeCount * sizeof(ZkSceneNode));
    }
    if (flags & kZkSceneCopyJointMatrices) {
        for (uint32_t i = 0; i < scene->nodeCount; ++i) {
            const ZkSceneNode& n = scene->nodes[i];
            if (!n.mesh)
                continue;
            const uint32_t bytes = 64u * n.mesh->jointCount;
            // Space is reserved even when the node has no matrices to copy; its pointer then
            // simply stays null.
            const uint32_t at = l.Next(8, bytes);
            if (out && n.jointMatrices) {
                ZkMem_Copy(out + at, n.jointMatrices.Get(), bytes);
                inst->nodes[i].jointMatrices = reinterpret_cast<float*>(out + at);
            }
        }
    }
    if (flags & kZkSceneCopyShapeWeights) {
        for (uint32_t i = 0; i < scene->nodeCount; ++i) {
            const ZkSceneNode& n = scene->nodes[i];
            if (!n.mesh)
                continue;
            // One 4-byte weight per shape, so a mesh with three shapes takes 12 bytes and one with
            // none takes none.
            const uint32_t bytes = 4u * n.mesh->shapeCount;
            const uint32_t at = l.Next(4, bytes);
            if (out && n.shapeWeights) {
                ZkMem_Copy(out + at, n.shapeWeights.Get(), bytes);
                inst->nodes[i].shapeWeights = reinterpret_cast<float*>(out + at);
            }
        }
    }
    if (flags & kZkSceneCopyMaterials) {
        // The literal 152 has to equal sizeof(ZkMaterial), because the copy below goes by sizeof;
        // the same tie holds for 76 and the mesh records and for 96 and the nodes.
        const uint32_t at = l.Next(8, 152u * scene->materialCount);
        if (out) {
            auto* copy = reinterpret_cast<ZkMaterial*>(out + at);
            ZkMem_Copy(copy, scene->materials.Get(), scene->materialCount * sizeof(ZkMaterial));
            inst->materials = copy;
            // A node may point into the middle of the material table, so its index is carried
            // over: a node at entry 3 of the source gets entry 3 of the copy. A pointer outside
            // the table is left as it is.
            for (uint32_t i = 0; i < scene->nodeCount; ++i) {
                const ZkMaterial* shared = scene->nodes[i].materials.Get();
                if (shared && shared >= scene->materials.Get() && shared < scene->materials.Get() + scene->materialCount)
                    inst->nodes[i].materials = copy + (shared - scene->materials.Get());
            }
        }
    }
    const uint32_t m = MeshDataSize(scene, flags);
    if (m) {
        // The area begins on a 128-byte boundary, which lets the running offset below round up at
        // the same places as MeshDataSize did from zero.
        const uint32_t area = l.Next(128, m);
        const uint32_t tableAt = l.Next(8, 76u * scene->meshCount);
        if (out) {
            auto* table = reinterpret_cast<ZkMesh*>(out + tableAt);
            uint32_t dataAt = area;
            // Every mesh gets an entry in the new table, including those without private data,
            // which are passed a null data pointer. The table can then replace the old one as a
            // whole.
            for (uint32_t i = 0; i < scene->meshCount; ++i) {
                const ZkMesh* mesh = &scene->meshes[i];
                const uint32_t size = ZkMesh_GetInstanceSize(mesh, flags);
                if (size)
                    dataAt = AlignUp(dataAt, 128);
                ZkMesh_CopyInstance(mesh, &table[i], flags, size ? out + dataAt : nullptr);
                dataAt += size;
            }
            inst->meshes = table;
            // Nodes are moved to the new table by index. There is no range test here, so a node's
            // mesh must lie in scene->meshes.
            for (uint32_t i = 0; i < scene->nodeCount; ++i) {
                const ZkMesh* shared = scene->nodes[i].mesh.Get();
                if (shared)
                    inst->nodes[i].mesh = table + (shared - scene->meshes.Get());
            }
        }
    }
    // The cursor runs 128 ahead of the offsets handed out, so the reported size is 128 bytes more
    // than the end of the last part.
    return l.at;
}

} // namespace

// The scene must not be null here, unlike in ZkScene_CreateInstance. A caller supplying its own
// buffer has to ask with the same flags it will build with.
uint32_t ZkScene_GetInstanceSize(const ZkScene* scene, uint32_t flags) { return BuildInstance(scene, flags, nullptr); }

ZkScene* ZkScene_CreateInstance(ZkScene* scene, uint32_t flags, void* buffer)
{
    if (!scene)
        return nullptr;
    void* own = nullptr;
    // A buffer from the caller must hold the measured size and should start on a 128-byte
    // boundary, since the parts are aligned relative to its start.
    if (!buffer) {
        own = ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), ZkScene_GetInstanceSize(scene, flags));
        if (!own)
            return nullptr;
        buffer = own;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    BuildInstance(scene, flags, out);
    auto* inst = reinterpret_cast<ZkScene*>(out);
    // Replaces the value copied from the source scene. Null marks a caller's buffer, which
    // ZkScene_Unrelocate then leaves alone.
    inst->ownBlock = own;
    return inst;
}

// ---- Chunks -------------------------------------------------------------------------------

namespace {

// The one load in flight: the resource manager reads one chunk at a time.
struct SceneLoad {
    // Becomes the item once it has been added: the body starts with the item record, with the
    // scene behind it in the same block.
    uint8_t* body;
    uint8_t* transient;
    uint32_t residentSize;
    uint32_t transientSize;
    // Bytes of the chunk behind both parts: a size of 5000 with 4000 resident and 900 transient
    // leaves 100.
    uint32_t skip;
    uint32_t type;
    const char* package;
};
SceneLoad s_load;

ZkGfxChunkHandlers s_handlers;

// An item of another type would be found as another module's data.
void SetItemType(ZkResItem* item, uint32_t chunkType)
{
    // An item already marked with either scene type keeps it, even when the chunk says the other,
    // and the kept type decides how it is added.
    if (item->type != kTypeScne && item->type != kTypeHisn)
        item->type = chunkType;
}

int ZkScene_ChunkLoadItem(ZkResItem* item)
{
    // The transient buffer is taken from the shared load state, so this has to run before another
    // chunk load overwrites it.
    return ZkScene_Relocate(static_cast<ZkScene*>(item->data.Get()), s_load.transient);
}

void ZkScene_ChunkFreeItem(ZkResItem* item)
{
    if (item->data)
        ZkScene_Unrelocate(static_cast<ZkScene*>(item->data.Get()));
    // The item record opens the chunk body, so this frees the scene as well; the scene must be
    // unrelocated first.
    ZkHeap_Free(item);
}

void FailRead(ZkFile* file)
{
    // A failed read ends the whole package load, whereas a chunk refused for its contents is
    // reported as a null item.
    ZkGfx_FreeChunkBuffer(s_load.transient);
    ZkGfx_FreeChunkBuffer(s_load.body);
    ZkGfx_EndPackageLoad(file);
}

void ZkScene_ChunkAddItem(ZkFile* file)
{
    const SceneLoad load = s_load;
    // Skipping the rest before the check leaves the file past this chunk even if the chunk is
    // refused.
    if (load.skip && !ZkFile_Seek(file, load.skip, 1)) {
        FailRead(file);
        return;
    }
    // The check expects self-relative pointers, so it must come before the item is added and
    // relocated.
    if (const char* reason = ZkScene_CheckChunk(load.body, load.residentSize)) {
        ZkGfx_LogRefusedChunk(load.type, load.package, reason);
        ZkGfx_FreeChunkBuffer(load.transient);
        ZkGfx_FreeChunkBuffer(load.body);
        ZkRes_AddLoadedItem(nullptr, nullptr, nullptr);
        return;
    }
    auto* item = reinterpret_cast<ZkResItem*>(load.body);
    SetItemType(item, load.type);
    // Adding the item may start the next chunk, which reuses the load state:
    // the transient buffer is this chunk's copy.
    if (item->type == kTypeHisn)
        ZkRes_AddLoadedItemFreeable(item, ZkScene_ChunkLoadItem, ZkScene_ChunkFreeItem);
    else
        ZkRes_AddLoadedItem(item, ZkScene_ChunkLoadItem, ZkScene_ChunkFreeItem);
    // Only the transient part is freed; the body now belongs to the added item.
    ZkGfx_FreeChunkBuffer(load.transient);
}

void ZkScene_ChunkOnTransient(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (!ZkGfx_ChunkReadOk(file, bytes, s_load.transientSize)) {
        FailRead(file);
        return;
    }
    ZkScene_ChunkAddItem(file);
}

void ZkScene_ChunkOnResident(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (!ZkGfx_ChunkReadOk(file, bytes, s_load.residentSize)) {
        FailRead(file);
        return;
    }
    // The transient part follows the resident part in the file, so its read starts only once the
    // first is complete. ZkScene_ChunkOnTransient then carries on, and this callback must not add
    // the item itself.
    if (s_load.transientSize) {
        if (!ZkFile_ReadAsync(file, s_load.transient, s_load.transientSize, ZkScene_ChunkOnTransient, nullptr))
            FailRead(file);
        return;
    }
    ZkScene_ChunkAddItem(file);
}

int ZkScene_ChunkLoad(ZkFile* file, const ZkResChunkHeader* header)
{
    const ZkResPackage* package = ZkRes_GetCurrentPackage();
    const char* packageName = package ? package->name : nullptr;
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    if (!ZkGfx_CheckChunkSizes(header, packageName, sizeof(ZkResItem) + sizeof(ZkScene),
                               "its resident part cannot hold a scene"))
        return 0;
    const bool top = header->type == kTypeHisn;
    // Heap blocks are 128-aligned already: the block is its own aligned
    // address, which the item's free hands back.
    s_load = {nullptr, nullptr, r, t, header->size - r - t, header->type, packageName};
    s_load.body = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(r + 127u, top));
    if (!s_load.body)
        return 0;
    // Clearing the full allocation leaves the 127 bytes behind the resident part at zero, as the
    // read fills only r bytes.
    ZkMem_Set(s_load.body, 0, r + 127u);
    if (t) {
        s_load.transient = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(t, top));
        if (!s_load.transient) {
            ZkGfx_FreeChunkBuffer(s_load.body);
            return 0;
        }
    }
    // Success means only that the read has started; the item is added later from the callbacks. On
    // failure no callback will clean up, so both buffers are released here.
    if (!ZkFile_ReadAsync(file, s_load.body, r, ZkScene_ChunkOnResident, nullptr)) {
        ZkGfx_FreeChunkBuffer(s_load.transient);
        ZkGfx_FreeChunkBuffer(s_load.body);
        return 0;
    }
    return 1;
}

// A streamed item: the slot holds the chunk header, then the body.
ZkResItem* ZkScene_ChunkRelocate(void* record)
{
    const auto* header = static_cast<const ZkResChunkHeader*>(record);
    auto* body = static_cast<uint8_t*>(record) + sizeof(ZkResChunkHeader);
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    // The sum is made in 64 bits because it could wrap in 32: 0xFFFFFF00 + 0x200 would come out as
    // 0x100 and pass. The contents are checked only when the sizes fit, so the check stays within
    // the body.
    const char* reason = uint64_t(r) + t > header->size ? "its resident and transient sizes exceed its body"
                                                        : ZkScene_CheckChunk(body, r);
    if (reason) {
        ZkGfx_LogRefusedChunk(header->type, "(streamed)", reason);
        return nullptr;
    }
    auto* item = reinterpret_cast<ZkResItem*>(body);
    // The item's own pointers are relocated here, after the check; the scene can only be reached
    // once item->data is a real address.
    ZkGfx_Relocate(item->name);
    ZkGfx_Relocate(item->data);
    SetItemType(item, header->type);
    // The transient part lies directly behind the resident part in the slot, so it needs no buffer
    // of its own.
    ZkScene_Relocate(static_cast<ZkScene*>(item->data.Get()), t ? body + r : nullptr);
    return item;
}

// The slot belongs to the stream.
void ZkScene_ChunkFree(ZkResItem* item)
{
    // Undoes the relocation and releases the textures but frees no item memory, unlike
    // ZkScene_ChunkFreeItem.
    if (item->data)
        ZkScene_Unrelocate(static_cast<ZkScene*>(item->data.Get()));
}

} // namespace

int ZkScene_ChunkRegister()
{
    // One set of handlers serves both chunk types; ZkScene_ChunkLoad and SetItemType tell them
    // apart by the header's type. s_handlers is static because the same record is handed back on
    // unregistering.
    return ZkGfx_RegisterChunkHandlers(&s_handlers, kTypeScne, kTypeHisn, ZkScene_ChunkLoad, ZkScene_ChunkRelocate,
                                       ZkScene_ChunkFree);
}

int ZkScene_ChunkUnregister() { return ZkGfx_UnregisterChunkHandlers(&s_handlers); }

ZkMaterial* ZkScene_FindMaterial(ZkScene* scene, const char* name)
{
    // The guards sit in the loop condition, so a null scene, a null name or a missing table falls
    // through to the null result. Of several materials with the same name the first is returned.
    for (uint32_t i = 0; scene && name && scene->materials && i < scene->materialCount; ++i)
        if (scene->materials[i].name && ZkString_CompareSensitive(scene->materials[i].name.Get(), name) == 0)
            return &scene->materials[i];
    return nullptr;
}
