// The bottom strip and the help panel: how the strip slides, the variant
// names, which tables a screen reads, the help panel opened and paged with
// the pad through the Shell's frame, and pictures of the strip's legend and
// of a dialog over the default data set's loading screen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Game/core/Input.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "gfx/golden_picture.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "shell/shell_fixture.h"
#include "shell/shell_pictures.h"
#include "support/disc_file.h"

namespace {

using shelltest::s_infoBar;
using shelltest::s_loading;

// Each value is a single bit of the button mask that PadFrame gives to Input_SetLocalButtons, so
// buttons could be combined with "|".
constexpr uint32_t kSquare = 0x8000u, kTriangle = 1u << 12;

// Settles the strip at y: target and previous target both y.
void RestStripAt(int y)
{
    Shell_SetInfoBarY(y);
    Shell_SetInfoBarTargetY(y);
    // This slide spends the frame a new target waits before it takes effect. The next target a
    // test sets then begins with its own waiting frame.
    Shell_SlideInfoBar();
}

// The strip's y after each of n frames.
std::vector<int> Slide(int n)
{
    // The position is read after each slide, so the first value is the y after one frame and not
    // the y the strip started from.
    std::vector<int> ys;
    for (int i = 0; i < n; ++i) {
        Shell_SlideInfoBar();
        ys.push_back(Shell_GetInfoBarY());
    }
    return ys;
}

TEST(InfoBarSlide, ANewTargetWaitsAFrameThenTheStripMovesEightPixelsAFrame)
{
    RestStripAt(400);
    Shell_SetInfoBarTargetY(448);
    // The answer for "moving" is -1, not 1, and it is given as soon as the target differs, before
    // any slide has run.
    EXPECT_EQ(Shell_IsInfoBarMoving(), -1);
    // Frame one waits at 400, the next six add 8 each (400 + 6 * 8 = 448), and the eighth shows
    // that the strip stays once it has arrived.
    EXPECT_EQ(Slide(8), (std::vector<int>{400, 408, 416, 424, 432, 440, 448, 448}));
    EXPECT_EQ(Shell_IsInfoBarMoving(), 0);
    Shell_SetInfoBarTargetY(400);
    EXPECT_EQ(Slide(7), (std::vector<int>{448, 440, 432, 424, 416, 408, 400}));
    // A distance of 8 or less is covered in one step that lands exactly on the target; 409 is 9
    // away, so it takes 408 first and then the last pixel. The downward cases 393 and 391 check
    // the same limit at 7 and 9.
    const struct {
        int from, to;
        std::vector<int> ys;
    } cases[] = {{400, 403, {400, 403}}, {400, 393, {400, 393}}, {400, 391, {400, 392, 391}},
                 {400, 408, {400, 408}}, {400, 409, {400, 408, 409}}};
    for (const auto& c : cases) {
        RestStripAt(c.from);
        Shell_SetInfoBarTargetY(c.to);
        EXPECT_EQ(Slide(int(c.ys.size())), c.ys) << c.from << " to " << c.to;
    }
    // A target is left pending here to show that hiding discards it: position and target both jump
    // to 448 with no slide in between.
    Shell_SetInfoBarTargetY(400);
    Shell_HideInfoBarNow();
    EXPECT_EQ(Shell_GetInfoBarY(), 448);
    EXPECT_EQ(Shell_GetInfoBarTargetY(), 448);
}

TEST(InfoBarVariants, APrefixTooLongForTheNameIsRefusedAndTheSuffixKept)
{
    // The limit is on the whole name: 23 characters and the 8 of "_infobar" make 31, which is
    // accepted, while 24 make 32 and are refused.
    EXPECT_EQ(Shell_SetInfoBarVariant(std::string(23, 'p').c_str()), 1) << "23 + 8 characters fit";
    EXPECT_EQ(std::string(Shell_GetInfoBarSuffix()), std::string(23, 'p') + "_infobar");
    // A refusal answers 0 and leaves the former name whole; nothing is cut short to fit.
    EXPECT_EQ(Shell_SetInfoBarVariant(std::string(24, 'q').c_str()), 0);
    EXPECT_EQ(std::string(Shell_GetInfoBarSuffix()), std::string(23, 'p') + "_infobar");
    EXPECT_EQ(Shell_SetInfoBarVariant(std::string(500, 'q').c_str()), 0);
    // The same limit of 31 with the shorter suffix "_help": 26 + 5 fits, 27 + 5 does not.
    EXPECT_EQ(Shell_SetHelpVariant(std::string(26, 'h').c_str()), 1);
    EXPECT_EQ(Shell_SetHelpVariant(std::string(27, 'h').c_str()), 0);
    EXPECT_EQ(std::string(Shell_GetHelpSuffix()), std::string(26, 'h') + "_help");
    EXPECT_EQ(Shell_SetInfoBarVariant("net"), 1);
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "net_infobar");
    // A null prefix is accepted and leaves the bare suffix. It also puts the names back for the
    // tests that follow, since they are not tied to any fixture.
    EXPECT_EQ(Shell_SetInfoBarVariant(nullptr), 1);
    EXPECT_EQ(Shell_SetHelpVariant(nullptr), 1);
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "_infobar");
    EXPECT_STREQ(Shell_GetHelpSuffix(), "_help");
}

// ---------------------------------------------------------------------------
// With the default set's global assets and a package of this test's tables

// The tables' screen: an id no screen of the default set has, so that only
// this test's tables answer for it.
constexpr int kFixtureScreen = 998;
// The table names are the screen id followed by the suffix in force without a variant, so both
// must change together with kFixtureScreen.
constexpr const char* kFixtureInfoBar = "998_infobar";
constexpr const char* kFixtureHelp = "998_help";

// Static storage keeps the pointer given to Shell_PushScreen valid after the test body that pushed
// it has returned.
ShellScreen s_screen = {nullptr, Shell_DefaultScreenCallBack, kFixtureScreen};

// Builds a string table from index and text pairs, with empty strings in the gaps: {0, "Pick"} and
// {4, "Leave"} give five strings, of which 1 to 3 are empty. Indices must not be negative; if one
// is repeated, the last text wins.
std::vector<std::string> Entries(std::initializer_list<std::pair<int, const char*>> set)
{
    std::vector<std::string> v;
    for (const auto& [i, text] : set) {
        // The table only grows, so the pairs may come in any order without a lower index cutting
        // off a higher one.
        if (int(v.size()) <= i)
            v.resize(size_t(i) + 1);
        v[size_t(i)] = text;
    }
    return v;
}

// Fixture for the tests that need real tables and a font. It loads a package of its own string
// tables, lends the strip its layers, and drives the Shell one pad frame at a time. Strip, help
// and dialog state is reached through free functions and not through the shell object, so SetUp
// and TearDown both put it back to known values.
class InfoBar : public shelltest::ShellPictures {
protected:
    void Register() override
    {
        ShellPictures::Register();
        Data_RegisterChunkTypes();
    }
    void Unregister() override
    {
        // The reverse of the order in Register: this fixture's types go before those of the base.
        Data_UnregisterChunkTypes();
        ShellPictures::Unregister();
    }
    void SetUp() override
    {
        ShellPictures::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the set-up would carry on with a half-built fixture.
        if (HasFatalFailure())
            return;
        PackageWriter w;
        AddTable(&w, kFixtureInfoBar, Entries({{0, "Pick"}, {4, "Leave"}}));
        // Entries 0, 4 and 11 are lines of the main page, while 23 and 24 are extra pages of their
        // own. The heights and the paging order expected below depend on exactly these indices.
        AddTable(&w, kFixtureHelp, Entries({{0, "Pick the highlighted row"}, {4, "Leave this screen"},
                                          {11, "Next page"}, {23, "The first extra page."},
                                          {24, "The second extra page."}}));
        // The smallest help that still opens: a single line and no extra page.
        AddTable(&w, "101_help", Entries({{2, "Only one line"}}));
        // An extra page alone, with no line for the main page, which must not be enough to open
        // the panel.
        AddTable(&w, "102_help", Entries({{23, "A page without lines"}}));
        ASSERT_EQ(Load("TESTTABLES", w.bytes), "");
        // The strip's layers from the default set's description of screen 700.
        gs_InfoBarScreen.layers = s_infoBar.layers;
        // Only the pointer and the count are taken, so a change made through gs_InfoBarScreen also
        // changes the layers of s_infoBar.
        gs_InfoBarScreen.layerCount = s_infoBar.layerCount;
        font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
        ASSERT_NE(font, nullptr);
        // From here on every test gets the same start: no buttons, help allowed but closed, widget
        // input on, no controller lock, not in a game, and the strip resting at 400.
        Input_Init();
        Shell_EnableHelp(1);
        Shell_ResetHelp();
        Shell_EnableWidgetInput(1);
        Shell_EnableControllerLock(0);
        Shell_SetInGame(0);
        RestStripAt(400);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Shell_ResetHelp();
        Shell_EnableControllerLock(0);
        Shell_SetInGame(0);
        Shell_HideInfoBarNow();
        Input_Init();
        // The borrowed layers are handed back before the base fixture is torn down.
        gs_InfoBarScreen.layers = nullptr;
        gs_InfoBarScreen.layerCount = 0;
        ShellPictures::TearDown();
    }
    // Adds one string table item under the name the Shell looks it up by. It has to be called
    // before Load, which is given the writer's finished bytes.
    void AddTable(PackageWriter* w, const char* name, const std::vector<std::string>& strings)
    {
        std::vector<uint8_t> body;
        ASSERT_TRUE(StringTableWriter_Build(strings, &body));
        PackageWriter_AddItem(w, ZkRes_FourCC("STBL"), name, body.data(), uint32_t(body.size()));
    }
    // One Shell frame with the buttons down on controller c.
    void PadFrame(uint32_t buttons, int c = 0)
    {
        // The order matters: the buttons are set, published and taken in by Input_Update before
        // Shell_Update runs, so the Shell reacts to them in this same frame.
        Input_SetLocalButtons(c, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(shell, 1.0f / 60.0f);
    }
    // The second frame releases the buttons, so that pressing the same one again counts as a new
    // press. One Press therefore lets two Shell frames pass, and the strip may already be sliding
    // when it returns.
    void Press(uint32_t buttons, int c = 0)
    {
        PadFrame(buttons, c);
        PadFrame(0, c);
    }
    // Frames until the strip rests; answers how many it took.
    int Settle()
    {
        // The help state is waited for as well as the strip, so a caller finds the panel either on
        // a page or closed. The limit of 100 frames makes a strip that never rests fail an
        // expectation instead of hanging the test.
        int n = 0;
        while ((Shell_IsInfoBarMoving() || Shell_GetHelpState() == SHELL_HELP_OPENING ||
                Shell_GetHelpState() == SHELL_HELP_CLOSING) && n < 100) {
            PadFrame(0);
            ++n;
        }
        return n;
    }
    // Expected positions are computed from the loaded font's height, so they follow the font
    // instead of fixing its size here.
    int H() { return ZkFont_GetHeight(font); }
    ZkFont* font = nullptr;
};

TEST_F(InfoBar, AScreenReadsItsOwnTablesOrTheDefaultOnes)
{
    const StringTable* own = Shell_FindInfoBarTable(kFixtureScreen);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(StringTable_GetString(own, 4), "Leave");
    // Screen 105 has no table of its own, so it gets the default one.
    EXPECT_EQ(Shell_FindInfoBarTable(105), Shell_FindDefaultInfoBarTable());
    ASSERT_NE(Shell_FindDefaultHelpTable(), nullptr);
    EXPECT_EQ(Shell_FindHelpTable(105), Shell_FindDefaultHelpTable());
    // In a game the fallback for help is dropped, but a screen's own help table is still found.
    Shell_SetInGame(1);
    EXPECT_EQ(Shell_FindHelpTable(105), nullptr) << "no default help in a game";
    EXPECT_NE(Shell_FindHelpTable(kFixtureScreen), nullptr);
    Shell_SetInGame(0);
    ASSERT_EQ(Shell_SetInfoBarVariant("net"), 1);
    // A variant does not fall back to the plain name: 998_infobar is loaded, yet the answer is
    // null.
    EXPECT_EQ(Shell_FindInfoBarTable(kFixtureScreen), nullptr) << "neither net_infobar table exists";
    // InfoBar::TearDown does not touch the variant, so the test has to undo it.
    Shell_SetInfoBarVariant(nullptr);
}

TEST_F(InfoBar, SquareOpensTheHelpPanelAndPagesThroughItsExtraPages)
{
    Shell_PushScreen(shell, &s_screen);
    Press(kSquare);
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_OPENING);
    EXPECT_EQ(Shell_IsHelpOpen(), -1);
    // The screen's widgets stop listening while help is up, so the pad pages the panel without
    // also moving a selection beneath it.
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 0);
    // Three lines (entries 0, 4 and 11), the margin and the footer line.
    const int top = 440 - (3 * H() + 35 + H());
    // Makes sure the panel is tall enough to rise above the resting strip. With a line height of
    // 20, for example, the top is 440 - (60 + 35 + 20) = 325.
    ASSERT_LT(top, 400);
    EXPECT_EQ(Shell_GetHelpPanelTop(), top);
    EXPECT_EQ(Shell_GetInfoBarTargetY(), top);
    EXPECT_GT(Settle(), 0);
    EXPECT_EQ(Shell_GetInfoBarY(), top);
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_MAIN);
    EXPECT_STREQ(Shell_GetHelpFooter(), "Additional Help");

    Press(kSquare);
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_PAGE0);
    EXPECT_STREQ(Shell_GetHelpFooter(), "More Help");
    // An extra page takes six line heights whatever its text: a height of 20 gives a top of 320.
    // Should the result not lie above 400, the top is 396, so the strip still rises a little.
    const int pageTop = 440 - 6 * H() < 400 ? 440 - 6 * H() : 396;
    EXPECT_EQ(Shell_GetInfoBarTargetY(), pageTop);
    Settle();
    Press(kSquare);
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_PAGE1);
    // The footer depends on what follows. Entry 24 is the last extra page, so the next Square
    // closes the panel instead of turning to another page.
    EXPECT_STREQ(Shell_GetHelpFooter(), "Help") << "no entry 25";
    Press(kSquare);
    // Closing only sets the target back to 400. The state stays at closing, and widget input stays
    // off, until the strip has come down.
    EXPECT_EQ(Shell_GetHelpState(), SHELL_HELP_CLOSING);
    EXPECT_EQ(Shell_GetInfoBarTargetY(), 400);
    Settle();
    EXPECT_EQ(Shell_GetHelpState(), SHELL_HELP_CLOSED);
    EXPECT_EQ(Shell_GetInfoBarY(), 400);
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 1) << "input comes back once the strip is down";

    // Triangle closes from the main page.
    Press(kSquare);
    Settle();
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_MAIN);
    Press(kTriangle);
    EXPECT_EQ(Shell_GetHelpState(), SHELL_HELP_CLOSING);
}

TEST_F(InfoBar, HelpDoesNotOpenWhenItHasNothingToShowOrTheControllerIsLockedOut)
{
    // Each case changes one condition for opening. The help is opened by screen id and controller
    // number, so no screen is pushed and no pad frame is run.
    const struct {
        const char* what;
        int screen;
        int enabled;
        int lockedTo;     // -1: no lock
        int controller;
        int opens;
    } cases[] = {
        {"a screen with lines", kFixtureScreen, 1, -1, 0, 1},
        {"one line: 440 - (H + 35 + H)", 101, 1, -1, 0, 1},
        {"only an extra page", 102, 1, -1, 0, 0},
        {"help switched off", kFixtureScreen, 0, -1, 0, 0},
        {"another controller than the locked one", kFixtureScreen, 1, 1, 0, 0},
        {"the locked controller", kFixtureScreen, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the panel open and the strip's target raised, so both are
        // reset first.
        Shell_ResetHelp();
        RestStripAt(400);
        Shell_EnableHelp(c.enabled);
        Shell_EnableControllerLock(c.lockedTo >= 0);
        Shell_SetLockedController(c.lockedTo);
        Shell_OpenHelp(c.screen, c.controller);
        // State and target have to agree: a refused opening must leave the strip's target at 400
        // as well.
        EXPECT_EQ(Shell_GetHelpState() == SHELL_HELP_OPENING, c.opens == 1);
        EXPECT_EQ(Shell_GetInfoBarTargetY() != 400, c.opens == 1);
    }
    Shell_ResetHelp();
    Shell_EnableControllerLock(0);
    Shell_EnableHelp(1);
    RestStripAt(400);
    Shell_OpenHelp(101, 0);
    const int height = H() + 35 + H();
    // With a line height of 20 the panel is 20 + 35 + 20 = 75 high, so its top is 365.
    EXPECT_EQ(Shell_GetHelpPanelTop(), 440 - height < 400 ? 440 - height : 396);
}

TEST_F(InfoBar, TheStripTakesTheColoursOfTheScreenAboveIt)
{
    // This layer belongs to the strip's screen and not to the screen passed in below; applying the
    // background copies the profile and colour index over to it.
    ShellLayer* clrtex = Shell_FindLayer(&gs_InfoBarScreen, "clrtex");
    ASSERT_NE(clrtex, nullptr);
    ShellScreen screen = {nullptr, Shell_DefaultScreenCallBack, kFixtureScreen};
    screen.ProfileType = 0;
    screen.BGColorIndex = 5;
    Shell_ApplyScreenBackground(&screen);
    EXPECT_EQ(clrtex->ProfileType, 1) << "profile type 0 becomes 1";
    EXPECT_EQ(clrtex->ColorIndex, 5);
    screen.ProfileType = 2;
    Shell_ApplyScreenBackground(&screen);
    EXPECT_EQ(clrtex->ProfileType, 2);
    // Nothing is expected afterwards: the call with null only has to return.
    Shell_ApplyScreenBackground(nullptr);
}

// The shown colour at a pixel is within `tolerance` of 0xBBGGRR.
bool NearColour(const std::array<int, 3>& p, uint32_t bgr, int tolerance)
{
    // Red is in the lowest byte, so 0xc85a28 means red 40, green 90, blue 200. Each channel is
    // compared by itself; with a tolerance of 40 that blue may lie between 160 and 240.
    const int want[3] = {int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[size_t(i)] - want[i]) > tolerance)
            return false;
    return true;
}

// Adds the front end's art to the fixture, for tests that draw a frame, read the display back and
// check pixels as well as a stored picture.
class InfoBarPictures : public InfoBar {
protected:
    void SetUp() override
    {
        InfoBar::SetUp();
        if (HasFatalFailure())
            return;
        // The front end's own art: the button glyphs.
        ASSERT_EQ(Load(Shell_GetAssetGroupName(SHELL_ASSETS_SHELL), ReadDiscFile("shellassets.iff")), "");
    }
    // Pixels in the rectangle within `tolerance` of 0xBBGGRR.
    int CountNear(const GsPicture& pic, int left, int top, int right, int bottom, uint32_t bgr, int tolerance)
    {
        // The right and bottom edges are not part of the rectangle.
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += NearColour(Shown(pic, x, y), bgr, tolerance);
        return n;
    }
};

TEST_F(InfoBarPictures, TheLegendSpreadsItsGlyphsAndLabelsWithEqualGaps)
{
    // Glyphs 0 and 4 go with entries 0 and 4 of the table. If one were not loaded, the pixel
    // checks below would fail for a less obvious reason.
    ASSERT_NE(Shell_GetButtonGlyph(0), nullptr);
    ASSERT_NE(Shell_GetButtonGlyph(4), nullptr);
    Shell_PushScreen(shell, &s_loading);
    // The loading screen borrows the fixture's id so that the strip reads 998_infobar while the
    // loading picture is drawn. The id is put back to 710 after drawing, since s_loading is shared
    // with other tests.
    s_loading.id = kFixtureScreen;
    ZkTextState ts;
    ZkText_Init(&ts);
    ZkText_SetFont(&ts, font);
    const int pick = ZkText_GetWidth(&ts, "Pick"), leave = ZkText_GetWidth(&ts, "Leave");
    // Each entry takes a 20-pixel glyph, 4 pixels of space and its label.
    const int total = (4 + 20 + pick) + (4 + 20 + leave);
    // Two entries leave three gaps: before, between and after. If the labels are 42 and 50 wide,
    // the total is 140 and the gap 260 / 3 = 86.
    const int gap = (400 - total) / 3;
    // The pixels lost in the division are halved to centre the legend. With the widths above, 2
    // are left over, so x0 = 80 + 1 + 86 = 167, and both ends have 87 pixels of room.
    const int x0 = 80 + ((400 - total) - gap * 3) / 2 + gap;
    const int x4 = x0 + 20 + 4 + pick + gap;
    EXPECT_LE(std::abs((x0 - 80) - (480 - (x4 + 24 + leave))), 2) << "the same room at both ends";
    GsPicture pic;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    s_loading.id = 710;
    Gs_ReadDisplay(&pic);
    // The select glyph's blue and the back glyph's green, at their centres.
    const std::array<int, 3> select = Shown(pic, x0 + 10, 400 + 2 + 10);
    EXPECT_TRUE(NearColour(select, 0xc85a28u, 40)) << select[0] << "," << select[1] << "," << select[2];
    const std::array<int, 3> back = Shown(pic, x4 + 10, 400 + 2 + 10);
    EXPECT_TRUE(NearColour(back, 0x5aaa28u, 40)) << back[0] << "," << back[1] << "," << back[2];
    // Three pixels left of the glyph its blue must be absent, which catches a legend that is drawn
    // too far to the left.
    const std::array<int, 3> before = Shown(pic, x0 - 3, 400 + 2 + 10);
    EXPECT_FALSE(NearColour(before, 0xc85a28u, 40)) << "nothing of the glyph before its place";
    EXPECT_GOLDEN_PICTURE(pic, "shell_info_bar_legend.png");
}

TEST_F(InfoBarPictures, TheDefaultSetsDialogsLoadAndATwoButtonDialogIsDrawnOverTheScreen)
{
    // The package has to be on the disc before the load is requested, and the load finished before
    // Dialog_Init turns it into definitions.
    disc.Put("KDlgContent.iff", ReadDiscFile("KDlgContent.iff"));
    Dialog_LoadContent();
    ZkRes_WaitForLoads();
    ASSERT_EQ(Dialog_Init(), 1);
    EXPECT_FALSE(ZkRes_IsItemPresent("KDLG", ZkRes_FourCC("DATA"), "dialogs")) << "the package is let go";
    // The definitions are queried after the package has gone, so they must not depend on it
    // staying loaded.
    EXPECT_EQ(Dialog_GetItemCount(3), 3);
    // The coach profile's keep-the-styles question.
    constexpr int kTwoButtons = 8;
    EXPECT_EQ(Dialog_GetDef(kTwoButtons)->type, DIALOG_TYPE_TWO_BUTTONS);
    EXPECT_STREQ(Dialog_GetDef(kTwoButtons)->shownButton2, "No");

    Shell_PushScreen(shell, &s_loading);
    Shell_HideInfoBarNow();
    int answer = -1;
    // The lambda captures nothing; it writes its first argument through the data pointer into
    // answer, which stays at -1 until the dialog is answered.
    const int handle = Dialog_Open(
        kTwoButtons, -1, [](int32_t a, int32_t, int32_t, const int32_t*, void* data) { *static_cast<int*>(data) = a; },
        &answer, nullptr, nullptr, 0);
    ASSERT_GE(handle, 0);
    Press(1u << 5);   // the d-pad's right: onto "No"
    EXPECT_EQ(Dialog_GetCurrentItem(handle), 1);
    // Moving the highlight is not an answer; the callback has to wait for Cross.
    EXPECT_EQ(answer, -1);
    GsPicture pic;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    Gs_ReadDisplay(&pic);
    // The bar behind "No", 50 pixels right of the centre, and none behind "Yes".
    int barRows = 0, yesRows = 0;
    // One column per button is sampled, 334 for "No" and 234 for "Yes", so each count is the
    // number of rows in which the highlight's dark red appears there.
    for (int y = 80; y < 400; ++y) {
        barRows += NearColour(Shown(pic, 370 - 36, y), 0x0d0d66u, 30);
        yesRows += NearColour(Shown(pic, 270 - 36, y), 0x0d0d66u, 30);
    }
    EXPECT_GT(barRows, 8);
    EXPECT_EQ(yesRows, 0);
    EXPECT_GOLDEN_PICTURE(pic, "shell_dialog_two_buttons.png");
    Press(1u << 14);
    EXPECT_EQ(answer, 1) << "Cross on No";
}

TEST_F(InfoBarPictures, ADialogInTheStripRaisesItForItsRowsAndLetsItDownOnClosing)
{
    disc.Put("KDlgContent.iff", ReadDiscFile("KDlgContent.iff"));
    Dialog_LoadContent();
    ZkRes_WaitForLoads();
    ASSERT_EQ(Dialog_Init(), 1);
    Shell_PushScreen(shell, &s_loading);
    const float h = float(H());
    // The row count includes message lines and items together; the dialog at index 2 has 4 + 2.
    const struct {
        int index;
        int rows;
    } cases[] = {{1, 1}, {0, 1}, {2, 4 + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_GE(Dialog_Open(c.index, -1, nullptr, nullptr, nullptr, nullptr, 1), 0);
        // The target is checked only after a frame has been drawn with the dialog open.
        Frame(&shell->view2D, [&] { Shell_Draw(shell); });
        if (c.index == 2) {
            // Its heading is drawn in "heading": one line, so no extra rise.
            EXPECT_LT(Shell_GetInfoBarTargetY(), 400);
        } else {
            // With a line height of 20 and one row this is 480 - (68 + 35 + 24) = 353. The sum is
            // done in float and cut to an int at the end, so rounding earlier could move the
            // result by a pixel.
            EXPECT_EQ(Shell_GetInfoBarTargetY(), int(480.0f - (68.0f + 35.0f + 1.2f * h * float(c.rows))));
        }
        Dialog_Close();
        // Closing lowers the target at once, with no frame in between, so the next case starts
        // from 400.
        EXPECT_EQ(Shell_GetInfoBarTargetY(), 400);
    }
}

TEST_F(InfoBarPictures, TheHelpPanelListsItsLinesBesideTheirGlyphs)
{
    Shell_PushScreen(shell, &s_loading);
    s_loading.id = kFixtureScreen;
    Shell_OpenHelp(kFixtureScreen, 0);
    // The panel must have finished opening, because the pixel positions below assume the strip at
    // its final place.
    Settle();
    ASSERT_EQ(Shell_GetHelpState(), SHELL_HELP_MAIN);
    GsPicture pic;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    s_loading.id = 710;
    Gs_ReadDisplay(&pic);
    // Entry 0's select glyph centred in the 64-pixel column at x 80, on the
    // first line; entry 4's back glyph two lines down.
    const int top = Shell_GetHelpPanelTop() + 4;
    // A 20-pixel glyph in a 64-pixel column leaves 22 on each side, and the 10 added on both axes
    // reaches the glyph's centre.
    const std::array<int, 3> select = Shown(pic, 80 + 22 + 10, top + (H() - 20) / 2 + 10);
    EXPECT_TRUE(NearColour(select, 0xc85a28u, 40)) << select[0] << "," << select[1] << "," << select[2];
    // Entry 4 is one line height below entry 0: the empty entries between them take up no room.
    const std::array<int, 3> back = Shown(pic, 80 + 22 + 10, top + H() + (H() - 20) / 2 + 10);
    EXPECT_TRUE(NearColour(back, 0x5aaa28u, 40)) << back[0] << "," << back[1] << "," << back[2];
    EXPECT_GOLDEN_PICTURE(pic, "shell_help_panel.png");
}

TEST_F(InfoBarPictures, ListsShowTheirGlyphTokensAndCheckboxes)
{
    disc.Put("KDlgContent.iff", ReadDiscFile("KDlgContent.iff"));
    Dialog_LoadContent();
    ZkRes_WaitForLoads();
    ASSERT_EQ(Dialog_Init(), 1);
    Shell_PushScreen(shell, &s_loading);
    Shell_HideInfoBarNow();
    // The choice list: its first item names the select glyph between "~".
    Dialog_Open(3, -1, nullptr, nullptr, nullptr, nullptr, 0);
    GsPicture choice;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    Gs_ReadDisplay(&choice);
    // The colour is counted over the whole dialog area, so the check does not depend on where
    // exactly the layout puts the glyph.
    EXPECT_GT(CountNear(choice, 80, 80, 560, 400, 0xc85a28u, 30), 50) << "the select glyph beside the first item";
    Dialog_Close();
    // The checkboxes with the first one checked, over a strip dialog below.
    Dialog_Open(5, -1, nullptr, nullptr, nullptr, nullptr, 1);
    // Opened last, this dialog is the one that gets the pad, so Cross in the next frame ticks its
    // first box and leaves the strip dialog below alone.
    Dialog_Open(2, -1, nullptr, nullptr, nullptr, nullptr, 0);
    PadFrame(1u << 14);
    PadFrame(0);
    GsPicture boxes;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    Gs_ReadDisplay(&boxes);
    EXPECT_GT(CountNear(boxes, 80, 80, 560, 400, 0x30b0ecu, 40), 10) << "the gold tick of the checked box";
    EXPECT_GOLDEN_PICTURE(boxes, "shell_dialog_checkboxes.png");
}

} // namespace
