// The streamed player-portrait package.
#pragma once

#include <cstdint>

void Portrait_LoadPackage();
void Portrait_UnloadPackage();
// "nophoto" (from any package) when a created player stands in the
// player's slot; else the player's portrait "%04d", or "nophoto" when the
// package lacks it. Null for a null player or without the package.
struct PlayerRecord;
struct ZkTexture;
ZkTexture* Portrait_GetTexture(const PlayerRecord* player);
