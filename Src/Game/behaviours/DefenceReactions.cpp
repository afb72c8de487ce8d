// The short reactions pushed over the defender behaviour: the crossover's
// outcomes (frozen, beaten and recovering, falling), going for the ball
// (pressing the dribble, poking, jumping the dribble, cutting off a pass), the
// block gamble, the intentional foul and holding a help position. Each drives
// the player through his control record and pops itself when done.
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/ReboundPositioning.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"

using namespace defence;

// Each descriptor ties an update to a shared end callback, and the update steers through the
// control record, returning 0 to stay on the stack or kBhvPop to leave it. The start functions
// push an entry and fill its data words, which the update then reads as its only memory between
// frames. The crossover reactions share one layout: word 0 is the end of the delay, word 1 the end
// of a stall, word 2 the handler and words 3 to 5 the recovery point. Moves such as a steal or
// block are only requested here, often in the same frame as the pop.
const BehaviorDescriptor g_BhvCrossoverStall = {Bhv_CrossoverStallUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvCrossoverRecover = {Bhv_CrossoverRecoverUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvCrossoverFall = {Bhv_CrossoverFallUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvPressDribble = {Bhv_PressDribbleUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvPoke = {Bhv_PokeUpdate, Bhv_DefenceReactionEnd, 0};
// This one needs no end callback, because its update clears turn-in-place before any later exit
// and never sets it.
const BehaviorDescriptor g_BhvJumpDribble = {Bhv_JumpDribbleUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvInterceptPass = {Bhv_InterceptPassUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvBlockAttempt = {Bhv_BlockAttemptUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvIntentionalFoul = {Bhv_IntentionalFoulUpdate, Bhv_DefenceReactionEnd, 0};
const BehaviorDescriptor g_BhvHelpHold = {Bhv_HelpHoldUpdate, Bhv_DefenceReactionEnd, 0};

namespace {

// The start functions add this to the moment the reaction takes hold, not to the moment of the
// push, so a longer delay also moves the lockout's end.
constexpr float kLockout = 3.0f;

// By x = the defender's Defense minus the handler's Handle Ball.
const float kStallDelay1[][2] = {{-30, 0.3f}, {-10, 0.4f}, {-5, 0.5f}, {0, 0.6f}, {10, 0.667f}, {20, 0.7f}, {40, 0.725f}};
const float kStallDelay2[][2] = {{-30, 0.3f}, {-20, 0.5f}, {-10, 0.6f}, {0, 0.667f}, {10, 0.667f}, {20, 0.7f}, {40, 0.725f}};
const float kStallDelay0[][2] = {{-40, 0.1f}, {-20, 0.2f}, {-5, 0.3f}, {0, 0.335f}, {10, 0.4f}, {40, 0.6f}, {50, 0.667f}};
// Stall times shrink as the gap grows while the delays above lengthen, so a better defender is
// caught later and for less time. At gap 0 on level 1 the delay is 0.6 and the stall 0.5, ending
// 1.1 after the push unless the crossover has less than 0.6 left.
const float kStallTime1[][2] = {{-30, 0.65f}, {-10, 0.6f}, {-5, 0.55f}, {0, 0.5f}, {10, 0.35f}, {20, 0.25f}, {40, 0.1f}};
const float kStallTime2[][2] = {{-30, 0.55f}, {-20, 0.5f}, {-10, 0.45f}, {0, 0.4f}, {10, 0.35f}, {20, 0.3f}, {40, 0.25f}};
const float kStallTime0[][2] = {{-40, 0.75f}, {-20, 0.7f}, {-5, 0.675f}, {0, 0.655f}, {10, 0.45f}, {40, 0.4f}, {50, 0.2f}};
const float kRecoverSide[][2] = {{-40, 45.72f},  {-20, 38.1f},   {-10, 24.384f}, {-1, 15.24f}, {0, -15.24f},
                                 {1, -15.24f},   {10, -24.384f}, {20, -38.1f},   {40, -60.96f}};

float RatingGap(SimEntity* e, SimEntity* h) { return Rating(e, kRstDefense) - Rating(h, kRstHandleBall); }

// The handler's first entity word (the ball he holds) is zero: he has let go.
bool HandlerGone(const BhvWord* data)
{
    // The word is a handle, so it is resolved and tested for null before the first word is read.
    const SimEntity* h = data[2].e.Get();
    return !h || Sim_GetFirstWord(h) == 0;
}

bool StartsCrossoverReaction(SimEntity* e)
{
    // A stall or recovery already on the stack refuses a new reaction, which keeps a second
    // crossover from restarting its timers.
    return LivePlay() && e && e->ai && !Bhv_Find(e->ai, &g_BhvCrossoverRecover) && !Bhv_Find(e->ai, &g_BhvCrossoverStall);
}

BehaviorStackEntry* PushCrossover(SimEntity* e, SimEntity* h, const BehaviorDescriptor* desc)
{
    // Only words 2 and 6 are filled here. The caller must set word 0, and for a stall or recovery
    // the other words its update reads.
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    entry->data[2].e = h;
    entry->data[6].u = (Input(e) & kConInputFacingModeMask) != 0 ? 1u : 0u;
    return entry;
}

void ClearMotionBits(ControlRecord* c)
{
    Bhv_SetInputFlags(c, 0u, kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask);
}

bool HelpReported(SimEntity* e)
{
    SimPlayer* p = AsPlayer(e);
    // A reported value of -1 stands for no report. Any other value, even 0, counts as one.
    return p && Hur_GetReportedValue(p, p, kHurSlotHelpDefence) != -1.0f;
}

// The control record is used without a check, so a caller must know the entity has one.
void RequestState(SimEntity* e, int32_t state) { e->control->requestedState = state; }

} // namespace

// The control record outlives the stack entry, so a turn-in-place bit left set by an update would
// carry over into the next behaviour.
void Bhv_DefenceReactionEnd(SimEntity* e, BhvWord*)
{
    if (e && e->control)
        SetTurnInPlace(e->control, false);
}

float Bhv_GetCrossoverStallDelay(SimEntity* e, SimEntity* h)
{
    const float x = RatingGap(e, h);
    float delay;
    switch (Skill()) {
    case 1:
        delay = Hur_EvalCurve(kStallDelay1, x);
        break;
    case 2:
        delay = Hur_EvalCurve(kStallDelay2, x);
        break;
    default:
        delay = Hur_EvalCurve(kStallDelay0, x);
        break;
    }
    // The delay is capped by what is left of the handler's crossover. A curve value of 0.6 with
    // 0.4 remaining gives 0.4, so the reaction cannot begin after the move is over.
    return std::fmin(delay, Mvs_GetCrossoverTimeLeft(h));
}

float Bhv_GetCrossoverStallTime(SimEntity* e, SimEntity* h)
{
    const float x = RatingGap(e, h);
    switch (Skill()) {
    case 1:
        return Hur_EvalCurve(kStallTime1, x);
    case 2:
        return Hur_EvalCurve(kStallTime2, x);
    default:
        return Hur_EvalCurve(kStallTime0, x);
    }
}

void Bhv_StartCrossoverStall(SimEntity* e, SimEntity* h)
{
    if (!StartsCrossoverReaction(e) || !h)
        return;
    BehaviorStackEntry* entry = PushCrossover(e, h, &g_BhvCrossoverStall);
    entry->data[0].f = Now() + Bhv_GetCrossoverStallDelay(e, h);
    // Word 1 builds on word 0, so the delay must be stored first.
    entry->data[1].f = entry->data[0].f + Bhv_GetCrossoverStallTime(e, h);
    e->ai->crossoverLockout = entry->data[0].f + kLockout;
}

void Bhv_StartCrossoverRecover(SimEntity* e, SimEntity* h)
{
    if (!StartsCrossoverReaction(e) || !h)
        return;
    BehaviorStackEntry* entry = PushCrossover(e, h, &g_BhvCrossoverRecover);
    entry->data[0].f = Now() + Bhv_GetCrossoverStallDelay(e, h);
    e->ai->crossoverLockout = entry->data[0].f + kLockout;
    const int32_t fh = Facing(h);
    // Angles use 65536 units to the turn, so 0x4000 is 90 degrees. Bit 1 of the handler's move
    // flags picks the side.
    const int32_t side = MoveBit(h, 1) ? fh - 0x4000 : fh + 0x4000;
    // The draw scales the side offset between a quarter and the whole of it. At gap -20 the width
    // runs from about 131.4 to 160.0, and at gap 20 from about 112.4 down to 83.8.
    const float w = Hur_EvalCurve(kRecoverSide, RatingGap(e, h)) * (0.25f + 0.75f * Draw()) + 121.92f;
    const float* hp = Sim_GetEntityPosition(h);
    const float* ep = Sim_GetEntityPosition(e);
    const float dx = ep[0] - hp[0], dy = ep[1] - hp[1], dz = ep[2] - hp[2];
    const float reach = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The point lies ahead of the handler by the present distance between the two, then sideways
    // by w. With the handler facing 0, a reach of 150 and the side at +0x4000, it is 150 further
    // along z and w further along x.
    entry->data[3].f = hp[0] + ZkMath_Sin(fh) * reach + ZkMath_Sin(side) * w;
    entry->data[4].f = hp[1];
    entry->data[5].f = hp[2] + ZkMath_Cos(fh) * reach + ZkMath_Cos(side) * w;
    EVT_CrossoverBite(AsPlayer(h), AsPlayer(e));
}

void Bhv_StartCrossoverFall(SimEntity* e, SimEntity* h)
{
    if (!StartsCrossoverReaction(e) || !h)
        return;
    BehaviorStackEntry* entry = PushCrossover(e, h, &g_BhvCrossoverFall);
    entry->data[0].f = Now();
    e->ai->crossoverLockout = Now() + kLockout;
    // The move has to start here, because the update pops as soon as no crossover fall is active.
    Mvs_StartCrossoverFall(e, 0);
}

// He is frozen simply because the update touches no controls. The entry goes at the end time in
// word 1, or sooner if the handler lets go or his crossover animation ends.
uint32_t Bhv_CrossoverStallUpdate(SimEntity*, BhvWord* data)
{
    if (HandlerGone(data))
        return kBhvPop;
    if (Now() < data[1].f)
        return Mvs_HasCrossoverAnim(data[2].e.Get()) ? 0u : kBhvPop;
    return kBhvPop;
}

uint32_t Bhv_CrossoverRecoverUpdate(SimEntity* e, BhvWord* data)
{
    if (HandlerGone(data))
        return kBhvPop;
    SimEntity* h = data[2].e.Get();
    // During the delay he does nothing yet, and if the crossover animation ends first the recovery
    // is dropped without steering or counting.
    if (Now() < data[0].f)
        return Mvs_HasCrossoverAnim(h) ? 0u : kBhvPop;
    const float point[3] = {data[3].f, data[4].f, data[5].f};
    Bhv_SteerToPoint(e, point, 1.0f);
    TakeStance(e->control);
    SetRunning(e->control, false);
    // He runs until he is within 76.2 of the point, but for no longer than 0.26 past the delay, so
    // a point he cannot reach does not hold him.
    if (DistTo(e, point) > 76.2f && Now() <= data[0].f + 0.26f)
        return 0;
    // 0x8000 is half a turn, and ending more than 45 degrees from it adds to the count that
    // kFooledByCount reads at later crossovers. The early pops above skip this.
    if (std::abs(Sim_GetAngleOffBasketLine(h, e) - 0x8000) > Deg(45.0f))
        ++e->ai->crossoverCount;
    return kBhvPop;
}

uint32_t Bhv_CrossoverFallUpdate(SimEntity*, BhvWord*) { return Mvs_IsCrossoverFallActive() ? 0u : kBhvPop; }

uint32_t Bhv_PressDribbleUpdate(SimEntity* e, BhvWord*)
{
    e->ai->flags |= kAiFlagRunNextFrame;
    SimEntity* h = Holder();
    if (!h || !LivePlay())
        return kBhvPop;
    ControlRecord* c = e->control;
    // Last frame's bits are cleared before the next exit test, so a pop there does not leave him
    // sprinting or locked in a facing mode.
    ClearMotionBits(c);
    if (!Bhv_IsLiveDribbleAnim(h) || (e->move && e->move->contactFlag))
        return kBhvPop;
    Bhv_MirrorRunning(e, h);
    float p[3];
    Mvs_GetDribblePoint(h, p);
    // The path test picks one of two headings, straight at the handler or towards the attacked
    // basket.
    SetHeading(c, Court_IsPlayerOnPath(e, h, p) ? BearingTo(e, Sim_GetEntityPosition(h)) : Phy_GetAngleToAttackedBasket(e));
    SetSpeed(c, 1.0f);
    SetFacingMode(c, kConInputFaceAway);
    Bhv_MirrorRunning(e, h);
    SetFacingTarget(c, kConInputFacingBasket);
    return 0;
}

uint32_t Bhv_PokeUpdate(SimEntity* e, BhvWord* data)
{
    ControlRecord* c = e->control;
    SetTurnInPlace(c, false);
    // A move in progress is left to finish before any of the exits below are tried.
    if (Mvs_TestAnimStateBit0(e))
        return 0;
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    if (!LivePlay() || HelpReported(e) || !h || AnimBit(e, 12) || (ColFlags(e) & kColFlagPostContact)) {
        SetSpeed(c, 0.0f);
        return kBhvPop;
    }
    if (Now() - data[0].f > 1.2f)
        return kBhvPop;
    const float d = DistTo(e, Sim_GetBallPosition());
    // The reach limit works out at 164.592. Beyond it the ball is too far away to be worth
    // chasing.
    if (d > 4.5f * kFoot * 1.2f)
        return kBhvPop;
    const float re = e->ai->bodyRadius;
    const float rh = h->ai ? h->ai->bodyRadius : 0.0f;
    const int32_t toBall = BearingTo(e, Sim_GetBallPosition());
    // He closes in only while both the ball and the body are out of range. At scale 1 the ball
    // limit is 146.304, and with radii of 30 each the bodies must be more than 63 apart.
    if (d > 4.8f * kFoot * e->scale && Dist(e, h) > 1.05f * (re + rh)) {
        SetHeading(c, toBall);
        SetSpeed(c, 1.0f);
        ClearFacing(c);
        return 0;
    }
    if (Bhv_AbsAngleDiff(toBall, Facing(e)) <= Deg(90.0f)) {
        SetSpeed(c, 0.0f);
        // Until his animation allows the move and he is unlocked, he stands and waits here, with
        // the 1.2 limit above still running.
        if (AnimBit(e, 4) && !MoveLocked(e)) {
            RequestState(e, kReqDefensiveMove);
            // Zeroing the start time makes the timeout test true once the clock is past 1.2, so
            // the entry pops after the requested move has played and does not poke twice.
            data[0].f = 0.0f;
        }
        return 0;
    }
    SetTurnInPlace(c, true);
    SetSpeed(c, 0.3f);
    SetHeading(c, toBall);
    ClearFacing(c);
    return 0;
}

uint32_t Bhv_JumpDribbleUpdate(SimEntity* e, BhvWord* data)
{
    if (!LivePlay())
        return kBhvPop;
    ControlRecord* c = e->control;
    ClearMotionBits(c);
    // Zero in word 0 marks that the jump has been made, and from then on the entry only waits for
    // the animation state to clear.
    if (data[0].f == 0.0f)
        return Mvs_TestAnimStateBit0(e) ? 0u : kBhvPop;
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    // The time the reach needs to make contact is taken off the 0.8 limit. With a contact time of
    // 0.3 he tries from wherever he is after 0.5.
    if (!h || Now() - data[0].f > 0.8f - g_StealReachContactTime) {
        RequestState(e, kReqDefensiveMove);
        return kBhvPop;
    }
    const float point[3] = {data[1].f, data[2].f, data[3].f};
    if (DistTo(e, point) > 24.384f) {
        SetSpeed(c, 1.0f);
        SetHeading(c, BearingTo(e, point));
        return 0;
    }
    data[0].f = 0.0f;
    int32_t f = Facing(h);
    // He is snapped to the handler's facing, or to the opposite one when in front of him. A facing
    // of 0xC000 plus 0x8000 is 0x14000, which the mask brings back to 0x4000.
    if (Sim_IsInFrontOf(e, h))
        f += 0x8000;
    Anim_SetFacing(e, f & 0xFFFF);
    SetSpeed(c, 1.0f);
    SetHeading(c, f);
    RequestState(e, kReqDefensiveMove);
    return 0;
}

int Bhv_StartInterceptPass(SimEntity* e, float length, const float* target)
{
    if (!e || !e->ai || !target || !LivePlay() || Bhv_Find(e->ai, &g_BhvInterceptPass))
        return 0;
    e->ai->flags |= kAiFlagRunNextFrame;
    float u[3] = {Sim_GetBallPosition()[0] - target[0], 0.0f, Sim_GetBallPosition()[2] - target[2]};
    const float len = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    // When the ball is exactly over the target the direction stays zero, which avoids a division
    // by zero and makes the target itself the point.
    if (len > 0.0f) {
        u[0] /= len;
        u[2] /= len;
    }
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvInterceptPass);
    // The point is 68.58 from the target towards the ball, so he meets the pass ahead of its
    // destination. The height is the target's own, since u[1] is zero.
    for (int i = 0; i < 3; ++i)
        entry->data[i].f = target[i] + u[i] * 2.25f * kFoot;
    entry->data[3].u = length >= 1219.2f ? 1u : 0u;
    return 1;
}

uint32_t Bhv_InterceptPassUpdate(SimEntity* e, BhvWord* data)
{
    // The entry lasts only as long as the pass, so a catch, a deflection or a loose ball ends it
    // through the ball's state.
    if (!g_SimBall || g_SimBall->state != kBallStatePass)
        return kBhvPop;
    ControlRecord* c = e->control;
    const float left = g_SimBall->expectedArrival - Now();
    const float point[3] = {data[0].f, data[1].f, data[2].f};
    const float d = DistTo(e, point);
    SimPlayer* r = g_SimBall->passReceiver;
    bool open = false;
    if (r) {
        const int32_t toBall = BearingTo(&r->ent, Sim_GetBallPosition());
        const int32_t toMe = BearingTo(&r->ent, Sim_GetEntityPosition(e));
        // Seen from the receiver, he must be within 90 degrees of the ball's direction, that is on
        // the ball's side. Without a receiver this stays false and no steal is requested.
        open = Bhv_AbsAngleDiff(toBall, toMe) < 0x4000;
    }
    // Near the point or late in the flight he turns to the ball. Otherwise he runs flat out for
    // the point.
    if (d < 45.72f || left <= 0.4f) {
        SetTurnInPlace(c, true);
        SetRunning(c, false);
        SetHeading(c, BearingTo(e, Sim_GetBallPosition()));
        SetSpeed(c, 1.0f);
    } else {
        Bhv_SteerArriveFullSpeed(e, point);
        SetRunning(c, true);
    }
    if (open && !(AnimFlags(e) & 0x380u) && left < 0.4f) {
        SetSpeed(c, 0.0f);
        SetTurnInPlace(c, false);
        // At 304.8 or more the steal is not requested, but the entry still pops, so he gets one
        // decision per pass.
        if (d < 304.8f)
            RequestState(e, kReqSteal);
        return kBhvPop;
    }
    return 0;
}

// The defender's two report subscriptions start their behaviours here when
// the message section finds his report: the crash-boards report sends him
// after the ball in the air, the gamble report starts the block attempt
// (and runs his stack next frame whether it started or not).
int Bhv_StartReportedAction(SimEntity* entity, int slot)
{
    if (!entity || !entity->ai)
        return 0;
    switch (slot) {
    case kHurSlotCrashBoards:
        if (Bhv_Find(entity->ai, &g_BhvReboundDesc))
            return 0;
        Bhv_StartRebound(entity, g_SimBall);
        // The stack is searched again because the rebound behaviour may not have started, and 1 is
        // returned only when its entry is really there.
        return Bhv_Find(entity->ai, &g_BhvReboundDesc) ? 1 : 0;
    case kHurSlotGamble: {
        const int started = Bhv_StartBlockAttempt(entity);
        entity->ai->flags |= kAiFlagRunNextFrame;
        return started;
    }
    default:
        return 0;
    }
}

int Bhv_StartBlockAttempt(SimEntity* e)
{
    if (!e || !e->ai || !LivePlay() || Bhv_Find(e->ai, &g_BhvBlockAttempt))
        return 0;
    Bhv_Push(e, &g_BhvBlockAttempt);
    return 1;
}

uint32_t Bhv_BlockAttemptUpdate(SimEntity* e, BhvWord*)
{
    SimPlayer* p = AsPlayer(e);
    // His own gamble report must hold at 0.8 or more in every update, otherwise the attempt is
    // dropped without a block.
    if (!p || Hur_GetReportedValue(p, p, kHurSlotGamble) < 0.8f)
        return kBhvPop;
    ControlRecord* c = e->control;
    // In a post-up pivot he skips the turning and the draws and requests the block at once.
    if (!Mvs_IsPostUpPivot(e)) {
        SetFacingTarget(c, kConInputFacingMan);
        ClearFacing(c);
        SetRunning(c, false);
        SetTurnInPlace(c, false);
        const int32_t toBall = BearingTo(e, Sim_GetBallPosition());
        if (Bhv_AbsAngleDiff(toBall, Facing(e)) > Deg(90.0f)) {
            SetHeading(c, toBall);
            SetTurnInPlace(c, true);
            SetSpeed(c, 0.15f);
            return 0;
        }
        SimEntity* holder = Holder();
        // Once the shot has left the hand there is no holder, so the last holder stands in as the
        // man to read.
        SimEntity* s = holder ? holder : (g_SimBall ? g_SimBall->lastHolder : nullptr);
        if (AnimBit(s, 13)) {
            SetRunning(c, true);
        } else if (AnimBit(s, 14)) {
            if (Draw() < 0.6f)
                SetRunning(c, true);
        } else if (holder) {
            const float r = Draw();
            // A higher Fouling rating makes him wait more often. At 66 the draw must reach about
            // 0.667, and a holder with his feet behind the three-point line fails whatever the
            // draw. A failed try returns 0, so he draws again at the next update unless animation
            // bit 4 lets him through.
            const bool goes = r >= Rating(e, kRstFouling) / 99.0f && !REF_AreFeetBehindThreePointLine(AsPlayer(holder));
            if (!goes && !AnimBit(e, 4)) {
                SetSpeed(c, 0.0f);
                return 0;
            }
        }
    }
    RequestState(e, kReqBlock);
    return kBhvPop;
}

uint32_t Bhv_IntentionalFoulUpdate(SimEntity* e, BhvWord* data)
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    if (!LivePlay() || !h)
        return kBhvPop;
    if (AnimBit(h, 13) && h->collision) {
        float sum = 0.0f;
        for (float v : h->collision->contest)
            sum += v;
        // While the holder shows animation bit 13, a contest sum below 0.45 calls the foul off.
        if (sum < 0.45f)
            return kBhvPop;
    }
    ControlRecord* c = e->control;
    SetTurnInPlace(c, false);
    ClearFacing(c);
    // Running out of time forces the foul request instead of cancelling it, and this is tested
    // before the distance. The poke simply gives up at the same limit.
    if (Now() - data[0].f > 1.2f) {
        RequestState(e, kReqIntentionalFoul);
        return kBhvPop;
    }
    e->ai->flags |= kAiFlagRunNextFrame;
    const float d = Dist(e, h);
    const int32_t toHolder = BearingTo(e, Sim_GetEntityPosition(h));
    // The chase is abandoned beyond 219.456, and he is stopped first so that the old speed does
    // not carry on.
    if (d > 6.0f * kFoot * 1.2f) {
        SetSpeed(c, 0.0f);
        SetTurnInPlace(c, false);
        return kBhvPop;
    }
    if (d > 3.5f * kFoot * e->scale) {
        SetHeading(c, toHolder);
        SetSpeed(c, 1.0f);
        return 0;
    }
    // 0xe39 is 3641 units, about 20 degrees. He turns on the spot until he faces the holder that
    // closely, and only then asks for the foul.
    if (Bhv_AbsAngleDiff(Facing(e), toHolder) >= 0xe39) {
        SetHeading(c, toHolder);
        SetTurnInPlace(c, true);
        SetSpeed(c, 1.0f);
        return 0;
    }
    RequestState(e, kReqIntentionalFoul);
    return kBhvPop;
}

uint32_t Bhv_HelpHoldUpdate(SimEntity* e, BhvWord*)
{
    ControlRecord* c = e->control;
    SetTurnInPlace(c, false);
    float b[3];
    Basket(b);
    // The stance is taken only when the basket falls inside the view cone. Otherwise the facing
    // bits stay as they were.
    if (Sim_IsPointInViewCone(e, b, 0xa000))
        TakeStance(c);
    e->ai->flags |= kAiFlagRunNextFrame;
    // He stands still while his help report lasts and a player holds the ball. A pass or shot
    // leaves no holder and so ends the hold.
    if (HelpReported(e) && Holder()) {
        SetSpeed(c, 0.0f);
        return 0;
    }
    return kBhvPop;
}
