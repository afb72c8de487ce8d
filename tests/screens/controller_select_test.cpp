// The in-game controller select: icons slide to a side and back, full sides
// refuse, unplugged controllers lose their side, the icon layouts follow the
// number of controllers, and START hands the controllers out and goes back.
#include <gtest/gtest.h>

#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShControllerSelect.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "support/live_roster_fixture.h"

namespace {

// Each constant is one bit of the button word that Frame passes to Input_SetLocalButtons for a
// controller.
constexpr uint32_t kStart = 1u << 3, kTriangle = 1u << 12;
constexpr uint32_t kRight = 1u << 5, kLeft = 1u << 7;

// The ids run from the bottom of the front-end stack to its top. The loop includes stack->top
// because that is the index of the last screen, not a count; a top of -1 gives an empty list.
std::vector<int> FrontEndStack()
{
    std::vector<int> ids;
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    for (int i = 0; i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

class ControllerSelect : public testing::Test {
protected:
    void SetUp() override
    {
        // The roster has to be in place before Roster_GetTeam looks up the two teams below.
        roster.Install();
        FrontEnd_Start();
        Input_Init();
        FrontEnd_SetGameMode(kFrontEndModeExhibition);
        Settings_SetHomeTeam(Roster_GetTeam(13));
        Settings_SetAwayTeam(Roster_GetTeam(73));
        // Sides and locked players live in the game settings, outside the screen, so each test
        // starts by clearing them. The screen is not opened here, which lets a test choose sides
        // first.
        for (int c = 0; c < kCtrlSelectControllers; ++c) {
            Settings_SetControllerSide(c, 0);
            Game_SetControllerLockedPlayer(c, 0);
        }
        s = CtrlSelect_GetState();
    }
    void Open()
    {
        // The title menu goes under the select screen so that going back has a screen to return
        // to.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_CONTROLLER_SELECT);
    }
    void TearDown() override
    {
        // Stack events are off only while the stacks are emptied, and must be on again for the
        // next test.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        for (int c = 0; c < kCtrlSelectControllers; ++c)
            Settings_SetControllerSide(c, 0);
        g_GameSettings.OptStreetMode = 0;
        FrontEnd_ResetSession();
        Title_Disable();
        Input_Init();
        roster.Remove();
    }
    // One frame with these controllers present, each holding its buttons.
    void Frame(std::vector<uint32_t> pads)
    {
        // Only the first pads.size() controllers are written. Those beyond keep the presence they
        // had, which the unplugging test relies on.
        for (int c = 0; c < int(pads.size()); ++c)
            Input_SetLocalButtons(c, 1, pads[c]);
        // The order matters: buttons are published, Input_Update takes them in, and only then does
        // the screen read them.
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        CtrlSelect_OnUpdate(g_Shell);
    }
    // This runs two frames, one with the buttons held and one with them released, so an icon that
    // starts to slide has already moved 22 pixels on return.
    void Press(std::vector<uint32_t> pads)
    {
        Frame(pads);
        Frame(std::vector<uint32_t>(pads.size(), 0));
    }
    // The second argument is the number of controllers kept plugged in with no button held, not a
    // button mask.
    void Idle(int frames, int pads)
    {
        for (int i = 0; i < frames; ++i)
            Frame(std::vector<uint32_t>(size_t(pads), 0));
    }
    // Taken once in SetUp and read after every frame, so it must go on pointing at the screen's
    // live state when the screen is opened again.
    CtrlSelectState* s = nullptr;
    static LiveRoster roster;
};

LiveRoster ControllerSelect::roster;

TEST_F(ControllerSelect, EntryPutsEachIconAtRestOnItsSetUpSide)
{
    // Side 1 is home and rests at +57, side 2 is away and rests at -57, and side 0 is the centre
    // at 0.
    Settings_SetControllerSide(0, 1);
    Settings_SetControllerSide(1, 2);
    Open();
    EXPECT_EQ(s->offset[0], 57);
    EXPECT_EQ(s->offset[1], -57);
    EXPECT_EQ(s->offset[2], 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(s->direction[c], CTRLSELECT_SLIDE_REST);
    EXPECT_EQ(s->homeTeam, Roster_GetTeam(13));
    EXPECT_EQ(s->awayTeam, Roster_GetTeam(73));
    EXPECT_EQ(s->closing, 0);
}

TEST_F(ControllerSelect, AnIconSlidesElevenPixelsAFrameAndItsSideIsWrittenAtOnce)
{
    Open();
    Frame({kRight});
    EXPECT_EQ(Settings_GetControllerSide(0), 1);
    // The icon takes its first step in the same frame as the press.
    EXPECT_EQ(s->offset[0], 11);
    EXPECT_EQ(s->homeCount, 1);
    Idle(4, 1);
    EXPECT_EQ(s->offset[0], 55);
    // A full step from 55 would give 66, so the last one is cut short at 57 and the icon comes to
    // rest.
    Idle(1, 1);
    EXPECT_EQ(s->offset[0], 57);
    EXPECT_EQ(s->direction[0], CTRLSELECT_SLIDE_REST);
    // Back to the centre with left; from there on to the away side.
    Press({kLeft});
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
    // Press has brought the icon from 57 to 35; then come 24, 13, 2 and 0, so six frames are more
    // than enough.
    Idle(6, 1);
    EXPECT_EQ(s->offset[0], 0);
    Press({kLeft});
    EXPECT_EQ(Settings_GetControllerSide(0), 2);
    Idle(6, 1);
    EXPECT_EQ(s->offset[0], -57);
    EXPECT_EQ(CtrlSelect_GetTeamType(0), CTRLSELECT_TEAM_AWAY);
}

TEST_F(ControllerSelect, ASlidingIconTakesLeftOnlyAboveTheCentreAndRightOnlyBelowIt)
{
    Settings_SetControllerSide(0, 1);
    Open();
    Frame({kLeft});   // home toward the centre: offset 46
    ASSERT_EQ(s->offset[0], 46);
    Frame({kLeft});   // still above 0: left again leaves it headed for the centre
    EXPECT_EQ(s->target[0], 0);
    Frame({kRight});  // right is refused while above 0 and not in the centre
    EXPECT_EQ(s->target[0], 0);
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
}

TEST_F(ControllerSelect, LeavingASideReleasesTheControllersLockedPlayer)
{
    Settings_SetControllerSide(0, 2);
    Game_SetControllerLockedPlayer(0, 3);
    Open();
    Press({kRight});
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 0);
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
}

TEST_F(ControllerSelect, AStreetSideOfTwoRefusesAThirdController)
{
    Open();
    // The screen reads the street game's size as it opens.
    FrontEnd_SetGameMode(kFrontEndModeGymRat);
    g_GameSettings.OptStreetMode = 0;
    // Open ran in exhibition mode, so entering again is what makes the screen take up the street
    // size.
    CtrlSelect_OnEnter(g_Shell);
    EXPECT_EQ(s->playersPerSide, 2);
    // All three ask in the same frame and are served in controller order, so 0 and 1 fill the home
    // side and 2 stays in the centre.
    Press({kRight, kRight, kRight});
    EXPECT_EQ(Settings_GetControllerSide(0), 1);
    EXPECT_EQ(Settings_GetControllerSide(1), 1);
    EXPECT_EQ(Settings_GetControllerSide(2), 0);
    EXPECT_EQ(s->target[2], 0);
    EXPECT_EQ(s->homeCount, 2);
}

TEST_F(ControllerSelect, PlayersPerSideFollowTheStreetMode)
{
    const struct {
        int mode, street, expected;
    } cases[] = {{kFrontEndModeExhibition, 0, 5}, {kFrontEndModeGymRat, 0, 2}, {kFrontEndModeGymRat, 1, 3},
                 {kFrontEndModeGymRat, 2, 4},     {kFrontEndModeGymRat, 7, 5}};
    // Street modes 0, 1 and 2 give 2, 3 and 4 a side; the out-of-range 7 gives 5, as exhibition
    // does.
    for (const auto& c : cases) {
        FrontEnd_SetGameMode(c.mode);
        g_GameSettings.OptStreetMode = c.street;
        EXPECT_EQ(FrontEnd_GetPlayersPerSide(), c.expected) << c.mode << " " << c.street;
    }
}

TEST_F(ControllerSelect, AnUnpluggedControllerLosesItsSideAtOnce)
{
    Settings_SetControllerSide(1, 1);
    Open();
    Frame({0, 0});
    EXPECT_EQ(s->presentCount, 2);
    Input_SetLocalButtons(1, 0, 0);
    // One pad only, because a second entry would plug controller 1 in again. Its icon jumps from
    // 57 to 0 in this frame instead of sliding.
    Frame({0});
    EXPECT_EQ(Settings_GetControllerSide(1), 0);
    EXPECT_EQ(s->offset[1], 0);
    EXPECT_EQ(s->presentCount, 1);
    EXPECT_EQ(s->homeCount, 0);
}

TEST_F(ControllerSelect, SlotsFollowThePresentControllersInOrder)
{
    Open();
    // Controllers 0, 2 and 5 of eight ports plugged in.
    for (int c = 0; c < 8; ++c)
        Input_SetLocalButtons(c, c == 0 || c == 2 || c == 5, 0);
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60.0f);
    CtrlSelect_OnUpdate(g_Shell);
    EXPECT_EQ(s->presentCount, 3);
    // Slots are packed without gaps, so slot 1 holds controller 2; -1 marks a slot with no
    // controller.
    EXPECT_EQ(s->slotMap[0], 0);
    EXPECT_EQ(s->slotMap[1], 2);
    EXPECT_EQ(s->slotMap[2], 5);
    EXPECT_EQ(s->slotMap[3], -1);
}

TEST_F(ControllerSelect, EightControllersOfAMultitapTakeBothSides)
{
    Open();
    Press({kRight, kLeft, kRight, kLeft, kRight, kLeft, kRight, kLeft});
    EXPECT_EQ(s->presentCount, 8);
    EXPECT_EQ(s->homeCount, 4);
    EXPECT_EQ(s->awayCount, 4);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Settings_GetControllerSide(c), c % 2 == 0 ? 1 : 2) << c;
}

TEST_F(ControllerSelect, AnUnknownTargetCountsAsTheCentre)
{
    Open();
    // 12 is none of the resting places 57, 0 and -57.
    s->target[3] = 12;
    EXPECT_EQ(CtrlSelect_GetTeamType(3), CTRLSELECT_TEAM_NONE);
    EXPECT_EQ(CtrlSelect_GetTeamType(99), CTRLSELECT_TEAM_NONE);
}

TEST_F(ControllerSelect, StartOrTriangleGoesBackGivesTheMenusToThatControllerAndIgnoresMore)
{
    // The pause menu below has the menus locked to their owner.
    Shell_EnableControllerLock(1);
    for (uint32_t button : {kStart, kTriangle}) {
        Open();
        // With the owner cleared, the 1 expected below can only come from this press, made by the
        // second controller.
        Shell_SetLockedController(-1);
        Frame({0, button});
        EXPECT_EQ(s->closing, 1);
        EXPECT_EQ(Shell_GetLockedController(), 1);
        // Forty updates, two thirds of a second, give the shell time to finish going back.
        for (int i = 0; i < 40; ++i)
            Shell_Update(g_Shell, 1.0f / 60.0f);
        EXPECT_EQ(FrontEndStack(), std::vector<int>{SCREEN_TITLE_MENU}) << button;
        Shell_SetLockedController(-1);
    }
    Shell_EnableControllerLock(0);
    // Once closing, a side move is not taken.
    Press({kRight});
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
}

} // namespace
