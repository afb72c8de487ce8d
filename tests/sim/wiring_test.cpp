// The events reaching the modules they feed: scripted shots, passes, steals
// and collisions through the event entry points, checked in the users'
// statistics, the players' face queues and team reactions, the message
// payloads, the contact tables, the jump-ball slots and the call globals.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/moves/JumpBall.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/PlayerContacts.h"
#include "Game/sim/PlayerMessages.h"
#include "sim/records_fixture.h"

namespace {

std::vector<std::pair<int, int>> s_teamReactions;

void IgnoreReaction(AiRecord*, int32_t, int32_t, int32_t, int32_t, float, float, float, float, float) {}
void RecordTeam(int team, int reaction) { s_teamReactions.push_back({team, reaction}); }
void IgnoreCoach(int, int) {}
void IgnoreReset(AiRecord*) {}

using V = std::vector<int32_t>;

class Wiring : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        g_GameSettings.OptHalfLength = 10;
        StartLive();
        ASSERT_EQ(g_SimGameState, kGameStateLive);
        ASSERT_EQ(g_OffenseTeam, &g_HomeTeam);
        saved = g_EmoReactionSinks;
        g_EmoReactionSinks = {IgnoreReaction, RecordTeam, IgnoreCoach, IgnoreReset};
        s_teamReactions.clear();
        for (SimPlayer* p : Players())
            EmoQueue_Clear(&p->emotions);
    }

    void TearDown() override
    {
        g_EmoReactionSinks = saved;
        RecordsGame::TearDown();
    }

    // A release with a defence value of the test's choosing.
    static void Release(SimPlayer* shooter, float defenceValue, bool three = false)
    {
        if (g_SimBall->holder != &shooter->ent)
            GiveBall(shooter);
        g_ShotIsFreeThrow = 0;
        g_ShotCounts = 1;
        g_ShotIsThree = three ? 1 : 0;
        g_Shooter = shooter;
        EVT_ShotInitiated(nullptr, shooter);
        Sim_DetachBall(g_SimBall, kBallStateShot);
        EVT_ShotReleased(g_SimBall, shooter, 0.5f, defenceValue);
    }

    static V Queue(const SimPlayer* p)
    {
        V out;
        const EmotionQueue& q = p->emotions;
        for (int i = 0; i < q.count; ++i)
            out.push_back(q.entries[(q.head + i) % kEmotionQueueSize].emotion);
        return out;
    }

    static const PlayerMsgPayload* Payload(const SimPlayer* p, int32_t type)
    {
        const PlayerMsgNode* n = Msg_GetList(p->ent.messages, type);
        return n ? n->Payload.Get() : nullptr;
    }

    // The defender of the offence nearest the ball.
    SimPlayer* NearestDefender() const
    {
        SimPlayer* best = nullptr;
        float bestDistance = 0.0f;
        const float* ball = g_SimBall->physics->position;
        for (SimPlayer* d : away) {
            const float dx = d->ent.body->position[0] - ball[0];
            const float dz = d->ent.body->position[2] - ball[2];
            const float dist = dx * dx + dz * dz;
            if (!best || dist < bestDistance) {
                best = d;
                bestDistance = dist;
            }
        }
        return best;
    }

    EmoReactionSinks saved = {};
};

TEST_F(Wiring, TheUsersStatisticsCountTheShotsOfThePlayerTheyDrive)
{
    Drive(home[1], 0);
    Shoot(home[1]);
    Score(home[1]);
    EXPECT_EQ(UserLine(0, home[1]).fieldGoalsMade, 1u);
    EXPECT_EQ(UserLine(0, home[1]).fieldGoalsAttempted, 1u);
    EXPECT_EQ(UserLine(0, home[1]).threesAttempted, 0u);

    // A missed three he rebounds himself.
    GiveBall(home[1]);
    REF_StartLivePlay(home[1]);
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    Shoot(home[1], true);
    Miss();
    GiveBall(home[1]);
    const UserStatRecord& line = UserLine(0, home[1]);
    EXPECT_EQ(line.fieldGoalsMade, 1u);
    EXPECT_EQ(line.fieldGoalsAttempted, 2u);
    EXPECT_EQ(line.threesMade, 0u);
    EXPECT_EQ(line.threesAttempted, 1u);
    EXPECT_EQ(line.offensiveRebounds, 1u);
    EXPECT_EQ(Rebounds(home[1]).OffensiveRebounds, 1);
    // The computer's players are in the box score only.
    Shoot(home[2]);
    Score(home[2]);
    EXPECT_EQ(Shooting(home[2]).TwoPointMade, 1);
    EXPECT_EQ(UserLine(0, home[2]).fieldGoalsMade, 0u);
}

TEST_F(Wiring, ASlapThatBecomesAStealCountsForBothUsers)
{
    Drive(home[0], 0);
    Drive(away[1], 1);
    GiveBall(home[0]);
    EVT_BallSlapped(away[1], home[0], g_SimBall);
    EVT_Steal(away[1], g_SimBall);
    EXPECT_EQ(UserLine(1, away[1]).steals, 1u);
    EXPECT_EQ(UserLine(0, home[0]).turnovers, 1u);
    EXPECT_EQ(Other(away[1]).Steals, 1);
    // The stealer's side is lifted, the other's dropped (first half: a step
    // toward calm).
    EXPECT_EQ(s_teamReactions, (std::vector<std::pair<int, int>>{{1, 2}, {0, 4}}));
}

TEST_F(Wiring, AMadeShotGivesTheFacesAndTheTeamsTheirReactions)
{
    SimPlayer* shooter = home[1];
    Release(shooter, 0.6f);
    // The shot-start face: a jump shot in the first half.
    EXPECT_EQ(shooter->emotions.idleFace, 4);
    SimPlayer* defender = NearestDefender();
    EXPECT_EQ(g_ShotEmotion.defender, defender);
    EXPECT_EQ(Queue(defender), V{3});
    Score(shooter);
    EXPECT_EQ(Queue(shooter), (V{8, 10}));
    EXPECT_EQ(Queue(defender), (V{3, 18}));
    EXPECT_EQ(g_ShotEmotion.active, 0);
    EXPECT_EQ(s_teamReactions, (std::vector<std::pair<int, int>>{{0, 2}, {1, 4}}));
}

TEST_F(Wiring, AMissGivesTheShooterHisMissedFace)
{
    Release(home[2], 0.0f);
    EXPECT_EQ(g_ShotEmotion.defender, nullptr);
    Miss();
    EXPECT_EQ(Queue(home[2]), (V{3, 17}));
    for (SimPlayer* d : away)
        EXPECT_TRUE(Queue(d).empty());
}

TEST_F(Wiring, MessagesCarryWhoAndWhere)
{
    Shoot(home[1]);
    const PlayerMsgPayload* shot = Payload(away[0], 6);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Msg_GetPlayer(shot), home[1]);
    EXPECT_EQ(Payload(home[3], 6), shot);
    Score(home[1]);

    GiveBall(home[0]);
    const float target[3] = {120.0f, 0.0f, 400.0f};
    EVT_PassReleased(home[0], home[2], target);
    const PlayerMsgPayload* pass = Payload(home[4], 2);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(Msg_GetPlayer(pass), home[0]);
    EXPECT_EQ(Msg_GetWord(pass, kMsgWordPlayer + 1), Ptr32<SimPlayer>(home[2]).Raw());
    float point[3];
    Msg_GetPoint(pass, point);
    EXPECT_FLOAT_EQ(point[0], 120.0f);
    EXPECT_FLOAT_EQ(point[2], 400.0f);

    // The same reaction posted twice only updates its duration.
    EVT_ReactionStarted(home[3], 2, 5, 1.0f);
    EVT_ReactionStarted(home[3], 2, 5, 2.5f);
    const PlayerMsgNode* reaction = Msg_GetList(away[2]->ent.messages, 1);
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->Next.Get(), nullptr);
    EXPECT_EQ(Msg_GetPlayer(reaction->Payload.Get()), home[3]);
    EXPECT_EQ(Msg_GetWord(reaction->Payload.Get(), 3), 2u);
    EXPECT_EQ(Msg_GetWord(reaction->Payload.Get(), 4), 5u);
    EXPECT_FLOAT_EQ(Msg_GetFloat(reaction->Payload.Get(), 5), 2.5f);
}

TEST_F(Wiring, TheShotEventsFillTheContactTablesAndACrossoverClearsItsSlots)
{
    for (SimPlayer* p : Players()) {
        for (int s = 0; s < kContactSlots; ++s) {
            p->rules->ContactAmount[s] = 0.7f;
            p->rules->CrossoverA[s] = 3;
        }
    }
    away[2]->ent.anim->properties |= 0x80000;
    away[2]->ent.move->value = 1.0f;
    EVT_ShotAnimationStarted(home[1]);
    for (SimPlayer* p : home) {
        for (SimPlayer* d : away)
            EXPECT_EQ(p->rules->ContactAmount[d->slot], 0.0f);
        EXPECT_EQ(p->rules->Contesters[away[2]->slot].Get(), away[2]);
    }
    EXPECT_EQ(Msg_GetPlayer(Payload(away[0], 8)), home[1]);
    EXPECT_EQ(away[0]->rules->ContactAmount[home[0]->slot], 0.7f);

    EVT_Crossover(home[0], 0, 0);
    EXPECT_EQ(away[0]->rules->CrossoverA[1], 3);
    EVT_Crossover(home[0], 1, 0);
    for (SimPlayer* p : Players())
        for (int s = 0; s < kContactSlots; ++s)
            EXPECT_EQ(p->rules->CrossoverA[s], 0);
    EXPECT_EQ(home[0]->rules->Contesters[away[2]->slot].Get(), away[2]);
}

// Two players run into each other until the one hit from behind has taken
// too much; the rule level decides whether that is a push.
class Pushing : public Wiring {
protected:
    // The frames of contact until b has taken too much from a.
    int RunIntoEachOther(SimPlayer* a, SimPlayer* b)
    {
        a->ent.body->position[0] = 0.0f;
        a->ent.body->position[2] = 0.0f;
        b->ent.body->position[0] = 0.0f;
        b->ent.body->position[2] = 60.0f;
        a->ent.body->velocity[2] = 300.0f;
        b->ent.body->velocity[2] = -300.0f;
        Anim_SetFacing(&a->ent, 0);   // toward b
        Anim_SetFacing(&b->ent, 0);   // his back to a
        int frames = 0;
        while (!Contact_IsOverLimit(b, a) && frames < 600) {
            EXPECT_FALSE(Contact_IsOverLimit(a, b));
            EVT_PlayerCollision(a, b);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Pushing, ContactPastTheLimitIsAPushWhenTheRuleAlwaysCallsIt)
{
    g_GameSettings.RuleShootingFoul = kRefRuleLevelAll;
    ASSERT_LT(RunIntoEachOther(home[2], away[2]), 600);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    EXPECT_EQ(Other(home[2]).Fouls, 1);
    EXPECT_EQ(Other(away[2]).Fouls, 0);
    // Staying over the limit is not a second push.
    EVT_PlayerCollision(home[2], away[2]);
    EXPECT_EQ(Other(home[2]).Fouls, 1);
}

TEST_F(Pushing, WithoutTheRuleContactIsNoFoul)
{
    g_GameSettings.RuleShootingFoul = kRefRuleLevelNone;
    ASSERT_LT(RunIntoEachOther(home[2], away[2]), 600);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(Other(home[2]).Fouls, 0);
}

TEST_F(Wiring, ABasketClearsOnlyTheJumpersReadinessSlot)
{
    EVT_JumpBall();
    // Only a jumper in his tip move claims the tip (these records have no
    // clips: the top comes 1 s into the move).
    ASSERT_EQ(REF_TipClaimTest(home[0]), 0);
    const JumpBallRecord kept[2] = {g_JumpBallRecords[0], g_JumpBallRecords[1]};
    g_JumpBallRecords[0].topTime = g_JumpBallRecords[1].topTime = 1.0f;
    Mvs_StartMove(&home[0]->ent, Mvs_GetRequestedMove(61), nullptr);
    // The ball still 2 s from its top: too early for a jumper 1 s from his.
    g_SimBall->physics->velocity[1] = 2000.0f;
    const int early = REF_TipClaimTest(home[0]);
    g_SimBall->physics->velocity[1] = 0.0f;
    const int claimed = REF_TipClaimTest(home[0]);
    g_JumpBallRecords[0] = kept[0];
    g_JumpBallRecords[1] = kept[1];
    EXPECT_EQ(early, 0);
    ASSERT_EQ(claimed, 1);
    REF_JumpBallSlotTest(1, away[0]);
    REF_JumpBallSlotTest(1, home[0]);
    ASSERT_EQ(REF_JumpBallSlotGet(0), home[0]);
    ASSERT_EQ(REF_JumpBallSlotGet(1), away[0]);
    Shoot(home[1]);
    Score(home[1]);
    EXPECT_EQ(REF_JumpBallSlotGet(0), home[0]);
    EXPECT_EQ(REF_JumpBallSlotGet(1), nullptr);
}

TEST_F(Wiring, TheJumpBallInboundAndAutoGuardClearTheCallGlobals)
{
    g_ChargeCalled = 1;
    g_LastFoulKind = 2;
    EVT_Inbound(nullptr, home[0]);
    EXPECT_EQ(g_ChargeCalled, 0);
    EXPECT_EQ(g_LastFoulKind, 2);
    EVT_AutoGuardInbound();
    EXPECT_EQ(g_LastFoulKind, 0);
    g_ChargeCalled = 1;
    g_LastFoulKind = 3;
    EVT_JumpBall();
    EXPECT_EQ(g_ChargeCalled, 0);
    EXPECT_EQ(g_LastFoulKind, 0);
}

TEST_F(Wiring, ABlockGivesTheBlockerHisFaces)
{
    GiveBall(home[1]);
    const float velocity[3] = {0.0f, 0.0f, 0.0f};
    EVT_BlockTouch(g_SimBall, away[1], 1, velocity);
    EXPECT_EQ(Queue(away[1]), (V{4, 15}));
    EXPECT_EQ(Other(away[1]).Blocks, 1);
    // A touch without the shooter is no block.
    EVT_BlockTouch(g_SimBall, away[2], 0, velocity);
    EXPECT_TRUE(Queue(away[2]).empty());
}

} // namespace
