// The career's awards: the season's awards, the last player of the game and
// the last tournament MVP, each recording also counting an award for him.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

