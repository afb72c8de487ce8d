// Small judgements the team AI, the heuristics, the coach, the behaviours,
// the fatigue set-up and the emotions share: where a runner meets a moving
// object, how promising a fast break is and how many take part in it, how
// well a player fits each lineup slot, how strongly a score moves a team,
// the report of substitutions made. None keeps state between calls.
//
// Positions in cm, x across and z along the court; distances to the basket
// are to the offence's basket.
#pragma once

#include <cstdint>

#include "Game/sim/Fatigue.h"
#include "Game/teamai/TeamAiServices.h"

struct HurPathZone;
struct RecSubstitution;
struct SimPlayer;
struct SimTeam;

constexpr int kAiSlotFitnessRows = kRstGameRecords;
constexpr int kAiLineupSlots = 5;

// One row of slot fitness per game record (value i: lineup slot i + 1).
extern float g_AiSlotFitness[kAiSlotFitnessRows][kAiLineupSlots];
// The lane weighting of the fast break's openness query.
extern const HurPathZone g_TacFastBreakLane;

// The same with the object's start moved `lead` seconds ahead; the lead is
// part of the time.
int Tac_SolveInterceptLead(const float* start, const float* velocity, const float* runner, float* outPoint,
                           float* outTime, float runnerSpeed, float lead);

// How promising a fast break of the offence is (0 outside five-a-side games
// and with nobody holding or last holding the ball).
float Tac_GetFastBreakChance();
// The break's balance, and the attackers and defenders taking part (either
// out may be null); 0 when the holder is not part of it.
float Tac_CountFastBreakNumbers(int32_t* outAttackers, int32_t* outDefenders);

// The player's speed rating as the fast break and the play caller weigh it.
int32_t Tac_GetSpeedRating(const SimPlayer* player);
// His distance to the basket weighed by his speed: what the fast break
// compares its runners by.
float Tac_GetFastBreakDistance(const SimPlayer* player);

// How strongly a score moves the player (who caused it) and, for the other,
// the opposing player involved: the intensity, with the temperament the
// actor (outA) and each team-mate (outB) need to react.
float Tac_GetScoreReaction(const SimPlayer* player, float* outA, float* outB);
float Tac_GetOpponentScoreReaction(const SimPlayer* player, float* outA, float* outB);

// The substitutions just made: the game records, the statistics, one event
// per complete entry, the count event and the substitution sound.
void Tac_ReportSubstitutions(SimTeam* team, int count, const RecSubstitution* list);

// Seconds the camera's focus choice keeps a focus.
float Tac_GetCameraFocusTime();
