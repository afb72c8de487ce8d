/*
 * Routes file calls to named devices: a path's prefix picks the device, and the device's operation
 * table does the work. Direct calls such as seek and close go straight to a table slot, while
 * asynchronous ones become records in the device's ring, which ZkFile_Service starts and retires.
 * A driver ends its running request with ZkFile_CompleteRequest, which only marks the record; the
 * file and the callback learn of it when the pump retires it. Blocking reads and writes are the
 * asynchronous call plus a wait. ZkFile_Init clears the shared device list and hooks, so it must
 * run before devices are added.
 */
#include "Game/core/zkfile.h"

#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Platform/ee/ee_list.h"
#include "Platform/ee/ee_safepoint.h"

namespace {

// The registry links devices through their own next and prev fields and owns none of them, so a
// device must stay alive while it is in the list.
struct ZkFileState {
    ZkFileDevice* head;           // the most recently added device first
    ZkFileDevice* defaultDevice;
    ZkFileDeviceHook addedHook;
    void* addedUser;
    ZkFileDeviceHook removedHook;
    void* removedUser;
    uint32_t servicing;           // set while ZkFile_Service runs
};
ZkFileState s_fs;

// A device without a table has every slot empty.
const ZkFileDeviceOps& Ops(const ZkFileDevice* device)
{
    static const ZkFileDeviceOps kNone{};
    return device->ops ? *device->ops : kNone;
}

// The ring wraps: with 32 records, index 31 is followed by 0.
uint32_t NextIndex(uint32_t i) { return (i + 1) % kZkFileRingSize; }

using DeviceList = ZkListLink<&ZkFileDevice::next, &ZkFileDevice::prev>;

bool IsLinked(const ZkFileDevice* device) { return ZkList_Contains<DeviceList>(s_fs.head, device); }

// The device a path names, and the text after its prefix. A path that starts
// with '.', or meets a '.' before any ':', has no prefix and goes to the
// default device whole. "CD:" alone gives no remainder.
ZkFileDevice* ResolvePath(const char* path, const char** remainder)
{
    *remainder = nullptr;
    // A null path selects no device at all, not the default one.
    if (!path)
        return nullptr;
    if (path[0] != '.') {
        int n = 0;
        while (path[n] && path[n] != ':' && path[n] != '.')
            ++n;
        // With "CD:a.bin" the scan stops at n = 2 and prefix becomes 3, so "CD:" with its colon is
        // compared with the device names and "a.bin" is the remainder.
        if (path[n] == ':') {
            int prefix = n + 1;
            for (ZkFileDevice* d = s_fs.head; d; d = d->next) {
                if (d->name && ZkString_CompareInsensitiveMax(d->name, path, prefix) == 0) {
                    *remainder = path[prefix] ? path + prefix : nullptr;
                    return d;
                }
            }
            // An unknown prefix fails instead of falling back to the default device, and the
            // remainder stays null.
            return nullptr;
        }
    }
    *remainder = path;
    return s_fs.defaultDevice;
}

// Gives slot functions of different signatures one type so that a ring record can hold any of
// them. A null slot stays null through the cast, which lets Queue detect an empty slot.
template <class Fn>
void (*Erase(Fn fn))()
{
    return reinterpret_cast<void (*)()>(fn);
}

// Undoes Erase. Fn must be the exact type the slot had, because calling through any other function
// type is undefined; StartRequest picks it from the request kind.
template <class Fn>
Fn Restore(void (*fn)())
{
    return reinterpret_cast<Fn>(fn);
}

// What a caller hands to Queue. Callers value-initialise it, so fields their kind does not use
// reach the record as zero or null.
struct QueueArgs {
    uint32_t kind;
    void (*operation)();
    ZkFile* file;
    void* arg1;
    uint32_t arg2;
    void* openFlags;
    uint32_t devArgs[3];
    ZkFileCallback callback;
    void* user;
};

// Copies the request into the ring and pumps once. It answers 0 only for an empty slot, and then
// the callback never runs and the file is left untouched; 1 means accepted, not finished.
int Queue(ZkFileDevice* device, const QueueArgs& q)
{
    if (!q.operation) {
        device->status = kZkFileNoOperation;
        return 0;
    }
    // A full ring never fails: the caller pumps until the oldest retires.
    while (device->queued >= static_cast<uint32_t>(kZkFileRingSize))
        ZkFile_Service();

    // The tail record is free here because queued also counts done records that have not been
    // retired yet.
    ZkFileRequest& r = device->ring[device->tail];
    r.state = kZkReqQueued;
    r.kind = q.kind;
    r.operation = q.operation;
    // A device request carries no file, so its retirement updates only the device and its callback
    // gets a null file.
    r.file = q.kind == kZkReqDevice ? nullptr : q.file;
    r.status = 1;
    r.openFlags = q.openFlags;
    r.arg1 = q.arg1;
    r.arg2 = q.arg2;
    for (int i = 0; i < 3; ++i)
        r.devArgs[i] = q.devArgs[i];
    r.callback = q.callback;
    r.user = q.user;
    if (r.file)
        r.file->busy = 1;

    device->tail = NextIndex(device->tail);
    ++device->queued;
    // Opens, reads and writes clear the previous error on entry. Path and device requests leave
    // the old status visible until they retire.
    if (q.kind == kZkReqOpen || q.kind == kZkReqRead || q.kind == kZkReqWrite) {
        device->status = kZkFileOk;
        if (q.file)
            q.file->status = kZkFileOk;
    }
    // An idle device starts the request at once.
    ZkFile_Service();
    return 1;
}

// Calls the driver with the arguments unpacked by kind. The driver's return value is not used: the
// outcome arrives through ZkFile_CompleteRequest.
void StartRequest(ZkFileDevice* device, ZkFileRequest& r)
{
    // Set before the driver is called, since a driver may complete the request inside the call and
    // ZkFile_CompleteRequest ignores a record that is not running.
    r.state = kZkReqRunning;
    switch (r.kind) {
    case kZkReqOpen:
        Restore<decltype(ZkFileDeviceOps::openAsync)>(r.operation)(
            device, r.file, static_cast<const char*>(r.arg1), r.arg2, r.openFlags);
        break;
    case kZkReqPath:
        Restore<decltype(ZkFileDeviceOps::deleteAsync)>(r.operation)(
            device, r.file, static_cast<const char*>(r.arg1));
        break;
    case kZkReqRead:
        Restore<decltype(ZkFileDeviceOps::read)>(r.operation)(device, r.file, r.arg1, r.arg2);
        break;
    case kZkReqWrite:
        Restore<decltype(ZkFileDeviceOps::write)>(r.operation)(device, r.file, r.arg1, r.arg2);
        break;
    // Takes kZkReqDevice. Any operation queued with that kind must have the signature of format.
    default:
        Restore<decltype(ZkFileDeviceOps::format)>(r.operation)(device, r.devArgs[0],
                                                                  r.devArgs[1], r.devArgs[2]);
        break;
    }
}

// Retires the done requests at the head of a device's ring, then starts the
// next one when it is only queued. Answers true when anything moved.
bool ServiceDevice(ZkFileDevice* device)
{
    bool progress = false;
    // Several records can retire in one go, for example a finished read followed by a request that
    // was cancelled while it waited.
    while (device->queued != 0 && device->ring[device->head].state == kZkReqDone) {
        // The record is free once the head moves on, and the callback may
        // queue into it: take what the callback needs first.
        const ZkFileRequest r = device->ring[device->head];
        if (r.file)
            r.file->busy = 0;
        device->head = NextIndex(device->head);
        device->status = r.status;
        --device->queued;
        if (r.file) {
            r.file->status = r.status;
            if (r.file->device)
                r.file->device->status = r.status;
        }
        // Runs after the head has moved and busy is clear, so the callback can queue a new request
        // on the same file. The third argument is the driver's result, which replaced the original
        // count or mode in arg2.
        if (r.callback)
            r.callback(r.file, r.arg1, r.arg2, r.user);
        progress = true;
    }
    // Only the head is ever started, so a device has at most one running request and serves its
    // ring in order.
    if (device->queued != 0 && device->ring[device->head].state == kZkReqQueued) {
        StartRequest(device, device->ring[device->head]);
        progress = true;
    }
    return progress;
}

// Pumps until the file's request is retired.
void ServiceWait(const ZkFile* file)
{
    // Queue set busy before returning, so the wait cannot end before the request has been retired
    // and its status stored in the file.
    while (file->busy)
        ZkLib_Service();
}

} // namespace

int ZkFile_Init()
{
    s_fs = {};
    ZkLib_AddFrameCallback(ZkFile_Service);
    return 1;
}

int ZkFile_Shutdown()
{
    ZkLib_RemoveFrameCallback(ZkFile_Service);
    // Forgets all devices without calling the removed hook; requests still in their rings are no
    // longer pumped.
    s_fs = {};
    return 1;
}

void ZkFile_Service()
{
    // A callback that queues a request gets here through Queue. The nested call returns at once,
    // and the outer loop starts the new request on its next check or pass.
    if (s_fs.servicing)
        return;
    // Drivers complete requests from interrupt level; polling the rings is
    // where those completions get their chance to arrive.
    Ee_SafePoint();
    s_fs.servicing = 1;
    bool progress = true;
    // Repeats until a whole pass moves nothing. A request that the driver completes at once is
    // therefore retired, and its successor started, within the same call.
    while (progress) {
        progress = false;
        for (ZkFileDevice* d = s_fs.head; d; d = d->next)
            if (ServiceDevice(d))
                progress = true;
    }
    s_fs.servicing = 0;
}

// ---- Device registry ----------------------------------------------------------

void ZkFile_AddDevice(ZkFileDevice* device)
{
    // Linking a device twice would close the list into a loop.
    if (!device || IsLinked(device))
        return;
    // The newest device goes to the front, so ResolvePath finds it before an older one with the
    // same name.
    ZkList_PushFront<DeviceList>(s_fs.head, device);
    if (s_fs.addedHook)
        s_fs.addedHook(device, s_fs.addedUser);
}

void ZkFile_RemoveDevice(ZkFileDevice* device)
{
    if (!device)
        return;
    // The hook runs while the device is still linked, so it can still find it in the list.
    if (s_fs.removedHook)
        s_fs.removedHook(device, s_fs.removedUser);
    // A pump pass that was on this device stops here and starts over: the
    // removal clears its links.
    if (IsLinked(device))
        ZkList_Remove<DeviceList>(s_fs.head, device);
    if (s_fs.defaultDevice == device)
        s_fs.defaultDevice = nullptr;
}

void ZkFile_SetDefaultDevice(ZkFileDevice* device) { s_fs.defaultDevice = device; }
ZkFileDevice* ZkFile_GetDefaultDevice() { return s_fs.defaultDevice; }

void ZkFile_SetDeviceAddedHook(ZkFileDeviceHook fn, void* user)
{
    s_fs.addedHook = fn;
    s_fs.addedUser = user;
}

void ZkFile_SetDeviceRemovedHook(ZkFileDeviceHook fn, void* user)
{
    s_fs.removedHook = fn;
    s_fs.removedUser = user;
}

ZkFileDevice* ZkFile_GetFirstDevice() { return s_fs.head; }

// The last device in the list is the one added earliest, since new ones go to the front.
ZkFileDevice* ZkFile_GetLastDevice() { return ZkList_GetLast<DeviceList>(s_fs.head); }

ZkFileDevice* ZkFile_GetNextDevice(ZkFileDevice* device) { return device ? device->next : nullptr; }
ZkFileDevice* ZkFile_GetPrevDevice(ZkFileDevice* device) { return device ? device->prev : nullptr; }
const char* ZkFile_GetDeviceName(ZkFileDevice* device) { return device ? device->name : nullptr; }

const ZkWChar* ZkFile_GetDeviceDisplayName(ZkFileDevice* device)
{
    return device ? device->displayName : nullptr;
}

const ZkWChar* ZkFile_GetDeviceDescription(ZkFileDevice* device)
{
    return device ? device->description : nullptr;
}

int ZkFile_IsRemovableDevice(ZkFileDevice* device)
{
    if (!device || !Ops(device).isRemovable)
        return 0;
    return Ops(device).isRemovable(device);
}

uint32_t ZkFile_GetDeviceStatus(ZkFileDevice* device)
{
    // A missing device and an empty slot give the same answer, kZkFileNoOperation.
    if (!device || !Ops(device).getStatus)
        return kZkFileNoOperation;
    return Ops(device).getStatus(device);
}

int ZkFile_QueryDevice(ZkFileDevice* device)
{
    if (!device || !Ops(device).query)
        return 0;
    return Ops(device).query(device);
}

// ---- Path-based calls ----------------------------------------------------------

int ZkFile_Open(ZkFile* file, const char* path)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(path, &remainder);
    // Prepares the file for a fresh open before the device is checked, so these fields are reset
    // even when the path resolves to nothing. The file's status is not touched in that case.
    file->busy = 0;
    file->position = 0;
    file->driverData = 0;
    // Only the pointer is kept, so the string must outlive its use through the file.
    file->path = path;
    file->device = device;
    if (!device)
        return 0;
    if (!Ops(device).open) {
        device->status = kZkFileNoOperation;
        file->status = kZkFileNoOperation;
        return 0;
    }
    return Ops(device).open(device, file, remainder);
}

int ZkFile_OpenMode(ZkFile* file, const char* path, uint32_t mode, void* flags)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(path, &remainder);
    file->device = device;
    if (!device)
        return 0;
    file->path = path;
    // A device with its own openMode answers directly; otherwise the open goes through the ring
    // and is waited for.
    if (Ops(device).openMode)
        return Ops(device).openMode(device, file, remainder, mode, flags);
    if (!ZkFile_OpenAsync(file, path, mode, flags, nullptr, nullptr)) {
        // Queue records an empty slot only in the device, so the status is copied to the file for
        // the caller.
        file->status = device->status;
        return 0;
    }
    ServiceWait(file);
    return file->status == kZkFileOk ? 1 : 0;
}

int ZkFile_OpenAsync(ZkFile* file, const char* path, uint32_t mode, void* flags,
                     ZkFileCallback callback, void* user)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(path, &remainder);
    file->device = device;
    if (!device)
        return 0;
    file->path = path;
    QueueArgs q{};
    q.kind = kZkReqOpen;
    q.operation = Erase(Ops(device).openAsync);
    q.file = file;
    // The remainder points into the caller's path, which must stay valid until the request is
    // finished. The const is dropped only because arg1 also carries buffers; StartRequest restores
    // it.
    q.arg1 = const_cast<char*>(remainder);
    q.arg2 = mode;
    q.openFlags = flags;
    q.callback = callback;
    q.user = user;
    return Queue(device, q);
}

int ZkFile_DeleteAsync(ZkFile* file, const char* path, ZkFileCallback callback, void* user)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(path, &remainder);
    file->device = device;
    if (!device)
        return 0;
    // Here the file serves to track the request: its busy and status fields report progress, while
    // its path is left as it was.
    QueueArgs q{};
    q.kind = kZkReqPath;
    q.operation = Erase(Ops(device).deleteAsync);
    q.file = file;
    q.arg1 = const_cast<char*>(remainder);
    q.callback = callback;
    q.user = user;
    return Queue(device, q);
}

int ZkFile_FormatAsync(const char* devicePath, uint32_t a, uint32_t b, uint32_t c,
                       ZkFileCallback callback, void* user)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(devicePath, &remainder);
    // With no device there is no request, so the callback will not run.
    if (!device)
        return 0;
    QueueArgs q{};
    q.kind = kZkReqDevice;
    q.operation = Erase(Ops(device).format);
    q.devArgs[0] = a;
    q.devArgs[1] = b;
    q.devArgs[2] = c;
    q.callback = callback;
    q.user = user;
    return Queue(device, q);
}

namespace {

// The synchronous path calls: resolve, fail on a missing device or an empty
// slot (device status 1), else ask the device.
template <class R, class Slot, class Call>
R PathCall(const char* path, Slot ZkFileDeviceOps::*slot, Call call)
{
    const char* remainder;
    ZkFileDevice* device = ResolvePath(path, &remainder);
    if (!device)
        return 0;
    // The slot is chosen by member pointer, so one body serves tables of different signatures and
    // the lambda supplies the arguments. A result of 0 may be a failure or a real answer.
    Slot fn = Ops(device).*slot;
    if (!fn) {
        device->status = kZkFileNoOperation;
        return 0;
    }
    return static_cast<R>(call(device, fn, remainder));
}

} // namespace

int32_t ZkFile_GetSize(const char* path)
{
    return PathCall<int32_t>(path, &ZkFileDeviceOps::getSize,
                             [](ZkFileDevice* d, auto fn, const char* r) { return fn(d, r); });
}

uint32_t ZkFile_GetDirectorySize(const char* path)
{
    return PathCall<uint32_t>(path, &ZkFileDeviceOps::getDirectorySize,
                              [](ZkFileDevice* d, auto fn, const char* r) { return fn(d, r); });
}

int ZkFile_GetFreeSpace(const char* devicePath)
{
    // Only the device part of the path counts, so "CD:" alone is enough: the null remainder is
    // never used.
    return PathCall<int>(devicePath, &ZkFileDeviceOps::getFreeSpace,
                         [](ZkFileDevice* d, auto fn, const char*) { return fn(d); });
}

int ZkFile_GetBlockSize(const char* devicePath)
{
    return PathCall<int>(devicePath, &ZkFileDeviceOps::getBlockSize,
                         [](ZkFileDevice* d, auto fn, const char*) { return fn(d); });
}

int ZkFile_GetMaxNameLength(const char* path)
{
    return PathCall<int>(path, &ZkFileDeviceOps::getMaxNameLength,
                         [](ZkFileDevice* d, auto fn, const char*) { return fn(d); });
}

int ZkFile_GetRequiredSpace(const char* devicePath, uint32_t size, uint32_t extra)
{
    return PathCall<int>(devicePath, &ZkFileDeviceOps::getRequiredSpace,
                         [=](ZkFileDevice* d, auto fn, const char*) { return fn(d, size, extra); });
}

int ZkFile_FindFirst(const char* path, ZkFileDirEntry* entry)
{
    // The path selects just the device here; the driver receives the entry and not the remainder.
    return PathCall<int>(path, &ZkFileDeviceOps::findFirst,
                         [=](ZkFileDevice* d, auto fn, const char*) { return fn(d, entry); });
}

int ZkFile_FindNext(const char* path, ZkFileDirEntry* entry)
{
    return PathCall<int>(path, &ZkFileDeviceOps::findNext,
                         [=](ZkFileDevice* d, auto fn, const char*) { return fn(d, entry); });
}

// ---- File-based calls ----------------------------------------------------------

int ZkFile_ReadAsync(ZkFile* file, void* buffer, uint32_t size, ZkFileCallback callback, void* user)
{
    ZkFileDevice* device = file->device;
    if (!device)
        return 0;
    // Reads of one file keep their order behind its open or previous request.
    while (file->busy)
        ZkFile_Service();
    QueueArgs q{};
    q.kind = kZkReqRead;
    q.operation = Erase(Ops(device).read);
    q.file = file;
    q.arg1 = buffer;
    q.arg2 = size;
    q.callback = callback;
    q.user = user;
    return Queue(device, q);
}

int ZkFile_Read(ZkFile* file, void* buffer, uint32_t size)
{
    // A refusal returns before the wait, as nothing was queued that could change the file's state.
    if (!ZkFile_ReadAsync(file, buffer, size, nullptr, nullptr))
        return 0;
    ServiceWait(file);
    return file->status == kZkFileOk ? 1 : 0;
}

int ZkFile_WriteAsync(ZkFile* file, const void* buffer, uint32_t size, ZkFileCallback callback,
                      void* user)
{
    ZkFileDevice* device = file->device;
    if (!device)
        return 0;
    QueueArgs q{};
    q.kind = kZkReqWrite;
    q.operation = Erase(Ops(device).write);
    q.file = file;
    // The const is dropped to fit the shared arg1 field, and the write slot takes it back as
    // const. The data is not copied, so the buffer must stay unchanged until the request is
    // retired.
    q.arg1 = const_cast<void*>(buffer);
    q.arg2 = size;
    q.callback = callback;
    q.user = user;
    return Queue(device, q);
}

int ZkFile_Write(ZkFile* file, const void* buffer, uint32_t size)
{
    if (!ZkFile_WriteAsync(file, buffer, size, nullptr, nullptr))
        return 0;
    ServiceWait(file);
    return file->status == kZkFileOk ? 1 : 0;
}

int ZkFile_Cancel(ZkFile* file)
{
    ZkFileDevice* device = file->device;
    if (!device)
        return 0;
    uint32_t index = device->head;
    // Walks from the oldest request: with head 30 and four queued it visits 30, 31, 0 and 1. It
    // acts on the first record of this file only.
    for (uint32_t n = 0; n < device->queued; ++n, index = NextIndex(index)) {
        ZkFileRequest& r = device->ring[index];
        if (r.file != file)
            continue;
        if (r.state == kZkReqQueued) {
            // Retired by the pump in its turn, callback and all.
            r.status = kZkFileCancelled;
            // The callback receives this as its result, so a cancelled transfer reports 0 instead
            // of the requested count.
            r.arg2 = 0;
            r.state = kZkReqDone;
            return 1;
        }
        // The driver already owns this request, so only it can stop it. The mask keeps the lowest
        // bit of its answer: 3 gives 1, 2 gives 0.
        if (r.state == kZkReqRunning) {
            if (!Ops(device).cancel) {
                device->status = kZkFileNoOperation;
                file->status = kZkFileNoOperation;
                return 0;
            }
            return Ops(device).cancel(device, file) & 1;
        }
        // The request is already done and just awaits the pump, so it keeps its status.
        return 1;
    }
    // Having nothing to cancel counts as success.
    return 1;
}

int ZkFile_Close(ZkFile* file)
{
    ZkFileDevice* device = file->device;
    if (!device)
        return 0;
    // Closing goes straight to the driver and does not wait for requests still in the ring.
    if (!Ops(device).close) {
        device->status = kZkFileNoOperation;
        file->status = kZkFileNoOperation;
        return 0;
    }
    return Ops(device).close(device, file);
}

int ZkFile_Seek(ZkFile* file, uint64_t offset, int origin)
{
    ZkFileDevice* device = file->device;
    if (!device)
        return 0;
    if (!Ops(device).seek) {
        device->status = kZkFileNoOperation;
        file->status = kZkFileNoOperation;
        return 0;
    }
    return Ops(device).seek(device, file, offset, origin);
}

// ---- Driver side ----------------------------------------------------------------

void ZkFile_CompleteRequest(ZkFileDevice* device, uint32_t status, uint32_t result)
{
    // Only the running request can end: a second completion for the same
    // request must not retire the queued one behind it unstarted.
    if (!device || device->queued == 0)
        return;
    ZkFileRequest& r = device->ring[device->head];
    if (r.state != kZkReqRunning)
        return;
    // Status and result are stored before the state, because kZkReqDone is what lets the pump copy
    // and release the record.
    r.status = status;
    r.arg2 = result;
    r.state = kZkReqDone;
}
