// The resource manager: packages (.iff) of typed chunks loaded one at a time
// through the file requests and a frame callback; chunks reach the registered
// type handlers and become items found by package, type and name. Streamed
// packages keep only an index and read their items on demand into slots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zkfile.h"
#include "Platform/ee/ee_memory.h"

// Four-character type codes keep their first character in the lowest byte.
constexpr uint32_t ZkRes_FourCC(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

struct ZkResChunkHeader {
    uint32_t type;
    uint32_t size;              // body bytes; the next header follows the body
    uint32_t residentSize;      // split types: the bytes kept in memory
    uint32_t transientSize;     // split types: the bytes freed once used
};
static_assert(sizeof(ZkResChunkHeader) == 16);

struct ZkResItem;
typedef int (*ZkResLoadCallback)(ZkResItem* item);
typedef void (*ZkResFreeCallback)(ZkResItem* item);

// Every chunk that becomes an item starts its body with this record.
struct ZkResItem {
    Ptr32<ZkResItem> next;
    Ptr32<ZkResItem> prev;
    uint32_t flags;             // kZkResItemKeep, kZkResItemFreeable
    uint32_t type;
    Ptr32<const char> name;     // a self-relative offset plus one in the file
    Ptr32<void> data;           // likewise
    Ptr32<int(ZkResItem*)> loadCallback;
    Ptr32<void(ZkResItem*)> freeCallback;
};
static_assert(sizeof(ZkResItem) == 32);
static_assert(offsetof(ZkResItem, next) == 0 && offsetof(ZkResItem, prev) == 4);

constexpr uint32_t kZkResItemKeep = 1u << 0;      // never freed by an unload or a freeable sweep
constexpr uint32_t kZkResItemFreeable = 1u << 1;  // added with ZkRes_AddLoadedItemFreeable

constexpr int kZkResPendingLoads = 256;
constexpr int kZkResSoundBankRequests = 32;
constexpr int kZkResSlotRequests = 32;
constexpr int kZkResPackageNameSize = 28;
constexpr int kZkResFileNameSize = 32;

// The body of a "CACR" chunk: the index of a streamed package. The hashes of
// the items' names follow, in item order; item i is the record at offset
// i x recordSize of the item file.
struct ZkResCacheIndex {
    char itemFile[32];
    uint32_t count;
    uint32_t recordSize;
};
static_assert(sizeof(ZkResCacheIndex) == 40);

enum : uint32_t {
    kZkResSlotEmpty = 0,
    kZkResSlotRequested = 1,
    kZkResSlotReading = 2,
    kZkResSlotLoaded = 3,
};

struct ZkResStreamSlot {
    uint32_t state;             // kZkResSlotEmpty .. kZkResSlotLoaded
    uint32_t hash;
    uint32_t lastUse;           // the use counter when last touched
    uint32_t frame;             // the frame counter when last touched
    Ptr32<uint8_t> buffer;      // one record; its item starts 16 bytes in
};
static_assert(sizeof(ZkResStreamSlot) == 20);

struct ZkResSlotRequest {
    uint32_t slot;
    uint32_t item;
};

// The streaming record of a package loaded with ZkRes_LoadStreamedPackage.
struct ZkResStreamIndex {
    ZkResCacheIndex* index;     // the "CACR" body; none until it has been read
    ZkFile itemFile;
    uint32_t sorted;            // the hashes never decrease: binary search
    uint32_t reading;           // a slot read is in flight
    uint32_t allocTop;
    uint32_t readSlot;
    uint32_t readItem;
    ZkResSlotRequest queue[kZkResSlotRequests];
    uint32_t queueCount;
    uint32_t queueHead;
    uint32_t queueTail;
    uint32_t queueHighWater;
    uint32_t slotCount;
    uint32_t useCounter;
    uint8_t* slotBlock;         // the slot descriptors, then the record buffers
    uint32_t slotBlockSize;
};

struct ZkArena;
struct ZkArenaBlock;

enum : uint32_t { kZkResBankReading = 2, kZkResBankReady = 3 };

// The memory of a package's sound bank, filled by the audio system. The
// table holds the entry count at its start and from byte 8 on count pairs of
// {name hash, offset}; the data the offsets point into follows the last pair.
struct ZkResSoundBank {
    uint8_t* body;              // the bank chunk body, owned by the record
    uint32_t state;             // kZkResBankReading, kZkResBankReady
    ZkFile file;                // the bank file
    ZkResChunkHeader header;
    uint8_t* table;
    uint32_t tableSize;
    ZkArenaBlock* soundBlock;
    uint32_t soundAddress;
    uint32_t stride;            // bytes between the bank file's item records
};

typedef void (*ZkResPackageCallback)(const char* packageName, void* user);

// Owned by the caller, usually one static record per package role.
struct ZkResPackage {
    ZkResPackage* next;
    ZkResPackage* prev;
    const char* name;           // the caller's string, not copied
    ZkResItem* items;           // the most recently loaded first
    ZkResStreamIndex* stream;
    ZkResSoundBank* soundBank;
    ZkResPackageCallback callback;
    void* user;
};

// A handler is given the file positioned at the chunk body; it answers 0 to
// decline (nothing read), or starts its reads and answers non-zero, and once
// they are done calls ZkRes_AddLoadedItem, ZkRes_AddLoadedItemFreeable or
// ZkRes_ReadNextChunkHeader. It may end the package early: close the file,
// ZkRes_SetBusy(0), ZkRes_StartNextLoad().
typedef int (*ZkResTypeHandlerFn)(ZkFile* file, const ZkResChunkHeader* header);

struct ZkResTypeHandler {
    ZkResTypeHandler* next;
    ZkResTypeHandler* prev;
    uint32_t type;
    ZkResTypeHandlerFn handler;
};

// Relocates a record read into a slot (it starts with the chunk header) and
// answers its item.
typedef ZkResItem* (*ZkResRelocateFn)(void* record);

struct ZkResStreamHandler {
    uint32_t type;
    ZkResRelocateFn relocate;
    ZkResFreeCallback free;
    ZkResStreamHandler* prev;
    ZkResStreamHandler* next;
};

int ZkRes_Init();
int ZkRes_Shutdown();
// The frame callback: counts the frames that streamed slots are stamped with.
void ZkRes_CountFrame();

int ZkRes_RegisterTypeHandler(ZkResTypeHandler* node, uint32_t type, ZkResTypeHandlerFn handler);
int ZkRes_UnregisterTypeHandler(ZkResTypeHandler* node);
int ZkRes_RegisterStreamHandler(ZkResStreamHandler* node, uint32_t type, ZkResRelocateFn relocate,
                                ZkResFreeCallback free);
int ZkRes_UnregisterStreamHandler(ZkResStreamHandler* node);
int ZkRes_InitCacheIndexHandler();
int ZkRes_ShutdownCacheIndexHandler();

int ZkRes_LoadPackage(const char* name, const char* fileName, ZkResPackage* package,
                      ZkResPackageCallback callback, void* user);
int ZkRes_LoadStreamedPackage(const char* name, const char* fileName, ZkResPackage* package,
                              int slotCount, int allocTop);
int ZkRes_IsIdle();
// Package loads started so far in the run.
uint32_t ZkRes_GetLoadsStarted();
void ZkRes_WaitForLoads();
ZkResPackage* ZkRes_GetFirstPackage();
// Valid while a type handler runs.
ZkResPackage* ZkRes_GetCurrentPackage();

// For type handlers.
int ZkRes_ReadNextChunkHeader(ZkResPackage* package);
int ZkRes_AddLoadedItem(ZkResItem* item, ZkResLoadCallback load, ZkResFreeCallback free);
int ZkRes_AddLoadedItemFreeable(ZkResItem* item, ZkResLoadCallback load, ZkResFreeCallback free);
// Creates the sound-bank record of the package being loaded from its bank
// chunk body (heap memory the record then owns). Answers 0, owning nothing,
// when the body is too short, memory runs out or no sound-memory arena is set.
ZkResSoundBank* ZkRes_CreateSoundBankRecord(void* bankChunk);
void ZkRes_SetSoundMemoryArena(ZkArena* arena);
void ZkRes_SetBusy(uint32_t value);
int ZkRes_StartNextLoad();
int ZkRes_RequestNextStreamSlot(ZkResStreamIndex* record);
int ZkRes_ProcessStreamRequest();

// Finds an item by package name (none: every loaded package, in list order),
// type and name, and answers its data.
void* ZkRes_FindItem(const char* packageName, uint32_t type, const char* name);
// The same search answering the item (its size known through Data_GetItemSize).
ZkResItem* ZkRes_FindItemRecord(const char* packageName, uint32_t type, const char* name);
ZkResItem* ZkRes_FindItemInPackage(ZkResPackage* package, uint32_t type, const char* name);
int ZkRes_HasItem(ZkResPackage* package, uint32_t type, const char* name);
int ZkRes_IsItemPresent(const char* packageName, uint32_t type, const char* name);

int ZkRes_UnloadPackage(const char* name);
int ZkRes_FreeFreeableItems(const char* packageName);
// After a complete IOP reset: opens the item files of the streamed packages again.
void ZkRes_ReopenStreamedFiles();

// Items read whole into the main heap with their chunk header kept in front
// of them (so that Data_GetItemSize knows their bytes): a type handler hands
// the chunk on with what becomes of its item once read. A body that cannot
// be read whole is handed on without name and data, and refused.
struct ZkResHeldItemKind {
    ZkResLoadCallback load;
    ZkResFreeCallback free;   // ends with ZkRes_FreeHeldItem
};
int ZkRes_ReadHeldItem(ZkFile* file, const ZkResChunkHeader* header, const ZkResHeldItemKind* kind);
// The same from the top of the main heap when `top` is set.
int ZkRes_ReadHeldItemAt(ZkFile* file, const ZkResChunkHeader* header, const ZkResHeldItemKind* kind, int top);
const ZkResChunkHeader* ZkRes_GetHeldItemHeader(const ZkResItem* item);
void ZkRes_FreeHeldItem(ZkResItem* item);

// "DATA" and "DATh": a plain block of bytes, from the bottom or the top of
// the main heap.
int Data_RegisterChunkTypes();
// A chunk read whole as a data item, its block from the top end of the main
// heap or its bottom: the type handler of "DATA" and "DATh", and of other
// types whose items are plain data. 0: the chunk is refused.
int Data_ReadItemChunk(ZkFile* file, const ZkResChunkHeader* header, int top);
// The stream step of a streamed record whose item (after its chunk header)
// needs only its name and data made addresses: the item, or null when a
// field points outside the record.
ZkResItem* Data_RelocateRecord(void* record);
int Data_UnregisterChunkTypes();
// The bytes of a "DATA" or "DATh" item's data (loaded or streamed): from its
// data to the end of its chunk; 0 without data.
uint32_t Data_GetItemSize(const ZkResItem* item);
