/*
 * Carries out the EE's remote sound commands as direct calls into the IOP sound library, on the
 * caller's own thread. Addresses arrive as 32-bit numbers and are widened to host pointers; a
 * transfer's range is checked against IOP memory before the data is touched.
 */
#include "Platform/sdr/sdr.h"

#include "Platform/host/host_game.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2.h"

#include <cstring>

int sceSdRemoteInit() { return 0; }

int sceSdRemote(int wait, int command, uint32_t arg0, uint32_t arg1, uint32_t arg2, uint32_t arg3, uint32_t arg4)
{
    // Every command is done when it returns: waiting or not is the same.
    (void)wait;
    switch (command) {
    case kSdRemoteInit:
        Spu2_Reset();
        return 0;
    case kSdRemoteVoiceTrans: {
        void* source = reinterpret_cast<void*>(uintptr_t(arg2));
        // The size is arg4 here because arg3 holds the sound-memory address; a block transfer has
        // no such address and carries its size in arg3.
        if (!Iop_IsInMemory(source, arg4)) {
            Host_Warnf("sdr: voice transfer of 0x%x bytes at IOP 0x%x reaches outside IOP memory", arg4, arg2);
            return -1;
        }
        return iop::sceSdVoiceTrans(int(arg0), int(arg1), source, arg3, arg4);
    }
    case kSdRemoteVoiceTransStatus:
        return iop::sceSdVoiceTransStatus(int(arg0), int(arg1));
    case kSdRemoteSetParam:
        // Entry and value keep only their low 16 bits: 0x12345 arrives as 0x2345.
        iop::sceSdSetParam(uint16_t(arg0), uint16_t(arg1));
        return 0;
    case kSdRemoteGetParam:
        return iop::sceSdGetParam(uint16_t(arg0));
    case kSdRemoteBlockTrans: {
        const void* source = reinterpret_cast<const void*>(uintptr_t(arg2));
        // A stop skips the range check, so it goes through whatever its address and size arguments
        // hold.
        if (arg1 != iop::kSdBlockTransStop && !Iop_IsInMemory(source, arg3)) {
            Host_Warnf("sdr: block transfer of 0x%x bytes at IOP 0x%x reaches outside IOP memory", arg3, arg2);
            return -1;
        }
        return iop::sceSdBlockTrans(int(arg0), arg1, source, arg3);
    }
    case kSdRemoteBlockTransStatus:
        return iop::sceSdBlockTransStatus(int(arg0), int(arg1));
    default:
        Host_Warnf("sdr: no remote command 0x%x", unsigned(command));
        return -1;
    }
}

int sceSdTransToIOP(const void* eeSource, uint32_t iopAddress, uint32_t size, int wait)
{
    (void)wait;
    void* dest = reinterpret_cast<void*>(uintptr_t(iopAddress));
    // Both tests come before the copy, so a refused transfer leaves IOP memory unchanged.
    if (!eeSource || !Iop_IsInMemory(dest, size)) {
        Host_Warnf("sdr: transfer of 0x%x bytes to IOP 0x%x reaches outside IOP memory", size, iopAddress);
        return -1;
    }
    std::memcpy(dest, eeSource, size);
    return 0;
}
