// The jumbotron's dot display: "JMBO" animation sets loaded and checked,
// the display stepping through an animation's frames and picking the next,
// and each frame drawn as lit and unlit bulbs with black gaps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Game/arena/Jumbotron.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktexture.h"
#include "lib/package_writer.h"
#include "lib/stadium_writer.h"
#include "support/package_fixture.h"

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out[at + size_t(b)] = uint8_t(v >> (8 * b));
}

// One animation: `frames` frames of `width` x `height` dots, each frame's
// first byte `first` and the rest 0.
void AddAnimation(std::vector<uint8_t>& set, uint32_t frames, uint32_t width, uint32_t height, uint8_t first = 0)
{
    const size_t at = set.size();
    const size_t frameBytes = width / 8 * height;
    set.resize(at + 24 + frames * frameBytes, 0);
    PutU32(set, at + 12, frames);
    PutU32(set, at + 16, width);
    PutU32(set, at + 20, height);
    for (uint32_t f = 0; f < frames; ++f)
        set[at + 24 + f * frameBytes] = first;
}

class Jumbotron : public PackageFixture {
protected:
    void Register() override { Jumbotron_RegisterChunkType(); }
    void Unregister() override
    {
        Jumbo_Free();
        Jumbotron_UnregisterChunkType();
    }
    void TearDown() override
    {
        Jumbo_Free();
        PackageFixture::TearDown();
    }
    void LoadSet(const std::vector<uint8_t>& set, uint32_t count, uint32_t subtype = 0)
    {
        PackageWriter w;
        StadiumWriter_AddJumbotron(&w, "jumbo", set, count, subtype);
        EXPECT_EQ(Load("JUMBO" + std::to_string(loads++), w.bytes), "");
    }
    int loads = 0;
    ZkMaterial screen{};
};

} // namespace

TEST_F(Jumbotron, ASetKeepsTheAnimationsThatLieWholeInIt)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> build;
        uint32_t count;
        uint32_t kept;   // 0: no set
    } cases[] = {
        {"three whole", [](std::vector<uint8_t>& s) { AddAnimation(s, 2, 32, 32); AddAnimation(s, 3, 16, 8); AddAnimation(s, 1, 32, 32); }, 3, 3},
        {"count past the animations", [](std::vector<uint8_t>& s) { AddAnimation(s, 2, 32, 32); }, 5, 1},
        {"width not whole bytes", [](std::vector<uint8_t>& s) { AddAnimation(s, 2, 32, 32); AddAnimation(s, 2, 12, 8); }, 2, 1},
        {"frames past the end", [](std::vector<uint8_t>& s) { AddAnimation(s, 2, 32, 32); PutU32(s, 12, 3); }, 1, 0},
        {"zero frames", [](std::vector<uint8_t>& s) { AddAnimation(s, 1, 32, 32); PutU32(s, 12, 0); }, 1, 0},
        {"short header", [](std::vector<uint8_t>& s) { s.resize(20, 0); }, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> set;
        c.build(set);
        const int before = g_Jumbo.setCount;
        LoadSet(set, c.count);
        if (c.kept == 0) {
            EXPECT_EQ(g_Jumbo.setCount, before) << c.what;
        } else {
            ASSERT_EQ(g_Jumbo.setCount, before + 1) << c.what;
            EXPECT_EQ(g_Jumbo.sets[before].count, c.kept) << c.what;
        }
    }
    // Another subtype is kept once, or ignored.
    std::vector<uint8_t> extra(64, 0);
    const int sets = g_Jumbo.setCount;
    LoadSet(extra, 1, 1);
    LoadSet(extra, 1, 7);
    EXPECT_EQ(g_Jumbo.setCount, sets);
    EXPECT_NE(g_Jumbo.extra, nullptr);
}

TEST_F(Jumbotron, NoDisplayWithoutAnimationsAndAtMostFour)
{
    Jumbo_Clear();
    Jumbo_AddDisplay(32, 32, &screen, 0.066f);
    EXPECT_EQ(g_Jumbo.displayCount, 0);
    Jumbo_Update(1.0f);   // nothing to step
    std::vector<uint8_t> set;
    AddAnimation(set, 3, 32, 32);
    LoadSet(set, 1);
    for (int i = 0; i < 6; ++i)
        Jumbo_AddDisplay(32, 32, &screen, 0.066f);
    EXPECT_EQ(g_Jumbo.displayCount, kJumboMaxDisplays);
}

TEST_F(Jumbotron, FramesFollowTheClockAndTheEndPicksAgain)
{
    std::vector<uint8_t> set;
    AddAnimation(set, 3, 32, 32);
    LoadSet(set, 1);   // one animation: it loops
    Jumbo_Clear();
    Jumbo_AddDisplay(32, 32, &screen, 0.066f);
    ASSERT_EQ(g_Jumbo.displayCount, 1);
    JumboDisplay& d = g_Jumbo.displays[0];
    struct Step {
        float dt;
        int frame;
    } steps[] = {{0.01f, 0}, {0.06f, 1}, {0.07f, 2}, {0.07f, 0}, {0.066f, 1}};
    for (const Step& s : steps) {
        Jumbo_Update(s.dt);
        EXPECT_EQ(d.frame, s.frame) << d.clock;
    }
    // Each new frame puts a texture on the screen and flips to the other.
    EXPECT_TRUE(screen.texture.Get() == &d.textures[0] || screen.texture.Get() == &d.textures[1]);
}

TEST_F(Jumbotron, EachDotIsABulbAndTheGapsStayBlack)
{
    std::vector<uint8_t> set;
    AddAnimation(set, 1, 32, 32, 0xF0);   // the first byte lights the four leftmost dots
    LoadSet(set, 1);
    Jumbo_Clear();
    Jumbo_AddDisplay(32, 32, &screen, 0.066f);
    JumboDisplay& d = g_Jumbo.displays[0];
    Jumbo_RenderFrame(&d);
    const ZkTexture* t = &d.textures[d.current];
    auto at = [&](int x, int y) { return ZkTexture_GetIndex(t, x, y, 0, 0); };
    const uint32_t lit[3][3] = {{2, 2, 3}, {2, 1, 3}, {3, 3, 4}};
    const uint32_t unlit[3][3] = {{6, 6, 7}, {6, 5, 7}, {7, 7, 8}};
    for (int dot = 0; dot < 8; ++dot)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(at(4 * dot + i, j), dot < 4 ? lit[j][i] : unlit[j][i]) << dot;
    for (int k = 0; k < 128; ++k) {
        EXPECT_EQ(at(3, k), 0u) << k;    // the gap column of the first cell
        EXPECT_EQ(at(k, 127), 0u) << k;  // the last row
    }
    // The palette's bulb colours.
    EXPECT_EQ(ZkClut_GetColor(&d.palette, 1), 0x800080FFu);
    EXPECT_EQ(ZkClut_GetColor(&d.palette, 8), 0x80000020u);
    EXPECT_EQ(ZkClut_GetColor(&d.palette, 200), 0x80000000u);
}

TEST_F(Jumbotron, ASmallerAnimationDrawsOnlyItsOwnDots)
{
    std::vector<uint8_t> set;
    AddAnimation(set, 1, 8, 2, 0x80);   // 8 x 2 dots, the first lit
    LoadSet(set, 1);
    Jumbo_Clear();
    Jumbo_AddDisplay(32, 32, &screen, 0.066f);
    JumboDisplay& d = g_Jumbo.displays[0];
    Jumbo_RenderFrame(&d);
    const ZkTexture* t = &d.textures[d.current];
    EXPECT_EQ(ZkTexture_GetIndex(t, 1, 1, 0, 0), 1u);   // dot (0, 0) lit
    EXPECT_EQ(ZkTexture_GetIndex(t, 5, 5, 0, 0), 5u);   // dot (1, 1) unlit
    EXPECT_EQ(ZkTexture_GetIndex(t, 9 * 4 + 1, 1, 0, 0), 0u);   // past its width: nothing
    EXPECT_EQ(ZkTexture_GetIndex(t, 1, 3 * 4 + 1, 0, 0), 0u);   // past its height
}
