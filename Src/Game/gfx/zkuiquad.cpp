#include "Game/gfx/zkuiquad.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"

namespace {

float s_uiScale = 1.0f;

// The controller-button glyphs: texture names by glyph number (6..9 have
// none).
constexpr const char* kButtonGlyphs[23] = {
    "select1_button", "select2_button", "select3_button", "help_button", "back_button", "advance_button",
    "", "", "", "",
    "l_trigger", "r_trigger", "l_graphictrigger", "r_graphictrigger", "l2_trigger", "r2_trigger",
    "l2_graphictrigger", "r2_graphictrigger", "lr_trigger", "dpad", "lr_cstick", "jstick", "jstick2",
};

} // namespace

void Shell_SetUiScale(float scale) { s_uiScale = scale; }

// Looked up at every use. Until the Shell's asset groups load, a glyph is
// found in whichever loaded group holds its texture.
ZkTexture* Shell_GetButtonGlyph(int glyph)
{
    if (glyph < 0 || glyph >= 23 || !kButtonGlyphs[glyph][0])
        return nullptr;
    return static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), kButtonGlyphs[glyph]));
}

void Shell_DrawTextureRegion(const float centre[3], ZkTexture* texture, int blendMode,
                             const float rect[4])
{
    if (!texture)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetBlendMode(&material, blendMode);
    float hw = (rect[2] - rect[0]) * texture->width * s_uiScale * 0.5f;
    float hh = (rect[3] - rect[1]) * texture->height * s_uiScale * 0.5f;
    ZkPrim_Begin(&material);
    const float topLeft[3] = {centre[0] - hw, centre[1] - hh, centre[2]};
    const float bottomRight[3] = {centre[0] + hw, centre[1] + hh, centre[2]};
    ZkPrim_QuadStrip(topLeft, bottomRight, rect);
    ZkPrim_End();
}

