#include "Game/core/zkarchive.h"

int ZkArchive_InitDevice() { return 1; }
int ZkArchive_ShutdownDevice() { return 1; }
int ZkArchive_Mount(ZkFileDevice*, const char*) { return 0; }
int ZkArchive_Unmount(ZkFileDevice*) { return 1; }
int ZkArchive_RemountFile(ZkFileDevice*, const char*) { return 0; }
