/*
 * Makes texture records usable and reads, writes, fills and samples their pixels on the CPU.
 * Single-pixel access goes through ZkTexture_GetPixelAddress, which turns a position and level
 * into an address for the linear or the paged layout, or into null outside the pixel data; both
 * samplers build on that. Fills cover the whole buffer, so the layout makes no difference to them.
 * pixelBytes bounds all of this and must be set before pixels are allocated or bound.
 * kZkTextureOwnsPixels decides whether letting go of a buffer also frees it.
 */
#include "Game/gfx/zktexture.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zkrender.h"

namespace {

bool IsSupportedDepth(int bits) { return bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

uint32_t LevelSize(uint32_t size, int level)
{
    const uint32_t s = size >> level;
    return s ? s : 1u;
}

// Bytes of level `level` as the pixel functions count them: its width x
// height x bits / 8, the sizes halving per level.
uint64_t LevelBytes(const ZkTexture* t, int level)
{
    return uint64_t(LevelSize(t->width, level)) * LevelSize(t->height, level) * t->bitsPerPixel / 8u;
}

uint64_t LevelStart(const ZkTexture* t, int level)
{
    // Levels lie one after another without padding: level 2 of a 64 x 64 texture at 8 bits starts
    // at 4096 + 1024 = 5120. The record's levelOffset table is not used here.
    uint64_t offset = 0;
    for (int k = 0; k < level; ++k)
        offset += LevelBytes(t, k);
    return offset;
}

// Column x of a row as a byte offset (4 bits: two pixels a byte).
uint64_t ColumnBytes(uint64_t x, int bits) { return bits == 4 ? x / 2 : x * uint32_t(bits) / 8u; }

struct PageSize {
    uint32_t width;
    uint32_t height;
};

PageSize PageOf(int bits)
{
    switch (bits) {
    case 4: return {128, 128};
    case 8: return {128, 64};
    case 16: return {64, 64};
    default: return {64, 32};
    }
}

// Byte offset of pixel (x, y) of level L in the paged layout; -1 for a tail
// of a shape the layout does not place.
int64_t PagedOffset(const ZkTexture* t, uint32_t x, uint32_t y, int level)
{
    const int bits = t->bitsPerPixel;
    const PageSize page = PageOf(bits);
    const uint64_t pitch = ColumnBytes(page.width, bits);
    if (level <= t->pagedLevels) {
        const uint64_t pageBytes = pitch * page.height;
        uint64_t pagesPerRow = t->width / page.width;
        if (pagesPerRow == 0)
            pagesPerRow = 1;
        // Whole rows of pages come first, then pages, then the rows inside one page. At 8 bits and
        // 256 pixels wide, pixel (130, 70) of level 0 lies at 16384 + 8192 + 6 x 128 + 2 = 25346.
        return int64_t(LevelStart(t, level) + (y / page.height) * pagesPerRow * pageBytes +
                       (x / page.width) * pageBytes + (y % page.height) * pitch +
                       ColumnBytes(x % page.width, bits));
    }
    // The tail: one image a page wide, level pagedLevels at its origin and
    // each later level beside (square) or below (twice as high) the one before.
    uint64_t dx = 0, dy = 0;
    // With pagedLevels 1, level 3 of a 128 x 128 texture starts 64 + 32 = 96 pixels to the right,
    // in the same rows as level 1.
    for (int k = t->pagedLevels; k < level; ++k) {
        if (t->width == t->height)
            dx += LevelSize(t->width, k);
        else if (t->height == 2u * t->width)
            dy += LevelSize(t->height, k);
        else
            return -1;
    }
    return int64_t(LevelStart(t, t->pagedLevels) + (y + dy) * pitch + ColumnBytes(x + dx, bits));
}

uint32_t ReadLe(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void WriteLe(uint8_t* p, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// The palette value a colour gets in a 4- or 8-bit texture: the grey level
// for a default ramp, else the nearest entry.
uint32_t IndexForColor(const ZkTexture* t, uint32_t color)
{
    if (t->flags & kZkTextureDefaultClutMask) {
        // A ramp's index follows from the brightness, without a search: red 200, green 100 and
        // blue 60 average 120, which is index 120 of 256 or 7 of 16.
        const uint32_t grey = ((color & 0xFFu) + ((color >> 8) & 0xFFu) + ((color >> 16) & 0xFFu)) / 3u;
        return t->bitsPerPixel == 4 ? grey >> 4 : grey;
    }
    return ZkClut_FindNearest(t->clut.Get(), color);
}

void WriteIndex(uint8_t* p, uint32_t x, int bits, uint32_t index)
{
    if (bits == 8) {
        *p = uint8_t(index);
        return;
    }
    // Two pixels share the byte, the even column in the low half, so the neighbour's half must be
    // kept: 0xA5 with 0xC written at an odd column becomes 0xC5.
    const uint8_t nibble = uint8_t(index & 0xFu);
    *p = (x & 1u) ? uint8_t((*p & 0x0Fu) | nibble << 4) : uint8_t((*p & 0xF0u) | nibble);
}

// A texture coordinate as a texel index and an 8-bit fraction.
struct Tap {
    int32_t index;
    int32_t next;
    uint32_t fraction;
};

Tap MakeTap(float coord, uint32_t size, bool wrap)
{
    // Texel centres lie at half positions, hence the half texel taken off. For 0.5 across 64
    // texels: (32 - 0.5) x 256 = 8064, which is texel 31 and fraction 128, midway between 31 and
    // 32.
    float p = (coord * float(size) - 0.5f) * 256.0f;
    // Out-of-range and undefined coordinates become finite before the
    // integer conversion.
    if (!(p > -1073741824.0f))
        p = p == p ? -1073741824.0f : 0.0f;
    if (p > 1073741824.0f)
        p = 1073741824.0f;
    const int32_t fixed = int32_t(p);
    Tap tap{fixed >> 8, 0, uint32_t(fixed) & 0xFFu};
    const int32_t n = int32_t(size);
    if (wrap) {
        // The remainder of a negative index is negative, so the size is added before the second
        // remainder: -1 of 64 gives 63, whose next texel is 0.
        tap.index = ((tap.index % n) + n) % n;
        tap.next = tap.index + 1 >= n ? 0 : tap.index + 1;
    } else {
        if (tap.index < 0) {
            tap.index = 0;
            tap.fraction = 0;
        } else if (tap.index >= n - 1) {
            tap.index = n - 1;
            tap.fraction = 0;
        }
        tap.next = tap.index + 1 >= n ? n - 1 : tap.index + 1;
    }
    return tap;
}

} // namespace

// ---- Records -------------------------------------------------------------

uint8_t ZkTexture_Log2Size(uint32_t size)
{
    // Counting starts at 1, so sizes 1 and 2 both answer 1, and 100 answers 7. The stop at 31
    // keeps the shift within 32 bits.
    uint8_t n = 1;
    while (n < 31 && (1u << n) < size)
        ++n;
    return n;
}

uint32_t ZkTexture_PsmFromBits(int bits)
{
    switch (bits) {
    case 4: return kGsPsmt4;
    case 8: return kGsPsmt8;
    case 16: return kGsPsmct16;
    case 24: return kGsPsmct24;
    default: return kGsPsmct32;
    }
}

void ZkTexture_SetDefaultLoaders(ZkTexture* texture)
{
    texture->buildTex0 = ZkTexture_BuildTex0;
    texture->upload = ZkTexture_Upload;
}

int ZkTexture_CreateFromChunk(ZkTexture* texture, void*, ZkClut* palettes, int paletteCount)
{
    ZkGfx_Relocate(texture->name);
    ZkGfx_Relocate(texture->clutName);
    ZkGfx_Relocate(texture->pixels);
    ZkGfx_Relocate(texture->clut);
    texture->vramSlot = 0;
    ZkTexture_SetDefaultLoaders(texture);
    // Both TEXA alphas at zero count as not set: a texel alpha bit of 1 then means 0x80, full
    // opacity on the GS, and TCC makes the GS use the texture's alpha.
    if (texture->ta0 == 0 && texture->ta1 == 0) {
        texture->ta1 = 0x80;
        texture->flags |= kZkTextureTcc;
    }
    const bool small = texture->bitsPerPixel == 4;
    if (texture->clut) {
        ZkClut_Relocate(texture->clut.Get(), nullptr);
    } else if (const int kind = texture->flags & kZkTextureDefaultClutMask) {
        texture->clut = kind == 1   ? (small ? ZkClut_GetGrey16() : ZkClut_GetGrey256())
                        : kind == 2 ? (small ? ZkClut_GetAlpha16() : ZkClut_GetAlpha256())
                                    : (small ? ZkClut_GetGreyAlpha16() : ZkClut_GetGreyAlpha256());
    } else if (texture->clutName) {
        ZkClut* found = nullptr;
        for (int i = 0; palettes && i < paletteCount; ++i)
            if (palettes[i].name && ZkString_CompareSensitive(palettes[i].name, texture->clutName) == 0)
                found = &palettes[i];
        if (!found)
            return 0;
        texture->clut = found;
    }
    texture->flags |= kZkTextureLoaded;
    ZkTexture_EndUpdate();
    return 1;
}

void ZkTexture_Release(ZkTexture* texture)
{
    // The GS may still be fed from these pixels or this palette, so it must be idle before the
    // pointers change.
    ZkRender_WaitIdle();
    if ((texture->flags & kZkTextureEmbeddedClut) && texture->clut)
        ZkClut_Unrelocate(texture->clut.Get());
    texture->clut = nullptr;
    ZkGfx_Unrelocate(texture->name);
    ZkGfx_Unrelocate(texture->clutName);
    ZkGfx_Unrelocate(texture->pixels);
    texture->flags &= uint16_t(~kZkTextureLoaded);
}

void ZkTexture_InitEmpty(ZkTexture* texture, int width, int height, int bitsPerPixel, int levels)
{
    // Any pixels the record had are forgotten without being freed, so owned ones must be freed
    // first. pixelBytes stays 0, and ZkTexture_AllocPixels fails until the caller sets it; clear
    // flags mean the linear layout.
    ZkMem_Set(texture, 0, sizeof *texture);
    texture->width = uint16_t(width);
    texture->height = uint16_t(height);
    texture->log2Width = ZkTexture_Log2Size(uint32_t(width));
    texture->log2Height = ZkTexture_Log2Size(uint32_t(height));
    texture->levels = uint8_t(levels);
    texture->bitsPerPixel = uint8_t(bitsPerPixel);
    ZkTexture_SetDefaultLoaders(texture);
}

void ZkTexture_InitRenderTarget(ZkTexture* texture, int width, int height, int levels)
{
    ZkMem_Set(texture, 0, sizeof *texture);
    texture->name = "BluredFrameBuffer";
    texture->width = uint16_t(width);
    texture->height = uint16_t(height);
    texture->log2Width = ZkTexture_Log2Size(uint32_t(width));
    texture->log2Height = ZkTexture_Log2Size(uint32_t(height));
    texture->levels = uint8_t(levels);
    texture->bitsPerPixel = 32;
    // The paged flag makes ZkTexture_GetVramSize answer pixelBytes, the sum built below. No pixels
    // are bound, so the CPU access functions find no address.
    texture->flags = kZkTextureLoaded | kZkTexturePaged | kZkTextureRenderTarget;
    texture->buildTex0 = ZkTexture_BuildRenderTargetTex0;
    texture->upload = ZkTexture_UploadRenderTarget;
    uint32_t pagesWide = (uint32_t(width) + 63u) / 64u;
    uint32_t pagesHigh = (uint32_t(height) + 63u) / 64u;
    uint32_t bytes = 0;
    for (int level = 0; level < levels; ++level) {
        if (level > 0) {
            pagesWide = ZkTexture_HalvePages(pagesWide);
            pagesHigh = ZkTexture_HalvePages(pagesHigh);
        }
        // One unit is 64 x 64 pixels of 4 bytes, 16384 bytes. 320 x 224 with two levels gives 5 x
        // 4 units, then 3 x 2: 327680 + 98304 = 425984. The TEX0 and blur code steps in the same
        // way and must stay in agreement.
        bytes += pagesWide * pagesHigh * 16384u;
    }
    texture->pixelBytes = bytes;
}

// ---- Pixel buffer --------------------------------------------------------

bool ZkTexture_AllocPixels(ZkTexture* texture)
{
    if (texture->flags & kZkTextureOwnsPixels)
        ZkTexture_FreePixels(texture);
    // Rounded up to 128 bytes, so 100 asks for 128. A size of 0, or one so large that the sum
    // wraps to 0, counts as a failure.
    const uint32_t size = (texture->pixelBytes + 127u) & ~127u;
    void* block = size ? ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), size) : nullptr;
    if (!block)
        return false;
    // Writes through the uncached address reach memory without waiting for a cache write-back, and
    // memory is where the DMA reads the pixels.
    texture->pixels = Ee_Uncached(static_cast<uint8_t*>(block));
    texture->flags |= kZkTextureOwnsPixels;
    return true;
}

void ZkTexture_FreePixels(ZkTexture* texture)
{
    ZkRender_WaitIdle();
    // Pixels the record does not own (a chunk's, a caller's) are only let go.
    if ((texture->flags & kZkTextureOwnsPixels) && texture->pixels) {
        ZkTexture_OnFree();
        ZkHeap_Free(texture->pixels.Get());
    }
    texture->pixels = nullptr;
    texture->flags &= uint16_t(~kZkTextureOwnsPixels);
}

int ZkTexture_SetPixelBuffer(ZkTexture* texture, void* buffer)
{
    if (texture->flags & kZkTextureOwnsPixels)
        ZkTexture_FreePixels(texture);
    // The buffer stays the caller's, since the ownership flag is clear by now. pixelBytes must
    // describe it, as the range checks go by that value.
    texture->pixels = static_cast<uint8_t*>(buffer);
    return 1;
}

uint32_t ZkTexture_GetPixelBytes(const ZkTexture* texture) { return texture->pixelBytes; }

int ZkTexture_BeginUpdate() { return 1; }
int ZkTexture_EndUpdate() { return 1; }
void ZkTexture_OnFree() {}

// ---- Pixel access --------------------------------------------------------

uint8_t* ZkTexture_GetPixelAddress(const ZkTexture* texture, int x, int y, int level)
{
    const int bits = texture->bitsPerPixel;
    if (x < 0 || y < 0 || x >= texture->width || y >= texture->height || !IsSupportedDepth(bits) ||
        !texture->pixels)
        return nullptr;
    if (level > texture->levels - 1)
        level = texture->levels - 1;
    if (level < 0)
        level = 0;
    int64_t offset;
    if (texture->flags & kZkTexturePaged) {
        offset = PagedOffset(texture, uint32_t(x), uint32_t(y), level);
    } else {
        // A linear row is as wide as its own level: at 8 bits in a 64 x 64 texture, pixel (3, 2)
        // of level 1 lies at 4096 + 2 x 32 + 3 = 4163.
        const uint64_t pitch = uint64_t(LevelSize(texture->width, level)) * uint32_t(bits) / 8u;
        offset = int64_t(LevelStart(texture, level) + uint64_t(y) * pitch + ColumnBytes(uint32_t(x), bits));
    }
    // A layout whose sizes reach past the pixel data gives no address.
    const int64_t span = bits < 8 ? 1 : bits / 8;
    // This also turns the -1 of PagedOffset into null; the whole pixel must fit, not only its
    // first byte.
    if (offset < 0 || offset + span > int64_t(texture->pixelBytes))
        return nullptr;
    return texture->pixels.Get() + offset;
}

uint32_t ZkTexture_GetPixel(const ZkTexture* texture, int x, int y, int, int level)
{
    const uint8_t* p = ZkTexture_GetPixelAddress(texture, x, y, level);
    if (!p)
        return kZkNoColor;
    switch (texture->bitsPerPixel) {
    case 4: return ZkClut_GetColor(texture->clut.Get(), (x & 1) ? uint32_t(*p >> 4) : uint32_t(*p & 0xFu));
    case 8: return ZkClut_GetColor(texture->clut.Get(), *p);
    case 16: return ZkClut_ColorFrom16(uint16_t(ReadLe(p, 2)));
    // 24-bit texels store no alpha, so they read as opaque: 0x80 stands for 1.0 on the GS.
    case 24: return ReadLe(p, 3) | 0x80000000u;
    default: return ReadLe(p, 4);
    }
}

int ZkTexture_SetPixel(ZkTexture* texture, int x, int y, int, int level, uint32_t color)
{
    uint8_t* p = ZkTexture_GetPixelAddress(texture, x, y, level);
    if (!p)
        return 0;
    switch (texture->bitsPerPixel) {
    case 4:
    case 8: WriteIndex(p, uint32_t(x), texture->bitsPerPixel, IndexForColor(texture, color)); break;
    case 16: WriteLe(p, ZkClut_ColorTo16(color), 2); break;
    case 24: WriteLe(p, color, 3); break;
    default: WriteLe(p, color, 4); break;
    }
    return 1;
}

uint32_t ZkTexture_GetIndex(const ZkTexture* texture, int x, int y, int, int level)
{
    const int bits = texture->bitsPerPixel;
    const uint8_t* p = bits == 4 || bits == 8 ? ZkTexture_GetPixelAddress(texture, x, y, level) : nullptr;
    if (!p)
        return 0;
    return bits == 8 ? *p : (x & 1) ? uint32_t(*p >> 4) : uint32_t(*p & 0xFu);
}

int ZkTexture_SetIndex(ZkTexture* texture, int x, int y, int, int level, uint32_t index)
{
    const int bits = texture->bitsPerPixel;
    if (bits != 4 && bits != 8)
        return 0;
    if (uint8_t* p = ZkTexture_GetPixelAddress(texture, x, y, level))
        WriteIndex(p, uint32_t(x), bits, index);
    // 1 tells that the texture has indices, even if the position was out of range and nothing was
    // written.
    return 1;
}

int ZkTexture_Fill(ZkTexture* texture, uint32_t color)
{
    uint8_t* p = texture->pixels.Get();
    const int bits = texture->bitsPerPixel;
    if (!p || !IsSupportedDepth(bits))
        return 0;
    const uint32_t n = texture->pixelBytes;
    switch (bits) {
    case 4:
    case 8: {
        const uint32_t index = IndexForColor(texture, color);
        // All levels are filled at once. At 4 bits the index goes into both halves of the byte: 7
        // x 0x11 = 0x77.
        ZkMem_Set(p, int(bits == 4 ? (index & 0xFu) * 0x11u : index & 0xFFu), n);
        break;
    }
    case 16:
        for (uint32_t i = 0; i + 2 <= n; i += 2)
            WriteLe(p + i, ZkClut_ColorTo16(color), 2);
        break;
    case 24:
        for (uint32_t i = 0; i + 3 <= n; i += 3)
            WriteLe(p + i, color, 3);
        break;
    default:
        for (uint32_t i = 0; i + 4 <= n; i += 4)
            WriteLe(p + i, color, 4);
        break;
    }
    return 1;
}

int ZkTexture_FillIndex(ZkTexture* texture, uint32_t index)
{
    const int bits = texture->bitsPerPixel;
    if (bits != 4 && bits != 8)
        return 0;
    if (texture->pixels)
        ZkMem_Set(texture->pixels.Get(), int(bits == 4 ? (index & 0xFu) * 0x11u : index & 0xFFu),
                  texture->pixelBytes);
    return 1;
}

uint32_t ZkTexture_SampleBilinear(const ZkTexture* texture, int level, int wrapU, int wrapV, float u, float v)
{
    if (level > texture->levels - 1)
        level = texture->levels - 1;
    if (level < 0)
        level = 0;
    const Tap tu = MakeTap(u, LevelSize(texture->width, level), wrapU != 0);
    const Tap tv = MakeTap(v, LevelSize(texture->height, level), wrapV != 0);
    if (tu.fraction == 0 && tv.fraction == 0)
        return ZkTexture_GetPixel(texture, tu.index, tv.index, 0, level);
    const uint32_t c[4] = {ZkTexture_GetPixel(texture, tu.index, tv.index, 0, level),
                           ZkTexture_GetPixel(texture, tu.next, tv.index, 0, level),
                           ZkTexture_GetPixel(texture, tu.index, tv.next, 0, level),
                           ZkTexture_GetPixel(texture, tu.next, tv.next, 0, level)};
    const uint32_t fx = tu.fraction, fy = tv.fraction;
    // The weights add up to 65536, hence the shift by 16. With fx 128 and fy 0 they are 32768,
    // 32768, 0 and 0, so channel values 100 and 200 give 150.
    const uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += ((c[k] >> shift) & 0xFFu) * w[k];
        out |= ((sum >> 16) & 0xFFu) << shift;
    }
    return out;
}

uint32_t ZkTexture_SampleTrilinear(const ZkTexture* texture, int wrapU, int wrapV, int, float u, float v, int,
                                   float lod)
{
    const float top = float(texture->levels > 0 ? texture->levels - 1 : 0);
    if (!(lod > 0.0f))
        lod = 0.0f;
    if (lod > top)
        lod = top;
    // lod 1.25 gives level 1 and f 64: channel values 100 and 200 then mix to (192 x 100 + 64 x
    // 200) / 256 = 125.
    const uint32_t f = uint32_t(lod * 256.0f) & 0xFFu;
    const int level = int(lod);
    const uint32_t a = ZkTexture_SampleBilinear(texture, level, wrapU, wrapV, u, v);
    // At the last level lod is whole and f is 0, so the read of the next level below does not pass
    // the end.
    if (f == 0)
        return a;
    const uint32_t b = ZkTexture_SampleBilinear(texture, int(lod + 1.0f), wrapU, wrapV, u, v);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((256 - f) * ((a >> shift) & 0xFFu) + f * ((b >> shift) & 0xFFu)) >> 8) & 0xFFu) << shift;
    return out;
}
