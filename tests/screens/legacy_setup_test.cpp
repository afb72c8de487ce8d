// The career set-up screen: the free-team search on entry (by id, from the
// Legacy start list, within a tournament's conference), the rows and their
// steps from the pad, the coach picture's wrap, the names taken from the
// team's coach, START's refusal of a taken team and its fresh coach record,
// and the way back only for the first user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/ShLegacySetup.h"
#include "Game/core/Input.h"
#include "Game/core/zkstring.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellStack.h"
#include "support/live_roster_fixture.h"

namespace {

constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12, kCross = 1u << 14;
constexpr uint32_t kUp = 1u << 4, kDown = 1u << 6;
constexpr int kConferences = 8;   // team t plays in conference t % 8

int Top()
{
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    return stack->top >= 0 ? stack->screens[stack->top]->id : -1;
}

// Message boxes answered with CROSS on their first frame; their texts kept.
std::vector<std::u16string>* s_asked = nullptr;
int s_boxFrame = 0;
int Service() { return 0; }
float Seconds() { return 1.0f / 60.0f; }
void StepInput(float) {}
uint32_t Present(int c) { return c == 0; }
uint32_t Pressed(int c) { return c == 0 && s_boxFrame++ == 0 ? kShellButtonCross : 0; }
void Consume(int) {}
void Show(ShellMessageBox* box, int)
{
    if (s_boxFrame == 1)
        s_asked->push_back(box->text);
}
const ShellMessageBoxServices kAnswering = {Service, Seconds, StepInput, Present, Pressed, Consume, Show};

class LegacySetup : public testing::Test {
protected:
    void SetUp() override
    {
        roster.Install();
        for (int t = 0; t < LiveRoster::kTeams; ++t)
            roster.teams[t].conference = uint8_t(t % kConferences);
        FrontEnd_SortTeamsByName();
        FrontEnd_Start();
        Input_Init();
        // Coach t is "Firstt Lastt" from a small name table.
        savedFirst = g_FirstNameList;
        savedLast = g_LastNameList;
        for (int i = 0; i < kNames; ++i) {
            std::memset(&first[i], 0, sizeof first[i]);
            std::memset(&last[i], 0, sizeof last[i]);
            ZkWString_Printf(first[i].name, u"first%d", i);
            ZkWString_Printf(last[i].name, u"Last%d", i);
        }
        g_FirstNameList = {first, kNames, kNames, 0};
        g_LastNameList = {last, kNames, kNames, 0};
        for (int t = 0; t < kCoachTeamCount; ++t) {
            CoachRecord* coach = Coach_GetCoach(t);
            savedCoaches[t] = *coach;
            coach->firstNameIndex = coach->lastNameIndex = int16_t(t % kNames);
        }
        s_asked = &asked;
        s_boxFrame = 0;
        Shell_SetMessageBoxServices(&kAnswering);
        ShTournamentBracket_SetConference(-1);
    }
    void TearDown() override
    {
        Shell_SetMessageBoxServices(nullptr);
        s_asked = nullptr;
        ShTournamentBracket_SetConference(-1);
        for (int t = 0; t < kCoachTeamCount; ++t)
            *Coach_GetCoach(t) = savedCoaches[t];
        g_FirstNameList = savedFirst;
        g_LastNameList = savedLast;
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_ResetSession();
        Title_Disable();
        Input_Init();
        roster.Remove();
    }
    // Opens the screen for `user` of `users` over the modes menu, the
    // earlier users already on `teams`.
    void Open(int mode, int phase, int users, int user, std::vector<int> teams)
    {
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_GAME_MODES);
        FrontEnd_SetGameMode(mode);
        FrontEnd_SetCareerPhase(phase);
        FrontEnd_SetUserCount(users);
        for (int u = 0; u < int(teams.size()); ++u)
            FrontEnd_SetUserTeam(u, teams[u]);
        FrontEnd_SetCurrentUser(user);
        Shell_GotoScreenNow(g_Shell, SCREEN_LEGACY_SETUP);
        s = ShLegacySetup_GetState();
        Idle(40);   // faded in
    }
    void Frame(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    int Shown() const { return s->team ? int(s->team->id) : -1; }
    int UserTeam() const { return FrontEnd_GetUserTeam(FrontEnd_GetCurrentUser()); }
    std::string FirstName() const { return FrontEnd_GetUserFirstName(FrontEnd_GetCurrentUser()); }
    std::string LastName() const { return FrontEnd_GetUserLastName(FrontEnd_GetCurrentUser()); }

    static constexpr int kNames = 50;
    NameEntry first[kNames];
    NameEntry last[kNames];
    NameList savedFirst{}, savedLast{};
    CoachRecord savedCoaches[kCoachTeamCount];
    std::vector<std::u16string> asked;
    LegacySetupState* s = nullptr;
    static LiveRoster roster;
};
LiveRoster LegacySetup::roster;

TEST(LegacyStartTeams, AreTheFiftyTwoTeamsInTheirOrder)
{
    const int16_t expected[kLegacyStartTeamCount] = {
        0,   264, 290, 245, 184, 1,   63,  99,  19,  153, 176, 65,  185, 147, 148, 227, 168, 66,
        214, 187, 67,  101, 56,  200, 250, 68,  215, 133, 309, 190, 4,   25,  293, 191, 218, 251,
        5,   192, 6,   311, 282, 230, 305, 295, 223, 7,   232, 143, 274, 183, 134, 137};
    for (int i = 0; i < kLegacyStartTeamCount; ++i)
        EXPECT_EQ(g_LegacyStartTeams[i], expected[i]) << "entry " << i;
}

TEST(LegacySetupTitle, NamesTheGameMode)
{
    const struct {
        int mode;
        const char* title;
    } cases[] = {{kFrontEndModeSeason, "seasonSETUP"},        {kFrontEndModeLegacy, "legacySETUP"},
                 {kFrontEndModeLegacyB, "legacySETUP"},       {kFrontEndModeTournament, "tournamentSETUP"},
                 {kFrontEndModeExhibition, "UNKNOWN MODE!"},  {kFrontEndModeNone, "UNKNOWN MODE!"}};
    for (const auto& c : cases)
        EXPECT_STREQ(ShLegacySetup_GetTitle(c.mode), c.title) << c.mode;
}

TEST_F(LegacySetup, EntryStepsPastTheTeamsOfTheEarlierUsersAndNamesTheUserAfterTheCoach)
{
    // User 1 starts on user 0's team 40 and on 41, which user 2 holds: at a
    // career's start only the users before count, so 41 is free.
    Open(kFrontEndModeSeason, 0, 3, 1, {40, 40, 41});
    EXPECT_EQ(Top(), SCREEN_LEGACY_SETUP);
    EXPECT_EQ(UserTeam(), 41);
    EXPECT_EQ(Shown(), 41);
    EXPECT_EQ(s->conference, 41 % kConferences);
    EXPECT_EQ(s->focusedRow, LEGACYSETUP_ROW_TEAM);
    EXPECT_EQ(s->entryTeam, -1);
    EXPECT_EQ(FirstName(), "First41");   // the first letter upper-cased
    EXPECT_EQ(LastName(), "Last41");
    // The description has every layer the screen draws.
    // Later in a career every other user counts, and the entry team is kept.
    Open(kFrontEndModeSeason, 1, 3, 1, {40, 40, 41});
    EXPECT_EQ(UserTeam(), 42);
    EXPECT_EQ(s->entryTeam, 40);
    // The last id comes round to the first.
    Open(kFrontEndModeSeason, 0, 2, 1, {325, 325});
    EXPECT_EQ(UserTeam(), 0);
}

TEST_F(LegacySetup, ATeamIdPastTheRosterKeepsTheShownTeamAndEndsTheSearch)
{
    Open(kFrontEndModeSeason, 0, 2, 1, {40, 41});
    ASSERT_EQ(Shown(), 41);
    // Both users hold an id the roster does not have: the search walks one
    // round of the 326 ids and stops on the first free one.
    Open(kFrontEndModeSeason, 0, 2, 1, {400, 400});
    EXPECT_EQ(UserTeam(), 75);   // (400 + 1) mod 326
    EXPECT_EQ(Shown(), 75);
}

TEST_F(LegacySetup, StartListWalksOnlyItsTeamsAndSkipsTheConferenceRow)
{
    Open(kFrontEndModeLegacyB, 0, 1, 0, {7});
    EXPECT_EQ(s->startList, 1);
    EXPECT_EQ(s->startListAt, 0);
    EXPECT_EQ(UserTeam(), 0);
    Press(kUp);
    EXPECT_EQ(s->focusedRow, LEGACYSETUP_ROW_TEAM);
    Press(kR1);
    EXPECT_EQ(UserTeam(), 264);
    EXPECT_EQ(s->conference, 264 % kConferences);
    Press(kL1);
    Press(kL1);
    EXPECT_EQ(s->startListAt, kLegacyStartTeamCount - 1);
    EXPECT_EQ(UserTeam(), 137);
    Press(kR1);
    EXPECT_EQ(UserTeam(), 0);
    // A second user skips the first user's start-list team; the position
    // survives the visit (reset only as the list is switched on).
    Open(kFrontEndModeLegacyB, 0, 2, 1, {0, 0});
    EXPECT_EQ(s->startListAt, 1);
    EXPECT_EQ(UserTeam(), 264);
}

TEST_F(LegacySetup, ATournamentsConferenceFixesTheConferenceRow)
{
    ShTournamentBracket_SetConference(3);
    // Conference 3's first team (3) is user 0's: user 1 gets the next (11).
    Open(kFrontEndModeTournament, 0, 2, 1, {3, 3});
    EXPECT_EQ(s->conference, 3);
    EXPECT_EQ(UserTeam(), 11);
    Press(kUp);
    ASSERT_EQ(s->focusedRow, LEGACYSETUP_ROW_CONFERENCE);
    Press(kR1);
    Press(kL1);
    EXPECT_EQ(s->conference, 3);
    EXPECT_EQ(UserTeam(), 11);
    Press(kDown);
    for (int i = 0; i < 5; ++i) {
        Press(kR1);
        EXPECT_EQ(UserTeam() % kConferences, 3);
    }
}

TEST_F(LegacySetup, ConferenceStepsKeepTheNamesAndTheAllTeamsListWraps)
{
    Open(kFrontEndModeSeason, 0, 1, 0, {42});
    Press(kUp);
    ASSERT_EQ(s->focusedRow, LEGACYSETUP_ROW_CONFERENCE);
    Press(kR1);
    EXPECT_EQ(s->conference, 3);
    EXPECT_EQ(UserTeam(), 3);
    EXPECT_EQ(FirstName(), "First42");   // not renamed by a conference step
    // Before 0 comes 32, every team alphabetically, from its first entry.
    for (int i = 0; i < 4; ++i)
        Press(kL1);
    EXPECT_EQ(s->conference, kLegacySetupAllTeams);
    EXPECT_EQ(UserTeam(), g_TeamsByName[0]);
    Press(kDown);
    Press(kL1);
    EXPECT_EQ(UserTeam(), g_TeamsByName[kFrontEndSortedTeams - 1]);
    EXPECT_EQ(FirstName(), "First" + std::to_string(g_TeamsByName[kFrontEndSortedTeams - 1] % kNames));
    Press(kR1);
    EXPECT_EQ(UserTeam(), g_TeamsByName[0]);
    // After 32 comes 0.
    Press(kUp);
    Press(kR1);
    EXPECT_EQ(s->conference, 0);
    EXPECT_EQ(UserTeam(), 0);
}

TEST_F(LegacySetup, TheCoachPictureWrapsWithinItsRange)
{
    Open(kFrontEndModeSeason, 0, 1, 0, {42});
    Press(kDown);
    ASSERT_EQ(s->focusedRow, LEGACYSETUP_ROW_COACH);
    Press(kDown);
    EXPECT_EQ(s->focusedRow, LEGACYSETUP_ROW_COACH);
    const struct {
        int from;
        uint32_t button;
        int to;
    } cases[] = {{369, kR1, 326}, {326, kL1, 369}, {340, kR1, 341}, {340, kL1, 339}};
    for (const auto& c : cases) {
        FrontEnd_SetUserCoach(0, c.from);
        Press(c.button);
        EXPECT_EQ(FrontEnd_GetUserCoach(0), c.to) << c.from;
    }
    EXPECT_EQ(UserTeam(), 42);
    // CROSS on the coach row edits the user's names.
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_PLAYER_NAME_EDIT);
}

TEST_F(LegacySetup, StartRefusesATakenTeamAndStartsAFreshCoachAtACareersStart)
{
    // A team another user holds: START refuses it.
    Open(kFrontEndModeSeason, 1, 2, 1, {40, 40});
    FrontEnd_SetUserTeam(1, 40);
    Press(kStart);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], u"This team was already selected.");
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_LEGACY_SETUP);

    Open(kFrontEndModeSeason, 0, 1, 0, {42});
    CoachRecord* coach = Coach_GetCoach(42);
    coach->seasonsCoached = 9;
    coach->seasonsHere = 4;
    coach->jobStatus = kCoachJobLateral;
    coach->lastWins = 20;
    coach->lastLosses = 8;
    coach->careerWins = 300;
    coach->careerLosses = 120;
    coach->goal = 1u << 3;
    Press(kStart);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
    EXPECT_EQ(coach->seasonsCoached, 0);
    EXPECT_EQ(coach->seasonsHere, 0);
    EXPECT_EQ(coach->lastWins, 0);
    EXPECT_EQ(coach->lastLosses, 0);
    EXPECT_EQ(coach->careerWins, 0);
    EXPECT_EQ(coach->careerLosses, 0);
    EXPECT_EQ(coach->jobStatus, kCoachJobLateral);   // the rest of the record stays
    EXPECT_EQ(coach->goal, 1u << 3);
}

TEST_F(LegacySetup, LaterInACareerStartMovesTheUsersCoachToTheNewSchool)
{
    Open(kFrontEndModeSeason, 1, 1, 0, {40});
    ASSERT_EQ(s->entryTeam, 40);
    Coach_GetCoach(40)->careerWins = 77;
    Coach_GetCoach(48)->careerWins = 5;
    Press(kR1);   // conference 0's next team
    ASSERT_EQ(UserTeam(), 48);
    Press(kStart);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
    EXPECT_EQ(Coach_GetCoach(48)->careerWins, 77);

    // Confirming the team the user came with changes no record.
    Open(kFrontEndModeSeason, 1, 1, 0, {40});
    Coach_GetCoach(40)->careerWins = 12;
    Press(kStart);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_PROFILE);
    EXPECT_EQ(Coach_GetCoach(40)->careerWins, 12);
}

TEST_F(LegacySetup, OnlyTheFirstUserAtACareersStartGoesBack)
{
    Open(kFrontEndModeSeason, 0, 2, 1, {40, 41});
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
    EXPECT_STREQ(Shell_GetHelpSuffix(), "b_help");
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "b_infobar");
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_LEGACY_SETUP);

    Open(kFrontEndModeSeason, 0, 2, 0, {40, 41});
    EXPECT_STREQ(Shell_GetHelpSuffix(), "_help");
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_GAME_MODES);
}

} // namespace
