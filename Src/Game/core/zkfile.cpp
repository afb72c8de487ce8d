#include "Game/core/zkfile.h"

namespace {
struct {
    ZkFileDevice* head;
    ZkFileDevice* defaultDevice;
} s_fs;
} // namespace

int ZkFile_Init()
{
    s_fs = {};
    return 1;
}

int ZkFile_Shutdown() { return ZkFile_Init(); }

void ZkFile_SetDefaultDevice(ZkFileDevice* device) { s_fs.defaultDevice = device; }
ZkFileDevice* ZkFile_GetDefaultDevice() { return s_fs.defaultDevice; }
