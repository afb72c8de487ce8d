// Player message lists: the pools, the per-type filters, delays and filers,
// the due and withdraw queries, the full pools and the per-frame processing.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/teamai/Tactics.h"
#include "sim/sim_fixture.h"

namespace {

// Posts messages to the players of a started game and inspects the lists, the reference counts and
// the two pools behind them. A post passes the type's filter, gets a delivery time from its delay
// function and is put in the receiver's list by its filer; the node then holds a reference on the
// payload. A payload that no node holds lasts only until the next collection, so tests post before
// they collect or update. SetUp seeds the generator before the start, which makes the random
// delays and chances repeatable, and puts all players on one spot facing the ball.
class Messages : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        ZkRandom_Seed(&g_GameRandom, 1);
        Start(kGameTypeExhibition);
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        // Tests index both sides up to 4 without checking, so a short team must stop here.
        ASSERT_EQ(home.size(), 5u);
        ASSERT_EQ(away.size(), 5u);
        // Nobody faces anything: the ball far away in front of everyone.
        for (SimPlayer* p : Players()) {
            Anim_SetFacing(&p->ent, 0);
            for (float& v : p->ent.body->position)
                v = 0.0f;
        }
        // Facing 0 looks along +z, so the ball at z 500 is straight ahead and the facing delay is
        // at its shortest.
        SetBall(0.0f, 0.0f, 500.0f);
    }

    static void SetBall(float x, float y, float z)
    {
        g_SimBall->physics->position[0] = x;
        g_SimBall->physics->position[1] = y;
        g_SimBall->physics->position[2] = z;
    }

    // Writes the root timer directly, without running a step, so a test can also move time
    // backwards.
    static void SetTime(float t) { g_SimTimerRoot.time = t; }

    static std::vector<PlayerMsgNode*> List(const SimPlayer* p, int32_t type)
    {
        std::vector<PlayerMsgNode*> out;
        // The cap lies above the 500 nodes of the pool, so a list that loops back on itself ends
        // in a failed size check and not in an endless walk.
        for (PlayerMsgNode* n = Msg_GetList(p->ent.messages, type); n && out.size() < 600; n = n->Next)
            out.push_back(n);
        return out;
    }

    // Word 3 tells payloads apart, and the merging type also compares it. The payload comes back
    // with no reference, so it must be posted before the next collection if it is to last.
    static PlayerMsgPayload* Payload(uint32_t w3 = 0)
    {
        PlayerMsgPayload* p = Msg_AllocPayload();
        EXPECT_NE(p, nullptr);
        Msg_SetWord(p, 3, w3);
        return p;
    }

    std::vector<SimPlayer*> home;
    std::vector<SimPlayer*> away;
};

// Types with their filer, delay and filter, by number.
constexpr int32_t kOrderedNoDelay = 15;
// The number selects the filter, delay and filer together, so a test that needs a certain
// behaviour has to use a type that has it. This one keeps a single message and delivers at once.
constexpr int32_t kReplaceNoDelay = 12;
constexpr int32_t kBallFacing = 5;
// Also a replacing type. Its delay depends on the player the payload names, and is zero when that
// is the receiver himself.
constexpr int32_t kOwnFacing = 4;
// A random delay from -0.05 to 0.25 s, so a message can be due slightly before the time it was
// posted.
constexpr int32_t kShort = 3;
constexpr int32_t kMerge = 1;

TEST_F(Messages, EveryPlayerRefereeAndCoachHasAnEmptyBlock)
{
    EXPECT_EQ(g_MsgNodeCount, 0);
    EXPECT_EQ(g_MsgPayloadCount, 0);
    std::vector<PlayerMsgBlock*> blocks;
    for (SimPlayer* p : Players())
        blocks.push_back(p->ent.messages);
    for (SimReferee* r : Referees())
        blocks.push_back(r->ent.messages);
    for (SimCoach* c : Coaches())
        blocks.push_back(c->ent.messages);
    // Ten players, and five referees and coaches together.
    ASSERT_EQ(blocks.size(), 15u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(blocks[i]->Flags, 0u);
        for (int t = 0; t < kMsgTypes; ++t)
            EXPECT_EQ(Msg_GetList(blocks[i], t), nullptr);
        // Each block is compared with those before it, because two receivers sharing one would
        // read each other's messages.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(blocks[i], blocks[j]);
    }
    // The bench has no block at all, which is why a post to it is refused further down.
    for (SimBench* b : Bench())
        EXPECT_EQ(b->ent.messages, nullptr);
}

TEST_F(Messages, FreeingSwapsTheLastRecordInUseIntoTheFreedSlot)
{
    PlayerMsgPayload* a = Payload();
    PlayerMsgPayload* b = Payload();
    PlayerMsgPayload* c = Payload();
    EXPECT_EQ(a->Index, 0);
    EXPECT_EQ(b->Index, 1);
    EXPECT_EQ(c->Index, 2);
    EXPECT_EQ(g_MsgPayloadCount, 3);
    // b is the only one held by a node; a and c go at the end of the frame.
    ASSERT_EQ(Msg_PostTo(&home[0]->ent, kOrderedNoDelay, b), 1);
    EXPECT_EQ(b->RefCount, 1);
    Msg_CollectPayloads();
    EXPECT_EQ(g_MsgPayloadCount, 1);
    // The payload moved from slot 1 to slot 0, yet the pointer b still reaches it. Only the index
    // changes, so nodes that hold the payload are not disturbed.
    EXPECT_EQ(b->Index, 0);
    // The freed records are taken again.
    PlayerMsgPayload* d = Msg_AllocPayload();
    // Which of the two comes first depends on the order of freeing, so both are accepted.
    EXPECT_TRUE(d == a || d == c);
    EXPECT_EQ(d->Index, 1);
    EXPECT_EQ(d->RefCount, 0);
    EXPECT_EQ(Msg_GetWord(d, 3), 0u);
}

TEST_F(Messages, OrderedListsRunFromTheLatestDeliveryToTheEarliest)
{
    SimPlayer* p = home[0];
    PlayerMsgPayload* at[4];
    // Posted out of order and with one tie, so the list has to sort by delivery time and cannot
    // simply keep the order of posting.
    const float times[4] = {1.0f, 3.0f, 2.0f, 2.0f};
    for (int i = 0; i < 4; ++i) {
        SetTime(times[i]);
        at[i] = Payload(uint32_t(i));
        ASSERT_EQ(Msg_PostTo(&p->ent, kOrderedNoDelay, at[i]), 1);
    }
    const std::vector<PlayerMsgNode*> list = List(p, kOrderedNoDelay);
    ASSERT_EQ(list.size(), 4u);
    // Equal times: the newer message first.
    const PlayerMsgPayload* order[4] = {at[1], at[3], at[2], at[0]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i]->Payload.Get(), order[i]) << i;

    // The due message is the most recent one whose time has come.
    SetTime(2.5f);
    // At 2.5 the message for 3.0 is skipped, and the first one behind it is the newer of the two
    // for 2.0.
    EXPECT_EQ(Msg_FindDue(p->ent.messages, kOrderedNoDelay)->Payload.Get(), at[3]);
    SetTime(0.5f);
    // Nothing is due at 0.5, but the list still holds all four, so due and empty are separate
    // questions.
    EXPECT_EQ(Msg_FindDue(p->ent.messages, kOrderedNoDelay), nullptr);
    EXPECT_NE(Msg_GetList(p->ent.messages, kOrderedNoDelay), nullptr);
    EXPECT_EQ(Msg_IsListEmpty(&p->ent, kOrderedNoDelay), 0);
    EXPECT_EQ(Msg_IsListEmpty(&p->ent, kOrderedNoDelay + 1), 1);
}

TEST_F(Messages, UniqueTypesAreNotQueuedTwice)
{
    for (int32_t type : {2, 10, 11}) {
        SCOPED_TRACE(type);
        SimPlayer* p = home[1];
        PlayerMsgPayload* a = Payload();
        Msg_SetPlayer(a, home[2]);
        EXPECT_EQ(Msg_PostTo(&p->ent, type, a), 1);
        // The return value is 1 although nothing is queued: the post was valid, and the message
        // already waiting stands for it.
        EXPECT_EQ(Msg_PostTo(&p->ent, type, Payload()), 1);
        EXPECT_EQ(List(p, type).size(), 1u);
        EXPECT_EQ(List(p, type)[0]->Payload.Get(), a);
        // Another player still takes it.
        EXPECT_EQ(Msg_PostTo(&home[3]->ent, type, Payload()), 1);
        EXPECT_EQ(List(home[3], type).size(), 1u);
    }
}

TEST_F(Messages, ASecondMessageAboutTheSameSubjectOnlyUpdatesTheFirst)
{
    SimPlayer* p = home[0];
    PlayerMsgPayload* first = Payload(7);
    Msg_SetPlayer(first, away[0]);
    Msg_SetWord(first, 5, 1);
    ASSERT_EQ(Msg_PostTo(&p->ent, kMerge, first), 1);

    PlayerMsgPayload* same = Payload(7);
    Msg_SetPlayer(same, away[0]);
    Msg_SetWord(same, 5, 42);
    EXPECT_EQ(Msg_PostTo(&p->ent, kMerge, same), 1);
    ASSERT_EQ(List(p, kMerge).size(), 1u);
    // The subject is the same player with the same word 3, so the first payload takes over word 5,
    // going from 1 to 42, and no second node is made.
    EXPECT_EQ(Msg_GetWord(first, 5), 42u);
    // No node took the second payload, so the next collection frees it.
    EXPECT_EQ(same->RefCount, 0);

    // A different subject is a message of its own.
    PlayerMsgPayload* other = Payload(8);
    Msg_SetPlayer(other, away[0]);
    EXPECT_EQ(Msg_PostTo(&p->ent, kMerge, other), 1);
    EXPECT_EQ(List(p, kMerge).size(), 2u);
}

TEST_F(Messages, AReplacingTypeKeepsOnlyTheNewestMessage)
{
    for (int32_t type : {4, 8, 9, 12, 32}) {
        SCOPED_TRACE(type);
        SimPlayer* p = away[2];
        // Counted anew for each type, as the messages of the types before stay queued.
        const int32_t nodesBefore = g_MsgNodeCount;
        PlayerMsgPayload* a = Payload();
        PlayerMsgPayload* b = Payload();
        // The subject is the receiver himself, which gives type 4 a delay of zero.
        Msg_SetPlayer(a, p);
        Msg_SetPlayer(b, p);
        Msg_PostTo(&p->ent, type, a);
        Msg_PostTo(&p->ent, type, b);
        const std::vector<PlayerMsgNode*> list = List(p, type);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->Payload.Get(), b);
        EXPECT_EQ(g_MsgNodeCount, nodesBefore + 1);
        // The replaced message let go of its payload.
        EXPECT_EQ(a->RefCount, 0);
    }
}

TEST_F(Messages, APayloadPostedToFivePlayersIsFreedWithTheFifthNode)
{
    PlayerMsgPayload* shared = Payload();
    ASSERT_EQ(Msg_Post(&g_HomeTeam, kOrderedNoDelay, shared), 1);
    // One payload is shared by five nodes and not copied, so each node adds one reference.
    EXPECT_EQ(shared->RefCount, 5);
    EXPECT_EQ(g_MsgNodeCount, 5);
    for (SimPlayer* p : away)
        EXPECT_EQ(Msg_GetList(p->ent.messages, kOrderedNoDelay), nullptr);
    // Each clear drops one reference, from 5 down to 1, and the collection after it must leave the
    // payload alone as long as one is left.
    for (int i = 0; i < 4; ++i) {
        Msg_ClearList(home[size_t(i)]->ent.messages, kOrderedNoDelay);
        Msg_CollectPayloads();
        EXPECT_EQ(shared->RefCount, 4 - i);
        EXPECT_EQ(g_MsgPayloadCount, 1);
    }
    // No collection follows here: letting go of the last reference frees the payload at once.
    Msg_Withdraw(home[4]->ent.messages, kOrderedNoDelay, shared);
    EXPECT_EQ(g_MsgPayloadCount, 0);
    EXPECT_EQ(g_MsgNodeCount, 0);

    // To both teams without a team.
    ASSERT_EQ(Msg_Post(nullptr, kOrderedNoDelay, Payload()), 1);
    EXPECT_EQ(g_MsgNodeCount, 10);
}

TEST_F(Messages, WithdrawClearAndClearForAllFreeTheirNodes)
{
    PlayerMsgPayload* a = Payload(1);
    PlayerMsgPayload* b = Payload(2);
    SimPlayer* p = home[0];
    Msg_PostTo(&p->ent, kOrderedNoDelay, a);
    Msg_PostTo(&p->ent, kOrderedNoDelay, b);
    Msg_PostTo(&p->ent, kOrderedNoDelay, a);
    Msg_Withdraw(p->ent.messages, kOrderedNoDelay, a);
    std::vector<PlayerMsgNode*> list = List(p, kOrderedNoDelay);
    // The list ran a, b, a from newest to oldest. Only the first match goes, so b and the older a
    // remain.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Payload.Get(), b);
    EXPECT_EQ(list[1]->Payload.Get(), a);
    EXPECT_EQ(a->RefCount, 1);

    Msg_Post(nullptr, kShort, nullptr);
    Msg_PostTo(&p->ent, 16, Payload());
    Msg_ClearTypeForAll(kShort);
    for (SimPlayer* q : Players())
        EXPECT_EQ(Msg_GetList(q->ent.messages, kShort), nullptr);
    // The short type had put one node on each of ten players. What is left is the two ordered
    // messages and the one of type 16.
    EXPECT_EQ(g_MsgNodeCount, 3);
    Msg_ClearAll(&p->ent);
    EXPECT_EQ(g_MsgNodeCount, 0);
    Msg_CollectPayloads();
    EXPECT_EQ(g_MsgPayloadCount, 0);
}

TEST_F(Messages, AReceiverReactsByWhereHeLooks)
{
    SimPlayer* p = home[0];
    struct Case {
        int32_t facing;
        float low, high;
    } cases[] = {
        {0, 0.1f, 0.1f},
        {0x2000, 0.5f - 0.4f * std::cos(3.14159265f / 4.0f), 0.5f - 0.4f * std::cos(3.14159265f / 4.0f)},
        {-0x2000, 0.5f - 0.4f * std::cos(3.14159265f / 4.0f), 0.5f - 0.4f * std::cos(3.14159265f / 4.0f)},
        {10921, 0.29f, 0.3f},
        {0x3000, 1.0f, 2.0f},
        {0x8000, 1.0f, 2.0f},
    };
    // A full turn is 0x10000. Up to about 60 degrees off, the delay is 0.5 - 0.4 * cos(angle): 0.1
    // s straight ahead, about 0.217 s at 45 degrees (0x2000) and just under 0.3 s at 10921. At
    // 67.5 degrees (0x3000) and behind him it is a random 1 to 2 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Anim_SetFacing(&p->ent, c.facing);
        // Outside the cone each call draws anew, so one result would say little about the range.
        for (int i = 0; i < 20; ++i) {
            const float d = Msg_FacingDelay(&p->ent, kBallFacing, nullptr);
            EXPECT_GE(d, c.low - 0.002f);
            EXPECT_LE(d, c.high + 0.002f);
        }
    }
    // Looking at the player a message is about.
    PlayerMsgPayload* about = Payload();
    Msg_SetPlayer(about, home[1]);
    // He now looks along +x at this teammate, while the ball on the z axis is 90 degrees to his
    // side. Type 6 measures to the subject and gives 0.1 s; the ball type ignores the subject and
    // gives at least 1 s.
    home[1]->ent.body->position[0] = 300.0f;
    Anim_SetFacing(&p->ent, 0x4000);   // along +x
    EXPECT_NEAR(Msg_FacingDelay(&p->ent, 6, about), 0.1f, 0.002f);
    EXPECT_GE(Msg_FacingDelay(&p->ent, kBallFacing, about), 1.0f);
    // A message about himself reaches him at once.
    Msg_SetPlayer(about, p);
    EXPECT_EQ(Msg_FacingDelay(&p->ent, kOwnFacing, about), 0.0f);

    // The delay lands in the node.
    SetTime(10.0f);
    Anim_SetFacing(&p->ent, 0);
    Msg_PostTo(&p->ent, kBallFacing, nullptr);
    EXPECT_NEAR(List(p, kBallFacing)[0]->DeliveryTime, 10.1f, 0.002f);
}

TEST_F(Messages, TheRandomDelaysStayInTheirRanges)
{
    struct Case {
        int32_t type;
        float low, high;
    } cases[] = {
        {kShort, -0.05f, 0.25f}, {0, 1.0f, 2.0f}, {kReplaceNoDelay, 0.0f, 0.0f},
        {22, 0.0f, 0.1f},        {33, -0.05f, 0.25f}, {7, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        float low = 10.0f, high = -10.0f;
        for (int i = 0; i < 400; ++i) {
            // Calls the delay function straight from the table, so nothing is queued and no pool
            // can fill up during 400 draws.
            const float d = g_MsgDelayTable[c.type](&home[0]->ent, c.type, nullptr);
            low = std::fmin(low, d);
            high = std::fmax(high, d);
        }
        EXPECT_GE(low, c.low - 1e-5f);
        EXPECT_LE(high, c.high + 1e-5f);
        // The random ones spread over most of their range.
        if (c.high > c.low) {
            // A constant inside the range would pass the two limits above. For the short delay the
            // draws must spread over more than 0.24 of the 0.3 s.
            EXPECT_GT(high - low, 0.8f * (c.high - c.low));
        }
    }
    // A user's team reacts at once to the drive messages.
    g_HomeTactics.userControlled = 1;
    for (int32_t type : {22, 33})
        EXPECT_EQ(g_MsgDelayTable[type](&home[0]->ent, type, nullptr), 0.0f) << type;
    // The tactics are global and would otherwise keep the delays of later tests at zero.
    g_HomeTactics.userControlled = 0;
}

TEST_F(Messages, AShortDelayDrawsTheGameGeneratorOnce)
{
    // The copy is advanced once by hand. The next values of both generators agree only if the post
    // drew exactly once; a changed number of draws would shift every later random result of the
    // game.
    ZkRandom before = g_GameRandom;
    Msg_PostTo(&home[0]->ent, kShort, nullptr);
    ZkRandom_NextFloat(&before);
    EXPECT_EQ(ZkRandom_NextFloat(&before), ZkRandom_NextFloat(&g_GameRandom));
    // So does the draw of the loose-ball message's delay, which is zero.
    before = g_GameRandom;
    // The result is zero whatever is drawn, but the draw still moves the generator and so has to
    // stay.
    EXPECT_EQ(Msg_DelayDrawZero(&home[0]->ent, 7, nullptr), 0.0f);
    ZkRandom_NextFloat(&before);
    EXPECT_EQ(ZkRandom_NextFloat(&before), ZkRandom_NextFloat(&g_GameRandom));
}

TEST_F(Messages, PostsThatCannotBeFiledAreRefused)
{
    PlayerMsgPayload* p = Payload();
    // Valid types run from 1 to kMsgTypes - 1. Type 0 is refused even though the delay table has
    // an entry for it.
    EXPECT_EQ(Msg_Post(nullptr, 0, p), 0);
    EXPECT_EQ(Msg_Post(nullptr, kMsgTypes, p), 0);
    EXPECT_EQ(Msg_Post(nullptr, -1, p), 0);
    EXPECT_EQ(Msg_PostTo(nullptr, kOrderedNoDelay, p), 0);
    EXPECT_EQ(Msg_PostTo(&Bench()[0]->ent, kOrderedNoDelay, p), 0);
    // A payload that is not one in use from the pool.
    static PlayerMsgPayload stray = {};
    EXPECT_EQ(Msg_PostTo(&home[0]->ent, kOrderedNoDelay, &stray), 0);
    Msg_CollectPayloads();
    // None of the refused posts took a reference, so the collection freed this payload, and a
    // pointer kept past that point is no longer accepted.
    EXPECT_EQ(Msg_PostTo(&home[0]->ent, kOrderedNoDelay, p), 0);
    EXPECT_EQ(g_MsgNodeCount, 0);
    // Referees and coaches take messages sent to them.
    EXPECT_EQ(Msg_PostTo(&Referees()[0]->ent, kOrderedNoDelay, nullptr), 1);
    EXPECT_EQ(Msg_PostTo(&Coaches()[0]->ent, kOrderedNoDelay, nullptr), 1);
    EXPECT_EQ(g_MsgNodeCount, 2);
}

TEST_F(Messages, AFullPayloadPoolRefusesAndKeepsWhatItHolds)
{
    std::vector<PlayerMsgPayload*> held;
    for (int i = 0; i < kMsgPoolSize; ++i) {
        PlayerMsgPayload* p = Msg_AllocPayload();
        ASSERT_NE(p, nullptr) << i;
        // Each record is marked with its own number, so two allocations sharing memory would show
        // when the marks are read back.
        Msg_SetWord(p, 7, uint32_t(i));
        held.push_back(p);
    }
    EXPECT_EQ(Msg_AllocPayload(), nullptr);
    EXPECT_EQ(g_MsgPayloadCount, kMsgPoolSize);
    for (int i = 0; i < kMsgPoolSize; ++i) {
        EXPECT_EQ(held[size_t(i)]->Index, i);
        EXPECT_EQ(Msg_GetWord(held[size_t(i)], 7), uint32_t(i));
    }
    // Once some are free, allocation works again.
    Msg_PostTo(&home[0]->ent, kOrderedNoDelay, held[3]);
    Msg_CollectPayloads();
    // Only the posted payload survives; the other records were held by this vector alone, which
    // does not count as a reference.
    EXPECT_EQ(g_MsgPayloadCount, 1);
    EXPECT_NE(Msg_AllocPayload(), nullptr);
}

TEST_F(Messages, AFullNodePoolRefusesThePostAndLeavesEveryListAsItWas)
{
    // 50 posts to all ten players fill the 500 nodes.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Msg_Post(nullptr, kOrderedNoDelay, Payload(uint32_t(i))), 1) << i;
    ASSERT_EQ(g_MsgNodeCount, kMsgPoolSize);
    // A copy of the node pointers in order, so the later comparison notices a replaced or moved
    // node as well as a changed length.
    const std::vector<PlayerMsgNode*> before = List(home[0], kOrderedNoDelay);
    ASSERT_EQ(before.size(), 50u);

    PlayerMsgPayload* late = Payload(99);
    EXPECT_EQ(Msg_Post(nullptr, kOrderedNoDelay, late), 0);
    EXPECT_EQ(Msg_Post(&g_AwayTeam, kShort, late), 0);
    EXPECT_EQ(Msg_PostTo(&home[0]->ent, kOrderedNoDelay, late), 0);
    EXPECT_EQ(Msg_PostTo(&Referees()[0]->ent, kShort, late), 0);
    EXPECT_EQ(g_MsgNodeCount, kMsgPoolSize);
    // A refused post must leave the count alone, or the payload could never be collected.
    EXPECT_EQ(late->RefCount, 0);
    EXPECT_EQ(List(home[0], kOrderedNoDelay), before);
    for (SimPlayer* p : Players()) {
        EXPECT_EQ(List(p, kOrderedNoDelay).size(), 50u);
        EXPECT_EQ(Msg_GetList(p->ent.messages, kShort), nullptr);
    }
    // A team post needs a node for each of its players: with four free it is
    // refused whole, while one player still gets his.
    std::vector<PlayerMsgNode*> mine = List(home[0], kOrderedNoDelay);
    for (int i = 0; i < 4; ++i)
        Msg_Withdraw(home[0]->ent.messages, kOrderedNoDelay, mine[size_t(i)]->Payload.Get());
    ASSERT_EQ(g_MsgNodeCount, kMsgPoolSize - 4);
    EXPECT_EQ(Msg_Post(&g_AwayTeam, kShort, late), 0);
    EXPECT_EQ(g_MsgNodeCount, kMsgPoolSize - 4);
    for (SimPlayer* p : away)
        EXPECT_EQ(Msg_GetList(p->ent.messages, kShort), nullptr);
    // Takes one of the four free nodes, leaving three. The two withdrawals below bring that to the
    // five a team post needs.
    EXPECT_EQ(Msg_PostTo(&away[0]->ent, kShort, late), 1);
    EXPECT_EQ(late->RefCount, 1);
    // With five free the team post reaches all five.
    for (int i = 4; i < 6; ++i)
        Msg_Withdraw(home[0]->ent.messages, kOrderedNoDelay, mine[size_t(i)]->Payload.Get());
    ASSERT_EQ(g_MsgNodeCount, kMsgPoolSize - 5);
    EXPECT_EQ(Msg_Post(&g_AwayTeam, kReplaceNoDelay, late), 1);
    EXPECT_EQ(g_MsgNodeCount, kMsgPoolSize);
    // One reference from the single post and five from the team post.
    EXPECT_EQ(late->RefCount, 6);
}

TEST_F(Messages, NodesComeBackWhenTheFullPoolIsCleared)
{
    for (int i = 0; i < 50; ++i)
        Msg_Post(nullptr, kOrderedNoDelay, Payload());
    // Even a message without payload needs nodes, so it is refused while the pool is full.
    ASSERT_EQ(Msg_Post(&g_HomeTeam, kShort, nullptr), 0);
    Msg_ClearTypeForAll(kOrderedNoDelay);
    // The update also collects the payloads that lost their last node, which is why both counts
    // reach zero.
    Msg_Update();
    EXPECT_EQ(g_MsgNodeCount, 0);
    EXPECT_EQ(g_MsgPayloadCount, 0);
    EXPECT_EQ(Msg_Post(&g_HomeTeam, kShort, nullptr), 1);
    EXPECT_EQ(g_MsgNodeCount, 5);
}

TEST_F(Messages, AUsersPlayerOnlyLetsGoOfADueReleaseMessage)
{
    SimPlayer* p = home[0];
    p->ent.control->port = 0;
    p->ent.control->inputFlags = 0;
    struct Case {
        bool due;
        bool notProcessed;
        bool cleared;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // Bit 0 of the block's flags keeps its messages from being processed, so in the third case
    // both bits stay set although the message is due.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.due << c.notProcessed);
        SetTime(5.0f);
        // Two of the cases leave their message queued or unprocessed, so each one starts from
        // empty lists and sets both bits again.
        Msg_ClearAll(&p->ent);
        p->ent.move->stateFlags |= 1u << 2;
        p->ent.control->controlFlags |= 1u << 1;
        p->ent.messages->Flags = c.notProcessed ? 1u : 0u;
        Msg_PostTo(&p->ent, kMsgUserRelease, nullptr);
        // Posted at 5.0, the message is still waiting at 5.01 and due at 7.0.
        SetTime(c.due ? 7.0f : 5.01f);
        Msg_Update();
        EXPECT_EQ((p->ent.move->stateFlags & (1u << 2)) == 0, c.cleared);
        EXPECT_EQ((p->ent.control->controlFlags & (1u << 1)) == 0, c.cleared);
    }
    // Left set, the flag would stop the processing for this player.
    p->ent.messages->Flags = 0;
}

TEST_F(Messages, ADueLooseBallMessageIsWithdrawnFromEveryone)
{
    const float point[3] = {0.0f, 0.0f, 0.0f};
    PlayerMsgPayload* loose = Payload();
    Msg_SetPoint(loose, point);
    // The chance filter decides who hears of it; repeat until two have.
    for (int i = 0; i < 400 && (Msg_IsListEmpty(&home[0]->ent, 7) || Msg_IsListEmpty(&away[0]->ent, 7)); ++i)
        Msg_Post(nullptr, kMsgLooseBall, loose);
    // Both sides must hold the message, otherwise the check after the update would prove nothing
    // about withdrawing it from everyone.
    ASSERT_FALSE(Msg_IsListEmpty(&home[0]->ent, 7));
    ASSERT_FALSE(Msg_IsListEmpty(&away[0]->ent, 7));
    // Only one message of the type per player.
    EXPECT_EQ(List(home[0], 7).size(), 1u);
    Msg_Update();
    for (SimPlayer* p : Players())
        EXPECT_TRUE(Msg_IsListEmpty(&p->ent, 7));
    // With its last node gone the payload is freed as well.
    EXPECT_EQ(g_MsgPayloadCount, 0);
}

TEST_F(Messages, TheLooseBallChanceFallsWithTheDistanceToTheBall)
{
    const float point[3] = {0.0f, 0.0f, 0.0f};
    PlayerMsgPayload* loose = Payload();
    Msg_SetPoint(loose, point);
    SetBall(0.0f, 0.0f, 0.0f);
    SimPlayer* p = home[0];
    // Asks the filter directly 400 times from a given distance and returns the share of
    // acceptances. The ball and the point of the message are both at the origin, so z is the
    // distance.
    auto rate = [&](float z) {
        p->ent.body->position[2] = z;
        int accepted = 0;
        for (int i = 0; i < 400; ++i)
            accepted += Msg_LooseBallChance(&p->ent, 7, loose);
        return float(accepted) / 400.0f;
    };
    const float near = rate(0.0f);
    const float far = rate(1400.0f);
    EXPECT_GT(near, 0.5f);
    EXPECT_LT(far, 0.2f);
    // Never below the floor of the chance.
    EXPECT_GT(far, 0.02f);
}

} // namespace

namespace {

TEST_F(Messages, TheShotWindowReadsTheTimeLeftToShoot)
{
    struct Case {
        int32_t rule;
        float shot, game, left;
    } cases[] = {
        {1, 12.0f, 300.0f, 12.0f}, {1, 30.0f, 4.5f, 4.5f}, {0, 12.0f, 300.0f, 35.0f}, {0, 12.0f, 20.0f, 20.0f},
    };
    // The result is the smaller of shot clock and game clock: 30 and 4.5 give 4.5. With the rule
    // off, 35 takes the place of the shot clock, so a game clock of 300 gives 35 and one of 20
    // gives 20.
    for (const Case& c : cases) {
        g_GameSettings.RuleShotClock = c.rule;
        g_ShotClock = c.shot;
        g_GameClock = c.game;
        EXPECT_EQ(Tac_GetTimeToShoot(), c.left) << c.rule << " " << c.shot << " " << c.game;
    }
}

} // namespace
