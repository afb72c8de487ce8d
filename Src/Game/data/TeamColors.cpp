/*
 * Keeps the colour tables that arrive in packages and answers colour lookups from the one named
 * "teamcolors". Each table is checked as its chunk loads; TeamColors_LoadColorTable then finds the
 * team table and keeps a borrowed pointer to it. TeamColors_GetColor turns team, type and colour
 * into a flat entry index, and TeamColors_GetTableColor unpacks that entry.
 */
#include "Game/data/TeamColors.h"

#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kColorTableType = ZkRes_FourCC("CTBL");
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
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    const uint32_t bytes = Data_GetItemSize(item);
    if (!data || bytes < 2) {
        Game_DebugPrintf("TeamColors error: ColorTable %s has no entry count\n",
                         item->name ? item->name.Get() : "");
        return 0;
    }
    const uint64_t room = bytes - 2;
    const uint64_t count = EntryCount(reinterpret_cast<const ColorTable*>(data));
    // The product is taken in 64 bits. A count of 42 needs 168 bytes after the count itself, so an
    // item of 170 bytes passes and one of 169 is refused.
    if (count * kEntryBytes > room) {
        Game_DebugPrintf("TeamColors error: ColorTable %s is cut short\n",
                         item->name ? item->name.Get() : "");
        return 0;
    }
    return 1;
}

void FreeItem(ZkResItem* item)
{
    // Dropping the borrowed pointer here makes later team lookups return white instead of reading
    // a freed table.
    if (s_teamTable == item->data.Get())
        s_teamTable = nullptr;
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadItem, FreeItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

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
    // A colour takes two entries, so type 0 with its four entries accepts k = 0 and 1.
    if (type < 0 || type >= kTeamColorTypes || k < 0 || 2 * k >= kTeamColorTypeSizes[type]) {
        Game_DebugPrintf("TeamColors error: Index out of range for color type %d\n", type);
        return kTeamColorWhite;
    }
    if (team < 0)
        return kTeamColorWhite;
    // Team 2, type 1, k = 1, alternate: 2 * 42 + 2 + 1 = 87, plus the 4 entries of type 0, gives
    // entry 91.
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
    // Rounds 0..255 onto 0..128, so a full 255 becomes 0x80.
    const uint32_t alpha = (uint32_t(e[0]) + 1) / 2;
    return uint32_t(e[1]) | uint32_t(e[2]) << 8 | uint32_t(e[3]) << 16 | alpha << 24;
}
