// Whole-file reads of the career modes' data files.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

struct ZkFile;

// Reads the file at path whole into a new buffer from the main heap and
// answers its size; the caller frees the buffer (ZkHeap_Free). Answers 0 and
// leaves *bufferOut null when the file cannot be opened, is empty, does not
// fit the heap or cannot be read whole.
int32_t Data_LoadWholeFile(void** bufferOut, const char* path);

