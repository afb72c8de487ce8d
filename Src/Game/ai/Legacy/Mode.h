// The career mode manager.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

struct TeamRecord;

void Mode_Reset();

struct QuickResultStarLine;

// The mode schedule's results of a game (day, game): the period scores
// (periods 0..4) and the star lines (0 and 1).
void Mode_SetHomePeriodScore(int day, int game, int period, int points);
void Mode_SetAwayPeriodScore(int day, int game, int period, int points);
int Mode_GetHomePeriodScore(int day, int game, int period);
int Mode_GetAwayPeriodScore(int day, int game, int period);
void Mode_SetGameStarLine(int day, int game, int line, const QuickResultStarLine* star);
const QuickResultStarLine* Mode_GetGameStarLine(int game, int line);
