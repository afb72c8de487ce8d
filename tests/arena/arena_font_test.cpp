// The fonts' render flags and the label letters of the "default" font.
#include <gtest/gtest.h>

#include "Game/arena/Arena.h"
#include "Game/arena/ArenaFont.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "gfx/mesh_machine.h"
#include "lib/font_writer.h"

namespace {

// Builds a small font in memory, writes it into a package, loads that through the resource system
// and checks what two arena calls change in the loaded copy. The fixture adds the font chunk type
// to those of its base class, so a font can be found again by package, type and name. One test
// looks at material flags and compares them with a second package. The other looks at glyph
// corners.
constexpr uint32_t kFont = ZkRes_FourCC("FONT");

// Corners run left to right, then top to bottom: 0 is (0, 0) and 3 is (w, h). The tests rely on
// this when they read corner 0 for the top and corner 3 for the bottom.
ZkGlyph Glyph(float w, float h)
{
    ZkGlyph g{};
    g.advance = int32_t(w);
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        g.corner[i][0] = xs[i];
        g.corner[i][1] = ys[i];
    }
    g.ub = g.vb = 1.0f;
    return g;
}

// Capitals 'K' to 'U' on two pages of one 16 x 16 texture each.
FontDesc Capitals(const std::string& name)
{
    FontDesc f;
    f.name = name;
    f.height = 20;
    f.ascent = 15;
    for (int i = 0; i < 2; ++i) {
        TextureImage page;
        page.name = name + "_" + std::to_string(i);
        page.width = page.height = 16;
        page.bitsPerPixel = 8;
        page.flags = 2;
        // One byte per pixel at 8 bits, so 16 x 16 needs 256 bytes.
        page.pixels.assign(256, 255);
        page.clutOffset = 8192;
        f.pages.push_back(page);
    }
    FontRangeDesc r;
    r.first = 'K';
    for (char c = 'K'; c <= 'U'; ++c)
        r.glyphs.push_back(Glyph(10, 12));
    f.ranges = {r};
    return f;
}

class ArenaFonts : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
    }
    // Undoes Register in reverse order.
    void Unregister() override
    {
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    ZkFont* LoadFont(const std::string& package, const std::string& name)
    {
        PackageWriter w;
        FontWriter_AddFont(&w, kFont, Capitals(name));
        Load(package, w.bytes);
        return static_cast<ZkFont*>(ZkRes_FindItem(package.c_str(), kFont, name.c_str()));
    }
};

} // namespace

TEST_F(ArenaFonts, EveryMaterialOfThePackagesFontsIsBlendedAndAlwaysPasses)
{
    ZkFont* font = LoadFont("FONTS", "menu");
    ZkFont* other = LoadFont("OTHER", "other");
    ASSERT_TRUE(font && other);
    // A copy by value, taken before the call, so the last checks compare the flags before and
    // after.
    ZkMaterial untouched = other->materials[0];
    Arena_PrepareFontTextures(&packages.front());
    for (uint32_t i = 0; i < font->materialCount; ++i) {
        const ZkMaterial& m = font->materials[i];
        EXPECT_EQ(ZkMaterial_GetBlendMode(&m), kZkBlendAlpha) << i;
        EXPECT_EQ((m.test >> 14) & 1, 0u) << i;   // no destination-alpha test
        EXPECT_EQ((m.test >> 17) & 3, 1u) << i;   // depth test: always
    }
    // Another package's fonts keep their flags.
    EXPECT_EQ(other->materials[0].test, untouched.test);
    EXPECT_EQ(other->materials[0].flags, untouched.flags);
    // A null package must be accepted; the test passes if the call returns.
    Arena_PrepareFontTextures(nullptr);
}

TEST_F(ArenaFonts, TheLabelLettersOfTheDefaultFontMoveDownOnePixel)
{
    ZkFont* font = LoadFont("GLOBAL", "default");
    ASSERT_NE(font, nullptr);
    // The call takes no font, so the package and font names used above matter.
    Font_NudgeLabelGlyphs();
    for (char c = 'K'; c <= 'U'; ++c) {
        const ZkGlyph* g = ZkFont_FindGlyph(font, uint16_t(c));
        ASSERT_NE(g, nullptr) << c;
        const bool label = c == 'T' || c == 'Q' || c == 'L' || c == 'M';
        // For 'T' the top goes from 0 to 1 and the bottom from 12 to 13; 'K' keeps 0 and 12.
        const float shift = label ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(g->corner[0][1], 0.0f + shift) << c;
        EXPECT_FLOAT_EQ(g->corner[3][1], 12.0f + shift) << c;
        EXPECT_FLOAT_EQ(g->corner[0][0], 0.0f) << c;   // x stays
    }
}
