// The one 29-joint skeleton of every player, referee and coach model and of
// every animation: joint names, parents, default bone offsets and the
// left-right mirror table. A player's 29 joint matrices (4 x 4 floats, rows x
// axis, y axis, z axis, translation) lie in joint order.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"

constexpr uint32_t kPlayerAllJoints = (1u << kPlayerJointCount) - 1;   // 0x1FFFFFFF

// The joints the game names in code.
enum : int32_t {
    kJointRoot = 0,
    kJointLeftFoot = 3,
    kJointRightFoot = 7,
    kJointHead = 14,
    kJointRightFingers = 21,
    kJointLeftFingers = 28,
};

struct PlayerSkeleton {
    int32_t jointCount;
    const char* const* names;
    const int32_t* parents;        // joint 0 is its own parent; every other parent has a lower index
    const float (*offsets)[3];     // cm from the parent's pivot; x is the player's left
    const int32_t* mirror;         // the left-right counterpart of each joint (its own inverse)
};

