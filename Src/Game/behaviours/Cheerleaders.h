// The cheerleaders' routines: each dances lists of routine moves, seven lists
// to a variant; a crowd event switches them all to another variant, and
// neighbours never queue the same list.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvStack.h"

struct SimCheerleader;
struct SimEntity;

constexpr int kCheerVariants = 7;
constexpr int kCheerListsPerVariant = 7;
constexpr int kCheerTableSize = 8;

// The routine list of a variant (0-6) and index (0-6), null-terminated.
const AnimRef* Bhv_GetCheerList(int32_t variant, int32_t index);

struct CheerleaderTable {
    SimEntity* entities[kCheerTableSize];
    SimEntity* others[kCheerTableSize];
    int32_t listFlags[kCheerTableSize];
};
extern CheerleaderTable g_CheerleaderTable;

void Bhv_InitCheerleaders(int32_t variant);
uint32_t Bhv_CheerleaderIdleUpdate(SimEntity* entity, BhvWord* data);
// A crowd event: the row of the code switches the routines when its mode
// agrees with the caller's.
void Bhv_SetCheerleaderRoutine(int32_t code, int32_t mode);
// The cheerleaders' reaction to a posted crowd event (team 0 home, 1 away,
// 2 local).
void Cheer_OnCrowdEvent(int32_t crowdEvent, int32_t team);
