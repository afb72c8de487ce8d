// The player-export list: the image a player-export save writes.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"

constexpr uint32_t kPlayerExportImageSize = 7030;

