#include "Game/moves/Moves.h"

#include "Game/anim/Model.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

int32_t g_JumpBallTippedFlag = 0;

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

// The skeleton stands where the body stands, turned to the body's facing.
void BuildJoints(SimEntity* e, const PlayerRecord* model)
{
    if (!e->body || !e->joints)
        return;
    ZkMatrix pose;
    ZkMath_MatrixSetRotateY(pose.m, e->body->facing);
    for (int i = 0; i < 3; ++i)
        pose.m[12 + i] = e->body->position[i];
    Model_SetPlayerPose(&pose, e->joints);
    Model_BuildPlayerJoints(model, e->joints);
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
        BuildJoints(&p->ent, p->record);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if (b->flags & kBenchFlagActive)
            BuildJoints(&b->ent, b->record);
}

void Mvs_AfterDraw() {}
void Mvs_ResetAllToIdle() {}
void Mvs_Shutdown() {}

int Mvs_IsLungingForBall(const SimEntity*) { return 0; }
int Mvs_IsAlleyOopFinish(const SimEntity*) { return 0; }

// No move runs yet: nobody steals, reacts, posts up, shoots or blocks.
int Mvs_IsStealAttempt(const SimEntity*) { return 0; }
int Mvs_IsInCollisionReaction(const SimEntity*) { return 0; }
int Mvs_IsPostUpBackDown(const SimEntity*) { return 0; }
int Mvs_IsShooting(const MoveState*) { return 0; }
void Mvs_ResetDribbleState(SimEntity*, const char*, int) {}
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
