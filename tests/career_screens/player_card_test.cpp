// The recruit player card (screen 101) on the default data set: the contact
// dialog's items as points and the week allow, spending on acceptance, the
// notices for what cannot be done, scouting with the weekly actions,
// accepting a commitment by the roster's open slots, a card without a
// prospect, and the interest meter's cover.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShPlayerCard.h"
#include "Game/core/zkres.h"
#include "Game/shell/Dialog.h"
#include "career_screens/career_screens_fixture.h"

namespace {

// Drives the recruit card through pad presses and checks which dialog opens, what its heading and
// items show, and what is spent or changed afterwards. OpenCard sets the list mode, opens the
// screen and then hands it a prospect; CROSS then leads to contacts, scouting or signing by that
// mode. The tests share the user team's school record, whose budget and contact log they set up
// directly and read back after a dialog closes. The week, the list mode, the user switch lock and
// the card's prospect are global, so TearDown puts them back. The last test needs none of this and
// calls the meter arithmetic alone.
constexpr int kTeam = loaded_game::kHome;
constexpr int kOther = loaded_game::kAway;
// Roster writes this name into an entry and sets its vacancy flag together, so an open slot looks
// open by either mark.
constexpr char kNeeded[] = "> NEEDED <";

// Holds the prospects as members because the card keeps a pointer to the one it shows; they must
// outlive the open card.
class PlayerCard : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        Dialog_LoadContent();
        // Dialog_Init needs the package that the line before asked for, so the loads are waited
        // for in between.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        Recruit_SetUpSchools();
        // A pointer into the game's own school data, good only until Recruit_FreeSchools in
        // TearDown.
        school = Recruit_GetSchool(kTeam);
        ASSERT_NE(school, nullptr);
        // The week is a global that AllKindsAllowed and one of the tests change; it is kept here
        // for TearDown.
        savedWeek = g_RecruitWeek.week;
        // The two indices must differ: contacts are logged by prospect index, so equal ones would
        // mix the two prospects' histories.
        prospect = MakeProspect(7);
        other = MakeProspect(8);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        // The card may still point at a member of this fixture, which is destroyed after TearDown.
        ShPlayerCard_SetRecruitForTest(nullptr);
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        // An open card locks user switching, and most tests end with the card still up, so the
        // lock is taken off by hand.
        FrontEnd_SetUserSwitchLocked(0);
        g_RecruitWeek.week = savedWeek;
        Recruit_FreeSchools();
        CareerScreens::TearDown();
    }
    static Prospect MakeProspect(int index)
    {
        // Everything not set below is zero. The two school fields need -1, since that and not 0
        // stands for no school.
        Prospect p{};
        p.index = int16_t(index);
        p.pendingSchool = -1;
        p.committedSchool = -1;
        p.position = 2;
        p.caliber = 3;
        std::strcpy(p.firstName, "Sam");
        std::strcpy(p.lastName, "Carver");
        return p;
    }
    // The card opened from the list of `mode`, showing `p`.
    void OpenCard(int mode, Prospect* p)
    {
        // The mode comes before the screen: it decides what CROSS does on the card and which list
        // the card looks to for its prospect.
        RecruitScreens_SetListMode(mode);
        Open(SCREEN_RECRUIT_CARD);
        Pad(0);
        ASSERT_EQ(Top(), SCREEN_RECRUIT_CARD);
        // Set after opening, because opening chooses the card's prospect itself and finds none
        // while no list is up.
        ShPlayerCard_SetRecruitForTest(p);
    }
    // A contact by the user team in `week` of `points`.
    void Logged(const Prospect& p, int week, int points)
    {
        // The log is three parallel arrays with one count, so all three are written at the same k.
        // The budget is left alone: a contact logged here costs nothing.
        const int k = school->contactCount++;
        school->contactProspect[k] = p.index;
        school->contactWeek[k] = int8_t(week);
        school->contactPoints[k] = uint8_t(points);
    }
    // Week 1 after a week-0 contact: every kind is allowed.
    void AllKindsAllowed()
    {
        g_RecruitWeek.week = 1;
        Logged(prospect, 0, 5);
        // One bit for each item, bit 0 for the 25-point item up to bit 3 for the 5-point one: 1 +
        // 2 + 4 + 8 = 15.
        ASSERT_EQ(Recruit_GetAvailableActions(&prospect), 15);
    }
    static std::vector<int> States(int32_t handle)
    {
        std::vector<int> s;
        // Item order is the order of the costs, 25, 15, 10 and 5, so the expected vectors read
        // from the dearest kind to the cheapest.
        for (int i = 0; i < kPlayerCardContactKinds; ++i)
            s.push_back(Dialog_GetItemState(handle, i));
        return s;
    }
    // CROSS on an item of the top check-box dialog (or its buttons).
    static void Choose(int item)
    {
        // CROSS acts on the current item, so that is moved first. The rows after the check boxes
        // are the buttons: with four contact kinds, 4 accepts and 5 cancels; with the single
        // scouting item, 1 accepts.
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kMenuPadCross);
    }
    // Needs an open dialog that has a heading, since a std::string cannot be made from a null
    // pointer.
    static std::string Heading() { return Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading); }
    void Roster(int open)
    {
        for (int k = 0; k < kRecruitRosterEntries; ++k) {
            RosterSlotEntry* e = Recruit_GetUserRosterEntry(k);
            ASSERT_NE(e, nullptr);
            // The first `open` entries are the free ones: Roster(2) opens entries 0 and 1 and
            // fills the rest.
            const bool needed = k < open;
            std::strcpy(e->lastName, needed ? kNeeded : "Starter");
            e->vacancy = needed;
            // All entries get the prospect's own position, so the number of open slots depends on
            // `open` alone.
            e->position = uint16_t(prospect.position);
        }
    }

    RecruitUserData* school = nullptr;
    int savedWeek = 0;
    // Two prospects, so that a test can turn the card to one that has not been scouted.
    Prospect prospect{}, other{};
};

constexpr int kFree = DIALOG_ITEM_SELECTABLE, kOff = DIALOG_ITEM_DISABLED, kTicked = DIALOG_ITEM_CHOSEN;

TEST_F(PlayerCard, ContactItemsFollowThePointsLeftAsContactsAreTicked)
{
    AllKindsAllowed();
    // Between the two dearest kinds: 20 pays for 15 but not for 25, so the first item is off by
    // its cost although the week allows it.
    school->budget = 20;
    OpenCard(kRecruitListModeRecruits, &prospect);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardContactDialog);
    const int32_t handle = Dialog_GetTopHandle();
    EXPECT_EQ(States(handle), (std::vector<int>{kOff, kFree, kFree, kFree})) << "25 points are more than 20";
    EXPECT_NE(Heading().find("20"), std::string::npos) << Heading();
    // In item order, matching the vectors of States.
    const int costs[] = {25, 15, 10, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(std::string(Dialog_GetShownText(handle, i)).find(std::to_string(costs[i])), std::string::npos)
            << "item " << i << " names its cost";

    Choose(1);   // 15 points: 5 left
    // With 5 left the 10 goes off and the 5 stays, so a cost equal to the points left is still
    // offered. The ticked item keeps its own state and can be unticked.
    EXPECT_EQ(States(handle), (std::vector<int>{kOff, kTicked, kOff, kFree}));
    EXPECT_NE(Heading().find("5"), std::string::npos) << Heading();
    // Finding a 5 is weak proof by itself; the old 20 must be gone too.
    EXPECT_EQ(Heading().find("20"), std::string::npos) << Heading();

    Choose(1);   // untick: 20 left again
    EXPECT_EQ(States(handle), (std::vector<int>{kOff, kFree, kFree, kFree}));
    EXPECT_NE(Heading().find("20"), std::string::npos) << Heading();
}

TEST_F(PlayerCard, UntickingFreesOnlyTheKindsTheWeekStillAllows)
{
    // This week's phone call was made: the 15-point kind is not offered.
    g_RecruitWeek.week = 1;
    // The week-0 contact is what opens the dearer kinds in week 1; without it the 25 would not be
    // offered.
    Logged(prospect, 0, 5);
    Logged(prospect, 1, 15);
    // Bit 1, value 2, is missing: it belongs to the 15-point item that was used this week.
    ASSERT_EQ(Recruit_GetAvailableActions(&prospect), 1 | 4 | 8);
    // Enough for any one kind, so the 15 can be off only because of the week.
    school->budget = 30;
    OpenCard(kRecruitListModeRecruits, &prospect);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardContactDialog);
    const int32_t handle = Dialog_GetTopHandle();
    EXPECT_EQ(States(handle), (std::vector<int>{kFree, kOff, kFree, kFree}));
    Choose(0);   // 25 of 30: 5 left
    EXPECT_EQ(States(handle), (std::vector<int>{kTicked, kOff, kOff, kFree}));
    Choose(0);
    // All 30 points are back and would pay for the 15. Unticking must therefore ask the week's
    // rule again and not go by cost alone.
    EXPECT_EQ(States(handle), (std::vector<int>{kFree, kOff, kFree, kFree})) << "the 15 stays off";
}

TEST_F(PlayerCard, AcceptingSpendsEachTickedContactInItemOrder)
{
    school->budget = 30;   // week 0: letters and calls only
    OpenCard(kRecruitListModeRecruits, &prospect);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardContactDialog);
    // 30 points would pay for any single kind, so the first two items are off by the week and not
    // by the budget.
    EXPECT_EQ(States(Dialog_GetTopHandle()), (std::vector<int>{kOff, kOff, kFree, kFree}));
    // Ticked from the last item up, the reverse of the order in which the contacts must be logged.
    Choose(3);
    Choose(2);
    Choose(kPlayerCardContactKinds);   // the accept row
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    ASSERT_EQ(school->contactCount, 2);
    EXPECT_EQ(school->contactPoints[0], 10) << "item order, not the order ticked";
    EXPECT_EQ(school->contactPoints[1], 5);
    EXPECT_EQ(school->contactProspect[0], prospect.index);
    // 30 - 10 - 5 = 15.
    EXPECT_EQ(school->budget, 15);
    EXPECT_EQ(Recruit_GetAvailableActions(&prospect), 0) << "both kinds used this week";
}

TEST_F(PlayerCard, AcceptingMoreThanThePointsLeftIsRefusedAndTheContactsStayOpen)
{
    school->budget = 30;
    OpenCard(kRecruitListModeRecruits, &prospect);
    Press(kMenuPadCross);
    Choose(2);
    Choose(3);
    // The ticked items come to 15, which was affordable when they were ticked. Accepting has to
    // compare with the budget as it is now.
    school->budget = 12;   // spent elsewhere while the dialog was up
    Choose(kPlayerCardContactKinds);
    EXPECT_EQ(Dialog_GetTopIndex(), kPlayerCardNoPointsDialog);
    // The notice lies over the contact dialog, which stays open underneath.
    EXPECT_EQ(Dialog_GetOpenCount(), 2);
    // 12 points would have paid for the 10 alone; a selection that is too dear is refused whole,
    // not spent in part.
    EXPECT_EQ(school->contactCount, 0);
    EXPECT_EQ(school->budget, 12);
    Press(kMenuPadCross);   // the notice closes
    EXPECT_EQ(Dialog_GetTopIndex(), kPlayerCardContactDialog);
    Choose(kPlayerCardContactKinds + 1);   // cancel
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    EXPECT_EQ(school->contactCount, 0);
}

TEST_F(PlayerCard, ContactNoticesTellWhyNothingCanBeSpent)
{
    // One row for each way CROSS can be answered on the recruit list's card. The 4 and 5 point
    // rows are the two sides of the cheapest contact's cost.
    struct Case {
        const char* what;
        int budget;
        bool committed;
        int usedThisWeek;   // points of contacts already made (0 none, 15: both 10 and 5)
        int dialog;
    };
    const Case cases[] = {
        {"committed elsewhere", 30, true, 0, kPlayerCardCommittedDialog},
        {"under 5 points", 4, false, 0, kPlayerCardNoPointsDialog},
        {"both kinds used", 30, false, 15, kPlayerCardNothingAllowedDialog},
        {"5 points still contact", 5, false, 0, kPlayerCardContactDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prospect p = MakeProspect(20);
        p.committedSchool = int16_t(c.committed ? kOther : -1);
        school->budget = uint16_t(c.budget);
        // The school record is shared by the cases, so the log is emptied to keep one case's
        // contacts out of the next.
        school->contactCount = 0;
        // Used as a flag only: whatever the number, one contact of 10 and one of 5 are logged,
        // which uses up both kinds that week 0 allows.
        if (c.usedThisWeek) {
            Logged(p, 0, 10);
            Logged(p, 0, 5);
        }
        OpenCard(kRecruitListModeRecruits, &p);
        Press(kMenuPadCross);
        EXPECT_EQ(Dialog_GetTopIndex(), c.dialog);
        EXPECT_EQ(Dialog_GetOpenCount(), 1);
        // A dialog left open would take the next case's CROSS in place of the card.
        Dialog_CloseAll();
        EXPECT_EQ(school->budget, c.budget) << "nothing spent";
        // p ends with this pass of the loop, so the card must let go of it first.
        ShPlayerCard_SetRecruitForTest(nullptr);
    }
}

TEST_F(PlayerCard, ScoutingCountsTheActionsLeftAndMarksTheProspect)
{
    // The first argument is the user, the second the number of actions; a single one is enough to
    // see it run out.
    FrontEnd_SetUserActionsLeft(0, 1);
    OpenCard(kRecruitListModeScouting, &prospect);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardScoutDialog);
    EXPECT_NE(Heading().find("1"), std::string::npos) << Heading();
    Choose(0);
    // The heading counts the ticked item before anything is accepted.
    EXPECT_NE(Heading().find("0"), std::string::npos) << Heading();
    EXPECT_EQ(Heading().find("1"), std::string::npos) << Heading();
    Choose(1);   // the accept row after the one item
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 0);
    // Scouting is kept by user: the 0 is the user whose action was spent.
    EXPECT_EQ(Recruit_IsScouted(0, &prospect), 1);

    Press(kMenuPadCross);
    // No actions are left here either, so the scouted notice takes precedence over the one about
    // actions.
    EXPECT_EQ(Dialog_GetTopIndex(), kPlayerCardScoutedDialog) << "already scouted";
    Press(kMenuPadCross);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);

    // Not scouted, so this time the spent actions are what stops him.
    ShPlayerCard_SetRecruitForTest(&other);
    Press(kMenuPadCross);
    EXPECT_EQ(Dialog_GetTopIndex(), kPlayerCardNoActionsDialog) << "no actions left";
    Press(kMenuPadCross);
    EXPECT_EQ(Recruit_IsScouted(0, &other), 0);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 0);
}

TEST_F(PlayerCard, CancellingTheScoutDialogSpendsNoAction)
{
    FrontEnd_SetUserActionsLeft(0, 2);
    OpenCard(kRecruitListModeScouting, &prospect);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardScoutDialog);
    // TRIANGLE is taken by the open dialog as a cancel.
    Press(kMenuPadTriangle);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 2);
    EXPECT_EQ(Recruit_IsScouted(0, &prospect), 0);
}

TEST_F(PlayerCard, TheBoardSignsAProspectOnlyIntoAnOpenRosterSlot)
{
    // Waiting for the user's own school is what makes CROSS on the board offer a signing.
    prospect.pendingSchool = int16_t(kTeam);
    Roster(0);
    OpenCard(kRecruitListModeBoard, &prospect);
    EXPECT_EQ(ShPlayerCard_CountOpenSlots(), 0);
    Press(kMenuPadCross);
    EXPECT_EQ(Dialog_GetTopIndex(), kPlayerCardNoSlotDialog);
    Press(kMenuPadCross);
    EXPECT_EQ(prospect.committedSchool, -1);
    EXPECT_EQ(prospect.pendingSchool, kTeam) << "still waiting for a slot";

    // Changed under the open card: the slots are counted from the roster at each call, so the card
    // need not be reopened.
    Roster(2);
    EXPECT_EQ(ShPlayerCard_CountOpenSlots(), 2);
    Press(kMenuPadCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardSignDialog);
    Choose(0);   // accept
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    EXPECT_EQ(prospect.committedSchool, kTeam);
    // Signing moves the school from pending to committed, so the prospect is no longer waiting.
    EXPECT_EQ(prospect.pendingSchool, -1);
    // 2 open slots less the one he filled.
    EXPECT_EQ(ShPlayerCard_CountOpenSlots(), 1) << "he took one of the slots";
    EXPECT_EQ(ShPlayerCard_GetMeterCover(128, Recruit_GetStanding(&prospect, 0)), 128)
        << "his standing is 0 once committed: the meter is covered";
}

TEST_F(PlayerCard, TheBoardOffersNoSigningToAProspectWaitingForAnotherSchool)
{
    // Slots are free in all three cases, so a missing sign dialog can come only from the pending
    // school.
    Roster(2);
    struct Case {
        int pending;
        int answer;   // the sign dialog's answer row, -1 none expected
    };
    // Another school, no school, and the user's own: the last alone opens the dialog, and is then
    // turned down with row 1.
    for (const Case& c : {Case{kOther, -1}, Case{-1, -1}, Case{kTeam, 1}}) {
        SCOPED_TRACE(c.pending);
        Prospect p = MakeProspect(30);
        p.pendingSchool = int16_t(c.pending);
        OpenCard(kRecruitListModeBoard, &p);
        Press(kMenuPadCross);
        if (c.answer < 0) {
            EXPECT_EQ(Dialog_GetOpenCount(), 0);
            continue;
        }
        ASSERT_EQ(Dialog_GetTopIndex(), kPlayerCardSignDialog);
        Choose(c.answer);   // "Not Now"
        EXPECT_EQ(Dialog_GetOpenCount(), 0);
        EXPECT_EQ(p.committedSchool, -1);
        // Turning him down does not lose him; he can be signed later.
        EXPECT_EQ(p.pendingSchool, kTeam);
        ShPlayerCard_SetRecruitForTest(nullptr);
    }
}

TEST_F(PlayerCard, WithoutAProspectTheCardDoesNothing)
{
    // The lists are not up: the card opens on no prospect in every mode.
    for (int mode : {kRecruitListModeRecruits, kRecruitListModeScouting, kRecruitListModeBoard}) {
        SCOPED_TRACE(mode);
        // Points and actions are plentiful, so the missing prospect is the one reason for nothing
        // to happen.
        school->budget = 30;
        FrontEnd_SetUserActionsLeft(0, 3);
        RecruitScreens_SetListMode(mode);
        Open(SCREEN_RECRUIT_CARD);
        Pad(0);
        ASSERT_EQ(Top(), SCREEN_RECRUIT_CARD);
        EXPECT_EQ(ShPlayerCard_GetRecruit(), nullptr);
        Press(kMenuPadCross);
        EXPECT_EQ(Dialog_GetOpenCount(), 0);
        // Called directly, since the pad cannot reach these handlers while no dialog opens. They
        // must cope with a missing prospect themselves.
        ShPlayerCard_OpenContactDialog();
        ShPlayerCard_OpenScoutDialog();
        ShPlayerCard_OnContactItemChanged(0, 4, nullptr, nullptr);
        ShPlayerCard_OnScoutAnswer(0, DIALOG_TYPE_CHECKBOXES, 0, nullptr, nullptr);
        EXPECT_EQ(Dialog_GetOpenCount(), 0);
        EXPECT_EQ(FrontEnd_GetUserActionsLeft(0), 3);
        EXPECT_EQ(school->contactCount, 0);
        Pad(0);   // the layers draw empty
    }
}

TEST_F(PlayerCard, TheCardLocksUserSwitchingAndTriangleLeaves)
{
    OpenCard(kRecruitListModeBoard, &prospect);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
    Press(kMenuPadTriangle);
    // Lets the screen change finish before the top screen and the lock are read.
    Settle();
    EXPECT_NE(Top(), SCREEN_RECRUIT_CARD);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
}

TEST_F(PlayerCard, CircleShowsNextSeasonsRosterExceptFromScouting)
{
    for (int mode : {kRecruitListModeRecruits, kRecruitListModeBoard, kRecruitListModeScouting}) {
        SCOPED_TRACE(mode);
        // Each pass opens the card again, since in two of the modes CIRCLE has left it.
        OpenCard(mode, &prospect);
        Press(kMenuPadCircle);
        Settle();
        EXPECT_EQ(Top(), mode == kRecruitListModeScouting ? SCREEN_RECRUIT_CARD : SCREEN_RECRUITING);
    }
}

TEST_F(PlayerCard, TheReportIsTheScoutSummaryOnlyFromScouting)
{
    // Found once in the screen's definition and read again after each opening, which refills the
    // text box.
    ShellLayer* layer = Shell_FindLayer(&g_ShRecruitCardScreen, "textbox");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->textBox, nullptr);
    for (const char* name : {"playername", "position", "portrait", "height", "weight", "yrselg", "recruitlogo", "week",
                             "interestmeter", "imeterBack", "imeterShine", "imeterText", "playerFlag",
                             "playerFlagBlock", "hnick", "hteamlogobox", "teamcolor1", "teamcolor2", "teamcolor3"})
        EXPECT_NE(Shell_FindLayer(&g_ShRecruitCardScreen, name), nullptr) << name;
    for (int mode : {kRecruitListModeRecruits, kRecruitListModeScouting, kRecruitListModeBoard}) {
        SCOPED_TRACE(mode);
        OpenCard(mode, &prospect);
        // Both texts come from the game's own formatters, so the test pins which one is chosen and
        // not its wording.
        const std::string expected = mode == kRecruitListModeScouting ? Recruit_FormatScoutSummary(&prospect)
                                                                      : Recruit_FormatScoutingReport(&prospect);
        ASSERT_NE(layer->textBox->text, nullptr);
        EXPECT_EQ(std::string(layer->textBox->text), expected);
        EXPECT_EQ(layer->textBox->active, 1);
        EXPECT_EQ(layer->textBox->visible, 1);
        ShPlayerCard_SetRecruitForTest(nullptr);
    }
}

// A plain TEST without the fixture: the function works from its two arguments, so no screens are
// needed.
TEST(PlayerCardMeter, TheCoveredWidthIsTheMissingInterest)
{
    struct Case {
        int width;
        float standing;
        int covered;
    };
    // The standing is cut to a whole number before it is scaled: 99.99 counts as 99, 200 * 99 /
    // 100 = 198, and 2 stay covered. Likewise 33.9 counts as 33 and leaves 67 of 100. Standings
    // outside 0 to 100 are held to those ends.
    const Case cases[] = {
        {128, 50.0f, 64}, {128, 0.0f, 128}, {128, 100.0f, 0},  {128, 150.0f, 0},
        {128, -20.0f, 128}, {100, 33.9f, 67}, {200, 99.99f, 2}, {0, 10.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShPlayerCard_GetMeterCover(c.width, c.standing), c.covered) << c.width << " " << c.standing;
}

} // namespace
