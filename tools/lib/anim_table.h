// The source table of the default animation set (data/anims/anims.txt): one
// row per animation number with its archetype, options and why, and the
// entries of the allocation table the rows form: singles, mirrored doubles
// sharing one data block, and two-actor pairs with their members. Plain
// standard C++: the tool that writes the program's table of identifiers
// builds on it without the game's libraries.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int kAnimTableCount = 2523;
// Identifiers: this base plus the first animation number of the entry, so that
// they ascend with the numbers.
constexpr uint32_t kAnimTableIdBase = 0x00010000u;

struct AnimTableRow {
    int line = 0;
    int number = -1;
    std::string archetype;          // "mirror" for a mirrored row, "pair" for a pair directory
    int mirrorOf = -1;              // the row a mirrored row plays
    std::vector<std::pair<std::string, std::string>> options;
    std::string why;
};

enum : uint16_t {
    kAnimTableSingle = 0,
    kAnimTableDouble = 1,           // two headers on one data block
    kAnimTablePair = 2,             // a pair directory and its two members
    kAnimTablePairs = 3,            // two pair directories and their four members
};

struct AnimTableEntry {
    int first = 0;                  // the first animation number; the rest follow it
    int count = 1;
    uint16_t kind = kAnimTableSingle;
};

struct AnimTable {
    std::string fileName;
    std::vector<AnimTableRow> rows;            // in file order
    std::vector<int> rowOf;                    // per number: index into rows, or -1
    std::vector<AnimTableEntry> entries;       // ascending by first number
};

// Reads and checks the table. On a fault answers false with
// "file:line: message" in *error.
bool AnimTable_Parse(const std::string& text, const std::string& fileName, AnimTable* out, std::string* error);
bool AnimTable_Load(const std::string& path, AnimTable* out, std::string* error);
// The table at a path read once for the whole process (tests, benchmarks):
// later calls answer the same table and the first read's error, if any.
const AnimTable& AnimTable_LoadOnce(const std::string& path, std::string* error);

const AnimTableRow* AnimTable_Row(const AnimTable& t, int number);
// An option's value, or the fallback when the row has none.
std::string AnimTable_Option(const AnimTableRow& row, const std::string& key, const std::string& fallback = "");
float AnimTable_OptionFloat(const AnimTableRow& row, const std::string& key, float fallback);

// The program's table: per number its identifier and the part of its entry it
// names (3 a single or first header, 2 the second header, 5 and 4 the pair
// directories, 3 1 2 0 the members).
struct AnimTableSourceRow {
    uint32_t id;
    int16_t variant;
};
std::vector<AnimTableSourceRow> AnimTable_BuildSource(const AnimTable& t);
// The same as C++ initialiser lines, one "{0x..., v}," per number.
std::string AnimTable_FormatSource(const std::vector<AnimTableSourceRow>& rows);

// The names the table may use.
const std::vector<std::string>& AnimTable_Archetypes();
// Event-marker kind of a name ("takeoff", or "k19"); -1 for an unknown name.
int AnimTable_MarkerKind(const std::string& name);
// Property bit of a name ("jumpshot", or "bit12"); -1 for an unknown name.
int AnimTable_PropertyBit(const std::string& name);
// Reads "name@seconds,..." (markers) and "name+name" or "name,name" (property
// bits); answers false with the offending name in *bad.
bool AnimTable_ParseMarkers(const std::string& value, std::vector<std::pair<int, float>>* out, std::string* bad);
bool AnimTable_ParseProperties(const std::string& value, uint32_t* out, std::string* bad);
