// The message rules of a computer-controlled ball holder: what a due shot
// window starts, and when nothing may start at all.
#include <gtest/gtest.h>

#include "Game/behaviours/Behaviours.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/Tactics.h"
#include "teamai/court_fixture.h"

namespace {

class HolderMessages : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        holder = home[0];
        GiveBall(holder);
    }
    void TearDown() override
    {
        g_SimGameState = kGameStateLive;
        TenPlayerCourt::TearDown();
    }

    // A shot window due now, with the game clock nearly out.
    int StackAfterALateShotWindow(int32_t state)
    {
        Bhv_Clear(&holder->ent);
        Msg_ClearAll(&holder->ent);
        g_SimGameState = state;
        g_GameClock = 2.0f;
        EXPECT_LT(Tac_GetTimeToShoot(), 3.0f);
        PlayerMsgPayload* window = Msg_AllocPayload();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(Msg_PostTo(&holder->ent, kMsgShotWindow, window));
        Msg_GetList(holder->ent.messages, kMsgShotWindow)->DeliveryTime = g_SimTime;
        Msg_ProcessPlayer(holder);
        return holder->ent.ai->stackDepth;
    }

    SimPlayer* holder = nullptr;
};

// In live play a late window sends him to the basket; at the free-throw line
// nothing is started on top of his free throw (it would wait there for ever).
TEST_F(HolderMessages, ALateShotWindowStartsAFinishInLivePlayButNotAtTheLine)
{
    EXPECT_EQ(StackAfterALateShotWindow(kGameStateLive), 1);
    for (int32_t state : {kGameStateFreeThrows, kGameStateInbound, kGameStateWhistle, kGameStateTimeout})
        EXPECT_EQ(StackAfterALateShotWindow(state), 0) << state;
    Bhv_Clear(&holder->ent);
    Msg_ClearAll(&holder->ent);
}

} // namespace
