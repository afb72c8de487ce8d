// Replay capture and playback.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"

int Replay_IsActive();

// Plays back (skip 0) or passes over (skip non-zero) one recorded sound.
typedef void (*ReplaySoundFn)(void* context, const void* data, int skip);
// Records a played sound with the frame: its playback routine and `size`
// bytes of its data. Null while recording is off or the record is refused.
void* Replay_RecordSound(ReplaySoundFn play, const void* data, uint32_t size);

struct GameFlowScreen;

