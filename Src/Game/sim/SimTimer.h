// The simulation's timer tree: every clock of a game is a pausable node below
// one root that counts simulation seconds. Advancing the root steps the whole
// tree; pausing a node freezes it and everything below it, so a stoppage that
// pauses the game clock stops every clock that lives under it in one call.
#pragma once

#include <cstdint>

struct AnimTimer {
    AnimTimer* firstChild;
    AnimTimer* parent;
    AnimTimer* next;
    AnimTimer* prev;
    float time;          // seconds
    float rate;          // multiplier of the time step
    int32_t direction;   // non-zero counts up, 0 counts down
    uint32_t flags;      // kAnimTimer... bits
};

enum : uint32_t {
    kAnimTimerValid = 1u << 0,
    kAnimTimerPaused = 1u << 1,          // paused by a call on this node
    kAnimTimerAncestorPaused = 1u << 2,  // paused because an ancestor is
};

// The root block: the root node, then the step and the count of the frames
// stepped since the game init.
struct SimTimerRoot {
    AnimTimer root;
    float frameDt;
    int32_t frameNumber;
};

extern SimTimerRoot g_SimTimerBlock;
extern AnimTimer& g_SimTimerRoot;
extern float& g_SimTime;          // the root's time: simulation seconds since the game init
extern float& g_SimFrameDt;       // this frame's step, clamped and scaled by the game speed
extern int32_t& g_SimFrameNumber;

// The referees' clocks. The game clock hangs below the root and holds the
// seconds left in the period; the shot clock hangs below the game clock.
extern AnimTimer g_GameClockNode;
extern AnimTimer g_ShotClockNode;
extern float& g_GameClock;
extern float& g_ShotClock;

void Anim_TimerInit(AnimTimer* node);
// Links the node as the first child of parent (the root when parent is null).
void Anim_TimerLink(AnimTimer* node, AnimTimer* parent);
// Takes a valid node out of the tree and clears it and its whole subtree.
void Anim_TimerUnlink(AnimTimer* node);
void Anim_TimerPause(AnimTimer* node);
void Anim_TimerResume(AnimTimer* node);
void Anim_TimerAdvance(AnimTimer* node, float dt);

void Anim_TimerInitRoot();
void Anim_TimerAdvanceRoot(float dt);
void Anim_TimerShutdownRoot();
