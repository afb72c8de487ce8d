/*
 * Serves the file system's devices from host folders. Registration ties each device record to a
 * root and to one shared operations table, so the same functions handle both devices and tell them
 * apart through the root alone. An open stores the host descriptor and flag bits in the file
 * record, and reads, writes and seeks work from that record. The position lives there too: a seek
 * changes only the number, and a transfer moves the descriptor to it first. Transfers finish
 * through ZkFile_CompleteRequest, while the other operations set the status directly.
 */
#include "lib/zkhostdir.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Platform/host/host.h"
#include "Platform/hostfs/hostfs.h"
#include "Platform/sif/sif_zkiopfile.h"
#include "Platform/spu2/spu2.h"

namespace {

struct HostDirRoot {
    // A function and not a string, so the folder is asked for at each open or size query and not
    // fixed at registration.
    const std::string& (*folder)();
    bool writable;
};

const HostDirRoot kDiscRoot = {Host_GetDiscDir, false};
const HostDirRoot kHostRoot = {Host_GetHostDir, true};

// The driver word of an open file.
constexpr uint32_t kOpen = 1u << 0;
constexpr uint32_t kWritable = 1u << 1;
// Reads as -1 once Descriptor casts it back to int.
constexpr uint32_t kNoDescriptor = 0xFFFFFFFFu;

ZkFileDevice s_disc;
ZkFileDevice s_host;

// Works only on a device that went through Register, which puts the root into driverData.
const HostDirRoot& RootOf(const ZkFileDevice* device)
{
    return *static_cast<const HostDirRoot*>(device->driverData);
}

void SetStatus(ZkFileDevice* device, ZkFile* file, uint32_t status)
{
    device->status = status;
    file->status = status;
}

bool IsOpen(const ZkFile* file) { return (file->driverWord & kOpen) != 0; }
int Descriptor(const ZkFile* file) { return static_cast<int>(file->driverData); }

// A fresh record for the file, open on fd (taken over).
void Attach(ZkFileDevice* device, ZkFile* file, const char* remainder, int fd, uint32_t word)
{
    // A size the host can't give (negative) is recorded as 0, and plain reads then report the end
    // at once.
    int64_t size = HostFs_Size(fd);
    file->driverData = static_cast<uint32_t>(fd);
    file->driverWord = word;
    file->size = size > 0 ? static_cast<uint64_t>(size) : 0;
    file->position = 0;
    file->path = remainder;
    SetStatus(device, file, kZkFileOk);
}

// Zeroing also wipes the device link, so it is set again. The old descriptor is dropped without
// being closed, so a record that is still open must go through HostDir_Close first.
void Clear(ZkFileDevice* device, ZkFile* file)
{
    ZkMem_Set(file, 0, sizeof *file);
    file->device = device;
    file->driverData = kNoDescriptor;
}

int HostDir_Open(ZkFileDevice* device, ZkFile* file, const char* remainder)
{
    Clear(device, file);
    int fd = remainder ? HostFs_Open(RootOf(device).folder(), remainder, kHostFsRead) : -1;
    if (fd < 0) {
        SetStatus(device, file, kZkFileOpenFailed);
        ZkLib_DebugPrint("ZkHostDir_Open: unable to open file '%s'\n", remainder ? remainder : "");
        return 0;
    }
    Attach(device, file, remainder, fd, kOpen);
    return 1;
}

int HostDir_OpenMode(ZkFileDevice* device, ZkFile* file, const char* remainder, uint32_t mode,
                     void* /*flags*/)
{
    if (mode == 0)
        return HostDir_Open(device, file, remainder);
    Clear(device, file);
    // Refused before the host is asked, because the open below would already create or empty the
    // file.
    if (!RootOf(device).writable) {
        SetStatus(device, file, kZkFileReadOnly);
        return 0;
    }
    int fd = remainder ? HostFs_Open(RootOf(device).folder(), remainder,
                                     kHostFsRead | kHostFsWrite | kHostFsCreate | kHostFsTruncate)
                       : -1;
    if (fd < 0) {
        SetStatus(device, file, kZkFileCreateFailed);
        ZkLib_DebugPrint("ZkHostDir_OpenMode: unable to create file '%s'\n",
                         remainder ? remainder : "");
        return 0;
    }
    Attach(device, file, remainder, fd, kOpen | kWritable);
    return 1;
}

int HostDir_Close(ZkFileDevice* device, ZkFile* file)
{
    // The open bit is cleared below, so a second close, or one after a failed open, leaves the
    // host alone and still succeeds.
    if (IsOpen(file))
        HostFs_Close(Descriptor(file));
    file->driverData = kNoDescriptor;
    file->driverWord = 0;
    SetStatus(device, file, kZkFileOk);
    return 1;
}

// Sound memory is reached through the IOP file module only.
bool IsSoundMemory(const void* buffer)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(buffer);
    // The width is tested before narrowing: a 64-bit host pointer whose low half happens to look
    // like a sound address must not pass for one.
    return a <= 0xFFFFFFFFu && ZkIOPFile_IsSoundAddress(uint32_t(a));
}

bool SeekTo(const ZkFile* file)
{
    // The position is unsigned but the host takes a signed offset, so a value above INT64_MAX
    // fails here before the cast could turn it negative.
    return file->position <= static_cast<uint64_t>(INT64_MAX) &&
           HostFs_Seek(Descriptor(file), static_cast<int64_t>(file->position), 0) >= 0;
}

// The sound-memory address of a read that is one, null when it is not or
// when it is not whole 16-byte units inside sound memory, as the IOP file
// module wants them.
uint8_t* SoundMemoryOf(void* buffer, uint32_t count)
{
    const uint32_t address = uint32_t(reinterpret_cast<uintptr_t>(buffer)) & ~ZKIOPFILE_SPU2_MARK;
    // OR-ing the two tests both for whole units at once: with units of 16, address 32 and count 24
    // give 56, which leaves 8 and is refused. Checking the address first keeps the subtraction
    // from wrapping, and subtracting avoids an overflow in address + count.
    if ((address | count) % ZKIOPFILE_SPU2_UNIT || address >= kSpu2MemorySize || count > kSpu2MemorySize - address)
        return nullptr;
    return Spu2_GetMemory() + address;
}

int HostDir_Read(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count)
{
    // The disc folder stands in for the disc: like its file module it writes
    // a sound-memory destination into sound memory.
    uint8_t* sound = nullptr;
    if (count != 0 && buffer && IsSoundMemory(buffer) && &RootOf(device) == &kDiscRoot)
        sound = SoundMemoryOf(buffer, count);
    // On the host folder `sound` stays null, so a sound-memory destination fails there, as does a
    // misaligned or overlong one on the disc.
    if (!IsOpen(file) || (count != 0 && (!buffer || (IsSoundMemory(buffer) && !sound)))) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    if (sound) {
        // Read into a buffer first, so a failed read leaves sound memory as it was.
        std::vector<uint8_t> bytes(count);
        const int64_t n = SeekTo(file) ? HostFs_Read(Descriptor(file), bytes.data(), count) : -1;
        if (n < 0) {
            ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
            return 0;
        }
        ZkMem_Copy(sound, bytes.data(), uint32_t(n));
        file->position += static_cast<uint64_t>(n);
        ZkFile_CompleteRequest(device, n < count ? kZkFileReadPastEnd : kZkFileOk, static_cast<uint32_t>(n));
        return 1;
    }
    if (count == 0) {
        ZkFile_CompleteRequest(device, kZkFileOk, 0);
        return 1;
    }
    // Being at the end is no failure: the call returns 1 with zero bytes, and only the status
    // tells.
    if (file->position >= file->size) {
        ZkFile_CompleteRequest(device, kZkFileReadPastEnd, 0);
        return 1;
    }
    int64_t n = SeekTo(file) ? HostFs_Read(Descriptor(file), buffer, count) : -1;
    if (n < 0) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    // With size 100, position 90 and count 20, n is 10: the position becomes 100 and the request
    // completes as read past end with 10 bytes.
    file->position += static_cast<uint64_t>(n);
    // A short read ran into the end of the file: the caller asked for bytes
    // that are not there.
    ZkFile_CompleteRequest(device, n < count ? kZkFileReadPastEnd : kZkFileOk,
                           static_cast<uint32_t>(n));
    return 1;
}

int HostDir_Write(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count)
{
    if (!RootOf(device).writable) {
        ZkFile_CompleteRequest(device, kZkFileReadOnly, 0);
        return 0;
    }
    if (!IsOpen(file) || !(file->driverWord & kWritable) || (count != 0 && !buffer)) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    int64_t n = count == 0 ? 0 : SeekTo(file) ? HostFs_Write(Descriptor(file), buffer, count) : -1;
    if (n < 0) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    file->position += static_cast<uint64_t>(n);
    // The recorded size must grow with the file, since reads and seeks from the end rely on it:
    // writing 20 bytes at 90 of 100 makes it 110.
    if (file->position > file->size)
        file->size = file->position;
    ZkFile_CompleteRequest(device, kZkFileOk, static_cast<uint32_t>(n));
    return 1;
}

int HostDir_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin)
{
    // Set first so that each early return below reports a bad seek with the position unchanged.
    SetStatus(device, file, kZkFileBadSeek);
    // The offset of origin 1 is signed; no origin may lead before the start.
    uint64_t position;
    switch (origin) {
    case 0:
        position = offset;
        break;
    case 1: {
        int64_t delta = static_cast<int64_t>(offset);
        // Negating delta + 1 and adding 1 afterwards gives the magnitude without overflowing on
        // INT64_MIN. For -5 it is 4 + 1 = 5, refused at position 3.
        if (delta < 0 && static_cast<uint64_t>(-(delta + 1)) + 1 > file->position)
            return 0;
        // Unsigned wrap-around does the subtraction for a negative delta: 10 plus the 64-bit form
        // of -4 is 6.
        position = file->position + offset;
        break;
    }
    case 2:
        // Here the offset counts back from the end: 20 in a file of 100 gives 80.
        if (offset > file->size)
            return 0;
        position = file->size - offset;
        break;
    default:
        return 0;
    }
    if (position > static_cast<uint64_t>(INT64_MAX))
        return 0;
    file->position = position;
    SetStatus(device, file, kZkFileOk);
    return 1;
}

uint32_t HostDir_GetSize(ZkFileDevice* device, const char* remainder)
{
    HostFsStat st;
    if (!remainder || !HostFs_Stat(RootOf(device).folder(), remainder, &st) || st.isDirectory) {
        // No file record is involved, so the status goes to the device alone; a directory counts
        // as a failed open.
        device->status = kZkFileOpenFailed;
        return 0;
    }
    device->status = kZkFileOk;
    return static_cast<uint32_t>(st.size);
}

const ZkFileDeviceOps kHostDirOps = [] {
    // Value-initialised, so operations not assigned below stay null.
    ZkFileDeviceOps ops{};
    ops.open = HostDir_Open;
    ops.close = HostDir_Close;
    ops.openMode = HostDir_OpenMode;
    ops.read = HostDir_Read;
    ops.write = HostDir_Write;
    ops.seek = HostDir_Seek;
    ops.getSize = HostDir_GetSize;
    return ops;
}();

bool IsRegistered(const ZkFileDevice* device)
{
    for (ZkFileDevice* d = ZkFile_GetFirstDevice(); d; d = ZkFile_GetNextDevice(d))
        if (d == device)
            return true;
    return false;
}

void Register(ZkFileDevice* device, const char* name, const ZkWChar* wideName,
              const HostDirRoot* root)
{
    // Taken out before the record is zeroed and added again, so registering twice doesn't list the
    // device twice.
    if (IsRegistered(device))
        ZkFile_RemoveDevice(device);
    ZkMem_Set(device, 0, sizeof *device);
    // The const is dropped only to fit the field; RootOf puts it back.
    device->driverData = const_cast<HostDirRoot*>(root);
    device->name = name;
    device->displayName = wideName;
    device->description = wideName;
    device->ops = &kHostDirOps;
    ZkFile_AddDevice(device);
}

} // namespace

int ZkHostDir_RegisterDevices()
{
    Register(&s_host, "PC:", u"PC:", &kHostRoot);
    Register(&s_disc, "CD:", u"CD:", &kDiscRoot);
    ZkFile_SetDefaultDevice(&s_disc);
    return 1;
}

int ZkHostDir_UnregisterDevices()
{
    if (IsRegistered(&s_disc))
        ZkFile_RemoveDevice(&s_disc);
    if (IsRegistered(&s_host))
        ZkFile_RemoveDevice(&s_host);
    return 1;
}
