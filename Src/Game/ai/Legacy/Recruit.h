// Recruiting: the career's buffers and the list of 144 high-school
// prospects, who play as the pseudo-teams of player slots 3912..4055.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

void Recruit_AllocBuffers();
// The players who leave their teams at the year end.
void Recruit_YearEndDepartures();
