/*
 * Holds the pointer through which speech code reaches the registered situation table. It starts at
 * a table of stub functions returning 0 or null, and a null table restores it, so callers can call
 * every entry without testing for null.
 */
#include "Game/audio/SpeechSituation.h"

namespace {

int32_t NoValue(const GameEvent*) { return 0; }
int32_t NoGameInSeries() { return 0; }
TeamRecord* NoTeam(const GameEvent*) { return nullptr; }
const GameEvent* NoCue() { return nullptr; }
int32_t NoPossession() { return 0; }

const SpeechSituationTable kNoSituation = {
    NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue,
    NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoGameInSeries, NoTeam, NoCue, NoPossession,
};

const SpeechSituationTable* s_situation = &kNoSituation;

} // namespace

void Speech_SetSituationTable(const SpeechSituationTable* table) { s_situation = table ? table : &kNoSituation; }

const SpeechSituationTable& Speech_GetSituation() { return *s_situation; }
