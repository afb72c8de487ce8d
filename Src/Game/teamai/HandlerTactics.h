// The team AI's choices for a ball handler inside a set play: his situation
// class, the hand-off and post-pass targets, and the end of a ball advance
// (how he goes on is Tac_RunBallHandlerInPlay, PlayPassing.h). The Parts of
// the team AI name these only by what they answer; this is the least that
// answers it from the tactics' own queries.
#pragma once
#include "Game/teamai/TeamAiServices.h"

struct SimPlayer;
struct SimTeam;

