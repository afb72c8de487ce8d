#include "Game/core/zkprofiler.h"

#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"

namespace {

void CloseLap(ZkProfilerTimer& t, uint64_t now)
{
    ZkProfilerLap& lap = t.laps[t.lapCount - 1];
    lap.duration = now - t.lapStart;
    lap.count = t.count;
}

struct PerfOverlay {
    ZkProfiler profiler;
    float frameTime;
    int32_t enabled;
    float ring[6];
    int32_t ringIndex;
};

PerfOverlay s_perf;

} // namespace

void ZkProfiler_Init(ZkProfiler* p, ZkFont* font)
{
    ZkMem_Set(p, 0, sizeof *p);
    p->font = font;
    p->barScale = 120.0f;
    p->countScale = 1000000.0f;
}

void ZkProfiler_Shutdown(ZkProfiler*) {}
void ZkProfiler_Show(ZkProfiler* p) { p->display = 1; }
void ZkProfiler_Hide(ZkProfiler* p) { p->display = 0; }

void ZkProfiler_BeginFrame(ZkProfiler* p)
{
    for (ZkProfilerTimer& t : p->timers)
        t.state = 0;
    p->inUse = 0;
}

int ZkProfiler_Start(ZkProfiler* p, const char* name, uint32_t color)
{
    if (p->inUse >= kZkProfilerTimers)
        return -1;
    int index = p->inUse++;
    ZkProfilerTimer& t = p->timers[index];
    t.state = 1;
    t.kind = 0;
    t.lapCount = 1;
    t.laps[0].color = color;
    t.count = 0;
    // Sections open in the same order every frame and keep their slot; a new
    // name in a slot starts its statistics afresh.
    if (ZkString_CompareSensitiveMax(t.name, name, 31) != 0) {
        t.peak = 0;
        t.total = 0;
        t.totals = 0;
    }
    ZkString_CopyMax(t.name, name, 31);
    t.name[31] = 0;
    t.lapStart = ZkTime_GetTicks();
    return index;
}

int ZkProfiler_Lap(ZkProfiler* p, int index, uint32_t color)
{
    if (index < 0 || index >= kZkProfilerTimers)
        return 0;
    ZkProfilerTimer& t = p->timers[index];
    if (t.state != 1 || t.lapCount >= kZkProfilerLaps)
        return 0;
    uint64_t now = ZkTime_GetTicks();
    CloseLap(t, now);
    ZkProfilerLap& next = t.laps[t.lapCount++];
    next.color = color;
    next.duration = 0;
    t.count = 0;
    t.lapStart = now;
    return 1;
}

void ZkProfiler_Stop(ZkProfiler* p, int index)
{
    if (index < 0 || index >= kZkProfilerTimers)
        return;
    ZkProfilerTimer& t = p->timers[index];
    if (t.state != 1)
        return;
    t.state = 2;
    CloseLap(t, ZkTime_GetTicks());
    uint64_t sum = 0;
    for (uint32_t i = 0; i < t.lapCount; ++i)
        sum += t.laps[i].duration;
    if (sum > t.peak) {
        t.peak = sum;
        t.peakHold = 120;
    } else if (--t.peakHold <= 0) {
        t.peak = sum;
        t.peakHold = 120;
    }
    if (p->accumulate) {
        t.total += sum;
        ++t.totals;
    }
}

void ZkProfiler_Draw(ZkProfiler* p)
{
    if (!p || !p->display || p->inUse < 1)
        return;
}

void ZkStopwatch_Set(ZkStopwatch* sw, uint64_t elapsed)
{
    sw->value = sw->paused ? elapsed : ZkTime_GetTicks() - elapsed;
}

void ZkStopwatch_Init(ZkStopwatch* sw, int paused)
{
    sw->paused = paused ? 1u : 0u;
    ZkStopwatch_Set(sw, 0);
    sw->initial = sw->value;
}

float ZkStopwatch_GetSeconds(const ZkStopwatch* sw)
{
    return ZkTime_TicksToSeconds(sw->paused ? sw->value : ZkTime_GetTicks() - sw->value);
}

void Game_InitPerfOverlay()
{
    ZkProfiler_Init(&s_perf.profiler, nullptr);
    ZkProfiler_Show(&s_perf.profiler);
}

void Game_ShutdownPerfOverlay() {}

void Game_SetPerfOverlayFrameTime(float dt)
{
    s_perf.frameTime = dt;
    ZkProfiler_BeginFrame(&s_perf.profiler);
}

float Game_GetPerfOverlayFrameTime() { return s_perf.frameTime; }

void Game_DrawPerfOverlay()
{
    if (!s_perf.enabled)
        return;
    s_perf.ring[s_perf.ringIndex] = s_perf.frameTime;
    s_perf.ringIndex = (s_perf.ringIndex + 1) % 6;
    ZkProfiler_Draw(&s_perf.profiler);
}

int Game_DebugPrintf(const char*, ...) { return 0; }
void Game_DebugHook() {}
