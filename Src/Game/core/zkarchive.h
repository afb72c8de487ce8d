// The game.dat archive device "DAT".
#pragma once

struct ZkFileDevice;

int ZkArchive_InitDevice();
int ZkArchive_ShutdownDevice();
int ZkArchive_Mount(ZkFileDevice* device, const char* path);
int ZkArchive_Unmount(ZkFileDevice* device);
int ZkArchive_RemountFile(ZkFileDevice* device, const char* path);
