// CRC-32 of the IOP modules: the standard reflected CRC-32 (polynomial
// 0xEDB88320, initial value all ones, final complement).
#pragma once

#include <cstdint>

namespace iop {

void ZkChecksum_Reset(uint32_t* state);
uint32_t ZkChecksum_AddByte(uint32_t state, uint8_t byte);
void ZkChecksum_AddBytes(uint32_t* state, const void* bytes, uint32_t count);
uint32_t ZkChecksum_GetValue(const uint32_t* state);
uint32_t ZkChecksum_Memory(const void* bytes, uint32_t count);

// The reflected table, shared with the name hash.
const uint32_t* ZkChecksum_GetTable();

} // namespace iop
