// A dead ball inbounded from start to end on a court whose players move and
// pass by their clips: the call, the set-up that places both teams, the
// throw-in and the catch that gives live play back.
#include <cmath>
#include <set>

#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "moves/pass_fixture.h"

namespace {

// The court with the referees' signal clips, which play once and end.
class InboundFlow : public PassGame {
protected:
    InboundFlow()
    {
        std::set<int> numbers;
        for (int32_t s = 1; s < kRefSignalCount; ++s)
            for (int32_t k = 0; k < Bhv_GetRefereeSignalCount(s); ++k)
                numbers.insert(Bhv_GetRefereeSignalAnim(s, k));
        for (const auto& [n, c] : pass_clips::BuildClips(numbers)) {
            extraClips[n] = c;
            extraNumbers.insert(n);
        }
    }

    void ThrowIn(float x, float z, int axis, float line);

    static void StartRefereeDuty()
    {
        for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
            Bhv_StartRefereePositioning(&r->ent, r->number == 1 ? -1 : 1,
                                        r->number == 1 ? 0 : r->number == 2 ? -1 : 1, g_SimBall);
    }
};

// A court whose data lacks the signal clips: those numbers play the looping
// stand.
class InboundFlowWithoutSignalClips : public PassGame {};

// The out-of-bounds signal holds the set-up while it plays, and ends with
// its clip.
TEST_F(InboundFlow, TheOutOfBoundsSignalEndsWithItsClip)
{
    Court();
    StartRefereeDuty();
    Bhv_StartRefereeSignals(8);
    ASSERT_EQ(Bhv_IsAnyRefereeSignalling(), 1);
    int f = 0;
    while (Bhv_IsAnyRefereeSignalling() && f < 60 * 5) {
        Step();
        ++f;
    }
    // The clip lasts 1.8 s at 0.9 to 1.1 times its speed.
    EXPECT_GT(f, 60 * 1.5);
    EXPECT_LT(f, 60 * 2.2);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        EXPECT_EQ(Bhv_Find(r->ent.ai, &g_BhvPlayAnimationDesc), nullptr);
}

// A signal whose clip loops would never end and would hold every inbound
// from then on: it is not given.
TEST_F(InboundFlowWithoutSignalClips, ASignalWhoseClipLoopsIsNotGiven)
{
    Court();
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        Bhv_StartRefereePositioning(&r->ent, 1, 0, g_SimBall);
    for (int32_t s : {1, 8, 10, 12}) {
        SCOPED_TRACE(s);
        Bhv_StartRefereeSignals(s);
        Bhv_StartBasketSideSignals(s, 1);
        EXPECT_EQ(Bhv_IsAnyRefereeSignalling(), 0);
        for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
            EXPECT_EQ(Bhv_Find(r->ent.ai, &g_BhvPlayAnimationDesc), nullptr);
    }
}

// The ball goes out at x, z; the inbound is thrown from beyond the line it
// crossed (axis 0 a sideline, 2 a baseline).
void InboundFlow::ThrowIn(float x, float z, int axis, float line)
{
    Court();
    // Here the referees do their duty, as at a game's start: they signal the
    // call, and one of them hands the ball back to the inbounder.
    StartRefereeDuty();
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float out[3] = {x, 12.0f, z};
    Phy_PlaceBall(g_SimBall->physics, out);

    SimPlayer* inbounder = nullptr;
    const SimPlayer* thrower = nullptr;   // the last one chosen
    bool placed = false, held = false;
    int f = 0;
    for (; f < 60 * 20; ++f) {
        Step();
        if (!inbounder && g_SimGameState == kGameStateInbound && Bhv_GetInbounder()) {
            inbounder = Bhv_GetInbounder();
            // Set up at once: the inbounder beyond the line, the receivers on
            // the tactics' spots.
            EXPECT_GT(std::fabs(PosOf(inbounder->ent)[axis]), line);
            SimPlayer* receivers[kInboundSpotCount] = {g_Inbound.receiver, g_Inbound.secondReceiver,
                                                       g_Inbound.thirdReceiver, g_Inbound.fourthReceiver};
            for (int k = 0; k < kInboundSpotCount; ++k) {
                SCOPED_TRACE(k);
                ASSERT_NE(receivers[k], nullptr);
                const float* at = PosOf(receivers[k]->ent);
                EXPECT_LT(std::hypot(at[0] - g_TacInboundSpots[3 * k], at[2] - g_TacInboundSpots[3 * k + 2]), 20.0f);
                EXPECT_NE(Bhv_Find(receivers[k]->ent.ai, &g_BhvInboundReceiverDesc), nullptr);
            }
            placed = true;
        }
        if (g_SimGameState == kGameStateInbound && Bhv_GetInbounder()) {
            thrower = Bhv_GetInbounder();
            held = held || g_SimBall->holder == &thrower->ent;
        }
        if (inbounder && g_SimGameState == kGameStateLive)
            break;
    }
    ASSERT_TRUE(placed);
    EXPECT_TRUE(held) << "the inbounder never had the ball";
    ASSERT_EQ(g_SimGameState, kGameStateLive) << "still not live after " << f << " frames";
    // His pass reaches a team-mate.
    const SimTeam* team = g_OffenseTeam;
    for (int k = 0; k < 120 && !g_SimBall->holder; ++k)
        Step();
    ASSERT_NE(g_SimBall->holder, nullptr);
    ASSERT_EQ(g_SimBall->holder->type, kSimEntityPlayer);
    const SimPlayer* catcher = reinterpret_cast<SimPlayer*>(g_SimBall->holder);
    EXPECT_EQ(catcher->team, team);
    EXPECT_NE(catcher, thrower);
}

TEST_F(InboundFlow, ABallOutOverTheSidelineIsThrownInAndPlayGoesOn) { ThrowIn(800.0f, 300.0f, 0, 762.0f); }

// The baseline inbound stays a set play throughout: the referee's signal and
// hand-back must leave the inbounder his time with the ball, or the inbound
// is set up again and the ball goes back to the referee, over and over.
TEST_F(InboundFlow, ABallOutOverTheBaselineIsThrownInAndPlayGoesOn) { ThrowIn(-21.0f, 1500.0f, 2, 1432.56f); }

} // namespace
