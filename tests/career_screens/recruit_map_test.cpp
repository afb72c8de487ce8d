// Recruiting by state (110) and the high-school all-star menu (254): the
// map's table of states and its moves, the home state it opens on, CROSS
// handing the state back to the list it came from, the states' colours, and
// the all-star item of the regular season's last seven weeks with the
// special game it marks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShRecruitMap.h"
#include "Game/core/Input.h"
#include "Game/core/zkres.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "legacy/default_roster_fixture.h"
#include "support/game_screens_up.h"

namespace {

// Bit 7 gives 128 for left and bit 5 gives 32 for right. Up and down use the kMenuPad masks.
constexpr uint32_t kPadLeft = 1u << 7, kPadRight = 1u << 5;

// Finds a state's index by its exact code and gives -1 when there is none. It is kept apart from
// ShRecruitMap_FindState, whose fallback state would make a mistyped code look valid.
int Code(const char* code)
{
    for (int i = 0; i < kRecruitMapStates; ++i)
        if (std::strcmp(kRecruitMapStatesTable[i].code, code) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The table

TEST(RecruitMapTable, HoldsTheRegionOptionsStatesWithKansasAsKA)
{
    for (int i = 0; i < kRecruitMapStates; ++i) {
        const RecruitMapState& s = kRecruitMapStatesTable[i];
        SCOPED_TRACE(i);
        ASSERT_NE(s.code, nullptr);
        // The stored index must equal the position, because the moves and the neighbour lists
        // refer to states by that number.
        EXPECT_EQ(s.index, i);
        // The table follows the order of the region options, so one number means the same state in
        // both. Only the code at 16 is spelled differently.
        EXPECT_STREQ(s.code, i == 16 ? "KA" : kRecruitRegionOptions[i]);
        ASSERT_NE(s.name, nullptr);
        EXPECT_GT(std::strlen(s.name), 1u);
        // A neighbour is an index into this same table, so it has to lie from 0 to
        // kRecruitMapStates - 1. This shows that no state is left without a move.
        for (const int to : {s.left, s.right, s.up, s.down}) {
            EXPECT_GE(to, 0);
            EXPECT_LT(to, kRecruitMapStates);
        }
    }
    // One entry past the last state has a null code and ends the table, which therefore holds
    // kRecruitMapStates + 1 entries.
    EXPECT_EQ(kRecruitMapStatesTable[kRecruitMapStates].code, nullptr);
    EXPECT_STREQ(kRecruitMapStatesTable[16].name, "kansas");
    EXPECT_STREQ(kRecruitMapStatesTable[29].name, "new hampshire");
}

TEST(RecruitMapTable, PushesReachTheListedNeighbours)
{
    struct Case {
        const char* from;
        int direction;
        const char* to;
    } cases[] = {
        {"AL", kRecruitMapRight, "GA"}, {"HI", kRecruitMapUp, "NM"},   {"AK", kRecruitMapLeft, "FL"},
        {"WY", kRecruitMapDown, "CO"},  {"KA", kRecruitMapLeft, "CO"}, {"MO", kRecruitMapLeft, "KA"},
        {"NH", kRecruitMapUp, "ME"},    {"DE", kRecruitMapDown, "MD"}, {"WI", kRecruitMapDown, "IL"},
        {"NJ", kRecruitMapRight, "OR"}, {"CA", kRecruitMapLeft, "NC"}, {"DC", kRecruitMapUp, "PA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.direction));
        // Some pushes run off one side of the map and come back on the other: left from CA reaches
        // NC, and left from AK reaches FL.
        EXPECT_EQ(ShRecruitMap_Step(kRecruitMapStatesTable, Code(c.from), c.direction), Code(c.to));
    }
}

// No state of the table as given lacks a neighbour; the rule for one that
// does is shown on a table of three.
TEST(RecruitMapTable, ANeighbourOfMinusOneOrPastTheTableKeepsTheState)
{
    // After index, code and name come the neighbours to the left, right, up and down. The first
    // row has none to the left or above, 1 to the right and 2 below. The 7 in the second row lies
    // past the table, and the null code marks its end.
    const RecruitMapState table[] = {
        {0, "AA", "first", -1, 1, -1, 2},
        {1, "BB", "second", 0, -1, 7, -1},
        {2, "CC", "third", 1, 0, 0, 1},
        {-1, nullptr, nullptr, -1, -1, -1, -1},
    };
    // Besides missing neighbours these cover bad arguments: direction 4 is no direction, 3 is the
    // end entry and -1 is no state. In all three the given state comes back unchanged.
    struct Case {
        int from, direction, to;
    } cases[] = {
        {0, kRecruitMapLeft, 0},  {0, kRecruitMapUp, 0},    {0, kRecruitMapRight, 1}, {0, kRecruitMapDown, 2},
        {1, kRecruitMapRight, 1}, {1, kRecruitMapUp, 1},    {1, kRecruitMapLeft, 0},  {2, kRecruitMapUp, 0},
        {0, 4, 0},                {3, kRecruitMapLeft, 3},  {-1, kRecruitMapRight, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.direction));
        EXPECT_EQ(ShRecruitMap_Step(table, c.from, c.direction), c.to);
    }
}

// A school's code may be the region options' "KS" for Kansas.
TEST(RecruitMapTable, CodesMatchWithoutCaseAndUnknownOnesFallBackToCalifornia)
{
    // The whole code has to match: "ALA" and "A" both share letters with "AL" but fall back. "KS"
    // and "ks" give 16 even though the table itself spells that entry "KA".
    struct Case {
        const char* code;
        int state;
    } cases[] = {
        {"AL", 0},  {"al", 0}, {"Ka", 16}, {"wy", 50}, {"CA", 4}, {"KS", 16}, {"ks", 16},
        {"ZZ", kRecruitMapFallbackState}, {"ALA", kRecruitMapFallbackState}, {"A", kRecruitMapFallbackState},
        {"All", kRecruitMapFallbackState}, {"", kRecruitMapFallbackState},  {nullptr, kRecruitMapFallbackState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "null");
        EXPECT_EQ(ShRecruitMap_FindState(c.code), c.state);
    }
}

TEST(RecruitMapTable, StatesAreColouredByTheirPlaceAroundTheChosenOne)
{
    const int al = Code("AL");
    const uint8_t* near = Recruit_GetNeighbourStates(al);
    ASSERT_NE(near, nullptr);
    // The list begins with the state itself, so the real neighbours start at entry 1.
    ASSERT_EQ(near[0], al) << "the state itself first";
    ASSERT_NE(near[1], 0xff);
    // Filled from the whole list, so the chosen state is marked as well. The comparison below
    // therefore has to test for the chosen state before it looks here.
    bool isNear[kRecruitMapStates] = {};
    for (int i = 0; near[i] != 0xff; ++i)
        isNear[near[i]] = true;
    for (int s = 0; s < kRecruitMapStates; ++s) {
        SCOPED_TRACE(kRecruitMapStatesTable[s].code);
        const uint32_t expected = s == al      ? kRecruitMapCurrentColour
                                  : isNear[s] ? kRecruitMapNeighbourColour
                                              : kRecruitMapOtherColour;
        EXPECT_EQ(ShRecruitMap_GetLayerColour(kRecruitMapStatesTable[s].code, al), expected);
    }
    // Layer names match without regard to case, as codes do in ShRecruitMap_FindState.
    EXPECT_EQ(ShRecruitMap_GetLayerColour("al", al), kRecruitMapCurrentColour);
    // The loop above compares against the constants, so it would still pass if they changed. These
    // three lines pin down their values.
    EXPECT_EQ(kRecruitMapCurrentColour, 0x803296c8u);
    EXPECT_EQ(kRecruitMapNeighbourColour, 0x800a6496u);
    EXPECT_EQ(kRecruitMapOtherColour, 0x64504040u);
    // Layers that are not states keep the plain 0x80ffffff. "KS" is among them: the lookup by
    // school code accepts that spelling, but the layer colours do not.
    for (const char* other : {"week", "stateinfo", "KS", ""})
        EXPECT_EQ(ShRecruitMap_GetLayerColour(other, al), 0x80ffffffu) << other;
    EXPECT_EQ(ShRecruitMap_GetLayerColour(nullptr, al), 0x80ffffffu);
}

// ---------------------------------------------------------------------------
// The screens on the default data set, in a Legacy career's regular season

class RecruitMapScreens : public DefaultSeasonTest {
protected:
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        // The screens have to be loaded before the dialogs, the input and the shell's state are
        // set up on top of them.
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        Dialog_LoadContent();
        // Loading the dialogs may still be going on when the call returns, so the initialisation
        // below waits for it to finish.
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        Input_Init();
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        FrontEnd_SetGameMode(kFrontEndModeLegacy);
        // The regular season of a Legacy career. The all-star item counts its weeks within this
        // phase.
        FrontEnd_SetCareerPhase(1);
        FrontEnd_SetUserCount(1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, kUserTeam);
        FrontEnd_SetSpecialGameFlag(0);
        FrontEnd_SetSpecialGamePlayed(0);
        Season_LoadSchedule(-1);
        // The tests go back as far as 8 weeks before the end, so the schedule must be longer than
        // that for such a week to exist.
        ASSERT_GT(Season_GetWeekCount(), 8);
        Recruit_SetSelectedState(kRecruitRegionAll);
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
    }
    // Dialogs and screens are taken off the shell before the loaded screens are released. The rest
    // puts global flags back, since tests here change them and they would carry over into the
    // next.
    void TearDown() override
    {
        Dialog_CloseAll();
        Shell_ClearScreens(g_Shell);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        screens.reset();
        Input_Init();
        g_SeasonRegularOver = 0;
        FrontEnd_SetSpecialGameFlag(0);
        FrontEnd_SetSpecialGamePlayed(0);
        FrontEnd_SetUserSwitchLocked(0);
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        Season_EndSimulation();
        FrontEnd_SetCareerPhase(0);
        FrontEnd_SetGameMode(kFrontEndModeNone);
        DefaultSeasonTest::TearDown();
    }
    // One whole frame at 60 per second. The buttons are published before the input is updated, and
    // the shell updates before it draws, so a press takes effect and shows in the same frame.
    static void Frame(uint32_t buttons, int controller = 0)
    {
        Input_SetLocalButtons(controller, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
        // The time step is also stored in the shell before drawing.
        g_Shell->frameTime = 1.0f / 60.0f;
        Shell_Draw(g_Shell);
    }
    // The second frame releases the button, so two calls in a row count as two presses and not as
    // one held button.
    static void Press(uint32_t buttons, int controller = 0)
    {
        Frame(buttons, controller);
        Frame(0, controller);
    }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // The stack's top is an index, so one is added to get the number of screens: a lone screen has
    // top 0 and depth 1.
    static int Depth() { return ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END)->top + 1; }
    // The screen over the roster menu.
    static void Open(int screen)
    {
        // Starting from an empty stack makes the depth the same on each call: the roster menu and
        // the screen above it. Several tests open screens in a loop and rely on this.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, screen);
        Idle(3);
    }
    static const ShellLayer* Layer(const char* name) { return Shell_FindLayer(&g_ShRecruitByStateScreen, name); }
    // Converts weeks remaining into a week number: in a season of 16 weeks, 7 left is week 9. The
    // argument must not be larger than the week count.
    static int WeeksLeft(int weeks) { return Season_GetWeekCount() - weeks; }

    static constexpr int kUserTeam = 60;
    // Held by pointer so that TearDown can release the screens at a chosen point, before the base
    // fixture goes down.
    std::unique_ptr<GameScreensUp> screens;
};

// A team past the schools (an all-star team) has no home state.
TEST_F(RecruitMapScreens, MapOpensOnTheUserSchoolsHomeState)
{
    // Team numbers are looked up in these places, so there must be more than 60 of them for the
    // user's team to have one.
    ASSERT_GT(Recruit_LoadSchoolPlaces("SCHOOLS.TXT"), kUserTeam);
    ASSERT_STREQ(Recruit_GetSchoolStateCode(kUserTeam), "FL");
    struct Case {
        int team;
        int state;
    } cases[] = {{kUserTeam, Code("FL")}, {kHsAllStarFirstRegionTeam + 12, kRecruitMapFallbackState}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        // The team is set before the map opens, since that is when the map picks its starting
        // state.
        FrontEnd_SetUserTeam(0, c.team);
        Open(SCREEN_RECRUIT_BY_STATE);
        ASSERT_EQ(Top(), SCREEN_RECRUIT_BY_STATE);
        EXPECT_EQ(ShRecruitMap_GetState(), c.state);
    }
    for (const char* name : {"week", "hnick", "hteamlogobox", "state", "stateinfo", "players"}) {
        const ShellLayer* layer = Layer(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_NE(layer->drawCallback, nullptr) << name;
    }
    // The states are left to the screen's layer event.
    for (int s = 0; s < kRecruitMapStates; ++s) {
        const ShellLayer* layer = Layer(kRecruitMapStatesTable[s].code);
        ASSERT_NE(layer, nullptr) << kRecruitMapStatesTable[s].code;
        // No callback here, unlike the layers above. The custom flag and the texture checked next
        // are what the screen's own event needs to draw the state.
        EXPECT_EQ(layer->drawCallback, nullptr);
        EXPECT_TRUE(layer->custom && layer->texture) << kRecruitMapStatesTable[s].code;
    }
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0) << "locked, then unlocked again, as it becomes the top";
    Press(kMenuPadTriangle);
    // Going back takes several frames, so the roster menu is looked for only after 40 of them.
    Idle(40);
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

// Every direction, from any controller that is present.
TEST_F(RecruitMapScreens, PadMovesAlongTheTable)
{
    Open(SCREEN_RECRUIT_BY_STATE);
    struct Case {
        uint32_t button;
        int direction;
        int controller;
    } cases[] = {
        {kPadRight, kRecruitMapRight, 0}, {kPadLeft, kRecruitMapLeft, 0},   {kMenuPadUp, kRecruitMapUp, 0},
        {kMenuPadDown, kRecruitMapDown, 0}, {kPadRight, kRecruitMapRight, 3}, {kMenuPadDown, kRecruitMapDown, 5},
        {kMenuPadUp, kRecruitMapUp, 7},
    };
    // The map is not reopened between cases, so each push starts from the state the previous one
    // reached. The expected state is therefore worked out from the current one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " on controller " + std::to_string(c.controller));
        const int from = ShRecruitMap_GetState();
        Press(c.button, c.controller);
        // Exactly one step per press: the release frame must not move the map any further.
        EXPECT_EQ(ShRecruitMap_GetState(), ShRecruitMap_Step(kRecruitMapStatesTable, from, c.direction));
        EXPECT_EQ(Top(), SCREEN_RECRUIT_BY_STATE);
    }
}

TEST_F(RecruitMapScreens, StateLayersAreDrawnInTheirColours)
{
    Open(SCREEN_RECRUIT_BY_STATE);
    // Two passes, the opening state and the one to its left, show that the colours follow the
    // choice and are not fixed when the screen opens.
    for (int step = 0; step < 2; ++step) {
        const int current = ShRecruitMap_GetState();
        SCOPED_TRACE(kRecruitMapStatesTable[current].code);
        // The colours are read from the layers after a drawn frame, so one is run here to bring
        // them up to date with the current state.
        Frame(0);
        const uint8_t* near = Recruit_GetNeighbourStates(current);
        ASSERT_NE(near, nullptr);
        int nearCount = 0, otherCount = 0;
        for (int s = 0; s < kRecruitMapStates; ++s) {
            const ShellLayer* layer = Layer(kRecruitMapStatesTable[s].code);
            ASSERT_NE(layer, nullptr);
            bool isNear = false;
            // Starts at 1 to pass over the state itself, so nearCount counts real neighbours only.
            for (int i = 1; near[i] != 0xff; ++i)
                isNear = isNear || near[i] == s;
            const uint32_t expected = s == current ? 0x803296c8u : isNear ? 0x800a6496u : 0x64504040u;
            EXPECT_EQ(layer->color, expected) << kRecruitMapStatesTable[s].code;
            nearCount += isNear;
            otherCount += !isNear && s != current;
        }
        // Both kinds must occur, or the comparison of colours could pass without ever testing one
        // of them.
        EXPECT_GT(nearCount, 0);
        EXPECT_GT(otherCount, 0);
        Press(kPadLeft);
    }
}

// CROSS swaps the map for the list it replaced, with the state chosen;
// outside the two lists it does nothing.
TEST_F(RecruitMapScreens, CrossReturnsTheStateToTheListItCameFrom)
{
    struct Case {
        int mode;
        int target;
    } cases[] = {
        {kRecruitListModeRecruits, SCREEN_RECRUIT_RATINGS},
        {kRecruitListModeScouting, SCREEN_RECRUIT_SCOUTING},
        {kRecruitListModeBoard, SCREEN_RECRUIT_BY_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RecruitScreens_SetListMode(c.mode);
        // Put back to all states before each case, so that the state found afterwards was handed
        // over in this pass.
        Recruit_SetSelectedState(kRecruitRegionAll);
        Open(SCREEN_RECRUIT_BY_STATE);
        const int depth = Depth();
        // Moves off the opening state, so that the list must receive the state chosen on the map
        // and not the one it opened on.
        Press(kPadRight);
        const int state = ShRecruitMap_GetState();
        // Locked by hand so that the two outcomes differ: swapping to a list ends with the lock
        // released, while a press that does nothing leaves it at 1.
        FrontEnd_SetUserSwitchLocked(1);
        Press(kMenuPadCross);
        Idle(10);
        EXPECT_EQ(Top(), c.target);
        EXPECT_EQ(Depth(), depth) << "replaced, not stacked";
        if (c.target == SCREEN_RECRUIT_BY_STATE) {
            // In board mode the press must leave no trace: same screen, same selected state, lock
            // still set.
            EXPECT_EQ(Recruit_GetSelectedState(), kRecruitRegionAll);
            EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 1);
        } else {
            EXPECT_EQ(Recruit_GetSelectedState(), state);
            EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Screen 254

TEST_F(RecruitMapScreens, AllStarItemFeaturesOneRegionInEachOfTheLastSevenWeeks)
{
    // The seven regions run backwards through the final weeks: region is 7 less the weeks left, so
    // 7 weeks gives 0, West, and 2 gives 5, North East. At 8 weeks, or once the season is over, no
    // region is named. A game already played disables the item but keeps its region's name.
    struct Case {
        int weeksLeft;
        int played;
        int over;
        int enabled;
        const char* text;
    } cases[] = {
        {8, 0, 0, 0, "HS All Stars"},          {7, 0, 0, 1, "West HS All Stars"},
        {6, 0, 0, 1, "North HS All Stars"},    {2, 0, 0, 1, "North East HS All Stars"},
        {1, 0, 0, 1, "Mola Sports HS All Stars"}, {7, 1, 0, 0, "West HS All Stars"},
        {1, 0, 1, 0, "HS All Stars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weeksLeft) + " weeks left");
        Season_SetCurrentWeek(WeeksLeft(c.weeksLeft), 0);
        // An enabled case ends with this flag at 1, so it is cleared before the next one reads it.
        FrontEnd_SetSpecialGameFlag(0);
        FrontEnd_SetSpecialGamePlayed(c.played);
        g_SeasonRegularOver = c.over;
        Open(SCREEN_HS_ALLSTAR_REGIONS);
        ASSERT_EQ(Top(), SCREEN_HS_ALLSTAR_REGIONS);
        EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeScouting);
        EXPECT_EQ(ShHsAllStars_IsItemEnabled(kHsAllStarGameItem), c.enabled);
        char text[64];
        ShHsAllStars_FormatGameItem(text, sizeof text);
        EXPECT_STREQ(text, c.text);
        // A disabled item is skipped: down from the second wraps to the first.
        Press(kMenuPadDown);
        Press(kMenuPadDown);
        // Enabled, two presses go from 0 over 1 to 2. Disabled, the second press passes over 2 and
        // wraps to 0, so the CROSS below opens the scouting list instead of the team choice.
        EXPECT_EQ(ShHsAllStars_GetSelection(), c.enabled ? 2 : 0);
        Press(kMenuPadCross);
        Idle(10);
        EXPECT_EQ(Top(), c.enabled ? SCREEN_TEAM_PICK : SCREEN_RECRUIT_SCOUTING);
        EXPECT_EQ(FrontEnd_GetSpecialGameFlag(), c.enabled);
    }
}

TEST_F(RecruitMapScreens, LastWeeksGameIsBetweenTheTwoAllStarTeams)
{
    // The teams come in pairs: the home team is 326 plus twice the region and the away team is the
    // next one. Region 3 gives 332 and 333, region 6 gives 338 and 339.
    struct Case {
        int weeksLeft;
        int region;
        int home, away;
    } cases[] = {{1, 6, 338, 339}, {7, 0, 326, 327}, {4, 3, 332, 333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        Season_SetCurrentWeek(WeeksLeft(c.weeksLeft), 0);
        Open(SCREEN_HS_ALLSTAR_REGIONS);
        EXPECT_EQ(ShHsAllStars_GetFeaturedRegion(), c.region);
        Press(kMenuPadUp);
        ASSERT_EQ(ShHsAllStars_GetSelection(), 2) << "up from the first wraps to the last";
        Press(kMenuPadCross);
        // Read straight after the press, before the idle frames: the game must be marked before
        // the team screen takes over.
        EXPECT_EQ(FrontEnd_GetSpecialGameFlag(), 1);
        EXPECT_EQ(FrontEnd_GetSpecialGameRegion(), c.region);
        EXPECT_EQ(FrontEnd_GetPresetHomeTeam(), c.home);
        EXPECT_EQ(FrontEnd_GetPresetAwayTeam(), c.away);
        Idle(10);
        EXPECT_EQ(Top(), SCREEN_TEAM_PICK);
        // Cleared so that the next case has to set the mark itself.
        FrontEnd_SetSpecialGameFlag(0);
    }
    // Regions run from 0 to 6, so these are the nearest values outside on either side. Both read
    // back as 3 rather than as what was stored.
    for (const int notARegion : {-1, 7}) {
        FrontEnd_SetSpecialGameRegion(notARegion);
        EXPECT_EQ(FrontEnd_GetSpecialGameRegion(), 3) << notARegion;
    }
}

TEST_F(RecruitMapScreens, AllStarMenuMovesWrapAndSkipTheDisabledItem)
{
    // With 7 weeks left all three items can be reached. With 8 the third is disabled, so up from 0
    // lands on 1, and down from 1 lands on 0.
    struct Case {
        int weeksLeft;
        int start;
        uint32_t button;
        int to;
    } cases[] = {
        {7, 0, kMenuPadUp, 2}, {7, 2, kMenuPadDown, 0}, {7, 0, kMenuPadDown, 1}, {7, 1, kMenuPadDown, 2},
        {7, 2, kMenuPadUp, 1}, {8, 0, kMenuPadUp, 1},   {8, 1, kMenuPadDown, 0}, {8, 1, kMenuPadUp, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weeksLeft) + " weeks left, from " + std::to_string(c.start));
        Season_SetCurrentWeek(WeeksLeft(c.weeksLeft), 0);
        Open(SCREEN_HS_ALLSTAR_REGIONS);
        // Steps down until the starting item is reached. A start on a disabled item would never be
        // reached and the loop would not end, so the cases with 8 weeks left start on 0 or 1 only.
        while (ShHsAllStars_GetSelection() != c.start)
            Press(kMenuPadDown);
        Press(c.button);
        EXPECT_EQ(ShHsAllStars_GetSelection(), c.to);
    }
}

TEST_F(RecruitMapScreens, AllStarMenuOpensTheListsAndTriangleClearsTheSpecialGame)
{
    // With seven weeks left the game item is enabled, so the menu has all three items in play.
    Season_SetCurrentWeek(WeeksLeft(7), 0);
    Open(SCREEN_HS_ALLSTAR_REGIONS);
    for (const char* name : {"sel", "item1", "item2", "item3", "nicksidepanel", "teamlogoBig"}) {
        const ShellLayer* layer = Shell_FindLayer(&g_ShHsAllstarRegionsScreen, name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_NE(layer->drawCallback, nullptr) << name;
    }
    Press(kMenuPadDown);
    Press(kMenuPadCross);
    Idle(40);
    ASSERT_EQ(Top(), SCREEN_RECRUIT_BY_STATE);
    // The map was opened from this menu, so the scouting mode must still hold: it decides which
    // list CROSS on the map leads to.
    EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeScouting);
    const int depth = Depth();
    Press(kMenuPadCross);
    Idle(10);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_SCOUTING) << "the map swaps in the scouting list";
    // The list took the map's place, so the stack is as deep as before.
    EXPECT_EQ(Depth(), depth);

    // Set by hand, as if a special game had been chosen, so that the 0 after TRIANGLE is a real
    // change.
    FrontEnd_SetSpecialGameFlag(1);
    Open(SCREEN_HS_ALLSTAR_REGIONS);
    Press(kMenuPadTriangle);
    Idle(40);
    EXPECT_EQ(FrontEnd_GetSpecialGameFlag(), 0);
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

} // namespace
