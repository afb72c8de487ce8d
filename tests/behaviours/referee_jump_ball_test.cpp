// The referee's jump ball: his place beside the circle, the toss 1 to 3
// seconds after a jumper of each team is ready, and only while the
// simulation updates normally.
#include "behaviours/court_fixture.h"

#include "Game/behaviours/RefereeJumpBall.h"
#include "Game/sim/SimDriver.h"

namespace {

class RefereeJumpBall : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        ref = REF_GetMainReferee();
        ASSERT_NE(ref, nullptr);
        ASSERT_NE(ref->ent.control, nullptr);
        g_SimGameState = kGameStateJumpBall;
        Sim_GiveBall(g_SimBall, &ref->ent);
        Bhv_StartRefereeToss(ref);
        entry = Bhv_Find(ref->ent.ai, &g_BhvRefereeJumpBallDesc);
        ASSERT_NE(entry, nullptr);
    }

    uint32_t Run() { return Bhv_RefereeJumpBallUpdate(&ref->ent, entry->data); }
    float TossTime() const { return entry->data[3].f; }
    static void Ready(SimPlayer* p, bool on)
    {
        if (on)
            p->ent.move->stateFlags |= kStateJumpBallJumper;
        else
            p->ent.move->stateFlags &= ~kStateJumpBallJumper;
    }

    SimReferee* ref = nullptr;
    BehaviorStackEntry* entry = nullptr;
};

TEST_F(RefereeJumpBall, HeTakesHisPlaceBesideTheCircle)
{
    EXPECT_NEAR(ref->ent.body->position[0], -133.716f, 0.01f);
    EXPECT_NEAR(ref->ent.body->position[2], 30.48f, 0.01f);
    // A second start pushes nothing.
    const int32_t depth = ref->ent.ai->stackDepth;
    Bhv_StartRefereeToss(ref);
    EXPECT_EQ(ref->ent.ai->stackDepth, depth);
}

TEST_F(RefereeJumpBall, TheTossComesOneToThreeSecondsAfterBothJumpersAreReady)
{
    struct Case {
        bool homeReady, awayReady;
        int32_t mode;
        bool timed;
    } cases[] = {
        {true, false, 0, false},
        {false, true, 0, false},
        {true, true, 3, false},   // the break between periods: no toss
        {true, true, 0, true},
    };
    for (const Case& c : cases) {
        entry->data[3].f = 0.0f;
        ref->ent.control->requestedState = 0;
        Ready(home[0], c.homeReady);
        Ready(away[0], c.awayReady);
        g_SimUpdateMode = c.mode;
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(TossTime() != 0.0f, c.timed) << c.homeReady << c.awayReady << c.mode;
        EXPECT_EQ(ref->ent.control->requestedState, 0);
        EXPECT_EQ(ref->ent.control->desiredSpeed, 0.0f);
    }
    g_SimUpdateMode = 0;
    EXPECT_GE(TossTime() - g_SimTime, 1.0f);
    EXPECT_LE(TossTime() - g_SimTime, 3.0f);
    // Before the time nothing is asked; once it has passed, the toss is.
    Run();
    EXPECT_EQ(ref->ent.control->requestedState, 0);
    entry->data[3].f = g_SimTime - 0.01f;
    Run();
    EXPECT_EQ(ref->ent.control->requestedState, 91);
}

TEST_F(RefereeJumpBall, HeIsDoneOnceTheBallIsTossedOrTheJumpBallIsOver)
{
    Sim_DetachBall(g_SimBall, kBallStateToss);
    EXPECT_EQ(Run(), kBhvPop);
    Sim_SetBallState(g_SimBall, kBallStateHeld);
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(Run(), kBhvPop);
}

} // namespace
