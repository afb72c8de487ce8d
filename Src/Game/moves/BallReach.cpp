/*
 * Keeps a table of reaching animations and uses it to meet a free ball with the hands.
 * Mvs_InitBallReach must fill the table before a reach starts. The start scores each usable row
 * against the ball predicted at its contact time, then leaves a root target, a heading and the
 * time left in the move's parameter words. The update steers by those words until contact, where
 * the pickup is tried against the real hand positions. The tests for starting a reach or a lunge
 * are here too, and a successful lunge test can restart the shared bounce timer.
 */
#include "Game/moves/BallReach.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/LungeMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/ReachInternal.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace reach_internal;

namespace {

// The time played before contact, and also the blend time into the animation.
constexpr float kLead = 1.0f / 6.0f;
constexpr float kGrabRadius = 121.92f;
constexpr float kHeightLimit = 198.12f;
constexpr float kReachRadius = 91.44f;
constexpr float kSureReach = 60.96f;
constexpr float kPaceToFactor = 0.00184573361f;
constexpr float kLivePace = 1.5f;
constexpr float kReleaseWait = 1.0f;
// One above a quarter turn, because the comparisons are strict: a ball exactly 90 degrees to the
// side still counts.
constexpr int32_t kReachCone = 16385;
constexpr float kSideWeight = 0.2f;
constexpr float kTurnWeight = 0.05f;
// 360 / 65536, from heading units to degrees.
constexpr float kDegreesPerUnit = 0.00549316406f;
constexpr float kNearBest = 1.05f;
// Heading units per second, so two full turns.
constexpr float kTurnLimit = 131072.0f;
constexpr float kSlideLimit = 200.0f;
constexpr float kLungeNear = 91.44f;
constexpr float kLungeFar = 457.2f;
constexpr float kWideX = 609.6f;
constexpr float kBaselineZ = 1280.16f;
constexpr float kBasketWide = 182.88f;
constexpr float kLungeWait = 0.5f;
constexpr float kQuickBall = 152.4f;
constexpr int kBallHand = 9;

// The target takes words 0 to 2 as x, y and z, which is why the heading starts at 3.
enum : int { kWordTarget = 0, kWordHeading = 3, kWordTimeLeft = 4 };

constexpr int kAnims[kBallReachRecords] = {687,  688,  408,  409,  1967, 825,  96,   2316, 150,  151,  2427,
                                          377,  378,  1534, 1535, 2265, 2266, 1328, 1329, 866,  436,  1892,
                                          1893, 1179, 1384, 522,  2183, 1153, 638,  1971, 1407, 959,  960,
                                          1091, 1092, 2111, 2112, 1588, 1589, 2107, 2108};


bool InReach(const SimEntity* e) { return e && e->move && e->move->descriptor == &g_BallReachMove; }
bool BallFree() { return g_SimBall && !g_SimBall->holder && g_SimBall->physics; }

// Brings an angle into -32768 to 32768, both ends included. 40000 becomes -25536.
int32_t Wrap(int32_t d)
{
    while (d > 32768)
        d -= 65536;
    while (d < -32768)
        d += 65536;
    return d;
}

float HorizontalDist(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

BallReachRecord g_BallReachRecords[kBallReachRecords];
const MoveDescriptor g_BallReachMove = {0, Mvs_BallReachStartFunction, Mvs_BallReachUpdateFunction,
                                        Mvs_BallReachEndFunction};

void Mvs_InitBallReach()
{
    // The contact time comes from event 7, and a row without one falls back to 0. A contact
    // earlier than the lead starts at 0, so a contact at 0.1 leaves 0.1 seconds to play instead of
    // a sixth.
    for (int i = 0; i < kBallReachRecords; ++i) {
        BallReachRecord& r = g_BallReachRecords[i];
        r = {};
        const AnimRef a = Anim_Ref(kAnims[i]);
        r.anim = a;
        r.restricted = kAnims[i] == 96 || kAnims[i] == 1179 ? 1u : 0u;
        r.tContact = Anim_FindEventTime(a, 7, 0.0f);
        if (!std::isfinite(r.tContact))
            r.tContact = 0.0f;
        r.tStart = std::fmax(r.tContact - kLead, 0.0f);
        r.rootHeading = Anim_SampleRootYaw(a, r.tStart);
        Anim_GetBallOffset(a, r.ballPoint, 1.0f, r.tContact, kBallHand);
        AnimRootSample travel{};
        Anim_GetRootOffset(a, &travel, r.tStart, r.tContact);
        // The ball offset is turned by the yaw travelled between start and contact, which puts it
        // in the axes of the starting root. With the travel added it becomes contactPoint, used
        // for scoring; alone it gives the place where the root must stand at contact.
        TurnXZ(&r.ballPoint[0], &r.ballPoint[2], travel.yaw);
        r.contactPoint[0] = r.ballPoint[0] + travel.x;
        r.contactPoint[1] = r.ballPoint[1] + travel.y;
        r.contactPoint[2] = r.ballPoint[2] + travel.z;
    }
}

int Mvs_IsInBallReachJump(const SimEntity* e) { return InReach(e) ? 1 : 0; }

// Takes the root speed of the channel B animation, scaled by body size and playing rate, and
// raises it by half in live play. The clamp to 1 to 2 means a standing player, or one with no
// animation, keeps the plain radius, and a fast one at most doubles it to 182.88.
float Mvs_GetBallReachPace(const SimEntity* e)
{
    float k = 0.0f;
    if (e && e->anim) {
        const KAnimHeader* h = KAnim_GetHeader(e->anim->chanB.anim.Get(), 0);
        k = ScaleOf(e) * e->anim->chanB.rate * (h ? h->rootSpeed : 0.0f) * kPaceToFactor;
    }
    if (g_SimGameState == kGameStateLive)
        k *= kLivePace;
    return k < 1.0f ? 1.0f : k > 2.0f ? 2.0f : k;
}

int Mvs_CanReachForBall(const SimEntity* e)
{
    const SimBall* ball = g_SimBall;
    if (!e || !e->body || !e->anim || !ball || !ball->physics)
        return 0;
    const float* b = ball->physics->position;
    if (b[1] > kHeightLimit * ScaleOf(e))
        return 0;
    const float d = HorizontalDist(e->body->position, b);
    if (d > kReachRadius * Mvs_GetBallReachPace(e))
        return 0;
    // Inside this radius the ball counts whatever its direction, and even straight after his own
    // release. The two tests below apply to balls farther out.
    if (d <= kSureReach)
        return 1;
    // For a second after letting the ball go, its last holder may not reach for it again at a
    // distance.
    if (ball->lastHolder == e && g_SimTime - ball->releaseTime < kReleaseWait)
        return 0;
    const int32_t off = ZkMath_Signed16(BearingXZ(e->body->position, b) - int32_t(Anim_GetFacing(e)));
    return off > -kReachCone && off < kReachCone ? 1 : 0;
}

// 1 when the jump runs (a start without a row to play gives the default move back).
int Mvs_StartBallReach(SimEntity* e) { return Mvs_StartMove(e, &g_BallReachMove, nullptr) && InReach(e) ? 1 : 0; }

void Mvs_BallReachStartFunction(SimEntity* e)
{
    if (!e || !e->move || !e->body || !e->anim || !g_SimBall || !g_SimBall->physics)
        return;
    MoveState* m = e->move;
    const float s = ScaleOf(e);
    const float* body = e->body->position;
    const float* ballNow = g_SimBall->physics->position;
    const int32_t f = int32_t(Anim_GetFacing(e));
    const float dx = ballNow[0] - body[0], dz = ballNow[2] - body[2];
    // With the ball within one unit of the body horizontally the bearing means nothing, so the
    // present facing stands in for it.
    const int32_t b = dx * dx + dz * dz <= 1.0f ? f : BearingXZ(body, ballNow);
    const bool open = g_SimGameState == kGameStateInbound || g_SimBall->state == kBallStateDead;

    float cost[kBallReachRecords];
    float points[kBallReachRecords][3];
    // Each distinct lead is predicted once.
    float cachedT[kBallReachRecords];
    float cachedP[kBallReachRecords][3];
    int cached = 0;
    float lowest = INFINITY;
    for (int i = 0; i < kBallReachRecords; ++i) {
        const BallReachRecord& r = g_BallReachRecords[i];
        // A skipped row keeps an infinite cost and its point is never written. The finite test
        // further down is what keeps such a row from being picked.
        cost[i] = INFINITY;
        if (((r.restricted & 1u) && !open) || !HasAnimData(r.anim.Get()))
            continue;
        const float T = r.tContact - r.tStart;
        float* p = points[i];
        int j = 0;
        // Leads are compared exactly, and the cache has one slot per row, so it cannot overflow.
        while (j < cached && cachedT[j] != T)
            ++j;
        if (j == cached) {
            Phy_PredictGameBallPosition(cachedP[j], T);
            cachedT[j] = T;
            ++cached;
        }
        for (int k = 0; k < 3; ++k)
            p[k] = cachedP[j][k];
        // The heading that turns this row's starting root direction onto the ball. The ball is
        // turned back by it so that the errors are measured in the animation's own axes.
        const int32_t a = Wrap(ZkMath_Signed16(b - r.rootHeading));
        float xl = p[0] - body[0], zl = p[2] - body[2];
        TurnXZ(&xl, &zl, -a);
        const float ex = xl - r.contactPoint[0] * s;
        const float ey = p[1] - r.contactPoint[1] * s;
        const float ez = zl - r.contactPoint[2] * s;
        const int32_t t = Wrap(ZkMath_Signed16(b - ZkMath_Signed16(f - r.rootHeading)));
        // Height counts five times as much as either horizontal error: 10 units of height cost 10,
        // 10 units sideways cost 2. Ninety degrees of turn add 4.5.
        cost[i] = kSideWeight * std::fabs(ex) + std::fabs(ey) + kSideWeight * std::fabs(ez) +
                  kTurnWeight * std::fabs(float(t) * kDegreesPerUnit);
        lowest = std::fmin(lowest, cost[i]);
    }
    int candidates[kBallReachRecords];
    int n = 0;
    // Rows within 5 percent of the lowest cost stay in: a best of 20 admits costs up to 21.
    for (int i = 0; i < kBallReachRecords; ++i)
        if (std::isfinite(cost[i]) && cost[i] <= kNearBest * lowest)
            candidates[n++] = i;
    if (n == 0) {
        // No row has data to play: nothing to reach with.
        Mvs_SwitchToDefaultMove(e);
        return;
    }
    int pick = int(ZkRandom_NextFloat(&g_GameRandom) * float(n));
    // Guards the index in case the random number rounds up to the full count.
    pick = pick > n - 1 ? n - 1 : pick;
    const int row = candidates[pick];
    const BallReachRecord& r = g_BallReachRecords[row];

    Mvs_SetLocked(m, true);
    Anim_Start(e, r.anim.Get(), 1, 1, r.tStart, kLead, 1.0f);
    // The animation is entered where its root already has this yaw, so that yaw is taken off the
    // facing.
    Anim_SetFacing(e, (f - r.rootHeading) & 0xFFFF);
    const int32_t a = Wrap(ZkMath_Signed16(b - r.rootHeading));
    float bx = r.ballPoint[0], bz = r.ballPoint[2];
    TurnXZ(&bx, &bz, a);
    const float* p = points[row];
    // The root target is the predicted ball less the ball's offset from the root at contact. The
    // update follows x and z and leaves the height word alone.
    SetFloat(m, kWordTarget + 0, p[0] - bx);
    SetFloat(m, kWordTarget + 1, p[1] - r.ballPoint[1]);
    SetFloat(m, kWordTarget + 2, p[2] - bz);
    m->params.words[kWordHeading] = uint32_t(a);
    SetFloat(m, kWordTimeLeft, r.tContact - r.tStart);
    Mvs_SetDefaultReach(e);
}

void Mvs_BallReachUpdateFunction(SimEntity* e)
{
    // Steering stops as soon as someone holds the ball.
    if (!InReach(e) || !e->body || !BallFree())
        return;
    MoveState* m = e->move;
    const float dt = g_SimFrameDt;
    float f = 1.0f;
    const float left = Float(m, kWordTimeLeft);
    if (left > 0.0f) {
        // The share of the remaining gap to close in this frame. Because the time left shrinks
        // too, the steps come out even: with 1/6 second left, frames of 1/60 take 1/10, then 1/9
        // of the rest. After contact time the share stays 1 and just the limits below hold it
        // back.
        f = std::fmin(dt / left, 1.0f);
        SetFloat(m, kWordTimeLeft, left - dt);
    }
    const int32_t facing = int32_t(Anim_GetFacing(e));
    const int32_t d = Wrap(ZkMath_Signed16(int32_t(m->params.words[kWordHeading]) - facing));
    int32_t step = int32_t(f * float(d));
    // At 1/60 second this allows 2184 units, about 12 degrees, and the slide limit below about 3.3
    // units on each axis.
    const int32_t limit = int32_t(dt * kTurnLimit);
    step = step > limit ? limit : step < -limit ? -limit : step;
    Anim_SetFacing(e, (facing + step) & 0xFFFF);
    const float slide = dt * kSlideLimit;
    for (int k : {0, 2}) {
        float move = (Float(m, kWordTarget + k) - e->body->position[k]) * f;
        move = move > slide ? slide : move < -slide ? -slide : move;
        e->body->position[k] += move;
    }
}

void Mvs_OnBallReachContact(SimEntity* e)
{
    // Another player may have taken the ball since the start, so it is tested again at the marker.
    if (!InReach(e) || !BallFree() || !e->joints)
        return;
    const float* l = JointPos(e, 27);
    const float* r = JointPos(e, 20);
    float p[3];
    Phy_PredictGameBallPosition(p, 0.0f);
    float d2 = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // The distance is measured to the midpoint between the two hand joints, not to the nearer
        // one.
        const float d = p[k] - 0.5f * (l[k] + r[k]);
        d2 += d * d;
    }
    if (std::sqrt(d2) < kGrabRadius)
        EVT_PlayerPickupBall(g_SimBall, e);
}

void Mvs_BallReachEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    // When the reach won the ball in live play, the camera is turned to the offence's direction
    // before the default end runs.
    if (e && e->type == kSimEntityPlayer && g_SimBall && g_SimBall->holder == e &&
        g_SimGameState == kGameStateLive && g_OffenseTeam && g_OffenseTeam->gameState)
        Camera_SetDirection(g_OffenseTeam->gameState->Direction);
    Mvs_DefaultEnd(e, ref, first, second);
}

// Accepts a point between 91.44 and 457.2 units away, for a free ball below the height limit. Both
// ways to a yes need the bounce record to be locked.
int Mvs_CanLungeForBall(const SimEntity* e, const float* q, float v)
{
    const SimBall* ball = g_SimBall;
    if (!e || !e->body || !q || !ball || ball->holder || !ball->physics)
        return 0;
    if (ball->physics->position[1] > kHeightLimit * ScaleOf(e))
        return 0;
    const float d = HorizontalDist(e->body->position, q);
    if (d < kLungeNear || d > kLungeFar)
        return 0;
    // A point beyond the side limit, or past the baseline limit and wide of the basket, is
    // answered at once, without the wait and without touching the timer.
    if (g_BounceRecordLocked &&
        (std::fabs(q[0]) > kWideX || (std::fabs(q[2]) > kBaselineZ && std::fabs(q[0]) > kBasketWide)))
        return 1;
    const float wait = v > kQuickBall ? 0.0f : kLungeWait;
    if (!g_BounceRecordLocked || g_SimTime - g_BounceRecordTime < wait)
        return 0;
    // A yes restarts the wait, so asking twice in a row can give different answers. For a loose
    // ball the time goes back to its release, so a ball released over half a second ago passes
    // again.
    g_BounceRecordTime = ball->state == kBallStateLoose ? ball->releaseTime : g_SimTime;
    return 1;
}

int Mvs_StartLunge(SimEntity* e) { return Mvs_StartMove(e, &g_LungeMove, nullptr) && Mvs_IsLungingForBall(e) ? 1 : 0; }
