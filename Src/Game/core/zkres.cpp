#include "Game/core/zkres.h"

#include "Game/core/zklib.h"
#include "Platform/host/host.h"

#include <sys/stat.h>

#include <string>

namespace {

struct ZkResManager {
    ZkResPackage* loaded;
    ZkResTypeHandler* handlers;
    uint32_t busy;
};

ZkResManager s_res;

bool DiscFileExists(const char* fileName)
{
    struct stat st;
    std::string path = Host_GetDiscDir() + "/" + fileName;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

} // namespace

int ZkRes_Init()
{
    s_res = {};
    return 1;
}

int ZkRes_Shutdown()
{
    s_res = {};
    return 1;
}

int ZkRes_RegisterTypeHandler(ZkResTypeHandler* node, uint32_t type, ZkResTypeHandlerFn handler)
{
    node->type = type;
    node->handler = handler;
    node->prev = nullptr;
    node->next = s_res.handlers;
    if (s_res.handlers)
        s_res.handlers->prev = node;
    s_res.handlers = node;
    return 1;
}

int ZkRes_UnregisterTypeHandler(ZkResTypeHandler* node)
{
    if (node->prev)
        node->prev->next = node->next;
    else if (s_res.handlers == node)
        s_res.handlers = node->next;
    if (node->next)
        node->next->prev = node->prev;
    node->next = node->prev = nullptr;
    return 1;
}

int ZkRes_InitCacheIndexHandler() { return 1; }
int ZkRes_ShutdownCacheIndexHandler() { return 1; }

int ZkRes_LoadPackage(const char* name, const char* fileName, ZkResPackage* package,
                      ZkResPackageCallback callback, void* user)
{
    if (package->loaded)
        return 0;
    if (!DiscFileExists(fileName)) {
        Host_WarnOnce(std::string("resource: package '") + name + "' (" + fileName +
                      ") not found on the disc");
        return 0;
    }
    package->name = name;
    package->callback = callback;
    package->user = user;
    return 0;
}

int ZkRes_LoadStreamedPackage(const char* name, const char* fileName, ZkResPackage* package, int,
                              int)
{
    return ZkRes_LoadPackage(name, fileName, package, nullptr, nullptr);
}

int ZkRes_UnloadPackage(ZkResPackage* package)
{
    package->loaded = 0;
    return 1;
}

int ZkRes_IsIdle() { return s_res.busy ? 0 : 1; }

void ZkRes_WaitForLoads()
{
    while (!ZkRes_IsIdle())
        ZkLib_Service();
}

ZkResPackage* ZkRes_GetFirstPackage() { return s_res.loaded; }

ZkResItem* ZkRes_FindItem(const char*, uint32_t, const char*) { return nullptr; }

int Data_RegisterChunkTypes() { return 1; }
int Data_UnregisterChunkTypes() { return 1; }
