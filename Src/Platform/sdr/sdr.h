// The sound library's remote interface on the EE (the sound-driver module's
// client): initialisation and remote commands.
#pragma once

#include <cstdint>

int sceSdRemoteInit();
// A remote sound-library command; answers the command's result.
int sceSdRemote(int wait, int command, uint32_t arg0 = 0, uint32_t arg1 = 0, uint32_t arg2 = 0);
