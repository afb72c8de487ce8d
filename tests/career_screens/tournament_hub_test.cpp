// The post-season hub (245) and the tournament menus (248, 249, 244, 246) on
// the default data set, driven from the pad: the users' conference list, the
// tournaments the hub starts and the simulation of the others, the options'
// targets, the menus' tables and the items that depend on the tournament's
// progress, and a damaged restored hub and tournament header.
#include <gtest/gtest.h>

#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/career_screens/ShSeasonMenu.h"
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

constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 6, kTriangle = 1u << 12, kCross = 1u << 14;

// Users from this conference and the next one add nothing to the hub's list. If no other user is
// present the list is empty and the hub goes straight to the simulation.
constexpr int kNoTourneyConference = 13;
constexpr int kOtherNoTourneyConference = 14;

// Starts with one user in conference 2 and an empty hub; many cases replace the users before they
// open it. Progress is faked by writing scores into bracket slots, after which the hub is
// uncovered so that it looks at them again.
class TournamentHub : public PostSeasonScreens {
protected:
    void SetUp() override
    {
        SetUpPostSeason(77);
        TourneyHub_Reset();
        SetUsers({TeamOf(2)});
    }
    void TearDown() override
    {
        // The hub's state and the statistics mode outlive a case, and the menus change both, so
        // they are put back before the base fixture takes the rest down.
        TourneyHub_Reset();
        SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
        PostSeasonScreens::TearDown();
    }
    // The first team of the conference.
    static int TeamOf(int conference, int nth = 0)
    {
        // nth counts matches from 0 and is lowered only when the conference fits, because && stops
        // early. TeamOf(4, 1) passes over the first team of conference 4 and returns the second;
        // too few teams give -1.
        for (int t = 0; t < kSeasonTeamCount; ++t)
            if (Conference(t) == conference && nth-- == 0)
                return t;
        return -1;
    }
    static void SetUsers(std::vector<int> teams)
    {
        FrontEnd_SetUserCount(int(teams.size()));
        // The vector's order becomes the user order, which in turn decides the order of the hub's
        // conference list.
        for (size_t u = 0; u < teams.size(); ++u)
            FrontEnd_SetUserTeam(int(u), teams[u]);
    }
    // The regular season's end: the hub as the season simulation opens it.
    static void OpenHub()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
        Idle(3);
    }
    // Another screen over the hub and back: the hub becomes top again.
    static void Uncover()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_BackNow(g_Shell);
        Idle(3);
    }
    // A press and the screen change it starts, faded through.
    static void PressAndSettle(uint32_t buttons)
    {
        Press(buttons);
        Idle(40);
    }
    // This and the next helper give the live menu, not a copy. A case can therefore set a cursor
    // or an enabled flag, and the next press acts on it.
    static SeasonMenu& Hub() { return *ShTournamentHub_GetMenu(); }
    static SeasonMenu& Menu(int screen) { return *ShTourneyMenu_Get(screen); }
    static void PlayFirstGameOfRound(int round)
    {
        // One score in the round is enough for the tournament to count as underway. The slot keeps
        // the teams the bracket gave it.
        BracketSlot* slot = Tourney_GetSlot(round, 0);
        ASSERT_NE(slot, nullptr);
        slot->scoreA = 70;
        slot->scoreB = 60;
    }
    static void PlayFinal()
    {
        // Rounds count from 0, so 5 is the last of six. The rounds before it are not played out
        // here, so the case supplies the finalists itself.
        BracketSlot* final = Tourney_GetSlot(5, 0);
        ASSERT_NE(final, nullptr);
        final->teamA = int16_t(TeamOf(7));
        final->teamB = int16_t(TeamOf(7, 1));
        final->scoreA = 80;
        final->scoreB = 79;
    }

};

// ---------------------------------------------------------------------------
// The users' conference list

TEST_F(TournamentHub, TheListHoldsEachUsersConferenceOnceAndNeverTheTwoWithoutATournament)
{
    const struct {
        const char* what;
        std::vector<int> teams;
        std::vector<int> conferences;
    } kCases[] = {
        {"one user", {TeamOf(4)}, {4}},
        {"two users, one conference", {TeamOf(4), TeamOf(4, 1)}, {4}},
        {"two conferences in user order", {TeamOf(7), TeamOf(2)}, {7, 2}},
        {"no tournament", {TeamOf(kNoTourneyConference), TeamOf(kOtherNoTourneyConference)}, {}},
        {"mixed", {TeamOf(kNoTourneyConference), TeamOf(9), TeamOf(9, 1), TeamOf(1)}, {9, 1}},
    };
    for (const auto& c : kCases) {
        // Empties the list first, so an entry left by a longer earlier case cannot pass for one of
        // this case.
        TourneyHub_Reset();
        SetUsers(c.teams);
        ShTournamentHub_BuildConferenceList();
        EXPECT_EQ(ShTournamentHub_GetConferenceCount(), int(c.conferences.size())) << c.what;
        // Looks beyond the count as well: unused entries must read -1. The mixed row has users in
        // 13, 9, 9 and 1, which gives 9, 1 and then -1 for the rest.
        for (int i = 0; i < kTourneyHubMaxConferences; ++i)
            EXPECT_EQ(ShTournamentHub_GetConference(i), i < int(c.conferences.size()) ? c.conferences[i] : -1)
                << c.what << " entry " << i;
    }
}

TEST_F(TournamentHub, TheCurrentConferenceFollowsTheTournamentIndexAndIsNoneOutsideTheList)
{
    SetUsers({TeamOf(7), TeamOf(2)});
    ShTournamentHub_BuildConferenceList();
    FrontEnd_SetTourneyIndex(1);
    EXPECT_EQ(ShTournamentHub_GetCurrentConference(), 2);
    // The list holds two entries, so 2 is already the first index past it. None of these values
    // may be clamped or wrapped to a real conference.
    for (int index : {2, 4, 60000, -1}) {
        FrontEnd_SetTourneyIndex(index);
        EXPECT_EQ(ShTournamentHub_GetCurrentConference(), -1) << index;
    }
}

// ---------------------------------------------------------------------------
// Entering the post-season and the tournaments it starts

TEST_F(TournamentHub, TheFirstEntryStartsTheUsersConferenceTournament)
{
    SetUsers({TeamOf(7), TeamOf(2)});
    // Lowered first, so the 1 checked below must have been set by entering the hub.
    FrontEnd_SetRecapPending(0);
    OpenHub();
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 2);
    EXPECT_EQ(ShTournamentHub_GetConferenceCount(), 2);
    EXPECT_EQ(FrontEnd_GetRecapPending(), 1);
    // The hub has used up the pending start by building the bracket. Left at 1, the flag would
    // make it start again the next time it is uncovered.
    EXPECT_EQ(FrontEnd_GetTourneyStartPending(), 0);
    EXPECT_EQ(ShTournamentBracket_GetConference(), 7);
    EXPECT_EQ(g_TourneyOption, 7) << "the first user's conference bracket is built";
    // Index 0 of two conferences is not the last one; after the index moves to 1 further down, the
    // same question gives 1.
    EXPECT_EQ(FrontEnd_IsLastConferenceTourney(), 0);
    EXPECT_EQ(ShTournamentHub_IsUnderway(), 0);
    EXPECT_EQ(Hub().targets[TOURNEYHUB_TOURNAMENT], SCREEN_TOURNEY_MENU_248);
    EXPECT_EQ(Hub().cursor, 0);

    // The bracket's end dialog moves on to the second conference: the last.
    FrontEnd_SetTourneyIndex(1);
    FrontEnd_SetTourneyStartPending(1);
    // The hub acts on a pending start when it becomes the top screen, so uncovering it is what
    // builds the bracket of conference 2.
    Uncover();
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
    EXPECT_EQ(g_TourneyOption, 2);
    EXPECT_EQ(FrontEnd_IsLastConferenceTourney(), 1);
    // A second entry in phase 2 keeps the list as it is.
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
    Idle(2);
    EXPECT_EQ(ShTournamentHub_GetConferenceCount(), 2);
}

TEST_F(TournamentHub, UsersWithoutATournamentGoStraightToTheSimulationThenTheNationalTournament)
{
    SetUsers({TeamOf(kNoTourneyConference)});
    // Goes to the hub without OpenHub, whose idle frames would already advance the simulation. The
    // checks below look at the state right at its beginning.
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_HUB);
    EXPECT_EQ(ShTournamentHub_GetConferenceCount(), 0);
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 3) << "phase 3 is set as the simulation begins";
    EXPECT_EQ(ShTournamentHub_IsSimulating(), 1);
    EXPECT_EQ(ShTournamentHub_IsNationalPhase(), 1);
    // Input is ignored while it runs.
    Press(kCross);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
    // One conference a frame: 32 frames, then the national tournament.
    Idle(40);
    EXPECT_EQ(ShTournamentHub_IsSimulating(), 0);
    EXPECT_EQ(g_TourneyIsNational, 1);
    EXPECT_EQ(FrontEnd_GetTourneyStartPending(), 0);
    EXPECT_EQ(ShTournamentHub_IsUnderway(), 0);
    // The national bracket opens and sends the user on to its opening round,
    // which is still to be played.
    PressAndSettle(kCross);
    EXPECT_EQ(Top(), SCREEN_OPENING_ROUND);
}

TEST_F(TournamentHub, TheSimulationSkipsTheConferenceTheUsersPlayed)
{
    const int conference = 4;
    SetUsers({TeamOf(conference)});
    OpenHub();
    ASSERT_EQ(g_TourneyOption, conference);
    // The users' tournament is over; the end dialog moves the index on.
    for (int r = 0; r < 6; ++r)
        for (int p = 0; p < Tourney_GetGamesInRound(r); ++p)
            if (BracketSlot* s = Tourney_GetSlot(r, p))
                s->scoreA = 50, s->scoreB = 40;
    // The list has one entry, so index 1 lies past its end. With a start pending and no conference
    // left to play, the hub begins the simulation.
    FrontEnd_SetTourneyIndex(1);
    FrontEnd_SetTourneyStartPending(1);
    Uncover();
    ASSERT_EQ(ShTournamentHub_IsSimulating(), 1);
    // Stop before the last conference: the user's was never rebuilt.
    std::vector<int> built;
    // Steps one frame at a time and notes the conference after each, since the simulation handles
    // one per frame and overwrites g_TourneyOption as it goes.
    for (int i = 0; i < 32 && ShTournamentHub_IsSimulating(); ++i) {
        Frame(0);
        built.push_back(g_TourneyOption);
    }
    // Only changes count, because a skipped conference leaves the earlier number standing. A run
    // of 3, 3, 5 passes, while 3, 4, 5 would mean that the user's conference was built again.
    for (size_t i = 1; i < built.size(); ++i)
        if (built[i] != built[i - 1]) {
            EXPECT_NE(built[i], conference);
        }
    EXPECT_EQ(g_TourneyIsNational, 1);
}

TEST_F(TournamentHub, TournamentModeRunsTheChosenTournament)
{
    FrontEnd_SetGameMode(kFrontEndModeTournament);
    // With phase 0 the hub treats this as a first entry and chooses the phase itself from the
    // stored conference.
    FrontEnd_SetCareerPhase(0);
    ShTournamentBracket_SetConference(kBracketNoConference);
    OpenHub();
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 3) << "a stored conference of -1 is the national tournament";
    EXPECT_EQ(g_TourneyIsNational, 1);
    EXPECT_EQ(Hub().targets[TOURNEYHUB_TOURNAMENT], SCREEN_TOURNEY_MENU_246);
    EXPECT_EQ(Hub().enabled[TOURNEYHUB_TOURNAMENT], 0) << "the tournament menu waits for the first game";
    PlayFirstGameOfRound(Tourney_GetRound());
    // The enabled flags are worked out when the hub becomes the top screen. Without covering and
    // uncovering it, the score just written would not yet open the tournament option.
    Uncover();
    EXPECT_EQ(ShTournamentHub_IsUnderway(), 1);
    EXPECT_EQ(Hub().enabled[TOURNEYHUB_TOURNAMENT], 1);

    // A conference chosen instead: phase 2 and that conference's bracket.
    Tourney_FreeBracket();
    // Frees the national bracket and clears the hub, the screens and the phase, so that the second
    // half is again a first entry and takes nothing over from the first.
    TourneyHub_Reset();
    Shell_ClearScreens(g_Shell);
    FrontEnd_SetCareerPhase(0);
    SetUsers({TeamOf(7)});
    ShTournamentBracket_SetConference(7);
    OpenHub();
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 2);
    EXPECT_EQ(g_TourneyOption, 7);
    EXPECT_EQ(g_TourneyIsNational, 0);
}

// ---------------------------------------------------------------------------
// The hub's options

TEST_F(TournamentHub, EachOptionOpensItsScreen)
{
    // The bracket option is listed twice because its target depends on the phase: 2 opens the
    // conference bracket, 3 the national one.
    const struct {
        int phase;
        int option;
        int screen;
    } kCases[] = {
        {2, TOURNEYHUB_BRACKET, SCREEN_CONF_BRACKET},   {3, TOURNEYHUB_BRACKET, SCREEN_NATIONAL_BRACKET},
        {2, TOURNEYHUB_TEAM, SCREEN_MENU_251},          {2, TOURNEYHUB_TOURNAMENT, SCREEN_TOURNEY_MENU_248},
        {2, TOURNEYHUB_OPTIONS, SCREEN_OPTIONS},        {2, TOURNEYHUB_SAVE, SCREEN_MEMCARD_800},
    };
    SetUsers({TeamOf(7)});
    for (const auto& c : kCases) {
        Shell_ClearScreens(g_Shell);
        // Every pass starts on the same stack, with the title menu below the hub, whatever screen
        // the pass before ended on.
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        OpenHub();
        Idle(40);
        // Changed after the hub has opened, so the phase has to be looked up no earlier than the
        // press. Setting it also raises a pending start, which the next line lowers again.
        FrontEnd_SetCareerPhase(c.phase);
        FrontEnd_SetTourneyStartPending(0);
        // One press per option reaches the wanted row only while none in between is disabled,
        // since the cursor skips those. The assertion below catches that before CROSS is pressed.
        for (int i = 0; i < c.option; ++i)
            Press(kDown);
        ASSERT_EQ(Hub().cursor, c.option);
        PressAndSettle(kCross);
        EXPECT_EQ(Top(), c.screen) << "option " << c.option << " in phase " << c.phase;
    }
}

TEST_F(TournamentHub, TheCursorWrapsAndSkipsDisabledOptions)
{
    SetUsers({TeamOf(7)});
    OpenHub();
    Press(kUp);
    EXPECT_EQ(Hub().cursor, 5) << "up from the first wraps to the last";
    Press(kDown);
    EXPECT_EQ(Hub().cursor, 0);
    // Written straight into the live menu. From option 0, one press down has to pass over 1 and 2
    // and stop on 3.
    Hub().enabled[1] = 0;
    Hub().enabled[2] = 0;
    Press(kDown);
    EXPECT_EQ(Hub().cursor, 3);
    // With every other option disabled a full turn comes back to the start.
    for (int i = 0; i < kTourneyHubOptions; ++i)
        Hub().enabled[i] = i == 3;
    Press(kDown);
    EXPECT_EQ(Hub().cursor, 3);
    // A disabled option under the cursor opens nothing; the hub has no back.
    Hub().enabled[3] = 0;
    Press(kCross);
    PressAndSettle(kTriangle);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
    // Undoes the direct changes to the live menu, so the disabled options do not stay behind.
    for (int i = 0; i < kTourneyHubOptions; ++i)
        Hub().enabled[i] = 1;
}

// ---------------------------------------------------------------------------
// The tournament menus

TEST_F(TournamentHub, EachMenuItemOpensItsTargetInItsStatisticsMode)
{
    // mode is the statistics mode expected after the press. A row with CAREER, the value put there
    // beforehand, means that the item leaves the mode alone.
    const struct {
        int menu;
        int item;
        int mode;
        int screen;
    } kCases[] = {
        {SCREEN_TOURNEY_MENU_248, 0, SEASONSTATS_MODE_CAREER, SCREEN_TOURNEY_MENU_249},
        {SCREEN_TOURNEY_MENU_248, 1, SEASONSTATS_MODE_CAREER, SCREEN_TOURNEY_MENU_244},
        {SCREEN_TOURNEY_MENU_248, 2, SEASONSTATS_MODE_TOURNAMENT, SCREEN_LEADERS},
        {SCREEN_TOURNEY_MENU_248, 3, SEASONSTATS_MODE_CAREER, SCREEN_POLLS},
        {SCREEN_TOURNEY_MENU_249, 0, SEASONSTATS_MODE_TOURNAMENT, SCREEN_SEASON_TEAM_STATS},
        {SCREEN_TOURNEY_MENU_249, 1, SEASONSTATS_MODE_TOURNAMENT, SCREEN_SEASON_PLAYER_STATS},
        {SCREEN_TOURNEY_MENU_244, 0, SEASONSTATS_MODE_SEASON, SCREEN_SEASON_TEAM_STATS},
        {SCREEN_TOURNEY_MENU_244, 2, SEASONSTATS_MODE_SEASON, SCREEN_CONFERENCE_STANDINGS},
        {SCREEN_TOURNEY_MENU_246, 1, SEASONSTATS_MODE_TOURNAMENT, SCREEN_SEASON_PLAYER_STATS},
        {SCREEN_TOURNEY_MENU_246, 3, SEASONSTATS_MODE_TOURNAMENT, SCREEN_POLLS},
    };
    SetUsers({TeamOf(7)});
    for (const auto& c : kCases) {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        OpenHub();
        // Needed for the tournament items, which stay grey until a game has a score. Uncovering
        // the hub afterwards makes it notice the score before the menu opens.
        PlayFirstGameOfRound(Tourney_GetRound());
        Uncover();
        ASSERT_EQ(ShTournamentHub_IsUnderway(), 1);
        Shell_GotoScreenNow(g_Shell, c.menu);
        Idle(3);
        SeasonMenu& m = Menu(c.menu);
        // Set after the menu has opened, because entering it places the cursor on its own.
        m.cursor = c.item;
        // A mode no menu sets: 248 leaves it alone but before its third item.
        SeasonStats_SetMode(SEASONSTATS_MODE_CAREER);
        PressAndSettle(kCross);
        EXPECT_EQ(Top(), c.screen) << c.menu << " item " << c.item;
        EXPECT_EQ(SeasonStats_GetMode(), c.mode) << c.menu << " item " << c.item;
    }
}

TEST_F(TournamentHub, Menu248GreysTheTournamentItemsUntilTheFirstGame)
{
    SetUsers({TeamOf(7)});
    OpenHub();
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_MENU_248);
    Idle(2);
    SeasonMenu& m = Menu(SCREEN_TOURNEY_MENU_248);
    // Items 0 and 2 wait for the first game and item 4 for the final, which leaves 1 and 3 to move
    // between. Down from 3 passes 4, wraps, passes 0 and lands on 1.
    EXPECT_EQ(m.enabled[0], 0);
    EXPECT_EQ(m.enabled[2], 0);
    EXPECT_EQ(m.enabled[4], 0) << "the recap waits for the final";
    EXPECT_EQ(m.cursor, 1) << "the cursor starts on the season statistics";
    Press(kDown);
    EXPECT_EQ(m.cursor, 3) << "the greyed leaders are skipped";
    Press(kDown);
    EXPECT_EQ(m.cursor, 1) << "and the greyed statistics and recap";
    PressAndSettle(kCross);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_MENU_244);
    PressAndSettle(kTriangle);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_MENU_248);
    PressAndSettle(kTriangle);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);

    // Fulfils both conditions at once, a scored game and a decided final. The flags of m change
    // only when menu 248 is entered again below.
    PlayFirstGameOfRound(Tourney_GetRound());
    PlayFinal();
    Uncover();
    Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_MENU_248);
    Idle(2);
    EXPECT_EQ(m.enabled[0], 1);
    EXPECT_EQ(m.enabled[2], 1);
    EXPECT_EQ(m.enabled[4], 1);
    EXPECT_EQ(m.cursor, 0);
}

TEST_F(TournamentHub, Menu246InTournamentModeOffersTheAwardsAfterTheFinal)
{
    // Tournament mode drops one row: the fourth item becomes the awards and leads to the recap.
    // Otherwise the fourth is the poll and the recap moves to a fifth row.
    const struct {
        int mode;
        int count;
        const char* item4;
    } kCases[] = {
        {kFrontEndModeTournament, 4, "Awards"},
        {kFrontEndModeSeason, 5, "Top 25"},
    };
    SetUsers({TeamOf(7)});
    for (const auto& c : kCases) {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Tourney_FreeBracket();
        TourneyHub_Reset();
        // Back to phase 0 with an empty hub and no bracket, so each mode goes through a first
        // entry of its own and sees nothing of the games scored in the pass before.
        FrontEnd_SetCareerPhase(0);
        FrontEnd_SetGameMode(c.mode);
        ShTournamentBracket_SetConference(7);
        OpenHub();
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_MENU_246);
        Idle(2);
        SeasonMenu& m = Menu(SCREEN_TOURNEY_MENU_246);
        EXPECT_EQ(m.count, c.count);
        EXPECT_STREQ(ShTourneyMenu_GetItem4Text(), c.item4);
        // Before the first game only the fourth item is on, the cursor on it;
        // in tournament mode it is the recap and waits for the final too.
        EXPECT_EQ(m.enabled[0] + m.enabled[1] + m.enabled[2], 0);
        EXPECT_EQ(m.enabled[3], c.count == 4 ? 0 : 1);
        // The cursor rests on the fourth item in both modes, even in tournament mode, where that
        // item is still disabled and nothing else is on.
        EXPECT_EQ(m.cursor, 3);

        PlayFirstGameOfRound(Tourney_GetRound());
        PlayFinal();
        // Returns to the hub first. It is then uncovered once more and the menu entered anew, so
        // that both look at the new scores.
        Shell_BackNow(g_Shell);
        Idle(3);
        Uncover();
        Shell_GotoScreenNow(g_Shell, SCREEN_TOURNEY_MENU_246);
        Idle(2);
        EXPECT_EQ(m.enabled[0] + m.enabled[1] + m.enabled[2] + m.enabled[3], 4);
        if (c.count == 5) {
            EXPECT_EQ(m.enabled[4], 1) << "the fifth item is the recap outside tournament mode";
        }
        EXPECT_EQ(m.cursor, 0);
        m.cursor = 3;
        // START confirms on this menu, unlike on 249 and 244, where the case below expects it to
        // open nothing.
        PressAndSettle(kStart);
        EXPECT_EQ(Top(), c.count == 4 ? SCREEN_TOURNEY_RECAP : SCREEN_POLLS);
    }
}

TEST_F(TournamentHub, TheStatisticsMenusStartOnTheirFirstItemAndGoBack)
{
    for (int menu : {SCREEN_TOURNEY_MENU_249, SCREEN_TOURNEY_MENU_244}) {
        Shell_ClearScreens(g_Shell);
        // A plain screen underneath is enough here: these two menus need no hub and no tournament,
        // and triangle has a known place to return to.
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        // Moved off the first item on purpose, so the 0 found after entering shows that the menu
        // resets its cursor.
        Menu(menu).cursor = 1;
        Shell_GotoScreenNow(g_Shell, menu);
        Idle(2);
        EXPECT_EQ(Menu(menu).cursor, 0) << menu;
        Press(kUp);
        EXPECT_EQ(Menu(menu).cursor, Menu(menu).count - 1) << menu;
        PressAndSettle(kStart);
        EXPECT_EQ(Top(), menu) << "START opens nothing on " << menu;
        PressAndSettle(kTriangle);
        EXPECT_EQ(Top(), SCREEN_ROSTER_RESET) << menu;
    }
}

// ---------------------------------------------------------------------------
// A damaged restore

TEST_F(TournamentHub, ADamagedHubCountIsClampedAndTheIndexNeverReadsPastTheList)
{
    // The setter itself has to bring the count into range: 1000 must not exceed the list's size
    // and -3 must not stay negative.
    for (int count : {5, 1000, -3}) {
        ShTournamentHub_SetConferenceCount(count);
        EXPECT_GE(ShTournamentHub_GetConferenceCount(), 0) << count;
        EXPECT_LE(ShTournamentHub_GetConferenceCount(), kTourneyHubMaxConferences) << count;
    }
    // Returns 0 because the setter has already clamped the last value, so the check finds nothing
    // left to mend.
    EXPECT_EQ(ShTournamentHub_CheckRestoredState(), 0);
    // A restored phase-2 career whose index lies past the list: the hub
    // opens, simulates the rest and starts the national tournament.
    ShTournamentHub_SetConferenceCount(4);
    FrontEnd_SetCareerPhase(2);
    // Far past the four entries, so there is no current conference. The hub must take that as the
    // users' tournaments being over and not read the list at this index.
    FrontEnd_SetTourneyIndex(40000);
    FrontEnd_SetTourneyStartPending(1);
    OpenHub();
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_TOURNEY_HUB);
}

TEST_F(TournamentHub, ADamagedTournamentHeaderLoadsInsideTheTables)
{
    std::vector<uint8_t> block(kSaveTourneySize, 0);
    // Stores a 16-bit value low byte first: 60000 is 0xEA60, so 0x60 goes to the offset and 0xEA
    // to the byte after it.
    const auto put16 = [&](int offset, uint32_t v) {
        block[offset] = uint8_t(v);
        block[offset + 1] = uint8_t(v >> 8);
    };
    block[0] = 1;
    put16(2, 60000);  // teams
    put16(4, 9);      // round past the bracket
    put16(6, 6);      // rounds
    put16(8, 7);
    Save_UnpackTourney(block.data());
    // A damaged header must still produce a bracket rather than stop the load; the counts are only
    // brought inside the tables.
    ASSERT_NE(g_TourneyBracket, nullptr);
    EXPECT_LE(g_TourneyTeamCount, kTourneyTeamEntries);
    // Round 9 against 6 rounds has to come down to 6 or less, since the round is used to find
    // slots in the bracket.
    EXPECT_LE(g_TourneyRound, g_TourneyRounds);
    // A whole header is taken as it is.
    put16(2, 12);
    put16(4, 2);
    // Only the team count and the round were rewritten; the 6 rounds stay from before. Round 2
    // therefore fits, and both values have to come through unchanged.
    Save_UnpackTourney(block.data());
    EXPECT_EQ(g_TourneyTeamCount, 12);
    EXPECT_EQ(g_TourneyRound, 2);
}

} // namespace
