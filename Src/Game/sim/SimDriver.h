// The simulation driver: the life of one game on the court, built by
// Sim_InitGame, stepped once per displayed frame and shut down with the game.
// The order of the unit inits and of the per-frame sections is fixed: later
// units read what earlier ones wrote in the same frame.
#pragma once

#include <cstdint>

#include "Game/core/zkprofiler.h"

// Columns of a row of the entity-count table.
enum : int {
    kSimCountHomeCourt,
    kSimCountHomeBench,
    kSimCountAwayCourt,
    kSimCountAwayBench,
    kSimCountCoaches,
    kSimCountReferees,
    kSimCountCheerleaders,
    kSimCountExtra,
    kSimCountBalls,
    kSimCountColumns
};
constexpr int kSimCountRows = 10;
constexpr int kSimCountScrimmageRow = 9;

// What a simulation frame does. The game keeps its mode in g_GameEndState.
enum SimUpdateMode : int32_t {
    kSimModeNormal = 0,
    kSimModeNoStep = 1,       // only the face-clip timers advance
    kSimModePeriodBreak = 3,  // step, after announcing the break between periods
};

// What a simulation frame answers: the referees' verdict on it.
enum SimFrameResult : int32_t {
    kSimFramePlaying = 0,
    kSimFramePeriodEnded = 1,
    kSimFrameGameEnded = 2,
};

// The phases of the pre-game sequence, in the order they run.
enum SimPregamePhase : int32_t {
    kPregamePhaseNone = 0,
    kPregamePhasePlaceTeams = 1,
    kPregamePhaseStartIntroductions = 2,
    kPregamePhaseIntroductions = 3,     // the introductions run
    kPregamePhaseEndIntroductions = 4,
    kPregamePhaseStartWalkOut = 5,
    kPregamePhaseWalkOut = 6,           // the walk-out runs
    kPregamePhaseFinishWalkOut = 7,
    kPregamePhaseAwaitBarrier = 8,      // ends once both consoles reach the barrier
};

// -1 in a court column stands for the players-per-side setting.
extern const int32_t g_SimEntityCounts[kSimCountRows][kSimCountColumns];

extern ZkProfiler g_SimProfiler;
extern SimUpdateMode g_SimUpdateMode;       // the mode of the current Sim_UpdateFrame
// 1 while the frame loop runs ticks that no frame shows (fast-forward): the
// figures only the drawing looks at (coaches, cheerleaders) are posed when a
// frame is next drawn rather than on every tick.
extern int32_t g_SimTicksUnseen;
extern int32_t g_ScrimmageRestartPending;
// 1 once the team AI set up an inbound of the scrimmage since its last start.
extern int32_t g_ScrimmageInboundMarked;
extern int32_t g_IndicatorsEnabled;
extern float g_IndicatorBlinkRate;
extern int32_t g_ProfilerShown;
extern int32_t g_NoSidelineReactions;
extern float g_SavedGameClock;              // the game clock when the simulation last shut down
extern float g_BallPrevPos[3];
extern float g_BallPrevPos2[3];
extern int32_t g_BallVelocityValid;         // 0 until the ball velocity has a previous position
extern float g_BallSoundVelocity[3];        // cm/s
extern int32_t g_JumpBallTossed;

// The pre-game sequence.
extern int32_t g_PregameSeqActive;
extern SimPregamePhase g_PregameSeqPhase;
extern float g_PregameElapsed;
extern int32_t g_PregameSkipHeld;           // cross was held on the last frame

// Frame colours of the profiler sections.
constexpr uint32_t kSimSectionColor = 0x8000FF00;
constexpr uint32_t kSimHeadLapColor = 0x800000FF;
constexpr uint32_t kPadCross = 0x4000;

// fullInit creates the pools and binds the teams; 0 keeps the pools.
void Sim_InitGame(int fullInit);
// One simulation frame. A frame that restarts a scrimmage does nothing else
// and answers its mode, value for value.
SimFrameResult Sim_UpdateFrame(SimUpdateMode mode, float dt);
// Restarts the simulation in place (scrimmage restarts).
void Sim_ResetGame();
void Sim_ShutdownGame(int full);
void Sim_DrawGame();
void Sim_UpdateBallVelocity(float dt);
void Sim_SetIndicatorsEnabled(int on);
void Sim_RequestScrimmageRestart();
// Marks the scrimmage's inbound and asks for the restart (nothing outside the
// scrimmage).
void Sim_SetScrimmageInboundFlag();
// Practice without rules: the Standard and Free Throw kinds.
int Game_IsRulelessPractice();
int Game_IsScrimmagePractice();
// 1 when a play may be called: live play with no inbound running, or an
// inbound whose inbounder is ready at the spot or has passed.
int Sim_IsPlayCallAllowed();
// The row of the entity-count table for the game type.
int Sim_GetEntityCountRow();
void Sim_StartFreeThrowPractice(int controller);
void Sim_EmptyHook();
void Sim_SceneEmptyHook();
void Sim_ResetHook();
void Sim_PlaySoundEvent(int32_t soundEvent, float volume);
// The same, except in practice (the referee's whistle).
void Sim_PlayRefereeSound(int32_t soundEvent, float volume);
void Sim_DrawTeammateIndicators();

// The pre-game sequence.
void Sim_InitPregameSequence();
void Sim_UpdatePregameSequence();
void Sim_EndPregameSequence();
void Sim_ReleaseStarters();
void Sim_ResetActorsForSequence();
void Sim_ResetBenchForSequence();
void Sim_DimArenaLights();
