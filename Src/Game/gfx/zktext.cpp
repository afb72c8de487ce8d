/*
 * Draws, measures and word-wraps text of 8-bit or wide characters, with the pen, colours,
 * justification and box kept in a ZkTextState. The draw calls go through DrawLines, which cuts the
 * text at newlines and passes each piece to DrawLine or DrawLineWrapped; these open a primitive
 * batch, call ZkText_DrawChar for each character and add the advance it returns to the pen.
 * Wrapped drawing and height measurement share NextLine, so both break a piece at the same words.
 * Setters convert values when called, so the font and vertical alignment must be set before y, and
 * the font before a custom line height.
 */
#include "Game/gfx/zktext.h"

#include "Game/core/zkmath.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"

// Used for the box drawn in place of a missing glyph, and by PageOf when a font has no materials.
ZkMaterial g_ZkTextMaterial;

namespace {

constexpr uint16_t kSpace = 32;
constexpr uint16_t kNewline = 10;

// The step through unsigned char stops sign extension: where char is signed, byte 0xE9 would
// otherwise become 0xFFE9 and look up the wrong glyph.
inline uint16_t Code(char c) { return uint16_t(static_cast<unsigned char>(c)); }
inline uint16_t Code(ZkWChar c) { return uint16_t(c); }

// Toward zero to a whole number; past what an integer holds it stays.
inline float Trunc(float v) { return v > -2.0e9f && v < 2.0e9f ? float(int32_t(v)) : v; }

template <class T>
bool AtEnd(const T* p, const T* end)
{
    // The end pointer is tested first, so the character it points at is not read. A null end means
    // the text runs to its terminator.
    return (end && p >= end) || *p == 0;
}

// The widest newline-separated run of [start, end).
template <class T>
int32_t WidestRun(const ZkFont* font, const T* start, const T* end)
{
    // Summed in 64 bits, so a very long run cannot overflow before ZkFont_ClampWidth narrows it.
    int64_t widest = 0, w = 0;
    for (const T* p = start; !AtEnd(p, end); ++p) {
        if (Code(*p) == kNewline) {
            widest = w > widest ? w : widest;
            w = 0;
            continue;
        }
        w += ZkFont_GetCharWidth(font, Code(*p));
    }
    // The last run has no newline to close it, so it is compared here.
    return ZkFont_ClampWidth(w > widest ? w : widest);
}

// Only picks the material the batch opens with. ZkText_DrawChar switches when a character needs
// another, so a first character that is a space or has no glyph may start on page 0.
ZkMaterial* PageOf(ZkFont* font, uint16_t code)
{
    if (const ZkGlyph* g = ZkFont_FindGlyph(font, code))
        return ZkFont_GetMaterial(font, g->material);
    return font->materialCount ? ZkFont_GetMaterial(font, 0) : &g_ZkTextMaterial;
}

// Corners go in zigzag order (top left, top right, bottom left, bottom right), so that the strip's
// two triangles fill the rectangle.
void Strip(float x0, float y0, float x1, float y1, float z)
{
    ZkPrim_Vertex(x0, y0, z);
    ZkPrim_Vertex(x1, y0, z);
    ZkPrim_Vertex(x0, y1, z);
    ZkPrim_LastVertex(x1, y1, z);
}

template <class T>
void DrawLine(ZkTextState* s, const T* start, const T* end)
{
    ZkFont* font = s->font;
    if (!font || !start || AtEnd(start, end))
        return;
    const int32_t width = WidestRun(font, start, end);
    // With the pen at 200 and a width of 60, end-at-pen starts at 140 and finishes at 200.
    // Clip-centre in a box from 100 to 300 starts at (400 - 60) >> 1 = 170. Other modes start at
    // the pen.
    switch (s->justify) {
    case kZkJustifyEndAtPen: s->x -= float(width); break;
    case kZkJustifyCentreOnPen: s->x -= float(width >> 1); break;
    case kZkJustifyClipLeft: s->x = float(s->clipLeft); break;
    case kZkJustifyClipRight: s->x = float(int32_t(s->clipRight) - width); break;
    case kZkJustifyClipCentre: s->x = float((int32_t(s->clipLeft) + s->clipRight - width) >> 1); break;
    default: break;
    }
    ZkMaterial* current = PageOf(font, Code(*start));
    ZkPrim_Begin(current);
    for (const T* p = start; !AtEnd(p, end); ++p)
        s->x += float(ZkText_DrawChar(s, Code(*p), &current));
    ZkPrim_End();
}

// Draws each newline-ended line of text with drawLine, every line starting
// at the first one's x, one line height below the last.
template <class T>
void DrawLines(ZkTextState* s, const T* text, void (*drawLine)(ZkTextState*, const T*, const T*))
{
    if (!s->font || !text)
        return;
    // Saved because drawLine moves x by justification and advances; each line must be justified
    // from the same pen.
    const float x0 = s->x;
    const T* start = text;
    for (;;) {
        const T* e = start;
        while (*e && Code(*e) != kNewline)
            ++e;
        drawLine(s, start, e);
        // x is not restored after the last line, so a later unwrapped draw can continue where this
        // text stopped.
        if (!*e)
            return;
        s->x = x0;
        s->y += s->lineHeight;
        if (!e[1])
            return;
        start = e + 1;
    }
}

// One wrapped line from p: its characters [first, last), its width, and
// where the next line's search starts. False when only spaces are left.
template <class T>
bool NextLine(const ZkTextState* s, const T* p, const T* end, const T** first, const T** last, int32_t* width)
{
    const ZkFont* font = s->font;
    // Spaces where the previous line broke are dropped here, so they neither indent the next line
    // nor count in its width.
    while (!AtEnd(p, end) && Code(*p) == kSpace)
        ++p;
    if (AtEnd(p, end))
        return false;
    // A box of no width would never let a line through: it counts as
    // unbounded.
    const int32_t box = int32_t(s->clipRight) - s->clipLeft;
    const bool unbounded = box <= 0;
    *first = p;
    *last = nullptr;
    int64_t w = 0;
    const T* q = p;
    for (;;) {
        while (!AtEnd(q, end) && Code(*q) == kSpace) {
            w += font->spaceWidth;
            ++q;
        }
        const T* word = q;
        while (!AtEnd(q, end) && Code(*q) != kSpace)
            w += ZkFont_GetCharWidth(font, Code(*q++));
        if (q == word)
            break;   // trailing spaces are never part of a line
        // A line must be narrower than the box. In a box of 100, words of 40 and 50 with a space
        // of 10 reach 100 and break; with a second word of 49 they fit.
        if (!unbounded && w >= box)
            break;
        *last = q;
        *width = ZkFont_ClampWidth(w);
        if (AtEnd(q, end))
            break;
    }
    // Taking at least one word keeps last beyond first, which the callers' loops rely on to
    // advance and finish.
    if (!*last) {
        // The first word alone, overflowing the box.
        q = p;
        w = 0;
        while (!AtEnd(q, end) && Code(*q) != kSpace)
            w += ZkFont_GetCharWidth(font, Code(*q++));
        *last = q;
        *width = ZkFont_ClampWidth(w);
    }
    return true;
}

template <class T>
void DrawLineWrapped(ZkTextState* s, const T* start, const T* end)
{
    ZkFont* font = s->font;
    if (!font || !start || AtEnd(start, end))
        return;
    ZkMaterial* current = PageOf(font, Code(*start));
    ZkPrim_Begin(current);
    const T* p = start;
    const T *first, *last;
    int32_t w = 0;
    while (NextLine(s, p, end, &first, &last, &w)) {
        const int32_t left = s->clipLeft, right = s->clipRight;
        // Pen-relative modes are mapped to the box edges here. For a box from 20 to 220 and a
        // width of 60, right gives 160 and centre gives 90.
        switch (s->justify) {
        case kZkJustifyLeft:
        case kZkJustifyRightOfPen:
        case kZkJustifyClipLeft: s->x = float(left); break;
        case kZkJustifyEndAtPen:
        case kZkJustifyClipRight: s->x = float(right - w); break;
        case kZkJustifyCentreOnPen:
        case kZkJustifyClipCentre: s->x = float((left + right - w) >> 1); break;
        default: break;
        }
        for (const T* c = first; c < last; ++c)
            s->x += float(ZkText_DrawChar(s, Code(*c), &current));
        s->y += s->lineHeight;
        p = last;
    }
    ZkPrim_End();
}

template <class T>
float MeasureWrapped(const ZkTextState* s, const T* start, const T* end)
{
    float h = 0.0f;
    const T *first, *last;
    int32_t w = 0;
    for (const T* p = start; NextLine(s, p, end, &first, &last, &w); p = last)
        h += s->lineHeight;
    return h;
}

template <class T>
float WrappedHeight(const ZkTextState* s, const T* text)
{
    if (!s->font || !text || !*text)
        return 0.0f;
    float h = 0.0f;
    const T* start = text;
    for (;;) {
        const T* e = start;
        while (*e && Code(*e) != kNewline)
            ++e;
        h += MeasureWrapped(s, start, e);
        if (!*e)
            return h;
        start = e + 1;
    }
}

template <class T>
int32_t Width(const ZkTextState* s, const T* text)
{
    // The null end needs its cast because T is deduced from both pointers. Text with several lines
    // yields the widest one, without wrapping.
    return s->font && text ? WidestRun(s->font, text, static_cast<const T*>(nullptr)) : 0;
}

// One pass of a glyph or a box at p.
void DrawPass(const ZkTextState* s, const ZkGlyph* g, uint32_t color, const float p[3])
{
    ZkPrim_SetColor(color);
    if (g) {
        // Same order as the glyph's corners; the two must stay in step or the texture is flipped
        // or torn.
        const float uv[4][2] = {{g->ua, g->va}, {g->ub, g->va}, {g->ua, g->vb}, {g->ub, g->vb}};
        for (int i = 0; i < 4; ++i) {
            ZkPrim_SetTexCoord(uv[i][0], uv[i][1]);
            const float v[3] = {p[0] + g->corner[i][0], p[1] + g->corner[i][1], p[2] + g->corner[i][2]};
            if (i == 3)
                ZkPrim_LastVertexV(v);
            else
                ZkPrim_VertexV(v);
        }
        return;
    }
    // No glyph: a hollow box, sized by the width of code 0 and the font height, inset a tenth on
    // each side.
    const float w = float(ZkFont_GetCharWidth(s->font, 0));
    if (w == 0.0f)
        return;
    const float h = float(s->font->height);
    const float x0 = Trunc(p[0] + 0.1f * w), x1 = Trunc(p[0] + 0.9f * w);
    const float y0 = Trunc(p[1] + 0.1f * h), y1 = Trunc(p[1] + 0.9f * h);
    // For a width of 24 the bars are 3 thick (3.6 cut down); for 6, 0.9 would become 0, so 1 is
    // the minimum.
    float t = Trunc(0.15f * w);
    t = t < 1.0f ? 1.0f : t;
    const float z = p[2];
    Strip(x0, y0, x1, y0 + t, z);
    Strip(x0, y0, x0 + t, y1, z);
    Strip(x1 - t, y0, x1, y1, z);
    Strip(x0, y1 - t, x1, y1, z);
}

} // namespace

void ZkText_InitModule() { ZkMaterial_Init(&g_ZkTextMaterial); }
void ZkText_ShutdownModule() {}

void ZkText_Init(ZkTextState* s)
{
    *s = {};
    s->color = 0x80FFFFFFu;
    s->shadow1Color = 0x80000000u;
    s->shadow1Offset[0] = 2.0f;
    s->shadow1Offset[1] = 2.0f;
    s->shadow1Offset[2] = 1.0f;
    s->shadow2Color = 0x80323232u;
    s->shadow2Offset[0] = -2.0f;
    s->shadow2Offset[1] = -2.0f;
    s->shadow2Offset[2] = 1.0f;
    // Read once: a state set up before the screen size changes keeps the old box.
    s->clipRight = int16_t(ZkRender_GetScreenWidth());
    s->clipBottom = int16_t(ZkRender_GetScreenHeight());
}

// Replaces any line height set earlier. A null font leaves it unchanged, and the draw calls then
// do nothing.
void ZkText_SetFont(ZkTextState* s, ZkFont* font)
{
    s->font = font;
    if (font)
        s->lineHeight = float(font->height);
}

void ZkText_SetLineHeight(ZkTextState* s, float height) { s->lineHeight = height; }
void ZkText_SetColor(ZkTextState* s, uint32_t color) { s->color = color; }
void ZkText_SetShadowMode(ZkTextState* s, uint32_t mode) { s->shadowMode = mode; }
void ZkText_SetShadowColor(ZkTextState* s, uint32_t color) { s->shadow1Color = color; }
// Keeps the pointer, not a copy, so the matrix must stay valid until the last draw that uses it.
void ZkText_SetTransform(ZkTextState* s, const float* matrix) { s->transform = matrix; }
void ZkText_SetJustify(ZkTextState* s, uint32_t justify) { s->justify = justify; }
void ZkText_SetVerticalAlign(ZkTextState* s, uint32_t align) { s->verticalAlign = align; }

void ZkText_SetX(ZkTextState* s, float x) { s->x = x; }
void ZkText_SetZ(ZkTextState* s, float z) { s->z = z; }

// Stores the top of the line. With baseline alignment and an ascent of 12, a y of 100 is stored as
// 88, and ZkText_GetY adds the 12 back. A later font change does not convert the stored value
// again.
void ZkText_SetY(ZkTextState* s, float y)
{
    s->y = s->verticalAlign == kZkTextAlignBaseline && s->font ? y - float(s->font->ascent) : y;
}

void ZkText_SetPosition(ZkTextState* s, float x, float y, float z)
{
    s->x = x;
    ZkText_SetY(s, y);
    s->z = z;
}

void ZkText_SetPositionV(ZkTextState* s, const float xyz[3]) { ZkText_SetPosition(s, xyz[0], xyz[1], xyz[2]); }

float ZkText_GetX(const ZkTextState* s) { return s->x; }
float ZkText_GetZ(const ZkTextState* s) { return s->z; }

float ZkText_GetY(const ZkTextState* s)
{
    return s->verticalAlign == kZkTextAlignBaseline && s->font ? s->y + float(s->font->ascent) : s->y;
}

// The box steers justification and wrapping and pulls the pen inside; ZkText_DrawChar does not cut
// glyphs against it. The y limits apply to the stored top, not the baseline.
void ZkText_SetClipRect(ZkTextState* s, int16_t left, int16_t right, int16_t top, int16_t bottom)
{
    s->clipLeft = left;
    s->clipRight = right;
    s->clipTop = top;
    s->clipBottom = bottom;
    if (s->x < float(left))
        s->x = float(left);
    if (s->x > float(right))
        s->x = float(right);
    if (s->y < float(top))
        s->y = float(top);
    if (s->y > float(bottom))
        s->y = float(bottom);
}

// Leaves the pen where it is; the caller adds the returned advance. It must run inside a
// ZkPrim_Begin batch, with *current naming the material in use.
int32_t ZkText_DrawChar(ZkTextState* s, uint16_t code, ZkMaterial** current)
{
    ZkFont* font = s->font;
    const int32_t advance = ZkFont_GetCharWidth(font, code);
    if (!font || code == kSpace)
        return advance;
    const ZkGlyph* g = ZkFont_FindGlyph(font, code);
    // Only the drawn position is cut to whole units. At x 10.6 with an advance of 7, the glyphs
    // land on 10 and 17 while s->x keeps 17.6, so fractions are not lost along the line.
    const float pen[3] = {Trunc(s->x), Trunc(s->y), s->z};
    ZkMaterial* m = g ? ZkFont_GetMaterial(font, g->material) : &g_ZkTextMaterial;
    if (m != *current) {
        ZkPrim_SetMaterial(m);
        *current = m;
    }
    ZkPrim_SetMatrix(s->transform);
    auto pass = [&](uint32_t color, const float* offset) {
        const float p[3] = {pen[0] + offset[0], pen[1] + offset[1], pen[2] + offset[2]};
        DrawPass(s, g, color, p);
    };
    static constexpr float kNone[3] = {0.0f, 0.0f, 0.0f};
    // Mode 2 draws both shadows, mode 1 only the first, and other values none. The text goes last,
    // after its shadows.
    if (s->shadowMode == 2)
        pass(s->shadow2Color, s->shadow2Offset);
    if (s->shadowMode == 1 || s->shadowMode == 2)
        pass(s->shadow1Color, s->shadow1Offset);
    pass(s->color, kNone);
    return advance;
}

// T comes from the text pointer and selects the matching DrawLine instance.
void ZkText_Draw(ZkTextState* s, const char* text) { DrawLines(s, text, DrawLine); }
void ZkText_DrawW(ZkTextState* s, const ZkWChar* text) { DrawLines(s, text, DrawLine); }
void ZkText_DrawWrapped(ZkTextState* s, const char* text) { DrawLines(s, text, DrawLineWrapped); }
void ZkText_DrawWrappedW(ZkTextState* s, const ZkWChar* text) { DrawLines(s, text, DrawLineWrapped); }
int32_t ZkText_GetWidth(const ZkTextState* s, const char* text) { return Width(s, text); }
int32_t ZkText_GetWidthW(const ZkTextState* s, const ZkWChar* text) { return Width(s, text); }
float ZkText_GetWrappedHeight(const ZkTextState* s, const char* text) { return WrappedHeight(s, text); }
float ZkText_GetWrappedHeightW(const ZkTextState* s, const ZkWChar* text) { return WrappedHeight(s, text); }
