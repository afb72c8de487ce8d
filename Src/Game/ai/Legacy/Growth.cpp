// How college players change between seasons: the growth values drawn for
// every player (and every recruit), the development and class advance they
// give at a year end, and the players who leave at the year end (seniors,
// transfers for playing time and early entries to the professional league).
#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/Leaders.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"

namespace {

GrowthTable s_growth{};
EarlyEntryList s_earlyEntries{};

// Growth skill k is drawn against one rating and applied to another only at
// skill 8: the draw looks at the low post, the year end raises the clutch.
constexpr int kDrawnRating[kGrowthSkillCount] = {
    kRatingShotClose, kRatingShotMedium, kRatingShotThreePoint, kRatingShotFreeThrow, kRatingShotLayup,
    kRatingShotDunk,  kRatingHandleBall, kRatingPass,           kRatingLowPost,       kRatingLowPostDefense,
    kRatingDefense,   kRatingBlock,      kRatingSteal,          kRatingReboundOffense, kRatingReboundDefense,
    kRatingStamina,   kRatingDefenseAwareness,
};
constexpr int kAppliedRating(int k) { return k == 8 ? kRatingOffenseClutch : kDrawnRating[k]; }

constexpr int kShotSkills = 6;
constexpr int kShotCap = 12;
constexpr int kOtherCap = 50;

constexpr uint8_t kSkillOrder[5][kGrowthSkillCount] = {
    {6, 7, 12, 10, 2, 15, 1, 3, 16, 0, 4, 8, 9, 13, 14, 5, 11},
    {1, 2, 0, 3, 4, 6, 7, 15, 12, 10, 8, 9, 13, 14, 5, 16, 11},
    {0, 1, 4, 3, 6, 8, 9, 13, 14, 7, 5, 10, 16, 2, 11, 12, 15},
    {13, 14, 4, 5, 11, 0, 15, 8, 9, 10, 16, 7, 1, 3, 6, 12, 2},
    {11, 13, 14, 4, 5, 15, 8, 9, 10, 16, 0, 1, 3, 6, 7, 12, 2},
};

uint32_t Draw() { return uint32_t(ZkRandom_NextGlobal()); }

// The next growth step at or above the value: 4, 8, ..., 32; beyond 32 the
// value stays.
int RaiseToStep(int value)
{
    if (value > 32)
        return value;
    return std::max(4, (value + 3) / 4 * 4);
}

int PositionOf(const PlayerRecord* p) { return p ? std::clamp<int>(p->position, 0, 4) : 0; }

PlayerRecord* TeamPlayer(int team, int place) { return Save_GetSlotPlayer(team * kRosterPlayersPerTeam + place); }

bool ValidTeam(int team) { return team >= 0 && team < kSeasonTeamCount; }

} // namespace

// ---------------------------------------------------------------------------
// Growth

void Career_InitPlayerRecords() { Growth_RollAll(); }

void Growth_RollAll()
{
    for (int id = 0; id < kCareerGrowthPlayers; ++id)
        Growth_RollPlayer(id);
}

void Growth_RollPlayer(int player)
{
    uint8_t* values = Growth_GetPlayer(player);
    if (!values)
        return;
    const PlayerRecord* p = Save_GetSlotPlayer(player);
    std::fill(values, values + kGrowthSkillCount, uint8_t(0));
    int total = int(Draw() % 201u) + 50;
    int step = int(float(total) / 17.0f * float(Draw() % 3u + 2u));
    const int decay = int(Draw() & 3u) + 2;
    const uint8_t* order = kSkillOrder[PositionOf(p)];
    for (int i = 0; i < kGrowthSkillCount && total > 0; ++i) {
        const int k = order[i];
        const int rating = p ? p->ratings[kDrawnRating[k]] : 0;
        const int a = rating + step >= 101 ? 100 - rating : step;
        const int cap = k < kShotSkills ? kShotCap : kOtherCap;
        int g = values[k] + std::min(a, total);
        if (g > cap) {
            total -= std::max(g - cap, 1);
            g = cap;
        } else {
            total -= std::min(a, total);
        }
        values[k] = uint8_t(RaiseToStep(std::max(g, 0)));
        step = std::max(step - decay, 1);
    }
}

uint8_t* Growth_GetPlayer(int player)
{
    return player >= 0 && player < kCareerGrowthPlayers ? s_growth.values[player] : nullptr;
}

uint8_t* Growth_GetPlayerValues(int player) { return Growth_GetPlayer(player); }

void Growth_ApplyYearEnd(int team)
{
    if (!ValidTeam(team))
        return;
    for (int place = 0; place < kRosterPlayersPerTeam; ++place) {
        const int id = team * kRosterPlayersPerTeam + place;
        PlayerRecord* p = Save_GetSlotPlayer(id);
        const uint8_t* values = Growth_GetPlayer(id);
        if (!p || !values)
            continue;
        if (p->classYear <= 3)
            for (int k = 0; k < kGrowthSkillCount; ++k) {
                int8_t& rating = p->ratings[kAppliedRating(k)];
                rating = int8_t(std::min(100, rating + std::max(values[k] / 4, 1)));
            }
        // A player out for the season keeps his year; the class never wraps.
        if (p->injuryDuration <= 150 && p->classYear < 255)
            ++p->classYear;
    }
}

// ---------------------------------------------------------------------------
// Departures

const EarlyEntryList* Recruit_GetEarlyEntries() { return &s_earlyEntries; }

void Recruit_ClearEarlyEntries() { s_earlyEntries = {}; }

namespace {

struct TeamDepartures {
    int perPosition[5];
    int departures;
};

int MinutesPerGame(const PlayerRecord* p, const TeamRecord* team)
{
    const int games = team ? team->seasonStats.counters[TeamStatLine::kWins] +
                                 team->seasonStats.counters[TeamStatLine::kLosses]
                           : 0;
    return games > 0 ? p->seasonStats.counters[PlayerStatLine::kMinutes] / games : 0;
}

// The best underclassman whose minutes a game stay below the smallest
// threshold from 10 up that any of them stays below; -1 when the team has
// no underclassman.
int PickTransfer(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    int best = -1;
    int bestMinutes = 0;
    float bestOverall = 0.0f;
    for (int place = 0; place < kRosterPlayersPerTeam; ++place) {
        const PlayerRecord* p = TeamPlayer(team, place);
        if (!p || p->classYear >= 4)
            continue;
        // The smallest x it passes is max(10, minutes + 1); the first x any
        // player passes decides who is in the running.
        const int minutes = std::max(10, MinutesPerGame(p, record) + 1);
        const float overall = Player_GetOverallRating(p);
        if (best < 0 || minutes < bestMinutes || (minutes == bestMinutes && overall > bestOverall)) {
            best = place;
            bestMinutes = minutes;
            bestOverall = overall;
        }
    }
    return best;
}

} // namespace

void Recruit_YearEndDepartures()
{
    static TeamDepartures teams[kSeasonTeamCount];
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamDepartures& d = teams[t];
        d = {};
        for (int place = 0; place < kRosterPlayersPerTeam; ++place)
            if (const PlayerRecord* p = TeamPlayer(t, place)) {
                ++d.perPosition[PositionOf(p)];
                d.departures += p->classYear == 5 ? 1 : 0;
            }
        if (d.departures == 0) {
            const int place = PickTransfer(t);
            if (place >= 0) {
                TeamPlayer(t, place)->classYear += 7;
                ++d.departures;
            }
        }
    }

    s_earlyEntries = {};
    if (g_GameSettings.OptPlayersLeaveEarly != 0)
        return;
    const int quota = 25 + int(Draw() % 10u);
    static LeaderImpact ranking[kLeaderPlayers];
    Leaders_RankSeasonImpact(ranking);
    for (int i = 0; i < kLeaderPlayers && s_earlyEntries.count < quota; ++i) {
        const int id = ranking[i].player;
        PlayerRecord* p = Save_GetSlotPlayer(id);
        const int team = id / kRosterPlayersPerTeam;
        if (!p || !ValidTeam(team) || p->classYear >= 5)
            continue;
        TeamDepartures& d = teams[team];
        if (d.perPosition[PositionOf(p)] < 2 || d.departures >= 4)
            continue;
        if (Draw() % 100u >= 25u)
            continue;
        p->classYear = uint8_t(p->classYear + 4);
        ++d.departures;
        s_earlyEntries.players[s_earlyEntries.count++] = uint16_t(id);
    }
}
