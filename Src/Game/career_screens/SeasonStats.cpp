// The career statistics tables. Every category is one descriptor over the
// 16 counters of a tournament line (games, minutes, the shots, rebounds,
// steals, blocks, assists, turnovers, points, fouls); a season or career line
// is read through the same descriptors once its counters are put in that
// order, so the player categories are defined once for all three sources.
#include "Game/career_screens/SeasonStats.h"

#include <algorithm>

#include "Game/ai/Legacy/Leaders.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

namespace {

// The tournament line's counters.
enum Counter : int {
    // These values index the raw tournament line, so their order is part of the data layout. The
    // assertion below checks the number of counters only; a swap of two names would still compile
    // and read the wrong statistic.
    kGames, kMinutes, kFgMade, kFgAttempted, kThreesMade, kThreesAttempted, kFtMade, kFtAttempted,
    kOffRebounds, kDefRebounds, kSteals, kBlocks, kAssists, kTurnovers, kPoints, kFouls, kCounters
};
static_assert(int(kCounters) == int(kTourneyLineCounters));

// How a descriptor's counters are combined. Wins and losses have no counter among the 16, so the
// team functions answer them before they reach LineValue, which gives 0 for them.
enum Kind : int8_t {
    kValue = 2,        // A
    kSum = 3,          // A + B
    kRatio = 4,        // A / B
    kPerGame = 5,      // A per game
    kSumPerGame = 6,   // (A + B) per game
    kWins = 7,
    kLosses = 8,
};

// a and b index the 16 counters. An unused b is written as 0, which is also the index of kGames,
// so only the kind tells whether b is to be read.
struct Descriptor {
    int8_t a;
    int8_t b;
    Kind kind;
};

// A row's position in its table is the category number that the public functions take. Moving a
// row therefore changes the meaning of the numbers callers pass in.
struct Category {
    const char* header;
    const char* longName;
    SeasonStatsFormat format;
    Descriptor value;
};

constexpr SeasonStatsFormat kAvg = SEASONSTATS_FORMAT_AVERAGE;
constexpr SeasonStatsFormat kCnt = SEASONSTATS_FORMAT_COUNT;
constexpr SeasonStatsFormat kPct = SEASONSTATS_FORMAT_PERCENT;

// Percentages are kept as fractions here and scaled only when formatted: 45 free throws of 60 give
// 0.75, shown as 75.0.
const Category kPlayerCategories[kSeasonStatsPlayerCategories] = {
    {"PPG", "Points Per Game", kAvg, {kPoints, 0, kPerGame}},
    {"APG", "Assists Per Game", kAvg, {kAssists, 0, kPerGame}},
    {"RPG", "Rebounds Per Game", kAvg, {kOffRebounds, kDefRebounds, kSumPerGame}},
    {"BPG", "Blocks Per Game", kAvg, {kBlocks, 0, kPerGame}},
    {"SPG", "Steals Per Game", kAvg, {kSteals, 0, kPerGame}},
    {"MPG", "Minutes Per Game", kAvg, {kMinutes, 0, kPerGame}},
    {"FGM", "Field Goals Made", kCnt, {kFgMade, 0, kValue}},
    {"FGA", "Field Goals Attempted", kCnt, {kFgAttempted, 0, kValue}},
    {"FG%", "Field Goal Percentage", kPct, {kFgMade, kFgAttempted, kRatio}},
    {"3PM", "3 Point Shots Made", kCnt, {kThreesMade, 0, kValue}},
    {"3PA", "3 Point Shots Attempted", kCnt, {kThreesAttempted, 0, kValue}},
    {"3P%", "3 Point Percentage", kPct, {kThreesMade, kThreesAttempted, kRatio}},
    {"FTM", "Free Throw Made", kCnt, {kFtMade, 0, kValue}},
    {"FTA", "Free Throw Attempted", kCnt, {kFtAttempted, 0, kValue}},
    {"FT%", "Free Throw Percentage", kPct, {kFtMade, kFtAttempted, kRatio}},
    {"PTS", "Points", kCnt, {kPoints, 0, kValue}},
    {"REB", "Rebounds", kCnt, {kOffRebounds, kDefRebounds, kSum}},
    {"OREB", "Offensive Rebounds", kCnt, {kOffRebounds, 0, kValue}},
    {"ORPG", "Off. Rebounds Per Game", kAvg, {kOffRebounds, 0, kPerGame}},
    {"DREB", "Defensive Rebounds", kCnt, {kDefRebounds, 0, kValue}},
    {"DRPG", "Def. Rebounds Per Game", kAvg, {kDefRebounds, 0, kPerGame}},
    {"BLK", "Blocks", kCnt, {kBlocks, 0, kValue}},
    {"STL", "Steals", kCnt, {kSteals, 0, kValue}},
    {"AST", "Assists", kCnt, {kAssists, 0, kValue}},
    {"TO", "Turnovers", kCnt, {kTurnovers, 0, kValue}},
    {"TOPG", "Turnovers Per Game", kAvg, {kTurnovers, 0, kPerGame}},
    {"FOUL", "Fouls", kCnt, {kFouls, 0, kValue}},
    {"FPG", "Fouls Per Game", kAvg, {kFouls, 0, kPerGame}},
    {"GP", "Games Played", kCnt, {kGames, 0, kValue}},
    {"MIN", "Minutes Played", kCnt, {kMinutes, 0, kValue}},
};

// The team categories, over a tournament entry or a team's season line.
const Category kTeamCategories[kSeasonStatsTeamCategories] = {
    {"PPG", "Points Per Game", kAvg, {kPoints, 0, kPerGame}},
    {"APG", "Assists Per Game", kAvg, {kAssists, 0, kPerGame}},
    {"RPG", "Rebounds Per Game", kAvg, {kOffRebounds, kDefRebounds, kSumPerGame}},
    {"ORPG", "Off. Rebounds Per Game", kAvg, {kOffRebounds, 0, kPerGame}},
    {"DRPG", "Def. Rebounds Per Game", kAvg, {kDefRebounds, 0, kPerGame}},
    {"BPG", "Blocks Per Game", kAvg, {kBlocks, 0, kPerGame}},
    {"SPG", "Steals Per Game", kAvg, {kSteals, 0, kPerGame}},
    {"TOPG", "Turnovers Per Game", kAvg, {kTurnovers, 0, kPerGame}},
    {"FPG", "Fouls Per Game", kAvg, {kFouls, 0, kPerGame}},
    {"FGM", "Field Goals Made", kCnt, {kFgMade, 0, kValue}},
    {"FGA", "Field Goals Attempted", kCnt, {kFgAttempted, 0, kValue}},
    {"FG%", "Field Goal Percentage", kPct, {kFgMade, kFgAttempted, kRatio}},
    {"3PM", "3 Point Shots Made", kCnt, {kThreesMade, 0, kValue}},
    {"3PA", "3 Point Shots Attempted", kCnt, {kThreesAttempted, 0, kValue}},
    {"3P%", "3 Point Percentage", kPct, {kThreesMade, kThreesAttempted, kRatio}},
    {"FTM", "Free Throw Made", kCnt, {kFtMade, 0, kValue}},
    {"FTA", "Free Throw Attempted", kCnt, {kFtAttempted, 0, kValue}},
    {"FT%", "Free Throw Percentage", kPct, {kFtMade, kFtAttempted, kRatio}},
    {"PTS", "Points", kCnt, {kPoints, 0, kValue}},
    {"REB", "Rebounds", kCnt, {kOffRebounds, kDefRebounds, kSum}},
    {"OREB", "Offensive Rebounds", kCnt, {kOffRebounds, 0, kValue}},
    {"DREB", "Defensive Rebounds", kCnt, {kDefRebounds, 0, kValue}},
    {"BLK", "Blocks", kCnt, {kBlocks, 0, kValue}},
    {"STL", "Steals", kCnt, {kSteals, 0, kValue}},
    {"AST", "Assists", kCnt, {kAssists, 0, kValue}},
    {"TO", "Turnovers", kCnt, {kTurnovers, 0, kValue}},
    {"FOUL", "Fouls", kCnt, {kFouls, 0, kValue}},
    {"W", "Wins", kCnt, {0, 0, kWins}},
    {"L", "Losses", kCnt, {0, 0, kLosses}},
};

// out needs room for count + 1 pointers, since the list is closed with a null. Each call fills it
// again with the same pointers, so a list handed out earlier stays valid.
const char* const* BuildHeaders(const Category* table, int count, const char** out)
{
    for (int i = 0; i < count; ++i)
        out[i] = table[i].header;
    out[count] = nullptr;
    return out;
}
const char* gs_playerHeaders[kSeasonStatsPlayerCategories + 1];
const char* gs_teamHeaders[kSeasonStatsTeamCategories + 1];

// The player tables: which line of the record a mode reads.
typedef const PlayerStatLine* (*LineFn)(const PlayerRecord* player);
// These two differ only in the line they pick. LineTableValue calls one of them through a LineFn,
// so the rest of the path is the same for season and career.
const PlayerStatLine* SeasonLine(const PlayerRecord* player) { return &player->seasonStats; }
const PlayerStatLine* CareerLine(const PlayerRecord* player) { return &player->careerStats; }

int gs_mode = SEASONSTATS_MODE_SEASON;
LineFn gs_table = nullptr;

// Player ids in rank order. SeasonStats_SortTeamPlayers and SeasonStats_LoadLeaders both write
// here from index 0, so the ranking read back is that of whichever ran last.
uint16_t gs_ranked[kSeasonStatsRankedSize] = {};

bool ValidPlayerCategory(int c) { return c >= 0 && c < kSeasonStatsPlayerCategories; }
bool ValidTeamCategory(int c) { return c >= 0 && c < kSeasonStatsTeamCategories; }

// A denominator of zero or below gives 0, so a player without games or attempts shows 0.0. It also
// keeps NaN out of the values that are sorted later, which would upset the ordering.
float Divide(int a, int b) { return b > 0 ? float(a) / float(b) : 0.0f; }

// One line's counters by a descriptor.
float LineValue(const int* c, Descriptor d)
{
    // With 30 offensive and 70 defensive rebounds in 10 games, kSum gives 100 and kSumPerGame
    // gives 10. The caller checks the category; the counters are indexed here without a test.
    switch (d.kind) {
    case kValue: return float(c[d.a]);
    case kSum: return float(c[d.a] + c[d.b]);
    case kRatio: return Divide(c[d.a], c[d.b]);
    case kPerGame: return Divide(c[d.a], c[kGames]);
    case kSumPerGame: return Divide(c[d.a] + c[d.b], c[kGames]);
    default: return 0.0f;
    }
}

// The record's season (or career) line in the tournament line's order.
void FromStatLine(const PlayerStatLine& line, int* c)
{
    // Entry i names the record's counter that belongs at position i of the Counter enum. A change
    // to that enum has to be followed here and in FromTeamLine, as the compiler cannot notice a
    // mismatch.
    static const int kFrom[kCounters] = {
        PlayerStatLine::kGamesPlayed,         PlayerStatLine::kMinutes,
        PlayerStatLine::kFieldGoalsMade,      PlayerStatLine::kFieldGoalsAttempted,
        PlayerStatLine::kThreesMade,          PlayerStatLine::kThreesAttempted,
        PlayerStatLine::kFreeThrowsMade,      PlayerStatLine::kFreeThrowsAttempted,
        PlayerStatLine::kReboundsOffensive,   PlayerStatLine::kReboundsDefensive,
        PlayerStatLine::kSteals,              PlayerStatLine::kBlocks,
        PlayerStatLine::kAssists,             PlayerStatLine::kTurnovers,
        PlayerStatLine::kPoints,              PlayerStatLine::kFouls,
    };
    for (int i = 0; i < kCounters; ++i)
        c[i] = line.counters[kFrom[i]];
}

// The tournament counters are signed.
void FromTourneyLine(const uint16_t* line, int* c)
{
    // The cast restores the sign before widening: a stored 0xFFFF becomes -1 and not 65535. Divide
    // then treats such a count as it does zero.
    for (int i = 0; i < kCounters; ++i)
        c[i] = int16_t(line[i]);
}

// A table's value of the player with that id; `none` without a table or a
// record.
float LineTableValue(LineFn table, int playerId, int category, float none)
{
    // The category is checked before it indexes the table. The caller picks the fallback: 0 for a
    // value to be shown, -1 for a ranking, where a missing record has to fall below a real 0.
    if (!table || !ValidPlayerCategory(category))
        return none;
    const PlayerRecord* player = Save_GetSlotPlayer(playerId);
    if (!player)
        return none;
    int c[kCounters];
    FromStatLine(*table(player), c);
    return LineValue(c, kPlayerCategories[category].value);
}

// The selected table's.
float TableValue(int playerId, int category, float none) { return LineTableValue(gs_table, playerId, category, none); }

// The team record's season line in the tournament line's order, games being
// its wins and losses.
void FromTeamLine(const TeamStatLine& line, int* c)
{
    const uint16_t* t = line.counters;
    // The -1 entries are games and minutes, which are not copied from a single counter of the team
    // line. Minutes stay 0, and no team category uses them.
    static const int kFrom[kCounters] = {
        -1,                                  -1,
        TeamStatLine::kFieldGoalsMade,       TeamStatLine::kFieldGoalsAttempted,
        TeamStatLine::kThreesMade,           TeamStatLine::kThreesAttempted,
        TeamStatLine::kFreeThrowsMade,       TeamStatLine::kFreeThrowsAttempted,
        TeamStatLine::kReboundsOffensive,    TeamStatLine::kReboundsDefensive,
        TeamStatLine::kSteals,               TeamStatLine::kBlocks,
        TeamStatLine::kAssists,              TeamStatLine::kTurnovers,
        TeamStatLine::kPointsScored,         TeamStatLine::kFouls,
    };
    for (int i = 0; i < kCounters; ++i)
        c[i] = kFrom[i] < 0 ? 0 : t[kFrom[i]];
    // This must come after the loop, which has just put 0 in this place. A team with 20 wins and 8
    // losses gets 28 games, the divisor of its per-game categories.
    c[kGames] = t[TeamStatLine::kWins] + t[TeamStatLine::kLosses];
}

float TeamSeasonValue(const TeamStatLine& line, int category)
{
    const Descriptor d = kTeamCategories[category].value;
    // Wins and losses are read straight from the record, as LineValue would return 0 for them. The
    // category must be valid already; SeasonStats_GetTeamValue sees to that.
    if (d.kind == kWins)
        return float(line.counters[TeamStatLine::kWins]);
    if (d.kind == kLosses)
        return float(line.counters[TeamStatLine::kLosses]);
    int c[kCounters];
    FromTeamLine(line, c);
    // A season's rebounds per game add the two per-game values.
    if (d.kind == kSumPerGame)
        return Divide(c[d.b], c[kGames]) + Divide(c[d.a], c[kGames]);
    return LineValue(c, d);
}

} // namespace

void SeasonStats_SetMode(int mode)
{
    gs_mode = mode;
    // The table follows the mode. Tournament mode has none, because its values come from a team's
    // tournament entry and not from the player record.
    gs_table = mode == SEASONSTATS_MODE_SEASON ? SeasonLine : mode == SEASONSTATS_MODE_CAREER ? CareerLine : nullptr;
}

int SeasonStats_GetMode() { return gs_mode; }

float SeasonStats_GetPlayerValue(int playerId, int category)
{
    switch (gs_mode) {
    case SEASONSTATS_MODE_SEASON:
    case SEASONSTATS_MODE_CAREER:
        return TableValue(playerId, category, 0.0f);
    case SEASONSTATS_MODE_TOURNAMENT: {
        // Negative ids are turned away before the division. C++ rounds towards zero, so -1 divided
        // by the players per team would give 0 and look up team 0.
        if (playerId < 0)
            return -1.0f;
        // A player id is taken as team times players per team, plus the place in the team. With P
        // players a team, 2P + 3 is team 2, slot 3. A team without an entry gives -1, while a bad
        // category or a slot beyond the entry gives 0.
        const TourneyTeamEntry* entry = Tourney_FindTeamEntry(playerId / kSeasonStatsPlayersPerTeam);
        if (!entry)
            return -1.0f;
        return SeasonStats_GetTourneyPlayerValue(playerId % kSeasonStatsPlayersPerTeam, category, entry);
    }
    default:
        return -1.0f;
    }
}

float SeasonStats_GetSeasonPlayerValue(int playerId, int category)
{
    // Reads the season line whatever mode is selected, and leaves the mode as it was.
    return LineTableValue(SeasonLine, playerId, category, 0.0f);
}

float SeasonStats_GetTourneyPlayerValue(int slot, int category, const TourneyTeamEntry* entry)
{
    if (!entry || slot < 0 || slot >= kTourneyEntryPlayers || !ValidPlayerCategory(category))
        return 0.0f;
    int c[kCounters];
    FromTourneyLine(entry->players[slot], c);
    return LineValue(c, kPlayerCategories[category].value);
}

float SeasonStats_GetTourneyTeamValue(int category, const TourneyTeamEntry* entry)
{
    if (!entry || !ValidTeamCategory(category))
        return 0.0f;
    const Descriptor d = kTeamCategories[category].value;
    // The team's games come from its own record. Adding up the players' games would count each
    // game once for every player who took part.
    const int games = entry->wins + entry->losses;
    if (d.kind == kWins)
        return float(entry->wins);
    if (d.kind == kLosses)
        return float(entry->losses);
    int sumA = 0, sumB = 0;
    for (int slot = 0; slot < kTourneyEntryPlayers; ++slot) {
        int c[kCounters];
        FromTourneyLine(entry->players[slot], c);
        switch (d.kind) {
        case kValue:
        case kPerGame: sumA += c[d.a]; break;
        case kSum: sumA += c[d.a] + c[d.b]; break;
        case kRatio:
            // Made and attempted shots are summed apart and divided once at the end, so each
            // player weighs by his attempts: 1 of 2 and 6 of 8 give 7 of 10, or 0.7, not the mean
            // of 0.5 and 0.75. Lines without attempts add nothing.
            if (c[d.b] > 0) {
                sumA += c[d.a];
                sumB += c[d.b];
            }
            break;
        case kSumPerGame:
            if (games > 0)
                sumA += c[d.a] + c[d.b];
            break;
        default: break;
        }
    }
    switch (d.kind) {
    case kRatio: return Divide(sumA, sumB);
    case kPerGame:
    // Without any win or loss, a kPerGame category returns the plain total, while kSumPerGame
    // returns 0 because its loop case added nothing.
    case kSumPerGame: return games > 0 ? float(sumA) / float(games) : float(sumA);
    default: return float(sumA);
    }
}

float SeasonStats_GetTeamValue(const TeamRecord* team, int category)
{
    if (!team || !ValidTeamCategory(category))
        return 0.0f;
    return TeamSeasonValue(team->seasonStats, category);
}

// A category out of range gives null here and in the other text lookups, and -1 in the format
// lookups.
const char* SeasonStats_GetPlayerHeader(int c) { return ValidPlayerCategory(c) ? kPlayerCategories[c].header : nullptr; }
const char* SeasonStats_GetPlayerLongName(int c)
{
    return ValidPlayerCategory(c) ? kPlayerCategories[c].longName : nullptr;
}
int SeasonStats_GetPlayerFormat(int c) { return ValidPlayerCategory(c) ? kPlayerCategories[c].format : -1; }
const char* const* SeasonStats_GetPlayerHeaders()
{
    return BuildHeaders(kPlayerCategories, kSeasonStatsPlayerCategories, gs_playerHeaders);
}
const char* SeasonStats_GetTeamHeader(int c) { return ValidTeamCategory(c) ? kTeamCategories[c].header : nullptr; }
const char* SeasonStats_GetTeamLongName(int c) { return ValidTeamCategory(c) ? kTeamCategories[c].longName : nullptr; }
int SeasonStats_GetTeamFormat(int c) { return ValidTeamCategory(c) ? kTeamCategories[c].format : -1; }
const char* const* SeasonStats_GetTeamHeaders()
{
    return BuildHeaders(kTeamCategories, kSeasonStatsTeamCategories, gs_teamHeaders);
}

void SeasonStats_FormatValue(char* out, int size, int format, float value)
{
    if (!out || size <= 0)
        return;
    // The text is emptied first, so a format that is none of the three leaves an empty string. A
    // percentage value of 0.456 is printed as 45.6, without a percent sign.
    out[0] = 0;
    switch (format) {
    case SEASONSTATS_FORMAT_AVERAGE: ZkString_PrintfMax(out, size, "%.1f", double(value)); break;
    case SEASONSTATS_FORMAT_COUNT: ZkString_PrintfMax(out, size, "%.0f", double(value)); break;
    case SEASONSTATS_FORMAT_PERCENT: ZkString_PrintfMax(out, size, "%.1f", double(value * 100.0f)); break;
    default: break;
    }
}

int SeasonStats_CompareValues(const SeasonStatsEntry* a, const SeasonStatsEntry* b)
{
    // Larger values come first. Equal values give 1 in both argument orders and 0 is never
    // returned, so callers can rely only on a negative result.
    return b->value >= a->value ? 1 : -1;
}

void SeasonStats_SortEntries(SeasonStatsEntry* entries, int count)
{
    if (!entries || count <= 1)
        return;
    // a goes first only when b's value is strictly below it.
    std::stable_sort(entries, entries + count, [](const SeasonStatsEntry& a, const SeasonStatsEntry& b) {
        // Testing for below zero makes equal entries compare false both ways, as the sort
        // requires. Being stable, it then leaves ties in the order they came in, which is roster
        // order for a team.
        return SeasonStats_CompareValues(&a, &b) < 0;
    });
}

void SeasonStats_SortTeamPlayers(int teamId, int category)
{
    const TeamRecord* team = Roster_FindTeamById(teamId);
    if (!team)
        return;
    // The stored count is held to the size of the roster array, since it bounds the loop below and
    // sizes the allocation.
    const int count = std::min<int>(team->rosterCount, kRosterMaxRoster);
    if (count <= 0)
        return;
    auto* entries = static_cast<SeasonStatsEntry*>(
        ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(sizeof(SeasonStatsEntry) * count)));
    // As with an unknown team or an empty roster, giving up here leaves the previous ranking in
    // place.
    if (!entries)
        return;
    // n counts the roster places that hold a player, so the entries stay packed and the sort does
    // not meet unfilled memory.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord* player = team->roster[i].Get();
        if (!player)
            continue;
        // Outside tournament mode this goes past SeasonStats_GetPlayerValue to get -1 for a
        // missing record; that function would give 0 and tie him with players who have a real 0.
        const float value = gs_mode == SEASONSTATS_MODE_TOURNAMENT ? SeasonStats_GetPlayerValue(player->id, category)
                                                                   : TableValue(player->id, category, -1.0f);
        entries[n++] = {player->id, value};
    }
    SeasonStats_SortEntries(entries, n);
    for (int i = 0; i < n && i < kSeasonStatsRankedSize; ++i)
        gs_ranked[i] = entries[i].id;
    // The ids have been copied out by now. No path between the successful allocation and this line
    // returns early, so the buffer is always released.
    ZkHeap_Free(entries);
}

void SeasonStats_LoadLeaders(int kind, int category)
{
    // This kind is a plain number, unrelated to the Kind enum: 0 is the season and 1 the
    // tournament. Any other number, or a build that returns null, keeps the ranking as it was.
    const uint16_t* list = kind == 0 ? Leaders_BuildSeason(category)
                           : kind == 1 ? Leaders_BuildTournament(category)
                                       : nullptr;
    if (!list)
        return;
    // Both sizes bound the copy, so neither array is overrun if the two constants come to differ.
    for (int i = 0; i < kSeasonStatsRankedSize && i < kLeaderListSize; ++i)
        gs_ranked[i] = list[i];
}

int SeasonStats_GetRankedPlayer(int index)
{
    // 0xFFFF, the largest value an entry can hold, stands for "no player" when the index is out of
    // range. Callers need to test for it before using the result as an id.
    return index >= 0 && index < kSeasonStatsRankedSize ? gs_ranked[index] : 0xFFFF;
}
