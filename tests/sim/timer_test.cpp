/*
 * Checks the tree of timers that the simulation's clocks hang from: linking, advancing, pausing
 * and unlinking. Each test builds nodes on its stack, links them under the global root and moves
 * time with Anim_TimerAdvanceRoot, which passes the step down the tree. A node's flags separate a
 * pause of its own from one inherited from above, and it runs only when neither is set. The root,
 * simulation time and frame number are shared globals, so the root is initialised anew around each
 * test.
 */
#include <gtest/gtest.h>

#include "Game/sim/SimTimer.h"

namespace {

// The test body's nodes are already destroyed when TearDown runs, so the root must drop its child
// pointer rather than follow it.
class TimerTree : public ::testing::Test {
protected:
    // The nodes live on the test's stack: the root lets go of them without
    // walking them.
    void SetUp() override { Anim_TimerInitRoot(); }
    void TearDown() override { Anim_TimerInitRoot(); }

    // A node linked under the parent (the root when null), counting up.
    static void Make(AnimTimer* node, AnimTimer* parent = nullptr)
    {
        // Init resets time, rate and direction, so tests change those fields only after this
        // helper returns.
        Anim_TimerInit(node);
        Anim_TimerLink(node, parent);
    }
};

TEST_F(TimerTree, InitGivesAValidUnlinkedNodeCountingUpAtRateOne)
{
    // Every field set below is given a wrong value first, so that a field Init forgets shows up.
    AnimTimer n;
    n.time = 5.0f;
    n.rate = 3.0f;
    n.direction = 0;
    n.flags = 0xFF;
    n.parent = &n;
    Anim_TimerInit(&n);
    EXPECT_EQ(n.firstChild, nullptr);
    EXPECT_EQ(n.parent, nullptr);
    EXPECT_EQ(n.next, nullptr);
    EXPECT_EQ(n.prev, nullptr);
    EXPECT_EQ(n.time, 0.0f);
    EXPECT_EQ(n.rate, 1.0f);
    EXPECT_EQ(n.direction, 1);
    EXPECT_EQ(n.flags, kAnimTimerValid);
}

TEST_F(TimerTree, LinkPutsTheNodeFirstAndKeepsItsState)
{
    AnimTimer a, b;
    Make(&a);
    Anim_TimerInit(&b);
    b.time = 7.0f;
    b.direction = 0;
    // Link changes only the links. A clock can therefore be given its time and direction before it
    // joins the tree.
    Anim_TimerLink(&b, nullptr);
    EXPECT_EQ(g_SimTimerRoot.firstChild, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.prev, &b);
    EXPECT_EQ(b.parent, &g_SimTimerRoot);
    EXPECT_EQ(b.time, 7.0f);
    EXPECT_EQ(b.direction, 0);
}

TEST_F(TimerTree, AdvanceCountsUpAndDownAndChildrenSeeTheirParentsRate)
{
    AnimTimer up, down, slow, fast;
    Make(&up);
    Make(&down);
    down.direction = 0;
    down.time = 10.0f;
    Make(&slow, &up);
    slow.rate = 0.5f;
    Make(&fast, &slow);
    fast.rate = 2.0f;
    // Rates multiply down the tree: slow gains 0.25 * 0.5 = 0.125 and fast gains 0.25 * 0.5 * 2.0
    // = 0.25. A direction of 0 makes down lose the step, 10 - 0.25 = 9.75.
    Anim_TimerAdvanceRoot(0.25f);
    EXPECT_FLOAT_EQ(g_SimTime, 0.25f);
    EXPECT_FLOAT_EQ(up.time, 0.25f);
    EXPECT_FLOAT_EQ(down.time, 9.75f);
    EXPECT_FLOAT_EQ(slow.time, 0.125f);
    // 2.0 under 0.5: the root's own pace.
    EXPECT_FLOAT_EQ(fast.time, 0.25f);
    EXPECT_EQ(g_SimFrameNumber, 1);
    EXPECT_FLOAT_EQ(g_SimFrameDt, 0.25f);
}

TEST_F(TimerTree, AFrameOfZeroSecondsStillCounts)
{
    AnimTimer a;
    Make(&a);
    a.time = 3.0f;
    Anim_TimerAdvanceRoot(0.5f);
    // The second step adds no time but still replaces the frame's dt with 0 and raises the frame
    // number to 2.
    Anim_TimerAdvanceRoot(0.0f);
    EXPECT_FLOAT_EQ(a.time, 3.5f);
    EXPECT_FLOAT_EQ(g_SimTime, 0.5f);
    EXPECT_EQ(g_SimFrameDt, 0.0f);
    EXPECT_EQ(g_SimFrameNumber, 2);
}

TEST_F(TimerTree, PausingFreezesTheWholeSubtree)
{
    AnimTimer game, shot, rule, log;
    Make(&log);
    Make(&game);
    game.direction = 0;
    game.time = 600.0f;
    Make(&shot, &game);
    shot.direction = 0;
    shot.time = 35.0f;
    Make(&rule, &shot);
    // Only the paused node gets the Paused bit. Nodes at any depth below it get AncestorPaused,
    // which lets a later resume tell the two causes apart.
    Anim_TimerPause(&game);
    EXPECT_EQ(game.flags, kAnimTimerValid | kAnimTimerPaused);
    EXPECT_EQ(shot.flags, kAnimTimerValid | kAnimTimerAncestorPaused);
    EXPECT_EQ(rule.flags, kAnimTimerValid | kAnimTimerAncestorPaused);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(game.time, 600.0f);
    EXPECT_EQ(shot.time, 35.0f);
    EXPECT_EQ(rule.time, 0.0f);
    // Simulation time and the clocks beside the game clock run on.
    EXPECT_EQ(g_SimTime, 1.0f);
    EXPECT_EQ(log.time, 1.0f);

    Anim_TimerResume(&game);
    EXPECT_EQ(shot.flags, kAnimTimerValid);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(game.time, 599.0f);
    EXPECT_EQ(shot.time, 34.0f);
    EXPECT_EQ(rule.time, 1.0f);
}

TEST_F(TimerTree, AChildResumedUnderAPausedParentStaysFrozenUntilTheParentRuns)
{
    AnimTimer parent, child;
    Make(&parent);
    Make(&child, &parent);
    Anim_TimerPause(&parent);
    // The child now carries both bits, and its own resume may remove only the Paused one.
    Anim_TimerPause(&child);
    Anim_TimerResume(&child);
    EXPECT_EQ(child.flags, kAnimTimerValid | kAnimTimerAncestorPaused);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(child.time, 0.0f);
    Anim_TimerResume(&parent);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(child.time, 1.0f);
}

TEST_F(TimerTree, ResumingAParentLeavesAChildPausedOnItsOwn)
{
    AnimTimer parent, child, grandchild;
    Make(&parent);
    Make(&child, &parent);
    Make(&grandchild, &child);
    Anim_TimerPause(&child);
    Anim_TimerPause(&parent);
    // Clearing the inherited bit has to stop at the child, which is still paused itself. Going
    // further would let the grandchild run under a frozen parent.
    Anim_TimerResume(&parent);
    EXPECT_TRUE(child.flags & kAnimTimerPaused);
    EXPECT_TRUE(grandchild.flags & kAnimTimerAncestorPaused);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(parent.time, 1.0f);
    EXPECT_EQ(child.time, 0.0f);
    EXPECT_EQ(grandchild.time, 0.0f);
    Anim_TimerResume(&child);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(child.time, 1.0f);
    EXPECT_EQ(grandchild.time, 1.0f);
}

// Paused by the parent and then on its own: once both are resumed, in
// either order, the child runs again.
TEST_F(TimerTree, AChildPausedUnderAPausedParentRunsOnceBothAreResumed)
{
    AnimTimer parent, child, grandchild;
    Make(&parent);
    Make(&child, &parent);
    Make(&grandchild, &child);
    Anim_TimerPause(&parent);
    Anim_TimerPause(&child);
    // The parent's resume takes away the child's inherited bit, but the child's own pause still
    // holds it at 0.
    Anim_TimerResume(&parent);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(child.time, 0.0f);
    Anim_TimerResume(&child);
    EXPECT_EQ(child.flags, kAnimTimerValid);
    EXPECT_EQ(grandchild.flags, kAnimTimerValid);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(child.time, 1.0f);
    EXPECT_EQ(grandchild.time, 1.0f);
}

TEST_F(TimerTree, ResumeOnANodeNotPausedByACallDoesNothing)
{
    AnimTimer parent, child;
    Make(&parent);
    Make(&child, &parent);
    Anim_TimerPause(&parent);
    // The child lacks the Paused bit, so the call must return early. Clearing flags here would
    // free it under a parent that is still paused.
    Anim_TimerResume(&child);
    EXPECT_EQ(child.flags, kAnimTimerValid | kAnimTimerAncestorPaused);
}

TEST_F(TimerTree, UnlinkClearsTheNodeAndItsSubtreeAndMendsTheSiblings)
{
    AnimTimer first, middle, last, c1, c2, c3, gc;
    // Link inserts at the front, so making them in reverse gives the sibling order first, middle,
    // last.
    Make(&last);
    Make(&middle);
    Make(&first);
    Make(&c1, &middle);
    Make(&c2, &middle);
    Make(&c3, &middle);
    Make(&gc, &c2);
    middle.time = 4.0f;
    middle.rate = 2.0f;
    // The subtree is taken apart, not detached whole: c1, c2, c3 and gc each end up alone and
    // invalid, and need Init and Link before they can run again.
    Anim_TimerUnlink(&middle);
    EXPECT_EQ(first.next, &last);
    EXPECT_EQ(last.prev, &first);
    for (AnimTimer* n : {&middle, &c1, &c2, &c3, &gc}) {
        EXPECT_EQ(n->flags, 0u);
        EXPECT_EQ(n->firstChild, nullptr);
        EXPECT_EQ(n->parent, nullptr);
        EXPECT_EQ(n->next, nullptr);
        EXPECT_EQ(n->prev, nullptr);
    }
    // Time, rate and direction stay as they were.
    EXPECT_EQ(middle.time, 4.0f);
    EXPECT_EQ(middle.rate, 2.0f);

    // Removing the head must move the root's firstChild on to last and leave last without a
    // previous sibling.
    Anim_TimerUnlink(&first);
    EXPECT_EQ(g_SimTimerRoot.firstChild, &last);
    EXPECT_EQ(last.prev, nullptr);
    // A node that is no longer valid is left alone.
    first.next = &last;
    // The hand-set next pointer is a marker. An unlink that ignored the cleared valid flag would
    // reset it to null.
    Anim_TimerUnlink(&first);
    EXPECT_EQ(first.next, &last);
    EXPECT_EQ(g_SimTimerRoot.firstChild, &last);
}

TEST_F(TimerTree, ShuttingTheRootDownClearsTheWholeTree)
{
    AnimTimer a, b;
    Make(&a);
    Make(&b, &a);
    // Unlike a fresh init of the root, this walks the children, so the nodes must still be alive
    // when it is called.
    Anim_TimerShutdownRoot();
    EXPECT_EQ(g_SimTimerRoot.flags, 0u);
    EXPECT_EQ(g_SimTimerRoot.firstChild, nullptr);
    EXPECT_EQ(a.flags, 0u);
    EXPECT_EQ(b.flags, 0u);
    EXPECT_EQ(b.parent, nullptr);
}

TEST_F(TimerTree, TheGameClockNamesItsNodesTime)
{
    Anim_TimerInit(&g_GameClockNode);
    Anim_TimerLink(&g_GameClockNode, nullptr);
    g_GameClockNode.direction = 0;
    // The clock is an alias of the node's time, so it has to be set after Init, which would put it
    // back to 0.
    g_GameClock = 20.0f;
    Anim_TimerInit(&g_ShotClockNode);
    Anim_TimerLink(&g_ShotClockNode, &g_GameClockNode);
    g_ShotClockNode.direction = 0;
    g_ShotClock = 35.0f;
    // The shot clock hangs under the game clock, yet both lose the same 0.5 because the game
    // clock's rate is 1.
    Anim_TimerAdvanceRoot(0.5f);
    EXPECT_FLOAT_EQ(g_GameClockNode.time, 19.5f);
    EXPECT_FLOAT_EQ(g_GameClock, 19.5f);
    EXPECT_FLOAT_EQ(g_ShotClock, 34.5f);
    EXPECT_EQ(&g_SimTime, &g_SimTimerRoot.time);
}

} // namespace
