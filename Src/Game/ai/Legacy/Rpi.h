// RPI ratings.
#pragma once

#include <cstdint>

int Rpi_LoadData();
