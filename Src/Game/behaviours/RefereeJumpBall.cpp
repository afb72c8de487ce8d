/*
 * Runs one referee's jump-ball duty as a behaviour on his stack. Starting it pushes the entry,
 * puts him on the toss spot facing the centre and moves the other referees off the circle. The
 * update waits until he holds the ball and both teams have a jumper, draws a toss time once and
 * requests the toss move when it comes. That time lives in the stack entry's data, where zero
 * means not drawn yet.
 */
#include "Game/behaviours/RefereeJumpBall.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/core/GameMain.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kTossSpotX = -133.716f;        // 4.387 ft beside the centre
constexpr float kTossSpotZ = 30.48f;
constexpr float kOtherRefereeLimitX = 323.48f;
constexpr float kOtherRefereeX = 475.88f;      // 609.6 - 133.716
constexpr int32_t kRequestToss = 91;           // the jump-ball toss move
constexpr int kTossTimeWord = 3;

uint32_t TossFacing() { return ZkMath_ATan2Angle(-kTossSpotX, -kTossSpotZ); }

bool TeamHasJumper(const SimTeam& team)
{
    for (SimPlayer* p = team.firstPlayer; p; p = p->nextTeammate)
        if (p->ent.move && (p->ent.move->stateFlags & kStateJumpBallJumper))
            return true;
    return false;
}

void Hold(ControlRecord* c)
{
    if (c)
        c->desiredSpeed = 0.0f;
}

} // namespace

const BehaviorDescriptor g_BhvRefereeJumpBallDesc = {Bhv_RefereeJumpBallUpdate, nullptr, 0};

int Bhv_AreJumpersReady()
{
    return g_SimUpdateMode == 0 && TeamHasJumper(g_HomeTeam) && TeamHasJumper(g_AwayTeam) ? 1 : 0;
}

void Bhv_StartRefereeJumpBall(SimReferee* referee)
{
    SimEntity* e = referee ? &referee->ent : nullptr;
    // Starting again while the duty is on the stack changes nothing, so a toss time already drawn
    // is kept.
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvRefereeJumpBallDesc))
        return;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvRefereeJumpBallDesc);
    entry->data[kTossTimeWord].f = 0.0f;
    Mvs_FinishMove(e);
    Anim_SetEntityPosition(e, kTossSpotX, kTossSpotZ);
    Anim_SetFacing(e, TossFacing());
    if (ControlRecord* c = e->control) {
        c->inputFlags &= ~uint32_t(kConInputTurnInPlace);
        c->desiredSpeed = 0.0f;
    }
    // The other referees keep clear of the circle, each on his own sideline.
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
        if (r == referee || !r->ent.body)
            continue;
        const float x = r->ent.body->position[0];
        // A referee at x = 100 goes to 475.88, one at -100 to -475.88; z is kept.
        if (std::fabs(x) < kOtherRefereeLimitX)
            Anim_SetEntityPosition(&r->ent, x < 0.0f ? -kOtherRefereeX : kOtherRefereeX, r->ent.body->position[2]);
    }
}

uint32_t Bhv_RefereeJumpBallUpdate(SimEntity* e, BhvWord* data)
{
    if (g_SimGameState != kGameStateJumpBall)
        return kBhvPop;
    ControlRecord* c = e ? e->control : nullptr;
    if (g_SimBall && g_SimBall->holder == e && Bhv_AreJumpersReady()) {
        float& tossTime = data[kTossTimeWord].f;
        // Zero marks the time as undrawn, so the draw, the event and the turn happen once. A
        // random value of 0.5 at time 100 gives a toss at 102.
        if (tossTime == 0.0f) {
            tossTime = g_SimTime + 1.0f + 2.0f * ZkRandom_NextFloat(&g_GameRandom);
            EVT_JumpBall();
            Anim_SetFacing(e, TossFacing());
        } else if (g_SimTime >= tossTime && c) {
            // Repeated on later updates while he still holds the ball; the ball's toss state then
            // pops the duty.
            c->requestedState = kRequestToss;
        }
    }
    Hold(c);
    return g_SimBall && g_SimBall->state == kBallStateToss ? kBhvPop : 0;
}

void Bhv_StartRefereeToss(SimReferee* referee) { Bhv_StartRefereeJumpBall(referee); }
