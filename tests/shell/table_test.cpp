// The table widget and the statistics tables: number formats on their edge
// values, row pitch and placement, selection and sorting, descriptor pages,
// sub-pages and actions, the refusals, and a table overlay paged and
// scrolled with the pads to its last page on the default data set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/shell/ShellTable.h"
#include "Game/shell/StatTable.h"
#include "gfx/golden_picture.h"
#include "shell/shell_pictures.h"

namespace {

// Wraps plain functions as descriptor calls and checks the tables that are built from them. A
// StatCall carries a function, an argument count and arguments that are constants or are taken
// from the table when the call runs. StatTable_Init and StatTable_Refresh evaluate the calls of a
// page and its columns into cells, so the tests edit descriptors in place and refresh. The Tables
// fixture supplies the heap those cells come from and checks that it is whole again afterwards.
// The overlay tests put the same kind of descriptors behind button presses and drawn frames.
template <typename F> StatCall Call(F* f, int argc, std::initializer_list<StatArg> args = {})
{
    // The count is given apart from the arguments, so a test can claim more than it lists, as
    // Call(Five, 5, {}) does. Arguments not listed stay zero.
    StatCall c{reinterpret_cast<StatFn>(f), argc, {}};
    int i = 0;
    for (const StatArg& a : args)
        c.args[i++] = a;
    return c;
}
StatArg Const(StatWord v) { return {STAT_ARG_CONSTANT, v}; }
// The source says what the table supplies when the call runs. In the results expected below, 3
// gives the current row, 4 the current column and 6 the sub-page.
StatArg From(int source) { return {source, 0}; }
// The word carries the pointer itself, so the text has to live as long as the table may show it;
// string literals do.
StatWord Text(const char16_t* s) { return reinterpret_cast<StatWord>(s); }
StatWord Name(const char* s) { return reinterpret_cast<StatWord>(s); }
std::u16string Format(int format, float value)
{
    char16_t out[kStatCellTextLength];
    StatCell_FormatNumber(out, format, value);
    return out;
}

TEST(StatCellFormats, EachFormatOnItsEdgeValues)
{
    // Format 1 adds a percent sign and format 2 multiplies by 100. Format 3 counts away from 50:
    // 20 gives 50 - 20 = 30 on the Opp side, -20 gives Own 30, and 0 itself belongs to Own. Format
    // 5 drops the leading zero and the minus sign, so -0.25 reads .250. The format numbers 6, -1
    // and 1000 lie outside the known ones and give the NAN text instead of reading past a table.
    const struct {
        int format;
        float value;
        std::u16string text;
    } cases[] = {
        {0, 12.6f, u"13"},        {0, 0.0f, u"0"},           {0, -3.4f, u"-3"},
        {1, 12.34f, u"12.3%"},    {1, 100.0f, u"100.0%"},     {1, 0.0f, u"0.0%"},
        {2, 0.25f, u"25"},        {2, 1.0f, u"100"},          {2, 0.0f, u"0"},
        {3, 0.0f, u"Own 50"},     {3, 20.0f, u"Opp 30"},      {3, -20.0f, u"Own 30"},
        {3, 50.0f, u"Opp 0"},     {3, 0.5f, u"Opp 50"},       {3, -50.0f, u"Own 0"},
        {4, 3.14159f, u"3.1"},    {4, -0.04f, u"-0.0"},       {4, 0.0f, u"0.0"},
        {5, 0.3f, u".300"},       {5, 1.0f, u"1.00"},         {5, 0.9995f, u".999"},
        {5, 0.05f, u".050"},      {5, 0.0f, u".000"},         {5, 10.0f, u".000"},
        {5, -0.25f, u".250"},     {5, 1e30f, u"1.00"},        {5, 1.5f, u"1.00"},
        {6, 1.0f, u"**NAN**"},    {-1, 1.0f, u"**NAN**"},     {1000, 0.0f, u"**NAN**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, c.value), c.text) << "format " << c.format << " of " << c.value;
    // The largest float still fits the buffer, cut to it.
    const std::u16string huge = Format(0, 3.4028235e38f);
    // 3.4028235e38 written without decimals has 39 digits, so the expected length is that of the
    // full number.
    EXPECT_EQ(huge.size(), 39u);
    EXPECT_EQ(huge.substr(0, 5), u"34028");
}

// ---------------------------------------------------------------------------
// The widget with cells of the test's own

float CellHeight(ShellTable*, ShellTableCell* c) { return float(c->value); }
float CellWidth(ShellTable*, ShellTableCell*) { return 40.0f; }
// Answers whether b belongs before a. The comparison is strict, so equal cells report no need to
// swap and can keep their order.
int Lower(ShellTable*, ShellTableCell* a, ShellTableCell* b) { return b->value < a->value; }
// Orders cells exactly as Lower does but is a second function, which lets a test mix compare
// functions within one column.
int Other(ShellTable*, ShellTableCell* a, ShellTableCell* b) { return b->value < a->value; }

// Gives each test an empty main heap in a static buffer and a zeroed table. TearDown frees the
// table and compares the free bytes with those noted at the start, so a cell or value array that
// is not returned fails the test that took it.
class Tables : public testing::Test {
protected:
    void SetUp() override
    {
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        // Noted after the heap is created and before anything is allocated, so that the heap's own
        // bookkeeping is not mistaken for a leak.
        free = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        ShellTable_Free(&table);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free) << "the table gave back what it took";
    }
    // One column of cells whose heights are their values.
    void Column(std::initializer_list<int> heights)
    {
        ASSERT_EQ(ShellTable_Init(&table, int(heights.size()), 1), 1);
        int r = 0;
        for (int h : heights) {
            ShellTableCell* c = ShellTable_GetCell(&table, r++, 0);
            c->value = StatWord(h);
            ShellTableCell_SetHeightFn(c, CellHeight);
            ShellTableCell_SetWidthFn(c, CellWidth);
            c->compareFn = Lower;
        }
        // The first pair of numbers is the left and right edge, the second pair the vertical
        // extent.
        ShellTable_SetRect(&table, 0.0f, 600.0f, 0.0f, 400.0f);
        // Layout has to come after the callbacks are set, because it measures the cells through
        // them and the row pitches rest on those heights.
        ShellTable_Layout(&table, 0);
    }
    // Lists the first column's values from top to bottom, so that a sort can be checked as one
    // comparison.
    std::vector<int> Order()
    {
        std::vector<int> v;
        for (int r = 0; r < table.rows; ++r)
            v.push_back(int(ShellTable_GetCell(&table, r, 0)->value));
        return v;
    }

    alignas(16) static inline uint8_t heap[1u << 20];
    uint32_t free = 0;
    ShellTable table{};
};

TEST_F(Tables, RowsTakeWholeLinesAndScrolledRowsMayReachFourPixelsPast)
{
    Column({20, 24, 25, 40, 49, 50});
    // A pitch is the next multiple of 25 above the height, and an exact multiple moves on to the
    // following one: 24 gives 25, 25 gives 50, 49 gives 50 and 50 gives 75.
    const float pitches[] = {25, 25, 50, 50, 50, 75};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(ShellTable_GetRowPitch(&table, r), pitches[r]) << "row " << r;
    // Rows of 25: the third scrolled row ends 3 pixels past a bottom of 72,
    // not 4 past one of 71.
    ShellTable_Free(&table);
    Column({20, 20, 20});
    EXPECT_EQ(ShellTable_DrawColumn(&table, 0, 0, 0.0f, 0.0f, 72.0f), 3);
    EXPECT_EQ(ShellTable_DrawColumn(&table, 0, 0, 0.0f, 0.0f, 71.0f), 2);
    table.fixedRows = 1;
    table.firstRow = 1;
    // A fixed row must end above the bottom; when it does not, it is left
    // out and the scrolled rows start in its place.
    EXPECT_EQ(ShellTable_DrawColumn(&table, 0, 0, 0.0f, 0.0f, 25.0f), 1);
    // The result counts scrolled rows only. With a bottom of 26 the fixed row ends at 25 and is
    // drawn, and the row after it would end at 50, far below. With a bottom of 47 that same row
    // ends 3 pixels past and counts.
    EXPECT_EQ(ShellTable_DrawColumn(&table, 0, 0, 0.0f, 0.0f, 26.0f), 0);
    EXPECT_EQ(ShellTable_DrawColumn(&table, 0, 0, 0.0f, 0.0f, 47.0f), 1);
}

TEST_F(Tables, TheSelectionStopsAtTheEndsAndKeepsOutOfFixedRows)
{
    Column({20, 20, 20, 20});
    table.fixedRows = 1;
    table.selectedRow = 1;
    ShellTable_SelectPrevRow(&table);
    // Row 0 is fixed, so the selection cannot go above row 1.
    EXPECT_EQ(table.selectedRow, 1);
    // Five steps are asked for where only two are possible, from row 1 to row 3, so the last three
    // must have no effect.
    for (int i = 0; i < 5; ++i)
        ShellTable_SelectNextRow(&table);
    EXPECT_EQ(table.selectedRow, 3);
    ShellTable_SelectNextColumn(&table);
    EXPECT_EQ(table.selectedColumn, 0) << "one column";
    ShellTable_SelectPrevColumn(&table);
    EXPECT_EQ(table.selectedColumn, 0);
    // Keeping the selection visible scrolls by one row past the last one.
    table.fixedRows = 0;
    table.firstRow = 0;
    // Set by hand to make the scroll easy to follow: rows 0 and 1 show, row 2 is the first one
    // below them, and bringing it into view moves firstRow from 0 to 1.
    table.visibleRows = 2;
    table.selectedRow = 2;
    ShellTable_KeepSelectionVisible(&table);
    EXPECT_EQ(table.firstRow, 1);
    table.selectedRow = 0;
    ShellTable_KeepSelectionVisible(&table);
    EXPECT_EQ(table.firstRow, 0);
    // Positions outside the table give null; they are not moved to the nearest cell. With four
    // rows and one column, row 4 and column 1 are the first ones outside.
    EXPECT_EQ(ShellTable_GetCell(&table, 4, 0), nullptr);
    EXPECT_EQ(ShellTable_GetCell(&table, 0, 1), nullptr);
    EXPECT_EQ(ShellTable_GetCell(&table, -1, 0), nullptr);
}

TEST_F(Tables, SortingOrdersTheScrolledRowsWithTheirValues)
{
    Column({30, 10, 20, 10});
    // Taken from the main heap because ShellTable_Free gives this array back together with the
    // table; the test never frees it itself.
    table.rowValues = static_cast<StatWord*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), 4 * sizeof(StatWord)));
    for (int r = 0; r < 4; ++r)
        table.rowValues[r] = StatWord(100 + r);
    ShellTable_SortRows(&table, 0, 0);
    // The rows hold 30, 10, 20, 10 with the values 100 to 103. Sorted upwards, the two tens come
    // first in their old order, 101 before 103, and 30 takes its 100 to the end.
    EXPECT_EQ(Order(), (std::vector<int>{10, 10, 20, 30}));
    EXPECT_EQ(table.rowValues[0], 101u) << "the values go with their rows";
    EXPECT_EQ(table.rowValues[1], 103u) << "ascending keeps equal rows in order";
    EXPECT_EQ(table.rowValues[3], 100u);
    ShellTable_SortRows(&table, 0, 1);
    EXPECT_EQ(Order(), (std::vector<int>{30, 20, 10, 10}));
    EXPECT_EQ(table.sortColumn, 0);
    EXPECT_EQ(table.sortDescending, 1);
    // Fixed rows stay; cells of different compare functions are not swapped.
    table.fixedRows = 1;
    // Row 0 holds 30 from the descending sort and is now fixed, so it stays on top and only 20,
    // 10, 10 below it are put in order.
    ShellTable_SortRows(&table, 0, 0);
    EXPECT_EQ(Order(), (std::vector<int>{30, 10, 10, 20}));
    table.fixedRows = 0;
    // The 30 now has a compare function unlike its neighbours', so it cannot be swapped and stays
    // first although the order asked for is ascending.
    ShellTable_GetCell(&table, 0, 0)->compareFn = Other;
    ShellTable_SortRows(&table, 0, 0);
    EXPECT_EQ(Order()[0], 30);
}

TEST_F(Tables, AColumnTooWideEndsTheColumnsEvenIfNarrowerOnesFollow)
{
    ASSERT_EQ(ShellTable_Init(&table, 1, 3), 1);
    const float widths[] = {100.0f, 300.0f, 20.0f};
    // The cells keep pointers to these definitions and the table is freed only in TearDown, after
    // the body has returned; static storage outlasts that.
    static StatColumnDef defs[3];
    for (int c = 0; c < 3; ++c) {
        defs[c] = {};
        // The cells have no width callback here, so the column widths come from the definitions
        // alone.
        defs[c].fixedWidth = widths[c];
        ShellTable_GetCell(&table, 0, c)->definition = &defs[c];
    }
    // 100 + 300 = 400 does not fit in 399, so counting stops after one column, although 100 + 20
    // would fit. Ending exactly on the right edge, at 400, still counts as fitting.
    EXPECT_EQ(ShellTable_CountFittingColumns(&table, 0.0f, 399.0f), 1);
    EXPECT_EQ(ShellTable_CountFittingColumns(&table, 0.0f, 400.0f), 2);
    EXPECT_EQ(ShellTable_CountFittingColumns(&table, 0.0f, 420.0f), 3);
    // Centring narrows the inner rectangle to the columns.
    ShellTable_SetRect(&table, 0.0f, 620.0f, 0.0f, 100.0f);
    // The second argument asks for centring. The columns take 420 of the 620 pixels, and the 200
    // left over are split evenly, giving an inner rectangle from 100 to 520.
    ShellTable_Layout(&table, 1);
    EXPECT_FLOAT_EQ(table.innerRect[TABLE_LEFT], 100.0f);
    EXPECT_FLOAT_EQ(table.innerRect[TABLE_RIGHT], 520.0f);
}

// ---------------------------------------------------------------------------
// Statistics tables from descriptors

int g_rowCountCalls;
// The log that NoteAction writes, one line per action run. StatTables::SetUp empties it, so a test
// sees only its own actions.
std::vector<std::string> g_actions;

// Returns its argument as the row count and counts its own runs. Building a page evaluates the row
// count once, so the counter tells whether a rebuild took place.
StatWord Rows(StatWord n)
{
    ++g_rowCountCalls;
    return n;
}
StatWord RowTimesTen(StatWord row) { return row * 10; }
StatWord PageName(StatWord name) { return name; }
StatWord Three() { return 3; }
// The first argument is a char pointer carried in a word, as Name makes it. The other two are
// whatever the descriptor asked for: the row and column of the cell in most tests, the sub-page
// and a constant in the sub-page test.
StatWord NoteAction(StatWord what, StatWord row, StatWord column)
{
    g_actions.push_back(reinterpret_cast<const char*>(what) + std::string(" ") + std::to_string(row) + "," +
                        std::to_string(column));
    return 0;
}
StatWord SubPage(StatWord n) { return n; }
// Takes four arguments, the largest number the evaluator is shown to pass on. With a count of 5
// the call is not made and yields 0.
StatWord Five(StatWord, StatWord, StatWord, StatWord) { return 5; }

// Makes a column whose cells hold ten times their row number. Everything not set here stays zero,
// so the column has no title, header or action until a test adds one.
StatColumnDef IntColumn(int fixed)
{
    StatColumnDef d{};
    d.kind = STAT_CELL_INTEGER;
    d.justification = 2;
    d.value = Call(RowTimesTen, 1, {From(STAT_ARG_ROW)});
    d.fixedFlag = fixed;
    d.fixedWidth = 60.0f;
    return d;
}

// Holds one page of eight rows and three columns, the first of them fixed. The table refers to
// these descriptors and does not keep a copy of its own, so a test can change a member and call
// StatTable_Refresh to see the effect.
class StatTables : public Tables {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the heap must exist before a table can be built.
        Tables::SetUp();
        g_rowCountCalls = 0;
        g_actions.clear();
        for (int c = 0; c < 3; ++c)
            columns[c] = IntColumn(c == 0);
        defs[0] = &columns[0];
        defs[1] = &columns[1];
        defs[2] = &columns[2];
        // A null pointer ends the list of definitions, as it does the list of pages below.
        defs[3] = nullptr;
        page = {};
        page.title = Call(PageName, 1, {Const(Text(u"Points"))});
        page.rowCount = Call(Rows, 1, {Const(8)});
        // -1 means that no column sorts the page when it is built, so the rows stay in the order
        // of their numbers.
        page.sortColumn = -1;
        page.definitions = defs;
        pages[0] = &page;
        pages[1] = nullptr;
        desc = {};
        desc.rowSelect = 1;
        desc.columnSelect = 1;
        desc.pages = pages;
    }
    // Not part of SetUp, so that a test can change the descriptors before the first build, as the
    // row page and cell kind tests do.
    void Init() { StatTable_Init(&table, &desc, 40.0f, 420.0f, 20.0f, 620.0f); }

    StatColumnDef columns[3];
    const StatColumnDef* defs[4];
    StatPageDef page;
    StatPageDef* pages[4];
    StatTableDesc desc;
};

TEST_F(StatTables, APageIsBuiltFromItsCalls)
{
    Init();
    ASSERT_EQ(table.rows, 8);
    ASSERT_EQ(table.columns, 3);
    EXPECT_EQ(table.fixedColumns, 1);
    EXPECT_EQ(table.selectedColumn, 1) << "the first scrollable column";
    EXPECT_EQ(table.cellCursor, 1);
    EXPECT_EQ(std::u16string(table.pageTitle.text), u"Points");
    // The value is ten times the row, so row 5 holds 50 in each column.
    EXPECT_EQ(StatWord_ToInt(ShellTable_GetCell(&table, 5, 2)->value), 50);
    EXPECT_EQ(ShellTable_GetCell(&table, 5, 2)->padX, 6.0f);
    EXPECT_EQ(ShellTable_GetCell(&table, 5, 2)->textColour, 0x80d4d4d4u);
    EXPECT_EQ(table.showHeaders, 0);
    // A rebuild keeps the row and sends the column back to the first
    // scrollable one.
    table.selectedRow = 6;
    table.selectedColumn = 2;
    StatTable_Refresh(&table);
    EXPECT_EQ(table.selectedRow, 6);
    EXPECT_EQ(table.selectedColumn, 1);
    // Fewer rows bring the selection to the last.
    page.rowCount = Call(Rows, 1, {Const(3)});
    StatTable_Refresh(&table);
    // The selection stood on row 6, and three rows remain, so it moves to row 2.
    EXPECT_EQ(table.selectedRow, 2);
    // No rows, a call of five arguments, a call without a function.
    page.rowCount = Call(Five, 5, {});
    StatTable_Refresh(&table);
    // Five would have returned 5; a row count of 0 shows that the call was refused for its
    // argument count.
    EXPECT_EQ(table.rows, 0);
    EXPECT_EQ(table.selectedRow, 0);
    StatCall none{};
    EXPECT_EQ(StatTable_EvalCall(&table, &none), 0u);
    StatCall four = Call(Five, 4, {});
    EXPECT_EQ(StatTable_EvalCall(&table, &four), 5u);
}

TEST_F(StatTables, PagesCycleAndOnePageNeverRebuilds)
{
    Init();
    // Read after Init, because the first build has already evaluated the row count.
    const int built = g_rowCountCalls;
    StatTable_NextPage(&table);
    StatTable_PrevPage(&table);
    EXPECT_EQ(g_rowCountCalls, built) << "one page: R1 and L1 do nothing";
    // Both copies share the first page's definitions and row count and differ only in title, so
    // the title alone tells which page is showing.
    StatPageDef second = page, third = page;
    second.title = Call(PageName, 1, {Const(Text(u"Rebounds"))});
    third.title = Call(PageName, 1, {Const(Text(u"Fouls"))});
    pages[1] = &second;
    pages[2] = &third;
    pages[3] = nullptr;
    StatTable_PrevPage(&table);
    EXPECT_EQ(std::u16string(table.pageTitle.text), u"Fouls") << "back from the first goes to the last";
    StatTable_NextPage(&table);
    EXPECT_EQ(std::u16string(table.pageTitle.text), u"Points") << "on from the last goes to the first";
    StatTable_NextPage(&table);
    EXPECT_EQ(std::u16string(table.pageTitle.text), u"Rebounds");
}

TEST_F(StatTables, SubPagesStopAtTheLastAndWrapBackFromTheFirst)
{
    desc.subPageCount = Call(Three, 0);
    desc.nextSubPage = Call(NoteAction, 3, {Const(Name("next")), From(6), Const(0)});
    desc.prevSubPage = Call(NoteAction, 3, {Const(Name("prev")), From(6), Const(0)});
    Init();
    EXPECT_EQ(table.subPageCount, 3);
    StatTable_PrevSubPage(&table);
    // Going back from sub-page 0 of 3 wraps to 2.
    EXPECT_EQ(table.subPage, 2);
    StatTable_NextSubPage(&table);
    // At the last sub-page there is no step forward, yet the action still runs, which is why the
    // log below has a second line with the same 2.
    EXPECT_EQ(table.subPage, 2);
    EXPECT_EQ(g_actions, (std::vector<std::string>{"prev 2,0", "next 2,0"})) << "the action sees the new sub-page";
    desc.subPageCount = Call(SubPage, 1, {Const(1)});
    StatTable_Refresh(&table);
    StatTable_NextSubPage(&table);
    EXPECT_EQ(g_actions.size(), 2u) << "fewer than two sub-pages do nothing";
}

TEST_F(StatTables, CrossRunsTheActionsOfTheDescriptorThePageAndTheSelectedCell)
{
    Init();
    EXPECT_EQ(StatTable_HasCrossAction(&table), 0) << "nothing to do";
    StatTable_DoCrossAction(&table);
    EXPECT_TRUE(g_actions.empty());
    page.crossAction = Call(NoteAction, 3, {Const(Name("page")), From(3), From(4)});
    // The action takes its row from the current cell, so moving the selection must show in the
    // logged line; column 1 is where the build left the selection.
    table.selectedRow = 4;
    EXPECT_EQ(StatTable_HasCrossAction(&table), 1);
    StatTable_DoCrossAction(&table);
    EXPECT_EQ(g_actions, (std::vector<std::string>{"page 4,1"})) << "with the current cell set to the selection";
    // Cleared so that the only action left is the one belonging to the definition of the selected
    // cell, column 1.
    page.crossAction = {};
    columns[1].circleAction = Call(NoteAction, 3, {Const(Name("cell")), From(3), From(4)});
    EXPECT_EQ(StatTable_HasCircleAction(&table), 1);
    EXPECT_EQ(StatTable_HasCrossAction(&table), 0);
    StatTable_DoCircleAction(&table);
    EXPECT_EQ(g_actions.back(), "cell 4,1");
    // Refreshing after an action rebuilds the page.
    desc.refreshAfterAction = 1;
    // Exactly one more row count evaluation is expected: one refresh after the action, not one per
    // cell or per action source.
    const int built = g_rowCountCalls;
    StatTable_DoCircleAction(&table);
    EXPECT_EQ(g_rowCountCalls, built + 1);
}

TEST_F(StatTables, ARowPageLabelsItsRowsWithTheRowsOwnWidthAndActions)
{
    static const char16_t* const labels[] = {u"Minutes", u"Points"};
    StatColumnDef rowsOf[2] = {IntColumn(0), IntColumn(0)};
    for (int r = 0; r < 2; ++r) {
        rowsOf[r].title = Call(PageName, 1, {Const(Text(labels[r]))});
        rowsOf[r].fixedWidth = 90.0f + float(r);
        rowsOf[r].crossAction = Call(NoteAction, 3, {Const(Name("row")), From(3), From(4)});
    }
    const StatColumnDef* list[] = {&rowsOf[0], &rowsOf[1], nullptr};
    // In this orientation each definition describes a row. The table gets two columns, the row
    // labels made from the titles and the values beside them.
    page.orientation = 1;
    page.definitions = list;
    Init();
    ASSERT_EQ(table.rows, 2);
    ASSERT_EQ(table.columns, 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(ShellTable_GetCell(&table, 1, 0)->value)), u"Points");
    EXPECT_EQ(ShellTable_GetCell(&table, 1, 0)->definition, &rowsOf[1]);
    EXPECT_EQ(StatTable_GetRowLabel(&table, 2), nullptr);
    // The two rows ask for 90 and 91; the first one found decides for the whole column.
    EXPECT_EQ(ShellTable_GetColumnWidth(&table, 0), 90.0f) << "the first row's fixed width";
    table.selectedRow = 1;
    // The selection is put on the label column, and the row's action still runs with column 0.
    table.selectedColumn = 0;
    StatTable_DoCrossAction(&table);
    EXPECT_EQ(g_actions, (std::vector<std::string>{"row 1,0"}));
}

int g_textCalls;
// Counts its runs, which shows when a call-text cell fetches its text.
StatWord CountedText()
{
    ++g_textCalls;
    return Text(u"again");
}
// Uses the row number as the check value, so three rows give 0, 1 and also 2, a value beyond plain
// off and on.
StatWord CheckValue(StatWord row) { return row; }

TEST_F(StatTables, CellKindsMeasureCompareAndEvaluateTheirOwnWay)
{
    columns[0] = IntColumn(0);
    columns[0].kind = STAT_CELL_CHECK;
    // A fixed width of 0 leaves the column to be measured through its cells.
    columns[0].fixedWidth = 0.0f;
    columns[0].value = Call(CheckValue, 1, {From(STAT_ARG_ROW)});
    columns[1] = IntColumn(0);
    columns[1].kind = STAT_CELL_CALL_TEXT;
    columns[1].fixedWidth = 0.0f;
    columns[1].value = Call(CountedText, 0);
    columns[2] = IntColumn(0);
    columns[2].kind = 9;
    columns[2].fixedWidth = 0.0f;
    page.rowCount = Call(Rows, 1, {Const(3)});
    // Reset before Init, because the layout done there already evaluates the text calls.
    g_textCalls = 0;
    Init();
    ASSERT_EQ(table.rows, 3);
    // A check button of value 2 still takes its 32 pixels and the margin.
    EXPECT_EQ(StatWord_ToInt(ShellTable_GetCell(&table, 2, 0)->value), 2);
    EXPECT_EQ(ShellTable_GetColumnWidth(&table, 0), 38.0f);
    EXPECT_EQ(ShellTable_GetCell(&table, 0, 0)->height, 21.0f);
    // A call-text cell is not evaluated when made, but at every measuring.
    EXPECT_EQ(g_textCalls, 3) << "once per cell, by the layout";
    EXPECT_EQ(ShellTable_GetCell(&table, 0, 1)->compareFn, nullptr) << "its column cannot be sorted";
    ShellTable_Layout(&table, 0);
    EXPECT_EQ(g_textCalls, 6);
    // A kind outside the table leaves the cell without callbacks.
    const ShellTableCell* odd = ShellTable_GetCell(&table, 0, 2);
    EXPECT_EQ(odd->widthFn, nullptr);
    EXPECT_EQ(odd->drawFn, nullptr);
    EXPECT_EQ(odd->width, 0.0f);
    // Check buttons sort by their values.
    ShellTable_SortRows(&table, 0, 1);
    EXPECT_EQ(StatWord_ToInt(ShellTable_GetCell(&table, 0, 0)->value), 2);
}

TEST_F(StatTables, ATableThatCannotGetItsCellsIsLeftEmpty)
{
    page.rowCount = Call(Rows, 1, {Const(1000)});
    // The heap is swapped for one of 2048 bytes, far too small for the cells of 1000 rows by 3
    // columns.
    alignas(16) static uint8_t small[2048];
    ZkHeap_Create(ZkLib_GetMainHeap(), small, sizeof small);
    Init();
    EXPECT_EQ(table.rows, 0);
    EXPECT_EQ(table.columns, 0);
    EXPECT_EQ(table.cells, nullptr);
    EXPECT_EQ(table.columnValues, nullptr);
    ShellTable plain{};
    // The same failure straight from the widget: Init answers 0, leaves its pointers null, and the
    // table can still be handed to ShellTable_Free.
    EXPECT_EQ(ShellTable_Init(&plain, 1000, 3), 0);
    EXPECT_EQ(plain.rowCells, nullptr);
    ShellTable_Free(&plain);
    // The full heap is made anew, so that TearDown compares its free bytes with a figure noted
    // from a heap of the same size.
    ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
}

// ---------------------------------------------------------------------------
// The table overlay on the default data set, driven like the pads do

StatWord PlayerName(StatWord row)
{
    static const char16_t* const names[] = {u"Avery", u"Blake", u"Casey", u"Devon", u"Emery", u"Finley",
                                            u"Gray",  u"Harper", u"Indy", u"Jules", u"Kai",   u"Lane",
                                            u"Morgan", u"Noel",  u"Oakley", u"Parker", u"Quinn", u"Reese"};
    return Text(names[row % 18]);
}
StatWord FormatEdge(StatWord row, StatWord column)
{
    static const float values[] = {0.0f, 0.25f, 0.9995f, 1.0f, -20.0f, 20.0f, 12.34f, 0.05f};
    // Each row shifts the eight values by one, so over 18 rows each format column meets all of
    // them. The float has to be packed into a word, since cell values are words.
    return StatWord_FromFloat(values[(row + column) % 8]);
}
StatWord Header(StatWord column)
{
    static const char16_t* const headers[] = {u"Name", u"F0", u"F1", u"F2", u"F3", u"F4", u"F5", u"F6"};
    return Text(headers[column % 8]);
}

class TablePictures : public shelltest::ShellPictures {
protected:
    void TearDown() override
    {
        // The overlay is closed while the base fixture's set-up still stands; only then does the
        // base take its own part down.
        StatTableOverlay_Close(&overlay);
        shelltest::ShellPictures::TearDown();
    }
    StatTableOverlay overlay{};
};

TEST_F(TablePictures, AnOverlayTablePagedAndScrolledToItsLastPage)
{
    StatColumnDef name{};
    name.kind = STAT_CELL_WIDE_TEXT;
    name.justification = 1;
    name.value = Call(PlayerName, 1, {From(STAT_ARG_ROW)});
    name.fixedFlag = 1;
    name.header = Call(Header, 1, {From(STAT_ARG_COLUMN)});
    StatColumnDef formats[7];
    // Nine places: the name column, seven formats and the closing null.
    const StatColumnDef* list[9] = {&name};
    for (int f = 0; f < 7; ++f) {
        formats[f] = {};
        formats[f].kind = STAT_CELL_FLOAT;
        formats[f].numberFormat = f;
        formats[f].justification = 2;
        formats[f].fixedWidth = 90.0f;
        formats[f].value = Call(FormatEdge, 2, {From(STAT_ARG_ROW), From(STAT_ARG_COLUMN)});
        formats[f].header = Call(Header, 1, {From(STAT_ARG_COLUMN)});
        list[1 + f] = &formats[f];
    }
    list[8] = nullptr;
    StatPageDef first{}, last{};
    first.title = Call(PageName, 1, {Const(Text(u"Box Score"))});
    first.rowCount = Call(Rows, 1, {Const(18)});
    first.sortColumn = -1;
    first.definitions = list;
    last = first;
    last.title = Call(PageName, 1, {Const(Text(u"Formats"))});
    StatPageDef* pageList[] = {&first, &last, nullptr};
    StatTableDesc desc{};
    desc.listTitle = Call(PageName, 1, {Const(Text(u"Statistics"))});
    desc.rowSelect = 1;
    desc.columnSelect = 1;
    desc.pages = pageList;
    // A null descriptor ends the list, so one table is opened.
    const StatTableLayout layouts[] = {{&desc, 32.0f, 608.0f, 61.0f, 421.0f}, {nullptr, 0, 0, 0, 0}};
    StatTableOverlay_Open(&overlay, layouts);
    ASSERT_EQ(overlay.count, 1);
    ShellTable& t = overlay.tables[0];
    ASSERT_NE(t.cellFont, nullptr) << "the font menunormal";
    StatTableOverlay_Press(&overlay, STAT_BUTTON_R1);
    EXPECT_EQ(std::u16string(t.pageTitle.text), u"Formats");
    // Down to the last row, right to the last column, a frame drawn after
    // each press as the overlay does.
    GsPicture pic;
    // Twenty presses where 17 reach the last row, so the last three must leave the selection where
    // it is.
    for (int i = 0; i < 20; ++i) {
        const int before = t.firstRow;
        StatTableOverlay_Press(&overlay, STAT_BUTTON_DOWN);
        Frame(&shell->view2D, [&] { StatTableOverlay_Draw(&overlay); });
        EXPECT_LE(t.firstRow - before, 1) << "moving below the last visible row scrolls by one row";
        EXPECT_LT(t.selectedRow, t.firstRow + t.visibleRows);
    }
    // The selection starts in column 1, the first scrollable one, so six presses reach column 7
    // and two more must change nothing.
    for (int i = 0; i < 8; ++i) {
        StatTableOverlay_Press(&overlay, STAT_BUTTON_RIGHT);
        Frame(&shell->view2D, [&] { StatTableOverlay_Draw(&overlay); });
    }
    EXPECT_EQ(t.selectedRow, 17);
    EXPECT_EQ(t.selectedColumn, 7);
    ASSERT_GT(t.visibleRows, 0);
    ASSERT_LT(t.visibleRows, 18) << "more rows than fit: the vertical bar";
    EXPECT_EQ(t.firstRow, 18 - t.visibleRows) << "the last row is the last visible one";
    EXPECT_GT(t.firstColumn, t.fixedColumns) << "scrolled right past the fixed name column";
    Frame(&shell->view2D, [&] { StatTableOverlay_Draw(&overlay); });
    Gs_ReadDisplay(&pic);
    EXPECT_GOLDEN_PICTURE(pic, "stat_table_last_page.png");
    // One row up stays inside the view: no scroll.
    const int scrolled = t.firstRow;
    // The selection goes from row 17 to row 16, which is already in view, so firstRow must not
    // follow it.
    StatTableOverlay_Press(&overlay, STAT_BUTTON_UP);
    Frame(&shell->view2D, [&] { StatTableOverlay_Draw(&overlay); });
    EXPECT_EQ(t.firstRow, scrolled);
}

} // namespace

namespace {

StatWord Label(StatWord text) { return text; }
StatWord Constant(StatWord v) { return v; }
StatWord GaugeValue() { return StatWord_FromFloat(0.6f); }
StatWord LongText() { return Text(u"Presses the ball full court"); }

TEST_F(TablePictures, RowPagesOfEveryCellKindBesideAnInactiveTable)
{
    StatColumnDef rows[6] = {};
    const char16_t* const labels[] = {u"Press", u"Trap", u"Tempo", u"Set", u"Fouls", u"Notes"};
    const int kinds[] = {STAT_CELL_CHECK,        STAT_CELL_CHECK,   STAT_CELL_GAUGE,
                         STAT_CELL_NARROW_TEXT,  STAT_CELL_INTEGER, STAT_CELL_WRAPPED_TEXT};
    // The narrow text kind takes an 8-bit string, unlike the titles and the other texts here,
    // which are 16-bit.
    const StatCall values[] = {Call(Constant, 1, {Const(1)}), Call(Constant, 1, {Const(0)}), Call(GaugeValue, 0),
                               Call(Constant, 1, {Const(reinterpret_cast<StatWord>("Zone 2-3"))}),
                               Call(Constant, 1, {Const(4)}), Call(LongText, 0)};
    for (int r = 0; r < 6; ++r) {
        rows[r].kind = kinds[r];
        rows[r].justification = 1;
        rows[r].value = values[r];
        rows[r].title = Call(Label, 1, {Const(Text(labels[r]))});
    }
    // The notes wrap in a column of a fixed width, which the row's label
    // column takes too.
    rows[5].fixedWidth = 120.0f;
    const StatColumnDef* settings[] = {&rows[0], &rows[1], &rows[2], &rows[3], &rows[4], nullptr};
    const StatColumnDef* notes[] = {&rows[4], &rows[5], nullptr};
    StatPageDef left{}, right{};
    left.title = Call(Label, 1, {Const(Text(u"Defense"))});
    left.orientation = 1;
    left.sortColumn = -1;
    left.definitions = settings;
    // The copy takes over the title, the orientation and the lack of sorting, leaving only the
    // definitions to replace.
    right = left;
    right.definitions = notes;
    StatPageDef* leftPages[] = {&left, nullptr};
    StatPageDef* rightPages[] = {&right, nullptr};
    StatTableDesc descLeft{};
    descLeft.listTitle = Call(Label, 1, {Const(Text(u"Coach Settings"))});
    descLeft.rowSelect = 1;
    descLeft.pages = leftPages;
    StatTableDesc descRight = descLeft;
    descRight.pages = rightPages;
    const StatTableLayout layouts[] = {{&descLeft, 20.0f, 330.0f, 61.0f, 421.0f},
                                       {&descRight, 340.0f, 620.0f, 61.0f, 421.0f}};
    StatTableOverlay_Open(&overlay, layouts);
    ASSERT_EQ(overlay.count, 2);
    EXPECT_EQ(overlay.tables[0].active, 1);
    EXPECT_EQ(overlay.tables[1].active, 0);
    StatTableOverlay_Press(&overlay, STAT_BUTTON_DOWN);
    EXPECT_EQ(overlay.tables[0].selectedRow, 1);
    EXPECT_EQ(overlay.tables[1].selectedRow, 0) << "only the active table moves";
    ShellTable& t = overlay.tables[1];
    // This table's first row sets no fixed width, so the 120 comes from its second row, the
    // wrapped notes.
    EXPECT_EQ(ShellTable_GetColumnWidth(&t, 0), 120.0f);
    EXPECT_EQ(ShellTable_GetRowHeight(&t, 1), 2.0f * float(ZkFont_GetHeight(t.cellFont)))
        << "a wrapped text takes two lines";
    GsPicture pic;
    Frame(&shell->view2D, [&] { StatTableOverlay_Draw(&overlay); });
    Gs_ReadDisplay(&pic);
    EXPECT_GOLDEN_PICTURE(pic, "stat_table_cell_kinds.png");
}

} // namespace
