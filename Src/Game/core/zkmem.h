// Memory copy, move, fill and compare of the support library.
#pragma once

#include <cstdint>

void ZkMem_Copy(void* dst, const void* src, uint32_t size);
void ZkMem_Move(void* dst, const void* src, uint32_t size);
void ZkMem_Set(void* dst, int byte, uint32_t size);
int ZkMem_Compare(const void* a, const void* b, uint32_t size);
