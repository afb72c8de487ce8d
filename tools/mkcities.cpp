// mkcities: writes the recruiting map's cities "CITYDATA.TXT" (one line a
// city, the cities of a state together, in state-code order:
// code,name,population weight,latitude,longitude) from the states of
// data/recruit/places.txt, the schools' towns of data/roster/teams.txt and
// the players' home towns of data/roster/hometowns.txt. The game reads one
// line fewer than the file has line feeds, so the file ends with an empty
// line.
//
//   mkcities <places.txt> <teams.txt> <hometowns.txt> <output file>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/text_table.h"

namespace {

constexpr size_t kNameLength = 19;   // the game keeps 19 characters

struct City {
    std::string name;
    int population;
};

struct State {
    std::string code;
    double latitude;
    double longitude;
    std::vector<City> cities;
    std::set<std::string> names;
};

// A share of the range that the running number picks, the same on every build.
int Pick(uint32_t n, int range) { return int(((n + 1) * 2654435761u >> 12) % uint32_t(range)); }

void Add(State& s, const std::string& name, int population)
{
    const std::string cut = name.substr(0, kNameLength);
    if (!cut.empty() && s.names.insert(cut).second)
        s.cities.push_back({cut, population});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkcities <places.txt> <teams.txt> <hometowns.txt> <output file>\n");
        return 2;
    }
    std::vector<TextTableRow> places, teams, towns;
    if (!TextTable_Read(argv[1], &places) || !TextTable_Read(argv[2], &teams) || !TextTable_Read(argv[3], &towns)) {
        std::fprintf(stderr, "mkcities: cannot read the sources\n");
        return 1;
    }
    std::vector<State> states;
    std::map<std::string, size_t> stateOfRegion;
    for (const TextTableRow& row : places) {
        if (row.fields.size() < 3 || row.fields[0].size() != 2) {
            std::fprintf(stderr, "mkcities: %s:%d: code|latitude|longitude|regions expected\n", argv[1], row.line);
            return 1;
        }
        states.push_back({row.fields[0], std::stod(row.fields[1]), std::stod(row.fields[2]), {}, {}});
        if (row.fields.size() > 3) {
            std::istringstream in(row.fields[3]);
            std::string region;
            while (in >> region)
                stateOfRegion[region] = states.size() - 1;
        }
    }
    if (states.size() != 51) {
        std::fprintf(stderr, "mkcities: %s lists %zu states, not 51\n", argv[1], states.size());
        return 1;
    }
    // The schools' towns ("town, region" in the team's last field), larger
    // than the home towns.
    uint32_t n = 0;
    for (const TextTableRow& row : teams) {
        if (row.fields.size() < 8)
            continue;
        const std::string& where = row.fields[7];
        const size_t comma = where.find(", ");
        if (comma == std::string::npos)
            continue;
        const auto state = stateOfRegion.find(where.substr(comma + 2));
        if (state == stateOfRegion.end()) {
            std::fprintf(stderr, "mkcities: %s:%d: region %s lies in no state\n", argv[2], row.line,
                         where.substr(comma + 2).c_str());
            return 1;
        }
        Add(states[state->second], where.substr(0, comma), 200 + Pick(n++, 800));
    }
    // Every state gets home towns, taken in turn.
    for (size_t i = 0; i < towns.size(); ++i)
        if (!towns[i].fields.empty())
            Add(states[i % states.size()], towns[i].fields[0], 10 + Pick(n++, 190));

    std::string text;
    char line[96];
    for (const State& s : states)
        for (const City& c : s.cities) {
            const double lat = s.latitude + (Pick(n++, 200) - 100) / 100.0;
            const double lon = s.longitude + (Pick(n++, 300) - 150) / 100.0;
            std::snprintf(line, sizeof line, "%s,%s,%d,%.2f,%.2f\n", s.code.c_str(), c.name.c_str(), c.population,
                          lat, lon);
            text += line;
        }
    text += "\n";
    if (!PackageWriter_Save(std::vector<uint8_t>(text.begin(), text.end()), argv[4])) {
        std::fprintf(stderr, "mkcities: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
