// The roster menu and the name edit screen.
#include "Game/screens/ShRosterMenu.h"

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterCreated.h"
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
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTable.h"
#include "Game/shell/ShellUtil.h"

namespace {

// One byte more than the longest name, for the closing zero. The wide buffers below use the same
// count, so text put into them must not be longer than kNameEditLength.
constexpr int kNameBytes = kNameEditLength + 1;
constexpr uint32_t kNormal = 0x80d2d2d2u;
constexpr uint32_t kDimmed = 0x80646464u;

// ---------------------------------------------------------------------------
// The roster menu

constexpr int kRosterItems = 5;
constexpr int kRosterRowStep = 34;
// Last item of the menu and the one that opens no screen. It is also the size of
// kRosterItemTargets, so that table must not be indexed with it.
constexpr int kRosterResetItem = 4;
const int kRosterItemEnabled[kRosterItems] = {1, 1, 1, 1, 1};
const int kRosterItemTargets[kRosterResetItem] = {SCREEN_RATINGS_EDITOR, SCREEN_CREATED_PLAYERS,
                                                  SCREEN_OFFENSIVE_PLAYBOOK, SCREEN_DEFENSIVE_PLAYBOOK};
int gs_rosterCursor = 0;

// The highlight is one layer moved down by the cursor: item 3 puts it 102 units below item 0.
void RosterSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_rosterCursor * kRosterRowStep); }

void RosterItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kRosterItems);
    // A negative item means the layer is none of the menu's; without the test it would index the
    // table of enabled flags.
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, kRosterItemEnabled[item], item == gs_rosterCursor);
}

const ShellLayerCallBackEntry kRosterLayers[] = {
    {"sel", RosterSel},     {"item1", RosterItem}, {"item2", RosterItem}, {"item3", RosterItem},
    {"item4", RosterItem},  {"item5", RosterItem}, {nullptr, nullptr},
};

void RosterEnter(ShellObject*) { Shell_SetLayerCallBacks(&g_ShRosterResetScreen, kRosterLayers); }

// One step up or down, past disabled items, stopping where it began.
void RosterStep(int step)
{
    const int start = gs_rosterCursor;
    do
        gs_rosterCursor = (gs_rosterCursor + step + kRosterItems) % kRosterItems;
    while (!kRosterItemEnabled[gs_rosterCursor] && gs_rosterCursor != start);
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
}

// Everything but the created players goes back to the shipped data.
void RosterReset(int controller)
{
    if (!FrontEnd_ConfirmYesNo(u"Resetting the Team Rosters will lose any changes made to the current roster. "
                               u"Continue ?",
                               controller))
        return;
    // The three calls must keep this order: the created players are put aside before the reload
    // replaces the roster data, and put back into the new data afterwards.
    Roster_BackupCreatedPlayers();
    Game_ReloadRoster(0, 1);
    Roster_RestoreCreatedPlayers();
    // The question comes only in roster state 2. Agreeing generates names and sets state 1, so a
    // later reset asks again only if the state has become 2 once more; refusing leaves it at 2.
    if (FrontEnd_GetRosterState() == 2 && FrontEnd_ConfirmYesNo(u"Generate random player names?", controller)) {
        Names_LoadAndGenerate(1);
        FrontEnd_SetRosterState(1);
    }
}

void RosterInput(ShellObject* shell, int32_t controller)
{
    // Moving the cursor uses the repeating state, so holding a direction goes on. Choosing and
    // leaving use the first press alone, so a held button does not open the reset question again
    // and again.
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        RosterStep(-1);
    } else if (repeat & kMenuPadAnyDown) {
        RosterStep(1);
    } else if ((pressed & (kMenuPadCross | kMenuPadStart)) && kRosterItemEnabled[gs_rosterCursor]) {
        // Tested first, as the reset item has no entry in kRosterItemTargets.
        if (gs_rosterCursor == kRosterResetItem)
            RosterReset(controller);
        else
            Shell_GotoScreen(shell, kRosterItemTargets[gs_rosterCursor]);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kRosterEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, RosterEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RosterInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The name edit screen

constexpr int kKeyRows = 6;
// Keys are numbered row by row: key = row * 5 + column. KeyCell and NameEditInput both rely on
// this, and ShNameEdit_KeyChar defines what the numbers type.
constexpr int kKeyColumns = 5;
constexpr int kKeyColumnWidth = 35;
constexpr int kListColumnWidth = 150;
constexpr int kPulseLow = 100;
constexpr int kPulseHigh = 255;
constexpr int kPulseStep = 10;

// Either player or user names whose name is edited; the two setters clear the other one. The texts
// are working copies, and nothing reaches the record or the user before ShNameEdit_Commit.
// firstCount and lastCount are the usable lengths of the name tables, counted on loading.
struct NameEditState {
    PlayerRecord* player;
    int user;
    int confirm;
    char firstName[kNameBytes];
    char lastName[kNameBytes];
    int editingLast;
    int capitals;
    int capitalsController;
    ShellGrid* keyGrid;
    ShellGrid* listGrid;
    int firstCount;
    int lastCount;
    int pulse;
    int pulseStep;
};
// No player and user -1: entering the screen before a setter has been called makes ShNameEdit_Load
// fail.
NameEditState gs_edit = {nullptr, -1, 0, {}, {}, 0, 0, 0, nullptr, nullptr, 0, 0, kPulseLow, kPulseStep};

const NameList& Table(int lastNames) { return lastNames ? g_LastNameList : g_FirstNameList; }

// The table's n-th name, or null past its entries.
const ZkWChar* TableName(int lastNames, int n)
{
    const NameList& t = Table(lastNames);
    // The index is held under both count and capacity, so the smaller of the two decides.
    if (!t.entries || n < 0 || n >= t.count || n >= t.capacity)
        return nullptr;
    return t.entries[n].name;
}

// Points into gs_edit, so typing through it changes the edited name directly. The choice follows
// editingLast, as do EditedCount and the table for the list, which keeps name and list together.
char* EditedName() { return gs_edit.editingLast ? gs_edit.lastName : gs_edit.firstName; }
int EditedCount() { return gs_edit.editingLast ? gs_edit.lastCount : gs_edit.firstCount; }

void LookUpTypedName()
{
    const int row = ShNameEdit_FindName(gs_edit.editingLast, EditedName());
    // No table name at or after the typed text: the list stays on its row.
    if (row < 0 || !gs_edit.listGrid)
        return;
    ShellGrid_ScrollToEnd(gs_edit.listGrid);
    ShellGrid_SetCurrentRow(gs_edit.listGrid, row);
}

void KeyCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // Row 2, column 3 is key 13 and shows 'n'; row 5, column 1 is key 26 and shows '.'. A key
    // without a character gives an empty string.
    const int key = row * kKeyColumns + column;
    const char text[2] = {key == kNameEditDeleteKey ? '<' : ShNameEdit_KeyChar(key, gs_edit.capitals), 0};
    ShellGrid_DrawCellText(grid, row, column, text, kNormal);
}

void ListCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // Rows past the counted names are left blank. Below that count TableName can't give null, so
    // its result is passed on without a test.
    if (row >= EditedCount())
        return;
    char text[kNameBytes];
    Shell_WideToStringN(TableName(gs_edit.editingLast, row), text, kNameBytes);
    ShellGrid_DrawCellText(grid, row, column, text, kNormal);
}

void FirstNameLayer(ShellLayer* layer)
{
    Shell_DrawLayerTextColor(layer, gs_edit.firstName, gs_edit.editingLast ? kDimmed : kNormal);
}

void LastNameLayer(ShellLayer* layer)
{
    Shell_DrawLayerTextColor(layer, gs_edit.lastName, gs_edit.editingLast ? kNormal : kDimmed);
}

void PulseLayer(ShellLayer* layer, int shown)
{
    if (!shown || !layer->texture)
        return;
    // Brings the pulse of 100..255 to an alpha of 50..128 in the top byte; 128 is the 0x80 that
    // kNormal carries. The colour itself stays white.
    const uint32_t color = 0x00ffffffu | uint32_t((gs_edit.pulse + 1) / 2) << 24;
    Shell_DrawLayerTexture(layer, layer->topLeft, layer->bottomRight, color);
}

void FirstSelLayer(ShellLayer* layer) { PulseLayer(layer, !gs_edit.editingLast); }
void LastSelLayer(ShellLayer* layer) { PulseLayer(layer, gs_edit.editingLast); }

const ShellLayerCallBackEntry kNameEditLayers[] = {
    {"firstname", FirstNameLayer},   {"lastname", LastNameLayer}, {"firstNameSel", FirstSelLayer},
    {"lastNameSel", LastSelLayer},   {nullptr, nullptr},
};

ShellGrid* GridOf(const char* name)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShPlayerNameEditScreen, name);
    return layer ? layer->grid : nullptr;
}

ZkFont* EditedFont()
{
    ShellLayer* layer = Shell_FindLayer(&g_ShPlayerNameEditScreen, gs_edit.editingLast ? "lastName" : "firstname");
    return layer ? layer->font : nullptr;
}

void NameEditEnter(ShellObject* shell)
{
    // Comes before any setup: without someone to edit, the screen goes straight back and the grids
    // are not touched.
    if (!ShNameEdit_Load()) {
        Shell_Back(shell);
        return;
    }
    Shell_SetLayerCallBacks(&g_ShPlayerNameEditScreen, kNameEditLayers);
    gs_edit.keyGrid = GridOf("grid1");
    gs_edit.listGrid = GridOf("grid3");
    if (ShellGrid* g = gs_edit.keyGrid) {
        ShellGrid_Init(g);
        // The letter grid starts active and the list inactive. SwapActiveGrid keeps them opposite,
        // which is how NameEditInput knows what Cross refers to.
        ShellGrid_SetActive(g, 1);
        ShellGrid_SetCellCallBack(g, KeyCell);
        ShellGrid_SetCellSelect(g, 1);
        ShellGrid_SetNumRows(g, kKeyRows);
        ShellGrid_SetNumColumns(g, kKeyColumns);
        ShellGrid_SetColumnWidth(g, 0, kKeyColumnWidth);
        for (int c = 0; c < kKeyColumns; ++c)
            ShellGrid_SetColumnJustify(g, c, 3);
        ShellGrid_Refresh(g);
    }
    if (ShellGrid* g = gs_edit.listGrid) {
        ShellGrid_Init(g);
        ShellGrid_SetActive(g, 0);
        ShellGrid_SetCellCallBack(g, ListCell);
        ShellGrid_SetColumnSelect(g, 0);
        ShellGrid_SetNumColumns(g, 1);
        ShellGrid_SetColumnWidth(g, 0, kListColumnWidth);
        ShellGrid_SetColumnJustify(g, 0, 1);
        // Needs the counts made by ShNameEdit_Load above, and must precede the lookup below, which
        // sets a row of this list.
        ShellGrid_SetNumRows(g, EditedCount());
        ShellGrid_Refresh(g);
    }
    LookUpTypedName();
}

void NameEditUpdate(ShellObject*)
{
    // Capitals last only while L1 is held, whichever input events the
    // frames bring.
    if (gs_edit.capitals && !(Input_GetHeld(gs_edit.capitalsController, 0) & kMenuPadL1))
        gs_edit.capitals = 0;
    gs_edit.pulse += gs_edit.pulseStep;
    // Turns round at both ends. From 250 the next step gives 260, is set to 255 and then falls by
    // 10; from 105 it gives 95, is set to 100 and rises. Setting the limit before reversing makes
    // sure that the next step leads back inside.
    if (gs_edit.pulse >= kPulseHigh || gs_edit.pulse <= kPulseLow) {
        gs_edit.pulse = gs_edit.pulse >= kPulseHigh ? kPulseHigh : kPulseLow;
        gs_edit.pulseStep = -gs_edit.pulseStep;
    }
}

void SwapActiveGrid()
{
    if (!gs_edit.keyGrid || !gs_edit.listGrid)
        return;
    // Read once before either grid is changed; both new states derive from it, so exactly one grid
    // ends up active.
    const int keys = ShellGrid_IsActive(gs_edit.keyGrid);
    ShellGrid_SetActive(gs_edit.keyGrid, !keys);
    ShellGrid_SetActive(gs_edit.listGrid, keys);
}

void NameEditInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t released = Input_GetReleased(controller, 0);
    const int keysActive = gs_edit.keyGrid && ShellGrid_IsActive(gs_edit.keyGrid);
    if ((repeat & kMenuPadCross) && keysActive) {
        const int key = ShellGrid_GetCurrentRow(gs_edit.keyGrid) * kKeyColumns +
                        ShellGrid_GetCurrentColumn(gs_edit.keyGrid);
        // The list is searched again only if the key changed the text. A key refused for length or
        // width, or Delete on an empty name, returns 0.
        if (ShNameEdit_TypeKey(EditedName(), key, gs_edit.capitals, EditedFont()))
            LookUpTypedName();
    } else if ((repeat & kMenuPadCross) && gs_edit.listGrid) {
        const ZkWChar* name = TableName(gs_edit.editingLast, ShellGrid_GetCurrentRow(gs_edit.listGrid));
        // Replaces the whole edited text by the name on the list's row, cut to the buffer.
        if (name)
            Shell_WideToStringN(name, EditedName(), kNameBytes);
    } else if (repeat & kMenuPadCircle) {
        SwapActiveGrid();
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
    } else if ((pressed | released) & kMenuPadL1) {
        gs_edit.capitals = !gs_edit.capitals;
        gs_edit.capitalsController = controller;
    } else if (repeat & kMenuPadR1) {
        gs_edit.editingLast = !gs_edit.editingLast;
        // The other table has another length, so the row count is changed before the lookup picks
        // a row in it.
        if (gs_edit.listGrid)
            ShellGrid_SetNumRows(gs_edit.listGrid, EditedCount());
        LookUpTypedName();
    } else if (pressed & (kMenuPadStart | kMenuPadTriangle)) {
        // The result is not looked at: the screen closes also when the commit was refused for an
        // empty name or declined in the question, and then nothing is stored.
        ShNameEdit_Commit();
        Shell_Back(shell);
    }
}

const ShellEventEntry kNameEditEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, NameEditEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, NameEditUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, NameEditInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

void ToWide(const char* text, ZkWChar* out) { Shell_StringToWide(text, out); }

int SameName(const ZkWChar* a, const char* b)
{
    ZkWChar wide[kNameBytes];
    ToWide(b, wide);
    // Ignores case and takes a missing name as empty. b has to fit kNameBytes with its zero, as
    // the edited names do.
    return ZkWString_CompareInsensitive(a ? a : u"", wide) == 0;
}

} // namespace

// ---------------------------------------------------------------------------

int ShRosterMenu_GetCursor() { return gs_rosterCursor; }

// Must be called before the screen is entered. confirm makes ShNameEdit_Commit ask before it
// changes the name; user becomes -1 so that the player is the one target.
void ShNameEdit_SetPlayer(PlayerRecord* player, int confirm)
{
    gs_edit.player = player;
    gs_edit.confirm = confirm;
    gs_edit.user = -1;
    gs_edit.editingLast = 0;
}

// Leaves confirm alone, since ShNameEdit_Commit reads it just for a player.
void ShNameEdit_SetUser(int user)
{
    gs_edit.user = user;
    gs_edit.player = nullptr;
    gs_edit.editingLast = 0;
}

void ShNameEdit_EditFirstName() { gs_edit.editingLast = 0; }

char ShNameEdit_KeyChar(int key, int capitals)
{
    // Keys 0 to 25 are the alphabet, so key 13 is 'n', or 'N' with capitals. The signs below do
    // not change with capitals.
    if (key >= 0 && key < 26)
        return char((capitals ? 'A' : 'a') + key);
    switch (key) {
    case 26: return '.';
    case 27: return '-';
    case 28: return '\'';
    default: return 0;
    }
}

// Returns 1 if the text changed. The buffer must hold kNameEditLength characters and a zero.
int ShNameEdit_TypeKey(char* name, int key, int capitals, ZkFont* font)
{
    if (!name)
        return 0;
    const int n = ZkString_GetLength(name);
    if (key == kNameEditDeleteKey) {
        if (n == 0)
            return 0;
        name[n - 1] = 0;
        return 1;
    }
    const char c = ShNameEdit_KeyChar(key, capitals);
    // With this limit the zero written below lands at index kNameEditLength at most, the last byte
    // of the buffer.
    if (!c || n >= kNameEditLength)
        return 0;
    name[n] = c;
    name[n + 1] = 0;
    ZkWChar wide[kNameBytes];
    ToWide(name, wide);
    // The width can be measured only with the new character in place, so it is added first and
    // taken off again if the text becomes too wide. Two names of equal length may therefore differ
    // in whether they accept another letter.
    if (ShellTable_TextWidth(font, wide) >= float(kNameEditMaxWidth)) {
        name[n] = 0;
        return 0;
    }
    return 1;
}

int ShNameEdit_CountNames(int lastNames, int max)
{
    int n = 0;
    while (n < max) {
        const ZkWChar* name = TableName(lastNames, n);
        // A blank entry ends the names in use, even if the table's count goes further. The result
        // never exceeds max.
        if (!name || !name[0])
            break;
        ++n;
    }
    return n;
}

// Finds the first name that does not sort before the text, which gives the nearest match while
// typing: with "Jack" and "John" in the table, "Je" lands on "John". This needs a table sorted
// without regard to case. Empty text gives row 0 if there are names; text after the last name
// gives -1.
int ShNameEdit_FindName(int lastNames, const char* text)
{
    ZkWChar wide[kNameBytes];
    ToWide(text ? text : "", wide);
    const int count = ShNameEdit_CountNames(lastNames, lastNames ? kNameEditLastTableMax : kNameEditFirstTableMax);
    for (int n = 0; n < count; ++n)
        if (ZkWString_CompareInsensitive(TableName(lastNames, n), wide) >= 0)
            return n;
    return -1;
}

char* ShNameEdit_GetFirstName() { return gs_edit.firstName; }
char* ShNameEdit_GetLastName() { return gs_edit.lastName; }
int ShNameEdit_IsEditingLast() { return gs_edit.editingLast; }

int ShNameEdit_Load()
{
    if (!gs_edit.player && gs_edit.user < 0)
        return 0;
    // Clears what an earlier edit left in both buffers, over their full length.
    ZkMem_Set(gs_edit.firstName, 0, kNameBytes);
    ZkMem_Set(gs_edit.lastName, 0, kNameBytes);
    // The record's and the user's texts are narrowed into the 17 bytes,
    // however long they are.
    if (gs_edit.player) {
        Shell_WideToStringN(gs_edit.player->firstName.Get(), gs_edit.firstName, kNameBytes);
        Shell_WideToStringN(gs_edit.player->lastName.Get(), gs_edit.lastName, kNameBytes);
    } else {
        const char* first = FrontEnd_GetUserFirstName(gs_edit.user);
        const char* last = FrontEnd_GetUserLastName(gs_edit.user);
        // The limit is one less than the buffer, so the last byte stays free for the zero.
        ZkString_CopyMax(gs_edit.firstName, first ? first : "", kNameEditLength);
        ZkString_CopyMax(gs_edit.lastName, last ? last : "", kNameEditLength);
    }
    // A first name that begins with a blank is treated as none, and ShNameEdit_Commit then refuses
    // it until something has been typed.
    if (gs_edit.firstName[0] == ' ')
        gs_edit.firstName[0] = 0;
    gs_edit.capitals = 0;
    // Counted with the same limits that ShNameEdit_FindName uses, so a row it finds lies within
    // the list.
    gs_edit.firstCount = ShNameEdit_CountNames(0, kNameEditFirstTableMax);
    gs_edit.lastCount = ShNameEdit_CountNames(1, kNameEditLastTableMax);
    gs_edit.pulse = kPulseLow;
    gs_edit.pulseStep = kPulseStep;
    return 1;
}

int ShNameEdit_Commit()
{
    // Both names are required; one empty name refuses the whole change.
    if (!gs_edit.firstName[0] || !gs_edit.lastName[0])
        return 0;
    ZkWChar first[kNameBytes];
    ZkWChar last[kNameBytes];
    ToWide(gs_edit.firstName, first);
    ToWide(gs_edit.lastName, last);
    PlayerRecord* p = gs_edit.player;
    if (p) {
        // Asks only if a name differs in more than case. A change from "SMITH" to "Smith" goes
        // through without a question and is still stored below.
        if (gs_edit.confirm &&
            !(SameName(p->firstName.Get(), gs_edit.firstName) && SameName(p->lastName.Get(), gs_edit.lastName))) {
            ZkWChar question[160];
            const ZkWChar* oldFirst = p->firstName ? p->firstName.Get() : u"";
            const ZkWChar* oldLast = p->lastName ? p->lastName.Get() : u"";
            ZkWString_Printf(question, u"Are you sure you wish to change %s %s's name to %s %s ?", oldFirst, oldLast,
                             first, last);
            // Anything but Yes ends here with nothing stored and the player still set.
            if (Shell_RunMessageBox(&g_DialogLayoutWide, question, g_DialogButtonsNoYes, nullptr, 0, 0,
                                    Shell_GetLockedController(), 0.0f) != DIALOG_RESULT_YES)
                return 0;
        }
        Names_SetFirstName(first, p->id);
        Names_SetLastName(last, p->id);
        // The edit is finished. As user is -1 whenever a player was set, ShNameEdit_Load fails
        // from now on until one of the setters names a new target.
        gs_edit.player = nullptr;
        return 1;
    }
    if (gs_edit.user < 0)
        return 0;
    FrontEnd_SetUserFirstName(gs_edit.user, gs_edit.firstName);
    FrontEnd_SetUserLastName(gs_edit.user, gs_edit.lastName);
    // A user's name is kept in two places: narrow with the user, and wide as the coach of his
    // team. Both are written together so that they agree. Unlike a player, the user stays set
    // afterwards.
    const int team = FrontEnd_GetUserTeam(gs_edit.user);
    FrontEnd_GetModeServices().coachSetFirstName(team, first);
    FrontEnd_GetModeServices().coachSetLastName(team, last);
    return 1;
}

ShellScreen g_ShRosterResetScreen = {kRosterEvents, Shell_DefaultScreenCallBack, SCREEN_ROSTER_RESET};
ShellScreen g_ShPlayerNameEditScreen = {kNameEditEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_NAME_EDIT};
