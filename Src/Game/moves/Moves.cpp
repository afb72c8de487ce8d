#include "Game/moves/Moves.h"

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/anim/Model.h"
#include "Game/core/zkmath.h"
#include "Game/core/GameMain.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

int32_t g_JumpBallTippedFlag = 0;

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

} // namespace

const MoveAnimList g_WalkOutAnimLists[kMoveWalkOutLists] = {
    List(kWalkOutIdle),     List(kWalkOutCoachWave), List(kWalkOutJog),
    List(kWalkOutSlapA),    List(kWalkOutSlapB),     List(kWalkOutChestBump),
    List(kWalkOutStretch),  List(kWalkOutCoachBow),  List(kWalkOutCoachIdle),
};
const MoveAnimList g_ShootAroundAnimLists[2] = {List(kShootAroundWalk), List(kShootAroundJog)};

namespace {

MoveState s_moves[kSimMaxEntities];
int s_moveCount = 0;
int32_t s_shotGlobals[2] = {};

void GiveMoveState(SimEntity* e)
{
    if (s_moveCount >= kSimMaxEntities)
        return;
    MoveState* m = &s_moves[s_moveCount++];
    m->entity = e;
    e->move = m;
}

} // namespace

// Every entity idles: no move starts and no body moves.
void Mvs_Init()
{
    ZkMem_Set(s_moves, 0, sizeof s_moves);
    s_moveCount = 0;
    Sim_ForEachEntity(GiveMoveState);
}

void Mvs_ResetShotGlobals()
{
    s_shotGlobals[0] = 0;
    s_shotGlobals[1] = 0;
}

void Mvs_UpdateFrame() {}

// The skeletons follow their bodies.
void Mvs_BuildJointMatrices()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Phy_PosePlayer(&p->ent, p->record);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if (b->flags & kBenchFlagActive)
            Phy_PosePlayer(&b->ent, b->record);
}

void Mvs_AfterDraw() {}
void Mvs_ResetAllToIdle() {}
void Mvs_Shutdown() {}

int Mvs_IsLungingForBall(const SimEntity*) { return 0; }
int Mvs_IsPassInterruptibleMove(const SimEntity*) { return 0; }
int Mvs_IsAlleyOopFinish(const SimEntity*) { return 0; }

// No move runs yet: nobody steals, reacts, posts up, shoots or blocks.
int Mvs_IsStealAttempt(const SimEntity*) { return 0; }
int Mvs_IsInCollisionReaction(const SimEntity*) { return 0; }
int Mvs_IsHeldByScreen(const SimEntity*) { return 0; }
void Mvs_StartCollisionReaction(SimEntity*, int32_t, int32_t) {}
int Mvs_IsPostUpBackDown(const SimEntity*) { return 0; }
int Mvs_IsShooting(const MoveState*) { return 0; }
void Mvs_ResetDribbleState(SimEntity*, const char*, int) {}

void Mvs_SetHoldDeadline(MoveState* move, float seconds)
{
    if (move)
        move->holdDeadline = g_SimTime + seconds;
}
int Mvs_IsBlockArmed(const MoveState*) { return 0; }
int Mvs_IsBlockAnimGroupA(const MoveState*) { return 0; }
int Mvs_IsBlockAnimGroupB(const MoveState*) { return 0; }
int Mvs_IsBlockAnimOfId(const MoveState*) { return 0; }
int Mvs_IsBlockAnimFlagged(const SimEntity*) { return 0; }
int Mvs_HasJumpShotStyle(const SimEntity*) { return 0; }
int Mvs_IsJumpShotTurnNeg(const SimEntity*) { return 0; }
int Mvs_IsJumpShotSquare(const SimEntity*) { return 0; }
int Mvs_IsJumpShotTurnPos(const SimEntity*) { return 0; }
int Mvs_IsRimFinishTagged(const SimEntity*) { return 0; }
int Mvs_IsRimFinishDunkTagged(const SimEntity*) { return 0; }

// Nobody falls, emotes, takes a charge or jumps yet.
int Mvs_IsInFallReaction(const SimEntity*) { return 0; }
int Mvs_IsInEmoteMove(const SimEntity*) { return 0; }
int Mvs_IsInTakeChargeStance(const SimEntity*) { return 0; }
float Mvs_GetTimeToJumpApex(const SimEntity*) { return 0.0f; }

// ---------------------------------------------------------------------------
// The scripted scenes' moves. No move drives a body yet: a move only names
// the animation it would play.

namespace {
int32_t s_walkOutState[2] = {};
// The bits of the 64-bit flags that last only while their move runs.
constexpr uint64_t kMoveTransientFlags = (1ull << 2) | (1ull << 8) | (1ull << 9) | (0xFull << 18) |
                                         (1ull << 25) | (1ull << 26);
} // namespace

void Mvs_FinishMove(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    entity->move->locked = 0;
    entity->move->requestedMove = 0;
}

namespace {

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

void Mvs_StartRandomAnimation(SimEntity* entity, const MoveAnimList* list)
{
    if (!entity || !entity->move || !list || list->count <= 0)
        return;
    MoveState* m = entity->move;
    if (m->animList == list && PlaysFromList(entity, list))
        return;
    m->animList = list;
    const auto pick = uint32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(list->count));
    Anim_StartBlended(entity, Anim_Ref(list->animations[pick]), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
}

void Mvs_ClearTransientFlags(MoveState* move)
{
    if (move)
        move->stateFlags &= ~kMoveTransientFlags;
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

void Mvs_ResetToIdle(SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer || !entity->move)
        return;
    entity->move->locked = 0;
    entity->move->animList = nullptr;
    Anim_Start(entity, ANM_STAND, 1, 1, 0.0f, 1.0f, 1.0f);
}

float Mvs_GetMoveProgress(const SimEntity*) { return 0.0f; }
int Mvs_CanDunk(const SimEntity*) { return 0; }
void Mvs_StartLayupOrDunk(SimEntity*) {}
void Mvs_StartDunkAttempt(SimEntity*) {}
