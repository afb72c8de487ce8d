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

uint8_t g_ModeOptionBytes[kModeOptionBytes];

int Mode_SetOptionByte(int index, int value)
{
    const unsigned at = unsigned(index) & 0xFFu;
    if (at >= unsigned(kModeOptionBytes))
        return 0;   // past the bytes: refused rather than written over what follows
    g_ModeOptionBytes[at] = uint8_t(value);
    return 1;
}

uint8_t Mode_GetOptionByte(int index)
{
    const unsigned at = unsigned(index) & 0xFFu;
    return at < unsigned(kModeOptionBytes) ? g_ModeOptionBytes[at] : 0;
}

int Team_GetConferenceTier(const TeamRecord* team)
{
    if (!team)
        return 0;
    const unsigned conference = team->conference;
    return conference <= 1 ? 1 : (conference <= 3 ? 0 : 2);
}
