// Statistics tables: a table widget whose pages, columns (or rows), texts,
// values, counts and actions come from a static descriptor of bound calls,
// and the cell kinds and number formats their cells are made with.
#pragma once

#include <cstdint>

#include "Game/shell/ShellTable.h"

// A bound call: a function of `argc` (0 to 4) arguments, each taken from a
// source of the table's state; a null function or another count yields 0.
typedef void (*StatFn)();
struct StatArg {
    int source;
    StatWord constant;
};
struct StatCall {
    StatFn fn;
    int argc;
    StatArg args[4];
};

enum StatArgSource : int {
    STAT_ARG_CONSTANT = 0,
    STAT_ARG_TABLE = 1,
    STAT_ARG_CELL = 2,
    STAT_ARG_ROW = 3,
    STAT_ARG_COLUMN = 4,
    STAT_ARG_SPARE = 5,
    STAT_ARG_SUB_PAGE = 6,
    STAT_ARG_LIST_VALUE_A = 7,
    STAT_ARG_PAGE_VALUE = 8,
    STAT_ARG_LIST_VALUE_B = 9,
    STAT_ARG_ROW_VALUE = 10,
    STAT_ARG_USER_DATA = 11,
};

enum StatCellKind : int {
    STAT_CELL_WIDE_TEXT = 0,
    STAT_CELL_WRAPPED_TEXT = 1,
    STAT_CELL_NARROW_TEXT = 2,
    STAT_CELL_FLOAT = 3,
    STAT_CELL_INTEGER = 4,
    STAT_CELL_CHECK = 5,
    STAT_CELL_GAUGE = 6,
    STAT_CELL_CALL_TEXT = 7,
};

enum StatNumberFormat : int {
    STAT_FORMAT_WHOLE = 0,
    STAT_FORMAT_PERCENT = 1,
    STAT_FORMAT_HUNDREDS = 2,
    STAT_FORMAT_FIELD_SIDE = 3,
    STAT_FORMAT_TENTHS = 4,
    STAT_FORMAT_FRACTION = 5,
};

struct StatColumnDef {
    int kind;
    int numberFormat;
    int justification;           // 1 start, 2 end, 3 centre
    StatCall value;
    StatCall crossAction, circleAction;
    float fixedWidth;
    ShellTableCompareFn compare;
    int fixedFlag;
    StatCall header;
    StatCall title;              // the row label on row pages
    StatCall lineValue;          // columnValues (column pages) or rowValues (row pages)
};

struct StatPageDef {
    StatCall title;
    StatCall pageValue;
    StatCall rowCount;
    StatCall lineValue;          // rowValues per row (column pages), columnValues per column (row pages)
    int orientation;             // 0 column page, else row page
    StatCall crossAction, circleAction;
    int sortColumn;              // -1 none
    int sortDescending;
    const StatColumnDef* const* definitions;   // null-ended
};

struct StatTableDesc {
    StatCall listValueA;
    StatCall listTitle;
    StatCall listValueB;
    StatCall subPageTitle;
    StatCall subPageCount;
    StatCall nextSubPage, prevSubPage;
    int flags[5];
    int rowSelect, columnSelect;
    int refreshAfterAction;
    StatCall crossAction, circleAction;
    StatPageDef* const* pages;   // null-ended
};

struct StatTableLayout {
    const StatTableDesc* descriptor;
    float left, right, top, bottom;
};

extern const StatColumnDef g_StatRowLabelDef;

StatWord StatTable_EvalCall(ShellTable* table, const StatCall* call);
void StatTable_EvalArgs(ShellTable* table, const StatCall* call, StatWord* out);

void StatTable_Init(ShellTable* table, const StatTableDesc* descriptor, float top, float bottom, float left,
                    float right);
void StatTable_Refresh(ShellTable* table);
void StatTable_Reload(ShellTable* table);
void StatTable_BuildPage(ShellTable* table);
void StatTable_BuildRowPage(ShellTable* table);
void StatTable_NextPage(ShellTable* table);
void StatTable_PrevPage(ShellTable* table);
void StatTable_NextSubPage(ShellTable* table);
void StatTable_PrevSubPage(ShellTable* table);
int StatTable_HasCrossAction(ShellTable* table);
int StatTable_HasCircleAction(ShellTable* table);
void StatTable_DoCrossAction(ShellTable* table);
void StatTable_DoCircleAction(ShellTable* table);
const ZkWChar* StatTable_GetRowLabel(ShellTable* table, int row);

// Cells
constexpr int kStatCellTextLength = 64;
void StatTable_SetCell(ShellTable* table, int row, int column, const StatColumnDef* definition);
// Writes the number's text into a buffer of kStatCellTextLength characters.
void StatCell_FormatNumber(ZkWChar* buffer, int format, float value);
void StatCell_FormatFraction(ZkWChar* buffer, float value);
float StatCell_CallTextWidth(ShellTable* table, ShellTableCell* cell);
void StatCell_DrawWrappedCallText(ShellTable* table, ShellTableCell* cell, int active, int highlighted, int row,
                                  int column, float x, float y);

// The table overlay of the in-game stack: up to two tables from a layout
// list (the first active), driven by the overlay's controller events.
constexpr int kStatOverlayTables = 2;
struct StatTableOverlay {
    ShellTable tables[kStatOverlayTables];
    int count;
    int linked;                  // page moves go to every table
    int ownCross, ownCircle;     // the overlay's screen has actions of its own
};
enum StatOverlayButton : int {
    STAT_BUTTON_UP, STAT_BUTTON_DOWN, STAT_BUTTON_LEFT, STAT_BUTTON_RIGHT,
    STAT_BUTTON_CROSS, STAT_BUTTON_CIRCLE, STAT_BUTTON_R1, STAT_BUTTON_L1, STAT_BUTTON_R2, STAT_BUTTON_L2,
    STAT_BUTTON_REFRESH,
};
void StatTableOverlay_Open(StatTableOverlay* overlay, const StatTableLayout* layouts);
void StatTableOverlay_Press(StatTableOverlay* overlay, int button);
void StatTableOverlay_Draw(StatTableOverlay* overlay);
void StatTableOverlay_Close(StatTableOverlay* overlay);
