// Least stand-ins of the move queries still to come (the predicates answer
// no, the walk to a restart spot starts nothing), and the scripted scenes'
// animation lists.
#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/core/zkmem.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/PassMoves.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"

namespace {

int32_t s_restartMode = 0;

} // namespace


// ---------------------------------------------------------------------------
// The predicates and starts the simulation already calls

float Mvs_GetMoveProgress(const SimEntity*) { return 0.0f; }

// ---------------------------------------------------------------------------
// The scripted scenes' animation lists and their move

namespace {

// Animation ids of the scripted scenes' lists.
constexpr int32_t kWalkOutIdle[] = {101, 102, 103};
constexpr int32_t kWalkOutCoachWave[] = {111};
constexpr int32_t kWalkOutJog[] = {121, 122};
constexpr int32_t kWalkOutSlapA[] = {131};
constexpr int32_t kWalkOutSlapB[] = {132};
constexpr int32_t kWalkOutChestBump[] = {133};
constexpr int32_t kWalkOutStretch[] = {141, 142};
constexpr int32_t kWalkOutCoachBow[] = {151};
constexpr int32_t kWalkOutCoachIdle[] = {161, 162};
constexpr int32_t kShootAroundWalk[] = {201, 202};
constexpr int32_t kShootAroundJog[] = {211, 212};

template <size_t N>
constexpr MoveAnimList List(const int32_t (&ids)[N])
{
    return {int32_t(N), ids};
}

int32_t s_walkOutState[2] = {};

// 1 while channel A plays one of the list's animations.
bool PlaysFromList(const SimEntity* entity, const MoveAnimList* list)
{
    if (!entity->anim)
        return false;
    const int32_t n = KAnim_GetNumber(entity->anim->chanA.anim);
    for (int i = 0; i < list->count; ++i)
        if (list->animations[i] == n)
            return true;
    return false;
}

} // namespace

const MoveAnimList g_WalkOutAnimLists[kMoveWalkOutLists] = {
    List(kWalkOutIdle),    List(kWalkOutCoachWave), List(kWalkOutJog),
    List(kWalkOutSlapA),   List(kWalkOutSlapB),     List(kWalkOutChestBump),
    List(kWalkOutStretch), List(kWalkOutCoachBow),  List(kWalkOutCoachIdle),
};
const MoveAnimList g_ShootAroundAnimLists[2] = {List(kShootAroundWalk), List(kShootAroundJog)};

// The scripted scenes' animation move: a steered animation of a random pick
// from the list. It runs while kStateSteeredAnim stays set, turning toward
// the desired heading at the desired speed's rate, so that the walks steer
// it and their arrival (or any stop of the motion) hands the player back to
// the default move.
const MoveDescriptor g_RandomAnimationMove = {0, Mvs_SteeredAnimationStart, Mvs_SteeredAnimationUpdate,
                                              Anim_StartRequestedMove};

void Mvs_StartRandomAnimation(SimEntity* entity, const MoveAnimList* list)
{
    if (!entity || !entity->move || !list || list->count <= 0)
        return;
    MoveState* m = entity->move;
    if (m->descriptor == &g_RandomAnimationMove && m->animList == list && PlaysFromList(entity, list))
        return;
    m->animList = list;
    const auto pick = uint32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(list->count));
    Mvs_SetLocked(m, false);
    Mvs_StartSteeredMove(entity, &g_RandomAnimationMove, Anim_Ref(list->animations[pick]));
}

// No move request table queues the inbound pass yet.
int Mvs_HasQueuedInboundPass(const SimEntity*) { return 0; }
float g_InboundHoldDistance = 0.0f;

void Mvs_SetRestartMode(int on) { s_restartMode = on ? 1 : 0; }
int Mvs_IsRestartFlagSet() { return s_restartMode; }
// Nobody walks to a restart spot yet: the players wait where they stand.
int Mvs_StartWalkToRestartSpot(SimEntity*, int32_t, int) { return 0; }
int Mvs_IsWalkingToRestartSpot(const SimEntity*) { return 0; }

void Mvs_ResetWalkOutState()
{
    s_walkOutState[0] = 0;
    s_walkOutState[1] = 0;
}

void Mvs_SetIdleVariant(SimEntity* player, int variant)
{
    if (!player || !player->move)
        return;
    if (variant < 0 || variant > 7)
        variant = int(ZkRandom_Next(&g_GameRandom) % 8u);
    player->move->idleVariant = variant;
}
