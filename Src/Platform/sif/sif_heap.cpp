/*
 * Gives the EE blocks of IOP system memory, named by 32-bit addresses instead of pointers.
 */
#include "Platform/sif/sif.h"

#include "Platform/iop/iop.h"

uint32_t sceSifAllocIopHeap(uint32_t size)
{
    // Tested while still unsigned, before the cast to int.
    if (size == 0 || size > kIopRamSize)
        return 0;
    void* block = iop::AllocSysMemory(0, int(size), nullptr);
    return block ? uint32_t(reinterpret_cast<uintptr_t>(block)) : 0;
}

int sceSifFreeIopHeap(uint32_t iopAddress)
{
    return iop::FreeSysMemory(reinterpret_cast<void*>(uintptr_t(iopAddress))) == iop::kIopOk ? 0 : -1;
}
