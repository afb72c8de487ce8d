#include "Game/sim/Referees.h"

#include <limits>

#include "Game/data/GameSettings.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

int32_t g_SimGameState = 0;
int32_t g_SimPeriod = 1;
TeamGameState g_TeamGameStates[2] = {};
SimTeam* g_OffenseTeam = nullptr;
SimTeam* g_DefenseTeam = nullptr;

namespace {

void LinkClocks(float periodLength)
{
    Anim_TimerInit(&g_GameClockNode);
    Anim_TimerLink(&g_GameClockNode, &g_SimTimerRoot);
    g_GameClockNode.direction = 0;
    g_GameClock = periodLength;
    Anim_TimerInit(&g_ShotClockNode);
    Anim_TimerLink(&g_ShotClockNode, &g_GameClockNode);
    g_ShotClockNode.direction = 0;
    g_ShotClock = g_GameSettings.GameType == kGameTypeRidOva ? 40.0f : 35.0f;
    Anim_TimerPause(&g_ShotClockNode);
    Anim_TimerPause(&g_GameClockNode);
}

} // namespace

// Until the referees run a game, the game stands at its start: the home team
// has the ball, both teams keep their baskets and the clocks wait, paused.
void REF_InitReferees()
{
    const bool street = g_GameSettings.GameType == kGameTypeRidOva;
    g_SimPeriod = street ? 2 : 1;
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    for (TeamGameState& s : g_TeamGameStates)
        s = {0, 0, street ? 3 : 6};
    g_TeamGameStates[0].attackDirection = 1;
    const bool freeThrowPractice =
        g_GameSettings.GameType == kGameTypePractice && g_GameSettings.OptPracticeKind == 2;
    g_TeamGameStates[1].attackDirection = freeThrowPractice ? 1 : -1;
    g_HomeTeam.gameState = &g_TeamGameStates[0];
    g_AwayTeam.gameState = &g_TeamGameStates[1];
    LinkClocks(street ? 360000.0f : float(g_GameSettings.OptHalfLength) * 60.0f);
    g_SimGameState = kGameStateStart;
    if (g_GameSettings.GameType == kGameTypePractice && g_GameSettings.OptPracticeKind == 1)
        REF_StartScrimmage();
}

int REF_UpdateReferees() { return 0; }

void REF_Shutdown()
{
    Anim_TimerUnlink(&g_ShotClockNode);
    Anim_TimerUnlink(&g_GameClockNode);
}

void REF_StartScrimmage()
{
    g_SimGameState = kGameStateLive;
    g_TeamGameStates[0].attackDirection = 1;
    g_TeamGameStates[1].attackDirection = -1;
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    g_GameClock = std::numeric_limits<float>::infinity();
    Anim_TimerResume(&g_GameClockNode);
}

// No game is played out before the referees run one: none is decided.
int REF_IsGameDecided() { return 0; }

void Sim_ClearPlayersControlFlags(uint32_t mask)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->controlFlags &= ~mask;
}

void Sim_SetPlayersControlFlags(uint32_t mask)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->controlFlags |= mask;
}
