// Writer of the replay camera file (".cam", little-endian): the u32 record
// size (44) and the u32 record count, then each camera's type u32,
// keepOffset u32, a spring reference u32 (0, not read), look offset 3 x f32,
// zoom f32, eye offset 3 x f32 and an init reference u32 (0, not read).
#pragma once

#include <cstdint>
#include <vector>

#include "Game/camera/ScriptCam.h"

// The file of the cameras; a record size and a count other than the true
// ones go into the header as given (for files of another version).
std::vector<uint8_t> ReplayCam_Write(const std::vector<SReplayCameraData>& cameras, uint32_t recordSize = 44,
                                     int64_t count = -1);
