// Fonts: the FONT and HiFt chunk types. A font is glyph pages (textures with
// one material per page) and ranges of character codes, each with a table of
// glyph records: the glyph's quad from the pen, its texture coordinates and
// its advance. All pointer fields are self-relative in the chunk until the
// font is relocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkClut;
struct ZkMaterial;
struct ZkTexture;

struct ZkGlyph {
    uint32_t material;       // glyph page
    int32_t advance;         // pixels; the font's spacing is added to it
    float corner[4][3];      // offsets from the pen: (ua, va) (ub, va) (ua, vb) (ub, vb)
    float ua, va, ub, vb;
    uint8_t unused[16];
};
static_assert(sizeof(ZkGlyph) == 88);

struct ZkFontRange {
    uint16_t first;
    uint16_t last;
    uint32_t unused;
    Ptr32<ZkGlyph> glyphs;   // last - first + 1 records
};
static_assert(sizeof(ZkFontRange) == 12);

struct ZkFont {
    uint16_t firstCode;      // covered by any range
    uint16_t lastCode;
    int32_t spaceWidth;      // the advance of code 32
    int32_t spacing;         // added to the advance of every other character
    int32_t height;          // line height; also the width of a character without glyph
    int32_t ascent;          // top of the line to the baseline
    uint32_t materialCount;
    Ptr32<ZkMaterial> materials;
    uint32_t textureCount;
    Ptr32<ZkTexture> textures;
    uint32_t paletteCount;
    Ptr32<ZkClut> palettes;
    uint32_t rangeCount;
    Ptr32<ZkFontRange> ranges;
};
static_assert(sizeof(ZkFont) == 52);
static_assert(offsetof(ZkFont, spaceWidth) == 4 && offsetof(ZkFont, materialCount) == 20 &&
              offsetof(ZkFont, textures) == 32 && offsetof(ZkFont, ranges) == 48);

// A null font gives 0 wherever a number is answered. A character's width
// is held to +-kZkFontMaxWidth, a sum of widths to +-2^30.
constexpr int64_t kZkFontMaxWidth = 65536;
int32_t ZkFont_GetCharWidth(const ZkFont* font, uint16_t code);
int32_t ZkFont_ClampWidth(int64_t width);
int32_t ZkFont_GetStringWidth(const ZkFont* font, const uint16_t* text);
int32_t ZkFont_GetHeight(const ZkFont* font);
int32_t ZkFont_GetAscent(const ZkFont* font);
int32_t ZkFont_GetDescent(const ZkFont* font);
ZkMaterial* ZkFont_GetMaterial(ZkFont* font, uint32_t index);
// The glyph of a code, or none; a glyph whose page the font does not have
// counts as none.
const ZkGlyph* ZkFont_FindGlyph(const ZkFont* font, uint16_t code);

int ZkFont_Relocate(ZkFont* font, void* transient);
int ZkFont_Release(ZkFont* font);
// Why the font record of a chunk body (the item record first, `size` bytes)
// cannot be made usable, or null.
const char* ZkFont_CheckChunk(const uint8_t* body, uint32_t size);

// Nonzero when both chunk types FONT and HiFt were registered.
int ZkFont_ChunkRegister();
int ZkFont_ChunkUnregister();

// A 48-byte record a scene carries for the font module (a named marker):
// the engine converts its name and its pointer at byte 44 and reads nothing
// else of it.
struct ZkFontSceneRecord {
    Ptr32<const char> name;
    uint32_t words[10];
    Ptr32<const char> typeName;
};
static_assert(sizeof(ZkFontSceneRecord) == 48);

int ZkFont_RelocateSceneRecord(ZkFontSceneRecord* record);
int ZkFont_UnrelocateSceneRecord(ZkFontSceneRecord* record);
