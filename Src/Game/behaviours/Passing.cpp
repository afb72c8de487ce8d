/*
 * The passer's entry turns him toward the receiver and requests the pass move through his control
 * record. The receiver's entry carries the catch plan in its data words and works through walking
 * to the approach point, turning to the catch heading and starting the catch move at its planned
 * time. A third entry keeps asking the holder to pass to a requester. The sides meet through
 * g_SimBall, whose holder and state decide when an entry is over, and through the behaviour
 * stacks, which the queries search. The end functions undo the flags that the starters set, so an
 * entry has to leave through its end function.
 */
#include "Game/behaviours/Passing.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Inbound.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kApproachLead = 60.96f;            // mode 2: the approach point behind the catch
constexpr float kCatchWhereHeSquared = 3716.1216f; // 60.96 cm off his catch's way: he catches where he is
constexpr float kApproachSquared = 929.0304f;      // 30.48 cm: in position
constexpr float kLastPasserMemory = 4.0f;
constexpr float kAwaitingReleaseAge = 3.0f;
constexpr int32_t kHandleForAirPass = 73;
constexpr int32_t kFacingWindow = 0x4000;
constexpr float kFullContact = 1.0f;
constexpr uint32_t kAnimPassing = 1u << 10;
constexpr uint32_t kAnimBit11 = 1u << 11;
constexpr uint32_t kCatchAnimFlags = (1u << 13) | (1u << 14) | (1u << 15) | (1u << 29);
constexpr uint32_t kAnimAlleyOopShot = 1u << 29;
constexpr uint32_t kClearedByPass = 0x2 | 0x400 | 0x800;
constexpr uint32_t kStyleB = kConInputFaceToward | kConInputFaceAway;
constexpr uint64_t kPassClearsMoveFlags = (1ull << 2) | (1ull << 3) | (1ull << 4);
constexpr uint32_t kConFlagReceiving = 0x10;
constexpr uint64_t kHoldStillForCatch = 1ull << 23;

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};

// An entity without a body reads as standing at the origin, so callers can index the result
// without a null test.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : kZero; }

bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

SimPlayer* AsPlayer(SimEntity* e) { return IsPlayer(e) ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

bool IsAiDriven(const SimEntity* e) { return e->control && (e->control->port == -1 || e->control->controlFlags != 0); }

uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

// Angles are 16-bit and wrap, so a difference has to be folded before it is compared. Facing
// 0x1000 against 0xF000 gives a raw -0xE000, which folds to 0x2000 and not to nearly a full turn.
int32_t AbsSigned16(int32_t a)
{
    const int32_t d = int32_t(int16_t(uint16_t(uint32_t(a) & 0xFFFFu)));
    return d < 0 ? -d : d;
}

// Floor distance: height is left out, and the result stays squared, so it must be compared with
// squared limits such as kApproachSquared.
float SquaredDist(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

int32_t HandleBall(const SimEntity* e)
{
    const SimPlayer* p = IsPlayer(e) ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
    const PlayerRecord* record = p ? p->record : nullptr;
    return Sim_GetEffectiveRating(Rst_GetGameRecord(record), kRstHandleBall,
                                  Rst_GetRatingByte(record, kRstHandleBall));
}


// Multiplying z by the offense's direction lets one test serve both ends. With direction -1, a
// passer at z -300 becomes 300 and a receiver at z 200 becomes -200, so the pass counts as going
// back. A player exactly at z 0 is on neither side.
bool IsFrontcourtToBackcourt(const SimEntity* passer, const SimEntity* receiver)
{
    if (g_SimGameState != kGameStateLive || !g_OffenseTeam || !g_OffenseTeam->gameState)
        return false;
    const float dir = float(g_OffenseTeam->gameState->Direction);
    return Pos(passer)[2] * dir > 0.0f && Pos(receiver)[2] * dir < 0.0f;
}

// Slots run from 1 to 5 and index the array directly, so other values are turned away. The slot's
// other flags are kept.
void SetPlaySlot(SimEntity* e, bool owned)
{
    SimPlayer* p = AsPlayer(e);
    if (!p || !p->team || !p->team->playState || p->slot < 1 || p->slot > 5)
        return;
    PlaySlot& s = p->team->playState->slots[p->slot];
    s.flags = owned ? (s.flags | kPlaySlotOwned) : (s.flags & ~kPlaySlotOwned);
}

// The data words as the record, copied out and back in.
ReceivePassData Load(const BhvWord* data)
{
    // This is a copy, so changes made to it are lost unless Store writes them back.
    ReceivePassData d;
    ZkMem_Copy(&d, data, sizeof d);
    return d;
}

void Store(BhvWord* data, const ReceivePassData& d) { ZkMem_Copy(data, &d, sizeof d); }

// One frame of the reception once it is not over.
uint32_t ReceiveStep(SimEntity* receiver, ReceivePassData* d);


// Awaiting means a reception on his stack while his hands are still empty and the bit 11 animation
// flag is clear.
bool IsAwaiting(SimPlayer* p)
{
    return !p->ent.attached && !(AnimFlags(&p->ent) & kAnimBit11) && Bhv_IsReceivingPass(p->ent.ai);
}

} // namespace

const BehaviorDescriptor g_BhvPassDesc = {Bhv_PassUpdate, Bhv_PassEnd, kBhvFlagPlaySlot | kBhvFlagBusy};
const BehaviorDescriptor g_BhvReceivePassDesc = {Bhv_ReceivePassUpdate, Bhv_ReceivePassEnd,
                                                 kBhvFlagPlaySlot | kBhvFlagBusy};
const BehaviorDescriptor g_BhvPassRequestDesc = {Bhv_PassRequestUpdate, nullptr, 0};

// ---------------------------------------------------------------------------
// The passer

int Bhv_StartPassTo(SimEntity* passer, SimEntity* receiver)
{
    if (!passer || !receiver || !passer->ai || passer == receiver || !g_SimBall)
        return 0;
    if (g_SimBall->holder != passer || !IsPlayer(passer))
        return 0;
    // One pass entry at a time: a repeated call returns 0 and leaves the running pass and its
    // receiver alone.
    if (Bhv_Find(passer->ai, &g_BhvPassDesc) || Mvs_IsLocked(receiver->move))
        return 0;
    if (Mvs_IsReboundMove(passer->move) || Mvs_IsStealAttempt(passer))
        return 0;
    if (IsFrontcourtToBackcourt(passer, receiver))
        return 0;
    BehaviorStackEntry* e = Bhv_Push(passer, &g_BhvPassDesc);
    // The scratch entry stands for a push that got no place on the stack, so nothing may be stored
    // in it.
    if (e == &g_BhvScratchEntry)
        return 0;
    // This word is all that Bhv_PassUpdate knows about the pass; the ball and the angle are looked
    // up afresh on each run.
    e->data[0].e = receiver;
    Hur_ClearTeamSlot(reinterpret_cast<SimPlayer*>(passer)->team, kHurSlotBestOption);
    if (IsAiDriven(passer) && passer->move)
        passer->move->passIdle = 0;
    return 1;
}

int Bhv_IsPassing(const AiRecord* ai) { return ai && Bhv_Find(ai, &g_BhvPassDesc) ? 1 : 0; }

// The pass is requested again on each run until the passing animation flag shows that the move has
// taken over; the entry then pops. A receiver locked in a move, or a ball that went to somebody
// else, ends it as well.
uint32_t Bhv_PassUpdate(SimEntity* passer, BhvWord* data)
{
    SimEntity* receiver = data[0].e.Get();
    ControlRecord* c = passer->control;
    MoveState* m = passer->move;
    const float contact = Bhv_GetContactStrength(passer);
    if (IsAiDriven(passer) && m)
        m->passIdle = 0;
    const SimBall* ball = g_SimBall;
    // A ball without a holder is accepted here while its state is a pass, so the release itself
    // does not count as losing the ball.
    if ((AnimFlags(passer) & kAnimPassing) || !ball || (ball->holder && ball->holder != passer) ||
        (!ball->holder && ball->state != kBallStatePass) || !IsPlayer(passer) || !receiver ||
        Mvs_IsLocked(receiver->move))
        return kBhvPop;
    // During a rebound or a steal attempt a passer rated below 73 waits with the entry kept on the
    // stack; from 73 upward he may pass out of that move.
    if ((Mvs_IsReboundMove(m) || Mvs_IsStealAttempt(passer)) && HandleBall(passer) < kHandleForAirPass)
        return 0;
    if (!c)
        return 0;
    const int32_t angle = Sim_GetAngleToEntity(passer, receiver);
    const SimPlayer* r = AsPlayer(receiver);
    // Within a quarter turn to either side the pass can go without turning further. Full contact,
    // a strength of 1 or more, sends him to the turning branch even if he faces his mate.
    if (contact < kFullContact && AbsSigned16(int32_t(Anim_GetFacing(passer)) - angle) <= kFacingWindow) {
        c->desiredSpeed = 0.0f;
        c->desiredHeading = 0;
        c->inputFlags &= ~kConInputTurnInPlace;
        // Lineup slots count from 1, so slot 1 gives kReqPassToSlot1 itself and slot 3 gives the
        // request two above it.
        c->requestedState = r ? kReqPassToSlot1 - 1 + r->slot : kReqNone;
    } else {
        c->desiredHeading = angle;
        c->desiredSpeed = 1.0f;
        c->inputFlags |= kConInputTurnInPlace;
        // Clearing the request keeps an earlier pass request from standing while he is still
        // turning.
        c->requestedState = kReqNone;
    }
    c->inputFlags &= ~kStyleB;
    if (m)
        m->stateFlags &= ~kPassClearsMoveFlags;
    return 0;
}

void Bhv_PassEnd(SimEntity* passer, BhvWord*)
{
    if (passer->move)
        passer->move->passIdle = 1;
}

// ---------------------------------------------------------------------------
// The receiver

void Bhv_StartReceivePass(SimEntity* receiver, const PassCatchPlan* plan)
{
    // A plan that arrives while a reception is running is dropped; changes to its timing go
    // through Bhv_RetimePassCatch.
    if (!receiver || !receiver->ai || !plan || Bhv_IsReceivingPass(receiver->ai))
        return;
    BehaviorStackEntry* e = Bhv_Push(receiver, &g_BhvReceivePassDesc);
    if (e == &g_BhvScratchEntry)
        return;
    ReceivePassData rec{};
    ReceivePassData* d = &rec;
    d->catchPoint[0] = plan->catchPoint[0];
    d->catchPoint[1] = 0.0f;
    d->catchPoint[2] = plan->catchPoint[2];
    d->catchHeading = uint32_t(plan->catchHeading) & 0xFFFFu;
    d->catchMoveStart = plan->catchMoveStart;
    d->catchTime = plan->catchTime;
    d->catchAnim = plan->catchAnim.Get();
    // With a catch planned at the receiver he counts as in position from the start, so ReceiveStep
    // skips the walk and lets him turn.
    d->state = plan->mode == kPassCatchToReceiver ? kReceivePassInPosition : 0;
    const int32_t h = int32_t(d->catchHeading);
    // For a catch in space the approach point lies 60.96 along the catch heading. With heading 0
    // and a catch at (100, 0, 200) it is (100, 0, 260.96).
    if (plan->mode == kPassCatchIntoSpace) {
        d->approach[0] = d->catchPoint[0] + kApproachLead * ZkMath_Sin(h);
        d->approach[1] = 0.0f;
        d->approach[2] = d->catchPoint[2] + kApproachLead * ZkMath_Cos(h);
        float hand[3] = {0.0f, 0.0f, 0.0f};
        // The hands point is the animation's ball point turned to the catch heading and scaled to
        // the receiver's size. Without an animation it stays at the catch point on the floor.
        if (const CatchAnimRecord* anim = plan->catchAnim.Get())
            Hur_TurnOffset(hand, anim->ballPoint, h);
        for (int i = 0; i < 3; ++i)
            d->hands[i] = d->catchPoint[i] + receiver->scale * hand[i];
    } else {
        for (int i = 0; i < 3; ++i)
            d->approach[i] = d->hands[i] = d->catchPoint[i];
    }
    // The plan has to be in the data words before the stack is run below, because
    // Bhv_ReceivePassUpdate loads it from there.
    Store(e->data, rec);
    AiRecord* ai = receiver->ai;
    ai->pendingCatchTime = plan->catchTime;
    ZkMem_Copy(ai->passPlan, plan->target, sizeof ai->passPlan);
    // This flag, the hold-still flag and the slot ownership set below are taken back in
    // Bhv_ReceivePassEnd; a change to one side needs the other.
    if (receiver->control)
        receiver->control->controlFlags |= kConFlagReceiving;
    if (receiver->move)
        receiver->move->stateFlags |= kHoldStillForCatch;
    SetPlaySlot(receiver, true);
    Bhv_RunEntityStack(receiver);
}

int Bhv_IsReceivingPass(const AiRecord* ai) { return ai && Bhv_Find(ai, &g_BhvReceivePassDesc) ? 1 : 0; }

BehaviorStackEntry* Bhv_FindPassReceiverEntry(AiRecord* ai)
{
    if (!ai)
        return nullptr;
    // Searching upward from index 0 makes the first match the lowest entry; the second bound keeps
    // the index inside the array.
    for (int i = 0; i < ai->stackDepth && i < kBhvStackSlots; ++i)
        if (ai->stack[i].descriptor.Get() == &g_BhvReceivePassDesc)
            return &ai->stack[i];
    return nullptr;
}

// More than a query: once the time is up it also changes the ball state and the users' control
// modes. The catch gets a frame of grace: with a catch time of 10.00 and frames of 0.02, it is
// still open at 10.01 and over at 10.03.
int Bhv_IsPassReceptionOver(SimEntity* receiver, BhvWord* data)
{
    if (receiver->attached)
        return 1;
    if (!(Load(data).catchTime < g_SimTime - g_SimFrameDt))
        return 0;
    // Nobody caught it: a loose ball, and the users play on by themselves.
    if (g_SimBall && !g_SimBall->holder)
        Sim_SetBallState(g_SimBall, kBallStateLoose);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control && p->ent.control->port != -1 && p->ent.control->mode == kConModePasser)
            Con_SetAutoMode(p);
    return 1;
}

uint32_t Bhv_ReceivePassUpdate(SimEntity* receiver, BhvWord* data)
{
    // The record is not written back on this path, since the entry is being popped.
    if (Bhv_IsPassReceptionOver(receiver, data))
        return kBhvPop | kBhvRunAgain;
    ReceivePassData rec = Load(data);
    const uint32_t result = ReceiveStep(receiver, &rec);
    Store(data, rec);
    return result;
}

namespace {

// Takes the reception one step further: once the catch animation plays it leaves him alone, from
// the planned start time it tries the catch, and until a catch starts it walks him and then turns
// him. Changes go into the caller's copy, which is stored afterwards.
uint32_t ReceiveStep(SimEntity* receiver, ReceivePassData* d)
{
    ControlRecord* c = receiver->control;
    receiver->ai->flags |= kAiFlagRunNextFrame;
    if (!c)
        return 0;
    c->inputFlags &= ~kClearedByPass;
    if (Mvs_IsCatching(receiver->move))
        return 0;
    const float* at = Pos(receiver);
    // The catch may have drifted out of reach by now. If he is more than 60.96 off its path, the
    // catch point moves to where he stands, and the catch starts there.
    if (g_SimTime >= d->catchMoveStart) {
        const auto* anim = static_cast<const CatchAnimRecord*>(d->catchAnim.Get());
        if (Mvs_GetCatchWayGap(receiver, anim, int32_t(d->catchHeading), d->catchPoint[0], d->catchPoint[2]) >
            kCatchWhereHeSquared) {
            d->catchPoint[0] = at[0];
            d->catchPoint[2] = at[2];
        }
        // If the catch cannot start yet, control falls through to walking or turning, and the next
        // run tries again.
        if (Mvs_StartCatch(receiver, anim, int32_t(d->catchHeading), d->catchTime, d->catchPoint[0],
                           d->catchPoint[2]))
            return 0;
    }
    // Being in position is latched in the state word: after coming within 30.48 once he does not
    // walk back if he is pushed away.
    if (!(d->state & kReceivePassInPosition)) {
        if (SquaredDist(at, d->approach) > kApproachSquared) {
            c->desiredHeading = Sim_GetAngleToPoint(receiver, d->approach);
            c->inputFlags = (c->inputFlags & ~kConInputSprint) | ((d->state & kReceivePassSprint) ? kConInputSprint : 0u);
            c->desiredSpeed = 1.0f;
            c->inputFlags &= ~kClearedByPass;
            return 0;
        }
        d->state |= kReceivePassInPosition;
    }
    c->desiredHeading = int32_t(d->catchHeading);
    c->inputFlags |= kConInputTurnInPlace;
    c->inputFlags &= ~kStyleB;
    c->desiredSpeed = 1.0f;
    return 0;
}

} // namespace

void Bhv_ReceivePassEnd(SimEntity* receiver, BhvWord*)
{
    if (receiver->control) {
        receiver->control->inputFlags &= ~kConInputTurnInPlace;
        receiver->control->controlFlags &= ~kConFlagReceiving;
    }
    // A ball still in flight when its reception ends is set dead. After a timeout
    // Bhv_IsPassReceptionOver has already asked for the loose state.
    if (g_SimBall && g_SimBall->state == kBallStatePass)
        Sim_SetBallState(g_SimBall, kBallStateDead);
    if (receiver->move)
        receiver->move->stateFlags &= ~kHoldStillForCatch;
    SetPlaySlot(receiver, false);
    Bhv_UpdateInboundPlayer(receiver);
}

// Moves the end of the reception and leaves the start of the catch move where it was;
// Bhv_RetimePassCatch moves both.
int Bhv_DelayPassCatch(SimEntity* player, float seconds)
{
    BehaviorStackEntry* e = player ? Bhv_Find(player->ai, &g_BhvReceivePassDesc) : nullptr;
    if (!e)
        return 0;
    ReceivePassData d = Load(e->data);
    d.catchTime += seconds;
    Store(e->data, d);
    return 1;
}

// The catch move start shifts by the same amount, so the lead between the two is kept. With a
// catch at 10.0, a move start at 9.4 and a new arrival at 10.3, the move starts at 9.7.
int Bhv_RetimePassCatch(SimEntity* player, float arrival)
{
    BehaviorStackEntry* e = player ? Bhv_Find(player->ai, &g_BhvReceivePassDesc) : nullptr;
    if (!e)
        return 0;
    ReceivePassData d = Load(e->data);
    const float shift = arrival - d.catchTime;
    // A shift of no more than a frame changes nothing but still returns 1, because there is a
    // reception.
    if (!(std::fabs(shift) > g_SimFrameDt))
        return 1;
    d.catchTime = arrival;
    d.catchMoveStart += shift;
    Store(e->data, d);
    // The arrival time is also held in the AI record and by the catch move, so both must follow
    // the entry.
    player->ai->pendingCatchTime = arrival;
    Mvs_RetimeCatch(player, arrival);
    return 1;
}

// The output is filled in both cases, so the return value alone tells a catch point from the
// player's own position.
int Bhv_GetPassCatchPoint(const SimEntity* player, float* out)
{
    const BehaviorStackEntry* e = player ? Bhv_Find(static_cast<const AiRecord*>(player->ai), &g_BhvReceivePassDesc)
                                         : nullptr;
    const ReceivePassData d = e ? Load(e->data) : ReceivePassData{};
    const float* from = e ? d.hands : Pos(player);
    for (int i = 0; i < 3; ++i)
        out[i] = from[i];
    return e ? 1 : 0;
}

int Bhv_IsOffenseAwaitingPass()
{
    for (SimPlayer* p = g_OffenseTeam ? g_OffenseTeam->firstPlayer : nullptr; p; p = p->nextTeammate)
        if (IsAwaiting(p))
            return 1;
    return 0;
}

int Bhv_IsAnyoneAwaitingPass()
{
    const SimBall* ball = g_SimBall;
    // A free ball released more than 3 seconds ago is no longer awaited, even if a reception is
    // still on some stack.
    if (ball && !ball->holder && ball->state == kBallStateFree && g_SimTime - ball->releaseTime > kAwaitingReleaseAge)
        return 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (IsAwaiting(p))
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Asking for the ball

void Bhv_RequestPassFrom(SimEntity* holder, SimEntity* requester)
{
    // The first requester stays: while a request is on the holder's stack, later ones are ignored.
    if (!holder || !holder->ai || Mvs_IsCatching(holder->move) || Bhv_Find(holder->ai, &g_BhvPassRequestDesc))
        return;
    BehaviorStackEntry* e = Bhv_Push(holder, &g_BhvPassRequestDesc);
    if (e != &g_BhvScratchEntry)
        e->data[0].e = requester;
}

SimEntity* Bhv_GetPassRequester(SimEntity* player)
{
    const BehaviorStackEntry* e = player ? Bhv_Find(player->ai, &g_BhvPassRequestDesc) : nullptr;
    return e ? e->data[0].e.Get() : nullptr;
}

// Losing the ball ends the request. Until then it is set again on each run, and the pass move
// finds its target through Bhv_GetPassRequester.
uint32_t Bhv_PassRequestUpdate(SimEntity* holder, BhvWord*)
{
    if (!g_SimBall || g_SimBall->holder != holder)
        return kBhvPop;
    if (holder->control)
        holder->control->requestedState = kReqRequestedPass;
    return 0;
}

// ---------------------------------------------------------------------------
// The catch and its notice

void Bhv_CatchBallContact(SimEntity* player, SimBall* ball, uint32_t, float*)
{
    if (!player || !ball)
        return;
    // A catch animation past its catch event no longer takes the ball.
    if ((AnimFlags(player) & kCatchAnimFlags) && Mvs_IsCatchWindowPast(player))
        return;
    // The ball is reported as received before the player test, so an entity that is no player gets
    // this event and nothing more.
    EVT_BallReceived(player, ball);
    SimPlayer* p = AsPlayer(player);
    if (!p)
        return;
    REF_RecordShotAttempt(p);
    g_ShotIsThree = 0;
    // In an alley-oop the catch is also the shot, so the shot is announced here, after
    // g_ShotIsThree has been reset.
    if (Mvs_IsAlleyOopFinish(player) || (AnimFlags(player) & kAnimAlleyOopShot))
        EVT_ShotInitiated(ball, p);
}

// The passer is remembered together with a 4-second timer, and an inbound still pending is
// cleared.
void Bhv_NotePassReceived(SimEntity* receiver, SimEntity* passer)
{
    if (!receiver || !receiver->ai)
        return;
    receiver->ai->lastPasser = passer;
    receiver->ai->lastPasserTimer = kLastPasserMemory;
    Bhv_ClearInboundPending();
}

float Bhv_GetContactStrength(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0.0f;
    // A bump counts while its word is set or its window runs. With a bump at 10.0 and a window of
    // 0.5 it still counts at 10.4 and no longer at 10.5.
    const bool active = m->bumpWord != 0 || g_SimTime - m->bumpTime < m->bumpWindow;
    return active ? m->bumpValue : 0.0f;
}
