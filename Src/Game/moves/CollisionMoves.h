// What the collision step starts in the move modules and asks of them: the
// collision reaction moves (hits, shoves, stumbles) and the queries of the
// crossover, screen, post, pass and rebound moves. The modules
// are not built yet; until they are these are least stand-ins
// (CollisionMoves.cpp): nothing starts and every query answers 0.
#pragma once

#include <cstdint>

struct SimEntity;

// The collision reactions. The hit direction is the bearing of the push.
// Knocked down: an airborne fall, else a fall on the ground.
void Mvs_StartCollisionHit(SimEntity* entity, int32_t hitDirection);
// Shoved off the ball, only on the ground.
void Mvs_StartCollisionShove(SimEntity* entity, int32_t hitDirection);
// Out of a post-up back-down.
void Mvs_StartPostUpStumble(SimEntity* entity);
// A dribbler runs into a defender.
void Mvs_StartDribbleStumble(SimEntity* entity);
int Mvs_IsDribbleStumbling(const SimEntity* entity);

// The rebound's secure-ball move runs.
int Mvs_IsSecuringBall(const SimEntity* entity);
// Setting a screen (held by one is Mvs_IsHeldByScreen, Moves.h).
int Mvs_IsSettingScreen(const SimEntity* entity);
// Post play: a live drop step, the defender's answer or post-defence stance,
// the defender's side of a back-down; the drop step's contact of two players.
int Mvs_IsLiveDropStep(const SimEntity* entity);
int Mvs_IsDefendingPost(const SimEntity* entity);
int Mvs_IsDefendingBackDown(const SimEntity* entity);
void Mvs_OnPostContact(SimEntity* a, SimEntity* b);
// The user crossover runs; with a selected standing animation; the automatic
// crossover runs; a standing crossover is past its forced side step.
int Mvs_IsCrossoverMove(const SimEntity* entity);
int Mvs_HasCrossoverAnim(const SimEntity* entity);
int Mvs_GetCrossoverAutoFlag(const SimEntity* entity);
int Mvs_IsXOverPastSideStep(const SimEntity* entity);
// A pass move plays.
int Mvs_IsPassing(const SimEntity* entity);
