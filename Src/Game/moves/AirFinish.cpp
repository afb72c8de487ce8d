// The finishes that catch the ball in the air: the alley-oop receiver's run,
// catch and finish, and the put-back of a rebound above the rim.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/FinishInternal.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/RimFinish.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

// The one plan for an alley-oop. Mvs_FindAlleyOopFinish fills it, the pass reads it through
// Mvs_GetAlleyOopFinishInfo, and the finish move plays it. There is a single copy, so a second
// search overwrites the first; ForPass guards it while a team-mate is still using it.
AirFinishCandidate g_AlleyOopFinish;
AirFinishCandidate g_PutbackFinish;
// Simulation time at which the receiver's finish animation starts. 0 means that no finish has been
// scheduled, and ForPass and Mvs_GetAlleyOopFinishInfo both rely on that.
float g_AlleyOopJumpTime = 0.0f;
float g_AlleyOopRunTime = 0.0f;

// The address of this descriptor is how Mvs_IsAlleyOopFinish recognises the move, so there must be
// exactly one instance.
const MoveDescriptor g_AlleyOopFinishMove = {0, Mvs_AlleyOopFinishStartFunction, Mvs_AlleyOopFinishUpdateFunction,
                                             Mvs_AlleyOopFinishEndFunction};
// Only the start differs from an ordinary rim finish; once in the air the put-back runs on the
// shared update and end.
const MoveDescriptor g_PutbackFinishMove = {0, Mvs_PutbackFinishStartFunction, Mvs_RimFinishUpdateFunction,
                                            Mvs_RimFinishEndFunction};

using namespace finish_internal;

namespace {

constexpr float kLaunchZone = 101.92f;
constexpr float kMinRunSpeed = 25.0f;
constexpr float kMaxRunIn = 1.0f;
constexpr float kPassLeadSlack = 0.1f;
constexpr float kCatchAllowance = 1.0f;
constexpr float kLobSpeed = 900.0f;
constexpr float kLobMin = 500.0f;
constexpr float kLobMax = 1600.0f;
constexpr float kMissedCatch = 0.25f;
constexpr float kPutbackReach = 60.96f;
constexpr float kPutbackChance = 0.3f;
constexpr float kTurnRate = 32768.0f;
constexpr float kBlend = 1.0f / 6.0f;
constexpr int kMarkCatch = 7;
constexpr int kMarkStart = 17;
constexpr int kCandidates = 5;
constexpr uint32_t kSpeedAllowance = 0x1;

constexpr uint32_t Bit(int n) { return 1u << n; }

ShotParams* Params(SimEntity* e) { return Mvs_GetShotParams(e->move); }

// The release point at a distance from the basket centre around the bearing.
void ReleasePoint(float* out, int32_t direction, int32_t bearing, const AirFinishAnim& r)
{
    // The bearing runs from the player to the basket, so the half turn makes the offset point from
    // the basket back to him. With bearing 0, aimAngle 0 and direction 1 the point lies at z =
    // kBasketZ - aimDistance, on his side of the rim.
    const int32_t a = bearing + r.aimAngle + kHalfTurn;
    out[0] = r.aimDistance * ZkMath_Sin(a);
    out[1] = kDunkAimHeight + r.aimHeight;
    out[2] = float(direction) * kBasketZ + r.aimDistance * ZkMath_Cos(a);
}

// The speed classes the receiver's running animation allows.
uint32_t SpeedClasses(const SimEntity* e)
{
    // Each property bit admits a few neighbouring classes and the bits add up: bit 7 alone gives
    // 0x2 | 0x4 | 0x8 = 0xE. With none of these bits set the result is 0, and the search then
    // rejects every row.
    const uint32_t p = Props(e);
    uint32_t m = 0;
    if (p & Bit(4))
        m |= 0x1 | 0x2;
    if (p & Bit(6))
        m |= 0x1 | 0x2 | 0x4;
    if (p & Bit(7))
        m |= 0x2 | 0x4 | 0x8;
    if (p & Bit(8))
        m |= 0x4 | 0x8 | 0x10;
    if (p & Bit(9))
        m |= 0x8 | 0x10;
    return m;
}

// Ground speed of the clip on channel B: its root speed times playback rate times body scale. The
// floor of kMinRunSpeed also covers a missing animation or header, and it keeps the search's
// divisions by this speed away from zero.
float RunSpeed(const SimEntity* e)
{
    float root = 0.0f, rate = 1.0f;
    if (e->anim) {
        const KAnimHeader* h = KAnim_GetHeader(AnimRef(e->anim->chanB.anim.Get()), 0);
        root = h ? h->rootSpeed : 0.0f;
        rate = e->anim->chanB.rate;
    }
    return std::max(kMinRunSpeed, ScaleOf(e) * rate * root);
}

// Starts from an empty candidate, so the catch positions, run target and times must be written by
// the caller afterwards. The geometry stored here is already scaled to the player, while
// catchGeometry stays in the clip's own size because Mvs_SolveCatch applies the scale itself.
void FillCandidate(AirFinishCandidate* c, const AirFinishAnim& r, const FinishGeometry& g, const FinishApproach& a)
{
    *c = AirFinishCandidate{};
    c->anim = Anim_Ref(r.anim);
    c->approachFacing = a.approachFacing;
    c->geometry = g;
    for (int k = 0; k < 3; ++k)
        c->riseVelocity[k] = a.riseVelocity[k];
    c->fallVelocity = a.fallVelocity;
    c->stretch = a.stretch;
    c->catchGeometry = r.catchGeometry;
}

// With slide set, the body is also given the planned take-off spot. The put-back passes false,
// since it never fills runTarget.
void StartAnimation(SimEntity* e, const AirFinishCandidate& c, bool slide)
{
    Mvs_StartShotAnimation(e, c.anim, &c.geometry, c.riseVelocity, c.approachFacing, c.shotFlags,
                           slide ? c.runTarget : nullptr, c.fallVelocity, c.stretch);
}

// The locomotion clip again on both channels.
void RunOn(SimEntity* e)
{
    const MoveState* m = e->move;
    if (!m->locomotionRecord || !m->locomotionRecord->animation || (Props(e) & Bit(4)))
        return;
    Anim_Start(e, m->locomotionRecord->animation, 1, 1, 0.0f, kBlend, 1.0f);
}

// Frees a lob that nobody caught. With a jump at 10.0 and a catch 0.4 into the clip, a ball still
// in the pass state after 10.65 becomes loose. The test looks at the ball's state and the current
// plan, not at whose pass it is, so it belongs in the finish move's own functions while the jump
// time is still set.
void MissedCatchCheck()
{
    if (g_SimBall && g_SimBall->state == kBallStatePass &&
        g_SimTime - kMissedCatch > g_AlleyOopJumpTime + g_AlleyOopFinish.catchGeometry.catchTime)
        Sim_SetBallState(g_SimBall, kBallStateLoose);
}


} // namespace

// ---------------------------------------------------------------------------
// Geometry

void Mvs_PrepareCatchGeometry(AnimRef anim, CatchGeometry* out)
{
    *out = CatchGeometry{};
    // A clip without a catch mark is stored with catchTime -1, which the alley-oop search reads as
    // "cannot be used".
    const float tCatch = Anim_FindEventTime(anim, kMarkCatch, 0.0f);
    if (!std::isfinite(tCatch)) {
        out->catchTime = -1.0f;
        return;
    }
    const float start = std::max(Anim_FindEventTime(anim, kMarkStart, 0.0f), 0.0f);
    out->catchTime = tCatch;
    AnimRootSample r{};
    Anim_GetRootOffset(anim, &r, start, tCatch);
    // The horizontal travel is measured from the start mark to the catch, but the height is the
    // root curve's value at the catch itself.
    out->catchRootOffset[0] = r.x;
    out->catchRootOffset[1] = Anim_SampleRootCurve(anim, tCatch);
    out->catchRootOffset[2] = r.z;
    float hand[3];
    Anim_GetBallOffset(anim, hand, 1.0f, tCatch, 9);
    // Takes out the body's own turn during the clip, so that the hand offset is relative to the
    // facing at the start. Mvs_SolveCatch can then turn root and hand by one and the same facing.
    Turn(hand, Anim_SampleRootYaw(anim, tCatch));
    for (int k = 0; k < 3; ++k)
        out->catchHandPos[k] = hand[k];
}

void Mvs_SolveCatch(const SimEntity* entity, const float* position, int32_t facing, const CatchGeometry* c,
                    const float* riseVelocity, float takeOffTime, float* outRoot, float* outHand)
{
    // A null position means where the entity stands now; the alley-oop search passes the future
    // take-off spot instead.
    const float* p = position ? position : Sim_GetEntityPosition(entity);
    const float s = ScaleOf(entity);
    float root[3] = {c->catchRootOffset[0], c->catchRootOffset[1], c->catchRootOffset[2]};
    float hand[3] = {c->catchHandPos[0], c->catchHandPos[1], c->catchHandPos[2]};
    Turn(root, facing);
    Turn(hand, facing);
    for (int k = 0; k < 3; ++k) {
        // Height is counted from the floor and ignores the position's own y, because the root
        // offset already holds the height at the catch.
        outRoot[k] = (k == 1 ? 0.0f : p[k]) + root[k] * s;
        // The rise acts only between take-off and catch: with take-off at 0.4, catch at 0.6 and a
        // vertical rise of 100, the root gains 20. The velocity is not scaled, unlike the offsets.
        // The hand is built on the finished root, so it gets the rise too.
        if (riseVelocity && c->catchTime >= takeOffTime)
            outRoot[k] += riseVelocity[k] * (c->catchTime - takeOffTime);
        outHand[k] = outRoot[k] + hand[k] * s;
    }
}

// Picks a lob speed for a flight lasting between g and h seconds. The shorter time gives the
// fastest speed and the longer one the slowest; a time of zero or less counts as no limit.
float Mvs_ChooseLobSpeed(float distance, float g, float h)
{
    auto ok = [](float v) { return std::isfinite(v) && v >= kLobMin && v <= kLobMax; };
    const float fast = g > 0.0f ? distance / g : INFINITY;
    const float slow = h > 0.0f ? distance / h : INFINITY;
    // The preferred speed wins if it lies between the two. For distance 600 with g 0.5 and h 1.5
    // the range is 400 to 1200, so the answer is 900. With g 1 and h 2 it is 300 to 600, so the
    // fast end, 600, is taken. A result of 0 means that neither end is within kLobMin to kLobMax.
    if (slow <= kLobSpeed && kLobSpeed <= fast)
        return kLobSpeed;
    if (ok(fast))
        return fast;
    if (ok(slow))
        return slow;
    return 0.0f;
}

// ---------------------------------------------------------------------------
// The alley-oop search

int Mvs_FindAlleyOopFinish(SimEntity* receiver, int probeOnly)
{
    // Gathers up to kCandidates rows that fit the receiver and picks one at random for
    // g_AlleyOopFinish. A probe stops at the first fit and leaves the plan alone, though it still
    // takes one number from g_GameRandom.
    if (!receiver || !receiver->move || !receiver->body)
        return 0;
    const int32_t dunk = Rating(receiver, kRatingShotDunk), layup = Rating(receiver, kRatingShotLayup);
    const int32_t best = std::max(dunk, layup);
    // On equal ratings the dunk style is used; layup rows need a layup rating strictly above the
    // dunk rating.
    const bool layupStyle = layup > dunk;
    const uint32_t height = Mvs_GetFinishHeightClass(HeightInches(receiver), 0);
    const int32_t d = Direction(receiver);
    const float* p = Sim_GetEntityPosition(receiver);
    const float b[3] = {0.0f, kRimHeight, float(d) * kBasketZ};
    const float dx = b[0] - p[0], dz = b[2] - p[2];
    const float len = std::hypot(dx, dz);
    // Directly under the rim the length is 0, and the direction then stays 0 instead of dividing
    // by it.
    const float ux = len > 0.0f ? dx / len : 0.0f, uz = len > 0.0f ? dz / len : 0.0f;
    const int32_t bearing = ZkMath_ATan2Angle(dx, dz);
    const float v = RunSpeed(receiver);
    // Seconds until he reaches kLaunchZone around the basket, or 0 if he is already inside. A
    // run-in may not last longer than this.
    const float toZone = std::max(len - kLaunchZone, 0.0f) / v;
    // The part of the wait that is used up before the ball flies: the passer's release lead plus a
    // little slack.
    const float passTime = Mvs_GetAlleyOopReleaseLead() + kPassLeadSlack;
    const uint32_t speeds = SpeedClasses(receiver);
    const float scale = ScaleOf(receiver);
    const float basketXZ[2] = {0.0f, kBasketZ};
    const FinishSituation s = Mvs_GetFinishSituation(receiver, basketXZ, d, nullptr, nullptr);
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : p;

    AirFinishCandidate found[kCandidates];
    int n = 0;
    bool feasible = false;
    // Starting at a random row keeps the candidate limit from favouring the top of the table. The
    // unsigned cast keeps the index from going negative.
    const int start = int(uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(kAlleyOopFinishRows));
    for (int i = 0; i < kAlleyOopFinishRows && n < kCandidates; ++i) {
        const AirFinishAnim& r = g_AlleyOopFinishAnims[(start + i) % kAlleyOopFinishRows];
        // Written as a negated comparison so that a NaN delay is refused along with zero and
        // negative ones.
        if (!(r.geometry.releaseDelay > 0.0f) || best < r.minRating || r.catchGeometry.catchTime < 0.0f)
            continue;
        if (!(r.mask & speeds) || !(r.mask & height) || ((r.mask & FINISHMASK_LAYUP_STYLE) != 0) != layupStyle)
            continue;
        if (!Mvs_ArcHolds(r.bearingLo, r.bearingHi, s.bearing) || !Mvs_ArcHolds(r.facingLo, r.facingHi, s.facingToAim))
            continue;
        if (s.distance < r.minDistance * scale)
            continue;
        // Run-in time needed to come within the row's longest distance. At distance 250 with a
        // limit of 200 and speed 100 it is 0.5 seconds; within the limit it is 0.
        const float t = s.distance <= r.maxDistance * scale ? 0.0f : (s.distance - r.maxDistance * scale) / v;
        if (t > kMaxRunIn || t > toZone)
            continue;
        const float allowance = (r.mask & kSpeedAllowance) ? kCatchAllowance : 0.0f;
        // The flight can last at most run-in plus catch time minus passTime, plus the allowance.
        // With 0.2 + 0.5 - 0.4 there are 0.3 seconds left for it; a negative result means the ball
        // could not be there in time.
        if (t + r.catchGeometry.catchTime - passTime + allowance < 0.0f)
            continue;
        // Where he will be after the run-in, moving straight at the basket. Release point,
        // approach and catch are all solved from here, not from his present position.
        const float q[3] = {p[0] + ux * v * t, p[1], p[2] + uz * v * t};
        float target[3];
        ReleasePoint(target, d, ZkMath_ATan2Angle(b[0] - q[0], b[2] - q[2]), r);
        FinishGeometry g;
        // Scaled into a local copy, which the approach solver gets by pointer; the take-off time
        // used below comes from that copy.
        ScaleGeometry(r.geometry, scale, &g);
        FinishApproach a;
        if (!Mvs_SolveFinishApproach(receiver, q, bearing, target, &g, &a))
            continue;
        float root[3], catchPoint[3];
        Mvs_SolveCatch(receiver, q, a.approachFacing, &r.catchGeometry, a.riseVelocity, g.takeOffTime, root,
                       catchPoint);
        const float D = std::hypot(catchPoint[0] - ball[0], catchPoint[2] - ball[2]);
        const float gT = t + r.catchGeometry.catchTime - passTime;
        float speed = Mvs_ChooseLobSpeed(D, gT, gT + allowance);
        if (speed <= 0.0f)
            break;
        float flight = D / speed;
        // The ball may not arrive before the receiver does. If distance 450 at speed 900 gives 0.5
        // seconds but run-in and catch need 0.8, the flight is stretched to 0.8 and the speed
        // drops to 562.5, which must still be within the lob limits. The plan keeps the flight
        // time, not the speed.
        if (flight < t + r.catchGeometry.catchTime) {
            flight = t + r.catchGeometry.catchTime;
            speed = flight > 0.0f ? D / flight : 0.0f;
            if (speed < kLobMin || speed > kLobMax)
                break;
        }
        feasible = true;
        if (probeOnly)
            return 1;
        AirFinishCandidate& c = found[n++];
        FillCandidate(&c, r, g, a);
        for (int k = 0; k < 3; ++k) {
            c.rootAtCatch[k] = root[k];
            c.catchPoint[k] = catchPoint[k];
            c.runTarget[k] = q[k];
        }
        c.passFlightTime = flight;
        c.runInTime = t;
    }
    if (n > 0) {
        // The new plan has not been scheduled yet, hence the jump time of 0. Callers depend on it
        // to read plain durations from Mvs_GetAlleyOopFinishInfo.
        g_AlleyOopFinish = found[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(n)];
        g_AlleyOopJumpTime = 0.0f;
    }
    return feasible ? 1 : 0;
}

int Mvs_CanFinishAlleyOop(SimEntity* receiver) { return Mvs_FindAlleyOopFinish(receiver, 1); }

namespace {

// Makes a plan for a pass unless the shared one is in use. With acceptRunning, a receiver who is
// already in the finish counts as ready and his plan is kept.
int ForPass(SimEntity* receiver, bool acceptRunning)
{
    if (!receiver || !receiver->move)
        return 0;
    if (acceptRunning && Mvs_IsAlleyOopFinish(receiver))
        return 1;
    // A set jump time with a team-mate in the finish means the plan is still being played, so it
    // must not be overwritten. The scan includes the receiver himself. If nobody is in the finish,
    // the time is a leftover and is cleared below.
    if (g_AlleyOopJumpTime != 0.0f && IsPlayer(receiver)) {
        const SimPlayer* rp = reinterpret_cast<const SimPlayer*>(receiver);
        for (const SimPlayer* t = rp->team ? rp->team->firstPlayer : nullptr; t; t = t->nextTeammate)
            if (Mvs_IsAlleyOopFinish(&t->ent))
                return 0;
    }
    g_AlleyOopJumpTime = 0.0f;
    return Mvs_FindAlleyOopFinish(receiver, 0);
}

} // namespace

// Suits asking about several team-mates in turn: each successful search replaces the plan, so the
// chosen receiver has to be planned again through Mvs_FindAlleyOopFinishForPass.
int Mvs_PrepareAlleyOop(SimEntity* receiver) { return ForPass(receiver, true); }
int Mvs_FindAlleyOopFinishForPass(SimEntity* receiver) { return ForPass(receiver, false); }

void Mvs_StartAlleyOopFinish(SimEntity* receiver, float jumpDelay, float runDelay)
{
    if (!receiver || !receiver->move)
        return;
    // Both delays count from now and are turned into absolute times before Mvs_StartMove, because
    // the start function compares them with g_SimTime.
    g_AlleyOopJumpTime = g_SimTime + jumpDelay;
    g_AlleyOopRunTime = g_SimTime + runDelay;
    if (Mvs_StartMove(receiver, &g_AlleyOopFinishMove, nullptr)) {
        Params(receiver)->contactPenalty = 0.0f;
        receiver->move->contactPenalty = 0.0f;
    }
    if (SimPlayer* p = AsPlayer(receiver))
        Sim_ApplyMoodChange(p, 3);
}

void Mvs_GetAlleyOopFinishInfo(float* outRootAtCatch, float* outCatchPoint, float* outCatchTime, float* outRunInTime,
                               float* outFlightTime)
{
    const AirFinishCandidate& c = g_AlleyOopFinish;
    for (int k = 0; k < 3; ++k) {
        if (outRootAtCatch)
            outRootAtCatch[k] = c.rootAtCatch[k];
        if (outCatchPoint)
            outCatchPoint[k] = c.catchPoint[k];
    }
    // Between the search and Mvs_StartAlleyOopFinish the jump time is 0, so this is seconds into
    // the clip, and the run-in and flight below are seconds from now. The pass reads them at that
    // point. Null outputs are skipped.
    if (outCatchTime)
        *outCatchTime = c.catchGeometry.catchTime + g_AlleyOopJumpTime;
    if (outRunInTime)
        *outRunInTime = c.runInTime + g_AlleyOopJumpTime;
    if (outFlightTime)
        *outFlightTime = c.passFlightTime + g_AlleyOopJumpTime;
}

int Mvs_IsAlleyOopFinish(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_AlleyOopFinishMove ? 1 : 0;
}

// True while the receiver has the finish move but has not reached his jump time, so he is still
// running or waiting.
int Mvs_IsAlleyOopRunMove(const SimEntity* entity)
{
    return Mvs_IsAlleyOopFinish(entity) && g_SimTime < g_AlleyOopJumpTime ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The alley-oop finish move

void Mvs_AlleyOopFinishStartFunction(SimEntity* e)
{
    ShotParams* sp = Params(e);
    sp->contactPenalty = 0.0f;
    e->move->contactPenalty = 0.0f;
    sp->passWindowOpen = 0;
    sp->passRequest = 0;
    sp->slideDuration = 0.0f;
    sp->slideClock = 0.0f;
    if (SimPlayer* p = AsPlayer(e))
        REF_RecordShotAttempt(p);
    g_ShotIsThree = 0;
    ClearContest(e);
    Mvs_SetLocked(e->move, true);
    // The jump may still lie ahead. If so, the running clip is restarted once the run time has
    // come; before that, whatever he is playing simply carries on.
    if (g_SimTime >= g_AlleyOopJumpTime)
        StartAnimation(e, g_AlleyOopFinish, true);
    else if (g_SimTime >= g_AlleyOopRunTime)
        RunOn(e);
    Mvs_SetDefaultReach(e);
}

void Mvs_AlleyOopFinishUpdateFunction(SimEntity* e)
{
    MissedCatchCheck();
    if (g_SimTime >= g_AlleyOopJumpTime) {
        // Bit 15 of the animation's properties tells that the finish clip is playing. The first
        // update at or after the jump time therefore starts the clip, and later ones go to the
        // shared rim-finish update.
        if (Props(e) & Bit(15))
            Mvs_RimFinishUpdateFunction(e);
        else
            StartAnimation(e, g_AlleyOopFinish, true);
        return;
    }
    const int32_t d = Direction(e);
    const float* p = Sim_GetEntityPosition(e);
    const int32_t toBasket = ZkMath_ATan2Angle(-p[0], float(d) * kBasketZ - p[2]);
    const int32_t facing = Anim_GetFacing(e);
    // Wrapping the difference to 16 bits makes him turn the shorter way round.
    const int32_t diff = ZkMath_Signed16(toBasket - facing);
    // Half a turn per second: at a frame of 1/60 second the step is 546 units, about 3 degrees.
    const int32_t step = int32_t(kTurnRate * g_SimFrameDt);
    Anim_SetFacing(e, (facing + std::clamp(diff, -step, step)) & 0xFFFF);
}

void Mvs_AlleyOopFinishEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    // It was the running clip that ended, not the finish, so the run is played again and the move
    // stays current until the jump.
    if (!(Props(e) & Bit(15))) {
        RunOn(e);
        return;
    }
    // Has to come before the jump time is cleared. With a jump time of 0 the deadline would long
    // have passed, and a pass still in the air would be made loose too early.
    MissedCatchCheck();
    g_AlleyOopJumpTime = 0.0f;
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
    if (e->body)
        Anim_ResetMotionModifier(&e->body->motion);
    e->move->stateFlags &= ~(kStateShotLock | kStateShotRecord);
    Mvs_ShotFamilyEnd(e, ref, first, second);
}

// ---------------------------------------------------------------------------
// The put-back

int Mvs_TryPutback(SimEntity* rebounder)
{
    SimPlayer* p = AsPlayer(rebounder);
    if (!p || !rebounder->move || g_SimGameState != kGameStateLive || g_ShotIsFreeThrow)
        return 0;
    // A team-mate in the put-back is playing from g_PutbackFinish, so a second one is refused.
    for (const SimPlayer* t = p->team ? p->team->firstPlayer : nullptr; t; t = t->nextTeammate)
        if (t != p && t->ent.move && t->ent.move->descriptor == &g_PutbackFinishMove)
            return 0;
    const int32_t rating = Rating(rebounder, kRatingShotDunk);
    const uint32_t height = Mvs_GetFinishHeightClass(HeightInches(rebounder), 0);
    const uint32_t cls = Mvs_GetFinishAnimClass(rebounder);
    const int32_t d = Direction(rebounder);
    const float scale = ScaleOf(rebounder);
    const float basketXZ[2] = {0.0f, kBasketZ};
    const FinishSituation s = Mvs_GetFinishSituation(rebounder, basketXZ, d, nullptr, nullptr);
    const int32_t toBasket = Phy_GetAngleToTeamBasket(rebounder);
    const int32_t facing = Anim_GetFacing(rebounder);
    for (const AirFinishAnim& r : g_PutbackFinishAnims) {
        if (!(r.geometry.releaseDelay > 0.0f) || rating < r.minRating || !(r.mask & cls) || !(r.mask & height))
            continue;
        if (s.distance < r.minDistance * scale || s.distance > r.maxDistance * scale ||
            !Mvs_ArcHolds(r.bearingLo, r.bearingHi, s.bearing) || !Mvs_ArcHolds(r.facingLo, r.facingHi, s.facingToAim))
            continue;
        float target[3];
        // The same release point as in ReleasePoint, with the bearing taken from
        // Phy_GetAngleToTeamBasket.
        const int32_t a0 = toBasket + r.aimAngle + kHalfTurn;
        target[0] = r.aimDistance * ZkMath_Sin(a0);
        target[1] = kDunkAimHeight + r.aimHeight;
        target[2] = float(d) * kBasketZ + r.aimDistance * ZkMath_Cos(a0);
        FinishGeometry g;
        ScaleGeometry(r.geometry, scale, &g);
        FinishApproach a;
        // The null position makes the solver work from where he stands: a put-back has no run-in.
        if (!Mvs_SolveFinishApproach(rebounder, nullptr, facing, target, &g, &a))
            continue;
        float root[3], catchPoint[3];
        Mvs_SolveCatch(rebounder, nullptr, a.approachFacing, &r.catchGeometry, a.riseVelocity, g.takeOffTime, root,
                       catchPoint);
        // The ball has to be near his hand at the moment of the catch, so its predicted position
        // at the clip's catch time is compared with the solved catch point. Offsets of 30, 40 and
        // 20 give 2900, inside the squared reach of about 3716.
        float predicted[3];
        Phy_PredictBallPosition(predicted, r.catchGeometry.catchTime);
        const float ex = predicted[0] - catchPoint[0], ey = predicted[1] - catchPoint[1],
                    ez = predicted[2] - catchPoint[2];
        if (ex * ex + ey * ey + ez * ez > kPutbackReach * kPutbackReach)
            continue;
        // The first row that fits decides with a single roll. A failed roll ends the attempt
        // instead of trying the next row, so having many suitable rows does not raise the chance.
        if (!(ZkRandom_NextFloat(&g_GameRandom) < kPutbackChance))
            return 0;
        // Filled before the move starts, because the start function plays straight from this plan.
        FillCandidate(&g_PutbackFinish, r, g, a);
        for (int k = 0; k < 3; ++k) {
            g_PutbackFinish.rootAtCatch[k] = root[k];
            g_PutbackFinish.catchPoint[k] = catchPoint[k];
        }
        if (Mvs_StartMove(rebounder, &g_PutbackFinishMove, nullptr)) {
            Params(rebounder)->contactPenalty = 0.0f;
            rebounder->move->contactPenalty = 0.0f;
        }
        return 1;
    }
    return 0;
}

// Unlike the alley-oop there is nothing to wait for: the clip starts at once, and without a run
// target.
void Mvs_PutbackFinishStartFunction(SimEntity* e)
{
    Params(e)->contactPenalty = 0.0f;
    e->move->contactPenalty = 0.0f;
    SimPlayer* p = AsPlayer(e);
    if (p) {
        REF_RecordShotAttempt(p);
        if (g_SimGameState == kGameStateLive)
            EVT_ShotMoveNotice(p);
    }
    Mvs_SetLocked(e->move, true);
    StartAnimation(e, g_PutbackFinish, false);
    Mvs_SetDefaultReach(e);
}
