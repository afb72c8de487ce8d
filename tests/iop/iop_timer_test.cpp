// The IOP timer of zkaudio and its checked list, and the semaphores and access
// locks of ZKIOPLIB.IRX.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkaudio/iop_list.h"
#include "../../ps2/iop/code/irx/zkaudio/iop_timer.h"
#include "../../ps2/iop/code/irx/zkioplib/zkioplib.h"

#include <string>
#include <vector>

using namespace iop;
using iop_test::IopTest;

namespace {

// The callbacks and thread entries are lambdas without captures, so they record what they did
// here; SetUp empties it before each test.
std::vector<std::string> s_log;

class IopTimer : public IopTest {
protected:
    void SetUp() override
    {
        IopTest::SetUp();
        // On this clock IOP time moves only through Iop_AdvanceTime, so a test can place the
        // timer's interrupt to the microsecond.
        Iop_SetClock(IopClock::Stepped);
        s_log.clear();
        int r = -1;
        ASSERT_GE(Iop_StartModule("ZKIOPLIB.IRX", 0, nullptr, &r), 0);
        Iop_RunInThread([] { return IOP_Timer_InitModule(); }, 28);
        // Lets the new timer thread settle into its wait, so a test starts with the loop count at
        // zero.
        Iop_WaitIdle();
    }
};

TEST_F(IopTimer, StartsItsThreadAndHardwareTimer)
{
    const std::string text = Iop_TakeConsoleText();
    EXPECT_NE(text.find("Timer_CreateThread() started new thread for Timer_ThreadLoop()\n"), std::string::npos);
    EXPECT_NE(text.find("Timer IRQ Code = "), std::string::npos);
    EXPECT_NE(text.find("IOP_Timer() timer started...\n"), std::string::npos);
    EXPECT_GT(IOP_Timer.ThreadID, 0);
    EXPECT_GT(IOP_Timer.Timer.timer_id, 0);
    EXPECT_EQ(IOP_Timer.Timer.count, Iop_UsecToTicks(kIopTimerPeriodUsec));
    // The list is circular: when it is empty, its anchor points to itself.
    EXPECT_EQ(IOP_Timer.CallbackList.pNext.Get(), &IOP_Timer.CallbackList);
}

TEST_F(IopTimer, WithNoCallbackTheThreadStillRearmsEveryPeriod)
{
    EXPECT_EQ(IOP_Timer.ThreadLoop_Count, 0u);
    Iop_AdvanceTime(kIopTimerPeriodUsec - 1);
    EXPECT_EQ(IOP_Timer.IRQ_Count, 0u);
    Iop_AdvanceTime(1);
    EXPECT_EQ(IOP_Timer.IRQ_Count, 1u);
    EXPECT_EQ(IOP_Timer.ThreadLoop_Count, 1u);
    // Nine periods pass in one call, yet each has its own interrupt and its own turn of the
    // thread, so both counts go from 1 to 10.
    Iop_AdvanceTime(kIopTimerPeriodUsec * 9);
    EXPECT_EQ(IOP_Timer.IRQ_Count, 10u);
    EXPECT_EQ(IOP_Timer.ThreadLoop_Count, 10u);
    EXPECT_EQ(Iop_TakeConsoleText().find("Can NOT"), std::string::npos);
}

TEST_F(IopTimer, CallbacksRunInRegistrationOrderEveryPeriod)
{
    // Registration links these objects themselves into the list, so they have to live until
    // IOP_TimerCallback_Deinit has unlinked them.
    static IOP_TimerCallback first, second;
    auto logIt = [](void* ctx) { s_log.push_back(static_cast<const char*>(ctx)); };
    static const char* kFirst = "first";
    static const char* kSecond = "second";
    ASSERT_EQ(IOP_TimerCallback_Init(&first, logIt, const_cast<char*>(kFirst)), 1);
    ASSERT_EQ(IOP_TimerCallback_Init(&second, logIt, const_cast<char*>(kSecond)), 1);
    EXPECT_EQ(IOP_TimerCallback_Init(nullptr, logIt, nullptr), 0);
    // first is already registered here; the refused call leaves it in place, as the log below
    // shows.
    EXPECT_EQ(IOP_TimerCallback_Init(&first, nullptr, nullptr), 0);
    Iop_AdvanceTime(kIopTimerPeriodUsec * 3);
    EXPECT_EQ(s_log, (std::vector<std::string>{"first", "second", "first", "second", "first", "second"}));
    IOP_TimerCallback_Deinit(&first);
    s_log.clear();
    Iop_AdvanceTime(kIopTimerPeriodUsec);
    EXPECT_EQ(s_log, std::vector<std::string>{"second"});
    // A null prev-link marks the node as free; CallbackList_Insert refuses a node that has one
    // set.
    EXPECT_EQ(first.pPrev.Raw(), 0u);
    IOP_TimerCallback_Deinit(&second);
}

TEST_F(IopTimer, TheListReportsAndRefusesWhatWouldBreakIt)
{
    static IOP_TimerCallback a, b;
    IOP_TimerCallback* anchor = &IOP_Timer.CallbackList;
    std::memset(&a, 0, sizeof a);
    std::memset(&b, 0, sizeof b);
    EXPECT_EQ(CallbackList_GetFirst(), nullptr);
    EXPECT_TRUE(CallbackList_Insert(&a));
    EXPECT_TRUE(CallbackList_Insert(&b));
    EXPECT_EQ(CallbackList_GetFirst(), &a);
    EXPECT_EQ(CallbackList_GetNext(&a), &b);
    EXPECT_EQ(CallbackList_GetNext(&b), nullptr);
    Iop_TakeConsoleText();

    struct Case {
        bool (*op)(IOP_TimerCallback*);
        IOP_TimerCallback* node;
        const char* message;
    } cases[] = {
        {CallbackList_Insert, &a, "node's prev-link MUST be NULL before node can be inserted into list"},
        {CallbackList_Insert, nullptr, "INVALID POINTER"},
        {CallbackList_Remove, anchor, "can't remove list anchor"},
        {CallbackList_Remove, nullptr, "INVALID POINTER"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.op(c.node)) << c.message;
        EXPECT_NE(Iop_TakeConsoleText().find(c.message), std::string::npos) << c.message;
    }
    EXPECT_TRUE(CallbackList_Remove(&a));
    EXPECT_EQ(a.pPrev.Raw(), 0u);
    EXPECT_EQ(a.pNext.Raw(), 0u);
    // The first removal cleared both links, which is how the second one is recognised as wrong.
    EXPECT_FALSE(CallbackList_Remove(&a));
    EXPECT_NE(Iop_TakeConsoleText().find("Node is not in a list"), std::string::npos);

    // A node whose neighbours lost track of it is left alone; the walk reports the break.
    static IOP_TimerCallback stray;
    // The list holds only b. stray names the anchor and b as its neighbours, but those two point
    // to each other, so unlinking stray would rewrite links that are not its own.
    stray.pPrev = anchor;
    stray.pNext = &b;
    EXPECT_FALSE(CallbackList_Remove(&stray));
    EXPECT_NE(Iop_TakeConsoleText().find("Node neighbors don't point to node"), std::string::npos);
    b.pPrev = &stray; // now the list itself is broken
    // A broken link is reported but does not stop the walk, which still returns b.
    EXPECT_EQ(CallbackList_GetFirst(), &b);
    EXPECT_NE(Iop_TakeConsoleText().find("list is broken"), std::string::npos);
    // The link has to be restored first, since removal checks that the neighbours point back to
    // the node.
    b.pPrev = anchor;
    EXPECT_TRUE(CallbackList_Remove(&b));
    EXPECT_EQ(CallbackList_GetFirst(), nullptr);
}

TEST_F(IopTimer, LibrarySemaphoresStartTakenAndSignalFromInterrupts)
{
    const int s = Semaphore_Create();
    ASSERT_GT(s, 0);
    EXPECT_EQ(PollSema(s), kIopErrSemaZero);
    EXPECT_EQ(Semaphore_Signal(s), kIopOk);
    // The count is already one; the refused signal changes nothing, and a single poll takes it.
    EXPECT_EQ(Semaphore_Signal(s), kIopErrSemaOverflow); // at most one
    EXPECT_EQ(PollSema(s), kIopOk);
    static int sema;
    sema = s;
    Iop_PostInterrupt([] { Semaphore_SignalIRQ(sema); });
    Iop_WaitIdle();
    EXPECT_EQ(Iop_RunInThread([] { return Semaphore_Wait(sema); }, 20), kIopOk);
    EXPECT_EQ(Semaphore_Delete(s), kIopOk);
    EXPECT_EQ(Semaphore_Signal(s), kIopErrSema);
}

TEST_F(IopTimer, TheDiscLockLetsOneThreadAtATimeAcrossModules)
{
    // The delays below need a clock that moves without Iop_AdvanceTime, which this test does not
    // call.
    Iop_SetClock(IopClock::IdleSkip);
    Iop_RunInThread([] {
        ThreadParam holder{0x2000000, 0, [](void*) {
                               ZkIOPLib_CDAccess_Get();
                               s_log.push_back("holder has the disc");
                               DelayThread(5000);
                               // Logged before the release: the waiting thread has priority 10
                               // against 28, the lower number being more urgent, and could log its
                               // own line as soon as the lock is free.
                               s_log.push_back("holder releases");
                               ZkIOPLib_CDAccess_Release();
                           },
                           4096, 28};
        ThreadParam eager{0x2000000, 0, [](void*) {
                              s_log.push_back("eager asks");
                              ZkIOPLib_CDAccess_Get();
                              s_log.push_back("eager has the disc");
                              // The sound channels are separate locks.
                              ZkIOPLib_DMAAccess_Get(0);
                              // With channel 0 still held, this would block the thread on itself
                              // if both channels shared one lock.
                              ZkIOPLib_DMAAccess_Get(1);
                              ZkIOPLib_DMAAccess_Release(1);
                              ZkIOPLib_DMAAccess_Release(0);
                              ZkIOPLib_CDAccess_Release();
                          },
                          4096, 10};
        StartThread(CreateThread(&holder), nullptr);
        DelayThread(1000); // the holder takes the lock first
        StartThread(CreateThread(&eager), nullptr);
        // eager starts at about 1000 and waits until the holder lets go at 5000; this delay ends
        // at about 11000, when both are through.
        DelayThread(10000);
        return 0;
    }, 40);
    EXPECT_EQ(s_log, (std::vector<std::string>{"holder has the disc", "eager asks", "holder releases",
                                               "eager has the disc"}));
    // Channel 2 has no lock, so an error comes back instead of a wait.
    EXPECT_EQ(ZkIOPLib_DMAAccess_Get(2), kIopErrAttribute);
}

TEST_F(IopTimer, LocksWorkWithoutTheLibraryStartedInThisIopSession)
{
    Iop_Reset(); // the lock ids kept from before now name nothing
    // SetUp started the library, but the reset ended that session. Both calls must still succeed,
    // and the thread folds their results into the one number it can return.
    EXPECT_EQ(Iop_RunInThread([] {
        int a = ZkIOPLib_CDAccess_Get();
        int b = ZkIOPLib_CDAccess_Release();
        return a == kIopOk && b == kIopOk ? 1 : 0;
    }, 20), 1);
}

} // namespace
