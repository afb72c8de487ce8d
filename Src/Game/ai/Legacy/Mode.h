// The career mode manager.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

struct TeamRecord;

void Mode_Reset();

