// Textured quads of the user interface sized by a UI scale, and the
// controller-button glyphs: the Shell draws its menus with them, and the
// on-court markers their pass glyphs, which sit below the Shell.
#pragma once

#include <cstdint>

struct ZkTexture;

// A quad of the texture's region centred on the point, sized by the texture
// size, the region and the UI scale.
// `rect` is the region's texture coordinates: top-left u, v, then
// bottom-right u, v. Nothing without a texture.
void Shell_DrawTextureRegion(const float centre[3], ZkTexture* texture, int blendMode,
                             const float rect[4]);
// The same in a colour of its own (0xAABBGGRR, 0x80 opaque).
void Shell_DrawTextureRegionColor(const float centre[3], ZkTexture* texture, int blendMode, uint32_t color,
                                  const float rect[4]);
// The scale of texture regions (1.0 by default); a caller that changes it
// sets it back.
void Shell_SetTextureRegionScale(float scale);
float Shell_GetTextureRegionScale();
// Controller-button glyphs 0..22: the texture name (empty for 6..9) and the
// size they are drawn at; null outside.
struct ZkButtonGlyph {
    const char* texture;
    int width;
    int height;
};
constexpr int kZkButtonGlyphCount = 23;
const ZkButtonGlyph* ZkUi_GetButtonGlyphInfo(int glyph);
// The glyph's texture in the group (null: whichever loaded group holds it),
// or none.
ZkTexture* ZkUi_FindButtonGlyph(int glyph, const char* group);
