// Player contact tables: per on-court player, which defenders contest his
// shot and how much contact he has taken from each opponent, by the
// opponent's slot.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct SimPlayer;

constexpr int kContactSlots = 6;   // by opponent slot 1..5; slot 0 unused
constexpr float kContactLimit = 1.0f;

// One of the referees' ten per-player records, bound at game start.
struct PlayerContactRecord {
    int32_t CrossoverA[kContactSlots];   // contacts taken from the opponent since the last crossover
    int32_t CrossoverB[kContactSlots];   // the angle (from his facing) of the latest of them
    Ptr32<SimPlayer> Contesters[kContactSlots];
    float ContactAmount[kContactSlots];
};
static_assert(sizeof(PlayerContactRecord) == 96);

// At the start of a shot: every offence player's contact amounts start over
// and the defenders that contest him are noted.
void Contact_UpdateContesters();
void Contact_ClearCrossoverSlots();
// 1 when the contact the player took from the other has passed the limit.
int Contact_IsOverLimit(const SimPlayer* player, const SimPlayer* other);
// One frame of contact between two players: both tables take it.
void Contact_OnPlayerCollision(SimPlayer* a, SimPlayer* b, float dt);
