// The team select screen on the default data set: the controllers' icons and
// the sides' limits, the conference and team steps, the random picks, the
// rating bars and the modes that start nothing; and the match-up
// introduction's captions, venue line and opening and closing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/Input.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/online/OnlineServices.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShMatchupIntro.h"
#include "Game/screens/ShTeamSelect.h"
#include "Game/screens/ShTitle.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/SimDriver.h"
#include "support/live_roster_fixture.h"

namespace {

constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kR1 = 1u << 11, kCircle = 1u << 13;
// The direction pad's buttons: the input manager adds the menu directions.
constexpr uint32_t kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7;

// Lists the screen ids from the bottom of the stack to the top, so a test can check what lies
// beneath as well. With top at -1 the loop does not run and the list is empty.
std::vector<int> FrontEndStack()
{
    std::vector<int> ids;
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    for (int i = 0; i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

// Opens the team select over the title menu with teams 13 and 73 for each test. Much of what the
// tests touch is global, and TearDown does not restore g_GameSettings, so a test that changes an
// option there has to put it back itself.
class TeamSelect : public testing::Test {
protected:
    void SetUp() override
    {
        roster.Install();
        // Teams spread over the conferences; every fifth may not be chosen.
        for (int t = 0; t < LiveRoster::kTeams; ++t) {
            roster.teams[t].conference = uint8_t(t % 32);
            // Shuts out teams 4, 9, 14 and so on. The starting teams 13 and 73 both leave 3 when
            // divided by 5, so they stay selectable.
            g_RosterTeamAvailable[t] = t % 5 == 4 ? 0 : 1;
        }
        FrontEnd_SortTeamsByName();
        FrontEnd_Start();
        Input_Init();
        g_ChallengeEnabled = 0;
        // The mode and both teams have to be set before the screen opens, because entering it
        // copies them into its state.
        FrontEnd_SetGameMode(kFrontEndModeExhibition);
        Settings_SetHomeTeam(Roster_GetTeam(13));
        Settings_SetAwayTeam(Roster_GetTeam(73));
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_SELECT);
        s = TeamSelect_GetState();
        // The screen takes input once it has faded in.
        for (int i = 0; i < 40; ++i)
            Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_ResetSession();
        Title_Disable();
        g_AllTeamsSelectable = 0;
        Input_Init();
        // This table is separate from the roster, so removing the roster would not undo the closed
        // teams.
        for (int8_t& f : g_RosterTeamAvailable)
            f = 1;
        roster.Remove();
    }
    // One frame with these controllers present, each holding its buttons.
    void Frame(std::vector<uint32_t> pads)
    {
        for (int c = 0; c < int(pads.size()); ++c)
            Input_SetLocalButtons(c, 1, pads[c]);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // Unlike a full slide, this lasts two frames and leaves an icon 22 pixels along. Tests that
    // need the icon at rest follow it with Idle(8).
    void Press(std::vector<uint32_t> pads)
    {
        Frame(pads);
        Frame(std::vector<uint32_t>(pads.size(), 0));
    }
    // The pad count should cover the controllers a test is using: those beyond it are not set to
    // released, they keep their last state.
    void Idle(int frames, int pads = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(std::vector<uint32_t>(size_t(pads), 0));
    }
    TeamSelectState* s = nullptr;
    static LiveRoster roster;
};

LiveRoster TeamSelect::roster;

TEST_F(TeamSelect, EntryTakesTheSetUpsTeamsAndCentresEveryController)
{
    EXPECT_EQ(FrontEndStack(), (std::vector<int>{SCREEN_TITLE_MENU, SCREEN_TEAM_SELECT}));
    EXPECT_EQ(s->homeId, 13);
    EXPECT_EQ(s->awayId, 73);
    EXPECT_EQ(s->homeConference, int(Roster_GetTeam(13)->conference));
    EXPECT_EQ(s->awayConference, int(Roster_GetTeam(73)->conference));
    // In rowFocus, as in conferenceMemory, index 0 is the away side and index 1 the home side.
    EXPECT_EQ(s->rowFocus[0], TEAMSELECT_ROW_TEAM);
    EXPECT_EQ(s->rowFocus[1], TEAMSELECT_ROW_TEAM);
    EXPECT_EQ(s->playersPerSide, 5);
    for (int c = 0; c < kTeamSelectControllers; ++c) {
        EXPECT_EQ(s->iconTarget[c], 0);
        EXPECT_EQ(Settings_GetControllerSide(c), 0);
    }
    // The memory of each conference entry starts on its first team, the
    // sides' own conferences on their teams.
    EXPECT_EQ(s->conferenceMemory[1][s->homeConference], 13);
    // The all-teams entry has no conference to take a first team from, so it starts on the first
    // name of the alphabetical list.
    EXPECT_EQ(s->conferenceMemory[0][kTeamSelectAllTeamsEntry], g_TeamsByName[0]);
}

TEST_F(TeamSelect, AConferenceBytePastTheConferencesCountsAsTheAllTeamsEntry)
{
    roster.teams[13].conference = 200;
    // Called directly, the entry code reads the changed record again without opening a second copy
    // of the screen.
    TeamSelect_OnEnter(g_Shell);
    EXPECT_EQ(s->homeConference, kTeamSelectAllTeamsEntry);
    // The all-teams entry is the last one, so a step forward from it wraps to conference 0, and
    // the team shown is stored under the entry being left.
    TeamSelect_NextConference(TEAMSELECT_SIDE_HOME);
    EXPECT_EQ(s->homeConference, 0);
    EXPECT_EQ(s->conferenceMemory[1][kTeamSelectAllTeamsEntry], 13) << "the entry left keeps its team";
}

TEST_F(TeamSelect, StreetModesTakeFewerPlayersPerSide)
{
    // Options 0 to 3 give two to five players a side. The fifth round sets the option to 7,
    // outside that range, which also gives five.
    const int expected[] = {2, 3, 4, 5, 5};
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(mode);
        FrontEnd_SetGameMode(kFrontEndModeGymRat);
        g_GameSettings.OptStreetMode = mode == 4 ? 7 : mode;
        TeamSelect_OnEnter(g_Shell);
        EXPECT_EQ(s->playersPerSide, expected[mode]);
    }
    // Left at another value, the option would shrink the sides in a later test that plays the
    // street mode.
    g_GameSettings.OptStreetMode = 0;
}

TEST_F(TeamSelect, AnIconSlidesElevenPixelsAFrameToItsSideAndBack)
{
    Frame({kRight});
    EXPECT_EQ(s->iconTarget[0], kTeamSelectIconRight);
    // The frame that reads the press already makes the first step of 11 pixels, so there is no
    // frame of delay.
    EXPECT_EQ(s->iconOffset[0], 11);
    EXPECT_EQ(Settings_GetControllerSide(0), 1) << "the side is written as the icon moves";
    EXPECT_EQ(TeamSelect_GetControllerTeamSide(0), TEAMSELECT_SIDE_HOME);
    std::vector<int> offsets;
    for (int i = 0; i < 6; ++i) {
        Frame({0});
        offsets.push_back(s->iconOffset[0]);
    }
    // Five steps reach 55. A sixth would reach 66, so the offset stops at the target's 57 and the
    // slide goes to rest there.
    EXPECT_EQ(offsets, (std::vector<int>{22, 33, 44, 55, 57, 57}));
    EXPECT_EQ(s->slide[0], TEAMSELECT_SLIDE_REST);
    EXPECT_EQ(s->homeCount, 1);
    Press({kLeft});
    // From the right, a press to the left goes to the centre and not across to away. The target
    // and the side change at once, while the icon still has to slide back.
    EXPECT_EQ(s->iconTarget[0], 0);
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
    // The two frames of the press bring 57 down to 35; four more reach 0, well within these eight.
    Idle(8);
    EXPECT_EQ(s->iconOffset[0], 0);
    Press({kLeft});
    EXPECT_EQ(Settings_GetControllerSide(0), 2) << "away";
    EXPECT_EQ(TeamSelect_GetControllerTeamSide(0), TEAMSELECT_SIDE_AWAY);
}

TEST_F(TeamSelect, AFullSideRefusesAnotherIconAndTheFramesOrderDecides)
{
    FrontEnd_SetGameMode(kFrontEndModeGymRat);
    g_GameSettings.OptStreetMode = 0;   // two a side
    TeamSelect_OnEnter(g_Shell);
    Press({kRight, kRight, 0});
    // Lets both icons come to rest, with all three pads kept present, before the third controller
    // asks for the full side.
    Idle(8, 3);
    Press({0, 0, kRight});
    EXPECT_EQ(s->iconTarget[2], 0) << "the third is refused";
    EXPECT_EQ(Settings_GetControllerSide(2), 0);
    EXPECT_EQ(s->homeCount, 2);
    // Controller 1 leaves before controller 2 asks in the same frame: taken.
    Press({0, kLeft, kRight});
    EXPECT_EQ(s->iconTarget[1], 0);
    EXPECT_EQ(s->iconTarget[2], kTeamSelectIconRight);
    Idle(8, 3);
    // Controller 0 asks before controller 1 leaves: refused.
    Press({kLeft, 0, 0});   // 0 leaves home for the centre
    Idle(8, 3);
    Press({0, kRight, 0});  // 1 joins: home full again (1 and 2)
    Idle(8, 3);
    // Home holds controllers 1 and 2 here. Controller 0 is handled first and finds two of two
    // places taken; controller 2 goes to the centre only afterwards, too late for this press.
    Press({kRight, 0, kLeft});
    EXPECT_EQ(s->iconTarget[0], 0) << "asked while the side was still full";
    EXPECT_EQ(s->iconTarget[2], 0);
    g_GameSettings.OptStreetMode = 0;
}

TEST_F(TeamSelect, AnUnpluggedControllerReturnsToTheCentre)
{
    Press({0, kRight});
    Idle(8, 2);
    ASSERT_EQ(Settings_GetControllerSide(1), 1);
    Input_SetLocalButtons(1, 0, 0);
    // Idle(1) sets controller 0 alone, so controller 1 stays unplugged. One frame is enough,
    // because an absent controller's icon jumps to the centre without sliding.
    Idle(1);
    EXPECT_EQ(s->iconOffset[1], 0);
    EXPECT_EQ(Settings_GetControllerSide(1), 0);
    EXPECT_EQ(s->homeCount, 0);
}

TEST_F(TeamSelect, AnUnknownIconTargetCountsAsTheCentre)
{
    // 12 is neither the centre nor one of the two side targets, and must not be taken for the
    // right side just because it is positive.
    s->iconTarget[3] = 12;
    EXPECT_EQ(TeamSelect_GetControllerTeamSide(3), TEAMSELECT_SIDE_NONE);
    s->iconTarget[3] = 0;
}

TEST_F(TeamSelect, TheAlphabeticalEntryWrapsBothWays)
{
    // The all-teams entry steps through g_TeamsByName instead of a conference. Starting on its
    // last slot makes a single step forward, and then a single step back, cross the end of the
    // list.
    s->homeConference = kTeamSelectAllTeamsEntry;
    s->homeId = g_TeamsByName[kTeamSelectSortedTeams - 1];
    TeamRecord* next = TeamSelect_NextTeam(Roster_FindTeamById(s->homeId), TEAMSELECT_SIDE_HOME);
    EXPECT_EQ(s->homeId, g_TeamsByName[0]);
    EXPECT_EQ(next, Roster_FindTeamById(g_TeamsByName[0]));
    TeamSelect_PrevTeam(next, TEAMSELECT_SIDE_HOME);
    EXPECT_EQ(s->homeId, g_TeamsByName[kTeamSelectSortedTeams - 1]);
    // A team outside the list stays.
    s->homeId = 900;
    // Id 900 has no slot in the list, so there is no neighbour to step to. The id is kept, and the
    // call gives null here.
    EXPECT_EQ(TeamSelect_NextTeam(nullptr, TEAMSELECT_SIDE_HOME), nullptr);
    EXPECT_EQ(s->homeId, 900);
}

TEST_F(TeamSelect, ConferenceStepsWrapAndRememberEachEntrysTeam)
{
    s->awayConference = 0;
    s->awayId = Roster_NextTeamInConference(nullptr, 0)->id;
    TeamRecord* all = TeamSelect_PrevConference(TEAMSELECT_SIDE_AWAY);
    EXPECT_EQ(s->awayConference, kTeamSelectAllTeamsEntry) << "back from the first reaches every team";
    EXPECT_EQ(s->awayId, s->conferenceMemory[0][kTeamSelectAllTeamsEntry]);
    EXPECT_EQ(all, Roster_FindTeamById(s->awayId));
    // Moves off the team this entry began with. Otherwise the last check could not tell a
    // remembered team from a reset one.
    TeamSelect_NextTeam(all, TEAMSELECT_SIDE_AWAY);
    const int picked = s->awayId;
    // Leaving the entry stores its current team; coming back with the next call reads it again.
    TeamSelect_NextConference(TEAMSELECT_SIDE_AWAY);
    EXPECT_EQ(s->awayConference, 0) << "forward from the last wraps to the first";
    TeamSelect_PrevConference(TEAMSELECT_SIDE_AWAY);
    EXPECT_EQ(s->awayId, picked) << "the entry kept the team left on it";
}

TEST_F(TeamSelect, ShouldersStepTheTeamOnlyAtRestButTheConferenceAlways)
{
    // A bare Frame, not a Press: the icon is only 11 pixels along and still sliding when R1 comes
    // in the next frame.
    Frame({kRight});   // sliding toward home
    const int before = s->homeId;
    Frame({kR1});
    EXPECT_EQ(s->homeId, before) << "the team row waits for the icon";
    // Releases R1, so that holding it again further down is a fresh press.
    Frame({0});
    Frame({kDown});
    EXPECT_EQ(s->rowFocus[1], TEAMSELECT_ROW_CONFERENCE);
    const int conference = s->homeConference;
    // This is the fifth frame of the slide, with the icon at 55 of 57 pixels. The conference step
    // is thus proved to work while the icon is still moving.
    Frame({kR1});
    EXPECT_EQ(s->homeConference, (conference + 1) % kTeamSelectConferenceEntries) << "the conference row acts";
    // Now the icon comes to rest, which the team row needs before L1 can step the team.
    Idle(8);
    Frame({kUp});
    Frame({0});
    const int team = s->homeId;
    Frame({kL1});
    EXPECT_NE(s->homeId, team);
    // The state keeps the team both as an id and as a record, and a step has to change the two
    // together.
    EXPECT_EQ(s->homeTeam.Get(), Roster_FindTeamById(s->homeId));
}

TEST_F(TeamSelect, ARowIsHighlightedOnlyWithAControllerOnItsSide)
{
    // The away side's focus is on the team row from the start, yet nothing is highlighted until a
    // controller joins that side.
    EXPECT_EQ(TeamSelect_IsRowHighlighted(TEAMSELECT_ROW_TEAM, TEAMSELECT_SIDE_AWAY), 0);
    Press({kLeft});
    EXPECT_EQ(TeamSelect_IsRowHighlighted(TEAMSELECT_ROW_TEAM, TEAMSELECT_SIDE_AWAY), 1);
    EXPECT_EQ(TeamSelect_IsRowHighlighted(TEAMSELECT_ROW_CONFERENCE, TEAMSELECT_SIDE_AWAY), 0);
    EXPECT_EQ(TeamSelect_IsRowHighlighted(TEAMSELECT_ROW_TEAM, TEAMSELECT_SIDE_HOME), 0);
}

TEST_F(TeamSelect, CircleInTheCentreDrawsAWholeMatchupFromTheGameGenerator)
{
    ZkRandom_Seed(&g_GameRandom, 77);
    // The copy must be taken before the press. It foretells the draw without advancing the
    // generator the screen is about to use.
    ZkRandom copy = g_GameRandom;
    // The low 32 bits of the draw, taken modulo 326, give a starting index from 0 to 325. It is
    // only a lower bound for the home team below, since closed teams are stepped over.
    const uint32_t h = uint32_t(ZkRandom_Next(&copy) & 0xffffffffu) % 326;
    Press({kCircle});
    const TeamRecord* home = s->homeTeam;
    const TeamRecord* away = s->awayTeam;
    ASSERT_TRUE(home && away);
    EXPECT_TRUE(Roster_IsTeamSelectable(Roster_GetTeamIndex(home)));
    EXPECT_TRUE(Roster_IsTeamSelectable(Roster_GetTeamIndex(away)));
    EXPECT_GE(Roster_GetTeamIndex(home), int(h)) << "the draw, advanced over teams that may not be chosen";
    EXPECT_NE(home, away);
    EXPECT_EQ(s->homeConference, int(home->conference));
    EXPECT_EQ(s->awayConference, int(away->conference));
}

TEST_F(TeamSelect, CircleOnASideDrawsThatSidesTeamOnly)
{
    // Left puts controller 0 on the away side, so circle may change the away team and nothing of
    // the home team.
    Press({kLeft});
    Idle(8);
    const int home = s->homeId;
    ZkRandom_Seed(&g_GameRandom, 5);
    Press({kCircle});
    EXPECT_EQ(s->homeId, home);
    // The conference shown has to follow the drawn team, or the next conference step would start
    // from the wrong entry.
    EXPECT_EQ(s->awayConference, int(s->awayTeam.Get()->conference));
}

TEST_F(TeamSelect, TheBarsGlideFromNothingAtAUnitASecond)
{
    // The cache holds each team's offence, then defence.
    s->ratingCache[13][0] = 0.8f;
    s->ratingCache[13][1] = 0.04f;
    s->ratingCache[73][0] = 0.5f;
    s->ratingCache[73][1] = 0.3f;
    TeamSelect_SetRatingTargets(13, 73);
    // In ratingTarget, index 0 is the home side, the reverse of rowFocus and conferenceMemory.
    EXPECT_FLOAT_EQ(s->ratingTarget[0][TEAMSELECT_RATING_OFFENCE], 0.8f);
    EXPECT_FLOAT_EQ(s->ratingTarget[0][TEAMSELECT_RATING_DEFENCE], 0.04f);
    // The overall bar is the mean of the other two: (0.8 + 0.04) / 2 = 0.42 for home, (0.5 + 0.3)
    // / 2 = 0.4 for away.
    EXPECT_FLOAT_EQ(s->ratingTarget[0][TEAMSELECT_RATING_OVERALL], 0.42f);
    EXPECT_FLOAT_EQ(s->ratingTarget[1][TEAMSELECT_RATING_OVERALL], 0.4f);
    EXPECT_EQ(TeamSelect_GetRating(TEAMSELECT_SIDE_HOME, TEAMSELECT_RATING_OFFENCE), 0.0f) << "from 0 on entry";
    // Six frames of 1/60 second at one unit a second move a bar by 0.1. The defence bar has only
    // 0.04 to go, gets there in the third frame and stops.
    Idle(6);
    EXPECT_NEAR(TeamSelect_GetRating(TEAMSELECT_SIDE_HOME, TEAMSELECT_RATING_OFFENCE), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(TeamSelect_GetRating(TEAMSELECT_SIDE_HOME, TEAMSELECT_RATING_DEFENCE), 0.04f) << "not past it";
    Idle(60);
    EXPECT_FLOAT_EQ(TeamSelect_GetRating(TEAMSELECT_SIDE_HOME, TEAMSELECT_RATING_OFFENCE), 0.8f);
    EXPECT_FLOAT_EQ(TeamSelect_GetRating(TEAMSELECT_SIDE_AWAY, TEAMSELECT_RATING_DEFENCE), 0.3f);
    EXPECT_FLOAT_EQ(TeamSelect_GetRating(TEAMSELECT_SIDE_NONE, TEAMSELECT_RATING_OFFENCE), 0.5f)
        << "any side but home reads the away block";
    // Downward too, by the frame time.
    TeamSelect_SetRatingTargets(73, 73);
    Idle(1);
    EXPECT_NEAR(TeamSelect_GetRating(TEAMSELECT_SIDE_HOME, TEAMSELECT_RATING_OFFENCE), 0.8f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(TeamSelect, ATeamWithoutARatingEntryGetsEmptyBars)
{
    // One id is past the end of the cache and the other is negative. Neither may be used as an
    // index, so all three targets of each side become 0.
    TeamSelect_SetRatingTargets(800, -3);
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(s->ratingTarget[b][k], 0.0f);
}

TEST_F(TeamSelect, LeavingTheScreenDropsTheRatingCache)
{
    EXPECT_EQ(s->cacheValid, 1);
    // Going on to another screen is enough to drop the cache, with no step back to the title.
    Shell_GotoScreenNow(g_Shell, SCREEN_OPTIONS);
    EXPECT_EQ(s->cacheValid, 0);
}

TEST_F(TeamSelect, StartInModesThatPlayNoOneOffGameStartsNothing)
{
    for (int mode : {int(kFrontEndModeSeason), int(kFrontEndModeTournament), 13, 40}) {
        SCOPED_TRACE(mode);
        FrontEnd_SetGameMode(mode);
        g_GameSettings.GameType = kGameTypeExhibition;
        // Starting a game would change the depth of the game flow, so an equal depth after the
        // press shows that nothing was started.
        const int depth = g_GameFlow.topIndex;
        Press({kStart});
        EXPECT_EQ(g_GameFlow.topIndex, depth);
        EXPECT_EQ(g_GameFrontEndActive, 1);
        EXPECT_EQ(g_GameSettings.GameType, kGameTypeExhibition);
    }
}

// The call returns 1 when the mode starts a game. The marks -7, -1 and 9 show which fields it
// wrote: modes 2, 11 and 13 return 0 and leave all three, while the season modes 3 and 4 write the
// type but keep the occasion. Practice modes 6, 7 and 8 give kinds 0, 1 and 2; modes 9 and 10 give
// 0 again.
TEST_F(TeamSelect, EachModeWritesItsGameTypeAndRules)
{
    struct Case {
        int mode;
        int starts, type, practiceKind, occasion;
    };
    const Case cases[] = {
        {0, 1, kGameTypeExhibition, -1, 0},  {1, 1, kGameTypeExhibition, -1, 0}, {12, 1, kGameTypeExhibition, -1, 0},
        {3, 1, kGameTypeSeason, -1, 9},      {4, 1, kGameTypeSeason, -1, 9},     {6, 1, kGameTypePractice, 0, 0},
        {7, 1, kGameTypePractice, 1, 0},     {8, 1, kGameTypePractice, 2, 0},    {9, 1, kGameTypePractice, 0, 0},
        {10, 1, kGameTypePractice, 0, 0},    {2, 0, -7, -1, 9},                  {11, 0, -7, -1, 9},
        {13, 0, -7, -1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FrontEnd_SetGameMode(c.mode);
        // The marks are set again in each round, so a value written for one mode cannot pass for
        // the result of the next.
        g_GameSettings.GameType = -7;
        g_GameSettings.OptPracticeKind = -1;
        Settings_SetGameOccasion(9);
        EXPECT_EQ(TeamSelect_WriteGameSettings(), c.starts);
        EXPECT_EQ(g_GameSettings.GameType, c.type);
        EXPECT_EQ(g_GameSettings.OptPracticeKind, c.practiceKind);
        EXPECT_EQ(Settings_GetGameOccasion(), c.occasion);
    }
    g_GameSettings.GameType = kGameTypeExhibition;
    g_GameSettings.OptPracticeKind = 0;
}

TEST_F(TeamSelect, TheStreetGameKeepsTheRulesAsideAndPlaysWithoutThem)
{
    FrontEnd_SetGameMode(kFrontEndModeGymRat);
    g_GameSettings.GameType = kGameTypeExhibition;
    // The rules start at values other than 0, so that both the saved copy and the clearing can be
    // seen.
    g_GameSettings.RuleFoulOut = 5;
    g_GameSettings.OptInjuries = 1;
    g_GameSettings.OptPlayerEnergy = 1;
    const int32_t keptSequence = g_PregameSeqActive;
    g_PregameSeqActive = 1;
    ASSERT_EQ(TeamSelect_WriteGameSettings(), 1);
    // The saved values stand in a fixed order: game type, foul-out rule, injuries, player energy.
    // They have to be copied before the street game overwrites them, which is why saved[0] is
    // still the exhibition type.
    const int32_t* saved = FrontEnd_GetSavedRuleSettings();
    EXPECT_EQ(saved[0], kGameTypeExhibition);
    EXPECT_EQ(saved[1], 5);
    EXPECT_EQ(saved[2], 1);
    EXPECT_EQ(saved[3], 1);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeRidOva);
    EXPECT_EQ(g_GameSettings.RuleFoulOut, 0);
    EXPECT_EQ(g_GameSettings.OptInjuries, 0);
    EXPECT_EQ(g_GameSettings.OptPlayerEnergy, 0);
    EXPECT_EQ(g_PregameSeqActive, 0) << "no pre-game sequence";
    // Put back by hand, because TearDown does not touch this flag.
    g_PregameSeqActive = keptSequence;
    g_GameSettings.GameType = kGameTypeExhibition;
}

TEST_F(TeamSelect, TriangleGoesBack)
{
    Press({1u << 12});
    // The released frames give the screen time to close before the stack is read.
    for (int i = 0; i < 40; ++i)
        Frame({0});
    EXPECT_EQ(FrontEndStack(), std::vector<int>{SCREEN_TITLE_MENU});
}

// ---------------------------------------------------------------------------
// The match-up introduction

TEST(MatchupIntroCaption, EachGameTypeHasItsCaption)
{
    struct Case {
        int type, mode;
        const char* caption;
    };
    // The type picks the caption except in the last row: type 0 reads EXHIBITION GAME in mode 1,
    // but TOURNAMENT GAME in the tournament mode. Types past the known ones, such as 9 and 120,
    // fall to RID OVA, while a negative type gives INVALID.
    const Case cases[] = {
        {0, 1, "EXHIBITION GAME"}, {1, 3, "SEASON GAME"},     {2, 2, "PLAYOFF GAME"},
        {3, 2, "SEASON PLAYOFF GAME"}, {4, 6, "PRACTICE"},    {5, 0, "DEMO"},
        {6, 0, "TOURNAMENT GAME"}, {7, 0, "FRANCHISE GAME"},  {8, 5, "RID OVA"},
        {9, 0, "RID OVA"},         {120, 0, "RID OVA"},       {-4, 0, "INVALID"},
        {0, kFrontEndModeTournament, "TOURNAMENT GAME"},
    };
    // These tests have no fixture to clean up after them, so the two globals are kept here and put
    // back at the end.
    const int keptType = g_GameSettings.GameType, keptMode = FrontEnd_GetGameMode();
    for (const Case& c : cases) {
        g_GameSettings.GameType = c.type;
        FrontEnd_SetGameMode(c.mode);
        EXPECT_STREQ(ShMatchupIntro_GetGameTypeCaption(), c.caption) << c.type << " in mode " << c.mode;
    }
    g_GameSettings.GameType = keptType;
    FrontEnd_SetGameMode(keptMode);
}

TEST(MatchupIntroVenue, TheHomeArenaIsUpperCasedAndMissingOnesKeepTheLine)
{
    ArenaRecord arena = {};
    ZkWChar name[] = u"Emb Center 9";
    arena.name = name;
    TeamRecord team = {};
    team.arena = &arena;
    ShMatchupIntro_SetVenueText(&team);
    // Only the letters change; the spaces and the digit pass through. The arena's wide name is
    // read back as plain char text.
    EXPECT_STREQ(ShMatchupIntro_GetVenueText(), "EMB CENTER 9");
    // Three ways to have no name follow: no team, an arena without a name, and a team without an
    // arena. Each must return before touching the line, so the earlier text is still there at the
    // end.
    ShMatchupIntro_SetVenueText(nullptr);
    arena.name = nullptr;
    ShMatchupIntro_SetVenueText(&team);
    team.arena = nullptr;
    ShMatchupIntro_SetVenueText(&team);
    EXPECT_STREQ(ShMatchupIntro_GetVenueText(), "EMB CENTER 9");
}

// Brings the shell to the point where one update in an introduction phase opens the screen: the
// matchup overlay finished, the in-game stack current and an exhibition set up.
class MatchupIntro : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        // The introduction opens once the matchup overlay has slid away.
        for (int i = 0; i < 100000 && !ShMatchupLoading_IsFinished(); ++i)
            ShMatchupLoading_Update(1.0f / 60.0f);
        ASSERT_EQ(ShMatchupLoading_IsFinished(), 1);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        g_GameSettings.GameType = kGameTypeExhibition;
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        // Without this, screens opened by later tests would go on the in-game stack, while the
        // front end tests look at their own.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        g_PregameSeqPhase = kPregamePhaseNone;
        FrontEnd_ResetSession();
        Title_Disable();
    }
    static int Top()
    {
        // Looks at whichever stack is current, which SetUp has made the in-game one.
        const ShellScreen* top = ShellStack_GetTop(&g_Shell->stacks);
        return top ? top->id : -1;
    }
};

TEST_F(MatchupIntro, APracticeShowsNoIntroduction)
{
    // The phase set next is one that opens the introduction for other game types, so the practice
    // type alone holds it back.
    g_GameSettings.GameType = kGameTypePractice;
    g_PregameSeqPhase = kPregamePhaseIntroductions;
    ShMatchupIntro_Update(1.0f / 60.0f);
    EXPECT_NE(Top(), SCREEN_MATCHUP_INTRO);
    EXPECT_EQ(ShMatchupIntro_GetDuration(), 0.0f);
}

TEST_F(MatchupIntro, OverTheSilentCommentaryItOpensThenClosesAndEndsTheIntroductions)
{
    g_PregameSeqPhase = kPregamePhaseIntroductions;
    ShMatchupIntro_Update(1.0f / 60.0f);
    EXPECT_EQ(Top(), SCREEN_MATCHUP_INTRO) << "the overlay has finished: the introduction opens";
    EXPECT_EQ(ShMatchupIntro_IsShown(), 1);
    EXPECT_EQ(ShMatchupIntro_GetDuration(), 0.0f) << "no phrase plays: asked again each frame";
    // With a duration of 0 there is nothing to wait for, so the second update closes the screen
    // and moves the phase on.
    ShMatchupIntro_Update(1.0f / 60.0f);
    EXPECT_NE(Top(), SCREEN_MATCHUP_INTRO);
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseEndIntroductions);
}

TEST_F(MatchupIntro, OutsideTheIntroductionsPhaseASilentFrameClosesIt)
{
    // An earlier phase opens the screen too, but its closing must leave the phase as it is.
    g_PregameSeqPhase = kPregamePhaseStartIntroductions;
    ShMatchupIntro_Update(1.0f / 60.0f);
    ASSERT_EQ(Top(), SCREEN_MATCHUP_INTRO);
    ShMatchupIntro_Update(1.0f / 60.0f);
    EXPECT_NE(Top(), SCREEN_MATCHUP_INTRO);
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseStartIntroductions) << "only the introductions phase moves on";
}

TEST_F(MatchupIntro, CloseLeavesOtherScreensAlone)
{
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    // Close acts only when the introduction is on top. Here the score clock is, and it has to
    // stay.
    ShMatchupIntro_Close();
    EXPECT_EQ(Top(), SCREEN_SCORE_CLOCK);
    Shell_GotoScreenNow(g_Shell, SCREEN_MATCHUP_INTRO);
    // Now the introduction lies over the score clock, so closing it takes off one screen and
    // uncovers the one below.
    ShMatchupIntro_Close();
    EXPECT_EQ(Top(), SCREEN_SCORE_CLOCK);
}

} // namespace
