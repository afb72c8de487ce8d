#include "Platform/ee/ee_timer.h"

#include "Platform/host/host.h"
#include "Platform/intc/intc.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<bool> s_manual{false};
std::atomic<uint64_t> s_manualTicks{0};
std::atomic<uint64_t> s_manualStep{0};
// Added to the host clock so that leaving the manual clock never goes back.
std::atomic<uint64_t> s_hostOffset{0};

uint64_t HostTicks()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // 9.216 MHz = 9216 ticks per millisecond: exact in integers.
    return uint64_t(ts.tv_sec) * kEeTimerHz + uint64_t(ts.tv_nsec) * 9216u / 1000000u;
}

struct Timer0 {
    uint32_t mode;   // the written bits, flags excluded
    uint32_t flags;  // equal and overflow flags
    uint32_t count;  // 16 bits
    uint64_t last;   // tick source at the last update
};

Timer0 s_t0{};

// Brings the counter up to the tick source and raises one delivery per wrap.
void UpdateTimer0()
{
    uint64_t now = Ee_ReadTimerTicks();
    uint64_t delta = now > s_t0.last ? now - s_t0.last : 0;
    s_t0.last = now;
    if (!(s_t0.mode & kEeTimerModeCountEnable) || delta == 0)
        return;
    uint64_t wraps = (delta >> 16) + ((s_t0.count + (delta & 0xffffu)) >> 16);
    s_t0.count = uint32_t(s_t0.count + delta) & 0xffffu;
    if (!wraps)
        return;
    s_t0.flags |= kEeTimerModeOverflowFlag;
    if (!(s_t0.mode & kEeTimerModeOverflowIntr))
        return;
    while (wraps) {
        uint32_t n = wraps > 0xffffffffu ? 0xffffffffu : uint32_t(wraps);
        Intc_Raise(kIntcTimer0, n);
        wraps -= n;
    }
}

} // namespace

uint64_t Ee_ReadTimerTicks()
{
    if (!s_manual.load())
        return HostTicks() + s_hostOffset.load();
    const uint64_t step = s_manualStep.load();
    return step ? s_manualTicks.fetch_add(step) + step : s_manualTicks.load();
}

uint64_t Ee_PeekTimerTicks()
{
    if (!s_manual.load())
        return HostTicks() + s_hostOffset.load();
    return s_manualTicks.load();
}

void Ee_SetManualTimerStep(uint64_t ticksPerRead) { s_manualStep = ticksPerRead; }

void Ee_SetManualTimer(bool on)
{
    if (on == s_manual.load())
        return;
    if (on) {
        s_manualTicks = HostTicks() + s_hostOffset.load();
    } else {
        uint64_t host = HostTicks() + s_hostOffset.load();
        uint64_t manual = s_manualTicks.load();
        if (manual > host)
            s_hostOffset += manual - host;
    }
    s_manual = on;
}

void Ee_AdvanceTimer(uint64_t ticks) { s_manualTicks += ticks; }

uint32_t Ee_ReadTimer0Mode()
{
    UpdateTimer0();
    Intc_DeliverPending();
    return s_t0.mode | s_t0.flags;
}

void Ee_WriteTimer0Mode(uint32_t mode)
{
    UpdateTimer0(); // the time so far counts under the old mode
    s_t0.flags &= ~(mode & (kEeTimerModeEqualFlag | kEeTimerModeOverflowFlag));
    s_t0.mode = mode & ~(kEeTimerModeEqualFlag | kEeTimerModeOverflowFlag);
    if ((mode & kEeTimerModeCountEnable) && (mode & kEeTimerModeClockMask) != kEeTimerModeClockBus16)
        Host_WarnOnce("ee: timer 0 counts at bus clock / 16 whatever its clock select");
}

uint32_t Ee_ReadTimer0Count()
{
    UpdateTimer0();
    Intc_DeliverPending();
    return s_t0.count;
}
