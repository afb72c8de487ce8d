// The career's season: its buffers, the completed seasons, the week and the
// schedule of every team.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

