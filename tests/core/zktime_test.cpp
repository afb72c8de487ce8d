#include <gtest/gtest.h>

#include "Game/core/zkinterrupt.h"
#include "Game/core/zktime.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/intc/intc.h"

#include <cstdint>

namespace {

constexpr uint64_t kWrap = 0x10000;

class TimeBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ee_SetManualTimer(true);
        ZkTime_Init();
    }
    void TearDown() override
    {
        ZkTime_Init(); // leave a running time base behind, as start-up does
        Ee_SetManualTimer(false);
    }
};

TEST_F(TimeBase, TicksCountExactlyAcrossOverflows)
{
    EXPECT_EQ(ZkTime_GetTicks(), 0u);
    uint64_t expected = 0;
    for (uint64_t step : {uint64_t(1), kWrap - 2, uint64_t(1), uint64_t(1), kWrap, 3 * kWrap + 5,
                          uint64_t(9216000), 1000 * kWrap + 12345}) {
        Ee_AdvanceTimer(step);
        expected += step;
        EXPECT_EQ(ZkTime_GetTicks(), expected) << step;
    }
}

// Moves the clock until timer 0's counter shows `value`.
void SetCounter(uint32_t value)
{
    uint32_t now = Ee_ReadTimer0Count();
    Ee_AdvanceTimer((value - now) & 0xffffu);
    ASSERT_EQ(Ee_ReadTimer0Count(), value);
}

int g_overflowCalls = 0;
int CountOverflow(int)
{
    ++g_overflowCalls;
    return -1;
}

TEST_F(TimeBase, OverflowsWaitForASafePointAndAreDeliveredOncePerWrap)
{
    ASSERT_EQ(ZkInterrupt_AddHandler(kZkCauseTimer0, 0, CountOverflow), 1);
    g_overflowCalls = 0;
    uint64_t before = ZkTime_GetTicks();
    Ee_AdvanceTimer(3 * kWrap);
    Ee_WriteTimer0Mode(kZkTimerMode); // brings the counter up to date, raising three
    EXPECT_EQ(Intc_GetPending(kIntcTimer0), 3u);
    EXPECT_EQ(g_overflowCalls, 0);
    Ee_ReadTimer0Count(); // a safe point
    EXPECT_EQ(g_overflowCalls, 3);
    EXPECT_EQ(Intc_GetPending(kIntcTimer0), 0u);
    EXPECT_EQ(ZkTime_GetTicks(), before + 3 * kWrap);
    ZkInterrupt_RemoveHandler(kZkCauseTimer0, CountOverflow);
}

TEST_F(TimeBase, AnOverflowPendingAtTheFirstReadIsCountedOnce)
{
    SetCounter(0xffff);
    uint64_t t0 = ZkTime_GetTicks();
    // The wrap is found by the first counter read, after the first read of
    // the overflow count.
    Ee_AdvanceTimer(2);
    EXPECT_EQ(ZkTime_GetTicks(), t0 + 2);
    EXPECT_EQ(Ee_ReadTimer0Count(), 1u);
}

// Moves the clock across a wrap while the first counter read delivers
// interrupts, so that the wrap falls between the two counter reads.
uint64_t g_jump = 0;
int JumpOnce(int)
{
    Ee_AdvanceTimer(g_jump);
    g_jump = 0;
    return -1;
}

TEST_F(TimeBase, AnOverflowBetweenTheTwoReadsStaysConsistent)
{
    SetCounter(0xfffd);
    uint64_t t0 = ZkTime_GetTicks();
    ZkInterrupt_Enable(kZkCauseTimer3);
    ASSERT_EQ(ZkInterrupt_AddHandler(kZkCauseTimer3, 0, JumpOnce), 1);
    g_jump = 10;
    Intc_Raise(kIntcTimer3);
    // The value belongs to the first pair of reads, before the jump: never
    // 65536 off in either direction.
    EXPECT_EQ(ZkTime_GetTicks(), t0);
    EXPECT_EQ(ZkTime_GetTicks(), t0 + 10);
    ZkInterrupt_RemoveHandler(kZkCauseTimer3, JumpOnce);
    ZkInterrupt_Disable(kZkCauseTimer3);
}

TEST_F(TimeBase, RestartingTheTimeBaseKeepsOneOverflowHandler)
{
    ZkTime_Init();
    ZkTime_Init();
    Ee_AdvanceTimer(5 * kWrap + 3);
    EXPECT_EQ(ZkTime_GetTicks(), 5 * kWrap + 3);
}

TEST_F(TimeBase, ShutdownDisablesTheCauseAndRemovesTheHandler)
{
    EXPECT_NE(ZkInterrupt_IsEnabled(kZkCauseTimer0), 0);
    EXPECT_EQ(Ee_ReadTimer0Mode() & ~kEeTimerModeOverflowFlag, kZkTimerMode);
    ZkTime_Shutdown();
    EXPECT_EQ(ZkInterrupt_IsEnabled(kZkCauseTimer0), 0);
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kZkCauseTimer0, ZkTime_OnTimerOverflow), 0);
    Ee_AdvanceTimer(2 * kWrap); // pending while the cause is off
    ZkTime_Init();
    EXPECT_EQ(ZkTime_GetTicks(), 0u);
    Ee_AdvanceTimer(kWrap + 1);
    EXPECT_EQ(ZkTime_GetTicks(), kWrap + 1);
}

TEST_F(TimeBase, TheOverflowHandlerClearsTheFlagAndIgnoresOtherCauses)
{
    Ee_AdvanceTimer(kWrap);
    ZkTime_GetTicks();
    EXPECT_EQ(Ee_ReadTimer0Mode(), kZkTimerMode); // flag cleared, mode kept
    uint64_t t = ZkTime_GetTicks();
    EXPECT_EQ(ZkTime_OnTimerOverflow(kIntcTimer1), -1);
    EXPECT_EQ(ZkTime_GetTicks(), t);
    EXPECT_EQ(ZkTime_OnTimerOverflow(kIntcTimer0), -1);
    EXPECT_EQ(ZkTime_GetTicks(), t + kWrap);
    ZkInterrupt_Enable(kZkCauseAll);
}

TEST_F(TimeBase, SecondsConvertAtTheTimerRate)
{
    EXPECT_NEAR(ZkTime_TicksToSeconds(9216000), 1.0f, 1e-6f);
    EXPECT_NEAR(ZkTime_TicksToSeconds(4608000), 0.5f, 1e-6f);
    EXPECT_EQ(ZkTime_TicksToSeconds(0), 0.0f);
    // At and above 2^63 the value is halved before the conversion.
    EXPECT_FLOAT_EQ(ZkTime_TicksToSeconds(uint64_t(1) << 63), 9223372036854775808.0f * kZkSecondsPerTick);
    EXPECT_FLOAT_EQ(ZkTime_TicksToSeconds(UINT64_MAX), 18446744073709551616.0f * kZkSecondsPerTick);
    Ee_AdvanceTimer(9216000);
    EXPECT_NEAR(ZkTime_GetSeconds(), 1.0f, 1e-6f);
}

TEST_F(TimeBase, AManualClockWithAStepMovesOnAtEveryReadingOnly)
{
    // A seeded run's clock: each reading of the tick source moves it on by
    // the step, so a wait for time to pass ends after a fixed number of
    // readings; advancing still adds on top.
    Ee_SetManualTimerStep(100);
    const uint64_t a = Ee_ReadTimerTicks();
    const uint64_t b = Ee_ReadTimerTicks();
    EXPECT_EQ(b - a, 100u);
    Ee_AdvanceTimer(1000);
    EXPECT_EQ(Ee_ReadTimerTicks() - b, 1100u);
    const uint64_t start = ZkTime_GetTicks();
    int reads = 0;
    while (ZkTime_GetTicks() - start < 9216 && reads < 100000)
        ++reads;
    EXPECT_LT(reads, 100000);
    Ee_SetManualTimerStep(0);
    const uint64_t c = Ee_ReadTimerTicks();
    EXPECT_EQ(Ee_ReadTimerTicks(), c);
}

TEST(TimeBaseHostClock, ReadsRightAfterStartAndNeverGoBackAcrossManyOverflows)
{
    ZkTime_Init();
    EXPECT_LT(ZkTime_GetTicks(), uint64_t(9216) * 50); // a few ticks (50 ms on a busy machine)
    // About 40 ms of the host clock: several wraps of the 16-bit counter. A
    // wrap counted twice or missed shows as a jump back or forward by 65536.
    uint64_t prev = ZkTime_GetTicks();
    uint64_t start = prev;
    long reads = 0;
    while (prev - start < 6 * kWrap) {
        uint64_t now = ZkTime_GetTicks();
        ASSERT_GE(now, prev);
        prev = now;
        ++reads;
    }
    EXPECT_GT(reads, 10);
}

} // namespace

// A scripted run's clock moves a little at every reading, so that waits see
// time pass; a peek looks without moving it, and sees what the readings and
// the fields moved.
TEST_F(TimeBase, APeekSeesTheScriptedClockWithoutMovingIt)
{
    Ee_SetManualTimerStep(92);
    const float first = ZkTime_PeekSeconds();
    EXPECT_EQ(ZkTime_PeekSeconds(), first);
    const uint64_t a = ZkTime_GetTicks();
    const uint64_t b = ZkTime_GetTicks();
    for (int i = 0; i < 1000; ++i)
        ZkTime_PeekSeconds();
    EXPECT_EQ(ZkTime_GetTicks() - b, b - a) << "only the reading's own steps";
    Ee_AdvanceTimer(kEeTimerHz);
    EXPECT_NEAR(ZkTime_PeekSeconds() - first, 1.0f, 0.001f);
    Ee_SetManualTimerStep(0);
}
