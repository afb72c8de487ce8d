// STAND-INS (see ScreenMoveStandIn.h).
#include "Game/moves/ScreenMoveStandIn.h"

#include "Game/behaviours/AiRecord.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr float kEarlyFraction = 0.7f;

// The screens started, by screener (one per on-court player at most).
struct Started {
    const SimEntity* screener;
    float start;
};
Started s_started[kSimMaxPlayers] = {};

// Seconds into the stand-in screen move, or a negative value outside it.
float ScreenTime(const SimEntity* e)
{
    for (const Started& s : s_started) {
        // A screen the AI record no longer dates is over.
        if (e && s.screener == e && e->ai && e->ai->screenStartTime == s.start) {
            const float t = g_SimTime - s.start;
            return t >= 0.0f && t < kScreenStandInSeconds ? t : -1.0f;
        }
    }
    return -1.0f;
}

void NoteStart(const SimEntity* e)
{
    Started* slot = nullptr;
    for (Started& s : s_started)
        if (s.screener == e || (!slot && (!s.screener || ScreenTime(s.screener) < 0.0f)))
            slot = &s;
    if (slot)
        *slot = {e, g_SimTime};
}

} // namespace

int Mvs_StartSetScreen(float, SimEntity* entity, int32_t, int32_t, const float*)
{
    if (!entity || !entity->ai || Mvs_IsLocked(entity->move) || (g_SimBall && g_SimBall->holder == entity))
        return 0;
    entity->ai->screenStartTime = g_SimTime;
    NoteStart(entity);
    return 1;
}

int Mvs_ChooseScreenStep(const float*, const float*, const float*, int32_t* outVariant, float* outDistance)
{
    if (outVariant)
        *outVariant = -1;
    if (outDistance)
        *outDistance = 0.0f;
    return 0;
}

int Mvs_IsSettingScreen(const SimEntity* entity) { return ScreenTime(entity) >= 0.0f ? 1 : 0; }

int Mvs_IsEarlyInScreen(const SimEntity* entity)
{
    const float t = ScreenTime(entity);
    return t >= 0.0f && t < kEarlyFraction * kScreenStandInSeconds ? 1 : 0;
}

void Mvs_TryReleaseScreenHold(SimEntity*) {}

int Mvs_StartProtectCrossover(SimEntity*) { return 1; }

void Mvs_StopProtectDribble(SimEntity*) {}
