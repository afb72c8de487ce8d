// Screens in the set plays: where a screener stands, whom he screens and how
// he faces; setting and holding the screen; the team-mate waiting for it,
// running to it and cutting off it; the ball handler running a path off a
// screen and reading the defence; and the cut to the basket.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/OffenseMovement.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvSetScreenDesc;
extern const BehaviorDescriptor g_BhvSetScreenAtSpotDesc;
extern const BehaviorDescriptor g_BhvHoldScreenDesc;
extern const BehaviorDescriptor g_BhvWaitForScreenDesc;
extern const BehaviorDescriptor g_BhvRunToScreenDesc;
extern const BehaviorDescriptor g_BhvCutOffScreenDesc;
extern const BehaviorDescriptor g_BhvUseScreenDesc;
extern const BehaviorDescriptor g_BhvUseScreenPathDesc;
extern const BehaviorDescriptor g_BhvCutToBasketDesc;
extern const BehaviorDescriptor g_BhvStepAroundDefenderDesc;

// Geometry. The screen spot: 1 beside the defender, 2 halfway along the
// team-mate's way (1 with the point untouched without screener or mate).
int Bhv_GetScreenSpot(SimEntity* screener, SimEntity* mate, SimEntity* defender, float* outPoint);
int Bhv_UpdateScreenSpot(SimEntity* screener, BhvWord* data, int resetVariant);
// The side sign (+1 / -1) of the cut past the screen.
int Bhv_GetScreenCutPoint(SimEntity* cutter, SimEntity* screener, SimEntity* defender, float* outPoint);
SimEntity* Bhv_FindScreenedDefender(float radius, SimEntity* mate, const float* spot);
// 1 at the start, 0 at the target, below 0 beyond it, along the axis on which
// the two differ more (0 when they coincide).
float Bhv_FractionToGo(const float* start, const float* target, const float* position);

// Spots are {x, y, z, radius}.
void Bhv_StartSetScreen(SimEntity* screener, int32_t mateSlot, const float* spot, int32_t ownsSlot);
void Bhv_StartSetScreenAtSpot(SimEntity* screener, int32_t mateSlot, const float* spot);
uint32_t Bhv_SetScreenUpdate(SimEntity* screener, BhvWord* data);
uint32_t Bhv_SetScreenAtSpotUpdate(SimEntity* screener, BhvWord* data);
uint32_t Bhv_HoldScreenUpdate(SimEntity* screener, BhvWord* data);

void Bhv_StartScreenCut(float seconds, SimEntity* player, int32_t screenerSlot, const float* spot,
                        int32_t runFirst);
void Bhv_StartCutOffScreen(SimEntity* player, SimEntity* screener);
uint32_t Bhv_WaitForScreenUpdate(SimEntity* player, BhvWord* data);
uint32_t Bhv_RunToScreenUpdate(SimEntity* player, BhvWord* data);
uint32_t Bhv_CutOffScreenUpdate(SimEntity* player, BhvWord* data);

void Bhv_StartUseScreen(SimEntity* handler, int32_t screenerSlot, const BhvPathCursor* cursor);
void Bhv_StartUseScreenPath(SimEntity* handler, int32_t screenerSlot, const BhvPathCursor* cursor);
uint32_t Bhv_UseScreenUpdate(SimEntity* handler, BhvWord* data);
uint32_t Bhv_UseScreenPathUpdate(SimEntity* handler, BhvWord* data);
int Bhv_HandlerReadsScreen(SimEntity* handler, BhvWord* data);
// 1 when the handler should pass to the target now.
int Bhv_ReadScreenDefence(SimEntity* handler, SimEntity* screener, SimEntity* unguarded, SimEntity** outTarget);

// The spot is where he steps around a defender on his line to the basket.
void Bhv_StartBasketCut(float speed, SimEntity* player, const float* spot);
uint32_t Bhv_CutToBasketUpdate(SimEntity* player, BhvWord* data);
uint32_t Bhv_StepAroundDefenderUpdate(SimEntity* player, BhvWord* data);
