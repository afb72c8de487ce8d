#include "Game/core/zktime.h"

#include "Game/core/zkinterrupt.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/intc/intc.h"

namespace {

struct ZkTimeBase {
    uint64_t base;
    uint64_t sourceBase; // the tick source when the time base started
    // The high part of the extended count; only the overflow handler adds to it.
    volatile uint64_t overflowCount;
};

ZkTimeBase s_time;
bool s_handlerInstalled = false;

// Read the overflow count and the counter twice: an overflow between the two
// reads shows as differing counts, and then the second pair belongs together.
uint64_t CurrentExtendedCount()
{
    uint64_t high1 = s_time.overflowCount;
    uint32_t low1 = Ee_ReadTimer0Count();
    uint64_t high2 = s_time.overflowCount;
    uint32_t low2 = Ee_ReadTimer0Count();
    return high1 != high2 ? high2 + low2 : high1 + low1;
}

} // namespace

int ZkTime_OnTimerOverflow(int cause)
{
    if (cause == kIntcTimer0) {
        s_time.overflowCount = s_time.overflowCount + 0x10000u;
        Ee_WriteTimer0Mode(Ee_ReadTimer0Mode() | kEeTimerModeOverflowFlag | kEeTimerModeCountEnable);
        ZkInterrupt_Enable(kZkCauseAll);
    }
    return -1;
}

int ZkTime_Init()
{
    s_time.base = 0;
    s_time.overflowCount = 0;
    Ee_WriteTimer0Mode(kZkTimerMode);
    // The start-up restarts the time base once more before the front end; a
    // second handler would count every overflow twice.
    if (!s_handlerInstalled)
        s_handlerInstalled = ZkInterrupt_AddHandler(kZkCauseTimer0, 0, ZkTime_OnTimerOverflow) != 0;
    ZkInterrupt_Enable(kZkCauseTimer0);
    s_time.base = CurrentExtendedCount();
    s_time.sourceBase = Ee_ReadTimerTicks();
    return 1;
}

int ZkTime_Shutdown()
{
    ZkInterrupt_Disable(kZkCauseTimer0);
    if (ZkInterrupt_RemoveHandler(kZkCauseTimer0, ZkTime_OnTimerOverflow))
        s_handlerInstalled = false;
    return 1;
}

uint64_t ZkTime_GetTicks() { return CurrentExtendedCount() - s_time.base; }

uint64_t ZkTime_GetSectionTicks() { return Ee_ReadTimerTicks() - s_time.sourceBase; }

float ZkTime_TicksToSeconds(uint64_t ticks)
{
    // The u64 to float conversion halves values of 2^63 and above first.
    float f = (ticks >> 63) ? float(ticks >> 1) * 2.0f : float(ticks);
    return f * kZkSecondsPerTick;
}

float ZkTime_GetSeconds() { return ZkTime_TicksToSeconds(ZkTime_GetTicks()); }

float ZkTime_PeekSeconds() { return ZkTime_TicksToSeconds(Ee_PeekTimerTicks() - s_time.sourceBase); }
