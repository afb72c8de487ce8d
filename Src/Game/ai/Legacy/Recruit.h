// Recruiting buffers.
#pragma once

#include <cstdint>

void Recruit_AllocBuffers();
