// Recruiting: the career's buffers and the list of 144 high-school
// prospects, who play as the pseudo-teams of player slots 3912..4055.
#pragma once

#include <cstdint>
#include "Game/ai/Legacy/LegacyTypes.h"

void Recruit_AllocBuffers();
// The prospect's record, or null when the list does not exist or the index
// is outside 0..143.
uint8_t* Recruit_GetProspect(int index);
// Creates the prospect list (cleared records).
void Recruit_BuildProspectTeams();
// Completes the prospects after a load has put their saved fields back.
void Recruit_FinishLoad();
// The load hook (empty), and the release of the recruiting data.
void Recruit_OnLoad();
void Recruit_FreeData();
