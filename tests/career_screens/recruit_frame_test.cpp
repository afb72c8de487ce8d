// The recruiting screens' frame on the default data set: the advance-week
// dialogs, a processing run driven a frame at a time behind the meter and
// where it lands, the end of recruiting, the week text and status flags the
// formatters show, and next season's roster (screen 120).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShRecruiting.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterRatings.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMeter.h"
#include "career_screens/career_screens_fixture.h"

namespace {

constexpr int kUserTeam = loaded_game::kHome;
// The rival school: prospects commit to it in the flag and colour tests, and the second user plays
// it at the end of recruiting.
constexpr int kOtherTeam = loaded_game::kAway;
// Cap on the polling loops, so a processing run that never lands ends in a failed expectation
// instead of hanging the suite.
constexpr int kFrameLimit = 5000;

// Recruiting keeps its week, list mode, meter and card page in globals that outlive a test, so
// this fixture puts them in a known state both before and after each one.
class RecruitFrame : public CareerScreens {
protected:
    static void SetUpTestSuite()
    {
        CareerScreens::SetUpTestSuite();
        // The heap is new: the place data and bracket an earlier suite left
        // went with the old one.
        g_TourneyBracket = nullptr;
        // Forgotten rather than freed: the new heap never handed these blocks out.
        g_RecruitCities = nullptr;
        g_RecruitStates = nullptr;
        g_RecruitCityCount = -1;
    }
    static void TearDownTestSuite()
    {
        // Released before the base class tears down, the reverse of the set-up order.
        Recruit_FreeLocationData();
        CareerScreens::TearDownTestSuite();
    }
    void SetUp() override
    {
        CareerScreens::SetUp();
        Dialog_LoadContent();
        // The dialog content has to be in memory before Dialog_Init is checked. A failed ASSERT in
        // SetUp keeps the test body from running.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        // Remembered here because the end-of-recruiting test switches to modes 3 and 4; TearDown
        // puts it back.
        gameMode = FrontEnd_GetGameMode();
        Recruit_SetUpSchools();
        // Reset has to come before RecruitScreens_InitMeter. InitMeter keeps the week of a period
        // already begun, so without the reset a week reached by an earlier test would carry over.
        RecruitScreens_Reset();
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        RecruitScreens_InitMeter();
        CoachCard_SetPage(0);
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT may still have a dialog open, which would shift
        // the top index the next one checks.
        Dialog_CloseAll();
        // The Legacy menu starts a season on entry: its bracket and class go.
        Tourney_FreeBracket();
        Recruit_FreeData();
        // Reset, InitMeter, Reset: the first lets InitMeter start over, InitMeter brings the meter
        // back to its idle state, and the last leaves no period begun for whoever runs next.
        RecruitScreens_Reset();
        RecruitScreens_InitMeter();
        RecruitScreens_Reset();
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        // A run switches help and widget input off while it works, so a test that ended midway
        // would leave both off.
        Shell_EnableHelp(1);
        Shell_EnableWidgetInput(1);
        CoachCard_SetPage(0);
        FrontEnd_SetGameMode(gameMode);
        CareerScreens::TearDown();
    }
    // A frame of the recruit list: the Shell, then the list's processing step.
    static void Frame()
    {
        // No button is pressed, so a frame moves the run on without also steering a menu.
        Pad(0);
        RecruitScreens_UpdateProcessing(g_Shell);
    }
    static float Fraction() { return RecruitScreens_GetMeter()->fraction; }
    // START on the recruit list, then the advance dialog's item chosen.
    static void ChooseAdvance(int item)
    {
        RecruitScreens_OpenAdvanceDialog(g_Shell);
        // Dialog 3 offers one week (item 0), the remaining weeks (item 1) or nothing (item 2). A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Dialog_GetTopIndex(), 3);
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kMenuPadCross);
    }
    // Frames until the run has landed; the number of frames it took.
    static int RunToEnd()
    {
        int frames = 0;
        // With no run under way the loop is skipped and the result is 0.
        while (RecruitScreens_IsProcessing() && frames < kFrameLimit) {
            Frame();
            ++frames;
        }
        // An EXPECT, because gtest's ASSERT macros return without a value and can't be used in a
        // function that returns int.
        EXPECT_FALSE(RecruitScreens_IsProcessing());
        return frames;
    }
    static void OneWeekFromTheList()
    {
        // The list is opened anew for every week, since a finished one-week run lands on the board
        // instead.
        Open(SCREEN_RECRUIT_RATINGS);
        ChooseAdvance(0);
        RunToEnd();
    }
    // The recruit layer keeps the user's school by its team number.
    static RecruitUserData* UserSchool() { return Recruit_GetSchool(FrontEnd_GetCurrentUserTeam()); }
    static void LogPoints(const Prospect& p, int points, int week)
    {
        // Writes the contact log directly, so a test can date points to a week already past. Entry
        // k is spread over three parallel arrays, and contactCount must grow with it for the entry
        // to count.
        RecruitUserData* s = UserSchool();
        const int k = s->contactCount++;
        s->contactProspect[k] = p.index;
        s->contactPoints[k] = uint8_t(points);
        s->contactWeek[k] = int8_t(week);
    }
    // The game mode found at set-up, restored by TearDown.
    int gameMode = 0;
};

// With a small class the weeks take many frames each.
class RecruitFrameWithClass : public RecruitFrame {
protected:
    static void SetUpTestSuite()
    {
        RecruitFrame::SetUpTestSuite();
        // Comes after the base set-up, because that is where the suite gets its new heap.
        Names_AllocTables();
        Recruit_AllocBuffers();
    }
    static void TearDownTestSuite() { RecruitFrame::TearDownTestSuite(); }
    void SetUp() override
    {
        RecruitFrame::SetUp();
        ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
        Recruit_InitSeason();
        // Fixed seeds for both the name generator and the global one, so that each test starts
        // from the same class and the frame counts don't vary from run to run.
        ZkRandom_Seed(&g_NameGenRng, 77);
        ZkRandom_SeedGlobal(21);
        Recruit_GenerateProspects(60, 0, 0.95f);
        // The search is called once with 0 and then with 1 until it reports 100 percent. All the
        // work is in the loop header, so the body stays empty.
        for (int pct = Recruit_SearchStep(0), n = 0; pct < 100 && n < kFrameLimit; pct = Recruit_SearchStep(1), ++n) {
        }
        // RemainingWeeks counts on this start: two single weeks from 0 make 2.
        ASSERT_EQ(g_RecruitWeek.week, 0);
    }
    // Two weeks run, then the remaining ones chosen on the list; the run
    // goes on under the screen `shown`.
    static void RemainingWeeks(int shown)
    {
        // Each call processes one week, 0 to 1 and 1 to 2, which leaves weeks 2, 3 and 4 for the
        // long run.
        OneWeekFromTheList();
        OneWeekFromTheList();
        ASSERT_EQ(RecruitScreens_GetWeek(), 2);
        Open(SCREEN_RECRUIT_RATINGS);
        ChooseAdvance(1);
        ASSERT_EQ(Dialog_GetTopIndex(), 4) << "a confirmation first";
        // Choosing the item only opens the second dialog; the run waits for its answer.
        EXPECT_FALSE(RecruitScreens_IsProcessing());
        // Buttons are numbered after the dialog's items, so the item count is the index of the
        // first button.
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), Dialog_GetItemCount(4));   // its first button
        Press(kMenuPadCross);
        ASSERT_TRUE(RecruitScreens_IsProcessing());
        EXPECT_EQ(RecruitScreens_GetRunKind(), kRecruitRunRemainingWeeks);
        // The card is put on top while the run is already going. Frame calls the processing step
        // itself, so the run advances whichever screen is shown.
        if (shown == SCREEN_RECRUIT_CARD)
            Shell_GotoScreenNow(g_Shell, SCREEN_RECRUIT_CARD);
        // Three weeks in one run, against the more than 10 frames the single-week test asks for.
        EXPECT_GT(RunToEnd(), 30);
        Settle();
        EXPECT_EQ(RecruitScreens_GetWeek(), 5);
        // The screens and the recruit layer each keep a week number. Checking both shows that the
        // weeks were really processed and not just counted on the screen.
        EXPECT_EQ(g_RecruitWeek.week, 5) << "every remaining week was processed";
        EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
        char text[32];
        // Weeks run from 0 to 4, so 5 is past the last one and has no number to show.
        RecruitScreens_FormatWeek(text, sizeof text, RecruitScreens_GetWeek());
        EXPECT_STREQ(text, "RECAP");
    }
};

// ---------------------------------------------------------------------------
// The processing run

TEST_F(RecruitFrameWithClass, AOneWeekRunFillsTheMeterFrameByFrameAndLandsOnTheBoard)
{
    Open(SCREEN_RECRUIT_RATINGS);
    const ShellMeter* meter = RecruitScreens_GetMeter();
    EXPECT_EQ(meter->x, 195);
    EXPECT_EQ(meter->y, 230);
    EXPECT_EQ(meter->width, 250);
    EXPECT_EQ(meter->height, 20);
    EXPECT_STREQ(meter->label, "RECRUITING");
    EXPECT_TRUE(RecruitScreens_IsIdle()) << "a full meter: nothing runs";
    EXPECT_FALSE(RecruitScreens_IsProcessing());
    EXPECT_EQ(RecruitScreens_GetWeek(), 0);

    // Opened directly instead of through ChooseAdvance, to read where the cursor starts before it
    // is moved.
    RecruitScreens_OpenAdvanceDialog(g_Shell);
    ASSERT_EQ(Dialog_GetTopIndex(), 3);
    EXPECT_EQ(Dialog_GetCurrentItem(Dialog_GetTopHandle()), 2) << "the cursor starts on doing nothing";
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 0);
    Press(kMenuPadCross);
    // An index of -1 means that no dialog is open.
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    ASSERT_TRUE(RecruitScreens_IsProcessing());
    EXPECT_EQ(RecruitScreens_GetRunKind(), kRecruitRunOneWeek);
    EXPECT_FALSE(RecruitScreens_IsIdle());

    int frames = 0;
    float last = Fraction();
    // The loop ends on the change of screen, not on the end of processing. Every frame before the
    // landing can then be checked to be still on the list with the run active.
    while (Top() != SCREEN_RECRUIT_BOARD && frames < kFrameLimit) {
        ASSERT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
        ASSERT_TRUE(RecruitScreens_IsProcessing());
        Frame();
        ++frames;
        // The meter may stand still for a frame but must not fall back.
        EXPECT_GE(Fraction(), last);
        last = Fraction();
        // The meter can already be full on the frame that lands, when help and input are back on,
        // so the check covers just the frames with work left.
        if (!RecruitScreens_IsIdle()) {
            EXPECT_FALSE(Shell_IsHelpEnabled()) << "no help while the week runs";
            EXPECT_FALSE(Shell_IsWidgetInputEnabled());
        }
    }
    EXPECT_GT(frames, 10) << "the week is sliced over many frames";
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BOARD) << "at once, without a fade";
    EXPECT_FALSE(RecruitScreens_IsProcessing());
    EXPECT_TRUE(RecruitScreens_IsIdle());
    EXPECT_EQ(RecruitScreens_GetWeek(), 1);
    // The recruit layer's own week has to move together with the one the screens show.
    EXPECT_EQ(g_RecruitWeek.week, 1);
    EXPECT_TRUE(Shell_IsHelpEnabled());
    EXPECT_TRUE(Shell_IsWidgetInputEnabled());
}

TEST_F(RecruitFrameWithClass, TheRemainingWeeksFromWeekTwoEndWithWeekFiveOnTheList)
{
    RemainingWeeks(SCREEN_RECRUIT_RATINGS);
}

// Landing must bring the list back even though the card was on top when the last week ended.
TEST_F(RecruitFrameWithClass, TheRemainingWeeksRunUnderThePlayerCardGoBackToTheList)
{
    RemainingWeeks(SCREEN_RECRUIT_CARD);
}

// Three ways out: the third item, triangle on the choice, and triangle on the confirmation. All of
// them leave no dialog open, so refusing the confirmation doesn't fall back to the choice before
// it.
TEST_F(RecruitFrame, CancellingTheChoiceOrTheConfirmationStartsNoRun)
{
    Open(SCREEN_RECRUIT_RATINGS);
    ChooseAdvance(2);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_FALSE(RecruitScreens_IsProcessing());

    RecruitScreens_OpenAdvanceDialog(g_Shell);
    Press(kMenuPadTriangle);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_FALSE(RecruitScreens_IsProcessing());

    ChooseAdvance(1);
    ASSERT_EQ(Dialog_GetTopIndex(), 4);
    Press(kMenuPadTriangle);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_FALSE(RecruitScreens_IsProcessing());
    EXPECT_TRUE(RecruitScreens_IsIdle());
    // Still the first week: none of the refusals moved the period on.
    EXPECT_EQ(RecruitScreens_GetWeek(), 0);
}

TEST_F(RecruitFrame, TheFirstListEntryStartsAPeriodAndPowerRecruitResetsIt)
{
    OneWeekFromTheList();
    ASSERT_EQ(RecruitScreens_GetWeek(), 1);
    // The list calls this on each entry, so a second call must leave a period under way alone: the
    // week stays 1.
    RecruitScreens_InitMeter();
    EXPECT_EQ(RecruitScreens_GetWeek(), 1) << "entering the list again keeps the period's week";
    EXPECT_TRUE(RecruitScreens_IsInitialised());
    // Reset clears both the week and the initialised mark, which lets the next InitMeter start a
    // new period with the run kind back at one week.
    RecruitScreens_Reset();
    EXPECT_EQ(RecruitScreens_GetWeek(), 0);
    EXPECT_FALSE(RecruitScreens_IsInitialised());
    RecruitScreens_InitMeter();
    EXPECT_TRUE(RecruitScreens_IsInitialised());
    EXPECT_EQ(RecruitScreens_GetRunKind(), kRecruitRunOneWeek);
}

// ---------------------------------------------------------------------------
// The end of recruiting

TEST_F(RecruitFrame, AcceptingTheEndOfRecruitingLeavesForTheLegacyMenuOrTheCoachRecap)
{
    // Mode 3 goes to the Legacy menu and leaves the card's page at 0; mode 4 opens the coach card
    // on page 2, the recap.
    const struct {
        int gameMode;
        int screen;
        int page;
    } cases[] = {{3, SCREEN_SEASON_OPTIONS, 0}, {4, SCREEN_COACH_CARD, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode);
        Open(SCREEN_RECRUIT_RATINGS);
        // Starts the run without going through the two dialogs, which have their own tests.
        RecruitScreens_StartRemainingWeeks();
        RunToEnd();
        ASSERT_EQ(RecruitScreens_GetWeek(), 5);
        FrontEnd_SetGameMode(c.gameMode);
        // A second user is made current, so the check further down can tell whether leaving
        // changes the user: mode 4 goes back to user 0, while mode 3 keeps user 1.
        FrontEnd_SetUserCount(2);
        FrontEnd_SetUserTeam(1, kOtherTeam);
        FrontEnd_SetCurrentUser(1);
        CoachCard_SetPage(0);
        // The last team's lineups wiped: ending recruiting builds them anew.
        TeamRecord* last = Roster_GetTeam(kRosterCollegeTeams - 1);
        ASSERT_NE(last, nullptr);
        std::memset(last->lineups, 0, sizeof last->lineups);

        RecruitScreens_OpenAdvanceDialog(g_Shell);
        // The same call that opens dialog 3 during the weeks opens dialog 31 once week 5 is
        // reached.
        ASSERT_EQ(Dialog_GetTopIndex(), 31) << "no more weeks: the end of recruiting";
        Press(kMenuPadCross);
        Settle();
        EXPECT_EQ(Top(), c.screen);
        // The screen on top is checked a second way, by comparing the stack's top entry with the
        // screen looked up by its number.
        EXPECT_EQ(ShellStack_GetTop(&g_Shell->stacks), Shell_FindScreen(c.screen));
        EXPECT_EQ(ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END)->top, 0)
            << "the recruiting screens are gone";
        EXPECT_EQ(CoachCard_GetPage(), c.page);
        // The recap begins with the first user, the Legacy menu keeps the current one.
        EXPECT_EQ(FrontEnd_GetCurrentUser(), c.page == 2 ? 0 : 1);
        EXPECT_FALSE(RecruitScreens_IsInitialised());
        // The wipe left zero here, so any other value proves that the lineups were written again.
        EXPECT_NE(last->lineups[0][0], 0) << "the lineups were rebuilt";
        // Back to one user and a new period, so that the second case starts from week 0 as the
        // first did.
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserCount(1);
        RecruitScreens_Reset();
        RecruitScreens_InitMeter();
    }
}

// Counterpart of accepting: triangle on dialog 31 must neither change the screen nor end the
// period.
TEST_F(RecruitFrame, DecliningTheEndOfRecruitingStaysOnTheList)
{
    Open(SCREEN_RECRUIT_RATINGS);
    RecruitScreens_StartRemainingWeeks();
    RunToEnd();
    RecruitScreens_OpenAdvanceDialog(g_Shell);
    ASSERT_EQ(Dialog_GetTopIndex(), 31);
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
    EXPECT_TRUE(RecruitScreens_IsInitialised());
}

// ---------------------------------------------------------------------------
// Texts and flags

TEST(RecruitTexts, TheWeekReadsFromOneToFiveThenRecap)
{
    // The number shown is the week plus one, with anything below 0 read as 0 and anything from 5
    // up as the recap. So -3 gives week 1, 4 gives week 5 and 9 gives RECAP.
    const struct {
        int week;
        const char* text;
    } cases[] = {{-3, "WEEK 1 OF 5"}, {0, "WEEK 1 OF 5"}, {4, "WEEK 5 OF 5"}, {5, "RECAP"}, {9, "RECAP"}};
    for (const auto& c : cases) {
        char text[32];
        RecruitScreens_FormatWeek(text, sizeof text, c.week);
        EXPECT_STREQ(text, c.text) << c.week;
    }
    // Five bytes hold four characters and the closing zero, so "WEEK 3 OF 5" is cut after WEEK.
    char small[5];
    RecruitScreens_FormatWeek(small, sizeof small, 2);
    EXPECT_STREQ(small, "WEEK") << "cut to its buffer";
}

TEST(RecruitTexts, StoredNamesWithoutTheirZeroAreCutToTheirField)
{
    // All four bytes are letters, so a copy that looked for a closing zero would run past the
    // field.
    const char field[4] = {'A', 'B', 'C', 'D'};
    char out[16];
    RecruitScreens_CopyName(out, sizeof out, field, sizeof field);
    EXPECT_STREQ(out, "ABCD");
    // The smaller of the two sizes wins: three bytes leave room for two letters and the zero.
    RecruitScreens_CopyName(out, 3, field, sizeof field);
    EXPECT_STREQ(out, "AB");
    // A null name must write an empty string, not leave the "AB" of the copy before.
    RecruitScreens_CopyName(out, sizeof out, nullptr, 4);
    EXPECT_STREQ(out, "");
}

TEST_F(RecruitFrame, TheFlagBlockAndLetterFollowTheListMode)
{
    OneWeekFromTheList();   // week 1: the board reads week 0, the list week 1
    ASSERT_EQ(RecruitScreens_GetWeek(), 1);
    const int team = FrontEnd_GetCurrentUserTeam();
    // The ways a prospect can stand with the user's school. In the setups with points, 5 are dated
    // week 0 and 9 week 1, so the digit shown tells which week was read.
    enum Setup { kOurs, kElsewhere, kReadyWithPoints, kPointsOnly, kScoutedOnly, kNothing };
    const struct {
        Setup setup;
        int mode;
        uint32_t colour;   // 0: nothing drawn
        // Null where GetFlag must report that there is nothing to show.
        const char* letter;
    } cases[] = {
        {kOurs, kRecruitListModeRecruits, kRecruitColourCommittedToUser, "R"},
        {kOurs, kRecruitListModeBoard, kRecruitColourCommittedToUser, "R"},
        {kElsewhere, kRecruitListModeRecruits, kRecruitColourCommittedElsewhere, "R"},
        {kReadyWithPoints, kRecruitListModeRecruits, kRecruitColourSpentPoints, "9"},
        {kReadyWithPoints, kRecruitListModeBoard, kRecruitColourReadyToCommit, "C"},
        {kPointsOnly, kRecruitListModeRecruits, kRecruitColourSpentPoints, "9"},
        {kPointsOnly, kRecruitListModeBoard, kRecruitColourSpentPoints, "5"},
        {kScoutedOnly, kRecruitListModeRecruits, kRecruitColourScouted, "S"},
        {kScoutedOnly, kRecruitListModeScouting, kRecruitColourScouted, "S"},
        {kOurs, kRecruitListModeScouting, 0, nullptr},
        {kNothing, kRecruitListModeRecruits, 0, nullptr},
    };
    auto p = std::make_unique<Prospect>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << int(c.setup) << " mode " << c.mode);
        // Everything is cleared, but 0 is a valid team number, so both school fields need -1 to
        // mean no school.
        std::memset(p.get(), 0, sizeof *p);
        p->index = 17;
        p->committedSchool = -1;
        p->pendingSchool = -1;
        // Each case uses the same prospect index, so entries left from the case before would count
        // towards this one.
        UserSchool()->contactCount = 0;
        switch (c.setup) {
        // The 9 points must not show: a commitment outranks them in both the list and the board
        // mode.
        case kOurs: p->committedSchool = int16_t(team); LogPoints(*p, 9, 1); break;
        case kElsewhere: p->committedSchool = int16_t(kOtherTeam); break;
        case kReadyWithPoints:
            // Pending at the user's school and with points too, so the two modes must differ: the
            // list puts the points first, the board the readiness.
            p->pendingSchool = int16_t(team);
            LogPoints(*p, 5, 0);
            LogPoints(*p, 9, 1);
            break;
        case kPointsOnly:
            LogPoints(*p, 5, 0);
            LogPoints(*p, 9, 1);
            break;
        case kScoutedOnly: Recruit_SetScouted(FrontEnd_GetCurrentUser(), p.get()); break;
        case kNothing: break;
        }
        // DrawFlagBlock takes the mode from this global setting, whereas GetFlag is handed it as
        // an argument. Both are checked for the same case.
        RecruitScreens_SetListMode(c.mode);
        ShellLayer block{};
        // A colour that none of the statuses uses, so a layer left untouched can be told from one
        // that was written.
        block.color = 0x80010203u;
        RecruitScreens_DrawFlagBlock(&block, p.get());
        EXPECT_EQ(block.color, c.colour ? c.colour : 0x80010203u);
        char letter[8] = "";
        uint32_t colour = 0;
        const int shown = RecruitScreens_GetFlag(p.get(), c.mode, &colour, letter, sizeof letter);
        EXPECT_EQ(shown, c.letter != nullptr);
        if (c.letter) {
            EXPECT_STREQ(letter, c.letter);
        }
    }
    ShellLayer block{};
    block.color = 0x80010203u;
    // List rows without a prospect reach the draw functions as null, and each must leave the layer
    // as it is.
    RecruitScreens_DrawFlagBlock(&block, nullptr);
    RecruitScreens_DrawFlagLetter(&block, nullptr);
    RecruitScreens_DrawName(&block, nullptr);
    EXPECT_EQ(block.color, 0x80010203u) << "no prospect, nothing drawn";
}

TEST_F(RecruitFrame, TheCommittedColourIsGreyUnlessTheProspectCommittedOutsideScouting)
{
    auto p = std::make_unique<Prospect>();
    std::memset(p.get(), 0, sizeof *p);
    p->committedSchool = -1;
    p->pendingSchool = -1;
    ShellLayer layer{};
    RecruitScreens_SetListMode(kRecruitListModeRecruits);
    RecruitScreens_DrawCommittedColor(&layer, p.get());
    EXPECT_EQ(layer.color, 0x807f7f7fu) << "uncommitted";
    // Cleared first, so the grey found next was written by this call and not left by the one
    // before.
    layer.color = 0;
    RecruitScreens_DrawCommittedColor(&layer, nullptr);
    EXPECT_EQ(layer.color, 0x807f7f7fu) << "no prospect";

    p->committedSchool = int16_t(kOtherTeam);
    layer.color = 0x80000000u;
    RecruitScreens_DrawCommittedColor(&layer, p.get());
    EXPECT_NE(layer.color, 0x807f7f7fu) << "the school's colour";
    // The same committed prospect again with just the mode changed, so the grey comes from
    // scouting alone.
    RecruitScreens_SetListMode(kRecruitListModeScouting);
    RecruitScreens_DrawCommittedColor(&layer, p.get());
    EXPECT_EQ(layer.color, 0x807f7f7fu) << "scouting shows no school";
}

// ---------------------------------------------------------------------------
// Screen 120, next season's roster

class NextSeasonRoster : public RecruitFrame {
protected:
    // The text of one cell, or "-" when FormatCell has nothing to draw. The colour is handed back
    // only with a text, so after a "-" the caller's variable keeps its old value.
    static std::string Cell(int row, int column, uint32_t* colour = nullptr)
    {
        char text[64];
        uint32_t c = 0;
        const ShellGrid* grid = ShRecruiting_GetGrid();
        if (!ShRecruiting_FormatCell(text, sizeof text, &c, row, column, grid ? grid->cellFont : nullptr, 400))
            return "-";
        if (colour)
            *colour = c;
        return text;
    }
    static RosterSlotEntry* Entry(int row) { return Recruit_GetUserRosterEntry(row); }
    static void SetEntry(int row, const char* first, const char* last, int classYear, int height, int weight)
    {
        // Clearing the entry first also ends the names: strncpy copies at most one byte less than
        // the field, so the last byte stays zero. Vacancy is cleared too, and a test that wants an
        // open slot sets it afterwards.
        RosterSlotEntry* e = Entry(row);
        std::memset(e, 0, sizeof *e);
        std::strncpy(e->firstName, first, sizeof e->firstName - 1);
        std::strncpy(e->lastName, last, sizeof e->lastName - 1);
        e->classYear = uint8_t(classYear);
        e->height = uint16_t(height);
        e->weight = uint16_t(weight);
        e->position = 1;
    }
};

TEST_F(NextSeasonRoster, TheGridListsTwelveEntriesInItsColumns)
{
    Open(SCREEN_RECRUITING);
    ShellGrid* grid = ShRecruiting_GetGrid();
    ASSERT_NE(grid, nullptr);
    // The grid the screen works with must be the very one its layer holds, not a copy.
    EXPECT_EQ(grid, Grid(&g_ShRecruitingScreen, "grid1"));
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 12);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), 8);
    const int widths[8] = {140, 36, 60, 50, 50, 50, 50, 50};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(ShellGrid_GetColumnWidth(grid, c), widths[c]) << c;
    EXPECT_NE(Shell_FindLayer(&g_ShRecruitingScreen, "week")->drawCallback, nullptr);
    EXPECT_NE(Shell_FindLayer(&g_ShRecruitingScreen, "hnick")->drawCallback, nullptr);
    EXPECT_NE(Shell_FindLayer(&g_ShRecruitingScreen, "hteamlogobox")->drawCallback, nullptr);
}

TEST_F(NextSeasonRoster, OpenSlotsNewRecruitsAndStayingPlayersHaveTheirColoursAndCells)
{
    Open(SCREEN_RECRUITING);
    SetEntry(0, "", "> NEEDED <", 1, 0, 0);
    // The vacancy mark decides, not the class year: this entry is in year 1 like a new recruit,
    // yet has the colour of an open slot.
    Entry(0)->vacancy = 1;
    Entry(0)->position = 4;
    // Heights are stored in inches and shown in feet and inches: 75 is 6 times 12 plus 3, so 6'3",
    // while 72 and 84 give 6'0" and 7'0".
    SetEntry(1, "Al", "Stone", 1, 75, 210);
    SetEntry(2, "Bo", "Reed", 5, 72, 185);
    SetEntry(3, "Cy", "Hart", 2, 84, 250);

    uint32_t colour = 0;
    EXPECT_EQ(Cell(0, 0, &colour), "> NEEDED <");
    EXPECT_EQ(colour, 0x801d75b4u);
    EXPECT_EQ(Cell(0, 1), "C");
    for (int c = 2; c < 8; ++c)
        EXPECT_EQ(Cell(0, c), "-") << "an open slot shows name and position only, column " << c;

    EXPECT_EQ(Cell(1, 0, &colour), "Al Stone");
    EXPECT_EQ(colour, 0x80558e55u) << "a new recruit";
    EXPECT_EQ(Cell(1, 2), "FR");
    EXPECT_EQ(Cell(1, 6), "6'3\"");
    EXPECT_EQ(Cell(1, 7), "210");

    EXPECT_EQ(Cell(2, 2, &colour), "SR") << "a fifth year reads as a senior";
    EXPECT_EQ(colour, 0x80d2d2d2u);
    EXPECT_EQ(Cell(2, 6), "6'0\"");
    EXPECT_EQ(Cell(3, 2), "SO");
    EXPECT_EQ(Cell(3, 6), "7'0\"");
    // Rows run from 0 to 11, so both 12 and -1 must be refused.
    EXPECT_EQ(Cell(12, 0), "-") << "past the roster";
    EXPECT_EQ(Cell(-1, 0), "-");
}

TEST_F(NextSeasonRoster, RatingsAreOfTheSlotsPlayerAndNeverAboveAHundred)
{
    Open(SCREEN_RECRUITING);
    SetEntry(4, "Di", "Vance", 3, 78, 220);
    // Ratings come from the player record, not from the roster entry. Each team has 12 slots in a
    // row, so entry 4 of team 2 would be slot 28.
    PlayerRecord* player = Save_GetSlotPlayer(FrontEnd_GetCurrentUserTeam() * 12 + 4);
    ASSERT_NE(player, nullptr);
    // A rating is a fraction shown as a percentage and cut, not rounded: 0.879 would read 87.
    const int ordinary = int(Player_GetOverallRating(player) * 100.0f);
    ASSERT_LT(ordinary, 100);
    EXPECT_EQ(Cell(4, 3), std::to_string(ordinary));
    EXPECT_EQ(Cell(4, 4), std::to_string(int(Player_GetOffenseRating(player) * 100.0f)));
    EXPECT_EQ(Cell(4, 5), std::to_string(int(Player_GetDefenseRating(player) * 100.0f)));
    // 127 is the most an int8_t holds, which pushes the computed ratings to the top of their
    // range.
    for (int8_t& r : player->ratings)
        r = 127;
    ASSERT_GE(Player_GetOverallRating(player), 1.0f);
    // Shows that the raw rating really goes beyond 1.0, so that the cell's 100 below means
    // something.
    ASSERT_GT(Player_GetOffenseRating(player), 1.0f);
    EXPECT_EQ(Cell(4, 3), "100");
    EXPECT_EQ(Cell(4, 4), "100");
}

TEST_F(NextSeasonRoster, TriangleGoesBackUnlessCrossIsPressedWithIt)
{
    Open(SCREEN_RECRUITING);
    // Both buttons arrive in the same frame, and cross takes away triangle's effect. Triangle
    // alone then leaves, which shows the screen was still taking input.
    Press(kMenuPadTriangle | kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUITING);
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

TEST_F(NextSeasonRoster, ALayerWithoutAGridLeavesTheScreenWithoutOne)
{
    Open(SCREEN_RECRUITING);
    ShellLayer* layer = Shell_FindLayer(&g_ShRecruitingScreen, "grid1");
    ASSERT_NE(layer, nullptr);
    // The layer belongs to a global screen definition, so its grid is kept here and put back
    // before the test ends.
    ShellGrid* grid = layer->grid;
    layer->grid = nullptr;
    // Entering looks the grid up again, so the screen must end up with none instead of holding on
    // to the earlier pointer.
    ShRecruiting_Enter();
    EXPECT_EQ(ShRecruiting_GetGrid(), nullptr);
    // Drawing without a grid or a cell must simply return.
    ShRecruiting_DrawCell(nullptr, 0, 0);
    layer->grid = grid;
    ShRecruiting_Enter();
    EXPECT_EQ(ShRecruiting_GetGrid(), grid);
}

} // namespace
