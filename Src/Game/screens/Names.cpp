#include "Game/screens/Names.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kTypeName = ZkRes_FourCC("NAME");
constexpr uint32_t kHeaderBytes = sizeof(ZkResChunkHeader);

ZkResTypeHandler s_handler;

uint8_t* BlockOf(void* body) { return static_cast<uint8_t*>(body) - kHeaderBytes; }

} // namespace

void NameChunk_Register() { ZkRes_RegisterTypeHandler(&s_handler, kTypeName, NameChunk_Load); }

void NameChunk_Unregister() { ZkRes_UnregisterTypeHandler(&s_handler); }

int NameChunk_Load(ZkFile* file, const ZkResChunkHeader* header)
{
    // The block keeps the chunk's header in front of the body, as every
    // item's does: the item's size is read from it.
    if (header->size < sizeof(ZkResItem) + kNameChunkTableBytes || header->size > 0xFFFFFFFFu - kHeaderBytes)
        return 0;
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), header->size + kHeaderBytes));
    if (!block)
        return 0;
    ZkMem_Copy(block, header, kHeaderBytes);
    if (!ZkFile_ReadAsync(file, block + kHeaderBytes, header->size, NameChunk_OnRead, nullptr)) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

void NameChunk_OnRead(ZkFile* file, void* body, uint32_t bytes, void*)
{
    const auto* header = reinterpret_cast<const ZkResChunkHeader*>(BlockOf(body));
    if (bytes != header->size || file->status != kZkFileOk) {
        // Nothing is kept of a body cut short; the package's next read
        // meets the same fault.
        ZkHeap_Free(BlockOf(body));
        ZkRes_AddLoadedItemFreeable(nullptr, nullptr, nullptr);
        return;
    }
    auto* item = static_cast<ZkResItem*>(body);
    item->type = header->type;
    ZkRes_AddLoadedItemFreeable(item, NameChunk_Check, NameChunk_Free);
}

int NameChunk_Check(ZkResItem* item) { return Data_GetItemSize(item) >= kNameChunkTableBytes ? 1 : 0; }

void NameChunk_Free(ZkResItem* item) { ZkHeap_Free(BlockOf(item)); }
