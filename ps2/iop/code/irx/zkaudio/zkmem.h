// Checked memory operations of the IOP modules: a null pointer ("INVALID
// POINTER") or a forbidden overlap ("memory areas overlap") is reported and
// the operation does nothing.
#pragma once

#include <cstdint>

namespace iop {

void ZkMem_CopyDebug(void* destination, const void* source, uint32_t count);
void ZkMem_MoveDebug(void* destination, const void* source, uint32_t count);
void ZkMem_SetDebug(void* buffer, int byte, uint32_t count);
int ZkMem_CompareDebug(const void* a, const void* b, uint32_t count);
void ZkMem_SwapDebug(void* a, void* b, uint32_t count);

} // namespace iop
