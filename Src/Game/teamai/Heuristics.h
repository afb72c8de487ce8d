// The heuristic task scheduler: a record per on-court player.
#pragma once

#include <cstdint>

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
