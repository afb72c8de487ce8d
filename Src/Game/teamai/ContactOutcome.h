// Contact outcomes: whether an attacker on his way to the basket gets
// through a defender he runs into, drawn once per attacker-defender pair and
// remembered for two seconds so that every system asking about the same
// contact in that time hears the same answer.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Platform/ee/ee_memory.h"

struct SimPlayer;

struct ContactMemoEntry {
    Ptr32<SimPlayer> attacker;
    Ptr32<SimPlayer> defender;
    int32_t result;               // 1 the attacker gets through, 0 the defender holds
    float time;                   // simulation seconds of the draw
};
static_assert(sizeof(ContactMemoEntry) == 16);

// By (attacker's team index, defender's team index).
extern ContactMemoEntry g_HurContactMemo[5][5];

// Degrees off the attacker's line to the basket within which a defender
// can stop him.
extern float g_ContactConeDegrees;

// The chance the outcome table gives an attacker whose better finishing
// rating is `finish` against a defender of that size rating.
float Hur_GetContactChance(int32_t defenderSize, int32_t finish);
// The player's size rating 0..100: his height and weight among all players.
int32_t Hur_GetSizeRating(const SimPlayer* player);
