/*
 * These tests drive the ZkInterrupt calls against the Intc controller and check which handlers
 * run, in what order and with which cause number. The usual path is to add handlers, enable the
 * cause, raise it, and then reach a safe point such as Intc_DeliverPending, where handlers run on
 * the calling thread. The handlers write what happened into file-level globals, which the tests
 * compare with an expected sequence. The fixture empties the handlers, the pending raises and
 * those records around each test, so that tests sharing the same causes don't affect one another.
 */
#include <gtest/gtest.h>

#include "Game/core/zkinterrupt.h"
#include "Platform/intc/intc.h"

#include <thread>
#include <vector>

namespace {

std::vector<int> g_calls;   // which test handler ran, in order
std::vector<int> g_causes;  // the cause each call was given
// Handlers running right now. Each handler lowers it again before returning, so Reset has no need
// to clear it; g_maxDepth keeps the peak, and a peak of 2 would mean that one handler interrupted
// another.
int g_depth = 0;
int g_maxDepth = 0;

// Each N makes a separate function with its own address, so one handler can be removed without
// touching another, and its number in g_calls tells which one ran.
template <int N>
int Record(int cause)
{
    ++g_depth;
    if (g_depth > g_maxDepth)
        g_maxDepth = g_depth;
    g_calls.push_back(N);
    g_causes.push_back(cause);
    --g_depth;
    return -1;
}

// Causes nothing else in the program installs handlers for.
constexpr int kCause = kZkCauseTimer2;      // INTC 11
constexpr int kOtherCause = kZkCauseTimer3; // INTC 12
constexpr int kDmaCause = kZkCauseDmaStall; // DMAC 13

// Six handlers, one more than a cause accepts; kHandlers[i] records i + 1. Reset removes only the
// handlers listed here, so a test that installs another one must remove it itself.
const ZkInterruptHandler kHandlers[] = {Record<1>, Record<2>, Record<3>, Record<4>, Record<5>, Record<6>};

class Interrupts : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // The order matters: handlers go first so that draining leftover raises calls none of them,
    // and the records are cleared last. Each cause ends up masked, so a test must enable what it
    // wants delivered.
    static void Reset()
    {
        for (int cause : {kCause, kOtherCause, kDmaCause}) {
            for (ZkInterruptHandler h : kHandlers)
                while (ZkInterrupt_RemoveHandler(cause, h)) {
                }
            // With no handler left, an enabled cause's deliveries are dropped.
            ZkInterrupt_Enable(cause);
            // A test may have left the processor's enable off. Without this, the delivery below
            // would do nothing and old raises would reach the next test.
            ZkInterrupt_Enable(kZkCauseAll);
            Intc_DeliverPending();
            ZkInterrupt_Disable(cause);
        }
        g_calls.clear();
        g_causes.clear();
        g_maxDepth = 0;
    }
    // Raises a cause given by its library number, turning it into the controller's own number
    // first. Causes that MapIntcCause refuses take the DMAC path, counted from the stall cause, so
    // kDmaCause becomes exactly kDmacStall.
    static void RaiseLibraryCause(int cause, uint32_t times = 1)
    {
        int c;
        if (ZkInterrupt_MapIntcCause(cause, &c))
            Intc_Raise(c, times);
        else
            Intc_RaiseDmac(cause - kZkCauseDmaStall + kDmacStall, times);
    }
};

TEST(InterruptCauses, MapIntcCause)
{
    // Library numbers 2 to 16 map to INTC numbers two lower, so 11 gives 9. 1 and 17 lie just
    // outside that range; for them the preset -7 must survive, because a failed mapping leaves the
    // output alone.
    struct Case {
        int cause;
        int ok;
        int out;
    } cases[] = {{2, 1, 0}, {11, 1, 9}, {16, 1, 14}, {17, 0, -7}, {1, 0, -7}, {0, 0, -7}, {-1, 0, -7}, {30, 0, -7}};
    for (const Case& c : cases) {
        int out = -7;
        EXPECT_EQ(ZkInterrupt_MapIntcCause(c.cause, &out), c.ok) << c.cause;
        EXPECT_EQ(out, c.out) << c.cause;
    }
}

TEST(InterruptCauses, AvailableCauses)
{
    // INTC 0, 2-7, 9, 10; DMAC channels 0, 1, 2, 8, 9 and status causes 13-15.
    const int available[] = {0, 2, 4, 5, 6, 7, 8, 9, 11, 12, 17, 18, 19, 25, 26, 27, 28, 29};
    for (int cause = -2; cause <= 32; ++cause) {
        bool expected = false;
        for (int a : available)
            expected = expected || a == cause;
        EXPECT_EQ(ZkInterrupt_IsAvailable(cause) != 0, expected) << cause;
    }
}

TEST_F(Interrupts, InvalidCausesFailAndChangeNothing)
{
    uint32_t mask = Intc_ReadMask();
    uint32_t dmac = Intc_ReadDmacStatus();
    for (int cause : {1, 30, 31, -1, 1000}) {
        EXPECT_EQ(ZkInterrupt_Enable(cause), 0) << cause;
        EXPECT_EQ(ZkInterrupt_Disable(cause), 0) << cause;
        EXPECT_EQ(ZkInterrupt_IsEnabled(cause), 0) << cause;
        EXPECT_EQ(ZkInterrupt_AddHandler(cause, 0, Record<1>), 0) << cause;
        EXPECT_EQ(ZkInterrupt_RemoveHandler(cause, Record<1>), 0) << cause;
    }
    // Cause 0 is the processor's enable: it has no handlers.
    EXPECT_EQ(ZkInterrupt_AddHandler(kZkCauseAll, 0, Record<1>), 0);
    EXPECT_EQ(ZkInterrupt_AddHandler(kCause, 0, nullptr), 0);
    EXPECT_EQ(Intc_ReadMask(), mask);
    EXPECT_EQ(Intc_ReadDmacStatus(), dmac);
    // A refused cause must not fall through to cause 0 and switch the processor's enable off.
    EXPECT_EQ(Intc_ReadStatus() & kIntcStatusEie, kIntcStatusEie);
}

// INTC causes have their mask bit in the mask register at their own number. DMAC masks sit in the
// upper half of the DMAC status register, so cause 13 is bit 16 + 13 = 29.
TEST_F(Interrupts, EnableDisableReachTheRightMaskBit)
{
    struct Case {
        int cause;
        bool dmac;
        int bit;
    } cases[] = {{kCause, false, 11}, {kOtherCause, false, 12}, {kDmaCause, true, 16 + 13}};
    for (const Case& c : cases) {
        // Reads the register anew at each call, so the checks see the state after the enable or
        // disable just made.
        auto reg = [&] { return c.dmac ? Intc_ReadDmacStatus() : Intc_ReadMask(); };
        EXPECT_EQ(ZkInterrupt_Enable(c.cause), 1);
        EXPECT_NE(ZkInterrupt_IsEnabled(c.cause), 0);
        EXPECT_TRUE(reg() & (1u << c.bit)) << c.cause;
        EXPECT_EQ(ZkInterrupt_Disable(c.cause), 1);
        EXPECT_EQ(ZkInterrupt_IsEnabled(c.cause), 0);
        EXPECT_FALSE(reg() & (1u << c.bit)) << c.cause;
    }
}

TEST_F(Interrupts, CauseZeroIsTheProcessorsEnable)
{
    EXPECT_NE(ZkInterrupt_IsEnabled(kZkCauseAll), 0);
    EXPECT_EQ(ZkInterrupt_Disable(kZkCauseAll), 1);
    EXPECT_EQ(ZkInterrupt_IsEnabled(kZkCauseAll), 0);
    EXPECT_EQ(Intc_ReadStatus() & kIntcStatusEie, 0u);
    EXPECT_EQ(ZkInterrupt_Enable(kZkCauseAll), 1);
    EXPECT_NE(ZkInterrupt_IsEnabled(kZkCauseAll), 0);
}

TEST_F(Interrupts, FiveHandlersPerCauseAndTheSixthFails)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ZkInterrupt_AddHandler(kCause, 0, kHandlers[i]), 1) << i;
    EXPECT_EQ(ZkInterrupt_AddHandler(kCause, 0, kHandlers[5]), 0);
    // Another cause has its own five.
    EXPECT_EQ(ZkInterrupt_AddHandler(kOtherCause, 0, kHandlers[5]), 1);

    ZkInterrupt_Enable(kCause);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3, 4, 5})); // the refused sixth never runs

    // A freed place takes a handler again.
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kCause, kHandlers[0]), 1);
    EXPECT_EQ(ZkInterrupt_AddHandler(kCause, 0, kHandlers[5]), 1);
}

TEST_F(Interrupts, RemovingTheSecondOfThreeKeepsTheOthersInOrder)
{
    ZkInterrupt_Enable(kCause);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, kHandlers[i]), 1);
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kCause, Record<2>), 1);
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kCause, Record<2>), 0); // gone already
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kOtherCause, Record<1>), 0); // not on that cause
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 3}));

    // The kernel ids moved with their handlers: removing the first now
    // removes the first from the kernel too.
    g_calls.clear();
    EXPECT_EQ(ZkInterrupt_RemoveHandler(kCause, Record<1>), 1);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{3}));
}

// A nonzero second argument inserts at the front, zero appends: the chain grows from 1 to 2, 1 and
// then to 2, 1, 3.
TEST_F(Interrupts, FirstPutsTheHandlerAtTheHeadOfTheChain)
{
    ZkInterrupt_Enable(kCause);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 1, Record<2>), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<3>), 1);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{2, 1, 3}));
}

TEST_F(Interrupts, HandlersGetTheControllersCauseNumber)
{
    ZkInterrupt_Enable(kCause);
    ZkInterrupt_Enable(kDmaCause);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kDmaCause, 0, Record<2>), 1);
    RaiseLibraryCause(kCause);
    RaiseLibraryCause(kDmaCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(g_causes, (std::vector<int>{kIntcTimer2, kDmacStall}));
}

TEST_F(Interrupts, NoHandlerRunsOutsideASafePoint)
{
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ZkInterrupt_Enable(kCause);
    RaiseLibraryCause(kCause, 3);
    EXPECT_TRUE(g_calls.empty()); // raising only makes it pending
    // Raises are counted, not merged. This check has to come before ZkInterrupt_IsEnabled, which
    // would deliver them.
    EXPECT_EQ(Intc_GetPending(kIntcTimer2), 3u);
    EXPECT_NE(ZkInterrupt_IsEnabled(kCause), 0); // a status read: delivered here, once per raise
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(Intc_GetPending(kIntcTimer2), 0u);
}

TEST_F(Interrupts, AMaskedCauseStaysPendingUntilEnabledAndASafePoint)
{
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    RaiseLibraryCause(kCause, 2);
    Intc_DeliverPending();
    EXPECT_TRUE(g_calls.empty());
    ZkInterrupt_Enable(kCause);
    EXPECT_TRUE(g_calls.empty()); // enabling is not a safe point
    Intc_DeliverPending();
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(Interrupts, PendingCausesGoLowestFirstAndAMaskedOneWaitsAmongThem)
{
    // Handlers are added in a different order from the expected calls, which shows that the cause
    // number decides between causes, not the time of registration.
    ASSERT_EQ(ZkInterrupt_AddHandler(kOtherCause, 0, Record<2>), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kDmaCause, 0, Record<3>), 1);
    ZkInterrupt_Enable(kOtherCause);
    ZkInterrupt_Enable(kDmaCause);
    // Raised highest first; the lower cause is masked.
    RaiseLibraryCause(kOtherCause);
    RaiseLibraryCause(kDmaCause);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls, (std::vector<int>{2, 3}));
    ZkInterrupt_Enable(kCause);
    RaiseLibraryCause(kOtherCause);
    Intc_DeliverPending();
    // The second delivery finds the raise of kCause held back earlier and a new one of
    // kOtherCause. INTC 11 goes before 12, which appends 1 and then 2.
    EXPECT_EQ(g_calls, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(Interrupts, NothingIsDeliveredWhileTheProcessorsEnableIsOff)
{
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ZkInterrupt_Enable(kCause);
    ZkInterrupt_Disable(kZkCauseAll);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    // Reading the mask is a safe point too, so both ways of delivering are tried while the enable
    // is off.
    Intc_ReadMask();
    EXPECT_TRUE(g_calls.empty());
    ZkInterrupt_Enable(kZkCauseAll);
    Intc_DeliverPending();
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Interrupts, OtherThreadsRaiseButNeverRunHandlers)
{
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, Record<1>), 1);
    ZkInterrupt_Enable(kCause);
    std::thread other([] {
        Intc_Raise(kIntcTimer2);
        Intc_DeliverPending();
        Intc_ReadMask();
    });
    // Joining first means the other thread's work is finished before g_calls is read, so the
    // records need no lock. Its raise stays pending for this thread to deliver.
    other.join();
    EXPECT_TRUE(g_calls.empty());
    Intc_DeliverPending();
    EXPECT_EQ(g_calls.size(), 1u);
}

// Records 10 and 11 on either side of a safe point, with another cause pending in between. A
// nested delivery would show up as an entry between the two and as a depth of 2.
int g_nestedRaiser(int)
{
    ++g_depth;
    if (g_depth > g_maxDepth)
        g_maxDepth = g_depth;
    g_calls.push_back(10);
    Intc_Raise(kIntcTimer3);
    Intc_ReadMask(); // a safe point inside a handler delivers nothing
    g_calls.push_back(11);
    --g_depth;
    return -1;
}

TEST_F(Interrupts, HandlersNeverNestAndWhatTheyRaiseFollows)
{
    ZkInterrupt_Enable(kCause);
    ZkInterrupt_Enable(kOtherCause);
    ASSERT_EQ(ZkInterrupt_AddHandler(kCause, 0, g_nestedRaiser), 1);
    ASSERT_EQ(ZkInterrupt_AddHandler(kOtherCause, 0, Record<2>), 1);
    RaiseLibraryCause(kCause);
    Intc_DeliverPending();
    // A single delivery also runs what a handler raised, but only after that handler returns.
    // Nesting would have given 10, 2, 11.
    EXPECT_EQ(g_calls, (std::vector<int>{10, 11, 2}));
    EXPECT_EQ(g_maxDepth, 1);
    // This handler isn't in kHandlers, so Reset would leave it installed on kCause for later
    // tests.
    ZkInterrupt_RemoveHandler(kCause, g_nestedRaiser);
}

} // namespace
