// The memory-card driver: every card slot (the two console slots and four
// behind a multitap on each port) is a file-system device and a port device
// "MCRD". A frame callback probes one slot at a time and registers or removes
// the slot's devices as cards come and go. All card work goes through the
// platform's card library, one command in flight; file-system requests end
// when their command completes. Creating a save is a job of several commands:
// the save directory, "icon.sys", the icon files and the data file.
#pragma once

#include <cstdint>

#include "Game/core/zkfile.h"
#include "Game/core/zkport.h"

constexpr int kZkMemCardSlots = 10;
constexpr int kZkMemCardMaxName = 32;       // a save name, as the job keeps it
constexpr int kZkMemCardMaxTitle = 15;
constexpr int kZkMemCardIconNameSize = 24;
constexpr int kZkMemCardRootWindow = 32;
constexpr int kZkMemCardSaveWindow = 8;

// File statuses the card devices add to the shared ones (a new save that
// does not fit answers kZkFileNoSpace).
enum : uint32_t {
    kZkMemCardNoSuchSave = 3,      // the save to delete does not exist
    kZkMemCardWriteFault = 7,
    kZkMemCardDeleteFailed = 9,
    kZkMemCardExists = 13,
    kZkMemCardNotFound = 15,
    kZkMemCardFailed = 16,         // the card failed or is gone
    kZkMemCardUnformatted = 18,
    kZkMemCardFull = 19,
    kZkMemCardReadFault = 23,
    kZkMemCardTooManyOpen = 25,
    kZkMemCardBadFile = 28,
    kZkMemCardDenied = 29,
};

// One card slot. Flags: bit 0 behind a multitap, bit 1 a different card was
// inserted since the last check.
enum : uint32_t { kZkMemCardOnMultitap = 1u << 0, kZkMemCardChanged = 1u << 1 };

// The steps of a slot's job, one run per completed card command. Creating a
// save writes its directory, "icon.sys", the three icon files and opens the
// data file; deleting one removes its files and then its directory. Each
// icon file has a write step and the close step right after it, the three
// pairs in icon order.
enum ZkMemCardJobStep : uint32_t {
    kZkMemCardJobIdle = 0,
    kZkMemCardJobCreateBegin = 1,      // the slot's probe answers: the job may go on
    kZkMemCardJobMakeDirectory = 2,
    kZkMemCardJobDirectoryMade = 3,
    kZkMemCardJobWriteIconSys = 4,
    kZkMemCardJobCloseIconSys = 5,
    kZkMemCardJobWriteIcon0 = 6,
    kZkMemCardJobCloseIcon0 = 7,
    kZkMemCardJobWriteIcon1 = 8,
    kZkMemCardJobCloseIcon1 = 9,
    kZkMemCardJobWriteIcon2 = 10,
    kZkMemCardJobCloseIcon2 = 11,
    kZkMemCardJobOpenData = 12,
    kZkMemCardJobListSave = 13,
    kZkMemCardJobCreateDone = 14,      // the create's request completes
    kZkMemCardJobDeleteBegin = 15,     // the save must exist
    kZkMemCardJobDeleteNextFile = 16,
    kZkMemCardJobFileDeleted = 17,
    kZkMemCardJobDeleteDirectory = 18,
    kZkMemCardJobDirectoryDeleted = 19,
    kZkMemCardJobDeleteDone = 20,      // the delete's request completes
};

struct ZkMemCardSlot {
    const char* deviceName;
    const ZkWChar* displayName;
    const ZkWChar* description;
    int32_t port;
    int32_t slotOnPort;
    uint32_t flags;
    uint32_t findCursor = 0;
    ZkMemCardJobStep jobStep = kZkMemCardJobIdle;
    ZkFile* jobFile = nullptr;
    char jobName[kZkMemCardMaxName + 1] = {};
    uint32_t jobMode = 0;          // a create's data size
    int32_t jobDescriptor = -1;    // the file the job has open, or -1
    uint32_t jobWriteSize = 0;     // the bytes of the job's running write
    // The card information of the last probe.
    int32_t cardType = 0;
    int32_t freeClusters = 0;
    int32_t formatWord = 0;
};

// A directory entry handed out by FindFirst/FindNext: a save of the game.
struct ZkFileDirEntry {
    char name[kZkMemCardMaxName + 1];  // the save name, without the save-directory prefix
};

// The optional appearance record of a new save's icon (colours 0..1).
struct ZkMemCardAppearance {
    float background[4][4];        // four background colours R, G, B, A
    float lightDirection[3][4];
    float lightColour[3][4];
    float ambient[4];
};

// "icon.sys", the platform's icon description, little-endian.
struct ZkMemCardIconSys {
    char magic[4];                 // "PS2D"
    uint16_t reserved0;
    uint16_t secondLineOffset;     // byte offset of the title's second line
    uint32_t reserved1;
    uint32_t backgroundAlpha;
    uint32_t background[4][4];     // R, G, B, A 0..255
    float lightDirection[3][4];
    float lightColour[3][4];
    float ambient[4];
    uint8_t title[68];             // Shift-JIS, NUL-terminated
    char listIcon[64];
    char copyIcon[64];
    char deleteIcon[64];
    uint8_t reserved2[512];
};
static_assert(sizeof(ZkMemCardIconSys) == 964);

// Settings the game writes at start-up. A title longer than 15 characters
// is refused with 0.
int ZkMemCard_SetGameTitle(const char* title);
void ZkMemCard_SetSaveDirectory(const char* directory);
void ZkMemCard_SetIconFile(int index, const char* name, const void* data, uint32_t size);
const char* ZkMemCard_GetSaveDirectory();
const char* ZkMemCard_GetGameTitle();

// 1 when the multitap library reports a multitap on console port 0 or 1.
int ZkMemCard_IsMultitapConnected(int port);

int ZkMemCard_Init();
int ZkMemCard_Shutdown();
void ZkMemCard_SuspendPolling();
void ZkMemCard_ResumePolling();

// The frame callback, and what it is built from.
void ZkMemCard_Poll();
void ZkMemCard_SetCardPresent(int result, int slot);
// Finishes the pending command (waiting for it when wait is set); 0 when it
// is still running.
int ZkMemCard_OnOperationDone(int wait);
void ZkMemCard_RunJob(int slot, int command, int result);
// The file status for a command's result (0 for a success).
uint32_t ZkMemCard_MapError(int command, int result);
void ZkMemCard_BuildIconSys(const char* saveName);
const ZkMemCardIconSys* ZkMemCard_GetIconSys();

ZkMemCardSlot* ZkMemCard_GetSlot(int slot);
ZkFileDevice* ZkMemCard_GetDevice(int slot);
ZkPortDevice* ZkMemCard_GetPortDevice(int slot);

// The card devices' operations.
int ZkMemCard_Open(ZkFileDevice* device, ZkFile* file, const char* name);
int ZkMemCard_Close(ZkFileDevice* device, ZkFile* file);
int ZkMemCard_CreateAsync(ZkFileDevice* device, ZkFile* file, const char* name, uint32_t dataSize,
                          void* appearance);
int ZkMemCard_ReadAsync(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count);
int ZkMemCard_WriteAsync(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count);
int ZkMemCard_DeleteDirectory(ZkFileDevice* device, const char* name);
int ZkMemCard_DeleteAsync(ZkFileDevice* device, ZkFile* file, const char* name);
uint32_t ZkMemCard_GetFileSize(ZkFileDevice* device, const char* name);
uint32_t ZkMemCard_GetDirectorySize(ZkFileDevice* device, const char* name);
int ZkMemCard_GetRequiredSpace(ZkFileDevice* device, uint32_t dataSize, uint32_t extra);
uint32_t ZkMemCard_GetStatus(ZkFileDevice* device);
int ZkMemCard_IsValidName(ZkFileDevice* device, const char* name);
int ZkMemCard_GetFreeKB(ZkFileDevice* device);
int ZkMemCard_GetBlockSize(ZkFileDevice* device);
int ZkMemCard_FindFirst(ZkFileDevice* device, ZkFileDirEntry* entry);
int ZkMemCard_FindNext(ZkFileDevice* device, ZkFileDirEntry* entry);
int ZkMemCard_Format(ZkFileDevice* device, uint32_t a, uint32_t b, uint32_t c);
int ZkMemCard_Unformat(ZkFileDevice* device);
