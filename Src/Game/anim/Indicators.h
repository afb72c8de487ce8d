// On-court indicators: the spinning marker under the ball holder, the floor
// circle in the controller's colour under a user-controlled player (an arrow
// at the screen's edge when he is off screen), his name or number with a
// stamina bar, the pass-button glyphs over teammates, and the two targets
// the set plays show. Their assets load with the game; the game's draw and
// the player draw decide for whom and when.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"

struct ZkFont;
struct ZkScene;
struct ZkSceneNode;
struct ZkTexture;

struct IndicatorState {
    ZkSceneNode* ballHolderMarker;   // first node of "posicon"
    ZkSceneNode* floorTargetNode;    // first node of "floor_target"
    ZkSceneNode* playerTargetNode;   // "group1" of "player_target"
    ZkScene* playerTargetScene;
    float floorTarget[2];            // x, z
    float playerTarget[2];
    uint32_t floorTargetShown;       // one-shot: cleared by the draw
    uint32_t playerTargetShown;
    uint32_t spin;                   // 16-bit angle
    ZkTexture* circleTexture;        // "indcircle"
    ZkMaterial staminaBar;           // bound to "staminabar"
    uint32_t staminaBarBound;
    ZkTexture* arrowTexture;         // "offscreen"
    ZkTextState label;
    ZkFont* font;                    // "help"
    ZkView screenView;
};
extern IndicatorState g_IndicatorState;

// One per on-court player index.
struct IndicatorLatch {
    const void* player;
    float endTime;
    uint32_t active;
};
constexpr int kIndLatchCount = 10;
extern IndicatorLatch g_IndicatorLatch[kIndLatchCount];

// The screen's size the indicators project to.
constexpr float kIndScreenWidth = 640.0f;
constexpr float kIndScreenHeight = 448.0f;

// Loads the assets and builds the screen view (game load); the latches are
// cleared.
void Ind_Init();
// Zeroes the state (game unload).
void Ind_Clear();
// One turn of the ball-holder marker every 3 s.
void Ind_Update(float seconds);
void Ind_DrawBallHolderMarker(const float point[3]);
void Ind_DrawControllerCircle(const float point[3], int controller);
// 1 when the point is off screen and the arrow was drawn.
int Ind_DrawOffscreenArrow(int controller, float x, float z);
void Ind_DrawLabel(const float point[3], const PlayerRecord* player, int slot, float stamina);
void Ind_DrawPassGlyph(const float point[3], int port, int slot);
void Ind_DrawFloorTarget();
void Ind_DrawPlayerTarget();
// A latch per player index: on while triggered and for `duration` after.
int Ind_UpdateLatch(const void* player, int index, int trigger, float now, float duration);

// Where an off-screen arrow goes, from a point projected to (sx, sy) with
// w (negative behind the camera): false when the point is on screen.
bool Ind_PlaceArrow(float sx, float sy, float w, float* x, float* y, int32_t* angle);
// The label text of a player by the "Ball Holder Text" option; empty for
// other values.
void Ind_FormatLabel(const PlayerRecord* player, int slot, int32_t option, ZkWChar* out, int size);
