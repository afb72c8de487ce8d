// The career's coaches: a 30-byte coach record and a 14-byte team-season
// record per college team.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kCoachTeamCount = 326;


// Byte offsets in the coach record and the team tournament record.
constexpr int kCoachStyleValues = 7;
constexpr int kCoachLevel = 11;               // 0 elite .. 3 weakest
constexpr int kCoachHonours = 24;             // u16: goal bits achieved
constexpr int kCoachConferenceResult = 12;
constexpr int kCoachNationalRound = 13;
constexpr int kCoachCareerWins = 26;
constexpr int kCoachCareerLosses = 28;
constexpr int kCoachTeamWins = 0;
constexpr int kCoachTeamLosses = 2;
constexpr int kCoachTeamConferenceWins = 4;
constexpr int kCoachTeamConferenceLosses = 6;
constexpr int kCoachTeamNationalWins = 8;
constexpr int kCoachTeamNationalLosses = 10;
constexpr int kCoachTeamConferenceTitles = 12;
constexpr int kCoachTeamNationalTitles = 13;

void Coach_AddConferenceTournamentTitle(int team);
void Coach_AddNationalTitle(int team);
// The coach's side of the season's year end.
void Coach_YearEnd(int team);
