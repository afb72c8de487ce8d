// mkcoaches: writes the coach data file "coaches.dta" from the coach of
// every listed team in data/roster/coaches.txt, checked against the teams of
// data/roster/teams.txt. The coaches' names are the roster's (mkroster reads
// them from the same source); the file holds only their habits.
//
//   mkcoaches <coaches.txt> <teams.txt> <output file>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/coach_data_writer.h"
#include "lib/package_writer.h"
#include "lib/text_table.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkcoaches <coaches.txt> <teams.txt> <output file>\n");
        return 2;
    }
    std::vector<CoachSourceLine> coaches;
    std::string error;
    if (!CoachDataWriter_ReadSource(argv[1], &coaches, &error)) {
        std::fprintf(stderr, "mkcoaches: %s\n", error.c_str());
        return 1;
    }

    // Every listed team of the roster, in order, has its coach.
    std::vector<TextTableRow> teams;
    if (!TextTable_Read(argv[2], &teams)) {
        std::fprintf(stderr, "mkcoaches: cannot read %s\n", argv[2]);
        return 1;
    }
    size_t listed = 0;
    for (const TextTableRow& row : teams) {
        if (listed == kCoachDataRowCount)
            break;
        if (row.fields.empty() || row.fields[0] != std::to_string(listed)) {
            std::fprintf(stderr, "mkcoaches: %s:%d: team %zu expected\n", argv[2], row.line, listed);
            return 1;
        }
        ++listed;
    }
    if (listed != kCoachDataRowCount) {
        std::fprintf(stderr, "mkcoaches: %s lists %zu teams, not %u\n", argv[2], listed, unsigned(kCoachDataRowCount));
        return 1;
    }

    std::vector<CoachDataRow> rows;
    for (const CoachSourceLine& c : coaches)
        rows.push_back(c.row);
    if (!PackageWriter_Save(CoachDataWriter_File(rows), argv[3])) {
        std::fprintf(stderr, "mkcoaches: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
