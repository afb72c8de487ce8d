// The mode's option bytes, whose index is checked against their 28 bytes,
// the conference tiers, the score wire's leader texts and the tournament
// days, read through a stand-in mode.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/SeasonHelpers.h"

namespace {

// The index is cut to its low 8 bits before it is compared with 28. So 257 writes byte 1, while -1
// becomes 255 and is refused.
TEST(SeasonHelpers, OptionBytesBeyondTheTwentyEightAreRefusedAndNothingIsWritten)
{
    // The option bytes are global, so they are zeroed first and nothing another test wrote can
    // enter the comparisons.
    std::memset(g_ModeOptionBytes, 0, sizeof g_ModeOptionBytes);
    EXPECT_EQ(Mode_SetOptionByte(0, 3), 1);
    EXPECT_EQ(Mode_SetOptionByte(27, 0x1FF), 1);   // the value's low byte
    EXPECT_EQ(Mode_GetOptionByte(0), 3);
    EXPECT_EQ(Mode_GetOptionByte(27), 0xFF);
    EXPECT_EQ(Mode_SetOptionByte(256 + 1, 9), 1) << "the index's low 8 bits";
    EXPECT_EQ(Mode_GetOptionByte(1), 9);
    // The copy is taken after the accepted writes, so the comparison below covers refused calls
    // alone.
    uint8_t before[kModeOptionBytes];
    std::memcpy(before, g_ModeOptionBytes, sizeof before);
    for (int index : {28, 200, 255, -1})
        EXPECT_EQ(Mode_SetOptionByte(index, 0x55), 0) << index;
    EXPECT_EQ(std::memcmp(before, g_ModeOptionBytes, sizeof before), 0);
    // A refused read answers 0, which a caller cannot tell from an option that is set to 0.
    EXPECT_EQ(Mode_GetOptionByte(28), 0);
}

TEST(SeasonHelpers, ConferenceBytesGiveTheirTiers)
{
    // Indexed by the conference byte: 0 and 1 give tier 1, 2 and 3 give tier 0, and 4 to 6 give
    // tier 2, as does 31 further down.
    const int tiers[] = {1, 1, 0, 0, 2, 2, 2};
    for (int c = 0; c < 7; ++c) {
        TeamRecord team{};
        team.conference = uint8_t(c);
        EXPECT_EQ(Team_GetConferenceTier(&team), tiers[c]) << c;
    }
    TeamRecord team{};
    team.conference = 31;
    EXPECT_EQ(Team_GetConferenceTier(&team), 2);
}

// The state behind the service table. Tests change it between calls, and the table's lambdas read
// it without captures because s_fake has static storage.
struct FakeMode {
    int type = 0, day = 0;
    SeasonLeaderRecord leader{};
    uint32_t slotWords[4] = {};
};
FakeMode s_fake;
// The entries are matched to the table's members by position, so their order must follow
// SeasonModeServices.
const SeasonModeServices kFake = {
    [] { return s_fake.type; },
    [] { return s_fake.day; },
    [](int, int game, int record, SeasonLeaderRecord* out) {
        // Only game 2, record 0 exists. Other lookups return 0 and leave the output untouched, and
        // the first argument is ignored.
        if (game != 2 || record != 0)
            return 0;
        *out = s_fake.leader;
        return 1;
    },
    [](int slot) { return slot >= 0 && slot < 4 ? s_fake.slotWords[slot] : 0u; },
};

class SeasonModeTest : public testing::Test {
protected:
    void SetUp() override
    {
        s_fake = {};
        Season_SetModeServices(&kFake);
    }
    void TearDown() override { Season_SetModeServices(nullptr); }
};

TEST_F(SeasonModeTest, LeaderLinesGiveMadeOverAttemptsPointsAndReboundsOrSteals)
{
    // The attempts come before the makes in the record but after them in the text: 12, 7 is
    // printed as 7/12. Kind 1 labels the last figure REB, kind 2 STL, and kind 0 gives an empty
    // text.
    s_fake.leader = {1, nullptr, 12, 7, 18, 9};
    EXPECT_EQ(std::u16string(ScoreWire_FormatTopLine(5, 2)), u"7/12 FG 18 PTS 9 REB");
    s_fake.leader.kind = 2;
    EXPECT_EQ(std::u16string(ScoreWire_FormatLeaderLine(0, 2, 0)), u"7/12 FG 18 PTS 9 STL");
    s_fake.leader.kind = 0;
    EXPECT_EQ(std::u16string(ScoreWire_FormatTopLine(5, 2)), u"");
    EXPECT_EQ(std::u16string(ScoreWire_FormatTopLine(5, 3)), u"") << "a game without records";
    s_fake.leader = {1, nullptr, 255, 255, 255, 255};
    EXPECT_EQ(std::u16string(ScoreWire_FormatTopLine(5, 2)), u"255/255 FG 255 PTS 255 REB");
}

TEST_F(SeasonModeTest, TheLeadersNameIsHisInitialAndLastNameAndASpace)
{
    // The names are writable arrays, because a string literal is const and could not be assigned
    // to a pointer to plain ZkWChar.
    static ZkWChar first[] = u"John";
    static ZkWChar last[] = u"Smith";
    PlayerRecord p{};
    p.firstName = first;
    p.lastName = last;
    s_fake.leader = {1, &p, 1, 1, 2, 3};
    EXPECT_EQ(std::u16string(ScoreWire_FormatLeaderName(0, 2)), u"J. Smith ");
    s_fake.leader.kind = 0;
    EXPECT_EQ(std::u16string(ScoreWire_FormatLeaderName(0, 2)), u"");
    s_fake.leader = {2, nullptr, 0, 0, 0, 0};
    EXPECT_EQ(std::u16string(ScoreWire_FormatLeaderName(0, 2)), u"") << "no player: no name rather than a crash";
    // A last name longer than the buffer is cut, and the text still ends.
    static ZkWChar longName[200];
    // Filling stops at 199 of 200, so the last element keeps the zero of static storage and ends
    // the name.
    for (int i = 0; i < 199; ++i)
        longName[i] = u'x';
    p.lastName = longName;
    s_fake.leader = {1, &p, 0, 0, 0, 0};
    const std::u16string cut(ScoreWire_FormatLeaderName(0, 2));
    EXPECT_LT(cut.size(), 64u);
    EXPECT_EQ(cut.substr(0, 4), u"J. x");
}

TEST_F(SeasonModeTest, OnlyTheTournamentModesHaveTheirFinalOnDayTwentyEight)
{
    struct Case {
        int type, day, early, final;
    };
    // Types 3 and 8 are early before day 28 and final on it. Types 1 and 0 are neither, even on
    // day 28.
    const Case cases[] = {{3, 1, 1, 0}, {3, 28, 0, 1}, {8, 27, 1, 0}, {8, 28, 0, 1}, {1, 28, 0, 0}, {0, 3, 0, 0}};
    for (const Case& c : cases) {
        s_fake.type = c.type;
        s_fake.day = c.day;
        EXPECT_EQ(Mode_IsTournamentEarlyRound(), c.early) << c.type << " " << c.day;
        EXPECT_EQ(Mode_IsTournamentFinal(), c.final) << c.type << " " << c.day;
    }
    Season_SetModeServices(nullptr);
    EXPECT_EQ(Mode_IsTournamentEarlyRound() + Mode_IsTournamentFinal(), 0) << "no mode";
    EXPECT_EQ(std::u16string(ScoreWire_FormatTopLine(0, 2)), u"");
}

TEST_F(SeasonModeTest, SlotTiersFollowTheSlotsWordAsConferencesDo)
{
    // Words 0 and 1 give tier 1, 3 gives 0 and 4 gives 2, the same mapping as the conference
    // bytes.
    const uint32_t words[4] = {0, 3, 4, 1};
    const int tiers[4] = {1, 0, 2, 1};
    std::memcpy(s_fake.slotWords, words, sizeof words);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Mode_GetSlotTier(slot), tiers[slot]) << slot;
}

TEST(SeasonHelpers, TheHomeArenaIsTheHomeTeamsOwn)
{
    // Both settings are global and are put back at the end, since they would otherwise keep
    // pointing at this test's locals after it returns.
    TeamRecord* savedHome = Settings_GetHomeTeam();
    ArenaRecord* savedArena = Settings_GetArena();
    TeamRecord team{};
    ArenaRecord arena{};
    team.arena = &arena;
    Settings_SetHomeTeam(&team);
    Settings_UseHomeArena();
    EXPECT_EQ(Settings_GetArena(), &arena);
    Settings_SetHomeTeam(savedHome);
    Settings_SetArena(savedArena);
}

} // namespace
