/*
 * Reads the name file into the two global name lists and draws weighted first and last name pairs
 * from such lists. Loading clears both lists, then walks one cursor through the file bytes, so the
 * last names must be parsed to their end before the first names can be found. Drawing takes its
 * numbers from g_NameGenRng and reads only the lists it is given. A caller may pass a bit set so
 * that a pair already drawn is refused.
 */
#include "Game/ai/Legacy/NameFile.h"

#include "Game/data/DataFile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Platform/host/host_game.h"

namespace {

struct Cursor {
    const uint8_t* p;
    uint32_t size;
    uint32_t pos;

    bool AtEnd() const { return pos >= size; }
    uint8_t Peek() const { return p[pos]; }
};

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }

// Takes CR, LF and runs of both alike, so CRLF files and blank lines yield no empty entries.
void SkipLineEnds(Cursor* c)
{
    while (!c->AtEnd() && IsLineEnd(c->Peek()))
        ++c->pos;
}

void SkipRestOfLine(Cursor* c)
{
    while (!c->AtEnd() && !IsLineEnd(c->Peek()))
        ++c->pos;
}

// A field runs up to its comma, or up to the end of the line when the comma
// is missing; the comma is consumed.
struct Field {
    const uint8_t* text;
    uint32_t length;
};

// Stops without consuming a line end, so once a line runs out, further calls on it return length
// 0. The line "5,Smith" gives two filled fields and two empty ones. The text points into the file
// buffer and is valid only until that is freed.
Field ReadField(Cursor* c)
{
    Field f{c->p + c->pos, 0};
    while (!c->AtEnd() && c->Peek() != ',' && !IsLineEnd(c->Peek())) {
        ++c->pos;
        ++f.length;
    }
    if (!c->AtEnd() && c->Peek() == ',')
        ++c->pos;
    return f;
}

// Leading decimal digits after blanks; large values stop at the field's range.
uint16_t ParseNumber(const Field& f)
{
    uint32_t i = 0;
    while (i < f.length && (f.text[i] == ' ' || f.text[i] == '\t'))
        ++i;
    uint32_t value = 0;
    for (; i < f.length && f.text[i] >= '0' && f.text[i] <= '9'; ++i) {
        value = value * 10 + uint32_t(f.text[i] - '0');
        // Clamping after each digit keeps the next multiplication far inside 32 bits: "70000"
        // becomes 65535, and further digits leave it there.
        if (value > 0xFFFF)
            value = 0xFFFF;
    }
    return uint16_t(value);
}

void ClearList(NameList* list)
{
    list->count = 0;
    list->weightSum = 0;
    if (list->entries && list->capacity > 0)
        ZkMem_Set(list->entries, 0, uint32_t(list->capacity) * sizeof(NameEntry));
}

// Parses one section into list; answers false when the file ended inside it.
bool ParseSection(Cursor* c, NameList* list)
{
    for (;;) {
        SkipLineEnds(c);
        if (c->AtEnd())
            return false;
        // The rest of the separator line is skipped too, so the next call starts on the first line
        // of the following section.
        if (c->Peek() == ',') {
            SkipRestOfLine(c);
            return true;
        }
        Field weight = ReadField(c);
        Field name = ReadField(c);
        Field speech = ReadField(c);
        Field group = ReadField(c);
        SkipRestOfLine(c);

        // A full list still reads on, because the cursor has to reach the section's end for the
        // next section to parse correctly.
        if (!list->entries || list->count >= list->capacity)
            continue;
        NameEntry& e = list->entries[list->count];
        ZkMem_Set(&e, 0, sizeof e);
        uint16_t w = ParseNumber(weight);
        // At least 1, so a list with any entry has a weight sum above zero and each entry moves
        // the running sum in DrawEntry.
        e.weight = w == 0 ? 1 : w;
        e.speechId = ParseNumber(speech);
        e.group = group.length > 0 ? group.text[0] : 0;
        uint32_t n = name.length < uint32_t(kNamesMaxLength) ? name.length : uint32_t(kNamesMaxLength);
        for (uint32_t i = 0; i < n; ++i)
            e.name[i] = ZkWChar(name.text[i]);
        e.name[n] = 0;
        list->weightSum += e.weight;
        ++list->count;
    }
}

// Whether a list entry of the group letter may name a player of the group.
bool GroupAllows(uint8_t letter, int group)
{
    switch (letter) {
    case 'B':
    case 'I':
        return group >= 3;
    case 'D':
        return group >= 4;
    case 'H':
        return group == 2;
    case 'W':
        return group == 0 || group == 1;
    default:
        return true;
    }
}

// DrawEntry relies on this check: it takes a remainder by weightSum and by count, and indexes
// entries up to count.
bool ListUsable(const NameList* list)
{
    return list && list->entries && list->count > 0 && list->count <= list->capacity &&
           list->weightSum > 0;
}

int DrawEntry(const NameList* list, int group)
{
    const uint32_t r = uint32_t(ZkRandom_Next(&g_NameGenRng) % list->weightSum);
    int drawn = list->count - 1;
    uint32_t sum = 0;
    for (int i = 0; i < list->count; ++i) {
        sum += list->entries[i].weight;
        if (sum >= r) {
            drawn = i;
            break;
        }
    }
    // Starts at the drawn entry and wraps round to the first one the group may use. With 6 entries
    // and entry 4 drawn, the order is 4, 5, 0, 1, 2, 3. If none fits, the drawn entry is used
    // regardless of its letter.
    for (int n = 0; n < list->count; ++n) {
        int i = (drawn + n) % list->count;
        if (GroupAllows(list->entries[i].group, group))
            return i;
    }
    return drawn;
}

// Compared as 8-bit text over at most 16 characters.
bool SameName(const ZkWChar* a, const ZkWChar* b)
{
    for (int i = 0; i < kNamesMaxLength; ++i) {
        uint8_t x = uint8_t(a[i]);
        uint8_t y = uint8_t(b[i]);
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
    return true;
}

} // namespace

// Returns 0 only when the file cannot be read, which leaves both lists empty. A damaged or short
// file still returns 1 with whatever was parsed.
int Names_ReadNameFile(const char* path)
{
    ClearList(&g_LastNameList);
    ClearList(&g_FirstNameList);

    void* buffer = nullptr;
    int32_t size = Data_LoadWholeFile(&buffer, path);
    if (size <= 0 || !buffer) {
        if (buffer)
            ZkHeap_Free(buffer);
        Host_ReportDataFault("names: the name file \"%s\" cannot be read; no names are drawn", path);
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    Cursor c{bytes, uint32_t(size), 0};
    const bool lastEnded = ParseSection(&c, &g_LastNameList);
    if (lastEnded)
        ParseSection(&c, &g_FirstNameList);
    // What is read is kept; what is wrong with the file is told, once.
    uint32_t bad = 0;
    while (bad < uint32_t(size) && (bytes[bad] >= 0x20 || IsLineEnd(bytes[bad]) || bytes[bad] == '\t'))
        ++bad;
    if (bad < uint32_t(size))
        Host_ReportDataFault("names: the name file \"%s\" is damaged: byte %u is not text", path, unsigned(bad));
    else if (!lastEnded || !IsLineEnd(bytes[size - 1]))
        Host_ReportDataFault("names: the name file \"%s\" is cut short: it ends inside its %s names", path,
                   lastEnded ? "first" : "last");
    ZkHeap_Free(buffer);
    return 1;
}

// Returns 1 with the two indices stored. On 0 the outputs and the usage bits are untouched, so a
// caller can simply draw again.
int Names_PickRandomPair(int16_t* firstOut, int16_t* lastOut, uint8_t* usageBits,
                         const NameList* firstList, const NameList* lastList, int nameGroup)
{
    if (!ListUsable(firstList) || !ListUsable(lastList))
        return 0;
    const int first = DrawEntry(firstList, nameGroup);
    const int last = DrawEntry(lastList, nameGroup);
    if (SameName(firstList->entries[first].name, lastList->entries[last].name))
        return 0;
    if (usageBits) {
        // Lists larger than the set cannot be told apart in it.
        if (first >= kNamesFirstListCapacity || last >= kNamesLastListCapacity)
            return 0;
        // One row of bytes per first name, one bit per last name: last index 13 is byte 1 of the
        // row, mask 0x20.
        uint8_t* byte = usageBits + uint32_t(first) * kNamesUsageRowBytes + uint32_t(last) / 8;
        const uint8_t mask = uint8_t(1u << (last % 8));
        if (*byte & mask)
            return 0;
        *byte |= mask;
    }
    if (firstOut)
        *firstOut = int16_t(first);
    if (lastOut)
        *lastOut = int16_t(last);
    return 1;
}
