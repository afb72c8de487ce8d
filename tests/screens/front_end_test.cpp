// The front end's session words and users, its screen map, where it starts
// and where a game hands back to, and its frame hook.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/core/zkstring.h"
#include "Game/data/TeamColors.h"
#include "Game/online/OnlineServices.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"
#include "lib/package_writer.h"
#include "lib/teamcolors_writer.h"
#include "support/live_roster_fixture.h"
#include "support/temp_disc_fixture.h"

namespace {

// A colour table in which every entry differs: entry i is red i mod 256,
// green i / 256.
struct ColourDisc {
    TempDisc disc;
    ZkResPackage package{};

    // Builds a colour table in memory, wraps it in a package on the temporary disc and loads it
    // the way the game would. The ASSERT macros return from Start alone, so a test goes on after a
    // failed setup and its own colour checks have to notice.
    void Start()
    {
        // The heap is static, so all ColourDisc objects share the same four megabytes. One has to
        // be stopped before another starts.
        alignas(128) static uint8_t heap[4u << 20];
        disc.Start(heap, sizeof heap);
        TeamColors_RegisterChunkHandler();
        std::vector<ColorTableEntry> entries;
        // Entry 300, for example, becomes {255, 44, 1, 7}: 300 & 0xFF is 44 and 300 >> 8 is 1.
        // Both middle bytes are needed because the table has more than 256 entries.
        for (int i = 0; i < 340 * kTeamColorEntriesPerTeam; ++i)
            entries.push_back({255, uint8_t(i & 0xFF), uint8_t(i >> 8), 7});
        std::vector<uint8_t> body;
        ASSERT_TRUE(ColorTableWriter_Build(entries, &body));
        PackageWriter w;
        PackageWriter_AddItem(&w, ZkRes_FourCC("CTBL"), "teamcolors", body.data(), uint32_t(body.size()));
        disc.Put("colors.iff", w.bytes);
        // The package file has to be on the disc by now, and the chunk handler registered, since
        // loading is what passes the "CTBL" item to it.
        ASSERT_EQ(ZkRes_LoadPackage("COLORS", "colors.iff", &package, nullptr, nullptr), 1);
        // Loads may still be pending when the call above returns, so the table is fetched after
        // the wait.
        ZkRes_WaitForLoads();
        ASSERT_EQ(TeamColors_LoadColorTable(), 1);
    }
    // Undoes Start in reverse: the package goes first, then the table is looked up again with the
    // package gone, and last the handler and the disc are taken down.
    void Stop()
    {
        ZkRes_UnloadPackage("COLORS");
        TeamColors_LoadColorTable();
        TeamColors_UnregisterChunkHandler();
        disc.Stop();
    }
};

// ---------------------------------------------------------------------------
// Session state

class FrontEndSession : public testing::Test {
protected:
    void SetUp() override { FrontEnd_ResetSession(); }
    // The career phase has its own setter call here because tests in this fixture leave it at
    // values such as 7, and later tests expect to begin from 0.
    void TearDown() override
    {
        FrontEnd_ResetSession();
        FrontEnd_SetCareerPhase(0);
    }
};

// Dirties the session through its setters first, so that the checks after the second reset cannot
// pass on values left from SetUp.
TEST_F(FrontEndSession, AResetGivesEveryUserHisNamesTeamCoachAndActions)
{
    FrontEnd_SetGameMode(kFrontEndModeSeason);
    FrontEnd_SetUserCount(3);
    FrontEnd_SetUserFirstName(2, "zed");
    FrontEnd_SetUserTeam(2, 200);
    FrontEnd_SetUserSwitchLocked(1);
    FrontEnd_SetPresetHomeTeam(13);
    FrontEnd_ResetSession();
    // Default teams by user index. User 2 was moved to team 200 above and has to come back to 115.
    const int teams[] = {13, 73, 115, 86};
    for (int u = 0; u < kFrontEndUserCount; ++u) {
        SCOPED_TRACE(u);
        EXPECT_STREQ(FrontEnd_GetUserFirstName(u), "User");
        EXPECT_EQ(std::string(FrontEnd_GetUserLastName(u)), "COACH " + std::to_string(u));
        EXPECT_EQ(FrontEnd_GetUserTeam(u), teams[u]);
        // Coaches are numbered on from 326, so user 3 has coach 329.
        EXPECT_EQ(FrontEnd_GetUserCoach(u), 326 + u);
        EXPECT_EQ(FrontEnd_GetUserActionsLeft(u), 3);
    }
    EXPECT_EQ(FrontEnd_GetGameMode(), 0);
    EXPECT_EQ(FrontEnd_GetUserCount(), 0);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
    EXPECT_EQ(FrontEnd_GetPresetHomeTeam(), 0);
}

TEST_F(FrontEndSession, NamesAreCopiedBoundedAndCapitalisedLeavingTheCallersText)
{
    struct Case {
        const char* name;
        const char* first;   // as stored in the 17-byte first name
        const char* last;    // as stored in the 19-byte last name
    };
    // The limits include the terminator: 26 letters are cut to 16 ("a" to "p") in the first name
    // and to 18 ("a" to "r") in the last. A leading digit has no capital and stays, and an empty
    // name is stored as empty.
    const Case cases[] = {
        {"bob", "Bob", "Bob"},
        {"9lives", "9lives", "9lives"},
        {"Ann", "Ann", "Ann"},
        {"", "", ""},
        {"abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnop", "Abcdefghijklmnopqr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A writable copy, large enough for the longest case, so that capitalising in place would
        // show up in the comparison below.
        char buffer[40];
        std::strcpy(buffer, c.name);
        FrontEnd_SetUserFirstName(1, buffer);
        FrontEnd_SetUserLastName(1, buffer);
        EXPECT_STREQ(buffer, c.name) << "the caller's text is not touched";
        EXPECT_STREQ(FrontEnd_GetUserFirstName(1), c.first);
        EXPECT_STREQ(FrontEnd_GetUserLastName(1), c.last);
    }
    // Nothing to copy, or nobody to copy it to.
    FrontEnd_SetUserFirstName(1, nullptr);
    // Indices 4 and -1 lie just outside the four records on either side. The setters ignore them
    // and the getters answer null.
    FrontEnd_SetUserFirstName(4, "eve");
    FrontEnd_SetUserLastName(-1, "eve");
    // The null name left the last stored one in place instead of emptying it.
    EXPECT_STREQ(FrontEnd_GetUserFirstName(1), "Abcdefghijklmnop");
    EXPECT_EQ(FrontEnd_GetUserFirstName(4), nullptr);
    EXPECT_EQ(FrontEnd_GetUserLastName(-1), nullptr);
    // User 1's names have just been filled to their limits, so a copy running past the record
    // could show up here.
    EXPECT_STREQ(FrontEnd_GetUserLastName(2), "COACH 2") << "the next record is whole";
}

TEST_F(FrontEndSession, TheUserCountAndTheCurrentUserStayWithinTheFourRecords)
{
    struct Case {
        int count, expected;
    };
    // Counts are clamped to 0 through 4: -3 gives 0 and 9 gives 4.
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{9, 4}, Case{255, 4}}) {
        SCOPED_TRACE(c.count);
        FrontEnd_SetUserCount(c.count);
        EXPECT_EQ(FrontEnd_GetUserCount(), c.expected);
    }
    FrontEnd_SetUserCount(2);
    // The count field holds the requested user index in this loop. With two users the index is
    // clamped to 0 or 1, so 2 and 77 both give 1.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{77, 1}}) {
        SCOPED_TRACE(c.count);
        FrontEnd_SetCurrentUser(c.count);
        EXPECT_EQ(FrontEnd_GetCurrentUser(), c.expected);
    }
    FrontEnd_SetUserCount(4);
    FrontEnd_SetCurrentUser(3);
    // Lowering the count clamps the current user again: user 3 of four becomes user 1 of two,
    // whose default team is 73.
    FrontEnd_SetUserCount(2);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1) << "a smaller count takes the current user along";
    EXPECT_EQ(FrontEnd_GetCurrentUserTeam(), 73);
}

TEST_F(FrontEndSession, TheCurrentUsersTeamColoursTheShell)
{
    ColourDisc colours;
    colours.Start();
    // A precondition for the rest: if both teams had the same colour, the comparisons below would
    // pass without proving anything.
    ASSERT_NE(FrontEnd_GetTeamColorA(13, 255), FrontEnd_GetTeamColorA(40, 255)) << "the table tells teams apart";
    // The count has to be raised before a current user is chosen, because the index is clamped
    // against it.
    FrontEnd_SetUserCount(2);
    FrontEnd_SetCurrentUser(0);
    // Kept to show that changing user 1's team, while user 0 is current, does not recolour the
    // Shell.
    const uint32_t ownColour = Shell_GetProfileColor();
    EXPECT_EQ(ownColour, FrontEnd_GetTeamColorA(13, 255));
    EXPECT_EQ(Shell_GetBackgroundColor(), FrontEnd_GetTeamColorB(13, 255));
    FrontEnd_SetUserTeam(1, 40);
    EXPECT_EQ(Shell_GetProfileColor(), ownColour) << "another user's team leaves the colours";
    FrontEnd_SetUserTeam(0, 40);
    EXPECT_EQ(Shell_GetProfileColor(), FrontEnd_GetTeamColorA(40, 255));
    // The top byte of a colour is its alpha on a scale where 0x80 is opaque, so an input of 255
    // becomes 0x80 and 0 stays 0.
    EXPECT_EQ(FrontEnd_GetTeamColorA(40, 255) >> 24, 0x80u) << "alpha 255 is opaque";
    EXPECT_EQ(FrontEnd_GetTeamColorA(40, 0) >> 24, 0u);
    colours.Stop();
}

TEST_F(FrontEndSession, TheCareerPhaseStartsItsTournamentsAndItsOffseason)
{
    // These values are the opposite of what the phases should set, so a check cannot pass on a
    // value that was already there.
    FrontEnd_SetTourneyIndex(5);
    FrontEnd_SetTourneyDialogFlag(1);
    FrontEnd_SetTourneyStartPending(0);
    FrontEnd_SetPowerRecruitPending(0);
    FrontEnd_SetRecruitSearchDone(0);
    FrontEnd_SetPhaseStartFlag(0);
    FrontEnd_SetRecruitListShown(1);
    FrontEnd_SetCareerPhase(4);
    EXPECT_EQ(FrontEnd_GetPowerRecruitPending(), 1);
    EXPECT_EQ(FrontEnd_GetRecruitListShown(), 0) << "the offseason starts in Power Recruit";
    EXPECT_EQ(FrontEnd_GetRecruitSearchDone(), 1);
    EXPECT_EQ(FrontEnd_GetTourneyIndex(), 5) << "the offseason keeps the tournament";
    // Phase 4 leaves the start flag alone, which makes the 1 seen after phase 2 the work of phase
    // 2.
    EXPECT_EQ(FrontEnd_GetPhaseStartFlag(), 0);
    // Entering phase 2 begins its tournament afresh: the index goes from 5 to 0, the dialog flag
    // is cleared and both start flags are raised.
    FrontEnd_SetCareerPhase(2);
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 2);
    EXPECT_EQ(FrontEnd_GetTourneyIndex(), 0);
    EXPECT_EQ(FrontEnd_GetTourneyDialogFlag(), 0);
    EXPECT_EQ(FrontEnd_GetTourneyStartPending(), 1);
    EXPECT_EQ(FrontEnd_GetPhaseStartFlag(), 1);
    // An index of 3 differs from the 0 that phase 2 sets, so a restart by phase 7 would be seen.
    FrontEnd_SetTourneyIndex(3);
    FrontEnd_SetCareerPhase(7);
    EXPECT_EQ(FrontEnd_GetTourneyIndex(), 3) << "a phase past 4 changes nothing else";
}

TEST_F(FrontEndSession, OnlyTheTwoLegacyModesAreLegacy)
{
    for (int mode = 0; mode <= 12; ++mode) {
        FrontEnd_SetGameMode(mode);
        // The conditional binds more loosely than ||, so the whole test picks 1 or 0: modes 3 and
        // 4 give 1, the other modes up to 12 give 0.
        EXPECT_EQ(FrontEnd_IsLegacyMode(), mode == 3 || mode == 4 ? 1 : 0) << mode;
    }
}

// ---------------------------------------------------------------------------
// The screen map

TEST(FrontEndScreenMap, EveryEntryBindsItsOwnScreenOnceAndTheTableEnds)
{
    std::set<int> ids;
    for (int i = 0; i < kFrontEndScreenMapLength; ++i) {
        const ShellScreenMapEntry& e = g_FrontEndScreenMap[i];
        SCOPED_TRACE(e.id);
        // An ASSERT, because the next lines dereference the screen.
        ASSERT_NE(e.screen, nullptr);
        EXPECT_EQ(e.screen->id, e.id);
        EXPECT_TRUE(e.screen->callback == Shell_DefaultScreenCallBack);
        // insert reports false in second when the id is already in the set, which catches a screen
        // bound twice.
        EXPECT_TRUE(ids.insert(e.id).second) << "bound twice";
    }
    // The entry after the last one ends the table. Its null screen marks the end, as id 0 also
    // belongs to a real screen, the title menu.
    const ShellScreenMapEntry& end = g_FrontEndScreenMap[kFrontEndScreenMapLength];
    EXPECT_EQ(end.id, 0);
    EXPECT_EQ(end.screen, nullptr);
    EXPECT_EQ(end.mapValue, 0);
    // No id repeats, so this count is also the number of bound entries. Adding or removing a
    // screen means changing it.
    EXPECT_EQ(ids.size(), 114u);
}

TEST(FrontEndScreenMap, TheShellFindsEveryScreenOfTheRoadsInAndOutOfAGame)
{
    // Shell_FindScreen searches the map set here, so this comes before the lookups.
    Shell_SetScreenMap(g_FrontEndScreenMap);
    // The press-start screen to the team selects, the loading and in-game
    // screens, and the screens a game hands back to.
    for (int id : {850, 0, 2, 1, 4, 122, 10, 710, 400, 410, 902, 909, 900, 250, 245, 255, 310, 315, 320, 204, 700}) {
        const ShellScreen* screen = Shell_FindScreen(id);
        ASSERT_NE(screen, nullptr) << id;
        EXPECT_EQ(screen->id, id);
    }
    // An id that no entry binds gives null, not a neighbouring screen.
    EXPECT_EQ(Shell_FindScreen(851), nullptr);
    struct Value {
        int id, value;
    };
    // The map value is not unique, as screens 1 and 165 share 761, and it is 0 for screens such as
    // 850.
    for (const Value v : {Value{0, 760}, Value{1, 761}, Value{165, 761}, Value{100, 1785}, Value{850, 0},
                          Value{122, 0}}) {
        const ShellScreen* screen = Shell_FindScreen(v.id);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->mapValue, v.value) << v.id;
    }
}

// ---------------------------------------------------------------------------
// The alphabetical team order

LiveRoster s_roster;

TEST(FrontEndTeamOrder, TeamsGoByTheirSchoolNamesInCapitalsAndEqualNamesKeepTheirOrder)
{
    s_roster.Install();
    // Every team "Team N" but four: two "Alpha" (ids 300 and 5, index 300
    // after index 5), a lower-case "alpha" that upper-cases the same, and a
    // "Zeta" that sorts after every "Team".
    const char16_t* names[] = {u"Alpha", u"alpha", u"Alpha", u"Zeta"};
    // Pairs with names by position: team 5 is "Alpha", 9 is "alpha", 300 is "Alpha" and 0 is
    // "Zeta".
    const int indices[] = {5, 9, 300, 0};
    for (int k = 0; k < 4; ++k)
        ZkWString_Copy(s_roster.teamNames[indices[k]], names[k]);
    // Ids equal indices except at index 300, which gets id 1000. That tells whether the sorted
    // table holds team ids or indices.
    for (int t = 0; t < LiveRoster::kTeams; ++t)
        s_roster.teams[t].id = t == 300 ? 1000 : t;
    FrontEnd_SortTeamsByName();
    EXPECT_EQ(g_TeamsByName[0], 5);
    EXPECT_EQ(g_TeamsByName[1], 9);
    EXPECT_EQ(g_TeamsByName[2], 1000) << "the later index of an equal name comes later";
    EXPECT_EQ(g_TeamsByName[kFrontEndSortedTeams - 1], 0) << "Zeta comes last";
    // "Team 1" < "Team 10" < "Team 100" < "Team 101" ... byte by byte.
    EXPECT_EQ(g_TeamsByName[3], 1);
    // "Team 1" is a prefix of "Team 10", and that of "Team 100", so the shorter name goes first.
    // In number order team 2 would stand here.
    EXPECT_EQ(g_TeamsByName[4], 10);
    EXPECT_EQ(g_TeamsByName[5], 100);
    // A set drops duplicates, so a full-sized set means no team was listed twice. Index 330 lies
    // past the sorted range and must not appear.
    std::set<int> seen(g_TeamsByName, g_TeamsByName + kFrontEndSortedTeams);
    EXPECT_EQ(seen.size(), size_t(kFrontEndSortedTeams)) << "each of the first 326 teams once";
    EXPECT_EQ(seen.count(330), 0u);
    s_roster.Remove();
}

TEST(FrontEndTeamOrder, ConferencePositionsRunThroughAllTeamsAndTheListWraps)
{
    s_roster.Install();
    // Sorts again from the freshly installed roster, because the order left by the test before
    // belongs to other names.
    FrontEnd_SortTeamsByName();
    const int first = g_TeamsByName[0];
    const int last = g_TeamsByName[kFrontEndSortedTeams - 1];
    // Conference position 32 stands for all teams in name order. Stepping forward from 31 reaches
    // it, and stepping back from 0 wraps round to it. Either way the returned team is the first in
    // the list.
    int conference = 31;
    EXPECT_EQ(FrontEnd_NextConferenceOrAll(&conference), first);
    EXPECT_EQ(conference, 32);
    conference = 0;
    EXPECT_EQ(FrontEnd_PrevConferenceOrAll(&conference), first);
    EXPECT_EQ(conference, 32);
    int team = last;
    // The second argument, 32, selects the list of all teams, and the team is changed in place.
    FrontEnd_NextTeamInList(&team, 32);
    EXPECT_EQ(team, first) << "after the last entry comes the first";
    FrontEnd_PrevTeamInList(&team, 32);
    EXPECT_EQ(team, last);
    // Steps back once more from the end, to show that an ordinary step moves by one place and does
    // not wrap.
    FrontEnd_PrevTeamInList(&team, 32);
    EXPECT_EQ(team, g_TeamsByName[kFrontEndSortedTeams - 2]);
    s_roster.Remove();
}

// ---------------------------------------------------------------------------
// Texts and colours

TEST(FrontEndTexts, TheSeasonCaptionFollowsTheGameMode)
{
    struct Case {
        int mode, season, week;
        const char* text;
    };
    // Season 0 is 2002-2003, so season 4 gives 2006-2007. A week of -1 leaves the week out, while
    // week 0 is printed. Modes 1 and 11 give the fixed text whatever the season and week.
    const Case cases[] = {
        {2, 0, -1, "2002-2003 SEASON"},
        {3, 4, 7, "2006-2007 SEASON  WEEK 7"},
        {4, 1, 0, "2003-2004 SEASON  WEEK 0"},
        {1, 0, -1, "PRESENTED BY MOLA SPORTS"},
        {11, 2, 3, "PRESENTED BY MOLA SPORTS"},
    };
    for (const Case& c : cases) {
        FrontEnd_SetGameMode(c.mode);
        char text[kFrontEndTextLength];
        FrontEnd_FormatSeasonCaption(text, sizeof text, c.season, c.week);
        EXPECT_STREQ(text, c.text) << c.mode;
    }
    // These tests have no fixture to reset the session, so the mode is put back by hand.
    FrontEnd_SetGameMode(0);
    char height[16];
    // Heights are in inches: 83 is 6 times 12 plus 11. The 72 below checks that an even number of
    // feet still prints its zero inches.
    FrontEnd_FormatHeight(height, sizeof height, 83);
    EXPECT_STREQ(height, "6'11\"");
    FrontEnd_FormatHeight(height, sizeof height, 72);
    EXPECT_STREQ(height, "6'0\"");
    EXPECT_STREQ(FrontEnd_GetClassYearText(1), "FR");
    EXPECT_STREQ(FrontEnd_GetClassYearText(4), "SR");
    // Class years run from 1 to 5, with 4 and 5 sharing a text. Values outside that range give
    // null, so a caller has to check before using the text.
    EXPECT_STREQ(FrontEnd_GetClassYearText(5), "SR");
    EXPECT_EQ(FrontEnd_GetClassYearText(0), nullptr);
    EXPECT_EQ(FrontEnd_GetClassYearText(6), nullptr);
}

TEST(FrontEndTexts, OnlyTheCareerUsersTeamsAreHighlighted)
{
    FrontEnd_ResetSession();
    // Team 13 is already user 0's default, but with a user count of 0 it gets the plain colour.
    EXPECT_EQ(FrontEnd_GetUserTeamHighlight(13), 0x80d2d2d2u) << "no career users yet";
    // Two users make users 0 and 1 count, so their default teams 13 and 73 are highlighted. User 2
    // still has team 115 in his record but is past the count.
    FrontEnd_SetUserCount(2);
    EXPECT_EQ(FrontEnd_GetUserTeamHighlight(13), 0x80558e55u);
    EXPECT_EQ(FrontEnd_GetUserTeamHighlight(73), 0x80558e55u);
    EXPECT_EQ(FrontEnd_GetUserTeamHighlight(115), 0x80d2d2d2u) << "user 2 is not playing";
    FrontEnd_ResetSession();
}

TEST(FrontEndTexts, ALayerTakesTheTeamColourAndKeepsItsAlpha)
{
    ColourDisc colours;
    colours.Start();
    ShellLayer layer{};
    // An alpha of 0x40 differs from the opaque 0x80, so copying the team colour whole would be
    // noticed.
    layer.color = 0x40123456u;
    FrontEnd_SetLayerTeamColor(&layer, 40);
    // The masks compare the three colour bytes and leave the alpha to its own check.
    EXPECT_EQ(layer.color & 0x00ffffffu, TeamColors_GetColor(40, 0, 0, 0) & 0x00ffffffu);
    EXPECT_EQ(layer.color >> 24, 0x40u);
    EXPECT_NE(layer.color & 0x00ffffffu, 0x00ffffffu) << "not the white of a missing table";
    // A null layer is accepted and nothing happens.
    FrontEnd_SetLayerTeamColor(nullptr, 40);
    colours.Stop();
}

// ---------------------------------------------------------------------------
// Start, the press-start screen, re-entry and the frame hook

std::vector<int> FrontEndStack()
{
    std::vector<int> ids;
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    // top is the index of the uppermost screen, not a count, hence the <=. Ids come out from the
    // bottom up, so {0, 2} means screen 2 lies over screen 0.
    for (int i = 0; i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

class FrontEndFlow : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        Input_Init();
        // The season hub and Power Recruit entered here show no welcome box
        // (it would wait for a pad).
        FrontEnd_SetLegacyWelcomeShown(0);
        FrontEnd_SetRecruitWelcomeShown(0);
    }
    // The stacks are emptied with their events switched off, and events come back on for the next
    // test. The session, title and input state are then cleared too, since they live outside the
    // fixture object.
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_ResetSession();
        FrontEnd_SetCareerPhase(0);
        FrontEnd_SetRosterState(0);
        Title_Disable();
        Shell_SetInGame(0);
        Input_Init();
    }
    // One Shell frame with controller 0 holding `buttons` and its first
    // axis (the right stick across) at `across`.
    void Frame(uint32_t buttons, float across = 0.0f)
    {
        // The order matters: the pad state is set, published and taken in by Input_Update before
        // the Shell runs, so the Shell sees this frame's input and not the last one's.
        Input_SetLocalButtons(0, 1, buttons);
        Input_SetLocalAnalog(0, 0, across);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
};

TEST_F(FrontEndFlow, TheStartOpensThePressStartScreenWithTheHooksAndAFreshSession)
{
    // The press-start screen stands alone, with nothing beneath it to go back to.
    EXPECT_EQ(FrontEndStack(), std::vector<int>{850});
    EXPECT_EQ(ShellStack_GetCurrent(&g_Shell->stacks), SHELL_STACK_FRONT_END);
    EXPECT_EQ(Shell_GetLoadingScreen(), 710);
    EXPECT_EQ(Shell_GetScreenMap(), g_FrontEndScreenMap);
    EXPECT_TRUE(g_Shell->frameHook == FrontEnd_InputHook);
    EXPECT_TRUE(g_Shell->layerDrawHook == FrontEnd_LayerDrawHook);
    EXPECT_NE(g_Shell->enterHook, nullptr);
    // User 3's default team shows that the start has also reset the session.
    EXPECT_EQ(FrontEnd_GetUserTeam(3), 86);
    EXPECT_EQ(Shell_FindScreen(850)->showsBackground, 0) << "the press-start screen shows no Shell background";
}

TEST_F(FrontEndFlow, StartOnThePressStartScreenLeavesForTheTitleMenu)
{
    // Enables the title, so that the later check proves that leaving the screen disabled it.
    Title_InitScreen();
    FrontEnd_SetRosterState(1);   // the names question was answered
    Frame(0);
    // Bit 14 is some other button. An idle frame comes before each press so that it counts as a
    // new one.
    Frame(1u << 14);
    EXPECT_EQ(FrontEndStack(), std::vector<int>{850}) << "only START leaves";
    Frame(0);
    // Bit 3 is START. The title menu replaces screen 850 instead of lying over it.
    Frame(1u << 3);
    EXPECT_EQ(FrontEndStack(), std::vector<int>{0});
    EXPECT_EQ(FrontEnd_IsLoadingScreenEnabled(), 0) << "the title is put away";
    EXPECT_EQ(FrontEnd_GetRosterState(), 1);
}

TEST_F(FrontEndFlow, AGameHandsBackToTheScreenItsModeLeadsTo)
{
    struct Case {
        const char* what;
        int mode, phase, titleEnabled, sessionEnded;
        std::vector<int> stack;
    };
    // With the title up, modes 1 and 8 return to 850, but mode 5 goes to 0 regardless. In the
    // career modes the phase decides: 0 and 1 lead to 250, 2 and 3 to 245, 4 to 255, and 9 falls
    // back to 250. Mode 11 goes to 245 even in phase 0. Mode 12 depends on whether the session has
    // ended.
    const Case cases[] = {
        {"exhibition with the title still up", 1, 0, 1, 0, {850}},
        {"exhibition", 1, 0, 0, 0, {0}},
        {"nothing chosen", 0, 0, 0, 0, {0}},
        {"practice", 8, 0, 1, 0, {850}},
        {"season in the regular phase", 2, 0, 0, 0, {250}},
        {"season in its first phase", 2, 1, 0, 0, {250}},
        {"Legacy in the tournaments", 3, 2, 0, 0, {245}},
        {"Legacy in the conference tournaments", 4, 3, 0, 0, {245}},
        {"Legacy in the offseason", 3, 4, 0, 0, {255}},
        {"season past the phases", 2, 9, 0, 0, {250}},
        {"gym rat", 5, 0, 1, 0, {0}},
        {"tournament", 11, 0, 0, 0, {245}},
        {"network game, session open", 12, 0, 0, 0, {310, 315, 320}},
        {"network game, session closed", 12, 0, 0, 1, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a single screen, 20, which no expected stack contains. If re-entry
        // kept the old screens, 20 would show up in the result.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, 20);   // where the user was before the game
        FrontEnd_SetGameMode(c.mode);
        FrontEnd_SetCareerPhase(c.phase);
        if (c.titleEnabled)
            Title_InitScreen();
        else
            Title_Disable();
        g_NetSessionEnded = c.sessionEnded;
        g_ReturnFromGame = 1;
        // The calls follow the course of a real game: loading stack, in-game screens, then back to
        // the front end.
        FrontEnd_EnterGameLoading();
        EXPECT_EQ(ShellStack_GetCurrent(&g_Shell->stacks), SHELL_STACK_GAME_LOADING);
        FrontEnd_EnterGameScreens();
        EXPECT_EQ(Shell_IsInGame(), 1);
        FrontEnd_Reenter();
        EXPECT_EQ(ShellStack_GetCurrent(&g_Shell->stacks), SHELL_STACK_FRONT_END);
        EXPECT_EQ(Shell_IsInGame(), 0);
        EXPECT_EQ(FrontEndStack(), c.stack);
        // Re-entry uses up the session flag, so a closed session does not steer the next return.
        EXPECT_EQ(g_NetSessionEnded, 0);
        // Mode 5 alone clears the return flag here; the other modes leave it at 1.
        EXPECT_EQ(g_ReturnFromGame, c.mode == 5 ? 0 : 1);
    }
    g_ReturnFromGame = 0;
}

TEST_F(FrontEndFlow, TheRightStickSwitchesCareerUsersWithinTheirCount)
{
    ColourDisc colours;
    colours.Start();
    FrontEnd_SetGameMode(kFrontEndModeLegacy);
    FrontEnd_SetUserCount(2);
    FrontEnd_SetCurrentUser(0);
    // A full push to the left. User 0 is the lowest, and the index neither drops below him nor
    // wraps to user 1.
    Frame(0, -1.0f);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0) << "left of user 0 stays";
    // The stick is centred before it is pushed the other way, so the next push is a fresh one.
    Frame(0, 0.0f);
    Frame(0, 1.0f);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1);
    EXPECT_EQ(Shell_GetProfileColor(), FrontEnd_GetTeamColorA(73, 255)) << "in user 1's colours";
    // The stick is first held over, then released and pushed again. Neither may go past user 1,
    // the last of two.
    Frame(0, 1.0f);
    Frame(0, 0.0f);
    Frame(0, 1.0f);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1) << "right of the last user stays";
    Frame(0, 0.0f);
    Frame(0, -1.0f);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);

    struct Case {
        const char* what;
        int mode, locked;
    };
    // The current user is 0 and the count is still 2, so a push to the right would give user 1 if
    // switching were allowed. Mode 1 is no career, and mode 2 is one but has the lock set.
    for (const Case c : {Case{"exhibition", 1, 0}, Case{"locked", 2, 1}}) {
        SCOPED_TRACE(c.what);
        FrontEnd_SetGameMode(c.mode);
        FrontEnd_SetUserSwitchLocked(c.locked);
        Frame(0, 0.0f);
        Frame(0, 1.0f);
        EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
    }
    colours.Stop();
}

TEST_F(FrontEndFlow, QuittingACareerWithoutAskingLeavesItsScreensForTheTitleMenu)
{
    // The roster is in place before the career screens open and is removed after they have been
    // left.
    s_roster.Install();
    FrontEnd_SetGameMode(kFrontEndModeSeason);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_OPTIONS);
    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    // The 0 means quitting without a question, so no button press is needed in the frames below.
    FrontEnd_QuitCareer(g_Shell, 0);
    // Quitting is given four idle Shell frames to finish before the stack is checked.
    for (int i = 0; i < 4; ++i)
        Frame(0);
    EXPECT_EQ(FrontEndStack(), std::vector<int>{0});
    s_roster.Remove();
}

TEST_F(FrontEndFlow, TheBannerCounterWrapsAfter750Frames)
{
    // SetUp does not set the counter, so the test works from whatever value it finds. From 10, 749
    // calls give 759 mod 750, which is 9, and one more gives 10 again.
    const int start = FrontEnd_GetBannerCounter();
    // Calls the hook directly, so the count moves without a Shell update or any input.
    for (int f = 0; f < 749; ++f)
        FrontEnd_InputHook(g_Shell);
    EXPECT_EQ(FrontEnd_GetBannerCounter(), (start + 749) % 750);
    FrontEnd_InputHook(g_Shell);
    EXPECT_EQ(FrontEnd_GetBannerCounter(), start);
}

TEST_F(FrontEndFlow, OnlyTheScrollingBannerLayerIsDrawnByTheHook)
{
    ShellLayer layer{};
    layer.type = SHELL_LAYER_TEXTURE;
    // The zeroed layer has a null customName, which the hook has to test before comparing names.
    // It returns 0 for layers it does not draw itself.
    EXPECT_EQ(FrontEnd_LayerDrawHook(&layer), 0) << "no name";
    layer.customName = "title";
    EXPECT_EQ(FrontEnd_LayerDrawHook(&layer), 0);
    layer.customName = "ScrollingMola";
    EXPECT_EQ(FrontEnd_LayerDrawHook(&layer), 1);
    // A null layer also counts as not drawn.
    EXPECT_EQ(FrontEnd_LayerDrawHook(nullptr), 0);
}

} // namespace
