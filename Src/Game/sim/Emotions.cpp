#include "Game/sim/Emotions.h"

#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimEntities.h"

int32_t g_LastIdleState = -1;

namespace {
SimTeam* s_gainingSide = nullptr;
} // namespace

// Until the emotions react to the game, the queues stay empty and every face
// shows its idle clip.
void Emo_Init()
{
    g_LastIdleState = -1;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        EmoQueue_Clear(&p->emotions);
}

void Emo_Update(float) {}

void Emo_SetGainingSide(SimTeam* team) { s_gainingSide = team; }

void EmoQueue_Clear(EmotionQueue* queue)
{
    const int32_t idle = queue->idleFace;
    ZkMem_Set(queue, 0, sizeof *queue);
    queue->idleFace = idle;
}

int32_t EmoQueue_GetCurrent(const EmotionQueue* queue)
{
    if (g_GameSettings.UnlockFixedEmotion == 1)
        return 16;
    if (queue->count > 0 && queue->head >= 0 && queue->head < kEmotionQueueSize)
        return queue->entries[queue->head].emotion;
    return queue->idleFace;
}

// No mood or face reacts to the calls yet.
void Sim_ApplyMoodChange(SimPlayer*, int32_t) {}
void Emo_WinnerLoserReaction(SimPlayer*, SimPlayer*) {}
void Emo_TeamMoodSwing(int32_t, int32_t) {}
void Sim_StopFaceExpression(SimPlayer*) {}
void Emo_OnCharge(SimPlayer*, SimPlayer*) {}
void Emo_OnShootingFoul(SimPlayer*, SimPlayer*) {}
void Emo_OnBallOutOfBounds(SimBall*) {}
void Emo_OnTraveling(SimPlayer*) {}
void Emo_OnThreeSeconds(SimPlayer*) {}
void Emo_OnFoulTrouble(SimPlayer*) {}
