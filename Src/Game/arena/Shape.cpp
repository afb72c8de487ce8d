/*
 * Checks SHAP items and turns the data offsets of their entries into addresses, and back again
 * before an item is freed. Items read from a file arrive through the type handler and streamed
 * ones through the stream handler; both paths end in Shape_Relocate, so the same bounds checks
 * apply to both.
 */
#include "Game/arena/Shape.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkrelocate.h"

namespace {

constexpr uint32_t kTypeShap = ZkRes_FourCC("SHAP");

ZkResTypeHandler s_handler;
ZkResStreamHandler s_streamHandler;
bool s_registered = false;

// The entries before the end entry, bounded by the item's bytes; -1 when
// the list runs past them or a data offset leaves the item.
int CountEntries(const ZkResItem* item)
{
    if (!item || !item->data)
        return -1;
    const uint32_t size = Data_GetItemSize(item);
    const auto* entries = static_cast<const ShapeEntry*>(item->data.Get());
    const uint32_t limit = size / sizeof(ShapeEntry);
    for (uint32_t i = 0; i < limit; ++i) {
        if (entries[i].kind == kShapeEndKind)
            return int(i);
        const uint32_t raw = entries[i].data.Raw();
        // Entry 1 starts at byte 12 with its offset field at 16, so a raw value of 9 points to
        // byte 24. The sum is 64-bit, so a huge raw value cannot wrap round to a small one and
        // pass the check.
        if (!raw)
            continue;
        // The data lies at field + raw - 1, within the item.
        const uint64_t at = uint64_t(i) * sizeof(ShapeEntry) + 4u + raw - 1u;
        if (at >= size)
            return -1;
    }
    return -1;
}

int LoadItem(ZkResItem* item) { return Shape_Relocate(item); }

void FreeItem(ZkResItem* item)
{
    Shape_Unrelocate(item);
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadItem, FreeItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

} // namespace

int Shape_Relocate(ZkResItem* item)
{
    const int count = CountEntries(item);
    // The whole list is checked before the first entry is touched, which is why a refused item
    // stays unchanged.
    if (count < 0)
        return 0;
    auto* entries = static_cast<ShapeEntry*>(item->data.Get());
    for (int i = 0; i < count; ++i)
        ZkGfx_Relocate(entries[i].data);
    return 1;
}

void Shape_Unrelocate(ZkResItem* item)
{
    if (!item || !item->data)
        return;
    const uint32_t limit = Data_GetItemSize(item) / sizeof(ShapeEntry);
    auto* entries = static_cast<ShapeEntry*>(item->data.Get());
    for (uint32_t i = 0; i < limit && entries[i].kind != kShapeEndKind; ++i)
        ZkGfx_Unrelocate(entries[i].data);
}

ZkResItem* Shape_RelocateStreamedRecord(void* record)
{
    ZkResItem* item = Data_RelocateRecord(record);
    return item && Shape_Relocate(item) ? item : nullptr;
}

void Shape_RegisterChunks()
{
    // The flag makes a repeated call harmless: the two static handler records are registered at
    // most once until Shape_UnregisterChunks clears it.
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kTypeShap, ReadChunk);
    ZkRes_RegisterStreamHandler(&s_streamHandler, kTypeShap, Shape_RelocateStreamedRecord, nullptr);
    s_registered = true;
}

void Shape_UnregisterChunks()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterStreamHandler(&s_streamHandler);
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}
