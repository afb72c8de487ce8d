/*
 * Times named sections of a frame in a fixed pool of slots and gathers the results into a run
 * report. Start opens the next slot, Lap splits it, Stop closes it and updates peak and totals,
 * and BeginFrame frees the slots, so whatever wants a frame's times must read the stopped timers
 * before that call. The clock switch is shared by the sections of every profiler; the stopwatch
 * reads its own clock regardless of it.
 */
#include "Game/core/zkprofiler.h"

#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"

#include <cstring>

namespace {

constexpr int kNameMax = 31;
bool s_clockEnabled = true;

uint64_t SectionNow() { return s_clockEnabled ? ZkTime_GetSectionTicks() : 0; }

// Needs a lapCount of at least 1, which Start sets. The caller passes the time in, so Lap can end
// one lap and begin the next on the same reading and no ticks fall between them.
void CloseLap(ZkProfilerTimer& t, uint64_t now)
{
    ZkProfilerLap& lap = t.laps[t.lapCount - 1];
    lap.duration = now - t.lapStart;
    lap.count = t.count;
}

double TicksToUs(double ticks) { return ticks * double(kZkSecondsPerTick) * 1e6; }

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
    // Only Start takes a slot, below inUse: the ones above are still free.
    const int used = p->inUse < kZkProfilerTimers ? p->inUse : kZkProfilerTimers;
    for (int i = 0; i < used; ++i)
        p->timers[i].state = kZkTimerFree;
    p->inUse = 0;
}

int ZkProfiler_Start(ZkProfiler* p, const char* name, uint32_t color)
{
    if (p->inUse >= kZkProfilerTimers)
        return -1;
    if (!name)
        name = "";
    int index = p->inUse++;
    ZkProfilerTimer& t = p->timers[index];
    t.state = kZkTimerRunning;
    t.kind = kZkTimerTiming;
    t.lapCount = 1;
    t.laps[0].color = color;
    t.count = 0;
    // Sections open in the same order every frame and keep their slot; a new
    // name in a slot starts its statistics afresh.
    // The same name (the usual case) leaves the slot's name as it is.
    if (std::strncmp(t.name, name, kNameMax) != 0) {
        t.peak = 0;
        t.total = 0;
        t.totals = 0;
        // The comparison and the copy both stop at 31 characters, so longer names that differ only
        // after that count as one section. The byte written below ends a name that fills the
        // buffer.
        ZkString_CopyMax(t.name, name, kNameMax);
        t.name[kNameMax] = 0;
    }
    t.lapStart = SectionNow();
    return index;
}

int ZkProfiler_Lap(ZkProfiler* p, int index, uint32_t color)
{
    if (index < 0 || index >= kZkProfilerTimers)
        return 0;
    ZkProfilerTimer& t = p->timers[index];
    if (t.state != kZkTimerRunning || t.lapCount >= kZkProfilerLaps)
        return 0;
    uint64_t now = SectionNow();
    CloseLap(t, now);
    ZkProfilerLap& next = t.laps[t.lapCount++];
    next.color = color;
    t.count = 0;
    t.lapStart = now;
    return 1;
}

void ZkProfiler_Stop(ZkProfiler* p, int index)
{
    if (index < 0 || index >= kZkProfilerTimers)
        return;
    ZkProfilerTimer& t = p->timers[index];
    if (t.state != kZkTimerRunning)
        return;
    t.state = kZkTimerStopped;
    CloseLap(t, SectionNow());
    uint64_t sum = 0;
    for (uint32_t i = 0; i < t.lapCount; ++i)
        sum += t.laps[i].duration;
    // A higher sum replaces the peak at once; any other sum only counts the hold down. With a peak
    // of 900 ticks followed by sums of 400, the first 119 stops leave 900 in place, and the 120th
    // brings the hold to 0 and sets the peak to 400.
    if (sum > t.peak) {
        t.peak = sum;
        t.peakHold = kZkProfilerPeakHold;
    } else if (--t.peakHold <= 0) {
        t.peak = sum;
        t.peakHold = kZkProfilerPeakHold;
    }
    if (p->accumulate) {
        t.total += sum;
        ++t.totals;
    }
}

void ZkProfiler_SetClockEnabled(int on) { s_clockEnabled = on != 0; }

void ZkProfiler_Draw(ZkProfiler* p)
{
    if (!p || !p->display || p->inUse < 1 || !g_ZkLibHooks.drawProfiler)
        return;
    g_ZkLibHooks.drawProfiler(p);
}

void ZkProfiler_ClearReport(ZkProfilerReport* r) { ZkMem_Set(r, 0, sizeof *r); }

void ZkProfiler_AddFrameToReport(ZkProfilerReport* r, const ZkProfiler* p, int loadingFrame)
{
    if (!r || !p)
        return;
    if (loadingFrame)
        ++r->loadingFrames;
    else
        ++r->frames;
    for (int i = 0; i < kZkProfilerTimers; ++i) {
        const ZkProfilerTimer& t = p->timers[i];
        if (t.state != kZkTimerStopped || t.kind != kZkTimerTiming || !t.name[0])
            continue;
        ZkProfilerReportSection& s = r->sections[i];
        if (ZkString_CompareSensitiveMax(s.name, t.name, kNameMax) != 0) {
            ZkMem_Set(&s, 0, sizeof s);
            ZkString_CopyMax(s.name, t.name, kNameMax);
            s.name[kNameMax] = 0;
        }
        uint64_t sum = 0;
        for (uint32_t l = 0; l < t.lapCount && l < uint32_t(kZkProfilerLaps); ++l)
            sum += t.laps[l].duration;
        if (loadingFrame) {
            if (sum > s.loadingPeak)
                s.loadingPeak = sum;
            // Leaving here keeps loading frames out of both total and frames, so the mean divides
            // like by like: 3 counted frames totalling 600 ticks give 200, whatever the loads
            // took.
            continue;
        }
        s.total += sum;
        ++s.frames;
        if (sum > s.peak)
            s.peak = sum;
    }
}

void ZkProfiler_ReportText(const ZkProfilerReport* r, FILE* out)
{
    if (!r || !out)
        return;
    std::fprintf(out, "profile: %u frames, %u loading frames left out of the means\n", r->frames,
                 r->loadingFrames);
    for (const ZkProfilerReportSection& s : r->sections) {
        if (!s.name[0])
            continue;
        double mean = s.frames ? double(s.total) / double(s.frames) : 0.0;
        std::fprintf(out, "profile: %-31.31s mean %10.3f us  peak %10.3f us  loading peak %12.3f us\n", s.name,
                     TicksToUs(mean), TicksToUs(double(s.peak)), TicksToUs(double(s.loadingPeak)));
    }
}

void ZkStopwatch_Set(ZkStopwatch* sw, uint64_t elapsed)
{
    // While running, value is a start tick moved back by the time already elapsed: setting 500 at
    // tick 2000 stores 1500, and a reading at tick 2600 gives 1100. The paused flag must be right
    // before this call, because it decides which meaning value gets.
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

int Game_DebugPrintf(const char*, ...) { return 0; }
void Game_DebugHook() {}
