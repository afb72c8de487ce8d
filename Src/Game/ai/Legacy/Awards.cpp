/*
 * Turns season statistics into award scores and finds winners by sorting. Awards_Compute has to
 * run first: it allocates the vote table and the one sort list, and without them the pickers
 * return -1, 0 or null. A pick refills the sort list with keys of its own, so the order left by
 * one pick is lost with the next. The national picks also depend on one another through the list
 * of holders. The game honours are kept apart in fixed arrays that Awards_Free does not touch.
 */
#include "Game/ai/Legacy/Awards.h"

#include <algorithm>
#include <cstdlib>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "Platform/ee/ee_console.h"

namespace {

// Awards_Compute leaves either both tables allocated or neither, and Awards_Free drops them
// together, so the pickers test just one of the two pointers.
AwardVotes* s_votes = nullptr;
AwardSortEntry* s_sort = nullptr;
// Player id holding each national award, -1 while none is picked. Awards_PickNationalAward reads
// it to keep one player from taking two.
int s_nationalHolders[NUM_INDIVIDUAL_AWARDS] = {-1, -1, -1};

// Indexed by roster player slot. The counts are 16 bits wide and go back to 0 after 65535.
uint16_t s_mvpCount[kRosterTeamPlayerSlots];
uint16_t s_playerOfGameCount[kRosterTeamPlayerSlots];
int s_lastPlayerOfGame = 0;
int s_lastTournamentMvp = 0;

// The two awards named after persons are this game's own.
const char* const kNationalNames[NUM_INDIVIDUAL_AWARDS] = {"Ransome Award", "Whitcombe Trophy",
                                                           "Mola Sports Award"};
const char* const kLeaderNames[NUM_TOP_IND_AWARDS] = {
    "Top Scorer",  "Top Defender", "Top Offensive Player",   "Top Rebounder",
    "Top Shot Blocker", "Top Assists", "Top Free Throw Shooter", "Top Three Point Shooter",
};
const char* const kConferencePlayerNames[NUM_CONFERENCE_IND_AWARDS] = {"Player of the Year",
                                                                       "Conference Newcomer"};
const char* const kConferenceTeamNames[NUM_CONFERENCE_TEAM_AWARDS] = {
    "Conference 1st Team", "Conference 2nd Team", "Conference 3rd Team"};
const char* const kAllAmericanNames[NUM_ALL_AMERICAN_AWARDS] = {"1st Team All American",
                                                                "2nd Team All American"};
const char* const kCoachNames[NUM_COACH_AWARDS] = {"Coach of the Year", "Coach of the Year"};

// An award type outside its table is a programming error.
const char* AwardName(const char* const* names, int count, int type, const char* check)
{
    // Both ends are checked, though the printed text names just the upper one. A bad type stops
    // the program instead of reading outside the table.
    if (type < 0 || type >= count) {
        scePrintf("Awards: failed check \"%s\"\n", check);
        std::abort();
    }
    return names[type];
}

const uint16_t* SeasonLine(int player)
{
    const PlayerRecord* p = Save_GetSlotPlayer(player);
    return p ? p->seasonStats.counters : nullptr;
}

int TeamConference(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    return t ? t->conference : -1;
}

// Turnovers or fouls can push a season's score below zero. Such a score is stored as 0, where a
// plain cast to unsigned would wrap it to a very high one.
uint16_t ClampScore(int value) { return uint16_t(std::clamp(value, 0, 65535)); }

// Fills the sort list with key(id) for every player and sorts it: highest
// first, equal keys by id so that one season always gives one order.
template <typename Key>
void RankPlayers(Key key)
{
    // Keys are narrowed to 16 signed bits. The vote scores run to about 10000, so even a weighted
    // or plain sum of two of them, about 20000, stays below the limit of 32767.
    for (int id = 0; id < kAwardsPlayers; ++id)
        s_sort[id] = {int16_t(key(id)), uint16_t(id)};
    std::stable_sort(s_sort, s_sort + kAwardsPlayers,
                     [](const AwardSortEntry& a, const AwardSortEntry& b) { return a.key > b.key; });
}

// The id at a place of the sorted list, or -1 where only ineligible entries
// stand.
int RankedId(int place)
{
    if (place < 0 || place >= kAwardsPlayers || s_sort[place].key == kAwardsIneligible)
        return -1;
    return s_sort[place].id;
}

// Whole-number per-game value x 100.
int PerGame(int count, int games) { return games > 0 ? count * 100 / games : 0; }

// Key for one statistical leader award. The types up to kAwardLeaderAssists ask for minutes
// played, the two shooting types for games and attempts; who falls short gets the ineligible key
// and sorts last.
int LeaderKey(int type, int id)
{
    const uint16_t* s = SeasonLine(id);
    if (!s)
        return kAwardsIneligible;
    const int g = s[PlayerStatLine::kGamesPlayed];
    if (type <= kAwardLeaderAssists) {
        if (s[PlayerStatLine::kMinutes] < kAwardsLeaderMinutes || g == 0)
            return kAwardsIneligible;
    } else {
        const int attempts = type == kAwardLeaderFreeThrows ? s[PlayerStatLine::kFreeThrowsAttempted]
                                                            : s[PlayerStatLine::kThreesAttempted];
        // Shooters need at least 21 games and more than one attempt a game on average: 30 attempts
        // in 30 games fail, 31 pass. The test also keeps the divisors of the percentages below
        // above zero.
        if (g < kAwardsShooterGames || attempts <= g)
            return kAwardsIneligible;
    }
    switch (type) {
    case kAwardLeaderScorer:
        // Multiplying by 100 before the whole-number division keeps two decimals in the order: 455
        // points in 30 games give 1516, which stands for 15.16.
        return PerGame(s[PlayerStatLine::kPoints], g);
    case kAwardLeaderDefender:
        // The defender and offensive leader use the scaled scores in the vote table, so they need
        // the values of a finished Awards_Compute rather than raw counters.
        return s_votes[id].defence;
    case kAwardLeaderOffence:
        return s_votes[id].offence;
    case kAwardLeaderRebounder:
        return PerGame(s[PlayerStatLine::kReboundsOffensive] + s[PlayerStatLine::kReboundsDefensive], g);
    case kAwardLeaderShotBlocker:
        return PerGame(s[PlayerStatLine::kBlocks], g);
    case kAwardLeaderAssists:
        return PerGame(s[PlayerStatLine::kAssists], g);
    case kAwardLeaderFreeThrows:
        return s[PlayerStatLine::kFreeThrowsMade] * 100 / s[PlayerStatLine::kFreeThrowsAttempted];
    default:
        return s[PlayerStatLine::kThreesMade] * 100 / s[PlayerStatLine::kThreesAttempted];
    }
}

void ScorePlayer(int id, int* overall, int* offence, int* defence)
{
    *overall = *offence = *defence = 0;
    const PlayerRecord* p = Save_GetSlotPlayer(id);
    // Position is stored before the early returns, so a player with too little playing time still
    // has the right one in the table.
    s_votes[id].position = p ? uint8_t(p->position) : 0;
    if (!p)
        return;
    const uint16_t* s = p->seasonStats.counters;
    const int g = s[PlayerStatLine::kGamesPlayed];
    // Whole-number minutes per game must exceed the half length setting. With a setting of 20, 620
    // minutes in 30 games give 20 and score nothing, while 630 give 21 and count.
    if (g <= 0 || s[PlayerStatLine::kMinutes] / g <= g_GameSettings.OptHalfLength)
        return;
    const auto ratio = [](int made, int attempted) { return attempted > 0 ? float(made) / float(attempted) : 0.0f; };
    const float fg = ratio(s[PlayerStatLine::kFieldGoalsMade], s[PlayerStatLine::kFieldGoalsAttempted]);
    const float ft = ratio(s[PlayerStatLine::kFreeThrowsMade], s[PlayerStatLine::kFreeThrowsAttempted]);
    const int pts = s[PlayerStatLine::kPoints], ast = s[PlayerStatLine::kAssists];
    const int blk = s[PlayerStatLine::kBlocks], stl = s[PlayerStatLine::kSteals];
    const int reb = s[PlayerStatLine::kReboundsOffensive] + s[PlayerStatLine::kReboundsDefensive];
    const int to = s[PlayerStatLine::kTurnovers], pf = s[PlayerStatLine::kFouls];
    // Season sum per game, times 150, truncated. A sum of 540.5 over 30 games becomes 2702. The
    // shooting ratios are added to the season sum, so 50 percent from the field is worth just half
    // a point there.
    const auto scale = [g](float sum) { return int(sum * 1.5f / float(g) * 100.0f); };
    *overall = scale(float(pts + ast + blk + reb + stl) + fg - float(to));
    *offence = scale(float(pts + 2 * ast) + fg + ft - float(to));
    *defence = scale(float(blk + reb + stl - pf));
}

} // namespace

void Awards_Compute()
{
    if (!s_votes)
        s_votes = static_cast<AwardVotes*>(
            ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(sizeof(AwardVotes) * kAwardsPlayers)));
    if (!s_sort)
        s_sort = static_cast<AwardSortEntry*>(
            ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(sizeof(AwardSortEntry) * kAwardsPlayers)));
    // If one of the two allocations failed, the other is given back, so no picker meets a
    // half-built state.
    if (!s_votes || !s_sort) {
        Awards_Free();
        return;
    }
    // Static because 3912 x 3 ints are a lot for a stack. ScorePlayer zeroes its three outputs
    // first, so nothing of an earlier run remains.
    static int scores[kAwardsPlayers][3];
    int best[3] = {0, 0, 0};
    for (int id = 0; id < kAwardsPlayers; ++id) {
        ScorePlayer(id, &scores[id][0], &scores[id][1], &scores[id][2]);
        for (int c = 0; c < 3; ++c)
            best[c] = std::max(best[c], scores[id][c]);
    }
    // A second pass is needed because the scale depends on the best score of the whole column.
    // With a best of 4000, a score of 1000 becomes 2500. A column without a positive score becomes
    // all zeros.
    for (int id = 0; id < kAwardsPlayers; ++id) {
        int scaled[3];
        for (int c = 0; c < 3; ++c)
            scaled[c] = best[c] > 0 ? int(float(scores[id][c]) * (float(kAwardsScoreScale) / float(best[c]))) : 0;
        s_votes[id].overall = ClampScore(scaled[0]);
        s_votes[id].offence = ClampScore(scaled[1]);
        s_votes[id].defence = ClampScore(scaled[2]);
    }
    // New scores void the earlier national picks; old holders would otherwise be passed over in
    // the new season.
    for (int& holder : s_nationalHolders)
        holder = -1;
}

// The pointer leads into the shared table: a later Awards_Compute rewrites what it shows, and
// Awards_Free ends its life.
const AwardVotes* Awards_GetVotes(int player)
{
    return s_votes && player >= 0 && player < kAwardsPlayers ? &s_votes[player] : nullptr;
}

int Awards_PickNationalAward(int type)
{
    if (!s_votes || type < 0 || type >= NUM_INDIVIDUAL_AWARDS)
        return -1;
    RankPlayers([type](int id) {
        const AwardVotes& v = s_votes[id];
        // The weights add up to 2, so both scores matter for either award. Offence 9000 with
        // defence 5000 gives about 15600 for the offence award and 12400 for the defence award.
        if (type == kAwardNationalOffence)
            return int(float(v.offence) * 1.4f + float(v.defence) * 0.6f);
        if (type == kAwardNationalDefence)
            return int(float(v.offence) * 0.6f + float(v.defence) * 1.4f);
        return int(v.overall);
    });
    for (int place = 0; place < kAwardsPlayers; ++place) {
        const int id = s_sort[place].id;
        bool holdsOther = false;
        // The type's own earlier holder does not count, so picking the same award again gives the
        // same player. With two other awards at most two places are skipped, and the award picked
        // first has first choice.
        for (int other = 0; other < NUM_INDIVIDUAL_AWARDS; ++other)
            holdsOther |= other != type && s_nationalHolders[other] == id;
        if (!holdsOther) {
            s_nationalHolders[type] = id;
            return id;
        }
    }
    return -1;
}

int Awards_PickStatLeader(int type, int place)
{
    // Unlike the other player picks, failure gives 0 here and not -1, also when no eligible player
    // stands at the place. Since 0 is a player id too, the result alone does not tell the cases
    // apart.
    if (!s_votes || type < 0 || type >= NUM_TOP_IND_AWARDS)
        return 0;
    RankPlayers([type](int id) { return LeaderKey(type, id); });
    return std::max(RankedId(place), 0);
}

int Awards_PickConferencePlayer(int type, int conference)
{
    if (!s_votes)
        return -1;
    RankPlayers([type, conference](int id) {
        const PlayerRecord* p = Save_GetSlotPlayer(id);
        // Player ids run team by team, so the division gives the team: with 12 players a team, id
        // 25 belongs to team 2.
        if (!p || TeamConference(id / kRosterPlayersPerTeam) != conference)
            return int(kAwardsIneligible);
        // Type 1, the newcomer award, is open to players in class year 1 only.
        if (type == 1 && p->classYear != 1)
            return int(kAwardsIneligible);
        return s_votes[id].offence + s_votes[id].defence;
    });
    return RankedId(0);
}

int Awards_PickConferenceTeamPlayer(int place, int conference, int position)
{
    if (!s_votes)
        return -1;
    // Place 0 is the best player at the position in the conference, place 1 the next. A place
    // beyond the eligible players gives -1.
    RankPlayers([conference, position](int id) {
        if (TeamConference(id / kRosterPlayersPerTeam) != conference || s_votes[id].position != position)
            return int(kAwardsIneligible);
        return int(s_votes[id].overall);
    });
    return RankedId(place);
}

int Awards_PickAllAmerican(int place, int position)
{
    if (!s_votes)
        return -1;
    RankPlayers([position](int id) {
        return s_votes[id].position == position ? int(s_votes[id].overall) : int(kAwardsIneligible);
    });
    return RankedId(place);
}

int Awards_PickBestTeam(int scope, int conference)
{
    // Teams are ranked in the first 326 entries of the players' sort list, which destroys any
    // player order still held there.
    if (!s_sort)
        return -1;
    for (int t = 0; t < kAwardsTeams; ++t) {
        const TeamRecord* team = Roster_GetTeam(t);
        int key = kAwardsIneligible;
        if (team && (scope == 0 || team->conference == conference)) {
            const int wins = team->seasonStats.counters[TeamStatLine::kWins];
            const int games = wins + team->seasonStats.counters[TeamStatLine::kLosses];
            // Win percentage, truncated: 24 wins and 6 losses give 80. A team without games gets 0
            // and stays eligible. Equal percentages go to the lower team number.
            key = games > 0 ? int(float(wins) / float(games) * 100.0f) : 0;
        }
        s_sort[t] = {int16_t(key), uint16_t(t)};
    }
    std::stable_sort(s_sort, s_sort + kAwardsTeams,
                     [](const AwardSortEntry& a, const AwardSortEntry& b) { return a.key > b.key; });
    return s_sort[0].key == kAwardsIneligible ? -1 : s_sort[0].id;
}

// Hands out the shared sort list itself, so it must be read before the next pick or Awards_Free.
// Players below class year 5 and empty slots stand at the end with the ineligible key, which marks
// where to stop reading.
const AwardSortEntry* Awards_RankDraftPlayers()
{
    if (!s_votes)
        return nullptr;
    RankPlayers([](int id) {
        const PlayerRecord* p = Save_GetSlotPlayer(id);
        if (!p || p->classYear < kAwardsDraftClass)
            return int(kAwardsIneligible);
        return int(Player_GetOverallRating(p) * 10000.0f);
    });
    return s_sort;
}

void Awards_Free()
{
    if (s_votes)
        ZkHeap_Free(s_votes);
    if (s_sort)
        ZkHeap_Free(s_sort);
    // Cleared pointers make a second call harmless, turn the pickers back to their empty results
    // and let Awards_Compute allocate again.
    s_votes = nullptr;
    s_sort = nullptr;
}

// ---------------------------------------------------------------------------
// Game honours

void Awards_RecordPlayerOfGame(int player)
{
    // The last player is remembered even when he is outside the roster slots; only the count needs
    // a valid index.
    s_lastPlayerOfGame = player;
    if (player >= 0 && player < kRosterTeamPlayerSlots)
        s_playerOfGameCount[player] = uint16_t(s_playerOfGameCount[player] + 1);
}

// Returns the player's new number of MVP awards, this one included, or 0 when he is outside the
// roster slots.
int Awards_RecordTournamentMvp(int player)
{
    s_lastTournamentMvp = player;
    if (player < 0 || player >= kRosterTeamPlayerSlots)
        return 0;
    s_mvpCount[player] = uint16_t(s_mvpCount[player] + 1);
    return s_mvpCount[player];
}

int Awards_GetLastPlayerOfGame() { return s_lastPlayerOfGame; }
int Awards_GetLastTournamentMvp() { return s_lastTournamentMvp; }

int Awards_GetPlayerOfGameCount(int player)
{
    return player >= 0 && player < kRosterTeamPlayerSlots ? s_playerOfGameCount[player] : 0;
}

int Awards_GetTournamentMvpCount(int player)
{
    return player >= 0 && player < kRosterTeamPlayerSlots ? s_mvpCount[player] : 0;
}

void Awards_ClearGameHonours()
{
    ZkMem_Set(s_mvpCount, 0, sizeof s_mvpCount);
    ZkMem_Set(s_playerOfGameCount, 0, sizeof s_playerOfGameCount);
    s_lastPlayerOfGame = 0;
    s_lastTournamentMvp = 0;
}

// ---------------------------------------------------------------------------
// Names

const char* Awards_GetNationalAwardName(int awardType)
{
    return AwardName(kNationalNames, NUM_INDIVIDUAL_AWARDS, awardType, "awardType < NUM_INDIVIDUAL_AWARDS");
}

const char* Awards_GetStatLeaderName(int awardType)
{
    return AwardName(kLeaderNames, NUM_TOP_IND_AWARDS, awardType, "awardType < NUM_TOP_IND_AWARDS");
}

const char* Awards_GetConferencePlayerAwardName(int awardType)
{
    return AwardName(kConferencePlayerNames, NUM_CONFERENCE_IND_AWARDS, awardType,
                     "awardType < NUM_CONFERENCE_IND_AWARDS");
}

const char* Awards_GetConferenceTeamAwardName(int awardType)
{
    return AwardName(kConferenceTeamNames, NUM_CONFERENCE_TEAM_AWARDS, awardType,
                     "awardType < NUM_CONFERENCE_TEAM_AWARDS");
}

const char* Awards_GetAllAmericanName(int awardType)
{
    return AwardName(kAllAmericanNames, NUM_ALL_AMERICAN_AWARDS, awardType, "awardType < NUM_ALL_AMERICAN_AWARDS");
}

const char* Awards_GetCoachAwardName(int awardType)
{
    return AwardName(kCoachNames, NUM_COACH_AWARDS, awardType, "awardType < NUM_COACH_AWARDS");
}
