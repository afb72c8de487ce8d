// Next season's roster (screen 120): the players who stay, the recruits who
// have committed and the slots still open, read from the user team's
// recruiting record.
#include "Game/career_screens/ShRecruiting.h"

#include <algorithm>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr int kCellText = 64;
constexpr int32_t kLeft = SHELL_JUSTIFY_LEFT;
constexpr int32_t kCentre = SHELL_JUSTIFY_CENTRE;
// A slot whose last name is exactly this text counts as open, so the spelling and spaces must
// match the stored name.
constexpr char kNeededMark[] = "> NEEDED <";

// The values are grid column numbers, so their order must match kHeaders and kColumns.
// ShRecruiting_FormatCell also relies on the name and position coming first.
enum RecruitingColumn : int {
    kColumnName,
    kColumnPosition,
    kColumnYear,
    kColumnOverall,
    kColumnOffence,
    kColumnDefence,
    kColumnHeight,
    kColumnWeight,
};

const char* const kHeaders[kShRecruitingColumns + 1] = {"PLAYERS", "POS", "YEAR", "OVR", "OFF",
                                                        "DEF",     "HGT", "WGT",  nullptr};
// ShRecruiting_Enter takes only the width and justification from these entries.
const ShellGridColumnDef kColumns[kShRecruitingColumns] = {
    {-1, 0, nullptr, 140, kLeft, 0},  {-1, 0, nullptr, 36, kCentre, 0}, {-1, 0, nullptr, 60, kCentre, 0},
    {-1, 0, nullptr, 50, kCentre, 0}, {-1, 0, nullptr, 50, kCentre, 0}, {-1, 0, nullptr, 50, kCentre, 0},
    {-1, 0, nullptr, 50, kCentre, 0}, {-1, 0, nullptr, 50, kCentre, 0},
};
// Indexed by class year less one, so year 1 is "FR" and year 4 is "SR".
const char* const kClassNames[] = {"FR", "SO", "JR", "SR"};

ShellGrid* gs_grid = nullptr;

int UserTeamIndex()
{
    const TeamRecord* team = Roster_FindTeamById(FrontEnd_GetCurrentUserTeam());
    // Falls back to index 0 when the user's team has no record, so the logo layers still get an
    // index.
    return team ? Roster_GetTeamIndex(team) : 0;
}

void RecruitingLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeamIndex()); }
void RecruitingLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeamIndex()); }

const ShellLayerCallBackEntry kRecruitingLayers[] = {
    {"week", RecruitScreens_DrawWeek},
    {"hnick", RecruitingLogo},
    {"hteamlogobox", RecruitingLogoBox},
    {nullptr, nullptr},
};

bool IsNeeded(const RosterSlotEntry& e)
{
    // One byte longer than the stored field, so a name that fills the field completely still gets
    // its terminator.
    char last[sizeof e.lastName + 1];
    RecruitScreens_CopyName(last, sizeof last, e.lastName, sizeof e.lastName);
    // Either sign is enough for an open slot: the vacancy flag or the mark stored as the last
    // name.
    return e.vacancy || ZkString_CompareSensitive(last, kNeededMark) == 0;
}

// A rating of the slot's player as a whole number, at most 100.
int Rating(float (*rating)(const PlayerRecord*), int row)
{
    // The recruit layer keeps the user's school by its team number.
    const PlayerRecord* player = Save_GetSlotPlayer(FrontEnd_GetCurrentUserTeam() * kRecruitRosterEntries + row);
    // Ratings are fractions and the cast drops the remainder: 0.875 becomes 87, and 1.05 is held
    // at 100. A slot without a player gives 0. There is no lower limit.
    return player ? std::min(100, int(rating(player) * 100.0f)) : 0;
}

void ShRecruiting_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // TRIANGLE pressed together with CROSS is ignored; only TRIANGLE without it leaves the screen.
    if ((pressed & kMenuPadTriangle) && !(pressed & kMenuPadCross))
        Shell_Back(shell);
}

// Nothing has to be reloaded here, because each cell reads its roster entry again whenever it is
// drawn.
void ShRecruiting_BecameTop() {}

const ShellEventEntry kRecruitingEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, ShRecruiting_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_VOID, ShRecruiting_BecameTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShRecruiting_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitingScreen = {kRecruitingEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUITING};

void ShRecruiting_Enter()
{
    // Done before the grid is looked up, so the week and logo layers are set even when the screen
    // has no grid.
    Shell_SetLayerCallBacks(&g_ShRecruitingScreen, kRecruitingLayers);
    bool noGrid = false;
    // The result is kept even when it is null, so ShRecruiting_GetGrid does not hand out the grid
    // of an earlier visit.
    gs_grid = ShellGrid_FindOnLayer(&g_ShRecruitingScreen, "grid1", "ShRecruiting.c", &noGrid);
    ShellGrid* grid = gs_grid;
    if (!grid)
        return;
    // Initialising comes before all the settings that follow, and the refresh comes after them,
    // once rows, columns and widths are known.
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, ShRecruiting_DrawCell);
    ShellGrid_SetColumnHeaders(grid, kHeaders);
    ShellGrid_SetNumRows(grid, kShRecruitingRows);
    ShellGrid_SetNumColumns(grid, kShRecruitingColumns);
    ShellGrid_SetRowSelect(grid, 0);
    ShellGrid_SetColumnSelect(grid, 0);
    for (int c = 0; c < kShRecruitingColumns; ++c) {
        ShellGrid_SetColumnWidth(grid, c, kColumns[c].width);
        ShellGrid_SetColumnJustify(grid, c, kColumns[c].justification);
    }
    ShellGrid_Refresh(grid);
}

ShellGrid* ShRecruiting_GetGrid() { return gs_grid; }

void ShRecruiting_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (!grid)
        return;
    char text[kCellText];
    uint32_t colour = kShRecruitingColour;
    // The cell's font and the column's width go along because the name column shortens its text to
    // fit. A result of 0 means there is nothing to draw.
    if (ShRecruiting_FormatCell(text, kCellText, &colour, row, column, grid->cellFont,
                                ShellGrid_GetColumnWidth(grid, column)))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

int ShRecruiting_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font, int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    // A row without a roster entry leaves the text empty and the colour as the caller set it.
    const RosterSlotEntry* e = Recruit_GetUserRosterEntry(row);
    if (!e)
        return 0;
    const bool needed = IsNeeded(*e);
    // An open slot takes precedence over a newcomer: a vacant entry with class year 1 still gets
    // the needed colour.
    if (colour)
        *colour = needed ? kShRecruitingNeededColour
                         : e->classYear == 1 ? kShRecruitingNewColour : kShRecruitingColour;
    // An open slot shows only its mark and the position wanted. Columns 2 and up stay blank, as
    // there is no player to rate or measure, though the colour has been set by then.
    if (needed && column > kColumnPosition)
        return 0;
    switch (column) {
    case kColumnName: {
        // The extra byte leaves room for a terminator when the stored name fills its whole field.
        char first[sizeof e->firstName + 1];
        char last[sizeof e->lastName + 1];
        RecruitScreens_CopyName(first, sizeof first, e->firstName, sizeof e->firstName);
        RecruitScreens_CopyName(last, sizeof last, e->lastName, sizeof e->lastName);
        // An open slot has only its mark for a last name.
        Shell_FitNameToWidth(out, size, first[0] ? first : nullptr, last[0] ? last : nullptr, font, width);
        break;
    }
    case kColumnPosition:
        // Without an abbreviation the text stays empty, and the function returns 0.
        if (const char* abbrev = Recruit_GetPositionAbbrev(e->position))
            ZkString_PrintfMax(out, size, "%s", abbrev);
        break;
    // The clamp keeps the index within the four names: year 5 becomes 4 and reads "SR", while year
    // 0 becomes 1 and reads "FR".
    case kColumnYear:
        // A fifth-year player still reads as a senior.
        ZkString_PrintfMax(out, size, "%s", kClassNames[std::clamp(int(e->classYear), 1, 4) - 1]);
        break;
    // The ratings are looked up by row through the slot's player record, while the name, height
    // and weight come from the roster entry itself.
    case kColumnOverall: ZkString_PrintfMax(out, size, "%d", Rating(Player_GetOverallRating, row)); break;
    case kColumnOffence: ZkString_PrintfMax(out, size, "%d", Rating(Player_GetOffenseRating, row)); break;
    case kColumnDefence: ZkString_PrintfMax(out, size, "%d", Rating(Player_GetDefenseRating, row)); break;
    case kColumnHeight: RecruitScreens_FormatHeight(out, size, e->height); break;
    case kColumnWeight: ZkString_PrintfMax(out, size, "%d", int(e->weight)); break;
    default: return 0;
    }
    return out[0] != 0;
}
