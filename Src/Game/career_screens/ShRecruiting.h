// Next season's roster (screen 120): the user team's twelve roster entries
// as recruiting leaves them, open slots and new recruits marked.
#pragma once

#include <cstdint>

struct ShellGrid;
struct ShellScreen;
struct ZkFont;
extern ShellScreen g_ShRecruitingScreen;

constexpr int kShRecruitingRows = 12;
constexpr int kShRecruitingColumns = 8;
constexpr uint32_t kShRecruitingNeededColour = 0x801d75b4u;
constexpr uint32_t kShRecruitingNewColour = 0x80558e55u;
constexpr uint32_t kShRecruitingColour = 0x80d2d2d2u;

void ShRecruiting_Enter();
void ShRecruiting_DrawCell(ShellGrid* grid, int32_t row, int32_t column);
// The grid of "grid1", null when the screen has none.
ShellGrid* ShRecruiting_GetGrid();
// A cell's text and colour (1), or nothing to draw (0).
int ShRecruiting_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font, int width);
