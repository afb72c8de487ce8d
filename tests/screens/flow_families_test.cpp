// The menu kinds of the game-flow screens, on a stack of the test's own:
// the option list's rows, their stepping by pad and their hiding and
// greying; the Shell host's entries; the list menu's two lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/Input.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/screens/OptionRows.h"
#include "Game/shell/ShellTable.h"
#include "Game/shell/StatTable.h"

namespace {

// Each button is one bit of the mask handed to Input_SetLocalButtons, so several could be held
// together by or-ing them.
constexpr uint32_t kPadUp = 1u << 4, kPadDown = 1u << 6, kCircle = 1u << 13, kCross = 1u << 14;
constexpr uint32_t kR1 = 1u << 11;

// The row callbacks take no arguments, so what they step has to live at file scope. SetUp puts all
// three back before each test.
int32_t s_speed = 0;
int32_t s_calls = 0;
float s_volume = 0.5f;

int32_t SpeedNext()
{
    // Counts calls, not changes, so a test can also catch steps that cancel each other out.
    ++s_calls;
    // The range is 0 to 2 and the last argument picks the direction: 1 goes up, 0 goes down. Going
    // up from 2 gives 0, going down from 0 gives 2.
    return OptionRow_StepWrap(&s_speed, 0, 2, 1);
}
int32_t SpeedPrev()
{
    ++s_calls;
    return OptionRow_StepWrap(&s_speed, 0, 2, 0);
}
const ZkWChar* SpeedLabel()
{
    // One label for each value in the steps' range; a wider range needs more labels here, since
    // s_speed is the index.
    static const ZkWChar* const kLabels[] = {u"Slow", u"Normal", u"Fast"};
    return OptionRow_GetLabel(kLabels, s_speed);
}
// One step is 0.025, so 0.5 goes up to 0.525.
int32_t VolumeUp() { return OptionRow_StepVolume(&s_volume, 1); }
int32_t VolumeDown() { return OptionRow_StepVolume(&s_volume, 0); }
float Zero() { return 0.0f; }
float One() { return 1.0f; }
float Volume() { return s_volume; }

// The kFlowItemEnd item closes the list and is not a row. "Speed" and "Again" share their
// callbacks, so stepping either one moves s_speed.
const GameFlowItem kItems[] = {
    {{kFlowItemLabel, u"Speed"}, nullptr, nullptr, nullptr, nullptr, nullptr, SpeedNext, SpeedPrev, SpeedLabel,
     nullptr},
    {{kFlowItemBar, u"Volume"}, nullptr, nullptr, One, Zero, Volume, VolumeUp, VolumeDown, nullptr, nullptr},
    {{kFlowItemLabel, u"Again"}, nullptr, nullptr, nullptr, nullptr, nullptr, SpeedNext, SpeedPrev, SpeedLabel,
     nullptr},
    {{kFlowItemEnd, nullptr}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Stays at index 0 of the stack for the whole test; TearDown pops only what lies above it.
const GameFlowScreen kBottom = {};

class FlowMenus : public testing::Test {
protected:
    void SetUp() override
    {
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        // Measured on the fresh heap, before the flow stack exists, so TearDown's comparison
        // covers everything taken from here on.
        free = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        Input_Init();
        s_speed = 0;
        s_calls = 0;
        s_volume = 0.5f;
        Game_FlowCreate(&stack, &kBottom);
    }
    void TearDown() override
    {
        // The screens must be popped before the heap is measured, since their widgets still hold
        // cells until then.
        while (stack.topIndex > 0)
            Game_FlowPop(&stack);
        Input_Init();
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free) << "leaving gives the widgets' cells back";
    }
    // One frame of pad 0 holding `buttons`, then the stack's update.
    void Pad(uint32_t buttons)
    {
        // The second argument says that the pad is present. The buttons must be set before
        // Input_Update, and that must run before the stack's update, for the screen to see them in
        // this frame.
        Input_SetLocalButtons(0, 1, buttons);
        Input_Update(1.0f / 60.0f);
        Game_FlowUpdate(&stack, 1.0f / 60.0f);
    }
    void Tap(uint32_t buttons)
    {
        // The empty frame releases the button; without it the next Tap of the same button would be
        // a hold and not a new press.
        Pad(buttons);
        Pad(0);
    }
    std::vector<std::u16string> Rows()
    {
        std::vector<std::u16string> out;
        ShellTable* t = const_cast<ShellTable*>(FlowOptions_GetTable());
        for (int r = 0; r < t->rows; ++r) {
            // The cell in column 0 carries its option as user data, so the labels are read in the
            // order the table shows them.
            const auto* entry = static_cast<const GameFlowOption*>(ShellTable_GetCell(t, r, 0)->userData);
            out.push_back(entry->desc->label);
        }
        return out;
    }
    GameFlowStack stack{};
    // One buffer of 256 KB shared by the tests; SetUp builds the heap in it anew each time.
    alignas(16) static inline uint8_t heap[1 << 18];
    uint32_t free = 0;
};

TEST_F(FlowMenus, AnOptionListHasARowPerShownItemAndTheRowsComeBackInItemOrder)
{
    // Static: the fixture pops it after the test body has returned.
    static GameFlowScreen options;
    // A static keeps its values when the test is repeated in one process, so it is cleared here.
    options = {};
    options.fallback = Game_FlowOptionListHandler;
    options.optionList = kItems;
    Game_FlowPush(&stack, &options);
    EXPECT_EQ(stack.optionCount, 3);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Speed", u"Volume", u"Again"}));
    EXPECT_EQ(FlowOptions_GetTable()->columns, 2);
    Game_FlowEnableOption(&stack, u"Volume");   // hides it
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Speed", u"Again"}));
    // The row returns to its place between the other two, not to the end.
    Game_FlowDisableOption(&stack, u"Volume");
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Speed", u"Volume", u"Again"}));
    // A label that no item has is answered with 124.
    EXPECT_EQ(Game_FlowSetOptionValue(&stack, u"Nothing", 1), 124);
}

TEST_F(FlowMenus, CrossAndCircleStepTheCurrentRowUnlessItIsGreyed)
{
    static GameFlowScreen options;
    options = {};
    options.fallback = Game_FlowOptionListHandler;
    options.optionList = kItems;
    Game_FlowPush(&stack, &options);
    Tap(kCross);
    EXPECT_EQ(s_speed, 1);
    // From 1 these two taps go to 2 and then round to 0.
    Tap(kCross);
    Tap(kCross);
    EXPECT_EQ(s_speed, 0) << "the row wraps";
    Tap(kCircle);
    EXPECT_EQ(s_speed, 2);
    Tap(kPadDown);
    EXPECT_EQ(FlowOptions_GetTable()->selectedRow, 1);
    Tap(kCross);
    EXPECT_FLOAT_EQ(s_volume, 0.525f);
    // Two steps down from 0.525 pass 0.5 and end at 0.475.
    Tap(kCircle);
    Tap(kCircle);
    EXPECT_FLOAT_EQ(s_volume, 0.475f);
    Tap(kPadDown);
    Tap(kPadDown);
    EXPECT_EQ(FlowOptions_GetTable()->selectedRow, 2) << "the cursor stops at the last row";
    // Back from row 2 to row 0, the Speed row.
    Tap(kPadUp);
    Tap(kPadUp);
    Game_FlowSetOptionValue(&stack, u"Speed", 1);
    // Cross and Circle would cancel out in s_speed, so only the call count can show that neither
    // stepped.
    s_calls = 0;
    Tap(kCross);
    Tap(kCircle);
    EXPECT_EQ(s_calls, 0) << "a greyed row takes no step";
    EXPECT_EQ(s_speed, 2);
    Game_FlowSetOptionValue(&stack, u"Speed", 0);
    // The row steps again once it is no longer greyed: 2 wraps to 0.
    Tap(kCross);
    EXPECT_EQ(s_speed, 0);
    // Held, Cross repeats.
    s_calls = 0;
    // One second of holding. A press without repeat would count one call; the exact repeat rate is
    // left open.
    for (int i = 0; i < 60; ++i)
        Pad(kCross);
    Pad(0);
    EXPECT_GT(s_calls, 3);
}

TEST_F(FlowMenus, AFilteredOrAbsentControllerStepsNothing)
{
    static GameFlowScreen options;
    options = {};
    options.fallback = Game_FlowOptionListHandler;
    options.optionList = kItems;
    Game_FlowPush(&stack, &options);
    // Refuses controller 0, the one Tap presses, and lets the others through.
    stack.inputFilter = [](GameFlowStack*, int, int c) { return c == 0 ? 0 : 1; };
    Tap(kCross);
    EXPECT_EQ(s_speed, 0);
    stack.inputFilter = nullptr;
    // Cross is down but the pad is reported absent. Pad() can't be used for this, as it reports
    // the pad present.
    Input_SetLocalButtons(0, 0, kCross);
    Input_Update(1.0f / 60.0f);
    Game_FlowUpdate(&stack, 1.0f / 60.0f);
    EXPECT_EQ(s_speed, 0);
}

TEST_F(FlowMenus, AScreenWithoutItemsGetsAnEmptyTableAndAShellHostItsEntries)
{
    static GameFlowScreen empty;
    empty = {};
    empty.fallback = Game_FlowOptionListHandler;
    Game_FlowPush(&stack, &empty);
    EXPECT_EQ(stack.optionCount, 0);
    EXPECT_EQ(FlowOptions_GetTable()->rows, 0);
    // There is no current row here, so the press must simply pass.
    Tap(kCross);
    Game_FlowPop(&stack);

    static GameFlowScreen host;
    host = {};
    host.fallback = Game_FlowRadialMenuHandler;
    host.optionList = kItems;
    Game_FlowPush(&stack, &host);
    // Must hold before the entries below are indexed.
    ASSERT_EQ(stack.optionCount, 3);
    EXPECT_EQ(std::u16string(stack.options[2].desc->label), u"Again");
    // The entry's desc points into kItems itself, not to a copy, which is how the whole item can
    // be found from it.
    EXPECT_EQ(GameFlowItem_FromDesc(stack.options[1].desc), &kItems[1]);
    EXPECT_EQ(stack.options[0].familyWords[0], 3) << "centred";
    EXPECT_EQ(FlowMenu_GetVisibleCount(&stack), 3);
    Game_FlowEnableOption(&stack, u"Again");
    EXPECT_EQ(FlowMenu_GetVisibleCount(&stack), 2);
}

TEST_F(FlowMenus, MoreThanThirtyTwoItemsGiveThirtyTwoEntries)
{
    // Forty items and the end item, eight more than the screen takes.
    std::vector<GameFlowItem> many(40, kItems[0]);
    many.push_back(kItems[3]);
    static GameFlowScreen host;
    host = {};
    host.fallback = Game_FlowOptionListHandler;
    host.optionList = many.data();
    Game_FlowPush(&stack, &host);
    EXPECT_EQ(stack.optionCount, 32);
    EXPECT_EQ(FlowOptions_GetTable()->rows, 32);
}

// A list of one page with three rows.
StatWord Three() { return StatWord(3); }
const StatColumnDef kColumn = {STAT_CELL_INTEGER, 0, 1, {}, {}, {}, 40.0f, nullptr, 0, {}, {}, {}};
const StatColumnDef* const kColumns[] = {&kColumn, nullptr};
StatPageDef kPage = {{}, {}, {reinterpret_cast<StatFn>(Three), 0, {}}, {}, 0, {}, {}, -1, 0, kColumns};
// A second page with the same content, so that R1 has somewhere to go; the test tells the pages
// apart by address.
StatPageDef kPage2 = kPage;
StatPageDef* const kPages[] = {&kPage, &kPage2, nullptr};
const StatTableDesc kList = {{}, {}, {}, {}, {}, {}, {}, {}, 1, 0, 0, {}, {}, kPages};

TEST_F(FlowMenus, ListMenusTakeTheFirstListActiveAndCircleSwapsTheFocusOfTwo)
{
    // Both entries use the same description, so the cursor, page and focus checked below must be
    // kept per list. The null entry ends the array.
    const GameFlowGridEntry two[] = {
        {&kList, {32, 300, 80, 400}}, {&kList, {340, 608, 80, 400}}, {nullptr, {}}};
    static GameFlowScreen lists;
    lists = {};
    lists.fallback = Game_FlowGridMenuHandler;
    lists.gridList = two;
    Game_FlowPush(&stack, &lists);
    ASSERT_NE(FlowMenu_GetList(1), nullptr);
    EXPECT_EQ(FlowMenu_GetList(0)->active, 1);
    EXPECT_EQ(FlowMenu_GetList(1)->active, 0);
    Tap(kPadDown);
    EXPECT_EQ(FlowMenu_GetList(0)->selectedRow, 1);
    EXPECT_EQ(FlowMenu_GetList(1)->selectedRow, 0) << "only the active list moves";
    Tap(kCircle);
    EXPECT_EQ(FlowMenu_GetList(0)->active, 0);
    EXPECT_EQ(FlowMenu_GetList(1)->active, 1);
    // Taken before R1 so that both lists can be compared with where they stood.
    const auto* pageOf1 = FlowMenu_GetList(1)->currentPage;
    const auto* pageOf0 = FlowMenu_GetList(0)->currentPage;
    Tap(kR1);
    EXPECT_NE(FlowMenu_GetList(1)->currentPage, pageOf1) << "R1 pages the active list";
    EXPECT_EQ(FlowMenu_GetList(0)->currentPage, pageOf0) << "and only that one";
    Game_FlowPop(&stack);
    EXPECT_EQ(FlowMenu_GetList(0), nullptr);

    const GameFlowGridEntry one[] = {{&kList, {32, 300, 80, 400}}, {nullptr, {}}};
    // The same screen is pushed again, now with a single list.
    lists.gridList = one;
    Game_FlowPush(&stack, &lists);
    ASSERT_NE(FlowMenu_GetList(0), nullptr);
    EXPECT_EQ(FlowMenu_GetList(1), nullptr);
    Tap(kCircle);
    EXPECT_EQ(FlowMenu_GetList(0)->active, 1) << "one list keeps the focus";
}

} // namespace
