// The mode manager: the reset record's answers that every game reads, the
// record counts, the day's flow, simulated days by quick result, seeding and
// the playoff rounds, and the questions before a mode starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ai/Legacy/Mode.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/presentation/SeasonHelpers.h"
#include "Game/shell/ShellTypes.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Shares the mode's global state between tests, so each test starts from a reset record and leaves
// one behind. The helpers write teams, schedule entries and scores straight into that record, and
// the tests then drive the day flow, the playoffs or the start questions and read the results back
// through the Mode queries.
class Mode : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        // The roster has to be in place first, because Mode_Reset also clears the injuries and
        // season lines of its players and teams. The fixed seed comes last, so the random draws in
        // a test body start from the same state on each run.
        DefaultRosterTest::SetUp();
        Mode_Reset();
        ZkRandom_SeedGlobal(5);
    }
    void TearDown() override
    {
        // The mode is reset while the roster still exists. The message box is a global callback,
        // so a hook installed by one test would otherwise answer the questions of the next.
        Mode_Reset();
        Mode_SetMessageBox(nullptr);
        DefaultRosterTest::TearDown();
    }
    // A mode of the type with the roster's first teams in its first slots.
    static void StartMode(int type, int teams)
    {
        Mode_SetType(type);
        // Slot s holds roster team s, which lets the tests use one number for both. Slots from
        // teams upwards are not touched, so they are empty after a reset.
        for (int s = 0; s < teams; ++s)
            Mode_SetTeam(s, Roster_GetTeam(s));
    }
    static void SetGame(int day, int game, int state, int home, int away)
    {
        // Byte 0 is the state, byte 1 the home slot and byte 2 the away slot. These are slots of
        // the mode, not roster indexes. The values are narrowed to a byte, so a negative slot
        // can't be stored here.
        ModeScheduleGame e = {uint8_t(state), uint8_t(home), uint8_t(away), 1, 2, 3, 4, 5};
        Mode_SetScheduleGame(day, game, &e);
    }
    static void SetScore(int day, int game, int home, int away)
    {
        // Writes period 0 and leaves the other periods as they are. A side's score is the sum of
        // its periods, so points set earlier in another period still count.
        Mode_SetHomePeriodScore(day, game, 0, home);
        Mode_SetAwayPeriodScore(day, game, 0, away);
    }
    static int State(int day, int game) { return Mode_GetScheduleGame(day, game)[0]; }
};

// Every query of the reset record, as the lineups, the arena, the
// presentation and the front end see it.
TEST_F(Mode, TheResetRecordAnswersEveryQuery)
{
    EXPECT_EQ(Mode_GetType(), 0);
    EXPECT_EQ(Mode_GetCurrentDay(), 0);
    EXPECT_EQ(Mode_GetCurrentGame(), 0);
    EXPECT_EQ(Mode_GetLastDay(), 0);
    EXPECT_EQ(Mode_GetStatus(), 0);
    // The pairs take the first entry, then 30/59, then one step past each of those numbers, and a
    // negative day. Each must still give eight readable bytes, so a caller can read the entry
    // without a null check.
    for (auto [day, game] : {std::pair{0, 0}, {30, 59}, {31, 0}, {0, 60}, {-1, 3}}) {
        const uint8_t* e = Mode_GetScheduleGame(day, game);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e[0], kModeGameEndOfDay);
        for (int b = 1; b < 8; ++b)
            EXPECT_EQ(e[b], 0) << "byte " << b;
        EXPECT_EQ(Mode_GetGameHomeSlot(day, game), 0);
        EXPECT_EQ(Mode_GetGameAwaySlot(day, game), 0);
        // The zeroed bytes name slot 0 on both sides, and slot 0 has no team yet. A valid slot
        // number therefore doesn't promise a team.
        EXPECT_EQ(Mode_GetGameHomeTeam(day, game), nullptr);
        EXPECT_EQ(Mode_GetHomeScore(day, game) + Mode_GetAwayScore(day, game), 0);
        // The winner is given as a slot. At 0 to 0 the away side wins the comparison, and its slot
        // byte is 0 here, so this 0 doesn't mean "no winner".
        EXPECT_EQ(Mode_GetGameWinner(day, game), 0);
        EXPECT_EQ(Mode_GetGameMode(day, game), 2);
        EXPECT_EQ(Mode_IsUserGame(day, game), 0);
    }
    EXPECT_EQ(Mode_GetParticipantCount(), Roster_GetTeamCount());
    for (int t = 0; t < Roster_GetTeamCount(); ++t)
        ASSERT_EQ(Mode_FindTeamSlot(Roster_GetTeam(t)), -1) << "team " << t;
    // Mode_FindTeamSlot answers -1 for a team outside the mode, so the slot queries must take -1
    // as well and give a null team and zero counts.
    for (int s : {0, 33, 34, -1}) {
        EXPECT_EQ(Mode_GetTeam(s), nullptr);
        EXPECT_EQ(Mode_CountWins(s) + Mode_CountLosses(s) + Mode_CountTies(s), 0);
        EXPECT_EQ(Mode_CountDayWins(s, 0), 0);
        // With no games on the day, 0 wins are not more than half of 0 games, so an empty day has
        // no series winner.
        EXPECT_EQ(Mode_IsSeriesWon(s, 0), 0);
    }
    EXPECT_EQ(Mode_GetDayGameCount(0), 0);
    EXPECT_EQ(Mode_FindTeamGame(Roster_GetTeam(0), 0), kModeNoGame);
    EXPECT_EQ(Mode_FindTeamGame(Roster_GetTeam(0), 31), kModeNoGame);
    for (int seed = 0; seed < kModeSeeds; ++seed)
        EXPECT_EQ(Mode_GetSeedSlot(seed), -1);
    EXPECT_EQ(Mode_GetGameStarKind(0, 0, 0), 0);
    // An unset star line points at the player of save slot 0, not at null. The kind of 0 is what
    // tells it from a filled one.
    EXPECT_EQ(Mode_GetGameStarPlayer(0, 7, 4), Save_GetSlotPlayer(0));
    EXPECT_EQ(g_GameSettings.OptHomeRosterTrades, 1);
    EXPECT_EQ(g_GameSettings.OptAwayRosterTrades, 1);
    EXPECT_EQ(Mode_GetPlayoffRoundName(4), std::string());
    EXPECT_EQ(Mode_GetPlayoffRoundName(2), std::string("Playoffs - Conference Finals"));

    // In mode None the flow has nothing to play: advancing finishes it.
    Mode_AdvanceGame();
    EXPECT_EQ(Mode_GetStatus(), kModeFinished);
}

TEST_F(Mode, TheResetClearsSeasonLinesAndInjuries)
{
    // The reset clears what belongs to a season and keeps what belongs to a career. Each field
    // gets a nonzero value first, and the trade option its opposite value, so a field the reset
    // missed would show.
    PlayerRecord* p = Save_GetSlotPlayer(50);
    p->injuryType = 3;
    p->injuryDuration = 8;
    p->seasonStats.counters[PlayerStatLine::kPoints] = 40;
    p->careerStats.counters[PlayerStatLine::kPoints] = 400;
    Roster_GetTeam(4)->seasonStats.counters[TeamStatLine::kWins] = 9;
    g_GameSettings.OptHomeRosterTrades = 0;
    Mode_SetType(kModeSeason);
    Mode_Reset();
    EXPECT_EQ(p->injuryType, 0);
    EXPECT_EQ(p->injuryDuration, 0);
    EXPECT_EQ(p->seasonStats.counters[PlayerStatLine::kPoints], 0);
    // The career line is the one record here that must outlive the reset.
    EXPECT_EQ(p->careerStats.counters[PlayerStatLine::kPoints], 400);
    EXPECT_EQ(Roster_GetTeam(4)->seasonStats.counters[TeamStatLine::kWins], 0);
    EXPECT_EQ(g_GameSettings.OptHomeRosterTrades, 1);
    EXPECT_EQ(Mode_GetType(), 0);
}

// The participant list the presentation's injury step walks: the mode's
// leading teams, and in mode None the roster's count over empty slots.
TEST_F(Mode, TheParticipantListHoldsTheSlotsTeams)
{
    ModeParticipantList list;
    Mode_GetParticipants(&list);
    // The count can be above zero while the entries are null, so code that walks the list by count
    // has to check each team.
    EXPECT_EQ(list.count, Roster_GetTeamCount() < kModeSlots ? Roster_GetTeamCount() : kModeSlots);
    for (TeamRecord* t : list.teams)
        EXPECT_EQ(t, nullptr);
    StartMode(kModeSeason, 4);
    Mode_GetParticipants(&list);
    ASSERT_EQ(list.count, 4);
    for (int s = 0; s < kModeSlots; ++s)
        EXPECT_EQ(list.teams[s], s < 4 ? Roster_GetTeam(s) : nullptr) << s;

    PlayerRecord* hurt = Team_GetFirstPlayer(Roster_GetTeam(1));
    hurt->injuryType = 5;
    hurt->injuryDuration = 2;
    // A null list is accepted and heals nobody, so the duration is still 2.
    Mode_AdvanceInjuries(nullptr);
    EXPECT_EQ(hurt->injuryDuration, 2);
    // Each call takes one off the duration: 2, then 1, then 0. At 0 the type is cleared too, which
    // matters because the quick result keeps a player out by his injury type.
    Mode_AdvanceInjuries(&list);
    Mode_AdvanceInjuries(&list);
    EXPECT_EQ(hurt->injuryDuration, 0);
    EXPECT_EQ(hurt->injuryType, 0);
}

// The arena's postseason floor logos: the playoff and franchise-postseason
// types only, the final on day 28.
TEST_F(Mode, PostseasonRoundsAndTheFinalByTypeAndDay)
{
    // Round and final exclude each other: on day 28 a playoff type answers 0 for the round and 1
    // for the final, and on day 29 it is a round again. Type 7 is called a Franchise by
    // Mode_ConfirmStart, yet it has neither here.
    const struct {
        int type, day, round, final;
    } cases[] = {
        {kModeNone, 28, 0, 0},       {kModeTournament, 28, 0, 0}, {kModeSeason, 3, 0, 0},
        {kModePlayoff, 0, 1, 0},     {kModePlayoff, 27, 1, 0},    {kModePlayoff, 28, 0, 1},
        {kModePlayoff, 29, 1, 0},    {7, 28, 0, 0},               {kModeFranchisePlayoff, 25, 1, 0},
        {kModeFranchisePlayoff, 28, 0, 1},
    };
    for (const auto& c : cases) {
        Mode_SetType(c.type);
        Mode_SetCurrentDay(c.day);
        EXPECT_EQ(Mode_IsPostseasonRound(), c.round) << c.type << " day " << c.day;
        EXPECT_EQ(Mode_IsPostseasonFinal(), c.final) << c.type << " day " << c.day;
    }
}

// Equal period sums: a tie in the counts, the away side for the winner.
TEST_F(Mode, RecordCountsAndTheWinner)
{
    StartMode(kModeSeason, 3);
    SetGame(0, 0, kModeGamePlayed, 0, 1);
    SetScore(0, 0, 50, 50);
    SetGame(0, 1, kModeGamePlayed, 1, 2);
    // The home side scores in two periods, 30 in period 0 and 41 in period 3. The SetScore below
    // writes the same 30 again and leaves the 41, which gives 71.
    Mode_SetHomePeriodScore(0, 1, 0, 30);
    Mode_SetHomePeriodScore(0, 1, 3, 41);
    SetScore(0, 1, 30, 70);   // 71 at home against 70
    SetGame(0, 2, kModeGameToSimulate, 0, 2);
    SetScore(0, 2, 90, 10);   // not played: counts for nothing
    SetGame(1, 0, kModeGamePlayed, 2, 0);
    SetScore(1, 0, 60, 80);
    SetGame(1, 1, kModeGameEndOfDay, 0, 0);
    SetGame(1, 2, kModeGamePlayed, 0, 1);   // beyond the day's end
    SetScore(1, 2, 99, 1);

    EXPECT_EQ(Mode_GetGameWinner(0, 0), 1);
    EXPECT_EQ(Mode_GetHomeScore(0, 1), 71);
    EXPECT_EQ(Mode_GetGameWinner(0, 1), 1);
    // Games are counted up to the end-of-day entry, whatever their state, so the unplayed third
    // game is included. On day 1 the end entry sits at index 1 and hides the game behind it.
    EXPECT_EQ(Mode_GetDayGameCount(0), 3);
    EXPECT_EQ(Mode_GetDayGameCount(1), 1);
    struct Counts {
        int slot, wins, losses, ties;
        float record, differential;
    };
    // The record score is wins less losses plus half a point for each tie: slot 0 has 1 - 0 + 0.5
    // = 1.5. Slot 2 lost by 1 and by 20, which gives -2 and a differential of -21.
    for (const Counts& c : {Counts{0, 1, 0, 1, 1.5f, 20}, Counts{1, 1, 0, 1, 1.5f, 1}, Counts{2, 0, 2, 0, -2.0f, -21}}) {
        EXPECT_EQ(Mode_CountWins(c.slot), c.wins) << "slot " << c.slot;
        EXPECT_EQ(Mode_CountLosses(c.slot), c.losses) << "slot " << c.slot;
        EXPECT_EQ(Mode_CountTies(c.slot), c.ties) << "slot " << c.slot;
        EXPECT_FLOAT_EQ(Mode_GetRecordScore(c.slot), c.record) << "slot " << c.slot;
        EXPECT_FLOAT_EQ(Mode_GetPointDifferential(c.slot), c.differential) << "slot " << c.slot;
    }
    // The 9s are values no result can have here, so they show that both outputs are written. Each
    // side gets wins less losses plus half its ties against the other: a tie gives 0.5 to both, a
    // win 1 and -1.
    float a = 9, b = 9;
    Mode_GetHeadToHead(0, 1, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Mode_GetHeadToHead(0, 2, &a, &b);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, -1.0f);
    EXPECT_EQ(Mode_CountDayWins(1, 0), 1);
    EXPECT_EQ(Mode_IsSeriesWon(1, 0), 0);   // one of two games is not more than half
    EXPECT_EQ(Mode_IsSeriesWon(0, 1), 1);
    // Slot 0 has games 0 and 2 on this day. Game 0 is already played, so the search passes it and
    // returns 2, the one still open.
    EXPECT_EQ(Mode_FindTeamGame(Roster_GetTeam(0), 0), 2);
    EXPECT_EQ(Mode_FindTeamGame(Roster_GetTeam(1), 1), kModeNoGame);
    EXPECT_EQ(Mode_CountActiveSlots(), 3);

    // Seeding: record first, then the head-to-head (0 beat 2).
    EXPECT_EQ(Mode_CompareSeeding(0, 2), 1);
    EXPECT_EQ(Mode_CompareSeeding(2, 0), 0);
    // 0 and 1 tie on record and head to head; by conference games, then
    // the margin (0's is better).
    EXPECT_EQ(Mode_CompareSeeding(0, 1) + Mode_CompareSeeding(1, 0), 1);
    // The conference scores depend on the divisions, which this test doesn't set. The margin, 20
    // against 1, is checked just when those scores are equal.
    if (Mode_GetConferenceRecordScore(0) == Mode_GetConferenceRecordScore(1)) {
        EXPECT_EQ(Mode_CompareSeeding(0, 1), 1);
    }
}

// Who plays a game: by its state, the user flags and the side flags.
TEST_F(Mode, AGamesStateSaysWhoPlaysIt)
{
    StartMode(kModeSeason, 2);
    // Slot 1 is the one user slot, so a case has a user's team in it when home or away is 1.
    Mode_SetUserSlot(1, 1);
    // Mode 1 is a game to play, 2 one to simulate and 3 one already played. For an undecided game
    // the user slots give the mode, while userGame also needs the flag of the side the user's team
    // is on. With slot 1 away, sides 0/1 give 1 and sides 1/0 give 0.
    struct Case {
        int state, home, away, homeSide, awaySide, mode, userGame, toggled;
    };
    const Case cases[] = {
        {kModeGameUndecided, 0, 1, 0, 1, 1, 1, kModeGameToSimulate},
        {kModeGameUndecided, 0, 1, 1, 0, 1, 0, kModeGameToSimulate},
        {kModeGameUndecided, 0, 0, 1, 1, 2, 0, kModeGameToPlay},
        {kModeGameToPlay, 0, 0, 0, 0, 1, 1, kModeGameToSimulate},
        {kModeGameToSimulate, 0, 1, 1, 1, 2, 0, kModeGameToPlay},
        {kModeGamePlayed, 0, 1, 1, 1, 3, 0, kModeGamePlayed},
        {kModeGameMarkedSimulated, 1, 0, 0, 0, 1, 0, kModeGameMarkedPlayed},
        {kModeGameMarkedSimulated, 0, 0, 0, 0, 2, 0, kModeGameMarkedPlayed},
        {kModeGameMarkedPlayed, 0, 0, 0, 0, 2, 1, kModeGameMarkedSimulated},
        {kModeGameNone, 0, 1, 1, 1, 2, 0, kModeGameNone},
    };
    for (const Case& c : cases) {
        SetGame(2, 0, c.state, c.home, c.away);
        Mode_SetGameHomeUser(2, 0, c.homeSide);
        Mode_SetGameAwayUser(2, 0, c.awaySide);
        EXPECT_EQ(Mode_GetGameMode(2, 0), c.mode) << "state " << c.state;
        EXPECT_EQ(Mode_IsUserGame(2, 0), c.userGame) << "state " << c.state << " sides " << c.homeSide;
        // The toggle comes after both queries because it rewrites the state they read. An
        // undecided game turns into the opposite of its current mode: mode 1 becomes to-simulate,
        // mode 2 becomes to-play. Played and empty entries keep their state.
        Mode_ToggleGamePlay(2, 0);
        EXPECT_EQ(State(2, 0), c.toggled) << "state " << c.state;
    }
    // In the franchise types only the user's games change, and day 15's
    // first game.
    Mode_SetType(5);
    SetGame(3, 0, kModeGameToPlay, 0, 0);
    Mode_ToggleGamePlay(3, 0);
    EXPECT_EQ(State(3, 0), kModeGameToPlay);
    SetGame(3, 0, kModeGameToPlay, 0, 1);
    Mode_ToggleGamePlay(3, 0);
    EXPECT_EQ(State(3, 0), kModeGameToSimulate);
    SetGame(15, 0, kModeGameToPlay, 0, 0);
    Mode_ToggleGamePlay(15, 0);
    EXPECT_EQ(State(15, 0), kModeGameToSimulate);
}

// The current game moves along a day's row, then to the next day; the mode
// ends where no day follows.
TEST_F(Mode, AdvancingWalksTheScheduleToItsEnd)
{
    StartMode(kModeSeason, 2);
    SetGame(0, 0, kModeGameToSimulate, 0, 1);
    SetGame(0, 1, kModeGameToSimulate, 1, 0);
    SetGame(1, 0, kModeGameToSimulate, 0, 1);
    // Each row is day, game and status after one step. Day 0 has two games, so the second step
    // moves to day 1. The third step leaves the current game at 1, which is the end-of-day entry
    // after the day's single game.
    const int expected[][3] = {{0, 1, kModeInProgress}, {1, 0, kModeInProgress}, {1, 1, kModeFinished}};
    for (const auto& e : expected) {
        Mode_AdvanceGame();
        EXPECT_EQ(Mode_GetCurrentDay(), e[0]);
        EXPECT_EQ(Mode_GetCurrentGame(), e[1]);
        EXPECT_EQ(Mode_GetStatus(), e[2]);
    }
    // Advancing a finished mode must change nothing, so a repeated call can't run past the
    // schedule.
    Mode_AdvanceGame();
    EXPECT_EQ(Mode_GetCurrentDay(), 1);
    EXPECT_EQ(Mode_GetStatus(), kModeFinished);
}

// A simulated day: every open game is settled by quick result, the marked
// and empty ones stay, and the first game heals the participants.
TEST_F(Mode, ADayIsSimulatedByQuickResult)
{
    StartMode(kModeSeason, 4);
    SetGame(4, 0, kModeGameUndecided, 0, 1);
    SetGame(4, 1, kModeGameMarkedPlayed, 2, 3);
    SetGame(4, 2, kModeGameNone, 2, 3);
    SetGame(4, 3, kModeGameToSimulate, 3, 2);
    TeamRecord* team = Roster_GetTeam(2);
    PlayerRecord* hurt = Team_GetFirstPlayer(team);
    hurt->injuryType = 5;
    hurt->injuryDuration = 1;
    PlayerRecord* longer = Team_GetNextPlayer(team, hurt);
    // A second, longer injury shows how often the day heals. Two games are settled below, but 4
    // becomes 3 and not 2, so healing goes by the day and not by the game.
    longer->injuryType = 6;
    longer->injuryDuration = 4;
    // The current game is moved off 0, so the 0 expected afterwards shows that simulating the day
    // puts it back.
    Mode_SetCurrentGame(3);

    Mode_SimulateDay(4);
    EXPECT_EQ(hurt->injuryDuration, 0);
    EXPECT_EQ(hurt->injuryType, 0);
    EXPECT_EQ(longer->injuryDuration, 3);
    for (int g : {0, 3}) {
        EXPECT_EQ(State(4, g), kModeGamePlayed);
        EXPECT_GT(Mode_GetHomeScore(4, g), 0);
        EXPECT_NE(Mode_GetHomeScore(4, g), Mode_GetAwayScore(4, g));
    }
    EXPECT_EQ(State(4, 1), kModeGameMarkedPlayed);
    EXPECT_EQ(State(4, 2), kModeGameNone);
    EXPECT_EQ(Mode_GetHomeScore(4, 1) + Mode_GetAwayScore(4, 1), 0);
    EXPECT_EQ(Mode_GetCurrentGame(), 0);
    EXPECT_EQ(Mode_GetStatus(), kModeInProgress);
    // Slots 0 and 1 met in one settled game, so exactly one of them has a win. A level result
    // would count as a tie and give 0.
    EXPECT_EQ(Mode_CountWins(0) + Mode_CountWins(1), 1);
    EXPECT_NE(Mode_GetGameStarKind(0, 0, 0), 0);

    // Up to the first game a user plays.
    Mode_SetUserSlot(1, 1);
    SetGame(5, 0, kModeGameToSimulate, 2, 3);
    SetGame(5, 1, kModeGameToPlay, 0, 1);
    SetGame(5, 2, kModeGameToSimulate, 2, 3);
    // The result is the index of the game that stopped the run. Game 0 is settled on the way, and
    // game 2 stays open although no user is in it, because it comes after the stop.
    EXPECT_EQ(Mode_SimulateDayUntilUserGame(5), 1);
    EXPECT_EQ(State(5, 0), kModeGamePlayed);
    EXPECT_EQ(State(5, 2), kModeGameToSimulate);
}

// The one user's controller takes the side his team plays.
TEST_F(Mode, StartingTheCurrentGameSetsUpTheTeams)
{
    StartMode(kModeSeason, 2);
    SetGame(0, 0, kModeGameToPlay, 1, 0);
    EXPECT_EQ(Mode_StartCurrentGame(0, 3), 1);   // no user: controllers to choose
    EXPECT_EQ(Settings_GetHomeTeam(), Roster_GetTeam(1));
    EXPECT_EQ(Settings_GetAwayTeam(), Roster_GetTeam(0));
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason);
    Mode_SetUserSlot(0, 1);
    // One user is set, but -1 names no controller to give him, so the controllers still have to be
    // chosen.
    EXPECT_EQ(Mode_StartCurrentGame(0, -1), 1);
    // With one user and a controller the call can assign it and returns 0. Slot 0 is the away side
    // of this game, so controller 3 gets side 2. The other controllers stay at 0.
    EXPECT_EQ(Mode_StartCurrentGame(0, 3), 0);
    EXPECT_EQ(Settings_GetControllerSide(3), 2);
    EXPECT_EQ(Settings_GetControllerSide(0), 0);
    Mode_SetUserSlot(1, 1);
    // With two users one controller can't stand for both, so the choice is needed again, and the
    // side given to controller 3 before is taken back.
    EXPECT_EQ(Mode_StartCurrentGame(0, 3), 1);
    EXPECT_EQ(Settings_GetControllerSide(3), 0);
    Mode_SetType(kModePlayoff);
    Mode_StartCurrentGame(0, 0);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypePlayoff);
    Mode_SetType(kModeTournament);
    Mode_StartCurrentGame(0, 0);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeTournament);
}

// Sixteen teams in two groups of two divisions: seeded by wins, the first
// round built, played out to a champion round by round.
TEST_F(Mode, ThePlayoffsRunFromTheSeedsToTheFinal)
{
    StartMode(kModeSeason, 20);
    const int wins[20] = {10, 12, 3, 12, 5, 6, 7, 8, 9, 11, 1, 2, 13, 14, 15, 4, 16, 17, 18, 19};
    for (int s = 0; s < 20; ++s) {
        // Slots 16 to 19 go into division 4, outside both groups. They have the most wins, 16 to
        // 19, so they would take the top seeds if the seeding didn't go by division.
        Mode_SetSlotDivision(s, s < 16 ? s / 4 : 4);
        // The wins go into the teams' season lines, not into the schedule, and the expected seeds
        // follow these numbers.
        Roster_GetTeam(s)->seasonStats.counters[TeamStatLine::kWins] = uint16_t(wins[s]);
    }
    SetGame(0, 0, kModeGamePlayed, 0, 1);
    Mode_SetLastDay(1);
    Mode_StartPlayoffs();
    EXPECT_EQ(Mode_GetType(), kModePlayoff);
    // The playoffs begin on the old last day, 1, and take one day for each round. That makes days
    // 1 to 4 and moves the last day to 5.
    EXPECT_EQ(Mode_GetLastDay(), 5);
    EXPECT_EQ(Mode_GetCurrentDay(), 1);
    // Group 0 (divisions 0, 1): 3 leads with 12 (later than 1), then the best
    // of division 1 (7, with 8); the rest by wins. Group 1 the same.
    const int seeds[16] = {3, 7, 1, 0, 6, 5, 4, 2, 14, 9, 13, 12, 8, 15, 11, 10};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Mode_GetSeedSlot(i), seeds[i]) << "seed " << i;
        EXPECT_EQ(Mode_GetBracketSlot(i), seeds[i]) << "position " << i;
    }

    // The first round: eight series of five games, the better seed at home
    // in games 0, 1 and 4.
    EXPECT_EQ(Mode_GetDayGameCount(1), 40);
    EXPECT_EQ(Mode_GetGameHomeSlot(1, 0), 3);
    EXPECT_EQ(Mode_GetGameAwaySlot(1, 0), 2);
    EXPECT_EQ(Mode_GetGameHomeSlot(1, 4), 14);
    EXPECT_EQ(Mode_GetGameAwaySlot(1, 4), 10);
    // Entry 16 is the third game of series 0. Byte 4 holds the number within the series, counted
    // from 0, and the home and away slots have changed places.
    const uint8_t* third = Mode_GetScheduleGame(1, 2 * 8);
    EXPECT_EQ(third[4], 2);
    EXPECT_EQ(third[1], 2);
    EXPECT_EQ(third[2], 3);
    EXPECT_EQ(Mode_GetScheduleGame(1, 4 * 8)[1], 3);
    // The next round can't be built before its teams are known, so day 2 is still empty.
    EXPECT_EQ(Mode_GetDayGameCount(2), 0);

    for (int round = 0; round < kModeRounds; ++round) {
        const int day = 1 + round;
        Mode_SetCurrentDay(day);
        Mode_SimulateDay(day);
        // Series per round are 8, 4, 2 and 1. The first round is best of five and needs 3 wins,
        // the later ones are best of seven and need 4.
        const int series = 8 >> round;
        const int needed = round == 0 ? 3 : 4;
        int winners = 0;
        for (int s = 0; s < 20; ++s) {
            const int w = Mode_CountDayWins(s, day);
            // A slot's wins stop at the number needed, although each game left on the day reads as
            // played. Counting the slots that got there gives one winner per series.
            EXPECT_LE(w, needed) << "round " << round << " slot " << s;
            winners += w == needed ? 1 : 0;
            EXPECT_EQ(Mode_IsSeriesWon(s, day), w == needed ? 1 : 0) << "round " << round << " slot " << s;
        }
        EXPECT_EQ(winners, series) << "round " << round;
        for (int g = 0; g < Mode_GetDayGameCount(day); ++g)
            ASSERT_EQ(State(day, g), kModeGamePlayed) << "round " << round << " game " << g;
        if (round < 3) {
            // Simulating the day also builds the next one, with half the series at seven games
            // each: 28, then 14, then 7. The last round has no successor.
            EXPECT_EQ(Mode_GetDayGameCount(day + 1), 7 * series / 2) << "round " << round;
        }
    }
    // The final: group 0's champion against group 1's.
    const int finalHome = Mode_GetGameHomeSlot(4, 0), finalAway = Mode_GetGameAwaySlot(4, 0);
    // Slots below 8 belong to group 0, so the two tests differ just when the finalists come from
    // different groups.
    EXPECT_NE(finalHome < 8, finalAway < 8);
    EXPECT_EQ(Mode_IsSeriesWon(finalHome, 4) + Mode_IsSeriesWon(finalAway, 4), 1);
    EXPECT_EQ(Mode_GetPlayoffRoundName(3), std::string("Playoffs - Finals"));
}

// The question before a mode starts, by what is in progress.
TEST_F(Mode, StartingAModeAsksFirst)
{
    // The message box is a plain function pointer, so the lambda can't capture anything. Static
    // vectors are how it reaches the list of answers and records the questions.
    static std::vector<std::u16string> texts;
    static std::vector<int> answers;
    Mode_SetMessageBox([](const ZkWChar* text, const ShellButton* buttons) {
        texts.push_back(std::u16string(reinterpret_cast<const char16_t*>(text)));
        // Each question takes one answer from the front. A case must list at least as many picks
        // as it has questions, because front on an empty vector is undefined.
        const int pick = answers.front();
        answers.erase(answers.begin());
        // The button list ends at an empty label. The box returns the value of the picked button
        // and not its index. A pick of -1 matches no button, so -1 is returned, as when nothing is
        // chosen.
        for (int i = 0; buttons[i].label[0]; ++i)
            if (i == pick)
                return int(buttons[i].value);
        return -1;
    });
    struct Case {
        int type, status, requested;
        std::vector<int> picks;
        int result;
        std::vector<std::u16string> asked;
    };
    const std::u16string startSeason = u"Starting a new Season will lose all unsaved data. Continue?";
    // In the warning questions pick 0 declines and pick 1 goes on. When the same type is in
    // progress, pick 0 continues it and pick 1 leads to the warning, which can still be declined.
    // When another type is in progress, there is one question.
    const Case cases[] = {
        {0, 0, 2, {1}, kModeConfirmNew, {startSeason}},
        {0, 0, 2, {0}, kModeConfirmNone, {startSeason}},
        {2, 2, 2, {1}, kModeConfirmNew, {startSeason}},   // a finished mode is not in progress
        {0, 0, 7, {1}, kModeConfirmNew, {u"Starting a new Franchise will lose all unsaved data. Continue?"}},
        {2, 1, 2, {0}, kModeConfirmContinue, {u"There is already a Season in progress"}},
        {2, 1, 2, {1, 1}, kModeConfirmNew, {u"There is already a Season in progress", startSeason}},
        {2, 1, 2, {1, 0}, kModeConfirmNone, {u"There is already a Season in progress", startSeason}},
        {2, 1, 2, {-1}, kModeConfirmNone, {u"There is already a Season in progress"}},
        {1, 1, 2, {1}, kModeConfirmNew, {u"Tournament in progress. Continuing will lose all unsaved data. Continue?"}},
        {3, 1, 2, {0}, kModeConfirmNone, {u"Playoff in progress. Continuing will lose all unsaved data. Continue?"}},
    };
    for (const Case& c : cases) {
        Mode_SetType(c.type);
        Mode_SetStatus(c.status);
        texts.clear();
        answers = c.picks;
        EXPECT_EQ(Mode_ConfirmStart(c.requested), c.result) << "type " << c.type << " status " << c.status;
        // Comparing the whole list checks the number and order of the questions as well as their
        // texts.
        EXPECT_EQ(texts, c.asked) << "type " << c.type << " status " << c.status;
    }
}

TEST_F(Mode, PauseOptionsFollowTheType)
{
    struct Case {
        int type, day;
        ModePauseOptions expected;
    };
    // The season is listed for days 0 and 17 because its options change with the day as well as
    // with the type.
    const Case cases[] = {
        {kModeSeason, 0, {1, 1, 1, 0, 0, 0}},
        {kModeSeason, 17, {0, 1, 1, 1, 0, 0}},
        {kModeTournament, 3, {1, 1, 0, 1, 1, 1}},
        {kModePlayoff, 3, {0, 1, 0, 1, 1, 1}},
        {5, 0, {1, 1, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        Mode_SetType(c.type);
        Mode_SetCurrentDay(c.day);
        // The options start at zero, so a flag that the call leaves alone compares as off.
        ModePauseOptions o = {};
        Mode_AddPauseOptions(&o);
        EXPECT_EQ(o.stats, c.expected.stats) << "type " << c.type;
        EXPECT_EQ(o.weather, 1);
        EXPECT_EQ(o.playoffs, c.expected.playoffs) << "type " << c.type;
        EXPECT_EQ(o.allStars, c.expected.allStars) << "type " << c.type;
        EXPECT_EQ(o.standings, c.expected.standings) << "type " << c.type;
        EXPECT_EQ(o.rosterValuesSet, c.expected.rosterValuesSet) << "type " << c.type;
    }
}

TEST_F(Mode, SwappedSlotsTakeTheirTeamsAndUsers)
{
    StartMode(kModeSeason, 3);
    Mode_SetUserSlot(0, 1);
    Mode_SwapParticipants(0, 2);
    EXPECT_EQ(Mode_GetTeam(0), Roster_GetTeam(2));
    EXPECT_EQ(Mode_GetTeam(2), Roster_GetTeam(0));
    EXPECT_EQ(Mode_GetParticipantUserFlag(2), 1);
    EXPECT_EQ(Mode_GetParticipantUserFlag(0), 0);
    EXPECT_EQ(Mode_FindTeamSlot(Roster_GetTeam(0)), 2);
    EXPECT_EQ(Mode_GetParticipantCount(), 3);
    // The schedule holds slots, so after the swap this entry means teams 1 and 0. Team 2 now sits
    // in slot 0 and has no game. No day is passed to the query, which still finds the game on day
    // 25.
    SetGame(25, 0, kModeGameToSimulate, 1, 2);
    EXPECT_EQ(Mode_SlotPlaysOnDay(Roster_GetTeam(0)), 1);
    EXPECT_EQ(Mode_SlotPlaysOnDay(Roster_GetTeam(2)), 0);
}

} // namespace
