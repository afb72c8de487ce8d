// One row of the catch table: the catch animation a pass plans the receiver
// into, with what its start-up pass measured of it. The pass planner reads
// the hand offsets, the lead-in time and the run of the row.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct CatchAnimRecord {
    AnimRef animation;
    int32_t minAngle;           // incoming-ball angle window, 65536ths of a turn
    int32_t maxAngle;
    int32_t minHandleRating;
    uint32_t flags;             // 0x1 style 1, 0x2 style 2; 0x4, 0x8, 0x10 height classes
    float catchTime = {};            // s: the contact event
    float catchPoint[3] = {};        // the ball at the contact from the start position, root motion included
    float ballPoint[3] = {};         // the same in the animation's own frame
    float rootShift[3] = {};         // the root's travel to the contact (x, 0, z)
    float runDistance = {};          // cm: its length
};
