// Replay capture and playback.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"

int Replay_IsActive();

struct GameFlowScreen;

