// The grid and its scroll bars: the layout a grid derives from its counts
// and widths, the cursor's steps and the view that follows it, option
// columns, the scroll bar's thumb and flashes; the edit box's character
// wheel and edits; and a screen of each read from a description, driven by
// a pad and drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/audio/SoundEvents.h"
#include "Game/core/Input.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellEditBox.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/shell/StringTable.h"
#include "gfx/golden_picture.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"
#include "shell/shell_pictures.h"
#include "shell/widget_notes.h"
#include "support/disc_file.h"

namespace {

constexpr uint32_t kPadUp = 1u << 4, kPadRight = 1u << 5, kPadDown = 1u << 6, kPadLeft = 1u << 7;
constexpr uint32_t kPadL1 = 1u << 10, kPadR1 = 1u << 11, kPadTriangle = 1u << 12, kPadCircle = 1u << 13;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMove = AUDIO_EVENT_MENU_MOVE_CURSOR;

using shelltest::NoteLine;
using shelltest::NoteSound;
using shelltest::s_lines;
using shelltest::s_sounds;

const char* const kThree[] = {"Game", "Half", "Overtime", nullptr};
const char* const kOne[] = {"Only", nullptr};

// A grid taken from the pool for a layer at (x, y), width x height, with no
// art loaded: the scroll bars find no arrows.
class Grids : public testing::Test {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        ShObjPool_SetLoadingMode(0);
        ShObjPool_SetLogFunction(NoteLine);
        ShObjPool_SetSoundFunction(NoteSound);
        s_lines.clear();
        s_sounds.clear();
        g = Make(0, 0, 400, 21 * 5);
        s_lines.clear();
    }
    void TearDown() override
    {
        ShObjPool_SetSoundFunction(nullptr);
        ShObjPool_SetLogFunction(nullptr);
        ShObjPool_Reset();
    }
    ShellGrid* Make(float x, float y, float width, float height)
    {
        ShellLayer l{};
        l.type = SHELL_LAYER_GRID;
        l.topLeft[0] = x;
        l.topLeft[1] = y;
        l.bottomRight[0] = x + width;
        l.bottomRight[1] = y + height;
        EXPECT_EQ(ShellGrid_CreateForLayer(&l), 1);
        return l.grid;
    }
    void Columns(int n, int width)
    {
        ShellGrid_SetNumColumns(g, n);
        for (int c = 0; c < n; ++c)
            ShellGrid_SetColumnWidth(g, c, width);
        ShellGrid_Refresh(g);
    }
    void Rows(int n)
    {
        ShellGrid_SetNumRows(g, n);
        ShellGrid_Refresh(g);
    }
    ShellGrid* g = nullptr;
};

TEST_F(Grids, ThePoolHoldsSixtyFiveGridsThenRefusesWithItsTwoLines)
{
    ShObjPool_Reset();
    std::vector<ShellGrid*> got;
    for (int i = 0; i < 66; ++i)
        got.push_back(ShObjPool_TakeGrid());
    EXPECT_EQ(got[64], got[0] + 64);
    EXPECT_EQ(got[65], nullptr);
    EXPECT_EQ(s_lines, (std::vector<std::string>{"ShObjPool error: Grid pool is full!\n",
                                                 "Increase the number of Grids!\n"}));
    ShellLayer l{};
    EXPECT_EQ(ShellGrid_CreateForLayer(&l), 0);
    EXPECT_EQ(l.grid, nullptr);
    ShObjPool_Reset();
    EXPECT_EQ(ShObjPool_TakeGrid(), got[0]);
}

TEST_F(Grids, CreationAndInitSetTheDefaultsAndInitKeepsTheLayersParts)
{
    ShellGrid* grid = Make(10.9f, 20.2f, 300.0f, 200.0f);
    EXPECT_EQ(grid->x, 10);
    EXPECT_EQ(grid->y, 20);
    EXPECT_EQ(grid->width, 300);
    EXPECT_EQ(grid->height, 200);
    EXPECT_EQ(grid->verticalBar.orientation, SH_SCROLLBAR_VERTICAL);
    EXPECT_EQ(grid->verticalBar.owner, grid);
    EXPECT_EQ(grid->horizontalBar.orientation, SH_SCROLLBAR_HORIZONTAL);
    EXPECT_EQ(grid->horizontalBar.owner, nullptr);
    EXPECT_EQ(ShellGrid_GetRowHeight(grid), 21);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetLocked(grid, 1);
    ShellGrid_SetCellSelect(grid, 1);
    ShellGrid_SetColumnWidth(grid, 4, 50);
    ShellGrid_Init(grid);
    EXPECT_EQ(grid->active, 0);
    EXPECT_EQ(grid->visible, 1);
    EXPECT_EQ(grid->controller, -1);
    EXPECT_EQ(grid->rowSelect, 1);
    EXPECT_EQ(grid->columnSelect, 1);
    EXPECT_EQ(grid->cellSelect, 0);
    EXPECT_EQ(grid->cursorAlpha, 140);
    EXPECT_EQ(grid->columns[4].width, -1);
    EXPECT_EQ(grid->columns[31].justification, SHELL_JUSTIFY_CENTRE);
    EXPECT_EQ(grid->locked, 1) << "the lock outlives Init";
    EXPECT_EQ(grid->x, 10) << "so does the rectangle";
    EXPECT_EQ(ShellGrid_IsActive(nullptr), 0);
    ShellGrid_Init(nullptr);
    ShellGrid_Update(nullptr);
    ShellGrid_HandleInput(nullptr, 0);
    ShellGrid_Draw(nullptr);
}

TEST_F(Grids, SelectModesExcludeEachOther)
{
    ShellGrid_SetCellSelect(g, 1);
    EXPECT_EQ(g->rowSelect + g->columnSelect, 0);
    ShellGrid_SetRowSelect(g, 1);
    EXPECT_EQ(g->cellSelect, 0);
    ShellGrid_SetCellSelect(g, 1);
    ShellGrid_SetColumnSelect(g, 1);
    EXPECT_EQ(g->cellSelect, 0);
    EXPECT_EQ(g->rowSelect, 0) << "turning column select on leaves row select alone";
}

// Header height, visible rows and the offsets each depend on the others.
TEST_F(Grids, HeadersAndOptionColumnsTakeRowsFromTheWindow)
{
    static const char* const headers[] = {"A", "B", nullptr};
    struct Case {
        const char* const* headers;
        const char* const* options;
        int height, visible, offsetOfRow2;
    };
    const Case cases[] = {{nullptr, nullptr, 0, 5, 42}, {headers, nullptr, 21, 4, 63}, {headers, kThree, 42, 3, 84},
                          {nullptr, kThree, 0, 5, 42}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height);
        ShellGrid_Init(g);
        ShellGrid_SetColumnHeaders(g, k.headers);
        ShellGrid_SetNumRows(g, 10);
        ShellGrid_SetNumColumns(g, 2);
        ShellGrid_SetColumnOptions(g, 1, k.options);
        EXPECT_EQ(ShellGrid_GetHeaderHeight(g), k.height);
        EXPECT_EQ(ShellGrid_GetVisibleRows(g), k.visible);
        EXPECT_EQ(ShellGrid_GetRowOffset(g, 2), k.offsetOfRow2);
        EXPECT_EQ(ShellGrid_HasColumnOptions(g, -1), k.options != nullptr);
    }
    ShellGrid_SetNumRows(g, 2);
    EXPECT_EQ(ShellGrid_GetVisibleRows(g), 2) << "never more than the rows";
}

TEST_F(Grids, ColumnOffsetsFollowTheJustificationAndAnUnknownOneIsCentred)
{
    Columns(3, 100);
    struct Case {
        int column, justification, offset;
    };
    const Case cases[] = {{0, 1, 0}, {1, 1, 103}, {1, 2, 203}, {1, 3, 153}, {2, 3, 256}};
    for (const Case& k : cases)
        EXPECT_EQ(ShellGrid_GetColumnOffset(g, k.column, k.justification), k.offset)
            << k.column << "/" << k.justification;
    EXPECT_TRUE(s_lines.empty());
    EXPECT_EQ(ShellGrid_GetColumnOffset(g, 1, 7), 153);
    EXPECT_EQ(s_lines, std::vector<std::string>{
                           "ShellGrid warning: Unknown justification type.  Defaulting to center justification.\n"});
}

TEST_F(Grids, AutomaticColumnsShareTheSpareWidthLeftmostFirst)
{
    struct Case {
        int gridWidth;
        std::vector<int> widths, want;
    };
    const Case cases[] = {
        {107, {-1, -1}, {51, 50}},                 // 101 spare: the odd pixel goes left
        {400, {-1}, {397}},                        // one column: the width less a gap
        {400, {150}, {150}},                       // which keeps a fixed width
        {300, {100, -1, -1, -1}, {100, 63, 63, 62}},  // 188 among three
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gridWidth);
        ShellGrid_Init(g);
        g->width = k.gridWidth;
        ShellGrid_SetNumColumns(g, int(k.widths.size()));
        for (size_t c = 0; c < k.widths.size(); ++c)
            ShellGrid_SetColumnWidth(g, int(c), k.widths[c]);
        ShellGrid_Refresh(g);
        for (size_t c = 0; c < k.want.size(); ++c)
            EXPECT_EQ(ShellGrid_GetColumnWidth(g, int(c)), k.want[c]) << c;
    }
    ShellGrid_SetColumnWidth(g, 0, -7);
    EXPECT_EQ(ShellGrid_GetColumnWidth(g, 0), -1) << "below 0 means automatic";
}

TEST_F(Grids, WhenColumnsDoNotFitTheTrailingAutomaticColumnsTakeTheSpare)
{
    // 350 wide: 100 + 3 each, so three fit; the trailing three are 2, 3 and 4.
    ShellGrid_Init(g);
    g->width = 350;
    ShellGrid_SetNumColumns(g, 5);
    for (int c = 0; c < 5; ++c)
        ShellGrid_SetColumnWidth(g, c, c == 3 ? 0 : 100);
    ShellGrid_SetColumnWidth(g, 3, 0);
    g->columns[3].width = 0;
    ShellGrid_Refresh(g);
    // Trailing from the end: 103 + 3 + 103 + 103 = 312 fit, so four columns;
    // spare = 347 - 312 = 35, all to column 3.
    EXPECT_EQ(ShellGrid_GetColumnWidth(g, 3), 35);
    EXPECT_EQ(ShellGrid_GetColumnWidth(g, 0), 100);
}

TEST_F(Grids, FiveWideColumnsShowThreeAndScrollToTheLastWithoutColumnSelect)
{
    ShellGrid_Init(g);
    g->width = 350;
    ShellGrid_SetColumnSelect(g, 0);
    Columns(5, 100);
    EXPECT_EQ(ShellGrid_GetVisibleColumns(g), 3);
    EXPECT_EQ(ShellGrid_GetMaxFirstColumn(g), 2);
    EXPECT_EQ(g->horizontalBar.max, 2);
    for (int i = 0; i < 3; ++i)
        ShellGrid_MoveRight(g);
    EXPECT_EQ(g->firstColumn, 2) << "two presses show columns 2..4, the third finds no column beyond";
    EXPECT_TRUE(ShellGrid_IsColumnVisible(g, 4));
    EXPECT_FALSE(ShellGrid_IsColumnVisible(g, 1));
    ShellGrid_MoveLeft(g);
    EXPECT_EQ(g->firstColumn, 1) << "left always scrolls back a column";
}

TEST_F(Grids, WithColumnSelectTheViewFollowsTheCurrentColumn)
{
    ShellGrid_Init(g);
    g->width = 350;
    Columns(5, 100);
    ShellGrid_SetCurrentColumn(g, 4);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(g), 4);
    EXPECT_EQ(g->firstColumn, 2);
    EXPECT_EQ(s_sounds, std::vector<int>{kMove}) << "one sound for the whole move";
    ShellGrid_MoveRight(g);
    EXPECT_EQ(s_sounds.size(), 1u) << "the last column: no sound";
    ShellGrid_MoveLeft(g);
    ShellGrid_MoveLeft(g);
    EXPECT_EQ(g->firstColumn, 2) << "column 2 is still in view";
    ShellGrid_MoveLeft(g);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(g), 1);
    EXPECT_EQ(g->firstColumn, 1);
    ShellGrid_SetCurrentColumn(g, -1);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(g), 1);
}

TEST_F(Grids, TenRowsInFiveScrollOnTheFifthDownAndStopAtTheLast)
{
    Rows(10);
    EXPECT_EQ(g->verticalBar.max, 5);
    for (int i = 0; i < 4; ++i)
        ShellGrid_MoveDown(g);
    EXPECT_EQ(g->firstRow, 0);
    ShellGrid_MoveDown(g);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), 5);
    EXPECT_EQ(g->firstRow, 1);
    EXPECT_EQ(s_sounds, std::vector<int>(5, kMove));
    for (int i = 0; i < 6; ++i)
        ShellGrid_MoveDown(g);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), 9);
    EXPECT_EQ(g->firstRow, 5);
    EXPECT_EQ(s_sounds.size(), 9u) << "no sound on the last row";
    ShellGrid_SetCurrentRow(g, 2);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), 2);
    EXPECT_EQ(g->firstRow, 2) << "the view followed the cursor up";
    EXPECT_EQ(s_sounds.size(), 10u) << "one sound for the jump";
    ShellGrid_SetCurrentRow(g, 2);
    EXPECT_EQ(s_sounds.size(), 10u) << "no jump, no sound";
    ShellGrid_ScrollToEnd(g);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), 9);
    EXPECT_EQ(g->firstRow, 5);
}

TEST_F(Grids, WithoutRowSelectUpAndDownScrollTheViewAndAreSilentAtItsEnds)
{
    ShellGrid_SetRowSelect(g, 0);
    Rows(7);
    ShellGrid_MoveUp(g);
    EXPECT_TRUE(s_sounds.empty());
    ShellGrid_MoveDown(g);
    ShellGrid_MoveDown(g);
    ShellGrid_MoveDown(g);
    EXPECT_EQ(g->firstRow, 2);
    EXPECT_EQ(s_sounds.size(), 2u) << "the range is 0..2: the third step is silent";
}

TEST_F(Grids, AGridWithoutRowsOrAndALockedGridRefuseCursorMoves)
{
    Rows(0);
    ShellGrid_MoveDown(g);
    ShellGrid_MoveUp(g);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), -1);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(g), -1);
    EXPECT_TRUE(s_sounds.empty());
    Rows(10);
    Columns(3, 50);
    ShellGrid_SetColumnOptions(g, 0, kThree);
    ShellGrid_SetLocked(g, 1);
    ShellGrid_MoveDown(g);
    ShellGrid_MoveRight(g);
    EXPECT_EQ(ShellGrid_GetCurrentRow(g), 0);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(g), 0);
    ShellGrid_NextColumnOption(g);
    EXPECT_EQ(ShellGrid_GetColumnOption(g, 0), 1) << "options still step while locked";
    EXPECT_TRUE(s_sounds.empty());
}

TEST_F(Grids, OptionsWrapBothWaysAndASingleOptionDoesNotMove)
{
    Columns(2, 50);
    ShellGrid_SetColumnOptions(g, 0, kThree);
    ShellGrid_SetColumnOptions(g, 1, kOne);
    ShellGrid_PrevColumnOption(g);
    EXPECT_EQ(ShellGrid_GetColumnOption(g, 0), 2) << "L1 from the first goes to the last";
    ShellGrid_NextColumnOption(g);
    EXPECT_EQ(ShellGrid_GetColumnOption(g, 0), 0) << "R1 from the last goes to the first";
    ShellGrid_MoveRight(g);
    ShellGrid_NextColumnOption(g);
    ShellGrid_PrevColumnOption(g);
    EXPECT_EQ(ShellGrid_GetColumnOption(g, 1), 0);
}

// The mended fault: counts and indices past the 32 column slots used to
// run over the rest of the record.
TEST_F(Grids, ColumnCountsAndIndicesStayInsideTheThirtyTwoSlots)
{
    ZkFont* font = g->cellFont;
    ShellTextBar* bar = g->textBar;
    ShellGrid_SetNumColumns(g, 40);
    EXPECT_EQ(ShellGrid_GetNumColumns(g), 32);
    ShellGrid_SetNumColumns(g, -3);
    EXPECT_EQ(ShellGrid_GetNumColumns(g), 0);
    for (int c : {32, 33, 100, -1}) {
        ShellGrid_SetColumnWidth(g, c, 77);
        ShellGrid_SetColumnJustify(g, c, 2);
        ShellGrid_SetColumnOptions(g, c, kThree);
        ShellGrid_SetColumnOption(g, c, 2);
        EXPECT_EQ(ShellGrid_GetColumnWidth(g, c), 0);
        EXPECT_EQ(ShellGrid_GetColumnOption(g, c), 0);
        EXPECT_FALSE(ShellGrid_HasColumnOptions(g, c));
    }
    EXPECT_EQ(g->cellFont, font);
    EXPECT_EQ(g->textBar, bar);
    EXPECT_EQ(g->horizontalBar.orientation, SH_SCROLLBAR_HORIZONTAL);
    ShellGrid_SetNumColumns(g, 40);
    ShellGrid_Refresh(g);
    EXPECT_GT(ShellGrid_GetColumnWidth(g, 31), 0) << "all 32 slots laid out";
}

TEST_F(Grids, TheCursorPulsesWhileActiveAndRestsOtherwise)
{
    ShellGrid_Update(g);
    EXPECT_EQ(g->cursorAlpha, 140);
    ShellGrid_SetActive(g, 1);
    std::vector<int> alphas;
    for (int i = 0; i < 40; ++i) {
        ShellGrid_Update(g);
        alphas.push_back(g->cursorAlpha);
    }
    EXPECT_EQ(alphas[0], 140) << "the first rise turns it round at the top";
    EXPECT_EQ(alphas[1], 136);
    EXPECT_EQ(alphas[17], 72);
    EXPECT_EQ(alphas[18], 70);
    EXPECT_EQ(alphas[19], 74);
    ShellGrid_SetVisible(g, 0);
    ShellGrid_Update(g);
    EXPECT_EQ(g->cursorAlpha, 140);
    EXPECT_EQ(g->pulseDirection, 0);
}

TEST_F(Grids, ColumnDefinitionTablesAnswerTheirMasks)
{
    static const uint32_t masksA[] = {0x10, 0x20, 0x40};
    static const uint32_t masksB[] = {0x100, 0x200};
    const ShellGridColumnDef defs[] = {{3, 0x1, masksA, 40, 1, 0}, {-1, 0x2, nullptr, 30, 2, 0},
                                       {5, 0x4, masksB, 20, 3, 0x80ffffff}};
    EXPECT_EQ(ShellGrid_IsColumnDefUsed(defs, 1), 0);
    EXPECT_EQ(ShellGrid_GetColumnDefId(defs, 1), 0);
    EXPECT_EQ(ShellGrid_GetColumnDefId(defs, 2), 5);
    EXPECT_EQ(ShellGrid_GetColumnDefWidth(defs, 0), 40);
    EXPECT_EQ(ShellGrid_GetColumnDefJustify(defs, 1), 2);
    EXPECT_EQ(ShellGrid_GetColumnDefColor(defs, 2), 0x80ffffffu);
    EXPECT_EQ(ShellGrid_GetColumnDefsMask(defs, 3), 0x5u);
    EXPECT_EQ(ShellGrid_GetColumnDefsMask(defs, 0), 0u);
    ShellGrid_SetNumColumns(g, 3);
    ShellGrid_SetColumnOption(g, 0, 2);
    ShellGrid_SetColumnOption(g, 2, 1);
    EXPECT_EQ(ShellGrid_GetColumnDefsOptionMask(defs, g, 3), 0x240u);
    EXPECT_EQ(ShellGrid_GetColumnDefsOptionMask(defs, g, 1), 0x40u);
}

// ---------------------------------------------------------------------------
// Scroll bars

class ScrollBars : public Grids {};

TEST_F(ScrollBars, TheThumbIsSizedByTheContentOrTheRange)
{
    ShellGrid* grid = Make(0, 0, 200, 21 * 5);
    ShellGrid_SetNumRows(grid, 20);
    ShScrollBar* v = &grid->verticalBar;
    ShScrollBar_SetLength(v, 100);
    EXPECT_FLOAT_EQ(ShScrollBar_GetContentRatio(v), 4.0f);
    EXPECT_EQ(ShScrollBar_GetThumb(v).length, 19);
    for (int i = 0; i < 15; ++i)
        ShScrollBar_StepForward(v);
    EXPECT_EQ(ShScrollBar_GetThumb(v).offset, 57);
    ShScrollBar box;
    ShScrollBar_Reset(&box);
    ShScrollBar_SetOrientation(&box, SH_SCROLLBAR_VERTICAL);
    ShScrollBar_SetRange(&box, 0, 3);
    ShScrollBar_SetLength(&box, 100);
    EXPECT_EQ(ShScrollBar_GetContentRatio(&box), 0.0f) << "no owner";
    std::vector<int> offsets;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ShScrollBar_GetThumb(&box).length, 19);
        offsets.push_back(ShScrollBar_GetThumb(&box).offset);
        ShScrollBar_StepForward(&box);
    }
    EXPECT_EQ(offsets, (std::vector<int>{0, 19, 38, 57}));
    ShScrollBar_SetRange(&box, 0, 200);
    EXPECT_EQ(ShScrollBar_GetThumb(&box).length, 2) << "never thinner than 2";
    EXPECT_EQ(ShScrollBar_GetRangeSize(&box), 201);
}

TEST_F(ScrollBars, StepsStopAtTheEndsWithoutFlashingAndAFlashLastsFifteenFrames)
{
    ShScrollBar bar;
    ShScrollBar_Reset(&bar);
    EXPECT_EQ(bar.orientation, SH_SCROLLBAR_NONE);
    ShScrollBar_SetRange(&bar, 0, 2);
    ShScrollBar_StepBack(&bar);
    EXPECT_EQ(ShScrollBar_GetPosition(&bar), 0);
    EXPECT_EQ(bar.backFlash, 0);
    ShScrollBar_StepForward(&bar);
    ShScrollBar_StepForward(&bar);
    EXPECT_EQ(bar.forwardFlash, 1);
    for (int i = 0; i < 14; ++i)
        ShScrollBar_Update(&bar);
    EXPECT_EQ(bar.forwardFlash, 1);
    ShScrollBar_Update(&bar);
    EXPECT_EQ(bar.forwardFlash, 0);
    ShScrollBar_StepForward(&bar);
    EXPECT_EQ(ShScrollBar_GetPosition(&bar), 2);
    EXPECT_EQ(bar.forwardFlash, 0) << "at max: no flash";
    ShScrollBar_SetRange(&bar, 0, 1);
    EXPECT_EQ(ShScrollBar_GetPosition(&bar), 2) << "the range alone does not clamp";
    ShScrollBar_StepBack(&bar);
    EXPECT_EQ(bar.backFlash, 1);
    ShScrollBar_SetOwner(&bar, nullptr);
    EXPECT_EQ(bar.owner, nullptr);
    ShScrollBar_SetOwner(&bar, g);
    ShScrollBar_SetOwner(&bar, nullptr);
    EXPECT_EQ(bar.owner, g) << "a null owner leaves it";
}

TEST_F(ScrollBars, MissingArrowsAreLoggedOnceEach)
{
    s_lines.clear();
    ShScrollBar bar;
    ShScrollBar_Init(&bar);
    EXPECT_EQ(s_lines, (std::vector<std::string>{"ShScrollBar warning: Couldn't load up arrow\n",
                                                 "ShScrollBar warning: Couldn't load down arrow\n",
                                                 "ShScrollBar warning: Couldn't load left arrow\n",
                                                 "ShScrollBar warning: Couldn't load right arrow\n"}));
}

// ---------------------------------------------------------------------------
// The grid screen: a grid and its option strip read from a description,
// with the default data set's fonts and art.

constexpr int kGridScreen = 64;

const char kGridMnu[] =
    "[PSD]\nNumLayers = 3\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 5\nTopLeft = ( 80 , 60 )\nBottomRight = ( 248 , 410 )\nSubType = 1\n"
    "CustomNameIndex = 0\n\n"
    "[LAYER2]\nType = 9\nTopLeft = ( 300 , 40 )\nBottomRight = ( 324 , 600 )\nSubType = 1\n"
    "CustomNameIndex = 1\nTexture = textbar\n";

const char* const kHeaders[] = {"Player", "Pts", "Stat", "Form", "Pad", nullptr};
const char* const kNames[] = {"Avery", "Blake", "Casey", "Devon", "Emery", "Finley", "Gray", "Harper"};

void DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[16];
    switch (column) {
    case 0: ShellGrid_DrawCellText(grid, row, column, kNames[row % 8], 0x80d2d2d2u); break;
    case 1:
        std::snprintf(text, sizeof text, "%d", row * 7 + 3);
        ShellGrid_DrawCellText(grid, row, column, text, 0x80ffffffu);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%d.%d", row + ShellGrid_GetColumnOption(grid, 2), row);
        ShellGrid_DrawCellText(grid, row, column, text, 0x80d2d2d2u);
        break;
    case 3: ShellGrid_DrawCellBar(grid, row, column, 60, 8, float(row % 5) / 4.0f); break;
    default: ShellGrid_DrawCellController(grid, row, column, row * 4); break;
    }
}

const ShellEventEntry kGridEvents[] = {{SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
                                       {SHELL_EVENT_END, 0}};
ShellScreen s_gridScreen = {kGridEvents, Shell_DefaultScreenCallBack, kGridScreen};

constexpr int kEditScreen = 65;
const char kEditMnu[] =
    "[PSD]\nNumLayers = 2\nProfileType = 0\nBGColorIndex = 0\n\n"
    "[LAYER0]\nType = 0\nTopLeft = ( 0 , 0 )\nBottomRight = ( 448 , 640 )\nOpacity = 255\n"
    "ProfileType = 0\nColorARGB = ( 255 , 20 , 24 , 40 )\n\n"
    "[LAYER1]\nType = 8\nTopLeft = ( 200 , 170 )\nBottomRight = ( 232 , 470 )\nSubType = 1\n"
    "CustomNameIndex = 0\nFontName = help\nFontColorARGB = ( 255 , 255 , 255 , 255 )\n"
    "FontJustification = center\n";
ShellScreen s_editScreen = {kGridEvents, Shell_DefaultScreenCallBack, kEditScreen};
const ShellScreenMapEntry kGridMap[] = {
    {kGridScreen, &s_gridScreen, 0}, {kEditScreen, &s_editScreen, 0}, {-1, nullptr, 0}};

class GridScreen : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        shelltest::ShellPictures::SetUp();
        if (HasFatalFailure())
            return;
        ShObjPool_SetLogFunction(NoteLine);
        ShObjPool_SetSoundFunction(NoteSound);
        s_lines.clear();
        s_sounds.clear();
        disc.Put("064.mnu", std::vector<uint8_t>(kGridMnu, kGridMnu + sizeof kGridMnu - 1));
        disc.Put("065.mnu", std::vector<uint8_t>(kEditMnu, kEditMnu + sizeof kEditMnu - 1));
        PackageWriter strings;
        std::vector<uint8_t> body;
        ASSERT_TRUE(StringTableWriter_Build({"stats", "choice"}, &body));
        PackageWriter_AddItem(&strings, ZkRes_FourCC("STBL"), "064_Strings", body.data(), uint32_t(body.size()));
        ASSERT_TRUE(StringTableWriter_Build({"name"}, &body));
        PackageWriter_AddItem(&strings, ZkRes_FourCC("STBL"), "065_Strings", body.data(), uint32_t(body.size()));
        ASSERT_EQ(Load("GRIDS", strings.bytes), "");
        ASSERT_EQ(Load("SHELL_SHELL", ReadDiscFile("shellassets.iff")), "");
        Shell_SetScreenMap(kGridMap);
        Shell_SetInGame(0);
        for (const ShellScreenMapEntry* e = kGridMap; e->screen; ++e)
            ASSERT_EQ(Shell_LoadScreen(SHELL_ASSETS_GLOBAL, e->screen, e->id), 1) << e->id;
        Shell_EnableWidgetInput(1);
        Input_Init();
        ShellLayer* layer = Shell_FindLayer(&s_gridScreen, "stats");
        ShellLayer* strip = Shell_FindLayer(&s_gridScreen, "choice");
        ASSERT_TRUE(layer && layer->grid && strip && strip->textBar);
        grid = layer->grid;
        bar = strip->textBar;
        // Made as a screen's enter handler does: Init, flags, callback,
        // headers, counts, widths, options, refresh.
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, DrawCell);
        ShellGrid_SetTextBar(grid, bar);
        ShellGrid_SetColumnHeaders(grid, kHeaders);
        ShellGrid_SetNumRows(grid, 12);
        ShellGrid_SetNumColumns(grid, 5);
        ShellGrid_SetColumnWidth(grid, 0, 90);
        ShellGrid_SetColumnJustify(grid, 0, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnWidth(grid, 3, 90);
        ShellGrid_SetColumnWidth(grid, 4, 110);
        ShellGrid_SetColumnJustify(grid, 1, SHELL_JUSTIFY_RIGHT);
        ShellGrid_SetColumnOptions(grid, 2, kThree);
        ShellGrid_Refresh(grid);
    }
    void TearDown() override { TearDownWidgetScreens(kGridMap); }
    void Pad(uint32_t buttons, int slot = 0)
    {
        Input_SetLocalButtons(slot, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Shell_UpdateInput(shell);
        Input_SetLocalButtons(slot, 1, 0);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(kFrame);
        Shell_UpdateInput(shell);
    }
    static std::array<int, 3> Shown(const GsPicture& pic, int x, int y)
    {
        const size_t i = (size_t(y) * size_t(pic.width) + size_t(x)) * 3;
        return {pic.rgb[i], pic.rgb[i + 1], pic.rgb[i + 2]};
    }
    GsPicture Draw()
    {
        Frame(&shell->view2D, [&] { Shell_Draw(shell); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }
    ShellGrid* grid = nullptr;
    ShellTextBar* bar = nullptr;
};

TEST_F(GridScreen, TheLoaderGivesTheGridLayerAGridWithTheHelpFont)
{
    EXPECT_EQ(grid->x, 60);
    EXPECT_EQ(grid->y, 80);
    EXPECT_EQ(grid->width, 350);
    EXPECT_EQ(grid->height, 168);
    ASSERT_NE(grid->cellFont, nullptr);
    EXPECT_EQ(grid->headerFont, grid->cellFont);
    EXPECT_EQ(ShellGrid_GetHeaderHeight(grid), 42) << "headers and an option column";
    EXPECT_EQ(ShellGrid_GetVisibleRows(grid), 6);
    EXPECT_EQ(ShellGrid_GetColumnWidth(grid, 0), 90);
    // Columns 1 and 2 are automatic: their header widths plus 10, then the
    // spare of the trailing columns, so that not all five fit.
    EXPECT_GT(ShellGrid_GetColumnWidth(grid, 1), 10);
    EXPECT_LT(ShellGrid_GetVisibleColumns(grid), 5);
    EXPECT_EQ(grid->horizontalBar.max, ShellGrid_GetMaxFirstColumn(grid));
    EXPECT_EQ(bar->visible, 0) << "column 0 has no options";
}

TEST_F(GridScreen, ThePadMovesTheCursorAndStepsTheOptionStrip)
{
    Shell_PushScreen(shell, &s_gridScreen);
    s_sounds.clear();
    for (int i = 0; i < 7; ++i)
        Pad(kPadDown);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 7);
    EXPECT_EQ(grid->firstRow, 2);
    Pad(kPadUp | kPadDown);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 6) << "up wins";
    Pad(kPadRight);
    Pad(kPadRight);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 2);
    EXPECT_EQ(bar->visible, 1) << "the option column shows its strip";
    EXPECT_EQ(bar->strings, kThree);
    EXPECT_EQ(bar->centreX, grid->x + ShellGrid_GetColumnOffset(grid, 2, SHELL_JUSTIFY_CENTRE));
    Pad(kPadR1);
    Pad(kPadR1);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, 2), 2);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar), 2);
    Pad(kPadLeft | kPadR1);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 1) << "left goes before the triggers";
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, 2), 2);
    EXPECT_EQ(bar->visible, 0);
    ShellGrid_SetController(grid, 1);
    Pad(kPadDown, 0);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 6) << "another controller's pad is ignored";
    Pad(kPadDown, 1);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 7);
    ShellGrid_SetActive(grid, 0);
    Pad(kPadDown, 1);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 7) << "an inactive grid takes no input";
}

TEST_F(GridScreen, TheGridIsDrawnWithItsHeaderCursorCellsAndScrollBars)
{
    ShellGrid_SetCurrentRow(grid, 8);
    ShellGrid_SetCurrentColumn(grid, 2);
    ShellGrid_NextColumnOption(grid);
    Shell_PushScreen(shell, &s_gridScreen);
    const GsPicture pic = Draw();
    const std::array<int, 3> cursor = Shown(pic, 70, 80 + ShellGrid_GetRowOffset(grid, 8) + 10);
    EXPECT_GT(cursor[0], cursor[2] + 40) << "the row cursor on row 8";
    EXPECT_GOLDEN_PICTURE(pic, "shell_grid.png");
}

TEST_F(GridScreen, ScrolledToTheLastColumnItsControllerIconsAndTheLockShow)
{
    ShellGrid_SetCurrentColumn(grid, 4);
    EXPECT_EQ(grid->firstColumn, 1);
    ShellGrid_SetLocked(grid, 1);
    Shell_PushScreen(shell, &s_gridScreen);
    const GsPicture pic = Draw();
    // Column 4 starts 81 + 80 + 73 pixels in; the icon is a quarter of the
    // 32-pixel texture, centred in the 110-pixel column and the row.
    const int left = 60 + 81 + 80 + 73 + (110 - 8) / 2, top = 80 + 42 + (21 - 8) / 2;
    const std::array<int, 3> icon = Shown(pic, left + 1, top + 4);
    EXPECT_GT(icon[0], icon[1] + 60) << "row 0's controller is the red of the texture's first pixel";
    const std::array<int, 3> lock = Shown(pic, left + 40, top + 4);
    EXPECT_GT(lock[0] + lock[1], 2 * lock[2] + 40) << "the locked cell in yellow";
}

// ---------------------------------------------------------------------------
// Edit boxes

class EditBoxes : public Grids {
protected:
    void SetUp() override
    {
        Grids::SetUp();
        ShellLayer l{};
        l.type = SHELL_LAYER_EDITBOX;
        l.topLeft[0] = 100.6f;
        l.topLeft[1] = 50.0f;
        l.bottomRight[0] = 300.0f;
        l.bottomRight[1] = 80.0f;
        ASSERT_EQ(ShellEditBox_CreateForLayer(&l), 1);
        box = l.editBox;
    }
    void Put(const char* text, int cursor, int upper)
    {
        ShellEditBox_SetMaxChars(box, 255);
        std::snprintf(box->text, sizeof box->text, "%s", text);
        box->cursor = cursor;
        box->upperCase = upper;
    }
    ShellEditBox* box = nullptr;
};

TEST_F(EditBoxes, ThePoolHoldsFiveAndAFreshBoxHoldsOneLowerCaseA)
{
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->width, 199);
    EXPECT_EQ(box->height, 30);
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(box->maxChars, 1);
    EXPECT_EQ(box->controller, -1);
    EXPECT_EQ(box->color, 0x80d2d2d2u);
    EXPECT_EQ(box->justification, 0);
    EXPECT_EQ(ShellEditBox_IsActive(box), 0);
    EXPECT_EQ(ShellEditBox_IsActive(nullptr), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(ShObjPool_TakeEditBox(), nullptr);
    EXPECT_EQ(ShObjPool_TakeEditBox(), nullptr);
    EXPECT_EQ(s_lines, (std::vector<std::string>{"ShObjPool error: EditBox pool is full!\n",
                                                 "Increase the number of EditBoxes!\n"}));
}

TEST_F(EditBoxes, TheWheelTurnsThroughLettersExtrasAndDigits)
{
    struct Case {
        char c;
        int upper;
        char next, prev;
    };
    const Case cases[] = {{'a', 0, 'b', ' '}, {'z', 0, '-', 'y'}, {'-', 0, '\'', 'z'}, {'\'', 0, ' ', '-'},
                          {' ', 0, 'a', '\''}, {' ', 1, 'A', '\''}, {'-', 1, '\'', 'Z'}, {'9', 0, '-', '8'},
                          {'0', 0, '1', 'z'}, {'0', 1, '1', 'Z'}, {'M', 1, 'N', 'L'}};
    for (const Case& k : cases) {
        const char text[2] = {k.c, '\0'};
        Put(text, 0, k.upper);
        EXPECT_EQ(ShellEditBox_GetNextChar(box), uint8_t(k.next)) << k.c << k.upper;
        EXPECT_EQ(ShellEditBox_GetPrevChar(box), uint8_t(k.prev)) << k.c << k.upper;
    }
    EXPECT_TRUE(s_lines.empty());
    Put("A", 0, 0);
    EXPECT_EQ(ShellEditBox_GetNextChar(box), 'A') << "a letter of the other case is off the wheel";
    Put("!", 0, 0);
    EXPECT_EQ(ShellEditBox_GetPrevChar(box), '!');
    EXPECT_EQ(s_lines,
              (std::vector<std::string>{"ShellEditBox warning: Character not found in ShellEditBox_GetNextChar()!\n",
                                        "ShellEditBox warning: Character not found in ShellEditBox_GetPrevChar()!\n"}));
}

TEST_F(EditBoxes, WritesAtOrPastTheMaximumAreRefused)
{
    ShellEditBox_SetChar(box, 1, 'q');
    ShellEditBox_SetChar(box, -1, 'q');
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(s_lines, std::vector<std::string>(
                           2, "ShellEditBox error: nIndex >= pEditBox->m_nMaxChars in ShellEditBox_SetChar()\n"));
    ShellEditBox_SetMaxChars(box, 4);
    ShellEditBox_SetChar(box, 1, 'q');
    EXPECT_STREQ(box->text, "aq") << "a write at the end ends the text after it";
    ShellEditBox_SetChar(box, 0, 'x');
    EXPECT_STREQ(box->text, "xq");
}

// The mended fault: a maximum above 255 let the text run past its buffer.
TEST_F(EditBoxes, TheMaximumIsHeldToTheTextBuffer)
{
    ZkFont* font = reinterpret_cast<ZkFont*>(&s_lines);
    ShellEditBox_SetFont(box, font);
    ShellEditBox_SetMaxChars(box, 1000);
    EXPECT_EQ(box->maxChars, 255);
    ShellEditBox_SetMaxChars(box, 0);
    EXPECT_EQ(box->maxChars, 1);
    ShellEditBox_SetMaxChars(box, 1000);
    for (int i = 0; i < 300; ++i)
        ShellEditBox_SetChar(box, i, 'k');
    EXPECT_EQ(std::strlen(box->text), 255u);
    EXPECT_EQ(box->font, font) << "the field after the text is untouched";
    ShellEditBox_SetMaxChars(box, 3);
    EXPECT_STREQ(box->text, "kkk") << "a lower maximum cuts the text";
}

class EditBoxPad : public EditBoxes {
protected:
    void SetUp() override
    {
        EditBoxes::SetUp();
        Input_Init();
        ShellEditBox_SetActive(box, 1);
    }
    void TearDown() override
    {
        Input_Init();
        EditBoxes::TearDown();
    }
    void Press(uint32_t buttons, int slot = 0)
    {
        for (uint32_t b : {buttons, 0u}) {
            Input_SetLocalButtons(slot, 1, b);
            Input_PublishLocalFrame(0, 0, 0);
            Input_Update(kFrame);
            ShellEditBox_HandleInput(box, slot);
        }
    }
};

TEST_F(EditBoxPad, AFreshBoxTurnsItsOneCharacterButDoesNotGrow)
{
    Press(kPadRight);
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(box->cursor, 0);
    Press(kPadR1);
    EXPECT_STREQ(box->text, "b");
    Press(kPadL1);
    Press(kPadL1);
    EXPECT_STREQ(box->text, " ");
}

TEST_F(EditBoxPad, CircleRaisesTheCaseSoThatTheNextAppendIsUpperCase)
{
    ShellEditBox_SetMaxChars(box, 8);
    box->text[0] = 'q';
    Press(kPadCircle);
    EXPECT_STREQ(box->text, "Q");
    EXPECT_EQ(box->upperCase, 1);
    Press(kPadRight);
    EXPECT_STREQ(box->text, "QA");
    EXPECT_EQ(box->cursor, 1);
    Press(kPadCircle);
    Press(kPadRight);
    EXPECT_STREQ(box->text, "Qaa");
    Press(kPadLeft);
    Press(kPadLeft);
    EXPECT_EQ(box->upperCase, 1) << "the case follows the character under the cursor";
    Press(kPadLeft);
    EXPECT_EQ(box->cursor, 0);
}

TEST_F(EditBoxPad, TriangleDeletesUnderTheCursorAndAlwaysLeavesACharacter)
{
    ShellEditBox_SetMaxChars(box, 8);
    Put("ab", 1, 0);
    ShellEditBox_SetMaxChars(box, 8);
    Press(kPadTriangle);
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(box->cursor, 0);
    Put("Xyz", 0, 1);
    Press(kPadTriangle);
    EXPECT_STREQ(box->text, "yz");
    EXPECT_EQ(box->upperCase, 0);
    Press(kPadTriangle);
    Press(kPadTriangle);
    EXPECT_STREQ(box->text, "a");
    Put("Q", 0, 1);
    Press(kPadTriangle);
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(box->upperCase, 0);
}

TEST_F(EditBoxPad, OnlyTheBoxsControllerAndAnActiveBoxTakeThePad)
{
    ShellEditBox_ResetBlink();
    ShellEditBox_SetController(box, 1);
    Press(kPadR1, 0);
    EXPECT_STREQ(box->text, "a");
    EXPECT_EQ(ShellEditBox_GetBlink(), 0);
    Press(kPadR1, 1);
    EXPECT_STREQ(box->text, "b");
    EXPECT_EQ(ShellEditBox_GetBlink(), 2) << "one a call";
    ShellEditBox_SetActive(box, 0);
    Press(kPadR1, 1);
    EXPECT_STREQ(box->text, "b");
    ShellEditBox_HandleInput(nullptr, 0);
    ShellEditBox_Draw(nullptr);
}

TEST_F(GridScreen, TheEditBoxScreenIsEditedWithThePadAndDrawnWithItsCursor)
{
    ShellLayer* layer = Shell_FindLayer(&s_editScreen, "name");
    ASSERT_TRUE(layer && layer->editBox);
    ShellEditBox* box = layer->editBox;
    EXPECT_EQ(box->x, 170);
    EXPECT_EQ(box->width, 300);
    EXPECT_EQ(box->font, grid->cellFont) << "the layer's FontName";
    EXPECT_EQ(box->color, 0x80ffffffu);
    EXPECT_EQ(box->justification, SHELL_JUSTIFY_CENTRE);
    ShellEditBox_SetActive(box, 1);
    ShellEditBox_SetMaxChars(box, 12);
    ShellEditBox_ResetBlink();
    Shell_PushScreen(shell, &s_editScreen);
    // "a" -> "J", then "Jo", "Jor", "Jord": R1 turns, right appends.
    Pad(kPadCircle);
    for (int i = 0; i < 9; ++i)
        Pad(kPadR1);
    const char* rest = "ord";
    for (const char* c = rest; *c; ++c) {
        Pad(kPadRight);
        if (box->upperCase)
            Pad(kPadCircle);   // the first append follows the "J"
        for (char k = 'a'; k < *c; ++k)
            Pad(kPadR1);
    }
    EXPECT_STREQ(box->text, "Jord");
    EXPECT_EQ(box->cursor, 3);
    ShellEditBox_ResetBlink();
    const GsPicture pic = Draw();
    bool cursor = false;
    for (int x = 300; x < 340 && !cursor; ++x)
        for (int y = 200; y < 225 && !cursor; ++y)
            cursor = Shown(pic, x, y)[0] > 150 && Shown(pic, x, y - 3)[0] < 150;
    EXPECT_TRUE(cursor) << "the cursor bar under the text";
    EXPECT_GOLDEN_PICTURE(pic, "shell_edit_box.png");
}

} // namespace
