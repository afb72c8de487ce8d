// Player contact tables: per on-court player, which defenders contest his
// shot and how much contact he has taken from each opponent, by the
// opponent's slot.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct SimPlayer;

constexpr int kContactSlots = 6;   // by opponent slot 1..5; slot 0 unused

// One of the referees' ten per-player records, bound at game start.
struct PlayerContactRecord {
    int32_t CrossoverA[kContactSlots];
    int32_t CrossoverB[kContactSlots];
    Ptr32<SimPlayer> Contesters[kContactSlots];
    float ContactAmount[kContactSlots];
};
static_assert(sizeof(PlayerContactRecord) == 96);
