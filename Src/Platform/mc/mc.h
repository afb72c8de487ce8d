// Memory cards on the host: the card library's calls, served by one folder per
// card slot (console port 0-1, slot 0-3 behind a multitap) under the
// memory-card folder. A card has 1 KiB clusters and 8 MB, of which 8000
// clusters hold files and directories; free space is what its files and
// directory entries leave, each rounded up to whole clusters.
//
// The library runs one command at a time. Each call below only issues its
// command (0 accepted, -1 refused: a command is still running, or the port,
// slot or arguments are unusable); the command runs and its result is
// collected with sceMcSync. Out-parameters are written when it completes.
//
// Folder layout: <memcards>/port<P>-slot<S>/ is the card, its files and
// directories are the card's own. A slot holds a card while its folder exists
// (and a test has not pulled it); while the memory-card folder holds no card
// folder at all, port 0 slot 0 holds a new formatted card, made on the first
// change. Host files in a card folder have names longer than a card name can
// be, so no listing ever shows them.
//
// Writes are atomic on the host: a file opened for writing gets a private copy
// beside it at its first write, and that copy replaces the file (by rename)
// only when the file is closed successfully. A failed or short write, a pulled
// card or a killed process leaves the file as it was.
//
// A real card keeps an error-correcting code with every page; the host's card
// keeps an error-detecting code (size and CRC-32) beside every file it
// writes. A read of a file whose contents no longer match it (changed outside
// the program) fails with kMcReadFault; a file without a code (copied in by
// hand) reads as it is.
//
// Paths inside a card are relative ("DIR/FILE"): components of 1 to 32
// printable characters without '/', '\\', '*' or '?', never "." or "..".
#pragma once

#include <cstdint>
#include <string>

// Command numbers that sceMcSync reports.
enum : int {
    kMcCmdGetInfo = 1,
    kMcCmdOpen = 2,
    kMcCmdClose = 3,
    kMcCmdSeek = 4,
    kMcCmdRead = 5,
    kMcCmdWrite = 6,
    kMcCmdMkdir = 11,
    kMcCmdGetDir = 13,
    kMcCmdDelete = 15,
    kMcCmdFormat = 16,
    kMcCmdUnformat = 17,
};

// Command results (0 or more is success: a descriptor, a count, a position).
enum : int {
    kMcOk = 0,
    kMcNewFormattedCard = -1,    // get info: a different card, formatted
    kMcFailed = -1,              // other commands: the medium failed (host I/O, a failed commit)
    kMcNewUnformattedCard = -2,  // get info: a different card, not formatted
    kMcUnformatted = -2,         // other commands: the card is not formatted
    kMcNoSpace = -3,             // the card is full
    kMcReadFault = -3,           // read: the data does not read back as it was written
    kMcNotFound = -4,            // no such file or directory; a bad path or descriptor; mkdir: it exists
    kMcDenied = -5,              // a directory opened as a file, a file in use, a directory not empty,
                                 // a transfer the open mode does not allow
    kMcTooManyOpen = -7,
    kMcNoCard = -10,             // no card in the slot (or it was pulled since the file was opened)
};

// Card types (get info).
enum : int { kMcTypeNone = 0, kMcTypeOlderCard = 1, kMcTypeCard = 2 };

// Open modes.
enum : int {
    kMcOpenRead = 0x0001,
    kMcOpenWrite = 0x0002,
    kMcOpenReadWrite = 0x0003,
    kMcOpenCreate = 0x0200,      // make the file when it is missing (its directory must exist)
};

// sceMcSync modes and answers.
enum : int { kMcSyncWait = 0, kMcSyncNoWait = 1 };
enum : int { kMcSyncIdle = -1, kMcSyncRunning = 0, kMcSyncDone = 1 };

// Directory entry attributes.
enum : uint32_t { kMcAttrFile = 0x0010, kMcAttrDirectory = 0x0020 };

constexpr int kMcClusterSize = 1024;
constexpr int kMcCardClusters = 8000;
constexpr int kMcNameMax = 32;
constexpr int kMcMaxOpenFiles = 8;
constexpr int kMcPorts = 2;
constexpr int kMcSlotsPerPort = 4;

// One entry of a directory listing. The name fills its field without a
// terminator when it is 32 characters long.
struct McDirEntry {
    char name[kMcNameMax];
    uint32_t size;               // bytes of a file; 0 for a directory
    uint32_t attributes;         // kMcAttrFile or kMcAttrDirectory
    uint8_t reserved[24];
};
static_assert(sizeof(McDirEntry) == 64);

// Starts the library: 0, or negative when it cannot run.
int sceMcInit();

// Card information: type, free clusters (0 when unformatted) and format word
// (1 formatted, 0 not). Result 0 the same card as the last query of this
// slot, kMcNewFormattedCard or kMcNewUnformattedCard for a different one
// (every first query is), kMcNoCard with all three 0 for an empty slot.
int sceMcGetInfo(int port, int slot, int* type, int* freeClusters, int* format);

// Result: a descriptor (0 or more) or an error.
int sceMcOpen(int port, int slot, const char* name, int mode);
// Result 0 when the file's contents are safely on the card; an error leaves
// the file as it was before this open. The descriptor is free either way.
int sceMcClose(int fd);
// origin 0 start, 1 current, 2 end. Result: the new position.
int sceMcSeek(int fd, int offset, int origin);
// Results: the bytes moved (a read ends early at the end of the file; a
// write is whole, short or an error: a short write spoils the file's
// changes, which its close then discards).
int sceMcRead(int fd, void* buffer, int size);
int sceMcWrite(int fd, const void* buffer, int size);
int sceMcMkdir(int port, int slot, const char* name);
// Lists the entries of the directory that name's last component matches
// ('*' any run, '?' one character); a directory other than the root lists "."
// and ".." first, then its entries by name. mode 0 starts a listing, any
// other mode continues the last one. Result: the entries written (at most
// maxEntries).
int sceMcGetDir(int port, int slot, const char* name, int mode, int maxEntries, McDirEntry* table);
// Deletes a file or an empty directory.
int sceMcDelete(int port, int slot, const char* name);
// Format erases the card and makes it formatted; unformat erases it and
// leaves it unformatted.
int sceMcFormat(int port, int slot);
int sceMcUnformat(int port, int slot);
// Waits for (mode kMcSyncWait) or looks at (kMcSyncNoWait) the running
// command: kMcSyncDone with its command number and result, kMcSyncRunning,
// or kMcSyncIdle when no command was issued.
int sceMcSync(int mode, int* cmd, int* result);

// ---- Host side --------------------------------------------------------------------

// The memory-card folder: --memcards DIR, else $XDG_DATA_HOME/cbgame/memcards,
// else ~/.local/share/cbgame/memcards. Setting it ("" for the default)
// resets the library as McHost_Reset does.
void McHost_SetRoot(const std::string& dir);
const std::string& McHost_GetRoot();
// The folder of a slot's card.
std::string McHost_GetCardDir(int port, int slot);

// Drops the open files without saving them (as a killed process would: their
// private copies stay behind and are never shown), the running command, the
// listing and every switch below; the next query of each slot reports a new
// card.
void McHost_Reset();

// Test switches. Insert puts a card in the slot: the one whose folder is
// there, else a new formatted empty one; the next query reports a new card.
// Remove pulls it (the folder stays): its open files lose their changes.
bool McHost_InsertCard(int port, int slot, int type = kMcTypeCard);
void McHost_RemoveCard(int port, int slot);
// Erases the card and leaves it unformatted.
bool McHost_UnformatCard(int port, int slot);
// A full card has no free cluster: anything that needs one fails with kMcNoSpace.
void McHost_SetFull(int port, int slot, bool full);
// Writes to the card stop after this many more bytes (-1: never): the write
// that reaches the limit is short, later ones fail.
void McHost_FailWritesAfter(int port, int slot, int64_t bytes);
// Closes of written files fail where the private copy would replace the file.
void McHost_FailAtRename(int port, int slot, bool fail);
// Each command stays running over this many no-wait syncs (0, the default:
// it is done at the first sync).
void McHost_SetLatency(int syncPolls);
