// Scripted game-flow sequences: the stage table of the pre-game show and the
// runners of the introductions and the walk-out.
#pragma once

#include <cstdint>

struct SimEntity;

constexpr int kStageStarters = 10;     // 0-4 home, 5-9 away
constexpr int kStageBenchSeats = 20;   // 10-19 home, 20-29 away
constexpr int kStageEntries = kStageStarters + kStageBenchSeats;

struct SimStageTable {
    SimEntity* entries[kStageEntries];
    int32_t cueFlags;
    float benchDistance;               // read by the bench behaviours
    float lightVectors[2][3];
    float lightValues[2];
    float cameraVectors[4][3];
};

extern SimStageTable g_BenchSeats;

void Sim_InitStageTable();
void Sim_StartIntroductions();
// Phase 3 of the pre-game sequence; moves the phase on when done.
void Sim_UpdateIntroductions();
void Sim_EndIntroductions();
void Sim_StartWalkOut();
// 1 while any actor's script runs, 0 when all are done.
int Sim_UpdateWalkOut();
void Sim_FinishWalkOut();
