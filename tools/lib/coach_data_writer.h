// Writer of the coach data file "coaches.dta" (one 80-byte row per listed
// team, every word little-endian at its offset) and the reader of its text
// source, data/roster/coaches.txt: one line per listed team, in team order,
//
//   team|first name|last name|career values|crash boards|fast break|sets|
//   press set|press mode|first-half press window|late press window|press probability
//
// career values: the seven whole numbers -50..50 of the career modes, in
// file order (the fourth is also the tempo base, the seventh the patience
// base); crash boards, fast break and press probability: 0..1; sets: the
// default defensive set and two further sets by name, separated by commas
// (any of the sets "Man to Man" .. "1-2-2 Zone"); press set: "Man to Man",
// "Half Court Trap", "Full Court Trap", "Full Court Man to Man" or "2-2-1
// Zone Press"; press mode: "never", "after made shots", "always" or "at
// random"; windows: the lowest and highest score deficit as "LOW..HIGH".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/teamai/CoachData.h"

struct CoachSourceLine {
    int team = 0;
    std::string firstName;
    std::string lastName;
    CoachDataRow row{};
};

// One line's fields; false with the reason in *error.
bool CoachDataWriter_ParseLine(const std::vector<std::string>& fields, CoachSourceLine* out, std::string* error);
// The whole source: every listed team 0..325 once, in order. False with
// "FILE:LINE: reason" in *error.
bool CoachDataWriter_ReadSource(const std::string& path, std::vector<CoachSourceLine>* out, std::string* error);

// The stored bytes of one row, and of a file of rows in order.
std::vector<uint8_t> CoachDataWriter_Row(const CoachDataRow& row);
std::vector<uint8_t> CoachDataWriter_File(const std::vector<CoachDataRow>& rows);

// The defensive set's name ("Man to Man" .. "Triangle-2 Zone"); null
// outside 0..14.
const char* CoachDataWriter_SetName(int32_t set);
