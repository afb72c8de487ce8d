// Small readers the dead-ball set-ups and the offensive coaching share.
#pragma once

#include <cstdint>

#include "Game/behaviours/Passing.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace coach_internal {

// Each on-court player of the team, in team order.
template <typename Fn>
void ForEachOf(const SimTeam* team, Fn fn)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        fn(p);
}

inline SimPlayer* HolderPlayer() { return g_SimBall ? Mvs_AsPlayer(g_SimBall->holder) : nullptr; }

inline bool IsInPassExchange(const SimPlayer* p)
{
    return Bhv_IsPassing(p->ent.ai) || Bhv_IsReceivingPass(p->ent.ai);
}

// +1 or -1: the sign of z toward the basket the team attacks.
inline int32_t AttackDirection(const SimTeam* team)
{
    return team && team->gameState && team->gameState->Direction < 0 ? -1 : 1;
}

} // namespace coach_internal
