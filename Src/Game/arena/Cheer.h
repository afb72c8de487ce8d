// The cheerleaders: their streamed face package.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"

void Cheer_LoadFaces();
void Cheer_UnloadFaces();

struct ZkMatrix;

