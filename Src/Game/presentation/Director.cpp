#include "Game/presentation/Director.h"

void Director_RegisterChunkTypes()
{
}

void Director_UnregisterChunkTypes()
{
}

void Director_RegisterScriptChunkType()
{
}

void Director_UnregisterScriptChunkType()
{
}


void Director_FireEvent(int32_t) {}

void Director_FireGameEvent(int32_t, const GameEvent*) {}
void Director_FireEvents(const int32_t*, const GameEvent* const*, int) {}
int Director_IsDriveEvent(const GameEvent*) { return 0; }
// No role is filled before the director's scripts run.
PlayerRecord* Director_GetRolePlayer(int32_t) { return nullptr; }
void Overlay_CloseAll() {}
