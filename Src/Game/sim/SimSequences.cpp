#include "Game/sim/SimSequences.h"

#include "Game/core/zkmem.h"
#include "Game/sim/SimDriver.h"

SimStageTable g_BenchSeats = {};

void Sim_InitStageTable()
{
    ZkMem_Set(&g_BenchSeats, 0, sizeof g_BenchSeats);
    g_BenchSeats.benchDistance = 150.0f;
    for (auto& v : g_BenchSeats.lightVectors) {
        v[0] = 0.0f;
        v[1] = 120.0f;
        v[2] = 0.0f;
    }
    g_BenchSeats.lightValues[0] = 170.0f;
    g_BenchSeats.lightValues[1] = 150.0f;
    const float camera[4][3] = {
        {500.0f, 0.0f, -1500.0f},
        {10500.0f, 0.0f, -10500.0f},
        {500.0f, 0.0f, 1500.0f},
        {10500.0f, 0.0f, 10500.0f},
    };
    ZkMem_Copy(g_BenchSeats.cameraVectors, camera, sizeof camera);
}

// Until the pre-game show is scripted the introductions and the walk-out end
// as soon as they start.
void Sim_StartIntroductions() {}

void Sim_UpdateIntroductions()
{
    if (g_PregameSeqPhase == 3)
        g_PregameSeqPhase = 4;
}

void Sim_EndIntroductions() {}
void Sim_StartWalkOut() {}
int Sim_UpdateWalkOut() { return 0; }
void Sim_FinishWalkOut() {}
