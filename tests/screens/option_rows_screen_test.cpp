// Option rows on a host screen of their own: a grid read from a description
// with the default data set's fonts and art, one row per record, the pad
// moving the cursor and stepping the current row, and the picture drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/Input.h"
#include "Game/core/zkres.h"
#include "Game/screens/OptionRows.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/shell/StringTable.h"
#include "gfx/golden_picture.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "shell/shell_pictures.h"
#include "support/disc_file.h"

namespace {

// Drives a four-row settings grid through the Shell's real input and draw paths. The fixture
// builds the screen from an in-memory description, finds its grid layer and binds it to a table of
// option records. A pad press then reaches the screen's input handler, which steps the record
// under the cursor, while drawing calls back for the cells. The values live in file-level words
// shared by the callbacks and the tests, so setup restores them before a test runs. Expectations
// read those words, the grid's cursor or the drawn pixels.
constexpr uint32_t kPadUp = 1u << 4, kPadDown = 1u << 6, kCircle = 1u << 13, kCross = 1u << 14;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRowsScreen = 70;

// The settings words of the host screen's rows.
int32_t s_shotClock = 1;
int32_t s_halfLength = 10;
int32_t s_charging = 0;
float s_crowd = 0.5f;

// The step calls take the word, its lowest and highest value, then the direction: 1 forward, 0
// back.
int32_t ShotClockNext() { return OptionRow_StepWrap(&s_shotClock, 0, 1, 1); }
int32_t ShotClockPrev() { return OptionRow_StepWrap(&s_shotClock, 0, 1, 0); }
const ZkWChar* ShotClockLabel() { return OptionRow_GetLabel(g_OptionOffOn, s_shotClock); }
int32_t HalfNext() { return OptionRow_StepStop(&s_halfLength, 1, 20, 1); }
int32_t HalfPrev() { return OptionRow_StepStop(&s_halfLength, 1, 20, 0); }
// The returned text sits in one static buffer, so the next call overwrites it. snprintf cuts the
// narrow text to 15 characters, which leaves room for the terminator in the 16 wide ones.
const ZkWChar* HalfLabel()
{
    static ZkWChar text[16];
    char narrow[16];
    std::snprintf(narrow, sizeof narrow, "%d Minutes", s_halfLength);
    int i = 0;
    for (; narrow[i]; ++i)
        text[i] = ZkWChar(narrow[i]);
    text[i] = 0;
    return text;
}
int32_t ChargingNext() { return OptionRow_StepWrap(&s_charging, 0, 2, 1); }
int32_t ChargingPrev() { return OptionRow_StepWrap(&s_charging, 0, 2, 0); }
const ZkWChar* ChargingLabel()
{
    // Three labels match the 0 to 2 range the charging steps wrap in; a change to one needs the
    // other.
    static const ZkWChar* const kLevels[] = {u"Low", u"Medium", u"High"};
    return OptionRow_GetLabel(kLevels, s_charging);
}
int32_t CrowdUp() { return OptionRow_StepVolume(&s_crowd, 1); }
int32_t CrowdDown() { return OptionRow_StepVolume(&s_crowd, 0); }
float Crowd() { return s_crowd; }

// The backward step comes before the forward one in a record. Label rows supply a text callback
// and the bar row a float callback, with the unused one null. The null-named record ends the table
// for OptionRow_Count.
const OptionRow kRows[] = {
    {"Shot Clock", kOptionRowLabel, ShotClockPrev, ShotClockNext, ShotClockLabel, nullptr},
    {"Half Length", kOptionRowLabel, HalfPrev, HalfNext, HalfLabel, nullptr},
    {"Charging/Blocking", kOptionRowLevelLabel, ChargingPrev, ChargingNext, ChargingLabel, nullptr},
    {"Crowd", kOptionRowBar, CrowdDown, CrowdUp, nullptr, Crowd},
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr},
};

// Borrowed from the loaded screen's layer; null outside a running test, which makes the input
// handler ignore the pad.
ShellGrid* s_grid = nullptr;
// Return values of the steps in press order, so a test can tell a refused step from one that
// moved.
std::vector<int32_t> s_results;

void RowsCell(ShellGrid* grid, int32_t row, int32_t column) { OptionRows_DrawCell(grid, kRows, row, column); }

// CROSS steps forward and CIRCLE back; with both pressed in one frame CROSS wins. Up and down are
// not handled here: the grid moves its own cursor.
void RowsInput(ShellObject*, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (!s_grid || !(pressed & (kCross | kCircle)))
        return;
    s_results.push_back(OptionRows_Step(kRows, ShellGrid_GetCurrentRow(s_grid), (pressed & kCross) != 0));
}

const ShellEventEntry kRowsEvents[] = {
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RowsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};
ShellScreen s_rowsScreen = {kRowsEvents, Shell_DefaultScreenCallBack, kRowsScreen};
const ShellScreenMapEntry kRowsMap[] = {{kRowsScreen, &s_rowsScreen, 0}, {-1, nullptr, 0}};

// Positions are written row first, so the grid layer spans x 80 to 560 and y 100 to 260. Its
// CustomNameIndex 0 picks the string table's first entry, "grid1", the name setup looks the layer
// up by.
const char kRowsMnu[] =
    "[PSD]\nNumLayers = 2\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 5\nTopLeft = ( 100 , 80 )\nBottomRight = ( 260 , 560 )\nSubType = 1\n"
    "CustomNameIndex = 0\n";

class OptionRowsScreen : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        shelltest::ShellPictures::SetUp();
        // A fatal assertion in the base setup leaves just that function, so the failure has to be
        // checked here before going on with a half-built Shell.
        if (HasFatalFailure())
            return;
        s_shotClock = 1;
        s_halfLength = 10;
        s_charging = 0;
        s_crowd = 0.5f;
        s_results.clear();
        // The size less one keeps the literal's closing zero out of the file.
        disc.Put("070.mnu", std::vector<uint8_t>(kRowsMnu, kRowsMnu + sizeof kRowsMnu - 1));
        PackageWriter strings;
        std::vector<uint8_t> body;
        ASSERT_TRUE(StringTableWriter_Build({"grid1"}, &body));
        PackageWriter_AddItem(&strings, ZkRes_FourCC("STBL"), "070_Strings", body.data(), uint32_t(body.size()));
        ASSERT_EQ(Load("ROWS", strings.bytes), "");
        ASSERT_EQ(Load("SHELL_SHELL", ReadDiscFile("shellassets.iff")), "");
        Shell_SetScreenMap(kRowsMap);
        Shell_SetInGame(0);
        // No info bar left up by an earlier screen: the picture is the rows'.
        Shell_HideInfoBarNow();
        // The strings, the shell assets and the screen map must be in place before this load,
        // which turns the description into layers.
        ASSERT_EQ(Shell_LoadScreen(SHELL_ASSETS_GLOBAL, &s_rowsScreen, kRowsScreen), 1);
        Shell_EnableWidgetInput(1);
        Input_Init();
        ShellLayer* layer = Shell_FindLayer(&s_rowsScreen, "grid1");
        ASSERT_TRUE(layer && layer->grid);
        s_grid = layer->grid;
        // As a settings screen's enter does: one row per record, two columns.
        ShellGrid_Init(s_grid);
        ShellGrid_SetActive(s_grid, 1);
        ShellGrid_SetCellCallBack(s_grid, RowsCell);
        ShellGrid_SetColumnSelect(s_grid, 0);
        // Four records before the terminator give rows 0 to 3.
        ShellGrid_SetNumRows(s_grid, OptionRow_Count(kRows));
        ShellGrid_SetNumColumns(s_grid, 2);
        ShellGrid_SetColumnWidth(s_grid, 0, 240);
        ShellGrid_SetColumnJustify(s_grid, 0, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnJustify(s_grid, 1, SHELL_JUSTIFY_LEFT);
        ShellGrid_Refresh(s_grid);
        Shell_PushScreen(shell, &s_rowsScreen);
    }
    void TearDown() override
    {
        // Dropped before the screens are torn down, so no handler can reach a grid that is going
        // away.
        s_grid = nullptr;
        TearDownWidgetScreens(kRowsMap);
    }
    // A press and a release of pad 0, each a frame of the Shell's input.
    void Tap(uint32_t buttons)
    {
        // The release frame matters: the handler acts on newly pressed buttons, so without it a
        // second tap of the same button would look held.
        for (uint32_t b : {buttons, 0u}) {
            Input_SetLocalButtons(0, 1, b);
            Input_PublishLocalFrame(0, 0, 0);
            Input_Update(kFrame);
            Shell_UpdateInput(shell);
        }
    }
    GsPicture Draw()
    {
        Frame(&shell->view2D, [&] { Shell_Draw(shell); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }
};

TEST_F(OptionRowsScreen, ThePadStepsTheCurrentRowByItsOwnRule)
{
    Tap(kCross);
    EXPECT_EQ(s_shotClock, 0);
    Tap(kCross);
    EXPECT_EQ(s_shotClock, 1) << "a switch wraps";
    Tap(kPadDown);
    ASSERT_EQ(ShellGrid_GetCurrentRow(s_grid), 1);
    // Ten presses take 10 to 20; the last two are refused, which leaves 0 as the latest result.
    for (int i = 0; i < 12; ++i)
        Tap(kCross);
    EXPECT_EQ(s_halfLength, 20) << "half length stops at 20";
    EXPECT_EQ(s_results.back(), 0) << "and says so";
    Tap(kPadDown);
    Tap(kCircle);
    EXPECT_EQ(s_charging, 2) << "the foul level wraps back";
    Tap(kPadDown);
    Tap(kCross);
    // One volume step is a fortieth: 0.5 + 0.025.
    EXPECT_FLOAT_EQ(s_crowd, 0.525f);
    Tap(kPadDown);
    EXPECT_EQ(ShellGrid_GetCurrentRow(s_grid), 3) << "the cursor stays on the last row";
    Tap(kPadUp);
    Tap(kPadUp);
    Tap(kCircle);
    // Two steps up from row 3 land on row 1, where CIRCLE takes the half length from 20 to 19.
    EXPECT_EQ(s_halfLength, 19);
}

TEST_F(OptionRowsScreen, EachRowShowsItsNameAndItsValuesLabelOrBar)
{
    s_crowd = 0.75f;
    Tap(kPadDown);
    // The crowd word was changed directly, without a step; the bar picks it up because the cell
    // reads it through its callback while drawing.
    const GsPicture pic = Draw();
    // The crowd row's bar, lit for three quarters of its 120 pixels.
    const int y = s_grid->y + ShellGrid_GetRowOffset(s_grid, 3) + ShellGrid_GetRowHeight(s_grid) / 2;
    int lit = 0;
    for (int x = 300; x < 560; ++x) {
        const size_t i = (size_t(y) * size_t(pic.width) + size_t(x)) * 3;
        // Pixels are three bytes, red first. A lit one has blue more than 60 above red; the
        // backdrop's 40 against 20 differs by 20 and is not counted.
        lit += pic.rgb[i + 2] > pic.rgb[i] + 60 ? 1 : 0;
    }
    // The tolerance accepts 83 to 91 lit pixels, so the nominal 90 fits while a bar at a half or
    // full does not.
    EXPECT_NEAR(lit, 87, 4);
    EXPECT_GOLDEN_PICTURE(pic, "option_rows_screen.png");
}

// Under a game-flow Shell host (the pause hosts' kind) the Shell's screen
// keeps its frames and its pad.
TEST_F(OptionRowsScreen, UnderAShellHostTheShellsScreenTakesThePad)
{
    static const GameFlowScreen kBottom = {};
    GameFlowScreen host = {};
    // The host has no screen content of its own here; this fallback is what passes the frame on to
    // the Shell.
    host.fallback = Game_FlowRadialMenuHandler;
    GameFlowStack stack{};
    Game_FlowCreate(&stack, &kBottom);
    Game_FlowPush(&stack, &host);
    // The second pass releases CROSS, so the loop after the pop begins with a fresh press.
    for (uint32_t b : {kCross, 0u}) {
        Input_SetLocalButtons(0, 1, b);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Game_FlowUpdate(&stack, kFrame);
    }
    EXPECT_EQ(s_shotClock, 0) << "CROSS reached the Shell's screen";
    EXPECT_FLOAT_EQ(shell->frameTime, kFrame);
    Game_FlowPop(&stack);
    for (uint32_t b : {kCross, 0u}) {
        Input_SetLocalButtons(0, 1, b);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Game_FlowUpdate(&stack, kFrame);
    }
    // Had the Shell still been run, this second CROSS would have wrapped the word from 0 back to
    // 1.
    EXPECT_EQ(s_shotClock, 0) << "without the host the Shell is not run";
}

} // namespace
