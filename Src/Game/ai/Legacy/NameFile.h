// The name file reader and the pair draw of the random name generator.
//
// "NAMES.TXT" is 8-bit text of two sections, last names first and then first
// names. A line holds four comma-terminated fields and ends with CR and/or LF:
// weight (decimal; 0 reads as 1), name (its first 16 characters are kept),
// speech id (decimal), group (its first character is kept). A section ends at
// a line that begins with a comma or at the end of the file.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/data/NameGen.h"

