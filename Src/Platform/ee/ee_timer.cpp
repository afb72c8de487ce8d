#include "Platform/ee/ee_timer.h"

#include <ctime>

namespace {
bool s_manual = false;
uint64_t s_manualTicks = 0;

uint64_t HostTicks()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // 9.216 MHz = 9216 ticks per millisecond: exact in integers.
    return uint64_t(ts.tv_sec) * kEeTimerHz + uint64_t(ts.tv_nsec) * 9216u / 1000000u;
}
} // namespace

uint64_t Ee_ReadTimerTicks() { return s_manual ? s_manualTicks : HostTicks(); }

void Ee_SetManualTimer(bool on)
{
    if (on && !s_manual)
        s_manualTicks = HostTicks();
    s_manual = on;
}

void Ee_AdvanceTimer(uint64_t ticks) { s_manualTicks += ticks; }
