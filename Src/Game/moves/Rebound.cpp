// The rebound moves: the tables and their preparation, the record choice
// against the predicted ball, the jump with its mid-air correction, the touch,
// the tip and the moves after a secured rebound.
#include "Game/moves/Rebound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/FinishInternal.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/RimFinish.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/physics/ShotOutcome.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Fills what is known by hand. The remaining fields, priority and minSkill among them, start at
// zero, and the marker times and contact offsets stay zero until Rbd_PrepareTable has run.
constexpr ReboundAnimRecord Row(int32_t anim, int32_t left, int32_t right, int32_t running, uint32_t gates, float chance)
{
    ReboundAnimRecord r{};
    r.anim = anim;
    r.leftHand = left;
    r.rightHand = right;
    r.runningVariant = running;
    r.gates = gates;
    r.chance = chance;
    r.rate = 1.0f;
    return r;
}

} // namespace

// The tables are writable working storage, not constants. Rbd_PrepareTable adds the derived
// values, and each evaluation writes target, timing, heading and contact point into the row
// itself. These results are shared by all players and last until the row is next evaluated.
ReboundAnimRecord g_ReboundRecordsStandard[kReboundStandardRows] = {
    Row(653, 1, 1, 0, 0, 1.0f),
    Row(799, 1, 1, 1, 0, 1.0f),
    Row(1032, 1, 1, 1, 0, 1.0f),
    Row(1033, 1, 1, 1, 0, 1.0f),
    Row(369, 1, 1, 0, 0, 1.0f),
    Row(15, 1, 1, 0, 0, 1.0f),
    Row(376, 1, 1, 0, 0, 1.0f),
    Row(904, 1, 1, 0, 0, 1.0f),
    Row(113, 1, 1, 0, 0, 1.0f),
    Row(2260, 1, 1, 0, 0, 1.0f),
    Row(37, 0, 1, 0, 0, 1.0f),
    Row(38, 1, 0, 0, 0, 1.0f),
};

ReboundAnimRecord g_ReboundRecordsOneHand[kReboundOneHandRows] = {
    Row(1638, 0, 1, 0, 0, 1.0f),
    Row(1639, 1, 0, 0, 0, 1.0f),
    Row(944, 0, 1, 0, 0, 1.0f),
    Row(945, 1, 1, 0, 0, 1.0f),
    Row(1642, 0, 1, 0, 0, 1.0f),
    Row(1643, 1, 0, 0, 0, 1.0f),
    Row(929, 0, 1, 0, 0, 1.0f),
    Row(930, 1, 0, 0, 0, 1.0f),
    Row(370, 0, 1, 0, 0, 1.0f),
    Row(371, 1, 0, 0, 0, 1.0f),
    Row(2519, 0, 1, 0, 0, 1.0f),
    Row(2520, 1, 0, 0, 0, 1.0f),
    Row(1228, 0, 1, 0, 0, 1.0f),
    Row(1229, 1, 0, 0, 0, 1.0f),
    Row(1965, 0, 1, 0, 0, 1.0f),
    Row(1966, 1, 0, 0, 0, 1.0f),
    Row(2262, 0, 1, 0, 0, 1.0f),
    Row(2261, 1, 0, 0, 0, 1.0f),
    Row(2503, 0, 1, 0, 0, 1.0f),
    Row(2502, 1, 0, 0, 0, 1.0f),
    Row(1795, 0, 1, 0, 0, 1.0f),
    Row(1796, 1, 0, 0, 0, 1.0f),
    Row(1244, 0, 1, 0, 0, 1.0f),
    Row(1245, 1, 0, 0, 0, 1.0f),
    Row(1784, 0, 1, 0, 0, 1.0f),
    Row(1785, 1, 0, 0, 0, 1.0f),
    Row(535, 0, 1, 0, 0, 1.0f),
    Row(536, 1, 0, 0, 0, 1.0f),
    Row(1773, 0, 1, 0, 0, 1.0f),
    Row(1774, 1, 0, 0, 0, 1.0f),
    Row(2036, 0, 1, 0, 0, 1.0f),
    Row(2037, 1, 0, 0, 0, 1.0f),
    Row(1752, 0, 1, 0, 0, 1.0f),
    Row(1753, 1, 0, 0, 0, 1.0f),
};

// Order matters here: Rbd_ChooseRecord takes row 0 (593, running) and row 6 (440, not running) by
// index when the ball is held or being passed, through kAltHeldRunning and kAltHeldStanding.
ReboundAnimRecord g_ReboundRecordsAlternate[kReboundAlternateRows] = {
    Row(593, 1, 1, 1, 0, 1.0f),
    Row(594, 1, 1, 1, 0, 1.0f),
    Row(777, 1, 1, 0, 0, 1.0f),
    Row(778, 1, 1, 0, 0, 1.0f),
    Row(2208, 1, 1, 0, 0, 1.0f),
    Row(2209, 1, 1, 0, 0, 1.0f),
    Row(440, 1, 1, 0, 0, 1.0f),
    Row(2355, 1, 1, 0, 0, 1.0f),
    Row(2381, 1, 1, 0, 0, 1.0f),
    Row(996, 1, 1, 0, 0, 1.0f),
    Row(911, 1, 1, 0, 0, 1.0f),
    Row(2068, 1, 1, 0, 0, 1.0f),
};

// Searched alone when the player is behind the basket he attacks. Rows with kRbdGateNoCorrection
// play as animated: no turn at the start and no drift toward the ball.
ReboundAnimRecord g_ReboundRecordsBaseline[kReboundBaselineRows] = {
    Row(2208, 1, 1, 0, 0, 1.0f),
    Row(2209, 1, 1, 0, 0, 1.0f),
    Row(911, 1, 1, 0, 0, 1.0f),
    Row(2068, 1, 1, 0, 0, 1.0f),
    Row(1244, 0, 1, 0, 0, 1.0f),
    Row(1245, 1, 0, 0, 0, 1.0f),
    Row(1784, 0, 1, 0, 0, 1.0f),
    Row(1785, 1, 0, 0, 0, 1.0f),
    Row(2467, 1, 1, 1, 0, 1.0f),
    Row(1007, 1, 1, 0, 0, 1.0f),
    Row(1731, 1, 1, 0, 0, 1.0f),
    Row(2485, 0, 1, 0, 0, 1.0f),
    Row(2486, 1, 0, 0, 0, 1.0f),
    Row(999, 0, 1, 0, 0, 1.0f),
    Row(1000, 1, 0, 0, 0, 1.0f),
    Row(1767, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1938, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(315, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(800, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(801, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1055, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1056, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1688, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
};

// Several animations stand here twice, 2467 and 1244 for example. Both copies evaluate alike, so
// the repeat changes which row is returned but not what is played.
ReboundAnimRecord g_ReboundRecordsWide[kReboundWideRows] = {
    Row(2467, 1, 1, 1, 0, 1.0f),
    Row(1007, 1, 1, 0, 0, 1.0f),
    Row(1731, 1, 1, 0, 0, 1.0f),
    Row(2485, 0, 1, 0, 0, 1.0f),
    Row(2486, 1, 0, 0, 0, 1.0f),
    Row(999, 0, 1, 0, 0, 1.0f),
    Row(1000, 1, 0, 0, 0, 1.0f),
    Row(1767, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1938, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(315, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(800, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(801, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1055, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1056, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1688, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(2208, 1, 1, 0, 0, 1.0f),
    Row(2209, 1, 1, 0, 0, 1.0f),
    Row(911, 1, 1, 0, 0, 1.0f),
    Row(2068, 1, 1, 0, 0, 1.0f),
    Row(1244, 0, 1, 0, 0, 1.0f),
    Row(1245, 1, 0, 0, 0, 1.0f),
    Row(1784, 0, 1, 0, 0, 1.0f),
    Row(1785, 1, 0, 0, 0, 1.0f),
    Row(2467, 1, 1, 1, 0, 1.0f),
    Row(1007, 1, 1, 0, 0, 1.0f),
    Row(1731, 1, 1, 0, 0, 1.0f),
    Row(2485, 0, 1, 0, 0, 1.0f),
    Row(2486, 1, 0, 0, 0, 1.0f),
    Row(999, 0, 1, 0, 0, 1.0f),
    Row(1000, 1, 0, 0, 0, 1.0f),
    Row(1767, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1938, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(315, 1, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(800, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(801, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1055, 0, 1, 0, kRbdGateNoCorrection, 1.0f),
    Row(1056, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1688, 1, 0, 0, kRbdGateNoCorrection, 1.0f),
    Row(1638, 0, 1, 0, 0, 1.0f),
    Row(1639, 1, 0, 0, 0, 1.0f),
    Row(944, 0, 1, 0, 0, 1.0f),
    Row(945, 1, 1, 0, 0, 1.0f),
    Row(1642, 0, 1, 0, 0, 1.0f),
    Row(1643, 1, 0, 0, 0, 1.0f),
    Row(929, 0, 1, 0, 0, 1.0f),
    Row(930, 1, 0, 0, 0, 1.0f),
    Row(370, 0, 1, 0, 0, 1.0f),
    Row(371, 1, 0, 0, 0, 1.0f),
    Row(2519, 0, 1, 0, 0, 1.0f),
    Row(2520, 1, 0, 0, 0, 1.0f),
    Row(1228, 0, 1, 0, 0, 1.0f),
    Row(1229, 1, 0, 0, 0, 1.0f),
    Row(1965, 0, 1, 0, 0, 1.0f),
    Row(1966, 1, 0, 0, 0, 1.0f),
    Row(2262, 0, 1, 0, 0, 1.0f),
    Row(2261, 1, 0, 0, 0, 1.0f),
    Row(2503, 0, 1, 0, 0, 1.0f),
    Row(2502, 1, 0, 0, 0, 1.0f),
    Row(1795, 0, 1, 0, 0, 1.0f),
    Row(1796, 1, 0, 0, 0, 1.0f),
    Row(1244, 0, 1, 0, 0, 1.0f),
    Row(1245, 1, 0, 0, 0, 1.0f),
    Row(1784, 0, 1, 0, 0, 1.0f),
    Row(1785, 1, 0, 0, 0, 1.0f),
    Row(535, 0, 1, 0, 0, 1.0f),
    Row(536, 1, 0, 0, 0, 1.0f),
    Row(1773, 0, 1, 0, 0, 1.0f),
    Row(1774, 1, 0, 0, 0, 1.0f),
    Row(2036, 0, 1, 0, 0, 1.0f),
    Row(2037, 1, 0, 0, 0, 1.0f),
    Row(1752, 0, 1, 0, 0, 1.0f),
    Row(1753, 1, 0, 0, 0, 1.0f),
};

// Right and left hand alternate. The first four rows are for a player not running, the other eight
// for a running one. The zero chance has no effect, because the tip's choice does not read it.
ReboundAnimRecord g_TipRecords[kReboundTipRows] = {
    Row(693, 0, 1, 0, 0, 0.0f),
    Row(694, 1, 0, 0, 0, 0.0f),
    Row(986, 0, 1, 0, 0, 0.0f),
    Row(987, 1, 0, 0, 0, 0.0f),
    Row(747, 0, 1, 1, 0, 0.0f),
    Row(748, 1, 0, 1, 0, 0.0f),
    Row(1460, 0, 1, 1, 0, 0.0f),
    Row(1461, 1, 0, 1, 0, 0.0f),
    Row(1028, 0, 1, 1, 0, 0.0f),
    Row(1029, 1, 0, 1, 0, 0.0f),
    Row(874, 0, 1, 1, 0, 0.0f),
    Row(875, 1, 0, 1, 0, 0.0f),
};

// Each pair is the value at skill 0 and at skill 1, read through Rbd_LerpTuning: 0 the lowest and
// 1 the highest playing rate, 2 the horizontal and 3 the vertical tolerance in cm, 4 the height at
// which the ball is met.
const float g_ReboundTuningPairs[6][2] = {{0.95f, 0.75f},   {1.05f, 1.25f},   {60.96f, 121.92f},
                                          {45.72f, 60.96f}, {274.32f, 320.04f}, {0.381717f, 0.4f}};
// The ball 0.1, 0.2 and 0.3 s ahead. Rbd_ChooseRecord refills it before its searches, and a mode 0
// evaluation reads it, so a search run without that step would aim at old positions.
float g_ReboundBallForecast[3][3] = {};

using namespace finish_internal;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kBoardZ = 1310.64f;
constexpr float kBoardFace = 1298.575f;
constexpr float kGravity = 975.36f;
constexpr float kTipLead = 0.4f;
constexpr float kTipRimRange = 103.632f;
constexpr float kTipReach = 76.2f;
constexpr float kTipSpread = 18.288f;
constexpr float kPressLimit = 0.3f;
constexpr float kSecureRate = 1.5f;
constexpr uint32_t kInputBusy = 1u << 29;
constexpr uint64_t kStateCorrecting = 1ull << 14;
constexpr uint64_t kStateRebounding = 1ull << 35;
constexpr uint32_t kHandMask = 0x0C180000u;     // rwrist, rhand, lwrist, lhand
// The bit number is the joint number. Together with the right hand's bits this makes up kHandMask,
// so the three constants have to change together.
constexpr uint32_t kLeftHandJoints = (1u << 26) | (1u << 27);
constexpr uint32_t kRightHandJoints = (1u << 19) | (1u << 20);
constexpr int kJointLFoot = 3, kJointRFoot = 7, kJointRWrist = 19, kJointRHand = 20, kJointRFingers = 21;
constexpr int kJointLWrist = 26, kJointLHand = 27, kJointLFingers = 28;
constexpr int kAltHeldStanding = 6, kAltHeldRunning = 0;

constexpr int32_t kSecureAnims[4] = {1453, 838, 419, 1345};
constexpr int32_t kSecureFinishAnims[4] = {1658, 791, 641, 1467};
constexpr int32_t kStanceAnims[5] = {2283, 737, 1563, 726, 2454};

// A marker that is missing has no finite time; sampling then falls back to the animation's start.
float At(float t) { return std::isfinite(t) ? t : 0.0f; }

// A local offset placed for a heading: body x and z plus the turned offset,
// all times the size scale.
void Place(const SimEntity* e, const float* local, int32_t heading, float* out)
{
    const float s = ScaleOf(e);
    float v[3] = {local[0], local[1], local[2]};
    Turn(v, heading);
    const float* p = Sim_GetEntityPosition(e);
    out[0] = p[0] + v[0] * s;
    // The body's own height is left out: the offsets already hold the root height, so the result
    // is measured from the floor.
    out[1] = v[1] * s;
    out[2] = p[2] + v[2] * s;
}


void Neutral(SimEntity* e)
{
    if (AnimMotionModifier* m = Motion(e))
        Anim_ResetMotionModifier(m);
}

void SetInputBusy(SimEntity* e, bool on)
{
    if (!e->control)
        return;
    if (on)
        e->control->inputFlags |= kInputBusy;
    else
        e->control->inputFlags &= ~kInputBusy;
}

void SetReach(SimEntity* e, float radius)
{
    if (IsPlayer(e))
        Bhv_SetReachTarget(e, radius);
}

ReboundAnimRecord* RowOf(SimEntity* e) { return Rbd_GetParams(e->move)->row.Get(); }

bool Running(const SimEntity* e) { return (Props(e) & kAnimPropRunning) != 0; }

float AnimTime(const SimEntity* e) { return e && e->anim ? e->anim->chanA.time : 0.0f; }

void SetRates(SimEntity* e, float rate)
{
    if (e->anim) {
        e->anim->chanA.rate = rate;
        e->anim->chanB.rate = rate;
    }
}

// The press history: code 32 presses shift the three intervals.
void NotePress(ReboundParams* p, bool mayStart)
{
    // The first press only opens the history with three intervals of 0.3 s. With presses at 0, 0.2
    // and 0.4 s the intervals become 0.3, 0.3, 0.2 and then 0.3, 0.2, 0.2. A caller passing
    // mayStart false can continue a history but not open one.
    if (!p->pressStarted) {
        if (!mayStart)
            return;
        p->pressStarted = 1;
        p->intervals[0] = p->intervals[1] = p->intervals[2] = 0.3f;
        p->lastPressTime = g_SimTime;
        return;
    }
    p->intervals[0] = p->intervals[1];
    p->intervals[1] = p->intervals[2];
    p->intervals[2] = g_SimTime - p->lastPressTime;
    p->lastPressTime = g_SimTime;
}

// Hands only the press history to the next move. The other words hold the fill pattern, so that
// move must not read the row or the ball from them.
void FreshBlock(MoveParamBlock* block, const ReboundParams* from)
{
    std::memset(block->words, kMoveParamFill, sizeof block->words);
    auto* p = reinterpret_cast<ReboundParams*>(block->words);
    p->pressStarted = from->pressStarted;
    p->lastPressTime = from->lastPressTime;
    for (int k = 0; k < 3; ++k)
        p->intervals[k] = from->intervals[k];
}

// The ball 0.4 s (or T) ahead, ballistically, off the backboard when it hits it.
void PredictTipBall(const SimBall* ball, float T, float* out)
{
    const float* x = ball->physics->position;
    const float* v = ball->physics->velocity;
    for (int k = 0; k < 3; ++k)
        out[k] = x[k] + v[k] * T;
    // Besides the fall, the aim is lowered by 15.24 cm, so the hand meets the ball from a little
    // below its centre.
    out[1] -= 0.5f * kGravity * T * T + 15.24f;
    // A positive product means that the ball moves toward the end of the court it is already on;
    // only then can it hit that backboard's face. It also rules out a zero divisor below.
    if (x[2] * v[2] > 0.0f && v[2] != 0.0f) {
        const float zb = x[2] > 0.0f ? kBoardFace : -kBoardFace;
        const float th = (zb - x[2]) / v[2];
        if (th >= 0.0f && th <= T) {
            const float xb = x[0] + v[0] * th;
            const float yb = x[1] + v[1] * th - 0.5f * kGravity * th * th;
            // The crossing point must lie on the board: within 91.44 cm of its middle and no
            // higher than 391.16 cm.
            if (std::fabs(xb) <= 91.44f && yb <= 391.16f) {
                // After the bounce 0.8 of the sideways travel and half of the depth remain: a ball
                // that would end 40 cm past the face is put 20 cm in front of it. The height keeps
                // its free-flight value.
                out[0] = xb + 0.8f * (out[0] - xb);
                out[2] = zb - 0.5f * (out[2] - zb);
            }
        }
    }
}

// Multiplying z by the attack direction lets one test serve both ends. The record choice and the
// mid-air correction both ask this.
bool BehindAttackedBasket(const SimEntity* e)
{
    const int32_t d = Direction(e);
    const float* p = Sim_GetEntityPosition(e);
    return std::fabs(p[0]) <= 121.92f && p[2] * float(d) >= kBasketZ;
}

void EmptyCallback(SimEntity*, SimBall*, uint32_t, float*) {}

void SecureBallStart(SimEntity* e);
void SecureBallUpdate(SimEntity* e);
void SecureBallEnd(SimEntity* e, AnimRef ref, int first, int second);
void SecureFinishStart(SimEntity* e);
void SecureFinishUpdate(SimEntity* e);
void StanceStart(SimEntity* e);
void StanceUpdate(SimEntity* e);

} // namespace

// The queries and the marker handlers recognise each move by the address of its descriptor.
const MoveDescriptor g_ReboundJumpMove = {0, Mvs_ReboundStartFunction, Mvs_ReboundUpdateFunction,
                                          Mvs_ReboundEndFunction};
const MoveDescriptor g_TipMove = {0, Mvs_TipStartFunction, Mvs_TipUpdateFunction, Mvs_TipEndFunction};
const MoveDescriptor g_SecureBallMove = {0, SecureBallStart, SecureBallUpdate, SecureBallEnd};
const MoveDescriptor g_SecureBallFinishMove = {0, SecureFinishStart, SecureFinishUpdate, Mvs_DefaultEnd};
const MoveDescriptor g_ReboundStanceMove = {0, StanceStart, StanceUpdate, Mvs_DefaultEnd};

ReboundParams* Rbd_GetParams(MoveState* move) { return reinterpret_cast<ReboundParams*>(move->params.words); }

// The index is clamped to the table, the skill is not. At skill 0.5 the lowest rate is 0.85 and
// the highest 1.15, so a better rebounder can stretch or hurry his jump more.
float Rbd_LerpTuning(int index, float skill)
{
    const float* p = g_ReboundTuningPairs[std::clamp(index, 0, 5)];
    return p[0] + skill * (p[1] - p[0]);
}

// The offensive or the defensive rebound rating, depending on which team has the offence now,
// divided by 99. Without a player record the skill is 0, which gives the tightest tolerances.
float Rbd_GetReboundSkill(const SimEntity* entity)
{
    const SimPlayer* p = AsPlayer(entity);
    if (!p || !p->record)
        return 0.0f;
    const int32_t r = p->team && p->team == g_OffenseTeam ? kRstRebOff : kRstRebDef;
    return float(Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), r, Rst_GetRatingByte(p->record, r))) / 99.0f;
}

// The entity and the ball passed in are not used; the physics prediction supplies the position.
void Rbd_PredictBall(const SimEntity*, const SimBall*, float* out, float seconds)
{
    Phy_PredictBallPosition(out, seconds);
}

// Derives from the animation what the searches need: marker times, heights and where the hands are
// at contact. It samples the animations, so their data must be available when it runs.
void Rbd_PrepareTable(ReboundAnimRecord* rows, int count)
{
    for (int i = 0; i < count; ++i) {
        ReboundAnimRecord& r = rows[i];
        const AnimRef a = Anim_Ref(r.anim);
        r.tStart = Anim_FindEventTime(a, 17, 0.0f);
        // The negated comparison catches a NaN as well as a negative time.
        if (!(r.tStart >= 0.0f))
            r.tStart = 0.0f;
        r.tReach = Anim_FindEventTime(a, 19, 0.0f);
        r.tContact = Anim_FindEventTime(a, 7, 0.0f);
        r.tReachEnd = Anim_FindEventTime(a, 20, 0.0f);
        const float tc = At(r.tContact);
        float lf[3], rf[3];
        Anim_GetJointPosition(a, kJointLFoot, lf, tc);
        Anim_GetJointPosition(a, kJointRFoot, rf, tc);
        // The height of the lower foot above the floor at contact, that is, how far the jump has
        // really left the ground. The tip subtracts it from the height it may add.
        r.contactLift = Anim_SampleRootCurve(a, tc) + std::min(lf[1], rf[1]);
        // How much the root climbs between the reach marker and the contact. It limits the
        // downward correction, so a player can give up the climb still ahead of him but no more.
        r.rise = (r.gates & kRbdGateNoCorrection) ? 0.0f : Anim_SampleRootCurve(a, tc) - Anim_SampleRootCurve(a, At(r.tReach));
        float hand[3], other[3];
        // A two-handed record meets the ball midway between the hands, a one-handed one with the
        // hand its flag names.
        if (r.leftHand && r.rightHand) {
            Anim_GetJointPosition(a, kJointRHand, hand, tc);
            Anim_GetJointPosition(a, kJointLHand, other, tc);
            for (int k = 0; k < 3; ++k)
                hand[k] = 0.5f * (hand[k] + other[k]);
        } else {
            Anim_GetJointPosition(a, r.rightHand ? kJointRHand : kJointLHand, hand, tc);
        }
        AnimRootSample root{};
        Anim_GetRootOffset(a, &root, r.tStart, tc);
        r.rootYaw = root.yaw;
        // The hand is turned by the yaw the root gains up to the contact before the root's travel
        // is added, so the offset is relative to where the player stands when the jump starts.
        Turn(hand, root.yaw);
        r.contactOffset[0] = hand[0] + root.x;
        // The root height at contact itself, not its change since the start, which is why Place
        // can treat the offset as a height above the floor.
        r.contactOffset[1] = hand[1] + Anim_SampleRootCurve(a, tc);
        r.contactOffset[2] = hand[2] + root.z;
        r.contactBearing = ZkMath_ATan2Angle(r.contactOffset[0], r.contactOffset[2]);
        r.rate = 1.0f;
    }
}

// Has to run before the first search or tip: until then each row has a contact time of zero and no
// hand offset.
void Rbd_Init()
{
    Rbd_PrepareTable(g_ReboundRecordsStandard, kReboundStandardRows);
    Rbd_PrepareTable(g_ReboundRecordsOneHand, kReboundOneHandRows);
    Rbd_PrepareTable(g_ReboundRecordsAlternate, kReboundAlternateRows);
    Rbd_PrepareTable(g_ReboundRecordsBaseline, kReboundBaselineRows);
    Rbd_PrepareTable(g_ReboundRecordsWide, kReboundWideRows);
    Rbd_PrepareTable(g_TipRecords, kReboundTipRows);
}

// Tests one row against the ball T seconds ahead and stores the outcome in the row. Mode 0 serves
// the searches and reads the shared forecast; mode 1 starts a jump and also works out the playing
// rate; mode 2 re-aims during the jump and leaves the rate alone.
void Rbd_EvaluateRecord(SimEntity* e, const SimBall* ball, ReboundAnimRecord* r, int mode, float T)
{
    if (mode != 0) {
        Rbd_PredictBall(e, ball, r->target, T);
        if (mode == 1)
            r->rate = 1.0f;
    } else {
        // T below 0.1 takes the first forecast, below 0.2 the second, and anything longer the
        // third: a contact at 0.15 s is compared with the ball at 0.2 s.
        const int i = T < 0.1f ? 0 : T < 0.2f ? 1 : 2;
        for (int k = 0; k < 3; ++k)
            r->target[k] = g_ReboundBallForecast[i][k];
    }
    // A search asks when the ball is at the height of this animation's hands. The jump itself uses
    // a height set by skill, 297.18 cm at skill 0.5. Both scale with the player's size.
    const float height = (mode != 0 ? Rbd_LerpTuning(4, Rbd_GetReboundSkill(e)) : r->contactOffset[1]) * ScaleOf(e);
    float t = 0.0f, point[3];
    const bool answer = ball && ball->state != kBallStateHeld && Phy_GetBallTimeToHeight(ball, 1, &t, point, height);
    if (!answer) {
        r->timingOk = 0;
    } else {
        // The ball may come between 5/7 and 7/5 of the contact time: for a contact at 0.7 s, from
        // 0.5 s to 0.98 s.
        r->timingOk = t >= T * 0.714285731f && t <= T * 1.4f ? 1 : 0;
        // Outside the searches the target becomes the point where the ball crosses that height,
        // replacing the plain prediction.
        if (mode != 0)
            for (int k = 0; k < 3; ++k)
                r->target[k] = point[k];
        // A late ball slows the whole jump: T 0.6 and t 0.8 give 0.75. For an early one only the
        // part up to the reach marker absorbs the difference: with that marker at 0.3 and t 0.5
        // the rate is 0.3 / 0.2 = 1.5. The jump's start clamps the result to the skill's limits.
        if (mode == 1)
            r->rate = t > T ? T / t : r->tReach / (r->tReach + t - T);
    }
    // The yaw of the animation is added ahead of time. The sum is not wrapped here; the jump's
    // start masks it before setting the facing.
    r->heading = int32_t(Anim_GetFacing(e)) + r->rootYaw;
    Place(e, r->contactOffset, r->heading, r->contactPoint);
}

// Finds the row that best meets the ball: lowest priority number first, then shortest distance
// between hand and ball. Until a row with good timing turns up, the nearest one is kept as a
// fallback, so the caller must check timingOk on a result that has to reach the ball.
ReboundAnimRecord* Rbd_SearchTable(SimEntity* e, const SimBall* ball, ReboundAnimRecord* table, int count,
                                   float skill, int running, int widen)
{
    float hz = Rbd_LerpTuning(2, skill);
    // Squared once to be compared with squared distances. Widening doubles the square, so the
    // radius grows by about 1.41 (60.96 cm to 86.2 cm at skill 0), while the vertical tolerance
    // really doubles.
    hz *= hz;
    float vt = Rbd_LerpTuning(3, skill);
    if (widen) {
        hz *= 2.0f;
        vt *= 2.0f;
    }
    bool found = false;
    ReboundAnimRecord* best = nullptr;
    float bestDistance = kInf;
    int32_t bestPriority = 10;
    for (int i = 0; i < count; ++i) {
        ReboundAnimRecord& r = table[i];
        // Once a timed row is found, rows of a worse priority are skipped before they are
        // evaluated or draw a random number.
        if (found && bestPriority < r.priority)
            continue;
        if (r.runningVariant != running)
            continue;
        if ((r.gates & kRbdGateSkill) && skill < r.minSkill)
            continue;
        // The number is drawn only for rows with this gate. Setting the gate on a row therefore
        // shifts every later draw from the game's random stream.
        if ((r.gates & kRbdGateChance) && !(ZkRandom_NextFloat(&g_GameRandom) < r.chance))
            continue;
        Rbd_EvaluateRecord(e, ball, &r, 0, r.tContact);
        const float dx = r.contactPoint[0] - r.target[0], dy = r.contactPoint[1] - r.target[1],
                    dz = r.contactPoint[2] - r.target[2];
        const float D = std::sqrt(dx * dx + dy * dy + dz * dz);
        int32_t p = r.priority;
        // Taken before the tolerance tests, so the fallback can be a row that is too far off or
        // badly timed.
        if (!found && D < bestDistance) {
            best = &r;
            bestDistance = D;
            bestPriority = p;
        }
        if (dx * dx + dz * dz > hz)
            r.timingOk = 0;
        // A hand too far above the ball does not reject the row; it drops to priority 10 and wins
        // only if nothing better is timed.
        if (dy > vt)
            p = 10;
        if (r.timingOk) {
            // Among equal rows the later one in the table wins, because an equal distance is
            // accepted.
            if (!found || p < bestPriority || (p == bestPriority && D <= bestDistance)) {
                best = &r;
                bestDistance = D;
                bestPriority = p;
                found = true;
            }
        }
    }
    return best;
}

namespace {

float DistanceOf(const ReboundAnimRecord* r)
{
    // A missing record counts as infinitely far, so comparing distances also serves as the null
    // test in Rbd_ChooseRecord.
    if (!r)
        return kInf;
    const float dx = r->contactPoint[0] - r->target[0], dy = r->contactPoint[1] - r->target[1],
                dz = r->contactPoint[2] - r->target[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

ReboundAnimRecord* Rbd_ChooseRecord(SimEntity* e, int32_t* outKind, int widen)
{
    const SimBall* ball = g_SimBall;
    // The forecasts must be in place before any search, as the mode 0 evaluations below read them.
    for (int i = 0; i < 3; ++i)
        Rbd_PredictBall(e, ball, g_ReboundBallForecast[i], 0.1f * float(i + 1));
    const int v = Running(e) ? 1 : 0;
    int32_t kind = REBOUNDKIND_HELD;
    // There is no free ball to aim at, so no search is made and a fixed record for standing or
    // running is returned.
    if (!ball || ball->state == kBallStateHeld || ball->state == kBallStatePass) {
        if (outKind)
            *outKind = kind;
        return &g_ReboundRecordsAlternate[v ? kAltHeldRunning : kAltHeldStanding];
    }
    const float skill = Rbd_GetReboundSkill(e);
    if (BehindAttackedBasket(e)) {
        if (outKind)
            *outKind = REBOUNDKIND_BASELINE;
        return Rbd_SearchTable(e, ball, g_ReboundRecordsBaseline, kReboundBaselineRows, skill, v, 0);
    }
    // All four searches run before anything is chosen. Each writes into its own table and may draw
    // random numbers, so neither their order nor their number can change without changing later
    // draws. Widening applies to the standard table alone.
    ReboundAnimRecord* standard = Rbd_SearchTable(e, ball, g_ReboundRecordsStandard, kReboundStandardRows, skill, v, widen);
    ReboundAnimRecord* alternate = Rbd_SearchTable(e, ball, g_ReboundRecordsAlternate, kReboundAlternateRows, skill, v, 0);
    ReboundAnimRecord* oneHand = Rbd_SearchTable(e, ball, g_ReboundRecordsOneHand, kReboundOneHandRows, skill, v, 0);
    ReboundAnimRecord* wide = Rbd_SearchTable(e, ball, g_ReboundRecordsWide, kReboundWideRows, skill, v, 0);
    ReboundAnimRecord* taken = nullptr;
    if (DistanceOf(standard) < kInf) {
        taken = standard;
        kind = REBOUNDKIND_STANDARD;
    }
    // The standard record is favoured: the alternate is looked at one time in three, the
    // one-handed one time in four, and each must also be nearer to the ball. With nothing taken
    // yet the draw is skipped and the record considered at once.
    if (!taken || uint32_t(ZkRandom_Next(&g_GameRandom)) % 3u == 0)
        if (DistanceOf(alternate) < DistanceOf(taken)) {
            taken = alternate;
            kind = REBOUNDKIND_ALTERNATE;
        }
    if (!taken || uint32_t(ZkRandom_Next(&g_GameRandom)) % 4u == 0)
        if (DistanceOf(oneHand) < DistanceOf(taken)) {
            taken = oneHand;
            kind = REBOUNDKIND_ONE_HAND;
        }
    // The wide table is the last resort, used when the three others gave nothing.
    if (!taken && DistanceOf(wide) < kInf) {
        taken = wide;
        kind = REBOUNDKIND_WIDE;
    }
    if (outKind)
        *outKind = kind;
    return taken;
}

// Makes the choice a jump would make, with the standard table widened. It is not a pure query: it
// draws random numbers and overwrites the forecast and the shared rows.
int Rbd_CanReachBallNow(SimEntity* entity)
{
    if (!entity || !entity->move)
        return 0;
    const ReboundAnimRecord* r = Rbd_ChooseRecord(entity, nullptr, 1);
    return r && r->timingOk ? 1 : 0;
}

int Mvs_CanReachBall(SimEntity* player) { return Rbd_CanReachBallNow(player); }

// ---------------------------------------------------------------------------
// The jump

void Mvs_ReboundStartFunction(SimEntity* e)
{
    MoveState* m = e->move;
    const float skill = Rbd_GetReboundSkill(e);
    const float lo = Rbd_LerpTuning(0, skill), hi = Rbd_LerpTuning(1, skill);
    for (auto& f : g_ReboundBallForecast)
        f[0] = f[1] = f[2] = 0.0f;
    if (IsPlayer(e)) {
        m->value = 0.0f;
        SetReach(e, kAiBodyRadius);
    }
    int32_t kind = 0;
    ReboundAnimRecord* r = Rbd_ChooseRecord(e, &kind, 0);
    ReboundParams* p = Rbd_GetParams(m);
    // Cleared after the choice, so nothing is left of the previous move's words. The press history
    // starts closed; only a press made with the ball in hand opens it.
    std::memset(p, 0, sizeof *p);
    p->ball = g_SimBall;
    p->row = r;
    p->moveStartTime = g_SimTime;
    p->lastPressTime = g_SimTime;
    p->intervals[0] = p->intervals[1] = p->intervals[2] = 0.6f;
    // Without a record nothing plays and the move stays unlocked; the update and the marker
    // handlers test for the null row.
    if (!r)
        return;
    r->startFacing = Anim_GetFacing(e);
    if (!(r->gates & kRbdGateNoCorrection)) {
        // Mode 1 re-aims the chosen row at the skill's height and sets its rate.
        Rbd_EvaluateRecord(e, g_SimBall, r, 1, r->tContact);
        Anim_SetFacing(e, r->heading & 0xFFFF);
        // The facing has just jumped to the final heading. Turning the root of the pose back by
        // the same angle keeps the body looking where it did, and the blend carries it round.
        if (e->anim && e->anim->pose)
            ZkMath_QuatRotateY(&e->anim->pose.Get()[0].w, r->startFacing - r->heading);
    }
    // Skill decides how far the animation may bend to the ball: 0.95 to 1.05 at skill 0, 0.75 to
    // 1.25 at skill 1.
    r->rate = std::clamp(r->rate, lo, hi);
    Anim_StartBlended(e, Anim_Ref(r->anim), kAnimStartA | kAnimStartB | kAnimStartAtTime, r->tStart, r->rate);
    Mvs_SetLocked(m, true);
    Snd_PlayJumpEffort(e);
}

void Mvs_ReboundUpdateFunction(SimEntity* e)
{
    MoveState* m = e->move;
    ReboundParams* p = Rbd_GetParams(m);
    ReboundAnimRecord* r = p->row.Get();
    if (!r)
        return;
    if (e->collision) {
        Col_AddContactCallback(e->collision, Rbd_OnHandContact, kHandMask, 0);
        Col_AddContactCallback(e->collision, EmptyCallback, 0xFFFFFFFFu, 1);
    }
    m->stateFlags |= kStateRebounding;
    SetInputBusy(e, true);
    if (Holds(e)) {
        const int32_t code = Mvs_GetRequestedCode(e);
        // Either code range asks for a pass. It is tried only with at least 0.25 s left before the
        // reach ends.
        if ((code >= 1 && code <= 5) || (code >= 18 && code <= 22)) {
            if (r->tReachEnd - AnimTime(e) >= 0.25f) {
                // Unlocked so that the pass can take over, and locked again if it does not start.
                // After a success the function returns at once, because the move and its parameter
                // words then belong to the pass.
                Mvs_SetLocked(m, false);
                if (Mvs_StartJumpPassFromAir(e, code)) {
                    m->value = 0.0f;
                    SetInputBusy(e, false);
                    if (e->ai)
                        Bhv_SetAiFlagBit0(e->ai, 1);
                    return;
                }
                Mvs_SetLocked(m, true);
            }
        } else if (code == 32) {
            // Presses after the catch build the rhythm that decides in the end function whether he
            // goes on to swing the ball.
            NotePress(p, true);
        }
    }
    // A foot below the floor puts the body back to the animation's own root height, which drops
    // any height the correction had added.
    if (e->joints && e->body && e->anim &&
        (e->joints[kJointLFoot].m[13] < 0.0f || e->joints[kJointRFoot].m[13] < 0.0f))
        e->body->position[1] = e->anim->rootHeight * ScaleOf(e);
}

void Rbd_ComputeCorrection(SimEntity* e, const ReboundAnimRecord* r, float* c)
{
    for (int k = 0; k < 3; ++k)
        c[k] = r->target[k] - r->contactPoint[k];
    const float* t = r->target;
    // No correction is made toward a ball beyond the backboard's plane, one above 320.04 cm and
    // within 45.72 cm of the rim's centre, or when the player is behind the basket; he would be
    // pulled through the board or the rim.
    const float rimZ = t[2] > 0.0f ? kBasketZ : -kBasketZ;
    if (std::fabs(t[2]) > kBoardZ || (t[1] > 320.04f && std::hypot(t[0], t[2] - rimZ) <= 45.72f) ||
        BehindAttackedBasket(e)) {
        c[0] = c[1] = c[2] = 0.0f;
        return;
    }
    const float skill = Rbd_GetReboundSkill(e);
    // Upward the skill's vertical tolerance limits the shift, 45.72 cm at skill 0; downward the
    // climb still ahead does.
    c[1] = std::min(c[1], Rbd_LerpTuning(3, skill));
    if (c[1] < -r->rise)
        c[1] = -r->rise;
    const float hz = Rbd_LerpTuning(2, skill);
    // Shortened along its own direction: at skill 0 a miss of 90 and 120 cm, 150 long, shrinks by
    // 0.4064 to about 36.6 and 48.8.
    const float len = std::hypot(c[0], c[2]);
    if (len > hz) {
        c[0] *= hz / len;
        c[2] *= hz / len;
    }
}

// Aims again at the reach marker, when the ball's path is better known than at take-off, and turns
// the remaining miss into constant speeds that last until the contact.
void Rbd_OnReachStart(SimEntity* e)
{
    if (!e || !e->move || e->move->descriptor != &g_ReboundJumpMove)
        return;
    ReboundParams* p = Rbd_GetParams(e->move);
    ReboundAnimRecord* r = p->row.Get();
    if (!r)
        return;
    const float T = r->tContact - AnimTime(e);
    Rbd_EvaluateRecord(e, g_SimBall, r, 2, T);
    SetRates(e, r->rate);
    float c[3] = {0.0f, 0.0f, 0.0f};
    if (g_SimBall && g_SimBall->state != kBallStateHeld && g_SimBall->state != kBallStatePass)
        Rbd_ComputeCorrection(e, r, c);
    if (c[1] < 0.0f && -c[1] > r->rise)
        c[1] = -r->rise;
    AnimMotionModifier* mm = Motion(e);
    if (!(r->gates & kRbdGateNoCorrection) && T > 0.0f && r->rate > 0.0f) {
        // T is animation time; dividing by the rate gives real seconds. With 0.3 left at rate 1.5
        // there are 0.2 s, so a miss of 30 cm needs 150 cm/s.
        const float s = 1.0f / (T / r->rate);
        for (int k = 0; k < 3; ++k)
            p->correctionSpeed[k] = c[k] * s;
        p->correctionActive = 1;
        if (mm) {
            mm->xScale = mm->zScale = 1.0f;
            mm->xDrift = c[0] * s;
            mm->zDrift = c[2] * s;
            mm->heightOffset = 0.0f;
            mm->heightRate = c[1] * s;
            mm->bumpStart = kInf;
        }
    } else {
        // Cleared so that ReverseHeight later finds no correction to undo.
        p->correctionSpeed[0] = p->correctionSpeed[1] = p->correctionSpeed[2] = 0.0f;
        p->correctionActive = 0;
        Neutral(e);
    }
    // Set even when nothing is corrected: Mvs_IsReachPhase reads this flag to tell whether the
    // reach is under way.
    e->move->stateFlags |= kStateCorrecting;
}

namespace {

// The height offset gathered since marker 19 goes back to zero by the reach end.
void ReverseHeight(SimEntity* e, ReboundParams* p, const ReboundAnimRecord* r)
{
    if (!p->correctionActive)
        return;
    const float t = AnimTime(e);
    AnimMotionModifier* mm = Motion(e);
    const float left = r->tReachEnd - t;
    // The height gained is the speed times the time since the reach marker, spread over the time
    // left. At 100 cm/s from 0.4 to 0.6 s, 20 cm were gained; with the end at 0.8 s the rate is
    // -100. At or past the end the rate is 0, avoiding a division by zero.
    const float rate = left > 0.0f ? -p->correctionSpeed[1] * (t - r->tReach) / left : 0.0f;
    if (mm) {
        mm->heightRate = rate;
        mm->xDrift = mm->zDrift = 0.0f;
        mm->xScale = mm->zScale = 1.0f;
    }
    p->correctionSpeed[0] = p->correctionSpeed[2] = 0.0f;
    p->correctionSpeed[1] = rate;
}

} // namespace

void Rbd_OnContactEvent(SimEntity* e)
{
    if (!e || !e->move || e->move->descriptor != &g_ReboundJumpMove)
        return;
    SetInputBusy(e, true);
    ReboundParams* p = Rbd_GetParams(e->move);
    if (const ReboundAnimRecord* r = p->row.Get()) {
        // ReverseHeight overwrites the stored speed with the return speed. The original is put
        // back, so only the motion modifier carries the reversal.
        const float keep = p->correctionSpeed[1];
        ReverseHeight(e, p, r);
        p->correctionSpeed[1] = keep;
    }
    // The rate fitted the jump to the ball; after the contact the landing plays at its normal
    // pace.
    SetRates(e, 1.0f);
}

// Closes the correction phase and reports the reach to the referees, which the tip's version below
// does not do. The move itself is not checked, so the modifier is reset whichever move is running.
void Rbd_OnReachEnd(SimEntity* e)
{
    if (!e || !e->move)
        return;
    REF_NoteReachPlayer(e);
    Neutral(e);
    e->move->stateFlags &= ~kStateCorrecting;
}

void Rbd_OnTipReachEnd(SimEntity* e)
{
    if (!e || !e->move)
        return;
    Neutral(e);
    e->move->stateFlags &= ~kStateCorrecting;
}

// Decides whether a hand on the ball counts at all. The cheap checks on the ball's state come
// first, the referees' interference rule last.
int Rbd_IsTouchIgnored(SimEntity* player, const SimBall* ball, uint32_t jointMask)
{
    if (g_SimGameState == kGameStateWhistle || !ball)
        return 1;
    if (ball->state == kBallStateThroughNet || ball->state == kBallStateDead || ball->noContactTime > 0.0f ||
        (ball->flags & kBallFlagTipped))
        return 1;
    // A free throw may not be touched before it has hit the rim, nor, while still in flight or off
    // the rim, within 1.24 s of its release.
    if (g_ShotIsFreeThrow && !(ball->flags & kBallFlagRimTouched))
        return 1;
    if (g_ShotIsFreeThrow && (ball->state == kBallStateShot || ball->state == kBallStateOffRim) &&
        g_SimTime - ball->releaseTime <= 1.24f)
        return 1;
    // Contact in the first 0.05 s of a move is ignored, so a ball beside the player as he takes
    // off is not caught at once.
    if (player->move && g_SimTime - Rbd_GetParams(player->move)->moveStartTime < 0.05f)
        return 1;
    // A hand reaching behind the backboard plane does not touch the ball.
    const int32_t d = Phy_GetTeamDirection(g_OffenseTeam);
    // The wrist's z times the attack direction is compared, so one test covers both ends; each
    // wrist is tested only if its hand took part in the contact.
    if (player->joints) {
        if ((jointMask & kLeftHandJoints) && player->joints[kJointLWrist].m[14] * float(d) >= kBoardZ)
            return 1;
        if ((jointMask & kRightHandJoints) && player->joints[kJointRWrist].m[14] * float(d) >= kBoardZ)
            return 1;
    }
    if (ball->flags & kBallFlagRimThisStep)
        return 1;
    const float* b = ball->physics->position;
    // A ball above 304.8 cm, falling and within 24.13 cm of the basket's axis, is on its way in
    // and is left alone.
    if (b[1] > 304.8f && std::hypot(b[0], b[2] - float(d) * kBasketZ) <= 24.13f && ball->physics->velocity[1] < 0.0f)
        return 1;
    return REF_IsBasketInterference(ball) ? 1 : 0;
}

void Rbd_OnHandContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float*)
{
    if (!player || !ball || Rbd_IsTouchIgnored(player, ball, jointMask))
        return;
    SimPlayer* p = AsPlayer(player);
    const SimPlayer* last = AsPlayer(static_cast<const SimEntity*>(ball->lastHolder));
    // Goaltending needs a defender's touch and a player as last holder. The catch below still goes
    // ahead after the call.
    if (p && p->team == g_DefenseTeam && last && REF_IsGoaltending(ball)) {
        EVT_Goaltending(p, const_cast<SimPlayer*>(last));
    } else if (p) {
        // The touch is a catch: the miss it takes is still this player's
        // rebound (the notice ends the pending rebound before the catch
        // could count it, and no rebound taken in the air was ever counted).
        const int32_t pending = g_ReboundPending;
        Sim_NoteDefensiveTouch(p);
        g_ReboundPending = pending;
    }
    EVT_BallReceived(player, ball);
    // A hit later in the frame than the rebound's update can have ended the
    // rebound before this touch was found: only a rebound's parameters hold
    // a row.
    if (!player->move || player->move->descriptor != &g_ReboundJumpMove)
        return;
    const ReboundAnimRecord* r = RowOf(player);
    if (!r)
        return;
    uint64_t& f = player->move->stateFlags;
    // The flags say which hands hold the ball. A one-handed record also clears the other hand's
    // flag, which may be left from earlier; a free throw move keeps its own.
    if (r->leftHand && r->rightHand) {
        if (!Mvs_IsFreeThrowMove(player))
            f |= kStateBallLeft | kStateBallRight;
    } else if (r->leftHand) {
        f = (f & ~kStateBallRight) | kStateBallLeft;
    } else {
        f = (f & ~kStateBallLeft) | kStateBallRight;
    }
}

// Low means fast pressing. Recent intervals weigh more and the wait since the last press most:
// three intervals of 0.2 s give 0.12 right after a press and reach the limit of 0.3 after another
// 0.45 s without one.
float Rbd_GetPressRating(const ReboundParams* p)
{
    return (p->intervals[0] + 2.0f * p->intervals[1] + 3.0f * p->intervals[2] + 4.0f * (g_SimTime - p->lastPressTime)) *
           0.1f;
}

void Mvs_ReboundEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    MoveState* m = e->move;
    // Copied before the default end runs, since that can start another move that reuses the same
    // parameter words.
    const ReboundParams saved = *Rbd_GetParams(m);
    m->stateFlags &= ~kStateCorrecting;
    m->value = 0.0f;
    Neutral(e);
    Mvs_DefaultEnd(e, ref, first, second);
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
    const float rating = Rbd_GetPressRating(&saved);
    // The swing follows only if a press was made during the jump, he holds the ball and the rhythm
    // is still quick. Otherwise the rebound is reported as secured now; with a swing that report
    // waits until the swing is over.
    if (saved.pressStarted && Holds(e) && rating < kPressLimit) {
        MoveParamBlock block;
        FreshBlock(&block, &saved);
        Mvs_SetLocked(m, false);
        Mvs_StartMove(e, &g_SecureBallMove, &block);
    } else {
        SetInputBusy(e, false);
        if (SimPlayer* p = AsPlayer(e))
            EVT_ReboundSecured(p);
    }
    Bhv_UpdateInboundPlayer(e);
}

// ---------------------------------------------------------------------------
// After the rebound

namespace {

void PlayOne(SimEntity* e, const int32_t* anims, int count, float rate)
{
    const int32_t n = anims[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(count)];
    Anim_StartBlended(e, Anim_Ref(n), kAnimStartA | kAnimStartB, 0.0f, rate);
}

void SecureBallStart(SimEntity* e)
{
    // Without the ball nothing plays and the move is not locked; the swing's update then gives
    // back the input.
    if (!Holds(e))
        return;
    PlayOne(e, kSecureAnims, 4, kSecureRate);
    SetReach(e, 121.92f);
    SetInputBusy(e, true);
    Mvs_SetLocked(e->move, true);
    if (SimPlayer* p = AsPlayer(e))
        EVT_SecureBallStarted(p);
}

// The swing's update; with the event the swing ends itself once the rhythm slows.
void SecureUpdate(SimEntity* e, bool event)
{
    MoveState* m = e->move;
    ReboundParams* p = Rbd_GetParams(m);
    SetInputBusy(e, true);
    // Losing the ball ends the swing without the secured event.
    if (!Holds(e)) {
        SetInputBusy(e, false);
        Mvs_SetLocked(m, false);
        return;
    }
    if (Mvs_GetRequestedCode(e) == 32) {
        // Called with mayStart false: the swing only continues the history it was handed by
        // FreshBlock.
        NotePress(p, false);
    } else if (Rbd_GetPressRating(p) >= kPressLimit && AnimTime(e) > 0.9f) {
        SetInputBusy(e, false);
        if (event)
            if (SimPlayer* pl = AsPlayer(e))
                EVT_ReboundSecured(pl);
        Mvs_SetLocked(m, false);
    }
}

void SecureBallUpdate(SimEntity* e) { SecureUpdate(e, true); }

void SecureBallEnd(SimEntity* e, AnimRef, int, int)
{
    MoveState* m = e->move;
    ReboundParams* p = Rbd_GetParams(m);
    // Quick presses at the end of the animation start the same move again, and its start draws
    // another swing.
    if (Holds(e) && Rbd_GetPressRating(p) < kPressLimit) {
        Mvs_SwitchMove(e, &g_SecureBallMove);
        return;
    }
    // The history is copied out first, because p points into the words that the next move is about
    // to take over.
    const ReboundParams saved = *p;
    Mvs_SetLocked(m, false);
    MoveParamBlock block;
    FreshBlock(&block, &saved);
    Mvs_StartMove(e, &g_SecureBallFinishMove, &block);
    SetInputBusy(e, false);
    if (SimPlayer* pl = AsPlayer(e)) {
        EVT_ReboundSecured(pl);
        SetReach(e, kAiBodyRadius);
    }
}

void SecureFinishStart(SimEntity* e)
{
    if (!Holds(e))
        return;
    PlayOne(e, kSecureFinishAnims, 4, 1.0f);
    Mvs_SetLocked(e->move, true);
    SetReach(e, kAiBodyRadius);
}

// Passes false, because SecureBallEnd has already sent the secured event before this move plays.
void SecureFinishUpdate(SimEntity* e) { SecureUpdate(e, false); }

// Unlike the swings, the stance is not locked and needs no ball.
void StanceStart(SimEntity* e)
{
    PlayOne(e, kStanceAnims, 5, 1.0f);
    SetReach(e, kAiBodyRadius);
}

// Held while the locomotion still picks the record that names this move.
// Asking whether the pick changed is not enough: a catch changes the set
// under the move, and the new pick then repeats frame after frame.
void StanceUpdate(SimEntity* e)
{
    Anim_SelectLocomotionRecord(e);
    const LocomotionAnimRecord* r = e->move->locomotionRecord;
    if (!r || r->move != &g_ReboundStanceMove)
        Mvs_SwitchToDefaultMove(e);
}

} // namespace

// ---------------------------------------------------------------------------
// The tip

void Mvs_TipStartFunction(SimEntity* e)
{
    MoveState* m = e->move;
    // A putback has the first claim in live play; when it starts, its move owns the parameter
    // words and nothing below may touch them.
    if (g_SimGameState == kGameStateLive && Mvs_TryPutback(e))
        return;
    const int v = Running(e) ? 1 : 0;
    ReboundParams* p = Rbd_GetParams(m);
    std::memset(p, 0, sizeof *p);
    p->ball = g_SimBall;
    // Marks that no row is chosen yet; the marker handlers check the range before they index the
    // table.
    p->tipRow = -1;
    p->moveStartTime = g_SimTime;
    if (IsPlayer(e)) {
        m->value = 0.0f;
        SetReach(e, 33.528f);
    }
    SimBall* ball = g_SimBall;
    if (!ball || !ball->physics) {
        Mvs_SwitchMove(e, &g_ReboundJumpMove);
        return;
    }
    float P[3];
    PredictTipBall(ball, kTipLead, P);
    const float rimZ = ball->physics->position[2] > 0.0f ? kBasketZ : -kBasketZ;
    // A tip needs live play and a ball predicted within 103.632 cm of the basket's axis in 0.4 s.
    // Whenever one is not possible the player makes an ordinary rebound jump.
    if (g_SimGameState != kGameStateLive || std::hypot(P[0], P[2] - rimZ) > kTipRimRange) {
        Mvs_SwitchMove(e, &g_ReboundJumpMove);
        return;
    }
    // Each row's hand at its contact, placed for the current facing.
    const int32_t facing = Anim_GetFacing(e);
    float points[kReboundTipRows][3];
    int bestRow = -1;
    float B = kInf;
    for (int i = 0; i < kReboundTipRows; ++i) {
        ReboundAnimRecord& r = g_TipRecords[i];
        Place(e, r.contactOffset, facing, points[i]);
        if (r.runningVariant != v)
            continue;
        // The nearest row is judged by the ball as predicted at the contact, not by where it is
        // now.
        const float dx = points[i][0] - P[0], dy = points[i][1] - P[1], dz = points[i][2] - P[2];
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist < B) {
            B = dist;
            bestRow = i;
        }
    }
    if (bestRow < 0) {
        Mvs_SwitchMove(e, &g_ReboundJumpMove);
        return;
    }
    // For variety up to four more rows join the nearest one. They are judged by the ball's present
    // position and may be up to 18.288 cm farther off than the best distance.
    int candidates[5] = {bestRow};
    int n = 1;
    const float* now = ball->physics->position;
    for (int i = 0; i < kReboundTipRows && n < 5; ++i) {
        if (i == bestRow || g_TipRecords[i].runningVariant != v)
            continue;
        const float dx = points[i][0] - now[0], dy = points[i][1] - now[1], dz = points[i][2] - now[2];
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < B + kTipSpread)
            candidates[n++] = i;
    }
    const int chosen = candidates[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(n)];
    // Tested after the draw, so a tip given up here has already used one number of the random
    // stream.
    if (B > kTipReach) {
        Mvs_SwitchMove(e, &g_ReboundJumpMove);
        return;
    }
    const ReboundAnimRecord& r = g_TipRecords[chosen];
    m->stateFlags |= kStateCorrecting;
    // Chosen so that the hand arrives after the 0.4 s the ball was predicted for: 0.6 s from start
    // to contact plays at 1.5. The floor keeps a very short stretch from freezing the animation.
    const float rate = std::max((r.tContact - r.tStart) / kTipLead, 0.05f);
    Anim_StartBlended(e, Anim_Ref(r.anim), kAnimStartA | kAnimStartB | kAnimStartAtTime, r.tStart, rate);
    p->tipRow = chosen;
    Mvs_SetLocked(m, true);
    Snd_PlayJumpEffort(e);
}

void Mvs_TipUpdateFunction(SimEntity* e)
{
    if (e->collision)
        Col_AddContactCallback(e->collision, Rbd_OnTipContact, kHandMask, 0);
    // A non-zero move value stops the horizontal motion altogether, both the animation's own
    // travel and the drift.
    if (e->move->value != 0.0f)
        if (AnimMotionModifier* mm = Motion(e)) {
            mm->xScale = mm->zScale = 0.0f;
            mm->xDrift = mm->zDrift = 0.0f;
        }
}

// Predicts the ball again at the reach marker and sets the drift that carries the hand to it,
// within what the player's skill allows.
void Rbd_OnTipReachStart(SimEntity* e)
{
    if (!e || !e->move || e->move->descriptor != &g_TipMove || !g_SimBall || !g_SimBall->physics)
        return;
    ReboundParams* p = Rbd_GetParams(e->move);
    if (p->tipRow < 0 || p->tipRow >= kReboundTipRows)
        return;
    const ReboundAnimRecord& r = g_TipRecords[p->tipRow];
    const float rate = e->anim && e->anim->chanA.rate > 0.0f ? e->anim->chanA.rate : 1.0f;
    const float T = kTipLead - AnimTime(e) / rate;
    // With no time left the motion stays as it is; this also protects the division by T below.
    if (!(T > 0.0f))
        return;
    float P[3], hand[3];
    PredictTipBall(g_SimBall, T, P);
    Place(e, r.contactOffset, Anim_GetFacing(e), hand);
    float d[3] = {P[0] - hand[0], P[1] - hand[1], P[2] - hand[2]};
    const float L = r.contactLift, s = Rbd_GetReboundSkill(e);
    const bool rim = (g_SimBall->flags & kBallFlagRimTouched) != 0;
    // A low ball that has not touched the rim, or one far below the hand after it has, gets a
    // fixed height; otherwise the miss is capped. At skill 0.5 and a lift of 40 cm these are 8.768
    // and at most 20.96 cm.
    if ((!rim && P[1] < 320.04f) || (rim && d[1] < -0.6f * L))
        d[1] = 121.92f * 0.8f * s - L;
    else
        d[1] = std::min(d[1], 121.92f * s - L);
    const float limit = 91.44f * s;
    const float miss = std::hypot(d[0], d[2]);
    if (miss > limit) {
        // A moderate miss is shortened to the limit, a large one abandoned. At skill 0.5 the limit
        // is 45.72 cm: 60 cm off is cut to that, 80 cm off gets no horizontal drift.
        const float k = miss < 1.5f * limit ? limit / miss : 0.0f;
        d[0] *= k;
        d[2] *= k;
    }
    p->correctionActive = 1;
    for (int k = 0; k < 3; ++k)
        p->correctionSpeed[k] = d[k] / T;
    if (AnimMotionModifier* mm = Motion(e)) {
        mm->xScale = mm->zScale = 1.0f;
        mm->xDrift = p->correctionSpeed[0];
        mm->zDrift = p->correctionSpeed[2];
        mm->heightOffset = 0.0f;
        mm->heightRate = p->correctionSpeed[1];
        mm->bumpStart = kInf;
    }
    e->move->stateFlags |= kStateCorrecting;
}

void Rbd_OnTipContactEvent(SimEntity* e)
{
    if (!e || !e->move || e->move->descriptor != &g_TipMove)
        return;
    ReboundParams* p = Rbd_GetParams(e->move);
    if (p->tipRow >= 0 && p->tipRow < kReboundTipRows)
        ReverseHeight(e, p, &g_TipRecords[p->tipRow]);
}

// Turns a hand's touch during the tip into a shot. The flag and state checks keep a ball already
// tipped, dead or through the net from being tipped again.
void Rbd_OnTipContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float*)
{
    SimPlayer* p = AsPlayer(player);
    if (g_SimGameState == kGameStateWhistle || !ball || !p || ball->state == kBallStateThroughNet ||
        ball->state == kBallStateDead || (ball->flags & kBallFlagTipped))
        return;
    // If both hands touch in the same step, the left one is used.
    const bool left = (jointMask & kLeftHandJoints) != 0;
    const int hand = left ? kJointLHand : kJointRHand;
    const int fingers = left ? kJointLFingers : kJointRFingers;
    float defence = 0.0f;
    // A tip is never given less than a 0.6 chance, however poor the evaluation.
    const float chance = std::max(Hur_EvalShotChance(p, 0, 1, &defence), 0.6f);
    const int32_t d = Direction(player);
    // Checked before the ball changes hands, so a tip that cannot be aimed leaves its flight as it
    // was.
    if (!Phy_CanAimTip(player, ball, d, chance) || !player->joints)
        return;
    const float s = ScaleOf(player);
    auto near = [&](int joint, float reach) {
        const float* j = &player->joints[joint].m[12];
        const float* b = ball->physics->position;
        const float dx = j[0] - b[0], dy = j[1] - b[1], dz = j[2] - b[2];
        return dx * dx + dy * dy + dz * dz <= reach * reach * s * s;
    };
    // The contact alone is not enough: the ball must be within 27.432 cm of the hand or 15.24 cm
    // of the fingers, scaled by the player's size.
    if (!near(hand, 27.432f) && !near(fingers, 15.24f))
        return;
    // The tipper briefly becomes the holder and the ball is then released as a shot. The launch
    // comes after the release, and the shot events last, when the ball is already on its new path.
    Sim_AttachBall(ball, p);
    REF_RecordShotAttempt(p);
    g_ShotIsThree = 0;
    Sim_DetachBall(ball, kBallStateShot);
    Phy_LaunchTip(player, ball, d, chance);
    EVT_ShotReleased(ball, p, chance, defence);
    EVT_ShotInitiated(ball, p);
}

void Mvs_TipEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    e->move->value = 0.0f;
    Neutral(e);
    Mvs_DefaultEnd(e, ref, first, second);
    // Cleared after the default end, so the correction flag is off whatever that call did; the tip
    // sets it at its start already.
    e->move->stateFlags &= ~kStateCorrecting;
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
}

// ---------------------------------------------------------------------------
// Queries

int Mvs_IsReboundJump(const MoveState* move) { return move && move->descriptor == &g_ReboundJumpMove ? 1 : 0; }
// Another name for the jump test; a tip does not count here and has its own query.
int Mvs_IsReboundMove(const MoveState* move) { return Mvs_IsReboundJump(move); }

// The reach of the jump: from its re-aim (marker 19) to the end of the reach
// (marker 20), the correction phase.
int Mvs_IsReachPhase(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    return Mvs_IsReboundJump(m) && (m->stateFlags & kStateCorrecting) ? 1 : 0;
}

// The tip, the second move of the rebound family after the jump.
int Mvs_IsSecondReboundMove(const MoveState* move) { return move && move->descriptor == &g_TipMove ? 1 : 0; }

// True during the swing itself, not during the finishing move that follows it.
int Mvs_IsSecuringBall(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_SecureBallMove ? 1 : 0;
}

int Mvs_IsInReboundStance(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_ReboundStanceMove ? 1 : 0;
}
