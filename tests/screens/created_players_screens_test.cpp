// The created players list and the create/edit player screen on the default
// data set, driven by a pad: the list's rows and cells, creating a player
// (and the list that is full), editing him through the pages with the
// preview framed by the current row, the names opened in the name edit,
// deleting after the question, and the preview's framing and turning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Game/anim/ModelPreview.h"
#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/screens/CreatePlayer.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShCreatePlayer.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellTextBar.h"
#include "support/game_screens_up.h"
#include "support/live_roster_fixture.h"
#include "support/loaded_game_fixture.h"

namespace {

// One bit per button, so a test can hold several at once by or-ing them into one mask for Frame or
// Press.
constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12, kCircle = 1u << 13,
                   kCross = 1u << 14;
constexpr uint32_t kUp = 1u << 4, kDown = 1u << 6, kPadRight = 1u << 5;
// Goes only into s_box.answer, which BoxPressed hands to the message box directly; kPadRight, a
// different bit, is the one sent through Frame.
constexpr uint32_t kBoxRight = 1u << 25;

// Cuts each wide character to one char, so the result is only comparable for plain ASCII names. A
// null pointer gives an empty string.
std::string Narrow(const ZkWChar* w)
{
    std::string s;
    for (int i = 0; w && w[i]; ++i)
        s += char(w[i]);
    return s;
}

// The yes/no box: the answer given in its first frame, the question kept.
struct BoxScript {
    uint32_t answer = kCross;   // CROSS alone takes "No"
    std::u16string question;
    // Counts the BoxService calls. BoxPressed gives the answer only while this is 2, so a test
    // that asks a second question must set it back to 0 first.
    int frames = 0;
};
// The service functions are plain function pointers without a context argument, so the script they
// share has to be a file-level object; SetUp resets it for each test.
BoxScript s_box;

// Returns 1 once the count passes 20000, which bounds how long it can go on returning 0; until
// then it services the library and passes on whether that returned non-zero.
int BoxService() { return ++s_box.frames > 20000 || ZkLib_Service() ? 1 : 0; }
float BoxSeconds() { return 1.0f / 60.0f; }
void BoxStep(float) {}
uint32_t BoxPresent(int) { return 1; }
// Only controller 0 presses, and only while the count is 2, so the answer is there for a single
// pass and is not seen as held.
uint32_t BoxPressed(int c) { return c == 0 && s_box.frames == 2 ? s_box.answer : 0; }
void BoxConsume(int) {}
void BoxShow(ShellMessageBox* box, int)
{
    // The assignment copies the text, so a test can still read the question after the box has
    // gone.
    s_box.question = box->text;
}
// The entries are matched by position. BoxPresent and BoxPressed have the same signature, so
// exchanging them would still compile and would break every answer.
const ShellMessageBoxServices kBox = {BoxService, BoxSeconds, BoxStep, BoxPresent, BoxPressed, BoxConsume, BoxShow};

// Reads the front end's stack by its index, not whichever stack is current. An empty stack gives
// -1, so comparing with a screen id simply fails.
int Top()
{
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    return stack->top >= 0 ? stack->screens[stack->top]->id : -1;
}

// The buffer starts uninitialised, so ShCreatedPlayers_FormatCell has to leave a terminated string
// even for a cell with nothing in it; the empty-cell checks such as Cell(22, 0) rest on that.
std::string Cell(int row, int column)
{
    char text[96];
    ShCreatedPlayers_FormatCell(row, column, text, int(sizeof text));
    return text;
}

// Puts the screens and the scripted box on top of the loaded game and starts each test with no
// created player. Tests act through Frame, Press and Idle, then read the screens' state and the
// roster records.
class CreatedPlayersScreens : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        screens = std::make_unique<GameScreensUp>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // layouts; TearDown still runs.
        ASSERT_TRUE(screens->loaded);
        Shell_SetMessageBoxServices(&kBox);
        s_box = BoxScript{};
        // With no created player left over, Create(n) yields "A Player1" to "A Player<n>", the
        // names the tests compare with.
        FrontEnd_ClearCreatedPlayers(0);
        Input_Init();
    }
    void TearDown() override
    {
        // The stacks are emptied with their events off. The switch is global, so it has to be on
        // again before the next test opens its screens.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_SetMessageBoxServices(nullptr);
        FrontEnd_ClearCreatedPlayers(0);
        // Released by hand, because the member's own destructor would run only after
        // LoadedGame::TearDown had finished.
        screens.reset();
        Input_Init();
        LoadedGame::TearDown();
    }
    // Runs one sixtieth of a second. The buttons must be published before Input_Update, and that
    // must run before Shell_Update, or the shell would work with the previous frame's pad. Calling
    // it repeatedly with the same mask holds the button down.
    void Frame(uint32_t buttons, float stickX = 0.0f)
    {
        Input_SetLocalButtons(0, 1, buttons);
        // Written in every frame, so a stick push lasts only for the calls that pass it and the
        // default brings the stick back to rest.
        Input_SetLocalAnalog(0, 2, stickX);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
        ZkLib_Service();   // the loads and the head builder step
    }
    // The second frame releases the buttons, so that the next Press of the same button counts as a
    // new press.
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    // Gives slides, screen changes and loads time to finish: 40 frames are two thirds of a second.
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    // The roster menu, then the list over it.
    void OpenList()
    {
        // Clearing first leaves just two screens on the stack, so TRIANGLE on the list has the
        // roster menu to go back to.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, SCREEN_CREATED_PLAYERS);
        Idle(40);
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void.
        ASSERT_EQ(Top(), SCREEN_CREATED_PLAYERS);
        ASSERT_NE(ShCreatedPlayers_GetGrid(), nullptr) << "the list has its grid";
    }
    static void Create(int n)
    {
        // Roster_FindFreeCreatedPlayer returns null once all 22 records are taken, so n must not
        // exceed the number of free ones.
        for (int i = 0; i < n; ++i)
            Roster_InitCreatedPlayer(Roster_FindFreeCreatedPlayer());
    }
    // This and CursorRow need the list's grid, so they are for use after OpenList.
    static int Rows() { return ShellGrid_GetNumRows(ShCreatedPlayers_GetGrid()); }
    static int CursorRow() { return ShellGrid_GetCurrentRow(ShCreatedPlayers_GetGrid()); }
    static const CreatePlayerScreenState* Edit() { return ShCreatePlayer_GetState(); }
    // Needs the create player screen's grid; the tests check that the screen is on top before they
    // ask for the row.
    static int EditRow() { return ShellGrid_GetCurrentRow(Edit()->grid); }
    // Each step is a full press and release, so n steps take 2n frames.
    void Down(int n)
    {
        for (int i = 0; i < n; ++i)
            Press(kDown);
    }

    std::unique_ptr<GameScreensUp> screens;
};

// The single row is the offer, not a player. CIRCLE is tried as well because it leads to another
// screen as soon as one created player exists.
TEST_F(CreatedPlayersScreens, WithoutCreatedPlayersTheListOffersOnlyANewOne)
{
    OpenList();
    EXPECT_EQ(ShCreatedPlayers_GetCount(), 0);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Create a new player");
    EXPECT_EQ(Cell(0, 1), "");
    Press(kCircle);
    // The wait gives an unwanted screen change time to show before the list is checked to be on
    // top still.
    Idle(20);
    EXPECT_EQ(Top(), SCREEN_CREATED_PLAYERS) << "no rosters screen without a created player";
    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

// Follows a new player through his whole life on the screens: record filled, preview loaded, two
// values edited, changes committed on leaving, list rebuilt around him.
TEST_F(CreatedPlayersScreens, CrossOnTheNewRowCreatesAPlayerAndEditsHim)
{
    Create(2);
    OpenList();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, 0), "A Player1");
    EXPECT_EQ(Cell(1, 0), "A Player2");
    EXPECT_EQ(Cell(1, 1), "unassigned");
    EXPECT_EQ(Cell(2, 0), "Create a new player");
    // With two players on rows 0 and 1, the offer is on row 2, the row number that equals the
    // count.
    Down(2);
    ASSERT_EQ(CursorRow(), 2);
    Press(kCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATE_PLAYER);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 3) << "named at once, so he stays listed";
    // The records are counted from 0 and the default names from 1, so record 2 holds "Player3".
    PlayerRecord* p = Roster_GetCreatedPlayer(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Narrow(p->firstName.Get()), "A");
    EXPECT_EQ(Narrow(p->lastName.Get()), "Player3");
    EXPECT_EQ(Edit()->player, p);
    EXPECT_EQ(CreatePlayer_GetPlayer(), p);
    EXPECT_EQ(Edit()->modelReady, 1);
    EXPECT_EQ(Model_IsPreviewLoading(), 0) << "the preview's packages are in";
    EXPECT_EQ(Edit()->page, 0);
    ASSERT_NE(Edit()->grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(Edit()->grid), 6);

    // "Jersey Number" up twice, "Height" down once; the preview is rebuilt.
    Down(3);
    ASSERT_EQ(EditRow(), 3);
    Press(kCross);
    Press(kCross);
    EXPECT_EQ(p->jersey, 2);
    // An edit marks the state dirty at once, but the rebuild comes later; that is why the flag is
    // checked before and after the idle frames.
    EXPECT_EQ(Edit()->dirty, 1);
    Idle(30);
    EXPECT_EQ(Edit()->dirty, 0) << "rebuilt once the builder was idle";
    Press(kDown);
    Press(kCircle);
    // One step down from the 72 inches a new player starts with.
    EXPECT_EQ(p->height, 71);

    Press(kTriangle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_CREATED_PLAYERS);
    // The weight row was not touched: the value follows from the new height. (71 - 46.75) x 6.8 is
    // 164.9, which the cast to int cuts to 164.
    EXPECT_EQ(p->weight, uint16_t(int((71.0f - 46.75f) * 6.8f))) << "committed on leaving";
    EXPECT_EQ(Edit()->modelReady, 0);
    EXPECT_EQ(ShCreatedPlayers_GetCount(), 3);
    EXPECT_EQ(Rows(), 4);
    // Row 2 was the offer when CROSS was pressed. It now shows the new player, and the offer has
    // moved down to row 3.
    EXPECT_EQ(CursorRow(), 2) << "the remembered row";
    EXPECT_EQ(Cell(2, 0), "A Player3");
}

// Covers the upper limit: 21 players and the offer fill 22 rows, and the last record turns the
// offer's row into a player's row without adding another.
TEST_F(CreatedPlayersScreens, TheTwentySecondPlayerTakesTheLastRowAndLeavesNoNewOne)
{
    Create(21);
    OpenList();
    EXPECT_EQ(Rows(), 22);
    EXPECT_EQ(Cell(21, 0), "Create a new player");
    Down(21);
    ASSERT_EQ(CursorRow(), 21);
    Press(kCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATE_PLAYER);
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATED_PLAYERS);
    EXPECT_EQ(ShCreatedPlayers_GetCount(), kCreatedPlayersMax);
    EXPECT_EQ(Rows(), kCreatedPlayersMax) << "no row for a new one";
    EXPECT_EQ(Cell(21, 0), "A Player22");
    // Row 22 is one past the end of the full list and gives an empty text.
    EXPECT_EQ(Cell(22, 0), "");
    EXPECT_EQ(Roster_FindFreeCreatedPlayer(), nullptr);
}

// Asks the same question twice, answered "No" and then "Yes", so that the first half shows the
// record survives a refusal.
TEST_F(CreatedPlayersScreens, StartDeletesAfterTheQuestionAndTheCursorGoesToTheTop)
{
    Create(3);
    OpenList();
    Down(1);
    s_box.answer = kCross;   // "No"
    Press(kStart);
    EXPECT_EQ(Narrow(s_box.question.c_str()), "Are you sure you wish to delete A Player2?");
    EXPECT_EQ(Roster_CountCreatedPlayers(), 3);
    EXPECT_EQ(Rows(), 4);
    // Right and CROSS arrive in the same pass: right moves the choice to "Yes" and CROSS takes it.
    s_box.answer = kBoxRight | kCross;   // "Yes"
    // The first box left the count beyond 2. Without this the second box would get no press at
    // all.
    s_box.frames = 0;
    Press(kStart);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);
    EXPECT_EQ(ShCreatedPlayers_GetCount(), 2);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(CursorRow(), 0);
    // The cursor and the remembered row part here: the cursor goes to row 0 while the remembered
    // number stays 1.
    EXPECT_EQ(ShCreatedPlayers_GetRememberedRow(), 1) << "kept the deleted row's number";
    EXPECT_EQ(Cell(0, 0), "A Player1");
    EXPECT_EQ(Cell(1, 0), "A Player3");
    // START on the new row asks nothing.
    Down(2);
    // Emptied so that it can only be non-empty below if BoxShow ran again.
    s_box.question.clear();
    Press(kStart);
    EXPECT_TRUE(s_box.question.empty());
    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);
}

// The second column reads "unassigned" until the player is on a team, so he is placed before the
// list is opened.
TEST_F(CreatedPlayersScreens, APlacedPlayerShowsHisTeamAndConference)
{
    Create(1);
    PlayerRecord* created = Roster_GetCreatedPlayer(0);
    const TeamRecord* team = Roster_FindTeamById(loaded_game::kHome);
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(team->id, team->roster[0].Get(), created), 1);
    OpenList();
    // Built from the team's own record, so the test does not depend on which team kHome stands for
    // in the data set.
    const std::string expected = Narrow(team->selectName.Get()) + " (" +
                                 Roster_GetConferenceName(team->conference) + ")";
    EXPECT_EQ(Cell(0, 1), expected);
    EXPECT_EQ(Cell(0, 0), "A Player1");
    Press(kCircle);
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_PLAYER_ROSTERS) << "with a created player CIRCLE opens the rosters";
}

// The pages are numbered 0 to 3 and wrap at both ends; the text bar's current entry has to follow
// the page number.
TEST_F(CreatedPlayersScreens, PagesTurnBothWaysAndTheViewFollowsTheRow)
{
    Create(1);
    OpenList();
    Press(kCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATE_PLAYER);
    ShellLayer* bar = Shell_FindLayer(Shell_FindScreen(SCREEN_CREATE_PLAYER), "textbar");
    ASSERT_TRUE(bar && bar->textBar);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 0);
    // Moves off the first row beforehand, so that row 0 after the page turn shows the cursor was
    // really reset.
    Down(2);
    Press(kL1);
    EXPECT_EQ(Edit()->page, 3) << "L1 on \"Edit\" goes to \"Attributes\"";
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 3);
    EXPECT_EQ(ShellGrid_GetNumRows(Edit()->grid), 18);
    EXPECT_EQ(EditRow(), 0) << "the cursor on the first row";
    Press(kR1);
    EXPECT_EQ(Edit()->page, 0) << "R1 on \"Attributes\" goes to \"Edit\"";
    Press(kR1);
    EXPECT_EQ(Edit()->page, 1);
    EXPECT_EQ(ShellGrid_GetNumRows(Edit()->grid), 21);
    Press(kL1);
    EXPECT_EQ(Edit()->page, 0);

    // On "Height" (view 0) the user turns him; staying on view 0 keeps the
    // turn, "Jersey Number" (view 1) sets it back.
    Down(4);
    ASSERT_EQ(EditRow(), 4);
    Idle(2);
    EXPECT_EQ(Edit()->currentView, 0);
    for (int i = 0; i < 5; ++i)
        Frame(kPadRight);
    // The pad turns by 546 in every frame it is held, so five frames without a release make 2730.
    EXPECT_FLOAT_EQ(Edit()->rotation, 5 * 546.0f);
    Frame(0, 1.0f);
    // A full push of the stick is worth 910 in one frame, which brings the turn to 3640.
    EXPECT_FLOAT_EQ(Edit()->rotation, 5 * 546.0f + 910.0f) << "the stick turns instead of the pad";
    Press(kDown);   // "Best Hand", view 0
    Idle(1);
    EXPECT_EQ(Edit()->currentView, 0);
    EXPECT_NE(Edit()->rotation, 0.0f);
    // "Best Hand" is row 5, the last of six, so this press leaves the cursor there and the two ups
    // below end on row 3.
    Frame(kDown);
    Frame(0);
    Press(kUp);
    Press(kUp);
    ASSERT_EQ(EditRow(), 3);
    Idle(1);
    EXPECT_EQ(Edit()->currentView, 1);
    EXPECT_EQ(Edit()->rotation, 0.0f);
}

// The name edit lies over the create player screen, so the state, player and grid beneath it have
// to survive until it closes.
TEST_F(CreatedPlayersScreens, TheNameRowsOpenTheNameEditAndComeBackToTheSamePage)
{
    Create(1);
    OpenList();
    Press(kCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATE_PLAYER);
    const PlayerRecord* p = Edit()->player;
    Press(kCross);   // "First Name"
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_PLAYER_NAME_EDIT);
    EXPECT_STREQ(ShNameEdit_GetFirstName(), "A");
    EXPECT_EQ(ShNameEdit_IsEditingLast(), 0);
    // Writes straight into the name edit's own buffer. The record takes the new name when the
    // screen is left.
    std::strcpy(ShNameEdit_GetFirstName(), "Zed");   // as typed on the keys
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATE_PLAYER);
    EXPECT_EQ(Edit()->player, p);
    EXPECT_EQ(Edit()->modelReady, 1) << "the screen kept its state under the name edit";
    EXPECT_NE(Edit()->grid, nullptr);
    // Six rows again means it came back to page 0, as the other pages have different row counts.
    EXPECT_EQ(ShellGrid_GetNumRows(Edit()->grid), 6);
    EXPECT_EQ(Narrow(p->firstName.Get()), "Zed") << "renamed without a question";
    Press(kTriangle);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_CREATED_PLAYERS);
    EXPECT_EQ(Cell(0, 0), "Zed Player1");
}

// ---------------------------------------------------------------------------
// The preview's framing and turning

TEST(CreatePlayerPreview, FramingsGrowWithTheHeight)
{
    // 72 is the neutral height. The deviation is (height - 72) / 72, so 90 gives 0.25 and 54 gives
    // -0.25. Views 0 and 2 scale x and z by 1 + deviation / 2, view 1 by 1 + deviation / 1.1; y
    // falls by 100 times the deviation in view 0 and by 150 times in views 1 and 2.
    const struct {
        int view;
        float height;
        int32_t rotation;
        float x, y, z;
        int32_t yaw;
    } cases[] = {
        {0, 72.0f, 0, 160.0f, 0.0f, 360.0f, 37865},
        {0, 90.0f, 0, 180.0f, -25.0f, 405.0f, 37865},           // y = 0 - 100 x 0.25, x and z x 1.125
        {1, 90.0f, 0, 52.0f * (1.0f + 0.25f / 1.1f), -55.0f - 37.5f, 120.0f * (1.0f + 0.25f / 1.1f), 7281},
        {2, 54.0f, 100, 45.0f * 0.875f, -70.0f + 37.5f, 100.0f * 0.875f, 40595 + 100},
        {3, 72.0f, -546, 92.0f, -30.0f, 200.0f, 29127 - 546},
        {4, 72.0f, 0, 84.0f, -30.0f, 200.0f, 46421},
        {9, 72.0f, 0, 160.0f, 0.0f, 360.0f, 37865},              // a view beyond the table: the whole player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const CreatePlayerFrame f = ShCreatePlayer_GetFraming(c.view, c.height, c.rotation);
        EXPECT_NEAR(f.x, c.x, 1e-3);
        EXPECT_NEAR(f.y, c.y, 1e-3);
        EXPECT_NEAR(f.z, c.z, 1e-3);
        // The yaw is the view's base angle plus the user's turn, in whole numbers, so it is
        // compared exactly: 29127 - 546 is 28581 for view 3.
        EXPECT_EQ(f.yaw, c.yaw);
    }
}

// The range outside the dead zone is stretched back to 0..1, so the turn starts without a jump:
// (0.65 - 0.3) / 0.7 is 0.5. The sign is kept.
TEST(CreatePlayerPreview, TheStickTurnsOutsideItsDeadZone)
{
    const struct {
        float axis, turn;
    } cases[] = {{0.0f, 0.0f}, {0.3f, 0.0f}, {-0.3f, 0.0f}, {0.65f, 0.5f}, {-0.65f, -0.5f}, {1.0f, 1.0f},
                 {-1.0f, -1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ShCreatePlayer_GetTurnValue(c.axis), c.turn, 1e-6) << c.axis;
}

// The row count is the player count plus one, held at 22: 21 players give 22 rows, and so do 22.
TEST(CreatedPlayersRows, OneMoreRowWhileAFreeRecordIsLeft)
{
    EXPECT_EQ(ShCreatedPlayers_GetRowCount(0), 1);
    EXPECT_EQ(ShCreatedPlayers_GetRowCount(21), 22);
    EXPECT_EQ(ShCreatedPlayers_GetRowCount(22), 22);
}

// Without its description the list has no grid: nothing to create, edit or
// delete, but TRIANGLE still leaves.
TEST(CreatedPlayersWithoutALayout, OnlyTheWayBackRemains)
{
    // This test has no fixture and never creates a GameScreensUp, so no layout is loaded. What it
    // installs here it has to undo itself at its end.
    LiveRoster roster;
    roster.Install();
    FrontEnd_Start();
    Input_Init();
    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
    Shell_GotoScreenNow(g_Shell, SCREEN_CREATED_PLAYERS);
    // Does the work of the fixture's Frame without the stick and without servicing the library.
    const auto frame = [](uint32_t buttons) {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    };
    for (int i = 0; i < 40; ++i)
        frame(0);
    ASSERT_EQ(Top(), SCREEN_CREATED_PLAYERS);
    EXPECT_EQ(ShCreatedPlayers_GetGrid(), nullptr);
    // Each button gets 40 idle frames of its own, so a late screen change would be seen and blamed
    // on the right one.
    for (uint32_t b : {kCross, kStart}) {
        frame(b);
        for (int i = 0; i < 40; ++i)
            frame(0);
        EXPECT_EQ(Top(), SCREEN_CREATED_PLAYERS) << b;
    }
    frame(kTriangle);
    for (int i = 0; i < 40; ++i)
        frame(0);
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    ShellStack_EnableEvents(0);
    for (int i = 0; i < kShellStackCount; ++i)
        ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
    ShellStack_EnableEvents(1);
    // The session is reset while the roster is still installed; the roster, put in first, is
    // removed last.
    FrontEnd_ResetSession();
    Input_Init();
    roster.Remove();
}

} // namespace
