// Writer of the season schedule file ("icbl_bb.sch"): for each of the 326
// college teams a count byte and five bytes a game (signed opponent, home
// when 0 or more, then week, day and hour), and the default schedule built
// from the slots of data/season/schedule.txt and the teams' conferences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kScheduleTeamCount = 326;

struct ScheduleEntry {
    int opponent;
    bool home;
    int week;
    int day;
    int hour;
};

using ScheduleTeams = std::vector<std::vector<ScheduleEntry>>;

// A date of the calendar on which every team may play one game. An open
// date pairs teams of different conferences by the round of the circle
// method it names; conference dates take the conference's next round.
struct ScheduleSlot {
    bool conference;
    int week;
    int day;
    int hour;
    int round;          // open dates only
};

bool ScheduleWriter_ReadSource(const std::string& path, std::vector<ScheduleSlot>* slots, std::string* error);

// Every team's games in date order: conferenceOfTeam gives each team's
// conference (teams of one conference need not be neighbours).
ScheduleTeams ScheduleWriter_Build(const std::vector<ScheduleSlot>& slots, const std::vector<int>& conferenceOfTeam);

// The file's bytes; opponent values are written as they are (a test may
// give values the game must refuse), negated for away games.
std::vector<uint8_t> ScheduleWriter_Encode(const ScheduleTeams& teams);
