// The camera settings screen: the user picks a broadcast camera by tab and
// adjusts it. The screen edits a copy of the camera's stored settings and
// hands it back every frame, driving the camera itself while the game is
// paused; the camera chosen last stays the game's camera.
#include "Game/screens/ShCameraSettings.h"

#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraRig.h"
#include "Game/core/GameServices.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr int kCellTextSize = 16;
constexpr int kJustifyLeft = 1;
constexpr int kColumnWidths[2] = {270, 230};
constexpr int kInfoBarShown = 400;
constexpr int kInfoBarHidden = 448;
constexpr int kStripCentreX = 320;
// Turns a level 0..4 into the bar's 0..1: level 3 fills 0.75 of it.
constexpr float kLevelScale = 0.25f;

// Indexed by tab like kTabModes, so both must keep the same order; the extra null ends the list,
// which is handed over without a count.
const char* const kTabLabels[kCameraSettingsTabs + 1] = {"High", "Iso", "Side", "Press", "Follow", nullptr};
const int32_t kTabModes[kCameraSettingsTabs] = {kCameraModeHigh, kCameraModeIso, kCameraModeSide, kCameraModePress,
                                                kCameraModeFollow};

// The working copy that the row functions read and step; the camera sees a change only when
// HandOver passes it on.
CameraSettings gs_edited{};
ShellGrid* gs_grid = nullptr;
ShellTextBar* gs_strip = nullptr;
const CameraSettingRow* gs_rows = nullptr;
// Enter leaves this alone, so Activate can fall back on the tab shown last.
int gs_tab = 0;

// The field is a template argument because a row holds plain function pointers without parameters;
// each field thus gets its own function.
template <int32_t CameraSettings::*Field>
int32_t LevelNext() { return OptionRow_StepLevel(&(gs_edited.*Field), 1); }
template <int32_t CameraSettings::*Field>
int32_t LevelPrevious() { return OptionRow_StepLevel(&(gs_edited.*Field), 0); }
template <int32_t CameraSettings::*Field>
float LevelValue() { return float(gs_edited.*Field); }
template <int32_t CameraSettings::*Field>
int32_t SwitchToggle() { return OptionRow_Toggle(&(gs_edited.*Field)); }
template <int32_t CameraSettings::*Field>
const ZkWChar* SwitchLabel() { return OptionRow_GetLabel(g_OptionOffOn, gs_edited.*Field); }

#define CAMERA_LEVEL_ROW(name, field)                                                                         \
    {name, kCameraRowLevel, LevelPrevious<&CameraSettings::field>, LevelNext<&CameraSettings::field>,        \
     LevelValue<&CameraSettings::field>, nullptr}
// A switch has two values, so previous and next are the same toggle.
#define CAMERA_SWITCH_ROW(name, field)                                                                        \
    {name, kCameraRowSwitch, SwitchToggle<&CameraSettings::field>, SwitchToggle<&CameraSettings::field>,     \
     nullptr, SwitchLabel<&CameraSettings::field>}

const CameraSettingRow kSixRows[] = {
    CAMERA_LEVEL_ROW("Zoom", zoom),      CAMERA_LEVEL_ROW("FOV", fov),         CAMERA_LEVEL_ROW("Height", height),
    CAMERA_SWITCH_ROW("Key", key),       CAMERA_SWITCH_ROW("Reverse", reverse), CAMERA_SWITCH_ROW("Flip", flip),
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr},
};
// The rows for the Side and Press tabs, which offer no Reverse or Flip.
const CameraSettingRow kFourRows[] = {
    CAMERA_LEVEL_ROW("Zoom", zoom), CAMERA_LEVEL_ROW("FOV", fov), CAMERA_LEVEL_ROW("Height", height),
    CAMERA_SWITCH_ROW("Key", key),  {nullptr, 0, nullptr, nullptr, nullptr, nullptr},
};

// Null before a tab is loaded and for a row outside the current table, so Cell and Input need only
// test the pointer.
const CameraSettingRow* RowAt(int row)
{
    return gs_rows && row >= 0 && row < CameraSettingRow_Count(gs_rows) ? &gs_rows[row] : nullptr;
}

void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    const CameraSettingRow* r = RowAt(row);
    if (!r)
        return;
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, r->name, kCellColor);
    } else if (column == 1 && r->type == kCameraRowLevel) {
        // Level rows carry no label function and switch rows no value function, so the type must
        // be tested before either is called.
        ShellGrid_DrawCellBar(grid, row, column, kSettingMeterLength, kSettingMeterHeight, r->value() * kLevelScale);
    } else if (column == 1) {
        char text[kCellTextSize];
        Shell_WideToStringN(r->label(), text, kCellTextSize);
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
    }
}

// Makes a tab current: its camera, edited copy, rows, grid and strip. The copy is overwritten
// without being handed over first, so edits to the tab being left must already have gone out
// through Update.
void LoadTab(int tab)
{
    gs_tab = tab;
    // The mode must be selected before the read below, since Camera_GetModeSettings takes no mode
    // and would otherwise answer for the previous tab's camera.
    Camera_SelectModeKind(kTabModes[tab]);
    if (const CameraSettings* stored = Camera_GetModeSettings())
        gs_edited = *stored;
    gs_rows = kTabModes[tab] == kCameraModeSide || kTabModes[tab] == kCameraModePress ? kFourRows : kSixRows;
    // Set up anew for each tab, as the row count changes between six and four; gs_rows must be set
    // by now, for the count and for Cell.
    if (gs_grid) {
        ShellGrid_Init(gs_grid);
        ShellGrid_SetActive(gs_grid, 1);
        ShellGrid_SetCellCallBack(gs_grid, Cell);
        ShellGrid_SetController(gs_grid, Shell_GetLockedController());
        ShellGrid_SetRowSelect(gs_grid, 1);
        ShellGrid_SetColumnSelect(gs_grid, 0);
        ShellGrid_SetNumRows(gs_grid, CameraSettingRow_Count(gs_rows));
        ShellGrid_SetNumColumns(gs_grid, 2);
        for (int c = 0; c < 2; ++c) {
            ShellGrid_SetColumnWidth(gs_grid, c, kColumnWidths[c]);
            ShellGrid_SetColumnJustify(gs_grid, c, kJustifyLeft);
        }
        ShellGrid_Refresh(gs_grid);
    }
    if (gs_strip)
        ShellTextBar_SetCurrent(gs_strip, tab);
}

// The tab's camera with the edited settings, as the game will keep it.
void HandOver()
{
    // Selected again before the write, because Camera_SetModeSettings names no mode either; gs_tab
    // and gs_edited must belong to the same tab.
    Camera_SelectModeKind(kTabModes[gs_tab]);
    Camera_SetModeSettings(&gs_edited);
}

// Finds the two widgets and prepares the strip; a missing layer leaves its pointer null, which
// later code tests for. The grid is not filled here but in LoadTab.
void Enter(ShellObject*)
{
    gs_grid = nullptr;
    gs_strip = nullptr;
    gs_rows = nullptr;
    gs_edited = CameraSettings{};
    ShellLayer* grid = Shell_FindLayer(&g_ShCameraSettingsScreen, "grid1");
    gs_grid = grid ? grid->grid : nullptr;
    ShellLayer* strip = Shell_FindLayer(&g_ShCameraSettingsScreen, "textbar");
    gs_strip = strip ? strip->textBar : nullptr;
    if (gs_strip) {
        gs_strip->scaleX = 1.0f;
        gs_strip->scaleY = 1.0f;
        ShellTextBar_SetCenterX(gs_strip, kStripCentreX);
        ShellTextBar_SetStrings(gs_strip, kTabLabels);
        ShellTextBar_SetVisible(gs_strip, 1);
    }
    Shell_SetInfoBarTargetY(kInfoBarShown);
}

void Activate(ShellObject*)
{
    // Opens on the tab of the camera in use; a mode without a tab gives -1 and the remembered tab
    // is loaded instead.
    const int tab = ShCameraSettings_GetModeTab(Camera_GetSelectedModeKind());
    LoadTab(tab >= 0 ? tab : gs_tab);
}

void Input(ShellObject* shell, int32_t controller)
{
    if (!ShPauseMenu_IsOwnerInput(controller))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Steps and tab changes repeat while a button is held; leaving takes a fresh press.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const CameraSettingRow* row = gs_grid ? RowAt(ShellGrid_GetCurrentRow(gs_grid)) : nullptr;
    // One action per call, the first match winning: with CROSS and L1 together only the row is
    // stepped, so an edit and a tab change never share a call.
    if (repeat & kMenuPadCross) {
        if (row)
            row->next();
    } else if (repeat & kMenuPadCircle) {
        if (row)
            row->previous();
    } else if (repeat & kMenuPadL1) {
        // Adding the tab count first keeps the remainder from going negative: from tab 0, (0 + 5 -
        // 1) % 5 gives 4.
        LoadTab((gs_tab + kCameraSettingsTabs - 1) % kCameraSettingsTabs);
    } else if (repeat & kMenuPadR1) {
        LoadTab((gs_tab + 1) % kCameraSettingsTabs);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

void Update(ShellObject* shell)
{
    // Handed over before the camera is updated, so that update already works with the latest
    // edits.
    HandOver();
    Camera_Update(shell ? shell->frameTime : 0.0f);
}

void Leave(ShellObject*)
{
    // Passes on edits made since the last Update, and leaves this tab's camera selected.
    HandOver();
    Shell_SetInfoBarTargetY(kInfoBarHidden);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, Activate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShCameraSettingsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_CAMERA_SETTINGS};

int32_t ShCameraSettings_GetTabMode(int tab)
{
    return tab >= 0 && tab < kCameraSettingsTabs ? kTabModes[tab] : -1;
}

// The reverse of ShCameraSettings_GetTabMode; Activate relies on the -1 for a mode without a tab.
int ShCameraSettings_GetModeTab(int32_t mode)
{
    for (int t = 0; t < kCameraSettingsTabs; ++t)
        if (kTabModes[t] == mode)
            return t;
    return -1;
}

int ShCameraSettings_GetTab() { return gs_tab; }
// Null until LoadTab has run, and changes with the tab.
const CameraSettingRow* ShCameraSettings_GetRows() { return gs_rows; }
// Points at the live copy, so its contents change with each step and tab change.
const CameraSettings* ShCameraSettings_GetEdited() { return &gs_edited; }
