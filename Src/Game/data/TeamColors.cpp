#include "Game/data/TeamColors.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kColorTableType = ZkRes_FourCC("CTBL");
constexpr uint32_t kHeaderSize = sizeof(ZkResChunkHeader);
constexpr uint32_t kEntryBytes = 4;
const char kTeamTableName[] = "teamcolors";

ZkResTypeHandler s_handler;
bool s_registered = false;
const ColorTable* s_teamTable = nullptr;
int s_teamEntries = kTeamColorEntriesPerTeam;

const uint8_t* Bytes(const ColorTable* table) { return reinterpret_cast<const uint8_t*>(table); }

uint32_t EntryCount(const ColorTable* table)
{
    const uint8_t* b = Bytes(table);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8;
}

// The chunk header stays in front of the item, so that the load step knows
// how many bytes the table may use.
int LoadItem(ZkResItem* item)
{
    const auto* header =
        reinterpret_cast<const ZkResChunkHeader*>(reinterpret_cast<const uint8_t*>(item) - kHeaderSize);
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    if (!data || data < base || uint64_t(data - base) + 2 > header->size) {
        Game_DebugPrintf("TeamColors error: ColorTable %s has no entry count\n",
                         item->name ? item->name.Get() : "");
        return 0;
    }
    const uint64_t room = header->size - uint64_t(data - base) - 2;
    const uint64_t count = EntryCount(reinterpret_cast<const ColorTable*>(data));
    if (count * kEntryBytes > room) {
        Game_DebugPrintf("TeamColors error: ColorTable %s is cut short\n",
                         item->name ? item->name.Get() : "");
        return 0;
    }
    return 1;
}

void FreeItem(ZkResItem* item)
{
    if (s_teamTable == item->data.Get())
        s_teamTable = nullptr;
    ZkHeap_Free(reinterpret_cast<uint8_t*>(item) - kHeaderSize);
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
    item->type = kColorTableType;
    ZkRes_AddLoadedItem(item, LoadItem, FreeItem);
}

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    if (header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kHeaderSize)
        return 0;
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), header->size + kHeaderSize));
    if (!block)
        return 0;
    ZkMem_Copy(block, header, kHeaderSize);
    if (!ZkFile_ReadAsync(file, block + kHeaderSize, header->size, OnChunkRead,
                          reinterpret_cast<void*>(uintptr_t(header->size)))) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

} // namespace

void TeamColors_RegisterChunkHandler()
{
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kColorTableType, ReadChunk);
    s_registered = true;
}

void TeamColors_UnregisterChunkHandler()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

int TeamColors_LoadColorTable()
{
    s_teamTable = static_cast<const ColorTable*>(ZkRes_FindItem(nullptr, kColorTableType, kTeamTableName));
    s_teamEntries = 0;
    for (int size : kTeamColorTypeSizes)
        s_teamEntries += size;
    if (!s_teamTable) {
        Game_DebugPrintf("TeamColors error: ColorTable %s could not be found!\n", kTeamTableName);
        return 0;
    }
    return 1;
}

uint32_t TeamColors_GetColor(int team, int type, int k, int alternate)
{
    if (!s_teamTable)
        return kTeamColorWhite;
    if (type < 0 || type >= kTeamColorTypes || k < 0 || 2 * k >= kTeamColorTypeSizes[type]) {
        Game_DebugPrintf("TeamColors error: Index out of range for color type %d\n", type);
        return kTeamColorWhite;
    }
    if (team < 0)
        return kTeamColorWhite;
    int64_t entry = int64_t(team) * s_teamEntries + 2 * k + (alternate ? 1 : 0);
    for (int t = 0; t < type; ++t)
        entry += kTeamColorTypeSizes[t];
    if (entry > 0x7FFFFFFF)
        return kTeamColorWhite;
    return TeamColors_GetTableColor(s_teamTable, int(entry));
}

uint32_t TeamColors_GetTableColor(const ColorTable* table, int index)
{
    if (!table || index < 0 || uint32_t(index) >= EntryCount(table))
        return kTeamColorWhite;
    const uint8_t* e = Bytes(table) + 2 + uint32_t(index) * kEntryBytes;
    const uint32_t alpha = (uint32_t(e[0]) + 1) / 2;
    return uint32_t(e[1]) | uint32_t(e[2]) << 8 | uint32_t(e[3]) << 16 | alpha << 24;
}
