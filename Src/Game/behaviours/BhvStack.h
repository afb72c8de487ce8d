// Behaviour stacks: the descriptor that names a kind of behaviour, the stack
// entry with its 32 data words, and the operations and runners of the stack
// every acting entity keeps in its AI record.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Platform/ee/ee_memory.h"

struct AiRecord;
struct SimEntity;

constexpr uint32_t kBhvRunAgain = 0x2;   // run whatever is on top again this frame

// Descriptor flags.
constexpr uint32_t kBhvFlagPlaySlot = 0x1;       // owns the player's set-play slot
constexpr uint32_t kBhvFlagBusy = 0x2;           // the message section skips the entity
constexpr uint32_t kBhvFlagNotCoverable = 0x4;   // refuses pushes from outside an update
constexpr uint32_t kBhvFlagTransient = 0x8;      // ends at the next push onto its stack

// Puts the behaviour into the slot of a live entry, moving that entry and all
// above it up one. A full stack or an entry that is not live refuses it (the
// scratch entry comes back).
BehaviorStackEntry* Bhv_InsertAt(SimEntity* entity, const BehaviorDescriptor* descriptor,
                                 BehaviorStackEntry* entry);
// The top entry when it holds the descriptor, or null.
BehaviorStackEntry* Bhv_IsTop(AiRecord* ai, const BehaviorDescriptor* descriptor);
// Runs an on-court player's stack for one frame.
void Bhv_RunStack(SimEntity* player);
// Runs any entity's stack at once, by its type.
void Bhv_RunEntityStack(SimEntity* entity);
