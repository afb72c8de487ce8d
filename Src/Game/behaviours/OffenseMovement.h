// The offence's movement helpers: steered runs and moves to a point with
// their arrival, the ball holder's sideline guard, moves along a set-play
// path, the step back into the court, and two tests the offence decides by.
// They move a player only through his control record.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct SimEntity;

// Results of the moves to a point.
enum : int32_t {
    kMoveToMoving = 0,
    kMoveToArrived = 2,
    kMoveToApproaching = 3,
    kMoveToFar = 4,
};

// A set-play path being walked: the current point with its reach radius and
// speed, and the rest of the script's points (ten words of a behaviour's data).
struct BhvPathCursor {
    float point[3];            // cm
    float radius;              // cm
    float speed;               // desired speed 0..1
    int32_t pointsLeft;
    int32_t pointCount;
    float sideFactor;          // x is multiplied by both factors, z by the direction
    float directionFactor;
    Ptr32<const char> text;    // the script at the next point
};
static_assert(sizeof(BhvPathCursor) == 40);

// 1 after the next point of the script was read into the cursor; 0 with none
// left, or when the script text ends short of a whole point (the cursor is
// then unchanged).
int Bhv_AdvanceScriptPoint(BhvPathCursor* cursor);
void Bhv_ReadScriptCursor(const BhvPathCursor* cursor, float* point, float* radius, float* speed,
                          int32_t* pointsLeft);

// 0 moving, 2 stopped (arrived, or the arrival latch holds him). The pause
// and latch times are the caller's; it writes 0 into the latch to move on.
int Bhv_RunToPoint(SimEntity* entity, const float* target, int noArrival, float* pauseUntil, float* arrivedAt,
                   float maxSpeed);
// 4 far, 3 approaching (or held by the sideline guard), 2 arrived.
int Bhv_MoveToPoint(SimEntity* entity, const float* point, int sprintWhenFacing, float speed);
// 1 when it stopped the ball holder short of a line.
int Bhv_GuardSideline(SimEntity* entity);
int Bhv_MoveToScriptPoint(SimEntity* entity, BhvPathCursor* cursor, int sprintWhenFacing, float reachRatio);
void Bhv_StepBackInBounds(SimEntity* entity, float margin);
// 1 when fewer than count team-mates stand farther from the attacked basket
// along z.
int Bhv_IsFurthestForward(const SimEntity* entity, int count);
// 1 when the ball handler should get rid of the ball.
int Bhv_IsBallHandlerPressured(SimEntity* entity, float minDistance, const float* point);
void Bhv_StopPlayer(SimEntity* entity);
