// The one look every broadcast panel is drawn in, over the rectangles its
// layout computed: the dark backing, the white tab left of the title, the
// shadow, the black title bar with its red line, the orange underline with
// its three dashes, the line under the contents and the broadcaster's logo
// (or, in team-logo mode, a box in the team's colour with its logo). The
// boxes are nine-part boxes cut from one corner texture.
#include <cstring>

#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/OverlayPanels.h"

namespace {

constexpr int kAlphaTestGreater = 6;
constexpr float kTitleWiden = 15.0f;
// Near the far end of the texture in both directions: on a 16-texel corner, 0.95 falls at 15.2,
// within the last texel.
constexpr float kFlatTexel = 0.95f;
constexpr uint32_t kBlack = 0x000000u;
constexpr uint32_t kTabGrey = 0xE0E0E0u;
// The colours hold red in the lowest byte: here red is 0x66, with green and blue at 0x0E. The top
// byte is left empty for Overlay_WithAlpha to fill.
constexpr uint32_t kRedLine = 0x0E0E66u;
constexpr uint32_t kOrange = 0x1D75B4u;
constexpr uint32_t kWhite = 0xFFFFFFu;
// Far beyond the 640-wide overlay, so the cut test in Overlay_DrawCornerBox fails and the box
// keeps its right side.
constexpr float kNoCut = 2048.0f;
constexpr float kLogoBoxLeftEdge = 160.0f;
constexpr float kLogoBoxReach = 100.0f;
constexpr float kTeamLogoWidth = 80.0f;
constexpr float kDashWidth = 10.0f;
constexpr float kDashGap = 6.0f;
constexpr uint32_t kJustifyCentredOnPen = 3;

struct FrameViews {
    ZkView saved;
    ZkView overlay;
    bool overlayList;
};
// A single saved state shared by BeginDraw and EndDraw; a second BeginDraw before the matching
// EndDraw would overwrite the view to go back to.
FrameViews s_views;

void SetIdentity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}


// A quad as a strip: top-left, bottom-left, top-right, bottom-right.
void Quad(float x0, float y0, float x1, float y1, float z, float u0, float v0, float u1, float v1)
{
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetTexCoord(u0, v0);
    ZkPrim_Vertex(x0, y0, z);
    ZkPrim_SetTexCoord(u0, v1);
    ZkPrim_Vertex(x0, y1, z);
    ZkPrim_SetTexCoord(u1, v0);
    ZkPrim_Vertex(x1, y0, z);
    ZkPrim_SetTexCoord(u1, v1);
    ZkPrim_LastVertex(x1, y1, z);
}

// Leaves the batch open: the caller adds its quads and then calls ZkPrim_End. The texture is set
// on the material before the batch begins with it, and a missing one is replaced by white so that
// the plain colour shows.
void BeginBatch(ZkMaterial* material, ZkTexture* texture, const float* matrix, uint32_t color)
{
    ZkMaterial_SetTexture(material, texture ? texture : ZkMaterial_GetWhiteTexture());
    ZkPrim_Begin(material);
    ZkPrim_SetMatrix(matrix);
    ZkPrim_SetColor(color);
}

// A flat part: the white corner's inner texel, in one colour.
void FlatQuad(ZkMaterial* material, const float* matrix, float x0, float y0, float x1, float y1, float z,
              uint32_t color)
{
    BeginBatch(material, Overlay_GetSceneTexture(OVERLAY_TEXTURE_WHITE_CORNER), matrix, color);
    Quad(x0, y0, x1, y1, z, kFlatTexel, kFlatTexel, kFlatTexel, kFlatTexel);
    ZkPrim_End();
}

ZkTexture* FindBroadcasterLogo()
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "hxtv_a"));
}

// The box normally starts 100 left of the contents, but contents starting before 160 stretch it to
// the screen edge: left 200 gives 100, left 150 gives 0.
float LogoBoxLeft(const OverlaySection& c) { return c.left < kLogoBoxLeftEdge ? 0.0f : c.left - kLogoBoxReach; }

} // namespace

// The result points either into the scene or at one shared static matrix, so callers use it for
// drawing and do not own it.
const float* OverlayScene_GetContentsMatrix(const OverlayScene* scene)
{
    static float identity[16];
    SetIdentity(identity);
    return (scene->flags & kOverlayBaseMatrix) ? scene->sectionMatrices[OVERLAY_SECTION_CONTENTS] : identity;
}

uint32_t Overlay_WithAlpha(uint32_t rgb, float alpha, float k)
{
    // Full opacity is 0x80 here, not 0xFF: alpha 1 with k 255 gives (255 + 1) / 2 = 128, and k 130
    // gives 65, about half. Zero stays 0, and a negative result is clamped to 0.
    const int32_t a = (ZkMath_TruncToInt(alpha * k) + 1) / 2;
    return (rgb & 0x00FFFFFFu) | (uint32_t(a < 0 ? 0 : a) & 0xFFu) << 24;
}

void Overlay_InitPanelMaterial(ZkMaterial* material)
{
    ZkMaterial_Init(material);
    ZkMaterial_SetBlendMode(material, kZkBlendAlpha);
    ZkMaterial_SetAlphaTest(material, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(material, 0.0f);
    // In the order drawn, over the picture below.
    ZkMaterial_SetDepthTest(material, kZkDepthTestAlways);
    // With the depth test always passing and nothing written, the z offsets used below do not
    // decide what covers what; the order of the draw calls does.
    ZkMaterial_SetDepthWrite(material, 0);
    ZkMaterial_SetSortLayer(material, 0);
}

int OverlayScene_BeginDraw(OverlayScene* scene)
{
    // Returns before the view is saved or changed, so OverlayScene_EndDraw belongs only after a
    // result of 1; otherwise it would apply an older saved view.
    if (!scene || (scene->flags & kOverlayLayoutDirty))
        return 0;
    scene->flags &= ~kOverlayFrameLogoDrawn;
    ZkView_CopyCurrent(&s_views.saved);
    ZkView& v = s_views.overlay;
    ZkView_InitOrthographic(&v);
    ZkView_SetProjection(&v, 224.0f, -320.0f, 640.0f, 448.0f, 1.0f, 1000.0f);
    // The eye sits at the middle of a 640 by 448 area and up is minus y, so overlay coordinates
    // start at the top left and y grows downwards.
    const float eye[3] = {320.0f, 224.0f, 0.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(&v, eye, forward, up, right);
    ZkView_Apply(&v);
    // The list setting is remembered, not assumed to be off, so that EndDraw puts back whatever
    // the caller had.
    s_views.overlayList = ZkRender_IsOverlayList();
    ZkRender_SetOverlayList(true);
    return 1;
}

void OverlayScene_EndDraw(OverlayScene*)
{
    ZkRender_SetOverlayList(s_views.overlayList);
    ZkView_Apply(&s_views.saved);
}

void Overlay_DrawCornerBox(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                           ZkTexture* corner, uint32_t cornerFlags, float cutX, float z, float cornerScale)
{
    // The sizes are divisors below, so an empty texture must be turned away here along with a
    // missing one.
    if (!corner || corner->width == 0 || corner->height == 0)
        return;
    const float w = float(corner->width), h = float(corner->height);
    const float cw = float(ZkMath_TruncToInt(w * cornerScale));
    const float ch = float(ZkMath_TruncToInt(h * cornerScale));
    // The mapping stays one texel inside the texture on each side: a 16-texel width uses 1/16 to
    // 15/16, which keeps filtering from reaching past the border.
    const float uMin = 1.0f / w, vMin = 1.0f / h, uMax = 1.0f - uMin, vMax = 1.0f - vMin;
    const float zz = z + 3.0f;
    // A cut before the right side leaves the right corners and right edge out and ends the bands
    // at the cut. For a box from 100 to 300 with 16-wide corners, a cut at 199 draws the bands
    // from 116 to 200; without a cut they run to 284 and the right column fills the rest.
    const bool cut = cutX + 1.0f < box.x1;
    float bandRight = box.x1 - cw;
    if (cut && cutX + 1.0f < bandRight)
        bandRight = cutX + 1.0f;
    const float xl = box.x0 + cw, yt = box.y0 + ch, yb = box.y1 - ch;
    BeginBatch(material, corner, matrix, color);
    // A shaped corner maps the texture from its outer texel at the box's
    // corner inward; an unshaped one takes the inner texel only.
    const auto cornerQuad = [&](uint32_t bit, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                float v1) {
        if (cornerFlags & bit)
            Quad(x0, y0, x1, y1, zz, u0, v0, u1, v1);
        else
            Quad(x0, y0, x1, y1, zz, uMax, vMax, uMax, vMax);
    };
    cornerQuad(1, box.x0, box.y0, xl, yt, uMin, vMin, uMax, vMax);
    cornerQuad(8, box.x0, yb, xl, box.y1, uMin, vMax, uMax, vMin);
    if (!cut) {
        cornerQuad(2, box.x1 - cw, box.y0, box.x1, yt, uMax, vMin, uMin, vMax);
        cornerQuad(4, box.x1 - cw, yb, box.x1, box.y1, uMax, vMax, uMin, vMin);
        Quad(box.x1 - cw, yt, box.x1, yb, zz, uMax, vMax, uMin, vMax);   // right edge
    }
    // The edges vary the texture across their thickness and hold it still along their length, so
    // they stretch to any size and still meet the corners' shading.
    Quad(box.x0, yt, xl, yb, zz, uMin, vMax, uMax, vMax);              // left edge
    Quad(xl, box.y0, bandRight, yt, zz, uMax, vMin, uMax, vMax);       // top edge
    Quad(xl, yt, bandRight, yb, zz, uMax, vMax, uMax, vMax);           // centre
    Quad(xl, yb, bandRight, box.y1, zz, uMax, vMax, uMax, vMin);       // bottom edge
    ZkPrim_End();
}

void Overlay_DrawWhiteBox(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                          float cutX, float z, float cornerScale)
{
    Overlay_DrawCornerBox(box, color, material, matrix, Overlay_GetSceneTexture(OVERLAY_TEXTURE_WHITE_CORNER), 15,
                          cutX, z, cornerScale);
}

void Overlay_DrawWhiteBoxTopRight(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                                  float cutX, float z, float cornerScale)
{
    Overlay_DrawCornerBox(box, color, material, matrix, Overlay_GetSceneTexture(OVERLAY_TEXTURE_WHITE_CORNER), 2,
                          cutX, z, cornerScale);
}

void Overlay_DrawTeamLogoBox(const OverlayBox& box, ZkMaterial* material, const float* matrix, int home, float z,
                             float alpha)
{
    const TeamRecord* team = home ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
    // Without a team the box falls back to black at full opacity, 0x80 in the top byte.
    const uint32_t raw = team ? TeamColors_GetColor(team->id, 0, 0, 0) : 0x80000000u;
    // The team colour carries its own alpha, so that is scaled by the panel's fade rather than
    // replaced as Overlay_WithAlpha would do.
    const uint32_t c = Overlay_ScaleColorAlpha(raw, alpha);
    const float zz = z + 3.0f;
    FlatQuad(material, matrix, box.x0, box.y0, box.x1, box.y1, zz, c);
    // The layers build up in call order: flat colour, the box texture tinted with the same colour,
    // the logo, then the shade over all of them.
    BeginBatch(material, Overlay_GetSceneTexture(OVERLAY_TEXTURE_DBOX), matrix, c);
    Quad(box.x0, box.y0, box.x1, box.y1, zz, 0.0f, 0.0f, 1.0f, 1.0f);
    ZkPrim_End();
    if (ZkTexture* logo = Overlay_GetSceneTexture(home ? OVERLAY_TEXTURE_HOME_LOGO : OVERLAY_TEXTURE_AWAY_LOGO)) {
        if (logo->width && logo->height) {
            const float lw = float(logo->width), lh = float(logo->height);
            // The logo keeps its 80 width whatever the width of the box and is centred in it,
            // while its height follows the box.
            const float cx = (box.x0 + box.x1) / 2.0f;
            BeginBatch(material, logo, matrix, Overlay_WithAlpha(kWhite, 255.0f * alpha, 1.0f));
            // The logo's top quarter is cut off.
            Quad(cx - kTeamLogoWidth / 2.0f, box.y0, cx + kTeamLogoWidth / 2.0f, box.y1, zz, 1.0f / lw,
                 1.0f / lh + 0.25f, 1.0f - 1.0f / lw, 1.0f - 1.0f / lh);
            ZkPrim_End();
        }
    }
    BeginBatch(material, Overlay_GetSceneTexture(OVERLAY_TEXTURE_DBOX_SHADE), matrix,
               Overlay_WithAlpha(kWhite, 255.0f * alpha, 1.0f));
    Quad(box.x0, box.y0, box.x1, box.y1, zz, 0.0f, 0.0f, 1.0f, 1.0f);
    ZkPrim_End();
}

void OverlayScene_DrawFrame(OverlayScene* scene)
{
    if (!scene)
        return;
    const OverlaySection& c = scene->sections[OVERLAY_SECTION_CONTENTS];
    // A copy, so the widening below applies to this drawing and does not add up in the scene from
    // frame to frame. The backing is widened by the same 15 to keep the right sides together.
    OverlaySection t = scene->sections[OVERLAY_SECTION_TITLE];
    t.right += kTitleWiden;
    // A scene without a style is drawn with no margins.
    const float mx = scene->style ? scene->style->sectionMargins[OVERLAY_SECTION_CONTENTS][0] : 0.0f;
    const float my = scene->style ? scene->style->sectionMargins[OVERLAY_SECTION_CONTENTS][1] : 0.0f;
    const float z = scene->z;
    const float a = scene->alpha;
    const bool teamLogo = (scene->flags & kOverlayTeamLogoMode) != 0;
    const float* m = OverlayScene_GetContentsMatrix(scene);
    const uint32_t opaque = Overlay_WithAlpha(kBlack, a, 255.0f);
    ZkMaterial material;
    Overlay_InitPanelMaterial(&material);

    FlatQuad(&material, m, c.left - mx, c.top - my, c.right + mx + kTitleWiden, c.bottom + my, z + 3.0f,
             Overlay_WithAlpha(kBlack, a, 130.0f));
    // The box reaches a third into the title only to be covered by the black bar drawn later; what
    // remains is the strip 40 wide at its left and 16 below. For a title from 100 to 400 it spans
    // 60 to 200. In team-logo mode it is cut just past the title's left side.
    const float third = t.left + (t.right - t.left) / 3.0f;
    Overlay_DrawWhiteBox({t.left - 40.0f, t.top, third, t.bottom + 16.0f}, Overlay_WithAlpha(kTabGrey, a, 255.0f),
                         &material, m, teamLogo ? t.left : kNoCut, z + 1.0f, 1.0f);
    if (teamLogo)
        Overlay_DrawTeamLogoBox({LogoBoxLeft(c), c.top, c.left + 1.0f, c.bottom - 12.0f}, &material, m,
                                (scene->flags & kOverlayHomeTeam) != 0, z, a);
    // The shadow is cut at the contents' right side: the box drawer adds 1 to the cut, so with the
    // contents ending at 400.5 the value passed is 399 and the bands end at 400. It must come
    // before the title bar, which covers its middle.
    Overlay_DrawCornerBox({t.left - 12.0f, t.top - 4.0f, t.right - 12.0f, t.bottom + 12.0f},
                          Overlay_WithAlpha(kTabGrey, a, 255.0f), &material, m,
                          Overlay_GetSceneTexture(OVERLAY_TEXTURE_SHADOW_CORNER), 15,
                          float(ZkMath_TruncToInt(c.right - 1.0f)), z + 1.0f, 1.0f);
    FlatQuad(&material, m, t.left, t.top, t.right, t.bottom, z + 3.0f, opaque);
    FlatQuad(&material, m, t.left, t.top, t.right, t.top + 4.0f, z + 3.0f, Overlay_WithAlpha(kRedLine, a, 255.0f));
    const uint32_t orange = Overlay_WithAlpha(kOrange, a, 255.0f);
    const float lineEnd = t.left + (t.right - t.left) / 2.0f;
    // In team-logo mode the line starts at the logo box's left side, so it runs beneath the box
    // and the title as one.
    FlatQuad(&material, m, teamLogo ? LogoBoxLeft(c) : t.left, t.bottom - 4.0f, lineEnd, t.bottom, z + 3.0f, orange);
    for (int i = 0; i < 3; ++i) {
        // Dashes start 6, 22 and 38 past the line's end, each 10 wide with 6 between: a line
        // ending at 250 gives dashes at 256, 272 and 288.
        const float x = lineEnd + kDashGap + float(i) * (kDashWidth + kDashGap);
        FlatQuad(&material, m, x, t.bottom - 4.0f, x + kDashWidth, t.bottom, z + 3.0f, orange);
    }
    FlatQuad(&material, m, c.left, c.bottom, c.right, c.bottom + 4.0f, z + 3.0f, opaque);
    if (!teamLogo) {
        // The logo overlaps the tab and the first 15 of the title bar, so it is drawn last. If the
        // resource is not found, the frame is simply left without it.
        if (ZkTexture* logo = FindBroadcasterLogo()) {
            BeginBatch(&material, logo, m, Overlay_WithAlpha(kWhite, a, 255.0f));
            Quad(t.left - 90.0f, t.bottom - 15.0f, t.left + 15.0f, t.bottom + 33.0f, z + 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
            ZkPrim_End();
        }
    }
}

void OverlayScene_DrawTabText(OverlayScene* scene, const ZkWChar* text)
{
    if (!scene || !text)
        return;
    const OverlaySection& t = scene->sections[OVERLAY_SECTION_TITLE];
    ZkTextState ts;
    // The text takes its setup from the footnote section but its place from the title section. The
    // calls below override parts of that setup, so they have to follow it.
    OverlayScene_SetupSectionText(scene, &ts, OVERLAY_SECTION_FOOTNOTE);
    // The clip is the visible part of the white tab from OverlayScene_DrawFrame: with the title's
    // left at 100 it runs from 60 to 100, and the pen stands at 83. Longer text is cut at the
    // tab's sides and does not run into the title.
    ZkText_SetClipRect(&ts, int16_t(ZkMath_TruncToInt(t.left - 40.0f)), int16_t(ZkMath_TruncToInt(t.left)),
                       int16_t(ZkMath_TruncToInt(t.top)), int16_t(ZkMath_TruncToInt(t.bottom + 16.0f)));
    ZkText_SetPosition(&ts, t.left - 17.0f, t.top - 3.0f, scene->z);
    ZkText_SetJustify(&ts, kJustifyCentredOnPen);
    // The text takes the scene's alpha, so it fades together with the tab behind it.
    ZkText_SetColor(&ts, Overlay_WithAlpha(kBlack, scene->alpha, 255.0f));
    ZkText_SetShadowMode(&ts, 0);
    float m[16];
    SetIdentity(m);
    // The identity matrix leaves the scale, 1.3 across and 1.25 down, as the sole change to the
    // text.
    OverlayText_SetScaledTransform(&ts, m, 1.3f, 1.25f);
    ZkText_DrawW(&ts, text);
}
