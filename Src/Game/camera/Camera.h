// The broadcast camera.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"

int32_t Camera_GetShotTag();

struct SimEntity;
struct SimPlayer;

