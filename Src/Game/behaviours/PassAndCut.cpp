/*
 * Runs the two-man plays around the ball handler: a give-and-go whose mate may come to the ball, a
 * short step away, and a partner play in which the handler works with one team-mate and then
 * another. The start functions push a descriptor and fill the entry's data words, and the matching
 * update reads those words back, so both must agree on the layout. The updates stop the player
 * before they choose a move, start a pass or pop. The end callbacks take back the slot mark or
 * step hold made at the start.
 */
#include "Game/behaviours/PassAndCut.h"

#include <cmath>

#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/moves/PassMoves.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/HandlerTactics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"

namespace {

// Times are in seconds and distances in centimetres, 304.8 being 10 ft.
constexpr float kDeadline = 2.5f;
constexpr float kComeDeadline = 3.0f;
constexpr float kDeepBackcourt = -304.8f;
constexpr float kFrontcourtDepth = 304.8f;
constexpr float kPassRange = 365.76f;
constexpr float kFarCut = 518.16f;
constexpr float kNearCut = 304.8f;
constexpr float kOpen = 0.3f;
constexpr float kComeStop = 137.16f;
constexpr float kComeShort = 121.92f;
constexpr float kStepAwayReach = 213.36f;
constexpr float kStepAwayRadius = 152.4f;
constexpr float kPartnerTime = 2.0f;
constexpr float kSwitchTime = 1.5f;
constexpr float kRespotShift = 304.8f;
constexpr float kPartnerPass = 457.2f;
constexpr float kPartnerFar = 914.4f;
constexpr int32_t kFacing5 = 910;

float Now() { return g_SimTime; }

int32_t Handling(const SimEntity* e) { return Tac_GetRating(Off_Player(e), kRstHandleBall); }

void ClearAuto(SimEntity* e)
{
    if (e && e->ai)
        e->ai->flags &= ~(kAiFlagAutoControl | kAiFlagHoldDribble);
}

// The start functions set the mark before the push and the end callbacks take it off. A player
// without a play slot is skipped.
void MarkOwned(SimEntity* e, bool on)
{
    if (PlaySlot* s = Ply_GetSlot(Off_Player(e)))
        s->flags = on ? (s->flags | kPlaySlotOwned) : (s->flags & ~kPlaySlotOwned);
}

// Another player holds the ball, or a pass flies to somebody else.
bool BallGoneElsewhere(const SimEntity* e)
{
    if (!g_SimBall)
        return true;
    if (g_SimBall->holder && g_SimBall->holder != e)
        return true;
    // A loose ball, or one in flight that is not a pass, does not count as gone, so the
    // give-and-go and the partner play wait through it. The same goes for a pass on its way to
    // him.
    return g_SimBall->state == kBallStatePass && Mvs_GetPassReceiver() != e;
}

void StopEnd(SimEntity* e, BhvWord*) { Bhv_StopPlayer(e); }

// Word 13 is the continue flag given at the start. The slot mark comes off first, so the continued
// script does not find the slot still marked.
void GiveAndGoEnd(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    MarkOwned(e, false);
    if (d[13].i)
        if (SimPlayer* p = Off_Player(e))
            Ply_ContinueScript(p);
}

void ComeToBallEnd(SimEntity* e, BhvWord*)
{
    Bhv_StopPlayer(e);
    MarkOwned(e, false);
}

// Gives back the step hold that Bhv_StartHandlerPartner took; without it the team's step would
// stay held after the play.
void HandlerPartnerEnd(SimEntity* e, BhvWord*)
{
    Bhv_StopPlayer(e);
    if (SimPlayer* p = Off_Player(e))
        Ply_ReleaseStep(p->team);
}

// The handler's own script point in the current step, mirrored; his position
// without one.
void CutPoint(SimEntity* e, float* out)
{
    // His own position is written first, so the output is valid on each early return. A
    // give-and-go without a script point therefore starts at its cut point.
    const float* p = Bhv_Position(e);
    for (int k = 0; k < 3; ++k)
        out[k] = p[k];
    const SimPlayer* self = Off_Player(e);
    const PlayState* ps = Off_PlayOf(e);
    if (!self || !ps || !ps->play)
        return;
    // Past the last step the last one is used. Of the point found, only x takes the mirror, which
    // swaps the side of the court but not the end.
    const int step = ps->step < ps->stepCount ? ps->step : ps->stepCount;
    float spot[4];
    if (Ply_ScanScript(ps->play, self->slot, step, spot, Off_Direction(e))) {
        out[0] = spot[0] * ps->mirror;
        out[1] = spot[1];
        out[2] = spot[2];
    }
}

} // namespace

const BehaviorDescriptor g_BhvGiveAndGoDesc = {Bhv_GiveAndGoUpdate, GiveAndGoEnd, 0};
const BehaviorDescriptor g_BhvComeToBallDesc = {Bhv_ComeToBallUpdate, ComeToBallEnd, 0};
const BehaviorDescriptor g_BhvStepAwayDesc = {Bhv_StepAwayUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvHandlerPartnerDesc = {Bhv_HandlerPartnerUpdate, HandlerPartnerEnd, 0};

// Outside the deep backcourt he shoots when he should and otherwise cuts. In the deep backcourt a
// trap comes first, then an open mate, and last the team's urgency: 0.8 gives quick, 0.5 steady
// and 0.3 slow.
int32_t Bhv_ChooseGiveAndGoOption(SimEntity* handler, SimEntity* mate)
{
    SimPlayer* h = Off_Player(handler);
    const bool deep = h && Court_IsFootBehind(h, kDeepBackcourt);
    const float u = Tac_GetTeamUrgency(h ? h->team : nullptr, nullptr);
    const bool urgentHigh = u > 0.75f;
    const bool urgentMid = u >= 0.4f;
    const bool shoot = !deep && Tac_ShouldShoot(h);
    float hb = float(Handling(handler)) / 99.0f;
    // The rating share is a divisor below, so a rating of zero is raised to 0.01.
    if (hb <= 0.001f)
        hb = 0.01f;
    const bool anyOpen = Tac_AnyTeammateOpen(h) != 0;
    const bool mateOpen = Tac_IsOpenForPass(0, Off_Player(mate), kOpen) != 0;
    SimPlayer* nearest = nullptr;
    SimPlayer* second = nullptr;
    const int guards = Tac_FindNearestDefenders(h, &nearest, &second);
    // Two defenders trap him, or one within 10 ft with a clearly better handling rating: 90
    // against 60 gives 1.5, over the 1.25 limit, while 70 against 60 gives 1.17 and does not.
    const bool trapped = guards >= 2 || (nearest && Sim_GetDistToEntity(handler, &nearest->ent) <= 304.8f &&
                                         (float(Handling(&nearest->ent)) / 99.0f) / hb > 1.25f);
    if (shoot)
        return kGiveAndGoShoot;
    if (!deep)
        return kGiveAndGoCut;
    if (trapped)
        return !anyOpen && !mateOpen ? kGiveAndGoFaceMate : kGiveAndGoDribbleToMate;
    if (mateOpen)
        return kGiveAndGoDribbleToMate;
    return urgentHigh ? kGiveAndGoQuick : (urgentMid ? kGiveAndGoSteady : kGiveAndGoSlow);
}

int Bhv_StartGiveAndGo(SimEntity* handler, SimEntity* mate, int32_t continueFlag)
{
    // One give-and-go at a time: a second start is refused before anything is changed.
    if (!handler || !handler->ai || !mate || Bhv_Find(handler->ai, &g_BhvGiveAndGoDesc))
        return 0;
    MarkOwned(handler, true);
    const int32_t option = Bhv_ChooseGiveAndGoOption(handler, mate);
    BehaviorStackEntry* entry = Off_PushBelowCatch(handler, &g_BhvGiveAndGoDesc);
    // The scratch entry stands for a refused push, so its words are not filled.
    if (entry != &g_BhvScratchEntry) {
        BhvWord* d = entry->data;
        const float now = Now();
        d[0].e = mate;
        d[2].i = option;
        d[4].f = now + kDeadline;
        // The meaning of word 5 depends on the option. For facing the mate it is the end of the
        // wait, half a second plus a random part from now; for the cut it is the earliest time of
        // the pass made near the cut point; otherwise it stays the start time.
        d[5].f = now;
        if (option == kGiveAndGoFaceMate)
            d[5].f = now + 0.5f + ZkRandom_NextFloat(&g_GameRandom) * 0.65f;
        else if (option == kGiveAndGoCut)
            d[5].f = now + ZkRandom_NextFloat(&g_GameRandom) * 0.25f;
        d[6].f = option == kGiveAndGoSlow ? 0.5f
                 : option == kGiveAndGoQuick ? 1.0f
                 : option == kGiveAndGoCut ? 0.8f
                                           : 0.72f;
        // Fills words 7 to 9 through a float pointer; the update reads the cut point back the same
        // way.
        CutPoint(handler, &d[7].f);
        d[13].i = continueFlag;
    }
    ClearAuto(handler);
    ClearAuto(mate);
    // 1 tells the caller that the mate should come to meet the ball, as when the handler faces or
    // dribbles to him. 0 is either a refusal or an option that goes on without that.
    return option == kGiveAndGoFaceMate || option == kGiveAndGoDribbleToMate || option < 1 || option > 7 ? 1 : 0;
}

uint32_t Bhv_GiveAndGoUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    if (Off_AnimBusy(e))
        return 0;
    SimPlayer* self = Off_Player(e);
    const bool holds = Bhv_HoldsBall(e);
    // The shot is tried before the deadline and the mate are looked at. If the action does not
    // start, the play goes on as before.
    if (holds && Tac_ShouldShoot(self) && Bhv_StartBallHandlerAiAction(e, 1))
        return 0;
    const float now = Now();
    if (now > d[4].f)
        return kBhvPop;
    if (!holds) {
        if (BallGoneElsewhere(e))
            return kBhvPop;
        // The ball is neither his nor gone elsewhere: the set-play update runs on this entry's
        // words until he has it or the deadline ends the play.
        Bhv_RunSetPlayUpdate(e, d);
        return 0;
    }
    SimEntity* mate = d[0].e;
    if (!mate)
        return kBhvPop;
    const bool open = Tac_IsOpenForPass(0, Off_Player(mate), kOpen) != 0;
    const bool front = Sim_IsInFrontOf(mate, e) != 0;
    const float dist = Sim_GetDistToEntity(e, mate);
    const float* cut = &d[7].f;
    const float toCut = Sim_GetDistToPoint(e, cut);
    const float speed = d[6].f;
    switch (d[2].i) {
    case kGiveAndGoSlow:
    case kGiveAndGoSteady:
    case kGiveAndGoQuick:
        // With no foot behind the frontcourt depth, an open mate gets the pass at any distance.
        // Before that the front test and the 12 ft range must hold too.
        if ((!Court_IsFootBehind(self, kFrontcourtDepth) && open) || (front && dist < kPassRange && open))
            {
                Bhv_StartPassTo(e, mate);
                return 0;
            }
        if (toCut > kFarCut) {
            Bhv_MoveToPoint(e, cut, 0, speed);
            return 0;
        }
        return kBhvPop;
    case kGiveAndGoFaceMate:
        // When the wait is over he changes to dribbling toward the mate, and word 5 then marks the
        // start of that dribble.
        if (now > d[5].f) {
            d[2].i = kGiveAndGoDribbleToMate;
            return 0;
        }
        if (front && open && dist < kPassRange)
            {
                Bhv_StartPassTo(e, mate);
                return 0;
            }
        Bhv_TurnInPlace(e->control, Bhv_FloorBearing(Bhv_Position(e), Bhv_Position(mate)));
        return 0;
    case kGiveAndGoDribbleToMate:
        // Open and within 12 ft is enough here; the front test is left out.
        if (open && dist < kPassRange)
            {
                Bhv_StartPassTo(e, mate);
                return 0;
            }
        Bhv_MoveToPoint(e, Bhv_Position(mate), 0, 0.72f);
        return now - d[5].f > kDeadline ? kBhvPop : 0;
    case kGiveAndGoShoot:
        // The entry is popped before the shot action starts, so the action does not land on top of
        // it. The data words must not be used after the pop.
        Bhv_Pop(e);
        Bhv_StartBallHandlerAiAction(e, 1);
        return kBhvRunAgain;
    case kGiveAndGoCut:
        if (open && front)
            {
                Bhv_StartPassTo(e, mate);
                return 0;
            }
        // More than 10 ft from the cut point he keeps moving, and a mate who fails the front test
        // gets the ball only when the handler is pressured and the mate is open. Closer in he
        // waits for word 5 and then passes whether or not the mate is open.
        if (toCut > kNearCut) {
            if (Bhv_IsBallHandlerPressured(e, kNearCut, cut) && open)
                {
                Bhv_StartPassTo(e, mate);
                return 0;
            }
            Bhv_MoveToPoint(e, cut, 0, speed);
            return 0;
        }
        if (now > d[5].f)
            Bhv_StartPassTo(e, mate);
        return 0;
    default:
        Bhv_RunSetPlayUpdate(e, d);
        return 0;
    }
}

void Bhv_StartComeToBall(SimEntity* mate, SimEntity* passer)
{
    if (!mate || !mate->ai || Bhv_Find(mate->ai, &g_BhvComeToBallDesc))
        return;
    MarkOwned(mate, true);
    BehaviorStackEntry* entry = Off_PushBelowCatch(mate, &g_BhvComeToBallDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    entry->data[0].e = passer;
    // 3 s against the handler's 2.5 s, so the mate does not give up while the give-and-go still
    // runs.
    entry->data[4].f = Now() + kComeDeadline;
}

int Bhv_IsComingToBall(const SimEntity* e) { return e && e->ai && Bhv_Find(e->ai, &g_BhvComeToBallDesc) ? 1 : 0; }

uint32_t Bhv_ComeToBallUpdate(SimEntity* mate, BhvWord* d)
{
    Bhv_StopPlayer(mate);
    SimEntity* passer = d[0].e;
    // The passer losing the ball ends this as well, including when he has just passed it to the
    // mate.
    if (Now() > d[4].f || Bhv_HoldsBall(mate) || !passer || !Bhv_HoldsBall(passer))
        return kBhvPop;
    const float* ball = g_SimBall->physics ? g_SimBall->physics->position : Bhv_Position(passer);
    const float* p = Bhv_Position(mate);
    const float d2 = Bhv_FloorDistance(p, ball);
    if (d2 >= kComeStop) {
        const float v[3] = {ball[0] - p[0], ball[1] - p[1], ball[2] - p[2]};
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Aims 4 ft short of the ball on the straight line to it. From 609.6 cm k is 0.8, which
        // puts the point 487.68 cm along. The speed is d2 / 304.8 held between 0.5 and 0.8, so
        // 182.88 cm gives 0.6.
        const float k = len > 0.0f ? (len - kComeShort) / len : 0.0f;
        const float point[3] = {p[0] + v[0] * k, p[1] + v[1] * k, p[2] + v[2] * k};
        Bhv_MoveToPoint(mate, point, 0, std::fmin(std::fmax(d2 / 304.8f, 0.5f), 0.8f));
    }
    return 0;
}

int Bhv_StartHandoffPass(SimEntity* handler)
{
    if (!handler || !handler->control)
        return 0;
    Bhv_StopPlayer(handler);
    // A handler who no longer has the ball steps away instead, and that counts as started.
    if (!Bhv_HoldsBall(handler)) {
        Bhv_StartStepAway(handler);
        return 1;
    }
    SimPlayer* self = Off_Player(handler);
    SimPlayer* mate = Tac_ChooseHandoffMate(self);
    // A handler rated above 80 is passed over unless his situation is 8. The give-and-go starts
    // inside this condition, so a final 0 can also mean that it was pushed with an option for
    // which the mate need not come.
    if (mate && (Handling(handler) <= 80 || Tac_GetHandlerSituation(self) == 8) &&
        Bhv_StartGiveAndGo(handler, &mate->ent, 0) == 1) {
        Bhv_StartComeToBall(&mate->ent, handler);
        return 1;
    }
    return 0;
}

void Bhv_StartStepAway(SimEntity* e)
{
    if (!e || !e->ai || !e->control)
        return;
    Bhv_StopPlayer(e);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvStepAwayDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    const uint64_t n = ZkRandom_Next(&g_GameRandom);
    // A random heading from 45 to 110 degrees in 16-bit units, where 90 becomes 16384. It is
    // measured from the court's +z axis, not from his facing.
    const int32_t a = int32_t(((n % 66u) + 45u) * 65536u / 360u);
    const float* p = Bhv_Position(e);
    entry->data[0].f = p[0] + kStepAwayReach * ZkMath_Sin(a);
    entry->data[1].f = p[1];
    entry->data[2].f = p[2] + kStepAwayReach * ZkMath_Cos(a);
    // The point is 7 ft away but counts as reached within 5 ft, so about 2 ft of movement ends the
    // step.
    entry->data[3].f = kStepAwayRadius;
    entry->data[4].f = Now() + 0.75f;
}

uint32_t Bhv_StepAwayUpdate(SimEntity* e, BhvWord* d)
{
    if (Bhv_HoldsBall(e))
        return kBhvPop;
    Bhv_StopPlayer(e);
    const float* point = &d[0].f;
    Bhv_MoveToPoint(e, point, 0, 1.0f);
    return Sim_GetDistToPoint(e, point) <= d[3].f || Now() > d[4].f ? kBhvPop : 0;
}

int Bhv_StartHandlerPartner(SimEntity* handler, SimEntity* partner, SimEntity* nextPartner)
{
    SimPlayer* self = Off_Player(handler);
    if (!self || !handler->ai || Bhv_Find(handler->ai, &g_BhvHandlerPartnerDesc))
        return 0;
    Ply_HoldStep(self->team);
    BehaviorStackEntry* entry = Off_PushBelowCatch(handler, &g_BhvHandlerPartnerDesc);
    if (entry != &g_BhvScratchEntry) {
        BhvWord* d = entry->data;
        const float* p = Bhv_Position(handler);
        d[0].e = partner;
        d[1].e = nextPartner;
        // Word 2 is the phase: 1 goes to the partner, 2 walks to the spot in words 7 to 9, 3 first
        // turns to the partner. Words 10 to 12 are the home point. Spot and home start out equal,
        // which the update reads as not yet shifted.
        d[2].i = 1;
        d[3].f = d[4].f = Now() + kPartnerTime;
        d[7].f = d[10].f = p[0];
        d[8].f = d[11].f = 0.0f;
        d[9].f = d[12].f = p[2];
    }
    ClearAuto(handler);
    return 1;
}

uint32_t Bhv_HandlerPartnerUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    SimPlayer* self = Off_Player(e);
    const bool holds = Bhv_HoldsBall(e);
    if (!holds && BallGoneElsewhere(e))
        return kBhvPop;
    if (holds && Tac_ShouldShoot(self)) {
        Bhv_Pop(e);
        Bhv_StartBallHandlerAiAction(e, 1);
        return 0;
    }
    const float now = Now();
    // The first partner has 2 s and the second 1.5 s. Clearing word 1 after the copy makes the
    // next expiry the last, which forces the play's next step and pops.
    if (now > d[4].f) {
        if (!d[1].e) {
            Ply_ForceNextStep(self->team);
            return kBhvPop;
        }
        d[0] = d[1];
        d[2].i = 1;
        d[1].e = nullptr;
        d[4].f = now + kSwitchTime;
    }
    SimEntity* partner = d[0].e;
    float* spot = &d[7].f;
    float* home = &d[10].f;
    const float* p = Bhv_Position(e);
    // Phase 3 becomes 2 once he faces within 5 degrees of the partner, and the walk below then
    // starts in the same frame.
    if (d[2].i == 3 && partner) {
        const int32_t bearing = Bhv_FloorBearing(p, Bhv_Position(partner));
        if (Bhv_AbsAngleDiff(Anim_GetFacing(e), bearing) < kFacing5)
            d[2].i = 2;
        else
            Bhv_TurnInPlace(e->control, bearing);
    }
    if (d[2].i == 2) {
        if (Sim_GetDistToPoint(e, spot) > 60.96f) {
            Bhv_MoveToPoint(e, spot, 0, 0.69f);
        } else {
            e->control->desiredSpeed = 0.0f;
            d[2].i = 1;
        }
    }
    // Both timers start with the same value, so the first shift falls in the frame of the partner
    // switch, when word 0 already names the second partner.
    if (partner && now > d[3].f) {
        const float dx = spot[0] - home[0], dy = spot[1] - home[1], dz = spot[2] - home[2];
        // A spot within about 3 cm of home is unshifted and moves 10 ft sideways; otherwise the
        // spot is set back to home.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 3.048f) {
            const float* q = Bhv_Position(partner);
            float u[2] = {q[0] - p[0], q[2] - p[2]};
            const float len = std::sqrt(u[0] * u[0] + u[1] * u[1]);
            if (len > 0.0f) {
                u[0] /= len;
                u[1] /= len;
            }
            // The two shifts lie at right angles to the line to the partner. With him straight
            // along +z, u is (0, 1) and they are -304.8 and +304.8 in x. If both players stand on
            // one point, u and the shifts are zero.
            const float offA[3] = {-kRespotShift * u[1], 0.0f, kRespotShift * u[0]};
            const float offB[3] = {kRespotShift * u[1], 0.0f, -kRespotShift * u[0]};
            const float a[3] = {home[0] + offA[0], 0.0f, home[2] + offA[2]};
            const float b[3] = {home[0] + offB[0], 0.0f, home[2] + offB[2]};
            const bool inA = Court_IsPointInBounds(a, 0.0f) != 0;
            const bool inB = Court_IsPointInBounds(b, 0.0f) != 0;
            const float* off = offB;
            if (inA && inB)
                off = (ZkRandom_Next(&g_GameRandom) & 1u) ? offA : offB;
            else if (inA)
                off = offA;
            for (int k = 0; k < 3; ++k)
                spot[k] += off[k];
            d[2].i = 3;
        } else {
            for (int k = 0; k < 3; ++k)
                spot[k] = home[k];
        }
        d[3].f = now + kPartnerTime;
    }
    const bool open = partner && Tac_IsOpenForPass(0, Off_Player(partner), kOpen);
    const float dist = partner ? Sim_GetDistToEntity(e, partner) : kOffInfinity;
    // An open partner within 15 ft gets the ball in any phase, even on the way to the spot.
    if (holds && open && dist < kPartnerPass) {
        Bhv_StartPassTo(e, partner);
        return 0;
    }
    if (d[2].i == 1 && partner && dist > 304.8f) {
        const float* q = Bhv_Position(partner);
        // Once no further partner is waiting, home follows the partner's position, and the spot is
        // later compared with that point.
        if (!d[1].e)
            for (int k = 0; k < 3; ++k)
                home[k] = q[k];
        Bhv_MoveToPoint(e, q, 0, 0.72f);
        if (holds && Bhv_IsBallHandlerPressured(e, 152.4f, q)) {
            // An open partner within 15 ft already had the pass above, so he gets it here from 15
            // ft up to 30 ft. If he is covered or farther off, a post target is tried, and without
            // one the handler keeps the ball.
            if (!open || dist >= kPartnerFar) {
                if (SimPlayer* t = Tac_FindPostPassTarget(self, nullptr))
                    Bhv_StartPassTo(e, &t->ent);
            } else {
                Bhv_StartPassTo(e, partner);
            }
        }
    }
    return 0;
}
