// The heuristic task scheduler: a record per on-court player.
#pragma once

#include <cstdint>

#include "Game/teamai/HeuristicHelpers.h"

constexpr int kHurSlots = 22;

struct SimPlayer;

struct HurRecord {
    float driveValue;             // how strongly the player drives the lane
    float thresholds[kHurSlots];
    SimPlayer* player;
};

void Hur_Init();
void Hur_Update();
void Hur_Shutdown();

struct SimEntity;

// The subject's value for the slot when the reader holds a report about him,
// else -1.0.
float Hur_GetReportedValue(const SimPlayer* reader, const SimPlayer* subject, int slot);
