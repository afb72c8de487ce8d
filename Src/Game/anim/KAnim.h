// The animation package cache: its packages and the cache built from them.
#pragma once

#include <cstdint>

void KAnim_LoadPackages();
void KAnim_Init();
void KAnim_ResetCache(int atGameUnload);
