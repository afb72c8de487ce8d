// Rosters: teams, players, conferences and the roster resource.
#pragma once

#include <cstdint>

void Roster_Shutdown();
void Playbook_BuildList();
void Team_ResetEditPoints();
