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

// Reads both sources, builds every team's game list, checks the list lengths and only then encodes
// and saves, so a bad source or an overfull list ends the run before the output path is used.
// Wrong arguments exit with 2, any later failure with 1.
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
    std::vector<int> conferences;
    if (!TextTable_ReadTeamConferences(argv[2], kScheduleTeamCount, &conferences, &error)) {
        std::fprintf(stderr, "mkschedule: %s\n", error.c_str());
        return 1;
    }
    const ScheduleTeams schedule = ScheduleWriter_Build(slots, conferences);
    // The limit is per team and inclusive: 33 games pass, 34 stop the run. It has to come before
    // the encoding below, which gets the schedule with no further check here.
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
