/*
 * Stands in for career play outside a career: every query answers none, zero or null and results
 * are dropped. Only the registered event source is kept.
 */
#include "Game/ai/Legacy/GameCareer.h"

int Career_PickOccasion(int, const TeamRecord*) { return 0; }
uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}
void Tourney_RecordBracketResult(int, int, int, int) {}

void Recruit_ClearPendingList() {}

namespace {
// Borrowed, not owned: the table must outlive its registration, and a new registration replaces
// it.
const EventLogAccess* s_eventSource = nullptr;
} // namespace

void Career_RegisterEventSource(const EventLogAccess* table) { s_eventSource = table; }
void Career_UnregisterEventSource() { s_eventSource = nullptr; }
const EventLogAccess* Career_GetEventSource() { return s_eventSource; }
