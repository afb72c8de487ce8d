// RPI ratings and polls: the teams' season records counted from the
// schedule, the rating percentage index with its strength of schedule, the
// two weekly polls built from weighted season figures, the conference
// standings and the choice of the national tournament field.
#include "Game/ai/Legacy/Rpi.h"

#include <algorithm>
#include <climits>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/data/DataFile.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"

// Each computation runs in one fixed order: old ranks are set aside, every team's record is
// recounted, ratings are derived, then each kind is scored and ranked, and last the week is
// stamped. The stamp makes later unforced calls in the same week return at once, so callers may
// ask for a computation freely. Results live in shared static tables indexed by team, which the
// getters, standings and field selection read. A separate byte table carries a strength figure per
// team from one year to the next and feeds the poll scores. Ranks count from 0, the best, and -1
// means not ranked yet.
uint16_t g_TourneyField[kTourneyFieldSize];

namespace {

// Indexed by team, with the team index repeated inside so that a returned pointer identifies its
// team.
RpiRecord s_records[kRpiTeamCount];
// The records keep a 16-bit clamped copy. Ranking on that copy would tie all teams above 32767.
int32_t s_scores[kRpiKinds][kRpiTeamCount];   // unclamped, for ranking
uint8_t s_data[kRpiDataBytes];
bool s_initialised = false;
// Week of the last finished computation, or -1 for none. It gates recomputation and also picks the
// poll weight row.
int s_lastWeek = -1;

bool RpiValid(int team) { return team >= 0 && team < kRpiTeamCount; }

int16_t ClampI16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// Words are stored low byte first and read back unsigned, so 5500 (0x157C) lies as 7C 15. Offset 6
// holds a team's strength and offset 8 its rank. The team must already be checked by the caller.
int DataWord(int team, int offset)
{
    const uint8_t* r = s_data + team * kRpiDataRecordSize + offset;
    return r[0] | r[1] << 8;
}

void SetDataWord(int team, int offset, int value)
{
    uint8_t* r = s_data + team * kRpiDataRecordSize + offset;
    r[0] = uint8_t(value);
    r[1] = uint8_t(value >> 8);
}

const TeamRecord* RosterTeam(int team) { return Roster_GetTeam(team); }

int TeamConference(int team)
{
    const TeamRecord* t = RosterTeam(team);
    return t ? t->conference : -1;
}

// A team without a roster entry counts as 0-0. The mask keeps each counter within the byte that
// the record stores it in.
void RosterRecord(int team, int* wins, int* losses)
{
    const TeamRecord* t = RosterTeam(team);
    *wins = t ? t->seasonStats.counters[TeamStatLine::kWins] & 0xff : 0;
    *losses = t ? t->seasonStats.counters[TeamStatLine::kLosses] & 0xff : 0;
}

float RosterWinPct(int team)
{
    int w = 0, l = 0;
    RosterRecord(team, &w, &l);
    return w + l ? float(w) / float(w + l) : 0.0f;
}

bool GamePlayed(const SeasonGame& g) { return g.homeScore != kSeasonUnplayedScore; }

// The game's margin from its own team's side.
int OwnMargin(const SeasonGame& g)
{
    const int homeMargin = int(g.homeScore) - int(g.awayScore);
    return g.flags & kSeasonGameHome ? homeMargin : -homeMargin;
}

// Caps the stored count at the array's capacity, so loops over games[] stay in bounds.
int GameCount(const TeamSchedule& s) { return std::min<int>(s.gameCount, kSeasonMaxGames); }

bool ValidOpponent(const SeasonGame& g) { return RpiValid(g.opponent); }

// Counts the conference record over the given games and answers the summed
// margin.
int CountScheduleGames(RpiRecord& r, const TeamSchedule& s, bool playedOnly)
{
    int margin = 0;
    for (int i = 0; i < GameCount(s); ++i) {
        const SeasonGame& g = s.games[i];
        if (playedOnly && !GamePlayed(g))
            continue;
        const int m = OwnMargin(g);
        if (g.flags & kSeasonGameConference) {
            if (m > 0)
                ++r.conferenceWins;
            else
                ++r.conferenceLosses;
        }
        margin += m;
    }
    return margin;
}

// The rank's place in the worst-rank byte: ranks beyond a byte stay at 255.
uint8_t RankByte(int rank) { return uint8_t(std::clamp(rank, 0, 255)); }

// Without a season block the week is 0, so after one computation every unforced call is skipped
// until a reset or a force.
int CurrentWeekOrZero()
{
    return Season_GetBlock() ? std::max(Season_GetCurrentWeek(), 0) : 0;
}

// With a last week of 5, a call in week 5 is skipped and one in week 6 runs. The -1 set by a reset
// lets the next call through.
bool ComputedThisWeek(int force) { return !force && s_lastWeek >= 0 && s_lastWeek >= CurrentWeekOrZero(); }

// Multipliers for the terms summed in Rpi_GetPollScore, one row per poll week.
struct PollWeights {
    float s, e, l, r, d, m, o;
};

// The rows move the polls from prior expectations to results: d, which scales the carried-over
// strength, falls from 1.0 to 0 by row 11, while r, which scales the RPI, climbs from 0 to 1200.
const PollWeights kPollWeights[kRpiPollWeeks] = {
    {0, 0, 700, 0, 1.0f, 5.0f, 300},     {100, 25, 725, 25, 0.9f, 5.0f, 250},
    {150, 30, 750, 50, 0.8f, 5.5f, 200}, {200, 35, 775, 75, 0.7f, 6.0f, 150},
    {200, 40, 750, 100, 0.6f, 6.5f, 100}, {200, 45, 725, 200, 0.5f, 6.0f, 50},
    {200, 50, 700, 350, 0.4f, 5.5f, 0},  {200, 45, 650, 500, 0.3f, 5.0f, 0},
    {200, 35, 600, 700, 0.2f, 4.5f, 0},  {200, 25, 500, 900, 0.1f, 4.0f, 50},
    {200, 15, 450, 1100, 0.05f, 3.5f, 0}, {200, 5, 400, 1200, 0, 3.0f, 0},
    {100, 0, 350, 1200, 0, 2.0f, 0},     {150, 0, 300, 1200, 0, 1.0f, 0},
    {0, 0, 250, 1200, 0, 0, 0},          {0, 0, 200, 1200, 0, 0, 0},
    {0, 0, 150, 1200, 0, 0, 0},          {0, 0, 100, 1200, 0, 0, 0},
    {0, 0, 50, 1200, 0, 0, 0},           {0, 0, 0, 1200, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},               {0, 0, 0, 0, 0, 0, 0},
};

// Larger first, the lower team index on equal values.
struct TeamValue {
    int team;
    float value;
};

// The index tie-break makes this a total order over distinct teams, so the unstable std::sort
// still gives the same result each time.
bool Rpi_CompareScores(const TeamValue& a, const TeamValue& b)
{
    return a.value != b.value ? a.value > b.value : a.team < b.team;
}

bool Rpi_CompareStandings(const TeamValue& a, const TeamValue& b) { return Rpi_CompareScores(a, b); }

// A kind's scores must all be in place before it is ranked, because the rescaling needs the
// highest of them.
void ScoreAndRankAll()
{
    for (int kind = 0; kind < kRpiKinds; ++kind) {
        for (int t = 0; t < kRpiTeamCount; ++t)
            s_scores[kind][t] = Rpi_GetPollScore(t, kind);
        Rpi_RankScores(kind, 0);
    }
}

// Runs after ranking, since it folds the new ranks into the worst rank so far. The week is stamped
// last because poll scoring still needs the previous value of s_lastWeek.
void FinishComputation()
{
    for (RpiRecord& r : s_records)
        for (int kind = 0; kind < kRpiKinds; ++kind)
            r.worstRank = std::max(r.worstRank, RankByte(r.rank[kind]));
    s_lastWeek = CurrentWeekOrZero();
}

void ShiftRanks(RpiRecord& r)
{
    for (int kind = 0; kind < kRpiKinds; ++kind)
        r.previousRank[kind] = r.rank[kind];
}

// Once a week unless forced: the ranks become the previous ones and every
// record is counted again.
bool BeginComputation(int force, void (*count)(int team))
{
    if (ComputedThisWeek(force))
        return false;
    for (int t = 0; t < kRpiTeamCount; ++t) {
        ShiftRanks(s_records[t]);
        s_records[t].team = uint16_t(t);
        count(t);
    }
    return true;
}

// Teams in RPI order: by their RPI ranks, which break equal scores by index.
void SortTeamsByRpi(int* teams, int count)
{
    std::stable_sort(teams, teams + count,
                     [](int a, int b) { return s_records[a].rank[kRpiRating] < s_records[b].rank[kRpiRating]; });
}

void SortByRpi(int* order)
{
    for (int t = 0; t < kRpiTeamCount; ++t)
        order[t] = t;
    SortTeamsByRpi(order, kRpiTeamCount);
}

} // namespace

// Returns 1 on success. On failure the strengths already in memory stay and only their ranks are
// rebuilt.
int Rpi_LoadData()
{
    ZkFile file;
    if (!ZkFile_Open(&file, "rpiData.std")) {
        Rpi_RankDataStrength();
        return 0;
    }
    // The table holds 326 records; a longer file's tail is not read.
    const uint32_t size = uint32_t(std::min<uint64_t>(file.size, kRpiDataBytes));
    // The zero fill covers a short file: teams beyond its end get strength 0.
    uint8_t bytes[kRpiDataBytes] = {};
    const int read = size == 0 || Data_ReadExactly(&file, bytes, size);
    ZkFile_Close(&file);
    if (!read) {
        Rpi_RankDataStrength();
        return 0;
    }
    // Copied only after a complete read, so a failed read can't leave a half-replaced table. The
    // ranks in the file are then overwritten by computed ones.
    ZkMem_Copy(s_data, bytes, kRpiDataBytes);
    Rpi_RankDataStrength();
    return 1;
}

// Clears the guard first, otherwise Rpi_Reset would return without doing anything.
void Rpi_ResetAll()
{
    s_initialised = false;
    Rpi_Reset(0);
}

// Works once until Rpi_ResetAll clears the flag; a restore from a save also sets it. With
// keepRanks only wins, losses, the team index and the week stamp are reset, and nothing is
// recomputed.
void Rpi_Reset(int keepRanks)
{
    if (s_initialised)
        return;
    for (int t = 0; t < kRpiTeamCount; ++t) {
        RpiRecord& r = s_records[t];
        r.wins = 0;
        r.losses = 0;
        r.team = uint16_t(t);
        if (!keepRanks) {
            r.conferenceWins = 0;
            r.conferenceLosses = 0;
            r.worstRank = 0;
            for (int kind = 0; kind < kRpiKinds; ++kind)
                r.rank[kind] = r.previousRank[kind] = -1;
        }
    }
    s_initialised = true;
    // Must come before Rpi_Compute(0), which would otherwise take the old week as already
    // computed.
    s_lastWeek = -1;
    if (!keepRanks) {
        Rpi_Compute(0);
        Rpi_RankDataStrength();
    }
}

namespace {

// The record starts from the roster's wins and losses; the conference record
// is counted again from the schedule.
void TakeRosterRecord(int team, RpiRecord& r, int* wins, int* losses)
{
    RosterRecord(team, wins, losses);
    r.wins = uint8_t(*wins);
    r.losses = uint8_t(*losses);
    r.conferenceWins = 0;
    r.conferenceLosses = 0;
}

} // namespace

// Wins, losses and percentage come from the roster counters, while margin and conference record
// come from the played games in the schedule.
void Rpi_UpdateTeamRecord(int team)
{
    if (!RpiValid(team))
        return;
    RpiRecord& r = s_records[team];
    int wins = 0, losses = 0;
    TakeRosterRecord(team, r, &wins, &losses);
    const TeamSchedule* s = Season_GetTeamSchedule(team);
    const int margin = s ? CountScheduleGames(r, *s, true) : 0;
    const int games = wins + losses;
    // Integer division drops the fraction towards zero: a total of -7 over 2 games gives -3.
    r.averageMargin = games ? ClampI16(margin / games) : 0;
    r.winPct = games ? float(wins) / float(games) : 0.0f;
}

// Averages per game, not per opponent, so a team met twice weighs twice. Unplayed games and
// opponents outside the table are left out of both sum and divisor.
float Rpi_GetOpponentsWinPct(int team)
{
    const TeamSchedule* s = RpiValid(team) ? Season_GetTeamSchedule(team) : nullptr;
    if (!s)
        return 0.0f;
    float sum = 0.0f;
    int played = 0;
    for (int i = 0; i < GameCount(*s); ++i) {
        const SeasonGame& g = s->games[i];
        if (!GamePlayed(g) || !ValidOpponent(g))
            continue;
        sum += RosterWinPct(g.opponent);
        ++played;
    }
    return played ? sum / float(played) : 0.0f;
}

// Averages the first 12 roster slots; empty ones are skipped and don't pull the average down.
float Rpi_GetAverageOverall(int team)
{
    const TeamRecord* t = RosterTeam(team);
    if (!t)
        return 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < 12; ++i)
        if (const PlayerRecord* p = t->roster[i]) {
            sum += Player_GetOverallRating(p);
            ++count;
        }
    return count ? sum / float(count) : 0.0f;
}

int Rpi_GetPollScore(int team, int kind)
{
    if (!RpiValid(team))
        return 0;
    const RpiRecord& r = s_records[team];
    if (kind == kRpiRating)
        return int(r.rpi * 10000.0f);
    // During a computation s_lastWeek is still the previous run's week, so a last week of 4 uses
    // row 5 and the first run after a reset uses row 0. Later weeks stay on the final row.
    const int w = std::clamp(s_lastWeek + 1, 0, kRpiPollWeeks - 1);
    PollWeights k = kPollWeights[w];
    // The two polls differ only here: one leans 10% more on schedule, winning percentage and
    // margin, the other on RPI and carried-over strength.
    if (kind == kRpiBroadcastPoll) {
        k.s *= 1.1f;
        k.m *= 1.1f;
    } else {
        k.r *= 1.1f;
        k.d *= 1.1f;
    }
    int p = int(r.strengthOfSchedule * k.s);
    if (r.wins || r.losses) {
        // The record is measured from .500. A losing team's shortfall grows with the games it is
        // behind: at 4-6, x is -0.1, doubled to -0.2 by the two-game gap, so a weight of 700 costs
        // about 140 points. An even record makes x zero and costs a flat quarter of the weight.
        const float x = r.winPct - 0.5f;
        if (r.wins == r.losses)
            p += int((x - 0.25f) * k.l);
        else if (r.wins < r.losses)
            p += int((x + x * float(r.losses - r.wins) * 0.5f) * k.l);
        else
            p += int(x * k.e);
    }
    const float a = Rpi_GetAverageOverall(team);
    // Each term is cut to an integer on its own, so merging them into one float sum would shift
    // scores slightly.
    return int(float(p) + a * k.o) + int(float(r.averageMargin) * k.m) +
           int(float(Rpi_GetDataStrength(team)) * k.d) + int(r.rpi * k.r) + int(r.winPct * k.s);
}

// Expects s_scores for the kind to be filled. A nonzero keepScale ranks the scores as they are,
// without a random draw, which suits scores that were scaled before.
void Rpi_RankScores(int kind, int keepScale)
{
    if (kind < 0 || kind >= kRpiKinds)
        return;
    int32_t* scores = s_scores[kind];
    if (!keepScale && kind != kRpiRating) {
        const float total = kind == kRpiBroadcastPoll ? 800.0f : 1800.0f;
        const float q = total / 30.0f;
        const int32_t top = *std::max_element(scores, scores + kRpiTeamCount);
        const uint32_t draw = uint32_t(ZkRandom_NextGlobal() % uint64_t(int(q) + 1));
        // The divisor always exceeds the top score, so the leader lands below the total. For a
        // total of 1800, q is 60; with a top of 3000 and a draw of 30, m is 3090 and the leader
        // gets 1747.
        const int32_t m = top + int32_t(q + float(draw));
        // A field of only negative scores has no scale to reach.
        if (m > 0) {
            const float factor = total / float(m);
            for (int t = 0; t < kRpiTeamCount; ++t)
                scores[t] = int32_t(float(scores[t]) * factor);
        }
    }
    int order[kRpiTeamCount];
    for (int t = 0; t < kRpiTeamCount; ++t) {
        order[t] = t;
        s_records[t].score[kind] = ClampI16(scores[t]);
    }
    // The order starts by index and the sort is stable, so equal scores rank the lower team index
    // first.
    std::stable_sort(order, order + kRpiTeamCount, [scores](int a, int b) { return scores[a] > scores[b]; });
    for (int rank = 0; rank < kRpiTeamCount; ++rank)
        s_records[order[rank]].rank[kind] = int16_t(rank);
}

void Rpi_Compute(int force)
{
    if (!BeginComputation(force, Rpi_UpdateTeamRecord))
        return;
    const bool season = Season_GetBlock() != nullptr;
    for (int t = 0; t < kRpiTeamCount; ++t) {
        RpiRecord& r = s_records[t];
        // Without a season both stay 0, and the rating is just a quarter of the winning
        // percentage.
        float owp = 0.0f, oowp = 0.0f;
        if (season) {
            owp = Rpi_GetOpponentsWinPct(t);
            const TeamSchedule* s = Season_GetTeamSchedule(t);
            float sum = 0.0f;
            int played = 0;
            for (int i = 0; s && i < GameCount(*s); ++i) {
                const SeasonGame& g = s->games[i];
                if (!GamePlayed(g) || !ValidOpponent(g))
                    continue;
                // Takes each opponent's own opponents' percentage, which includes that opponent's
                // games against this team.
                sum += Rpi_GetOpponentsWinPct(g.opponent);
                ++played;
            }
            oowp = played ? sum / float(played) : 0.0f;
        }
        // A team at .800 with opponents at .500 and their opponents at .400 gets 0.2 + 0.25 + 0.1
        // = 0.55. The strength of schedule leaves out the team's own results.
        r.rpi = 0.25f * r.winPct + 0.5f * owp + 0.25f * oowp;
        r.strengthOfSchedule = season ? 0.666f * owp + 0.333f * oowp : 0.0f;
    }
    ScoreAndRankAll();
    FinishComputation();
}

// Overwrites the scores of every scheduled game, played or not, with draws from 0 to 100, so the
// season's schedule itself changes.
void Rpi_InventTeamRecord(int team)
{
    if (!RpiValid(team))
        return;
    RpiRecord& r = s_records[team];
    auto draw = [] { return int(ZkRandom_NextGlobal() % 101u); };
    TeamSchedule* s = Season_GetTeamSchedule(team);
    const int games = s ? GameCount(*s) : 0;
    for (int i = 0; i < games; ++i) {
        s->games[i].homeScore = uint8_t(draw());
        s->games[i].awayScore = uint8_t(draw());
    }
    int wins = 0, losses = 0;
    TakeRosterRecord(team, r, &wins, &losses);
    if (games) {
        // Passes false so that every game counts, since all of them have just been given scores.
        const int margin = CountScheduleGames(r, *s, false);
        r.winPct = float(wins) / float(games);
        r.averageMargin = ClampI16(margin / games * 50);
        return;
    }
    // With no games to count, each figure is drawn separately, so the percentage need not match
    // the wins and losses. These draws replace the roster's figures taken above.
    r.winPct = float(draw()) * 0.01f;
    r.conferenceWins = uint8_t(draw());
    r.wins = uint8_t(draw());
    r.conferenceLosses = uint8_t(draw());
    r.losses = uint8_t(draw());
    r.averageMargin = 0;
}

// The counterpart of Rpi_Compute for invented records: the rating is winning percentage times
// average player rating, not the weighted formula. It shares the week stamp, so either one blocks
// the other for that week unless forced.
void Rpi_UpdateRankings(int force)
{
    if (!BeginComputation(force, Rpi_InventTeamRecord))
        return;
    for (int t = 0; t < kRpiTeamCount; ++t)
        s_records[t].rpi = s_records[t].winPct * Rpi_GetAverageOverall(t);
    ScoreAndRankAll();
    FinishComputation();
}

// Forces a final count, then stores each rating as next year's strength, 0.5 becoming 5000. The
// strength ranks are stale until the last call.
void Rpi_EndYear()
{
    Rpi_Compute(1);
    for (int t = 0; t < kRpiTeamCount; ++t)
        Rpi_SetDataStrength(t, int(s_records[t].rpi * 10000.0f));
    Rpi_RankDataStrength();
}

// Expects the records' saved scores to be in place already. Wins, margins and percentages are
// recounted, but the RPI and previous ranks are left as they are.
void Rpi_RestoreFromSave(int week)
{
    s_initialised = true;
    s_lastWeek = week;
    for (int t = 0; t < kRpiTeamCount; ++t) {
        s_records[t].team = uint16_t(t);
        Rpi_UpdateTeamRecord(t);
    }
    Rpi_RankDataStrength();
    for (int kind = 0; kind < kRpiKinds; ++kind) {
        for (int t = 0; t < kRpiTeamCount; ++t)
            s_scores[kind][t] = s_records[t].score[kind];
        // Saved scores were scaled when first computed. Scaling again would draw a new random
        // number and change them.
        Rpi_RankScores(kind, 1);
    }
}

RpiRecord* Rpi_GetTeamRecord(int team) { return RpiValid(team) ? &s_records[team] : nullptr; }

// Ranks are unique once computed, so the first match is the only one. Returns null when no team
// holds the rank.
RpiRecord* Rpi_FindByRank(int rank, int kind)
{
    if (kind < 0 || kind >= kRpiKinds)
        return nullptr;
    for (RpiRecord& r : s_records)
        if (r.rank[kind] == rank)
            return &r;
    return nullptr;
}

int Rpi_GetLastWeek() { return s_lastWeek; }
int Rpi_GetWeek() { return s_lastWeek; }
void Rpi_Rebuild(int week) { Rpi_RestoreFromSave(week); }

int Rpi_GetDataStrength(int team) { return RpiValid(team) ? DataWord(team, 6) : 0; }
int Rpi_GetSavedDataStrength(int team) { return Rpi_GetDataStrength(team); }
int Rpi_GetTeamValue(int team) { return Rpi_GetDataStrength(team); }

// Leaves the rank word untouched; call Rpi_RankDataStrength after a batch of changes. Only the low
// 16 bits are kept.
void Rpi_SetDataStrength(int team, int value)
{
    if (RpiValid(team))
        SetDataWord(team, 6, value);
}

void Rpi_SetTeamValue(int team, int value) { Rpi_SetDataStrength(team, value); }

// Before any data file, the equal strengths rank the teams by index.
[[maybe_unused]] const bool s_dataRankedAtStart = (Rpi_RankDataStrength(), true);

int Rpi_GetDataRank(int team) { return RpiValid(team) ? DataWord(team, 8) : -1; }

int Rpi_GetMaxDataStrength()
{
    int best = 0;
    for (int t = 0; t < kRpiTeamCount; ++t)
        best = std::max(best, Rpi_GetDataStrength(t));
    return best;
}

int Rpi_GetMinDataStrength()
{
    // Starts above 65535, the largest value a word can hold.
    int least = 100000;
    for (int t = 0; t < kRpiTeamCount; ++t)
        least = std::min(least, Rpi_GetDataStrength(t));
    return least;
}

void Rpi_RankDataStrength()
{
    TeamValue pairs[kRpiTeamCount];
    for (int t = 0; t < kRpiTeamCount; ++t)
        pairs[t] = {t, float(Rpi_GetDataStrength(t))};
    std::sort(pairs, pairs + kRpiTeamCount, Rpi_CompareScores);
    for (int rank = 0; rank < kRpiTeamCount; ++rank)
        SetDataWord(pairs[rank].team, 8, rank);
}

int Rpi_GetPollRank(int team, int kind)
{
    if (!RpiValid(team) || kind < 0 || kind >= kRpiKinds)
        return -1;
    return s_records[team].rank[kind];
}

// Place 0 is the leader. Returns null when the conference has no team at that place.
RpiRecord* Rpi_GetConferenceStandingTeam(int conference, int place)
{
    TeamValue teams[kRpiTeamCount];
    int count = 0;
    for (int t = 0; t < kRpiTeamCount; ++t) {
        if (TeamConference(t) != conference)
            continue;
        const RpiRecord& r = s_records[t];
        const int games = r.conferenceWins + r.conferenceLosses;
        const float conferencePct = games ? float(r.conferenceWins) / float(games) : 0.0f;
        // The conference percentage weighs ten times the overall one: 12-4 in the conference and
        // .700 overall gives 7500 + 700 = 8200.
        teams[count++] = {t, conferencePct * 10000.0f + r.winPct * 1000.0f};
    }
    if (place < 0 || place >= count)
        return nullptr;
    std::sort(teams, teams + count, Rpi_CompareStandings);
    return &s_records[teams[place].team];
}

// Without champions the field is simply the top of the RPI order. Otherwise champions enter first,
// the two lowest of them go to the play-in, and at-large teams fill the remaining direct places.
void Rpi_SelectTournamentField(int useChampions)
{
    // Brings the ranks up to date if this week has not been computed, since every sort below
    // depends on them.
    Rpi_Compute(0);
    int order[kRpiTeamCount];
    SortByRpi(order);
    if (!useChampions) {
        for (int i = 0; i < kTourneyFieldSize; ++i)
            g_TourneyField[i] = uint16_t(order[i]);
        return;
    }

    bool placed[kRpiTeamCount] = {};
    int field[kTourneyFieldSize];
    int count = 0;
    bool ivyMet = false;
    for (int t = 0; t < kRpiTeamCount && count < kRpiFieldDirect; ++t) {
        const int conference = TeamConference(t);
        if (conference == kRpiIndependents)
            continue;
        int champion = -1;
        // This conference's champion is the leader of its standings, looked up once when its first
        // team is met. Elsewhere the result byte in the coach record marks the champion.
        if (conference == kRpiIvy) {
            if (!ivyMet)
                if (const RpiRecord* best = Rpi_GetConferenceStandingTeam(kRpiIvy, 0))
                    champion = best->team;
            ivyMet = true;
        } else if (const uint8_t* coach = Coach_GetRecord(t); coach && coach[kCoachConferenceResult] == kRpiChampionResult) {
            champion = t;
        }
        if (champion >= 0 && !placed[champion]) {
            placed[champion] = true;
            field[count++] = champion;
        }
    }
    SortTeamsByRpi(field, count);

    // The two weakest champions meet in the play-in game.
    int playIn[2] = {-1, -1};
    // The field is sorted best first, so the last entry goes to slot 1 and the one before it to
    // slot 0. Both stay marked as placed, which keeps the at-large passes from picking them again.
    // With fewer than two champions a slot stays at -1.
    for (int k = 1; k >= 0 && count > 0; --k)
        playIn[k] = field[--count];
    auto atLarge = [&](bool needRecord) {
        for (int i = 0; i < kRpiTeamCount && count < kRpiFieldDirect; ++i) {
            const int t = order[i];
            // The first pass asks for at least two more wins than losses: 15-13 qualifies, 15-14
            // does not.
            if (placed[t] || (needRecord && s_records[t].wins < s_records[t].losses + 2))
                continue;
            placed[t] = true;
            field[count++] = t;
        }
    };
    atLarge(true);
    // Too few winning records (early in a season): the best of the rest fill
    // the field so that no entry is left without a team.
    atLarge(false);
    // Merges champions and at-large teams into one RPI order, so a place in the final field does
    // not show how the team got in.
    SortTeamsByRpi(field, count);
    // Play-in slots that no champion filled go to the best teams still outside the field.
    for (int k = 0; k < 2; ++k)
        if (playIn[k] < 0)
            for (int i = 0; i < kRpiTeamCount && playIn[k] < 0; ++i)
                if (!placed[order[i]]) {
                    playIn[k] = order[i];
                    placed[order[i]] = true;
                }
    for (int i = 0; i < kRpiFieldDirect; ++i)
        g_TourneyField[i] = uint16_t(field[i]);
    // Puts the better play-in team in entry 64 and the other in 65, after the direct entries.
    SortTeamsByRpi(playIn, 2);
    g_TourneyField[64] = uint16_t(playIn[0]);
    g_TourneyField[65] = uint16_t(playIn[1]);
}

int Rpi_GetFieldTeam(int index)
{
    return index >= 0 && index < kTourneyFieldSize ? g_TourneyField[index] : -1;
}
