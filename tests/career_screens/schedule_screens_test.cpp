// The season schedule (140) and team schedule (141) screens on the default
// data set, driven from the pad: the grids' rows and cells, play marks, the
// simulation dialogs and runs (a week, up to a marked game, the rest), what
// a run leaves behind, the refusals, and the schedule-edit mode.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/ShSeasonSchedule.h"
#include "Game/career_screens/ShSeasonTeamSchedule.h"
#include "Game/core/Input.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellStack.h"
#include "legacy/default_roster_fixture.h"
#include "support/game_screens_up.h"

namespace {

// One bit per pad button, in the form Frame hands to Input_SetLocalButtons. A test passes one of
// these to Press for a single tap.
constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12, kCircle = 1u << 13,
                   kCross = 1u << 14, kL2 = 1u << 8;

// The team SetUsers gives to user 0. The tests need the default schedule to hold games of this
// team in weeks 0, 1 and 2 and at least one away game; UserGameInWeek and the away search are
// followed by an ASSERT for that.
constexpr int kUserTeam = 60;

// Puts the season, the shell, the dialogs and the pad into a known state for each test, then
// drives them frame by frame. Tests set mode, secondUser, marks, scores and the current week first
// and call Open afterwards, since Open is what applies the users and shows the screen. Most checks
// then read the schedule data or the grid directly, not what is drawn.
class ScheduleScreens : public DefaultSeasonTest {
protected:
    // A failed ASSERT in here makes gtest skip the test body but still run TearDown, so TearDown
    // has to cope with a half-finished set-up; resetting an empty screens pointer, for one, does
    // nothing.
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        // A fixed seed makes the random draws, and with them the simulated results, repeat from
        // run to run.
        ZkRandom_SeedGlobal(77);
        Rpi_ResetAll();
        StatLine_ResetSeason();
        // Clears the injuries of the default data so that none of them weighs on a simulation. The
        // record is used without a check: a slot below kRosterCollegePlayerSlots must have one.
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
            PlayerRecord* p = Save_GetSlotPlayer(slot);
            p->injuryType = 0;
            p->injuryDuration = 0;
        }
        Season_LoadSchedule(-1);
        ASSERT_NE(Season_GetBlock(), nullptr);
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        // The dialog package as start-up reads it.
        Dialog_LoadContent();
        // Dialog_Init comes only after the pending loads have finished, because it works on the
        // content requested just above.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        Input_Init();
        // Message boxes go to the stubs at the end of this class, which keep the text in
        // s_boxText. That string is static and outlives a test, so it is emptied here.
        Shell_SetMessageBoxServices(&kBox);
        s_boxText.clear();
        mode = kFrontEndModeSeason;
        // Both one-time events start out pending, so a finished season brings the awards screen
        // and a late legacy week brings the scouting notice. A test that does not want the awards
        // has to clear the first flag itself.
        FrontEnd_SetRecapPending(1);
        FrontEnd_SetScoutingNoticePending(1);
        // The edit mode lives outside the fixture. A test that turns it on and then stops at a
        // failed ASSERT never reaches its own reset, so the next test must not count on it being
        // off.
        ShSeasonTeamSchedule_SetEditMode(0);
    }
    // Dialogs are closed and the box stubs detached while the screens still exist. Ending the
    // simulation covers a test that stopped in the middle of a run, which would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        Dialog_CloseAll();
        Shell_SetMessageBoxServices(nullptr);
        screens.reset();
        Input_Init();
        Season_EndSimulation();
        DefaultSeasonTest::TearDown();
    }

    // Rebuilds the stack from the title menu and then idles 40 frames so that the screen change is
    // over before a test looks at it. Marks, scores and the current week set beforehand survive
    // the call, which several tests rely on, and it may be called again within one test.
    void Open(int screen)
    {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        SetUsers();
        Shell_GotoScreenNow(g_Shell, screen);
        Idle(40);
    }
    // The title menu starts a fresh session: the career comes after it.
    void SetUsers()
    {
        FrontEnd_SetGameMode(mode);
        // A negative secondUser means one user. Zero is a valid team, so the test is for >= 0 and
        // not for non-zero.
        FrontEnd_SetUserCount(secondUser >= 0 ? 2 : 1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, kUserTeam);
        if (secondUser >= 0)
            FrontEnd_SetUserTeam(1, secondUser);
    }
    // The order matters: the buttons are set, published and taken in by Input_Update before the
    // shell runs, so the shell reacts to them in this same frame. Each call stands for 1/60
    // second.
    static void Frame(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // The empty second frame releases the button. Without it two presses of CROSS in a row would
    // look like one long hold, and the second would not register as a new press.
    static void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    // Gives -1 for an empty stack, so a comparison with a screen id fails instead of reading
    // through a null pointer.
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // Runs the meter to its end; the frames it took.
    static int RunSimulation()
    {
        // The cap of 5000 frames turns a run that never ends into a failed check instead of a
        // hang. It has to be large enough for a whole season, as SCHEDSIM_REMAINING_WEEKS runs
        // that long. The extra frame at the end is not in the returned count, and a simulation
        // that is already idle gives 0.
        int frames = 0;
        while (!ScheduleSim_IsIdle() && frames < 5000) {
            Frame(0);
            ++frames;
        }
        EXPECT_TRUE(ScheduleSim_IsIdle());
        Frame(0);   // the completion frame
        return frames;
    }
    // START, then the simulate dialog's item answered with CROSS.
    static void ChooseSimulate(int item)
    {
        Press(kStart);
        ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_SIMULATE);
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kCross);
    }
    // A game is stored twice, once in each team's schedule, and Season_GetMirrorGame leads from
    // one copy to the other. Both have to carry the mark, or the two teams would disagree about
    // the game.
    static void MarkToPlay(SeasonGame* g)
    {
        g->flags |= kSeasonGamePlayMark;
        Season_GetMirrorGame(g)->flags |= kSeasonGamePlayMark;
    }
    // Looks at the home score alone: a game counts as played as soon as that differs from the
    // unplayed value.
    static bool Played(const SeasonGame* g) { return g->homeScore != kSeasonUnplayedScore; }
    static ShellGrid* Grid140() { return ShSeasonSchedule_GetGrid(); }
    static ShellGrid* Grid141() { return ShSeasonTeamSchedule_GetState()->grid; }
    // The row numbers index one row list that both screens use, so the grid passed in must belong
    // to the screen that built the rows last.
    static SeasonGame* CurrentGame(ShellGrid* grid) { return Season_GetRowGame(ShellGrid_GetCurrentRow(grid)); }
    // The user team's first unplayed game of a week.
    static SeasonGame* UserGameInWeek(int week)
    {
        TeamSchedule* s = Season_GetTeamSchedule(kUserTeam);
        for (int i = 0; i < s->gameCount; ++i)
            if (s->games[i].week == week && !Played(&s->games[i]))
                return &s->games[i];
        return nullptr;
    }
    static int DistinctGamesOfWeek(int week)
    {
        // Each game turns up twice in the walk over all teams, once per copy. Ordering the pair by
        // address gives both visits the same key: copies at A and B, with A below B, yield (A, B)
        // from either side, so the set counts one game.
        std::set<std::pair<const SeasonGame*, const SeasonGame*>> seen;
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            TeamSchedule* s = Season_GetTeamSchedule(t);
            for (int i = 0; i < s->gameCount; ++i) {
                const SeasonGame* g = &s->games[i];
                if (g->week != week)
                    continue;
                const SeasonGame* m = Season_GetMirrorGame(g);
                seen.insert(g < m ? std::make_pair(g, m) : std::make_pair(m, g));
            }
        }
        return int(seen.size());
    }
    // Season_RecordScore takes the home score before the away score, so the home teams win 70 to
    // 60. Games that already have a score keep it. The current week is not set here; a test that
    // needs a later one calls Season_SetCurrentWeek.
    static void PlayWeek(int week)
    {
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            TeamSchedule* s = Season_GetTeamSchedule(t);
            for (int i = 0; i < s->gameCount; ++i)
                if (s->games[i].week == week && !Played(&s->games[i]))
                    Season_RecordScore(&s->games[i], 70, 60);
        }
    }

    static int BoxService() { return 1; }
    static float BoxSeconds() { return 1.0f / 60.0f; }
    static void BoxStep(float) {}
    // No button is ever reported to a message box, so nothing a test presses can reach one through
    // these services.
    static uint32_t BoxNoPad(int) { return 0; }
    static void BoxConsume(int) {}
    static void BoxShow(ShellMessageBox* box, int)
    {
        // Takes the text as UTF-16 up to its zero terminator. Assigning replaces the earlier text,
        // so only the last box shown can be checked.
        s_boxText.assign(reinterpret_cast<const char16_t*>(box->text));
    }
    // Static because the service functions are static members and have no fixture object to write
    // to.
    static inline std::u16string s_boxText;
    static constexpr ShellMessageBoxServices kBox = {BoxService, BoxSeconds, BoxStep, BoxNoPad,
                                                     BoxNoPad,   BoxConsume, BoxShow};
    std::unique_ptr<GameScreensUp> screens;
    // This and secondUser are read by SetUsers, so a change takes effect at the next Open and not
    // on a screen already showing.
    int mode = kFrontEndModeSeason;
    int secondUser = -1;
};

// ---------------------------------------------------------------------------
// Screen 140

TEST_F(ScheduleScreens, TheWeekListsEachGameOnceWithTheCursorOnTheFirstUnplayed)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ASSERT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
    ASSERT_NE(Grid140(), nullptr);
    EXPECT_EQ(ShSeasonSchedule_GetFilterMask(), kSeasonRowAll | kSeasonRowDay | kSeasonRowWeek);
    // The grid shows one row per game, although the data holds two copies of each.
    EXPECT_EQ(ShellGrid_GetNumRows(Grid140()), DistinctGamesOfWeek(0));
    EXPECT_EQ(ShellGrid_GetCurrentRow(Grid140()), 0);
    // The options: GAME's three, WEEK "Current" then every week.
    const char* const* games = ShSeasonSchedule_GetGameOptions();
    EXPECT_STREQ(games[0], "All");
    EXPECT_STREQ(games[1], "HXTV Top 25");
    EXPECT_STREQ(games[2], Roster_GetTeam(kUserTeam)->shortName.Get());
    EXPECT_EQ(games[3], nullptr);
    const char* const* weeks = ShSeasonSchedule_GetWeekOptions();
    EXPECT_STREQ(weeks[0], "Current");
    // "Current" takes index 0, so the label of week n sits at index n and the null terminator
    // follows at the count plus one. Week indexes start at 0, so week index w is option w + 1.
    EXPECT_STREQ(weeks[Season_GetWeekCount()], std::to_string(Season_GetWeekCount()).c_str());
    EXPECT_EQ(weeks[Season_GetWeekCount() + 1], nullptr);

    // With the first games played the cursor sits on the first one left;
    // with every game played, on the last row.
    const int rows = ShellGrid_GetNumRows(Grid140());
    Season_RecordScore(Season_GetRowGame(0), 70, 60);
    Season_RecordScore(Season_GetRowGame(1), 70, 60);
    ShSeasonSchedule_CursorToFirstUnplayed();
    EXPECT_EQ(ShellGrid_GetCurrentRow(Grid140()), 2);
    // Rows 0 and 1 already have scores and are skipped; the rest of the week is filled in, leaving
    // no unplayed row for the cursor to find.
    PlayWeek(0);
    ShSeasonSchedule_CursorToFirstUnplayed();
    EXPECT_EQ(ShellGrid_GetCurrentRow(Grid140()), rows - 1);
}

TEST_F(ScheduleScreens, TheUserTeamOptionListsThatTeamsGamesOfTheWeek)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ASSERT_NE(Grid140(), nullptr);
    ShellGrid_SetColumnOption(Grid140(), SEASONSCHED_COL_GAME, SEASONSCHED_GAMES_USER_TEAM);
    // The option is set on the grid directly and not with the pad, so the rows have to be rebuilt
    // by hand before the mask and the row count reflect it.
    ShSeasonSchedule_BuildRows();
    EXPECT_EQ(ShSeasonSchedule_GetFilterMask(), kSeasonRowTeam | kSeasonRowDay | kSeasonRowWeek);
    int expected = 0;
    TeamSchedule* s = Season_GetTeamSchedule(kUserTeam);
    for (int i = 0; i < s->gameCount; ++i)
        expected += s->games[i].week == 0;
    ASSERT_GT(expected, 0);
    ASSERT_EQ(ShellGrid_GetNumRows(Grid140()), expected);
    for (int r = 0; r < expected; ++r) {
        const SeasonGame* g = Season_GetRowGame(r);
        // The user's team may be on either side of the game, so both are accepted.
        EXPECT_TRUE(Season_GetGameHomeTeam(g) == kUserTeam || Season_GetGameAwayTeam(g) == kUserTeam);
    }
    // A week option shows that week and leaves the season's own week alone.
    ShellGrid_SetColumnOption(Grid140(), SEASONSCHED_COL_GAME, SEASONSCHED_GAMES_ALL);
    // Option 3 is week index 2, because option 0 is "Current".
    ShellGrid_SetColumnOption(Grid140(), SEASONSCHED_COL_WEEK, 3);
    ShSeasonSchedule_BuildRows();
    EXPECT_EQ(Season_GetCurrentWeek(), 0);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid140()), DistinctGamesOfWeek(2));
    EXPECT_EQ(Season_GetRowGame(0)->week, 2);
}

TEST_F(ScheduleScreens, CrossMarksAnUnplayedGameAndItsMirrorButNoPlayedOne)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ASSERT_NE(Grid140(), nullptr);
    SeasonGame* g = CurrentGame(Grid140());
    ASSERT_NE(g, nullptr);
    // CROSS is a toggle: the first press sets the mark on both copies, the second takes it off
    // both.
    Press(kCross);
    EXPECT_TRUE(g->flags & kSeasonGamePlayMark);
    EXPECT_TRUE(Season_GetMirrorGame(g)->flags & kSeasonGamePlayMark);
    Press(kCross);
    EXPECT_FALSE(g->flags & kSeasonGamePlayMark);
    EXPECT_FALSE(Season_GetMirrorGame(g)->flags & kSeasonGamePlayMark);

    Season_RecordScore(g, 80, 70);
    Press(kCross);
    EXPECT_FALSE(g->flags & kSeasonGamePlayMark) << "a played game cannot be marked";

    // In game mode 4 only a user's games take the mark.
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    for (int r = 0; r < ShellGrid_GetNumRows(Grid140()); ++r) {
        SeasonGame* row = Season_GetRowGame(r);
        if (Played(row))
            continue;
        const bool user = ShSeasonSchedule_IsUserTeam(Season_GetGameHomeTeam(row)) ||
                          ShSeasonSchedule_IsUserTeam(Season_GetGameAwayTeam(row));
        ShellGrid_SetCurrentRow(Grid140(), r);
        Press(kCross);
        EXPECT_EQ((row->flags & kSeasonGamePlayMark) != 0, user) << "row " << r;
    }
}

TEST_F(ScheduleScreens, CellsReadTheGameFromTheUsersSideOnlyWithTheTeamOption)
{
    // No screen is opened: the formatter works from the game it is given. The users must be set,
    // however, since the text depends on which team is the user's.
    SetUsers();
    SeasonGame* g = UserGameInWeek(0);
    ASSERT_NE(g, nullptr);
    const int home = Season_GetGameHomeTeam(g), away = Season_GetGameAwayTeam(g);
    const bool userHome = home == kUserTeam;
    char text[96];
    uint32_t colour = 0;
    struct Case {
        int column, mask;
        const char* text;
        uint32_t colour;
    };
    // Unplayed.
    const Case unplayed[] = {
        {SEASONSCHED_COL_PLAY, 44, ">", kScheduleTextPlayed},
        {SEASONSCHED_COL_WEEK, 44, "1", kScheduleTextNormal},
        {SEASONSCHED_COL_SCORE, 44, "N/A", kScheduleTextNormal},
        {7, 44, "37", kScheduleTextNormal},
    };
    for (const Case& c : unplayed) {
        ASSERT_TRUE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, g, 3, c.column, c.mask));
        EXPECT_STREQ(text, c.text) << c.column;
        EXPECT_EQ(colour, c.colour) << c.column;
    }
    ASSERT_TRUE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, g, 0, SEASONSCHED_COL_GAME, 44));
    EXPECT_EQ(std::string(text), std::string(ScheduleSim_TeamName(away)) + " @ " + ScheduleSim_TeamName(home));

    // The user's team wins 81 to 64: the letter and the user's score first
    // with the team option, the away score first otherwise.
    Season_RecordScore(g, userHome ? 81 : 64, userHome ? 64 : 81);
    const std::string awayFirst = userHome ? "64 - 81" : "81 - 64";
    // The second case keeps a pointer into awayFirst, so that string must live as long as this
    // table. A null text means only the colour is checked.
    const Case won[] = {
        {SEASONSCHED_COL_SCORE, kSeasonRowTeam | 12, "W, 81 - 64", kScheduleTextUserWin},
        {SEASONSCHED_COL_SCORE, 44, awayFirst.c_str(), kScheduleTextUserWin},
        {SEASONSCHED_COL_TV, 44, nullptr, kScheduleTextMarked},
    };
    for (const Case& c : won) {
        ASSERT_TRUE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, g, 0, c.column, c.mask));
        if (c.text) {
            EXPECT_STREQ(text, c.text) << c.column << " mask " << c.mask;
        }
        EXPECT_EQ(colour, c.colour);
    }
    // A loss reads L and is drawn as played.
    Season_RecordScore(g, 255, 255);
    // The scores are written straight into this one copy, which is enough because the cell is
    // formatted from g alone. The user's side gets 50 and the other 90, whether the user is at
    // home or away.
    g->homeScore = uint8_t(userHome ? 50 : 90);
    g->awayScore = uint8_t(userHome ? 90 : 50);
    ASSERT_TRUE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, g, 0, SEASONSCHED_COL_SCORE, 13));
    EXPECT_STREQ(text, "L, 50 - 90");
    EXPECT_EQ(colour, kScheduleTextPlayed);
    // The broadcast glyphs by level; no game, nothing drawn.
    const struct {
        int level;
        const char* glyph;
    } tv[] = {{0, ""}, {1, "^"}, {3, "^"}, {4, "~"}, {7, "~"}};
    for (const auto& c : tv) {
        // The level sits in the bits from 4 upwards: level 3 becomes 0x30 and level 4 becomes
        // 0x40. The old level is masked out first and the other flags are kept. The cases sit on
        // both sides of the step from "^" to "~" between 3 and 4.
        g->flags = uint8_t((g->flags & ~kSeasonGameBroadcastMask) | (c.level << 4));
        ASSERT_TRUE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, g, 0, SEASONSCHED_COL_TV, 44));
        EXPECT_STREQ(text, c.glyph) << c.level;
    }
    EXPECT_FALSE(ShSeasonSchedule_FormatCell(text, sizeof text, &colour, nullptr, 0, 0, 44));
}

TEST_F(ScheduleScreens, SimulatingTheWeekPlaysItsGamesAndMovesToTheNextWeek)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ChooseSimulate(1);
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_CONFIRM);
    EXPECT_STREQ(Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading), "Simulate the current week?");
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_CURRENT_WEEK);
    Press(kCross);   // Yes
    EXPECT_FALSE(ScheduleSim_IsIdle());
    // The pad does nothing while the run goes on.
    SeasonGame* first = Season_GetRowGame(0);
    const uint8_t flags = first->flags;
    // Outside a run CROSS would toggle the mark of the current row and TRIANGLE would go back from
    // the screen. The unchanged mark and the unchanged top screen show that both were ignored.
    Press(kCross);
    Press(kTriangle);
    EXPECT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
    EXPECT_GT(RunSimulation(), 0);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_IDLE);
    EXPECT_TRUE(Played(first));
    EXPECT_EQ(first->flags & kSeasonGamePlayMark, flags & kSeasonGamePlayMark);
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule* s = Season_GetTeamSchedule(t);
        // The equality checks both directions at once: a week 0 game left unplayed fails, and so
        // does a later game that was played too early.
        for (int i = 0; i < s->gameCount; ++i)
            ASSERT_EQ(Played(&s->games[i]), s->games[i].week == 0) << "team " << t << " game " << i;
    }
    EXPECT_EQ(Season_GetCurrentWeek(), 1);
    // The rows follow on to the new week, the cursor on its first game.
    EXPECT_EQ(ShellGrid_GetNumRows(Grid140()), DistinctGamesOfWeek(1));
    EXPECT_FALSE(Played(CurrentGame(Grid140())));
}

TEST_F(ScheduleScreens, TheLastWeekIsPlayedWithoutMovingOn)
{
    const int last = Season_GetWeekCount() - 1;
    for (int w = 0; w < last; ++w)
        PlayWeek(w);
    // Week indexes start at 0, so the last one is the count minus 1. It is set by hand because
    // PlayWeek only fills in scores.
    Season_SetCurrentWeek(last, 0);
    Open(SCREEN_SEASON_SCHEDULE);
    const int rows = ShellGrid_GetNumRows(Grid140());
    ChooseSimulate(1);
    Press(kCross);
    RunSimulation();
    EXPECT_EQ(Season_GetCurrentWeek(), last);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid140()), rows);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_IDLE);
    // The season is over: the awards come first, once.
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_INDIVIDUAL_AWARDS);
    EXPECT_EQ(FrontEnd_GetRecapPending(), 0);
    // The simulated season's winners: three players, each with one award,
    // and a team; leaving goes back to the schedule.
    const int winners[3] = {ShIndividualAwards_GetWinner(0), ShIndividualAwards_GetWinner(1),
                            ShIndividualAwards_GetWinner(2)};
    for (int w : winners)
        EXPECT_GE(w, 0);
    EXPECT_NE(winners[0], winners[1]);
    EXPECT_NE(winners[0], winners[2]);
    EXPECT_NE(winners[1], winners[2]);
    EXPECT_GE(ShIndividualAwards_GetWinner(3), 0);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
}

TEST_F(ScheduleScreens, CancellingTheConfirmationOrChoosingNothingSimulatesNothing)
{
    Open(SCREEN_SEASON_SCHEDULE);
    // Item 3 closes the dialog without a confirmation and leaves the state idle.
    ChooseSimulate(3);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_IDLE);
    EXPECT_TRUE(ScheduleSim_IsIdle());

    ChooseSimulate(2);
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_CONFIRM);
    EXPECT_STREQ(Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading), "Simulate the remaining weeks?");
    // The state names the chosen run as soon as the confirmation opens, before Yes is pressed.
    // Cancelling therefore has to put it back to idle, and the idle frames below would show a run
    // that started late.
    Press(kTriangle);   // cancelled
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_IDLE);
    Idle(5);
    EXPECT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
    EXPECT_FALSE(Played(Season_GetRowGame(0)));
}

TEST_F(ScheduleScreens, SimulatingToAMarkedGameStopsBeforeItAndOffersIt)
{
    SeasonGame* target = UserGameInWeek(2);
    ASSERT_NE(target, nullptr);
    MarkToPlay(target);
    Open(SCREEN_SEASON_SCHEDULE);
    ChooseSimulate(0);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_TO_MARKED_GAME);
    // There is no confirmation for this item, so the run is already set up here. The pending game
    // is the user team's own copy, the one UserGameInWeek returned, and not its mirror.
    EXPECT_EQ(ScheduleSim_GetPendingGame(), target);
    RunSimulation();
    EXPECT_FALSE(Played(target));
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule* s = Season_GetTeamSchedule(t);
        for (int i = 0; i < s->gameCount; ++i)
            if (Season_CompareGameDates(&s->games[i], target) < 0) {
                ASSERT_TRUE(Played(&s->games[i])) << "team " << t << " game " << i;
            }
    }
    // The marked game is the career game now, offered with its teams.
    EXPECT_EQ(ScheduleSim_SlotToGame(FrontEnd_GetTourneySlot()), target);
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_PLAY);
    // The dialog opens on item 2, which is neither playing (0) nor simulating (1), so a test has
    // to move the selection before it presses CROSS.
    EXPECT_EQ(Dialog_GetCurrentItem(Dialog_GetTopHandle()), 2);
    const int home = Season_GetGameHomeTeam(target), away = Season_GetGameAwayTeam(target);
    EXPECT_EQ(std::string(Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading)),
              std::string(ScheduleSim_TeamName(away)) + " at " + ScheduleSim_TeamName(home));
    // A game has a single row on this screen, and that row may hold either of its copies.
    EXPECT_EQ(CurrentGame(Grid140()) == target || CurrentGame(Grid140()) == Season_GetMirrorGame(target), true);

    // Play it: the team pick with the game's teams, as a season game.
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 0);
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TEAM_PICK);
    EXPECT_EQ(FrontEnd_GetPresetAwayTeam(), away);
    EXPECT_EQ(FrontEnd_GetPresetHomeTeam(), home);
    EXPECT_EQ(Settings_GetGameOccasion(), 1);
}

TEST_F(ScheduleScreens, TheOfferedGameCanBeSimulatedInstead)
{
    SeasonGame* target = UserGameInWeek(0);
    ASSERT_NE(target, nullptr);
    MarkToPlay(target);
    Open(SCREEN_SEASON_SCHEDULE);
    ChooseSimulate(0);
    RunSimulation();
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_PLAY);
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 1);
    Press(kCross);
    // No RunSimulation is needed: the score is there as soon as the press has been handled.
    EXPECT_TRUE(Played(target));
    EXPECT_EQ(target->homeScore, Season_GetMirrorGame(target)->homeScore);
    EXPECT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
}

TEST_F(ScheduleScreens, TheScoutingNoticeComesOnceInLegacyModesLateInTheSeason)
{
    struct Case {
        int mode, week;
        bool shown;
    };
    const int weeks = Season_GetWeekCount();
    // The cases pin the limit between 12 and 10 weeks before the count. The three weeks differ and
    // none has been played by an earlier case, so each run has games to simulate. The case that
    // shows the notice comes last, because the checks after the loop use its text and its cleared
    // flag.
    const Case cases[] = {
        {kFrontEndModeSeason, weeks - 5, false},
        {kFrontEndModeLegacy, weeks - 12, false},
        {kFrontEndModeLegacy, weeks - 10, true},
    };
    for (const Case& c : cases) {
        mode = c.mode;
        FrontEnd_SetScoutingNoticePending(1);
        s_boxText.clear();
        Season_SetCurrentWeek(c.week, 0);
        Open(SCREEN_SEASON_SCHEDULE);
        ChooseSimulate(1);
        Press(kCross);
        RunSimulation();
        EXPECT_EQ(!s_boxText.empty(), c.shown) << c.mode << " week " << c.week;
        EXPECT_EQ(FrontEnd_GetScoutingNoticePending(), c.shown ? 0 : 1);
    }
    EXPECT_EQ(s_boxText, u"The top high school recruits are now available for scouting.");
    // Shown once: the flag stays cleared.
    s_boxText.clear();
    ChooseSimulate(1);
    Press(kCross);
    RunSimulation();
    EXPECT_TRUE(s_boxText.empty());
}

TEST_F(ScheduleScreens, AfterTheRegularSeasonStartLeadsToTheTournamentHub)
{
    // With the flag still set, a finished season would put the awards screen in front of the
    // schedule, and START would not reach it.
    FrontEnd_SetRecapPending(0);
    for (int w = 0; w < Season_GetWeekCount(); ++w)
        PlayWeek(w);
    Open(SCREEN_SEASON_SCHEDULE);
    // ChooseSimulate does not fit here: once the games are all played, START brings up the
    // season-over dialog in place of the simulate one.
    Press(kStart);
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_SEASON_OVER);
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    // top is an index, so 0 means the hub is the only entry on the stack.
    EXPECT_EQ(stack->top, 0) << "the stack was cleared first";
}

TEST_F(ScheduleScreens, SimulatingTheRestPlaysTheSeasonToItsEnd)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ChooseSimulate(2);
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_CONFIRM);
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_REMAINING_WEEKS);
    Press(kCross);
    RunSimulation();
    EXPECT_EQ(ScheduleSim_GetState(), SCHEDSIM_IDLE);
    EXPECT_EQ(Season_IsRegularSeasonOver(), 1);
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule* s = Season_GetTeamSchedule(t);
        for (int i = 0; i < s->gameCount; ++i)
            ASSERT_TRUE(Played(&s->games[i])) << "team " << t << " game " << i;
    }
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_INDIVIDUAL_AWARDS);
}

// With the WEEK column in use, a week shown that the season has left
// follows it on; "Current" stays "Current".
TEST_F(ScheduleScreens, TheWeekShownFollowsTheSeasonAfterARun)
{
    Open(SCREEN_SEASON_SCHEDULE);
    ShellGrid* grid = Grid140();
    ASSERT_NE(grid, nullptr);
    // Following the season depends on the cursor being in the WEEK column, so the cursor is moved
    // there before the run.
    ShellGrid_SetCurrentColumn(grid, SEASONSCHED_COL_WEEK);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), SEASONSCHED_COL_WEEK);
    ShellGrid_SetColumnOption(grid, SEASONSCHED_COL_WEEK, 1);
    ShSeasonSchedule_BuildRows();
    ChooseSimulate(1);
    Press(kCross);
    RunSimulation();
    ASSERT_EQ(Season_GetCurrentWeek(), 1);
    // Option 1 was week index 0, the week just simulated. The season moves to index 1, so the
    // option becomes 2.
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, SEASONSCHED_COL_WEEK), 2);
    EXPECT_EQ(Season_GetRowGame(0)->week, 1);

    ShellGrid_SetColumnOption(grid, SEASONSCHED_COL_WEEK, 0);
    ShSeasonSchedule_BuildRows();
    ChooseSimulate(1);
    Press(kCross);
    RunSimulation();
    ASSERT_EQ(Season_GetCurrentWeek(), 2);
    // Option 0 keeps its value while the rows beneath it move from week index 1 to 2.
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, SEASONSCHED_COL_WEEK), 0);
    EXPECT_EQ(Season_GetRowGame(0)->week, 2);
}

TEST_F(ScheduleScreens, CareerGameSlotsNameOnlyGamesOfTheSeason)
{
    SeasonGame* g = UserGameInWeek(1);
    ASSERT_NE(g, nullptr);
    // Slots count from 1 and 0 means no game. The largest is the number of teams times
    // kSeasonMaxGames, so one more than that must give null.
    const int slot = ScheduleSim_GameToSlot(g);
    EXPECT_GT(slot, 0);
    EXPECT_EQ(ScheduleSim_SlotToGame(slot), g);
    SeasonGame outside{};
    for (int bad : {0, -1, kSeasonTeamCount * kSeasonMaxGames + 1})
        EXPECT_EQ(ScheduleSim_SlotToGame(bad), nullptr) << bad;
    EXPECT_EQ(ScheduleSim_GameToSlot(&outside), 0);
    EXPECT_EQ(ScheduleSim_GameToSlot(nullptr), 0);
    // A place past a team's games names none.
    TeamSchedule* s = Season_GetTeamSchedule(0);
    if (s->gameCount < kSeasonMaxGames) {
        // Team 0's games start at slot 1, so game i of that team is slot 1 + i, and 1 + gameCount
        // is its first empty place. A team with a full list has no such place, hence the
        // condition.
        EXPECT_EQ(ScheduleSim_SlotToGame(1 + s->gameCount), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Screen 141

TEST_F(ScheduleScreens, TheTeamScheduleListsTheUsersWholeSeasonInDateOrder)
{
    Open(SCREEN_TEAM_SCHEDULE);
    ASSERT_EQ(Top(), SCREEN_TEAM_SCHEDULE);
    ASSERT_NE(Grid141(), nullptr);
    const TeamScheduleState* st = ShSeasonTeamSchedule_GetState();
    EXPECT_EQ(st->team, kUserTeam);
    EXPECT_EQ(st->conference, int(Roster_GetTeam(kUserTeam)->conference));
    const int count = Season_GetTeamSchedule(kUserTeam)->gameCount;
    ASSERT_EQ(ShellGrid_GetNumRows(Grid141()), count);
    std::set<int> weeks;
    for (int r = 0; r < count; ++r) {
        weeks.insert(Season_GetRowGame(r)->week);
        if (r > 0) {
            // Equal dates are allowed; only a step back in time fails.
            EXPECT_LE(Season_CompareGameDates(Season_GetRowGame(r - 1), Season_GetRowGame(r)), 0);
        }
    }
    EXPECT_GT(weeks.size(), 3u) << "every week, not the current one alone";
    EXPECT_EQ(ShellGrid_GetCurrentRow(Grid141()), 0);
}

TEST_F(ScheduleScreens, TeamStepsStayInTheConferenceAndTheRightStickComesBack)
{
    Open(SCREEN_TEAM_SCHEDULE);
    // The state is updated in place, so this pointer shows the new team and conference after each
    // press without being fetched again.
    const TeamScheduleState* st = ShSeasonTeamSchedule_GetState();
    const int conference = st->conference;
    Press(kR1);
    EXPECT_NE(st->team, kUserTeam);
    EXPECT_EQ(st->conference, conference);
    EXPECT_EQ(int(Roster_GetTeam(st->team)->conference), conference);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid141()), Season_GetTeamSchedule(st->team)->gameCount);
    Press(kL1);
    EXPECT_EQ(st->team, kUserTeam);
    Press(kL2);
    EXPECT_NE(st->conference, conference);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid141()), Season_GetTeamSchedule(st->team)->gameCount);
    // Bounded, so that a conference cycle that never reaches the full list fails at the ASSERT
    // below instead of looping for good.
    for (int step = 0; step < 40 && st->conference != 32; ++step)
        Press(kL2);
    ASSERT_EQ(st->conference, 32) << "the list of every team comes in the conference steps";
    EXPECT_EQ(st->team, g_TeamsByName[0]);
    // CIRCLE shows the week's schedule.
    Press(kCircle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_SEASON_SCHEDULE);
}

TEST_F(ScheduleScreens, TeamCellsReadFromTheShownTeamsSide)
{
    // An away game of the user's team that it won 77 to 70.
    TeamSchedule* s = Season_GetTeamSchedule(kUserTeam);
    SeasonGame* away = nullptr;
    for (int i = 0; i < s->gameCount && !away; ++i)
        if (Season_GetGameAwayTeam(&s->games[i]) == kUserTeam)
            away = &s->games[i];
    ASSERT_NE(away, nullptr);
    const int home = Season_GetGameHomeTeam(away);
    char text[96];
    uint32_t colour = 0;
    ASSERT_TRUE(ShSeasonTeamSchedule_FormatCell(text, sizeof text, &colour, away, kUserTeam, 0, TEAMSCHED_COL_OPPONENT));
    EXPECT_EQ(std::string(text), std::string("@ ") + Roster_GetTeam(home)->shortName.Get());
    ASSERT_TRUE(ShSeasonTeamSchedule_FormatCell(text, sizeof text, &colour, away, kUserTeam, 0, TEAMSCHED_COL_SCORE));
    EXPECT_STREQ(text, "N/A");
    EXPECT_EQ(colour, kScheduleTextNormal);
    // Home first: the home team has 70 and the visiting user's team 77. The same game then reads
    // "W, 77 - 70" from the user's side and "L, 70 - 77" from the home side, since the shown
    // team's score leads.
    Season_RecordScore(away, 70, 77);
    struct Case {
        int team;
        const char* score;
        uint32_t colour;
    };
    const Case cases[] = {{kUserTeam, "W, 77 - 70", kTeamScheduleWon}, {home, "L, 70 - 77", kTeamScheduleLost}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ShSeasonTeamSchedule_FormatCell(text, sizeof text, &colour, away, c.team, 0, TEAMSCHED_COL_SCORE));
        EXPECT_STREQ(text, c.score);
        EXPECT_EQ(colour, c.colour);
    }
    ASSERT_TRUE(ShSeasonTeamSchedule_FormatCell(text, sizeof text, &colour, away, home, 0, TEAMSCHED_COL_OPPONENT));
    EXPECT_STREQ(text, Roster_GetTeam(kUserTeam)->shortName.Get());
}

TEST_F(ScheduleScreens, APendingGameBringsTheViewBackToTheUsersTeam)
{
    SeasonGame* target = UserGameInWeek(1);
    ASSERT_NE(target, nullptr);
    MarkToPlay(target);
    Open(SCREEN_TEAM_SCHEDULE);
    // Two conference steps take the view off the user's team, so that the return after the run can
    // be seen.
    Press(kL2);
    Press(kL2);
    const TeamScheduleState* st = ShSeasonTeamSchedule_GetState();
    ASSERT_NE(st->team, kUserTeam);
    ChooseSimulate(0);
    RunSimulation();
    ASSERT_EQ(Dialog_GetTopIndex(), SCHEDSIM_DIALOG_PLAY);
    const int shown = st->team;
    EXPECT_TRUE(shown == kUserTeam || shown == Season_GetGameHomeTeam(target) ||
                shown == Season_GetGameAwayTeam(target));
    EXPECT_EQ(shown, kUserTeam) << "the user's side of the game";
    const SeasonGame* row = CurrentGame(Grid141());
    EXPECT_TRUE(row == target || row == Season_GetMirrorGame(target));
    EXPECT_FALSE(Played(target));
}

TEST_F(ScheduleScreens, ScheduleEditModeOffersOnlyTheDifficulty)
{
    ShSeasonTeamSchedule_SetEditMode(1);
    secondUser = 200;
    Open(SCREEN_TEAM_SCHEDULE);
    const TeamScheduleState* st = ShSeasonTeamSchedule_GetState();
    SeasonGame* g = CurrentGame(Grid141());
    ASSERT_NE(g, nullptr);
    // In edit mode these buttons do nothing: no team or conference step, no mark, and START opens
    // no simulate dialog. The game under the cursor and the shown team are checked after each one.
    for (uint32_t button : {kL1, kR1, kL2, kCross, kStart}) {
        Press(button);
        EXPECT_EQ(st->team, kUserTeam) << button;
        EXPECT_FALSE(g->flags & kSeasonGamePlayMark) << button;
        EXPECT_EQ(Dialog_GetTopIndex(), -1) << button;
    }
    // Outside edit mode CIRCLE leads to the week's schedule; here it opens the difficulty dialog.
    Press(kCircle);
    ASSERT_EQ(Dialog_GetTopIndex(), kTeamScheduleDifficultyDialog);
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 2);   // rebuild
    Press(kCross);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    // Both users' teams come out with their games marked, on both copies. The schedules are
    // fetched again because the rebuild may have changed them, and g from before it is no longer
    // used.
    for (int team : {kUserTeam, 200}) {
        TeamSchedule* s = Season_GetTeamSchedule(team);
        for (int i = 0; i < s->gameCount; ++i) {
            EXPECT_TRUE(s->games[i].flags & kSeasonGamePlayMark) << team << " game " << i;
            EXPECT_TRUE(Season_GetMirrorGame(&s->games[i])->flags & kSeasonGamePlayMark);
        }
    }
    // Clearing a team's marks takes them off both copies.
    ShSeasonTeamSchedule_SetTeamPlayMarks(kUserTeam, 0);
    TeamSchedule* s = Season_GetTeamSchedule(kUserTeam);
    for (int i = 0; i < s->gameCount; ++i)
        EXPECT_FALSE(Season_GetMirrorGame(&s->games[i])->flags & kSeasonGamePlayMark);
    ShSeasonTeamSchedule_SetEditMode(0);
}

TEST_F(ScheduleScreens, TeamScheduleCrossMarksOnlyTheCurrentUsersGamesInMode4)
{
    Open(SCREEN_TEAM_SCHEDULE);
    SeasonGame* g = CurrentGame(Grid141());
    ASSERT_NE(g, nullptr);
    Press(kCross);
    EXPECT_TRUE(g->flags & kSeasonGamePlayMark);
    EXPECT_TRUE(Season_GetMirrorGame(g)->flags & kSeasonGamePlayMark);
    Press(kCross);
    EXPECT_FALSE(g->flags & kSeasonGamePlayMark);

    // Another team's game that the user's team does not play.
    mode = kFrontEndModeLegacyB;
    Open(SCREEN_TEAM_SCHEDULE);
    const TeamScheduleState* st = ShSeasonTeamSchedule_GetState();
    SeasonGame* other = nullptr;
    for (int step = 0; step < 20 && !other; ++step) {
        Press(kR1);
        for (int r = 0; r < ShellGrid_GetNumRows(Grid141()) && !other; ++r) {
            SeasonGame* row = Season_GetRowGame(r);
            // Teams of the same conference may play the user's team, and those games would take
            // the mark, so they are passed over. Finding a game ends both loops before another R1,
            // which keeps the rows and the cursor on the team that was found.
            if (!Played(row) && Season_GetGameHomeTeam(row) != kUserTeam && Season_GetGameAwayTeam(row) != kUserTeam) {
                other = row;
                ShellGrid_SetCurrentRow(Grid141(), r);
            }
        }
    }
    ASSERT_NE(other, nullptr);
    ASSERT_NE(st->team, kUserTeam);
    Press(kCross);
    EXPECT_FALSE(other->flags & kSeasonGamePlayMark) << "game mode 4: the current user's team's games only";
}

TEST_F(ScheduleScreens, HarderAndEasierScheduleKeepTheShownTeamsGamesMarked)
{
    ShSeasonTeamSchedule_SetEditMode(1);
    // The second pass starts from the schedule the first one left behind, as Open does not reload
    // it. The marks checked here come from the dialog choice itself; the test sets none by hand.
    for (int item : {0, 1}) {
        Open(SCREEN_TEAM_SCHEDULE);
        Press(kCircle);
        ASSERT_EQ(Dialog_GetTopIndex(), kTeamScheduleDifficultyDialog);
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kCross);
        TeamSchedule* s = Season_GetTeamSchedule(kUserTeam);
        ASSERT_GT(s->gameCount, 0);
        for (int i = 0; i < s->gameCount; ++i)
            EXPECT_TRUE(s->games[i].flags & kSeasonGamePlayMark) << "item " << item << " game " << i;
        EXPECT_EQ(ShellGrid_GetNumRows(Grid141()), s->gameCount);
    }
    // A cancelled dialog changes nothing.
    ShSeasonTeamSchedule_SetTeamPlayMarks(kUserTeam, 0);
    Press(kCircle);
    Press(kTriangle);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_FALSE(Season_GetTeamSchedule(kUserTeam)->games[0].flags & kSeasonGamePlayMark);
    ShSeasonTeamSchedule_SetEditMode(0);
}

} // namespace
