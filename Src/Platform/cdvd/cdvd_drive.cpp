// The drive: one command at a time, timed on the host IOP's clock, with the
// faults the tests switch on.
#include "Platform/cdvd/cdvd.h"
#include "cdvd_disc.h"

#include "Platform/host/host.h"
#include "Platform/iop/iop.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Runs one sector read at a time: sceCdRead checks a request, fills s_cmd and has Complete called
// as an interrupt, at once or at a tick worked out from the seek and sector times. Sectors reach
// the caller's buffer through Deliver, either bit by bit as sceCdGetReadPos polls or in one go at
// the end. Complete then sets the error, frees the drive and calls the callback. Calls that need
// the disc open the default one first if none was chosen, and s_lock guards all the state they
// share.
struct Command {
    bool busy = false;
    uint32_t lsn = 0;
    uint32_t count = 0;
    uint8_t* dest = nullptr;
    uint64_t start = 0;
    uint64_t seekTicks = 0;
    uint64_t sectorTicks = 0;
    uint32_t delivered = 0; // sectors copied into dest so far
    bool fail = false;
    uint64_t event = 0;
};

std::mutex s_lock;
bool s_inserted = false; // a disc was chosen (or the default tried)
int s_discType = iop::kCdDiscDvd;
Command s_cmd;
// Goes up with each accepted read, break of a running read and IOP reset; a completion carrying an
// older number finds a mismatch and does nothing.
uint64_t s_generation = 0;
int s_error = iop::kCdErrNone;
iop::sceCdCBFunc s_callback = nullptr;
CdvdFaults s_faults;
CdvdStats s_stats;

bool OpenDefaultLocked()
{
    // Set before the open, so that EnsureDisc does not try a default that failed to open again on
    // every call.
    s_inserted = true;
    const std::string& path = Host_GetDiscDir();
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return Disc_OpenImage(path);
    return Disc_OpenFolder(path);
}

void EnsureDisc()
{
    if (!s_inserted)
        OpenDefaultLocked();
}

bool HasDisc() { return !s_faults.noDisc && Disc_IsPresent(); }

uint32_t MediumSectors() { return s_discType == iop::kCdDiscCd ? kCdCdSectors : kCdDvdSectors; }

// Copies the sectors of the running read that are due by now.
void Deliver(uint32_t upTo)
{
    // Only the sectors past those already delivered are read, so polling and completion can both
    // call this without copying twice.
    upTo = std::min(upTo, s_cmd.count);
    if (s_cmd.fail || upTo <= s_cmd.delivered)
        return;
    // A file of the folder that went (the folder removed or renamed under a
    // running game) is a read error, not sectors of zeros.
    if (!Disc_Read(s_cmd.lsn + s_cmd.delivered, upTo - s_cmd.delivered,
                   s_cmd.dest + size_t(s_cmd.delivered) * kCdSectorSize))
        s_cmd.fail = true;
    s_cmd.delivered = upTo;
}

// Whole sectors only, none during the seek. With seekTicks 100, sectorTicks 10 and count 8, tick
// 135 after the start gives 35 / 10 = 3 sectors, and tick 500 gives 40, capped to 8.
uint32_t DueSectors(uint64_t now)
{
    if (s_cmd.sectorTicks == 0 && s_cmd.seekTicks == 0)
        return s_cmd.count;
    const uint64_t t = now - s_cmd.start;
    if (t < s_cmd.seekTicks)
        return 0;
    if (s_cmd.sectorTicks == 0)
        return s_cmd.count;
    return uint32_t(std::min<uint64_t>(s_cmd.count, (t - s_cmd.seekTicks) / s_cmd.sectorTicks));
}

void Complete(uint64_t generation)
{
    iop::sceCdCBFunc callback;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (!s_cmd.busy || generation != s_generation)
            return; // broken meanwhile
        Deliver(s_cmd.count);
        s_error = s_cmd.fail ? iop::kCdErrRead : iop::kCdErrNone;
        s_cmd.busy = false;
        s_cmd.event = 0;
        callback = s_callback;
    }
    // Called with the lock released, so the callback may start the next read: sceCdRead takes the
    // same lock, and busy is already false.
    if (callback)
        callback(iop::kCdFuncRead);
}

} // namespace

namespace iop {

int sceCdRead(uint32_t lsn, uint32_t sectors, void* buffer, const sceCdRMode* mode)
{
    (void)mode;
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    EnsureDisc();
    if (s_cmd.busy || !HasDisc() || (sectors && !buffer)) {
        s_stats.refusedReads++;
        return 0;
    }
    if (s_faults.refuseReads != 0) {
        // A positive count runs down by one per refused read; a negative one stays and refuses
        // every read.
        if (s_faults.refuseReads > 0)
            s_faults.refuseReads--;
        s_stats.refusedReads++;
        return 0;
    }
    // Added in 64 bits, since lsn 0xFFFFFFFF plus 1 would wrap to 0 in 32 bits and pass as in
    // range. A read past the medium is still accepted and reports its error on completion.
    bool fail = uint64_t(lsn) + sectors > MediumSectors();
    if (s_faults.failReads != 0) {
        if (s_faults.failReads > 0)
            s_faults.failReads--;
        fail = true;
    }
    if (fail)
        s_stats.failedReads++;
    s_stats.readCommands++;
    s_stats.sectorsRead += sectors;
    s_cmd = Command{};
    s_cmd.busy = true;
    s_cmd.lsn = lsn;
    s_cmd.count = sectors;
    s_cmd.dest = static_cast<uint8_t*>(buffer);
    s_cmd.start = Iop_GetTicks();
    s_cmd.seekTicks = Iop_UsecToTicks(s_faults.seekUsec);
    s_cmd.sectorTicks = Iop_UsecToTicks(s_faults.sectorUsec);
    s_cmd.fail = fail;
    s_error = kCdErrNone;
    const uint64_t generation = ++s_generation;
    if (s_cmd.seekTicks == 0 && s_cmd.sectorTicks == 0) {
        Deliver(sectors);
        // No event is kept here, so a break has nothing to cancel and relies on the generation
        // instead.
        Iop_PostInterrupt([generation] { Complete(generation); });
    } else {
        const uint64_t at = s_cmd.start + s_cmd.seekTicks + s_cmd.sectorTicks * sectors;
        s_cmd.event = Iop_ScheduleInterrupt(at, [generation] { Complete(generation); });
    }
    return 1;
}

// Polling is what moves data before completion: the sectors due by now are copied, then counted in
// bytes. An idle drive answers 0, also after a finished read.
uint32_t sceCdGetReadPos()
{
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    if (!s_cmd.busy || s_cmd.fail)
        return 0;
    Deliver(DueSectors(Iop_GetTicks()));
    return s_cmd.delivered * kCdSectorSize;
}

int sceCdGetError()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_error;
}

int sceCdBreak()
{
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_cmd.busy) {
        if (s_cmd.event)
            Iop_CancelScheduled(s_cmd.event);
        s_cmd.busy = false;
        ++s_generation; // a completion already queued is dropped
        s_error = kCdErrAbort;
        s_stats.breaks++;
    }
    return 1;
}

int sceCdStatus()
{
    std::lock_guard<std::mutex> lock(s_lock);
    EnsureDisc();
    if (!HasDisc())
        return kCdStatStop;
    if (!s_cmd.busy)
        return kCdStatPause;
    return Iop_GetTicks() - s_cmd.start < s_cmd.seekTicks ? kCdStatSeek : kCdStatRead;
}

int sceCdPause()
{
    Iop_InterruptPoint();
    return 1;
}

int sceCdSync(int mode)
{
    for (;;) {
        Iop_InterruptPoint();
        bool busy;
        {
            // Held only for the look at busy; Complete needs the lock to end the wait.
            std::lock_guard<std::mutex> lock(s_lock);
            busy = s_cmd.busy;
        }
        if (mode != 0 || !busy)
            return busy ? 1 : 0;
        if (DelayThread(1000) == kIopErrContext)
            return 1; // not an IOP thread: cannot wait
    }
}

int sceCdGetDiskType()
{
    std::lock_guard<std::mutex> lock(s_lock);
    EnsureDisc();
    return HasDisc() ? s_discType : kCdDiscNone;
}

sceCdCBFunc sceCdCallback(sceCdCBFunc func)
{
    std::lock_guard<std::mutex> lock(s_lock);
    sceCdCBFunc old = s_callback;
    s_callback = func;
    return old;
}

int sceCdSearchFile(sceCdlFILE* file, const char* name)
{
    Iop_InterruptPoint();
    if (!file || !name)
        return 0;
    uint32_t lsn = 0;
    uint64_t size = 0;
    if (!Cdvd_FindFile(name, &lsn, &size))
        return 0;
    std::memset(file, 0, sizeof *file);
    file->lsn = lsn;
    // A size over 32 bits is capped rather than cut: 0x100000001 gives 0xFFFFFFFF, not 1.
    file->size = uint32_t(std::min<uint64_t>(size, 0xFFFFFFFFu));
    std::string key = Cdvd_NormaliseName(name);
    size_t slash = key.rfind('/');
    std::string base = slash == std::string::npos ? key : key.substr(slash + 1);
    std::strncpy(file->name, base.c_str(), sizeof file->name - 1);
    return 1;
}

} // namespace iop

bool Cdvd_OpenFolder(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_inserted = true;
    return Disc_OpenFolder(dir);
}

bool Cdvd_OpenImage(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_inserted = true;
    return Disc_OpenImage(path);
}

bool Cdvd_OpenDefault()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return OpenDefaultLocked();
}

void Cdvd_SetDiscType(int type)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_discType = type;
}

uint32_t Cdvd_GetMediumSectors()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return MediumSectors();
}

void Cdvd_SetFaults(const CdvdFaults& faults)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_faults = faults;
}

CdvdFaults Cdvd_GetFaults()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_faults;
}

CdvdStats Cdvd_GetStats()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_stats;
}

void Cdvd_ResetStats()
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_stats = CdvdStats{};
}

bool Cdvd_FindFile(const char* name, uint32_t* lsn, uint64_t* size)
{
    std::lock_guard<std::mutex> lock(s_lock);
    EnsureDisc();
    if (!HasDisc() || !lsn || !size)
        return false;
    return Disc_Find(name, lsn, size);
}

// Copies at once, past the running command, the timing and the refuse and fail faults, and counts
// nothing in the stats; of the faults only noDisc applies.
bool Cdvd_ReadSectorsNow(uint32_t lsn, uint32_t count, void* buffer)
{
    std::lock_guard<std::mutex> lock(s_lock);
    EnsureDisc();
    if (!HasDisc() || uint64_t(lsn) + count > MediumSectors())
        return false;
    return Disc_Read(lsn, count, buffer);
}

void Cdvd_OnIopReset()
{
    std::lock_guard<std::mutex> lock(s_lock);
    // This drops the event handle without cancelling it; the raised generation makes its
    // completion do nothing. Disc, faults and stats outlive the reset.
    s_cmd = Command{};
    ++s_generation;
    s_callback = nullptr;
    s_error = iop::kCdErrNone;
}
