// Textures: the record through which every image reaches the GS; making a
// loaded record usable, empty records for pixels written at run time, the
// render target; the pixel buffer; pixel access, fills and sampling on the
// CPU in both layouts (linear and paged); and the texture chunk types "TXTR",
// "HITX" and "TXTH".
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkClut;
struct ZkTexture;

// Where the VRAM cache puts a texture's image: the byte address and the
// levels to describe or upload.
struct ZkVramDescriptor {
    uint32_t address;
    uint16_t firstLevel;
    uint16_t lastLevel;
};
static_assert(sizeof(ZkVramDescriptor) == 8);

typedef int ZkTextureBuildTex0Fn(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t* out);
typedef int ZkTextureUploadFn(ZkTexture* texture, const ZkVramDescriptor* where, uint32_t* bytes);

struct ZkTexture {
    Ptr32<const char> name;          // self-relative in a chunk
    Ptr32<const char> clutName;      // palette to bind by name, or none
    uint16_t flags;                  // kZkTexture...
    uint8_t ta0;                     // TEXA alpha of 24-bit texels and 16-bit ones with alpha bit 0
    uint8_t ta1;                     // TEXA alpha of 16-bit texels with alpha bit 1
    uint16_t width;                  // level 0, pixels
    uint16_t height;
    uint8_t log2Width;               // smallest n >= 1 with 2^n >= width
    uint8_t log2Height;
    uint8_t levels;                  // 1..7
    uint8_t pagedLevels;             // paged layout: levels stored page by page
    uint8_t bitsPerPixel;            // 4, 8, 16, 24 or 32
    uint8_t vramSlot;                // the VRAM cache's entry
    uint8_t reserved0[2];
    Ptr32<ZkTextureBuildTex0Fn> buildTex0;
    Ptr32<ZkTextureUploadFn> upload;
    Ptr32<uint8_t> pixels;           // all levels; self-relative in a chunk
    uint32_t pixelBytes;
    uint32_t reserved1;
    Ptr32<ZkClut> clut;              // bound palette; self-relative in a chunk
    uint32_t levelOffset[7];         // from the start of the pixels, and in VRAM
    uint32_t clutOffset;             // of the palette in the VRAM image
    Ptr32<ZkTexture> parent;         // palette variant: whose VRAM image it shares
    uint32_t reserved2;
};
static_assert(sizeof(ZkTexture) == 88);
static_assert(offsetof(ZkTexture, flags) == 8 && offsetof(ZkTexture, width) == 12 &&
              offsetof(ZkTexture, log2Width) == 16 && offsetof(ZkTexture, bitsPerPixel) == 20 &&
              offsetof(ZkTexture, buildTex0) == 24 && offsetof(ZkTexture, pixels) == 32 &&
              offsetof(ZkTexture, clut) == 44 && offsetof(ZkTexture, levelOffset) == 48 &&
              offsetof(ZkTexture, clutOffset) == 76 && offsetof(ZkTexture, parent) == 80);

// Flags.
constexpr uint16_t kZkTextureDefaultClutMask = 0x0003;  // 1 grey, 2 alpha, 3 grey and alpha ramp
constexpr uint16_t kZkTextureLoaded = 0x0004;
constexpr uint16_t kZkTextureAlpha = 0x0008;
constexpr uint16_t kZkTextureOwnsPixels = 0x0020;
constexpr uint16_t kZkTextureEmbeddedClut = 0x0040;
constexpr uint16_t kZkTexturePaged = 0x0080;
constexpr uint16_t kZkTextureVramResident = 0x0100;
constexpr uint16_t kZkTextureRenderTarget = 0x0600;
constexpr uint16_t kZkTextureTfxShift = 12;             // bits 12-13
constexpr uint16_t kZkTextureTcc = 0x4000;
constexpr uint16_t kZkTexturePaletteVariant = 0x8000;

// GS pixel storage modes.
enum : uint32_t { kGsPsmct32 = 0, kGsPsmct24 = 1, kGsPsmct16 = 2, kGsPsmt8 = 19, kGsPsmt4 = 20 };

// ---- Records -------------------------------------------------------------

// Makes a loaded record usable (relocation, callbacks, TEXA default, the
// palette: embedded, a default ramp or the last of `palettes` named clutName).
// 0 when the named palette is not among them.
int ZkTexture_CreateFromChunk(ZkTexture* texture, void* ignored, ZkClut* palettes, int paletteCount);
void ZkTexture_Release(ZkTexture* texture);
void ZkTexture_InitEmpty(ZkTexture* texture, int width, int height, int bitsPerPixel, int levels);
void ZkTexture_InitRenderTarget(ZkTexture* texture, int width, int height, int levels);
void ZkTexture_SetDefaultLoaders(ZkTexture* texture);
uint32_t ZkTexture_PsmFromBits(int bits);
// Smallest n >= 1 with 2^n >= size.
uint8_t ZkTexture_Log2Size(uint32_t size);
// A render target's next level: (n + 1) / 2 pages, at least 1.
constexpr uint32_t ZkTexture_HalvePages(uint32_t n) { return n > 1 ? (n + 1) / 2 : 1; }

// ---- Pixel buffer --------------------------------------------------------

bool ZkTexture_AllocPixels(ZkTexture* texture);
void ZkTexture_FreePixels(ZkTexture* texture);
int ZkTexture_SetPixelBuffer(ZkTexture* texture, void* buffer);
uint32_t ZkTexture_GetPixelBytes(const ZkTexture* texture);
int ZkTexture_BeginUpdate();
int ZkTexture_EndUpdate();
void ZkTexture_OnFree();

// ---- Pixel access (range checks use level 0's size) -----------------------

uint8_t* ZkTexture_GetPixelAddress(const ZkTexture* texture, int x, int y, int level);
uint32_t ZkTexture_GetPixel(const ZkTexture* texture, int x, int y, int ignored, int level);
int ZkTexture_SetPixel(ZkTexture* texture, int x, int y, int ignored, int level, uint32_t color);
uint32_t ZkTexture_GetIndex(const ZkTexture* texture, int x, int y, int ignored, int level);
int ZkTexture_SetIndex(ZkTexture* texture, int x, int y, int ignored, int level, uint32_t index);
int ZkTexture_Fill(ZkTexture* texture, uint32_t color);
int ZkTexture_FillIndex(ZkTexture* texture, uint32_t index);
uint32_t ZkTexture_SampleBilinear(const ZkTexture* texture, int level, int wrapU, int wrapV, float u, float v);
uint32_t ZkTexture_SampleTrilinear(const ZkTexture* texture, int wrapU, int wrapV, int ignored, float u,
                                   float v, int ignored2, float lod);

// ---- GS transfer callbacks (the default pair and the render target's) -----

int ZkTexture_BuildTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t* out);
int ZkTexture_Upload(ZkTexture* texture, const ZkVramDescriptor* where, uint32_t* bytes);
int ZkTexture_BuildRenderTargetTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t* out);
int ZkTexture_UploadRenderTarget(ZkTexture* texture, const ZkVramDescriptor* where, uint32_t* bytes);

// ---- Chunk types ---------------------------------------------------------

int ZkTexture_ChunkRegister();
int ZkTexture_ChunkUnregister();
int ZkTexture_TxthRegister();
int ZkTexture_TxthUnregister();
// Checks a texture chunk's resident part (`size` bytes from `body`, the item
// record first, pointers still self-relative): the texture record, every
// name, the pixel data its sizes describe and an embedded palette must lie
// inside it, records apart from one another. Answers why it is refused, or
// none.
const char* ZkTexture_CheckChunk(const uint8_t* body, uint32_t size);
// Likewise for the body of a "CLUT" chunk.
const char* ZkClut_CheckChunk(const uint8_t* body, uint32_t size);
// The record checks of those two without the pointers: a texture's depth,
// sizes and levels against its pixel bytes; a palette's entry width, count
// (at least minCount) and entry bytes, and that it owns no entries.
const char* ZkTexture_CheckSizes(const ZkTexture* texture);
const char* ZkClut_CheckFields(const ZkClut* clut, uint32_t minCount);
