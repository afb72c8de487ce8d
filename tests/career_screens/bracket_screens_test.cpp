// The tournament bracket screens (150 a conference's, 160 the national one)
// and their game box (159) on the default data set, driven from the pad: the
// tables (headings, venues, team counts), bracket space, the cursor's moves,
// round runs with their dialogs, play marks, field editing, the users'
// placement, the other conferences' runs and a damaged restored state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>
#include <string>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/ShBracketBox.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/career_screens/ShTournamentHub.h"
#include "Game/core/Input.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellStack.h"
#include "career_screens/post_season_fixture.h"
#include "support/game_screens_up.h"

namespace {

// Pad button masks, one bit for each button, in the form Press takes. START is bit 3 (0x8) and
// CROSS is bit 14 (0x4000), so a pad word can hold several at once.
constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7,
                   kR1 = 1u << 11, kTriangle = 1u << 12, kCircle = 1u << 13, kCross = 1u << 14;

// Index into the season's team table, not an id for display. SetUp gives it to user 0, and several
// tests compare slot teams with it directly.
constexpr int kUserTeam = 60;
// Eight teams need four opening games, and round r has room for 32 >> r, so this field opens at
// round 3 (32 >> 3 = 4).
constexpr int kEightTeamConference = 2;
// Twelve teams do not fit the four games of round 3, so this field opens one round earlier, at
// round 2.
constexpr int kTwelveTeamConference = 4;

// Puts a seeded season, one user and no pending front-end business under each test. The helpers
// then open a bracket through the shell and press buttons, while the tests look at the live view
// state and at the bracket's slots. The state is global to the game, so a test that needs another
// user count or game mode sets it before it opens a screen.
class BracketScreens : public PostSeasonScreens {
protected:
    void SetUp() override
    {
        SetUpPostSeason(2024);
        FrontEnd_SetUserCount(1);
        FrontEnd_SetUserTeam(0, kUserTeam);
        // Both pending flags are cleared so that a bracket opened by a test is not led away by a
        // tournament start or a recap left over from other work.
        FrontEnd_SetTourneyStartPending(0);
        FrontEnd_SetRecapPending(0);
    }
    // Returns the live record, not a copy: what a test writes here is what the screen's next frame
    // works with.
    static BracketViewState& View() { return *ShTournamentBracket_GetView(); }
    static void OpenConference(int conference)
    {
        // The tournament is started before the screen is entered, so the screen finds a built
        // bracket and a view already set to its first round.
        ShTournamentBracket_StartTournament(conference, 0);
        Shell_GotoScreenNow(g_Shell, SCREEN_CONF_BRACKET);
        Idle(40);  // the screen's updates wait for the info bar
    }
    static void OpenNational()
    {
        ShTournamentBracket_StartTournament(kBracketNoConference, 1);
        // Must be set before the screen opens: with played at 0 the national bracket hands over to
        // the opening-round screen, and the tests would press buttons there.
        g_PlayInGame.played = 1;  // the opening round decided
        Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
        Idle(40);
    }
    // START, then the round dialog's item answered with CROSS.
    static void ChooseRoundItem(int item)
    {
        Press(kStart);
        // A failed ASSERT leaves this helper and not the calling test, so callers check the state
        // that should follow. The item is a position in the list counted from 0, which need not
        // equal the action's number.
        ASSERT_GE(Dialog_GetTopHandle(), 0);
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kCross);
    }
    // START on a finished conference bracket, and yes to its dialog.
    static void ConfirmEndOfTournament(int dialog)
    {
        OpenConference(kEightTeamConference);
        // The phase is forced rather than reached by playing, so the end-of-tournament dialog can
        // be tested with no game decided.
        View().phase = BRACKET_PHASE_OVER;
        Press(kStart);
        // The index tells which dialog is on top and the handle addresses the open instance; with
        // no dialog open the index is -1.
        ASSERT_EQ(Dialog_GetTopIndex(), dialog);
        Press(kCross);
        Idle(40);
    }
    // A played national final, then the bracket uncovered with the season's
    // awards pending.
    static void UncoverAfterFinal(int teamA, int teamB, int scoreA, int scoreB)
    {
        // Opening first and raising the recap flag afterwards matters: the 40 frames run inside
        // OpenNational then cannot take the flag before the uncovering under test.
        OpenNational();
        // Round 5 holds one game, the final, so its slot is (5, 0). The scores go straight into
        // the slot and no run is needed.
        BracketSlot* final = Tourney_GetSlot(5, 0);
        final->teamA = int16_t(teamA);
        final->teamB = int16_t(teamB);
        final->scoreA = uint16_t(scoreA);
        final->scoreB = uint16_t(scoreB);
        FrontEnd_SetRecapPending(1);
        // Another screen is laid over the bracket and taken off again, because the recap is looked
        // for when the bracket is uncovered.
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_BackNow(g_Shell);
        Idle(40);
    }
    // Counts the games with a result. The comparison yields 0 or 1 and is added directly.
    static int GamesPlayedInRound(int round)
    {
        int n = 0;
        for (int i = 0; i < Tourney_GetGamesInRound(round); ++i)
            n += Tourney_GetGameState(round, i) == kTourneyGamePlayed;
        return n;
    }
    // Counts the slots that hold a game at all. A conference field leaves slots of the 64-team
    // frame empty, so this can be less than the round's slot count.
    static int ExistingGamesInRound(int round)
    {
        int n = 0;
        for (int i = 0; i < Tourney_GetGamesInRound(round); ++i)
            n += Tourney_GetGameState(round, i) != kTourneyGameNone;
        return n;
    }
    // Counts the whole conference, including teams outside the tournament field; the field editing
    // test takes the field's 12 from it to get the spare teams.
    static int TeamsOfConference(int conference)
    {
        int n = 0;
        for (int t = 0; t < kSeasonTeamCount; ++t)
            n += Conference(t) == conference;
        return n;
    }

};

// ---------------------------------------------------------------------------
// The game box

TEST_F(BracketScreens, TheBoxShowsSeedsOnlyForNamedTeams)
{
    // The names are passed with team B first, while the scores and the seeds are passed with A
    // first. Seeds count from 0 and are shown from 1, so the last argument, 7, becomes "(8)"
    // before team B's name.
    ShBracketBox_SetGame("Tigers", "", "", "", 0, 1, 1, 0, 0x407f4040u, 0, 3, 7);
    const BracketBoxRecord* r = ShBracketBox_GetRecord();
    EXPECT_STREQ(r->teamB, "(8) Tigers");
    EXPECT_STREQ(r->teamA, "") << "an unknown team shows no seed";
    // A null name counts as an empty one. The record pointer from the first call is read again
    // below, so the box keeps one record and overwrites it.
    ShBracketBox_SetGame(nullptr, "Bears", "71", "64", 1, 0, 0, 1, 0, 1, 0, 15);
    EXPECT_STREQ(r->teamA, "(1) Bears");
    EXPECT_STREQ(r->teamB, "");
    EXPECT_STREQ(r->scoreA, "71");
    EXPECT_STREQ(r->scoreB, "64");
    EXPECT_EQ(r->played, 1);
    EXPECT_EQ(r->rightSide, 1);
    EXPECT_EQ(r->leftSide, 0);
}

TEST_F(BracketScreens, TheSelectorPulsesBetweenHalfAndFullAlpha)
{
    // Peak, mean and trough of the two pulses a second.
    EXPECT_EQ(ShBracketBox_GetSelectorAlpha(0.0f), 80u);
    // Two pulses a second make a period of 0.5 s, so 0.125 s is a quarter period (the peak) and
    // 0.375 s three quarters (the trough). The mean of 127 and 33 is 80, the value at time 0.
    EXPECT_EQ(ShBracketBox_GetSelectorAlpha(0.125f), 127u);
    EXPECT_EQ(ShBracketBox_GetSelectorAlpha(0.375f), 33u);
    for (int i = 0; i < 600; ++i) {
        // A pulse lasts 48.5 samples at this step, so successive pulses are sampled at different
        // phases. The 600 samples cover about six seconds.
        const uint32_t a = ShBracketBox_GetSelectorAlpha(float(i) / 97.0f);
        EXPECT_GE(a, 33u);
        EXPECT_LE(a, 128u);
    }
}

// ---------------------------------------------------------------------------
// Tables and bracket space

TEST_F(BracketScreens, ConferenceSizesDecideTheFirstLevelAndTheHeadings)
{
    // Levels count outward from the final and rounds count towards it, so level = 5 - round. Here
    // the first round with games is 3, which gives level 2.
    ShTournamentBracket_StartTournament(kEightTeamConference, 0);
    EXPECT_EQ(ShTournamentBracket_GetConferenceTeamCount(), 8);
    EXPECT_EQ(View().level, 2) << "rounds 0 to 2 of an 8-team bracket hold no games";
    EXPECT_EQ(View().round, 3);
    // Rounds are aligned at the final: round 5 is the last one in both kinds of bracket, however
    // late a small field begins.
    const struct {
        int round;
        const char* conference;
        const char* national;
    } kHeadings[] = {
        {0, "ROUND 1", "ROUND 1"},
        {1, "ROUND 2", "ROUND 2"},
        {2, "ROUND 1", "SWEET SIXTEEN"},
        {3, "QUARTER FINALS", "ELITE EIGHT"},
        {4, "SEMI FINALS", "FINAL FOUR"},
        {5, "CONFERENCE CHAMPIONSHIP", "NATIONAL CHAMPIONSHIP"},
    };
    for (const auto& h : kHeadings) {
        // Round and national flag are written straight into the view, so each row also shows that
        // the heading is worked out from the current state and not stored at the start.
        View().round = h.round;
        View().national = 0;
        EXPECT_STREQ(ShTournamentBracket_GetRoundName(), h.conference) << h.round;
        View().national = 1;
        EXPECT_STREQ(ShTournamentBracket_GetRoundName(), h.national) << h.round;
    }

    ShTournamentBracket_StartTournament(kTwelveTeamConference, 0);
    // One round earlier than the 8-team field, and so one level further out: 5 - 2 = 3.
    EXPECT_EQ(View().round, 2);
    EXPECT_EQ(View().level, 3);
    EXPECT_STREQ(ShTournamentBracket_GetRoundName(), "ROUND 1");
    EXPECT_EQ(ShTournamentBracket_GetConference(), kTwelveTeamConference);
    // A conference without a tournament reports 0 teams. The ids -1 and 32 lie just outside the
    // valid 0 to 31 and must report 0 as well.
    EXPECT_EQ(ShTournamentBracket_GetTeamCountOf(13), 0);
    EXPECT_EQ(ShTournamentBracket_GetTeamCountOf(16), 13);
    EXPECT_EQ(ShTournamentBracket_GetTeamCountOf(-1), 0);
    EXPECT_EQ(ShTournamentBracket_GetTeamCountOf(32), 0);

    ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    EXPECT_EQ(View().level, 5);
    EXPECT_EQ(View().national, 1);
    EXPECT_EQ(View().phase, BRACKET_PHASE_READY);
    EXPECT_EQ(View().decided, 0);
    // All 64 places are filled, so each of the 32 opening slots holds a game.
    EXPECT_EQ(ExistingGamesInRound(0), 32);
}

TEST_F(BracketScreens, GamesStandWhereTheirBranchLeads)
{
    // The national final stands at the origin and each level moves 1/6 outward, the lower half of
    // the indices to the left. From level 2 on, each index bit adds or takes a vertical offset
    // that shrinks by 0.45: 0.5, 0.225, 0.10125. Game 3 of level 3 is 0.5 + 0.225 = 0.725. A
    // conference final stands at x 0.5, its levels go left by 1/3 and the offsets halve: 0.5 +
    // 0.25 = 0.75.
    const struct {
        int national, level, index;
        float x, y;
    } kCases[] = {
        {1, 0, 0, 0.0f, 0.0f},
        {1, 1, 0, -1.0f / 6.0f, 0.0f},
        {1, 1, 1, 1.0f / 6.0f, 0.0f},
        {1, 2, 1, -2.0f / 6.0f, 0.5f},
        {1, 3, 3, -0.5f, 0.725f},
        {1, 5, 0, -5.0f / 6.0f, float(-0.5 - 0.225 - 0.10125 - 0.0455625)},
        {1, 5, 16, 5.0f / 6.0f, float(-0.5 - 0.225 - 0.10125 - 0.0455625)},
        {0, 0, 0, 0.5f, 0.0f},
        {0, 1, 0, 0.5f - 1.0f / 3.0f, -0.5f},
        {0, 2, 3, 0.5f - 2.0f / 3.0f, 0.75f},
    };
    for (const auto& c : kCases) {
        View().national = c.national;
        // 9 lies far outside bracket space, so an output left unwritten fails the comparison.
        float x = 9.0f, y = 9.0f;
        ShTournamentBracket_GetGamePosition(c.level, c.index, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-6) << c.national << " " << c.level << " " << c.index;
        EXPECT_NEAR(y, c.y, 1e-6) << c.national << " " << c.level << " " << c.index;
    }
}

TEST_F(BracketScreens, TheVenueFollowsTheRoundTheRegionAndTheYear)
{
    // -1 means that no fixed venue applies. Occasion 13 outweighs the round in the national
    // bracket: the rows for rounds 2 and 5 both give 29 with it.
    const struct {
        int national, conference, year, round, game, occasion, venue;
    } kCases[] = {
        {1, -1, 0, 0, 0, 6, 211},   {1, -1, 0, 0, 4, 6, 243},   {1, -1, 0, 0, 31, 6, 263},
        {1, -1, 1, 1, 2, 7, 242},   {1, -1, 2, 1, 15, 7, 90},   {1, -1, 0, 2, 5, 8, 161},
        {1, -1, 1, 3, 3, 9, 348},   {1, -1, 2, 4, 1, 10, 342},  {1, -1, 4, 5, 0, 12, 347},
        {1, -1, 0, 2, 5, 13, 29},   {1, -1, 0, 5, 0, 13, 29},   {0, 2, 0, 3, 0, 3, 348},
        {0, 6, 0, 3, 1, 3, -1},     {0, 6, 0, 4, 0, 4, 68},     {0, 0, 0, 5, 0, 5, -1},
        {0, 0, 0, 4, 0, 4, 2},      {0, 21, 0, 5, 0, 5, -1},    {0, 21, 0, 4, 0, 4, 224},
        {0, 13, 0, 3, 0, 3, -1},    {0, 31, 0, 3, 0, 3, 325},
    };
    // Without a bracket only the opening-round game has a site.
    View().national = 1;
    View().round = 0;
    View().game = 0;
    EXPECT_EQ(ShTournamentBracket_GetVenue(), -1);
    Settings_SetGameOccasion(13);
    EXPECT_EQ(ShTournamentBracket_GetVenue(), 29);
    // Occasion 13 is still set here, which shows that it gives a site to the national screen and
    // not to a conference's.
    View().national = 0;
    View().conference = 2;
    EXPECT_EQ(ShTournamentBracket_GetVenue(), -1);
    // The table rows need a bracket to exist; the checks above had to come before this call.
    Tourney_Init(64, 4, 6, 0, 1);
    for (const auto& c : kCases) {
        View().national = c.national;
        View().conference = c.conference;
        View().round = c.round;
        View().game = c.game;
        Season_SetYear(c.year);
        // Year and occasion are global settings, so each row sets both. An occasion 13 left
        // standing would turn the next national row into venue 29.
        Settings_SetGameOccasion(c.occasion);
        EXPECT_EQ(ShTournamentBracket_GetVenue(), c.venue)
            << c.national << " conf " << c.conference << " y" << c.year << " r" << c.round << " g" << c.game;
    }
}

// ---------------------------------------------------------------------------
// The cursor

TEST_F(BracketScreens, NationalCursorWrapsWithinItsHalfAndTurnsAtTheFinal)
{
    OpenNational();
    ASSERT_EQ(Top(), SCREEN_NATIONAL_BRACKET);
    // Level 5 is the opening round with 32 games: 0 to 15 form the left half and 16 to 31 the
    // right.
    ASSERT_EQ(View().level, 5);
    ASSERT_EQ(View().cursor, 0);
    Press(kUp);
    EXPECT_EQ(View().cursor, 15) << "up from the top of the left half wraps to its bottom";
    // The path keeps the branch left-aligned in six bits, as cursor << (6 - level). Game 15 of
    // level 5 gives 15 << 1 = 30.
    EXPECT_EQ(View().path, 15 << 1);
    Press(kDown);
    EXPECT_EQ(View().cursor, 0) << "down from the left half's last game stays in the left half";
    // Inward on the left half is to the right; the left goes outward again
    // along the same branch.
    Press(kUp);
    // One level inward halves the index: 15 >> 1 = 7.
    Press(kRight);
    EXPECT_EQ(View().level, 4);
    EXPECT_EQ(View().cursor, 7);
    // Games 14 and 15 both feed game 7. The remembered path picks 15, the game the cursor came
    // from.
    Press(kLeft);
    EXPECT_EQ(View().level, 5);
    EXPECT_EQ(View().cursor, 15);
    // From game 15 the cursor passes 7, 3, 1 and 0 of levels 4 to 1 and arrives at the final,
    // level 0.
    for (int i = 0; i < 5; ++i)
        Press(kRight);
    EXPECT_EQ(View().level, 0);
    Press(kRight);
    EXPECT_EQ(View().level, 1);
    EXPECT_EQ(View().cursor, 1) << "right from the final goes to the right semifinal";
    // On the right half the directions are mirrored, so left is the inward move and leads back to
    // the final. A second left then goes out to the left semifinal.
    Press(kLeft);
    EXPECT_EQ(View().level, 0);
    Press(kLeft);
    EXPECT_EQ(View().level, 1);
    EXPECT_EQ(View().cursor, 0);
    Press(kDown);
    EXPECT_EQ(View().cursor, 0) << "a semifinal's half holds only itself";
}

TEST_F(BracketScreens, ConferenceCursorRefusesLevelsWithoutGames)
{
    OpenConference(kEightTeamConference);
    ASSERT_EQ(Top(), SCREEN_CONF_BRACKET);
    ASSERT_EQ(View().level, 2);
    // The conference bracket has one side, with its final at the right, so left is outward for
    // every game. Level 3 would be round 2, which is empty here.
    Press(kLeft);
    EXPECT_EQ(View().level, 2) << "round 2 holds no game of an 8-team bracket";
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(View().level, 0);
    // Nothing lies beyond the final on this side, so the press leaves the cursor where it is,
    // unlike in the national bracket.
    Press(kRight);
    EXPECT_EQ(View().level, 0);
    Press(kLeft);
    EXPECT_EQ(View().level, 1);
    Press(kLeft);
    EXPECT_EQ(View().level, 2);
    // CIRCLE cycles the whole bracket and the single game (no regions here).
    Press(kCircle);
    EXPECT_EQ(View().viewMode, BRACKET_VIEW_GAME);
    Press(kCircle);
    EXPECT_EQ(View().viewMode, BRACKET_VIEW_WHOLE);
}

// ---------------------------------------------------------------------------
// Runs

TEST_F(BracketScreens, StartingTheRoundRunsItGameByGameAndCrossFinishesIt)
{
    OpenConference(kEightTeamConference);
    Press(kStart);
    ASSERT_EQ(Dialog_GetTopIndex(), 36) << "the season's round dialog";
    // The dialog opens on item 5, so the test has to move to item 0 before CROSS can start the
    // round.
    EXPECT_EQ(Dialog_GetCurrentItem(Dialog_GetTopHandle()), 5);
    EXPECT_STREQ(Dialog_GetShownText(Dialog_GetTopHandle(), 0), "Start Round");
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 0);
    Press(kCross);
    ASSERT_EQ(View().phase, BRACKET_PHASE_RUNNING);
    // The run was started for this round alone; the dialog's item for the rest of the tournament
    // sets this flag to 1.
    EXPECT_EQ(View().runToEnd, 0);
    // Long enough for at least one of the round's four games and too short for all of them, so
    // that CROSS still has games to finish.
    Idle(60);
    const int played = GamesPlayedInRound(3);
    EXPECT_GT(played, 0) << "a game a few frames";
    EXPECT_LT(played, ExistingGamesInRound(3));
    Press(kCross);
    EXPECT_EQ(GamesPlayedInRound(3), ExistingGamesInRound(3)) << "the rest of the round in one frame";
    EXPECT_EQ(View().phase, BRACKET_PHASE_READY);
    // Round 4 is next, and 5 - 4 = 1.
    EXPECT_EQ(View().level, 1) << "the cursor moves one level inward";
    EXPECT_EQ(GamesPlayedInRound(4), 0);
    EXPECT_EQ(View().decided, 1);
    EXPECT_EQ(Tourney_GetRound(), 4);
}

TEST_F(BracketScreens, AMarkedGameStopsTheRunAndOffersToStop)
{
    OpenConference(kEightTeamConference);
    // With the bracket ready, CROSS toggles the play mark of the game under the cursor. The cursor
    // starts at level 2, game 0, which is slot (3, 0).
    Press(kCross);
    const BracketSlot* marked = Tourney_GetSlot(3, 0);
    ASSERT_NE(marked, nullptr);
    ASSERT_TRUE(marked->flags & kBracketSlotPlayMark);
    ChooseRoundItem(0);
    Press(kCross);  // fast: straight to the marked game
    ASSERT_EQ(Dialog_GetTopIndex(), 12);
    EXPECT_EQ(Dialog_GetCurrentItem(Dialog_GetTopHandle()), 2) << "the cursor on stopping the run";
    EXPECT_EQ(Settings_GetGameOccasion(), 2) << "the first round of a conference without an earlier round";
    // Accepts the preselected item 2. The run pauses in front of the marked game, which stays
    // unplayed.
    Press(kCross);
    EXPECT_EQ(View().phase, BRACKET_PHASE_PAUSED);
    EXPECT_EQ(Tourney_GetGameState(3, 0), kTourneyGameUnplayed);
    Press(kStart);
    ASSERT_EQ(Dialog_GetTopIndex(), 36);
    EXPECT_STREQ(Dialog_GetShownText(Dialog_GetTopHandle(), 0), "Continue Round");
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 0);
    // The first CROSS takes "Continue Round" and the second speeds the run up, which brings it
    // straight back to the marked game.
    Press(kCross);
    Press(kCross);
    ASSERT_EQ(Dialog_GetTopIndex(), 12) << "the marked game is offered again";
    // The items of this dialog are 0 to play the game, 1 to simulate it and 2 to stop the run.
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 1);
    Press(kCross);
    EXPECT_EQ(Tourney_GetGameState(3, 0), kTourneyGamePlayed) << "simulated on the user's word";
}

TEST_F(BracketScreens, PlayingAMarkedGameWaitsForItsResult)
{
    OpenConference(kEightTeamConference);
    Press(kCross);
    ChooseRoundItem(0);
    Press(kCross);
    ASSERT_EQ(Dialog_GetTopIndex(), 12);
    const BracketSlot* slot = Tourney_GetSlot(3, 0);
    // Team A of a slot plays at home. Both ids are kept as the test needs them after the result
    // has been entered.
    const int home = slot->teamA, away = slot->teamB;
    Dialog_SetCurrentItem(Dialog_GetTopHandle(), 0);
    Press(kCross);
    EXPECT_EQ(FrontEnd_GetPresetHomeTeam(), home);
    EXPECT_EQ(FrontEnd_GetPresetAwayTeam(), away);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason);
    // This word tells the bracket, when it comes back, that the game played belonged to it. With 0
    // in its place a returning run pauses without a result.
    EXPECT_EQ(FrontEnd_GetTourneySlot(), kBracketGameSlotWord);
    EXPECT_EQ(View().resultPending, 1);
    // The frames of the fade out take nothing and move the run nowhere.
    Idle(10);
    EXPECT_EQ(View().resultPending, 1);
    EXPECT_EQ(View().game, 0);
    // The game ends and the bracket is the top screen again.
    Shell_ClearScreens(g_Shell);
    // The screens are cleared before and after the switch, so the bracket is rebuilt on an empty
    // front-end stack. The tournament is not started again: bracket and view have to survive the
    // game.
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
    Shell_GotoScreenNow(g_Shell, SCREEN_CONF_BRACKET);
    // The score goes into the game record, home score first, and not into the bracket slot. The
    // next frame copies it over, and 81 to 67 puts the away team out.
    Season_RecordScore(ShTournamentBracket_GetPlayedGame(), 81, 67);
    Frame(0);
    EXPECT_EQ(View().resultPending, 0);
    EXPECT_EQ(slot->scoreA, 81);
    EXPECT_EQ(slot->scoreB, 67);
    EXPECT_EQ(ShTournamentBracket_IsTeamAlive(away), 0);
    EXPECT_EQ(ShTournamentBracket_IsTeamAlive(home), 1);
}

TEST_F(BracketScreens, AGameBackWithoutAResultPausesTheRun)
{
    OpenConference(kEightTeamConference);
    View().phase = BRACKET_PHASE_RUNNING;
    View().resultPending = 1;
    // First case: a result is awaited, but the slot word names no bracket game.
    FrontEnd_SetTourneySlot(0);
    Frame(0);
    EXPECT_EQ(View().phase, BRACKET_PHASE_PAUSED);
    EXPECT_EQ(View().resultPending, 0);
    // The first case has paused the run and dropped the wait, so both are set again for the
    // second.
    View().phase = BRACKET_PHASE_RUNNING;
    View().resultPending = 1;
    FrontEnd_SetTourneySlot(kBracketGameSlotWord);
    // Second case: the word is the bracket's, but a home score of 255 counts as no result. The run
    // pauses here too, and the slot must not be marked as played.
    ShTournamentBracket_GetPlayedGame()->homeScore = 255;
    Frame(0);
    EXPECT_EQ(View().phase, BRACKET_PHASE_PAUSED);
    EXPECT_EQ(GamesPlayedInRound(3), 0);
}

TEST_F(BracketScreens, TheRestOfTheTournamentEndsWithAChampionAndStartGoesBack)
{
    // Phase 3 is the end of the year, which decides what START does once the tournament is over.
    FrontEnd_SetCareerPhase(3);
    OpenConference(kEightTeamConference);
    ChooseRoundItem(4);  // action 5 of the season's dialog
    EXPECT_EQ(View().runToEnd, 1);
    // One frame at a time, with a limit: a run that gets stuck ends in the ASSERT below instead of
    // hanging the test.
    for (int i = 0; i < 2000 && View().phase != BRACKET_PHASE_OVER; ++i)
        Frame(0);
    ASSERT_EQ(View().phase, BRACKET_PHASE_OVER);
    EXPECT_EQ(Tourney_GetGameState(5, 0), kTourneyGamePlayed);
    int alive = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t)
        alive += ShTournamentBracket_IsTeamAlive(t);
    // Four, two and one games put out seven of the eight teams. The count of 0 shows that the
    // champion's mark is cleared as well when the tournament ends.
    EXPECT_EQ(alive, 0);
    // Season mode at the year's end: only back.
    Press(kStart);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TITLE_MENU);
}

TEST_F(BracketScreens, TheEndOfALegacyYearAsksAndGoesToTheDepartingPlayers)
{
    FrontEnd_SetGameMode(kFrontEndModeLegacy);
    FrontEnd_SetCareerPhase(3);
    // The helper's own ASSERT ends the helper alone; this wrapper makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(ConfirmEndOfTournament(30));
    EXPECT_EQ(Top(), SCREEN_DEPARTING_PLAYERS);
    // Leaving at the end of the year releases the bracket, so nothing may use a slot pointer after
    // this step.
    EXPECT_EQ(g_TourneyBracket, nullptr);
    EXPECT_EQ(Dialog_GetTopIndex(), 14) << "the departing players' notice";
    // Answers the notice, so that the second half's START does not meet a dialog that is still
    // open.
    Press(kCross);

    // Before the year's end: the hub, with the next tournament pending (the
    // hub takes the pending start as it opens).
    // Three users' conferences counted, none listed: the hub stays in phase 2
    // and takes the pending start with the bracket's stored conference.
    FrontEnd_SetCareerPhase(2);
    // The hub's state outlives its screen. It is reset before the conference count is set, and
    // again at the end so that later tests do not see the count.
    TourneyHub_Reset();
    ShTournamentHub_SetConferenceCount(3);
    // Read beforehand, because confirming the dialog moves the index on by one.
    const int index = FrontEnd_GetTourneyIndex();
    ASSERT_NO_FATAL_FAILURE(ConfirmEndOfTournament(28));
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
    EXPECT_EQ(FrontEnd_GetTourneyIndex(), index + 1);
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 2);
    EXPECT_EQ(FrontEnd_GetTourneyStartPending(), 0);
    EXPECT_EQ(g_TourneyOption, kEightTeamConference);
    TourneyHub_Reset();
}

TEST_F(BracketScreens, TheUsersGamesAreMarkedAndCrossTogglesOnlyUnplayedGames)
{
    // The user's team in its own conference's bracket, when it has one.
    const int conference = Conference(kUserTeam);
    if (ShTournamentBracket_GetTeamCountOf(conference) == 0)
        GTEST_SKIP() << "the user's conference holds no tournament";
    FrontEnd_SetGameMode(kFrontEndModeTournament);
    OpenConference(conference);
    bool marked = false, inBracket = false;
    // Walks every slot of the six rounds, since the field may open at any of the early ones. Slots
    // without a game are passed over before their teams are looked at.
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < Tourney_GetGamesInRound(r); ++i)
            if (const BracketSlot* s = Tourney_GetSlot(r, i); s && Tourney_GetGameState(r, i) != 0)
                if (s->teamA == kUserTeam || s->teamB == kUserTeam) {
                    inBracket = true;
                    marked = marked || (s->flags & kBracketSlotPlayMark);
                }
    ASSERT_TRUE(inBracket) << "placed into the bracket";
    EXPECT_TRUE(marked) << "auto-mark marks the user's game while the round is ready";
    // The Legacy's user-only mode does not toggle marks.
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    // Converts the cursor to a slot: the round is 5 - level and the index is the cursor itself.
    // The flags are copied before CROSS because the slot pointer shows the live bracket.
    BracketSlot* slot = Tourney_GetSlot(5 - View().level, View().cursor);
    const uint8_t before = slot->flags;
    Press(kCross);
    EXPECT_EQ(slot->flags, before);
}

TEST_F(BracketScreens, FieldEditingSkipsTeamsInTheBracketAndOfOtherConferences)
{
    FrontEnd_SetGameMode(kFrontEndModeTournament);
    FrontEnd_SetUserTeam(0, 0);
    // SetUp registered one user; with the count at 0 in tournament mode the bracket opens with its
    // field open for editing.
    FrontEnd_SetUserCount(0);
    OpenConference(kTwelveTeamConference);
    ASSERT_EQ(View().fieldEditing, 1);
    BracketSlot* slot = Tourney_GetSlot(5 - View().level, View().cursor);
    // The team is used as an index into the season and roster tables below, so an empty place has
    // to stop the test here.
    ASSERT_NE(slot->teamA, kTourneyNoTeam);
    std::set<int> seen;
    // R1 steps the team under the cursor to the next eligible one. The loop ends early when a
    // press changes nothing, and 40 presses are its limit.
    for (int i = 0; i < 40; ++i) {
        const int before = slot->teamA;
        Press(kR1);
        const int after = slot->teamA;
        if (after == before)
            break;
        EXPECT_EQ(Conference(after), kTwelveTeamConference);
        EXPECT_EQ(std::strcmp(Roster_GetTeam(after)->shortName.Get(), Roster_GetTeam(before)->shortName.Get()) != 0,
                  true);
        seen.insert(after);
        // Counts the new team over the whole bracket. Two copies would mean that the step chose a
        // team that already had a place.
        int copies = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < Tourney_GetGamesInRound(r); ++g)
                if (Tourney_GetGameState(r, g) != 0) {
                    const BracketSlot* s = Tourney_GetSlot(r, g);
                    copies += (s->teamA == after) + (s->teamB == after);
                }
        EXPECT_EQ(copies, 1) << "a team stands in the bracket once";
    }
    // With 14 teams in the conference, for example, 2 would be spare. The set may then hold 3: the
    // two spares and the team first in the slot, which becomes eligible again once it is replaced.
    const int spare = TeamsOfConference(kTwelveTeamConference) - 12;
    EXPECT_EQ(int(seen.size()) <= spare + 1, true);
    if (spare == 0) {
        EXPECT_TRUE(seen.empty()) << "with no other eligible team the team stays";
    }
    // A run switches editing off.
    ChooseRoundItem(0);
    // Choosing the item does not close editing at once; the frame after it does.
    EXPECT_EQ(View().fieldEditing, 1);
    Frame(0);
    EXPECT_EQ(View().fieldEditing, 0);
}

TEST_F(BracketScreens, AUserTeamOutsideTheFieldTakesTheWeakestSeedsPlace)
{
    ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    int outside = -1;
    // Takes the first team without a place in the bracket; the loop stops as soon as one is found.
    for (int t = 0; t < kSeasonTeamCount && outside < 0; ++t)
        if (!Tourney_FindTeam(t))
            outside = t;
    ASSERT_GE(outside, 0);
    // The weakest seed of the field, kept from the user's second team.
    const BracketSlot* weakest = nullptr;
    bool weakestIsB = false;
    int second = -1;
    for (int i = 0; i < 32; ++i) {
        const BracketSlot* s = Tourney_GetSlot(0, i);
        for (int side = 0; side < 2; ++side) {
            const int seed = side ? s->seedB : s->seedA;
            // A higher number is a weaker seed. Both sides of all 32 games are compared, and the
            // test for null makes the first place looked at the starting value.
            if (!weakest || seed > (weakestIsB ? weakest->seedB : weakest->seedA)) {
                weakest = s;
                weakestIsB = side == 1;
            }
        }
    }
    ASSERT_NE(weakest, nullptr);
    second = weakestIsB ? weakest->teamB : weakest->teamA;
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserTeam(0, outside);
    // The holder of the weakest seed becomes the second user's team, so its place may not be given
    // away.
    FrontEnd_SetUserTeam(1, second);
    ShTournamentBracket_PlaceUserTeams();
    // The weakest seed is a user's own: the next weakest gives way.
    int placedSeed = -1;
    // Looks for the newcomer by team and notes the seed of its place; -1 remains if it was not
    // placed.
    for (int i = 0; i < 32; ++i) {
        const BracketSlot* s = Tourney_GetSlot(0, i);
        if (s->teamA == outside)
            placedSeed = s->seedA;
        if (s->teamB == outside)
            placedSeed = s->seedB;
    }
    // If the weakest seed is n, the newcomer has to stand at n - 1 and take over that seed number.
    // The second user's team keeps its own place.
    EXPECT_EQ(placedSeed, (weakestIsB ? weakest->seedB : weakest->seedA) - 1);
    EXPECT_EQ(weakestIsB ? weakest->teamB : weakest->teamA, second);
    EXPECT_EQ(ShTournamentBracket_IsTeamAlive(outside), 1);
    // Placing a team also gives it a tournament entry and marks it alive; changing the slot alone
    // would not be enough.
    EXPECT_NE(Tourney_FindTeamEntry(outside), nullptr);
    // Placed once only.
    ShTournamentBracket_PlaceUserTeams();
    int copies = 0;
    for (int i = 0; i < 32; ++i) {
        const BracketSlot* s = Tourney_GetSlot(0, i);
        copies += (s->teamA == outside) + (s->teamB == outside);
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(BracketScreens, OtherConferencesAreSimulatedButNotTheUsers)
{
    // Sets the walk back to the first conference; the calls after it take one conference at a
    // time.
    ShTournamentBracket_BeginSimulateRemaining();
    float progress = -1.0f;
    int done = 0, calls = 0;
    // The limit of 40 lies above the 32 calls expected, so a walk that fails to report its end
    // shows up as a wrong count and not as a hang.
    while (!done && calls < 40) {
        done = ShTournamentBracket_SimulateNextConference(&progress);
        ++calls;
        // Each call advances the bar by 1/32, whether or not the conference has a tournament:
        // after 8 calls it stands at 0.25.
        EXPECT_NEAR(progress, float(calls) / 32.0f, 1e-6);
    }
    EXPECT_EQ(calls, 32);
    // The last conference (31, ten teams) was simulated to its final.
    EXPECT_EQ(g_TourneyOption, 31);
    EXPECT_EQ(Tourney_GetGameState(5, 0), kTourneyGamePlayed);
    ShTournamentBracket_SimulateConference(13);
    EXPECT_EQ(g_TourneyOption, 31) << "a conference without a tournament builds nothing";
}

// ---------------------------------------------------------------------------
// A damaged restored state

TEST_F(BracketScreens, ADamagedRestoredStateIsBroughtBackIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row damages one value, often by the smallest step out of range: level 2 has games 0 to
    // 3, so cursor 4 is one too many, and round 3 has 32 >> 3 = 4 games, so game 4 is too.
    const struct {
        const char* what;
        void (*damage)(BracketViewState*);
    } kDamage[] = {
        {"level", [](BracketViewState* v) { v->level = 9; }},
        {"negative level", [](BracketViewState* v) { v->level = -3; }},
        {"cursor", [](BracketViewState* v) { v->level = 2, v->cursor = 4; }},
        {"path", [](BracketViewState* v) { v->path = 1 << 20; }},
        {"round", [](BracketViewState* v) { v->round = 77; }},
        {"game", [](BracketViewState* v) { v->round = 3, v->game = 4; }},
        {"negative game", [](BracketViewState* v) { v->game = -5; }},
        {"conference", [](BracketViewState* v) { v->conference = 32; }},
        {"zoom", [](BracketViewState* v) { v->zoom = std::numeric_limits<float>::infinity(); }},
        {"camera", [](BracketViewState* v) { v->cameraX = 3.0e30f; }},
    };
    for (const auto& d : kDamage) {
        ShTournamentBracket_ResetState();
        // Round and game start from 0 in each pass, so the row's own damage is what the check has
        // to find.
        View().round = 0;
        View().game = 0;
        d.damage(&View());
        // The check returns 1 when it had to mend something. The second call further down must
        // return 0, which proves that its repairs satisfy its own rules.
        EXPECT_EQ(ShTournamentBracket_CheckRestoredState(), 1) << d.what;
        const BracketViewState& v = View();
        EXPECT_GE(v.level, 0) << d.what;
        EXPECT_LE(v.level, 5) << d.what;
        EXPECT_GE(v.cursor, 0) << d.what;
        // The cursor's range depends on the level and the game's on the round, so the limits are
        // tested against the mended values.
        EXPECT_LT(v.cursor, 1 << v.level) << d.what;
        EXPECT_LT(v.path, 64) << d.what;
        EXPECT_GE(v.round, 0) << d.what;
        EXPECT_LE(v.round, 5) << d.what;
        EXPECT_GE(v.game, 0) << d.what;
        EXPECT_LT(v.game, 32 >> v.round) << d.what;
        EXPECT_GE(v.conference, -1) << d.what;
        EXPECT_LT(v.conference, 32) << d.what;
        // The camera row uses 3.0e30, which is finite, so a test for infinity and NaN would not
        // catch it; the camera needs a limit on its size.
        EXPECT_TRUE(std::isfinite(v.zoom) && std::fabs(v.cameraX) < 1000.0f) << d.what;
        EXPECT_EQ(ShTournamentBracket_CheckRestoredState(), 0) << d.what << ": mended once is whole";
    }
    (void)nan;
    // A whole record is left as it is.
    ShTournamentBracket_ResetState();
    // The largest values that still fit together: game 7 of level 3's eight, its path 7 << 3 = 56,
    // game 15 of round 1's sixteen, and conference 31.
    View().level = 3;
    View().cursor = 7;
    View().path = 7 << 3;
    View().round = 1;
    View().game = 15;
    View().conference = 31;
    EXPECT_EQ(ShTournamentBracket_CheckRestoredState(), 0);
    EXPECT_EQ(View().cursor, 7);
    EXPECT_EQ(View().game, 15);

    // The damaged record drawn and run after the restore stays in the
    // bracket: a national screen over it.
    ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    g_PlayInGame.played = 1;
    // The damage is done after the start, since starting a tournament sets the view's level and
    // round itself.
    View().level = 40;
    View().cursor = 1 << 30;
    View().round = 9;
    View().game = 12345;
    View().zoom = nan;
    ShTournamentBracket_CheckRestoredState();
    Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
    Idle(3);
    // The moves shift and halve the cursor and look up slots with it, so they are pressed to show
    // that the mended values serve as indices.
    Press(kUp);
    Press(kLeft);
    EXPECT_GE(ShTournamentBracket_GetVenue(), -1);
    EXPECT_EQ(Top(), SCREEN_NATIONAL_BRACKET);
}

TEST_F(BracketScreens, AFrontEndBlockWithADamagedBracketStateLoadsInRange)
{
    // The record is the block's last 116 bytes, little-endian words.
    std::vector<uint8_t> block(kSaveFrontEndSize, 0);
    // A whole record is written first and single words are then overwritten, so the rest of the
    // block stays valid.
    ShTournamentBracket_ResetState();
    Save_WriteFrontEndState(block.data());
    uint8_t* record = block.data() + kSaveFrontEndSize - kTournamentBracketStateSize;
    // Stores a word low byte first, whatever the byte order of the machine running the test.
    const auto put = [&](int offset, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            record[offset + i] = uint8_t(v >> (8 * i));
    };
    put(0, 0x7fffffffu);  // level
    put(4, 0xfffffff0u);  // cursor
    put(68, 6);           // round
    put(72, 0x01000000u); // game
    put(92, 0x80000000u); // conference
    put(20, 0x7fc00000u); // zoom: NaN
    // Reading the block mends the record by itself; no separate call to the check is made before
    // the values are compared.
    Save_ReadFrontEndState(block.data());
    const BracketViewState& v = View();
    // A level that is too large is held at the upper end, 5, while the other words fall back to a
    // default: the cursor, read as -16, becomes 0, round 6 becomes 0 and the conference becomes
    // -1.
    EXPECT_EQ(v.level, 5);
    EXPECT_EQ(v.cursor, 0);
    EXPECT_EQ(v.round, 0);
    EXPECT_EQ(v.game, 0);
    EXPECT_EQ(v.conference, -1);
    EXPECT_EQ(v.zoom, 1.0f);
    // The screen then draws, steps and tells its venue without leaving the
    // bracket's tables.
    ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    // Read a second time because starting the tournament has set the view anew.
    Save_ReadFrontEndState(block.data());
    Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
    Idle(40);
    Press(kDown);
    EXPECT_GE(ShTournamentBracket_GetVenue(), -1);
    EXPECT_EQ(Top(), SCREEN_NATIONAL_BRACKET);
}

TEST_F(BracketScreens, TheCameraEasesTowardsTheGameAndSettles)
{
    OpenNational();
    View().viewMode = BRACKET_VIEW_GAME;
    View().level = 5;
    View().cursor = 0;
    // With camera and velocity at rest, the first step depends on the distance to the target alone
    // and can be calculated exactly.
    View().cameraX = View().cameraY = 0.0f;
    View().velocityX = View().velocityY = 0.0f;
    View().zoom = 1.0f;
    float tx, ty;
    ShTournamentBracket_GetGamePosition(5, 0, &tx, &ty);
    ShTournamentBracket_StepCamera();
    // One step takes 0.6 * 0.2 = 0.12 of the distance as velocity and adds it to the position. The
    // target x is -5/6, so both become -0.1.
    EXPECT_NEAR(View().velocityX, tx * 0.6f * 0.2f, 1e-6);
    EXPECT_NEAR(View().cameraX, tx * 0.12f, 1e-6);
    EXPECT_NEAR(View().zoom, 1.3f, 1e-6) << "a zoom step is at most 0.3";
    EXPECT_EQ(View().zoomSettled, 0);
    EXPECT_EQ(View().cameraSettled, 0);
    // The zoom needs at least 24 steps from 1 to 8 at 0.3 a step, so 200 leave ample room for the
    // camera to settle.
    for (int i = 0; i < 200; ++i)
        ShTournamentBracket_StepCamera();
    EXPECT_EQ(View().zoomSettled, 1);
    EXPECT_EQ(View().cameraSettled, 1);
    EXPECT_NEAR(View().zoom, 8.0f, 0.002);
    // An exact comparison: once settled, the applied zoom is the zoom itself.
    EXPECT_EQ(View().zoomApplied, View().zoom);
    EXPECT_NEAR(View().cameraX, tx, 0.01);
}

TEST_F(BracketScreens, AnyOfCrossStartOrTriangleFinishesARunningRound)
{
    for (const uint32_t button : {kCross, kStart, kTriangle}) {
        // Names the button in any failure, since all three share the same checks.
        SCOPED_TRACE(button);
        OpenConference(kEightTeamConference);
        ChooseRoundItem(0);
        ASSERT_EQ(View().phase, BRACKET_PHASE_RUNNING);
        Press(button);
        EXPECT_EQ(GamesPlayedInRound(3), ExistingGamesInRound(3));
        EXPECT_EQ(View().phase, BRACKET_PHASE_READY);
        EXPECT_EQ(Top(), SCREEN_CONF_BRACKET) << "TRIANGLE does not leave while running";
        // Takes this pass's bracket off the stack, so the next button starts with a newly opened
        // one.
        Shell_BackNow(g_Shell);
    }
}

// ---------------------------------------------------------------------------
// Around the screens

TEST_F(BracketScreens, TheNationalBracketSendsTheUserToTheOpeningRoundFirst)
{
    // The opposite of what OpenNational sets up: with the opening-round game unplayed, the bracket
    // gives way to that game's screen.
    g_PlayInGame.played = 0;
    ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
}

TEST_F(BracketScreens, ANationalChampionOfAUserGoesToTheChampionship)
{
    // The first 60 is the user's team and the second is its score, so the user stands on side A
    // and loses by 60 to 70.
    UncoverAfterFinal(kUserTeam, 3, 60, 70);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_RECAP) << "the user's team lost the final";
    EXPECT_EQ(FrontEnd_GetRecapPending(), 0);
    // The same scores with the teams exchanged: the user now stands on side B and wins, so the
    // result depends on the winner and not on the side.
    UncoverAfterFinal(3, kUserTeam, 60, 70);
    EXPECT_EQ(Top(), SCREEN_CHAMPIONSHIP_RESULT);
    EXPECT_EQ(FrontEnd_GetRecapPending(), 0);
    // Nothing pending: the bracket stays.
    OpenNational();
    Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
    Shell_BackNow(g_Shell);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_NATIONAL_BRACKET);
}

} // namespace
