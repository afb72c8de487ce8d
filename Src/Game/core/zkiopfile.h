// The IOP file device: "SIM:" (prefix "host:") and "CD:" (prefix "cdrom:\\")
// reach their files through the IOP file module's protocol over SIF; the
// data is delivered straight into EE memory (or sound memory).
#pragma once

#include <cstdint>

#include "Game/core/zkfile.h"

constexpr uint32_t kZkIopFileServerId = 0x32322233;
constexpr uint32_t kZkIopFileSequence = 204;
constexpr int kZkIopFileMaxPath = 256;

// Status codes of the protocol.
enum : uint32_t {
    ZKIOPFILE_ERROR_NOERROR = 0,
    ZKIOPFILE_ERROR_NOTFOUND = 1,
    ZKIOPFILE_ERROR_SEEKERROR = 2,
    ZKIOPFILE_ERROR_READERROR = 3,
    ZKIOPFILE_ERROR_INTERNALERROR = 4,
    ZKIOPFILE_ERROR_SIZEERROR = 5,
    ZKIOPFILE_ERROR_NOHANDLES = 6,
    ZKIOPFILE_ERROR_BADHANDLE = 7,
    ZKIOPFILE_ERROR_ERROR = 8,
};

// The head, middle and tail of a read into address a of n bytes: the head
// reaches the next aligned address, the tail is what passes the last one.
struct ZkIOPFileSplit {
    uint32_t head;
    uint32_t middle;
    uint32_t tail;
};
ZkIOPFileSplit ZkIOPFile_Split(uint32_t address, uint32_t count);
// A destination at 0xF0000000 and above is sound memory.
inline bool ZkIOPFile_IsSoundAddress(uint32_t address) { return (address & 0xF0000000u) == 0xF0000000u; }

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
