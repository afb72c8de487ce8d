// The random name generator's tables.
#pragma once

#include <cstdint>

void Names_AllocTables();
