#include "Platform/spu2/spu2.h"

#include <cstring>

namespace {

uint8_t s_memory[kSpu2MemorySize];

} // namespace

uint8_t* Spu2_GetMemory() { return s_memory; }

namespace iop {

int sceSdVoiceTrans(int channel, int mode, void* iopAddress, uint32_t spuAddress, uint32_t size)
{
    if ((channel != 0 && channel != 1) || !iopAddress || size == 0)
        return -1;
    if (spuAddress >= kSpu2MemorySize || size > kSpu2MemorySize - spuAddress)
        return -1;
    if (mode == kSdTransWrite)
        std::memcpy(s_memory + spuAddress, iopAddress, size);
    else if (mode == kSdTransRead)
        std::memcpy(iopAddress, s_memory + spuAddress, size);
    else
        return -1;
    return int(size);
}

int sceSdVoiceTransStatus(int channel, int flag)
{
    (void)flag;
    return channel == 0 || channel == 1 ? 1 : -1;
}

} // namespace iop
