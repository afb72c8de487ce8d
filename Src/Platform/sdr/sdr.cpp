#include "Platform/sdr/sdr.h"

#include "Platform/host/host_game.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2.h"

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
        if (arg2 >= kIopRamSize || arg4 > kIopRamSize - arg2) {
            Host_Warnf("sdr: voice transfer of 0x%x bytes from IOP 0x%x reaches outside IOP memory", arg4, arg2);
            return -1;
        }
        return iop::sceSdVoiceTrans(int(arg0), int(arg1), Iop_GetRamBase() + arg2, arg3, arg4);
    }
    case kSdRemoteVoiceTransStatus:
        return iop::sceSdVoiceTransStatus(int(arg0), int(arg1));
    default:
        Host_Warnf("sdr: no remote command 0x%x", unsigned(command));
        return -1;
    }
}
