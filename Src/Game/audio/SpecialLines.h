// Special lines: speech lines with one recording per value of a statistic
// (a player's points, a lead, a foul count), whose variant is computed from
// the newest logged game events rather than picked at random.
#pragma once

#include <cstdint>

// (line, row index, category) -> the variant to speak.
typedef int (*SpecialLineFn)(int line, int row, int category);

struct SpecialLine {
    uint32_t line;
    SpecialLineFn handler;
};

// The first row for the line, or null.
const SpecialLine* Commentary_FindSpecialLine(int line);
const SpecialLine* PaAnnouncer_FindSpecialLine(int line);
const SpecialLine* Chatter_FindSpecialLine(int line);

// The commentary's margin lines 27000..27200: 1 the team in question leads
// by 6 or more, 3 it trails by 6 or more, 2 otherwise.
constexpr int kMarginLinesFirst = 27000;
constexpr int kMarginLinesLast = 27200;
int SpecialLine_MarginClass(int line);

