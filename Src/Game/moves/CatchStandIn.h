// The catch move as the pass reception starts and asks about it, until the
// catch moves are built (STAND-IN: CatchStandIn.cpp; the catch moves' own
// file takes these names and this file goes).
#pragma once

#include <cstdint>

struct CatchAnimRecord;
struct MoveState;
struct SimEntity;

// 1 when the catch move started (also when it already runs).
int Mvs_StartCatch(SimEntity* receiver, const CatchAnimRecord* record, int32_t facing, float arrival, float x,
                   float z);
// 1 in the catch move.
int Mvs_IsCatching(const MoveState* move);
