/*
 * Runs two linked shell screens from their event tables: a list of created players, and an editor
 * with a moving preview model. The list shows a snapshot held in gs_list, rebuilt on entry, on
 * activation and after a deletion. Choosing a row stores its record in gs_editPlayer before the
 * editor opens, and EditEnter picks it up there. In the editor, input changes the page, the
 * attributes and the rotation in gs_edit, EditUpdate turns these into a pose and a framing, and
 * PreviewDraw draws the model from them. A changed attribute only marks the model dirty; the
 * refresh waits until the builder is idle.
 */
#include "Game/screens/ShCreatePlayer.h"

#include "Game/anim/AnimSample.h"
#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/anim/GameModels.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/ModelPreview.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/arena/Light.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/CreatePlayer.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
// Size of each narrowed name in a list cell. Two names of 16 characters, the space between them
// and the terminator take 34 bytes, well inside the 96 of a cell.
constexpr int kNameBytes = 17;
constexpr int kCellBytes = 96;

// Both screens list in an active two-column grid without a column cursor.
struct TwoColumnGrid {
    ShellGridCellFn cell;
    const char* const* headers;   // null for none
    int32_t width0, width1;
    int32_t justification;        // of both columns
};

// Sets up a grid from the start, so the editor can call it again for each page, whose row count
// may differ. Selecting a row and refreshing the grid are left to the caller.
void SetUpGrid(ShellGrid* g, const TwoColumnGrid& d, int rows)
{
    ShellGrid_Init(g);
    ShellGrid_SetActive(g, 1);
    ShellGrid_SetCellCallBack(g, d.cell);
    if (d.headers)
        ShellGrid_SetColumnHeaders(g, d.headers);
    ShellGrid_SetColumnSelect(g, 0);
    ShellGrid_SetNumRows(g, rows);
    ShellGrid_SetNumColumns(g, 2);
    ShellGrid_SetColumnWidth(g, 0, d.width0);
    ShellGrid_SetColumnWidth(g, 1, d.width1);
    ShellGrid_SetColumnJustify(g, 0, d.justification);
    ShellGrid_SetColumnJustify(g, 1, d.justification);
}

// ---------------------------------------------------------------------------
// The created players list

struct CreatedListState {
    int count;
    // The name pointers are borrowed and no text is copied here, so the snapshot has to be rebuilt
    // after a record is removed or edited. A null entry makes the cell read "Name Error".
    const ZkWChar* firstNames[kCreatedPlayersMax];
    const ZkWChar* lastNames[kCreatedPlayersMax];
    int teams[kCreatedPlayersMax];
    ShellGrid* grid;
};
CreatedListState gs_list = {};
// Kept while the edit and the rosters screens are on top.
int gs_listRow = 0;

const char* const kListHeaders[] = {"CREATED", "ASSIGNED", nullptr};

// Empties the snapshot but carries the grid pointer over, because only ListEnter looks the grid up
// and later refreshes still need it.
void ListClear()
{
    ShellGrid* grid = gs_list.grid;
    gs_list = {};
    gs_list.grid = grid;
}

void ListRefresh()
{
    int count = Roster_CountCreatedPlayers();
    // The count is held to 0..22, since it bounds each index into the arrays of the snapshot.
    gs_list.count = count < 0 ? 0 : count > kCreatedPlayersMax ? kCreatedPlayersMax : count;
    for (int i = 0; i < gs_list.count; ++i) {
        const PlayerRecord* p = Roster_GetCreatedPlayer(i);
        gs_list.firstNames[i] = p ? p->firstName.Get() : nullptr;
        gs_list.lastNames[i] = p ? p->lastName.Get() : nullptr;
        // A team of -1 stands for a missing record, and the cell formatter shows it as
        // "unassigned".
        gs_list.teams[i] = p ? FrontEnd_GetPlacementTeam(p) : -1;
    }
}

void Narrow(const ZkWChar* text, char* out, int size) { Shell_WideToStringN(text ? text : u"", out, size); }

// Called by the grid for its cells. The text comes from the public formatter, so what is drawn and
// what other code can query stay the same; an empty text draws nothing.
void ListCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellBytes];
    ShCreatedPlayers_FormatCell(row, column, text, int(sizeof text));
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// The row count and the remembered row; setting the count puts the cursor
// on the first row.
void ListSetRows()
{
    if (!gs_list.grid)
        return;
    ShellGrid_SetNumRows(gs_list.grid, ShCreatedPlayers_GetRowCount(gs_list.count));
    ShellGrid_SetCurrentRow(gs_list.grid, gs_listRow);
}

// Finds the grid, takes the snapshot, then sizes the grid by it, in that order because the row
// count depends on the snapshot. Without a "grid1" layer the snapshot is still taken, but input
// can then only go back or open the rosters.
void ListEnter(ShellObject*)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShCreatedPlayersScreen, "grid1");
    gs_list.grid = layer ? layer->grid : nullptr;
    gs_listRow = 0;
    ListClear();
    ListRefresh();
    if (!gs_list.grid)
        return;
    const TwoColumnGrid grid = {ListCell, kListHeaders, 200, 300, 3};
    SetUpGrid(gs_list.grid, grid, ShCreatedPlayers_GetRowCount(gs_list.count));
    ShellGrid_SetCurrentRow(gs_list.grid, gs_listRow);
    ShellGrid_Refresh(gs_list.grid);
}

// Unlike ListEnter, this leaves the remembered row and the grid set-up alone; it re-reads the
// records, whose names and number may have changed under another screen, and puts the cursor back.
void ListActivate(ShellObject*)
{
    ListClear();
    ListRefresh();
    ListSetRows();
}

// Hands the chosen record from the list to EditEnter, so it must be set before the editor screen
// is opened.
PlayerRecord* gs_editPlayer = nullptr;

// The row just past the last player is the one that creates. With 3 players, rows 0 to 2 edit an
// existing record and row 3 takes a free one and initialises it; with 22 players there is no
// creating row.
void ListCreateOrEdit(ShellObject* shell, int row)
{
    PlayerRecord* p = nullptr;
    if (row == gs_list.count && gs_list.count < kCreatedPlayersMax) {
        p = Roster_FindFreeCreatedPlayer();
        if (p)
            Roster_InitCreatedPlayer(p);
    } else if (row >= 0 && row < gs_list.count) {
        p = Roster_GetCreatedPlayer(row);
    }
    // No free record (or a row past the list): nothing to edit.
    if (!p)
        return;
    gs_editPlayer = p;
    Shell_GotoScreen(shell, SCREEN_CREATE_PLAYER);
}

void ListDelete(int row, int controller)
{
    // The "Create a new player" row equals the count, so this test also keeps it from being
    // deleted.
    if (row < 0 || row >= gs_list.count)
        return;
    PlayerRecord* p = Roster_GetCreatedPlayer(row);
    if (!p)
        return;
    ZkWChar question[128];
    // The limit is given in characters, not bytes: 128 here. The names come from the snapshot, so
    // the question must be built before the record is removed.
    ZkWString_PrintfMax(question, int(sizeof question / sizeof question[0]), u"Are you sure you wish to delete %s %s?",
                        gs_list.firstNames[row] ? gs_list.firstNames[row] : u"",
                        gs_list.lastNames[row] ? gs_list.lastNames[row] : u"");
    if (!FrontEnd_ConfirmYesNo(question, controller))
        return;
    FrontEnd_RemoveCreatedPlayer(p);
    // The removal can shift the players that follow and invalidates the cached names, so the
    // snapshot is rebuilt before the grid gets its new row count.
    ListClear();
    ListRefresh();
    if (gs_list.grid)
        ShellGrid_SetNumRows(gs_list.grid, ShCreatedPlayers_GetRowCount(gs_list.count));
}

void ListInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // A frame in which up or down fires does nothing else, so a button pressed together with a
    // cursor move does not act on a row.
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;
    // Without the grid there is no row to create, edit or delete.
    if ((pressed & kMenuPadCross) && gs_list.grid) {
        gs_listRow = ShellGrid_GetCurrentRow(gs_list.grid);
        ListCreateOrEdit(shell, gs_listRow);
    } else if ((pressed & kMenuPadStart) && gs_list.grid) {
        gs_listRow = ShellGrid_GetCurrentRow(gs_list.grid);
        ListDelete(gs_listRow, controller);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    } else if ((pressed & kMenuPadCircle) && gs_list.count > 0) {
        Shell_GotoScreen(shell, SCREEN_PLAYER_ROSTERS);
    }
}

// The second field of an entry tells which handler slot is filled: the shell-only handlers sit in
// the fourth field, while the input handler, which also takes a controller index, sits in the
// sixth.
const ShellEventEntry kListEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ListEnter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ListActivate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ListInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The create/edit player screen

struct CreatePlayerFraming {
    float x, y, z;
    float yawDegrees;
    float heightDrop;
    float sizeDivisor;
};
// Indexed directly by the view number of an attribute row, so the order of the entries must follow
// the view numbers. Entry 0 also serves for a view out of range.
const CreatePlayerFraming kFramings[kCreatePlayerViewCount] = {
    {160.0f, 0.0f, 360.0f, 208.0f, 100.0f, 2.0f},   // the whole player
    {52.0f, -55.0f, 120.0f, 40.0f, 150.0f, 1.1f},   // his number
    {45.0f, -70.0f, 100.0f, 223.0f, 150.0f, 2.0f},  // face, hair and head
    {92.0f, -30.0f, 200.0f, 160.0f, 150.0f, 2.0f},  // muscles and the left arm
    {84.0f, -30.0f, 200.0f, 255.0f, 150.0f, 2.0f},  // the right arm
};

constexpr int kPreviewAnim = 361;
constexpr uint32_t kPreviewJointMask = kPlayerAllJoints;
constexpr int kPreviewJoints = kPlayerJointCount;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kStickDeadZone = 0.3f;
constexpr float kStickTurn = 910.0f;   // 5 degrees a frame
constexpr int32_t kPadTurn = 546;      // 3 degrees a frame
// 65536 angle units divided by 360 degrees.
constexpr float kDegreesToAngle = 182.04445f;
constexpr int kLeftStickX = 2;

// State shared by the editor's handlers. EditUpdate writes the pose, the root values and the frame
// values, and PreviewDraw combines them; shown is the part that other code can read through
// ShCreatePlayer_GetState.
struct EditState {
    CreatePlayerScreenState shown;
    ShellTextBar* bar;
    const CreatePlayerAttribute* table;
    ZkView view;
    int viewReady;
    float animTime;
    AnimQuat pose[kPreviewJoints];
    float rootOffset[3];
    int32_t rootYaw;
    float frameOffset[3];
    int32_t frameYaw;
};
// The last view starts at -1, which matches no view, so the first row seen counts as a change of
// view.
EditState gs_edit = {{nullptr, 0, nullptr, 0, 0, 0.0f, 0, -1}, nullptr, nullptr, {}, 0, 0.0f, {}, {}, 0, {}, 0};
alignas(16) ZkMatrix gs_joints[kPreviewJoints];

// The attribute under the cursor, or null when the grid or the table is missing or the cursor lies
// outside the page. EditUpdate then keeps the view it had.
const CreatePlayerAttribute* CurrentRow()
{
    if (!gs_edit.shown.grid || !gs_edit.table)
        return nullptr;
    const int row = ShellGrid_GetCurrentRow(gs_edit.shown.grid);
    return row >= 0 && row < CreatePlayer_CountRows(gs_edit.table) ? &gs_edit.table[row] : nullptr;
}

void EditCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (!gs_edit.table || row < 0 || row >= CreatePlayer_CountRows(gs_edit.table))
        return;
    const CreatePlayerAttribute& a = gs_edit.table[row];
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, a.name, kCellColor);
        return;
    }
    // An attribute without a getter shows its name and leaves the value column blank.
    if (column != 1 || !a.get)
        return;
    const CreatePlayerValue v = a.get();
    char text[kCellBytes];
    switch (a.kind) {
    case CREATE_PLAYER_TEXT:
        Narrow(v.text, text, int(sizeof text));
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
        break;
    case CREATE_PLAYER_NUMBER:
        ZkString_PrintfMax(text, int(sizeof text), "%d", v.number);
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
        break;
    case CREATE_PLAYER_SLIDER: ShellGrid_DrawCellFill(grid, column, row, v.fraction); break;
    default: break;
    }
}

// Switches the editor to a page and rebuilds the grid for it. The page must lie within the page
// count; EditInput wraps it before calling. The grid and the title bar are each optional, and the
// page is recorded even without them.
void BuildPage(int page)
{
    gs_edit.shown.page = page;
    gs_edit.table = CreatePlayer_GetPage(page);
    if (ShellGrid* g = gs_edit.shown.grid) {
        const TwoColumnGrid grid = {EditCell, nullptr, 200, 150, 1};
        SetUpGrid(g, grid, CreatePlayer_CountRows(gs_edit.table));
        ShellGrid_Refresh(g);
    }
    if (gs_edit.bar)
        ShellTextBar_SetCurrent(gs_edit.bar, page);
}

void SamplePose() { Anim_SampleJoints(Anim_Ref(kPreviewAnim), kPreviewJointMask, nullptr, gs_edit.pose, gs_edit.animTime); }

// Draws the model under its own view and then puts the former view back, so that what is drawn
// afterwards is not affected. The early return comes before the view is touched and needs no
// restoring.
void PreviewDraw(ShellLayer*)
{
    PlayerRecord* p = gs_edit.shown.player;
    if (!gs_edit.shown.modelReady || !p)
        return;
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkView_Apply(&gs_edit.view);
    ZkMath_QuatsToMatrices(gs_joints[0].m, &gs_edit.pose[0].w, kPreviewJoints);
    ZkMatrix root;
    ZkMath_MatrixSetRotateY(root.m, gs_edit.rootYaw);
    root.m[12] = gs_edit.rootOffset[0];
    root.m[13] = gs_edit.rootOffset[1];
    root.m[14] = gs_edit.rootOffset[2];
    ZkMath_MatrixRotateY(root.m, gs_edit.frameYaw);
    // The framing offset is added after the turn, so turning the player does not swing him away
    // from his place in the view.
    root.m[12] += gs_edit.frameOffset[0];
    root.m[13] += gs_edit.frameOffset[1];
    root.m[14] += gs_edit.frameOffset[2];
    Model_ScaleMatrixBySize(p, &root);
    // The joints must hold the posed matrices before Model_BuildPlayerJoints works on them, and
    // the submission then uses its result.
    Model_SetPlayerPose(&root, gs_joints);
    Model_BuildPlayerJoints(p, gs_joints);
    Model_SubmitPlayer(p, gs_joints, 1, 0, 0, 0, 0, 0, 1, 1, 0.0f);
    Model_RenderPlayers();
    Light_UpdateSphereMap();
    ZkView_Apply(&kept);
}

const ShellLayerCallBackEntry kEditLayers[] = {{"player", PreviewDraw}, {nullptr, nullptr}};

void EditEnter(ShellObject*)
{
    ZkView_InitPerspective(&gs_edit.view);
    // The eye stands at height 100 and looks level along +z, so the z of a framing is the distance
    // in front of it. The table's distances, 100 to 360, fall well between the planes set below at
    // 10 and 1000.
    const float eye[3] = {0.0f, 100.0f, 0.0f}, target[3] = {0.0f, 100.0f, 100.0f};
    ZkView_LookAt(&gs_edit.view, eye, target);
    float top, left, width, height, nearDist, farDist;
    // Read back first so that only the near and far distances change.
    ZkView_GetProjection(&gs_edit.view, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&gs_edit.view, top, left, width, height, 10.0f, 1000.0f);
    Light_CreateSphereMap();

    gs_edit.shown.player = gs_editPlayer;
    gs_edit.shown.dirty = 0;
    CreatePlayer_SetPlayer(gs_editPlayer);
    Model_BuildPlayerInit();
    if (Model_LoadPreviewPlayer(gs_editPlayer))
        Model_LoadPreviewModels();

    Shell_SetLayerCallBacks(&g_ShCreatePlayerScreen, kEditLayers);
    ShellLayer* grid = Shell_FindLayer(&g_ShCreatePlayerScreen, "grid1");
    gs_edit.shown.grid = grid ? grid->grid : nullptr;
    ShellLayer* bar = Shell_FindLayer(&g_ShCreatePlayerScreen, "textbar");
    gs_edit.bar = bar ? bar->textBar : nullptr;
    if (gs_edit.bar) {
        ShellTextBar_SetCenterX(gs_edit.bar, 320);
        ShellTextBar_SetStrings(gs_edit.bar, g_CreatePlayerPageTitles);
    }
    BuildPage(0);

    gs_edit.animTime = 0.0f;
    SamplePose();
    gs_edit.shown.rotation = 0.0f;
    // Set last, once the pose has been sampled. PreviewDraw draws nothing while this is 0, which
    // is also the case when no player was chosen.
    gs_edit.shown.modelReady = gs_editPlayer ? 1 : 0;
}

// Drops the pointers into the screen's layers and turns the preview off before releasing the
// models, the player, the builder and the sphere map that EditEnter set up.
void EditLeave(ShellObject*)
{
    gs_edit.shown.grid = nullptr;
    gs_edit.bar = nullptr;
    gs_edit.table = nullptr;
    gs_edit.shown.modelReady = 0;
    Model_FreePreviewModels();
    Model_UnloadPreviewPlayer(gs_edit.shown.player);
    Model_BuildPlayerShutdown();
    Light_FreeSphereMap();
}

void EditInput(ShellObject* shell, int32_t controller)
{
    const float turn = ShCreatePlayer_GetTurnValue(Input_GetAnalog(controller, 0, kLeftStickX));
    gs_edit.shown.rotation += float(ZkMath_TruncToInt(turn * kStickTurn));
    // The pad turns the player only while the stick rests in its dead zone, so the two never add
    // up.
    if (turn == 0.0f) {
        const uint32_t held = Input_GetHeld(controller, 0);
        if (held & kShellButtonLeft)
            gs_edit.shown.rotation -= float(kPadTurn);
        if (held & kShellButtonRight)
            gs_edit.shown.rotation += float(kPadTurn);
    }

    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadL1) {
        // Adding the count less one steps back without a negative operand: from page 0, -1 % count
        // would give -1 in C++, not the last page.
        BuildPage((gs_edit.shown.page + kCreatePlayerPageCount - 1) % kCreatePlayerPageCount);
    } else if (repeat & kMenuPadR1) {
        BuildPage((gs_edit.shown.page + 1) % kCreatePlayerPageCount);
    } else if (repeat & kMenuPadCross) {
        if (CreatePlayer_StepNext(CurrentRow()))
            gs_edit.shown.dirty = 1;
    } else if (repeat & kMenuPadCircle) {
        if (CreatePlayer_StepPrevious(CurrentRow()))
            gs_edit.shown.dirty = 1;
    } else if (pressed & (kMenuPadTriangle | kMenuPadStart)) {
        FrontEnd_CommitCreatedPlayer(gs_edit.shown.player);
        Shell_Back(shell);
    }
}

// Advances the preview by a fixed sixtieth of a second per call, whatever time has really passed.
// The root motion and the framing are worked out here so that drawing needs no timing of its own.
void EditUpdate(ShellObject*)
{
    PlayerRecord* p = gs_edit.shown.player;
    const KAnimHeader* header = KAnim_PeekHeader(Anim_Ref(kPreviewAnim));
    const float length = header ? header->duration : 0.0f;
    gs_edit.animTime += kFrameSeconds;
    // Restarts the animation at its end. Without a header the length is 0, so the time stays at 0
    // and the first pose is held.
    if (gs_edit.animTime >= length)
        gs_edit.animTime = 0.0f;
    SamplePose();
    AnimRootSample root = {};
    Anim_GetRootOffset(Anim_Ref(kPreviewAnim), &root, 0.0f, gs_edit.animTime);
    // The root motion is scaled to the player's height: at 78 inches by 78 / 72, about 1.083.
    const float scale = p ? float(p->height) / 72.0f : 1.0f;
    gs_edit.rootOffset[0] = root.x * scale;
    gs_edit.rootOffset[1] = root.y * scale;
    gs_edit.rootOffset[2] = root.z * scale;
    gs_edit.rootYaw = root.yaw;

    if (const CreatePlayerAttribute* row = CurrentRow()) {
        gs_edit.shown.currentView = row->view;
        // A new view starts from its own yaw, so the user's turn is cleared when the cursor
        // reaches a row with a different view, but kept between rows that share one.
        if (gs_edit.shown.currentView != gs_edit.shown.lastView) {
            gs_edit.shown.rotation = 0.0f;
            gs_edit.shown.lastView = gs_edit.shown.currentView;
        }
    }
    const CreatePlayerFrame f = ShCreatePlayer_GetFraming(gs_edit.shown.currentView, p ? float(p->height) : 72.0f,
                                                          ZkMath_TruncToInt(gs_edit.shown.rotation));
    gs_edit.frameOffset[0] = f.x;
    gs_edit.frameOffset[1] = f.y;
    gs_edit.frameOffset[2] = f.z;
    gs_edit.frameYaw = f.yaw;

    // While the builder or a load is busy the flag stays set, so several quick edits end in a
    // single refresh.
    if (gs_edit.shown.dirty && Model_IsPlayerBuildIdle() && !Model_IsPreviewLoading()) {
        gs_edit.shown.dirty = 0;
        Model_RefreshPreviewPlayer(p);
    }
}

const ShellEventEntry kEditEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, EditEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, EditLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, EditInput},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, EditUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// ---------------------------------------------------------------------------

int ShCreatedPlayers_GetRowCount(int count) { return count < kCreatedPlayersMax ? count + 1 : kCreatedPlayersMax; }

// Writes an empty text for a cell that shows nothing, which ListCell relies on. Rows below the
// count are players; the row equal to the count offers creating, in the first column only, while
// there is room.
void ShCreatedPlayers_FormatCell(int row, int column, char* out, int size)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (row < 0 || column < 0 || column > 1)
        return;
    if (row >= gs_list.count) {
        if (row == gs_list.count && gs_list.count < kCreatedPlayersMax && column == 0)
            ZkString_CopyMax(out, "Create a new player", size - 1);
        return;
    }
    if (column == 0) {
        if (!gs_list.firstNames[row] || !gs_list.lastNames[row]) {
            ZkString_CopyMax(out, "Name Error", size - 1);
            return;
        }
        char first[kNameBytes], last[kNameBytes];
        Narrow(gs_list.firstNames[row], first, kNameBytes);
        Narrow(gs_list.lastNames[row], last, kNameBytes);
        ZkString_PrintfMax(out, size, "%s %s", first, last);
        return;
    }
    // A negative team and an id that no longer finds a team both end as "unassigned".
    const TeamRecord* team = gs_list.teams[row] < 0 ? nullptr : Roster_FindTeamById(gs_list.teams[row]);
    if (!team) {
        ZkString_CopyMax(out, "unassigned", size - 1);
        return;
    }
    char name[64];
    Narrow(team->selectName ? team->selectName.Get() : team->name.Get(), name, int(sizeof name));
    const char* conference = Roster_GetConferenceName(team->conference);
    ZkString_PrintfMax(out, size, "%s (%s)", name, conference ? conference : "");
}

int ShCreatedPlayers_GetCount() { return gs_list.count; }
int ShCreatedPlayers_GetRememberedRow() { return gs_listRow; }
ShellGrid* ShCreatedPlayers_GetGrid() { return gs_list.grid; }

// A 72-inch player gets the table entry unchanged. At 81 inches in view 0, d is 0.125 and grow
// 1.0625, giving x 170, y -12.5 and z 382.5: he stands farther off and lower, so that he still
// fits. The yaw is 208 degrees, 37865 units, plus the rotation, and is not wrapped.
CreatePlayerFrame ShCreatePlayer_GetFraming(int view, float heightInches, int32_t rotation)
{
    const CreatePlayerFraming& f = kFramings[view >= 0 && view < kCreatePlayerViewCount ? view : 0];
    const float d = heightInches / 72.0f - 1.0f;
    const float grow = 1.0f + d / f.sizeDivisor;
    return {f.x * grow, f.y - f.heightDrop * d, f.z * grow,
            int32_t(ZkMath_TruncToInt(f.yawDegrees * kDegreesToAngle)) + rotation};
}

float ShCreatePlayer_GetTurnValue(float axis)
{
    const float m = axis < 0.0f ? -axis : axis;
    // Written as a negated test so that a NaN axis also gives 0. Past the dead zone the value
    // climbs from 0 without a jump: an axis of 0.65 gives 0.5, which EditInput turns into 455
    // units a frame.
    if (!(m > kStickDeadZone))
        return 0.0f;
    const float t = (m - kStickDeadZone) / (1.0f - kStickDeadZone);
    return axis < 0.0f ? -t : t;
}

const CreatePlayerScreenState* ShCreatePlayer_GetState() { return &gs_edit.shown; }

ShellScreen g_ShCreatedPlayersScreen = {kListEvents, Shell_DefaultScreenCallBack, SCREEN_CREATED_PLAYERS};
ShellScreen g_ShCreatePlayerScreen = {kEditEvents, Shell_DefaultScreenCallBack, SCREEN_CREATE_PLAYER};

int FrontEnd_ConfirmYesNo(const ZkWChar* question, int controller)
{
    // Any result other than yes counts as no, including a box that ends without a choice.
    return Shell_RunMessageBox(&g_DialogLayoutWide, question, g_DialogButtonsNoYes, nullptr, 0, 0, controller,
                               0.0f) == DIALOG_RESULT_YES;
}
