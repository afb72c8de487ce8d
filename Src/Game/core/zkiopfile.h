// The IOP file device: "SIM:" (prefix "host:") and "CD:" (prefix "cdrom:\\")
// reach their files through the IOP file module's protocol over SIF; the
// data is delivered straight into EE memory (or sound memory).
#pragma once

#include <cstdint>

#include "Game/core/zkfile.h"
#include "Platform/sif/sif_zkiopfile.h"

// The buffer both file devices build a platform path in; an open's request
// carries the whole of it.
constexpr int kZkIopFileMaxPath = 256;
static_assert(ZKIOPFILE_REQUEST_HEADER_SIZE + kZkIopFileMaxPath <= sizeof(ZKIOPFILE_REQUEST));

// The platform path of a device prefix and a remainder: a disc path is upper
// case after "cdrom:", with backslashes and ";1". False when it does not fit.
bool ZkIOPFile_BuildPath(const char* prefix, const char* remainder, char* out, int size);

int ZkIOPFile_InitDevice();
int ZkIOPFile_ShutdownDevice();
int ZkIOPFile_AddAlias(ZkFileDevice* device, const char* name, const char* prefix);
int ZkIOPFile_RemoveAlias(ZkFileDevice* device);

int ZkIOPFile_Open(ZkFileDevice* device, ZkFile* file, const char* remainder);
int ZkIOPFile_Close(ZkFileDevice* device, ZkFile* file);
int ZkIOPFile_ReadAsync(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count);
int ZkIOPFile_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin);
uint32_t ZkIOPFile_GetSize(ZkFileDevice* device, const char* remainder);
void ZkIOPFile_OnReadDone(void* slot);

// The platform file device: "PC:" (prefix "host:~/") through the EE's own
// file calls; the only device that writes to the development host.
int ZkPS2File_InitDevice();
int ZkPS2File_ShutdownDevice();
int ZkPS2File_AddDevice(ZkFileDevice* device, const char* name, const char* prefix);
int ZkPS2File_RemoveDevice(ZkFileDevice* device);
int ZkPS2File_Open(ZkFileDevice* device, ZkFile* file, const char* remainder);
int ZkPS2File_Close(ZkFileDevice* device, ZkFile* file);
int ZkPS2File_OpenMode(ZkFileDevice* device, ZkFile* file, const char* remainder, uint32_t mode,
                       void* flags);
int ZkPS2File_Read(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count);
int ZkPS2File_Write(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count);
int ZkPS2File_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin);
uint32_t ZkPS2File_GetSize(ZkFileDevice* device, const char* remainder);
