/*
 * Runs the referees through the behaviour stack: walking to a place beside or behind the court,
 * watching the ball from there, signalling, tossing the jump ball, administering free throws and
 * signalling the inbound. Positioning is the base entry and does not pop itself; it pushes the
 * watch or the side step on top, and their pops bring it back. These three keep side, end and ball
 * in data words 0, 1 and 4, while the jump ball and free throws keep a time in word 3. The
 * free-throw counters and the inbound signal's referee and time are globals, shared by all
 * referees.
 */
#include "Game/behaviours/RefereeBehaviours.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

const BehaviorDescriptor g_BhvRefereePositionDesc = {Bhv_RefereePositionUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvRefereeWatchDesc = {Bhv_RefereeWatchUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvRefereeSideStepDesc = {Bhv_RefereeSideStepUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvRefereeJumpBallDesc = {Bhv_RefereeJumpBallUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvRefereeFreeThrowDesc = {Bhv_RefereeFreeThrowUpdate, Bhv_RefereeFreeThrowEnd, 0};
const BehaviorDescriptor g_BhvRefereeInboundSignalDesc = {Bhv_RefereeInboundSignalUpdate, nullptr, 0};

// -100 lies below any remaining count above zero, so no hand-over scene can be chosen before a
// free-throw duty has stored the real count.
int32_t g_BhvFreeThrowsAdministered = -100;
// 0 while the hand-over is still to be decided, 1 when the next update that finds the ball held
// may ask for the pass to the shooter.
int32_t g_BhvFreeThrowHandOver = 0;

namespace {

// Court marks (cm).
constexpr float kSideline = 762.0f;
constexpr float kBaseline = 1432.56f;
constexpr float kRefSideLine = 822.96f;      // the referees' line outside the sidelines
constexpr float kRefEndLine = 1554.48f;      // the referees' line behind the baselines
constexpr float kInboundLine = 716.28f;
constexpr float kCoachZoneHalf = 228.6f;
constexpr float kCoachNear = 152.4f;
constexpr float kTargetMargin = 30.48f;
constexpr float kCoachPassBy = 121.92f;
constexpr float kPlayerNear = 292.608f;
constexpr float kPlayerStepAway = 243.84f;
constexpr float kStopStanding = 137.16f;
constexpr float kArrived = 91.44f;
constexpr float kOffCourtLine = 853.44f;
constexpr float kFullSpeedDistance = 182.88f;
// Spreads the speed range from 0.2 to 1 over 182.88 cm: 0.2 + 182.88 * 0.004374453 = 1.0, so there
// is no jump where full speed takes over.
constexpr float kSpeedPerCm = 0.004374453f;
constexpr float kBenchEndInside = 609.6f;
constexpr float kWatchDrift = 182.88f;
constexpr int32_t kWatchCone = 5462;         // 30 degrees
constexpr float kSideStepScale = 541.79f / 487.611f;
constexpr float kSideStepMax = 254.0f;
constexpr float kSideStepMin = 30.48f;
// Puts the side step's goal at |z| 1575.8. Arriving within 91.44 of it still leaves him behind the
// baseline at 1432.56, which the positioning needs to change over to following the ball.
constexpr float kSideStepDepth = 1.1f;

// The jump ball: where the tosser stands and the line he faces along.
constexpr float kTossX = -133.716f;
constexpr float kTossZ = 30.48f;
constexpr float kTossClearX = 323.48f;
constexpr float kTossMovedX = 475.88f;

// The free-throw referee's spot and his hand-over scenes.
constexpr float kFreeThrowSpotX = 243.84f;
constexpr float kHandOverChance = 0.7f;
constexpr float kHandOverStall = 2.0f;     // s
constexpr int32_t kReqJumpBallToss = 91;

constexpr float kInboundSignalDelay = 1.75f;

constexpr uint32_t kPlayerFacingInputs = kConInputFaceToward | kConInputFaceAway;


// The signals' animation ids; entry 0 is empty.
struct RefSignal {
    // How many of the four ids are in use; the rest are 0 and must not be played.
    int32_t count;
    int32_t ids[4];
};
constexpr RefSignal kSignals[kRefSignalCount] = {
    {0, {}},
    {2, {356, 357}},
    {2, {2400, 2400}},
    {2, {396, 396}},
    {2, {2053, 1342}},
    {2, {2288, 2288}},
    {2, {699, 700}},
    {2, {1421, 1422}},
    {2, {416, 417}},
    {2, {1899, 1900}},
    {2, {2067, 2067}},
    {2, {804, 804}},
    {4, {925, 926, 244, 245}},
    {2, {714, 715}},
    {2, {1574, 1574}},
    {2, {1526, 1527}},
    {2, {1846, 1847}},
    {2, {2179, 2179}},
    {2, {1462, 1463}},
    {2, {2493, 2494}},
    {2, {1086, 1087}},
    {2, {2521, 2522}},
};

// Set when an inbound signal starts and kept after it ends, so the getter names the last referee
// who signalled.
SimReferee* s_signalReferee = nullptr;
float s_signalTime = 0.0f;

float Now() { return g_SimTime; }

float Dir(const SimTeam* t) { return float(Phy_GetTeamDirection(t)); }

// The ball pointer travels through a single 32-bit data word; BallWord packs it and this unpacks
// it.
SimBall* BallOf(const BhvWord& w) { return Ptr32<SimBall>::FromRaw(w.u).Get(); }
uint32_t BallWord(SimBall* ball) { return Ptr32<SimBall>(ball).Raw(); }

const float* BallPoint(const SimBall* ball)
{
    // Static, so the pointer handed out stays valid; callers get the court's origin when there is
    // no ball and need no null test.
    static const float kNone[3] = {};
    return ball && ball->physics ? ball->physics->position : kNone;
}

const float* CoachPoint(const SimCoach* c) { return c ? Sim_GetEntityPosition(&c->ent) : nullptr; }

bool Near(const SimEntity* a, const SimEntity* b, float limit)
{
    return a && b && b->body && Sim_GetDistToEntity(a, b) < limit;
}

// The coach standing within reach of the referee, home first.
SimCoach* NearCoach(const SimEntity* r)
{
    if (g_HomeCoach && Near(r, &g_HomeCoach->ent, kCoachNear))
        return g_HomeCoach;
    if (g_AwayCoach && Near(r, &g_AwayCoach->ent, kCoachNear))
        return g_AwayCoach;
    return nullptr;
}

// Where the referee watches: the inbound line, the free-throw basket, else
// the ball kept inside the court.
void Target(float* t, const SimBall* ball)
{
    // The sign of the offence's direction picks the end, so the same marks serve both halves.
    const float dir = Dir(g_OffenseTeam);
    t[0] = t[1] = t[2] = 0.0f;
    if (g_SimGameState == kGameStateInbound) {
        t[2] = dir * kInboundLine;
    } else if (g_SimGameState == kGameStateFreeThrows) {
        t[2] = -dir * kBaseline;
    } else {
        // Copied before the clamp, which works in place and would otherwise move the ball itself.
        const float* b = BallPoint(ball);
        t[0] = b[0];
        t[1] = b[1];
        t[2] = b[2];
        Court_ClampPointToBounds(t, kTargetMargin);
    }
}

void DropHeldBall(SimEntity* r, SimBall* ball)
{
    // Does nothing unless this very referee is the holder, so it can be called on every update.
    if (!ball || ball->holder != r)
        return;
    if (r->ai)
        r->ai->flags &= ~kAiFlagLooseBallCatch;
    Sim_DetachBall(ball, kBallStateDead);
}

void Stop(ControlRecord* c)
{
    Bhv_SetInputFlags(c, kConInputFacingBall | kConInputFaceToward,
                      kConInputTurnInPlace | kConInputFacingBasket | kConInputFaceAway);
    c->desiredSpeed = 0.0f;
}

float FloorLength(float x, float z) { return std::sqrt(x * x + z * z); }

// Step e: players standing off the court in his way move the spot aside.
// Returns true when the referee was stopped at once.
bool AvoidOffCourtPlayers(SimEntity* r, float* s, bool* moved)
{
    const float* rp = Sim_GetEntityPosition(r);
    const float toSpot[2] = {s[0] - rp[0], s[2] - rp[2]};
    bool first = true;
    float nearest = 0.0f;
    for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer) {
        if (Court_IsEntityInBounds(&q->ent))
            continue;
        const float d = Sim_GetDistToEntity(r, &q->ent);
        // Only a player nearer than all those before him in the list is looked at, so the spot can
        // move more than once and the last move stands. The walking direction stays the one to the
        // original spot.
        if (!first && !(d < nearest))
            continue;
        first = false;
        nearest = d;
        const float* qp = Sim_GetEntityPosition(&q->ent);
        float u[2] = {rp[0] - qp[0], rp[2] - qp[2]};
        // u points from the player to the referee, so a dot product of 0 or more means the walk
        // does not lead toward this player.
        if (!(d < kPlayerNear) || toSpot[0] * u[0] + toSpot[1] * u[1] >= 0.0f)
            continue;
        const float len = FloorLength(u[0], u[1]);
        if (len > 0.0f) {
            u[0] /= len;
            u[1] /= len;
        }
        float p[2];
        // Beside the court he is moved along z, behind the baseline along x. With the referee at
        // (823, 0), a player at (823, 200) and a spot further up the line, u is (0, -1) and the
        // new spot is z = 200 - 243.84 = -43.84.
        if (std::fabs(rp[0]) > kSideline) {
            u[0] = 0.0f;
            p[0] = rp[0];
            p[1] = qp[2];
        } else {
            u[1] = 0.0f;
            p[0] = qp[0];
            p[1] = rp[2];
        }
        s[0] = p[0] + kPlayerStepAway * u[0];
        s[2] = p[1] + kPlayerStepAway * u[1];
        const float e = FloorLength(s[0] - rp[0], s[2] - rp[2]);
        ControlRecord* c = r->control;
        const bool standing = c->desiredSpeed == 0.0f;
        // A standing referee needs a larger change, 137.16 against 91.44, before he sets off,
        // which keeps him from twitching. The spot 43.84 away from the example above stops him in
        // either case.
        if ((standing && e < kStopStanding) || (!standing && e < kArrived && s[0] > kSideline)) {
            Stop(c);
            return true;
        }
        // A sidestep must not lead onto the court, so such a spot goes out to x 853.44. The moved
        // mark also lets him walk during an inbound, when he would otherwise stand.
        if (std::fabs(s[0]) <= kSideline && std::fabs(s[2]) <= kBaseline) {
            s[0] = kOffCourtLine;
            *moved = true;
        }
    }
    return false;
}

// Step f: at a period end or a timeout he keeps clear of the benches' ends.
bool KeepClearOfBenches(const float* rp, float* s)
{
    float home[3], away[3];
    Stadium_CopyHomeSpot(0, home);
    Stadium_CopyAwaySpot(0, away);
    const float h = home[2], a = away[2], z = rp[2];
    bool watch = false;
    s[0] = rp[0];
    if (rp[0] > kBenchEndInside) {
        // Close to a bench spot on one side he halves his z to move toward the middle, on the
        // other side he takes one and a half times his z to move away. If the home spot were at
        // -300, z -200 would become -100 and z -400 would become -600.
        if ((h < z && z < h + kCoachNear) || (a - kCoachNear < z && z < a)) {
            s[2] = z / 2.0f;
        } else if ((h - kCoachNear < z && z <= h) || (a <= z && z < a + kCoachNear)) {
            s[2] = 1.5f * z;
        } else {
            s[0] = rp[0];
            s[2] = rp[2];
            // Already clear of both spots: he stays where he is and may watch from there.
            watch = true;
        }
    } else {
        s[2] = rp[2];
        watch = true;
    }
    if (rp[0] > 0.0f && rp[0] < kSideline)
        s[0] = kSideline;
    return watch;
}

// The coach zone the spot falls into pushes it past the coach.
bool AvoidCoachZone(const SimCoach* coach, const float* rp, float* s)
{
    const float* c = CoachPoint(coach);
    if (!c || !(std::fabs(s[2] - c[2]) < kCoachZoneHalf))
        return false;
    // The spot goes to the side of the coach where the referee already is, so he need not walk
    // through him. Coach at z 200, referee at 500 and spot at 150 give 428.6.
    s[2] = rp[2] > c[2] ? c[2] + kCoachZoneHalf : c[2] - kCoachZoneHalf;
    return true;
}

int32_t SideOf(SimEntity* r)
{
    // The three behaviours all store the side in word 0, so the first one found will do; 0 means
    // he runs none of them.
    for (const BehaviorDescriptor* d : {&g_BhvRefereePositionDesc, &g_BhvRefereeWatchDesc, &g_BhvRefereeSideStepDesc})
        if (const BehaviorStackEntry* e = r->ai ? Bhv_Find(r->ai, d) : nullptr)
            return e->data[0].i;
    return 0;
}

// The heading from the toss spot to the centre of the court.
void FaceTossLine(SimEntity* r) { Anim_SetFacing(r, ZkMath_ATan2Angle(-kTossX, -kTossZ)); }

// Direction +1 gives -32768, facing -z, and direction -1 gives 0, facing +z: from his baseline he
// looks up the court either way.
int32_t FreeThrowHeading(float dir) { return int32_t(-(dir * 16384.0f) - 16384.0f); }

bool AnyOffCourtPlayerNear(const SimEntity* r, float limit)
{
    for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer)
        if (!Court_IsEntityInBounds(&q->ent) && Near(r, &q->ent, limit))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Positioning, watching and stepping aside

BehaviorStackEntry* Bhv_StartRefereePositioning(SimEntity* referee, int32_t side, int32_t end, SimBall* ball)
{
    if (!referee || !referee->ai)
        return nullptr;
    // A running entry is returned as it is; the new side, end and ball are not written into it.
    if (BehaviorStackEntry* e = Bhv_Find(referee->ai, &g_BhvRefereePositionDesc))
        return e;
    BehaviorStackEntry* e = Bhv_Push(referee, &g_BhvRefereePositionDesc);
    e->data[0].i = side;
    e->data[1].i = end;
    e->data[4].u = BallWord(ball);
    return e;
}

uint32_t Bhv_RefereePositionUpdate(SimEntity* r, BhvWord* d)
{
    ControlRecord* c = r ? r->control : nullptr;
    if (!c)
        return 0;
    const int32_t side = d[0].i, end = d[1].i;
    SimBall* ball = BallOf(d[4]);
    const float dir = Dir(g_OffenseTeam);
    const float* rp = Sim_GetEntityPosition(r);
    const int32_t state = g_SimGameState;
    bool watch = true, adjusted = false, moved = false;

    SimCoach* coach = NearCoach(r);
    float t[3];
    Target(t, ball);

    c->inputFlags &= ~(kConInputSprint | kConInputFaceToward | kConInputFaceAway);
    float s[3] = {0.0f, 0.0f, 0.0f};
    // His end is the one being attacked, so he belongs behind that baseline. Until he has crossed
    // it he keeps to his sideline, may cut the corner with a side step and must not start
    // watching; once behind it his x follows the target.
    if (float(end) * dir > 0.0f) {
        s[2] = float(end) * kRefEndLine;
        if (rp[2] * float(end) < kBaseline) {
            s[0] = float(side) * kRefSideLine;
            watch = false;
            Bhv_TryRefereeSideStep(r, side, end, ball);
        } else {
            s[0] = t[0];
            Bhv_SetInputFlags(c, kConInputFacingBall | kConInputFaceToward, kConInputFacingBasket | kConInputFaceAway);
        }
    } else {
        s[0] = float(side) * kRefSideLine;
        // At the other end he works from the sideline. While still inside it with no coach close
        // by he heads for his far corner, and once outside his z follows the target.
        if (rp[0] * float(side) < kSideline && !coach) {
            s[2] = float(end) * kRefEndLine;
            watch = false;
        } else {
            s[2] = t[2];
        }
    }

    if (g_HomeCoach && s[0] > 0.0f && state != kGameStateIntroductions)
        adjusted = AvoidCoachZone(g_HomeCoach, rp, s) || AvoidCoachZone(g_AwayCoach, rp, s);

    if (coach && state != kGameStateIntroductions && !adjusted) {
        const float* cp = CoachPoint(coach);
        const float cx = cp[0], cz = cp[2];
        // With the coach between him and the spot he aims 121.92 to the court side of him, then
        // 152.4 beyond. Coach at (900, 0), referee at z -100 and spot at z 500 give (778.08, 0)
        // first and (900, 152.4) once he is past.
        if ((cz < s[2] && rp[2] < cz) || (s[2] < cz && cz < rp[2])) {
            s[0] = cx - kCoachPassBy;
            s[2] = cz;
        } else {
            s[0] = cx;
            s[2] = rp[2] < s[2] ? cz + kCoachNear : cz - kCoachNear;
        }
    }

    const bool benches = state == kGameStatePeriodEnd || state == kGameStateTimeout;
    // The control record is already set to stand when this returns true, so the steering below
    // must be skipped or it would set him walking again.
    if (!benches && AvoidOffCourtPlayers(r, s, &moved))
        return 0;
    if (benches && KeepClearOfBenches(rp, s))
        watch = true;

    const float v[2] = {s[0] - rp[0], s[2] - rp[2]};
    const float dist = FloorLength(v[0], v[1]);
    // The watch goes on top of this entry, which resumes when the watch pops.
    if (dist < kArrived && watch) {
        Bhv_PushRefereeWatch(r, side, end, ball);
        return 0;
    }
    c->inputFlags &= ~kConInputTurnInPlace;
    c->desiredHeading = uint32_t(ZkMath_ATan2Angle(v[0], v[1])) & 0xFFFFu;
    // At 100 cm this gives 0.2 + 0.437 = 0.637, so he slows down as he nears the spot.
    c->desiredSpeed = dist >= kFullSpeedDistance ? 1.0f : 0.2f + kSpeedPerCm * dist;
    // The heading stays set, but he stands through injuries, whistles and inbounds. During an
    // inbound a nearby coach or a spot moved off the court still lets him walk.
    if (state == kGameStateInjury || state == kGameStateWhistle ||
        (state == kGameStateInbound && !coach && !moved))
        c->desiredSpeed = 0.0f;
    DropHeldBall(r, ball);
    return 0;
}

void Bhv_PushRefereeWatch(SimEntity* referee, int32_t side, int32_t end, SimBall* ball)
{
    if (!referee || !referee->ai || Bhv_Find(referee->ai, &g_BhvRefereeWatchDesc))
        return;
    BehaviorStackEntry* e = Bhv_Push(referee, &g_BhvRefereeWatchDesc);
    e->data[0].i = side;
    e->data[1].i = end;
    e->data[4].u = BallWord(ball);
}

uint32_t Bhv_RefereeWatchUpdate(SimEntity* r, BhvWord* d)
{
    ControlRecord* c = r ? r->control : nullptr;
    if (!c)
        return kBhvPop;
    SimBall* ball = BallOf(d[4]);
    // Each early pop hands him back to the positioning, which knows how to walk around the players
    // and coaches that got too close.
    if (g_SimGameState == kGameStateLive && AnyOffCourtPlayerNear(r, kPlayerStepAway))
        return kBhvPop;
    if (NearCoach(r))
        return kBhvPop;
    const float* rp = Sim_GetEntityPosition(r);
    // At a period end or timeout the target stays his own position, so the drift is 0 and he does
    // not run after the ball.
    float t[3] = {rp[0], rp[1], rp[2]};
    if (g_SimGameState != kGameStatePeriodEnd && g_SimGameState != kGameStateTimeout)
        Target(t, ball);
    const bool behindBaseline = std::fabs(rp[2]) > kBaseline;
    // Only the axis he can follow counts: x behind the baseline, z beside the court. Leaving at
    // 182.88 but arriving at 91.44 keeps the two behaviours from swapping on every frame.
    if (std::fabs(behindBaseline ? t[0] - rp[0] : t[2] - rp[2]) > kWatchDrift)
        return kBhvPop;
    c->inputFlags &= ~(kConInputSprint | kConInputFaceToward | kConInputFaceAway);
    const int32_t bearing = Bhv_FloorBearing(rp, BallPoint(ball));
    const int32_t facing = Anim_GetFacing(r);
    // Within 30 degrees of the ball he keeps his facing, which stops small ball movements from
    // turning him all the time.
    if (Bhv_AbsAngleDiff(bearing, facing) < kWatchCone) {
        c->desiredSpeed = 0.0f;
        c->desiredHeading = uint32_t(facing);
        c->inputFlags &= ~kConInputTurnInPlace;
    } else {
        c->desiredSpeed = 1.0f;
        c->desiredHeading = uint32_t(bearing);
        c->inputFlags |= kConInputTurnInPlace;
    }
    DropHeldBall(r, ball);
    return 0;
}

int Bhv_TryRefereeSideStep(SimEntity* r, int32_t side, int32_t end, SimBall* ball)
{
    if (!r || !r->ai)
        return 0;
    const float* rp = Sim_GetEntityPosition(r);
    if (rp[2] * float(end) < 0.0f)
        return 0;
    // The reach shrinks as he nears the baseline. At |z| 1300 it is 132.56 * 1.111 = 147.3, which
    // puts the circle's centre at x 614.7 on his side, on the baseline.
    const float rho = (kBaseline - std::fabs(rp[2])) * kSideStepScale;
    const float k[3] = {float(side) * (kSideline - rho), 0.0f, float(end) * kBaseline};
    for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer) {
        const float* qp = Sim_GetEntityPosition(&q->ent);
        // A player inside that corner circle blocks the cut, and the referee keeps to his sideline
        // route.
        if (qp[2] * float(end) > kBaseline - rho && kSideline - qp[0] * float(side) < rho &&
            Bhv_FloorDistance(qp, k) < rho)
            return 0;
    }
    BehaviorStackEntry* e = Bhv_Push(r, &g_BhvRefereeSideStepDesc);
    e->data[0].i = side;
    e->data[1].i = end;
    // The corner test above uses the unlimited reach; only the stored one is capped at 254. A
    // reach of 0 or less is replaced by 30.48, while a small positive one stays as it is.
    e->data[2].f = rho <= 0.0f ? kSideStepMin : (rho > kSideStepMax ? kSideStepMax : rho);
    e->data[4].u = BallWord(ball);
    return 1;
}

uint32_t Bhv_RefereeSideStepUpdate(SimEntity* r, BhvWord* d)
{
    ControlRecord* c = r ? r->control : nullptr;
    if (!c)
        return kBhvPop;
    c->inputFlags &= ~(kConInputSprint | kConInputTurnInPlace | kConInputFaceToward | kConInputFaceAway);
    const float side = float(d[0].i), end = float(d[1].i), rho = d[2].f;
    // The point stays at least 762 - rho toward his own sideline.
    const float limit = kSideline - rho;
    // He follows the ball's x but not away from his corner: with a reach of 147.3 on side +1, a
    // ball at x 100 still sends him to 614.7.
    float x = BallPoint(BallOf(d[4]))[0];
    if (side > 0.0f && x < limit)
        x = limit;
    else if (side < 0.0f && x > -limit)
        x = -limit;
    const float point[3] = {x, 0.0f, end * kBaseline * kSideStepDepth};
    const float* rp = Sim_GetEntityPosition(r);
    if (Bhv_FloorDistance(rp, point) < kArrived)
        return kBhvPop;
    c->desiredHeading = uint32_t(Bhv_FloorBearing(rp, point));
    c->desiredSpeed = 1.0f;
    return 0;
}

// ---------------------------------------------------------------------------
// Signals

int32_t Bhv_GetRefereeSignalCount(int32_t signal)
{
    // Signal 0 and numbers outside the table count as empty, so every caller that tests the count
    // stays within the array.
    return signal > 0 && signal < kRefSignalCount ? kSignals[signal].count : 0;
}

int32_t Bhv_GetRefereeSignalAnim(int32_t signal, int32_t k)
{
    return k >= 0 && k < Bhv_GetRefereeSignalCount(signal) ? kSignals[signal].ids[k] : -1;
}

namespace {

// A signal ends with its clip; a clip that loops (as a number the data set
// lacks plays the looping stand) would never end, and the referee would hold
// every inbound for the rest of the game.
bool SignalClipEnds(int32_t id)
{
    // A clip without a header counts as ending and is still played; only a header with the loop
    // flag rejects it.
    const KAnimHeader* h = KAnim_PeekHeader(Anim_Ref(id));
    return !h || !(h->flags & kKAnimLoops);
}

} // namespace

void Bhv_PushRefereeSignalAt(SimEntity* referee, int32_t signal, const BehaviorDescriptor* descriptor, int32_t k)
{
    const int32_t n = Bhv_GetRefereeSignalCount(signal);
    // An empty signal, an index out of range or a looping clip is dropped silently, so callers
    // cannot tell whether anything was pushed.
    if (n > 0 && k >= 0 && k < n && SignalClipEnds(kSignals[signal].ids[k]))
        Bhv_PushListAnimation(referee, descriptor, kSignals[signal].ids, n, k, signal);
}

void Bhv_PushRefereeSignal(SimEntity* referee, int32_t signal, const BehaviorDescriptor* descriptor)
{
    const int32_t n = Bhv_GetRefereeSignalCount(signal);
    // The count is tested before the modulo, which would divide by zero for an empty signal. No
    // random number is used up when there is nothing to play.
    if (n > 0 && referee)
        Bhv_PushRefereeSignalAt(referee, signal, descriptor, int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(n)));
}

void Bhv_StartRefereeSignals(int32_t signal)
{
    const SimReferee* main = REF_GetMainReferee();
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (signal != kRefSignalMainOnly || r == main)
            Bhv_PushRefereeSignal(&r->ent, signal, &g_BhvPlayAnimationDesc);
}

void Bhv_StartBasketSideSignals(int32_t signal, int32_t direction)
{
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
        const float z = Sim_GetEntityPosition(&r->ent)[2];
        // Referees behind a baseline are turned along it before the clip starts, at z > 0 toward
        // -x and at z < 0 toward +x.
        if (std::fabs(z) > kBaseline)
            Anim_SetFacing(&r->ent, z > 0.0f ? -16384 : 16384);
        // The referee at the basket's end plays the signal's second clip, the others its first;
        // one standing at z 0 counts with the others.
        const bool basketSide = (z > 0.0f && direction > 0) || (z < 0.0f && direction < 0);
        Bhv_PushRefereeSignalAt(&r->ent, signal, &g_BhvPlayAnimationDesc, basketSide ? 1 : 0);
    }
}

int Bhv_IsAnyRefereeSignalling()
{
    // A referee still showing the basket-made signal does not count, so that one does not hold up
    // whoever waits for this answer.
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (r->ent.ai && r->ent.move && Bhv_Find(r->ent.ai, &g_BhvPlayAnimationDesc) &&
            r->ent.move->playlistMode != kRefSignalBasketMade)
            return 1;
    return 0;
}

int Bhv_IsLeadRefereeSignalling()
{
    const SimReferee* main = REF_GetMainReferee();
    if (!main || !main->ent.anim)
        return 0;
    // Looks at the clip playing on channel A and not at the stack, so it is true only while the
    // first clip of that signal is really showing.
    return AnimRef(main->ent.anim->chanA.anim.Get()) == Anim_Ref(kSignals[kRefSignalMainOnly].ids[0]) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The jump ball

int Bhv_AreJumpersReady()
{
    // Outside the normal update mode the jumpers never count as ready, whatever their state flags
    // say.
    if (g_SimUpdateMode != kSimModeNormal)
        return 0;
    bool home = false, away = false;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (!p->ent.move || !(p->ent.move->stateFlags & kStateJumpBallJumper))
            continue;
        if (p->team == &g_HomeTeam)
            home = true;
        else if (p->team == &g_AwayTeam)
            away = true;
    }
    return home && away ? 1 : 0;
}

void Bhv_StartRefereeJumpBall(SimReferee* referee)
{
    SimEntity* r = referee ? &referee->ent : nullptr;
    if (!r || !r->ai || Bhv_Find(r->ai, &g_BhvRefereeJumpBallDesc))
        return;
    BehaviorStackEntry* e = Bhv_Push(r, &g_BhvRefereeJumpBallDesc);
    // 0 marks the toss as not yet timed; the update replaces it once he has the ball and both
    // jumpers are ready.
    e->data[3].f = 0.0f;
    // The running move is finished before he is placed, so the position and facing set next belong
    // to a standing referee.
    Mvs_FinishMove(r);
    Anim_SetEntityPosition(r, kTossX, kTossZ);
    FaceTossLine(r);
    if (r->control) {
        r->control->inputFlags &= ~kConInputTurnInPlace;
        r->control->desiredSpeed = 0.0f;
    }
    for (SimReferee* o = g_SimRefereeList; o; o = o->nextReferee) {
        if (o == referee || !o->ent.body)
            continue;
        const float* p = o->ent.body->position;
        // Clears the other referees away from the circle by x alone: one of side 1 standing at x
        // 300 goes to 475.88 and keeps his z.
        if (p[0] < kTossClearX && p[0] < float(SideOf(&o->ent)) * kRefSideLine)
            Anim_SetEntityPosition(&o->ent, kTossMovedX, p[2]);
    }
}

uint32_t Bhv_RefereeJumpBallUpdate(SimEntity* r, BhvWord* d)
{
    if (g_SimGameState != kGameStateJumpBall || !r)
        return kBhvPop;
    if (Bhv_HoldsBall(r) && Bhv_AreJumpersReady()) {
        if (d[3].f == 0.0f) {
            // The first ready frame sets the toss one to three seconds ahead and raises the event
            // just once. From that time on the toss is requested on each update until the ball's
            // state shows it has been thrown.
            d[3].f = Now() + 1.0f + 2.0f * ZkRandom_NextFloat(&g_GameRandom);
            EVT_JumpBall();
            FaceTossLine(r);
        } else if (Now() >= d[3].f && r->control) {
            r->control->requestedState = kReqJumpBallToss;
        }
    }
    if (r->control)
        r->control->desiredSpeed = 0.0f;
    return g_SimBall && g_SimBall->state == kBallStateToss ? kBhvPop : 0;
}

// ---------------------------------------------------------------------------
// Free throws

namespace {

// A hand-over pass to the shooter that has not left the holder's hands in
// this time could not start (no pass animation fits): the ball is put in the
// shooter's hands so that the free throws go on.
void EndStalledHandOver(BehaviorStackEntry* duty)
{
    SimPlayer* shooter = g_FreeThrowShooter;
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    const float asked = duty->data[3].f;
    // Applies only when a pass was asked for more than 2 s ago and someone other than the shooter
    // still has the ball.
    if (!shooter || !holder || holder == &shooter->ent || !holder->ai || !(asked > 0.0f) ||
        Now() - asked <= kHandOverStall)
        return;
    const BehaviorStackEntry* request = Bhv_Find(holder->ai, &g_BhvPassRequestDesc);
    if (!request)
        return;
    // The entry's index in the stack is the depth to go back to, so the pass request and whatever
    // lies above it are removed. The ball changes hands only after that, when no pass is left to
    // act on it.
    Bhv_PopToDepth(holder, int32_t(request - holder->ai->stack));
    Mvs_FinishMove(holder);
    Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_AttachBall(g_SimBall, shooter);
    duty->data[3].f = 0.0f;
}

} // namespace

void Bhv_StartRefereeFreeThrow(SimEntity* r)
{
    if (!r || !r->ai)
        return;
    // Can be called again while the duty runs: it then only frees a stuck chase and a stalled
    // hand-over, and leaves the referee's place and the stored count alone.
    if (BehaviorStackEntry* duty = Bhv_Find(r->ai, &g_BhvRefereeFreeThrowDesc)) {
        // Once he has the loose ball back, his duty goes on even when the
        // chase is held in a move that does not end.
        if (Bhv_HoldsBall(r) && Bhv_IsChasingLooseBall(r)) {
            Bhv_StopChaseLooseBall(r);
            Mvs_FinishMove(r);
        }
        EndStalledHandOver(duty);
        return;
    }
    BehaviorStackEntry* e = Bhv_Push(r, &g_BhvRefereeFreeThrowDesc);
    e->data[3].f = 0.0f;
    e->data[4].f = Now();
    r->ai->flags |= kAiFlagRunNextFrame;
    // The count at the start of the duty; a smaller one later shows that a throw has been taken.
    g_BhvFreeThrowsAdministered = g_FreeThrowsLeft;
    g_BhvFreeThrowHandOver = 0;
    Mvs_FinishMove(r);
    Anim_SetEntityPosition(r, kFreeThrowSpotX, Dir(g_OffenseTeam) * kBaseline);
    if (SimBall* ball = g_SimBall) {
        // Whoever has the ball loses it first, so that it is free when it is given to the referee.
        if (ball->holder)
            Sim_DetachBall(ball, kBallStateDead);
        Sim_GiveBall(ball, r);
    }
}

namespace {

// The hand-over scene with a team-mate, when the shooter's user team may
// see one; true when the decision was taken.
void DecideHandOver(SimPlayer* shooter)
{
    // Scenes come only between throws. With two throws the stored count is 2, so the first
    // hand-over is plain, and once the count has dropped to 1 a scene may be drawn.
    const bool may = g_FreeThrowsLeft > 0 && g_FreeThrowsLeft < g_BhvFreeThrowsAdministered &&
                     g_GameSettings.PlayersPerSide == 5 && !g_FreeThrowKeepBall &&
                     Cch_IsTeamUserControlled(shooter->team);
    if (may && ZkRandom_NextFloat(&g_GameRandom) < kHandOverChance) {
        switch (ZkRandom_Next(&g_GameRandom) % 4) {
        case 0: Anim_StartPairScene(1, &shooter->ent, Sim_PlayerEntity(g_TacSceneMateB)); break;
        case 1: Anim_StartPairScene(2, &shooter->ent, Sim_PlayerEntity(g_TacSceneMateC)); break;
        case 2: Anim_StartPairScene(3, &shooter->ent, Sim_PlayerEntity(g_TacSceneMateC)); break;
        default: Anim_StartPairScene(0, &shooter->ent, Sim_PlayerEntity(g_TacSceneMateC)); break;
        }
    }
    // Set even when no scene was drawn: the decision is made and the pass comes next.
    g_BhvFreeThrowHandOver = 1;
}

} // namespace

uint32_t Bhv_RefereeFreeThrowUpdate(SimEntity* r, BhvWord* d)
{
    ControlRecord* c = r ? r->control : nullptr;
    if (!c)
        return kBhvPop;
    c->desiredSpeed = 0.0f;
    c->inputFlags &= ~kConInputTurnInPlace;
    SimPlayer* shooter = g_FreeThrowShooter;
    SimBall* ball = g_SimBall;
    if (g_SimGameState != kGameStateFreeThrows || !shooter || !ball)
        return kBhvPop;
    // Renewed on each update of the duty and taken back in Bhv_RefereeFreeThrowEnd.
    r->ai->flags |= kAiFlagLooseBallCatch;
    const int32_t s = ball->state;
    if (s == kBallStateHeld) {
        SimEntity* holder = ball->holder;
        // Nothing is handed over during a substitution or while a pair scene still plays, so a
        // scene drawn on one update delays the pass until it has finished.
        if (holder && holder != &shooter->ent && !Sub_IsSubstitutionRunning() && !Sub_IsRequestPending() &&
            Anim_IsPairSceneDone()) {
            if (!g_BhvFreeThrowHandOver) {
                DecideHandOver(shooter);
            } else {
                c->inputFlags &= ~(kConInputTurnInPlace | kPlayerFacingInputs);
                // The time is stamped only when no request is running yet. Stamping on a repeated
                // request would restart the stall clock, and EndStalledHandOver would never step
                // in.
                if (!holder->ai || !Bhv_Find(holder->ai, &g_BhvPassRequestDesc))
                    d[3].f = Now();
                Bhv_RequestPassFrom(holder, &shooter->ent);
                g_BhvFreeThrowHandOver = 0;
                return 0;
            }
        }
    } else if (s != kBallStateShot && s != kBallStatePass) {
        // A ball that is neither held, shot nor passed is loose: he fetches it, and the duty waits
        // below the chase.
        Bhv_StartChaseLooseBall(r, kChaseTakeOver);
        return 0;
    }
    const float dir = Dir(g_OffenseTeam);
    const float spot[3] = {kFreeThrowSpotX, 0.0f, dir * kBaseline};
    if (Bhv_FloorDistance(Sim_GetEntityPosition(r), spot) < kArrived) {
        const int32_t heading = FreeThrowHeading(dir);
        // He is turned only when standing at his spot and more than 30 degrees off, so he does not
        // correct himself constantly.
        if (Bhv_AbsAngleDiff(heading, Anim_GetFacing(r)) > kWatchCone)
            Bhv_TurnInPlace(c, heading);
    }
    return 0;
}

void Bhv_RefereeFreeThrowEnd(SimEntity* r, BhvWord*)
{
    if (r && r->ai)
        r->ai->flags &= ~kAiFlagLooseBallCatch;
    Arena_SetArrowState(0);
}

// ---------------------------------------------------------------------------
// The inbound signal

void Bhv_StartRefereeInboundSignal(SimReferee* referee)
{
    // A second start while the signal runs changes nothing, so the whistle is not put off again.
    if (!referee || !referee->ent.ai || Bhv_Find(referee->ent.ai, &g_BhvRefereeInboundSignalDesc))
        return;
    Bhv_Push(&referee->ent, &g_BhvRefereeInboundSignalDesc);
    s_signalReferee = referee;
    s_signalTime = Now() + kInboundSignalDelay;
}

uint32_t Bhv_RefereeInboundSignalUpdate(SimEntity* r, BhvWord*)
{
    ControlRecord* c = r ? r->control : nullptr;
    if (!c)
        return kBhvPop;
    float spot[3];
    Bhv_GetInboundSpot(spot);
    c->inputFlags &= ~kPlayerFacingInputs;
    const SimPlayer* inbounder = Bhv_GetInbounder();
    // The signal is over as soon as the inbounder has the ball.
    if (inbounder && g_SimBall && g_SimBall->holder == &inbounder->ent)
        return kBhvPop;
    int32_t heading = Anim_GetFacing(r);
    // Faces him toward the line the ball comes in over. The sidelines are tested first and decide
    // when a spot is beyond both lines; a spot inside the court leaves his facing as it is.
    if (spot[0] > kSideline)
        heading = 16384;
    else if (spot[0] < -kSideline)
        heading = -16384;
    else if (spot[2] > kBaseline)
        heading = 0;
    else if (spot[2] < -kBaseline)
        heading = 32768;
    c->desiredSpeed = 0.0f;
    c->desiredHeading = uint32_t(heading) & 0xFFFFu;
    // A running or requested substitution holds the whistle back past its time; the return of the
    // ball starts along with the whistle.
    if (!Sub_IsSubstitutionRunning() && !Sub_IsRequestPending() && Now() >= s_signalTime) {
        Snd_PlayRefWhistle();
        Bhv_StartBallReturnQuiet(r);
    }
    return 0;
}

SimReferee* Bhv_GetInboundSignalReferee() { return s_signalReferee; }
// A time of 0 has always passed, so clearing it drops the rest of the 1.75 s wait; substitutions
// still hold the whistle back.
void Bhv_ClearInboundSignalTime() { s_signalTime = 0.0f; }
float Bhv_GetInboundSignalTime() { return s_signalTime; }
