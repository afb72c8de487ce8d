// The end-of-period panels over the running game: the score and status
// panel (910), the player comparison (911), the player of the game (912)
// and the team comparison (913).
// The presentation opens and closes them; they appear and go at once. The
// stage flags say which panel of the half-time walk is current: a panel
// draws only while its stage is set, and every frame it draws it tells the
// presentation it is up through the heartbeat.
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/presentation/EndPanelStages.h"
#include "Game/presentation/SitVars.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/InGameStats.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/Referees.h"

// Four screens share one pattern. A Show function moves the Shell to its screen and then sets the
// shown flag; the enter handler binds layer names to drawing callbacks and, for 911 to 913, sets
// up the grids, whose cells fetch their figures as they draw. Hide takes a panel away if it is
// still on top. The order in Show matters, as the enter handlers of 910 and 911 clear the shown
// flag. Side 0 is the home team and side 1 the away team. Screen 912 differs from the rest: it
// draws without a stage flag and does not write the heartbeat.
int32_t g_ScorePanelShown = 0;
int32_t g_PlayerCompPanelShown = 0;
int32_t g_TeamCompPanelShown = 0;
int32_t g_PotgStatsPanelShown = 0;

namespace {

constexpr uint32_t kWhite = 0x80ffffffu;
constexpr uint32_t kPlainText = 0x80d2d2d2u;
// Values of the current period at the two breaks that the caption names. With level scores, a
// period that is neither of these reads as overtime.
constexpr int kHalftimePeriod = 2;
constexpr int kRegulationEndPeriod = 3;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
constexpr int kTextSize = 64;

int PeriodNow() { return SitVar_PeriodNow(); }

// A side without a game state counts as 0, so two missing states look like a level score to the
// caption.
int ScoreOf(int side)
{
    const TeamGameState* state = InGameStats_TeamState(side);
    return state ? state->Score : 0;
}

void DrawWide(ShellLayer* layer, const ZkWChar* text)
{
    if (!layer || !text)
        return;
    char narrow[kTextSize];
    Shell_WideToStringN(text, narrow, kTextSize);
    Shell_DrawLayerText(layer, narrow);
}

// Draws the screen only while its stage is current; the heartbeat is
// written either way.
void DrawPanel(ShellObject* shell, int32_t stage)
{
    // The value tells half-time from the other breaks: 1 in period 2 and 0 otherwise, so a panel
    // drawn at the end of a game writes 0.
    g_EndPanelHeartbeat = PeriodNow() == kHalftimePeriod ? 1 : 0;
    if (stage)
        Shell_DrawScreen(shell);
}

// Gives 910 and 911 an update handler that leaves their state alone.
void NoUpdate(ShellObject*) {}

// Removes the panel when it is the Shell's top screen: anything else on top
// (a menu opened over it) is left alone.
void HidePanel(int32_t* shown, ShellScreen* panel, void (*back)(ShellObject*) = Shell_BackNow)
{
    if (!*shown || !g_Shell)
        return;
    // When something else is on top the shown flag stays set, so a later hide can still remove the
    // panel. The stage flag is left as it is in either case.
    if (ShellStack_GetTop(&g_Shell->stacks) != panel)
        return;
    back(g_Shell);
    *shown = 0;
}

// ---------------------------------------------------------------------------
// Row tables

struct PlayerRow {
    const char* label;
    InGameCountFn made;
    InGameCountFn attempted;   // null: one count
};

// The row index is shared by the labels, the cells of 911 and 912 and EndPanel_FormatPlayerRow.
// The row count follows from the table, so a new row needs no change elsewhere in these screens.
const PlayerRow kPlayerRows[] = {
    {"Points", InGameStats_Points, nullptr},
    {"Field Goals", InGameStats_FieldGoalsMade, InGameStats_FieldGoalsAttempted},
    {"3 Pointers", InGameStats_ThreesMade, InGameStats_ThreesAttempted},
    {"Free Throws", InGameStats_FreeThrowsMade, InGameStats_FreeThrowsAttempted},
    {"Assists", InGameStats_Assists, nullptr},
    {"Rebounds", InGameStats_Rebounds, nullptr},
    {"Blocks", InGameStats_Blocks, nullptr},
    {"Steals", InGameStats_Steals, nullptr},
};
constexpr int kPlayerRowCount = int(sizeof kPlayerRows / sizeof kPlayerRows[0]);

struct TeamRow {
    // A row fills one of the two: count prints as a whole number, ratio as a percentage. The
    // formatter tests ratio first and calls count otherwise, so a row must not leave both null.
    InGameCountFn count;
    InGameRatioFn ratio;
};

// Paired by index with kTeamRows, so the two need the same length and order: index 2 is the
// percentage in both. The null ends the count that TeamCompEnter makes, which gives 8 rows.
const char* const kTeamLabels[] = {
    "Points", "Field Goals Made", "Field Goal Percentage", "3-Points Made", "Free Throws Made",
    "Total Rebounds", "Points in the Paint", "Turnovers", nullptr,
};
const TeamRow kTeamRows[] = {
    {InGameStats_TeamPoints, nullptr},      {InGameStats_FieldGoalsMade, nullptr},
    {nullptr, InGameStats_FieldGoalRatio},  {InGameStats_ThreesMade, nullptr},
    {InGameStats_FreeThrowsMade, nullptr},  {InGameStats_Rebounds, nullptr},
    {InGameStats_PointsInPaint, nullptr},   {InGameStats_Turnovers, nullptr},
};

// ---------------------------------------------------------------------------
// Screen 910: the score and status panel (the "a" layers the away team of
// the game set-up, the "h" layers the home team)

const TeamRecord* SideTeam(bool away) { return away ? Settings_GetAwayTeam() : Settings_GetHomeTeam(); }

// The first letter alone decides, so "ateamlogobox" and "aTeamColor" both match. Another letter,
// or a layer with no name, counts as home.
bool IsAwayLayer(const ShellLayer* layer) { return layer->customName && layer->customName[0] == 'a'; }

void ScoreLogo(ShellLayer* layer)
{
    if (const TeamRecord* team = SideTeam(IsAwayLayer(layer)))
        FrontEnd_SetLayerTeamLogoTinted(layer, team->id, kWhite);
}

void ScoreScore(ShellLayer* layer)
{
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", ScoreOf(IsAwayLayer(layer) ? 1 : 0));
    Shell_DrawLayerText(layer, text);
}

void ScoreTeamColour(ShellLayer* layer)
{
    if (const TeamRecord* team = SideTeam(IsAwayLayer(layer)))
        FrontEnd_SetLayerTeamColor(layer, team->id);
}

void ScoreName(ShellLayer* layer)
{
    if (const TeamRecord* team = SideTeam(IsAwayLayer(layer)))
        DrawWide(layer, team->name.Get());
}

void ScoreNickname(ShellLayer* layer)
{
    if (const TeamRecord* team = SideTeam(IsAwayLayer(layer)))
        DrawWide(layer, team->name2.Get());
}

void ScoreConference(ShellLayer* layer)
{
    // Two conditions, as a team can be there while its conference has no name; the layer then gets
    // no text.
    if (const TeamRecord* team = SideTeam(IsAwayLayer(layer)))
        if (const char* name = Roster_GetConferenceName(team->conference))
            Shell_DrawLayerText(layer, name);
}

void ScoreCaption(ShellLayer* layer) { Shell_DrawLayerText(layer, EndPanel_GetCaption()); }

const ShellLayerCallBackEntry kScoreLayers[] = {
    {"alogo", ScoreLogo},
    {"hlogo", ScoreLogo},
    {"ascore", ScoreScore},
    {"hscore", ScoreScore},
    {"ateamlogobox", ScoreTeamColour},
    {"hteamlogobox", ScoreTeamColour},
    {"aTeamColor", ScoreTeamColour},
    {"hTeamColor", ScoreTeamColour},
    {"aname", ScoreName},
    {"hname", ScoreName},
    {"anickname", ScoreNickname},
    {"hnickname", ScoreNickname},
    {"aconfname", ScoreConference},
    {"hconfname", ScoreConference},
    {"gametime", ScoreCaption},
    {nullptr, nullptr},
};

void ScoreEnter(ShellObject*)
{
    // Layers are looked up one by one and a name without a layer is skipped, so the rest of the
    // table is still bound.
    for (const ShellLayerCallBackEntry* e = kScoreLayers; e->customName; ++e)
        if (ShellLayer* layer = Shell_FindLayer(&g_ShScoreStatusScreen, e->customName))
            Shell_SetLayerCallBack(layer, e->callback);
    // This is why EndPanel_ShowScorePanel sets the flag after its goto: set earlier, it would be
    // lost here and the hide would do nothing.
    g_ScorePanelShown = 0;
}

void ScoreDraw(ShellObject* shell) { DrawPanel(shell, g_EndPanelStageScore); }

const ShellEventEntry kScoreEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ScoreEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, NoUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, ScoreDraw},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Grids of the comparisons: grid1 the labels, grid2 and grid3 the two
// subjects. A grid layer without its grid (the pool ran out) is told; 911
// goes on with the other grids, 913 stops there.

const char* const kGridNames[3] = {"grid1", "grid2", "grid3"};

// Holds what differs between the three screens with grids. For the last two fields 911 passes -1
// and 0, 912 passes 0 and 0, and 913 passes 0 and 1.
struct GridSetup {
    const char* logName;
    ShellGridCellFn cell;
    uint32_t rows;
    int rowSelect;   // -1 keeps the grid's own
    int stopAtMissingGrid;
};

void SetUpGrids(ShellScreen* screen, const GridSetup& setup, ShellGrid* grids[3])
{
    // All three are cleared before the first search, so an early return leaves null in the
    // remaining places and not a pointer from the last visit.
    for (int i = 0; i < 3; ++i)
        grids[i] = nullptr;
    for (int i = 0; i < 3; ++i) {
        bool noGrid = false;
        ShellGrid* grid = ShellGrid_FindOnLayer(screen, kGridNames[i], setup.logName, &noGrid);
        // noGrid and a null grid are separate tests: a null grid without noGrid just skips that
        // name, even when stopAtMissingGrid is set.
        if (noGrid && setup.stopAtMissingGrid)
            return;
        if (!grid)
            continue;
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, setup.cell);
        ShellGrid_SetColumnJustify(grid, 0, i == 0 ? kJustifyLeft : kJustifyCentre);
        ShellGrid_SetColumnSelect(grid, 0);
        if (setup.rowSelect >= 0)
            ShellGrid_SetRowSelect(grid, setup.rowSelect);
        ShellGrid_SetNumRows(grid, int32_t(setup.rows));
        ShellGrid_SetNumColumns(grid, 1);
        ShellGrid_Refresh(grid);
        // Stored last. The cell callbacks know a grid by this pointer, so until it is stored they
        // find index -1 and draw nothing in it.
        grids[i] = grid;
    }
}

// A cell callback is handed a grid and no hint of its role, so the place in the array tells what
// to print: 0 for the labels, 1 and 2 for the subjects, -1 for a grid that is not in the array.
// Empty places are passed over, so a null grid does not match a cleared one.
int GridIndex(ShellGrid* const grids[3], const ShellGrid* grid)
{
    for (int i = 0; i < 3; ++i)
        if (grids[i] && grids[i] == grid)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Screen 911: the player comparison of the period just ended

ShellGrid* gs_playerGrids[3] = {};

const PlayerRecord* BestPlayer(bool away) { return away ? Potg_GetBestAwayPlayer() : Potg_GetBestHomePlayer(); }

void PlayerCompLogo(ShellLayer* layer)
{
    // Here "a" names the home team's logo and "h" the away team's.
    if (const TeamRecord* team = SideTeam(!IsAwayLayer(layer)))
        FrontEnd_SetLayerTeamLogoTinted(layer, team->id, kWhite);
}

void PlayerCompLogoBox(ShellLayer* layer)
{
    if (const TeamRecord* team = SideTeam(!IsAwayLayer(layer)))
        FrontEnd_SetLayerTeamColor(layer, team->id);
}

void PlayerCompPortrait(ShellLayer* layer)
{
    // Index 8 is the letter after "portrait", so "portraitL" gives the home team's best player and
    // "portraitR" the away team's. The layer names bound to this callback must keep that length.
    FrontEnd_SetLayerPortrait(layer, BestPlayer(layer->customName[8] == 'R'));
}

void PlayerCompName(ShellLayer* layer)
{
    char text[kTextSize];
    // Here the side letter comes first, "Lname" for home and "Rname" for away. The name is fitted
    // to the layer's own font and width.
    FrontEnd_FitPlayerName(text, kTextSize, BestPlayer(layer->customName[0] == 'R'), layer->font,
                           Shell_GetLayerWidth(layer), 1);
    if (text[0])
        Shell_DrawLayerText(layer, text);
}

const ShellLayerCallBackEntry kPlayerCompLayers[] = {
    {"alogo", PlayerCompLogo},
    {"hlogo", PlayerCompLogo},
    {"ateamlogobox", PlayerCompLogoBox},
    {"hteamlogobox", PlayerCompLogoBox},
    {"aTeamColor", ScoreTeamColour},
    {"hTeamColor", ScoreTeamColour},
    {"portraitL", PlayerCompPortrait},
    {"portraitR", PlayerCompPortrait},
    {"Lname", PlayerCompName},
    {"Rname", PlayerCompName},
    {nullptr, nullptr},
};

void PlayerCompCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row < 0 || row >= kPlayerRowCount)
        return;
    const int which = GridIndex(gs_playerGrids, grid);
    char text[kTextSize];
    if (which == 0) {
        ShellGrid_DrawCellText(grid, row, column, kPlayerRows[row].label, kPlainText);
        return;
    }
    if (which < 0)
        return;
    // Index 2 is grid3, the away player, in line with the R layers; grid2 is the home player. The
    // block is one less than the period, so half-time reads 2 - 1 = 1 and the end of regulation 3
    // - 1 = 2. Block 0 is the one the other two statistics panels use.
    EndPanel_FormatPlayerRow(text, kTextSize, row, BestPlayer(which == 2), PeriodNow() - 1);
    ShellGrid_DrawCellText(grid, row, column, text, kPlainText);
}

void PlayerCompEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShPlayerComparisonScreen, kPlayerCompLayers);
    const GridSetup setup = {"ShPlayerComparison_Game", PlayerCompCell, uint32_t(kPlayerRowCount), -1, 0};
    SetUpGrids(&g_ShPlayerComparisonScreen, setup, gs_playerGrids);
    g_PlayerCompPanelShown = 0;
}

void PlayerCompDraw(ShellObject* shell) { DrawPanel(shell, g_EndPanelStagePlayerComp); }

// Forgets the grids, so a cell callback that still arrives finds index -1 and draws nothing. The
// shown flag is not cleared here, unlike in the leave handlers of 912 and 913; if the panel went
// another way, HidePanel's test of the top screen stops a second removal.
void PlayerCompLeave(ShellObject*)
{
    for (ShellGrid*& grid : gs_playerGrids)
        grid = nullptr;
}

const ShellEventEntry kPlayerCompEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PlayerCompEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, PlayerCompLeave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, NoUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, PlayerCompDraw},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Screen 913: the team comparison of the whole game so far

ShellGrid* gs_teamGrids[3] = {};
// Taken once on entry and kept while the screen is up, whereas 910 and 911 ask the settings again
// at each draw. The screen borrows these records and does not free them.
const TeamRecord* gs_teamAway = nullptr;
const TeamRecord* gs_teamHome = nullptr;
int gs_teamRows = 0;

void TeamCompLogo(ShellLayer* layer)
{
    if (const TeamRecord* team = IsAwayLayer(layer) ? gs_teamAway : gs_teamHome)
        FrontEnd_SetLayerTeamLogo(layer, team->id);
}

void TeamCompLogoBox(ShellLayer* layer)
{
    if (const TeamRecord* team = IsAwayLayer(layer) ? gs_teamAway : gs_teamHome)
        FrontEnd_SetLayerTeamColor(layer, team->id);
}

void TeamCompTitle(ShellLayer* layer)
{
    // A period other than 2 counts as final, overtime included.
    Shell_DrawLayerText(layer, PeriodNow() == kHalftimePeriod ? "HALFTIMEstats" : "FINALstats");
}

const ShellLayerCallBackEntry kTeamCompLayers[] = {
    {"hteamlogobox", TeamCompLogoBox},
    {"hlogo", TeamCompLogo},
    {"ateamlogobox", TeamCompLogoBox},
    {"alogo", TeamCompLogo},
    {"title", TeamCompTitle},
    {nullptr, nullptr},
};

void TeamCompCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row < 0 || row >= gs_teamRows)
        return;
    const int which = GridIndex(gs_teamGrids, grid);
    if (which == 0) {
        ShellGrid_DrawCellText(grid, row, column, kTeamLabels[row], kWhite);
        return;
    }
    if (which < 0)
        return;
    // grid2 the away team, grid3 the home team.
    const int side = which == 2 ? 0 : 1;
    // No figures are drawn for a side whose team was missing on entry, while the label grid,
    // handled above, is drawn regardless.
    if (!(side == 0 ? gs_teamHome : gs_teamAway))
        return;
    char text[kTextSize];
    if (EndPanel_FormatTeamRow(text, kTextSize, row, side))
        ShellGrid_DrawCellText(grid, row, column, text, kWhite);
}

void TeamCompEnter(ShellObject*)
{
    gs_teamAway = Settings_GetAwayTeam();
    gs_teamHome = Settings_GetHomeTeam();
    gs_teamRows = 0;
    while (kTeamLabels[gs_teamRows])
        ++gs_teamRows;
    Shell_SetLayerCallBacks(&g_ShTeamComparisonScreen, kTeamCompLayers);
    // The rows must be counted before this point: the same number sizes the grids and is the limit
    // TeamCompCell checks against.
    const GridSetup setup = {"ShTeamComparison_Game", TeamCompCell, uint32_t(gs_teamRows), 0, 1};
    SetUpGrids(&g_ShTeamComparisonScreen, setup, gs_teamGrids);
}

// Left by Triangle or by the presentation: either way it is no longer
// shown, so a later hide finds nothing of it to remove.
void TeamCompLeave(ShellObject*)
{
    g_TeamCompPanelShown = 0;
    for (ShellGrid*& grid : gs_teamGrids)
        grid = nullptr;
}

void TeamCompDraw(ShellObject* shell) { DrawPanel(shell, g_EndPanelStageTeamComp); }

void TeamCompInput(ShellObject* shell, int32_t controller)
{
    // There is no owner test: Triangle from whichever controller the event names closes the panel,
    // and TeamCompLeave then clears the shown flag.
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

const ShellEventEntry kTeamCompEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, TeamCompEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, TeamCompLeave},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, TeamCompDraw},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, TeamCompInput},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Screen 912: the player of the game, asked for again at every drawing

ShellGrid* gs_potgGrids[3] = {};

const PlayerRecord* PotgPlayer() { return Game_GetPlayerOfTheGame(); }

// The team follows from the player's side, 0 for home, so it can't disagree with the portrait and
// name. With no player it is null, and the logo callbacks then leave their layers alone.
const TeamRecord* PotgTeam()
{
    const PlayerRecord* player = PotgPlayer();
    if (!player)
        return nullptr;
    return player->side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

void PotgLogo(ShellLayer* layer)
{
    if (const TeamRecord* team = PotgTeam())
        FrontEnd_SetLayerTeamLogo(layer, int(team->id));
}

void PotgLogoBox(ShellLayer* layer)
{
    if (const TeamRecord* team = PotgTeam())
        FrontEnd_SetLayerTeamColor(layer, int(team->id));
}

void PotgPortrait(ShellLayer* layer)
{
    if (const PlayerRecord* player = PotgPlayer())
        FrontEnd_SetLayerPortrait(layer, player);
}

void PotgName(ShellLayer* layer)
{
    if (const PlayerRecord* player = PotgPlayer())
        FrontEnd_DrawPlayerName(layer, player);
}

void PotgNumber(ShellLayer* layer)
{
    const PlayerRecord* player = PotgPlayer();
    if (!player || !layer)
        return;
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "#%d", int(player->jersey));
    Shell_DrawLayerText(layer, text);
}

const ShellLayerCallBackEntry kPotgLayers[] = {
    {"hlogo", PotgLogo},
    {"hteamlogobox", PotgLogoBox},
    {"portraitL", PotgPortrait},
    {"playerofgame", PotgName},
    {"playerofgameNumber", PotgNumber},
    {nullptr, nullptr},
};

void PotgCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row < 0 || row >= kPlayerRowCount)
        return;
    // Tested before the labels as well, so without a player the whole grid stays empty instead of
    // listing labels with no figures.
    if (!PotgPlayer())
        return;
    const int which = GridIndex(gs_potgGrids, grid);
    if (which == 0) {
        ShellGrid_DrawCellText(grid, row, column, kPlayerRows[row].label, kPlainText);
        return;
    }
    // There is one subject here, so figures go to grid2; grid3, if the screen has it, is set up
    // like the others but gets no text.
    if (which != 1)
        return;
    char text[kTextSize];
    EndPanel_FormatPotgRow(text, kTextSize, row);
    ShellGrid_DrawCellText(grid, row, column, text, kPlainText);
}

void PotgEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShPotgStatsScreen, kPotgLayers);
    const GridSetup setup = {"ShPotgStats_Game", PotgCell, uint32_t(kPlayerRowCount), 0, 0};
    SetUpGrids(&g_ShPotgStatsScreen, setup, gs_potgGrids);
}

// However it goes (its hide, or a back by another screen), it is no longer
// shown, so a later hide removes nothing.
void PotgLeave(ShellObject*)
{
    g_PotgStatsPanelShown = 0;
    for (ShellGrid*& grid : gs_potgGrids)
        grid = nullptr;
}

// Reads the pad so that nothing below acts on it, and does nothing.
void PotgInput(ShellObject*, int32_t controller) { (void)Input_GetPressed(controller, 0); }

const ShellEventEntry kPotgEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PotgEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, PotgLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PotgInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// The Show functions reach these screens by number, while HidePanel compares the top of the stack
// with their addresses, so both must mean the same screen for a panel to be removed.
ShellScreen g_ShScoreStatusScreen = {kScoreEvents, Shell_DefaultScreenCallBack, SCREEN_SCORE_STATUS};
ShellScreen g_ShPlayerComparisonScreen = {kPlayerCompEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_COMPARISON};
ShellScreen g_ShTeamComparisonScreen = {kTeamCompEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_COMPARISON};
ShellScreen g_ShPotgStatsScreen = {kPotgEvents, Shell_DefaultScreenCallBack, SCREEN_POTG_STATS};

// ---------------------------------------------------------------------------
// Opening and closing, for the presentation

void EndPanel_ShowScorePanel()
{
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_STATUS);
    // Set after the goto because ScoreEnter clears it. The stage flag below is needed too, since
    // ScoreDraw draws nothing while it is 0.
    g_ScorePanelShown = 1;
    g_EndPanelStageScore = 1;
}

void EndPanel_HideScorePanel() { HidePanel(&g_ScorePanelShown, &g_ShScoreStatusScreen); }

void EndPanel_ShowPlayerComparison()
{
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_COMPARISON);
    // Same order as for the score panel: PlayerCompEnter clears this flag, so it is set after the
    // goto.
    g_PlayerCompPanelShown = 1;
    g_EndPanelStagePlayerComp = 1;
}

void EndPanel_HidePlayerComparison() { HidePanel(&g_PlayerCompPanelShown, &g_ShPlayerComparisonScreen); }

void EndPanel_ShowTeamComparison()
{
    Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_COMPARISON);
    g_TeamCompPanelShown = 1;
    // Raises this panel's own stage and does not lower the others, as do the two functions above.
    g_EndPanelStageTeamComp = 1;
}

void EndPanel_HideTeamComparison() { HidePanel(&g_TeamCompPanelShown, &g_ShTeamComparisonScreen); }

void EndPanel_ShowPotgStats()
{
    // Uses Shell_GotoScreen, not the Now form of the other panels. PotgEnter does not touch the
    // shown flag, so the value set below holds whether or not the entry has run by then.
    Shell_GotoScreen(g_Shell, SCREEN_POTG_STATS);
    g_PotgStatsPanelShown = 1;
}

// Passes Shell_Back in place of the default Shell_BackNow, to pair with the goto that opened the
// panel.
void EndPanel_HidePotgStats() { HidePanel(&g_PotgStatsPanelShown, &g_ShPotgStatsScreen, Shell_Back); }

// ---------------------------------------------------------------------------
// What the panels print

const char* EndPanel_GetCaption()
{
    const int period = PeriodNow();
    // Tested first, so half-time is named whatever the score.
    if (period == kHalftimePeriod)
        return "HALFTIME";
    // A difference in score means the game is over in whichever period: 70 to 68 in period 4 reads
    // END OF GAME. A level 70 to 70 reads END OF REGULATION in period 3 and END OF OVERTIME in
    // period 4.
    if (ScoreOf(0) != ScoreOf(1))
        return "END OF GAME";
    return period == kRegulationEndPeriod ? "END OF REGULATION" : "END OF OVERTIME";
}

int EndPanel_GetPlayerRowCount() { return kPlayerRowCount; }
const char* EndPanel_GetPlayerRowLabel(int row)
{
    return row >= 0 && row < kPlayerRowCount ? kPlayerRows[row].label : nullptr;
}

// Prints two counts as "5/9" when the row has an attempted function, and otherwise one count such
// as "12". The text is emptied before the row is checked, so a row outside the table leaves an
// empty string. The block goes straight to the counting functions: 911 passes the period less one,
// 912 passes 0.
void EndPanel_FormatPlayerRow(char* out, int size, int row, const PlayerRecord* player, int block)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (row < 0 || row >= kPlayerRowCount)
        return;
    const GameStatBlock* stats = InGameStats_OfPlayer(player);
    const PlayerRow& r = kPlayerRows[row];
    if (r.attempted)
        ZkString_PrintfMax(out, size, "%u/%u", r.made(stats, block), r.attempted(stats, block));
    else
        ZkString_PrintfMax(out, size, "%u", r.made(stats, block));
}

void EndPanel_FormatPotgRow(char* out, int size, int row)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    // With no player of the game the text stays empty and the row formatter is not called.
    if (const PlayerRecord* player = Game_GetPlayerOfTheGame())
        EndPanel_FormatPlayerRow(out, size, row, player, 0);
}

// Returns 1 once text has been written, which TeamCompCell waits for before it draws. A row
// outside the table or a side without statistics gives 0 and an empty string. The figures come
// from block 0.
int EndPanel_FormatTeamRow(char* out, int size, int row, int side)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    // Bounded by the table itself and not by gs_teamRows, so it works even when the screen has not
    // been entered yet.
    if (row < 0 || row >= int(sizeof kTeamRows / sizeof kTeamRows[0]))
        return 0;
    const GameStatBlock* stats = InGameStats_OfTeam(side);
    if (!stats)
        return 0;
    const TeamRow& r = kTeamRows[row];
    if (r.ratio)
        InGameStats_FormatPercent(out, size, r.ratio(stats, 0));
    else
        ZkString_PrintfMax(out, size, "%u", r.count(stats, 0));
    return 1;
}
