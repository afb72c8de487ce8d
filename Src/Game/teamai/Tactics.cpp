#include "Game/teamai/Tactics.h"

#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimEntities.h"

TeamTactics g_HomeTactics = {};
TeamTactics g_AwayTactics = {};

void Tac_ClearPlayCall(SimTeam* team)
{
    if (team && team->tactics)
        team->tactics->playCall = 0;
    if (team && team->playState)
        team->playState->play = nullptr;
}

// The zone defence is not built yet: the set is only kept.
void Tac_SetZone(TeamTactics* tactics, SimTeam*, int32_t zone, int32_t)
{
    if (tactics)
        tactics->zoneSet = zone >= 0 && zone <= 6 ? zone : -1;
}

int Ball_IsHolderInShotMotion()
{
    constexpr uint32_t kAnimShotMotion = 1u << 10;
    const SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer && h->anim && (h->anim->properties & kAnimShotMotion) ? 1 : 0;
}

float g_TacInboundTime = 0.0f;

// No team AI runs yet: the transitions have nothing to set up.
void Tac_PrepareFreeThrows() {}
void Tac_OnPossessionSwitch(SimTeam*) {}
void Tac_LeaveInboundSetup() {}
void Tac_ResetForRestart(SimTeam*) {}

SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded)
{
    if (!player || !player->team || !player->team->opponent || !player->ent.body)
        return nullptr;
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* o = player->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        if (o == excluded || !o->ent.body)
            continue;
        const float d = Sim_GetDistToEntity(&player->ent, &o->ent);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

// No man-to-man assignments are made yet, so every opponent counts as one
// guarding the player.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second)
{
    SimPlayer* first = Tac_FindNearestOpponent(player, nullptr);
    SimPlayer* next = first ? Tac_FindNearestOpponent(player, first) : nullptr;
    if (nearest)
        *nearest = first;
    if (second)
        *second = next;
    return (first ? 1 : 0) + (next ? 1 : 0);
}

int Tac_IsOpenForPass(int, const SimPlayer*, float) { return 0; }
SimPlayer* Tac_GetAssignedDefender(const SimPlayer*) { return nullptr; }
int Sub_IsRequestPending() { return 0; }
void Sub_ReplaceInjuredPlayer(SimPlayer*) {}

void Tac_ResetDefenderState(SimPlayer* player)
{
    AiRecord* a = player ? player->ent.ai : nullptr;
    if (!a)
        return;
    a->helpFlagA = 0;
    a->helpFlagB = 0;
    a->helpTime = 0.0f;
    a->helpValue = 0.0f;
}

float Tac_GetTimeToShoot()
{
    if (g_GameSettings.RuleShotClock)
        return g_ShotClock < g_GameClock ? g_ShotClock : g_GameClock;
    return g_GameClock < 35.0f ? g_GameClock : 35.0f;
}

int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask)
{
    const PlayState* ps = team ? team->playState : nullptr;
    return ps && ps->play && (Play_GetFlags(ps->play) & mask) ? 1 : 0;
}

// STAND-IN until the tactics for behaviours exist: a middling urgency, no
// tempo, and never the style that keeps the ball from the play's starter.
float Tac_GetTeamUrgency(const SimTeam*, float* outTempo)
{
    if (outTempo)
        *outTempo = 0.5f;
    return 0.5f;
}

int32_t Tac_RollBallHandlerStyle(const SimPlayer*) { return 8; }

// No team AI overrides an injury or weighs a replacement yet: every player
// can be replaced.
int Tac_GetInjuryOverride() { return 0; }
int Sub_EvaluatePlayer(const SimPlayer*, float) { return 1; }
void Tac_ResetInbound() {}
