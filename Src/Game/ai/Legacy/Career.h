// Career per-player records.
#pragma once

#include <cstdint>

void Career_InitPlayerRecords();
