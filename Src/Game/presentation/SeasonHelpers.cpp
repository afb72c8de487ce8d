// The presentation's helpers of a multi-game mode.
#include "Game/presentation/SeasonHelpers.h"

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"

void Mode_EnableRosterTrades()
{
    g_GameSettings.OptHomeRosterTrades = 1;
    g_GameSettings.OptAwayRosterTrades = 1;
}

void Mode_AdvanceInjuries(const ModeParticipantList* participants)
{
    const int count = participants ? participants->count : 0;
    for (int slot = 0; slot < count && slot < kModeParticipantsMax; ++slot) {
        TeamRecord* team = participants->teams[slot];
        if (!team)
            continue;
        for (PlayerRecord* p = Team_GetFirstPlayer(team); p; p = Team_GetNextPlayer(team, p)) {
            if (p->injuryDuration == 0)
                continue;
            if (--p->injuryDuration == 0) {
                p->injuryType = 0;
                Team_BuildLineups(team, 0);
            }
        }
    }
}
