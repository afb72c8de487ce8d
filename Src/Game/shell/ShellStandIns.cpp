// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the layer widgets and the menu renderer.
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgets.h"

// ---------------------------------------------------------------------------
// Widgets: the pools hand out nothing yet, so no layer has a widget.

void ShObjPool_Reset() {}
int ShellGrid_CreateForLayer(ShellLayer*) { return 0; }
int ShellSlider_CreateForLayer(ShellLayer*) { return 0; }
int ShellTextBox_CreateForLayer(ShellLayer*) { return 0; }
int ShellEditBox_CreateForLayer(ShellLayer*) { return 0; }
int ShellTextBar_CreateForLayer(ShellLayer*) { return 0; }
void ShellGrid_SetCellFont(ShellGrid*, ZkFont*) {}
void ShellGrid_SetHeaderFont(ShellGrid*, ZkFont*) {}
void ShellSlider_SetTexture(ShellSlider*, ZkTexture*) {}
void ShellTextBox_SetFont(ShellTextBox*, ZkFont*) {}
void ShellTextBox_SetColor(ShellTextBox*, uint32_t) {}
void ShellTextBox_SetShadow(ShellTextBox*, int) {}
void ShellTextBox_SetScale(ShellTextBox*, float, float) {}
void ShellTextBox_SetJustification(ShellTextBox*, int) {}
void ShellEditBox_SetFont(ShellEditBox*, ZkFont*) {}
void ShellEditBox_SetColor(ShellEditBox*, uint32_t) {}
void ShellEditBox_SetScale(ShellEditBox*, float, float) {}
void ShellEditBox_SetJustify(ShellEditBox*, int) {}
void ShellTextBar_SetTexture(ShellTextBar*, ZkTexture*) {}
void ShellTextBar_SetFont(ShellTextBar*, ZkFont*) {}
void ShellGrid_HandleInput(ShellGrid*, int) {}
void ShellSlider_HandleInput(ShellSlider*, int) {}
void ShellTextBox_HandleInput(ShellTextBox*, int) {}
void ShellEditBox_HandleInput(ShellEditBox*, int) {}
void ShellTextBar_HandleInput(ShellTextBar*, int) {}
void ShellGrid_Update(ShellGrid*) {}
void ShellSlider_Update(ShellSlider*) {}
void ShellTextBox_Update(ShellTextBox*) {}
void ShellEditBox_Update(ShellEditBox*) {}
void ShellTextBar_Update(ShellTextBar*) {}
void ShellGrid_Draw(ShellGrid*) {}
void ShellSlider_Draw(ShellSlider*) {}
void ShellTextBox_Draw(ShellTextBox*) {}
void ShellEditBox_Draw(ShellEditBox*) {}
void ShellTextBar_Draw(ShellTextBar*) {}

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
