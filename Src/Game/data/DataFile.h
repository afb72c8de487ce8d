// Whole-file and exact reads of the game's data files.
#pragma once

#include <cstdint>

struct ZkFile;

// Reads the file at path whole into a new buffer from the main heap and
// answers its size; the caller frees the buffer (ZkHeap_Free). Answers 0 and
// leaves *bufferOut null when the file cannot be opened, is empty, does not
// fit the heap or cannot be read whole.
int32_t Data_LoadWholeFile(void** bufferOut, const char* path);

// The same with a cap: a file over maxBytes is refused, not truncated.
int32_t Data_LoadWholeFileUpTo(void** bufferOut, const char* path, uint32_t maxBytes);

// Reads size bytes at the open file's position, waiting for them: 1 only
// when the driver moved all of them (a short read is a failure).
int Data_ReadExactly(ZkFile* file, void* buffer, uint32_t size);
