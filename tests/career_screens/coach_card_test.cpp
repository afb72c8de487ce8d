// The coach card and the job offers driven by the pad on the default data
// set: the pages' titles, headings and texts, the job meter, the year end's
// walk through the users by job status, the recaps' walk to the Legacy menu,
// the offers with their history, the answers to the offer dialogs and the
// fallback schools.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/ShCoachCard.h"
#include "Game/career_screens/ShCoachProfile.h"
#include "Game/career_screens/ShJobOffers.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/shell/Dialog.h"
#include "career_screens/career_screens_fixture.h"

namespace {

// The two users' schools throughout: user 0 coaches the loaded game's home team, user 1 the away
// team.
constexpr int kTeam0 = loaded_game::kHome;
constexpr int kTeam1 = loaded_game::kAway;
constexpr uint32_t kDown = 1u << 6;

// The base fixture plus loaded dialogs and a snapshot of the coaches and their teams' records, so
// that a test may overwrite either freely. TearDown writes the snapshot back.
class CoachScreens : public CareerScreens {
protected:
    void SetUp() override
    {
        // The base comes first: the calls below need the game loaded and the Shell up.
        CareerScreens::SetUp();
        Dialog_LoadContent();
        // The dialog content has to be in before Dialog_Init, so the pending loads are waited out
        // here.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        for (int t = 0; t < kCoachTeamCount; ++t) {
            coaches[t] = *Coach_GetCoach(t);
            // records[t] is an array, not a pointer, so sizeof gives the full 14 bytes of one
            // team's record.
            std::memcpy(records[t], Coach_GetTeamRecord(t), sizeof records[t]);
        }
        year = Season_GetYear();
        FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    }
    void TearDown() override
    {
        // A test may end with a dialog still open, for instance after a failed assertion, so the
        // dialogs go before the state under them is put back.
        Dialog_CloseAll();
        for (int t = 0; t < kCoachTeamCount; ++t) {
            *Coach_GetCoach(t) = coaches[t];
            std::memcpy(Coach_GetTeamRecord(t), records[t], sizeof records[t]);
        }
        Season_SetYear(year);
        // The card's page, the profile's mode, the user switch lock and the game mode outlive a
        // test. Without these resets the next one would start where this one stopped.
        CoachCard_SetPage(0);
        CoachProfile_SetMode(COACHPROFILE_MODE_MAIN_MENU);
        FrontEnd_SetUserSwitchLocked(0);
        FrontEnd_SetGameMode(0);
        // The base goes last, since it takes down the screens and the loaded game that the calls
        // above still use.
        CareerScreens::TearDown();
    }
    // Both teams are set whatever the count, so a test can go from one user to two without
    // choosing a team for the second.
    static void Users(int count)
    {
        FrontEnd_SetUserCount(count);
        FrontEnd_SetUserTeam(0, kTeam0);
        FrontEnd_SetUserTeam(1, kTeam1);
    }
    // The screen over the roster menu for `user` of `users`.
    static void OpenFor(int screen, int users, int user)
    {
        // Starting from a cleared stack makes Depth() predictable: the roster menu is 1, the
        // opened screen 2 and a screen pushed over that 3.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        // The users and the current one are in place before the screen opens, because it picks its
        // team on entry.
        Users(users);
        FrontEnd_SetCurrentUser(user);
        Shell_GotoScreenNow(g_Shell, screen);
        // 40 frames of 1/60 second, about two thirds of a second, let the screen change finish
        // before a test looks or presses.
        Idle(40);
    }
    static void OpenCard(int page, int users = 1, int user = 0)
    {
        // The page is chosen before the card opens, so that the card enters on it.
        CoachCard_SetPage(page);
        OpenFor(SCREEN_COACH_CARD, users, user);
    }
    // Runs frames with no button held, like Settle() but with the length left to the caller.
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Pad(0);
    }
    // The stack keeps the index of its top entry, so the number of screens is one more: a lone
    // screen has top 0 and depth 1.
    static int Depth()
    {
        const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        return stack->top + 1;
    }
    // Writes the job status straight into the coach's record. Call it before the screen opens,
    // since the pages and offers go by it.
    static void Status(int team, int status) { Coach_GetCoach(team)->jobStatus = uint8_t(status); }
    // The text the card shows now, as a copy. A missing layer, box or text all give an empty
    // string, so a test for non-empty text covers the three at once.
    static std::string TextBox()
    {
        const ShellLayer* layer = Shell_FindLayer(&g_ShCoachCardScreen, "textbox");
        return layer && layer->textBox && layer->textBox->text ? layer->textBox->text : "";
    }
    // The text in a slot of the topmost dialog, or an empty string where there is none, as a null
    // must not go into a std::string.
    static std::string Item(int slot)
    {
        const char* text = Dialog_GetShownText(Dialog_GetTopHandle(), slot);
        return text ? text : "";
    }
    // A job offers cell as text. "-" stands for a cell the formatter refuses and cannot be
    // mistaken for a record such as "0 - 0".
    static std::string Cell(int row, int column)
    {
        char text[64];
        return ShJobOffers_FormatCell(text, sizeof text, row, column) ? text : "-";
    }
    // The team's name narrowed to the low byte of each character, for comparison with the dialog
    // texts. A null name gives an empty string.
    static std::string Name(int team)
    {
        std::string out;
        for (const ZkWChar* w = Roster_GetTeam(team)->name.Get(); w && *w; ++w)
            out += char(*w & 0xff);
        return out;
    }
    // Writes a wins and losses pair at byte offset `field` of the team's record: two bytes each,
    // low byte first, with the high byte zeroed. Both numbers must therefore stay within 0 to 255.
    static void SetHistory(int team, int field, int wins, int losses)
    {
        uint8_t* r = Coach_GetTeamRecord(team);
        r[field] = uint8_t(wins);
        r[field + 1] = 0;
        r[field + 2] = uint8_t(losses);
        r[field + 3] = 0;
    }

    // The coaches as they were before the test. TearDown restores from this, and so does a test
    // that needs a fresh coach for each case.
    CoachRecord coaches[kCoachTeamCount];
    uint8_t records[kCoachTeamCount][14];
    int year = 0;
};

TEST_F(CoachScreens, EachScreensLayersAreInItsDescription)
{
    OpenCard(0);
    for (const char* name : {"hnick", "hteamlogobox", "seasons", "winpercent", "portrait", "playername", "job",
                             "subtitle", "title", "coachTeamLogo", "textbox"})
        EXPECT_NE(Shell_FindLayer(&g_ShCoachCardScreen, name), nullptr) << name;
    OpenFor(SCREEN_JOB_OFFERS, 1, 0);
    for (const char* name : {"confname", "teamlogobig", "teamname", "teamnamegrid", "nickSidePanel", "subtitle", "grid1"})
        EXPECT_NE(Shell_FindLayer(&g_ShJobOffersScreen, name), nullptr) << name;
    for (int dialog : {kCoachCardOffersDialog, kCoachCardFiredDialog, kJobOffersDialog, kCoachCardKeepJobDialog,
                       kJobOffersForcedDialog})
        EXPECT_NE(Dialog_GetDef(dialog)->heading[0], 0) << dialog;
    EXPECT_EQ(Dialog_GetItemCount(kJobOffersDialog), 2);
    EXPECT_EQ(Dialog_GetItemCount(kJobOffersForcedDialog), 2);
}

// ---------------------------------------------------------------------------
// The coach card

TEST_F(CoachScreens, EachPageHasItsTitleHeadingAndText)
{
    // The year is fixed because the subtitles are made from it: year 3 reads 2005-2006 on the card
    // and the recap, while the goals page names the season before, 2004-2005.
    Season_SetYear(3);
    // Each page with the function its text should come from. Page 3 lies past the real pages and
    // gets the filler title and subtitle; its null function keeps the loop from opening it.
    const struct {
        int page;
        const char* title;
        const char* subtitle;
        const char* (*text)(int team);
    } cases[] = {
        {0, "COACHcard", "2005-2006 SEASON", Coach_FormatStatusText},
        {1, "COACHgoals", "2004-2005 SEASON", Coach_FormatGoalsReport},
        {2, "COACHrecap", "2005-2006 SEASON", Coach_FormatHiringText},
        {3, "Title Here", "Subtitle Here", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        char subtitle[64] = "";
        CoachCard_FormatSubtitle(subtitle, sizeof subtitle, c.page);
        EXPECT_STREQ(CoachCard_GetTitle(c.page), c.title);
        EXPECT_STREQ(subtitle, c.subtitle);
        if (!c.text)
            continue;
        OpenCard(c.page);
        ASSERT_EQ(Top(), SCREEN_COACH_CARD);
        EXPECT_EQ(CoachCard_GetTeam(), kTeam0);
        EXPECT_FALSE(TextBox().empty());
        // The texts pick their sentences at random: the same draw for both.
        ZkRandom_SeedGlobal(5);
        CoachCard_RefreshText(kTeam0);
        // This is a copy, so the formatter's call below cannot change it even if both write to the
        // same buffer.
        const std::string shown = TextBox();
        ZkRandom_SeedGlobal(5);
        EXPECT_EQ(shown, c.text(kTeam0));
    }
}

TEST_F(CoachScreens, TheJobMeterCoversWhatTheCoachMayLose)
{
    OpenCard(0);
    const ShellLayer* job = Shell_FindLayer(&g_ShCoachCardScreen, "job");
    ASSERT_NE(job, nullptr);
    // The meter's full width, from the layer's left and right edges. It is checked to be above
    // zero, or the comparison below would hold for any score.
    const float width = job->bottomRight[0] - job->topLeft[0];
    ASSERT_GT(width, 0.0f);
    // A coach new at his school scores 0.6: four tenths of the meter covered.
    Coach_GetCoach(kTeam0)->seasonsHere = 0;
    EXPECT_FLOAT_EQ(Coach_JobScore(kTeam0), 0.6f);
    // The cover is the part of the meter the score leaves over, width * (1 - 0.6). A 200 wide
    // meter would have 80 covered.
    EXPECT_NEAR(CoachCard_GetJobCoverWidth(job, kTeam0), width * 0.4f, 1e-3f);
    EXPECT_EQ(CoachCard_GetJobCoverWidth(nullptr, kTeam0), 0.0f);
}

TEST_F(CoachScreens, TheGoalsPageGoesOnByTheCoachsJobStatus)
{
    const int kStay = SCREEN_COACH_CARD;
    // Depth 3 is a screen pushed over the card, 2 the card left as it was, and 1 Power Recruit
    // alone on the stack. Refusing offers counts as keeping the job: the next user's card follows,
    // or Power Recruit after the last user.
    const struct {
        const char* what;
        int status, users, dialog;
        bool refuse;   // the second button
        int screen, current, depth;
        bool unlocked;
    } cases[] = {
        {"fired", 1, 1, kCoachCardFiredDialog, false, SCREEN_JOB_OFFERS, 0, 3, false},
        {"fired, back", 1, 1, kCoachCardFiredDialog, true, kStay, 0, 2, false},
        {"kept, a user follows", 0, 2, kCoachCardKeepJobDialog, false, SCREEN_COACH_CARD, 1, 3, false},
        {"kept, the last user", 0, 1, kCoachCardKeepJobDialog, false, SCREEN_POWER_RECRUIT, 0, 1, true},
        {"kept, back", 0, 1, kCoachCardKeepJobDialog, true, kStay, 0, 2, false},
        {"lateral offers heard", 2, 1, kCoachCardOffersDialog, false, SCREEN_JOB_OFFERS, 0, 3, false},
        {"lateral offers refused", 2, 2, kCoachCardOffersDialog, true, SCREEN_COACH_CARD, 1, 3, false},
        {"lateral offers refused by the last", 2, 1, kCoachCardOffersDialog, true, SCREEN_POWER_RECRUIT, 0, 1,
         true},
        {"promotion offers heard", 3, 1, kCoachCardOffersDialog, false, SCREEN_JOB_OFFERS, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only user 0's status is set. In the two-user cases the walk stops on user 1's card,
        // before that user's own status matters.
        Status(kTeam0, c.status);
        OpenCard(1, c.users, 0);
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1) << "the goals page keeps the user";
        Press(kMenuPadCross);
        ASSERT_EQ(Dialog_GetTopIndex(), c.dialog);
        // The first button is selected when the dialog opens, so one Right reaches the second, and
        // the Cross below confirms whichever is selected.
        if (c.refuse)
            Press(kPadRight);
        Press(kMenuPadCross);
        // Power Recruit opens with its recruit search's dialog.
        EXPECT_EQ(Dialog_GetTopIndex(), c.screen == SCREEN_POWER_RECRUIT ? 25 : -1);
        Idle(40);
        EXPECT_EQ(Top(), c.screen);
        EXPECT_EQ(FrontEnd_GetCurrentUser(), c.current);
        EXPECT_EQ(Depth(), c.depth);
        // The user switch stays locked through the job offers and the next user's card. It opens
        // again only when the walk ends in Power Recruit.
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), c.unlocked ? 0 : 1);
        if (c.screen == SCREEN_COACH_CARD && c.current == 1) {
            EXPECT_EQ(CoachCard_GetPage(), 1);
            EXPECT_EQ(CoachCard_GetTeam(), kTeam1) << "the next user's card";
        }
        // Power Recruit leaves its own dialog up, which would take the next case's presses.
        Dialog_CloseAll();
    }
}

TEST_F(CoachScreens, TheRecapsWalkTheUsersThenOpenTheLegacyMenu)
{
    // A finished cycle (one user) arms the goal for the next one.
    OpenCard(2, 1, 0);
    Press(kMenuPadCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_SEASON_OPTIONS);
    // The flag starts from a known 1 here, so its drop to 0 below can only come from the next
    // recap.
    ASSERT_EQ(CoachCard_GetNewGoalFlag(), 1);
    // Clearing the goal first makes any value other than 0 afterwards proof that the recap picked
    // one.
    Coach_GetCoach(kTeam0)->goal = 0;
    OpenCard(2, 2, 0);
    EXPECT_EQ(CoachCard_GetNewGoalFlag(), 0) << "the first recap picks the goal";
    EXPECT_NE(Coach_GetCoach(kTeam0)->goal, 0);
    Press(kMenuPadCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1);
    EXPECT_EQ(CoachCard_GetPage(), 2);
    EXPECT_EQ(CoachCard_GetTeam(), kTeam1);
    // The flag was already spent on the first user's recap and stays 0 for the second. Only
    // leaving the last recap sets it again.
    EXPECT_EQ(CoachCard_GetNewGoalFlag(), 0);
    Press(kMenuPadCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_SEASON_OPTIONS);
    // The Legacy menu replaces the whole stack instead of lying over the recaps, and the current
    // user goes back to the first.
    EXPECT_EQ(Depth(), 1);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
    EXPECT_EQ(CoachCard_GetNewGoalFlag(), 1) << "the next cycle picks again";
}

TEST_F(CoachScreens, OnlyTheCardGoesBackAndItsCrossDoesNothing)
{
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        OpenCard(page);
        Press(kMenuPadTriangle);
        Idle(40);
        // Triangle leaves only page 0, for the roster menu under it. The goals and the recap have
        // to be answered with Cross.
        EXPECT_EQ(Top(), page == 0 ? SCREEN_ROSTER_RESET : SCREEN_COACH_CARD);
    }
    OpenCard(0);
    Press(kMenuPadCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
}

TEST_F(CoachScreens, AMissingTextBoxLeavesTheCardWithoutText)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShCoachCardScreen, "textbox");
    ASSERT_NE(layer, nullptr);
    ShellTextBox* box = layer->textBox;
    ASSERT_NE(box, nullptr);
    // The text is cleared before the box is taken off its layer, so a null at the end shows that
    // entering the card wrote nothing to the box.
    box->text = nullptr;
    layer->textBox = nullptr;
    CoachCard_SetPage(0);
    FrontEnd_SetCurrentUser(0);
    CoachCard_Enter(g_Shell);
    // The screen is a global that other tests share, so the box goes back before anything is
    // checked.
    layer->textBox = box;
    EXPECT_EQ(box->text, nullptr);
}

// ---------------------------------------------------------------------------
// The job offers

TEST_F(CoachScreens, AFiredCoachSeesThreeOffersAndCanOnlyTakeOne)
{
    Status(kTeam0, kCoachJobFired);
    // A number to recognise the coach by: it has to turn up in the offered school's record once he
    // has moved.
    Coach_GetCoach(kTeam0)->careerWins = 77;
    OpenFor(SCREEN_JOB_OFFERS, 2, 0);
    ASSERT_EQ(Top(), SCREEN_JOB_OFFERS);
    ASSERT_EQ(ShJobOffers_GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const int offer = ShJobOffers_GetOffer(i);
        EXPECT_TRUE(offer >= 0 && offer < kCoachTeamCount) << i;
        EXPECT_NE(offer, kTeam0);
        EXPECT_NE(offer, kTeam1);
    }
    // Kept from before the job is taken, for comparison with the user's team afterwards.
    const int offered = ShJobOffers_GetOffer(0);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kJobOffersForcedDialog);
    EXPECT_EQ(Item(0), "Coach at " + Name(offered));
    // The second item keeps him on the offers.
    Press(kDown);
    Press(kMenuPadCross);
    Idle(40);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_EQ(Top(), SCREEN_JOB_OFFERS);
    EXPECT_EQ(FrontEnd_GetUserTeam(0), kTeam0);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kJobOffersForcedDialog);
    Press(kMenuPadCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
    EXPECT_EQ(Depth(), 1);
    EXPECT_EQ(CoachProfile_GetMode(), COACHPROFILE_MODE_JOB_OFFER);
    EXPECT_EQ(FrontEnd_GetUserTeam(0), offered);
    EXPECT_EQ(Coach_GetCoach(offered)->careerWins, 77) << "the coach moved";
}

TEST_F(CoachScreens, AnOfferedCoachTakesTheJobOrKeepsHis)
{
    // Both answers lead to the coach profile in job offer mode, whether or not he moves. Only
    // cancelling leaves him on the offers with the profile's mode untouched.
    const struct {
        const char* what;
        int moves;     // Down presses in the dialog; -1 cancels
        bool moved, profile;
    } cases[] = {
        {"takes the job", 0, true, true},
        {"keeps his job", 1, false, true},
        {"cancels", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *Coach_GetCoach(kTeam0) = coaches[kTeam0];
        Status(kTeam0, kCoachJobLateral);
        // Put back in each case, or the mode set by an earlier one would satisfy the check at the
        // end.
        CoachProfile_SetMode(COACHPROFILE_MODE_MAIN_MENU);
        OpenFor(SCREEN_JOB_OFFERS, 1, 0);
        const int offered = ShJobOffers_GetOffer(0);
        ASSERT_GE(offered, 0);
        Press(kMenuPadCross);
        ASSERT_EQ(Dialog_GetTopIndex(), kJobOffersDialog);
        EXPECT_EQ(Item(0), "Coach at " + Name(offered));
        EXPECT_EQ(Item(1), "Stay at " + Name(kTeam0));
        if (c.moves < 0) {
            Press(kMenuPadTriangle);
        } else {
            // With 0 moves this presses nothing and the Cross takes the first item, the new job.
            // One Down reaches "Stay at".
            Press(kDown, c.moves);
            Press(kMenuPadCross);
        }
        Idle(40);
        EXPECT_EQ(Dialog_GetTopIndex(), -1);
        EXPECT_EQ(Top(), c.profile ? SCREEN_COACH_PROFILE : SCREEN_JOB_OFFERS);
        EXPECT_EQ(FrontEnd_GetUserTeam(0), c.moved ? offered : kTeam0);
        EXPECT_EQ(CoachProfile_GetMode(), c.profile ? COACHPROFILE_MODE_JOB_OFFER : COACHPROFILE_MODE_MAIN_MENU);
        FrontEnd_SetUserTeam(0, kTeam0);
    }
}

TEST_F(CoachScreens, L1AndR1WrapOverTheValidOffersOnly)
{
    OpenFor(SCREEN_JOB_OFFERS, 1, 0);
    // The two schools get different records, so the overall cell tells which offer is shown.
    SetHistory(12, kCoachTeamWins, 7, 3);
    SetHistory(40, kCoachTeamWins, 0, 0);
    // -1 marks an empty slot, so this answer holds two offers.
    const int found[3] = {12, 40, -1};
    ShJobOffers_UseOffers(found, kCoachJobFired);
    ASSERT_EQ(ShJobOffers_GetCount(), 2);
    EXPECT_EQ(Cell(0, 1), "7 - 3");
    const struct {
        uint32_t pad;
        int index;
        const char* overall;
    } steps[] = {{kMenuPadR1, 1, "0 - 0"}, {kMenuPadR1, 0, "7 - 3"}, {kMenuPadL1, 1, "0 - 0"}, {kMenuPadL1, 0, "7 - 3"}};
    // From index 0, R1 goes to 1 and wraps to 0, then L1 wraps back to 1 and returns to 0. The
    // empty third slot is never visited.
    for (const auto& s : steps) {
        Press(s.pad);
        EXPECT_EQ(ShJobOffers_GetIndex(), s.index);
        EXPECT_EQ(ShJobOffers_GetOffer(s.index), s.index == 0 ? 12 : 40);
        EXPECT_EQ(Cell(0, 1), s.overall) << "the record follows the offer";
    }
    // A gap in the answer: the one valid offer alone.
    const int gap[3] = {-1, 40, 999};
    // -1 and 999 are no schools and are dropped, and 40 moves up to slot 0. R1 then wraps from the
    // single offer onto itself.
    ShJobOffers_UseOffers(gap, kCoachJobPromotion);
    EXPECT_EQ(ShJobOffers_GetCount(), 1);
    EXPECT_EQ(ShJobOffers_GetOffer(0), 40);
    Press(kMenuPadR1);
    EXPECT_EQ(ShJobOffers_GetIndex(), 0);
}

TEST_F(CoachScreens, TheHistoryShowsRecordsAndThreeDecimalPercentages)
{
    OpenFor(SCREEN_JOB_OFFERS, 1, 0);
    SetHistory(12, kCoachTeamWins, 7, 3);
    SetHistory(12, kCoachTeamConferenceWins, 0, 0);
    SetHistory(12, kCoachTeamNationalWins, 1, 2);
    const int found[3] = {12, -1, -1};
    ShJobOffers_UseOffers(found, kCoachJobLateral);
    const char* const labels[] = {"Overall Record",          "Overall Win Pct.",    "Conference Tourney Record",
                                  "Conference Tourney Pct.", "ICBL Tourney Record", "ICBL Tourney Pct."};
    // A percentage is wins over games played: 7 of 10 is 0.700 and 1 of 3 is 0.333. A school with
    // no games shows 0.000 rather than dividing by zero.
    const char* const values[] = {"7 - 3", "0.700", "0 - 0", "0.000", "1 - 2", "0.333"};
    for (int row = 0; row < kJobOffersGridRows; ++row) {
        EXPECT_EQ(Cell(row, 0), labels[row]) << row;
        EXPECT_EQ(Cell(row, 1), values[row]) << row;
    }
    // One past the last row and one past the last column are both refused.
    EXPECT_EQ(Cell(6, 0), "-");
    EXPECT_EQ(Cell(0, 2), "-");
    const ShellGrid* grid = Grid(&g_ShJobOffersScreen, "grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), kJobOffersGridRows);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), 2);
    EXPECT_EQ(ShellGrid_GetColumnWidth(grid, 0), 225);
    EXPECT_EQ(ShellGrid_IsActive(grid), 0);
}

TEST_F(CoachScreens, TheFallbackSchoolsAreNoUsersTeams)
{
    // The fallbacks start from schools 3, 100 and 250, and each steps up past the users' teams.
    // With users at 3, 100 and 101 the first becomes 4 and the second goes over 101 to 102; with
    // 3, 250 and 4 they become 5, 100 and 251.
    const struct {
        const char* what;
        int users[3];
        int count;
        int status;
        int offers[3];
        int shown;
    } cases[] = {
        {"free", {kTeam0, kTeam1, kTeam1}, 2, kCoachJobFired, {3, 100, 250}, 3},
        {"taken", {3, 100, 101}, 3, kCoachJobFired, {4, 102, 250}, 3},
        {"the next free ones", {3, 250, 4}, 3, kCoachJobPromotion, {5, 100, 251}, 3},
        {"no offer status", {kTeam0, kTeam1, kTeam1}, 2, kCoachJobNone, {3, 100, 250}, 1},
    };
    OpenFor(SCREEN_JOB_OFFERS, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrontEnd_SetUserCount(c.count);
        for (int u = 0; u < c.count; ++u)
            FrontEnd_SetUserTeam(u, c.users[u]);
        // A null answer asks for the fallback schools. The status decides only how many are shown:
        // all three for a fired or promoted coach, one without an offer status.
        ShJobOffers_UseOffers(nullptr, c.status);
        EXPECT_EQ(ShJobOffers_GetCount(), c.shown);
        // All three slots are compared, even where only one is shown.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ShJobOffers_GetOffer(i), c.offers[i]) << i;
    }
    // A coach without offers is shown the first school.
    Users(1);
    Status(kTeam0, kCoachJobNone);
    ShJobOffers_LoadOffers(0);
    EXPECT_EQ(ShJobOffers_GetCount(), 1);
    EXPECT_EQ(ShJobOffers_GetOffer(0), 3);
}

TEST_F(CoachScreens, AMissingGridLeavesTheHistoryOut)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShJobOffersScreen, "grid1");
    ASSERT_NE(layer, nullptr);
    ShellGrid* grid = layer->grid;
    layer->grid = nullptr;
    Users(1);
    Status(kTeam0, kCoachJobFired);
    FrontEnd_SetCurrentUser(0);
    // Setup is called directly, without opening the screen, so only the loading of the offers runs
    // while the grid is gone.
    ShJobOffers_Setup();
    // The grid goes back before the ASSERT below, which would return from the test and leave the
    // shared screen without it.
    layer->grid = grid;
    ASSERT_GE(ShJobOffers_GetCount(), 1) << "the offers load all the same";
    EXPECT_GE(ShJobOffers_GetOffer(0), 0);
}

} // namespace
