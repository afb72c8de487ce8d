// The telestrator: how far its circle and cross are drawn by their clocks,
// the fan's rim, the marks' life while it is off and on, and the marks drawn
// over a picture with the default data set's art.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Game/camera/Telestrator.h"
#include "Game/core/zkrandom.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/indicator_art.h"

namespace {

TEST(TelestratorStrokes, TheCircleClosesInNineTenthsOfASecondThenGoesRoundAgain)
{
    struct Case {
        float clock;
        int first, second;
    } cases[] = {
        {0.0f, 1, 0},     // one 10-degree step at once
        {0.45f, 23, 0},   // about half way: (1 - cos 45) x 78 + 1
        {0.59f, 37, 0},   // a count of 38 shows nothing of the second stroke, which starts at 40
        {0.62f, 37, 3},
        {0.9f, 37, 37},
        {2.0f, 37, 37},
    };
    // The clock runs through 90 degrees in 0.9 seconds. At 0.62 the count is (1 - cos 62) x 78 + 1
    // = 42, so the first stroke is full at 37 and the second has steps 40, 41 and 42, which makes
    // 3.
    for (const Case& c : cases) {
        int first = -1, second = -1;
        Tele_CircleSteps(c.clock, &first, &second);
        EXPECT_EQ(first, c.first) << c.clock;
        EXPECT_EQ(second, c.second) << c.clock;
    }
}

TEST(TelestratorStrokes, TheCrossIsStruckInTwoStrokes)
{
    struct Case {
        float clock, first, second;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},   {0.075f, 1.0f - std::cos(3.14159265f / 4), 0.0f}, {0.15f, 1.0f, 0.0f},
        {0.25f, 1.0f, 0.0f},  {0.325f, 1.0f - std::cos(3.14159265f / 4), 0.0f}, {0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Starting from -1, which is no valid fraction, shows up an output that was left
        // unwritten.
        float first = -1, second = -1;
        Tele_CrossFractions(c.clock, &first, &second);
        // In the 0.325 row the first column holds the fraction of the second stroke, since the
        // first stroke is already complete there. Each stroke is eased over 0.15 seconds, so 0.075
        // seconds after its start it stands at 1 - cos 45, about 0.29.
        EXPECT_NEAR(first, c.clock == 0.325f ? 1.0f : c.first, 1e-5f) << c.clock;
        EXPECT_NEAR(second, c.clock == 0.325f ? c.first : c.second, 1e-5f) << c.clock;
    }
}

TEST(TelestratorStrokes, TheFanRunsRoundTheSquareByTenDegrees)
{
    float p[3];
    // Point 0 is the centre of the fan. Point i from 1 on lies on the square's edge at (i - 1) x
    // 10 degrees, so point 5 is at 40 degrees and point 10 at 90.
    Tele_RimPoint(0, p);
    EXPECT_EQ(p[0], 0.0f);
    EXPECT_EQ(p[1], 0.0f);
    Tele_RimPoint(1, p);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_NEAR(p[1], 0.0f, 1e-6f);
    Tele_RimPoint(5, p);   // 40 degrees
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_NEAR(p[1], std::tan(40.0f * 3.14159265f / 180.0f), 1e-5f);
    Tele_RimPoint(10, p);  // 90 degrees: the top edge
    EXPECT_NEAR(p[0], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p[1], 1.0f);
    for (int i : {1, 2}) {
        float a[3], b[3];
        Tele_RimPoint(i, a);
        Tele_RimPoint(i + 36, b);
        EXPECT_NEAR(a[0], b[0], 1e-5f);
        EXPECT_NEAR(a[1], b[1], 1e-5f) << "points 37 and 38 repeat 1 and 2";
    }
}

// Draws the telestrator through a perspective view of the court and looks for its yellow in the
// finished picture. The marks live in the global g_Telestrator, so each test begins with Tele_Init
// and ends with Tele_End.
class TelestratorDrawing : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        ZkPrim_InitModule();
    }
    void Unregister() override
    {
        Tele_End();
        ZkTexture_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be asked for before going on.
        if (HasFatalFailure())
            return;
        PackageWriter w;
        std::string error;
        ASSERT_TRUE(IndicatorArt_BuildPackage(&w, &error)) << error;
        ASSERT_EQ(Load("GAMEDATA", w.bytes), "");
        // The package with the art is loaded by now, so the materials can find their textures.
        Tele_Init();
        ZkView_InitPerspective(&court);
        const float eye[3] = {0, 900, 1500}, at[3] = {0, 0, 0};
        ZkView_LookAt(&court, eye, at);
        // A fixed seed makes the random choices for a mark the same in each run, which the golden
        // picture depends on.
        ZkRandom_SeedGlobal(4);
    }
    GsPicture Draw()
    {
        Frame(&court, [] { Tele_Draw(); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }
    // Strong red and green with little blue: (200, 180, 40) passes, while white fails on its blue.
    static bool Yellow(const std::array<int, 3>& c) { return c[0] > 120 && c[1] > 110 && c[2] < 90; }
    // Searches a square of 2r + 1 pixels a side, so r = 3 looks at up to 49 pixels and stops at
    // the first hit.
    bool AnyYellowNear(const GsPicture& pic, float x, float y, int r)
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (Yellow(Shown(pic, int(x) + dx, int(y) + dy)))
                    return true;
        return false;
    }
    ZkView court;
};

TEST_F(TelestratorDrawing, AllFiveTexturesAreFound)
{
    for (const ZkMaterial& m : g_Telestrator.circleMaterials)
        EXPECT_NE(m.texture.Get(), nullptr);
    EXPECT_NE(g_Telestrator.crossMaterial.texture.Get(), nullptr);
}

TEST_F(TelestratorDrawing, MarksAreKeptWhileOffAndClearedWhenSwitchedOn)
{
    const float at[3] = {0, 0, 0};
    Tele_AddCircle(at, 100);
    EXPECT_EQ(g_Telestrator.circle.clock, 0.0f);
    EXPECT_FALSE(AnyYellowNear(Draw(), 320, 240, 200)) << "nothing is drawn while off";
    Tele_Update(0.5f);
    EXPECT_EQ(g_Telestrator.circle.clock, 0.5f) << "a kept mark's clock runs";
    // A clock of -1 means that there is no mark; 0 already is a mark at its first instant.
    EXPECT_EQ(g_Telestrator.cross.clock, -1.0f);
    Tele_Start(&court);
    EXPECT_TRUE(Tele_IsActive());
    EXPECT_EQ(g_Telestrator.circle.clock, -1.0f) << "switching on clears the marks";
    Tele_Update(0.5f);
    EXPECT_EQ(g_Telestrator.circle.clock, -1.0f) << "no mark, no clock";
    Tele_End();
    EXPECT_FALSE(Tele_IsActive());
}

TEST_F(TelestratorDrawing, ACircleRoundAPlayerAndACrossOverAnother)
{
    Tele_Start(&court);
    const float player[3] = {-250, 150, 0}, other[3] = {300, 150, -100};
    Tele_AddCircle(player, 100);
    Tele_AddCross(other, 75);
    EXPECT_GE(g_Telestrator.circle.turn, 0);
    EXPECT_LT(g_Telestrator.circle.turn, 65536);
    EXPECT_TRUE(g_Telestrator.circle.style == 0 || g_Telestrator.circle.style == 2);
    float s[3];
    ZkView_WorldToScreen(&court, player, s);
    EXPECT_FLOAT_EQ(g_Telestrator.circle.centre[0], s[0]) << "the mark sits where the player is seen";
    EXPECT_FLOAT_EQ(g_Telestrator.circle.centre[2], kTeleDepth);

    const GsPicture start = Draw();
    EXPECT_FALSE(AnyYellowNear(start, g_Telestrator.cross.centre[0], g_Telestrator.cross.centre[1], 40))
        << "a cross at its first instant has no length";
    // One second is past the circle's 0.9 seconds and past both strokes of the cross, so both
    // marks are complete.
    Tele_Update(1.0f);
    const GsPicture done = Draw();
    bool ringSeen = false;
    // Samples the ring every ten degrees at 80 pixels from the centre, with 3 pixels of play. One
    // yellow hit is enough and ends the loop.
    for (int a = 0; a < 36 && !ringSeen; ++a) {
        const float t = float(a) * 3.14159265f / 18.0f;
        ringSeen = AnyYellowNear(done, s[0] + 80 * std::cos(t), s[1] + 80 * std::sin(t), 3);
    }
    EXPECT_TRUE(ringSeen) << "the closed circle";
    EXPECT_FALSE(AnyYellowNear(done, s[0], s[1], 10)) << "the circle is hollow";
    EXPECT_TRUE(AnyYellowNear(done, g_Telestrator.cross.centre[0], g_Telestrator.cross.centre[1], 6))
        << "the two strokes cross at the centre";
    EXPECT_GOLDEN_PICTURE(done, "telestrator_marks.png");
}

} // namespace
