// The two baskets brought to life: stand and rim posed from their motion
// every frame, a cloth net on each hoop that swings when the ball passes
// through or near it, the game and shot clocks on the displays built into
// the basket models, and the replay record of all of it.
#pragma once

#include <cstdint>

#include "Game/anim/BasketNet.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Platform/ee/ee_memory.h"

constexpr int kBasketDisplayMaterials = 20;
constexpr int kBasketReactionValues = 7;
// The clock displays: slots 0-3 the game clock, 4-5 the shot clock, 6 the
// separator between the game-clock digits.
constexpr int kBasketSlotShotTens = 4;
constexpr int kBasketSlotShotUnits = 5;
constexpr int kBasketSlotSeparator = 6;
constexpr int kBasketBlankGlyph = 10;

// Reaction flag bits kept by Arena_BasketReact.
constexpr uint32_t kBasketReactDunk = 1u << 0;
constexpr uint32_t kBasketReactRimHit = 1u << 1;
constexpr uint32_t kBasketReactHang = 1u << 2;
constexpr uint32_t kBasketReactGrab = 1u << 3;
constexpr uint32_t kBasketReactRimShake = 1u << 4;

struct BasketModel {
    Ptr32<ZkSceneNode> model;
    Ptr32<ZkSceneNode> reflection;
    float reactionValues[kBasketReactionValues];   // [2] hang mass, [4] hang stiffness
    uint32_t reactionFlags;
    Ptr32<ZkMaterial> displayMaterials[kBasketDisplayMaterials];
    Ptr32<ZkScene> netInstance;
    Ptr32<ZkSceneNode> netNode;
    BasketNet netGrid;
};

struct BasketShared {
    uint32_t standJoint;
    uint32_t rimJoint;
    float contactPoint[3];
    float ball[3];
    float previousBall[3];
    uint32_t netResetRequested;
    int32_t clock[4];          // shot seconds, minutes, seconds, tenths
    int32_t shown[4];
    const void* lastFrameA;
    const void* lastFrameB;
    float lastBlend;
    void* netBlock;
    uint32_t netMoving[2];
};

// The payload recorded for every replay frame.
struct BasketReplayFrame {
    float standRotation0[4];
    float rimRotation0[4];
    float standRotation1[4];
    float rimRotation1[4];
    uint32_t flags0;
    uint32_t flags1;
    uint8_t unused72[8];
    float ball[3];
    float previousBall[3];
    int32_t clock[4];
    uint8_t unused120[8];
};
static_assert(sizeof(BasketReplayFrame) == 128);

extern BasketModel g_BasketModels[2];

// 1, or 0 when basket 0 lacks its pivots (the display materials are then not
// looked up).
int Basket_Load();
int Basket_Update(float seconds);
void Basket_DrawNets();
int Basket_Free();
// Replay playback of one frame between records a and b.
void Basket_PlayReplayFrame(float t, const void* a, const void* b);
const BasketShared* Basket_GetShared();
// The glyph set on a display slot (its texture offset), for a material.
int Basket_GetGlyph(const ZkMaterial* material);
