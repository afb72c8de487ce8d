// The progress meter's rectangle and fraction: sizes and fractions held to
// their ranges, and "full" from just below one.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/shell/ShellMeter.h"

TEST(ShellMeter, SizesAndFractionsStayInRange)
{
    ShellMeter m;
    ShellMeter_Init(&m);
    EXPECT_FALSE(ShellMeter_IsFull(&m));
    ShellMeter_SetRect(&m, 195, 230, -5, -1);
    EXPECT_EQ(m.x, 195);
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.height, 0);
    const struct {
        float in, out;
        bool full;
    } cases[] = {{0.5f, 0.5f, false},   {0.999998f, 0.999998f, false}, {0.999999f, 1.0f, true},
                 {3.0f, 1.0f, true},    {-0.5f, 0.0f, false},          {std::nanf(""), 0.0f, false}};
    for (const auto& c : cases) {
        ShellMeter_SetFraction(&m, c.in);
        EXPECT_FLOAT_EQ(m.fraction, c.out) << c.in;
        EXPECT_EQ(ShellMeter_IsFull(&m) == 1, c.full) << c.in;
    }
    EXPECT_EQ(ShellMeter_IsFull(nullptr), 0);
    ShellMeter_SetFraction(nullptr, 1.0f);
}
