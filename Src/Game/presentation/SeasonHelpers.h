// The presentation's helpers of a multi-game mode: the roster options a
// mode starts with and the injuries that heal as its days pass.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct TeamRecord;

constexpr int kModeParticipantsMax = 34;   // the slots of the mode record

// The teams of a mode in slot order, as the mode manager (which stands above
// the presentation) lists them; a slot without a team is null.
struct ModeParticipantList {
    int32_t count;
    TeamRecord* teams[kModeParticipantsMax];
};

// Both game-setup roster options ("HOME Roster", "AWAY Roster") to 1.
void Mode_EnableRosterTrades();
// Every participant's injured players heal one game; a player who heals
// makes his team's lineups be rebuilt.
void Mode_AdvanceInjuries(const ModeParticipantList* participants);

// The mode's option bytes: the schedule keeps four game-setup options of a
// tournament in bytes 0 to 3 and reads byte 0 for the bracket layout.
constexpr int kModeOptionBytes = 28;
extern uint8_t g_ModeOptionBytes[kModeOptionBytes];
// Writes the byte at the index's low 8 bits; an index past the 28 bytes is
// refused (0) and nothing is written.
int Mode_SetOptionByte(int index, int value);
// The byte, or 0 for an index past them.
uint8_t Mode_GetOptionByte(int index);

// The tier of a conference byte: 0 and 1 give 1, 2 and 3 give 0, 4 and
// above give 2.
int Team_GetConferenceTier(const TeamRecord* team);

// ---- Score wire and the mode's days ---------------------------------------------------

// What the helpers read of the mode state, which stands above the
// presentation: the game registers it at start-up; without it there is no
// mode (type 0, day 0) and no leader.
struct PlayerRecord;
struct SeasonLeaderRecord {
    uint32_t kind;             // 0 none, 1 rebound line, else steal line
    PlayerRecord* player;      // the record's, else the first save slot's; null: neither
    uint8_t fieldGoalsAttempted, fieldGoalsMade, points, last;
};
struct SeasonModeServices {
    int (*getType)();
    int (*getCurrentDay)();
    // Leader record `record` (0-4) of a game of the day; 0 when there is none.
    int (*getLeader)(int day, int game, int record, SeasonLeaderRecord* out);
    // The slot's word of the mode's per-slot table.
    uint32_t (*getSlotWord)(int slot);
};
void Season_SetModeServices(const SeasonModeServices* services);

// Texts in static buffers, overwritten by the next call.
const ZkWChar* ScoreWire_FormatLeaderLine(int day, int game, int record);
const ZkWChar* ScoreWire_FormatTopLine(int day, int game);
const ZkWChar* ScoreWire_FormatLeaderName(int day, int game);
int Mode_IsTournamentEarlyRound();
int Mode_IsTournamentFinal();
int Mode_GetSlotTier(int slot);
// The game's arena: the home team's own.
void Settings_UseHomeArena();
