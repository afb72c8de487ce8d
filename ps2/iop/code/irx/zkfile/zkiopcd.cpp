/*
 * Serves byte reads from a disc through a ring of sectors that the drive fills in the background.
 * ZkCDReader_Read finds or resets a ring, waits until the wanted sectors are in, copies them out
 * and moves the head on, which frees room for the next refill. ZkCDReader_Update starts at most
 * one drive command at a time, and ZkCDReader_Callback books its result and wakes the waiting
 * thread. Threads and the callback share ZkCDReader and the ring fields, so steps that must agree
 * run with interrupts suspended. ZkCDReader_InitModule has to run before any read.
 */
#include "zkiopcd.h"

#include "../zkaudio/zkassert.h"
#include "../zkaudio/zkmem.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/ee/ee_list.h"
#include "Platform/iop/iop.h"

namespace iop {

ZKCDREADER ZkCDReader;

namespace {

constexpr int kDiscTypeDvd = 20;
constexpr int kStatusSeeking = 0x12;
// Polls of the drive, 1 ms apart, before a break is given up.
constexpr int kBreakPolls = 5000;

// Read commands the drive accepted, to tell a wait that starts nothing.
uint32_t s_commandsIssued;

uint32_t Mod32(uint32_t v) { return v % ZKCD_RING_SECTORS; }

// Tail equals Head both for an empty and for a full ring; IsEmpty tells the two apart.
bool IsFull(const ZKCDBUFFER* b) { return b->Tail == b->Head && !b->IsEmpty; }

// The disc is given up on for the rest of this read.
void GiveUp()
{
    // Printed once per read, as the flag stays set until the next ZkCDReader_Read clears it.
    if (!ZkCDReader.GaveUp)
        printf("[IOP:ZkCDReader] The disc can not be read, giving up\n");
    ZkCDReader.GaveUp = 1;
}

} // namespace

// ---- the buffer list ----

namespace {

using BufferLink = ZkRingLink<&ZKCDBUFFER::Next, &ZKCDBUFFER::Prev>;

// The list hangs on an anchor that has the type of a buffer but holds no sectors.
ZKCDBUFFER* Anchor() { return &ZkCDReader.BufferList; }

} // namespace

void ZkCDBuffer_ListInit() { ZkList_InitAnchor<BufferLink>(Anchor()); }

void ZkCDBuffer_ListDeinit()
{
    while (ZKCDBUFFER* b = ZkCDBuffer_ListGetHead())
        ZkCDBuffer_ListRemoveItem(b);
    ZkList_ClearLinks<BufferLink>(Anchor());
}

ZKCDBUFFER* ZkCDBuffer_ListGetHead() { return ZkList_GetFirst<BufferLink>(Anchor()); }
ZKCDBUFFER* ZkCDBuffer_ListGetTail() { return ZkList_GetLast<BufferLink>(Anchor()); }
ZKCDBUFFER* ZkCDBuffer_ListGetNext(ZKCDBUFFER* buffer) { return ZkList_GetNext<BufferLink>(Anchor(), buffer); }
ZKCDBUFFER* ZkCDBuffer_ListGetPrev(ZKCDBUFFER* buffer) { return ZkList_GetPrev<BufferLink>(Anchor(), buffer); }
void ZkCDBuffer_ListAddToHead(ZKCDBUFFER* buffer) { ZkList_PushFront<BufferLink>(Anchor(), buffer); }
void ZkCDBuffer_ListAddToTail(ZKCDBUFFER* buffer) { ZkList_PushBack<BufferLink>(Anchor(), buffer); }
void ZkCDBuffer_ListRemoveItem(ZKCDBUFFER* buffer) { ZkList_Remove<BufferLink>(Anchor(), buffer); }

// ---- set-up ----

void ZkCDReader_InitModule()
{
    ZkCDBuffer_ListInit();
    const int type = sceCdGetDiskType();
    // MaxLSN is an exclusive bound: the last sector that may be read is MaxLSN - 1.
    ZkCDReader.IsDVD = type == kDiscTypeDvd;
    ZkCDReader.MaxLSN = ZkCDReader.IsDVD ? ZKCD_MAX_LSN_DVD : ZKCD_MAX_LSN_CD;
    ZkCDReader.Breaking = 0;
    ZkCDReader.MainGoal = nullptr;
    ZkCDReader.CurrentlyUpdating = nullptr;
    ZkCDReader.FailedReads = 0;
    ZkCDReader.GaveUp = 0;
    int state;
    CpuSuspendIntr(&state);
    for (ZKCDBUFFER& b : ZkCDReader.Buffers) {
        b.IsUsed = 1;
        b.IsEmpty = 1;
        // No refill starts at set-up; the first request that uses the buffer lifts this.
        b.DoNotUpdate = 1;
        b.IsFillingInProgress = 0;
        b.Head = b.Tail = b.HeadLsn = 0;
        b.SectorsRequested = b.SectorsStolen = b.AmountRedByTheMoment = 0;
        ZkList_ClearLinks<BufferLink>(&b);
        b.Data = static_cast<uint8_t*>(AllocSysMemory(0, ZKCD_RING_BYTES, nullptr));
        // A buffer without memory stays out of the list, and ZkCDBuffer_GetEmpty then reports that
        // there is none.
        if (!b.Data)
            b.IsUsed = 0;
        else
            ZkCDBuffer_ListAddToHead(&b);
    }
    CpuResumeIntr(state);
    ZkCDReader.AsyncCompleteNotification = 0;
    // Registered last, when the state that the callback reads is complete.
    sceCdCallback(ZkCDReader_Callback);
}

void ZkCDReader_DeinitModule()
{
    // The drive must have stopped writing into the rings before their memory is freed below.
    ZkCDReader_Break();
    sceCdCallback(nullptr);
    for (ZKCDBUFFER& b : ZkCDReader.Buffers) {
        if (!b.IsUsed)
            continue;
        FreeSysMemory(b.Data);
        b.Data = nullptr;
        b.IsUsed = 0;
    }
    ZkCDBuffer_ListDeinit();
}

bool ZkCDReader_SearchFile(ZKCDREADER_FILE_INFO* info, const char* path)
{
    if (ZK_IOP_CHECK(info && path, "INVALID POINTER"))
        return false;
    sceCdlFILE file;
    if (!sceCdSearchFile(&file, path))
        return false;
    info->Lsn = file.lsn;
    info->Size = file.size;
    return true;
}

// ---- the ring ----

uint32_t ZkCDBuffer_GetNumberOfAvailableSectors(ZKCDBUFFER* buffer)
{
    if (ZK_IOP_CHECK(buffer, "INVALID POINTER"))
        return 0;
    // The callback also moves Tail, so the delivered sectors must be booked and counted without a
    // completion in between.
    int state;
    CpuSuspendIntr(&state);
    if (buffer == ZkCDReader.CurrentlyUpdating) {
        // Sectors the drive has already delivered count at once.
        uint32_t delivered = sceCdGetReadPos() / ZKCD_SECTOR_SIZE;
        if (delivered > buffer->SectorsRequested)
            delivered = buffer->SectorsRequested;
        // SectorsStolen is the part of the running read already added to Tail. With 12 requested,
        // 3 booked and 5 delivered, Tail moves by 2 and SectorsStolen becomes 5; the completion
        // later adds the remaining 7.
        if (delivered > buffer->SectorsStolen) {
            buffer->Tail = Mod32(buffer->Tail + delivered - buffer->SectorsStolen);
            buffer->SectorsStolen = delivered;
            buffer->IsEmpty = 0;
        }
    }
    // Adding the ring size keeps the difference positive across the wrap: Head 30 and Tail 2 give
    // (2 + 32 - 30) % 32 = 4. A result of 0 means empty or full, which IsEmpty decides.
    uint32_t n = Mod32(buffer->Tail + ZKCD_RING_SECTORS - buffer->Head);
    if (n == 0 && !buffer->IsEmpty)
        n = ZKCD_RING_SECTORS;
    CpuResumeIntr(state);
    return n;
}

// Matches on the 32 sectors the ring can cover, not on those already loaded: HeadLsn 96 answers
// for 96 to 127. A match may thus still have to wait for its data. The buffer moves to the front,
// which leaves the least recently used one at the tail.
ZKCDBUFFER* ZkCDBuffer_GetBySector(uint32_t lsn)
{
    for (ZKCDBUFFER* b = ZkCDBuffer_ListGetHead(); b; b = ZkCDBuffer_ListGetNext(b)) {
        if (b->IsUsed && b->HeadLsn <= lsn && lsn < b->HeadLsn + ZKCD_RING_SECTORS) {
            ZkCDBuffer_ListRemoveItem(b);
            ZkCDBuffer_ListAddToHead(b);
            return b;
        }
    }
    return nullptr;
}

// Takes the least recently used buffer, drops its contents and starts filling it for the given
// sector.
ZKCDBUFFER* ZkCDBuffer_GetEmpty(uint32_t lsn)
{
    ZKCDBUFFER* b = ZkCDBuffer_ListGetTail();
    if (ZK_IOP_CHECK(b && b->IsUsed, "[IOP:ZkCDReader] No buffers were allocated"))
        return nullptr;
    // A read in flight for this buffer has to end before the fields are reset, or its completion
    // would move the new Tail.
    ZkCDReader_SuspendBufferUpdate(b, false);
    ZkCDBuffer_ListRemoveItem(b);
    ZkCDBuffer_ListAddToHead(b);
    b->IsFillingInProgress = 0;
    b->IsEmpty = 1;
    b->DoNotUpdate = 1;
    b->Head = b->Tail = 0;
    // Filling starts four sectors early, so that a small step back still hits: sector 100 gives
    // 96, sector 2 gives 0.
    b->HeadLsn = lsn >= ZKCD_KEEP_BEHIND ? lsn - ZKCD_KEEP_BEHIND : 0;
    b->SectorsRequested = 0;
    b->AmountRedByTheMoment = 0;
    ZkCDReader_ResumeBufferUpdate(b);
    return b;
}

// The bytes are counted from the start of sector lsn, so a caller that starts inside the sector
// adds that offset.
bool ZkCDBuffer_HasEnoughData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t bytes)
{
    if (ZK_IOP_CHECK(buffer, "INVALID POINTER"))
        return false;
    if (ZK_IOP_CHECK(lsn >= buffer->HeadLsn && lsn < buffer->HeadLsn + ZKCD_RING_SECTORS,
                     "[IOP:ZkCDReader] Buffer is not close to the sector requested"))
        return false;
    const uint32_t n = ZkCDBuffer_GetNumberOfAvailableSectors(buffer);
    if (buffer->HeadLsn + n <= lsn)
        return bytes == 0;
    // With HeadLsn 96, 6 sectors available and lsn 100, two sectors or 4096 bytes are ready.
    return uint64_t(buffer->HeadLsn + n - lsn) * ZKCD_SECTOR_SIZE >= bytes;
}

// Moves the head forward to lsn, or to four sectors before it with keepBehind, and so frees ring
// space for the refill. With HeadLsn 96 and lsn 110 the new head is 106 and ten sectors are
// released.
void ZkCDBuffer_SkipHeadToLsn(ZKCDBUFFER* buffer, uint32_t lsn, bool keepBehind)
{
    if (ZK_IOP_CHECK(buffer, "INVALID POINTER"))
        return;
    ZK_IOP_CHECK(lsn >= buffer->HeadLsn && lsn <= buffer->HeadLsn + ZKCD_RING_SECTORS,
                 "[IOP:ZkCDReader] Buffer is not close to the sector requested");
    const uint32_t behind = keepBehind ? ZKCD_KEEP_BEHIND : 0;
    uint32_t newHead = lsn >= behind ? lsn - behind : 0;
    // The head does not move back, since the sectors before it may already be overwritten.
    if (newHead < buffer->HeadLsn)
        newHead = buffer->HeadLsn;
    bool suspended = false;
    if (newHead >= buffer->HeadLsn + ZkCDBuffer_GetNumberOfAvailableSectors(buffer) &&
        buffer == ZkCDReader.CurrentlyUpdating) {
        // The read in flight lands where the new head does not reach yet.
        ZkCDReader_SuspendBufferUpdate(buffer, false);
        suspended = true;
    }
    int state;
    CpuSuspendIntr(&state);
    const uint32_t distance = newHead - buffer->HeadLsn;
    // Counted again with interrupts suspended, as a completion may have moved Tail since the test
    // above.
    const uint32_t available = ZkCDBuffer_GetNumberOfAvailableSectors(buffer);
    buffer->Head = Mod32(buffer->Head + distance);
    // Everything loaded lies before the new head: the ring is emptied, and the next refill starts
    // at newHead.
    if (distance >= available) {
        buffer->Tail = buffer->Head;
        buffer->IsEmpty = 1;
    }
    buffer->HeadLsn = newHead;
    CpuResumeIntr(state);
    // The resume is needed to clear the DoNotUpdate that the suspend set; otherwise a refill is
    // tried if there is room.
    if (suspended)
        ZkCDReader_ResumeBufferUpdate(buffer);
    else if (!IsFull(buffer))
        ZkCDReader_UpdateBuffer(buffer);
}

// Blocks the calling thread until the bytes, counted from the start of sector lsn, are loaded or
// the disc is given up on.
bool ZkCDBuffer_WaitForData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t bytes)
{
    if (ZK_IOP_CHECK(buffer, "INVALID POINTER"))
        return false;
    // More than the ring holds could never arrive.
    if (ZK_IOP_CHECK(bytes <= ZKCD_MAX_WAIT_BYTES, "[IOP:ZkCDReader] Can not read a chunk that big"))
        return false;
    // One sector past the window is accepted here, because the skip below then moves the head onto
    // it.
    if (ZK_IOP_CHECK(lsn >= buffer->HeadLsn && lsn <= buffer->HeadLsn + ZKCD_RING_SECTORS,
                     "[IOP:ZkCDReader] Buffer does not contain the sector requested"))
        return false;
    // Sectors kept before lsn can leave too little room. With HeadLsn 96, lsn 100 and 65536 bytes,
    // 8192 + 65536 exceeds the ring, which would fill up without reaching the end of the request;
    // dropping the four sectors makes it fit.
    if (uint64_t(lsn - buffer->HeadLsn) * ZKCD_SECTOR_SIZE + bytes > ZKCD_RING_BYTES) {
        printf("[ZkCDReader] Wait skips some sectors\n");
        ZkCDBuffer_SkipHeadToLsn(buffer, lsn, false);
    }
    CancelWakeupThread(0);
    // The callback releases this thread from its delay, so the id must be set before the refill
    // starts.
    ZkCDReader.AsyncCompleteNotification = GetThreadId();
    ZkCDReader_UpdateBuffer(buffer);
    for (;;) {
        if (!ZkCDReader.GaveUp && ZkCDBuffer_HasEnoughData(buffer, lsn, bytes)) {
            ZkCDReader.AsyncCompleteNotification = 0;
            return true;
        }
        if (!ZkCDReader.GaveUp && ZkCDReader.FailedReads >= ZKCD_MAX_READ_ERRORS)
            GiveUp();
        if (ZkCDReader.GaveUp) {
            ZkCDReader.AsyncCompleteNotification = 0;
            return false;
        }
        // A command may start and finish within the update, leaving CurrentlyUpdating null. The
        // counter tells that case from one where nothing was started.
        const uint32_t issued = s_commandsIssued;
        ZkCDReader_Update(0);
        if (!ZkCDReader.CurrentlyUpdating && issued == s_commandsIssued && !ZkCDReader.GaveUp)
            ZkCDReader.FailedReads++; // nothing could be started: the ring cannot fill
        DelayThread(1000);            // the completion wakes the thread early
    }
}

// Copies out a request that is wholly loaded, or nothing at all, and answers the bytes copied.
uint32_t ZkCDBuffer_ExtractData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t offsetInSector, uint32_t bytes,
                                void* destination)
{
    if (!bytes || !destination || !buffer)
        return 0;
    const uint32_t available = ZkCDBuffer_GetNumberOfAvailableSectors(buffer);
    // Rounded up to whole sectors: offset 100 with 2048 bytes touches two.
    const uint64_t sectors = (uint64_t(offsetInSector) + bytes + ZKCD_SECTOR_SIZE - 1) / ZKCD_SECTOR_SIZE;
    if (ZK_IOP_CHECK(lsn >= buffer->HeadLsn && uint64_t(buffer->HeadLsn) + available >= lsn + sectors,
                     "[IOP:ZkCDRead] Data is out of range"))
        return 0;
    int state;
    CpuSuspendIntr(&state);
    // The sector's place in the ring: Head 30, HeadLsn 96 and lsn 100 give (4 + 30) % 32 = 2.
    const uint32_t start = Mod32(lsn - buffer->HeadLsn + buffer->Head);
    const uint32_t end = offsetInSector + bytes;
    const uint32_t from = offsetInSector + start * ZKCD_SECTOR_SIZE;
    // The end is wrapped as well. Two whole sectors from place 31 give from 63488 and to 2048, so
    // 2048 bytes come from the ring's end and 2048 from its start. As bytes is not 0, from equal
    // to to means the whole ring and belongs to the wrapping branch.
    const uint32_t to = Mod32(start + end / ZKCD_SECTOR_SIZE) * ZKCD_SECTOR_SIZE + end % ZKCD_SECTOR_SIZE;
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint8_t* ring = buffer->Data;
    if (from < to) {
        ZkMem_CopyDebug(out, ring + from, to - from);
    } else { // wraps at the ring's end
        ZkMem_CopyDebug(out, ring + from, ZKCD_RING_BYTES - from);
        ZkMem_CopyDebug(out + (ZKCD_RING_BYTES - from), ring, to);
    }
    CpuResumeIntr(state);
    // Only whole sectors of the byte count move the position on, so a partly read last sector
    // stays in the ring.
    ZkCDBuffer_SkipHeadToLsn(buffer, lsn + bytes / ZKCD_SECTOR_SIZE, true);
    return bytes;
}

// ---- refilling ----

void ZkCDReader_Update(int flag)
{
    (void)flag;
    // The drive works on one read at a time; the callback clears CurrentlyUpdating for the next.
    if (ZkCDReader.CurrentlyUpdating || ZkCDReader.GaveUp)
        return;
    for (ZKCDBUFFER* b = ZkCDBuffer_ListGetHead(); b; b = ZkCDBuffer_ListGetNext(b)) {
        // While a read waits for its buffer, no other buffer may occupy the drive.
        if (ZkCDReader.MainGoal && b != ZkCDReader.MainGoal)
            continue;
        if (b->DoNotUpdate)
            continue;
        const uint32_t available = ZkCDBuffer_GetNumberOfAvailableSectors(b);
        if (available == ZKCD_RING_SECTORS)
            continue;
        uint32_t count;
        // The free space is one piece when Tail lies before Head: Tail 5 and Head 20 allow 15
        // sectors. With Tail 20 and Head 5 this command reads 12 up to the ring's end, and a later
        // one fills the first 5.
        if (b->Tail < b->Head) {
            count = b->Head - b->Tail;
        } else if (IsFull(b)) {
            ZK_IOP_CHECK(false, "[IOP:ZkCDReader] Reupdate for full buffer");
            return;
        } else {
            count = ZKCD_RING_SECTORS - b->Tail; // reads never wrap
        }
        // The first sector not loaded yet; it belongs at place Tail.
        const uint32_t start = b->HeadLsn + available;
        if (start >= ZkCDReader.MaxLSN)
            count = 0;
        else if (count > ZkCDReader.MaxLSN - start)
            count = ZkCDReader.MaxLSN - start;
        if (count == 0)
            return; // nothing left on the medium: no command for nothing
        ZkCDReader_ReadSectors(start, count, b->Data + size_t(b->Tail) * ZKCD_SECTOR_SIZE, b);
        return;
    }
}

// Issues one read and returns while it runs. A refused command is tried again after a second; the
// third refusal gives the disc up.
bool ZkCDReader_ReadSectors(uint32_t lsn, uint32_t count, uint8_t* destination, ZKCDBUFFER* buffer)
{
    if (ZK_IOP_CHECK(buffer && destination, "INVALID POINTER"))
        return false;
    const sceCdRMode mode{3, 1, 0, 0};
    for (uint32_t tries = 1;; tries++) {
        CancelWakeupThread(0);
        // Set before the command, because the completion can arrive at once and the callback
        // ignores a read that has no buffer.
        ZkCDReader.CurrentlyUpdating = buffer;
        buffer->IsFillingInProgress = 1;
        buffer->AmountRedByTheMoment = 0;
        buffer->SectorsRequested = count;
        if (sceCdRead(lsn, count, destination, &mode)) {
            // Refused commands are not counted; ZkCDBuffer_WaitForData relies on that.
            s_commandsIssued++;
            return true;
        }
        printf("[IOP:ZkCDReader] Read command was not issued\n");
        ZkCDReader_Break(); // also ends the state set for the command
        if (tries >= ZKCD_MAX_COMMAND_TRIES) {
            GiveUp();
            return false;
        }
        DelayThread(1000000);
    }
}

// Ends the current read. The drive calls it on completion, and ZkCDReader_Break calls it directly.
void ZkCDReader_Callback(int kind)
{
    ZKCDBUFFER* b = ZkCDReader.CurrentlyUpdating;
    if (!b || kind != kCdFuncRead)
        return;
    b->IsFillingInProgress = 0;
    if (!ZkCDReader.Breaking) {
        // Tail stays where it is after an error, so the next refill asks for the missing sectors
        // again.
        if (sceCdGetError()) {
            printf("[IOP:ZkCDReader] A cd error has occured\n");
            ZkCDReader.FailedReads++; // the sectors are read again by the next refill
        } else {
            // Sectors booked while the read ran are taken off, or they would count twice.
            b->Tail = Mod32(b->Tail + b->SectorsRequested - b->SectorsStolen);
            b->IsEmpty = 0;
            ZkCDReader.FailedReads = 0;
        }
    }
    // Cleared before the thread is woken, so that its next update can start a command.
    ZkCDReader.CurrentlyUpdating = nullptr;
    b->SectorsRequested = 0;
    b->SectorsStolen = 0;
    if (ZkCDReader.AsyncCompleteNotification)
        iReleaseWaitThread(ZkCDReader.AsyncCompleteNotification);
}

// Stops the read in flight and waits for the drive. Sectors already booked into Tail stay valid.
void ZkCDReader_Break()
{
    int state;
    // With interrupts suspended, the read cannot complete between the test and the setting of
    // Breaking.
    CpuSuspendIntr(&state);
    if (!ZkCDReader.CurrentlyUpdating) {
        CpuResumeIntr(state);
        return;
    }
    ZkCDReader.Breaking = 1;
    CpuResumeIntr(state);
    // The three loops share one count, which bounds their delays to about five seconds together.
    int polls = 0;
    while (!sceCdBreak() && polls++ < kBreakPolls)
        DelayThread(1000);
    while (sceCdSync(1) && polls++ < kBreakPolls) {
        if (sceCdStatus() == kStatusSeeking)
            sceCdPause();
        DelayThread(1000);
    }
    while (sceCdSync(0) && polls++ < kBreakPolls)
        DelayThread(1000);
    CpuSuspendIntr(&state);
    // If the drive's own completion already came, CurrentlyUpdating is null and this call does
    // nothing.
    ZkCDReader_Callback(kCdFuncRead); // the partial read is dropped
    ZkCDReader.Breaking = 0;
    ZK_IOP_CHECK(!ZkCDReader.CurrentlyUpdating, "[IOP:ZkCDReader] Can not break!");
    CpuResumeIntr(state);
}

void ZkCDReader_SuspendBufferUpdate(ZKCDBUFFER* buffer, bool restart)
{
    if (!buffer || buffer->DoNotUpdate)
        return;
    // Set before the break, so that a restarted update passes this buffer over and may serve
    // another.
    buffer->DoNotUpdate = 1;
    if (buffer == ZkCDReader.CurrentlyUpdating) {
        ZkCDReader_Break();
        if (restart)
            ZkCDReader_Update(0);
    }
}

void ZkCDReader_ResumeBufferUpdate(ZKCDBUFFER* buffer)
{
    if (!buffer)
        return;
    buffer->DoNotUpdate = 0;
    ZkCDReader_Update(0);
}

// The same as a resume: it also lifts a suspension.
void ZkCDReader_UpdateBuffer(ZKCDBUFFER* buffer) { ZkCDReader_ResumeBufferUpdate(buffer); }

// Gives one buffer the drive to itself. A read for another buffer is broken off, and with null any
// running read is.
void ZkCDReader_SetMainGoal(ZKCDBUFFER* buffer)
{
    ZkCDReader.MainGoal = buffer;
    if (ZkCDReader.CurrentlyUpdating && ZkCDReader.CurrentlyUpdating != buffer)
        ZkCDReader_Break();
    ZkCDReader_Update(0);
}

// ---- the read ----

uint32_t ZkCDReader_Read(uint32_t lsn, uint64_t offset, uint32_t size, void* destination)
{
    ZkCDReader.CacheHit = 0;
    ZkCDReader.FailedReads = 0;
    ZkCDReader.GaveUp = 0;
    // Worked out in 64 bits, so that a large offset cannot wrap round to a low sector.
    const uint64_t target64 = uint64_t(lsn) + offset / ZKCD_SECTOR_SIZE;
    uint32_t inSector = uint32_t(offset % ZKCD_SECTOR_SIZE);
    const uint64_t maxLsn = ZkCDReader.MaxLSN;
    // Cuts the request at the end of the medium. Two sectors before the end, with offset 100 and
    // size 8192, five sectors would be needed, so size becomes 2 * 2048 - 100 = 3996.
    if (target64 + (uint64_t(inSector) + size + ZKCD_SECTOR_SIZE - 1) / ZKCD_SECTOR_SIZE > maxLsn) {
        printf("[IOP:ZkCDReader] Trying to read out-of-media data\n");
        // A start beyond the end would make the subtraction below wrap.
        if (target64 + (inSector ? 1 : 0) > maxLsn)
            size = 0;
        else
            size = uint32_t((maxLsn - target64) * ZKCD_SECTOR_SIZE - inSector);
    }
    if (size == 0)
        return 0;
    if (ZK_IOP_CHECK(destination, "INVALID POINTER"))
        return 0;
    uint32_t target = uint32_t(target64);
    ZKCDBUFFER* buffer = ZkCDBuffer_GetBySector(target);
    if (buffer) {
        ZkCDBuffer_SkipHeadToLsn(buffer, target, true);
        // Provisional: it is cleared again below if the data has to be waited for.
        ZkCDReader.CacheHit = 1;
    } else {
        buffer = ZkCDBuffer_GetEmpty(target);
        if (!buffer)
            return 0;
    }
    if (ZkCDBuffer_HasEnoughData(buffer, target, inSector + size))
        return ZkCDBuffer_ExtractData(buffer, target, inSector, size, destination);

    ZkCDReader.CacheHit = 0;
    ZkCDReader_SetMainGoal(buffer);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t remaining = size;
    uint32_t total = 0;
    for (;;) {
        // A wait covers at most one ring, counted from the sector's start. Offset 100 with 100000
        // bytes gives a first part of 65436 and a second of 34564.
        const uint32_t part =
            inSector + remaining <= ZKCD_MAX_WAIT_BYTES ? remaining : ZKCD_MAX_WAIT_BYTES - inSector;
        if (!ZkCDBuffer_WaitForData(buffer, target, inSector + part))
            break; // the caller sees a short count
        const uint32_t got = ZkCDBuffer_ExtractData(buffer, target, inSector, part, out);
        if (got < remaining) {
            // A part that leaves a rest ends on a sector boundary, which is why the next one
            // starts at offset 0.
            ZK_IOP_CHECK((inSector + got) % ZKCD_SECTOR_SIZE == 0, "[IOP:ZkCDReader] Internal error");
            target += (inSector + got) / ZKCD_SECTOR_SIZE;
        }
        total += got;
        out += got;
        if (part == remaining || got == 0)
            break;
        remaining -= got;
        inSector = 0;
    }
    // Cleared directly, since ZkCDReader_SetMainGoal(nullptr) would break off the read-ahead still
    // running.
    ZkCDReader.MainGoal = nullptr;
    return total;
}

} // namespace iop
