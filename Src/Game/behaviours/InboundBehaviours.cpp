// The inbound behaviours: the inbounder walks to the spot, turns to the
// court and waits with the ball, then picks his receiver; the receivers get
// open by short random cuts; a team-mate with the ball gives it back; a
// loose ball is fetched; everybody else waits for the tactics' set-up.
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/InboundInternal.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// Of the six behaviours only the approach has an end function. Its update sets the hold-still bit
// and installs pass handlers on the move state, and both must be taken back however the approach
// leaves the stack.
const BehaviorDescriptor g_BhvInbounderApproachDesc = {Bhv_InbounderApproachUpdate, Bhv_InbounderApproachEnd, 0};
const BehaviorDescriptor g_BhvInbounderPassDesc = {Bhv_InbounderPassUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvReturnBallDesc = {Bhv_ReturnBallToInbounderUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvInboundReceiverDesc = {Bhv_InboundReceiverUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvInboundWaitDesc = {Bhv_InboundWaitUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvFetchBallDesc = {Bhv_FetchBallUpdate, nullptr, 0};

namespace {

constexpr float kCourtInset = 45.72f;
constexpr float kFarRadius = 500.0f;
constexpr float kNearRadius = 100.0f;
constexpr float kCloseRadius = 50.0f;
// Applied on both sides of each phase radius, so a distance that hovers at a border does not flip
// the phase, and with it the speed, from frame to frame. Around 500 cm the near phase begins below
// 469.52 and falls back to far above 530.48.
constexpr float kHysteresis = 30.48f;
constexpr float kRunSpeed = 1.0f;
constexpr float kWalkSpeed = 0.72f;
// Headings count 65536 to the full turn, so 910 is about 5 degrees.
constexpr int32_t kFacingTolerance = 910;
constexpr float kBallNear = 76.2f;
constexpr float kPressureRadius = 335.28f;
constexpr float kRerouteHold = 0.75f;
constexpr float kHoldBase = 1.0f;
constexpr float kHoldRange = 0.75f;
constexpr float kHoldSkipClock = 15.0f;
constexpr float kFarOptionRange = 914.4f;
constexpr float kLiveSwitchDelay = 1.0f;
constexpr float kWaitLimitDelay = 3.0f;
// Added on top of the wait limit: with 3.0 s there, the throw from where he stands comes more than
// 6 s after the push.
constexpr float kBlockedAfterWait = 3.0f;
constexpr float kWaitAfter = 4.0f;
constexpr float kFoot = 30.48f;
constexpr float kRerouteMargin = -60.96f;
constexpr float kPastHalfCourt = 106.68f;
constexpr uint64_t kStateHoldStill = 1ull << 23;  // hold still for a catch or an inbound
constexpr uint32_t kInputWaitCleared = kConInputSprint | kConInputFaceToward | kConInputFaceAway;
constexpr uint32_t kInputApproachCleared = kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask;

float Now() { return g_SimTime; }

void RunNextFrame(SimEntity* e)
{
    if (e->ai)
        e->ai->flags |= kAiFlagRunNextFrame;
}

bool InsideCourt(const SimEntity* e) { return e && Bhv_IsInsideInboundCourt(Sim_GetEntityPosition(e)); }

bool IsInbounder(const SimEntity* e)
{
    // Without an inbounder the answer is false, even for a null entity.
    const SimPlayer* in = Bhv_GetInbounder();
    return in && e == &in->ent;
}

// Another on-court player stands within reach of the ball.
bool OtherPlayerNearBall(const SimEntity* self)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (&p->ent != self && Bhv_FloorDistance(Sim_GetEntityPosition(&p->ent), Inb_BallPosition()) < kBallNear)
            return true;
    return false;
}

// Stands turned toward the heading.
void StandFacing(ControlRecord* c, int32_t heading, float speed)
{
    // The mask wraps the heading into one turn of 65536 units, so a sum past a full turn or a
    // negative angle still gives a valid heading.
    c->desiredHeading = uint32_t(heading) & 0xFFFFu;
    c->desiredSpeed = speed;
    Bhv_SetInputFlags(c, kConInputTurnInPlace, kConInputFacingModeMask);
}

// The approach phase after one run's tests, each seeing the phase as the
// tests before it left it.
int32_t NextApproachPhase(int32_t phase, float d)
{
    // The tests run from far to close, so an approach can fall through several phases in one call:
    // far with d = 10 ends at the spot. Outward it moves one phase a call: at the spot with d =
    // 200 gives close now and near on the next call. The spot is reached below 19.52 cm and lost
    // above 80.48 cm.
    if (phase == kApproachNone)
        phase = kApproachFar;
    if (phase == kApproachFar && d < kFarRadius - kHysteresis)
        phase = kApproachNear;
    if (phase == kApproachNear) {
        if (d < kNearRadius - kHysteresis)
            phase = kApproachClose;
        else if (d > kFarRadius + kHysteresis)
            phase = kApproachFar;
    }
    if (phase == kApproachClose) {
        if (d < kCloseRadius - kHysteresis)
            phase = kApproachAtSpot;
        else if (d > kNearRadius + kHysteresis)
            phase = kApproachNear;
    }
    if (phase == kApproachAtSpot && d > kCloseRadius + kHysteresis)
        phase = kApproachClose;
    return phase;
}

bool OutOfBounds(const float* p) { return std::fabs(p[0]) > kCourtHalfWidth || std::fabs(p[2]) > kCourtHalfLength; }

// The heading an inbounder at the target faces the court along.
int32_t CourtFacing(const float* target)
{
    // The end lines are tested before the side lines, so a target beyond both at a corner faces
    // along the court's length. Heading 0 looks toward positive z and 0x4000 toward positive x. A
    // target on a line or inside the court gets 0x8000.
    if (target[2] > kCourtHalfLength)
        return 0x8000;
    if (target[2] < -kCourtHalfLength)
        return 0;
    if (target[0] > kCourtHalfWidth)
        return 0xC000;
    if (target[0] < -kCourtHalfWidth)
        return 0x4000;
    return 0x8000;
}

// The team's hold factor, kept within 0..1 whatever the team data holds.
float HoldFactor(const SimEntity* e)
{
    const SimPlayer* p = Off_Player(e);
    const TeamTactics* t = p && p->team ? p->team->tactics : nullptr;
    const float h = t ? t->teamFloats[0] : 0.0f;
    // The finite test comes first because the clamp alone would turn an infinite value into 1. A
    // missing player, team or tactics also gives 0, which means the longest hold.
    return std::isfinite(h) ? std::fmin(1.0f, std::fmax(0.0f, h)) : 0.0f;
}

SimPlayer* Candidate(const SimPlayer* inbounder, int slot)
{
    return inbounder && inbounder->team ? Sim_FindPlayerBySlot(inbounder->team, slot) : nullptr;
}

} // namespace

int Bhv_IsInsideInboundCourt(const float* point)
{
    // Height is ignored, and a point exactly 45.72 cm inside a line still counts as inside. A null
    // point is outside.
    return point && std::fabs(point[0]) + kCourtInset <= kCourtHalfWidth &&
                   std::fabs(point[2]) + kCourtInset <= kCourtHalfLength
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------
// The inbounder's approach

void Bhv_StartInbounderApproach(SimEntity* e)
{
    // An approach already on the stack is left alone; a second push would start its two time
    // limits afresh.
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvInbounderApproachDesc) || Inb_ReceivingPass(e))
        return;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvInbounderApproachDesc);
    // The scratch entry means nothing was really pushed, so neither its data nor the shared phase
    // may be set up.
    if (entry == &g_BhvScratchEntry)
        return;
    InboundApproachData* d = Inb_ApproachData(entry->data);
    Bhv_GetInboundSpot(d->target);
    d->liveSwitchTime = Now() + kLiveSwitchDelay;
    d->waitLimit = Now() + kWaitLimitDelay;
    // The phase is shared, not part of the entry's data. Without this reset a new approach could
    // begin with the at-spot phase of the one before.
    g_Inbound.approachPhase = kApproachFar;
    Mvs_ResetDribbleState(e, "BHV_RunInbounderMoveToInboundingLocation", 0);
}

uint32_t Bhv_InbounderApproachUpdate(SimEntity* e, BhvWord* data)
{
    ControlRecord* c = e->control;
    MoveState* m = e->move;
    if (!c || !m)
        return kBhvPop;
    // An approach left over from an inbound that is over does not live on
    // into the free throws: at his spot it would ask the shooter for the ball
    // every frame, and the shooter would never shoot.
    if (g_SimGameState == kGameStateFreeThrows)
        return kBhvPop;
    InboundApproachData* d = Inb_ApproachData(data);
    // Set again on every run, since the queued-pass branch below may clear it; the end function
    // clears it for good.
    m->stateFlags |= kStateHoldStill;
    Mvs_InstallInboundPassHandlers(m);

    const float* at = Sim_GetEntityPosition(e);
    const bool holds = Bhv_HoldsBall(e);
    // Defenders who follow him off the court can wall him into a corner short
    // of his spot, and the count only starts there: the inbound never ended.
    // Out of bounds with the ball and still kept from it well after the wait
    // limit, he throws in from where he stands.
    if (holds && Now() > d->waitLimit + kBlockedAfterWait && OutOfBounds(at) &&
        g_Inbound.approachPhase != kApproachAtSpot) {
        // Must come before the distance is measured: the new target makes it 0, which takes the
        // phase down to the spot in this same run. The facing is then worked out from the new
        // target as well.
        d->target[0] = at[0];
        d->target[2] = at[2];
    }
    float dist = Bhv_FloorDistance(at, d->target);
    const int32_t bearing = Bhv_FloorBearing(at, d->target);
    const bool setPlay = Bhv_IsInboundInProgress() != 0;
    // With a spot beyond a side line and the inbound in progress, he counts as at the spot
    // wherever he stands. One second after the push the inbound also turns live, which ends the
    // release of the inbounder from the wait after 4 s.
    if (setPlay && std::fabs(g_InboundSpotX) > kCourtHalfWidth) {
        dist = 0.0f;
        if (Now() > d->liveSwitchTime)
            g_Inbound.liveInbound = 1;
    }

    if (holds) {
        // A queued pass is held until he is within the hold distance; then the referee is told he
        // is ready and the hold-still bit comes off. Farther away he asks to run again next frame,
        // so the moment is not missed. Once the pass move itself plays, the approach is done.
        if (Mvs_HasQueuedInboundPass(e)) {
            if (dist <= g_InboundHoldDistance) {
                REF_SetInbounderReady();
                m->stateFlags &= ~kStateHoldStill;
            } else {
                RunNextFrame(e);
            }
        } else if (Mvs_IsInInboundPassMove(e)) {
            return kBhvPop;
        }
    }

    const int32_t phase = NextApproachPhase(g_Inbound.approachPhase, dist);
    // Stored for the next run, because the margins depend on the phase he was in before.
    g_Inbound.approachPhase = phase;
    if (phase != kApproachAtSpot) {
        c->desiredHeading = uint32_t(bearing);
        // For example, 50 cm from the spot in the close phase he walks at 0.72 without the ball
        // but at 0.36 with it. The factor stops at 0.2, so he keeps at least 0.144 and does not
        // stall short of the spot.
        c->desiredSpeed = phase == kApproachFar ? kRunSpeed : kWalkSpeed;
        // With the ball he slows down over the last metre: at the walking speed a
        // dribbling inbounder turns wider than the spot's radius and circled it
        // for ever.
        if (phase == kApproachClose && holds)
            c->desiredSpeed = kWalkSpeed * std::fmin(1.0f, std::fmax(dist / kNearRadius, 0.2f));
        Bhv_SetInputFlags(c, 0, kInputApproachCleared);
        if (phase == kApproachClose)
            Bhv_SetInputFlags(c, kConInputFaceToward, kConInputFacingTargetMask);
        return 0;
    }

    const int32_t t = CourtFacing(d->target);
    // The turn comes before everything else at the spot: until he faces the court he neither
    // reports ready nor asks for the ball nor goes after it.
    if (Bhv_AbsAngleDiff(Anim_GetFacing(e), t) > kFacingTolerance) {
        StandFacing(c, t, kWalkSpeed);
        RunNextFrame(e);
        return 0;
    }
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holds) {
        // The ready report lets the receivers begin their cuts, and the time stored here starts
        // the hold in Bhv_InbounderPassUpdate. The pop's end function clears the hold-still bit
        // but leaves kStateInbounder set.
        REF_SetInbounderReady();
        m->stateFlags |= kStateInbounder;
        g_InbounderReadyTime = Now();
        c->controlFlags &= ~(kInbControlInbounder | kInbControlBallReturn);
        StandFacing(c, t, 0.0f);
        return kBhvPop;
    }
    if (holder) {
        if (!setPlay)
            Bhv_RequestPassFrom(holder, e);
        StandFacing(c, t, 0.0f);
        return 0;
    }
    // A loose ball is left to another player within 76.2 cm of it until the wait limit, 3 s after
    // the push. After that he goes for it himself.
    if (OtherPlayerNearBall(e) && !(Now() > d->waitLimit))
        return 0;
    Bhv_StartChaseLooseBall(e, kChaseTakeOver);
    return 0;
}

void Bhv_InbounderApproachEnd(SimEntity* e, BhvWord*)
{
    if (e && e->move) {
        e->move->stateFlags &= ~kStateHoldStill;
        Mvs_RemoveInboundPassHandlers(e->move);
    }
}

// ---------------------------------------------------------------------------
// The inbounder's choice of receiver

uint32_t Bhv_InbounderPassUpdate(SimEntity* e, BhvWord*)
{
    // This also ends the behaviour once the pass has left his hands.
    if (!Bhv_HoldsBall(e) || g_SimGameState != kGameStateInbound)
        return kBhvPop;
    if (InsideCourt(e))
        Bhv_StartInbounderApproach(e);
    if (Sub_IsSubstitutionRunning())
        return 0;
    // The hold lasts from 1.0 s at factor 1 to 1.75 s at factor 0; a factor of 0.4 gives 1.45 s.
    // With 15 s or less on the game clock it is skipped.
    if (Now() - g_InbounderReadyTime < kHoldBase + kHoldRange * (1.0f - HoldFactor(e)) && g_GameClock > kHoldSkipClock)
        return 0;

    const SimPlayer* self = Off_Player(e);
    SimPlayer* slots[6] = {};
    bool open[6] = {};
    bool inside[6] = {};
    // Slots count from 1, so index 0 stays unused. The inbounder's own slot and an empty one are
    // never inside or open, which keeps the distance tests below away from null players.
    for (int s = 1; s <= 5; ++s) {
        SimPlayer* q = Candidate(self, s);
        slots[s] = q;
        inside[s] = q && q != self && InsideCourt(&q->ent);
        open[s] = inside[s] && !Bhv_IsPassLaneBlocked(&q->ent);
    }
    const float t5 = g_RefClocks[kRefFiveSecondClock].time;
    auto dist = [e](const SimPlayer* q) { return Sim_GetDistToEntity(e, &q->ent); };

    SimPlayer* target = nullptr;
    // Slots 1 and 2 come first, the nearer if both are open, slot 2 on a tie. Below 1.0 on the
    // five-second clock, being inside the court is enough: at 0.8 a covered slot 1 is chosen even
    // over an open slot 2. At 0 one of the two is taken wherever he stands. Slots 3 to 5 get a
    // chance only while time remains, the first open one within 914.4 cm.
    if (open[1] && open[2])
        target = dist(slots[1]) < dist(slots[2]) ? slots[1] : slots[2];
    else if (open[1])
        target = slots[1];
    else if (t5 < 1.0f && inside[1])
        target = slots[1];
    else if (open[2])
        target = slots[2];
    else if (t5 < 1.0f && inside[2])
        target = slots[2];
    else if (t5 <= 0.0f)
        target = slots[1] == self ? slots[2] : slots[1];
    else
        for (int s = 3; s <= 5 && !target; ++s)
            if (open[s] && dist(slots[s]) <= kFarOptionRange)
                target = slots[s];
    // With no target he keeps the ball, and the choice is made afresh on the next run.
    if (target)
        Bhv_RequestPassFrom(e, &target->ent);
    return 0;
}

int Bhv_IsPassLaneBlocked(const SimEntity* receiver)
{
    const SimPlayer* r = Off_Player(receiver);
    // Without a team or an opponent there is nobody to test, and the lane counts as open.
    const SimTeam* defence = r && r->team ? r->team->opponent : nullptr;
    for (SimPlayer* d = defence ? defence->firstPlayer : nullptr; d; d = d->nextTeammate) {
        if (Court_IsPlayerOnPath(&d->ent, receiver, Inb_BallPosition()))
            return 1;
        if (!InsideCourt(&d->ent))
            return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The receivers

uint32_t Bhv_InboundReceiverUpdate(SimEntity* e, BhvWord* data)
{
    InboundReceiverData* d = Inb_ReceiverData(data);
    // A receiver who ends up with the ball outside live play and the whistle state hands it to the
    // inbounder before any thought of getting open.
    if (Bhv_HoldsBall(e) && g_SimGameState != kGameStateLive && g_SimGameState != kGameStateWhistle) {
        SimPlayer* inbounder = Bhv_GetInbounder();
        if (!inbounder)
            return kBhvPop;
        Bhv_RequestPassFrom(e, &inbounder->ent);
        return 0;
    }
    RunNextFrame(e);

    // No cut begins before the inbounder is ready, and after each accepted cut 0.75 s must pass
    // before the next, so he has time to run it.
    if (REF_IsInbounderReady() && Now() > d->holdTime) {
        bool pressed = Bhv_IsPassLaneBlocked(e) != 0;
        const SimPlayer* self = Off_Player(e);
        const SimTeam* defence = self && self->team ? self->team->opponent : nullptr;
        // A blocked lane is enough by itself; otherwise one defender within 335.28 cm counts as
        // pressure.
        for (SimPlayer* q = defence ? defence->firstPlayer : nullptr; q && !pressed; q = q->nextTeammate)
            pressed = Sim_GetDistToEntity(e, &q->ent) < kPressureRadius;
        if (pressed) {
            // The cut is 5 to 20 feet long, 152.4 to 609.6 cm, and the sign picks one of two
            // opposite ways.
            const float n = float(int32_t(ZkRandom_Next(&g_GameRandom) % 16u) + 5);
            const float s = ZkRandom_NextFloat(&g_GameRandom) > 0.5f ? 1.0f : -1.0f;
            // An angle of 80 to 100 degrees in heading units, multiplied before the division to
            // keep the precision: 90 gives 16384. The cut thus runs mostly along z, parallel to
            // the side line the ball comes in over. For a spot between the side lines the quarter
            // turn makes it run mostly along x, parallel to the end line.
            int32_t a = (int32_t(ZkRandom_Next(&g_GameRandom) % 21u) + 80) * 65536 / 360;
            if (std::fabs(g_InboundSpotX) < kCourtHalfWidth)
                a += 0x4000;
            const float* at = Sim_GetEntityPosition(e);
            float p[3] = {at[0] + kFoot * n * s * ZkMath_Cos(a), 0.0f, at[2] + kFoot * n * s * ZkMath_Sin(a)};
            Court_ClampPointToBounds(p, kRerouteMargin);
            const float dir = Off_Direction(e);
            // When the spot lies in the attacking half, the cut must end at least 106.68 cm beyond
            // the middle, so it does not lead back over half court. With direction 1 and the spot
            // at z = 600, a point at z = 90 is refused. A refused point leaves the old target and
            // hold time, so a new one is drawn on the next run.
            const bool frontcourt = g_InboundSpotZ * dir >= 0.0f;
            const bool pastHalf = p[2] * dir >= kPastHalfCourt;
            if (Bhv_IsInsideInboundCourt(p) && (!frontcourt || pastHalf)) {
                for (int k = 0; k < 3; ++k)
                    d->target[k] = p[k];
                d->holdTime = Now() + kRerouteHold;
                // The arrival and pause belong to the old target; left in place, they would carry
                // over to the new one.
                d->arrivedAt = 0.0f;
                d->pauseUntil = 0.0f;
            }
        }
    }

    Bhv_RunToPoint(e, d->target, 0, &d->pauseUntil, &d->arrivedAt, 1.0f);
    // A target outside the shrunk court never keeps its arrival mark from one run to the next.
    if (!Bhv_IsInsideInboundCourt(d->target))
        d->arrivedAt = 0.0f;
    if (e->control)
        e->control->controlFlags &= ~kInbControlBallReturn;
    return 0;
}

// ---------------------------------------------------------------------------
// The ball back to the inbounder, the loose ball, the wait

uint32_t Bhv_ReturnBallToInbounderUpdate(SimEntity* e, BhvWord*)
{
    SimPlayer* inbounder = Bhv_GetInbounder();
    // The return is over once the inbounder has the ball, whoever brought it, or when there is no
    // inbounder. The control flag must go with it.
    if (!inbounder || Bhv_HoldsBall(&inbounder->ent)) {
        if (e->control)
            e->control->controlFlags &= ~kInbControlBallReturn;
        return kBhvPop;
    }
    if (e->control)
        e->control->desiredSpeed = 0.0f;
    // Until all four conditions hold he stands still and tests again on the next run. A locked
    // inbounder is not thrown to, and a pending substitution goes first.
    if (Now() > g_BallReturnTime && Bhv_HoldsBall(e) && !Sub_IsRequestPending() && !Mvs_IsLocked(inbounder->ent.move))
        Bhv_RequestPassFrom(e, &inbounder->ent);
    return 0;
}

uint32_t Bhv_FetchBallUpdate(SimEntity* e, BhvWord* data)
{
    if (e->control)
        e->control->desiredSpeed = 0.0f;
    SimPlayer* inbounder = Bhv_GetInbounder();
    if (Bhv_HoldsBall(e) || (inbounder && Bhv_HoldsBall(&inbounder->ent)))
        return kBhvPop;
    // The first data word is a time. Up to then another player within 76.2 cm of the ball is left
    // to pick it up; after it the chase starts regardless of who is near.
    if (Now() > data[0].f)
        Bhv_StartChaseLooseBall(e, kChaseTakeOver);
    if (OtherPlayerNearBall(e))
        return 0;
    Bhv_StartChaseLooseBall(e, kChaseTakeOver);
    return 0;
}

int Bhv_StartInboundWait(SimEntity* e)
{
    if (!e || !e->ai)
        return 0;
    // The same test pops the wait in its update, so a wait pushed here would end on its first run.
    if (g_Inbound.liveInbound == 0 && IsInbounder(e) && g_TacInboundTime > kWaitAfter)
        return 0;
    // A wait already on the stack counts as success, but is not pushed a second time.
    if (Bhv_Find(e->ai, &g_BhvInboundWaitDesc))
        return 1;
    if (Inb_ReceivingPass(e) || Anim_IsInPairScene(e))
        return 0;
    if (Bhv_Push(e, &g_BhvInboundWaitDesc) == &g_BhvScratchEntry)
        return 0;
    // Cleared at once, so that input left from the behaviour before does not act until the first
    // update.
    if (e->control)
        Bhv_SetInputFlags(e->control, 0, kInputWaitCleared);
    return 1;
}

uint32_t Bhv_InboundWaitUpdate(SimEntity* e, BhvWord*)
{
    if (e->control)
        Bhv_SetInputFlags(e->control, 0, kInputWaitCleared);
    // Asked for on every run, so the wait ends promptly when the tactics report ready.
    RunNextFrame(e);
    if (g_TacInboundReady || (g_Inbound.liveInbound == 0 && IsInbounder(e) && g_TacInboundTime > kWaitAfter))
        return kBhvPop;
    // A wait does not outlast the inbound, even if the tactics never report ready.
    if (g_SimGameState != kGameStateInbound)
        return kBhvPop;
    if (e->control)
        e->control->desiredSpeed = 0.0f;
    return 0;
}
