// Power Recruit (255) and the departing players (123) on the default data
// set, driven from the pad: the off-season's first entry with its welcome
// box, start dialog and search meter, the later entries, the menu; the
// departing lists, their reasons and drafted marks, and the way on after
// the last user.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShDepartingPlayers.h"
#include "Game/career_screens/ShPowerRecruit.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMeter.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"
#include "career_screens/career_screens_fixture.h"
#include "support/game_screens_up.h"

namespace {

// Each constant is one bit of the pad word, so kDown is 1u << 6 = 64. Frame hands such a word to
// Pad as it is, with 0 for no button.
constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 6, kCircle = 1u << 13, kCross = 1u << 14;

// These are team ids, not positions in the roster. TeamIndex turns an id into the index that the
// save slots are counted by.
constexpr int kUserTeam = 60;
constexpr int kSecondUserTeam = 61;
constexpr int kSlots = 12;

// The screens keep their state in globals and front-end settings that outlive a test object. SetUp
// therefore puts every value the tests lean on to a known start, and TearDown puts back what a
// test or a screen may have changed. A test that needs another setting makes it after SetUp and
// before it opens the screen.
class OffSeasonScreens : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        // The dialog content has to be loaded and the wait finished before Dialog_Init, whose
        // result of 1 every test here depends on.
        Dialog_LoadContent();
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        // From here a message box is shown through BoxShow, which only records it. TearDown takes
        // the table out again.
        Shell_SetMessageBoxServices(&kBox);
        // The text and the counter are static and would carry over from the test before. With the
        // reset, s_boxes counts the boxes of one test alone.
        s_boxText.clear();
        s_boxes = 0;
        // This mode asks about another school when the departing lists are done. Tests that want
        // the direct way to the coach card switch to kFrontEndModeLegacyB.
        FrontEnd_SetGameMode(kFrontEndModeLegacy);
        FrontEnd_SetUserTeam(0, kUserTeam);
        FrontEnd_SetUserTeam(1, kSecondUserTeam);
        // With the flag set, the first entry of Power Recruit shows the welcome box and then
        // clears the flag itself.
        FrontEnd_SetRecruitWelcomeShown(1);
        CoachCard_SetPage(0);
        g_DepartingListPending = 0;
        Shell_ClearScreens(g_Shell);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Shell_SetMessageBoxServices(nullptr);
        // What the screens reached left on the game's heap goes with it.
        Awards_Free();
        Recruit_FreeData();
        // One test raises the user count to 2, and the departing players screen locks the user
        // switch. Both would otherwise leak into the next test.
        FrontEnd_SetUserCount(1);
        FrontEnd_SetGameMode(0);
        FrontEnd_SetUserSwitchLocked(0);
        CoachProfile_SetMode(0);
        CoachCard_SetPage(0);
        g_DepartingListPending = 0;
        CareerScreens::TearDown();
    }

    static void Frame(uint32_t buttons) { Pad(buttons); }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Pad(0);
    }
    // The lookup goes from id to team record to index, so the id must belong to a team in the
    // loaded roster.
    static int TeamIndex(int teamId) { return Roster_GetTeamIndex(Roster_FindTeamById(teamId)); }
    // Players lie team after team, kSlots to a team: index 3, slot 4 is 3 * 12 + 4 = 40. The slot
    // must stay within 0 to 11, as 12 would already be the first player of the next team.
    static PlayerRecord* Slot(int teamId, int slot) { return Save_GetSlotPlayer(TeamIndex(teamId) * kSlots + slot); }
    // This hides the base class's function of the same name, so the call has to be qualified: an
    // unqualified one would find only this one-argument version and not compile.
    static ShellGrid* Grid(const char* name) { return CareerScreens::Grid(&g_ShDepartingPlayersScreen, name); }
    // Every slot of the team stays another year.
    static void NobodyLeaves(int teamId)
    {
        // A classYear of 2 keeps a player off the departing list. Tests call this first and then
        // mark their own leavers, which makes the expected count exact.
        for (int s = 0; s < kSlots; ++s)
            Slot(teamId, s)->classYear = 2;
    }
    // The ratings are signed bytes, so a value has to lie within -128 to 127 to survive the cast.
    static void Rate(PlayerRecord* p, int value)
    {
        for (int8_t& r : p->ratings)
            r = int8_t(value);
    }

    // Power Recruit's first entry: the welcome box, dialog 25 answered and
    // the search run out; the frames the meter ran.
    int FirstEntryToTheClass()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
        Idle(2);
        // The checks here are EXPECT because the ASSERT macros return without a value and cannot
        // be used in a function that returns int.
        EXPECT_EQ(Dialog_GetTopIndex(), kPowerRecruitStartDialog);
        Press(kCross);
        int frames = 0;
        // The limit ends a search that never finishes, so the test fails instead of hanging. A
        // result of 0 means that no search ran, and callers assert against it.
        while (ShPowerRecruit_IsSearching() && frames < 1000) {
            Frame(0);
            ++frames;
        }
        Idle(2);
        // The closing dialog is still open on return; the caller has to press CROSS before the
        // menu can be used.
        EXPECT_EQ(Dialog_GetTopIndex(), kPowerRecruitDoneDialog);
        return frames;
    }

    // The departing players of the current user, entered over the roster
    // menu with dialog 14 answered.
    static void OpenDeparting()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, SCREEN_DEPARTING_PLAYERS);
        Idle(2);
        // A failed ASSERT leaves only this helper, and the calling test runs on. Tests therefore
        // check the count or the top screen for themselves afterwards.
        ASSERT_EQ(Dialog_GetTopIndex(), kDepartingNoticeDialog);
        Press(kCross);
        Idle(2);
        ASSERT_EQ(Dialog_GetTopIndex(), -1);
    }
    static std::string Cell(int row, int column)
    {
        char text[64];
        // The formatter writes into the local buffer, and the returned string is a copy. Rows and
        // columns outside the list come back as an empty string.
        ShDepartingPlayers_FormatCell(text, sizeof text, row, column);
        return text;
    }

    static int BoxService() { return 1; }
    static float BoxSeconds() { return 1.0f / 60.0f; }
    static void BoxStep(float) {}
    // It stands in for both pad queries and reports no button, so presses meant for the screens
    // never reach a box.
    static uint32_t BoxNoPad(int) { return 0; }
    static void BoxConsume(int) {}
    static void BoxShow(ShellMessageBox* box, int)
    {
        // The text is read as 16-bit characters up to a terminating zero and copied, so the checks
        // don't depend on the box still existing.
        s_boxText.assign(reinterpret_cast<const char16_t*>(box->text));
        ++s_boxes;
    }
    static inline std::u16string s_boxText;
    static inline int s_boxes = 0;
    // The entries go by position and must follow the field order of ShellMessageBoxServices. The
    // table is static because its address stays registered for the whole test.
    static constexpr ShellMessageBoxServices kBox = {BoxService, BoxSeconds, BoxStep, BoxNoPad,
                                                     BoxNoPad,   BoxConsume, BoxShow};
};

// ---------------------------------------------------------------------------
// Power Recruit

TEST_F(OffSeasonScreens, FirstEntryOpensTheOffSeasonAndSearchesOnce)
{
    // The pending mark and the list flag are raised beforehand, so the zeros checked below can
    // only come from the entry itself.
    g_DepartingListPending = 1;
    FrontEnd_SetRecruitListShown(1);
    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    Idle(2);
    EXPECT_EQ(FrontEnd_GetCareerPhase(), 4);
    EXPECT_EQ(g_DepartingListPending, 0);
    EXPECT_EQ(FrontEnd_GetRecruitListShown(), 0);
    EXPECT_EQ(s_boxes, 1);
    // The box keeps the text's first part.
    ASSERT_GT(s_boxText.size(), 200u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The size check before it matters, since an empty string is a prefix of any text.
    EXPECT_EQ(std::u16string(ShPowerRecruit_GetWelcomeText()).rfind(s_boxText, 0), 0u);
    EXPECT_EQ(FrontEnd_GetRecruitWelcomeShown(), 0);
    ASSERT_EQ(Dialog_GetTopIndex(), kPowerRecruitStartDialog);
    // The flag still reads 1 and the meter is full here; the flag drops to 0 only with the answer
    // to the start dialog.
    EXPECT_EQ(FrontEnd_GetRecruitSearchDone(), 1) << "nothing searched before the answer";
    EXPECT_TRUE(ShellMeter_IsFull(ShPowerRecruit_GetMeter()));

    Press(kCross);
    EXPECT_EQ(FrontEnd_GetPowerRecruitPending(), 0);
    EXPECT_EQ(FrontEnd_GetRecruitSearchDone(), 0);
    EXPECT_EQ(g_RecruitClass.size, Recruit_GetClassSize()) << "a class of the recruiting class size";
    EXPECT_EQ(ShPowerRecruit_IsSearchStarted(), 1);
    ASSERT_EQ(ShPowerRecruit_IsSearching(), 1);

    // Down and CROSS while the meter runs change nothing; the meter only grows.
    float last = ShPowerRecruit_GetMeter()->fraction;
    int frames = 0, doneDialogs = 0, wasOpen = 0;
    while (ShPowerRecruit_IsSearching() && frames < 1000) {
        // Every press is followed by a frame with nothing held: Down on frame 0, none on 1, CROSS
        // on 2, none on 3. Each one thus arrives as a new press and not as a held button.
        Frame(frames % 4 == 0 ? kDown : frames % 4 == 2 ? kCross : 0);
        ++frames;
        // The meter may stand still for a frame, hence "not less" and not "greater". The first
        // value is taken after the answer, because the full meter shown before it would fail this
        // check.
        EXPECT_GE(ShPowerRecruit_GetMeter()->fraction, last);
        last = ShPowerRecruit_GetMeter()->fraction;
        EXPECT_EQ(ShPowerRecruit_GetMenu()->cursor, 0);
        EXPECT_EQ(Top(), SCREEN_POWER_RECRUIT);
    }
    EXPECT_GT(frames, 10) << "the search runs over many frames";
    ASSERT_LT(frames, 1000);
    for (int i = 0; i < 30; ++i) {
        Frame(0);
        const int open = Dialog_GetTopIndex() == kPowerRecruitDoneDialog;
        // Only the change from closed to open counts. If the dialog is seen as 0, 1, 1, 1 over
        // four frames, the sum is 1; closing and opening again would make it 2.
        doneDialogs += open && !wasOpen;
        wasOpen = open;
    }
    EXPECT_EQ(doneDialogs, 1);
    EXPECT_EQ(ShPowerRecruit_IsSearchStarted(), 0);
    Press(kCross);
    // Waiting on after the answer would bring a repeated announcement to light.
    Idle(30);
    EXPECT_EQ(Dialog_GetTopIndex(), -1) << "the end is announced once";
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 1);
    EXPECT_EQ(s_boxes, 1);
}

TEST_F(OffSeasonScreens, LaterEntriesOfTheOffSeasonShowNothingAndKeepTheClass)
{
    ASSERT_GT(FirstEntryToTheClass(), 0);
    Press(kCross);   // dialog 15
    Idle(5);
    ASSERT_EQ(Dialog_GetTopIndex(), -1);
    // Address and size are noted before the second entry; a class set up again at another address
    // or with another size would show.
    const Prospect* first = &g_RecruitClass.prospects[0];
    const int size = g_RecruitClass.size;
    // Entry 0 comes back as the game type, 1 as the foul-out rule and 3 as player energy. The live
    // game type is set to a different value below, so its return is visible.
    int32_t* saved = FrontEnd_GetSavedRuleSettings();
    saved[0] = kGameTypeSeason;
    saved[1] = 3;
    saved[2] = 0;
    saved[3] = 1;
    g_GameSettings.GameType = kGameTypeRidOva;
    // The welcome flag is raised again on purpose: a later entry shows no box even then, and
    // s_boxes stays at the 1 from the first entry.
    FrontEnd_SetRecruitWelcomeShown(1);

    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    Idle(30);
    EXPECT_EQ(s_boxes, 1) << "no welcome box";
    EXPECT_EQ(Dialog_GetTopIndex(), -1) << "neither dialog 25 nor 15";
    EXPECT_EQ(ShPowerRecruit_IsSearching(), 0);
    EXPECT_TRUE(ShellMeter_IsFull(ShPowerRecruit_GetMeter()));
    EXPECT_EQ(g_RecruitClass.size, size);
    EXPECT_EQ(&g_RecruitClass.prospects[0], first);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeSeason) << "the saved settings come back";
    EXPECT_EQ(g_GameSettings.RuleFoulOut, 3);
    EXPECT_EQ(g_GameSettings.OptPlayerEnergy, 1);
    Press(kDown);
    EXPECT_EQ(ShPowerRecruit_GetMenu()->cursor, 1) << "the menu answers";
}

TEST_F(OffSeasonScreens, WithoutTheWelcomeTheStartDialogStillOpens)
{
    FrontEnd_SetRecruitWelcomeShown(0);
    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    Idle(2);
    EXPECT_EQ(s_boxes, 0);
    EXPECT_EQ(Dialog_GetTopIndex(), kPowerRecruitStartDialog);
}

TEST_F(OffSeasonScreens, MenuItemsOpenTheirScreensAndWrap)
{
    // The first entry is played through beforehand, so the entries in the loop reach the menu with
    // no dialog in the way.
    ASSERT_GT(FirstEntryToTheClass(), 0);
    Press(kCross);
    Idle(5);
    const struct {
        int item;
        int target;
    } cases[] = {
        {0, SCREEN_RECRUIT_RATINGS}, {1, SCREEN_RECRUITING}, {2, SCREEN_MENU_253}, {3, SCREEN_OPTIONS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
        Idle(3);
        ASSERT_EQ(ShPowerRecruit_GetMenu()->cursor, 0) << "selection 0 on becoming top";
        // The cursor starts at 0, so the item number is also the number of Down presses, none for
        // item 0.
        Press(kDown, c.item);
        EXPECT_EQ(ShPowerRecruit_GetMenu()->cursor, c.item);
        // Odd items are opened with START and even ones with CROSS, which covers both buttons in
        // one pass.
        Press(c.item % 2 ? kStart : kCross);
        Idle(40);
        EXPECT_EQ(Top(), c.target);
    }
    EXPECT_EQ(FrontEnd_GetOptionsController(), 0) << "the options know who opened them";

    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    Idle(3);
    Press(kUp);
    EXPECT_EQ(ShPowerRecruit_GetMenu()->cursor, 4) << "up from the first wraps to quit";
    Press(kDown);
    EXPECT_EQ(ShPowerRecruit_GetMenu()->cursor, 0) << "and down wraps back";
    Press(kUp);
    // The welcome box has been counted already, so the check compares with the count just before
    // the press.
    const int boxes = s_boxes;
    Press(kCross);
    Idle(10);
    EXPECT_EQ(s_boxes, boxes + 1) << "quitting asks first";
    EXPECT_EQ(Top(), SCREEN_POWER_RECRUIT) << "and the box was not answered yes";
}

// ---------------------------------------------------------------------------
// Departing players

TEST_F(OffSeasonScreens, ReasonOfEveryClass)
{
    // The classes 6 to 8 and 9 to 11 have reasons of their own. The values around them, 5, 12 and
    // 0, all give "Graduated".
    const struct {
        int classYear;
        const char* reason;
    } cases[] = {
        {5, "Graduated"},      {6, "Left for PBL"},          {7, "Left for PBL"},
        {8, "Left for PBL"},   {9, "Not enough playing time"}, {10, "Not enough playing time"},
        {11, "Not enough playing time"}, {12, "Graduated"}, {0, "Graduated"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ShDepartingPlayers_GetReason(c.classYear, 0), c.reason) << c.classYear;
    EXPECT_STREQ(ShDepartingPlayers_GetReason(5, -1), "Graduated") << "a row outside the list";
    EXPECT_STREQ(ShDepartingPlayers_GetReason(5, 99), "Graduated");
}

TEST_F(OffSeasonScreens, ListsTheLeaversWithTheirReasonsAndRatings)
{
    NobodyLeaves(kUserTeam);
    PlayerRecord* star = Slot(kUserTeam, 1);
    PlayerRecord* weak = Slot(kUserTeam, 4);
    star->classYear = 5;
    weak->classYear = 5;
    Slot(kUserTeam, 6)->classYear = 7;
    Slot(kUserTeam, 9)->classYear = 10;
    Rate(star, 99);
    Rate(weak, 0);
    // Two ratings differ from the 99 of the rest so that their columns can be told apart. A rating
    // shows in the column three above its index: ratings[0] in column 3, ratings[25] in column 28.
    star->ratings[0] = 97;
    star->ratings[25] = -3;
    // 80 better seniors elsewhere push the weak one out of the draft.
    for (int s = 0; s < 80; ++s) {
        // The slots 0 to 79 cover the team indices 0 to 5 and eight players of index 6. The user's
        // team has to lie beyond them, or its own players would be overwritten.
        PlayerRecord* p = Save_GetSlotPlayer(s);
        p->classYear = 5;
        Rate(p, 60);
    }
    // The order must be star, fillers, weak. With the star and 80 fillers ahead of him, the weak
    // player is 82nd at best and so outside the first 78.
    ASSERT_LT(Player_GetOverallRating(Save_GetSlotPlayer(0)), Player_GetOverallRating(star));
    ASSERT_GT(Player_GetOverallRating(Save_GetSlotPlayer(0)), Player_GetOverallRating(weak));

    OpenDeparting();
    ASSERT_EQ(ShDepartingPlayers_GetCount(), 4);
    // The leavers in slots 1, 4, 6 and 9 become the rows 0 to 3.
    EXPECT_EQ(ShDepartingPlayers_GetPlayer(0), star) << "in roster order";
    EXPECT_EQ(ShDepartingPlayers_GetPlayer(1), weak);
    EXPECT_EQ(ShDepartingPlayers_GetPlayer(4), nullptr);
    EXPECT_EQ(Cell(0, 0), "Graduated") << "no drafted marks without the pending mark";
    EXPECT_EQ(Cell(1, 0), "Graduated");
    EXPECT_EQ(Cell(2, 0), "Left for PBL");
    EXPECT_EQ(Cell(3, 0), "Not enough playing time");
    EXPECT_EQ(Cell(0, 1), Position_GetAbbrevNarrow(star->position));
    // The overall rating is a fraction, and the cell shows it times 100 with the decimals cut off:
    // 0.875 would read 87.
    EXPECT_EQ(Cell(0, 2), std::to_string(int(Player_GetOverallRating(star) * 100.0f)));
    EXPECT_EQ(Cell(0, 3), "97") << "rating byte 1";
    EXPECT_EQ(Cell(0, 4), "99");
    EXPECT_EQ(Cell(0, 28), "-3") << "rating byte 26, signed";
    EXPECT_EQ(Cell(4, 3), "") << "below the list";
    EXPECT_EQ(Cell(0, 29), "");
    ASSERT_NE(Grid("grid1"), nullptr);
    ASSERT_NE(Grid("grid2"), nullptr);
    EXPECT_EQ(ShellGrid_GetNumColumns(Grid("grid1")), 1);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid("grid1")), 4);
    EXPECT_EQ(ShellGrid_GetNumColumns(Grid("grid2")), kDepartingColumns);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid("grid2")), 4);
    EXPECT_EQ(ShellGrid_GetColumnWidth(Grid("grid2"), 0), 200);
    EXPECT_EQ(ShellGrid_GetColumnWidth(Grid("grid2"), 2), 70);

    // Back from the export save: the pending mark works the draft out.
    ShDepartingPlayers_SetDraftChecked(1);
    // Setting the mark alone is not what the test relies on: going to another screen and back
    // makes the list come up again, now with the drafted marks.
    Shell_GotoScreenNow(g_Shell, SCREEN_MEMCARD_806);
    Shell_BackNow(g_Shell);
    Idle(2);
    ASSERT_EQ(Top(), SCREEN_DEPARTING_PLAYERS);
    EXPECT_EQ(Cell(0, 0), "Drafted by PBL") << "among the first 78";
    EXPECT_EQ(Cell(1, 0), "Graduated") << "outside the first 78";
    EXPECT_EQ(Cell(2, 0), "Left for PBL");
    ShDepartingPlayers_SetDraftChecked(0);
    EXPECT_EQ(g_DepartingListPending, 0) << "the tournament's end clears the mark";
}

TEST_F(OffSeasonScreens, CursorDrivesThePanelWithinTheList)
{
    NobodyLeaves(kUserTeam);
    Slot(kUserTeam, 2)->classYear = 5;
    Slot(kUserTeam, 3)->classYear = 9;
    OpenDeparting();
    ASSERT_EQ(ShDepartingPlayers_GetCount(), 2);
    Press(kUp);
    EXPECT_EQ(ShDepartingPlayers_GetCursor(), 0) << "no wrap at the top";
    // Two leavers give the rows 0 and 1, so the second and third press have nowhere to go.
    Press(kDown, 3);
    EXPECT_EQ(ShDepartingPlayers_GetCursor(), 1) << "nor at the bottom";
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
    Press(kCircle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_MEMCARD_806) << "CIRCLE saves";
}

TEST_F(OffSeasonScreens, TeamWithoutLeaversShowsEmptyGridsAndMovesOn)
{
    // In this mode CROSS leads straight to the coach card, without the question about another
    // school.
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    NobodyLeaves(kUserTeam);
    OpenDeparting();
    EXPECT_EQ(ShDepartingPlayers_GetCount(), 0);
    EXPECT_EQ(ShDepartingPlayers_GetPlayer(0), nullptr) << "the layers have no one to draw";
    ASSERT_NE(Grid("grid2"), nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid("grid1")), 0);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid("grid2")), 0);
    EXPECT_EQ(Cell(0, 0), "");
    Press(kDown);
    EXPECT_EQ(ShDepartingPlayers_GetCursor(), 0);
    // The page is put at 0 just before leaving, so the 1 checked at the end must come from the way
    // on.
    CoachCard_SetPage(0);
    FrontEnd_SetCurrentUser(0);
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
    EXPECT_EQ(CoachCard_GetPage(), 1);
}

TEST_F(OffSeasonScreens, NoticeIsHeadedWithTheTeamName)
{
    NobodyLeaves(kUserTeam);
    // The screen is opened by hand here because OpenDeparting would answer the notice whose
    // heading is to be read.
    Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
    Shell_GotoScreenNow(g_Shell, SCREEN_DEPARTING_PLAYERS);
    Idle(2);
    ASSERT_EQ(Dialog_GetTopIndex(), kDepartingNoticeDialog);
    char name[64];
    Shell_WideToStringN(Roster_GetTeam(TeamIndex(kUserTeam))->name.Get(), name, sizeof name);
    // With an empty name the comparison below would no longer show that the team's name is used.
    ASSERT_NE(name[0], 0);
    EXPECT_EQ(std::string(Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading)),
              std::string("These players are leaving ") + name + ".");
}

TEST_F(OffSeasonScreens, UsersFollowOneAnotherToTheCoachCard)
{
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    FrontEnd_SetUserCount(2);
    // The first user has no leavers and the second has one, so a count of 1 later proves that the
    // list was built anew for the second user.
    NobodyLeaves(kUserTeam);
    NobodyLeaves(kSecondUserTeam);
    Slot(kSecondUserTeam, 5)->classYear = 6;
    OpenDeparting();
    EXPECT_EQ(ShDepartingPlayers_GetCount(), 0);
    Press(kStart);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_DEPARTING_PLAYERS);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1);
    ASSERT_EQ(Dialog_GetTopIndex(), kDepartingNoticeDialog) << "the next user's list";
    Press(kCross);
    Idle(2);
    ASSERT_EQ(ShDepartingPlayers_GetCount(), 1);
    EXPECT_EQ(ShDepartingPlayers_GetPlayer(0), Slot(kSecondUserTeam, 5));
    EXPECT_EQ(Cell(0, 0), "Left for PBL");
    // No user is left after the second, so the same press now leads to the coach card and sets the
    // current user back to 0.
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
    EXPECT_EQ(CoachCard_GetPage(), 1);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0) << "back to the first user";
}

TEST_F(OffSeasonScreens, LegacyCareerAsksAboutAnotherSchoolFirst)
{
    // Accepting goes to the legacy set-up although a second user is waiting. Refusing moves on to
    // the next user's list, or to Power Recruit when there is none.
    const struct {
        int users;
        int answer;   // 0 accepted (Yes), 1 refused
        int target;
        int userAfter;
    } cases[] = {
        {2, 0, SCREEN_LEGACY_SETUP, 0},
        {2, 1, SCREEN_DEPARTING_PLAYERS, 1},
        {1, 1, SCREEN_POWER_RECRUIT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.users << " users, answer " << c.answer);
        // Each case changes the dialogs, the screens, the current user and the coach profile mode,
        // so all of them are reset before the next one.
        Dialog_CloseAll();
        Shell_ClearScreens(g_Shell);
        FrontEnd_SetUserCount(c.users);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetCareerPhase(1);
        CoachProfile_SetMode(0);
        NobodyLeaves(kUserTeam);
        OpenDeparting();
        Press(kCross);
        Idle(2);
        ASSERT_EQ(Dialog_GetTopIndex(), kDepartingCareerDialog) << "even when another list would follow";
        EXPECT_EQ(FrontEnd_GetCurrentUser(), 0);
        // The answer is selected directly by its item number, and CROSS then confirms whichever
        // item is current.
        Dialog_SetCurrentItem(Dialog_GetTopHandle(), c.answer);
        Press(kCross);
        Idle(40);
        EXPECT_EQ(Top(), c.target);
        EXPECT_EQ(FrontEnd_GetCurrentUser(), c.userAfter);
        EXPECT_EQ(CoachProfile_GetMode(), c.answer == 0 ? 1 : 0);
        // The stack's top is an index, so 0 means that the target is the only screen on it.
        EXPECT_EQ(ShellStack_GetCurrentStack(&g_Shell->stacks)->top, 0) << "the screens were cleared";
    }
}

TEST_F(OffSeasonScreens, MissingNameGridSkipsTheGridsButTheScreenWorks)
{
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    NobodyLeaves(kUserTeam);
    Slot(kUserTeam, 0)->classYear = 5;
    Slot(kUserTeam, 1)->classYear = 11;
    ShellLayer* names = Shell_FindLayer(&g_ShDepartingPlayersScreen, "grid1");
    ASSERT_NE(names, nullptr);
    ShellGrid* grid1 = names->grid;
    ASSERT_NE(Grid("grid2"), nullptr);
    // With two leavers the set-up would give this grid 2 rows; a 7 that survives shows that it was
    // not touched.
    ShellGrid_SetNumRows(Grid("grid2"), 7);
    names->grid = nullptr;
    OpenDeparting();
    // The screen description is a global shared with the other tests, so the grid goes back at
    // once. This line is reached even if an ASSERT inside OpenDeparting fails.
    names->grid = grid1;
    EXPECT_EQ(ShDepartingPlayers_GetCount(), 2);
    EXPECT_EQ(ShellGrid_GetNumRows(Grid("grid2")), 7) << "the rest of the set-up is skipped";
    EXPECT_EQ(Cell(1, 0), "Not enough playing time");
    Press(kDown);
    EXPECT_EQ(ShDepartingPlayers_GetCursor(), 1);
    Press(kCross);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_COACH_CARD);
}

} // namespace

namespace {

// The descriptions carry every layer the screens fill, and both screens draw
// in each of their states: the search under way, a list and an empty one.
TEST_F(OffSeasonScreens, DescriptionsHaveTheirLayersAndDraw)
{
    for (const char* name : {"sel", "item1", "item2", "item3", "item4", "item5", "nicksidepanel", "teamlogoBig"})
        EXPECT_NE(Shell_FindLayer(&g_ShPowerRecruitScreen, name), nullptr) << name;
    // The menu has five items, so a sixth layer must not exist.
    EXPECT_EQ(Shell_FindLayer(&g_ShPowerRecruitScreen, "item6"), nullptr);
    for (const char* name : {"hnick", "hteamlogobox", "portrait", "schoolYear", "weight", "height", "playername",
                             "position", "recruitLogo", "subtitle", "PBL", "playernumber", "grid1", "grid2"})
        EXPECT_NE(Shell_FindLayer(&g_ShDepartingPlayersScreen, name), nullptr) << name;

    Shell_GotoScreenNow(g_Shell, SCREEN_POWER_RECRUIT);
    Idle(2);
    Press(kCross);
    ASSERT_EQ(ShPowerRecruit_IsSearching(), 1);
    Shell_Draw(g_Shell);
    while (ShPowerRecruit_IsSearching())
        Frame(0);
    Shell_Draw(g_Shell);

    NobodyLeaves(kUserTeam);
    Slot(kUserTeam, 0)->classYear = 5;
    Shell_ClearScreens(g_Shell);
    // OpenDeparting expects its notice on top and nothing open once that is answered, so a dialog
    // left from the search would break it.
    Dialog_CloseAll();
    OpenDeparting();
    ASSERT_EQ(ShDepartingPlayers_GetCount(), 1);
    Shell_Draw(g_Shell);
    // The only leaver now stays, and with the screens cleared the next opening builds the empty
    // list for the last draw.
    Slot(kUserTeam, 0)->classYear = 2;
    Shell_ClearScreens(g_Shell);
    OpenDeparting();
    ASSERT_EQ(ShDepartingPlayers_GetCount(), 0);
    Shell_Draw(g_Shell);
}

} // namespace
