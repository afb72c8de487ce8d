// Replay capture and playback.
#pragma once

#include <cstdint>

int Replay_IsActive();
