// IOP boot: where the program runs from (development host or disc), the
// reboot of the I/O processor with the platform's module image, the modules
// it needs, the basic file devices with their default, and the complete IOP
// reset that restores all of it.
#pragma once

#include <cstdint>

constexpr int kZkIopDiscNone = 0x00;
constexpr int kZkIopDiscCd = 0x12;
constexpr int kZkIopDiscDvd = 0x14;

struct ZkFileDevice;

int ZkIop_Boot();
int ZkIop_Shutdown();
void ZkLib_ResetIop();
void ZkIop_Reboot();
void ZkIop_LoadBaseModules();
int ZkIop_LoadModule(const char* name);
int ZkIop_LoadStartModule(int* idSlot, const char* name, int argLength, const char* args);
int ZkIop_BuildModulePath(const char* folder, const char* name, char* out);
int ZkIop_IsHostBoot();
int ZkIop_ModulesFromHost();
int ZkIop_IsDiscPresent();

// The boot's device records ("PC:", "SIM:", "CD:") and whether it rebooted.
ZkFileDevice* ZkIop_GetHostDevice();
ZkFileDevice* ZkIop_GetSimDevice();
ZkFileDevice* ZkIop_GetCdDevice();
int ZkIop_DidReboot();
