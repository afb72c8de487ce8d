// The questions the speech asks of the game's situation: the director's
// situation evaluators and its cue, which stand above audio. The
// presentation registers its table at start-up; until it does, every answer
// is 0 and there is no cue.
#pragma once

#include <cstdint>

struct GameEvent;
struct TeamRecord;

struct SpeechSituationTable {
    int32_t (*homeLead)(const GameEvent* cue);
    int32_t (*awayLead)(const GameEvent* cue);
    int32_t (*homeDeficit)(const GameEvent* cue);
    int32_t (*awayDeficit)(const GameEvent* cue);
    int32_t (*homeRun)(const GameEvent* cue);
    int32_t (*awayRun)(const GameEvent* cue);
    int32_t (*offenseLead)(const GameEvent* cue);
    int32_t (*defenseLead)(const GameEvent* cue);
    int32_t (*currentOffenseHomeAway)(const GameEvent* cue);
    int32_t (*teamBallPossession)(const GameEvent* cue);
    int32_t (*foulingTeam)(const GameEvent* cue);
    int32_t (*numberOfFTAwarded)(const GameEvent* cue);
    int32_t (*shotDistance)(const GameEvent* cue);
    int32_t (*shooterPlayerID)(const GameEvent* cue);
    int32_t (*assisterPlayerID)(const GameEvent* cue);
    int32_t (*rebounderPlayerID)(const GameEvent* cue);
    int32_t (*stealerPlayerID)(const GameEvent* cue);
    int32_t (*gameInSeries)();
    TeamRecord* (*getOffenseTeamSlot)(const GameEvent* cue);
    const GameEvent* (*getCueEvent)();       // the running script's cue event, or null
    int32_t (*getCuePossession)();           // the possession id of the cue's look-ups
};

// Keeps the table (which must outlive its use); null goes back to the
// answers of no situation.
void Speech_SetSituationTable(const SpeechSituationTable* table);
const SpeechSituationTable& Speech_GetSituation();
