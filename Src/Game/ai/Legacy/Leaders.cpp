// The statistics leaders: a work list of every candidate's value in the
// category, sorted best first, the first 30 kept.
#include "Game/ai/Legacy/Leaders.h"

#include <algorithm>

#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

// The season and tournament builders both fill this one list and return a pointer to it, so a
// caller must use or copy the result before the next build.
uint16_t g_LeaderList[kLeaderListSize] = {};

namespace {

// Roster places per team. A player's slot is team * 12 + place, so slot 30 is place 6 of team 2.
constexpr int kPlaces = 12;

// The counters a category reads, in one order for both kinds of line.
struct LeaderCounts {
    // Both converters below fill these fields by position, so a change of order here must be made
    // in their initialisers too.
    int games, minutes, fgMade, fgAttempted, threesMade, threesAttempted, ftMade, ftAttempted;
    int offRebounds, defRebounds, steals, blocks, assists, turnovers, points, fouls;
};

LeaderCounts FromSeasonLine(const StatLine& l)
{
    const uint16_t* c = l.counters;
    return {c[StatLine::kGamesPlayed],     c[StatLine::kMinutes],           c[StatLine::kFieldGoalsMade],
            c[StatLine::kFieldGoalsAttempted], c[StatLine::kThreesMade],    c[StatLine::kThreesAttempted],
            c[StatLine::kFreeThrowsMade],  c[StatLine::kFreeThrowsAttempted], c[StatLine::kReboundsOffensive],
            c[StatLine::kReboundsDefensive], c[StatLine::kSteals],          c[StatLine::kBlocks],
            c[StatLine::kAssists],         c[StatLine::kTurnovers],         c[StatLine::kPoints],
            c[StatLine::kFouls]};
}

// The tournament line's 16 counters run games, minutes, the shots, the
// rebounds, steals, blocks, assists, turnovers, points and fouls.
LeaderCounts FromTourneyLine(const uint16_t* c)
{
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13], c[14], c[15]};
}

// Dividing as floats keeps the fraction that separates close players: 45 points in 2 games give
// 22.5. A player without games gets 0 instead of a division by zero.
float PerGame(int value, int games) { return games > 0 ? float(value) / float(games) : 0.0f; }
float Ratio(int made, int attempted) { return attempted > 0 ? float(made) / float(attempted) : 0.0f; }

// The percentage categories' made and attempted counters.
bool PercentageCounts(const LeaderCounts& c, int category, int* made, int* attempted)
{
    switch (category) {
    case kLeaderFieldGoalPct: *made = c.fgMade; *attempted = c.fgAttempted; return true;
    case kLeaderThreePct: *made = c.threesMade; *attempted = c.threesAttempted; return true;
    case kLeaderFreeThrowPct: *made = c.ftMade; *attempted = c.ftAttempted; return true;
    // False marks a category that is no percentage; made and attempted are then left as the caller
    // set them.
    default: return false;
    }
}

float CategoryValue(const LeaderCounts& c, int category)
{
    // Total rebounds are not stored in either kind of line, so they are summed here.
    const int rebounds = c.offRebounds + c.defRebounds;
    switch (category) {
    case kLeaderPointsPerGame: return PerGame(c.points, c.games);
    case kLeaderAssistsPerGame: return PerGame(c.assists, c.games);
    case kLeaderReboundsPerGame: return PerGame(rebounds, c.games);
    case kLeaderBlocksPerGame: return PerGame(c.blocks, c.games);
    case kLeaderStealsPerGame: return PerGame(c.steals, c.games);
    case kLeaderMinutesPerGame: return PerGame(c.minutes, c.games);
    case kLeaderFieldGoalsMade: return float(c.fgMade);
    case kLeaderFieldGoalsAttempted: return float(c.fgAttempted);
    case kLeaderFieldGoalPct: return Ratio(c.fgMade, c.fgAttempted);
    case kLeaderThreesMade: return float(c.threesMade);
    case kLeaderThreesAttempted: return float(c.threesAttempted);
    case kLeaderThreePct: return Ratio(c.threesMade, c.threesAttempted);
    case kLeaderFreeThrowsMade: return float(c.ftMade);
    case kLeaderFreeThrowsAttempted: return float(c.ftAttempted);
    case kLeaderFreeThrowPct: return Ratio(c.ftMade, c.ftAttempted);
    case kLeaderPoints: return float(c.points);
    case kLeaderRebounds: return float(rebounds);
    case kLeaderOffRebounds: return float(c.offRebounds);
    case kLeaderOffReboundsPerGame: return PerGame(c.offRebounds, c.games);
    case kLeaderDefRebounds: return float(c.defRebounds);
    case kLeaderDefReboundsPerGame: return PerGame(c.defRebounds, c.games);
    case kLeaderBlocks: return float(c.blocks);
    case kLeaderSteals: return float(c.steals);
    case kLeaderAssists: return float(c.assists);
    case kLeaderTurnovers: return float(c.turnovers);
    case kLeaderTurnoversPerGame: return PerGame(c.turnovers, c.games);
    case kLeaderFouls: return float(c.fouls);
    case kLeaderFoulsPerGame: return PerGame(c.fouls, c.games);
    case kLeaderGames: return float(c.games);
    case kLeaderMinutes: return float(c.minutes);
    // Both callers check the category's range first, so only a category in range without a case of
    // its own ends here.
    default: return float(c.games);
    }
}

// The team's games so far, from its roster record.
int TeamGames(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    if (!t)
        return 0;
    // These are the team's games, not the player's, so a player who sat out games is still
    // measured against the whole season.
    return t->seasonStats.counters[TeamStatLine::kWins] + t->seasonStats.counters[TeamStatLine::kLosses];
}

LeaderCounts SeasonCounts(int player)
{
    const PlayerRecord* p = Save_GetSlotPlayer(player);
    // An empty slot counts as all zeros, which makes its value 0 in each category.
    return p ? FromSeasonLine(p->seasonStats) : LeaderCounts{};
}

bool ValidCategory(int category) { return category >= 0 && category < kLeaderCategories; }

// Room for one entry per player slot, the most that either builder adds. The result can be null,
// which the builders check; otherwise KeepBest takes the buffer over and frees it.
LeaderEntry* TakeWorkList()
{
    return static_cast<LeaderEntry*>(
        ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(LeaderEntry) * kLeaderPlayers));
}

// Sorts the candidates best first (equal values in slot order) and keeps the
// first 30.
uint16_t* KeepBest(LeaderEntry* list, int count)
{
    // The sort must be stable for ties to stay in slot order, which works because the builders add
    // candidates by rising slot.
    std::stable_sort(list, list + count,
                     [](const LeaderEntry& a, const LeaderEntry& b) { return Leaders_CompareValues(&a, &b) < 0; });
    // A short list is padded: two tournament teams give 24 candidates, so the last 6 entries
    // become kLeaderNoPlayer.
    for (int i = 0; i < kLeaderListSize; ++i)
        g_LeaderList[i] = i < count ? list[i].player : kLeaderNoPlayer;
    ZkHeap_Free(list);
    return g_LeaderList;
}

} // namespace

float Leaders_GetSeasonValue(int player, int category)
{
    if (player < 0 || player >= kLeaderPlayers || !ValidCategory(category))
        return 0.0f;
    const LeaderCounts c = SeasonCounts(player);
    int made = 0, attempted = 0;
    // A percentage counts only with at least one attempt per team game.
    if (PercentageCounts(c, category, &made, &attempted)) {
        // The slot divided by 12 gives the player's team.
        const int games = TeamGames(player / kPlaces);
        // The whole-number division drops the fraction: over 20 team games, 19 attempts give 0 and
        // fail, while 20 give 1 and pass. Testing games first avoids dividing by zero.
        if (games <= 0 || attempted / games < 1)
            return 0.0f;
    }
    return CategoryValue(c, category);
}

uint16_t* Leaders_BuildSeason(int category)
{
    // On a bad category or a failed allocation the answer is null and g_LeaderList keeps the
    // previous ranking.
    if (!ValidCategory(category))
        return nullptr;
    LeaderEntry* list = TakeWorkList();
    if (!list)
        return nullptr;
    // Empty slots and players below the attempt minimum enter with 0, so when few players have a
    // value, the lowest slots with 0 fill the remaining entries.
    for (int slot = 0; slot < kLeaderPlayers; ++slot)
        list[slot] = {uint16_t(slot), Leaders_GetSeasonValue(slot, category)};
    return KeepBest(list, kLeaderPlayers);
}

uint16_t* Leaders_BuildTournament(int category)
{
    if (!ValidCategory(category))
        return nullptr;
    LeaderEntry* list = TakeWorkList();
    if (!list)
        return nullptr;
    int count = 0;
    // Deriving the team count from kLeaderPlayers keeps count within the work list even if every
    // team has an entry.
    for (int team = 0; team < kLeaderPlayers / kPlaces; ++team) {
        const TourneyTeamEntry* entry = Tourney_FindTeamEntry(team);
        // Teams without a tournament entry add nothing, so count can end well below
        // kLeaderPlayers.
        if (!entry)
            continue;
        // Unlike the season values, percentages here need no minimum of attempts: a player who
        // made 1 of 1 ranks with 1.0.
        for (int place = 0; place < kPlaces; ++place)
            list[count++] = {uint16_t(team * kPlaces + place),
                             CategoryValue(FromTourneyLine(entry->players[place]), category)};
    }
    return KeepBest(list, count);
}

void Leaders_RankSeasonImpact(LeaderImpact* out)
{
    // The caller's array must hold kLeaderPlayers entries, as every slot is written, empty ones
    // included. g_LeaderList is not touched.
    if (!out)
        return;
    for (int slot = 0; slot < kLeaderPlayers; ++slot) {
        const LeaderCounts c = SeasonCounts(slot);
        const int score = Career_AwardScore(c.assists, c.points, c.blocks, c.steals, c.offRebounds + c.defRebounds);
        out[slot] = {uint16_t(slot), uint16_t(score)};
    }
    // Equal scores stay in slot order, so the year-end departures, which walk this ranking from
    // the top, consider the lower slot first.
    std::stable_sort(out, out + kLeaderPlayers,
                     [](const LeaderImpact& a, const LeaderImpact& b) { return Leaders_CompareImpact(&a, &b) < 0; });
}

// A negative answer puts a first, so larger values lead: 12.5 against 20.0 gives 1, and b goes
// ahead.
int Leaders_CompareValues(const LeaderEntry* a, const LeaderEntry* b)
{
    if (b->value > a->value)
        return 1;
    return b->value == a->value ? 0 : -1;
}

// Follows the same sign rule as Leaders_CompareValues, on whole-number scores.
int Leaders_CompareImpact(const LeaderImpact* a, const LeaderImpact* b)
{
    if (b->score > a->score)
        return 1;
    return b->score == a->score ? 0 : -1;
}
