/*
 * Turns the text source of the coach data into checked rows, and rows into the bytes of the file.
 * CoachDataWriter_ReadSource passes the fields of each table row to CoachDataWriter_ParseLine and
 * insists on the order of the teams; CoachDataWriter_Row and CoachDataWriter_File then place the
 * values at fixed offsets. A fault travels up as false with a reason, to which ReadSource adds
 * file and line, and the caller's result is written only after the whole input has passed.
 */
#include "lib/coach_data_writer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "lib/text_table.h"

namespace {

// A name's position is the number stored in the file, so the order must stay. The source's set
// list is looked up in the first kCoachSetIndexCount names only.
constexpr const char* kSetNames[kDefSetCount] = {
    "Man to Man", "Half Court Trap", "Full Court Trap", "Full Court Press", "Full Court Man to Man",
    "2-2-1 Zone Press", "2-1-2 Zone Press", "Intentional Foul", "2-3 Zone", "3-2 Zone",
    "1-3-1 Zone", "2-1-2 Zone", "1-2-2 Zone", "Box-1 Zone", "Triangle-2 Zone",
};
constexpr const char* kPressModeNames[kPressModeIndexCount] = {"never", "after made shots", "always", "at random"};
constexpr size_t kFieldCount = 12;

// Strips spaces and tabs at both ends; a blank text becomes an empty one.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool ParseInt(const std::string& text, long lo, long hi, int32_t* out)
{
    const std::string t = Trim(text);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Empty text needs its own test, as strtol gives 0 for it with end at the terminator. A number
    // too large for long comes back as the limit of long and then fails the range.
    if (t.empty() || !end || *end || v < lo || v > hi)
        return false;
    *out = int32_t(v);
    return true;
}

bool ParseUnit(const std::string& text, float* out)
{
    const std::string t = Trim(text);
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    // NaN would slip through both comparisons, so the isfinite test is what refuses it.
    if (t.empty() || !end || *end || !std::isfinite(v) || v < 0.0f || v > 1.0f)
        return false;
    *out = v;
    return true;
}

// The text -5..10 splits at the first two dots into -5 and 10. out[0] may already be written when
// the second half fails, which does no harm to ParseLine's caller because the row is a local one.
bool ParseWindow(const std::string& text, int32_t out[2])
{
    const size_t dots = text.find("..");
    return dots != std::string::npos && ParseInt(text.substr(0, dots), -99, 99, &out[0]) &&
           ParseInt(text.substr(dots + 2), -99, 99, &out[1]) && out[0] <= out[1];
}

int Find(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// Lowest byte first, whatever the order of the machine. The vector must already hold the four
// bytes at that offset.
void PutWord(std::vector<uint8_t>* b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        (*b)[at + size_t(i)] = uint8_t(v >> (8 * i));
}
// Stores the bits of the float unchanged: 1.0 is 0x3F800000 and goes out as 00 00 80 3F.
void PutFloat(std::vector<uint8_t>* b, size_t at, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    PutWord(b, at, v);
}
void PutInt(std::vector<uint8_t>* b, size_t at, int32_t i) { PutWord(b, at, uint32_t(i)); }

} // namespace

const char* CoachDataWriter_SetName(int32_t set) { return set >= 0 && set < kDefSetCount ? kSetNames[set] : nullptr; }

// Checks the fields and stops at the first fault. The values gather in a local line that is copied
// at the end, so *out is untouched on failure.
bool CoachDataWriter_ParseLine(const std::vector<std::string>& fields, CoachSourceLine* out, std::string* error)
{
    if (fields.size() != kFieldCount)
        return Fail(error, "expected " + std::to_string(kFieldCount) + " fields");
    CoachSourceLine line;
    CoachDataRow& r = line.row;
    int32_t team = 0;
    if (!ParseInt(fields[0], 0, long(kCoachDataRowCount) - 1, &team))
        return Fail(error, "the team must be 0.." + std::to_string(kCoachDataRowCount - 1));
    line.team = team;
    line.firstName = Trim(fields[1]);
    line.lastName = Trim(fields[2]);
    if (line.firstName.empty() || line.lastName.empty())
        return Fail(error, "the coach needs a first and a last name");

    std::istringstream values(fields[3]);
    std::string v;
    int n = 0;
    while (values >> v) {
        int32_t x = 0;
        // The count is tested first, so a surplus number is refused before it could be written
        // past the array.
        if (n >= kCoachCareerValueCount || !ParseInt(v, -50, 50, &x))
            return Fail(error, "the career values must be seven whole numbers -50..50");
        r.careerValues[n++] = float(x);
    }
    if (n != kCoachCareerValueCount)
        return Fail(error, "the career values must be seven whole numbers -50..50");

    if (!ParseUnit(fields[4], &r.crashBoards))
        return Fail(error, "crash boards must be 0..1");
    if (!ParseUnit(fields[5], &r.fastBreak))
        return Fail(error, "fast break must be 0..1");

    std::vector<int32_t> sets;
    std::stringstream setList(fields[6]);
    std::string name;
    // An empty name between two commas fails the lookup. Nothing requires the three sets to
    // differ.
    while (std::getline(setList, name, ',')) {
        const int set = Find(kSetNames, kCoachSetIndexCount, Trim(name));
        if (set < 0)
            return Fail(error, "'" + Trim(name) + "' is not a set of the file (Man to Man .. 1-2-2 Zone)");
        sets.push_back(set);
    }
    if (sets.size() != 3)
        return Fail(error, "sets: the default set and two further sets");
    r.defaultSet = sets[0];
    r.furtherSets[0] = sets[1];
    r.furtherSets[1] = sets[2];

    // The press set is stored as a position in this shorter list, not as a set number: the fourth
    // name is stored as 3 wherever it stands in kSetNames.
    static constexpr const char* kPressSetNames[kPressSetIndexCount] = {
        kSetNames[kDefSetManToMan], kSetNames[kDefSetHalfCourtTrap], kSetNames[kDefSetFullCourtTrap],
        kSetNames[kDefSetFullCourtManToMan], kSetNames[kDefSet221ZonePress],
    };
    r.pressSet = Find(kPressSetNames, kPressSetIndexCount, Trim(fields[7]));
    if (r.pressSet < 0)
        return Fail(error, "'" + Trim(fields[7]) + "' is not a press set");
    r.pressMode = Find(kPressModeNames, kPressModeIndexCount, Trim(fields[8]));
    if (r.pressMode < 0)
        return Fail(error, "'" + Trim(fields[8]) + "' is not a press mode");
    if (!ParseWindow(Trim(fields[9]), r.firstHalfPressWindow) || !ParseWindow(Trim(fields[10]), r.latePressWindow))
        return Fail(error, "a press window is LOW..HIGH, whole numbers -99..99, LOW at most HIGH");
    if (!ParseUnit(fields[11], &r.pressProbability))
        return Fail(error, "the press probability must be 0..1");
    *out = line;
    return true;
}

bool CoachDataWriter_ReadSource(const std::string& path, std::vector<CoachSourceLine>* out, std::string* error)
{
    std::vector<TextTableRow> table;
    if (!TextTable_Read(path, &table))
        return Fail(error, path + ": cannot be read");
    std::vector<CoachSourceLine> lines;
    for (const TextTableRow& row : table) {
        CoachSourceLine line;
        std::string why;
        if (!CoachDataWriter_ParseLine(row.fields, &line, &why))
            return Fail(error, path + ":" + std::to_string(row.line) + ": " + why);
        // The team must equal the number of lines taken so far, which rules out gaps and repeats
        // alike: after teams 0 and 1, a line for team 3 fails with team 2 expected.
        if (line.team != int(lines.size()))
            return Fail(error, path + ":" + std::to_string(row.line) + ": team " + std::to_string(line.team) +
                                   " out of order; team " + std::to_string(lines.size()) + " expected");
        lines.push_back(line);
    }
    // Catches a list that ends too early; one that is too long has already failed, as ParseLine
    // refuses team numbers past the last.
    if (lines.size() != kCoachDataRowCount)
        return Fail(error, path + ": lists " + std::to_string(lines.size()) + " teams, not " +
                               std::to_string(kCoachDataRowCount));
    *out = std::move(lines);
    return true;
}

// Each word is placed by its offset, so the bytes do not depend on the layout of CoachDataRow in
// memory. The career values fill bytes 0..27 and the last float 76..79.
std::vector<uint8_t> CoachDataWriter_Row(const CoachDataRow& r)
{
    std::vector<uint8_t> b(kCoachDataRowSize, 0);
    for (int i = 0; i < kCoachCareerValueCount; ++i)
        PutFloat(&b, size_t(4 * i), r.careerValues[i]);
    PutFloat(&b, 28, r.crashBoards);
    PutFloat(&b, 32, r.fastBreak);
    // ParseLine does not set this word; it is written as it stands and keeps the later words at
    // their offsets.
    PutWord(&b, 36, r.unused);
    PutInt(&b, 40, r.defaultSet);
    PutInt(&b, 44, r.furtherSets[0]);
    PutInt(&b, 48, r.furtherSets[1]);
    PutInt(&b, 52, r.pressSet);
    PutInt(&b, 56, r.pressMode);
    PutInt(&b, 60, r.firstHalfPressWindow[0]);
    PutInt(&b, 64, r.firstHalfPressWindow[1]);
    PutInt(&b, 68, r.latePressWindow[0]);
    PutInt(&b, 72, r.latePressWindow[1]);
    PutFloat(&b, 76, r.pressProbability);
    return b;
}

// Rows follow one another with no header or padding, so row n begins at n * kCoachDataRowSize.
std::vector<uint8_t> CoachDataWriter_File(const std::vector<CoachDataRow>& rows)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(rows.size() * kCoachDataRowSize);
    for (const CoachDataRow& r : rows) {
        const std::vector<uint8_t> b = CoachDataWriter_Row(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}
