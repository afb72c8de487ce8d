// The career's tournament: the bracket, its team entries and the national
// field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

