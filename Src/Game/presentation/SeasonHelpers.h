// The presentation's helpers of a multi-game mode: the roster options a
// mode starts with and the injuries that heal as its days pass.
#pragma once

#include <cstdint>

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
