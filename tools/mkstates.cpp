// mkstates: writes "STATES.TXT" (one line a state, in state-code order:
// region,weight,name) from data/recruit/states.txt, and checks the source's
// neighbour lists (known codes, every border listed from both sides, at most
// eleven neighbours) and descriptions, which the recruiting code takes from
// the same source.
//
//   mkstates <states.txt> <output file>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/state_codes.h"
#include "lib/text_table.h"

namespace {


// Checks the state source row by row while building the output text, then checks the borders as a
// whole, and saves only after both have passed. A row is tied to its state by position, so the
// source must follow the order of kStateCodes. Neighbour sets are collected during the row pass
// because symmetry can't be judged until every state's list is known. Each failed check prints its
// reason here and ends the run with status 1.
bool Fail(const std::string& what)
{
    std::fprintf(stderr, "mkstates: %s\n", what.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkstates <states.txt> <output file>\n");
        return 2;
    }
    std::vector<TextTableRow> rows;
    // The comma operator drops the false that Fail returns, so main exits with 1.
    if (!TextTable_Read(argv[1], &rows))
        return Fail(std::string("cannot read ") + argv[1]), 1;
    if (rows.size() != 51)
        return Fail(std::string(argv[1]) + " lists " + std::to_string(rows.size()) + " states, not 51"), 1;

    std::map<std::string, std::set<std::string>> borders;
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TextTableRow& row = rows[i];
        const std::string where = std::string(argv[1]) + ":" + std::to_string(row.line) + ": ";
        if (row.fields.size() != 6)
            return Fail(where + "code|region|weight|name|neighbours|description expected"), 1;
        const auto& f = row.fields;
        // The output lines carry no code, so a row out of order would give its region, weight and
        // name to another state.
        if (f[0] != kStateCodes[i])
            return Fail(where + kStateCodes[i] + " expected"), 1;
        const int region = std::stoi(f[1]), weight = std::stoi(f[2]);
        if (region < 1 || region > 6 || weight < 0 || weight > 31)
            return Fail(where + "a region outside 1..6 or a weight outside 0..31"), 1;
        // A comma in the name would read as a further field of the comma-separated output line.
        if (f[3].empty() || f[3].size() > 15 || f[3].find(',') != std::string::npos)
            return Fail(where + "a name of 1 to 15 characters without a comma"), 1;
        if (f[5].empty())
            return Fail(where + "no description"), 1;
        std::istringstream in(f[4]);
        std::string code;
        // The set keeps a repeated code once, so duplicates don't count towards the limit.
        while (in >> code)
            borders[f[0]].insert(code);
        if (borders[f[0]].size() > 11)
            return Fail(where + "more than eleven neighbours"), 1;
        // The fields are copied as written, so 3, 12 and Ohio give "3,12,Ohio".
        text += f[1] + "," + f[2] + "," + f[3] + "\n";
    }
    for (const auto& [state, neighbours] : borders)
        for (const std::string& n : neighbours) {
            if (!borders.count(n) && std::find(std::begin(kStateCodes), std::end(kStateCodes), n) == std::end(kStateCodes))
                return Fail(state + " names an unknown neighbour " + n), 1;
            // A state naming itself would pass the symmetry test, so it is refused separately.
            if (n == state || !borders[n].count(state))
                return Fail(state + " and " + n + ": a border listed from one side only"), 1;
        }
    if (!PackageWriter_Save(std::vector<uint8_t>(text.begin(), text.end()), argv[2]))
        return Fail(std::string("cannot write ") + argv[2]), 1;
    return 0;
}
