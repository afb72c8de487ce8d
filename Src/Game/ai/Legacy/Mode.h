// The career mode manager.
#pragma once

#include <cstdint>

void Mode_Reset();
