#include "Game/shell/ShellGlyphText.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"

const ZkWChar* const g_ButtonIconNames[kButtonIconCount] = {
    u"CROSS", u"TRIANGLE", u"SQUARE", u"CIRCLE", u"START", u"SELECT", u"ANALOG", u"WARNING",
    u"L1",    u"R1",       u"L2",     u"R2",     u"DPAD",  u"L3",     u"R3",     u"RANALOG",
};

const GlyphTextHandlers g_GlyphTextDrawHandlers = {Shell_DrawGlyphLineHandler};

namespace {

constexpr ZkWChar kBar = u'|';
constexpr ZkWChar kNewline = u'\n';
constexpr ZkWChar kSpace = u' ';
constexpr int kAtlasColumns = 4;
constexpr float kAtlasCell = 0.25f;
constexpr int kAlphaTestGreater = 6;

ZkMaterial s_iconMaterial;
bool s_iconMaterialReady = false;

// Prepared once the texture is found; until then looked up on every draw.
ZkMaterial* IconMaterial()
{
    if (s_iconMaterialReady)
        return &s_iconMaterial;
    auto* texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "buttonicons"));
    ZkMaterial_Init(&s_iconMaterial);
    ZkMaterial_SetAlphaTest(&s_iconMaterial, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(&s_iconMaterial, 1.0f);
    ZkMaterial_SetBlendMode(&s_iconMaterial, kZkBlendAlpha);
    ZkMaterial_SetTexture(&s_iconMaterial, texture);
    s_iconMaterialReady = texture != nullptr;
    return &s_iconMaterial;
}

int32_t IconSize(const ZkTextState* state) { return int32_t(1.5f * state->lineHeight); }

// Measures one character of a line; `inMarker` follows the bars.
int32_t CharWidth(const ZkTextState* state, ZkWChar c, bool* inMarker)
{
    if (*inMarker) {
        if (c == kBar)
            *inMarker = false;
        return 0;
    }
    if (c == kBar) {
        *inMarker = true;
        return IconSize(state);
    }
    return ZkFont_GetCharWidth(state->font, c);
}

} // namespace

int Shell_FindButtonIcon(const ZkWChar* text)
{
    if (!text)
        return -1;
    for (int icon = 0; icon < kButtonIconCount; ++icon) {
        const ZkWChar* name = g_ButtonIconNames[icon];
        int n = 0;
        while (name[n] && text[n] == name[n])
            ++n;
        if (!name[n] && text[n] == kBar)
            return icon;
    }
    return -1;
}

int32_t Shell_GetGlyphLineWidth(const ZkTextState* state, const ZkWChar* line)
{
    bool inMarker = false;
    int32_t width = 0;
    for (int i = 0; line && line[i] && line[i] != kNewline; ++i)
        width += CharWidth(state, line[i], &inMarker);
    return width;
}

void Shell_LayoutGlyphText(ZkTextState* state, const ZkWChar* text, const GlyphTextHandlers* handlers, void* user,
                           int wrap)
{
    if (!state || !text || !handlers || !handlers->line)
        return;
    const int32_t avail = int32_t(state->clipRight) - int32_t(state->clipLeft);
    ZkWChar line[kGlyphLineLength];
    int pos = 0;
    while (text[pos]) {
        int n = 0;
        int32_t width = 0;
        bool inMarker = false;
        int breakAt = -1;      // the text position of the latest break space
        int breakLength = 0;   // the line's characters before it
        int32_t breakWidth = 0;
        for (;;) {
            const ZkWChar c = text[pos];
            if (!c)
                break;
            if (c == kNewline) {
                ++pos;
                break;
            }
            // A line longer than the buffer keeps what fits; the rest of it
            // is neither kept nor measured.
            if (n < kGlyphLineLength - 1) {
                if (c == kSpace && !inMarker) {
                    const int32_t w = ZkFont_GetCharWidth(state->font, c);
                    if (width <= avail) {
                        breakAt = pos;
                        breakLength = n;
                        breakWidth = width;
                    }
                    if (width + w <= avail)
                        width += w;
                } else {
                    width += CharWidth(state, c, &inMarker);
                }
                line[n++] = c;
            }
            ++pos;
            if (wrap && uint32_t(width) > uint32_t(avail) && breakAt >= 0) {
                n = breakLength;
                width = breakWidth;
                pos = breakAt + 1;   // the space itself is not drawn
                break;
            }
        }
        line[n] = 0;
        handlers->line(state, line, width, user);
    }
}

void Shell_DrawGlyphTextWrappedW(ZkTextState* state, const ZkWChar* text)
{
    Shell_LayoutGlyphText(state, text, &g_GlyphTextDrawHandlers, nullptr, 1);
}

void Shell_DrawGlyphTextW(ZkTextState* state, const ZkWChar* text)
{
    Shell_LayoutGlyphText(state, text, &g_GlyphTextDrawHandlers, nullptr, 0);
}

void Shell_DrawGlyphLineHandler(ZkTextState* state, const ZkWChar* line, int32_t width, void*)
{
    const float x = state->x;
    const uint32_t justify = state->justify;
    switch (justify) {
    case kZkJustifyEndAtPen: state->x = x - float(width); break;
    case kZkJustifyCentreOnPen: state->x = x - float(width) / 2.0f; break;
    case kZkJustifyClipLeft: state->x = float(state->clipLeft); break;
    case kZkJustifyClipRight: state->x = float(state->clipRight - width); break;
    case kZkJustifyClipCentre: state->x = float((state->clipLeft + state->clipRight - width) / 2); break;
    default: break;
    }
    state->justify = kZkJustifyLeft;
    Shell_DrawGlyphLine(state, line);
    ZkText_DrawW(state, u"\n");
    state->x = x;
    state->justify = justify;
}

void Shell_DrawGlyphLine(ZkTextState* state, const ZkWChar* line)
{
    if (!state || !line)
        return;
    ZkWChar run[kGlyphLineLength];
    int i = 0;
    while (line[i]) {
        int n = 0;
        while (line[i] && line[i] != kBar) {
            if (n < kGlyphLineLength - 1)
                run[n++] = line[i];
            ++i;
        }
        if (n > 0) {
            run[n] = 0;
            ZkText_DrawW(state, run);
        }
        if (!line[i])
            break;
        ++i;   // the opening bar
        const int icon = Shell_FindButtonIcon(line + i);
        if (icon >= 0) {
            while (line[i] != kBar)
                ++i;
            ++i;
            Shell_DrawButtonIcon(icon, state);
            continue;
        }
        // Not a button: skipped up to the closing bar, drawing nothing.
        while (line[i] && line[i] != kBar)
            ++i;
        if (line[i])
            ++i;
    }
}

void Shell_DrawButtonIcon(int icon, ZkTextState* state)
{
    const float size = float(IconSize(state));
    const float tl[3] = {state->x, state->y + (state->lineHeight - size) / 2.0f, state->z};
    const float br[3] = {tl[0] + size, tl[1] + size, tl[2]};
    Shell_DrawButtonIconQuad(icon, tl, br, state->color);
    state->x = br[0];
}

void Shell_DrawButtonIconQuad(int icon, const float topLeft[3], const float bottomRight[3], uint32_t color)
{
    if (icon < 0 || icon >= kButtonIconCount)
        return;
    const float u0 = float(icon % kAtlasColumns) * kAtlasCell;
    const float v0 = float(icon / kAtlasColumns) * kAtlasCell;
    const float u1 = u0 + kAtlasCell, v1 = v0 + kAtlasCell;
    ZkPrim_Begin(IconMaterial());
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(color);
    const float uv[4] = {u0, v0, u1, v1};
    ZkPrim_QuadStrip(topLeft, bottomRight, uv);
    ZkPrim_End();
}
