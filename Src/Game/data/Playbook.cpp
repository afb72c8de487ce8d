/*
 * Loads playbook chunks from resource packages, ties their entries to plays built from the
 * play-data package, and keeps the hot key tables and per-game slots. A chunk goes through load,
 * read and add callbacks; the add step checks it, turns its stored offsets into addresses and
 * links it into s_chunks. Playbook_GetSidePlays then swaps known entries over to built definitions
 * and sorts them. Because removing one playbook can free the built plays of all, the remaining
 * chunks drop such pointers and are bound again on demand. Hot keys flow from the built-in
 * defaults to the records and, in Playbook_SetupGameSlots, to the slots of each side.
 */
#include "Game/data/Playbook.h"

#include <algorithm>
#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Platform/ee/ee_list.h"

// Shares its index with s_defaults: numbered team playbooks, the general one and the street ones.
// Resetting goes by index, while the getters and setters search by the stored playbook name, so a
// record can be found by name only after a reset or init has named it.
PlaybookHotkeys g_PlaybookHotkeys[kPlaybookCount];

namespace {

// ---------------------------------------------------------------------------
// Tables

const char* const kKnownPlays[kPlaybookKnownPlayCount] = {
    "1-3-1 Breaker", "3-2 Zone Breaker", "4-out 1-in Motion", "Back Screen", "Baseline Out",
    "Box Set", "Clear Out", "Corner Fade", "Cross Screen", "Curl Cut", "Dive Cut", "Double Down",
    "Drive And Kick", "Elbow Series", "Five Out", "Flare Screen", "Flex", "Floppy", "Give And Go",
    "Hi Post SG", "High Low", "Horns", "Iso Wing", "Lo Post C", "Lob Play", "Motion 2 C",
    "Pick & Pop", "Pick & Roll Lo SF", "Pinch Post", "Post Split", "Quick Hitter", "Rotation 4",
    "Screen Away", "Shuffle", "Side Out", "Single Double", "Slice", "Spread", "Stack", "Step Up",
    "Swing", "Triangle", "UCLA Cut", "Weave", "Zone Offense",
};

// The name is what the slots store and compare; the code is what Playbook_GetGameDefenseCode
// returns. Lookups stop at kPlaybookDefenseSetCount, one short of the table's length, so the last
// row is never matched or listed.
struct DefenseSet {
    const char* name;
    int code;
};

// The defensive sets in list order; the team AI receives the codes.
const DefenseSet kDefenseSets[kPlaybookDefenseSetCount + 1] = {
    {"Man To Man", 72}, {"Half Court Trap", 73}, {"Full Court Trap", 74},
    {"Full Court Press", 75}, {"Full Court Man To Man", 76}, {"2-2-1 Zone Press", 77},
    {"2-1-2 Zone Press", 78}, {"Intentional Foul", 79}, {"2-3 Zone", 64}, {"3-2 Zone", 65},
    {"1-3-1 Zone", 66}, {"2-1-2 Zone", 67}, {"1-2-2 Zone", 68}, {"Box-1 Zone", 69},
    {"Triangle-2 Zone", 70}, {"None", 0},
};

const char* const kZoneDefense[kPlaybookHotkeySlots] = {"2-1-2 Zone", "2-3 Zone", "1-3-1 Zone",
                                                        "1-2-2 Zone"};
const char* const kStreetDefense[kPlaybookHotkeySlots] = {"Man To Man", "Triangle-2 Zone",
                                                          "2-1-2 Zone", "1-2-2 Zone"};
const char* const kGeneralOffense[kPlaybookHotkeySlots] = {"Rotation 4", "Motion 2 C", "Hi Post SG",
                                                           "Pick & Roll Lo SF"};
const char* const kStreetNames[3] = {"2on2", "3on3", "4on4"};
const char* const kStreetFiles[3] = {"pb2on2.iff", "pb3on3.iff", "pb4on4.iff"};
// Patterns filled with the street name: "2on2" turns "%s Iso 1" into "2on2 Iso 1".
const char* const kStreetPlays[kPlaybookHotkeySlots] = {"%s Iso 1", "%s Pick & Roll 1", "%s Lo Post 2",
                                                        "%s Iso 2"};
// Stands for a slot without a record. The game slots receive a copy of this text, so code reading
// them has to expect it beside real names.
constexpr char kNoName[] = "--";

// The built-in defaults of each playbook; a team's offensive names are
// filled from its playbook when its hot keys are reset with one (copied, so
// that they outlive the chunk).
struct PlaybookDefault {
    char name[kPlaybookNameLength];
    ZkWChar wideName[kPlaybookNameLength];
    char offense[kPlaybookHotkeySlots][kPlaybookNameLength];
    // Points at one of the constant tables above, so unlike the offensive names it needs no copy.
    const char* const* defense;
};

PlaybookDefault s_defaults[kPlaybookCount];
bool s_defaultsBuilt = false;

// Copies at most 31 characters and always ends the field.
void StoreName(char* field, const char* name)
{
    // A null name thus ends up as an empty string, which Playbook_InitTeamHotkeys takes as the
    // sign of a record not yet filled.
    field[0] = 0;
    if (name)
        ZkString_CopyMax(field, name, kPlaybookNameLength - 1);
    field[kPlaybookNameLength - 1] = 0;
}

// Works once; the early return matters because a second pass would wipe the offensive names
// SetDefaultOffense has stored since. Team playbooks start with empty offensive names, while the
// general and street ones get theirs from the tables.
void BuildDefaults()
{
    if (s_defaultsBuilt)
        return;
    s_defaultsBuilt = true;
    ZkMem_Set(s_defaults, 0, sizeof s_defaults);
    for (int i = 0; i < kPlaybookCount; ++i) {
        PlaybookDefault& d = s_defaults[i];
        if (i < kPlaybookTeamCount) {
            ZkString_PrintfMax(d.name, kPlaybookNameLength, "Playbook %d", i);
            d.defense = kZoneDefense;
        } else if (i == kPlaybookGeneral) {
            StoreName(d.name, "GEN");
            d.defense = kZoneDefense;
            for (int s = 0; s < kPlaybookHotkeySlots; ++s)
                StoreName(d.offense[s], kGeneralOffense[s]);
        } else {
            const char* street = kStreetNames[i - kPlaybookStreetFirst];
            StoreName(d.name, street);
            d.defense = kStreetDefense;
            for (int s = 0; s < kPlaybookHotkeySlots; ++s)
                ZkString_PrintfMax(d.offense[s], kPlaybookNameLength, kStreetPlays[s], street);
        }
        // The step through uint8_t keeps characters from 0x80 up from being sign-extended. The end
        // mark is already there from the zero fill.
        for (int k = 0; k < kPlaybookNameLength && d.name[k]; ++k)
            d.wideName[k] = ZkWChar(uint8_t(d.name[k]));
    }
}

// The index rule of the hot keys: in the street game type the street mode
// picks the street playbook (and the players per side).
int HotkeyIndex(int team)
{
    // The team is ignored here and PlayersPerSide is written as a side effect: mode 1 sets 3
    // players and selects the "3on3" record. Callers that only want a name trigger this too.
    if (g_GameSettings.GameType == kGameTypeRidOva) {
        const int mode = g_GameSettings.OptStreetMode;
        if (mode >= 0 && mode <= 2) {
            g_GameSettings.PlayersPerSide = mode + 2;
            return kPlaybookStreetFirst + mode;
        }
    }
    // Outside the street game type the general and street records cannot be reached through this
    // rule; any index beyond the teams becomes 0.
    return team >= 0 && team < kPlaybookTeamCount ? team : 0;
}

// Takes the chunk's first entries in their present order, so for a chunk from
// Playbook_GetSidePlays these are the ones of greatest weight. A chunk with 2 entries fills slots
// 0 and 1 and empties the rest.
void SetDefaultOffense(int index, PlaybookChunk* chunk)
{
    PlaybookDefault& d = s_defaults[index];
    PlayEntry* entries = Playbook_GetEntries(chunk);
    for (int s = 0; s < kPlaybookHotkeySlots; ++s)
        StoreName(d.offense[s], s < chunk->count ? entries[s].name.Get() : nullptr);
}

// A chunk changes the defaults themselves, not just the record, so a later reset without a chunk
// brings back the names of the last chunk given. BuildDefaults has to come first, or its zero fill
// would erase those names on a later call.
void ResetRecord(int index, PlaybookChunk* chunk)
{
    BuildDefaults();
    PlaybookDefault& d = s_defaults[index];
    if (chunk)
        SetDefaultOffense(index, chunk);
    PlaybookHotkeys& r = g_PlaybookHotkeys[index];
    StoreName(r.playbook, d.name);
    for (int s = 0; s < kPlaybookHotkeySlots; ++s) {
        StoreName(r.offense[s], d.offense[s]);
        StoreName(r.defense[s], d.defense ? d.defense[s] : nullptr);
    }
}

// The case of letters counts here, unlike in the search for a defense code.
PlaybookHotkeys* FindRecord(const char* playbook)
{
    if (!playbook)
        return nullptr;
    for (PlaybookHotkeys& r : g_PlaybookHotkeys)
        if (ZkString_CompareSensitiveMax(r.playbook, playbook, kPlaybookNameLength) == 0 &&
            ZkString_GetLength(playbook) < kPlaybookNameLength)
            return &r;
    return nullptr;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kPlaybookHotkeySlots; }

// The per-game slots of both sides.
char s_gameOffense[2][kPlaybookHotkeySlots][kPlaybookNameLength];
char s_gameDefense[2][kPlaybookHotkeySlots][kPlaybookNameLength];

// Every value other than 1 counts as side 0, so the slot arrays are never indexed out of range by
// the side.
int GameSide(int side) { return side == 1 ? 1 : 0; }

// The street file of the street mode, or the numbered file of an index,
// without changing the players per side.
const char* FileNameFor(int index, char* buffer, int* perSide)
{
    // From kPlaybookTeamCount on the index itself no longer matters: the street mode alone picks
    // the file, and without a valid mode the name falls back to file 0. *perSide is written only
    // for a street file, so callers preset it to 0 to tell the cases apart.
    if (index >= kPlaybookTeamCount) {
        const int mode = g_GameSettings.OptStreetMode;
        if (mode >= 0 && mode <= 2) {
            *perSide = mode + 2;
            return kStreetFiles[mode];
        }
        index = 0;
    }
    if (index < 0)
        index = 0;
    // Index 7 gives "pb07.iff"; from 100 on three digits are used. The buffer must hold 16 bytes.
    ZkString_PrintfMax(buffer, 16, index < 100 ? "pb%02d.iff" : "pb%03d.iff", index);
    return buffer;
}

// ---------------------------------------------------------------------------
// Chunks. Each chunk block starts with a record of its own; the item follows.

enum : uint32_t { kChunkReadOk = 1u << 0, kChunkFixed = 1u << 1 };

// Record and item share one heap block: the record lies in the first kChunkRecordSize bytes and
// the item directly after. Freeing the record therefore frees the item as well.
struct ChunkRecord {
    // Counted from the item, without the record in front of it.
    uint32_t size;                // the chunk's bytes
    uint32_t state;
    ChunkRecord* next;            // the fixed chunks
};
// The distance from block start to item, used in both directions by RecordOf and DropBuiltPlays;
// all users must agree on it.
constexpr uint32_t kChunkRecordSize = 16;
static_assert(sizeof(ChunkRecord) <= kChunkRecordSize);

ZkResTypeHandler s_handler;
bool s_registered = false;
// Holds only chunks that passed Playbook_FixChunk, so walking it meets only entries whose
// references are already addresses.
ChunkRecord* s_chunks = nullptr;
using ChunkList = ZkListLink<&ChunkRecord::next>;

// A side counts as bound only if the flag is set and the chunk is still the one found in its
// package; either test failing makes Playbook_GetSidePlays bind again.
struct SideBinding {
    int bound;
    PlaybookChunk* chunk;
};
SideBinding s_sides[2];

const char* const kSidePackages[2] = {"PLYBOOKHOME", "PLYBOOKAWAY"};

ZkResPackage s_diagramPackage;
bool s_diagramLoaded = false;
int s_diagramTeam = -1;
PlaybookChunk* s_diagramChunk = nullptr;

// Valid only for items whose block came from Playbook_LoadChunk, since it steps back into the
// bytes in front of the item.
ChunkRecord* RecordOf(ZkResItem* item)
{
    return reinterpret_cast<ChunkRecord*>(reinterpret_cast<uint8_t*>(item) - kChunkRecordSize);
}

PlaybookChunk* BodyOf(ZkResItem* item) { return static_cast<PlaybookChunk*>(item->data.Get()); }

void Unlink(ChunkRecord* record) { ZkList_Unlink<ChunkList>(s_chunks, record); }

// The end is exclusive: base + size is already outside.
bool Inside(const void* p, const void* base, uint32_t size)
{
    const auto* a = static_cast<const uint8_t*>(p);
    const auto* b = static_cast<const uint8_t*>(base);
    return a >= b && a < b + size;
}

// After the built plays are freed no loaded playbook may keep pointing at
// them: such entries lose their play until the side is bound again.
void DropBuiltPlays()
{
    for (ChunkRecord* r = s_chunks; r; r = r->next) {
        auto* item = reinterpret_cast<ZkResItem*>(reinterpret_cast<uint8_t*>(r) + kChunkRecordSize);
        PlaybookChunk* body = BodyOf(item);
        PlayEntry* entries = Playbook_GetEntries(body);
        // A play inside the chunk's own bytes is a record from the file and stays valid; one
        // outside is a built definition that has just been freed.
        for (int i = 0; i < body->count; ++i)
            if (entries[i].play && !Inside(entries[i].play.Get(), item, r->size))
                entries[i].play = nullptr;
    }
    // Makes the next Playbook_GetSidePlays of each side build its plays anew.
    s_sides[0].bound = s_sides[1].bound = 0;
}

// A reference of the chunk: the offset of its target, or -1 for none.
struct ChunkCheck {
    const uint8_t* base;
    uint32_t size;

    // A stored reference counts from its own field and is one too large, which leaves 0 free to
    // mean none. A field at offset 100 holding 21 refers to offset 120. The field itself must
    // already be known to lie in the chunk.
    bool Resolve(const void* field, int64_t* target) const
    {
        uint32_t v;
        std::memcpy(&v, field, 4);
        if (v == 0) {
            *target = -1;
            return true;
        }
        // The word is signed, so a reference may point backwards: -16 at offset 100 gives 83. The
        // 64-bit sum cannot wrap, which keeps the range test below meaningful.
        const int64_t at = int64_t(static_cast<const uint8_t*>(field) - base) + int64_t(int32_t(v)) - 1;
        *target = at;
        return at >= 0 && at < int64_t(size);
    }
    // Beyond the start, the whole record must fit in the chunk and its address must be a multiple
    // of 4. A missing reference passes with *at set to -1.
    bool Record(const void* field, uint32_t bytes, int64_t* at) const
    {
        if (!Resolve(field, at))
            return false;
        return *at < 0 || (uint64_t(*at) + bytes <= size && (uintptr_t(base + *at) % 4) == 0);
    }
};

// Applies the rule of ChunkCheck::Resolve in place and leaves 0 as null. It may run only once per
// field, since a second run would take the finished address for an offset.
template <class T>
void Fix(Ptr32<T>& field)
{
    const uint32_t v = field.Raw();
    if (v != 0)
        field = Ptr32<T>::FromRaw(Ee_AddrOf(&field) + v - 1);
}

} // namespace

// ---------------------------------------------------------------------------
// The chunk handler

void Playbook_RegisterChunkHandler()
{
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kPlaybookChunkType, Playbook_LoadChunk);
    s_registered = true;
}

void Playbook_UnregisterChunkHandler()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    // Cleared after the removal so that a later registration starts from an empty handler.
    s_handler = {};
    s_registered = false;
}

// Answers 1 once the read is under way; from then on the block belongs to the item and is released
// by Playbook_OnChunkRemove. On the earlier failures nothing is left allocated.
int Playbook_LoadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    const uint32_t size = header->size;
    // The lower bound guarantees room for the item and the fixed part of the body; the upper one
    // keeps the sum with the record size below from overflowing.
    if (size < sizeof(ZkResItem) + sizeof(PlaybookChunk) || size > 0x7FFFFFFFu - kChunkRecordSize)
        return 0;
    auto* block = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), size + kChunkRecordSize));
    if (!block) {
        Game_DebugPrintf("Playbook warning: no memory for a playbook of %u bytes\n", size);
        return 0;
    }
    // Filled before the read starts, because the read callback compares its result with size and
    // adds to state.
    auto* record = reinterpret_cast<ChunkRecord*>(block);
    *record = {size, 0, nullptr};
    if (!ZkFile_ReadAsync(file, block + kChunkRecordSize, size, Playbook_OnChunkRead, nullptr)) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

void Playbook_OnChunkRead(ZkFile* file, void* buffer, uint32_t result, void*)
{
    auto* item = static_cast<ZkResItem*>(buffer);
    ChunkRecord* record = RecordOf(item);
    // A short or failed read still goes on as an item, which its add refuses,
    // so that the package load carries on.
    if (result == record->size && file && file->status == kZkFileOk)
        record->state |= kChunkReadOk;
    // Written here because after a failed read the item's bytes cannot be relied on to hold the
    // type.
    item->type = kPlaybookChunkType;
    ZkRes_AddLoadedItem(item, Playbook_OnChunkAdd, Playbook_OnChunkRemove);
}

int Playbook_OnChunkAdd(ZkResItem* item)
{
    ChunkRecord* record = RecordOf(item);
    auto* chunk = reinterpret_cast<uint8_t*>(item);
    auto* body = BodyOf(item);
    // The read flag is tested first so that a partly filled block is never parsed.
    if (!(record->state & kChunkReadOk) || !body ||
        !Playbook_FixChunk(chunk, record->size, body)) {
        Game_DebugPrintf("Playbook warning: a damaged playbook was not loaded\n");
        return 0;
    }
    // Tells Playbook_OnChunkRemove that the record is in s_chunks and has to be unlinked.
    record->state |= kChunkFixed;
    ZkList_PushFront<ChunkList>(s_chunks, record);
    return 1;
}

void Playbook_OnChunkRemove(ZkResItem* item)
{
    ChunkRecord* record = RecordOf(item);
    if (record->state & kChunkFixed) {
        PlaybookChunk* body = BodyOf(item);
        // Unlinked before the plays are freed, so that DropBuiltPlays visits only the playbooks
        // that remain.
        Unlink(record);
        for (SideBinding& s : s_sides) {
            if (s.chunk == body) {
                s.chunk = nullptr;
                s.bound = 0;
            }
        }
        if (s_diagramChunk == body)
            s_diagramChunk = nullptr;
        // Built plays are kept in one list for all playbooks, so freeing them also hits the other
        // side's entries. The counts before and after show whether that happened: with
        // g_PlaybookEditActive set the plays survive and the entries keep them.
        const int built = Playbook_GetBuiltPlayCount();
        Playbook_FreePlays();
        if (built && !Playbook_GetBuiltPlayCount())
            DropBuiltPlays();
    }
    // A chunk refused by its add comes straight here, as it was never linked or bound.
    ZkHeap_Free(record);
}

// Works in two passes: the first only checks, the second rewrites references into addresses. Every
// failure answers 0 before the second pass begins, so a refused chunk is left unchanged.
int Playbook_FixChunk(uint8_t* chunk, uint32_t chunkSize, PlaybookChunk* body)
{
    const ChunkCheck c{chunk, chunkSize};
    auto* raw = reinterpret_cast<uint8_t*>(body);
    if (!Inside(raw, chunk, chunkSize) || uintptr_t(raw) % 4 != 0)
        return 0;
    const uint32_t bodySize = chunkSize - uint32_t(raw - chunk);
    // The tests depend on their order: the subtraction on the right cannot wrap once bodySize is
    // known to hold the body, and a negative count is gone before it is widened to 64 bits.
    if (bodySize < sizeof(PlaybookChunk) || body->count < 0 ||
        uint64_t(body->count) * sizeof(PlayEntry) > bodySize - sizeof(PlaybookChunk))
        return 0;
    PlayEntry* entries = Playbook_GetEntries(body);
    const int n = body->count;
    // An offset from the chunk's start, like the values in records and those Resolve gives.
    const uint64_t tableEnd = uint64_t(raw - chunk) + sizeof(PlaybookChunk) + uint64_t(n) * sizeof(PlayEntry);

    // Every reference is checked before any is changed. The fix rewrites the
    // entry table and the play records: a record may serve one entry only
    // and lie clear of the table and of the other records, and no text may
    // lie where a reference is rewritten, or the fix would turn references
    // twice or take a text's end away.
    uint32_t* records = nullptr;
    if (n > 0) {
        records = static_cast<uint32_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(n) * 4));
        if (!records)
            return 0;
    }
    int recordCount = 0;
    bool ok = true;
    for (int i = 0; ok && i < n; ++i) {
        int64_t play, diagram;
        ok = c.Record(&entries[i].play, sizeof(PlayDefinition), &play) && c.Resolve(&entries[i].diagram, &diagram);
        if (ok && play >= 0) {
            ok = uint64_t(play) >= tableEnd;
            records[recordCount++] = uint32_t(play);
        }
    }
    if (ok && recordCount > 1) {
        // Once sorted, comparing neighbours is enough to find any overlap. Records of 68 bytes at
        // 400 and 468 pass, at 400 and 460 they fail, and two entries sharing one record fail with
        // a distance of 0. The text check below also needs this order.
        std::sort(records, records + recordCount);
        for (int i = 1; ok && i < recordCount; ++i)
            ok = records[i] - records[i - 1] >= sizeof(PlayDefinition);
    }
    // A text from its start to its end, clear of the table and the records.
    auto text = [&](const void* field) {
        int64_t at;
        if (!c.Resolve(field, &at))
            return false;
        if (at < 0)
            return true;
        const void* nul = std::memchr(chunk + at, 0, chunkSize - uint32_t(at));
        if (!nul)
            return false;
        const uint64_t first = uint64_t(at);
        const uint64_t last = uint64_t(static_cast<const uint8_t*>(nul) - chunk);
        // Overlap of two ranges: the text touches the body or its table when it ends at or after
        // the body's start and begins before the table's end.
        if (last >= uint64_t(raw - chunk) && first < tableEnd)
            return false;
        // Finds the last record starting at or before the text's end; as records do not overlap,
        // no earlier one can reach further. With records at 400 and 500, a text from 470 to 480
        // passes because the first record ends at 468, while one from 460 to 480 is refused.
        const uint32_t* r = std::upper_bound(records, records + recordCount, uint32_t(last));
        return r == records || uint64_t(*(r - 1)) + sizeof(PlayDefinition) <= first;
    };
    ok = ok && text(&body->name);
    for (int i = 0; ok && i < n; ++i) {
        ok = text(&entries[i].name);
        if (ok && entries[i].play.Raw()) {
            int64_t play;
            // The result needs no second test, since the first loop has already accepted this
            // reference.
            c.Resolve(&entries[i].play, &play);
            const auto* p = reinterpret_cast<const PlayDefinition*>(chunk + play);
            ok = text(&p->name);
            for (const auto& role : p->roles)
                ok = ok && text(&role);
        }
    }
    if (records)
        ZkHeap_Free(records);
    if (!ok)
        return 0;

    // From here on nothing can fail, so the chunk is never left half converted.
    Fix(body->name);
    Playbook_ResetPlayList();
    s_sides[0].bound = s_sides[1].bound = 0;
    for (int i = 0; i < n; ++i) {
        PlayEntry& e = entries[i];
        Fix(e.name);
        Fix(e.play);
        Fix(e.diagram);
        // Reading e.play gives a usable address only because the reference was converted just
        // above.
        if (PlayDefinition* p = e.play) {
            Fix(p->name);
            for (auto& role : p->roles)
                Fix(role);
            // A playbook's own plays carry no branches.
            p->branchHead = nullptr;
            p->branchTail = nullptr;
            ZkList_ClearLinks<PlayDefinitionList>(p);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Side plays

PlaybookChunk* Playbook_GetSidePlays(int side)
{
    if (side != 0 && side != 1)
        return nullptr;
    auto* chunk = static_cast<PlaybookChunk*>(
        ZkRes_FindItem(kSidePackages[side], kPlaybookChunkType, kPlaybookItemName));
    if (!chunk)
        return nullptr;
    SideBinding& s = s_sides[side];
    // The costly part runs once per loaded chunk. It is repeated when another chunk stands in the
    // package or when the flag was cleared by loading or removing a playbook.
    if (!s.bound || s.chunk != chunk) {
        // Set before the package load, so that a chunk fixed while the load waits can clear it
        // again and cause a fresh binding at the next call.
        s.bound = 1;
        Playbook_LoadPlayData(1);
        PlayEntry* entries = Playbook_GetEntries(chunk);
        for (int i = 0; i < chunk->count; ++i) {
            PlayEntry& e = entries[i];
            if (!e.name)
                continue;
            for (const char* known : kKnownPlays) {
                // Only the length of the known name is compared, without regard to case, so an
                // entry "HORNS Left" matches "Horns". If the play cannot be built the search goes
                // on with the later names.
                if (ZkString_CompareInsensitiveMax(e.name, known, ZkString_GetLength(known)) != 0)
                    continue;
                if (PlayDefinition* built = Playbook_BuildPlay(known)) {
                    // The entry takes the table's spelling and the built definition in place of
                    // the chunk's own record; an entry without a match keeps what the file gave
                    // it.
                    e.name = known;
                    e.play = built;
                    break;
                }
            }
        }
        // The archive is needed only while building; the definitions stay until
        // Playbook_FreePlays.
        Playbook_UnloadPlayData();
        s.chunk = chunk;
    }
    // Done on each call, bound or not, so changed weights take effect. Entries may move, so an
    // entry index should not be kept across calls.
    Playbook_SortByWeight(chunk);
    return chunk;
}

// The case of letters counts. Null can also mean that the entry exists but has no play at the
// moment.
PlayDefinition* Playbook_FindPlay(PlaybookChunk* chunk, const char* name)
{
    if (!chunk || !name)
        return nullptr;
    PlayEntry* entries = Playbook_GetEntries(chunk);
    for (int i = 0; i < chunk->count; ++i)
        if (entries[i].name && ZkString_CompareSensitive(entries[i].name, name) == 0)
            return entries[i].play;
    return nullptr;
}

// Insertion sort, greatest weight first; the strict comparison keeps equal weights in their old
// order, so 10, 30, 30, 20 becomes 30, 30, 20, 10. Only a fixed chunk may be sorted, because
// unconverted references count from their own field and would break when moved.
void Playbook_SortByWeight(PlaybookChunk* chunk)
{
    if (!chunk)
        return;
    PlayEntry* entries = Playbook_GetEntries(chunk);
    for (int i = 1; i < chunk->count; ++i) {
        const PlayEntry moving = entries[i];
        int j = i;
        while (j > 0 && entries[j - 1].weight < moving.weight) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = moving;
    }
}

// The counters live in the definitions, not in the entries, so an entry without a play has nothing
// to clear.
void Playbook_ClearPlayStats(PlaybookChunk* chunk)
{
    if (!chunk)
        return;
    PlayEntry* entries = Playbook_GetEntries(chunk);
    for (int i = 0; i < chunk->count; ++i) {
        if (PlayDefinition* p = entries[i].play) {
            p->uses16[0] = p->uses16[1] = 0;
            p->uses32[0] = p->uses32[1] = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Files and names

const char* Playbook_GetFileName(int index)
{
    // Shared by all calls: a numbered name is valid only until the next one is asked for.
    static char s_name[16];
    int perSide = 0;
    const char* name = FileNameFor(index, s_name, &perSide);
    if (perSide)
        g_GameSettings.PlayersPerSide = perSide;
    return name;
}

const char* Playbook_GetTeamFileName(const TeamRecord* team)
{
    if (!team)
        return nullptr;
    // A team in range without a file gives an empty name, not null; a team outside the range gets
    // the file of the street mode.
    if (team->id >= 0 && team->id < kPlaybookTeamCount)
        return team->playbookFile ? team->playbookFile.Get() : "";
    return Playbook_GetFileName(kPlaybookTeamCount);
}

int Playbook_FindTeamPlaybookIndex(const TeamRecord* team)
{
    if (!team)
        return 0;
    // The team's file compared without the street file's side effect.
    char own[16];
    int perSide = 0;
    const char* file = team->id >= 0 && team->id < kPlaybookTeamCount
                           ? (team->playbookFile ? team->playbookFile.Get() : "")
                           : FileNameFor(kPlaybookTeamCount, own, &perSide);
    // The first equal file name wins. A street file is found at kPlaybookTeamCount, as FileNameFor
    // gives the same file from there on; in the street game type HotkeyIndex then picks the record
    // by mode, whatever the index.
    for (int i = 0; i < kPlaybookCount; ++i) {
        char name[16];
        if (ZkString_CompareSensitive(FileNameFor(i, name, &perSide), file) == 0)
            return i;
    }
    return 0;
}

const char* Playbook_GetTeamPlaybookName(int team)
{
    BuildDefaults();
    return s_defaults[HotkeyIndex(team)].name;
}

const char* Playbook_GetDefaultName(int index)
{
    BuildDefaults();
    return index >= 0 && index < kPlaybookCount ? s_defaults[index].name : nullptr;
}

const ZkWChar* Playbook_GetDefaultWideName(int index)
{
    BuildDefaults();
    return index >= 0 && index < kPlaybookCount ? s_defaults[index].wideName : nullptr;
}

// "3on3" stands at index 1 and gives 3. Any other name, a missing name and a null chunk all give
// 5.
int Playbook_GetPlayersForPlaybook(const PlaybookChunk* chunk)
{
    if (chunk && chunk->name) {
        for (int k = 0; k < 3; ++k)
            if (ZkString_CompareSensitive(chunk->name, kStreetNames[k]) == 0)
                return k + 2;
    }
    return 5;
}

const char* Playbook_GetKnownPlayName(int index)
{
    return index >= 0 && index < kPlaybookKnownPlayCount ? kKnownPlays[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Hot keys

void Playbook_ResetAllHotkeys()
{
    // Each record by its own index: the index rule would give the general and
    // street records no names outside the street game type.
    for (int i = 0; i < kPlaybookCount; ++i)
        ResetRecord(i, nullptr);
}

void Playbook_ResetTeamHotkeys(int team, PlaybookChunk* chunk)
{
    ResetRecord(HotkeyIndex(team), chunk);
}

void Playbook_InitTeamHotkeys(int team, PlaybookChunk* chunk)
{
    BuildDefaults();
    const int index = HotkeyIndex(team);
    PlaybookHotkeys& r = g_PlaybookHotkeys[index];
    // A first offensive slot with text means the record is already in use, and its choices are
    // kept. The defense slots are not touched by this function.
    if (r.offense[0][0])
        return;
    if (chunk)
        SetDefaultOffense(index, chunk);
    StoreName(r.playbook, s_defaults[index].name);
    for (int s = 0; s < kPlaybookHotkeySlots; ++s)
        StoreName(r.offense[s], s_defaults[index].offense[s]);
}

const char* Playbook_GetOffensePlayName(const char* playbook, int slot)
{
    PlaybookHotkeys* r = FindRecord(playbook);
    // The result points into the record, so a later set or reset of the slot changes the text it
    // shows.
    return r && ValidSlot(slot) ? r->offense[slot] : kNoName;
}

char* Playbook_SetOffensePlayName(const char* playbook, int slot, const char* name)
{
    PlaybookHotkeys* r = FindRecord(playbook);
    if (!r || !ValidSlot(slot))
        return nullptr;
    StoreName(r->offense[slot], name);
    // Gives back the stored field rather than the argument, so the caller sees the name as it was
    // cut to fit.
    return r->offense[slot];
}

const char* Playbook_GetDefenseSetName(const char* playbook, int slot)
{
    PlaybookHotkeys* r = FindRecord(playbook);
    return r && ValidSlot(slot) ? r->defense[slot] : kNoName;
}

char* Playbook_SetDefenseSetName(const char* playbook, int slot, const char* name)
{
    PlaybookHotkeys* r = FindRecord(playbook);
    if (!r || !ValidSlot(slot))
        return nullptr;
    StoreName(r->defense[slot], name);
    return r->defense[slot];
}

const char* Playbook_GetGameOffenseSlot(int side, int slot)
{
    // An invalid slot gives an empty text here, whereas "--" is what a valid slot holds when its
    // side had no record.
    return ValidSlot(slot) ? s_gameOffense[GameSide(side)][slot] : "";
}

char* Playbook_SetGameOffenseSlot(int side, int slot, const char* name)
{
    if (!ValidSlot(slot))
        return nullptr;
    char* field = s_gameOffense[GameSide(side)][slot];
    StoreName(field, name);
    return field;
}

const char* Playbook_GetGameDefenseSlot(int side, int slot)
{
    return ValidSlot(slot) ? s_gameDefense[GameSide(side)][slot] : "";
}

char* Playbook_SetGameDefenseSlot(int side, int slot, const char* name)
{
    if (!ValidSlot(slot))
        return nullptr;
    char* field = s_gameDefense[GameSide(side)][slot];
    StoreName(field, name);
    return field;
}

void Playbook_SetupGameSlots()
{
    PlaybookChunk* chunks[2] = {Playbook_GetSidePlays(0), Playbook_GetSidePlays(1)};
    const TeamRecord* teams[2] = {Settings_GetHomeTeam(), Settings_GetAwayTeam()};
    // Both records are reset before either is copied. When both sides resolve to one record, the
    // second reset wins and both sides read the same names.
    for (int side = 0; side < 2; ++side)
        Playbook_ResetTeamHotkeys(Playbook_FindTeamPlaybookIndex(teams[side]), chunks[side]);
    for (int side = 0; side < 2; ++side) {
        // Looked up by the name inside the chunk, not by the index just reset, so the chunk's name
        // has to equal a record's name for the slots to get anything but "--".
        const PlaybookHotkeys* r = chunks[side] ? FindRecord(chunks[side]->name) : nullptr;
        for (int s = 0; s < kPlaybookHotkeySlots; ++s) {
            Playbook_SetGameOffenseSlot(side, s, r ? r->offense[s] : kNoName);
            Playbook_SetGameDefenseSlot(side, s, r ? r->defense[s] : kNoName);
        }
        // A side without a playbook keeps its previous strategy values.
        if (chunks[side]) {
            g_SideStrategySettings.floats[0][side] = chunks[side]->gameTempo;
            g_SideStrategySettings.floats[1][side] = chunks[side]->fastBreak;
            g_SideStrategySettings.floats[2][side] = chunks[side]->crashBoards;
        }
    }
    // Runs after the copy because the chunk's numbers are taken over without any range check of
    // their own.
    Settings_ClampStrategy(&g_SideStrategySettings);
}

void Playbook_OnGameUnload() {}

int Playbook_GetGameDefenseCode(int side, int slot)
{
    const char* name = Playbook_GetGameDefenseSlot(side, slot);
    for (int i = 0; i < kPlaybookDefenseSetCount; ++i)
        if (ZkString_CompareInsensitive(name, kDefenseSets[i].name) == 0)
            return kDefenseSets[i].code;
    // Names not in the list, among them "--" and an empty slot, count as the first set, "Man To
    // Man" with code 72; "2-3 Zone" would give 64.
    return kDefenseSets[0].code;
}

int Playbook_GetDefenseSetCount() { return kPlaybookDefenseSetCount; }

const char* Playbook_GetDefenseSetListName(int index)
{
    return index >= 0 && index < kPlaybookDefenseSetCount ? kDefenseSets[index].name : nullptr;
}

// ---------------------------------------------------------------------------
// Diagrams

PlaybookChunk* Playbook_LoadTeamDiagrams(int team)
{
    // The same package name serves every team, so the previous one is released before the next
    // load.
    Playbook_UnloadDiagrams();
    s_diagramTeam = team;
    s_diagramLoaded =
        ZkRes_LoadPackage("PLAYBOOK", Playbook_GetFileName(team), &s_diagramPackage, nullptr, nullptr) != 0;
    // The chunk can be found only after its read and add have run, hence the wait before the
    // search.
    ZkRes_WaitForLoads();
    s_diagramChunk = s_diagramLoaded ? static_cast<PlaybookChunk*>(ZkRes_FindItem(
                                           "PLAYBOOK", kPlaybookChunkType, kPlaybookItemName))
                                     : nullptr;
    return s_diagramChunk;
}

void Playbook_UnloadDiagrams()
{
    if (s_diagramLoaded)
        ZkRes_UnloadPackage("PLAYBOOK");
    s_diagramLoaded = false;
    // Playbook_OnChunkRemove clears this too if the chunk goes away by another path. The team
    // number is left as it was.
    s_diagramChunk = nullptr;
}

// Remains the last team asked for, even after an unload or a failed load; -1 means none was
// requested yet.
int Playbook_GetDiagramTeam() { return s_diagramTeam; }
