// The event log of the game in progress and its listeners.
#pragma once

#include <cstdint>

struct SimTeam;

// Empties the listener list; the game load calls it before any subsystem
// registers.
void EvtLog_ClearListeners();
// The log's time key, which replay frames are stamped with.
float EvtLog_GetTime();
void EvtLog_Init();
void EvtLog_Update(float dt);
void EvtLog_Shutdown();
// Logs the change of possession and opens the next possession.
void EvtLog_ChangePossession(SimTeam* from, SimTeam* to);
