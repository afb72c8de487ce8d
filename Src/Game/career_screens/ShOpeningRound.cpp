// The national tournament's opening-round game (screen 161): the teams of
// field entries 63 and 64 meet before any bracket game; the user plays it
// through the front end or simulates it, and its winner takes entry 63.
#include "Game/career_screens/ShTournamentEnds.h"

#include <algorithm>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Carries one game from its first display to its effect on the tournament, with g_PlayInGame as
// the shared record of teams, scores and progress. ShOpeningRound_Reset has to fill that record
// first; the input handler then opens a dialog that leads to a played or a simulated game. A
// played game travels through s_game and is collected by OnTop when the screen is active again,
// while a simulated one is finished at once. Both end in ShOpeningRound_ApplyResult, which sets
// the bracket up again. The matchup functions at the end draw the teams and scores for the layers.
constexpr int kHomeEntry = 63;     // field entry of team A, the winner's entry
constexpr int kAwayEntry = 64;
constexpr int kNationalTeams = 64;
constexpr int kNationalRounds = 6;
constexpr int kTourneyMode = 11;
constexpr uint8_t kOut = 255;
constexpr uint8_t kUnplayed = 255;
constexpr int kSimWins = 5;
// A score of -1 means no result yet and is saved as 0, so 65534, saved as 65535, is the largest
// score that still fits.
constexpr int kMaxScore = 65534;   // the saves keep a score + 1 in 16 bits
// The front end's tournament slot word of the opening-round game.
constexpr int kOpeningRoundSlotWord = -3;
constexpr uint32_t kLogoColour = 0x80ffffffu;
constexpr int kNameText = 64;

// ShOpeningRound_GetGame hands this out by pointer, so it has to outlive ShOpeningRound_Play,
// which clears it for each new game.
SeasonGame s_game = {};

// The range test comes first, so Roster_GetTeam is not asked about -1 or a number past the last
// team.
bool IsTeam(int team) { return team >= 0 && team < kRpiTeamCount && Roster_GetTeam(team); }

// The record's game as the matchup layers take it.
const TourneyMatchup* Shown()
{
    // Static because its address is returned; each call refills it, so an earlier pointer shows
    // the newest values too.
    static TourneyMatchup m;
    const PlayInGame& g = g_PlayInGame;
    m = {g.teams[0], g.teams[1], g.scores[0], g.scores[1]};
    return &m;
}

void Enter() { Shell_SetLayerCallBacks(&g_ShOpeningRoundScreen, kTourneyMatchupLayers<Shown>); }

void OnTop(ShellObject*)
{
    PlayInGame& g = g_PlayInGame;
    if (!g.resultPending)
        return;
    // Cleared before the game is looked at, so one played game is applied at most once, and a game
    // that was left unplayed does not stay pending.
    g.resultPending = 0;
    const SeasonGame* game = ShOpeningRound_GetGame();
    if (game && game->homeScore != kUnplayed)
        ShOpeningRound_ApplyResult(game->homeScore, game->awayScore);
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // ShOpeningRound_ApplyResult never stores a negative score, so -1 for team A alone tells that
    // there is no result yet.
    const bool result = g_PlayInGame.scores[0] != -1;
    if (pressed & (kMenuPadCross | kMenuPadStart)) {
        if (result) {
            Shell_GotoScreen(shell, SCREEN_TOURNEY_HUB);
        } else {
            const int32_t handle = Dialog_Open(kOpeningRoundDialog, -1, ShOpeningRound_OnDialog,
                                               shell ? shell : Shell_GetShell(), nullptr, nullptr, 1);
            // A negative handle means no dialog opened, and then there is no item to put the
            // cursor on.
            if (handle >= 0)
                Dialog_SetCurrentItem(handle, kOpeningRoundNothing);
        }
    } else if (pressed & kMenuPadTriangle) {
        if (result)
            Shell_GotoScreen(shell, SCREEN_TOURNEY_HUB);
        else
            Shell_BackToScreenNow(shell, SCREEN_TOURNEY_HUB);
    }
}

// The handler kind decides which pointer column is filled: the first for no arguments, the second
// for the shell, the fourth for shell and controller.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, OnTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// A value outside the range becomes the fallback, not the nearest bound: a score of 70000 turns
// into -1, not 65534. Returns true when the field was changed.
template <typename T>
bool Clamp(T* field, T low, T high, T fallback)
{
    if (*field >= low && *field <= high)
        return false;
    *field = fallback;
    return true;
}

} // namespace

ShellScreen g_ShOpeningRoundScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_OPENING_ROUND};

// Reads the teams from the field, so the field entries must be filled before this runs. It also
// forgets any earlier result.
void ShOpeningRound_Reset()
{
    PlayInGame& g = g_PlayInGame;
    g.teams[0] = Rpi_GetFieldTeam(kHomeEntry);
    g.teams[1] = Rpi_GetFieldTeam(kAwayEntry);
    g.scores[0] = -1;
    g.scores[1] = -1;
    g.resultPending = 0;
    g.played = 0;
    // The opening round counts for no tournament record; the bracket clears
    // the flag at its next update.
    g_TourneyNoRecord = 1;
}

int ShOpeningRound_IsPlayed() { return g_PlayInGame.played; }

SeasonGame* ShOpeningRound_GetGame()
{
    // The slot word decides whether the opening-round game is the current one; with any other slot
    // the caller gets null, even if s_game still holds a game.
    return FrontEnd_GetTourneySlot() == kOpeningRoundSlotWord ? &s_game : nullptr;
}

void ShOpeningRound_Play(ShellObject* shell)
{
    PlayInGame& g = g_PlayInGame;
    s_game = SeasonGame{};
    s_game.team = int16_t(g.teams[0]);
    s_game.opponent = int16_t(g.teams[1]);
    // Both scores start at the unplayed mark, which OnTop tests to tell a finished game from one
    // that was abandoned.
    s_game.homeScore = kUnplayed;
    s_game.awayScore = kUnplayed;
    FrontEnd_SetTourneySlot(kOpeningRoundSlotWord);
    g_GameSettings.GameType = kGameTypeSeason;
    Settings_SetGameOccasion(kOpeningRoundGameOccasion);
    FrontEnd_SetPresetAwayTeam(g.teams[1]);
    FrontEnd_SetPresetHomeTeam(g.teams[0]);
    // Without a shell the game is still set up and marked pending; only the screen change is left
    // out. The modal stack is made current before the jump, so team pick opens on that stack.
    if (shell) {
        ShellStack_Copy(&shell->stacks, SHELL_STACK_FRONT_END, SHELL_STACK_MODAL);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_MODAL);
        Shell_GotoScreen(shell, SCREEN_TEAM_PICK);
    }
    g.resultPending = 1;
}

void ShOpeningRound_Simulate()
{
    const PlayInGame& g = g_PlayInGame;
    // Two teams the roster does not hold have no game to simulate.
    if (!IsTeam(g.teams[0]) || !IsTeam(g.teams[1]))
        return;
    Season_BeginSimulation();
    // Side 0 is team A throughout, which is why box 0 below gives the first score.
    Season_PrepareSimSide(0, g.teams[0]);
    Season_PrepareSimSide(1, g.teams[1]);
    Season_SimulateToWins(&g_SeasonGameWork, g.teams[0], g.teams[1], kSimWins);
    Season_CheckSimInjury(g.teams[0], 0);
    Season_CheckSimInjury(g.teams[1], 1);
    ShOpeningRound_ApplyResult(g_SeasonGameWork.box[0].points, g_SeasonGameWork.box[1].points);
}

void ShOpeningRound_ApplyResult(int scoreA, int scoreB)
{
    PlayInGame& g = g_PlayInGame;
    // The clamp keeps a negative score from being taken for the -1 of an unplayed game.
    g.scores[0] = std::clamp(scoreA, 0, kMaxScore);
    g.scores[1] = std::clamp(scoreB, 0, kMaxScore);
    g.played = 1;
    int loser = g.teams[1];
    // Only a win by team B changes the field, so equal scores leave team A in the entry. The
    // record's own teams stay as they were, and the screen goes on showing the pair that met.
    if (g.scores[0] < g.scores[1]) {
        if (RpiRecord* entry = Rpi_GetTeamRecord(Rpi_GetFieldTeam(kHomeEntry)))
            entry->team = uint16_t(g.teams[1]);
        loser = g.teams[0];
    }
    // A team may have no coach record, and then there is nobody to mark as out.
    if (uint8_t* coach = Coach_GetRecord(loser))
        coach[kCoachNationalRound] = kOut;
    Tourney_FreeBracket();
    Tourney_Init(kNationalTeams, 4, kNationalRounds, 0, 1);
    // The bracket has just been set up anew, so in this game mode the user's teams are placed in
    // it again.
    if (FrontEnd_GetGameMode() == kTourneyMode)
        ShTournamentBracket_PlaceUserTeams();
}

void ShOpeningRound_OnDialog(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    switch (Dialog_FindChosenItem(count, states)) {
    case kOpeningRoundPlay: ShOpeningRound_Play(data ? static_cast<ShellObject*>(data) : Shell_GetShell()); break;
    case kOpeningRoundSimulate: ShOpeningRound_Simulate(); break;
    default: break;
    }
}

// Checks each field on its own against its range and returns 1 if anything had to be replaced, 0
// for a sound or null record. The |= does not short-circuit, so a first repair does not stop the
// later checks.
int ShOpeningRound_CheckState(PlayInGame* game)
{
    if (!game)
        return 0;
    bool mended = false;
    for (int side = 0; side < 2; ++side) {
        mended |= Clamp<int32_t>(&game->teams[side], -1, kRpiTeamCount - 1, -1);
        mended |= Clamp<int32_t>(&game->scores[side], -1, kMaxScore, -1);
    }
    mended |= Clamp<int32_t>(&game->played, 0, 1, 0);
    mended |= Clamp<int32_t>(&game->resultPending, 0, 1, 0);
    return mended ? 1 : 0;
}

int ShOpeningRound_CheckRestoredState() { return ShOpeningRound_CheckState(&g_PlayInGame); }

// ---------------------------------------------------------------------------
// The matchup layers of screens 161 and 162

void TourneyMatchup_GetTeamName(char* out, int size, int team, int form)
{
    if (!out || size <= 0)
        return;
    // Set before the lookups, so an unknown team or a missing name leaves an empty string in the
    // caller's buffer.
    out[0] = 0;
    const TeamRecord* record = IsTeam(team) ? Roster_GetTeam(team) : nullptr;
    if (!record)
        return;
    const ZkWChar* name = form == 2 ? record->name2.Get() : form == 1 ? record->selectName.Get() : record->name.Get();
    if (name)
        Shell_WideToStringN(name, out, size);
}

void TourneyMatchup_DrawLayer(ShellLayer* layer, int team, int score, int which)
{
    if (!layer || !IsTeam(team))
        return;
    const TeamRecord* record = Roster_GetTeam(team);
    char text[kNameText];
    switch (which) {
    case MATCHUP_LOGO: FrontEnd_SetLayerTeamLogoTinted(layer, team, kLogoColour); break;
    case MATCHUP_SCORE:
        // Only -1 draws nothing; a score of 0 is a real score and is drawn.
        if (score != -1) {
            ZkString_PrintfMax(text, kNameText, "%d", score);
            Shell_DrawLayerText(layer, text);
        }
        break;
    case MATCHUP_LOGO_BOX:
        // Keeps the colour's low three bytes and replaces the top one: 0xff123456 becomes
        // 0x40123456.
        Shell_DrawLayerTexture(layer, nullptr, nullptr, (TeamColors_GetColor(team, 0, 0, 0) & 0x00ffffffu) | 0x40000000u);
        break;
    case MATCHUP_TEAM_COLOR: Shell_DrawLayerRectColor(layer, TeamColors_GetColor(team, 0, 0, 0)); break;
    case MATCHUP_NAME:
        if (record->shortName)
            Shell_DrawLayerText(layer, record->shortName.Get());
        break;
    case MATCHUP_NICKNAME:
        TourneyMatchup_GetTeamName(text, kNameText, team, 2);
        Shell_DrawLayerText(layer, text);
        break;
    case MATCHUP_CONFERENCE: FrontEnd_DrawConferenceName(layer, record->conference, 0); break;
    default: break;
    }
}
