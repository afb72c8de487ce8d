// The IOP's file I/O service on the host: "host:" reads the development-host
// folder, "cdrom0:" the files of the disc. Names come from the EE, so a name
// that would leave its folder is refused before anything is opened.
#include "Platform/iop/iop.h"
#include "Platform/iop/iop_internal.h"

#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/hostfs/hostfs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMaxFiles = 32;
constexpr int kErrNotFound = -2;
constexpr int kErrBadFd = -9;
constexpr int kErrAccess = -13;
constexpr int kErrInvalid = -22;
constexpr int kErrNoFiles = -24;

enum class Kind { None, Host, Disc };

// The kind decides which fields count: hostFd belongs to a Host entry and lsn to a Disc entry.
// None marks a free slot, so assigning a fresh OpenFile both forgets the file and releases its
// descriptor.
struct OpenFile {
    Kind kind = Kind::None;
    int hostFd = -1;
    uint32_t lsn = 0;
    uint64_t size = 0;
    // May lie beyond size after lseek; read then finds nothing left and answers 0.
    uint64_t pos = 0;
};

// Held through a whole call, the data transfer included, so a descriptor cannot be closed or
// reused while another thread reads from it.
std::mutex s_lock;
OpenFile s_files[kMaxFiles];

// A relative name that stays inside its folder: no leading separator or '~',
// no second device prefix and no ".." component.
bool IsInsideFolder(const std::string& rest)
{
    if (rest.empty() || rest[0] == '/' || rest[0] == '\\' || rest[0] == '~')
        return false;
    if (rest.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes rest.size() so that the loop also ends when the name closes with a
    // separator. "A\..\B" is refused at its second component, while "A..B" is one component and
    // passes.
    while (start <= rest.size()) {
        size_t end = rest.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = rest.size();
        if (rest.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

bool HasPrefix(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

int FreeSlot()
{
    // The lowest free index becomes the descriptor. The caller holds s_lock until it has filled
    // the slot.
    for (int i = 0; i < kMaxFiles; i++)
        if (s_files[i].kind == Kind::None)
            return i;
    return -1;
}

OpenFile* Find(int fd)
{
    if (fd < 0 || fd >= kMaxFiles || s_files[fd].kind == Kind::None)
        return nullptr;
    return &s_files[fd];
}

} // namespace

void IopFile_Reset()
{
    std::lock_guard<std::mutex> lock(s_lock);
    for (OpenFile& f : s_files) {
        if (f.kind == Kind::Host)
            HostFs_Close(f.hostFd);
        f = OpenFile{};
    }
}

namespace iop {

int open(const char* path, int flags, int mode)
{
    (void)mode;
    // This comes before s_lock is taken, because the call may hand the processor to another IOP
    // thread or unwind this one. Waiting for the baton with the lock held would stop the next
    // thread that enters the file service.
    Iop_InterruptPoint();
    if (!path)
        return kErrInvalid;
    if (flags != kIopReadOnly)
        return kErrAccess; // the game only reads through the IOP
    std::lock_guard<std::mutex> lock(s_lock);
    // The slot is only claimed by the assignment at the end, so the error returns in between leave
    // the table unchanged.
    int slot = FreeSlot();
    if (slot < 0)
        return kErrNoFiles;
    OpenFile f;
    if (HasPrefix(path, "host:")) {
        std::string rest = path + 5;
        if (!IsInsideFolder(rest))
            return kErrAccess;
        // Found the way the disc finds its files; links out of the folder are refused there too.
        int fd = HostFs_Open(Host_GetHostDir(), rest.c_str(), kHostFsRead);
        if (fd < 0)
            return kErrNotFound;
        struct stat st;
        // Only regular files are accepted; a folder that opened is closed again and reported as
        // not found.
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            HostFs_Close(fd);
            return kErrNotFound;
        }
        f.kind = Kind::Host;
        f.hostFd = fd;
        f.size = uint64_t(st.st_size);
    } else if (HasPrefix(path, "cdrom0:") || HasPrefix(path, "cdrom:")) {
        const char* rest = std::strchr(path, ':') + 1;
        // One leading separator is normal in a disc path, so it is dropped for the check only:
        // "\DIR\NAME.EXT;1" is tested as "DIR\NAME.EXT;1". The lookup below still gets the path
        // with it.
        std::string name = rest;
        if (!name.empty() && (name[0] == '\\' || name[0] == '/'))
            name.erase(0, 1);
        if (!IsInsideFolder(name))
            return kErrAccess;
        uint32_t lsn = 0;
        uint64_t size = 0;
        if (!Cdvd_FindFile(rest, &lsn, &size))
            return kErrNotFound;
        f.kind = Kind::Disc;
        f.lsn = lsn;
        f.size = size;
    } else {
        return kErrNotFound; // no such device
    }
    s_files[slot] = f;
    return slot;
}

int close(int fd)
{
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    OpenFile* f = Find(fd);
    if (!f)
        return kErrBadFd;
    if (f->kind == Kind::Host)
        HostFs_Close(f->hostFd);
    *f = OpenFile{};
    return 0;
}

int read(int fd, void* buffer, int size)
{
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    OpenFile* f = Find(fd);
    if (!f)
        return kErrBadFd;
    if (!buffer || size < 0)
        return kErrInvalid;
    uint64_t left = f->pos < f->size ? f->size - f->pos : 0;
    // Never more than size, so the count fits the int that is returned.
    uint32_t n = uint32_t(std::min<uint64_t>(left, uint64_t(size)));
    if (n == 0)
        return 0;
    if (f->kind == Kind::Host) {
        // pread takes the position from the entry and leaves the host descriptor's own offset
        // alone. A short read moves pos only by what arrived.
        ssize_t got = pread(f->hostFd, buffer, n, off_t(f->pos));
        if (got < 0)
            return kErrInvalid;
        f->pos += uint64_t(got);
        return int(got);
    }
    // A disc file: whole sectors through a bounce buffer.
    const uint64_t first = f->pos / kCdSectorSize;
    // If a sector held 2048 bytes, a read of 2000 at position 3000 would start in sector 1 at byte
    // 952 and need (952 + 2000 + 2047) / 2048 = 2 sectors.
    const uint32_t inSector = uint32_t(f->pos % kCdSectorSize);
    const uint32_t sectors = uint32_t((inSector + n + kCdSectorSize - 1) / kCdSectorSize);
    std::vector<uint8_t> bounce(size_t(sectors) * kCdSectorSize);
    if (!Cdvd_ReadSectorsNow(f->lsn + uint32_t(first), sectors, bounce.data()))
        return kErrInvalid;
    std::memcpy(buffer, bounce.data() + inSector, n);
    f->pos += n;
    return int(n);
}

int lseek(int fd, int offset, int whence)
{
    Iop_InterruptPoint();
    std::lock_guard<std::mutex> lock(s_lock);
    OpenFile* f = Find(fd);
    if (!f)
        return kErrBadFd;
    // An unknown whence becomes -1 and is refused below.
    int64_t base = whence == kIopSeekSet ? 0 : whence == kIopSeekCur ? int64_t(f->pos) :
                   whence == kIopSeekEnd ? int64_t(f->size) : -1;
    if (base < 0)
        return kErrInvalid;
    int64_t to = base + offset;
    // The new position is also the answer, so it must fit a non-negative int. A refused seek
    // leaves pos as it was; a seek past the end is allowed.
    if (to < 0 || to > 0x7FFFFFFF)
        return kErrInvalid;
    f->pos = uint64_t(to);
    return int(to);
}

} // namespace iop
