// Behaviour stacks: the descriptor that names a kind of behaviour, the stack
// entry with its 32 data words, and the operations and runners of the stack
// every acting entity keeps in its AI record.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct AiRecord;
struct SimEntity;

// One data word of an entry; each behaviour lays out its own words.
union BhvWord {
    uint32_t u;
    int32_t i;
    float f;
    Ptr32<SimEntity> e;
};
static_assert(sizeof(BhvWord) == 4);

constexpr int kBhvDataWords = 32;
constexpr int kBhvStackSlots = 10;

// Update result bits.
constexpr uint32_t kBhvPop = 0x1;        // pop this entry after the update (its end runs)
constexpr uint32_t kBhvRunAgain = 0x2;   // run whatever is on top again this frame

// Descriptor flags.
constexpr uint32_t kBhvFlagPlaySlot = 0x1;       // owns the player's set-play slot
constexpr uint32_t kBhvFlagBusy = 0x2;           // the message section skips the entity
constexpr uint32_t kBhvFlagNotCoverable = 0x4;   // refuses pushes from outside an update
constexpr uint32_t kBhvFlagTransient = 0x8;      // ends at the next push onto its stack

using BhvUpdateFn = uint32_t (*)(SimEntity* entity, BhvWord* data);
using BhvEndFn = void (*)(SimEntity* entity, BhvWord* data);

// A kind of behaviour, known by its address.
struct BehaviorDescriptor {
    BhvUpdateFn update;
    BhvEndFn end;        // or null
    uint32_t flags;
};

struct BehaviorStackEntry {
    Ptr32<const BehaviorDescriptor> descriptor;
    BhvWord data[kBhvDataWords];   // never cleared by the stack
};
static_assert(sizeof(BehaviorStackEntry) == 132);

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
