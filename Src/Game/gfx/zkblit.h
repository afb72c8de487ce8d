// Texture blits: a rectangle of one texture copied into another level by
// level through the mip chain, converting between pixel formats, optionally
// alpha-keyed or alpha-blended. Row converters serve the common format
// pairs; every other pair goes pixel by pixel.
#pragma once

#include <cstdint>

struct ZkTexture;

enum : int32_t { kZkBlitNothing = 0, kZkBlitCopy = 1, kZkBlitAlphaKey = 2, kZkBlitAlphaBlend = 3 };

struct ZkBlitDesc {
    ZkTexture* source;
    int32_t srcX, srcY;
    int32_t srcWidth, srcHeight;    // 0 or less: the whole texture
    ZkTexture* dest;
    int32_t dstX, dstY;
    int32_t dstWidth, dstHeight;
    int32_t mode;
    const uint8_t* indexMap;        // 256 bytes, 8-bit to 8-bit copies, or none
    int32_t alphaKey;               // mode 2: threshold on the doubled source alpha
};

// Row converters: source row and stride, table, destination row and stride,
// width in pixels, height in rows.
void ZkBlit_CopyRows(const uint8_t* src, int32_t srcStride, const void* table, uint8_t* dst, int32_t dstStride,
                     int32_t width, int32_t height);   // table: bytes per pixel as an integer
void ZkBlit_Map8To8(const uint8_t* src, int32_t srcStride, const void* indexMap, uint8_t* dst, int32_t dstStride,
                    int32_t width, int32_t height);
void ZkBlit_Map8To16(const uint8_t* src, int32_t srcStride, const void* palette16, uint8_t* dst,
                     int32_t dstStride, int32_t width, int32_t height);
void ZkBlit_Clut8To16(const uint8_t* src, int32_t srcStride, const void* palette32, uint8_t* dst,
                      int32_t dstStride, int32_t width, int32_t height);
void ZkBlit_Clut8To32(const uint8_t* src, int32_t srcStride, const void* palette32, uint8_t* dst,
                      int32_t dstStride, int32_t width, int32_t height);

void ZkTexture_Blit(const ZkBlitDesc* desc);
// Every pixel through the texture's own pixel access: a plain copy, whatever
// the mode.
void ZkTexture_BlitGeneric(const ZkBlitDesc* desc);
