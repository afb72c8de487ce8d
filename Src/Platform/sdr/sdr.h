// The sound library's remote interface on the EE (the sound-driver module's
// client): initialisation and remote commands, carried out on the sound
// processor as the IOP's sound library would.
#pragma once

#include <cstdint>

// Remote commands.
enum : int {
    kSdRemoteInit = 0x8000,        // every register and voice as at power-on (sound memory kept)
    kSdRemoteVoiceTrans = 0x80d0,  // (channel, mode, IOP address, sound-memory address, size)
    kSdRemoteVoiceTransStatus = 0x80f0, // (channel, flag)
    kSdRemoteSetParam = 0x8010,    // (entry, value)
    kSdRemoteGetParam = 0x8020,    // (entry): the value
    kSdRemoteBlockTrans = 0x80e0,  // (channel, mode, IOP address, size)
    kSdRemoteBlockTransStatus = 0x8100, // (channel, flag): the offset the input plays, -1 none
};

int sceSdRemoteInit();
// A remote sound-library command; answers the command's result, -1 for a
// command it does not know or a request it refuses. IOP addresses are those
// of sceSifAllocIopHeap.
int sceSdRemote(int wait, int command, uint32_t arg0 = 0, uint32_t arg1 = 0, uint32_t arg2 = 0, uint32_t arg3 = 0,
                uint32_t arg4 = 0);

// Copies size bytes of EE memory to IOP memory (an address of
// sceSifAllocIopHeap); done when it returns, waiting or not. 0, or -1 when
// the range is not inside IOP memory or the source is null.
int sceSdTransToIOP(const void* eeSource, uint32_t iopAddress, uint32_t size, int wait);
