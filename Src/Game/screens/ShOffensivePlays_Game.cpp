// The hot-key play screens of a game in progress (919 the offensive plays of
// the side's playbook, 920 the defensive sets): the user who owns the menus
// binds plays to his side's four play-call buttons for this game. One design,
// two tables of data.
#include "Game/core/GameServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPlaySlots.h"
#include "Game/screens/ShPlaybooks.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr uint32_t kNameColour = 0x80d2d2d2u;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
const char* const kHeaders[] = {"Play", "Button", nullptr};

// The two screens differ in their slot functions and the offense flag. Enter fills in the side,
// the plays and the grid each time a screen opens, so these describe the latest visit.
struct HotkeyScreen {
    ShellScreen* screen;
    const char* (*getSlot)(int side, int slot);
    char* (*setSlot)(int side, int slot, const char* name);
    int offense;                // lists the side's playbook, else the defensive sets
    int side;                   // 1 away, 0 home
    ShellGrid* grid;
    // Stays null for the defensive sets, and may be null for the offence, which then shows no
    // rows.
    PlaybookChunk* plays;
};

HotkeyScreen gs_offense = {&g_ShOffensivePlaysAScreen, Playbook_GetGameOffenseSlot, Playbook_SetGameOffenseSlot, 1, 0, nullptr, nullptr};
HotkeyScreen gs_defense = {&g_ShDefensivePlaysScreen, Playbook_GetGameDefenseSlot, Playbook_SetGameDefenseSlot, 0, 0, nullptr, nullptr};

// The side of the controller that owns the menus: away when it plays the
// away side, home otherwise and when nobody owns them.
int OwnerSide()
{
    // The owner's range is checked before his settings are read. Controller 1 set to side 2 gives
    // 1; an owner of -1 gives 0.
    const int owner = Shell_GetLockedController();
    return owner >= 0 && owner < kMenuControllers && Settings_GetControllerSide(owner) == 2 ? 1 : 0;
}

int OwnerTeamId()
{
    // Worked out again at each draw, unlike the side in the record, which is fixed on entry.
    // Without a team record the id is -1.
    const TeamRecord* team = OwnerSide() == 1 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    return team ? int(team->id) : -1;
}

int RowCount(const HotkeyScreen& s)
{
    if (!s.offense)
        return Playbook_GetDefenseSetCount();
    // Tested before the count is read, so a side without a playbook simply has an empty list.
    if (!s.plays || s.plays->count <= 0)
        return 0;
    // The list stops at kHotkeyPlayRowsMax; a playbook with fewer entries shows them all.
    return s.plays->count < kHotkeyPlayRowsMax ? int(s.plays->count) : kHotkeyPlayRowsMax;
}

const char* RowName(const HotkeyScreen& s, int row)
{
    // This check also covers the plays pointer: without a playbook RowCount is 0, no row passes,
    // and the entries below are never reached.
    if (row < 0 || row >= RowCount(s))
        return nullptr;
    if (!s.offense)
        return Playbook_GetDefenseSetListName(row);
    return Playbook_GetEntries(s.plays)[row].name.Get();
}

// The key is the record that Store put in. Its side was taken on entry, so reads and writes stay
// with that side as long as the screen is up.
const char* GetSlot(const void* key, int slot)
{
    const HotkeyScreen* s = static_cast<const HotkeyScreen*>(key);
    return s->getSlot(s->side, slot);
}

void SetSlot(const void* key, int slot, const char* name)
{
    const HotkeyScreen* s = static_cast<const HotkeyScreen*>(key);
    s->setSlot(s->side, slot, name);
}

// Keeps the record's address, so it has to be given one of the static records.
PlaySlotStore Store(const HotkeyScreen& s) { return {GetSlot, SetSlot, &s}; }

// A row without a name is left blank in both columns.
void Cell(const HotkeyScreen& s, ShellGrid* grid, int32_t row, int32_t column)
{
    const char* name = RowName(s, row);
    if (!grid || !name)
        return;
    if (column == 0)
        ShellGrid_DrawCellText(grid, row, column, name, kNameColour);
    else if (column == 1)
        PlaySlots_DrawCellGlyph(grid, row, column, Store(s), name);
}

void OffenseCell(ShellGrid* grid, int32_t row, int32_t column) { Cell(gs_offense, grid, row, column); }
void DefenseCell(ShellGrid* grid, int32_t row, int32_t column) { Cell(gs_defense, grid, row, column); }

void Logo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, OwnerTeamId()); }
void LogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, OwnerTeamId()); }

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", Logo},
    {"hteamlogobox", LogoBox},
    {nullptr, nullptr},
};

void Enter(HotkeyScreen& s, ShellGridCellFn cell)
{
    Shell_SetLayerCallBacks(s.screen, kLayers);
    // The order matters: the side selects the playbook, and the playbook decides the row count
    // given to the grid.
    s.side = OwnerSide();
    s.plays = s.offense ? Playbook_GetSidePlays(s.side) : nullptr;
    s.grid = PlaySlots_SetUpGrid(s.screen, "ShOffensivePlays_Game", cell, kHeaders, RowCount(s));
    if (!s.grid)
        return;
    // The grid follows the menus' owner; when nobody owns them the -1 is passed on.
    ShellGrid_SetController(s.grid, Shell_GetLockedController());
    ShellGrid_SetColumnJustify(s.grid, 0, kJustifyLeft);
    ShellGrid_SetColumnJustify(s.grid, 1, kJustifyCentre);
    ShellGrid_Refresh(s.grid);
}

// Binds only through the game's slot functions and keeps no career copies. The row starts at -1,
// so an answer that sets no row finds no name and changes nothing.
void Answer(HotkeyScreen& s, int32_t answer, int32_t count, const int32_t* states)
{
    int32_t row = -1;
    const int chosen = PlaySlots_TakeAnswer(answer, count, states, s.grid, &row);
    const char* name = RowName(s, row);
    if (chosen >= 0 && name)
        PlaySlots_Bind(Store(s), name, chosen);
}

// Only the menus' owner, or anyone while nobody owns them.
void Input(ShellObject* shell, int32_t controller, DialogAnswerFn answer)
{
    // A negative owner lets any controller through. Otherwise a press from another one is dropped
    // before it can open the dialog.
    const int owner = Shell_GetLockedController();
    if (owner < 0 || controller == owner)
        PlaySlots_HandleInput(shell, controller, answer);
}

// The grid and event callbacks carry no record, so each screen has its own small set of functions
// that pass the right one on.
void OffenseEnter() { Enter(gs_offense, OffenseCell); }
void DefenseEnter() { Enter(gs_defense, DefenseCell); }
void OffenseInput(ShellObject* shell, int32_t controller)
{
    Input(shell, controller, ShOffensivePlays_Game_OnAnswer);
}
void DefenseInput(ShellObject* shell, int32_t controller)
{
    Input(shell, controller, ShDefensivePlays_Game_OnAnswer);
}

// SHELL_HANDLER_SHELL_INDEX handlers go in the last pointer place, after three nullptrs;
// SHELL_EVENT_END closes the table.
const ShellEventEntry kOffenseEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, OffenseEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, OffenseInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

const ShellEventEntry kDefenseEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, DefenseEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, DefenseInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShOffensivePlaysAScreen = {kOffenseEvents, Shell_DefaultScreenCallBack, SCREEN_OFFENSIVE_PLAYS_A};
ShellScreen g_ShDefensivePlaysScreen = {kDefenseEvents, Shell_DefaultScreenCallBack, SCREEN_DEFENSIVE_PLAYS};

// The dialog calls this when it is answered. It has to be the function OffenseInput passes on,
// since that choice alone decides which record the answer is bound to.
void ShOffensivePlays_Game_OnAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Answer(gs_offense, answer, count, states);
}

void ShDefensivePlays_Game_OnAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Answer(gs_defense, answer, count, states);
}

int ShOffensivePlays_Game_GetSide() { return gs_offense.side; }
ShellGrid* ShOffensivePlays_Game_GetGrid() { return gs_offense.grid; }
PlaybookChunk* ShOffensivePlays_Game_GetPlays() { return gs_offense.plays; }
int ShDefensivePlays_Game_GetSide() { return gs_defense.side; }
ShellGrid* ShDefensivePlays_Game_GetGrid() { return gs_defense.grid; }
const char* ShOffensivePlays_Game_GetRowName(int row) { return RowName(gs_offense, row); }
const char* ShDefensivePlays_Game_GetRowName(int row) { return RowName(gs_defense, row); }
