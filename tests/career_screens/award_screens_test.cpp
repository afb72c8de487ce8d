// The award screens driven by the pad on the default data set with hand-made
// season lines: who each award goes to, the cards of players and coaches, the
// statistics cells, the stepping through awards and conferences, and the
// award tables gone once a screen is left.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/shell/ShellTextBar.h"
#include "career_screens/career_screens_fixture.h"

namespace {

// Players are numbered twelve to a team: id = team x 12 + place, and id / 12 gives the team back.
constexpr int kHome = loaded_game::kHome;

// games, starts, minutes, fgm, fga, 3pm, 3pa, ftm, fta, oreb, dreb, stl,
// blk, fouls, ast, to, pts
using Line = std::array<int, PlayerStatLine::kCount>;

// Gives the award screens a season made by hand. A test writes player lines and team records first
// and opens the screen afterwards, because the winners are picked on entry. The helpers turn a
// formatter's refusal into "-", which keeps it apart from an empty text.
class AwardScreens : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        // The half length is a global option, so its old value is kept here and put back in
        // TearDown.
        savedHalf = g_GameSettings.OptHalfLength;
        g_GameSettings.OptHalfLength = 10;
        for (int id = 0; id < kAwardsPlayers; ++id) {
            PlayerRecord* p = Save_GetSlotPlayer(id);
            ASSERT_NE(p, nullptr);
            // Entries are pushed in id order, so the index into the list is the player's id;
            // TearDown relies on this.
            saved.push_back({p->classYear, p->position});
            // With everyone a junior, a test can make one player the newcomer by giving him a
            // lower class.
            p->classYear = 2;
        }
        // Clears the records that come with the data set, so that only teams given one by Record
        // have wins or losses.
        for (int t = 0; t < kAwardsTeams; ++t)
            ZkMem_Set(&Roster_GetTeam(t)->seasonStats, 0, sizeof(TeamStatLine));
        conference = Roster_GetTeam(kHome)->conference;
    }
    void TearDown() override
    {
        // Goes by the length of the list and not by kAwardsPlayers: if SetUp stopped half way,
        // only the players it had reached are put back.
        for (int id = 0; id < int(saved.size()); ++id) {
            Save_GetSlotPlayer(id)->classYear = saved[size_t(id)].classYear;
            Save_GetSlotPlayer(id)->position = saved[size_t(id)].position;
        }
        g_GameSettings.OptHalfLength = savedHalf;
        // Covers a test that ended early with a screen still open; otherwise its tables would be
        // carried into the next test.
        Awards_Free();
        CareerScreens::TearDown();
    }
    // Overwrites the whole season line. Values left out of the braces are zero, so Set(id, {})
    // wipes a player's season.
    static void Set(int id, const Line& s)
    {
        PlayerRecord* p = Save_GetSlotPlayer(id);
        for (int k = 0; k < PlayerStatLine::kCount; ++k)
            p->seasonStats.counters[k] = uint16_t(s[k]);
    }
    // Twenty games of 30 minutes, every counter times `scale`.
    static void Steady(int id, int scale, int position = -1)
    {
        // The line adds up: 8 field goals with one three among them and 3 free throws make 7 x 2 +
        // 3 + 3 = 20 points. These are season totals, so scale 6 means 120 points, or 6.0 a game
        // over 20 games. Fouls and turnovers are not scaled, so a higher scale does not add to
        // them.
        Set(id, {20, 20, 600, 8 * scale, 16 * scale, 1 * scale, 4 * scale, 3 * scale, 4 * scale, 2 * scale,
                 4 * scale, 1 * scale, 1 * scale, 1, 5 * scale, 1, 20 * scale});
        // The default of -1 leaves the player at the position he already has.
        if (position >= 0)
            Save_GetSlotPlayer(id)->position = int8_t(position);
    }
    static void Record(int team, int wins, int losses)
    {
        TeamRecord* t = Roster_GetTeam(team);
        t->seasonStats.counters[TeamStatLine::kWins] = uint16_t(wins);
        t->seasonStats.counters[TeamStatLine::kLosses] = uint16_t(losses);
    }
    // Another team of the conference (or of another one).
    static int TeamOf(int conf, bool in, int except = -1)
    {
        // The comparison with `in` turns the test round: true looks for a member of the
        // conference, false for a team outside it. The lowest matching team number is returned, or
        // -1 when there is none.
        for (int t = 0; t < kAwardsTeams; ++t)
            if ((Roster_GetTeam(t)->conference == conf) == in && t != except)
                return t;
        return -1;
    }
    static std::string Text(AwardCard card, int which)
    {
        char out[64];
        return AwardCard_FormatText(out, sizeof out, card, which) ? out : "-";
    }
    static std::string Stat(int player, int column)
    {
        char out[16];
        return AwardCard_FormatStat(out, sizeof out, player, column) ? out : "-";
    }
    static std::string Cell(int grid, int row, int column, uint32_t* colour = nullptr)
    {
        char out[128];
        uint32_t c = 0;
        const ShellGrid* g = Grid(&g_ShAllTeamAwardsScreen, grid == 0 ? "grid1" : "grid2");
        // The caller's colour is written only after the formatter has accepted the cell; for a
        // refused cell it keeps its earlier value.
        if (!ShAllTeamAwards_FormatCell(out, sizeof out, &c, grid, row, column, g ? g->cellFont : nullptr, 400))
            return "-";
        if (colour)
            *colour = c;
        return out;
    }
    static void Leave()
    {
        Press(kMenuPadTriangle);
        // Lets the shell finish the change of screen before a test asks which one is on top.
        Settle();
    }

    struct Saved {
        uint8_t classYear;
        int8_t position;
    };
    std::vector<Saved> saved;
    int32_t savedHalf = 0;
    int conference = 0;
};

// ---------------------------------------------------------------------------
// Names

TEST_F(AwardScreens, EachScreensAwardsAreNamedInListOrder)
{
    struct Case {
        AwardEntry award;
        const char* name;
    };
    // The last entry has a kind outside the named ones and must get the fallback text.
    const Case cases[] = {
        {{AWARD_KIND_ALL_AMERICAN, 1}, "2nd Team All American"},
        {{AWARD_KIND_CONFERENCE_TEAM, 2}, "Conference 3rd Team"},
        {{AWARD_KIND_LEADER, kAwardLeaderRebounder}, "Top Rebounder"},
        {{AWARD_KIND_LEADER, kAwardLeaderThrees}, "Top Three Point Shooter"},
        {{AWARD_KIND_NATIONAL, kAwardNationalOverall}, "Mola Sports Award"},
        {{AWARD_KIND_COACH, 1}, "Coach of the Year"},
        {{AWARD_KIND_CONFERENCE_PLAYER, 1}, "Conference Newcomer"},
        {{17, 0}, "UNKNOWN AWARD!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AwardScreen_GetName(c.award), c.name) << c.award.kind << " " << c.award.type;

    const AwardEntry list[] = {{AWARD_KIND_NATIONAL, 1}, {AWARD_KIND_COACH, 0}};
    char names[2][kAwardNameSize];
    // One place more than there are awards, for the closing null. All are filled beforehand, so a
    // null found there must have been written by the call.
    const char* pointers[3] = {"x", "x", "x"};
    AwardScreen_BuildNames(list, 2, names, pointers);
    EXPECT_STREQ(pointers[0], Awards_GetNationalAwardName(1));
    EXPECT_STREQ(pointers[1], "Coach of the Year");
    EXPECT_EQ(pointers[2], nullptr);
    // The pointers lead into the caller's buffer, so `names` has to live as long as the list is in
    // use.
    EXPECT_EQ(pointers[0], names[0]) << "a copy, not the getter's text";
}

// ---------------------------------------------------------------------------
// Screen 146

TEST_F(AwardScreens, IndividualAwardsGoToThreePlayersInTheListsOrderAndTheBestTeamsCoach)
{
    // One star leads every list; the second list of the screen is picked
    // first, so he holds the defensive award and the others go on.
    Steady(kHome * 12 + 2, 6);
    // Scales 6, 3 and 2 give a clear order. A player who holds one award is passed over for the
    // next, so the three awards go to three different players.
    Steady(40 * 12 + 1, 3);
    Steady(90 * 12 + 4, 2);
    // 20 - 4 is .833 and 18 - 6 is .750, so team 55 supplies the coach although the home team has
    // the best player.
    Record(55, 20, 4);
    Record(kHome, 18, 6);
    Open(SCREEN_INDIVIDUAL_AWARDS);
    ASSERT_EQ(Top(), SCREEN_INDIVIDUAL_AWARDS);
    ASSERT_NE(Awards_GetVotes(0), nullptr) << "scored on entry";
    EXPECT_EQ(ShIndividualAwards_GetAward(), 0);
    EXPECT_EQ(ShIndividualAwards_GetWinner(0), kHome * 12 + 2) << "the defensive award first";
    EXPECT_EQ(ShIndividualAwards_GetWinner(1), 40 * 12 + 1);
    EXPECT_EQ(ShIndividualAwards_GetWinner(2), 90 * 12 + 4);
    EXPECT_EQ(ShIndividualAwards_GetWinner(3), 55) << "the coach award holds the team";
    // The screen has four awards, 0 to 3, so index 4 is the first one outside.
    EXPECT_EQ(ShIndividualAwards_GetWinner(4), -1);

    const AwardCard card = ShIndividualAwards_GetCard();
    EXPECT_EQ(card.player, kHome * 12 + 2);
    EXPECT_EQ(AwardCard_GetTeam(card), kHome);
    EXPECT_EQ(Text(card, AWARD_CARD_YEAR_LABEL), "YEAR");
    EXPECT_EQ(Text(card, AWARD_CARD_YEAR_VALUE), "JR") << "class 2 counts from freshman 0";
    EXPECT_EQ(Text(card, AWARD_CARD_WEIGHT_LABEL), "WEIGHT");
    EXPECT_EQ(Text(card, AWARD_CARD_WEIGHT_VALUE), std::to_string(Save_GetSlotPlayer(card.player)->weight));
    EXPECT_EQ(Text(card, AWARD_CARD_HEIGHT_LABEL), "HEIGHT");
    char height[16];
    // The expected text comes from the shared height formatter, so the check does not depend on
    // how tall the data set makes this player.
    FrontEnd_FormatHeight(height, sizeof height, Save_GetSlotPlayer(card.player)->height);
    EXPECT_EQ(Text(card, AWARD_CARD_HEIGHT_VALUE), height);

    const ShellGrid* grid = Grid(&g_ShIndividualAwardsScreen, "grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 1);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), 5);
    EXPECT_EQ(grid->visible, 1);
    const ShellLayer* bar = Shell_FindLayer(&g_ShIndividualAwardsScreen, "textbar");
    ASSERT_TRUE(bar && bar->textBar);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 0);
    EXPECT_EQ(bar->textBar->centreX, 320);
    ASSERT_EQ(bar->textBar->count, 4);
    // The screen shows national award 1 before award 0, which is why the defensive award was
    // picked first above.
    const char* const names[] = {Awards_GetNationalAwardName(1), Awards_GetNationalAwardName(0), "Mola Sports Award",
                                 "Coach of the Year"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(bar->textBar->strings[i], names[i]) << i;
    // The list is closed by a null after its four names.
    EXPECT_EQ(bar->textBar->strings[4], nullptr);
    Leave();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    EXPECT_EQ(Awards_GetVotes(0), nullptr) << "the tables are freed on leaving";
}

TEST_F(AwardScreens, TheWinnersSeasonAveragesWithTwoDecimalsForSteals)
{
    // 20 games: 410 points, 30 + 90 rebounds, 26 blocks, 15 steals, 98 assists.
    Set(3, {20, 20, 600, 150, 300, 10, 30, 100, 120, 30, 90, 15, 26, 20, 98, 10, 410});
    struct Case {
        int column;
        const char* text;
    };
    // Each cell is a total over 20 games: 410 / 20 = 20.5, (30 + 90) / 20 = 6.0, 26 / 20 = 1.3, 15
    // / 20 = .75 and 98 / 20 = 4.9. A value below one has no leading zero.
    const Case cases[] = {{0, "20.5"}, {1, "6.0"}, {2, "1.3"}, {3, ".75"}, {4, "4.9"}};
    for (const Case& c : cases)
        EXPECT_EQ(Stat(3, c.column), c.text) << c.column;
    EXPECT_EQ(Stat(3, 5), "-");
    EXPECT_EQ(Stat(-1, 0), "-") << "no winner, no cells";
    // The empty line sets the games to zero as well, so the averages must come out as zero without
    // a division by it.
    Set(4, {});
    EXPECT_EQ(Stat(4, 0), ".0") << "without games: zero";
    EXPECT_EQ(Stat(4, 3), ".00");
}

TEST_F(AwardScreens, TheCoachAwardHidesTheGridAndShowsTheCoachsSeasonsAndRecord)
{
    // 25 - 5 is .833 against .667 for 20 - 10, so the coach award goes to the home team.
    Record(kHome, 25, 5);
    Record(200, 20, 10);
    Open(SCREEN_INDIVIDUAL_AWARDS);
    CoachRecord* coach = Coach_GetCoach(kHome);
    ASSERT_NE(coach, nullptr);
    // Set after the screen is open, since the card reads the coach's record when its text is
    // formatted. The season in progress counts too, so 4 shows as 5.
    coach->seasonsCoached = 4;
    const ShellGrid* grid = Grid(&g_ShIndividualAwardsScreen, "grid1");
    const ShellLayer* bar = Shell_FindLayer(&g_ShIndividualAwardsScreen, "textbar");
    ASSERT_TRUE(grid && bar && bar->textBar);

    Press(kMenuPadL1);
    ASSERT_EQ(ShIndividualAwards_GetAward(), 3) << "L1 wraps to the coach";
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 3);
    // The grid holds a player's averages, which a coach does not have.
    EXPECT_EQ(grid->visible, 0);
    const AwardCard card = ShIndividualAwards_GetCard();
    EXPECT_EQ(card.player, -1);
    EXPECT_EQ(card.coachTeam, kHome);
    EXPECT_EQ(Text(card, AWARD_CARD_YEAR_LABEL), "SEASONS");
    EXPECT_EQ(Text(card, AWARD_CARD_YEAR_VALUE), "5");
    EXPECT_EQ(Text(card, AWARD_CARD_WEIGHT_LABEL), "RECORD");
    EXPECT_EQ(Text(card, AWARD_CARD_WEIGHT_VALUE), "25 - 5");
    EXPECT_EQ(Text(card, AWARD_CARD_HEIGHT_LABEL), "WIN PCT.");
    // 25 / 30 = .8333, cut to three decimals and shown without the leading zero.
    EXPECT_EQ(Text(card, AWARD_CARD_HEIGHT_VALUE), ".833");
    EXPECT_EQ(AwardCard_GetCoachPicture(kHome), FrontEnd_GetUserCoach(0)) << "the user's own coach";
    EXPECT_EQ(AwardCard_GetCoachPicture(200), 200) << "a computer coach by his team";

    Press(kMenuPadR1);
    EXPECT_EQ(ShIndividualAwards_GetAward(), 0) << "R1 wraps back";
    EXPECT_EQ(grid->visible, 1);
    Press(kMenuPadR1, 2);
    EXPECT_EQ(ShIndividualAwards_GetAward(), 2);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 2);
    EXPECT_EQ(grid->visible, 1);
}

TEST_F(AwardScreens, IndividualAwardsLeaveOnCrossStartOrTriangle)
{
    // The screen is opened afresh for each button, so each way out has to free the tables that
    // were made on entry.
    for (uint32_t button : {kMenuPadCross, kMenuPadStart, kMenuPadTriangle}) {
        SCOPED_TRACE(button);
        Open(SCREEN_INDIVIDUAL_AWARDS);
        ASSERT_EQ(Top(), SCREEN_INDIVIDUAL_AWARDS);
        Press(button);
        Settle();
        EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
        EXPECT_EQ(Awards_GetVotes(0), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Screen 147

TEST_F(AwardScreens, ConferenceAwardsFollowTheConferenceAndTheAward)
{
    // The home team is left out, so the rival is a second team of the same conference.
    const int rival = TeamOf(conference, true, kHome);
    ASSERT_GE(rival, 0);
    Steady(kHome * 12 + 5, 4);
    // The home player's scale of 4 beats 3 for player of the year. The rival's man, put in class 1
    // on the next line, is the one who can win the newcomer award.
    Steady(rival * 12 + 1, 3);
    Save_GetSlotPlayer(rival * 12 + 1)->classYear = 1;
    Record(rival, 19, 3);
    Record(kHome, 12, 10);
    const int outsider = TeamOf(conference, false);
    // Unbeaten but in another conference: this team would take the coach award if the records of
    // the whole nation were compared.
    Record(outsider, 30, 0);
    Open(SCREEN_CONFERENCE_AWARDS);
    ASSERT_EQ(Top(), SCREEN_CONFERENCE_AWARDS);
    EXPECT_EQ(ShConferenceAwards_GetConference(), 0);
    EXPECT_EQ(ShConferenceAwards_GetAward(), 0);

    // R2 to the user's conference, through the conferences with teams.
    int expected = 0;
    // The limit of 40 is above the 32 conference numbers, so a conference that never comes up ends
    // the loop and fails the ASSERT after it. `expected` is stepped alongside, so each press is
    // compared with the front end's own order.
    for (int i = 0; i < 40 && ShConferenceAwards_GetConference() != conference; ++i) {
        FrontEnd_NextConference(&expected);
        Press(kMenuPadR2);
        ASSERT_EQ(ShConferenceAwards_GetConference(), expected);
    }
    ASSERT_EQ(ShConferenceAwards_GetConference(), conference);
    EXPECT_EQ(ShConferenceAwards_GetCard().player, kHome * 12 + 5) << "player of the year";
    const ShellGrid* grid = Grid(&g_ShConferenceAwardsScreen, "grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->visible, 1);

    // 19 - 3 is .864 and 12 - 10 is .545, so within the conference the rival's coach wins.
    Press(kMenuPadR1);
    const AwardCard coach = ShConferenceAwards_GetCard();
    EXPECT_EQ(coach.player, -1);
    EXPECT_EQ(coach.coachTeam, rival) << "the conference's best record, not the nation's";
    EXPECT_EQ(grid->visible, 0);
    EXPECT_EQ(Text(coach, AWARD_CARD_WEIGHT_VALUE), "19 - 3");

    Press(kMenuPadR1);
    EXPECT_EQ(ShConferenceAwards_GetCard().player, rival * 12 + 1) << "the newcomer";
    EXPECT_EQ(grid->visible, 1);
    Press(kMenuPadR1);
    EXPECT_EQ(ShConferenceAwards_GetAward(), 0);
    Press(kMenuPadL1);
    EXPECT_EQ(ShConferenceAwards_GetAward(), 2) << "L1 wraps";

    // The expected conference is stepped back by the front end's function, because numbers of
    // conferences without teams are passed over.
    int back = conference;
    FrontEnd_PrevConference(&back);
    Press(kMenuPadL2);
    EXPECT_EQ(ShConferenceAwards_GetConference(), back);
    Press(kMenuPadStart);
    EXPECT_EQ(Top(), SCREEN_CONFERENCE_AWARDS) << "START does nothing";
    Leave();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    EXPECT_EQ(Awards_GetVotes(0), nullptr);
}

TEST_F(AwardScreens, AConferenceThatPlayedNoGamesShowsZeroCards)
{
    Open(SCREEN_CONFERENCE_AWARDS);
    const AwardCard player = ShConferenceAwards_GetCard();
    // There may be no winner at all. If there is one, he must play in conference 0 and his average
    // must be zero.
    if (player.player >= 0) {
        EXPECT_EQ(Roster_GetTeam(player.player / 12)->conference, 0);
        EXPECT_EQ(Stat(player.player, 0), ".0");
    }
    Press(kMenuPadR1);
    const AwardCard coach = ShConferenceAwards_GetCard();
    // A coach is named even when all records are 0 - 0.
    ASSERT_GE(coach.coachTeam, 0);
    EXPECT_EQ(Text(coach, AWARD_CARD_WEIGHT_VALUE), "0 - 0");
    EXPECT_EQ(Text(coach, AWARD_CARD_HEIGHT_VALUE), ".000") << "no games, no division by zero";
}

// ---------------------------------------------------------------------------
// Screen 145

TEST_F(AwardScreens, AllTeamPicksFillTheTableFromThePickers)
{
    // Steps of 7 spread the lines over the first sixty teams, and id % 5 runs through five
    // positions with scales 1 to 5.
    for (int id = 0; id < 60 * 12; id += 7)
        Steady(id, 1 + id % 5, id % 5);
    Open(SCREEN_ALL_TEAM_AWARDS);
    ASSERT_EQ(Top(), SCREEN_ALL_TEAM_AWARDS);
    // Each row of each kind as its picker answers it (the table is kept,
    // so the pickers may be asked again now).
    const int leaderTypes[7] = {0, 1, 3, 4, 5, 6, 7};
    for (int row = 0; row < kAwardRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ShAllTeamAwards_GetPick(0, 0, row), Awards_PickAllAmerican(0, row));
        EXPECT_EQ(ShAllTeamAwards_GetPick(1, 0, row), Awards_PickAllAmerican(1, row));
        // Awards 2, 3 and 4 are the first, second and third conference teams, held separately for
        // each conference.
        for (int place = 0; place < 3; ++place)
            for (int conf : {0, conference, 31})
                EXPECT_EQ(ShAllTeamAwards_GetPick(2 + place, conf, row),
                          Awards_PickConferenceTeamPlayer(place, conf, row));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ShAllTeamAwards_GetPick(5 + i, 0, row), Awards_PickStatLeader(leaderTypes[i], row));
        EXPECT_EQ(ShAllTeamAwards_GetPick(0, 1, row), -1) << "All-American awards use conference 0 only";
    }
    // Each of these three calls is one past an end: 12 awards, 32 conferences and 5 rows.
    EXPECT_EQ(ShAllTeamAwards_GetPick(12, 0, 0), -1);
    EXPECT_EQ(ShAllTeamAwards_GetPick(0, 32, 0), -1);
    EXPECT_EQ(ShAllTeamAwards_GetPick(0, 0, 5), -1);
}

TEST_F(AwardScreens, ConferenceButtonsWorkOnlyOnConferenceTeamAwards)
{
    // Every third id gives each team four players with a season, so conference teams have
    // candidates to choose from.
    for (int id = 0; id < kAwardsPlayers; id += 3)
        Steady(id, 1 + id % 4, id % 5);
    Open(SCREEN_ALL_TEAM_AWARDS);
    EXPECT_EQ(ShAllTeamAwards_GetAward(), 0);
    EXPECT_EQ(ShAllTeamAwards_IsConferenceAward(), 0);
    Press(kMenuPadR2);
    Press(kMenuPadL2);
    EXPECT_EQ(ShAllTeamAwards_GetConference(), 0) << "an All-American award has no conference";

    // Awards 0 and 1 are the All-American teams, so two presses reach the first conference team.
    Press(kMenuPadR1, 2);
    ASSERT_EQ(ShAllTeamAwards_GetAward(), 2);
    EXPECT_EQ(ShAllTeamAwards_IsConferenceAward(), 1);
    int expected = 0;
    FrontEnd_NextConference(&expected);
    Press(kMenuPadR2);
    ASSERT_EQ(ShAllTeamAwards_GetConference(), expected);
    // Each row must match the table for the chosen conference. A row may be empty, and only a
    // filled one has a team to check.
    for (int row = 0; row < kAwardRows; ++row) {
        const int id = ShAllTeamAwards_GetRowPlayer(row);
        EXPECT_EQ(id, ShAllTeamAwards_GetPick(2, expected, row));
        if (id >= 0) {
            EXPECT_EQ(Roster_GetTeam(id / 12)->conference, expected) << "the conference's own team";
        }
    }
    int back = expected;
    FrontEnd_PrevConference(&back);
    Press(kMenuPadL2);
    EXPECT_EQ(ShAllTeamAwards_GetConference(), back);

    // Past the conference teams to the leaders: the conference is kept but
    // dead, and comes back with the conference awards.
    Press(kMenuPadR2);
    Press(kMenuPadR1, 3);
    ASSERT_EQ(ShAllTeamAwards_GetAward(), 5);
    EXPECT_EQ(ShAllTeamAwards_IsConferenceAward(), 0);
    Press(kMenuPadR2);
    EXPECT_EQ(ShAllTeamAwards_GetConference(), expected);
    EXPECT_EQ(ShAllTeamAwards_GetRowPlayer(0), ShAllTeamAwards_GetPick(5, 0, 0));
    // One step back from award 5 is award 4, the third conference team, and its rows come from the
    // conference chosen earlier.
    Press(kMenuPadL1);
    EXPECT_EQ(ShAllTeamAwards_IsConferenceAward(), 1);
    EXPECT_EQ(ShAllTeamAwards_GetRowPlayer(0), ShAllTeamAwards_GetPick(4, expected, 0));

    // Five steps back from award 4 go 3, 2, 1, 0 and then round to 11.
    Press(kMenuPadL1, 5);
    EXPECT_EQ(ShAllTeamAwards_GetAward(), 11) << "L1 wraps over the twelve";
    EXPECT_EQ(ShAllTeamAwards_IsConferenceAward(), 0);
    Press(kMenuPadR1);
    EXPECT_EQ(ShAllTeamAwards_GetAward(), 0);
}

TEST_F(AwardScreens, AllTeamGridsShowNameTeamAndTheSeasonLineInAnyStatisticsMode)
{
    // The home team's guard leads the scorers by far.
    const int star = kHome * 12 + 3;
    Set(star, {20, 20, 700, 200, 400, 30, 90, 60, 80, 20, 80, 30, 10, 40, 70, 36, 490});
    Steady(90 * 12 + 2, 2);
    Open(SCREEN_ALL_TEAM_AWARDS);
    // Seven steps back from award 0 run from 11 down to 5.
    Press(kMenuPadL1, 7);
    ASSERT_EQ(ShAllTeamAwards_GetAward(), 5) << "Top Scorer";
    ASSERT_EQ(ShAllTeamAwards_GetRowPlayer(0), star);
    ASSERT_EQ(ShAllTeamAwards_GetRowPlayer(1), 90 * 12 + 2);

    uint32_t colour = 0;
    EXPECT_NE(Cell(0, 0, 0, &colour), "-");
    EXPECT_EQ(colour, 0x80558e55u) << "the user's team in green";
    EXPECT_EQ(Cell(0, 0, 1), std::string(Roster_GetTeam(kHome)->shortName.Get()));
    // The second row's player belongs to team 90, which is not the user's, so his name has the
    // ordinary colour.
    Cell(0, 1, 0, &colour);
    EXPECT_EQ(colour, 0x80d2d2d2u);

    // The season line whatever the statistics tables' mode.
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    struct Case {
        int column;
        const char* text;
    };
    // Worked from the star's line: 490 / 20 = 24.5 points, (20 + 80) / 20 = 5.0 rebounds, 700 / 20
    // = 35.0 minutes, 200 / 400 = 0.500, 30 / 90 = 0.333 and 60 / 80 = 0.750 for the shots, 36 /
    // 20 = 1.8 turnovers and 40 / 20 = 2.0 fouls. Unlike the cards, these percentages keep their
    // leading zero.
    const Case cases[] = {
        {0, "24.5"}, {2, "5.0"}, {5, "35.0"}, {6, "200"}, {8, "0.500"}, {11, "0.333"}, {14, "0.750"},
        {15, "490"}, {18, "1.0"}, {20, "4.0"}, {25, "1.8"}, {27, "2.0"}, {28, "20"}, {29, "700"},
    };
    for (const Case& c : cases) {
        uint32_t statColour = 0;
        EXPECT_EQ(Cell(1, 0, c.column, &statColour), c.text) << c.column;
        EXPECT_EQ(statColour, 0x80d2d2d2u);
    }
    // The grid has 30 columns, 0 to 29, so 30 is refused.
    EXPECT_EQ(Cell(1, 0, 30), "-");
    // The mode is shared by all statistics tables, so it is put back for whatever runs next.
    SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);

    // The card follows the name grid's row; a new award puts it back on top.
    ShellGrid* names = Grid(&g_ShAllTeamAwardsScreen, "grid1");
    const ShellGrid* values = Grid(&g_ShAllTeamAwardsScreen, "grid2");
    ASSERT_TRUE(names && values);
    EXPECT_EQ(ShellGrid_GetNumRows(names), 5);
    EXPECT_EQ(ShellGrid_GetNumColumns(names), 2);
    EXPECT_EQ(ShellGrid_GetNumColumns(values), 30);
    EXPECT_EQ(ShAllTeamAwards_GetShownPlayer(), star);
    // Moving the row is enough: the shown player is looked up from the grid's current row when
    // asked, with no button pressed.
    ShellGrid_SetCurrentRow(names, 1);
    EXPECT_EQ(ShAllTeamAwards_GetShownPlayer(), 90 * 12 + 2);
    Press(kMenuPadR1);
    EXPECT_EQ(ShellGrid_GetCurrentRow(names), 0);
    EXPECT_EQ(ShAllTeamAwards_GetShownPlayer(), ShAllTeamAwards_GetPick(6, 0, 0));
    Leave();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    EXPECT_EQ(Awards_GetVotes(0), nullptr);
}

TEST_F(AwardScreens, ARowWithoutAWinnerStaysEmpty)
{
    // Nobody has played: no conference team can be filled.
    Open(SCREEN_ALL_TEAM_AWARDS);
    Press(kMenuPadR1, 2);
    ASSERT_EQ(ShAllTeamAwards_IsConferenceAward(), 1);
    // A conference without teams has no picks at all.
    int empty = -1;
    // Looks for a conference number that no team uses. The data set may not have one, in which
    // case the check below is passed over.
    for (int c = 0; c < kAwardConferences && empty < 0; ++c)
        if (TeamOf(c, true) < 0)
            empty = c;
    if (empty >= 0) {
        for (int row = 0; row < kAwardRows; ++row)
            EXPECT_EQ(ShAllTeamAwards_GetPick(2, empty, row), -1);
    }
    // A card holds either a player or a coach's team; -1 in both places is the card of an award
    // nobody won.
    EXPECT_EQ(AwardCard_GetTeam({-1, -1}), -1);
    EXPECT_EQ(Text({-1, -1}, AWARD_CARD_YEAR_LABEL), "-") << "an empty card shows nothing";
    EXPECT_EQ(Text({-1, 9999}, AWARD_CARD_WEIGHT_VALUE), "-") << "nor a team outside the roster";
}

// A grid layer without its grid object: the screen shows without its
// grids, still picks its winners and still steps and leaves.
TEST_F(AwardScreens, AGridLayerWithoutItsObjectLeavesTheScreenWithoutGrids)
{
    Steady(kHome * 12 + 2, 5);
    struct Case {
        ShellScreen* screen;
        const char* layer;
    };
    const Case cases[] = {
        {&g_ShIndividualAwardsScreen, "grid1"},
        {&g_ShConferenceAwardsScreen, "grid1"},
        {&g_ShAllTeamAwardsScreen, "grid1"},
        {&g_ShAllTeamAwardsScreen, "grid2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen->id) + c.layer);
        ShellLayer* layer = Shell_FindLayer(c.screen, c.layer);
        ASSERT_NE(layer, nullptr);
        // The layer belongs to the screen's lasting description, so its grid is kept here and put
        // back after leaving; the later cases and tests use the same layer.
        ShellGrid* kept = layer->grid;
        layer->grid = nullptr;
        Open(c.screen->id);
        ASSERT_EQ(Top(), c.screen->id);
        // Both buttons and a draw are run each time, so stepping awards, stepping conferences and
        // drawing all meet the absent grid.
        for (int i = 0; i < 5; ++i) {
            Press(kMenuPadR1);
            Press(kMenuPadR2);
            Shell_Draw(g_Shell);
        }
        if (c.screen == &g_ShIndividualAwardsScreen) {
            // Five steps over four awards go once round and end on 1.
            EXPECT_EQ(ShIndividualAwards_GetAward(), 1);
            EXPECT_EQ(ShIndividualAwards_GetWinner(0), kHome * 12 + 2) << "picked without the grid";
        }
        if (c.screen == &g_ShAllTeamAwardsScreen) {
            // The same five steps stay within this screen's twelve awards and end on 5.
            EXPECT_EQ(ShAllTeamAwards_GetAward(), 5);
            // The shown player is found through the current row of grid1. Without that grid there
            // is no row and the answer is negative; without grid2 the card still works.
            EXPECT_EQ(ShAllTeamAwards_GetShownPlayer() >= 0, std::strcmp(c.layer, "grid2") == 0)
                << "the card follows grid1, built before grid2";
        }
        Leave();
        layer->grid = kept;
        EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    }
}

// Every layer the screens draw stands in their descriptions, with the
// screen's callback on it.
TEST_F(AwardScreens, EachScreensLayersAreInItsDescription)
{
    struct Screen {
        ShellScreen* screen;
        std::vector<const char*> drawn;
        std::vector<const char*> widgets;
    };
    // Layers that the individual and conference screens have in common; each adds its trophies and
    // its own layers below. The all-team screen is laid out differently, so its list is written
    // out in full.
    const std::vector<const char*> card = {"portrait",  "playername", "position",   "playernumber", "recruitlogo",
                                           "school",    "playerconf", "teamcolor",  "teamcolor1",   "teamcolor2",
                                           "year-seasons", "val-year-seasons", "weight-record", "val-weight-record",
                                           "height-winpercent", "val-height-winpercent", "awardname"};
    std::vector<const char*> individual = card, conferenceAwards = card;
    for (const char* t : {"trophy1", "trophy2", "trophy3", "trophy4"})
        individual.push_back(t);
    for (const char* t : {"trophy1", "trophy2", "trophy3", "awardsubtitle", "confname"})
        conferenceAwards.push_back(t);
    const Screen screens[] = {
        {&g_ShIndividualAwardsScreen, individual, {"grid1", "textbar"}},
        {&g_ShConferenceAwardsScreen, conferenceAwards, {"grid1"}},
        {&g_ShAllTeamAwardsScreen,
         {"portrait", "playername", "position", "playernumber", "schoolYear", "height", "weight", "recruitLogo",
          "teamcolor", "teamcolor1", "teamcolor2", "awardname", "subtitle", "confname", "L2", "R2"},
         {"grid1", "grid2"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.screen->id);
        Open(s.screen->id);
        ASSERT_EQ(Top(), s.screen->id);
        // A layer absent from the description would make the lookup return null, and one without a
        // callback would draw nothing of its own.
        for (const char* name : s.drawn) {
            const ShellLayer* layer = Shell_FindLayer(s.screen, name);
            ASSERT_NE(layer, nullptr) << name;
            EXPECT_NE(layer->drawCallback, nullptr) << name;
        }
        for (const char* name : s.widgets) {
            const ShellLayer* layer = Shell_FindLayer(s.screen, name);
            ASSERT_NE(layer, nullptr) << name;
            // A widget layer carries its own object, either a grid or a text bar, and one of the
            // two must be there.
            EXPECT_TRUE(layer->grid || layer->textBar) << name;
        }
        // A few frames drawn with the cards of every award.
        for (int i = 0; i < 12; ++i) {
            // Twelve steps go once through the all-team awards, three times through the four
            // individual ones and four times through the three of the conference screen.
            Press(kMenuPadR1);
            Shell_Draw(g_Shell);
        }
        Leave();
        EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    }
}

} // namespace
