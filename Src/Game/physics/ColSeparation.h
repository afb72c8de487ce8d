// How the collision step separates touching players, and the heading each
// player's control record asks for, which the separation, the behaviours'
// steering and the heuristics' motion prediction share.
#pragma once

#include <cstdint>

struct SimEntity;

// The heading (16-bit angle, 0..0xFFFF) the entity's control record asks
// for: his facing below desired speed 0.02, the desired heading from 0.1 on,
// and a blend of the two stored values (their plain difference, not the
// shorter way round) in between. The facing for an entity without a control
// record.
int32_t Col_GetDesiredHeading(const SimEntity* entity);
