#include "Game/data/RosterData.h"

void Roster_Shutdown()
{
}

void Playbook_BuildList()
{
}

void Team_ResetEditPoints()
{
}

