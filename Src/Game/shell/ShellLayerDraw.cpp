/*
 * Paints a shell screen's layers in list order and supplies the rectangle, texture, text, scene,
 * background and meter drawing behind them. A layer is offered to its own callback, then to the
 * shell's hook, then as an event, and goes to the switch on its type when none of these takes it.
 * Rectangles and textured quads pass their corners through one shared offset, pivot and scale and
 * end as a four-vertex strip, while layer text takes just the offset. That transform stays in
 * force until it is set again, and the background and meter textures must be set before their draw
 * calls show anything.
 */
#include "Game/shell/ShellLayerDraw.h"

#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellWidgets.h"

namespace {

// Shared by every quad that goes through Shell_TransformCorner. Nothing here resets these after a
// draw, so a caller that moves or scales one item must put 0, 0 and 1 back itself.
float gs_drawOffset[3] = {0.0f, 0.0f, 0.0f};
float gs_drawPivot[3] = {0.0f, 0.0f, 0.0f};
float gs_drawScale[3] = {1.0f, 1.0f, 1.0f};
ZkTexture* gs_bgTexture = nullptr;
ZkTexture* gs_bg2Texture = nullptr;
// Scroll positions of the two background strips, in texel rows. They drift in opposite directions,
// and the counter makes the second move at half the pace of the first.
int gs_stripOffset1 = 0;
int gs_stripOffset2 = 10;
int gs_stripCounter = 0;
ZkTexture* gs_meterTexture = nullptr;
ZkTexture* gs_meterShineTexture = nullptr;

// Alpha 0x80 is full strength here: DrawTextured turns an alpha of 1.0 into the same 128.
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
constexpr int kAlphaTestGreater = 6;
// Bounds the walk over a callback table whose end entry was left out.
constexpr int kMaxCallBackEntries = 1000;
constexpr float kMeterHeight = 12.0f;

// One quad, top-left, top-right, bottom-left, bottom-right, one colour;
// corners already transformed.
void DrawQuad(ZkMaterial* material, const float tl[3], const float br[3], const float st0[2], const float st1[2],
              uint32_t color)
{
    // The strip order is top-left, top-right, bottom-left, bottom-right, so the two triangles
    // share the diagonal. Each texture coordinate is set before the vertex it belongs to. Depth
    // comes from tl for the top edge and from br for the bottom one.
    ZkPrim_Begin(material);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(color);
    ZkPrim_SetTexCoord(st0[0], st0[1]);
    ZkPrim_Vertex(tl[0], tl[1], tl[2]);
    ZkPrim_SetTexCoord(st1[0], st0[1]);
    ZkPrim_Vertex(br[0], tl[1], tl[2]);
    ZkPrim_SetTexCoord(st0[0], st1[1]);
    ZkPrim_Vertex(tl[0], br[1], br[2]);
    ZkPrim_SetTexCoord(st1[0], st1[1]);
    ZkPrim_LastVertex(br[0], br[1], br[2]);
    ZkPrim_End();
}

// Asked anew for each quad, so switching alpha blending takes effect from the next draw.
int BlendMode() { return Shell_IsAlphaBlendEnabled() ? kZkBlendAlpha : kZkBlendOpaque; }

// Texel coordinates to the texture's 0..1.
void ToTexture(const ZkTexture* texture, const float uv[3], float st[2])
{
    // A texture with no width or height counts as 1 texel, which keeps the division defined. Texel
    // 32 of a 128-wide texture becomes 0.25.
    const double w = texture->width ? double(texture->width) : 1.0;
    const double h = texture->height ? double(texture->height) : 1.0;
    st[0] = float(double(uv[0]) / w);
    st[1] = float(double(uv[1]) / h);
}

void InitTexturedMaterial(ZkMaterial* material, ZkTexture* texture, int blend)
{
    ZkMaterial_Init(material);
    ZkMaterial_SetTexture(material, texture);
    ZkMaterial_SetRepeatU(material, 0);
    ZkMaterial_SetRepeatV(material, 0);
    // Equal depth passes, so of two quads at the same z the one drawn later covers the earlier
    // one. The list order of layers relies on this.
    ZkMaterial_SetDepthTest(material, kZkDepthTestNearOrEqual);
    ZkMaterial_SetBlendMode(material, blend);
}

void DrawTextured(const float topLeft[3], const float bottomRight[3], const float uv0[3], const float uv1[3],
                  uint32_t color, ZkTexture* texture, bool withAlpha, float alpha)
{
    if (!texture)
        return;
    ZkMaterial material;
    // The explicit alpha forces blending even when the shell has it switched off; the plain
    // variant follows the shell's setting.
    InitTexturedMaterial(&material, texture, withAlpha ? kZkBlendAlpha : BlendMode());
    if (withAlpha) {
        ZkMaterial_SetAlphaTest(&material, kAlphaTestGreater);
        ZkMaterial_SetAlphaRef(&material, 0.0f);
        ZkMaterial_SetAlpha(&material, alpha);
        // The float alpha replaces the colour's own top byte: 0.5 gives 64, so 0x80ffffff becomes
        // 0x40ffffff. The clamp must come before the conversion, because a negative float has no
        // defined unsigned value and 256 would be shifted out of the byte and leave 0.
        float a = alpha * 128.0f;
        a = a < 0.0f ? 0.0f : a > 255.0f ? 255.0f : a;
        color = (color & 0x00ffffffu) | uint32_t(a) << 24;
    }
    float tl[3], br[3], st0[2], st1[2];
    Shell_TransformCorner(topLeft, tl);
    Shell_TransformCorner(bottomRight, br);
    ToTexture(texture, uv0, st0);
    ToTexture(texture, uv1, st1);
    DrawQuad(&material, tl, br, st0, st1, color);
}

// The text state every layer text starts from.
void InitLayerTextState(ZkTextState* state, const ShellLayer* layer, uint32_t color)
{
    ZkText_Init(state);
    ZkText_SetVerticalAlign(state, 0);
    ZkText_SetShadowMode(state, uint32_t(layer->shadow));
    ZkText_SetFont(state, layer->font);
    ZkText_SetColor(state, color);
}

// Unscaled text goes at the pen; scaled text through a transform about it.
void PlaceText(ZkTextState* state, float m[16], float sx, float sy, float x, float y)
{
    // At scale 1 the array m is left unwritten. Otherwise m holds the transform, and it belongs to
    // the caller so that it still exists when the caller draws the text.
    if (sx == 1.0f && sy == 1.0f) {
        ZkText_SetPosition(state, x, y, 0.0f);
        return;
    }
    Shell_SetScaleTranslate(m, sx, sy, x, y);
    ZkText_SetTransform(state, m);
}

// The caller's text wins over the layer's. The result is null when both are missing, so the text
// functions test it before they set anything up.
const char* TextOf(const ShellLayer* layer, const char* text) { return text ? text : layer->text; }

ZkTexture* FindMeterTexture(const char* name)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem("SHELL_SHELL", ZkRes_FourCC("TXTR"), name));
}

} // namespace

// ---------------------------------------------------------------------------
// Primitives

void Shell_SetDrawOffset(float x, float y, float z)
{
    gs_drawOffset[0] = x;
    gs_drawOffset[1] = y;
    gs_drawOffset[2] = z;
}

void Shell_SetDrawPivot(float x, float y, float z)
{
    gs_drawPivot[0] = x;
    gs_drawPivot[1] = y;
    gs_drawPivot[2] = z;
}

void Shell_SetDrawScale(float x, float y, float z)
{
    gs_drawScale[0] = x;
    gs_drawScale[1] = y;
    gs_drawScale[2] = z;
}

// Scales about the pivot, then shifts. With in 100, pivot 320, scale 0.5 and offset 10 the result
// is -110 + 320 + 10 = 220. Each component depends on its own input alone, so in and out may be
// the same array.
void Shell_TransformCorner(const float in[3], float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = (in[i] - gs_drawPivot[i]) * gs_drawScale[i] + gs_drawPivot[i] + gs_drawOffset[i];
}

void Shell_DrawPixelRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color)
{
    const float tl[3] = {float(x0), float(y0), 0.0f};
    const float br[3] = {float(x1), float(y1), 0.0f};
    Shell_DrawRect(tl, br, color);
}

void Shell_DrawRect(const float topLeft[3], const float bottomRight[3], uint32_t color)
{
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetAlphaTest(&material, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(&material, 0.0f);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestNearOrEqual);
    ZkMaterial_SetBlendMode(&material, BlendMode());
    float tl[3], br[3];
    Shell_TransformCorner(topLeft, tl);
    Shell_TransformCorner(bottomRight, br);
    const float st0[2] = {0.0f, 0.0f}, st1[2] = {1.0f, 1.0f};
    DrawQuad(&material, tl, br, st0, st1, color);
}

void Shell_DrawTexturedRect(const float topLeft[3], const float bottomRight[3], const float uv0[3],
                            const float uv1[3], uint32_t color, ZkTexture* texture)
{
    DrawTextured(topLeft, bottomRight, uv0, uv1, color, texture, false, 1.0f);
}

void Shell_SetScaleTranslate(float m[16], float sx, float sy, float x, float y)
{
    // Every fifth element is the diagonal, which gives an identity matrix. The translation goes in
    // elements 12 and 13, so a point maps to x * sx + m[12] and y * sy + m[13].
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    m[0] = sx;
    m[5] = sy;
    m[12] = x;
    m[13] = y;
}

void Shell_DrawWholeTexture(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color, ZkTexture* texture)
{
    // Tested here as well as in DrawTextured because the size is read from the texture before that
    // call.
    if (!texture)
        return;
    const float tl[3] = {float(x0), float(y0), 0.0f};
    const float br[3] = {float(x1), float(y1), 0.0f};
    const float uv0[3] = {0.0f, 0.0f, 0.0f};
    const float uv1[3] = {float(texture->width), float(texture->height), 0.0f};
    Shell_DrawTexturedRect(tl, br, uv0, uv1, color, texture);
}

void Shell_DrawTexturedRectAlpha(const float topLeft[3], const float bottomRight[3], const float uv0[3],
                                 const float uv1[3], uint32_t color, ZkTexture* texture, float alpha)
{
    DrawTextured(topLeft, bottomRight, uv0, uv1, color, texture, true, alpha);
}

// ---------------------------------------------------------------------------
// Layers

void Shell_DrawLayers(ShellObject* shell, ShellScreen* screen)
{
    if (!screen || !screen->layers)
        return;
    for (int i = 0; i < screen->layerCount; ++i) {
        ShellLayer* layer = &screen->layers[i];
        // A callback replaces the drawing entirely: neither the hook, the event nor the built-in
        // drawing runs for this layer.
        if (layer->drawCallback) {
            layer->drawCallback(layer);
            continue;
        }
        // A non-zero return from the hook means the layer has been handled; zero lets it go on to
        // the steps below.
        if (shell && shell->layerDrawHook && shell->layerDrawHook(layer))
            continue;
        // The event goes to the top of the shell's stacks, not to the screen argument, and carries
        // the layer's index. An answer of exactly 1 suppresses the built-in drawing.
        if (layer->custom && shell &&
            Shell_SendLayerEvent(ShellStack_GetTop(&shell->stacks), SHELL_EVENT_DRAW_LAYER, i) == 1)
            continue;
        Shell_DrawLayer(shell, layer);
    }
}

void Shell_DrawLayer(ShellObject* shell, ShellLayer* layer)
{
    if (!layer)
        return;
    switch (layer->type) {
    case SHELL_LAYER_COLORRECT:
        Shell_DrawLayerRect(layer);
        break;
    case SHELL_LAYER_TEXTURE:
        Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
        break;
    case SHELL_LAYER_TEXT:
        Shell_DrawLayerText(layer, nullptr);
        break;
    // The scene's view lives in the shell, so without a shell this layer is skipped while the
    // other types still draw.
    case SHELL_LAYER_SCENE:
        if (shell)
            Shell_DrawScene(layer->scene, &shell->sceneView);
        break;
    case SHELL_LAYER_GRID:
        ShellGrid_Draw(layer->grid);
        break;
    case SHELL_LAYER_SLIDER:
        ShellSlider_Draw(layer->slider);
        break;
    case SHELL_LAYER_TEXTBOX:
        ShellTextBox_Draw(layer->textBox);
        break;
    case SHELL_LAYER_EDITBOX:
        ShellEditBox_Draw(layer->editBox);
        break;
    case SHELL_LAYER_TEXTBAR:
        ShellTextBar_Draw(layer->textBar);
        break;
    default:
        Game_DebugPrintf("Warning: Unknown layer type %d\n", int(layer->type));
        break;
    }
}

// The layer must not be null: it is read at once, and the callers here test it first. An unknown
// profile type is logged and drawn opaque white, so it stays visible.
uint32_t Shell_GetLayerColor(const ShellLayer* layer)
{
    switch (layer->ProfileType) {
    case SHELL_PROFILE_NORMAL:
        return layer->color;
    case SHELL_PROFILE_INDEXED:
        return Shell_GetProfileTableColor(layer->ColorIndex);
    case SHELL_PROFILE_SHELL:
        return Shell_GetProfileColor();
    default:
        Game_DebugPrintf("Shell_GetLayerColor() error: Invalid profile type %d\n", int(layer->ProfileType));
        return kOpaqueWhite;
    }
}

void Shell_DrawLayerRect(ShellLayer* layer) { Shell_DrawLayerRectColor(layer, 0); }

// A colour of 0 means "use the layer's own", so fully transparent black can't be requested through
// this parameter.
void Shell_DrawLayerRectColor(ShellLayer* layer, uint32_t color)
{
    if (!layer)
        return;
    Shell_DrawRect(layer->topLeft, layer->bottomRight, color ? color : Shell_GetLayerColor(layer));
}

// Needs a texture on the layer itself. To draw a layer that has none with a substitute, call
// Shell_DrawLayerTextureEx directly.
void Shell_DrawLayerTexture(ShellLayer* layer, const float* topLeft, const float* bottomRight, uint32_t color)
{
    if (!layer || !layer->texture)
        return;
    Shell_DrawLayerTextureEx(layer, topLeft, bottomRight, nullptr, nullptr, color, nullptr);
}

void Shell_DrawLayerTextureEx(ShellLayer* layer, const float* topLeft, const float* bottomRight, const float* uv0,
                              const float* uv1, uint32_t color, ZkTexture* texture)
{
    // Each null or zero argument falls back on its own: corners, colour and texture to the
    // layer's, the texel window to the whole of the chosen texture.
    if (!layer)
        return;
    ZkTexture* tex = texture ? texture : layer->texture;
    if (!tex)
        return;
    const float* tl = topLeft ? topLeft : layer->topLeft;
    const float* br = bottomRight ? bottomRight : layer->bottomRight;
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const float whole[3] = {float(tex->width), float(tex->height), 0.0f};
    const float* u0 = uv0 ? uv0 : zero;
    const float* u1 = uv1 ? uv1 : whole;
    const uint32_t c = color ? color : Shell_GetLayerColor(layer);
    // The natural size is one pixel per texel, cut to whole pixels: a window from 16 to 80 draws
    // 64 wide whatever the layer's right edge says. Modes 0 and 2 use it, modes 1 and 3 stretch to
    // the bottom-right corner, and 2 and 3 add the layer's alpha.
    const float dx = float(int(u1[0] - u0[0])), dy = float(int(u1[1] - u0[1]));
    const float natural[3] = {tl[0] + dx, tl[1] + dy, 0.0f};
    switch (layer->textureMode) {
    case 0:
        Shell_DrawTexturedRect(tl, natural, u0, u1, c, tex);
        break;
    case 1:
        Shell_DrawTexturedRect(tl, br, u0, u1, c, tex);
        break;
    case 2:
        Shell_DrawTexturedRectAlpha(tl, natural, u0, u1, c, tex, layer->textureAlpha);
        break;
    case 3:
        Shell_DrawTexturedRectAlpha(tl, br, u0, u1, c, tex, layer->textureAlpha);
        break;
    case 4: {
        // A window cut at the texture's edge.
        float w = float(int(layer->bottomRight[0] - u0[0]));
        float h = float(int(layer->bottomRight[1] - u0[1]));
        w = w < float(tex->width) ? w : float(tex->width);
        h = h < float(tex->height) ? h : float(tex->height);
        const float end[3] = {tl[0] + w, tl[1] + h, 0.0f};
        const float window[3] = {u0[0] + w, u0[1] + h, 0.0f};
        Shell_DrawTexturedRect(tl, end, u0, window, c, tex);
        break;
    }
    default:
        break;
    }
}

void Shell_DrawLayerText(ShellLayer* layer, const char* text) { Shell_DrawLayerTextColor(layer, text, 0); }

void Shell_DrawLayerTextColor(ShellLayer* layer, const char* text, uint32_t color)
{
    if (!layer || !layer->font || !TextOf(layer, text))
        return;
    ZkTextState state;
    InitLayerTextState(&state, layer, color ? color : layer->fontColor);
    uint32_t justify = kZkJustifyLeft;
    float x = layer->topLeft[0];
    if (layer->justification == SHELL_JUSTIFY_RIGHT) {
        justify = kZkJustifyEndAtPen;
        x = layer->bottomRight[0];
    } else if (layer->justification == SHELL_JUSTIFY_CENTRE) {
        justify = kZkJustifyCentreOnPen;
        // The half width is an integer division, so a layer 101 wide puts its pen 50 pixels in and
        // the text doesn't start from a half pixel.
        x = layer->topLeft[0] + float(Shell_GetLayerWidth(layer) / 2);
    }
    ZkText_SetJustify(&state, justify);
    // Truncated before and after the offset is added, so the pen lands on a whole pixel. With x
    // 100.7 and offset 0.5 it is 100; adding first would give 101.
    const float penX = float(int(float(int(x)) + gs_drawOffset[0]));
    // Lifts the pen by the part of the font below its baseline: height 20 and ascent 16 move the
    // text up 4 pixels.
    const float descent = float(ZkFont_GetHeight(layer->font) - ZkFont_GetAscent(layer->font));
    const float penY = float(int(float(int(layer->topLeft[1] - descent)) + gs_drawOffset[1]));
    float m[16];
    PlaceText(&state, m, layer->fontScaleX, layer->fontScaleY, penX, penY);
    ZkText_Draw(&state, TextOf(layer, text));
}

void Shell_DrawLayerTextWrapped(ShellLayer* layer, const char* text)
{
    if (!layer || !layer->font || !TextOf(layer, text))
        return;
    ZkTextState state;
    InitLayerTextState(&state, layer, layer->fontColor);
    const float px = layer->topLeft[0] + gs_drawOffset[0], py = layer->topLeft[1] + gs_drawOffset[1];
    // A scale of 0 is read as 1 because the box size is divided by it below.
    const float sx = layer->fontScaleX != 0.0f ? layer->fontScaleX : 1.0f;
    const float sy = layer->fontScaleY != 0.0f ? layer->fontScaleY : 1.0f;
    // The text is wrapped in unscaled units, so the box shrinks by the scale that the transform
    // later restores. A layer 200 wide at scale 2 wraps at 100.
    const int w = int(float(Shell_GetLayerWidth(layer)) / sx), h = int(float(Shell_GetLayerHeight(layer)) / sy);
    ZkText_SetClipRect(&state, int16_t(px), int16_t(px + float(w)), int16_t(py), int16_t(py + float(h)));
    uint32_t justify = kZkJustifyClipLeft;
    if (layer->justification == SHELL_JUSTIFY_RIGHT)
        justify = kZkJustifyClipRight;
    else if (layer->justification == SHELL_JUSTIFY_CENTRE)
        justify = kZkJustifyClipCentre;
    ZkText_SetJustify(&state, justify);
    // Scaled about p: the clip box stays where the layer is.
    float m[16];
    if (sx != 1.0f || sy != 1.0f) {
        // The translation cancels the shift that scaling causes at the corner. With px 50 and sx 2
        // it is -50, so 50 maps to 50 and the box's right edge at 150 maps to 250, the layer's
        // full 200 pixels.
        Shell_SetScaleTranslate(m, sx, sy, px - sx * px, py - sy * py);
        ZkText_SetTransform(&state, m);
    }
    ZkText_DrawWrapped(&state, TextOf(layer, text));
}

void Shell_DrawTextCentered(const char* text, float x, float y, uint32_t color, ZkFont* font, float scale)
{
    if (!text || !font)
        return;
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetVerticalAlign(&state, 0);
    ZkText_SetShadowMode(&state, 0);
    ZkText_SetFont(&state, font);
    ZkText_SetColor(&state, color);
    ZkText_SetJustify(&state, kZkJustifyClipCentre);
    // Centring takes the middle of the clip box, so a box reaching 100 to each side of x puts the
    // text on x. The shared draw offset isn't applied here.
    ZkText_SetClipRect(&state, int16_t(x - 100.0f), int16_t(x + 100.0f), int16_t(y), int16_t(y + 1.0f));
    float m[16];
    if (scale != 1.0f) {
        // Stretches the height alone, and about the origin, since no translation is given.
        Shell_SetScaleTranslate(m, 1.0f, scale, 0.0f, 0.0f);
        ZkText_SetTransform(&state, m);
    }
    ZkText_SetY(&state, y);
    ZkText_Draw(&state, text);
    ZkView_Apply(&kept);
}

void Shell_DrawScene(ZkScene* scene, ZkView* view)
{
    if (!scene)
        return;
    // The view in force is kept and put back, so layers after the scene are drawn with the view
    // they had before it.
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkView_Apply(view);
    ZkScene_Draw(scene);
    ZkView_Apply(&kept);
}

// ---------------------------------------------------------------------------
// Background and meter

void Shell_SetBackgroundTextures(ZkTexture* bg, ZkTexture* bg2)
{
    gs_bgTexture = bg;
    gs_bg2Texture = bg2;
}

namespace {

// One strip over the whole screen, untouched by the draw transform; the
// rows repeat.
void DrawBackgroundStrip(ZkTexture* texture, float row0, float row1, float columns, uint32_t color)
{
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    // Columns are clamped but rows wrap. The scroll offsets depend on the wrapping, as they run
    // past the texture's end and also below zero.
    ZkMaterial_SetRepeatU(&material, 0);
    ZkMaterial_SetRepeatV(&material, 1);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestNearOrEqual);
    // Adds to what is on the screen, so both strips show over the darkened base whichever is drawn
    // first.
    ZkMaterial_SetBlendMode(&material, kZkBlendAdditive);
    const float tl[3] = {0.0f, 0.0f, 0.0f}, br[3] = {640.0f, 448.0f, 0.0f};
    const float uv0[3] = {0.0f, row0, 0.0f}, uv1[3] = {columns, row1, 0.0f};
    float st0[2], st1[2];
    ToTexture(texture, uv0, st0);
    ToTexture(texture, uv1, st1);
    DrawQuad(&material, tl, br, st0, st1, color);
}

} // namespace

void Shell_DrawBackground(const ShellScreen* screen)
{
    if (!screen || !gs_bgTexture || !gs_bg2Texture)
        return;
    // The base is the profile colour with each channel cut to a third and alpha at 0x80:
    // 0x80306090 becomes 0x80102030. It has to be drawn before the strips, which add their light
    // to it.
    const uint32_t c = Shell_GetScreenProfileColor(screen);
    const uint32_t dim = ((c & 0xffu) / 3) | (((c >> 8) & 0xffu) / 3) << 8 | (((c >> 16) & 0xffu) / 3) << 16 |
                         0x80000000u;
    const float tl[3] = {0.0f, 0.0f, 0.0f}, br[3] = {640.0f, 448.0f, 0.0f};
    Shell_DrawRect(tl, br, dim);
    // Never 0, because it is the divisor of the scroll steps below. Both strips take their row and
    // column span from the first texture.
    const int height = gs_bgTexture->height ? int(gs_bgTexture->height) : 1;
    const float columns = float(gs_bgTexture->width);
    DrawBackgroundStrip(gs_bgTexture, float(gs_stripOffset1), float(gs_stripOffset1 + height), columns, c);
    DrawBackgroundStrip(gs_bg2Texture, float(gs_stripOffset2), float(gs_stripOffset2 + height), columns, c);
    // Progress is counted in calls, not in time, so the speed follows how often the background is
    // drawn. Eight calls move the first strip 4 rows and the second 2.
    if (gs_stripCounter % 2 == 0)
        gs_stripOffset1 = (gs_stripOffset1 + 1) % height;
    // The remainder keeps the sign, so this offset runs down through 0 to -(height - 1) and then
    // back to 0. With repeating rows -height and 0 look the same, so the jump doesn't show.
    if (gs_stripCounter % 4 == 0)
        gs_stripOffset2 = (gs_stripOffset2 - 1) % height;
    ++gs_stripCounter;
}

// The pointers found here are kept until the next call. A texture that isn't found leaves its part
// of the meter undrawn.
void Shell_LoadMeterTextures()
{
    gs_meterTexture = FindMeterTexture("interestmeter");
    gs_meterShineTexture = FindMeterTexture("cmetershine");
}

// Both corner arrays are changed in place, so the caller must pass copies if it needs its
// rectangle afterwards. How far they change depends on how far the drawing gets.
void Shell_DrawMeter(float topLeft[3], float bottomRight[3], float fraction)
{
    const float height = bottomRight[1] - topLeft[1];
    // Moves the top edge down to centre a 12-pixel meter: a box 20 high starts 4 lower. The bottom
    // edge stays as given for the shine.
    if (height > kMeterHeight)
        topLeft[1] += (height - kMeterHeight) / 2.0f;
    if (gs_meterShineTexture) {
        const float uv0[3] = {0.0f, 0.0f, 0.0f}, uv1[3] = {96.0f, 12.0f, 0.0f};
        Shell_DrawTexturedRect(topLeft, bottomRight, uv0, uv1, kOpaqueWhite, gs_meterShineTexture);
    }
    if (fraction > 1.0f)
        fraction = 1.0f;
    // Written as a negated test so that a NaN fraction also stops here, before it reaches the
    // integer conversions.
    if (!gs_meterTexture || !(fraction > 0.0f))
        return;
    const float w = bottomRight[0] - topLeft[0] - 2.0f;
    topLeft[0] += 1.0f;
    topLeft[1] += 1.0f;
    bottomRight[1] = topLeft[1] + 9.0f;
    // The bar sits one pixel inside the frame and is 9 high. A box 100 wide leaves 98, so a
    // fraction of 0.5 fills 49 pixels.
    bottomRight[0] = topLeft[0] + float(int(w * fraction));
    const float uv0[3] = {0.0f, 0.0f, 0.0f};
    // The texture is cut by the same fraction as the bar, so a rising value uncovers more of the
    // picture instead of stretching it.
    const float uv1[3] = {float(int(float(gs_meterTexture->width) * fraction)), float(gs_meterTexture->height), 0.0f};
    Shell_DrawTexturedRect(topLeft, bottomRight, uv0, uv1, kOpaqueWhite, gs_meterTexture);
}

// ---------------------------------------------------------------------------
// Layer queries and callbacks

// Descriptions are outside data: a coordinate past any screen is held at
// 2^24 pixels so that it converts and sums without overflow.
int Shell_ToPixel(float v)
{
    constexpr float kLimit = 16777216.0f;
    // The negated test also catches NaN, which then fails v < 0 and returns 0. Other values are
    // cut toward zero: 100.9 gives 100 and -100.9 gives -100.
    if (!(v > -kLimit))
        return v < 0.0f ? -int(kLimit) : 0;
    return v < kLimit ? int(v) : int(kLimit);
}

int Shell_GetLayerWidth(const ShellLayer* layer)
{
    if (!layer) {
        Game_DebugPrintf("Shell error: NULL layer in Shell_GetLayerWidth()\n");
        return 0;
    }
    // Negative when the right edge lies left of the left one; callers get that value unchanged.
    return Shell_ToPixel(layer->bottomRight[0] - layer->topLeft[0]);
}

int Shell_GetLayerHeight(const ShellLayer* layer)
{
    if (!layer) {
        Game_DebugPrintf("Shell error: NULL layer in Shell_GetLayerHeight()\n");
        return 0;
    }
    return Shell_ToPixel(layer->bottomRight[1] - layer->topLeft[1]);
}

const char* Shell_GetLayerText(const ShellLayer* layer) { return layer ? layer->text : nullptr; }

// Stores the pointer without copying, so the string must live as long as the layer may draw it.
void Shell_SetLayerText(ShellLayer* layer, const char* text)
{
    if (layer)
        layer->text = text;
}

ShellLayer* Shell_FindLayer(ShellScreen* screen, const char* name)
{
    if (!name) {
        Game_DebugPrintf("Shell warning: Couldn't find layer with NULL custom name\n");
        return nullptr;
    }
    for (int i = 0; screen && screen->layers && i < screen->layerCount; ++i) {
        ShellLayer* layer = &screen->layers[i];
        // Case is ignored and the first match wins, so a second layer with the same name can't be
        // reached this way. Layers without a name are passed over.
        if (layer->customName && ZkString_CompareInsensitive(layer->customName, name) == 0)
            return layer;
    }
    Game_DebugPrintf("Shell warning: Couldn't find layer with custom name '%s'\n", name);
    return nullptr;
}

void Shell_SetLayerCallBack(ShellLayer* layer, void (*callback)(ShellLayer* layer))
{
    if (!layer) {
        Game_DebugPrintf("Shell warning: pLayer == NULL in Shell_SetLayerCallBack()\n");
        return;
    }
    // Null is accepted and gives the layer back to the other ways of drawing it.
    layer->drawCallback = callback;
}

void Shell_SetLayerCallBacks(ShellScreen* screen, const ShellLayerCallBackEntry* map)
{
    if (!map)
        return;
    // An entry lacking either its name or its callback ends the table, so a table can't be used to
    // clear a callback.
    for (int i = 0; map[i].customName && map[i].callback; ++i) {
        // Entries 0 to 999 have been installed by the time this stops the walk, and they stay
        // installed.
        if (i >= kMaxCallBackEntries) {
            Game_DebugPrintf("Shell error: pMap is not NULL-terminated in screen %d\n", screen ? int(screen->id) : -1);
            return;
        }
        // A name that isn't on the screen yields a null layer, which is logged and skipped, and
        // the walk goes on with the next entry.
        Shell_SetLayerCallBack(Shell_FindLayer(screen, map[i].customName), map[i].callback);
    }
}
