// The event log of the game in progress and its listeners.
#pragma once

#include <cstdint>

// Empties the listener list; the game load calls it before any subsystem
// registers.
void EvtLog_ClearListeners();
// The log's time key, which replay frames are stamped with.
float EvtLog_GetTime();
