// The shown picture: the read circuits and their merge, PNG output and the
// golden scene, the double-buffer record and the graphics options.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_graph.h"
#include "Platform/host/host.h"
#include "gs_test_util.h"

using namespace gstest;

namespace {

// Packs the page into bits 0 to 8, the width in units of 64 pixels into bits 9 to 14 and the
// format from bit 15. Nothing is masked, so a page above 511 would spill into the width.
uint64_t Dispfb(uint32_t page, uint32_t fbw, uint32_t psm) { return page | fbw << 9 | uint64_t(psm) << 15; }
// Width and height are stored less one, and the width counts video clocks: 64 pixels at magh 3
// take 4 clocks each and are stored as 255. Neither size may be 0, because the subtraction would
// wrap.
uint64_t Display(uint32_t dx, uint32_t dy, uint32_t magh, uint32_t w, uint32_t h)
{
    return dx | uint64_t(dy) << 12 | uint64_t(magh) << 23 | uint64_t((w * (magh + 1)) - 1) << 32 | uint64_t(h - 1) << 44;
}

TEST(GsDisplay, CircuitTwoAloneAndTheFlickerFilterMerge)
{
    Clean();
    Gs_WriteRegister(kGsFrame_1, 0 | 1ull << 16);
    // Limits drawing to x and y from 0 to 63; the upper bounds are inclusive.
    Gs_WriteRegister(kGsScissor_1, 63ull << 16 | 63ull << 48);
    Sprite(0, 0, 64, 1, Rgba(200, 100, 0, 128));
    Sprite(0, 1, 64, 2, Rgba(0, 100, 200, 128));
    Gs_WritePrivileged(kGsDispfb2, Dispfb(0, 1, kPsmCt32));
    Gs_WritePrivileged(kGsDisplay2, Display(636, 50, 3, 64, 4));
    // Bit 1 turns circuit 2 on, and bit 5 takes the blend factor from the register's ALP field
    // instead of from the pixels.
    Gs_WritePrivileged(kGsPmode, 0x02 | 0x20);
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    ASSERT_EQ(pic.width, 64);
    ASSERT_EQ(pic.height, 4);
    EXPECT_EQ(pic.rgb[0], 200);
    EXPECT_EQ(pic.rgb[64 * 3 + 2], 200);
    // Circuit 1 one line lower at ALP 0x80: each line blends with the one above.
    Gs_WritePrivileged(kGsDispfb1, Dispfb(0, 1, kPsmCt32));
    Gs_WritePrivileged(kGsDisplay1, Display(636, 51, 3, 64, 4));
    Gs_WritePrivileged(kGsPmode, 0x03 | 0x20 | 0x80 << 8);
    Gs_ReadDisplay(&pic);
    EXPECT_EQ(pic.rgb[0], 200);                    // line 0: circuit 2 alone
    EXPECT_EQ(pic.rgb[64 * 3], (200 * 128 + 127) / 255); // line 1: half of line 0's red
    EXPECT_EQ(pic.rgb[64 * 3 + 2], (200 * 127 + 127) / 255);
    // Both circuits off: the background colour.
    Gs_WritePrivileged(kGsPmode, 0);
    Gs_WritePrivileged(kGsBgcolor, 0x00FF0010);
    Gs_ReadDisplay(&pic);
    EXPECT_EQ(pic.width, 640);
    // The register holds red in its lowest byte and blue in its third, while the picture stores
    // red first.
    EXPECT_EQ(pic.rgb[0], 0x10);
    EXPECT_EQ(pic.rgb[2], 0xFF);
    // Taking the flag also clears it, so the second call gives false.
    EXPECT_TRUE(Gs_TakeDisplayChanged());
    EXPECT_FALSE(Gs_TakeDisplayChanged());
}

// A missing file gives an empty vector, which the golden test uses to tell that there is no
// reference yet.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A small scene of every primitive kind with Gouraud shading, a texture with
// a palette, blending, fog and depth, shown from a 16-bit frame buffer.
void DrawGoldenScene()
{
    Clean(kPsmCt16s);
    Gs_WriteRegister(kGsFrame_1, 0 | 2ull << 16 | uint64_t(kPsmCt16s) << 24);
    Gs_WriteRegister(kGsZbuf_1, 20 | uint64_t(kPsmZ24 & 15) << 24);
    Gs_WriteRegister(kGsScissor_1, 127ull << 16 | 95ull << 48);
    // Offsets are in sixteenths of a pixel, hence the shift by 4. They put the middle of the 128
    // by 96 picture at 2048, 2048, and the lambda at adds the same origin to scene coordinates.
    Gs_WriteRegister(kGsXyoffset_1, (2048ull - 64) << 4 | ((2048ull - 48) << 4) << 32);
    // The depth test is on but passes everything, so the background sprite resets the depth to 0.
    // After it the test becomes greater-or-equal, and the depths rise from 100 to 500, so later
    // shapes cover earlier ones.
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 1 << 17);
    const int ox = 2048 - 64, oy = 2048 - 48;
    auto at = [&](int x, int y, uint32_t z = 0) { return Xy(ox + x, oy + y, z); };
    Sprite(ox, oy, ox + 128, oy + 96, Rgba(20, 30, 60, 128), 0);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 2 << 17);
    // Gouraud triangle, depth-tested.
    Gs_WriteRegister(kGsPrim, 3 | 1 << 3);
    Gs_WriteRegister(kGsRgbaq, Rgba(255, 0, 0, 128));
    Gs_WriteRegister(kGsXyz2, at(4, 4, 100));
    Gs_WriteRegister(kGsRgbaq, Rgba(0, 255, 0, 128));
    Gs_WriteRegister(kGsXyz2, at(70, 10, 100));
    Gs_WriteRegister(kGsRgbaq, Rgba(0, 0, 255, 128));
    Gs_WriteRegister(kGsXyz2, at(20, 60, 100));
    // A textured strip with an 8-bit palette texture, modulated and blended.
    uint32_t pal[256];
    for (uint32_t i = 0; i < 256; ++i) {
        // The palette is stored with bits 3 and 4 of the index swapped: entry 8 goes to place 16,
        // entry 16 to place 8, and 24 stays.
        uint32_t p = (i & 0xE7) | ((i & 8) << 1) | ((i & 16) >> 1);
        pal[p] = (i * 4 & 255) | ((255 - i) << 8) | ((i * 2 & 255) << 16) | 0x60000000u;
    }
    uint8_t tex[16 * 16];
    // x ^ y gives the high half of the byte and x the low half, so the 256 texels use each palette
    // entry exactly once.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex[y * 16 + x] = uint8_t((x ^ y) * 16 + x);
    Upload(3000, 1, kPsmCt32, 16, 16, pal, sizeof pal);
    Upload(2500, 2, kPsmT8, 16, 16, tex, sizeof tex);
    // The 1 at bit 61 loads the palette when this register is written, so the palette upload has
    // to come first. 2500 and 3000 count 256-byte blocks, 32 to a page, which puts them on pages
    // 78 and 93, clear of the frame and the depth buffer.
    Gs_WriteRegister(kGsTex0_1, 2500 | 2ull << 14 | uint64_t(kPsmT8) << 20 | 4ull << 26 | 4ull << 30 | 1ull << 34 |
                                    uint64_t(3000) << 37 | 1ull << 61);
    Gs_WriteRegister(kGsTex1_1, 1 | 1 << 5);
    // Selects (source - destination) * source alpha / 128 + destination. The palette's alpha of
    // 0x60, modulated by 128, stays 96, so the strip covers three quarters of what lies under it.
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6);
    Gs_WriteRegister(kGsPrim, 4 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8);
    // Columns are x, y, u and v. Texture coordinates are in sixteenths of a texel, so 256 is the
    // full 16 texels.
    const int sv[4][4] = {{60, 40, 0, 0}, {120, 36, 256, 0}, {64, 90, 0, 256}, {124, 80, 256, 256}};
    for (const auto& v : sv) {
        Gs_WriteRegister(kGsRgbaq, Rgba(128 + uint32_t(v[2] / 4), 128, 128 - uint32_t(v[3] / 4), 128));
        Gs_WriteRegister(kGsUv, uint64_t(v[2]) | uint64_t(v[3]) << 16);
        Gs_WriteRegister(kGsXyz2, at(v[0], v[1], 200));
    }
    // Fogged fan, lines and points.
    Gs_WriteRegister(kGsFogcol, 0x808080);
    Gs_WriteRegister(kGsPrim, 5 | 1 << 5);
    Gs_WriteRegister(kGsRgbaq, Rgba(250, 250, 0, 128));
    const int fan[5][2] = {{30, 80}, {10, 70}, {20, 92}, {45, 94}, {55, 72}};
    // The factor in the top byte runs from 0 to 240. 0 gives the pure fog colour, so the fan's
    // shared first vertex is grey and the last is nearly the plain yellow.
    for (int i = 0; i < 5; ++i)
        Gs_WriteRegister(kGsXyzf2, at(fan[i][0], fan[i][1], 300) | uint64_t(i * 60) << 56);
    Gs_WriteRegister(kGsPrim, 2 | 1 << 3);
    for (int i = 0; i < 6; ++i) {
        Gs_WriteRegister(kGsRgbaq, Rgba(uint32_t(i * 40), 255, uint32_t(255 - i * 40), 128));
        Gs_WriteRegister(kGsXyz2, at(80 + (i % 2) * 40, 4 + i * 5, 400));
    }
    Gs_WriteRegister(kGsPrim, 0);
    Gs_WriteRegister(kGsRgbaq, Rgba(255, 255, 255, 128));
    for (int i = 0; i < 8; ++i)
        Gs_WriteRegister(kGsXyz2, at(4 + i * 3, 90, 500));
    Gs_WritePrivileged(kGsDispfb2, Dispfb(0, 2, kPsmCt16s));
    Gs_WritePrivileged(kGsDisplay2, Display(636, 50, 3, 128, 96));
    Gs_WritePrivileged(kGsPmode, 0x02 | 0x20);
}

TEST(GsDisplay, GoldenSceneGivesTheSamePngBytes)
{
    DrawGoldenScene();
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    std::string out = testing::TempDir() + "gs_golden_scene.png";
    std::string error;
    ASSERT_TRUE(Gs_WritePng(pic, out, &error)) << error;
    // The reference is found beside this source file through __FILE__, so the source tree has to
    // be present at run time.
    std::string golden = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/golden/gs_scene.png";
    std::vector<uint8_t> want = ReadFile(golden), got = ReadFile(out);
    ASSERT_FALSE(got.empty());
    // Without a reference the new picture becomes the reference and the test counts as skipped. To
    // accept a changed scene, delete the old file and run the test once.
    if (want.empty()) {
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(got.data()), std::streamsize(got.size()));
        GTEST_SKIP() << "wrote the golden picture " << golden;
    }
    // Compares the encoded files, so a change in how the PNG is written fails here even if the
    // pixels are the same.
    EXPECT_EQ(got, want) << "the scene no longer draws as " << golden << " (new picture in " << out << ")";
}

TEST(GsDisplay, DoubleBufferRecordAndVerticalBlank)
{
    GsDoubleBuffer db;
    sceGsSetDefDBuff(&db, kPsmCt16s, 640, 448, 2, kPsmZ24, 1);
    // The low 15 bits of the tag count the register writes that follow it. Fourteen and the tag
    // itself make the 15 quadwords sent below.
    EXPECT_EQ(db.draw[0].giftag[0] & 0x7FFF, 14u);
    EXPECT_EQ(db.draw[0].frame.address, kGsFrame_1);
    EXPECT_EQ(db.draw[0].frame.data & 0x1FF, 70u);   // draw buffer 0 fills buffer 1 (573,440 bytes on)
    EXPECT_EQ(db.display[1].dispfb & 0x1FF, 70u);
    // Depth follows the two frame buffers: 640 * 448 * 2 bytes are 70 pages of 8,192, so it starts
    // at page 140.
    EXPECT_EQ(db.draw[1].zbuf.data & 0x1FF, 140u);
    EXPECT_EQ(db.draw[0].clear[1].data, 6u);
    // The draw environment and its clear, sent as one DIRECT block, clear the screen.
    Clean(kPsmCt16s);
    db.draw[0].clear[2].data = Rgba(0, 248, 0, 0);
    Gif_Send(kGifPath2, &db.draw[0], 15);
    Gs_Flush();
    // Buffers are addressed in blocks, 32 to a page. The bottom right pixel shows that the clear
    // reached the far corner, and green 248 becomes 31 in the 5-bit field.
    EXPECT_EQ(GsMem_ReadPixel({70 * 32, 10, kPsmCt16s}, 639, 447), 31u << 5);
    // A vertical blank flips the field and raises vertical-blank start.
    Host_GetOptions().paced = false;
    // Compared as a difference, since earlier tests may have left the count above zero.
    uint64_t before = Intc_GetPending(kIntcVblankStart);
    int f0 = Gs_Vblank(), f1 = Gs_Vblank();
    EXPECT_NE(f0, f1);
    EXPECT_EQ(Intc_GetPending(kIntcVblankStart), before + 2);
    Host_GetOptions().paced = true;
}

TEST(GsOptions, GraphicsOptionsAreParsedAndMalformedOnesRefused)
{
    // Takes the strings by value, so the pointers in argv stay good and writable until the parser
    // returns.
    auto parse = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return Host_ParseArgs(int(argv.size()), argv.data());
    };
    ASSERT_TRUE(parse({"game", "--headless", "--fullscreen", "--window-scale", "2", "--screenshot-dir", "/tmp/s",
                       "--dump-frames", "3:9", "/tmp/d"}));
    HostOptions& o = Host_GetOptions();
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowScale, 2);
    EXPECT_EQ(o.screenshotDir, "/tmp/s");
    EXPECT_EQ(o.dumpFirst, 3);
    EXPECT_EQ(o.dumpLast, 9);
    EXPECT_EQ(o.dumpDir, "/tmp/d");
    // A range that runs backwards, one with no colon, a missing folder, a negative scale and a
    // scale that is no number. The shortest list has three entries, so bad[2] in the message
    // exists for each.
    for (auto bad : {std::vector<std::string>{"game", "--dump-frames", "9:3", "/tmp"},
                     {"game", "--dump-frames", "3", "/tmp"}, {"game", "--dump-frames", "1:2"},
                     {"game", "--window-scale", "-1"}, {"game", "--window-scale", "x"}})
        EXPECT_FALSE(parse(bad)) << bad[1] << " " << bad[2];
    // The options are shared by the whole program, so the defaults go back in before another test
    // runs.
    o = HostOptions{};
}

} // namespace

namespace {

// The shown picture worked out pixel by pixel from GsMem_ReadPixel: the
// display's row-at-a-time read must give these bytes exactly.
uint32_t PlainCircuitPixel(uint64_t dispfb, uint32_t x, uint32_t y)
{
    GsBuffer b{uint32_t(dispfb & 511) * 32, uint32_t(dispfb >> 9 & 63), uint32_t(dispfb >> 15 & 31)};
    // The start offsets are added first and the sum wraps at 2048: an offset of 2000 and an x of
    // 60 read column 12.
    uint32_t v = GsMem_ReadPixel(b, (uint32_t(dispfb >> 32 & 2047) + x) & 2047, (uint32_t(dispfb >> 43 & 2047) + y) & 2047);
    switch (b.psm) {
    case kPsmCt16: case kPsmCt16s:
        // Five-bit channels move up to eight bits with the low three left zero, so 31 becomes 248.
        // The top bit becomes alpha 0x80.
        return ((v & 31) << 3) | (((v >> 5) & 31) << 11) | (((v >> 10) & 31) << 19) | ((v & 0x8000) ? 0x80000000u : 0);
    // This format stores no alpha. The 0x80 put in here is doubled by the merge and capped at 255,
    // which makes the pixel opaque.
    case kPsmCt24: return (v & 0xFFFFFF) | 0x80000000u;
    default: return v;
    }
}

GsPicture PlainDisplay()
{
    uint64_t pmode = Gs_ReadPrivileged(kGsPmode);
    uint32_t bg = uint32_t(Gs_ReadPrivileged(kGsBgcolor) & 0xFFFFFF);
    bool en1 = pmode & 1, en2 = pmode >> 1 & 1, mmod = pmode >> 5 & 1, slbg = pmode >> 7 & 1;
    uint32_t alp = uint32_t(pmode >> 8 & 255);
    uint64_t fb[2] = {Gs_ReadPrivileged(kGsDispfb1), Gs_ReadPrivileged(kGsDispfb2)};
    uint64_t disp[2] = {Gs_ReadPrivileged(kGsDisplay1), Gs_ReadPrivileged(kGsDisplay2)};
    auto magh = [&](int c) { return int(disp[c] >> 23 & 15) + 1; };
    auto magv = [&](int c) { return int(disp[c] >> 27 & 3) + 1; };
    // Undoes the packing in Display: 2,560 clocks at 4 to a pixel are 640 pixels.
    auto width = [&](int c) { return int((disp[c] >> 32 & 4095) + 1) / magh(c); };
    auto height = [&](int c) { return int((disp[c] >> 44 & 2047) + 1) / magv(c); };
    // The picture takes its size and origin from circuit 2 when that is on, and otherwise from
    // circuit 1.
    int ref = en2 ? 1 : 0;
    GsPicture pic;
    pic.width = std::min(width(ref), 2048);
    pic.height = std::min(height(ref), 2048);
    pic.rgb.assign(size_t(pic.width) * pic.height * 3, 0);
    int ox[2], oy[2];
    for (int c = 0; c < 2; ++c) {
        // How far the circuit starts from the reference, in its own pixels. A start 148 clocks to
        // the right at 4 clocks each is 37 pixels; a circuit further left gives a negative number,
        // and its first columns fall outside the picture.
        ox[c] = (int(disp[c] & 4095) - int(disp[ref] & 4095)) / magh(c);
        oy[c] = (int(disp[c] >> 12 & 2047) - int(disp[ref] >> 12 & 2047)) / magv(c);
    }
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            int x1 = x - ox[0], y1 = y - oy[0], x2 = x - ox[1], y2 = y - oy[1];
            bool has2 = en2 && x2 >= 0 && x2 < width(1) && y2 >= 0 && y2 < height(1);
            bool has1 = en1 && x1 >= 0 && x1 < width(0) && y1 >= 0 && y1 < height(0);
            // What circuit 1 is blended over: circuit 2's pixel, or the background colour where
            // circuit 2 does not reach or the background bit is set.
            uint32_t lower = has2 && !slbg ? PlainCircuitPixel(fb[1], uint32_t(x2), uint32_t(y2)) : bg, c = lower;
            if (has1) {
                uint32_t top = PlainCircuitPixel(fb[0], uint32_t(x1), uint32_t(y1));
                // Either the fixed factor from the register or the pixel's own alpha, where 0x80
                // already stands for full cover: twice 128 is 256, capped at 255.
                uint32_t a = mmod ? alp : std::min<uint32_t>(255, (top >> 24) * 2);
                c = 0;
                for (int sh = 0; sh < 24; sh += 8)
                    c |= ((((top >> sh) & 255) * a + ((lower >> sh) & 255) * (255 - a) + 127) / 255) << sh;
            } else if (!has2) {
                c = bg;
            }
            uint8_t* p = &pic.rgb[(size_t(y) * pic.width + x) * 3];
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
        }
    return pic;
}

// Adds the start column at bit 32 and the start line at bit 43, 11 bits each, which allows up to
// 2047.
uint64_t DispfbAt(uint32_t page, uint32_t fbw, uint32_t psm, uint32_t dbx, uint32_t dby)
{
    return Dispfb(page, fbw, psm) | uint64_t(dbx) << 32 | uint64_t(dby) << 43;
}

} // namespace

TEST(GsDisplay, TheRowReadGivesThePixelByPixelPictureInEveryFormatOffsetAndMerge)
{
    // An unused circuit has zeros in its registers. The cases cover the formats, wrapping offsets,
    // the two circuits shifted against each other and one buffer read through both.
    struct Case {
        const char* what;
        uint64_t pmode, dispfb1, display1, dispfb2, display2;
    } cases[] = {
        {"32-bit, circuit 2 alone", 0x02 | 0x20, 0, 0, Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"24-bit", 0x02 | 0x20, 0, 0, Dispfb(40, 10, kPsmCt24), Display(636, 50, 3, 640, 448)},
        {"16-bit", 0x02 | 0x20, 0, 0, Dispfb(70, 10, kPsmCt16), Display(636, 50, 3, 640, 448)},
        {"16-bit signed layout", 0x02 | 0x20, 0, 0, Dispfb(100, 10, kPsmCt16s), Display(636, 50, 3, 640, 448)},
        {"a depth format, read as it is", 0x02 | 0x20, 0, 0, Dispfb(20, 10, kPsmZ32), Display(636, 50, 3, 200, 100)},
        {"an 8-bit format", 0x02 | 0x20, 0, 0, Dispfb(20, 4, kPsmT8), Display(636, 50, 3, 200, 100)},
        {"offsets wrapping at 2048", 0x02 | 0x20, 0, 0, DispfbAt(8, 5, kPsmCt32, 2000, 2030), Display(636, 50, 3, 320, 100)},
        {"16-bit wrapping at 2048", 0x02 | 0x20, 0, 0, DispfbAt(8, 5, kPsmCt16s, 1990, 2040), Display(636, 50, 3, 320, 100)},
        {"the top of memory wrapping", 0x02 | 0x20, 0, 0, Dispfb(500, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"width 0 buffer", 0x02 | 0x20, 0, 0, Dispfb(10, 0, kPsmCt16), Display(636, 50, 3, 100, 60)},
        {"circuit 1 alone, its own alpha", 0x01, Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448), 0, 0},
        {"both, circuit 1 shifted and blended at ALP", 0x03 | 0x20 | 0x60 << 8, DispfbAt(30, 8, kPsmCt16s, 3, 5),
         Display(636 + 4 * 37, 50 + 11, 3, 300, 200), Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"both, circuit 1 left of and above circuit 2", 0x03, Dispfb(30, 8, kPsmCt32), Display(636, 50, 3, 500, 400),
         Dispfb(0, 10, kPsmCt24), Display(636 + 4 * 60, 50 + 30, 3, 300, 200)},
        {"both, background for circuit 2", 0x03 | 0x80, Dispfb(30, 8, kPsmCt32), Display(636 + 4 * 10, 50, 3, 500, 400),
         Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"circuit 1 right of the picture", 0x03 | 0x20 | 0x80 << 8, Dispfb(30, 8, kPsmCt32),
         Display(636 + 4 * 700, 50, 3, 100, 100), Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"magnified 2 across", 0x02 | 0x20, 0, 0, Dispfb(0, 5, kPsmCt16), Display(636, 50, 1, 320, 224)},
        // One buffer through both circuits, a line apart, blended half and half.
        {"the flicker filter, 16-bit", 0x03 | 0x20 | 0x80 << 8, Dispfb(0, 10, kPsmCt16s), Display(636, 51, 3, 640, 448),
         Dispfb(0, 10, kPsmCt16s), Display(636, 50, 3, 640, 448)},
        {"the flicker filter, 32-bit", 0x03 | 0x20 | 0x80 << 8, Dispfb(0, 10, kPsmCt32), Display(636, 51, 3, 640, 448),
         Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"circuit 1 a line higher on the same buffer", 0x03 | 0x20 | 0x80 << 8, Dispfb(0, 10, kPsmCt32),
         Display(636, 49, 3, 640, 448), Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
        {"the same buffer a column apart", 0x03 | 0x20 | 0x80 << 8, Dispfb(0, 10, kPsmCt32),
         Display(640, 51, 3, 640, 448), Dispfb(0, 10, kPsmCt32), Display(636, 50, 3, 640, 448)},
    };
    Clean();
    uint32_t x = 12345;
    uint8_t* mem = GsMem_Base();
    // Fills memory with a fixed pseudo-random sequence, so a read from a wrong address almost
    // surely shows, and a failure repeats on the next run. The top byte is used because the low
    // bits of such a generator repeat quickly.
    for (uint32_t i = 0; i < kGsMemBytes; ++i) {
        x = x * 1664525u + 1013904223u;
        mem[i] = uint8_t(x >> 24);
    }
    Gs_WritePrivileged(kGsBgcolor, 0x00336699);
    for (const Case& c : cases) {
        Gs_WritePrivileged(kGsDispfb1, c.dispfb1);
        Gs_WritePrivileged(kGsDisplay1, c.display1);
        Gs_WritePrivileged(kGsDispfb2, c.dispfb2);
        Gs_WritePrivileged(kGsDisplay2, c.display2);
        Gs_WritePrivileged(kGsPmode, c.pmode);
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        // Works from the registers as they stand, so it has to run before the next case rewrites
        // them.
        GsPicture want = PlainDisplay();
        ASSERT_EQ(pic.width, want.width) << c.what;
        ASSERT_EQ(pic.height, want.height) << c.what;
        // Compared inside EXPECT_TRUE so that a failure prints the case's name and not the
        // contents of two whole pictures.
        EXPECT_TRUE(pic.rgb == want.rgb) << c.what;
    }
}
