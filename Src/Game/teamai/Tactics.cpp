#include "Game/teamai/Tactics.h"

#include "Game/sim/SimEntities.h"

TeamTactics g_HomeTactics = {};
TeamTactics g_AwayTactics = {};

void Tac_ClearPlayCall(SimTeam* team)
{
    if (team && team->tactics)
        team->tactics->playCall = 0;
}
