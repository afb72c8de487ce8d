// User records and record books: win-loss records and streaks, the list
// walks, and how personal bests enter the seven top-ten books.
#include <gtest/gtest.h>

#include <string>

#include "Game/data/UserRecords.h"

namespace {

// Copies the name into a std::u16string so that EXPECT_EQ compares the characters and not
// addresses.
std::u16string Holder(int book, int place) { return RecordBook_GetHolder(book, place); }

// The records and books are global, so they are reset on both sides of each test. The tests count
// on finding the built-in holders, so User_ResetAll has to restore the books as well as the users.
class UserRecords : public ::testing::Test {
protected:
    void SetUp() override { User_ResetAll(); }
    void TearDown() override { User_ResetAll(); }

    // Fills a slot of the global array directly. The copy limit leaves the last element of the
    // name for the terminator, and inUse is what makes the list walks see the slot.
    static UserRecord* MakeUser(int index, const char16_t* name)
    {
        UserRecord* u = &g_UserRecords[index];
        ZkWString_CopyMax(u->name, name, kUserNameLength - 1);
        u->inUse = 1;
        return u;
    }
};

TEST_F(UserRecords, TheBooksStartWithTheirBuiltInHolders)
{
    // Books and places are counted from 0 in the calls, while the comments and the User_OfferBest
    // names count books from 1: User_OfferBest3 fills book 2 here and bests[2].
    EXPECT_EQ(Holder(0, 0), u"Legend");
    EXPECT_EQ(RecordBook_GetValue(0, 0), 74u);
    // In book 1 the 44 stands above the 45.
    EXPECT_EQ(RecordBook_GetValue(0, 4), 44u);
    EXPECT_EQ(RecordBook_GetValue(0, 5), 45u);
    EXPECT_EQ(Holder(6, 9), u"Trey");
    EXPECT_EQ(RecordBook_GetValue(6, 9), 4u);
    EXPECT_EQ(Holder(3, 0), u"Boards");
}

TEST_F(UserRecords, LookupsOutsideTheBooksGiveNothing)
{
    // Each pair is one step outside a single limit, with seven books of ten places.
    const int outside[][2] = {{7, 0}, {0, 10}, {-1, 0}, {0, -1}};
    for (const auto& o : outside) {
        EXPECT_EQ(RecordBook_GetValue(o[0], o[1]), 0u);
        EXPECT_EQ(Holder(o[0], o[1]), u"");
    }
}

TEST_F(UserRecords, WinsLossesAndStreaks)
{
    UserRecord* u = MakeUser(0, u"Ann");
    User_RecordWin(u);
    User_RecordWin(u);
    // A loss clears only the running streak. The longest one stays 2, and the next win starts
    // again at 1 without touching it.
    User_RecordLoss(u);
    EXPECT_EQ(u->wins, 2u);
    EXPECT_EQ(u->losses, 1u);
    EXPECT_EQ(u->winStreak, 0u);
    EXPECT_EQ(u->longestStreak, 2u);
    User_RecordWin(u);
    EXPECT_EQ(u->winStreak, 1u);
    EXPECT_EQ(u->longestStreak, 2u);
    // A null user has to be ignored; the test passes if these calls simply return.
    User_RecordWin(nullptr);
    User_RecordLoss(nullptr);
}

TEST_F(UserRecords, TheListWalksOnlyProfilesInUse)
{
    EXPECT_EQ(User_GetFirst(), nullptr);
    EXPECT_EQ(User_GetLast(), nullptr);
    EXPECT_EQ(std::u16string(User_GetName(nullptr)), u"<create new user>");
    // Slots 2 and 9 leave gaps before, between and after them, which the walks must skip in both
    // directions.
    UserRecord* a = MakeUser(2, u"Ann");
    UserRecord* b = MakeUser(9, u"Bob");
    EXPECT_EQ(User_GetFirst(), a);
    EXPECT_EQ(User_GetNext(a), b);
    EXPECT_EQ(User_GetNext(b), nullptr);
    EXPECT_EQ(User_GetLast(), b);
    EXPECT_EQ(User_GetPrev(b), a);
    EXPECT_EQ(User_GetPrev(a), nullptr);
    EXPECT_EQ(std::u16string(User_GetName(b)), u"Bob");
}

TEST_F(UserRecords, AnImprovedBestTakesItsPlaceBelowEqualValues)
{
    UserRecord* u = MakeUser(0, u"Ann");
    // Book 3 (points): 35 ties Trey's 35 and goes below him.
    User_OfferBest3(u, 35);
    EXPECT_EQ(u->bests[2], 35u);
    EXPECT_EQ(Holder(2, 3), u"Trey");
    EXPECT_EQ(Holder(2, 4), u"Ann");
    EXPECT_EQ(RecordBook_GetValue(2, 4), 35u);
    // Flush stood at place 4 and moved down one to make room for Ann.
    EXPECT_EQ(Holder(2, 5), u"Flush");
    // The tenth place dropped out.
    EXPECT_EQ(Holder(2, 9), u"Dimes");
}

TEST_F(UserRecords, AnImprovedBestReplacesTheUsersOlderEntry)
{
    UserRecord* u = MakeUser(0, u"Ann");
    User_OfferBest3(u, 30);
    ASSERT_EQ(Holder(2, 7), u"Ann");
    // The 40 goes in at place 1 and the old 30 leaves place 7, so only the holders in between move
    // down by one. Places 8 and 9 keep theirs.
    User_OfferBest3(u, 40);
    EXPECT_EQ(Holder(2, 1), u"Ann");
    EXPECT_EQ(RecordBook_GetValue(2, 1), 40u);
    int entries = 0;
    for (int p = 0; p < kRecordBookPlaces; ++p)
        entries += Holder(2, p) == u"Ann";
    EXPECT_EQ(entries, 1);
    // The places below the older entry closed up.
    EXPECT_EQ(Holder(2, 8), u"Jammer");
    EXPECT_EQ(Holder(2, 9), u"Dimes");
}

TEST_F(UserRecords, AValueThatDoesNotImproveLeavesTheBookAlone)
{
    UserRecord* u = MakeUser(0, u"Ann");
    User_OfferBest5(u, 14);
    ASSERT_EQ(Holder(4, 6), u"Ann");
    // Every later game with a lower or equal line used to enter the stored
    // best again.
    for (uint32_t v : {14u, 3u, 0u}) {
        // Only a value strictly above the stored best may touch the book; 14 against 14 is no
        // improvement.
        User_OfferBest5(u, v);
        int entries = 0;
        for (int p = 0; p < kRecordBookPlaces; ++p)
            entries += Holder(4, p) == u"Ann";
        EXPECT_EQ(entries, 1) << v;
    }
    EXPECT_EQ(u->bests[4], 14u);
    // A second entry for Ann would have pushed the last holder out of the book.
    EXPECT_EQ(Holder(4, 9), u"Handles");
}

TEST_F(UserRecords, AUserNamedLikeABuiltInHolderKeepsTheBuiltInEntry)
{
    // The user shares a name with a built-in holder, so the name alone cannot decide which older
    // entry to remove.
    UserRecord* u = MakeUser(3, u"Rip");
    User_OfferBest7(u, 6);
    User_OfferBest7(u, 11);
    // The built-in "Rip" (10) stays; only the user's own 6 moved up.
    EXPECT_EQ(Holder(6, 0), u"Rip");
    EXPECT_EQ(RecordBook_GetValue(6, 0), 11u);
    EXPECT_EQ(Holder(6, 1), u"Rip");
    EXPECT_EQ(RecordBook_GetValue(6, 1), 10u);
    EXPECT_EQ(RecordBook_GetValue(6, 9), 4u);
}

TEST_F(UserRecords, ABestBelowEveryEntryIsKeptButNotBooked)
{
    // A best of 2 is the user's first and is stored, yet it is too low for any of the ten places.
    UserRecord* u = MakeUser(0, u"Ann");
    User_OfferBest6(u, 2);
    EXPECT_EQ(u->bests[5], 2u);
    for (int p = 0; p < kRecordBookPlaces; ++p)
        EXPECT_NE(Holder(5, p), u"Ann");
    // Each book keeps its own best.
    User_OfferBest1(u, 80);
    EXPECT_EQ(u->bests[0], 80u);
    EXPECT_EQ(Holder(0, 0), u"Ann");
    EXPECT_EQ(u->bests[5], 2u);
}

TEST_F(UserRecords, ALongNameIsCutToElevenCharacters)
{
    // Filled by hand instead of through MakeUser, which would leave room for a terminator.
    // Entering the book must therefore stop at a fixed length and not search for the end of the
    // name.
    UserRecord* u = &g_UserRecords[1];
    for (int i = 0; i < kUserNameLength; ++i)
        u->name[i] = u'x';   // no terminator in the record
    u->inUse = 1;
    User_OfferBest4(u, 30);
    EXPECT_EQ(Holder(3, 0), std::u16string(11, u'x'));
}

} // namespace
