// mkrpidata: writes the RPI data file "rpiData.std" (326 records of 10
// bytes: six unused, u16 strength, u16 data rank with 0 the strongest) from
// the conference strengths of data/season/rpi.txt and the conferences of the
// college teams in data/roster/teams.txt.
//
//   mkrpidata <rpi.txt> <teams.txt> <output file>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/text_table.h"

namespace {

constexpr int kTeams = 326;
constexpr int kRecordSize = 10;

struct Tier {
    int base;
    int spread;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkrpidata <rpi.txt> <teams.txt> <output file>\n");
        return 2;
    }
    std::vector<TextTableRow> rows;
    if (!TextTable_Read(argv[1], &rows)) {
        std::fprintf(stderr, "mkrpidata: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<int, Tier> tiers;
    for (const TextTableRow& row : rows) {
        if (row.fields.size() != 3) {
            std::fprintf(stderr, "mkrpidata: %s:%d: conference|base|spread expected\n", argv[1], row.line);
            return 1;
        }
        const Tier t{std::stoi(row.fields[1]), std::stoi(row.fields[2])};
        if (t.base < 0 || t.spread < 1 || t.base + t.spread > 65535) {
            std::fprintf(stderr, "mkrpidata: %s:%d: a strength outside 0..65535\n", argv[1], row.line);
            return 1;
        }
        tiers[std::stoi(row.fields[0])] = t;
    }
    std::vector<int> conferences;
    std::string error;
    if (!TextTable_ReadTeamConferences(argv[2], kTeams, &conferences, &error)) {
        std::fprintf(stderr, "mkrpidata: %s\n", error.c_str());
        return 1;
    }
    std::vector<int> strength;
    for (int t = 0; t < kTeams; ++t) {
        const auto tier = tiers.find(conferences[size_t(t)]);
        if (tier == tiers.end()) {
            std::fprintf(stderr, "mkrpidata: %s: conference %d has no strength\n", argv[1], conferences[size_t(t)]);
            return 1;
        }
        // A share of the conference's spread that the index picks, the same
        // on every build.
        const uint32_t pick = (uint32_t(t) * 2654435761u) >> 16;
        strength.push_back(tier->second.base + int(pick % uint32_t(tier->second.spread)));
    }
    std::vector<int> order(kTeams);
    for (int t = 0; t < kTeams; ++t)
        order[size_t(t)] = t;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return strength[size_t(a)] > strength[size_t(b)]; });
    std::vector<uint8_t> bytes(size_t(kTeams) * kRecordSize, 0);
    for (int rank = 0; rank < kTeams; ++rank) {
        const int t = order[size_t(rank)];
        uint8_t* r = bytes.data() + size_t(t) * kRecordSize;
        r[6] = uint8_t(strength[size_t(t)]);
        r[7] = uint8_t(strength[size_t(t)] >> 8);
        r[8] = uint8_t(rank);
        r[9] = uint8_t(rank >> 8);
    }
    if (!PackageWriter_Save(bytes, argv[3])) {
        std::fprintf(stderr, "mkrpidata: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
