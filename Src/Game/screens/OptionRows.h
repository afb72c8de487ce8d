// The rows of the settings screens: constant records of a label and the
// small functions that read, step and label one settings word; the stepping
// rules those functions share; and the safe look-up of a value's label.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/GameTypes.h"
#include "Game/core/zktypes.h"

struct GameFlowScreen;
struct GameFlowStack;
struct ShellGrid;

enum OptionRowType : int32_t {
    kOptionRowLabel = 0,
    kOptionRowLevelLabel = 1,  // the three-level foul rows; drawn like a label row
    kOptionRowBar = 2,
};

// A row of the options screens; a table ends with a row whose name is null.
struct OptionRow {
    const char* name;
    int32_t type;                       // OptionRowType
    int32_t (*previous)();              // 1 when the word changed
    int32_t (*next)();
    const ZkWChar* (*label)();          // label rows
    float (*bar)();                     // bar rows: the value 0..1
};

enum CameraRowType : int32_t { kCameraRowSwitch = 1, kCameraRowLevel = 2 };

// A row of the camera settings screen; a table ends with a null name.
struct CameraSettingRow {
    const char* name;
    int32_t type;                       // CameraRowType
    int32_t (*previous)();              // always 1
    int32_t (*next)();
    float (*value)();                   // level rows: 0..4
    const ZkWChar* (*label)();          // switch rows: "On" or "Off"
};

enum CoachRowType : int32_t { kCoachRowLabel = 1, kCoachRowBar = 2 };
// The meter the level and bar rows of the camera and coach screens draw.
constexpr int32_t kSettingMeterLength = 96;
constexpr int32_t kSettingMeterHeight = 10;
constexpr int kCoachSettingRows = 10;

// A row of the coach settings screen; every function takes the side (0 home,
// 1 away).
struct CoachSettingRow {
    const char* name;
    int32_t type;                       // CoachRowType
    float (*minimum)(int side);         // bar rows
    float (*maximum)(int side);
    float (*value)(int side);
    void (*previous)(int side);
    void (*next)(int side);
    const ZkWChar* (*label)(int side);  // label rows
};

enum GameFlowItemKind : int32_t {
    kFlowItemScreen = 0,     // opens `screen`
    kFlowItemEnd = 3,
    kFlowItemBar = 4,        // value drawn as a bar between minimum and maximum
    kFlowItemRangedLabel = 5,
    kFlowItemNumber = 6,     // value drawn as a whole number
    kFlowItemRangedLabelB = 7,
    kFlowItemLabel = 8,
    kFlowItemAction = 9,     // runs `action`
};

// An item of the game-flow menus; a list ends with an item of kind 3. Its
// head is the option descriptor the game-flow stack finds entries by (kind,
// then label), so an entry's descriptor leads back to its item.
struct GameFlowItem {
    GameFlowOptionDesc head;            // kind (GameFlowItemKind), label
    const GameFlowScreen* screen;
    const ZkWChar* helpKey;
    float (*maximum)();
    float (*minimum)();
    float (*value)();
    int32_t (*next)();                  // nonzero when something changed
    int32_t (*previous)();
    const ZkWChar* (*label)();
    void (*action)(GameFlowStack* stack);
};
static_assert(offsetof(GameFlowItem, head) == 0);

inline const GameFlowItem* GameFlowItem_FromDesc(const GameFlowOptionDesc* desc)
{
    return reinterpret_cast<const GameFlowItem*>(desc);
}

// The number of rows before the null-named end row.
int OptionRow_Count(const OptionRow* rows);
int CameraSettingRow_Count(const CameraSettingRow* rows);

// The grid of an options screen, one row per record: the name in column 0,
// the value's label (or its bar) in column 1.
void OptionRows_DrawCell(ShellGrid* grid, const OptionRow* rows, int32_t row, int32_t column);
// Steps row `row` forward or back; its function's result, 0 for a row the
// table lacks or a row without that function.
int32_t OptionRows_Step(const OptionRow* rows, int row, int forward);

// ---------------------------------------------------------------------------
// Stepping rules. A word found outside its range (an old or damaged settings
// image) is brought back into it by the first step.

// Wraps over lo..hi both ways; 1.
int32_t OptionRow_StepWrap(int32_t* word, int32_t lo, int32_t hi, int forward);
// Stops at lo and hi: 0 (and the word left alone) at the bound, else 1.
int32_t OptionRow_StepStop(int32_t* word, int32_t lo, int32_t hi, int forward);
// 0 becomes 1, anything else 0; 1.
int32_t OptionRow_Toggle(int32_t* word);
// The camera levels 0..4, held at the bounds; 1.
constexpr int32_t kOptionLevelMax = 4;
int32_t OptionRow_StepLevel(int32_t* word, int forward);
// The coach bars: 0.05 a step, kept to 0.0..1.0.
void OptionRow_StepFraction(float* word, int forward);
// The volumes: 0.025 a step, kept to 0.0..1.0; 1 when the word changed.
int32_t OptionRow_StepVolume(float* word, int forward);

// The label of a value; a value outside the table gives the nearest end's
// label, and an empty table an empty text.
const ZkWChar* OptionRow_GetLabel(const ZkWChar* const* table, int count, int32_t value);

template <int N>
const ZkWChar* OptionRow_GetLabel(const ZkWChar* const (&table)[N], int32_t value)
{
    return OptionRow_GetLabel(table, N, value);
}

// The labels every two-valued switch shares.
extern const ZkWChar* const g_OptionOffOn[2];
