/*
 * Keeps the first and last names of roster players as table indexes and turns those into the text
 * pointers of the player records. Generation fills the current and the generated index tables
 * alike; linking looks each index up in its list or pool and writes the pointers. Typed names take
 * one path for both halves, steered by a small descriptor of the tables involved. The tables must
 * be allocated before the name file is read, and the file read before names are drawn or linked.
 * Storing an index alone leaves the record as it was, so a relink has to follow.
 */
#include "Game/data/NameGen.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/online/OnlineServices.h"

NameList g_FirstNameList;
NameList g_LastNameList;
NamePool g_FirstNamePool;
NamePool g_LastNamePool;
int32_t g_NamesLoaded;
ZkRandom g_NameGenRng;

namespace {

int32_t s_namesDrawn = 0;

// Both consoles of a network game show the same names: in lockstep the
// names are seeded from the game's generator, which the two keep alike (a
// copy is drawn from, so that the game's own draws stay as they were);
// otherwise from the time base.
uint32_t NameSeed()
{
    if (Input_IsLockstepActive()) {
        ZkRandom agreed = g_GameRandom;
        return uint32_t(ZkRandom_Next(&agreed));
    }
    return uint32_t(ZkTime_GetTicks());
}

// The roster's team players, then the created players 5500..5521 (whose
// first index says which list name, if any, the commentary may use).
constexpr int kIndexSlots = kNamesPlayerSlots + kNamesCreatedCount;

// Slots 0..4079 belong to the team players and 4080..4101 to the created ones. The constexpr
// constructor fills in -1 before any code runs, because a zeroed table would name list entry 0 for
// everybody.
struct IndexTable {
    int16_t index[kIndexSlots];
    constexpr IndexTable() : index()
    {
        for (int16_t& i : index)
            i = -1;
    }
    void Reset()
    {
        for (int16_t& i : index)
            i = -1;
    }
};

constinit IndexTable s_firstIndex;
constinit IndexTable s_lastIndex;
constinit IndexTable s_generatedFirst;
constinit IndexTable s_generatedLast;

// The texts of players without names.
ZkWChar s_blankFirstName[2] = u" ";

// Texts "#0" to "#99", worked out at compile time. Four characters hold the sign, two digits and
// the terminator, which the zeroed array supplies: 7 gives "#7" and 42 gives "#42".
struct NumberNames {
    ZkWChar text[100][4];
    constexpr NumberNames() : text()
    {
        for (int n = 0; n < 100; ++n) {
            text[n][0] = u'#';
            if (n < 10) {
                text[n][1] = ZkWChar(u'0' + n);
            } else {
                text[n][1] = ZkWChar(u'0' + n / 10);
                text[n][2] = ZkWChar(u'0' + n % 10);
            }
        }
    }
};
// Records point straight into this table, so players with the same jersey share one text and
// nobody may edit it through a record.
constinit NumberNames s_numberNames;

// Jersey code 100 stands for "00", which the texts show as "#0".
ZkWChar* NumberName(int jersey)
{
    // Codes outside 0..99, negative ones too, read entry 0, which keeps the access inside the
    // table.
    return s_numberNames.text[jersey >= 0 && jersey < 100 ? jersey : 0];
}

// Bounds a single player's run of draws and the whole generation: a small or
// odd name file cannot offer enough distinct pairs, and such players are left
// without names rather than drawing forever.
constexpr int kMaxDrawsPerPlayer = 1000;
// 816,000 draws, or 200 a player on average. Once they are used up, the players not yet reached
// keep index -1.
constexpr int kMaxDrawsPerGeneration = 200 * kNamesPlayerSlots;

// Maps a player id to its index slot: 5500 gives 4080 and 5521 gives 4101. Ids in the gap from
// 4080 to 5499 have no slot, so callers must test for -1 before indexing.
int SlotOf(int player)
{
    if (player >= 0 && player < kNamesPlayerSlots)
        return player;
    if (player >= kNamesCreatedFirstId && player < kNamesCreatedFirstId + kNamesCreatedCount)
        return kNamesPlayerSlots + (player - kNamesCreatedFirstId);
    return -1;
}

// Null when no roster is loaded or the id lies past its players. Negative ids are turned away
// before the unsigned comparison, which would otherwise see them as huge numbers.
PlayerRecord* PlayerAt(int player)
{
    if (!g_RosterData || !g_RosterData->players || player < 0 ||
        uint32_t(player) >= g_RosterData->playerCount)
        return nullptr;
    return &g_RosterData->players[player];
}

// The first- or last-name half of the generator.
struct NameSide {
    NameList* list;
    NamePool* pool;
    int poolBase;
    // The live indexes. A typed name changes these and leaves the generated ones alone, so that a
    // restore can undo it.
    IndexTable* current;
    ZkWChar (*createdNames)[kRosterCreatedNameLength];
    // A pointer to member, so that the shared code can write either name pointer of a record.
    Ptr32<ZkWChar> PlayerRecord::*field;
};

const NameSide kFirst{&g_FirstNameList, &g_FirstNamePool, kNamesFirstPoolBase, &s_firstIndex,
                      g_RosterCreatedFirstNames, &PlayerRecord::firstName};
const NameSide kLast{&g_LastNameList, &g_LastNamePool, kNamesLastPoolBase, &s_lastIndex,
                     g_RosterCreatedLastNames, &PlayerRecord::lastName};

// SetName copies its whole buffer into a created player's name, so the two lengths have to agree.
static_assert(kRosterCreatedNameLength == kNamesMaxLength + 1);

// The text an index names, or none for -1 and for indexes that name nothing
// loaded.
ZkWChar* IndexText(const NameSide& s, int index)
{
    if (index < 0)
        return nullptr;
    // Only loaded entries count: with 800 first names, index 900 gives null, while 15003 falls
    // through to custom slot 3.
    if (index < s.list->count && s.list->entries)
        return s.list->entries[index].name;
    const int slot = index - s.poolBase;
    if (slot >= 0 && slot < s.pool->count && s.pool->slots)
        return s.pool->slots[slot];
    return nullptr;
}

// Erases the texts as well as the count, so a record that still points into the pool reads an
// empty name until it is relinked.
void ClearPool(NamePool* pool)
{
    if (pool->slots)
        ZkMem_Set(pool->slots, 0, uint32_t(kNamesPoolCapacity) * sizeof pool->slots[0]);
    pool->count = 0;
}

// A failed allocation leaves null entries and capacity 0, a state the lookups test for.
void AllocList(NameList* list, int capacity)
{
    const uint32_t bytes = uint32_t(capacity) * sizeof(NameEntry);
    list->entries = static_cast<NameEntry*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), bytes));
    list->capacity = list->entries ? capacity : 0;
    list->count = 0;
    list->weightSum = 0;
    if (list->entries)
        ZkMem_Set(list->entries, 0, bytes);
}

void AllocPool(NamePool* pool)
{
    const uint32_t bytes = uint32_t(kNamesPoolCapacity) * sizeof pool->slots[0];
    pool->slots = static_cast<ZkWChar(*)[kNamesMaxLength + 1]>(
        ZkHeap_Alloc(ZkLib_GetMainHeap(), bytes));
    ClearPool(pool);
}

// The list entry whose name equals text without regard to case, or -1.
int FindListEntry(const NameList* list, const ZkWChar* text)
{
    if (!list->entries)
        return -1;
    // Where a name occurs twice the lowest index wins, and its speech id with it.
    for (int i = 0; i < list->count && i < list->capacity; ++i)
        if (ZkWString_CompareInsensitive(list->entries[i].name, text) == 0)
            return i;
    return -1;
}

// Puts a typed name in one of three places. A created player's text goes into his own buffer, and
// the index only serves the speech lookup. A team player points at the list entry of that name if
// there is one, and otherwise at a pool slot. Null text and ids outside both ranges change
// nothing.
void SetName(const NameSide& s, const ZkWChar* text, int player)
{
    if (!text)
        return;
    // The text may be the player's present name (a pool slot or his own
    // buffer), so it is taken aside before anything is written.
    ZkWChar copy[kNamesMaxLength + 1] = {};
    int length = 0;
    while (length < kNamesMaxLength && text[length])
        copy[length] = text[length], ++length;
    // Longer than any list name: it can only become a (shortened) pool name.
    const bool longer = length == kNamesMaxLength && text[length] != 0;
    // Without this test a cut name whose first 16 characters equal a list entry would take over
    // that entry's text and speech id.
    const int entry = longer ? -1 : FindListEntry(s.list, copy);

    if (player >= kNamesCreatedFirstId && player < kNamesCreatedFirstId + kNamesCreatedCount) {
        const int k = player - kNamesCreatedFirstId;
        // The buffer is zero-padded and copied whole, so no rest of a longer earlier name stays
        // behind the terminator.
        ZkMem_Copy(s.createdNames[k], copy, sizeof copy);
        s.current->index[SlotOf(player)] = int16_t(entry);
        return;
    }
    if (player < 0 || player >= kNamesPlayerSlots)
        return;
    PlayerRecord* record = PlayerAt(player);

    if (entry >= 0) {
        // The record takes the list's own text, so a name typed in another letter case is shown in
        // the list's spelling.
        if (record)
            record->*s.field = s.list->entries[entry].name;
        s.current->index[player] = int16_t(entry);
        return;
    }

    NamePool* pool = s.pool;
    // A full pool takes no name at all, not even over the player's own slot.
    if (!pool->slots || pool->count >= kNamesPoolCapacity)
        return;
    // A player with a custom name keeps his slot: first-name index 15007 gives slot 7, which is
    // overwritten. A list index such as 12 gives -14988, and that takes a new slot, as does -1.
    int slot = s.current->index[player] - s.poolBase;
    if (slot < 0 || slot >= pool->count)
        slot = pool->count++;
    ZkMem_Copy(pool->slots[slot], copy, sizeof copy);
    if (record)
        record->*s.field = pool->slots[slot];
    // The highest value, 20000 + 1175, still fits the 16-bit table.
    s.current->index[player] = int16_t(s.poolBase + slot);
}

// The entry's own id is used only for a list name in a local game. Custom names, missing names and
// network games give 9000 plus the jersey, so jersey 23 gives 9023.
int SpeechId(const NameSide& s, int player)
{
    if (player < 0)
        return kNamesDefaultSpeechId;
    const PlayerRecord* record = PlayerAt(player);
    const int fallback = kNamesDefaultSpeechId + (record ? record->jersey : 0);
    if (Online_IsNetworkGame())
        return fallback;
    const int slot = SlotOf(player);
    if (slot < 0 || !s.list->entries)
        return fallback;
    const int index = s.current->index[slot];
    if (index < 0 || index >= s.list->count)
        return fallback;
    return s.list->entries[index].speechId;
}

// An index too large for 16 bits becomes "no name" instead of wrapping: 40000 would turn into
// -25536.
int16_t StoredIndex(int index)
{
    return index >= INT16_MIN && index <= INT16_MAX ? int16_t(index) : int16_t(-1);
}

int GetIndex(const IndexTable& table, int player)
{
    const int slot = SlotOf(player);
    return slot < 0 ? -1 : table.index[slot];
}

void SetIndex(IndexTable* table, int player, int index)
{
    const int slot = SlotOf(player);
    if (slot >= 0)
        table->index[slot] = StoredIndex(index);
}

void InitIndex(IndexTable* table, int player, int index)
{
    const int slot = SlotOf(player);
    if (slot >= 0 && table->index[slot] < 0)
        table->index[slot] = StoredIndex(index);
}

// Expects index tables that were just reset, since an early return or a spent budget leaves
// players untouched. The usage block is shared by all draws of one run and freed at its end.
void GenerateNames()
{
    if (g_FirstNameList.count <= 0 || g_LastNameList.count <= 0)
        return;
    auto* used = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), kNamesUsageBytes));
    if (!used)
        return;
    ZkMem_Set(used, 0, kNamesUsageBytes);
    int budget = kMaxDrawsPerGeneration;
    for (int player = 0; player < kNamesPlayerSlots && budget > 0; ++player) {
        const PlayerRecord* record = PlayerAt(player);
        const int group = record ? record->appearance[kAppearanceSkinColour] : 0;
        int16_t first = -1;
        int16_t last = -1;
        for (int draw = 0; draw < kMaxDrawsPerPlayer && budget > 0; ++draw) {
            --budget;
            if (Names_PickRandomPair(&first, &last, used, &g_FirstNameList, &g_LastNameList,
                                     group))
                break;
            // Both indexes go back after a refused draw, so a player who runs out of draws has no
            // name rather than half a pair.
            first = last = -1;
        }
        s_firstIndex.index[player] = first;
        s_generatedFirst.index[player] = first;
        s_lastIndex.index[player] = last;
        s_generatedLast.index[player] = last;
    }
    ZkHeap_Free(used);
}

} // namespace

void Names_AllocTables()
{
    AllocList(&g_FirstNameList, kNamesFirstListCapacity);
    AllocList(&g_LastNameList, kNamesLastListCapacity);
    AllocPool(&g_FirstNamePool);
    AllocPool(&g_LastNamePool);
    s_firstIndex.Reset();
    s_lastIndex.Reset();
    s_generatedFirst.Reset();
    s_generatedLast.Reset();
}

int Names_WereDrawn() { return s_namesDrawn; }

// The order matters: the seed precedes the draws, the lists are read before anything is drawn from
// them, the indexes are reset before GenerateNames, and linking comes last. With generate 0 all
// indexes stay -1 and linking shows jersey numbers.
void Names_LoadAndGenerate(int generate)
{
    ClearPool(&g_FirstNamePool);
    ClearPool(&g_LastNamePool);
    g_NamesLoaded = 1;
    s_namesDrawn = generate ? 1 : 0;
    ZkRandom_Seed(&g_NameGenRng, NameSeed());
    Names_ReadNameFile("NAMES.TXT");

    s_firstIndex.Reset();
    s_lastIndex.Reset();
    s_generatedFirst.Reset();
    s_generatedLast.Reset();
    if (generate)
        GenerateNames();
    Names_RelinkAllPlayers();
}

// Links both names or neither: if one index names no text, the record shows a blank first name and
// the jersey number.
void Names_LinkPlayer(int player)
{
    if (player < 0 || player >= kNamesPlayerSlots)
        return;
    PlayerRecord* record = PlayerAt(player);
    if (!record)
        return;
    ZkWChar* first = IndexText(kFirst, s_firstIndex.index[player]);
    ZkWChar* last = IndexText(kLast, s_lastIndex.index[player]);
    if (!first || !last) {
        record->firstName = s_blankFirstName;
        record->lastName = NumberName(record->jersey);
        return;
    }
    record->firstName = first;
    record->lastName = last;
}

void Names_RelinkAllPlayers()
{
    if (!g_FirstNameList.entries || !g_LastNameList.entries)
        return;
    for (int player = 0; player < kNamesPlayerSlots; ++player)
        Names_LinkPlayer(player);
}

// Undoes name changes of the team players only; the created players' indexes and buffers stay as
// they are.
void Names_RestoreGenerated()
{
    for (int player = 0; player < kNamesPlayerSlots; ++player) {
        s_firstIndex.index[player] = s_generatedFirst.index[player];
        s_lastIndex.index[player] = s_generatedLast.index[player];
    }
    Names_RelinkAllPlayers();
    // The counts drop after the relink, so a generated index in the pool range still finds its
    // text during it. The slot texts are not erased.
    g_FirstNamePool.count = 0;
    g_LastNamePool.count = 0;
}

// Changes only the record pointers. The indexes stay, so Names_RelinkAllPlayers brings the names
// back.
void Names_ShowNumbersOnly()
{
    for (int player = 0; player < kNamesPlayerSlots; ++player) {
        PlayerRecord* record = PlayerAt(player);
        if (!record)
            continue;
        record->firstName = s_blankFirstName;
        record->lastName = NumberName(record->jersey);
    }
}

void Names_SetFirstName(const ZkWChar* text, int player) { SetName(kFirst, text, player); }
void Names_SetLastName(const ZkWChar* text, int player) { SetName(kLast, text, player); }

int Names_GetFirstNameSpeechId(int player) { return SpeechId(kFirst, player); }
int Names_GetLastNameSpeechId(int player) { return SpeechId(kLast, player); }

void Names_OnNamesChanged() {}

int Names_GetFirstIndex(int player) { return GetIndex(s_firstIndex, player); }
int Names_GetLastIndex(int player) { return GetIndex(s_lastIndex, player); }
// The record shows the new name only after Names_LinkPlayer has run for the player.
void Names_SetFirstIndex(int player, int index) { SetIndex(&s_firstIndex, player, index); }
void Names_SetLastIndex(int player, int index) { SetIndex(&s_lastIndex, player, index); }
void Names_SetGeneratedFirstIndex(int player, int index) { SetIndex(&s_generatedFirst, player, index); }
void Names_SetGeneratedLastIndex(int player, int index) { SetIndex(&s_generatedLast, player, index); }
void Names_InitGeneratedFirstIndex(int player, int index) { InitIndex(&s_generatedFirst, player, index); }
void Names_InitGeneratedLastIndex(int player, int index) { InitIndex(&s_generatedLast, player, index); }
