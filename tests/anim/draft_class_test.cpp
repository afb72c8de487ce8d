// The draft-class export block: its header, the entry each prospect fills
// from his record, what is left of the table (cleared) past the count, and
// the class built from the default data set's ranked prospects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/ai/Legacy/Awards.h"
#include "Game/anim/DraftClass.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "support/loaded_game_fixture.h"

namespace {

// The fixture creates the main heap afresh over this buffer for each test, so nothing taken from
// it carries over.
alignas(128) uint8_t s_heap[64 * 1024];
// Both name pointers of a made record point at these buffers, so a second MakePlayer call changes
// the names of an earlier record. The copy does not check lengths: a first name fits up to 7
// letters and a last name up to 31, which leaves one zero to end them.
alignas(4) ZkWChar s_first[8];
alignas(4) ZkWChar s_last[32];

// A player whose record bytes past the pointers are their own offsets, so
// that each entry byte tells where it came from.
PlayerRecord MakePlayer(const char16_t* first, const char16_t* last)
{
    PlayerRecord p{};
    auto* bytes = reinterpret_cast<uint8_t*>(&p);
    // Offsets are cut to a byte: the byte at offset 90 holds 90. Height and weight are set later
    // and replace the pattern at their places.
    for (uint32_t i = offsetof(PlayerRecord, unused36); i < sizeof p; ++i)
        bytes[i] = uint8_t(i);
    std::memset(s_first, 0, sizeof s_first);
    std::memset(s_last, 0, sizeof s_last);
    std::memcpy(s_first, first, std::char_traits<char16_t>::length(first) * 2);
    std::memcpy(s_last, last, std::char_traits<char16_t>::length(last) * 2);
    p.firstName = s_first;
    p.lastName = s_last;
    p.height = 0x0150;   // the low byte only is kept
    // 500 needs both of its bytes, unlike the height: the entry should hold F4 and then 01.
    p.weight = 0x01F4;
    return p;
}

class DraftClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap's past is not zero: a table taken from it must be cleared.
        std::memset(s_heap, 0xAA, sizeof s_heap);
        // The heap must exist before DraftClass_Init takes the table from it.
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        DraftClass_Init();
        block.assign(kDraftClassBlockSize, 0x5C);
    }
    // One test frees the table itself, so this call can be the second in a row.
    void TearDown() override { DraftClass_Free(); }
    const uint8_t* Entry(int i) const { return block.data() + kDraftClassHeaderSize + i * kDraftClassEntrySize; }
    uint32_t U16(uint32_t at) const { return block[at] | uint32_t(block[at + 1]) << 8; }
    std::vector<uint8_t> block;
};

TEST_F(DraftClass, TheBlockHasItsMagicVersionCountAndClearedTable)
{
    EXPECT_EQ(DraftClass_GetBlockSize(), 7030u);
    EXPECT_EQ(Save_GetImageSize(kSaveTypePlayerExport), 7030u) << "the save reserves the block";
    const PlayerRecord p = MakePlayer(u"Jo", u"Smith");
    DraftClass_Add(7, &p);
    DraftClass_Add(8, &p);
    DraftClass_WriteBlock(block.data());
    EXPECT_EQ(std::memcmp(block.data(), "ICBL", 4), 0);
    EXPECT_EQ(U16(4), 4098u);
    EXPECT_EQ(U16(6), 2u);
    EXPECT_EQ(U16(8), 0u);
    for (int i = 2; i < kDraftClassEntries; ++i)
        for (uint32_t b = 0; b < kDraftClassEntrySize; ++b)
            ASSERT_EQ(Entry(i)[b], 0) << "entry " << i << " byte " << b << " comes from the heap";
}

TEST_F(DraftClass, AnEntryTakesTheRecordsBytesAtTheirPlaces)
{
    const PlayerRecord p = MakePlayer(u"Jo", u"Smith");
    DraftClass_Add(300, &p);
    DraftClass_WriteBlock(block.data());
    const uint8_t* e = Entry(0);
    EXPECT_EQ(e[0], 'J');
    EXPECT_EQ(e[1], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(e + 2), "Smith");
    EXPECT_EQ(e[18] | e[19] << 8, 300);
    EXPECT_EQ(e[21], 0x50) << "the height's low byte";
    EXPECT_EQ(e[22] | e[23] << 8, 0x01F4);
    // (entry offset, record offset, count); the rest of the entry is 0.
    struct Run {
        // A run copies consecutive bytes: {64, 55, 7} puts record bytes 55 to 61 in entry bytes 64
        // to 70, and {71, 63, 18} goes on from record byte 63, leaving out 62.
        int at, from, count;
    } runs[] = {{20, 38, 1}, {24, 41, 1}, {25, 82, 1}, {26, 90, 1}, {27, 97, 1}, {28, 81, 1}, {29, 92, 1},
                {30, 94, 1}, {31, 95, 1}, {34, 112, 12}, {48, 89, 1}, {49, 86, 1}, {52, 106, 1}, {53, 107, 1},
                {54, 102, 1}, {56, 104, 1}, {61, 109, 1}, {62, 98, 1}, {64, 55, 7}, {71, 63, 18}};
    std::vector<bool> taken(kDraftClassEntrySize, false);
    for (int b = 0; b < 24; ++b)
        taken[size_t(b)] = true;
    for (const Run& r : runs)
        for (int k = 0; k < r.count; ++k) {
            EXPECT_EQ(e[r.at + k], uint8_t(r.from + k)) << "entry byte " << r.at + k;
            taken[size_t(r.at + k)] = true;
        }
    EXPECT_EQ(e[70], 61);
    EXPECT_EQ(e[71], 63) << "the rating at byte 62 is not exported";
    // A byte outside the runs must be 0, such as 32, 33 and 63. A newly exported field needs a run
    // in the table, or this loop reports it as a gap.
    for (uint32_t b = 0; b < kDraftClassEntrySize; ++b)
        if (!taken[b] && !(b >= 2 && b < 18)) {
            EXPECT_EQ(e[b], 0) << "gap byte " << b;
        }
}

TEST_F(DraftClass, NamesAreCutAndAnEmptyFirstNameGivesNoInitial)
{
    // The name has 20 letters for a field of 16 bytes at 2 to 17. With the number 0 in the next
    // field, a name running over would show at byte 18.
    const PlayerRecord p = MakePlayer(u"", u"Abcdefghijklmnopqrst");
    DraftClass_Add(0, &p);
    DraftClass_WriteBlock(block.data());
    const uint8_t* e = Entry(0);
    EXPECT_EQ(e[0], 0);
    EXPECT_EQ(std::memcmp(e + 2, "Abcdefghijklmno", 15), 0);
    EXPECT_EQ(e[17], 0) << "the 16th byte ends the name";
    EXPECT_EQ(e[18], 0);
}

TEST_F(DraftClass, TheTableHoldsSeventyEightProspects)
{
    PlayerRecord p = MakePlayer(u"A", u"B");
    // Each number equals its index, so entry 77 holds 77, and a later add written over it would
    // show as 99 or 5.
    for (int i = 0; i < kDraftClassEntries; ++i)
        DraftClass_Add(i, &p);
    p.lastName = nullptr;
    DraftClass_Add(99, &p);
    DraftClass_Add(5, nullptr);
    EXPECT_EQ(DraftClass_GetCount(), 78);
    DraftClass_WriteBlock(block.data());
    EXPECT_EQ(U16(6), 78u);
    EXPECT_EQ(Entry(77)[18], 77) << "the 79th did not overwrite the last";
}

TEST_F(DraftClass, WithoutATableNothingIsAddedOrWritten)
{
    DraftClass_Free();
    const PlayerRecord p = MakePlayer(u"A", u"B");
    DraftClass_Add(1, &p);
    EXPECT_EQ(DraftClass_GetCount(), 0);
    DraftClass_WriteBlock(block.data());
    // Even the header is left alone: the whole block still holds the fill from SetUp.
    EXPECT_EQ(block, std::vector<uint8_t>(kDraftClassBlockSize, 0x5C));
}

} // namespace

// ---------------------------------------------------------------------------
// The season's prospects on the default data set

namespace {

class DraftClassOfTheRoster : public LoadedGame {};

TEST_F(DraftClassOfTheRoster, TheFirstSeventyEightRankedProspectsAreExported)
{
    Awards_Compute();
    const AwardSortEntry* ranked = Awards_RankDraftPlayers();
    ASSERT_NE(ranked, nullptr);
    // The ids are copied out while the ranking still exists, since Awards_Free comes before the
    // build.
    std::vector<int> ids;
    for (int i = 0; i < kDraftClassEntries; ++i)
        ids.push_back(ranked[i].id);
    Awards_Free();

    DraftClass_Init();
    DraftClass_Build();
    EXPECT_EQ(Awards_GetVotes(0), nullptr) << "the award data are freed";
    std::vector<uint8_t> block(kDraftClassBlockSize, 0);
    DraftClass_WriteBlock(block.data());
    DraftClass_Free();
    // A ranked id may have no record in the roster. Such ids are skipped, so the exported count is
    // that of the ids found.
    int found = 0;
    for (int id : ids)
        found += Roster_FindPlayerById(id) != nullptr;
    ASSERT_GT(found, 0);
    EXPECT_EQ(block[6] | block[7] << 8, found);
    int entry = 0;
    for (int id : ids) {
        const PlayerRecord* p = Roster_FindPlayerById(id);
        if (!p)
            continue;
        // The index moves on only for ids with a record, so the entries are packed: if the second
        // ranked id has none, the third prospect is in entry 1.
        const uint8_t* e = block.data() + kDraftClassHeaderSize + entry++ * kDraftClassEntrySize;
        // The build stores the id divided by 12, so ids 300 to 311 all give 25; DraftClass_Add
        // itself keeps the number it is given.
        EXPECT_EQ(e[18] | e[19] << 8, id / 12) << "prospect " << id;
        EXPECT_EQ(e[20], uint8_t(p->position));
        if (p->lastName && p->lastName.Get()[0]) {
            EXPECT_EQ(e[2], uint8_t(p->lastName.Get()[0]));
        }
    }
}

} // namespace
