// The single-game record book: players' and teams' single-game highs and the
// fewest points a team has scored, as a new career starts them and as every
// season and tournament game may break them; and the injuries of the game in
// progress.
#include "Game/ai/Legacy/Records.h"

#include "Game/ai/Legacy/Career.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

namespace {

struct RecordDefault {
    int first;
    int count;
    int32_t values[16];
};

// The book's standing records: single-game, season and career marks; every
// other record starts at 0, and every holder at 0.
constexpr RecordDefault kDefaults[] = {
    {7, 7, {45, 8, 21, 15, 8, 8, 0}},
    {14, 7, {791, 102, 322, 226, 135, 150, 0}},
    {21, 7, {2400, 330, 1106, 743, 353, 466, 0}},
    {28, 7, {290, 39, 118, 80, 48, 42, 0}},
    {41, 1, {50}},
    {51, 8, {115, 21, 58, 31, 22, 23, 32, 50}},
    {67, 16, {91, 13, 40, 21, 10, 10, 42, 19, 19, 31, 26, 91, 20, 23, 1, 1}},
};

constexpr RecordBook DefaultBook()
{
    RecordBook book{};
    for (const RecordDefault& d : kDefaults)
        for (int i = 0; i < d.count; ++i)
            book.records[d.first + i] = d.values[i];
    return book;
}

RecordBook s_book = DefaultBook();
GameInjuryList s_injuries{};

// The line's counters in the book's order: points, three-pointers made,
// rebounds, assists, steals, blocked shots, then the unused word.
constexpr uint16_t GameRecordLine::*kCounters[kRecordLineCounters] = {
    &GameRecordLine::points, &GameRecordLine::threesMade, &GameRecordLine::rebounds, &GameRecordLine::assists,
    &GameRecordLine::steals, &GameRecordLine::blocks,     &GameRecordLine::unused0,
};

void Break(int record, int value, int holder, bool fewest)
{
    if (fewest ? value < s_book.records[record] : value > s_book.records[record]) {
        s_book.records[record] = value;
        s_book.holders[record] = holder;
    }
}

} // namespace

void Records_Reset() { s_book = DefaultBook(); }

RecordBook* Records_GetTable() { return &s_book; }

uint8_t* Career_GetDataBlock() { return reinterpret_cast<uint8_t*>(&s_book); }

void Records_RecordGame(const GameRecordLine* lines, int team)
{
    if (!lines || team < 0)
        return;
    int sums[kRecordLineCounters] = {};
    for (int j = 0; j < kRosterPlayersPerTeam; ++j)
        for (int c = 0; c < kRecordLineCounters; ++c) {
            const int value = lines[j].*kCounters[c];
            sums[c] += value;
            Break(kRecordPlayerHighs + c, value, team * kRosterPlayersPerTeam + j, false);
        }
    for (int c = 0; c < 6; ++c)
        Break(kRecordTeamHighs + c, sums[c], team, false);
    Break(kRecordTeamFewestPoints, sums[0], team, true);
}

// ---------------------------------------------------------------------------
// Injuries

void Injury_ClearAll()
{
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        if (PlayerRecord* p = Save_GetSlotPlayer(slot)) {
            p->injuryType = 0;
            p->injuryDuration = 0;
        }
    Recruit_ClearEarlyEntries();
}

void Injury_ResetGameList() { s_injuries = {}; }

int Injury_AddToGameList(int player, int kind)
{
    if (s_injuries.count < 0 || s_injuries.count >= kGameInjuryCapacity)
        return 0;
    s_injuries.entries[s_injuries.count] = {uint16_t(player), uint8_t(kind)};
    return ++s_injuries.count;
}

const GameInjuryList* Injury_GetGameList() { return &s_injuries; }

int Injury_IsLongTerm(int player)
{
    const PlayerRecord* p = Save_GetSlotPlayer(player);
    return p && p->injuryDuration > 150 ? 1 : 0;
}
