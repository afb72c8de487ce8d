// The career statistics tables: the 30 player and 29 team categories (their
// headers, long names, values and print formats), read from the season line,
// the career line or the tournament's lines as the data-source mode says, and
// the ranked player list the statistics screens share.
#pragma once

#include <cstdint>

struct TeamRecord;
struct TourneyTeamEntry;

constexpr int kSeasonStatsPlayerCategories = 30;
constexpr int kSeasonStatsTeamCategories = 29;
constexpr int kSeasonStatsRankedSize = 30;
constexpr int kSeasonStatsPlayersPerTeam = 12;

enum SeasonStatsMode : int32_t {
    SEASONSTATS_MODE_SEASON = 0,
    SEASONSTATS_MODE_TOURNAMENT = 1,
    SEASONSTATS_MODE_CAREER = 2,
};

// Player categories the screens name.
enum SeasonStatsPlayerCategory : int32_t {
    SEASONSTATS_PLAYER_PPG = 0,
    SEASONSTATS_PLAYER_FG_PCT = 8,
    SEASONSTATS_PLAYER_MIN = 29,
};

enum SeasonStatsFormat : int32_t {
    SEASONSTATS_FORMAT_AVERAGE = 0,   // "%.1f"
    SEASONSTATS_FORMAT_COUNT = 1,     // "%.0f"
    SEASONSTATS_FORMAT_PERCENT = 2,   // "%.1f" of the value x 100
};

// One player's (or team's) value while ranking.
struct SeasonStatsEntry {
    uint16_t id;
    float value;
};

// Any other mode selects no player table; a player then reads 0 for display
// and -1 for sorting (also in modes 0 and 2 before the first call).
void SeasonStats_SetMode(int mode);
int SeasonStats_GetMode();

// By player id (team index x 12 + slot): -1 without a tournament entry for
// his team in mode 1, or in any mode but 0 to 2.
float SeasonStats_GetPlayerValue(int playerId, int category);
// The season line's value whatever the mode; 0 without a record or for a
// category outside the table.
float SeasonStats_GetSeasonPlayerValue(int playerId, int category);
// Slot 0..11 of a tournament entry; 0 for a null entry or a bad slot or
// category.
float SeasonStats_GetTourneyPlayerValue(int slot, int category, const TourneyTeamEntry* entry);
float SeasonStats_GetTourneyTeamValue(int category, const TourneyTeamEntry* entry);
// The team category from the team's season record; 0 for a null team or a
// category outside the table.
float SeasonStats_GetTeamValue(const TeamRecord* team, int category);

// Headers, long names and formats; null (format -1) outside the tables. The
// header lists end with a null entry, as grids take them.
const char* SeasonStats_GetPlayerHeader(int category);
const char* SeasonStats_GetPlayerLongName(int category);
int SeasonStats_GetPlayerFormat(int category);
const char* const* SeasonStats_GetPlayerHeaders();
const char* SeasonStats_GetTeamHeader(int category);
const char* SeasonStats_GetTeamLongName(int category);
int SeasonStats_GetTeamFormat(int category);
const char* const* SeasonStats_GetTeamHeaders();
// The value printed in the format; empty for a format outside the three.
void SeasonStats_FormatValue(char* out, int size, int format, float value);

// Ranks the team's roster players by the category into the ranked list (the
// list is untouched for an unknown team or without memory).
void SeasonStats_SortTeamPlayers(int teamId, int category);
// Kind 0 the season leaders, 1 the tournament leaders; any other kind, or no
// list built, leaves the ranked list as it was.
void SeasonStats_LoadLeaders(int kind, int category);
// 0xFFFF outside the list.
int SeasonStats_GetRankedPlayer(int index);

// Positive when b's value is at least a's: larger values first.
int SeasonStats_CompareValues(const SeasonStatsEntry* a, const SeasonStatsEntry* b);
// Sorts larger values first by SeasonStats_CompareValues (equal values keep
// their order).
void SeasonStats_SortEntries(SeasonStatsEntry* entries, int count);
