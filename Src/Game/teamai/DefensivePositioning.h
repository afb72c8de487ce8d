// Defensive positioning: where a zone defender stands and whom he picks up,
// from his side's zone-defence state, and the spot-state words of his AI
// record that the defender behaviour reads.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"

struct DefenderAssignment;
struct TeamDefenseState;
struct SimEntity;
struct SimPlayer;
struct SimTeam;
struct TeamTactics;

// The defender's assignment in his side's zone state (by his lineup index),
// or null.
DefenderAssignment* Tac_GetDefenderAssignment(const SimEntity* defender);
// 1 when the attacked basket's floor point lies in the region of the set.
int Tac_IsBasketInRegion(int32_t region, int32_t regionSet);

// The two-stage blend: from toward the ball-in-region point by curve 1 of its
// distance from the ball point, then toward the anchor (when given) by
// 1 - curve 2 of the from point's distance from the ball point. Curves hold
// four values at 0, 100, 250 and 500 cm.
void Tac_BlendSpot(float* out, const float* from, const float* ball, const float* ballInRegion, const float* anchor,
                   const float* curve1, const float* curve2);
// The candidate the defender picks up (one driving the lane at once, else the
// nearest the basket by weight), his position and candidate number; null
// without candidates.
SimPlayer* Tac_ChooseZoneMan(float* outPoint, int32_t* outIndex, TeamTactics* tactics, SimEntity* defender);
// Within 15 ft of the attacked basket and not behind either basket line.
int Tac_IsManNearBasket(const SimPlayer* man);
SimPlayer* Tac_FindNearestOpponentOf(const SimEntity* defender);
// The region defender in mode 0 whose active man is the man (1, and him to
// out when given), else 0.
int Tac_FindDefenderByMan(SimPlayer** out, const TeamDefenseState* state, const SimPlayer* man);
// Whether the defender is the one on the ball, by his assignment's mode.
int Tac_IsOnBallDefender(const TeamDefenseState* state, const SimEntity* defender);
