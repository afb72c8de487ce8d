#include "Platform/sdr/sdr.h"

int sceSdRemoteInit() { return 0; }

int sceSdRemote(int wait, int command, uint32_t arg0, uint32_t arg1, uint32_t arg2)
{
    (void)wait;
    (void)command;
    (void)arg0;
    (void)arg1;
    (void)arg2;
    return 0;
}
