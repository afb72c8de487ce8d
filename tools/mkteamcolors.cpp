// mkteamcolors: writes the body of the team colour table "teamcolors" (a
// 'CTBL' item) for every team of data/roster/teams.txt, in team order, from
// the named colours of data/colors/palette.txt. The same sources always give
// the same table.
//
//   mkteamcolors <teams.txt> <palette.txt> <output file>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/data/TeamColors.h"
#include "lib/package_writer.h"
#include "lib/teamcolors_writer.h"
#include "lib/text_table.h"

namespace {

// Loads the team and palette tables as plain rows of fields, converts the palette to named RGB
// colours, then gathers the entries of each team into one list and builds the table body from it.
// The palette has to be complete before the team loop, which passes it along for every team. The
// first bad row or failed step stops the run, and the output is saved only at the end.
bool ReadTable(const std::string& path, std::vector<std::vector<std::string>>* rows)
{
    std::vector<TextTableRow> table;
    if (!TextTable_Read(path, &table)) {
        std::fprintf(stderr, "mkteamcolors: cannot read %s\n", path.c_str());
        return false;
    }
    for (TextTableRow& row : table)
        rows->push_back(std::move(row.fields));
    return true;
}

// Accepts a whole decimal number from 0 to 255: "255" passes, while "256", "-1", "12a" and an
// empty text fail. On failure *out keeps its old value.
bool ReadByte(const std::string& text, uint8_t* out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end || v < 0 || v > 255)
        return false;
    *out = uint8_t(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkteamcolors <teams.txt> <palette.txt> <output file>\n");
        return 2;
    }
    std::vector<std::vector<std::string>> teams, colors;
    if (!ReadTable(argv[1], &teams) || !ReadTable(argv[2], &colors))
        return 1;
    std::vector<PaletteColor> palette;
    for (const auto& row : colors) {
        PaletteColor c{};
        // The size test comes first so that the later tests can index fields 0 to 3.
        if (row.size() != 4 || row[0].empty() || !ReadByte(row[1], &c.red) || !ReadByte(row[2], &c.green) ||
            !ReadByte(row[3], &c.blue)) {
            std::fprintf(stderr, "mkteamcolors: bad palette line '%s'\n", row.empty() ? "" : row[0].c_str());
            return 1;
        }
        c.name = row[0];
        palette.push_back(c);
    }
    if (palette.empty()) {
        std::fprintf(stderr, "mkteamcolors: the palette is empty\n");
        return 1;
    }

    std::vector<ColorTableEntry> entries;
    for (size_t i = 0; i < teams.size(); ++i) {
        const auto& row = teams[i];
        // The first field must be the row's own index, compared as text: the third row needs "2",
        // and "02" is refused. Columns beyond the fourth are allowed.
        if (row.size() < 4 || row[0] != std::to_string(i)) {
            std::fprintf(stderr, "mkteamcolors: team %zu is missing or out of order\n", i);
            return 1;
        }
        const auto team = TeamColorsWriter_TeamEntries(int(i), row[2], row[3], palette);
        // Appending in row order keeps the entries in team order.
        entries.insert(entries.end(), team.begin(), team.end());
    }
    std::vector<uint8_t> body;
    if (!ColorTableWriter_Build(entries, &body)) {
        std::fprintf(stderr, "mkteamcolors: %zu entries do not fit one table\n", entries.size());
        return 1;
    }
    if (!PackageWriter_Save(body, argv[3])) {
        std::fprintf(stderr, "mkteamcolors: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
