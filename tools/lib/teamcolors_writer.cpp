#include "lib/teamcolors_writer.h"

#include <cctype>
#include <sstream>

#include "Game/core/zkrandom.h"
#include "Game/data/TeamColors.h"

bool ColorTableWriter_Build(const std::vector<ColorTableEntry>& entries, std::vector<uint8_t>* out)
{
    if (entries.size() > 0xFFFF)
        return false;
    out->clear();
    out->push_back(uint8_t(entries.size() & 0xFF));
    out->push_back(uint8_t(entries.size() >> 8));
    for (const ColorTableEntry& e : entries) {
        out->push_back(e.alpha);
        out->push_back(e.red);
        out->push_back(e.green);
        out->push_back(e.blue);
    }
    return true;
}

namespace {

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string w;
    std::istringstream in(text);
    while (in >> w) {
        for (char& c : w)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        words.push_back(w);
    }
    return words;
}

ColorTableEntry Opaque(const PaletteColor& c) { return {255, c.red, c.green, c.blue}; }

// The darker shade a type keeps beside each colour.
ColorTableEntry Shade(const ColorTableEntry& c)
{
    return {c.alpha, uint8_t(c.red * 3 / 5), uint8_t(c.green * 3 / 5), uint8_t(c.blue * 3 / 5)};
}

} // namespace

std::vector<ColorTableEntry> TeamColorsWriter_TeamEntries(int teamIndex, const std::string& school,
                                                          const std::string& nickname,
                                                          const std::vector<PaletteColor>& palette)
{
    std::vector<ColorTableEntry> entries;
    if (palette.empty())
        return std::vector<ColorTableEntry>(kTeamColorEntriesPerTeam, ColorTableEntry{255, 255, 255, 255});

    ZkRandom rng;
    ZkRandom_Seed(&rng, uint32_t(0x43544231u + uint32_t(teamIndex) * 7919u));
    auto draw = [&rng](size_t n) { return size_t(uint32_t(ZkRandom_Next(&rng)) % uint32_t(n)); };

    // A colour the nickname names ("Crimson Wrens") leads; the school's words
    // may name the second. The rest are drawn, never repeating a pick.
    std::vector<size_t> picks;
    for (const std::string* text : {&nickname, &school})
        for (const std::string& w : Words(*text))
            for (size_t i = 0; i < palette.size(); ++i)
                if (palette[i].name == w && picks.size() < 2 &&
                    (picks.empty() || picks[0] != i))
                    picks.push_back(i);
    while (picks.size() < 4) {
        const size_t i = draw(palette.size());
        bool seen = false;
        for (size_t p : picks)
            seen |= p == i;
        if (!seen || palette.size() <= picks.size())
            picks.push_back(i);
    }

    const ColorTableEntry main = Opaque(palette[picks[0]]);
    const ColorTableEntry second = Opaque(palette[picks[1]]);
    const ColorTableEntry third = Opaque(palette[picks[2]]);
    const ColorTableEntry fourth = Opaque(palette[picks[3]]);
    const ColorTableEntry white{255, 255, 255, 255};
    // Per type, its colours in order; each is followed by its alternate.
    const std::vector<std::vector<ColorTableEntry>> types = {
        {main, second},                          // 0: the team's main colours
        {main, second, third},                   // 1: the crowd's colours
        {main, second, third},                   // 2: the uniform's ramps
        {second, main, fourth},                  // 3: the away uniform
        {main, second, third, fourth},           // 4: banners and the crowd
        {white, main},                           // 5: card texts
        {second, main, main, white},             // 6: jersey numbers, home then away
    };
    for (size_t t = 0; t < types.size(); ++t)
        for (const ColorTableEntry& c : types[t]) {
            entries.push_back(c);
            entries.push_back(Shade(c));
        }
    return entries;
}
