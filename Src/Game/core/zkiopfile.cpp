#include "Game/core/zkcache.h"
#include "Game/core/zkiopfile.h"

#include <algorithm>

#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_safepoint.h"
#include "Platform/ee/ee_wait.h"
#include "Platform/sif/sif.h"

namespace {

constexpr int kSlotCount = 2;
// The library setting: the file module is already resident (not loaded).
constexpr bool kFileModuleResident = false;
// How long the host waits for a free slot or for a bind before it fails.
constexpr uint32_t kWaitMilliseconds = 10000;

// Read-ahead of disc files: a small read (a package's chunk header, a small
// item) fetches a whole chunk of the file into a buffer, and the reads that
// follow are served from it at once, without a request to the IOP. The disc
// does not change while the program runs, so what a buffer holds stays true
// until its file is closed.
//
// A file's first fill is small, as most files are read only in part (a
// header, a directory); each fill that goes on where the last one ended
// doubles, so that a package read through from start to end costs a request
// to the IOP for every half megabyte rather than for every 64 KiB (each
// request has a fixed cost of some tens of microseconds).
constexpr uint32_t kReadAheadFirst = 64u << 10;
constexpr uint32_t kReadAheadSize = 512u << 10;
constexpr uint32_t kReadAheadBelow = 16u << 10; // reads from this size on go straight through
constexpr int kReadAheadBuffers = 4;

struct alignas(128) ReadAheadBuffer {
    uint8_t data[kReadAheadSize];
    ZkFile* file;      // none while free
    uint32_t handle;   // the file's server handle when filled
    uint64_t start;    // file position of data[0]
    uint32_t length;   // valid bytes
    uint32_t lastUse;
    uint32_t filling;  // a read into it is on its way
    uint32_t window;   // bytes the next fill asks for
};

ReadAheadBuffer s_readAhead[kReadAheadBuffers];
uint32_t s_readAheadClock = 0;

struct alignas(64) RequestSlot {
    ZKIOPFILE_REQUEST request;
    ZKIOPFILE_REPLY reply;
    uint32_t inUse;
    uint32_t readPending;
    uint32_t destination;
    ReadAheadBuffer* fill;  // the read-ahead buffer this read fills, if any
    uint32_t callerDestination; // where the caller wants the bytes of a fill
    uint32_t prefix;        // bytes the read-ahead buffer gave before this read
    ZkFile* file;
    ZkFileDevice* device;
    uint32_t lastRead;
    uint32_t count;
    uint32_t asked;
    uint32_t replySize;
};

struct IopFileState {
    ZkFileDeviceOps ops;
    SifRpcClientData client;
    RequestSlot slots[kSlotCount];
};

IopFileState s_iop;

RequestSlot* TakeSlot()
{
    for (RequestSlot& s : s_iop.slots) {
        RequestSlot* u = Ee_Uncached(&s);
        if (!u->inUse) {
            u->inUse = 1;
            return u;
        }
    }
    return nullptr;
}

// A wait's condition: a slot was taken. Until then the completions that
// arrived meanwhile run, which free the slots of finished reads.
bool SlotTaken(void* out)
{
    RequestSlot*& slot = *static_cast<RequestSlot**>(out);
    slot = TakeSlot();
    if (slot)
        return true;
    Ee_SafePoint();
    return false;
}

// A wait's condition: the bind reached the server or failed outright.
bool BindSettled(void* failed)
{
    if (sceSifBindRpc(&s_iop.client, ZKIOPFILE_RPC_ID, 0) < 0) {
        s_iop.client.server = nullptr;
        *static_cast<bool*>(failed) = true;
        return true;
    }
    return s_iop.client.server != nullptr;
}

void FreeSlot(RequestSlot* slot)
{
    slot->readPending = 0;
    slot->inUse = 0;
}

bool IsDiscDevice(const ZkFileDevice* device)
{
    const char* prefix = static_cast<const char*>(device->driverData);
    return prefix && ZkString_CompareInsensitiveMax(prefix, "cdrom", 5) == 0;
}

ReadAheadBuffer* FindReadAhead(const ZkFile* file)
{
    for (ReadAheadBuffer& b : s_readAhead)
        if (b.file == file && b.handle == file->driverData)
            return &b;
    return nullptr;
}

void DropReadAhead(const ZkFile* file)
{
    for (ReadAheadBuffer& b : s_readAhead)
        if (b.file == file) {
            b.file = nullptr;
            b.length = 0;
        }
}

// The file's buffer, else the least recently used one, emptied for it; none
// when every buffer has a read on its way.
ReadAheadBuffer* TakeReadAhead(ZkFile* file)
{
    ReadAheadBuffer* b = FindReadAhead(file);
    if (b && !b->filling) {
        const bool onward = b->length != 0 && file->position == b->start + b->length;
        b->window = onward ? std::clamp(b->window * 2, kReadAheadFirst, kReadAheadSize) : kReadAheadFirst;
    } else {
        b = nullptr;
        for (ReadAheadBuffer& c : s_readAhead)
            if (!c.filling && (!b || !c.file || (b->file && c.lastUse < b->lastUse)))
                b = &c;
        if (!b)
            return nullptr;
        DropReadAhead(file);
        b->window = kReadAheadFirst;
    }
    b->file = file;
    b->handle = file->driverData;
    b->length = 0;
    b->lastUse = ++s_readAheadClock;
    return b;
}

// Serves a read wholly held by the file's buffer: answers true when it did.
bool ServeFromReadAhead(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count, uint32_t asked)
{
    ReadAheadBuffer* b = FindReadAhead(file);
    if (!b || b->length == 0 || file->position < b->start || file->position - b->start > b->length ||
        count > b->length - (file->position - b->start))
        return false;
    ZkMem_Copy(buffer, b->data + (file->position - b->start), count);
    b->lastUse = ++s_readAheadClock;
    file->position += count;
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    ZkFile_CompleteRequest(device, count < asked ? kZkFileReadPastEnd : kZkFileOk, count);
    return true;
}

bool ClientIdle(void*) { return !sceSifCheckStatRpc(&s_iop.client); }

void WaitForClient() { Ee_WaitUntil(ClientIdle, nullptr, kEeWaitForever); }

// Starts a request: the request area goes out of the cache, the reply area
// is refetched.
void PrepareAreas(RequestSlot* slot)
{
    ZkDma_FlushCacheRange(&slot->request, sizeof slot->request, 0);
    ZkDma_InvalidateCacheRange(&slot->reply, sizeof slot->reply);
}

// Writes a request's header.
void BeginRequest(RequestSlot* slot, ZKIOPFILE_COMMAND command, uint32_t size)
{
    ZkMem_Set(&slot->request, 0, size);
    slot->request.Command = command;
    slot->request.Sequence = ZKIOPFILE_SEQUENCE;
}

// A synchronous call of the protocol; true when the server answered.
bool CallSync(RequestSlot* slot, int requestSize, int replySize)
{
    PrepareAreas(slot);
    WaitForClient();
    int r = sceSifCallRpc(&s_iop.client, ZKIOPFILE_RPC_FUNCTION, 0, &slot->request, requestSize, &slot->reply,
                          replySize, nullptr, nullptr);
    ZkDma_InvalidateCacheRange(&slot->reply, sizeof slot->reply);
    return r >= 0;
}

// Opens on the server; answers the handle and the size, or false with the
// file's status 3.
bool OpenOnServer(ZkFileDevice* device, ZkFile* file, const char* remainder)
{
    DropReadAhead(file); // a record opened again may hold another file
    ZkMem_Set(file, 0, sizeof *file);
    file->device = device;
    file->driverData = 0xFFFFFFFFu;
    char path[kZkIopFileMaxPath];
    const char* prefix = static_cast<const char*>(device->driverData);
    bool ok = ZkIOPFile_BuildPath(prefix ? prefix : "", remainder ? remainder : "", path, sizeof path);
    RequestSlot* slot = ok ? TakeSlot() : nullptr;
    if (slot) {
        int length = ZkString_GetLength(path);
        BeginRequest(slot, ZKIOPFILE_COMMAND_OPEN, sizeof slot->request);
        ZkString_Copy(slot->request.Path, path);
        ok = CallSync(slot, ZkIOPFile_GetOpenRequestSize(length), ZKIOPFILE_OPEN_REPLY_SIZE) &&
             slot->reply.Status == ZKIOPFILE_ERROR_NOERROR;
        if (ok) {
            file->driverData = slot->reply.Open.Handle;
            file->size = uint32_t(slot->reply.Open.Size); // the server fills the low word
        }
        FreeSlot(slot);
    } else {
        ok = false;
    }
    if (!ok) {
        device->status = kZkFileOpenFailed;
        file->status = kZkFileOpenFailed;
        ZkLib_DebugPrint("ZkIOPFile_Open: unable to open file '%s'\n", remainder ? remainder : "");
        return false;
    }
    file->position = 0;
    file->path = remainder;
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return true;
}

void CloseOnServer(uint32_t handle)
{
    RequestSlot* slot = TakeSlot();
    if (!slot)
        return;
    BeginRequest(slot, ZKIOPFILE_COMMAND_CLOSE, ZKIOPFILE_CLOSE_REQUEST_SIZE);
    slot->request.Close.Handle = handle;
    CallSync(slot, ZKIOPFILE_CLOSE_REQUEST_SIZE, ZKIOPFILE_CLOSE_REPLY_SIZE);
    FreeSlot(slot);
}

} // namespace

bool ZkIOPFile_BuildPath(const char* prefix, const char* remainder, char* out, int size)
{
    int pl = ZkString_GetLength(prefix);
    int rl = ZkString_GetLength(remainder);
    if (pl + rl + 1 > size)
        return false; // too long for the request: fails rather than being cut
    ZkString_Copy(out, prefix);
    ZkString_Concatenate(out, remainder);
    if (ZkString_CompareSensitiveMax(out, "cdrom:", 6) == 0 && ZkString_GetLength(out) >= 6) {
        // The disc path also carries its ";1". The test is on the joined
        // path, since a remainder may complete what the prefix begins.
        if (pl + rl + 2 + 1 > size)
            return false;
        for (char* p = out + 6; *p; ++p) {
            if (*p == '/')
                *p = '\\';
            else if (*p >= 'a' && *p <= 'z')
                *p = char(*p - 'a' + 'A');
        }
        ZkString_Concatenate(out, ";1");
    }
    return true;
}

int ZkIOPFile_InitDevice()
{
    ZkMem_Set(&s_iop.ops, 0, sizeof s_iop.ops);
    s_iop.ops.open = ZkIOPFile_Open;
    s_iop.ops.close = ZkIOPFile_Close;
    s_iop.ops.read = ZkIOPFile_ReadAsync;
    s_iop.ops.seek = ZkIOPFile_Seek;
    s_iop.ops.getSize = ZkIOPFile_GetSize;
    for (RequestSlot& s : s_iop.slots) {
        s.inUse = 0;
        s.readPending = 0;
    }
    if (!kFileModuleResident)
        while (!ZkIop_LoadModule("ZKFILE.IRX")) {
        }
    ZkMem_Set(&s_iop.client, 0, sizeof s_iop.client);
    // The server registers once the module's thread has run.
    bool failed = false;
    const bool settled = Ee_WaitUntil(BindSettled, &failed, kWaitMilliseconds);
    return settled && !failed ? 1 : 0;
}

int ZkIOPFile_ShutdownDevice() { return 1; }

int ZkIOPFile_AddAlias(ZkFileDevice* device, const char* name, const char* prefix)
{
    device->driverData = const_cast<char*>(prefix);
    device->name = name;
    device->ops = &s_iop.ops;
    ZkFile_AddDevice(device);
    return 1;
}

int ZkIOPFile_RemoveAlias(ZkFileDevice* device)
{
    ZkFile_RemoveDevice(device);
    return 1;
}

int ZkIOPFile_Open(ZkFileDevice* device, ZkFile* file, const char* remainder)
{
    return OpenOnServer(device, file, remainder) ? 1 : 0;
}

uint32_t ZkIOPFile_GetSize(ZkFileDevice* device, const char* remainder)
{
    ZkFile scratch;
    if (!OpenOnServer(device, &scratch, remainder))
        return 0;
    uint32_t size = uint32_t(scratch.size);
    CloseOnServer(scratch.driverData);
    return size;
}

int ZkIOPFile_Close(ZkFileDevice* device, ZkFile* file)
{
    DropReadAhead(file);
    if (file->driverData != 0xFFFFFFFFu)
        CloseOnServer(file->driverData);
    file->driverData = 0xFFFFFFFFu;
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

int ZkIOPFile_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin)
{
    device->status = kZkFileBadSeek;
    file->status = kZkFileBadSeek;
    switch (origin) {
    case 0: file->position = offset; break;
    case 1: file->position += offset; break;
    case 2: file->position = file->size - offset; break;
    default: return 0;
    }
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

int ZkIOPFile_ReadAsync(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t asked)
{
    uint32_t dest = Ee_AddrOf(buffer);
    // The disc has no end of file: sectors past it belong to other files. The
    // read stops at the size the open reported and says so with status 6.
    uint64_t remaining = file->position < file->size ? file->size - file->position : 0;
    uint32_t count = asked < remaining ? asked : uint32_t(remaining);
    if (count == 0) {
        ZkFile_CompleteRequest(device, asked ? kZkFileReadPastEnd : kZkFileOk, 0);
        return 1;
    }
    // Buffered bytes serve reads into EE memory only: a sound-memory
    // destination is not an EE address, so the IOP fills it whole.
    const bool sound = ZkIOPFile_IsSoundAddress(dest);
    if (!sound && ServeFromReadAhead(device, file, buffer, count, asked))
        return 1;
    // A read that starts inside the buffered bytes takes them from there and
    // asks the IOP only for the rest.
    uint32_t prefix = 0;
    if (ReadAheadBuffer* b = FindReadAhead(file); !sound && b && !b->filling && b->length &&
                                                    file->position >= b->start &&
                                                    file->position - b->start < b->length) {
        prefix = uint32_t(b->length - (file->position - b->start));
        ZkMem_Copy(buffer, b->data + (file->position - b->start), prefix);
        file->position += prefix;
        count -= prefix;
        asked -= prefix;
        remaining -= prefix;
        buffer = static_cast<uint8_t*>(buffer) + prefix;
        dest += prefix;
    }
    // A small read of a disc file into main memory fills a read-ahead buffer
    // with what follows too; the caller's bytes are copied out when it lands.
    ReadAheadBuffer* fill = nullptr;
    const uint32_t callerDest = dest;
    if (count < kReadAheadBelow && !sound && IsDiscDevice(device))
        fill = TakeReadAhead(file);
    if (fill) {
        fill->filling = 1;
        fill->start = file->position;
        dest = Ee_AddrOf(fill->data);
        buffer = fill->data;
        count = remaining < fill->window ? uint32_t(remaining) : fill->window;
    }
    ZkIOPFileSplit split = ZkIOPFile_Split(dest, count);

    // Both slots may carry reads of the other device: wait for one to come
    // back rather than leave this device's ring waiting for ever.
    RequestSlot* slot = nullptr;
    if (!Ee_WaitUntil(SlotTaken, &slot, kWaitMilliseconds)) {
        file->position -= prefix;
        if (fill) {
            fill->filling = 0;
            DropReadAhead(file);
        }
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        device->status = kZkFileTransferFailed;
        file->status = kZkFileTransferFailed;
        return 0;
    }

    BeginRequest(slot, ZKIOPFILE_COMMAND_READ, ZKIOPFILE_READ_REQUEST_SIZE);
    slot->request.Read.Handle = file->driverData;
    slot->request.Read.Offset = file->position;
    slot->request.Read.Size = count;
    slot->request.Read.Destination = dest;
    slot->readPending = 1;
    slot->destination = dest;
    slot->fill = fill;
    slot->callerDestination = callerDest;
    slot->prefix = prefix;
    slot->file = file;
    slot->device = device;
    slot->count = count;
    slot->asked = asked;
    slot->replySize = uint32_t(ZkIOPFile_GetReadReplySize(split));

    PrepareAreas(slot);
    if (!sound && split.middle)
        ZkDma_InvalidateCacheRange(static_cast<uint8_t*>(buffer) + split.head, split.middle);

    WaitForClient();
    int r = sceSifCallRpc(&s_iop.client, ZKIOPFILE_RPC_FUNCTION, kSifRpcNoWait, &slot->request,
                          ZKIOPFILE_READ_REQUEST_SIZE, &slot->reply, int(slot->replySize), ZkIOPFile_OnReadDone, slot);
    if (r < 0) {
        file->position -= prefix;
        if (fill) {
            fill->filling = 0;
            DropReadAhead(file);
        }
        FreeSlot(slot);
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        device->status = kZkFileTransferFailed;
        file->status = kZkFileTransferFailed;
        return 0;
    }
    device->status = kZkFileOk;
    file->status = kZkFileOk;
    return 1;
}

void ZkIOPFile_OnReadDone(void* param)
{
    RequestSlot* slot = static_cast<RequestSlot*>(param);
    ZkDma_InvalidateCacheRange(&slot->reply, sizeof slot->reply);
    if (!slot->readPending) {
        FreeSlot(slot);
        return;
    }
    ZkFileDevice* device = slot->device;
    ZkFile* file = slot->file;
    bool ok = slot->reply.Status == ZKIOPFILE_ERROR_NOERROR;
    uint32_t n = ok ? uint32_t(slot->reply.Read.Delivered) : 0;
    // The server's count is never trusted beyond what was asked.
    if (n > slot->count)
        n = slot->count;
    if (ok && n > 0 && !ZkIOPFile_IsSoundAddress(slot->destination)) {
        ZkIOPFileSplit split = ZkIOPFile_Split(slot->destination, n);
        if (ZKIOPFILE_REPLY_INLINE + split.head + split.tail > slot->replySize) {
            ok = false;
        } else {
            auto* buffer = Ee_FromAddr<uint8_t>(slot->destination);
            ZkDma_InvalidateCacheRange(buffer + split.head, split.middle);
            if (split.head) {
                ZkDma_FlushCacheRange(buffer, split.head, 1);
                ZkMem_Copy(buffer, slot->reply.Read.Inline, split.head);
            }
            if (split.tail) {
                ZkDma_FlushCacheRange(buffer + n - split.tail, split.tail, 1);
                ZkMem_Copy(buffer + n - split.tail, slot->reply.Read.Inline + split.head, split.tail);
            }
        }
    }
    if (slot->fill) {
        // A read-ahead fill: the buffer now holds n bytes from the read's
        // position; the caller gets its part of them.
        ReadAheadBuffer* b = slot->fill;
        slot->fill = nullptr;
        b->filling = 0;
        // A file closed meanwhile still gets its bytes; the buffer is not kept.
        const bool keep = ok && b->file == file && b->handle == file->driverData;
        b->length = keep ? n : 0;
        if (!keep && b->file == file)
            b->file = nullptr;
        if (ok) {
            n = n < slot->asked ? n : slot->asked;
            ZkMem_Copy(Ee_FromAddr<uint8_t>(slot->callerDestination), b->data, n);
        }
    }
    if (!ok) {
        file->position -= slot->prefix; // a failed read moves nothing
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
    } else {
        slot->lastRead = n;
        file->position += n;
        ZkFile_CompleteRequest(device, n < slot->asked ? kZkFileReadPastEnd : kZkFileOk, slot->prefix + n);
    }
    FreeSlot(slot);
    ZkLib_NotifyHook(nullptr, nullptr);
}
