// Drive and dish: a driving ball handler who has seen a defender step into
// his path and a team-mate with a good shot keeps attacking the basket and
// passes to that team-mate as soon as the defender commits; the team-mate is
// armed to catch and attack. A closed pass lane hands the handler over to the
// drive finish. It counts as a drive for every query that asks.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvDriveTheLaneAndDish;

// Data words of the entry.
enum : int {
    kDishTarget = 0,            // the team-mate
    kDishDecided = 1,           // 0/1: the pass has been decided
    kDishRequested = 2,         // 0/1: the pass has been asked of the move system
    kDishBallGone = 3,          // 0/1: the ball has left; no more defender checks
    kDishFinishDistance = 4,
    kDishDirection = 5,         // 5, 6, 7: unit vector toward the basket at the start
};

// Called by the drive after it popped itself.
void Bhv_StartDriveTheLaneAndDish(SimEntity* entity, SimEntity* mate);
uint32_t Bhv_DriveTheLaneAndDishUpdate(SimEntity* entity, BhvWord* data);
void Bhv_DriveTheLaneAndDishEnd(SimEntity* entity, BhvWord* data);
