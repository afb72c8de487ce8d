// What the collision step starts in the move modules and asks of them: the
// collision reaction moves (CollisionReactions.h) and the queries of the
// crossover, screen, post, pass and rebound moves.
#pragma once

#include <cstdint>

#include "Game/moves/CollisionReactions.h"

struct SimEntity;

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
// The spin move's state of its last choice and the beaten-by-spin start.
float Mvs_GetSpinStartTime();
int32_t Mvs_GetSpinTurnAngle();
void Mvs_StartBeatenBySpin(SimEntity* spinner, SimEntity* defender);
// The body-contact animation of a against b: 2512 for the clearly bigger
// player, else 450; bit 16 of the entity's animation flags.
int32_t Mvs_PickBodyContactAnim(const SimEntity* a, const SimEntity* b);
int Mvs_HasAnimFlag16(const SimEntity* entity);
// The layup is a standing one.
int Mvs_IsStandingLayup(const SimEntity* entity);
// The post defender's side of the post player: 0, 1 (centred) or 2.
int Mvs_GetPostDefenceSide(const SimEntity* entity);
// Times a standing crossover repeated (0 outside one).
int32_t Mvs_GetCrossoverRepeatCount(const SimEntity* entity);
// The push move runs (its words: 0 active, 1 left hand, 2 right hand).
int Mvs_IsInPushMove(const SimEntity* entity);
// The defender reach move runs inside the active window of its reach.
int Mvs_IsReachInWindow(const SimEntity* entity);
