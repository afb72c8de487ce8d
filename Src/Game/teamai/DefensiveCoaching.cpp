// Defensive coaching.
#include "Game/teamai/DefensiveCoaching.h"

#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"

namespace {

constexpr int32_t kSetIntentionalFoul = 7;

} // namespace

int Cch_ClaimFoul(SimEntity* defender)
{
    if (!defender || defender->type != kSimEntityPlayer)
        return 0;
    SimPlayer* p = reinterpret_cast<SimPlayer*>(defender);
    TeamTactics* t = p->team ? p->team->tactics : nullptr;
    if (!t)
        return 0;
    SimPlayer* fouler = t->designatedFouler.Get();
    if (!fouler) {
        t->designatedFouler = p;
        return 1;
    }
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && fouler != p && Sim_GetDistToEntity(defender, holder) < Sim_GetDistToEntity(&fouler->ent, holder) &&
        !Mvs_IsInEmoteMove(&fouler->ent)) {
        t->designatedFouler = p;
        return 1;
    }
    return t->defensiveSet == kSetIntentionalFoul ? 1 : 0;
}
