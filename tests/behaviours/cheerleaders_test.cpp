// The cheerleaders' routines: the idle's start, the routine switch by crowd
// event with neighbours on different lists, and the restart of an empty stack.
#include <vector>

#include "Game/behaviours/Cheerleaders.h"
#include "Game/moves/AnimMoves.h"
#include "behaviours/court_fixture.h"

namespace {

class Cheerleaders : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
            cheer.push_back(c);
        ASSERT_GE(cheer.size(), 2u);
        Bhv_InitCheerleaders(1);
    }

    static int ListIndex(const AnimRef* list, int32_t variant)
    {
        for (int k = 0; k < kCheerListsPerVariant; ++k)
            if (Bhv_GetCheerList(variant, k) == list)
                return k;
        return -1;
    }

    std::vector<SimCheerleader*> cheer;
};

TEST_F(Cheerleaders, TheIdleStartsAListOfItsVariantOnce)
{
    for (SimCheerleader* c : cheer) {
        const MoveState* m = c->ent.move;
        EXPECT_EQ(m->playlistMode, 1);
        EXPECT_GE(ListIndex(m->playlist, 1), 0);
        EXPECT_EQ(m->playlistIndex, 0);
        EXPECT_EQ(m->descriptor, &g_ScriptedAnimMove);
        EXPECT_EQ(c->ent.anim->chanA.anim.Get(), m->playlist[0]);
    }
    // Starting again keeps one idle entry and restarts the list.
    SimCheerleader* c = cheer[0];
    c->ent.move->playlistIndex = 2;
    Bhv_StartCheerleaderIdle(c, 2);
    EXPECT_EQ(c->ent.ai->stackDepth, 1);
    EXPECT_EQ(c->ent.move->playlistIndex, 0);
    EXPECT_EQ(c->ent.move->playlistMode, 2);
    EXPECT_GE(ListIndex(c->ent.move->playlist, 2), 0);
}

TEST_F(Cheerleaders, ACrowdEventQueuesDifferentListsForNeighbours)
{
    for (int round = 0; round < 30; ++round) {
        Bhv_SetCheerleaderRoutine(68, 0);   // variant 5, mode 1
        // Variant 5: its one long routine, under seven indices.
        for (SimCheerleader* c : cheer) {
            const AnimRef* q = c->ent.move->playlistQueued;
            ASSERT_GE(ListIndex(q, 5), 0);
            EXPECT_EQ(q[0], Anim_Ref(2317));
            EXPECT_EQ(q[16], Anim_Ref(1433));
            EXPECT_EQ(q[17], nullptr);
        }
        Bhv_SetCheerleaderRoutine(40, 0);   // variant 3
        Bhv_SetCheerleaderRoutine(2, 0);    // variant 2: its lists differ by index
        // Neighbours take different indices; variant 2's lists 0 and 6 are
        // alike, so compare the draws through the identities of the lists.
        for (size_t i = 1; i < cheer.size(); ++i)
            EXPECT_NE(cheer[i]->ent.move->playlistQueued, cheer[i - 1]->ent.move->playlistQueued);
    }
}

TEST_F(Cheerleaders, TheRowsModeMustAgreeAndAnUnknownCodeChangesNothing)
{
    for (SimCheerleader* c : cheer)
        c->ent.move->playlistQueued = nullptr;
    Bhv_SetCheerleaderRoutine(2, 1);    // mode-1 row asked with 1: no
    Bhv_SetCheerleaderRoutine(45, 0);   // no row
    Bhv_SetCheerleaderRoutine(6, 0);    // mode-0 row asked with 0: no
    for (SimCheerleader* c : cheer)
        EXPECT_EQ(c->ent.move->playlistQueued, nullptr);
    Bhv_SetCheerleaderRoutine(6, 1);    // mode-0 row asked with 1: variant 6
    for (SimCheerleader* c : cheer)
        EXPECT_GE(ListIndex(c->ent.move->playlistQueued, 6), 0);
    // Code 44's first row (mode 1) is the one that counts.
    for (SimCheerleader* c : cheer)
        c->ent.move->playlistQueued = nullptr;
    Bhv_SetCheerleaderRoutine(44, 1);
    for (SimCheerleader* c : cheer)
        EXPECT_EQ(c->ent.move->playlistQueued, nullptr);
}

// A posted crowd event reaches the routines with its team as the rule.
TEST_F(Cheerleaders, ACrowdEventForItsTeamSwitchesTheRoutines)
{
    const struct {
        int32_t event, team, variant;   // variant -1: nothing queued
    } cases[] = {{68, 0, 5}, {68, 1, -1}, {6, 1, 6}, {6, 0, -1}, {40, 2, -1}, {6, 2, -1}, {45, 0, -1}};
    for (const auto& k : cases) {
        for (SimCheerleader* c : cheer)
            c->ent.move->playlistQueued = nullptr;
        Cheer_OnCrowdEvent(k.event, k.team);
        for (SimCheerleader* c : cheer) {
            if (k.variant < 0)
                EXPECT_EQ(c->ent.move->playlistQueued, nullptr) << k.event << " " << k.team;
            else
                EXPECT_GE(ListIndex(c->ent.move->playlistQueued, k.variant), 0) << k.event << " " << k.team;
        }
    }
}

TEST_F(Cheerleaders, TheIdlePlaysTheNextAnimationOnceTheLastEnds)
{
    SimCheerleader* c = cheer[0];
    MoveState* m = c->ent.move;
    const AnimRef* list = m->playlist;
    Bhv_RunEntityStack(&c->ent);
    EXPECT_EQ(m->playlistIndex, 0);   // the first still plays
    m->stateFlags &= ~kStateScripted;
    Bhv_RunEntityStack(&c->ent);
    if (list[1]) {
        EXPECT_EQ(m->playlistIndex, 1);
        EXPECT_EQ(c->ent.anim->chanA.anim.Get(), list[1]);
    }
    EXPECT_TRUE(m->stateFlags & kStateScripted);
}

TEST_F(Cheerleaders, AnEmptyStackRestartsTheIdleWithVariantOne)
{
    SimCheerleader* c = cheer[0];
    Bhv_Clear(&c->ent);
    Bhv_RunEntityStack(&c->ent);
    EXPECT_EQ(c->ent.ai->stackDepth, 1);
    EXPECT_EQ(c->ent.move->playlistMode, 1);
}

} // namespace
