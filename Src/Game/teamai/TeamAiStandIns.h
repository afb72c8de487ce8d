// Behaviours, heuristics and coach units the team AI starts and asks, under
// the names their own modules give them, while those modules are built
// elsewhere. Each is the least that lets a play, the coach and the tactics
// run: TeamAiStandIns.cpp holds them all. A module that builds one of them
// deletes it there (and here).
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"

struct AiRecord;
struct PlayerRecord;
struct PlyPath;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimReferee;
struct SimTeam;

// ---------------------------------------------------------------------------
// The inbound's behaviours, moves and set-ups.

// ---------------------------------------------------------------------------
// What the substitutions ask of the camera and the entity pools

// The substitution walk: both its start flags are set (never, without a
// walk).
int Sub_IsWalkStarting();
// The camera's home-substitution flag.
int Camera_IsHomeSubstitutionFlagSet();
void Camera_FlagHomeSubstitution();
// The incoming record takes the on-court player's entity over when he has
// no bench entity of his own (no spare entities are kept).
void Sim_SwapWithSpareEntity(SimPlayer* player, PlayerRecord* incoming);

