// The sound processor's memory (2 MiB, byte addresses) and the sound library's
// transfers into it. The voices and the mixer come with the audio device; what
// is here is the transfer side the IOP modules use to fill sound memory.
#pragma once

#include <cstdint>

constexpr uint32_t kSpu2MemorySize = 2u << 20;

uint8_t* Spu2_GetMemory();

namespace iop {

enum : int { kSdTransWrite = 0, kSdTransRead = 1 };

// Copies size bytes between IOP memory and sound memory on a transfer channel
// (0 or 1). Answers the bytes moved, or -1 when refused (bad channel, a range
// outside sound memory, a null buffer). The transfer is done when it returns.
int sceSdVoiceTrans(int channel, int mode, void* iopAddress, uint32_t spuAddress, uint32_t size);
// 1 when the channel's last transfer is done (flag 0 asks, flag 1 waits).
int sceSdVoiceTransStatus(int channel, int flag);

} // namespace iop
