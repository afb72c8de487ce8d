// The window: its size for each scale, where the picture goes in it, the
// picture's conversion into texels, and what a shown frame puts on the
// screen (through SDL's display-less "dummy" driver and software renderer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_window.h"

namespace {

GsPicture Noise(int w, int h, uint32_t seed)
{
    GsPicture pic;
    pic.width = w;
    pic.height = h;
    pic.rgb.resize(size_t(w) * h * 3);
    uint32_t x = seed;
    for (uint8_t& b : pic.rgb) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return pic;
}

TEST(GsWindowLayout, ScaleZeroTakesTheLargestWholeMultipleInNineTenthsOfTheDesktop)
{
    struct Case {
        int scale, desktopW, desktopH, want;
    } cases[] = {
        {3, 1920, 1080, 3},  // a scale asked for is kept
        {0, 1920, 1080, 2},  // 1728 / 640 and 972 / 448
        {0, 1280, 1024, 1},  // 1152 / 640 is 1 though the height has room for 2
        {0, 3840, 2160, 4},  // the height decides: 1944 / 448
        {0, 800, 600, 1},    // smaller than the picture: still 1
        {0, 0, 0, 1},        // desktop unknown
        {0, 1422, 996, 1},   // 1279 / 640 and 896 / 448: just short of 2
        {0, 1423, 996, 2},   // 1280 / 640 and 896 / 448
    };
    for (const Case& c : cases)
        EXPECT_EQ(GsWindow_ChooseScale(c.scale, 640, 448, c.desktopW, c.desktopH), c.want)
            << c.scale << " on " << c.desktopW << "x" << c.desktopH;
}

TEST(GsWindowLayout, ThePictureKeepsItsAspectCentredWithBarsOnTheLongSide)
{
    struct Case {
        int outW, outH, picW, picH;
        GsWindowRect want;
    } cases[] = {
        {640, 448, 640, 448, {0, 0, 640, 448}},
        {1280, 896, 640, 448, {0, 0, 1280, 896}},
        {1280, 1024, 640, 448, {0, 64, 1280, 896}},    // bars above and below
        {1920, 1080, 640, 448, {189, 0, 1542, 1080}},  // bars at the sides, width rounded down
        {641, 448, 640, 448, {0, 0, 640, 448}},        // one spare column: no room to centre
        {1280, 896, 512, 448, {128, 0, 1024, 896}},    // a narrower picture
        {1, 1, 640, 448, {0, 0, 1, 0}},                // too small to show a row
        {0, 448, 640, 448, {0, 0, 0, 0}},
        {640, 448, 0, 448, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        GsWindowRect r = GsWindow_FitPicture(c.outW, c.outH, c.picW, c.picH);
        EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH;
    }
}

TEST(GsWindowConvert, EachPixelBecomesAnOpaqueTexelInEitherOrderWithThePaddingLeftAlone)
{
    // Widths around the four-pixel step, and a pitch with room to spare.
    for (int w : {1, 3, 4, 5, 7, 8, 13}) {
        GsPicture pic = Noise(w, 3, uint32_t(w));
        const int pitchWords = w + 3;
        for (GsWindowTexels order : {kGsWindowTexelsXrgb, kGsWindowTexelsXbgr}) {
            std::vector<uint32_t> out(size_t(pitchWords) * 3, 0x12345678u);
            GsWindow_ConvertPicture(pic, order, out.data(), pitchWords * 4);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = &pic.rgb[(size_t(y) * w + x) * 3];
                    uint32_t r = p[0], g = p[1], b = p[2];
                    uint32_t want = order == kGsWindowTexelsXrgb ? 0xFF000000u | r << 16 | g << 8 | b
                                                                 : 0xFF000000u | b << 16 | g << 8 | r;
                    ASSERT_EQ(out[size_t(y) * pitchWords + x], want) << "w " << w << " at " << x << "," << y;
                }
                for (int x = w; x < pitchWords; ++x)
                    ASSERT_EQ(out[size_t(y) * pitchWords + x], 0x12345678u) << "padding, w " << w;
            }
        }
    }
}

TEST(GsWindowConvert, APictureShorterThanItsSizeIsNotRead)
{
    GsPicture pic = Noise(4, 4, 1);
    pic.rgb.resize(pic.rgb.size() - 1);
    std::vector<uint32_t> out(16, 7);
    GsWindow_ConvertPicture(pic, kGsWindowTexelsXrgb, out.data(), 16);
    for (uint32_t v : out)
        EXPECT_EQ(v, 7u);
}

// A window on SDL's dummy video driver: no display server, SDL's software
// renderer, and the screen readable after each frame.
class GsWindowShown : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        hadDriver_ = old != nullptr;
        if (old)
            oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        GsWindow_Close();
        if (hadDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    static bool Opened(int scale) { return GsWindow_Open(640, 448, scale, false); }
    // Every screen pixel in `rect` is the picture's pixel under it, nearest
    // pixel; every other one is black.
    static void ExpectScreen(const GsPicture& screen, const GsPicture& pic, GsWindowRect rect)
    {
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const uint8_t* s = &screen.rgb[(size_t(y) * screen.width + x) * 3];
                uint8_t want[3] = {0, 0, 0};
                if (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h) {
                    int px = (x - rect.x) * pic.width / rect.w, py = (y - rect.y) * pic.height / rect.h;
                    std::memcpy(want, &pic.rgb[(size_t(py) * pic.width + px) * 3], 3);
                }
                ASSERT_TRUE(s[0] == want[0] && s[1] == want[1] && s[2] == want[2]) << "screen " << x << "," << y;
            }
    }

private:
    bool hadDriver_ = false;
    std::string oldDriver_;
};

TEST_F(GsWindowShown, AtScaleOneTheScreenIsThePictureByteForByte)
{
    if (!Opened(1))
        GTEST_SKIP() << "no SDL2 window here";
    GsPicture pic = Noise(640, 448, 5);
    GsWindow_Show(pic);
    GsPicture screen;
    ASSERT_TRUE(GsWindow_ReadOutput(&screen));
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 448);
    EXPECT_TRUE(screen.rgb == pic.rgb);
    EXPECT_STRNE(GsWindow_GetRendererName(), "");
}

TEST_F(GsWindowShown, AtScaleTwoEachPictureElementIsATwoByTwoSquare)
{
    if (!Opened(2))
        GTEST_SKIP() << "no SDL2 window here";
    GsPicture pic = Noise(640, 448, 9);
    GsWindow_Show(pic);
    GsPicture screen;
    ASSERT_TRUE(GsWindow_ReadOutput(&screen));
    ASSERT_EQ(screen.width, 1280);
    ASSERT_EQ(screen.height, 896);
    ExpectScreen(screen, pic, {0, 0, 1280, 896});
}

TEST_F(GsWindowShown, ANarrowerPictureAfterAFullOneGetsBlackBarsThatTheNextFullOneCovers)
{
    if (!Opened(2))
        GTEST_SKIP() << "no SDL2 window here";
    GsPicture screen, full = Noise(640, 448, 4), narrow = Noise(512, 448, 3);
    GsWindow_Show(full);
    GsWindow_Show(narrow);
    ASSERT_TRUE(GsWindow_ReadOutput(&screen));
    ExpectScreen(screen, narrow, {128, 0, 1024, 896});

    full = Noise(640, 448, 5);
    GsWindow_Show(full);
    ASSERT_TRUE(GsWindow_ReadOutput(&screen));
    ExpectScreen(screen, full, {0, 0, 1280, 896});
}

TEST_F(GsWindowShown, AnEmptyOrShortPictureLeavesTheScreenAsItWas)
{
    if (!Opened(1))
        GTEST_SKIP() << "no SDL2 window here";
    GsPicture pic = Noise(640, 448, 11);
    GsWindow_Show(pic);
    GsPicture empty, shortPic = Noise(640, 448, 12);
    shortPic.rgb.resize(100);
    GsWindow_Show(empty);
    GsWindow_Show(shortPic);
    GsPicture screen;
    ASSERT_TRUE(GsWindow_ReadOutput(&screen));
    EXPECT_TRUE(screen.rgb == pic.rgb);
}

} // namespace
