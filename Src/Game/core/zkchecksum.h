// CRC-32 in its two forms: the standard reflected one (ZkChecksum, the name
// hash) and the most-significant-bit-first one that hashes sample names.
#pragma once

#include <cstdint>

// The standard CRC-32 (reflected polynomial 0xEDB88320, start value all ones,
// final complement): the value zlib's crc32 gives.
struct ZkChecksum {
    uint32_t value; // running value, not yet complemented
};
static_assert(sizeof(ZkChecksum) == 4);

void ZkChecksum_Reset(ZkChecksum* state);
void ZkChecksum_AddBytes(ZkChecksum* state, const void* bytes, uint32_t count);
uint32_t ZkChecksum_GetValue(const ZkChecksum* state);
uint32_t ZkChecksum_Memory(const void* bytes, uint32_t count);

// The name hash of package items, archive entries and streamed items: the
// reflected CRC-32 table over the name with printable bytes lowered and every
// other byte taken as 0, from 0 and not complemented.
uint32_t ZkString_Hash(const char* name);

// Most-significant-bit-first CRC-32 (polynomial 0x04C11DB7), no inversions.
// The table must be built once before the first update.
void Game_InitCrcTable();
uint32_t Game_UpdateCrc(uint32_t crc, const void* bytes, int count);
