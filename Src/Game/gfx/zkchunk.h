// What the chunk handlers of the graphics types share: their registration,
// their buffers from the main heap, the resident size of a chunk, the end of
// a package whose read failed, and the warning for a chunk that is dropped.
#pragma once

#include <cstdint>

#include "Game/core/zkres.h"

void* ZkGfx_AllocChunkBuffer(uint32_t size, bool top);
void ZkGfx_FreeChunkBuffer(void* block);
// A chunk written in one block (no resident or transient size) is resident
// as a whole.
uint32_t ZkGfx_ChunkResidentSize(const ZkResChunkHeader* header);
// A read that failed or came back short ends the package's load.
bool ZkGfx_ChunkReadOk(const ZkFile* file, uint32_t got, uint32_t wanted);
void ZkGfx_EndPackageLoad(ZkFile* file);
void ZkGfx_LogRefusedChunk(uint32_t type, const char* package, const char* reason);
// True when the chunk's resident and transient parts fit its body and the
// resident part holds at least leastResident bytes (and leaves room to align
// it); otherwise the chunk is logged as refused, tooSmall the reason for a
// resident part out of range.
bool ZkGfx_CheckChunkSizes(const ZkResChunkHeader* header, const char* package, uint32_t leastResident,
                           const char* tooSmall);

// One load handler for two chunk types and a streamed-chunk handler for the
// first; nonzero when all three were registered.
struct ZkGfxChunkHandlers {
    ZkResTypeHandler first;
    ZkResTypeHandler second;
    ZkResStreamHandler streamed;
};
int ZkGfx_RegisterChunkHandlers(ZkGfxChunkHandlers* h, uint32_t first, uint32_t second, ZkResTypeHandlerFn load,
                                ZkResRelocateFn relocate, ZkResFreeCallback free);
int ZkGfx_UnregisterChunkHandlers(ZkGfxChunkHandlers* h);
