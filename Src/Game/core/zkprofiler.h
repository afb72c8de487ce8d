// The frame profiler: up to 32 named section timers of up to 16 laps each,
// reused frame after frame; a stopwatch; the performance overlay; the log call.
#pragma once

#include <cstdint>

struct ZkFont;

constexpr int kZkProfilerTimers = 32;
constexpr int kZkProfilerLaps = 16;

struct ZkProfilerLap {
    uint64_t duration;
    uint32_t count;
    uint32_t color;
};

struct ZkProfilerTimer {
    uint32_t state;            // 0 free this frame, 1 running, 2 stopped
    uint32_t kind;             // 0 timing, 1 counting
    char name[32];
    uint64_t total;
    uint32_t totals;
    uint64_t lapStart;
    uint64_t peak;
    int32_t peakHold;
    uint32_t count;
    uint32_t lapCount;
    ZkProfilerLap laps[kZkProfilerLaps];
};

struct ZkProfiler {
    int32_t display;
    int32_t accumulate;
    ZkFont* font;
    int32_t inUse;
    float barScale;
    float countScale;
    ZkProfilerTimer timers[kZkProfilerTimers];
};

void ZkProfiler_Init(ZkProfiler* p, ZkFont* font);
void ZkProfiler_Shutdown(ZkProfiler* p);
void ZkProfiler_Show(ZkProfiler* p);
void ZkProfiler_Hide(ZkProfiler* p);
void ZkProfiler_BeginFrame(ZkProfiler* p);
int ZkProfiler_Start(ZkProfiler* p, const char* name, uint32_t color);
int ZkProfiler_Lap(ZkProfiler* p, int index, uint32_t color);
void ZkProfiler_Stop(ZkProfiler* p, int index);
void ZkProfiler_Draw(ZkProfiler* p);

struct ZkStopwatch {
    uint64_t value;
    uint64_t initial;
    uint32_t paused;
};

void ZkStopwatch_Init(ZkStopwatch* sw, int paused);
void ZkStopwatch_Set(ZkStopwatch* sw, uint64_t elapsed);
float ZkStopwatch_GetSeconds(const ZkStopwatch* sw);

void Game_InitPerfOverlay();
void Game_ShutdownPerfOverlay();
void Game_SetPerfOverlayFrameTime(float dt);
void Game_DrawPerfOverlay();
float Game_GetPerfOverlayFrameTime();

int Game_DebugPrintf(const char* format, ...);
void Game_DebugHook();
