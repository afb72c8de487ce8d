// The career's side select: the preset matchup on entry with every
// controller in the centre, sides joined and left within their limit, no
// other button changing the matchup, the game type and arena by the career
// phase, and the rating cache dropped on leaving.
#include <gtest/gtest.h>

#include <vector>

#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTeamPick.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellStack.h"
#include "support/live_roster_fixture.h"

namespace {

// Each constant is a single bit of the word given to Input_SetLocalButtons, so a pad holding
// several buttons is their OR: kSelect | kL2 | kR2 is 1 + 256 + 512 = 769.
constexpr uint32_t kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12, kCircle = 1u << 13;
constexpr uint32_t kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7;
constexpr uint32_t kSelect = 1u << 0, kL2 = 1u << 8, kR2 = 1u << 9;
// The fixture gives team t the conference t % 32, so these two land in conferences 21 and 2. The
// away id is past 32 on purpose of the wrap: a mixed-up side or id shows at once.
constexpr int kHome = 21, kAway = 34;

// Reads the front end's stack by name, whichever stack is current. An empty stack has a negative
// top, which comes back as -1.
int Top()
{
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    return stack->top >= 0 ? stack->screens[stack->top]->id : -1;
}

class TeamPick : public testing::Test {
protected:
    void SetUp() override
    {
        // The roster goes in before the sort and before a screen opens, since both work on its
        // team records.
        roster.Install();
        for (int t = 0; t < LiveRoster::kTeams; ++t)
            roster.teams[t].conference = uint8_t(t % 32);
        FrontEnd_SortTeamsByName();
        FrontEnd_Start();
        Input_Init();
        // Whole copies, taken before the screens write to the globals; TearDown puts them back so
        // a test may change settings freely.
        kept = g_GameSettings;
        keptSetup = g_GameSetup;
        Shell_ClearScreens(g_Shell);
        // The title menu lies under the tested screen, which gives triangle a screen to return to.
        // The presets are set between the two calls: after the title has written its own, before
        // the team pick reads them.
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        // The title menu presets its own matchup.
        FrontEnd_SetPresetHomeTeam(kHome);
        FrontEnd_SetPresetAwayTeam(kAway);
        Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_PICK);
        s = TeamPick_GetState();
        Idle(40);
    }
    void TearDown() override
    {
        // Events are off only while the stacks are emptied, and must be on again for the next
        // test.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        g_GameSettings = kept;
        g_GameSetup = keptSetup;
        FrontEnd_SetSpecialGameFlag(0);
        FrontEnd_ResetSession();
        Title_Disable();
        Input_Init();
        roster.Remove();
    }
    // The index in the vector is the controller's number. Controllers past its end are not touched
    // and keep what they were last given. Buttons are set, published and read by the input update
    // before the shell runs, so a press acts in the same frame.
    void Frame(std::vector<uint32_t> pads)
    {
        for (int c = 0; c < int(pads.size()); ++c)
            Input_SetLocalButtons(c, 1, pads[c]);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // Holds the buttons for one frame, then releases them, so pressing the same button again
    // counts as a new press.
    void Press(std::vector<uint32_t> pads)
    {
        Frame(pads);
        for (int i = 0; i < 12; ++i)   // the icons slide home
            Frame(std::vector<uint32_t>(pads.size(), 0));
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame({0});
    }
    TeamSelectState* s = nullptr;
    GameSettings kept{};
    GameSetup keptSetup{};
    // Shared by all tests of the fixture, but installed and removed around each one.
    static LiveRoster roster;
};
LiveRoster TeamPick::roster;

TEST_F(TeamPick, EntryShowsThePresetMatchupWithEveryControllerInTheCentre)
{
    EXPECT_EQ(Top(), SCREEN_TEAM_PICK);
    EXPECT_EQ(s->homeId, kHome);
    EXPECT_EQ(s->awayId, kAway);
    EXPECT_EQ(s->homeConference, kHome % 32);
    EXPECT_EQ(s->awayConference, kAway % 32);
    EXPECT_EQ(s->homeCount + s->awayCount, 0);
    EXPECT_EQ(s->presentCount, 1);
    for (int c = 0; c < kTeamSelectControllers; ++c)
        EXPECT_EQ(s->iconTarget[c], 0) << c;
}

TEST_F(TeamPick, ControllersOnlyChooseSidesAndNoOtherButtonChangesTheMatchup)
{
    Press({kLeft});
    EXPECT_EQ(s->iconTarget[0], kTeamSelectIconLeft);
    EXPECT_EQ(s->awayCount, 1);
    // A controller's side is written as 0 for the centre, 1 for home and 2 for away.
    EXPECT_EQ(Settings_GetControllerSide(0), 2);
    // Controller 0 is on the away side during these presses, so a button that stepped a side's
    // team would have a side to act on. Triangle is left out because it leaves the screen.
    for (uint32_t button : {kL1, kR1, kUp, kDown, kCircle, kSelect | kL2 | kR2}) {
        Press({button});
        EXPECT_EQ(s->homeId, kHome) << button;
        EXPECT_EQ(s->awayId, kAway) << button;
    }
    EXPECT_EQ(g_AllTeamsSelectable, 0);
    // One press moves the icon one step, so crossing from away to home takes two: first to the
    // centre, then to the right.
    Press({kRight});
    EXPECT_EQ(s->iconTarget[0], 0);
    Press({kRight});
    EXPECT_EQ(s->iconTarget[0], kTeamSelectIconRight);
    EXPECT_EQ(s->homeCount, 1);
    EXPECT_EQ(s->awayCount, 0);
}

TEST_F(TeamPick, ASideTakesNoMoreControllersThanItsPlayers)
{
    // Six pads, all to the away side of five players.
    Press(std::vector<uint32_t>(6, kLeft));
    // All six ask in the same frame and are served in controller order, so 0 to 4 fill the side
    // and controller 5 stays in the centre.
    EXPECT_EQ(s->awayCount, 5);
    EXPECT_EQ(s->iconTarget[5], 0);
}

// The type -7 and the occasion 9 are marks set before each call. A row that still expects them
// says the call leaves that field alone, as phases 0 and 4 do with both. The special flag matters
// in phase 1, where it turns the season game into an exhibition with occasion 0, but not in phase
// 3.
TEST_F(TeamPick, TheGameTypeFollowsTheCareerPhase)
{
    const struct {
        int phase, special;
        int type, occasion;
    } cases[] = {
        {0, 0, -7, 9}, {1, 0, kGameTypeSeason, 9}, {1, 1, kGameTypeExhibition, 0},
        {2, 0, kGameTypeTournament, 9}, {3, 1, kGameTypeTournament, 9}, {4, 0, -7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase * 10 + c.special);
        FrontEnd_SetCareerPhase(c.phase);
        FrontEnd_SetSpecialGameFlag(c.special);
        g_GameSettings.GameType = -7;
        Settings_SetGameOccasion(9);
        // Cleared each round, so the checks below prove that this very call filled in the teams
        // and the arena, even in the phases that leave the type alone.
        Settings_SetHomeTeam(nullptr);
        Settings_SetAwayTeam(nullptr);
        Settings_SetArena(nullptr);
        TeamPick_WriteGameSettings();
        EXPECT_EQ(g_GameSettings.GameType, c.type);
        EXPECT_EQ(Settings_GetGameOccasion(), c.occasion);
        EXPECT_EQ(Settings_GetHomeTeam(), Roster_GetTeam(kHome));
        EXPECT_EQ(Settings_GetAwayTeam(), Roster_GetTeam(kAway));
        // Without a bracket venue the home team's own arena.
        EXPECT_EQ(Settings_GetArena(), Roster_GetTeam(kHome)->arena.Get());
        EXPECT_NE(Settings_GetHomePlaybook(), nullptr);
    }
}

TEST_F(TeamPick, AVenueIsATeamsCourtOrANeutralSite)
{
    // One number covers three cases: -1 is no venue, 29 is read as a team and gives its arena, and
    // 345 is matched against the arenas' own ids.
    EXPECT_EQ(TeamPick_GetVenueArena(-1), nullptr);
    EXPECT_EQ(TeamPick_GetVenueArena(29), Roster_GetTeam(29)->arena.Get());
    roster.arenas[3].id = 345;
    EXPECT_EQ(TeamPick_GetVenueArena(345), &roster.arenas[3]);
    // An unknown site is the roster's first arena, as every arena lookup.
    EXPECT_EQ(TeamPick_GetVenueArena(350), &roster.arenas[0]);
}

TEST_F(TeamPick, TriangleGoesBackAndDropsTheRatingCache)
{
    // Checked first, because the final check would prove nothing had the cache never been valid.
    // The team pick shares this state with the team select screen.
    ASSERT_EQ(TeamSelect_GetState()->cacheValid, 1);
    Press({kTriangle});
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TITLE_MENU);
    EXPECT_EQ(TeamSelect_GetState()->cacheValid, 0);
}

} // namespace
