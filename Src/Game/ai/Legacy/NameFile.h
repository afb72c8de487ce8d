// The name file reader and the pair draw of the random name generator.
//
// "NAMES.TXT" is 8-bit text of two sections, last names first and then first
// names. A line holds four comma-terminated fields and ends with CR and/or LF:
// weight (decimal; 0 reads as 1), name (its first 16 characters are kept),
// speech id (decimal), group (its first character is kept). A section ends at
// a line that begins with a comma or at the end of the file.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/data/NameGen.h"

// Clears both name lists and fills them from the file at path: at most their
// capacities of lines are taken, further lines are skipped. Answers 1 when
// the file was read, 0 when it could not be (the lists stay empty).
int Names_ReadNameFile(const char* path);

// Draws a first- and a last-name entry for a player of the name group and
// answers 1 with their indexes in *firstOut and *lastOut, after marking the
// pair in usageBits (kNamesUsageBytes, may be null). Answers 0 and leaves the
// outputs alone when the pair is refused (the two names are equal, or the
// pair is marked already) or a list is empty.
int Names_PickRandomPair(int16_t* firstOut, int16_t* lastOut, uint8_t* usageBits,
                         const NameList* firstList, const NameList* lastList, int nameGroup);
