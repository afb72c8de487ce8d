// mkschedule: writes the season schedule file "icbl_bb.sch" from the
// calendar of data/season/schedule.txt and the conferences of the college
// teams in data/roster/teams.txt.
//
//   mkschedule <schedule.txt> <teams.txt> <output file>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/schedule_writer.h"
#include "lib/text_table.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkschedule <schedule.txt> <teams.txt> <output file>\n");
        return 2;
    }
    std::vector<ScheduleSlot> slots;
    std::string error;
    if (!ScheduleWriter_ReadSource(argv[1], &slots, &error)) {
        std::fprintf(stderr, "mkschedule: %s\n", error.c_str());
        return 1;
    }
    std::vector<TextTableRow> teams;
    if (!TextTable_Read(argv[2], &teams)) {
        std::fprintf(stderr, "mkschedule: cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<int> conferences;
    for (const TextTableRow& row : teams) {
        if (int(conferences.size()) == kScheduleTeamCount)
            break;
        if (row.fields.size() < 2 || row.fields[0] != std::to_string(conferences.size())) {
            std::fprintf(stderr, "mkschedule: %s:%d: team %zu expected\n", argv[2], row.line, conferences.size());
            return 1;
        }
        conferences.push_back(std::stoi(row.fields[1]));
    }
    if (int(conferences.size()) != kScheduleTeamCount) {
        std::fprintf(stderr, "mkschedule: %s lists %zu teams, not %d\n", argv[2], conferences.size(), kScheduleTeamCount);
        return 1;
    }
    const ScheduleTeams schedule = ScheduleWriter_Build(slots, conferences);
    for (size_t t = 0; t < schedule.size(); ++t)
        if (schedule[t].size() > 33) {
            std::fprintf(stderr, "mkschedule: team %zu has %zu games, more than a list holds\n", t, schedule[t].size());
            return 1;
        }
    if (!PackageWriter_Save(ScheduleWriter_Encode(schedule), argv[3])) {
        std::fprintf(stderr, "mkschedule: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
