#include "Game/gfx/zkmesh.h"

#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexstream.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

namespace {

uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1u) & ~(a - 1u); }

bool HasDynamicBatch(const ZkMesh* mesh)
{
    for (uint32_t i = 0; i < mesh->batchCount; ++i)
        if (mesh->batches[i].flags & kZkMeshBatchDynamic)
            return true;
    return false;
}

// Walks the private layout; with `dest` set, also copies into it.
uint32_t Layout(const ZkMesh* mesh, uint32_t flags, ZkMesh* dest, uint8_t* buffer)
{
    uint32_t at = 0;
    if ((flags & kZkMeshCopyDynamicBatches) && HasDynamicBatch(mesh)) {
        const uint32_t n = mesh->batchCount;
        // The data of the dynamic batches at 128-byte boundaries, then the
        // table; a second walk points the table's copies at the data.
        for (uint32_t i = 0; i < n; ++i) {
            const ZkMeshBatch& b = mesh->batches[i];
            if (b.flags & kZkMeshBatchDynamic)
                at = AlignUp(at, 128) + b.dataSize;
        }
        at = AlignUp(at, 8);
        if (buffer) {
            auto* table = reinterpret_cast<ZkMeshBatch*>(buffer + at);
            ZkMem_Copy(table, mesh->batches.Get(), n * sizeof(ZkMeshBatch));
            uint32_t dataAt = 0;
            for (uint32_t i = 0; i < n; ++i) {
                if (!(table[i].flags & kZkMeshBatchDynamic))
                    continue;
                dataAt = AlignUp(dataAt, 128);
                ZkMem_Copy(buffer + dataAt, table[i].data.Get(), table[i].dataSize);
                table[i].data = buffer + dataAt;
                dataAt += table[i].dataSize;
            }
            dest->batches = table;
        }
        at += n * uint32_t(sizeof(ZkMeshBatch));
    }
    if (flags & kZkMeshCopyJoints) {
        at = AlignUp(at, 16);
        if (buffer) {
            ZkMem_Copy(buffer + at, mesh->joints.Get(), mesh->jointCount * sizeof(ZkJoint));
            dest->joints = reinterpret_cast<ZkJoint*>(buffer + at);
        }
        at += mesh->jointCount * uint32_t(sizeof(ZkJoint));
    }
    if (flags & kZkMeshCopyShapeWeights) {
        at = AlignUp(at, 4);
        if (buffer) {
            ZkMem_Copy(buffer + at, mesh->shapeWeights.Get(), mesh->shapeCount * 4u);
            dest->shapeWeights = reinterpret_cast<int32_t*>(buffer + at);
        }
        at += mesh->shapeCount * 4u;
    }
    return at;
}

} // namespace


int ZkMesh_Relocate(ZkMesh* mesh)
{
    ZkGfx_Relocate(mesh->name);
    ZkGfx_Relocate(mesh->joints);
    ZkGfx_Relocate(mesh->batches);
    ZkGfx_Relocate(mesh->header);
    ZkGfx_Relocate(mesh->shapes);
    ZkGfx_Relocate(mesh->shapeWeights);
    ZkGfx_Relocate(mesh->shapeData);
    for (uint32_t i = 0; mesh->joints && i < mesh->jointCount; ++i)
        ZkGfx_Relocate(mesh->joints[i].name);
    for (uint32_t i = 0; mesh->shapes && i < mesh->shapeCount; ++i)
        ZkGfx_Relocate(mesh->shapes[i].name);
    for (uint32_t i = 0; mesh->batches && i < mesh->batchCount; ++i)
        ZkGfx_Relocate(mesh->batches[i].data);
    return 1;
}

int ZkMesh_Unrelocate(ZkMesh* mesh)
{
    ZkRender_WaitIdle();
    for (uint32_t i = 0; mesh->joints && i < mesh->jointCount; ++i)
        ZkGfx_Unrelocate(mesh->joints[i].name);
    for (uint32_t i = 0; mesh->shapes && i < mesh->shapeCount; ++i)
        ZkGfx_Unrelocate(mesh->shapes[i].name);
    for (uint32_t i = 0; mesh->batches && i < mesh->batchCount; ++i)
        ZkGfx_Unrelocate(mesh->batches[i].data);
    ZkGfx_Unrelocate(mesh->name);
    ZkGfx_Unrelocate(mesh->joints);
    ZkGfx_Unrelocate(mesh->batches);
    ZkGfx_Unrelocate(mesh->header);
    ZkGfx_Unrelocate(mesh->shapes);
    ZkGfx_Unrelocate(mesh->shapeWeights);
    ZkGfx_Unrelocate(mesh->shapeData);
    return 1;
}

uint32_t ZkMesh_GetInstanceSize(const ZkMesh* mesh, uint32_t flags) { return Layout(mesh, flags, nullptr, nullptr); }

void ZkMesh_CopyInstance(const ZkMesh* mesh, ZkMesh* dest, uint32_t flags, void* buffer)
{
    ZkMem_Copy(dest, mesh, sizeof(ZkMesh));
    if (buffer)
        Layout(mesh, flags, dest, static_cast<uint8_t*>(buffer));
}


// ---- The module -----------------------------------------------------------------------

namespace {

ZkMeshModule s_module;

// The renderer sends a mesh's joint rows in one UNPACK of 3 per joint.
constexpr uint32_t kMaxJoints = 85;
constexpr uint32_t kJointBlockAddress = 0x58;    // VU1 88: joint 0's rows
constexpr uint32_t kDrawParamsAddress = 0x55;    // VU1 85
constexpr uint32_t kFrameBuffersAddress = 0x1F;  // VU1 31
constexpr uint32_t kNearReject = 0xE000;
constexpr uint32_t kDrawParamsTag = 0x30000000u;
constexpr uint32_t kVifUnpackV2_32 = 0x64000000u;
constexpr uint32_t kVifMscal = 0x14000000u;
constexpr uint32_t kMaterialListShift = 52;
constexpr uint64_t kTex1LcmMask = 1ull;
constexpr uint64_t kTex1LMask = 3ull << 19;
constexpr uint64_t kTex1KMask = 0xFFFull << 32;
// A second pass follows the one before it in the material array; more than
// this many in a row are taken for damaged data.
constexpr int kMaxPasses = 8;
// What a list's header writes: two REF tags, MSCAL, STCYCL, the parameters.
constexpr uint32_t kListHeaderBytes = 2 * kZkDmaTagBytes + 4 + 4 + 4 + 16;

void EmptyFrameEnd() {}

uint32_t ReadLink(uint32_t address)
{
    uint32_t v;
    std::memcpy(&v, Ee_FromAddr<const void>(address), 4);
    return v;
}

uint32_t Stcycl(uint32_t cl, uint32_t wl) { return kZkVifStcycl | wl << 8 | cl; }

uint32_t Unpack(uint32_t format, uint32_t num, uint32_t address) { return format | (num & 0xFF) << 16 | address; }

// The joint block of this draw: three rows per joint of the skinning matrix
// (rotation rows, translation moved by the bind position in w), shared with
// earlier draws of the same matrix array this frame when asked.
float* JointBlock(const ZkMesh* mesh, const float* matrices, uint32_t flags)
{
    ZkMeshJointEntry* table = s_module.table.Get();
    const bool share = (flags & kZkDrawShareJoints) && table;
    if (share)
        for (uint32_t i = 0; i < kZkMeshJointEntries && table[i].matrices; ++i)
            if (table[i].matrices.Get() == matrices)
                return table[i].block.Get();
    const uint32_t joints = mesh->jointCount;
    auto* block = static_cast<float*>(ZkRender_CarveFrameData(joints * 48));
    if (!block)
        return nullptr;
    for (uint32_t j = 0; j < joints; ++j) {
        const float* w = matrices + 16 * j;
        const float* b = mesh->joints ? mesh->joints[j].bind : nullptr;
        float t[3];
        for (int i = 0; i < 3; ++i)
            t[i] = b ? w[12 + i] - b[0] * w[i] - b[1] * w[4 + i] - b[2] * w[8 + i] : w[12 + i];
        float* rows = block + 12 * j;
        for (int i = 0; i < 3; ++i) {
            rows[4 * i + 0] = w[4 * i + 0];
            rows[4 * i + 1] = w[4 * i + 1];
            rows[4 * i + 2] = w[4 * i + 2];
            rows[4 * i + 3] = t[i];
        }
    }
    if (share) {
        table[s_module.ring] = {matrices, block};
        s_module.ring = (s_module.ring + 1) % kZkMeshJointEntries;
    }
    return block;
}

// Whether the bounding sphere, placed by the root joint, reaches the near
// plane of a perspective view.
bool NeedsClipping(const ZkMesh* mesh, const float* root, const ZkView* view)
{
    const float* s = mesh->sphere;
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = s[0] * root[i] + s[1] * root[4 + i] + s[2] * root[8 + i] + root[12 + i];
    const float* cam = view->camera;
    const float depth = -(c[0] * cam[2] + c[1] * cam[6] + c[2] * cam[10] + cam[14]);
    return depth - s[3] <= view->nearDist;
}

// TEX1's LOD: a mipmapped texture of a perspective view takes its level from
// the batch's bias; anything else the material's fixed bias.
void RewriteTex1(ZkMaterial* m, const ZkMeshBatch& batch, const ZkView* view)
{
    const ZkTexture* t = (m->flags & kZkMaterialTextured) ? m->texture.Get() : nullptr;
    uint64_t lcm;
    float k;
    if (view->perspective && t && t->levels >= 2 && batch.lodBias != 0.0f) {
        lcm = 0;
        const uint32_t size = t->log2Width > t->log2Height ? t->log2Width : t->log2Height;
        k = (m->mipBias + float(size) + batch.lodBias) * 16.0f;
    } else {
        lcm = 1;
        k = m->mipBias * 16.0f;
    }
    int32_t ki = ZkMath_TruncToInt(k);
    ki = ki < -2048 ? -2048 : (ki > 2047 ? 2047 : ki);
    m->tex1 = (m->tex1 & ~(kTex1LcmMask | kTex1LMask | kTex1KMask)) | lcm | uint64_t(uint32_t(ki) & 0xFFF) << 32;
}

struct Draw {
    const ZkMesh* mesh;
    const ZkView* view;
    float* block;
    uint32_t clipWord;
    bool header[2];
};

// A list's part of the draw: the mesh header packet, the joint rows, the
// set-up program and the draw's parameters.
void WriteListHeader(const Draw& d)
{
    const ZkMesh* mesh = d.mesh;
    const uint32_t joints = mesh->jointCount;
    ZkDma_InsertTag(ZkDma_Tag(kZkDmaRef, 3, ZkDma_TagAddress(mesh->header.Raw())), kZkVifFlush, kZkVifNop);
    ZkDma_InsertTag(ZkDma_Tag(kZkDmaRef, 3 * joints, ZkDma_TagAddress(Ee_AddrOf(d.block))), Stcycl(7, 3),
                    Unpack(kZkVifUnpackV4_32, 3 * joints, kJointBlockAddress));
    ZkDma_Word(kVifMscal | (mesh->kind == kZkMeshClipped ? s_module.residentClipped : s_module.residentJoints));
    ZkDma_Word(Stcycl(1, 1));
    ZkDma_Word(Unpack(kZkVifUnpackV4_32, 1, kDrawParamsAddress));
    const uint32_t params[4] = {d.clipWord, kDrawParamsTag, kZkVu1RegisterList, 0};
    ZkDma_Bytes(params, sizeof params);
}

// One pass of a batch: its list, the texture, the changed GS state and the
// CALL of the batch's packet.
void DrawPass(Draw& d, const ZkMeshBatch& batch, ZkMaterial* m)
{
    const uint32_t list = ((m->flags >> kMaterialListShift) & 3) ? 1u : (ZkRender_IsOverlayList() ? 1u : 0u);
    ZkRender_SelectList(list);
    ZkTexture* texture = ZkMaterial_GetDrawTexture(m);
    const uint32_t need = (d.header[list] ? 0 : kListHeaderBytes) + ZkTexStream_BindBytes(texture) +
                          kZkSetRegistersMaxBytes + kZkDmaTagBytes;
    if (!ZkDma_HasRoom(need))
        return;
    if (!d.header[list]) {
        WriteListHeader(d);
        d.header[list] = true;
    }
    ZkRender_BindTexture(texture);
    if (!(m->flags & kZkMaterialKeepTex1))
        RewriteTex1(m, batch, d.view);
    uint32_t choice = uint32_t(m->flags >> kZkMaterialProgramShift) & 3;
    choice = choice > 2 ? 2 : choice;
    m->program = s_module.programs[d.mesh->kind][choice];
    uint64_t images[16];
    ZkMaterial_GetImages(m, images);
    ZkRender_SetRegisters(images, list);
    ZkDma_CloseOpenTag(kZkDmaCall, ZkDma_TagAddress(batch.data.Raw()));
}

} // namespace

int ZkMesh_InitModule()
{
    ZkVu1_Init();
    ZkRender_AddFrameStartCallbackOnce(ZkMesh_FrameStart);
    ZkRender_AddFrameEndCallbackOnce(EmptyFrameEnd);
    ZkMem_Set(&s_module, 0, sizeof s_module);
    s_module.residentJoints = ZkVu1_GetResidentAddress(2);
    s_module.residentClipped = ZkVu1_GetResidentAddress(3);
    for (int i = 0; i < 3; ++i) {
        s_module.programs[1][i] = ZkVu1_GetSlotAddress(1);
        s_module.programs[2][i] = ZkVu1_GetSlotAddress(2);
    }
    s_module.programs[0][0] = s_module.programs[0][1] = ZkVu1_GetSlotAddress(0);
    s_module.programs[0][2] = ZkVu1_GetSlotSecondaryAddress(0);
    const uint32_t bytes = kZkMeshJointEntries * sizeof(ZkMeshJointEntry);
    ZkArenaBlock* block = ZkArena_Alloc(&g_ZkScratchpadArena, bytes, 16, 0);
    s_module.tableBlock = block;
    if (block) {
        s_module.table = Ee_FromAddr<ZkMeshJointEntry>(block->start);
        ZkMem_Set(s_module.table.Get(), 0, bytes);
    }
    return 1;
}

int ZkMesh_ShutdownModule()
{
    ZkRender_FreeStateCache();
    if (s_module.tableBlock)
        ZkArena_Free(s_module.tableBlock.Get());
    s_module.tableBlock = nullptr;
    s_module.table = nullptr;
    ZkVu1_Shutdown();
    return 1;
}

const ZkMeshModule* ZkMesh_GetModule() { return &s_module; }

void ZkMesh_FrameStart()
{
    if (ZkMeshJointEntry* table = s_module.table.Get())
        ZkMem_Set(table, 0, kZkMeshJointEntries * sizeof(ZkMeshJointEntry));
    s_module.ring = 0;
    if (!ZkDma_HasRoom(4 + 8))
        return;
    const GsDrawBuffer& env = g_ZkRenderContext.display.draw[ZkRender_GetDrawBufferIndex() ? 1 : 0];
    // FBP, FBW and PSM of FRAME_1; ZBP and PSM of ZBUF_1.
    ZkDma_Word(Unpack(kVifUnpackV2_32, 1, kFrameBuffersAddress));
    ZkDma_Word(uint32_t(env.frame.data) & 0x3F3F01FFu);
    ZkDma_Word(uint32_t(env.zbuf.data) & 0x0F0001FFu);
}

namespace {

// Steps shared by live and baked draws: the flags, shape weights, clipping
// and the joint block. False: nothing is drawn.
bool BeginDraw(Draw* d, ZkMesh* mesh, const float* jointMatrices, const float* shapeWeights, uint32_t orFlags,
               uint32_t andMask)
{
    const ZkView* view = ZkView_GetCurrent();
    if (!mesh || !view)
        return false;
    uint32_t flags = (orFlags | mesh->flagsA) & (andMask & mesh->flagsB);
    if (flags & kZkDrawHidden)
        return false;
    // The rows of at most 85 joints go in one UNPACK, and a mesh without
    // joints has nothing to place its vertices with.
    if (!jointMatrices || mesh->jointCount == 0 || mesh->jointCount > kMaxJoints || mesh->kind > kZkMeshClipped ||
        !mesh->header)
        return false;
    if (shapeWeights)
        for (uint32_t i = 0; i < mesh->shapeCount; ++i)
            ZkMesh_ApplyShapeWeight(mesh, int(i), shapeWeights[i]);
    if (view->perspective && ((flags & kZkDrawAlwaysClip) || NeedsClipping(mesh, jointMatrices, view)))
        flags |= kZkDrawClip;
    *d = {mesh, view, nullptr, 0, {false, false}};
    d->clipWord = (flags & kZkDrawClip) && mesh->kind != kZkMeshClipped ? kNearReject : 0;
    d->block = JointBlock(mesh, jointMatrices, flags);
    return d->block != nullptr;
}

// Every pass of every batch in drawing order: the batch's material, then
// while it asks for a second pass the next textured, shown one.
template <class Fn>
void ForEachPass(const ZkMesh* mesh, ZkMaterial* materials, Fn fn)
{
    for (uint32_t b = 0; b < mesh->batchCount; ++b) {
        const ZkMeshBatch& batch = mesh->batches[b];
        ZkMaterial* m = &materials[batch.material];
        if (m->flags & kZkMaterialHidden)
            continue;
        fn(batch, m);
        for (int pass = 1; (m->flags & kZkMaterialSecondPass) && pass < kMaxPasses; ++pass) {
            ++m;
            if ((m->flags & kZkMaterialTextured) && !(m->flags & kZkMaterialHidden))
                fn(batch, m);
        }
    }
}

} // namespace

void ZkMesh_Draw(ZkMesh* mesh, const float* jointMatrices, ZkMaterial* materials, const float* shapeWeights,
                 uint32_t orFlags, uint32_t andMask)
{
    if (!mesh || !materials)
        return;
    bool any = false;
    for (uint32_t b = 0; b < mesh->batchCount && !any; ++b)
        any = !(materials[mesh->batches[b].material].flags & kZkMaterialHidden);
    Draw d;
    if (!any || !BeginDraw(&d, mesh, jointMatrices, shapeWeights, orFlags, andMask))
        return;
    const uint32_t selected = g_ZkCurrentList;
    ForEachPass(mesh, materials, [&](const ZkMeshBatch& batch, ZkMaterial* m) { DrawPass(d, batch, m); });
    ZkRender_SelectList(selected);
}

// ---- Baked packets ------------------------------------------------------------------------

namespace {

uint32_t PartOf(const ZkMaterial* m) { return ((m->flags >> kMaterialListShift) & 3) ? 1u : 0u; }

// What a baked pass may write: the binds with their table entries, the
// state against the private image, the CALL.
uint32_t CachedPassBytes(const ZkTexture* texture)
{
    const uint32_t bind = ZkTexStream_BindBytes(texture);
    return bind + bind / kZkBindRecordBytes * 8 + kZkSetRegistersMaxBytes + kZkDmaTagBytes;
}

// The part's header: the state header, the list header and a tag's room.
constexpr uint32_t kCachedHeaderBytes = kZkStateHeaderBytes + kListHeaderBytes + kZkDmaTagBytes;

void ReadRecordTable(const ZkMeshCachePart& part, uint32_t* at, uint32_t* count)
{
    *at = part.table;
    std::memcpy(count, Ee_FromAddr<const void>(part.table), 4);
}

} // namespace

void ZkMesh_PrepareCache(const ZkMesh* mesh, ZkMaterial* materials, ZkMeshCache* cache)
{
    ZkMem_Set(cache, 0, sizeof *cache);
    if (!mesh || !materials)
        return;
    ForEachPass(mesh, materials, [&](const ZkMeshBatch&, ZkMaterial* m) {
        ZkMeshCachePart& part = cache->parts[PartOf(m)];
        if (!part.size)
            part.size = kCachedHeaderBytes + kZkDmaTagBytes + 4;
        part.size += CachedPassBytes(ZkMaterial_GetDrawTexture(m));
    });
    for (ZkMeshCachePart& part : cache->parts)
        part.size = (part.size + 15) & ~15u;
}

void ZkMesh_BuildCachedPacket(const ZkMesh* mesh, ZkMaterial* materials, ZkMeshCache* cache)
{
    if (!mesh || !materials || mesh->kind > kZkMeshClipped || !mesh->header || mesh->jointCount > kMaxJoints)
        return;
    const ZkView* view = ZkView_GetCurrent();
    const uint32_t selected = g_ZkCurrentList;
    for (uint32_t p = 0; p < 2; ++p) {
        ZkMeshCachePart& part = cache->parts[p];
        if (!part.size || !part.buffer)
            continue;
        // The part is written as a list of its own, then the frame's list
        // comes back.
        const ZkDmaList saved = g_ZkDmaLists[p];
        const uint32_t base = Ee_AddrOf(part.buffer.Get());
        g_ZkDmaLists[p] = {base + 8, base, base + part.size};
        ZkRender_SelectList(p);
        // The header zeroes the material quadwords, but the register images
        // in VU1 memory are whatever the list's last draw left: the part's
        // first pass sends all eight, whatever their values (no register
        // image has every bit set; their reserved bits are clear).
        uint64_t state[16] = {};
        for (int k = 0; k < 8; ++k)
            state[k] = ~0ull;
        ZkGsState_WriteHeader();
        const uint32_t joints = mesh->jointCount;
        ZkDma_InsertTag(ZkDma_Tag(kZkDmaRef, 3, ZkDma_TagAddress(mesh->header.Raw())), kZkVifNop, kZkVifNop);
        ZkDma_InsertTag(ZkDma_Tag(kZkDmaRef, 3 * joints, 0), Stcycl(7, 3),
                        Unpack(kZkVifUnpackV4_32, 3 * joints, kJointBlockAddress));
        part.jointRef = g_ZkDmaLists[p].openTag - 12;
        ZkDma_Word(kVifMscal | (mesh->kind == kZkMeshClipped ? s_module.residentClipped : s_module.residentJoints));
        ZkDma_Word(Stcycl(1, 1));
        ZkDma_Word(Unpack(kZkVifUnpackV4_32, 1, kDrawParamsAddress));
        part.clipWord = g_ZkDmaLists[p].writePointer;
        const uint32_t params[4] = {mesh->kind == kZkMeshClipped ? 0 : kNearReject, kDrawParamsTag,
                                    kZkVu1RegisterList, 0};
        ZkDma_Bytes(params, sizeof params);
        ZkTexChain chain = {0, 0, nullptr};
        std::vector<uint32_t> records;   // link word, texture
        bool fits = true;
        ForEachPass(mesh, materials, [&](const ZkMeshBatch& batch, ZkMaterial* m) {
            if (PartOf(m) != p || !fits)
                return;
            const uint32_t tail = chain.tail;
            fits = ZkTexStream_BindInto(&chain, ZkMaterial_GetDrawTexture(m));
            // The records the bind added, kept to be made whole again
            // before each splice (the schedule build writes images over
            // their links).
            for (uint32_t link = tail ? ReadLink(tail) : chain.head; fits && link;
                 link = link == chain.tail ? 0 : ReadLink(link)) {
                records.push_back(link);
                records.push_back(ReadLink(link + 4));
            }
            if (!(m->flags & kZkMaterialKeepTex1) && view)
                RewriteTex1(m, batch, view);
            uint32_t choice = uint32_t(m->flags >> kZkMaterialProgramShift) & 3;
            m->program = s_module.programs[mesh->kind][choice > 2 ? 2 : choice];
            uint64_t images[16];
            ZkMaterial_GetImages(m, images);
            ZkGsState_WriteChanges(state, images);
            ZkDma_CloseOpenTag(kZkDmaCall, ZkDma_TagAddress(batch.data.Raw()));
        });
        ZkDma_CloseOpenTag(kZkDmaRet, 0);
        // The record table lies past the RET, where the DMA never reads.
        part.table = g_ZkDmaLists[p].openTag;
        const uint32_t count = uint32_t(records.size() / 2);
        std::memcpy(Ee_FromAddr<void>(part.table), &count, 4);
        if (!records.empty())
            std::memcpy(Ee_FromAddr<void>(part.table + 4), records.data(), records.size() * 4);
        part.chainFirst = chain.head;
        part.chainLast = chain.tail;
        part.lastTexture = chain.lastTexture;
        part.writePointer = g_ZkDmaLists[p].writePointer;
        part.openTag = g_ZkDmaLists[p].openTag;
        if (!fits)
            part.size = 0;   // a part that did not fit is not drawn
        g_ZkDmaLists[p] = saved;
    }
    ZkRender_SelectList(selected);
}

void ZkMesh_DrawCached(ZkMesh* mesh, const float* jointMatrices, const float* shapeWeights, uint32_t orFlags,
                       uint32_t andMask, ZkMeshCache* cache)
{
    Draw d;
    if (!cache || (!cache->parts[0].size && !cache->parts[1].size) ||
        !BeginDraw(&d, mesh, jointMatrices, shapeWeights, orFlags, andMask))
        return;
    const uint32_t selected = g_ZkCurrentList;
    for (uint32_t p = 0; p < 2; ++p) {
        ZkMeshCachePart& part = cache->parts[p];
        if (!part.size || !part.buffer)
            continue;
        ZkRender_SelectList(p == 0 ? (ZkRender_IsOverlayList() ? 1u : 0u) : 1u);
        if (!ZkDma_HasRoom(kZkDmaTagBytes))
            continue;
        const uint32_t block = ZkDma_TagAddress(Ee_AddrOf(d.block));
        std::memcpy(Ee_FromAddr<void>(part.jointRef), &block, 4);
        const uint32_t clip = d.clipWord;
        std::memcpy(Ee_FromAddr<void>(part.clipWord), &clip, 4);
        uint32_t table, count;
        ReadRecordTable(part, &table, &count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t entry[2];
            std::memcpy(entry, Ee_FromAddr<const void>(table + 4 + 8 * i), 8);
            const uint32_t next = i + 1 < count ? ReadLink(table + 4 + 8 * (i + 1)) : 0;
            const uint32_t record[5] = {kZkVifNop, kZkBindUnpack, next, entry[1], entry[0] - 8};
            std::memcpy(Ee_FromAddr<void>(entry[0] - 8), record, sizeof record);
        }
        ZkDma_CloseOpenTag(kZkDmaCall, ZkDma_TagAddress(Ee_AddrOf(part.buffer.Get())));
        ZkTexStream_AppendChain(part.chainFirst, part.chainLast, part.lastTexture.Get());
    }
    // The packet set VU1 state the lists' caches do not know.
    ZkRender_ResetStateCache();
    ZkRender_SelectList(selected);
}

void ZkMesh_ComputeJointMatrices(const ZkMesh* mesh, float* out, const float* local, const float* root)
{
    for (uint32_t j = 0; j < mesh->jointCount; ++j) {
        const ZkJoint& joint = mesh->joints[j];
        const bool parented = joint.parent >= 0 && uint32_t(joint.parent) < mesh->jointCount && uint32_t(joint.parent) != j;
        const float* p = parented ? out + 16 * joint.parent : root;
        float l[16], r[16];
        ZkMem_Copy(l, local + 16 * j, sizeof l);
        for (int i = 0; i < 3; ++i)
            l[12 + i] += joint.pivot[i];
        ZkMath_MatrixMultiply(l, p, r);
        ZkMem_Copy(out + 16 * j, r, sizeof r);
    }
}

void ZkMesh_ApplyShapeWeight(ZkMesh* mesh, int shape, float weight)
{
    if (!mesh || shape < 0 || uint32_t(shape) >= mesh->shapeCount || !mesh->shapes || !mesh->shapeWeights ||
        !mesh->shapeData)
        return;
    const int32_t w = ZkMath_TruncToInt(weight * 4096.0f);
    const int32_t old = mesh->shapeWeights[shape];
    if (w == old)
        return;
    const ZkMeshShape& s = mesh->shapes[shape];
    const uint8_t* at = mesh->shapeData.Get() + s.offset;
    // The stream is walked for the shape's vertex count; a group that would
    // change bytes outside its batch's positions ends it.
    for (uint32_t seen = 0; seen < s.vertexCount;) {
        uint32_t head[2];
        std::memcpy(head, at, 8);
        const uint32_t batch = head[0] >> 20, offset = head[0] & 0xFFFFF, count = head[1] >> 20;
        if (count == 0 || batch >= mesh->batchCount)
            break;
        const ZkMeshBatch& b = mesh->batches[batch];
        if (!b.data || uint64_t(offset) + 8ull * count > b.dataSize)
            break;
        uint8_t* positions = b.data.Get() + offset;
        for (uint32_t v = 0; v < count; ++v) {
            int16_t delta[3], p[3];
            std::memcpy(delta, at + 8 + 6 * v, 6);
            std::memcpy(p, positions + 8 * v, 6);
            for (int c = 0; c < 3; ++c) {
                const int64_t step = (int64_t(delta[c]) * w >> 12) - (int64_t(delta[c]) * old >> 12);
                p[c] = int16_t(uint16_t(uint32_t(uint16_t(p[c])) + uint32_t(step)));
            }
            std::memcpy(positions + 8 * v, p, 6);
        }
        const uint32_t bytes = 8 + 6 * count + (mesh->kind == kZkMeshLit ? 3 * count : 0);
        at += (bytes + 3) & ~3u;
        seen += count;
    }
    mesh->shapeWeights[shape] = w;
}

ZkJoint* ZkMesh_FindJoint(const ZkMesh* mesh, const char* name)
{
    for (uint32_t j = 0; mesh && name && mesh->joints && j < mesh->jointCount; ++j)
        if (mesh->joints[j].name && ZkString_CompareSensitive(mesh->joints[j].name.Get(), name) == 0)
            return &mesh->joints[j];
    return nullptr;
}

void ZkJoint_GetPosition(const ZkJoint* joint, float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = joint->pivot[i];
}

int ZkMesh_FindShape(const ZkMesh* mesh, const char* name)
{
    for (uint32_t i = 0; mesh && name && mesh->shapes && i < mesh->shapeCount; ++i)
        if (mesh->shapes[i].name && ZkString_CompareSensitive(mesh->shapes[i].name.Get(), name) == 0)
            return int(i);
    return -1;
}
