// The two-actor scenes and the scripted presentation's scene state.
#include "Game/anim/Anim.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/sim/SimEntities.h"

namespace {

int32_t s_sceneSequenceMode = 0;
int32_t s_sceneFlags[3] = {};
// Wait for speech, speech requested, speech started.
int32_t s_sceneSpeech[3] = {};

const float kTunnelPaths[2][kAnimTunnelPoints][3] = {
    {{850.0f, 0.0f, -1678.0f}, {1364.0f, 0.0f, -2060.0f}, {1404.0f, 0.0f, -2769.0f}, {3433.0f, 0.0f, -4097.0f}},
    {{841.0f, 0.0f, 1573.0f}, {1319.0f, 0.0f, 1999.0f}, {1370.0f, 0.0f, 2680.0f}, {3091.0f, 0.0f, 3790.0f}},
};

} // namespace

int Anim_GetTunnelPointCount() { return kAnimTunnelPoints; }

void Anim_GetTunnelPoint(float* out, int team, int index)
{
    if (!out)
        return;
    const bool valid = (team == 0 || team == 1) && index >= 0 && index < kAnimTunnelPoints;
    for (int k = 0; k < 3; ++k)
        out[k] = valid ? kTunnelPaths[team][index][k] : 0.0f;
}

void Anim_InitPairScenes() {}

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

// No two-actor scene plays yet.
int Anim_IsPairSceneDone() { return 1; }
SimEntity* Anim_GetSceneActorA() { return nullptr; }
SimEntity* Anim_GetSceneActorB() { return nullptr; }
int Anim_IsPairSceneIdle() { return 1; }
int Anim_IsInPairScene(const SimEntity*) { return 0; }
void Anim_OnPairSceneActorEnd(SimEntity*) {}
// No help-up scene is built: a fallen player gets up alone.
int Anim_TryHelpUpScene(SimEntity*) { return 0; }
