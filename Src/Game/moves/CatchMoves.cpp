/*
 * Measures every row of the catch table once, picks a row for a pass, then runs the chosen catch
 * from its start to its end or to an early way out. Mvs_InitCatch has to run first, because
 * choosing, starting and the contact test all read the times and offsets it stores. A running
 * catch keeps its state in CatchParams, laid over the move's parameter words, where the slide
 * fields hold the meeting point and arrival time until Mvs_CatchStartFunction turns them into an
 * offset and a clock. Each update spends part of that offset, and the contact event opens the
 * catch to new requests by moving the deadline from infinity to the present.
 */
#include "Game/moves/CatchMoves.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

// The address of this descriptor is what marks a move as a catch: starting, retiming, the contact
// and Mvs_IsCatching all compare against it.
const MoveDescriptor g_CatchMove = {0, Mvs_CatchStartFunction, Mvs_CatchUpdateFunction,
                                    Mvs_CatchAnimationOverFunction};

namespace {

constexpr int kContactEvent = 7;
constexpr float kSlideTime = 1.0f / 6.0f;
constexpr float kReach2 = 2090.3186f;        // (45.72 cm)^2
constexpr float kHeightMatch = 15.24f;
constexpr float kFeetMargin = 0.4f * 30.48f;
constexpr float kFootFloor = -3.048f;
constexpr float kOneFrame = 1.0f / 60.0f;
// Under the shoot-around's scene sequence an extreme catch rate stops the clip.
constexpr int32_t kSceneModeShootAround = 13;
constexpr float kSceneRateLimit = 100.0f;
// Added to the receiver's distance before it is compared with a row's run, so a run up to this
// much longer than the real way still qualifies.
constexpr float kDistanceSlack = 39.624f;
constexpr float kRunInStretch = 1.5f;

// A view, not a copy: writes through it change the running move's own parameter words.
CatchParams* Params(MoveState* m) { return reinterpret_cast<CatchParams*>(m->params.words); }

bool Airborne(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateShotLock); }

// Hands and ball within reach at dt seconds after now.
bool BallInHands(const float* hands, float dt)
{
    float ball[3];
    Phy_GetBallFlightPosition(g_SimBall->physics, ball, dt);
    float d2 = 0.0f;
    for (int k = 0; k < 3; ++k)
        d2 += (ball[k] - hands[k]) * (ball[k] - hands[k]);
    return d2 <= kReach2;
}

// The way a running catch's (style 2) run in covers up to the contact, at his
// size and turned to the catch's facing; false for a catch that stands.
bool RunInWay(const SimEntity* entity, const CatchAnimRecord* r, int32_t facing, float* run, float* length2)
{
    // The negated comparison also turns away a run distance that is not a number.
    if (!r || !(r->flags & kCatchStyle2) || !(r->runDistance > 0.0f))
        return false;
    run[0] = r->rootShift[0];
    run[1] = 0.0f;
    run[2] = r->rootShift[2];
    TurnXZ(run, facing);
    const float scale = ScaleOf(entity);
    run[0] *= scale;
    run[2] *= scale;
    *length2 = run[0] * run[0] + run[2] * run[2];
    // Callers divide by this squared length, so a zero run must return false.
    return *length2 > 0.0f;
}

// A running catch is planned with its root on the meeting point at the
// contact, but the animation's run in carries him on from wherever the slide
// leaves him. When he is handed the meeting point, the run covers the part of
// the way that lies along it (at most a little more than its own length) and
// the slide only the rest; caught where he stands, he runs the whole of it.
void FitRunIn(SimEntity* entity, const CatchAnimRecord* r, CatchParams* p)
{
    p->runScale = 1.0f;
    float run[3], length2 = 0.0f;
    // Expects the slide to be an offset from the receiver already. A zero offset means he catches
    // where he stands, and the scale of 1 leaves the run untouched.
    if ((p->slideX == 0.0f && p->slideZ == 0.0f) || !RunInWay(entity, r, int32_t(p->facing), run, &length2))
        return;
    // Projects the offset on the run. With a run of (0, 100) and an offset of (30, 80), k is 0.8
    // and the slide keeps (30, 0). An offset of (0, 200) would give 2, is held at 1.5 and leaves
    // 50 to the slide. A point behind him gives 0, so the run is cancelled and the slide does it
    // all.
    const float k = std::fmin(std::fmax((p->slideX * run[0] + p->slideZ * run[2]) / length2, 0.0f), kRunInStretch);
    p->slideX -= k * run[0];
    p->slideZ -= k * run[2];
    p->runScale = k;
}

// The share of the run in that this frame's animation step will play,
// shortened or stretched to the fitted length beforehand (so the contact
// finds him in place); the move does it itself, so nothing outlives the catch.
void ScaleRunIn(SimEntity* entity, const CatchAnimRecord* r, const CatchParams* p)
{
    if (p->runScale == 1.0f || !entity->body || !entity->anim)
        return;
    const AnimChannel& a = entity->anim->chanA;
    if (a.anim != r->animation)
        return;
    // Stops at the contact, so motion after the catch plays at its natural length and a step
    // across the contact is corrected only for its first part.
    const float t1 = std::fmin(a.time + a.rate * g_SimFrameDt, r->catchTime);
    if (!(t1 > a.time))
        return;
    AnimRootSample root;
    Anim_GetRootOffset(r->animation, &root, a.time, t1);
    float d[3] = {root.x, 0.0f, root.z};
    TurnXZ(d, Anim_GetFacing(entity));
    // The animation adds its own full step, so only the difference is applied here: a scale of 0.8
    // gives -0.2 and takes back a fifth of the step.
    const float w = (p->runScale - 1.0f) * ScaleOf(entity);
    entity->body->position[0] += w * d[0];
    entity->body->position[2] += w * d[2];
}

} // namespace

void Mvs_InitCatch()
{
    for (CatchAnimRecord& r : g_CatchAnims) {
        const AnimRef ref = r.animation;
        r.catchTime = Anim_FindEventTime(ref, kContactEvent, 0.0f);
        // The record keeps a catch time that is not finite, which Mvs_RetimeCatch tests for; only
        // the sampling here falls back to 0.
        const float t = std::isfinite(r.catchTime) ? r.catchTime : 0.0f;
        AnimRootSample root;
        Anim_GetRootOffset(ref, &root, 0.0f, t);
        Anim_GetBallOffset(ref, r.ballPoint, 1.0f, t, 0);
        // The ball's offset counts from the root; the record's height stands
        // above the floor, as the aims it is chosen for and the contact read
        // it: the root's height at the contact (its start plus its change).
        const float rise = Anim_SampleRootCurve(ref, t) - Anim_SampleRootCurve(ref, 0.0f);
        r.ballPoint[1] += Anim_SampleRootCurve(ref, 0.0f) + rise;
        for (int k = 0; k < 3; ++k)
            r.catchPoint[k] = r.ballPoint[k];
        // The turn comes before the root's travel is added, since the travel is already in the
        // start frame and must not be turned with the hands.
        TurnXZ(r.catchPoint, root.yaw);
        r.catchPoint[0] += root.x;
        r.catchPoint[2] += root.z;
        r.rootShift[0] = root.x;
        r.rootShift[1] = 0.0f;
        r.rootShift[2] = root.z;
        r.runDistance = std::sqrt(root.x * root.x + root.z * root.z);
    }
}

const CatchAnimRecord* Mvs_ChooseCatchAnim(SimEntity* receiver, int32_t style, int32_t facing, int32_t ballBearing,
                                           const float* catchPoint)
{
    // Anyone who is not a player counts as medium height with a handling rating of 0, so rows that
    // ask for a higher rating are closed to him.
    uint32_t heightMask = kCatchMedium;
    int32_t handle = 0;
    if (IsPlayer(receiver)) {
        const float h = HeightCm(receiver);
        heightMask = h <= 182.88f ? kCatchShort : h < 203.2f ? kCatchMedium : kCatchTall;
        handle = Rating(receiver, kRstHandleBall, kRatingHandleBall);
    }
    // Zero means the bearing is exactly opposite the facing. With facing 16384 and bearing 50152
    // the sum is 66536, which wraps to 1000, a little off head-on.
    const int32_t angle = ZkMath_Signed16(ballBearing - (facing - 32768));
    const float scale = ScaleOf(receiver);
    // The table is measured at scale 1, so distance and height are divided by the receiver's scale
    // before they are compared with it.
    const float dn = (DistXZ(Sim_GetEntityPosition(receiver), catchPoint) + kDistanceSlack) / scale;
    const float hn = catchPoint[1] / scale;
    const uint32_t styleMask = style == 2 ? kCatchStyle2 : kCatchStyle1;

    const CatchAnimRecord* choice = nullptr;
    const CatchAnimRecord* nearest = nullptr;
    float nearestGap = kInf;
    uint32_t candidates = 0;
    for (const CatchAnimRecord& r : g_CatchAnims) {
        if (!(r.flags & styleMask) || !(r.flags & heightMask) || handle < r.minHandleRating)
            continue;
        if (angle < r.minAngle || angle > r.maxAngle)
            continue;
        // A run longer than the way to the ball would carry him past it. Style 0 shares the style
        // 1 rows but gets this test only during an inbound.
        if ((style == 2 && dn < r.runDistance) ||
            (g_SimGameState == kGameStateInbound && style == 0 && dn < r.runDistance))
            continue;
        const float gap = std::fabs(r.catchPoint[1] - hn);
        if (gap <= kHeightMatch) {
            ++candidates;
            // Keeps the nth match with a chance of 1 in n, so every match is equally likely
            // without a list: after three, each stands at a third. The first is always taken, but
            // still uses up a random number.
            if (ZkRandom_Next(&g_GameRandom) % candidates == 0)
                choice = &r;
        } else if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &r;
        }
    }
    // With no row within the height match, the closest in height is used; null comes back when no
    // row passes the other filters, so callers must expect it.
    return candidates ? choice : nearest;
}

float Mvs_GetCatchRate(float catchTime, float remaining)
{
    // An arrival already due (or past) is met within a frame, so that a late
    // ball gives no negative or infinite rate.
    const float rate = catchTime / std::fmax(remaining, kOneFrame);
    // Written as a negated comparison so that a rate that is not a number also becomes 0.
    if (Anim_GetSceneSequenceMode() == kSceneModeShootAround && !(std::fabs(rate) < kSceneRateLimit))
        return 0.0f;
    return rate;
}

int Mvs_StartCatch(SimEntity* receiver, const CatchAnimRecord* record, int32_t facing, float arrival, float x,
                   float z)
{
    MoveState* m = receiver ? receiver->move : nullptr;
    if (!m || !record)
        return 0;
    // A catch already running counts as success and keeps its own record, point and arrival; the
    // new ones are dropped. Mvs_RetimeCatch is the way to change its timing.
    if (m->descriptor == &g_CatchMove)
        return 1;
    Mvs_SetLocked(m, false);
    MoveParamBlock block;
    // Words not set below hold the fill value until Mvs_CatchStartFunction writes them.
    ZkMem_Set(&block, kMoveParamFill, sizeof block);
    auto* p = reinterpret_cast<CatchParams*>(block.words);
    p->record = record;
    p->facing = uint32_t(facing) & 0xFFFFu;
    p->slideX = x;
    p->slideZ = z;
    p->slideClock = arrival;
    return Mvs_StartMove(receiver, &g_CatchMove, &block);
}

void Mvs_CatchStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    CatchParams* p = Params(m);
    const CatchAnimRecord* r = p->record.Get();
    if (!r)
        return;
    // Has to be read before slideClock is reset below. Time is counted from one frame back: an
    // arrival at 10.5 with the time at 10.0 and a step of 1/60 leaves about 0.517 s.
    const float remaining = p->slideClock - (g_SimTime - g_SimFrameDt);
    const float rate = Mvs_GetCatchRate(r->catchTime, remaining);
    p->slideX -= Sim_GetEntityPosition(entity)[0];
    p->slideZ -= Sim_GetEntityPosition(entity)[2];
    // Needs the offset just computed, not the meeting point, and shortens it before the first
    // update spends any.
    FitRunIn(entity, r, p);
    p->slideClock = 0.0f;
    p->slideDuration = kSlideTime;
    p->slideWeight = 0.0f;
    p->deadline = kInf;
    p->animTime = 0.0f;
    const int32_t old = Anim_GetFacing(entity);
    Anim_SetFacing(entity, int32_t(p->facing));
    // The body takes the new facing at once, so the pose's first rotation is turned back by the
    // same angle; the blend then starts from the stance he was seen in instead of a snap.
    if (entity->anim && entity->anim->pose)
        ZkMath_QuatRotateY(&entity->anim->pose.Get()[0].w, old - int32_t(p->facing));
    Mvs_SetLocked(m, true);
    Anim_Start(entity, r->animation, 1, 1, 0.0f, kAnimBlendTime, rate);
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    p->feetInBounds = FeetInBoundsRule(entity) ? 1 : 0;
}

int Mvs_RetimeCatch(SimEntity* entity, float arrival)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_CatchMove || !entity->anim)
        return 0;
    const CatchAnimRecord* r = Params(m)->record.Get();
    AnimChannel& a = entity->anim->chanA;
    if (!r || a.anim != r->animation || !std::isfinite(r->catchTime) || !(a.time < r->catchTime))
        return 0;
    // Only the rest of the clip counts: at 0.3 s of a 0.5 s catch time, with the ball due in 0.1
    // s, the rate becomes 2.
    const float rate = Mvs_GetCatchRate(r->catchTime - a.time, arrival - g_SimTime);
    a.rate = rate;
    // The second channel may hold the same clip, and both must run at one rate to stay in step.
    if (entity->anim->chanB.anim == a.anim)
        entity->anim->chanB.rate = rate;
    return 1;
}

float Mvs_GetCatchWayGap(const SimEntity* receiver, const CatchAnimRecord* record, int32_t facing, float x, float z)
{
    const float* at = Sim_GetEntityPosition(receiver);
    float dx = at[0] - x;
    float dz = at[2] - z;
    float run[3], length2 = 0.0f;
    // For a run of (0, 100) and a receiver at (20, -60) from the point, u is 0.6 and the squared
    // gap is 400, where the point alone would give 4000.
    if (RunInWay(receiver, record, facing, run, &length2)) {
        // The run ends on the point: measure to the nearest place on it.
        const float u = std::fmin(std::fmax(-(dx * run[0] + dz * run[2]) / length2, 0.0f), 1.0f);
        dx += u * run[0];
        dz += u * run[2];
    }
    return dx * dx + dz * dz;
}

void Mvs_CatchUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    CatchParams* p = Params(m);
    if (p->feetInBounds == 1)
        KeepFeetIn(entity, kFeetMargin);
    if (p->slideClock < p->slideDuration && entity->body) {
        p->slideClock += g_SimFrameDt;
        const float s = std::fmin(p->slideClock / p->slideDuration, 1.0f);
        // Eases in and out: a quarter of the time gives a weight of about 0.156, half gives 0.5.
        // Adding only the change since the last frame leaves other movement of the body intact,
        // and the clamp at 1 makes the steps add up to the whole offset at any frame rate.
        const float w = s * s * (3.0f - 2.0f * s);
        entity->body->position[0] += p->slideX * (w - p->slideWeight);
        entity->body->position[2] += p->slideZ * (w - p->slideWeight);
        p->slideWeight = w;
    }
    if (const CatchAnimRecord* r = p->record.Get())
        ScaleRunIn(entity, r, p);
    // Mvs_CatchContact subtracts this time to learn how far the clip had moved on when its event
    // came.
    p->animTime = entity->anim ? entity->anim->chanA.time : 0.0f;
    if (UserControlled(entity))
        Mvs_InstallPassRouting(m, Mvs_AcceptCatchRequest);
    // Infinite until the contact succeeds, so no request below can cut off a catch that has not
    // taken the ball.
    if (p->deadline <= g_SimTime) {
        const int32_t code = Mvs_GetRequestedCode(entity);
        if ((code >= 1 && code <= 4) || (code >= 18 && code <= 22)) {
            Mvs_SetLocked(m, false);
            if (entity->body)
                Anim_ResetMotionModifier(&entity->body->motion);
            EVT_CatchAnimationOver(Mvs_AsPlayer(entity));
            // This may put another move in place, so p must not be used afterwards; hence the
            // return.
            Mvs_UpdateEntityMove(entity);
            return;
        }
        // These two codes leave through the normal end of the animation, and only while he is not
        // airborne.
        if ((code == 8 || code == 9) && !Airborne(entity) && entity->anim) {
            Mvs_CatchAnimationOverFunction(entity, entity->anim->chanA.anim, 1, 1);
            return;
        }
    }
    KeepFeetAboveFloor(entity, kFootFloor);
}

void Mvs_CatchContact(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_CatchMove || !g_SimBall || !g_SimBall->physics || !entity->anim)
        return;
    CatchParams* p = Params(m);
    const CatchAnimRecord* r = p->record.Get();
    if (!r)
        return;
    const float scale = ScaleOf(entity);
    // Uses the offset in the animation's own frame, because the body has already made the root's
    // travel; catchPoint would count it twice.
    float hands[3] = {r->ballPoint[0], 0.0f, r->ballPoint[2]};
    TurnXZ(hands, Anim_GetFacing(entity));
    hands[0] = Sim_GetEntityPosition(entity)[0] + hands[0] * scale;
    hands[1] = r->ballPoint[1] * scale;
    hands[2] = Sim_GetEntityPosition(entity)[2] + hands[2] * scale;
    const float rate = entity->anim->chanA.rate;
    // Clip time since the update, turned into simulation seconds: from 0.30 to 0.34 at rate 2 is
    // 0.02 s. A stopped clip gives 0 instead of a division by zero.
    const float dt = rate != 0.0f ? (entity->anim->chanA.time - p->animTime) / rate : 0.0f;
    bool caught = BallInHands(hands, dt);
    // A ball nobody holds gets further chances slightly before and after the contact; the first
    // time within reach is enough.
    if (!caught && !g_SimBall->holder)
        for (float t : {-0.05f, -0.0125f, 0.025f, 0.0625f, 0.1f})
            if ((caught = BallInHands(hands, t)))
                break;
    // A miss leaves the deadline infinite, so the catch plays on without opening to requests.
    if (!caught)
        return;
    p->deadline = g_SimTime;
    EVT_BallReceived(entity, g_SimBall);
}

void Mvs_CatchAnimationOverFunction(SimEntity* entity, AnimRef ref, int first, int last)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    SimPlayer* p = Mvs_AsPlayer(entity);
    if (p) {
        // The ball is made dead once, and the flag is cleared so that a later end does not repeat
        // it.
        if (m->stateFlags & kStateCatchKillsBall) {
            Sim_DetachBall(g_SimBall, kBallStateDead);
            if (entity->ai)
                entity->ai->flags &= ~kAiFlagLooseBallCatch;
            m->stateFlags &= ~kStateCatchKillsBall;
        }
        EVT_CatchAnimationOver(p);
    }
    const ControlRecord* c = entity->control;
    if (c && c->desiredSpeed > 0.0f && HoldsGameBall(entity)) {
        // A receiver already asking to move starts his dribble here, unless input bit 1 and the
        // auto control flag are both set; in that case the flag stays on as well.
        const bool keep = (c->inputFlags & 0x2u) && entity->ai && (entity->ai->flags & kAiFlagAutoControl);
        if (!keep) {
            Mvs_SetDribbleLive(entity, "Mvs_CatchAnimationOverFunction", 532);
            if (entity->ai)
                entity->ai->flags &= ~kAiFlagAutoControl;
        }
    }
    if (UserControlled(entity))
        Mvs_RemovePassRouting(m);
    if (p)
        Mvs_UpdateLocomotionSet(entity);
    Mvs_DefaultEnd(entity, ref, first, last);
}

int Mvs_IsCatching(const MoveState* move) { return move && move->descriptor == &g_CatchMove ? 1 : 0; }

int Mvs_AcceptCatchRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry)
{
    if (entity && Mvs_IsCatching(entity->move))
        return Mvs_PrepareRequest(entity, code, entry);
    // Routing that outlives the catch removes itself at the next request, which is refused with 0.
    if (entity)
        Mvs_RemovePassRouting(entity->move);
    return 0;
}
