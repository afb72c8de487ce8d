// A dead ball inbounded from start to end on a court whose players move and
// pass by their clips: the call, the set-up that places both teams, the
// throw-in and the catch that gives live play back.
#include <cmath>

#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "moves/pass_fixture.h"

namespace {

class InboundFlow : public PassGame {};

// Off until the referees' call of an out-of-bounds ball leads to the set-up
// again on this court: the dead ball stays loose where it went out.
TEST_F(InboundFlow, DISABLED_ABallOutOfBoundsIsThrownInAndPlayGoesOn)
{
    Court();
    // Here the referees do their duty, as at a game's start.
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        Bhv_StartRefereePositioning(&r->ent, r->number == 1 ? -1 : 1, r->number == 1 ? 0 : r->number == 2 ? -1 : 1,
                                    g_SimBall);
    // The ball rolls over the right sideline.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float out[3] = {800.0f, 12.0f, 300.0f};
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
            EXPECT_GT(PosOf(inbounder->ent)[0], 762.0f);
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

} // namespace
