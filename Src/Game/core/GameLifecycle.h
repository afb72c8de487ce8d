// The life of a game: the in-game screen that loads a game's packages, runs
// and draws its frames and unloads it again; the game block that holds the
// two teams and their players while the roster package is unloaded; the
// rosters packed into the two load buffers meanwhile; the run state that asks
// for the pause menu; the per-side strategy settings; and the roster package
// kept loaded outside games.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkstring.h"

struct ArenaRecord;
struct GameFlowScreen;
struct GameFlowStack;
struct LIGHT_GROUP;
struct PlayerRecord;
struct ShellMessageBox;
struct TeamRecord;
struct ZkView;
enum SimUpdateMode : int32_t; // Game/sim/SimDriver.h

constexpr int kGamePlayersPerSide = 12;
constexpr int kGameSideEntries = 5;
constexpr int kGameTeamTextLength = 26;      // characters of a team's private texts
constexpr int kGamePlayerNameLength = 10;    // characters of a player's private names
constexpr int kGameLoadPlayerSlots = 4080;
constexpr uint32_t kGameLoadBodyBufferSize = 191776;   // 4,080 x 47
constexpr uint32_t kGameLoadStatBufferSize = 81600;    // 4,080 x 20
constexpr int kGameSavedTeamCount = 326;
constexpr int kGameLineupWords = 42;
constexpr float kGameDefaultLightLevel = 350.0f;

extern GameRunState g_GameRunState;
// The mode passed to the simulation each frame.
extern SimUpdateMode g_GameEndState;
extern int32_t g_GameReconnectTimedOut;
extern int32_t g_PauseForcedPort;
extern int32_t g_GameRosterLoaded;
extern float g_GameCameraPosition[3];
extern uint16_t g_GameCameraHeading;
// The sound designer's words: the game stands frozen, the sound-event tuning
// editor is on (drawn while frozen), and the sound debug overlay is shown
// (at 1). All 0 unless a debug build sets them.
extern int32_t g_GameFrozen;
extern int32_t g_GameSliderEditorOn;
extern int32_t g_GameSoundDebug;

// Lets the season score ticker read the running game's state.
void Game_RegisterScoreWire();
// Gives the championship cinematics and the stadium the services above the
// arena they call (at start-up).
void Game_RegisterArenaServices();

// Screen actions.
void Game_LoadGame();
void Game_DeinitGame();
void Game_UpdateGameScreen(GameFlowStack* stack);
void Game_DrawGame();
void Game_PauseEnter();
void Game_PauseLeave();
int Game_GetPauseNesting();

// One game frame.
void Game_UpdateGame(GameFlowStack* stack);
// Keeps the reconnect message open (1) while the unplugged controller is away.
int Game_ReconnectPromptUpdate(ShellMessageBox* box);

void Game_LoadGamePackages();
void Game_UnloadGamePackages();
void Game_LoadGameAudio();
// Writes "loadimg_%03d.iff" with each team's id into the two names (32 bytes
// each) and tells the versus screen the match-up.
void Game_LoadLoadingImage(char* homeName, char* awayName);

// The roster package outside games.
int Game_LoadRosterPackage(int flag);
void Game_UnloadRosterPackage();
void Game_ReloadRosterIfChanged();
void Game_AllocLoadBuffers();
// Gives the load buffers back, before the heap they came from is made anew.
void Game_FreeLoadBuffers();
// A load buffer (0 the player bodies, 1 the statistics lines) and its size;
// null before Game_AllocLoadBuffers or when the heap had no room.
uint8_t* Game_GetLoadBuffer(int which, uint32_t* size);
// Clears the roster teams' statistics lines and writes the game players'
// season lines back into the roster players with their ids.
void Game_RestorePlayerResults();

// 1 when the game just unloaded counted as completed.
int Game_WasLastGameCompleted();

// The file names the last load built (32 bytes each).
const char* Game_GetHomeTeamFile();
const char* Game_GetAwayTeamFile();
const char* Game_GetArenaFile();
const char* Game_GetHomePlaybookFile();
const char* Game_GetAwayPlaybookFile();
// The copy of the selected arena record the settings point at during a game.
ArenaRecord* Game_GetArenaCopy();
float Game_GetArenaLightLevel();

// Settings.
void Game_BackupGameSettings();
void Game_RestoreGameSettings();
void Game_ResetSideStrategySettings();
void Game_LoadSideStrategySettings();
void Game_StoreSideStrategySettings();

