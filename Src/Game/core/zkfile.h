// The file system: named devices with a table of 30 operations and a private
// ring of 32 asynchronous requests, served by the frame pump ZkFile_Service.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

// File status codes shared by every device.
enum : uint32_t {
    kZkFileOk = 0,
    kZkFileNoOperation = 1,
    kZkFileOpenFailed = 3,
    kZkFileCreateFailed = 4,
    kZkFileReadPastEnd = 6,
    kZkFileNoSpace = 11,
    kZkFileTransferFailed = 21,
    kZkFileReadOnly = 22,
    kZkFileBadSeek = 24,
    kZkFileCancelled = 30,
};

constexpr int kZkFileRingSize = 32;

struct ZkFile;
struct ZkFileDevice;
struct ZkFileDirEntry;   // a directory entry of the memory-card device

typedef void (*ZkFileCallback)(ZkFile* file, void* firstArg, uint32_t result, void* user);
typedef void (*ZkFileDeviceHook)(ZkFileDevice* device, void* user);

// One slot per operation; an empty slot is null.
struct ZkFileDeviceOps {
    int (*open)(ZkFileDevice*, ZkFile*, const char* remainder);                                  // 0
    void* reserved1;                                                                             // 1
    int (*close)(ZkFileDevice*, ZkFile*);                                                        // 2
    int (*openMode)(ZkFileDevice*, ZkFile*, const char* remainder, uint32_t mode, void* flags);  // 3
    int (*openAsync)(ZkFileDevice*, ZkFile*, const char* remainder, uint32_t mode, void* flags); // 4
    int (*read)(ZkFileDevice*, ZkFile*, void* buffer, uint32_t count);                           // 5
    int (*write)(ZkFileDevice*, ZkFile*, const void* buffer, uint32_t count);                    // 6
    int (*cancel)(ZkFileDevice*, ZkFile*);                                                       // 7
    int (*seek)(ZkFileDevice*, ZkFile*, uint64_t offset, int origin);                            // 8
    int (*deleteDirectory)(ZkFileDevice*, const char* path);                                     // 9
    int (*deleteAsync)(ZkFileDevice*, ZkFile*, const char* remainder);                           // 10
    int (*op11)(ZkFileDevice*);                                                                  // 11
    uint32_t (*getSize)(ZkFileDevice*, const char* remainder);                                   // 12
    uint32_t (*getDirectorySize)(ZkFileDevice*, const char* remainder);                          // 13
    void* reserved14;                                                                            // 14
    int (*getRequiredSpace)(ZkFileDevice*, uint32_t size, uint32_t extra);                       // 15
    int (*isRemovable)(ZkFileDevice*);                                                           // 16
    uint32_t (*getStatus)(ZkFileDevice*);                                                        // 17
    int (*query)(ZkFileDevice*);                                                                 // 18
    int (*getMaxNameLength)(ZkFileDevice*);                                                      // 19
    int (*isValidName)(ZkFileDevice*, const char* name);                                         // 20
    int (*getCapacity)(ZkFileDevice*);                                                           // 21
    int (*getFreeSpace)(ZkFileDevice*);                                                          // 22
    int (*getBlockSize)(ZkFileDevice*);                                                          // 23
    int (*findFirst)(ZkFileDevice*, ZkFileDirEntry* entry);                                      // 24
    int (*findNext)(ZkFileDevice*, ZkFileDirEntry* entry);                                       // 25
    void* reserved26;                                                                            // 26
    int (*format)(ZkFileDevice*, uint32_t a, uint32_t b, uint32_t c);                            // 27
    int (*unformat)(ZkFileDevice*);                                                              // 28
    int (*op29)(ZkFileDevice*);                                                                  // 29
};

enum : uint32_t { kZkReqDone = 0, kZkReqQueued = 1, kZkReqRunning = 2 };
enum : uint32_t { kZkReqOpen = 0, kZkReqPath = 1, kZkReqRead = 2, kZkReqWrite = 3, kZkReqDevice = 4 };

struct ZkFileRequest {
    uint32_t state;               // kZkReqDone, kZkReqQueued, kZkReqRunning
    uint32_t kind;                // kZkReqOpen .. kZkReqDevice
    void (*operation)();          // the slot's function, cast back by kind
    ZkFile* file;                 // none for kind 4
    uint32_t status;              // 1 while pending, then the driver's code
    void* openFlags;              // kind 0
    void* arg1;                   // path remainder, or the buffer
    uint32_t arg2;                // open mode or byte count; then the driver's result
    uint32_t devArgs[3];          // kind 4
    ZkFileCallback callback;
    void* user;
};

struct ZkFileDevice {
    ZkFileDevice* next;
    ZkFileDevice* prev;
    void* driverData;
    const char* name;             // with its trailing colon, except "DAT"
    const ZkWChar* displayName;
    const ZkWChar* description;
    uint32_t status;              // last status of any operation on the device
    const ZkFileDeviceOps* ops;
    ZkFileRequest ring[kZkFileRingSize];
    uint32_t queued;              // 0..32
    uint32_t head;                // the oldest request
    uint32_t tail;                // the next free record
};

struct ZkFile {
    ZkFileDevice* device;         // none when the path named no registered device
    uint32_t busy;                // 1 from queuing until the pump retires the request
    uint64_t size;
    uint64_t position;
    uint32_t driverData;          // descriptor, handle or entry; -1 after a close
    uint32_t status;
    const char* path;             // not copied
    uint32_t driverWord;          // reserved for the drivers
};

int ZkFile_Init();
int ZkFile_Shutdown();
void ZkFile_Service();

void ZkFile_AddDevice(ZkFileDevice* device);
void ZkFile_RemoveDevice(ZkFileDevice* device);
void ZkFile_SetDefaultDevice(ZkFileDevice* device);
ZkFileDevice* ZkFile_GetDefaultDevice();
void ZkFile_SetDeviceAddedHook(ZkFileDeviceHook fn, void* user);
void ZkFile_SetDeviceRemovedHook(ZkFileDeviceHook fn, void* user);
ZkFileDevice* ZkFile_GetFirstDevice();
ZkFileDevice* ZkFile_GetLastDevice();
ZkFileDevice* ZkFile_GetNextDevice(ZkFileDevice* device);
ZkFileDevice* ZkFile_GetPrevDevice(ZkFileDevice* device);
const char* ZkFile_GetDeviceName(ZkFileDevice* device);
const ZkWChar* ZkFile_GetDeviceDisplayName(ZkFileDevice* device);
const ZkWChar* ZkFile_GetDeviceDescription(ZkFileDevice* device);
int ZkFile_IsRemovableDevice(ZkFileDevice* device);
uint32_t ZkFile_GetDeviceStatus(ZkFileDevice* device);
int ZkFile_QueryDevice(ZkFileDevice* device);

int ZkFile_Open(ZkFile* file, const char* path);
int ZkFile_OpenMode(ZkFile* file, const char* path, uint32_t mode, void* flags);
int ZkFile_OpenAsync(ZkFile* file, const char* path, uint32_t mode, void* flags,
                     ZkFileCallback callback, void* user);
int ZkFile_DeleteAsync(ZkFile* file, const char* path, ZkFileCallback callback, void* user);
int ZkFile_FormatAsync(const char* devicePath, uint32_t a, uint32_t b, uint32_t c,
                       ZkFileCallback callback, void* user);
int32_t ZkFile_GetSize(const char* path);
uint32_t ZkFile_GetDirectorySize(const char* path);
int ZkFile_GetFreeSpace(const char* devicePath);
int ZkFile_GetBlockSize(const char* devicePath);
int ZkFile_GetMaxNameLength(const char* path);
int ZkFile_GetRequiredSpace(const char* devicePath, uint32_t size, uint32_t extra);
int ZkFile_FindFirst(const char* path, ZkFileDirEntry* entry);
int ZkFile_FindNext(const char* path, ZkFileDirEntry* entry);

// A read buffer whose 32-bit address has its top four bits set names a
// sound-memory address: the IOP file module fills it directly, and the
// devices that read into EE memory themselves refuse it.
inline bool ZkFile_IsSoundMemoryDestination(const void* buffer)
{
    const auto at = reinterpret_cast<uintptr_t>(buffer);
    return at <= 0xFFFFFFFFu && (at & 0xF0000000u) == 0xF0000000u;
}

int ZkFile_ReadAsync(ZkFile* file, void* buffer, uint32_t size, ZkFileCallback callback, void* user);
int ZkFile_Read(ZkFile* file, void* buffer, uint32_t size);
int ZkFile_WriteAsync(ZkFile* file, const void* buffer, uint32_t size, ZkFileCallback callback,
                      void* user);
int ZkFile_Write(ZkFile* file, const void* buffer, uint32_t size);
int ZkFile_Cancel(ZkFile* file);
int ZkFile_Close(ZkFile* file);
int ZkFile_Seek(ZkFile* file, uint64_t offset, int origin);

// Driver side: ends the device's running request with a status and a result
// (bytes moved, or the operation's answer). Safe from interrupt level: it
// writes only the head record.
void ZkFile_CompleteRequest(ZkFileDevice* device, uint32_t status, uint32_t result);
