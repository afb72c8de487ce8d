// What the sideline coach moves ask of the coach reaction logic: the side's
// reaction animation, the possession and stance tests, and the returns at
// the end of a reaction or a stance.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"

struct SimEntity;

