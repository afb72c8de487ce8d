/*
 * Checks the game settings, the match setup with its controllers, and the functions that step
 * through their values. The fixture fills the settings with junk and resets them before each test,
 * since settings, setup and user records are globals that all tests share. Options are driven by
 * number through tables of field, range and texts, while game speed, controller users, arenas,
 * teams and playbooks have stepping rules of their own. A pending action is stored first and
 * carried out later on a stack of screens. The tests in the second half install a roster first,
 * because teams, arenas and playbooks are looked up in it.
 */
#include <gtest/gtest.h>

#include "Game/camera/Replay.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GamePresets.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/UserRecords.h"
#include "support/live_roster_fixture.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a null text into a visible marker, so that a missing text fails a comparison instead of
// crashing the test, and stays distinct from an empty one.
std::u16string Text(const ZkWChar* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

// Reads a settings word by byte offset instead of by field name, which lets the default tables
// cover the whole record. The memcpy avoids reading the struct through a pointer of another type.
int32_t WordAt(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&g_GameSettings) + offset, 4);
    return v;
}

float FloatAt(uint32_t offset)
{
    float v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&g_GameSettings) + offset, 4);
    return v;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The junk has to go in before the reset: a word that the reset forgets then still reads
        // 0xA5A5A5A5 and fails the default tests.
        std::memset(&g_GameSettings, 0xA5, sizeof g_GameSettings);
        // The settings reset leaves parts of the setup alone, such as the occasion round, so the
        // setup is zeroed here to keep values of earlier tests out.
        std::memset(&g_GameSetup, 0, sizeof g_GameSetup);
        std::memset(g_UserRecords, 0, sizeof g_UserRecords);
        Settings_ResetGameSettings();
        // The pending action is not part of the settings defaults checked below, so it is cleared
        // by its own call.
        Settings_ClearPendingAction();
    }
};

// ---------------------------------------------------------------------------
// Layout

TEST(SettingsLayout, RecordsKeepTheirSizeAndOffsets)
{
    // 324 bytes are 81 words of four bytes. The offsets checked here tie the field names to the
    // byte offsets used in the default tables below.
    EXPECT_EQ(sizeof(GameSettings), 324u);
    EXPECT_EQ(offsetof(GameSettings, SkillLevel), 4u);
    EXPECT_EQ(offsetof(GameSettings, OptActionReplay), 12u);
    EXPECT_EQ(offsetof(GameSettings, AltRosterGame), 56u);
    EXPECT_EQ(offsetof(GameSettings, VolChantMusic), 88u);
    EXPECT_EQ(offsetof(GameSettings, OptAudioStereo), 96u);
    EXPECT_EQ(offsetof(GameSettings, UnlockSlomo), 128u);
    EXPECT_EQ(offsetof(GameSettings, OptPossessionSwitch), 148u);
    EXPECT_EQ(offsetof(GameSettings, OptGamePlayRow13), 168u);
    EXPECT_EQ(offsetof(GameSettings, OptStreetWinBy), 204u);
    EXPECT_EQ(offsetof(GameSettings, OptPlayMode), 212u);
    EXPECT_EQ(offsetof(GameSettings, OptFreeThrowRoutines), 228u);
    EXPECT_EQ(offsetof(GameSettings, RuleFoulOut), 256u);
    EXPECT_EQ(offsetof(GameSettings, RuleChargingBlocking), 272u);
    EXPECT_EQ(offsetof(GameSettings, OptPlayersLeaveEarly), 292u);
    EXPECT_EQ(offsetof(GameSettings, SettingCE4), 300u);
    EXPECT_EQ(offsetof(GameSettings, VolPresetExtra), 308u);
    EXPECT_EQ(offsetof(GameSettings, OnlineRankedGame), 316u);
    EXPECT_EQ(offsetof(GameSettings, GameSpeed), 320u);

    EXPECT_EQ(sizeof(ControllerSetup), 20u);
    // The user takes four bytes, from 12 to 16, so the 20-byte size holds only while that
    // reference stays 32 bits wide.
    EXPECT_EQ(offsetof(ControllerSetup, User), 12u);
    EXPECT_EQ(offsetof(ControllerSetup, LockedPlayer), 16u);
    EXPECT_EQ(offsetof(GameSetup, AwayPlaybook), 16u);
    EXPECT_EQ(offsetof(GameSetup, OccasionRound), 24u);
    EXPECT_EQ(offsetof(GameSetup, Controllers), 28u);
    // The controller array is the tail of the setup: 28 bytes of header and 16 entries of 20
    // bytes, 348 in all.
    EXPECT_EQ(sizeof(GameSetup), 28u + 16u * 20u);
}

// ---------------------------------------------------------------------------
// Reset

struct WordDefault {
    uint32_t offset;
    int32_t value;
};

TEST_F(SettingsTest, ResetGivesTheDocumentedWordDefaults)
{
    // These 71 words and the ten floats of the next test make up all 81 words of the settings. A
    // new field needs a row in one of the two tables.
    const WordDefault cases[] = {
        {0, 0},    {4, 1},    {8, 0},    {12, 1},   {16, 0},   {20, 2},   {24, 1},   {28, 1},
        {32, 1},   {36, 1},   {40, 0},   {44, 0},   {48, 0},   {52, 0},   {56, 0},   {96, 1},
        {100, 0},  {104, 0},  {108, 0},  {112, 0},  {116, 0},  {120, 0},  {124, 0},  {128, 0},
        {132, 0},  {136, 0},  {140, 0},  {144, 0},  {148, 1},  {152, 10}, {156, 1},  {160, 0},
        {164, 0},  {168, 0},  {172, 3},  {176, 0},  {180, 1},  {184, 0},  {188, 5},  {192, 0},
        {196, 0},  {200, 21}, {204, 1},  {208, 0},  {212, 1},  {216, 1},  {220, 1},  {224, 1},
        {228, 1},  {232, 1},  {236, 1},  {240, 1},  {244, 1},  {248, 1},  {252, 1},  {256, 5},
        {260, 1},  {264, 1},  {268, 0},  {272, 2},  {276, 2},  {280, 2},  {284, 2},  {288, 1},
        {292, 0},  {296, 1},  {300, 1},  {304, 0},  {312, 0},  {316, 0},  {320, 1},
    };
    for (const WordDefault& c : cases)
        EXPECT_EQ(WordAt(c.offset), c.value) << "offset " << c.offset;
}

TEST_F(SettingsTest, ResetGivesTheDocumentedFloatDefaults)
{
    const struct {
        uint32_t offset;
        float value;
    } cases[] = {
        {60, 1.0f},  {64, 0.65f}, {68, 1.0f}, {72, 0.82f}, {76, 0.65f},
        {80, 0.35f}, {84, 0.8f},  {88, 0.6f}, {92, 72.0f}, {308, 0.35f},
    };
    // Exact comparison works here because both sides are floats made from the same decimal values;
    // a double such as 0.65 would not compare equal.
    for (const auto& c : cases)
        EXPECT_EQ(FloatAt(c.offset), c.value) << "offset " << c.offset;
}

TEST_F(SettingsTest, ResetSetsEveryControllerAndTheOccasion)
{
    UserRecord* user = &g_UserRecords[3];
    for (ControllerSetup& c : g_GameSetup.Controllers) {
        // Each member gets a value other than its default, so one that the reset skips is noticed.
        c = {2, 1, 7, user, 4};
    }
    g_GameSetup.Occasion = 9;
    g_GameSetup.OccasionRound = 2;
    Settings_ResetGameSettings();
    for (int i = 0; i < kSettingsControllerCount; ++i) {
        const ControllerSetup& c = g_GameSetup.Controllers[i];
        EXPECT_EQ(c.Side, 0) << i;
        EXPECT_EQ(c.ButtonConfig, 5) << i;
        EXPECT_EQ(c.Flag, 0) << i;
        EXPECT_EQ(c.User.Get(), nullptr) << i;
        EXPECT_EQ(c.LockedPlayer, 0) << i;
    }
    EXPECT_EQ(g_GameSetup.Occasion, 0);
    EXPECT_EQ(g_GameSetup.OccasionRound, 2); // not part of the reset
}

TEST_F(SettingsTest, MarkShutdownFillsTheFirstWordOfBothRecords)
{
    g_GameSetup.Occasion = 4;
    Settings_MarkShutdown();
    // The same byte is written four times. Only the first word of each record changes: the skill
    // level behind it keeps its default, and so do the home team and the occasion in the setup.
    EXPECT_EQ(uint32_t(WordAt(0)), 0x4E4E4E4Eu);
    EXPECT_EQ(g_GameSettings.SkillLevel, 1);
    // Read raw, because the pattern is no address that could be followed.
    EXPECT_EQ(g_GameSetup.Arena.Raw(), 0x4E4E4E4Eu);
    EXPECT_EQ(g_GameSetup.HomeTeam.Raw(), 0u);
    EXPECT_EQ(g_GameSetup.Occasion, 4);
}

// ---------------------------------------------------------------------------
// Game speed

struct SpeedCase {
    // The two unlock flags and the starting speed, then the speeds expected after one step forward
    // and one step back from that same start.
    int32_t turbo, slomo, from;
    int32_t next, prev;
};

TEST_F(SettingsTest, GameSpeedStepsSkipLockedSpeeds)
{
    // Speeds 3 and 4 are Turbo and Slomo. With only Slomo unlocked, a step up from 2 passes over 3
    // and lands on 4; with only Turbo, a step up from 3 passes over 4 and wraps to 0.
    const SpeedCase cases[] = {
        // neither unlocked: 0..2 in both directions
        {0, 0, 0, 1, 2}, {0, 0, 1, 2, 0}, {0, 0, 2, 0, 1},
        // both unlocked: plain wrap 0..4
        {1, 1, 0, 1, 4}, {1, 1, 2, 3, 1}, {1, 1, 3, 4, 2}, {1, 1, 4, 0, 3},
        // Turbo only
        {1, 0, 0, 1, 3}, {1, 0, 2, 3, 1}, {1, 0, 3, 0, 2},
        // Slomo only
        {0, 1, 0, 1, 4}, {0, 1, 2, 4, 1}, {0, 1, 4, 0, 2},
    };
    for (const SpeedCase& c : cases) {
        g_GameSettings.UnlockTurbo = c.turbo;
        g_GameSettings.UnlockSlomo = c.slomo;
        Settings_SetGameSpeed(c.from);
        EXPECT_EQ(Settings_NextGameSpeed(), 1);
        EXPECT_EQ(Settings_GetGameSpeed(), c.next) << c.turbo << c.slomo << " next from " << c.from;
        // The step forward has changed the speed, so the start is set again before the step back.
        Settings_SetGameSpeed(c.from);
        EXPECT_EQ(Settings_PrevGameSpeed(), 1);
        EXPECT_EQ(Settings_GetGameSpeed(), c.prev) << c.turbo << c.slomo << " prev from " << c.from;
    }
}

TEST_F(SettingsTest, GameSpeedNamesAndAnOutOfRangeSpeed)
{
    const char16_t* names[] = {u"Slow", u"Normal", u"Fast", u"Turbo", u"Slomo"};
    for (int s = 0; s < 5; ++s) {
        Settings_SetGameSpeed(s);
        EXPECT_EQ(Text(Settings_GetGameSpeedName()), names[s]);
    }
    // A loaded settings image may hold anything: no text past the table, and
    // the next step brings the word back into range.
    Settings_SetGameSpeed(9);
    EXPECT_EQ(Text(Settings_GetGameSpeedName()), u"");
    Settings_NextGameSpeed();
    EXPECT_EQ(Settings_GetGameSpeed(), 0);
    Settings_SetGameSpeed(-3);
    Settings_PrevGameSpeed();
    // Both special speeds are locked after the reset, so the step back ends on 2, the highest
    // speed that is open.
    EXPECT_EQ(Settings_GetGameSpeed(), 2);
}

// ---------------------------------------------------------------------------
// Option domains

struct DomainCase {
    // One row per option: its number, the settings member it changes, and the lowest and highest
    // value that stepping can reach.
    int option;
    int32_t GameSettings::*field;
    int32_t lo, hi;
    // True when stepping halts at both ends and answers 0 there; false when it wraps round to the
    // other end.
    bool stops;
    // The stepping test reads entry i as the text of value lo + i and requires exactly hi - lo + 1
    // entries, 20 for the half length and 15 for the street game point.
    std::vector<std::u16string> texts; // value lo.. hi (or from 0 when longer)
};

const std::vector<std::u16string> kOffOn = {u"Off", u"On"};
const std::vector<std::u16string> kLevels = {u"None", u"Most", u"All"};

using GS = GameSettings;

// Half length is the only row that stops at its ends. Texts go by value and not by meaning: for
// players leaving early, 0 reads "Yes" and 1 reads "No".
const DomainCase kDomainCases[] = {
    {kSettingsOptSkillLevel, &GS::SkillLevel, 0, 2, false, {u"Starter", u"All Conference", u"All American"}},
    {kSettingsOptActionReplay, &GS::OptActionReplay, 0, 1, false, kOffOn},
    {kSettingsOptVibration, &GS::OptVibration, 0, 1, false, kOffOn},
    {kSettingsOptBallHolderText, &GS::OptBallHolderText, 0, 3, false,
     {u"Name", u"Number & Position", u"Name & Position", u"None"}},
    {kSettingsOptStatOverlays, &GS::OptStatOverlays, 0, 1, false, kOffOn},
    {kSettingsOptInjuries, &GS::OptInjuries, 0, 1, false, kOffOn},
    {kSettingsOptPlayerEnergy, &GS::OptPlayerEnergy, 0, 1, false, kOffOn},
    {kSettingsOptHomeAltUniform, &GS::OptHomeAltUniform, 0, 1, false, {u"Normal", u"Sunday"}},
    {kSettingsOptAwayAltUniform, &GS::OptAwayAltUniform, 0, 1, false, {u"Normal", u"Sunday"}},
    {kSettingsOptHomeRosterTrades, &GS::OptHomeRosterTrades, 0, 1, false, {u"Default", u"With Trades"}},
    {kSettingsOptAwayRosterTrades, &GS::OptAwayRosterTrades, 0, 1, false, {u"Default", u"With Trades"}},
    {kSettingsOptAudioStereo, &GS::OptAudioStereo, 0, 1, false, {u"Mono", u"Stereo"}},
    {kSettingsOptPossessionSwitch, &GS::OptPossessionSwitch, 0, 1, false, kOffOn},
    {kSettingsOptHalfLength, &GS::OptHalfLength, 1, 20, true,
     {u"1 Minute", u"2 Minutes", u"3 Minutes", u"4 Minutes", u"5 Minutes", u"6 Minutes",
      u"7 Minutes", u"8 Minutes", u"9 Minutes", u"10 Minutes", u"11 Minutes", u"12 Minutes",
      u"13 Minutes", u"14 Minutes", u"15 Minutes", u"16 Minutes", u"17 Minutes", u"18 Minutes",
      u"19 Minutes", u"20 Minutes"}},
    {kSettingsOptPracticeKind, &GS::OptPracticeKind, 0, 2, false, {u"Standard", u"Scrimmage", u"FreeThrow"}},
    {kSettingsOptStreetMode, &GS::OptStreetMode, 0, 3, false, {u"2 on 2", u"3 on 3", u"4 on 4", u"5 on 5"}},
    {kSettingsOptStreetCourt, &GS::OptStreetCourt, 0, 8, false,
     {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}},
    {kSettingsOptStreetGamePoint, &GS::OptStreetGamePoint, 7, 21, false,
     {u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19",
      u"20", u"21"}},
    {kSettingsOptStreetWinBy, &GS::OptStreetWinBy, 1, 2, false, {u"1", u"2"}},
    {kSettingsOptPlayMode, &GS::OptPlayMode, 0, 1, false, {u"Arcade", u"Simulation"}},
    {kSettingsOptPassTagIcon, &GS::OptPassTagIcon, 0, 1, false, kOffOn},
    {kSettingsOptDefAutoGuardInbound, &GS::OptDefAutoGuardInbound, 0, 1, false, kOffOn},
    {kSettingsOptBallHandlerAutoSwitch, &GS::OptBallHandlerAutoSwitch, 0, 1, false, kOffOn},
    {kSettingsOptFreeThrowRoutines, &GS::OptFreeThrowRoutines, 0, 1, false, kOffOn},
    {kSettingsOptRuleShotClock, &GS::RuleShotClock, 0, 1, false, kOffOn},
    {kSettingsOptRuleOutOfBounds, &GS::RuleOutOfBounds, 0, 1, false, kOffOn},
    {kSettingsOptRuleGoaltending, &GS::RuleGoaltending, 0, 1, false, kOffOn},
    {kSettingsOptRule5SecInbound, &GS::Rule5SecInbound, 0, 1, false, kOffOn},
    {kSettingsOptRule10SecHalfCourt, &GS::Rule10SecHalfCourt, 0, 1, false, kOffOn},
    {kSettingsOptRuleCloselyGuarded, &GS::RuleCloselyGuarded, 0, 1, false, kOffOn},
    {kSettingsOptRuleFoulOut, &GS::RuleFoulOut, 0, 5, false, {u"Off", u"1", u"2", u"3", u"4", u"On"}},
    {kSettingsOptRuleBackcourt, &GS::RuleBackcourt, 0, 1, false, kOffOn},
    {kSettingsOptRule3SecInKey, &GS::Rule3SecInKey, 0, 1, false, kOffOn},
    {kSettingsOptRuleChargingBlocking, &GS::RuleChargingBlocking, 0, 2, false, kLevels},
    {kSettingsOptRulePushing, &GS::RulePushing, 0, 2, false, kLevels},
    {kSettingsOptRuleReachingFoul, &GS::RuleReachingFoul, 0, 2, false, kLevels},
    {kSettingsOptRuleShootingFoul, &GS::RuleShootingFoul, 0, 2, false, kLevels},
    {kSettingsOptRuleTraveling, &GS::RuleTraveling, 0, 1, false, kOffOn},
    {kSettingsOptPlayersLeaveEarly, &GS::OptPlayersLeaveEarly, 0, 1, false, {u"Yes", u"No"}},
    {kSettingsOptPlayerIntros, &GS::OptPlayerIntros, 0, 1, false, kOffOn},
    {kSettingsOptAudioPresentation, &GS::OptAudioPresentation, 0, 5, false,
     {u"Default", u"TV Broadcast", u"In Stands", u"On Floor", u"Off", u"Custom"}},
};

TEST_F(SettingsTest, EveryOptionDomainIsCovered)
{
    // Game type and game speed have tests of their own.
    EXPECT_EQ(std::size(kDomainCases) + 2, size_t(kSettingsOptCount));
    // The count above catches an option that was added without a row here. This loop catches a row
    // that names another field than the option really changes.
    for (const DomainCase& c : kDomainCases)
        EXPECT_EQ(Settings_GetOptionDomain(c.option)->field, c.field) << c.option;
}

TEST_F(SettingsTest, EveryOptionStepsThroughItsValuesAndTexts)
{
    for (const DomainCase& c : kDomainCases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option);
        const int32_t n = c.hi - c.lo + 1;
        // A fatal check, because the loop below indexes the texts by n and would read past the end
        // of a shorter list.
        ASSERT_EQ(size_t(n), c.texts.size());
        // Written straight into the field, so that the test does not rely on the stepping
        // functions to reach its starting point.
        g_GameSettings.*c.field = c.lo;
        // Forward over the whole range: each value with its text.
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(Settings_GetOptionValue(c.option), c.lo + i);
            EXPECT_EQ(Text(Settings_GetOptionText(c.option)), c.texts[i]);
            if (i + 1 < n) {
                EXPECT_EQ(Settings_NextOption(c.option), 1);
            }
        }
        // At the top: wrap to lo, or stay and answer 0.
        if (c.stops) {
            EXPECT_EQ(Settings_NextOption(c.option), 0);
            EXPECT_EQ(g_GameSettings.*c.field, c.hi);
        } else {
            EXPECT_EQ(Settings_NextOption(c.option), 1);
            EXPECT_EQ(g_GameSettings.*c.field, c.lo);
        }
        // Backward from lo: wrap to hi, or stay and answer 0.
        g_GameSettings.*c.field = c.lo;
        if (c.stops) {
            EXPECT_EQ(Settings_PrevOption(c.option), 0);
            EXPECT_EQ(g_GameSettings.*c.field, c.lo);
        } else {
            EXPECT_EQ(Settings_PrevOption(c.option), 1);
            EXPECT_EQ(g_GameSettings.*c.field, c.hi);
            EXPECT_EQ(Text(Settings_GetOptionText(c.option)), c.texts.back());
        }
        // Each range has at least two values, so one step back from the top stays inside it, for
        // stopping and wrapping options alike.
        g_GameSettings.*c.field = c.hi;
        EXPECT_EQ(Settings_PrevOption(c.option), 1);
        EXPECT_EQ(g_GameSettings.*c.field, c.hi - 1);
    }
}

TEST_F(SettingsTest, ValuesOutsideAnOptionRangeGiveNoTextAndStepBackIn)
{
    // A loaded settings image is not trusted: its words may be anything.
    for (const DomainCase& c : kDomainCases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option);
        // The two extremes matter because adding to the largest or subtracting from the smallest
        // would overflow. The smallest is written as a difference, since its positive counterpart
        // does not fit an int.
        for (int32_t bad : {int32_t(-1), int32_t(100), int32_t(0x7fffffff), int32_t(-0x7fffffff - 1)}) {
            g_GameSettings.*c.field = bad;
            const std::u16string t = Text(Settings_GetOptionText(c.option));
            // Only the texts the table holds below lo ("0 Minutes") may appear.
            if (bad >= 0 && bad < c.lo)
                continue;
            EXPECT_EQ(t, u"") << bad;
            Settings_NextOption(c.option);
            const int32_t v = g_GameSettings.*c.field;
            // Only the range is checked and not the exact value, as options may come back in at
            // either end.
            EXPECT_TRUE(v >= c.lo && v <= c.hi) << bad << " -> " << v;
            g_GameSettings.*c.field = bad;
            Settings_PrevOption(c.option);
            const int32_t w = g_GameSettings.*c.field;
            EXPECT_TRUE(w >= c.lo && w <= c.hi) << bad << " -> " << w;
        }
    }
}

TEST_F(SettingsTest, OptionTextsBeyondTheSteppedRange)
{
    // 0 lies below the stepping range of 1 to 20 but still has a text, and one step forward brings
    // it to 1.
    g_GameSettings.OptHalfLength = 0;
    EXPECT_EQ(Text(Settings_GetOptionText(kSettingsOptHalfLength)), u"0 Minutes");
    EXPECT_EQ(Settings_NextOption(kSettingsOptHalfLength), 1);
    EXPECT_EQ(g_GameSettings.OptHalfLength, 1);

    // Value 6 is one above the highest that stepping reaches: it has a text of its own, yet the
    // next step wraps to 0 as from 5.
    g_GameSettings.OptAudioPresentation = 6;
    EXPECT_EQ(Text(Settings_GetOptionText(kSettingsOptAudioPresentation)), u"SPECIAL");
    Settings_NextOption(kSettingsOptAudioPresentation);
    EXPECT_EQ(g_GameSettings.OptAudioPresentation, 0);
}

TEST_F(SettingsTest, GameTypeTexts)
{
    const char16_t* names[] = {u"EXHIBITION GAME", u"SEASON GAME",     u"PLAYOFF GAME",
                               u"SEASON PLAYOFF GAME", u"PRACTICE",    u"DEMO",
                               u"TOURNAMENT GAME", u"FRANCHISE GAME",  u"RID OVA",
                               u"INVALID"};
    // Game type has texts but no row in the domain table above, so they are checked one by one.
    // The index is the stored value, with "INVALID" as the last entry.
    for (int t = 0; t < 10; ++t) {
        g_GameSettings.GameType = t;
        EXPECT_EQ(Text(Settings_GetOptionText(kSettingsOptGameType)), names[t]);
    }
    EXPECT_EQ(int(kGameTypeRidOva), 8);
}

TEST_F(SettingsTest, GameSpeedOptionUsesTheUnlockRules)
{
    g_GameSettings.UnlockTurbo = 0;
    g_GameSettings.UnlockSlomo = 0;
    // With both special speeds locked, 2 is the top: the step forward wraps to 0 and the step back
    // returns to 2. The general option functions have to follow the same rule as the speed
    // functions.
    Settings_SetGameSpeed(2);
    EXPECT_EQ(Settings_NextOption(kSettingsOptGameSpeed), 1);
    EXPECT_EQ(Text(Settings_GetOptionText(kSettingsOptGameSpeed)), u"Slow");
    EXPECT_EQ(Settings_PrevOption(kSettingsOptGameSpeed), 1);
    EXPECT_EQ(Text(Settings_GetOptionText(kSettingsOptGameSpeed)), u"Fast");
}

TEST_F(SettingsTest, UnknownOptionsDoNothing)
{
    const GameSettings before = g_GameSettings;
    // The option count itself is the first number past the valid ones.
    for (int option : {-1, int(kSettingsOptCount), 1000}) {
        EXPECT_EQ(Settings_GetOptionDomain(option), nullptr);
        EXPECT_EQ(Settings_NextOption(option), 0);
        EXPECT_EQ(Settings_PrevOption(option), 0);
        // Unlike the domain lookup, which answers null, the text lookup gives an empty string, so
        // its result can be shown without a null check.
        EXPECT_EQ(Text(Settings_GetOptionText(option)), u"");
    }
    // The record is 81 words without gaps, so comparing its bytes compares exactly its fields.
    EXPECT_EQ(std::memcmp(&before, &g_GameSettings, sizeof before), 0);
}

// ---------------------------------------------------------------------------
// Controllers

TEST_F(SettingsTest, ControllerAccessorsIgnoreControllersOutOfRange)
{
    Settings_SetControllerSide(3, 2);
    Settings_SetControllerConfig(3, 1);
    Settings_SetControllerFlag(3, 9);
    EXPECT_EQ(Settings_GetControllerSide(3), 2);
    EXPECT_EQ(Settings_GetControllerConfig(3), 1);
    EXPECT_EQ(g_GameSetup.Controllers[3].Flag, 9);

    const GameSetup before = g_GameSetup;
    // 16 is the first index behind the controllers. A setter that took it would write past the
    // array, and -1 would hit the members in front of it.
    for (int c : {-1, 16, 99}) {
        Settings_SetControllerSide(c, 1);
        Settings_SetControllerConfig(c, 1);
        Settings_SetControllerFlag(c, 1);
        Settings_SetControllerUser(c, &g_UserRecords[0]);
        EXPECT_EQ(Settings_GetControllerSide(c), 0);
        EXPECT_EQ(Settings_GetControllerConfig(c), 0);
        EXPECT_EQ(Settings_GetControllerUser(c), nullptr);
        Settings_NextControllerUser(c);
    }
    EXPECT_EQ(std::memcmp(&before, &g_GameSetup, sizeof before), 0);
}

TEST_F(SettingsTest, ControllerUserStepsSkipUsersOfOtherControllers)
{
    for (int i : {2, 5, 9})
        g_UserRecords[i].inUse = 1;
    // The walk starts with controller 0 holding nobody. Nobody counts as one more stop in the
    // ring, between the last user and the first.
    UserRecord* u2 = &g_UserRecords[2];
    UserRecord* u5 = &g_UserRecords[5];
    UserRecord* u9 = &g_UserRecords[9];

    Settings_SetControllerUser(7, u5);
    Settings_NextControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), u2);
    Settings_NextControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), u9);   // u5 belongs to controller 7
    Settings_NextControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), nullptr); // "<create new user>"
    // Backwards from nobody the ring continues at the highest free user, so the walk repeats in
    // reverse and again passes over user 5.
    Settings_PrevControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), u9);
    Settings_PrevControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), u2);
    Settings_PrevControllerUser(0);
    EXPECT_EQ(Settings_GetControllerUser(0), nullptr);
}

TEST_F(SettingsTest, ControllerUserStepEndsOnNullWhenOthersHoldEveryUser)
{
    g_UserRecords[1].inUse = 1;
    g_UserRecords[4].inUse = 1;
    Settings_SetControllerUser(12, &g_UserRecords[1]);
    Settings_SetControllerUser(15, &g_UserRecords[4]);
    // Both users are taken, so the step finds no free one. It must end with nobody selected
    // instead of searching on for ever.
    Settings_NextControllerUser(3);
    EXPECT_EQ(Settings_GetControllerUser(3), nullptr);
    Settings_PrevControllerUser(3);
    EXPECT_EQ(Settings_GetControllerUser(3), nullptr);
}

TEST_F(SettingsTest, NoTwoControllersHoldTheSameUserAfterSteps)
{
    for (int i = 0; i < 4; ++i)
        g_UserRecords[i * 3].inUse = 1;
    // A fixed walk of steps over several controllers.
    const int steps[][2] = {{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, -1}, {3, 1}, {3, 1},
                            {2, -1}, {0, 1}, {4, 1}, {4, -1}, {1, 1}, {0, -1}, {2, 1}};
    for (const auto& s : steps) {
        if (s[1] > 0)
            Settings_NextControllerUser(s[0]);
        else
            Settings_PrevControllerUser(s[0]);
        // Checked after every single step, so a clash that a later step would undo is still found.
        // Controllers without a user are left out, as several may be empty at once.
        for (int a = 0; a < kSettingsControllerCount; ++a)
            for (int b = a + 1; b < kSettingsControllerCount; ++b)
                if (UserRecord* u = Settings_GetControllerUser(a)) {
                    EXPECT_NE(u, Settings_GetControllerUser(b)) << a << " and " << b;
                }
    }
}

TEST_F(SettingsTest, PortNamesWithoutAMultitap)
{
    // The cases fit (slot / 4) % 2 + 1: slot 3 gives port 1, slot 4 port 2, slot 8 port 1 again
    // and slot 12 port 2.
    const struct {
        int slot;
        const char16_t* name;
    } cases[] = {
        {0, u"controller port 1"},  {3, u"controller port 1"}, {4, u"controller port 2"},
        {7, u"controller port 2"},  {8, u"controller port 1"}, {12, u"controller port 2"},
        {15, u"controller port 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Settings_GetControllerPortName(c.slot)), c.name) << c.slot;
    // Outside the 16 slots the answer is null and not an empty string, so callers must check
    // before using the text.
    EXPECT_EQ(Settings_GetControllerPortName(16), nullptr);
    EXPECT_EQ(Settings_GetControllerPortName(-1), nullptr);
}

TEST_F(SettingsTest, ControllerColours)
{
    for (int i = 0; i < 16; ++i) {
        // The top byte of each colour is fixed at 0x80 in both tables. Only the default colours
        // also have to differ from one another.
        EXPECT_EQ(Settings_GetDefaultControllerColor(i) >> 24, 0x80u) << i;
        EXPECT_EQ(Settings_GetControllerColorAlt(i) >> 24, 0x80u) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(Settings_GetDefaultControllerColor(i), Settings_GetDefaultControllerColor(j));
    }
    // This expects slot 5 to hold its default colour on entry, because the fixture does not reset
    // colours. The test puts the default back for the same reason.
    const uint32_t saved = Settings_GetControllerColor(5);
    Settings_SetControllerColor(5, 0x80123456);
    EXPECT_EQ(Settings_GetControllerColor(5), 0x80123456u);
    Settings_SetControllerColor(5, Settings_GetDefaultControllerColor(5));
    EXPECT_EQ(Settings_GetControllerColor(5), saved);
    // Ignored, as the indices lie outside the table; reading such a slot gives 0, which no valid
    // default colour is.
    Settings_SetControllerColor(16, 1);
    Settings_SetControllerColor(-1, 1);
    EXPECT_EQ(Settings_GetControllerColor(16), 0u);
    EXPECT_EQ(Settings_GetDefaultControllerColor(-1), 0u);
}

// ---------------------------------------------------------------------------
// Pending action

const GameFlowEventEntry kBottomEvents[] = {{kFlowTableEnd, nullptr}};
// A screen without handlers and with an event table that holds just its end mark, so that whatever
// happens on the stack comes from the pending action.
const GameFlowScreen kBottomScreen = {nullptr, kBottomEvents, nullptr, nullptr, nullptr, nullptr,
                                      0,       0,             0,       0,       0};
GameFlowStack s_stack;

TEST_F(SettingsTest, PendingActionsRunOnTheStack)
{
    // The stack starts with the bottom screen at index 0, so the top index tells directly how many
    // screens have been pushed over it.
    Game_FlowCreate(&s_stack, &kBottomScreen);

    Settings_RunPendingAction(&s_stack); // 0 does nothing
    EXPECT_EQ(s_stack.topIndex, 0);

    // Action 1 pushes the replay viewer. It is cleared as it runs; otherwise each further call
    // would push another copy.
    Settings_SetPendingAction(1);
    Settings_RunPendingAction(&s_stack);
    EXPECT_EQ(Game_FlowGetTop(&s_stack), &g_ReplayViewerFlowScreen);
    EXPECT_EQ(Settings_GetPendingAction(), 0);
    Settings_RunPendingAction(&s_stack); // cleared: nothing more is pushed
    EXPECT_EQ(s_stack.topIndex, 1);

    // Action 2 takes the top screen off again, which brings the bottom screen back.
    Settings_SetPendingAction(2);
    Settings_RunPendingAction(&s_stack);
    EXPECT_EQ(Game_FlowGetTop(&s_stack), &kBottomScreen);
    EXPECT_EQ(Settings_GetPendingAction(), 0);

    // Action 3 changes the run state and leaves the stack alone. The state is set to running
    // first, so that the change to pause is visible.
    Game_SetRunState(kGameRunRunning);
    Settings_SetPendingAction(3);
    Settings_RunPendingAction(&s_stack);
    EXPECT_EQ(Game_GetRunState(), kGameRunPause);
    EXPECT_EQ(Settings_GetPendingAction(), 3); // until the next game load clears it
    EXPECT_EQ(s_stack.topIndex, 0);
    // Action 3 does not clear itself, so it would still be pending for the next check without this
    // call.
    Settings_ClearPendingAction();
    EXPECT_EQ(Settings_GetPendingAction(), 0);

    Settings_SetPendingAction(7); // unknown: dropped
    Settings_RunPendingAction(&s_stack);
    EXPECT_EQ(Settings_GetPendingAction(), 0);
    EXPECT_EQ(s_stack.topIndex, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// With a roster

namespace {

// Shared by the tests below; the fixture installs it before each one and removes it afterwards.
LiveRoster s_roster;

class SettingsRosterTest : public SettingsTest {
protected:
    void SetUp() override
    {
        s_roster.Install();
        // The base set-up comes last, so the setup is zeroed after the roster went in and each
        // test starts with no team or arena chosen.
        SettingsTest::SetUp();
    }
    void TearDown() override { s_roster.Remove(); }
    TeamRecord* Team(int i) { return &s_roster.teams[i]; }
    ArenaRecord* Arena(int i) { return &s_roster.arenas[i]; }
};

TEST_F(SettingsRosterTest, ResetGameSetupPicksTheStartingMatchUp)
{
    // Values other than the defaults in both records, to show that this reset covers the settings
    // as well as the setup.
    g_GameSettings.OptHalfLength = 17;
    g_GameSetup.OccasionRound = 3;
    Settings_ResetGameSetup();
    EXPECT_EQ(Settings_GetHomeTeam(), Team(13));
    EXPECT_EQ(Settings_GetAwayTeam(), Team(73));
    // The arena is not fixed by number but taken from the home team.
    EXPECT_EQ(Settings_GetArena(), Team(13)->arena.Get());
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_FindTeamEntry(Team(13)));
    EXPECT_EQ(Settings_GetAwayPlaybook(), Playbook_FindTeamEntry(Team(73)));
    EXPECT_EQ(Text(Settings_GetHomePlaybookName()), u"Team 13");
    EXPECT_EQ(Text(Settings_GetAwayPlaybookName()), u"Team 73");
    EXPECT_EQ(g_GameSettings.OptHalfLength, 10);
    // The plain settings reset keeps this value; the setup reset clears it.
    EXPECT_EQ(g_GameSetup.OccasionRound, 0);
    EXPECT_EQ(g_GameSetup.Controllers[9].ButtonConfig, 5);
}

TEST_F(SettingsRosterTest, ResetGameSetupWithoutARosterLeavesNoTeams)
{
    // The fixture removes the roster again after the test, so Remove has to cope with being called
    // twice.
    s_roster.Remove();
    Settings_ResetGameSetup();
    EXPECT_EQ(Settings_GetHomeTeam(), nullptr);
    EXPECT_EQ(Settings_GetAwayTeam(), nullptr);
    EXPECT_EQ(Settings_GetArena(), nullptr);
    EXPECT_EQ(Settings_GetHomePlaybook(), nullptr);
    EXPECT_EQ(Text(Settings_GetHomePlaybookName()), u"");
    // The cyclers answer 1 even when there is nothing to choose from, so the answer does not prove
    // that a selection exists.
    EXPECT_EQ(Settings_NextArena(), 1);
    EXPECT_EQ(Settings_NextHomeTeam(), 1);
    EXPECT_EQ(Settings_GetHomeTeam(), nullptr);
}

TEST_F(SettingsRosterTest, ArenaStepsWrapOverTheTable)
{
    // Starting on the last entry tests the wrap in both directions: forward to 0, then back to the
    // end.
    const int last = LiveRoster::kArenas - 1;
    Settings_SetArena(Arena(last));
    EXPECT_EQ(Settings_NextArena(), 1);
    EXPECT_EQ(Settings_GetArena(), Arena(0));
    EXPECT_EQ(Settings_PrevArena(), 1);
    EXPECT_EQ(Settings_GetArena(), Arena(last));
    Settings_SetArena(Arena(4));
    Settings_NextArena();
    EXPECT_EQ(Settings_GetArena(), Arena(5));
    Settings_PrevArena();
    Settings_PrevArena();
    EXPECT_EQ(Settings_GetArena(), Arena(3));
}

TEST_F(SettingsRosterTest, ArenaStepsFromAnArenaOutsideTheTable)
{
    // An arena that is not in the table has no neighbours, so a step forward begins at the first
    // entry and a step back at the last. Null is handled the same way.
    ArenaRecord outside{};
    Settings_SetArena(&outside);
    Settings_NextArena();
    EXPECT_EQ(Settings_GetArena(), Arena(0));
    Settings_SetArena(nullptr);
    Settings_PrevArena();
    EXPECT_EQ(Settings_GetArena(), Arena(LiveRoster::kArenas - 1));
    // A pointer into the middle of a record is not that record.
    Settings_SetArena(reinterpret_cast<ArenaRecord*>(reinterpret_cast<uint8_t*>(Arena(2)) + 4));
    Settings_NextArena();
    EXPECT_EQ(Settings_GetArena(), Arena(0));
}

TEST_F(SettingsRosterTest, SetArenaFromTeamRewritesTheSelectedArena)
{
    Settings_SetArena(Arena(0));
    // Rewrites the selected record in place instead of selecting another one: name and subtitle
    // come from the arena of team 7, while the package and the id are made from the number 7.
    Settings_SetArenaFromTeam(7); // team 7 plays in arena 7
    EXPECT_STREQ(s_roster.arenaPackages[0], "s007");
    EXPECT_EQ(Arena(0)->name.Get(), Arena(7)->name.Get());
    EXPECT_EQ(Arena(0)->subtitle.Get(), Arena(7)->subtitle.Get());
    // The arena of team 7 has id 107, so this 7 comes from the team number and is not copied.
    EXPECT_EQ(Arena(0)->id, 7);
    EXPECT_EQ(Arena(7)->id, 107); // the team's own arena stays as it was
    EXPECT_STREQ(s_roster.arenaPackages[7], "arena7");
}

TEST_F(SettingsRosterTest, SetArenaFromTeamNeverWritesPastThePackageName)
{
    // The room for a package name is the length of the text already there plus its terminator,
    // here three bytes. The X bytes behind it show any write that goes too far.
    char shortName[8] = {'a', 'b', 0, 'X', 'X', 'X', 'X', 'X'};
    Arena(0)->stadiumPackage = shortName;
    Settings_SetArena(Arena(0));
    Settings_SetArenaFromTeam(123);
    EXPECT_STREQ(shortName, "s1"); // "s123" cut to the room there is
    EXPECT_EQ(shortName[3], 'X');
    EXPECT_EQ(Arena(0)->id, 123);

    // No team of that index, or no arena selected: nothing changes.
    Settings_SetArenaFromTeam(5000);
    EXPECT_EQ(Arena(0)->id, 123);
    Settings_SetArena(nullptr);
    // Nothing is compared afterwards; the call only has to return without touching the missing
    // arena.
    Settings_SetArenaFromTeam(3);
}

TEST_F(SettingsRosterTest, TeamCyclersSkipTheExtraTeamsUntilUnlocked)
{
    // The ids 500 to 502 mark these three as extra teams, next to team 13 so that a single step
    // meets all of them.
    Team(14)->id = 500;
    Team(15)->id = 501;
    Team(16)->id = 502;
    Settings_SetHomeTeam(Team(13));
    EXPECT_EQ(Settings_NextHomeTeam(), 1);
    EXPECT_EQ(Settings_GetHomeTeam(), Team(17));
    // Choosing a team also chooses its playbook, so the two must change together on each step.
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_FindTeamEntry(Team(17)));
    EXPECT_EQ(Settings_PrevHomeTeam(), 1);
    EXPECT_EQ(Settings_GetHomeTeam(), Team(13));

    // With the unlock set, the same step from 13 lands on 14. The away side is used here, so both
    // cyclers are covered.
    g_GameSettings.UnlockExtraTeams = 1;
    Settings_SetAwayTeam(Team(13));
    Settings_NextAwayTeam();
    EXPECT_EQ(Settings_GetAwayTeam(), Team(14));
    EXPECT_EQ(Settings_GetAwayPlaybook(), Playbook_FindTeamEntry(Team(14)));
    Settings_PrevAwayTeam();
    EXPECT_EQ(Settings_GetAwayTeam(), Team(13));
}

TEST_F(SettingsRosterTest, TeamCyclersEndWhenOnlyExtraTeamsAreSelectable)
{
    // Only two extra teams stay selectable, and they are still locked. No team satisfies the
    // search, so it has to end by itself after a full round.
    for (int8_t& f : g_RosterTeamAvailable)
        f = 0;
    Team(14)->id = 500;
    Team(15)->id = 501;
    g_RosterTeamAvailable[14] = 1;
    g_RosterTeamAvailable[15] = 1;
    Settings_SetHomeTeam(Team(14));
    EXPECT_EQ(Settings_NextHomeTeam(), 1); // returns instead of stepping forever
    // Which of the two teams remains is left open; the point is that a valid team is still
    // selected.
    const int32_t id = Settings_GetHomeTeam()->id;
    EXPECT_TRUE(id == 500 || id == 501);
}

TEST_F(SettingsRosterTest, PlaybookCyclersWalkTheList)
{
    // Team 0 brings playbook entry 0 with it, so the step back that follows starts at the head of
    // the list and wraps to its end.
    Settings_SetHomeTeam(Team(0));
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_GetEntry(0));
    Settings_PrevHomePlaybook();
    const int n = Playbook_GetListCount();
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_GetEntry(n - 1));
    // The last entry is the general playbook, which belongs to no single team; the entries checked
    // in front of it carry team names.
    EXPECT_EQ(Text(Settings_GetHomePlaybookName()), u"General");
    Settings_NextHomePlaybook();
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_GetEntry(0));

    Settings_SetAwayPlaybook(Playbook_GetEntry(5));
    Settings_NextAwayPlaybook();
    EXPECT_EQ(Text(Settings_GetAwayPlaybookName()), u"Team 6");
    // Two steps back from entry 6 end on 4. The playbook can thus be changed by itself, without
    // selecting another team.
    Settings_PrevAwayPlaybook();
    Settings_PrevAwayPlaybook();
    EXPECT_EQ(Text(Settings_GetAwayPlaybookName()), u"Team 4");
}

} // namespace
