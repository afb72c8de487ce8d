/*
 * Loads a roster block from a resource chunk into one heap buffer, validates it while its pointers
 * are still self-relative offsets, and then rewrites those pointers in place as addresses.
 * Roster_Init registers the chunk handler; from there control runs through the asynchronous read,
 * its completion callback and the load callback, which publishes the block in g_RosterData.
 * Unloading turns the addresses back into offsets but keeps the buffer for the next load. The
 * team, player, salary and date functions work on that shared block together with the custom
 * teams, which live in static arrays outside it. The playbook list is a separate table of pointers
 * to teams and must be built before it is searched.
 */
#include "Game/data/RosterData.h"

#include "Game/data/RosterCreated.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Points inside s_chunkBuffer, not at its start, because the resource item header comes first.
// Non-null means that a block is loaded, and much of the code below uses it as that flag.
RosterBlock* g_RosterData = nullptr;
int32_t g_AllTeamsSelectable = 0;
// Values above 0 make the team at that index selectable. Roster_Init sets the whole array to 1.
int8_t g_RosterTeamAvailable[kRosterTeamFlagCount];
// A slot counts as used when its selectName points at the slot's own buffer in
// g_RosterCustomTeamNames; see CustomSlotInUse.
TeamRecord g_RosterCustomTeams[kRosterCustomTeamCount];
ZkWChar g_RosterCustomTeamNames[kRosterCustomTeamCount][kRosterCustomTeamNameLength];
PlayerRecord g_RosterCustomPlayers[kRosterCustomPlayerCount];
ZkWChar g_RosterCreatedFirstNames[kRosterCreatedCount][kRosterCreatedNameLength];
ZkWChar g_RosterCreatedLastNames[kRosterCreatedCount][kRosterCreatedNameLength];

namespace {

constexpr uint32_t kRostType = ZkRes_FourCC("ROST");

ZkResPackage s_package;
ZkResTypeHandler s_handler;
bool s_handlerRegistered = false;
// Owned here and kept across unloads. It is freed by Roster_Shutdown, or by Roster_OnChunkRead
// when a larger chunk arrives.
uint8_t* s_chunkBuffer = nullptr;
uint32_t s_chunkCapacity = 0;   // bytes the buffer can hold
uint32_t s_chunkSize = 0;       // bytes of the chunk read into it
// Set by the read callback and tested by the load callback, so a short read is refused there and
// not in the middle of the package load.
bool s_chunkReadOk = false;
ZkResPackage* s_holder = nullptr;   // the package whose load read the chunk

// The entries point at team records and their texts, so they describe the roster that was present
// when Playbook_BuildList ran. A count of 0 means the list has not been built.
uint16_t s_playbookCount = 0;
int s_playbookCurrentIndex = 0;
PlaybookListEntry* s_playbookCurrent = nullptr;
PlaybookListEntry s_playbookList[kPlaybookListCapacity];

// One buffer shared by all callers of Player_GetJerseyText; the next call overwrites the text
// returned by the previous one.
ZkWChar s_jerseyText[8];

// Indexed by conference number. The entry at index kRosterConferenceCount doubles as the name for
// numbers out of range.
const char* const kConferenceNames[kRosterConferenceCount + 1] = {
    "America East", "Atlantic Coast", "Atlantic Sun", "Atlantic 10", "Big East", "Big Sky",
    "Big South", "Big Ten", "Big 12", "Big West", "Colonial", "Conference USA", "Horizon",
    "Independents", "Ivy", "Metro Atlantic", "Mid-American", "Mid-Continent",
    "Mid-Eastern Athletic", "Missouri Valley", "Mountain West", "Northeast", "Ohio Valley",
    "Pacific 10", "Patriot", "Southeastern", "Southern", "Southland", "Southwestern Athletic",
    "Sun Belt", "West Coast", "Western Athletic", "ICBL",
};

// Team indices in the order they are stepped through, for conferences that do not follow plain
// index order. A 0 ends a row, so team 0 cannot appear in one, and conference -1 ends the table.
const ConferenceTeamOrder kConferenceOrder[] = {
    {5, {61, 55, 56, 57, 58, 59, 60, 62, 0}},
    {9, {98, 99, 100, 101, 102, 103, 96, 95, 97, 104, 0}},
    {13, {141, 138, 139, 142, 143, 144, 140, 0}},
    {15, {153, 154, 162, 155, 157, 158, 156, 159, 160, 161, 0}},
    {18, {184, 185, 186, 187, 190, 191, 192, 193, 194, 188, 189, 0}},
    {19, {195, 196, 197, 199, 198, 200, 201, 202, 203, 204, 0}},
    {21, {221, 213, 214, 215, 216, 217, 218, 222, 219, 220, 223, 224, 0}},
    {27, {279, 276, 277, 278, 280, 281, 282, 283, 284, 285, 286, 0}},
    {28, {287, 288, 290, 294, 292, 289, 293, 291, 295, 296, 0}},
    {-1, {0}},
};

// Indexed by the player's injuryType, so the order is part of the roster data format.
const ZkWChar* const kInjuryNames[kPlayerInjuryCount] = {
    u"no injuries", u"a broken jaw", u"a broken nose", u"concussion", u"a back spasm",
    u"a herniated disk", u"a bruised tailbone", u"a broken arm", u"a stress fractured arm",
    u"a dislocated shoulder", u"elbow bone chips", u"a broken finger", u"a sprained wrist",
    u"a stress fractured hand", u"a broken rib", u"a strained abdomen", u"a torn abdomen",
    u"a broken leg", u"a stress fractured leg", u"a hip pointer", u"pulled quadriceps",
    u"a pulled hamstring", u"a torn hamstring", u"a strained groin", u"a torn groin",
    u"leg cramps", u"a broken foot", u"a stress fractured foot", u"a broken toe",
    u"a stress fractured toe", u"ankle bone spurs", u"a strained arch", u"a strained achilles",
    u"a torn achilles", u"a mild ankle sprain", u"a bad ankle sprain", u"shin splints",
};

// Must stay in ascending order: Salary_GetTier takes the first entry that reaches the amount.
const uint16_t kSalaryTable[kSalaryTierCount] = {
    0,   6,   8,   10,  12,  14,  16,  18,  20,  22,  24,  26,  28,  30,  32,  34,
    36,  38,  40,  42,  44,  46,  50,  53,  56,  60,  63,  66,  70,  73,  76,  80,
    83,  86,  90,  95,  100, 110, 115, 120, 125, 130, 135, 140, 145, 150, 155, 160,
    165, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 285, 300, 325, 350,
};

// February has 28 days here; DayNumber adds the leap day itself.
const int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const ZkWChar kGeneralPlaybookName[] = u"General";
const char kGeneralPlaybookFile[] = "pbGen.iff";

// ---------------------------------------------------------------------------
// Self-relative fields: a stored v at field address f stands for f + v - 1.

template <class T>
void FixField(Ptr32<T>& field)
{
    // Zero means null and stays zero; the bias of 1 lets a field point at itself (v = 1) without
    // looking null. A field at 0x1000 holding 0x21 becomes 0x1020. A second run would add the
    // field's address again, so a field must be fixed exactly once before it is unfixed.
    uint32_t v = field.Raw();
    if (v != 0)
        field = Ptr32<T>::FromRaw(Ee_AddrOf(&field) + v - 1);
}

// Exact inverse of FixField: 0x1020 in a field at 0x1000 becomes 0x21 again. The record must still
// be at the address where the pointer is in use, since the field's own address is subtracted.
// Unsigned wrap takes care of targets that lie before the field.
template <class T>
void UnfixField(Ptr32<T>& field)
{
    uint32_t p = field.Raw();
    if (p != 0)
        field = Ptr32<T>::FromRaw(p - Ee_AddrOf(&field) + 1);
}

// ---------------------------------------------------------------------------
// Block validation, on the relocatable form. All positions are block offsets.

struct Span {
    // Half-open range of block offsets. 64 bits keep a start plus a byte count from wrapping; an
    // absent array is {0, 0}.
    uint64_t begin;
    uint64_t end;
};

// Answers questions about the raw block without changing it. The array spans have to be
// established first, because the record checks read fields at offsets that Array has already
// proved to be inside the block.
class BlockCheck {
public:
    BlockCheck(const uint8_t* block, uint32_t size) : m_block(block), m_size(size) {}

    // No bounds check: the caller passes an offset inside the header or inside a checked array.
    // The copy through memcpy puts no alignment demand on the block's address.
    uint32_t Read32(uint32_t offset) const
    {
        uint32_t v;
        std::memcpy(&v, m_block + offset, 4);
        return v;
    }
    uint16_t Read16(uint32_t offset) const
    {
        uint16_t v;
        std::memcpy(&v, m_block + offset, 2);
        return v;
    }

    // The target of the pointer field at offset: false for none, else the
    // block offset it designates (may lie outside the block).
    bool Target(uint32_t field, uint64_t* target) const
    {
        // The sum is cut to 32 bits, so a target before the field works: field 100 holding
        // 0xFFFFFFD9 (-39) gives 60. On a null field the target is left untouched.
        uint32_t v = Read32(field);
        if (v == 0)
            return false;
        *target = uint32_t(field + v - 1);
        return true;
    }

    // An array of count records of elementSize bytes; fills its span.
    bool Array(uint32_t countField, uint32_t pointerField, uint32_t elementSize,
               uint32_t alignment, Span* span, uint32_t* count) const
    {
        *count = Read32(countField);
        uint64_t t = 0;
        if (!Target(pointerField, &t)) {
            *span = {0, 0};
            // A null array pointer is acceptable only with a count of 0, otherwise later loops
            // would index from null.
            return *count == 0;
        }
        // The product is formed in 64 bits; in 32 bits a huge count could wrap to a small size and
        // pass the range test.
        uint64_t bytes = uint64_t(*count) * elementSize;
        // Records may not start inside the header, must be aligned for their type and must end
        // within the block. An empty array with a pointer has to meet the same conditions.
        if (t < sizeof(RosterBlock) || t % alignment != 0 || t + bytes > m_size)
            return false;
        *span = {t, t + bytes};
        return true;
    }

    // A pointer that is only relocated: none, or somewhere inside the block.
    bool Opaque(uint32_t field) const
    {
        // The type of the target is unknown here, so only its start can be checked; an offset
        // equal to the block size is already outside.
        uint64_t t = 0;
        return !Target(field, &t) || t < m_size;
    }

    // A pointer to a record of an array: none, or exactly on a record.
    bool Record(uint32_t field, const Span& array, uint32_t elementSize) const
    {
        uint64_t t = 0;
        if (!Target(field, &t))
            return true;
        // The remainder test refuses pointers into the middle of a record. With an empty array no
        // target fits, so only null passes.
        return t >= array.begin && t < array.end && (t - array.begin) % elementSize == 0;
    }

    // A text: none, or terminated inside the block and outside every region
    // that relocation rewrites (a rewritten byte could remove its terminator).
    bool Text(uint32_t field, bool wide) const
    {
        uint64_t t = 0;
        if (!Target(field, &t))
            return true;
        // Wide texts must start on an even offset, since they are later read as 16-bit characters.
        if (t >= m_size || (wide && t % 2 != 0))
            return false;
        uint64_t end = t;
        if (wide) {
            for (;;) {
                // Checked before each read: the two bytes of the next character must both lie
                // inside the block.
                if (end + 2 > m_size)
                    return false;
                if (Read16(uint32_t(end)) == 0)
                    break;
                end += 2;
            }
            end += 2;
        } else {
            while (end < m_size && m_block[end] != 0)
                ++end;
            if (end >= m_size)
                return false;
            ++end;
        }
        // Compares half-open ranges, so a text ending at 110 may touch a region that begins at
        // 110. This depends on the regions having been registered with AddRewritten before the
        // first text is checked.
        for (int i = 0; i < m_rewrittenCount; ++i)
            if (t < m_rewritten[i].end && end > m_rewritten[i].begin)
                return false;
        return true;
    }

    // Empty spans are dropped, as an empty array placed inside another region would otherwise be
    // reported as an overlap. There is no capacity check: m_rewritten has eight places and
    // ValidateBlock uses at most six.
    void AddRewritten(const Span& s)
    {
        if (s.end > s.begin)
            m_rewritten[m_rewrittenCount++] = s;
    }
    bool RewrittenOverlap() const
    {
        // Tests each pair once; two ranges overlap when each begins before the other ends.
        for (int i = 0; i < m_rewrittenCount; ++i)
            for (int j = i + 1; j < m_rewrittenCount; ++j)
                if (m_rewritten[i].begin < m_rewritten[j].end &&
                    m_rewritten[j].begin < m_rewritten[i].end)
                    return true;
        return false;
    }

private:
    const uint8_t* m_block;
    uint32_t m_size;
    Span m_rewritten[8];
    int m_rewrittenCount = 0;
};

// Covers the four pointers that Player_Fixup relocates, plus the index into the text array.
// Without a text array the index is not checked, so code using it has to consider textCount.
bool CheckPlayer(const BlockCheck& c, uint32_t at, uint32_t textCount)
{
    return c.Text(at + offsetof(PlayerRecord, lastName), true) &&
           c.Text(at + offsetof(PlayerRecord, firstName), true) &&
           c.Opaque(at + offsetof(PlayerRecord, pointer28)) &&
           c.Opaque(at + offsetof(PlayerRecord, pointer32)) &&
           (textCount == 0 || c.Read16(at + offsetof(PlayerRecord, textIndex)) < textCount);
}

// Needs the player and arena spans already checked, because roster and arena pointers must land
// exactly on a record in them.
bool CheckTeam(const BlockCheck& c, uint32_t at, const Span& players, const Span& arenas)
{
    // Both counts are limits for loops over arrays of kRosterMaxRoster entries.
    if (c.Read16(at + offsetof(TeamRecord, rosterCount)) > kRosterMaxRoster ||
        c.Read16(at + offsetof(TeamRecord, savedRosterCount)) > kRosterMaxRoster)
        return false;
    if (!c.Text(at + offsetof(TeamRecord, name), true) ||
        !c.Text(at + offsetof(TeamRecord, selectName), true) ||
        !c.Text(at + offsetof(TeamRecord, name2), true) ||
        !c.Record(at + offsetof(TeamRecord, arena), arenas, sizeof(ArenaRecord)) ||
        !c.Opaque(at + offsetof(TeamRecord, pointer24)) ||
        !c.Text(at + offsetof(TeamRecord, playbookFile), false) ||
        !c.Text(at + offsetof(TeamRecord, shortName), false) ||
        !c.Text(at + offsetof(TeamRecord, coachFirstName), false) ||
        !c.Text(at + offsetof(TeamRecord, coachLastName), false) ||
        !c.Opaque(at + offsetof(TeamRecord, pointer208)))
        return false;
    // Goes through the full arrays and not just the counted part, because Team_Fixup relocates
    // unused slots too.
    for (int i = 0; i < kRosterMaxRoster; ++i) {
        if (!c.Record(at + offsetof(TeamRecord, roster) + 4 * i, players, sizeof(PlayerRecord)) ||
            !c.Record(at + offsetof(TeamRecord, savedRoster) + 4 * i, players,
                      sizeof(PlayerRecord)))
            return false;
    }
    return true;
}

bool CheckArena(const BlockCheck& c, uint32_t at)
{
    return c.Text(at + offsetof(ArenaRecord, name), true) &&
           c.Opaque(at + offsetof(ArenaRecord, pointer8)) &&
           c.Text(at + offsetof(ArenaRecord, stadiumPackage), false) &&
           c.Opaque(at + offsetof(ArenaRecord, pointer16)) &&
           c.Text(at + offsetof(ArenaRecord, subtitle), true) &&
           c.Opaque(at + offsetof(ArenaRecord, pointer24));
}

// The pool stores player indices instead of self-relative offsets. Counted entries must name an
// existing player; entries beyond the count may also be 0, which lets a zeroed pool pass when the
// block has no players.
bool CheckPoolList(const BlockCheck& c, uint32_t listOffset, uint32_t count,
                   uint32_t playerCount)
{
    for (uint32_t i = 0; i < uint32_t(kPlayerPoolCapacity); ++i) {
        uint32_t index = c.Read32(listOffset + 4 * i);
        bool ok = i < count ? index < playerCount : (index == 0 || index < playerCount);
        if (!ok)
            return false;
    }
    return true;
}

// Works from the outside in: header size, array ranges, overlaps, pool, then the single records.
// Each stage reads through offsets proved by the one before it. The size must be the number of
// bytes really present, and the block must still be in its stored form.
bool ValidateBlock(const uint8_t* block, uint32_t size)
{
    if (!block || size < sizeof(RosterBlock))
        return false;
    BlockCheck c(block, size);

    Span players, templates, teams, dates, arenas, texts;
    uint32_t playerCount, templateCount, teamCount, dateCount, arenaCount, textCount;
    // The first two arguments are header offsets of a count and its pointer, stored side by side:
    // 0 and 4 for players, 8 and 12 for templates, and so on. They must match the layout of
    // RosterBlock.
    if (!c.Array(0, 4, sizeof(PlayerRecord), 4, &players, &playerCount) ||
        !c.Array(8, 12, sizeof(PlayerRecord), 4, &templates, &templateCount) ||
        !c.Array(16, 20, sizeof(TeamRecord), 4, &teams, &teamCount) ||
        !c.Array(24, 28, sizeof(SeasonDateRecord), 1, &dates, &dateCount) ||
        !c.Array(56, 60, sizeof(ArenaRecord), 4, &arenas, &arenaCount) ||
        !c.Array(64, 68, sizeof(PlayerTextRecord), 4, &texts, &textCount))
        return false;
    // Three count and pointer pairs at 32/36, 40/44 and 48/52. Their elements are taken as single
    // bytes, so the count is a byte count.
    for (int i = 0; i < 3; ++i) {
        Span extra;
        uint32_t count;
        if (!c.Array(32 + 8 * i, 36 + 8 * i, 1, 1, &extra, &count))
            return false;
    }

    // The header and the record arrays are rewritten in place by relocation:
    // they must not overlap, or a field would be relocated twice.
    c.AddRewritten({0, sizeof(RosterBlock)});
    // Dates and the three extra arrays are not registered: relocation changes their pointers in
    // the header but not their contents.
    c.AddRewritten(players);
    c.AddRewritten(templates);
    c.AddRewritten(teams);
    c.AddRewritten(arenas);
    c.AddRewritten(texts);
    if (c.RewrittenOverlap())
        return false;

    // The counts are checked before the lists because CheckPoolList uses them to tell occupied
    // entries from spare ones.
    uint32_t poolCount = c.Read32(offsetof(RosterBlock, pool) + offsetof(PlayerPool, count));
    uint32_t poolSaved = c.Read32(offsetof(RosterBlock, pool) + offsetof(PlayerPool, savedCount));
    if (poolCount > uint32_t(kPlayerPoolCapacity) || poolSaved > uint32_t(kPlayerPoolCapacity) ||
        !CheckPoolList(c, offsetof(RosterBlock, pool) + offsetof(PlayerPool, current), poolCount,
                       playerCount) ||
        !CheckPoolList(c, offsetof(RosterBlock, pool) + offsetof(PlayerPool, saved), poolSaved,
                       playerCount))
        return false;

    // Record checks come after the overlap test, since Text compares against the regions
    // registered above.
    for (uint32_t i = 0; i < arenaCount; ++i)
        if (!CheckArena(c, uint32_t(arenas.begin) + i * sizeof(ArenaRecord)))
            return false;
    for (uint32_t i = 0; i < playerCount; ++i)
        if (!CheckPlayer(c, uint32_t(players.begin) + i * sizeof(PlayerRecord), textCount))
            return false;
    for (uint32_t i = 0; i < templateCount; ++i)
        if (!CheckPlayer(c, uint32_t(templates.begin) + i * sizeof(PlayerRecord), textCount))
            return false;
    for (uint32_t i = 0; i < teamCount; ++i)
        if (!CheckTeam(c, uint32_t(teams.begin) + i * sizeof(TeamRecord), players, arenas))
            return false;
    for (uint32_t i = 0; i < textCount; ++i) {
        uint32_t at = uint32_t(texts.begin) + i * sizeof(PlayerTextRecord);
        if (!c.Text(at + offsetof(PlayerTextRecord, text1), true) ||
            !c.Text(at + offsetof(PlayerTextRecord, text2), true))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Relocation of the block

bool IsCreatedId(int id) { return id >= kRosterCreatedFirstId; }

// Steps 1 to 8 of the load: the block itself and the created players' names.
void FixupBlock(RosterBlock* b)
{
    // An array pointer has to be fixed before its records can be reached. The same order repeats
    // for each array below.
    FixField(b->arenas);
    for (uint32_t i = 0; i < b->arenaCount; ++i)
        ArenaRecord_Fixup(&b->arenas[i]);
    FixField(b->players);
    for (uint32_t i = 0; i < b->playerCount; ++i)
        Player_Fixup(&b->players[i]);
    FixField(b->templates);
    for (uint32_t i = 0; i < b->templateCount; ++i)
        Player_Fixup(&b->templates[i]);
    FixField(b->teams);
    for (uint32_t i = 0; i < b->teamCount; ++i) {
        Team_Fixup(&b->teams[i]);
        // Takes the snapshot while the lineups are still as loaded, before anything can edit them.
        Team_SaveLineups(&b->teams[i]);
    }
    // Has to follow the fix of b->players, whose final address is the base for the pool's indices.
    PlayerPool_Fixup(&b->pool, b->players);
    FixField(b->dates);
    for (auto& e : b->extra)
        FixField(e.data);
    FixField(b->texts);
    for (uint32_t i = 0; i < b->textCount; ++i)
        TextRecord_Fixup(&b->texts[i]);

    // Created players whose first name is missing or empty get the static name buffers, so their
    // names can be edited without room in the block. The buffer pair follows from the id: with a
    // first id of 5500, id 5503 uses pair 3. A name that comes with the block is kept.
    for (uint32_t i = 0; i < b->playerCount; ++i) {
        PlayerRecord* p = &b->players[i];
        int k = int(p->id) - kRosterCreatedFirstId;
        if (k < 0 || k >= kRosterCreatedCount)
            continue;
        if (!p->firstName || p->firstName.Get()[0] == 0) {
            p->firstName = g_RosterCreatedFirstNames[k];
            p->lastName = g_RosterCreatedLastNames[k];
        }
    }
}

void ComputeScales()
{
    Player_ComputeRatingScales();
    Team_ComputeRatingScales();
}

bool CustomSlotInUse(int slot)
{
    // Compares addresses, not text. A zeroed slot has a null pointer and is free. While the custom
    // teams are in relocatable form, between unload and the next load, no slot is recognised as
    // used.
    return g_RosterCustomTeams[slot].selectName.Get() == g_RosterCustomTeamNames[slot];
}

int CustomSlotsInUse()
{
    int n = 0;
    for (int s = 0; s < kRosterCustomTeamCount; ++s)
        n += CustomSlotInUse(s) ? 1 : 0;
    return n;
}

// The n-th custom slot in use, in slot order.
TeamRecord* CustomTeamInUse(int n)
{
    // Counts n down over the used slots: with slots 0 and 2 in use, n = 1 gives slot 2. A place in
    // this sequence is therefore not a slot number and shifts when an earlier slot changes state.
    if (n < 0)
        return nullptr;
    for (int s = 0; s < kRosterCustomTeamCount; ++s) {
        if (!CustomSlotInUse(s))
            continue;
        if (n-- == 0)
            return &g_RosterCustomTeams[s];
    }
    return nullptr;
}

// Zero without a block, so loops over the block teams need no null test of their own.
int BlockTeamCount() { return g_RosterData ? int(g_RosterData->teamCount) : 0; }

TeamRecord* BlockTeam(int index)
{
    if (index < 0 || index >= BlockTeamCount())
        return nullptr;
    return &g_RosterData->teams[index];
}

// g_RosterData must already be null, because it points into this buffer. Both callers ensure that
// before they get here.
void FreeChunkBuffer()
{
    if (s_chunkBuffer)
        ZkHeap_Free(s_chunkBuffer);
    s_chunkBuffer = nullptr;
    s_chunkCapacity = 0;
    s_chunkSize = 0;
    s_chunkReadOk = false;
}

// Forgets state without releasing anything: the handler must be unregistered and the block
// unloaded beforehand. The chunk buffer and the playbook list are not touched.
void ClearModuleState()
{
    g_RosterData = nullptr;
    s_holder = nullptr;
    s_package = {};
    s_handler = {};
    s_handlerRegistered = false;
    std::memset(g_RosterCustomTeams, 0, sizeof(g_RosterCustomTeams));
    std::memset(g_RosterCustomTeamNames, 0, sizeof(g_RosterCustomTeamNames));
    std::memset(g_RosterCustomPlayers, 0, sizeof(g_RosterCustomPlayers));
    std::memset(g_RosterCreatedFirstNames, 0, sizeof(g_RosterCreatedFirstNames));
    std::memset(g_RosterCreatedLastNames, 0, sizeof(g_RosterCreatedLastNames));
}

// The free callback of the roster item; only the item in the chunk buffer
// holds the loaded block.
void FreeItem(ZkResItem* item)
{
    if (reinterpret_cast<uint8_t*>(item) == s_chunkBuffer)
        Roster_OnChunkUnload();
}

// Day number of a date, counted from 1 January 1999.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Values below 99 belong to the 2000s: 3 gives 2003, 98 gives 2098, while 99 gives 1999.
int DateYear(const SeasonDateRecord* d) { return d->year < 99 ? 2000 + d->year : 1900 + d->year; }

// The clamp keeps DayNumber inside kDaysPerMonth; a stored month of 0 counts as January.
int DateMonth(const SeasonDateRecord* d) { return std::clamp(int(d->month), 1, 12); }

int DayNumber(const SeasonDateRecord* d)
{
    // Adds whole years, then whole months, then the day. 1 January 1999 gives 0; 1 March 2000
    // gives 365 + 59 + 1 + 1 - 1 = 425, where the third term is the leap day.
    int y = DateYear(d);
    int month = DateMonth(d);
    int days = 0;
    for (int year = 1999; year < y; ++year)
        days += IsLeapYear(year) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += kDaysPerMonth[m - 1];
    if (IsLeapYear(y) && month >= 3)
        days += 1;
    return days + int(d->day) - 1;
}

// Monday 0 .. Sunday 6.
int Weekday(const SeasonDateRecord* d)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 1999, m is 13 and y is 1998: 1 + 26 + 8 + 1998
    // + 499 - 19 + 4 = 2517, and 2517 % 7 = 4, a Friday.
    int y = DateYear(d);
    int m = DateMonth(d);
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    return (int(d->day) + 2 * m + (3 * (m + 1)) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
}

} // namespace

// ---------------------------------------------------------------------------
// Loading and relocation

int Roster_Init()
{
    // Clearing the state under a loaded block would strand its package.
    if (g_RosterData)
        Roster_Shutdown();
    // A repeated call finds the handler still registered. It has to leave the registry before
    // ClearModuleState wipes the object.
    if (s_handlerRegistered)
        ZkRes_UnregisterTypeHandler(&s_handler);
    // Comes before the registration, since it resets s_handler and its flag. A chunk buffer from
    // an earlier load survives and is used again.
    ClearModuleState();
    ZkRes_RegisterTypeHandler(&s_handler, kRostType, Roster_OnChunkRead);
    s_handlerRegistered = true;
    std::memset(g_RosterTeamAvailable, 1, sizeof(g_RosterTeamAvailable));
    return 1;
}

void Roster_Shutdown()
{
    // The block lives in the chunk buffer: a package still holding it is
    // unloaded first, so that no package keeps an item in freed memory.
    if (g_RosterData && s_holder && s_holder->name)
        ZkRes_UnloadPackage(s_holder->name);
    // Covers the case where no package was recorded, or where unloading it did not reach FreeItem.
    // The pointers are unfixed while the buffer still exists, and only then is it freed.
    if (g_RosterData)
        Roster_OnChunkUnload();
    FreeChunkBuffer();
    if (s_handlerRegistered)
        ZkRes_UnregisterTypeHandler(&s_handler);
    ClearModuleState();
}

ZkResPackage* Roster_GetLoadState() { return &s_package; }

// Returns 0 when the chunk is refused, otherwise the result of starting the read. The read
// finishes later, in Roster_OnChunkReadDone.
int Roster_OnChunkRead(ZkFile* file, const ZkResChunkHeader* header)
{
    // Reading into the buffer of a block still in use would overwrite it.
    if (g_RosterData) {
        Game_DebugPrintf("RosterData warning: a roster is already loaded, chunk skipped\n");
        return 0;
    }
    uint32_t size = header->size;
    // The chunk must hold at least the item header and the fixed block header; the arrays behind
    // them are checked once the data has arrived.
    if (size < sizeof(ZkResItem) + sizeof(RosterBlock)) {
        Game_DebugPrintf("RosterData warning: roster chunk of %u bytes is too small\n", size);
        return 0;
    }
    // The buffer is kept for later loads; a larger chunk gets a larger one.
    if (s_chunkBuffer && s_chunkCapacity < size)
        FreeChunkBuffer();
    if (!s_chunkBuffer) {
        s_chunkBuffer = static_cast<uint8_t*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), size));
        if (!s_chunkBuffer) {
            Game_DebugPrintf("RosterData warning: no memory for a roster chunk of %u bytes\n", size);
            return 0;
        }
        s_chunkCapacity = size;
    }
    // Size of this chunk, which can be smaller than the capacity of a reused buffer. It and the
    // flag are set before the read starts because the completion callback relies on them.
    s_chunkSize = size;
    s_chunkReadOk = false;
    // Remembered so that Roster_Shutdown can unload the package that holds the item.
    s_holder = ZkRes_GetCurrentPackage();
    return ZkFile_ReadAsync(file, s_chunkBuffer, size, Roster_OnChunkReadDone, nullptr);
}

void Roster_OnChunkReadDone(ZkFile* file, void*, uint32_t result, void*)
{
    // A short or failed read still hands the item on, so that the package
    // load goes on; its load callback then refuses it.
    s_chunkReadOk = result == s_chunkSize && file && file->status == kZkFileOk;
    ZkResItem* item = reinterpret_cast<ZkResItem*>(s_chunkBuffer);
    // Written over whatever the read left there, so the item carries the roster type even after a
    // failed read.
    item->type = kRostType;
    ZkRes_AddLoadedItem(item, Roster_OnChunkLoad, FreeItem);
}

int Roster_OnChunkLoad(ZkResItem* item)
{
    // Returning 0 leaves g_RosterData null, so the rest of the module behaves as if no roster were
    // there.
    uint8_t* data = item ? static_cast<uint8_t*>(item->data.Get()) : nullptr;
    uint8_t* end = s_chunkBuffer + s_chunkSize;
    // The item must be the one at the start of the buffer, and its data must lie behind the item
    // header, within the bytes of this chunk and on a 4-byte boundary. This also makes the
    // subtraction end - data meaningful in the next test.
    bool inBuffer = s_chunkBuffer && reinterpret_cast<uint8_t*>(item) == s_chunkBuffer &&
                    data >= s_chunkBuffer + sizeof(ZkResItem) && data < end &&
                    Ee_AddrOf(data) % 4 == 0;
    // The size runs to the end of this chunk and not to the buffer's capacity, so remains of an
    // earlier, larger chunk are not taken for block data.
    if (!s_chunkReadOk || !inBuffer || !ValidateBlock(data, uint32_t(end - data))) {
        Game_DebugPrintf("RosterData warning: bad roster block, not loaded\n");
        return 0;
    }
    // Set before the fixup, because Roster_FixupPointers works on g_RosterData.
    g_RosterData = reinterpret_cast<RosterBlock*>(data);
    Roster_FixupPointers();
    return 1;
}

// Runs from FreeItem and as a fallback from Roster_Shutdown. Without a block it merely clears the
// bookkeeping, so a second call does no harm. The buffer itself stays allocated.
int Roster_OnChunkUnload()
{
    if (g_RosterData)
        Roster_UnfixPointers();
    g_RosterData = nullptr;
    s_holder = nullptr;
    s_chunkSize = 0;
    return 1;
}

void Roster_FixupPointers()
{
    if (!g_RosterData)
        return;
    FixupBlock(g_RosterData);
    // The custom records are static but follow the block through load and unload:
    // Roster_UnfixPointers leaves them in relative form and this step restores them. Zeroed
    // records pass through unchanged, as null fields are skipped.
    for (auto& p : g_RosterCustomPlayers)
        Player_Fixup(&p);
    for (auto& t : g_RosterCustomTeams)
        Team_Fixup(&t);
    // Comes last, after the block and the custom records have usable pointers again.
    ComputeScales();
}

// Undoes Roster_FixupPointers. Within an array the records come first and the array pointer last,
// because the loops still reach the records through that pointer.
void Roster_UnfixPointers()
{
    RosterBlock* b = g_RosterData;
    if (!b)
        return;
    for (auto& t : g_RosterCustomTeams)
        Team_Unfix(&t);
    for (auto& p : g_RosterCustomPlayers)
        Player_Unfix(&p);
    // Created players may point at the static name buffers outside the block. Clearing the fields
    // keeps those addresses from being stored as offsets that leave the block; FixupBlock attaches
    // the buffers again when the first name is null.
    for (uint32_t i = 0; i < b->playerCount; ++i) {
        if (IsCreatedId(b->players[i].id)) {
            b->players[i].lastName = nullptr;
            b->players[i].firstName = nullptr;
        }
    }
    for (uint32_t i = 0; i < b->templateCount; ++i)
        Player_Unfix(&b->templates[i]);
    UnfixField(b->templates);
    // Has to run while b->players is still an address: PlayerPool_Unfix compares it with its
    // argument and computes indices from it.
    PlayerPool_Unfix(&b->pool, b->players);
    for (uint32_t i = 0; i < b->playerCount; ++i)
        Player_Unfix(&b->players[i]);
    UnfixField(b->players);
    for (uint32_t i = 0; i < b->teamCount; ++i)
        Team_Unfix(&b->teams[i]);
    UnfixField(b->teams);
    for (uint32_t i = 0; i < b->arenaCount; ++i)
        ArenaRecord_Unfix(&b->arenas[i]);
    UnfixField(b->arenas);
    UnfixField(b->dates);
    for (auto& e : b->extra)
        UnfixField(e.data);
    for (uint32_t i = 0; i < b->textCount; ++i)
        TextRecord_Unfix(&b->texts[i]);
    UnfixField(b->texts);
}

// Handles the same four fields as Player_Unfix and CheckPlayer. A new pointer field has to be
// added to all three, or it would be relocated unchecked or in one direction only.
void Player_Fixup(PlayerRecord* p)
{
    FixField(p->lastName);
    FixField(p->firstName);
    FixField(p->pointer28);
    FixField(p->pointer32);
}

void Player_Unfix(PlayerRecord* p)
{
    UnfixField(p->lastName);
    UnfixField(p->firstName);
    UnfixField(p->pointer28);
    UnfixField(p->pointer32);
}

void Team_Fixup(TeamRecord* t)
{
    FixField(t->name);
    FixField(t->selectName);
    FixField(t->name2);
    FixField(t->arena);
    FixField(t->pointer24);
    FixField(t->playbookFile);
    // Covers all slots regardless of rosterCount. Empty slots are null and stay so.
    for (auto& r : t->roster)
        FixField(r);
    for (auto& r : t->savedRoster)
        FixField(r);
    FixField(t->shortName);
    FixField(t->coachFirstName);
    FixField(t->coachLastName);
    FixField(t->pointer208);
}

// Must list the same fields as Team_Fixup; one left out would still hold an address and be
// relocated twice at the next load.
void Team_Unfix(TeamRecord* t)
{
    UnfixField(t->name);
    UnfixField(t->selectName);
    UnfixField(t->name2);
    UnfixField(t->arena);
    UnfixField(t->pointer24);
    UnfixField(t->playbookFile);
    for (auto& r : t->roster)
        UnfixField(r);
    for (auto& r : t->savedRoster)
        UnfixField(r);
    UnfixField(t->shortName);
    UnfixField(t->coachFirstName);
    UnfixField(t->coachLastName);
    UnfixField(t->pointer208);
}

// Mirrors ArenaRecord_Unfix and CheckArena field by field; the three have to change together.
void ArenaRecord_Fixup(ArenaRecord* a)
{
    FixField(a->name);
    FixField(a->pointer8);
    FixField(a->stadiumPackage);
    FixField(a->pointer16);
    FixField(a->subtitle);
    FixField(a->pointer24);
}

void ArenaRecord_Unfix(ArenaRecord* a)
{
    UnfixField(a->name);
    UnfixField(a->pointer8);
    UnfixField(a->stadiumPackage);
    UnfixField(a->pointer16);
    UnfixField(a->subtitle);
    UnfixField(a->pointer24);
}

void TextRecord_Fixup(PlayerTextRecord* t)
{
    FixField(t->text1);
    FixField(t->text2);
}

void TextRecord_Unfix(PlayerTextRecord* t)
{
    UnfixField(t->text1);
    UnfixField(t->text2);
}

void PlayerPool_Fixup(PlayerPool* pool, PlayerRecord* players)
{
    // The raw value is an index, so 0 means the first player and not null. Unused entries
    // therefore also end up pointing at a player, and only the pool's count tells which entries
    // are valid.
    for (auto& r : pool->current)
        r = players + r.Raw();
    for (auto& r : pool->saved)
        r = players + r.Raw();
}

void PlayerPool_Unfix(PlayerPool* pool, PlayerRecord* players)
{
    // The array length is known only for the loaded block. With another player array the count is
    // 0 and all entries become index 0.
    uint32_t count = g_RosterData && g_RosterData->players.Get() == players
                         ? g_RosterData->playerCount
                         : 0;
    auto toIndex = [&](Ptr32<PlayerRecord>& r) {
        PlayerRecord* p = r.Get();
        uint32_t index = 0;
        // Pointers outside the array fall back to index 0, which PlayerPool_Fixup can always turn
        // into an address again.
        if (p >= players && p < players + count)
            index = uint32_t(p - players);
        r = Ptr32<PlayerRecord>::FromRaw(index);
    };
    for (auto& r : pool->current)
        toIndex(r);
    for (auto& r : pool->saved)
        toIndex(r);
}

void Team_SaveLineups(TeamRecord* team)
{
    // The length is that of lineups, so savedLineups must be at least as large.
    std::memcpy(team->savedLineups, team->lineups, sizeof(team->lineups));
}

int Roster_ValidateBlock(const void* block, uint32_t size)
{
    // The block must be in its stored form; after relocation the fields hold addresses and the
    // check no longer applies.
    return ValidateBlock(static_cast<const uint8_t*>(block), size) ? 1 : 0;
}

// Replaces the contents of the loaded block with the one in a record laid out as chunk header,
// item and block. It needs a loaded roster, since the new block goes to the same place in the
// chunk buffer. Returns 0 without touching the loaded roster when the record is refused.
int Roster_InstallBlock(const void* record, uint32_t recordSize)
{
    constexpr uint32_t kDataField = sizeof(ZkResChunkHeader) + offsetof(ZkResItem, data);   // 36
    constexpr uint32_t kSizeField = offsetof(ZkResChunkHeader, size);                       // 4
    if (!g_RosterData || !s_chunkBuffer || !record || recordSize < kDataField + 4)
        return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    uint32_t dataOffset, stated;
    std::memcpy(&dataOffset, bytes + kDataField, 4);
    std::memcpy(&stated, bytes + kSizeField, 4);
    if (dataOffset == 0)
        return 0;
    // The offset is self-relative and may be negative: worked out wide, the
    // block must start after the item's data field and inside the record.
    const int64_t start = int64_t(kDataField) + int32_t(dataOffset) - 1;
    // With the data field at 36, the smallest accepted offset is 5: 36 + 5 - 1 = 40, the first
    // byte behind the field.
    if (start < int64_t(kDataField + 4) || start >= int64_t(recordSize))
        return 0;
    const uint32_t blockStart = uint32_t(start);

    // The stated size is untrusted: the copy stays inside the record and
    // inside the chunk buffer that holds the loaded block.
    uint8_t* dest = reinterpret_cast<uint8_t*>(g_RosterData);
    // Room from the loaded block to the end of the buffer; the item header in front of it is not
    // available.
    uint32_t space = s_chunkCapacity - uint32_t(dest - s_chunkBuffer);
    // The smallest limit wins: a stated size of 5000 with 4800 bytes left in the record and room
    // for 6000 gives 4800.
    uint32_t length = std::min({stated, recordSize - blockStart, space});
    // Checked at the source and with the shortened length, so a refused or truncated block never
    // overwrites the roster in use.
    if (!ValidateBlock(bytes + blockStart, length)) {
        Game_DebugPrintf("RosterData warning: bad downloaded roster, not installed\n");
        return 0;
    }
    // The copy can move freely because the stored pointers are relative to their own fields.
    // memmove also permits a record that overlaps the destination.
    std::memmove(dest, bytes + blockStart, length);
    // Only the block is relocated. The custom teams and players still hold addresses, and
    // Roster_FixupPointers would add to them a second time.
    FixupBlock(g_RosterData);
    ComputeScales();
    return 1;
}

// ---------------------------------------------------------------------------
// Teams

int Roster_GetTeamCount() { return BlockTeamCount() + CustomSlotsInUse(); }

// One index space covers block teams first, then the custom slots in use. With 300 block teams and
// custom slots 1 and 3 in use, index 301 is slot 3.
TeamRecord* Roster_GetTeam(int index)
{
    if (index < 0)
        return nullptr;
    if (index < BlockTeamCount())
        return BlockTeam(index);
    return CustomTeamInUse(index - BlockTeamCount());
}

// A null or unknown team yields the number of block teams, which is also the index of the first
// custom team in use; the result alone does not show that a team was found.
int Roster_GetTeamIndex(const TeamRecord* team)
{
    int blockCount = BlockTeamCount();
    if (!team)
        return blockCount;
    // The id decides which kind of team it is. Block teams are matched by address first and by id
    // second, custom teams by address alone.
    if (team->id < kRosterCustomTeamIdBase) {
        if (blockCount > 0 && team >= g_RosterData->teams.Get() &&
            team < g_RosterData->teams.Get() + blockCount)
            return int(team - g_RosterData->teams.Get());
        // A copy of a block team (a game's team) goes by its id.
        for (int i = 0; i < blockCount; ++i)
            if (g_RosterData->teams[i].id == team->id)
                return i;
        return blockCount;
    }
    // Counts the used slots in front of the team, which matches the order of CustomTeamInUse.
    int before = 0;
    for (int s = 0; s < kRosterCustomTeamCount; ++s) {
        if (&g_RosterCustomTeams[s] == team)
            return blockCount + before;
        before += CustomSlotInUse(s) ? 1 : 0;
    }
    return blockCount;
}

TeamRecord* Roster_FindTeamById(int id)
{
    int n = Roster_GetTeamCount();
    for (int i = 0; i < n; ++i) {
        TeamRecord* t = Roster_GetTeam(i);
        if (t && t->id == id)
            return t;
    }
    return nullptr;
}

// The block part has a fixed length of kRosterTeamSlots, whatever the block holds, so
// Roster_GetPlaybookTeam can return null below this count.
int Roster_GetPlaybookTeamCount() { return kRosterTeamSlots + CustomSlotsInUse(); }

TeamRecord* Roster_GetPlaybookTeam(int index)
{
    if (index < 0)
        return nullptr;
    if (index < kRosterTeamSlots)
        return BlockTeam(index);
    return CustomTeamInUse(index - kRosterTeamSlots);
}

ArenaRecord* Roster_FindArenaById(int id)
{
    if (!g_RosterData || g_RosterData->arenaCount == 0)
        return nullptr;
    for (uint32_t i = 0; i < g_RosterData->arenaCount; ++i)
        if (g_RosterData->arenas[i].id == id)
            return &g_RosterData->arenas[i];
    // An unknown id falls back to the first arena; null comes back only when there is no block or
    // no arena.
    return &g_RosterData->arenas[0];
}

int Roster_IsTeamSelectable(int index)
{
    // The override applies before the range test, so even an index outside the flag array counts
    // as selectable.
    if (g_AllTeamsSelectable)
        return 1;
    return index >= 0 && index < kRosterTeamFlagCount && g_RosterTeamAvailable[index] > 0 ? 1 : 0;
}

TeamRecord* Roster_GetNextSelectableTeam(const TeamRecord* team)
{
    int n = std::min(Roster_GetTeamCount(), kRosterCollegeTeams);
    int j = Roster_GetTeamIndex(team) + 1;
    // taken counts the candidates and ends the search when nothing is selectable. With n = 4 and a
    // start at 1, it tests 2, 3 and 0, then returns to 1 and accepts it untested. With no teams at
    // all the final lookup gives null.
    for (int taken = 1;; ++taken) {
        if (j >= n)
            j = 0;
        if (taken >= n || Roster_IsTeamSelectable(j))
            break;
        ++j;
    }
    return Roster_GetTeam(j);
}

TeamRecord* Roster_GetPrevSelectableTeam(const TeamRecord* team)
{
    int n = std::min(Roster_GetTeamCount(), kRosterCollegeTeams);
    int j = Roster_GetTeamIndex(team) - 1;
    // Stepping back from a custom team starts at the last covered index.
    if (j >= n)
        j = n - 1;
    // Same limit as in the forward search: after n candidates the last one is taken without a
    // test. An index below 0 wraps to the end of the covered range.
    for (int taken = 1;; ++taken) {
        if (j < 0)
            j = n - 1;
        if (taken >= n || Roster_IsTeamSelectable(j))
            break;
        --j;
    }
    return Roster_GetTeam(j);
}

// Returns the index unchanged when the conference has no row, which StepTeamInConference reads as
// a request for plain stepping.
int Roster_StepConferenceOrder(int index, int conference, int forward)
{
    const ConferenceTeamOrder* order = nullptr;
    for (const auto& o : kConferenceOrder) {
        if (o.conference == -1)
            break;
        if (o.conference == conference) {
            order = &o;
            break;
        }
    }
    if (!order)
        return index;
    int len = 0;
    while (len < 15 && order->teams[len] >= 1)
        ++len;
    if (len == 0)
        return index;
    for (int k = 0; k < len; ++k) {
        if (order->teams[k] != index)
            continue;
        // Adding len - 1 steps back without a negative remainder. In the row of conference 5,
        // forward from 55 gives 56 and from the last team, 62, gives 61; backward from 61 gives
        // 62.
        return forward ? order->teams[(k + 1) % len] : order->teams[(k + len - 1) % len];
    }
    // A team outside the row enters at its first team, in either direction.
    return order->teams[0];
}

namespace {

TeamRecord* StepTeamInConference(const TeamRecord* team, int conference, int forward)
{
    auto stepSelectable = [forward](const TeamRecord* t) {
        return forward ? Roster_GetNextSelectableTeam(t) : Roster_GetPrevSelectableTeam(t);
    };
    int blockCount = BlockTeamCount();
    if (blockCount == 0)
        return nullptr;
    TeamRecord* candidate;
    int i;
    if (team) {
        i = Roster_GetTeamIndex(team);
        int j = Roster_StepConferenceOrder(i, conference, forward);
        // An unchanged index means there is no listed order, so the search moves to the next
        // selectable team. Teams from a listed row are taken without the selectable test.
        candidate = j == i ? stepSelectable(team) : BlockTeam(j);
    } else {
        // Without a starting team the search begins at the first selectable one, which may itself
        // be the result.
        TeamRecord* first = BlockTeam(0);
        candidate = Roster_IsTeamSelectable(0) ? first : stepSelectable(first);
        i = Roster_GetTeamIndex(candidate);
    }
    if (candidate && candidate->conference == conference)
        return candidate;
    // i stays fixed while the candidate moves on, one selectable team per round when the
    // conference has no row. The bound of one round per block team ends the search with null when
    // the conference has no match.
    for (int n = 0; n < blockCount; ++n) {
        int j = Roster_StepConferenceOrder(i, conference, forward);
        candidate = j == i ? stepSelectable(candidate) : BlockTeam(j);
        if (candidate && candidate->conference == conference)
            return candidate;
    }
    return nullptr;
}

} // namespace

TeamRecord* Roster_NextTeamInConference(const TeamRecord* team, int conference)
{
    return StepTeamInConference(team, conference, 1);
}

TeamRecord* Roster_PrevTeamInConference(const TeamRecord* team, int conference)
{
    return StepTeamInConference(team, conference, 0);
}

const char* Roster_GetConferenceName(int conference)
{
    // Both negative and too large numbers are directed to the extra last entry.
    if (conference < 0 || conference > kRosterConferenceCount)
        conference = kRosterConferenceCount;
    return kConferenceNames[conference];
}

int Roster_GetConferenceCount() { return kRosterConferenceCount; }

int Roster_NextConferenceWithTeams(int conference)
{
    for (int n = 1; n <= kRosterConferenceCount; ++n) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again. With a count of 32, a start of -5 gives -4, then 28.
        int c = ((conference + n) % kRosterConferenceCount + kRosterConferenceCount) %
                kRosterConferenceCount;
        if (Roster_NextTeamInConference(nullptr, c))
            return c;
    }
    Game_DebugPrintf("RosterData warning: Couldn't find a conference with assets\n");
    return 0;
}

int Roster_PrevConferenceWithTeams(int conference)
{
    // The last round arrives back at the starting conference, so it is found again if it is the
    // only one with teams.
    for (int n = 1; n <= kRosterConferenceCount; ++n) {
        int c = ((conference - n) % kRosterConferenceCount + kRosterConferenceCount) %
                kRosterConferenceCount;
        if (Roster_NextTeamInConference(nullptr, c))
            return c;
    }
    Game_DebugPrintf("RosterData warning: Couldn't find a conference with assets\n");
    return 0;
}

void Roster_BuildAllLineups()
{
    // Covers the block teams; the custom teams are not rebuilt here.
    for (int i = 0; i < BlockTeamCount(); ++i)
        Team_BuildLineups(BlockTeam(i), 0);
}

void Roster_ClearAllStats(int keepInjuries)
{
    // Block players, custom players and both kinds of teams are cleared. Only the block part
    // depends on a loaded roster.
    if (g_RosterData)
        for (uint32_t i = 0; i < g_RosterData->playerCount; ++i)
            Player_ClearStats(&g_RosterData->players[i], keepInjuries, 1);
    for (auto& p : g_RosterCustomPlayers)
        Player_ClearStats(&p, keepInjuries, 1);
    for (auto& t : g_RosterCustomTeams)
        Team_ClearStats(&t);
    for (int i = 0; i < BlockTeamCount(); ++i)
        Team_ClearStats(BlockTeam(i));
}

void Roster_ResetRosters(int addCreatedPlayers)
{
    if (!g_RosterData)
        return;
    for (int i = 0; i < BlockTeamCount(); ++i) {
        TeamRecord* t = BlockTeam(i);
        // The roster comes back first, so the lineups are restored and built for the players who
        // belong to the team again.
        Team_RestoreRoster(t);
        Team_RestoreLineups(t);
        Team_BuildLineups(t, 0);
    }
    // Must come before the created players are added, because the reset returns the pool to its
    // loaded list and would drop them.
    PlayerPool_Reset(&g_RosterData->pool);
    if (!addCreatedPlayers)
        return;
    // Ends at the first null, after the last created slot in use. The result of PlayerPool_Add is
    // ignored, so players who no longer fit are left out of a full pool.
    for (int n = 0; PlayerRecord* p = Roster_GetCreatedPlayer(n); ++n)
        PlayerPool_Add(&g_RosterData->pool, p);
}

void Roster_ResetSeasonStats(int keepInjuries)
{
    // Unlike Roster_ClearAllStats, this leaves the players in g_RosterCustomPlayers alone.
    if (g_RosterData) {
        PlayerRecord* players = g_RosterData->players.Get();
        for (uint32_t i = 0; players && i < g_RosterData->playerCount; ++i)
            Player_ClearStats(&players[i], keepInjuries, 1);
        for (int i = 0; i < BlockTeamCount(); ++i)
            Team_ClearStats(BlockTeam(i));
    }
    for (int n = 0; PlayerRecord* p = Roster_GetCreatedPlayer(n); ++n)
        Player_ClearStats(p, keepInjuries, 1);
    for (TeamRecord& t : g_RosterCustomTeams)
        Team_ClearStats(&t);
}

void Team_UpdatePayroll(TeamRecord* team)
{
    uint32_t sum = 0;
    // The count is limited to the array length, and null slots add nothing. The total is in the
    // units of kSalaryTable.
    int count = std::min<int>(team->rosterCount, kRosterMaxRoster);
    for (int i = 0; i < count; ++i)
        if (team->roster[i])
            sum += uint32_t(Player_GetSalary(team->roster[i]));
    team->payroll = sum;
}

// ---------------------------------------------------------------------------
// Players

PlayerRecord* Roster_FindPlayerById(int id)
{
    if (!g_RosterData)
        return nullptr;
    // Linear search in the block's player array; custom players are not found by it.
    for (uint32_t i = 0; i < g_RosterData->playerCount; ++i)
        if (g_RosterData->players[i].id == id)
            return &g_RosterData->players[i];
    return nullptr;
}

TeamRecord* Roster_FindPlayerTeam(const PlayerRecord* player)
{
    if (!player)
        return nullptr;
    // Matches by id, so a copied player record still finds its team. Only the current rosters of
    // the block teams are searched, and the first match wins.
    for (int i = 0; i < BlockTeamCount(); ++i) {
        TeamRecord* t = BlockTeam(i);
        int count = std::min<int>(t->rosterCount, kRosterMaxRoster);
        for (int k = 0; k < count; ++k)
            if (t->roster[k] && t->roster[k]->id == player->id)
                return t;
    }
    return nullptr;
}

int Player_GetSalary(const PlayerRecord* player)
{
    // Tiers beyond the table are paid as the last one.
    return kSalaryTable[std::min<int>(player->salaryTier, kSalaryTierCount - 1)];
}

int Salary_GetTier(int amount)
{
    // Rounds up to the tier that covers the amount: 45 falls between 44 and 46 and gives tier 21,
    // whose salary is 46. Amounts of 0 or less give tier 0, amounts above the table its last tier.
    if (kSalaryTable[0] >= amount)
        return 0;
    for (int tier = 1; tier < kSalaryTierCount; ++tier)
        if (kSalaryTable[tier] >= amount)
            return tier;
    return kSalaryTierCount - 1;
}

const ZkWChar* Player_GetJerseyText(const PlayerRecord* player)
{
    return Player_FormatJerseyText(player, s_jerseyText);
}

ZkWChar* Player_FormatJerseyText(const PlayerRecord* player, ZkWChar* buffer)
{
    // The value 100 stands for the number 00, which is distinct from 0. The caller's buffer must
    // have room for the text and its terminator.
    if (player->jersey == 100)
        ZkWString_Copy(buffer, u"#00");
    else
        ZkWString_Printf(buffer, u"#%d", int(player->jersey));
    return buffer;
}

ZkWChar* Player_GetJerseyNumber(const PlayerRecord* player, ZkWChar* buffer)
{
    // Here every value from 100 up becomes 00, whereas Player_FormatJerseyText treats only 100
    // that way.
    if (player->jersey < 100)
        ZkWString_Printf(buffer, u"%d", int(player->jersey));
    else
        ZkWString_Copy(buffer, u"00");
    return buffer;
}

int Player_GetPortraitId(const PlayerRecord* player)
{
    // Portrait numbers are stored plus one so that 0 can mean none: 1 gives portrait 0, and 0
    // falls back to the player's id.
    return player->portrait != 0 ? int(player->portrait) - 1 : int(player->id);
}

const ZkWChar* Player_GetInjuryName(const PlayerRecord* player)
{
    // The type is read from player data, so a value beyond the table gives an empty text instead
    // of an out-of-range read.
    return player->injuryType < kPlayerInjuryCount ? kInjuryNames[player->injuryType] : u"";
}

// ---------------------------------------------------------------------------
// Playbook list

void Playbook_BuildList()
{
    s_playbookCount = 0;
    int n = Roster_GetPlaybookTeamCount();
    // Stops one place short of the capacity to keep room for the general entry added after the
    // loop.
    for (int i = 0; i < n && s_playbookCount < kPlaybookListCapacity - 1; ++i) {
        TeamRecord* team = Roster_GetPlaybookTeam(i);
        if (!team)
            continue;
        s_playbookList[s_playbookCount++] = {team->selectName.Get(), team->playbookFile.Get(), team};
    }
    // Goes last and has no team; Playbook_FindTeamEntry relies on this position for its default.
    s_playbookList[s_playbookCount++] = {kGeneralPlaybookName, kGeneralPlaybookFile, nullptr};
    s_playbookCurrentIndex = 0;
    s_playbookCurrent = &s_playbookList[0];
}

// Also makes the entry it finds the current one, so a lookup changes shared state.
PlaybookListEntry* Playbook_FindTeamEntry(const TeamRecord* team)
{
    if (s_playbookCount == 0)
        return nullptr;
    // Starts from the general entry, which is therefore the answer for a null team or one not in
    // the list. Comparing ids lets a copied team record match.
    int found = s_playbookCount - 1;
    for (int i = 0; team && i < s_playbookCount; ++i) {
        const TeamRecord* t = s_playbookList[i].team.Get();
        if (t && t->id == team->id) {
            found = i;
            break;
        }
    }
    s_playbookCurrentIndex = found;
    s_playbookCurrent = &s_playbookList[found];
    return s_playbookCurrent;
}

int Playbook_GetListCount() { return s_playbookCount; }

PlaybookListEntry* Playbook_GetEntry(int index)
{
    if (index < 0 || index >= s_playbookCount)
        return nullptr;
    return &s_playbookList[index];
}

namespace {

int PlaybookEntryIndex(const PlaybookListEntry* entry)
{
    // Returns -1 for null or for a pointer outside the filled part of the list, which the two
    // stepping functions treat as having no position.
    if (!entry || entry < s_playbookList || entry >= s_playbookList + s_playbookCount)
        return -1;
    return int(entry - s_playbookList);
}

} // namespace

PlaybookListEntry* Playbook_NextEntry(const PlaybookListEntry* entry)
{
    if (s_playbookCount == 0)
        return nullptr;
    int i = PlaybookEntryIndex(entry);
    // Wraps from the last entry to the first; an unknown entry starts at the first.
    return &s_playbookList[i < 0 ? 0 : (i + 1) % s_playbookCount];
}

PlaybookListEntry* Playbook_PrevEntry(const PlaybookListEntry* entry)
{
    if (s_playbookCount == 0)
        return nullptr;
    int i = PlaybookEntryIndex(entry);
    // Both the first entry (index 0) and an unknown one (-1) lead to the last entry.
    return &s_playbookList[i <= 0 ? s_playbookCount - 1 : i - 1];
}

const ZkWChar* Playbook_GetEntryName(const PlaybookListEntry* entry)
{
    return entry ? entry->name.Get() : nullptr;
}

const char* Playbook_GetEntryFile(const PlaybookListEntry* entry)
{
    return entry ? entry->file.Get() : nullptr;
}

// ---------------------------------------------------------------------------
// Dates

int Date_InDifferentWeeks(const SeasonDateRecord* date, const SeasonDateRecord* previous)
{
    int a = DayNumber(date);
    int b = DayNumber(previous);
    if (a == b)
        return 0;
    // Dates seven or more days apart cannot share a week, so the weekday test below deals with
    // gaps of one to six days.
    if (std::abs(a - b) >= 7)
        return 1;
    // Sorting the two dates makes the result independent of the argument order.
    const SeasonDateRecord* later = a > b ? date : previous;
    const SeasonDateRecord* earlier = a > b ? previous : date;
    int l = Weekday(later);
    int e = Weekday(earlier);
    // Saturday followed by Sunday gives l = 6 and e = 5, so the result is 1; Sunday followed by
    // Monday gives e = 6 and the result is 0.
    bool lateStart = l == 6 || l <= 2;     // Sunday .. Wednesday
    bool earlyEnd = e >= 2 && e <= 5;      // Wednesday .. Saturday
    return lateStart && earlyEnd ? 1 : 0;
}
