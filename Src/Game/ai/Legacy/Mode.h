// The career mode manager.
#pragma once

#include <cstdint>

struct TeamRecord;

void Mode_Reset();

// The running career mode's type, 0 when none runs.
int Mode_GetType();
// The team's index in the running mode's participant table, or -1.
int Mode_FindTeamParticipant(const TeamRecord* team);
// The participant's user flag word (nonzero: a user runs the team).
int Mode_GetParticipantUserFlag(int participant);
