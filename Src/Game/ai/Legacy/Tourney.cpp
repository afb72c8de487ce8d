/*
 * Runs a knockout bracket, either a conference's or the national one, stored as one heap array
 * with the first round's slots first and the final last. Tourney_Init sets the shared globals,
 * allocates the array and seeds it; after that a slot's round and position decide where its winner
 * goes. A conference bracket takes its games from a format table, the national one from pairs of
 * field places. Games are played through the season simulator's shared work block, and their
 * scores are copied into the slot before the winner moves on. A table of team entries keeps each
 * team's wins and losses beside the bracket.
 */
#include "Game/ai/Legacy/Tourney.h"

#include <algorithm>
#include <cstdlib>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"

int32_t g_TourneyTeamCount = 0;
int32_t g_TourneyRound = 0;
int32_t g_TourneyRounds = 0;
// In a conference tournament this picks both the format row and the conference whose standings
// fill it.
int32_t g_TourneyOption = 0;
int32_t g_TourneyIsNational = 0;
int32_t g_TourneyEntryCount = 0;
int32_t g_TourneyNoRecord = 0;
BracketSlot* g_TourneyBracket = nullptr;
// Each pair holds two zero-based places in the national field, in the order of the first round's
// positions.
uint32_t g_TourneyNationalPairs[kTourneyNationalPairs][2];

// Each pair of words is a game between two conference seeds counted from 1. A 0 stands for the
// winner of a feeding game, and -1 for no game. In row 1, seeds 8 and 9 meet at round 2 position
// 0, and the winner goes to round 3 position 0, where the pair {1, 0} has seed 1 waiting.
const int32_t g_ConferenceTourneyFormats[kTourneyConferenceRows][kTourneyFormatWords] = {
    // round 2 (positions 0, 2, 4, 6)  round 3 (positions 0..3)       round 4
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 0
    { 8,  9, -1, -1, -1, -1, -1, -1,   1,  0,  5,  4,  2,  7,  3,  6,   0,  0,  0,  0}, // 1
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  4,  5,  3,  6,  2,  7,   0,  0,  0,  0}, // 2
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 3
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 4
    {-1, -1, -1, -1, -1, -1, -1, -1,   3,  6, -1, -1,  4,  5, -1, -1,   1,  0,  2,  0}, // 5
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 6
    { 6, 11,  7, 10,  8,  9, -1, -1,   1,  0,  5,  0,  2,  0,  4,  3,   0,  0,  0,  0}, // 7
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 8
    { 8,  9, -1, -1, -1, -1,  7, 10,   1,  0,  4,  5,  3,  6,  2,  0,   0,  0,  0,  0}, // 9
    { 7, 10,  8,  9, -1, -1, -1, -1,   1,  0,  6,  0,  2,  5,  3,  4,   0,  0,  0,  0}, // 10
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 11
    { 8,  9, -1, -1, -1, -1, -1, -1,   1,  0,  4,  5,  3,  6,  2,  7,   0,  0,  0,  0}, // 12
    { 0,  0,  0,  0,  0,  0,  0,  0,   0,  0,  0,  0,  0,  0,  0,  0,   0,  0,  0,  0}, // 13
    { 0,  0,  0,  0,  0,  0,  0,  0,   0,  0,  0,  0,  0,  0,  0,  0,   0,  0,  0,  0}, // 14
    { 8,  9, -1, -1, -1, -1,  7, 10,   1,  0,  4,  5,  3,  6,  2,  0,   0,  0,  0,  0}, // 15
    { 4, 13,  6, 11,  7, 10,  8,  9,   5, 12,  1,  0,  3,  0,  2,  0,   0,  0,  0,  0}, // 16
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  4,  5,  3,  6,  2,  7,   0,  0,  0,  0}, // 17
    { 6, 11,  7, 10,  8,  9, -1, -1,   1,  0,  5,  0,  2,  0,  4,  3,   0,  0,  0,  0}, // 18
    { 7, 10,  8,  9, -1, -1, -1, -1,   1,  0,  6,  0,  2,  5,  3,  4,   0,  0,  0,  0}, // 19
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 20
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 21
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 22
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 23
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 24
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 25
    { 5, 12,  6, 11,  7, 10,  8,  9,   1,  0,  4,  0,  2,  0,  3,  0,   0,  0,  0,  0}, // 26
    {-1, -1, -1, -1, -1, -1, -1, -1,   4,  5, -1, -1,  3,  6, -1, -1,   1,  0,  2,  0}, // 27
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 28
    { 6, 11,  7, 10,  8,  9, -1, -1,   1,  0,  5,  0,  2,  0,  4,  3,   0,  0,  0,  0}, // 29
    {-1, -1, -1, -1, -1, -1, -1, -1,   1,  8,  5,  4,  7,  2,  6,  3,   0,  0,  0,  0}, // 30
    { 8,  9, -1, -1, -1, -1,  7, 10,   1,  0,  4,  5,  3,  6,  2,  7,   0,  0,  0,  0}, // 31
};

namespace {

// Filled from the front without gaps; team -1 marks the first free entry and ends a search.
TourneyTeamEntry s_entries[kTourneyTeamEntries];

// Top to bottom, a region's first round plays its seed lines 1-16, 8-9,
// 5-12, 4-13, 6-11, 3-14, 7-10 and 2-15.
constexpr int kRegionOrder[8] = {0, 7, 5, 3, 2, 4, 6, 1};

// Adds up the rounds before this one: with 6 rounds, round 2 position 3 is slot 32 + 16 + 3 = 51.
int SlotIndex(int round, int position)
{
    int index = 0;
    for (int r = 0; r < round; ++r)
        index += Tourney_GetGamesInRound(r);
    return index + position;
}

// The format's pair at a conference bracket position: {-1, -1} where the
// format holds no game.
void ConferencePair(int round, int position, int32_t* first, int32_t* second)
{
    *first = *second = -1;
    if (g_TourneyOption < 0 || g_TourneyOption >= kTourneyConferenceRows || position < 0)
        return;
    const int32_t* row = g_ConferenceTourneyFormats[g_TourneyOption];
    int word = -1;
    // Round 2 words cover the even positions, so position 4 reads words 4 and 5. Option 16 also
    // has a game at position 1, whose pair is kept in words 8 and 9. Those words belong to round 3
    // position 0 as well, but that game has two feeding games and is never seeded from them.
    if (round == 2) {
        if (position % 2 == 0 && position < 8)
            word = position;
        else if (position == 1 && g_TourneyOption == 16)
            word = 8;
    } else if (round == 3 && position < 4) {
        word = 8 + 2 * position;
    } else if (round == 4 && position < 2) {
        word = 16 + 2 * position;
    } else if (round == 5 && position == 0) {
        *first = *second = 0;
        // The final has no words in the table. The zeros say that the game exists and that winners
        // fill both sides.
        return;
    }
    if (word >= 0) {
        *first = row[word];
        *second = row[word + 1];
    }
}

// Counts the games of the round before that lead here, 0 to 2. In round 0 the lookup asks for
// round -1, finds no slot and gives 0.
int FeedingGames(int round, int position)
{
    int feeding = 0;
    for (int k = 0; k < 2; ++k)
        if (Tourney_GetGameState(round - 1, 2 * position + k) != kTourneyGameNone)
            ++feeding;
    return feeding;
}

void RegisterTeam(int team)
{
    // A team is entered once, so seeding and Tourney_RegisterTeams can both offer it.
    if (team < 0 || team == kTourneyNoTeam || Tourney_FindTeamEntry(team))
        return;
    if (g_TourneyEntryCount >= kTourneyEntryLimit)
        return;
    s_entries[g_TourneyEntryCount++].team = int16_t(team);
    if (g_TourneyIsNational)
        if (uint8_t* coach = Coach_GetRecord(team))
            coach[kCoachNationalRound] = 0;
}

// Places one side of a game that has no feeding game for it.
void PlaceTeam(int& counter, int round, int position, int first)
{
    BracketSlot* slot = Tourney_GetSlot(round, position);
    int seed = 0;
    const RpiRecord* record = Tourney_PickSeedTeam(counter, &seed, round, position, first);
    // The counter moves on even when no team can be placed, so the later picks keep their own
    // places in the pairings.
    ++counter;
    if (!slot || !record)
        return;
    int16_t& team = first ? slot->teamA : slot->teamB;
    int16_t& seedOut = first ? slot->seedA : slot->seedB;
    team = int16_t(record->team);
    seedOut = int16_t(seed);
    RegisterTeam(team);
}

// Every game of the bracket with fewer than two feeding games, in order:
// visit (slot, both) gets called with both = 1 when no game feeds it.
template <typename Visit>
void ForEachSeededGame(Visit visit)
{
    for (int r = 0; r < g_TourneyRounds; ++r)
        for (int p = 0; p < Tourney_GetGamesInRound(r); ++p) {
            if (Tourney_GetGameState(r, p) == kTourneyGameNone)
                continue;
            // With one feeding game just team A is seeded, and the other side waits for the
            // winner. With two, nothing is seeded.
            const int feeding = FeedingGames(r, p);
            if (feeding < 2)
                visit(r, p, feeding == 0);
        }
}

void ClearSlots()
{
    if (!g_TourneyBracket)
        return;
    const int count = 1 << std::clamp<int>(g_TourneyRounds, 0, kTourneyMaxRounds);
    for (int i = 0; i < count; ++i) {
        BracketSlot& s = g_TourneyBracket[i];
        ZkMem_Set(&s, 0, sizeof s);
        // Zero is a valid team number and a valid score, so empty fields need their own markers.
        s.teamA = s.teamB = kTourneyNoTeam;
        s.scoreA = s.scoreB = kTourneyNoScore;
    }
}

// A team without an entry is passed over.
void CountResult(int winner, int loser)
{
    if (TourneyTeamEntry* w = Tourney_FindTeamEntry(winner))
        ++w->wins;
    if (TourneyTeamEntry* l = Tourney_FindTeamEntry(loser))
        ++l->losses;
}

int TeamConference(int team)
{
    // The -1 for an unknown team keeps two empty sides from passing as conference rivals.
    const TeamRecord* t = team == kTourneyNoTeam ? nullptr : Roster_GetTeam(team);
    return t ? t->conference : -1;
}

} // namespace

// The order matters: the round count fixes the array's size and slot numbers, and the national
// flag and the option decide which games exist, so all of them must be set before the bracket is
// seeded.
void Tourney_Init(int teamCount, int, int rounds, int option, int national)
{
    Tourney_FreeBracket();
    Rpi_Reset(1);
    rounds = std::clamp(rounds, 0, kTourneyMaxRounds);
    g_TourneyTeamCount = teamCount;
    Tourney_ResetTeamEntries();
    g_TourneyIsNational = national;
    g_TourneyRounds = rounds;
    // One slot more than needed: 6 rounds take 64 slots for 63 games.
    g_TourneyBracket = static_cast<BracketSlot*>(
        ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(sizeof(BracketSlot)) << rounds));
    g_TourneyOption = option;
    ClearSlots();
    g_TourneyRound = 0;
    // Small fields skip the early rounds. In a 6-round bracket 64 teams start in round 0, 11 teams
    // in round 2 and 8 teams in round 3.
    for (int r = 0; r < rounds; ++r)
        if (Tourney_GetRoundGameCount(r) != 0) {
            g_TourneyRound = r;
            break;
        }
    // Must come before seeding, which reads these pairs for a national bracket.
    Tourney_BuildNationalPairings();
    Tourney_SeedBracket();
    Season_BeginSimulation();
}

void Tourney_FreeBracket()
{
    if (!g_TourneyBracket)
        return;
    ZkHeap_Free(g_TourneyBracket);
    // Tourney_GetSlot tests this pointer, so after the release every lookup returns null.
    g_TourneyBracket = nullptr;
}

void Tourney_RedrawNationalField()
{
    // As the tournament's start chose it: the tournament mode ranks the
    // teams afresh and takes the best 66, a career takes its champions.
    if (FrontEnd_GetGameMode() == 11) {
        Rpi_UpdateRankings(1);
        Rpi_SelectTournamentField(0);
    } else {
        Rpi_SelectTournamentField(1);
    }
    // The old entries go first because seeding registers the new teams. The array itself and the
    // current round are kept.
    Tourney_ResetTeamEntries();
    ClearSlots();
    Tourney_BuildNationalPairings();
    Tourney_SeedBracket();
}

TourneyTeamEntry* Tourney_GetTeamEntry(int index)
{
    return index >= 0 && index < kTourneyTeamEntries ? &s_entries[index] : nullptr;
}

TourneyTeamEntry* Tourney_FindTeamEntry(int team)
{
    for (int i = 0; i < kTourneyEntryLimit && s_entries[i].team != -1; ++i)
        if (s_entries[i].team == team)
            return &s_entries[i];
    return nullptr;
}

int Tourney_GetTeamCount() { return g_TourneyTeamCount; }
int Tourney_GetRound() { return g_TourneyRound; }

void Tourney_ResetTeamEntries()
{
    ZkMem_Set(s_entries, 0, sizeof s_entries);
    // The zeroed table would otherwise read as entries for team 0.
    for (TourneyTeamEntry& e : s_entries)
        e.team = -1;
    g_TourneyEntryCount = 0;
}

int Tourney_GetGamesInRound(int round)
{
    // The bound of 31 keeps the shift below within the width of an int.
    if (round < 0 || g_TourneyRounds <= 0 || round >= 31)
        return 0;
    // Counts the bracket's positions, whether a game is held there or not: 6 rounds give 32, 16,
    // 8, 4, 2 and 1, and round 6 gives 0.
    return (1 << (g_TourneyRounds - 1)) >> round;
}

// Tells which rounds the field really needs. Here d is the number of rounds left after this one,
// and a round with d below log2 of the teams is full, with 2 to the power d games.
int Tourney_GetRoundGameCount(int round)
{
    const int t = g_TourneyTeamCount;
    const int d = g_TourneyRounds - 1 - round;
    const int levels = Tourney_Log2(t);
    if (round < 0 || d < 0)
        return 0;
    if (d < levels)
        return 1 << d;
    // A field that is no power of two needs one partial round more. For 11 teams in 6 rounds that
    // is round 2, and the result is its 8 positions, though not all need hold a game;
    // Tourney_GetGameState tells which do.
    if (d == levels && (t & (t - 1)) != 0)
        return Tourney_GetGamesInRound(round);
    return 0;
}

BracketSlot* Tourney_GetSlot(int round, int position)
{
    const int games = Tourney_GetGamesInRound(round);
    if (!g_TourneyBracket || games == 0 || position < 0 || position >= games)
        return nullptr;
    return &g_TourneyBracket[SlotIndex(round, position)];
}

int Tourney_GetGameState(int round, int position)
{
    const BracketSlot* slot = Tourney_GetSlot(round, position);
    if (!slot)
        return kTourneyGameNone;
    if (!g_TourneyIsNational) {
        // Slots exist for every position, so a conference bracket has to ask its format whether a
        // game is held there.
        int32_t first, second;
        ConferencePair(round, position, &first, &second);
        if (first == -1)
            return kTourneyGameNone;
    }
    if (slot->teamA == kTourneyNoTeam && slot->teamB == kTourneyNoTeam)
        return kTourneyGameTeamsUnknown;
    // One known team is enough to count as unplayed. A score below the marker, 0 included, means
    // played.
    return slot->scoreA < kTourneyNoScore ? kTourneyGamePlayed : kTourneyGameUnplayed;
}

void Tourney_SeedBracket()
{
    // One counter runs through the whole bracket, because the national picks depend on how many
    // sides were placed before.
    int counter = 0;
    ForEachSeededGame([&](int r, int p, bool both) {
        PlaceTeam(counter, r, p, 1);
        if (both)
            PlaceTeam(counter, r, p, 0);
    });
}

void Tourney_RegisterTeams()
{
    ForEachSeededGame([](int r, int p, bool both) {
        const BracketSlot* slot = Tourney_GetSlot(r, p);
        RegisterTeam(slot->teamA);
        if (both)
            RegisterTeam(slot->teamB);
    });
}

// Finds the team for one open side and its zero-based seed. The national bracket goes by the
// counter alone, a conference one by the format's pair for this round and position.
RpiRecord* Tourney_PickSeedTeam(int counter, int* seed, int round, int position, int first)
{
    if (g_TourneyIsNational) {
        int rank = -1;
        if (counter >= 0 && counter < 2 * kTourneyNationalPairs)
            rank = int(g_TourneyNationalPairs[counter / 2][counter % 2]);
        // Counter 5 is the second side of pair 2, which holds 16 and 47, so the seed is 47. A
        // counter outside the pairs leaves -1.
        if (seed)
            *seed = rank;
        return Rpi_GetTeamRecord(Rpi_GetFieldTeam(rank));
    }
    int32_t a, b;
    ConferencePair(round, position, &a, &b);
    const int value = first ? a : b;
    if (seed)
        *seed = value - 1;
    // The format counts seeds from 1, the standings from 0. If the conference has no team at that
    // place, the ranking at the counter's value supplies one.
    if (RpiRecord* standing = Rpi_GetConferenceStandingTeam(g_TourneyOption, value - 1))
        return standing;
    return Rpi_FindByRank(counter, 0);
}

int Tourney_FindTeam(int team)
{
    int found = 0;
    ForEachSeededGame([&](int r, int p, bool both) {
        const BracketSlot* slot = Tourney_GetSlot(r, p);
        if (slot->teamA == team || (both && slot->teamB == team))
            found = 1;
    });
    return found;
}

// Needs the slot's scores to be in place. Positions 4 and 5 both lead to position 2 of the next
// round; the final has no parent, and its winner stays where it is.
void Tourney_AdvanceWinner(int round, int position)
{
    const BracketSlot* slot = Tourney_GetSlot(round, position);
    BracketSlot* parent = Tourney_GetSlot(round + 1, position / 2);
    if (!slot || !parent)
        return;
    const bool aWon = slot->scoreB < slot->scoreA;
    const int16_t team = aWon ? slot->teamA : slot->teamB;
    const int16_t seed = aWon ? slot->seedA : slot->seedB;
    if (parent->teamA == kTourneyNoTeam && parent->teamB == kTourneyNoTeam) {
        parent->teamA = team;
        parent->seedA = seed;
        return;
    }
    // The better seed (the smaller value) stands as team A; a winner of
    // the same seed takes team A from the team that waited there.
    if (parent->seedA < seed) {
        parent->teamB = team;
        parent->seedB = seed;
    } else {
        // The waiting team must be copied to side B before side A is overwritten. If seed 7 waits
        // and seed 0 arrives, seed 7 moves to B.
        parent->teamB = parent->teamA;
        parent->seedB = parent->seedA;
        parent->teamA = team;
        parent->seedA = seed;
    }
}

// Plays and records the game but does not move the winner on; Tourney_SimulateGame adds that step.
void Tourney_PlaySlotGame(BracketSlot* slot)
{
    if (!slot)
        return;
    const int a = slot->teamA;
    const int b = slot->teamB;
    // Loads the current period length and foul limit into the work block before each game.
    Season_BeginSimulation();
    Season_PrepareSimSide(0, a);
    Season_PrepareSimSide(1, b);
    Season_SimulateToWins(&g_SeasonGameWork, a, b, kTourneySeriesWins);
    Season_CheckSimInjury(a, 0);
    Season_CheckSimInjury(b, 1);
    const int scoreA = g_SeasonGameWork.box[0].points;
    const int scoreB = g_SeasonGameWork.box[1].points;
    // The cap stays one below the marker, since a score equal to it would make the game read as
    // unplayed.
    slot->scoreA = uint16_t(std::clamp(scoreA, 0, kTourneyNoScore - 1));
    slot->scoreB = uint16_t(std::clamp(scoreB, 0, kTourneyNoScore - 1));
    const bool aWon = scoreB < scoreA;
    if (aWon)
        CountResult(a, b);
    else
        CountResult(b, a);
    Season_RecordTourneySimGame(a, b);
    Season_RecordSimSideStats(0, a, aWon ? 1 : 0);
    Season_RecordSimSideStats(1, b, aWon ? 0 : 1);
}

void Tourney_SimulateGame(int round, int position)
{
    BracketSlot* slot = Tourney_GetSlot(round, position);
    if (!slot)
        return;
    Tourney_PlaySlotGame(slot);
    Tourney_AdvanceWinner(round, position);
}

// Returns 1 in the last round and leaves the round as it is, otherwise 0 after moving on.
int Tourney_AdvanceRound()
{
    if (g_TourneyRound >= g_TourneyRounds - 1)
        return 1;
    ++g_TourneyRound;
    return 0;
}

int Tourney_RateSlotIntensity(const BracketSlot* slot)
{
    if (!slot)
        return 2;
    const int gap = std::abs(slot->seedA - slot->seedB);
    const int round = g_TourneyRound;
    int level = 2;
    if (g_TourneyIsNational) {
        // A play-in game keeps the base level of 2, but the conference and seed additions below
        // still apply to it.
        if (Settings_GetGameOccasion() != kTourneyPlayInOccasion) {
            if (round >= 5)
                level = 5;
            else if (round >= 3)
                level = 4;
            else if (round >= 1)
                level = 3;
        }
        const int conference = TeamConference(slot->teamA);
        if (conference >= 0 && conference == TeamConference(slot->teamB) && round <= 2)
            ++level;
        // National seeds are places in the whole field, so the gaps are wide. In the first round
        // the 8-9 games differ by at most 7 (places 28 and 35) and miss this, while every other
        // game has a gap of 9 or more.
        if (gap >= 8)
            ++level;
    } else {
        // Conference rounds keep their place in the bracket's numbering, so the final, round 5,
        // starts from 4.
        if (round >= 5)
            level = 4;
        else if (round >= 3)
            level = 3;
        if (gap >= 6)
            ++level;
    }
    return std::min(level, kTourneyMaxIntensity);
}

void Tourney_SetSlotIntensity(BracketSlot* slot)
{
    // The level is ORed in, so the intensity bits must still be zero, as ClearSlots leaves them.
    if (slot)
        slot->flags = uint8_t(slot->flags | Tourney_RateSlotIntensity(slot) << kBracketSlotIntensityShift);
}

int Tourney_GetGameIntensity()
{
    const int phase = FrontEnd_GetCareerPhase();
    if (phase != 2 && phase != 3)
        return 2;
    const int level = Tourney_GetCurrentSlotByte9() >> kBracketSlotIntensityShift;
    // A level of 0 means that none was set for the slot, and it reads as the base level.
    return level ? level : 2;
}

// Rounds down: 64 gives 6, 11 gives 3 and 1 gives 0. Zero or less gives -1, which
// Tourney_GetRoundGameCount turns into no games.
int Tourney_Log2(int n)
{
    int log = -1;
    for (; n >= 1; n >>= 1)
        ++log;
    return log;
}

// Deals the 64 field places to four regions of eight games. Each pair adds up to 63, so the best
// place meets the worst: region 0 opens with 0 against 63, region 1 with 1 against 62 at pair 8.
void Tourney_BuildNationalPairings()
{
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 8; ++k) {
            uint32_t* pair = g_TourneyNationalPairs[8 * q + kRegionOrder[k]];
            pair[0] = uint32_t(q + 4 * k);
            pair[1] = uint32_t(63 - q - 4 * k);
        }
}
