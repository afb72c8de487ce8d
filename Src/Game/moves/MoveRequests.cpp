/*
 * Maps requested codes to move descriptors and keeps a ring queue of requests for players whose
 * moves are locked. A request enters through the accept callback of the player's handler for that
 * code, which fills in how the entry will later run. Mvs_RunRequestQueue then works the queue from
 * its head, with a separate path while the move is locked. Mvs_InitPlayerMoveStates has to run
 * first, since it gives the players their move state and handler row; without these, requests are
 * refused.
 */
#include "Game/moves/MoveRequests.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmem.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

void FixedAnimMoveStart(SimEntity* entity);

// Codes 56-60: one animation on both layers, locked, ending through the
// shared end.
constexpr int kFixedAnim = 1825;

// One row per player and one handler per code. MoveState keeps a pointer into its row, so flags
// changed for one player leave the others alone.
MoveRequestHandler s_handlers[kSimMaxPlayers][kMoveRequestCodes];

#define D (&g_DefaultMove)
#define E (&g_EmptyMove)

} // namespace

const MoveDescriptor g_FixedAnimMove = {0, FixedAnimMoveStart, nullptr, Mvs_DefaultEnd};

// Indexed directly by the code, so an entry's position is its meaning: inserting or removing one
// shifts all later codes. Entry 0 doubles as the fallback for codes out of range.
const MoveDescriptor* const g_MoveStateTable[kMoveRequestCodes] = {
    D,                                                                    // 0
    &g_PassMove, &g_PassMove, &g_PassMove, &g_PassMove, &g_PassMove,      // 1-5
    &g_AlleyOopPassMove,                                                  // 6
    D,                                                                    // 7
    &g_JumpShotMove,                                                      // 8
    &g_RimFinishMove,                                                     // 9
    D, D, D, D,                                                           // 10-13
    &g_CrossoverMove,                                                     // 14
    D, D, D,                                                              // 15-17
    &g_PassMove, &g_PassMove, &g_PassMove, &g_PassMove, &g_PassMove,      // 18-22
    D, D, D, D, D,                                                        // 23-27
    &g_ScreenHoldMove,                                                    // 28
    D, D,                                                                 // 29-30
    &g_TipMove,                                                           // 31
    D, D, D, D, D, D, D, D,                                               // 32-39
    &g_LungeMove,                                                         // 40
    &g_DefenderReachMove,                                                 // 41
    D,                                                                    // 42
    &g_StealMove,                                                         // 43
    &g_BlockMoveDesc,                                                     // 44
    D,                                                                    // 45
    &g_ReboundJumpMove,                                                   // 46
    &g_PushMove,                                                          // 47
    D,                                                                    // 48
    &g_ReboundJumpMove,                                                   // 49
    D, D, D, D, D, D,                                                     // 50-55
    &g_FixedAnimMove, &g_FixedAnimMove, &g_FixedAnimMove, &g_FixedAnimMove, &g_FixedAnimMove,   // 56-60
    &g_JumpBallMove,                                                      // 61
    &g_InboundPassMove,                                                   // 62
    D,                                                                    // 63
    E, E, E, E, E, E, E, E,                                               // 64-71
    D, D, D, D, D, D, D, D, D, D, D, D, D, D, D,                          // 72-86
    &g_FoulReactionMove,                                                  // 87
    &g_QuickReactionMove,                                                 // 88
    &g_SingleReactionMove,                                                // 89
    &g_BasketReactionMove,                                                // 90
    &g_JumpBallTossMove,                                                  // 91
    &g_PostureChangeMove, &g_PostureChangeMove, &g_PostureChangeMove,     // 92-94
    D,                                                                    // 95
};

#undef D
#undef E

namespace {

void FixedAnimMoveStart(SimEntity* entity)
{
    Anim_StartBlended(entity, Anim_Ref(kFixedAnim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    if (entity && entity->type == kSimEntityPlayer)
        Mvs_SetDefaultReach(entity);
    // While this lock holds, Mvs_RunRequestQueue runs only entries whose handler carries
    // kMoveRequestRunsLocked.
    if (entity)
        Mvs_SetLocked(entity->move, true);
}

bool ValidCode(int32_t code) { return code >= 0 && code < kMoveRequestCodes; }

// Turns the k-th waiting request into an array slot, wrapping at the end: with the head in the
// last slot, k = 1 gives slot 0. With k equal to queueCount it gives the free slot behind the last
// entry.
int QueueSlot(const MoveState* m, int k) { return (m->queueHead + k) % kMoveRequestQueueSize; }

} // namespace

const MoveRequestHandler* Mvs_GetRequestHandler(const MoveState* m, int32_t code)
{
    return m && m->requestHandlers && ValidCode(code) ? &m->requestHandlers[code] : nullptr;
}

const MoveDescriptor* Mvs_GetRequestedMove(int32_t code)
{
    // A code such as -1 reads entry 0, the default move, so the result is never null.
    return g_MoveStateTable[ValidCode(code) ? code : 0];
}

// Hands out states from the caller's array in player list order and returns how many were used.
// Clearing the handlers also removes every accept callback, so handlers must be installed after
// this call, or Mvs_EnqueueRequest refuses their codes.
int Mvs_InitPlayerMoveStates(MoveState* first, int available)
{
    ZkMem_Set(s_handlers, 0, sizeof s_handlers);
    int used = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        // Players beyond the limit get a null move, which the queue functions here check for. If 8
        // states are available for 10 players and kSimMaxPlayers allows them, the last two get
        // none and the result is 8.
        if (used >= available || used >= kSimMaxPlayers) {
            p->ent.move = nullptr;
            continue;
        }
        MoveState* m = &first[used];
        ZkMem_Set(m, 0, sizeof *m);
        m->entity = &p->ent;
        p->ent.move = m;
        m->requestHandlers = s_handlers[used];
        m->stateIndex = -1;
        m->stateFlags = kStateBallRight;
        m->holdArmed = 1;
        m->moveStartTime = -1.0f;
        m->sprintStartTime = -1.0f;
        // Comes after the state is attached and filled, because the call is given only the entity
        // and reaches the state through it.
        Mvs_SelectLocomotionAnim(&p->ent, &g_LocoSetBenchPlayer);
        ++used;
    }
    return used;
}

int Mvs_IsRequestQueued(const SimEntity* entity, int32_t code)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0;
    for (int k = 0; k < m->queueCount; ++k)
        if (m->requestQueue[QueueSlot(m, k)].code == code)
            return 1;
    return 0;
}

int Mvs_EnqueueRequest(SimEntity* entity, int32_t code)
{
    MoveState* m = entity ? entity->move : nullptr;
    const MoveRequestHandler* h = Mvs_GetRequestHandler(m, code);
    if (code == 0 || !h)
        return 0;
    // These three codes may wait only once; other codes can be queued repeatedly while there is
    // room.
    if ((code == 9 || code == 10 || code == 14) && Mvs_IsRequestQueued(entity, code))
        return 0;
    if (m->queueCount >= kMoveRequestQueueSize || !h->accept)
        return 0;
    // The entry is written into the free slot before queueCount grows. If accept refuses, the
    // count stays as it was and the half-filled slot is simply overwritten by the next request.
    MoveRequestQueueEntry* entry = &m->requestQueue[QueueSlot(m, m->queueCount)];
    entry->code = code;
    entry->run = nullptr;
    entry->data = 0;
    if (!h->accept(entity, code, entry))
        return 0;
    ++m->queueCount;
    return 1;
}

int Mvs_QueueRequestedState(SimEntity* entity)
{
    const ControlRecord* c = entity ? entity->control : nullptr;
    return c ? Mvs_EnqueueRequest(entity, c->requestedState) : 0;
}

// A new request in the control record takes precedence: it is queued if the move is locked, and no
// waiting entry runs in that call. Otherwise the locked path may run one flagged entry from
// anywhere in the queue, while the unlocked path handles only the head.
void Mvs_RunRequestQueue(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    const ControlRecord* c = entity ? entity->control : nullptr;
    if (!m || !c)
        return;
    if (c->requestedState != 0) {
        if (Mvs_IsLocked(m))
            Mvs_EnqueueRequest(entity, c->requestedState);
        return;
    }
    if (Mvs_IsLocked(m) || (m->stateFlags & kStateQueueUnlocked)) {
        for (int k = 0; k < m->queueCount; ++k) {
            MoveRequestQueueEntry* entry = &m->requestQueue[QueueSlot(m, k)];
            const MoveRequestHandler* h = Mvs_GetRequestHandler(m, entry->code);
            if (entry->code == 0 || !h || !(h->flags & kMoveRequestRunsLocked))
                continue;
            if (entry->run && entry->run(entity, entry->code, entry)) {
                // A used entry is marked with code 0 instead of being removed, so the ring needs
                // no shifting. With 14 and 9 waiting and only 9 flagged, 9 runs under the lock and
                // becomes 0; once unlocked, 14 leaves first, then the blank is dropped without
                // running. Until then the blank still takes up queue room.
                entry->code = 0;
                break;
            }
        }
        return;
    }
    if (m->queueCount <= 0)
        return;
    MoveRequestQueueEntry* entry = &m->requestQueue[m->queueHead];
    // An entry nothing can run is dropped rather than left to block the queue.
    if (entry->code != 0 && entry->run && !entry->run(entity, entry->code, entry))
        return;
    m->queueHead = (m->queueHead + 1) % kMoveRequestQueueSize;
    --m->queueCount;
}

void Mvs_SetRequestRunsLocked(MoveState* move, int32_t code, int on)
{
    if (!move || !move->requestHandlers || !ValidCode(code))
        return;
    uint32_t& flags = move->requestHandlers[code].flags;
    // Only this one bit changes; the handler's other flags and its accept callback are kept.
    flags = on ? (flags | kMoveRequestRunsLocked) : (flags & ~kMoveRequestRunsLocked);
}

int Mvs_RunRequestStateEntry(SimEntity* entity, int32_t code, MoveRequestQueueEntry*)
{
    return Mvs_RequestState(entity, code);
}

// Has the signature of an accept callback: returning 1 lets the entry into the queue, with run set
// to request the state later. Pass codes 1-5 are left entirely to Mvs_PreparePassRequest, before
// the game state is checked here.
int Mvs_PrepareRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry)
{
    if (code >= 1 && code <= 5)
        return Mvs_PreparePassRequest(entity, code, entry);
    const bool standard = code == 6 || (code >= 9 && code <= 11) || code == 13 || code == 14 ||
                          (code >= 16 && code <= 22) || (code >= 81 && code <= 86);
    // The listed codes are taken only during live play. Code 8, for example, is not listed and
    // gets 0 in any game state.
    if (!standard || g_SimGameState != kGameStateLive || !entry)
        return 0;
    entry->run = Mvs_RunRequestStateEntry;
    return 1;
}

int Mvs_PostCodeRequest(SimEntity* entity, int32_t code)
{
    // The result is 0 for pass codes too, so it does not tell whether the pass was queued.
    if (code >= 1 && code <= 5)
        Mvs_QueuePassRequest(entity, code);
    return 0;
}

int Mvs_PostRequest(SimEntity*, int32_t, MoveRequestRun, uintptr_t) { return 0; }
