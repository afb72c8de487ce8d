/*
 * Plays a defender's reach for the ball, from picking the animation to settling what a touch does.
 * Mvs_InitStealTables first measures where and when each animation's hand makes contact; the
 * search then compares those points with the predicted ball. The start function keeps the chosen
 * row and its remaining miss in the move's parameter words, and the update, the contact callback
 * and the marker functions work from them. The update registers the callback, which knocks the
 * ball away or hands it to the stealer. The marker functions drift the body toward the ball, bring
 * its height back and set the pace of the recovery.
 */
#include "Game/moves/StealMoves.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/ReachInternal.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace reach_internal;

namespace {

constexpr uint32_t kHandsMask = 0x0C180000u;
constexpr float kTouchReach = 60.96f;
constexpr float kAimedLine = 853.44f;
constexpr int32_t kComingCone = 10922;    // 60 degrees
constexpr int32_t kAheadCone = 4551;      // 25 degrees
constexpr int32_t kBehindCone = 24577;    // 135 degrees
constexpr int32_t kUserTurn = 3640;       // 20 degrees
constexpr int32_t kAimedSteal = 80;
constexpr float kDeflectKeep = 0.8f;
constexpr float kEnergyCost = 0.0009f;
constexpr float kApproachHorizon = 2.0f;
constexpr float kHeldKnockWindow = 0.15f;
// Set on each update that runs to its end, and cleared by Mvs_StealEnd.
constexpr uint64_t kStateStealArmed = 1ull << 35;

// Indexes into the move's parameter words. A vector takes three words in x, y, z order, so
// kWordMiss + 1 is the height miss. Integers and floats share the block: a word written with
// SetFloat must be read with Float, and one written with SetWord with Word.
enum : int {
    kWordMiss = 0,        // 0-2
    kWordContact = 3,     // 3-5
    kWordLeft = 6,
    kWordRight = 7,
    kWordLayerTime = 8,
    kWordTable = 9,
    kWordRow = 10,
    kWordBall = 11,       // 11-13
    kWordTime = 14,
    kWordDistance = 15,
    kWordTurn = 16,
    kWordStanding = 17,
};

// Each curve row is an input and its result. This one takes the Steal rating divided by 99 and
// gives the highest playback rate the player can reach.
constexpr float kRateCap[5][2] = {{0.0f, 0.85f}, {0.5f, 0.9f}, {0.6f, 1.0f}, {0.8f, 1.5f}, {1.0f, 1.75f}};
// The input is energy: a tired player knocks the ball away more often, and so catches it less
// often.
constexpr float kDeflectCurve[5][2] = {{0.0f, 0.8f}, {0.5f, 0.5f}, {0.8f, 0.2f}, {0.85f, 0.15f}, {1.0f, 0.1f}};
constexpr float kCorrectionScale[6][2] = {{0.0f, 0.1f}, {0.5f, 0.25f}, {0.6f, 0.4f},
                                          {0.8f, 0.55f}, {0.95f, 0.7f}, {1.0f, 1.0f}};
// The input here is the raw rating, not the rating divided by 99 as in the rate and correction
// curves.
constexpr float kRecoveryTime[5][2] = {{0.0f, 0.4f}, {50.0f, 0.375f}, {70.0f, 0.35f}, {80.0f, 0.3f}, {100.0f, 0.25f}};

struct Row {
    int animation;
    // 1 is the left hand, 2 the right, and 0 the midpoint between both.
    int32_t hand;
    // Which way the ball moves relative to the stealer's facing: 3 the same way, 0 back toward
    // him, 1 and 2 across to the positive and negative side. The search matches it exactly.
    int32_t direction;
};

// The moving tables hold just directions 1 and 2, the two that Mvs_ChooseStealAnim asks for on a
// running reach.
constexpr Row kMovingA[] = {{1729, 2, 2}, {1730, 1, 1}, {1143, 2, 2}, {1144, 1, 1}};
constexpr Row kMovingB[] = {{811, 2, 2}, {812, 1, 1}, {579, 2, 2}, {580, 1, 1},
                            {2286, 2, 2}, {2287, 1, 1}, {628, 2, 2}, {629, 1, 1}};
constexpr Row kMovingC[] = {{1745, 2, 2}, {1746, 1, 1}, {2268, 2, 2}, {2269, 1, 1}, {2011, 2, 2}, {2012, 1, 1}};
// An animation that suits several directions has a row for each, as 895 has for 0 and 1, because a
// row matches one direction alone.
constexpr Row kStandingAB[] = {{526, 2, 0},  {1274, 2, 0}, {1326, 2, 0}, {2040, 1, 0}, {223, 1, 0},
                               {895, 2, 0},  {895, 2, 1},  {254, 0, 3},  {254, 0, 1},  {2128, 2, 0},
                               {2129, 1, 0}, {621, 0, 0},  {500, 2, 1},  {501, 1, 2},  {500, 2, 3},
                               {501, 1, 3},  {83, 0, 1},   {84, 0, 2},   {83, 0, 0},   {84, 0, 0}};
constexpr Row kStandingC[] = {{764, 2, 0},  {1145, 2, 2}, {1146, 1, 1}, {781, 2, 0},  {1977, 2, 2},
                              {921, 1, 1},  {1862, 2, 2}, {1355, 1, 3}, {1356, 2, 3}, {1084, 1, 1},
                              {1085, 2, 2}, {2099, 1, 1}, {2100, 2, 2}, {642, 2, 2},  {643, 1, 1},
                              {458, 1, 1},  {1974, 1, 1}, {1975, 2, 2}, {311, 1, 1},  {312, 2, 2}};

StealAnimRecord s_movingA[std::size(kMovingA)];
StealAnimRecord s_movingB[std::size(kMovingB)];
StealAnimRecord s_movingC[std::size(kMovingC)];
StealAnimRecord s_standingAB[std::size(kStandingAB)];
StealAnimRecord s_standingC[std::size(kStandingC)];

struct Source {
    const Row* rows;
    StealAnimRecord* records;
    int32_t count;
};
// The standing AB records are filled once here, although two entries of g_StealTables point at
// them.
const Source kSources[] = {{kMovingA, s_movingA, int32_t(std::size(kMovingA))},
                           {kMovingB, s_movingB, int32_t(std::size(kMovingB))},
                           {kMovingC, s_movingC, int32_t(std::size(kMovingC))},
                           {kStandingAB, s_standingAB, int32_t(std::size(kStandingAB))},
                           {kStandingC, s_standingC, int32_t(std::size(kStandingC))}};


bool InSteal(const SimEntity* e) { return e && e->move && e->move->descriptor == &g_StealMove; }

const StealAnimRecord* RowOf(const MoveState* m)
{
    // The stored indexes are checked against the table bounds, and a bad pair gives null, which
    // the marker functions test before using the row.
    const int32_t t = Word(m, kWordTable), r = Word(m, kWordRow);
    if (t < 0 || t >= kStealTables || r < 0 || r >= g_StealTables[t].count)
        return nullptr;
    return &g_StealTables[t].rows[r];
}

float Ease(const float (*curve)[2], int n, float x) { return Anim_EvalCurveClamped(&curve[0][0], n, x); }

float Energy(const SimEntity* e)
{
    // A player without a game record counts as fully rested, which gives the lowest deflection
    // chance.
    const PlayerGameRecord* r = Mvs_GetGameRecord(e);
    return r ? r->Energy : 1.0f;
}

// The hand point of the row's reaching hand.
void HandPoint(const SimEntity* e, float* out)
{
    const MoveState* m = e->move;
    // The start function sets neither word for a two-handed row, so both "neither" and "both" end
    // at the midpoint. The caller must have checked that the entity has joints.
    const bool left = Word(m, kWordLeft) != 0, right = Word(m, kWordRight) != 0;
    const float* l = JointPos(e, 27);
    const float* r = JointPos(e, 20);
    for (int k = 0; k < 3; ++k)
        out[k] = left && !right ? l[k] : right && !left ? r[k] : 0.5f * (l[k] + r[k]);
}

float Dist3(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t TableIndexOf(const StealAnimTable* t)
{
    for (int i = 0; i < kStealTables; ++i)
        if (&g_StealTables[i] == t)
            return i;
    return -1;
}

int32_t OffenceDirection() { return Phy_GetTeamDirection(g_OffenseTeam); }

} // namespace

// The order matters: Mvs_ChooseStealAnim takes 0 to 2 for a running reach and 3 to 5 for a
// standing one. Entries 3 and 4 share the same records.
StealAnimTable g_StealTables[kStealTables] = {
    {s_movingA, int32_t(std::size(s_movingA)), 0.0f},       {s_movingB, int32_t(std::size(s_movingB)), 0.0f},
    {s_movingC, int32_t(std::size(s_movingC)), 0.0f},       {s_standingAB, int32_t(std::size(s_standingAB)), 0.0f},
    {s_standingAB, int32_t(std::size(s_standingAB)), 0.0f}, {s_standingC, int32_t(std::size(s_standingC)), 0.0f},
};

const MoveDescriptor g_StealMove = {0, Mvs_StealStartFunction, Mvs_StealUpdate, Mvs_StealEnd};

// ---------------------------------------------------------------------------
// The tables

void Mvs_InitStealTables()
{
    for (const Source& s : kSources) {
        for (int i = 0; i < s.count; ++i) {
            StealAnimRecord& r = s.records[i];
            // Clearing first leaves the contact point and height change at 0 when a marker is
            // missing and the steps below are skipped.
            r = {};
            r.animation = Anim_Ref(s.rows[i].animation);
            const AnimRef a = r.animation.Get();
            r.hand = s.rows[i].hand;
            r.direction = s.rows[i].direction;
            r.takeOffTime = Anim_FindEventTime(a, 19, 0.0f);
            r.contactTime = Anim_FindEventTime(a, 7, 0.0f);
            r.peakTime = Anim_FindEventTime(a, 22, 0.0f);
            r.landTime = Anim_FindEventTime(a, 20, 0.0f);
            // A row without a contact marker keeps its non-finite time, and that is how the search
            // knows to pass over it.
            if (!std::isfinite(r.contactTime))
                continue;
            float left[3], right[3], hand[3];
            Anim_GetJointPosition(a, 27, left, r.contactTime);
            Anim_GetJointPosition(a, 20, right, r.contactTime);
            for (int k = 0; k < 3; ++k)
                hand[k] = r.hand == 1 ? left[k] : r.hand == 2 ? right[k] : 0.5f * (left[k] + right[k]);
            AnimRootSample root{};
            Anim_GetRootOffset(a, &root, 0.0f, r.contactTime);
            // The hand is measured relative to the root, so it is turned by the root's heading at
            // contact and then moved by the root's travel. The result is relative to where the
            // animation began. With no turn, a hand at x 20, z 60 and a travel of z 100 give x 20,
            // z 160, a bearing of about 7 degrees.
            TurnXZ(&hand[0], &hand[2], root.yaw);
            r.contactPoint[0] = hand[0] + root.x;
            r.contactPoint[1] = hand[1];
            r.contactPoint[2] = hand[2] + root.z;
            r.contactBearing = ZkMath_ATan2Angle(r.contactPoint[0], r.contactPoint[2]) & 0xFFFF;
            // The landing height minus the take-off height; Mvs_StealContactEvent uses it to bring
            // the body back down.
            if (std::isfinite(r.takeOffTime) && std::isfinite(r.landTime))
                r.heightChange = Anim_SampleRootCurve(a, r.landTime) - Anim_SampleRootCurve(a, r.takeOffTime);
        }
    }
    // Means are worked out for the standing tables alone; the moving ones keep 0.
    for (int t = 3; t < kStealTables; ++t) {
        StealAnimTable& table = g_StealTables[t];
        float sum = 0.0f;
        int n = 0;
        for (int i = 0; i < table.count; ++i)
            if (std::isfinite(table.rows[i].contactTime)) {
                sum += table.rows[i].contactTime;
                ++n;
            }
        table.meanContactTime = n ? sum / float(n) : 0.0f;
    }
}

// ---------------------------------------------------------------------------
// The search

void Mvs_PredictStealBallPoint(const SimEntity* stealer, const SimBall* ball, float t, float* out, float* outTime)
{
    (void)stealer;
    const SimEntity* holder = ball ? ball->holder : nullptr;
    // While the holder's animation has this property and a receiver is set, the ball is expected
    // along the pass line. The point lies at the maximum pass distance from the ball, at the
    // target's height: a target 300 by 400 cm away with a maximum of 1000 gives 600 by 800.
    if (holder && holder->type == kSimEntityPlayer && holder->anim && (holder->anim->properties & (1u << 10)) &&
        Mvs_GetPassReceiver()) {
        float a[3], b[3];
        Mvs_GetPassBallPoint(holder, a);
        Mvs_GetPassTargetPoint(holder, b);
        float dx = b[0] - a[0], dz = b[2] - a[2];
        const float l = std::sqrt(dx * dx + dz * dz);
        if (l > 0.0f) {
            dx /= l;
            dz /= l;
        } else {
            // With the ball point and target on the same spot there is no direction, so the point
            // stays at the ball instead of dividing by zero.
            dx = dz = 0.0f;
        }
        const float far = Phy_GetMaxPassDistance();
        out[0] = a[0] + far * dx;
        out[1] = b[1];
        out[2] = a[2] + far * dz;
        *outTime = t;
        return;
    }
    // A ball due to arrive before time t is met at its pass target, and the earlier time is
    // reported. With arrival in 0.3 s and t 0.5, the caller gets the target and 0.3.
    if (ball && ball->expectedArrival - g_SimTime < t) {
        for (int k = 0; k < 3; ++k)
            out[k] = ball->passTarget[k];
        *outTime = ball->expectedArrival - g_SimTime;
        return;
    }
    Phy_PredictGameBallPosition(out, t);
    *outTime = t;
}

int32_t Mvs_PlaceStealContact(const SimEntity* stealer, const StealAnimRecord* row, const float* ballPoint,
                              float* out)
{
    const float* p = stealer->body->position;
    // The heading that turns the row's contact point onto the line to the ball. A ball at bearing
    // 90 degrees and a contact bearing of 10 give 80; the mask keeps the result within one full
    // turn. Sideways error is gone after this, so what remains as the miss is reach and height.
    const int32_t d = (BearingXZ(p, ballPoint) - row->contactBearing) & 0xFFFF;
    float cx = row->contactPoint[0], cz = row->contactPoint[2];
    TurnXZ(&cx, &cz, d);
    // The contact point was measured on the unscaled animation, so it is multiplied by the
    // player's scale before being added to his position.
    const float s = ScaleOf(stealer);
    out[0] = p[0] + cx * s;
    out[1] = p[1] + row->contactPoint[1] * s;
    out[2] = p[2] + cz * s;
    return d;
}

StealCandidate Mvs_SearchStealTable(const SimEntity* stealer, const StealAnimTable* table, int32_t value,
                                    int standing)
{
    StealCandidate best{};
    best.distance = INFINITY;
    for (int i = 0; i < table->count; ++i) {
        const StealAnimRecord* r = &table->rows[i];
        if (r->direction != value || !std::isfinite(r->contactTime))
            continue;
        StealCandidate c{};
        c.row = r;
        // The prediction is repeated for each row because each animation makes contact at its own
        // time, when the ball is somewhere else.
        Mvs_PredictStealBallPoint(stealer, g_SimBall, r->contactTime, c.ball, &c.time);
        c.turnHeading = Mvs_PlaceStealContact(stealer, r, c.ball, c.contact);
        for (int k = 0; k < 3; ++k)
            c.miss[k] = c.ball[k] - c.contact[k];
        c.distance = Dist3(c.ball, c.contact);
        c.standing = standing;
        // On equal distances the earlier row stays.
        if (c.distance < best.distance)
            best = c;
    }
    // With no match the infinite starting distance is dropped too. Callers must test the row for
    // null before using the rest.
    if (!best.row)
        best = {};
    return best;
}

StealCandidate Mvs_ChooseStealAnim(const SimEntity* stealer, const SimBall* ball, float* outRate)
{
    const float* v = ball && ball->physics ? ball->physics->velocity : nullptr;
    const int32_t facing = Anim_GetFacing(stealer);
    // The ball's direction of travel relative to the stealer's facing, positive or negative by
    // side. A missing velocity counts as heading 0.
    const int32_t a = ZkMath_Signed16((v ? ZkMath_ATan2Angle(v[0], v[2]) : 0) - facing);
    const bool running = stealer->anim && (stealer->anim->properties & kAnimPropRunning);
    const bool input = stealer->control && (stealer->control->inputFlags & 1u);
    StealCandidate c[3];
    if (running && input) {
        const int32_t value = a >= 0 ? 1 : 2;
        for (int k = 0; k < 3; ++k)
            c[k] = Mvs_SearchStealTable(stealer, &g_StealTables[k], value, 0);
    } else {
        const int32_t m = a < 0 ? -a : a;
        // An angle of 20 degrees gives 3, 100 gives 1, -100 gives 2 and 150 gives 0.
        const int32_t value = m < kAheadCone ? 3 : m >= kBehindCone ? 0 : a >= 0 ? 1 : 2;
        for (int k = 0; k < 3; ++k)
            c[k] = Mvs_SearchStealTable(stealer, &g_StealTables[3 + k], value, 1);
    }
    StealCandidate best = c[0];
    // Within a table the total distance decides, but between tables the height miss does: a row 10
    // cm off in height beats one 40 cm off, even if its total distance is larger.
    for (int k = 1; k < 3; ++k)
        if (c[k].row && (!best.row || std::fabs(c[k].miss[1]) < std::fabs(best.miss[1])))
            best = c[k];
    float rate = 1.0f;
    float t = 0.0f;
    // The rate that brings the hand to its contact frame as the ball passes: contact at 0.3 s with
    // the ball there in 0.2 s asks for 1.5. Without a row or a positive time the rate stays 1.
    if (best.row && Phy_FindBallClosestApproach(&t, best.ball, kApproachHorizon) && t > 0.0f)
        rate = best.row->contactTime / t;
    if (outRate)
        *outRate = rate;
    return best;
}

// ---------------------------------------------------------------------------
// The move

void Mvs_StealStartFunction(SimEntity* e)
{
    if (!e || !e->move || !e->anim || !e->body)
        return;
    MoveState* m = e->move;
    ReleaseHeldHeading(e);
    ResetAdjustment(e);
    // The move that ran has already handed over: its end is not run again.
    Mvs_ClearTransientFlags(m);
    // The lock is put on at the end, once the reach is playing, so the early return below leaves
    // none set by this move.
    Mvs_SetLocked(m, false);

    float rate = 1.0f;
    StealCandidate c = Mvs_ChooseStealAnim(e, g_SimBall, &rate);
    if (!c.row || !HasAnimData(c.row->animation.Get())) {
        // Every table has rows for every value: only animations without data
        // leave none, and then there is nothing to reach with.
        Mvs_SwitchToDefaultMove(e);
        return;
    }
    // The rate the ball asks for is cut to what the rating allows, then held between 0.85 and the
    // limit for the kind of reach. A rating of 99 allows 1.75, so a request for 2.4 becomes 1.75
    // standing and 1.6 moving.
    float r = std::fmin(Ease(kRateCap, 5, float(Rating(e, kRstSteal)) / 99.0f), rate);
    const float top = c.standing ? 2.0f : 1.6f;
    r = r < 0.85f ? 0.85f : r > top ? top : r;

    // The hand code is split into bits: 1 sets left, 2 sets right, 0 sets neither.
    SetWord(m, kWordLeft, c.row->hand & 1);
    SetWord(m, kWordRight, (c.row->hand >> 1) & 1);
    for (int k = 0; k < 3; ++k) {
        SetFloat(m, kWordMiss + k, c.miss[k]);
        SetFloat(m, kWordContact + k, c.contact[k]);
        SetFloat(m, kWordBall + k, c.ball[k]);
    }
    const StealAnimTable* table = nullptr;
    // The candidate points straight into a record array, so its table is found by address range. A
    // row from entry 4 is found as entry 3, which has the same records, and RowOf gets the same
    // row back.
    for (int t = 0; t < kStealTables && !table; ++t)
        if (c.row >= g_StealTables[t].rows && c.row < g_StealTables[t].rows + g_StealTables[t].count)
            table = &g_StealTables[t];
    SetWord(m, kWordTable, table ? TableIndexOf(table) : 3);
    SetWord(m, kWordRow, table ? int32_t(c.row - table->rows) : 0);
    SetFloat(m, kWordTime, c.time);
    SetFloat(m, kWordDistance, c.distance);
    SetWord(m, kWordTurn, c.turnHeading);
    SetWord(m, kWordStanding, c.standing);
    m->stealVariant = c.standing;

    const int32_t facing = Anim_GetFacing(e);
    int32_t target = c.turnHeading;
    // With the input bit set the turn is held to 20 degrees either way: facing 0 with a wanted
    // heading of 60 turns to 20. Without it the player turns the whole way to the contact heading.
    if (e->control && (e->control->inputFlags & 1u)) {
        const int32_t d = ZkMath_Signed16(c.turnHeading - facing);
        target = facing + (d > kUserTurn ? kUserTurn : d < -kUserTurn ? -kUserTurn : d);
    }
    TurnKeepingPose(e, target);

    // Stays at 2 until Mvs_StealContactEvent lowers it to 1.
    m->lookState = 2;
    Anim_StartBlended(e, c.row->animation.Get(), 11, 0.0f, r);
    Mvs_SetLocked(m, true);
    if (SimPlayer* p = Mvs_AsPlayer(e)) {
        Rst_ChargeMove(p, kEnergyCost, 0.0f);
        if (e->collision) {
            e->collision->reachCount += 1;
            e->collision->reachClock = 0.0f;
        }
    }
}

void Mvs_StealUpdate(SimEntity* e)
{
    if (!e || !e->move || !e->anim)
        return;
    MoveState* m = e->move;
    if (g_SimBall && g_SimBall->physics)
        for (int k = 0; k < 3; ++k)
            m->lookTarget[k] = g_SimBall->physics->position[k];
    if (e->collision) {
        // A contact reported after the move has changed does nothing, because the callback checks
        // the current move first.
        Col_AddContactCallback(e->collision, Mvs_StealContact, kHandsMask, 0);
        Col_AddContactCallback(e->collision, Mvs_StealContact, kHandsMask, 1);
    }
    // Remembered so that the contact callback can tell how far the animation has moved on since
    // this update.
    SetFloat(m, kWordLayerTime, e->anim->chanA.time);
    // While stopDrift is set, this cancels on each update the horizontal drift and scale that
    // Mvs_StealCorrectReach may have given the body.
    if (m->stopDrift != 0.0f && e->body) {
        AnimMotionModifier& mm = e->body->motion;
        mm.xScale = mm.zScale = 0.0f;
        mm.xDrift = mm.zDrift = 0.0f;
    }
    const int32_t code = e->control ? e->control->requestedState : 0;
    // A stealer who has the ball may pass before he lands. The lock is lifted for the attempt and
    // put back if the pass does not start; if it does, the return leaves the rest of the update to
    // the new move.
    if (g_SimBall && g_SimBall->holder == e && ((code >= 1 && code <= 5) || (code >= 18 && code <= 22))) {
        Mvs_SetLocked(m, false);
        if (Mvs_StartJumpPassFromAir(e, code)) {
            m->stopDrift = 0.0f;
            Bhv_SetAiFlagBit0(e->ai, 1);
            return;
        }
        Mvs_SetLocked(m, true);
    }
    m->stateFlags |= kStateStealArmed;
    pass_internal::KeepFeetAboveFloor(e, 0.0f);
}

void Mvs_StealEnd(SimEntity* e, AnimRef ref, int first, int last)
{
    if (!e || !e->move)
        return;
    // Bit 14 is normally cleared by Mvs_StealRecover. It is cleared here as well, for a reach that
    // ends before that marker.
    e->move->stateFlags &= ~((1ull << 14) | kStateStealArmed);
    ResetAdjustment(e);
    Mvs_DefaultEnd(e, ref, first, last);
}

int Mvs_IsStealAttempt(const SimEntity* e) { return InSteal(e) ? 1 : 0; }

// ---------------------------------------------------------------------------
// The contact

float Mvs_GetStealDeflectChance(float energy) { return Ease(kDeflectCurve, 5, energy); }

void Mvs_DeflectBall(SimEntity*, SimBall* ball, int forced, int aimed)
{
    if (!ball || !ball->physics)
        return;
    // 16-bit angles: a forced deflection turns the ball 30 to 50 degrees, an unforced one 20 to
    // 45, both ends included. The next draw picks the side.
    const int32_t lo = (forced ? 30 : 20) * 65536 / 360;
    const int32_t hi = (forced ? 50 : 45) * 65536 / 360;
    int32_t d = lo + int32_t(uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(hi - lo + 1));
    if (ZkRandom_Next(&g_GameRandom) & 1u)
        d = -d;
    BallPhysics* p = ball->physics;
    float x = p->velocity[0], z = p->velocity[2];
    TurnXZ(&x, &z, d);
    float v[3] = {x * kDeflectKeep, p->velocity[1] * kDeflectKeep, z * kDeflectKeep};
    // An aimed ball drops the turned direction and gets a sideways speed around -25 to 25 and 550
    // to 650 against the offence's direction. Its vertical speed is still the old one times 0.8.
    // The draws above are made either way, so an aimed deflection uses two more numbers from the
    // shared generator.
    if (aimed) {
        const float r1 = ZkRandom_NextFloat(&g_GameRandom);
        const float r2 = ZkRandom_NextFloat(&g_GameRandom);
        v[0] = 50.0f * r1 - 25.0f;
        v[2] = (100.0f * r2 - 650.0f) * float(OffenceDirection());
    }
    for (int k = 0; k < 3; ++k) {
        p->velocity[k] = v[k];
        // One hundredth of the speed with the fraction cut off: -600 gives -6 and 80 gives 0.
        p->angularVelocity[k] = std::trunc(0.01f * v[k]);
    }
    Phy_SyncBallMotion(p);
}

void Mvs_StealContact(SimEntity* e, SimBall* ball, uint32_t, float*)
{
    if (!e || !ball || !ball->physics || !e->joints || !InSteal(e))
        return;
    SimEntity* holder = ball->holder;
    // A touch does not count while the holder is passing, outside live play, with an inbound
    // pending and the stealer's foot behind the line, or while something is attached to him.
    if ((holder && Mvs_IsPassing(holder)) || g_SimGameState != kGameStateLive ||
        (Bhv_IsInboundPending() && Mvs_AsPlayer(e) && Court_IsFootBehind(Mvs_AsPlayer(e), 0.0f)) || e->attached)
        return;
    float hand[3];
    HandPoint(e, hand);
    const float rate = e->anim->chanA.rate != 0.0f ? e->anim->chanA.rate : 1.0f;
    // The animation time gained since the last update, divided by the rate to give game time: 0.30
    // against a saved 0.27 at rate 1.5 is 0.02 s. A rate of 0 is replaced by 1 above, to keep the
    // division valid.
    const float t = (e->anim->chanA.time - Float(e->move, kWordLayerTime)) / rate;
    float ahead[3];
    Phy_GetBallFlightPosition(ball->physics, ahead, t);
    // The touch counts if the hand is within 60.96 cm of either the ball's present position or its
    // position t seconds on.
    if (Dist3(ahead, hand) >= kTouchReach && Dist3(ball->physics->position, hand) >= kTouchReach)
        return;
    if (holder) {
        // A ball caught in the last 0.15 s is not yet secure: the slap knocks
        // it loose. A ball held longer stays with its holder.
        if (!(g_SimTime - ball->attachTime < kHeldKnockWindow))
            return;
        Sim_DetachBall(ball, kBallStateLoose);
    }

    float p = Mvs_GetStealDeflectChance(Energy(e));
    int forced = 0, aimed = 0;
    const float* v = ball->physics->velocity;
    const int32_t facing = Anim_GetFacing(e);
    // The velocity is reversed, so 0 means the ball flies straight at the stealer's front.
    const int32_t coming = ZkMath_Signed16(ZkMath_ATan2Angle(-v[0], -v[2]) - facing);
    if ((coming < 0 ? -coming : coming) < kComingCone && Rating(e, kRstSteal) >= kAimedSteal &&
        ball->physics->position[2] * float(OffenceDirection()) < kAimedLine)
        forced = aimed = 1;
    // Here the velocity is not reversed: a small angle means the ball travels the way he faces,
    // and such a ball is knocked on, not caught, except at skill level 0.
    const int32_t b = ZkMath_Signed16(ZkMath_ATan2Angle(v[0], v[2]) - facing);
    const int32_t skill = g_GameSettings.SkillLevel;
    // At skill level 0 the chance is 0, so a touch is a catch unless the aimed case above has
    // forced it.
    if (skill == 0) {
        p = 0.0f;
    } else {
        if (skill == 2)
            p *= 1.5f;
        if ((b < 0 ? -b : b) < kComingCone)
            forced = 1;
    }

    ball->flags |= kBallFlagBit4;
    // Has to come before lastHolder is overwritten below, since it reports the previous holder.
    EVT_BallSlapped(Mvs_AsPlayer(e), Mvs_AsPlayer(ball->lastHolder), ball);
    g_BallInBackcourtPhase = 1;

    // A forced deflection skips the draw.
    if (forced || ZkRandom_NextFloat(&g_GameRandom) < p) {
        Mvs_DeflectBall(e, ball, forced, aimed);
        EVT_BallDeflected(e, e);
        ball->lastHolder = e;
        return;
    }
    // The catch: the ball events do the steal's bookkeeping (the steal
    // event, the possession, the catch-delay and game clocks).
    const bool defended = g_DefenseTeam && Mvs_AsPlayer(e) && Mvs_AsPlayer(e)->team == g_DefenseTeam;
    // Whether the stealer was defending is noted before this call, because possession can change
    // inside it; the offence read for the camera below is the one after it.
    EVT_BallReceived(e, ball);
    if (defended && g_OffenseTeam && g_OffenseTeam->gameState)
        Camera_SetDirection(g_OffenseTeam->gameState->Direction);
}

// ---------------------------------------------------------------------------
// The markers

void Mvs_StealCorrectReach(SimEntity* e, AnimRef ref, float time)
{
    if (!InSteal(e) || !e->body)
        return;
    MoveState* m = e->move;
    m->stateFlags |= 1ull << 14;
    // Once he holds the ball there is nothing left to reach for, so the correction is dropped.
    if (g_SimBall && g_SimBall->holder == e) {
        ResetAdjustment(e);
        return;
    }
    const StealAnimRecord* row = RowOf(m);
    const float t = Anim_FindEventTime(ref, 7, 0.0f) - time;
    // The time left until the contact marker must be positive, as the drift speeds below are
    // divided by it.
    if (!row || !(t > 0.0f))
        return;
    float point[3], when = 0.0f;
    Mvs_PredictStealBallPoint(e, g_SimBall, t, point, &when);
    float miss[3];
    for (int k = 0; k < 3; ++k)
        miss[k] = Float(m, kWordMiss + k);
    // For a pass in flight the miss is measured again from a fresh prediction; otherwise the one
    // stored at the start is used.
    if (g_SimBall && g_SimBall->state == kBallStatePass)
        for (int k = 0; k < 3; ++k)
            miss[k] = point[k] - Float(m, kWordContact + k);
    const float scale = Ease(kCorrectionScale, 6, float(Rating(e, kRstSteal)) / 99.0f);
    for (int k = 0; k < 3; ++k) {
        const float l = row->reachLimit[k];
        // Cut to the row's limit first, then scaled by skill: a miss of 50 with a limit of 30 and
        // a scale of 0.4 leaves 12. The result is stored because Mvs_StealContactEvent must undo
        // exactly this height.
        miss[k] = (miss[k] > l ? l : miss[k] < -l ? -l : miss[k]) * scale;
        SetFloat(m, kWordMiss + k, miss[k]);
    }
    AnimMotionModifier& mm = e->body->motion;
    // The correction is spread evenly over the time left: 12 cm in 0.2 s is 60 cm/s.
    mm.xDrift = miss[0] / t;
    mm.zDrift = miss[2] / t;
    mm.heightOffset = 0.0f;
    mm.heightRate = miss[1] / t;
    mm.xScale = mm.zScale = 1.0f;
    mm.bumpStart = INFINITY;
}

void Mvs_StealContactEvent(SimEntity* e, AnimRef ref, float time)
{
    if (!InSteal(e) || !e->body)
        return;
    MoveState* m = e->move;
    const StealAnimRecord* row = RowOf(m);
    const float t = Anim_FindEventTime(ref, 20, 0.0f) - time;
    // Takes back the height added by the correction, plus the animation's own height change, by
    // the landing marker. A height miss of 10 and a change of 5 at scale 1, with 0.25 s left, give
    // -60 cm/s.
    if (row && t > 0.0f)
        e->body->motion.heightRate = -(Float(m, kWordMiss + 1) + row->heightChange * ScaleOf(e)) / t;
    if (m->lookState == 2)
        m->lookState = 1;
}

void Mvs_StealRecover(SimEntity* e, AnimRef ref, float time)
{
    if (!InSteal(e))
        return;
    ResetAdjustment(e);
    e->move->stateFlags &= ~(1ull << 14);
    // A stealer who came away with the ball keeps his playback rate; the pacing below is for a
    // reach that failed.
    if (g_SimBall && g_SimBall->holder == e)
        return;
    const KAnimHeader* h = KAnim_GetHeader(ref, 0);
    if (!h || !e->anim)
        return;
    const int32_t skill = g_GameSettings.SkillLevel;
    const float factor = skill == 0 ? 0.5f : skill == 2 ? 1.25f : 1.0f;
    const float recovery = Ease(kRecoveryTime, 5, float(Rating(e, kRstSteal))) * factor;
    // The rate that would fit the rest of the animation into the recovery time, held between 0.75
    // and 1. A rating of 80 at factor 1 gives 0.3 s: with 0.24 s left the rate is 0.8, and with
    // 0.6 s left the 2.0 is cut to 1, so the recovery is slowed but not sped up.
    float rate = recovery > 0.0f ? (h->duration - time) / recovery : 1.0f;
    rate = rate < 0.75f ? 0.75f : rate > 1.0f ? 1.0f : rate;
    // Both channels get the same rate so that they stay in step.
    e->anim->chanA.rate = rate;
    e->anim->chanB.rate = rate;
}
