// Small readers of the ball and the entities, and the dead-ball clock stop,
// shared by the referees' game states and their calls.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace ref_access {

inline SimPlayer* AsPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

inline uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

inline float Side(float v, float magnitude) { return v > 0.0f ? magnitude : -magnitude; }

// A dead ball keeps at least a moment on the clock for the restart.
inline void StopGameClock()
{
    Anim_TimerPause(&g_GameClockNode);
    if (g_GameClock < kRefStoppedClockMinimum) {
        Rec_OnClockRaised(kRefStoppedClockMinimum - g_GameClock);
        g_GameClock = kRefStoppedClockMinimum;
    }
}

} // namespace ref_access
