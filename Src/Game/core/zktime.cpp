#include "Game/core/zktime.h"

#include "Platform/ee/ee_timer.h"

namespace {
uint64_t s_base = 0;
} // namespace

int ZkTime_Init()
{
    s_base = Ee_ReadTimerTicks();
    return 1;
}

int ZkTime_Shutdown() { return 1; }

uint64_t ZkTime_GetTicks() { return Ee_ReadTimerTicks() - s_base; }

float ZkTime_TicksToSeconds(uint64_t ticks)
{
    // The u64 to float conversion halves values of 2^63 and above first.
    float f = (ticks >> 63) ? float(ticks >> 1) * 2.0f : float(ticks);
    return f * kZkSecondsPerTick;
}

float ZkTime_GetSeconds() { return ZkTime_TicksToSeconds(ZkTime_GetTicks()); }
