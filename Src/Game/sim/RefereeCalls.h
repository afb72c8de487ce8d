// Referee calls: the one pending call with its test and resolve functions,
// the shot and free-throw bookkeeping, the inbound phase steps and the court
// queries of the rules.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct SimPlayer;
struct SimTeam;

constexpr int kRefCallParams = 6;

// The one call whistled and waiting; a second call while one waits is dropped.
struct RefPendingCall {
    int (*Test)();            // non-zero when the call is to be resolved now; null: none pending
    void (*Resolve)();
    uint32_t Params[kRefCallParams];   // filled by the event that schedules the call
};

extern RefPendingCall g_RefPendingCall;

// Shot and free-throw state.
extern SimPlayer* g_Shooter;
extern int32_t g_ShotIsThree;
extern int32_t g_ShotIsFreeThrow;
extern int32_t g_ShotCounts;
extern int32_t g_FreeThrowsLeft;
extern int32_t g_FreeThrowOneAndOne;
extern int32_t g_OneAndOneAwarded;
extern SimPlayer* g_FreeThrowShooter;
extern int32_t g_FreeThrowKeepBall;
extern PlayerRecord* g_LastFouler;
extern int32_t g_InjuryPending;
extern int32_t g_InjuryThisPeriod;
extern int32_t g_StateBeforeInjury;
extern float g_BallContactTime;

// Clears what the game start resets of the calls: the injury words, the shot
// flags, the free-throw counters and shooter, the keep-ball flag and the
// shooter.
void REF_ResetCallState();
void REF_ClearPendingCall();

void REF_ScheduleCall(int (*test)(), void (*resolve)(), const uint32_t* params);
void REF_EndCall();

// Tests.
int REF_ArePlayersSettled();
int REF_IsCallDue();
int REF_IsPeriodBreakDue();

// Resolvers.
void REF_ResolvePeriodBreak();
void REF_ResolveTurnover();
void REF_ResolveOutOfBounds();

// 0 when an inbound follows the timeout, 1 when free throws resume.
int REF_PlaceBallAfterTimeout();

// The inbound phase.
void REF_SetInbounderReady();
void REF_SetInboundPassThrown(SimPlayer* receiver);
void REF_ClearInbound();

void REF_ClearJumpBallSlots();

// Either foot joint in the backcourt and on the floor.
int REF_IsFootDownInBackcourt(const SimPlayer* player);

// Call parameters hold players and teams as 4-byte addresses.
uint32_t REF_ParamOf(const void* p);
SimPlayer* REF_ParamPlayer(uint32_t word);
uint32_t REF_ParamOfFloat(float value);
float REF_ParamFloat(uint32_t word);
