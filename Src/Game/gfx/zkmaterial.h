// Materials: how a surface is drawn. A material keeps everything the GS needs
// as ready register images (TEST, ALPHA, FBA, CLAMP, TEX1, DIMX, FRAME, ZBUF),
// followed by the four VU1 material quadwords (program address and GIF tag
// words, texture offsets and scales, two colours), so that applying it costs
// a texture bind and a comparison against the list's state cache. The
// setters keep the images consistent: blend mode, alpha test and depth writes
// depend on one another, and a texture or colour with alpha turns a material
// translucent. Also the 8 x 8 white texture of untextured materials.
//
// The record is stored as it stands in scene chunks (names self-relative
// there until relocated).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/gfx/zktexture.h"
#include "Platform/ee/ee_memory.h"

struct ZkMaterial {
    Ptr32<const char> name;
    Ptr32<const char> textureName;   // texture to bind by name, or none
    Ptr32<ZkTexture> texture;        // bound texture or none
    float mipBias;                   // mip-level bias K
    uint64_t flags;                  // kZkMaterial... fields
    // GS register images, in the order they are sent.
    uint64_t test;
    uint64_t alpha;
    uint64_t fba;
    uint64_t clamp;
    uint64_t tex1;
    uint64_t dimx;
    uint64_t frame;                  // only FBMSK (bits 32-63) is the material's
    uint64_t zbuf;                   // only ZMSK (bit 32) is the material's
    // VU1 material quadwords 34..37.
    uint32_t program;                // VU1 address of the material pass, set per draw
    uint32_t stripTag;               // upper GIF tag words for triangle strips
    uint32_t fanTag;                 // and for triangle fans
    uint32_t reserved;
    float texOffsetU;
    float texOffsetV;
    float texScale;
    float scale2;                    // the lit colour is limited to color x scale2
    float color[4];                  // colour multiplier r, g, b, a
    float color2[4];                 // multiplies the ambient term
};
static_assert(sizeof(ZkMaterial) == 152);
static_assert(offsetof(ZkMaterial, mipBias) == 12 && offsetof(ZkMaterial, flags) == 16 &&
              offsetof(ZkMaterial, test) == 24 && offsetof(ZkMaterial, zbuf) == 80 &&
              offsetof(ZkMaterial, program) == 88 && offsetof(ZkMaterial, texOffsetU) == 104 &&
              offsetof(ZkMaterial, color) == 120 && offsetof(ZkMaterial, color2) == 136);

// Fields of the flags word: shift and width.
enum : int {
    kZkMaterialProgramShift = 32,     // 2 bits: program choice of the mesh kind's row (0..2)
    kZkMaterialAlphaTestShift = 34,   // 3 bits: GS ATST numbering
    kZkMaterialDestAlphaShift = 37,   // 2 bits: 0 off, 1 and 2 on
    kZkMaterialBlendShift = 39,       // 3 bits: blend mode 0..5
    kZkMaterialFilterShift = 42,      // 2 bits: 2 bilinear, else point sampling
    kZkMaterialAlphaRefShift = 44,    // 8 bits: 0..255
    kZkMaterialLayerShift = 52,       // 2 bits: 0 main list, else the translucent list
    kZkMaterialSpecialShift = 54,     // 2 bits: special layer (additive, no depth writes, no fog)
};
constexpr uint64_t kZkMaterialTextured = 1ull << 56;
constexpr uint64_t kZkMaterialTrilinear = 1ull << 57;
constexpr uint64_t kZkMaterialKeepTex1 = 1ull << 58;
constexpr uint64_t kZkMaterialHidden = 1ull << 59;
constexpr uint64_t kZkMaterialSecondPass = 1ull << 60;

// Blend modes.
enum : int {
    kZkBlendOpaque = 0,
    kZkBlendCutOut = 1,
    kZkBlendAlpha = 2,
    kZkBlendAdditive = 3,
    kZkBlendSubtractive = 4,
    kZkBlendKeep = 5,
};

// The upper GIF tag words: NREG 3, PACKED, PRE, PRIM Gouraud, textured,
// blended, triangle strip (fan: primitive 5); bit 20 is the PRIM's fog bit.
constexpr uint32_t kZkMaterialStripTag = 0x302E4000u;
constexpr uint32_t kZkMaterialFanTag = 0x302EC000u;
constexpr uint32_t kZkMaterialTagFog = 1u << 20;

void ZkMaterial_Init(ZkMaterial* material);
void ZkMaterial_SetBlendMode(ZkMaterial* material, int mode);
int ZkMaterial_GetBlendMode(const ZkMaterial* material);
void ZkMaterial_SetAlphaTest(ZkMaterial* material, int method);
void ZkMaterial_SetAlphaRef(ZkMaterial* material, float reference);
void ZkMaterial_SetTexture(ZkMaterial* material, ZkTexture* texture);
void ZkMaterial_SetColor(ZkMaterial* material, const float color[4]);
void ZkMaterial_SetAlpha(ZkMaterial* material, float alpha);
// The depth test's modes: a pixel is drawn never, always, or when it lies
// at least as near as, or nearer than, what is there.
enum : int { kZkDepthTestNever = 0, kZkDepthTestAlways = 1, kZkDepthTestNearOrEqual = 2, kZkDepthTestNearer = 3 };
void ZkMaterial_SetDepthTest(ZkMaterial* material, int test);
void ZkMaterial_SetDepthWrite(ZkMaterial* material, int on);
void ZkMaterial_SetHidden(ZkMaterial* material, int hidden);
void ZkMaterial_SetSortLayer(ZkMaterial* material, int layer);
void ZkMaterial_SetFilter(ZkMaterial* material, int filter);
void ZkMaterial_SetMipBlend(ZkMaterial* material, int on);
void ZkMaterial_SetRepeatU(ZkMaterial* material, int repeat);
void ZkMaterial_SetRepeatV(ZkMaterial* material, int repeat);
void ZkMaterial_SetTexOffsetU(ZkMaterial* material, float offset);
void ZkMaterial_SetTexOffsetV(ZkMaterial* material, float offset);
void ZkMaterial_SetWriteRed(ZkMaterial* material, int on);
void ZkMaterial_SetWriteGreen(ZkMaterial* material, int on);
void ZkMaterial_SetWriteBlue(ZkMaterial* material, int on);
void ZkMaterial_SetWriteAlpha(ZkMaterial* material, int on);
void ZkMaterial_SetMipBias(ZkMaterial* material, float bias);
void ZkMaterial_SetDestAlphaTest(ZkMaterial* material, int value);
void ZkMaterial_SetFba(ZkMaterial* material, uint8_t value);
// Diagonal (texScale, texScale, 1, 1) with the offsets in the translation
// row, in one static buffer.
const float* ZkMaterial_GetTexMatrix(const ZkMaterial* material);
void ZkMaterial_SetTexMatrix(ZkMaterial* material, const float matrix[16]);

// Makes a material of a chunk usable: its names, and the first of `count`
// textures named as its texture name bound to it.
int ZkMaterial_Relocate(ZkMaterial* material, ZkTexture* textures, int count);
int ZkMaterial_RelocateNames(ZkMaterial* material);
// The reverse of the name relocation, before the chunk's memory goes.
void ZkMaterial_UnrelocateNames(ZkMaterial* material);

// The texture a draw with the material binds: its own when textured, else
// the white texture.
ZkTexture* ZkMaterial_GetDrawTexture(const ZkMaterial* material);
// The eight register images and the four material quadwords as sixteen
// u64, in the order the GS state cache takes them.
void ZkMaterial_GetImages(const ZkMaterial* material, uint64_t out[16]);
// Binds the draw texture and sends the changed register images and material
// quadwords into the current DMA list.
void ZkMaterial_Apply(ZkMaterial* material);

// The 8 x 8 white texture "ZkMaterial_White" drawn by untextured materials.
int ZkMaterial_CreateWhiteTexture();
int ZkMaterial_FreeWhiteTexture();
ZkTexture* ZkMaterial_GetWhiteTexture();
