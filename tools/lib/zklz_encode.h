// Writer of the game's packed-data format (the one ZkLz_Decompress reads): the
// cheapest parse of matches over the 1024-byte window, runs and literals,
// plus the flag and byte writer it is built on, which tests also use to lay
// out streams code by code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ZkLzWriter {
    std::vector<uint32_t> flagWords;
    uint32_t flagBits; // bits used in the last flag word
    std::vector<uint8_t> bytes;
};

void ZkLzWriter_Init(ZkLzWriter* w);
void ZkLzWriter_Flag(ZkLzWriter* w, int bit);
void ZkLzWriter_Byte(ZkLzWriter* w, uint8_t b);

// Whole codes. A literal sequence is ended by the 0 flag that starts the next
// code, so every code but a literal begins with that 0 flag; EndLiterals()
// is implied by Match, Run and End.
void ZkLzWriter_Literal(ZkLzWriter* w, uint8_t b);
// Distance 1..1024, length at least 2; the copy source afterwards is the last
// byte written, except for length 2, where it stays just behind the copy.
void ZkLzWriter_Match(ZkLzWriter* w, uint32_t distance, uint32_t length);
// n >= 1 bytes from the copy source.
void ZkLzWriter_Run(ZkLzWriter* w, uint32_t n);
void ZkLzWriter_End(ZkLzWriter* w);

// The packed block: offset of the byte stream, the flag words, the bytes.
std::vector<uint8_t> ZkLzWriter_Finish(const ZkLzWriter* w);

// Packs size bytes into one block.
std::vector<uint8_t> ZkLzEncode_Pack(const void* data, size_t size);
