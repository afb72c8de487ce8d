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
