// The coach AI of the two teams: the section "CCH" that decides each frame
// what a coach decides from the bench, the coach's state, the tactics
// records' initialisation and the game-event hooks.
#pragma once

#include <cstdint>

#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/TeamAiServices.h"

struct SimPlayer;
struct SimTeam;
struct TeamRecord;
struct TeamTactics;

// The one block of coach state for the whole game (11 words).
struct CoachState {
    int32_t scenePartner;         // index in the on-court list of the inbound scene's second actor
    int32_t sceneType;            // the two-actor scene started at inbounds
    float timeoutClock;           // s since the timeout sequence started
    int32_t word3;
    float phaseDeadline;          // g_SimTime at which the timeout phase may end
    int32_t reactionGiven;
    int32_t ballTaken;            // the defence's holder at an inbound was made to release the ball
    int32_t word7;
    int32_t word8;
    float narrowMargin;           // strength difference for underdog level 1
    float wideMargin;             // for level 2
};
static_assert(sizeof(CoachState) == 11 * 4);
extern CoachState g_CoachState;

extern int32_t g_TimeoutKind;
extern float g_HomeMomentum;         // 0..1
extern float g_AwayMomentum;

// The coach settings the settings screen does not show (per side).
extern int32_t g_CoachSetPressSet[2];
extern int32_t g_CoachSetPressMode[2];

// The side strategy settings the substitutions and timeouts read.
enum : int { kCoachSettingTimeout = 0, kCoachSettingSubstitution = 1 };
constexpr int32_t kCoachTimeoutAuto = 0;
constexpr int32_t kCoachSubstitutionManual = 3;
// The team's side's value of the setting (0 without a team).
int32_t Cch_GetSideSetting(const SimTeam* team, int setting);

// One handler per game state 0..13 (null: nothing to do).
constexpr int kCchStateCount = 14;
typedef void (*CchStateHandler)();
extern const CchStateHandler g_CchStateHandlers[kCchStateCount];

// The game states' handlers.
void Cch_NoAction();
void Cch_IntroductionsUpdate();
void Cch_JumpBallUpdate();
void Cch_InboundUpdate();
// 1 when an on-court player's animation or move keeps the inbound waiting.
int Cch_IsAnyPlayerBusy();
void Cch_LivePlayUpdate();
void Cch_PeriodEndUpdate();
void Cch_FreeThrowsUpdate();
void Cch_InjuryUpdate();
void Cch_WhistleUpdate();

// Points scored by home and away within the window (s; at most the period
// length) before the clock now in this period: 1 when away scored more, 0
// when home did, -1 when equal.
int Cch_GetScoringRun(int ignored, float* outPair, float* window);
// The momentum of the last 240 s to the team that scored more.
void Cch_UpdateMomentum();

