// The report of a game: the box scores read from the game records, and the
// table and JSON texts written from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/sim/EndGame.h"
#include "Game/sim/GameReport.h"
#include "Game/sim/Referees.h"
#include "sim/records_fixture.h"

namespace {

// Fills player records by hand, collects them into a GameReport and compares both the collected
// fields and the formatted texts with worked values. Collecting comes before formatting, since the
// JSON and table writers take the collected report as their input. The fixture builds on the
// records game and moves it to live play once the base set-up has run. The tests also cover how
// overtimes are counted and what a buffer that is too small receives.
class GameReportTest : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        StartLive();
    }
};

TEST_F(GameReportTest, LinesComeFromThePlayersRecordsAndTotalsFromTheTeams)
{
    // Static storage keeps the names valid for as long as the record may point at them. The é is
    // one UTF-16 unit here and two bytes, C3 A9, in the UTF-8 report.
    static const ZkWChar kFirst[] = u"Jo\u00e9";
    static const ZkWChar kLast[] = u"O\"Neil";
    records::s_home[1].firstName = const_cast<ZkWChar*>(kFirst);
    records::s_home[1].lastName = const_cast<ZkWChar*>(kLast);
    // Jersey 100 stands for "00", which both texts must print in place of the number.
    records::s_home[1].jersey = 100;
    PlayerGameStats* s = Stats(home[1]);
    s->Stats.Shooting[0] = {3, 4, 5, 9, 2, 6, 0, 0};
    s->Stats.Rebounds[0] = {1, 6};
    s->Stats.Other[0] = {2, 1, 3, 7, 4, 1};
    s->PlayingTime.time = 754.4f;
    // A bench player's line counts in the totals the records rebuild.
    Sim_GetPlayerGameStats(&records::s_home[6])->Stats.Shooting[0].FreeThrowsMade = 1;
    // The statistics above were written straight into the records, so the team totals have to be
    // rebuilt before the report reads them.
    Rec_RebuildAllTeamTotals();
    // Deliberately differs from the 20 points in the box score, to show that the score comes from
    // the team's game state and not from adding up lines.
    g_TeamGameStates[0].Score = 24;

    GameReport r;
    Report_Collect(&r);
    const GameReportSide& h = r.sides[0];
    ASSERT_EQ(h.playerCount, records::kRosterSize);
    const GameReportLine& l = h.players[1];
    EXPECT_STREQ(l.name, "Jo\xc3\xa9 O\"Neil");
    EXPECT_EQ(l.points, 3 + 2 * 5 + 3 * 2);
    EXPECT_EQ(l.fieldGoalsMade, 7);
    // Two-point and three-point shots are stored apart and added here: 5 + 2 = 7 made, 9 + 6 = 15
    // attempted.
    EXPECT_EQ(l.fieldGoalsAttempted, 15);
    EXPECT_EQ(l.threesMade, 2);
    EXPECT_EQ(l.threesAttempted, 6);
    EXPECT_EQ(l.freeThrowsAttempted, 4);
    EXPECT_EQ(l.offensiveRebounds + l.defensiveRebounds, 7);
    EXPECT_EQ(l.steals, 2);
    EXPECT_EQ(l.blocks, 1);
    EXPECT_EQ(l.fouls, 3);
    EXPECT_EQ(l.assists, 7);
    EXPECT_EQ(l.turnovers, 4);
    // The 19 points of player 1 plus the bench player's free throw.
    EXPECT_EQ(h.totals.points, 20);
    EXPECT_EQ(h.totals.freeThrowsMade, 4);
    EXPECT_EQ(h.totals.jersey, -1);
    EXPECT_EQ(h.score, 24);
    EXPECT_EQ(r.sides[1].totals.points, 0);

    char text[32768];
    ASSERT_GT(Report_FormatJson(&r, text, sizeof text), 0);
    const std::string json = text;
    // The quote inside the name must be escaped in JSON, while the table below prints it as it is.
    EXPECT_NE(json.find("\"name\": \"Jo\xc3\xa9 O\\\"Neil\", \"jersey\": \"00\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"seconds\": 754.40, \"points\": 19"), std::string::npos) << json;
    EXPECT_NE(json.find("\"score\": 24"), std::string::npos);
    ASSERT_GT(Report_FormatTable(&r, text, sizeof text), 0);
    const std::string table = text;
    EXPECT_NE(table.find(" #00 Jo\xc3\xa9 O\"Neil"), std::string::npos) << table;
    // 754.4 seconds are 12 minutes and 34 whole seconds.
    EXPECT_NE(table.find("  12:34   19   7-15    2-6     3-4     1   6   7   2   1   4   3"), std::string::npos)
        << table;
}

TEST_F(GameReportTest, AnOvertimeGameCountsItsOvertimesInTheLength)
{
    // The game is over after one overtime: the count has moved past it.
    g_SimPeriod = 4;
    g_EndGameWinner = &g_HomeTeam;
    GameReport r;
    Report_Collect(&r);
    EXPECT_EQ(r.periods, 3);
    // Regulation is two periods, so three periods last two full ones plus one overtime.
    EXPECT_FLOAT_EQ(r.gameSeconds, 2.0f * g_PeriodLength + REF_GetOvertimeLength());
    char text[4096];
    ASSERT_GT(Report_FormatTable(&r, text, sizeof text), 0);
    EXPECT_NE(std::strstr(text, "(1 overtime)"), nullptr) << text;
    // Still in the second overtime: both count.
    g_EndGameWinner = nullptr;
    Report_Collect(&r);
    EXPECT_EQ(r.periods, 4);
    ASSERT_GT(Report_FormatTable(&r, text, sizeof text), 0);
    EXPECT_NE(std::strstr(text, "(2 overtimes)"), nullptr) << text;
}

TEST_F(GameReportTest, AReportThatDoesNotFitIsNotWrittenAtAll)
{
    GameReport r;
    Report_Collect(&r);
    char text[512];
    // The filler makes sure that the zero checked below was written by the formatter. It is
    // repeated before the table call because the JSON call has already cleared the first byte.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(Report_FormatJson(&r, text, sizeof text), -1);
    EXPECT_EQ(text[0], 0);
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(Report_FormatTable(&r, text, sizeof text), -1);
    EXPECT_EQ(text[0], 0);
}

} // namespace
