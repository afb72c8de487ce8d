// The in-game coaching and camera screens on the in-game Shell with the
// default data set's descriptions: the defensive pressure and matchup
// screens, the coach settings and the camera settings, opened from the pause
// menus; what each writes, and that the team AI and the camera read it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraRig.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShCameraSettings.h"
#include "Game/screens/ShCoachSettings.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/screens/ShPressure_Game.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "shell/shell_pictures.h"

namespace {

constexpr uint32_t kUp = 1u << 4, kDown = 1u << 6, kRight = 1u << 5, kLeft = 1u << 7;
constexpr uint32_t kL1 = 1u << 10, kR1 = 1u << 11;
constexpr uint32_t kTriangle = 1u << 12, kCircle = 1u << 13, kCross = 1u << 14;
constexpr int kPlayers = 8;

TeamRecord s_teams[2];
PlayerRecord s_players[2][kPlayers];
SimPlayer s_court[2][5];
TeamTactics s_tactics[2];
const ZkWChar kFirst[2][6] = {u"Hal", u""};
const ZkWChar kLast[2][5][8] = {{u"Hart", u"Hill", u"Hood", u"Hunt", u"Hyde"},
                                 {u"Abel", u"Ames", u"Ash", u"Avery", u"Ayer"}};

std::vector<int> InGameStack()
{
    std::vector<int> ids;
    ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    for (int i = 0; stack && i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

int Top() { return InGameStack().empty() ? -1 : InGameStack().back(); }

int32_t* Entry(int side, int slot) { return Game_GetSideEntry(side, slot); }

class CoachingScreens : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        shelltest::ShellPictures::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* file : {"shellgameassets.iff", "ShellGame.mnu"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        Shell_SetScreenMap(g_FrontEndScreenMap);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_SetInGame(1);
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GAME), 1);
        loaded.push_back("SHELL_GAME");
        Shell_EnableWidgetInput(1);
        Input_Init();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
        g_PauseCount = 0;
        keptSettings = g_GameSettings;
        keptStrategy = g_SideStrategySettings;
        keptSetup = g_GameSetup;
        keptHome = Settings_GetHomeTeam();
        keptAway = Settings_GetAwayTeam();
        keptHomeTeam = g_HomeTeam;
        keptAwayTeam = g_AwayTeam;
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot)
                for (int k = 0; k < 3; ++k)
                    keptEntries[side][slot - 1][k] = Entry(side, slot)[k];
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.PlayersPerSide = 5;
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
        Settings_SetControllerSide(0, 1);   // pad 0 plays home
        Settings_SetControllerSide(1, 2);   // pad 1 away
        g_GameClock = 300.0f;
        g_PregameSeqActive = 0;
        g_OpeningTipTaken = 1;
        g_TipoffDone = 1;
        g_PauseForced = 0;
        BuildTeams();
        // A game loads its assignments as: Regular, own slot, Auto.
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot) {
                Entry(side, slot)[0] = 1;
                Entry(side, slot)[1] = slot;
                Entry(side, slot)[2] = 0;
            }
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetInGame(0);
        Shell_EnableControllerLock(0);
        Shell_SetLockedController(-1);
        while (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            Game_FlowPop(&g_GameFlow);
        g_PauseCount = 0;
        g_GameSettings = keptSettings;
        g_SideStrategySettings = keptStrategy;
        g_GameSetup = keptSetup;
        Settings_SetHomeTeam(keptHome);
        Settings_SetAwayTeam(keptAway);
        g_HomeTeam = keptHomeTeam;
        g_AwayTeam = keptAwayTeam;
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot)
                for (int k = 0; k < 3; ++k)
                    Entry(side, slot)[k] = keptEntries[side][slot - 1][k];
        FrontEnd_ResetSession();
        Shell_UnloadScreens(SHELL_ASSETS_GAME, static_cast<const StringTable*>(Shell_FindAsset(
                                                   SHELL_ASSETS_GAME, ZkRes_FourCC("STBL"), "screenids")));
        TearDownWidgetScreens(g_FrontEndScreenMap);
        Input_Init();
    }
    // Two teams of eight; the first five of each on court in slots 1..5.
    void BuildTeams()
    {
        SimTeam* sim[2] = {&g_HomeTeam, &g_AwayTeam};
        for (int side = 0; side < 2; ++side) {
            TeamRecord& t = s_teams[side];
            t = TeamRecord{};
            t.id = side ? 123 : 7;
            t.rosterCount = kPlayers;
            for (int i = 0; i < kPlayers; ++i) {
                PlayerRecord& p = s_players[side][i];
                p = PlayerRecord{};
                p.id = uint16_t(side * 100 + i + 1);
                p.jersey = uint8_t(10 * side + i);
                p.firstName = const_cast<ZkWChar*>(kFirst[side]);
                p.lastName = const_cast<ZkWChar*>(kLast[side][i % 5]);
                t.roster[i] = &p;
            }
            sim[side]->firstPlayer = nullptr;
            s_tactics[side] = TeamTactics{};
            sim[side]->tactics = &s_tactics[side];
            for (int slot = 5; slot >= 1; --slot) {
                SimPlayer& p = s_court[side][slot - 1];
                p = SimPlayer{};
                p.slot = slot;
                p.team = sim[side];
                p.record = &s_players[side][slot - 1];
                p.nextTeammate = sim[side]->firstPlayer;
                sim[side]->firstPlayer = &p;
            }
        }
        g_HomeTeam.opponent = &g_AwayTeam;
        g_AwayTeam.opponent = &g_HomeTeam;
        Settings_SetHomeTeam(&s_teams[0]);
        Settings_SetAwayTeam(&s_teams[1]);
    }
    void Frame(uint32_t buttons, int controller)
    {
        for (int c = 0; c < 2; ++c) {
            Input_SetLocalButtons(c, 1, c == controller ? buttons : 0);
            Input_SetLocalAnalog(c, 0, 0.0f);
        }
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        g_GameFlow.frameTime = 1.0f / 60.0f;
        Game_FlowDispatch(&g_GameFlow, nullptr, kFlowUpdate);
    }
    void Press(uint32_t buttons, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            Frame(buttons, owner);
            Frame(0, owner);
        }
    }
    // START by the owner, then down the pause menu to the item and CROSS.
    void OpenPauseItem(int item)
    {
        g_GameFlow.controller = owner < 0 ? 0 : owner;
        Game_FlowPush(&g_GameFlow, owner < 0 ? &g_PauseMenuScreen : &g_StartPauseScreen);
        Shell_SetLockedController(owner);
        Shell_GotoScreen(g_Shell, SCREEN_PAUSE_MENU);
        Frame(0, owner);
        for (int i = 0; i < 20 && ShPauseMenu_GetSelection() != item; ++i)
            Press(kDown);
        ASSERT_EQ(ShPauseMenu_GetSelection(), item);
        Press(kCross);
    }
    void OpenCoachingItem(int item)
    {
        OpenPauseItem(kPauseItemCoaching);
        ASSERT_EQ(Top(), SCREEN_PAUSE_MAIN);
        for (int i = 0; i < item; ++i)
            Press(kDown);
        ASSERT_EQ(ShCoachMenu_GetSelection(), item);
        Press(kCross);
    }
    std::string Cell(int matchups, int row, int column)
    {
        char text[64];
        ShDefence_FormatCell(matchups, row, column, text, sizeof text);
        return text;
    }
    std::vector<std::string> PressureColumn()
    {
        std::vector<std::string> out;
        for (int r = 0; r < ShDefence_GetRows(0); ++r)
            out.push_back(Cell(0, r, 1));
        return out;
    }
    // Back out of the screens to the game: the pause host is gone.
    void ResumeFromCoaching()
    {
        Press(kTriangle);   // the screen
        EXPECT_EQ(Top(), SCREEN_PAUSE_MAIN);
        Press(kTriangle);   // the coaching menu
        EXPECT_EQ(Top(), SCREEN_PAUSE_MENU);
        Press(kTriangle);   // the pause menu: the game resumes
        EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen);
    }

    int owner = 0;
    GameSettings keptSettings{};
    SideStrategySettings keptStrategy{};
    GameSetup keptSetup{};
    TeamRecord* keptHome = nullptr;
    TeamRecord* keptAway = nullptr;
    SimTeam keptHomeTeam{}, keptAwayTeam{};
    int32_t keptEntries[2][5][3] = {};
};

// ---------------------------------------------------------------------------
// Defensive pressure

TEST_F(CoachingScreens, PressureStartsRegularAndCrossAndCircleCycleTheRowsDefender)
{
    OpenCoachingItem(1);
    ASSERT_EQ(Top(), SCREEN_PRESSURE);
    EXPECT_EQ(ShDefence_GetRows(0), 5);
    EXPECT_EQ(PressureColumn(), std::vector<std::string>(5, "Regular"));
    // The home user guards the away players, "Last, F #n"; a blank initial
    // for an empty first name.
    EXPECT_EQ(Cell(0, 0, 0), "Abel,   #10");
    EXPECT_EQ(Cell(0, 4, 0), "Ayer,   #14");

    const char* const cycle[] = {"Tight", "Loose", "Regular"};
    for (const char* want : cycle) {
        Press(kCross);
        EXPECT_EQ(Cell(0, 0, 1), want);
    }
    Press(kCircle);
    EXPECT_EQ(Cell(0, 0, 1), "Loose");
    Press(kCircle);
    EXPECT_EQ(Cell(0, 0, 1), "Tight") << "Circle from Loose wraps to Tight";
    EXPECT_EQ(Entry(0, 1)[0], 2);
    Press(kDown);
    Press(kCircle);
    EXPECT_EQ(Entry(0, 2)[0], 0) << "the second row is the defender of slot 2";
    for (int slot = 3; slot <= 5; ++slot)
        EXPECT_EQ(Entry(0, slot)[0], 1) << slot;
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Entry(1, slot)[0], 1) << "the away side is not the user's";

    ResumeFromCoaching();
}

TEST_F(CoachingScreens, AnAwayOwnerEditsTheAwayDefendersAndASmallSideHasFewerRows)
{
    owner = 1;
    g_GameSettings.PlayersPerSide = 3;
    OpenCoachingItem(1);
    ASSERT_EQ(Top(), SCREEN_PRESSURE);
    EXPECT_EQ(ShDefence_GetSide(0), 1);
    EXPECT_EQ(ShDefence_GetRows(0), 3);
    EXPECT_EQ(Cell(0, 0, 0), "Hart, H #0") << "the away user guards the home players";
    Press(kDown, 5);
    Press(kCross);
    EXPECT_EQ(Entry(1, 3)[0], 2) << "the cursor stops on the last of three rows";
    EXPECT_EQ(Entry(0, 3)[0], 1);
    EXPECT_EQ(Cell(0, 3, 0), "");
}

TEST_F(CoachingScreens, PressureSteppingHoldsItsRangeAndRefusesMissingEntries)
{
    Entry(0, 2)[0] = 9;   // a damaged level
    EXPECT_EQ(ShPressure_StepPressure(0, 2, 1), 1);
    EXPECT_EQ(Entry(0, 2)[0], 2);
    EXPECT_EQ(ShPressure_StepPressure(0, 0, 1), 0);
    EXPECT_EQ(ShPressure_StepPressure(2, 1, 1), 0);
    EXPECT_EQ(ShMatchups_ExchangeGuarded(0, 1, 6), 0);
    EXPECT_EQ(Entry(0, 1)[1], 1);
    EXPECT_STREQ(ShPressure_GetPressureName(-3), "Loose");
    EXPECT_STREQ(ShPressure_GetPressureName(7), "Tight");
}

// ---------------------------------------------------------------------------
// Matchups

TEST_F(CoachingScreens, MatchupsExchangeTheMenOfTwoMarkedRows)
{
    OpenCoachingItem(0);
    ASSERT_EQ(Top(), SCREEN_MATCHUPS);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(ShDefence_GetGuardedId(1, r), 101 + r) << "each defender starts on his own slot's man";
    EXPECT_EQ(Cell(1, 0, 0), ">");
    EXPECT_EQ(Cell(1, 1, 1), "Hill, H #1");
    EXPECT_EQ(Cell(1, 1, 2), "Ames,   #11");

    Press(kCross);
    EXPECT_EQ(ShMatchups_GetMarkedRow(), 0);
    Press(kCross);
    EXPECT_EQ(ShMatchups_GetMarkedRow(), 0) << "Cross on the marked row itself does nothing";
    Press(kDown, 2);
    Press(kCross);
    EXPECT_EQ(ShMatchups_GetMarkedRow(), -1);
    EXPECT_EQ(Entry(0, 1)[1], 3);
    EXPECT_EQ(Entry(0, 3)[1], 1);
    EXPECT_EQ(Cell(1, 0, 2), "Ash,   #12") << "both rows' cells change at once";
    EXPECT_EQ(Cell(1, 2, 2), "Abel,   #10");
    EXPECT_EQ(Entry(1, 1)[1], 1) << "the away side keeps its own";

    // Triangle with a mark only clears it; the second closes the screen.
    Press(kCross);
    ASSERT_EQ(ShMatchups_GetMarkedRow(), 2);
    Press(kTriangle);
    EXPECT_EQ(ShMatchups_GetMarkedRow(), -1);
    EXPECT_EQ(Top(), SCREEN_MATCHUPS);
    ResumeFromCoaching();
}

// ---------------------------------------------------------------------------
// Coach settings

TEST_F(CoachingScreens, CoachSettingsStepTheOwnersSideOnly)
{
    owner = 1;
    g_SideStrategySettings = SideStrategySettings{};
    g_SideStrategySettings.floats[0][0] = g_SideStrategySettings.floats[0][1] = 0.5f;
    OpenCoachingItem(2);
    ASSERT_EQ(Top(), SCREEN_COACH_SETTINGS);
    EXPECT_EQ(ShCoachSettings_GetSide(), 1);
    Press(kDown);   // "Substitution"
    const char* const steps[] = {"Auto Short Bench", "Auto Deep Bench", "Manual", "Auto"};
    for (const char* want : steps) {
        Press(kCross);
        char text[64];
        Shell_WideToStringN(g_CoachSettingRows[1].label(1), text, sizeof text);
        EXPECT_STREQ(text, want);
    }
    Press(kRight, 3);
    EXPECT_EQ(g_SideStrategySettings.ints[1][1], 3) << "Right steps forward like Cross";
    EXPECT_EQ(g_SideStrategySettings.ints[1][0], 0) << "the home words stay";

    // "Game Tempo" from 0.5: twenty Rights fill the bar and it stays full.
    Press(kDown, 6);
    Press(kRight, 20);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[0][1], 1.0f);
    Press(kRight, 2);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[0][1], 1.0f);
    Press(kLeft);
    EXPECT_NEAR(g_SideStrategySettings.floats[0][1], 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[0][0], 0.5f);

    ResumeFromCoaching();
    // The coach AI hands the user's tempo to the team's tactics.
    Cch_ApplyUserSettings(&g_AwayTeam, 1);
    EXPECT_NEAR(g_AwayTeam.tactics->gameTempo, 0.95f, 1e-5f);
    EXPECT_EQ(Cch_GetSideSetting(&g_AwayTeam, 1), 3) << "substitutions are left to the user";
}

TEST_F(CoachingScreens, WithoutAnOwnerTheSetupIsNotReadAndTheHomeSideIsEdited)
{
    // The run-state pause has no owner (-1): the screens edit the home side
    // and leave every controller's setup as it was.
    owner = -1;
    const GameSetup before = g_GameSetup;
    Game_FlowPush(&g_GameFlow, &g_PauseMenuScreen);
    Shell_SetLockedController(-1);
    Shell_GotoScreen(g_Shell, SCREEN_COACH_SETTINGS);
    Frame(0, 0);
    ASSERT_EQ(Top(), SCREEN_COACH_SETTINGS);
    EXPECT_EQ(ShCoachSettings_GetSide(), 0);
    Frame(kCross, 0);
    EXPECT_EQ(g_SideStrategySettings.ints[0][0], keptStrategy.ints[0][0] == 0 ? 1 : 0);
    Shell_GotoScreen(g_Shell, SCREEN_PRESSURE);
    Frame(0, 0);
    ASSERT_EQ(Top(), SCREEN_PRESSURE);
    EXPECT_EQ(ShDefence_GetSide(0), 0);
    EXPECT_EQ(ShPauseMenu_GetOwnerSideIndex(), 0);
    EXPECT_EQ(std::memcmp(&before, &g_GameSetup, sizeof before), 0);
}

// ---------------------------------------------------------------------------
// Camera settings

class CameraScreen : public CoachingScreens {
protected:
    void SetUp() override
    {
        CoachingScreens::SetUp();
        if (HasFatalFailure())
            return;
        keptKinds.assign(g_CameraModeKinds, g_CameraModeKinds + kCameraModeMax);
        std::memcpy(keptSettings, g_CameraSettingsTable, sizeof keptSettings);
        keptChosen = g_CameraChosenEntry;
        keptUser = g_CameraUserEntry;
        Camera_Setup();
    }
    void TearDown() override
    {
        Camera_Shutdown();
        std::memcpy(g_CameraSettingsTable, keptSettings, sizeof keptSettings);
        std::copy(keptKinds.begin(), keptKinds.end(), g_CameraModeKinds);
        g_CameraChosenEntry = keptChosen;
        g_CameraUserEntry = keptUser;
        CoachingScreens::TearDown();
    }
    int32_t EntryOf(int32_t kind) { return Camera_FindModeEntry(kind); }
    std::vector<int32_t> keptKinds;
    CameraSettings keptSettings[2][kCameraModeMax];
    int32_t keptChosen = 0, keptUser = 0;
};

TEST_F(CameraScreen, OpensOnTheCameraInUseAndEditsItsCopy)
{
    Camera_SelectModeKind(kCameraModePress);
    ASSERT_EQ(Camera_GetSelectedModeKind(), kCameraModePress);
    OpenPauseItem(kPauseItemCamera);
    ASSERT_EQ(Top(), SCREEN_CAMERA_SETTINGS);
    EXPECT_EQ(ShCameraSettings_GetTab(), 3);
    ASSERT_NE(ShCameraSettings_GetRows(), nullptr);
    EXPECT_EQ(CameraSettingRow_Count(ShCameraSettings_GetRows()), 4) << "\"Press\" has four rows";

    // R1 from "Press" to "Follow", then to "High": six rows.
    Press(kR1, 2);
    EXPECT_EQ(ShCameraSettings_GetTab(), 0);
    EXPECT_EQ(Camera_GetSelectedModeKind(), kCameraModeHigh);
    EXPECT_EQ(CameraSettingRow_Count(ShCameraSettings_GetRows()), 6);
    const CameraSettings highBefore = g_CameraSettingsTable[0][EntryOf(kCameraModeHigh)];

    // "Zoom" held at 4 and at 0.
    for (int i = 0; i < 6; ++i)
        Press(kCross);
    EXPECT_EQ(ShCameraSettings_GetEdited()->zoom, 4);
    for (int i = 0; i < 6; ++i)
        Press(kCircle);
    EXPECT_EQ(ShCameraSettings_GetEdited()->zoom, 0);
    // "Key" toggles with either button.
    Press(kDown, 3);
    const int32_t key = ShCameraSettings_GetEdited()->key;
    Press(kCross);
    EXPECT_EQ(ShCameraSettings_GetEdited()->key, key ? 0 : 1);
    Press(kCircle);
    EXPECT_EQ(ShCameraSettings_GetEdited()->key, key);
    Press(kCircle);
    const CameraSettings highEdited = *ShCameraSettings_GetEdited();
    EXPECT_EQ(std::memcmp(&g_CameraSettingsTable[0][EntryOf(kCameraModeHigh)], &highEdited, sizeof highEdited), 0)
        << "the edited copy is handed to the camera every frame";

    // "Iso" shows its own stored settings; "High" keeps its edit.
    const CameraSettings iso = g_CameraSettingsTable[0][EntryOf(kCameraModeIso)];
    Press(kR1);
    EXPECT_EQ(ShCameraSettings_GetTab(), 1);
    EXPECT_EQ(std::memcmp(ShCameraSettings_GetEdited(), &iso, sizeof iso), 0);
    EXPECT_EQ(std::memcmp(&g_CameraSettingsTable[0][EntryOf(kCameraModeHigh)], &highEdited, sizeof highEdited), 0);
    EXPECT_NE(std::memcmp(&highBefore, &highEdited, sizeof highEdited), 0);
    // L1 from "High" wraps to "Follow".
    Press(kL1, 2);
    EXPECT_EQ(ShCameraSettings_GetTab(), 4);
    Press(kR1);
    EXPECT_EQ(ShCameraSettings_GetTab(), 0);
    Press(kR1);

    // Leaving keeps the last camera as the game's.
    Press(kTriangle);
    EXPECT_EQ(Top(), SCREEN_PAUSE_MENU);
    EXPECT_EQ(Camera_GetSelectedModeKind(), kCameraModeIso);
    Press(kTriangle);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen);
    EXPECT_EQ(Camera_GetSelectedModeKind(), kCameraModeIso);
}

} // namespace
