/*
 * Copies a rectangle from one texture to another through the mip levels both have, changing pixel
 * format, keying or blending on the way. ZkTexture_Blit asks Choose for a converter from the two
 * pixel sizes and the source palette, clips both rectangles, then hands each pixel's addresses to
 * BlendPixel or ConvertPixel, or moves whole rows for a plain copy. Pairs without a converter go
 * to ZkTexture_BlitGeneric, which reads and writes through the textures' own accessors. The
 * ZkBlit_ row functions work on raw pointers and strides, with no clipping, levels or keying.
 */
#include "Game/gfx/zkblit.h"

#include <cstring>
#include <initializer_list>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"

namespace {

// kNone sends the whole blit to the generic path. The kMap8To16 and kClut8To16 pair differ in the
// palette: entries already 16-bit against 32-bit entries that are converted.
enum Converter { kNone, kCopy, kMap8To8, kMap8To16, kClut8To16, kClut8To32 };

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The next mip level's corners and size: all halved.
void HalveLevel(int32_t* sx, int32_t* sy, int32_t* dx, int32_t* dy, int32_t* w, int32_t* h)
{
    // Division drops the remainder, so a side of 1 becomes 0 and ends the walk: 64x16 is visited
    // as 64x16, 32x8, 16x4, 8x2 and 4x1, then 2x0 stops it.
    for (int32_t* v : {sx, sy, dx, dy, w, h})
        *v /= 2;
}

// Visits a w x h region at each mip level in turn, the region's corners and
// size halved from one level to the next, until it is empty. Pixel gets the
// level and the source and destination coordinates of each pixel.
template <class Pixel>
void ForEachLevelPixel(int levels, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h, Pixel pixel)
{
    for (int level = 0; level < levels && w > 0 && h > 0; ++level) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                pixel(level, sx + x, sy + y, dx + x, dy + y);
        HalveLevel(&sx, &sy, &dx, &dy, &w, &h);
    }
}

// A palette entry by pixel index. Only a 256-entry table without the CSM2 flag is stored in
// swizzled order; others are read straight. No table, or a position past its end (20 in a table of
// 16), gives 0.
uint32_t Entry32(const ZkClut* clut, uint32_t index)
{
    const uint32_t at = clut->count == 256 && !(clut->flags & kZkClutCsm2) ? ZkClut_SwizzleIndex(index) : index;
    uint32_t v = 0;
    if (clut->entries && at < clut->count)
        std::memcpy(&v, clut->entries.Get() + 4 * at, 4);
    return v;
}

// The 16-bit counterpart reads in index order with no swizzle, which fits the CSM2 tables that
// Choose requires for kMap8To16. It also gives 0 outside the table.
uint16_t Entry16(const ZkClut* clut, uint32_t index)
{
    uint16_t v = 0;
    if (clut->entries && index < clut->count)
        std::memcpy(&v, clut->entries.Get() + 2 * index, 2);
    return v;
}

// Both tests are false for a null palette, so an 8-bit source without one never gets a converter
// that looks colours up.
bool IsCsm1Of32(const ZkClut* c) { return c && c->entryBits == 32 && !(c->flags & kZkClutCsm2); }
bool IsCsm2Of16(const ZkClut* c) { return c && c->entryBits == 16 && (c->flags & kZkClutCsm2); }

// Picks one converter for the whole blit, so the pixel loops need not look at formats again. Both
// textures must be non-null.
Converter Choose(const ZkBlitDesc* d)
{
    const ZkTexture* s = d->source;
    const ZkTexture* t = d->dest;
    const int sb = s->bitsPerPixel, db = t->bitsPerPixel;
    // The fast paths step by whole bytes, bits / 8, which would be 0 for a 4-bit pixel.
    if (sb < 8 || db < 8)
        return kNone;
    const ZkClut* clut = s->clut.Get();
    // Equal sizes copy the raw pixel. For 8-bit that means the indices themselves, remapped when a
    // map is given; the palettes play no part.
    if (sb == db)
        return d->indexMap && sb == 8 ? kMap8To8 : kCopy;
    if (sb == 8 && db == 16)
        return IsCsm2Of16(clut) ? kMap8To16 : IsCsm1Of32(clut) ? kClut8To16 : kNone;
    if (sb == 8 && db == 32 && IsCsm1Of32(clut))
        return kClut8To32;
    return kNone;
}

// A rectangle: negative corners to 0, sizes of 0 or less to the texture's,
// cut at the texture's edge.
void Clip(const ZkTexture* t, int32_t* x, int32_t* y, int32_t* w, int32_t* h)
{
    *x = *x < 0 ? 0 : *x;
    *y = *y < 0 ? 0 : *y;
    // The full size is filled in before the cut below, so width 0 at x 16 of a 64-wide texture
    // ends as 48. A corner beyond the edge leaves a size of 0 or less, and the loops then visit
    // nothing.
    if (*w <= 0)
        *w = t->width;
    if (*h <= 0)
        *h = t->height;
    *w = Min(*w, int32_t(t->width) - *x);
    *h = Min(*h, int32_t(t->height) - *y);
}

// The doubled alpha of a source pixel, for the key and the blend.
int32_t SourceAlpha(const ZkTexture* s, const uint8_t* p)
{
    // An 8-bit pixel takes its alpha from its palette entry, and counts as opaque without a
    // palette. Formats with one alpha bit yield only 0 or 255, and 24-bit pixels have no alpha, so
    // they yield 255.
    switch (s->bitsPerPixel) {
    case 8: {
        const ZkClut* c = s->clut.Get();
        if (!c)
            return 255;
        if (c->entryBits == 16)
            return (Entry16(c, *p) & 0x8000u) ? 255 : 0;
        return ZkClut_DoubleAlpha(Entry32(c, *p) >> 24);
    }
    case 16: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return (v & 0x8000u) ? 255 : 0;
    }
    case 24: return 255;
    default: return ZkClut_DoubleAlpha(p[3]);
    }
}

// Converts one pixel. The converter must be the one Choose gave for this same description: the
// palette and index map are used here without a null check.
void ConvertPixel(Converter c, const ZkBlitDesc* d, const uint8_t* src, uint8_t* dst)
{
    const ZkClut* clut = d->source->clut.Get();
    switch (c) {
    case kCopy: std::memcpy(dst, src, size_t(d->source->bitsPerPixel / 8)); break;
    case kMap8To8: *dst = d->indexMap[*src]; break;
    case kMap8To16: {
        const uint16_t v = Entry16(clut, *src);
        std::memcpy(dst, &v, 2);
        break;
    }
    case kClut8To16: {
        const uint16_t v = ZkClut_ColorTo16(Entry32(clut, *src));
        std::memcpy(dst, &v, 2);
        break;
    }
    case kClut8To32: {
        const uint32_t v = Entry32(clut, *src);
        std::memcpy(dst, &v, 4);
        break;
    }
    case kNone: break;
    }
}

// Mixes the three colour bytes by the source's doubled alpha and leaves the destination's alpha
// byte as it was. With a at 128, source 200 over destination 100 gives (25600 + 12700) / 255 =
// 150.
void BlendPixel(const uint8_t* src, uint8_t* dst)
{
    const int32_t a = ZkClut_DoubleAlpha(src[3]);
    for (int ch = 0; ch < 3; ++ch) {
        const int32_t v = (a * src[ch] + (255 - a) * dst[ch]) / 255;
        dst[ch] = uint8_t(v > 255 ? 255 : v);
    }
}

} // namespace

void ZkBlit_CopyRows(const uint8_t* src, int32_t srcStride, const void* table, uint8_t* dst, int32_t dstStride,
                     int32_t width, int32_t height)
{
    // The table argument is no pointer here but the bytes per pixel, which lets this function
    // share the other converters' signature: 4 with a width of 640 moves 2560 bytes a row.
    const int32_t bytes = int32_t(reinterpret_cast<intptr_t>(table)) * width;
    for (int32_t y = 0; y < height; ++y)
        std::memmove(dst + y * dstStride, src + y * srcStride, size_t(bytes));
}

// The map is indexed by any source byte, so it needs all 256 entries. Strides are in bytes here
// and in the other converters.
void ZkBlit_Map8To8(const uint8_t* src, int32_t srcStride, const void* indexMap, uint8_t* dst, int32_t dstStride,
                    int32_t width, int32_t height)
{
    const auto* map = static_cast<const uint8_t*>(indexMap);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            dst[y * dstStride + x] = map[src[y * srcStride + x]];
}

void ZkBlit_Map8To16(const uint8_t* src, int32_t srcStride, const void* palette16, uint8_t* dst,
                     int32_t dstStride, int32_t width, int32_t height)
{
    // Entries are taken in index order, two bytes each, and indices are not checked against a
    // count: the palette must reach the highest index in the source.
    const auto* pal = static_cast<const uint8_t*>(palette16);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(dst + y * dstStride + 2 * x, pal + 2 * src[y * srcStride + x], 2);
}

void ZkBlit_Clut8To16(const uint8_t* src, int32_t srcStride, const void* palette32, uint8_t* dst,
                      int32_t dstStride, int32_t width, int32_t height)
{
    const auto* pal = static_cast<const uint8_t*>(palette32);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The palette is in swizzled order and its size is not checked, so it has to be a full
            // table of 256 four-byte entries. Copying through memcpy asks no alignment of either
            // side.
            uint32_t c;
            std::memcpy(&c, pal + 4 * ZkClut_SwizzleIndex(src[y * srcStride + x]), 4);
            const uint16_t v = ZkClut_ColorTo16(c);
            std::memcpy(dst + y * dstStride + 2 * x, &v, 2);
        }
}

void ZkBlit_Clut8To32(const uint8_t* src, int32_t srcStride, const void* palette32, uint8_t* dst,
                      int32_t dstStride, int32_t width, int32_t height)
{
    const auto* pal = static_cast<const uint8_t*>(palette32);
    // Rounds the stride down to whole 32-bit pixels: 1026 becomes 1024.
    dstStride &= ~3;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(dst + y * dstStride + 4 * x, pal + 4 * ZkClut_SwizzleIndex(src[y * srcStride + x]), 4);
}

void ZkTexture_BlitGeneric(const ZkBlitDesc* d)
{
    if (!d || !d->source || !d->dest)
        return;
    int32_t sx = d->srcX, sy = d->srcY, dx = d->dstX, dy = d->dstY;
    int32_t w = Min(d->srcWidth, d->dstWidth), h = Min(d->srcHeight, d->dstHeight);
    // Stops at the shorter mip chain, since a level must exist in both textures.
    const int levels = Min(d->source->levels, d->dest->levels);
    // Format conversion comes from the accessor pair: the value read from the source is what the
    // destination is asked to store. The index map and alpha key are not consulted.
    ForEachLevelPixel(levels, sx, sy, dx, dy, w, h, [d](int level, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        ZkTexture_SetPixel(d->dest, toX, toY, 0, level, ZkTexture_GetPixel(d->source, fromX, fromY, 0, level));
    });
}

void ZkTexture_Blit(const ZkBlitDesc* d)
{
    if (!d || !d->source || !d->dest)
        return;
    const Converter c = Choose(d);
    if (c == kNone) {
        ZkTexture_BlitGeneric(d);
        return;
    }
    if (d->mode == kZkBlitNothing)
        return;
    // A pixel passes only when its alpha is above the key. 24-bit sources always report 255 and a
    // doubled byte reaches at most 510, so from these thresholds up nothing could be written.
    if (d->mode == kZkBlitAlphaKey && d->alphaKey >= (d->source->bitsPerPixel == 24 ? 255 : 510))
        return;
    ZkTexture* s = d->source;
    ZkTexture* t = d->dest;
    int32_t sx = d->srcX, sy = d->srcY, sw = d->srcWidth, sh = d->srcHeight;
    int32_t dx = d->dstX, dy = d->dstY, dw = d->dstWidth, dh = d->dstHeight;
    Clip(s, &sx, &sy, &sw, &sh);
    Clip(t, &dx, &dy, &dw, &dh);
    // There is no scaling: the area common to both clipped rectangles is copied.
    int32_t w = Min(sw, dw), h = Min(sh, dh);
    // Blending reads a fourth source byte and mixes byte channels, so it needs 32 bits on both
    // sides. Other pairs in blend mode are simply converted.
    const bool blend = d->mode == kZkBlitAlphaBlend && s->bitsPerPixel == 32 && t->bitsPerPixel == 32;
    const bool key = d->mode == kZkBlitAlphaKey;
    const int levels = Min(s->levels, t->levels);
    // The key test looks at the source pixel before conversion. For a 16-bit source, keys 0 to 254
    // keep pixels with the top bit set and drop the rest.
    const auto one = [&](const uint8_t* sp, uint8_t* dp) {
        if (blend)
            BlendPixel(sp, dp);
        else if (!key || SourceAlpha(s, sp) > d->alphaKey)
            ConvertPixel(c, d, sp, dp);
    };
    // In a paged texture neighbouring pixels are not assumed to be neighbours in memory, so one on
    // either side is enough to look up each address. Pixels without an address are skipped.
    if ((s->flags | t->flags) & kZkTexturePaged) {
        ForEachLevelPixel(levels, sx, sy, dx, dy, w, h, [&](int level, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
            const uint8_t* sp = ZkTexture_GetPixelAddress(s, fromX, fromY, level);
            uint8_t* dp = ZkTexture_GetPixelAddress(t, toX, toY, level);
            if (sp && dp)
                one(sp, dp);
        });
        return;
    }
    // Linear textures: a rectangle whose four corners have addresses lies
    // wholly in the pixel data, rows a pitch apart and pixels side by side,
    // so it is walked by pointer (and a plain copy moves a row at a time).
    const int32_t sStep = s->bitsPerPixel / 8, dStep = t->bitsPerPixel / 8;
    for (int level = 0; level < levels && w > 0 && h > 0; ++level) {
        // Clip measured the rectangle against the full-size level only, so each level is tested
        // again. The far corners use w - 1 and h - 1, the last pixels inside.
        const auto inside = [&](const ZkTexture* x, int32_t left, int32_t top) {
            return ZkTexture_GetPixelAddress(x, left, top, level) && ZkTexture_GetPixelAddress(x, left + w - 1, top, level) &&
                   ZkTexture_GetPixelAddress(x, left, top + h - 1, level) &&
                   ZkTexture_GetPixelAddress(x, left + w - 1, top + h - 1, level);
        };
        if (inside(s, sx, sy) && inside(t, dx, dy)) {
            const uint8_t* sp = ZkTexture_GetPixelAddress(s, sx, sy, level);
            uint8_t* dp = ZkTexture_GetPixelAddress(t, dx, dy, level);
            // The pitch is measured as the distance between two vertically adjacent pixels. With a
            // single row the one below may lie outside the texture, so it is not asked for.
            const ptrdiff_t sPitch = h > 1 ? ZkTexture_GetPixelAddress(s, sx, sy + 1, level) - sp : 0;
            const ptrdiff_t dPitch = h > 1 ? ZkTexture_GetPixelAddress(t, dx, dy + 1, level) - dp : 0;
            for (int32_t y = 0; y < h; ++y, sp += sPitch, dp += dPitch) {
                if (c == kCopy && !blend && !key)
                    std::memmove(dp, sp, size_t(w) * size_t(sStep));
                else
                    for (int32_t x = 0; x < w; ++x)
                        one(sp + x * sStep, dp + x * dStep);
            }
        } else {
            // Some corner has no address at this level, so each pixel is looked up and those
            // missing on either side are left out.
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const uint8_t* sp = ZkTexture_GetPixelAddress(s, sx + x, sy + y, level);
                    uint8_t* dp = ZkTexture_GetPixelAddress(t, dx + x, dy + y, level);
                    if (sp && dp)
                        one(sp, dp);
                }
        }
        // Must follow the level's copy, as the lambda above captures w and h by reference and the
        // loop condition tests the halved size.
        HalveLevel(&sx, &sy, &dx, &dy, &w, &h);
    }
}
