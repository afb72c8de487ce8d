// The defender's gesture at the ball holder (one on the whole court at a
// time) and the nearest opponent in front of a player.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct MoveDescriptor;
struct SimEntity;

extern const MoveDescriptor g_DefenderGestureMove;

// 1 when the gesture started; 0 when one already runs anywhere or the
// entity's move is locked.
int Mvs_StartGesture(SimEntity* entity, int32_t variant);
int Mvs_IsGestureRunning();
// The opponent on the court nearest the entity among those in its view
// (bearing within 25486 of its facing), or none.
SimEntity* Mvs_FindNearestOpponentInView(const SimEntity* entity);

void Mvs_GestureStartFunction(SimEntity* entity);
void Mvs_GestureEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
