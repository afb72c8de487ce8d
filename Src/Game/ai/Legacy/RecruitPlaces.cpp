// The recruiting map: states ("STATES.TXT"), cities ("CITYDATA.TXT"), the
// schools' places ("SCHOOLS.TXT"), the neighbour lists and the East/West
// split of the all-star teams.
#include <cstdlib>

#include "Game/data/DataFile.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Platform/host/host_game.h"

// Reads comma-separated text files into tables of states, cities and school towns, and answers
// lookups by state or team number. The loaders share one path: LoadText fetches the whole file, a
// cursor steps through it with FieldEnd and SkipToComma, SkipLine moves to the next row, and the
// buffer is freed once the values are copied out. A state number is a position in kStateCodes, and
// it ties cities, descriptions, neighbour lists and masks together. The loaded tables are empty
// before Recruit_LoadLocationData and after Recruit_FreeLocationData, while the codes, neighbour
// lists and East split are built in and need no loading.
StateRecord* g_RecruitStates = nullptr;
CityRecord* g_RecruitCities = nullptr;
int32_t g_RecruitCityCount = -1;
StateCities g_RecruitStateCities[kRecruitStateCount];
int32_t g_RecruitStateWeightTotal = 0;
uint32_t g_RecruitNeighbourMasks[kRecruitStateCount + 1][2];

namespace {
// Both texts stay zero-terminated because the table is cleared before a load and the loader writes
// at most 19 characters of town and two of state.
struct SchoolPlace {
    char city[20];
    char state[3];
};
SchoolPlace s_schoolPlaces[kRecruitSchoolCount];
} // namespace

int32_t Recruit_LoadWholeFile(void** out, const char* path) { return Data_LoadWholeFile(out, path); }

namespace {

// The order is fixed: the position here is the state number that also indexes kStateTable,
// g_RecruitStateCities and the bits of the neighbour masks. Moving an entry means moving its row
// in the other tables too.
const char kStateCodes[kRecruitStateCount][3] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NC", "ND",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// The closing 255 takes one of the twelve bytes, so a row has room for eleven state numbers
// including its own.
struct StateTableRow {
    uint8_t neighbours[12];       // the state itself first, ended by 255
    const char* description;
};

const StateTableRow kStateTable[kRecruitStateCount] = {
#include "RecruitStates.inc"
};

const char* const kEastCodes[] = {"AL", "AR", "CT", "DE", "DC", "FL", "GA", "IL", "IN", "KY",
                                  "LA", "ME", "MD", "MA", "MI", "MS", "NH", "NJ", "NC", "NY",
                                  "OH", "PA", "RI", "SC", "TN", "VT", "VA", "WV", "WI"};

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }

// A read cursor over a loaded text. It does not own the bytes, so it must not be used after the
// buffer LoadText returned is freed.
struct Text {
    const uint8_t* p;
    uint32_t size;
    uint32_t pos;
    bool AtEnd() const { return pos >= size; }
};

// A field ends at its comma (consumed) or at the line's end (not consumed).
uint32_t FieldEnd(const Text& t, bool tabEnds)
{
    // With tabEnds a space or tab also closes the field, so a leading blank gives an empty field
    // that reads as zero.
    uint32_t e = t.pos;
    while (e < t.size && t.p[e] != ',' && !IsLineEnd(t.p[e]) && !(tabEnds && (t.p[e] == '\t' || t.p[e] == ' ')))
        ++e;
    return e;
}

// Stopping at the line's end keeps a short row from taking values out of the next one: its missing
// fields are read as empty, giving zero or no text.
void SkipToComma(Text* t)
{
    while (!t->AtEnd() && t->p[t->pos] != ',' && !IsLineEnd(t->p[t->pos]))
        ++t->pos;
    if (!t->AtEnd() && t->p[t->pos] == ',')
        ++t->pos;
}

// Skips leading blanks, takes an optional minus and stops at the first character that is not a
// digit, so "12x" gives 12 and a field without digits gives 0.
int32_t ReadDecimal(const uint8_t* p, uint32_t from, uint32_t to)
{
    while (from < to && (p[from] == ' ' || p[from] == '\t'))
        ++from;
    bool negative = from < to && p[from] == '-';
    if (negative)
        ++from;
    int64_t v = 0;
    for (; from < to && p[from] >= '0' && p[from] <= '9'; ++from)
        if (v < 1000000000)
            v = v * 10 + (p[from] - '0');
    return int32_t(negative ? -v : v);
}

float ReadFraction(const uint8_t* p, uint32_t from, uint32_t to)
{
    // strtod needs a terminated string, but the field sits inside a larger text, so up to 31 of
    // its characters are copied out first.
    char buffer[32];
    uint32_t n = 0;
    while (from < to && n + 1 < sizeof buffer)
        buffer[n++] = char(p[from++]);
    buffer[n] = 0;
    return float(std::strtod(buffer, nullptr));
}

// The whole file, or null (and nothing to free) when it cannot be read.
void* LoadText(const char* path, Text* t)
{
    void* buffer = nullptr;
    const int32_t size = Recruit_LoadWholeFile(&buffer, path);
    if (size <= 0 || !buffer) {
        // A buffer can come back together with a size of zero or less; it is released here so that
        // callers have nothing to free on null.
        if (buffer)
            ZkHeap_Free(buffer);
        return nullptr;
    }
    *t = Text{static_cast<const uint8_t*>(buffer), uint32_t(size), 0};
    // The caller owns this buffer and must release it with ZkHeap_Free after its last use of the
    // cursor.
    return buffer;
}

// Passes the whole run of line ends, which handles CR LF pairs and also swallows blank lines. A
// blank line therefore does not count as a row in any of the files.
void SkipLine(Text* t)
{
    while (!t->AtEnd() && !IsLineEnd(t->p[t->pos]))
        ++t->pos;
    while (!t->AtEnd() && IsLineEnd(t->p[t->pos]))
        ++t->pos;
}

} // namespace

const char* Recruit_GetStateCode(int state)
{
    return state >= 0 && state < kRecruitStateCount ? kStateCodes[state] : nullptr;
}

int Recruit_FindStateCode(const char* code)
{
    if (!code)
        return kRecruitNoState;
    // The comparison is case-sensitive and looks at the first two characters only; anything after
    // them is ignored.
    for (int i = 0; i < kRecruitStateCount; ++i)
        if (code[0] == kStateCodes[i][0] && code[1] == kStateCodes[i][1])
            return i;
    return kRecruitNoState;
}

const char* Recruit_GetStateDescription(int state)
{
    return state >= 0 && state < kRecruitStateCount ? kStateTable[state].description : "";
}

const uint8_t* Recruit_GetNeighbours(int state)
{
    return state >= 0 && state < kRecruitStateCount ? kStateTable[state].neighbours : nullptr;
}

// Returns 0 both for a state outside the East list and for an invalid number, so a caller that
// must tell these apart has to check the range first.
int Recruit_IsEastState(int state)
{
    const char* code = Recruit_GetStateCode(state);
    if (!code)
        return 0;
    for (const char* east : kEastCodes)
        if (east[0] == code[0] && east[1] == code[1])
            return 1;
    return 0;
}

void Recruit_BuildNeighbourMasks()
{
    for (int s = 0; s < kRecruitStateCount; ++s) {
        g_RecruitNeighbourMasks[s][0] = g_RecruitNeighbourMasks[s][1] = 0;
        // Two 32-bit words cover the 51 states. State 35 (OH) lands in word 35 / 32 = 1 at bit 35
        // % 32 = 3. The loop ends only at 255, so each row must contain it.
        for (const uint8_t* n = kStateTable[s].neighbours; *n != 255; ++n)
            g_RecruitNeighbourMasks[s][*n / 32] |= 1u << (*n % 32);
    }
    // The extra row for the pseudo-state 51 has every bit set, so a mask test against it accepts
    // any state without a special case.
    g_RecruitNeighbourMasks[kRecruitAllStates][0] = 0xFFFFFFFFu;
    g_RecruitNeighbourMasks[kRecruitAllStates][1] = 0xFFFFFFFFu;
}

int Recruit_LoadStates(StateRecord* table, const char* path)
{
    if (!table)
        return 0;
    // Table and weight total are cleared before the file is opened, so a failed read leaves zeros
    // and not the earlier values.
    ZkMem_Set(table, 0, kRecruitStateCount * sizeof(StateRecord));
    g_RecruitStateWeightTotal = 0;
    Text t{};
    void* buffer = LoadText(path, &t);
    if (!buffer)
        return 0;
    // A row's position in the file becomes its state number; no state code is read from it to
    // confirm the match.
    int count = 0;
    // The table holds 51 states; further lines are not read.
    while (!t.AtEnd() && t.p[t.pos] != ',' && count < kRecruitStateCount) {
        uint32_t e = FieldEnd(t, true);
        int region = ReadDecimal(t.p, t.pos, e);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        int weight = ReadDecimal(t.p, t.pos, e);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        StateRecord& s = table[count];
        uint32_t n = 0;
        for (uint32_t i = t.pos; i < e && n < 15; ++i)
            s.name[n++] = ZkWChar(t.p[i]);
        s.name[n] = 0;
        // The packed word has five bits of weight and a region of 1..6.
        if (weight <= 0)
            weight = 1;
        if (weight > 31)
            weight = 31;
        if (region < 1)
            region = 1;
        if (region > 6)
            region = 6;
        // Region 3 with weight 5 packs to 2 * 32 + 5 = 69. Dividing by 32 gives the region less
        // one and the remainder gives the weight, which works because the weight was held to 1..31
        // above.
        s.regionWeight = uint16_t((region - 1) * 32 + weight);
        // Adds the limited weight, not the one in the file, so the total equals the sum of the
        // weights stored in the table.
        g_RecruitStateWeightTotal += weight;
        ++count;
        SkipLine(&t);
    }
    ZkHeap_Free(buffer);
    return count;
}

int Recruit_LoadCities(const char* path)
{
    // A reload releases the old array first, so pointers to city records do not survive this call.
    if (g_RecruitCities) {
        ZkHeap_Free(g_RecruitCities);
        g_RecruitCities = nullptr;
    }
    ZkMem_Set(g_RecruitStateCities, 0, sizeof g_RecruitStateCities);
    g_RecruitCityCount = -1;
    Text t{};
    void* buffer = LoadText(path, &t);
    if (!buffer)
        return 0;
    // Line feeds give an upper bound for the allocation before any row is parsed. A text with
    // fewer than two of them yields no table.
    int32_t lineFeeds = 0;
    for (uint32_t i = 0; i < t.size; ++i)
        lineFeeds += t.p[i] == '\n';
    g_RecruitCityCount = lineFeeds - 1;
    if (g_RecruitCityCount <= 0) {
        ZkHeap_Free(buffer);
        return 0;
    }
    // The per-state index keeps 16-bit city indices.
    if (g_RecruitCityCount > 65535)
        g_RecruitCityCount = 65535;
    g_RecruitCities =
        static_cast<CityRecord*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(g_RecruitCityCount) * sizeof(CityRecord)));
    if (!g_RecruitCities) {
        g_RecruitCityCount = -1;
        ZkHeap_Free(buffer);
        return 0;
    }
    ZkMem_Set(g_RecruitCities, 0, uint32_t(g_RecruitCityCount) * sizeof(CityRecord));
    int read = 0;
    for (; read < g_RecruitCityCount && !t.AtEnd(); ++read) {
        CityRecord& c = g_RecruitCities[read];
        uint32_t e = FieldEnd(t, false);
        char code[3] = {0, 0, 0};
        uint32_t k = t.pos;
        while (k < e && (t.p[k] == ' ' || t.p[k] == '\t'))
            ++k;
        // A field with fewer than two characters after its blanks leaves the code zeroed, which
        // matches no state, so the city gets kRecruitNoState and is left out of the per-state
        // index.
        if (e - k >= 2) {
            code[0] = char(t.p[k]);
            code[1] = char(t.p[k + 1]);
        }
        c.state = uint16_t(Recruit_FindStateCode(code));
        c.index = uint16_t(read);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        uint32_t n = 0;
        for (uint32_t i = t.pos; i < e && n < 19; ++i)
            c.name[n++] = char(t.p[i]);
        c.name[n] = 0;
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        c.population = ReadDecimal(t.p, t.pos, e);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        c.latitude = ReadFraction(t.p, t.pos, e);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        c.longitude = ReadFraction(t.p, t.pos, e);
        SkipLine(&t);

        if (c.state < kRecruitStateCount) {
            StateCities& s = g_RecruitStateCities[c.state];
            // The first city seen for a state fixes the start of its run. Cities at 10, 11 and 12
            // give first 10 and count 3; another at 40 fails 10 + 3 == 40 and is not counted, so
            // the file should keep each state's cities together.
            if (s.count == 0)
                s.first = uint16_t(read);
            // The index counts a state's run of consecutive cities only.
            if (s.count < 255 && s.first + s.count == read)
                ++s.count;
            // This covers cities outside the counted run as well, so the largest population may
            // belong to a city the index does not reach.
            if (c.population > s.largestPopulation)
                s.largestPopulation = c.population;
        }
    }
    // Blank lines or an early end can leave fewer rows than were allocated, so the count drops to
    // those really filled.
    g_RecruitCityCount = read;
    ZkHeap_Free(buffer);
    return read;
}

// One line a school in team order: town,state code. Schools past the file's
// end keep no place.
int Recruit_LoadSchoolPlaces(const char* path)
{
    ZkMem_Set(s_schoolPlaces, 0, sizeof s_schoolPlaces);
    Text t{};
    void* buffer = LoadText(path, &t);
    if (!buffer)
        return 0;
    int read = 0;
    // The row number is the team number, so a missing or blank line shifts every later school down
    // by one team.
    for (; read < kRecruitSchoolCount && !t.AtEnd(); ++read) {
        SchoolPlace& place = s_schoolPlaces[read];
        uint32_t e = FieldEnd(t, false);
        uint32_t n = 0;
        for (uint32_t i = t.pos; i < e && n < sizeof place.city - 1; ++i)
            place.city[n++] = char(t.p[i]);
        t.pos = e;
        SkipToComma(&t);
        e = FieldEnd(t, false);
        uint32_t k = t.pos;
        while (k < e && (t.p[k] == ' ' || t.p[k] == '\t'))
            ++k;
        if (e - k >= 2) {
            place.state[0] = char(t.p[k]);
            place.state[1] = char(t.p[k + 1]);
        }
        SkipLine(&t);
    }
    ZkHeap_Free(buffer);
    return read;
}

// The pointer refers to the static table: the caller must not free it, and its text changes when
// the places are reloaded or cleared.
const char* Recruit_GetSchoolCityName(int team)
{
    return team >= 0 && team < kRecruitSchoolCount ? s_schoolPlaces[team].city : "";
}

const char* Recruit_GetSchoolStateCode(int team)
{
    return team >= 0 && team < kRecruitSchoolCount ? s_schoolPlaces[team].state : "";
}

void Recruit_LoadLocationData()
{
    // Cities and school places are kept if already loaded, with the first school's town serving as
    // the loaded mark. The state table keeps its allocation but is read again on each call.
    if (!g_RecruitCities)
        Recruit_LoadCities("CITYDATA.TXT");
    if (!s_schoolPlaces[0].city[0])
        Recruit_LoadSchoolPlaces("SCHOOLS.TXT");
    if (!g_RecruitStates) {
        g_RecruitStates = static_cast<StateRecord*>(
            ZkHeap_Alloc(ZkLib_GetMainHeap(), kRecruitStateCount * sizeof(StateRecord)));
        if (!g_RecruitStates)
            return;
    }
    // Fewer rows than expected are reported, but the table stays in place with the unread states
    // zeroed.
    if (Recruit_LoadStates(g_RecruitStates, "STATES.TXT") != kRecruitStateCount)
        Host_ReportDataFault("recruiting: \"STATES.TXT\" does not list the %d states", kRecruitStateCount);
}

// Pointers, counts and the school places are all reset, so a later Recruit_LoadLocationData sees
// nothing loaded and reads the files again.
void Recruit_FreeLocationData()
{
    if (g_RecruitCities)
        ZkHeap_Free(g_RecruitCities);
    if (g_RecruitStates)
        ZkHeap_Free(g_RecruitStates);
    g_RecruitCities = nullptr;
    g_RecruitStates = nullptr;
    g_RecruitCityCount = -1;
    g_RecruitStateWeightTotal = 0;
    ZkMem_Set(g_RecruitStateCities, 0, sizeof g_RecruitStateCities);
    ZkMem_Set(s_schoolPlaces, 0, sizeof s_schoolPlaces);
}
