/*
 * Loads font chunks and answers glyph and width queries on them. A chunk passes from FontChunkLoad
 * through one or two asynchronous reads to FontRead, which checks it and hands the item to the
 * resource manager; FontLoaded then relocates the font in place, and FontFreed releases its
 * textures before the item. The reads share s_load, so one load has to end before the next begins.
 * Glyph lookups follow the font's pointers, so they need ZkFont_Relocate to have run.
 */
#include "Game/gfx/zkfont.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkchunk.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zktexture.h"

namespace {

constexpr uint32_t kTypeFont = ZkRes_FourCC("FONT");
constexpr uint32_t kTypeHiFt = ZkRes_FourCC("HiFt");
constexpr uint16_t kSpace = 32;

} // namespace

// The first range that holds the code decides: if its glyph names a missing page, later ranges are
// not tried. In a range 65..90, code 67 reads record 2.
const ZkGlyph* ZkFont_FindGlyph(const ZkFont* font, uint16_t code)
{
    if (!font || code < font->firstCode || code > font->lastCode)
        return nullptr;
    for (uint32_t i = 0; i < font->rangeCount; ++i) {
        const ZkFontRange& r = font->ranges[i];
        if (r.first <= code && code <= r.last) {
            const ZkGlyph* g = &r.glyphs[code - r.first];
            // A glyph on a page the font does not have draws as none.
            return g->material < font->materialCount ? g : nullptr;
        }
    }
    return nullptr;
}

// The sums are made in 64 bits, so extreme values from a file cannot overflow before the clamp.
// Code 32 takes spaceWidth alone, even if a range has a glyph for it.
int32_t ZkFont_GetCharWidth(const ZkFont* font, uint16_t code)
{
    if (!font)
        return 0;
    int64_t w;
    if (code == kSpace)
        w = font->spaceWidth;
    else if (const ZkGlyph* g = ZkFont_FindGlyph(font, code))
        w = int64_t(g->advance) + font->spacing;
    else
        w = int64_t(font->height) + font->spacing;
    // Widths from a file are held to what a line can sum without overflow.
    return int32_t(w < -kZkFontMaxWidth ? -kZkFontMaxWidth : (w > kZkFontMaxWidth ? kZkFontMaxWidth : w));
}

int32_t ZkFont_GetStringWidth(const ZkFont* font, const uint16_t* text)
{
    if (!font || !text)
        return 0;
    int64_t w = 0;
    for (; *text; ++text)
        w += ZkFont_GetCharWidth(font, *text);
    return ZkFont_ClampWidth(w);
}

int32_t ZkFont_ClampWidth(int64_t w)
{
    const int64_t limit = int64_t(1) << 30;
    return int32_t(w < -limit ? -limit : (w > limit ? limit : w));
}

int32_t ZkFont_GetHeight(const ZkFont* font) { return font ? font->height : 0; }
int32_t ZkFont_GetAscent(const ZkFont* font) { return font ? font->ascent : 0; }
int32_t ZkFont_GetDescent(const ZkFont* font) { return font ? font->height - font->ascent : 0; }
// The index has to be below materialCount; the page of a glyph from ZkFont_FindGlyph is.
ZkMaterial* ZkFont_GetMaterial(ZkFont* font, uint32_t index) { return &font->materials[index]; }

// The order matters: range records must be reachable before their glyph tables, palettes ready
// before the textures that use them, and textures before the materials, which find theirs by name
// and read its alpha flags.
int ZkFont_Relocate(ZkFont* font, void* transient)
{
    ZkGfx_Relocate(font->materials);
    ZkGfx_Relocate(font->textures);
    ZkGfx_Relocate(font->palettes);
    ZkGfx_Relocate(font->ranges);
    for (uint32_t i = 0; i < font->rangeCount; ++i)
        ZkGfx_Relocate(font->ranges[i].glyphs);
    for (uint32_t i = 0; i < font->paletteCount; ++i)
        ZkClut_Relocate(&font->palettes[i], transient);
    for (uint32_t i = 0; i < font->textureCount; ++i)
        ZkTexture_CreateFromChunk(&font->textures[i], transient, font->palettes.Get(), int(font->paletteCount));
    for (uint32_t i = 0; i < font->materialCount; ++i) {
        ZkMaterial* m = &font->materials[i];
        ZkMaterial_Relocate(m, font->textures.Get(), int(font->textureCount));
        // Set after ZkMaterial_Relocate, whose texture binding can change the blend mode. Cut-out
        // fixes the test register at method 6 and reference 64; the method and reference given
        // below are only stored, for use under another blend mode.
        ZkMaterial_SetBlendMode(m, kZkBlendCutOut);
        ZkMaterial_SetAlphaTest(m, 6);
        ZkMaterial_SetAlphaRef(m, 0.0f);
        // Matters for special-layer materials: binding a texture turns their depth writes off, and
        // the blend mode leaves them so.
        ZkMaterial_SetDepthWrite(m, 1);
    }
    return 1;
}

int ZkFont_Release(ZkFont* font)
{
    for (uint32_t i = 0; i < font->textureCount; ++i)
        ZkTexture_Release(&font->textures[i]);
    return 1;
}

// ---- Chunks --------------------------------------------------------------------

namespace {

// The one load in flight: the resource manager reads one chunk at a time.
struct FontLoad {
    uint8_t* body;
    uint32_t residentSize;
    uint8_t* transient;
    uint32_t transientSize;
    uint32_t type;
    const char* package;
};
FontLoad s_load;
ZkResTypeHandler s_fontHandler;
ZkResTypeHandler s_hiFtHandler;

int FontLoaded(ZkResItem* item)
{
    ZkFont_Relocate(static_cast<ZkFont*>(item->data.Get()), nullptr);
    return 1;
}

// The item record is the start of the chunk body, so the font goes with it; the textures have to
// be released while it still exists.
void FontFreed(ZkResItem* item)
{
    if (item->data)
        ZkFont_Release(static_cast<ZkFont*>(item->data.Get()));
    ZkHeap_Free(item);
}

void FreeLoad(const FontLoad& load)
{
    ZkGfx_FreeChunkBuffer(load.transient);
    ZkGfx_FreeChunkBuffer(load.body);
}

void FontRead(ZkFile* file, void*, uint32_t bytes, void*)
{
    // A copy, so this load's pointers hold even if a call below starts another load into s_load.
    const FontLoad load = s_load;
    // This runs after the last read, so the expected count is that read's: the transient size if
    // there is one, else the resident size.
    if (!ZkGfx_ChunkReadOk(file, bytes, load.transientSize ? load.transientSize : load.residentSize)) {
        FreeLoad(load);
        ZkGfx_EndPackageLoad(file);
        return;
    }
    if (const char* reason = ZkFont_CheckChunk(load.body, load.residentSize)) {
        ZkGfx_LogRefusedChunk(load.type, load.package, reason);
        FreeLoad(load);
        // A null item stands in for the refused chunk; unlike a read error, this does not call
        // ZkGfx_EndPackageLoad.
        ZkRes_AddLoadedItem(nullptr, nullptr, nullptr);
        return;
    }
    auto* item = reinterpret_cast<ZkResItem*>(load.body);
    // Both chunk types are found as fonts.
    item->type = kTypeFont;
    ZkRes_AddLoadedItem(item, FontLoaded, FontFreed);
    // Nothing of the glyph pages lives in the transient part.
    ZkGfx_FreeChunkBuffer(load.transient);
}

void FontReadTransient(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (!ZkGfx_ChunkReadOk(file, bytes, s_load.residentSize) ||
        !ZkFile_ReadAsync(file, s_load.transient, s_load.transientSize, FontRead, nullptr)) {
        FreeLoad(s_load);
        ZkGfx_EndPackageLoad(file);
    }
}

int FontChunkLoad(ZkFile* file, const ZkResChunkHeader* header)
{
    const ZkResPackage* package = ZkRes_GetCurrentPackage();
    const char* packageName = package ? package->name : nullptr;
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    if (!ZkGfx_CheckChunkSizes(header, packageName, sizeof(ZkResItem) + sizeof(ZkFont),
                               "its resident part cannot hold a font"))
        return 0;
    const bool top = header->type == kTypeHiFt;
    // Filled before the read is started, because the callbacks take everything from s_load.
    s_load = {nullptr, r, nullptr, t, header->type, packageName};
    s_load.body = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(r + 127u, top));
    if (!s_load.body)
        return 0;
    ZkMem_Set(s_load.body, 0, r + 127u);
    if (t) {
        s_load.transient = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(t, top));
        if (!s_load.transient) {
            FreeLoad(s_load);
            return 0;
        }
    }
    if (!ZkFile_ReadAsync(file, s_load.body, r, t ? FontReadTransient : FontRead, nullptr)) {
        FreeLoad(s_load);
        return 0;
    }
    return 1;
}

} // namespace

int ZkFont_ChunkRegister()
{
    // Both calls are made before the results are joined, so one failure does not skip the other.
    const int a = ZkRes_RegisterTypeHandler(&s_fontHandler, kTypeFont, FontChunkLoad);
    const int b = ZkRes_RegisterTypeHandler(&s_hiFtHandler, kTypeHiFt, FontChunkLoad);
    return a && b;
}

int ZkFont_ChunkUnregister()
{
    const int a = ZkRes_UnregisterTypeHandler(&s_fontHandler);
    const int b = ZkRes_UnregisterTypeHandler(&s_hiFtHandler);
    return a && b;
}

int ZkFont_RelocateSceneRecord(ZkFontSceneRecord* record)
{
    ZkGfx_Relocate(record->name);
    ZkGfx_Relocate(record->typeName);
    return 1;
}

int ZkFont_UnrelocateSceneRecord(ZkFontSceneRecord* record)
{
    ZkGfx_Unrelocate(record->name);
    ZkGfx_Unrelocate(record->typeName);
    return 1;
}
