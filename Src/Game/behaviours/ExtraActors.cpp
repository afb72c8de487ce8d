// The extra actors' idle: while the game clock runs, an actor changes its
// pose now and then (0 to 4 s of running clock apart) by requesting one of
// the pose-change moves; with the clock stopped it keeps still.
#include "Game/behaviours/Behaviours.h"

#include "Game/behaviours/AiRecord.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr int32_t kPoseChangeBase = 91;   // codes 92-94 change to pose 1-3
constexpr float kFidgetSpread = 4.0f;     // s of running clock
constexpr int32_t kNoPose = 4;

// The pose the actor stands in (1-3); a word above 3 is no pose yet, and the
// move system reads 0 as the first pose.
int32_t CurrentPose(const SimEntity* e)
{
    if (!e->move)
        return kNoPose;
    const int32_t p = e->move->postureKind;
    return p == 0 ? 1 : p;
}

} // namespace

const BehaviorDescriptor g_BhvExtraActorIdleDesc = {Bhv_ExtraActorIdleUpdate, nullptr, 0};

void Bhv_StartExtraActorIdle(SimEntity* entity)
{
    if (!entity || !entity->ai || Bhv_Find(entity->ai, &g_BhvExtraActorIdleDesc))
        return;
    Bhv_Push(entity, &g_BhvExtraActorIdleDesc)->data[0].f = g_PeriodLength;
}

uint32_t Bhv_ExtraActorIdleUpdate(SimEntity* entity, BhvWord* data)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !data)
        return 0;
    c->requestedState = 0;
    float& next = data[0].f;
    if (g_GameClock < next) {
        const int32_t r = int32_t(ZkRandom_Next(&g_GameRandom) & 1u);
        // Always another pose than the current one.
        const int32_t pose = r + 1 < CurrentPose(entity) ? r + 1 : r + 2;
        c->requestedState = kPoseChangeBase + pose;
        next = g_GameClock - kFidgetSpread * ZkRandom_NextFloat(&g_GameRandom);
    }
    if (g_GameClock <= 0.0f || next <= 0.0f)
        next = g_PeriodLength - kFidgetSpread * ZkRandom_NextFloat(&g_GameRandom);
    return 0;
}
