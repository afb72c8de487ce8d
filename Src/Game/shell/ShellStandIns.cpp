// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the scroll bar, the grid and edit box, and the
// menu renderer.
#include <initializer_list>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgets.h"

// ---------------------------------------------------------------------------
// Widgets: grids and edit boxes have no pool yet, so no layer has one.

int ShellGrid_CreateForLayer(ShellLayer*) { return 0; }
int ShellEditBox_CreateForLayer(ShellLayer*) { return 0; }
void ShellGrid_SetCellFont(ShellGrid*, ZkFont*) {}
void ShellGrid_SetHeaderFont(ShellGrid*, ZkFont*) {}
void ShellEditBox_SetFont(ShellEditBox*, ZkFont*) {}
void ShellEditBox_SetColor(ShellEditBox*, uint32_t) {}
void ShellEditBox_SetScale(ShellEditBox*, float, float) {}
void ShellEditBox_SetJustify(ShellEditBox*, int) {}
void ShellGrid_HandleInput(ShellGrid*, int) {}
void ShellEditBox_HandleInput(ShellEditBox*, int) {}
void ShellGrid_Update(ShellGrid*) {}
void ShellEditBox_Update(ShellEditBox*) {}
void ShellGrid_Draw(ShellGrid*) {}
void ShellEditBox_Draw(ShellEditBox*) {}

// ---------------------------------------------------------------------------
// Scroll bar: it keeps its range and position and flashes nothing; it draws
// nothing yet.

void ShScrollBar_Init(ShScrollBar* bar) { *bar = ShScrollBar{SH_SCROLLBAR_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}; }
void ShScrollBar_SetOrientation(ShScrollBar* bar, int32_t orientation) { bar->orientation = orientation; }
void ShScrollBar_SetRange(ShScrollBar* bar, int32_t min, int32_t max)
{
    bar->min = min;
    bar->max = max;
}
void ShScrollBar_SetLength(ShScrollBar* bar, int32_t length) { bar->length = length; }
void ShScrollBar_SetPosition(ShScrollBar* bar, int32_t x, int32_t y)
{
    bar->x = x;
    bar->y = y;
}
void ShScrollBar_ScrollUp(ShScrollBar* bar)
{
    if (bar->position > bar->min)
        --bar->position;
}
void ShScrollBar_ScrollDown(ShScrollBar* bar)
{
    if (bar->position < bar->max)
        ++bar->position;
}
int32_t ShScrollBar_GetValue(const ShScrollBar* bar) { return bar->position; }
int32_t ShScrollBar_GetCount(const ShScrollBar* bar) { return bar->max - bar->min + 1; }
void ShScrollBar_Update(ShScrollBar*) {}
void ShScrollBar_Draw(ShScrollBar*) {}

// ---------------------------------------------------------------------------
// The menu renderer of the game-flow screens

void Shell_InitMenuBackground() {}
void Shell_ShutdownMenuBackground() {}
void Shell_ShutdownHook() {}
void Shell_DrawScreenTitle(const ZkWChar*) {}
void Menu_UpdateBackgrounds(float) {}

namespace {
constexpr int kAlphaTestGreater = 6;
} // namespace

void Shell_DrawGradientRect(const float topLeft[3], const float bottomRight[3], uint32_t c0, uint32_t c1,
                            uint32_t c2, uint32_t c3)
{
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetBlendMode(&material, kZkBlendAlpha);
    ZkMaterial_SetAlphaTest(&material, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(&material, 0.0f);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestAlways);
    // Drawn in order with the texts, which go on top of it.
    ZkMaterial_SetSortLayer(&material, 0);
    float tl[3], br[3];
    Shell_TransformCorner(topLeft, tl);
    Shell_TransformCorner(bottomRight, br);
    ZkPrim_Begin(&material);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(c0);
    ZkPrim_Vertex(tl[0], tl[1], tl[2]);
    ZkPrim_SetColor(c1);
    ZkPrim_Vertex(br[0], tl[1], tl[2]);
    ZkPrim_SetColor(c2);
    ZkPrim_Vertex(tl[0], br[1], br[2]);
    ZkPrim_SetColor(c3);
    ZkPrim_LastVertex(br[0], br[1], br[2]);
    ZkPrim_End();
}

// Flat boxes and bars in place of the menu kit's shapes; the list frame
// keeps one 25-pixel line per title and draws no decoration.
void Menu_DrawBevelBox(uint32_t fill, uint32_t colourA, uint32_t colourB, float x, float y, float z, float width,
                       float height)
{
    if (width < 2.0f)
        return;
    const auto part = [z](float x0, float y0, float x1, float y1, uint32_t c) {
        const float tl[3] = {x0, y0, z}, br[3] = {x1, y1, z};
        Shell_DrawGradientRect(tl, br, c, c, c, c);
    };
    part(x, y, x + width, y + 2.0f, colourA);
    part(x, y, x + 2.0f, y + height, colourA);
    part(x, y + height, x + width, y + height + 2.0f, colourB);
    part(x + width - 2.0f, y, x + width, y + height, colourB);
    if (fill)
        part(x + 2.0f, y + 2.0f, x + width - 2.0f, y + height - 2.0f, fill);
}

void Menu_DrawGauge(uint32_t fill1, uint32_t a1, uint32_t b1, uint32_t fill2, uint32_t a2, uint32_t b2, float x,
                    float y, float z, float width, float height, float fraction)
{
    fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    Menu_DrawBevelBox(fill1, a1, b1, x, y, z + 0.01f, width, height);
    Menu_DrawBevelBox(fill2, a2, b2, x + 2.0f, y + 2.0f, z, (width - 4.0f) * fraction, height - 4.0f);
}

void Menu_DrawScreenTitle(const char16_t*) {}

float Menu_DrawListFrame(int, ZkTexture*, const char16_t* title, const char16_t* pageTitle,
                         const char16_t* subPageTitle, int, const char16_t* columnTitle, float, float, float, float,
                         float, float)
{
    float height = 0.0f;
    for (const char16_t* t : {title, pageTitle, subPageTitle, columnTitle})
        if (t && t[0])
            height += 25.0f;
    return height + 8.0f;
}

float Menu_DrawListRowBands(int, int, int, float bandHeight, float, float, float, float top, float, float)
{
    return top + bandHeight;
}
void Menu_DrawListRowHighlight(float left, float right, float y, float height, float z)
{
    const float tl[3] = {left, y, z}, br[3] = {right, y + height, z};
    Shell_DrawGradientRect(tl, br, 0x5a410500u, 0x5a410500u, 0x5a410500u, 0x5a410500u);
}
void Menu_DrawListColumnHighlight(float x0, float x1, float top, float bottom, float z)
{
    const float tl[3] = {x0, top, z}, br[3] = {x1, bottom, z};
    Shell_DrawGradientRect(tl, br, 0x3211206fu, 0x3211206fu, 0x3211206fu, 0x3211206fu);
}
void Menu_DrawListHeaderBand(float, float, float, float, float) {}
void Menu_DrawVScrollBar(float x, float y, float z, float width, float height, int min, int max, int first, int last)
{
    if (max <= min)
        return;
    const float ya = y + 20.0f, yb = y + height - 20.0f;
    const float a = ya + (yb - ya) * float(first) / float(max - min);
    const float b = ya + (yb - ya) * float(last) / float(max - min);
    Menu_DrawBevelBox(0x500550aau, 0x500550aau, 0x500550aau, x + 2.0f, a, z, width - 4.0f, b - a);
}
void Menu_DrawHScrollBar(float x, float y, float z, float width, float height, int min, int max, int first, int last)
{
    if (max <= min)
        return;
    const float a0 = x + height, a1 = x + width - height;
    const float a = a0 + (a1 - a0) * float(first - min) / float(max - min);
    const float b = a0 + (a1 - a0) * float(last - min) / float(max - min);
    Menu_DrawBevelBox(0x500550aau, 0x500550aau, 0x500550aau, a, y + 2.0f, z, b - a, height - 4.0f);
}
