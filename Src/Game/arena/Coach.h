// The sideline coaches: their streamed face, skin and suit packages.
#pragma once

#include <cstdint>

void Coach_LoadPackages();
void Coach_UnloadPackages();
