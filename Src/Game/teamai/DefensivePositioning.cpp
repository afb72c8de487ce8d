// Defensive positioning: the zone defender's assignment, his man and the
// spot-state words of his AI record.
#include "Game/teamai/DefensivePositioning.h"

#include "Game/behaviours/AiRecord.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"

namespace {

const SimPlayer* OnCourt(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}

float OffenseDirection()
{
    const SimTeam* t = g_OffenseTeam;
    return t && t->gameState && t->gameState->Direction < 0 ? -1.0f : 1.0f;
}

} // namespace

DefenderAssignment* Tac_GetDefenderAssignment(const SimEntity* defender)
{
    const SimPlayer* p = OnCourt(defender);
    if (!p || !p->team || !p->team->tactics || p->slot < 1 || p->slot > 5)
        return nullptr;
    return &p->team->tactics->defense.assignments[p->slot - 1];
}

SimEntity* Tac_GetDefenderMan(const SimEntity* defender)
{
    const DefenderAssignment* a = Tac_GetDefenderAssignment(defender);
    if (!a)
        return nullptr;
    SimPlayer* man = a->activeMan ? a->activeMan.Get() : a->areaMan.Get();
    return man ? &man->ent : nullptr;
}

void Tac_StampSpotState(const float*, SimEntity* defender, TeamTactics*)
{
    AiRecord* ai = defender ? defender->ai : nullptr;
    if (!ai)
        return;
    ai->helpFlagA = 0;
    ai->helpFlagB = 0;
    ai->helpTime = g_SimTime;
    ai->helpValue = 0.0f;
}

void Tac_ClearDefenderSpotState(SimEntity* defender)
{
    AiRecord* ai = defender ? defender->ai : nullptr;
    if (!ai)
        return;
    ai->helpFlagA = 0;
    ai->helpFlagB = 0;
    ai->helpTime = 0.0f;
    ai->helpValue = 0.0f;
}

void Tac_ClearTeamSpotStates(SimTeam* team)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        Tac_ClearDefenderSpotState(&p->ent);
}

// The regions are stored for an offence attacking +z.
int Tac_IsBasketInRegion(int32_t region, int32_t regionSet)
{
    if (!Court_IsRegionValid(region, regionSet))
        return 0;
    const float basket[3] = {0.0f, 0.0f, OffenseDirection() * kCourtBasketZ};
    return Court_IsPointInRegion(region, regionSet, basket);
}

int Tac_IsInDefensiveRegion(const SimEntity* defender)
{
    const DefenderAssignment* a = Tac_GetDefenderAssignment(defender);
    const SimPlayer* p = OnCourt(defender);
    if (!a || !p->team->tactics)
        return 0;
    return Tac_IsBasketInRegion(a->region, p->team->tactics->defense.regionSet);
}

float Tac_GetDefenseDistanceLimit() { return 200.0f; }
