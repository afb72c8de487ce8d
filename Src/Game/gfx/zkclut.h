// Palettes (colour look-up tables): the record the GS reads a CLUT from, its
// two entry widths and two layouts, the CSM1 index swizzle, the six default
// ramps, the nearest-colour search, and the "CLUT" chunk type.
//
// Colours are u32 with red in bits 0-7, green 8-15, blue 16-23 and alpha
// 24-31 on the GS scale (0x80 opaque).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkClut {
    uint64_t tex0Clut;           // CPSM, CSM and CLD bits of a TEX0 image
    Ptr32<const char> name;      // self-relative in a chunk
    uint8_t flags;               // kZkClut...
    uint8_t entryBits;           // 16 or 32
    uint16_t count;              // 16 or 256
    Ptr32<uint8_t> entries;      // self-relative in a chunk
    uint32_t reserved0;
    uint32_t entryBytes;         // count x entryBits / 8
    uint32_t reserved1;
};
static_assert(sizeof(ZkClut) == 32);
static_assert(offsetof(ZkClut, name) == 8 && offsetof(ZkClut, entries) == 16 &&
              offsetof(ZkClut, entryBytes) == 24);

constexpr uint8_t kZkClutUsable = 0x01;
constexpr uint8_t kZkClutAlpha = 0x02;
constexpr uint8_t kZkClutCsm2 = 0x04;
constexpr uint8_t kZkClutOwnsEntries = 0x10;

// Ramp formats.
enum : int {
    kZkClutFormat16Csm1 = 0,
    kZkClutFormat32Csm1 = 1,
    kZkClutFormat16Csm2 = 2,
    kZkClutFormat32Csm2 = 3,
};

// The colour given when there is none to give: opaque white.
constexpr uint32_t kZkNoColor = 0x80FFFFFFu;

// Bits 3 and 4 of the index swapped: where a 256-entry CSM1 palette stores
// entry i (its own inverse).
constexpr uint32_t ZkClut_SwizzleIndex(uint32_t i)
{
    return (i & 0xE7u) | ((i & 0x08u) << 1) | ((i & 0x10u) >> 1);
}

// A GS alpha (0..255, 128 opaque) in the doubled form 2A - 1 (0 for 0).
constexpr int ZkClut_DoubleAlpha(uint32_t alpha) { return alpha ? int(alpha) * 2 - 1 : 0; }

// 32-bit colour to 16 bits (top five bits of each channel, the alpha bit from
// bit 7 of the doubled alpha) and back (c x 8 | c >> 2; alpha 0x80 or 0).
uint16_t ZkClut_ColorTo16(uint32_t color);
uint32_t ZkClut_ColorFrom16(uint16_t value);

int ZkClut_InitGreyRamp(ZkClut* clut, int count, int format);
int ZkClut_InitAlphaRamp(ZkClut* clut, int count, int format);
int ZkClut_InitGreyAlphaRamp(ZkClut* clut, int count, int format);

// The six default palettes, all 32-bit CSM1; made once at start-up.
int ZkClut_InitDefaults();
int ZkClut_ShutdownDefaults();
ZkClut* ZkClut_GetGrey16();
ZkClut* ZkClut_GetGrey256();
ZkClut* ZkClut_GetAlpha16();
ZkClut* ZkClut_GetAlpha256();
ZkClut* ZkClut_GetGreyAlpha16();
ZkClut* ZkClut_GetGreyAlpha256();

// Self-relative name and entries to pointers (and tex0Clut, usable flag);
// Unrelocate turns the entries back (the name stays absolute).
int ZkClut_Relocate(ZkClut* clut, void* ignored);
void ZkClut_Unrelocate(ZkClut* clut);
int ZkClut_UpdateHeader(ZkClut* clut);

// Entries from the main heap (entryBytes rounded up to 128 bytes); 0 when
// the heap has no room, entries then stay none.
int ZkClut_AllocData(ZkClut* clut);
void ZkClut_FreeData(ZkClut* clut);
int ZkClut_EndUpdate();
void ZkClut_OnFree();

// Sets the colour (0xAABBGGRR) of an index of a 32-bit palette with entries
// (CSM1 swizzle applied); anything else is left alone.
void ZkClut_SetColor(ZkClut* clut, uint32_t index, uint32_t color);
// The colour of an index (CSM1 swizzle applied, 16-bit entries widened);
// kZkNoColor without a palette, without entries or past its count.
uint32_t ZkClut_GetColor(const ZkClut* clut, uint32_t index);
// The index whose colour is nearest (squared channel differences, alpha
// compared doubled); the first of equals wins; 0 without entries.
uint32_t ZkClut_FindNearest(const ZkClut* clut, uint32_t color);

// "CLUT" chunks.
int ZkClut_ChunkRegister();
int ZkClut_ChunkUnregister();
