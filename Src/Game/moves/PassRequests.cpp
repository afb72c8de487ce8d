// Pass requests: a requested code names the receiver by a rule (ahead, along
// the stick, nearest the basket, the set play's, a roster slot), starts the
// pass move, or is queued while the passer or the receiver is locked.
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

namespace {

// Turns request codes into a receiver and a started pass move. The choosers walk the passer's team
// list, and Mvs_ChooseReceiverByCode picks among them by code. The receiver reaches the pass move
// through the control record's requestedState, either as the raw code or as the receiver's slot
// plus 17, so that field is written before Mvs_StartMove. Accept functions fill a queue entry
// whose run function starts the pass later. The quick pass goes another way: it switches the move
// state by hand and calls Mvs_StartPass directly.
constexpr float kBasketZ = 1272.54f;
constexpr float kFollowUpDelay = 0.1f;

// The stick choice's score by the distance along the direction (rows) and
// across it (points).
const Curve2D<6> kPassStickCurve = {6,
                                    {{-10.0f, 1, {{0.0f, -1.0f}}},
                                     {0.0f, 1, {{0.0f, 0.0f}}},
                                     {100.0f, 3, {{30.0f, 1.0f}, {100.0f, 0.5f}, {400.0f, 0.0f}}},
                                     {400.0f, 3, {{50.0f, 1.0f}, {150.0f, 0.15f}, {400.0f, 0.0f}}},
                                     {600.0f, 3, {{20.0f, 0.9f}, {150.0f, 0.1f}, {500.0f, 0.0f}}},
                                     {800.0f, 3, {{20.0f, 0.6f}, {150.0f, 0.1f}, {500.0f, 0.0f}}}}};

// Null for a passer who is no player or has no team; the choosers' loops then do not run and they
// return null.
SimPlayer* FirstTeammate(const SimEntity* passer)
{
    const SimPlayer* p = Mvs_AsPlayer(passer);
    return p && p->team ? p->team->firstPlayer : nullptr;
}

// Tests a state flag of the running move, not his height; a teammate with no move counts as
// available.
bool Airborne(const SimPlayer* t) { return t->ent.move && (t->ent.move->stateFlags & kStateShotLock); }

// The codes whose handlers the pass routing sets.
bool RoutedCode(int32_t code, bool catching)
{
    // Codes 18 to 22 name roster slots and are left alone during a catch. Codes 7, 8, 12 and 15
    // are not routed in either case.
    return (code >= 1 && code <= 6) || code == 9 || code == 10 || code == 11 || code == 13 || code == 14 ||
           code == 16 || code == 17 || (code >= 81 && code <= 86) || (!catching && code >= 18 && code <= 22);
}

} // namespace

// Keeps the nearest teammate in the front half and the nearest in the rear half apart. Anyone in
// front wins over anyone behind, so a man 900 cm ahead is chosen before one 200 cm behind.
SimPlayer* Mvs_ChooseTeammateAhead(SimEntity* passer)
{
    SimPlayer* ahead = nullptr;
    SimPlayer* behind = nullptr;
    float bestAhead = kInf, bestBehind = kInf;
    const bool practice = g_GameSettings.GameType == kGameTypePractice;
    for (SimPlayer* t = FirstTeammate(passer); t; t = t->nextTeammate) {
        if (&t->ent == passer || Airborne(t))
            continue;
        // Outside practice, a teammate out of bounds is passed over in live play and once the
        // inbounder is at the spot. In other phases he can still be chosen.
        if (!practice && !Court_IsEntityInBounds(&t->ent) &&
            (g_SimGameState == kGameStateLive ||
             (g_SimGameState == kGameStateInbound && REF_GetInboundPhase() == kInboundAtSpot)))
            continue;
        const float* a = Sim_GetEntityPosition(passer);
        const float* b = Sim_GetEntityPosition(&t->ent);
        const float dx = b[0] - a[0], dz = b[2] - a[2];
        const float d2 = dx * dx + dz * dz;
        // Wrapped so that the test works across zero: bearing 60000 with facing 2000 gives 58000,
        // which wraps to -7536, about 41 degrees off and so ahead. Exactly a quarter turn counts
        // as behind.
        const int32_t rel = ZkMath_Signed16(BearingXZ(a, b) - int32_t(Anim_GetFacing(passer)));
        if (rel < 16384 && rel > -16384) {
            if (d2 < bestAhead) {
                bestAhead = d2;
                ahead = t;
            }
        } else if (d2 < bestBehind) {
            bestBehind = d2;
            behind = t;
        }
    }
    return ahead ? ahead : behind;
}

SimPlayer* Mvs_ChooseTeammateByStick(SimEntity* passer, int which)
{
    const ControlRecord* c = passer ? passer->control : nullptr;
    // A passer without a control record is treated as pointing at heading 0.
    const int32_t d = c ? int32_t(which ? c->secondHeading : c->desiredHeading) : 0;
    const float ux = ZkMath_Sin(d), uz = ZkMath_Cos(d);
    SimPlayer* best = nullptr;
    float bestScore = -kInf;
    for (SimPlayer* t = FirstTeammate(passer); t; t = t->nextTeammate) {
        if (&t->ent == passer || Airborne(t))
            continue;
        float at[3];
        Hur_PredictPosition(at, &t->ent, 0.0f);
        const float dx = at[0] - Sim_GetEntityPosition(passer)[0], dz = at[2] - Sim_GetEntityPosition(passer)[2];
        // The dot product with the unit heading gives the distance along it, the cross product the
        // distance to the side. At heading 0, a teammate 150 cm over in x and 400 cm on in z has
        // along 400 and across 150, which the curve scores 0.15.
        const float along = dx * ux + dz * uz;
        const float across = std::fabs(dx * uz - dz * ux);
        float score = Hur_EvalCurve2D(&kPassStickCurve, along, across);
        // The bonus lifts a score of 0.15 to 0.7 and a 0 to 0.4, so a ready teammate can beat one
        // nearer the stick's line. A score of -1 drops to -1.6, so it does not help a man behind
        // the direction.
        if (Mvs_IsInBallStance(&t->ent) || Hur_EvalSlot(t, kHurSlotAlleyOop) >= 1.0f)
            score = score * 2.0f + 0.4f;
        // The search starts at minus infinity, so even a negative score names someone as long as
        // one teammate is eligible. On a tie the earlier one in the list stays.
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

SimPlayer* Mvs_ChooseTeammateNearBasket(SimEntity* passer)
{
    // The team's direction gives the sign, which selects the end of the court; the basket's x is
    // taken as 0.
    const float zb = float(Phy_GetTeamDirection(Phy_GetEntityTeam(passer))) * kBasketZ;
    SimPlayer* best = nullptr;
    float bestD = kInf;
    for (SimPlayer* t = FirstTeammate(passer); t; t = t->nextTeammate) {
        if (&t->ent == passer || Airborne(t))
            continue;
        const float* p = Sim_GetEntityPosition(&t->ent);
        const float d = p[0] * p[0] + (zb - p[2]) * (zb - p[2]);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

// Codes 2 and 3 choose by the first and the second stick heading. Code 4 takes the set play's
// receiver and falls back to the teammate ahead if there is none. Codes without a rule also go to
// the teammate ahead; null means no receiver was found.
SimEntity* Mvs_ChooseReceiverByCode(SimEntity* passer, int32_t code)
{
    SimPlayer* r = nullptr;
    const SimPlayer* p = Mvs_AsPlayer(passer);
    if (code == 2 || code == 3) {
        r = Mvs_ChooseTeammateByStick(passer, code - 2);
    } else if (code == 4) {
        if (SimEntity* named = Ply_GetPlayReceiver(passer))
            return named;
        r = Mvs_ChooseTeammateAhead(passer);
    } else if (code == 5) {
        r = Mvs_ChooseTeammateNearBasket(passer);
    } else if (code >= 18 && code <= 22) {
        // Codes 18 to 22 become slots 1 to 5, the reverse of the slot + 17 that the run functions
        // store.
        r = p ? Sim_FindPlayerBySlot(p->team, code - 17) : nullptr;
    } else {
        r = Mvs_ChooseTeammateAhead(passer);
    }
    return r ? &r->ent : nullptr;
}

int Mvs_StartPassRequest(SimEntity* entity, int32_t code)
{
    if (!entity || !entity->control)
        return 0;
    entity->control->requestedState = code;
    return Mvs_StartMove(entity, &g_PassMove, nullptr);
}

// Picks the receiver at the moment of the request and keeps him in the entry, so later changes of
// stick or facing do not alter who gets the ball. The entry is filled even when no receiver is
// found; only the result 0 tells the caller.
int Mvs_PreparePassRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry)
{
    if (g_SimGameState != kGameStateLive || !entry)
        return 0;
    SimEntity* r = Mvs_ChooseReceiverByCode(entity, code);
    entry->run = Mvs_RunPassRequest;
    entry->code = code;
    entry->data = reinterpret_cast<uintptr_t>(r);
    return r ? 1 : 0;
}

int Mvs_RunPassRequest(SimEntity* entity, int32_t, MoveRequestQueueEntry* entry)
{
    const SimPlayer* r = Mvs_AsPlayer(entry ? reinterpret_cast<SimEntity*>(entry->data) : nullptr);
    if (!r || !entity || !entity->control)
        return 0;
    // The stored receiver is turned back into a roster code: slot 3 becomes 20, which
    // Mvs_ChooseReceiverByCode resolves to slot 3 again.
    entity->control->requestedState = r->slot + 17;
    return Mvs_StartMove(entity, &g_PassMove, nullptr);
}

int Mvs_QueuePassRequest(SimEntity* entity, int32_t code)
{
    // The running move's parameter block is viewed as PassParams here, and the code is noted even
    // if no receiver is found below.
    if (entity && entity->move)
        Mvs_GetPassParams(entity->move)->requestCode = code;
    if (SimEntity* r = Mvs_ChooseReceiverByCode(entity, code))
        Mvs_PostRequest(entity, code, Mvs_RunPassRequest, reinterpret_cast<uintptr_t>(r));
    // Returned whether or not a request was posted, so the result does not tell the two apart.
    return 0;
}

// Serves both ends of a pass. The receiver, while catching, prepares a request of his own; the
// passer hands his request on to the receiver and gets 0, as nothing is to be queued for himself.
int Mvs_AcceptFollowUpPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry)
{
    if (!entity || !entity->move)
        return 0;
    SimEntity* g = Mvs_GetPassReceiver();
    if (!entity->control || entity->control->mode != kConModePasser) {
        // An entity not in passer mode gives up his handler for code 1, whether or not he turns
        // out to be the receiver.
        if (MoveRequestHandler* h = entity->move->requestHandlers) {
            h[1].accept = nullptr;
            h[1].flags = 0;
        }
        return g == entity && Mvs_IsCatching(entity->move) ? Mvs_PrepareRequest(entity, code, entry) : 0;
    }
    // The hand-over needs the ball out of the holder's hands for more than 0.1 s: after a release
    // at 12.00, a press at 12.05 does nothing and one at 12.15 goes through. A user-controlled
    // receiver is left to his own user.
    const SimBall* ball = g_SimBall;
    if (g && g->move && !UserControlled(g) && ball && ball->state != kBallStateHeld &&
        g_SimTime - ball->releaseTime > kFollowUpDelay) {
        g->move->stateFlags |= kStateOneTouch;
        Mvs_PostCodeRequest(g, code);
    }
    return 0;
}

// Here the entity is the one who wants the ball, and it is the holder's move that starts. Without
// a holder who is a player, such as with a loose ball, it returns 0.
int Mvs_RunCallForPass(SimEntity* entity, int32_t, MoveRequestQueueEntry*)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    const SimPlayer* p = Mvs_AsPlayer(entity);
    if (!IsPlayer(holder) || !p || !holder->control)
        return 0;
    holder->control->requestedState = p->slot + 17;
    return Mvs_StartMove(holder, &g_PassMove, nullptr);
}

// A null accept clears the same codes, which is how Mvs_RemovePassRouting works. It clears
// whatever handler those codes have, and during a catch it skips 18 to 22.
void Mvs_InstallPassRouting(MoveState* move, int (*accept)(SimEntity*, int32_t, MoveRequestQueueEntry*))
{
    if (!move || !move->requestHandlers)
        return;
    const bool catching = Mvs_IsCatching(move);
    for (int32_t code = 0; code < kMoveRequestCodes; ++code)
        if (RoutedCode(code, catching)) {
            move->requestHandlers[code].accept = accept;
            move->requestHandlers[code].flags = 0;
        }
}

void Mvs_RemovePassRouting(MoveState* move) { Mvs_InstallPassRouting(move, nullptr); }

// Unlike Mvs_PreparePassRequest, this stores no receiver; he is chosen when the queued pass runs,
// from the positions at that time.
int Mvs_AcceptQuickPass(SimEntity*, int32_t, MoveRequestQueueEntry* entry)
{
    if (entry)
        entry->run = Mvs_RunQuickPass;
    return 1;
}

int Mvs_RunQuickPass(SimEntity* entity, int32_t, MoveRequestQueueEntry*)
{
    MoveState* m = entity ? entity->move : nullptr;
    // Chosen before any state is touched, so with no teammate the running move stays as it was,
    // though the result is still 1.
    SimPlayer* r = Mvs_ChooseTeammateAhead(entity);
    if (!m || !r)
        return 1;
    // Clears the old move's values, since the parameter block is shared between moves and would
    // otherwise be read as pass data.
    ZkMem_Set(&m->params, kMoveParamFill, sizeof m->params);
    // The old descriptor and time must be saved before the lines below overwrite them.
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->stateIndex = -1;
    m->moveTime = 0.0f;
    m->descriptor = &g_QuickPassMove;
    // Called last, when the state already names the quick pass move. Flag 1 asks for a direct pass
    // with the quick-only animations open.
    Mvs_StartPass(entity, &r->ent, 1);
    return 1;
}

namespace {
// The inbounder's pass codes: the pass button, the stick pass and the pass
// along the second stick.
constexpr int32_t kInboundPassCodes[] = {1, 2, 3};
} // namespace

// A separate function although it only forwards: Mvs_RemoveInboundPassHandlers recognises its own
// handlers by this address.
int Mvs_QueueInboundPass(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry)
{
    return Mvs_AcceptQuickPass(entity, code, entry);
}

void Mvs_InstallInboundPassHandlers(MoveState* move)
{
    if (!move || !move->requestHandlers)
        return;
    // Flags 0: the queued pass waits while he holds still for the inbound.
    for (int32_t code : kInboundPassCodes) {
        move->requestHandlers[code].accept = Mvs_QueueInboundPass;
        move->requestHandlers[code].flags = 0;
    }
}

void Mvs_RemoveInboundPassHandlers(MoveState* move)
{
    if (!move || !move->requestHandlers)
        return;
    // A handler that something else has since put on one of these codes is kept.
    for (int32_t code : kInboundPassCodes)
        if (move->requestHandlers[code].accept == Mvs_QueueInboundPass) {
            move->requestHandlers[code].accept = nullptr;
            move->requestHandlers[code].flags = 0;
        }
}

int Mvs_HasQueuedInboundPass(const SimEntity* entity) { return Mvs_IsQuickPassQueued(entity); }

// Entries are recognised by their run function, so a quick pass counts whichever accept function
// queued it.
int Mvs_IsQuickPassQueued(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0;
    // The queue is a ring: with the head in the last slot and two entries, the loop reads the last
    // slot and then slot 0.
    for (int k = 0; k < m->queueCount; ++k)
        if (m->requestQueue[(m->queueHead + k) % kMoveRequestQueueSize].run == Mvs_RunQuickPass)
            return 1;
    return 0;
}

SimEntity* Ply_GetPlayReceiver(SimEntity* passer)
{
    const SimPlayer* p = Mvs_AsPlayer(passer);
    SimPlayer* mate = p ? p->playMate : nullptr;
    // The play's mate counts only if he is another player of the same team; otherwise the null
    // sends code 4 to its fallback.
    return mate && mate != p && mate->team == p->team ? &mate->ent : nullptr;
}
