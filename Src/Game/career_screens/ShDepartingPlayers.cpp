// Screen 123, the departing players: at a Legacy year end the players of
// each career user's team who graduate, are drafted, leave early for the
// pro league or transfer, one user's list after another; then the coach
// card, the offer of another school, or Power Recruit.
#include "Game/career_screens/ShDepartingPlayers.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// Both the stride between teams in the flat roster slot numbering and the number of slots
// BuildList scans. It equals kDepartingListSize, so a team whose whole roster leaves still fits
// the list.
constexpr int kSlotsPerTeam = 12;
constexpr int kCellText = 64;
constexpr uint32_t kCellColour = 0x80d2d2d2u;
constexpr int kNameColumnWidth = 160;
constexpr int kReasonColumnWidth = 200;
constexpr int kRatingColumnWidth = 70;

// The state of one user's visit to the screen. BuildList packs the leaving players into list[0] to
// list[count - 1], and every other part refers to a player by that row number. The pointers refer
// to roster records that the screen neither copies nor frees.
struct DepartingState {
    const PlayerRecord* list[kDepartingListSize];
    int32_t count;
    // The row whose player the portrait, name and other layers show. It stays at 0 for an empty
    // list, where Shown returns null.
    int32_t cursor;
    // Runs parallel to list by row: 1 when the player is among the draft picks. Filled in
    // BecameTop, not in BuildList.
    int32_t drafted[kDepartingListSize];
    // Set by BuildList from the current user's team, or -1 when that team isn't found. The logo,
    // colour and crest layers read it.
    int32_t team;              // team index
    // Null until SetUpGrids finds the second grid. It is kept so that the subtitle can ask which
    // column is current.
    ShellGrid* ratings;
};
DepartingState gs_departing = {};

const char* const kNameHeaders[] = {"NAME", nullptr};

// Turns a rating's index into a plain function, because the getter table holds function pointers
// that take only the player.
template <int Byte>
int RatingByte(const PlayerRecord* player)
{
    return player->ratings[Byte];
}

float OverallRating(const PlayerRecord* player) { return Player_GetOverallRating(player); }

// Converts a team id into the index used for roster slots, with -1 for an unknown id. BuildList
// depends on the -1 to skip its slot scan.
int TeamIndexOf(int teamId)
{
    const TeamRecord* team = Roster_FindTeamById(teamId);
    return team ? Roster_GetTeamIndex(team) : -1;
}

const PlayerRecord* Shown() { return ShDepartingPlayers_GetPlayer(gs_departing.cursor); }

// ---------------------------------------------------------------------------
// Layers

template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
constexpr ShellLayerDrawFn PlayerLayer = CareerScreen_DrawPlayerLayer<Shown, Draw>;

void TeamLogo(ShellLayer* layer, const PlayerRecord*) { FrontEnd_SetLayerTeamLogo(layer, gs_departing.team); }
void TeamColour(ShellLayer* layer, const PlayerRecord*) { FrontEnd_SetLayerTeamColor(layer, gs_departing.team); }
void TeamCrest(ShellLayer* layer, const PlayerRecord*) { FrontEnd_SetLayerTeamCrest(layer, gs_departing.team); }
void Portrait(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_SetLayerPortraitById(layer, player->id); }
void PlayerName(ShellLayer* layer, const PlayerRecord* player)
{
    char text[kCellText];
    FrontEnd_FitPlayerName(text, kCellText, player, layer->font, Shell_GetLayerWidth(layer), 1);
    if (text[0])
        Shell_DrawLayerText(layer, text);
}
void Jersey(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_DrawJersey(layer, player, 0); }
// Names the grid's current column in full, since the headers only have room for abbreviations.
// With column 3 current, the header reads "ShCl" and this layer "SHOT CLOSE".
void Subtitle(ShellLayer* layer, const PlayerRecord*)
{
    // Without a ratings grid the subtitle falls back to column 0, the reason for leaving.
    const int column = gs_departing.ratings ? ShellGrid_GetCurrentColumn(gs_departing.ratings) : 0;
    if (column >= 0 && column < kDepartingColumns)
        CareerScreen_DrawUpper(layer, kDepartingColumnNames[column]);
}
// The layer's own text is the pro league's; it stays empty here.
void EmptyText(ShellLayer* layer, const PlayerRecord*) { Shell_DrawLayerText(layer, ""); }

// Each entry wraps a drawing function so that it receives the player under the cursor. The list
// ends at the null entry, so new layers go above it.
const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", PlayerLayer<TeamLogo>},
    {"hteamlogobox", PlayerLayer<TeamColour>},
    {"portrait", PlayerLayer<Portrait>},
    {"schoolYear", PlayerLayer<FrontEnd_DrawClassYear>},
    {"weight", PlayerLayer<FrontEnd_DrawWeight>},
    {"height", PlayerLayer<FrontEnd_DrawHeight>},
    {"playername", PlayerLayer<PlayerName>},
    {"position", PlayerLayer<FrontEnd_DrawPosition>},
    {"recruitLogo", PlayerLayer<TeamCrest>},
    {"recruitlogo", PlayerLayer<TeamCrest>},
    {"subtitle", PlayerLayer<Subtitle>},
    {"PBL", PlayerLayer<EmptyText>},
    {"playernumber", PlayerLayer<Jersey>},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Grids

void DrawNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    FrontEnd_FitPlayerName(text, kCellText, ShDepartingPlayers_GetPlayer(row), grid->cellFont,
                           ShellGrid_GetColumnWidth(grid, column), 0);
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, kCellColour);
}

void DrawRatingCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    ShDepartingPlayers_FormatCell(text, kCellText, row, column);
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, kCellColour);
}

// Sets up the two grids that share the list's rows: names on the left, reason and ratings on the
// right. It must run after BuildList, because both row counts are taken from s.count.
void SetUpGrids()
{
    DepartingState& s = gs_departing;
    // Cleared first so that an early return can't leave a grid pointer from a previous entry for
    // Subtitle to use.
    s.ratings = nullptr;
    bool noGrid = false;
    ShellGrid* names = ShellGrid_FindOnLayer(&g_ShDepartingPlayersScreen, "grid1", "ShTeamSchedule.c", &noGrid);
    // Two outcomes are kept apart here: noGrid abandons both grids, while a null names without it
    // skips only the name grid and goes on to the ratings.
    if (noGrid)
        return;
    if (names) {
        ShellGrid_Init(names);
        ShellGrid_SetActive(names, 1);
        ShellGrid_SetCellCallBack(names, DrawNameCell);
        ShellGrid_SetColumnHeaders(names, kNameHeaders);
        ShellGrid_SetNumColumns(names, 1);
        ShellGrid_SetColumnWidth(names, 0, kNameColumnWidth);
        ShellGrid_SetColumnJustify(names, 0, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnSelect(names, 0);
        ShellGrid_ShowScrollBars(names, 0);
        ShellGrid_SetNumRows(names, s.count);
        ShellGrid_Refresh(names);
    }
    ShellGrid* ratings = ShellGrid_FindOnLayer(&g_ShDepartingPlayersScreen, "grid2", "ShPlayerRosters.c");
    if (!ratings)
        return;
    s.ratings = ratings;
    ShellGrid_Init(ratings);
    ShellGrid_SetActive(ratings, 1);
    ShellGrid_SetCellCallBack(ratings, DrawRatingCell);
    // The header array has one entry more than there are columns, a null that ends it, so a new
    // column needs a header, a long name and a getter at the same index.
    ShellGrid_SetColumnHeaders(ratings, kDepartingColumnHeaders);
    ShellGrid_SetNumColumns(ratings, kDepartingColumns);
    ShellGrid_SetNumRows(ratings, s.count);
    // Only the reason and overall columns get their own width. Reasons such as "Not enough playing
    // time" are far longer than a two-digit rating.
    ShellGrid_SetColumnWidth(ratings, 0, kReasonColumnWidth);
    ShellGrid_SetColumnJustify(ratings, 0, SHELL_JUSTIFY_CENTRE);
    ShellGrid_SetColumnWidth(ratings, 2, kRatingColumnWidth);
    ShellGrid_Refresh(ratings);
}

// Users count from 0. With two users, user 0 gives 1 < 2 and has a successor, while user 1 gives 2
// < 2 and is the last.
bool HasNextUser() { return FrontEnd_GetCurrentUser() + 1 < FrontEnd_GetUserCount(); }

void GotoNextUser(ShellObject* shell)
{
    // The user is advanced before the screen is entered again, because BuildList reads the current
    // user's team to choose whose players to list.
    FrontEnd_SetCurrentUser(FrontEnd_GetCurrentUser() + 1);
    Shell_GotoScreen(shell, SCREEN_DEPARTING_PLAYERS);
}

// Enter builds the list and the grids, and activation then works out the draft marks for the rows
// of that list. Drawing is left to the shell, which reaches the layer and cell callbacks.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShDepartingPlayers_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShDepartingPlayers_BecameTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShDepartingPlayers_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShDepartingPlayersScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_DEPARTING_PLAYERS};

const char* const kDepartingColumnHeaders[kDepartingColumns + 1] = {
    "Reason", "Pos",   "Rate",   "ShCl",   "ShMed", "Sh3Pt", "ShFT", "ShLy", "ShDnk", "DnkRng",
    "DnkSt",  "HndBl", "Ps",     "OffCl",  "Sh/Ps", "LwPst", "LwPstDef", "Def", "Blk", "Stl",
    "DefCl",  "RebOff", "RebDef", "Spd",   "St",    "Emt",   "Dur",  "Foul", "DefAwr", nullptr,
};

const char* const kDepartingColumnNames[kDepartingColumns] = {
    "Reason for Leaving", "Natural Position", "Overall Rating",   "Shot Close",      "Shot Medium",
    "Shot Three Point",   "Shot Free Throw",  "Shot Layup",       "Shot Dunk",       "Dunk Range",
    "Dunk Standing",      "Handle Ball",      "Pass",             "Offense Clutch",  "Shoot or Pass",
    "Low Post",           "Low Post Defense", "Defense",          "Block",           "Steal",
    "Defense Clutch",     "Rebound Offense",  "Rebound Defense",  "Speed",           "Stamina",
    "Emotion",            "Durability",       "Fouling",          "Defense Awareness",
};

// Indexed by column, with at most one getter set in each entry. Column 0 has none, which
// FormatCell takes to mean the reason. Rating bytes start at column 3, so byte 0 is column 3 and
// byte 25 is column 28.
const DepartingColumnGetter kDepartingColumnGetters[kDepartingColumns] = {
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, Position_GetAbbrevNarrow},
    {nullptr, OverallRating, nullptr},
    {RatingByte<0>, nullptr, nullptr},  {RatingByte<1>, nullptr, nullptr},  {RatingByte<2>, nullptr, nullptr},
    {RatingByte<3>, nullptr, nullptr},  {RatingByte<4>, nullptr, nullptr},  {RatingByte<5>, nullptr, nullptr},
    {RatingByte<6>, nullptr, nullptr},  {RatingByte<7>, nullptr, nullptr},  {RatingByte<8>, nullptr, nullptr},
    {RatingByte<9>, nullptr, nullptr},  {RatingByte<10>, nullptr, nullptr}, {RatingByte<11>, nullptr, nullptr},
    {RatingByte<12>, nullptr, nullptr}, {RatingByte<13>, nullptr, nullptr}, {RatingByte<14>, nullptr, nullptr},
    {RatingByte<15>, nullptr, nullptr}, {RatingByte<16>, nullptr, nullptr}, {RatingByte<17>, nullptr, nullptr},
    {RatingByte<18>, nullptr, nullptr}, {RatingByte<19>, nullptr, nullptr}, {RatingByte<20>, nullptr, nullptr},
    {RatingByte<21>, nullptr, nullptr}, {RatingByte<22>, nullptr, nullptr}, {RatingByte<23>, nullptr, nullptr},
    {RatingByte<24>, nullptr, nullptr}, {RatingByte<25>, nullptr, nullptr},
};
// Columns 0 to 2 are reason, position and overall. The other 26 must match the rating bytes, or a
// getter would read past the ratings or a rating would have no column.
static_assert(kDepartingColumns - 3 == kPlayerRatingCount, "one column a rating byte");

void ShDepartingPlayers_SetDraftChecked(int checked) { g_DepartingListPending = checked; }

int ShDepartingPlayers_GetCount() { return gs_departing.count; }
int ShDepartingPlayers_GetCursor() { return gs_departing.cursor; }

// The one bounds check for list rows. Both grids and the layers go through it, so an empty list or
// a stray row gives null instead of an old entry.
const PlayerRecord* ShDepartingPlayers_GetPlayer(int row)
{
    return row >= 0 && row < gs_departing.count ? gs_departing.list[row] : nullptr;
}

// Checked against the array size and not the count. Rows past the count read 0 once BecameTop has
// cleared the marks.
int ShDepartingPlayers_IsDrafted(int row)
{
    return row >= 0 && row < kDepartingListSize ? gs_departing.drafted[row] : 0;
}

// The draft mark matters only for the default case. A class 5 player in a marked row reads
// "Drafted by PBL" and in an unmarked row "Graduated", while a class 7 player reads "Left for PBL"
// whatever his mark.
const char* ShDepartingPlayers_GetReason(int classYear, int row)
{
    switch (classYear) {
    case 6:
    case 7:
    case 8: return "Left for PBL";
    case 9:
    case 10:
    case 11: return "Not enough playing time";
    default: return ShDepartingPlayers_IsDrafted(row) ? "Drafted by PBL" : "Graduated";
    }
}

void ShDepartingPlayers_FormatCell(char* out, int size, int row, int column)
{
    if (!out || size <= 0)
        return;
    // The text is emptied before the row and column are checked, so a rejected cell gives an empty
    // string, which DrawRatingCell then doesn't draw.
    out[0] = 0;
    const PlayerRecord* player = ShDepartingPlayers_GetPlayer(row);
    if (!player || column < 0 || column >= kDepartingColumns)
        return;
    const DepartingColumnGetter& g = kDepartingColumnGetters[column];
    if (g.intGetter) {
        ZkString_PrintfMax(out, size, "%d", g.intGetter(player));
    } else if (g.floatGetter) {
        // The overall rating is a fraction shown as a whole number, and the conversion drops the
        // remainder: 0.875 becomes 87.5 and shows as 87.
        ZkString_PrintfMax(out, size, "%d", int(g.floatGetter(player) * 100.0f));
    } else if (g.textGetter) {
        // The text getter takes the position byte and not the player. A null result prints as
        // empty text, since a null passed to "%s" is undefined.
        const char* text = g.textGetter(player->position);
        ZkString_PrintfMax(out, size, "%s", text ? text : "");
    } else {
        ZkString_PrintfMax(out, size, "%s", ShDepartingPlayers_GetReason(player->classYear, row));
    }
}

// Starts the list afresh for the current user and then opens the notice dialog. The dialog opens
// even when nobody is leaving, and its heading is filled in only if all the lookups succeed.
void ShDepartingPlayers_BuildList()
{
    DepartingState& s = gs_departing;
    s.count = 0;
    s.team = TeamIndexOf(FrontEnd_GetCurrentUserTeam());
    for (const PlayerRecord*& entry : s.list)
        entry = nullptr;
    // The team test sits in the loop condition, so an unknown team gives an empty list instead of
    // negative slot numbers.
    for (int slot = 0; slot < kSlotsPerTeam && s.team >= 0; ++slot) {
        // Slots are numbered straight through all teams. Team 3, slot 5 is 3 * 12 + 5 = 41.
        const PlayerRecord* player = Save_GetSlotPlayer(s.team * kSlotsPerTeam + slot);
        // Empty slots are skipped and the rows stay packed, so a row number is not a roster slot
        // number.
        if (player && player->classYear >= kDepartingFirstClass)
            s.list[s.count++] = player;
    }
    const int32_t handle = Dialog_Open(kDepartingNoticeDialog, -1, nullptr, nullptr, nullptr, nullptr, 1);
    const char* format = nullptr;
    const TeamRecord* team = Roster_GetTeam(s.team);
    // Any failure here leaves the dialog, if it opened, with the heading it already has.
    if (handle < 0 || !team || !Dialog_GetText(handle, kDialogSlotHeading, &format) || !format)
        return;
    char name[kCellText];
    // The team's name is stored as wide text, so it is converted before it can go through the
    // narrow "%s" formatting.
    Shell_WideToStringN(team->name.Get(), name, kCellText);
    char heading[kDialogTextSize];
    // The dialog's own heading serves as the format and is replaced by the result, so that text
    // has to carry one place for a string.
    ZkString_PrintfMax(heading, sizeof heading, format, name);
    Dialog_SetText(handle, kDialogSlotHeading, heading);
}

// The order matters: the list is built before the grids, which take their row counts from it.
void ShDepartingPlayers_Enter(ShellObject*)
{
    gs_departing.count = 0;
    gs_departing.cursor = 0;
    Shell_SetLayerCallBacks(&g_ShDepartingPlayersScreen, kLayers);
    ShDepartingPlayers_BuildList();
    SetUpGrids();
}

// Works out the draft marks each time the screen becomes top. Marks are cleared first, so without
// the pending flag every class 5 player reads as graduated.
void ShDepartingPlayers_BecameTop(ShellObject*)
{
    DepartingState& s = gs_departing;
    FrontEnd_SetUserSwitchLocked(1);
    for (int32_t& mark : s.drafted)
        mark = 0;
    if (!g_DepartingListPending)
        return;
    // The ranking comes from the computed award data, so it is asked for after Awards_Compute and
    // read before Awards_Free. Only the marks outlive that data.
    Awards_Compute();
    // Players are matched by id against the first 78 entries of the ranking. A null ranking leaves
    // all marks at 0.
    if (const AwardSortEntry* ranked = Awards_RankDraftPlayers())
        for (int row = 0; row < s.count; ++row)
            for (int pick = 0; pick < kDepartingDraftedPicks; ++pick)
                if (ranked[pick].id == s.list[row]->id)
                    s.drafted[row] = 1;
    Awards_Free();
}

// Moves the cursor on a press or a held repeat, but takes buttons on a fresh press only, so
// holding one can't run through several users' lists. A direction wins over a button in the same
// frame.
void ShDepartingPlayers_HandleInput(ShellObject* shell, int32_t controller)
{
    DepartingState& s = gs_departing;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        if (s.cursor > 0)
            --s.cursor;
    } else if (repeat & kMenuPadAnyDown) {
        // With an empty list the limit is -1, so the cursor can't leave 0.
        if (s.cursor < s.count - 1)
            ++s.cursor;
    } else if (pressed & kMenuPadCircle) {
        Shell_GotoScreen(shell, SCREEN_MEMCARD_806);
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        ShDepartingPlayers_Next(shell);
    }
}

// Leaves this user's list. Legacy mode asks its question first and goes on in OnCareerChoice. The
// other modes go straight to the next user, and after the last one only kFrontEndModeLegacyB has a
// further screen, the coach card, with the current user set back to 0.
void ShDepartingPlayers_Next(ShellObject* shell)
{
    const int mode = FrontEnd_GetGameMode();
    if (mode == kFrontEndModeLegacy) {
        // The shell travels as the dialog's data pointer, which is how OnCareerChoice gets it
        // back.
        Dialog_Open(kDepartingCareerDialog, -1, ShDepartingPlayers_OnCareerChoice, shell, nullptr, nullptr, 1);
    } else if (HasNextUser()) {
        GotoNextUser(shell);
    } else if (mode == kFrontEndModeLegacyB) {
        CoachCard_SetPage(1);
        Shell_GotoScreen(shell, SCREEN_COACH_CARD);
        FrontEnd_SetCurrentUser(0);
    }
}

// Answer 0 leads to the Legacy setup screen with the coach profile in mode 1. Any other answer
// goes on to the next user's list or, after the last user, to Power Recruit.
void ShDepartingPlayers_OnCareerChoice(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    // A null data pointer falls back to the global shell, so the callback also works when opened
    // without one.
    ShellObject* shell = data ? static_cast<ShellObject*>(data) : Shell_GetShell();
    // The screen stack is emptied before the next screen is entered, so none of these paths leaves
    // the departing list underneath to go back to.
    Shell_ClearScreens(shell);
    if (answer == 0) {
        CoachProfile_SetMode(1);
        Shell_GotoScreen(shell, SCREEN_LEGACY_SETUP);
    } else if (HasNextUser()) {
        GotoNextUser(shell);
    } else {
        Shell_GotoScreen(shell, SCREEN_POWER_RECRUIT);
    }
}
