// RECORDS
// The records of the screen descriptions: a screen's layers as its `.mnu`
// text gives them, and the string-table chunk the descriptions index.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZkFont;
struct ZkTexture;
struct ZkScene;
struct ShellGrid;
struct ShellSlider;
struct ShellTextBox;
struct ShellEditBox;
struct ShellTextBar;

// ---------------------------------------------------------------------------
// Layers

enum ShellLayerType : int32_t {
    SHELL_LAYER_COLORRECT = 0,
    SHELL_LAYER_BLANK = 1,      // drawn only by a callback or a draw-layer handler
    SHELL_LAYER_TEXTURE = 2,
    SHELL_LAYER_TEXT = 3,
    SHELL_LAYER_SCENE = 4,
    SHELL_LAYER_GRID = 5,
    SHELL_LAYER_SLIDER = 6,
    SHELL_LAYER_TEXTBOX = 7,
    SHELL_LAYER_EDITBOX = 8,
    SHELL_LAYER_TEXTBAR = 9,
};
constexpr int kShellLayerTypeCount = 10;

// How a layer's colour is chosen (the screen's and each layer's).
enum ShellProfileType : int32_t {
    SHELL_PROFILE_NORMAL = 0,   // the layer's own colour
    SHELL_PROFILE_INDEXED = 1,  // a profile colour by ColorIndex
    SHELL_PROFILE_SHELL = 2,    // the Shell's profile colour
    SHELL_PROFILE_INVALID = 3,  // read, but drawn white with an error
};
constexpr int kShellProfileTypeCount = 4;

enum ShellJustify : int32_t {
    SHELL_JUSTIFY_LEFT = 1,
    SHELL_JUSTIFY_RIGHT = 2,
    SHELL_JUSTIFY_CENTRE = 3,
};

struct ShellLayer;
typedef void (*ShellLayerDrawFn)(ShellLayer* layer);

// One layer of a screen, backmost first in the screen's array. Fields the
// loader gives no value start at zero or null.
struct ShellLayer {
    int32_t type;                   // ShellLayerType; 10 and more draw nothing
    int32_t custom;                 // SubType 1 or 2: named, offered to the screen first
    ShellLayerDrawFn drawCallback;  // set by the screen; replaces the default drawing
    const char* customName;         // from the screen's string table, or null
    ZkFont* font;
    uint32_t fontColor;             // 0xAABBGGRR, alpha 0x80 opaque
    int32_t shadow;                 // 0 none, 1 one drop shadow
    int32_t justification;          // ShellJustify
    float fontScaleX;
    float fontScaleY;
    const char* text;
    float topLeft[3];               // x, y, z (z is 0)
    float bottomRight[3];
    int32_t ProfileType;            // ShellProfileType
    int32_t ColorIndex;             // profile colour for ProfileType 1, -1 none
    uint32_t color;                 // for ProfileType 0
    ZkTexture* texture;
    int32_t textureMode;
    ZkScene* scene;
    ShellGrid* grid;
    ShellSlider* slider;
    ShellTextBox* textBox;
    ShellEditBox* editBox;
    ShellTextBar* textBar;
    float textureAlpha;             // 1.0; alpha factor of texture modes 2 and 3
};
static_assert(offsetof(ShellLayer, type) == 0 && offsetof(ShellLayer, custom) == 4);
static_assert(offsetof(ShellLayer, customName) > offsetof(ShellLayer, drawCallback));
static_assert(offsetof(ShellLayer, topLeft) + sizeof(float) * 3 == offsetof(ShellLayer, bottomRight));
static_assert(offsetof(ShellLayer, textureAlpha) > offsetof(ShellLayer, textBar));

// ---------------------------------------------------------------------------
// Screen descriptions

// String values of a description are read into this many bytes.
constexpr int kShellMnuValueSize = 256;
// A description's name, "%03d" of the screen id, and its loose file name.
constexpr int kShellMnuNameSize = 16;

// The asset modes: each loads the descriptions of one group of screens.
enum ShellAssetMode : int32_t {
    SHELL_ASSETS_GLOBAL = 0,
    SHELL_ASSETS_SHELL = 1,
    SHELL_ASSETS_LOADING = 2,
    SHELL_ASSETS_GAME = 3,
};
constexpr int kShellAssetModeCount = 4;

// ---------------------------------------------------------------------------
// String tables ('STBL')

// The table that follows a chunk's item record, little-endian:
// u16 count, count u16 offsets from the table's start, then the strings,
// each ended by a zero byte. Bodies are bound-checked when they load.
struct StringTable {
    uint16_t count;
    uint16_t offsets[1];            // count entries
};
static_assert(offsetof(StringTable, count) == 0 && offsetof(StringTable, offsets) == 2);
constexpr size_t kStringTableHeaderSize = 2;
constexpr size_t kStringTableOffsetSize = 2;

// The string-table names the descriptions use.
constexpr const char* kStringTableScreenIds = "screenids";
constexpr const char* kStringTableScreenFormat = "%03d_Strings";
