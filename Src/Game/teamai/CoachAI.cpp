#include "Game/teamai/CoachAI.h"

#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

void Cch_Init() {}
// No coach decides anything yet.
void Cch_Update() {}
void Cch_Shutdown() {}

int Cch_IsTeamUserControlled(const SimTeam* team)
{
    if (!team)
        return 0;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate)
        if (p->ent.control && p->ent.control->port >= 0)
            return 1;
    return 0;
}

void Cch_ResetPlayers() {}
void Cch_RestartScrimmage() {}

void Cch_SetupFreeThrowPractice(int controller)
{
    SimPlayer* shooter = nullptr;
    for (SimPlayer* p = g_SimPlayerList; p && !shooter; p = p->nextPlayer)
        if (p->ent.control && p->ent.control->port == controller)
            shooter = p;
    for (SimPlayer* p = g_SimPlayerList; p && !shooter; p = p->nextPlayer)
        if (p->ent.control && p->ent.control->port >= 0)
            shooter = p;
    if (!shooter)
        shooter = g_SimPlayerList;
    if (!shooter || !g_SimBall)
        return;
    if (g_SimBall->holder && g_SimBall->holder != &shooter->ent)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    if (!g_SimBall->holder)
        Sim_AttachBall(g_SimBall, shooter);
}

void Cch_ResetRotation() {}

void Cch_OnTimeout(SimTeam*) {}
