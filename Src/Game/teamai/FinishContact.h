// Whether a finisher at the rim goes through a defender's contact: the
// collision step's shooter contact asks, and the answer holds for the pair a
// short while so that every question about one contact gets one answer.
#pragma once

#include <cstdint>

struct SimEntity;

// 1 when the attacker finishes through the defender: always for team-mates
// and for a defender outside 35 degrees of the attacker's basket line, else
// a roll by the better of his layup and dunk ratings, kept for the pair 2 s.
int Hur_RollFinishThroughContact(const SimEntity* attacker, const SimEntity* defender);
// The chance of that roll for a rating 0..99.
float Hur_GetFinishThroughChance(int32_t rating);
// Forgets every kept answer (game start).
void Hur_ResetFinishThroughContact();
