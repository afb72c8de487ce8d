/*
 * Sends a player to a spot beside the attacked basket, then keeps him ready until he goes up for
 * the ball, chases it or the chance has passed. Bhv_StartRebound pushes two stack entries: the
 * positioning one on top walks first, and its pop uncovers the rebound entry. Both updates consult
 * Bhv_CanGoForRebound and leave their request in the control record for the move code. When he
 * holds the ball inside the rebound move, Bhv_ReboundUpdate passes its data words on to
 * Bhv_ProtectReboundUpdate. Partners are paired through a referee slot, so the second man takes
 * the other side.
 */
#include "Game/behaviours/ReboundPositioning.h"

#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/core/zkmath.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Moves.h"
#include "Game/moves/Rebound.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

const BehaviorDescriptor g_BhvReboundPositionDesc = {Bhv_ReboundPositionUpdate, nullptr, 0};
// Positioning has no end callback: the rebound entry below it clears the same facing inputs on its
// next update.
const BehaviorDescriptor g_BhvReboundDesc = {Bhv_ReboundUpdate, Bhv_ReboundEnd, kBhvFlagPlaySlot};

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kLandingLookAhead = 0.3817f;
constexpr float kSpotDistance = 121.92f;
constexpr float kSideZClamp = 1221.74f;
constexpr float kBehindBoardZ = 1315.72f;
constexpr float kBehindBoardX = 91.44f;
constexpr float kRimLow = 304.8f;
constexpr float kRimHigh = 487.68f;
constexpr float kRimCentre = 12.065f;
constexpr float kRimRiseLimit = 213.36f;
constexpr float kCatchableHeight = 121.92f;
constexpr float kCatchableRise = 182.88f;
constexpr float kOpponentHandNear = 60.96f;
constexpr int32_t kBoxOutCone = 1456;
constexpr float kLowBall = 152.4f;
constexpr float kFallLookAhead = kLandingLookAhead * 0.5f;
// Half of gravity's acceleration, since it multiplies t squared without a further 0.5.
constexpr float kGravityTerm = 487.68f;
constexpr float kProtectRadius = 121.92f;
constexpr float kProtectInterval = 0.12f;
constexpr float kProtectLimit = 3.0f;
constexpr float kArrivedZ = 1248.41f;
constexpr float kStandingSpeed = 0.1f;
constexpr int kPairSlot = 1;
constexpr int kSlotGoUp = 9;
constexpr int kSlotCrashBoards = 10;
constexpr int32_t kReqProtectBall = 32;
constexpr uint32_t kStyleFields = 0xF00;
// Two-bit fields: style A in bits 8-9, style B in bits 10-11, so 0x600 is 2 << 8 plus 1 << 10.
constexpr uint32_t kBoxOutStyle = 0x600;   // style A = 2, style B = 1
constexpr uint32_t kStyleB = 0xC00;

SimPlayer* Player(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

float OffenceDirection()
{
    // Without an offence team or its state the direction falls back to +1, so the basket z built
    // from it is never 0.
    return g_OffenseTeam && g_OffenseTeam->gameState && g_OffenseTeam->gameState->Direction < 0 ? -1.0f : 1.0f;
}

bool BehindBackboard(const float* p) { return std::fabs(p[2]) > kBehindBoardZ && std::fabs(p[0]) < kBehindBoardX; }

bool IsComputer(const SimEntity* e) { return e->control && e->control->port == -1; }

bool HasReport(const SimPlayer* p, int slot) { return Hur_GetReportedValue(p, p, slot) != -1.0f; }

bool BallOnRim(const SimBall* ball)
{
    // The ball counts as on the rim while it is within 12.065 of the basket's axis, at a height of
    // 304.8 to 487.68 and not rising at 213.36 or faster.
    const float* b = ball->physics->position;
    const float dz = b[2] - OffenceDirection() * kBasketZ;
    return ball->state == kBallStateShot && b[1] > kRimLow && b[1] < kRimHigh &&
           std::sqrt(b[0] * b[0] + dz * dz) < kRimCentre && ball->physics->velocity[1] < kRimRiseLimit;
}

bool AsksForRebound(int32_t state) { return state == kReqRebound || state == kReqJump; }

// In the rebound move, or a computer player who has asked for it.
bool Rebounds(const SimEntity* q)
{
    if (Mvs_IsReboundMove(q->move))
        return true;
    if (!IsComputer(q))
        return false;
    // The request may stand in the live record or in the AI's snapshot; either one is enough.
    const ControlSnapshot* s = q->ai ? q->ai->snapshot.Get() : nullptr;
    return AsksForRebound(q->control->requestedState) || (s && AsksForRebound(s->requestedState));
}

// The rebound move goes for the game ball.
void RequestRebound(SimEntity* e)
{
    const SimPlayer* p = Player(e);
    e->control->requestedState = p && p->team == g_DefenseTeam ? kReqRebound : kReqJump;
}

bool LiveAndLoose() { return g_SimGameState == kGameStateLive && g_SimBall && !g_SimBall->holder; }

// The side of the basket a second rebounder takes: across from his partner.
int32_t AcrossFrom(int32_t partnerAngle)
{
    // Flips the sign of the sine and keeps that of the cosine: same depth, other side of the
    // centre line. A partner at 0x3000 (67.5 degrees) gives -0x2000 (-45), which puts the spot at
    // x = -86.2.
    const int32_t q = ZkMath_Signed16(partnerAngle);
    if (q < -0x4000)
        return 0x6000;
    if (q < 0)
        return 0x2000;
    if (q < 0x4000)
        return -0x2000;
    return -0x6000;
}

int32_t SideAngle(SimEntity* e)
{
    SimPlayer* p = Player(e);
    if (!p)
        return int32_t((int64_t(ZkRandom_Next(&g_GameRandom) % 161) - 80) * 65536 / 360);
    const float* at = Bhv_Position(e);
    // A deep defender on a free throw skips the pairing and gets a fixed angle of about 35.5
    // degrees off the basket's axis, on the side where he stands.
    if (g_SimBall && g_SimBall->state == kBallStateShot && g_ShotIsFreeThrow && Bhv_IsDefenderDeep(e))
        return ZkMath_ATan2Angle(at[0] > 0.0f ? 1.0f : -1.0f, at[2] > 0.0f ? 1.4f : -1.4f);
    REF_JumpBallSlotTest(kPairSlot, p);
    SimPlayer* partner = REF_JumpBallSlotGet(kPairSlot);
    if (partner && partner != p && partner->ent.ai) {
        if (const BehaviorStackEntry* pos = Bhv_Find(partner->ent.ai, &g_BhvReboundPositionDesc))
            return AcrossFrom(pos->data[kReboundSideAngle].i);
    }
    // The partner has gone: this player holds the pairing himself.
    REF_JumpBallSlotClear(kPairSlot);
    REF_JumpBallSlotTest(kPairSlot, p);
    float z = at[2];
    // The clamp keeps at least 50.8 between z and the attacked basket, so the spot stays in front
    // of it. At x 100, z 1300 and direction +1, z becomes 1221.74 and the spot lands near x 108.7,
    // z 1217.3; unclamped it would fall behind the basket.
    if (std::fabs(z) > kSideZClamp)
        z = z > 0.0f ? kSideZClamp : -kSideZClamp;
    return ZkMath_ATan2Angle(at[0], OffenceDirection() * kBasketZ - z);
}

} // namespace

void Bhv_StartRebound(SimEntity* e, SimBall* ball)
{
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvReboundDesc))
        return;
    // The order of the pushes matters: the rebound entry has to lie below the positioning entry so
    // that it takes over when the walk is done.
    BhvWord* r = Bhv_Push(e, &g_BhvReboundDesc)->data;
    r[kReboundProtectStart].f = 0.0f;
    r[kReboundProtectLast].f = 0.0f;
    r[kReboundBall].u = 0;
    BhvWord* pos = Bhv_Push(e, &g_BhvReboundPositionDesc)->data;
    pos[kReboundBall].u = 0;
    pos[kReboundSideAngle].i = 0;
    (void)ball;   // the rebound move goes for the game ball itself
    if (e->move)
        Mvs_ClearTransientFlags(e->move);
    pos[kReboundSideAngle].i = SideAngle(e);
}

int Bhv_IsAiRebounding(const SimEntity* e)
{
    return e && e->control && e->control->port == -1 && e->ai && Bhv_Find(e->ai, &g_BhvReboundDesc) ? 1 : 0;
}

float Bhv_GetHandDistToBall(const SimEntity* e)
{
    // The huge distance makes missing data lose every nearest-hand comparison instead of looking
    // like a touch.
    if (!e || !e->joints || !g_SimBall || !g_SimBall->physics)
        return 1.0e30f;
    const float* b = g_SimBall->physics->position;
    float best = 1.0e30f;
    for (int joint : {20, 27}) {
        const float* h = Bhv_JointPoint(e, joint);
        const float dx = h[0] - b[0], dy = h[1] - b[1], dz = h[2] - b[2];
        best = std::fmin(best, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return best;
}

int Bhv_CanGoForRebound(SimEntity* e, BhvWord*)
{
    SimPlayer* self = Player(e);
    if (!self || !e->move || Mvs_IsLocked(e->move) || !g_SimBall || !g_SimBall->physics)
        return 0;
    const SimBall* ball = g_SimBall;
    const float* P = Bhv_Position(e);
    const float* B = ball->physics->position;
    const float* V = ball->physics->velocity;
    float L[3];
    Phy_PredictBallPosition(L, kLandingLookAhead);
    // Only a live ball that has touched rim or board can be rebounded, and neither the player nor
    // the predicted ball may be behind a backboard.
    if (BehindBackboard(P) || BehindBackboard(L) || g_SimGameState != kGameStateLive ||
        !(ball->flags & (kBallFlagRimTouched | kBallFlagBoardTouched)))
        return 0;
    if (BallOnRim(ball) || ball->state == kBallStateHeld || !(B[1] > kCatchableHeight) || V[1] > kCatchableRise ||
        !Mvs_CanReachBall(e))
        return 0;
    int result = 1;
    const float own = Bhv_GetHandDistToBall(e);
    const float ownToLanding = Bhv_FloorDistance(P, L);
    int matesUp = 0;
    for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer) {
        SimEntity* qe = &q->ent;
        if (q == self || !qe->move || !qe->control || !qe->body)
            continue;
        const bool mate = q->team == self->team;
        const bool inMove = Mvs_IsReboundMove(qe->move) != 0;
        if (mate && inMove)
            ++matesUp;
        const bool rebounds = Rebounds(qe);
        if (!mate) {
            if (rebounds && Bhv_GetHandDistToBall(qe) < kOpponentHandNear)
                return 0;
            continue;
        }
        if (rebounds && Bhv_GetHandDistToBall(qe) < own)
            result = 0;
        // matesUp counts the team-mates in the move met so far in the list, this one included. A
        // mate nearer to the predicted ball therefore holds the player back only when at least one
        // mate is already going up.
        if ((inMove || !Mvs_IsLocked(qe->move)) && Bhv_FloorDistance(qe->body->position, L) < ownToLanding &&
            matesUp >= 1)
            result = 0;
    }
    return result;
}

uint32_t Bhv_ReboundPositionUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Player(e);
    if (!p || !e->ai || !e->control || !LiveAndLoose())
        return kBhvPop;
    e->ai->flags |= kAiFlagRunNextFrame;
    const int32_t a = d[kReboundSideAngle].i;
    const float spot[3] = {kSpotDistance * ZkMath_Sin(a), 0.0f,
                           OffenceDirection() * kBasketZ - kSpotDistance * ZkMath_Cos(a)};
    Bhv_SteerArriveFullSpeed(e, spot);
    Bhv_SetInputFlags(e->control, 0, kConInputTurnInPlace | kConInputFacingModeMask);
    if (Bhv_CanGoForRebound(e, d) || HasReport(p, kSlotGoUp)) {
        RequestRebound(e);
        return kBhvPop;
    }
    // Read after the steering call: a speed under 0.1 is taken as having arrived, even if the
    // distance test below would keep him walking.
    if (e->control->desiredSpeed < kStandingSpeed)
        return kBhvPop;
    if (Sim_GetDistToPoint(e, spot) >= kSpotDistance)
        return 0;
    // Within 121.92 of the spot he is done unless he stands too deep; from |z| 1248.41 on, 24.13
    // short of the basket, he keeps steering.
    return std::fabs(Bhv_Position(e)[2]) < kArrivedZ ? kBhvPop : 0;
}

uint32_t Bhv_ReboundUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Player(e);
    if (!p || !e->ai || !e->control || !e->move || !g_SimBall || !g_SimBall->physics)
        return kBhvPop;
    ControlRecord* c = e->control;
    e->ai->flags |= kAiFlagRunNextFrame;
    Bhv_SetInputFlags(c, 0, kConInputTurnInPlace | kConInputFacingModeMask);
    if (g_SimGameState != kGameStateLive)
        return kBhvPop;
    const bool holds = Bhv_HoldsBall(e);
    // Inside the move the entry lives on only while he holds the ball; holding it outside the move
    // ends the entry as well.
    if (Mvs_IsReboundMove(e->move))
        return holds ? Bhv_ProtectReboundUpdate(e, d) : kBhvPop;
    if (holds)
        return kBhvPop;
    if (Bhv_CanGoForRebound(e, d) || HasReport(p, kSlotGoUp)) {
        RequestRebound(e);
        return 0;
    }
    const SimBall* ball = g_SimBall;
    if (!HasReport(p, kSlotCrashBoards) && ball->state != kBallStateShot && ball->state != kBallStateOffRim)
        return kBhvPop;
    bool inFront = false;
    for (SimPlayer* o = p->team && p->team->opponent ? p->team->opponent->firstPlayer : nullptr; o && !inFront;
         o = o->nextTeammate)
        inFront = o->ent.body && Sim_IsNearBasketLine(&o->ent, e, kBoxOutCone);
    // With no opponent near his line to the basket he stands still and takes the box-out style.
    // The style bits are not cleared at the top of the update, so they last into later frames.
    if (!inFront) {
        c->desiredSpeed = 0.0f;
        Bhv_SetInputFlags(c, kBoxOutStyle, kStyleFields);
    }
    const float* B = ball->physics->position;
    const float* V = ball->physics->velocity;
    if (!(ball->flags & kBallFlagRimTouched)) {
        // Until the rim is touched, a player without any style B bits turns on the spot to face
        // the basket.
        if (!(c->inputFlags & kStyleB)) {
            float v[3];
            Sim_GetVecToOffenseBasket(e, v);
            c->desiredHeading = uint32_t(ZkMath_ATan2Angle(v[0], v[2])) & 0xFFFFu;
            c->desiredSpeed = 1.0f;
            c->inputFlags |= kConInputTurnInPlace;
        }
    } else {
        const float t = kFallLookAhead;
        // Looks 0.19 s ahead. A ball at height 180 falling at 100 gives 180 - 19.1 - 17.8 = 143.1,
        // below 152.4, so the chase starts before the ball is actually low.
        if (!Mvs_IsLocked(e->move) && B[1] + V[1] * t - kGravityTerm * t * t < kLowBall &&
            Bhv_StartChaseLooseBall(e, kChaseTakeOver))
            // The chase runs on top at once; this entry waits below it.
            return kBhvRunAgain;
    }
    return B[1] < kLowBall ? kBhvPop : 0;
}

uint32_t Bhv_ProtectReboundUpdate(SimEntity* e, BhvWord* d)
{
    float& start = d[kReboundProtectStart].f;
    // The clock starts once the shot lock is off; 0 doubles as "not started".
    if (start == 0.0f && !(e->move->stateFlags & kStateShotLock))
        start = g_SimTime;
    const int32_t mode = g_OffenseTeam && g_OffenseTeam->tactics ? g_OffenseTeam->tactics->teamMode : 0;
    // While the lock lasts, a team mode other than 0 just waits; mode 0 goes on to the pressure
    // test at once.
    if (start == 0.0f && mode != 0)
        return 0;
    bool pressed = false;
    for (SimPlayer* o = g_DefenseTeam ? g_DefenseTeam->firstPlayer : nullptr; o && !pressed; o = o->nextTeammate)
        pressed = o->ent.body && Sim_GetDistToEntity(e, &o->ent) < kProtectRadius;
    if (mode == 1 || !pressed)
        return kBhvPop;
    if (start != 0.0f && g_SimTime >= start + kProtectLimit)
        return kBhvPop;
    // Requests are spaced more than 0.12 s apart while a defender is within 121.92, and stop 3 s
    // after the clock started.
    if (g_SimTime > d[kReboundProtectLast].f + kProtectInterval) {
        d[kReboundProtectLast].f = g_SimTime;
        e->control->requestedState = kReqProtectBall;
    }
    return 0;
}

void Bhv_ReboundEnd(SimEntity* e, BhvWord*)
{
    if (e && e->control)
        Bhv_SetInputFlags(e->control, 0, kConInputTurnInPlace | kConInputFacingModeMask);
    if (e && e->move)
        Mvs_ClearTransientFlags(e->move);
}
