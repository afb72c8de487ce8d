// The set play's own behaviours: the run-the-set-play base under every
// command's behaviour, the ball handler's decision inside a play, the four
// waits, and the route (a runner on top of a holder) that walks a player
// along the script's points.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/OffenseMovement.h"

struct PlyPath;
struct SimEntity;
struct SimPlayer;

extern const BehaviorDescriptor g_BhvRunSetPlayDesc;
extern const BehaviorDescriptor g_BhvWaitTimeDesc;
extern const BehaviorDescriptor g_BhvWaitShotClockDesc;
extern const BehaviorDescriptor g_BhvWaitBallAtSlotDesc;
extern const BehaviorDescriptor g_BhvWaitForBallDesc;
extern const BehaviorDescriptor g_BhvRouteHoldDesc;
extern const BehaviorDescriptor g_BhvRouteRunDesc;

// 1 when the stack holds the run-the-set-play base or one of the four waits
// (group A), or the route's runner or holder (group B); 0 for null.
int Bhv_IsRunningSetGroupA(const SimEntity* entity);
int Bhv_IsRunningSetGroupB(const SimEntity* entity);

// The data of the run-the-set-play entry (pushed when absent); null for an
// entity without an AI record.
BhvWord* Bhv_EnsureRunSetPlay(SimPlayer* player);
uint32_t Bhv_RunSetPlayUpdate(SimEntity* entity, BhvWord* data);
// True when the ball holder started an action.
bool Bhv_SetPlayHandlerDecide(SimEntity* entity, const float* point, float radius);

void Bhv_StartWaitTime(SimEntity* entity, float seconds, int32_t continueFlag);
void Bhv_StartWaitShotClock(SimEntity* entity, float seconds);
void Bhv_StartWaitBallAtSlot(SimEntity* entity, float seconds, int32_t slot);
void Bhv_StartWaitForBall(SimEntity* entity);
uint32_t Bhv_WaitTimeUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_WaitShotClockUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_WaitBallAtSlotUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_WaitForBallUpdate(SimEntity* entity, BhvWord* data);

// The route's data: both entries share it.
struct BhvRouteData {
    int32_t word0;
    int32_t reached;          // came within the radius of the last point
    int32_t word2;
    int32_t word3;
    float closest;            // nearest to the current point so far
    int32_t bestDiff;         // facing - bearing with the smallest size since the reach
    int32_t word6;
    int32_t noPointCount;     // the pressured handler found no further point
    BhvPathCursor cursor;
};
static_assert(sizeof(BhvRouteData) <= kBhvDataWords * 4);

void Bhv_StartRoute(SimEntity* entity, const BhvPathCursor* cursor);
// The route of one spot (x, y, z, r) at full pace: the handler dribbles there
// with the play's decisions on the way, and the script goes on once he is there.
void Bhv_StartDribbleToSpot(SimPlayer* player, const float* spot);
// The route's cursor over a path the set-play reader has begun.
void Bhv_CursorFromPath(const PlyPath* path, BhvPathCursor* out);
// How far he has turned away from the point since best aligned with it.
int32_t Bhv_RouteTrackTurn(SimEntity* entity, const float* point, BhvRouteData* data);
uint32_t Bhv_RouteRunUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_RouteHoldUpdate(SimEntity* entity, BhvWord* data);

