// The play-call buttons: binding a play to a slot exchanges it with the
// play that held the slot; the playbook screens of the front end and the
// hot-key screens of a game list their plays, bind the row under the cursor
// through the slot dialog and write the team's hot keys or the side's slots.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShPlaySlots.h"
#include "Game/screens/ShPlaybooks.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/StringTable.h"
#include "Platform/ee/ee_timer.h"
#include "support/game_screens_up.h"
#include "support/loaded_game_fixture.h"
#include "lib/package_writer.h"
#include "lib/playbook_writer.h"

namespace {

// ---------------------------------------------------------------------------
// The slots

struct Slots {
    // A play's name is kept in the slot itself, terminator included, so a slot holds at most
    // kPlaySlotNameSize - 1 characters.
    char names[kPlaySlotCount][kPlaySlotNameSize];
};

// The key is the address of a Slots object, carried as an opaque pointer by the store. The result
// points into the slot, so a later SetFake on that slot changes text already handed out; code that
// exchanges two slots through this getter has to copy a name before overwriting it.
const char* GetFake(const void* key, int slot) { return static_cast<const Slots*>(key)->names[slot]; }
void SetFake(const void* key, int slot, const char* name)
{
    // The cast drops a const that the callback's signature adds. It is valid because the Slots
    // behind the stores of these tests are plain local variables.
    char* field = const_cast<Slots*>(static_cast<const Slots*>(key))->names[slot];
    // strncpy reads the name without a null check, so a bind of a missing name has to be turned
    // away before it gets here. It also writes no terminator when the name fills the field, hence
    // the explicit zero below.
    std::strncpy(field, name, kPlaySlotNameSize - 1);
    field[kPlaySlotNameSize - 1] = 0;
}

// Copies the four names into strings, so that tests compare text rather than addresses and a
// failure prints the whole order.
std::vector<std::string> Names(const Slots& s) { return {s.names[0], s.names[1], s.names[2], s.names[3]}; }

TEST(PlaySlots, BindingExchangesTheTwoSlotsPlays)
{
    // `chosen` is the slot asked for; `held` is the slot PlaySlots_Bind must report as having held
    // the play before the call, or kPlaySlotNone; `after` is the content of the four slots once it
    // returns.
    struct Case {
        const char* what;
        const char* name;
        int chosen;
        int held;
        std::vector<std::string> after;
    };
    // Each case starts from Post Up, Pick, Iso, Motion. For example Motion sits in slot 3:
    // choosing slot 1 puts it there, moves Pick into slot 3 and returns 3. Flex is in no slot, so
    // choosing slot 2 drops Iso altogether.
    const Case cases[] = {
        {"an unbound play replaces slot 2's", "Flex", 2, kPlaySlotNone, {"Post Up", "Pick", "Flex", "Motion"}},
        {"slot 0's play to slot 3 moves slot 3's to 0", "Post Up", 3, 0, {"Motion", "Pick", "Iso", "Post Up"}},
        {"slot 3's play to slot 1 moves slot 1's to 3", "Motion", 1, 3, {"Post Up", "Motion", "Iso", "Pick"}},
        {"the slot it holds changes nothing", "Iso", 2, 2, {"Post Up", "Pick", "Iso", "Motion"}},
        {"letter case counts: not bound, so it replaces", "post up", 1, kPlaySlotNone,
         {"Post Up", "post up", "Iso", "Motion"}},
        {"no slot chosen changes nothing", "Flex", -1, kPlaySlotNone, {"Post Up", "Pick", "Iso", "Motion"}},
        {"a fifth slot changes nothing", "Flex", 4, kPlaySlotNone, {"Post Up", "Pick", "Iso", "Motion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slots are rebuilt for each case, because a bind changes them and the expected orders
        // assume the same start.
        Slots s = {{"Post Up", "Pick", "Iso", "Motion"}};
        const PlaySlotStore store = {GetFake, SetFake, &s};
        EXPECT_EQ(PlaySlots_Bind(store, c.name, c.chosen), c.held);
        EXPECT_EQ(Names(s), c.after);
    }
}

TEST(PlaySlots, GlyphsOfTheFourButtons)
{
    EXPECT_EQ(PlaySlots_GetGlyph(0), 0);
    EXPECT_EQ(PlaySlots_GetGlyph(1), 1);
    EXPECT_EQ(PlaySlots_GetGlyph(2), 2);
    // The glyph follows the slot number up to slot 2, then skips 3, so slot numbers cannot be used
    // as glyph numbers directly.
    EXPECT_EQ(PlaySlots_GetGlyph(3), 4) << "the back button's";
    EXPECT_EQ(PlaySlots_GetGlyph(kPlaySlotNone), -1);
}

TEST(PlaySlots, AMissingNameHoldsNoSlot)
{
    // Three slots are empty on purpose: a null name must not be taken for an empty one and matched
    // to slot 1.
    Slots s = {{"Post Up", "", "", ""}};
    const PlaySlotStore store = {GetFake, SetFake, &s};
    EXPECT_EQ(PlaySlots_Find(store, nullptr), kPlaySlotNone);
    EXPECT_EQ(PlaySlots_Bind(store, nullptr, 1), kPlaySlotNone);
    // Slot 1 was a valid choice, so its staying empty shows that the missing name alone stopped
    // the bind.
    EXPECT_EQ(Names(s), (std::vector<std::string>{"Post Up", "", "", ""}));
}

// ---------------------------------------------------------------------------
// The offensive playbook's rows

TEST(PlaybookRows, TheListLeavesOutTheLastSixEntriesAndStaysInsideTheResource)
{
    struct Case {
        const char* what;
        int32_t count;
        uint32_t size;
        int rows;
    };
    // A size of 0 sets no limit, as the first case shows. Otherwise the size caps the count before
    // six is taken off: 28 + 20 * 20 = 428 bytes hold (428 - 28) / 20 = 20 entries, so a count of
    // 100 gives 20 - 6 = 14 rows.
    const Case cases[] = {
        {"30 entries list 24 plays", 30, 0, 24},
        {"30 entries in a resource that holds them", 30, 28 + 30 * 20, 24},
        {"six entries list none", 6, 0, 0},
        {"fewer than six entries list none, not a negative count", 3, 0, 0},
        {"a negative count lists none", -4, 0, 0},
        {"a count beyond the resource is cut to the entries it holds", 100, 28 + 20 * 20, 14},
        {"a resource shorter than its header lists none", 30, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaybookChunk chunk = {};
        chunk.count = c.count;
        EXPECT_EQ(ShOffensivePlaybook_CountRows(&chunk, c.size), c.rows);
    }
    // Without a resource the count is 0, so a caller can size its grid without testing for null
    // first.
    EXPECT_EQ(ShOffensivePlaybook_CountRows(nullptr, 0), 0);
}

// ---------------------------------------------------------------------------
// The screens on the default data set

constexpr int32_t kChosen = DIALOG_ITEM_CHOSEN;
// The state of an item that was not picked. It has to differ from kChosen, or Answer would present
// all four buttons as chosen.
constexpr int32_t kOff = 1;

// Each test runs on process-wide state: the Shell, the timer, the hot keys and the controller
// sides. SetUp therefore puts these into a known state and TearDown undoes what a test may have
// left, even one that stopped half way.
class PlaybookScreens : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        Playbook_RegisterChunkHandler();
        // ZkTime_Init follows each switch of the timer, here and in TearDown, so that the clock
        // starts over on the timer now in use.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        screens = std::make_unique<GameScreensUp>();
        // A fatal failure here skips the test's body but not TearDown, which must therefore cope
        // with a set-up that went only this far.
        ASSERT_TRUE(screens->loaded);
        Dialog_LoadContent();
        Dialog_Init();
        // The screens ask for a button through this dialog, and a later test compares the open
        // dialog's index with it.
        ASSERT_NE(Dialog_GetDef(kPlaySlotDialog), nullptr);
        Playbook_ResetAllHotkeys();
        // 0 puts a controller on no side. The screens then fall back to the home side, so a test
        // that wants the away side has to set it.
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Playbook_UnloadDiagrams();
        // Leaving the playbook screen clears this flag, but a failed ASSERT ends a test before it
        // leaves. Clearing it by hand keeps that from reaching the next test.
        g_PlaybookEditActive = 0;
        Playbook_FreePlays();
        // Destroyed here rather than with the fixture, because the screens have to go before the
        // timer is switched back and the loaded game is torn down.
        screens.reset();
        Ee_SetManualTimer(false);
        ZkTime_Init();
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
        LoadedGame::TearDown();
        Playbook_UnregisterChunkHandler();
    }
    // The in-game screens over a paused game, their owner `owner`.
    void OpenInGame(int id, int owner)
    {
        FrontEnd_EnterGameScreens();
        // The in-game stack is made current before the jump, since the check at the end looks for
        // the new screen on top of the current stack.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        // A negative owner switches the lock off, which leaves the screen without an owner.
        Shell_EnableControllerLock(owner >= 0 ? 1 : 0);
        Shell_SetLockedController(owner);
        Shell_GotoScreenNow(g_Shell, id);
        // A failed ASSERT leaves just this helper; the calling test continues with its next line.
        ASSERT_EQ(ShellStack_GetTop(&g_Shell->stacks), Shell_FindScreen(id));
    }
    // Calls the screen's answer handler directly, as the slot dialog would on closing. An
    // answerCode of 0 confirms and 1 is TRIANGLE; `chosen` is the item, and a negative one leaves
    // all four items off.
    static void Answer(DialogAnswerFn answer, int answerCode, int chosen)
    {
        int32_t states[4] = {kOff, kOff, kOff, kOff};
        if (chosen >= 0)
            states[chosen] = kChosen;
        answer(answerCode, 3, 4, states, nullptr);
    }

    std::unique_ptr<GameScreensUp> screens;
};

// Returns copies, so a result taken before a bind is not changed by it.
std::vector<std::string> DefenseSlots(int side)
{
    std::vector<std::string> out;
    for (int s = 0; s < 4; ++s)
        out.push_back(Playbook_GetGameDefenseSlot(side, s));
    return out;
}

TEST_F(PlaybookScreens, TheDefensiveHotKeysBindTheRowToTheChosenButtonOfTheOwnersSide)
{
    // Both sides start with the first four sets of the list: Man To Man, Half Court Trap, Full
    // Court Trap, Full Court Press. Equal starts make it visible which side a bind wrote to.
    for (int side = 0; side < 2; ++side)
        for (int s = 0; s < 4; ++s)
            Playbook_SetGameDefenseSlot(side, s, Playbook_GetDefenseSetListName(s));
    // The setting counts sides from 1, with 0 for none, while the screen counts from 0: setting 2
    // is side 1, the away side.
    Settings_SetControllerSide(1, 2);
    OpenInGame(SCREEN_DEFENSIVE_PLAYS, 1);
    EXPECT_EQ(ShDefensivePlays_Game_GetSide(), 1) << "the owner plays the away side";
    ShellGrid* grid = ShDefensivePlays_Game_GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 15);
    EXPECT_STREQ(ShDefensivePlays_Game_GetRowName(0), "Man To Man");
    EXPECT_STREQ(ShDefensivePlays_Game_GetRowName(14), "Triangle-2 Zone");
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 0);

    // "2-3 Zone" (row 8) to the third button: the away side's slot 2.
    ShellGrid_SetCurrentRow(grid, 8);
    // 2-3 Zone is in none of the away side's slots, so it replaces Full Court Trap and nothing
    // moves.
    Answer(ShDefensivePlays_Game_OnAnswer, 0, 2);
    EXPECT_EQ(DefenseSlots(1), (std::vector<std::string>{"Man To Man", "Half Court Trap", "2-3 Zone",
                                                         "Full Court Press"}));
    EXPECT_EQ(DefenseSlots(0)[2], "Full Court Trap") << "the home side keeps its own";
    // The first button's set to the fourth: the two exchange.
    ShellGrid_SetCurrentRow(grid, 0);
    // Row 0 is Man To Man, which slot 0 holds. Choosing slot 3 therefore sends Full Court Press
    // back to slot 0.
    Answer(ShDefensivePlays_Game_OnAnswer, 0, 3);
    EXPECT_EQ(DefenseSlots(1), (std::vector<std::string>{"Full Court Press", "Half Court Trap", "2-3 Zone",
                                                         "Man To Man"}));
    // TRIANGLE on the dialog, and no item chosen, change nothing.
    ShellGrid_SetCurrentRow(grid, 10);
    // The first item is marked chosen as well, so the answer code alone has to stop the bind.
    Answer(ShDefensivePlays_Game_OnAnswer, 1, 0);
    Answer(ShDefensivePlays_Game_OnAnswer, 0, -1);
    EXPECT_EQ(DefenseSlots(1)[0], "Full Court Press");
}

TEST_F(PlaybookScreens, CrossAsksForTheButtonAndTriangleGoesBack)
{
    // The pause menu is opened first to give TRIANGLE a screen to go back to.
    OpenInGame(SCREEN_PAUSE_MAIN, 0);
    Shell_GotoScreenNow(g_Shell, SCREEN_DEFENSIVE_PLAYS);
    EXPECT_EQ(ShDefensivePlays_Game_GetSide(), 0) << "an owner on no side: home";
    ShellScreen* screen = Shell_FindScreen(SCREEN_DEFENSIVE_PLAYS);
    ASSERT_NE(screen, nullptr);
    ShellEventEntry input{};
    // The screen's event table ends with SHELL_EVENT_END. The handler is taken from it so that the
    // test can call it for a controller of its choice; the loop has no break, so the last input
    // entry would win.
    for (const ShellEventEntry* e = screen->events; e->code != SHELL_EVENT_END; ++e)
        if (e->code == SHELL_EVENT_INPUT)
            input = *e;
    ASSERT_NE(input.indexedHandler, nullptr);
    // Another controller than the owner is not heard.
    Input_SetLocalButtons(1, 1, kMenuPadCross);
    // Buttons reach the handler in three steps: set for the pad, published as a frame, then taken
    // in by Input_Update.
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60.0f);
    input.indexedHandler(g_Shell, 1);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    Input_SetLocalButtons(0, 1, kMenuPadCross);
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60.0f);
    input.indexedHandler(g_Shell, 0);
    EXPECT_EQ(Dialog_GetTopIndex(), kPlaySlotDialog);
    EXPECT_EQ(Dialog_GetItemCount(kPlaySlotDialog), 4);
    Dialog_CloseAll();
    // A frame without buttons separates the two presses, so TRIANGLE arrives as a new press.
    Input_SetLocalButtons(0, 1, 0);
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60.0f);
    Input_SetLocalButtons(0, 1, kMenuPadTriangle);
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60.0f);
    input.indexedHandler(g_Shell, 0);
    // Going back takes several frames. The limit of 120, two seconds at 60 a second, turns a
    // screen that does not come back into a failure instead of an endless loop.
    for (int i = 0; i < 120 && ShellStack_GetTop(&g_Shell->stacks) != Shell_FindScreen(SCREEN_PAUSE_MAIN); ++i)
        Shell_Update(g_Shell, 1.0f / 60.0f);
    EXPECT_EQ(ShellStack_GetTop(&g_Shell->stacks), Shell_FindScreen(SCREEN_PAUSE_MAIN));
    Input_SetLocalButtons(0, 1, 0);
}

TEST_F(PlaybookScreens, WithoutAGameTheOffensiveHotKeysListNothingAndBindNothing)
{
    // A known name in the slot the answer will choose, so that a bind from the empty list would
    // show.
    Playbook_SetGameOffenseSlot(0, 0, "Flex");
    OpenInGame(SCREEN_OFFENSIVE_PLAYS_A, 0);
    EXPECT_EQ(ShOffensivePlays_Game_GetPlays(), nullptr);
    ASSERT_NE(ShOffensivePlays_Game_GetGrid(), nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(ShOffensivePlays_Game_GetGrid()), 0);
    Answer(ShOffensivePlays_Game_OnAnswer, 0, 0);
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), "Flex");
}

TEST_F(PlaybookScreens, TheDefensivePlaybookBindsTheTeamsHotKeysAndInASeasonTheCoachsCopy)
{
    const int team = loaded_game::kHome;
    FrontEnd_SetUserCount(1);
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetUserTeam(0, team);
    PlaybookHotkeys* copy = FrontEnd_GetUserRecordB(0);
    ASSERT_NE(copy, nullptr);
    const char* playbook = Playbook_GetTeamPlaybookName(Playbook_FindTeamPlaybookIndex(Roster_GetTeam(team)));
    ASSERT_NE(playbook, nullptr);
    // The team's record and the coach's copy start with the same four names; any later difference
    // tells which of the two was written.
    for (int s = 0; s < 4; ++s) {
        ASSERT_NE(Playbook_SetDefenseSetName(playbook, s, Playbook_GetDefenseSetListName(s)), nullptr) << playbook;
        std::strcpy(copy->defense[s], Playbook_GetDefenseSetListName(s));
    }
    // Exhibition has to come first: it expects the copy untouched, and the season pass leaves
    // 2-1-2 Zone in its first slot.
    for (int mode : {kFrontEndModeExhibition, kFrontEndModeSeason}) {
        SCOPED_TRACE(mode);
        FrontEnd_SetGameMode(mode);
        Shell_GotoScreenNow(g_Shell, SCREEN_DEFENSIVE_PLAYBOOK);
        EXPECT_EQ(ShDefensivePlaybook_GetTeam(), team);
        ShellGrid* grid = ShDefensivePlaybook_GetGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(ShellGrid_GetNumRows(grid), 15);
        // "2-1-2 Zone" (row 11) to the second button, then back to the
        // first set's slot: the team's record follows.
        ShellGrid_SetCurrentRow(grid, 11);
        Answer(ShDefensivePlaybook_OnAnswer, 0, 1);
        EXPECT_STREQ(Playbook_GetDefenseSetName(playbook, 1), "2-1-2 Zone");
        ShellGrid_SetCurrentRow(grid, 0);
        // Man To Man sits in slot 0 and 2-1-2 Zone has just gone into slot 1, so choosing slot 1
        // exchanges the two.
        Answer(ShDefensivePlaybook_OnAnswer, 0, 1);
        EXPECT_STREQ(Playbook_GetDefenseSetName(playbook, 1), "Man To Man");
        EXPECT_STREQ(Playbook_GetDefenseSetName(playbook, 0), "2-1-2 Zone");
        if (mode == kFrontEndModeSeason) {
            EXPECT_STREQ(copy->defense[0], "2-1-2 Zone") << "the coach's copy changes with it";
            EXPECT_STREQ(copy->defense[1], "Man To Man");
        } else {
            EXPECT_STREQ(copy->defense[0], "Man To Man") << "outside the career modes only the team's";
            EXPECT_STREQ(copy->defense[1], "Half Court Trap");
            std::strcpy(copy->defense[0], "Man To Man");
        }
        // Puts the team's record back for the next mode, whose expected names assume the same
        // start.
        for (int s = 0; s < 4; ++s)
            Playbook_SetDefenseSetName(playbook, s, Playbook_GetDefenseSetListName(s));
        Shell_BackNow(g_Shell);
    }
}

// A disc of the team's playbook alone, of `entries` plays (the first the
// default set's own, then plays of no data), beside the default play data.
std::string PlaybookDisc(int team, int entries)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("playbook_disc_" + std::to_string(entries));
    fs::create_directories(dir);
    // This directory stands in for the whole disc, so the default play data has to be copied in
    // beside the new playbook.
    fs::copy_file(fs::path(loaded_game::DefaultDisc()) / "PlimPB.iff", dir / "PlimPB.iff",
                  fs::copy_options::overwrite_existing);
    PlaybookSource book;
    book.file = Playbook_GetFileName(team);
    book.name = Playbook_GetDefaultName(team);
    const char* const own[] = {"Rotation 4", "Motion 2 C", "Hi Post SG", "Pick & Roll Lo SF",
                               "Flex",       "Weave",      "Zone Offense", "1-3-1 Breaker"};
    // Names past the eighth are made up from the index, such as "Set 8". The number beside the
    // name falls with the position: with 30 entries it runs from 30 down to 1.
    for (int i = 0; i < entries; ++i)
        book.entries.push_back({i < 8 ? own[i] : "Set " + std::to_string(i), float(entries - i)});
    // EXPECT rather than ASSERT, because a function that returns a value cannot use the latter.
    // The path is returned even when saving failed.
    EXPECT_TRUE(PackageWriter_Save(PlaybookWriter_BuildPackage(book, {}), (dir / book.file).string()));
    return dir.string();
}

TEST_F(PlaybookScreens, TheOffensivePlaybookOfTheDefaultSetListsNoneOfItsFivePlays)
{
    FrontEnd_SetUserCount(1);
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetUserTeam(0, loaded_game::kHome);
    Shell_GotoScreenNow(g_Shell, SCREEN_OFFENSIVE_PLAYBOOK);
    ASSERT_NE(ShOffensivePlaybook_GetGrid(), nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(ShOffensivePlaybook_GetGrid()), 0) << "five entries less six: none, not -1";
    // With no rows, row 0 is out of range just as -1 is, and both give null instead of a name.
    EXPECT_EQ(ShOffensivePlaybook_GetRowName(0), nullptr);
    EXPECT_EQ(ShOffensivePlaybook_GetRowName(-1), nullptr);
    Answer(ShOffensivePlaybook_OnAnswer, 0, 0);   // nothing to bind
    // Drawing has to cope with a cursor that has no play under it; the shown play then stays null.
    Shell_DrawScreen(g_Shell);
    EXPECT_EQ(ShOffensivePlaybook_GetShownPlay(), nullptr);
    Shell_BackNow(g_Shell);
}

TEST_F(PlaybookScreens, TheOffensivePlaybookListsTheTeamsPlaysAndDrawsTheOneUnderTheCursor)
{
    const int team = loaded_game::kHome;
    FrontEnd_SetUserCount(1);
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetUserTeam(0, team);
    FrontEnd_SetGameMode(kFrontEndModeExhibition);
    const char* playbook = Playbook_GetDefaultName(team);
    // An empty first name makes the screen fill the hot keys from the plays it lists, which is
    // checked below.
    Playbook_SetOffensePlayName(playbook, 0, "");   // a record without plays yet
    loaded_game::UseDisc(PlaybookDisc(team, 30));
    Shell_GotoScreenNow(g_Shell, SCREEN_OFFENSIVE_PLAYBOOK);
    // The made-up disc is in place just while the screen opens, so the 24 rows have to come from
    // what was read by then.
    loaded_game::UseDisc(loaded_game::DefaultDisc());
    ShellGrid* grid = ShOffensivePlaybook_GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShOffensivePlaybook_GetTeam(), team);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 24) << "30 entries list 24 plays";
    EXPECT_EQ(g_PlaybookEditActive, 1);
    EXPECT_GT(Playbook_GetBuiltPlayCount(), 0);
    // The team's hot keys were filled from its first four plays.
    for (int s = 0; s < 4; ++s)
        EXPECT_STREQ(Playbook_GetOffensePlayName(playbook, s), ShOffensivePlaybook_GetRowName(s)) << s;

    // Row 5 to the second button: the play of that button loses it.
    ShellGrid_SetCurrentRow(grid, 5);
    // Copied into strings before the bind, so the checks compare text. The name counts from 0:
    // this is row 5, the sixth play listed.
    const std::string fifth = ShOffensivePlaybook_GetRowName(5);
    const std::string second = ShOffensivePlaybook_GetRowName(1);
    Answer(ShOffensivePlaybook_OnAnswer, 0, 1);
    EXPECT_EQ(Playbook_GetOffensePlayName(playbook, 1), fifth);
    // Then row 0's play (the first button's) to the second: they exchange.
    ShellGrid_SetCurrentRow(grid, 0);
    const std::string first = ShOffensivePlaybook_GetRowName(0);
    // Slot 0 holds row 0's play and slot 1 now holds row 5's, so the two change places. Row 1's
    // play was replaced by the first bind, not moved, and must not return.
    Answer(ShOffensivePlaybook_OnAnswer, 0, 1);
    EXPECT_EQ(Playbook_GetOffensePlayName(playbook, 1), first);
    EXPECT_EQ(Playbook_GetOffensePlayName(playbook, 0), fifth);
    EXPECT_NE(Playbook_GetOffensePlayName(playbook, 0), second);

    // The diagram shows the play under the cursor.
    ShellGrid_SetCurrentRow(grid, 5);
    // Drawn after the cursor has moved, because the checks read the play chosen for the diagram.
    Shell_DrawScreen(g_Shell);
    ASSERT_NE(ShOffensivePlaybook_GetShownPlay(), nullptr);
    EXPECT_EQ(ShOffensivePlaybook_GetShownPlay(), fifth);
    ASSERT_NE(PlayDiagram_GetSelectedPlay(), nullptr) << fifth;

    Shell_BackNow(g_Shell);
    EXPECT_EQ(g_PlaybookEditActive, 0) << "leaving frees the built plays";
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
}

} // namespace
