// The resource manager: packages (.iff) of typed chunks loaded one at a time
// through the frame callbacks; chunks reach the registered type handlers and
// become items found by package, type and name.
#pragma once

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
    uint32_t size;
    uint32_t residentSize;
    uint32_t transientSize;
};
static_assert(sizeof(ZkResChunkHeader) == 16);

struct ZkResItem;
typedef int (*ZkResLoadCallback)(ZkResItem* item);
typedef void (*ZkResFreeCallback)(ZkResItem* item);

struct ZkResItem {
    Ptr32<ZkResItem> next;
    Ptr32<ZkResItem> prev;
    uint32_t flags;             // bit 0 never freed; bit 1 freeable
    uint32_t type;
    Ptr32<const char> name;     // a self-relative offset plus one in the file
    Ptr32<void> data;
    Ptr32<int(ZkResItem*)> loadCallback;
    Ptr32<void(ZkResItem*)> freeCallback;
};
static_assert(sizeof(ZkResItem) == 32);

struct ZkResStreamIndex;
struct ZkResSoundBank;

typedef void (*ZkResPackageCallback)(const char* packageName, void* user);

struct ZkResPackage {
    ZkResPackage* next;
    ZkResPackage* prev;
    const char* name;
    ZkResItem* items;
    ZkResStreamIndex* stream;
    ZkResSoundBank* soundBank;
    ZkResPackageCallback callback;
    void* user;
    int loaded;
};

typedef int (*ZkResTypeHandlerFn)(ZkFile* file, const ZkResChunkHeader* header);

struct ZkResTypeHandler {
    ZkResTypeHandler* next;
    ZkResTypeHandler* prev;
    uint32_t type;
    ZkResTypeHandlerFn handler;
};

int ZkRes_Init();
int ZkRes_Shutdown();
int ZkRes_RegisterTypeHandler(ZkResTypeHandler* node, uint32_t type, ZkResTypeHandlerFn handler);
int ZkRes_UnregisterTypeHandler(ZkResTypeHandler* node);
int ZkRes_InitCacheIndexHandler();
int ZkRes_ShutdownCacheIndexHandler();

int ZkRes_LoadPackage(const char* name, const char* fileName, ZkResPackage* package,
                      ZkResPackageCallback callback, void* user);
int ZkRes_LoadStreamedPackage(const char* name, const char* fileName, ZkResPackage* package,
                              int slotCount, int allocTop);
int ZkRes_UnloadPackage(ZkResPackage* package);
int ZkRes_IsIdle();
void ZkRes_WaitForLoads();
ZkResPackage* ZkRes_GetFirstPackage();
// Finds an item by package name (null: any package), type and name.
ZkResItem* ZkRes_FindItem(const char* package, uint32_t type, const char* name);

int Data_RegisterChunkTypes();
int Data_UnregisterChunkTypes();
