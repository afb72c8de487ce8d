// Going up for a rebound: when a player in the rebound behaviour may jump for
// the ball off the rim or the board, and what keeps him down.
#include "moves/finish_fixture.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/physics/Ball.h"

namespace {

// Hangs the ball over the rim in front of one player and keeps everybody else's hands far away, so
// that he may go up by default. Each test then changes one condition at a time and asks Go()
// again. Joints and ball are placed by hand and no frame is stepped.
class GoUp : public FinishGame {
protected:
    void SetUp() override
    {
        FinishGame::SetUp();
        dir = float(Phy_GetTeamDirection(player->team));
        Alone(player, 0.0f, dir * 1180.0f);
        // Hanging over the rim after touching it, within his reach.
        Ball(450.0f, 0.0f, kBallStateOffRim);
        // Ball() sets state and motion but does not raise this flag, and without a touch of rim or
        // board nobody may go up.
        g_SimBall->flags |= kBallFlagRimTouched;
        // All hands go to the other end of the court first, then his own come back near the rim,
        // so nobody else's hands affect the answer until a test moves them.
        for (SimPlayer* p : Players())
            Hands(p, 0.0f, 100.0f, -dir * 1400.0f);
        Hands(player, 0.0f, 300.0f, dir * 1200.0f);
    }

    void Ball(float y, float vy, int32_t state)
    {
        // A held ball has to be released first. The detach sets a state of its own, so the wanted
        // one is set after it.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateOffRim);
        Sim_SetBallState(g_SimBall, state);
        BallPhysics* b = g_SimBall->physics;
        const float at[3] = {0.0f, y, dir * 1272.54f};
        Phy_PlaceBall(b, at);
        b->velocity[0] = 0.0f;
        b->velocity[1] = vy;
        b->velocity[2] = 0.0f;
        Phy_SyncBallMotion(b);
        // Predictions made for the previous place and speed must not carry over into the next
        // case.
        Phy_ResetPredictionCache();
    }

    // Both hand joints at one point.
    static void Hands(SimPlayer* p, float x, float y, float z)
    {
        // With both hands at the same point the distance to the ball does not depend on which hand
        // is measured.
        for (int joint : {20, 27}) {
            float* m = p->ent.joints[joint].m;
            m[12] = x;
            m[13] = y;
            m[14] = z;
        }
    }

    // A computer player beside the basket who has asked for the rebound, his
    // hands the distance off the ball.
    void AsksForIt(SimPlayer* p, float handsOff)
    {
        Face(p, 40.0f, dir * 1220.0f, 0);
        p->ent.control->port = -1;
        p->ent.control->requestedState = kReqRebound;
        const float* b = g_SimBall->physics->position;
        // The hands are straight below the ball, so their distance to it is exactly handsOff.
        Hands(p, b[0], b[1] - handsOff, b[2]);
    }

    int Go() { return Bhv_CanGoForRebound(&player->ent, nullptr); }

    float dir = 1.0f;
};

TEST_F(GoUp, OnlyABallOffTheRimOrBoardComingDownWithinReachIsGoneFor)
{
    ASSERT_EQ(Mvs_CanReachBall(&player->ent), 1) << "the fixture's ball is within his reach";
    EXPECT_EQ(Go(), 1);
    struct Case {
        const char* name;
        float y, vy;
        int32_t state;
        uint32_t flags;
        int go;
    };
    // The speed limit is six feet a second, 182.88 cm/s: a ball rising at 100 may be gone for, one
    // at 220 may not.
    const Case cases[] = {
        {"off the board only", 450.0f, 0.0f, kBallStateOffRim, kBallFlagBoardTouched, 1},
        {"touching neither", 450.0f, 0.0f, kBallStateOffRim, 0u, 0},
        {"still a shot sitting on the rim", 450.0f, 0.0f, kBallStateShot, kBallFlagRimTouched, 0},
        {"rising a little", 350.0f, 100.0f, kBallStateOffRim, kBallFlagRimTouched, 1},
        {"rising faster than six feet a second", 350.0f, 220.0f, kBallStateOffRim, kBallFlagRimTouched, 0},
    };
    for (const Case& c : cases) {
        Ball(c.y, c.vy, c.state);
        // Both touch flags are cleared first, or one left by an earlier case would still count.
        g_SimBall->flags = (g_SimBall->flags & ~(kBallFlagRimTouched | kBallFlagBoardTouched)) | c.flags;
        EXPECT_EQ(Go(), c.go) << c.name;
    }
    // The last case left the ball rising too fast. Without this reset the refusals below would
    // prove nothing about the game state or the lock.
    Ball(450.0f, 0.0f, kBallStateOffRim);
    g_SimBall->flags |= kBallFlagRimTouched;
    const int32_t live = g_SimGameState;
    g_SimGameState = live + 1;
    EXPECT_EQ(Go(), 0) << "not in live play";
    g_SimGameState = live;
    Mvs_SetLocked(player->ent.move, true);
    EXPECT_EQ(Go(), 0) << "locked in a move";
}

TEST_F(GoUp, AnOpponentsHandsAtTheBallOrATeamMatesCloserKeepHimDown)
{
    AsksForIt(Away(0), 70.0f);
    EXPECT_EQ(Go(), 1) << "his hands a little off the ball";
    // Two feet are 60.96 cm, so 70 lies outside the limit and 50 inside.
    AsksForIt(Away(0), 50.0f);
    EXPECT_EQ(Go(), 0) << "within two feet of it";
    // His hands stay 50 cm from the ball; only the port and the missing request change the answer.
    Away(0)->ent.control->port = 0;
    Away(0)->ent.control->requestedState = 0;
    EXPECT_EQ(Go(), 1) << "a user's player who has not jumped counts for nothing";
    // A team-mate asking for it with his hands nearer the ball than his own.
    const float own = Bhv_GetHandDistToBall(&player->ent);
    AsksForIt(Home(0), own + 10.0f);
    EXPECT_EQ(Go(), 1);
    AsksForIt(Home(0), own - 10.0f);
    EXPECT_EQ(Go(), 0);
}

TEST_F(GoUp, TheReboundAsksForTheJumpOnOffenceAndTheReboundOnDefence)
{
    Bhv_StartRebound(&player->ent, g_SimBall);
    // The start leaves two entries, and the rebound update is tested on the lower one.
    Bhv_Pop(&player->ent);   // the positioning above it
    BehaviorStackEntry* top = Bhv_IsTop(player->ent.ai, &g_BhvReboundDesc);
    ASSERT_NE(top, nullptr);
    // Cleared so that the request read below can only come from the update.
    player->ent.control->requestedState = 0;
    const int32_t want = player->team == g_DefenseTeam ? kReqRebound : kReqJump;
    EXPECT_EQ(Bhv_ReboundUpdate(&player->ent, top->data), 0u);
    EXPECT_EQ(player->ent.control->requestedState, want);
    // The same entry must still be on top: asking for the jump does not end the behaviour.
    EXPECT_EQ(Bhv_IsTop(player->ent.ai, &g_BhvReboundDesc), top) << "he stays in the behaviour";
}

} // namespace
