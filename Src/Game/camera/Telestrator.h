// The telestrator: the hand-drawn marks of a broadcast replay over the
// picture, a circle that draws itself round a player and a cross struck out
// in two strokes. At most one of each; the replay viewer switches it on.
#pragma once

#include <cstdint>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkview.h"

struct TeleCircle {
    float centre[3];              // screen x, y and the depth 4
    float radius;                 // screen units
    int32_t turn;                 // 65536ths of a turn
    int32_t style;                // 0 or 2: which pair of textures
    float clock;                  // seconds, -1 for no circle
};

struct TeleCross {
    float centre[3];
    float size;
    float clock;                  // -1 for no cross
};

struct Telestrator {
    int32_t active;
    ZkView placementView;         // world points are projected through it
    TeleCircle circle;
    TeleCross cross;
    ZkMaterial circleMaterials[4];
    ZkMaterial crossMaterial;
    ZkView screenView;
};

extern Telestrator g_Telestrator;

constexpr uint32_t kTeleColor = 0x8014BEC8u;
constexpr float kTeleDepth = 4.0f;

void Tele_Init();
void Tele_Start(const ZkView* view);
void Tele_End();
void Tele_AddCircle(const float world[3], float radius);
void Tele_AddCross(const float world[3], float size);
void Tele_Update(float dt);
void Tele_Draw();
int Tele_IsActive();

// The 10-degree steps each of the circle's two strokes shows at its clock.
void Tele_CircleSteps(float clock, int* first, int* second);
// How far each of the cross's two strokes is drawn at its clock, 0..1.
void Tele_CrossFractions(float clock, float* first, float* second);
// Point i (0..38) of the fan: the centre, then the square's rim by 10 degrees.
void Tele_RimPoint(int i, float out[3]);
