// Replay capture and playback, as the rest of the game records into it.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"
#include "Game/camera/ReplayControl.h"

struct GameFlowScreen;
