// The tournament bracket screens (150 a conference's, 160 the national one)
// and the operations through which the hub, the season screens, the game
// set-up and the saves reach the bracket: its view state record, the stored
// conference, the tournament start and the venue of the current game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/CareerScreenTypes.h"

struct ShellScreen;

constexpr int kBracketLevels = 6;            // view levels 0 (final) .. 5
constexpr int kBracketConferenceCount = 32;
constexpr int kBracketNoConference = -1;     // the stored word of the national tournament

enum BracketViewMode : int32_t {
    BRACKET_VIEW_WHOLE = 0,
    BRACKET_VIEW_REGION = 1,
    BRACKET_VIEW_GAME = 2,
};

enum BracketPhase : int32_t {
    BRACKET_PHASE_READY = 1,
    BRACKET_PHASE_RUNNING = 2,
    BRACKET_PHASE_PAUSED = 3,
    BRACKET_PHASE_OVER = 4,
};

enum BracketRunStep : int32_t {
    BRACKET_RUN_WAIT_CAMERA = 0,
    BRACKET_RUN_PRE_GAME = 1,
    BRACKET_RUN_POST_GAME = 2,
};

// The one state record of both screens; the saves copy it whole.
struct BracketViewState {
    int32_t level;            // view level of the cursor (0 the final .. 5)
    int32_t cursor;           // index within the level
    int32_t path;             // cursor << (6 - level): the branch to return along
    float cameraX;
    float cameraY;
    float zoom;
    float zoomApplied;
    float velocityX;
    float velocityY;
    float focusX;
    float focusY;
    int32_t zoomSettled;
    float clock;              // seconds, frame times added at each draw
    int32_t cameraSettled;
    int32_t viewMode;         // BracketViewMode
    int32_t phase;            // BracketPhase
    int32_t runStep;          // BracketRunStep
    int32_t round;            // bracket round being run (0..5)
    int32_t game;             // game index within it
    float preGamePause;
    float postGamePause;
    int32_t resultPending;    // a game went to the front end; its result is still to be taken
    int32_t autoMark;         // the users' games are re-marked while the round is ready
    int32_t conference;
    int32_t runToEnd;
    int32_t fieldEditing;
    int32_t national;
    int32_t fast;             // the run skips its pauses and runs in one frame
    int32_t decided;          // a game of this tournament has been decided here
};
static_assert(sizeof(BracketViewState) == kTournamentBracketStateSize);
static_assert(offsetof(BracketViewState, cameraX) == 12 && offsetof(BracketViewState, zoomSettled) == 44 &&
              offsetof(BracketViewState, viewMode) == 56 && offsetof(BracketViewState, preGamePause) == 76 &&
              offsetof(BracketViewState, conference) == 92 && offsetof(BracketViewState, decided) == 112);

extern ShellScreen g_ShConfBracketScreen;
extern ShellScreen g_ShNationalBracketScreen;

BracketViewState* ShTournamentBracket_GetView();

void ShTournamentBracket_StartTournament(int conference, int national);
void ShTournamentBracket_ResetState();
int ShTournamentBracket_GetConferenceTeamCount();
int ShTournamentBracket_GetRoundCount();
int ShTournamentBracket_GetFirstLevel();
void ShTournamentBracket_ResetView();
void ShTournamentBracket_PlaceUserTeams();
void ShTournamentBracket_PlaceUserTeam(int team);
void ShTournamentBracket_BeginSimulateRemaining();
// 1 once all 32 conferences are done; *progress 0..1.
int ShTournamentBracket_SimulateNextConference(float* progress);
void ShTournamentBracket_SimulateConference(int conference);
// 1 while the team stands in an unplayed game.
int ShTournamentBracket_IsTeamAlive(int team);
struct BracketSlot;
BracketSlot* ShTournamentBracket_GetCurrentSlot();

// The bracket's table of conference tournament sizes (0: no tournament, and
// for a conference outside the table).
int ShTournamentBracket_GetTeamCountOf(int conference);
// Level 5 - round's position of (level, index) in bracket space.
void ShTournamentBracket_GetGamePosition(int level, int index, float* x, float* y);
// The heading of the round being run.
const char* ShTournamentBracket_GetRoundName();
// One frame's work of the screens, without the Shell: the update and the
// camera step of the draw.
void ShTournamentBracket_StepCamera();
// The bracket's played-game word for the front end's tournament slot, and
// the scratch entry it names, whose scores the game's end writes.
constexpr int kBracketGameSlotWord = -2;
struct SeasonGame;
SeasonGame* ShTournamentBracket_GetPlayedGame();

// A restored record may hold anything: keeps every field that indexes a
// table or a bracket position within range. 1 when something was mended.
int ShTournamentBracket_CheckState(BracketViewState* state);

// The answers of the screens' dialogs.
void ShTournamentBracket_OnGameDialog(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShTournamentBracket_OnRoundDialog(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShTournamentBracket_OnEndDialog(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShTournamentBracket_OpenRoundDialog();

// ---------------------------------------------------------------------------
// What the bracket asks of its neighbouring screens (the opening-round game,
// the hub's last conference tournament, the departing players' draft check).

int ShOpeningRound_IsPlayed();
void ShOpeningRound_Reset();
// 1 while the last of the users' conference tournaments is under way.
int FrontEnd_IsLastConferenceTourney();
void ShDepartingPlayers_SetDraftChecked(int checked);
