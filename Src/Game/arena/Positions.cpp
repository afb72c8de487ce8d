/*
 * Holds a list of stadium points in static memory, filled when a POSI item loads and emptied when
 * that same item is freed. The handler passes the chunk's count and data to Stadium_ReadPositions,
 * which clears the old list first, so a later item replaces an earlier one. Readers get pointers
 * into the list, whose contents change with the next read or clear.
 */
#include "Game/arena/Positions.h"

#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kTypePosi = ZkRes_FourCC("POSI");

int s_positionCount = 0;
float s_positions[kStadiumMaxPositions][3];
const void* s_positionItem = nullptr;
ZkResTypeHandler s_handler;
bool s_registered = false;

// The item is relocated by now; the position count is the third word of
// its chunk header.
int LoadItem(ZkResItem* item)
{
    if (!item->data)
        return 0;
    Stadium_ReadPositions(ZkRes_GetHeldItemHeader(item)->residentSize, item->data, Data_GetItemSize(item));
    // Set after the read, because Stadium_ReadPositions clears this pointer.
    s_positionItem = item;
    return 1;
}

void FreeItem(ZkResItem* item)
{
    // Freeing an older item leaves the points of a newer one in place.
    if (s_positionItem == item)
        Stadium_ClearPositions();
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadItem, FreeItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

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
    // With a count of 12 and bytes for 5 records, the count drops to 8 here and to 5 below.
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
