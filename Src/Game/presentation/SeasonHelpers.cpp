// The presentation's helpers of a multi-game mode.
#include "Game/presentation/SeasonHelpers.h"

#include <cstdio>

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"

// Sets roster options, heals injuries and keeps the option bytes of a multi-game mode, and turns
// the mode's state into short texts, tiers and yes/no answers. That state is reached through
// s_mode, a table of callbacks installed by Season_SetModeServices; until then kNoModeServices
// answers with type 0, day 0 and no leader, so the readers also work without a mode. Leader texts
// pass from the getLeader callback through Leader and Append into two static buffers, so a text
// must be used or copied before the next call that writes the same buffer.
void Mode_EnableRosterTrades()
{
    g_GameSettings.OptHomeRosterTrades = 1;
    g_GameSettings.OptAwayRosterTrades = 1;
}

void Mode_AdvanceInjuries(const ModeParticipantList* participants)
{
    const int count = participants ? participants->count : 0;
    // The second bound keeps a count above 34 from reading past the teams array.
    for (int slot = 0; slot < count && slot < kModeParticipantsMax; ++slot) {
        TeamRecord* team = participants->teams[slot];
        if (!team)
            continue;
        for (PlayerRecord* p = Team_GetFirstPlayer(team); p; p = Team_GetNextPlayer(team, p)) {
            // Healthy players are skipped before the decrement, so a duration of 0 is never
            // counted down.
            if (p->injuryDuration == 0)
                continue;
            // A duration of 3 becomes 2 and nothing else changes; 1 becomes 0, and the type is
            // cleared before the lineups are rebuilt.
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
    // Index 256 wraps to byte 0, while -1 becomes 255 and is refused.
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

namespace {

int TierOf(uint32_t conference) { return conference <= 1 ? 1 : (conference <= 3 ? 0 : 2); }

int NoMode() { return 0; }
int NoLeader(int, int, int, SeasonLeaderRecord*) { return 0; }
uint32_t NoSlotWord(int) { return 0; }
constexpr SeasonModeServices kNoModeServices = {NoMode, NoMode, NoLeader, NoSlotWord};
// Never null, so the readers test the single callbacks but not the table.
const SeasonModeServices* s_mode = &kNoModeServices;

constexpr int kTournamentModeA = 3;
constexpr int kTournamentModeB = 8;
constexpr int kTournamentFinalDay = 28;
constexpr int kWireTextChars = 64;

ZkWChar s_leaderLine[kWireTextChars];
ZkWChar s_leaderName[kWireTextChars];

// Record 0's fields, or kind 0 when the mode has none.
SeasonLeaderRecord Leader(int day, int game, int record)
{
    SeasonLeaderRecord r{};
    // A callback that fails may have filled part of r, so it is zeroed again to give kind 0.
    if (!s_mode->getLeader || !s_mode->getLeader(day, game, record, &r))
        r = {};
    return r;
}

bool IsTournament()
{
    const int type = s_mode->getType ? s_mode->getType() : 0;
    return type == kTournamentModeA || type == kTournamentModeB;
}

int CurrentDay() { return s_mode->getCurrentDay ? s_mode->getCurrentDay() : 0; }

// Appends a narrow text, widened, within the buffer.
int Append(ZkWChar* out, int at, const char* text)
{
    // Stops at 63 characters to leave room for the terminator; the uint8_t cast keeps characters
    // above 127 from being sign-extended.
    for (; *text && at < kWireTextChars - 1; ++text)
        out[at++] = ZkWChar(uint8_t(*text));
    out[at] = 0;
    return at;
}

} // namespace

int Team_GetConferenceTier(const TeamRecord* team) { return team ? TierOf(team->conference) : 0; }

// Keeps the pointer and not a copy, so the table must outlive its use; null goes back to the
// no-mode table.
void Season_SetModeServices(const SeasonModeServices* services) { s_mode = services ? services : &kNoModeServices; }

const ZkWChar* ScoreWire_FormatLeaderLine(int day, int game, int record)
{
    s_leaderLine[0] = 0;
    const SeasonLeaderRecord r = Leader(day, game, record);
    if (r.kind == 0)
        return s_leaderLine;
    char text[kWireTextChars];
    std::snprintf(text, sizeof text, r.kind == 1 ? "%u/%u FG %u PTS %u REB" : "%u/%u FG %u PTS %u STL",
                  unsigned(r.fieldGoalsMade), unsigned(r.fieldGoalsAttempted), unsigned(r.points), unsigned(r.last));
    Append(s_leaderLine, 0, text);
    return s_leaderLine;
}

const ZkWChar* ScoreWire_FormatTopLine(int day, int game) { return ScoreWire_FormatLeaderLine(day, game, 0); }

const ZkWChar* ScoreWire_FormatLeaderName(int day, int game)
{
    s_leaderName[0] = 0;
    const SeasonLeaderRecord r = Leader(day, game, 0);
    if (r.kind == 0 || !r.player)
        return s_leaderName;
    const ZkWChar* first = r.player->firstName.Get();
    const ZkWChar* last = r.player->lastName.Get();
    int at = 0;
    // First name "Sam" and last name "Reed" give "S. Reed " with a trailing space; a missing first
    // name puts a space before the dot.
    s_leaderName[at++] = first && first[0] ? first[0] : u' ';
    at = Append(s_leaderName, at, ". ");
    // Ends at index 62 so that the trailing space and the terminator still fit.
    for (; last && *last && at < kWireTextChars - 2; ++last)
        s_leaderName[at++] = *last;
    s_leaderName[at] = 0;
    Append(s_leaderName, at, " ");
    return s_leaderName;
}

// Within a tournament exactly one of this and Mode_IsTournamentFinal is 1; outside one both are 0.
int Mode_IsTournamentEarlyRound() { return IsTournament() && CurrentDay() != kTournamentFinalDay ? 1 : 0; }
int Mode_IsTournamentFinal() { return IsTournament() && CurrentDay() == kTournamentFinalDay ? 1 : 0; }

// Without a callback the word is 0, which gives tier 1.
int Mode_GetSlotTier(int slot) { return TierOf(s_mode->getSlotWord ? s_mode->getSlotWord(slot) : 0); }

void Settings_UseHomeArena()
{
    if (TeamRecord* home = Settings_GetHomeTeam())
        Settings_SetArena(home->arena);
}
