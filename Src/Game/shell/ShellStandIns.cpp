// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the scroll bar, the grid and edit box, and the
// menu renderer.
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
