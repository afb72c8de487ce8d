// Jersey number textures: the digits' placement on the work image, the
// recoloured font palette, the filter's averages and transparent borders,
// the fonts' bad glyph columns clipped, and the default data set's font
// drawing a number on a model.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Game/arena/Arena.h"
#include "Game/arena/JerseyNum.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "lib/model_gen.h"
#include "support/package_fixture.h"

namespace {

constexpr uint32_t kFill = 0x80000000u | 200u << 8;   // green 200
constexpr uint32_t kOutline = 0x80000000u | 100u << 16; // blue 100
constexpr uint32_t kPlain = 0x4000004Du;                // red 77, half alpha

// A font of 128 x 64 indexes whose glyph d fills columns 12d.. of its
// width (9, the one 6) with index d + 1, over a palette whose entry d + 1 is the fill
// colour, entry 20 the outline, entry 21 a plain colour.
class JerseyNumber : public PackageFixture {
protected:
    void Register() override {}
    void Unregister() override {}
    void SetUp() override
    {
        PackageFixture::SetUp();
        std::memset(static_cast<void*>(r), 0, sizeof(Records));
        std::vector<uint32_t> colours(256, 0u);
        for (int d = 0; d < 10; ++d)
            colours[size_t(d + 1)] = kFill;
        colours[20] = kOutline;
        colours[21] = kPlain;
        Clut_Fill(&palette, colours.data(), 256);
        ZkTexture_InitEmpty(&font, 128, 64, 8, 1);
        font.flags = kZkTextureLoaded;
        font.pixelBytes = uint32_t(pixels.size());
        font.pixels = pixels.data();
        font.clut = &palette;
        for (int d = 0; d < 10; ++d)
            glyphs[size_t(d)] = {uint16_t(12 * d), uint16_t(d == 1 ? 6 : 9)};
        Paint();
        JerseyNum_CreateTexture(&texture);
    }
    void TearDown() override
    {
        JerseyNum_FreeTexture(&texture);
        JerseyNum_SetFont(nullptr, nullptr, "HOME");
        ZkClut_FreeData(&palette);
        PackageFixture::TearDown();
    }
    void Paint()
    {
        pixels.fill(0);
        for (int d = 0; d < 10; ++d)
            for (int y = 0; y < 64; ++y)
                for (int c = 0; c < glyphs[size_t(d)].width; ++c)
                    pixels[size_t(y) * 128 + size_t(12 * d + c)] = uint8_t(d + 1);
    }
    // The columns of level 0 that show something in its middle row.
    std::vector<int> LitColumns() const
    {
        std::vector<int> lit;
        for (int x = 0; x < kJerseyNumWidth; ++x)
            if (ZkTexture_GetPixel(&texture, x, 16, 0, 0) >> 24)
                lit.push_back(x);
        return lit;
    }

    struct Records {
        ZkClut palette;
        ZkTexture font;
        ZkTexture texture;
        ZkTexture image;
        ZkClut imageClut;
        alignas(16) std::array<uint8_t, 128 * 64> pixels;
        std::array<uint8_t, 256 * 64> imagePixels;
    };
    // The records hold 32-bit addresses: static, as the game's memory is.
    static Records s_records;
    Records* r = &s_records;
    ZkClut& palette = r->palette;
    ZkTexture& font = r->font;
    ZkTexture& texture = r->texture;
    std::array<uint8_t, 128 * 64>& pixels = r->pixels;
    std::array<JerseyNumGlyph, 10> glyphs{};
};

TEST_F(JerseyNumber, CreatesThreeClearLevelsOfSixteenBits)
{
    EXPECT_EQ(texture.width, 64);
    EXPECT_EQ(texture.height, 32);
    EXPECT_EQ(texture.bitsPerPixel, 16);
    EXPECT_EQ(texture.levels, 3);
    EXPECT_EQ(texture.pixelBytes, uint32_t((64 * 32 + 32 * 16 + 16 * 8) * 2));
    ASSERT_TRUE(texture.pixels);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(ZkTexture_GetPixel(&texture, x, y, 0, 0) >> 24, 0u);
}

TEST_F(JerseyNumber, PaletteRecoloursFillAndOutlineAndKeepsTheRest)
{
    JerseyNum_SetFont(&font, glyphs.data(), "home");
    // Without a colour table both team colours are white.
    EXPECT_EQ(JerseyNum_GetPaletteColor(1), 0x80000000u | 199u | 199u << 8 | 199u << 16);
    EXPECT_EQ(JerseyNum_GetPaletteColor(20), 0x80000000u | 99u | 99u << 8 | 99u << 16);
    EXPECT_EQ(JerseyNum_GetPaletteColor(21), kPlain);
    EXPECT_EQ(JerseyNum_GetPaletteColor(0), 0u);
}

// A level-0 column shows (its alpha bit set) when both work columns behind
// it are lit.
TEST_F(JerseyNumber, PlacesOneOrTwoDigits)
{
    JerseyNum_SetFont(&font, glyphs.data(), "AWAY");
    struct Case {
        int number;
        int first, last;
    };
    // 7 and 0: width 9 at (128 - 9) / 2 = 59, work 59..67. 10: the one (6)
    // at (128 - 15) / 2 = 56, work 56..61, the zero at 56 + (11 & ~3) = 64,
    // work 64..72. 100: zeros at 55 and 55 + (14 & ~3) = 67, work 55..75.
    const Case cases[] = {{7, 30, 33}, {0, 30, 33}, {10, 28, 35}, {100, 28, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        JerseyNum_Render(&texture, c.number);
        const std::vector<int> lit = LitColumns();
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(lit.front(), c.first);
        EXPECT_EQ(lit.back(), c.last);
    }
    // 10 leaves the gap of the rounded step between its digits (work 62..63).
    JerseyNum_Render(&texture, 10);
    EXPECT_EQ(LitColumns(), (std::vector<int>{28, 29, 30, 32, 33, 34, 35}));
    // 100 draws two zeros with a gap between; 0 one.
    JerseyNum_Render(&texture, 100);
    EXPECT_EQ(LitColumns(), (std::vector<int>{28, 29, 30, 31, 34, 35, 36, 37}));
}

TEST_F(JerseyNumber, EveryLevelHasATransparentBorder)
{
    // A font lit everywhere: each level is lit inside and clear on its edges.
    pixels.fill(1);
    glyphs[8] = {0, 64};
    JerseyNum_SetFont(&font, glyphs.data(), "HOME");
    JerseyNum_Render(&texture, 88);
    for (int level = 0, w = 64, h = 32; level < 3; ++level, w /= 2, h /= 2) {
        SCOPED_TRACE(level);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const uint32_t alpha = ZkTexture_GetPixel(&texture, x, y, 0, level) >> 24;
                if (edge) {
                    ASSERT_EQ(alpha, 0u) << x << "," << y;
                }
            }
        EXPECT_GT(ZkTexture_GetPixel(&texture, w / 4, h / 2, 0, level) >> 24, 0u);
    }
}

TEST_F(JerseyNumber, DownsampleAveragesColoursAndAlpha)
{
    // One 4 x 4 image: its 2 x 2 result's top-left block mixes opaque red
    // 200 with three clear texels, the others are uniform.
    std::vector<uint32_t> image(16, 0x80102030u);
    image[0] = 0x800000C8u;
    image[1] = image[4] = image[5] = 0u;
    JerseyNum_Downsample(image.data(), 4, 4);
    // Everything of a 2 x 2 result is border: colours stay, alpha goes.
    EXPECT_EQ(image[0], uint32_t(200 / 4));
    EXPECT_EQ(image[3], 0x00102030u);
    // Alpha: four opaque 128s widen to 255 each, average 255, narrow to 128;
    // one 128 and three 0s give 255 / 4 = 63, narrowed to 32.
    std::vector<uint32_t> big(64, 0x80000000u);
    big[18] = big[19] = big[26] = 0u; // block (1, 1) keeps one opaque texel
    JerseyNum_Downsample(big.data(), 8, 8);
    EXPECT_EQ(big[1 * 4 + 1] >> 24, 32u);
    EXPECT_EQ(big[1 * 4 + 2] >> 24, 128u);
}

// Glyph tables from a package are not trusted: columns past the font image
// or the work image are left out, and nothing is drawn past either.
TEST_F(JerseyNumber, BadGlyphColumnsAreClipped)
{
    const JerseyNumGlyph bad[] = {{120, 40}, {60000, 9}, {0, 65535}, {127, 1}};
    for (const JerseyNumGlyph& g : bad) {
        SCOPED_TRACE(g.firstColumn);
        glyphs[5] = g;
        JerseyNum_SetFont(&font, glyphs.data(), "HOME");
        JerseyNum_Render(&texture, 55);
        JerseyNum_Render(&texture, 5);
    }
    JerseyNum_Render(&texture, 101);
    JerseyNum_Render(&texture, -1);
}

// When the 32 KB work image cannot be had, nothing is drawn and the texture
// keeps what it held.
TEST_F(JerseyNumber, NoWorkImageDrawsNothing)
{
    JerseyNum_SetFont(&font, glyphs.data(), "HOME");
    std::vector<void*> taken;
    while (ZkHeap_GetLargestFree(ZkLib_GetMainHeap()) >= 32768)
        taken.push_back(ZkHeap_Alloc(ZkLib_GetMainHeap(), ZkHeap_GetLargestFree(ZkLib_GetMainHeap()) - 64));
    JerseyNum_Render(&texture, 7);
    for (void* p : taken)
        ZkHeap_Free(p);
    EXPECT_TRUE(LitColumns().empty());
    JerseyNum_Render(&texture, 7);
    EXPECT_FALSE(LitColumns().empty());
}

// The default data set's font: every number draws a figure in the middle
// of the texture, two-digit numbers wider than one digit.
TEST_F(JerseyNumber, DefaultFontDrawsEveryNumber)
{
    JerseyFont f = ModelGen_JerseyFont();
    ASSERT_EQ(f.texture.width * f.texture.height, 256 * 64);
    ZkClut& clut = r->imageClut;
    std::vector<uint32_t> colours(256);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = &f.texture.palette.entries[size_t(ZkClut_SwizzleIndex(uint32_t(i))) * 4];
        colours[size_t(i)] = uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16 | uint32_t(e[3]) << 24;
    }
    Clut_Fill(&clut, colours.data(), 256);
    ZkTexture& image = r->image;
    ZkTexture_InitEmpty(&image, 256, 64, 8, 1);
    std::memcpy(r->imagePixels.data(), f.texture.pixels.data(), r->imagePixels.size());
    image.pixels = r->imagePixels.data();
    image.pixelBytes = uint32_t(f.texture.pixels.size());
    image.clut = &clut;
    std::array<JerseyNumGlyph, 10> table{};
    for (int d = 0; d < 10; ++d)
        table[size_t(d)] = {f.glyphs[size_t(d)][0], f.glyphs[size_t(d)][1]};
    JerseyNum_SetFont(&image, table.data(), "HOME");
    size_t one = 0;
    for (int n : {1, 8, 11, 88, 100}) {
        SCOPED_TRACE(n);
        JerseyNum_Render(&texture, n);
        const size_t lit = LitColumns().size();
        EXPECT_GT(lit, 3u);
        if (n == 8)
            one = lit;
        if (n == 88) {
            EXPECT_GT(lit, one);
        }
    }
    JerseyNum_SetFont(nullptr, nullptr, "HOME");
    ZkClut_FreeData(&clut);
}

JerseyNumber::Records JerseyNumber::s_records;

} // namespace
