#include "Game/shell/StringTable.h"

#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kStringTableType = ZkRes_FourCC("STBL");

ZkResTypeHandler s_handler;
bool s_registered = false;

uint32_t ReadU16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

int LoadItem(ZkResItem* item)
{
    if (!StringTable_IsValid(item->data.Get(), Data_GetItemSize(item))) {
        Game_DebugPrintf("StringTable error: %s is damaged\n", item->name ? item->name.Get() : "");
        return 0;
    }
    return 1;
}

// The offsets are relative to the table: nothing to relocate.
const ZkResHeldItemKind s_kind = {LoadItem, ZkRes_FreeHeldItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

} // namespace

void StringTable_RegisterType()
{
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kStringTableType, ReadChunk);
    s_registered = true;
}

void StringTable_UnregisterType()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

int StringTable_IsValid(const void* bytes, uint32_t size)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    if (!b || size < kStringTableHeaderSize)
        return 0;
    const uint32_t count = ReadU16(b);
    const uint64_t stringsStart = kStringTableHeaderSize + uint64_t(count) * kStringTableOffsetSize;
    if (stringsStart > size)
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = ReadU16(b + kStringTableHeaderSize + i * kStringTableOffsetSize);
        if (offset < stringsStart || offset >= size)
            return 0;
        uint32_t end = offset;
        while (end < size && b[end] != 0)
            ++end;
        if (end == size)
            return 0;
    }
    return 1;
}

int32_t StringTable_GetCount(const StringTable* table)
{
    if (!table)
        return 0;
    return int32_t(ReadU16(reinterpret_cast<const uint8_t*>(table)));
}

const char* StringTable_GetString(const StringTable* table, int32_t index)
{
    if (!table || index < 0 || index >= StringTable_GetCount(table))
        return nullptr;
    const auto* b = reinterpret_cast<const uint8_t*>(table);
    const uint32_t offset = ReadU16(b + kStringTableHeaderSize + uint32_t(index) * kStringTableOffsetSize);
    return reinterpret_cast<const char*>(b + offset);
}
