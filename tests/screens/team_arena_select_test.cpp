// The career user's team choice: entry on the set-up's home team, the rows'
// focus, team and conference steps that keep the team in the conference
// shown, START making the team the user's, Triangle going back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTeamArenaSelect.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellStack.h"
#include "support/live_roster_fixture.h"

namespace {

// Runs the team choice screen on a made-up roster and checks its state after simulated button
// presses. SetUp installs the roster, picks a home team and opens the screen above the title menu;
// each press then passes through the input code into Shell_Update, which drives the front-end
// stack. The tests read the screen's own state through the pointer that Open fetches, and compare
// it with what the roster functions return.
constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12;
constexpr uint32_t kUp = 1u << 4, kDown = 1u << 6;

int Top()
{
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    return stack->top >= 0 ? stack->screens[stack->top]->id : -1;
}

class TeamArenaSelect : public testing::Test {
protected:
    // The roster goes in first, since the sort, the home team and the screen all read it. Team 21
    // belongs to conference 21 % 8 = 5.
    void SetUp() override
    {
        roster.Install();
        // Conference c holds the teams t with t % 8 == c; the others none.
        for (int t = 0; t < LiveRoster::kTeams; ++t)
            roster.teams[t].conference = uint8_t(t % 8);
        FrontEnd_SortTeamsByName();
        FrontEnd_Start();
        Input_Init();
        Settings_SetHomeTeam(Roster_GetTeam(21));
        Open();
    }
    // The roster is removed last, after the screens that show its teams have been cleared.
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_ResetSession();
        Title_Disable();
        Input_Init();
        roster.Remove();
    }
    // Also called in mid-test to enter the screen afresh. The title menu is placed underneath so
    // that Triangle has a screen to return to, and the user is set before the screen opens.
    void Open()
    {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        // The second of two career users is choosing.
        FrontEnd_SetUserCount(2);
        FrontEnd_SetCurrentUser(1);
        Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_ARENA_SELECT);
        s = TeamArenaSelect_GetState();
        Idle(40);   // faded in
    }
    void Frame(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // The empty frame releases the button, so the next press of the same one counts as new.
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    int ShownConferenceOfTeam() const { return int(Roster_GetTeam(s->teamIndex)->conference); }
    TeamArenaSelectState* s = nullptr;
    // Static, so one roster serves every test of the fixture, installed and removed around each.
    static LiveRoster roster;
};
LiveRoster TeamArenaSelect::roster;

TEST_F(TeamArenaSelect, EntryShowsTheSetUpsHomeTeamWithTheTeamRowFocused)
{
    EXPECT_EQ(Top(), SCREEN_TEAM_ARENA_SELECT);
    EXPECT_EQ(s->teamIndex, Roster_GetTeamIndex(Roster_GetTeam(21)));
    EXPECT_EQ(s->conference, 21 % 8);
    EXPECT_EQ(s->focusedRow, TEAMARENA_ROW_TEAM);
    // Without a home team: the first team and conference.
    Settings_SetHomeTeam(nullptr);
    Open();
    EXPECT_EQ(s->teamIndex, 0);
    EXPECT_EQ(s->conference, 0);
    // A conference byte past the conferences reads as the first.
    roster.teams[21].conference = 200;
    EXPECT_EQ(TeamArenaSelect_ConferenceOf(&roster.teams[21]), 0);
    EXPECT_EQ(TeamArenaSelect_ConferenceOf(nullptr), 0);
}

TEST_F(TeamArenaSelect, UpAndDownMoveTheFocusOnlyBetweenTheTwoRows)
{
    struct Case {
        uint32_t button;
        int focused;
    };
    // The cases run on from each other, starting on the team row: Down at the bottom stays, Up
    // moves, Up at the top stays, Down returns. The focus never wraps.
    const Case cases[] = {{kDown, TEAMARENA_ROW_TEAM},       {kUp, TEAMARENA_ROW_CONFERENCE},
                          {kUp, TEAMARENA_ROW_CONFERENCE},   {kDown, TEAMARENA_ROW_TEAM}};
    for (const Case& c : cases) {
        const int team = s->teamIndex, conference = s->conference;
        Press(c.button);
        EXPECT_EQ(s->focusedRow, c.focused) << c.button;
        EXPECT_EQ(s->teamIndex, team) << "a focus move changes no team";
        EXPECT_EQ(s->conference, conference);
    }
}

TEST_F(TeamArenaSelect, StepsKeepTheTeamInTheConferenceShown)
{
    const int start = s->teamIndex;
    Press(kR1);
    EXPECT_NE(s->teamIndex, start);
    // The conference is read anew before each press, so every single step is checked, not just the
    // end of the sequence.
    for (uint32_t button : {kR1, kL1, kL1}) {
        const int conference = s->conference;
        Press(button);
        EXPECT_EQ(s->conference, conference) << "a team step keeps the conference";
        EXPECT_EQ(ShownConferenceOfTeam(), s->conference);
    }
    // The same two buttons now step the conference, because they act on the focused row.
    Press(kUp);
    for (uint32_t button : {kR1, kR1, kL1, kL1, kL1}) {
        const int before = s->conference;
        Press(button);
        EXPECT_NE(s->conference, before);
        EXPECT_LT(s->conference, 8) << "only conferences with teams";
        EXPECT_EQ(ShownConferenceOfTeam(), s->conference) << "a conference step shows its first team";
        // Starting from a null team, the search yields the conference's first team, which is the
        // one a conference step should show.
        EXPECT_EQ(s->teamIndex, Roster_GetTeamIndex(Roster_NextTeamInConference(nullptr, s->conference)));
    }
}

TEST_F(TeamArenaSelect, StartMakesTheTeamTheCurrentUsersAndGoesToTheCoachProfile)
{
    Press(kR1);
    // A user's team is kept as the team's id, not its index, so the id is noted before START
    // leaves the screen.
    const int chosen = int(Roster_GetTeam(s->teamIndex)->id);
    const int otherUser = FrontEnd_GetUserTeam(0);
    Press(kStart);
    Idle(40);
    // Open made user 1 the current one, so user 0's team must be as it was.
    EXPECT_EQ(FrontEnd_GetUserTeam(1), chosen);
    EXPECT_EQ(FrontEnd_GetUserTeam(0), otherUser) << "only the current user's team";
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
}

TEST_F(TeamArenaSelect, TriangleGoesBackAndThePulseSwingsBetweenItsBounds)
{
    // The extremes start reversed, so the first frame sets both. Eighty frames, about 1.3 seconds,
    // are enough for the pulse to touch 100 and 255.
    int low = 255, high = 0;
    for (int i = 0; i < 80; ++i) {
        Frame(0);
        low = std::min(low, int(s->pulse));
        high = std::max(high, int(s->pulse));
    }
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 255);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TITLE_MENU);
}

} // namespace
