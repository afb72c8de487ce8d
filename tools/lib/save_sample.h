// The game state that the save-image seeds are packed from and that the
// save-image fuzz target loads images into: a small roster (40 teams, 600
// players, no created-player slots) and a name list that gives every player
// a pair of names of his own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A roster package ("roster.iff": one 'ROST' item "ROSTER"); empty with a
// message in *error when the writer refuses it.
std::vector<uint8_t> SaveSample_RosterPackage(std::string* error = nullptr);
// The text of NAMES.TXT: last names, then first names, each section ended by
// a line beginning with a comma.
std::string SaveSample_NameList();
