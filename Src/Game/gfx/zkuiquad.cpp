/*
 * Draws textured rectangles around a centre point and looks up the textures of the
 * controller-button pictures. A draw turns the texture region into half extents, fills a temporary
 * material and sends two opposite corners through the ZkPrim calls. The half extents include one
 * file-wide scale that stays in force between calls, so a change to it affects later draws until
 * it is set back.
 */
#include "Game/gfx/zkuiquad.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"

namespace {

float s_uiScale = 1.0f;

// The controller-button glyphs: texture names and sizes by glyph number.
constexpr ZkButtonGlyph kButtonGlyphs[kZkButtonGlyphCount] = {
    {"select1_button", 20, 20},    {"select2_button", 20, 20},    {"select3_button", 23, 12},
    {"help_button", 20, 20},       {"back_button", 20, 20},       {"advance_button", 23, 15},
    {"", 0, 0},                    {"", 0, 0},                    {"", 0, 0},
    {"", 0, 0},                    {"l_trigger", 24, 10},         {"r_trigger", 24, 10},
    {"l_graphictrigger", 24, 17},  {"r_graphictrigger", 24, 17},  {"l2_trigger", 24, 10},
    {"r2_trigger", 24, 10},        {"l2_graphictrigger", 24, 17}, {"r2_graphictrigger", 24, 17},
    {"lr_trigger", 44, 15},        {"dpad", 28, 28},              {"lr_cstick", 42, 22},
    {"jstick", 22, 27},            {"jstick2", 22, 27},
};

} // namespace

void Shell_SetTextureRegionScale(float scale) { s_uiScale = scale; }
float Shell_GetTextureRegionScale() { return s_uiScale; }

const ZkButtonGlyph* ZkUi_GetButtonGlyphInfo(int glyph)
{
    return glyph >= 0 && glyph < kZkButtonGlyphCount ? &kButtonGlyphs[glyph] : nullptr;
}

// Looked up at every use: packages come and go.
ZkTexture* ZkUi_FindButtonGlyph(int glyph, const char* group)
{
    const ZkButtonGlyph* g = ZkUi_GetButtonGlyphInfo(glyph);
    // Glyphs 6 to 9 do have a table entry, but with an empty name, so a non-null entry alone is
    // not enough to search with.
    if (!g || !g->texture[0])
        return nullptr;
    return static_cast<ZkTexture*>(ZkRes_FindItem(group, ZkRes_FourCC("TXTR"), g->texture));
}

void Shell_DrawTextureRegion(const float centre[3], ZkTexture* texture, int blendMode,
                             const float rect[4])
{
    Shell_DrawTextureRegionColor(centre, texture, blendMode, 0x80ffffffu, rect);
}

void Shell_DrawTextureRegionColor(const float centre[3], ZkTexture* texture, int blendMode, uint32_t color,
                                  const float rect[4])
{
    if (!texture)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetBlendMode(&material, blendMode);
    // A region from u 0.25 to 0.75 of a 64-pixel texture at scale 1 is 32 pixels wide, so hw is
    // 16.
    float hw = (rect[2] - rect[0]) * texture->width * s_uiScale * 0.5f;
    float hh = (rect[3] - rect[1]) * texture->height * s_uiScale * 0.5f;
    // The material is a local, so the quad is begun and ended before it goes out of scope.
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(color);
    const float topLeft[3] = {centre[0] - hw, centre[1] - hh, centre[2]};
    const float bottomRight[3] = {centre[0] + hw, centre[1] + hh, centre[2]};
    ZkPrim_QuadStrip(topLeft, bottomRight, rect);
    ZkPrim_End();
}

