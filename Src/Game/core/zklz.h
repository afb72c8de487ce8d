// The program's own packed-data format: a 4-byte offset of the byte stream,
// then 32-bit flag words read least significant bit first, then the byte
// stream of literals, distances and lengths (all little-endian).
#pragma once

#include <cstdint>

// Failures of the bounded decoder (the result is negative).
enum : int32_t {
    kZkLzErrHeader = -1,    // block too small for its header, or stream offset outside it
    kZkLzErrTruncated = -2, // flags or stream bytes run out before the end code
    kZkLzErrDistance = -3,  // a copy reaches before the destination or past the output
    kZkLzErrOverflow = -4,  // the output would not fit in the destination
};

// Decodes a block whose bytes may be hostile: never reads outside
// [packed, packed + packedSize) nor writes outside [dest, dest + destCapacity).
// Answers the number of bytes written, or one of the errors above (the
// destination then holds whatever was decoded before the fault).
int32_t ZkLz_DecompressBounded(const void* packed, uint32_t packedSize, void* dest,
                               uint32_t destCapacity);

// For blocks of the game's own data already in memory, whose destination the
// caller sized from its own header. Answers the bytes written (negative when
// the block is damaged all the same).
int32_t ZkLz_Decompress(const void* packed, void* dest);

// The packed block inside a container: a 32-byte header whose fourth word
// counts the 32-bit words of a table that follows it; the block comes after.
const void* ZkLz_GetPackedData(const void* container);

// The same for a container read from a file: null when the header or its table
// do not fit in containerSize; *packedSize gets the bytes left for the block.
const void* ZkLz_GetPackedDataBounded(const void* container, uint32_t containerSize,
                                      uint32_t* packedSize);
