#include "Game/behaviours/BhvStack.h"

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmem.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

BehaviorStackEntry g_BhvScratchEntry = {};

namespace {

// An update that keeps asking to run again cannot hold the frame for ever.
constexpr int kMaxRunsPerFrame = 64;

PlaySlot* PlaySlotOf(SimEntity* e)
{
    if (e->type != kSimEntityPlayer)
        return nullptr;
    SimPlayer* p = reinterpret_cast<SimPlayer*>(e);
    if (!p->team || !p->team->playState || p->slot < 1 || p->slot > 5)
        return nullptr;
    return &p->team->playState->slots[p->slot];
}

// The play-slot and busy bits of a descriptor, set while its entry is on the
// stack.
void MarkEntry(SimEntity* e, const BehaviorDescriptor* d)
{
    if (d->flags & kBhvFlagPlaySlot)
        if (PlaySlot* s = PlaySlotOf(e))
            s->flags |= kPlaySlotOwned;
    if ((d->flags & kBhvFlagBusy) && e->messages)
        e->messages->Flags |= kMsgBlockNotProcessed;
}

void UnmarkEntry(SimEntity* e, const BehaviorDescriptor* d)
{
    if (d->flags & kBhvFlagPlaySlot)
        if (PlaySlot* s = PlaySlotOf(e))
            s->flags &= ~kPlaySlotOwned;
    if ((d->flags & kBhvFlagBusy) && e->messages)
        e->messages->Flags &= ~kMsgBlockNotProcessed;
}

const BehaviorDescriptor* TopDescriptor(const AiRecord* ai)
{
    if (!ai || ai->stackDepth <= 0 || ai->stackDepth > kBhvStackSlots)
        return nullptr;
    return ai->stack[ai->stackDepth - 1].descriptor.Get();
}

// The end runs while the entry still counts in the depth. An end that starts
// behaviours of its own (the pass reception's hands the inbound on) puts them
// above the entry; the entry then leaves from under them, never them in its
// place (the reception stayed on top for good, ended and run again every frame).
void PopOne(SimEntity* e)
{
    AiRecord* ai = e->ai;
    const int32_t index = ai->stackDepth - 1;
    BehaviorStackEntry* top = &ai->stack[index];
    if (const BehaviorDescriptor* d = top->descriptor.Get()) {
        if (d->end)
            d->end(e, top->data);
        UnmarkEntry(e, d);
    }
    // An end that emptied the stack below the entry has taken it already.
    if (ai->stackDepth <= index)
        return;
    for (int32_t i = index; i + 1 < ai->stackDepth && i + 1 < kBhvStackSlots; ++i)
        ZkMem_Copy(&ai->stack[i], &ai->stack[i + 1], sizeof ai->stack[i]);
    ai->stackDepth -= 1;
    // What the end started keeps its bits, which the departure just undid.
    for (int32_t i = index; i < ai->stackDepth; ++i)
        if (const BehaviorDescriptor* d = ai->stack[i].descriptor.Get())
            MarkEntry(e, d);
}

bool IsUserHeld(const SimEntity* e)
{
    return e->control && e->control->port != -1 && e->control->controlFlags == 0;
}

// The plain loop of the entities off the court.
void RunPlainLoop(SimEntity* e)
{
    AiRecord* ai = e->ai;
    for (int runs = 0; runs < kMaxRunsPerFrame && ai->stackDepth > 0; ++runs) {
        BehaviorStackEntry* top = &ai->stack[ai->stackDepth - 1];
        const BehaviorDescriptor* d = top->descriptor.Get();
        const uint32_t r = d && d->update ? d->update(e, top->data) : kBhvPop;
        if (r & kBhvPop)
            Bhv_Pop(e);
        if (!(r & kBhvRunAgain))
            break;
    }
}

} // namespace

BehaviorStackEntry* Bhv_Push(SimEntity* entity, const BehaviorDescriptor* descriptor)
{
    if (!entity || !entity->ai || !descriptor) {
        g_BhvScratchEntry.descriptor = descriptor;
        return &g_BhvScratchEntry;
    }
    AiRecord* ai = entity->ai;
    for (const BehaviorDescriptor* top = TopDescriptor(ai); top && (top->flags & kBhvFlagTransient);
         top = TopDescriptor(ai))
        PopOne(entity);
    const BehaviorDescriptor* top = TopDescriptor(ai);
    const bool room = ai->stackDepth >= 0 && ai->stackDepth < kBhvStackSlots;
    const bool open = (ai->flags & kAiFlagUpdateRunning) || !top || !(top->flags & kBhvFlagNotCoverable);
    // A refused push leaves the play slot and the message block alone: no
    // pop of this stack would clear their bits again.
    if (!room || !open) {
        g_BhvScratchEntry.descriptor = descriptor;
        return &g_BhvScratchEntry;
    }
    BehaviorStackEntry* entry = &ai->stack[ai->stackDepth++];
    entry->descriptor = descriptor;
    MarkEntry(entity, descriptor);
    return entry;
}

void Bhv_PopToDepth(SimEntity* entity, int32_t depth)
{
    if (!entity || !entity->ai)
        return;
    if (depth < 0)
        depth = 0;
    AiRecord* ai = entity->ai;
    for (int guard = 0; ai->stackDepth > depth && ai->stackDepth <= kBhvStackSlots && guard < kBhvStackSlots;
         ++guard)
        PopOne(entity);
}

void Bhv_Pop(SimEntity* entity)
{
    // One entry, whatever its end puts on the stack.
    if (entity && entity->ai && entity->ai->stackDepth > 0 && entity->ai->stackDepth <= kBhvStackSlots)
        PopOne(entity);
}

void Bhv_Clear(SimEntity* entity) { Bhv_PopToDepth(entity, 0); }

BehaviorStackEntry* Bhv_InsertAt(SimEntity* entity, const BehaviorDescriptor* descriptor,
                                 BehaviorStackEntry* entry)
{
    AiRecord* ai = entity ? entity->ai : nullptr;
    const bool live = ai && entry >= ai->stack && entry < ai->stack + ai->stackDepth;
    // The stack has no eleventh slot to move its top into.
    if (!ai || !descriptor || !live || ai->stackDepth >= kBhvStackSlots) {
        g_BhvScratchEntry.descriptor = descriptor;
        return &g_BhvScratchEntry;
    }
    for (BehaviorStackEntry* e = ai->stack + ai->stackDepth; e > entry; --e)
        ZkMem_Copy(e, e - 1, sizeof *e);
    entry->descriptor = descriptor;
    ai->stackDepth += 1;
    MarkEntry(entity, descriptor);
    return entry;
}

BehaviorStackEntry* Bhv_Find(AiRecord* ai, const BehaviorDescriptor* descriptor)
{
    if (!ai)
        return nullptr;
    for (int i = ai->stackDepth - 1; i >= 0; --i)
        if (i < kBhvStackSlots && ai->stack[i].descriptor.Get() == descriptor)
            return &ai->stack[i];
    return nullptr;
}

const BehaviorStackEntry* Bhv_Find(const AiRecord* ai, const BehaviorDescriptor* descriptor)
{
    return Bhv_Find(const_cast<AiRecord*>(ai), descriptor);
}

BehaviorStackEntry* Bhv_IsTop(AiRecord* ai, const BehaviorDescriptor* descriptor)
{
    if (!ai || ai->stackDepth <= 0 || ai->stackDepth > kBhvStackSlots)
        return nullptr;
    BehaviorStackEntry* top = &ai->stack[ai->stackDepth - 1];
    return top->descriptor.Get() == descriptor ? top : nullptr;
}

void Bhv_RunStack(SimEntity* player)
{
    if (!player || !player->ai)
        return;
    AiRecord* ai = player->ai;
    if (IsUserHeld(player) && player->move)
        player->move->behaviourIdle = 1;
    for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
        if (ai->stackDepth <= 0 || IsUserHeld(player) || (ai->flags & kAiFlagFrozen))
            break;
        BehaviorStackEntry* top = &ai->stack[ai->stackDepth - 1];
        const BehaviorDescriptor* d = top->descriptor.Get();
        ai->flags |= kAiFlagUpdateRunning;
        const uint32_t r = d && d->update ? d->update(player, top->data) : kBhvPop;
        ai->flags &= ~kAiFlagUpdateRunning;
        if (r & kBhvPop)
            Bhv_Pop(player);
        if (!(r & kBhvRunAgain))
            break;
    }
    Bhv_SaveControlSnapshot(player);
}

void Bhv_RunEntityStack(SimEntity* entity)
{
    if (!entity || !entity->ai)
        return;
    switch (entity->type) {
    case kSimEntityPlayer:
        Bhv_RunStack(entity);
        return;
    case kSimEntityBench:
    case kSimEntityReferee:
    case kSimEntityCoach:
    case kSimEntityExtraActor:
    case kSimEntityCheerleader:
        RunPlainLoop(entity);
        Bhv_SaveControlSnapshot(entity);
        if (entity->type == kSimEntityCheerleader && entity->ai->stackDepth == 0)
            Bhv_StartCheerleaderIdle(reinterpret_cast<SimCheerleader*>(entity), 1);
        return;
    default:
        return;
    }
}
