// The free-throw aiming arrows on the floor.
#pragma once

#include <cstdint>

#include "Game/arena/Arena.h"

struct ZkMaterial;
struct ZkScene;

struct FtArrowState {
    int32_t state;                 // 1 shown; anything else hides them
    ArenaFloorArrow arrows[2];     // heading kept with half a turn added
    uint32_t callerWord;
    int32_t port;                  // the aiming controller, -1 none
    ZkScene* scene;                // "arrow", or null
    ZkMaterial* scrolling;         // the scene's first material
    float scroll;                  // vertical texture offset, 0..1
};
extern FtArrowState g_FtArrow;

void FtArrow_Init();
void FtArrow_Clear();
int FtArrow_SetFirst(const float* position, int32_t heading, float a, float b, float c, float d);
int FtArrow_SetSecond(const float* position, int32_t heading, float a, float b, float c, float d);
void FtArrow_SetValue(uint32_t value);
void FtArrow_Draw();
