// The bench players' reactions: seated idles with the odd player standing up
// on his own (at most three a team), and the whole bench's reactions to the
// game: cheering, sitting down, celebrating, or a leader at the end of the
// bench. Each reaction is a small behaviour over the lists' animations.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvStack.h"

struct SimBench;
struct SimTeam;

constexpr int kBenchReactionLists = 12;     // 2 to 11 in use
constexpr int kBenchMaxStanding = 3;
constexpr int32_t kBenchFree = 1 << 0;

struct BenchReactionData {
    int32_t standing[2];                          // home, away
    int32_t counts[kBenchReactionLists];
    const AnimRef* lists[kBenchReactionLists];    // null-terminated
    float bigCheerChance;                         // reaction 3
    float standChance;                            // standing up from the seat
    SimBench* leaders[2];
};
extern BenchReactionData g_BenchReactionData;

extern const BehaviorDescriptor g_BhvBenchSeatedDesc;
extern const BehaviorDescriptor g_BhvBenchStandUpDesc;
extern const BehaviorDescriptor g_BhvBenchOneShotDesc;
extern const BehaviorDescriptor g_BhvBenchBackToSeatDesc;
extern const BehaviorDescriptor g_BhvBenchSeatReturnDesc;
extern const BehaviorDescriptor g_BhvBenchCelebrateDesc;
extern const BehaviorDescriptor g_BhvBenchListLoopDesc;

void Bhv_StartBenchReaction(SimBench* bench, SimTeam* team, int32_t reaction);
void Bhv_StartRandomBenchStand(SimTeam* team);
