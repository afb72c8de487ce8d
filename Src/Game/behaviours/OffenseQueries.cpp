/*
 * Answers what a player is doing by looking for behaviour descriptors on his AI stack, mostly
 * through one search helper. Some answers also need the ball in his hands or ask the move code.
 * Tests of the top entry are narrower than the searches, which also find a behaviour lying beneath
 * another. Nothing is cached, so an answer holds for the moment of the call.
 */
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/Screens.h"

#include <initializer_list>

#include "Game/behaviours/Behaviours.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"

namespace {

// True when at least one of the descriptors is anywhere on the stack. A null player or one without
// an AI record holds none.
bool Holds(const SimEntity* e, std::initializer_list<const BehaviorDescriptor*> descs)
{
    if (!e || !e->ai)
        return false;
    const AiRecord* ai = e->ai;
    for (const BehaviorDescriptor* d : descs)
        if (Bhv_Find(ai, d))
            return true;
    return false;
}

bool HoldsBall(const SimEntity* e) { return g_SimBall && e && g_SimBall->holder == e; }

} // namespace

int Bhv_IsDrivingTheLane(const SimEntity* entity)
{
    return Holds(entity, {&g_BhvDriveTheLane, &g_BhvDriveTheLaneAndDish}) ? 1 : 0;
}

int Bhv_IsAttackingBasket(const SimEntity* entity)
{
    if (!entity)
        return 0;
    if (Bhv_IsInPostMove(entity))
        return 1;
    return HoldsBall(entity) && Holds(entity, {&g_BhvDriveFinish, &g_BhvSpotUp, &g_BhvRimAttack}) ? 1 : 0;
}

int Bhv_IsInAnyDrive(const SimEntity* entity)
{
    return Bhv_IsAttackingBasket(entity) || Bhv_IsDrivingTheLane(entity) ? 1 : 0;
}

int Bhv_IsShootingOrFinishingDrive(const SimEntity* entity)
{
    if (!entity)
        return 0;
    // The shot move needs no ball in hand, so the answer can stay 1 after the release; the drive
    // finish does need it.
    return Mvs_IsShooting(entity->move) || (HoldsBall(entity) && Holds(entity, {&g_BhvDriveFinish})) ? 1 : 0;
}

int Bhv_IsInEarlyOffense(const SimEntity* entity) { return Holds(entity, {&g_BhvEarlyOffenseDesc}) ? 1 : 0; }

int Bhv_IsInFrontOfDefender(const SimEntity* entity) { return Mvs_IsInFrontOfDefender(entity); }

int Bhv_IsInScreenCut(const SimEntity* entity)
{
    return Holds(entity, {&g_BhvRunToScreenDesc, &g_BhvWaitForScreenDesc, &g_BhvCutOffScreenDesc, &g_BhvUseScreenDesc,
                          &g_BhvUseScreenPathDesc})
               ? 1
               : 0;
}

int Bhv_IsHoldingScreenOnTop(const SimEntity* entity)
{
    return entity && entity->ai && Bhv_IsTop(entity->ai, &g_BhvHoldScreenDesc) ? 1 : 0;
}

int Bhv_IsScreenBehaviourTop(const SimEntity* entity)
{
    return entity && entity->ai && Bhv_IsTop(entity->ai, &g_BhvSetScreenDesc) ? 1 : 0;
}

// A screen at a spot is not in this list, though the team-mate lookup below does search for it.
int Bhv_IsScreening(const SimEntity* entity) { return Holds(entity, {&g_BhvSetScreenDesc, &g_BhvHoldScreenDesc}) ? 1 : 0; }

int Bhv_IsCuttingToBasket(const SimEntity* entity)
{
    return Holds(entity, {&g_BhvCutToBasketDesc, &g_BhvStepAroundDefenderDesc}) ? 1 : 0;
}

SimEntity* Bhv_GetScreenedTeammate(const SimEntity* entity)
{
    if (!entity || !entity->ai)
        return nullptr;
    const AiRecord* ai = entity->ai;
    // The list order decides, not the depth on the stack: a set-screen entry wins over a
    // hold-screen entry above it. The first entry found ends the search even when its word names
    // nobody.
    for (const BehaviorDescriptor* d : {&g_BhvSetScreenDesc, &g_BhvHoldScreenDesc, &g_BhvSetScreenAtSpotDesc})
        if (const BehaviorStackEntry* entry = Bhv_Find(ai, d))
            return entry->data[kBhvScreenedTeammateWord].e.Get();
    return nullptr;
}

void Bhv_ResetDriveState() {}
void Bhv_ResetScreenState() {}
