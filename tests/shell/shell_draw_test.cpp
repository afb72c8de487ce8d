// Layer drawing: the order in which a layer's drawers are offered it, the
// layer colours, finding layers by name, and the default data set's loading
// screen 710 with the information strip 700 over it, drawn by the Shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellGlyphText.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/StringTable.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "shell/shell_fixture.h"
#include "shell/shell_pictures.h"
#include "support/disc_file.h"

namespace {

using shelltest::Events;
using shelltest::g_Screens;
using shelltest::Log;
using shelltest::ShellPictures;
using shelltest::s_infoBar;
using shelltest::s_loading;

// Layer drawing is checked in two ways: as a log of which drawer was offered which layer, and as
// pixels read back from the display after a frame. The log tests use blank layers, so only the
// calls matter. The picture tests draw inside Frame(), read the display afterwards, sample a few
// telling points and then compare the whole picture with a stored one. The text tests collect
// laid-out lines through a handler and compare their widths with the font's own measure. Draw
// offset, pivot and scale are shared Shell state, so a test that changes them sets them back.
void DrawnByCallback(ShellLayer* layer) { Log().push_back(std::string("callback ") + layer->customName); }
// A nonzero answer claims the layer and ends the offering. Here that is the layer named "hooked";
// "custom" and "plain" are logged and passed on.
int32_t Hook(ShellLayer* layer)
{
    Log().push_back(std::string("hook ") + layer->customName);
    return layer->customName[0] == 'h';
}
void DrawnByHandler(ShellLayer* layer) { Log().push_back(std::string("handler ") + layer->customName); }

class ShellLayers : public shelltest::ShellScreens {
protected:
    // Blank layers: their default drawing draws nothing.
    ShellLayer Layer(const char* name, int custom)
    {
        // The braces zero the fields not set below, so a layer has no draw callback until a test
        // gives it one.
        ShellLayer l{};
        l.type = 17;
        l.custom = custom;
        l.customName = name;
        return l;
    }
};

TEST_F(ShellLayers, ACallbackTheHookAndTheScreenAreOfferedALayerInTurn)
{
    static const ShellEventEntry table[] = {
        {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_LAYER, nullptr, nullptr, DrawnByHandler}, {SHELL_EVENT_END, 0}};
    // One layer for each route. "cb" goes to its own callback and the hook never sees it, "hooked"
    // stops at the hook, "custom" passes the hook and reaches the screen as layer 2, and "plain"
    // is offered to the hook but, not being custom, is never sent to the screen.
    ShellLayer layers[] = {Layer("cb", 1), Layer("hooked", 1), Layer("custom", 1), Layer("plain", 0)};
    layers[0].drawCallback = DrawnByCallback;
    g_Screens[0].layers = layers;
    g_Screens[0].layerCount = 4;
    g_Screens[0].events = table;
    Stack({0});
    shell->layerDrawHook = Hook;
    Shell_DrawLayers(shell, &g_Screens[0]);
    EXPECT_EQ(Take(), (Events{"callback cb", "hook hooked", "hook custom", "0:layer#2", "handler custom",
                              "hook plain"}));
    // With the hook gone as well, "hooked" now reaches the screen like "custom", while "plain"
    // still causes no event.
    g_Screens[0].events = nullptr;
    shell->layerDrawHook = nullptr;
    Shell_DrawLayers(shell, &g_Screens[0]);
    EXPECT_EQ(Take(), (Events{"callback cb", "0:layer#1", "0:layer#2"}))
        << "without a handler custom layers fall to their default drawing";
    // A null screen is accepted; the check is only that the call returns.
    Shell_DrawLayers(shell, nullptr);
}

TEST_F(ShellLayers, LayersAreFoundByNameWithoutRegardToCaseAndBoundByMap)
{
    // The first layer has no name, so the search must step over a null name before it can reach
    // the others.
    ShellLayer layers[] = {Layer(nullptr, 0), Layer("grid1", 1), Layer("title", 1)};
    g_Screens[0].layers = layers;
    g_Screens[0].layerCount = 3;
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], "GRID1"), &layers[1]);
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], "nothing"), nullptr);
    EXPECT_EQ(Shell_FindLayer(&g_Screens[0], nullptr), nullptr);
    // "Title" differs in case from the layer's "title" and must still bind. The "grid1" entry
    // stands after the null entry, so its layer must stay without a callback.
    static const ShellLayerCallBackEntry map[] = {
        {"missing", DrawnByCallback}, {"Title", DrawnByCallback}, {nullptr, nullptr}, {"grid1", DrawnByCallback}};
    Shell_SetLayerCallBacks(&g_Screens[0], map);
    EXPECT_EQ(layers[2].drawCallback, DrawnByCallback) << "a missing name does not stop the others";
    EXPECT_EQ(layers[1].drawCallback, nullptr) << "the map ends at its null entry";
    Shell_SetLayerCallBack(nullptr, DrawnByCallback);
}

TEST_F(ShellLayers, ALayersColourFollowsItsProfileType)
{
    ShellLayer l{};
    l.color = 0x40123456u;
    Shell_SetProfileColor(0x80abcdefu);
    struct Case {
        int profileType;
        int colorIndex;
        // Type 0 gives the layer's own colour and type 2 the profile colour set above. The other
        // types here, the negative one included, come out white.
        uint32_t color;
    } cases[] = {{0, 0, 0x40123456u}, {1, 0, 0x80ffffffu}, {2, 0, 0x80abcdefu}, {3, 0, 0x80ffffffu}, {-1, 0, 0x80ffffffu}};
    for (const Case& c : cases) {
        l.ProfileType = c.profileType;
        l.ColorIndex = c.colorIndex;
        EXPECT_EQ(Shell_GetLayerColor(&l), c.color) << "profile type " << c.profileType;
    }
    // The width is 301.5 - 100 = 201.5 with the fraction dropped. The height is 9 - 10 = -1, which
    // shows that a reversed layer is not clamped to zero.
    l.topLeft[0] = 100.0f;
    l.bottomRight[0] = 301.5f;
    l.topLeft[1] = 10.0f;
    l.bottomRight[1] = 9.0f;
    EXPECT_EQ(Shell_GetLayerWidth(&l), 201);
    EXPECT_EQ(Shell_GetLayerHeight(&l), -1);
    EXPECT_EQ(Shell_GetLayerWidth(nullptr), 0);
    float in[3] = {300.0f, 200.0f, 0.0f}, out[3];
    // A corner is scaled by its distance from the pivot: 320 + (300 - 320) * 2 = 280 and 224 +
    // (200 - 224) * 2 = 176.
    Shell_SetDrawPivot(320.0f, 224.0f, 0.0f);
    Shell_SetDrawScale(2.0f, 2.0f, 1.0f);
    Shell_TransformCorner(in, out);
    EXPECT_FLOAT_EQ(out[0], 280.0f);
    EXPECT_FLOAT_EQ(out[1], 176.0f);
    // The offset is added after scaling, giving 280 + 5 = 285; added before it, the result would
    // be 290.
    Shell_SetDrawOffset(5.0f, -3.0f, 0.0f);
    Shell_TransformCorner(in, out);
    EXPECT_FLOAT_EQ(out[0], 285.0f);
    EXPECT_FLOAT_EQ(out[1], 173.0f);
    // Left in place, these values would shift and scale whatever is drawn next.
    Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
    Shell_SetDrawPivot(0.0f, 0.0f, 0.0f);
    Shell_SetDrawScale(1.0f, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// The default data set's screens through the Shell

TEST_F(ShellPictures, TheLoadingScreenWithTheStripBelowShowsWhatTheirDescriptionsSay)
{
    // These stop the test early if the data set did not load, since the picture checks below would
    // then fail without saying why.
    ASSERT_GT(s_loading.layerCount, 0);
    ASSERT_GT(s_infoBar.layerCount, 0);
    ASSERT_NE(shell->profileColors, nullptr);
    ShellLayer* caption = Shell_FindLayer(&s_loading, "loading");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->font, nullptr);
    Shell_PushScreen(shell, &s_loading);
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        Shell_Draw(shell);
        // The strip as the Shell lays it along the bottom: its layers are
        // authored at y 0.
        ZkRender_SetOverlayList(true);
        // The offset moves every corner down by 400, so the strip's top edge can be sampled at y
        // 401 below.
        Shell_SetDrawOffset(0.0f, 400.0f, 0.0f);
        Shell_DrawLayers(shell, &s_infoBar);
        Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
        ZkRender_SetOverlayList(false);
    });
    Gs_ReadDisplay(&pic);
    // The gold rule under the caption's band, the band's dark colour, the
    // strip's gold edge at 400.
    const std::array<int, 3> rule = Shown(pic, 320, 251);
    EXPECT_TRUE(Near(rule, 0x30b0ecu, 24)) << rule[0] << "," << rule[1] << "," << rule[2];
    const std::array<int, 3> band = Shown(pic, 100, 200);
    // The three channels together must stay under 180, an average of 60 each.
    EXPECT_LT(band[0] + band[1] + band[2], 3 * 60) << "the dark band behind the caption";
    const std::array<int, 3> edge = Shown(pic, 320, 401);
    EXPECT_TRUE(Near(edge, 0x30b0ecu, 24)) << edge[0] << "," << edge[1] << "," << edge[2];
    // One bright pixel anywhere in the caption's area is enough, so the check does not depend on
    // the exact shape or place of a letter.
    bool captionDrawn = false;
    for (int x = 220; x < 420 && !captionDrawn; ++x)
        for (int y = 206; y < 240 && !captionDrawn; ++y) {
            const std::array<int, 3> p = Shown(pic, x, y);
            captionDrawn = p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_TRUE(captionDrawn) << "the white LOADING caption";
    EXPECT_GOLDEN_PICTURE(pic, "shell_loading_and_strip.png");
}

// ---------------------------------------------------------------------------
// Texts with button pictures, and message boxes, in the default set's font

struct Line {
    // The text is a copy, so a line can still be read after the layout has returned.
    std::u16string text;
    int32_t width;
};

// The layout passes the user pointer through unchanged; here it is the vector that Lay() is
// filling.
void NoteLine(ZkTextState*, const ZkWChar* line, int32_t width, void* user)
{
    static_cast<std::vector<Line>*>(user)->push_back({line, width});
}
const GlyphTextHandlers kNoteLines = {NoteLine};

class GlyphTexts : public ShellPictures {
protected:
    void SetUp() override
    {
        ShellPictures::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the font would be looked up in a fixture that is not ready.
        if (HasFatalFailure())
            return;
        font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
        ASSERT_NE(font, nullptr);
        ZkText_Init(&ts);
        ZkText_SetFont(&ts, font);
        // Icon widths follow the line height: 20 here makes each icon 20 * 1.5 = 30 pixels wide.
        ZkText_SetLineHeight(&ts, 20.0f);
    }
    // With wrap at 1 lines also break at the clip edges; with 0 they break only at newlines.
    std::vector<Line> Lay(const ZkWChar* text, int wrap = 1)
    {
        std::vector<Line> lines;
        Shell_LayoutGlyphText(&ts, text, &kNoteLines, &lines, wrap);
        return lines;
    }
    // Expected widths are measured with the same font, so the tests do not depend on its actual
    // letter widths.
    int32_t W(const ZkWChar* text) { return ZkFont_GetStringWidth(font, reinterpret_cast<const uint16_t*>(text)); }
    ZkFont* font = nullptr;
    ZkTextState ts;
};

TEST_F(GlyphTexts, AButtonMarkerIsOneAndAHalfLineHeightsWideAndNamesAreExact)
{
    const std::vector<Line> one = Lay(u"Press |CROSS| to continue.");
    ASSERT_EQ(one.size(), 1u);
    // The marker's own characters add nothing to the width; the icon's 30 pixels take their place
    // between the two pieces of text.
    EXPECT_EQ(one[0].width, W(u"Press ") + 30 + W(u" to continue."));
    EXPECT_EQ(Lay(u"|L1||R1|")[0].width, 60) << "two icons side by side";
    EXPECT_EQ(Lay(u"a|NOPE|b")[0].width, W(u"ab") + 30) << "an unknown name still counts as an icon";
    // The search starts just after the opening bar and the name ends at the closing one, so text
    // after that bar, like the x below, does not matter.
    EXPECT_EQ(Shell_FindButtonIcon(u"CROSS|"), 0);
    EXPECT_EQ(Shell_FindButtonIcon(u"RANALOG|x"), 15);
    EXPECT_EQ(Shell_FindButtonIcon(u"R1|"), 9);
    EXPECT_EQ(Shell_FindButtonIcon(u"cross|"), -1) << "names are case-sensitive";
    EXPECT_EQ(Shell_FindButtonIcon(u"CROSS"), -1) << "the closing bar belongs to the name";
    EXPECT_EQ(Shell_FindButtonIcon(u"CROSSX|"), -1);
}

TEST_F(GlyphTexts, LinesBreakAtTheLastSpaceThatFitsAndAtNewlines)
{
    ts.clipLeft = 0;
    // Two pixels more than "one two" needs: those words fit, "three" does not, and the line must
    // break at the space between them.
    ts.clipRight = int16_t(W(u"one two") + 2);
    const std::vector<Line> wrapped = Lay(u"one two three");
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].text, u"one two");
    EXPECT_EQ(wrapped[0].width, W(u"one two"));
    EXPECT_EQ(wrapped[1].text, u"three") << "the break space is not drawn";
    EXPECT_EQ(Lay(u"one two three", 0).size(), 1u) << "the plain form breaks at newlines only";
    // Five pixels are too few for the word, and it has no space to break at, so it is kept whole
    // and runs past the edge.
    ts.clipRight = 5;
    const std::vector<Line> word = Lay(u"overflowing");
    ASSERT_EQ(word.size(), 1u) << "a long first word stays whole";
    // Wide enough again that only the newlines can break the lines that follow.
    ts.clipRight = 600;
    const std::vector<Line> blank = Lay(u"a\n\nb");
    ASSERT_EQ(blank.size(), 3u);
    EXPECT_EQ(blank[1].text, u"");
    EXPECT_EQ(blank[1].width, 0);
    EXPECT_EQ(Lay(u"\nx").size(), 2u) << "a newline first gives an empty line";
}

TEST_F(GlyphTexts, ALineLongerThanTheBufferIsCut)
{
    // More characters than a line can hold, with no newline, so the length kept is set by the
    // buffer alone. The width must be that of the kept part, not of all 1000 characters.
    std::u16string text(1000, u'x');
    const std::vector<Line> lines = Lay(text.c_str(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.size(), size_t(kGlyphLineLength - 1));
    EXPECT_EQ(lines[0].width, W(std::u16string(kGlyphLineLength - 1, u'x').c_str())) << "measured as kept";
    std::u16string markers;
    // 200 markers of seven characters make 1400 characters and 200 icons on one line, which
    // strains the limit on runs as well as the one on length.
    for (int i = 0; i < 200; ++i)
        markers += u"|CROSS|";
    // Runs and lines past the buffers are drawn cut, not past them.
    Frame(&shell->view2D, [&] {
        ZkText_SetPosition(&ts, 0.0f, 0.0f, 0.0f);
        Shell_DrawGlyphTextW(&ts, markers.c_str());
        Shell_DrawGlyphTextW(&ts, text.c_str());
    });
}

TEST_F(GlyphTexts, ATwoLineFrontEndBoxRaisesTheStripForItsTextAndRow)
{
    ShellMessageBox box{};
    box.width = 440.0f;
    box.height = 260.0f;
    box.sideBySide = 1;
    Shell_OpenMessageBox(&box, 0, 0.0f);
    ZkWString_CopyMax(box.text, u"The card is full.\nDelete a save?", kShellMessageLength - 1);
    box.buttons = g_DialogButtonsNoYes;
    // The strip's target is worked out while the box is drawn, so a frame must be drawn before it
    // can be read.
    Frame(&shell->view2D, [&] { Shell_DrawMessageBox(&box); });
    EXPECT_EQ(Shell_GetInfoBarTargetY(), 325.0f);
    // Side by side, the two buttons share one row; as a column they take two. The extra row of 25
    // pixels raises the strip from 325 to 300.
    box.sideBySide = 0;
    Frame(&shell->view2D, [&] { Shell_DrawMessageBox(&box); });
    EXPECT_EQ(Shell_GetInfoBarTargetY(), 300.0f) << "a column takes 25 pixels a button";
    // Puts the shared target back down, so the strip is not left raised for the next test.
    Shell_SetInfoBarTargetY(448.0f);
}

TEST_F(GlyphTexts, APanelBoxOverTheLoadingScreen)
{
    // The loading screen is on the stack so that Shell_Draw paints it first and the panel is drawn
    // over it.
    Shell_PushScreen(shell, &s_loading);
    ShellMessageBox box{};
    box.width = 440.0f;
    box.height = 260.0f;
    box.sideBySide = 1;
    Shell_OpenMessageBox(&box, 0, 0.0f);
    ZkWString_CopyMax(box.text, u"The memory card is not formatted.\nFormat it now? Press |CROSS| to choose.",
                      kShellMessageLength - 1);
    box.buttons = g_DialogButtonsNoYes;
    Shell_UpdateMessageBoxPanel(&box, 0.0f);
    GsPicture pic;
    Frame(&shell->view2D, [&] {
        Shell_Draw(shell);
        Shell_DrawMessageBoxPanel(&box);
    });
    Gs_ReadDisplay(&pic);
    // The highlight of "No", the first button, left of the centre.
    const std::array<int, 3> no = Shown(pic, 254, 184);
    EXPECT_TRUE(Near(no, 0x0d0d66u, 40)) << no[0] << "," << no[1] << "," << no[2];
    // The same height, 100 pixels to the right. This point must not match, or the highlight could
    // be covering the whole row and not just the chosen button.
    const std::array<int, 3> yes = Shown(pic, 354, 184);
    EXPECT_FALSE(Near(yes, 0x0d0d66u, 40)) << "Yes is not highlighted";
    EXPECT_GOLDEN_PICTURE(pic, "shell_message_box_panel.png");
}

} // namespace
