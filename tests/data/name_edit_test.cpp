// The name edit's typing, its start from a player or a user, its commit, and
// a typed name that goes through a roster save and comes back from the load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Season.h"
#include "Game/core/GameLifecycle.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ShRosterMenu.h"
#include "support/temp_disc_fixture.h"

namespace {

// Handed to the disc fixture once in SetUpTestSuite. 24 MiB is too much for a usual stack, so it
// has to be static.
alignas(128) uint8_t s_heap[24u << 20];
TempDisc s_disc;

// A null pointer becomes "<null>", since building a string from null is undefined; a comparison
// then fails with readable text.
std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// Types the text on the key grid: letters by their keys, capitals as the
// grid gives them.
void Type(char* name, const char* text)
{
    for (const char* c = text; *c; ++c) {
        int key = -1;
        // Both cases of a key are tried and the first match ends the search: 'D' is the upper
        // character of key 3. Keys that give 0 can't match, as the loop over the text stops at its
        // terminator.
        for (int k = 0; k < kNameEditDeleteKey && key < 0; ++k)
            if (ShNameEdit_KeyChar(k, 0) == *c || ShNameEdit_KeyChar(k, 1) == *c)
                key = k;
        // A fatal check inside a helper returns from the helper alone, so the calling test goes on
        // with the text typed so far.
        ASSERT_GE(key, 0) << *c;
        ShNameEdit_TypeKey(name, key, *c >= 'A' && *c <= 'Z', nullptr);
    }
}

TEST(NameEditKeys, TheGridsThirtyKeys)
{
    // The three punctuation keys give the same character in both cases. Keys without a character,
    // the one past the grid and -1 all answer 0.
    struct Case {
        int key;
        char lower, upper;
    } cases[] = {{0, 'a', 'A'},  {1, 'b', 'B'},  {25, 'z', 'Z'}, {26, '.', '.'}, {27, '-', '-'},
                 {28, '\'', '\''}, {29, 0, 0},   {30, 0, 0},     {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShNameEdit_KeyChar(c.key, 0), c.lower) << c.key;
        EXPECT_EQ(ShNameEdit_KeyChar(c.key, 1), c.upper) << c.key;
    }
}

TEST(NameEditKeys, SixteenCharactersAtMostAndDeleteStopsAtEmpty)
{
    // 16 characters and their terminator take 17 bytes; the 4 bytes behind them keep the 0x55
    // pattern and show any write past the end.
    char name[17 + 4];
    std::memset(name, 0x55, sizeof name);
    name[0] = 0;
    EXPECT_EQ(ShNameEdit_TypeKey(name, kNameEditDeleteKey, 0, nullptr), 0) << "nothing to delete";
    EXPECT_STREQ(name, "");
    // Keys 0 to 15 with upper case for the first alone. TypeKey answers 1 when it changed the name
    // and 0 when it refused.
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(ShNameEdit_TypeKey(name, i % 26, i == 0, nullptr), 1) << i;
    EXPECT_STREQ(name, "Abcdefghijklmnop");
    EXPECT_EQ(ShNameEdit_TypeKey(name, 3, 0, nullptr), 0) << "the 17th character is refused";
    EXPECT_STREQ(name, "Abcdefghijklmnop");
    EXPECT_EQ(uint8_t(name[17]), 0x55) << "nothing written past the 17 bytes";
    EXPECT_EQ(ShNameEdit_TypeKey(name, 30, 0, nullptr), 0) << "no such key";
    EXPECT_EQ(ShNameEdit_TypeKey(name, kNameEditDeleteKey, 0, nullptr), 1);
    EXPECT_STREQ(name, "Abcdefghijklmno");
}

// A small name table: counted up to its first empty name, searched without
// regard to case.
TEST(NameEditKeys, TheListCountsAndFindsInTheTable)
{
    NameEntry entries[6] = {};
    const char16_t* names[] = {u"Adam", u"Bob", u"carl", u"Dave", u"", u"Zed"};
    for (int i = 0; i < 6; ++i)
        std::memcpy(entries[i].name, names[i], (std::char_traits<char16_t>::length(names[i]) + 1) * 2);
    // The list is a global shared with the other tests. No fatal check stands between the swap and
    // the restore, so a failure can't leave it pointing at this local table.
    const NameList saved = g_FirstNameList;
    g_FirstNameList = {entries, 6, 6, 6};
    EXPECT_EQ(ShNameEdit_CountNames(0, 1000), 4) << "the empty name ends the table";
    EXPECT_EQ(ShNameEdit_CountNames(0, 2), 2);
    // The row is that of the first name not sorted before the typed text: "Ae" comes after Adam,
    // so it gives Bob's row 1, and "CARLA" passes carl and gives 3. "Dz" lies behind Dave, the
    // last counted name, so it gives -1, and so does Zed, who stands behind the empty name.
    struct Case {
        const char* typed;
        int row;
    } cases[] = {{"", 0}, {"a", 0}, {"ADAM", 0}, {"Ae", 1}, {"Carl", 2}, {"CARLA", 3}, {"dave", 3}, {"Dz", -1},
                 {"Zed", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ShNameEdit_FindName(0, c.typed), c.row) << c.typed;
    g_FirstNameList = saved;
}

// The disc and the tables are made once for the suite; the roster package, the names and the
// settings are loaded or reset for each test, so a test may change players freely.
class NameEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_disc.Start(s_heap, sizeof s_heap);
        TempDisc::UseDisc(DefaultDiscDir());
        Names_AllocTables();
        Season_AllocBuffers();
    }
    static void TearDownTestSuite() { s_disc.Stop(); }

    void SetUp() override
    {
        // A fatal failure here skips the test body, which may therefore use the roster without
        // checking it again. TearDown still runs.
        ASSERT_EQ(Game_LoadRosterPackage(1), 1);
        ASSERT_NE(g_RosterData, nullptr);
        Names_LoadAndGenerate(1);
        FrontEnd_SetUserCount(0);
        Season_Reset();
        Settings_ResetGameSettings();
        Game_ResetSideStrategySettings();
    }
    void TearDown() override
    {
        // The edit keeps the player pointer between calls. A test that ends without a commit, like
        // the one with the local record, would otherwise leave it dangling.
        ShNameEdit_SetPlayer(nullptr, 0);
        ShNameEdit_SetUser(-1);
        FrontEnd_SetUserCount(0);
        Game_UnloadRosterPackage();
        Roster_Shutdown();
    }

    static std::vector<uint8_t> RosterImage()
    {
        // Filled with zeros so that bytes the save doesn't write are equal in two images that are
        // compared whole.
        std::vector<uint8_t> image(Save_GetImageSize(kSaveTypeRoster), 0);
        EXPECT_EQ(Save_PrepareSave(image.data(), kSaveTypeRoster), 1);
        return image;
    }
};

TEST_F(NameEdit, NobodyNamedGivesNothingToEdit)
{
    ShNameEdit_SetPlayer(nullptr, 0);
    ShNameEdit_SetUser(-1);
    EXPECT_EQ(ShNameEdit_Load(), 0);
    EXPECT_EQ(ShNameEdit_Commit(), 0);
}

// A record's names of any length are narrowed into the edit's 17 bytes.
TEST_F(NameEdit, ALongRecordNameIsCutToSixteenCharacters)
{
    // 39 letters and a terminator, far over the edit's 16. The alphabet starts again after 26, but
    // the cut comes before that, at 'p'.
    ZkWChar longFirst[40], longLast[40];
    for (int i = 0; i < 39; ++i) {
        longFirst[i] = ZkWChar('a' + i % 26);
        longLast[i] = ZkWChar('A' + i % 26);
    }
    longFirst[39] = longLast[39] = 0;
    // A record outside the roster will do, because the test loads the names and never commits
    // them.
    PlayerRecord player{};
    player.id = 7;
    player.firstName = longFirst;
    player.lastName = longLast;
    ShNameEdit_SetPlayer(&player, 0);
    ASSERT_EQ(ShNameEdit_Load(), 1);
    EXPECT_STREQ(ShNameEdit_GetFirstName(), "abcdefghijklmnop");
    EXPECT_STREQ(ShNameEdit_GetLastName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(ShNameEdit_IsEditingLast(), 0);
}

TEST_F(NameEdit, AnEmptyNameIsNotCommitted)
{
    PlayerRecord* p = Save_GetSlotPlayer(42);
    ASSERT_NE(p, nullptr);
    // Copies of the text, not the pointers, so that a name overwritten in place would show as a
    // change.
    const std::u16string first = Str(p->firstName), last = Str(p->lastName);
    ShNameEdit_SetPlayer(p, 0);
    ASSERT_EQ(ShNameEdit_Load(), 1);
    // The getter gives the edit's own writable buffer. One empty name is enough to refuse the
    // commit, and the last name must then stay as it was too.
    ShNameEdit_GetFirstName()[0] = 0;
    EXPECT_EQ(ShNameEdit_Commit(), 0);
    EXPECT_EQ(Str(p->firstName), first);
    EXPECT_EQ(Str(p->lastName), last);
}

// A user's first name of one blank starts empty, so it must be typed before
// the names can be committed; the commit gives them capitals.
TEST_F(NameEdit, AUsersBlankFirstNameMustBeTyped)
{
    FrontEnd_SetUserCount(1);
    std::strcpy(FrontEnd_GetUserFirstName(0), " ");
    std::strcpy(FrontEnd_GetUserLastName(0), "Carter");
    ShNameEdit_SetUser(0);
    ASSERT_EQ(ShNameEdit_Load(), 1);
    EXPECT_STREQ(ShNameEdit_GetFirstName(), "");
    EXPECT_EQ(ShNameEdit_Commit(), 0);
    EXPECT_STREQ(FrontEnd_GetUserFirstName(0), " ");
    // The refused commit leaves the edit open: typing goes on in the same buffer and the next
    // commit succeeds without another load.
    Type(ShNameEdit_GetFirstName(), "dana");
    EXPECT_EQ(ShNameEdit_Commit(), 1);
    EXPECT_STREQ(FrontEnd_GetUserFirstName(0), "Dana");
    EXPECT_STREQ(FrontEnd_GetUserLastName(0), "Carter");
}

// The typed names go into the roster, into its save, and come back from the
// load after the names were drawn anew.
TEST_F(NameEdit, ATypedNameSurvivesTheRosterSaveAndLoad)
{
    PlayerRecord* p = Save_GetSlotPlayer(42);
    ASSERT_NE(p, nullptr);
    ShNameEdit_SetPlayer(p, 0);
    ASSERT_EQ(ShNameEdit_Load(), 1);
    char* first = ShNameEdit_GetFirstName();
    // The delete key takes one character off the end per call, so the loop ends when the first
    // byte is the terminator.
    while (first[0])
        ShNameEdit_TypeKey(first, kNameEditDeleteKey, 0, nullptr);
    Type(first, "Quill");
    char* last = ShNameEdit_GetLastName();
    while (last[0])
        ShNameEdit_TypeKey(last, kNameEditDeleteKey, 0, nullptr);
    // 14 characters, within the 16 allowed, and they include the apostrophe and hyphen keys.
    Type(last, "O'Rourke-Smith");
    ASSERT_EQ(ShNameEdit_Commit(), 1);
    EXPECT_EQ(Str(p->firstName), u"Quill");
    EXPECT_EQ(Str(p->lastName), u"O'Rourke-Smith");
    EXPECT_EQ(ShNameEdit_Load(), 0) << "the commit clears the player";

    const std::vector<uint8_t> saved = RosterImage();
    // Drawing the names again replaces the typed ones in memory. The check below proves it, so the
    // names found after the load can have come from the image alone.
    Names_LoadAndGenerate(1);
    ASSERT_NE(Str(Save_GetSlotPlayer(42)->lastName), u"O'Rourke-Smith");
    ASSERT_EQ(Save_LoadImage(saved.data(), kSaveTypeRoster), 1);
    EXPECT_EQ(Str(Save_GetSlotPlayer(42)->firstName), u"Quill");
    EXPECT_EQ(Str(Save_GetSlotPlayer(42)->lastName), u"O'Rourke-Smith");
    EXPECT_TRUE(RosterImage() == saved) << "the loaded roster saves the same image";
}

} // namespace
