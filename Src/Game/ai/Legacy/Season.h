// Season buffers.
#pragma once

#include <cstdint>

void Season_AllocBuffers();
