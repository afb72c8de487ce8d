/*
 * Runs a single server thread that answers open, read and close requests one at a time, so the
 * static request, reply and staging buffers need no lock of their own. The start routine clears
 * the state and creates the thread; the thread fills the handle table before it registers the RPC
 * server, then stays in the RPC loop. The handler holds the disc lock around each command and puts
 * the returned status into the shared reply. A read is cut into head, middle and tail: the ends
 * are copied into the reply, while the middle passes through the staging buffer and on by DMA in
 * parts of at most 16384 bytes.
 */
#include "zkiopfile.h"

#include "zkiopcd.h"

#include "../zkaudio/zkassert.h"
#include "../zkaudio/zkmem.h"
#include "../zkaudio/zkstring.h"
#include "../zkioplib/zkioplib.h"
#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"

namespace iop {

ZKIOPFILE ZkIOPFile;
alignas(64) ZKIOPFILE_REQUEST ZkIOPFile_RequestBuffer;
alignas(64) ZKIOPFILE_REPLY ZkIOPFile_ReplyBuffer;
alignas(64) uint8_t ZkIOPFile_ReadBuffer[ZKIOPFILE_READ_BUFFER_SIZE];

namespace {

constexpr int kSpu2Channel = 0;
// Starts of a sound transfer that the sound library may refuse in a row.
constexpr int kSpu2StartTries = 1000;

SifRpcDataQueue s_queue;
SifRpcServerData s_server;

// A little-endian word of staged file data.
uint32_t WordAt(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t ByteSum(const uint8_t* p, uint32_t n)
{
    uint32_t s = 0;
    for (uint32_t i = 0; i < n; i++)
        s += p[i];
    return s;
}

uint32_t SystemTimeLow()
{
    // Only differences of this value are used. Unsigned subtraction survives a wrap of the low
    // word: from 0xFFFFFFF0 to 0x10 still gives 0x20.
    SysClock c;
    GetSystemTime(&c);
    return c.lo;
}

// Lets the audio module's stream reads in between the parts of a long read.
void PassDiscLock()
{
    // The caller must hold the lock, and holds it again on return; the handler's single closing
    // release counts on that.
    ZkIOPLib_CDAccess_Release();
    ZkIOPLib_CDAccess_Get();
}

bool IsDiscPath(const char* path, const char** discPart)
{
    if (ZkString_CompareInsensitiveMax(path, "cdrom", 5) != 0 || ZkString_GetLength(path) < 5)
        return false;
    // For "cdrom0:\DIR\FILE" the search starts at "0:\" and the disc part becomes "\DIR\FILE",
    // backslash included. "cdrom0:FILE" has no ":\" and so counts as a host path.
    const char* colon = ZkString_FindFirstString(path + 5, ":\\");
    if (!colon)
        return false;
    *discPart = colon + 1;
    return true;
}

uint32_t Open(const ZKIOPFILE_REQUEST& rq, int size, ZKIOPFILE_REPLY& rp)
{
    if (size < ZKIOPFILE_OPEN_REQUEST_MIN)
        return ZKIOPFILE_ERROR_SIZEERROR;
    // The path must end inside the request as received.
    const char* path = rq.Path;
    const int room = (size < int(sizeof rq) ? size : int(sizeof rq)) - int(ZKIOPFILE_REQUEST_HEADER_SIZE);
    int len = 0;
    while (len < room && path[len])
        len++;
    // Reaching the limit means no terminator was received. With room for 3 bytes holding "abc",
    // len stops at 3 and the request is refused; "ab" and its zero byte pass with len 2.
    if (len == room)
        return ZKIOPFILE_ERROR_SIZEERROR;
    // Tested before anything is opened, so a full table never leaves a descriptor to give back.
    // Below, a slot is taken only after the search or open has succeeded, for the same reason.
    if (ZkIOPFile.UsedHandles >= ZKIOPFILE_MAX_HANDLES)
        return ZKIOPFILE_ERROR_NOHANDLES;
    if (!ZkIOPFile_IsPathAllowed(path))
        return ZKIOPFILE_ERROR_NOTFOUND;
    uint64_t fileSize = 0;
    ZKIOPFILE_HANDLE* h;
    const char* discPart = nullptr;
    if (IsDiscPath(path, &discPart)) {
        ZKCDREADER_FILE_INFO info;
        if (!ZkCDReader_SearchFile(&info, discPart))
            return ZKIOPFILE_ERROR_NOTFOUND;
        // The first UsedHandles entries of pHandles are the open ones and the rest are free, so
        // the entry just past the open ones is the next free slot.
        h = ZkIOPFile.pHandles[ZkIOPFile.UsedHandles++];
        h->UseCD = 1;
        h->Info.CD.Lsn = info.Lsn;
        fileSize = info.Size;
    } else {
        const int fd = open(path, kIopReadOnly);
        if (fd < 0)
            return ZKIOPFILE_ERROR_NOTFOUND;
        h = ZkIOPFile.pHandles[ZkIOPFile.UsedHandles++];
        h->UseCD = 0;
        h->Info.Host.fd = fd;
        // The position is left at the end of the file, which does no harm because ZkIOPFile_Read
        // seeks before each host read. A failed seek reports size 0 but the open still succeeds.
        const int end = lseek(fd, 0, kIopSeekEnd);
        fileSize = end > 0 ? uint64_t(end) : 0;
    }
    rp.Open.Handle = h->Index;
    rp.Open.Size = uint32_t(fileSize); // the low word; the high word stays 0
    return ZKIOPFILE_ERROR_NOERROR;
}

uint32_t Close(const ZKIOPFILE_REQUEST& rq, int size, ZKIOPFILE_REPLY& rp)
{
    if (size < ZKIOPFILE_CLOSE_REQUEST_MIN)
        return ZKIOPFILE_ERROR_SIZEERROR;
    const uint32_t id = rq.Close.Handle;
    rp.Close.Handle = id;
    ZKIOPFILE_HANDLE* h = ZkIOPFile_GetPtrByHandleId(id);
    if (!h)
        return ZKIOPFILE_ERROR_BADHANDLE;
    uint32_t status = ZKIOPFILE_ERROR_NOERROR;
    // Disc files have no descriptor to close. A failing host close is reported, yet the slot is
    // freed all the same.
    if (!h->UseCD && close(h->Info.Host.fd) < 0)
        status = ZKIOPFILE_ERROR_ERROR;
    // The closed entry trades places with the last open one: ids stay bound to their slots.
    const uint32_t last = ZkIOPFile.UsedHandles - 1;
    // With slots 0, 1, 2 open, closing 1 turns the order into 0, 2, 1 and leaves two open. Id 2
    // still finds its slot, and the next open hands out id 1 again.
    for (uint32_t i = 0; i <= last; i++) {
        if (ZkIOPFile.pHandles[i] == h) {
            ZkIOPFile.pHandles[i] = ZkIOPFile.pHandles[last];
            ZkIOPFile.pHandles[last] = h;
            break;
        }
    }
    ZkIOPFile.UsedHandles = last;
    return status;
}

// One staged part into sound memory on DMA channel 0. False when the sound
// library keeps refusing the transfer.
bool SendToSoundMemory(uint32_t address, uint32_t bytes)
{
    DMA_WAIT_INFO& w = ZkIOPFile.DMAWaitInfo[ZkIOPFile.DMAWaitIndex];
    ZkIOPFile.DMAWaitIndex = (ZkIOPFile.DMAWaitIndex + 1) % ZKIOPFILE_DMA_WAIT_RING;
    const uint32_t t0 = SystemTimeLow();
    ZK_IOP_CHECK(bytes % ZKIOPFILE_SPU2_UNIT == 0, "should read multiple of 16 bytes");
    // Rounds up by masking, which needs the unit to be a power of two: with a unit of 16, 20 bytes
    // become 32 and 32 stay 32.
    const uint32_t size16 = (bytes + ZKIOPFILE_SPU2_UNIT - 1) & ~(ZKIOPFILE_SPU2_UNIT - 1);
    ZkIOPLib_DMAAccess_Get(kSpu2Channel);
    // Waits for an earlier transfer on the channel to end before a new one is started.
    sceSdVoiceTransStatus(kSpu2Channel, 1);
    const uint32_t t1 = SystemTimeLow();
    bool started = false;
    // Each refusal sleeps 1000 microseconds, so a library that keeps refusing holds this request,
    // and the disc lock with it, for at least about a second before the part is given up.
    for (int i = 0; i < kSpu2StartTries && !started; i++) {
        started = sceSdVoiceTrans(kSpu2Channel, kSdTransWrite, ZkIOPFile_ReadBuffer, address, size16) != -1;
        if (!started)
            DelayThread(1000);
    }
    const uint32_t t2 = SystemTimeLow();
    // Waits for the end of the transfer, since the next part is read into the same staging buffer
    // and would overwrite data still being sent.
    if (started)
        sceSdVoiceTransStatus(kSpu2Channel, 1);
    ZkIOPLib_DMAAccess_Release(kSpu2Channel);
    const uint32_t t3 = SystemTimeLow();
    // Pre covers the wait for the channel lock and for the earlier transfer, StartDelay the
    // refused starts, Post the transfer itself.
    w.Pre = t1 - t0;
    w.StartDelay = t2 - t1;
    w.Post = t3 - t2;
    w.Size = size16;
    w.Time = t3 - t0;
    return started;
}

bool SendToEe(uint32_t address, uint32_t bytes)
{
    SifDmaTransfer t{ZkIOPFile_ReadBuffer, Sif_EePhysicalAddress(address), int(bytes), 0};
    int state;
    // The SIF DMA request is queued with interrupts off; an id of 0 means it was not accepted.
    CpuSuspendIntr(&state);
    const uint32_t id = sceSifSetDma(&t, 1);
    CpuResumeIntr(state);
    if (!id)
        return false;
    // The status turns negative once the transfer is complete. Returning earlier would let the
    // next part overwrite the staging buffer while it is being sent.
    while (sceSifDmaStat(id) >= 0)
        DelayThread(100);
    return true;
}

uint32_t Read(const ZKIOPFILE_REQUEST& rq, int size, ZKIOPFILE_REPLY& rp)
{
    if (size < ZKIOPFILE_READ_REQUEST_SIZE)
        return ZKIOPFILE_ERROR_SIZEERROR;
    const uint32_t id = rq.Read.Handle;
    uint64_t offset = rq.Read.Offset;
    uint32_t count = rq.Read.Size;
    const uint32_t destination = rq.Read.Destination;
    rp.Read.Handle = id;
    ZKIOPFILE_HANDLE* h = ZkIOPFile_GetPtrByHandleId(id);
    if (!h)
        return ZKIOPFILE_ERROR_BADHANDLE;

    const bool sound = ZkIOPFile_IsSoundAddress(destination);
    const uint32_t unit = ZkIOPFile_GetUnit(destination);
    uint32_t address = sound ? destination & ~ZKIOPFILE_SPU2_MARK : destination;
    if (sound) {
        // A misaligned transfer would land beside the data: refused.
        // Both checks report, whichever fails.
        const bool addressAligned =
            !ZK_IOP_CHECK(address % ZKIOPFILE_SPU2_UNIT == 0, "SPU2 address must be 16 byte aligned");
        const bool countAligned =
            !ZK_IOP_CHECK(count % ZKIOPFILE_SPU2_UNIT == 0, "SPU2 reads must be multiples of 16 byte");
        // The address is tested first, so the subtraction cannot go below zero, and no sum is
        // formed that could wrap.
        if (!addressAligned || !countAligned || address >= kSpu2MemorySize || count > kSpu2MemorySize - address)
            return ZKIOPFILE_ERROR_ERROR;
    } else if (uint64_t(address) + count > 0x100000000ull) {
        return ZKIOPFILE_ERROR_ERROR; // runs past the end of the address space
    }

    uint8_t* inlineBytes = rp.Read.Inline;
    bool failed = false;
    bool dmaFailed = false;
    uint64_t delivered = 0;

    const uint32_t head = ZkIOPFile_Split(destination, count).head;
    uint32_t headSum = 0, middleSum = 0, tailSum = 0;
    if (head) {
        ZK_IOP_CHECK(!sound, "SPU2 file reads MUST be properly aligned");
        // The handler does not clear the inline bytes it leaves to this function, so they are
        // zeroed here; after a short read the missing bytes count as 0 in the sum instead of
        // carrying over an earlier reply.
        ZkMem_SetDebug(inlineBytes, 0, head);
        const int r = ZkIOPFile_Read(h, offset, inlineBytes, head);
        if (r < 0)
            return ZKIOPFILE_ERROR_READERROR;
        if (uint32_t(r) < head) {
            printf("[IOP:ZkIOPFile] Data missing\n");
            failed = true;
        }
        headSum = ByteSum(inlineBytes, head);
        delivered += uint32_t(r);
        offset += head;
        address += head;
        count -= head;
    }
    PassDiscLock();

    while (!failed && count >= unit) {
        // Whole units only. With a unit of 16, a count of 40008 goes out as 16384, 16384 and 7232
        // bytes, leaving 8 for the tail. The cap keeps whole units as long as the unit divides the
        // buffer size.
        uint32_t part = count / unit * unit;
        if (part > ZKIOPFILE_READ_BUFFER_SIZE)
            part = ZKIOPFILE_READ_BUFFER_SIZE;
        const int r = ZkIOPFile_Read(h, offset, ZkIOPFile_ReadBuffer, part);
        // The signed comparison also catches a negative error result. A short part is dropped
        // whole: neither sent nor counted as delivered.
        if (r < int(part)) {
            printf("[IOP:ZkIOPFile] Data missing!\n");
            failed = true;
            break;
        }
        if (sound) {
            if (!SendToSoundMemory(address, part)) {
                dmaFailed = true;
                break;
            }
        } else {
            // The middle is summed by words, the ends by bytes because their length need not be a
            // multiple of 4. Sound transfers are not summed, so their MiddleSum stays 0.
            for (uint32_t i = 0; i < part; i += 4)
                middleSum += WordAt(ZkIOPFile_ReadBuffer + i);
            if (!SendToEe(address, part)) {
                ZK_IOP_CHECK(false, "------------------------IOP DMA failed!!!------------------------------");
                dmaFailed = true;
                break;
            }
        }
        delivered += part;
        offset += part;
        address += part;
        count -= part;
        PassDiscLock();
    }

    if (!failed && !dmaFailed && count > 0) {
        ZK_IOP_CHECK(!sound, "SPU2 file reads MUST be properly aligned");
        // The tail follows the head directly in the reply, without a gap.
        uint8_t* tail = inlineBytes + head;
        ZkMem_SetDebug(tail, 0, count);
        const int r = ZkIOPFile_Read(h, offset, tail, count);
        if (r < int(count)) {
            printf("[IOP:ZkIOPFile] Data missing!\n");
            failed = true;
        }
        tailSum = ByteSum(tail, count);
        if (r > 0)
            delivered += uint32_t(r);
    }
    PassDiscLock();

    // Filled in for failed reads too, so the reply tells how much arrived before the failure.
    rp.Read.HeadSum = headSum;
    rp.Read.MiddleSum = middleSum;
    rp.Read.TailSum = tailSum;
    rp.Read.Delivered = uint32_t(delivered);
    if (failed)
        return ZKIOPFILE_ERROR_READERROR;
    if (dmaFailed)
        return ZKIOPFILE_ERROR_INTERNALERROR;
    return ZKIOPFILE_ERROR_NOERROR;
}

} // namespace

bool ZkIOPFile_IsPathAllowed(const char* path)
{
    if (!path)
        return false;
    const char* colon = ZkString_FindFirstChar(path, ':');
    if (!colon || colon == path)
        return false; // every file lives on a device
    // Letters and digits only, so a name such as "../x:y" fails here on its dots.
    for (const char* p = path; p < colon; p++)
        if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
            return false;
    const char* rest = colon + 1;
    if (ZkString_FindFirstChar(rest, ':'))
        return false; // a second device prefix
    const char* discPart;
    // A disc path has to begin with a backslash after its colon, so it is exempt: "cdrom0:\A"
    // passes this test while "host0:/A" is refused.
    if (!IsDiscPath(path, &discPart) && (*rest == '/' || *rest == '\\' || *rest == '~'))
        return false; // absolute on the host
    return ZkString_IsConfinedPath(rest);
}

ZKIOPFILE_HANDLE* ZkIOPFile_GetPtrByHandleId(uint32_t id)
{
    // Looks only at the open entries, so the id of a closed file gives null until an open reuses
    // its slot.
    for (uint32_t i = 0; i < ZkIOPFile.UsedHandles && i < ZKIOPFILE_MAX_HANDLES; i++)
        if (ZkIOPFile.pHandles[i]->Index == id)
            return ZkIOPFile.pHandles[i];
    return nullptr;
}

int ZkIOPFile_Read(ZKIOPFILE_HANDLE* handle, uint64_t offset, void* destination, uint32_t size)
{
    if (handle->UseCD)
        return int(ZkCDReader_Read(handle->Info.CD.Lsn, offset, size, destination));
    if (lseek(handle->Info.Host.fd, int(uint32_t(offset)), kIopSeekSet) < 0)
        return -1;
    return read(handle->Info.Host.fd, destination, int(size));
}

void* ZkIOPFile_RpcHandler(int function, void* request, int size)
{
    (void)function;
    // The request lies in the receive buffer registered with the server.
    const ZKIOPFILE_REQUEST& rq = *static_cast<const ZKIOPFILE_REQUEST*>(request);
    ZKIOPFILE_REPLY& rp = ZkIOPFile_ReplyBuffer;
    // Keeps the results of the previous request out of a reply that ends early with an error.
    ZkMem_SetDebug(&rp, 0, ZKIOPFILE_REPLY_INLINE);
    const uint32_t command = size >= 4 ? rq.Command : 0;
    rp.Sequence = size >= 8 ? rq.Sequence : 0;
    ZkIOPLib_CDAccess_Get();
    uint32_t status;
    uint32_t reply = command + ZKIOPFILE_REPLY_OFFSET;
    switch (command) {
    case ZKIOPFILE_COMMAND_OPEN:
        status = Open(rq, size, rp);
        break;
    case ZKIOPFILE_COMMAND_READ:
        status = Read(rq, size, rp);
        break;
    case ZKIOPFILE_COMMAND_CLOSE:
        status = Close(rq, size, rp);
        break;
    default:
        reply = ZKIOPFILE_REPLY_UNKNOWN;
        status = ZKIOPFILE_ERROR_ERROR;
        break;
    }
    ZkIOPLib_CDAccess_Release();
    rp.Reply = reply;
    rp.Status = status;
    return &rp;
}

void ZkIOPFile_RunModule(void* arg)
{
    (void)arg;
    ZkIOPFile.UsedHandles = 0;
    for (uint32_t i = 0; i < ZKIOPFILE_MAX_HANDLES; i++) {
        // Index is the id given to clients and stays fixed; only the order of pHandles changes
        // later.
        ZkIOPFile.Handles[i].Index = i;
        ZkIOPFile.pHandles[i] = &ZkIOPFile.Handles[i];
    }
    ZkCDReader_InitModule();
    // Ties the queue to the calling thread, so this must run on the thread that then enters the
    // loop.
    sceSifSetRpcQueue(&s_queue, GetThreadId());
    sceSifRegisterRpc(&s_server, ZKIOPFILE_RPC_ID, ZkIOPFile_RpcHandler, &ZkIOPFile_RequestBuffer, nullptr,
                      nullptr, &s_queue, sizeof ZkIOPFile_RequestBuffer);
    sceSifRpcLoop(&s_queue);
    ZkCDReader_DeinitModule();
}

int zkiopfile::start(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    // A module's statics start cleared, as when its image is loaded.
    ZkMem_SetDebug(&ZkIOPFile, 0, sizeof ZkIOPFile);
    // All clearing comes before the thread is created, as the thread fills these same structures.
    ZkMem_SetDebug(&ZkCDReader, 0, sizeof ZkCDReader);
    ZkMem_SetDebug(&s_queue, 0, sizeof s_queue);
    ZkMem_SetDebug(&s_server, 0, sizeof s_server);
    sceSifInitRpc(0);
    printf("\n\n[ZKFILE] starting...\n");
    ThreadParam p{0x2000000, 0, ZkIOPFile_RunModule, 2048, 10};
    const int id = CreateThread(&p);
    if (id > 0 && StartThread(id, nullptr) == kIopOk) {
        ZkIOPFile.ThreadID = id;
        printf("[ZKFILE] main thread started \n");
        return 0;
    }
    printf("[ZKFILE] main thread start failed!\n");
    return 1;
}

} // namespace iop
