// The host IOP's kernel: one thread at a time by priority, blocking and
// wake-ups, semaphores, event flags, time, alarms, interrupts and reset.
#include "iop_fixture.h"

#include <chrono>
#include <string>
#include <vector>

using namespace iop;
using iop_test::IopTest;

namespace {

// Checks the kernel by running short thread scripts and comparing the order of the lines they log.
// A test hands a lambda to Iop_RunInThread, which runs it as an IOP thread of the given priority;
// that lambda starts more threads, mostly through Spawn, and they append to the shared s_log. A
// lower number is a better priority, so the starter's own number decides whether a child runs
// inside StartThread or waits until the starter blocks. Object ids and results sit in globals or
// statics, because thread entries are plain function pointers and cannot capture. The expectations
// after the script read what the threads left there.
std::vector<std::string> s_log;

void Log(const std::string& s) { s_log.push_back(s); }

// When the new priority is better than the caller's, the thread has already run up to its first
// wait, or to its end, by the time this returns. Otherwise it is only ready. Tests choose their
// numbers to get one or the other.
int Spawn(int priority, void (*entry)(void*), void* arg = nullptr)
{
    ThreadParam p{0x2000000, 0, entry, 4096, priority};
    int id = CreateThread(&p);
    EXPECT_GT(id, 0);
    EXPECT_EQ(StartThread(id, arg), kIopOk);
    return id;
}

using Strings = std::vector<std::string>;

class IopKernel : public IopTest {
protected:
    void SetUp() override
    {
        // The base class resets the IOP first, which ends threads left from an earlier test;
        // clearing the log afterwards leaves nothing behind that could still write to it.
        IopTest::SetUp();
        s_log.clear();
    }
};

TEST_F(IopKernel, ReadyThreadsRunByPriorityThenInStartOrder)
{
    Iop_RunInThread([] {
        // The starter outranks them all, so nothing runs until it blocks.
        int tag = 0;
        // The argument is priority * 10 plus the start index, so the log shows both. The list
        // gives 400, 201, 302, 313 and 304; sorted by priority, with 302 before 304 because it
        // started first, that is the expected order.
        for (int prio : {40, 20, 30, 31, 30}) {
            ThreadParam p{0x2000000, 0, [](void* a) { Log(std::to_string(reinterpret_cast<intptr_t>(a))); },
                          4096, prio};
            int id = CreateThread(&p);
            StartThread(id, reinterpret_cast<void*>(intptr_t(prio * 10 + tag++)));
        }
        Log("starter blocks");
        // The virtual clock jumps forward only once nothing is ready, so all five threads finish
        // before this delay of 100 microseconds ends.
        DelayThread(100);
        Log("starter back");
        return 0;
    }, 5);
    EXPECT_EQ(s_log, (Strings{"starter blocks", "201", "302", "304", "313", "400", "starter back"}));
}

TEST_F(IopKernel, AHigherPriorityThreadTakesOverAtOnce)
{
    Iop_RunInThread([] {
        Log("before start");
        Spawn(20, [](void*) { Log("child runs"); });
        Log("after start");
        return 0;
    }, 50);
    EXPECT_EQ(s_log, (Strings{"before start", "child runs", "after start"}));
}

TEST_F(IopKernel, ARunningThreadKeepsTheProcessorUntilItBlocks)
{
    Iop_RunInThread([] {
        // Priority 30 loses to the starter's 20, so this thread first runs during the delay below.
        // Its own child at 40 then has to wait for SleepThread, which is why "lower" comes last.
        // The sleeper is never woken; the reset in TearDown ends it.
        Spawn(30, [](void*) {
            Log("low starts");
            Spawn(40, [](void*) { Log("lower"); });
            Log("low still runs");
            SleepThread();
        });
        Log("main blocks");
        DelayThread(100);
        return 0;
    }, 20);
    Iop_WaitIdle();
    EXPECT_EQ(s_log, (Strings{"main blocks", "low starts", "low still runs", "lower"}));
}

int s_sema;

TEST_F(IopKernel, SignallingAWaiterOfHigherPriorityPreemptsTheSignaller)
{
    Iop_RunInThread([] {
        // The last two fields are the initial count and the maximum, here 0 and 1, so the first
        // WaitSema must block.
        SemaParam sp{0, 0, 0, 1};
        s_sema = CreateSema(&sp);
        Spawn(20, [](void*) {
            Log("waiter waits");
            EXPECT_EQ(WaitSema(s_sema), kIopOk);
            Log("waiter woken");
        });
        Spawn(30, [](void*) {
            Log("signaller signals");
            SignalSema(s_sema);
            Log("signaller goes on");
        });
        // The starter at 10 outranks both threads, so neither runs before it returns. Then 20 goes
        // first and waits, 30 signals, and the switch to the waiter happens inside SignalSema,
        // before "signaller goes on".
        return 0;
    }, 10);
    Iop_WaitIdle();
    EXPECT_EQ(s_log, (Strings{"waiter waits", "signaller signals", "waiter woken", "signaller goes on"}));
}

TEST_F(IopKernel, SemaphoresCountUpToTheirMaximumAndServeWaitersInOrder)
{
    Iop_RunInThread([] {
        // The count goes from 1 to 0 with the first poll, and the second poll is refused without
        // blocking. Two signals bring it to 2, the third is refused and leaves it at 2, and two
        // more polls empty it for the waiters below.
        SemaParam sp{0, 0, 1, 2};
        s_sema = CreateSema(&sp);
        EXPECT_EQ(PollSema(s_sema), kIopOk);
        EXPECT_EQ(PollSema(s_sema), kIopErrSemaZero);
        EXPECT_EQ(SignalSema(s_sema), kIopOk);
        EXPECT_EQ(SignalSema(s_sema), kIopOk);
        EXPECT_EQ(SignalSema(s_sema), kIopErrSemaOverflow);
        EXPECT_EQ(PollSema(s_sema), kIopOk);
        EXPECT_EQ(PollSema(s_sema), kIopOk);
        // Three waiters of one priority are served in the order they came.
        for (int i = 0; i < 3; i++)
            Spawn(30, [](void* a) {
                WaitSema(s_sema);
                Log("w" + std::to_string(reinterpret_cast<intptr_t>(a)));
            }, reinterpret_cast<void*>(intptr_t(i)));
        // Lets the three waiters queue up. Without it the signals would find nobody waiting: two
        // would raise the count to its maximum of 2, the third would overflow, and one waiter
        // would be left blocked.
        DelayThread(10);
        for (int i = 0; i < 3; i++)
            SignalSema(s_sema);
        DelayThread(10);
        EXPECT_EQ(CreateSema(nullptr), kIopErrAttribute);
        EXPECT_EQ(SignalSema(9999), kIopErrSema);
        return 0;
    }, 10);
    EXPECT_EQ(s_log, (Strings{"w0", "w1", "w2"}));
}

TEST_F(IopKernel, DeletingASemaphoreReleasesItsWaiters)
{
    static int result;
    Iop_RunInThread([] {
        SemaParam sp{0, 0, 0, 1};
        s_sema = CreateSema(&sp);
        // At 20 against the starter's 30 the waiter is already blocked when DeleteSema runs, so
        // the deletion itself has to end its wait and supply the result.
        Spawn(20, [](void*) { result = WaitSema(s_sema); });
        EXPECT_EQ(DeleteSema(s_sema), kIopOk);
        return 0;
    }, 30);
    EXPECT_EQ(result, kIopErrWaitDeleted);
}

TEST_F(IopKernel, WakeupsAreCountedAndCancelled)
{
    Iop_RunInThread([] {
        int self = GetThreadId();
        EXPECT_GT(self, 0);
        WakeupThread(self);
        WakeupThread(self);
        EXPECT_EQ(SleepThread(), kIopOk); // both end a sleep at once
        EXPECT_EQ(SleepThread(), kIopOk);
        WakeupThread(self);
        WakeupThread(self);
        // Thread id 0 means the caller. The answer is the number of wake-ups thrown away, so a
        // second call finds 0.
        EXPECT_EQ(CancelWakeupThread(0), 2);
        EXPECT_EQ(CancelWakeupThread(0), 0);
        // A sleeping thread is woken; one that is not yet asleep keeps the wake-up.
        static int sleeper;
        sleeper = Spawn(40, [](void*) {
            Log("sleeps");
            SleepThread();
            Log("woken");
        });
        WakeupThread(sleeper); // kept: the sleeper has not run yet
        DelayThread(10);
        return 0;
    }, 10);
    Iop_WaitIdle();
    EXPECT_EQ(s_log, (Strings{"sleeps", "woken"}));
}

TEST_F(IopKernel, ReleaseWaitEndsAnyWaitWithItsOwnResult)
{
    static int sleepResult, delayResult;
    Iop_RunInThread([] {
        int a = Spawn(20, [](void*) { sleepResult = SleepThread(); });
        int b = Spawn(20, [](void*) { delayResult = DelayThread(10000000); });
        EXPECT_EQ(ReleaseWaitThread(a), kIopOk);
        EXPECT_EQ(ReleaseWaitThread(b), kIopOk);
        // The first release lets b preempt the starter, store its result and return, so by now it
        // is in no wait.
        EXPECT_EQ(ReleaseWaitThread(b), kIopErrNotWaiting);
        return 0;
    }, 30);
    EXPECT_EQ(sleepResult, kIopErrReleaseWait);
    EXPECT_EQ(delayResult, kIopErrReleaseWait);
}

int s_flag;

TEST_F(IopKernel, EventFlagsWaitForAllOrAnyBitsAndClearAsAsked)
{
    static uint32_t allResult, anyResult;
    // The flag goes 0x01, 0x05, 0x25. At 0x05 the OR waiter matches on 0x04, and at 0x25 the AND
    // waiter has both 0x20 and 0x01. Each receives the whole pattern as it stood on waking, before
    // any clearing, hence results 0x05 and 0x25 rather than just the bits asked for.
    Iop_RunInThread([] {
        EventFlagParam ep{0, 0, 0};
        s_flag = CreateEventFlag(&ep);
        Spawn(20, [](void*) {
            WaitEventFlag(s_flag, 0x21, kWaitEventAnd | kWaitEventClearBits, &allResult);
            Log("all");
        });
        Spawn(21, [](void*) {
            WaitEventFlag(s_flag, 0x06, kWaitEventOr, &anyResult);
            Log("any");
        });
        SetEventFlag(s_flag, 0x01); // neither: the AND waiter needs 0x20 too
        Log("set 1");
        SetEventFlag(s_flag, 0x04); // the OR waiter
        Log("set 4");
        SetEventFlag(s_flag, 0x20); // the AND waiter, which clears its bits
        Log("set 20");
        uint32_t now = 0;
        EXPECT_EQ(PollEventFlag(s_flag, 0xFF, kWaitEventOr, &now), kIopOk);
        // kWaitEventClearBits removed only the waited bits: 0x25 without 0x21 leaves 0x04.
        EXPECT_EQ(now, 0x04u);
        EXPECT_EQ(PollEventFlag(s_flag, 0x01, kWaitEventAnd, &now), kIopErrEventFlagCondition);
        EXPECT_EQ(PollEventFlag(s_flag, 0x04, kWaitEventOr | kWaitEventClear, &now), kIopOk);
        EXPECT_EQ(PollEventFlag(s_flag, 0x04, kWaitEventOr, &now), kIopErrEventFlagCondition);
        SetEventFlag(s_flag, 0x0F);
        // The argument is a mask of the bits to keep, not of those to clear: 0x0F & 0x03 is 0x03.
        // Read the other way, it would leave 0x0C.
        ClearEventFlag(s_flag, 0x03);
        PollEventFlag(s_flag, 0xFF, kWaitEventOr, &now);
        EXPECT_EQ(now, 0x03u);
        return 0;
    }, 30);
    EXPECT_EQ(s_log, (Strings{"set 1", "any", "set 4", "all", "set 20"}));
    EXPECT_EQ(anyResult, 0x05u);
    EXPECT_EQ(allResult, 0x25u);
}

TEST_F(IopKernel, DelaysEndWhenTheSteppedClockReachesThem)
{
    Iop_SetClock(IopClock::Stepped);
    ThreadParam p{0x2000000, 0, [](void*) {
                      Log("delay");
                      DelayThread(1000);
                      Log("woke");
                  },
                  4096, 20};
    StartThread(CreateThread(&p), nullptr);
    // Lets the thread reach its delay before time moves. The stepped clock stands still meanwhile,
    // so 999 microseconds fall one short and the next one ends the wait.
    Iop_WaitIdle();
    EXPECT_EQ(s_log, Strings{"delay"});
    Iop_AdvanceTime(999);
    EXPECT_EQ(s_log, Strings{"delay"});
    Iop_AdvanceTime(1);
    EXPECT_EQ(s_log, (Strings{"delay", "woke"}));
}

TEST_F(IopKernel, SystemTimeConvertsToMicroseconds)
{
    Iop_SetClock(IopClock::Stepped);
    SysClock c0, c1;
    GetSystemTime(&c0);
    Iop_AdvanceTime(2500000);
    GetSystemTime(&c1);
    // A 64-bit subtraction in two halves: when the low word has wrapped between the readings,
    // c1.lo is below c0.lo and one is borrowed from the high word.
    SysClock d{c1.lo - c0.lo, c1.hi - c0.hi - (c1.lo < c0.lo ? 1u : 0u)};
    uint32_t sec = 0, usec = 0;
    SysClock2USec(&d, &sec, &usec);
    EXPECT_EQ(sec, 2u);
    EXPECT_NEAR(double(usec), 500000.0, 1.0);
    SysClock t;
    USec2SysClock(16666, &t);
    // The clock counts 36.864 ticks per microsecond, so 16666 microseconds are 614375.424 ticks,
    // and the fraction is dropped.
    EXPECT_EQ(t.lo, 614375u);
}

TEST_F(IopKernel, OnTheRealClockADelayTakesItsTime)
{
    Iop_SetClock(IopClock::Real);
    static uint32_t elapsedUsec;
    const auto t0 = std::chrono::steady_clock::now();
    Iop_RunInThread([] {
        SysClock a, b;
        GetSystemTime(&a);
        DelayThread(3000);
        GetSystemTime(&b);
        // The high word can be left at 0 because the unsigned low-word difference stays right
        // across one wrap, and the low word takes over 116 seconds to go round.
        SysClock d{b.lo - a.lo, 0};
        uint32_t sec, usec;
        SysClock2USec(&d, &sec, &usec);
        elapsedUsec = sec * 1000000 + usec;
        return 0;
    }, 20);
    // Only lower bounds are checked, since a busy machine may wake the thread late but must not
    // wake it early.
    EXPECT_GE(elapsedUsec, 3000u);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::microseconds(3000));
}

unsigned s_alarmCalls;

unsigned AlarmTwiceThenStop(void* arg)
{
    s_alarmCalls++;
    EXPECT_TRUE(QueryIntrContext());
    // A non-zero answer is the time to the next call, and 0 ends the alarm. Calls one and two
    // answer 1000, the third answers 0, so s_alarmCalls stops at 3.
    return s_alarmCalls < 3 ? *static_cast<unsigned*>(arg) : 0;
}

TEST_F(IopKernel, AlarmsRunAtInterruptLevelAndRepeatWhileTheyAnswerNonZero)
{
    Iop_SetClock(IopClock::Stepped);
    s_alarmCalls = 0;
    static unsigned again = 1000;
    // Alarm times are in clock ticks: 5000 ticks are about 135.6 microseconds, so the step of 100
    // below falls short of the first call.
    SysClock c{5000, 0};
    ASSERT_EQ(SetAlarm(&c, AlarmTwiceThenStop, &again), kIopOk);
    Iop_AdvanceTime(100);
    EXPECT_EQ(s_alarmCalls, 0u);
    Iop_AdvanceTime(1000000);
    EXPECT_EQ(s_alarmCalls, 3u);
    EXPECT_EQ(CancelAlarm(AlarmTwiceThenStop, &again), kIopErrAlarm); // it ended itself
    // An alarm is found again by its handler and argument together. This one is cancelled before
    // time moves, so the count stays at 3.
    ASSERT_EQ(SetAlarm(&c, AlarmTwiceThenStop, &again), kIopOk);
    EXPECT_EQ(CancelAlarm(AlarmTwiceThenStop, &again), kIopOk);
    Iop_AdvanceTime(1000000);
    EXPECT_EQ(s_alarmCalls, 3u);
}

TEST_F(IopKernel, WithInterruptsOffNeitherInterruptsNorBetterThreadsRun)
{
    Iop_RunInThread([] {
        int state;
        EXPECT_EQ(CpuSuspendIntr(&state), kIopOk);
        EXPECT_EQ(CpuSuspendIntr(nullptr), kIopErrIntrDisabled);
        Iop_PostInterrupt([] { Log("interrupt"); });
        Spawn(10, [](void*) { Log("better thread"); });
        // A point where a pending interrupt would normally be taken. Neither it nor the ready
        // thread of priority 10 gets in until CpuResumeIntr, which runs the interrupt first, then
        // the thread, and only then returns.
        Iop_InterruptPoint();
        Log("still alone");
        CpuResumeIntr(state);
        Log("after resume");
        return 0;
    }, 30);
    EXPECT_EQ(s_log, (Strings{"still alone", "interrupt", "better thread", "after resume"}));
}

TEST_F(IopKernel, TerminatedAndExitedThreadsBecomeDormantAndCanStartAgain)
{
    static int runs;
    // A static keeps its value when the test is repeated in one process, so it starts from 0
    // explicitly.
    runs = 0;
    Iop_RunInThread([] {
        ThreadParam p{0x2000000, 0, [](void*) {
                          runs++;
                          // The first run sleeps and is terminated from outside, the second ends
                          // itself here. Both ways must leave the thread dormant, which
                          // StartThread and DeleteThread require.
                          if (runs == 2)
                              ExitThread();
                          SleepThread();
                      },
                      4096, 20};
        int id = CreateThread(&p);
        StartThread(id, nullptr);            // sleeps
        EXPECT_EQ(StartThread(id, nullptr), kIopErrNotDormant);
        EXPECT_EQ(DeleteThread(id), kIopErrNotDormant);
        EXPECT_EQ(TerminateThread(id), kIopOk);
        DelayThread(10);
        EXPECT_EQ(StartThread(id, nullptr), kIopOk); // exits at once
        DelayThread(10);
        EXPECT_EQ(DeleteThread(id), kIopOk);
        EXPECT_EQ(StartThread(id, nullptr), kIopErrThread);
        return 0;
    }, 30);
    EXPECT_EQ(runs, 2);
}

TEST_F(IopKernel, ResetEndsEveryThreadWhateverItWaitsFor)
{
    Iop_RunInThread([] {
        SemaParam sp{0, 0, 0, 1};
        s_sema = CreateSema(&sp);
        Spawn(20, [](void*) { SleepThread(); });
        Spawn(20, [](void*) { WaitSema(s_sema); });
        Spawn(20, [](void*) { DelayThread(100000000); });
        // If a reset merely ended the current wait, this loop would go straight back to sleep, so
        // the thread has to be ended without its entry ever returning.
        Spawn(20, [](void*) {
            Log("forever");
            for (;;)
                SleepThread();
        });
        return 0;
    }, 50);
    Iop_Reset();
    EXPECT_EQ(SignalSema(s_sema), kIopErrSema);
    // Every thread slot is free again.
    for (int i = 0; i < kIopMaxThreads; i++) {
        ThreadParam p{0, 0, [](void*) {}, 4096, 50};
        ASSERT_GT(CreateThread(&p), 0) << i;
    }
}

TEST_F(IopKernel, ThreadsNeedAnEntryAndAValidPriority)
{
    ThreadParam none{0, 0, nullptr, 4096, 20};
    ThreadParam low{0, 0, [](void*) {}, 4096, 0};
    ThreadParam high{0, 0, [](void*) {}, 4096, 128};
    EXPECT_EQ(CreateThread(&none), kIopErrEntry);
    EXPECT_EQ(CreateThread(&low), kIopErrPriority);
    EXPECT_EQ(CreateThread(&high), kIopErrPriority);
    EXPECT_EQ(CreateThread(nullptr), kIopErrEntry);
    // Blocking outside an IOP thread is refused, not hung.
    EXPECT_EQ(SleepThread(), kIopErrContext);
    EXPECT_EQ(DelayThread(10), kIopErrContext);
}

TEST_F(IopKernel, SystemMemoryHandsOutAlignedBlocksOfTheTwoMebibytes)
{
    EXPECT_EQ(QueryTotalFreeMemSize(), int(kIopRamSize));
    // Sizes are rounded up to 256 bytes, so these 100 bytes put b exactly 256 further on. Mode 0
    // takes the lowest fitting place, mode 1 the highest, and mode 2 the address given as the last
    // argument.
    void* a = AllocSysMemory(0, 100, nullptr);
    void* b = AllocSysMemory(0, 0x10000, nullptr);
    void* top = AllocSysMemory(1, 256, nullptr);
    ASSERT_TRUE(a && b && top);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 256, 0u);
    EXPECT_EQ(static_cast<uint8_t*>(b) - static_cast<uint8_t*>(a), 256);
    EXPECT_EQ(static_cast<uint8_t*>(top), Iop_GetRamBase() + kIopRamSize - 256);
    EXPECT_TRUE(Iop_IsInMemory(b, 0x10000));
    EXPECT_LT(reinterpret_cast<uintptr_t>(top), 0x100000000ull);
    EXPECT_EQ(QueryTotalFreeMemSize(), int(kIopRamSize - 256 - 0x10000 - 256));
    EXPECT_EQ(AllocSysMemory(0, int(kIopRamSize), nullptr), nullptr);
    EXPECT_EQ(FreeSysMemory(a), kIopOk);
    EXPECT_EQ(FreeSysMemory(a), kIopErrNoMemory);
    EXPECT_EQ(AllocSysMemory(2, 256, a), a); // the freed place, asked for by address
    EXPECT_EQ(AllocSysMemory(2, 256, a), nullptr);
    // With a taken again, all that is free lies in one run between b and top, so the largest block
    // equals the total: the RAM size less 66048 bytes.
    EXPECT_EQ(QueryMaxFreeMemSize(), int(kIopRamSize - 256 - 0x10000 - 256));
}

TEST_F(IopKernel, BuiltInModulesAreFoundByFileNameWhateverThePath)
{
    // Device, folders, either kind of slash, the ";1" suffix and letter case are ignored, but the
    // rest of the name must match in full, so "IRX2" below finds nothing.
    for (const char* path : {"ZKFILE.IRX", "cdrom0:\\MODULES\\ZKFILE.IRX;1", "host:modules/zkfile.irx"}) {
        const IopBuiltinModule* m = Iop_FindBuiltinModule(path);
        ASSERT_NE(m, nullptr) << path;
        EXPECT_STREQ(m->moduleName, "zkiopfile");
    }
    EXPECT_EQ(Iop_FindBuiltinModule("ZKFILE.IRX2"), nullptr);
    EXPECT_EQ(Iop_FindBuiltinModule("NOSUCH.IRX"), nullptr);
    // Starts at -1 so that the 0 expected at the end proves the module's start result was written.
    // The return value is separate: negative means the module did not start.
    int result = -1;
    EXPECT_EQ(Iop_StartModule("NOSUCH.IRX", 0, nullptr, &result), -1);
    EXPECT_GE(Iop_StartModule("ZKIOPLIB.IRX", 0, nullptr, &result), 0);
    EXPECT_EQ(result, 0);
}

} // namespace
