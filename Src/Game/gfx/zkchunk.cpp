/*
 * Gives the graphics chunk loaders common steps for sizing, buffering and registering. The sizes
 * in a chunk's header are checked first, and a refused chunk is logged with its type and package.
 * Ending a package closes its file and clears the busy mark before the next load is started.
 * Nothing is kept here between calls; the handler records belong to the caller.
 */
#include "Game/gfx/zkchunk.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Platform/host/host_game.h"

void* ZkGfx_AllocChunkBuffer(uint32_t size, bool top)
{
    ZkHeap* heap = ZkLib_GetMainHeap();
    return top ? ZkHeap_AllocTopWithFallback(heap, size) : ZkHeap_AllocWithFallback(heap, size);
}

void ZkGfx_FreeChunkBuffer(void* block)
{
    if (block)
        ZkHeap_Free(block);
}

uint32_t ZkGfx_ChunkResidentSize(const ZkResChunkHeader* header)
{
    return header->residentSize == 0 && header->transientSize == 0 ? header->size : header->residentSize;
}

bool ZkGfx_ChunkReadOk(const ZkFile* file, uint32_t got, uint32_t wanted)
{
    return got == wanted && file->status == kZkFileOk;
}

void ZkGfx_EndPackageLoad(ZkFile* file)
{
    ZkFile_Close(file);
    ZkRes_SetBusy(0);
    ZkRes_StartNextLoad();
}

void ZkGfx_LogRefusedChunk(uint32_t type, const char* package, const char* reason)
{
    char text[5];
    // The type's lowest byte prints first, so 0x54554C43 reads CLUT; bytes outside printable ASCII
    // become question marks.
    for (int i = 0; i < 4; ++i) {
        const char ch = char(type >> (8 * i));
        text[i] = ch >= 0x20 && ch < 0x7F ? ch : '?';
    }
    text[4] = 0;
    Host_ReportDataFault("graphics: a \"%s\" chunk of package '%s' is dropped: %s", text, package ? package : "?",
                         reason);
}

bool ZkGfx_CheckChunkSizes(const ZkResChunkHeader* header, const char* package, uint32_t leastResident,
                           const char* tooSmall)
{
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    const char* reason = nullptr;
    // Summed in 64 bits: in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and could pass.
    if (uint64_t(r) + t > header->size)
        reason = "its resident and transient sizes exceed its body";
    else if (r < leastResident || r > 0xFFFFFF00u)
        reason = tooSmall;
    if (reason)
        ZkGfx_LogRefusedChunk(header->type, package, reason);
    return !reason;
}

int ZkGfx_RegisterChunkHandlers(ZkGfxChunkHandlers* h, uint32_t first, uint32_t second, ZkResTypeHandlerFn load,
                                ZkResRelocateFn relocate, ZkResFreeCallback free)
{
    // Joined with &= rather than &&, so a failure does not stop the later registrations; those
    // that succeeded stay registered when 0 is returned.
    int ok = ZkRes_RegisterTypeHandler(&h->first, first, load);
    ok &= ZkRes_RegisterTypeHandler(&h->second, second, load);
    ok &= ZkRes_RegisterStreamHandler(&h->streamed, first, relocate, free);
    return ok ? 1 : 0;
}

int ZkGfx_UnregisterChunkHandlers(ZkGfxChunkHandlers* h)
{
    int ok = ZkRes_UnregisterTypeHandler(&h->first);
    ok &= ZkRes_UnregisterTypeHandler(&h->second);
    ok &= ZkRes_UnregisterStreamHandler(&h->streamed);
    return ok ? 1 : 0;
}
