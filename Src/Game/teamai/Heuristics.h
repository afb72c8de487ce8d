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

// The slot's report threshold; -1.0 stops the reports of that slot. Slots
// outside 0..21 and a null record are ignored.
void Hur_SetThreshold(HurRecord* record, int slot, float threshold);

// A lane shape of the path-crowding query.
struct HurPathZone {
    float mix;                    // 0.5: how the lateral scale follows the forward one
    float reach;                  // cm: the length the lane is scaled to
    float shape[3][2];            // over the scaled lateral distance
    float width[4][2];            // over the scaled forward distance
    float height[1][2];
};
// The crowding 0..1 of the way from the player to the point by the other
// players (flags bit 1: 1 - crowding; bit 2: their motion ignored), with
// the lane shapes for team-mates and opponents (either may be null).
float Hur_GetPathCrowding(const SimPlayer* player, const SimPlayer* excluded, const float* point, uint32_t flags,
                          const HurPathZone* mates, const HurPathZone* opponents, float speed);

// The subject's value for the slot when the reader holds a report about him,
// else -1.0.
float Hur_GetReportedValue(const SimPlayer* reader, const SimPlayer* subject, int slot);
