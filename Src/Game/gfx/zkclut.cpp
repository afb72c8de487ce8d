/*
 * Builds palettes, converts their colours and looks them up. A ramp is made by filling in the
 * record, deriving its TEX0 bits, allocating entries and writing each colour at its stored
 * position; a palette from a chunk has its pointers relocated instead. Callers work with logical
 * indices, while memory holds positions, and the two differ only for 256-entry CSM1 palettes. The
 * six default ramps sit in one static record that is zeroed and filled by ZkClut_InitDefaults.
 */
#include "Game/gfx/zkclut.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkrelocate.h"

namespace {

// The palette module's state: the six default palettes.
struct ZkClutDefaults {
    ZkClut grey16;
    ZkClut grey256;
    ZkClut alpha16;
    ZkClut alpha256;
    ZkClut greyAlpha16;
    ZkClut greyAlpha256;
    uint32_t reserved[2];
};
static_assert(sizeof(ZkClutDefaults) == 200);

ZkClutDefaults s_defaults;

enum RampKind { kGrey, kAlpha, kGreyAlpha };

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (r & 0xFFu) | (g & 0xFFu) << 8 | (b & 0xFFu) << 16 | (a & 0xFFu) << 24;
}

// Entry i of a ramp, before the storage swizzle.
uint32_t RampColor(RampKind kind, int count, uint32_t i)
{
    // Sixteen steps are spread over the full range: 17 x 15 = 255. With 256 entries the index is
    // the level.
    const uint32_t level = count == 16 ? 17u * i : i;
    const uint32_t grey = kind == kAlpha ? 255u : level;
    // Halved to the GS scale, rounding up: level 255 gives 128 (opaque), level 0 gives 0.
    const uint32_t alpha = kind == kGrey ? 0x80u : (level + 1u) / 2u;
    return Pack(grey, grey, grey, alpha);
}

bool IsCsm1Swizzled(const ZkClut* clut) { return clut->count == 256 && !(clut->flags & kZkClutCsm2); }

// Takes a storage position, not an index, and checks nothing: the caller has made sure of entries,
// width and range. Entries are read bytewise, low byte first, the order InitRamp and
// ZkClut_SetColor write them in.
uint32_t StoredColor(const ZkClut* clut, uint32_t position)
{
    const uint8_t* e = clut->entries.Get();
    if (clut->entryBits == 16)
        return ZkClut_ColorFrom16(uint16_t(e[position * 2] | e[position * 2 + 1] << 8));
    const uint8_t* p = e + position * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int InitRamp(ZkClut* clut, int count, int format, RampKind kind)
{
    // Clears the entries pointer without freeing it, so a record that owns entries must go through
    // ZkClut_FreeData first.
    ZkMem_Set(clut, 0, sizeof *clut);
    // Only the two sizes and four formats the GS can take; anything else
    // leaves an empty record.
    if (format < kZkClutFormat16Csm1 || format > kZkClutFormat32Csm2 || (count != 16 && count != 256))
        return 1;
    const bool csm2 = format >= kZkClutFormat16Csm2;
    clut->count = uint16_t(count);
    // Odd formats are the 32-bit ones; 2 and 3 are CSM2.
    clut->entryBits = (format & 1) ? 32 : 16;
    clut->flags = kZkClutUsable | (csm2 ? kZkClutCsm2 : 0) | (kind != kGrey ? kZkClutAlpha : 0);
    clut->entryBytes = uint32_t(count) * clut->entryBits / 8u;
    // Needs entryBits and the CSM2 flag, so it comes after both are set.
    ZkClut_UpdateHeader(clut);
    // Without heap room the record keeps its count and header but has no entries; the result is
    // still 1, so callers test entries.
    if (ZkClut_AllocData(clut)) {
        uint8_t* e = clut->entries.Get();
        for (uint32_t i = 0; i < uint32_t(count); ++i) {
            const uint32_t color = RampColor(kind, count, i);
            const uint32_t pos = IsCsm1Swizzled(clut) ? ZkClut_SwizzleIndex(i) : i;
            if (clut->entryBits == 16) {
                uint16_t v = ZkClut_ColorTo16(color);
                if (kind == kGrey)
                    v |= 0x8000u;
                e[pos * 2] = uint8_t(v);
                e[pos * 2 + 1] = uint8_t(v >> 8);
            } else {
                for (int b = 0; b < 4; ++b)
                    e[pos * 4 + uint32_t(b)] = uint8_t(color >> (8 * b));
            }
        }
    }
    ZkClut_EndUpdate();
    return 1;
}

} // namespace

uint16_t ZkClut_ColorTo16(uint32_t color)
{
    const uint32_t r = (color >> 3) & 0x1Fu;
    const uint32_t g = (color >> 11) & 0x1Fu;
    const uint32_t b = (color >> 19) & 0x1Fu;
    // The 16-bit alpha bit turns on above half opacity: alpha 64 doubles to 127 and leaves it
    // clear, 65 doubles to 129 and sets it.
    const uint32_t a = (uint32_t(ZkClut_DoubleAlpha(color >> 24)) & 0x80u) ? 0x8000u : 0u;
    return uint16_t(r | g << 5 | b << 10 | a);
}

uint32_t ZkClut_ColorFrom16(uint16_t value)
{
    // The top three bits are repeated at the bottom so that full scale stays full: 31 gives 248 |
    // 7 = 255, and 16 gives 128 | 4 = 132.
    auto widen = [](uint32_t c) { return (c * 8u) | (c >> 2); };
    return Pack(widen(value & 0x1Fu), widen((value >> 5) & 0x1Fu), widen((value >> 10) & 0x1Fu),
                (value & 0x8000u) ? 0x80u : 0u);
}

void ZkClut_SetColor(ZkClut* clut, uint32_t index, uint32_t color)
{
    if (!clut || !clut->entries || clut->entryBits != 32 || index >= clut->count)
        return;
    const uint32_t pos = IsCsm1Swizzled(clut) ? ZkClut_SwizzleIndex(index) : index;
    uint8_t* e = clut->entries.Get() + pos * 4;
    for (int b = 0; b < 4; ++b)
        e[b] = uint8_t(color >> (8 * b));
}

int ZkClut_InitGreyRamp(ZkClut* clut, int count, int format) { return InitRamp(clut, count, format, kGrey); }
int ZkClut_InitAlphaRamp(ZkClut* clut, int count, int format) { return InitRamp(clut, count, format, kAlpha); }
int ZkClut_InitGreyAlphaRamp(ZkClut* clut, int count, int format)
{
    return InitRamp(clut, count, format, kGreyAlpha);
}

int ZkClut_InitDefaults()
{
    ZkMem_Set(&s_defaults, 0, sizeof s_defaults);
    ZkClut_InitGreyRamp(&s_defaults.grey16, 16, kZkClutFormat32Csm1);
    ZkClut_InitGreyRamp(&s_defaults.grey256, 256, kZkClutFormat32Csm1);
    ZkClut_InitAlphaRamp(&s_defaults.alpha16, 16, kZkClutFormat32Csm1);
    ZkClut_InitAlphaRamp(&s_defaults.alpha256, 256, kZkClutFormat32Csm1);
    ZkClut_InitGreyAlphaRamp(&s_defaults.greyAlpha16, 16, kZkClutFormat32Csm1);
    ZkClut_InitGreyAlphaRamp(&s_defaults.greyAlpha256, 256, kZkClutFormat32Csm1);
    return 1;
}

// The entries live in the main heap, which goes with the library.
int ZkClut_ShutdownDefaults() { return 1; }

ZkClut* ZkClut_GetGrey16() { return &s_defaults.grey16; }
ZkClut* ZkClut_GetGrey256() { return &s_defaults.grey256; }
ZkClut* ZkClut_GetAlpha16() { return &s_defaults.alpha16; }
ZkClut* ZkClut_GetAlpha256() { return &s_defaults.alpha256; }
ZkClut* ZkClut_GetGreyAlpha16() { return &s_defaults.greyAlpha16; }
ZkClut* ZkClut_GetGreyAlpha256() { return &s_defaults.greyAlpha256; }

int ZkClut_Relocate(ZkClut* clut, void*)
{
    // Both fields must still hold self-relative values here. The header is rebuilt from entryBits
    // and flags, so the chunk's own tex0Clut is not used.
    ZkGfx_Relocate(clut->name);
    ZkGfx_Relocate(clut->entries);
    ZkClut_UpdateHeader(clut);
    clut->flags |= kZkClutUsable;
    return 1;
}

void ZkClut_Unrelocate(ZkClut* clut)
{
    ZkGfx_Unrelocate(clut->entries);
    clut->flags &= uint8_t(~kZkClutUsable);
}

int ZkClut_UpdateHeader(ZkClut* clut)
{
    const uint64_t cpsm = clut->entryBits == 16 ? 2u : 0u;
    const uint64_t csm = (clut->flags & kZkClutCsm2) ? 1u : 0u;
    // CLD 1 asks the GS to load the CLUT when TEX0 is written. The CLUT's address bits stay zero
    // here.
    clut->tex0Clut = cpsm << 51 | csm << 55 | uint64_t(1) << 61;
    return 1;
}

int ZkClut_AllocData(ZkClut* clut)
{
    // Sixteen 32-bit entries take 64 bytes and get 128; 256 of them take 1024, already a multiple.
    // Zero entryBytes counts as a failed allocation.
    const uint32_t size = (clut->entryBytes + 127u) & ~127u;
    void* block = size ? ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), size) : nullptr;
    if (!block) {
        clut->entries = nullptr;
        clut->flags &= uint8_t(~kZkClutOwnsEntries);
        return 0;
    }
    clut->entries = Ee_Uncached(static_cast<uint8_t*>(block));
    clut->flags |= kZkClutOwnsEntries;
    return 1;
}

void ZkClut_FreeData(ZkClut* clut)
{
    // Only a block from ZkClut_AllocData is returned to the heap; entries that lie inside a chunk
    // are merely forgotten. Clearing both fields makes a second call harmless.
    if ((clut->flags & kZkClutOwnsEntries) && clut->entries) {
        ZkClut_OnFree();
        ZkHeap_Free(clut->entries.Get());
    }
    clut->entries = nullptr;
    clut->flags &= uint8_t(~kZkClutOwnsEntries);
}

int ZkClut_EndUpdate() { return 1; }
void ZkClut_OnFree() {}

uint32_t ZkClut_GetColor(const ZkClut* clut, uint32_t index)
{
    if (!clut || !clut->entries || index >= clut->count || (clut->entryBits != 16 && clut->entryBits != 32))
        return kZkNoColor;
    return StoredColor(clut, IsCsm1Swizzled(clut) ? ZkClut_SwizzleIndex(index) : index);
}

uint32_t ZkClut_FindNearest(const ZkClut* clut, uint32_t color)
{
    if (!clut || !clut->entries || (clut->entryBits != 16 && clut->entryBits != 32))
        return 0;
    // Alpha is doubled so that its 0 to 128 scale spans 0 to 255 and weighs as much as a colour
    // channel.
    const int want[4] = {int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu),
                         ZkClut_DoubleAlpha(color >> 24)};
    uint32_t best = 0;
    int64_t bestDistance = -1;
    // Walks storage positions, so among equal colours the lowest position wins, not always the
    // lowest index: in a swizzled palette index 16 sits at position 8 and beats index 8.
    for (uint32_t pos = 0; pos < clut->count; ++pos) {
        const uint32_t c = StoredColor(clut, pos);
        // A widened 16-bit alpha is 0x80 or 0: doubled, 255 or 0.
        const int have[4] = {int(c & 0xFFu), int((c >> 8) & 0xFFu), int((c >> 16) & 0xFFu),
                             ZkClut_DoubleAlpha(c >> 24)};
        int64_t distance = 0;
        for (int k = 0; k < 4; ++k)
            distance += int64_t(have[k] - want[k]) * (have[k] - want[k]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = pos;
        }
    }
    // The swizzle is its own inverse, so the same call turns the position back into an index.
    return IsCsm1Swizzled(clut) ? ZkClut_SwizzleIndex(best) : best;
}
