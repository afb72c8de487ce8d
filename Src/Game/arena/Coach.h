// The sideline coaches: their streamed face, skin and suit packages.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"

void Coach_LoadPackages();
void Coach_UnloadPackages();

struct ZkMatrix;

