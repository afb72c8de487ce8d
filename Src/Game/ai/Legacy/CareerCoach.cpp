#include "Game/ai/Legacy/CareerCoach.h"

namespace {
uint8_t s_records[kCoachTeamCount][kCoachRecordSize];
uint8_t s_teamRecords[kCoachTeamCount][kCoachTeamRecordSize];

bool Valid(int team) { return team >= 0 && team < kCoachTeamCount; }
} // namespace

uint8_t* Coach_GetRecord(int team) { return Valid(team) ? s_records[team] : nullptr; }
uint8_t* Coach_GetTeamRecord(int team) { return Valid(team) ? s_teamRecords[team] : nullptr; }
