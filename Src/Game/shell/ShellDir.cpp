/*
 * Loads and unloads the front end's resource package, and registers the loader for build-directory
 * chunks. A flag on each side makes repeated calls harmless to the package and the registration. A
 * directory's size is checked when its chunk is loaded, and the getters then rely on its count for
 * their bounds.
 */
#include "Game/shell/ShellDir.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"

// ---------------------------------------------------------------------------
// The front end's package

namespace {
ZkResPackage s_frontEndPackage;
int s_frontEndLoaded = 0;
} // namespace

void FrontEnd_LoadPackage()
{
    if (!s_frontEndLoaded) {
        // Loads in the background; the menus find its textures once it is in.
        ZkRes_LoadPackage("FRONTEND", "frontend.iff", &s_frontEndPackage, nullptr, nullptr);
        // Set once the load is requested, not when it is finished, so FrontEnd_IsPackageLoaded can
        // answer 1 while textures are still missing.
        s_frontEndLoaded = 1;
        ZkMemCard_ResumePolling();
    }
    // Outside the test on purpose of the flow: the lights are set up on every call, just as the
    // unload turns them off even with no package loaded.
    Game_InitSceneLights();
}

void FrontEnd_UnloadPackage()
{
    Game_DisableSceneLights();
    if (!s_frontEndLoaded)
        return;
    ZkRes_UnloadPackage("FRONTEND");
    s_frontEndLoaded = 0;
    ZkMemCard_SuspendPolling();
}

int FrontEnd_IsPackageLoaded() { return s_frontEndLoaded; }

// ---------------------------------------------------------------------------
// Build directories

namespace {

constexpr uint32_t kTypeDir = ZkRes_FourCC("DIR!");
constexpr uint32_t kTypeDirHigh = ZkRes_FourCC("DIRh");

// Static because registering and unregistering both pass these same objects by address.
ZkResTypeHandler s_dirHandler;
ZkResTypeHandler s_dirHighHandler;
bool s_registered = false;

// A count the body cannot hold would send the player-build loader past it.
int BuildDir_AcceptChunk(ZkResItem* item)
{
    if (!BuildDir_IsValid(item->data.Get(), Data_GetItemSize(item))) {
        Game_DebugPrintf("BuildDir error: %s is damaged\n", item->name ? item->name.Get() : "");
        return 0;
    }
    return 1;
}

const ZkResHeldItemKind s_kind = {BuildDir_AcceptChunk, ZkRes_FreeHeldItem};

} // namespace

int BuildDir_LoadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    // 'DIRh' is the high-memory variant, at the top of the main heap.
    return ZkRes_ReadHeldItemAt(file, header, &s_kind, header->type == kTypeDirHigh);
}

void BuildDir_RegisterChunkTypes()
{
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_dirHandler, kTypeDir, BuildDir_LoadChunk);
    ZkRes_RegisterTypeHandler(&s_dirHighHandler, kTypeDirHigh, BuildDir_LoadChunk);
    s_registered = true;
}

void BuildDir_UnregisterChunkTypes()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_dirHandler);
    ZkRes_UnregisterTypeHandler(&s_dirHighHandler);
    s_registered = false;
}

int BuildDir_IsValid(const void* bytes, uint32_t size)
{
    // Must come first: it guards the read of count, and without it the unsigned subtraction below
    // would wrap for a short body.
    if (!bytes || size < kBuildDirHeaderSize)
        return 0;
    const uint32_t count = static_cast<const BuildDir*>(bytes)->count;
    // Multiplied in 64 bits, as a huge count could wrap in 32 and pass. Spare bytes after the last
    // entry are accepted.
    return uint64_t(count) * sizeof(BuildDir::Entry) <= size - kBuildDirHeaderSize;
}

uint32_t BuildDir_GetOffset(const BuildDir* dir, int index)
{
    // Out of range answers 0, which a caller cannot tell from an entry that holds 0.
    if (!dir || index < 0 || uint32_t(index) >= dir->count)
        return 0;
    return dir->entries[index].offset;
}

uint32_t BuildDir_GetSize(const BuildDir* dir, int index)
{
    if (!dir || index < 0 || uint32_t(index) >= dir->count)
        return 0;
    return dir->entries[index].size;
}
