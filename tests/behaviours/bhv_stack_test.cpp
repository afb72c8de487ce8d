/*
 * Drives the behaviour stack with small scripted behaviours and checks the order in which updates
 * and ends run. A test pushes descriptors whose updates and ends write to a shared log, runs the
 * stack, then compares the log, the depth and the bits that entries set outside the stack. The
 * first tests cover pushing, inserting, finding and popping, the later ones the runner: its result
 * bits, its limits, users' players and entities off the court. Scripts and logs are globals, so
 * set-up must reset them before each test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Game/sim/PlayerMessages.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

// Five scripted behaviours: each update logs "u<k>", runs its action and
// answers the next of its results (0 once they run out); each end logs "e<k>".
struct Script {
    // Taken from the front, one for each update. An empty queue means 0: stay on the stack and run
    // nothing more.
    std::deque<uint32_t> results;
    std::function<void(SimEntity*, BhvWord*)> action;
};
Script s_scripts[5];
std::vector<std::string> s_log;
// The AI flags as each update saw them, which lets a test check a bit that is set only while the
// runner is at work.
std::vector<uint32_t> s_flagsSeen;

// The number ties a descriptor to its script and its log entries. Descriptors with the same
// number, such as kSlotBusy and kTransient, cannot be told apart in the log, so no test should mix
// them.
template <int K>
uint32_t Update(SimEntity* e, BhvWord* data)
{
    s_log.push_back("u" + std::to_string(K));
    s_flagsSeen.push_back(e->ai->flags);
    Script& s = s_scripts[K];
    // The action comes before the result is taken, so it can push a child or change flags that the
    // runner then meets when it reads the answer.
    if (s.action)
        s.action(e, data);
    if (s.results.empty())
        return 0;
    const uint32_t r = s.results.front();
    s.results.pop_front();
    return r;
}

template <int K>
void End(SimEntity*, BhvWord*)
{
    s_log.push_back("e" + std::to_string(K));
}

const BehaviorDescriptor kA = {Update<0>, End<0>, 0};
const BehaviorDescriptor kB = {Update<1>, End<1>, 0};
const BehaviorDescriptor kC = {Update<2>, End<2>, 0};
const BehaviorDescriptor kSlotBusy = {Update<3>, End<3>, kBhvFlagPlaySlot | kBhvFlagBusy};
const BehaviorDescriptor kTransient = {Update<3>, End<3>, kBhvFlagTransient};
const BehaviorDescriptor kTransient2 = {Update<4>, End<4>, kBhvFlagTransient};
const BehaviorDescriptor kNotCoverable = {Update<4>, End<4>, kBhvFlagNotCoverable};

using Log = std::vector<std::string>;

class Stacks : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        for (Script& s : s_scripts)
            s = Script{};
        s_log.clear();
        s_flagsSeen.clear();
        p = home[1];
        e = &p->ent;
        Bhv_Clear(e);
        // Emptied again, so that nothing logged while the stack was cleared counts in a test.
        s_log.clear();
        // These bits live outside the stack and would survive from the court's own set-up; left
        // on, they would look like the work of a tested push.
        e->messages->Flags = 0;
        p->team->playState->slots[p->slot].flags = 0;
    }

    // The bit sits in the team's play state under the player's slot, not in the stack entry, so
    // the stack has to keep the two in step.
    bool SlotOwned() const { return p->team->playState->slots[p->slot].flags & kPlaySlotOwned; }
    bool Busy() const { return e->messages->Flags & kMsgBlockNotProcessed; }
    const BehaviorDescriptor* At(int i) const { return e->ai->stack[i].descriptor.Get(); }

    SimPlayer* p = nullptr;
    SimEntity* e = nullptr;
};

TEST_F(Stacks, AnEntryCarriesItsPlaySlotAndBusyBitsUntilItLeaves)
{
    BehaviorStackEntry* entry = Bhv_Push(e, &kSlotBusy);
    EXPECT_EQ(entry, &e->ai->stack[0]);
    EXPECT_EQ(Depth(p), 1);
    EXPECT_TRUE(SlotOwned());
    EXPECT_TRUE(Busy());
    Bhv_Pop(e);
    EXPECT_EQ(s_log, (Log{"e3"}));
    EXPECT_EQ(Depth(p), 0);
    EXPECT_FALSE(SlotOwned());
    EXPECT_FALSE(Busy());
    // Popping an empty stack does nothing.
    Bhv_Pop(e);
    EXPECT_EQ(s_log.size(), 1u);
}

TEST_F(Stacks, ATransientTopEndsAtTheNextPushAndSoDoesOneBelowIt)
{
    Bhv_Push(e, &kA);
    Bhv_Push(e, &kTransient);
    // kTransient is at index 1 and moves up, which gives kA, kTransient2, kTransient. The next
    // push ends both from the top down, e3 then e4, and kB lands at index 1.
    Bhv_InsertAt(e, &kTransient2, &e->ai->stack[1]);
    ASSERT_EQ(Depth(p), 3);
    BehaviorStackEntry* b = Bhv_Push(e, &kB);
    EXPECT_EQ(s_log, (Log{"e3", "e4"}));
    EXPECT_EQ(b, &e->ai->stack[1]);
    EXPECT_EQ(Depth(p), 2);
    EXPECT_EQ(At(0), &kA);
    EXPECT_EQ(At(1), &kB);
}

TEST_F(Stacks, AnEleventhPushLandsInTheScratchEntryAndMarksNothing)
{
    // The last free slot gets kB, so the single u1 in the log below proves that the refused push
    // did not replace the top.
    for (int i = 0; i < kBhvStackSlots; ++i)
        Bhv_Push(e, i == kBhvStackSlots - 1 ? &kB : &kA);
    BehaviorStackEntry* refused = Bhv_Push(e, &kSlotBusy);
    EXPECT_EQ(refused, &g_BhvScratchEntry);
    // A refused push still gives the caller an entry to fill. What is written there goes to the
    // shared scratch entry and never reaches the stack.
    refused->data[0].u = 99;
    EXPECT_EQ(Depth(p), kBhvStackSlots);
    // Nothing would ever clear the bits of an entry that is not on the stack.
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(SlotOwned());
    Bhv_RunStack(e);
    EXPECT_EQ(s_log, (Log{"u1"}));
    Bhv_Clear(e);
    EXPECT_EQ(Depth(p), 0);
    EXPECT_FALSE(Busy());
}

TEST_F(Stacks, ANotCoverableTopTakesPushesOnlyFromItsOwnUpdate)
{
    Bhv_Push(e, &kNotCoverable);
    EXPECT_EQ(Bhv_Push(e, &kA), &g_BhvScratchEntry);
    EXPECT_EQ(Depth(p), 1);
    // The same push that was refused from outside is accepted while the top's own update runs, and
    // kBhvRunAgain then runs the child at once.
    s_scripts[4].action = [](SimEntity* self, BhvWord*) { Bhv_Push(self, &kA); };
    s_scripts[4].results = {kBhvRunAgain};
    Bhv_RunStack(e);
    EXPECT_EQ(s_log, (Log{"u4", "u0"}));
    EXPECT_EQ(Depth(p), 2);
}

TEST_F(Stacks, InsertingMovesTheGivenEntryAndThoseAboveItUp)
{
    Bhv_Push(e, &kA);
    // The marked word must travel with kB when the insertion moves it from index 1 to index 2.
    Bhv_Push(e, &kB)->data[5].u = 77;
    // At the top entry's own slot the new behaviour goes below the old top.
    BehaviorStackEntry* c = Bhv_InsertAt(e, &kC, &e->ai->stack[1]);
    EXPECT_EQ(c, &e->ai->stack[1]);
    ASSERT_EQ(Depth(p), 3);
    EXPECT_EQ(At(0), &kA);
    EXPECT_EQ(At(1), &kC);
    EXPECT_EQ(At(2), &kB);
    EXPECT_EQ(e->ai->stack[2].data[5].u, 77u);
    // Inserting into a full stack, or at an entry that is not live, is refused.
    while (Depth(p) < kBhvStackSlots)
        Bhv_Push(e, &kA);
    EXPECT_EQ(Bhv_InsertAt(e, &kSlotBusy, &e->ai->stack[0]), &g_BhvScratchEntry);
    EXPECT_EQ(Depth(p), kBhvStackSlots);
    EXPECT_EQ(At(0), &kA);
    EXPECT_FALSE(Busy());
    // At depth 2 only indexes 0 and 1 are live, so index 2 is refused although it lies within the
    // array. An entry of another player's stack is refused as well.
    Bhv_PopToDepth(e, 2);
    EXPECT_EQ(Bhv_InsertAt(e, &kC, &e->ai->stack[2]), &g_BhvScratchEntry);
    EXPECT_EQ(Bhv_InsertAt(e, &kC, &home[2]->ent.ai->stack[0]), &g_BhvScratchEntry);
    EXPECT_EQ(Depth(p), 2);
}

TEST_F(Stacks, FindAnswersTheUpperEntryAndIsTopOnlyTheTop)
{
    EXPECT_EQ(Bhv_Find(e->ai, &kA), nullptr);
    EXPECT_EQ(Bhv_IsTop(e->ai, &kA), nullptr);
    Bhv_Push(e, &kA);
    Bhv_Push(e, &kB);
    // kA is now at 0 and at 2. The search goes from the top, so 2 is the answer.
    Bhv_Push(e, &kA);
    EXPECT_EQ(Bhv_Find(e->ai, &kA), &e->ai->stack[2]);
    EXPECT_EQ(Bhv_Find(e->ai, &kB), &e->ai->stack[1]);
    EXPECT_EQ(Bhv_IsTop(e->ai, &kA), &e->ai->stack[2]);
    EXPECT_EQ(Bhv_IsTop(e->ai, &kB), nullptr);
}

TEST_F(Stacks, PopToDepthEndsTopFirstAndDataStaysForTheNextOccupant)
{
    Bhv_Push(e, &kA);
    Bhv_Push(e, &kB);
    Bhv_Push(e, &kC)->data[3].f = 12.5f;
    // A depth above the present 3 leaves the stack alone and runs no end.
    Bhv_PopToDepth(e, 5);
    EXPECT_TRUE(s_log.empty());
    Bhv_PopToDepth(e, 1);
    EXPECT_EQ(s_log, (Log{"e2", "e1"}));
    EXPECT_EQ(Depth(p), 1);
    Bhv_Push(e, &kB);
    BehaviorStackEntry* again = Bhv_Push(e, &kA);
    // kA now occupies the slot kC left, and 12.5 is still in it. A push does not clear the data,
    // so a behaviour must set its words before it reads them.
    EXPECT_EQ(again->data[3].f, 12.5f);
}

// An end that starts a behaviour (the pass reception's end hands an inbound
// receiver on to his next behaviour): the popped entry leaves from under
// what its end pushed, which stays on top with its bits.
void EndPushingSlotBusy(SimEntity* e, BhvWord*)
{
    s_log.push_back("end pushes");
    Bhv_Push(e, &kSlotBusy)->data[0].i = 7;
}
// It holds the play slot too, as does the behaviour its end pushes. When the old entry goes, the
// bit must stay set for the new one.
const BehaviorDescriptor kEndPusher = {Update<2>, EndPushingSlotBusy, kBhvFlagPlaySlot};

TEST_F(Stacks, AnEntryWhoseEndStartsABehaviourLeavesFromUnderIt)
{
    Bhv_Push(e, &kA);
    Bhv_Push(e, &kEndPusher);
    s_scripts[2].results = {kBhvPop};
    Bhv_RunStack(e);
    ASSERT_EQ(Depth(p), 2);
    EXPECT_EQ(At(0), &kA);
    EXPECT_EQ(At(1), &kSlotBusy) << "the pushed behaviour is on top, the ended one gone";
    EXPECT_EQ(e->ai->stack[1].data[0].i, 7);
    EXPECT_TRUE(SlotOwned());
    EXPECT_TRUE(Busy());
    // Script 3 has no results, so this update answers 0 and the behaviour stays.
    Bhv_RunStack(e);
    EXPECT_EQ(s_log.back(), "u3") << "and it runs next";
}

TEST_F(Stacks, TheResultBitsDecideWhatRunsInTheSameFrame)
{
    // Each case starts with kA below kB, at depth 2, and only kB is scripted. In "pop and run
    // below" kB runs and ends (u1, e1), kA runs in the same call (u0) and answers 0, and the depth
    // is 1.
    struct Case {
        const char* name;
        std::deque<uint32_t> results;
        std::function<void(SimEntity*, BhvWord*)> action;
        Log log;
        int32_t depth;
    } cases[] = {
        {"stay", {0}, nullptr, {"u1"}, 2},
        {"pop", {kBhvPop}, nullptr, {"u1", "e1"}, 1},
        {"pop and run below", {kBhvPop | kBhvRunAgain}, nullptr, {"u1", "e1", "u0"}, 1},
        {"run a new child", {kBhvRunAgain}, [](SimEntity* s, BhvWord*) { Bhv_Push(s, &kC); }, {"u1", "u2"}, 3},
        {"run again", {kBhvRunAgain, 0}, nullptr, {"u1", "u1"}, 2},
        {"frozen", {kBhvPop | kBhvRunAgain}, [](SimEntity* s, BhvWord*) { s->ai->flags |= kAiFlagFrozen; },
         {"u1", "e1"}, 1},
        {"taken by a user",
         {kBhvPop | kBhvRunAgain},
         [](SimEntity* s, BhvWord*) {
             // A user on the port without the hold flag stops the loop: kB is still popped, but kA
             // below does not run although kBhvRunAgain asked for it.
             s->control->port = 0;
             s->control->controlFlags = 0;
         },
         {"u1", "e1"},
         1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bhv_Clear(e);
        // The frozen flag and the port are changed by actions in this table and would otherwise
        // carry over into the next case.
        e->ai->flags &= ~kAiFlagFrozen;
        e->control->port = -1;
        s_log.clear();
        s_flagsSeen.clear();
        s_scripts[1].results = c.results;
        s_scripts[1].action = c.action;
        Bhv_Push(e, &kA);
        Bhv_Push(e, &kB);
        Bhv_RunStack(e);
        EXPECT_EQ(s_log, c.log);
        EXPECT_EQ(Depth(p), c.depth);
        for (uint32_t f : s_flagsSeen)
            EXPECT_TRUE(f & kAiFlagUpdateRunning);
        // The running bit must also be off after the cases that leave the loop early, the frozen
        // and the taken player.
        EXPECT_FALSE(e->ai->flags & kAiFlagUpdateRunning);
    }
}

TEST_F(Stacks, AnUpdateThatNeverStopsAskingCannotHoldTheFrame)
{
    // Enough answers to outlast the runner's own limit. The bounds prove that it repeats at all
    // and that it gives up before the script runs out.
    s_scripts[0].results = std::deque<uint32_t>(1000, kBhvRunAgain);
    Bhv_Push(e, &kA);
    Bhv_RunStack(e);
    EXPECT_GT(s_log.size(), 1u);
    EXPECT_LT(s_log.size(), 1000u);
}

TEST_F(Stacks, AUsersPlayerRunsHisStackOnlyWhileTakenOver)
{
    Bhv_Push(e, &kA);
    e->control->port = 0;
    e->control->controlFlags = 0;
    // Set to 0 first, so the 1 below can only come from the runner passing over the stack.
    e->move->behaviourIdle = 0;
    Bhv_RunStack(e);
    EXPECT_TRUE(s_log.empty());
    EXPECT_EQ(e->move->behaviourIdle, 1);
    // With this flag the stack runs again although the port is still a user's.
    e->control->controlFlags = kConFlagSequenceHold;
    Bhv_RunStack(e);
    EXPECT_EQ(s_log, (Log{"u0"}));
}

TEST_F(Stacks, TheRunnerSavesTheControlWordsIntoTheSnapshot)
{
    s_scripts[0].action = [](SimEntity* s, BhvWord*) {
        s->control->desiredSpeed = 0.75f;
        s->control->desiredHeading = 0x2000;
        s->control->inputFlags = kConInputSprint;
        s->control->requestedState = kReqShotStart;
        s->control->forceFlag = 1;
    };
    Bhv_Push(e, &kA);
    // The snapshot is what each frame copies back into the control words, so a behaviour's wishes
    // last through the frames in which its stack is not due.
    Bhv_RunEntityStack(e);
    const ControlSnapshot* s = e->ai->snapshot.Get();
    EXPECT_EQ(s->desiredSpeed, 0.75f);
    EXPECT_EQ(s->desiredHeading, 0x2000u);
    EXPECT_EQ(s->inputFlags, kConInputSprint);
    EXPECT_EQ(s->requestedState, kReqShotStart);
    EXPECT_EQ(s->forceFlag, 1);
}

TEST_F(Stacks, EntitiesOffTheCourtRunThePlainLoop)
{
    SimEntity* r = &Referees()[0]->ent;
    // For a court player this flag ends the loop after a pop. The referee's loop ignores it, so u0
    // still follows e1, and the running bit is never set.
    r->ai->flags |= kAiFlagFrozen;
    s_scripts[1].results = {kBhvPop | kBhvRunAgain};
    Bhv_Push(r, &kA);
    Bhv_Push(r, &kB);
    Bhv_RunEntityStack(r);
    EXPECT_EQ(s_log, (Log{"u1", "e1", "u0"}));
    for (uint32_t f : s_flagsSeen)
        EXPECT_FALSE(f & kAiFlagUpdateRunning);
}

TEST_F(Stacks, ACheerleaderWhoseLastBehaviourPopsGetsHerIdleInTheSameCall)
{
    SimEntity* c = &Cheerleaders()[0]->ent;
    // Removes whatever she was given at the start, so that kA is her last behaviour and its pop
    // leaves the stack empty.
    Bhv_Clear(c);
    s_scripts[0].results = {kBhvPop};
    Bhv_Push(c, &kA);
    Bhv_RunEntityStack(c);
    EXPECT_EQ(s_log, (Log{"u0", "e0"}));
    EXPECT_NE(Bhv_IsTop(c->ai, &g_BhvCheerleaderIdleDesc), nullptr);
    EXPECT_EQ(c->ai->stackDepth, 1);
}

} // namespace
