// The program's spine: the game's start-up and shutdown, the loop that runs
// one frame after another, and the fixed-rate mode of replays and network play.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"

struct GameFlowStack;
struct ZkProfiler;
struct ZkResPackage;

struct GameFrameTiming {
    int32_t fixedRate;          // 1 while frames advance by a fixed step
    int32_t savedInterval;      // display interval before fixed-rate mode
    int32_t rate;               // frames per second of fixed-rate mode
    float fixedStep;
    float frameTime;
    uint64_t prevTicks;
};

extern GameFrameTiming g_GameFrameTiming;
extern int32_t g_GameCountingFastForward;
extern int32_t g_GameShowProfiler;
extern ZkProfiler g_GameProfiler;

// The icon image the three memory-card icon files carry.
constexpr uint32_t kGameIconImageSize = 34440;
extern const uint8_t g_GameIconImage[kGameIconImageSize];

void Game_Main();
// Gives the support library the graphics, audio, network and movie steps of
// its start-up and shutdown and the drawing of the profiler (Game_Main does
// it before ZkLib_Init; a test that starts the library calls it too).
void Game_RegisterLibHooks();
void Game_RunFrame(GameFlowStack* flow, uint64_t* frameStartTicks, int* quit, int* totalTimer);
int Game_GetFixedFrameRate();

// The frame time a frame computes: the measured time since the previous
// frame (or the fixed step), at most 0.1 s.
float Game_ComputeFrameTime();
