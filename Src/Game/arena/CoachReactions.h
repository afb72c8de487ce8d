// What the sideline coach moves ask of the coach reaction logic: the side's
// reaction animation, the possession and stance tests, and the returns at
// the end of a reaction or a stance.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct SimEntity;

// The reaction animation stored for the coach's side.
AnimRef Arena_GetCoachReactionAnim(const SimEntity* coach);
void Arena_SetCoachReactionAnim(int side, AnimRef animation);
// 1 when the coach's team is the offence.
int Arena_IsCoachTeamOnOffense(const SimEntity* coach);
// 1 during the end-of-game sequence, in game states 8, 11 and 13, and when
// the ball lies more than an eighth of a turn off the coach's facing.
int Arena_ShouldCoachLeaveStance(const SimEntity* coach);
void Arena_CoachEndReaction(SimEntity* coach);
void Arena_CoachEndStance(SimEntity* coach);
