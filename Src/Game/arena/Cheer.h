// The cheerleaders: their streamed face package.
#pragma once

#include <cstdint>

void Cheer_LoadFaces();
void Cheer_UnloadFaces();
