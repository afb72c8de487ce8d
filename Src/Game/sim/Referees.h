// The referees: the game state of the game in progress, its period, whose
// ball it is, the teams' scores and the clocks they run, and the per-frame
// update that moves the game from the opening tip to the final buzzer.
#pragma once

#include <cstdint>

#include "Game/sim/SimTimer.h"

struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimTeam;
enum SimFrameResult : int32_t; // Game/sim/SimDriver.h

// One per team: home first, the away one after it.
struct TeamGameState {
    int32_t Direction;      // +1/-1: the sign of z toward the basket the team attacks
    int32_t Word1;          // cleared at game start
    int32_t Word2;          // 4 at game start
    int32_t Word3;          // cleared at game start
    int32_t Score;
    int32_t TimeoutsLeft;
    int32_t Word6;          // cleared at game start
};
static_assert(sizeof(TeamGameState) == 28);

enum GameState : int32_t {
    GAMESTATE_START = 1,
    GAMESTATE_INTRODUCTIONS = 2,
    GAMESTATE_GAME_OVER = 3,
    GAMESTATE_INTRODUCTION = 4,
    GAMESTATE_JUMP_BALL = 5,
    GAMESTATE_INBOUND = 6,
    GAMESTATE_LIVE = 7,
    GAMESTATE_PERIOD_END = 8,
    GAMESTATE_FREE_THROWS = 9,
    GAMESTATE_INJURY = 10,
    GAMESTATE_TIMEOUT = 11,
    GAMESTATE_WHISTLE = 12,
    GAMESTATE_TIMEOUT_CALLED = 13,
};

// Short names the rest of the simulation uses.
constexpr int32_t kGameStateStart = GAMESTATE_START;
constexpr int32_t kGameStateIntroductions = GAMESTATE_INTRODUCTIONS;
constexpr int32_t kGameStateGameOver = GAMESTATE_GAME_OVER;
constexpr int32_t kGameStateIntroduction = GAMESTATE_INTRODUCTION;
constexpr int32_t kGameStateJumpBall = GAMESTATE_JUMP_BALL;
constexpr int32_t kGameStateInbound = GAMESTATE_INBOUND;
constexpr int32_t kGameStateLive = GAMESTATE_LIVE;
constexpr int32_t kGameStatePeriodEnd = GAMESTATE_PERIOD_END;
constexpr int32_t kGameStateFreeThrows = GAMESTATE_FREE_THROWS;
constexpr int32_t kGameStateInjury = GAMESTATE_INJURY;
constexpr int32_t kGameStateTimeout = GAMESTATE_TIMEOUT;
constexpr int32_t kGameStateWhistle = GAMESTATE_WHISTLE;
constexpr int32_t kGameStateTimeoutCalled = GAMESTATE_TIMEOUT_CALLED;

// Inbound phases.
enum : int32_t {
    kInboundNone = 0,
    kInboundToSpot = 1,       // the inbounder goes to the spot
    kInboundAtSpot = 2,       // he holds the ball at the spot: the five-second count
    kInboundPassThrown = 3,
};

// Lane clocks of the offence slots 1..5 follow the five-second clock.
constexpr int kRefFiveSecondClock = 0;
constexpr int kRefClockCount = 6;
constexpr int kRefContactRecords = 10;

constexpr float kRefShotClockLength = 35.0f;
constexpr float kRefStreetShotClockLength = 40.0f;
constexpr float kRefShotClockLongest = 42.0f;   // outlasts the period
constexpr float kRefTenSeconds = 10.0f;
constexpr float kRefFiveSeconds = 5.0f;
constexpr float kRefLaneSeconds = 3.7f;
constexpr float kRefCatchDelay = 0.03f;
constexpr float kRefStoppedClockMinimum = 0.4f;
constexpr float kRefStreetPeriodLength = 360000.0f;
constexpr int32_t kRefMaxPeriod = 7;
constexpr float kRefInboundSideX = 862.0f;             // 100 cm outside the sideline
constexpr float kRefFreeThrowLineZ = 853.44f;
constexpr float kRefBaselineInboundX = 335.28f;
constexpr float kRefShotClockInboundZ = 1332.56f;      // 100 cm inside the baselines

extern int32_t g_SimGameState;
extern int32_t g_SimPeriod;                 // 1 first half, 2 second half, 3 and up overtimes
extern float g_PeriodLength;                // seconds
extern TeamGameState g_TeamGameStates[2];   // home, away
extern TeamGameState& g_HomeTeamState;
extern SimTeam* g_OffenseTeam;
extern SimTeam* g_DefenseTeam;
extern SimTeam* g_PossessionArrow;          // the next alternating possession; none before the tip
extern int32_t g_InboundPhase;
extern SimPlayer* g_InboundReceiver;
extern float g_InboundSpotX;
extern float g_InboundSpotZ;
extern int32_t g_BallInBackcourtPhase;      // 1 while the ten-second count runs
extern int32_t g_InboundInFrontcourt;       // set by team tactics
extern float g_LivePlayStartTime;
extern float g_PeriodEndDeadline;           // -1 while no period-end pause runs
extern int32_t g_RefStoppagePending;        // the dead-ball window for substitutions and timeouts
extern int32_t g_RefStoppageFlag;
extern int32_t g_PeriodEndBallLoose;
extern int32_t g_ShotClockBuzzed;
extern int32_t g_TimeoutDuringFreeThrows;
extern SimTeam* g_TimeoutTeam;
extern SimPlayer* g_CatchHolder;
extern float g_CatchSpotZ;
extern int32_t g_RestartLocksControls;      // 1 by default

// The rule clocks (the game and shot clocks are in SimTimer.h).
extern AnimTimer g_TenSecondClock;
extern AnimTimer g_CloselyGuardedClock;
extern AnimTimer g_RefClocks[kRefClockCount];   // [0] five seconds, [1..5] the lanes
extern AnimTimer g_CatchDelayClock;

// Lifecycle.
void REF_InitReferees();
void REF_StartGame();
// The frame's result: a period ended and play will restart, the game is
// over, or neither.
SimFrameResult REF_UpdateReferees();
void REF_Shutdown();
void REF_UnlinkClocks();
// Scrimmage practice: live play at once on an endless game clock.
void REF_StartScrimmage();
void REF_SetPracticeLivePlay();

// Transitions.
void REF_SwitchPossession();
void REF_StartLivePlay(SimPlayer* inbounder);
void REF_RestartAfterPeriod();
// Seconds of an overtime: half a half (rounded up), 1 to 5 minutes.
float REF_GetOvertimeLength();
void REF_OnBallGained(SimPlayer* player);
void REF_StartClockOnTouch();
void REF_ResetShotClock();
void REF_StartShotClock();
void REF_RecordCatchSpot(SimPlayer* player);
void REF_ClearCatchSpot();
// 1 once the pause after the buzzer is over.
int REF_UpdatePeriodEndDelay(int decided);

// Queries.
int REF_IsGameDecided();
int REF_IsBallLive();
int REF_IsInbounderReady();
int REF_IsInboundSetupPending();
int REF_IsInboundPassInAir();
int32_t REF_GetInboundPhase();
int REF_IsShotOrPeriodEndPending();
// Also closes the window when it no longer applies.
int REF_IsStoppageWindowOpen();
int REF_IsTeamInBonus(const SimTeam* team);
float REF_GetShotClockLength();
int32_t REF_GetThreePointShotValue();
int32_t REF_GetTwoPointShotValue();
int32_t REF_GetFreeThrowValue();
// The closely-guarded count by skill level.
float REF_GetCloselyGuardedLength();
int REF_IsGuardingClosely(const SimPlayer* defender, const SimEntity* holder);

// Clear / set the mask bits in every on-court player's control flags.
void Sim_ClearPlayersControlFlags(uint32_t mask);
void Sim_SetPlayersControlFlags(uint32_t mask);
