// The shot moves' game events that have no record of their own.
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

namespace {
const char* s_shownRating = "";
} // namespace

// The defenders' reaction delay by skill level belongs to the defence
// behaviours, which read the shot from the move itself.
void EVT_ShotStarted(SimEntity*) {}

void EVT_PumpFake(SimBall*, SimPlayer* shooter)
{
    if (g_GameSettings.GameType != kGameTypePractice && shooter)
        EvtLog_AddEvent(kEvtPumpfake, &shooter->ent, nullptr, 0);
}

void EVT_ShowReleaseRating(SimPlayer*, float timing, float)
{
    if (Game_IsRulelessPractice())
        s_shownRating = Mvs_GetReleaseRatingText(timing);
}

const char* EVT_GetShownReleaseRating() { return s_shownRating; }
