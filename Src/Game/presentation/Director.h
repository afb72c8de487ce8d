// The presentation director's chunk types.
#pragma once

#include <cstdint>

void Director_RegisterChunkTypes();
void Director_UnregisterChunkTypes();
void Director_RegisterScriptChunkType();
void Director_UnregisterScriptChunkType();

// Fires a director event by its id.
void Director_FireEvent(int32_t id);

struct GameEvent;

// Fires a director event with the log event it concerns.
void Director_FireGameEvent(int32_t id, const GameEvent* event);
// Fires several in one call.
void Director_FireEvents(const int32_t* ids, const GameEvent* const* events, int count);
// 1 when the event starts a drive.
int Director_IsDriveEvent(const GameEvent* event);
struct PlayerRecord;

// The player filling a presentation role, or null.
PlayerRecord* Director_GetRolePlayer(int32_t role);
// Closes every overlay.
void Overlay_CloseAll();
