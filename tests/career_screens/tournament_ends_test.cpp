// The screens around the ends of a tournament on the default data set,
// driven from the pad: the opening-round game (161) with its dialog, its
// trip to the front end and its simulation, the national championship (162),
// the champion recap (165) and a damaged opening-round record restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/career_screens/ShTournamentEnds.h"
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
#include "Game/shell/ShellUtil.h"
#include "career_screens/post_season_fixture.h"
#include "support/game_screens_up.h"

namespace {

constexpr uint32_t kStart = 1u << 3, kTriangle = 1u << 12, kCross = 1u << 14;
// Set as user 0's team and also the base of the player index in the MVP case, so changing it moves
// that expected value too.
constexpr int kUserTeam = 60;
// Only takes the recap cases out of the national tournament. The conference name they expect comes
// from the winning team's own roster entry, so teams 3 and 60 need not belong to it.
constexpr int kConference = 4;

// Puts one user in front of a freshly started national tournament. The cases then edit the
// bracket, the coach records or g_PlayInGame directly and use the pad only for the step under
// test.
class TournamentEnds : public PostSeasonScreens {
protected:
    void SetUp() override
    {
        SetUpPostSeason(2024);
        FrontEnd_SetUserCount(1);
        FrontEnd_SetUserTeam(0, kUserTeam);
        FrontEnd_SetRecapPending(0);
        FrontEnd_SetUserSwitchLocked(0);
        // Fills g_PlayInGame with the two opening-round teams and raises g_TourneyNoRecord. The
        // first case checks exactly this and starts nothing itself.
        ShTournamentBracket_StartTournament(kBracketNoConference, 1);
    }
    void TearDown() override
    {
        // The tournament's start leaves this global raised, and only the bracket's update is seen
        // to clear it, so it is dropped here before the next case.
        g_TourneyNoRecord = 0;
        FrontEnd_SetTourneySlot(0);
        FrontEnd_SetUserSwitchLocked(0);
        PostSeasonScreens::TearDown();
    }
    // The post-season hub under the end screens, in the national (career
    // phase 3) or a conference's tournament (phase 2, one listed), with no
    // tournament start pending, so that it starts none of its own.
    static void OpenHub(bool national)
    {
        FrontEnd_SetCareerPhase(national ? 3 : 2);   // which sets a start pending
        // Has to follow the phase change, which raises the flag again. In the other order the hub
        // would find a start pending and could replace the final that a case has just written.
        FrontEnd_SetTourneyStartPending(0);
        // One listed conference with index 0 keeps the tournament index inside the list, so the
        // hub has a current conference in phase 2.
        ShTournamentHub_SetConferenceCount(1);
        FrontEnd_SetTourneyIndex(0);
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
    }
    // The hub, then the opening round over it.
    static void OpenOpeningRound()
    {
        // The hub goes down first because leaving the opening round must uncover it; the cases
        // check for it as the top screen afterwards.
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
        Shell_GotoScreenNow(g_Shell, SCREEN_OPENING_ROUND);
        Idle(40);
    }
    // The screen covered and uncovered, as after the front end's game.
    static void Uncover()
    {
        // Choosing to play leaves the modal stack current. Without switching back, the push and
        // pop below would work on that stack and the opening round would not be uncovered.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_BackNow(g_Shell);
        Idle(40);
    }
    static void AnswerDialog(int item)
    {
        // A fatal assertion in a helper returns from the helper only. The calling test runs on, so
        // its later checks may fail as well when no dialog was up.
        ASSERT_EQ(Dialog_GetTopIndex(), kOpeningRoundDialog);
        // Picks the item directly instead of moving to it, so the answer does not depend on where
        // the dialog's cursor starts. Only the confirmation goes through the pad.
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), item);
        Press(kCross);
    }
    static BracketSlot* Final(int teamA, int teamB, int scoreA, int scoreB)
    {
        // Writes into the live bracket, so one has to be built already; SetUp's start provides it.
        // The rounds before the final stay as they are.
        BracketSlot* final = Tourney_GetSlot(kTourneyFinalRound, 0);
        final->teamA = int16_t(teamA);
        final->teamB = int16_t(teamB);
        final->scoreA = uint16_t(scoreA);
        final->scoreB = uint16_t(scoreB);
        return final;
    }
    static std::string Name(int team, int form)
    {
        char text[64];
        // Asks the same function for names that the expected texts are built from: form 0 goes
        // into the recap sentence and form 2 into the championship's congratulation.
        TourneyMatchup_GetTeamName(text, int(sizeof text), team, form);
        return text;
    }
    // Reads one byte of the coach's record. In these cases 255 marks a coach whose team is out,
    // while 0 is the value they put there beforehand.
    static uint8_t NationalRound(int team) { return Coach_GetRecord(team)[kCoachNationalRound]; }

};

// ---------------------------------------------------------------------------
// The opening-round game

TEST_F(TournamentEnds, AStartedNationalTournamentSetsUpTheOpeningRound)
{
    const PlayInGame& g = g_PlayInGame;
    EXPECT_EQ(g.teams[0], Rpi_GetFieldTeam(63));
    EXPECT_EQ(g.teams[1], Rpi_GetFieldTeam(64));
    // The two equalities above would also hold if both sides gave the same bad number. These lines
    // rule out a negative home team and a team paired with itself.
    EXPECT_GE(g.teams[0], 0);
    EXPECT_NE(g.teams[0], g.teams[1]);
    // A score of -1 means there is no result yet, which keeps an unplayed game apart from a real
    // score of 0.
    EXPECT_EQ(g.scores[0], -1);
    EXPECT_EQ(g.scores[1], -1);
    EXPECT_EQ(g.played, 0);
    EXPECT_EQ(ShOpeningRound_IsPlayed(), 0);
    EXPECT_EQ(g_TourneyNoRecord, 1) << "the opening round counts for no tournament record";
}

TEST_F(TournamentEnds, TheWinnerTakesEntry63AndTheLosersCoachIsOut)
{
    struct Case {
        const char* what;
        int scoreA, scoreB;
        bool awayWins;
    };
    const Case cases[] = {
        {"home team wins", 80, 70, false},
        {"away team wins", 70, 80, true},
        {"a tie stays with the home team", 75, 75, false},
    };
    for (const Case& c : cases) {
        // Starts over for each case, because the previous pass left played at 1 and its scores in
        // g_PlayInGame.
        ShTournamentBracket_StartTournament(kBracketNoConference, 1);
        const int home = g_PlayInGame.teams[0], away = g_PlayInGame.teams[1];
        // Both bytes are zeroed so that a 255 can only come from this pass. With 75 to 75 the home
        // byte stays 0 and the away byte becomes 255.
        Coach_GetRecord(home)[kCoachNationalRound] = 0;
        Coach_GetRecord(away)[kCoachNationalRound] = 0;
        // The winner is carried in the team field of the record reached through entry 63. It
        // starts out naming the home team itself, so after 70 to 80 finding the away team there
        // proves a rewrite.
        Rpi_GetTeamRecord(home)->team = uint16_t(home);
        ShOpeningRound_ApplyResult(c.scoreA, c.scoreB);
        EXPECT_EQ(g_PlayInGame.played, 1) << c.what;
        EXPECT_EQ(g_PlayInGame.scores[0], c.scoreA) << c.what;
        EXPECT_EQ(g_PlayInGame.scores[1], c.scoreB) << c.what;
        EXPECT_EQ(Rpi_GetTeamRecord(Rpi_GetFieldTeam(63))->team, c.awayWins ? away : home) << c.what;
        EXPECT_EQ(NationalRound(c.awayWins ? home : away), 255) << c.what;
        EXPECT_EQ(NationalRound(c.awayWins ? away : home), 0) << c.what << ": the winner stays in";
        EXPECT_NE(Tourney_GetSlot(0, 0), nullptr) << c.what << ": the bracket is built anew";
        // After an away win the field still names the away team. The reset above comes only after
        // the next start, so without this line that start would run with the altered record.
        Rpi_GetTeamRecord(home)->team = uint16_t(home);
    }
}

TEST_F(TournamentEnds, CrossWithoutAResultAsksAndTriangleLeavesForTheHub)
{
    OpenOpeningRound();
    // The layers are looked up by name in the loaded screen description, so a renamed or missing
    // layer shows up here as a null pointer.
    for (const char* name : {"alogo", "hscore", "ateamlogobox", "hTeamColor", "aname", "hnickname"})
        EXPECT_NE(Shell_FindLayer(&g_ShOpeningRoundScreen, name), nullptr) << name;
    Press(kCross);
    ASSERT_EQ(Dialog_GetTopIndex(), kOpeningRoundDialog);
    // The dialog opens on the harmless choice, so a second CROSS pressed in haste neither plays
    // nor simulates the game.
    EXPECT_EQ(Dialog_GetCurrentItem(Dialog_GetTopHandle()), kOpeningRoundNothing);
    AnswerDialog(kOpeningRoundNothing);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_EQ(g_PlayInGame.played, 0) << "the third item does nothing";
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
    Press(kStart);
    EXPECT_EQ(Dialog_GetTopIndex(), kOpeningRoundDialog) << "START asks too";
    // Closed without an answer, so that the triangle press goes to the screen and not to the
    // dialog.
    Dialog_CloseAll();
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB) << "without a result the screen goes at once";
}

TEST_F(TournamentEnds, AGameBackWithoutAResultLeavesTheScoresAndAsksAgain)
{
    OpenOpeningRound();
    Press(kCross);
    AnswerDialog(kOpeningRoundPlay);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TEAM_PICK);
    EXPECT_EQ(ShellStack_GetCurrent(&g_Shell->stacks), SHELL_STACK_MODAL);
    // Raised while the game is away at the front end. The opening round looks for a result when it
    // is uncovered, and lowers the flag even if there was none.
    EXPECT_EQ(g_PlayInGame.resultPending, 1);
    EXPECT_EQ(Settings_GetGameOccasion(), kOpeningRoundGameOccasion);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason);
    ASSERT_NE(ShOpeningRound_GetGame(), nullptr);
    // A home score of 255 marks the game as unplayed. Uncovering the screen with this value still
    // there must leave the scores at -1.
    EXPECT_EQ(ShOpeningRound_GetGame()->homeScore, 255);

    // The game came back unplayed.
    Uncover();
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
    EXPECT_EQ(g_PlayInGame.resultPending, 0);
    EXPECT_EQ(g_PlayInGame.scores[0], -1);
    EXPECT_EQ(g_PlayInGame.played, 0);
    Press(kCross);
    EXPECT_EQ(Dialog_GetTopIndex(), kOpeningRoundDialog);
    AnswerDialog(kOpeningRoundPlay);
    Idle(40);

    // Now with a result: the away team won.
    const int away = g_PlayInGame.teams[1];
    // Writing both scores into the game record stands for a finished game. 61 to 64 makes the away
    // team the winner, which then has to appear behind field entry 63.
    ShOpeningRound_GetGame()->homeScore = 61;
    ShOpeningRound_GetGame()->awayScore = 64;
    Uncover();
    EXPECT_EQ(g_PlayInGame.played, 1);
    EXPECT_EQ(g_PlayInGame.scores[0], 61);
    EXPECT_EQ(g_PlayInGame.scores[1], 64);
    EXPECT_EQ(Rpi_GetTeamRecord(Rpi_GetFieldTeam(63))->team, away);
    // Changes the record after its result was taken. If the second uncovering read it again, the
    // home score would turn from 61 into 90 and the winner would change as well.
    ShOpeningRound_GetGame()->homeScore = 90;
    Uncover();
    EXPECT_EQ(g_PlayInGame.scores[0], 61) << "the result is applied once";
    Press(kCross);
    EXPECT_EQ(Dialog_GetTopIndex(), -1) << "with a result CROSS goes on to the hub";
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
}

TEST_F(TournamentEnds, ASimulatedOpeningRoundDecidesTheGame)
{
    OpenOpeningRound();
    Press(kCross);
    AnswerDialog(kOpeningRoundSimulate);
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
    EXPECT_EQ(g_PlayInGame.played, 1);
    // The simulated scores are not known in advance, so the case only asks for positive ones,
    // which excludes the -1 of a game without a result.
    EXPECT_GT(g_PlayInGame.scores[0], 0);
    EXPECT_GT(g_PlayInGame.scores[1], 0);
    // Equal scores fall to teams[1], the away team, in keeping with the rule that a tie stays with
    // the home team.
    const int loser = g_PlayInGame.scores[0] < g_PlayInGame.scores[1] ? g_PlayInGame.teams[0] : g_PlayInGame.teams[1];
    EXPECT_EQ(NationalRound(loser), 255);
    Idle(3);
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
}

TEST_F(TournamentEnds, TheNationalBracketWaitsForTheOpeningRound)
{
    // With played still 0 the bracket sends the user on to the opening round. Once a result is
    // applied, the same call stays on the bracket.
    Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
    ShOpeningRound_ApplyResult(70, 60);
    Shell_GotoScreenNow(g_Shell, SCREEN_NATIONAL_BRACKET);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_NATIONAL_BRACKET);
    EXPECT_EQ(g_TourneyNoRecord, 0) << "the bracket's update clears the no-record flag";
}

// ---------------------------------------------------------------------------
// The championship and the recap

TEST_F(TournamentEnds, TheChampionshipShowsTheFinalAndLocksTheUserSwitch)
{
    struct Case {
        int scoreA, scoreB;
        bool homeWins;
    };
    for (const Case& c : {Case{81, 77, true}, Case{60, 66, false}}) {
        // Written before the hub opens. OpenHub leaves no start pending, so the bracket with this
        // final survives until the championship screen reads it.
        Final(kUserTeam, 3, c.scoreA, c.scoreB);
        OpenHub(true);
        Shell_GotoScreenNow(g_Shell, SCREEN_CHAMPIONSHIP_RESULT);
        Idle(3);
        const TourneyMatchup* f = ShChampionship_GetFinal();
        EXPECT_EQ(f->teamA, kUserTeam);
        EXPECT_EQ(f->teamB, 3);
        EXPECT_EQ(f->scoreA, c.scoreA);
        EXPECT_EQ(f->scoreB, c.scoreB);
        // The winner follows from the scores: 60 to 66 gives team 3, and its nickname has to
        // appear in the subtitle.
        std::string nickname = Name(c.homeWins ? kUserTeam : 3, 2);
        ASSERT_FALSE(nickname.empty());
        // The subtitle is in capitals. Only a to z are shifted, so 'a' (97) becomes 'A' (65),
        // while spaces, digits and punctuation stay as they are.
        for (char& ch : nickname)
            ch = char(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        EXPECT_EQ(std::string(ShChampionship_GetSubtitle()), "CONGRATULATIONS " + nickname + "!");
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0) << "covered, the screen unlocks the switch";
        // Shows the screen again so that leaving it with CROSS is tested too. Covering and leaving
        // both have to end with the switch unlocked.
        Shell_BackNow(g_Shell);
        Idle(3);
        Press(kCross);
        Idle(40);
        EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
        EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
    }
}

TEST_F(TournamentEnds, TheRecapTextNamesTheChampionAndTheTournament)
{
    struct Case {
        const char* what;
        int conference;
        int teamA, teamB, scoreA, scoreB;
        int winner;
        bool user;
    };
    // The user's team is teamA in the national rows and teamB in the conference rows. With 3
    // against 60 at 70 to 80 the champion is 60, so the text has to follow the score, not the
    // position.
    const Case cases[] = {
        {"a user's national champion", kBracketNoConference, kUserTeam, 3, 80, 70, kUserTeam, true},
        {"another national champion", kBracketNoConference, kUserTeam, 3, 70, 80, 3, false},
        {"a user's conference champion", kConference, 3, kUserTeam, 70, 80, kUserTeam, true},
        {"another conference champion", kConference, 3, kUserTeam, 80, 70, 3, false},
    };
    for (const Case& c : cases) {
        // Conference and career phase are set to agree: no conference goes with phase 3, a
        // conference with phase 2.
        ShTournamentBracket_SetConference(c.conference);
        Final(c.teamA, c.teamB, c.scoreA, c.scoreB);
        const bool national = c.conference == kBracketNoConference;
        OpenHub(national);
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_RECAP);
        Idle(3);
        EXPECT_EQ(ShTournamentRecap_IsNational(), national ? 1 : 0) << c.what;
        const std::string tournament =
            national ? "ICBL" : std::string(Roster_GetConferenceName(Roster_GetTeam(c.winner)->conference)) + " Conference";
        std::string expected = Name(c.winner, 0) + " won the " + tournament + " Tournament.";
        // The greeting goes to a user who won either kind of tournament, the extra line only to a
        // national champion. Its two spaces after the exclamation mark are part of the compared
        // text.
        if (c.user)
            expected = "Congratulations!  " + expected;
        if (c.user && national)
            expected += "\nYour skills show you have what it takes to lead a championship team!";
        EXPECT_EQ(std::string(ShTournamentRecap_GetText()), expected) << c.what;
        Press(kTriangle);
        Idle(40);
        EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB) << c.what;
    }
}

TEST_F(TournamentEnds, TheRecapTakesTheTournamentMvpAndDrawsWithoutOne)
{
    Final(kUserTeam, 3, 80, 70);
    // 60 * 12 + 2 = 722, a player index that the recap must hand back unchanged.
    const int mvp = kUserTeam * 12 + 2;
    Awards_RecordTournamentMvp(mvp);
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_RECAP);
    Idle(3);
    EXPECT_EQ(ShTournamentRecap_GetMvp(), mvp);
    // The data set's description gives the recap its scrolling text box and
    // the card its layers.
    const ShellLayer* box = Shell_FindLayer(&g_ShTourneyRecapScreen, "textbox");
    // Fatal, because the next check reads through the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->textBox, nullptr);
    for (const char* name : {"portrait", "playername", "schoolYear", "recruitLogo", "conflogo", "teamcolor3"})
        EXPECT_NE(Shell_FindLayer(&g_ShTourneyRecapScreen, name), nullptr) << name;
    Shell_BackNow(g_Shell);
    // One index below zero and one of 1048576, far beyond the roster. For both the recap must
    // report -1, no MVP, and still run its frames.
    for (int bad : {-1, 1 << 20}) {
        Awards_RecordTournamentMvp(bad);
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_RECAP);
        Idle(3);
        EXPECT_EQ(ShTournamentRecap_GetMvp(), -1) << bad;
        Shell_BackNow(g_Shell);
    }
}

// ---------------------------------------------------------------------------
// A damaged record restored

TEST_F(TournamentEnds, ADamagedOpeningRoundRecordIsBroughtBackIntoRange)
{
    struct Case {
        const char* what;
        PlayInGame damaged;
        PlayInGame mended;
    };
    // A value out of range becomes the neutral one, not the nearest valid one: team 326 and score
    // 70000 turn into -1, and a flag of 200 turns into 0, not 1. Valid fields beside it stay, such
    // as played at 1 in the second row.
    const Case cases[] = {
        {"teams beyond the roster", {{326, -2}, {-1, -1}, 0, 0}, {{-1, -1}, {-1, -1}, 0, 0}},
        {"scores beyond a game", {{10, 20}, {-7, 70000}, 1, 0}, {{10, 20}, {-1, -1}, 1, 0}},
        {"flags beyond 1", {{10, 20}, {50, 60}, 200, -3}, {{10, 20}, {50, 60}, 0, 0}},
    };
    for (const Case& c : cases) {
        // The check mends the record in place, so it works on a copy. It returns 1 when it changed
        // something and 0 when there was nothing to mend.
        PlayInGame g = c.damaged;
        EXPECT_EQ(ShOpeningRound_CheckState(&g), 1) << c.what;
        EXPECT_EQ(g.teams[0], c.mended.teams[0]) << c.what;
        EXPECT_EQ(g.teams[1], c.mended.teams[1]) << c.what;
        EXPECT_EQ(g.scores[0], c.mended.scores[0]) << c.what;
        EXPECT_EQ(g.scores[1], c.mended.scores[1]) << c.what;
        EXPECT_EQ(g.played, c.mended.played) << c.what;
        EXPECT_EQ(g.resultPending, c.mended.resultPending) << c.what;
        EXPECT_EQ(ShOpeningRound_CheckState(&g), 0) << c.what << ": mended once is whole";
    }
    // Both ends of the team range are valid. Together with the rejected 326 above, this pins 325
    // as the last team index.
    PlayInGame whole = {{0, 325}, {-1, -1}, 0, 0};
    EXPECT_EQ(ShOpeningRound_CheckState(&whole), 0);
    EXPECT_EQ(ShOpeningRound_CheckState(nullptr), 0);
}

TEST_F(TournamentEnds, AFrontEndBlockWithADamagedOpeningRoundLoadsInRange)
{
    std::vector<uint8_t> block(kSaveFrontEndSize, 0);
    // Mixes bad fields with a good one: the score of 40 has to survive the load although both
    // teams and the played flag are reset.
    g_PlayInGame = {{30000, -5000}, {-1, 40}, 200, 0};
    Save_WriteFrontEndState(block.data());
    g_PlayInGame = {};
    // Raised before the load so that the 0 found afterwards must come from reading the block and
    // not from the cleared record.
    g_PlayInGame.resultPending = 1;
    Save_ReadFrontEndState(block.data());
    EXPECT_EQ(g_PlayInGame.teams[0], -1);
    EXPECT_EQ(g_PlayInGame.teams[1], -1);
    EXPECT_EQ(g_PlayInGame.scores[1], 40);
    EXPECT_EQ(g_PlayInGame.played, 0);
    EXPECT_EQ(g_PlayInGame.resultPending, 0) << "no game is out at the front end after a restore";
    // The screen draws the record, asks and simulates nothing for it.
    OpenOpeningRound();
    // With both teams at -1 the dialog still opens, but choosing the simulation has no game to
    // decide, so played stays 0.
    Press(kCross);
    AnswerDialog(kOpeningRoundSimulate);
    EXPECT_EQ(g_PlayInGame.played, 0);
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
}

} // namespace
