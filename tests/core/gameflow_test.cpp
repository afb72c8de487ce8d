/*
 * Drives a screen stack through its calls and checks which events reach which screen, and in what
 * order. A TestScreen owns the action lists and event table that its descriptor points to, and its
 * fallback writes each event it gets to a shared log. The fallback has only the stack to go by, so
 * it finds the screen's name by looking up the stack's top in g_screens. The fixture refills that
 * list and empties the log before each test, and Take hands over the log and empties it, so an
 * expectation covers the steps since the last one.
 */
#include <gtest/gtest.h>

#include "Game/core/GameFlow.h"
#include "Game/core/Input.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every screen records the events it receives through its fallback handler,
// which runs after the event's actions.
struct Rec {
    std::string screen;
    // An event id, except in entries made by RecordInit and RecordEnter, which put the stack's
    // topIndex here.
    int event;
    bool operator==(const Rec& o) const { return screen == o.screen && event == o.event; }
};
std::ostream& operator<<(std::ostream& os, const Rec& r) { return os << r.screen << ":" << r.event; }

std::vector<Rec> g_log;

struct TestScreen {
    std::string name;
    GameFlowScreen desc{};
    // The table holds raw pointers into these lists, so a list must not change once it is added.
    // Growing a deque at its end leaves the elements already there in place.
    std::deque<std::vector<GameFlowAction>> lists;
    std::vector<GameFlowEventEntry> table;

    explicit TestScreen(std::string n) : name(std::move(n)) { Finish(); }
    TestScreen& On(int event, std::vector<GameFlowAction> actions)
    {
        // Callers leave out the end marker. An empty list becomes a lone end action, which
        // HasEventActionsNeedsANonEmptyList relies on.
        actions.push_back(End());
        lists.push_back(std::move(actions));
        // The new entry goes just before the end marker, so entries keep the order of the On
        // calls. The insert needs a marker to be there already, which is why the constructor calls
        // Finish.
        table.insert(table.end() - 1, {event, lists.back().data()});
        // The insert may have moved the table's storage, so desc.events has to be set again.
        Finish();
        return *this;
    }
    void Finish()
    {
        if (table.empty() || table.back().event != kFlowTableEnd)
            table.push_back({kFlowTableEnd, nullptr});
        desc.events = table.data();
        // Each On call puts this fallback back, so a test that wants another one sets it after its
        // last On.
        desc.fallback = &Fallback;
    }
    static GameFlowAction End() { return Act(kFlowActionEnd); }
    static GameFlowAction Act(int type, const GameFlowScreen* s = nullptr)
    {
        GameFlowAction a{};
        a.type = type;
        a.screen = s;
        return a;
    }
    static int Fallback(GameFlowStack* stack, int event);
};

std::vector<TestScreen*> g_screens;

// An event is logged under the screen on top when the fallback runs, which need not be the screen
// the event was sent to. A top that is not in g_screens leaves no entry.
int TestScreen::Fallback(GameFlowStack* stack, int event)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    for (TestScreen* s : g_screens)
        if (&s->desc == top)
            g_log.push_back({s->name, event});
    return 1;
}

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowStack stack{};
    TestScreen a{"A"}, b{"B"}, c{"C"}, d{"D"};

    void SetUp() override
    {
        g_log.clear();
        g_screens = {&a, &b, &c, &d};
        Input_Init();
    }
    void Create(TestScreen& first)
    {
        Game_FlowCreate(&stack, &first.desc);
        g_log.clear();
    }
    std::vector<Rec> Take()
    {
        std::vector<Rec> r;
        r.swap(g_log);
        return r;
    }
};

using Log = std::vector<Rec>;

TEST_F(GameFlowTest, CreateLoadsAndEntersTheFirstScreen)
{
    Game_FlowCreate(&stack, &a.desc);
    EXPECT_EQ(Take(), (Log{{"A", kFlowLoad}, {"A", kFlowEnter}}));
    EXPECT_EQ(stack.topIndex, 0);
    EXPECT_EQ(stack.flags[0] + stack.flags[1] + stack.flags[2], 3);
}

TEST_F(GameFlowTest, PushAndPopSendTheirEventsInOrder)
{
    Create(a);
    Game_FlowPush(&stack, &b.desc);
    EXPECT_EQ(Take(), (Log{{"A", kFlowLeave}, {"B", kFlowLoad}, {"B", kFlowEnter}}));
    Game_FlowPop(&stack);
    EXPECT_EQ(Take(), (Log{{"B", kFlowLeave}, {"B", kFlowUnload}, {"A", kFlowEnter}}));
    EXPECT_EQ(Game_FlowGetTop(&stack), &a.desc);
}

TEST_F(GameFlowTest, ALoadThatPushesAnotherScreenSkipsItsOwnEnter)
{
    b.On(kFlowLoad, {TestScreen::Act(kFlowPush, &c.desc)});
    Create(a);
    Game_FlowPush(&stack, &b.desc);
    // B's load pushes C (B gets leave); B never gets enter.
    EXPECT_EQ(Take(), (Log{{"A", kFlowLeave}, {"B", kFlowLeave}, {"C", kFlowLoad}, {"C", kFlowEnter}}));
    // B's load is missing from the log because the push ends the list before the fallback runs. B
    // still keeps slot 1 under C, hence a top index of 2.
    EXPECT_EQ(Game_FlowGetTop(&stack), &c.desc);
    EXPECT_EQ(stack.topIndex, 2);
}

const GameFlowScreen* g_gotoTarget;
void GotoOnce(GameFlowStack* stack)
{
    // The replace raises leave on this screen again: act only the first time.
    if (const GameFlowScreen* t = g_gotoTarget) {
        // Cleared before the call, because Game_FlowGoto sends leave to this screen and so comes
        // back here; cleared afterwards, the recursion would not end.
        g_gotoTarget = nullptr;
        Game_FlowGoto(stack, t);
    }
}

TEST_F(GameFlowTest, ALeaveThatMovesTheTopSkipsUnloadButStillLowersTheIndex)
{
    GameFlowAction act{};
    act.type = kFlowCallStack;
    act.fnStack = GotoOnce;
    b.On(kFlowLeave, {act});
    Create(a);
    Game_FlowPush(&stack, &b.desc);
    Take();
    g_gotoTarget = &c.desc;
    Game_FlowPop(&stack);
    // The leave replaces B by C; the pop then drops the top slot without unload.
    EXPECT_EQ(Take(), (Log{{"B", kFlowLeave}, {"C", kFlowLoad}, {"C", kFlowEnter}, {"A", kFlowEnter}}));
    // C held slot 1 and is dropped straight after its enter, with neither leave nor unload.
    EXPECT_EQ(stack.topIndex, 0);
}

int g_calls[6];
void* g_lastArg;
int32_t g_lastValue;
float g_lastTime;
void Fn0(GameFlowStack*) { ++g_calls[0]; }
void Fn1(GameFlowStack*, void* arg) { ++g_calls[1]; g_lastArg = arg; }
void Fn2() { ++g_calls[2]; }
void Fn3(int32_t v) { ++g_calls[3]; g_lastValue = v; }
void Fn4(float t) { ++g_calls[4]; g_lastTime = t; }
void Fn5() { ++g_calls[5]; }

TEST_F(GameFlowTest, CallActionsReceiveTheirArguments)
{
    std::vector<GameFlowAction> acts(6);
    for (int i = 0; i < 6; ++i)
        acts[i].type = i;
    acts[0].fnStack = Fn0;
    acts[1].fnStackArg = Fn1;
    acts[2].fnVoid = Fn2;
    acts[3].fnValue = Fn3;
    acts[3].value = 77;
    acts[4].fnTime = Fn4;
    acts[5].fnVoid2 = Fn5;
    GameFlowAction unknown{};
    unknown.type = 12; // skipped
    acts.push_back(unknown);
    a.On(kFlowCross, acts);
    Create(a);
    for (int& n : g_calls)
        n = 0;
    stack.frameTime = 0.25f;
    int marker = 0;
    // The marker pointer must come out at Fn1, and frameTime at Fn4. Type 12 comes last in the
    // list and dispatch still goes on to the fallback, which logs the cross event.
    EXPECT_EQ(Game_FlowDispatch(&stack, &marker, kFlowCross), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g_calls[i], 1) << "type " << i;
    EXPECT_EQ(g_lastArg, &marker);
    EXPECT_EQ(g_lastValue, 77);
    EXPECT_FLOAT_EQ(g_lastTime, 0.25f);
    EXPECT_EQ(Take(), (Log{{"A", kFlowCross}}));
}

TEST_F(GameFlowTest, AnEventListedTwiceRunsBothListsInTableOrder)
{
    GameFlowAction first{};
    first.type = kFlowCallValue;
    first.fnValue = Fn3;
    first.value = 1;
    GameFlowAction second = first;
    second.value = 2;
    a.On(kFlowCircle, {first}).On(kFlowCircle, {second});
    Create(a);
    g_calls[3] = 0;
    Game_FlowDispatch(&stack, nullptr, kFlowCircle);
    EXPECT_EQ(g_calls[3], 2);
    EXPECT_EQ(g_lastValue, 2);
}

TEST_F(GameFlowTest, StackActionsEndTheListAtOnce)
{
    GameFlowAction after{};
    after.type = kFlowCallVoid;
    after.fnVoid = Fn2;
    // Every case starts with A at index 0 and the test screen at 1, so a push ends at 2, a pop at
    // 0 and a goto stays at 1.
    struct Case {
        int type;
        int expectTopIndex;
    } cases[] = {{kFlowPush, 2}, {kFlowPop, 0}, {kFlowGoto, 1}};
    for (const Case& k : cases) {
        TestScreen top("T");
        top.On(kFlowCross, {TestScreen::Act(k.type, &c.desc), after});
        g_screens.push_back(&top);
        Create(a);
        Game_FlowPush(&stack, &top.desc);
        g_calls[2] = 0;
        // Dispatch answers 0 once an action has changed the stack, against 1 when the list runs to
        // its end.
        EXPECT_EQ(Game_FlowDispatch(&stack, nullptr, kFlowCross), 0) << k.type;
        EXPECT_EQ(g_calls[2], 0) << "action after type " << k.type << " ran";
        EXPECT_EQ(stack.topIndex, k.expectTopIndex) << k.type;
        // The screen dies at the end of this pass, so its pointer has to leave the list first, or
        // Fallback would read a destroyed object.
        g_screens.pop_back();
    }
}

TEST_F(GameFlowTest, PopToAndCollapse)
{
    Create(a);
    Game_FlowPopTo(&stack, &b.desc); // bottom: nothing
    EXPECT_TRUE(Take().empty());
    Game_FlowCollapse(&stack); // one screen: nothing
    EXPECT_TRUE(Take().empty());

    Game_FlowPush(&stack, &b.desc);
    Game_FlowPush(&stack, &c.desc);
    Game_FlowPush(&stack, &d.desc);
    Take();
    // Two full pops, D then C, so C is entered and left again on the way down to B.
    Game_FlowPopTo(&stack, &b.desc);
    EXPECT_EQ(Take(), (Log{{"D", kFlowLeave}, {"D", kFlowUnload}, {"C", kFlowEnter},
                           {"C", kFlowLeave}, {"C", kFlowUnload}, {"B", kFlowEnter}}));

    Game_FlowPush(&stack, &c.desc);
    Take();
    // From A, B, C the lower screens are unloaded from the top down, without leave, and C moves to
    // slot 0 without getting an event.
    Game_FlowCollapse(&stack);
    EXPECT_EQ(Take(), (Log{{"B", kFlowUnload}, {"A", kFlowUnload}}));
    EXPECT_EQ(stack.topIndex, 0);
    EXPECT_EQ(Game_FlowGetTop(&stack), &c.desc);
}

TEST_F(GameFlowTest, InsertBelowTopLoadsTheNewScreenAndKeepsTheTop)
{
    Create(a);
    Game_FlowPush(&stack, &b.desc);
    Take();
    EXPECT_EQ(Game_FlowInsertBelowTop(&stack, &c.desc), 1);
    EXPECT_EQ(Take(), (Log{{"C", kFlowLoad}}));
    EXPECT_EQ(Game_FlowGetTop(&stack), &b.desc);
    Game_FlowPop(&stack);
    EXPECT_EQ(Game_FlowGetTop(&stack), &c.desc);
}

TEST_F(GameFlowTest, AFullStackRefusesPushAndInsert)
{
    Create(a);
    for (int i = 1; i < kGameFlowMaxScreens; ++i)
        Game_FlowPush(&stack, &b.desc);
    EXPECT_EQ(stack.topIndex, kGameFlowMaxScreens - 1);
    Take();
    // The refusal comes before any event: not even the current top gets a leave.
    Game_FlowPush(&stack, &c.desc);
    Game_FlowInsertBelowTop(&stack, &c.desc);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(stack.topIndex, kGameFlowMaxScreens - 1);
}

TEST_F(GameFlowTest, PopOnTheBottomAdvancesOnlyWhenAllowed)
{
    Create(a);
    Game_FlowPop(&stack);
    EXPECT_TRUE(Take().empty());
    // Works after Create because the stack refers to the descriptor rather than holding a copy.
    a.desc.advanceAllowed = 1;
    Game_FlowPop(&stack);
    EXPECT_EQ(Take(), (Log{{"A", kFlowAdvance}}));
    EXPECT_EQ(Game_FlowGetTop(&stack), &a.desc);
}

TEST_F(GameFlowTest, GotoReplacesTheTopWithoutUnload)
{
    Create(a);
    Game_FlowGoto(&stack, &b.desc);
    EXPECT_EQ(Take(), (Log{{"A", kFlowLeave}, {"B", kFlowLoad}, {"B", kFlowEnter}}));
    EXPECT_EQ(stack.topIndex, 0);
}

TEST_F(GameFlowTest, DrawPassesArriveInOrder)
{
    Create(a);
    Game_FlowDraw(&stack);
    EXPECT_EQ(Take(), (Log{{"A", kFlowDraw1}, {"A", kFlowDraw2}, {"A", kFlowDraw3}}));
    Game_FlowUpdate(&stack, 0.5f);
    EXPECT_EQ(Take(), (Log{{"A", kFlowUpdate}}));
    EXPECT_FLOAT_EQ(stack.frameTime, 0.5f);
}

TEST_F(GameFlowTest, TriangleOnABackScreenRaisesBackAndPops)
{
    b.desc.backAllowed = 1;
    b.desc.fallback = nullptr; // record by action instead: the poll runs from here
    Create(a);
    Game_FlowPush(&stack, &b.desc);
    Take();
    Input_SetLocalButtons(3, 1, 0x1000);
    Input_Update(0.0f);
    Game_FlowPollButtons(&stack);
    EXPECT_EQ(stack.controller, 3);
    EXPECT_EQ(Game_FlowGetTop(&stack), &a.desc);
    // B has no fallback here, so its own leave and unload events go unrecorded and only A's enter
    // shows.
    EXPECT_EQ(Take(), (Log{{"A", kFlowEnter}}));
}

TEST_F(GameFlowTest, ButtonPollRaisesButtonEventsInOrder)
{
    a.desc.advanceAllowed = 1;
    Create(a);
    // Seven bits go down together and give seven events, whose order comes from the poll. The
    // advance event needs advanceAllowed, set above.
    Input_SetLocalButtons(0, 1, 0x0008 | 0x4000 | 0x2000 | 0x0800 | 0x0400 | 0x0200 | 0x0100);
    Input_SetLocalButtons(1, 0, 0x4000); // not present
    Input_Update(0.0f);
    Game_FlowPollButtons(&stack);
    EXPECT_EQ(Take(), (Log{{"A", kFlowAdvance}, {"A", kFlowCross}, {"A", kFlowCircle}, {"A", kFlowR1},
                           {"A", kFlowL1}, {"A", kFlowR2}, {"A", kFlowL2}}));
    // An input filter that refuses the controller silences it.
    stack.inputFilter = [](GameFlowStack*, int, int) { return 0; };
    // Released for one update and then pressed again, so that the silence is the filter's doing
    // and not that of a button still held down.
    Input_SetLocalButtons(0, 1, 0);
    Input_Update(0.0f);
    Input_SetLocalButtons(0, 1, 0x4000);
    Input_Update(0.0f);
    Game_FlowPollButtons(&stack);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameFlowTest, OptionsAreFoundByLabel)
{
    static const GameFlowOptionDesc kSpeed = {0, u"Speed"};
    static const GameFlowOptionDesc kSound = {0, u"Sound"};
    Create(a);
    stack.optionCount = 2;
    stack.options[0].desc = &kSpeed;
    stack.options[1].desc = &kSound;
    Game_FlowDisableOption(&stack, u"Sound");
    EXPECT_EQ(stack.options[1].enabled, 0);
    Game_FlowEnableOption(&stack, u"Sound");
    EXPECT_EQ(stack.options[1].enabled, 1);
    EXPECT_EQ(Game_FlowSetOptionValue(&stack, u"Speed", 2), 1);
    EXPECT_EQ(stack.options[0].value, 2);
    Game_FlowSetOptionValue(&stack, u"Speed", 0);
    EXPECT_EQ(Take(), (Log{{"A", kFlowOptionDisabled}, {"A", kFlowOptionEnabled}, {"A", kFlowOptionSet},
                           {"A", kFlowOptionCleared}}));
    // An unknown label answers 124 where a match answers 1, and raises no event.
    EXPECT_EQ(Game_FlowSetOptionValue(&stack, u"speed", 1), 124); // case-sensitive
    Game_FlowEnableOption(&stack, u"None");
    EXPECT_TRUE(Take().empty());
}

// The shared default work of plain menu screens and of the three families:
// enter sets up the title, the button bar and its labels, then raises init,
// after the screen's own enter actions.
void RecordInit(GameFlowStack* stack) { g_log.push_back({"init", stack->topIndex}); }
void RecordEnter(GameFlowStack* stack) { g_log.push_back({"enter", stack->topIndex}); }

TEST_F(GameFlowTest, DefaultAndFamilyHandlersDoTheEnterWorkAfterTheActions)
{
    GameFlowHandler handlers[] = {Game_FlowDefaultHandler, Game_FlowGridMenuHandler,
                                  Game_FlowRadialMenuHandler, Game_FlowOptionListHandler};
    for (GameFlowHandler handler : handlers) {
        TestScreen menu{"M"};
        menu.On(kFlowEnter, {{kFlowCallStack, RecordEnter, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, nullptr}});
        menu.On(kFlowInit, {{kFlowCallStack, RecordInit, nullptr, nullptr, nullptr, nullptr,
                             nullptr, 0, nullptr}});
        menu.desc.fallback = handler;
        menu.desc.title = u"Coach Settings";
        Create(a);
        Game_FlowPush(&stack, &menu.desc);
        // M's fallback is the handler under test and M is not in g_screens, so its entries come
        // from its two actions. Init follows enter because the handler raises it after the list
        // has run.
        EXPECT_EQ(Take(), (Log{{"A", kFlowLeave}, {"enter", 1}, {"init", 1}}));
        EXPECT_EQ(std::u16string(stack.title), u"Coach Settings");
        EXPECT_FLOAT_EQ(stack.buttonBar[0][0], 214);
        EXPECT_FLOAT_EQ(stack.buttonBar[1][0], 364);
        EXPECT_FLOAT_EQ(stack.buttonBar[2][1], 440);
        EXPECT_FLOAT_EQ(stack.buttonBar[2][2], 2);
        EXPECT_EQ(std::u16string(stack.labels[0]), u"back");
        EXPECT_EQ(std::u16string(stack.labels[3]), u"options");
        // Ids of 26 and above, and draw passes other than 4, do nothing.
        EXPECT_EQ(handler(&stack, 26), 1);
        EXPECT_EQ(handler(&stack, kFlowDraw1), 1);
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(GameFlowTest, HasEventActionsNeedsANonEmptyList)
{
    a.On(kFlowCross, {});
    a.On(kFlowCircle, {TestScreen::Act(kFlowCallVoid)});
    Create(a);
    EXPECT_EQ(Game_FlowHasEventActions(&stack, kFlowCross), 0);
    EXPECT_EQ(Game_FlowHasEventActions(&stack, kFlowCircle), 1);
    EXPECT_EQ(Game_FlowHasEventActions(&stack, kFlowR1), 0);
}

TEST(GameFlowText, WideAndNarrowCopiesAnswerTheTerminatorPosition)
{
    char narrow[8];
    ZkWChar wide[8];
    // The answer is the index of the terminator, which equals the number of characters copied.
    EXPECT_EQ(Game_CopyNarrowToWide(wide, "abc"), 3);
    EXPECT_EQ(wide[3], 0);
    EXPECT_EQ(wide[1], u'b');
    const ZkWChar src[] = {0x141, u'x', 0};
    EXPECT_EQ(Game_CopyWideToNarrow(narrow, src), 2);
    // Only the low byte survives: 0x141 becomes 0x41.
    EXPECT_EQ(uint8_t(narrow[0]), 0x41);
    EXPECT_EQ(narrow[2], 0);
}

} // namespace
