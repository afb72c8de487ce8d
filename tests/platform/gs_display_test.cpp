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

uint64_t Dispfb(uint32_t page, uint32_t fbw, uint32_t psm) { return page | fbw << 9 | uint64_t(psm) << 15; }
uint64_t Display(uint32_t dx, uint32_t dy, uint32_t magh, uint32_t w, uint32_t h)
{
    return dx | uint64_t(dy) << 12 | uint64_t(magh) << 23 | uint64_t((w * (magh + 1)) - 1) << 32 | uint64_t(h - 1) << 44;
}

TEST(GsDisplay, CircuitTwoAloneAndTheFlickerFilterMerge)
{
    Clean();
    Gs_WriteRegister(kGsFrame_1, 0 | 1ull << 16);
    Gs_WriteRegister(kGsScissor_1, 63ull << 16 | 63ull << 48);
    Sprite(0, 0, 64, 1, Rgba(200, 100, 0, 128));
    Sprite(0, 1, 64, 2, Rgba(0, 100, 200, 128));
    Gs_WritePrivileged(kGsDispfb2, Dispfb(0, 1, kPsmCt32));
    Gs_WritePrivileged(kGsDisplay2, Display(636, 50, 3, 64, 4));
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
    EXPECT_EQ(pic.rgb[0], 0x10);
    EXPECT_EQ(pic.rgb[2], 0xFF);
    EXPECT_TRUE(Gs_TakeDisplayChanged());
    EXPECT_FALSE(Gs_TakeDisplayChanged());
}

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
    Gs_WriteRegister(kGsXyoffset_1, (2048ull - 64) << 4 | ((2048ull - 48) << 4) << 32);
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
        uint32_t p = (i & 0xE7) | ((i & 8) << 1) | ((i & 16) >> 1);
        pal[p] = (i * 4 & 255) | ((255 - i) << 8) | ((i * 2 & 255) << 16) | 0x60000000u;
    }
    uint8_t tex[16 * 16];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex[y * 16 + x] = uint8_t((x ^ y) * 16 + x);
    Upload(3000, 1, kPsmCt32, 16, 16, pal, sizeof pal);
    Upload(2500, 2, kPsmT8, 16, 16, tex, sizeof tex);
    Gs_WriteRegister(kGsTex0_1, 2500 | 2ull << 14 | uint64_t(kPsmT8) << 20 | 4ull << 26 | 4ull << 30 | 1ull << 34 |
                                    uint64_t(3000) << 37 | 1ull << 61);
    Gs_WriteRegister(kGsTex1_1, 1 | 1 << 5);
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6);
    Gs_WriteRegister(kGsPrim, 4 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8);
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
    std::string golden = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/golden/gs_scene.png";
    std::vector<uint8_t> want = ReadFile(golden), got = ReadFile(out);
    ASSERT_FALSE(got.empty());
    if (want.empty()) {
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(got.data()), std::streamsize(got.size()));
        GTEST_SKIP() << "wrote the golden picture " << golden;
    }
    EXPECT_EQ(got, want) << "the scene no longer draws as " << golden << " (new picture in " << out << ")";
}

TEST(GsDisplay, DoubleBufferRecordAndVerticalBlank)
{
    GsDoubleBuffer db;
    sceGsSetDefDBuff(&db, kPsmCt16s, 640, 448, 2, kPsmZ24, 1);
    EXPECT_EQ(db.draw[0].giftag[0] & 0x7FFF, 14u);
    EXPECT_EQ(db.draw[0].frame.address, kGsFrame_1);
    EXPECT_EQ(db.draw[0].frame.data & 0x1FF, 70u);   // draw buffer 0 fills buffer 1 (573,440 bytes on)
    EXPECT_EQ(db.display[1].dispfb & 0x1FF, 70u);
    EXPECT_EQ(db.draw[1].zbuf.data & 0x1FF, 140u);
    EXPECT_EQ(db.draw[0].clear[1].data, 6u);
    // The draw environment and its clear, sent as one DIRECT block, clear the screen.
    Clean(kPsmCt16s);
    db.draw[0].clear[2].data = Rgba(0, 248, 0, 0);
    Gif_Send(kGifPath2, &db.draw[0], 15);
    Gs_Flush();
    EXPECT_EQ(GsMem_ReadPixel({70 * 32, 10, kPsmCt16s}, 639, 447), 31u << 5);
    // A vertical blank flips the field and raises vertical-blank start.
    Host_GetOptions().paced = false;
    uint64_t before = Intc_GetPending(kIntcVblankStart);
    int f0 = Gs_Vblank(), f1 = Gs_Vblank();
    EXPECT_NE(f0, f1);
    EXPECT_EQ(Intc_GetPending(kIntcVblankStart), before + 2);
    Host_GetOptions().paced = true;
}

TEST(GsOptions, GraphicsOptionsAreParsedAndMalformedOnesRefused)
{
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
    for (auto bad : {std::vector<std::string>{"game", "--dump-frames", "9:3", "/tmp"},
                     {"game", "--dump-frames", "3", "/tmp"}, {"game", "--dump-frames", "1:2"},
                     {"game", "--window-scale", "-1"}, {"game", "--window-scale", "x"}})
        EXPECT_FALSE(parse(bad)) << bad[1] << " " << bad[2];
    o = HostOptions{};
}

} // namespace
