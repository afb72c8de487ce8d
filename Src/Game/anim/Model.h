// Player, referee and coach models.
#pragma once

#include <cstdint>

void Model_LoadRefereePackages();
void Model_UnloadRefereePackages();
