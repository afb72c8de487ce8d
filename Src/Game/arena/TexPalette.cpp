// Palette-swapped textures for team colours: variants that share one
// texture's pixels, each with its own palette.
#include "Game/arena/Arena.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"


// The destination shows the source's pixels through the palette: a palette
// variant of the source, which the texture cache binds with its parent.
void Tex_ShareWithPalette(ZkTexture* destination, ZkTexture* source, ZkClut* palette)
{
    if (!destination || !source)
        return;
    *destination = *source;
    destination->flags = uint16_t((source->flags | kZkTexturePaletteVariant | kZkTextureLoaded) &
                                  ~(kZkTextureOwnsPixels | kZkTextureEmbeddedClut | kZkTextureVramResident));
    destination->parent = source;
    destination->clut = palette;
    destination->vramSlot = 0;
    // Only the palette goes to graphics memory with the variant.
    destination->clutOffset = 0;
}

// A palette of `count` 32-bit entries from the main heap, the colours (in
// index order) stored in the hardware's order; none given: all clear.
void Clut_Fill(ZkClut* palette, const uint32_t* colours, int count)
{
    if (!palette || count <= 0 || count > 256)
        return;
    ZkMem_Set(palette, 0, sizeof *palette);
    palette->entryBits = 32;
    palette->count = uint16_t(count);
    palette->entryBytes = uint32_t(count) * 4u;
    palette->flags = kZkClutUsable;
    ZkClut_UpdateHeader(palette);
    if (!ZkClut_AllocData(palette))
        return;
    ZkMem_Set(palette->entries.Get(), 0, palette->entryBytes);
    for (int i = 0; colours && i < count; ++i)
        ZkClut_SetColor(palette, uint32_t(i), colours[i]);
}

void Arena_MakePalette(ZkClut* palette, const uint32_t* colours, int count)
{
    Clut_Fill(palette, colours, count);
    if (palette && palette->entries)
        ZkClut_EndUpdate();
}

void Arena_MakeTextureCopy(ZkTexture* texture, ZkTexture* source, ZkClut* palette)
{
    Tex_ShareWithPalette(texture, source, palette);
}

// Every frame's bind of a texture sends its pixels to the graphics memory
// again: nothing is left to mark.
void Tex_Refresh(ZkTexture*) {}
