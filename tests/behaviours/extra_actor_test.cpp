// The extra actors' idle: a pose change now and then while the clock runs,
// none while it is stopped, and the period's reset.
#include <cstring>

#include "behaviours/court_fixture.h"

namespace {

class ExtraActorIdle : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        actor = &home[0]->ent;
        data[0].f = 0.0f;
    }

    uint32_t Update() { return Bhv_ExtraActorIdleUpdate(actor, data); }

    static int Draws(const ZkRandom& before)
    {
        // How many draws took the generator from `before` to now.
        ZkRandom r = before;
        for (int n = 0; n < 8; ++n) {
            if (std::memcmp(&r, &g_GameRandom, sizeof r) == 0)
                return n;
            ZkRandom_Next(&r);
        }
        return -1;
    }

    SimEntity* actor = nullptr;
    BhvWord data[kBhvDataWords] = {};
};

TEST_F(ExtraActorIdle, StartingPushesItOnceWithThePeriodLength)
{
    Bhv_Clear(actor);
    Bhv_StartExtraActorIdle(actor);
    Bhv_StartExtraActorIdle(actor);
    EXPECT_EQ(actor->ai->stackDepth, 1);
    const BehaviorStackEntry* entry = Bhv_Find(actor->ai, &g_BhvExtraActorIdleDesc);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->data[0].f, g_PeriodLength);
}

TEST_F(ExtraActorIdle, ARunningClockPastTheFidgetTimeChangesToAnotherPose)
{
    struct Case {
        int32_t pose;      // the actor's current posture word
        int32_t allowed[2];
    };
    for (Case c : {Case{1, {93, 94}}, Case{2, {92, 94}}, Case{3, {92, 93}}, Case{7, {92, 93}}, Case{0, {93, 94}}}) {
        SCOPED_TRACE(c.pose);
        for (int i = 0; i < 8; ++i) {
            actor->move->postureKind = c.pose;
            g_GameClock = 300.0f;
            data[0].f = 301.0f;
            const ZkRandom before = g_GameRandom;
            EXPECT_EQ(Update(), 0u);
            const int32_t code = actor->control->requestedState;
            EXPECT_TRUE(code == c.allowed[0] || code == c.allowed[1]) << code;
            // Two draws: the pose and the next time, 0 to 4 s further down.
            EXPECT_EQ(Draws(before), 2);
            EXPECT_LE(data[0].f, 300.0f);
            EXPECT_GE(data[0].f, 296.0f);
        }
    }
}

TEST_F(ExtraActorIdle, AStoppedClockRequestsNothing)
{
    actor->control->requestedState = 93;
    g_GameClock = 300.0f;
    data[0].f = 299.0f;   // not yet
    const ZkRandom before = g_GameRandom;
    Update();
    EXPECT_EQ(actor->control->requestedState, 0);
    EXPECT_EQ(Draws(before), 0);
    EXPECT_FLOAT_EQ(data[0].f, 299.0f);
}

TEST_F(ExtraActorIdle, ThePeriodsEndSetsTheFirstFidgetOfTheNext)
{
    g_GameClock = 0.0f;
    data[0].f = 0.0f;
    const ZkRandom before = g_GameRandom;
    Update();
    EXPECT_EQ(actor->control->requestedState, 0);
    EXPECT_EQ(Draws(before), 1);
    EXPECT_LE(data[0].f, g_PeriodLength);
    EXPECT_GE(data[0].f, g_PeriodLength - 4.0f);
}

} // namespace
