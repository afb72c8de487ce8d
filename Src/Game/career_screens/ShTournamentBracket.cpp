/*
 * Builds, shows and runs a tournament bracket, with one set of state and handlers serving both the
 * conference and the national screen. Entering a screen builds a bracket if one is pending; Input
 * then moves the cursor or opens the round dialog, whose answer sets the phase to running. While
 * it runs, Update drives RunStep from game to game, simulating those without a play mark and
 * asking about the marked ones. A game that is played leaves for the team pick screen, and its
 * result is taken once the bracket is on top again. Draw moves the camera toward the cursor or the
 * running game before the layers paint the tree.
 */
#include "Game/career_screens/ShTournamentBracket.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/audio/Music.h"
#include "Game/career_screens/ShBracketBox.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"

namespace {

// Levels count outward from the final at 0, while rounds count inward toward it, so this level is
// round 0. With six levels, level 5 has 32 positions.
constexpr int kLastLevel = kBracketLevels - 1;
constexpr int kNationalTeams = 64;
constexpr int kUserOnlyMode = 4;
constexpr int kCareerPhaseYearEnd = 3;
constexpr int kOpeningRoundOccasion = 13;
constexpr int kOpeningRoundVenue = 29;
constexpr int kHomeCourt = -1;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 448;
constexpr int kBoxHalfWidth = 190;
constexpr float kBoxAnchorX = -190.0f, kBoxAnchorY = -40.0f;
constexpr uint32_t kConnectorColour = 0x807f7f7fu;
constexpr uint32_t kRegionNameColour = 0x80e0e0e0u;
constexpr uint32_t kUnplayedBoxColour = 0x407f4040u;
constexpr uint32_t kPlayedBoxColour = 0x407f7f7fu;
// Both pauses are counted down with the frame time in RunStep, and the fast flag cuts them to
// zero.
constexpr float kPreGamePause = 0.05f;
constexpr float kPostGamePause = 0.25f;
// Below this, a camera velocity or a remaining zoom step counts as rest; RunStep waits for both
// before it starts a game.
constexpr float kSettled = 0.001f;
// The largest change of zoom in one drawn frame. Going from 1 to 8 takes about 24 frames: 23 steps
// of 0.3 make 6.9, and the last step covers 0.1.
constexpr float kZoomStepLimit = 0.3f;
constexpr float kGameZoom = 8.0f;
constexpr float kRegionZoom = 2.0f;
// The pad's own left and right (the Shell's come from the stick).
constexpr uint32_t kPadLeft = 1u << 7, kPadRight = 1u << 5;
constexpr uint32_t kAnyLeft = kPadLeft | kShellButtonLeft, kAnyRight = kPadRight | kShellButtonRight;

enum BracketDialog : int32_t {
    kDialogTournamentRound = 11,
    kDialogMarkedGame = 12,
    kDialogTourneyOver = 28,
    kDialogLastConferenceOver = 29,
    kDialogYearOver = 30,
    kDialogSeasonRound = 36,
    kDialogLegacyRound = 37,
};

// The values are item positions in the marked game dialog, compared directly with what
// Dialog_FindChosenItem returns.
enum MarkedGameItem : int32_t { kGameItemPlay = 0, kGameItemSimulate = 1, kGameItemStop = 2 };

// What a round dialog item does. The action lists of the dialog definitions hold these values as
// plain numbers, so renumbering here changes what their items do.
enum RoundAction : int32_t {
    kActionRun = 0,
    kActionMarkAll = 1,
    kActionClearMarks = 2,
    kActionMarkUsers = 3,
    kActionRedrawField = 4,
    kActionRunToEnd = 5,
    kActionNothing = 6,
};

// Indexed by conference. A count of 0, as at 13 and 14, makes SimulateConference return without
// building a bracket.
constexpr int kConferenceTeamCounts[kBracketConferenceCount] = {
    8, 9, 8, 11, 12, 6, 8, 11, 12, 10, 10, 12, 9, 0, 0, 10, 13, 8, 11, 10, 8, 8, 8, 8, 8, 12, 12, 6, 8, 11, 8, 10,
};

// The order must match RegionLabelPosition: 0 and 1 are the left half from top to bottom, 2 and 3
// the right half.
const char* const kRegionNames[4] = {"West", "Midwest", "East", "South"};

// Venues of national rounds 0 and 1: the row is the year modulo 3, and each region has two entries
// in a row, one per half of its games.
constexpr int kFirstWeekendVenues[3][8] = {
    {211, 243, 90, 349, 41, 341, 252, 263},
    {207, 242, 79, 354, 153, 15, 86, 344},
    {316, 234, 130, 349, 268, 248, 232, 90},
};
// Venues of national rounds 2 and 3, by year modulo 3 and then by region.
constexpr int kRegionalVenues[3][4] = {{95, 353, 161, 347}, {235, 196, 345, 348}, {208, 117, 51, 92}};
constexpr int kFinalFourVenues[3] = {350, 347, 342};
// Indexed by conference; -1 equals kHomeCourt and so gives no neutral site.
constexpr int kConferenceVenues[kBracketConferenceCount] = {
    2, 14, 348, 356, 345, 343, 68, 342, 355, 97, 341, 120, 354, -1, -1, -1,
    357, 342, 341, 200, 210, 224, 349, 352, 244, 358, 348, -1, 348, 307, 313, 325,
};

// Maps the items of one round dialog to actions. Unused places in the list are zero, which is
// kActionRun, so an item must be checked against count before it is looked up.
struct RoundDialogDef {
    int32_t dialog;
    int32_t initialItem;
    int32_t count;
    int32_t actions[7];
};
// In this and the next two definitions the initial item is the one mapped to kActionNothing, so
// confirming without moving leaves the bracket as it is.
constexpr RoundDialogDef kSeasonRoundDialog = {kDialogSeasonRound, 5, 6, {0, 1, 2, 3, 5, 6}};
constexpr RoundDialogDef kLegacyRoundDialog = {kDialogLegacyRound, 2, 3, {0, 5, 6}};
constexpr RoundDialogDef kTournamentRoundDialog = {kDialogTournamentRound, 6, 7, {0, 1, 2, 3, 4, 5, 6}};

// The one view state of both screens, also handed out by pointer and as raw bytes;
// ShTournamentBracket_CheckRestoredState brings its values back into range.
BracketViewState s = {};
// Kept apart from the view state because ResetState copies it in; a new value has no effect on the
// bracket until then.
int s_storedConference = kBracketNoConference;
// Set by Draw and cleared by ResetState, so code that can run before the first draw falls back on
// Shell_GetShell.
ShellObject* s_shell = nullptr;
int s_nextConference = 0;
// GetRoundName returns this buffer, so its text lasts until the next call.
char s_heading[32];
// The record of the game sent out to be played. A home score of 255 means that no result has come
// back.
SeasonGame s_playedGame = {};
// Set while a played game is out: the bracket waits until it is the top
// screen again before it takes the result, so the frames of the fade out
// neither take a result that cannot be there yet nor move the run on.
int s_gameOut = 0;
// The game boxes push and pop screen 159 over the bracket while it draws;
// the bracket's "became top" is not a return then.
int s_drawingBoxes = 0;

// ---------------------------------------------------------------------------
// Bracket positions

int RoundOf(int level) { return kLastLevel - level; }
int Positions(int level) { return 1 << level; }
int StateAt(int level, int index) { return Tourney_GetGameState(RoundOf(level), index); }
int Exists(int level, int index) { return StateAt(level, index) != kTourneyGameNone; }
// A game whose teams are not known yet counts as unplayed too, so it can be marked before its
// teams are settled.
bool IsUnplayedState(int state) { return state == kTourneyGameTeamsUnknown || state == kTourneyGameUnplayed; }
// 1 on the right half (the final, level 0, reads as the left).
int SideOf(int level, int index) { return level > 0 ? (index >> (level - 1)) & 1 : 0; }

// The check for no team comes first so that an empty bracket side cannot match a user who has no
// team either.
int IsUserTeam(int team)
{
    if (team == kTourneyNoTeam)
        return 0;
    for (int u = 0; u < FrontEnd_GetUserCount(); ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            return 1;
    return 0;
}

int ConferenceOfTeam(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    return record ? int(record->conference) : -1;
}

// Gives an empty string for no team, no record or no name, so callers can compare and print
// without a null check.
const char* ShortName(int team)
{
    const TeamRecord* record = team == kTourneyNoTeam ? nullptr : Roster_GetTeam(team);
    return record && record->shortName.Get() ? record->shortName.Get() : "";
}

// Visits the slots from the first round to the final, by index within a round. The callback gets
// the bracket's own slot, so what it writes changes the bracket; PlaceUserTeam also relies on the
// order to settle ties.
template <typename Fn> void ForEachUnplayedSlot(Fn fn)
{
    for (int r = 0; r < kBracketLevels; ++r)
        for (int i = 0; i < Tourney_GetGamesInRound(r); ++i)
            if (IsUnplayedState(Tourney_GetGameState(r, i)))
                if (BracketSlot* slot = Tourney_GetSlot(r, i))
                    fn(slot, r, i);
}

// The first existing game of the round from `from` on, or the games' count.
int NextGameOfRound(int round, int from)
{
    const int games = Tourney_GetGamesInRound(round);
    int g = from < 0 ? 0 : from;
    while (g < games && Tourney_GetGameState(round, g) == kTourneyGameNone)
        ++g;
    // A result equal to the number of games tells RunStep that the round is finished.
    return g;
}

// Takes the round from the tournament code and goes to its first existing game, since a smaller
// field leaves gaps among the positions. Needs a built bracket.
void StartCurrentRound()
{
    s.round = Tourney_GetRound();
    s.game = NextGameOfRound(s.round, 0);
}

void SetMark(BracketSlot* slot, int on)
{
    if (on)
        slot->flags |= kBracketSlotPlayMark;
    else
        slot->flags &= uint8_t(~kBracketSlotPlayMark);
}

// Adds marks and takes none away. Update repeats it while autoMark is set, so that a user's team
// is also marked in the next round once it has advanced there.
void MarkUsersGames()
{
    ForEachUnplayedSlot([](BracketSlot* slot, int, int) {
        if (IsUserTeam(slot->teamA) || IsUserTeam(slot->teamB))
            SetMark(slot, 1);
    });
}

// Frees the previous bracket first, so slot pointers obtained earlier must not be used after this.
void BuildBracket(int teamCount, int conference, int national)
{
    Tourney_FreeBracket();
    Tourney_Init(teamCount, 4, kBracketLevels, conference, national);
}

// ---------------------------------------------------------------------------
// Occasion and venue

void SetOccasion()
{
    const int r = s.round, g = s.game;
    if (s.national) {
        static constexpr int kOccasions[4] = {6, 7, 8, 9};
        if (r <= 3 && r >= 0) {
            Settings_SetGameOccasion(kOccasions[r]);
            // Finds the region from the game's quarter of the round: with 8 games a quarter is 2,
            // so game 5 falls in quarter 2, which kRegionDetail maps to 2.
            const int quarterGames = Tourney_GetGamesInRound(r) / 4;
            static constexpr int kRegionDetail[4] = {1, 3, 2, 0};
            const int q = quarterGames > 0 ? g / quarterGames : 0;
            Settings_SetOccasionRound(kRegionDetail[q & 3]);
        } else if (r == 4) {
            Settings_SetGameOccasion(g == 0 ? 11 : 10);
        } else {
            Settings_SetGameOccasion(12);
        }
        return;
    }
    // The last two conference rounds have fixed values. The others depend on whether the round
    // before had any games: 3 if it had, 2 if this round is where the field starts.
    if (r == 5)
        Settings_SetGameOccasion(5);
    else if (r == 4)
        Settings_SetGameOccasion(4);
    else
        Settings_SetGameOccasion(Tourney_GetRoundGameCount(r - 1) != 0 ? 3 : 2);
}

// ---------------------------------------------------------------------------
// Camera and bracket space

void GamePosition(int level, int index, float* outX, float* outY)
{
    // The index bits below the top one are read from high to low, each moving the game up or down
    // by a step that shrinks to 0.45 of the last. National level 3, index 5 (binary 101): the top
    // bit puts it on the right, the next gives -0.5 and the last +0.225, so y is -0.275 and x is
    // 3/6 = 0.5.
    double y = 0.0, step = 0.5;
    for (int b = level - 2; b >= 0; --b) {
        y += ((index >> b) & 1) ? step : -step;
        step *= 0.45;
    }
    const int right = SideOf(level, index);
    // The national tree has the final in the middle and a half on either side. The conference tree
    // grows one way, with the final at x 0.5 and the two halves squeezed into the upper and lower
    // part of the same columns.
    if (s.national) {
        const float x = float(level) / 6.0f;
        *outX = right ? x : -x;
        *outY = float(y);
    } else {
        *outX = 0.5f - float(level) / 3.0f;
        *outY = level == 0 ? 0.0f : float(right ? y * 0.5 + 0.5 : y * 0.5 - 0.5);
    }
}

void RegionLabelPosition(int region, float* x, float* y)
{
    const bool right = region >= 2;
    *x = right ? 7.0f / 12.0f : -7.0f / 12.0f;
    *y = (region & 1) ? 0.5f : -0.5f;
}

// Shifts the index out to its first-round position, where eight positions make a region: level 3,
// index 5 becomes 20, and 20 / 8 is region 2. Below level 2 a game spans more than one region, so
// the result names just the first.
int RegionOf(int level, int index) { return ((index << (kLastLevel - level)) / 8) & 3; }

// Turns bracket space into pixels with the current camera. With the camera at the origin and zoom
// 1, (0.5, 0) becomes x 480 and y 244. The pixels are written even when the result is false, which
// DrawConnectors needs for lines that leave the screen.
bool ToPixels(float bx, float by, int* px, int* py)
{
    const float vx = (bx - s.cameraX) * s.zoom, vy = (by - s.cameraY) * s.zoom;
    *px = int(vx * float(kScreenWidth) / 2.0f + float(kScreenWidth) / 2.0f);
    *py = int(vy * (float(kScreenHeight) / 2.0f * 0.7f) + float(kScreenHeight) / 2.0f + 20.0f);
    // The limit lies beyond the screen edge at 1, so a box whose centre is just outside is still
    // drawn where it reaches in.
    return vx > -1.5f && vx < 1.5f && vy > -1.5f && vy < 1.5f;
}

// Besides the target it returns, this sets the focus point where the overview modes draw the
// enlarged cursor game. A run overrides the chosen view and follows its own game, leaving the
// focus as it was.
void CameraTarget(float* tx, float* ty, float* zoom)
{
    if (s.phase == BRACKET_PHASE_RUNNING) {
        GamePosition(kLastLevel - s.round, s.game, tx, ty);
        *zoom = kGameZoom;
        return;
    }
    switch (s.viewMode) {
    case BRACKET_VIEW_REGION:
        *zoom = kRegionZoom;
        // The final and semifinals belong to no single region, so the camera stays in the middle
        // for them.
        if (s.level < 2) {
            *tx = *ty = 0.0f;
            s.focusX = 0.0f;
            s.focusY = -0.3f;
        } else {
            const int q = RegionOf(s.level, s.cursor);
            RegionLabelPosition(q, tx, ty);
            float fx = 0.0f, fy = 0.0f;
            // Picks the region's outermost first-round game, the first for an upper region and the
            // last for a lower one: region 1 gives 8 + 7 = 15, region 2 gives 16. Its height alone
            // is used, to put the enlarged box near the region's outer edge.
            GamePosition(kLastLevel, q * 8 + 7 * (q % 2), &fx, &fy);
            s.focusX = q >= 2 ? 1.0f / 3.0f : -1.0f / 3.0f;
            s.focusY = fy;
        }
        return;
    case BRACKET_VIEW_GAME:
        GamePosition(s.level, s.cursor, tx, ty);
        *zoom = kGameZoom;
        return;
    default:
        *tx = *ty = 0.0f;
        *zoom = 1.0f;
        s.focusX = s.national ? 0.0f : 0.5f;
        s.focusY = -0.8f;
        return;
    }
}

// ---------------------------------------------------------------------------
// Drawing

void DrawBar(int x0, int y0, int x1, int y1)
{
    // The connectors also run upward and to the left, so the corners may arrive in either order.
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    Shell_DrawPixelRect(x0, y0, x1, y1, kConnectorColour);
}

void DrawConnectors()
{
    // Half the width of a game box at the current zoom: 190 pixels at zoom 8 and 23 at zoom 1.
    const int w0 = int(s.zoom * 0.125f * float(kBoxHalfWidth));
    for (int level = 1; level <= kLastLevel; ++level) {
        for (int i = 0; i < Positions(level); ++i) {
            if (!Exists(level, i))
                continue;
            float gx, gy, qx, qy;
            GamePosition(level, i, &gx, &gy);
            // The winner goes to index i / 2 one level in, so games 4 and 5 both lead to game 2.
            GamePosition(level - 1, i / 2, &qx, &qy);
            int ax, ay, bx, by;
            ToPixels(gx, gy, &ax, &ay);
            ToPixels(qx, qy, &bx, &by);
            const int w = gx < 0.0f ? -w0 : w0;
            const int x0 = ax + w, x1 = bx - w, mid = (x0 + x1) / 2;
            // Three bars make the bend: across to the middle, up or down to the winner's height,
            // then across to the next game.
            DrawBar(x0, ay - 1, mid, ay + 1);
            DrawBar(mid - 1, ay, mid + 1, by);
            DrawBar(mid, by - 1, x1, by + 1);
        }
    }
}

// Draws one box by showing the box screen over the bracket for a moment. With decorations 0, as
// for the enlarged cursor game, the selector and both side pieces are left out.
void DrawGameBox(int level, int index, int decorations, int px, int py)
{
    ShellObject* shell = s_shell;
    if (!shell)
        return;
    const int state = StateAt(level, index);
    const BracketSlot* slot = Tourney_GetSlot(RoundOf(level), index);
    const char* nameA = "";
    const char* nameB = "";
    char scoreA[16] = "", scoreB[16] = "";
    uint32_t colour = 0;
    switch (state) {
    case kTourneyGameTeamsUnknown: break;
    case kTourneyGameUnplayed:
        nameA = ShortName(slot->teamA);
        nameB = ShortName(slot->teamB);
        ZkString_PrintfMax(scoreA, sizeof scoreA, "%s", "--");
        ZkString_PrintfMax(scoreB, sizeof scoreB, "%s", "--");
        colour = kUnplayedBoxColour;
        break;
    case kTourneyGamePlayed:
        nameA = ShortName(slot->teamA);
        nameB = ShortName(slot->teamB);
        ZkString_PrintfMax(scoreA, sizeof scoreA, "%d", int(slot->scoreA));
        ZkString_PrintfMax(scoreB, sizeof scoreB, "%d", int(slot->scoreB));
        colour = kPlayedBoxColour;
        break;
    case kTourneyGameNone:
        nameA = nameB = "INVALID";
        ZkString_PrintfMax(scoreA, sizeof scoreA, "%s", "-");
        ZkString_PrintfMax(scoreB, sizeof scoreB, "%s", "-");
        break;
    default:
        nameA = nameB = "DEFAULT";
        ZkString_PrintfMax(scoreA, sizeof scoreA, "%s", "-");
        ZkString_PrintfMax(scoreB, sizeof scoreB, "%s", "-");
        break;
    }
    int seedA = 0, seedB = 0, mark = 0, played = 0;
    if (slot) {
        // National seeds are shown divided by four, rounding down, so four neighbouring values
        // share a number: 36 to 39 give 9.
        seedA = s.national ? slot->seedA / 4 : slot->seedA;
        seedB = s.national ? slot->seedB / 4 : slot->seedB;
        mark = slot->flags & kBracketSlotPlayMark;
        played = slot->scoreA != kTourneyNoScore;
    }
    const int side = SideOf(level, index);
    // The selector is hidden during a run, when the camera follows the running game instead of the
    // cursor.
    const int selector = level == s.level && index == s.cursor && decorations && s.phase != BRACKET_PHASE_RUNNING;
    // The side pieces depend on the half: the left one for the left half and for the whole
    // conference tree, the right one for the national right half. The national final gets both.
    const int left = decorations && (!s.national || side == 0 || level == 0);
    const int right = decorations && s.national && (side == 1 || level == 0);
    ShBracketBox_SetGame(nameB, nameA, scoreA, scoreB, selector, mark, left, right, colour, played, seedA, seedB);
    // Moves the drawing so that the box is centred on the given pixel. The offset also applies to
    // whatever is drawn next, so it has to go back to zero at the end.
    Shell_SetDrawOffset(float(px) + kBoxAnchorX, float(py) + kBoxAnchorY, 0.0f);
    Shell_SetScreenShowsBackground(SCREEN_BRACKET_PICKS, 0);
    s_drawingBoxes = 1;
    Shell_GotoScreenNow(shell, SCREEN_BRACKET_PICKS);
    Shell_Draw(shell);
    Shell_BackNow(shell);
    s_drawingBoxes = 0;
    Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
}

void DrawTree(ShellLayer*)
{
    // Names and scores appear once the zoom has come to rest on a single game; in the overviews
    // the boxes are too small for them.
    const int textsShown = (s.viewMode == BRACKET_VIEW_GAME || s.phase == BRACKET_PHASE_RUNNING) && s.zoomSettled;
    ShBracketBox_SetView(textsShown, s.zoom / 8.0f, s.clock);
    // Connectors are drawn before the boxes so that the boxes lie on top.
    DrawConnectors();
    for (int level = 0; level <= kLastLevel; ++level) {
        for (int i = 0; i < Positions(level); ++i) {
            if (!Exists(level, i))
                continue;
            float bx, by;
            int px, py;
            GamePosition(level, i, &bx, &by);
            if (ToPixels(bx, by, &px, &py))
                DrawGameBox(level, i, 1, px, py);
        }
    }
    const bool overview = s.viewMode == BRACKET_VIEW_WHOLE || s.viewMode == BRACKET_VIEW_REGION;
    if (overview && s.national) {
        ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
        for (int q = 0; q < 4; ++q) {
            float bx, by;
            int px, py;
            RegionLabelPosition(q, &bx, &by);
            if (ToPixels(bx, by, &px, &py))
                Shell_DrawTextCentered(kRegionNames[q], float(px), float(py - 12), kRegionNameColour, font, 1.0f);
        }
    }
    // Draws the cursor's game a second time at full size, with its texts, at the focus point set
    // by CameraTarget. In the whole national view the focus (0, -0.8) lands at pixel 320, 118.
    if (overview && s.phase != BRACKET_PHASE_RUNNING && s.zoomSettled && Exists(s.level, s.cursor)) {
        ShBracketBox_SetView(1, 1.0f, s.clock);
        int px, py;
        ToPixels(s.focusX, s.focusY, &px, &py);
        DrawGameBox(s.level, s.cursor, 0, px, py);
    }
}

void DrawRoundName(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerText(layer, ShTournamentBracket_GetRoundName());
}

void ConferenceLogo(ShellLayer* layer) { FrontEnd_SetLayerConferenceLogo(layer, s.conference); }
void ConferenceColour(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, s.conference); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, s.conference, 0); }

// Ties layer names to their drawing functions. The null pair ends the list and must stay last.
const ShellLayerCallBackEntry kConferenceLayers[] = {
    {"conflogo", ConferenceLogo}, {"conflogobox", ConferenceColour}, {"confname", ConferenceName},
    {"confcolor", ConferenceColour}, {"tree", DrawTree}, {"roundName", DrawRoundName}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry kNationalLayers[] = {
    {"tree", DrawTree}, {"roundName", DrawRoundName}, {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// The run

void TakeResult()
{
    // The result counts only while the front end still holds the word PlayCurrentGame stored;
    // otherwise, or with the score still at 255, the run is paused at this same game.
    const SeasonGame* entry = FrontEnd_GetTourneySlot() == kBracketGameSlotWord ? &s_playedGame : nullptr;
    BracketSlot* slot = Tourney_GetSlot(s.round, s.game);
    if (!entry || entry->homeScore == 255 || !slot) {
        // Continuing offers the same game again.
        s.phase = BRACKET_PHASE_PAUSED;
        s.runStep = BRACKET_RUN_WAIT_CAMERA;
        return;
    }
    // PlayCurrentGame sends team A out as the home team, so the home score belongs to side A.
    slot->scoreA = entry->homeScore;
    slot->scoreB = entry->awayScore;
    Tourney_AdvanceWinner(s.round, s.game);
}

// Stop is preselected, so confirming without a choice does not decide the game. Clearing the fast
// flag ends the loop in Update, and the run has to be sped up again afterwards.
void OpenGameDialog()
{
    Shell_CloseHelp();
    const int32_t handle = Dialog_Open(kDialogMarkedGame, -1, ShTournamentBracket_OnGameDialog,
                                       s_shell ? s_shell : Shell_GetShell(), nullptr, nullptr, 1);
    if (handle >= 0)
        Dialog_SetCurrentItem(handle, kGameItemStop);
    s.fast = 0;
}

// One step of the run: wait for the camera, pause and decide the game, pause again and pick the
// next one. Update calls it once a frame, or repeatedly within one frame while fast is set.
void RunStep(float seconds)
{
    // Once a run has taken a step the teams can no longer be edited; ResetState is what allows it
    // again.
    s.fieldEditing = 0;
    switch (s.runStep) {
    case BRACKET_RUN_WAIT_CAMERA:
        if ((s.cameraSettled && s.zoomSettled) || s.fast) {
            s.preGamePause = kPreGamePause;
            s.runStep = BRACKET_RUN_PRE_GAME;
        }
        break;
    case BRACKET_RUN_PRE_GAME: {
        s.preGamePause = s.fast ? 0.0f : s.preGamePause - seconds;
        if (s.preGamePause > 0.0f)
            break;
        const BracketSlot* slot = Tourney_GetSlot(s.round, s.game);
        // A position without a game (or one decided already) is passed over.
        if (slot && IsUnplayedState(Tourney_GetGameState(s.round, s.game))) {
            SetOccasion();
            // The step moves on to the pause after the game even when the dialog opens. Playing or
            // simulating therefore leads on to the next game, while stopping sets the step back so
            // that this one is offered again.
            if (slot->flags & kBracketSlotPlayMark) {
                OpenGameDialog();
            } else {
                Tourney_SimulateGame(s.round, s.game);
                s.decided = 1;
            }
        }
        s.postGamePause = kPostGamePause;
        s.runStep = BRACKET_RUN_POST_GAME;
        break;
    }
    case BRACKET_RUN_POST_GAME:
    default:
        s.postGamePause = s.fast ? 0.0f : s.postGamePause - seconds;
        if (s.postGamePause > 0.0f)
            break;
        s.runStep = BRACKET_RUN_WAIT_CAMERA;
        s.game = NextGameOfRound(s.round, s.game + 1);
        if (s.game < Tourney_GetGamesInRound(s.round))
            break;
        // A nonzero result means the tournament is over; otherwise the next round is now the
        // current one.
        if (Tourney_AdvanceRound()) {
            s.fast = 0;
            s.phase = BRACKET_PHASE_OVER;
            break;
        }
        // Moves the cursor one level in along the winner's path, so that it stays with the round
        // about to be played.
        if (s.level > 0) {
            --s.level;
            s.cursor /= 2;
        }
        // When running to the end, the next round starts at once. Otherwise the phase returns to
        // ready, and OpenRoundDialog picks the first game when the round dialog is opened.
        if (s.runToEnd) {
            StartCurrentRound();
        } else {
            s.fast = 0;
            s.phase = BRACKET_PHASE_READY;
        }
        break;
    }
}

// Hands the current game to the team pick screen with both teams preset, and leaves word for
// TakeResult. Nothing is written to the bracket's scores here.
void PlayCurrentGame(ShellObject* shell)
{
    BracketSlot* slot = Tourney_GetSlot(s.round, s.game);
    if (!slot)
        return;
    s.decided = 1;
    s_playedGame = SeasonGame{};
    s_playedGame.team = slot->teamA;
    s_playedGame.opponent = slot->teamB;
    // 255 stands for no result; TakeResult looks at the home score to tell whether the game was
    // finished.
    s_playedGame.homeScore = 255;
    s_playedGame.awayScore = 255;
    Tourney_SetSlotIntensity(slot);
    // Copied after the intensity call, so a change that call makes to the flags goes along with
    // the game.
    s_playedGame.flags = slot->flags;
    FrontEnd_SetTourneySlot(kBracketGameSlotWord);
    g_GameSettings.GameType = kGameTypeSeason;
    FrontEnd_SetPresetAwayTeam(slot->teamB);
    FrontEnd_SetPresetHomeTeam(slot->teamA);
    if (shell) {
        // The screens of the game work on a copy of the front end stack, so the bracket keeps its
        // place on the original; OnTop switches back to it.
        ShellStack_Copy(&shell->stacks, SHELL_STACK_FRONT_END, SHELL_STACK_MODAL);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_MODAL);
        Shell_GotoScreen(shell, SCREEN_TEAM_PICK);
    }
    // Both flags are needed: the first says that a result is due, the second holds Update back
    // until OnTop clears it.
    s.resultPending = 1;
    s_gameOut = 1;
}

// ---------------------------------------------------------------------------
// Input

int FindStep(int level, int from, int dir)
{
    // Finds the next existing game on this level, going round at the ends and skipping empty
    // positions; gives -1 when there is no other.
    const int n = Positions(level), half = n / 2;
    int i = from;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n before the second remainder keeps the index positive when stepping back from 0.
        int next = ((i + dir) % n + n) % n;
        // Keeps the step within its half of the national tree. On level 3, stepping down from 3
        // gives 4, which is on the other side, so (4 + 4) % 8 leads to 0.
        if (s.national && level > 0 && SideOf(level, next) != SideOf(level, from))
            next = (next + half) % n;
        i = next;
        if (i == from)
            return -1;
        if (Exists(level, i))
            return i;
    }
    return -1;
}

void MoveVertical(int dir)
{
    const int i = FindStep(s.level, s.cursor, dir);
    if (i < 0)
        return;
    s.cursor = i;
    // Remembers the branch, shifted left so that it can be read back at any level. With six
    // levels, cursor 11 on level 4 is stored as 44.
    s.path = s.cursor << (kBracketLevels - s.level);
    Snd_PlayMenuSound(1);
}

// Leaves the path as it is, so that MoveOutward can return to the branch the cursor came from.
void MoveInward()
{
    if (s.level > 0 && Exists(s.level - 1, s.cursor / 2)) {
        --s.level;
        s.cursor /= 2;
    }
}

void MoveOutward()
{
    const int target = s.level + 1;
    if (target > kLastLevel || Tourney_GetRoundGameCount(RoundOf(target)) == 0)
        return;
    // Reads the remembered branch at the outer level: from level 3, a path of 44 gives 44 >> 2 =
    // 11, the game the cursor left when it moved in to 5.
    int candidate = (s.path >> (kBracketLevels - target)) & (Positions(target) - 1);
    // The top index bit of the outer level is its half. It is forced to the cursor's own half,
    // because stepping from the final to a semifinal changes the cursor without touching the path.
    if (SideOf(s.level, s.cursor))
        candidate |= 1 << s.level;
    else
        candidate &= ~(1 << s.level);
    // A bye can leave the remembered game missing, so the other game feeding the same position is
    // tried before giving up.
    if (!Exists(target, candidate))
        candidate ^= 1;
    if (!Exists(target, candidate))
        return;
    s.level = target;
    s.cursor = candidate;
}

// Left and right mirror each other: toward the final from the half on the
// far side, away from it on the near side; the final opens its semifinal.
void MoveSideways(int right)
{
    // The conference tree leads to the final on its right, so right is inward throughout.
    if (!s.national) {
        if (right)
            MoveInward();
        else
            MoveOutward();
        return;
    }
    if (s.level == 0) {
        // At the final the direction doubles as the index: left is semifinal 0, right is semifinal
        // 1.
        if (Exists(1, right)) {
            s.level = 1;
            s.cursor = right;
        }
    } else if (SideOf(s.level, s.cursor) == right) {
        MoveOutward();
    } else {
        MoveInward();
    }
}

// The next team after `team` in name order (dir +1 or -1), wrapping.
int NextTeamByName(int team, int dir)
{
    // One pass keeps both the nearest name beyond the current one and the first name in the
    // direction, which is used when nothing lies beyond. With A, C and F, going on from F gives A,
    // and going back from A gives F. Multiplying by dir reverses the order.
    const char* current = ShortName(team);
    int best = -1, first = -1;
    const char* bestName = nullptr;
    const char* firstName = nullptr;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const TeamRecord* record = Roster_GetTeam(t);
        if (!record)
            continue;
        const char* name = ShortName(t);
        const int c = std::strcmp(name, current) * dir;
        if (c > 0 && (best < 0 || std::strcmp(name, bestName) * dir < 0)) {
            best = t;
            bestName = name;
        }
        if (first < 0 || std::strcmp(name, firstName) * dir < 0) {
            first = t;
            firstName = name;
        }
    }
    return best >= 0 ? best : first;
}

// Replaces one side of the cursor's game with the next team by name that is not in the bracket yet
// and, in a conference bracket, belongs to the conference. Empty sides stay empty.
void EditField(int sideB, int dir)
{
    BracketSlot* slot = Tourney_GetSlot(RoundOf(s.level), s.cursor);
    if (!slot || !s.fieldEditing)
        return;
    int16_t* side = sideB ? &slot->teamB : &slot->teamA;
    if (*side == kTourneyNoTeam)
        return;
    const int start = *side;
    int t = start;
    // Teams sharing a name could keep the walk from meeting the start again.
    for (int tries = 0; tries <= kSeasonTeamCount; ++tries) {
        t = NextTeamByName(t, dir);
        if (t < 0 || t == start)
            return;
        if (!Tourney_FindTeam(t) && (s.national || ConferenceOfTeam(t) == s.conference)) {
            *side = int16_t(t);
            // The team entries still describe the team just replaced, so they are reset and
            // registered again from the bracket.
            Tourney_ResetTeamEntries();
            Tourney_RegisterTeams();
            return;
        }
    }
}

void ToggleCursorMark()
{
    BracketSlot* slot = Tourney_GetSlot(RoundOf(s.level), s.cursor);
    if (slot && IsUnplayedState(StateAt(s.level, s.cursor))) {
        SetMark(slot, !(slot->flags & kBracketSlotPlayMark));
        Snd_PlayMenuSound(1);
    }
}

// At the year's end, modes other than the two legacy ones simply go back. The remaining cases ask
// first, and OnEndDialog does the work.
void OpenEndDialog(ShellObject* shell)
{
    int dialog;
    if (FrontEnd_GetCareerPhase() == kCareerPhaseYearEnd) {
        const int mode = FrontEnd_GetGameMode();
        if (mode != kFrontEndModeLegacy && mode != kFrontEndModeLegacyB) {
            Shell_Back(shell);
            return;
        }
        dialog = kDialogYearOver;
    } else {
        dialog = FrontEnd_IsLastConferenceTourney() ? kDialogLastConferenceOver : kDialogTourneyOver;
    }
    Dialog_Open(dialog, -1, ShTournamentBracket_OnEndDialog, shell, nullptr, nullptr, 1);
}

// Used both to open the dialog and to read its answer, so that an item number is looked up in the
// list it was chosen from.
const RoundDialogDef& RoundDialogOfMode()
{
    switch (FrontEnd_GetGameMode()) {
    case kFrontEndModeSeason:
    case kFrontEndModeLegacy: return kSeasonRoundDialog;
    case kFrontEndModeLegacyB: return kLegacyRoundDialog;
    default: return kTournamentRoundDialog;
    }
}

void Input(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const bool running = s.phase == BRACKET_PHASE_RUNNING;
    // The first match wins, so a call does one thing even with several buttons down. Movement and
    // team editing repeat while held; the other buttons act once per press.
    if (repeat & kMenuPadAnyUp) {
        MoveVertical(-1);
    } else if (repeat & kMenuPadAnyDown) {
        MoveVertical(1);
    } else if (repeat & kAnyLeft) {
        MoveSideways(0);
    } else if (repeat & kAnyRight) {
        MoveSideways(1);
    } else if (pressed & kMenuPadCross) {
        if (running)
            s.fast = 1;
        else if (FrontEnd_GetGameMode() != kUserOnlyMode)
            ToggleCursorMark();
    } else if (pressed & kMenuPadCircle) {
        // The views go round from whole to region to game. A conference bracket has no region view
        // and skips it.
        if (s.viewMode == BRACKET_VIEW_WHOLE)
            s.viewMode = s.national ? BRACKET_VIEW_REGION : BRACKET_VIEW_GAME;
        else if (s.viewMode == BRACKET_VIEW_REGION)
            s.viewMode = BRACKET_VIEW_GAME;
        else
            s.viewMode = BRACKET_VIEW_WHOLE;
    } else if (pressed & kMenuPadStart) {
        if (running)
            s.fast = 1;
        else if (s.phase == BRACKET_PHASE_OVER)
            OpenEndDialog(shell);
        else
            ShTournamentBracket_OpenRoundDialog();
    } else if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        EditField(0, (repeat & kMenuPadL1) ? -1 : 1);
    } else if (repeat & (kMenuPadL2 | kMenuPadR2)) {
        EditField(1, (repeat & kMenuPadL2) ? -1 : 1);
    } else if (pressed & kMenuPadTriangle) {
        // During a run this button speeds it up like the others and does not leave the screen.
        if (running)
            s.fast = 1;
        else
            Shell_Back(shell);
    }
}

// ---------------------------------------------------------------------------
// Events

void EnterBracket(int national)
{
    // Builds a bracket only when one is pending. Coming back from another screen finds the flag
    // cleared and keeps the bracket and the run as they were.
    if (FrontEnd_GetTourneyStartPending()) {
        ShTournamentBracket_ResetState();
        // Relies on ResetState having just copied the stored conference into the state.
        BuildBracket(national ? kNationalTeams : ShTournamentBracket_GetConferenceTeamCount(),
                     national ? 0 : s.conference, national);
        // Must be set before the user teams are placed, because that step uses it to decide
        // whether the conference matters.
        s.national = national;
        ShTournamentBracket_ResetView();
        FrontEnd_SetTourneyStartPending(0);
        ShTournamentBracket_PlaceUserTeams();
        StartCurrentRound();
    }
    s.national = national;
    s_gameOut = 0;
}

void EnterConference(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShConfBracketScreen, kConferenceLayers);
    EnterBracket(0);
}

void EnterNational(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShNationalBracketScreen, kNationalLayers);
    EnterBracket(1);
}

void Leave(ShellObject*) { Dialog_Close(); }

// Runs when the bracket is on top again. It releases the waiting result and, once the final has a
// score and a recap is due, moves on to the recap, or to the championship screen if a user's team
// won the national title.
void OnTop(ShellObject* shell)
{
    if (s_drawingBoxes || !shell)
        return;
    s_gameOut = 0;
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
    const BracketSlot* final = Tourney_GetSlot(kTourneyFinalRound, 0);
    if (!final || final->scoreA == kTourneyNoScore || !FrontEnd_GetRecapPending())
        return;
    int screen = SCREEN_TOURNEY_RECAP;
    if (s.national) {
        for (int u = 0; u < FrontEnd_GetUserCount(); ++u) {
            const int team = FrontEnd_GetUserTeam(u);
            if ((team == final->teamA && final->scoreA > final->scoreB) ||
                (team == final->teamB && final->scoreB > final->scoreA)) {
                FrontEnd_SetCurrentUser(u);
                screen = SCREEN_CHAMPIONSHIP_RESULT;
                break;
            }
        }
    }
    Shell_GotoScreen(shell, screen);
    // Cleared so that a later return to the bracket does not open the recap again.
    FrontEnd_SetRecapPending(0);
}

void Update(ShellObject* shell)
{
    // The national bracket cannot be used before the opening round, so Update sends the player
    // there until it has been played.
    if (s.national && !ShOpeningRound_IsPlayed()) {
        Shell_GotoScreenNow(shell, SCREEN_OPENING_ROUND);
        return;
    }
    g_TourneyNoRecord = 0;
    if (s.resultPending) {
        // The game is still out or fading away; neither its result nor the run may be touched yet.
        if (s_gameOut)
            return;
        TakeResult();
        s.resultPending = 0;
    }
    const float seconds = shell ? shell->frameTime : 0.0f;
    if (s.phase == BRACKET_PHASE_READY) {
        if (s.autoMark)
            MarkUsersGames();
    } else if (s.phase == BRACKET_PHASE_RUNNING) {
        // A dialog opened by the step clears fast and waits for its answer.
        do {
            RunStep(seconds);
            // Marks are renewed after each step, since the step may have moved a user's team into
            // a later slot that the same loop will soon reach.
            if (s.autoMark)
                MarkUsersGames();
        } while (s.fast && s.phase == BRACKET_PHASE_RUNNING && Dialog_GetOpenCount() == 0);
    }
}

void Draw(ShellObject* shell)
{
    if (!shell)
        return;
    s.clock += shell->frameTime;
    // The camera moves once per drawn frame by a fixed rule, not by the elapsed time, so its speed
    // follows the frame rate.
    ShTournamentBracket_StepCamera();
    // Must come before the screen is drawn: the tree layer's callback receives only the layer and
    // takes the shell from here.
    s_shell = shell;
    Shell_DrawScreen(shell);
}

const ShellEventEntry kConferenceEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, EnterConference},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, OnTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_END, 0},
};
const ShellEventEntry kNationalEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, EnterNational},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, OnTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_END, 0},
};

// Returns true when the value had to be replaced. An outside value becomes the fallback, not the
// nearest limit: a cursor of 40 with limits 0 to 31 and fallback 0 turns into 0.
template <typename T> bool ClampField(T* field, T low, T high, T fallback)
{
    if (*field >= low && *field <= high)
        return false;
    *field = fallback;
    return true;
}

// Bracket-space values stay small; anything else would overflow the whole
// pixels the drawing takes from them.
bool FiniteField(float* field, float fallback)
{
    if (std::isfinite(*field) && std::fabs(*field) < 1000.0f)
        return false;
    *field = fallback;
    return true;
}

} // namespace

ShellScreen g_ShConfBracketScreen = {kConferenceEvents, Shell_DefaultScreenCallBack, SCREEN_CONF_BRACKET};
ShellScreen g_ShNationalBracketScreen = {kNationalEvents, Shell_DefaultScreenCallBack, SCREEN_NATIONAL_BRACKET};

BracketViewState* ShTournamentBracket_GetView() { return &s; }
uint8_t* ShTournamentBracket_GetState() { return reinterpret_cast<uint8_t*>(&s); }
void ShTournamentBracket_SetConference(int conference) { s_storedConference = conference; }
int ShTournamentBracket_GetConference() { return s_storedConference; }
int ShTournamentBracket_GetRoundCount() { return kBracketLevels; }
SeasonGame* ShTournamentBracket_GetPlayedGame() { return &s_playedGame; }

int ShTournamentBracket_GetTeamCountOf(int conference)
{
    return conference >= 0 && conference < kBracketConferenceCount ? kConferenceTeamCounts[conference] : 0;
}

int ShTournamentBracket_GetConferenceTeamCount() { return ShTournamentBracket_GetTeamCountOf(s.conference); }

// Prepares the view and the run for a new bracket but leaves the round, game and national flag
// alone; callers set those afterwards.
void ShTournamentBracket_ResetState()
{
    // Provisional: ResetView replaces it with the outermost level that has games, which can be
    // known only after the bracket is built.
    s.level = kLastLevel;
    s.cursor = 0;
    s.path = 0;
    s.cameraX = s.cameraY = 0.0f;
    s.zoom = s.zoomApplied = 1.0f;
    s.velocityX = s.velocityY = 0.0f;
    s.zoomSettled = s.cameraSettled = 0;
    s.clock = 0.0f;
    s.viewMode = BRACKET_VIEW_WHOLE;
    s.phase = BRACKET_PHASE_READY;
    // A new bracket's run starts at its first game, whatever step an earlier
    // run stood at.
    s.runStep = BRACKET_RUN_WAIT_CAMERA;
    s.resultPending = 0;
    s.autoMark = 1;
    s.runToEnd = 0;
    s.fast = 0;
    s.conference = s_storedConference;
    // Teams can be edited only in tournament mode, and only until the first run step.
    s.fieldEditing = FrontEnd_GetGameMode() == kFrontEndModeTournament;
    s_shell = nullptr;
    s_gameOut = 0;
}

// Finds the outermost level with games, so that a small field does not open on an empty column; an
// empty bracket gives 0.
int ShTournamentBracket_GetFirstLevel()
{
    if (Tourney_GetRoundGameCount(0) != 0)
        return kLastLevel;
    for (int level = kLastLevel - 1; level >= 0; --level)
        if (Tourney_GetRoundGameCount(RoundOf(level)) != 0)
            return level;
    return 0;
}

void ShTournamentBracket_ResetView() { s.level = ShTournamentBracket_GetFirstLevel(); }

void ShTournamentBracket_StartTournament(int conference, int national)
{
    const bool tournamentMode = FrontEnd_GetGameMode() == kFrontEndModeTournament;
    if (national) {
        ShTournamentBracket_ResetState();
        ShOpeningRound_Reset();
        Tourney_FreeBracket();
        if (tournamentMode) {
            // Tournament mode brings the rankings up to date before the field is selected.
            Rpi_UpdateRankings(1);
            Rpi_SelectTournamentField(0);
        } else {
            Rpi_SelectTournamentField(1);
        }
        Tourney_Init(kNationalTeams, 4, kBracketLevels, 0, 1);
        s.national = 1;
        if (tournamentMode)
            ShTournamentBracket_PlaceUserTeams();
        ShTournamentBracket_ResetView();
    } else {
        // The order matters: ResetState copies this value into the state, and the team count and
        // bracket are then taken from there.
        ShTournamentBracket_SetConference(conference);
        ShTournamentBracket_ResetState();
        BuildBracket(ShTournamentBracket_GetConferenceTeamCount(), s.conference, 0);
        ShTournamentBracket_ResetView();
        s.national = 0;
        if (tournamentMode)
            ShTournamentBracket_PlaceUserTeams();
    }
    StartCurrentRound();
    s.decided = 0;
}

// Brings in user teams that appear in no unplayed game. A conference bracket takes only users of
// that conference.
void ShTournamentBracket_PlaceUserTeams()
{
    for (int u = 0; u < FrontEnd_GetUserCount(); ++u) {
        const int team = FrontEnd_GetUserTeam(u);
        bool present = false;
        ForEachUnplayedSlot([&](BracketSlot* slot, int, int) {
            if (slot->teamA == team || slot->teamB == team)
                present = true;
        });
        if (!present && (s.national || ConferenceOfTeam(team) == s.conference))
            ShTournamentBracket_PlaceUserTeam(team);
    }
    // Done once after the placements, so that the entries match the final set of teams.
    Tourney_ResetTeamEntries();
    Tourney_RegisterTeams();
}

// The user's team takes the place of the one with the highest seed number among the unplayed
// games. Other users' teams are passed over, and if no one else is left nothing changes.
void ShTournamentBracket_PlaceUserTeam(int team)
{
    int16_t* chosen = nullptr;
    int chosenSeed = 0, chosenRound = 0, chosenGame = 0;
    ForEachUnplayedSlot([&](BracketSlot* slot, int r, int i) {
        struct Side {
            int16_t* team;
            int seed;
        };
        const Side sides[2] = {{&slot->teamA, slot->seedA}, {&slot->teamB, slot->seedB}};
        for (const Side& side : sides) {
            if (*side.team == kTourneyNoTeam || IsUserTeam(*side.team))
                continue;
            // The strict comparison keeps the first of equal seeds: with 3, 15 and 15, the earlier
            // 15 is replaced.
            if (!chosen || side.seed > chosenSeed) {
                chosen = side.team;
                chosenSeed = side.seed;
                chosenRound = r;
                chosenGame = i;
            }
        }
    });
    if (!chosen)
        return;
    *chosen = int16_t(team);
    Game_DebugPrintf("%d,%d\n", chosenRound, chosenGame);
}

void ShTournamentBracket_BeginSimulateRemaining() { s_nextConference = 0; }

// Handles one conference per call so that the caller can show progress between calls: after the
// eighth of 32 it reports 0.25. Returns 1 when finished; BeginSimulateRemaining must come first to
// start over.
int ShTournamentBracket_SimulateNextConference(float* progress)
{
    if (s_nextConference < kBracketConferenceCount) {
        bool userConference = false;
        for (int u = 0; u < FrontEnd_GetUserCount(); ++u)
            if (ConferenceOfTeam(FrontEnd_GetUserTeam(u)) == s_nextConference)
                userConference = true;
        // A conference with a user's team is passed over but still counts toward the progress.
        if (!userConference)
            ShTournamentBracket_SimulateConference(s_nextConference);
        ++s_nextConference;
    }
    if (progress)
        *progress = float(s_nextConference) / float(kBracketConferenceCount);
    return s_nextConference >= kBracketConferenceCount ? 1 : 0;
}

// Builds its own bracket in place of the current one, so whatever bracket was there before is
// lost.
void ShTournamentBracket_SimulateConference(int conference)
{
    const int count = ShTournamentBracket_GetTeamCountOf(conference);
    if (count == 0)
        return;
    BuildBracket(count, conference, 0);
    // Rounds go in order because the winners of one are the teams of the next. Rounds without
    // games, as in a small field, are skipped without advancing.
    for (int r = 0; r < kBracketLevels; ++r) {
        bool any = false;
        for (int i = 0; i < Tourney_GetGamesInRound(r); ++i) {
            if (Tourney_GetGameState(r, i) == kTourneyGameNone)
                continue;
            Tourney_SimulateGame(r, i);
            any = true;
        }
        if (any)
            Tourney_AdvanceRound();
    }
}

// A team is alive while it stands in an unplayed game, so the champion no longer counts once the
// final is decided.
int ShTournamentBracket_IsTeamAlive(int team)
{
    int alive = 0;
    ForEachUnplayedSlot([&](BracketSlot* slot, int, int) {
        if (team != kTourneyNoTeam && (slot->teamA == team || slot->teamB == team))
            alive = 1;
    });
    return alive;
}

BracketSlot* ShTournamentBracket_GetCurrentSlot() { return Tourney_GetSlot(s.round, s.game); }

int ShTournamentBracket_GetVenue()
{
    const int r = s.round, g = s.game;
    if (s.national) {
        if (Settings_GetGameOccasion() == kOpeningRoundOccasion)
            return kOpeningRoundVenue;
        // Without a bracket game (or with a position outside it) there is
        // no site to go to.
        if (!Tourney_GetSlot(r, g))
            return kHomeCourt;
        // The second remainder keeps the row within 0 to 2 even for a negative year.
        const int y = ((Season_GetYear() % 3) + 3) % 3;
        // Brings the game back to its first-round position to find the region. Round 1, game 9
        // gives 18 / 8 = 2 and column 4; games 18 and 19 of round 0, which lead to it, give column
        // 4 too, so they share a site.
        const int q = ((g << r) / 8) & 3;
        switch (r) {
        case 0: return kFirstWeekendVenues[y][q * 2 + (g % 8) / 4];
        case 1: return kFirstWeekendVenues[y][q * 2 + (g % 4) / 2];
        case 2:
        case 3: return kRegionalVenues[y][q];
        default: return kFinalFourVenues[y];
        }
    }
    const int c = s.conference;
    if (c < 0 || c >= kBracketConferenceCount || !Tourney_GetSlot(r, g))
        return kHomeCourt;
    // Exceptions to the table: conference 6 plays round 3 at home, and conferences 0 and 21 play
    // their final there.
    if ((c == 6 && r == 3) || ((c == 0 || c == 21) && r == 5))
        return kHomeCourt;
    return kConferenceVenues[c];
}

const char* ShTournamentBracket_GetRoundName()
{
    // The named rounds are the last four, counted from 1, so round index 2 is the first with a
    // name; earlier ones get a plain number.
    const int n = s.round + 1;
    static const char* const kNational[4] = {"SWEET SIXTEEN", "ELITE EIGHT", "FINAL FOUR", "NATIONAL CHAMPIONSHIP"};
    static const char* const kConference[4] = {"ROUND 1", "QUARTER FINALS", "SEMI FINALS",
                                               "CONFERENCE CHAMPIONSHIP"};
    if (n >= 3 && n <= 6)
        ZkString_PrintfMax(s_heading, sizeof s_heading, "%s", (s.national ? kNational : kConference)[n - 3]);
    else
        ZkString_PrintfMax(s_heading, sizeof s_heading, "ROUND %d", n);
    return s_heading;
}

void ShTournamentBracket_GetGamePosition(int level, int index, float* x, float* y)
{
    float fx = 0.0f, fy = 0.0f;
    GamePosition(level, index, &fx, &fy);
    if (x)
        *x = fx;
    if (y)
        *y = fy;
}

// Each call adds 0.6 of the remaining distance to the velocity and keeps a fifth of the sum. From
// rest at distance 1 the camera moves 0.12, then 0.1296, and slows as it comes near.
void ShTournamentBracket_StepCamera()
{
    float tx = 0.0f, ty = 0.0f, zoom = 1.0f;
    CameraTarget(&tx, &ty, &zoom);
    s.velocityX = (s.velocityX + (tx - s.cameraX) * 0.6f) * 0.2f;
    s.velocityY = (s.velocityY + (ty - s.cameraY) * 0.6f) * 0.2f;
    s.cameraX += s.velocityX;
    s.cameraY += s.velocityY;
    s.cameraSettled = s.velocityX > -kSettled && s.velocityX < kSettled && s.velocityY > -kSettled &&
                      s.velocityY < kSettled;
    float step = zoom - s.zoom;
    step = step < -kZoomStepLimit ? -kZoomStepLimit : step > kZoomStepLimit ? kZoomStepLimit : step;
    // A remainder this small is dropped, so the zoom may rest up to a thousandth away from its
    // target.
    if (step > -kSettled && step < kSettled) {
        step = 0.0f;
        s.zoomSettled = 1;
    } else {
        s.zoomSettled = 0;
    }
    s.zoom += step;
    s.zoomApplied = s.zoom;
}

// Puts values that are out of range back to usable ones and returns 1 if any was changed. The
// level is mended before the cursor and path, and the round before the game, because their limits
// and fallbacks are worked out from them.
int ShTournamentBracket_CheckState(BracketViewState* v)
{
    if (!v)
        return 0;
    bool mended = false;
    mended |= ClampField<int32_t>(&v->level, 0, kLastLevel, kLastLevel);
    mended |= ClampField<int32_t>(&v->cursor, 0, Positions(v->level) - 1, 0);
    const int32_t path = v->cursor << (kBracketLevels - v->level);
    mended |= ClampField<int32_t>(&v->path, 0, (1 << kBracketLevels) - 1, path);
    mended |= ClampField<int32_t>(&v->round, 0, kTourneyFinalRound, 0);
    mended |= ClampField<int32_t>(&v->game, 0, Positions(kLastLevel - v->round) - 1, 0);
    mended |= ClampField<int32_t>(&v->conference, kBracketNoConference, kBracketConferenceCount - 1,
                                  kBracketNoConference);
    mended |= FiniteField(&v->cameraX, 0.0f);
    mended |= FiniteField(&v->cameraY, 0.0f);
    mended |= FiniteField(&v->velocityX, 0.0f);
    mended |= FiniteField(&v->velocityY, 0.0f);
    mended |= FiniteField(&v->focusX, 0.0f);
    mended |= FiniteField(&v->focusY, 0.0f);
    mended |= FiniteField(&v->clock, 0.0f);
    mended |= FiniteField(&v->preGamePause, 0.0f);
    mended |= FiniteField(&v->postGamePause, 0.0f);
    mended |= FiniteField(&v->zoom, 1.0f);
    mended |= FiniteField(&v->zoomApplied, 1.0f);
    return mended ? 1 : 0;
}

int ShTournamentBracket_CheckRestoredState() { return ShTournamentBracket_CheckState(&s); }

void ShTournamentBracket_OpenRoundDialog()
{
    if (s.phase != BRACKET_PHASE_READY && s.phase != BRACKET_PHASE_PAUSED)
        return;
    const RoundDialogDef& def = RoundDialogOfMode();
    const int32_t handle = Dialog_Open(def.dialog, -1, ShTournamentBracket_OnRoundDialog,
                                       s_shell ? s_shell : Shell_GetShell(), nullptr, nullptr, 1);
    // A paused round keeps its game, so continuing offers the one it stopped at; a ready round
    // begins at its first game.
    if (s.phase == BRACKET_PHASE_READY)
        StartCurrentRound();
    if (handle < 0)
        return;
    Dialog_SetText(handle, 0, s.phase == BRACKET_PHASE_READY ? "Start Round" : "Continue Round");
    Dialog_SetCurrentItem(handle, def.initialItem);
}

void ShTournamentBracket_OnRoundDialog(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Dialog_Close();
    if (answer != 0)
        return;
    const RoundDialogDef& def = RoundDialogOfMode();
    const int item = Dialog_FindChosenItem(count, states);
    // Items past the definition's count would read a zero and start the run.
    if (item < 0 || item >= def.count)
        return;
    switch (def.actions[item]) {
    case kActionRun:
        // A paused run already stands at the camera wait, so only a fresh round has to be put
        // there.
        if (s.phase == BRACKET_PHASE_READY)
            s.runStep = BRACKET_RUN_WAIT_CAMERA;
        s.phase = BRACKET_PHASE_RUNNING;
        s.runToEnd = 0;
        break;
    case kActionMarkAll:
        ForEachUnplayedSlot([](BracketSlot* slot, int, int) { SetMark(slot, 1); });
        break;
    case kActionClearMarks:
        ForEachUnplayedSlot([](BracketSlot* slot, int, int) { SetMark(slot, 0); });
        // Without this, Update would mark the users' games again on the next frame.
        s.autoMark = 0;
        break;
    case kActionMarkUsers:
        MarkUsersGames();
        s.autoMark = 1;
        break;
    case kActionRedrawField:
        // The field can be drawn anew only until a game has been simulated or sent out to be
        // played.
        if (!s.decided)
            Tourney_RedrawNationalField();
        break;
    case kActionRunToEnd:
        s.runToEnd = 1;
        s.phase = BRACKET_PHASE_RUNNING;
        s.runStep = BRACKET_RUN_WAIT_CAMERA;
        break;
    default: break;
    }
}

void ShTournamentBracket_OnGameDialog(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    // Stopping (or backing out of the question) leaves the run at this game,
    // so that continuing offers it again rather than passing over it.
    const int item = answer == 0 ? Dialog_FindChosenItem(count, states) : kGameItemStop;
    switch (item) {
    case kGameItemPlay: PlayCurrentGame(data ? static_cast<ShellObject*>(data) : Shell_GetShell()); break;
    // The run already stands at the pause after the game, so it goes on from there with no further
    // change.
    case kGameItemSimulate:
        Tourney_SimulateGame(s.round, s.game);
        s.decided = 1;
        break;
    default:
        s.phase = BRACKET_PHASE_PAUSED;
        s.runStep = BRACKET_RUN_WAIT_CAMERA;
        break;
    }
}

void ShTournamentBracket_OnEndDialog(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    ShellObject* shell = data ? static_cast<ShellObject*>(data) : Shell_GetShell();
    Shell_ClearScreens(shell);
    if (FrontEnd_GetCareerPhase() == kCareerPhaseYearEnd) {
        // The year is closed while the bracket still exists; the bracket is freed after that, and
        // the season is reset last.
        Season_EndYear();
        Tourney_FreeBracket();
        Season_Reset();
        FrontEnd_SetCurrentUser(0);
        ShDepartingPlayers_SetDraftChecked(0);
        Shell_GotoScreen(shell, SCREEN_DEPARTING_PLAYERS);
    } else {
        FrontEnd_SetTourneyIndex(FrontEnd_GetTourneyIndex() + 1);
        // Makes EnterBracket build a new bracket the next time a bracket screen is entered.
        FrontEnd_SetTourneyStartPending(1);
        Shell_GotoScreen(shell, SCREEN_TOURNEY_HUB);
    }
}
