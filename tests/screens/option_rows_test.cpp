// The settings rows' stepping rules (wrapping, stopping, switches, camera
// levels, coach bars and volumes), the labels of their values, and the
// ranges that words restored from a settings image or a profile are kept to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/core/GameTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/OptionRows.h"

namespace {

// Checks the option-row rules directly on plain words, with no screen or pad. Tables of cases run
// the integer and volume steps and compare both the word left behind and the value returned, since
// the rules differ in what they report at an end. Further tests cover label lookup and table
// counting. The last group passes whole settings structures through the clamps, including stray
// integers, NaN and infinities, and expects values already in range to come through unchanged.
struct IntStep {
    const char* what;
    int32_t (*step)(int32_t* word, int forward);
    int32_t from;
    int forward;
    int32_t want;
    // What the step returns, kept apart from the word because a rule may hold the word still and
    // yet return 1.
    int32_t result;
};

// These wrappers fix a rule's range so that it fits the table's two-argument signature.
int32_t Wrap01(int32_t* w, int f) { return OptionRow_StepWrap(w, 0, 1, f); }
int32_t Wrap03(int32_t* w, int f) { return OptionRow_StepWrap(w, 0, 3, f); }
int32_t HalfLength(int32_t* w, int f) { return OptionRow_StepStop(w, 1, 20, f); }
// A switch has no direction, so the flag is dropped: forward and back both flip it.
int32_t Toggle(int32_t* w, int) { return OptionRow_Toggle(w); }

TEST(OptionRowSteps, EachRuleGivesItsValueAndResult)
{
    // Stray words show the order of the rules: wrapping sends 9 to 0 going up and to 3 going down
    // in a 0 to 3 range. Stopping returns 0 when the word stays put, yet 1 when a stray 99 is
    // pulled back to 20. The level step returns 1 even while held at 0 or 4.
    const IntStep kCases[] = {
        {"wrap up", Wrap03, 2, 1, 3, 1},
        {"wrap past the top", Wrap03, 3, 1, 0, 1},
        {"wrap down", Wrap03, 2, 0, 1, 1},
        {"wrap past the bottom", Wrap03, 0, 0, 3, 1},
        {"wrap from a stray high word", Wrap03, 9, 1, 0, 1},
        {"wrap down from a stray high word", Wrap03, 9, 0, 3, 1},
        {"wrap up from a stray low word", Wrap03, -4, 1, 0, 1},
        {"stop up", HalfLength, 12, 1, 13, 1},
        {"stop at the top", HalfLength, 20, 1, 20, 0},
        {"stop at the bottom", HalfLength, 1, 0, 1, 0},
        {"stop down", HalfLength, 2, 0, 1, 1},
        {"stop: a stray 0 comes back to 1", HalfLength, 0, 0, 1, 1},
        {"stop: a stray 99 comes back to 20", HalfLength, 99, 1, 20, 1},
        {"switch on", Toggle, 0, 1, 1, 1},
        {"switch off", Toggle, 1, 0, 0, 1},
        {"switch: anything but 0 is on", Toggle, 7, 1, 0, 1},
        {"level up", OptionRow_StepLevel, 3, 1, 4, 1},
        {"level held at 4", OptionRow_StepLevel, 4, 1, 4, 1},
        {"level held at 0", OptionRow_StepLevel, 0, 0, 0, 1},
        {"level from a stray word", OptionRow_StepLevel, -3, 1, 0, 1},
    };
    for (const IntStep& c : kCases) {
        int32_t word = c.from;
        EXPECT_EQ(c.step(&word, c.forward), c.result) << c.what;
        EXPECT_EQ(word, c.want) << c.what;
    }
}

TEST(OptionRowSteps, ATwoValuedRowAlternatesBothWays)
{
    // With two values, one step either way lands on the other one, so both directions must give
    // the same sequence.
    for (int forward : {1, 0}) {
        int32_t word = 0;
        std::vector<int32_t> seen;
        for (int i = 0; i < 4; ++i) {
            Wrap01(&word, forward);
            seen.push_back(word);
        }
        EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1, 0})) << "forward " << forward;
    }
}

TEST(OptionRowSteps, CoachBarsStepByTwentiethsAndStayInsideTheBar)
{
    float v = 0.98f;
    OptionRow_StepFraction(&v, 1);
    // 0.98 + 0.05 would be 1.03, so the step is cut to the bar's upper end.
    EXPECT_EQ(v, 1.0f);
    OptionRow_StepFraction(&v, 1);
    EXPECT_EQ(v, 1.0f);
    v = 0.5f;
    OptionRow_StepFraction(&v, 1);
    // The comparison is exact: the sum is made in double and rounded to float once. Adding in
    // float may differ in the last bit.
    EXPECT_EQ(v, float(0.5 + 0.05));
    v = 0.02f;
    OptionRow_StepFraction(&v, 0);
    EXPECT_EQ(v, 0.0f) << "never below the bar's lower end";
    OptionRow_StepFraction(&v, 0);
    EXPECT_EQ(v, 0.0f);
    // Twenty steps down from the top end exactly on 0.0, not a hair below.
    v = 1.0f;
    // Twenty steps of 0.05 use up the bar; the five extra ones check that it holds at the bottom.
    for (int i = 0; i < 25; ++i) {
        OptionRow_StepFraction(&v, 0);
        EXPECT_GE(v, 0.0f) << "step " << i;
    }
    EXPECT_EQ(v, 0.0f);
    v = std::numeric_limits<float>::quiet_NaN();
    OptionRow_StepFraction(&v, 1);
    // The result is 0 and not 0.05: the step is not added on top of the reset.
    EXPECT_EQ(v, 0.0f) << "a word that is no number starts again from 0";
}

TEST(OptionRowSteps, VolumesStepByFortiethsAndSayWhetherTheyMoved)
{
    struct Case {
        float from;
        int forward;
        float want;
        int32_t changed;
    };
    // The last column tells whether the word changed, not whether a full step fitted: 0.98 goes to
    // 1.0 and returns 1, while 1.0 stays and returns 0. A word outside the bar counts as moved
    // when it is brought back, so 1.7 stepped down gives 1.0, not 1.675.
    const Case kCases[] = {
        {0.5f, 1, float(double(0.5f) + 0.025), 1},
        {0.98f, 1, 1.0f, 1},
        {1.0f, 1, 1.0f, 0},
        {0.01f, 0, 0.0f, 1},
        {0.0f, 0, 0.0f, 0},
        {0.5f, 0, float(double(0.5f) - 0.025), 1},
        {1.7f, 1, 1.0f, 1},
        {1.7f, 0, 1.0f, 1},
        {-0.3f, 0, 0.0f, 1},
    };
    for (const Case& c : kCases) {
        float v = c.from;
        EXPECT_EQ(OptionRow_StepVolume(&v, c.forward), c.changed) << c.from << " " << c.forward;
        EXPECT_EQ(v, c.want) << c.from << " " << c.forward;
    }
}

TEST(OptionRowLabels, AValueOutsideItsTableGivesTheNearestEndsLabel)
{
    const ZkWChar* const kSpeeds[] = {u"Slow", u"Normal", u"Fast"};
    // Wrapping the result in a string compares the characters; comparing the bare pointers would
    // test addresses.
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(kSpeeds, 1)), u"Normal");
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(kSpeeds, 2)), u"Fast");
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(kSpeeds, 3)), u"Fast");
    // The largest 32-bit value checks that the index is limited before it is used on the table.
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(kSpeeds, 0x7fffffff)), u"Fast");
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(kSpeeds, -1)), u"Slow");
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(g_OptionOffOn, 1)), u"On");
    // Without a table the result is still a readable empty string, never null, so a caller can
    // draw it as it stands.
    EXPECT_EQ(std::u16string(OptionRow_GetLabel(nullptr, 0, 2)), u"");
}

TEST(OptionRowTables, TablesEndAtTheirNullNamedRow)
{
    const OptionRow kRows[] = {{"Shot Clock", kOptionRowLabel, nullptr, nullptr, nullptr, nullptr},
                               {"Crowd", kOptionRowBar, nullptr, nullptr, nullptr, nullptr},
                               {nullptr, 0, nullptr, nullptr, nullptr, nullptr}};
    // The null-named record is not counted, and a null table counts as empty.
    EXPECT_EQ(OptionRow_Count(kRows), 2);
    EXPECT_EQ(OptionRow_Count(nullptr), 0);
    const CameraSettingRow kCamera[] = {{nullptr, 0, nullptr, nullptr, nullptr, nullptr}};
    EXPECT_EQ(CameraSettingRow_Count(kCamera), 0);
}

// ---------------------------------------------------------------------------
// Words restored from a settings image

TEST(RestoredSettings, FreshSettingsAreAlreadyInsideEveryRange)
{
    Settings_ResetGameSettings();
    // Copied before the clamp, which works in place on the global settings.
    const GameSettings fresh = g_GameSettings;
    Settings_ClampOptionWords(&g_GameSettings);
    for (int option = 0; option < kSettingsOptCount; ++option) {
        const SettingsOptionDomain* d = Settings_GetOptionDomain(option);
        // The domain names its word by a member pointer, so one loop can compare the options
        // without listing them. A default set outside its own domain would fail here with its
        // option number.
        EXPECT_EQ(g_GameSettings.*(d->field), fresh.*(d->field)) << "option " << option;
    }
}

TEST(RestoredSettings, StrayOptionWordsComeBackToTheirNearestEnd)
{
    Settings_ResetGameSettings();
    // The stray values go into a copy, so the global settings keep their defaults.
    GameSettings s = g_GameSettings;
    s.OptHalfLength = 500;
    s.RuleFoulOut = -2;
    s.OptAudioPresentation = 77;
    s.SkillLevel = 2;
    s.VolCrowd = 3.0f;
    // NaN fails ordinary comparisons with both ends, so a plain low and high check would let it
    // through; it is expected to become 0.
    s.VolMusic = std::numeric_limits<float>::quiet_NaN();
    s.VolPA = 0.3f;
    Settings_ClampOptionWords(&s);
    EXPECT_EQ(s.VolCrowd, 1.0f);
    EXPECT_EQ(s.VolMusic, 0.0f);
    EXPECT_EQ(s.VolPA, 0.3f);
    EXPECT_EQ(s.OptHalfLength, 20);
    EXPECT_EQ(s.RuleFoulOut, 0);
    EXPECT_EQ(s.OptAudioPresentation, 5);
    EXPECT_EQ(s.SkillLevel, 2) << "a word inside its range stays";
}

TEST(RestoredSettings, StrategyChoicesAndBarsAreKeptToTheirRanges)
{
    SideStrategySettings s{};
    // Number of labels per choice; the highest valid index is one less. For the first row, 1 is
    // kept and 7 comes back to 1.
    const int32_t counts[7] = {2, 4, 3, 3, 4, 4, 4};
    for (int k = 0; k < 7; ++k) {
        s.ints[k][0] = counts[k] - 1;  // the last label: kept
        s.ints[k][1] = counts[k] + 5;  // past the labels
    }
    // Replaces the valid value the loop stored, so this row tests the low end in its first column;
    // hence the exception for k == 2 below.
    s.ints[2][0] = -1;
    s.floats[0][0] = -0.05f;
    s.floats[1][0] = 1.4f;
    s.floats[2][0] = 0.4f;
    s.floats[0][1] = std::numeric_limits<float>::quiet_NaN();
    // The infinities go to the end on their own side, 1 and 0, unlike NaN, which has no side and
    // goes to 0.
    s.floats[1][1] = std::numeric_limits<float>::infinity();
    s.floats[2][1] = -std::numeric_limits<float>::infinity();
    Settings_ClampStrategy(&s);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(s.ints[k][0], k == 2 ? 0 : counts[k] - 1) << k;
        EXPECT_EQ(s.ints[k][1], counts[k] - 1) << k;
    }
    EXPECT_EQ(s.floats[0][0], 0.0f);
    EXPECT_EQ(s.floats[1][0], 1.0f);
    EXPECT_EQ(s.floats[2][0], 0.4f);
    EXPECT_EQ(s.floats[0][1], 0.0f);
    EXPECT_EQ(s.floats[1][1], 1.0f);
    EXPECT_EQ(s.floats[2][1], 0.0f);
}

} // namespace
