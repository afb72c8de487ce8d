// The GS rasteriser: coverage rules, interpolation, tests, blending, fog,
// masks, dithering, texture formats with CLUTs, filtering and levels, and the
// same bytes whatever the number of threads.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Platform/gs/gs_raster.h"
#include "gs_test_util.h"

using namespace gstest;

namespace {

// Pixels of the 16 x 16 corner whose red channel is not 0, as a string of
// rows ('#' drawn, '.' not).
std::string Coverage(int w = 8, int h = 8)
{
    std::string s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s += (Pixel(x, y) & 0xFF) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(GsCoverage, SpritesCoverFromTheirStartToBeforeTheirEnd)
{
    Clean();
    Sprite(1, 1, 4, 3, Rgba(255, 0, 0, 128));
    EXPECT_EQ(Coverage(6, 4), "......\n.###..\n.###..\n......\n");
    // Sample points lie on integer coordinates: a sprite from 0.5 to 2.5
    // covers pixels 1 and 2.
    Clean();
    Gs_WriteRegister(kGsPrim, 6);
    Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xyz(8, 8));
    Gs_WriteRegister(kGsXyz2, Xyz(40, 40));
    EXPECT_EQ(Coverage(4, 4), "....\n.##.\n.##.\n....\n");
}

TEST(GsCoverage, TrianglesFollowTheTopLeftRule)
{
    Clean();
    Gs_WriteRegister(kGsPrim, 3);
    Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    Gs_WriteRegister(kGsXyz2, Xy(4, 0));
    Gs_WriteRegister(kGsXyz2, Xy(0, 4));
    // The top and left edges are drawn, the long right-bottom edge is not.
    EXPECT_EQ(Coverage(5, 5), "####.\n###..\n##...\n#....\n.....\n");
}

TEST(GsCoverage, TwoTrianglesSharingAnEdgeDrawEachPixelOnce)
{
    Clean();
    // Additive: every covering adds 10 to red.
    Gs_WriteRegister(kGsAlpha_1, 2 | 2 << 2 | 0 << 4 | 1 << 6); // (0 - 0) * As + Cd ... then + Cs below
    Gs_WriteRegister(kGsAlpha_1, 0 | 2 << 2 | 2 << 4 | 1 << 6 | 128ull << 32); // Cs * FIX + Cd
    Gs_WriteRegister(kGsPrim, 3 | 1 << 6);
    Gs_WriteRegister(kGsRgbaq, Rgba(10, 0, 0, 128));
    const int32_t v[4][2] = {{3, 5}, {190, 17}, {150, 201}, {7, 180}};
    auto xy = [&](int i) { return Xyz(v[i][0] * 16 + 5, v[i][1] * 16 + 11); };
    for (int t : {0, 1}) {
        Gs_WriteRegister(kGsXyz2, xy(0));
        Gs_WriteRegister(kGsXyz2, xy(1 + t));
        Gs_WriteRegister(kGsXyz2, xy(2 + t));
    }
    int drawn = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t r = Pixel(x, y) & 0xFF;
            ASSERT_TRUE(r == 0 || r == 10) << x << "," << y << " " << r;
            drawn += r == 10;
        }
    EXPECT_GT(drawn, 20000);
}

// Long, thin and steep triangles across many rows and tiles, pixel by pixel
// against the sample rule worked out at each pixel on its own: the row
// bounds are carried from row to row and must land where a direct
// evaluation of the edges puts them.
TEST(GsCoverage, LongThinAndSteepTrianglesCoverExactlyTheirSamplePoints)
{
    struct Tri {
        int32_t v[3][2]; // 12.4
    };
    std::vector<Tri> cases = {
        {{{5, 3}, {4000, 37}, {11, 4090}}},      // across every tile of the frame
        {{{1000, 7}, {1003, 4070}, {1010, 9}}},  // a sliver under a pixel wide, 254 rows tall
        {{{4089, 13}, {3, 2000}, {4091, 4093}}}, // steep edges leaning both ways
        {{{16, 16}, {4080, 4080}, {17, 4080}}},  // sample points lying on the long edge
        {{{2003, 1}, {9, 4094}, {4094, 4091}}},  // the other winding
        {{{0, 4095}, {4095, 4094}, {2048, 0}}},  // a nearly flat bottom edge
    };
    // And many of every size, where some row's edge falls exactly on a
    // sample point's bound.
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % n);
    };
    for (int i = 0; i < 300; ++i) {
        const int32_t size = i % 3 == 0 ? 4096 : i % 3 == 1 ? 600 : 120;
        const int32_t cx = next(4096), cy = next(4096);
        Tri t;
        for (auto& v : t.v) {
            v[0] = std::clamp(cx + next(uint32_t(size)) - size / 2, 0, 4095);
            v[1] = std::clamp(cy + next(uint32_t(size)) - size / 2, 0, 4095);
        }
        cases.push_back(t);
    }
    for (const Tri& t : cases) {
        Clean();
        Gs_WriteRegister(kGsPrim, 3);
        Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
        for (const auto& v : t.v)
            Gs_WriteRegister(kGsXyz2, Xyz(v[0], v[1]));
        int64_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            X[i] = t.v[i][0];
            Y[i] = t.v[i][1];
        }
        if ((X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]) < 0) {
            std::swap(X[1], X[2]);
            std::swap(Y[1], Y[2]);
        }
        int drawn = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                bool inside = true;
                for (int i = 0; i < 3; ++i) {
                    const int j = (i + 1) % 3;
                    const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
                    const int64_t e = dx * (16 * y - Y[i]) - dy * (16 * x - X[i]);
                    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
                    inside = inside && (e > 0 || (e == 0 && topLeft));
                }
                const bool got = (Pixel(x, y) & 0xFF) != 0;
                ASSERT_EQ(got, inside) << "triangle " << (&t - cases.data()) << " pixel " << x << "," << y;
                drawn += got;
            }
        if (&t - cases.data() < 6) {
            EXPECT_GT(drawn, 20) << "triangle " << (&t - cases.data());
        }
    }
}

TEST(GsPrimitives, EveryKindDrawsItsPixels)
{
    struct Case {
        uint64_t prim;
        std::vector<std::pair<int, int>> v;
        const char* expect;
    } cases[] = {
        {0, {{2, 1}}, "......\n..#...\n......\n......\n"},
        {1, {{0, 1}, {4, 1}}, "......\n####..\n......\n......\n"},
        {2, {{0, 0}, {3, 0}, {3, 3}}, "####..\n...#..\n...#..\n......\n"},
        {4, {{0, 0}, {4, 0}, {0, 2}, {4, 2}}, "####..\n####..\n......\n......\n"},
        {5, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, "####..\n####..\n......\n......\n"},
        {6, {{1, 1}, {3, 4}}, "......\n.##...\n.##...\n.##...\n"},
    };
    for (const Case& c : cases) {
        Clean();
        Gs_WriteRegister(kGsPrim, c.prim);
        Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
        for (auto [x, y] : c.v)
            Gs_WriteRegister(kGsXyz2, Xy(x, y));
        EXPECT_EQ(Coverage(6, 4), c.expect) << "primitive " << c.prim;
    }
}

TEST(GsPrimitives, Xyz3QueuesWithoutDrawing)
{
    Clean();
    Gs_WriteRegister(kGsPrim, 4);
    Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
    Gs_WriteRegister(kGsXyz3, Xy(0, 0));
    Gs_WriteRegister(kGsXyz3, Xy(4, 0));
    Gs_WriteRegister(kGsXyz3, Xy(0, 2)); // would close a triangle: not drawn
    Gs_WriteRegister(kGsXyz2, Xy(4, 2)); // draws (4,0) (0,2) (4,2) only
    EXPECT_EQ(Coverage(6, 3), "......\n..##..\n......\n");
}

TEST(GsPrimitives, XyoffsetAndScissor)
{
    Clean();
    Gs_WriteRegister(kGsXyoffset_1, (100ull << 4) | (200ull << 4) << 32);
    Gs_WriteRegister(kGsScissor_1, 1 | 2ull << 16 | 0ull << 32 | 255ull << 48);
    Sprite(100, 200, 110, 202, Rgba(255, 0, 0, 128));
    EXPECT_EQ(Coverage(5, 3), ".##..\n.##..\n.....\n");
}

TEST(GsShading, GouraudIsExactAtVerticesAndFlatTakesTheLastVertex)
{
    Clean();
    Gs_WriteRegister(kGsPrim, 3 | 1 << 3);
    Gs_WriteRegister(kGsRgbaq, Rgba(0, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    Gs_WriteRegister(kGsRgbaq, Rgba(200, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(100, 0));
    Gs_WriteRegister(kGsRgbaq, Rgba(0, 100, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(0, 100));
    EXPECT_EQ(Pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(50, 0) & 0xFF, 100u);
    EXPECT_EQ((Pixel(0, 50) >> 8) & 0xFF, 50u);
    Clean();
    Gs_WriteRegister(kGsPrim, 3);
    Gs_WriteRegister(kGsRgbaq, Rgba(1, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    Gs_WriteRegister(kGsRgbaq, Rgba(2, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(10, 0));
    Gs_WriteRegister(kGsRgbaq, Rgba(3, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, Xy(0, 10));
    EXPECT_EQ(Pixel(1, 1) & 0xFF, 3u);
}

TEST(GsTests, DepthTestModesAndMask)
{
    struct Case {
        uint32_t ztst;
        bool zmsk;
        uint32_t z;
        uint32_t colour, depth;
    } cases[] = {
        {1, false, 5, 2, 5},      // always
        {2, false, 100, 2, 100},  // GEQUAL passes on equal
        {2, false, 99, 1, 100},   // and fails below
        {3, false, 100, 1, 100},  // GREATER fails on equal
        {3, true, 101, 2, 100},   // passes, depth not written
        {0, false, 200, 1, 100},  // never
    };
    for (const Case& c : cases) {
        Clean();
        Gs_WriteRegister(kGsZbuf_1, 100 | uint64_t(kPsmZ24 & 15) << 24);
        Gs_WriteRegister(kGsTest_1, 1 << 16 | 1 << 17);
        Sprite(0, 0, 2, 2, Rgba(1, 0, 0, 128), 100);
        Gs_WriteRegister(kGsZbuf_1, 100 | uint64_t(kPsmZ24 & 15) << 24 | uint64_t(c.zmsk) << 32);
        Gs_WriteRegister(kGsTest_1, 1 << 16 | c.ztst << 17);
        Sprite(0, 0, 2, 2, Rgba(2, 0, 0, 128), c.z);
        EXPECT_EQ(Pixel(1, 1) & 0xFF, c.colour) << "ZTST " << c.ztst;
        Gs_Flush();
        EXPECT_EQ(GsMem_ReadPixel({100 * 32, 4, kPsmZ24}, 1, 1), c.depth) << "ZTST " << c.ztst;
    }
}

TEST(GsTests, AlphaTestFailModesAndDestinationAlpha)
{
    struct Case {
        uint32_t afail;
        uint32_t colour; // red after the failing draw
        uint32_t depth;
    } cases[] = {{0, 1, 10}, {1, 2, 10}, {2, 1, 20}, {3, 2, 10}};
    for (const Case& c : cases) {
        Clean();
        Gs_WriteRegister(kGsZbuf_1, 100 | uint64_t(kPsmZ32 & 15) << 24);
        Gs_WriteRegister(kGsTest_1, 1 << 16 | 1 << 17);
        Sprite(0, 0, 2, 2, Rgba(1, 0, 0, 0x40), 10);
        // ATST LESS with AREF 0x20: alpha 0x60 fails.
        Gs_WriteRegister(kGsTest_1, 1 | 2 << 1 | 0x20 << 4 | c.afail << 12 | 1 << 16 | 1 << 17);
        Sprite(0, 0, 2, 2, Rgba(2, 0, 0, 0x60), 20);
        uint32_t px = Pixel(1, 1);
        EXPECT_EQ(px & 0xFF, c.colour) << "AFAIL " << c.afail;
        EXPECT_EQ(px >> 24, c.afail == 1 ? 0x60u : 0x40u) << "AFAIL " << c.afail;
        Gs_Flush();
        EXPECT_EQ(GsMem_ReadPixel({100 * 32, 4, kPsmZ32}, 1, 1), c.depth) << "AFAIL " << c.afail;
    }
    // Destination alpha test: draw only where the frame's alpha bit is 1.
    Clean();
    Sprite(0, 0, 1, 1, Rgba(0, 0, 0, 0x80));
    Gs_WriteRegister(kGsTest_1, 1 << 14 | 1 << 15);
    Sprite(0, 0, 2, 1, Rgba(9, 0, 0, 0x80));
    EXPECT_EQ(Pixel(0, 0) & 0xFF, 9u);
    EXPECT_EQ(Pixel(1, 0) & 0xFF, 0u);
}

TEST(GsBlend, FormulaSelectorsFixAndClamp)
{
    struct Case {
        uint64_t alpha;
        uint32_t colclamp;
        uint32_t src, srcA, dst;
        uint32_t expect;
    } cases[] = {
        {0 | 1 << 2 | 0 << 4 | 1 << 6, 1, 200, 0x40, 100, 150},              // (Cs - Cd) As + Cd
        {0 | 2 << 2 | 2 << 4 | 1 << 6 | 0x80ull << 32, 1, 200, 0, 100, 255}, // Cs + Cd, clamped
        {0 | 2 << 2 | 2 << 4 | 1 << 6 | 0x80ull << 32, 0, 200, 0, 100, 44},  // wraps without COLCLAMP
        {1 | 0 << 2 | 1 << 4 | 2 << 6, 1, 50, 0, 100, 0},                    // (Cd - Cs) Ad: Ad 0 -> 0
        {2 | 0 << 2 | 2 << 4 | 1 << 6 | 0x40ull << 32, 1, 80, 0, 100, 60},    // Cd - Cs/2
    };
    for (const Case& c : cases) {
        Clean();
        Sprite(0, 0, 1, 1, Rgba(c.dst, 0, 0, 0));
        Gs_WriteRegister(kGsAlpha_1, c.alpha);
        Gs_WriteRegister(kGsColclamp, c.colclamp);
        Sprite(0, 0, 1, 1, Rgba(c.src, 0, 0, c.srcA), 0, 6 | 1 << 6);
        EXPECT_EQ(Pixel(0, 0) & 0xFF, c.expect) << std::hex << c.alpha;
    }
}

TEST(GsBlend, FogMasksFbaAndDither)
{
    Clean();
    Gs_WriteRegister(kGsFogcol, 0xFF);
    Gs_WriteRegister(kGsPrim, 6 | 1 << 5);
    Gs_WriteRegister(kGsRgbaq, Rgba(0, 0, 0, 128));
    Gs_WriteRegister(kGsXyzf2, Xy(0, 0) | 0x80ull << 56);
    Gs_WriteRegister(kGsXyzf2, Xy(1, 1) | 0x80ull << 56);
    EXPECT_EQ(Pixel(0, 0) & 0xFF, (127u * 255) >> 8);
    // FBMSK keeps the masked bits; FBA sets alpha's top bit.
    Clean();
    Sprite(0, 0, 1, 1, Rgba(0x11, 0x22, 0x33, 0x44));
    Gs_WriteRegister(kGsFrame_1, 4ull << 16 | 0x0000FF00ull << 32);
    Gs_WriteRegister(kGsFba_1, 1);
    Sprite(0, 0, 1, 1, Rgba(0x55, 0x66, 0x77, 0x08));
    EXPECT_EQ(Pixel(0, 0), 0x88772255u);
    // Dithering on a 16-bit frame adds the matrix entry before the cut to 5 bits.
    Clean(kPsmCt16);
    Gs_WriteRegister(kGsDthe, 1);
    Gs_WriteRegister(kGsDimx, 3); // +3 at (0, 0), 0 elsewhere
    Sprite(0, 0, 2, 1, Rgba(13, 0, 0, 0x80));
    EXPECT_EQ(Pixel(0, 0, kPsmCt16) & 31, 2u); // (13 + 3) >> 3
    EXPECT_EQ(Pixel(1, 0, kPsmCt16) & 31, 1u);
}

// A textured UV sprite that copies a w x h texture 1:1 to the frame's corner.
void CopySprite(int w, int h, uint64_t tex0, uint64_t tex1 = 0, uint64_t clamp = 0)
{
    Gs_WriteRegister(kGsTex0_1, tex0);
    Gs_WriteRegister(kGsTex1_1, tex1);
    Gs_WriteRegister(kGsClamp_1, clamp);
    Gs_WriteRegister(kGsPrim, 6 | 1 << 4 | 1 << 8);
    Gs_WriteRegister(kGsRgbaq, Rgba(128, 128, 128, 128));
    Gs_WriteRegister(kGsUv, 0);
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    Gs_WriteRegister(kGsUv, uint64_t(w * 16) | uint64_t(h * 16) << 16);
    Gs_WriteRegister(kGsXyz2, Xy(w, h));
}

uint64_t Tex0(uint32_t tbp, uint32_t tbw, uint32_t psm, uint32_t tw, uint32_t th, uint32_t tcc = 1, uint32_t tfx = 1)
{
    return tbp | uint64_t(tbw) << 14 | uint64_t(psm) << 20 | uint64_t(tw) << 26 | uint64_t(th) << 30 |
           uint64_t(tcc) << 34 | uint64_t(tfx) << 35;
}

TEST(GsTexture, DirectFormatsAndTexa)
{
    // 32-bit: decal copies texels as they are.
    Clean();
    uint32_t t32[16];
    for (int i = 0; i < 16; ++i)
        t32[i] = 0x01020300u * uint32_t(i + 1) + uint32_t(i);
    Upload(1000, 1, kPsmCt32, 4, 4, t32, sizeof t32);
    CopySprite(4, 4, Tex0(1000, 1, kPsmCt32, 2, 2));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Pixel(i % 4, i / 4), t32[i]) << i;
    // 24-bit: alpha from TA0, or 0 for black with AEM.
    Clean();
    uint8_t t24[4 * 3] = {1, 2, 3, 0, 0, 0, 7, 8, 9, 10, 11, 12};
    Upload(1000, 1, kPsmCt24, 2, 2, t24, sizeof t24);
    Gs_WriteRegister(kGsTexa, 0x33 | 1 << 15 | 0x66ull << 32);
    CopySprite(2, 2, Tex0(1000, 1, kPsmCt24, 1, 1));
    EXPECT_EQ(Pixel(0, 0), 0x33030201u);
    EXPECT_EQ(Pixel(1, 0), 0x00000000u);
    // 16-bit: alpha bit 1 -> TA1, 0 -> TA0; channels widened by << 3.
    for (uint32_t psm : {kPsmCt16, kPsmCt16s}) {
        Clean();
        uint16_t t16[4] = {0x801F, 0x03E0, 0x0000, 0x7C00};
        Upload(1000, 1, psm, 2, 2, t16, sizeof t16);
        Gs_WriteRegister(kGsTexa, 0x33 | 1 << 15 | 0x66ull << 32);
        CopySprite(2, 2, Tex0(1000, 1, psm, 1, 1));
        EXPECT_EQ(Pixel(0, 0), 0x660000F8u);
        EXPECT_EQ(Pixel(1, 0), 0x3300F800u);
        EXPECT_EQ(Pixel(0, 1), 0x00000000u);
        EXPECT_EQ(Pixel(1, 1), 0x33F80000u);
    }
}

TEST(GsTexture, IndexedFormatsWithBothClutLayouts)
{
    // 8-bit, 256-entry CSM1 palette: the palette image holds entry i at the
    // position with bits 3 and 4 swapped.
    Clean();
    uint32_t pal[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t p = (i & 0xE7) | ((i & 8) << 1) | ((i & 16) >> 1);
        pal[p] = 0x80000000u | i * 0x010101u;
    }
    Upload(2000, 1, kPsmCt32, 16, 16, pal, sizeof pal);
    uint8_t t8[16 * 2];
    for (int i = 0; i < 32; ++i)
        t8[i] = uint8_t(i * 7 + 3);
    Upload(1000, 2, kPsmT8, 16, 2, t8, sizeof t8);
    uint64_t clut = uint64_t(2000) << 37 | 1ull << 61; // CBP, CPSM 32, CSM1, CLD 1
    CopySprite(16, 2, Tex0(1000, 2, kPsmT8, 4, 1) | clut);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Pixel(i % 16, i / 16), 0x80000000u | uint32_t(t8[i]) * 0x010101u) << i;
    // 4-bit, 16 entries CSM1 (8 x 2) at offset CSA 1, 16-bit entries.
    Clean();
    uint16_t pal16[32];
    for (int i = 0; i < 32; ++i)
        pal16[i] = uint16_t(0x8000 | (i & 31));
    Upload(2000, 1, kPsmCt16, 8, 4, pal16, sizeof pal16);
    uint8_t t4[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    Upload(1000, 2, kPsmT4, 16, 1, t4, sizeof t4);
    Gs_WriteRegister(kGsTexa, 0x80ull << 32);
    uint64_t clut4 = uint64_t(2000) << 37 | uint64_t(kPsmCt16) << 51 | 1ull << 61;
    CopySprite(16, 1, Tex0(1000, 2, kPsmT4, 4, 0) | clut4);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Pixel(i, 0), 0x80000000u | uint32_t(i) << 3) << i;
    // CSM2: a row of entries at (COU x 16, COV) of a buffer of width CBW.
    Clean();
    uint16_t row[64] = {};
    for (int i = 0; i < 16; ++i)
        row[16 + i] = uint16_t(0x8000 | (15 - i));
    Upload(2000, 1, kPsmCt16, 64, 1, row, sizeof row);
    Upload(1000, 2, kPsmT4, 16, 1, t4, sizeof t4);
    Gs_WriteRegister(kGsTexclut, 1 | 1 << 6 | 0 << 12);
    Gs_WriteRegister(kGsTexa, 0x80ull << 32);
    uint64_t csm2 = uint64_t(2000) << 37 | uint64_t(kPsmCt16) << 51 | 1ull << 55 | 1ull << 61;
    CopySprite(16, 1, Tex0(1000, 2, kPsmT4, 4, 0) | csm2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Pixel(i, 0), 0x80000000u | uint32_t(15 - i) << 3) << i;
}

TEST(GsTexture, ModulateWrapLevelsAndBilinear)
{
    Clean();
    uint32_t t[4] = {0x80204060u, 0x80000000u, 0x80000000u, 0x80FFFFFFu};
    Upload(1000, 1, kPsmCt32, 2, 2, t, sizeof t);
    // Modulate by 64 halves the texel; repeat wraps a 4 x 4 sprite over 2 x 2.
    Gs_WriteRegister(kGsTex0_1, Tex0(1000, 1, kPsmCt32, 1, 1, 1, 0));
    Gs_WriteRegister(kGsPrim, 6 | 1 << 4 | 1 << 8);
    Gs_WriteRegister(kGsRgbaq, Rgba(64, 64, 64, 128));
    Gs_WriteRegister(kGsUv, 0);
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    Gs_WriteRegister(kGsUv, 64 | 64 << 16);
    Gs_WriteRegister(kGsXyz2, Xy(4, 4));
    EXPECT_EQ(Pixel(0, 0), 0x80102030u);
    EXPECT_EQ(Pixel(2, 2), 0x80102030u);
    // Clamp holds the last texel.
    Clean();
    Upload(1000, 1, kPsmCt32, 2, 2, t, sizeof t);
    CopySprite(4, 4, Tex0(1000, 1, kPsmCt32, 1, 1), 0, 1 | 1 << 2);
    EXPECT_EQ(Pixel(3, 3), 0x80FFFFFFu);
    EXPECT_EQ(Pixel(3, 0), 0x80000000u);
    // Region repeat: u = (u & MINU) | MAXU.
    Clean();
    Upload(1000, 1, kPsmCt32, 2, 2, t, sizeof t);
    CopySprite(2, 1, Tex0(1000, 1, kPsmCt32, 1, 1), 0, 3 | 0 << 4 | 1 << 14);
    EXPECT_EQ(Pixel(0, 0), t[1]);
    // Bilinear between two texels halfway.
    Clean();
    uint32_t ramp[2] = {0x80000000u, 0x80000080u};
    Upload(1000, 1, kPsmCt32, 2, 1, ramp, sizeof ramp);
    Gs_WriteRegister(kGsTex0_1, Tex0(1000, 1, kPsmCt32, 1, 0));
    Gs_WriteRegister(kGsTex1_1, 1 | 1 << 5);
    Gs_WriteRegister(kGsClamp_1, 1);
    Gs_WriteRegister(kGsPrim, 0 | 1 << 4 | 1 << 8);
    Gs_WriteRegister(kGsRgbaq, Rgba(128, 128, 128, 128));
    Gs_WriteRegister(kGsUv, 16); // u = 1.0: halfway between the texel centres
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    EXPECT_EQ(Pixel(0, 0) & 0xFF, 0x40u);
    // Mip level 1 chosen by a fixed LOD of 1 (K = 16) with nearest-mipmap.
    Clean();
    uint32_t l0[4] = {1, 1, 1, 1}, l1[1] = {0x80ABCDEFu};
    Upload(1000, 1, kPsmCt32, 2, 2, l0, sizeof l0);
    Upload(1100, 1, kPsmCt32, 1, 1, l1, sizeof l1);
    Gs_WriteRegister(kGsMiptbp1_1, 1100 | 1 << 14);
    CopySprite(2, 2, Tex0(1000, 1, kPsmCt32, 1, 1), 1 | 1 << 2 | 2 << 6 | 16ull << 32);
    EXPECT_EQ(Pixel(0, 0), 0x80ABCDEFu);
}

TEST(GsTexture, PerspectiveStqMatchesUvAtQOne)
{
    Clean();
    uint32_t t[64];
    for (int i = 0; i < 64; ++i)
        t[i] = 0x80000000u | uint32_t(i * 3);
    Upload(1000, 1, kPsmCt32, 8, 8, t, sizeof t);
    Gs_WriteRegister(kGsTex0_1, Tex0(1000, 1, kPsmCt32, 3, 3));
    Gs_WriteRegister(kGsPrim, 6 | 1 << 4);
    Gs_WriteRegister(kGsRgbaq, Rgba(128, 128, 128, 128, 2.0f));
    Gs_WriteRegister(kGsSt, 0);
    Gs_WriteRegister(kGsXyz2, Xy(0, 0));
    // S = 2.0 with Q = 2.0 is the texture's far edge.
    Gs_WriteRegister(kGsSt, 0x40000000ull | 0x40000000ull << 32);
    Gs_WriteRegister(kGsXyz2, Xy(8, 8));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(Pixel(i % 8, i / 8), t[i]) << i;
}

// A busy scene of every kind of primitive, blended, textured and depth
// tested, into a 640 x 448 16-bit frame.
void DrawScene(uint32_t seed, uint32_t texBlock)
{
    Gs_WriteRegister(kGsFrame_1, 0 | 10ull << 16 | uint64_t(kPsmCt16s) << 24);
    Gs_WriteRegister(kGsZbuf_1, 140 | uint64_t(kPsmZ24 & 15) << 24);
    Gs_WriteRegister(kGsScissor_1, 639ull << 16 | 447ull << 48);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 2 << 17);
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6);
    Gs_WriteRegister(kGsDthe, 1);
    Gs_WriteRegister(kGsDimx, 0x1234ABCD5678EF01ull);
    uint32_t tex[32 * 32];
    uint32_t s = seed;
    auto next = [&] { s = s * 1103515245u + 12345u; return s >> 8; };
    for (uint32_t& t : tex)
        t = next() | 0x40000000u;
    Upload(texBlock, 1, kPsmCt32, 32, 32, tex, sizeof tex);
    Gs_WriteRegister(kGsTex0_1, Tex0(texBlock, 1, kPsmCt32, 5, 5, 1, 0));
    Gs_WriteRegister(kGsTex1_1, 1 | 1 << 5 | 1 << 6);
    for (int i = 0; i < 300; ++i) {
        uint32_t kind = next() % 7;
        uint64_t prim = kind | (next() & 1) << 3 | (next() & 1) << 4 | 1 << 6 | (next() & 1) << 8;
        Gs_WriteRegister(kGsPrim, prim);
        int n = kind == 0 ? 1 : kind <= 2 || kind == 6 ? 2 : 4;
        for (int v = 0; v < n; ++v) {
            Gs_WriteRegister(kGsRgbaq, Rgba(next() & 255, next() & 255, next() & 255, next() & 255, 0.5f + float(next() % 100) / 50.0f));
            Gs_WriteRegister(kGsSt, uint64_t(0x3F000000u + (next() & 0x7FFFFF)) | uint64_t(0x3F000000u + (next() & 0x7FFFFF)) << 32);
            Gs_WriteRegister(kGsUv, (next() & 0x3FFF) | (next() & 0x3FFF) << 16);
            Gs_WriteRegister(kGsXyz2, Xyz(int32_t(next() % (660 * 16)) - 160, int32_t(next() % (470 * 16)) - 160, next()));
        }
    }
}

uint64_t Hash()
{
    Gs_Flush();
    uint64_t h = 1469598103934665603ull;
    const uint8_t* m = GsMem_Base();
    for (uint32_t i = 0; i < (3u << 20); ++i)
        h = (h ^ m[i]) * 1099511628211ull;
    return h;
}

// A flat sprite that reads nothing (a clear) writes the same bytes as one the
// blending loop draws with a formula that gives the source colour: every
// frame and depth format, with and without depth writes and FBA.
TEST(GsFill, FlatSpritesWriteWhatTheGeneralLoopWrites)
{
    const struct {
        uint32_t fpsm, zpsm, zmsk, fba;
    } cases[] = {
        {kPsmCt16s, kPsmZ24, 0, 0}, {kPsmCt16, kPsmZ16s, 0, 1}, {kPsmCt32, kPsmZ32, 0, 0},
        {kPsmCt24, kPsmZ24, 0, 1},  {kPsmCt32, kPsmZ24, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fpsm * 256 + c.zpsm);
        std::vector<uint8_t> image[2];
        for (int pass = 0; pass < 2; ++pass) {
            Clean(c.fpsm);
            // Depth words and frame words with bits the fill must keep.
            std::memset(GsMem_Base(), 0xA5, 512 * 1024);
            Gs_WriteRegister(kGsZbuf_1, 200 | uint64_t(c.zpsm & 15) << 24 | uint64_t(c.zmsk) << 32);
            Gs_WriteRegister(kGsTest_1, 1ull << 16 | 1ull << 17);   // depth test, always
            Gs_WriteRegister(kGsFba_1, c.fba);
            Gs_WriteRegister(kGsAlpha_1, 0 | 2u << 2 | 2u << 4 | 2u << 6 | 0x80ull << 32);   // Cs x FIX 0x80 + 0
            Sprite(3, 5, 201, 77, Rgba(200, 100, 48, 0x50), 0x123456, pass ? 6 | 0x40 : 6);
            Gs_Flush();
            image[pass].assign(GsMem_Base(), GsMem_Base() + 512 * 1024);
        }
        EXPECT_TRUE(image[0] == image[1]);
    }
}

TEST(GsFill, WholeTileFillsWriteWhatTheGeneralLoopWrites)
{
    // Sprites over whole screen tiles are stored a page at a time; depth at
    // its own pages, on the frame's own pages and straddling them.
    const struct {
        uint32_t fpsm, zpsm, zbp, zmsk;
    } cases[] = {
        {kPsmCt16s, kPsmZ24, 200, 0}, {kPsmCt32, kPsmZ24, 120, 0}, {kPsmCt32, kPsmZ32, 64, 0},
        {kPsmCt16, kPsmZ16s, 40, 0},  {kPsmCt24, kPsmZ16, 0, 0},   {kPsmCt32, kPsmZ24, 3, 0},
        {kPsmCt32, kPsmZ32, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fpsm << " " << c.zpsm << " " << c.zbp);
        std::vector<uint8_t> image[2];
        for (int pass = 0; pass < 2; ++pass) {
            Clean(c.fpsm);
            for (uint32_t i = 0; i < kGsMemBytes; ++i)
                GsMem_Base()[i] = uint8_t(i * 2654435761u >> 13);
            Gs_WriteRegister(kGsZbuf_1, c.zbp | uint64_t(c.zpsm & 15) << 24 | uint64_t(c.zmsk) << 32);
            Gs_WriteRegister(kGsTest_1, 1ull << 16 | 1ull << 17);
            Gs_WriteRegister(kGsAlpha_1, 0 | 2u << 2 | 2u << 4 | 2u << 6 | 0x80ull << 32);
            const uint64_t prim = pass ? 6 | 0x40 : 6;
            Sprite(0, 0, 192, 128, Rgba(200, 100, 48, 0x90), 0x9ABCDE, prim);
            Sprite(64, 64, 256, 256, Rgba(7, 250, 129, 0x10), 0x42, prim);
            Sprite(5, 3, 70, 200, Rgba(1, 2, 3, 4), 0x777777, prim);
            Gs_Flush();
            image[pass].assign(GsMem_Base(), GsMem_Base() + kGsMemBytes);
        }
        EXPECT_TRUE(image[0] == image[1]);
    }
}

TEST(GsThreads, TheSamePacketsGiveTheSameBytesWithAnyThreadCount)
{
    // The texture apart from the buffers, then inside the frame buffer, so
    // that primitives sample what earlier ones (and they themselves) drew.
    for (uint32_t texBlock : {300u * 32, 2000u}) {
        uint64_t first = 0;
        for (int threads : {1, 4, 3, 8}) {
            Clean();
            Gs_SetThreads(threads);
            DrawScene(7, texBlock);
            uint64_t h = Hash();
            if (threads == 1)
                first = h;
            EXPECT_EQ(h, first) << threads << " threads, texture at block " << texBlock;
        }
    }
    Gs_SetThreads(1);
}

TEST(GsThreads, TheDefaultCountFollowsTheCoresTheProcessMayRunOn)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE && cpus.size() < 3; ++c)
        if (CPU_ISSET(c, &saved))
            cpus.push_back(c);
    // Pinned to the first one, two and three of the cores it may use: the
    // default draws on that many threads, an explicit count stays as asked.
    for (size_t n = 1; n <= cpus.size(); ++n) {
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (size_t i = 0; i < n; ++i)
            CPU_SET(cpus[i], &pinned);
        ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        Gs_SetThreads(0);
        EXPECT_EQ(Gs_GetThreads(), int(n));
        Gs_SetThreads(5);
        EXPECT_EQ(Gs_GetThreads(), 5);
        Gs_SetThreads(1);
    }
    sched_setaffinity(0, sizeof saved, &saved);
}

// Small primitives of every kind, blended and some textured, scattered over
// a w x h frame: many of them, so that the queue hands several batches to
// the threads.
void Scatter(uint32_t* seed, int count, int w, int h)
{
    auto next = [&] { *seed = *seed * 1103515245u + 12345u; return *seed >> 8; };
    for (int i = 0; i < count; ++i) {
        uint32_t kind = next() % 7;
        uint64_t prim = kind | (next() & 1) << 3 | (next() & 1) << 4 | 1 << 6 | (next() & 1) << 8;
        Gs_WriteRegister(kGsPrim, prim);
        int n = kind == 0 ? 1 : kind <= 2 || kind == 6 ? 2 : 4;
        int32_t cx = int32_t(next() % uint32_t(w + 40)) - 20, cy = int32_t(next() % uint32_t(h + 40)) - 20;
        for (int v = 0; v < n; ++v) {
            Gs_WriteRegister(kGsRgbaq, Rgba(next() & 255, next() & 255, next() & 255, next() & 255, 0.5f + float(next() % 100) / 50.0f));
            Gs_WriteRegister(kGsSt, uint64_t(0x3F000000u + (next() & 0x7FFFFF)) | uint64_t(0x3F000000u + (next() & 0x7FFFFF)) << 32);
            Gs_WriteRegister(kGsUv, (next() & 0x3FFF) | (next() & 0x3FFF) << 16);
            Gs_WriteRegister(kGsXyz2, Xyz((cx + int32_t(next() % 80) - 40) * 16 + int32_t(next() % 16),
                                          (cy + int32_t(next() % 80) - 40) * 16 + int32_t(next() % 16), next()));
        }
    }
}

void SetFrame(uint32_t page, uint32_t width, uint32_t psm, int w, int h)
{
    Gs_WriteRegister(kGsFrame_1, page | uint64_t(width) << 16 | uint64_t(psm) << 24);
    Gs_WriteRegister(kGsScissor_1, uint64_t(w - 1) << 16 | uint64_t(h - 1) << 48);
}

// A frame as the game draws one, in many batches, with what must wait for
// queued drawing between them: a texture uploaded over one being sampled, a
// texture drawn and then sampled, a CLUT loaded from drawn pixels (these
// also across a submission, which does not wait), the frame's memory drawn through
// another layout, a primitive sampling its own frame, and an image written
// over submitted drawing at the end. Returns the uploaded image's pixels.
std::vector<uint16_t> DrawPipelinedFrame()
{
    uint32_t s = 4242;
    SetFrame(0, 10, kPsmCt16s, 640, 448);
    Gs_WriteRegister(kGsZbuf_1, 140 | uint64_t(kPsmZ24 & 15) << 24);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 2 << 17);
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6);
    Gs_WriteRegister(kGsTex1_1, 1 | 1 << 5 | 1 << 6);
    std::vector<uint32_t> tex(32 * 32);
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t& t : tex)
            t = (s = s * 747796405u + 2891336453u) >> 4 | 0x40000000u;
        Upload(300 * 32, 1, kPsmCt32, 32, 32, tex.data(), tex.size() * 4);
        Gs_WriteRegister(kGsTex0_1, Tex0(300 * 32, 1, kPsmCt32, 5, 5, 1, 0));
        Scatter(&s, 1500, 640, 448);
    }
    // Into a texture, then sampled, at once and after a submission.
    for (uint32_t page : {400u, 410u}) {
        const uint32_t log2 = page == 400 ? 6 : 8;
        SetFrame(page, (1u << log2) / 64, kPsmCt32, 1 << log2, 1 << log2);
        Scatter(&s, page == 400 ? 300 : 1500, 1 << log2, 1 << log2);
        if (page == 410)
            GsRaster_Submit();
        SetFrame(0, 10, kPsmCt16s, 640, 448);
        Gs_WriteRegister(kGsTex0_1, Tex0(page * 32, (1u << log2) / 64, kPsmCt32, log2, log2, 1, 0));
        Scatter(&s, 800, 640, 448);
    }
    // A CLUT loaded from pixels queued drawing makes.
    SetFrame(460, 1, kPsmCt32, 16, 16);
    Scatter(&s, 100, 16, 16);
    GsRaster_Submit();
    SetFrame(0, 10, kPsmCt16s, 640, 448);
    Gs_WriteRegister(kGsTex0_1, Tex0(300 * 32, 1, kPsmT8, 5, 5, 1, 0) | uint64_t(460 * 32) << 37 | 1ull << 61);
    Scatter(&s, 800, 640, 448);
    // The lower half of the frame's memory as a 32-bit frame.
    Gs_WriteRegister(kGsTex0_1, Tex0(300 * 32, 1, kPsmCt32, 5, 5, 1, 0));
    GsRaster_Submit();
    SetFrame(35, 10, kPsmCt32, 640, 100);
    Scatter(&s, 600, 640, 100);
    SetFrame(0, 10, kPsmCt16s, 640, 448);
    Scatter(&s, 600, 640, 448);
    // Sampling its own frame.
    Gs_WriteRegister(kGsTex0_1, Tex0(0, 10, kPsmCt16s, 10, 9, 1, 0));
    Scatter(&s, 3, 640, 448);
    Gs_WriteRegister(kGsTex0_1, Tex0(300 * 32, 1, kPsmCt32, 5, 5, 1, 0));
    Scatter(&s, 1200, 640, 448);
    GsRaster_Submit();
    std::vector<uint16_t> image(64 * 32);
    for (uint16_t& v : image)
        v = uint16_t((s = s * 747796405u + 2891336453u) >> 9);
    Gs_WriteRegister(kGsBitbltbuf, uint64_t(0) << 32 | uint64_t(10) << 48 | uint64_t(kPsmCt16s) << 56);
    Gs_WriteRegister(kGsTrxpos, uint64_t(100) << 32 | uint64_t(200) << 48);
    Gs_WriteRegister(kGsTrxreg, 64 | uint64_t(32) << 32);
    Gs_WriteRegister(kGsTrxdir, 0);
    Gs_WriteImage(image.data(), image.size() * 2);
    return image;
}

TEST(GsThreads, APipelinedFrameIsTheSameWithAnyThreadCount)
{
    uint64_t first = 0;
    GsStats firstCounts{};
    for (int threads : {1, 2, 3, 4, 8}) {
        SCOPED_TRACE(threads);
        Clean();
        Gs_SetThreads(threads);
        const GsStats before = Gs_GetStats();
        const std::vector<uint16_t> image = DrawPipelinedFrame();
        const uint64_t h = Hash();
        GsStats counts = Gs_GetStats();
        counts.primitives -= before.primitives;
        counts.pixels -= before.pixels;
        counts.batches -= before.batches;
        if (threads == 1) {
            first = h;
            firstCounts = counts;
        }
        EXPECT_EQ(h, first);
        EXPECT_EQ(counts.pixels, firstCounts.pixels);
        EXPECT_EQ(counts.batches, firstCounts.batches);
        // The image went in after everything queued before it was drawn.
        for (uint32_t y = 0; y < 32; ++y)
            for (uint32_t x = 0; x < 64; ++x)
                ASSERT_EQ(GsMem_ReadPixel({0, 10, kPsmCt16s}, 100 + x, 200 + y), image[y * 64 + x]) << x << "," << y;
    }
    Gs_SetThreads(1);
}

// One render state of the staged-span check: frame and depth formats, tests,
// blending, texture format, filter, wrapping and combine.
struct SpanCase {
    uint32_t fpsm, zpsm, ztst, zmsk;
    uint64_t alpha;   // ALPHA_1: A, B, C, D, FIX
    uint32_t test;    // TEST_1 bits other than the depth test
    uint32_t tpsm, tfx, tcc;
    uint64_t tex1, clamp;
    uint32_t pabe, fba, colclamp, dthe, fbmsk;
};

// A scene of every kind of primitive in one state, Gouraud or flat, with and
// without blending, fog, UV or STQ, over memory full of noise.
void DrawSpanCase(const SpanCase& c, uint32_t seed)
{
    Clean(c.fpsm);
    uint32_t s = seed;
    auto next = [&] { s = s * 1103515245u + 12345u; return s >> 8; };
    for (uint32_t i = 0; i < 2u << 20; ++i)
        GsMem_Base()[i] = uint8_t(i * 2654435761u >> 13);
    Gs_WriteRegister(kGsFrame_1, 0 | 4ull << 16 | uint64_t(c.fpsm) << 24 | uint64_t(c.fbmsk) << 32);
    Gs_WriteRegister(kGsZbuf_1, 100 | uint64_t(c.zpsm & 15) << 24 | uint64_t(c.zmsk) << 32);
    Gs_WriteRegister(kGsTest_1, c.test | 1u << 16 | c.ztst << 17);
    Gs_WriteRegister(kGsAlpha_1, c.alpha);
    Gs_WriteRegister(kGsPabe, c.pabe);
    Gs_WriteRegister(kGsFba_1, c.fba);
    Gs_WriteRegister(kGsColclamp, c.colclamp);
    Gs_WriteRegister(kGsDthe, c.dthe);
    Gs_WriteRegister(kGsDimx, 0x1234ABCD5678EF01ull);
    Gs_WriteRegister(kGsFogcol, 0x305070);
    Gs_WriteRegister(kGsTexa, 0x40 | 0xC0ull << 32);
    // A 32 x 32 texture and its level 1, and a CLUT for the indexed formats.
    uint32_t tex[32 * 32];
    for (uint32_t& t : tex)
        t = next() | next() << 24;
    uint32_t texBlock = 2400, mipBlock = 2600, clutBlock = 2800;
    uint32_t tbw = c.tpsm == kPsmT8 || c.tpsm == kPsmT4 ? 2 : 1;
    Upload(texBlock, tbw, c.tpsm, 32, 32, tex, c.tpsm == kPsmT4 ? 512 : c.tpsm == kPsmT8 ? 1024 : c.tpsm == kPsmCt16 ? 2048 : sizeof tex);
    Upload(mipBlock, tbw, c.tpsm, 16, 16, tex, c.tpsm == kPsmT4 ? 128 : c.tpsm == kPsmT8 ? 256 : c.tpsm == kPsmCt16 ? 512 : 1024);
    Upload(clutBlock, 1, kPsmCt32, 16, 16, tex, 1024);
    Gs_WriteRegister(kGsTex0_1, Tex0(texBlock, tbw, c.tpsm, 5, 5, c.tcc, c.tfx) | uint64_t(clutBlock) << 37 | 1ull << 61);
    Gs_WriteRegister(kGsMiptbp1_1, mipBlock | uint64_t(tbw) << 14);
    Gs_WriteRegister(kGsTex1_1, c.tex1);
    Gs_WriteRegister(kGsClamp_1, c.clamp);
    for (int i = 0; i < 160; ++i) {
        uint32_t kind = next() % 7;
        uint64_t prim = kind | (next() & 1) << 3 | (next() % 4 != 0) << 4 | (next() & 1) << 5 | (next() & 1) << 6 |
                        (next() & 1) << 8;
        Gs_WriteRegister(kGsPrim, prim);
        int n = kind == 0 ? 1 : kind <= 2 || kind == 6 ? 2 : 4;
        for (int v = 0; v < n; ++v) {
            Gs_WriteRegister(kGsRgbaq, Rgba(next() & 255, next() & 255, next() & 255, next() & 255, 0.25f + float(next() % 100) / 40.0f));
            Gs_WriteRegister(kGsSt, uint64_t(0x3E000000u + (next() & 0x1FFFFFF)) | uint64_t(0x3E000000u + (next() & 0x1FFFFFF)) << 32);
            Gs_WriteRegister(kGsUv, (next() & 0x3FFF) | (next() & 0x3FFF) << 16);
            Gs_WriteRegister(kGsFog, uint64_t(next() & 255) << 56);
            Gs_WriteRegister(kGsXyz2, Xyz(int32_t(next() % (300 * 16)) - 300, int32_t(next() % (280 * 16)) - 300, next() << 4));
        }
    }
    Gs_Flush();
}

// Spans drawn a stage at a time store exactly the bytes the pixel-by-pixel
// loop stores, in every state the stages choose a loop by.
TEST(GsStagedSpans, EveryStateWritesWhatThePixelLoopWrites)
{
    const uint64_t kStd = 0 | 1 << 2 | 0 << 4 | 1 << 6, kAdd = 0 | 2 << 2 | 0 << 4 | 1 << 6,
                   kSrc = 2 | 2 << 2 | 2 << 4 | 0 << 6, kSub = 2 | 0 << 2 | 0 << 4 | 1 << 6,
                   kFix = 1 | 0 << 2 | 2 << 4 | 0 << 6 | 0x60ull << 32, kDstA = 0 | 1 << 2 | 1 << 4 | 1 << 6;
    const uint64_t kNearest = 1, kLinear = 1 | 1 << 5, kLinearK = 1 | 1 << 6 | 1ull << 32 | 16ull << 32,
                   kMip = 1 << 2 | 4 << 6 | 1 << 5, kTrilinear = 1 << 2 | 5 << 6 | 1 << 5 | 0x7F0ull << 32;
    const uint64_t kRepeat = 0, kClampBoth = 1 | 1 << 2, kRegion = 2 | 2 << 2 | 3ull << 4 | 20ull << 14,
                   kRegionRepeat = 3 | 3 << 2 | 7ull << 4 | 8ull << 14;
    const uint32_t kAlphaTest = 1 | 5 << 1 | 0x60 << 4; // ATE, >=, AREF 0x60
    const SpanCase cases[] = {
        {kPsmCt16s, kPsmZ24, 2, 0, kStd, 0, kPsmCt32, 0, 1, kNearest, kRepeat, 0, 0, 1, 1, 0},
        {kPsmCt16s, kPsmZ24, 2, 0, kSrc, 0, kPsmCt32, 0, 1, kLinear, kRepeat, 0, 0, 1, 1, 0},
        {kPsmCt32, kPsmZ32, 3, 0, kAdd, 0, kPsmCt24, 1, 0, kNearest, kClampBoth, 1, 1, 0, 0, 0},
        {kPsmCt24, kPsmZ16s, 2, 1, kSub, 0, kPsmCt16, 2, 1, kLinear, kClampBoth, 0, 0, 1, 0, 0xFF00FF},
        {kPsmCt16, kPsmZ32, 1, 0, kFix, kAlphaTest, kPsmT8, 3, 1, kNearest, kRepeat, 0, 1, 0, 1, 0x80000000u},
        {kPsmCt32, kPsmZ24, 2, 0, kDstA, kAlphaTest | 1 << 12, kPsmT4, 0, 1, kLinearK, kRepeat, 1, 0, 1, 0, 0},
        {kPsmCt32, kPsmZ16, 0, 0, kStd, 0, kPsmCt32, 0, 1, kNearest, kRepeat, 0, 0, 1, 0, 0},
        {kPsmCt16s, kPsmZ16s, 3, 0, kStd, kAlphaTest | 2 << 12, kPsmCt32, 1, 1, kMip, kRepeat, 0, 0, 1, 1, 0},
        {kPsmCt32, kPsmZ32, 2, 0, kStd, kAlphaTest | 3 << 12 | 1 << 14, kPsmCt32, 2, 1, kTrilinear, kClampBoth, 0, 0, 1, 0, 0},
        {kPsmCt32, kPsmZ24, 2, 0, kAdd, 1 << 14 | 1 << 15, kPsmCt16, 3, 0, kNearest, kRegion, 0, 0, 0, 0, 0},
        {kPsmCt16s, kPsmZ24, 3, 0, kStd, 1 << 14, kPsmT8, 0, 1, kLinear, kRegionRepeat, 1, 1, 1, 1, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        std::vector<uint8_t> image[2];
        for (int staged = 0; staged < 2; ++staged) {
            GsRaster_SetStagedSpans(staged != 0);
            DrawSpanCase(cases[i], 99 + uint32_t(i));
            image[staged].assign(GsMem_Base(), GsMem_Base() + kGsMemBytes);
        }
        EXPECT_TRUE(image[0] == image[1]);
    }
    GsRaster_SetStagedSpans(true);
}

// A 256 x 256 texture of noise, several pages wide and tall in every
// format, drawn one texel to a pixel (and a sub-texel off for the bilinear
// filter, across its wrapped edges): the spans read every texel from where
// the pixel loop, through the page tables, reads it.
TEST(GsStagedSpans, EveryTexelOfAManyPageTextureIsReadFromItsPlace)
{
    const uint32_t formats[] = {kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16s, kPsmT8, kPsmT4, kPsmT8h, kPsmT4hl, kPsmT4hh};
    const uint32_t texBlock = 64 * 32, clutBlock = 120 * 32;
    for (uint32_t psm : formats)
        for (int linear = 0; linear < 2; ++linear) {
            SCOPED_TRACE(testing::Message() << "format " << psm << (linear ? " bilinear" : " nearest"));
            std::vector<uint8_t> frame[2];
            for (int staged = 0; staged < 2; ++staged) {
                GsRaster_SetStagedSpans(staged != 0);
                Clean();
                uint32_t seed = 777 + psm;
                for (uint32_t i = texBlock * 256; i < (clutBlock + 4) * 256; ++i)
                    GsMem_Base()[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
                Gs_WriteRegister(kGsTexa, 0x30 | 0xD0ull << 32);
                Gs_WriteRegister(kGsTex0_1, Tex0(texBlock, 4, psm, 8, 8) | uint64_t(clutBlock) << 37 | 1ull << 61);
                Gs_WriteRegister(kGsTex1_1, linear ? 1 | 1 << 5 : 1);
                Gs_WriteRegister(kGsClamp_1, 0);
                // UV from a sub-texel offset on, 37 texels in, so that the
                // bilinear taps cross the texture's wrapped edges.
                const uint32_t u0 = linear ? 37 * 16 + 5 : 0, v0 = linear ? 11 * 16 + 13 : 0;
                Gs_WriteRegister(kGsPrim, 6 | 1 << 4 | 1 << 8);
                Gs_WriteRegister(kGsRgbaq, Rgba(128, 128, 128, 128));
                Gs_WriteRegister(kGsUv, u0 | uint64_t(v0) << 16);
                Gs_WriteRegister(kGsXyz2, Xy(0, 0));
                Gs_WriteRegister(kGsUv, (u0 + 256 * 16) | uint64_t(v0 + 256 * 16) << 16);
                Gs_WriteRegister(kGsXyz2, Xy(256, 256));
                Gs_Flush();
                frame[staged].assign(GsMem_Base(), GsMem_Base() + 4 * 8 * kGsPageBytes);
            }
            EXPECT_TRUE(frame[0] == frame[1]);
        }
    GsRaster_SetStagedSpans(true);
}

// A texture in the page right after the depth buffer is not taken for the
// buffers' own memory: its triangles are queued together, not drawn one by
// one as a primitive that samples its own target is.
TEST(GsStagedSpans, ATextureJustPastTheBuffersIsDrawnInOneBatch)
{
    Clean();
    // 640 x 448: a 16-bit frame in pages 70-139, 24-bit depth in 140-279.
    Gs_WriteRegister(kGsFrame_1, 70 | 10ull << 16 | uint64_t(kPsmCt16s) << 24);
    Gs_WriteRegister(kGsZbuf_1, 140 | uint64_t(kPsmZ24 & 15) << 24);
    Gs_WriteRegister(kGsScissor_1, 639ull << 16 | 447ull << 48);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 2 << 17);
    uint32_t tex[8 * 8];
    for (uint32_t& t : tex)
        t = 0x80402010u;
    Upload(280 * 32, 1, kPsmCt32, 8, 8, tex, sizeof tex);
    Gs_WriteRegister(kGsTex0_1, Tex0(280 * 32, 1, kPsmCt32, 3, 3));
    Gs_Flush();
    const GsStats before = Gs_GetStats();
    Gs_WriteRegister(kGsPrim, 3 | 1 << 4 | 1 << 8);
    for (int i = 0; i < 50; ++i) {
        Gs_WriteRegister(kGsRgbaq, Rgba(128, 128, 128, 128));
        Gs_WriteRegister(kGsXyz2, Xy(i * 10, 0, 5));
        Gs_WriteRegister(kGsXyz2, Xy(i * 10 + 9, 0, 5));
        Gs_WriteRegister(kGsXyz2, Xy(i * 10, 9, 5));
    }
    Gs_Flush();
    const GsStats after = Gs_GetStats();
    EXPECT_EQ(after.primitives - before.primitives, 50u);
    EXPECT_EQ(after.batches - before.batches, 1u);
    EXPECT_EQ(GsMem_ReadPixel({70 * 32, 10, kPsmCt16s}, 1, 1), 0x8000u | (0x10 >> 3) | (0x20 >> 3) << 5 | (0x40 >> 3) << 10);
}

// A frame in an 8-bit format has 8-bit units: drawing into it writes one
// byte a pixel, inside the buffer, not a 32-bit word at four times the unit.
TEST(GsStagedSpans, AFrameOfEightBitUnitsIsWrittenAByteAPixel)
{
    Clean(kPsmT8);
    std::vector<uint8_t> before(GsMem_Base(), GsMem_Base() + kGsMemBytes);
    Sprite(100, 40, 104, 44, Rgba(200, 100, 50, 128));
    Gs_Flush();
    size_t changed = 0, last = 0;
    for (size_t i = 0; i < kGsMemBytes; ++i)
        if (GsMem_Base()[i] != before[i]) {
            ++changed;
            last = i;
        }
    EXPECT_EQ(changed, 16u);
    EXPECT_LT(last, 128u * 64u * 4u); // inside the first rows of pages
    EXPECT_EQ(GsMem_ReadPixel({0, 4, kPsmT8}, 101, 41), 200u);
}

} // namespace
