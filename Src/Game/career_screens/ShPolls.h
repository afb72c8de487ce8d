// The polls (screen 142): the top 25 of one of the three weekly rankings.
#pragma once

#include <cstdint>

struct ShellGrid;
struct ShellScreen;
extern ShellScreen g_ShPollsScreen;

// Shows ranking 0 (the broadcaster's poll), 1 (the press poll) or 2 (RPI).
void ShPolls_SelectPoll(int kind);
int ShPolls_GetKind();
int ShPolls_IsRpiAvailable(const ShellGrid* grid);
int ShPolls_FormatCell(char* out, int size, uint32_t* colour, int row, int column);
