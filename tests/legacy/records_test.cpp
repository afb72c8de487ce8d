// The single-game record book (its standing records, the highs a game
// breaks and the fewest points) and the injuries of the game being played.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Plays made-up games into the one global record table and reads back values and holders, then
// fills and empties the injury list of a game and the injury fields of a roster slot. The table
// outlives a test, so the fixture resets it before and after each one. A game test gives twelve
// lines the same counters, overwrites a few, and hands them with a team number to
// Records_RecordGame.
class RecordBookTest : public ::testing::Test {
protected:
    void SetUp() override { Records_Reset(); }
    void TearDown() override { Records_Reset(); }
    static int Record(int i) { return Records_GetTable()->records[i]; }
    static int Holder(int i) { return Records_GetTable()->holders[i]; }
    // Twelve lines in which every player has these counters.
    static void Fill(GameRecordLine* lines, int points, int threes, int rebounds, int assists, int steals,
                     int blocks)
    {
        // The first member is left at 0 because it is not one of the six counters. The casts are
        // needed, since braces refuse to narrow an int to uint16_t.
        for (int j = 0; j < 12; ++j)
            lines[j] = {0, uint16_t(points), uint16_t(threes), uint16_t(rebounds), uint16_t(assists),
                        uint16_t(steals), uint16_t(blocks)};
    }
};

TEST_F(RecordBookTest, ANewCareerStartsWithTheStandingRecords)
{
    const struct {
        int record, value;
    } cases[] = {{0, 0},     {6, 0},    {7, 45},   {8, 8},   {9, 21},   {12, 8},  {13, 0},  {14, 791},
                 {19, 150},  {21, 2400}, {26, 466}, {28, 290}, {33, 42},  {35, 0},  {41, 50}, {50, 0},
                 {51, 115},  {56, 23},  {57, 32},  {58, 50},  {59, 0},   {66, 0},  {67, 91}, {73, 42},
                 {78, 91},   {80, 23},  {81, 1},   {82, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Record(c.record), c.value) << "record " << c.record;
    for (int i = 0; i < kRecordCount; ++i)
        EXPECT_EQ(Holder(i), 0) << i;

    // The career block the save keeps is the book itself.
    int32_t seven;
    // Record 7 sits at byte 28 because the block opens with the records as four-byte integers.
    // memcpy reads it without relying on the block's alignment.
    std::memcpy(&seven, Career_GetDataBlock() + 7 * 4, 4);
    EXPECT_EQ(seven, 45);
    // A changed value gives the second reset something to undo.
    Records_GetTable()->records[7] = 99;
    Records_Reset();
    EXPECT_EQ(Record(7), 45);
}

TEST_F(RecordBookTest, AGameBreaksOnlyTheHighsItPasses)
{
    GameRecordLine lines[12];
    Fill(lines, 2, 0, 1, 1, 0, 0);
    lines[5].points = 46;        // above 45
    lines[7].rebounds = 21;      // equals the record: no new holder
    lines[9].blocks = 9;         // above 8
    Records_RecordGame(lines, 10);
    EXPECT_EQ(Record(7), 46);
    // A player's holder number is team * 12 + line, here 125. A team record holds the bare team
    // number.
    EXPECT_EQ(Holder(7), 10 * 12 + 5);
    EXPECT_EQ(Record(9), 21);
    EXPECT_EQ(Holder(9), 0);
    EXPECT_EQ(Record(12), 9);
    EXPECT_EQ(Holder(12), 10 * 12 + 9);
    EXPECT_EQ(Record(13), 0);
    EXPECT_EQ(Holder(13), 0);
    // Team points 46 + 11 x 2 = 68: no team high, no fewest.
    EXPECT_EQ(Record(51), 115);
    EXPECT_EQ(Record(57), 32);

    // The team's sums against the team highs, holder the team.
    Fill(lines, 10, 2, 5, 3, 2, 2);
    Records_RecordGame(lines, 200);
    const int sums[6] = {120, 24, 60, 36, 24, 24};
    const int highs[6] = {115, 21, 58, 31, 22, 23};
    for (int c = 0; c < 6; ++c) {
        // Each sum passes its high here (120 over 115, 24 over 21, down to 24 over 23), so team
        // 200 ends up holding all six.
        EXPECT_EQ(Record(51 + c), sums[c] > highs[c] ? sums[c] : highs[c]) << c;
        EXPECT_EQ(Holder(51 + c), sums[c] > highs[c] ? 200 : 0) << c;
    }

    // Fewer points than the fewest: the team holds it.
    Fill(lines, 2, 0, 3, 0, 0, 0);
    lines[0].points = 7;
    Records_RecordGame(lines, 33);
    // 7 + 11 x 2 = 29, which is below the standing 32.
    EXPECT_EQ(Record(57), 29);
    EXPECT_EQ(Holder(57), 33);
    // A null array of lines and a team of -1 are both accepted and leave the book as it was.
    Records_RecordGame(nullptr, 33);
    Records_RecordGame(lines, -1);
    EXPECT_EQ(Record(57), 29);
}

// ---------------------------------------------------------------------------
// Injuries

TEST(GameInjuries, TheListHoldsEightAndRefusesMore)
{
    Injury_ResetGameList();
    for (int i = 1; i <= kGameInjuryCapacity; ++i)
        EXPECT_EQ(Injury_AddToGameList(100 + i, i), i);
    // The call returns the new count, which leaves 0 free to mean that a full list took nothing.
    EXPECT_EQ(Injury_AddToGameList(999, 3), 0);
    const GameInjuryList* list = Injury_GetGameList();
    EXPECT_EQ(list->count, kGameInjuryCapacity);
    EXPECT_EQ(list->entries[7].player, 108);
    EXPECT_EQ(list->entries[7].kind, 8);
    Injury_ResetGameList();
    EXPECT_EQ(Injury_GetGameList()->count, 0);
    EXPECT_EQ(Injury_AddToGameList(5, 2), 1);
    Injury_ResetGameList();
}

class InjuryRoster : public DefaultRosterTest {};

TEST_F(InjuryRoster, AnInjuryPastASeasonIsLongTermAndASeasonStartClearsThemAll)
{
    PlayerRecord* p = Save_GetSlotPlayer(40);
    p->injuryType = 4;
    p->injuryDuration = 150;
    // The limit itself is not long term: 150 days answer 0 and 151 answer 1.
    EXPECT_EQ(Injury_IsLongTerm(40), 0);
    p->injuryDuration = 151;
    EXPECT_EQ(Injury_IsLongTerm(40), 1);
    // Slot numbers below and far beyond the roster answer 0.
    EXPECT_EQ(Injury_IsLongTerm(-1), 0);
    EXPECT_EQ(Injury_IsLongTerm(1 << 20), 0);
    Injury_ClearAll();
    EXPECT_EQ(p->injuryType, 0);
    EXPECT_EQ(p->injuryDuration, 0);
    EXPECT_EQ(Recruit_GetEarlyEntries()->count, 0);
}

} // namespace
