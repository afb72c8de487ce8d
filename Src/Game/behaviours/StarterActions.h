// The starting players' scripted actions in the pre-game sequences: a
// sequence command names a team, a starter slot and a mode, and the starter
// idles, plays one animation, walks to his spot, turns, strikes an
// introduction pose or walks the team's tunnel path.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;

constexpr int32_t kStarterModes = 8;          // modes 1..8
constexpr int32_t kStarterModeIdle = 1;
constexpr int32_t kStarterModeOneAnimation = 2;
constexpr int32_t kStarterModeWalk = 3;
constexpr int32_t kStarterModeTurn = 4;
constexpr int32_t kStarterModePose = 5;
constexpr int32_t kStarterModeUnhappyPose = 6;
constexpr int32_t kStarterModeTunnel = 7;
constexpr int32_t kStarterModeHappyTunnel = 8;

// A mode's animations: the count (written at start-up), the ids and the same
// as a null-terminated playlist.
struct BhvStarterAnimList {
    int32_t count;
    const int32_t* ids;
    const AnimRef* playlist;
};
// Indexed by mode; entry 0 is unused.
extern BhvStarterAnimList g_StarterAnimLists[kStarterModes + 1];

// Team 0 home / 1 away, slot 0-4, mode 1-8; nothing for an empty starter
// seat or a mode outside 1..8.
void Bhv_StartStarterAction(int32_t team, int32_t slot, int32_t mode);
// Pushes the descriptor and plays a random (or the k-th) animation of the
// mode's list, recording k and the mode.
void Bhv_PushModeAnimation(SimEntity* entity, int32_t mode, const BehaviorDescriptor* descriptor);
void Bhv_PushModeAnimationAt(SimEntity* entity, int32_t mode, const BehaviorDescriptor* descriptor, int32_t k);
