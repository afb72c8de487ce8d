// mkschools: writes the recruiting schools' places "SCHOOLS.TXT" (one line a
// college team in team order: town,state code) from the schools' towns of
// data/roster/teams.txt and the states their regions lie in
// (data/recruit/places.txt), the same towns mkcities writes into the
// recruiting map's cities.
//
//   mkschools <places.txt> <teams.txt> <output file>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/text_table.h"

namespace {
constexpr int kSchoolCount = 326;
constexpr size_t kNameLength = 19;   // as the map's cities keep them
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkschools <places.txt> <teams.txt> <output file>\n");
        return 2;
    }
    std::vector<TextTableRow> places, teams;
    if (!TextTable_Read(argv[1], &places) || !TextTable_Read(argv[2], &teams)) {
        std::fprintf(stderr, "mkschools: cannot read the sources\n");
        return 1;
    }
    std::map<std::string, std::string> stateOfRegion;
    for (const TextTableRow& row : places) {
        if (row.fields.size() < 4)
            continue;
        std::istringstream in(row.fields[3]);
        std::string region;
        while (in >> region)
            stateOfRegion[region] = row.fields[0];
    }
    std::vector<std::string> lines(kSchoolCount);
    for (const TextTableRow& row : teams) {
        if (row.fields.size() < 8)
            continue;
        const int team = std::stoi(row.fields[0]);
        if (team < 0 || team >= kSchoolCount)
            continue;
        const std::string& where = row.fields[7];
        const size_t comma = where.find(", ");
        const auto state = comma == std::string::npos ? stateOfRegion.end() : stateOfRegion.find(where.substr(comma + 2));
        if (state == stateOfRegion.end()) {
            std::fprintf(stderr, "mkschools: %s:%d: the town's region lies in no state\n", argv[2], row.line);
            return 1;
        }
        lines[size_t(team)] = where.substr(0, comma).substr(0, kNameLength) + "," + state->second + "\n";
    }
    std::string text;
    for (int t = 0; t < kSchoolCount; ++t) {
        if (lines[size_t(t)].empty()) {
            std::fprintf(stderr, "mkschools: %s lists no team %d\n", argv[2], t);
            return 1;
        }
        text += lines[size_t(t)];
    }
    if (!PackageWriter_Save(std::vector<uint8_t>(text.begin(), text.end()), argv[3])) {
        std::fprintf(stderr, "mkschools: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
