#include "Game/arena/Positions.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kTypePosi = ZkRes_FourCC("POSI");
constexpr uint32_t kHeaderBytes = sizeof(ZkResChunkHeader);

int s_positionCount = 0;
float s_positions[kStadiumMaxPositions][3];
const void* s_positionItem = nullptr;
ZkResTypeHandler s_handler;
bool s_registered = false;

// The item is relocated by now; its chunk header stays in front of it.
int LoadItem(ZkResItem* item)
{
    const auto* header =
        reinterpret_cast<const ZkResChunkHeader*>(reinterpret_cast<const uint8_t*>(item) - kHeaderBytes);
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    if (!data || data < base || uint64_t(data - base) > header->size)
        return 0;
    Stadium_ReadPositions(header->residentSize, data, header->size - uint32_t(data - base));
    s_positionItem = item;
    return 1;
}

void FreeItem(ZkResItem* item)
{
    if (s_positionItem == item)
        Stadium_ClearPositions();
    ZkHeap_Free(reinterpret_cast<uint8_t*>(item) - kHeaderBytes);
}

void OnChunkRead(ZkFile* file, void* body, uint32_t bytes, void* user)
{
    const auto size = uint32_t(reinterpret_cast<uintptr_t>(user));
    auto* item = static_cast<ZkResItem*>(body);
    if (bytes != size || file->status != kZkFileOk) {
        // Handed on anyway, so that the package load goes on; the item is
        // refused and freed.
        item->data = nullptr;
        item->name = nullptr;
    }
    item->type = kTypePosi;
    ZkRes_AddLoadedItem(item, LoadItem, FreeItem);
}

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    if (header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kHeaderBytes)
        return 0;
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), header->size + kHeaderBytes));
    if (!block)
        return 0;
    ZkMem_Copy(block, header, kHeaderBytes);
    if (!ZkFile_ReadAsync(file, block + kHeaderBytes, header->size, OnChunkRead,
                          reinterpret_cast<void*>(uintptr_t(header->size)))) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

} // namespace

void Stadium_RegisterPositionChunks()
{
    Stadium_ClearPositions();
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kTypePosi, ReadChunk);
    s_registered = true;
}

void Stadium_UnregisterPositionChunks()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

void Stadium_ClearPositions()
{
    s_positionCount = 0;
    s_positionItem = nullptr;
    ZkMem_Set(s_positions, 0, sizeof s_positions);
}

void Stadium_ReadPositions(uint32_t count, const void* data, uint32_t bytes)
{
    Stadium_ClearPositions();
    if (count > uint32_t(kStadiumMaxPositions))
        count = kStadiumMaxPositions;
    if (!data)
        count = 0;
    else if (count > bytes / kStadiumPositionBytes)
        count = bytes / kStadiumPositionBytes;
    const auto* at = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < count; ++i)
        ZkMem_Copy(s_positions[i], at + i * kStadiumPositionBytes, 3 * sizeof(float));
    s_positionCount = int(count);
}

int Stadium_GetPositionCount() { return s_positionCount; }

const float* Stadium_GetPosition(int index)
{
    return index >= 0 && index < s_positionCount ? s_positions[index] : nullptr;
}
