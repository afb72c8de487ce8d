// The rasteriser's fast arithmetic against its reference: the plane set-up
// without 128-bit division against the one with it, and spans drawn many
// pixels at a time against the pixel-by-pixel loop, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Platform/gs/gs_raster.h"
#include "gs_test_util.h"

using namespace gstest;

namespace {

bool Same(const GsPlaneValues& a, const GsPlaneValues& b) { return a.base == b.base && a.dx == b.dx && a.dy == b.dy; }

TEST(GsPlaneSetUp, MatchesTheFullDivisionOverRandomAndExtremeInputs)
{
    std::mt19937_64 rng(78);
    auto in = [&](int64_t lim) { return int64_t(rng() % uint64_t(2 * lim + 1)) - lim; };
    // Coordinate and value ranges: the vertices' own, then past what the
    // narrow path takes (it must hand those to the full division).
    const struct {
        int64_t coord, value, det;
    } ranges[] = {
        {1 << 15, int64_t(1) << 32, int64_t(1) << 34},
        {1 << 4, 255, 3},
        {1 << 20, int64_t(1) << 40, int64_t(1) << 43},
        {1 << 24, int64_t(1) << 44, int64_t(1) << 50},
    };
    int checked = 0;
    for (const auto& r : ranges)
        for (int i = 0; i < 20000; ++i) {
            int32_t x[3], y[3];
            int64_t val[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = int32_t(in(r.coord));
                y[k] = int32_t(in(r.coord));
                val[k] = in(r.value);
            }
            // Small divisors often: remainders and signs change most there.
            const int64_t det = (i & 3) == 0 ? 1 + int64_t(rng() % 17) : 1 + int64_t(rng() % uint64_t(r.det));
            ASSERT_TRUE(Same(GsRaster_SetUpPlane(x, y, val, det, false), GsRaster_SetUpPlane(x, y, val, det, true)))
                << x[0] << "," << y[0] << " " << x[1] << "," << y[1] << " " << x[2] << "," << y[2] << " values " << val[0]
                << " " << val[1] << " " << val[2] << " det " << det;
            const bool along = (i & 1) != 0;
            ASSERT_TRUE(Same(GsRaster_SetUpAxisPlane(val[0], val[1], x[0], x[1], along, false),
                             GsRaster_SetUpAxisPlane(val[0], val[1], x[0], x[1], along, true)))
                << val[0] << " " << val[1] << " from " << x[0] << " to " << x[1];
            ++checked;
        }
    // The edges of the narrow path: numerators about +-2^62, divisors about
    // 2^43, gradients that clamp at +-2^62.
    const int64_t big = int64_t(1) << 31;
    const struct {
        int32_t x[3], y[3];
        int64_t val[3], det;
    } edges[] = {
        {{0, 1, 0}, {0, 0, 1}, {0, big, -big}, 1},
        {{0, 1 << 30, 0}, {0, 0, 1 << 30}, {0, big, -big}, 1},
        {{-(1 << 30), 1 << 30, 0}, {1 << 30, 0, -(1 << 30)}, {big, -big, big}, (int64_t(1) << 43) - 1},
        {{-(1 << 30), 1 << 30, 0}, {1 << 30, 0, -(1 << 30)}, {big, -big, big}, int64_t(1) << 43},
        {{0, 16, 0}, {0, 0, 16}, {0, 1, -1}, int64_t(1) << 62},
        {{5, -7, 3}, {-2, 9, 11}, {-3, 4, 0}, 7},
        // One value at every vertex: flat, up to where the base clamps.
        {{5, -7, 3}, {-2, 9, 11}, {0, 0, 0}, 7},
        {{5, -7, 3}, {-2, 9, 11}, {-9, -9, -9}, 7},
        {{0, 4000, 16}, {0, 30, 4000}, {0xFFFFFFFFll, 0xFFFFFFFFll, 0xFFFFFFFFll}, 3},
        {{1, 2, 3}, {7, 1, 5}, {int64_t(1) << 46, int64_t(1) << 46, int64_t(1) << 46}, 11},
        {{1, 2, 3}, {7, 1, 5}, {-(int64_t(1) << 50), -(int64_t(1) << 50), -(int64_t(1) << 50)}, 11},
    };
    for (const auto& e : edges)
        EXPECT_TRUE(Same(GsRaster_SetUpPlane(e.x, e.y, e.val, e.det, false), GsRaster_SetUpPlane(e.x, e.y, e.val, e.det, true)))
            << "det " << e.det;
    for (int32_t c1 : {-(1 << 30), -16, -1, 1, 17, 1 << 30})
        for (int64_t v1 : {-big * big, -big, int64_t(-1), int64_t(0), int64_t(1), big * 2, big * big})
            EXPECT_TRUE(Same(GsRaster_SetUpAxisPlane(3, v1, 0, c1, true, false), GsRaster_SetUpAxisPlane(3, v1, 0, c1, true, true)))
                << v1 << " over " << c1;
    EXPECT_EQ(checked, 80000);
}

// A render state drawn at random from everything the spans choose a loop
// by: buffer formats and places, depth and alpha tests, destination alpha,
// blending, fog, masks, dithering, texture format, palette, filter and wrap.
struct RandomState {
    uint32_t fpsm, fbp, zpsm, zbp, test, zmsk, fbmsk;
    uint64_t alpha, tex0, tex1, clamp, texa, scissor;
    uint32_t pabe, fba, colclamp, dthe;
};

RandomState MakeState(std::mt19937& rng)
{
    auto pick = [&](std::initializer_list<uint32_t> v) { return *(v.begin() + rng() % v.size()); };
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    RandomState s{};
    s.fpsm = pick({kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16s, kPsmCt16s});
    s.zpsm = pick({kPsmZ32, kPsmZ24, kPsmZ24, kPsmZ16, kPsmZ16s});
    // The frame at the bottom of memory, or in its last pages, so that its
    // addresses wrap past the end; the depth buffer and texture apart.
    s.fbp = chance(25) ? 496 : 0;
    s.zbp = 100;
    s.zmsk = chance(20);
    s.fbmsk = chance(80) ? 0 : pick({0x80000000u, 0x00FF00FFu, 0x07070707u, uint32_t(rng())});
    const uint32_t zte = chance(90), ztst = pick({0, 1, 1, 2, 2, 2, 3, 3});
    uint32_t test = zte << 16 | ztst << 17;
    if (chance(40))
        test |= 1 | (rng() % 8) << 1 | (rng() % 256) << 4 | (rng() % 4) << 12; // ATE, ATST, AREF, AFAIL
    if (chance(20))
        test |= 1u << 14 | (rng() % 2) << 15; // DATE, DATM
    s.test = test;
    const uint64_t kStd = 0 | 1 << 2 | 0 << 4 | 1 << 6;
    s.alpha = chance(50) ? kStd : uint64_t(rng() % 4 | (rng() % 4) << 2 | (rng() % 3) << 4 | (rng() % 4) << 6) | uint64_t(rng() % 256) << 32;
    const uint32_t tpsm = pick({kPsmCt32, kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16s, kPsmT8, kPsmT4, kPsmT8h, kPsmT4hl, kPsmT4hh});
    const uint32_t tw = 1 + rng() % 7, th = 1 + rng() % 7, tbw = 1 + rng() % 3;
    const uint32_t cpsm = pick({kPsmCt32, kPsmCt16}), csm = rng() % 2;
    // TEX0: TBP, TBW, PSM, TW, TH, TCC, TFX, CBP, CPSM, CSM, CLD (load now).
    s.tex0 = uint64_t(220 * 32) | uint64_t(tbw) << 14 | uint64_t(tpsm) << 20 | uint64_t(tw) << 26 | uint64_t(th) << 30 |
             uint64_t(rng() % 2) << 34 | uint64_t(rng() % 4) << 35 | uint64_t(300 * 32) << 37 | uint64_t(cpsm) << 51 |
             uint64_t(csm) << 55 | 1ull << 61;
    // TEX1: LCM 1 and a filter at a fixed level mostly (the wide spans'
    // case), else a level from Q or a mipmap (the general sampler's).
    const uint64_t mmag = rng() % 2, mmin = chance(80) ? rng() % 2 : 2 + rng() % 4;
    const int32_t k = chance(50) ? -int32_t(rng() % 64) : int32_t(rng() % 64);
    s.tex1 = uint64_t(chance(85)) | uint64_t(rng() % 3) << 2 | mmag << 5 | mmin << 6 | uint64_t(rng() % 4) << 19 |
             uint64_t(uint32_t(k) & 0xFFF) << 32;
    const uint32_t wms = chance(90) ? rng() % 2 : 2 + rng() % 2, wmt = chance(90) ? rng() % 2 : 2 + rng() % 2;
    s.clamp = wms | wmt << 2 | uint64_t(rng() % 64) << 4 | uint64_t(rng() % 64) << 14 | uint64_t(rng() % 64) << 24 |
              uint64_t(rng() % 64) << 34;
    s.texa = (rng() % 256) | uint64_t(rng() % 2) << 15 | uint64_t(rng() % 256) << 32;
    s.scissor = chance(70) ? (255ull << 16 | 255ull << 48)
                           : uint64_t(rng() % 64) | uint64_t(128 + rng() % 128) << 16 | uint64_t(rng() % 64) << 32 |
                                 uint64_t(128 + rng() % 128) << 48;
    s.pabe = chance(20);
    s.fba = chance(20);
    s.colclamp = chance(70);
    s.dthe = chance(40);
    return s;
}

// Local memory full of noise, then a few dozen primitives of every kind in
// the state: flat or Gouraud, with and without texture, fog and blending, UV
// or STQ, many of them larger than a tile and partly off the buffer.
void DrawRandomScene(const RandomState& s, uint32_t seed, const std::vector<uint8_t>& noise)
{
    Clean(s.fpsm);
    std::memcpy(GsMem_Base(), noise.data(), kGsMemBytes);
    std::mt19937 rng(seed);
    Gs_WriteRegister(kGsFrame_1, s.fbp | 4ull << 16 | uint64_t(s.fpsm) << 24 | uint64_t(s.fbmsk) << 32);
    Gs_WriteRegister(kGsZbuf_1, s.zbp | uint64_t(s.zpsm & 15) << 24 | uint64_t(s.zmsk) << 32);
    Gs_WriteRegister(kGsScissor_1, s.scissor);
    Gs_WriteRegister(kGsTest_1, s.test);
    Gs_WriteRegister(kGsAlpha_1, s.alpha);
    Gs_WriteRegister(kGsPabe, s.pabe);
    Gs_WriteRegister(kGsFba_1, s.fba);
    Gs_WriteRegister(kGsColclamp, s.colclamp);
    Gs_WriteRegister(kGsDthe, s.dthe);
    Gs_WriteRegister(kGsDimx, 0x1234ABCD5678EF01ull ^ (uint64_t(rng()) << 32 | rng()));
    Gs_WriteRegister(kGsFogcol, rng() & 0xFFFFFF);
    Gs_WriteRegister(kGsTexa, s.texa);
    Gs_WriteRegister(kGsTex0_1, s.tex0);
    Gs_WriteRegister(kGsMiptbp1_1, 240 * 32 | 1ull << 14 | uint64_t(250 * 32) << 20 | 1ull << 34);
    Gs_WriteRegister(kGsTex1_1, s.tex1);
    Gs_WriteRegister(kGsClamp_1, s.clamp);
    for (int i = 0; i < 48; ++i) {
        const uint32_t kind = rng() % 7;
        const uint64_t prim = kind | uint64_t(rng() & 1) << 3 | uint64_t(rng() % 4 != 0) << 4 | uint64_t(rng() & 1) << 5 |
                              uint64_t(rng() & 1) << 6 | uint64_t(rng() & 1) << 8;
        Gs_WriteRegister(kGsPrim, prim);
        const int n = kind == 0 ? 1 : kind <= 2 || kind == 6 ? 2 : 4;
        for (int v = 0; v < n; ++v) {
            Gs_WriteRegister(kGsRgbaq, Rgba(rng() & 255, rng() & 255, rng() & 255, rng() & 255, 0.25f + float(rng() % 100) / 40.0f));
            Gs_WriteRegister(kGsSt, uint64_t(0x3D000000u + (rng() & 0x3FFFFFF)) | uint64_t(0x3D000000u + (rng() & 0x3FFFFFF)) << 32);
            Gs_WriteRegister(kGsUv, (rng() & 0x3FFF) | (rng() & 0x3FFF) << 16);
            Gs_WriteRegister(kGsFog, uint64_t(rng() & 255) << 56);
            Gs_WriteRegister(kGsXyz2, Xyz(int32_t(rng() % (320 * 16)) - 480, int32_t(rng() % (320 * 16)) - 480, rng()));
        }
    }
    Gs_Flush();
}

// Every span width the processor has, and the stages one pixel at a time,
// store exactly what the pixel-by-pixel loop stores.
TEST(GsWideSpans, EveryWidthWritesWhatThePixelLoopWrites)
{
    std::vector<uint8_t> noise(kGsMemBytes);
    uint32_t h = 12345;
    for (uint8_t& b : noise) {
        h = h * 1103515245u + 12345u;
        b = uint8_t(h >> 16);
    }
    std::vector<GsSpanWidth> widths{kGsSpanPlain};
    if (GsRaster_HasSpanWidth(kGsSpanWide8))
        widths.push_back(kGsSpanWide8);
    else
        EXPECT_FALSE(GsRaster_SetSpanWidth(kGsSpanWide8));
    const GsSpanWidth before = GsRaster_GetSpanWidth();
    std::mt19937 rng(2026);
    std::vector<uint8_t> reference;
    int changed = 0;
    for (int c = 0; c < 160; ++c) {
        const RandomState s = MakeState(rng);
        const uint32_t seed = rng();
        GsRaster_SetStagedSpans(false);
        DrawRandomScene(s, seed, noise);
        reference.assign(GsMem_Base(), GsMem_Base() + kGsMemBytes);
        changed += reference != noise;
        GsRaster_SetStagedSpans(true);
        for (GsSpanWidth w : widths) {
            ASSERT_TRUE(GsRaster_SetSpanWidth(w));
            DrawRandomScene(s, seed, noise);
            const uint8_t* m = GsMem_Base();
            const size_t at = size_t(std::mismatch(reference.begin(), reference.end(), m).first - reference.begin());
            ASSERT_EQ(at, size_t(kGsMemBytes)) << "state " << c << ", width " << int(w) << ": first different byte at " << at
                                              << " (frame psm " << s.fpsm << ", depth psm " << s.zpsm << ", test "
                                              << std::hex << s.test << ", alpha " << s.alpha << ", tex0 " << s.tex0
                                              << ", tex1 " << s.tex1 << ")";
        }
    }
    // Most scenes draw something: a comparison of untouched memory would pass
    // whatever the spans did.
    EXPECT_GT(changed, 140);
    GsRaster_SetSpanWidth(before);
}

} // namespace
