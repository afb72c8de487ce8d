// The conference standings (screen 143): one conference's teams with their
// conference and overall records, stepped through every conference.
#pragma once

#include <cstdint>

struct ShellScreen;
extern ShellScreen g_ShConferenceStandingsScreen;

// Shows the conference (0..31) and rebuilds the screen's grid and logos.
void ShConferenceStandings_Build(int conference);
int ShConferenceStandings_GetConference();
// The rows the grid shows: the conference's teams in the standings.
int ShConferenceStandings_GetRowCount();
// The "subtitle" layer's text: the shown conference's name in capitals.
const char* ShConferenceStandings_GetSubtitle();
// A cell's text and colour (1), or nothing to draw (0).
int ShConferenceStandings_FormatCell(char* out, int size, uint32_t* colour, int row, int column);
