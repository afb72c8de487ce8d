// Behaviour stacks: the descriptor that names a kind of behaviour, the stack
// entry with its 32 data words, and the operations and runners of the stack
// every acting entity keeps in its AI record.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"
#include "Game/behaviours/BhvTypes.h"

struct AiRecord;
struct SimEntity;

// Update result bits.
constexpr uint32_t kBhvPop = 0x1;        // pop this entry after the update (its end runs)
constexpr uint32_t kBhvRunAgain = 0x2;   // run whatever is on top again this frame

// Descriptor flags.
constexpr uint32_t kBhvFlagPlaySlot = 0x1;       // owns the player's set-play slot
constexpr uint32_t kBhvFlagBusy = 0x2;           // the message section skips the entity
constexpr uint32_t kBhvFlagNotCoverable = 0x4;   // refuses pushes from outside an update
constexpr uint32_t kBhvFlagTransient = 0x8;      // ends at the next push onto its stack

// Takes the pushes a stack refuses; never run, found or popped.
extern BehaviorStackEntry g_BhvScratchEntry;

// Pushes the behaviour and returns its entry for the caller to fill. A full
// stack, or a not-coverable top reached from outside an update, refuses the
// push: the entry is then g_BhvScratchEntry and nothing else changes.
BehaviorStackEntry* Bhv_Push(SimEntity* entity, const BehaviorDescriptor* descriptor);
// Pops the top entry through its end; nothing on an empty stack.
void Bhv_Pop(SimEntity* entity);
// Pops top first until the depth is the given one.
void Bhv_PopToDepth(SimEntity* entity, int32_t depth);
void Bhv_Clear(SimEntity* entity);
// Puts the behaviour into the slot of a live entry, moving that entry and all
// above it up one. A full stack or an entry that is not live refuses it (the
// scratch entry comes back).
BehaviorStackEntry* Bhv_InsertAt(SimEntity* entity, const BehaviorDescriptor* descriptor,
                                 BehaviorStackEntry* entry);
// The highest entry with the descriptor, or null.
BehaviorStackEntry* Bhv_Find(AiRecord* ai, const BehaviorDescriptor* descriptor);
const BehaviorStackEntry* Bhv_Find(const AiRecord* ai, const BehaviorDescriptor* descriptor);
// The top entry when it holds the descriptor, or null.
BehaviorStackEntry* Bhv_IsTop(AiRecord* ai, const BehaviorDescriptor* descriptor);
// Runs an on-court player's stack for one frame.
void Bhv_RunStack(SimEntity* player);
// Runs any entity's stack at once, by its type.
void Bhv_RunEntityStack(SimEntity* entity);
