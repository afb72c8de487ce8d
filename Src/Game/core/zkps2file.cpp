/*
 * Backs file devices with the platform's sce file calls through one operations table, which
 * InitDevice must fill before a device added here is used. A path is the device's prefix joined to
 * the remainder, and an open file keeps its descriptor in driverData, with 0xFFFFFFFF meaning
 * none. Opens report through their return value and the status fields, while reads and writes
 * return 1 even on failure and hand the outcome to ZkFile_CompleteRequest.
 */
#include "Game/core/zkiopfile.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Platform/eefile/eefile.h"

namespace {

ZkFileDeviceOps s_ps2Ops;

bool BuildPath(ZkFileDevice* device, const char* remainder, char* out, int size)
{
    const char* prefix = static_cast<const char*>(device->driverData);
    return ZkIOPFile_BuildPath(prefix ? prefix : "", remainder ? remainder : "", out, size);
}

int OpenPath(ZkFileDevice* device, const char* remainder, int flags)
{
    char path[kZkIopFileMaxPath];
    if (!BuildPath(device, remainder, path, sizeof path))
        return -1;
    return sceOpen(path, flags);
}

} // namespace

int ZkPS2File_InitDevice()
{
    ZkMem_Set(&s_ps2Ops, 0, sizeof s_ps2Ops);
    s_ps2Ops.open = ZkPS2File_Open;
    s_ps2Ops.close = ZkPS2File_Close;
    s_ps2Ops.openMode = ZkPS2File_OpenMode;
    s_ps2Ops.read = ZkPS2File_Read;
    s_ps2Ops.write = ZkPS2File_Write;
    s_ps2Ops.seek = ZkPS2File_Seek;
    s_ps2Ops.getSize = ZkPS2File_GetSize;
    return 1;
}

int ZkPS2File_ShutdownDevice() { return 1; }

int ZkPS2File_AddDevice(ZkFileDevice* device, const char* name, const char* prefix)
{
    // Only the pointer is kept, and BuildPath follows it at each open, so the prefix text must
    // stay valid as long as the device is in use.
    device->driverData = const_cast<char*>(prefix);
    device->name = name;
    device->ops = &s_ps2Ops;
    ZkFile_AddDevice(device);
    return 1;
}

int ZkPS2File_RemoveDevice(ZkFileDevice* device)
{
    ZkFile_RemoveDevice(device);
    return 1;
}

int ZkPS2File_Open(ZkFileDevice* device, ZkFile* file, const char* remainder)
{
    ZkMem_Set(file, 0, sizeof *file);
    file->device = device;
    // Set before the open is tried, so that Close on a file that failed to open finds no
    // descriptor to close. The clearing above also forgets a descriptor still held, so an open
    // file must be closed before its record is reused.
    file->driverData = 0xFFFFFFFFu;
    int fd = OpenPath(device, remainder, kSceRdOnly);
    if (fd < 0) {
        device->status = kZkFileOpenFailed;
        file->status = kZkFileOpenFailed;
        ZkLib_DebugPrint("ZkPS2File_Open: unable to open file '%s'\n", remainder ? remainder : "");
        return 0;
    }
    file->driverData = uint32_t(fd);
    file->path = remainder;
    file->position = 0;
    int end = sceLseek(fd, 0, kSceSeekEnd);
    sceLseek(fd, 0, kSceSeekSet);
    file->size = end > 0 ? uint64_t(end) : 0;
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

int ZkPS2File_OpenMode(ZkFileDevice* device, ZkFile* file, const char* remainder, uint32_t mode,
                       void* flags)
{
    (void)flags;
    ZkMem_Set(file, 0, sizeof *file);
    file->device = device;
    file->driverData = 0xFFFFFFFFu;
    // Callers open for writing by passing the size they mean to write; a mode
    // of 0 only reads, so it must neither create nor empty the file.
    int fd = OpenPath(device, remainder, mode ? (kSceRdWr | kSceCreat | kSceTrunc) : kSceRdOnly);
    if (fd < 0) {
        device->status = mode ? kZkFileCreateFailed : kZkFileOpenFailed;
        file->status = device->status;
        return 0;
    }
    file->driverData = uint32_t(fd);
    file->path = remainder;
    file->position = 0;
    if (!mode) {
        int end = sceLseek(fd, 0, kSceSeekEnd);
        sceLseek(fd, 0, kSceSeekSet);
        file->size = end > 0 ? uint64_t(end) : 0;
    }
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

int ZkPS2File_Read(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count)
{
    int fd = int(file->driverData);
    int n = -1;
    // A file without a descriptor gives -1 here and fails, as does a sound memory destination. The
    // seek comes first because file->position, not the descriptor's own offset, says where the
    // transfer starts. With 1000 bytes left, a request for 4096 moves the position by 1000 and
    // completes as kZkFileReadPastEnd.
    if (fd >= 0 && !ZkFile_IsSoundMemoryDestination(buffer) &&
        sceLseek(fd, int(uint32_t(file->position)), kSceSeekSet) >= 0)
        n = sceRead(fd, buffer, int(count));
    if (n < 0) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 1;
    }
    file->position += uint32_t(n);
    // Fewer bytes than asked means the end of the file was reached.
    ZkFile_CompleteRequest(device, uint32_t(n) < count ? kZkFileReadPastEnd : kZkFileOk, uint32_t(n));
    return 1;
}

int ZkPS2File_Write(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count)
{
    int fd = int(file->driverData);
    int n = -1;
    if (fd >= 0 && sceLseek(fd, int(uint32_t(file->position)), kSceSeekSet) >= 0)
        n = sceWrite(fd, buffer, int(count));
    // The sign is tested first, as -1 turned unsigned would pass for a full count. If 300 of 512
    // bytes go out, the position moves by 300 and the request fails with a count of 300.
    if (n < 0 || uint32_t(n) < count) {
        if (n > 0)
            file->position += uint32_t(n);
        // A short write is a failed one: the data is not all there.
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, n > 0 ? uint32_t(n) : 0);
        return 1;
    }
    file->position += uint32_t(n);
    if (file->position > file->size)
        file->size = file->position;
    ZkFile_CompleteRequest(device, kZkFileOk, uint32_t(n));
    return 1;
}

int ZkPS2File_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin)
{
    return ZkIOPFile_Seek(device, file, offset, origin);
}

int ZkPS2File_Close(ZkFileDevice* device, ZkFile* file)
{
    if (file->driverData != 0xFFFFFFFFu)
        sceClose(int(file->driverData));
    file->driverData = 0xFFFFFFFFu;
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

// Works through a descriptor of its own and needs no open ZkFile. A failed open and an empty file
// both return 0; device->status tells them apart.
uint32_t ZkPS2File_GetSize(ZkFileDevice* device, const char* remainder)
{
    int fd = OpenPath(device, remainder, kSceRdOnly);
    if (fd < 0) {
        device->status = kZkFileOpenFailed;
        return 0;
    }
    int end = sceLseek(fd, 0, kSceSeekEnd);
    sceClose(fd);
    device->status = kZkFileOk;
    return end > 0 ? uint32_t(end) : 0;
}
