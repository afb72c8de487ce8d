// Judgements for one player that the behaviours and the defensive coach ask:
// on offence, what a ball handler inside a set play does once he has the
// ball and whether a team-mate is ready to take a pass; on defence, who goes
// to double-team a dangerous attacker and who switches onto an attacker that
// has beaten his man.
#pragma once
#include "Game/teamai/TeamAiServices.h"

struct SimPlayer;

// 1 when a pass to the player now makes sense: he is inside the court, the
// pass would not go back over the half-court line, and he is user-driven or
// his play role leaves him free (or he faces the ball).
int Tac_IsReadyForPass(const SimPlayer* player);
// The play's key players as first and second target (the most open team-mate
// when neither is left), both null unless the first is ready for the pass.
void Tac_ChoosePlayPassTargets(const SimPlayer* handler, SimPlayer** outFirst, SimPlayer** outSecond);
// The computer-driven defender who goes to double-team the attacker: one the
// matchups send there, else the best placed between him and the baseline;
// null when there is none.
SimPlayer* Tac_ChooseDoubleTeamer(const SimPlayer* attacker);
// The computer-driven defender who switches onto the attacker, or null (also
// when a matchup override already sends somebody to him).
SimPlayer* Tac_ChooseSwitchDefender(const SimPlayer* attacker);
