/*
 * Steps a tree of clocks from one root: a step given to the root passes down through the children,
 * scaled by the rate of each node on the way, and goes no further at a paused node. A node is
 * initialised before it is linked, because initialising clears its links.
 */
#include "Game/sim/SimTimer.h"

#include "Game/anim/AnimServices.h"
#include "Platform/ee/ee_list.h"

SimTimerRoot g_SimTimerBlock = {};
AnimTimer& g_SimTimerRoot = g_SimTimerBlock.root;
float& g_SimTime = g_SimTimerBlock.root.time;
float& g_SimFrameDt = g_SimTimerBlock.frameDt;
int32_t& g_SimFrameNumber = g_SimTimerBlock.frameNumber;

AnimTimer g_GameClockNode = {};
AnimTimer g_ShotClockNode = {};
float& g_GameClock = g_GameClockNode.time;
float& g_ShotClock = g_ShotClockNode.time;

namespace {

using TimerTree = ZkTreeLink<&AnimTimer::firstChild, &AnimTimer::parent, &AnimTimer::next, &AnimTimer::prev>;

} // namespace

void Anim_TimerInit(AnimTimer* node)
{
    ZkTree_ClearLinks<TimerTree>(node);
    node->time = 0.0f;
    node->rate = 1.0f;
    node->direction = 1;
    node->flags = kAnimTimerValid;
}

void Anim_TimerLink(AnimTimer* node, AnimTimer* parent)
{
    ZkTree_LinkFirstChild<TimerTree>(parent ? parent : &g_SimTimerRoot, node);
}

void Anim_TimerUnlink(AnimTimer* node)
{
    if (!node || !(node->flags & kAnimTimerValid))
        return;
    ZkTree_Unlink<TimerTree>(node);
    // Descendants lose their valid bit too, so a later unlink of one of them returns at the check
    // above and leaves the cleared links alone.
    ZkTree_ClearSubtree<TimerTree>(node, [](AnimTimer* gone) { gone->flags = 0; });
    node->flags = 0;
}

void Anim_TimerPause(AnimTimer* node)
{
    node->flags |= kAnimTimerPaused;
    for (AnimTimer* c = node->firstChild; c; c = c->next)
        Anim_TimerMarkSubtree(c);
}

void Anim_TimerResume(AnimTimer* node)
{
    if (!(node->flags & kAnimTimerPaused))
        return;
    node->flags &= ~kAnimTimerPaused;
    // Below a node that runs again only its own pauses hold; a descendant
    // paused by itself keeps its subtree frozen.
    if (node->flags & kAnimTimerAncestorPaused)
        return;
    Anim_TimerUnmarkSubtree(node);
}

void Anim_TimerAdvance(AnimTimer* node, float dt)
{
    if (node->flags & (kAnimTimerPaused | kAnimTimerAncestorPaused))
        return;
    // Children receive the scaled step, so rates multiply down the tree: 0.02 s under a rate of
    // 0.5 reaches them as 0.01. The direction is not passed on, so a child of a clock that counts
    // down can still count up.
    const float step = dt * node->rate;
    if (node->direction)
        node->time += step;
    else
        node->time -= step;
    for (AnimTimer* c = node->firstChild; c; c = c->next)
        Anim_TimerAdvance(c, step);
}

void Anim_TimerInitRoot()
{
    Anim_TimerInit(&g_SimTimerRoot);
    g_SimFrameDt = 0.0f;
    g_SimFrameNumber = 0;
}

void Anim_TimerAdvanceRoot(float dt)
{
    Anim_TimerAdvance(&g_SimTimerRoot, dt);
    // The step and the frame count are recorded even when a paused root leaves its time standing.
    g_SimFrameDt = dt;
    g_SimFrameNumber += 1;
}

void Anim_TimerShutdownRoot() { Anim_TimerUnlink(&g_SimTimerRoot); }
