#include "Game/core/zkini.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkstring.h"

#include <cfloat>
#include <climits>
#include <cstdlib>

namespace {

struct IniFile {
    int32_t length;
    Ptr32<const char> start;
    Ptr32<const char> pos;             // the read position
    Ptr32<char> buffer;                // heap text, the caller's text or the static empty text
    Ptr32<char> line;                  // kZkIniLineSize bytes; null while the slot is free
    Ptr32<char> current;               // the current line, past its leading blanks
    Ptr32<char> key;                   // the key token of the last key found
    char section[kZkIniSectionNameSize];
    int32_t sectionOffset;             // just after the current section's header
    Ptr32<const char> sectionLine;
    int32_t lastKeyOffset;             // just after the last key found
    Ptr32<const char> lastKeyLine;
    int32_t callerOwnsText;
};

IniFile s_ini[kZkIniSlotCount];

// The section headers of an open text, in order, found in one pass on the
// first section search: a search then looks at the headers alone instead of
// reading every line again (files of hundreds of sections are read a key at
// a time). A text with more headers than fit is searched line by line.
constexpr int kHeaderIndexSize = 1024;
struct HeaderLine {
    int32_t lineStart;   // where ReadLine starts the header's line
    int32_t textStart;   // its text, past the leading blanks
    int32_t textLength;
};
struct HeaderIndex {
    bool built;
    bool overflowed;
    int32_t count;
    HeaderLine lines[kHeaderIndexSize];
};
HeaderIndex s_headers[kZkIniSlotCount];
char s_emptyText[1] = {0};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

IniFile* OpenSlot(int slot)
{
    if (slot < 0 || slot >= kZkIniSlotCount || !s_ini[slot].line)
        return nullptr;
    return &s_ini[slot];
}

int FindFreeSlot()
{
    for (int i = 0; i < kZkIniSlotCount; ++i)
        if (!s_ini[i].line)
            return i;
    return -1;
}

void Attach(IniFile& f, char* text, int32_t length, char* line, int32_t callerOwns)
{
    ZkMem_Set(&f, 0, sizeof f);
    s_headers[&f - s_ini].built = false;
    f.length = length;
    f.buffer = text;
    f.start = text;
    f.pos = text;
    f.line = line;
    f.line.Get()[0] = 0;
    f.current = line;
    f.callerOwnsText = callerOwns;
}

// The text ends at its length or at a zero byte, whichever comes first.
bool AtEnd(const IniFile& f, const char* p) { return p >= f.start.Get() + f.length || *p == 0; }

// Where the line at p ends: at most kZkIniLineSize - 1 characters (the
// rest of a longer line is the next line).
const char* LineEnd(const IniFile& f, const char* p)
{
    for (int n = 0; n < kZkIniLineSize - 1 && !AtEnd(f, p) && !IsLineEnd(*p); ++n)
        ++p;
    return p;
}

// Past the run of line ends after a line.
const char* PastLineEnds(const IniFile& f, const char* p)
{
    while (!AtEnd(f, p) && IsLineEnd(*p))
        ++p;
    return p;
}

// Reads the line at the read position into the line buffer and moves past
// the run of line ends after it. False at the end of the text.
bool ReadLine(IniFile& f)
{
    const char* p = f.pos;
    if (AtEnd(f, p))
        return false;
    const char* end = LineEnd(f, p);
    char* out = f.line;
    const int n = static_cast<int>(end - p);
    ZkMem_Copy(out, p, static_cast<uint32_t>(n));
    out[n] = 0;
    f.pos = PastLineEnds(f, end);
    char* c = out;
    while (IsBlank(*c))
        ++c;
    f.current = c;
    return true;
}

int32_t OffsetOf(const IniFile& f, const char* p) { return static_cast<int32_t>(p - f.start.Get()); }

// Walks the text's lines as ReadLine does, from its start, noting the ones
// that open with "[".
void BuildHeaderIndex(const IniFile& f, HeaderIndex& index)
{
    index.built = true;
    index.overflowed = false;
    index.count = 0;
    for (const char* p = f.start; !AtEnd(f, p);) {
        const char* end = LineEnd(f, p);
        const char* c = p;
        while (c < end && IsBlank(*c))
            ++c;
        if (c < end && *c == '[') {
            if (index.count == kHeaderIndexSize) {
                index.overflowed = true;
                return;
            }
            index.lines[index.count++] = {OffsetOf(f, p), OffsetOf(f, c), static_cast<int32_t>(end - c)};
        }
        p = PastLineEnds(f, end);
    }
}

// The first indexed header named section whose line starts in [from, to).
const HeaderLine* FindIndexedHeader(const IniFile& f, const HeaderIndex& index, const char* section, int32_t from,
                                    int32_t to)
{
    const int32_t length = ZkString_GetLength(section);
    for (int32_t i = 0; i < index.count; ++i) {
        const HeaderLine& h = index.lines[i];
        if (h.lineStart >= to)
            break;
        if (h.lineStart >= from && h.textLength == length &&
            ZkString_CompareSensitiveMax(f.start.Get() + h.textStart, section, length) == 0)
            return &h;
    }
    return nullptr;
}

bool IsHeader(const IniFile& f, const char* section)
{
    const char* c = f.current;
    return c[0] == '[' && ZkString_CompareSensitive(c, section) == 0;
}

// The value after the current line's first "=", past its leading blanks, up
// to the next "=" or the end of the line; null when there is none.
const char* ValueToken(const IniFile& f)
{
    const char* eq = ZkString_FindFirstChar(f.current, '=');
    if (!eq)
        return nullptr;
    const char* v = eq + 1;
    while (IsBlank(*v))
        ++v;
    return (*v == 0 || *v == '=') ? nullptr : v;
}

// Copies up to outSize - 1 characters of src, stopping at its end (and at an
// "=" when asked), and terminates out.
void CopyBounded(char* out, int outSize, const char* src, bool stopAtEquals)
{
    if (!out || outSize <= 0)
        return;
    int n = 0;
    if (src)
        while (n < outSize - 1 && src[n] != 0 && !(stopAtEquals && src[n] == '='))
            out[n] = src[n], ++n;
    out[n] = 0;
}

// As strtol with base 0 where a long holds 32 bits: out-of-range values stop
// at the limits.
int32_t ParseInt(const char* v)
{
    long long value = std::strtoll(v, nullptr, 0);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// An optional "-", digits, an optional "." and digits; no "+" and no exponent.
float ParseFloat(const char* v)
{
    bool negative = false;
    if (*v == '-') {
        negative = true;
        ++v;
    }
    double mantissa = 0.0;
    while (IsDigit(*v))
        mantissa = mantissa * 10.0 + (*v++ - '0');
    double scale = 1.0;
    if (*v == '.') {
        ++v;
        // Digits past the twentieth cannot change a single-precision value.
        for (int taken = 0; IsDigit(*v); ++v)
            if (taken < 20) {
                mantissa = mantissa * 10.0 + (*v - '0');
                scale *= 10.0;
                ++taken;
            }
    }
    double value = mantissa / scale;
    if (value > FLT_MAX)
        value = FLT_MAX;   // an over-long number stays finite
    return static_cast<float>(negative ? -value : value);
}

enum class Lookup { Missing, Empty, Found };

// Steps 1 to 4 of every getter: the section, then the key from the last key
// found and, failing that, from the section's first line; then its value.
Lookup FindValue(int slot, const char* section, const char* key, const char** value)
{
    *value = nullptr;
    IniFile* f = OpenSlot(slot);
    if (!f || !section || !*section || !key || !*key)
        return Lookup::Missing;
    if (ZkString_CompareSensitive(section, f->section) != 0 && !ZkIni_FindSection(slot, section)) {
        Game_DebugPrintf("Warning: can't find section: %s\n", section);
        return Lookup::Missing;
    }
    f->pos = f->start.Get() + f->lastKeyOffset;
    if (!ZkIni_FindKey(slot, key)) {
        f->pos = f->start.Get() + f->sectionOffset;
        if (!ZkIni_FindKey(slot, key)) {
            Game_DebugPrintf("Warning: can't find key: <%s> in section %s\n", key, section);
            return Lookup::Missing;
        }
    }
    *value = ValueToken(*f);
    return *value ? Lookup::Found : Lookup::Empty;
}

const char* SkipBlanks(const char* v)
{
    while (IsBlank(*v))
        ++v;
    return v;
}

} // namespace

int ZkIni_OpenFile(const char* fileName)
{
    const int slot = FindFreeSlot();
    if (slot < 0) {
        Game_DebugPrintf("Error: Unable to find an unused IniFile to store <%s>\n",
                         fileName ? fileName : "");
        return -1;
    }
    ZkHeap* heap = ZkLib_GetMainHeap();
    char* text = nullptr;
    const int32_t size = fileName ? ZkFile_GetSize(fileName) : 0;
    if (size > 0) {
        const uint32_t bytes = static_cast<uint32_t>(size) + 1;
        text = static_cast<char*>(ZkHeap_AllocTopWithFallback(heap, bytes));
        if (text) {
            // Cleared first: a short read leaves the end of the text empty.
            ZkMem_Set(text, 0, bytes);
            ZkFile file{};
            bool read = ZkFile_Open(&file, fileName) != 0;
            if (read) {
                read = ZkFile_Read(&file, text, static_cast<uint32_t>(size)) != 0;
                ZkFile_Close(&file);
            }
            if (!read) {
                ZkHeap_Free(text);
                text = nullptr;
            }
        }
    }
    char* line = static_cast<char*>(ZkHeap_AllocTopWithFallback(heap, kZkIniLineSize));
    if (!line) {
        if (text)
            ZkHeap_Free(text);
        return -1;
    }
    if (text) {
        Attach(s_ini[slot], text, size, line, 0);
    } else {
        Game_DebugPrintf("Warning: cant open file <%s>\n", fileName ? fileName : "");
        Attach(s_ini[slot], s_emptyText, 0, line, 0);
    }
    return slot;
}

int ZkIni_OpenBuffer(const char* text)
{
    const int slot = FindFreeSlot();
    if (slot < 0) {
        Game_DebugPrintf("Error: Unable to find an unused IniFile\n");
        return -1;
    }
    char* line = static_cast<char*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), kZkIniLineSize));
    if (!line)
        return -1;
    // The whole text is read, its last character included, as for a file: a
    // text without a final line end keeps the last character of its last value.
    if (text)
        Attach(s_ini[slot], const_cast<char*>(text), ZkString_GetLength(text), line, 1);
    else
        Attach(s_ini[slot], s_emptyText, 0, line, 0);
    return slot;
}

void ZkIni_Close(int slot)
{
    IniFile* f = OpenSlot(slot);
    if (!f)
        return;
    ZkHeap_Free(f->line);
    if (!f->callerOwnsText && f->buffer.Get() != s_emptyText)
        ZkHeap_Free(f->buffer);
    ZkMem_Set(f, 0, sizeof *f);
    s_headers[slot].built = false;
}

int ZkIni_FindSection(int slot, const char* section)
{
    IniFile* f = OpenSlot(slot);
    if (!f || !section)
        return 0;
    const char* from = f->pos;
    bool found = false;
    HeaderIndex& index = s_headers[slot];
    if (!index.built)
        BuildHeaderIndex(*f, index);
    if (!index.overflowed) {
        // As the line-by-line search below: from the read position to the
        // end, then from the top up to where it began (the read position is
        // always the start of a line).
        const int32_t at = OffsetOf(*f, from);
        const HeaderLine* h = FindIndexedHeader(*f, index, section, at, INT32_MAX);
        if (!h)
            h = FindIndexedHeader(*f, index, section, 0, at);
        if (h) {
            f->pos = f->start.Get() + h->lineStart;
            found = ReadLine(*f);
        }
    } else {
        while (!found && ReadLine(*f))
            found = IsHeader(*f, section);
        if (!found) {
            // Then from the top of the text up to where the search began.
            f->pos = f->start.Get();
            while (!found && f->pos.Get() < from && ReadLine(*f))
                found = IsHeader(*f, section);
        }
    }
    if (!found)
        return 0;
    CopyBounded(f->section, kZkIniSectionNameSize, section, false);
    f->sectionOffset = f->lastKeyOffset = OffsetOf(*f, f->pos);
    f->sectionLine = f->lastKeyLine = f->pos;
    return 1;
}

int ZkIni_FindKey(int slot, const char* key)
{
    IniFile* f = OpenSlot(slot);
    if (!f || !key)
        return 0;
    const int keyLength = ZkString_GetLength(key);
    while (ReadLine(*f)) {
        char* c = f->current;
        // An empty line, an "=" line or the next header ends the section.
        if (*c == 0 || *c == '=' || *c == '[')
            return 0;
        const char* end = ZkString_FindFirstChar(c, '=');
        if (!end)
            end = c + ZkString_GetLength(c);
        while (end > c && IsBlank(end[-1]))
            --end;
        if (end - c == keyLength && ZkString_CompareSensitiveMax(c, key, keyLength) == 0) {
            f->key = c;
            f->lastKeyOffset = OffsetOf(*f, f->pos);
            f->lastKeyLine = f->pos;
            return 1;
        }
    }
    return 0;
}

int32_t ZkIni_GetInt(int slot, const char* section, const char* key, int32_t defaultValue)
{
    const char* value;
    switch (FindValue(slot, section, key, &value)) {
    case Lookup::Found:
        return ParseInt(SkipBlanks(value));
    case Lookup::Empty:
        Game_DebugPrintf("Warning: can't find key: <%s> in section %s\n", key, section);
        break;
    case Lookup::Missing:
        break;
    }
    return defaultValue;
}

float ZkIni_GetFloat(int slot, const char* section, const char* key, float defaultValue)
{
    const char* value;
    switch (FindValue(slot, section, key, &value)) {
    case Lookup::Found:
        return ParseFloat(SkipBlanks(value));
    case Lookup::Empty:
        Game_DebugPrintf("Warning: can't find key: <%s> in section %s\n", key, section);
        break;
    case Lookup::Missing:
        break;
    }
    return defaultValue;
}

int ZkIni_GetString(int slot, const char* section, const char* key, const char* defaultValue,
                    char* out, int outSize)
{
    const char* value;
    switch (FindValue(slot, section, key, &value)) {
    case Lookup::Found:
        CopyBounded(out, outSize, value, true);
        return 1;
    case Lookup::Empty:
        Game_DebugPrintf("Warning: key <%s> in section %s is empty\n", key, section);
        break;
    case Lookup::Missing:
        break;
    }
    CopyBounded(out, outSize, defaultValue, false);
    return 0;
}
