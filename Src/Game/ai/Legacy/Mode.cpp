#include "Game/ai/Legacy/Mode.h"

void Mode_Reset()
{
}

// No career mode runs yet, so no team takes part in one.
int Mode_GetType() { return 0; }

int Mode_FindTeamParticipant(const TeamRecord*) { return -1; }

int Mode_GetParticipantUserFlag(int) { return 0; }
