/*
 * Collects ranked draft players into a heap table of fixed-size entries and copies it out behind a
 * short header. DraftClass_Init must come first, since without the table adding and writing do
 * nothing. DraftClass_Build appends to what is there, so a fresh class needs a new Init.
 */
#include "Game/anim/DraftClass.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"

namespace {

constexpr int kLastNameChars = 15;
constexpr int kPlayersPerTeam = 12;

uint32_t s_count;
uint8_t* s_table;

// The bytes of the player's record an entry copies, in runs.
struct EntryCopy {
    uint8_t at;      // in the entry
    uint8_t from;    // in the player's record
    uint8_t count;
};
// Offsets are raw bytes on both sides, so a change in PlayerRecord's layout has to be followed
// here. The run {64, 55, 7} copies record bytes 55 to 61 into entry bytes 64 to 70.
constexpr EntryCopy kEntryCopies[] = {
    {20, 38, 1},  {24, 41, 1},  {25, 82, 1},  {26, 90, 1},  {27, 97, 1},  {28, 81, 1},  {29, 92, 1},
    {30, 94, 1},  {31, 95, 1},  {34, 112, 12}, {48, 89, 1}, {49, 86, 1},  {52, 106, 1}, {53, 107, 1},
    {54, 102, 1}, {56, 104, 1}, {61, 109, 1}, {62, 98, 1},  {64, 55, 7},  {71, 63, 18},
};

void PutU16(uint8_t* at, uint32_t v)
{
    // Low byte first whatever the machine's order: 0x1002 is stored as 02 10. Bits above 16 are
    // dropped.
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

} // namespace

uint32_t DraftClass_GetBlockSize() { return kDraftClassBlockSize; }

void DraftClass_Init()
{
    // Releases an earlier table, so a repeated Init does not leak it.
    DraftClass_Free();
    s_table = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), kDraftClassTableSize));
    // The unfilled entries go into the save too: nothing of the heap's past
    // may go with them.
    if (s_table)
        ZkMem_Set(s_table, 0, kDraftClassTableSize);
}

void DraftClass_Free()
{
    if (s_table)
        ZkHeap_Free(s_table);
    s_table = nullptr;
    s_count = 0;
}

int DraftClass_GetCount() { return int(s_count); }

void DraftClass_Add(int teamIndex, const PlayerRecord* player)
{
    if (!s_table || !player || s_count >= uint32_t(kDraftClassEntries))
        return;
    uint8_t* e = s_table + s_count * kDraftClassEntrySize;
    ZkMem_Set(e, 0, kDraftClassEntrySize);
    const ZkWChar* first = player->firstName.Get();
    e[0] = first ? uint8_t(first[0]) : 0;
    // At most 15 characters fill bytes 2 to 16, each cut to its low byte; byte 17 stays zero and
    // ends the name.
    if (const ZkWChar* last = player->lastName.Get())
        for (int i = 0; i < kLastNameChars && last[i]; ++i)
            e[2 + i] = uint8_t(last[i]);
    PutU16(e + 18, uint32_t(teamIndex));
    const auto* p = reinterpret_cast<const uint8_t*>(player);
    // The height's low byte, then the weight whole.
    e[21] = uint8_t(player->height);
    PutU16(e + 22, player->weight);
    for (const EntryCopy& c : kEntryCopies)
        ZkMem_Copy(e + c.at, p + c.from, c.count);
    ++s_count;
}

void DraftClass_Build()
{
    Awards_Compute();
    // The ranking is read without a count, so it must hold at least 78 entries, and it is used
    // before Awards_Free.
    if (const AwardSortEntry* ranked = Awards_RankDraftPlayers())
        for (int i = 0; i < kDraftClassEntries; ++i) {
            const int id = ranked[i].id;
            // Integer division turns the id into a team: id 25 gives team 2.
            DraftClass_Add(id / kPlayersPerTeam, Roster_FindPlayerById(id));
        }
    Awards_Free();
}

void DraftClass_WriteBlock(uint8_t* destination)
{
    if (!s_table || !destination)
        return;
    destination[0] = 'I';
    destination[1] = 'C';
    destination[2] = 'B';
    destination[3] = 'L';
    PutU16(destination + 4, kDraftClassVersion);
    PutU16(destination + 6, s_count);
    PutU16(destination + 8, 0);
    // The whole table is copied however few entries are filled, so the destination needs all 7030
    // bytes.
    ZkMem_Copy(destination + kDraftClassHeaderSize, s_table, kDraftClassTableSize);
}
