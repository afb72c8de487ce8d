// The defensive heuristic tasks (slot 3 a defender stepping into the ball
// handler's path, slots 4 and 7 a gamble for the ball by a block or a reach)
// and the alley-oop task (slot 19, an off-ball player's readiness for a
// lob), with the lob range and the finisher test they rest on.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"

struct SimPlayer;

// Slot 3.
float Hur_EvalHelpDefence(SimPlayer* defender);
// Slots 4 and 7.
float Hur_EvalDefensiveGamble(SimPlayer* defender);
// Slot 19.
float Hur_EvalAlleyOop(SimPlayer* receiver);
// How far (cm) the passer can lob for an alley-oop: 0 for none.
float Hur_GetLobRange(const SimPlayer* passer);
// The receiver's finisher class (1 in the early offence, 2 attacking in it,
// 3 in front of his defender; 0 none) and whether his finishing ratings
// reach the class's minimums.
bool Hur_EvalAlleyOopFinisher(int32_t* outClass, const SimPlayer* receiver);
// The reach window half-width (s) of a defender of that Block rating.
float Hur_GetReachWindow(int32_t block, int32_t skill, bool anyUser);
// The reach gamble's chance before the Defense divisor (x 70 / Defense).
float Hur_GetReachChanceFactor(int32_t skill);
