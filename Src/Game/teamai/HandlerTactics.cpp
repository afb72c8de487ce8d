/*
 * Answers a set play's questions about its ball handler from his ratings, the ball's current
 * holder and the distances to opponents. Most answers pass through to the shared passing and
 * tactics queries, and nothing is stored between calls. Tac_AfterBallAdvance is the one function
 * that acts: it hands the holder on to the in-play handler logic.
 */
#include "Game/teamai/HandlerTactics.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/Fatigue.h"
#include "Game/teamai/PlayPassing.h"
#include "Game/teamai/Tactics.h"

namespace {

constexpr int32_t kTrustedHandling = 65;
// Two defenders this close to the handler trap him (6 ft).
constexpr float kTrapReach = 182.88f;

bool HoldsBall(const SimPlayer* p) { return p && g_SimBall && g_SimBall->holder == &p->ent; }

} // namespace

int Tac_GetHandlerSituation(const SimPlayer* player)
{
    // A rating of 64 gives 8 and 65 gives 9.
    return Tac_GetRating(player, kRstHandleBall) < kTrustedHandling ? 8 : 9;
}

SimPlayer* Tac_ChooseHandoffMate(const SimPlayer* player) { return Tac_FindMostOpenTeammate(player); }

SimPlayer* Tac_FindPostPassTarget(const SimPlayer* player, float* outScore)
{
    // The local gives the query a place to write even when the caller passes no outScore.
    float score = 0.0f;
    SimPlayer* best = Tac_FindBestPassTarget(player, &score);
    if (outScore)
        *outScore = score;
    return best;
}

int Tac_ShouldDrive(const SimPlayer* player)
{
    return g_SimGameState == kGameStateLive && HoldsBall(player) && Tac_ShouldPushTheBall(player) ? 1 : 0;
}

// A handler caught by two defenders stops bringing the ball up when a
// team-mate is open to take it: dribbling on into the trap only loses it.
int Tac_ShouldStopBallAdvance(const SimTeam* team)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (!team || !holder || holder->type != kSimEntityPlayer || g_SimGameState != kGameStateLive)
        return 0;
    const SimPlayer* p = reinterpret_cast<const SimPlayer*>(holder);
    if (p->team != team || !team->opponent)
        return 0;
    int near = 0;
    for (const SimPlayer* o = team->opponent->firstPlayer; o; o = o->nextTeammate)
        if (Sim_GetDistToEntity(holder, &o->ent) < kTrapReach)
            ++near;
    // Opponents at 150 and 180 cm make a trap; one at exactly 182.88 cm does not count. Team-mates
    // are checked only once the trap is found.
    return near >= 2 && Tac_AnyTeammateOpen(p) ? 1 : 0;
}

void Tac_AfterBallAdvance(const SimTeam* team)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (!holder || holder->type != kSimEntityPlayer)
        return;
    SimPlayer* p = reinterpret_cast<SimPlayer*>(holder);
    // The holder is read afresh, so nothing runs if the other side has the ball by now.
    if (p->team == team)
        Tac_RunBallHandlerInPlay(p, 1, 1, 0.0f);
}
