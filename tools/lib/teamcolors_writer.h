// Writer of colour tables: the body of a 'CTBL' item (u16 entry count, then
// alpha, red, green and blue bytes per entry), and the team colours of the
// default data set generated from the roster's teams and a named palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ColorTableEntry {
    uint8_t alpha, red, green, blue;
};

// Answers false when there are more entries than the count can hold.
bool ColorTableWriter_Build(const std::vector<ColorTableEntry>& entries, std::vector<uint8_t>* out);

struct PaletteColor {
    std::string name;       // lower case, matched against the words of a team's names
    uint8_t red, green, blue;
};

// The 42 entries of one team, from its school and nickname; every pick that
// the names leave open is drawn from a generator seeded by the team index.
std::vector<ColorTableEntry> TeamColorsWriter_TeamEntries(int teamIndex, const std::string& school,
                                                          const std::string& nickname,
                                                          const std::vector<PaletteColor>& palette);
