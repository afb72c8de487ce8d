// The memory-card screens' side of the memory-card flows.
#pragma once

#include <cstdint>

#include "Game/screens/ScreenServices.h"

