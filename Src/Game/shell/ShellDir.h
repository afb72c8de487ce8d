// The front end's package and the build directories ('DIR!' and 'DIRh'):
// tables of {offset, size} pairs that the player-build loader reads to find
// its blocks.
#pragma once

#include <cstdint>

struct ZkFile;
struct ZkResChunkHeader;

// The body of a directory item: the count, then count {offset, size} pairs.
struct BuildDir {
    uint32_t count;
    struct Entry {
        uint32_t offset;
        uint32_t size;
    } entries[1];
};
static_assert(sizeof(BuildDir::Entry) == 8);
constexpr uint32_t kBuildDirHeaderSize = 4;

// "FRONTEND" from "frontend.iff": loaded once while the menus run, with the
// memory-card polling; the scene lights go on at every call.
void FrontEnd_LoadPackage();
void FrontEnd_UnloadPackage();
int FrontEnd_IsPackageLoaded();

void BuildDir_RegisterChunkTypes();
void BuildDir_UnregisterChunkTypes();
// Reads a directory chunk into the main heap (0 without memory).
int BuildDir_LoadChunk(ZkFile* file, const ZkResChunkHeader* header);
// Whether `size` bytes hold the directory's count of entries.
int BuildDir_IsValid(const void* bytes, uint32_t size);
// The first or second word of entry `index`; 0 outside the directory.
uint32_t BuildDir_GetOffset(const BuildDir* dir, int index);
uint32_t BuildDir_GetSize(const BuildDir* dir, int index);
