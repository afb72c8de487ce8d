/*
 * Orders a team's roster so that five starters stand first, fills its lineups with player ids, and
 * turns player ratings into team ratings. Adding, removing or restoring players changes the roster
 * list and then runs Team_BuildLineups, which rewrites the list, each player's starting slot and
 * the lineups. Ratings are weighted averages over that order, mapped through g_TeamRatingScales,
 * so the lineups should be built before Team_ComputeRatingScales measures the block's teams. A
 * separate table of editing points per block team lives here too and shares nothing with the rest.
 */
#include "Game/data/RosterLineups.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <utility>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"

// The fields are maximum, minimum, low and high. These starting values map an average onto itself,
// which holds until Team_ComputeRatingScales has run and is also the state it measures in.
TeamRatingScales g_TeamRatingScales = {
    {1.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.0f, 1.0f},
};

namespace {

constexpr int kActivePlayers = 12;   // the players who dress for a game
constexpr int kStarters = kRosterLineupSize;
// The weakest block team is mapped to the low value and the strongest to the high one, whatever
// their raw averages are.
constexpr float kTeamRatingLow = 0.6f;
constexpr float kTeamRatingHigh = 0.95f;
// Custom teams take no part in measuring the scales, so their averages can lie far below the
// measured minimum. This floor bounds the result.
constexpr float kCustomTeamFloor = 0.15f;

// Positions each starting slot tries, in order.
constexpr int kSlotPositions[kStarters][kStarters] = {
    {0, 1, 2, 3, 4},
    {1, 0, 2, 3, 4},
    {2, 1, 0, 3, 4},
    {3, 4, 2, 1, 0},
    {4, 3, 2, 1, 0},
};

// Indexed by block team index, so custom teams have no entry. The entries are zero until
// Team_ResetEditPoints or Team_SetEditPoints writes them.
uint8_t s_editPoints[kRosterTeamSlots];

int RosterCount(const TeamRecord* team)
{
    // A null team counts as empty, which spares the callers that loop up to this count a null
    // check of their own. The upper bound keeps a too large stored count from running past the
    // roster array.
    return team ? std::min<int>(team->rosterCount, kRosterMaxRoster) : 0;
}

bool IsHealthy(const PlayerRecord* player) { return player->injuryType == 0; }

bool IsCustomTeam(const TeamRecord* team) { return team->id >= kRosterCustomTeamIdBase; }

// ---------------------------------------------------------------------------
// Lineup building

// A player with the value that a step orders by.
struct Ranked {
    PlayerRecord* player;
    // The overall rating while the roster is ordered, and the figure from ArrangeValue while a
    // single lineup is.
    float value;
};

// Removes entry `at` of a list, the later ones moving up.
template <typename T>
T TakeAt(T* list, int& count, int at)
{
    // Copied out first because the shift overwrites the entry. Shifting, rather than moving the
    // last entry into the gap, keeps the remaining order, which later decides ties and the places
    // behind the starters.
    T taken = list[at];
    for (int i = at; i + 1 < count; ++i)
        list[i] = list[i + 1];
    --count;
    return taken;
}

// Sorting in the front end is the user's business; in a career mode the
// computer manages every team but the ones its users run.
bool CareerModeSorts(const TeamRecord* team)
{
    if (Mode_GetType() == 0)
        return false;
    // A team without a participant slot gets flag 0 and therefore counts as managed by the
    // computer.
    const int participant = Mode_FindTeamSlot(team);
    const int flag = participant < 0 ? 0 : Mode_GetParticipantUserFlag(participant);
    return flag == 0;
}

// Picks the starter of a slot from the available list: the best player of the
// first preferred position that has one (the earlier one on a tie).
int FindStarter(const Ranked* available, int count, int slot)
{
    // A preferred position wins over a better rating: slot 1 takes a player of position 1 rated
    // 0.6 before one of position 0 rated 0.9. The result is an index into the list, or -1 when it
    // is empty or holds nobody of positions 0 to 4.
    for (int position : kSlotPositions[slot]) {
        int best = -1;
        for (int i = 0; i < count; ++i) {
            if (available[i].player->position != position)
                continue;
            if (best < 0 || available[i].value > available[best].value)
                best = i;
        }
        if (best >= 0)
            return best;
    }
    return -1;
}

// Whether a player may stand in place s of a lineup by his positions.
bool FitsPlace(const PlayerRecord* player, int place)
{
    // Place 1, for example, accepts main positions 0, 1 and 2, or anyone whose second position is
    // 1. The second position must match exactly; only the main one may be a neighbour.
    return player->position == place || player->position2 == place ||
           std::abs(player->position - place) == 1;
}

bool InLineup(PlayerRecord* const* places, const PlayerRecord* player)
{
    for (int i = 0; i < kRosterLineupSize; ++i)
        if (places[i] == player)
            return true;
    return false;
}

// The units differ from lineup to lineup (rating bytes, height, a fraction), which is harmless
// because values are only compared within one lineup.
float ArrangeValue(const PlayerRecord* player, int lineup)
{
    switch (lineup) {
    case kLineupThreePointer:
        return float(player->ratings[kRatingShotThreePoint]);
    case kLineupBig:
        return float(player->height);
    case kLineupSmall:
        return float(player->ratings[kRatingSpeed]);
    case kLineupDefense:
        return Player_GetDefenseRating(player);
    default:
        return 0.0f;
    }
}

// Orders the working list of a lineup: highest value first, injured players
// always giving way; "Bench" mirrors the ends of the list instead.
void ArrangeForLineup(Ranked* w, int lineup)
{
    if (lineup == kLineupBench) {
        // Entries 0 to 4 trade places with 11 down to 7, and entries 5 and 6 stay. The twelfth man
        // therefore becomes the first choice and the starters the last.
        for (int i = 0; i < kStarters; ++i)
            std::swap(w[i], w[kActivePlayers - 1 - i]);
        return;
    }
    for (int i = 0; i < kActivePlayers; ++i)
        w[i].value = ArrangeValue(w[i].player, lineup);
    for (int i = 0; i < kActivePlayers; ++i)
        for (int j = i + 1; j < kActivePlayers; ++j)
            if (!(w[i].value >= w[j].value && IsHealthy(w[i].player)))
                std::swap(w[i], w[j]);
}

// Lineups 1 to 7 from the first 12 players of the (rebuilt) roster list.
void BuildUnitLineup(TeamRecord* team, int lineup)
{
    // Relies on Team_BuildLineups having checked that the roster has at least twelve entries
    // without a hole, since the players are dereferenced unchecked below.
    Ranked w[kActivePlayers];
    for (int i = 0; i < kActivePlayers; ++i)
        w[i] = {team->roster[i].Get(), 0.0f};

    // Stored players who are still among the twelve and healthy keep their place.
    PlayerRecord* places[kRosterLineupSize] = {};
    // This has to come before any filling, so that a kept player is already seen by InLineup and
    // is not also picked for an earlier empty place. A stored player who is injured leaves his
    // place empty for the loop below.
    for (int s = 0; s < kRosterLineupSize; ++s) {
        for (const Ranked& r : w) {
            if (r.player->id == team->lineups[lineup][s]) {
                if (IsHealthy(r.player))
                    places[s] = r.player;
                break;
            }
        }
    }

    // The free lineups skip the arranging as well as the position test, so their empty places are
    // filled in roster order, starters first.
    const bool anyPosition = lineup >= kLineupFree1;
    if (!anyPosition)
        ArrangeForLineup(w, lineup);

    for (int s = 0; s < kRosterLineupSize; ++s) {
        if (places[s])
            continue;
        for (const Ranked& r : w) {
            if (IsHealthy(r.player) && !InLineup(places, r.player) &&
                (anyPosition || FitsPlace(r.player, s))) {
                places[s] = r.player;
                break;
            }
        }
        // The last entry of the list fills the place without further tests, so no place is null
        // when the ids are written below.
        if (!places[s])
            places[s] = w[kActivePlayers - 1].player;
    }
    for (int s = 0; s < kRosterLineupSize; ++s)
        team->lineups[lineup][s] = places[s]->id;
}

// ---------------------------------------------------------------------------
// Team ratings

enum TeamRatingKind { kTeamOffense, kTeamDefense, kTeamRebound };

float PlayerRatingOfKind(const PlayerRecord* player, TeamRatingKind kind)
{
    switch (kind) {
    case kTeamOffense:
        return Player_GetOffenseRating(player);
    case kTeamDefense:
        return Player_GetDefenseRating(player);
    default:
        return Player_GetReboundRating(player);
    }
}

const TeamRatingScale& ScaleOfKind(TeamRatingKind kind)
{
    switch (kind) {
    case kTeamOffense:
        return g_TeamRatingScales.offense;
    case kTeamDefense:
        return g_TeamRatingScales.defense;
    default:
        return g_TeamRatingScales.rebound;
    }
}

// The weight of roster place i: the starters by their overall rating, the rest
// of the twelve a little, the others not at all.
float PlaceWeight(int place, const PlayerRecord* player)
{
    // A starter rated 0.87 weighs 1.25. The seven others of the twelve weigh 0.7 together, less
    // than one starter of the lowest class at 0.75, so the choice of starters dominates a team's
    // rating.
    if (place < kStarters) {
        const float overall = Player_GetOverallRating(player);
        if (overall >= 0.9f)
            return 2.0f;
        if (overall >= 0.85f)
            return 1.25f;
        if (overall >= 0.8f)
            return 1.0f;
        return 0.75f;
    }
    return place < kActivePlayers ? 0.1f : 0.0f;
}

float TeamRating(const TeamRecord* team, TeamRatingKind kind, bool anyCount)
{
    if (!team)
        return 0.0f;
    const int count = RosterCount(team);
    // Without anyCount a team of fewer than five players rates 0. This return, like the one for an
    // empty list, comes before the custom team floor, which such a team does not get here.
    if (!anyCount && count < kStarters)
        return 0.0f;
    float sum = 0.0f;
    float weights = 0.0f;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord* player = team->roster[i];
        if (!player)
            continue;
        const float weight = PlaceWeight(i, player);
        sum += weight * PlayerRatingOfKind(player, kind);
        weights += weight;
    }
    // An empty list has no average; it rates like a short roster.
    if (!(weights > 0.0f))
        return 0.0f;
    // Dividing by the weights actually used keeps short rosters and skipped holes comparable with
    // full teams.
    const float average = sum / weights;
    const TeamRatingScale& scale = ScaleOfKind(kind);
    const float range = scale.maximum - scale.minimum;
    // Block teams that all rate alike (or none at all) leave no range: the
    // fraction counts as 0 instead of 0 / 0.
    const float fraction = range > 0.0f ? (average - scale.minimum) / range : 0.0f;
    // With a measured minimum of 0.5 and maximum of 0.8, an average of 0.65 gives the fraction 0.5
    // and the rating 0.6 + 0.5 * 0.35 = 0.775.
    float rating = scale.low + fraction * (scale.high - scale.low);
    if (rating > 1.0f)
        rating = 1.0f;
    // On that same scale a custom team averaging 0.1 has the fraction -1.33 and would rate about
    // 0.13, so it is raised to 0.15.
    if (IsCustomTeam(team) && rating < kCustomTeamFloor)
        rating = kCustomTeamFloor;
    return rating;
}

float Strength(const TeamRecord* team, bool anyCount)
{
    if (!team)
        return 0.0f;
    // The weight is in hundredths: 60 with offense 0.8 and defense 0.7 gives 0.6 * 0.8 + 0.4 * 0.7
    // = 0.76.
    const float p = float(team->offenseWeight) * 0.01f;
    const float offense = TeamRating(team, kTeamOffense, anyCount);
    const float defense = TeamRating(team, kTeamDefense, anyCount);
    const float blend = p * offense + (1.0f - p) * defense;
    float strength = float(double(blend) / double(p + (1.0f - p)));
    if (strength > 1.0f)
        strength = 1.0f;
    // Unlike in TeamRating, the floor here also reaches teams that are too short to be rated: a
    // custom team of three has strength 0.15 where a block team of three has 0.
    if (IsCustomTeam(team) && strength < kCustomTeamFloor)
        strength = kCustomTeamFloor;
    return strength;
}

bool IsEditTeamIndex(int teamIndex) { return teamIndex >= 0 && teamIndex < kRosterTeamSlots; }

} // namespace

// ---------------------------------------------------------------------------
// Roster list

PlayerRecord* Team_GetFirstPlayer(const TeamRecord* team)
{
    return RosterCount(team) > 0 ? team->roster[0].Get() : nullptr;
}

// Finds the player again from the front at each step and answers null after the last one or for a
// player not on the list. A walk that removes the current player must fetch the next one first.
PlayerRecord* Team_GetNextPlayer(const TeamRecord* team, const PlayerRecord* player)
{
    const int count = RosterCount(team);
    for (int i = 0; i + 1 < count; ++i)
        if (team->roster[i] == player)
            return team->roster[i + 1];
    return nullptr;
}

int Team_CountAtPosition(const TeamRecord* team, int position)
{
    int n = 0;
    const int count = RosterCount(team);
    for (int i = 0; i < count; ++i)
        if (team->roster[i] && team->roster[i]->position == position)
            ++n;
    return n;
}

PlayerRecord* Team_GetNthAtPosition(const TeamRecord* team, int n, int position)
{
    const int count = RosterCount(team);
    for (int i = 0; i < count; ++i) {
        // n counts from 0 and is only decremented on a match, because the position test comes
        // before it in the condition. With n = 1 the second player of that position is returned.
        PlayerRecord* player = team->roster[i];
        if (player && player->position == position && n-- == 0)
            return player;
    }
    return nullptr;
}

int Team_GetActivePlayerCount(const TeamRecord* team)
{
    return std::min(RosterCount(team), kActivePlayers);
}

int Team_GetPositionQuota(int) { return 0; }

PlayerRecord* Team_FindPlayerById(const TeamRecord* team, int id)
{
    const int count = RosterCount(team);
    for (int i = 0; i < count; ++i) {
        PlayerRecord* player = team->roster[i];
        if (player && player->id == uint16_t(id))
            return player;
    }
    return nullptr;
}

// Appends at the end and rebuilds; a full roster or a null argument changes nothing and is not
// reported. While the team has fewer than twelve players the rebuild does nothing, so the newcomer
// is listed but no lineup is refreshed.
void Team_AddPlayer(TeamRecord* team, PlayerRecord* player)
{
    if (!team || !player || team->rosterCount >= kRosterMaxRoster)
        return;
    team->roster[team->rosterCount] = player;
    ++team->rosterCount;
    Team_BuildLineups(team, 0);
}

void Team_RemovePlayer(TeamRecord* team, const PlayerRecord* player)
{
    const int count = RosterCount(team);
    for (int i = 0; i < count; ++i) {
        if (team->roster[i] != player)
            continue;
        // The list must stay without holes, because Team_BuildLineups refuses one that has any.
        // The count is lowered before the rebuild reads it.
        for (int j = i; j + 1 < count; ++j)
            team->roster[j] = team->roster[j + 1];
        team->roster[count - 1] = nullptr;
        team->rosterCount = uint16_t(count - 1);
        Team_BuildLineups(team, 0);
        return;
    }
}

// Leaves lineups and starting slots as they were, so they may still describe the earlier roster
// until a rebuild. Entries beyond the restored count are not cleared; readers stop at rosterCount.
void Team_RestoreRosterOnly(TeamRecord* team)
{
    if (!team)
        return;
    const int saved = std::min<int>(team->savedRosterCount, kRosterMaxRoster);
    team->rosterCount = uint16_t(saved);
    for (int i = 0; i < saved; ++i)
        team->roster[i] = team->savedRoster[i];
}

int Team_RestoreRoster(TeamRecord* team)
{
    Team_RestoreRosterOnly(team);
    return Team_BuildLineups(team, 0);
}

float Team_GetCategoryAverage(const TeamRecord* team, int category, float low, float high)
{
    const int count = RosterCount(team);
    if (count == 0)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        if (team->roster[i])
            sum += Player_GetCategoryFraction(team->roster[i], category, low, high);
    // Divides by the counted places, so a hole weighs in as a 0.
    return sum / float(count);
}

// ---------------------------------------------------------------------------
// Lineups

int Team_BuildLineups(TeamRecord* team, int sortByRating)
{
    // With fewer than twelve players the answer is 0, and the roster order, starting slots and
    // lineups all stay untouched.
    if (!team || team->rosterCount < kActivePlayers)
        return 0;
    const int count = RosterCount(team);
    // A damaged list (a hole among the counted players) is left as it is.
    for (int i = 0; i < count; ++i)
        if (!team->roster[i])
            return 0;

    // Sorting opens the whole roster to the choice and orders the bench by rating. Without it only
    // the first twelve are candidates and the bench keeps its order, but the starters are still
    // picked by rating within their position.
    const bool sort = sortByRating != 0 || CareerModeSorts(team);

    // Split into the available players and the rest.
    Ranked available[kRosterMaxRoster];
    PlayerRecord* rest[kRosterMaxRoster];
    int availableCount = 0;
    int restCount = 0;
    // Unsorted, healthy players from the thirteenth on go to the rest and move up only when
    // needed. With 14 players and two injured among the first twelve, ten are available, the 13th
    // and 14th take places 10 and 11, and the injured end up at 12 and 13.
    for (int i = 0; i < count; ++i) {
        PlayerRecord* player = team->roster[i];
        if (IsHealthy(player) && (i < kActivePlayers || sort))
            available[availableCount++] = {player, Player_GetOverallRating(player)};
        else
            rest[restCount++] = player;
    }
    if (sort)
        for (int i = 0; i < availableCount; ++i)
            for (int j = i + 1; j < availableCount; ++j)
                if (available[j].value > available[i].value)
                    std::swap(available[i], available[j]);

    PlayerRecord* order[kRosterMaxRoster];
    int n = 0;
    // Slots are served in order, so an earlier one can take a later one's man: with nobody of
    // position 0, slot 0 gets the best of position 1 and slot 1 has to take the next. The two
    // lists hold at least twelve players together, so five can always be drawn.
    for (int slot = 0; slot < kStarters; ++slot) {
        int at = FindStarter(available, availableCount, slot);
        if (at < 0 && availableCount > 0)
            at = 0;   // only players without a known position are left
        if (at >= 0) {
            order[n++] = TakeAt(available, availableCount, at).player;
            continue;
        }
        // Too few healthy players: the next healthy one of the rest, else the
        // first injured one.
        int from = 0;
        // If nobody in the rest is healthy, the index stays 0 and the first injured player starts.
        for (int i = 0; i < restCount; ++i) {
            if (IsHealthy(rest[i])) {
                from = i;
                break;
            }
        }
        order[n++] = TakeAt(rest, restCount, from);
    }
    for (int i = 0; i < availableCount; ++i)
        order[n++] = available[i].player;
    // The injured go last so that healthy reserves get into the first twelve, the part of the list
    // that the other lineups and the rating weights use.
    for (int i = 0; i < restCount; ++i)
        if (IsHealthy(rest[i]))
            order[n++] = rest[i];
    for (int i = 0; i < restCount; ++i)
        if (!IsHealthy(rest[i]))
            order[n++] = rest[i];

    // Every player went into exactly one list and left it once, so n equals count here and the
    // roster is rewritten completely.
    for (int i = 0; i < n; ++i) {
        team->roster[i] = order[i];
        order[i]->startingSlot = int8_t(i < kStarters ? i : -1);
    }
    for (int s = 0; s < kStarters; ++s)
        team->lineups[kLineupStarter][s] = order[s]->id;

    // Must follow the rewriting of the roster, because BuildUnitLineup takes its twelve candidates
    // from the new order.
    for (int lineup = kLineupThreePointer; lineup < kRosterLineupCount; ++lineup)
        BuildUnitLineup(team, lineup);
    return 1;
}

int Team_IsPlayerInLineupSlot(const TeamRecord* team, const PlayerRecord* player, int slot)
{
    if (!team || !player || slot < 0 || slot >= kRosterLineupCount * kRosterLineupSize)
        return 0;
    // The slot number runs through all lineups in a row: with five places each, slot 7 is place 2
    // of lineup 1.
    return team->lineups[slot / kRosterLineupSize][slot % kRosterLineupSize] == player->id ? 1 : 0;
}

// Copies only the ids; roster order and starting slots stay. Since Team_BuildLineups rewrites the
// lineups, restoring both means restoring the roster first.
void Team_RestoreLineups(TeamRecord* team)
{
    if (team)
        ZkMem_Copy(team->lineups, team->savedLineups, sizeof(team->lineups));
}

// ---------------------------------------------------------------------------
// Team ratings

float Team_GetOffenseRating(const TeamRecord* team) { return TeamRating(team, kTeamOffense, false); }
float Team_GetDefenseRating(const TeamRecord* team) { return TeamRating(team, kTeamDefense, false); }
float Team_GetReboundRating(const TeamRecord* team) { return TeamRating(team, kTeamRebound, false); }
// The "Any" forms also rate teams of fewer than five players, by averaging whoever is there.
float Team_GetOffenseRatingAny(const TeamRecord* team) { return TeamRating(team, kTeamOffense, true); }
float Team_GetDefenseRatingAny(const TeamRecord* team) { return TeamRating(team, kTeamDefense, true); }
float Team_GetStrength(const TeamRecord* team) { return Strength(team, false); }
float Team_GetStrengthAny(const TeamRecord* team) { return Strength(team, true); }

void Team_ComputeRatingScales()
{
    TeamRatingScale* scales[] = {&g_TeamRatingScales.offense, &g_TeamRatingScales.defense,
                                 &g_TeamRatingScales.rebound};
    // The ratings below pass through these scales themselves. Without the reset a second run would
    // measure values already squeezed into 0.6 to 0.95 instead of raw averages.
    for (TeamRatingScale* s : scales)
        *s = {1.0f, 0.0f, 0.0f, 1.0f};

    float minimum[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float maximum[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    const int teams = Roster_GetTeamCount();
    for (int t = 0; t < teams; ++t) {
        const TeamRecord* team = Roster_GetTeam(t);
        if (!team || IsCustomTeam(team))
            continue;
        // A block team of fewer than five players rates 0 here and pulls the minimum down to 0 for
        // all.
        const float ratings[3] = {Team_GetOffenseRating(team), Team_GetDefenseRating(team),
                                  Team_GetReboundRating(team)};
        for (int k = 0; k < 3; ++k) {
            minimum[k] = std::min(minimum[k], ratings[k]);
            maximum[k] = std::max(maximum[k], ratings[k]);
        }
    }
    // If no team was measured, the maximum stays below the minimum; TeamRating then sees no
    // positive range and uses the fraction 0.
    for (int k = 0; k < 3; ++k)
        *scales[k] = {maximum[k], minimum[k], kTeamRatingLow, kTeamRatingHigh};
}

// ---------------------------------------------------------------------------
// Statistics and editing points

void Team_ClearStats(TeamRecord* team)
{
    if (team)
        ZkMem_Set(&team->seasonStats, 0, sizeof(team->seasonStats));
}

void Team_ResetEditPoints()
{
    for (uint8_t& points : s_editPoints)
        points = kTeamEditPointsDefault;
}

int Team_GetEditPoints(int teamIndex)
{
    return IsEditTeamIndex(teamIndex) ? s_editPoints[teamIndex] : 0;
}

void Team_SetEditPoints(int teamIndex, int points)
{
    // Clamped before the narrowing, since a value such as 300 would otherwise wrap to 44 in a
    // byte.
    if (IsEditTeamIndex(teamIndex))
        s_editPoints[teamIndex] = uint8_t(std::clamp(points, 0, kTeamEditPointsMax));
}

// Answers 1 only when a point was really added, so a caller can tell a full account or a team
// without an entry from success.
int Team_AddEditPoint(int teamIndex)
{
    if (!IsEditTeamIndex(teamIndex) || s_editPoints[teamIndex] >= kTeamEditPointsMax)
        return 0;
    ++s_editPoints[teamIndex];
    return 1;
}

int Team_SpendEditPoint(int teamIndex)
{
    // The zero test also keeps the unsigned byte from wrapping to 255.
    if (!IsEditTeamIndex(teamIndex) || s_editPoints[teamIndex] == 0)
        return 0;
    --s_editPoints[teamIndex];
    return 1;
}
