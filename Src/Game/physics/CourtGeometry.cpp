/*
 * Computes the distance and bearing from an entity to one of the two baskets. Each basket query
 * first settles on a direction of +1 or -1, from the entity's own team or from the team on
 * offence, and passes it to a shared offset helper, from which the length or angle follows.
 * Nothing is stored, so a result holds only for the body position, team direction and
 * g_OffenseTeam at the moment of the call.
 */
#include "Game/physics/CourtGeometry.h"

#include <cmath>

#include "Game/core/zkmath.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr float kBasketZ = 1272.54f;


// Offset from the entity to the basket of direction d.
void ToBasket(const SimEntity* entity, int32_t d, float* dx, float* dz)
{
    // An entity that is null or has no body counts as standing at the centre of the court, 1272.54
    // from either basket.
    const float* p = entity && entity->body ? entity->body->position : nullptr;
    *dx = p ? -p[0] : 0.0f;
    *dz = float(d) * kBasketZ - (p ? p[2] : 0.0f);
}

float DistSq(const SimEntity* entity, int32_t d)
{
    float dx = 0.0f;
    float dz = 0.0f;
    // At x 300, z 872.54 with d = +1 the offset is (-300, 400), so the result is 250000, a
    // distance of 500.
    ToBasket(entity, d, &dx, &dz);
    return dx * dx + dz * dz;
}

int32_t Bearing(const SimEntity* entity, int32_t d)
{
    float dx = 0.0f;
    float dz = 0.0f;
    ToBasket(entity, d, &dx, &dz);
    return ZkMath_ATan2Angle(dx, dz);
}

} // namespace

int32_t Phy_GetAttackedDirection(const SimEntity* entity)
{
    return Phy_GetTeamDirection(g_OffenseTeam ? g_OffenseTeam : Phy_GetEntityTeam(entity));
}

int32_t Phy_GetTeamDirection(const SimTeam* team)
{
    // A missing game state or a direction of 0 also gives +1.
    return team && team->gameState && team->gameState->Direction < 0 ? -1 : 1;
}

SimTeam* Phy_GetEntityTeam(const SimEntity* entity)
{
    if (!entity)
        return nullptr;
    switch (entity->type) {
    case kSimEntityPlayer:
        return reinterpret_cast<const SimPlayer*>(entity)->team;
    case kSimEntityBench:
        return reinterpret_cast<const SimBench*>(entity)->team;
    case kSimEntityCoach:
        return reinterpret_cast<const SimCoach*>(entity)->team;
    default:
        return nullptr;
    }
}

float Phy_GetDistToTeamBasket(const SimEntity* entity)
{
    return std::sqrt(DistSq(entity, Phy_GetTeamDirection(Phy_GetEntityTeam(entity))));
}

int32_t Phy_GetAngleToTeamBasket(const SimEntity* entity)
{
    return Bearing(entity, Phy_GetTeamDirection(Phy_GetEntityTeam(entity)));
}

float Phy_GetDistSqToAttackedBasket(const SimEntity* entity) { return DistSq(entity, Phy_GetAttackedDirection(entity)); }

float Phy_GetDistToAttackedBasket(const SimEntity* entity) { return std::sqrt(Phy_GetDistSqToAttackedBasket(entity)); }

int32_t Phy_GetAngleToAttackedBasket(const SimEntity* entity) { return Bearing(entity, Phy_GetAttackedDirection(entity)); }
