// Requested moves: the table from a requested code 0..95 of the control
// record to the move it starts, and the on-court players' request handlers
// with the ring of requests queued while a move is locked.
#pragma once

#include <cstdint>

#include "Game/moves/Moves.h"

extern const MoveDescriptor* const g_MoveStateTable[kMoveRequestCodes];

// The descriptor of a code; a code outside 0..95 reads as 0.
const MoveDescriptor* Mvs_GetRequestedMove(int32_t code);
// The handler of a request code; null for a code outside the table or a
// player without handlers.
const MoveRequestHandler* Mvs_GetRequestHandler(const MoveState* move, int32_t code);

// The player initialisation of the request-handler module: records of the
// pool from `first` on to the on-court players, each with a cleared table of
// 96 handlers; answers the records used.
int Mvs_InitPlayerMoveStates(MoveState* first, int available);

// Queues the control record's current code (the enqueue rule): 1 when counted.
int Mvs_QueueRequestedState(SimEntity* entity);
int Mvs_EnqueueRequest(SimEntity* entity, int32_t code);
int Mvs_IsRequestQueued(const SimEntity* entity, int32_t code);
// The frame step's queue pass, before the entity step.
void Mvs_RunRequestQueue(SimEntity* entity);
// The standard preparation of a queued request: 1 when prepared.
int Mvs_PrepareRequest(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
int Mvs_PostCodeRequest(SimEntity* entity, int32_t code);
int Mvs_PostRequest(SimEntity* entity, int32_t code, MoveRequestRun run, uintptr_t data);
// Lets a queued request of the code run while the move is locked (on) or
// only once it unlocks (off); nothing for an entity without a handler table.
void Mvs_SetRequestRunsLocked(MoveState* move, int32_t code, int on);
// As a queue entry's run: writes its code when the requested word is free.
int Mvs_RunRequestStateEntry(SimEntity* entity, int32_t code, MoveRequestQueueEntry* entry);
