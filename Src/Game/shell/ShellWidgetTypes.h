// RECORDS
// The records of the Shell's small layer widgets, each taken from its pool
// when a screen description loads: the scroll bar they embed, the slider,
// the text box and the text bar; and the progress bar a screen owns.
#pragma once

#include <cstdint>

struct ZkFont;
struct ZkTexture;
struct ShellGrid;

enum ShScrollBarOrientation : int32_t {
    SH_SCROLLBAR_HORIZONTAL = 0,
    SH_SCROLLBAR_VERTICAL = 1,
    SH_SCROLLBAR_NONE = 2,   // not drawn
};

struct ShScrollBar {
    int32_t orientation;     // ShScrollBarOrientation
    int32_t min, max;
    int32_t position;        // kept within min..max by the steps
    int32_t x, y;            // the first arrow's top-left
    int32_t length;          // the track is length - 24
    ShellGrid* owner;        // or null
    int32_t backFlash, forwardFlash;
    int32_t backFlashCount, forwardFlashCount;
};

struct ShellSlider {
    int32_t active;          // takes input, shows its pulsing frame
    int32_t x, y;            // top-left, from the layer (truncated)
    int32_t width, height;
    int32_t min, max;        // the values of the first and the last position
    int32_t steps;           // positions
    int32_t index;           // 0 .. steps - 1
    ZkTexture* texture;      // the bar, or none
};

// Owned by its screen, not by a layer.
struct ShellProgressBar {
    int32_t x, y, width, height;
    float fraction;          // 0 .. 1
    const char* caption;     // drawn above the bar, not copied; or none
    ZkFont* font;            // of the caption
};

struct ShellTextBox {
    int32_t active;          // scrolls with up and down
    int32_t x, y, width, height;
    const char* text;        // not copied: the caller keeps it alive
    ZkFont* font;            // nothing is drawn without one
    uint32_t color;          // 0xAABBGGRR
    float scaleX, scaleY;
    int32_t justification;   // 1 left, 2 right, 3 centre
    int32_t shadow;          // 0 none, 1 one drop shadow, 2 two
    ShScrollBar scrollBar;   // its position is the first line shown
    int32_t visible;
};

struct ShellTextBar {
    int32_t visible;
    int32_t x, y, width, height;
    const char* const* strings;   // ended by a null entry, not copied
    int32_t count;
    int32_t current;
    int32_t centreX;         // where the current string is centred
    ZkFont* font;            // nothing is drawn without one
    ZkTexture* texture;      // background stretched over the bar, or none
    float scaleX, scaleY;
};

// ---------------------------------------------------------------------------
// The grid: counts, widths, the cursor and the visible window of a table;
// its owner draws every visible cell through the cell callback.

constexpr int kShellGridMaxColumns = 32;

struct ShellGridColumn {
    const char* const* options;   // ended by a null entry; null = a plain column
    int32_t option;               // the current option
    int32_t width;                // pixels; 0 or less = laid out automatically
    int32_t justification;        // 1 left, 2 right, 3 centre
};

typedef void (*ShellGridCellFn)(ShellGrid* grid, int32_t row, int32_t column);

struct ShellGrid {
    int32_t active;               // cursor drawn and pulsing, input taken
    int32_t visible;
    int32_t controller;           // the one controller taken, -1 any
    int32_t rowSelect;
    int32_t columnSelect;
    int32_t cellSelect;
    int32_t showScrollBars;
    int32_t pulseDirection;       // 1 while the alpha falls, 0 while it rises
    const char* const* headers;   // one per column, ended by a null entry; or none
    int32_t x, y, width, height;
    int32_t rowCount, columnCount;
    int32_t rowHeight;
    int32_t currentRow, currentColumn;
    int32_t cursorAlpha;          // 70 .. 140
    int32_t firstRow, firstColumn;
    ShellGridColumn columns[kShellGridMaxColumns];
    ZkFont* headerFont;
    ZkFont* cellFont;
    ShScrollBar horizontalBar;
    ShScrollBar verticalBar;
    ShellTextBar* textBar;        // shows the current option column's list, or none
    ShellGridCellFn cellCallBack; // or none
    int32_t locked;               // no cursor moves; the current cell in the lock colour
};

// How the screens' statistic tables describe their columns.
struct ShellGridColumnDef {
    int32_t id;                   // -1 = unused entry
    uint32_t mask;
    const uint32_t* optionMasks;  // one per option of the column, or none
    int32_t width;
    int32_t justification;
    uint32_t color;
};

// ---------------------------------------------------------------------------
// The edit box: one line of text edited with the pad.

constexpr int kShellEditBoxTextSize = 256;
// The longest text the buffer holds with its terminator.
constexpr int kShellEditBoxMaxChars = kShellEditBoxTextSize - 1;

struct ShellEditBox {
    int32_t active;               // takes input; frame and blinking cursor drawn
    int32_t x, y, width, height;
    int32_t controller;           // the one controller taken, -1 any
    char text[kShellEditBoxTextSize];   // never empty while edited
    ZkFont* font;                 // nothing is drawn without one
    uint32_t color;               // 0xAABBGGRR
    float scaleX, scaleY;
    int32_t justification;        // 3 centre, 2 right, anything else left
    int32_t maxChars;             // 1 .. kShellEditBoxMaxChars
    int32_t cursor;               // index of the character under the cursor
    int32_t upperCase;            // the case the wheel turns in
};
