// The broadcast camera.
#pragma once

#include <cstdint>

int32_t Camera_GetShotTag();
