// Pass planning: which kind of pass fits two players, where the ball should
// go (straight at the receiver, leading his run, or into space ahead of
// him, inside the court and out from under the attacked basket), the catch
// the receiver is planned into, the flight time of a pass and the pressure
// on an inbounder. The pass moves plan every pass through these.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_memory.h"

struct CatchAnimRecord;
struct HurPassLists;
struct SimEntity;

// Shortens the segment so that `to` stays inside the court shrunk by margin
// x 91.44, out of the backcourt with the rule on, and out of the circle
// under the attacked basket; true when it moved.
bool Hur_ClampPassTarget(const float* from, float* to, float margin);
void Hur_SetCatchHeading(float time, float ballSpeed, int led, const SimEntity* receiver, const SimEntity* passer,
                         const float* ballStart, const float* point, const float* offset, PassCatchPlan* plan);
float Hur_EvalInboundPressure(const SimEntity* inbounder);
