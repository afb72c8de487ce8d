// The defensive matchup and pressure screens: one family over the same
// player lists and player panel. The pressure screen (916) sets how tightly
// each of the user's defenders plays his man; the matchup screen (915)
// marks one defender and then another and exchanges the men they guard.
// The team AI reads the same assignments when it places its defenders.
#include "Game/screens/ShPressure_Game.h"

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/SimEntities.h"

namespace {

// Size of the lists, not the number of players in use; rows holds that and may be smaller.
constexpr int kDefenceSlots = 5;

// What one of the two screens remembers between events. defenders and guarded hold player ids, not
// pointers, which are looked up on the roster again at each use; entry i of both belongs to court
// slot i + 1. Entries from rows on are -1. BuildLists fills everything but the row fields and the
// grid.
struct DefenceScreenState {
    TeamRecord* userTeam;
    TeamRecord* opponentTeam;
    int32_t side;       // 0 home, 1 away
    int32_t home;       // 1 when the user's team is the home team
    int32_t defenders[kDefenceSlots];
    int32_t guarded[kDefenceSlots];
    int32_t rows;
    int32_t currentRow;
    int32_t markedRow;  // the matchup screen's
    ShellGrid* grid;
};


constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr uint32_t kMarkerLitColor = 0x8000d2d2u;
constexpr int kCellTextSize = 64;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
constexpr int kNoPlayer = -1;

// Indexed by the pressure level itself, so the order must stay that of DefencePressure.
const char* const kPressureNames[] = {"Loose", "Regular", "Tight"};
const char* const kPressureHeaders[] = {"Player", "Pressure", nullptr};
const char* const kMatchupHeaders[] = {"", "Player", "Guarding", nullptr};
const int32_t kPressureWidths[2] = {250, 130};
const int32_t kMatchupWidths[3] = {20, 190, 190};

// Zeroed at start, so before a screen's first entry rows is 0, each row counts as invalid and the
// getters for ids answer -1.
DefenceScreenState gs_state[2] = {};   // 0 pressure, 1 matchups

DefenceScreenState& State(int matchups) { return gs_state[matchups ? 1 : 0]; }

int PlayersPerSide()
{
    // The setting is held to 1..5, because the result becomes the row count and so the limit for
    // indexing the five-entry lists: 0 gives 1, 7 gives 5.
    const int n = g_GameSettings.PlayersPerSide;
    return n < 1 ? 1 : n > kDefenceSlots ? kDefenceSlots : n;
}

// -1 covers both a slot without a player and a player without a record, so callers need one test.
int32_t IdOf(const SimPlayer* p) { return p && p->record ? int32_t(p->record->id) : kNoPlayer; }

const PlayerRecord* FindOnTeam(const TeamRecord* team, int32_t id)
{
    // Turns away kNoPlayer before the search, so an empty slot can't match a record.
    if (!team || id < 0)
        return nullptr;
    // The search never goes past kRosterMaxRoster entries, even if the stored count is larger.
    // Empty roster entries on the way are skipped.
    const int count = team->rosterCount < kRosterMaxRoster ? int(team->rosterCount) : kRosterMaxRoster;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord* p = team->roster[i].Get();
        if (p && int32_t(p->id) == id)
            return p;
    }
    return nullptr;
}

// The user's side and both lists: each of the user's court players and the
// opponent on court in the slot his assignment names.
void BuildLists(DefenceScreenState* s)
{
    const int side = ShPauseMenu_GetOwnerSideIndex();
    s->side = side;
    // Side 0 is the home team; each pair below is chosen with the same test, so that own and
    // userTeam, and other and opponentTeam, stay the same two teams.
    s->home = side == 0;
    s->userTeam = side ? Settings_GetAwayTeam() : Settings_GetHomeTeam();
    s->opponentTeam = side ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
    const SimTeam* own = side ? &g_AwayTeam : &g_HomeTeam;
    const SimTeam* other = side ? &g_HomeTeam : &g_AwayTeam;
    s->rows = PlayersPerSide();
    for (int i = 0; i < kDefenceSlots; ++i) {
        // All five entries are reset first, so a list built for fewer players keeps no id of an
        // earlier build.
        s->defenders[i] = s->guarded[i] = kNoPlayer;
        if (i >= s->rows)
            continue;
        // Rows count from 0 and court slots from 1, hence the + 1 here and wherever a row is
        // turned into a slot.
        s->defenders[i] = IdOf(Sim_FindPlayerBySlot(own, i + 1));
        const int32_t* e = Game_GetSideEntry(side, i + 1);
        // The assignment names a slot of the other team, not a player. With 5 in the entry of slot
        // 3, guarded[2] becomes the id of the opponent in slot 5. Without an entry it stays -1.
        if (e)
            s->guarded[i] = IdOf(Sim_FindPlayerBySlot(other, e[kDefenceEntryGuarded]));
    }
}

// "Last, F 12": the last name, the first name's initial (a blank without
// one) and the jersey, built wide and narrowed.
void FormatPlayer(const PlayerRecord* p, char* out, int size)
{
    out[0] = 0;
    if (!p)
        return;
    ZkWChar text[kCellTextSize];
    int n = 0;
    // Drops whatever goes past 63 characters, which leaves room for the closing zero below; the
    // loops need no length check of their own.
    auto put = [&](ZkWChar c) {
        if (n < kCellTextSize - 1)
            text[n++] = c;
    };
    for (const ZkWChar* c = p->lastName.Get(); c && *c; ++c)
        put(*c);
    put(u',');
    put(u' ');
    const ZkWChar* first = p->firstName.Get();
    // The blank keeps the layout of the text when there is no first name. A record for Smith with
    // jersey 12 and first name Joe gives "Smith, J 12".
    put(first && first[0] ? first[0] : u' ');
    put(u' ');
    for (const ZkWChar* c = Player_GetJerseyText(p); c && *c; ++c)
        put(*c);
    text[n] = 0;
    Shell_WideToStringN(text, out, size);
}

// rows is at most kDefenceSlots, so a row that passes may index both lists.
bool ValidRow(const DefenceScreenState& s, int row) { return row >= 0 && row < s.rows; }

const PlayerRecord* Defender(const DefenceScreenState& s, int row)
{
    // Null for an invalid row, an empty slot, or an id that is not on the user's roster; drawing
    // code tests this one result.
    return ValidRow(s, row) ? FindOnTeam(s.userTeam, s.defenders[row]) : nullptr;
}

const PlayerRecord* Guarded(const DefenceScreenState& s, int row)
{
    return ValidRow(s, row) ? FindOnTeam(s.opponentTeam, s.guarded[row]) : nullptr;
}

uint32_t CellColour(int matchups, int row, int column)
{
    const DefenceScreenState& s = State(matchups);
    // The marker in column 0 is printed in each row of the matchup grid and told apart by colour
    // alone: lit for the cursor and for the marked row. With no row marked, markedRow is -1 and
    // matches none.
    if (matchups && column == 0 && (row == s.currentRow || row == s.markedRow))
        return kMarkerLitColor;
    return kCellColor;
}

// Grid and layer callbacks carry no argument that says which screen they serve, so the screen is a
// template argument. Each instance is a plain function that can stand in a table.
template <int Matchups>
void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellTextSize];
    ShDefence_FormatCell(Matchups, row, column, text, kCellTextSize);
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, CellColour(Matchups, row, column));
}

// The panel layers: the current row's defender (L) and his man (R), and the
// teams of the game.
template <int Matchups>
const TeamRecord* GameTeam(int user)
{
    const bool away = State(Matchups).side == 1;
    // user is 1 for the user's team and 0 for the opponent. If the user plays away, away is true:
    // user 1 matches and gives the away team, user 0 does not and gives the home team. At home
    // both results turn round.
    return (away == (user != 0)) ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

template <int Matchups>
int GameTeamId(int user)
{
    const TeamRecord* t = GameTeam<Matchups>(user);
    return t ? int(t->id) : -1;
}

// One body for the panel's player layers: Left picks the defender, otherwise the man he guards,
// and Draw is the function that paints him. Without a player in the current row Draw is not
// called, so it never receives null.
template <int Matchups, int Left, void (*Draw)(ShellLayer*, const PlayerRecord*)>
void PlayerLayer(ShellLayer* layer)
{
    const DefenceScreenState& s = State(Matchups);
    if (const PlayerRecord* p = Left ? Defender(s, s.currentRow) : Guarded(s, s.currentRow))
        Draw(layer, p);
}

// The next three fix the last argument, as PlayerLayer takes a function of just a layer and a
// player.
void Jersey(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawJersey(layer, p, 0); }
void EnergyFromRight(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawEnergyBar(layer, p, 0); }
void EnergyFromLeft(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawEnergyBar(layer, p, 1); }

template <int Matchups>
void UserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, GameTeamId<Matchups>(1)); }
template <int Matchups, int User>
void TeamColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, GameTeamId<Matchups>(User)); }
template <int Matchups, int User>
void Crest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, GameTeamId<Matchups>(User)); }

// One table for each screen, since its entries are instances bound to that screen's state. The
// suffixes L and R match the Left argument 1 and 0.
template <int M>
const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", UserLogo<M>},
    {"hteamlogobox", TeamColour<M, 1>},
    {"portraitL", PlayerLayer<M, 1, FrontEnd_SetLayerPortrait>},
    {"portraitR", PlayerLayer<M, 0, FrontEnd_SetLayerPortrait>},
    {"positionL", PlayerLayer<M, 1, FrontEnd_DrawPosition>},
    {"positionR", PlayerLayer<M, 0, FrontEnd_DrawPosition>},
    {"EnergyL", PlayerLayer<M, 1, EnergyFromRight>},
    {"EnergyR", PlayerLayer<M, 0, EnergyFromLeft>},
    {"weightL", PlayerLayer<M, 1, FrontEnd_DrawWeight>},
    {"weightR", PlayerLayer<M, 0, FrontEnd_DrawWeight>},
    {"heightL", PlayerLayer<M, 1, FrontEnd_DrawHeight>},
    {"heightR", PlayerLayer<M, 0, FrontEnd_DrawHeight>},
    {"nameL", PlayerLayer<M, 1, FrontEnd_DrawPlayerLastName>},
    {"nameR", PlayerLayer<M, 0, FrontEnd_DrawPlayerLastName>},
    {"foulsL", PlayerLayer<M, 1, FrontEnd_DrawFouls>},
    {"foulsR", PlayerLayer<M, 0, FrontEnd_DrawFouls>},
    {"playernumberL", PlayerLayer<M, 1, Jersey>},
    {"playernumberR", PlayerLayer<M, 0, Jersey>},
    {"recruitlogoL", Crest<M, 1>},
    {"recruitlogoR", Crest<M, 0>},
    {"teamcolorL1", TeamColour<M, 1>},
    {"teamcolorL2", TeamColour<M, 1>},
    {"teamcolorR1", TeamColour<M, 0>},
    {"teamcolorR2", TeamColour<M, 0>},
    {nullptr, nullptr},
};

ShellScreen& ScreenOf(int matchups) { return matchups ? g_ShMatchupsScreen : g_ShPressureScreen; }

// Run after BuildLists, because the grid takes its number of rows from s.rows.
void SetUpScreen(int matchups)
{
    DefenceScreenState& s = State(matchups);
    ShellScreen* screen = &ScreenOf(matchups);
    Shell_SetLayerCallBacks(screen, matchups ? kLayers<1> : kLayers<0>);
    // Stays null until the grid is fully set up. If none is found the screen still has its layers,
    // and TakeRow leaves currentRow as it is.
    s.grid = nullptr;
    ShellGrid* grid = ShellGrid_FindOnLayer(screen, "grid", matchups ? "ShCoachSettings" : "ShPressure_Game");
    if (!grid)
        return;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, matchups ? Cell<1> : Cell<0>);
    ShellGrid_SetController(grid, Shell_GetLockedController());
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetRowSelect(grid, 1);
    ShellGrid_SetNumRows(grid, s.rows);
    // Must agree with the widths and headers chosen below; the width arrays have exactly this many
    // entries.
    const int columns = matchups ? 3 : 2;
    ShellGrid_SetNumColumns(grid, columns);
    ShellGrid_SetColumnHeaders(grid, matchups ? kMatchupHeaders : kPressureHeaders);
    for (int c = 0; c < columns; ++c) {
        ShellGrid_SetColumnWidth(grid, c, matchups ? kMatchupWidths[c] : kPressureWidths[c]);
        ShellGrid_SetColumnJustify(grid, c, !matchups && c == 1 ? kJustifyCentre : kJustifyLeft);
    }
    ShellGrid_Refresh(grid);
    s.grid = grid;
}

void PressureEnter(ShellObject*)
{
    DefenceScreenState& s = State(0);
    s.currentRow = 0;
    s.markedRow = -1;
    BuildLists(&s);
    SetUpScreen(0);
}

// Leaves markedRow alone; MatchupsActivate is the one that clears it.
void MatchupsEnter(ShellObject*)
{
    DefenceScreenState& s = State(1);
    s.currentRow = 0;
    BuildLists(&s);
    SetUpScreen(1);
}

void MatchupsActivate(ShellObject*) { State(1).markedRow = -1; }

// Takes the grid's row; 1 when the event goes on (no cursor move this frame).
bool TakeRow(DefenceScreenState& s, int controller)
{
    // The row is taken before the buttons are tested, so the panel follows the cursor even in a
    // frame whose event ends here.
    if (s.grid)
        s.currentRow = ShellGrid_GetCurrentRow(s.grid);
    return !(Input_GetPressedOrRepeat(controller, 0) & (kShellButtonUp | kShellButtonDown));
}

void PressureInput(ShellObject* shell, int32_t controller)
{
    DefenceScreenState& s = State(0);
    // The owner test comes first and cuts the expression short: another controller's input does
    // not even update currentRow.
    if (!ShPauseMenu_IsOwnerInput(controller) || !TakeRow(s, controller))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kMenuPadCross)
        ShPressure_StepPressure(s.side, s.currentRow + 1, 1);
    else if (pressed & kMenuPadCircle)
        ShPressure_StepPressure(s.side, s.currentRow + 1, 0);
    else if (pressed & kMenuPadTriangle)
        Shell_Back(shell);
}

// Cross works in two steps: the first press marks a row, the second on a different row exchanges
// the two men and clears the mark. Triangle takes back a mark if there is one and leaves the
// screen otherwise.
void MatchupsInput(ShellObject* shell, int32_t controller)
{
    DefenceScreenState& s = State(1);
    if (!ShPauseMenu_IsOwnerInput(controller) || !TakeRow(s, controller))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kMenuPadCross) {
        if (s.markedRow < 0) {
            s.markedRow = s.currentRow;
            Snd_PlayMenuSound(4);
        } else if (s.markedRow != s.currentRow) {
            ShMatchups_ExchangeGuarded(s.side, s.markedRow + 1, s.currentRow + 1);
            // guarded holds ids copied from the assignments, so it must be read again after the
            // exchange; otherwise grid and panel would go on showing the old pairs.
            BuildLists(&s);
            s.markedRow = -1;
            Snd_PlayMenuSound(6);
        }
    } else if (pressed & kMenuPadTriangle) {
        if (s.markedRow >= 0) {
            s.markedRow = -1;
            Snd_PlayMenuSound(4);
        } else {
            Shell_Back(shell);
        }
    }
}

const ShellEventEntry kPressureEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PressureEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PressureInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

const ShellEventEntry kMatchupsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, MatchupsEnter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, MatchupsActivate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, MatchupsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShPressureScreen = {kPressureEvents, Shell_DefaultScreenCallBack, SCREEN_PRESSURE};
ShellScreen g_ShMatchupsScreen = {kMatchupsEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUPS};

const char* ShPressure_GetPressureName(int32_t pressure)
{
    // Clamped because the value indexes the name table: -1 reads as "Loose" and 9 as "Tight". The
    // stored level is not corrected here.
    return kPressureNames[pressure < kPressureLoose ? kPressureLoose : pressure > kPressureTight ? kPressureTight
                                                                                                  : pressure];
}

int ShPressure_StepPressure(int side, int slot, int up)
{
    int32_t* e = Game_GetSideEntry(side, slot);
    if (!e)
        return 0;
    // A reference, so the steps below write into the game's own entry and take effect at once.
    int32_t& p = e[kDefenceEntryPressure];
    // A level out of range is first made Regular and then stepped: 7 stepped up ends as Tight,
    // stepped down as Loose. Without this the tests for the ends would miss it and the value would
    // stay out of range.
    if (p < kPressureLoose || p > kPressureTight)
        p = kPressureRegular;
    // Wraps at both ends: Tight goes up to Loose and Loose goes down to Tight.
    p = up ? (p == kPressureTight ? kPressureLoose : p + 1) : (p == kPressureLoose ? kPressureTight : p - 1);
    return 1;
}

int ShMatchups_ExchangeGuarded(int side, int slotA, int slotB)
{
    int32_t* a = Game_GetSideEntry(side, slotA);
    int32_t* b = Game_GetSideEntry(side, slotB);
    // Both entries are tested before either is written, so a failed call leaves the assignments as
    // they were.
    if (!a || !b)
        return 0;
    // Just the guarded word moves; each defender keeps his pressure. If slot 2 guards 3 and slot 4
    // guards 1, slot 2 then guards 1 and slot 4 guards 3. A swap can't leave a man unguarded who
    // was guarded before. Two equal slots change nothing and still return 1.
    const int32_t t = a[kDefenceEntryGuarded];
    a[kDefenceEntryGuarded] = b[kDefenceEntryGuarded];
    b[kDefenceEntryGuarded] = t;
    return 1;
}

int ShDefence_GetSide(int matchups) { return State(matchups).side; }
int ShDefence_GetRows(int matchups) { return State(matchups).rows; }

int32_t ShDefence_GetDefenderId(int matchups, int row)
{
    const DefenceScreenState& s = State(matchups);
    // An invalid row and an empty slot both answer -1, so a caller can't tell them apart by this
    // value.
    return ValidRow(s, row) ? s.defenders[row] : kNoPlayer;
}

int32_t ShDefence_GetGuardedId(int matchups, int row)
{
    const DefenceScreenState& s = State(matchups);
    return ValidRow(s, row) ? s.guarded[row] : kNoPlayer;
}

int ShMatchups_GetMarkedRow() { return State(1).markedRow; }

void ShDefence_FormatCell(int matchups, int row, int column, char* out, int size)
{
    if (!out || size <= 0)
        return;
    // The text is emptied before any test, so cells without content come back as "" and Cell draws
    // nothing for them.
    out[0] = 0;
    const DefenceScreenState& s = State(matchups);
    if (!ValidRow(s, row))
        return;
    if (!matchups) {
        if (column == 0) {
            FormatPlayer(Guarded(s, row), out, size);
        } else if (column == 1) {
            // Read from the game at each call rather than from the state, so a step made by
            // ShPressure_StepPressure shows at the next draw.
            const int32_t* e = Game_GetSideEntry(s.side, row + 1);
            if (e)
                ZkString_PrintfMax(out, size, "%s", ShPressure_GetPressureName(e[kDefenceEntryPressure]));
        }
        return;
    }
    if (column == 0)
        ZkString_PrintfMax(out, size, ">");
    else if (column == 1)
        FormatPlayer(Defender(s, row), out, size);
    else if (column == 2)
        FormatPlayer(Guarded(s, row), out, size);
}
