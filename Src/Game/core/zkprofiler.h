// The frame profiler: up to 32 named section timers of up to 16 laps each,
// reused frame after frame and drawn as bars over the picture (the drawing
// and the performance overlay are gfx/zkprofdraw.h); a stopwatch; the log
// call.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Platform/ee/ee_memory.h"

struct ZkFont;

constexpr int kZkProfilerTimers = 32;
constexpr int kZkProfilerLaps = 16;
constexpr int kZkProfilerPeakHold = 120; // frames a peak stays shown

enum : uint32_t { kZkTimerFree = 0, kZkTimerRunning = 1, kZkTimerStopped = 2 };
enum : uint32_t { kZkTimerTiming = 0, kZkTimerCounting = 1 };

struct ZkProfilerLap {
    uint64_t duration;
    uint32_t count;    // the count value at the lap's end
    uint32_t color;    // 0xAABBGGRR
};

struct ZkProfilerTimer {
    uint32_t state;
    uint32_t kind;
    char name[32];
    uint64_t total;    // kept while the profiler accumulates
    uint32_t totals;
    uint64_t lapStart;
    uint64_t peak;
    int32_t peakHold;
    uint32_t count;    // current count of a counting timer
    uint32_t lapCount; // 1..16
    ZkProfilerLap laps[kZkProfilerLaps];
};

struct ZkProfiler {
    int32_t display;
    int32_t accumulate;
    Ptr32<ZkFont> font;
    int32_t inUse;
    float barScale;    // one full bar is 1/barScale s
    float countScale;  // full scale of counting timers
    ZkProfilerTimer timers[kZkProfilerTimers];
};

void ZkProfiler_Init(ZkProfiler* p, ZkFont* font);
void ZkProfiler_Shutdown(ZkProfiler* p);
void ZkProfiler_Show(ZkProfiler* p);
void ZkProfiler_Hide(ZkProfiler* p);
void ZkProfiler_BeginFrame(ZkProfiler* p);
// The timer's index, or -1 when all 32 are in use this frame.
int ZkProfiler_Start(ZkProfiler* p, const char* name, uint32_t color);
// 1 when a new lap began, else 0.
int ZkProfiler_Lap(ZkProfiler* p, int index, uint32_t color);
void ZkProfiler_Stop(ZkProfiler* p, int index);
// Draws the bars of a shown profiler with timers in use, through the
// program's hook (the graphics module's drawing, gfx/zkprofdraw.h).
void ZkProfiler_Draw(ZkProfiler* p);
// Whether the sections of every profiler read the clock (on from the start).
// While nothing shows or reports their times the program turns it off: the
// sections still open, lap and close in their slots, without a time.
void ZkProfiler_SetClockEnabled(int on);

// The host's run report (--profile): per named section, the time of every
// frame, kept apart for the frames that loaded something, whose times are
// the loads' and not the frame loop's.
struct ZkProfilerReportSection {
    char name[32];
    uint64_t total;       // ticks over the counted frames
    uint32_t frames;      // counted frames in which the section ran
    uint64_t peak;        // the largest time of a counted frame
    uint64_t loadingPeak; // the largest time of a loading frame
};

struct ZkProfilerReport {
    uint32_t frames;
    uint32_t loadingFrames;
    ZkProfilerReportSection sections[kZkProfilerTimers];
};

void ZkProfiler_ClearReport(ZkProfilerReport* r);
// Adds the frame that the profiler's stopped timers hold (call it before
// ZkProfiler_BeginFrame frees them). A section found in a new slot, or a new
// name in a slot, starts its line afresh.
void ZkProfiler_AddFrameToReport(ZkProfilerReport* r, const ZkProfiler* p, int loadingFrame);
// One line per named section: its mean time per counted frame and the true
// peak of the counted frames, in microseconds, and the peak of the loading
// frames; a first line counts the frames.
void ZkProfiler_ReportText(const ZkProfilerReport* r, FILE* out);

struct ZkStopwatch {
    uint64_t value;   // the start tick while running, the elapsed ticks while paused
    uint64_t initial;
    uint32_t paused;
};

void ZkStopwatch_Init(ZkStopwatch* sw, int paused);
void ZkStopwatch_Set(ZkStopwatch* sw, uint64_t elapsed);
float ZkStopwatch_GetSeconds(const ZkStopwatch* sw);

int Game_DebugPrintf(const char* format, ...);
void Game_DebugHook();
