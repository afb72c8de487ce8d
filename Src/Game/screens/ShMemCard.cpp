// The memory-card screens. The device lists are re-established on every
// enter and activate, so a flow's message box or keyboard returning shows
// the current list; input waits for the first device re-scan (and, on the
// load screen, the caution question).
#include "Game/screens/ShMemCard.h"

#include "Game/anim/AnimServices.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkfile.h"
#include "Game/data/MemCardFlow.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Counted in updates since the list was opened: the sixth re-scans and the seventh lets input in.
constexpr int kRescanFrame = 6;
constexpr int kDeviceNameSize = 64;
constexpr int kCellTextSize = 64;
// Same order as the widths below and as the columns ShMemCard_DrawCell tells apart.
const char* const kColumnHeaders[] = {"SAVE NAME", "SIZE", "TYPE", nullptr};
constexpr int32_t kColumnWidths[] = {200, 125, 125};

// One instance serves the menu and all the list screens, so opening a list overwrites what the
// previous one left; the menu cursor, refresh count and leave flag are not touched by that.
struct MemCardScreenState {
    int menuCursor;
    int operation;
    // 1 on the saving screens, which show one row more than there are saves; 0 for load and
    // delete. It is added straight to the save count.
    int createRow;
    // Null when no list screen is entered, which is how a late refresh knows to touch nothing.
    ShellScreen* screen;
    ShellGrid* grid;
    int saveCount;
    // The change count this screen last caught up with; a difference from the current one triggers
    // a refresh in ShMemCard_Update.
    int seenChanges;
    int frames;
    int ready;
    char deviceName[kDeviceNameSize];
    // Cleared by BuildList, so the first cell drawn afterwards checks the row count once more.
    int listSeen;
    int refreshes;
    // Set from the card flows and consumed by the next update.
    int leave;
};

MemCardScreenState gs = {};

// ---- Screen 800 ---------------------------------------------------------------------------

void MenuSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs.menuCursor * kShMemCardMenuStep); }

void MenuItem(ShellLayer* layer)
{
    // A negative index means the layer is not one of the menu's items, and nothing is drawn.
    const int item = ShMenu_ItemOfLayer(layer, kShMemCardMenuItems);
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, 1, item == gs.menuCursor);
}

void MenuSubtitle(ShellLayer* layer) { Shell_DrawLayerText(layer, "PRESENTED BY MOLA SPORTS"); }

const ShellLayerCallBackEntry kMenuLayers[] = {
    {"sel", MenuSel},     {"item1", MenuItem},         {"item2", MenuItem}, {"item3", MenuItem},
    {"item4", MenuItem},  {"subtitle", MenuSubtitle}, {nullptr, nullptr},
};

void MenuEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMemcard800Screen, kMenuLayers);
    ShMemCard_WatchDevices();
}

void MenuLeave(ShellObject*) { ShMemCard_UnwatchDevices(); }
void MenuActivate(ShellObject*) {}

// Indexed by the menu cursor, so the order must match the items on screen.
constexpr int kMenuScreens[kShMemCardMenuItems] = {SCREEN_MEMCARD_801, SCREEN_MEMCARD_802, SCREEN_MEMCARD_803,
                                                   SCREEN_MEMCARD_804};

void MenuInput(ShellObject* shell, int32_t controller)
{
    // Choosing and backing out need a fresh press; only cursor movement follows the pad's repeat,
    // so a held button cannot open screens one after another.
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        // Adding the item count before the modulo keeps the value from going negative: with four
        // items, up from 0 gives (0 + 4 - 1) % 4 = 3.
        gs.menuCursor = (gs.menuCursor + kShMemCardMenuItems - 1) % kShMemCardMenuItems;
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
    } else if (repeat & kMenuPadAnyDown) {
        gs.menuCursor = (gs.menuCursor + 1) % kShMemCardMenuItems;
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        // A cursor outside the table opens the first entry instead of reading past the array.
        Shell_GotoScreen(shell, kMenuScreens[gs.menuCursor < 0 || gs.menuCursor >= kShMemCardMenuItems
                                                 ? 0
                                                 : gs.menuCursor]);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kMenuEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, MenuEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, MenuLeave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, MenuActivate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, MenuInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---- The device lists ---------------------------------------------------------------------

ShellScreen* ScreenOf(int operation)
{
    // The game data save has no case of its own and takes the default, screen 803.
    switch (operation) {
    case kShMemCardLoad:
        return &g_ShMemcard801Screen;
    case kShMemCardDelete:
        return &g_ShMemcard804Screen;
    case kShMemCardSaveSettings:
        return &g_ShMemcard802Screen;
    case kShMemCardPlayerExport:
        return &g_ShMemcard806Screen;
    default:
        return &g_ShMemcard803Screen;
    }
}

void ShowDeviceName()
{
    Shell_WideToStringN(MemCard_GetDisplayName(), gs.deviceName, kDeviceNameSize);
    // With no device selected the line is blanked, whatever display name was converted just
    // before.
    if (!MemCard_GetDevice())
        gs.deviceName[0] = 0;
    Shell_SetLayerText(Shell_FindLayer(gs.screen, "deviceName"), gs.deviceName);
}

// No rows until a card state has been taken. The grid lays its columns and
// scroll range out again for the count.
void ShowRowCount()
{
    if (!gs.grid)
        return;
    // Three saves on a saving screen give 4 rows, and 3 on load or delete. A change count of 0
    // means no card state has been taken yet.
    ShellGrid_SetNumRows(gs.grid, MemCard_GetChangeCount() == 0 ? 0 : MemCard_GetSaveCount() + gs.createRow);
    ShellGrid_Refresh(gs.grid);
}

void Rescan()
{
    // One step back and one forward ends on the device it started from, but makes the card code
    // take its list again on the way.
    MemCard_ShowPrevDevice();
    MemCard_ShowNextDevice();
}

// The grid and the device name as they are now.
void BuildList()
{
    // Both layers are looked up on gs.screen, so that must be set before this runs.
    ShellLayer* layer = Shell_FindLayer(gs.screen, "grid1");
    ShellLayer* bar = Shell_FindLayer(gs.screen, "textbar");
    // A screen without the grid layer leaves this null; ShowRowCount and the input handler test
    // for it.
    gs.grid = layer ? layer->grid : nullptr;
    gs.listSeen = 0;
    if (gs.grid) {
        // Initialise first: the settings that follow are applied on top of it.
        ShellGrid_Init(gs.grid);
        ShellGrid_SetActive(gs.grid, 1);
        ShellGrid_SetCellCallBack(gs.grid, ShMemCard_DrawCell);
        ShellGrid_SetTextBar(gs.grid, bar ? bar->textBar : nullptr);
        ShellGrid_SetColumnHeaders(gs.grid, kColumnHeaders);
        ShellGrid_SetNumColumns(gs.grid, 3);
        ShellGrid_SetColumnSelect(gs.grid, 0);
        // Each rebuild puts the highlight back on the first row.
        ShellGrid_SetCurrentRow(gs.grid, 0);
        // A first count to lay the grid out with; ShowRowCount below sets the real one.
        ShellGrid_SetNumRows(gs.grid, gs.saveCount + 1);
        for (int c = 0; c < 3; ++c)
            ShellGrid_SetColumnWidth(gs.grid, c, kColumnWidths[c]);
    }
    ShowDeviceName();
    ShowRowCount();
}

void ListEnter(ShellObject*, int operation)
{
    ShMemCard_Open(operation);
}

// A flow's refresh reaches no list once its screen is gone.
void ListLeave(ShellObject*)
{
    // Both pointers are dropped together: ShMemCard_Refresh tests the screen and the drawing
    // helpers test the grid. The next ShMemCard_Open fills them again.
    gs.screen = nullptr;
    gs.grid = nullptr;
}

void LoadEnter(ShellObject* shell) { ListEnter(shell, kShMemCardLoad); }
void DeleteEnter(ShellObject* shell) { ListEnter(shell, kShMemCardDelete); }
void SettingsEnter(ShellObject* shell) { ListEnter(shell, kShMemCardSaveSettings); }
void GameDataEnter(ShellObject* shell) { ListEnter(shell, kShMemCardSaveGameData); }
void ExportOpen(ShellObject* shell) { ListEnter(shell, kShMemCardPlayerExport); }
void ExportEnter(ShellObject* shell)
{
    // Screen 806 is not among the menu's entries, so it installs the device hook itself and
    // removes it on leave. Its activate handler skips this step and only reopens the list.
    ShMemCard_WatchDevices();
    ExportOpen(shell);
}
void ExportLeave(ShellObject* shell)
{
    ShMemCard_UnwatchDevices();
    ListLeave(shell);
}

// Leaves out the leave entry and the end marker, because the export screen supplies a leave
// handler of its own. The last entry has no trailing comma; the user of the macro writes it.
#define SH_MEMCARD_LIST_EVENTS(enter, activate)                                              \
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, enter},                               \
        {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, activate},                     \
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ShMemCard_Update},               \
        {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShMemCard_Input}, \
        {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen}
#define SH_MEMCARD_LIST_LEAVE {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, ListLeave}

// The same handler serves enter and activate, so coming back to the screen rebuilds the list and
// starts the wait for input over.
const ShellEventEntry kLoadEvents[] = {SH_MEMCARD_LIST_EVENTS(LoadEnter, LoadEnter), SH_MEMCARD_LIST_LEAVE,
                                       {SHELL_EVENT_END, 0}};
const ShellEventEntry kDeleteEvents[] = {SH_MEMCARD_LIST_EVENTS(DeleteEnter, DeleteEnter), SH_MEMCARD_LIST_LEAVE,
                                         {SHELL_EVENT_END, 0}};
const ShellEventEntry kSettingsEvents[] = {SH_MEMCARD_LIST_EVENTS(SettingsEnter, SettingsEnter),
                                           SH_MEMCARD_LIST_LEAVE, {SHELL_EVENT_END, 0}};
const ShellEventEntry kGameDataEvents[] = {SH_MEMCARD_LIST_EVENTS(GameDataEnter, GameDataEnter),
                                           SH_MEMCARD_LIST_LEAVE, {SHELL_EVENT_END, 0}};
const ShellEventEntry kExportEvents[] = {SH_MEMCARD_LIST_EVENTS(ExportEnter, ExportOpen),
                                         {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, ExportLeave},
                                         {SHELL_EVENT_END, 0}};

#undef SH_MEMCARD_LIST_EVENTS
#undef SH_MEMCARD_LIST_LEAVE

// Does no card work inside the hook: -1 stands for "nothing seen", so the next update finds a
// difference and refreshes there.
void OnDeviceAdded(ZkFileDevice*, void*) { gs.seenChanges = -1; }

} // namespace

ShellScreen g_ShMemcard800Screen = {kMenuEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_800};
ShellScreen g_ShMemcard801Screen = {kLoadEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_801};
ShellScreen g_ShMemcard802Screen = {kSettingsEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_802};
ShellScreen g_ShMemcard803Screen = {kGameDataEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_803};
ShellScreen g_ShMemcard804Screen = {kDeleteEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_804};
ShellScreen g_ShMemcard806Screen = {kExportEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_806};

// ---------------------------------------------------------------------------

int ShMemCard_IsSaveNameChar(ZkWChar c) { return MemCard_IsSaveNameChar(c); }

// There is a single hook, and setting it to null below removes it.
void ShMemCard_WatchDevices() { ZkFile_SetDeviceAddedHook(OnDeviceAdded, nullptr); }
void ShMemCard_UnwatchDevices() { ZkFile_SetDeviceAddedHook(nullptr, nullptr); }

// Picks what the game data screen writes from the front end's mode; a mode without a save of its
// own stores the roster.
int ShMemCard_GameDataSaveType(int gameMode)
{
    switch (gameMode) {
    case kFrontEndModeSeason:
        return kSaveTypeSeason;
    case kFrontEndModeLegacy:
    case kFrontEndModeLegacyB:
        return kSaveTypeLegacy;
    case kFrontEndModeTournament:
        return kSaveTypeTournament;
    default:
        return kSaveTypeRoster;
    }
}

void ShMemCard_Open(int operation)
{
    // An operation outside the known range is treated as a load, which writes nothing to the card
    // by itself.
    gs.operation = operation < kShMemCardLoad || operation > kShMemCardSaveGameData ? kShMemCardLoad : operation;
    gs.createRow = gs.operation == kShMemCardLoad || gs.operation == kShMemCardDelete ? 0 : 1;
    gs.screen = ScreenOf(gs.operation);
    // Taken before the list is built, so the update does not mistake the state shown here for a
    // new change.
    gs.seenChanges = MemCard_GetChangeCount();
    gs.saveCount = MemCard_GetSaveCount();
    BuildList();
    // Restarting both holds input back again until the re-scan has run, also when the screen is
    // only being reactivated.
    gs.frames = 0;
    gs.ready = 0;
}

void ShMemCard_Refresh()
{
    // Counted even when no list is showing, so the count tells how often a refresh was asked for,
    // not how often one was drawn.
    ++gs.refreshes;
    if (!gs.screen)
        return;
    // The re-scan comes before the count is read, or the grid would be built for the old list.
    // Unlike ShMemCard_Open, this leaves the frame counter and readiness alone, so input stays as
    // it was.
    Rescan();
    gs.saveCount = MemCard_GetSaveCount();
    BuildList();
}

void ShMemCard_Update(ShellObject* shell)
{
    // The user would not format the card: nothing to list.
    if (gs.leave) {
        // Cleared before going back, so one request leaves one screen.
        gs.leave = 0;
        Shell_Back(shell);
        return;
    }
    if (MemCard_GetChangeCount() != gs.seenChanges) {
        MemCard_RefreshScreen();
        // Read after the refresh, so changes the refresh itself makes are not taken for new ones
        // on the next frame.
        gs.seenChanges = MemCard_GetChangeCount();
        gs.saveCount = MemCard_GetSaveCount();
    }
    ++gs.frames;
    if (gs.frames == kRescanFrame) {
        Rescan();
        ShowDeviceName();
        // The re-scan took a new list: what the grid shows follows it.
        gs.seenChanges = MemCard_GetChangeCount();
        gs.saveCount = MemCard_GetSaveCount();
        ShowRowCount();
    }
    // Runs once per opening, on the update after the re-scan. Only the load screen then asks its
    // question.
    if (gs.frames > kRescanFrame && !gs.ready) {
        gs.ready = 1;
        if (gs.operation == kShMemCardLoad)
            MemCard_ConfirmLoad(shell);
    }
}

void ShMemCard_Input(ShellObject* shell, int32_t controller)
{
    if (!gs.ready)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if ((pressed & kMenuPadCross) && gs.grid) {
        // A grid with no current row reports a negative one, which is taken as row 0.
        int row = ShellGrid_GetCurrentRow(gs.grid);
        if (row < 0)
            row = 0;
        switch (gs.operation) {
        case kShMemCardLoad:
            MemCard_LoadSave(row);
            break;
        case kShMemCardDelete:
            MemCard_DeleteSave(row);
            break;
        case kShMemCardSaveSettings:
            MemCard_SaveGame(row, kSaveTypeSettings);
            break;
        case kShMemCardPlayerExport:
            // The draft class exists only around this save: it has to be built before the export
            // is written and is freed straight after.
            DraftClass_Init();
            DraftClass_Build();
            MemCard_SaveGame(row, kSaveTypePlayerExport);
            DraftClass_Free();
            break;
        default:
            MemCard_SaveGame(row, ShMemCard_GameDataSaveType(FrontEnd_GetGameMode()));
            break;
        }
        // Recounted for every operation, as a delete shortens the list and a save may lengthen it.
        // With 3 saves, deleting row 2 leaves 2, so the highlight goes to row 1; deleting row 0
        // keeps it at row 0.
        gs.saveCount = MemCard_GetSaveCount();
        ShowRowCount();
        // Deleting the last save moves the highlight up to the new last row.
        if (gs.operation == kShMemCardDelete && row >= gs.saveCount && row > 0)
            ShellGrid_SetCurrentRow(gs.grid, row - 1);
        else if (gs.operation == kShMemCardDelete)
            ShellGrid_SetCurrentRow(gs.grid, row);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    } else if (pressed & (kMenuPadL1 | kMenuPadR1)) {
        // L1 wins when both shoulder buttons are pressed in the same frame.
        if (pressed & kMenuPadL1)
            MemCard_ShowPrevDevice();
        else
            MemCard_ShowNextDevice();
        // Catches up with the change that switching devices causes, so the next update does not
        // refresh for it again.
        gs.seenChanges = MemCard_GetChangeCount();
        gs.saveCount = MemCard_GetSaveCount();
        ShowDeviceName();
        ShowRowCount();
    }
}

void ShMemCard_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // The count is set only when it differs: setting it puts the cursor home.
    if (!MemCard_HasSaves()) {
        // This runs for each cell, hence the comparison before emptying the grid.
        if (ShellGrid_GetNumRows(grid) != 0)
            ShellGrid_SetNumRows(grid, 0);
        return;
    }
    // Only the first cell after a rebuild gets here; later cells leave the count, and with it the
    // user's highlight, alone.
    if (!gs.listSeen) {
        gs.listSeen = 1;
        if (ShellGrid_GetNumRows(grid) != MemCard_GetSaveCount() + gs.createRow)
            ShellGrid_SetNumRows(grid, MemCard_GetSaveCount() + gs.createRow);
    }
    // The grid may still ask for a row that the card no longer has; such a cell stays empty.
    if (row < 0 || row >= MemCard_GetSaveCount() + gs.createRow)
        return;
    // The extra row is passed along so the card code can tell it apart from real saves. Any column
    // past the second shows the type.
    const ZkWChar* text = column == 0   ? MemCard_GetNameText(row, gs.createRow)
                          : column == 1 ? MemCard_GetSizeText(row, gs.createRow)
                                        : MemCard_GetTypeText(row, gs.createRow);
    char narrow[kCellTextSize];
    // Text longer than the buffer is cut to fit the cell.
    Shell_WideToStringN(text, narrow, kCellTextSize);
    ShellGrid_DrawCellText(grid, row, column, narrow, kShMemCardCellColor);
}

// The memory-card flows' side.
void MemCardScreen_Refresh() { ShMemCard_Refresh(); }
int MemCardScreen_GetRefreshCount() { return gs.refreshes; }
// Only stores the request; the screen is left from ShMemCard_Update, not from inside the flow that
// calls this.
void MemCardScreen_SetLeaveFlag(int flag) { gs.leave = flag; }
int MemCardScreen_GetLeaveFlag() { return gs.leave; }

int ShMemCard_GetMenuCursor() { return gs.menuCursor; }
int ShMemCard_GetOperation() { return gs.operation; }
int ShMemCard_GetCreateRow() { return gs.createRow; }
int ShMemCard_IsReady() { return gs.ready; }
int ShMemCard_GetSeenChangeCount() { return gs.seenChanges; }
const char* ShMemCard_GetDeviceName() { return gs.deviceName; }
ShellGrid* ShMemCard_GetGrid() { return gs.grid; }
