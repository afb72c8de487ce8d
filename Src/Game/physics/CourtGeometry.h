// How far an entity stands from a basket and in which direction it lies, by
// its body position (horizontal: x and z only). The baskets stand at x = 0,
// z = D x 1272.54, D (+1 or -1) the attack direction of a team.
#pragma once

#include <cstdint>

struct SimEntity;
struct SimTeam;

// +1 or -1; +1 for no team.
int32_t Phy_GetTeamDirection(const SimTeam* team);
// The attack direction of the team on offence; the entity's own team's when
// no team is on offence.
int32_t Phy_GetAttackedDirection(const SimEntity* entity);
// The team the entity plays for (on-court and bench players, coaches), or null.
SimTeam* Phy_GetEntityTeam(const SimEntity* entity);

// To the basket the entity's own team attacks.
float Phy_GetDistToTeamBasket(const SimEntity* entity);
int32_t Phy_GetAngleToTeamBasket(const SimEntity* entity);
// To the basket the team on offence attacks (the entity's own team's when no
// team is on offence).
float Phy_GetDistSqToAttackedBasket(const SimEntity* entity);
float Phy_GetDistToAttackedBasket(const SimEntity* entity);
int32_t Phy_GetAngleToAttackedBasket(const SimEntity* entity);
