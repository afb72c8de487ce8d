// The director's commands: the registry, the stepping of lasting commands
// tick by tick, the control commands, and commands the registry cannot
// find or whose data is missing.
#include <gtest/gtest.h>

#include "Game/audio/CrowdState.h"
#include "presentation/director_fixture.h"

using namespace director_test;

namespace {

constexpr uint32_t kMadeShot = 2;
constexpr uint32_t kMissedShot = 3;

// Control commands by id (any category byte reaches them).
DirectorCommandDesc Control(uint8_t id, uint16_t parameter, uint8_t category = 0) { return {category, id, parameter}; }
constexpr uint8_t kPause = 1;
constexpr uint8_t kSetCompletion = 3;
constexpr uint8_t kAllowType = 4;
constexpr uint8_t kChooseType = 5;
constexpr uint8_t kIncrement = 7;
constexpr uint8_t kSetZero = 9;
constexpr uint8_t kSetOne = 10;
constexpr uint8_t kMessageBox = 11;

} // namespace

class DirectorCommands : public DirectorFixture {
protected:
    // Starts the script as rule 0 of MadeShot.
    void Run(std::vector<DirectorCommandDesc> commands, std::vector<DirectorScriptDesc> more = {},
             std::vector<std::u16string> strings = {})
    {
        std::vector<DirectorScriptDesc> scripts = {Script(0, std::move(commands))};
        scripts.insert(scripts.end(), more.begin(), more.end());
        std::vector<DirectorRuleDesc> rules(scripts.size(), DirectorRuleDesc{10, 0, -1.0f});
        DirectorDataDesc d = DataSet(rules, scripts);
        d.strings = std::move(strings);
        d.tables[kMadeShot] = EmitAll({0});
        if (scripts.size() > 1)
            d.tables[kMissedShot] = EmitAll({1});
        ASSERT_EQ(Start(d), "");
        Fire(kMadeShot);
    }
};

TEST_F(DirectorCommands, RowsAreFoundByIdAndCategoryAndOnlyThere)
{
    Director_Start();
    Director_RegisterCommands(g_DirectorGameCommands);
    ASSERT_NE(Director_FindCommand(1, 0), nullptr);
    EXPECT_STREQ(Director_FindCommand(1, 0)->name, "Pause");
    EXPECT_EQ(Director_FindCommand(1, 9), Director_FindCommand(1, 0));
    EXPECT_EQ(Director_FindCommand(1, 255), Director_FindCommand(1, 0));
    EXPECT_STREQ(Director_FindCommand(17, 1)->name, "SayLine");
    EXPECT_STREQ(Director_FindCommand(50, 3)->name, "Replay_Set_Background_To_Basket");
    EXPECT_STREQ(Director_FindCommand(17, 8)->name, "Tutorial_Display_Message");
    const uint32_t outside[][2] = {{65, 3}, {200, 3}, {16, 32}, {16, 255}, {13, 0}, {64, 31}, {44, 3}};
    for (const auto& o : outside)
        EXPECT_EQ(Director_FindCommand(o[0], o[1]), nullptr) << o[0] << " " << o[1];
    // Registering again changes nothing; another row for a held slot is refused.
    EXPECT_EQ(Director_RegisterCommands(g_DirectorGameCommands), 1);
    static const DirectorCommand clash[] = {
        {"Other", 17, 1, Director_RunAction, nullptr, nullptr},
        {"Beyond", 70, 1, Director_RunAction, nullptr, nullptr},
        {nullptr, 0, 0, nullptr, nullptr, nullptr},
    };
    EXPECT_EQ(Director_RegisterCommands(clash), -3);
    EXPECT_STREQ(Director_FindCommand(17, 1)->name, "SayLine");
}

// A word no table holds, one past the registry and a command whose string
// is missing each finish; the script goes on.
TEST_F(DirectorCommands, CommandsThatCannotRunFinishAndTheScriptGoesOn)
{
    Run({{40, 20, 0}, {5, 16, 0}, {3, 64, 0}, Record(1), {8, 17, 9}, Control(kMessageBox, 3), Record(2)});
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1, 2}));
}

// The crowd's commands: a cheer impulse of the percent over the crowd's
// input, and a photographer's flash.
TEST_F(DirectorCommands, CrowdCheerAndCameraFlashReachTheCrowd)
{
    constexpr uint8_t kCrowdCategory = 9, kCrowdCheer = 16, kCrowdBoo = 18, kCameraFlash = 20;
    g_CwdState = CwdState{};
    g_CwdState.input = 0.2f;
    g_CwdState.flashTimer = 1000.0f;
    Run({{kCrowdCategory, kCrowdCheer, 40}, {kCrowdCategory, kCrowdBoo, 10}, Control(kCameraFlash, 0), Record(1)});
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
    EXPECT_EQ(g_CwdState.cheerCurve, &g_CwdCheerCurve);
    EXPECT_FLOAT_EQ(g_CwdState.cheerScale, (0.4f + 0.2f) * 0.5f);
    EXPECT_EQ(g_CwdState.cheerTime, 0.0f);
    EXPECT_EQ(g_CwdState.flashTimer, 0.0f);
    g_CwdState = CwdState{};
}

TEST_F(DirectorCommands, APauseWaitsItsTenthsOfASecond)
{
    Run({Control(kPause, 25), Record(1), Control(kPause, uint16_t(-5)), Record(2)});
    EXPECT_TRUE(Recorded().empty());
    Director_Tick(2.0f);
    EXPECT_TRUE(Recorded().empty());
    Director_Tick(0.5f);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
    // A negative pause is over at its first update.
    Director_Tick(0.0f);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1, 2}));
    Director_Tick(0.0f);
    EXPECT_EQ(Running(), 0);
}

TEST_F(DirectorCommands, AControlIdReachesItsRowWhateverTheCategoryByte)
{
    Run({Control(kPause, 10, 9), Record(1)});
    Director_Tick(0.5f);
    EXPECT_TRUE(Recorded().empty());
    Director_Tick(0.5f);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
}

TEST_F(DirectorCommands, TheCompletionEventFiresWhenTheScriptEnds)
{
    Run({Control(kSetCompletion, uint16_t(kMissedShot)), Record(1)}, {Script(0, {Record(2)})});
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
    Director_Tick(0.0f);
    ASSERT_EQ(Recorded(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(Log()[1].event, kMissedShot);
}

TEST_F(DirectorCommands, ACompletionEventOfZeroClearsAnEarlierOne)
{
    Run({Control(kSetCompletion, uint16_t(kMissedShot)), Control(kSetCompletion, 0), Record(1)},
        {Script(0, {Record(2)})});
    Director_Tick(0.0f);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
}

// Three script variables exist; a fourth is ignored rather than written
// over what follows them.
TEST_F(DirectorCommands, ScriptVariablesBeyondTheThirdAreIgnored)
{
    Run({Control(kSetZero, 0), Control(kSetZero, 1), Control(kAllowType, 7), Control(kSetOne, 3),
         Control(kIncrement, 3), Control(kIncrement, 0), Control(kIncrement, 0), Control(kSetOne, 1),
         Control(kChooseType, 0)});
    EXPECT_EQ(Director_GetScriptVariable(0), 2.0f);
    EXPECT_EQ(Director_GetScriptVariable(1), 1.0f);
    EXPECT_EQ(Director_GetScriptType(), 7u);
}

TEST_F(DirectorCommands, ChoosingFromAnEmptyListKeepsTheScriptType)
{
    Run({Control(kAllowType, 12), Control(kChooseType, 0), Control(kChooseType, 0)});
    EXPECT_EQ(Director_GetScriptType(), 12u);
}

TEST_F(DirectorCommands, TheScriptTimerReadsTheScriptVariables)
{
    Run({Control(kSetZero, 0), Control(kSetZero, 1), Control(kSetZero, 2), Control(kIncrement, 0),
         Control(kIncrement, 0)},
        {Script(0, {Control(kSetOne, 1)})});
    EXPECT_EQ(Director_GetScriptTimer(), 2.0f);
    // Variable 2 grows with the frames; once variable 1 is set the timer
    // is the time since variable 0's mark.
    Director_Update(5.0f);
    EXPECT_EQ(Director_GetScriptTimer(), 2.0f);
    Fire(kMissedShot);
    EXPECT_EQ(Director_GetScriptTimer(), 3.0f);
}

TEST_F(DirectorCommands, WithoutAnEndPanelTheWaitForInputLastsTenSeconds)
{
    Run({{0, 16, 0}, Record(1)});
    Director_Tick(5.0f);
    Director_Tick(5.0f);
    EXPECT_TRUE(Recorded().empty());
    Director_Tick(0.25f);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
}

// The abort flag is set in the loaded script, for this run and later ones.
TEST_F(DirectorCommands, AllowUserAbortMakesTheScriptAbortable)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(Channel(3), {Control(12, 1), Record(1), Hold()})});
    d.tables[kMadeShot] = EmitAll({0});
    ASSERT_EQ(Start(d), "");
    EXPECT_FALSE(Director_GetScript(0)->flags & kDirectorScriptAbortable);
    Fire(kMadeShot);
    EXPECT_TRUE(Director_GetScript(0)->flags & kDirectorScriptAbortable);
    Director_AbortScripts(3);
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(Director_IsChannelBusy(3));
}
