/*
 * Draws the menu decorations: gradient boxes, bevelled and framed boxes, gauges, list bands and
 * headers, scroll bars, rating meters and icons. Most drawing functions set up a material on the
 * stack with InitMaterial and build their shapes from Quad, Triangle or TexturedRect, with texts
 * going through InitText. Since the materials ignore the depth test, the order of the draw calls
 * decides what covers what, so back parts are drawn before front parts. The state kept between
 * calls is s_menu, the background scenes and fonts that Menu_Init fills and Menu_Shutdown clears.
 */
#include "Game/shell/ShellMenuDraw.h"

#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/ShellLayerDraw.h"

namespace {

constexpr int kAlphaTestGreater = 6;

// Non-owning pointers to items found in loaded packages; null means not found. The fonts are
// retried on use through TitleFont and FrameTitleFont, but a background missed by Menu_Init stays
// null until Menu_Init runs again.
struct MenuState {
    ZkScene* background;
    ZkScene* greenBackground;
    ZkFont* titleFont;
    ZkFont* frameTitleFont;
};
MenuState s_menu = {};

ZkFont* FindHelpFont() { return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")); }

// The fonts are looked up again while missing: a package loaded after the
// start-up call still serves them.
ZkFont* TitleFont()
{
    if (!s_menu.titleFont)
        s_menu.titleFont = FindHelpFont();
    return s_menu.titleFont;
}

ZkFont* FrameTitleFont()
{
    if (!s_menu.frameTitleFont)
        s_menu.frameTitleFont = FindHelpFont();
    return s_menu.frameTitleFont;
}

// Finds a scene by name and prepares it in place: the flag and the white material colours are
// written to the found item itself, not to a copy. Returns null when the scene is missing, which
// the callers store as it is.
ZkScene* FindBackground(const char* name)
{
    ZkScene* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), name));
    if (scene) {
        scene->flags |= kZkSceneLoop;
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        ZkScene_SetMaterialColors(scene, white);
    }
    return scene;
}

// Replaces the top byte of a colour and keeps the lower three: WithAlpha(0x00000a41, 0x5a) gives
// 0x5a000a41. The shift binds tighter than the or. Alpha must fit in a byte, as higher bits are
// shifted out and lost.
uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (color & 0x00ffffffu) | alpha << 24; }

// The shapes draw in the order given, in the main list and without a depth
// test, so what a caller draws later (the texts above all) lies on top.
// Opaque shapes write depth unless told not to.
enum DepthWrites { kDepthWritesOfBlend, kDepthWritesOff };
// A texture with alpha switches the material to blending, still in order.
void InitMaterial(ZkMaterial* m, int blendMode, DepthWrites writes = kDepthWritesOfBlend,
                  ZkTexture* texture = nullptr)
{
    ZkMaterial_Init(m);
    ZkMaterial_SetBlendMode(m, blendMode);
    // Set after the blend mode, because a texture with alpha changes the blending; in the other
    // order the requested mode would undo that switch.
    if (texture)
        ZkMaterial_SetTexture(m, texture);
    ZkMaterial_SetAlphaTest(m, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(m, 0.0f);
    ZkMaterial_SetDepthTest(m, kZkDepthTestAlways);
    // Has to follow the blend mode, which brings its own depth writing; kDepthWritesOfBlend leaves
    // that as it is.
    if (writes == kDepthWritesOff)
        ZkMaterial_SetDepthWrite(m, 0);
    ZkMaterial_SetSortLayer(m, 0);
}

struct Corner {
    float x, y;
    uint32_t color;
};

// One batch: corners top-left, top-right, bottom-left, bottom-right.
void Quad(ZkMaterial* m, const Corner& tl, const Corner& tr, const Corner& bl, const Corner& br, float z)
{
    ZkPrim_Begin(m);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    // The colour applies to the vertices that follow it, so it is set before each corner.
    ZkPrim_SetColor(tl.color);
    ZkPrim_Vertex(tl.x, tl.y, z);
    ZkPrim_SetColor(tr.color);
    ZkPrim_Vertex(tr.x, tr.y, z);
    ZkPrim_SetColor(bl.color);
    ZkPrim_Vertex(bl.x, bl.y, z);
    ZkPrim_SetColor(br.color);
    ZkPrim_LastVertex(br.x, br.y, z);
    ZkPrim_End();
}

// A strip of three vertices is a single triangle, in one colour since the colour is set once
// before them.
void Triangle(ZkMaterial* m, const float a[2], const float b[2], const float c[2], float z, uint32_t color)
{
    ZkPrim_Begin(m);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(color);
    ZkPrim_Vertex(a[0], a[1], z);
    ZkPrim_Vertex(b[0], b[1], z);
    ZkPrim_LastVertex(c[0], c[1], z);
    ZkPrim_End();
}

// Colours come in Quad's corner order: top-left, top-right, bottom-left, bottom-right. Nothing
// sorts the coordinates, so x1 must not be below x0, nor y1 below y0, if the shape is to keep its
// orientation.
void Rect(ZkMaterial* m, float x0, float y0, float x1, float y1, float z, uint32_t tl, uint32_t tr, uint32_t bl,
          uint32_t br)
{
    Quad(m, {x0, y0, tl}, {x1, y0, tr}, {x0, y1, bl}, {x1, y1, br}, z);
}

void FlatRect(ZkMaterial* m, float x0, float y0, float x1, float y1, float z, uint32_t color)
{
    Rect(m, x0, y0, x1, y1, z, color, color, color, color);
}

// Left to right colour, or top to bottom.
void HGradient(ZkMaterial* m, float x0, float y0, float x1, float y1, float z, uint32_t left, uint32_t right)
{
    Rect(m, x0, y0, x1, y1, z, left, right, left, right);
}

void VGradient(ZkMaterial* m, float x0, float y0, float x1, float y1, float z, uint32_t top, uint32_t bottom)
{
    Rect(m, x0, y0, x1, y1, z, top, top, bottom, bottom);
}

// A colour at a position of a horizontal ramp.
struct Stop {
    float x;
    uint32_t color;
};

// A row of quads running linearly between neighbouring stops.
void Ramp(ZkMaterial* m, const Stop* stops, int count, float y0, float y1, float z)
{
    for (int i = 0; i + 1 < count; ++i)
        HGradient(m, stops[i].x, y0, stops[i + 1].x, y1, z, stops[i].color, stops[i + 1].color);
}

// A band's extended span: 32 pixels beyond the list on both sides.
struct Span {
    float left, width;
    // Places k, measured on a layout 640 units wide, in the span. For a list from 0 to 576 the
    // span starts at -32 and is 640 wide, so At(30) is -2; a list twice as wide spreads the stops
    // further apart but keeps their proportions.
    float At(float k) const { return left + width * k / 640.0f; }
    float Right() const { return left + width; }
};
// The extra 64 pixels of width are the 32 on the left plus the 32 on the right.
Span SpanOf(float left, float right) { return {left - 32.0f, right - left + 64.0f}; }

void InitText(ZkTextState* ts, ZkFont* font, uint32_t color, int shadow, uint32_t justify, float x, float y, float z)
{
    // Comes first, as the setters below fill in the state that it prepares.
    ZkText_Init(ts);
    ZkText_SetFont(ts, font);
    ZkText_SetColor(ts, color);
    ZkText_SetShadowMode(ts, uint32_t(shadow));
    ZkText_SetJustify(ts, justify);
    ZkText_SetPosition(ts, x, y, z);
}

// Null and empty strings count the same, so callers can pass either for a line they do not want.
bool HasText(const ZkWChar* text) { return text && text[0]; }

// The lit part of a track from a0 to a1 for first..last of min..max: a range
// without length shows everything, values outside the range stop at its
// ends (unchecked, they would divide by zero or run past the arrows).
struct TrackPart {
    float from, to;
};
// Maps linearly and clamps. With a track from 20 to 120 and a range of 0..10, first 2 and last 5
// light 40 to 70. `last` is a position rather than an inclusive row: it must equal max for the lit
// part to reach the end. The two ends are not swapped when first is above last.
TrackPart LitPart(float a0, float a1, int min, int max, int first, int last)
{
    // Also takes in a reversed range, so the division below has a positive divisor.
    if (max <= min)
        return {a0, a1};
    const auto at = [&](int v) {
        float f = float(v - min) / float(max - min);
        f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
        return a0 + (a1 - a0) * f;
    };
    return {at(first), at(last)};
}

// The outer colour serves the arrow outlines, the track's border lines and its lit part; the inner
// one fills the arrows, and the dark one covers the unlit track.
constexpr uint32_t kScrollOuter = 0x500550aau;
constexpr uint32_t kScrollInner = 0x5073e6ffu;
constexpr uint32_t kScrollDark = 0x32141414u;

// The textured quad of a region of a texture; (u, v) of `rect` at the
// corners of x0..x1, y0..y1.
void TexturedRect(ZkMaterial* m, float x0, float y0, float x1, float y1, float z, const float rect[4],
                  uint32_t color)
{
    const float topLeft[3] = {x0, y0, z};
    const float bottomRight[3] = {x1, y1, z};
    ZkPrim_Begin(m);
    ZkPrim_SetColor(color);
    ZkPrim_QuadStrip(topLeft, bottomRight, rect);
    ZkPrim_End();
}

} // namespace

// ---------------------------------------------------------------------------
// Module

void Menu_Init()
{
    // Clears pointers from an earlier run first. The packages holding the backgrounds should be
    // loaded by now, since nothing looks the scenes up again later.
    ZkMem_Set(&s_menu, 0, sizeof s_menu);
    s_menu.background = FindBackground("MenuBackground");
    s_menu.greenBackground = FindBackground("MenuBackgroundGreen");
    s_menu.titleFont = FindHelpFont();
    s_menu.frameTitleFont = FindHelpFont();
}

// Forgets the scenes and fonts, whose packages may go after it.
void Menu_Shutdown() { ZkMem_Set(&s_menu, 0, sizeof s_menu); }

// Both scenes advance on every call, whichever is being shown, so changing between them does not
// find one standing still.
void Menu_UpdateBackgrounds(float seconds)
{
    if (s_menu.background)
        ZkScene_AdvanceTime(s_menu.background, seconds);
    if (s_menu.greenBackground)
        ZkScene_AdvanceTime(s_menu.greenBackground, seconds);
}

// Returns null when the scene was not found or after Menu_Shutdown, so the caller has to check.
ZkScene* Menu_GetBackground(int green) { return green ? s_menu.greenBackground : s_menu.background; }

// ---------------------------------------------------------------------------
// Boxes

void Shell_DrawGradientRect(const float topLeft[3], const float bottomRight[3], uint32_t c0, uint32_t c1,
                            uint32_t c2, uint32_t c3)
{
    // The corners pass through the Shell's pivot, scale and offset, unlike in the overload below.
    // The transformed top-left depth is used for the whole quad; the depth of bottomRight has no
    // effect.
    ZkMaterial material;
    InitMaterial(&material, kZkBlendAlpha);
    float tl[3], br[3];
    Shell_TransformCorner(topLeft, tl);
    Shell_TransformCorner(bottomRight, br);
    // The stored depth of each corner, as the Shell places it.
    Quad(&material, {tl[0], tl[1], c0}, {br[0], tl[1], c1}, {tl[0], br[1], c2}, {br[0], br[1], c3}, tl[2]);
}

// Takes a position and a size instead of two corners and draws them as given, without
// Shell_TransformCorner, so the global draw offset and scale do not move it.
void Shell_DrawGradientRect(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, float x, float y, float z,
                            float width, float height)
{
    ZkMaterial material;
    InitMaterial(&material, kZkBlendAlpha);
    Rect(&material, x, y, x + width, y + height, z, c0, c1, c2, c3);
}

void Menu_DrawTextureRegionShadowed(const float centre[3], ZkTexture* texture, int blendMode, const float rect[4])
{
    if (!texture)
        return;
    // The shadow lies behind the region, so it goes first.
    const float scale = Shell_GetTextureRegionScale();
    // Two pixels right and down, and slightly deeper than the region.
    const float shadow[3] = {centre[0] + 2.0f, centre[1] + 2.0f, centre[2] + 0.1f};
    // The region scale is shared state: the shadow is drawn at scale 1, then the caller's scale is
    // put back for the region itself. Leaving out the restore would change this region and later
    // ones.
    Shell_SetTextureRegionScale(1.0f);
    Shell_DrawTextureRegionColor(shadow, texture, blendMode, 0x80000000u, rect);
    Shell_SetTextureRegionScale(scale);
    Shell_DrawTextureRegion(centre, texture, blendMode, rect);
}

// `a` colours the top and left edges, `b` the bottom and right ones. The bottom edge lies below y
// + height, so with y 100 and height 28 it covers 128 to 130 and the box takes up 30 pixels in
// all. Allow for those two pixels when stacking boxes.
void Menu_DrawBevelBox(uint32_t fill, uint32_t a, uint32_t b, float x, float y, float z, float width, float height)
{
    // Too narrow for a 2 pixel edge. Menu_DrawGauge relies on this to show no inner box at or near
    // fraction 0.
    if (width < 2.0f)
        return;
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha);
    // A fill of 0 leaves the inside untouched, giving edges only.
    if (fill)
        FlatRect(&m, x + 2.0f, y + 2.0f, x + width - 2.0f, y + height - 2.0f, z, fill);
    FlatRect(&m, x, y, x + width, y + 2.0f, z, a);
    FlatRect(&m, x, y, x + 2.0f, y + height, z, a);
    FlatRect(&m, x, y + height, x + width, y + height + 2.0f, z, b);
    FlatRect(&m, x + width - 2.0f, y, x + width, y + height, z, b);
}

void Menu_DrawGauge(uint32_t fill1, uint32_t a1, uint32_t b1, uint32_t fill2, uint32_t a2, uint32_t b2, float x,
                    float y, float z, float width, float height, float fraction)
{
    // Keeps the inner box within the outer one. With width 104, fraction 0.25 gives an inner width
    // of (104 - 4) * 0.25 = 25, and anything under 0.02 comes out below 2 and is not drawn.
    fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    // The outer box goes first and a little deeper, so the inner one covers it.
    Menu_DrawBevelBox(fill1, a1, b1, x, y, z + 0.01f, width, height);
    Menu_DrawBevelBox(fill2, a2, b2, x + 2.0f, y + 2.0f, z, (width - 4.0f) * fraction, height - 4.0f);
}

void Menu_DrawFramedBox(uint32_t fill, uint32_t outer, uint32_t inner, float x, float y, float z, float width,
                        float height)
{
    ZkMaterial inside;
    // An alpha of 0x80 counts as fully opaque here, so that fill needs no blending; other alphas
    // blend with what lies behind.
    InitMaterial(&inside, (fill >> 24) == 0x80u ? kZkBlendOpaque : kZkBlendAlpha);
    FlatRect(&inside, x + 3.0f, y + 3.0f, x + width - 3.0f, y + height - 3.0f, z + 1.0f, fill);
    ZkMaterial frame;
    InitMaterial(&frame, kZkBlendOpaque);
    const float r = x + width, b = y + height;
    // Each side is a trapezoid 3 pixels thick whose slanted ends meet the next side's at the
    // corners, so the sides do not overlap. The order is top, right, bottom, left.
    Quad(&frame, {x, y, outer}, {r, y, outer}, {x + 3.0f, y + 3.0f, inner}, {r - 3.0f, y + 3.0f, inner}, z);
    Quad(&frame, {r - 3.0f, y + 3.0f, outer}, {r, y, inner}, {r - 3.0f, b - 3.0f, inner}, {r, b, outer}, z);
    Quad(&frame, {x + 3.0f, b - 3.0f, outer}, {r - 3.0f, b - 3.0f, outer}, {x, b, outer}, {r, b, inner}, z);
    Quad(&frame, {x, y, outer}, {x + 3.0f, y + 3.0f, inner}, {x, b, inner}, {x + 3.0f, b - 3.0f, outer}, z);
}

void Menu_DrawScreenTitle(const ZkWChar* text)
{
    // Only null is caught; an empty title passes on to the text drawing.
    if (!text)
        return;
    ZkTextState ts;
    // TitleFont rather than the stored pointer, so a font that was missing at start-up is looked
    // up again here.
    InitText(&ts, TitleFont(), 0x8082e6e6u, 1, kZkJustifyEndAtPen, 594.0f, 90.0f, 1.0f);
    ZkText_DrawW(&ts, text);
}

// ---------------------------------------------------------------------------
// List decorations

float Menu_DrawListRowBands(int active, int fixedRows, int selected, float h, float gap, float left, float right,
                            float top, float bottom, float z)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    const Span s = SpanOf(left, right);
    // Dropping the fraction starts the bands on a whole pixel.
    float y = float(int(top));
    // Bands that would not move down (no height, or too small to move y)
    // would never reach the bottom.
    const float step = h + gap;
    // Written as a negation so that a step that is not a number also leaves here.
    if (!(step > 0.0f))
        return y + h;
    int line = 0;
    // The fixed rows need room for the gap as well as the band; the plain loop below asks for the
    // band alone, so it may still fill a last slot that this one refused. `line` and `y` carry
    // over, so row numbers run on through both loops.
    for (; line < fixedRows && y + h + gap < bottom && y + step > y; ++line, y += step) {
        // Leaves the selected row free of a band. `continue` still advances line and y, so the
        // later rows keep their places. An inactive list keeps the band on a fixed row, while the
        // plain loop leaves the gap either way.
        if (active && line == selected)
            continue;
        const Stop body[] = {{s.left, 0x00782d11u}, {s.At(30), 0x5a782d11u}, {s.At(572), 0x5a782d11u},
                             {s.At(612), 0x00782d11u}};
        Ramp(&m, body, 4, y + 2.0f, y + h, z);
        const Stop lines[] = {{s.left, 0x32b9e50bu}, {s.At(481), 0x32b9e50bu}, {s.At(612), 0x00b9e50bu}};
        Ramp(&m, lines, 3, y, y + 2.0f, z);
        Ramp(&m, lines, 3, y + h - 2.0f, y + h, z);
    }
    for (; y + h < bottom && y + step > y; ++line, y += step) {
        if (line == selected)
            continue;
        // Dark near both sides and faint in the middle, with alpha falling from 0x50 to 0x0d and
        // back, then to 0 at the right end.
        const Stop plain[] = {{0.0f, 0x00000000u},        {s.At(26), 0x50000000u},  {s.At(60), 0x50000000u},
                              {s.At(320), 0x0d000000u},   {s.At(580), 0x50000000u}, {s.At(614), 0x50000000u},
                              {s.Right(), 0x00000000u}};
        Ramp(&m, plain, 7, y, y + h, z);
    }
    return y + h;
}

// Uses the same span as the row bands, so given the same left and right it lines up with the slot
// they leave free for the selected row. It fades out at both ends.
void Menu_DrawListRowHighlight(float left, float right, float y, float height, float z)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    const Span s = SpanOf(left, right);
    const Stop stops[] = {{s.left, 0x00410500u}, {s.At(52), 0x5a410500u}, {s.At(612), 0x5a410500u},
                          {s.Right(), 0x00410500u}};
    Ramp(&m, stops, 4, y, y + height, z);
}

void Menu_DrawListColumnHighlight(float x0, float x1, float top, float bottom, float z)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    // Dark lines at the left and top, light ones at the right and bottom. The left strip stops 2
    // pixels above the bottom one, and the bottom strip stops 2 pixels before the right one, so
    // those corners are not blended twice.
    HGradient(&m, x0, top, x0 + 2.0f, bottom - 2.0f, z, 0x32000000u, 0x00000000u);
    VGradient(&m, x0, top, x1, top + 2.0f, z, 0x32000000u, 0x00000000u);
    HGradient(&m, x1 - 2.0f, top, x1, bottom, z, 0x00ffffffu, 0x32ffffffu);
    VGradient(&m, x0, bottom - 2.0f, x1 - 2.0f, bottom, z, 0x32ffffffu, 0x00ffffffu);
    FlatRect(&m, x0 + 2.0f, top + 2.0f, x1 - 2.0f, bottom - 2.0f, z, 0x3211206fu);
}

void Menu_DrawListHeaderBand(float left, float right, float y, float height, float z)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    // left and right set only the scale here; the band itself starts at screen x 0. A list 576
    // wide gives s = 1, so the fade ends at 639.
    const float s = (right - left + 64.0f) / 640.0f;
    constexpr uint32_t kLine = 0x322369b7u;
    const Stop topLine[] = {{0.0f, kLine}, {481.0f * s, kLine}, {639.0f * s, 0x002369b7u}};
    Ramp(&m, topLine, 3, y, y + 2.0f, z);
    const Stop body[] = {{0.0f, 0x00301e38u}, {30.0f * s, 0x5a301e38u}, {600.0f * s, 0x5a301e38u},
                         {639.0f * s, 0x00301e38u}};
    Ramp(&m, body, 4, y + 2.0f, y + height - 2.0f, z);
    const float y0 = y + height - 2.0f, y1 = y + height;
    FlatRect(&m, 0.0f, y0, 481.0f * s, y1, z, kLine);
    Rect(&m, 481.0f * s, y0, 639.0f * s, y1, z, kLine, 0x002369b7u, kLine, kLine);
}

// Draws the heading strip with up to four lines of text and returns its height, from which the
// caller can place what follows. Order matters: the strip, then the arrows, then the texts over
// them.
float Menu_DrawListFrame(int active, ZkTexture* arrows, const ZkWChar* title, const ZkWChar* pageTitle,
                         const ZkWChar* subPageTitle, int subPageCount, const ZkWChar* columnTitle, float left,
                         float right, float top, float bottom, float textDepth, float z)
{
    (void)bottom;
    constexpr float kTitleLine = 25.0f;
    // Either of the page lines moves all four texts 48 pixels in from the right, leaving room for
    // the right-hand arrows and keeping the lines aligned with each other.
    const float r = HasText(pageTitle) || HasText(subPageTitle) ? 48.0f : 0.0f;
    // The lines first: the strip behind them takes their height.
    const ZkWChar* const titles[4] = {title, pageTitle, subPageTitle, columnTitle};
    float lineTop[4] = {};
    float height = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Recorded before the height grows, so a missing line takes no room. With just a title and
        // a column title, the column title starts at top + 25 and the returned height is 25 + 25 +
        // 8 = 58. With no text at all the strip is still 8 high.
        lineTop[i] = top + height;
        if (HasText(titles[i]))
            height += kTitleLine;
    }
    height += 8.0f;

    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    // Divided by 639, the last stop's position, so the strip ends exactly at right - left + 64.
    const float s = (right - left + 64.0f) / 639.0f;
    const float y1 = top + height;
    VGradient(&m, 0.0f, top, 639.0f * s, top + 3.0f, z, 0x00000000u, 0x32000000u);
    // Both colours have alpha 0; WithAlpha gives the inner stops their strength while the outer
    // stops keep the plain value, so the strip fades out without changing hue.
    const uint32_t body = active ? 0x00000a41u : 0x00404040u;
    const Stop strip[] = {{0.0f, body},
                          {230.0f * s, WithAlpha(body, 0x5a)},
                          {597.0f * s, WithAlpha(body, 0x80)},
                          {607.0f * s, WithAlpha(body, 0x80)},
                          {639.0f * s, body}};
    Ramp(&m, strip, 5, top + 3.0f, y1 - 3.0f, z);
    const uint32_t c = active ? 0x00595cb6u : 0x00afafafu;
    VGradient(&m, 0.0f, y1 - 3.0f, 607.0f * s, y1, z, c, WithAlpha(c, 0x32));
    Rect(&m, 607.0f * s, y1 - 3.0f, 639.0f * s, y1, z, c, c, WithAlpha(c, 0x32), c);

    // The page arrows appear whenever the page line has text. The sub-page arrows below also need
    // at least two sub-pages, as there is nothing to step to otherwise.
    if (arrows && HasText(pageTitle)) {
        const float t = lineTop[1] + 16.0f;
        const float l[3] = {left + 16.0f, t, textDepth}, rr[3] = {right - 16.0f, t, textDepth};
        // The left arrow lies in the left half of the texture and the right arrow in the right
        // half; the page line uses the second quarter from the top, the sub-page line the third.
        const float lu[4] = {0.0f, 0.25f, 0.5f, 0.5f}, ru[4] = {0.5f, 0.25f, 0.99f, 0.5f};
        Menu_DrawTextureRegionShadowed(l, arrows, kZkBlendCutOut, lu);
        Menu_DrawTextureRegionShadowed(rr, arrows, kZkBlendCutOut, ru);
    }
    if (arrows && HasText(subPageTitle) && subPageCount >= 2) {
        const float t = lineTop[2] + 16.0f;
        const float l[3] = {left + 16.0f, t, textDepth}, rr[3] = {right - 16.0f, t, textDepth};
        const float lu[4] = {0.0f, 0.5f, 0.5f, 0.75f}, ru[4] = {0.5f, 0.5f, 0.99f, 0.75f};
        Menu_DrawTextureRegionShadowed(l, arrows, kZkBlendCutOut, lu);
        Menu_DrawTextureRegionShadowed(rr, arrows, kZkBlendCutOut, ru);
    }
    for (int i = 0; i < 4; ++i) {
        if (!HasText(titles[i]))
            continue;
        ZkTextState ts;
        // An inactive frame changes its text in two ways: another colour and no shadow.
        InitText(&ts, FrameTitleFont(), active ? 0x8055aabdu : 0x80000000u, active ? 1 : 0, kZkJustifyEndAtPen,
                 right - r, lineTop[i] + 6.0f, textDepth);
        ZkText_DrawW(&ts, titles[i]);
    }
    return height;
}

// ---------------------------------------------------------------------------
// Scroll bars

void Menu_DrawVScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    const float w = width, b = y + height;
    {
        // An arrow as tall as the bar is wide, with a smaller one inset by 2 pixels on top, so the
        // larger one shows as an outline.
        const float a[2] = {x + w / 2.0f, y}, r[2] = {x + w, y + w}, l[2] = {x, y + w};
        Triangle(&m, a, r, l, z, kScrollOuter);
        const float ia[2] = {x + w / 2.0f, y + 2.0f}, ir[2] = {x + w - 2.0f, y + w - 2.0f},
                    il[2] = {x + 2.0f, y + w - 2.0f};
        Triangle(&m, ia, ir, il, z, kScrollInner);
    }
    {
        const float a[2] = {x + w / 2.0f, b}, r[2] = {x + w, b - w}, l[2] = {x, b - w};
        Triangle(&m, a, r, l, z, kScrollOuter);
        const float ia[2] = {x + w / 2.0f, b - 2.0f}, ir[2] = {x + w - 2.0f, b - w + 2.0f},
                    il[2] = {x + 2.0f, b - w + 2.0f};
        Triangle(&m, ia, ir, il, z, kScrollInner);
    }
    // The track is laid out for a bar 20 pixels wide: its ends, side lines and inside use fixed
    // offsets, while the arrows follow `width`.
    const float ya = y + 20.0f, yb = b - 20.0f;
    FlatRect(&m, x, ya, x + 2.0f, yb, 1.0f, kScrollOuter);
    FlatRect(&m, x + 18.0f, ya, x + 20.0f, yb, 1.0f, kScrollOuter);
    // With y 100 and height 240 the track runs from 120 to 320; a range of 0..100 showing 25 to 75
    // is lit from 170 to 270. The three pieces meet at these two positions without overlapping,
    // which matters because overlapping blended pieces would show darker or brighter strips.
    const TrackPart lit = LitPart(ya, yb, min, max, first, last);
    FlatRect(&m, x + 2.0f, ya, x + 18.0f, lit.from, z - 0.01f, kScrollDark);
    FlatRect(&m, x + 2.0f, lit.from, x + 18.0f, lit.to, z - 0.01f, kScrollOuter);
    FlatRect(&m, x + 2.0f, lit.to, x + 18.0f, yb, z - 0.01f, kScrollDark);
}

void Menu_DrawHScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last)
{
    ZkMaterial m;
    InitMaterial(&m, kZkBlendAlpha, kDepthWritesOff);
    const float h = height, r = x + width, zi = z - 0.01f;
    {
        const float p[2] = {x, y + h / 2.0f}, t[2] = {x + h, y}, b[2] = {x + h, y + h};
        Triangle(&m, p, t, b, z, kScrollOuter);
        const float ip[2] = {x + 2.0f, y + h / 2.0f}, it[2] = {x + h - 2.0f, y + 2.0f},
                    ib[2] = {x + h - 2.0f, y + h - 2.0f};
        Triangle(&m, ip, it, ib, zi, kScrollInner);
    }
    {
        const float p[2] = {r, y + h / 2.0f}, t[2] = {r - h, y}, b[2] = {r - h, y + h};
        Triangle(&m, p, t, b, z, kScrollOuter);
        const float ip[2] = {r - 2.0f, y + h / 2.0f}, it[2] = {r - h + 2.0f, y + 2.0f},
                    ib[2] = {r - h + 2.0f, y + h - 2.0f};
        Triangle(&m, ip, it, ib, zi, kScrollInner);
    }
    // The track begins where the arrows end, one bar height in from each side. Unlike the vertical
    // bar, all sizes here follow `height`.
    const float a0 = x + h, a1 = r - h;
    FlatRect(&m, a0, y, a1, y + 2.0f, z, kScrollOuter);
    FlatRect(&m, a0, y + h - 2.0f, a1, y + h, z, kScrollOuter);
    const TrackPart lit = LitPart(a0, a1, min, max, first, last);
    FlatRect(&m, a0, y + 2.0f, lit.from, y + h - 2.0f, zi, kScrollDark);
    FlatRect(&m, lit.from, y + 2.0f, lit.to, y + h - 2.0f, zi, kScrollOuter);
    FlatRect(&m, lit.to, y + 2.0f, a1, y + h - 2.0f, zi, kScrollDark);
}

// ---------------------------------------------------------------------------
// Rating meters and front-end icons

float Menu_GetRatingReveal(float value)
{
    const float m = value > 0.5f ? 1.0f - (1.0f - value) * 1.5f : value;
    return m * 96.0f;
}

// Draws the revealed share of one segment. With kind 1 and reveal 48, the segment covers 32 to 64
// and is half shown: u1 is 0.5, and the left-anchored quad runs from x0 + 64 to x0 + 96.
void Menu_DrawRatingSegment(int kind, const float pos[3], int leftAnchored, ZkTexture* texture, float x0,
                            float reveal)
{
    static constexpr float kRowOfKind[3] = {0.0f, 0.3125f, 0.625f};
    // Guards the kRowOfKind lookup as well as the missing texture.
    if (kind < 0 || kind > 2 || !texture)
        return;
    const float low = 32.0f * float(kind), high = 32.0f * float(kind + 1);
    if (reveal <= low)
        return;
    // A segment that the reveal has passed stays full, with u1 at 1.
    const float end = reveal < high ? reveal : high;
    const float u1 = 1.0f - (high - end) / 32.0f;
    const float v = kRowOfKind[kind];
    // Behind the meter's box and text by drawing first: the Shell's 2D view
    // keeps depths -1..1, so a written depth of z + 1.2 would hide the text.
    ZkMaterial m;
    InitMaterial(&m, kZkBlendOpaque, kDepthWritesOff, texture);
    // The height of 0.296875 is a little less than the 0.3125 between rows, so the region ends
    // before the next segment's picture.
    const float rect[4] = {0.0f, v, u1, v + 0.296875f};
    // A reveal unit is 2 pixels wide, which makes the full bar 192. Anchored right, the positions
    // count back from x0 + 192, so stop lies left of start and the picture is mirrored.
    const float start = leftAnchored ? x0 + 2.0f * low : x0 + 192.0f - 2.0f * low;
    const float stop = leftAnchored ? x0 + 2.0f * end : x0 + 192.0f - 2.0f * end;
    TexturedRect(&m, start, pos[1], stop, pos[1] + 20.0f, pos[2] + 1.2f, rect, 0x80ffffffu);
}

void Menu_DrawRatingMeter(const float pos[3], int leftAnchored, ZkTexture* texture, uint32_t fill, uint32_t a,
                          uint32_t b, float value)
{
    // The bar lies behind the box, so it goes first.
    const float reveal = Menu_GetRatingReveal(value);
    const float bar[3] = {pos[0], pos[1] + 6.0f, pos[2]};
    // The bar sits 3 pixels inside the 198 pixel box: 3 + 192 + 3. When anchored right, pos[0] is
    // the box's right edge, so both the bar and the box are measured back from it.
    const float x0 = leftAnchored ? pos[0] + 3.0f : pos[0] - 3.0f - 192.0f;
    for (int kind = 0; kind < 3; ++kind)
        Menu_DrawRatingSegment(kind, bar, leftAnchored, texture, x0, reveal);
    const float boxX = leftAnchored ? pos[0] : pos[0] - 198.0f;
    Menu_DrawBevelBox(fill, a, b, boxX, pos[1], pos[2] + 0.01f, 198.0f, 28.0f);
    ZkWChar percent[32];
    // Shows the rating itself, not the reveal, so the number and the length of the bar need not be
    // in proportion: 0.8 prints 80 beside a bar 70 percent full.
    ZkWString_PrintfMax(percent, 32, u"%.0f", double(value * 100.0f));
    ZkTextState ts;
    InitText(&ts, FindHelpFont(), 0x8080ffffu, 1, leftAnchored ? kZkJustifyLeft : kZkJustifyEndAtPen,
             leftAnchored ? pos[0] + 16.0f : pos[0] - 16.0f, pos[1] + 4.0f, pos[2]);
    ZkText_DrawW(&ts, percent);
}

// Names are the id padded to three digits, with an h for the highlighted picture: id 7 tries
// "007h", then "007". A missing highlighted picture falls back to the plain one; null means
// neither was found. Even the largest unsigned id, ten digits, fits the buffer with its suffix.
ZkTexture* Menu_FindFrontEndIcon(int id, int preferHighlighted)
{
    char name[16];
    const uint32_t type = ZkRes_FourCC("TXTR");
    if (preferHighlighted) {
        ZkString_PrintfMax(name, int(sizeof name), "%03uh", unsigned(id));
        if (ZkTexture* t = static_cast<ZkTexture*>(ZkRes_FindItem("FRONTEND", type, name)))
            return t;
    }
    ZkString_PrintfMax(name, int(sizeof name), "%03u", unsigned(id));
    return static_cast<ZkTexture*>(ZkRes_FindItem("FRONTEND", type, name));
}

void Menu_DrawFrontEndIcon(int id, int bright, int preferHighlighted, float x, float y, float ua, float va,
                           float ub, float vb)
{
    ZkTexture* texture = Menu_FindFrontEndIcon(id, preferHighlighted);
    if (!texture)
        return;
    ZkMaterial m;
    InitMaterial(&m, kZkBlendOpaque, kDepthWritesOfBlend, texture);
    const float rect[4] = {ua, va, ub, vb};
    // The whole icon is 64 pixels square and centred on (x, y). A part is drawn where it lies in
    // the whole, so parts drawn separately join up: ua 0 and ub 0.5 cover x - 32 to x. A dim icon
    // keeps its colour and lowers the alpha from 0x80 to 0x20.
    TexturedRect(&m, x - 32.0f + 64.0f * ua, y - 32.0f + 64.0f * va, x - 32.0f + 64.0f * ub, y - 32.0f + 64.0f * vb,
                 2.0f, rect, bright ? 0x80ffffffu : 0x20ffffffu);
}
