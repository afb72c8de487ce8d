/*
 * Keeps a ball handler running at the basket until a defender commits to him, then asks the move
 * system for a pass to a chosen team-mate. The start call fills the entry's data words and arms
 * the mate, and each update reads and advances those words. An update checks the reasons to stop
 * first, then a finish at the rim, then the pass, and only then keeps him running. Where the pass
 * lane is closed or a defender spoils the finish, the drive finish takes over.
 */
#include "Game/behaviours/DriveAndDish.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/RimFinish.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

const BehaviorDescriptor g_BhvDriveTheLaneAndDish = {Bhv_DriveTheLaneAndDishUpdate, Bhv_DriveTheLaneAndDishEnd,
                                                     kBhvFlagPlaySlot | kBhvFlagBusy};

namespace {

constexpr float kNearHalfCourt = 304.8f;
constexpr float kFarFromBasket = 548.64f;
constexpr float kContactLimit = 0.5f;
constexpr float kPastBasket = -30.48f;
constexpr float kHandlerStop = 121.92f;
constexpr float kCommitRange = 304.8f;
// With 65536 to the turn, the cone is about 100 degrees and the off-line limit about 6.
constexpr int32_t kCommitCone = 18204;
constexpr int32_t kCommitOffLine = 1092;
constexpr float kLaneOpen = 0.2f;

int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(Off_Player(e), rating); }

// The pop comes first so that the finish takes this entry's place. The caller's data words must
// not be used afterwards, hence the direct return.
uint32_t HandToFinish(SimEntity* e)
{
    Bhv_Pop(e);
    Bhv_StartDriveFinish(e, 1);
    return kBhvRunAgain;
}

} // namespace

void Bhv_StartDriveTheLaneAndDish(SimEntity* e, SimEntity* mate)
{
    if (!Off_Player(e) || !e->ai || !e->move || !e->body)
        return;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvDriveTheLaneAndDish);
    BhvWord* d = entry->data;
    d[kDishTarget].e = mate;
    d[kDishDecided].i = 0;
    d[kDishRequested].i = 0;
    d[kDishBallGone].i = 0;
    Bhv_StoreDriveDirection(e, &d[kDishDirection]);
    Bhv_LetBehaviourDriveMoves(e);
    d[kDishFinishDistance].f = Bhv_GetDriveFinishDistance(e);
    // Without a usable mate the handler's entry stays on the stack and simply drives, since the
    // pass step skips a missing target.
    SimPlayer* t = Off_Player(mate);
    if (!t || !t->ent.body)
        return;
    // A target near half court is armed as well: a drive of his would be
    // refused, since the dishing handler counts as driving.
    const bool far = Court_IsFootBehind(t, kNearHalfCourt) || Phy_GetDistToAttackedBasket(mate) > kFarFromBasket;
    Bhv_StartDriveFinishForReceiver(mate, far ? 1 : 0);
}

uint32_t Bhv_DriveTheLaneAndDishUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->control || !e->move || !e->body)
        return kBhvPop;
    const float contact = Bhv_GetContactStrength(e);
    const bool holds = Bhv_HoldsBall(e);
    const bool stuck = Col_IsPlayerBlocked(e) != 0;
    Bhv_StopPlayer(e);
    Bhv_LetBehaviourDriveMoves(e);
    // Losing the ball counts as the pass having left only if a pass was requested. From then on he
    // runs on without the ball and no longer looks for defenders.
    if (!holds && d[kDishRequested].i && !d[kDishBallGone].i)
        d[kDishBallGone].i = 1;
    if (stuck || contact > kContactLimit || p->team != g_OffenseTeam)
        return kBhvPop;
    float stop = kPastBasket;
    const float dB = Phy_GetDistToAttackedBasket(e);
    bool committed = false;
    if (!d[kDishBallGone].i) {
        float dD = 0.0f;
        SimEntity* D = Bhv_FindDefenderAhead(e, &dD);
        // The defender must be in the path and nearer than 304.8. He must also either have the
        // handler in his view cone or stand almost on the line to the basket, which counts even
        // with his back turned.
        committed = D && Tac_IsDefenderInPath(p, Off_Player(D), 0, 1) && dD < kCommitRange &&
                    (Sim_IsPointInViewCone(D, Sim_GetEntityPosition(e), kCommitCone) ||
                     Sim_GetAngleOffBasketLine(D, e) <= kCommitOffLine);
    }
    if (holds) {
        Mvs_SetDribbleLive(e, "Bhv_DriveTheLaneAndDishUpdate", 912);
        if (dB < d[kDishFinishDistance].f) {
            bool started = false;
            // The dunk needs both a higher rating than the layup and room for it. A better dunker
            // who cannot dunk now falls to the layup branch, and if nothing starts the drive goes
            // on below.
            if (Rating(e, kRstLayup) < Rating(e, kRstDunk) && Mvs_CanDunk(e)) {
                started = Mvs_StartDunkAttempt(e) != 0;
            } else if (Mvs_CanLayupOrDunk(e)) {
                if (Bhv_DriveNoticesDefender(e))
                    return HandToFinish(e);
                started = Mvs_StartLayupOrDunk(e) != 0;
            }
            if (started)
                return 0;
        }
        stop = kHandlerStop;
    }
    // A whistle cancels the decision, so the pass has to be earned again by a new commitment.
    if (g_SimGameState == kGameStateWhistle) {
        d[kDishDecided].i = 0;
        committed = false;
    }
    // Once decided, the pass is requested on every update while he holds the ball, even if the
    // defender backs off. The lane is tested again each time.
    if (holds && !d[kDishBallGone].i && (d[kDishDecided].i || committed)) {
        if (SimPlayer* t = Off_Player(d[kDishTarget].e.Get())) {
            if (!Tac_IsOpenForPass(0, t, kLaneOpen)) {
                // The finish goes on top; this behaviour waits below it.
                Bhv_StartDriveFinish(e, 1);
                return kBhvRunAgain;
            }
            d[kDishDecided].i = 1;
            e->control->requestedState = Bhv_PassStateForSlot(t->slot);
            d[kDishRequested].i = 1;
        }
    }
    // The handler stops 121.92 short of the basket, while a man who has passed runs on until 30.48
    // beyond it.
    if (Bhv_GetDriveDistanceLeft(e, &d[kDishDirection]) <= stop) {
        if (!Mvs_CanLayupOrDunk(e))
            return kBhvPop;
        if (!Bhv_DriveNoticesDefender(e) && Mvs_StartLayupOrDunk(e))
            return kBhvPop;
        // Popped by hand to make room for the finish, so the result is kBhvRunAgain; kBhvPop would
        // ask for a second pop.
        Bhv_Pop(e);
        Bhv_StartDriveFinish(e, 1);
        Bhv_StopPlayer(e);
        return kBhvRunAgain;
    }
    if (e->ai && e->ai->contactStopped)
        return kBhvPop;
    Bhv_RunAtBasket(e);
    if (Bhv_GuardSideline(e))
        Bhv_Pop(e);
    return 0;
}

void Bhv_DriveTheLaneAndDishEnd(SimEntity* e, BhvWord* d) { Bhv_DriveTheLaneEnd(e, d); }
