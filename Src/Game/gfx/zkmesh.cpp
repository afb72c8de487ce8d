#include "Game/gfx/zkmesh.h"

#include "Game/core/zkmem.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zkrender.h"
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

void ZkMesh_InitModule() { ZkVu1_Init(); }
void ZkMesh_ShutdownModule() { ZkVu1_Shutdown(); }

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

// Stand-in until the mesh renderer is built: draws nothing.
void ZkMesh_Draw(ZkMesh*, const float*, ZkMaterial*, const float*, uint32_t, uint32_t) {}
