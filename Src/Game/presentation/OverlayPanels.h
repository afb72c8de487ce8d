// The panels that show an overlay description: the grid of value, target
// and caption cells and its table and horizontal classes; the broadcast
// kinds (headline, VERTICAL, the dense grids, SHORT_VERTICAL, POTG); the
// panel frame every broadcast panel is drawn in; and the director's overlay
// builder commands.
#pragma once

#include <cstdint>

#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayDesc.h"

struct ZkFont;
struct ZkMaterial;
struct ZkTextState;
struct ZkTexture;

// ---- Grid --------------------------------------------------------------------

// Cells 0-63 are the description's values, 64-71 its targets' labels and
// 72-87 its items' captions.
constexpr int kOverlayGridValueCells = 0;
constexpr int kOverlayGridTargetCells = 64;
constexpr int kOverlayGridCaptionCells = 72;
constexpr int kOverlayGridCells = 88;
constexpr uint16_t kOverlayCellEmpty = 0x8000;
constexpr uint16_t kOverlayCellSpan = 0xFFFF;
constexpr uint32_t kOverlayGridWrapWidth = 480;

struct OverlayCell {
    uint16_t row;
    uint16_t column;
};

struct OverlayGrid {
    uint16_t rowCount;
    uint16_t columnCount;
    uint32_t wrapWidth;
    OverlayCell cells[kOverlayGridCells];
};
static_assert(sizeof(OverlayGrid) == 8 + 88 * 4);

// A target's label: {1, wide text}.
struct OverlayLabel {
    uint32_t kind;
    ZkWChar text[32];
};

// What a panel of these classes keeps in its instance.
struct OverlayPanelState {
    OverlayGrid grid;
    OverlayLabel header;
};
static_assert(sizeof(OverlayPanelState) <= kOverlayPanelStateBytes);
OverlayPanelState* Overlay_GetPanelState(OverlayInstance* instance);

void OverlayGrid_Clear(OverlayGrid* grid);
void OverlayGrid_Init(OverlayGrid* grid, const OverlayDesc* desc);
void OverlayGrid_InitTransposed(OverlayGrid* grid, const OverlayDesc* desc);
// Every used cell of the first three columns takes column map[column].
void OverlayGrid_MoveColumns(OverlayGrid* grid, const uint16_t map[3]);
void OverlayTable_Layout(OverlayGrid* grid, OverlayDesc* desc, OverlayScene* scene);
void OverlayTable_Draw(const OverlayGrid* grid, const OverlayDesc* desc, OverlayScene* scene);
void OverlayTable_DrawValue(ZkTextState* text, const OverlayValue* value, OverlayScene* scene);
int32_t OverlayValue_GetTextWidth(ZkFont* font, const OverlayValue* value);
// A wide text's width in the font (ZkFont_GetStringWidth).
int32_t Overlay_GetWideWidth(const ZkFont* font, const ZkWChar* text);
void OverlayTarget_GetLabel(const OverlayTarget* target, OverlayLabel* out);
// Registers the table class, then the horizontal class.
void OverlayTable_RegisterClasses();
extern OverlayPanelClass g_OverlayTableClass;
extern OverlayPanelClass g_OverlayHorizontalClass;
int Overlay_HorizontalMatch(OverlayDesc* desc);

// ---- Frame -----------------------------------------------------------------------

void OverlayScene_DrawFrame(OverlayScene* scene);
// The Contents section's matrix the panel's parts draw with (identity
// without a transition's base matrix).
const float* OverlayScene_GetContentsMatrix(const OverlayScene* scene);
void OverlayScene_DrawTabText(OverlayScene* scene, const ZkWChar* text);
struct OverlayBox {
    float x0, y0, x1, y1;
};
void Overlay_DrawCornerBox(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                           ZkTexture* corner, uint32_t cornerFlags, float cutX, float z, float cornerScale);
void Overlay_DrawWhiteBox(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                          float cutX, float z, float cornerScale);
void Overlay_DrawWhiteBoxTopRight(const OverlayBox& box, uint32_t color, ZkMaterial* material, const float* matrix,
                                  float cutX, float z, float cornerScale);
void Overlay_DrawTeamLogoBox(const OverlayBox& box, ZkMaterial* material, const float* matrix, int home, float z,
                             float alpha);
// The material the panel parts draw with: alpha test greater than 0, blend 2.
void Overlay_InitPanelMaterial(ZkMaterial* material);
// The alpha byte A(k) = (trunc(alpha x k) + 1) / 2 over a colour.
uint32_t Overlay_WithAlpha(uint32_t rgb, float alpha, float k);

// ---- Broadcast kinds ---------------------------------------------------------------

extern OverlayPanelClass g_OverlayHeadlineClass;
extern OverlayPanelClass g_OverlayVerticalClass;
extern OverlayPanelClass g_OverlayDenseClass;
extern OverlayPanelClass g_OverlayShortVerticalClass;
extern OverlayPanelClass g_OverlayPotgClass;
extern OverlayStyle g_OverlayKindStyle;
extern int32_t g_OverlayShowIndex;
OverlayStyle* Overlay_GetBroadcastStyle();
void Overlay_DrawTargetPicture(OverlayScene* scene, const OverlayTarget* target, float x, float y, float z);

// ---- Director commands --------------------------------------------------------------

void OverlayCmd_Begin(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_AddTarget(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_AddItem(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_AddTextItem(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetCaption(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetTitle(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_RequestFormat(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetPosition(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetOffsetX(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetOffsetY(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetLifeSpan(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetLogo(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetIntro(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_SetExtro(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_End(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void OverlayCmd_DismissAll(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
int32_t OverlayCmd_StartWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*);
int32_t OverlayCmd_UpdateWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float dt);
void Overlay_ShowScoreOverlay(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void Overlay_ShowMVPFinalOverlay(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void Overlay_ShowTeamCompFinalOverlay(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);
void Overlay_ShowPlimOverlay(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*);

// The builder's record, for the HUD panels and tests.
struct OverlayBuilder {
    uint32_t flags;            // bit 0 building, 1 show at the end, 2 placed, 3 logo
    OverlayDesc descriptions[2];
    OverlayDesc* current;
    int32_t lastTarget;
    int32_t currentItem;
    uint32_t position;
    float offsetX, offsetY;
    float lifeSpan;
    const ZkWChar* intro;
    const ZkWChar* extro;
    const ZkWChar* logo;
    OverlayInstance* opened;   // the overlay the last end opened, or null
};
OverlayBuilder* Overlay_GetBuilder();
