// Stand-ins for the moves still to come: the move progress query (it answers
// 0), the scripted scenes' animation lists, and the screen move's contact.
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/ScreenMoveStandIn.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"

// ---------------------------------------------------------------------------
// MoveStandIns
// Least stand-in of the move progress query, and the scripted scenes'
// animation lists.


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

// ---------------------------------------------------------------------------
// ScreenMoveStandIn

namespace {
constexpr float kEarlyFraction = 0.7f;
} // namespace

int Mvs_StartSetScreen(float rate, SimEntity* entity, int32_t variant, int32_t facing, const float* point)
{
    // The standing screen takes a time; at rate r it lasts 1/r of the second
    // the behaviours plan with.
    const float time = rate > 0.0f ? 1.0f / rate : 1.0f;
    return Mvs_StartScreen(entity, variant, facing, point, time);
}

int Mvs_ChooseScreenStep(const float* screener, const float* defender, const float* point, int32_t* outVariant,
                         float* outDistance)
{
    return Mvs_ChooseScreenSector(screener, defender, point, outVariant, outDistance);
}

int Mvs_IsEarlyInScreen(const SimEntity* entity)
{
    // Before 0.7 of the animation it plays, standing screens included.
    if (!Mvs_IsSettingScreen(entity) || !entity->anim)
        return 0;
    const KAnimHeader* h = KAnim_PeekHeader(entity->anim->chanA.anim.Get());
    return h && h->duration > 0.0f && entity->anim->chanA.time < kEarlyFraction * h->duration ? 1 : 0;
}


// The free-throw aim is the one timed move so far.
float Mvs_GetMoveCountdown() { return Mvs_GetFreeThrowTimeLeft(); }
