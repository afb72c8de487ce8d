// Scene chunks through the resource manager: "SCNE" and "HiSn" chunks of a
// package and "SCNE" items of a streamed package, checked, made usable and
// used as the game uses them: cameras and lights into a view, node
// visibility, time, instances of every kind, and the meshes' batch packets
// run through the VU1 programs to the GS. A chunk the check lets through
// must be safe for all of it; everything must go back to the main heap when
// the packages are unloaded.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and the item file a streamed package's index names.
#include "fuzz_support.h"

#include <cstring>

#include "../support/mesh_draw.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkvu1.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace {

constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kHisn = ZkRes_FourCC("HiSn");
const char* const kStreamNames[] = {"s0", "s1", "s2"};

ZkResPackage s_package;
ZkResPackage s_streamed;
uint32_t s_heapBaseline = 0;

bool Setup()
{
    fuzz::Res_Start();
    ZkRes_InitCacheIndexHandler();
    ZkClut_InitDefaults();
    ZkScene_ChunkRegister();
    GsLog_SetQuiet(true);
    Dma_SetLimits(4096, 1u << 18);
    // The programs go into micro memory with the first draw and stay there:
    // batch packets cannot upload programs.
    ZkVu1_Init();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

// Each mesh's batches drawn with its node's first materials and joints.
void DrawMeshes(ZkScene* s)
{
    Gs_Reset();
    Gif_Reset();
    Vif1_Reset();
    Gs_WriteRegister(kGsScissor_1, 63ull << 16 | 63ull << 48);
    int drawn = 0;
    for (uint32_t i = 0; i < s->nodeCount && drawn < 4; ++i) {
        const ZkSceneNode& node = s->nodes[i];
        const ZkMesh* mesh = node.mesh.Get();
        if (!mesh || !node.materials)
            continue;
        std::vector<float> rows;
        for (uint32_t j = 0; j < mesh->jointCount; ++j) {
            const float* w = node.jointMatrices.Get() + 16 * j;
            for (int r = 0; r < 3; ++r)
                rows.insert(rows.end(), {w[4 * r], w[4 * r + 1], w[4 * r + 2], w[12 + r]});
        }
        if (rows.empty())
            rows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        const int slot = mesh->kind == kZkMeshLit ? 0 : (mesh->kind == kZkMeshUnlit ? 1 : 2);
        MeshDraw_Run(mesh, node.materials.Get(), rows, slot);
        ++drawn;
    }
    Gs_Flush();
}

void UseScene(ZkScene* s)
{
    if (!s)
        return;
    ZkView view;
    ZkView_InitPerspective(&view);
    ZkScene_ApplyCamera(s, nullptr, &view);
    for (uint32_t i = 0; i < s->cameraCount; ++i)
        if (s->cameras[i].name)
            ZkScene_ApplyCamera(s, s->cameras[i].name, &view);
    ZkScene_ApplyCamera(s, "no such camera", &view);
    for (uint32_t i = 0; i < s->nodeCount; ++i)
        ZkSceneNode_IsVisible(&s->nodes[i], &view);
    ZkScene_SetTime(s, 0.5f);
    ZkScene_AdvanceTime(s, 1.25f);
    ZkScene_Draw(s);
    DrawMeshes(s);
    const uint32_t flagSets[] = {0, 7, 7 | kZkMeshCopyAny, kZkMeshCopyDynamicBatches};
    for (uint32_t flags : flagSets) {
        ZkScene* inst = ZkScene_CreateInstance(s, flags, nullptr);
        if (inst) {
            const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
            ZkScene_SetMaterialColors(inst, grey);
            for (uint32_t i = 0; i < inst->nodeCount; ++i)
                ZkSceneNode_IsVisible(&inst->nodes[i], &view);
            DrawMeshes(inst);
            ZkScene_Unrelocate(inst);
        }
    }
}

void UseItem(ZkResItem* item)
{
    if (item && item->data && (item->type == kScne || item->type == kHisn))
        UseScene(static_cast<ZkScene*>(item->data.Get()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "scene.iff"))
        return 0;

    fuzz::Res_UsePackage("SCENES", "scene.iff", &s_package, UseItem);
    fuzz::Res_UseStreamedPackage("SCNSTREAM", "scene.iff", &s_streamed, 2, 6, [] {
        for (const char* name : kStreamNames)
            UseScene(static_cast<ZkScene*>(ZkRes_FindItem("SCNSTREAM", kScne, name)));
    });
    fuzz::Res_EndInput(s_heapBaseline, "a scene package");
    return 0;
}
