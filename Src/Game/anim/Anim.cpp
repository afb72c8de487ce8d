#include "Game/anim/Anim.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

namespace {

// Streams animation data in as the cache asks for it.
void Anim_ServiceFrame() {}

AnimState s_animStates[kSimMaxEntities];
int s_animCount = 0;
int32_t s_sceneSequenceMode = 0;
int32_t s_sceneFlags[3] = {};
// Wait for speech, speech requested, speech started.
int32_t s_sceneSpeech[3] = {};

void GiveAnimState(SimEntity* e)
{
    if (s_animCount >= kSimMaxEntities)
        return;
    AnimState* a = &s_animStates[s_animCount++];
    a->entity = e;
    e->anim = a;
}

} // namespace

void Anim_AddFrameCallback() { ZkLib_AddFrameCallback(Anim_ServiceFrame); }
void Anim_RemoveFrameCallback() { ZkLib_RemoveFrameCallback(Anim_ServiceFrame); }

void Anim_Init()
{
    ZkMem_Set(s_animStates, 0, sizeof s_animStates);
    s_animCount = 0;
    Sim_ForEachEntity(GiveAnimState);
}

// No animation plays yet.
void Anim_Update() {}
void Anim_Shutdown() {}
void Anim_InitPairScenes() {}

void Anim_SetEntityPosition(SimEntity* entity, float x, float z)
{
    if (!entity || !entity->body)
        return;
    entity->body->position[0] = x;
    entity->body->position[1] = 0.0f;
    entity->body->position[2] = z;
}

void Anim_SetFacing(SimEntity* entity, int32_t angle)
{
    if (entity && entity->anim)
        entity->anim->facing = angle & 0xFFFF;
}

int32_t Anim_GetFacing(const SimEntity* entity)
{
    return entity && entity->anim ? entity->anim->facing : 0;
}

void Anim_SetSceneSequenceMode(int32_t mode) { s_sceneSequenceMode = mode; }
int32_t Anim_GetSceneSequenceMode() { return s_sceneSequenceMode; }

void Anim_RearmSceneFlags()
{
    for (int32_t& f : s_sceneFlags)
        f = 1;
}

// No scene script is played yet: the players only stop what they were doing
// and the benches react; the sequence mode stays where the end of the game
// put it, so the end-of-game sequence runs its steps undisturbed.
void Anim_StartPostGameScene()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Bhv_Clear(&p->ent);
    Bhv_StartTeamReaction(0, 6);
    Bhv_StartTeamReaction(1, 6);
}

void Anim_PostGameSceneHook() {}

void Anim_ArmSceneSpeechWait()
{
    s_sceneSpeech[0] = 1;
    s_sceneSpeech[1] = 0;
    s_sceneSpeech[2] = 0;
}

int Anim_IsSceneWaitingForSpeech() { return s_sceneSpeech[0]; }

float Anim_EvalCurve(const float* points, int count, float x)
{
    if (!points || count <= 0)
        return 0.0f;
    if (x <= points[0])
        return points[1];
    if (x >= points[2 * (count - 1)])
        return points[2 * (count - 1) + 1];
    int lo = 0;
    int hi = count - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (points[2 * mid] <= x)
            lo = mid;
        else
            hi = mid;
    }
    const float x0 = points[2 * lo];
    const float y0 = points[2 * lo + 1];
    const float x1 = points[2 * hi];
    const float y1 = points[2 * hi + 1];
    if (x1 == x0)
        return y1;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// No two-actor scene plays yet.
int Anim_IsPairSceneDone() { return 1; }
