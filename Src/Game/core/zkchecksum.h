// CRC-32 in its two forms: the standard reflected one (ZkChecksum, the name
// hash) and the most-significant-bit-first one that hashes sample names.
#pragma once

#include <cstdint>

void Game_InitCrcTable();
uint32_t Game_UpdateCrc(uint32_t crc, const void* bytes, int count);
