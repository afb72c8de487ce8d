/*
 * Runs a player's lunge at the game ball, from choosing an animation to the recovery after it. At
 * start-up a constant table is turned into reach records, each with a measured contact time and
 * hand position, so Mvs_InitLunge has to run before the first lunge. A start searches those
 * records for the hand that will come nearest the predicted ball, leaves the winner in one shared
 * scratch, and copies what the later callbacks need into the move's parameter words. The update
 * then slides the body by the remaining gap, contact and release take or tip the ball, and the end
 * passes control to a hold, a recovery or the default ending.
 */
#include "Game/moves/LungeMoves.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/ReachInternal.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace reach_internal;

namespace {

constexpr float kGrabReach = 60.96f;
// Height tolerance of the first search only. If no row passes it, the start searches again with 0,
// which switches the height test off.
constexpr float kFirstVerticalLimit = 22.86f;
constexpr float kTipSpeed = 600.0f;
constexpr float kTipLift = 400.0f;
constexpr float kRecoverRate = 2.0f;
constexpr float kInPlaceScale = 0.1f;
constexpr int kHoldAnim = 958;
constexpr uint64_t kStateLunging = 1ull << 35;
constexpr uint64_t kStateReach = 1ull << 30;
constexpr float kRegionX = 640.08f;
constexpr float kRegionNearZ = 121.92f;
constexpr float kRegionFarZ = 1310.64f;
constexpr float kShortReach = 213.36f;
constexpr float kLongReach = 243.84f;

// Slots in the move's parameter block, read as integers or floats depending on the slot. The lunge
// hands a copy of the whole block to its follow-on move, and the hold's end reads kWordAfter from
// it, so both moves depend on the same layout.
enum : int {
    kWordRow = 0,
    kWordLeft = 1,
    kWordRight = 2,
    kWordAfter = 3,
    kWordFollowOn = 4,
    kWordTipAngle = 5,
    kWordSlideClock = 6,
    kWordSlideDuration = 7,
    kWordSlideWeight = 8,
    kWordSlide = 9,      // 9-11
    kWordTip = 12,
};

// The moves a row names, by the small code the parameter words keep.
enum : int32_t { kNone, kRecoverA, kRecoverB, kRecoverC, kRecoverD, kHold };

// One authored lunge. In the table below each row sets exactly one of tip and intercept; the
// region test in the search and the tip on release depend on which.
struct Row {
    int animation;
    float maxReach;
    int32_t tip, intercept, relax;
    char hands;                   // 'L', 'R', 'B'
    int32_t tipDegrees;
    int32_t after, followOn;
};

// Order matters: entry i fills g_ReachRecords[i], the running lunge stores that index, and the
// first four entries get reservedFlag. On an exact tie in distance the earlier row wins.
constexpr Row kRows[kReachRecords] = {
    {1095, kShortReach, 1, 0, 1, 'R', 225, kRecoverD, kNone}, {1096, kShortReach, 1, 0, 1, 'L', 225, kRecoverC, kNone},
    {574, kShortReach, 1, 0, 1, 'R', 105, kRecoverB, kNone},  {573, kShortReach, 1, 0, 1, 'L', 255, kRecoverB, kNone},
    {2089, kShortReach, 1, 0, 1, 'R', 180, kRecoverA, kNone}, {2090, kShortReach, 1, 0, 1, 'L', 180, kRecoverA, kNone},
    {619, kLongReach, 1, 0, 0, 'B', 225, kNone, kNone},       {620, kLongReach, 1, 0, 0, 'B', 135, kNone, kNone},
    {1338, kLongReach, 1, 0, 0, 'B', 190, kNone, kNone},      {583, kLongReach, 1, 0, 0, 'B', 190, kNone, kNone},
    {584, kLongReach, 1, 0, 0, 'B', 190, kNone, kNone},       {2312, kLongReach, 1, 0, 0, 'L', 225, kNone, kNone},
    {2313, kLongReach, 1, 0, 0, 'R', 135, kNone, kNone},      {1521, kLongReach, 1, 0, 0, 'R', 190, kNone, kNone},
    {1522, kLongReach, 1, 0, 0, 'L', 190, kNone, kNone},      {551, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},
    {391, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},      {392, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},
    {2078, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},     {1260, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},
    {1259, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},     {155, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},
    {1109, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},     {1110, kShortReach, 0, 1, 0, 'B', 225, kNone, kNone},
    {122, kShortReach, 0, 1, 1, 'R', 225, kRecoverD, kHold},  {123, kShortReach, 0, 1, 1, 'L', 225, kRecoverD, kHold},
    {1933, kShortReach, 0, 1, 1, 'B', 225, kRecoverD, kHold}, {1934, kShortReach, 0, 1, 1, 'B', 225, kRecoverD, kHold},
    {323, kShortReach, 0, 1, 1, 'B', 225, kRecoverD, kHold},  {322, kShortReach, 0, 1, 1, 'B', 225, kRecoverD, kHold},
};

// The search's scratch, overwritten by every search.
struct Scratch {
    // miss3 is the full distance from hand to ball and decides the winner; miss2 leaves height out
    // and is what the start compares with a row's maxReach.
    float miss3;
    float contactTime;
    float miss2;
    int32_t facing;
    float miss[3];
    float hand[3];
    float ball[3];
};
Scratch s_best;

// Turns a stored code back into a move. kNone and unknown codes give null, which the end functions
// take as no move named, so they fall back to a default.
const MoveDescriptor* MoveOf(int32_t code)
{
    switch (code) {
    case kRecoverA: return &g_ReachRecoverMoveA;
    case kRecoverB: return &g_ReachRecoverMoveB;
    case kRecoverC: return &g_ReachRecoverMoveC;
    case kRecoverD: return &g_ReachRecoverMoveD;
    case kHold: return &g_HoldBallMove;
    default: return nullptr;
    }
}


bool Is(const SimEntity* e, const MoveDescriptor* d) { return e && e->move && e->move->descriptor == d; }
bool HoldsGameBall(const SimEntity* e) { return e && g_SimBall && g_SimBall->holder == e; }
bool HasTeam(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p && p->team;
}

// Leaves a lunge that cannot run. The move is unlocked before the switch, and a previous move that
// was itself a lunge is not restarted, since that would go straight back into the search that has
// just failed. The caller must have checked e->move.
void BackToPrevious(SimEntity* e)
{
    Mvs_SetLocked(e->move, false);
    const MoveDescriptor* previous = e->move->previousDescriptor;
    if (previous && previous != &g_LungeMove)
        Mvs_StartMove(e, previous, nullptr);
    else
        Mvs_SwitchToDefaultMove(e);
}

void RecoverStart(SimEntity* e, int animation)
{
    Mvs_ClearOneTouchPasser();
    if (!HasTeam(e) || !e->move)
        return;
    // An animation without data ends the move at once through the default path, before anything is
    // locked or frozen.
    const AnimRef ref = Anim_Ref(animation);
    if (!HasAnimData(ref)) {
        Mvs_DefaultEnd(e, ref, 1, 1);
        return;
    }
    Mvs_SetLocked(e->move, true);
    Anim_StartBlended(e, ref, kAnimStartA | kAnimStartB, 0.0f, kRecoverRate);
    if (e->ai)
        e->ai->flags |= kAiFlagFrozen;
    Mvs_SetDefaultReach(e);
}

void AlignRoot(SimEntity* e, float x, float y, float z)
{
    const float d[3] = {x, y, z};
    Anim_AlignRootYaw(e, d);
}

} // namespace

ReachRecord g_ReachRecords[kReachRecords];
// Non-zero lifts the region test for players who are not on defence. The lunge start raises it
// just around its retry search and puts it back to 0 before going on, so it does not leak into the
// next player's search.
int32_t g_ReachRelaxed = 0;

const MoveDescriptor g_LungeMove = {0, Mvs_LungeStartFunction, Mvs_LungeUpdateFunction, Mvs_LungeEndFunction};
const MoveDescriptor g_HoldBallMove = {0, Mvs_HoldBallStartFunction, Mvs_HoldBallUpdateFunction,
                                       Mvs_HoldBallEndFunction};
const MoveDescriptor g_ReachRecoverMoveA = {0, Mvs_ReachRecoverStartA, Mvs_ReachRecoverUpdateFunction,
                                            Mvs_ReachRecoverEndFunction};
const MoveDescriptor g_ReachRecoverMoveB = {0, Mvs_ReachRecoverStartB, Mvs_ReachRecoverUpdateFunction,
                                            Mvs_ReachRecoverEndFunction};
const MoveDescriptor g_ReachRecoverMoveC = {0, Mvs_ReachRecoverStartC, Mvs_ReachRecoverUpdateFunction,
                                            Mvs_ReachRecoverEndFunction};
const MoveDescriptor g_ReachRecoverMoveD = {0, Mvs_ReachRecoverStartD, Mvs_ReachRecoverUpdateFunction,
                                            Mvs_ReachRecoverEndFunction};

// ---------------------------------------------------------------------------
// The records

void Mvs_InitReachRecords()
{
    // Everything measured from the animations is computed here once, so the search needs no
    // animation sampling. The animation data must therefore be available when this runs.
    for (int i = 0; i < kReachRecords; ++i) {
        const Row& row = kRows[i];
        ReachRecord& r = g_ReachRecords[i];
        r = {};
        const AnimRef a = Anim_Ref(row.animation);
        r.animation = a;
        r.afterMove = MoveOf(row.after);
        r.followOn = MoveOf(row.followOn);
        r.maxReach = row.maxReach;
        r.tipFlag = row.tip;
        r.interceptFlag = row.intercept;
        r.relaxRetry = row.relax;
        r.reservedFlag = i < 4 ? 1 : 0;
        r.leftHand = row.hands != 'R' ? 1 : 0;
        r.rightHand = row.hands != 'L' ? 1 : 0;
        // Degrees become 16-bit angle units, where 65536 is a full turn: 225 gives 225 * 65536 /
        // 360 = 40960. Integer division drops the fraction, so 105 gives 19114.
        r.tipAngle = (row.tipDegrees * 65536 / 360) & 0xFFFF;
        // The contact time is that of event 21, else of event 7, else 1.0. A missing event shows
        // up as a non-finite time. The two event times stored after it get no such fallback and
        // may stay non-finite.
        float t = Anim_FindEventTime(a, 21, 0.0f);
        if (!std::isfinite(t))
            t = Anim_FindEventTime(a, 7, 0.0f);
        r.contactTime = std::isfinite(t) ? t : 1.0f;
        r.event31Time = Anim_FindEventTime(a, 31, 0.0f);
        r.event32Time = Anim_FindEventTime(a, 32, 0.0f);

        // Joint 27 serves as the left hand and joint 20 as the right. A two-handed row aims with
        // the point midway between them.
        float left[3], right[3], hand[3];
        Anim_GetJointPosition(a, 27, left, r.contactTime);
        Anim_GetJointPosition(a, 20, right, r.contactTime);
        for (int k = 0; k < 3; ++k)
            hand[k] = r.leftHand && r.rightHand ? 0.5f * (left[k] + right[k]) : r.leftHand ? left[k] : right[k];
        // The hand is turned by the root's yaw and moved by the root's travel up to contact, so
        // handPoint is where the hand ends up relative to where the body started. Its height is
        // taken relative to the root's starting height, which is kept in rootHeight and added back
        // during evaluation.
        AnimRootSample root{}, start{};
        Anim_GetRootOffset(a, &root, 0.0f, r.contactTime);
        Anim_SampleRoot(a, &start, 0.0f);
        r.rootHeight = start.y;
        TurnXZ(&hand[0], &hand[2], root.yaw);
        r.handPoint[0] = hand[0] + root.x;
        r.handPoint[1] = hand[1] + root.y - start.y;
        r.handPoint[2] = hand[2] + root.z;
        if (r.inPlace)
            for (float& c : r.handPoint)
                c *= kInPlaceScale;
        // The direction of the hand from the starting body position. Evaluation subtracts it from
        // the bearing of the ball to find the facing that points the hand, not the chest, at the
        // ball.
        r.handBearing = ZkMath_ATan2Angle(r.handPoint[0], r.handPoint[2]) & 0xFFFF;
    }
}

void Mvs_InitLunge()
{
    Mvs_InitReachRecords();
    g_ReachRelaxed = 0;
}

int Mvs_IsInPlayRegion(const float* b)
{
    // Absolute values make the region symmetric about both axes, and its edges are excluded. x =
    // 100, z = -500 is inside; x = 100, z = 100 is not, being too near the middle in z.
    const float ax = std::fabs(b[0]), az = std::fabs(b[2]);
    return ax < kRegionX && kRegionNearZ < az && az < kRegionFarZ ? 1 : 0;
}

int32_t Mvs_EvalReachRecord(const SimEntity* e, int row, float* outBall, float* outHand, float* outMiss,
                            int32_t* outTurn)
{
    // Tests one row without changing the entity: predicts the ball at the row's own contact time,
    // turns the hand point towards it and returns the facing required. Each output pointer may be
    // null.
    const ReachRecord& r = g_ReachRecords[row];
    float b[3];
    Phy_PredictGameBallPosition(b, r.contactTime);
    const float* p = e->body->position;
    const int32_t beta = BearingXZ(p, b);
    // The mask wraps negative results: a ball bearing of 1000 with a hand bearing of 3000 gives
    // -2000, stored as 63536.
    const int32_t f = (beta - r.handBearing) & 0xFFFF;
    // This turn is measured from the current facing to the ball itself, not to the facing that is
    // returned.
    if (outTurn)
        *outTurn = ZkMath_Signed16(beta - int32_t(Anim_GetFacing(e)));
    const float s = ScaleOf(e);
    float hx = r.handPoint[0], hz = r.handPoint[2];
    TurnXZ(&hx, &hz, f);
    // At scale 1 the body's height cancels out and the hand's height is rootHeight + handPoint[1],
    // so a body off its normal height does not shift the expected hand.
    const float h[3] = {p[0] + hx * s, p[1] + r.handPoint[1] * s + (r.rootHeight - p[1]) * s, p[2] + hz * s};
    for (int k = 0; k < 3; ++k) {
        if (outBall)
            outBall[k] = b[k];
        if (outHand)
            outHand[k] = h[k];
        if (outMiss)
            outMiss[k] = b[k] - h[k];
    }
    return f;
}

int Mvs_ChooseReachRecord(SimEntity* e, float* outHorizontalMiss, float verticalLimit)
{
    // Resetting first means a failed search returns -1 and reports an infinite horizontal miss.
    // The scratch describes the latest search only, so a caller must use it before searching
    // again.
    s_best = {};
    s_best.miss3 = s_best.miss2 = INFINITY;
    const SimPlayer* p = Mvs_AsPlayer(e);
    const bool defends = p && p->team && p->team == g_DefenseTeam;
    // Defenders are held to the region rule even when the search is relaxed or the game type is
    // practice. This is why a relaxed search can still find nothing.
    const bool region = defends || (!g_ReachRelaxed && g_GameSettings.GameType != kGameTypePractice);
    int best = -1;
    for (int i = 0; i < kReachRecords; ++i) {
        float b[3], h[3], m[3];
        const int32_t f = Mvs_EvalReachRecord(e, i, b, h, m, nullptr);
        if (verticalLimit != 0.0f && std::fabs(m[1]) > verticalLimit)
            continue;
        // For a miss of (30, 40, 0) the full distance is 50 and the horizontal one 30; the row
        // competes with 50.
        const float m3 = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        const float m2 = std::sqrt(m[0] * m[0] + m[2] * m[2]);
        // Drops a row that is already worse before the region test. An equal one gets past here
        // but fails the strict comparison below, which keeps the earlier row.
        if (best >= 0 && s_best.miss3 < m3)
            continue;
        if (region) {
            const bool inside = Mvs_IsInPlayRegion(b) != 0;
            // Intercept rows need the predicted ball inside the region and the other rows need it
            // outside. As the prediction uses each row's contact time, the same throw can be
            // inside for one row and outside for another.
            if (g_ReachRecords[i].interceptFlag ? !inside : inside)
                continue;
        }
        if (m3 < s_best.miss3) {
            best = i;
            s_best.facing = f;
            s_best.miss2 = m2;
            s_best.contactTime = g_ReachRecords[i].contactTime;
            s_best.miss3 = m3;
            for (int k = 0; k < 3; ++k) {
                s_best.ball[k] = b[k];
                s_best.hand[k] = h[k];
                // The vertical part is dropped because the slide made from this vector moves the
                // body only along x and z. miss3 still counts the height.
                s_best.miss[k] = k == 1 ? 0.0f : m[k];
            }
        }
    }
    if (outHorizontalMiss)
        *outHorizontalMiss = s_best.miss2;
    return best;
}

// ---------------------------------------------------------------------------
// The lunge

void Mvs_LungeStartFunction(SimEntity* e)
{
    // Picks a row, faces the player and fills the parameter words for the update, release and end.
    // Each failure after this check hands the player back to the previous or default move rather
    // than leaving an unstarted lunge in place.
    if (!e || !e->move || !e->body || !e->anim)
        return;
    MoveState* m = e->move;
    ReleaseHeldHeading(e);
    ResetAdjustment(e);
    // The move that ran has already handed over: its end is not run again.
    Mvs_ClearTransientFlags(m);
    Mvs_SetLocked(m, false);
    SetWord(m, kWordLeft, 0);
    SetWord(m, kWordRight, 0);

    // An entity with no control, or with port -1, counts as computer-driven. It gives up where a
    // human player gets a relaxed second choice.
    const bool ai = !e->control || e->control->port == -1;
    float m2 = 0.0f;
    int r = Mvs_ChooseReachRecord(e, &m2, kFirstVerticalLimit);
    if (r < 0)
        r = Mvs_ChooseReachRecord(e, &m2, 0.0f);
    if (r < 0) {
        if (ai) {
            BackToPrevious(e);
            return;
        }
        g_ReachRelaxed = 1;
        r = Mvs_ChooseReachRecord(e, &m2, 0.0f);
    } else if (g_ReachRecords[r].maxReach < m2 && g_ReachRecords[r].relaxRetry) {
        g_ReachRelaxed = 1;
        r = Mvs_ChooseReachRecord(e, &m2, 0.0f);
        if (ai) {
            g_ReachRelaxed = 0;
            BackToPrevious(e);
            return;
        }
    }
    if (r < 0) {
        g_ReachRelaxed = 0;
        BackToPrevious(e);
        return;
    }
    g_ReachRelaxed = 0;
    const ReachRecord& row = g_ReachRecords[r];
    if (!HasAnimData(row.animation.Get())) {
        BackToPrevious(e);
        return;
    }
    // s_best belongs to r here because the last search run is the one that produced r. A further
    // search before the slide is stored would break that pairing.
    if (!row.inPlace)
        TurnKeepingPose(e, s_best.facing);
    Mvs_SetLocked(m, true);
    // The codes come from kRows rather than the record, whose fields hold pointers; MoveOf turns
    // them back at the end.
    SetWord(m, kWordAfter, kRows[r].after);
    SetWord(m, kWordFollowOn, kRows[r].followOn);
    Anim_StartBlended(e, row.animation.Get(), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    SetWord(m, kWordRow, r);
    SetWord(m, kWordLeft, row.leftHand);
    SetWord(m, kWordRight, row.rightHand);
    SetFloat(m, kWordSlideClock, 0.0f);
    if (!row.inPlace) {
        float k = 1.0f;
        // Limits how far the body is pulled. With a reach of 213.36 and a full miss of 426.72, k
        // is 0.5, so a horizontal gap of 300 becomes a slide of 150.
        if (row.maxReach < s_best.miss3 && s_best.miss3 > 0.0f)
            k = row.maxReach / s_best.miss3;
        SetFloat(m, kWordSlide + 0, s_best.miss[0] * k);
        SetFloat(m, kWordSlide + 1, 0.0f);
        SetFloat(m, kWordSlide + 2, s_best.miss[2] * k);
        // The update moves by the change in this weight, so it has to start at 0 or the first step
        // would be wrong.
        SetFloat(m, kWordSlideWeight, 0.0f);
        SetFloat(m, kWordSlideDuration, s_best.contactTime);
    }
    SetWord(m, kWordTipAngle, row.tipAngle);
    SetWord(m, kWordTip, row.tipFlag);
    Mvs_SetDefaultReach(e);
    // Rows with a follow-on register the passer already at the start of the lunge, before the ball
    // is caught. EndReach clears it, and the hold registers it again.
    if (row.followOn)
        Mvs_SetOneTouchPasser(e);
}

void Mvs_LungeUpdateFunction(SimEntity* e)
{
    if (!e || !e->move || !e->body)
        return;
    MoveState* m = e->move;
    const int32_t r = Word(m, kWordRow);
    // The row indexes g_ReachRecords below, so a value out of range unlocks the move and stops
    // here.
    if (r < 0 || r >= kReachRecords) {
        m->stateFlags &= ~kStateReach;
        Mvs_SetLocked(m, false);
        return;
    }
    m->stateFlags |= kStateLunging;
    if (g_ReachRecords[r].inPlace)
        return;
    const float duration = Float(m, kWordSlideDuration);
    float clock = Float(m, kWordSlideClock);
    // The slide ends at contact time; after that the animation plays on without moving the body
    // from here.
    if (!(clock < duration))
        return;
    clock += g_SimFrameDt;
    SetFloat(m, kWordSlideClock, clock);
    const float u = std::fmin(1.0f, duration > 0.0f ? clock / duration : 1.0f);
    // Smoothstep easing: u = 0.25 gives 0.15625 and u = 0.5 gives 0.5, so that frame moves 0.34375
    // of the slide. Since u is capped at 1, the steps add up to the whole vector. Adding
    // differences also keeps other changes made to the position between frames.
    const float w = u * u * (3.0f - 2.0f * u);
    const float step = w - Float(m, kWordSlideWeight);
    e->body->position[0] += Float(m, kWordSlide + 0) * step;
    e->body->position[2] += Float(m, kWordSlide + 2) * step;
    SetFloat(m, kWordSlideWeight, w);
}

void Mvs_LungeContact(SimEntity* e)
{
    SimBall* ball = g_SimBall;
    // Only a loose ball can be caught, and only while the lunge is still the current move.
    if (!Is(e, &g_LungeMove) || !ball || ball->holder || !ball->physics || !e->joints)
        return;
    const float* l = JointPos(e, 27);
    const float* r = JointPos(e, 20);
    const float* b = ball->physics->position;
    float d2 = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // Distance is measured from the midpoint of the two hands, including for one-handed rows,
        // which aimed with a single hand.
        const float d = b[k] - 0.5f * (l[k] + r[k]);
        d2 += d * d;
    }
    if (std::sqrt(d2) <= kGrabReach)
        EVT_PlayerPickupBall(ball, e);
}

void Mvs_LungeRelease(SimEntity* e)
{
    SimBall* ball = g_SimBall;
    // Only rows with the tip flag knock the ball away, and the player must be holding it at this
    // moment. Otherwise the ball stays as it is.
    if (!Is(e, &g_LungeMove) || !HoldsGameBall(e) || !Word(e->move, kWordTip) || !ball->physics)
        return;
    // The tip direction is relative to the player's facing. Facing 0 with a tip angle of 32768,
    // half a turn, sends the ball at -600 along z and 400 upwards.
    const int32_t a = (int32_t(Anim_GetFacing(e)) + Word(e->move, kWordTipAngle)) & 0xFFFF;
    Sim_DetachBall(ball, kBallStateLoose);
    BallPhysics* p = ball->physics;
    p->velocity[0] = kTipSpeed * ZkMath_Sin(a);
    p->velocity[1] = kTipLift;
    p->velocity[2] = kTipSpeed * ZkMath_Cos(a);
    for (int k = 0; k < 3; ++k) {
        // The physics state holds the speed three ways, which must agree: bodyVelocity is a
        // hundredth of velocity, so 600 becomes 6, and momentum is that times the mass.
        p->bodyVelocity[k] = p->velocity[k] * 0.01f;
        p->momentum[k] = p->bodyVelocity[k] * p->mass;
    }
}

namespace {

// The shared opening of the lunge's and the hold's ends: the one-touch
// passer forgotten, the behaviours free again, the move unlocked; null for an
// entity off the teams.
MoveState* EndReach(SimEntity* e)
{
    Mvs_ClearOneTouchPasser();
    if (!HasTeam(e) || !e->move)
        return nullptr;
    MoveState* m = e->move;
    if (e->ai)
        e->ai->flags &= ~kAiFlagFrozen;
    m->stateFlags &= ~(kStateLunging | kStateReach);
    Mvs_ClearTransientFlags(m);
    Mvs_SetLocked(m, false);
    return m;
}

} // namespace

void Mvs_LungeEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    MoveState* m = EndReach(e);
    if (!m)
        return;
    const MoveDescriptor* followOn = MoveOf(Word(m, kWordFollowOn));
    const MoveDescriptor* after = MoveOf(Word(m, kWordAfter));
    // The follow-on runs only if the ball was caught. A row that names a hold but missed goes on
    // to its after move, the recovery.
    if (HoldsGameBall(e) && followOn) {
        // The block is copied because the original lives in the move being replaced. The copy
        // carries kWordAfter into the hold, whose end needs it.
        const MoveParamBlock keep = m->params;
        Mvs_StartMove(e, followOn, &keep);
        return;
    }
    if (after)
        Mvs_StartMove(e, after, nullptr);
    else
        Mvs_DefaultEnd(e, ref, first, second);
}

int Mvs_IsLungingForBall(const SimEntity* e) { return Is(e, &g_LungeMove) ? 1 : 0; }

// ---------------------------------------------------------------------------
// The hold

void Mvs_HoldBallStartFunction(SimEntity* e)
{
    if (!e || !e->move)
        return;
    MoveState* m = e->move;
    // Holding makes sense only with the ball in hand, so without it the move is just unlocked. The
    // update repeats this test in case the ball is lost later.
    if (!HoldsGameBall(e)) {
        Mvs_SetLocked(m, false);
        return;
    }
    AlignRoot(e, 0.0f, 1.0f, 0.0f);
    Mvs_SetLocked(m, true);
    Anim_StartBlended(e, Anim_Ref(kHoldAnim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    if (e->ai)
        e->ai->flags |= kAiFlagFrozen;
    Mvs_SetDefaultReach(e);
    if (e->control && e->control->port != -1 && e->control->callback)
        e->control->callback.Get()(e->control);
    Mvs_SetOneTouchPasser(e);
}

void Mvs_HoldBallUpdateFunction(SimEntity* e)
{
    if (!e || !e->move)
        return;
    MoveState* m = e->move;
    if (!HoldsGameBall(e)) {
        Mvs_SetLocked(m, false);
        return;
    }
    // A computer-driven player does not stay in the hold: its first update with the ball switches
    // to entry 1 of the state table. The switch is done by hand, so the old descriptor and move
    // time must be saved before they are overwritten, and the hold's end function is not called
    // from here.
    if (e->control && e->control->port == -1) {
        e->control->requestedState = 1;
        m->stateIndex = -1;
        m->previousDescriptor = m->descriptor;
        m->previousMoveTime = m->moveTime;
        m->moveTime = 0.0f;
        m->descriptor = g_MoveStateTable[1];
        m->stateIndex = 1;
        if (m->descriptor->start)
            m->descriptor->start(e);
    }
}

void Mvs_HoldBallEndFunction(SimEntity* e, AnimRef, int, int)
{
    MoveState* m = EndReach(e);
    if (!m)
        return;
    // The code was set by the lunge that led here; every row that leads to a hold names kRecoverD.
    if (const MoveDescriptor* after = MoveOf(Word(m, kWordAfter)))
        Mvs_StartMove(e, after, nullptr);
    else
        Mvs_SwitchToDefaultMove(e);
}

int Mvs_IsPassInterruptibleMove(const SimEntity* e) { return Is(e, &g_HoldBallMove) ? 1 : 0; }

// ---------------------------------------------------------------------------
// The recoveries

void Mvs_ReachRecoverStartA(SimEntity* e)
{
    AlignRoot(e, 0.0f, 1.0f, 0.0f);
    RecoverStart(e, 1105);
}

void Mvs_ReachRecoverStartB(SimEntity* e)
{
    Mvs_ClearOneTouchPasser();
    AlignRoot(e, 0.0f, 1.0f, 0.0f);
    RecoverStart(e, 1105);
}

void Mvs_ReachRecoverStartC(SimEntity* e)
{
    AlignRoot(e, 0.0f, 1.0f, 0.0f);
    RecoverStart(e, 1106);
}

void Mvs_ReachRecoverStartD(SimEntity* e)
{
    AlignRoot(e, 0.0f, 1.0f, 0.0f);
    RecoverStart(e, 1105);
}

void Mvs_ReachRecoverUpdateFunction(SimEntity* e)
{
    if (!e || !e->move || !e->anim)
        return;
    // The collision, input and freeze settings are applied again on each update, so they hold for
    // the whole recovery even if something else changes them in between.
    if (e->collision)
        e->collision->flags |= kColFlagReacting;
    if (e->control)
        e->control->inputFlags &= ~(0x400u | 0x800u);
    if (e->ai)
        e->ai->flags |= kAiFlagFrozen;
    const AnimRef a = e->anim->chanA.anim;
    const float t = Anim_FindEventTime(a, 18, 0.0f);
    // Ends the recovery at event 18 instead of waiting for the animation to finish. The test t > 0
    // ignores an event at time 0, and a non-finite time never passes both conditions.
    if (t > 0.0f && e->anim->chanA.time >= t)
        Anim_OnMoveAnimEnd(e->move, e, a, 1, 1);
}

void Mvs_ReachRecoverEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    if (!e)
        return;
    // Undoes the freeze set by the start and by each update; without this the player's behaviours
    // would stay frozen after the recovery.
    if (e->ai)
        e->ai->flags &= ~kAiFlagFrozen;
    AlignRoot(e, 0.0f, 0.0f, 1.0f);
    Mvs_DefaultEnd(e, ref, first, second);
}

// The move after a one-touch pass.
void Mvs_StartOneTouchRecovery(SimEntity* e)
{
    if (!e || !e->move)
        return;
    // Unlocks first, because the move being left may have locked itself, as the hold does.
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, &g_ReachRecoverMoveB, nullptr);
}
