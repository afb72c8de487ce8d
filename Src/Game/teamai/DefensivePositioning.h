// Defensive positioning: where a zone defender stands and whom he picks up,
// from his side's zone-defence state, and the spot-state words of his AI
// record that the defender behaviour reads.
#pragma once

#include <cstdint>

struct DefenderAssignment;
struct SimEntity;
struct SimPlayer;
struct SimTeam;
struct TeamTactics;

// The defender's assignment in his side's zone state (by his lineup index),
// or null.
DefenderAssignment* Tac_GetDefenderAssignment(const SimEntity* defender);
// The active man of his assignment, else its area man.
SimEntity* Tac_GetDefenderMan(const SimEntity* defender);
// Computes his spot by his mode into out (may be null), stores spot and men
// in his assignment and answers the active man.
SimEntity* Tac_ComputeDefenderSpot(float* out, TeamTactics* tactics, SimEntity* defender, float ignored);
// Spot-state words 0, 1 <- 0, 2 <- now, 3 <- 0.0.
void Tac_StampSpotState(const float* spot, SimEntity* defender, TeamTactics* tactics);
void Tac_ClearDefenderSpotState(SimEntity* defender);
void Tac_ClearTeamSpotStates(SimTeam* team);
// 1 when the attacked basket's floor point lies in the region of the set.
int Tac_IsBasketInRegion(int32_t region, int32_t regionSet);
// 1 when the defender's region (his assignment's) holds the attacked basket.
int Tac_IsInDefensiveRegion(const SimEntity* defender);
// The distance bound (cm) the off-ball defender's help gap subtracts 106.68 from.
float Tac_GetDefenseDistanceLimit();
