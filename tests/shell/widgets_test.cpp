// The small layer widgets: the pools they come from (held by the asset mode
// that loaded them), sliders and progress bars, text boxes and text bars,
// each on a host screen of its own read from a description with the
// default data set's fonts and art, driven by a pad and drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellSlider.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellTextBox.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/shell/StringTable.h"
#include "gfx/golden_picture.h"
#include "shell/shell_pictures.h"
#include "shell/widget_notes.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "support/disc_file.h"

namespace {

// Tests the pooled widgets at three levels: the pools alone, records driven by direct calls, and
// whole screens that are loaded from descriptions, fed with a pad and drawn. Log lines and sounds
// arrive through hooks in the shared lists s_lines and s_sounds, which tests clear before the
// calls they want to watch. HostScreens empties the pools, stores descriptions and strings, and
// then loads three screens; TextBoxes and TextBars each pick one widget to work on from there. Its
// Pad and Draw helpers go through the Shell, so they also cover how events reach the widgets.
constexpr uint32_t kPadUp = 1u << 4, kPadRight = 1u << 5, kPadDown = 1u << 6, kPadLeft = 1u << 7;
constexpr uint32_t kPadL1 = 1u << 10, kPadR1 = 1u << 11;
constexpr float kFrame = 1.0f / 60.0f;

using shelltest::NoteLine;
using shelltest::NoteSound;
using shelltest::s_lines;
using shelltest::s_sounds;

// The pools, their loading mode and their log hook are global state, so they are put back before
// and after each test. A record left over from another test would shift the array positions
// compared here.
class Pools : public testing::Test {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        // Mode 0 is the global mode: the release test takes sliders under it and gives them back
        // with SHELL_ASSETS_GLOBAL.
        ShObjPool_SetLoadingMode(0);
        ShObjPool_SetLogFunction(NoteLine);
        s_lines.clear();
    }
    void TearDown() override
    {
        ShObjPool_SetLogFunction(nullptr);
        ShObjPool_Reset();
        ShObjPool_SetLoadingMode(0);
    }
};

// Keeps null results in their places, so a refused take can be checked by its position in the
// list.
template <class T>
std::vector<T*> TakeAll(T* (*take)(), int n)
{
    std::vector<T*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(take());
    return out;
}

template <class T>
void ExpectPoolOf(T* (*take)(), int size, const char* line1, const char* line2)
{
    s_lines.clear();
    // One take more than the pool holds: the last one is the refusal, and it alone must write the
    // two lines.
    const std::vector<T*> got = TakeAll(take, size + 1);
    for (int i = 1; i < size; ++i)
        EXPECT_EQ(got[i], got[0] + i) << "entry " << i << " comes in array order";
    EXPECT_EQ(got[size], nullptr) << "one past the pool's size";
    EXPECT_EQ(s_lines, (std::vector<std::string>{line1, line2}));
    ShObjPool_Reset();
    EXPECT_EQ(take(), got[0]) << "after a reset the first record is handed out again";
}

TEST_F(Pools, EachPoolHoldsItsSizeThenRefusesWithItsTwoLines)
{
    ExpectPoolOf(ShObjPool_TakeSlider, 15, "ShObjPool error: Slider pool is full!\n",
                 "Increase the number of Sliders!\n");
    ExpectPoolOf(ShObjPool_TakeTextBox, 15, "ShObjPool error: TextBox pool is full!\n",
                 "Increase the number of TextBoxes!\n");
    ExpectPoolOf(ShObjPool_TakeTextBar, 15, "ShObjPool error: TextBar pool is full!\n",
                 "Increase the number of TextBars!\n");
}

TEST_F(Pools, ReleasingAModeFreesOnlyWhatThatModeTook)
{
    // The three global sliders are entries 0 to 2 and the front end's two are 3 and 4. After the
    // front end's release the game takes 3, 4 and then 5, which is why game[2] is global[0] + 5.
    const std::vector<ShellSlider*> global = TakeAll(ShObjPool_TakeSlider, 3);
    ShObjPool_SetLoadingMode(SHELL_ASSETS_SHELL);
    const std::vector<ShellSlider*> front = TakeAll(ShObjPool_TakeSlider, 2);
    ShObjPool_ReleaseMode(SHELL_ASSETS_SHELL);
    ShObjPool_SetLoadingMode(SHELL_ASSETS_GAME);
    const std::vector<ShellSlider*> game = TakeAll(ShObjPool_TakeSlider, 3);
    const std::set<ShellSlider*> globals(global.begin(), global.end());
    for (ShellSlider* s : game)
        EXPECT_EQ(globals.count(s), 0u) << "the global mode's sliders are never handed out again";
    EXPECT_EQ(game[0], front[0]) << "the front end's freed entries come first";
    EXPECT_EQ(game[2], global[0] + 5);
    // The game still holds entries 3 to 5 at this point; only 0 to 2 come back, so the next take
    // gives entry 0.
    ShObjPool_ReleaseMode(SHELL_ASSETS_GLOBAL);
    ShObjPool_SetLoadingMode(SHELL_ASSETS_GLOBAL);
    EXPECT_EQ(ShObjPool_TakeSlider(), global[0]);
    EXPECT_TRUE(s_lines.empty());
}

// ---------------------------------------------------------------------------
// Records driven directly

ShellLayer LayerAt(int type, float x, float y, float width, float height)
{
    ShellLayer l{};
    l.type = type;
    l.topLeft[0] = x;
    l.topLeft[1] = y;
    l.bottomRight[0] = x + width;
    l.bottomRight[1] = y + height;
    return l;
}

TEST_F(Pools, ASliderCreatedForALayerStartsClearedInTheLayersRectangle)
{
    // The fractions of the corner are cut off, not rounded: 100.7 becomes 100 and 40.2 becomes 40.
    ShellLayer layer = LayerAt(SHELL_LAYER_SLIDER, 100.7f, 40.2f, 200.0f, 16.0f);
    ASSERT_EQ(ShellSlider_CreateForLayer(&layer), 1);
    const ShellSlider* s = layer.slider;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(s->y, 40);
    EXPECT_EQ(s->width, 200);
    EXPECT_EQ(s->height, 16);
    EXPECT_EQ(s->active, 0);
    EXPECT_EQ(s->steps, 0);
    EXPECT_EQ(s->texture, nullptr);
    // Together with the layer's own slider this empties the pool of 15.
    TakeAll(ShObjPool_TakeSlider, 14);
    ShellLayer full = LayerAt(SHELL_LAYER_SLIDER, 0, 0, 10, 10);
    EXPECT_EQ(ShellSlider_CreateForLayer(&full), 0) << "the sixteenth slider";
    EXPECT_EQ(full.slider, nullptr);
    EXPECT_EQ(s_lines.size(), 2u);
}

// Descriptions are outside data: corners past any screen are held to 2^24
// pixels, so that the widgets' sums cannot overflow.
TEST_F(Pools, WidgetsOfLayersWithCornersPastAnyScreenStayInRange)
{
    constexpr int kLimit = 1 << 24;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The width and height are limited on their own, not worked out from the limited corners: from
    // minus to plus infinity gives 2^24, not twice that. A corner that is not a number gives 0 for
    // the position or size it enters.
    const struct {
        float x0, y0, x1, y1;
        int x, y, width, height;
    } cases[] = {
        {1e30f, -1e30f, -1e30f, 1e30f, kLimit, -kLimit, -kLimit, kLimit},
        {nan, 5.5f, 10.0f, nan, 0, 5, 0, 0},
        {-inf, 0.0f, inf, 3.0f, -kLimit, 0, kLimit, 3},
    };
    for (const auto& c : cases) {
        ShellLayer layer{};
        layer.topLeft[0] = c.x0;
        layer.topLeft[1] = c.y0;
        layer.bottomRight[0] = c.x1;
        layer.bottomRight[1] = c.y1;
        ASSERT_EQ(ShellSlider_CreateForLayer(&layer), 1);
        ASSERT_EQ(ShellTextBox_CreateForLayer(&layer), 1);
        ASSERT_EQ(ShellTextBar_CreateForLayer(&layer), 1);
        for (const int* got : {&layer.slider->x, &layer.textBox->x, &layer.textBar->x})
            EXPECT_EQ(got[0], c.x) << c.x0;
        EXPECT_EQ(layer.textBox->y, c.y);
        EXPECT_EQ(layer.textBar->width, c.width);
        EXPECT_EQ(layer.slider->height, c.height);
        // No results are compared from here on; the calls put the extreme rectangles through the
        // widgets' own sums for knob, neighbours and lines.
        ShellSlider_SetSteps(layer.slider, 3);
        ShellSlider_SetIndex(layer.slider, 2);
        (void)ShellSlider_GetKnobX(layer.slider);
        static const char* const kTwo[] = {"a", "b", nullptr};
        ShellTextBar_SetStrings(layer.textBar, kTwo);
        ShellTextBar_SetCurrent(layer.textBar, 1);
        ShellTextBox_SetText(layer.textBox, "words");
    }
}

TEST_F(Pools, ASlidersPositionsStandForEvenlySpacedValues)
{
    // The value at index i is min + (max - min) * i / (steps - 1): for 1 to 10 in four positions,
    // index 1 gives 1 + 9 * 1 / 3 = 4. A maximum below the minimum counts down, and a single
    // position gives the minimum, as there is no span to divide.
    struct Case {
        int min, max, steps;
        std::vector<int> values;   // at each index
    } cases[] = {
        {0, 100, 11, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {1, 10, 4, {1, 4, 7, 10}},
        {10, 0, 3, {10, 5, 0}},
        {7, 99, 1, {7}},
    };
    ShellSlider s{};
    for (const Case& c : cases) {
        // The same record serves all the cases, so each starts by clearing the index and steps of
        // the one before.
        ShellSlider_Init(&s);
        ShellSlider_SetRange(&s, c.min, c.max);
        ShellSlider_SetSteps(&s, c.steps);
        for (size_t i = 0; i < c.values.size(); ++i) {
            ShellSlider_SetIndex(&s, int(i));
            EXPECT_EQ(ShellSlider_GetValue(&s), c.values[i]) << c.min << ".." << c.max << " index " << i;
        }
    }
    // The range is still 7 to 99 from the last case, which is where the final expected value of 7
    // comes from.
    ShellSlider_SetSteps(&s, 5);
    const struct {
        int asked, kept;
    } clamps[] = {{-3, 0}, {4, 4}, {5, 4}, {1000, 4}};
    for (const auto& c : clamps) {
        ShellSlider_SetIndex(&s, c.asked);
        EXPECT_EQ(s.index, c.kept) << c.asked;
    }
    ShellSlider_SetSteps(&s, 0);
    ShellSlider_SetIndex(&s, 3);
    EXPECT_EQ(s.index, 0) << "without positions the index stays at 0, never -1";
    EXPECT_EQ(ShellSlider_GetValue(&s), 7) << "the minimum";
}

TEST_F(Pools, TheKnobStandsInsideTheBarAtEachPosition)
{
    ShellSlider s{};
    s.x = 100;
    s.width = 200;
    s.steps = 5;
    // The knob keeps 3 pixels from either end, so it travels from 103 to 297. Five positions split
    // these 194 pixels into steps of 48.5, and the fraction is cut: 151.5 gives 151 and 248.5
    // gives 248.
    const int want[] = {103, 151, 200, 248, 297};
    for (int i = 0; i < 5; ++i) {
        s.index = i;
        EXPECT_EQ(ShellSlider_GetKnobX(&s), want[i]) << i;
    }
    // With one step there is no distance to divide, and the knob stays at the left end.
    s.steps = 1;
    s.index = 0;
    EXPECT_EQ(ShellSlider_GetKnobX(&s), 103) << "a single step";
}

TEST_F(Pools, ThePulseRunsDownToZeroAndBackOnceAFramePerActiveSlider)
{
    // All sliders share one pulse, so it is reset here and again at the end to keep this test and
    // others apart.
    ShellSlider_ResetPulse();
    ShellSlider a{}, b{};
    a.active = 1;
    std::vector<int> seen;
    for (int i = 0; i < 28; ++i) {
        ShellSlider_Update(&a);
        ShellSlider_Update(&b);   // inactive: does not move it
        seen.push_back(ShellSlider_GetPulse());
    }
    // The pulse moves by 8 and is held at its ends: after 4 comes 0, not -4, and after 96 comes
    // 100, not 104. Going down and up and turning once more makes the 28 values.
    std::vector<int> want = {100};
    for (int p = 92; p >= 4; p -= 8)
        want.push_back(p);
    want.push_back(0);
    for (int p = 8; p <= 96; p += 8)
        want.push_back(p);
    want.push_back(100);
    want.push_back(92);
    EXPECT_EQ(seen, want);
    b.active = 1;
    // The pulse stood at 92; the two updates take it to 84 and then 76.
    ShellSlider_Update(&a);
    ShellSlider_Update(&b);
    EXPECT_EQ(ShellSlider_GetPulse(), 76) << "two active sliders advance it twice";
    ShellSlider_Update(nullptr);
    ShellSlider_ResetPulse();
}

TEST_F(Pools, AProgressBarKeepsItsFractionAndRectangleInRange)
{
    ShellProgressBar bar{};
    const char* caption = "Saving";
    bar.caption = caption;
    ShellProgressBar_Init(&bar);
    EXPECT_EQ(bar.caption, caption) << "the caption is left alone";
    // A fraction outside 0 to 1 is held to the nearer end, and one just short of 1 is taken as 1,
    // so a sum of small steps can still count as full. 0.999998 is not close enough and stays as
    // it is.
    const struct {
        float asked, kept;
        int full;
    } cases[] = {{-0.5f, 0.0f, 0}, {0.25f, 0.25f, 0}, {0.999998f, 0.999998f, 0},
                 {0.9999995f, 1.0f, 1}, {1.0f, 1.0f, 1}, {7.0f, 1.0f, 1}};
    for (const auto& c : cases) {
        ShellProgressBar_SetFraction(&bar, c.asked);
        EXPECT_FLOAT_EQ(bar.fraction, c.kept) << c.asked;
        EXPECT_EQ(ShellProgressBar_IsFull(&bar), c.full) << c.asked;
    }
    // Negative sizes become 0, while the position is free to be anything.
    ShellProgressBar_SetRect(&bar, 10, 20, -5, -1);
    EXPECT_EQ(bar.width, 0);
    EXPECT_EQ(bar.height, 0);
    EXPECT_EQ(ShellProgressBar_IsFull(nullptr), 0);
}

// ---------------------------------------------------------------------------
// The host screens: descriptions read as loose files by the Shell's loader,
// with the default data set's fonts and the global mode's art.

constexpr int kSliderScreen = 60, kTextBoxScreen = 61, kTextBarScreen = 62;

// Belongs to no layer and no pool. It stands at file scope because the draw handler receives only
// the shell.
ShellProgressBar s_progress;
// Set by HostScreens::SetUp. StepTextBar needs it to find its layer, since an input handler is
// given the shell and a controller number but no screen.
ShellScreen* s_barScreen = nullptr;

void DrawSliderScreen(ShellObject* shell)
{
    // The screen goes first, because its background layer covers the whole picture and would paint
    // over the progress bar.
    Shell_DrawScreen(shell);
    ShellProgressBar_Draw(&s_progress);
}

// The owner of a text bar steps it with L1 and R1, as the grid does.
void StepTextBar(ShellObject*, int32_t controller)
{
    ShellLayer* layer = Shell_FindLayer(s_barScreen, "choice");
    if (!layer || !layer->textBar)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const int count = layer->textBar->count;
    const int current = ShellTextBar_GetCurrent(layer->textBar);
    // R1 is looked at first and wins when both are pressed. For L1 the count is added before one
    // is taken off, so the remainder cannot be negative: from entry 0 of 5, (0 + 5 - 1) % 5 = 4.
    if (pressed & kPadR1)
        ShellTextBar_SetCurrent(layer->textBar, (current + 1) % count);
    else if (pressed & kPadL1)
        ShellTextBar_SetCurrent(layer->textBar, (current + count - 1) % count);
}

const ShellEventEntry kSliderEvents[] = {{SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, DrawSliderScreen},
                                         {SHELL_EVENT_END, 0}};
const ShellEventEntry kPlainEvents[] = {{SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
                                        {SHELL_EVENT_END, 0}};
// The input handler takes a controller number as well as the shell, so it sits in the last slot
// and the entry's handler kind says so; the slots before it stay null.
const ShellEventEntry kTextBarEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, StepTextBar},
    {SHELL_EVENT_END, 0}};
ShellScreen s_sliderScreen = {kSliderEvents, Shell_DefaultScreenCallBack, kSliderScreen};
ShellScreen s_textBoxScreen = {kPlainEvents, Shell_DefaultScreenCallBack, kTextBoxScreen};
ShellScreen s_textBarScreen = {kTextBarEvents, Shell_DefaultScreenCallBack, kTextBarScreen};
// The entry with a null screen ends the map, and SetUp's loading loop stops on it.
const ShellScreenMapEntry kHostMap[] = {{kSliderScreen, &s_sliderScreen, 0},
                                        {kTextBoxScreen, &s_textBoxScreen, 0},
                                        {kTextBarScreen, &s_textBarScreen, 0},
                                        {-1, nullptr, 0}};

// Corners are ( y , x ) in the descriptions.
const char kSliderMnu[] =
    "[PSD]\nNumLayers = 3\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 6\nTopLeft = ( 100 , 100 )\nBottomRight = ( 116 , 300 )\nSubType = 1\n"
    "CustomNameIndex = 0\nTexture = textbar\n\n"
    "[LAYER2]\nType = 6\nTopLeft = ( 160 , 100 )\nBottomRight = ( 176 , 300 )\nSubType = 1\n"
    "CustomNameIndex = 1\nTexture = textbar\n";
// CustomNameIndex picks the layer's name from the screen's string table, so index 0 is "story" and
// 1 is "notes". FontScale is in percent: 50 arrives in the widget as 0.5.
const char kTextBoxMnu[] =
    "[PSD]\nNumLayers = 3\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 7\nTopLeft = ( 80 , 120 )\nBottomRight = ( 180 , 420 )\nSubType = 1\n"
    "CustomNameIndex = 0\nFontName = help\nFontColorARGB = ( 255 , 210 , 210 , 210 )\n"
    "FontJustification = left\n\n"
    "[LAYER2]\nType = 7\nTopLeft = ( 220 , 120 )\nBottomRight = ( 320 , 320 )\nSubType = 1\n"
    "CustomNameIndex = 1\nFontName = help\nFontScale = ( 50 , 50 )\nFontJustification = right\n"
    "FontShadow = 1\n";
// The bar runs from x 40 to 600 and is 24 pixels high from y 200; the neighbour and glyph
// positions tested below rest on these numbers.
const char kTextBarMnu[] =
    "[PSD]\nNumLayers = 2\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 9\nTopLeft = ( 200 , 40 )\nBottomRight = ( 224 , 600 )\nSubType = 1\n"
    "CustomNameIndex = 0\nTexture = textbar\n";

class HostScreens : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        // The pools outlive a test, so they are emptied before any part of this set-up can take
        // from them. The tests count on the two sliders loaded below being neighbours in the pool.
        ShObjPool_Reset();
        shelltest::ShellPictures::SetUp();
        // A failed ASSERT in the base leaves only the base's function, so the failure has to be
        // asked for here before going on without a shell.
        if (HasFatalFailure())
            return;
        ShObjPool_SetLogFunction(NoteLine);
        ShObjPool_SetSoundFunction(NoteSound);
        ShellSlider_ResetPulse();
        s_lines.clear();
        s_sounds.clear();
        // One less than the array's size leaves out the closing zero, so the file holds the text
        // alone.
        disc.Put("060.mnu", std::vector<uint8_t>(kSliderMnu, kSliderMnu + sizeof kSliderMnu - 1));
        disc.Put("061.mnu", std::vector<uint8_t>(kTextBoxMnu, kTextBoxMnu + sizeof kTextBoxMnu - 1));
        disc.Put("062.mnu", std::vector<uint8_t>(kTextBarMnu, kTextBarMnu + sizeof kTextBarMnu - 1));
        // The string tables must be in place before the screens load, because the layers take
        // their names from them and Layer finds them by those names.
        PackageWriter strings;
        AddStrings(&strings, "060_Strings", {"volume", "balance"});
        AddStrings(&strings, "061_Strings", {"story", "notes"});
        AddStrings(&strings, "062_Strings", {"choice"});
        ASSERT_EQ(Load("WIDGETS", strings.bytes), "");
        // The button glyphs are the front end's.
        ASSERT_EQ(Load("SHELL_SHELL", ReadDiscFile("shellassets.iff")), "");
        Shell_SetScreenMap(kHostMap);
        for (const ShellScreenMapEntry* e = kHostMap; e->screen; ++e)
            ASSERT_EQ(Shell_LoadScreen(SHELL_ASSETS_GLOBAL, e->screen, e->id), 1) << e->id;
        Shell_EnableWidgetInput(1);
        Shell_SetInGame(0);
        Input_Init();
        s_barScreen = &s_textBarScreen;
        // A null package name searches without naming a package; the text boxes name this same
        // font in their description.
        font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { TearDownWidgetScreens(kHostMap); }

    static void AddStrings(PackageWriter* w, const std::string& name, const std::vector<std::string>& strings)
    {
        std::vector<uint8_t> body;
        ASSERT_TRUE(StringTableWriter_Build(strings, &body));
        PackageWriter_AddItem(w, ZkRes_FourCC("STBL"), name, body.data(), uint32_t(body.size()));
    }

    // One frame of the pad in slot 0 holding `buttons`, handed to the Shell.
    void Pad(uint32_t buttons)
    {
        // The buttons pass from the local state to a published frame and through Input_Update
        // before the Shell sees them, so the order matters. A button held over several calls
        // counts as held, and tests put Pad(0) between two presses that should both count as new.
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Shell_UpdateInput(shell);
    }

    ShellLayer* Layer(ShellScreen* screen, const char* name)
    {
        ShellLayer* layer = Shell_FindLayer(screen, name);
        EXPECT_NE(layer, nullptr) << name;
        return layer;
    }

    GsPicture Draw(ShellScreen* screen)
    {
        // Pushes the screen as well as drawing it. A test that has already pushed its screen calls
        // Frame with Shell_Draw itself.
        Shell_PushScreen(shell, screen);
        Frame(&shell->view2D, [&] { Shell_Draw(shell); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }

    static std::array<int, 3> Shown(const GsPicture& pic, int x, int y)
    {
        // The picture is stored row by row with three bytes to a pixel, so pixel (x, y) starts at
        // (y * width + x) * 3.
        const size_t i = (size_t(y) * size_t(pic.width) + size_t(x)) * 3;
        return {pic.rgb[i], pic.rgb[i + 1], pic.rgb[i + 2]};
    }

    ZkFont* font = nullptr;
};

TEST_F(HostScreens, TheLoaderGivesEachWidgetLayerItsWidgetFromThePools)
{
    ShellLayer* volume = Layer(&s_sliderScreen, "volume");
    ShellLayer* balance = Layer(&s_sliderScreen, "balance");
    ASSERT_NE(volume->slider, nullptr);
    ASSERT_NE(balance->slider, nullptr);
    EXPECT_NE(volume->slider, balance->slider);
    EXPECT_NE(volume->slider->texture, nullptr) << "the global mode's textbar art";
    EXPECT_EQ(volume->slider->x, 100);
    EXPECT_EQ(volume->slider->width, 200);
    const ShellTextBox* box = Layer(&s_textBoxScreen, "story")->textBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->font, font);
    // 210 is 0xd2, and the description's full opacity of 255 becomes 0x80 in the widget's colour.
    EXPECT_EQ(box->color, 0x80d2d2d2u);
    EXPECT_EQ(box->justification, SHELL_JUSTIFY_LEFT);
    EXPECT_EQ(box->visible, 1);
    EXPECT_EQ(box->scrollBar.orientation, SH_SCROLLBAR_VERTICAL);
    const ShellTextBox* notes = Layer(&s_textBoxScreen, "notes")->textBox;
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(notes, box);
    EXPECT_FLOAT_EQ(notes->scaleX, 0.5f);
    EXPECT_EQ(notes->justification, SHELL_JUSTIFY_RIGHT);
    EXPECT_EQ(notes->shadow, 1);
    const ShellTextBar* bar = Layer(&s_textBarScreen, "choice")->textBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->font, nullptr);
    EXPECT_NE(bar->texture, nullptr);
    EXPECT_EQ(bar->centreX, (40 + 560) / 2) << "the left edge and the width halved";
    EXPECT_FLOAT_EQ(bar->scaleX, 0.8f);
    EXPECT_FLOAT_EQ(bar->scaleY, 0.7f);
    // The later position checks count on this width of 24 for the trigger glyphs, and the glyph
    // probe on the height of 10.
    EXPECT_EQ(g_TextBarTriggerGlyphSize.width, 24);
    EXPECT_EQ(g_TextBarTriggerGlyphSize.height, 10);
}

// The fault the per-mode pools mend: a later asset load used to hand the
// global screens' widgets to the new mode's layers as well.
TEST_F(HostScreens, LoadingAndUnloadingAnotherModeLeavesTheGlobalWidgetsAlone)
{
    ShellSlider* global = Layer(&s_sliderScreen, "volume")->slider;
    ShellTextBox* globalBox = Layer(&s_textBoxScreen, "story")->textBox;
    // This screen and its map are locals, which is why the host map is put back at the end of the
    // test, before they go away.
    ShellScreen gameScreen = {kPlainEvents, Shell_DefaultScreenCallBack, 63};
    const ShellScreenMapEntry map[] = {{63, &gameScreen, 0}, {-1, nullptr, 0}};
    PackageWriter assets, mnu;
    AddStrings(&assets, "screenids", {"063"});
    AddStrings(&assets, "063_Strings", {"volume", "story"});
    const std::string text =
        "[PSD]\nNumLayers = 2\n\n[LAYER0]\nType = 6\nTopLeft = ( 0 , 0 )\nBottomRight = ( 10 , 50 )\n"
        "SubType = 1\nCustomNameIndex = 0\nTexture = textbar\n\n"
        "[LAYER1]\nType = 7\nTopLeft = ( 20 , 0 )\nBottomRight = ( 60 , 50 )\nSubType = 1\nCustomNameIndex = 1\n"
        "FontName = help\n";
    // As a package item the description keeps its closing zero, hence one byte more than the
    // text's length.
    PackageWriter_AddItem(&mnu, ZkRes_FourCC("MNU!"), "063", text.c_str(), uint32_t(text.size() + 1));
    disc.Put("shellgameassets.iff", assets.bytes);
    disc.Put("ShellGame.mnu", mnu.bytes);
    Shell_SetScreenMap(map);
    // The second round shows that unloading gave the entries back: the game's slider must land in
    // the same place again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GAME), 1);
        ShellLayer* slider = Layer(&gameScreen, "volume");
        ShellLayer* box = Layer(&gameScreen, "story");
        ASSERT_NE(slider->slider, nullptr);
        ASSERT_NE(box->textBox, nullptr);
        EXPECT_NE(slider->slider, global);
        EXPECT_NE(box->textBox, globalBox);
        // The host screens hold entries 0 and 1, so the game's first slider is entry 2.
        EXPECT_EQ(slider->slider, global + 2) << "the first entry after the two global sliders";
        EXPECT_EQ(Shell_UnloadAssets(SHELL_ASSETS_GAME), 1);
    }
    ShObjPool_SetLoadingMode(SHELL_ASSETS_SHELL);
    EXPECT_EQ(ShObjPool_TakeSlider(), global + 2) << "the unload gave the game's slider back";
    EXPECT_EQ(global->x, 100) << "the global slider kept its own rectangle";
    EXPECT_EQ(globalBox->width, 300);
    EXPECT_TRUE(s_lines.empty()) << "reloading a mode takes back its own entries";
    Shell_SetScreenMap(kHostMap);
}

TEST_F(HostScreens, APadMovesAnActiveSliderStepByStepWithItsSounds)
{
    ShellSlider* s = Layer(&s_sliderScreen, "volume")->slider;
    ShellSlider* other = Layer(&s_sliderScreen, "balance")->slider;
    ShellSlider_SetRange(s, 0, 100);
    ShellSlider_SetSteps(s, 5);
    ShellSlider_SetActive(s, 1);
    // Given positions as well, so that only its inactive state can keep its index at 0.
    ShellSlider_SetSteps(other, 5);
    Shell_PushScreen(shell, &s_sliderScreen);
    Pad(kPadLeft);
    Pad(0);
    EXPECT_EQ(s->index, 0);
    EXPECT_TRUE(s_sounds.empty()) << "left at the first position: no change, no sound";
    // Six presses where four can move the knob from 0 to 4. The sound list must have four entries,
    // so the two presses at the end stay silent.
    for (int i = 0; i < 6; ++i) {
        Pad(kPadRight);
        Pad(0);
    }
    EXPECT_EQ(s->index, 4) << "right stops at the last position";
    EXPECT_EQ(ShellSlider_GetValue(s), 100);
    EXPECT_EQ(s_sounds, std::vector<int>(4, AUDIO_EVENT_MENU_INC_ITEM));
    EXPECT_EQ(other->index, 0) << "an inactive slider takes no input";
    s_sounds.clear();
    Pad(kPadLeft | kPadRight);
    EXPECT_EQ(s->index, 3) << "left wins over right";
    EXPECT_EQ(s_sounds, std::vector<int>{AUDIO_EVENT_MENU_DEC_ITEM});
    const int pulse = ShellSlider_GetPulse();
    EXPECT_NE(pulse, 100) << "the update ran for the active slider";
}

TEST_F(HostScreens, TheSliderScreenWithAProgressBarShowsTheirParts)
{
    ShellSlider* s = Layer(&s_sliderScreen, "volume")->slider;
    ShellSlider_SetSteps(s, 5);
    // Index 2 of 5 puts the knob in the middle of the bar, at x 200, which is where the probes
    // below look.
    ShellSlider_SetIndex(s, 2);
    ShellSlider_SetActive(s, 1);
    ShellSlider* other = Layer(&s_sliderScreen, "balance")->slider;
    ShellSlider_SetSteps(other, 3);
    ShellProgressBar_Init(&s_progress);
    ShellProgressBar_SetRect(&s_progress, 100, 260, 104, 20);
    ShellProgressBar_SetFraction(&s_progress, 0.5f);
    ShellProgressBar_SetFont(&s_progress, font);
    ShellProgressBar_SetText(&s_progress, "Saving");
    const GsPicture pic = Draw(&s_sliderScreen);
    // The knob of the active slider: black at 200, its white tips above.
    const std::array<int, 3> knob = Shown(pic, 200, 108);
    EXPECT_LT(knob[0] + knob[1] + knob[2], 30) << knob[0] << "," << knob[1] << "," << knob[2];
    const std::array<int, 3> tip = Shown(pic, 200, 98);
    EXPECT_GT(tip[0] + tip[1] + tip[2], 3 * 200) << "the white tip above the bar";
    // Two pixels above the bar and clear of the knob. The next probe is the same spot on the other
    // slider, 60 pixels further down.
    const std::array<int, 3> glow = Shown(pic, 150, 98);
    EXPECT_GT(glow[0], glow[2] + 40) << "the yellow glow round the active slider";
    const std::array<int, 3> noGlow = Shown(pic, 150, 158);
    EXPECT_LT(noGlow[0], 60) << "none round the inactive one";
    // The fill runs 50 pixels, from x 103 to 153.
    const std::array<int, 3> fill = Shown(pic, 150, 270);
    EXPECT_TRUE(fill[0] > 100 && fill[1] > 80 && fill[2] < 60) << fill[0] << "," << fill[1] << "," << fill[2];
    // Three pixels past the end of the fill at 153, still inside the bar.
    const std::array<int, 3> well = Shown(pic, 156, 270);
    EXPECT_LT(well[0] + well[1] + well[2], 30) << "the black well past the fill";
    // Looks for a bright pixel anywhere in the caption's area, so the check does not hang on the
    // exact shape of a letter.
    bool caption = false;
    for (int y = 230; y < 258 && !caption; ++y)
        for (int x = 120; x < 185 && !caption; ++x)
            caption = Shown(pic, x, y)[0] > 150;
    EXPECT_TRUE(caption) << "the caption above the bar";
    EXPECT_GOLDEN_PICTURE(pic, "shell_slider_and_progress.png");
}

// ---------------------------------------------------------------------------
// Text boxes

class TextBoxes : public HostScreens {
protected:
    void SetUp() override
    {
        HostScreens::SetUp();
        if (HasFatalFailure())
            return;
        // The layer has no height; each test gives the box its own through FitLines, once the
        // font's line height is known.
        layer = LayerAt(SHELL_LAYER_TEXTBOX, 50.0f, 40.0f, 200.0f, 0.0f);
        ASSERT_EQ(ShellTextBox_CreateForLayer(&layer), 1);
        box = layer.textBox;
        ShellTextBox_SetFont(box, font);
        h = ZkFont_GetHeight(font);
    }
    // Room for n lines: tops above the bottom less a line height.
    void FitLines(int n) { box->height = (n + 1) * h; }
    // Measures on one line at full scale, without the box, so that wrapping can be checked against
    // widths it did not produce.
    int W(const char* text)
    {
        ZkTextState s;
        ZkText_Init(&s);
        ZkText_SetFont(&s, font);
        return ZkText_GetWidth(&s, text);
    }
    // Setting the text again before measuring makes each call use the font, width and scale the
    // box has at that moment.
    ShellTextBoxLines Lines(const char* text)
    {
        ShellTextBox_SetText(box, text);
        return ShellTextBox_MeasureLines(box);
    }
    ShellLayer layer;
    ShellTextBox* box = nullptr;
    int h = 0;
};

TEST_F(TextBoxes, ParagraphsWrapAtWordsThatStayInsideTheBox)
{
    FitLines(20);
    // Empty paragraphs count as lines, so "A", a blank and "B" make three, and an empty text still
    // has one. The 0 of the long sentence is overwritten below with a count worked out from the
    // font's widths.
    struct Case {
        const char* text;
        int total;
    } cases[] = {
        {"A\n\nB", 3},
        {"\nA", 2},
        {"Supercalifragilisticexpialidocious-and-then-some-more-letters-besides", 1},
        {"one two three four five six seven eight nine ten eleven twelve thirteen", 0},
        {"", 1},
    };
    // The long sentence wraps at the last word that keeps the line narrower
    // than the box.
    {
        const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                               "eleven", "twelve", "thirteen"};
        int lines = 1, w = 0;
        for (const char* word : words) {
            const int add = (w ? W(" ") : 0) + W(word);
            // A line has to stay narrower than the box, so reaching exactly 200 already wraps. The
            // test on w keeps the first word of a line in place however wide it is, which is why a
            // lone long word is one line.
            if (w && w + add >= 200) {
                ++lines;
                w = W(word);
            } else {
                w += add;
            }
        }
        cases[3].total = lines;
        ASSERT_GT(lines, 1);
    }
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text).total, c.total) << c.text;
    EXPECT_GT(W(cases[2].text), 200) << "the lone word is wider than the box and still one line";
    ShellTextBox_SetScale(box, 0.5f, 0.5f);
    EXPECT_EQ(Lines(cases[3].text).total, 1 + (W(cases[3].text) >= 400 ? 1 : 0))
        << "at half size the lines wrap at 400 text units";
}

TEST_F(TextBoxes, MoreLinesThanFitGiveTheScrollBarItsRange)
{
    FitLines(4);
    const char* ten = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    const ShellTextBoxLines lines = Lines(ten);
    EXPECT_EQ(lines.total, 10);
    EXPECT_EQ(lines.visible, 4);
    EXPECT_EQ(box->scrollBar.min, 0);
    // Ten lines less the four visible leave 6 as the last position, where the final line is at the
    // bottom of the box.
    EXPECT_EQ(box->scrollBar.max, 6);
    EXPECT_EQ(box->scrollBar.x, 50 + 200 + 5);
    EXPECT_EQ(box->scrollBar.y, 40);
    EXPECT_EQ(box->scrollBar.length, box->height);
    // Written directly to stand at the end, so that the new text must be what brings it back to 0.
    box->scrollBar.position = 6;
    ShellTextBox_SetText(box, ten);
    EXPECT_EQ(ShScrollBar_GetPosition(&box->scrollBar), 0) << "a new text starts at its first line";
    EXPECT_EQ(Lines("short").total, 1);
    EXPECT_EQ(box->scrollBar.max, 0);
    ShellTextBox_SetText(box, nullptr);
    EXPECT_EQ(box->scrollBar.max, 0);
    // The font goes last, since the checks before it need lines to count.
    ShellTextBox_SetFont(box, nullptr);
    EXPECT_EQ(Lines(ten).total, 0) << "without a font nothing is counted";
    EXPECT_EQ(box->scrollBar.max, 0);
}

TEST_F(TextBoxes, ABoxWithoutRoomShowsNothingAndEnds)
{
    FitLines(4);
    const struct {
        int width;
        float scale;
    } cases[] = {{0, 1.0f}, {-30, 1.0f}, {200, 0.0f}, {200, -1.0f}};
    for (const auto& c : cases) {
        box->width = c.width;
        box->scaleX = c.scale;
        EXPECT_EQ(Lines("some words here").total, 0) << c.width << " " << c.scale;
        // Drawing has to return as well: with no width to fill, a wrapping loop must not go on
        // looking for room.
        Frame(&shell->view2D, [&] { ShellTextBox_Draw(box); });
    }
}

TEST_F(TextBoxes, HoldingDownScrollsOneLineARepeatUntilTheEnd)
{
    ShellTextBox* story = Layer(&s_textBoxScreen, "story")->textBox;
    const char* text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12";
    ShellTextBox_SetText(story, text);
    // Taken from the widget, because the number of lines that fit depends on the font and the
    // layer's height.
    const int last = story->scrollBar.max;
    ASSERT_GT(last, 2);
    Shell_PushScreen(shell, &s_textBoxScreen);
    Pad(kPadDown);
    EXPECT_EQ(ShScrollBar_GetPosition(&story->scrollBar), 0) << "an inactive box does not scroll";
    // The release makes the next press a new one; otherwise the active box would start on a button
    // already held.
    Pad(0);
    ShellTextBox_SetActive(story, 1);
    std::vector<int> values;
    for (int f = 0; f < 120; ++f) {
        Pad(kPadDown);
        // Notes the position only when it changes, so a step of two lines would leave a gap in the
        // list. The first entry must be 1, which means that the press itself scrolls before any
        // repeat.
        if (values.empty() || values.back() != ShScrollBar_GetPosition(&story->scrollBar))
            values.push_back(ShScrollBar_GetPosition(&story->scrollBar));
    }
    std::vector<int> want;
    for (int v = 1; v <= last; ++v)
        want.push_back(v);
    EXPECT_EQ(values, want) << "one line per press or repeat, then it stops";
    Pad(0);
    Pad(kPadUp);
    EXPECT_EQ(ShScrollBar_GetPosition(&story->scrollBar), last - 1);
    ShellTextBox_SetVisible(story, 0);
    // Released first so that the next press is new, and only the hidden state can be what stops
    // it.
    Pad(0);
    Pad(kPadUp);
    EXPECT_EQ(ShScrollBar_GetPosition(&story->scrollBar), last - 1) << "a hidden box does not scroll";
}

TEST_F(TextBoxes, TheStoryBoxShowsItsLinesFromTheScrollPositionWithYellowBrackets)
{
    ShellTextBox* story = Layer(&s_textBoxScreen, "story")->textBox;
    ShellTextBox_SetText(story, "<Hidden line>\nPress <CROSS> to go on; the long sentences of the box wrap "
                                "at its right edge.\n\nLast");
    ShellTextBox_SetActive(story, 1);
    // Comes after SetText, which puts the position back to 0. It moves the first line, with
    // brackets of its own, out of view, so the yellow found below has to come from the line that
    // names CROSS.
    ShScrollBar_StepForward(&story->scrollBar);
    ShellTextBox* notes = Layer(&s_textBoxScreen, "notes")->textBox;
    ShellTextBox_SetText(notes, "Half-size lines set to the right edge of their box wrap at twice its width.\nEnd");
    const GsPicture pic = Draw(&s_textBoxScreen);
    // The half-size lines end at the box's right edge, 320, and no further.
    bool nearEdge = false, past = false;
    for (int y = 220; y < 320; ++y) {
        for (int x = 300; x <= 320; ++x)
            nearEdge |= Shown(pic, x, y)[0] > 80;
        // Starts 4 pixels past the edge, which leaves room for a soft border or shadow on the last
        // letter.
        for (int x = 324; x < 460; ++x)
            past |= Shown(pic, x, y)[0] > 80;
    }
    EXPECT_TRUE(nearEdge);
    EXPECT_FALSE(past);
    bool yellow = false, grey = false;
    // Covers one line height from the top of the box at y 80, so only the first line shown is
    // searched.
    for (int y = 80; y < 80 + h; ++y)
        for (int x = 120; x < 420; ++x) {
            const std::array<int, 3> p = Shown(pic, x, y);
            // Yellow is strong red and green with little blue; the box's grey letters are told
            // apart by their blue.
            yellow |= p[0] > 150 && p[1] > 150 && p[2] < 60;
            grey |= p[0] > 150 && p[2] > 150;
        }
    EXPECT_TRUE(yellow) << "the brackets of the first line shown";
    EXPECT_TRUE(grey) << "its other letters in the box's colour";
    EXPECT_GOLDEN_PICTURE(pic, "shell_text_box.png");
}

// ---------------------------------------------------------------------------
// Text bars

const char* const kFive[] = {"Easy", "Normal", "Hard", "Expert", "Legend", nullptr};

class TextBars : public HostScreens {
protected:
    void SetUp() override
    {
        HostScreens::SetUp();
        if (HasFatalFailure())
            return;
        bar = Layer(&s_textBarScreen, "choice")->textBar;
        ASSERT_NE(bar, nullptr);
        // Loading left the centre at 300. It is moved to 320, the middle of the bar from 40 to
        // 600, and the positions below are worked out from there.
        ShellTextBar_SetCenterX(bar, 320);
    }
    int W(const char* text)
    {
        ZkTextState s;
        ZkText_Init(&s);
        ZkText_SetFont(&s, bar->font);
        return ZkText_GetWidth(&s, text);
    }
    ShellTextBar* bar = nullptr;
};

TEST_F(TextBars, NeighboursLineUpFifteenPixelsApartBeyondTheTriggers)
{
    ShellTextBar_SetStrings(bar, kFive);
    // The last entry is made current, so the neighbours on the right have to wrap round to the
    // start of the list.
    ShellTextBar_SetCurrent(bar, 4);
    EXPECT_EQ(g_TextBarSideCounts.left, 2);
    EXPECT_EQ(g_TextBarSideCounts.right, 2);
    // Right of "Legend" comes entry 0, "Easy", then "Normal".
    int p = 320 + 24 + 2 + W("Legend") / 2 + 15 + W("Easy") / 2;
    // The arrays hold the centres of the strings. From 320 the sum adds the glyph's 24, a gap of
    // 2, half the current string, the 15 between strings and half the neighbour.
    EXPECT_EQ(g_TextBarRightX[0], p);
    p += W("Easy") / 2 + 15 + W("Normal") / 2;
    EXPECT_EQ(g_TextBarRightX[1], p);
    // The mirror image on the left: 26 is the glyph's 24 and the gap of 2, and the neighbour is
    // entry 3.
    EXPECT_EQ(g_TextBarLeftX[0], 320 - 26 - W("Legend") / 2 - 15 - W("Expert") / 2);
    // The earlier SetCurrent has already played its sound, so the list is emptied to count this
    // call alone.
    s_sounds.clear();
    ShellTextBar_SetCurrent(bar, 4);
    EXPECT_EQ(s_sounds, std::vector<int>{AUDIO_EVENT_MENU_MOVE_CURSOR}) << "also when it was current";
}

TEST_F(TextBars, NeighboursThatRunOutsideMoveToTheOtherSideOrAreLeftOut)
{
    ShellTextBar_SetStrings(bar, kFive);
    ShellTextBar_SetCurrent(bar, 0);
    const int right0 = g_TextBarRightX[0] + W("Normal") / 2;   // right edge of the first right neighbour
    // With entry 0 current, the left side runs through "Legend", "Expert" and then "Hard". The
    // third position is filled in although only two are counted, and it is read before the
    // rectangle changes.
    const int left2 = g_TextBarLeftX[2] - W("Hard") / 2;       // left edge of a third left one
    // Room for one on the right; the second moves left when a third fits there.
    ShellTextBar_SetRect(bar, left2 - 1, bar->y, right0 + 1 - (left2 - 1), bar->height);
    ShellTextBar_Update(bar);
    EXPECT_EQ(g_TextBarSideCounts.left, 3);
    EXPECT_EQ(g_TextBarSideCounts.right, 1);
    // Moving the left edge two pixels inwards cuts into "Hard", which now fits on neither side.
    ShellTextBar_SetRect(bar, left2 + 1, bar->y, right0 + 1 - (left2 + 1), bar->height);
    ShellTextBar_Update(bar);
    EXPECT_EQ(g_TextBarSideCounts.left, 2) << "no room on the left either: it is left out";
    EXPECT_EQ(g_TextBarSideCounts.right, 1);
    const char* const one[] = {"Only", nullptr};
    ShellTextBar_SetStrings(bar, one);
    ShellTextBar_Update(bar);
    EXPECT_EQ(g_TextBarSideCounts.left, 0);
    EXPECT_EQ(g_TextBarSideCounts.right, 0);
}

// The mends: the shared arrays hold 128 neighbours a side, and an index
// outside the list is held to it.
TEST_F(TextBars, LongListsAndStrayIndicesStayInsideTheArrays)
{
    std::vector<std::string> names;
    std::vector<const char*> list;
    for (int i = 0; i < 300; ++i)
        names.push_back("x" + std::to_string(i));
    // The pointers are taken in a second loop, because a growing vector moves its strings and
    // would leave earlier pointers dangling.
    for (const std::string& n : names)
        list.push_back(n.c_str());
    list.push_back(nullptr);
    // So wide that room is no limit; only the size of the arrays can hold the counts down. Of the
    // 299 neighbours, 256 are kept.
    ShellTextBar_SetRect(bar, -100000, bar->y, 200000, bar->height);
    ShellTextBar_SetStrings(bar, list.data());
    EXPECT_EQ(bar->count, 300);
    ShellTextBar_SetCurrent(bar, 150);
    EXPECT_LE(g_TextBarSideCounts.left, kTextBarMaxNeighbours);
    EXPECT_LE(g_TextBarSideCounts.right, kTextBarMaxNeighbours);
    EXPECT_EQ(g_TextBarSideCounts.left + g_TextBarSideCounts.right, 2 * kTextBarMaxNeighbours);
    Frame(&shell->view2D, [&] { ShellTextBar_Draw(bar); });
    // With 300 strings the last valid index is 299, and an index on either side of the list goes
    // to its nearer end.
    const struct {
        int asked, kept;
    } cases[] = {{-4, 0}, {299, 299}, {300, 299}, {100000, 299}};
    for (const auto& c : cases) {
        ShellTextBar_SetCurrent(bar, c.asked);
        EXPECT_EQ(ShellTextBar_GetCurrent(bar), c.kept) << c.asked;
    }
    // A null list counts as an empty one: the index stays at 0, and updating and drawing must
    // manage with no current string.
    ShellTextBar_SetStrings(bar, nullptr);
    EXPECT_EQ(bar->count, 0);
    ShellTextBar_SetCurrent(bar, 3);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar), 0);
    ShellTextBar_Update(bar);
    Frame(&shell->view2D, [&] { ShellTextBar_Draw(bar); });
}

TEST_F(TextBars, TheTriggersStepTheBarThroughItsChoicesAndItIsDrawnBetweenThem)
{
    ShellTextBar_SetStrings(bar, kFive);
    EXPECT_EQ(bar->centreX, 320) << "a new list keeps the centre";
    Shell_PushScreen(shell, &s_textBarScreen);
    Pad(kPadR1);
    Pad(0);
    Pad(kPadR1);
    Pad(0);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar), 2);
    // From entry 2 three presses of L1 pass 1 and 0 and arrive at 4.
    Pad(kPadL1);
    Pad(0);
    Pad(kPadL1);
    Pad(0);
    Pad(kPadL1);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar), 4) << "L1 wraps round to the last";
    // Two steps right and three left make five sounds; the one that wraps round counts like the
    // others.
    EXPECT_EQ(s_sounds, std::vector<int>(5, AUDIO_EVENT_MENU_MOVE_CURSOR));
    Pad(0);
    ShellTextBar_SetStrings(bar, kFive);
    ShellTextBar_SetCurrent(bar, 1);
    GsPicture pic;
    Frame(&shell->view2D, [&] { Shell_Draw(shell); });
    Gs_ReadDisplay(&pic);
    // The L1 glyph's light frame just left of the current string.
    const int gx = 320 - W("Normal") / 2 - 2 - 24;
    // The glyph is 10 high and centred in the bar's 24, so it starts 7 pixels below the top at
    // 200. One pixel in from its corner, at y 208, lies the frame.
    const std::array<int, 3> edge = Shown(pic, gx + 1, 200 + (24 - 10) / 2 + 1);
    EXPECT_GT(edge[0] + edge[1] + edge[2], 3 * 180) << edge[0] << "," << edge[1] << "," << edge[2];
    EXPECT_GOLDEN_PICTURE(pic, "shell_text_bar.png");
}

} // namespace
