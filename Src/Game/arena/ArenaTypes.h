// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

constexpr int kStadiumBenchSpots = 9;
