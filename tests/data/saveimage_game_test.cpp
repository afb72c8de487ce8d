// Whole save images on the default roster: the settings and game-data
// images, their round trip byte for byte, and the checks that a damaged
// image changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/GameLifecycle.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/online/GameOnline.h"
#include "Game/screens/FrontEndState.h"
#include "Game/shell/Shell.h"
#include "support/temp_disc_fixture.h"

namespace {

// 24 MB of working memory in static storage, aligned to 128 bytes. The suite hands it to s_disc
// once and the tests then share it.
alignas(128) uint8_t s_heap[24u << 20];

// A null string becomes the text "<null>", so a comparison fails with a readable message instead
// of building a std::u16string from a null pointer.
std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// Reads a little-endian word: the bytes FE FF give 0xFFFE. The caller must leave at least two
// bytes from at, because operator[] does no range check.
uint32_t U16(const std::vector<uint8_t>& v, uint32_t at) { return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8; }
// Writes the low byte first and drops whatever lies above bit 15, which lets PutU32 pass its whole
// value for the low half.
void PutU16(std::vector<uint8_t>& v, uint32_t at, uint32_t x)
{
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
void PutU32(std::vector<uint8_t>& v, uint32_t at, uint32_t x)
{
    PutU16(v, at, x);
    PutU16(v, at + 2, x >> 16);
}

// Where two images first differ, for a readable failure.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // The sizes are compared first so that the loop can index both vectors with the same i. Equal
    // images give an empty string, which is what the tests compare with.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " + std::to_string(b[i]);
    return "";
}

// Saves the current global state as an image of the given type. The buffer starts as 0xAA, so a
// byte that the save never writes shows up as 170 and cannot pass for a zero. A refused save is
// recorded as a failure, but the buffer is still returned.
std::vector<uint8_t> Image(int type)
{
    std::vector<uint8_t> image(Save_GetImageSize(type), 0xAA);
    EXPECT_EQ(Save_PrepareSave(image.data(), type), 1);
    return image;
}

TempDisc s_disc;

class SaveImages : public ::testing::Test {
protected:
    // Runs once for the whole suite: the heap and disc are started before the name tables and
    // season buffers are allocated. What changes from test to test is put back in SetUp instead.
    static void SetUpTestSuite()
    {
        s_disc.Start(s_heap, sizeof s_heap);
        TempDisc::UseDisc(DefaultDiscDir());
        Names_AllocTables();
        Season_AllocBuffers();
    }
    static void TearDownTestSuite() { s_disc.Stop(); }

    // The state under test is global, so each test first loads the roster package again and resets
    // settings, hot keys, front end, season, bracket, recruits and challenge users. The ASSERT
    // lines end the setup early if there is no roster to work on.
    void SetUp() override
    {
        ASSERT_EQ(Game_LoadRosterPackage(1), 1);
        ASSERT_NE(g_RosterData, nullptr);
        Names_LoadAndGenerate(1);
        Settings_ResetGameSettings();
        Game_ResetSideStrategySettings();
        Playbook_ResetAllHotkeys();
        FrontEnd_SetRosterState(0);
        FrontEnd_SetGameMode(0);
        FrontEnd_SetUserCount(0);
        Season_Reset();
        Tourney_FreeBracket();
        Recruit_FreeData();
        Challenge_ResetUsers();
        // Zeroes every byte of the user records, links and data included, so that nothing an
        // earlier test wrote into a slot can reach the next settings image.
        std::memset(g_ChallengeUsers, 0, sizeof g_ChallengeUsers);
    }
    void TearDown() override
    {
        FrontEnd_SetGameMode(0);
        FrontEnd_SetUserCount(0);
        Game_UnloadRosterPackage();
        Roster_Shutdown();
    }

    // A state with something in every block of the game-data image.
    void FillCareerState()
    {
        // The two names probe the name alphabet. The hyphen and apostrophe have codes of their own
        // and come back, while the digit and the accented letter do not and return as question
        // marks.
        Names_SetFirstName(u"Zed-o'Neil", 10);
        Names_SetLastName(u"Qx9\u00e4b", 11);
        PlayerRecord* p = Save_GetSlotPlayer(20);
        p->appearance[PlayerAppearanceIndex(81)] = 0xFF;   // hair style -1
        p->appearance[PlayerAppearanceIndex(86)] = 0xFF;   // shades -1
        // Stored as the byte 236, which reads back as -20 through int8_t. It checks that a
        // negative value keeps its bit pattern in the packed record.
        p->appearance[PlayerAppearanceIndex(112)] = uint8_t(-20);
        p->appearance[PlayerAppearanceIndex(123)] = 43;
        // 300 does not fit in a byte. The image keeps only the low eight bits here, 300 & 0xFF =
        // 44, unlike the ranking counter below, which stops at 255.
        p->seasonStats.counters[0] = 300;
        p->seasonStats.counters[1] = 1234;
        if (PlayerRecord* created = Roster_FindFreeCreatedPlayer()) {
            Roster_InitCreatedPlayer(created);
            Roster_SetCreatedFirstName(created, u"Max");
            Roster_SetCreatedLastName(created, u"Power");
        }
        Growth_GetPlayerValues(5)[3] = 32;
        Growth_GetPlayerValues(5)[16] = 12;

        // The schedule has to be loaded before the block is asked for, since the block is null
        // while no schedule is present. The ASSERT that follows leaves only this helper when it
        // fails.
        Season_LoadSchedule(-1);
        SeasonBlock* s = Season_GetBlock();
        ASSERT_NE(s, nullptr);
        s->header = {3, 4, 500, 600, 700};
        s->teams[3].gameCount = 2;
        s->teams[3].games[1] = {3, 250, 17, 5, 30, 77, 64, 0x81};
        g_SeasonWeek = 6;
        // A bracket of six rounds, 64 being 2 to the 6th. The indexes 64 and 65 written below lie
        // just past those 64, so the entries after them are covered by the round trip too.
        Tourney_Init(64, 0, 6, 2, 1);
        g_TourneyRound = 3;
        g_TourneyField[65] = 321;
        // The value 0x12345678 lands in unused12. A field with that name still has to survive, so
        // it gets a pattern in which each byte differs.
        g_TourneyBracket[63] = {1, 2, 3, 4, 5, 6, 0x12345678u, 9, {}};
        Tourney_GetTeamEntry(64)->wins = 4;
        Tourney_GetTeamEntry(64)->players[11][15] = 200;
        Tourney_GetTeamEntry(0)->players[0][1] = 2000;
        Recruit_BuildProspectTeams();
        Recruit_GetProspect(143)[61] = 0x5A;
        Recruit_GetProspect(0)[32] = 'J';
        // Touches 14 teams, 0, 25 and so on up to 325, instead of all of them. The first coach
        // byte holds t cut to eight bits, so team 300 gets 44, and the ranking value is 4000 + t,
        // so team 25 gets 4025.
        for (int t = 0; t < 326; t += 25) {
            Coach_GetRecord(t)[0] = uint8_t(t);
            Coach_GetRecord(t)[1] = 0xC1;
            Coach_GetTeamRecord(t)[13] = 0x33;
            RpiRecord* rpi = Rpi_GetTeamRecord(t);
            rpi->worstRank = 9;
            rpi->previousRank[2] = 300;   // kept as 255
            rpi->score[2] = 0x34;
            Rpi_SetTeamValue(t, 4000 + t);
        }
        Rpi_Rebuild(4);
        Roster_GetTeam(9)->seasonStats.counters[TeamStatLine::kWins] = 12;
        Career_GetDataBlock()[663] = 0x99;
        ShTournamentBracket_GetState()[115] = 0x77;
        Tourney_SetScreenWord(13);
        Season_SetYear(2);

        FrontEnd_SetGameMode(2);
        FrontEnd_SetCareerPhase(3);
        FrontEnd_SetUserCount(2);
        std::strcpy(FrontEnd_GetUserFirstName(1), "Coach");
        std::strcpy(FrontEnd_GetUserLastName(1), "Carter");
        FrontEnd_SetUserTeam(1, 12);
        FrontEnd_SetUserCoach(1, 77);
        FrontEnd_SetUserActionsLeft(1, 3);
        // The playbook name in the user's hot keys decides which playbook table receives them on
        // load. The season test looks them up again under "GEN".
        PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(1);
        std::strcpy(keys->playbook, "GEN");
        std::strcpy(keys->offense[2], "Weave");
        std::strcpy(keys->defense[1], "Box-1 Zone");
        FrontEnd_GetUserRecordA(1)[0] = 1;
        Roster_GetTeam(12)->lineups[5][4] = 1234;
        Team_SetEditPoints(339, 77);
        // The second pair holds the scores. -1 is there to show that a negative score comes back
        // with its sign.
        g_PlayInGame = {{10, 20}, {-1, 55}, 1, 0};
        g_MainMenuSel3 = 5;
        g_GameSettings.GameSpeed = 2;
        Awards_RecordPlayerOfGame(31);
    }
};

// ---------------------------------------------------------------------------

TEST_F(SaveImages, TheTypeIsToldByTheImageSize)
{
    // The four game types differ in size by one byte each, 478198 to 478201, which is enough to
    // tell them apart from the size alone.
    struct Case {
        int type;
        uint32_t size;
        const char16_t* name;
        const char16_t* list;
        const char16_t* article;
    } cases[] = {
        {0, 4716, u"Settings", u"Settings", u"Settings"},
        {1, 7030, u"Player Export", u"Player Export List", u"a Player Export List"},
        {2, 478198, u"Roster", u"Roster", u"a Roster"},
        {3, 478199, u"Season", u"Season", u"a Season"},
        {4, 478200, u"Tournament", u"Tournament", u"a Tournament"},
        {5, 478201, u"Legacy", u"Legacy", u"a Legacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Save_GetImageSize(c.type), c.size);
        EXPECT_EQ(Save_GetTypeFromSize(c.size), c.type);
        EXPECT_EQ(Str(Save_GetTypeName(c.type)), c.name);
        EXPECT_EQ(Str(Save_GetTypeListName(c.type)), c.list);
        EXPECT_EQ(Str(Save_GetTypeArticleName(c.type)), c.article);
    }
    // One byte less than a roster image matches no type, and neither does an empty file. The match
    // is exact, not a range.
    EXPECT_EQ(Save_GetTypeFromSize(478197), kSaveTypeDamaged);
    EXPECT_EQ(Save_GetTypeFromSize(0), kSaveTypeDamaged);
    EXPECT_EQ(Str(Save_GetTypeName(6)), u"Damaged");
    EXPECT_EQ(Str(Save_GetTypeListName(6)), u"Bug!");
    EXPECT_EQ(Str(Save_GetTypeName(7)), u"");
    EXPECT_EQ(Save_GetImageSize(6), 0u);
    // Types outside 0 to 5 have no image size and must be refused with 0, so a single byte is
    // enough of a buffer for both calls.
    uint8_t byte = 0;
    EXPECT_EQ(Save_PrepareSave(&byte, 6), 0);
    EXPECT_EQ(Save_LoadImage(&byte, -1), 0);
}

// A season saved, the state changed, the save loaded: saving again gives the
// same bytes, and every byte the format leaves is 0.
TEST_F(SaveImages, AGameImageComesBackByteForByte)
{
    FillCareerState();
    const std::vector<uint8_t> a = Image(kSaveTypeSeason);
    // The bytes after the game data are what makes one type longer than another. Image fills the
    // buffer with 0xAA, so a zero here proves that the save cleared them.
    for (uint32_t i = kSaveGameDataSize; i < a.size(); ++i)
        EXPECT_EQ(a[i], 0) << "the file's tail";
    EXPECT_EQ(a[51], 0) << "a packed player's last byte";
    EXPECT_EQ(a[kSaveOffProspectFlag + 1], 0);

    // Everything the image holds goes another way.
    Names_LoadAndGenerate(1);
    Save_GetSlotPlayer(20)->weight = 1;
    Save_GetSlotPlayer(4000)->ratings[3] = 2;
    // This word is changed after the save and checked after the load. It is still 77 then, which
    // shows that the load leaves alone a counter the image does not carry.
    Save_GetSlotPlayer(3)->seasonStats.counters[1] = 77;
    Growth_GetPlayerValues(5)[3] = 4;
    // With the schedule, bracket and recruit data gone, the load has to create them again and not
    // just overwrite what is there.
    Season_Reset();
    Tourney_FreeBracket();
    Recruit_FreeData();
    Coach_GetRecord(0)[1] = 0;
    FrontEnd_SetGameMode(0);
    FrontEnd_SetUserCount(0);
    Team_SetEditPoints(339, 1);
    g_PlayInGame = {{0, 0}, {0, 0}, 0, 0};
    Roster_GetTeam(9)->seasonStats.counters[TeamStatLine::kWins] = 0;
    // An empty roster entry must be filled with a player pointer again from what the image holds.
    Roster_GetTeam(40)->roster[3] = nullptr;

    ASSERT_EQ(Save_LoadImage(a.data(), kSaveTypeSeason), 1);
    // The second save is compared with the first, which covers fields not checked one by one
    // below. Values that lost something the first time are stable from then on: 300 became 44 or
    // 255, and an unknown letter became a question mark, which is again saved as code 0.
    const std::vector<uint8_t> b = Image(kSaveTypeSeason);
    EXPECT_EQ(FirstDifference(a, b), "");

    // What came back.
    EXPECT_EQ(Str(Save_GetSlotPlayer(10)->firstName), u"Zed-o'Neil");
    EXPECT_EQ(Str(Save_GetSlotPlayer(11)->lastName), u"Qx??b") << "no digits or accents in the name alphabet";
    const PlayerRecord* p = Save_GetSlotPlayer(20);
    EXPECT_EQ(p->appearance[PlayerAppearanceIndex(81)], 0xFF);
    EXPECT_EQ(int8_t(p->appearance[PlayerAppearanceIndex(112)]), -20);
    EXPECT_EQ(p->appearance[PlayerAppearanceIndex(123)], 43);
    EXPECT_EQ(p->seasonStats.counters[0], 300 & 0xFF);
    EXPECT_EQ(Save_GetSlotPlayer(3)->seasonStats.counters[1], 77) << "word 1 is not in the image";
    EXPECT_EQ(Growth_GetPlayerValues(5)[3], 32);
    ASSERT_NE(Season_GetBlock(), nullptr);
    EXPECT_EQ(Season_GetBlock()->teams[3].games[1].opponent, 250);
    EXPECT_EQ(Season_GetBlock()->teams[3].games[1].flags, 0x81);
    EXPECT_EQ(Season_GetBlock()->header.weekCount, 700);
    ASSERT_NE(g_TourneyBracket, nullptr);
    EXPECT_EQ(g_TourneyRounds, 6);
    EXPECT_EQ(g_TourneyRound, 3);
    EXPECT_EQ(g_TourneyBracket[63].unused12, 0x12345678u);
    EXPECT_EQ(g_TourneyField[65], 321);
    EXPECT_EQ(Tourney_GetTeamEntry(64)->players[11][15], 200);
    EXPECT_EQ(Rpi_GetTeamRecord(25)->previousRank[2], 255) << "a counter of 300 is kept as one byte";
    EXPECT_EQ(Rpi_GetTeamValue(25), 4025);
    EXPECT_EQ(Rpi_GetWeek(), 4);
    EXPECT_EQ(Coach_GetRecord(0)[1], 0xC1);
    // The record holds uint8_t(0) and then 0xC1 for team 0. In the image 0xC1 comes first, and the
    // load swaps the pair back, as the line above confirms.
    EXPECT_EQ(a[kSaveOffCoaches + 0], 0xC1) << "the image holds the first two bytes swapped";
    EXPECT_EQ(Roster_GetTeam(9)->seasonStats.counters[TeamStatLine::kWins], 12);
    EXPECT_NE(Roster_GetTeam(40)->roster[3].Get(), nullptr);
    EXPECT_EQ(FrontEnd_GetUserCount(), 2);
    EXPECT_STREQ(FrontEnd_GetUserLastName(1), "Carter");
    EXPECT_EQ(FrontEnd_GetUserCoach(1), 77);
    EXPECT_EQ(Roster_GetTeam(12)->lineups[5][4], 1234);
    EXPECT_EQ(Team_GetEditPoints(339), 77);
    EXPECT_EQ(g_PlayInGame.scores[0], -1);
    EXPECT_EQ(g_PlayInGame.scores[1], 55);
    EXPECT_EQ(g_MainMenuSel3, 5);
    EXPECT_EQ(Awards_GetLastPlayerOfGame(), 31);
    // A user's hot keys go into the table of his playbook.
    EXPECT_STREQ(Playbook_GetOffensePlayName("GEN", 2), "Weave");
    EXPECT_STREQ(Playbook_GetDefenseSetName("GEN", 1), "Box-1 Zone");
}

// A created slot without a first name is saved as the marker alone and comes
// back without names, with the id 0xFFFF.
TEST_F(SaveImages, AnEmptyCreatedSlotIsOnlyItsMarker)
{
    const std::vector<uint8_t> a = Image(kSaveTypeRoster);
    // Slot 4077 on the default roster, where no player has been created. The word at offset 2,
    // where a used slot keeps its first-name index, holds the marker 0xFFFE instead.
    const uint32_t at = kSaveOffPlayers + (4056 + 21) * kSavePackedPlayerSize;
    EXPECT_EQ(U16(a, at + 2), 0xFFFEu);
    for (uint32_t i = 4; i < kSavePackedPlayerSize; ++i)
        EXPECT_EQ(a[at + i], 0);
    PlayerRecord* slot = Save_GetSlotPlayer(5521);
    const uint16_t weight = slot->weight;
    // A record made by hand: FE FF at offset 2 is the marker in little-endian order. The 0x55
    // after it is body data that the unpacking must ignore, so the weight read beforehand has to
    // stay the same.
    uint8_t record[kSavePackedPlayerSize] = {};
    record[2] = 0xFE;
    record[3] = 0xFF;
    record[4] = 0x55;
    ASSERT_EQ(Save_UnpackPlayer(5521, record), 1);
    EXPECT_EQ(slot->id, 0xFFFF);
    EXPECT_EQ(slot->firstName.Get(), nullptr);
    EXPECT_EQ(slot->lastName.Get(), nullptr);
    EXPECT_EQ(slot->weight, weight) << "its body is not read";
}

TEST_F(SaveImages, WithoutAScheduleOrBracketTheLoadLeavesNone)
{
    Season_LoadSchedule(-1);
    // The schedule is dropped just before the save, and SetUp has already freed the bracket, so
    // the image records neither. Both presence bytes are then expected to be 0.
    const std::vector<uint8_t> a = [] {
        Season_Reset();
        return Image(kSaveTypeRoster);
    }();
    EXPECT_EQ(a[kSaveOffSchedule], 0);
    EXPECT_EQ(a[kSaveOffTourney], 0);
    // A schedule and a bracket of three rounds are set up again so that the load has something to
    // remove. Without this step the null checks below would pass even if the load did nothing.
    Season_LoadSchedule(-1);
    Tourney_Init(8, 0, 3, 0, 0);
    ASSERT_EQ(Save_LoadImage(a.data(), kSaveTypeRoster), 1);
    EXPECT_EQ(Season_GetBlock(), nullptr);
    EXPECT_EQ(g_TourneyBracket, nullptr);
    EXPECT_EQ(g_SeasonWeek, 0);
}

// Counts and indexes that the program could not hold make the image damaged:
// it is refused and nothing changes.
TEST_F(SaveImages, ADamagedGameImageChangesNothing)
{
    FillCareerState();
    const std::vector<uint8_t> a = Image(kSaveTypeLegacy);
    // The untouched image has to pass first. Only then can each refusal below be put down to the
    // single value that was changed.
    ASSERT_EQ(Save_ValidateImage(a.data(), kSaveTypeLegacy), 1);
    const uint32_t fe = kSaveOffFrontEnd;
    const uint32_t player = kSaveOffPlayers + 100 * kSavePackedPlayerSize;
    // One value to spoil: at is its offset in the image, and word tells whether it takes two bytes
    // or one. The values lie just or well past a limit. For example, round 7 is refused because
    // the saved bracket has 6 rounds, and a career phase of 5 because the last one is 4.
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
        bool word;
    } cases[] = {
        {"five career users", fe + 55, 5, false},
        {"a career phase past the last", fe + 2, 5, true},
        {"a game speed past its table", fe + 2140 + 320, 9, false},
        {"players per side 7", fe + 2140 + 188, 7, false},
        {"a user's strategy choice past its table", fe + 56 + 376 + 48 + 4, 9, false},
        {"a first-name pool past its slots", kSaveOffNames, 1177, true},
        {"a last-name pool past its slots", kSaveOffNames + 2, 2000, true},
        {"a first name past the list", player + 2, 1000, true},
        {"a last name past the saved pool", player, 20000 + 600, true},
        {"a schedule of 34 games", kSaveOffSchedule + 10 + 5 * 199, 34, false},
        {"a bracket of 7 rounds", kSaveOffTourney + 6, 7, true},
        {"a round past the bracket", kSaveOffTourney + 4, 7, true},
        {"67 teams in the tournament", kSaveOffTourney + 2, 67, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so damage never adds up from one case to the next.
        std::vector<uint8_t> bad = a;
        // A byte field is written alone. Writing a word there would also change its neighbour, and
        // the refusal could then have the wrong cause.
        if (c.word)
            PutU16(bad, c.at, c.value);
        else
            bad[c.at] = uint8_t(c.value);
        EXPECT_EQ(Save_ValidateImage(bad.data(), kSaveTypeLegacy), 0);
        EXPECT_EQ(Save_LoadImage(bad.data(), kSaveTypeLegacy), 0);
        // Saving the live state again and comparing it with the first image shows that the refused
        // load did not apply even the parts in front of the bad value. The state is not reset
        // between cases, so a change that slipped through would keep showing.
        EXPECT_EQ(FirstDifference(Image(kSaveTypeLegacy), a), "") << "the state is as it was";
    }
}

TEST_F(SaveImages, TheSettingsImageIsAPlainCopy)
{
    g_GameSettings.SkillLevel = 2;
    g_GameSettings.VolMusic = 0.25f;
    g_SideStrategySettings.ints[1][1] = 3;
    g_SideStrategySettings.floats[2][0] = 0.9f;
    g_MainMenuSel1 = 1;
    g_MainMenuSel2 = 2;
    g_MainMenuSel3 = 3;
    g_MainMenuSel4 = 4;
    FrontEnd_SetRosterState(1);
    // Two slots in use, 3 and 20, with different nonzero inUse values and a gap between them. They
    // are linked by hand here, and the load must build the same list from the slots alone after
    // everything has been zeroed.
    g_ChallengeUsers[3].inUse = 1;
    g_ChallengeUsers[3].data[0] = 'A';
    g_ChallengeUsers[20].inUse = 7;
    g_ChallengeUsers[3].next = &g_ChallengeUsers[20];
    g_ChallengeUsers[20].prev = &g_ChallengeUsers[3];
    g_ChallengeUsers[5].data[0] = 'Z';   // not in use: saved as zeros
    const std::vector<uint8_t> a = Image(kSaveTypeSettings);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1] | a[2] | a[3], 0);
    // The user records come first: 4 + 25 * 172 = 4304. The game settings follow up to 4628, then
    // the side strategy settings up to 4708, each copied as it lies in memory. A change to the
    // size of either struct moves these offsets.
    EXPECT_EQ(std::memcmp(a.data() + 4304, &g_GameSettings, sizeof(GameSettings)), 0);
    EXPECT_EQ(std::memcmp(a.data() + 4628, &g_SideStrategySettings, sizeof(SideStrategySettings)), 0);
    // The four menu selections fill the last eight bytes as words, but not in number order:
    // selection 4 is at 4708 and selection 2 at 4714, which ends the image at 4716.
    EXPECT_EQ(U16(a, 4708), 4u);
    EXPECT_EQ(U16(a, 4714), 2u);
    // The record of slot n starts at 4 + n * 172 and its data 12 bytes in. Slot 5 gives offset
    // 876, where the 'Z' must be gone, and slot 3 gives 532, where the 'A' must be kept.
    EXPECT_EQ(a[4 + 5 * 172 + 12], 0);
    EXPECT_EQ(a[4 + 3 * 172 + 12], 'A');

    Settings_ResetGameSettings();
    Game_ResetSideStrategySettings();
    g_MainMenuSel1 = g_MainMenuSel4 = 0;
    std::memset(g_ChallengeUsers, 0, sizeof g_ChallengeUsers);
    ASSERT_EQ(Save_LoadImage(a.data(), kSaveTypeSettings), 1);
    EXPECT_EQ(g_GameSettings.SkillLevel, 2);
    EXPECT_FLOAT_EQ(g_GameSettings.VolMusic, 0.25f);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[2][0], 0.9f);
    EXPECT_EQ(g_MainMenuSel4, 4);
    EXPECT_EQ(g_MainMenuSel1, 1);
    // The users in use are listed again in slot order.
    EXPECT_EQ(g_ChallengeUserCount, 2);
    EXPECT_EQ(g_ChallengeActive, 1);
    EXPECT_EQ(g_ChallengeHead.Get(), &g_ChallengeUsers[3]);
    EXPECT_EQ(g_ChallengeTail.Get(), &g_ChallengeUsers[20]);
    EXPECT_EQ(g_ChallengeUsers[3].next.Get(), &g_ChallengeUsers[20]);
    EXPECT_EQ(g_ChallengeUsers[20].prev.Get(), &g_ChallengeUsers[3]);
    EXPECT_EQ(g_ChallengeUsers[20].next.Get(), nullptr);
    EXPECT_EQ(FirstDifference(Image(kSaveTypeSettings), a), "");

    // Settings that index tables past their ends make it damaged.
    for (uint32_t at : {4304u + 4u, 4304u + 320u, 4628u + 4u * 2u * 4u}) {
        std::vector<uint8_t> bad = a;
        PutU32(bad, at, 99);
        EXPECT_EQ(Save_LoadImage(bad.data(), kSaveTypeSettings), 0) << at;
    }
}

TEST_F(SaveImages, AFullNamePoolSurvivesWhole)
{
    ASSERT_NE(g_FirstNamePool.slots, nullptr);
    // Fills each slot to its full length, with the terminator in the one extra place. The letters
    // start one further along in each slot, "abc" in slot 0 and "bcd" in slot 1, so a slot that is
    // read from its neighbour's place does not match.
    for (int s = 0; s < kNamesPoolCapacity; ++s) {
        for (int c = 0; c < kNamesMaxLength; ++c)
            g_FirstNamePool.slots[s][c] = ZkWChar(u'a' + (s + c) % 26);
        g_FirstNamePool.slots[s][kNamesMaxLength] = 0;
    }
    g_FirstNamePool.count = kNamesPoolCapacity;
    std::vector<uint8_t> block(kSaveNamePoolsSize, 0);
    Save_WriteNamePools(block.data());
    // Copies the pool as one flat run, terminators included, before it is cleared. The row width
    // is kNamesMaxLength + 1.
    std::vector<ZkWChar> before(&g_FirstNamePool.slots[0][0],
                                &g_FirstNamePool.slots[0][0] + kNamesPoolCapacity * (kNamesMaxLength + 1));
    // Clearing both the letters and the count makes sure that what is compared below came from the
    // block and was not simply left in memory.
    std::memset(g_FirstNamePool.slots, 0, kNamesPoolCapacity * sizeof g_FirstNamePool.slots[0]);
    g_FirstNamePool.count = 0;
    Save_ReadNamePools(block.data());
    EXPECT_EQ(g_FirstNamePool.count, kNamesPoolCapacity);
    EXPECT_EQ(std::memcmp(before.data(), g_FirstNamePool.slots, before.size() * sizeof(ZkWChar)), 0);

    // A pool from a card whose slots run on is cut inside each slot.
    std::fill(block.begin() + 4, block.begin() + 4 + 15000, uint8_t(0x41));
    Save_ReadNamePools(block.data());
    for (int s = 0; s < kNamesPoolCapacity; ++s)
        EXPECT_EQ(g_FirstNamePool.slots[s][kNamesMaxLength], 0);
}

TEST_F(SaveImages, TheNameAlphabet)
{
    // Codes 1 to 26 are the capitals, 27 to 52 the small letters, 53 to 55 the three marks and 56
    // the end of the name. Everything else is encoded as 0 and decoded as a question mark, so back
    // differs from c for a digit, a space or an accented letter.
    struct Case {
        ZkWChar c;
        uint32_t code;
        ZkWChar back;
    } cases[] = {{u'A', 1, u'A'},   {u'Z', 26, u'Z'}, {u'a', 27, u'a'},  {u'z', 52, u'z'},
                 {u'.', 53, u'.'},  {u'-', 54, u'-'}, {u'\'', 55, u'\''}, {0, 56, 0},
                 {u'7', 0, u'?'},   {u' ', 0, u'?'},  {0x00C4, 0, u'?'}, {u'?', 0, u'?'}};
    for (const Case& c : cases) {
        EXPECT_EQ(Save_EncodeNameChar(c.c), c.code) << int(c.c);
        EXPECT_EQ(Save_DecodeNameChar(c.code), c.back) << int(c.c);
    }
    // The codes 57 to 63 stand for no letter. They decode to a question mark too, so a stray code
    // in an image still gives a printable character.
    for (uint32_t code = 57; code < 64; ++code)
        EXPECT_EQ(Save_DecodeNameChar(code), u'?');
}

TEST_F(SaveImages, ALoadTakesTheFrontEndWherePlayResumes)
{
    // The front end's screens that a load may resume at, and two to leave.
    static ShellScreen screens[] = {{nullptr, nullptr, 0}, {nullptr, nullptr, 245}, {nullptr, nullptr, 250},
                                    {nullptr, nullptr, 255}, {nullptr, nullptr, 77}, {nullptr, nullptr, 78}};
    // The entry with id -1 ends the map.
    static ShellScreenMapEntry map[] = {{0, &screens[0], 0},   {245, &screens[1], 0}, {250, &screens[2], 0},
                                        {255, &screens[3], 0}, {77, &screens[4], 0},  {78, &screens[5], 0},
                                        {-1, nullptr, 0}};
    Shell_SetShell(g_Shell);
    Shell_SetScreenMap(map);
    ShellStack_Init(&g_Shell->stacks);
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    auto top = [] { return ShellStack_GetTop(&g_Shell->stacks); };
    // The screen expected for each save type and career phase. A season or legacy in phase 1
    // resumes at 250 and in phase 3 at 245, a legacy in phase 4 at 255, and the tournament at 245.
    // The other pairs listed go back to screen 0.
    struct Case {
        int type;
        int phase;
        int screen;
    } cases[] = {
        {2, 3, 0},   {3, 1, 250}, {3, 2, 245}, {3, 3, 245}, {3, 4, 0}, {3, 0, 0}, {4, 0, 245},
        {5, 0, 0},   {5, 1, 250}, {5, 3, 245}, {5, 4, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.phase));
        // Two screens are stacked before every case. A top index of 0 afterwards means that both
        // were removed and that the screen to resume at is the only one left.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, 77);
        Shell_GotoScreenNow(g_Shell, 78);
        FrontEnd_SetCareerPhase(c.phase);
        Save_PrepareLoad(c.type);
        EXPECT_EQ(ShellStack_GetCurrentStack(&g_Shell->stacks)->top, 0);
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id, c.screen);
    }
    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, 77);
    // Settings, player export and the damaged type do not move the front end, so the screen opened
    // once before the loop must still be on top after each call.
    for (int type : {0, 1, 6}) {
        Save_PrepareLoad(type);
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id, 77);
    }
    // SetUp does not reset the career phase, so it is put back here along with the screens, the
    // map and the shell, and the next test does not inherit them.
    FrontEnd_SetCareerPhase(0);
    Shell_ClearScreens(g_Shell);
    Shell_SetScreenMap(nullptr);
    Shell_SetShell(nullptr);
}

} // namespace
