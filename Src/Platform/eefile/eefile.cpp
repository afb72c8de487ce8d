/*
 * Turns the EE's file calls into HostFs calls: opening strips the device prefix and translates the
 * flag bits, while the other calls check their arguments, pass the descriptor on and map failures
 * to negative codes.
 */
#include "Platform/eefile/eefile.h"

#include "Platform/host/host.h"
#include "Platform/hostfs/hostfs.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr int kErrNoEnt = -2;
constexpr int kErrBadF = -9;
constexpr int kErrInval = -22;

// The part of a host path after its device, or null for other devices.
const char* HostRemainder(const char* path)
{
    if (!path)
        return nullptr;
    const char* colon = std::strchr(path, ':');
    if (!colon)
        return nullptr;
    // The length is compared as well as the letters, ignoring case: "HOST0:a.bin" gives 5 and
    // leaves "a.bin", while "hostx:a.bin" also gives 5 but fails the comparison.
    size_t dev = size_t(colon - path);
    if (!((dev == 4 && strncasecmp(path, "host", 4) == 0) ||
          (dev == 5 && strncasecmp(path, "host0", 5) == 0)))
        return nullptr;
    const char* rest = colon + 1;
    if (rest[0] == '~' && (rest[1] == '/' || rest[1] == '\\'))
        rest += 2; // the home of the development host is its folder
    return rest;
}

} // namespace

int sceOpen(const char* path, int flags)
{
    const char* rest = HostRemainder(path);
    if (!rest || !*rest)
        return kErrNoEnt;
    uint32_t f = 0;
    // The low two bits are one value, not separate flags: 1 reads, 2 writes, 3 does both, and 0 is
    // refused.
    switch (flags & 3) {
    case kSceRdOnly: f = kHostFsRead; break;
    case kSceWrOnly: f = kHostFsWrite; break;
    case kSceRdWr: f = kHostFsRead | kHostFsWrite; break;
    default: return kErrInval;
    }
    if (flags & kSceCreat)
        f |= kHostFsCreate;
    if (flags & kSceTrunc)
        f |= kHostFsTruncate;
    int fd = HostFs_Open(Host_GetHostDir(), rest, f);
    if (fd < 0)
        return kErrNoEnt;
    // Append is one move to the end at open time.
    if (flags & kSceAppend)
        HostFs_Seek(fd, 0, 2);
    return fd;
}

int sceClose(int fd)
{
    if (fd < 0)
        return kErrBadF;
    HostFs_Close(fd);
    return 0;
}

int sceRead(int fd, void* buffer, int count)
{
    if (fd < 0 || count < 0)
        return kErrBadF;
    int64_t n = HostFs_Read(fd, buffer, uint64_t(count));
    return n < 0 ? kErrBadF : int(n);
}

int sceWrite(int fd, const void* buffer, int count)
{
    if (fd < 0 || count < 0)
        return kErrBadF;
    int64_t n = HostFs_Write(fd, buffer, uint64_t(count));
    return n < 0 ? kErrBadF : int(n);
}

int sceLseek(int fd, int offset, int whence)
{
    if (fd < 0 || whence < 0 || whence > 2)
        return kErrInval;
    int64_t pos = HostFs_Seek(fd, offset, whence);
    // The answer is an int, so a position above 0x7FFFFFFF is reported as an error.
    return pos < 0 || pos > 0x7FFFFFFF ? kErrInval : int(pos);
}
