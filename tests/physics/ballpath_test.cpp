// The ball path plot of tools/lib: the flight it records and where it draws.
#include <gtest/gtest.h>

#include "Game/physics/Ball.h"
#include "Game/sim/SimEntities.h"
#include "lib/ballpath.h"

namespace {

struct Pixel {
    uint8_t r, g, b;
};

Pixel At(const BallPathImage& image, int x, int y)
{
    const uint8_t* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

bool IsWhite(Pixel p) { return p.r == 255 && p.g == 255 && p.b == 255; }

uint32_t AllMarks(const BallPath& path)
{
    uint32_t marks = 0;
    for (const BallPathSample& s : path.samples)
        marks |= s.marks;
    return marks;
}

TEST(BallPathPlot, AShotIsFlownStepByStepIntoTheBasket)
{
    BallPathLaunch launch;
    launch.kind = kBallPathShot;
    launch.from[0] = 150.0f;
    launch.from[1] = 250.0f;
    launch.from[2] = 700.0f;
    BallPath path;
    std::string error;
    ASSERT_TRUE(BallPath_Fly(launch, &path, &error)) << error;
    ASSERT_GT(path.samples.size(), 100u);
    EXPECT_FLOAT_EQ(path.samples[0].position[2], 700.0f);
    EXPECT_FLOAT_EQ(path.samples[1].time, kBallStepTime);
    EXPECT_TRUE(AllMarks(path) & kBallPathMarkMade);
    EXPECT_FALSE(AllMarks(path) & kBallPathMarkRim);
    EXPECT_GT(path.flightTime, 0.5f);
    // The game's own events are back once the flight is recorded.
    EXPECT_EQ(g_PhyBallEvents.hitRim, g_PhyGameBallEvents.hitRim);
}

TEST(BallPathPlot, TheSideAndTopViewsShowThePathAndTheBasket)
{
    BallPathLaunch launch;
    launch.from[0] = -200.0f;
    launch.from[2] = 800.0f;
    BallPath path;
    ASSERT_TRUE(BallPath_Fly(launch, &path, nullptr));
    const BallPathImage image = BallPath_Plot(path);
    const BallPathView view = BallPath_GetView(path);
    ASSERT_EQ(image.width, kBallPathImageWidth);
    ASSERT_EQ(image.rgb.size(), size_t(image.width) * size_t(image.height) * 3);
    EXPECT_GT(image.height, view.sideHeight + view.topHeight);
    // A sample in the middle of the flight is drawn in both views.
    const BallPathSample& mid = path.samples[path.samples.size() / 4];
    int x = 0, y = 0;
    BallPath_SidePixel(view, mid.position[2], mid.position[1], &x, &y);
    EXPECT_FALSE(IsWhite(At(image, x, y)));
    EXPECT_LT(y, view.sideHeight);
    BallPath_TopPixel(view, mid.position[2], mid.position[0], &x, &y);
    EXPECT_FALSE(IsWhite(At(image, x, y)));
    EXPECT_GT(y, view.sideHeight);
    // The rim's front in the side view, the board's face in the top view.
    BallPath_SidePixel(view, 1272.54f - 23.495f, 304.165f, &x, &y);
    EXPECT_FALSE(IsWhite(At(image, x, y)));
    BallPath_TopPixel(view, 1310.64f, 50.0f, &x, &y);
    EXPECT_FALSE(IsWhite(At(image, x, y)));
    // Empty court away from all of it.
    BallPath_SidePixel(view, 1000.0f, 50.0f, &x, &y);
    EXPECT_TRUE(IsWhite(At(image, x, y)));
}

TEST(BallPathPlot, ALaunchWithNoPathIsRefusedWithItsReason)
{
    BallPathLaunch launch;
    launch.kind = kBallPathBank;
    launch.from[2] = 1285.0f;
    BallPath path;
    std::string error;
    EXPECT_FALSE(BallPath_Fly(launch, &path, &error));
    EXPECT_FALSE(error.empty());
    launch.kind = kBallPathBouncePass;
    launch.to[1] = 2000.0f;
    launch.toGiven = true;
    EXPECT_FALSE(BallPath_Fly(launch, &path, &error));
}

} // namespace
