// The broadcast overlays: three slots, each with its clock (intro, hold,
// extro), its panel layout and the panel class that shows it; the named
// transitions that bring a panel on and off the screen; and the layout of a
// panel over its template scene.
#pragma once

#include <cstdint>

#include "Game/presentation/PresentationServices.h"
#include "Game/presentation/PresentationTypes.h"

struct ZkTextState;

constexpr int kOverlaySlotCount = 3;
constexpr float kOverlayStartEndTime = 6.5f;
constexpr float kOverlayStartFadeTime = 0.5f;
constexpr float kOverlayHuge = 3.4e38f;

// The slots, the visible flag (1 while the overlays hold the director's
// overlay channel) and the lists of panel classes and transitions.
struct OverlayBlock {
    OverlayInstance slots[kOverlaySlotCount];
    uint32_t visible;
    OverlayPanelClass* classes;
    OverlayTransition* transitions;
};
extern OverlayBlock g_OverlayBlock;

// Raised while the pause menu or a camera settings screen is open: the
// overlays neither advance nor draw.
extern int32_t g_PauseCount;

// ---- Slots ------------------------------------------------------------------

void Overlay_InitModule();
void Overlay_ShutdownModule();
void Overlay_RegisterPanelClass(OverlayPanelClass* panelClass);
OverlayInstance* Overlay_Open(OverlayDesc* owner);
void Overlay_Start(OverlayInstance* instance, OverlayDesc* owner);
void Overlay_StartWithClass(OverlayInstance* instance, OverlayDesc* owner, OverlayPanelClass* panelClass);
void Overlay_SetPanel(OverlayInstance* instance, OverlayPanelClass* panelClass);
void Overlay_SetTransition(OverlayInstance* instance, int phase, const ZkWChar* name);
void Overlay_Close(OverlayInstance* instance);
void Overlay_Finish(OverlayInstance* instance);
// Once per game frame, with the frame's own time step.
void Overlay_UpdateAll(float dt);
void Overlay_UpdateInstance(OverlayInstance* instance, float dt);
void Overlay_DrawAll();
void Overlay_DrawInstance(OverlayInstance* instance);

// ---- Transitions --------------------------------------------------------------

void Overlay_RegisterTransitions();
void Overlay_RegisterTransition(OverlayTransition* transition);
// The listed transition of that name (case-sensitive), or null.
OverlayTransition* Overlay_FindTransition(const ZkWChar* name);
void Overlay_TransitionFade(OverlayInstance* instance, float t);
void Overlay_TransitionScaleDown(OverlayInstance* instance, float t);
void Overlay_TransitionScaleUp(OverlayInstance* instance, float t);
void Overlay_TransitionOpenUp(OverlayInstance* instance, float t);
void Overlay_TransitionTvZap(OverlayInstance* instance, float t);
void Overlay_TransitionSlideRight(OverlayInstance* instance, float t);
void Overlay_TransitionRotateIn(OverlayInstance* instance, float t);
void Overlay_TransitionRotateOut(OverlayInstance* instance, float t);

// ---- Layout ---------------------------------------------------------------------

// The two styles of the broadcast panels (the same values; the second takes
// its colours from the first when the broadcast kinds start).
extern OverlayStyle g_OverlayStyleDefault;
extern OverlayStyle g_OverlayStyleAlt;

void Overlay_SetDefaultStyle(OverlayStyle* style);
OverlayStyle* Overlay_GetDefaultStyle();
void OverlayStyle_Unload(OverlayStyle* style);
void OverlayStyle_ParseSections(OverlayStyle* style);

// Null leaves the overlays without logos or section fonts.
void OverlayScene_SetServices(const OverlaySceneServices* services);
// The player's portrait through the services, or null without them.
struct PlayerRecord;
ZkTexture* Overlay_GetPlayerPortrait(const PlayerRecord* player);
void OverlayScene_SetRowCount(OverlayScene* scene, uint32_t n);
void OverlayScene_SetColumnCount(OverlayScene* scene, uint32_t n);
void OverlayScene_SetColumnWidth(OverlayScene* scene, uint32_t column, float width);
void OverlayScene_SetHeaderRowHeight(OverlayScene* scene, uint32_t height);
void OverlayScene_SetFrameLogo(OverlayScene* scene, const ZkWChar* name);
float OverlayScene_GetZ(const OverlayScene* scene);

// The joint's local matrix for the template's pose (identity for a joint of
// no section).
void OverlayScene_StretchJoint(const OverlayScene* scene, int joint, float matrix[16]);
void OverlayScene_PoseFrame(OverlayScene* scene, float x, float y);
void OverlayScene_PlaceSection(OverlayScene* scene, int section);
void OverlayScene_FitRows(OverlayScene* scene);

struct OverlayRect {
    float left, top, right, bottom;
};
// The cell of a row and column (kOverlayWhole for all of them); answers its width.
int32_t OverlayScene_GetCellRect(const OverlayScene* scene, OverlayRect* out, uint32_t row, uint32_t column);

void OverlayScene_SetupSectionText(OverlayScene* scene, ZkTextState* text, int section);
void OverlayScene_SetupCellText(OverlayScene* scene, ZkTextState* text, uint32_t row, uint32_t column);
void OverlayScene_SetSectionTransform(OverlayScene* scene, ZkTextState* text, int section);
void OverlayText_SetScaledTransform(ZkTextState* text, const float matrix[16], float sx, float sy);

// The colour with its alpha (0..0x80) scaled by s as the graphics
// synthesiser's alpha is: (trunc((2a - 1) s) + 1) / 2, 0 staying 0.
uint32_t Overlay_ScaleColorAlpha(uint32_t color, float s);

// The six textures found when a scene is set up: white corner, shadow
// corner, home and away team logos, "dbox", "dbox_shade".
enum OverlayTextureId : int32_t {
    OVERLAY_TEXTURE_WHITE_CORNER,
    OVERLAY_TEXTURE_SHADOW_CORNER,
    OVERLAY_TEXTURE_HOME_LOGO,
    OVERLAY_TEXTURE_AWAY_LOGO,
    OVERLAY_TEXTURE_DBOX,
    OVERLAY_TEXTURE_DBOX_SHADE,
    OVERLAY_TEXTURE_COUNT,
};
struct ZkTexture;
ZkTexture* Overlay_GetSceneTexture(int id);

// ---- Neighbours' steps this module calls ------------------------------------------

// 0 while the layout is dirty (nothing is drawn); else the overlay view is in use.
int OverlayScene_BeginDraw(OverlayScene* scene);
void OverlayScene_EndDraw(OverlayScene* scene);
void Overlay_InitBroadcastKinds();
void Overlay_ShutdownBroadcastKinds();
// The broadcast panels' style, which the HUD panels copy.
OverlayStyle* Overlay_GetBroadcastStyle();
