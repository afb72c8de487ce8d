// Pass planning: which kind of pass fits two players, where the ball should
// go (straight at the receiver, leading his run, or into space ahead of
// him, inside the court and out from under the attacked basket), the catch
// the receiver is planned into, the flight time of a pass and the pressure
// on an inbounder. The pass moves plan every pass through these.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"
#include "Game/teamai/TeamAiTypes.h"

struct CatchAnimRecord;
struct HurPassLists;
struct SimEntity;

// The kind (1 direct, 2 bounce, 3 lob, 5 alley-oop) for a pass between the
// two; a bounce pass gives its side in outSide (0 none, 1 side A, 2 side B).
// Mode 0 rates a pass being thrown, other modes players where they stand.
int32_t Hur_ChoosePassKind(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists,
                           int32_t* outSide, int32_t mode);
// 1 when the lane of a pass being thrown now is safe enough for one of the
// kinds above; the kind choice itself falls back to a lob when none is.
int Hur_IsPassLaneClear(const SimEntity* passer, const SimEntity* receiver);
// Seconds of flight from `from` (the passer's hand; his position when null)
// to the target, or to the receiver 0.8 s ahead when none is given.
float Hur_GetPassFlightTime(const SimEntity* passer, const SimEntity* receiver, const float* from,
                            const float* target, int32_t kind);
// The target of a pass of the kind thrown from ballStart after `delay`
// seconds; a flight time of 0 or less is worked out. forceStatic: the ball
// goes to where the receiver stands.
void Hur_PlanPassTarget(int32_t kind, const SimEntity* receiver, const SimEntity* passer, const float* ballStart,
                        float delay, float flightTime, int forceStatic, PassCatchPlan* out);
// Refines the plan for the catch animation the pass move chose: catch point,
// heading and times; the ball leaves ballStart at `time` at ballSpeed.
void Hur_PlanCatch(int32_t mode, const CatchAnimRecord* anim, const SimEntity* receiver, const SimEntity* passer,
                   const float* ballStart, float time, float ballSpeed, PassCatchPlan* plan);
// Shortens the segment so that `to` stays inside the court shrunk by margin
// x 91.44, out of the backcourt with the rule on, and out of the circle
// under the attacked basket; true when it moved.
bool Hur_ClampPassTarget(const float* from, float* to, float margin);
void Hur_SetCatchHeading(float time, float ballSpeed, int led, const SimEntity* receiver, const SimEntity* passer,
                         const float* ballStart, const float* point, const float* offset, PassCatchPlan* plan);
float Hur_EvalInboundPressure(const SimEntity* inbounder);
// Whether the pass move should throw off its planned target: never.
bool Hur_IsPassPairCovered(const SimEntity* passer, const SimEntity* receiver, float distance);
