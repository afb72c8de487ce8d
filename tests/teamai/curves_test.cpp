/*
 * Checks the curve lookups of the heuristics, in one and two dimensions, between their points,
 * beyond their ends and with keys or row counts that are out of range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/teamai/Heuristics.h"

namespace {

// Rows at 0, 10 and 20; the middle one a single point.
constexpr Curve2D<3> kTable = {3, {{0.0f, 2, {{0.0f, 0.0f}, {10.0f, 100.0f}}},
                                   {10.0f, 1, {{5.0f, 7.0f}}},
                                   {20.0f, 3, {{0.0f, 10.0f}, {5.0f, 20.0f}, {10.0f, 0.0f}}}}};

TEST(Curves, TheTwoDimensionalCurveIsLinearBetweenRowsAndClampedAtBothEnds)
{
    // Each row is evaluated at key2 first, and the two results are then blended by key1. For (5,
    // 5) row 0 gives 50 and row 10 gives 7, so halfway is 28.5; for (15, 5) it is 7 and 20, so
    // 13.5.
    struct Case {
        float key1, key2, want;
    } cases[] = {
        {0.0f, 5.0f, 50.0f},    {-5.0f, 5.0f, 50.0f},  {0.0f, -1.0f, 0.0f},  {0.0f, 99.0f, 100.0f},
        {10.0f, 5.0f, 7.0f},    {10.0f, -50.0f, 7.0f}, {10.0f, 50.0f, 7.0f}, {5.0f, 5.0f, 28.5f},
        {15.0f, 5.0f, 13.5f},   {20.0f, 2.5f, 15.0f},  {40.0f, 7.5f, 10.0f}, {20.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Hur_EvalCurve2D(&kTable, c.key1, c.key2), c.want) << c.key1 << " " << c.key2;
    // The cast is needed because a bare nullptr gives the template no row count to deduce.
    EXPECT_FLOAT_EQ(Hur_EvalCurve2D(static_cast<const Curve2D<3>*>(nullptr), 1.0f, 1.0f), 0.0f);
    // A key that is no number reads the first row; a row count past the
    // table's rows reads the rows it has.
    EXPECT_FLOAT_EQ(Hur_EvalCurve2D(&kTable, std::nanf(""), 5.0f), 50.0f);
    EXPECT_FLOAT_EQ(Hur_EvalCurve2D(&kTable, 0.0f, std::nanf("")), 0.0f);
    Curve2D<3> tooMany = kTable;
    tooMany.rowCount = 1000;
    EXPECT_FLOAT_EQ(Hur_EvalCurve2D(&tooMany, 40.0f, 7.5f), 10.0f);
    // A negative count leaves no row to read, so the result is 0, as for a null table.
    tooMany.rowCount = -4;
    EXPECT_FLOAT_EQ(Hur_EvalCurve2D(&tooMany, 40.0f, 7.5f), 0.0f);
}

TEST(Curves, OneDimensionalCurvesAreFlatBeyondTheirEnds)
{
    // Halfway up the first segment, x = 5 gives 2; halfway down the second, 15 gives 2.5.
    constexpr float kCurve[][2] = {{0.0f, 1.0f}, {10.0f, 3.0f}, {20.0f, 2.0f}};
    struct Case {
        float x, want;
    } cases[] = {{-5.0f, 1.0f}, {0.0f, 1.0f}, {5.0f, 2.0f}, {15.0f, 2.5f}, {20.0f, 2.0f},
                 {1e30f, 2.0f}, {INFINITY, 2.0f}, {-INFINITY, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Hur_EvalCurve(kCurve, c.x), c.want) << c.x;
}

} // namespace
