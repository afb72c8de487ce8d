// Small helpers the team defence's files share: the attacking direction, the
// floor geometry and who an entity is.
#pragma once

#include <cmath>

#include "Game/sim/RefereeAccess.h"
#include "Game/teamai/UserControl.h"

namespace defence_ai {

// +1 when the offence attacks the basket at +z, -1 when it attacks the other.
inline float OffenceDirection()
{
    const SimTeam* o = g_OffenseTeam;
    return o && o->gameState && o->gameState->Direction < 0 ? -1.0f : 1.0f;
}


// The distance across the floor, height left out.
inline float FloorDist(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

using ref_access::AsPlayer;

// Driven by the computer: no controller port.
inline bool IsComputer(const SimPlayer* p) { return p && (!p->ent.control || p->ent.control->port < 0); }

} // namespace defence_ai
