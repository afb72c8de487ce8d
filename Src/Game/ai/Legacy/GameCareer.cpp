#include "Game/ai/Legacy/GameCareer.h"

int Career_PickOccasion(int, const TeamRecord*) { return 0; }
uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}
void Tourney_RecordBracketResult(int, int, int, int) {}

void Recruit_ClearPendingList() {}
