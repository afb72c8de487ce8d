// The services of the program's top that the rest of the game calls: the
// game lifecycle's teams, players and run state, the game-flow stack, the
// presets and the input manager.
#pragma once

#include <cstdint>

#include "Game/core/GameTypes.h"
#include "Game/core/zktypes.h"

struct InputManager;
struct GameFlowStack;
struct LIGHT_GROUP;
struct PlayerRecord;
struct TeamRecord;
struct ZkPortDevice;
struct ZkView;
struct ZkResPackage;
enum SimUpdateMode : int32_t; // Game/sim/SimDriver.h

// ---------------------------------------------------------------------------
// The game-flow screen stack

extern GameFlowStack g_GameFlow;

int Game_FlowCreate(GameFlowStack* stack, const GameFlowScreen* first);
int Game_FlowDispatch(GameFlowStack* stack, void* argument, int event);
void Game_FlowUpdate(GameFlowStack* stack, float dt);
void Game_FlowDraw(GameFlowStack* stack);
void Game_FlowPush(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowPop(GameFlowStack* stack);
void Game_FlowPopTo(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowGoto(GameFlowStack* stack, const GameFlowScreen* screen);
int Game_FlowInsertBelowTop(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowCollapse(GameFlowStack* stack);
void Game_FlowUnloadTop(GameFlowStack* stack);
int Game_FlowHasEventActions(GameFlowStack* stack, int event);
void Game_FlowEnableOption(GameFlowStack* stack, const ZkWChar* label);
void Game_FlowDisableOption(GameFlowStack* stack, const ZkWChar* label);
int Game_FlowSetOptionValue(GameFlowStack* stack, const ZkWChar* label, int32_t value);
const GameFlowScreen* Game_FlowGetTop(const GameFlowStack* stack);

void Game_FlowInitScreen(GameFlowStack* stack);
void Game_FlowPollButtons(GameFlowStack* stack);
int Game_FlowDefaultHandler(GameFlowStack* stack, int event);
int Game_FlowGridMenuHandler(GameFlowStack* stack, int event);
int Game_FlowRadialMenuHandler(GameFlowStack* stack, int event);
int Game_FlowOptionListHandler(GameFlowStack* stack, int event);
// The menu frame of the texture "bars" (a band under the header when the
// flag is set, else at the bottom) and the game logo at (80, 40).
void Game_FlowDrawBars(int topPlacement);
void Game_FlowDrawGameLogo();

// ---------------------------------------------------------------------------
// Frame helpers

// Runs whole Shell frames until the resource manager and the player-model
// builder are idle (and, while the loading wait flag is set, until the versus
// screen has finished), then waits for any remaining loads.
void Game_RunLoadingFrame();

// The scene-light set: one ambient and up to four directional lights.
void Game_InitSceneLights();
void Game_DisableSceneLights();
void Game_UpdateSceneLights(float dt);
void Game_DrawSceneLights();

// ---------------------------------------------------------------------------
// The life of a game

// The screens of a game on the game-flow stack.
extern const GameFlowScreen g_InGameScreen;
extern const GameFlowScreen g_PauseMenuScreen;

extern SideStrategySettings g_SideStrategySettings;

// The mode passed to the simulation each frame: non-zero once the game (or
// its period) is over.
extern SimUpdateMode g_GameEndState;

// The game's pause depth (the audio pauses on its first level); the pause
// forced by the game (run state 1 or 2) and by the network.
void Game_PauseEnter();
void Game_PauseLeave();
extern int32_t g_PauseForced;
extern int32_t g_PauseForcedPort;

// Run state and simulation mode.
void Game_SetRunState(GameRunState state);
void Game_SetRunStateAlt(GameRunState state);
GameRunState Game_GetRunState();
int Game_IsInProgress();
void Game_SetSimMode(SimUpdateMode mode);

// The game's teams and players.
TeamRecord* Game_GetHomeTeam();
TeamRecord* Game_GetAwayTeam();
PlayerRecord* Game_GetHomePlayerRecords();
PlayerRecord* Game_GetNextGamePlayer(const PlayerRecord* player);
// The game's session player records, home team first, then the away team;
// null after the last.
PlayerRecord* Game_GetFirstPlayerRecord();
PlayerRecord* Game_GetNextPlayerRecord(const PlayerRecord* record);
PlayerRecord* Game_GetHomeFirstPlayer();
PlayerRecord* Game_GetHomeNextPlayer(const PlayerRecord* player);
PlayerRecord* Game_GetAwayFirstPlayer();
PlayerRecord* Game_GetAwayNextPlayer(const PlayerRecord* player);
PlayerRecord* Game_GetHomeTeamPlayer(int i);
PlayerRecord* Game_GetAwayTeamPlayer(int i);
PlayerRecord* Game_FindGamePlayer(int playerId);
// Side 0 home, 1 away; index 1..5; three words. Null outside those.
int32_t* Game_GetSideEntry(int side, int index);
// The side strategy settings written to where the career keeps them.
void Game_SaveSideStrategySettings();
int Game_IsCpuOnly();

// Views. The world view's set-up records the camera position (cm) and its
// 16-bit heading.
void Game_SetupWorldView(ZkView* view);
// One frame of the live game's update and its draw; the replay viewer runs
// them under its wipes.
void Game_UpdateGame(GameFlowStack* stack);
void Game_DrawGame();
extern float g_GameCameraPosition[3];
extern uint16_t g_GameCameraHeading;
// The replay viewer's view gets the spot light above the court that the
// arena's distance value reaches (the last word of the arena record).
void Game_SetupReplayView(ZkView* view);
void Game_ApplyArenaLighting(ZkView* view);
LIGHT_GROUP* Game_GetArenaLightRecord();

// ---------------------------------------------------------------------------
// Game-mode presets

void Game_ApplyRuleDefaults();
void Game_ApplyPlayMode();
void Game_StartDemoGame();
void Game_EndDemoGame();
// Reloads the roster and its own names before a season, Legacy or tournament.
void Game_ResetRoster();

// Controllers 0..15; slot 0 means not locked. Any other controller reads 0 and
// is not written.
int32_t Game_GetControllerLockedPlayer(int controller);
void Game_SetControllerLockedPlayer(int controller, int32_t slot);

// ---------------------------------------------------------------------------
// The input manager

extern InputManager g_Input;

// Local input (c = controller 0-15, s = state 0 or 1).
int Input_Init();
int Input_Shutdown();
void Input_ResetControllers();
int Input_PublishLocalFrame(int32_t tag, uint8_t randomByte, uint8_t waitingMask);
int Input_IsRemoteFrameReady();
void Input_Update(float dt);
uint32_t Input_IsPresent(int c, int s);
int32_t Input_GetFrameTag(int c, int s);
uint32_t Input_GetHeld(int c, int s);
uint32_t Input_GetPressed(int c, int s);
uint32_t Input_GetPressedOrRepeat(int c, int s);
uint32_t Input_GetReleased(int c, int s);
float Input_GetAnalog(int c, int s, int axis);
void Input_Consume(int c, int s, uint32_t mask);
void Input_SetPressThreshold(int c, int axis, float value);
void Input_SetReleaseThreshold(int c, int axis, float value);
uint32_t Input_IsLocal(int c);
ZkPortDevice* Input_CanVibrate(int c);
// The controller's pad device, or null when no pad is there.
ZkPortDevice* Input_GetDevice(int c);
uint8_t Input_GetWaitingMask();

// Lockstep.
int Input_StartLockstep(uint32_t localBank, uint32_t remoteAddr, uint16_t port, float grantedBytesPerSecond,
                        float framesPerSecond, float delaySeconds);
int Input_StopLockstep();
int Input_IsLockstepActive();
int Input_IsOutOfSync();
uint32_t Input_GetFrameDelay();
void Input_HoldDelayChanges();
void Input_ReleaseDelayChanges();
int Input_IsLockstepBarrierReached();
void Input_StepLockstepModal(float dt);

void Input_SetLockstepObserver(InputLockstepObserver observer);

// ---------------------------------------------------------------------------
// The program's frame loop

// 1 while the Shell runs the front end.
extern int32_t g_GameFrontEndActive;
// Set while a game started from the front end returns to it; a gym-rat game
// clears it at the return.
extern int32_t g_ReturnFromGame;
// 1 while the front end's menu music may play.
extern int32_t g_GameFrontEndMusicOn;
// Set when a game's pause was forced on it (a lost link, a run-state
// request); cleared as the next game loads.
extern int32_t g_PauseForced;
// The time step of the last pass of a loading frame: the screens shown while
// a game loads animate by it.
float Game_GetLoadingFrameTime();
// The game's fast-forward: whole ticks without drawing while it is set, and
// the ticks run so far.
extern int32_t g_GameFastForward;
// The sound-effect bank's package, loaded at start-up and handed to the
// audio's bank loader, which unloads it once the bank is in IOP memory.
extern ZkResPackage g_SfxBankPackage;
extern int32_t g_FastForwardTicks;
// The display paced to one or two vertical blanks a frame (replays and
// network games), and back.
void Game_SetFixedFrameRate(int rate);
void Game_ClearFixedFrameRate();

// The roster package loaded again: the names relinked to the name lists, or
// with relinkNames 0 the names the last draw gave; with clearCreatedPlayers
// the created players are taken off their teams.
void Game_ReloadRoster(int relinkNames, int clearCreatedPlayers);
