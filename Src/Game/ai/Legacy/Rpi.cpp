#include "Game/ai/Legacy/Rpi.h"

#include "Game/core/zkmem.h"

namespace {
uint8_t s_records[kRpiTeamCount][kRpiRecordSize];
uint16_t s_values[kRpiTeamCount];
int s_week = 0;

bool Valid(int team) { return team >= 0 && team < kRpiTeamCount; }
} // namespace

int Rpi_LoadData()
{
    return 0;
}

uint8_t* Rpi_GetTeamRecord(int team) { return Valid(team) ? s_records[team] : nullptr; }
int Rpi_GetTeamValue(int team) { return Valid(team) ? s_values[team] : 0; }

void Rpi_SetTeamValue(int team, int value)
{
    if (Valid(team))
        s_values[team] = uint16_t(value);
}

int Rpi_GetWeek() { return s_week; }

// The ranking itself is the career's; only the state it starts from is kept.
void Rpi_Rebuild(int week)
{
    for (auto& r : s_records)
        ZkMem_Set(r, 0, 4);
    s_week = week;
}
