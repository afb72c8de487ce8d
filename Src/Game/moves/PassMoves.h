// The pass moves: a holder throws the ball to a team-mate. The start asks the
// pass planner for the kind and the meeting point, picks a pass animation
// from the tables, turns the passer so that the animation throws toward the
// point, chooses the receiver's catch and tells him; the release marker of
// the animation detaches the ball and launches it. Also the pass requests
// (a requested code names the receiver by a rule), the jump pass of a player
// in the air, and the ball stance of a holder who keeps still.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct PassCatchPlan;
struct SimBall;
struct SimEntity;
struct SimPlayer;

enum PassKind : int32_t {
    PASSKIND_DIRECT = 1,
    PASSKIND_AROUND = 2,
    PASSKIND_SOFT = 3,
    PASSKIND_ALLEYOOP = 4,
    PASSKIND_ONE_TOUCH = 5,
};

// PassAnimRecord flags.
constexpr uint32_t PASSANIM_ELITE = 0x1;
constexpr uint32_t PASSANIM_SET = 0x2;
constexpr uint32_t PASSANIM_MOVING = 0x4;
constexpr uint32_t PASSANIM_NO_INBOUND = 0x8;
constexpr uint32_t PASSANIM_INBOUND_ONLY = 0x10;
constexpr uint32_t PASSANIM_TEAM_STYLE = 0x20;
constexpr uint32_t PASSANIM_SHORT = 0x40;
constexpr uint32_t PASSANIM_MEDIUM = 0x80;
constexpr uint32_t PASSANIM_TALL = 0x100;
constexpr uint32_t PASSANIM_CONTACT = 0x400;
constexpr uint32_t PASSANIM_HAND_B = 0x800;
constexpr uint32_t PASSANIM_HAND_A = 0x1000;
constexpr uint32_t PASSANIM_QUICK_ONLY = 0x4000;
constexpr uint32_t PASSANIM_NATIVE_TIMING = 0x8000;
constexpr uint32_t PASSANIM_RECV_FRONTED = 0x20000;
constexpr uint32_t PASSANIM_RECV_SEALED = 0x40000;
constexpr uint32_t PASSANIM_BAND1 = 0x80000;
constexpr uint32_t PASSANIM_BAND2 = 0x100000;
constexpr uint32_t PASSANIM_ONE_TOUCH = 0x200000;
constexpr uint32_t PASSANIM_MOTION_A = 0x400000;
constexpr uint32_t PASSANIM_MOTION_B = 0x800000;
constexpr uint32_t PASSANIM_MOTION_C = 0x1000000;
constexpr uint32_t PASSANIM_FIXED_HAND = 0x2000000;

// One row of a pass-animation table; the last four fields (and the hand
// bits) are completed from the animation at start-up.
struct PassAnimRecord {
    int32_t animation;           // animation number
    int32_t throwAngle;          // 65536ths, from the facing at the animation start
    int32_t maxAngle;            // window of the meeting point's bearing
    int32_t minAngle;
    int32_t minPassRating;
    float minDist;               // cm
    float maxDist;
    int32_t priority;            // 0 or less: never chosen
    uint32_t flags;              // PASSANIM_...
    float releaseOffset[3] = {};      // cm at size scale 1, from the start, root motion included
    float releaseHand[3] = {};        // the ball at the release in the animation's frame
    float releaseTime = {};           // s, event 4
    float startTime = {};             // s, event 17 (0 when none)
};

struct PassAnimTable {
    PassAnimRecord* rows;
    int32_t count;
};

extern PassAnimRecord g_PassAnimsDirect[44];
extern PassAnimRecord g_PassAnimsAround[31];
extern PassAnimRecord g_PassAnimsAroundRight[15];
extern PassAnimRecord g_PassAnimsAroundLeft[15];
extern PassAnimRecord g_PassAnimsSoft[59];
extern PassAnimRecord g_PassAnimsAlleyOop[24];
extern PassAnimRecord g_PassAnimsOneTouch[8];
// All seven in the order start-up completes them.
extern const PassAnimTable g_PassAnimTables[7];

// A fallback ring: per 22.5-degree sector of the receiver's bearing, an
// animation and the table row bound to it at start-up.
struct PassRingEntry {
    int32_t animation;
    const PassAnimRecord* row;
};
constexpr int kPassRingSectors = 16;
extern PassRingEntry g_PassRingLiveSet[kPassRingSectors];
extern PassRingEntry g_PassRingLiveMoving[kPassRingSectors];
extern PassRingEntry g_PassRingInbound[kPassRingSectors];
extern PassRingEntry g_PassRingOtherSet[kPassRingSectors];
extern PassRingEntry g_PassRingOtherMoving[kPassRingSectors];
extern PassRingEntry g_PassRingOneTouch[kPassRingSectors];
// The referee's hand-off rows: receiver on the positive side, otherwise.
extern PassRingEntry g_PassRefereeHandOff[2];

// The largest horizontal reach of a quick-only row's release.
extern float g_QuickPassReach;
// The alley-oop fallback rows (animations 808 and 807) and the release lead.
extern const PassAnimRecord* g_AlleyOopFallbackRows[2];
extern float g_AlleyOopReleaseLead;

// The mid-air pass animations, by quadrant x 2 + hand.
struct JumpPassRecord {
    int32_t animation;
    float startTime = {};
    float releaseHand[3] = {};
    float releaseOffset[3] = {};
    float releaseTime = {};
    float landTime = {};
    float landHeight = {};
    float length = {};
};
static_assert(sizeof(JumpPassRecord) == 48);
extern JumpPassRecord g_JumpPassRecords[8];

// The pass moves' words of the parameter block.
struct PassParams {
    Ptr32<const JumpPassRecord> jumpRecord;
    Ptr32<SimEntity> receiver;
    int32_t kind;
    float target[3];
    float releaseHand[3];
    float arrivalTime;           // simulation seconds
    int32_t badPass;
    // The jump pass's own.
    float jumpCurve;             // cm/s^2
    float takeoffVelocity[3];
    float takeoffHeight;
    int32_t secureOnLanding;
    int32_t feetInBounds;
    float animTime;
    int32_t requestCode;
};
static_assert(sizeof(PassParams) <= sizeof(MoveParamBlock));
PassParams* Mvs_GetPassParams(MoveState* move);
const PassParams* Mvs_GetPassParams(const MoveState* move);

// The designated one-touch passer (the holder after a catch in the hold move).
extern SimEntity* g_OneTouchPasser;

extern const MoveDescriptor g_QuickPassMove;
extern const MoveDescriptor g_JumpPassMove;
extern const MoveDescriptor g_BallStanceMove;
extern const MoveDescriptor g_CatchMove;

// ---------------------------------------------------------------------------
// The pass moves

// Flags bit 0: a direct pass, and the quick-only rows are open.
void Mvs_StartPass(SimEntity* passer, SimEntity* receiver, uint32_t flags);
void Mvs_PassStartFunction(SimEntity* entity);
void Mvs_InboundPassStartFunction(SimEntity* entity);
void Mvs_PassUpdateFunction(SimEntity* entity);
void Mvs_PassEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// Event 4 of a pass animation.
void Mvs_ReleasePass(SimEntity* entity, float eventTime);
const PassAnimRecord* Mvs_ChoosePassAnim(SimEntity* passer, SimEntity* receiver, const float* point,
                                         const PassAnimRecord* table, int rows, int quick, int laneBlocked);
// A row of the fallback rings and the kind it throws with; none only when the
// ring's row was refused at start-up.
const PassAnimRecord* Mvs_ChooseFallbackPassAnim(SimEntity* passer, SimEntity* receiver, int32_t* outKind);
struct ColReachShape;
void Mvs_BuildLaneShape(ColReachShape* out, const float* from, const float* to, float radius);
int Mvs_IsReceiverFronted(SimEntity* receiver);
int Mvs_IsReceiverSealed(SimEntity* receiver);
int Mvs_IsLaneContested(SimEntity* passer, SimEntity* receiver);

// 1 in the inbound pass move: the requested one, or the quick pass his
// queue started.
int Mvs_IsInInboundPassMove(const SimEntity* entity);
// The inbounder's pass buttons queue a quick pass while he walks out to the
// spot: the request handler of those codes (queues the quick pass, 1), their
// installation on his handler table and its removal (only the handlers that
// are still this one), and whether his queue holds it.
int Mvs_QueueInboundPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
void Mvs_InstallInboundPassHandlers(MoveState* move);
void Mvs_RemoveInboundPassHandlers(MoveState* move);
int Mvs_HasQueuedInboundPass(const SimEntity* entity);
// How near the spot an inbounder with a queued pass counts as ready: the
// reach of the quick pass (g_QuickPassReach), set by Mvs_InitPassAnims.
extern float g_InboundHoldDistance;
SimEntity* Mvs_GetPassReceiver();
int Mvs_IsAlleyOopPassing(const SimEntity* entity);
int Mvs_IsQuickPass(const SimEntity* entity);
float Mvs_GetPassReleaseTime(const SimEntity* entity);
void Mvs_GetPassBallPoint(const SimEntity* entity, float* out);
void Mvs_GetPassTargetPoint(const SimEntity* entity, float* out);
int Mvs_IsOneTouchPasser(const SimEntity* entity);
void Mvs_ClearOneTouchPasser();

// ---------------------------------------------------------------------------
// Pass requests and receiver choice

// The receiver a requested code names (the rule table of the codes).
SimEntity* Mvs_ChooseReceiverByCode(SimEntity* passer, int32_t code);
SimPlayer* Mvs_ChooseTeammateAhead(SimEntity* passer);
SimPlayer* Mvs_ChooseTeammateByStick(SimEntity* passer, int which);
SimPlayer* Mvs_ChooseTeammateNearBasket(SimEntity* passer);
int Mvs_StartPassRequest(SimEntity* entity, int32_t code);
int Mvs_RunPassRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_AcceptFollowUpPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_RunCallForPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
void Mvs_InstallPassRouting(MoveState* move, int (*accept)(SimEntity*, int32_t, MoveRequestQueueEntry*));
void Mvs_RemovePassRouting(MoveState* move);
int Mvs_AcceptQuickPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_RunQuickPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_IsQuickPassQueued(const SimEntity* entity);
// The receiver the set play the passer runs names, or none.
SimEntity* Ply_GetPlayReceiver(SimEntity* passer);

// ---------------------------------------------------------------------------
// The jump pass

int Mvs_StartJumpPassFromAir(SimEntity* entity, int32_t code);
void Mvs_JumpPassStartFunction(SimEntity* entity);
void Mvs_JumpPassUpdateFunction(SimEntity* entity);
void Mvs_JumpPassEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// Event 20 of a pass animation.
void Mvs_JumpPassLand(SimEntity* entity, AnimRef ref, float time);
// The quadrant x 2 + hand index of the bearing relative to the facing.
int Mvs_JumpPassIndex(int32_t bearing, int32_t facing, int rightHand);
// The height parabola's coefficient (cm/s^2) that lands on the height after
// the flight (seconds, floored at a frame), at least -1219.2.
float Mvs_GetJumpPassCurve(float landHeight, float vy, float y0, float flight);

// ---------------------------------------------------------------------------
// The ball stance

void Mvs_SetBallStance(SimEntity* entity, int on);
int Mvs_IsInBallStance(const SimEntity* entity);
void Mvs_BallStanceStartFunction(SimEntity* entity);
void Mvs_BallStanceUpdateFunction(SimEntity* entity);
// The stance animation of the entity's best hand for the current animation.
int32_t Mvs_GetBallStanceAnim(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The alley-oop pass

struct AlleyOopChanceRow {
    int32_t rating;              // the passer's effective Pass rating reaches it
    float chance;
};
// By skill level 0-2: rows for ratings 90, 80, 70 and 0.
extern const AlleyOopChanceRow g_AlleyOopChanceTables[3][4];
// The computer's last answer per passer and receiver (their slots in the team).
struct AlleyOopMemory {
    Ptr32<SimEntity> passer;
    Ptr32<SimEntity> receiver;
    int32_t result;
    float time;
};
extern AlleyOopMemory g_AlleyOopMemory[5][5];

void Mvs_AlleyOopPassMoveStart(SimEntity* passer);
void Mvs_AlleyOopPassStartFunction(SimEntity* passer, SimEntity* receiver);
int Mvs_TryAiAlleyOop(SimEntity* passer, SimEntity* receiver);
int Mvs_RunAlleyOopCall(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_RollAlleyOopChance(SimEntity* passer, SimEntity* receiver);
// The chance row of the rating at the skill level (clamped to 0-2).
float Mvs_GetAlleyOopChance(int32_t passRating, int32_t skillLevel);
int Mvs_IsAlleyOopWindowOpen(SimEntity* passer, SimEntity* receiver);
float Mvs_GetAlleyOopReleaseLead();
