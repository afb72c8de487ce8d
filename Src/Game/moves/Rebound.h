// The rebound moves: the jump for a ball nobody holds, timed against the
// predicted flight of the ball and corrected in the air toward it; the touch
// at the hand with its goaltending test; the tip at the basket; and the short
// moves after a secured rebound (the swing that protects the ball, its
// finish and the stance).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimBall;
struct SimEntity;

// Gate bits of a row.
constexpr uint32_t kRbdGateSkill = 0x1;
constexpr uint32_t kRbdGateChance = 0x2;
constexpr uint32_t kRbdGateNoCorrection = 0x4;

struct ReboundAnimRecord {
    int32_t anim;                 // animation number
    int32_t leftHand;
    int32_t rightHand;
    int32_t runningVariant;
    int32_t priority;
    uint32_t gates;
    float minSkill;
    float chance;
    // Prepared at start-up.
    float tStart, tReach, tContact, tReachEnd;
    float contactLift;
    float rise;
    float tipOffset[3];
    int32_t contactBearing;
    float contactOffset[3];
    // Evaluation.
    float contactPoint[3];
    float target[3];
    int32_t heading;
    int32_t startFacing;
    int32_t rootYaw;
    float rate;
    int32_t timingOk;
};

constexpr int kReboundStandardRows = 12;
constexpr int kReboundOneHandRows = 34;
constexpr int kReboundAlternateRows = 12;
constexpr int kReboundBaselineRows = 23;
constexpr int kReboundWideRows = 72;
constexpr int kReboundTipRows = 12;
extern ReboundAnimRecord g_ReboundRecordsStandard[kReboundStandardRows];
extern ReboundAnimRecord g_ReboundRecordsOneHand[kReboundOneHandRows];
extern ReboundAnimRecord g_ReboundRecordsAlternate[kReboundAlternateRows];
extern ReboundAnimRecord g_ReboundRecordsBaseline[kReboundBaselineRows];
extern ReboundAnimRecord g_ReboundRecordsWide[kReboundWideRows];
extern ReboundAnimRecord g_TipRecords[kReboundTipRows];

enum ReboundKind : int32_t {
    REBOUNDKIND_HELD = 0,
    REBOUNDKIND_BASELINE = 1,
    REBOUNDKIND_STANDARD = 2,
    REBOUNDKIND_ALTERNATE = 3,
    REBOUNDKIND_ONE_HAND = 4,
    REBOUNDKIND_WIDE = 5,
};

// {low, high} by rebound skill: slowest and fastest rate, horizontal and
// vertical tolerance, reach height, the behaviours' and the tip's time.
extern const float g_ReboundTuningPairs[6][2];
extern float g_ReboundBallForecast[3][3];

// The parameter block of the rebound, tip and secure-ball moves.
struct ReboundParams {
    int32_t tipRow;
    int32_t correctionActive;
    int32_t pressStarted;
    float moveStartTime;
    float lastPressTime;
    float intervals[3];
    float correctionSpeed[3];
    Ptr32<SimBall> ball;
    Ptr32<ReboundAnimRecord> row;
};
static_assert(sizeof(ReboundParams) <= sizeof(MoveParamBlock));
ReboundParams* Rbd_GetParams(MoveState* move);

extern const MoveDescriptor g_SecureBallMove;
extern const MoveDescriptor g_SecureBallFinishMove;

void Rbd_Init();
void Rbd_PrepareTable(ReboundAnimRecord* rows, int count);
float Rbd_LerpTuning(int index, float skill);
float Rbd_GetReboundSkill(const SimEntity* entity);
void Rbd_PredictBall(const SimEntity* entity, const SimBall* ball, float* out, float seconds);
void Rbd_EvaluateRecord(SimEntity* entity, const SimBall* ball, ReboundAnimRecord* row, int mode, float T);
ReboundAnimRecord* Rbd_SearchTable(SimEntity* entity, const SimBall* ball, ReboundAnimRecord* table, int count,
                                   float skill, int running, int widen);
ReboundAnimRecord* Rbd_ChooseRecord(SimEntity* entity, int32_t* outKind, int widen);
int Rbd_CanReachBallNow(SimEntity* entity);
void Rbd_ComputeCorrection(SimEntity* entity, const ReboundAnimRecord* row, float* out);
int Rbd_IsTouchIgnored(SimEntity* player, const SimBall* ball, uint32_t jointMask);
// The press rating of the press history (lower is a faster rhythm).
float Rbd_GetPressRating(const ReboundParams* p);

// The moves' functions.
void Mvs_ReboundStartFunction(SimEntity* entity);
void Mvs_ReboundUpdateFunction(SimEntity* entity);
void Mvs_ReboundEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_TipStartFunction(SimEntity* entity);
void Mvs_TipUpdateFunction(SimEntity* entity);
void Mvs_TipEndFunction(SimEntity* entity, AnimRef ref, int first, int second);

// Animation events (markers 19, 7 and 20) and the contact callbacks.
void Rbd_OnReachStart(SimEntity* entity);
void Rbd_OnContactEvent(SimEntity* entity);
void Rbd_OnReachEnd(SimEntity* entity);
void Rbd_OnTipReachStart(SimEntity* entity);
void Rbd_OnTipContactEvent(SimEntity* entity);
void Rbd_OnTipReachEnd(SimEntity* entity);
void Rbd_OnHandContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float* scratch);
void Rbd_OnTipContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float* scratch);

