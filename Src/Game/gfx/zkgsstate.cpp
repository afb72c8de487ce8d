#include "Game/gfx/zkgsstate.h"

#include <array>

#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkrender.h"
#include "Platform/gs/gs.h"

namespace {

constexpr uint32_t kVifStmask = 0x20000000u;
constexpr uint32_t kWriteXyOnly = 0xF0F0F0F0u;   // z and w of every row kept
constexpr uint32_t kUnpackV4_8 = 0x6E000000u;
constexpr uint32_t kUnpackV2_32Masked = 0x74000000u;
constexpr uint32_t kMaterialQwords = 0x22;       // VU1 34..37
constexpr uint32_t kStateTag = 0x26;             // VU1 38: the packet's GIF tag
constexpr uint32_t kStatePairs = 0x27;           // VU1 39..51: its A+D pairs
constexpr int kImages = 8;
constexpr int kQwords = 4;

// The registers of the state packet in order; the first eight are the
// material's images, the last five the texture's (written by binds).
constexpr uint8_t kPacketRegisters[13] = {
    kGsTest_1, kGsAlpha_1, kGsFba_1, kGsClamp_1, kGsTex1_1, kGsDimx, kGsFrame_1,
    kGsZbuf_1, kGsTexflush, kGsTex0_1, kGsMiptbp1_1, kGsMiptbp2_1, kGsTexa,
};

ZkArenaBlock* s_block = nullptr;
ZkGsStateCache* s_cache = nullptr;
// Where the cache lives when the scratchpad has no room for it.
ZkGsStateCache s_fallback;

// The headers allocate the cache; state sent before any header (no frame
// yet) is compared against the fallback.
ZkGsStateCache* Cache(bool allocate)
{
    if (!s_cache && allocate) {
        s_block = ZkArena_Alloc(&g_ZkScratchpadArena, sizeof(ZkGsStateCache), 16, 0);
        s_cache = s_block ? Ee_FromAddr<ZkGsStateCache>(s_block->start) : &s_fallback;
    }
    return s_cache ? s_cache : &s_fallback;
}

bool QwordDiffers(const uint64_t* cached, const uint64_t* images, int q)
{
    return cached[kImages + 2 * q] != images[kImages + 2 * q] || cached[kImages + 2 * q + 1] != images[kImages + 2 * q + 1];
}

// The header's words, the same every frame: written with one copy.
constexpr auto kHeaderWords = [] {
    std::array<uint32_t, 27> w{};
    size_t n = 0;
    for (uint32_t word : {kVifStmask, kWriteXyOnly, kZkVifFlush})
        w[n++] = word;
    // The material's four quadwords, zero as V4-8.
    w[n++] = kUnpackV4_8 | 4u << 16 | kMaterialQwords;
    n += 4;
    // NLOOP 13, EOP, PACKED, NREG 1, the one register A+D.
    for (uint32_t word : {kZkVifUnpackV4_32 | 1u << 16 | kStateTag, 0x800Du, 0x10000000u, 0xEu, 0u})
        w[n++] = word;
    w[n++] = kUnpackV4_8 | 13u << 16 | kStatePairs;
    for (uint8_t reg : kPacketRegisters)
        w[n++] = uint32_t(reg) << 16;
    return w;
}();
static_assert(sizeof kHeaderWords == kZkStateHeaderBytes);

} // namespace

void ZkGsState_WriteHeader() { ZkDma_Bytes(kHeaderWords.data(), sizeof kHeaderWords); }

uint32_t ZkGsState_ChangeBytes(const uint64_t cached[16], const uint64_t images[16])
{
    uint32_t bytes = 0;
    for (int k = 0; k < kImages; ++k)
        bytes += cached[k] != images[k] ? 12 : 0;
    for (int q = 0; q < kQwords; ++q)
        bytes += QwordDiffers(cached, images, q) ? 20 : 0;
    return bytes;
}

void ZkGsState_WriteChanges(uint64_t cached[16], const uint64_t images[16])
{
    for (int k = 0; k < kImages; ++k) {
        if (cached[k] == images[k])
            continue;
        cached[k] = images[k];
        ZkDma_Word(kUnpackV2_32Masked | 1u << 16 | (kStatePairs + uint32_t(k)));
        ZkDma_Dword(images[k]);
    }
    for (int q = 0; q < kQwords; ++q) {
        if (!QwordDiffers(cached, images, q))
            continue;
        cached[kImages + 2 * q] = images[kImages + 2 * q];
        cached[kImages + 2 * q + 1] = images[kImages + 2 * q + 1];
        ZkDma_Word(kZkVifUnpackV4_32 | 1u << 16 | (kMaterialQwords + uint32_t(q)));
        ZkDma_Bytes(&images[kImages + 2 * q], 16);
    }
}

void ZkRender_WriteStateHeaders()
{
    ZkGsStateCache* cache = Cache(true);
    ZkMem_Set(cache, 0, sizeof *cache);
    const uint32_t selected = g_ZkCurrentList;
    for (uint32_t list = 0; list < 2; ++list) {
        ZkRender_SelectList(list);
        if (ZkDma_HasRoom(kZkStateHeaderBytes))
            ZkGsState_WriteHeader();
    }
    ZkRender_SelectList(selected);
}

void ZkRender_RegisterStateHeaders()
{
    ZkRender_AddFrameStartCallbackOnce(ZkRender_WriteStateHeaders);
}

void ZkRender_ResetStateCache() { ZkRender_WriteStateHeaders(); }

void ZkRender_SetRegisters(const uint64_t images[16], uint32_t list)
{
    list &= 1u;
    const uint32_t selected = g_ZkCurrentList;
    if (selected != list)
        ZkRender_SelectList(list);
    uint64_t* cached = Cache(false)->images[list];
    const uint32_t bytes = ZkGsState_ChangeBytes(cached, images);
    // All or nothing: a cache that took images the list never sent would
    // keep them from being sent later.
    if (bytes && ZkDma_HasRoom(bytes))
        ZkGsState_WriteChanges(cached, images);
    if (selected != list)
        ZkRender_SelectList(selected);
}

void ZkRender_FreeStateCache()
{
    if (s_block)
        ZkArena_Free(s_block);
    s_block = nullptr;
    s_cache = nullptr;
}
