// The disc drive on the host: the IOP disc driver (namespace iop) over a disc
// that is either an image file of 2048-byte sectors (ISO 9660) or the disc
// folder served as a virtual disc, each file given its own run of sectors.
//
// The drive runs one command at a time. A read is accepted at once and
// completes later: its completion callback runs at interrupt level of the host
// IOP. By default a read completes at the next chance the IOP gets; with a seek
// and per-sector time set it completes after that much IOP time and delivers
// its sectors one by one meanwhile (sceCdGetReadPos).
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kCdSectorSize = 2048;
// Sectors of the medium by disc type.
constexpr uint32_t kCdDvdSectors = 0x240000;
constexpr uint32_t kCdCdSectors = 0x50000;

namespace iop {

enum : int { kCdDiscNone = 0x00, kCdDiscCd = 0x12, kCdDiscDvd = 0x14 };
enum : int { kCdErrNone = 0x00, kCdErrAbort = 0x01, kCdErrRead = 0x30 };
enum : int { kCdStatStop = 0x00, kCdStatRead = 0x06, kCdStatPause = 0x0A, kCdStatSeek = 0x12 };
// The finished command's kind that the callback receives.
enum : int { kCdFuncRead = 1 };

struct sceCdRMode {
    uint8_t trycount;
    uint8_t spindlctrl;
    uint8_t datapattern;
    uint8_t pad;
};

struct sceCdlFILE {
    uint32_t lsn;
    uint32_t size;
    char name[16];
    uint8_t date[8];
};

typedef void (*sceCdCBFunc)(int kind);

// Non-zero when the drive accepted the command (it refuses while busy).
int sceCdRead(uint32_t lsn, uint32_t sectors, void* buffer, const sceCdRMode* mode);
// Bytes of the running read delivered into its buffer so far.
uint32_t sceCdGetReadPos();
// Non-zero after a failed (or broken) command.
int sceCdGetError();
// Ends the running command; its callback is not called.
int sceCdBreak();
int sceCdStatus();
int sceCdPause();
// mode 1: non-zero while a command runs; mode 0: waits until none runs, answers 0.
int sceCdSync(int mode);
int sceCdGetDiskType();
// Installs the completion callback; answers the previous one.
sceCdCBFunc sceCdCallback(sceCdCBFunc func);
// "\DIR\NAME.EXT;1", case and version suffix ignored. 1 when found.
int sceCdSearchFile(sceCdlFILE* file, const char* name);

} // namespace iop

// ---- the host's side of the drive ----

// Faults for tests. Counts are for the next commands; -1 means every one.
struct CdvdFaults {
    int failReads = 0;      // accepted reads that end with a read error
    int refuseReads = 0;    // sceCdRead calls that are not accepted
    bool noDisc = false;    // the tray is empty
    uint32_t seekUsec = 0;  // time before the first sector of a read
    uint32_t sectorUsec = 0; // time per sector
};

struct CdvdStats {
    uint32_t readCommands = 0; // accepted reads
    uint32_t sectorsRead = 0;  // sectors asked for by accepted reads
    uint32_t refusedReads = 0;
    uint32_t failedReads = 0;
    uint32_t breaks = 0;       // commands ended by sceCdBreak
};

// Inserts a disc (the previous one is taken out). False when it cannot be read.
bool Cdvd_OpenFolder(const std::string& dir);
bool Cdvd_OpenImage(const std::string& path);
// Host_GetDiscDir(): an image when it names a file, else a folder. The drive
// does this by itself on first use when nothing was inserted.
bool Cdvd_OpenDefault();
void Cdvd_SetDiscType(int type);   // the type the drive reports (default: DVD)
uint32_t Cdvd_GetMediumSectors();

void Cdvd_SetFaults(const CdvdFaults& faults);
CdvdFaults Cdvd_GetFaults();
CdvdStats Cdvd_GetStats();
void Cdvd_ResetStats();

// The disc's files for the IOP file service: a synchronous lookup and read.
bool Cdvd_FindFile(const char* name, uint32_t* lsn, uint64_t* size);
bool Cdvd_ReadSectorsNow(uint32_t lsn, uint32_t count, void* buffer);

// The IOP rebooted: the running command and the callback are forgotten.
void Cdvd_OnIopReset();
