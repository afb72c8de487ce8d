// The career's coaches: a 30-byte coach record and a 14-byte team-season
// record per college team.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kCoachTeamCount = 326;

