// The career's awards: the season's awards, the last player of the game and
// the last tournament MVP, each recording also counting an award for him.
#pragma once

#include <cstdint>

void Awards_Compute();
void Awards_RecordPlayerOfGame(int player);
void Awards_RecordTournamentMvp(int player);
int Awards_GetLastPlayerOfGame();
int Awards_GetLastTournamentMvp();
int Awards_GetRecordedCount();
