// The coach profile driven by the pad on the default data set: the sliders
// opened from the stored style values, the value each position stores, the
// slider cursor, the accept dialog's way on through every game mode and
// career phase, the way back, and the Legacy menu's reset on a user switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/ShCoachProfile.h"
#include "Game/core/zkres.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellSlider.h"
#include "career_screens/career_screens_fixture.h"

namespace {

// User 0 coaches kTeam0 and user 1 kTeam1 throughout these tests. OpenProfile sets that pairing
// again for each case, and the accept test relies on it to find the coach record whose values
// should have changed.
constexpr int kTeam0 = loaded_game::kHome;
constexpr int kTeam1 = loaded_game::kAway;
constexpr uint32_t kPadLeft = 1u << 7;

// Each test changes state that outlives it: two coach records, the season flag, the profile mode,
// the card page and the user switch lock. SetUp copies or sets what the tests start from, and
// TearDown puts the records and the flag back and gives the rest fixed values.
class CoachProfileScreen : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        Dialog_LoadContent();
        // The dialog content has to finish loading before Dialog_Init runs, so the wait stands
        // between the two calls.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        // Whole records are copied by value, because accepting the dialog writes the slider values
        // into the live ones.
        saved[0] = *Coach_GetCoach(kTeam0);
        saved[1] = *Coach_GetCoach(kTeam1);
        seasonStarted = g_SeasonStarted;
        FrontEnd_SetUserTeam(1, kTeam1);
        CoachCard_SetPage(0);
    }
    void TearDown() override
    {
        // A test may end with the accept dialog still open, as the description test does, so
        // dialogs are closed before anything is put back.
        Dialog_CloseAll();
        *Coach_GetCoach(kTeam0) = saved[0];
        *Coach_GetCoach(kTeam1) = saved[1];
        g_SeasonStarted = seasonStarted;
        // The mode, the card page and the lock go to fixed values, not to saved ones, so a later
        // test starts from the main menu's mode, page 0 and an unlocked switch.
        CoachProfile_SetMode(COACHPROFILE_MODE_MAIN_MENU);
        CoachCard_SetPage(0);
        FrontEnd_SetUserSwitchLocked(0);
        CareerScreens::TearDown();
    }
    // The profile over the roster menu for `user` of `users`.
    static void OpenProfile(int gameMode, int phase, int users, int user, int profileMode)
    {
        // The screen the last case reached may have left its dialog open.
        Dialog_CloseAll();
        // With the stack emptied first, the roster menu becomes its only entry and the profile the
        // second. Going back therefore reaches SCREEN_ROSTER_RESET, and Depth() is 2 however the
        // case before it ended.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        FrontEnd_SetGameMode(gameMode);
        FrontEnd_SetCareerPhase(phase);
        FrontEnd_SetUserCount(users);
        FrontEnd_SetCurrentUser(user);
        // The set-up screen may have given user 1 another team.
        FrontEnd_SetUserTeam(0, kTeam0);
        FrontEnd_SetUserTeam(1, kTeam1);
        // Locked is the starting state, so an accept that unlocks the switch can be told from one
        // that leaves it alone.
        FrontEnd_SetUserSwitchLocked(1);
        // The mode is set before the screen is entered, so it is already in place when the profile
        // opens.
        CoachProfile_SetMode(profileMode);
        Shell_GotoScreenNow(g_Shell, SCREEN_COACH_PROFILE);
        Idle(40);
    }
    // The right stick pushed right for a frame, then let go.
    static void RightStickRight()
    {
        // The stick needs a frame at 1.0 and then one at 0.0. Without the second frame it would
        // still be held over when the next press or push comes, and two calls could not count as
        // two separate pushes.
        Input_SetLocalAnalog(0, 0, 1.0f);
        Pad(0);
        Input_SetLocalAnalog(0, 0, 0.0f);
        Pad(0);
    }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Pad(0);
    }
    // Slider f edits style value f, so one index serves both here and in the checks. The array
    // reference fixes the length at kCoachProfileSliderCount, and longer lists do not compile.
    static void SetStyles(int team, const int (&values)[kCoachProfileSliderCount])
    {
        for (int f = 0; f < kCoachProfileSliderCount; ++f)
            Coach_SetValue(team, f, values[f]);
    }
    static int Index(int slider) { return CoachProfile_GetSlider(slider)->index; }
    // The stack's top is the index of its highest entry, not a count, hence the + 1. The roster
    // menu alone has top 0 and gives 1, and the profile over it gives 2.
    static int Depth()
    {
        const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        return stack->top + 1;
    }
    // CROSS opens dialog 8; CROSS on its first button accepts.
    static void Accept()
    {
        Press(kMenuPadCross);
        // A fatal assertion in a helper leaves only the helper. If the dialog does not open, the
        // calling test runs on and its own checks fail as well.
        ASSERT_EQ(Dialog_GetTopIndex(), kCoachProfileAcceptDialog);
        Press(kMenuPadCross);
        // Closed; the screen it leads to may open its own.
        EXPECT_NE(Dialog_GetTopIndex(), kCoachProfileAcceptDialog);
        Idle(40);
    }
    // Counts the active flags of all the sliders without looking at the cursor. A slider left lit
    // after the cursor moved on would make this 2 even when the current one is right.
    static int ActiveCount()
    {
        int n = 0;
        for (int i = 0; i < CoachProfile_GetState()->count; ++i)
            n += CoachProfile_GetSlider(i)->active ? 1 : 0;
        return n;
    }

    // Index 0 holds the record of kTeam0 and index 1 that of kTeam1, as they stood before the
    // test.
    CoachRecord saved[2];
    int32_t seasonStarted = 0;
};

TEST_F(CoachProfileScreen, TheDescriptionHoldsEverySliderAndLayerAndTheDialogItsQuestion)
{
    OpenProfile(kFrontEndModeSeason, 0, 1, 0, COACHPROFILE_MODE_MAIN_MENU);
    ASSERT_EQ(Top(), SCREEN_COACH_PROFILE);
    ASSERT_EQ(CoachProfile_GetState()->count, kCoachProfileSliderCount);
    for (int i = 0; i < kCoachProfileSliderCount; ++i) {
        const ShellSlider* s = CoachProfile_GetSlider(i);
        ASSERT_NE(s, nullptr) << i;
        // Row i of the profile has to refer to slider i, since the other tests take the cursor's
        // row and the slider's index to be the same number.
        EXPECT_EQ(CoachProfile_GetState()->rows[i], i);
        EXPECT_EQ(s->min, -50) << i;
        EXPECT_EQ(s->max, 50) << i;
        // Ten steps from -50 to 50 lie 100 / 9, about 11.1, apart. No step falls on 0, which is
        // why a stored 0 does not survive an accept.
        EXPECT_EQ(s->steps, 10) << i;
    }
    for (const char* name : {"hnick", "hteamlogobox", "portrait", "username", "coachTeamLogo", "nickSidePanel"})
        EXPECT_NE(Shell_FindLayer(&g_ShCoachProfileScreen, name), nullptr) << name;
    Press(kMenuPadStart);   // START asks too
    ASSERT_EQ(Dialog_GetTopIndex(), kCoachProfileAcceptDialog);
    EXPECT_STREQ(Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading), "Keep these coaching styles?");
}

// Stored value -> position it opens at -> value stored by an unchanged
// accept. Out-of-range bytes (a damaged card) open at an end.
TEST_F(CoachProfileScreen, TheSlidersOpenAtTheStoredValuesAndStoreTheirPositionsValues)
{
    // A value between two positions moves when accepted: 15 opens at position 6, and position 6
    // stores 16. Values that a position stores come back as they were, such as -38 from position 1
    // and 27 from position 7.
    const struct {
        int stored, position, after;
    } cases[] = {
        {0, 5, 5},     {-50, 0, -50}, {50, 9, 50},   {49, 9, 50},   {-5, 4, -5},  {-1, 4, -5},  {15, 6, 16},
        {-38, 1, -38}, {-51, 0, -50}, {-128, 0, -50}, {127, 9, 50}, {38, 8, 38},  {27, 7, 27},  {-27, 2, -27},
    };
    // Each round gives one case to each of the seven sliders, so the 14 cases make two rounds. The
    // division drops a remainder: cases have to be added in sevens, or the last ones are not run.
    constexpr int kRounds = int(std::size(cases)) / kCoachProfileSliderCount;
    for (int round = 0; round < kRounds; ++round) {
        int values[kCoachProfileSliderCount];
        for (int f = 0; f < kCoachProfileSliderCount; ++f)
            values[f] = cases[round * kCoachProfileSliderCount + f].stored;
        SetStyles(kTeam0, values);
        OpenProfile(kFrontEndModeSeason, 0, 1, 0, COACHPROFILE_MODE_MAIN_MENU);
        for (int f = 0; f < kCoachProfileSliderCount; ++f)
            EXPECT_EQ(Index(f), cases[round * kCoachProfileSliderCount + f].position) << "stored " << values[f];
        Accept();
        for (int f = 0; f < kCoachProfileSliderCount; ++f)
            EXPECT_EQ(Coach_GetValue(kTeam0, f), cases[round * kCoachProfileSliderCount + f].after)
                << "stored " << values[f];
    }
}

TEST_F(CoachProfileScreen, EachPositionStoresItsValue)
{
    // The steps are cut toward zero, which makes the list mirror itself around the middle:
    // position 1 is -50 + 11.1 = -38.9 and stores -38, position 8 is 38.9 and stores 38.
    const int expected[kCoachProfilePositions] = {-50, -38, -27, -16, -5, 5, 16, 27, 38, 50};
    for (int p = 0; p < kCoachProfilePositions; ++p) {
        // Slider 0 starts from -50, its lowest position, so p presses to the right land on
        // position p. The other six start from 0, which opens at position 5 and is stored as 5.
        SetStyles(kTeam0, {-50, 0, 0, 0, 0, 0, 0});
        OpenProfile(kFrontEndModeSeason, 0, 1, 0, COACHPROFILE_MODE_MAIN_MENU);
        Press(kPadRight, p);
        ASSERT_EQ(Index(0), p);
        Accept();
        EXPECT_EQ(Coach_GetValue(kTeam0, 0), expected[p]) << "position " << p;
        EXPECT_EQ(Coach_GetValue(kTeam0, 1), 5) << "the others unchanged at 0's position";
    }
}

TEST_F(CoachProfileScreen, UpAndDownMoveTheOneActiveSliderWithWrapAround)
{
    SetStyles(kTeam0, {0, 0, 0, 0, 0, 0, 0});
    OpenProfile(kFrontEndModeSeason, 0, 1, 0, COACHPROFILE_MODE_MAIN_MENU);
    EXPECT_EQ(CoachProfile_GetState()->current, 0);
    EXPECT_TRUE(CoachProfile_GetSlider(0)->active);
    EXPECT_EQ(ActiveCount(), 1);
    Press(kMenuPadUp);   // from the first to the last
    EXPECT_EQ(CoachProfile_GetState()->current, 6);
    EXPECT_TRUE(CoachProfile_GetSlider(6)->active);
    EXPECT_EQ(ActiveCount(), 1);
    // Both presses go to slider 6 alone: it moves from 5 to 7, and slider 0 still stands at 5.
    Press(kPadRight);
    Press(kPadRight);
    EXPECT_EQ(Index(6), 7);
    EXPECT_EQ(Index(0), 5);
    Press(kMenuPadDown);   // and round to the first
    EXPECT_EQ(CoachProfile_GetState()->current, 0);
    Press(kMenuPadDown);
    Press(kPadLeft);
    EXPECT_EQ(Index(1), 4);
    EXPECT_EQ(ActiveCount(), 1);
    Accept();
    // Position 7 stores 27 and position 4 stores -5. Slider 0 was not moved, yet its value turns
    // from 0 into 5, because accepting writes the positions of all the sliders.
    EXPECT_EQ(Coach_GetValue(kTeam0, 6), 27);
    EXPECT_EQ(Coach_GetValue(kTeam0, 1), -5);
    EXPECT_EQ(Coach_GetValue(kTeam0, 0), 5);
}

TEST_F(CoachProfileScreen, ACancelledOrRefusedDialogStoresNothingAndStays)
{
    SetStyles(kTeam0, {-50, 50, 0, 0, 0, 0, 0});
    OpenProfile(kFrontEndModeSeason, 0, 1, 0, COACHPROFILE_MODE_MAIN_MENU);
    Press(kPadRight, 3);
    ASSERT_EQ(Index(0), 3);
    // The second answer is given on the same visit to the screen, so the loop also shows that the
    // dialog opens again after a cancel and that the unsaved position lasts through both refusals.
    for (const uint32_t answer : {kMenuPadTriangle, kPadRight}) {
        Press(kMenuPadCross);
        ASSERT_EQ(Dialog_GetTopIndex(), kCoachProfileAcceptDialog);
        Press(answer);   // TRIANGLE cancels; RIGHT then CROSS answers "No"
        if (answer == kPadRight)
            Press(kMenuPadCross);
        EXPECT_EQ(Dialog_GetTopIndex(), -1);
        Idle(40);
        EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
        EXPECT_EQ(Coach_GetValue(kTeam0, 0), -50);
        EXPECT_EQ(Coach_GetValue(kTeam0, 1), 50);
        EXPECT_EQ(Coach_GetValue(kTeam0, 2), 0);
        EXPECT_EQ(Index(0), 3) << "the slider keeps its unsaved position";
    }
    // A refusal must not hand over to the next user or touch the lock that OpenProfile set.
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
}

// Game mode x career phase x profile mode x the user's place -> where the
// career goes, who is current and what else changes.
TEST_F(CoachProfileScreen, AcceptingMovesTheCareerOnByGameModeAndPhase)
{
    constexpr int kBack = SCREEN_ROSTER_RESET;   // the screen under the profile
    // The first row of fields is the situation and the rest the outcome. `screen` is the top
    // screen expected and `current` the user expected to be current. `cleared` means the screen
    // stands alone on the stack, `seasonReset` that g_SeasonStarted has dropped to 0, and
    // `cardPage` is the coach card's page.
    const struct {
        int gameMode, phase, profileMode, users, user;
        int screen, current;
        bool cleared, unlocked, seasonReset;
        int cardPage;
    } cases[] = {
        {kFrontEndModeSeason, 0, 0, 2, 0, SCREEN_LEGACY_SETUP, 1, false, false, false, 0},
        // The season's hub starts the new season on entry, resetting it too.
        {kFrontEndModeSeason, 0, 0, 2, 1, SCREEN_SEASON_OPTIONS, 0, true, true, true, 0},
        {kFrontEndModeSeason, 1, 0, 2, 1, kBack, 1, false, false, false, 0},
        {kFrontEndModeSeason, 3, 1, 2, 0, kBack, 0, false, false, false, 0},
        {kFrontEndModeLegacy, 3, 1, 2, 0, SCREEN_DEPARTING_PLAYERS, 1, true, false, false, 0},
        {kFrontEndModeLegacy, 3, 3, 2, 0, SCREEN_POWER_RECRUIT, 0, true, true, false, 0},
        {kFrontEndModeLegacy, 3, 1, 2, 1, SCREEN_POWER_RECRUIT, 0, true, true, false, 0},
        {kFrontEndModeLegacy, 0, 0, 2, 0, SCREEN_LEGACY_SETUP, 1, false, false, false, 0},
        {kFrontEndModeLegacy, 0, 0, 1, 0, SCREEN_SEASON_OPTIONS, 0, true, true, true, 0},
        {kFrontEndModeLegacy, 2, 2, 1, 0, kBack, 0, false, false, false, 0},
        {kFrontEndModeLegacyB, 3, 3, 2, 0, SCREEN_COACH_CARD, 1, false, false, false, 1},
        {kFrontEndModeLegacyB, 3, 1, 2, 1, SCREEN_POWER_RECRUIT, 0, true, true, false, 0},
        {kFrontEndModeLegacyB, 0, 0, 2, 0, SCREEN_LEGACY_SETUP, 1, false, false, false, 0},
        {kFrontEndModeLegacyB, 0, 0, 2, 1, SCREEN_COACH_CARD, 0, false, false, false, 2},
        {kFrontEndModeLegacyB, 1, 2, 1, 0, kBack, 0, false, false, false, 0},
        {kFrontEndModeTournament, 0, 0, 2, 0, SCREEN_LEGACY_SETUP, 1, false, false, false, 0},
        // The post-season hub unlocks the switch itself as it becomes top.
        {kFrontEndModeTournament, 0, 0, 2, 1, SCREEN_TOURNEY_HUB, 0, false, true, false, 0},
        {kFrontEndModeTournament, 3, 0, 1, 0, kBack, 0, false, false, false, 0},
        {kFrontEndModeExhibition, 0, 0, 2, 0, SCREEN_COACH_PROFILE, 0, false, false, false, 0},
        {kFrontEndModeNone, 3, 3, 1, 0, SCREEN_COACH_PROFILE, 0, false, false, false, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "mode " + std::to_string(c.gameMode) + " phase " + std::to_string(c.phase) +
                                 " profile " + std::to_string(c.profileMode) + " user " + std::to_string(c.user) +
                                 " of " + std::to_string(c.users);
        const int team = c.user == 0 ? kTeam0 : kTeam1;
        SetStyles(team, {0, 0, 0, 0, 0, 0, 0});
        // The flag starts at 1 so that a reset to 0 shows, and the card page starts at 0 so that a
        // page set by the row before cannot pass for this row's result.
        g_SeasonStarted = 1;
        CoachCard_SetPage(0);
        OpenProfile(c.gameMode, c.phase, c.users, c.user, c.profileMode);
        // Taken before the accept, while the profile is on top, to tell a screen opened over the
        // profile from one that replaced the whole stack.
        const int depth = Depth();
        Press(kPadRight);
        Accept();
        // A stored 0 opens at position 5 and one press to the right makes it 6, which stores 16.
        // The value is read from the team of the user who accepted, who may no longer be the
        // current one.
        EXPECT_EQ(Coach_GetValue(team, 0), 16) << what << ": the values stored first";
        EXPECT_EQ(Top(), c.screen) << what;
        EXPECT_EQ(FrontEnd_GetCurrentUser(), c.current) << what;
        if (c.cleared) {
            EXPECT_EQ(Depth(), 1) << what;
        } else if (c.screen != kBack && c.screen != SCREEN_COACH_PROFILE) {
            // A screen opened over the profile adds one entry, from 2 to 3. Rows that go back or
            // stay are left out, as no new screen is added there.
            EXPECT_EQ(Depth(), depth + 1) << what;
        }
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), c.unlocked ? 0 : 1) << what;
        EXPECT_EQ(g_SeasonStarted, c.seasonReset ? 0 : 1) << what;
        EXPECT_EQ(CoachCard_GetPage(), c.cardPage) << what;
    }
}

TEST_F(CoachProfileScreen, TriangleGoesBackExceptAfterAJobOffer)
{
    const struct {
        int profileMode, screen;
    } cases[] = {
        {COACHPROFILE_MODE_MAIN_MENU, SCREEN_ROSTER_RESET},
        {COACHPROFILE_MODE_DEPARTURES, SCREEN_ROSTER_RESET},
        {COACHPROFILE_MODE_LEGACY_MENU, SCREEN_ROSTER_RESET},
        {COACHPROFILE_MODE_JOB_OFFER, SCREEN_COACH_PROFILE},
    };
    for (const auto& c : cases) {
        OpenProfile(kFrontEndModeLegacyB, 3, 1, 0, c.profileMode);
        Press(kMenuPadTriangle);
        Idle(40);
        EXPECT_EQ(Top(), c.screen) << "profile mode " << c.profileMode;
        // Going back raises no question, and neither does the refused press in the job offer mode.
        EXPECT_EQ(Dialog_GetTopIndex(), -1);
    }
}

// The two teams are given opposite ends of the range, so the slider positions alone tell whose
// values are on show: 0 for user 0's team and 9 for user 1's.
TEST_F(CoachProfileScreen, TheLegacyMenusProfileReturnsToTheStoredValuesOfTheSwitchedUser)
{
    SetStyles(kTeam0, {-50, -50, -50, -50, -50, -50, -50});
    SetStyles(kTeam1, {50, 50, 50, 50, 50, 50, 50});
    // Elsewhere the right stick changes nothing and the help has no variant.
    OpenProfile(kFrontEndModeLegacy, 1, 2, 0, COACHPROFILE_MODE_MAIN_MENU);
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "_infobar");
    Press(kPadRight, 2);
    RightStickRight();
    EXPECT_EQ(Index(0), 2);

    OpenProfile(kFrontEndModeLegacy, 1, 2, 0, COACHPROFILE_MODE_LEGACY_MENU);
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "b_infobar");
    EXPECT_STREQ(Shell_GetHelpSuffix(), "b_help");
    Press(kPadRight, 2);
    // Moving the cursor off slider 0 and changing a second slider gives the reset three things to
    // undo: both positions and the cursor.
    Press(kMenuPadDown);
    Press(kPadRight);
    ASSERT_EQ(Index(0), 2);
    ASSERT_EQ(Index(1), 1);
    // Locked: the stick only resets the current user's sliders.
    RightStickRight();
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
    EXPECT_EQ(Index(0), 0);
    EXPECT_EQ(Index(1), 0);
    EXPECT_EQ(CoachProfile_GetState()->current, 0);
    EXPECT_TRUE(CoachProfile_GetSlider(0)->active);
    EXPECT_EQ(ActiveCount(), 1);
    // Unlocked (as the Legacy menu leaves it): the Shell switches to user 1
    // first, and his values show.
    FrontEnd_SetUserSwitchLocked(0);
    RightStickRight();
    ASSERT_EQ(FrontEnd_GetCurrentUser(), 1);
    for (int f = 0; f < kCoachProfileSliderCount; ++f)
        EXPECT_EQ(Index(f), 9) << f;
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "b_infobar");
    // Leaving clears the variant.
    Press(kMenuPadTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "_infobar");
    // Nothing was accepted, so neither the moved sliders nor the two resets may have reached the
    // stored records.
    EXPECT_EQ(Coach_GetValue(kTeam0, 0), -50);
    EXPECT_EQ(Coach_GetValue(kTeam1, 0), 50);
}

} // namespace
