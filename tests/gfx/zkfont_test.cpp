// Fonts and text: font chunks and their refusals, the metrics, the layout of
// lines, justification, newlines and word wrapping, and what the display
// shows of every font of the default data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/font_writer.h"
#include "support/disc_file.h"

namespace {

constexpr uint32_t kFont = ZkRes_FourCC("FONT");

// Builds a glyph whose drawn size and advance are independent: the corners span w by h from the
// pen, while the advance moves the pen. Corners run top left, top right, bottom left, bottom
// right. The page is an index into the font's pages and is not checked here, which lets SmallFont
// make a glyph with a page that does not exist.
ZkGlyph Glyph(int32_t advance, float w, float h, uint32_t page = 0)
{
    ZkGlyph g{};
    g.material = page;
    g.advance = advance;
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        g.corner[i][0] = xs[i];
        g.corner[i][1] = ys[i];
    }
    g.ub = g.vb = 1.0f;
    return g;
}

// A small font: 'A' advances 10, 'B' 12, 'C' sits on a page the font does
// not have; 'a' and 'b' in a second range; spacing 1, space 5, height 20,
// ascent 15; one solid 16 x 16 page.
FontDesc SmallFont(const std::string& name = "small")
{
    FontDesc f;
    f.name = name;
    f.spaceWidth = 5;
    f.spacing = 1;
    f.height = 20;
    f.ascent = 15;
    TextureImage page;
    page.name = name + "_0";
    page.width = page.height = 16;
    page.bitsPerPixel = 8;
    page.flags = 2;
    // One byte per texel at 8 bits: 16 x 16 = 256.
    page.pixels.assign(256, 255);
    page.clutOffset = 8192;   // the palette behind the texels' page
    f.pages = {page};
    // A range gives its first code and its glyphs, so three glyphs from 'A' reach 'C'. The codes
    // between 'C' and 'a' belong to neither range, and the tests use 'Z' from that gap as a
    // character without a glyph.
    FontRangeDesc upper;
    upper.first = 'A';
    upper.glyphs = {Glyph(10, 8, 12), Glyph(12, 10, 12), Glyph(9, 8, 12, 5)};
    FontRangeDesc lower;
    lower.first = 'a';
    lower.glyphs = {Glyph(7, 6, 8), Glyph(8, 6, 10)};
    f.ranges = {upper, lower};
    return f;
}

// Adds the font chunk type and the text modules to the scene fixture. Fonts reach a test the way
// game data does, written into a package and loaded, so the chunk's own checks run on each of
// them.
class Fonts : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ZkPrim_InitModule();
        ZkText_InitModule();
    }
    void Unregister() override
    {
        // Taken down in the reverse of the order in Register: the font chunk type goes before the
        // scene it was added to.
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }

    // Returns null when the chunk was refused, since the font is then not found by its name. The
    // loader's messages go to log if the caller passes one.
    ZkFont* LoadFont(const FontDesc& d, std::string* log = nullptr)
    {
        PackageWriter w;
        FontWriter_AddFont(&w, kFont, d);
        // Each package gets a name of its own, F1, F2 and so on, so a second load in one test does
        // not repeat the first one's name.
        const std::string err = Load("F" + std::to_string(++packagesLoaded), w.bytes);
        if (log)
            *log = err;
        return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kFont, d.name.c_str()));
    }

    // Draws inside a frame of the pixel view.
    void InFrame(const std::function<void()>& draw)
    {
        ZkView view;
        PixelView(&view);
        Frame(&view, draw);
    }

    // Shared by LoadFont and the damaged packages. GoogleTest makes a new fixture object for each
    // test, so the count starts again at 0.
    int packagesLoaded = 0;
};

TEST_F(Fonts, MetricsFollowTheGlyphsAndTheFontsSpacing)
{
    ZkFont* f = LoadFont(SmallFont());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->firstCode, 'A');
    EXPECT_EQ(f->lastCode, 'b');
    struct Case {
        uint16_t code;
        int32_t width;
    };
    const Case cases[] = {
        {' ', 5},    // the space width, no spacing
        {'A', 11},   // advance + spacing
        {'b', 9},
        {'C', 21},   // a page the font lacks: no glyph, height + spacing
        {'Z', 21},   // between the ranges
        {'~', 21},   // past the last code
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkFont_GetCharWidth(f, c.code), c.width) << char(c.code);
    // Codes are 16 bits wide and a zero ends the string. The newline, code 10, lies below the
    // first code 'A' and so counts as a missing glyph, 20 + 1 = 21; the sum is 71.
    const uint16_t text[] = {'A', ' ', 'B', 'Z', 10, 0};
    EXPECT_EQ(ZkFont_GetStringWidth(f, text), 11 + 5 + 13 + 21 + 21) << "a newline is an ordinary code";
    EXPECT_EQ(ZkFont_GetHeight(f), 20);
    EXPECT_EQ(ZkFont_GetAscent(f), 15);
    EXPECT_EQ(ZkFont_GetDescent(f), 5);
    // 'C' lies inside the first range, yet its page index 5 is past the font's single page, so the
    // lookup gives null as it would for a code outside the ranges.
    EXPECT_EQ(ZkFont_FindGlyph(f, 'C'), nullptr);
    ASSERT_NE(ZkFont_FindGlyph(f, 'B'), nullptr);
    EXPECT_EQ(ZkFont_FindGlyph(f, 'B')->advance, 12);
    ASSERT_TRUE(ZkFont_GetMaterial(f, 0)->texture);
    EXPECT_EQ(ZkMaterial_GetBlendMode(ZkFont_GetMaterial(f, 0)), kZkBlendCutOut);

    EXPECT_EQ(ZkFont_GetCharWidth(nullptr, 'A'), 0);
    EXPECT_EQ(ZkFont_GetStringWidth(nullptr, text), 0);
    // A text state that has been given no font measures 0 in both directions instead of failing.
    ZkTextState s;
    ZkText_Init(&s);
    EXPECT_EQ(ZkText_GetWidth(&s, "AB"), 0);
    EXPECT_EQ(ZkText_GetWrappedHeight(&s, "AB"), 0.0f);
}

TEST_F(Fonts, DamagedChunksAreRefused)
{
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& data);
    };
    auto word = [](std::vector<uint8_t>& d, size_t at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
    // The damage functions are plain function pointers, so their lambdas cannot capture anything.
    // A static variable can be used without a capture, which is how they reach this helper.
    static std::function<void(std::vector<uint8_t>&, size_t, uint32_t)> put = word;
    const Case cases[] = {
        {"range table far outside", [](std::vector<uint8_t>& d) { put(d, offsetof(ZkFont, ranges), 0x7FFFFF00u); }},
        {"too many ranges", [](std::vector<uint8_t>& d) { put(d, offsetof(ZkFont, rangeCount), 100000u); }},
        {"too many pages", [](std::vector<uint8_t>& d) { put(d, offsetof(ZkFont, materialCount), 5000u); }},
        {"a range ending before it starts",
         [](std::vector<uint8_t>& d) {
             uint32_t r;
             std::memcpy(&r, &d[offsetof(ZkFont, ranges)], 4);
             // The ranges field is self-relative, so the table starts at field offset + r - 1: a
             // field at offset 20 holding 45 points to offset 64. The first code takes the first
             // two bytes of a range and the last code the next two.
             const size_t at = offsetof(ZkFont, ranges) + r - 1;
             d[at + 2] = 0;   // last < first
             d[at + 3] = 0;
         }},
        {"a range too long for its glyphs",
         [](std::vector<uint8_t>& d) {
             uint32_t r;
             std::memcpy(&r, &d[offsetof(ZkFont, ranges)], 4);
             const size_t at = offsetof(ZkFont, ranges) + r - 1;
             // With both bytes set, last is 0xFFFF. A range from 'A' (65) would then need 65535 -
             // 65 + 1 = 65471 glyphs, where the font has five in total.
             d[at + 2] = 0xFF;   // last = 0xFFxx
             d[at + 3] = 0xFF;
         }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the damage of one case does not carry over into the next.
        std::vector<uint8_t> data = FontWriter_BuildFont(SmallFont("bad"));
        c.damage(data);
        PackageWriter w;
        PackageWriter_AddItem(&w, kFont, "bad", data.data(), uint32_t(data.size()));
        const std::string log = Load(std::string("BAD") + std::to_string(++packagesLoaded), w.bytes);
        // A refusal has two signs: the load log names the chunk type, and the item cannot be found
        // afterwards.
        EXPECT_NE(log.find("FONT"), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(ZkRes_FindItem(nullptr, kFont, "bad"), nullptr) << c.what;
    }
}

TEST_F(Fonts, LinesMoveThePenByJustificationNewlinesAndTheClipBox)
{
    ZkFont* f = LoadFont(SmallFont());
    ASSERT_NE(f, nullptr);
    ZkTextState s;
    InFrame([&] {
        ZkText_Init(&s);
        ZkText_SetFont(&s, f);
        EXPECT_EQ(s.lineHeight, 20.0f);
        ZkText_SetClipRect(&s, 100, 300, 0, 448);
        // "AAAAAAAAA" + "AB": 9 x 11 + 11 + 13 = 123; the pen ends after the
        // text, so it started at end - 123.
        struct Case {
            // Values 0, 1 and 7 start at the pen, 2 ends there and 3 centres on it, with 123 / 2
            // cut to 61. Values 4, 5 and 6 ignore the pen's x and use the box: its left edge, its
            // right edge and its middle, where (400 - 123) >> 1 = 138.
            uint32_t justify;
            float startX;
        };
        const Case cases[] = {
            {0, 200}, {1, 200}, {7, 200}, {2, 200 - 123}, {3, 200 - 61}, {4, 100}, {5, 300 - 123},
            {6, float((100 + 300 - 123) >> 1)},
        };
        for (const Case& c : cases) {
            ZkText_SetJustify(&s, c.justify);
            // The pen is set again for each case because the draw before left it at the end of its
            // text.
            ZkText_SetPosition(&s, 200, 50, 5);
            ZkText_Draw(&s, "AAAAAAAAAAB");
            EXPECT_EQ(ZkText_GetX(&s), c.startX + 123.0f) << "justification " << c.justify;
            EXPECT_EQ(ZkText_GetY(&s), 50.0f);
        }
        ZkText_SetJustify(&s, 0);
        ZkText_SetPosition(&s, 150, 50, 5);
        ZkText_Draw(&s, "A\nB");
        EXPECT_EQ(ZkText_GetX(&s), 150.0f + 13.0f) << "B starts at the first x";
        EXPECT_EQ(ZkText_GetY(&s), 70.0f);
        ZkText_SetPosition(&s, 150, 50, 5);
        ZkText_Draw(&s, "AB\n");
        EXPECT_EQ(ZkText_GetX(&s), 150.0f) << "a trailing newline goes back to the first x";
        EXPECT_EQ(ZkText_GetY(&s), 70.0f);
        // Centred in the box, each line by its own width.
        ZkText_SetJustify(&s, 6);
        ZkText_SetPosition(&s, 150, 50, 5);
        ZkText_Draw(&s, "AAA\nA");
        // The pen follows the last line, a single 'A' of 11: it starts at (400 - 11) >> 1 = 194
        // and ends at 205.
        EXPECT_EQ(ZkText_GetX(&s), float((100 + 300 - 11) >> 1) + 11.0f);
        ZkText_SetJustify(&s, 0);
        // The width is that of the widest line, 3 x 11 = 33. Here a newline breaks the line, while
        // ZkFont_GetStringWidth counts it as a character.
        EXPECT_EQ(ZkText_GetWidth(&s, "AAA\nA"), 33);
    });

    // Baselines, and the pen clamped into a new box.
    ZkText_Init(&s);
    ZkText_SetFont(&s, f);
    ZkText_SetVerticalAlign(&s, kZkTextAlignBaseline);
    ZkText_SetPosition(&s, 10, 100, 0);
    // The state keeps the top of the line, 100 - 15 = 85, and ZkText_GetY adds the ascent again.
    // Code that reads s.y directly gets the top whatever the alignment.
    EXPECT_EQ(s.y, 85.0f);
    EXPECT_EQ(ZkText_GetY(&s), 100.0f);
    ZkText_SetVerticalAlign(&s, 0);
    ZkText_SetPosition(&s, 500, -40, 0);
    // Setting a box moves a pen that lies outside it: x goes from 500 to the right edge 300, and y
    // from -40 to the top edge 10.
    ZkText_SetClipRect(&s, 20, 300, 10, 200);
    EXPECT_EQ(ZkText_GetX(&s), 300.0f);
    EXPECT_EQ(ZkText_GetY(&s), 10.0f);
    ZkText_SetFont(&s, nullptr);
    EXPECT_EQ(s.lineHeight, 20.0f) << "a null font keeps the line height";
}

TEST_F(Fonts, WrappingFitsWordsInTheBoxAndParagraphsGetABlankLine)
{
    ZkFont* f = LoadFont(SmallFont());
    ASSERT_NE(f, nullptr);
    ZkTextState s;
    ZkText_Init(&s);
    ZkText_SetFont(&s, f);
    // Words: "AAA" 33, "BB" 26; a space 5. A box of 70: "AAA BB" = 64 fits,
    // "AAA BB AAA" = 102 does not.
    ZkText_SetClipRect(&s, 100, 170, 0, 448);
    // Each height is a number of lines times the line height of 20.
    struct Case {
        const char* text;
        float height;
    };
    const Case cases[] = {
        {"AAA BB AAA", 40},          // two lines
        {"   AAA BB   AAA  ", 40},   // leading and trailing spaces drop
        {"AAAAAAAAAAAA", 20},        // one word wider than the box: its own line
        {"AAA\nBB AAA", 40},         // two paragraphs, no blank line counted
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkText_GetWrappedHeight(&s, c.text), c.height) << c.text;

    InFrame([&] {
        ZkText_SetPosition(&s, 0, 50, 5);
        // Drawing leaves a blank line between paragraphs that ZkText_GetWrappedHeight does not
        // count: the pen moves 80 here, although the three lines of text make up 60.
        ZkText_DrawWrapped(&s, "AAA BB AAA\nBB");
        // Lines at 50, 70; the blank line; 110; the pen below it.
        EXPECT_EQ(ZkText_GetY(&s), 130.0f);
        EXPECT_EQ(ZkText_GetX(&s), 100.0f + 26.0f) << "a wrapped line starts at the clip box";
        ZkText_SetJustify(&s, kZkJustifyClipRight);
        ZkText_SetPosition(&s, 0, 50, 5);
        ZkText_DrawWrapped(&s, "   BB  ");
        EXPECT_EQ(ZkText_GetX(&s), 170.0f) << "trailing spaces take no room";

        // A box of no width lays each paragraph on one line instead of
        // never getting through it.
        ZkText_SetJustify(&s, 0);
        // Left and right are equal, so no word fits. The paragraph still takes one line, and the
        // pen goes from 50 to 70.
        ZkText_SetClipRect(&s, 100, 100, 0, 448);
        ZkText_SetPosition(&s, 0, 50, 5);
        ZkText_DrawWrapped(&s, "AAA BB AAA");
        EXPECT_EQ(ZkText_GetY(&s), 70.0f);
        EXPECT_EQ(ZkText_GetWrappedHeight(&s, "AAA BB\nAAA"), 40.0f);
    });
}

TEST_F(Fonts, ACharacterWithoutGlyphIsAHollowBoxAndShadowsComeFirst)
{
    ZkFont* f = LoadFont(SmallFont());
    ASSERT_NE(f, nullptr);
    // Declared outside the frame, because the display is read after the frame has ended while the
    // pen and batch checks run inside it.
    GsPicture pic;
    InFrame([&] {
        ZkTextState s;
        ZkText_Init(&s);
        ZkText_SetFont(&s, f);
        ZkText_SetColor(&s, 0x80FF8000u);
        ZkText_SetPosition(&s, 100, 100, 5);
        // The counter keeps running, so the test compares its values before and after a draw
        // instead of expecting a fixed number.
        const uint32_t batches = ZkPrim_GetStats().batches;
        ZkText_Draw(&s, "Z");
        // A box of w = 21: x 102 .. 118, y 102 .. 118, bars 3 thick.
        EXPECT_EQ(ZkPrim_GetStats().batches, batches + 4) << "four bars";
        EXPECT_EQ(ZkText_GetX(&s), 121.0f);
        ZkText_SetShadowMode(&s, 2);
        ZkText_SetPosition(&s, 200, 100, 5);
        const uint32_t before = ZkPrim_GetStats().batches;
        ZkText_Draw(&s, "A");
        EXPECT_EQ(ZkPrim_GetStats().batches, before + 3) << "two shadows and the text";
    });
    Gs_ReadDisplay(&pic);
    EXPECT_TRUE(Near(Shown(pic, 103, 110), 0xFF8000)) << "the box's left bar";
    EXPECT_FALSE(Near(Shown(pic, 110, 110), 0xFF8000)) << "the box is hollow";
    // The text colour over the shadows where they overlap; the grey shadow
    // above and left, the black one below and right.
    EXPECT_TRUE(Near(Shown(pic, 204, 105), 0xFF8000));
    // 'A' is 8 by 12 and covers x 200 .. 208 and y 100 .. 112. This point and the next lie just
    // outside it, so only a shadow can give them their colour.
    EXPECT_TRUE(Near(Shown(pic, 199, 99), 0x323232));
    EXPECT_TRUE(Near(Shown(pic, 209, 113), 0x000000));
}

class DefaultFonts : public Fonts {
protected:
    void SetUp() override
    {
        Fonts::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so this one has to stop by
        // itself before it loads anything.
        if (HasFatalFailure())
            return;
        const std::vector<uint8_t> global = ReadDiscFile("global.iff");
        ASSERT_FALSE(global.empty()) << "the default data set has no global.iff";
        ASSERT_EQ(Load("GLOBAL", global), "");
    }
};

TEST_F(DefaultFonts, EveryFontDrawsItsCharacterSet)
{
    const char* names[] = {"help", "default", "headingthin", "heading", "menunormal", "menunormalitalic"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ZkFont* f = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kFont, name));
        ASSERT_NE(f, nullptr);
        EXPECT_GT(f->height, f->ascent);
        EXPECT_GT(f->spaceWidth, 0);
        // Every printable code has its glyph.
        for (uint16_t code = 33; code < 256; ++code) {
            if (code < 127 || code >= 160) {
                ASSERT_NE(ZkFont_FindGlyph(f, code), nullptr) << code;
            }
        }
        GsPicture pic;
        InFrame([&] {
            ZkTextState s;
            ZkText_Init(&s);
            ZkText_SetFont(&s, f);
            ZkText_SetClipRect(&s, 10, 630, 0, 448);
            ZkText_SetPosition(&s, 10, 10, 5);
            std::string set;
            for (int code = 33; code < 256; ++code)
                if (code < 127 || code >= 160)
                    set += char(code);
            // Wrapped at spaces every 16 characters, so each line fits.
            std::string spaced;
            // The 190 characters make eleven groups of 16 and a last one of 14. Without the spaces
            // they would be a single word, which wrapping puts on one line however wide it is.
            for (size_t i = 0; i < set.size(); ++i) {
                spaced += set[i];
                if (i % 16 == 15)
                    spaced += ' ';
            }
            ZkText_DrawWrapped(&s, spaced.c_str());
        });
        Gs_ReadDisplay(&pic);
        EXPECT_GOLDEN_PICTURE(pic, std::string("font_") + name + ".png");
    }
}

TEST_F(DefaultFonts, AJustifiedParagraphWithShadowsDrawsTheGoldenPicture)
{
    ZkFont* body = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kFont, "default"));
    ZkFont* heading = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kFont, "heading"));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(heading, nullptr);
    const char* text = "The home team runs its motion offence through the post, and the guards "
                       "look for the open man on the weak side before the shot clock runs down.\n"
                       "A timeout now would stop the run.";
    GsPicture pic;
    InFrame([&] {
        ZkTextState s;
        ZkText_Init(&s);
        ZkText_SetFont(&s, heading);
        ZkText_SetShadowMode(&s, 1);
        // The pen at 320 is the middle of the 640-pixel screen, so the heading is centred on the
        // screen without a box.
        ZkText_SetJustify(&s, kZkJustifyCentreOnPen);
        ZkText_SetPosition(&s, 320, 20, 5);
        ZkText_Draw(&s, "Half-time report");
        ZkText_SetFont(&s, body);
        ZkText_SetShadowMode(&s, 2);
        // Two columns of 280 stand side by side, and the third box, 400 wide, lies below them at y
        // = 300.
        const int16_t boxes[3][2] = {{20, 300}, {340, 620}, {120, 520}};
        const uint32_t justify[3] = {kZkJustifyClipLeft, kZkJustifyClipRight, kZkJustifyClipCentre};
        const float tops[3] = {80, 80, 300};
        for (int i = 0; i < 3; ++i) {
            ZkText_SetJustify(&s, justify[i]);
            ZkText_SetClipRect(&s, boxes[i][0], boxes[i][1], 0, 448);
            // Set after the clip box, because a new box clamps the pen; the other way round, the
            // pen left by the previous paragraph's box could be moved instead.
            ZkText_SetPosition(&s, float(boxes[i][0]), tops[i], 5);
            ZkText_SetColor(&s, i == 2 ? 0x8040E0FFu : 0x80FFFFFFu);
            ZkText_DrawWrapped(&s, text);
        }
    });
    Gs_ReadDisplay(&pic);
    EXPECT_GOLDEN_PICTURE(pic, "text_paragraph.png");
}

} // namespace
