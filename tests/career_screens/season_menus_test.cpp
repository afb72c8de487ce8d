// The season and Legacy hub (250) and the menus below it (256, 251, 262,
// 252, 253, 247) on the default data set, driven from the pad: the season's
// start on the first entry only, the items' targets and actions, the items
// that enable and disable themselves, the moves that skip disabled items,
// and the Legacy welcome box shown once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/career_screens/ShSeasonTeamSchedule.h"
#include "Game/core/Input.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellStack.h"
#include "legacy/default_roster_fixture.h"
#include "support/game_screens_up.h"

namespace {

// One bit per button in the word handed to Input_SetLocalButtons: kUp is 0x10, kTriangle is
// 0x1000, kCross is 0x4000. Bits that don't overlap can be joined with OR to hold several buttons
// in one frame.
constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 6, kTriangle = 1u << 12, kCross = 1u << 14;

// Team indices for user 0 and, when a test asks for one, user 1. They must differ from each other
// and from 0: the tests take team 0 as the one without a user.
constexpr int kUserTeam = 60;
constexpr int kSecondUserTeam = 61;

// Brings up the real screens on the default season and drives them a frame at a time through the
// input layer. Tests reach a screen with StartCareer and the helpers below it, then read the
// result from the shell stack, the menu structs and the season's own state. Message boxes go to
// the recorder at the bottom of the class instead of the screen.
class SeasonMenus : public DefaultSeasonTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as everything below works on its data set. The fixed seed
        // makes whatever draws from the global generator come out the same on each run.
        DefaultSeasonTest::SetUp();
        ZkRandom_SeedGlobal(91);
        StatLine_ResetSeason();
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        // The load is only started here. ZkRes_WaitForLoads has to come before Dialog_Init so that
        // the dialogs' content is there when they are set up.
        Dialog_LoadContent();
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        Input_Init();
        // The recorder's text and count are static and outlive a test, so they are cleared here;
        // otherwise a box shown in an earlier test would count in this one.
        Shell_SetMessageBoxServices(&kBox);
        s_boxText.clear();
        s_boxes = 0;
    }
    void TearDown() override
    {
        // Dialogs are closed and the box services taken back while the screens still exist. Input,
        // the simulation and the career phase are global, so they are put back by hand before the
        // base fixture takes down its data.
        Dialog_CloseAll();
        Shell_SetMessageBoxServices(nullptr);
        screens.reset();
        Input_Init();
        Season_EndSimulation();
        FrontEnd_SetCareerPhase(0);
        DefaultSeasonTest::TearDown();
    }

    // The title menu starts a fresh session (career phase 0), then the
    // career's users, then the hub.
    void StartCareer(int mode, int welcome = 0)
    {
        // The order matters: passing through the title menu resets the career phase, and mode,
        // users, teams and the welcome flag must be set before the hub is entered, because the hub
        // reads them on entry. Calling this again within one test therefore starts another career,
        // which the table-driven tests rely on.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        FrontEnd_SetGameMode(mode);
        FrontEnd_SetUserCount(secondUser ? 2 : 1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, kUserTeam);
        if (secondUser)
            FrontEnd_SetUserTeam(1, kSecondUserTeam);
        FrontEnd_SetLegacyWelcomeShown(welcome);
        Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_OPTIONS);
        Idle(20);
    }
    static void Frame(uint32_t buttons)
    {
        // One frame in the order the game needs: the buttons are set, published as the local
        // frame, turned into input state, and only then seen by the shell. An update of the shell
        // before Input_Update would act on the previous frame's buttons.
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    static void Press(uint32_t buttons, int times = 1)
    {
        // The released frame after each pressed one makes the next press a new one instead of a
        // held button. Press(kUp, 2) thus runs four frames and moves twice.
        for (int i = 0; i < times; ++i) {
            Frame(buttons);
            Frame(0);
        }
    }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    static int Top()
    {
        // An empty stack gives -1, which no screen constant used here is compared against as
        // valid, so a comparison fails plainly instead of reading through a null pointer.
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // The hub entered again later in the season (its flags are set as it
    // becomes the top).
    static void ReopenHub()
    {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_OPTIONS);
        Idle(3);
    }
    static SeasonMenu* Menu(int screen) { return ShSeasonMenu_Get(screen); }
    static int Cursor(int screen) { return Menu(screen)->cursor; }
    // From the hub (cursor on item 1), down to `item` and CROSS.
    static void OpenFromHub(int item)
    {
        // The cursor is written directly, not moved with the pad, so a test can also press CROSS
        // on a disabled item that the moves would skip. A failed ASSERT leaves only this helper
        // and the test goes on, which is why callers check Top() themselves.
        ASSERT_EQ(Top(), SCREEN_SEASON_OPTIONS);
        Menu(SCREEN_SEASON_OPTIONS)->cursor = item;
        Press(kCross);
        Idle(40);
    }
    static void Choose(int screen, int item)
    {
        // The same as OpenFromHub for a menu named by the caller. The 40 idle frames give the
        // change of screen time to finish before Top() is read.
        ASSERT_EQ(Top(), screen);
        Menu(screen)->cursor = item;
        Press(kCross);
        Idle(40);
    }
    // The user's first game recorded as a played game is: the season started.
    static SeasonGame* PlayFirstGame()
    {
        // The score and the started flag are both set by hand, since no game is actually run. The
        // menus on screen don't follow at once: their enabled flags are worked out when a menu
        // becomes the top, so a test has to leave and come back, or reopen the hub.
        SeasonGame* g = &Season_GetTeamSchedule(kUserTeam)->games[0];
        Season_RecordScore(g, 81, 64);
        g_SeasonStarted = 1;
        return g;
    }
    static bool Marked(const SeasonGame& g) { return (g.flags & kSeasonGamePlayMark) != 0; }
    static int UnmarkedGames(int team)
    {
        // Each comparison adds 0 or 1. A schedule of 28 games with 25 marked gives 3, and 0 means
        // that all are marked, which is also the answer for an empty schedule; the first test
        // checks separately that the user's team has games.
        const TeamSchedule* s = Season_GetTeamSchedule(team);
        int unmarked = 0;
        for (int i = 0; i < s->gameCount; ++i)
            unmarked += !Marked(s->games[i]);
        return unmarked;
    }
    static void PlayAll()
    {
        // Only games still holding the unplayed score are recorded, so a result set earlier, such
        // as the 81 to 64 of PlayFirstGame, is kept.
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            TeamSchedule* s = Season_GetTeamSchedule(t);
            for (int i = 0; i < s->gameCount; ++i)
                if (s->games[i].homeScore == kSeasonUnplayedScore)
                    Season_RecordScore(&s->games[i], 70, 60);
        }
    }

    static int BoxService() { return 1; }
    static float BoxSeconds() { return 1.0f / 60.0f; }
    static void BoxStep(float) {}
    static uint32_t BoxNoPad(int) { return 0; }
    static void BoxConsume(int) {}
    // Records the box instead of drawing it. The text is read as UTF-16 up to its terminating zero
    // and copied, so it can be checked after the box itself is gone. s_boxText holds the last box
    // only, while s_boxes counts them all.
    static void BoxShow(ShellMessageBox* box, int)
    {
        s_boxText.assign(reinterpret_cast<const char16_t*>(box->text));
        ++s_boxes;
    }
    // Static because the services are plain function pointers and get no fixture object to write
    // to.
    static inline std::u16string s_boxText;
    static inline int s_boxes = 0;
    // The entries are matched by position, so their order must follow the struct; BoxNoPad fills
    // two of the slots. Static storage keeps the address given to Shell_SetMessageBoxServices
    // valid while it is installed.
    static constexpr ShellMessageBoxServices kBox = {BoxService, BoxSeconds, BoxStep, BoxNoPad,
                                                     BoxNoPad,   BoxConsume, BoxShow};
    // Held by pointer so that the screens are created after the base SetUp and destroyed before
    // the base TearDown, not with the fixture object.
    std::unique_ptr<GameScreensUp> screens;
    // Read by StartCareer, so a test that wants two users sets it before that call.
    bool secondUser = false;
};

// ---------------------------------------------------------------------------
// Screen 250: the season's start

TEST_F(SeasonMenus, FirstEntryStartsTheSeasonForEveryUser)
{
    // Each state the hub should write is first given another value: the goals are zeroed and the
    // game type is exhibition. Without this the checks below could pass on values that were there
    // before. The user's coach is zeroed as well, to show that this one is left alone.
    secondUser = true;
    ASSERT_NE(Coach_GetCoach(0), nullptr);
    Coach_GetCoach(0)->goal = 0;
    Coach_GetCoach(kUserTeam)->goal = 0;
    g_GameSettings.GameType = kGameTypeExhibition;
    StartCareer(kFrontEndModeSeason);
    ASSERT_EQ(Top(), SCREEN_SEASON_OPTIONS);
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 1);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason);
    ASSERT_NE(Season_GetBlock(), nullptr) << "the schedule is built";
    EXPECT_EQ(Season_GetCurrentWeek(), 0);
    EXPECT_GT(Season_GetTeamSchedule(kUserTeam)->gameCount, 0);
    EXPECT_EQ(UnmarkedGames(kUserTeam), 0) << "the users' games are marked to be played";
    EXPECT_EQ(UnmarkedGames(kSecondUserTeam), 0);
    EXPECT_GT(UnmarkedGames(0), 0) << "nobody plays the others'";
    EXPECT_NE(Coach_GetCoach(0)->goal, 0) << "a coach without a user chose a goal";
    EXPECT_EQ(Coach_GetCoach(kUserTeam)->goal, 0) << "the users choose their own";
    EXPECT_EQ(Cursor(SCREEN_SEASON_OPTIONS), 1) << "on the team schedule";
    EXPECT_EQ(Menu(SCREEN_SEASON_OPTIONS)->enabled[0], 1) << "pre-season open before the first game";
    EXPECT_EQ(Menu(SCREEN_SEASON_OPTIONS)->enabled[3], 0) << "statistics closed before the first game";
    EXPECT_EQ(FrontEnd_GetRecapPending(), 1);
}

// The title menu is not visited a second time here, so the career phase stays 1 and the hub treats
// the visit as a later one.
TEST_F(SeasonMenus, LaterEntriesKeepTheSeasonAndRestoreTheSavedRules)
{
    StartCareer(kFrontEndModeSeason);
    ASSERT_EQ(FrontEnd_GetCareerPhase(), 1);
    // The first game recorded: the season has started.
    SeasonGame* first = PlayFirstGame();
    Season_SetCurrentWeek(3, 0);
    // The slots checked below are 0 for the game type, 1 for the foul-out rule and 3 for player
    // energy. The live game type is then set to something else, so that finding the season type
    // again proves it came from the saved copy.
    int32_t* saved = FrontEnd_GetSavedRuleSettings();
    saved[0] = kGameTypeSeason;
    saved[1] = 4;
    saved[2] = 0;
    saved[3] = 1;
    g_GameSettings.GameType = kGameTypeRidOva;
    // Moved off item 1 so that the check for 1 shows the entry resetting the cursor.
    Menu(SCREEN_SEASON_OPTIONS)->cursor = 5;

    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_OPTIONS);
    Idle(40);
    EXPECT_EQ(first->homeScore, 81) << "no new schedule";
    EXPECT_EQ(Season_GetCurrentWeek(), 3);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason);
    EXPECT_EQ(g_GameSettings.RuleFoulOut, 4);
    EXPECT_EQ(g_GameSettings.OptPlayerEnergy, 1);
    EXPECT_EQ(Cursor(SCREEN_SEASON_OPTIONS), 1);
    EXPECT_EQ(Menu(SCREEN_SEASON_OPTIONS)->enabled[0], 0) << "no pre-season once a game is played";
    EXPECT_EQ(Menu(SCREEN_SEASON_OPTIONS)->enabled[3], 1);
}

// ---------------------------------------------------------------------------
// Screen 250: items

TEST_F(SeasonMenus, HubItemsOpenTheirScreens)
{
    // Item 2 depends on the mode: the season opens 251, both Legacy modes open 262. Item 3 is left
    // out because it is closed until a game has been played; the next test covers it.
    struct Case {
        int mode;
        int item;
        int target;
    } cases[] = {
        {kFrontEndModeSeason, 0, SCREEN_MENU_256},     {kFrontEndModeSeason, 1, SCREEN_TEAM_SCHEDULE},
        {kFrontEndModeSeason, 2, SCREEN_MENU_251},     {kFrontEndModeLegacy, 2, SCREEN_MENU_262},
        {kFrontEndModeLegacyB, 2, SCREEN_MENU_262},    {kFrontEndModeSeason, 4, SCREEN_OPTIONS},
        {kFrontEndModeSeason, 5, SCREEN_MEMCARD_800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " item " << c.item);
        StartCareer(c.mode);
        // Edit mode is switched on beforehand so that the schedule case can see the hub switch it
        // off.
        ShSeasonTeamSchedule_SetEditMode(1);
        OpenFromHub(c.item);
        EXPECT_EQ(Top(), c.target);
        if (c.target == SCREEN_TEAM_SCHEDULE) {
            EXPECT_EQ(ShSeasonTeamSchedule_GetState()->editMode, 0) << "the schedule, not its edit";
        }
        Press(kTriangle);
        Idle(40);
        EXPECT_EQ(Top(), SCREEN_SEASON_OPTIONS) << "TRIANGLE comes back";
    }
}

TEST_F(SeasonMenus, HubStatisticsOpenOnceTheSeasonStartedAndTriangleStays)
{
    StartCareer(kFrontEndModeSeason);
    OpenFromHub(3);
    EXPECT_EQ(Top(), SCREEN_SEASON_OPTIONS) << "a disabled item does nothing";
    Press(kTriangle);
    Idle(3);
    EXPECT_EQ(Top(), SCREEN_SEASON_OPTIONS) << "the hub has no way back";

    PlayFirstGame();
    // The trip to the schedule and back makes the hub the top again, which refreshes its flags
    // after the game recorded above. Returning keeps the cursor, unlike a new entry, which puts it
    // on item 1.
    OpenFromHub(1);
    ASSERT_EQ(Top(), SCREEN_TEAM_SCHEDULE);
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_SEASON_OPTIONS);
    EXPECT_EQ(Cursor(SCREEN_SEASON_OPTIONS), 1) << "became-top keeps the cursor";
    EXPECT_EQ(Menu(SCREEN_SEASON_OPTIONS)->enabled[0], 0);
    // Up from item 1 skips the closed pre-season and wraps to the last.
    Press(kUp);
    EXPECT_EQ(Cursor(SCREEN_SEASON_OPTIONS), 6);
    Press(kDown);
    EXPECT_EQ(Cursor(SCREEN_SEASON_OPTIONS), 1) << "down from the last skips item 0 too";
    OpenFromHub(3);
    EXPECT_EQ(Top(), SCREEN_MENU_252);
}

TEST_F(SeasonMenus, MovesComeBackWhenNoOtherItemIsEnabled)
{
    // Cursor 2 of 4 items with only item 2 enabled. A step of 1 tries 3, 0 and 1, finds them
    // closed and ends at 2 again; a step of -1 goes the other way round with the same end. The
    // menu is a local one, so no screen is involved.
    SeasonMenu m = {nullptr, 2, 4, {0, 0, 1, 0}, {}};
    ShSeasonMenu_Step(&m, 1);
    EXPECT_EQ(m.cursor, 2);
    ShSeasonMenu_Step(&m, -1);
    EXPECT_EQ(m.cursor, 2);
    // With nothing enabled the search must still stop after one round and leave the cursor where
    // it was, not loop forever.
    m.enabled[2] = 0;   // even the item under the cursor closed meanwhile
    ShSeasonMenu_Step(&m, 1);
    EXPECT_EQ(m.cursor, 2);
    m.enabled[0] = 1;
    ShSeasonMenu_Step(&m, 1);
    EXPECT_EQ(m.cursor, 0) << "wraps past the end to the first enabled";
}

// ---------------------------------------------------------------------------
// Screen 250: the Legacy welcome

TEST_F(SeasonMenus, LegacyWelcomeIsShownOnce)
{
    // The welcome flag is passed as 1, so entering the hub shows the box and clears the flag.
    // Going to the schedule and back makes the hub the top a second time, and the count must stay
    // at 1.
    StartCareer(kFrontEndModeLegacy, 1);
    EXPECT_EQ(s_boxes, 1);
    EXPECT_NE(s_boxText.find(u"Begin your career as head coach, and build your team into a perennial powerhouse.  "
                             u"During the season,"),
              std::u16string::npos);
    EXPECT_EQ(FrontEnd_GetLegacyWelcomeShown(), 0);
    OpenFromHub(1);
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_SEASON_OPTIONS);
    EXPECT_EQ(s_boxes, 1) << "not again after the flag is cleared";

    // The count is not reset between the two careers, so 1 here still means the single box of the
    // first.
    StartCareer(kFrontEndModeSeason, 0);
    EXPECT_EQ(s_boxes, 1) << "no box without the flag";
}

// ---------------------------------------------------------------------------
// The pre-season menu (256)

TEST_F(SeasonMenus, PreSeasonMenuSetsTheProfileModeAndTheScheduleEdit)
{
    StartCareer(kFrontEndModeLegacy);
    // Set to 0 first so that the 2 read below can only come from choosing the item. The edit mode
    // is cleared for the same reason before item 1 is chosen.
    CoachProfile_SetMode(0);
    OpenFromHub(0);
    ASSERT_EQ(Top(), SCREEN_MENU_256);
    EXPECT_EQ(Cursor(SCREEN_MENU_256), 0);
    Choose(SCREEN_MENU_256, 0);
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
    EXPECT_EQ(CoachProfile_GetMode(), 2);

    // Starts again from the hub instead of backing out of the coach profile, so this part doesn't
    // depend on how that screen handles TRIANGLE.
    ReopenHub();
    OpenFromHub(0);
    ShSeasonTeamSchedule_SetEditMode(0);
    Choose(SCREEN_MENU_256, 1);
    ASSERT_EQ(Top(), SCREEN_TEAM_SCHEDULE);
    EXPECT_EQ(ShSeasonTeamSchedule_GetState()->editMode, 1);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_MENU_256);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_SEASON_OPTIONS);
}

// ---------------------------------------------------------------------------
// The team menus (251, 262)

TEST_F(SeasonMenus, SeasonTeamMenuOffersFiveItemsAndTheLegacyOneSix)
{
    // Legacy must stay the last row: the sixth item chosen after the loop is offered only in that
    // mode, and the loop leaves its menu on top.
    struct Case {
        int mode;
        int count;
    } cases[] = {
        {kFrontEndModeSeason, 5},
        {kFrontEndModeTournament, 5},
        {kFrontEndModeLegacy, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StartCareer(kFrontEndModeSeason);
        FrontEnd_SetGameMode(c.mode);   // the post-season hub opens 251 in any career
        // Another team is made the home team first, so the check shows that opening the menu sets
        // the user's own.
        Settings_SetHomeTeam(Roster_GetTeam(0));
        Shell_GotoScreenNow(g_Shell, SCREEN_MENU_251);
        Idle(3);
        ASSERT_EQ(Top(), SCREEN_MENU_251);
        EXPECT_EQ(Menu(SCREEN_MENU_251)->count, c.count);
        EXPECT_EQ(Settings_GetHomeTeam(), Roster_GetTeam(kUserTeam)) << "the team screens' team";
        Press(kUp);
        EXPECT_EQ(Cursor(SCREEN_MENU_251), c.count - 1) << "up from the first wraps to the last offered";
        Press(kDown);
        EXPECT_EQ(Cursor(SCREEN_MENU_251), 0);
    }
    // The sixth opens the coach card on its first page.
    CoachCard_SetPage(2);
    Choose(SCREEN_MENU_251, 5);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
    EXPECT_EQ(CoachCard_GetPage(), 0);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_MENU_251);
}

TEST_F(SeasonMenus, TeamMenusOpenTheTeamScreens)
{
    // The two menus number their last items differently. 262 has the all-star item at 4, which
    // moves the injury report from 4 to 5 and the coach card from 5 to 6.
    struct Case {
        int mode;
        int menu;
        int item;
        int target;
    } cases[] = {
        {kFrontEndModeSeason, SCREEN_MENU_251, 0, SCREEN_RATINGS_EDITOR},
        {kFrontEndModeSeason, SCREEN_MENU_251, 1, SCREEN_DEPTH_CHART},
        {kFrontEndModeSeason, SCREEN_MENU_251, 2, SCREEN_OFFENSIVE_PLAYBOOK},
        {kFrontEndModeSeason, SCREEN_MENU_251, 3, SCREEN_DEFENSIVE_PLAYBOOK},
        {kFrontEndModeSeason, SCREEN_MENU_251, 4, SCREEN_INJURY_REPORT},
        {kFrontEndModeLegacy, SCREEN_MENU_262, 0, SCREEN_RATINGS_EDITOR},
        {kFrontEndModeLegacy, SCREEN_MENU_262, 3, SCREEN_DEFENSIVE_PLAYBOOK},
        {kFrontEndModeLegacy, SCREEN_MENU_262, 5, SCREEN_INJURY_REPORT},
        {kFrontEndModeLegacy, SCREEN_MENU_262, 6, SCREEN_COACH_CARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " item " << c.item);
        // A new career for each row, so no row depends on the screens left open by the one before.
        StartCareer(c.mode);
        CoachCard_SetPage(1);
        OpenFromHub(2);
        ASSERT_EQ(Top(), c.menu);
        Choose(c.menu, c.item);
        EXPECT_EQ(Top(), c.target);
        if (c.target == SCREEN_COACH_CARD) {
            EXPECT_EQ(CoachCard_GetPage(), 0);
        }
    }
}

TEST_F(SeasonMenus, AllStarItemOpensForTheSeasonsLastTenWeeks)
{
    StartCareer(kFrontEndModeLegacy);
    const int weeks = Season_GetWeekCount();
    // Keeps weeks - 11 from going negative in the table below. With 20 weeks, for example, the
    // cases are weeks 0 and 9 closed, 10 and 19 open: both sides of the boundary and both ends.
    ASSERT_GT(weeks, 10);
    struct Case {
        int week;
        int enabled;
    } cases[] = {{0, 0}, {weeks - 11, 0}, {weeks - 10, 1}, {weeks - 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        Season_SetCurrentWeek(c.week, 0);
        // The menu has to be opened afresh after the week changes, since its flags are set when it
        // becomes the top.
        ReopenHub();
        OpenFromHub(2);
        ASSERT_EQ(Top(), SCREEN_MENU_262);
        EXPECT_EQ(Menu(SCREEN_MENU_262)->enabled[4], c.enabled);
        // From item 3, down lands on 4 when the all-star item is open and skips to 5 when it is
        // closed. Choose then sets the cursor on 4 directly, so the closed item is pressed too and
        // must leave the menu on top.
        Menu(SCREEN_MENU_262)->cursor = 3;
        Press(kDown);
        EXPECT_EQ(Cursor(SCREEN_MENU_262), c.enabled ? 4 : 5);
        Choose(SCREEN_MENU_262, 4);
        EXPECT_EQ(Top(), c.enabled ? SCREEN_HS_ALLSTAR_REGIONS : SCREEN_MENU_262);
        if (c.enabled) {
            Press(kTriangle);
            Idle(40);
            EXPECT_EQ(Top(), SCREEN_MENU_262);
        }
    }
}

// ---------------------------------------------------------------------------
// The statistics menus (252, 253) and the awards menu (247)

TEST_F(SeasonMenus, StatisticsMenuOpensTheTablesOnTheSeasonLines)
{
    StartCareer(kFrontEndModeSeason);
    // Without a played game the hub's statistics item is closed and OpenFromHub(3) would go
    // nowhere.
    PlayFirstGame();
    const int targets[] = {SCREEN_SEASON_TEAM_STATS, SCREEN_SEASON_PLAYER_STATS, SCREEN_LEADERS, SCREEN_POLLS,
                           SCREEN_CONFERENCE_STANDINGS};
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        ReopenHub();
        OpenFromHub(3);
        ASSERT_EQ(Top(), SCREEN_MENU_252);
        // Career mode is set before each choice, so reading season mode afterwards shows that the
        // item itself switched it. The value is shared by the statistics screens, so one pass
        // would otherwise feed the next.
        SeasonStats_SetMode(SEASONSTATS_MODE_CAREER);
        Choose(SCREEN_MENU_252, item);
        EXPECT_EQ(Top(), targets[item]);
        EXPECT_EQ(SeasonStats_GetMode(), SEASONSTATS_MODE_SEASON);
        Press(kTriangle);
        Idle(40);
        EXPECT_EQ(Top(), SCREEN_MENU_252);
        EXPECT_EQ(Cursor(SCREEN_MENU_252), 0) << "became-top puts the cursor back on the first";
    }
}

TEST_F(SeasonMenus, AwardsOpenOnceEveryRegularSeasonGameIsPlayed)
{
    StartCareer(kFrontEndModeSeason);
    PlayFirstGame();
    ReopenHub();
    OpenFromHub(3);
    ASSERT_EQ(Top(), SCREEN_MENU_252);
    // One played game opens the statistics menu but not its awards, which wait for the whole
    // regular season.
    EXPECT_EQ(Menu(SCREEN_MENU_252)->enabled[5], 0);
    Choose(SCREEN_MENU_252, 5);
    EXPECT_EQ(Top(), SCREEN_MENU_252);
    Press(kUp);
    EXPECT_EQ(Cursor(SCREEN_MENU_252), 4) << "up from the first skips the closed awards";

    PlayAll();
    // Any open item would do: leaving for the team statistics and coming back makes 252 the top
    // again, and only then does it notice that all games are played.
    Choose(SCREEN_MENU_252, 0);
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_MENU_252);
    EXPECT_EQ(Menu(SCREEN_MENU_252)->enabled[5], 1);
    Choose(SCREEN_MENU_252, 5);
    ASSERT_EQ(Top(), SCREEN_MENU_247);

    // The awards menu keeps its cursor between visits.
    const int awards[] = {SCREEN_INDIVIDUAL_AWARDS, SCREEN_CONFERENCE_AWARDS, SCREEN_ALL_TEAM_AWARDS};
    // Choose leaves the cursor on the item it pressed, so the loop ends with it on 2. One step
    // down then wraps to 0 in this menu of three, and that is the position looked for on the next
    // visit.
    for (int item = 0; item < 3; ++item) {
        Choose(SCREEN_MENU_247, item);
        EXPECT_EQ(Top(), awards[item]);
        Press(kTriangle);
        Idle(40);
        ASSERT_EQ(Top(), SCREEN_MENU_247);
    }
    Press(kDown);
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_MENU_252);
    Choose(SCREEN_MENU_252, 5);
    EXPECT_EQ(Cursor(SCREEN_MENU_247), 0) << "from item 2, down wrapped to 0 and stayed";
}

TEST_F(SeasonMenus, OffSeasonStatisticsMenuMovesOverEveryItem)
{
    StartCareer(kFrontEndModeLegacy);
    // Opened directly, as the hub of a running season has no item that leads here.
    Shell_GotoScreenNow(g_Shell, SCREEN_MENU_253);
    Idle(3);
    ASSERT_EQ(Top(), SCREEN_MENU_253);
    EXPECT_EQ(Cursor(SCREEN_MENU_253), 0);
    Menu(SCREEN_MENU_253)->enabled[1] = 0;   // the off-season menu never skips
    Press(kDown);
    EXPECT_EQ(Cursor(SCREEN_MENU_253), 1);
    // From item 1 the first press goes to 0 and the second wraps to 5, the last of six.
    Press(kUp, 2);
    EXPECT_EQ(Cursor(SCREEN_MENU_253), 5) << "wraps";
    // Put back because the menu struct belongs to the screen and not to the test, and item 1 is
    // chosen below.
    Menu(SCREEN_MENU_253)->enabled[1] = 1;

    struct Case {
        int item;
        int target;
        int mode;
    } cases[] = {
        {0, SCREEN_SEASON_PLAYER_STATS, SEASONSTATS_MODE_CAREER},
        {1, SCREEN_SEASON_PLAYER_STATS, SEASONSTATS_MODE_SEASON},
        {2, SCREEN_SEASON_TEAM_STATS, SEASONSTATS_MODE_SEASON},
        {3, SCREEN_LEADERS, SEASONSTATS_MODE_SEASON},
        {4, SCREEN_POLLS, SEASONSTATS_MODE_SEASON},
        {5, SCREEN_CONFERENCE_STANDINGS, SEASONSTATS_MODE_SEASON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Tournament mode is in none of the rows, so every expected mode must have been written by
        // the item chosen. Item 0 is the only one that asks for career lines.
        SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
        Choose(SCREEN_MENU_253, c.item);
        EXPECT_EQ(Top(), c.target);
        EXPECT_EQ(SeasonStats_GetMode(), c.mode);
        Press(kTriangle);
        Idle(40);
        ASSERT_EQ(Top(), SCREEN_MENU_253);
    }
    // The mode is global and the fixture doesn't reset it, so it is put back for the tests that
    // follow.
    SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
}

// ---------------------------------------------------------------------------
// Other modules' call

TEST_F(SeasonMenus, MarkUserGamesMarksEveryGameOfEveryUsersTeam)
{
    secondUser = true;
    StartCareer(kFrontEndModeLegacy);
    // Entering the hub has already marked both teams, so the marks are taken off first; the check
    // for unmarked games then makes sure that the call under test has something to do.
    ShSeasonTeamSchedule_SetTeamPlayMarks(kUserTeam, 0);
    ShSeasonTeamSchedule_SetTeamPlayMarks(kSecondUserTeam, 0);
    ASSERT_GT(UnmarkedGames(kUserTeam), 0);
    ShSeasonOptions_MarkUserGames();
    EXPECT_EQ(UnmarkedGames(kUserTeam), 0);
    EXPECT_EQ(UnmarkedGames(kSecondUserTeam), 0);
}

// ---------------------------------------------------------------------------
// The descriptions

TEST_F(SeasonMenus, EveryMenuDescriptionHasItsLayers)
{
    // The items are the number of layers named item1, item2 and so on that a screen must have;
    // others lists the further layers expected by name.
    struct Case {
        ShellScreen* screen;
        int items;
        std::vector<const char*> others;
    } cases[] = {
        {&g_ShSeasonOptionsScreen, 7, {"title", "subtitle"}},
        {&g_ShMenu256Screen, 2, {"subtitle", "nicksidepanel", "teamlogoBig"}},
        {&g_ShMenu251Screen, 6, {"nicksidepanel", "teamlogoBig"}},
        {&g_ShMenu262Screen, 7, {"nicksidepanel", "teamlogoBig"}},
        {&g_ShMenu252Screen, 6, {"subtitle"}},
        {&g_ShMenu253Screen, 6, {}},
        {&g_ShMenu247Screen, 3, {"nicksidepanel", "teamlogoBig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen->id);
        EXPECT_NE(Shell_FindLayer(c.screen, "sel"), nullptr);
        for (int i = 1; i <= c.items; ++i) {
            const std::string name = "item" + std::to_string(i);
            const ShellLayer* layer = Shell_FindLayer(c.screen, name.c_str());
            ASSERT_NE(layer, nullptr) << name;
            EXPECT_NE(layer->text, nullptr) << name << " has its label";
        }
        // The layer after the last must be missing, which fixes the count from above: the hub has
        // item7 and no item8.
        const std::string past = "item" + std::to_string(c.items + 1);
        EXPECT_EQ(Shell_FindLayer(c.screen, past.c_str()), nullptr);
        for (const char* name : c.others)
            EXPECT_NE(Shell_FindLayer(c.screen, name), nullptr) << name;
    }
    // Each draws over the hub of a Legacy career.
    StartCareer(kFrontEndModeLegacy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen->id);
        // The lookups above need only the descriptions, while drawing needs a running career
        // behind it. Shell_Draw gives nothing to compare, so this part passes when each screen
        // becomes the top and its drawing returns.
        Shell_GotoScreenNow(g_Shell, c.screen->id);
        Idle(3);
        ASSERT_EQ(Top(), c.screen->id);
        Shell_Draw(g_Shell);
    }
}

} // namespace
