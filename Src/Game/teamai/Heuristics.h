// The heuristic task scheduler: a fixed table of 22 evaluation tasks that
// turn the court into values 0..1 per on-court player, evaluated at each
// row's rate for the slots somebody subscribed to, and reported to the
// player's team-mates through their message lists (type 14 + slot) while a
// value stands at or above its threshold.
#pragma once

#include <cstdint>

#include "Game/teamai/BallGameTasks.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/PassPlan.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// The message type that carries the reports of slot 0.
constexpr int32_t kHurReportTypeBase = 14;
// One record per acting entity at most; a request beyond it gets none.
constexpr int kHurRecordPool = 37;

// Row flags.
constexpr uint32_t kHurTaskDefence = 0x1;
constexpr uint32_t kHurTaskOffence = 0x2;
constexpr uint32_t kHurTaskWithBall = 0x4;
constexpr uint32_t kHurTaskWithoutBall = 0x8;

// Row rates.
enum : int32_t {
    kHurRateOnDemand = 0,
    kHurRateEveryFrame = 1,
    kHurRateRoundRobin = 2,
    kHurRateWithAi = 3,
    kHurRateWithAi2 = 4,
    kHurRateWithAi4 = 5,
    kHurRateWithAi8 = 6,
    kHurRateWithAi16 = 7,
};

struct SimEntity;
struct SimPlayer;
struct SimTeam;

using HurEvalFn = float (*)(SimPlayer* player);

struct HurTask {
    HurEvalFn evaluate;
    uint32_t flags;           // kHurTask...
    int32_t rate;             // kHurRate...
    int32_t roundRobin;       // rate 2: the list position whose turn it is
    uint32_t lastFrame;       // rate 2: g_SimFrameNumber it last ran in
};

extern HurTask g_HurTaskTable[kHurSlots];
// The on-court players given a record at init: the round robin wraps there.
extern int32_t g_HurPlayerCount;

// State word bit 0: not reported for the slot.
constexpr uint32_t kHurStateWithdrawn = 0x1;

extern HurRecord g_HurRecordPool[kHurRecordPool];

// The next free record of the pool with nothing subscribed, or null once all
// 37 are given (the pool is reset by Hur_Init).
HurRecord* Hur_AllocRecord();

// Stores the value and posts a report about the entity to its team unless
// one is queued already.
void Hur_PostReport(SimPlayer* player, int slot, float value);
// Every team-mate (the player too) loses the reports about the player.
void Hur_WithdrawReport(SimPlayer* player, int slot);
// Thresholds and values -1.0, hold times 0; reports stay.
void Hur_ResetRecord(SimPlayer* player);

// Slot 16: always -1.0.
float Hur_EvalNothing(SimPlayer* player);

// A lane shape of the path-crowding query.
struct HurPathZone {
    float mix;                    // 0.5: how the lateral scale follows the forward one
    float reach;                  // cm: the length the lane is scaled to
    float shape[3][2];            // over the scaled lateral distance
    float width[4][2];            // over the scaled forward distance
    float height[1][2];
};
