// A career game a user played, recorded when it ends: coach records, the
// teams' season lines, the players' season and tournament lines, the
// tournament progress and titles, the player of the game and the MVP.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimEntities.h"
#include "legacy/default_roster_fixture.h"

namespace {

// One player's game: the counters the recording reads.
struct Box {
    // Points have no field because they follow from the shots: free throws plus two for each
    // two-pointer and three for each three-pointer. Attempts include the shots made.
    int ftm, fta, twoMade, twoAttempted, threeMade, threeAttempted;
    int offensive, defensive, steals, blocks, fouls, assists, turnovers;
    // Recorded lines hold minutes, so 900 seconds become 15.
    float seconds;
};

// Plays one game by hand instead of simulating it: UseTeams picks and clears the two sides, Play
// and Start fill in the boxes and the lineup, and Tourney_RecordPlayedGame turns them into
// records. Sides are numbered 0 for home and 1 for away throughout.
class TourneyRecord : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        // Without a bracket the default game is an ordinary one; tests that want a tournament
        // build their own afterwards.
        Tourney_FreeBracket();
        g_TourneyNoRecord = 0;
        g_SeasonStarted = 0;
        Awards_ClearGameHonours();
        // The coach records of all college teams are cleared, not just of teams 40 and 41, because
        // the bracket tests move on to teams known only after seeding.
        for (int t = 0; t < kRosterCollegeTeams; ++t) {
            ZkMem_Set(Coach_GetRecord(t), 0, kCoachRecordSize);
            ZkMem_Set(Coach_GetTeamRecord(t), 0, kCoachTeamRecordSize);
        }
        UseTeams(40, 41);
    }
    void TearDown() override
    {
        Tourney_FreeBracket();
        // The bracket began a simulation run: its buffers go with the test.
        Season_EndSimulation();
        // Undoes the links made by UseTeams while m_team still names the two teams, so that no
        // team or player keeps pointing at the game's global records.
        g_HomeTeam.gameRecord = nullptr;
        g_AwayTeam.gameRecord = nullptr;
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kRosterPlayersPerTeam; ++i)
                if (PlayerRecord* p = Player(side, i))
                    p->gameRecord = nullptr;
        DefaultRosterTest::TearDown();
    }

    // The game's teams are the two roster teams, every line of theirs
    // cleared and nobody in the lineups.
    void UseTeams(int home, int away)
    {
        // m_team is set first because Player and Id work from it. The game's teams are copies:
        // lineups are changed in the copy, while season lines are cleared in the roster record,
        // which is where the results are read back.
        m_team[0] = home;
        m_team[1] = away;
        *Game_GetHomeTeam() = *Roster_GetTeam(home);
        *Game_GetAwayTeam() = *Roster_GetTeam(away);
        TeamGameRecord* records[2] = {&g_HomeTeamGameRecord, &g_AwayTeamGameRecord};
        g_HomeTeam.gameRecord = records[0];
        g_AwayTeam.gameRecord = records[1];
        for (int side = 0; side < 2; ++side) {
            ZkMem_Set(records[side], 0, sizeof(TeamGameRecord));
            ZkMem_Set(&Roster_GetTeam(m_team[side])->seasonStats, 0, sizeof(TeamStatLine));
            // Filling with 0xff makes each 16-bit lineup entry 0xffff, which is no player's id.
            ZkMem_Set(GameTeam(side)->lineups, 0xff, sizeof GameTeam(side)->lineups);
            for (int i = 0; i < kRosterPlayersPerTeam; ++i) {
                PlayerRecord* p = Player(side, i);
                ASSERT_NE(p, nullptr);
                // Id computes a player's number from team and slot without looking at the record;
                // this check makes sure that the two agree.
                ASSERT_EQ(p->id, m_team[side] * kRosterPlayersPerTeam + i);
                ZkMem_Set(&p->seasonStats, 0, sizeof p->seasonStats);
                // The home players' game records come first and the away players' follow, the same
                // layout that Play writes to.
                PlayerGameRecord* r = &g_PlayerGameRecords[side * kRosterPlayersPerTeam + i];
                ZkMem_Set(&r->Stats, 0, sizeof r->Stats);
                p->gameRecord = r;
            }
        }
    }
    // A national bracket whose first game is the game played.
    void StartNational()
    {
        // Distinct strengths keep teams from sharing one. They must be set before the field is
        // selected, and the field before Tourney_Init seeds the bracket from it.
        for (int t = 0; t < kRpiTeamCount; ++t)
            Rpi_SetDataStrength(t, 1000 + t);
        Rpi_ResetAll();
        Rpi_SelectTournamentField(0);
        Tourney_Init(64, 4, 6, 0, 1);
        const BracketSlot* slot = Tourney_GetSlot(0, 0);
        ASSERT_NE(slot->teamA, slot->teamB);
        // Replaces the teams chosen in SetUp, since the recording finds the tournament entries by
        // the numbers of the teams that play.
        UseTeams(slot->teamA, slot->teamB);
    }
    TeamRecord* GameTeam(int side) { return side ? Game_GetAwayTeam() : Game_GetHomeTeam(); }
    PlayerRecord* Player(int side, int slot) { return Save_GetSlotPlayer(m_team[side] * kRosterPlayersPerTeam + slot); }
    int Id(int side, int slot) const { return m_team[side] * kRosterPlayersPerTeam + slot; }

    // The player's box, added to his side's totals too.
    void Play(int side, int slot, const Box& b)
    {
        PlayerGameStats& s = g_PlayerGameRecords[side * kRosterPlayersPerTeam + slot].Stats;
        TeamGameRecord* team = side ? &g_AwayTeamGameRecord : &g_HomeTeamGameRecord;
        // The same box goes into the player's block and the team's totals, both under index 0. The
        // counters are added, so calls for several players build up the team's score, as when 19
        // and 4 points make 23.
        for (GameStatBlock* block : {&s.Stats, &team->Totals.Stats}) {
            GameStatShooting& sh = block->Shooting[0];
            sh.FreeThrowsMade += b.ftm;
            sh.FreeThrowsAttempted += b.fta;
            sh.TwoPointMade += b.twoMade;
            sh.TwoPointAttempted += b.twoAttempted;
            sh.ThreePointMade += b.threeMade;
            sh.ThreePointAttempted += b.threeAttempted;
            block->Rebounds[0].OffensiveRebounds += b.offensive;
            block->Rebounds[0].DefensiveRebounds += b.defensive;
            GameStatOther& o = block->Other[0];
            o.Steals += b.steals;
            o.Blocks += b.blocks;
            o.Fouls += b.fouls;
            o.Assists += b.assists;
            o.Turnovers += b.turnovers;
        }
        // The time is set rather than added and goes to the player alone, so a second call for the
        // same player would keep only the later time.
        s.PlayingTime.time = b.seconds;
    }
    void Start(int side, int slot, int lineupSlot)
    {
        // Only the first lineup is written. The lineup place and the player's roster slot are
        // separate numbers.
        GameTeam(side)->lineups[0][lineupSlot] = uint16_t(Id(side, slot));
    }
    static const uint16_t* Line(const PlayerRecord* p) { return p->seasonStats.counters; }
    // Reads a 16-bit counter at a byte offset. Single-byte counters such as titles and rounds are
    // read by indexing the record directly.
    static int TeamWord(int team, int at) { return Career_GetU16(Coach_GetTeamRecord(team), at); }
    static int CoachWord(int team, int at) { return Career_GetU16(Coach_GetRecord(team), at); }

    int m_team[2] = {};
};

// 19 points, 7 of 14 from the field, 21 minutes: award score 33.
const Box kStar = {3, 4, 5, 10, 2, 4, 2, 3, 1, 1, 3, 4, 2, 1230.0f};
// Two two-pointers and a missed three make 4 points in 15 minutes.
const Box kRolePlayer = {0, 0, 2, 5, 0, 1, 1, 1, 0, 0, 2, 1, 1, 900.0f};
// A foul without any playing time, which tells games played apart from the other counters.
const Box kBenchFoul = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0.0f};

TEST_F(TourneyRecord, AWinCountsInCoachesSeasonLinesAndThePlayerOfTheGame)
{
    Play(0, 0, kStar);
    Play(0, 1, kRolePlayer);
    Play(0, 7, kBenchFoul);
    Play(1, 2, kRolePlayer);
    Play(1, 3, kRolePlayer);
    Start(0, 0, 0);
    Start(0, 4, 4);   // a starter who never got on the court
    // Set by hand because Play adds personal fouls to the totals but does not touch this field.
    g_HomeTeamGameRecord.TeamFouls[0] = 6;
    Tourney_RecordPlayedGame();

    EXPECT_EQ(g_SeasonStarted, 1);
    const int home = m_team[0], away = m_team[1];
    EXPECT_EQ(TeamWord(home, 0), 1) << "both teams count the game";
    EXPECT_EQ(TeamWord(away, 0), 1);
    EXPECT_EQ(CoachWord(home, kCoachCareerWins), 1);
    EXPECT_EQ(CoachWord(home, kCoachCareerLosses), 0);
    EXPECT_EQ(CoachWord(away, kCoachCareerLosses), 1);

    // 19 + 4 against 4 + 4.
    const uint16_t* t = Roster_GetTeam(home)->seasonStats.counters;
    // Field goals count twos and threes together: 7 of 14 and 2 of 6 make 9 of 20, with 2 of 5
    // from three. Offensive rebounds are 2 + 1 and defensive 3 + 1. The bench player's foul is the
    // sixth, after 3 and 2.
    const int expected[TeamStatLine::kCount] = {1, 0, 23, 8, 0, 9, 20, 2, 5, 3, 4, 3, 4, 1, 3, 1, 5, 6};
    for (int k = 0; k < TeamStatLine::kCount; ++k)
        EXPECT_EQ(t[k], expected[k]) << "team counter " << k;
    EXPECT_EQ(Roster_GetTeam(away)->seasonStats.counters[TeamStatLine::kLosses], 1);
    EXPECT_EQ(Roster_GetTeam(away)->seasonStats.counters[TeamStatLine::kPointsScored], 8);

    // The 1230 seconds are 20.5 minutes and are recorded as 21. Shots are again counted with twos
    // and threes together, and the points come last.
    const int star[PlayerStatLine::kCount] = {1, 1, 21, 7, 14, 2, 4, 3, 4, 2, 3, 1, 1, 3, 4, 2, 19};
    for (int k = 0; k < PlayerStatLine::kCount; ++k)
        EXPECT_EQ(Line(Player(0, 0))[k], star[k]) << "player counter " << k;
    EXPECT_EQ(Line(Player(0, 1))[PlayerStatLine::kMinutes], 15);
    EXPECT_EQ(Line(Player(0, 1))[PlayerStatLine::kGamesStarted], 0);
    EXPECT_EQ(Line(Player(0, 7))[PlayerStatLine::kGamesPlayed], 0) << "no seconds, no game";
    EXPECT_EQ(Line(Player(0, 7))[PlayerStatLine::kFouls], 1) << "but his counters still count";
    EXPECT_EQ(Line(Player(0, 4))[PlayerStatLine::kGamesStarted], 1) << "a starter by the lineup";
    EXPECT_EQ(Line(Player(0, 4))[PlayerStatLine::kGamesPlayed], 0);

    EXPECT_EQ(Awards_GetLastPlayerOfGame(), Id(0, 0));
    EXPECT_EQ(Awards_GetPlayerOfGameCount(Id(0, 0)), 1);
    EXPECT_EQ(Awards_GetPlayerOfGameCount(Id(1, 2)), 0) << "only the winners'";
    EXPECT_EQ(Tourney_FindTeamEntry(home), nullptr);
}

TEST_F(TourneyRecord, ATieGoesToTheAwayCoachAndIsALossForBothTeams)
{
    Play(0, 0, kRolePlayer);
    Play(1, 0, kRolePlayer);
    // A known earlier winner is recorded first, so the check at the end proves that this game
    // replaced him.
    Awards_RecordPlayerOfGame(5);
    Tourney_RecordPlayedGame();
    const int home = m_team[0], away = m_team[1];
    // The coach records and the season lines settle a level score differently: the coaches get a
    // winner and a loser, while a team's line counts a win only for the higher score and a loss
    // otherwise.
    EXPECT_EQ(CoachWord(away, kCoachCareerWins), 1);
    EXPECT_EQ(CoachWord(home, kCoachCareerLosses), 1);
    for (int team : {home, away}) {
        EXPECT_EQ(Roster_GetTeam(team)->seasonStats.counters[TeamStatLine::kWins], 0);
        EXPECT_EQ(Roster_GetTeam(team)->seasonStats.counters[TeamStatLine::kLosses], 1);
    }
    EXPECT_EQ(Awards_GetLastPlayerOfGame(), Id(1, 0)) << "the away team won the tie";
}

TEST_F(TourneyRecord, NobodyIsPlayerOfAGameWithoutAScore)
{
    // At 0 to 0 nobody is chosen, and the earlier player 5 must stay as the last one rather than
    // be cleared or replaced.
    Awards_RecordPlayerOfGame(5);
    Tourney_RecordPlayedGame();
    EXPECT_EQ(Awards_GetLastPlayerOfGame(), 5);
    EXPECT_EQ(Awards_GetPlayerOfGameCount(Id(1, 0)), 0);
}

TEST_F(TourneyRecord, TheNationalFinalCrownsTheChampionAndItsMvpFromTournamentTotals)
{
    StartNational();
    const int home = m_team[0], away = m_team[1];
    // The game itself stands in the first round of the bracket. It is this progress value of 5
    // that makes the win the sixth and so the title.
    Coach_GetRecord(home)[kCoachNationalRound] = 5;
    // Earlier games made slot 3 the tournament's best; this game slot 0's.
    TourneyTeamEntry* entry = Tourney_FindTeamEntry(home);
    ASSERT_NE(entry, nullptr);
    // Slot 3 does not play in this game, so he can only become MVP through the totals of the whole
    // tournament: his 120 points outweigh the 19 that make slot 0 player of the game.
    entry->players[3][kTourneyLinePoints] = 120;
    entry->players[3][kTourneyLineAssists] = 30;
    Play(0, 0, kStar);
    Play(1, 0, kRolePlayer);
    Tourney_RecordPlayedGame();

    EXPECT_EQ(entry->wins, 1);
    EXPECT_EQ(Tourney_FindTeamEntry(away)->losses, 1);
    EXPECT_EQ(Coach_GetRecord(home)[kCoachNationalRound], kTourneyChampionRound);
    EXPECT_EQ(Coach_GetTeamRecord(home)[kCoachTeamNationalTitles], 1);
    EXPECT_EQ(TeamWord(home, kCoachTeamNationalWins), 1);
    EXPECT_EQ(TeamWord(away, kCoachTeamNationalLosses), 1);
    EXPECT_EQ(TeamWord(home, kCoachTeamConferenceWins), 0);

    const uint16_t* line = entry->players[0];
    // The order differs from the season line: there is no counter for games started, and the fouls
    // stand at the end, after the points.
    const int expected[kTourneyLineCounters] = {1, 21, 7, 14, 2, 4, 3, 4, 2, 3, 1, 1, 4, 2, 19, 3};
    for (int k = 0; k < kTourneyLineCounters; ++k)
        EXPECT_EQ(line[k], expected[k]) << "tournament counter " << k;
    EXPECT_EQ(Awards_GetLastPlayerOfGame(), Id(0, 0));
    EXPECT_EQ(Awards_GetLastTournamentMvp(), Id(0, 3));
    EXPECT_EQ(Awards_GetTournamentMvpCount(Id(0, 3)), 1);
}

TEST_F(TourneyRecord, AConferenceFinalMakesTheChampionWhateverItsProgress)
{
    // {round, progress before, after, titles}
    struct Case {
        int round, before, after, titles;
    };
    // In the final round a win sets the champion value even from an odd progress of 37. In round 3
    // the progress just goes up by one, from 1 to 2, and there is neither title nor MVP.
    for (const Case& c : {Case{5, 37, kTourneyConferenceChampion, 1}, Case{3, 1, 2, 0}}) {
        Awards_ClearGameHonours();
        // With twelve teams the first games stand in round 2, so the slot is taken from there.
        Tourney_Init(12, 4, 6, 3, 0);
        const BracketSlot* slot = Tourney_GetSlot(2, 0);
        UseTeams(slot->teamA, slot->teamB);
        // The round is set by hand after Tourney_Init, which puts it at the bracket's first round
        // with games.
        g_TourneyRound = c.round;
        // The second case may draw the same two teams, so the counters of the first are cleared.
        for (int team : m_team)
            ZkMem_Set(Coach_GetTeamRecord(team), 0, kCoachTeamRecordSize);
        Coach_GetRecord(m_team[0])[kCoachConferenceResult] = uint8_t(c.before);
        Play(0, 0, kStar);
        Tourney_RecordPlayedGame();
        EXPECT_EQ(Coach_GetRecord(m_team[0])[kCoachConferenceResult], c.after) << "round " << c.round;
        EXPECT_EQ(Coach_GetTeamRecord(m_team[0])[kCoachTeamConferenceTitles], c.titles);
        EXPECT_EQ(TeamWord(m_team[0], kCoachTeamConferenceWins), 1);
        EXPECT_EQ(TeamWord(m_team[1], kCoachTeamConferenceLosses), 1);
        EXPECT_EQ(Awards_GetTournamentMvpCount(Id(0, 0)), c.titles) << "the champion's MVP";
    }
}

TEST_F(TourneyRecord, TheOpeningRoundCountsNoTournamentRecordButItsLines)
{
    StartNational();
    // The flag holds back the entry's wins and the round progress. The players' tournament lines
    // and the coach's career win are still written.
    g_TourneyNoRecord = 1;
    Play(0, 0, kStar);
    Tourney_RecordPlayedGame();
    const TourneyTeamEntry* entry = Tourney_FindTeamEntry(m_team[0]);
    EXPECT_EQ(entry->wins, 0);
    EXPECT_EQ(Coach_GetRecord(m_team[0])[kCoachNationalRound], 0);
    EXPECT_EQ(entry->players[0][kTourneyLineGames], 1);
    EXPECT_EQ(entry->players[0][kTourneyLinePoints], 19);
    EXPECT_EQ(CoachWord(m_team[0], kCoachCareerWins), 1);
}

TEST_F(TourneyRecord, AMissingPlayerScoresNothingAndWritesNothing)
{
    Play(0, 0, kStar);
    GameRecordLine lines[kTourneyEntryPlayers];
    // The pattern fills the lines so that an untouched 16-bit counter reads 0x5a5a; zeros could
    // not tell an unwritten line from one that was written as empty.
    std::memset(lines, 0x5a, sizeof lines);
    EXPECT_EQ(Tourney_RecordPlayerGame(nullptr, Player(0, 0), 0, lines), 0);
    EXPECT_EQ(Tourney_RecordPlayerGame(Player(0, 0), nullptr, 0, lines), 0);
    EXPECT_EQ(lines[0].points, 0x5a5a);
    EXPECT_EQ(Line(Player(0, 0))[PlayerStatLine::kPoints], 0);
    // With both players present the call returns the award score, writes the line and joins the
    // rebounds, 2 offensive and 3 defensive, into 5.
    EXPECT_EQ(Tourney_RecordPlayerGame(Player(0, 0), Player(0, 0), 0, lines), 33);
    EXPECT_EQ(lines[0].points, 19);
    EXPECT_EQ(lines[0].rebounds, 5);
}

} // namespace
