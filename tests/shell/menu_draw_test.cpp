// The menus' drawing kit: which parts each shape draws and when it draws
// nothing, the list bands' layout, the rating meter's reveal, the front-end
// icons' lookup, a whole menu against its golden picture, and a list whose
// highlight follows the pad.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMenuDraw.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "shell/shell_pictures.h"
#include "support/disc_file.h"

namespace {

// A null package name looks among the global assets, a given one in that package alone. The result
// is null when there is no such texture, and asking for the type code TXTR is what makes the cast
// valid.
ZkTexture* Texture(const char* package, const char* name)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTR"), name));
}

// The Shell's global assets (the font "help", the box textures) on a
// started display, with the build directories' chunk types for the front
// end's package.
class MenuFixture : public shelltest::ShellPictures {
protected:
    void Register() override
    {
        // The base class registers first and unregisters last, so the build directories' types are
        // added on top of its own and removed before them.
        shelltest::ShellPictures::Register();
        BuildDir_RegisterChunkTypes();
    }
    void Unregister() override
    {
        BuildDir_UnregisterChunkTypes();
        shelltest::ShellPictures::Unregister();
    }
    void TearDown() override
    {
        // The kit keeps pointers to the background scenes, so it lets go of them before the base
        // class cleans up. This also runs after tests that never started the kit or have already
        // shut it down.
        Menu_Shutdown();
        shelltest::ShellPictures::TearDown();
    }
    // The front end's package of the default data set, then the start-up.
    void LoadDefaultSet()
    {
        // A failed ASSERT leaves this function but not the test that called it. Load answers with
        // an error text, and an empty one means success.
        ASSERT_NE(Texture(nullptr, "listbutton"), nullptr);
        ASSERT_EQ(Load("FRONTEND", ReadDiscFile("frontend.iff")), "");
        Menu_Init();
    }
    // The batches the drawing sent (each quad or triangle is one).
    uint32_t BatchesOf(const std::function<void()>& draw)
    {
        // Both counts are taken inside the frame, right around the drawing, so batches that Frame
        // itself sends before or after are left out.
        uint32_t before = 0;
        uint32_t after = 0;
        Frame(&shell->view2D, [&] {
            before = ZkPrim_GetStats().batches;
            draw();
            after = ZkPrim_GetStats().batches;
        });
        return after - before;
    }
};

class MenuShapes : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // A fatal failure in the base SetUp returns here as if nothing had happened, so it has to
        // be asked for before anything is loaded into a display that may not exist.
        if (!HasFatalFailure())
            LoadDefaultSet();
    }
};

TEST_F(MenuShapes, EachShapeDrawsItsPartsAndNothingOutsideItsRange)
{
    ZkTexture* bar = Texture(nullptr, "listbutton");
    ZkTexture* arrows = Texture(nullptr, "yellowarrows");
    const float pos[3] = {100.0f, 100.0f, 0.0f};
    const float centre[3] = {50.0f, 50.0f, 0.0f};
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The counts add up from the parts. A bevel box is four edges and one fill, and colour 0
    // leaves the fill out; a gauge is one such box and a second for its filled part, 5 or 10. A
    // rating segment covers 32 of the 96 units: reveal 48 fills the first and half of the second,
    // while the third starts at 64 and draws nothing. At exactly 32 the second has not begun.
    const struct {
        const char* what;
        std::function<void()> draw;
        uint32_t batches;
    } cases[] = {
        {"bevel box 1 wide", [] { Menu_DrawBevelBox(0x80ffffffu, 1, 2, 10, 10, 0, 1, 20); }, 0},
        {"bevel box without fill: the edges", [] { Menu_DrawBevelBox(0, 1, 2, 10, 10, 0, 40, 20); }, 4},
        {"bevel box with fill", [] { Menu_DrawBevelBox(0x80ffffffu, 1, 2, 10, 10, 0, 40, 20); }, 5},
        {"gauge below 0: the frame alone", [] { Menu_DrawGauge(3, 1, 2, 3, 1, 2, 10, 10, 0, 100, 20, -0.2f); }, 5},
        {"gauge above 1", [] { Menu_DrawGauge(3, 1, 2, 3, 1, 2, 10, 10, 0, 100, 20, 1.7f); }, 10},
        {"framed box", [] { Menu_DrawFramedBox(0x40000000u, 1, 2, 10, 10, 0, 100, 50); }, 5},
        {"row highlight", [] { Menu_DrawListRowHighlight(100, 500, 50, 20, 0); }, 3},
        {"column highlight", [] { Menu_DrawListColumnHighlight(100, 200, 50, 150, 0); }, 5},
        {"header band", [] { Menu_DrawListHeaderBand(100, 500, 50, 20, 0); }, 7},
        {"vertical scroll bar", [] { Menu_DrawVScrollBar(10, 10, 0, 20, 200, 0, 10, 2, 5); }, 9},
        {"horizontal scroll bar", [] { Menu_DrawHScrollBar(10, 10, 0, 200, 16, 0, 10, 2, 5); }, 9},
        {"scroll bar over an empty range", [] { Menu_DrawVScrollBar(10, 10, 0, 20, 200, 3, 3, 3, 3); }, 9},
        {"first segment of reveal 48", [&] { Menu_DrawRatingSegment(0, pos, 1, bar, 103, 48.0f); }, 1},
        {"second segment of reveal 48", [&] { Menu_DrawRatingSegment(1, pos, 1, bar, 103, 48.0f); }, 1},
        {"third segment of reveal 48", [&] { Menu_DrawRatingSegment(2, pos, 0, bar, 103, 48.0f); }, 0},
        {"second segment at exactly 32", [&] { Menu_DrawRatingSegment(1, pos, 1, bar, 103, 32.0f); }, 0},
        {"segment without a texture", [&] { Menu_DrawRatingSegment(0, pos, 1, nullptr, 103, 48.0f); }, 0},
        {"segment of no kind", [&] { Menu_DrawRatingSegment(3, pos, 1, bar, 103, 96.0f); }, 0},
        {"shadowed region", [&] { Menu_DrawTextureRegionShadowed(centre, arrows, 1, whole); }, 2},
        {"shadowed region without a texture", [&] { Menu_DrawTextureRegionShadowed(centre, nullptr, 1, whole); }, 0},
        {"icon 1", [] { Menu_DrawFrontEndIcon(1, 1, 1, 100, 100, 0, 0, 1, 1); }, 1},
        {"icon 5, which the package lacks", [] { Menu_DrawFrontEndIcon(5, 1, 1, 100, 100, 0, 0, 1, 1); }, 0},
        {"no screen title", [] { Menu_DrawScreenTitle(nullptr); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchesOf(c.draw), c.batches) << c.what;
}

TEST_F(MenuShapes, ARatingOfAnyValueKeepsItsTextInItsBuffer)
{
    // 3e36 x 100 has 39 digits; the text is cut, not written past its end.
    const float pos[3] = {40.0f, 370.0f, 0.0f};
    ZkTexture* bar = Texture(nullptr, "listbutton");
    // 3e36 times 100 is still a finite float, so the long text comes from real digits and not from
    // an infinity. More than four batches show that the meter is drawn in spite of its value.
    for (float value : {3.0e36f, -3.0e36f, std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f})
        EXPECT_GT(BatchesOf([&] { Menu_DrawRatingMeter(pos, 0, bar, 0, 1, 2, value); }), 4u) << value;
}

TEST_F(MenuShapes, TheShadowedRegionKeepsItsNaturalSizeUnderTheScale)
{
    // Both copies are drawn; the scale is as the caller left it.
    ZkTexture* arrows = Texture(nullptr, "yellowarrows");
    const float centre[3] = {50.0f, 50.0f, 0.0f};
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The scale is shared state that outlives the call, so a value other than 1 is set to see it
    // come back, and 1 is restored for what is drawn later.
    Shell_SetTextureRegionScale(1.4f);
    Frame(&shell->view2D, [&] { Menu_DrawTextureRegionShadowed(centre, arrows, 1, whole); });
    EXPECT_FLOAT_EQ(Shell_GetTextureRegionScale(), 1.4f);
    Shell_SetTextureRegionScale(1.0f);
}

TEST_F(MenuShapes, ListBandsSkipTheSelectedLineAndStopAtTheBottom)
{
    // A fixed-row band is 7 quads, a plain one 6; rows 20 high, 5 apart,
    // from y 100: lines start at 100, 125, 150, ...
    const struct {
        // A line is drawn while its lower edge is above the bottom, and the returned end is the
        // lower edge of the first line that does not fit. With bottom 250 six lines run from 100
        // to 245 and the next would end at 270. With bottom 146 the second fixed row lacks its
        // gap, since 150 is too low, but a plain line from 125 to 145 fits, and the end is 170.
        // With bottom 120 the first line would touch the limit, so none is drawn.
        const char* what;
        int active, fixedRows, selected;
        float top, bottom;
        uint32_t batches;
        float end;
    } cases[] = {
        {"active: the selected fixed row has no band", 1, 3, 1, 100, 250, 2 * 7 + 3 * 6, 270},
        {"inactive: every fixed row has one", 0, 3, 1, 100, 250, 3 * 7 + 3 * 6, 270},
        {"the selected plain line never has one", 0, 3, 4, 100, 250, 3 * 7 + 2 * 6, 270},
        {"the top is cut to a whole pixel", 1, 0, -1, 100.9f, 250, 6 * 6, 270},
        {"a fixed row needs its gap below it, a plain line not", 1, 3, -1, 100, 146, 1 * 7 + 1 * 6, 170},
        {"no room at all", 1, 3, -1, 100, 120, 0, 120},
    };
    for (const auto& c : cases) {
        float end = 0.0f;
        const uint32_t batches = BatchesOf([&] {
            // The end is carried out through the captured variable, because BatchesOf returns the
            // count.
            end = Menu_DrawListRowBands(c.active, c.fixedRows, c.selected, 20, 5, 100, 500, c.top, c.bottom, 0);
        });
        EXPECT_EQ(batches, c.batches) << c.what;
        EXPECT_FLOAT_EQ(end, c.end) << c.what;
    }
    // Bands that would not move down end at once instead of never.
    const struct {
        // The step is height plus gap: 0, 0 and -3 in the first three. In the last it is 1, but
        // floats near 3e8 lie 32 apart, so adding it changes nothing.
        float h, gap, top, bottom;
    } stuck[] = {{0, 0, 100, 200}, {10, -10, 100, 200}, {-5, 2, 100, 200}, {1, 0, 3.0e8f, 1.0e30f}};
    // Nothing is compared here; that the call returns at all is the check.
    for (const auto& c : stuck)
        BatchesOf([&] { Menu_DrawListRowBands(1, 2, -1, c.h, c.gap, 100, 500, c.top, c.bottom, 0); });
}

TEST_F(MenuShapes, TheListFrameIsAsHighAsItsTitles)
{
    const struct {
        const ZkWChar *title, *page, *subPage, *column;
        float height;
    } cases[] = {
        {u"TEAMS", nullptr, nullptr, nullptr, 33},
        {u"TEAMS", u"PAGE", u"", nullptr, 58},
        {u"TEAMS", u"PAGE", u"SUB", u"COLUMN", 108},
        {nullptr, nullptr, nullptr, nullptr, 8},
    };
    for (const auto& c : cases) {
        float height = 0.0f;
        Frame(&shell->view2D, [&] {
            height = Menu_DrawListFrame(1, Texture(nullptr, "yellowarrows"), c.title, c.page, c.subPage, 3, c.column,
                                        100, 500, 50, 400, 0, 0);
        });
        EXPECT_FLOAT_EQ(height, c.height);
    }
}

TEST(MenuRating, TheRevealClimbsFasterAboveOneHalf)
{
    // Up to one half the reveal is 96 times the value. The points above it lie on 144 times the
    // value less 48, so 0.6 gives 38.4, which is less than the 48 of 0.5, and 1 reaches the full
    // 96.
    const struct {
        float value, reveal;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 24.0f}, {0.5f, 48.0f}, {0.6f, 38.4f}, {0.8f, 67.2f}, {1.0f, 96.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Menu_GetRatingReveal(c.value), c.reveal, 1e-4f) << c.value;
}

TEST_F(MenuShapes, IconsPreferTheHighlightedVariantWhenAsked)
{
    // An icon's texture is named by its number in three digits, and the highlighted one has an "h"
    // after it.
    ZkTexture* plain = Texture("FRONTEND", "001");
    ZkTexture* lit = Texture("FRONTEND", "001h");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(Menu_FindFrontEndIcon(1, 1), lit);
    EXPECT_EQ(Menu_FindFrontEndIcon(1, 0), plain);
    EXPECT_EQ(Menu_FindFrontEndIcon(0, 1), Texture("FRONTEND", "000h"));
    // Without either variant, or with a negative number, the lookup answers null and does not fall
    // back to another icon.
    EXPECT_EQ(Menu_FindFrontEndIcon(5, 1), nullptr);
    EXPECT_EQ(Menu_FindFrontEndIcon(-1, 0), nullptr);
}

// Built on MenuFixture and not MenuShapes, so the default front end is not loaded and the test can
// supply a FRONTEND package of its own.
class MenuIcons : public MenuFixture {};

TEST_F(MenuIcons, AMissingHighlightedIconFallsBackToThePlainOneOfTheFrontEndsPackage)
{
    PackageWriter front, other;
    std::string error;
    // The front end gets the plain icon and the other package the highlighted one, so a lookup
    // that searched beyond FRONTEND would return the wrong texture.
    ASSERT_TRUE(ShellWriter_AddTextures(&front, "007|8|8|solid|1,2,3,255|1,2,3,255\n", &error)) << error;
    ASSERT_TRUE(ShellWriter_AddTextures(&other, "007h|8|8|solid|1,2,3,255|1,2,3,255\n", &error)) << error;
    ASSERT_EQ(Load("FRONTEND", front.bytes), "");
    ASSERT_EQ(Load("OTHER", other.bytes), "");
    EXPECT_EQ(Menu_FindFrontEndIcon(7, 1), Texture("FRONTEND", "007"))
        << "another package's 007h is not the front end's";
    EXPECT_EQ(Menu_FindFrontEndIcon(7, 0), Texture("FRONTEND", "007"));
}

// The default front end and Menu_Init are left out of the set-up, because the test needs scenes in
// place before the kit starts.
class MenuBackgrounds : public MenuFixture {};

TEST_F(MenuBackgrounds, StartUpMakesBothScenesLoopInWhiteAndTheModalLoopsMoveThem)
{
    ZkScene* scenes[2] = {};
    const char* const names[2] = {"MenuBackground", "MenuBackgroundGreen"};
    for (int i = 0; i < 2; ++i) {
        SceneDesc d;
        d.name = names[i];
        d.materials.emplace_back();
        d.materials[0].name = "tint";
        // A colour that differs from white in all four channels, so that the start-up's change
        // shows in each of them.
        const float dull[4] = {0.2f, 0.3f, 0.4f, 0.5f};
        ZkMaterial_SetColor(&d.materials[0].record, dull);
        scenes[i] = LoadScene(d, i ? "GREEN" : "BLUE");
        ASSERT_NE(scenes[i], nullptr);
        // The loop flag must be off beforehand, or finding it set later would prove nothing.
        ASSERT_EQ(scenes[i]->flags & kZkSceneLoop, 0u);
    }
    Menu_UpdateBackgrounds(1.0f);
    EXPECT_EQ(scenes[0]->time, 0.0f) << "before start-up the kit knows no scene";
    // Start-up looks the scenes up by name, so they have to be loaded by now.
    Menu_Init();
    EXPECT_EQ(Menu_GetBackground(0), scenes[0]);
    EXPECT_EQ(Menu_GetBackground(1), scenes[1]);
    for (ZkScene* scene : scenes) {
        EXPECT_NE(scene->flags & kZkSceneLoop, 0u);
        ASSERT_EQ(scene->materialCount, 1u);
        for (float c : scene->materials[0].color)
            EXPECT_EQ(c, 1.0f);
    }
    // The steps add up, 0.25 and 0.5 to 0.75, and both scenes move although only one of them may
    // be on show.
    Menu_UpdateBackgrounds(0.25f);
    Menu_UpdateBackgrounds(0.5f);
    EXPECT_FLOAT_EQ(scenes[0]->time, 0.75f);
    EXPECT_FLOAT_EQ(scenes[1]->time, 0.75f);
    Menu_Shutdown();
    EXPECT_EQ(Menu_GetBackground(0), nullptr) << "shut down, the kit holds none of the scenes";
    // The scenes themselves are still loaded; their time stands still because the kit no longer
    // knows them.
    Menu_UpdateBackgrounds(1.0f);
    EXPECT_FLOAT_EQ(scenes[0]->time, 0.75f);
}

TEST_F(MenuBackgrounds, TheDefaultSetsShellAssetsHoldBothBackgrounds)
{
    Menu_Init();
    for (int green = 0; green < 2; ++green) {
        ZkScene* scene = Menu_GetBackground(green);
        ASSERT_NE(scene, nullptr) << green;
        EXPECT_NE(scene->flags & kZkSceneLoop, 0u);
        const float before = scene->time;
        Menu_UpdateBackgrounds(0.5f);
        // The comparison asks for a different time and not for a later one, since a looping scene
        // may start over.
        EXPECT_NE(scene->time, before) << "the background moves";
    }
}

// ---------------------------------------------------------------------------
// Pictures

constexpr uint32_t kBackdrop = 0x80505050u;
// The list's measures are shared by the drawing and by the tests that probe it, so the probes move
// with the layout.
constexpr float kListLeft = 120.0f, kListRight = 520.0f;
constexpr float kRowHeight = 24.0f, kRowGap = 4.0f;

void DrawBackdrop()
{
    // The rectangle covers the whole 640 by 448 picture in one colour, giving the probes a known
    // ground.
    const float tl[3] = {0.0f, 0.0f, 0.0f};
    const float br[3] = {640.0f, 448.0f, 0.0f};
    Shell_DrawGradientRect(tl, br, kBackdrop, kBackdrop, kBackdrop, kBackdrop);
}

// A list of teams in a frame: two fixed rows, the selected line lit.
struct TeamList {
    static constexpr int kLines = 5;
    int selected = 0;
    // Draw sets this from the height of the frame, so RowY gives real positions only once Draw has
    // run.
    float rowsTop = 0.0f;

    float RowY(int line) const { return rowsTop + float(line) * (kRowHeight + kRowGap); }

    void Draw()
    {
        ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
        // The frame comes first because its height places what is below it. Two title lines make
        // it 58 high, so the header band starts at 158 and, with 28 for the band and its gap, the
        // rows start at 186.
        const float frame = Menu_DrawListFrame(1, Texture(nullptr, "yellowarrows"), u"EXHIBITION", u"TEAMS", nullptr,
                                               0, nullptr, kListLeft, kListRight, 100.0f, 330.0f, 0.0f, 0.0f);
        Menu_DrawListHeaderBand(kListLeft, kListRight, 100.0f + frame, 24.0f, 0.0f);
        rowsTop = 100.0f + frame + 28.0f;
        // Rows 28 apart from 186 give lines down to 322, above the limit of 330, so the bands
        // match the five names. The selected line gets no band, which leaves its place free for
        // the highlight.
        Menu_DrawListRowBands(1, 2, selected, kRowHeight, kRowGap, kListLeft, kListRight, rowsTop, 330.0f, 0.0f);
        Menu_DrawListRowHighlight(kListLeft, kListRight, RowY(selected), kRowHeight, 0.0f);
        static const ZkWChar* const kNames[kLines] = {u"Bulldogs", u"Comets", u"Foxes", u"Herons", u"Otters"};
        for (int i = 0; i < kLines; ++i) {
            ZkTextState ts;
            ZkText_Init(&ts);
            ZkText_SetFont(&ts, font);
            // The lowest byte of a colour is red, so the selected name is yellow and the others
            // are light grey.
            ZkText_SetColor(&ts, i == selected ? 0x8080ffffu : 0x80d2d2d2u);
            ZkText_SetPosition(&ts, kListLeft + 10.0f, RowY(i) + 2.0f, 0.0f);
            ZkText_DrawW(&ts, kNames[i]);
        }
    }
};

class MenuPictures : public MenuShapes {};

TEST_F(MenuPictures, AMenuOfEveryShape)
{
    TeamList list;
    list.selected = 2;
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        DrawBackdrop();
        Menu_DrawFramedBox(0x80301810u, 0x80c0c0c0u, 0x80404040u, 20.0f, 20.0f, 0.0f, 220.0f, 60.0f);
        Menu_DrawScreenTitle(u"PLAY NOW");
        list.Draw();
        // This uses rowsTop and therefore has to come after list.Draw().
        Menu_DrawListColumnHighlight(400.0f, 470.0f, list.rowsTop, 330.0f, 0.0f);
        Menu_DrawVScrollBar(530.0f, 158.0f, 0.0f, 20.0f, 172.0f, 0, 10, 2, 6);
        Menu_DrawHScrollBar(120.0f, 338.0f, 0.0f, 400.0f, 16.0f, 0, 20, 5, 15);
        const float left[3] = {40.0f, 370.0f, 0.0f}, right[3] = {600.0f, 370.0f, 0.0f};
        ZkTexture* bar = Texture(nullptr, "listbutton");
        Menu_DrawRatingMeter(left, 1, bar, 0x20000000u, 0x80c0c0c0u, 0x80202020u, 0.5f);
        Menu_DrawRatingMeter(right, 0, bar, 0x20000000u, 0x80c0c0c0u, 0x80202020u, 0.75f);
        Menu_DrawGauge(0x80101010u, 0x80202020u, 0x80c0c0c0u, 0x80204080u, 0x80c0c0c0u, 0x80202020u, 250.0f, 410.0f,
                       0.0f, 140.0f, 20.0f, 0.6f);
        Menu_DrawBevelBox(0, 0x80ffffffu, 0x80000000u, 30.0f, 150.0f, 0.0f, 68.0f, 68.0f);
        Menu_DrawFrontEndIcon(0, 1, 0, 64.0f, 184.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        Menu_DrawFrontEndIcon(1, 0, 1, 64.0f, 270.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    });
    Gs_ReadDisplay(&pic);
    const auto at = [&](int x, int y) { return Shown(pic, x, y); };
    const std::array<int, 3> backdrop = at(10, 440);
    // The lit line is bluer than the fixed rows' bands and the plain lines.
    const std::array<int, 3> lit = at(300, int(list.RowY(2)) + 12);
    const std::array<int, 3> fixedRow = at(300, int(list.RowY(0)) + 12);
    const std::array<int, 3> plain = at(200, int(list.RowY(3)) + 12);
    EXPECT_GT(lit[2] - lit[0], 20) << lit[0] << "," << lit[1] << "," << lit[2];
    EXPECT_GT(fixedRow[2], backdrop[2]) << "the fixed row's blue band";
    EXPECT_LT(plain[2], backdrop[2]) << "a plain line's band darkens";
    // The page arrows beside the page title (its line from y 125), yellow.
    const std::array<int, 3> arrow = at(136, 141);
    EXPECT_TRUE(Near(arrow, 0x30b0ecu, 40)) << arrow[0] << "," << arrow[1] << "," << arrow[2];
    // The vertical bar's lit part: 2..6 of 0..10 on the track 178..310.
    const std::array<int, 3> thumb = at(540, 250);
    const std::array<int, 3> track = at(540, 300);
    EXPECT_GT(thumb[0], track[0] + 40) << "the lit part of the track is orange";
    // Rating 0.5 reveals 48 of 96: the bar's 96 pixels from x 43, cut at 139.
    const auto redness = [&](int x) { return at(x, 386)[0] - at(x, 386)[1]; };
    EXPECT_GT(redness(130), 20) << "the revealed bar";
    EXPECT_LT(redness(150), 10) << "past the reveal";
    // 0.75 reveals 60 on the right-anchored meter, from x 597 leftwards.
    EXPECT_GT(redness(490), 20);
    // 60 units take 120 pixels, and 597 less 120 is 477: 490 is on the bar and 470 is beyond its
    // end.
    EXPECT_LT(redness(470), 10);
    EXPECT_GOLDEN_PICTURE(pic, "shell_menu_shapes.png");
}

// The rightmost bright pixel of rows y0..y1, or -1.
int RightmostBright(const GsPicture& pic, int y0, int y1)
{
    // Brightness is judged by the green channel alone, and -1 remains when no pixel passes 120.
    // The picture must be at least 640 wide, because the columns are not checked against its
    // width.
    int right = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t* p = &pic.rgb[(size_t(y) * size_t(pic.width) + size_t(x)) * 3];
            if (p[1] > 120 && x > right)
                right = x;
        }
    return right;
}

TEST_F(MenuPictures, TitlesEndAtTheirPlaces)
{
    // The text's right end is what each case measures. With a page title the limit moves from 520
    // to 472, which is 48 less.
    const struct {
        const char* what;
        const ZkWChar* pageTitle;
        int y0, y1, right;
    } cases[] = {
        {"the screen title ends at 594", nullptr, 88, 118, 594},
        {"a list title alone ends at the list's right", nullptr, 156, 180, 520},
        {"with a page title both end 48 short of it", u"PAGE 1", 156, 205, 472},
    };
    for (const auto& c : cases) {
        GsPicture pic;
        Frame(&shell->view2D, [&] {
            // The expected place also picks the drawing: 594 belongs to the screen title and the
            // other cases to a list frame.
            if (c.right == 594)
                Menu_DrawScreenTitle(u"PLAY NOW");
            else
                Menu_DrawListFrame(1, nullptr, u"EXHIBITION", c.pageTitle, nullptr, 0, nullptr, 120, 520, 150, 400,
                                   0, 0);
        });
        Gs_ReadDisplay(&pic);
        const int right = RightmostBright(pic, c.y0, c.y1);
        // The last letter may end up to six pixels before the limit but not past it.
        EXPECT_LE(right, c.right) << c.what;
        EXPECT_GE(right, c.right - 6) << c.what;
    }
}

TEST_F(MenuPictures, BoxEdgesAndGaugeFillsLieWhereTheirSizesSay)
{
    // Colours are packed with red in the lowest byte, then green, then blue, so kRed ends in ff.
    // The expected values in the probes use the same order without the top byte.
    constexpr uint32_t kWhite = 0x80ffffffu, kBlack = 0x80000000u, kRed = 0x800000ffu, kBlue = 0x80ff0000u;
    constexpr uint32_t kGreen = 0x8000ff00u;
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        DrawBackdrop();
        Menu_DrawBevelBox(kRed, kWhite, kBlack, 100, 100, 0, 60, 40);
        // The same gauge is drawn over, within, under and exactly at its range. It spans x 200 to
        // 300, so at one half the fill ends at 250, between the probes at 240 and 260.
        Menu_DrawGauge(kRed, kWhite, kBlack, kBlue, kWhite, kBlack, 200, 100, 0, 100, 20, 1.7f);
        Menu_DrawGauge(kRed, kWhite, kBlack, kBlue, kWhite, kBlack, 200, 150, 0, 100, 20, 0.5f);
        Menu_DrawGauge(kRed, kWhite, kBlack, kBlue, kWhite, kBlack, 200, 200, 0, 100, 20, -0.2f);
        Menu_DrawFramedBox(kGreen, kWhite, kBlack, 350, 100, 0, 100, 60);
        Menu_DrawGauge(kRed, kWhite, kBlack, kBlue, kWhite, kBlack, 200, 250, 0, 100, 20, 0.0f);
        Shell_DrawGradientRect(kRed, kGreen, kBlue, kWhite, 350, 250, 0, 100, 60);
    });
    Gs_ReadDisplay(&pic);
    // The bevel box covers y 100 to 140, yet its bottom edge is found at 141 and the ground again
    // at 143, so that edge lies outside the given height. The right edge at 159 lies inside the
    // width.
    const struct {
        const char* what;
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {"bevel top edge", 130, 101, 0xffffff},     {"bevel left edge", 101, 120, 0xffffff},
        {"bevel inside", 130, 120, 0x0000ff},       {"bevel bottom edge, below the box", 130, 141, 0x000000},
        {"bevel right edge", 159, 120, 0x000000},   {"under the bottom edge", 130, 143, 0x505050},
        {"gauge over 1 is full", 290, 110, 0xff0000}, {"gauge at one half", 240, 160, 0xff0000},
        {"past the half", 260, 160, 0x0000ff},      {"gauge below 0 is empty", 210, 210, 0x0000ff},
        {"its right edge", 297, 110, 0x000000},     {"framed inside", 400, 130, 0x00ff00},
        {"gauge at 0 is empty", 204, 260, 0x0000ff}, {"gradient's top left", 352, 252, 0x0000ff},
        {"gradient's top right", 447, 252, 0x00ff00}, {"gradient's bottom left", 352, 307, 0xff0000},
        {"gradient's bottom right", 447, 307, 0xffffff}, {"right of the gradient", 452, 280, 0x505050},
    };
    for (const auto& p : probes) {
        const std::array<int, 3> got = Shown(pic, p.x, p.y);
        // The tolerance of 48 per channel allows for blending and shading while still telling
        // these strong colours apart.
        EXPECT_TRUE(Near(got, p.rgb, 48)) << p.what << ": " << got[0] << "," << got[1] << "," << got[2];
    }
    // The top of the frame shades from the outer colour at its edge to the
    // inner one (the other sides turn their colours round the corners).
    EXPECT_GT(Shown(pic, 400, 100)[1], Shown(pic, 400, 102)[1] + 20);
}

TEST_F(MenuPictures, AScrollBarsLitPartStaysOnItsTrackForAnyRange)
{
    // 10 to 20 of 0 to 30 lights the middle third of the 380 pixels, about 247 to 373: 300 is lit
    // and 200 dark. The other two ranges fill the whole track, so they have no dark place to probe
    // and say so with -1.
    const struct {
        const char* what;
        int min, max, first, last;
        int litX, darkX;   // on the horizontal track 120..500 at y 208
    } cases[] = {
        {"a third of the list", 0, 30, 10, 20, 300, 200},
        {"an empty range shows everything", 4, 4, 4, 4, 130, -1},
        {"values past the ends stop at them", 0, 10, -5, 15, 130, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GsPicture pic;
        Frame(&shell->view2D, [&] {
            DrawBackdrop();
            // An arrow takes 16 pixels at either end, which leaves 120 to 500 of the bar from 104
            // to 516. The vertical bar gives up 20 at each end in the same way.
            Menu_DrawHScrollBar(104.0f, 200.0f, 0.0f, 412.0f, 16.0f, c.min, c.max, c.first, c.last);
            Menu_DrawVScrollBar(300.0f, 250.0f, 0.0f, 20.0f, 150.0f, c.min, c.max, c.first, c.last);
        });
        Gs_ReadDisplay(&pic);
        const std::array<int, 3> lit = Shown(pic, c.litX, 208);
        // The lit part is orange, so its red is far above its blue; on the dark track the two stay
        // close.
        EXPECT_GT(lit[0] - lit[2], 60) << lit[0] << "," << lit[1] << "," << lit[2];
        if (c.darkX >= 0) {
            const std::array<int, 3> dark = Shown(pic, c.darkX, 208);
            EXPECT_LT(dark[0] - dark[2], 20);
        }
        // Beside the right arrow's tip, above it: the track must not reach.
        const std::array<int, 3> tip = Shown(pic, 513, 203);
        EXPECT_TRUE(Near(tip, kBackdrop & 0xffffffu, 12)) << tip[0] << "," << tip[1] << "," << tip[2];
        // The vertical bar's track 270..380 is lit at its middle in all three.
        const std::array<int, 3> middle = Shown(pic, 310, 325);
        EXPECT_GT(middle[0] - middle[2], 60) << middle[0] << "," << middle[1] << "," << middle[2];
    }
}

// ---------------------------------------------------------------------------
// The pad moves the highlight

class MenuPad : public MenuShapes {
protected:
    void TearDown() override
    {
        // The input state is global, so it is started afresh to keep the last pressed direction
        // from reaching a later test.
        Input_Init();
        MenuShapes::TearDown();
    }
};

TEST_F(MenuPad, TheHighlightFollowsThePad)
{
    // Two sets of bits are in play: these go in as the pad's raw buttons, and the ones below come
    // out of Input_GetPressed.
    constexpr uint32_t kPadUp = 0x0010, kPadDown = 0x0040;
    constexpr uint32_t kUp = 1u << 24, kDown = 1u << 26;
    Input_Init();
    TeamList list;
    const struct {
        uint32_t pad;
        int selected;
    } frames[] = {{0, 0}, {kPadDown, 1}, {0, 1}, {kPadDown, 2}, {kPadDown, 2}, {0, 2}, {kPadDown, 3},
                  {0, 3}, {kPadUp, 2}, {0, 2}, {kPadUp, 1}, {0, 1}, {kPadUp, 0}, {0, 0}, {kPadUp, 0}};
    for (size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // The order matters: the buttons are set, then published, then taken over by the update,
        // and the presses are read after that.
        Input_SetLocalButtons(0, 1, frames[f].pad);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        const uint32_t pressed = Input_GetPressed(0, 0);
        // The test keeps the selection between 0 and 4 itself; the drawing kit just draws the line
        // it is given.
        if (pressed & kDown && list.selected < TeamList::kLines - 1)
            ++list.selected;
        if (pressed & kUp && list.selected > 0)
            --list.selected;
        // A wrong selection stops the test here, before later frames repeat the same mistake in
        // their pictures.
        ASSERT_EQ(list.selected, frames[f].selected) << "a held direction moves once";
        GsPicture pic;
        Frame(&shell->view2D, [&] {
            DrawBackdrop();
            list.Draw();
        });
        Gs_ReadDisplay(&pic);
        for (int line = 0; line < TeamList::kLines; ++line) {
            const std::array<int, 3> p = Shown(pic, 300, int(list.RowY(line)) + 12);
            // Both sides are truth values, so the selected line must look lit and the other four
            // must not. Lit means blue at least 21 above red, with green under 40.
            EXPECT_EQ(p[2] - p[0] > 20 && p[1] < 40, line == list.selected)
                << "line " << line << ": " << p[0] << "," << p[1] << "," << p[2];
        }
    }
}

} // namespace
