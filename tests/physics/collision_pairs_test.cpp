// The pair handlers: who gives way to whom, and the contacts that start a
// reaction or call a foul instead of pushing.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/physics/Collision.h"
#include "physics/collision_fixture.h"

namespace {

class ColPairs : public CollisionFixture {
protected:
    static constexpr int kLanding = 601;   // a fall whose landing marker (20) is at 0.1 s

    void AddClips() override
    {
        CollisionFixture::AddClips();
        Add(kLanding, WithMarkers(Standing(11, 10.0f), {{0.1f, 20}}));
    }

    void SetUp() override
    {
        CollisionFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        b = &Team(g_AwayTeam)[0]->ent;
        mate = &Team(g_HomeTeam)[1]->ent;
        Overlap();
    }

    // A at (0, 900), B 15 cm ahead of him, both facing +z.
    void Overlap(int32_t facingA = 0, int32_t facingB = 0, float gap = 15.0f)
    {
        Stand(a, 0.0f, 900.0f, facingA);
        Stand(b, 0.0f, 900.0f + gap, facingB);
        for (SimEntity* who : {a, b, mate})
            who->ai->contactCount = 0;
    }

    static float Moved(const SimEntity* who, float x, float z)
    {
        const float dx = who->body->position[0] - x;
        const float dz = who->body->position[2] - z;
        return std::sqrt(dx * dx + dz * dz);
    }

    static void Hold(SimEntity* who)
    {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, PlayerOf(who));
    }

    // The separation the pair needs where they stand.
    float Needed() const
    {
        float x, z;
        Col_SeparateReachShapes(&x, &z, nullptr, nullptr, nullptr, nullptr, a, b);
        return std::sqrt(x * x + z * z);
    }

    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    SimEntity* mate = nullptr;
};

TEST_F(ColPairs, TheMatrixHoldsTheHandlersOfThePairs)
{
    // Rows the lower kind, columns the higher; "." below the diagonal.
    const char* rows[kColKindCount] = {
        "D P P P P D S R SC PU RE D SP DM",   "D D D CH D S R SC D RE SE SP DM",
        "D D D D S R SC D RE SE SP DM",       "HH D D S D D D RE D D D",
        "D D S D D I RE D D D",               "JJ S D SC D RE SE D DM",
        "I D S S RE D D D",                   "D D D RE D D D",
        "D SC RE D D D",                      "PU RE D D D",
        "RE D RE RE",                         "D D DM",
        "D D",                                "D",
    };
    const std::pair<const char*, ColPairHandler> names[] = {
        {"D", Col_DefaultPairHandler}, {"P", Col_PlantedContact},  {"CH", Col_ChargeContact},
        {"S", Col_ShooterContact},     {"R", Col_ReceiverContact}, {"SC", Col_ScreenContact},
        {"PU", Col_PostUpContact},     {"RE", Col_ReactingContact}, {"SE", Col_SecuringContact},
        {"SP", Col_SpinContact},       {"DM", Col_DribbleMoveContact}, {"JJ", Col_JumpersContact},
        {"HH", Col_TwoDribblersContact}, {"I", Col_IgnorePair},
    };
    for (int lo = 0; lo < kColKindCount; ++lo) {
        std::string row;
        for (int hi = 0; hi < kColKindCount; ++hi) {
            const ColPairHandler h = g_ColPairHandlers[lo][hi];
            if (hi < lo) {
                EXPECT_EQ(h, nullptr);
                continue;
            }
            const char* name = "?";
            for (const auto& [n, f] : names)
                if (f == h)
                    name = n;
            row += (row.empty() ? "" : " ") + std::string(name);
        }
        EXPECT_EQ(row, rows[lo]) << "row " << lo + 1;
    }
}

TEST_F(ColPairs, TheCellIsTheLowerKindsRowAndTheHigherKindsColumn)
{
    // (5, 10) is ignored in either order; (4, 10) is the default handler.
    for (const auto& [kindA, kindB, pushes] : {std::tuple{10, 5, false}, {5, 10, false}, {10, 4, true}}) {
        SCOPED_TRACE(kindA);
        SCOPED_TRACE(kindB);
        Overlap();
        Col_DispatchPair(a->collision, b->collision, nullptr, nullptr, kindA, kindB, kColPairReach);
        EXPECT_EQ(Moved(a, 0.0f, 900.0f) + Moved(b, 0.0f, 915.0f) > 1.0f, pushes);
    }
}

TEST_F(ColPairs, IgnoredPairsStayOverlappedInAFrame)
{
    struct Case {
        const char* name;
        bool aHolds;
        uint32_t animA, animB;
        uint64_t moveB;
    };
    const Case cases[] = {
        {"a holder and a post player", true, 0, 0, 1ull << 16},
        {"two shooters", false, 1u << 12, 1u << 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overlap();
        if (c.aHolds)
            Hold(a);
        SetAnimFlags(a, c.animA);
        SetAnimFlags(b, c.animB);
        b->move->stateFlags = c.moveB;
        ColCallLog().clear();
        Col_Update();
        EXPECT_EQ(Count("bump"), 1);
        EXPECT_EQ(a->body->position[2], 900.0f);
        EXPECT_EQ(b->body->position[2], 915.0f);
        b->move->stateFlags = 0;
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
    }
}

TEST_F(ColPairs, AReceiverCutOffFromTheBasketNeverGivesWay)
{
    // The home team attacks the basket at +z; the receiver faces it.
    SetAnimFlags(a, 1u << 11);
    const float need = Needed();
    Col_ReceiverContact(a, b, 0, 0, COL_KIND_RECEIVER, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);

    // The same defender behind him: both give way by their motion, half each.
    Stand(a, 0.0f, 915.0f, 0);
    Stand(b, 0.0f, 900.0f, 0);
    a->ai->contactCount = b->ai->contactCount = 0;
    SetAnimFlags(a, 1u << 11);
    Col_ReceiverContact(a, b, 0, 0, COL_KIND_RECEIVER, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 915.0f), need * 0.5f, 1e-3f);
    EXPECT_NEAR(Moved(b, 0.0f, 900.0f), need * 0.5f, 1e-3f);

    // A team-mate ahead is a player like any other: half each too.
    Stand(mate, 0.0f, 930.0f, 0);
    Stand(a, 0.0f, 915.0f, 0);
    mate->ai->contactCount = a->ai->contactCount = 0;
    SetAnimFlags(a, 1u << 11);
    Col_ReceiverContact(a, mate, 0, 0, COL_KIND_RECEIVER, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_GT(Moved(a, 0.0f, 915.0f), 1.0f);
}

TEST_F(ColPairs, AChargeIsCalledOnlyWithBothConesTheTouchAndTheRule)
{
    struct Case {
        const char* name;
        int32_t holderFacing;
        int32_t rule;
        uint32_t flags;
        int charges, hits;
        bool pushed;
    };
    const Case cases[] = {
        {"head on", 0, 2, kColPairReach, 1, 1, false},
        {"the rule off: the hit all the same", 0, 0, kColPairReach, 0, 1, false},
        {"the holder facing away", 32768, 2, kColPairReach, 0, 0, true},
        {"no reach-shape touch", 0, 2, kColPairJoints, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder 270 cm from the basket he attacks, running for 25 s.
        Stand(a, 0.0f, 1000.0f, c.holderFacing);
        Stand(b, 0.0f, 1015.0f, 32768);
        a->ai->contactCount = b->ai->contactCount = 0;
        Hold(a);
        SetAnimFlags(b, 1u << 4);
        a->move->moveStartTime = g_SimTime - 25.0f;
        g_GameSettings.RuleChargingBlocking = c.rule;
        ColCallLog().clear();
        Col_ChargeContact(a, b, 0, 0, COL_KIND_HOLDER, COL_KIND_MOVER, c.flags);
        EXPECT_EQ(Count("charge"), c.charges);
        EXPECT_EQ(Count("hit"), c.hits);
        if (c.charges) {
            EXPECT_EQ(Find("charge")->first, b);
            EXPECT_EQ(Find("charge")->second, a);
        }
        if (c.hits) {
            // The defender goes down the way the holder ran into him.
            EXPECT_EQ(Find("hit")->first, b);
            EXPECT_EQ(Find("hit")->value, 0);
            EXPECT_EQ(Count("rumble"), 2);
        }
        EXPECT_EQ(Moved(a, 0.0f, 1000.0f) + Moved(b, 0.0f, 1015.0f) > 1.0f, c.pushed);
    }
    // A run of less than 24 s is no charge: the pair only gives way.
    Stand(a, 0.0f, 1000.0f, 0);
    Stand(b, 0.0f, 1015.0f, 32768);
    a->move->moveStartTime = g_SimTime - 1.0f;
    ColCallLog().clear();
    Col_ChargeContact(a, b, 0, 0, COL_KIND_HOLDER, COL_KIND_MOVER, kColPairReach);
    EXPECT_EQ(Count("hit"), 0);
    // A team-mate holds his spot: the holder goes round him.
    Stand(mate, 0.0f, 1015.0f, 32768);
    Stand(a, 0.0f, 1000.0f, 0);
    mate->ai->contactCount = a->ai->contactCount = 0;
    Col_ChargeContact(a, mate, 0, 0, COL_KIND_HOLDER, COL_KIND_MOVER, kColPairReach);
    EXPECT_EQ(Moved(mate, 0.0f, 1015.0f), 0.0f);
    EXPECT_GT(Moved(a, 0.0f, 1000.0f), 1.0f);
    g_GameSettings.RuleChargingBlocking = 2;
}

TEST_F(ColPairs, SecuringTheBallKnocksDownTheMuchLighterPlayer)
{
    PlayerRecord securer{}, other{};
    PlayerRecord* saved[2] = {PlayerOf(a)->record, PlayerOf(b)->record};
    PlayerOf(a)->record = &securer;
    PlayerOf(b)->record = &other;
    securer.height = other.height = 72;
    securer.weight = 220;
    struct Case {
        uint16_t weight;
        const char* reaction;
    };
    for (const Case& c : {Case{230, "shove"}, Case{220, "reaction"}, Case{111, "reaction"}, Case{110, "hit"}}) {
        SCOPED_TRACE(c.weight);
        other.weight = c.weight;
        Overlap();
        const float need = Needed();
        ColCallLog().clear();
        Col_SecuringContact(a, b, 0, 0, COL_KIND_SECURING, COL_KIND_OFFBALL, kColPairReach);
        ASSERT_EQ(Count(c.reaction), 1);
        EXPECT_EQ(ColCallLog()[0].first, b);
        // Shoved the way from him to the securer: toward -z.
        EXPECT_EQ(ColCallLog()[0].value, 32768);
        if (std::string(c.reaction) == "reaction") {
            EXPECT_EQ(ColCallLog()[0].extra, 1);
        }
        EXPECT_EQ(Count("rumble"), 2);
        EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
        EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);
    }
    // A player committed to a jump is only moved; without a touch of the
    // reach shapes nothing happens.
    Overlap();
    b->move->stateFlags = 1ull << 14;
    ColCallLog().clear();
    Col_SecuringContact(a, b, 0, 0, COL_KIND_SECURING, COL_KIND_JUMPER, kColPairReach);
    EXPECT_TRUE(ColCallLog().empty());
    EXPECT_GT(Moved(b, 0.0f, 915.0f), 1.0f);
    b->move->stateFlags = 0;
    Overlap();
    Col_SecuringContact(a, b, 0, 0, COL_KIND_SECURING, COL_KIND_OFFBALL, kColPairJoints);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
    PlayerOf(a)->record = saved[0];
    PlayerOf(b)->record = saved[1];
}

TEST_F(ColPairs, ADribblerStumblesIntoAPlayerAheadBeforeHisDeadlineAndIsNotPushed)
{
    struct Case {
        const char* name;
        float bz;               // B's place ahead (+) or behind (-)
        float deadline;         // from now
        uint32_t maskB;
        uint32_t flags;
        bool stumbles;
    };
    const Case cases[] = {
        {"ahead, before the deadline, reach shapes touching", 15.0f, 0.5f, 0, kColPairReach, true},
        {"ahead, his chest touched", 15.0f, 0.5f, 1u << 11, kColPairJoints, true},
        {"ahead, only a hand touched", 15.0f, 0.5f, 1u << 26, kColPairJoints, false},
        {"after the deadline", 15.0f, -0.1f, 0, kColPairReach, false},
        {"behind him", -15.0f, 0.5f, 0, kColPairReach, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stand(a, 0.0f, 900.0f, 0);
        Stand(b, 0.0f, 900.0f + c.bz, 0);
        a->ai->contactCount = b->ai->contactCount = 0;
        Hold(a);
        a->move->stumbleDeadline = g_SimTime + c.deadline;
        ColCallLog().clear();
        Col_DribbleMoveContact(a, b, 0, c.maskB, COL_KIND_DRIBBLE_MOVE, COL_KIND_OFFBALL, c.flags);
        EXPECT_EQ(Count("stumble"), c.stumbles ? 1 : 0);
        if (c.stumbles) {
            EXPECT_EQ(Find("stumble")->first, a);
            EXPECT_EQ(Count("grunt"), 1);
            EXPECT_EQ(Count("rumble"), 1);
            EXPECT_EQ(Moved(a, 0.0f, 900.0f) + Moved(b, 0.0f, 900.0f + c.bz), 0.0f);
        }
    }
    // Against a jumper both give way by their motion, without a stumble.
    Overlap();
    Hold(a);
    ColCallLog().clear();
    Col_DribbleMoveContact(a, b, 0, 0, COL_KIND_DRIBBLE_MOVE, COL_KIND_JUMPER, kColPairReach);
    EXPECT_EQ(Count("stumble"), 0);
    EXPECT_GT(Moved(a, 0.0f, 900.0f), 1.0f);
    EXPECT_GT(Moved(b, 0.0f, 915.0f), 1.0f);
}

TEST_F(ColPairs, AReactingPlayerHoldsHisFallUntilHeHasLanded)
{
    const float need = Needed();
    // Falling: the other takes the whole push, and both get their normals back.
    SetAnimFlags(a, 1u << 22);
    Col_ReactingContact(a, b, 0, 0, COL_KIND_REACTING, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);
    EXPECT_EQ(a->ai->contactCount, 0);
    EXPECT_EQ(b->ai->contactCount, 0);

    // Landed (past his marker 20): he gives way himself.
    Overlap();
    Play(a, kLanding, 0.5f);
    SetAnimFlags(a, 1u << 22);
    Col_ReactingContact(a, b, 0, 0, COL_KIND_REACTING, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need, 1e-3f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
    EXPECT_EQ(b->ai->contactCount, 0);
    EXPECT_EQ(a->ai->contactCount, 1);
    Play(a, kUpright);

    // Two reacting players: half each.
    Overlap();
    Col_ReactingContact(a, b, 0, 0, COL_KIND_REACTING, COL_KIND_REACTING, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need * 0.5f, 1e-3f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need * 0.5f, 1e-3f);

    // A shot under way far from him: the player near the basket is knocked
    // into a reaction instead, toward where he stands from the faller.
    Overlap();
    Stand(mate, 0.0f, 300.0f, 0);
    Hold(mate);
    SetAnimFlags(mate, 1u << 14);
    ColCallLog().clear();
    Col_ReactingContact(a, b, 0, 0, COL_KIND_REACTING, COL_KIND_OFFBALL, kColPairReach);
    ASSERT_EQ(Count("reaction"), 1);
    EXPECT_EQ(Find("reaction")->first, b);
    EXPECT_EQ(Find("reaction")->value, 0);
    EXPECT_EQ(Find("reaction")->extra, 0);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
    // The shooter at the basket: the same player is not near the play, he moves.
    Overlap();
    Stand(mate, 0.0f, 1250.0f, 0);
    ColCallLog().clear();
    Col_ReactingContact(a, b, 0, 0, COL_KIND_REACTING, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_EQ(Count("reaction"), 0);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    SetAnimFlags(mate, 0);
}

TEST_F(ColPairs, TheDefaultRulesChooseWhoStepsAround)
{
    const float need = Needed();
    // A mover keeps his line; the standing player steps round him, alone.
    SetAnimFlags(b, 1u << 4);
    Col_DefaultPairHandler(a, b, 0, 0, COL_KIND_OFFBALL, COL_KIND_MOVER, kColPairReach);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need, 1e-3f);

    // Two movers both keep their lines: the push is shared by their motion.
    Overlap();
    SetAnimFlags(a, 1u << 4);
    SetAnimFlags(b, 1u << 4);
    Col_DefaultPairHandler(a, b, 0, 0, COL_KIND_MOVER, COL_KIND_MOVER, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need * 0.5f, 1e-3f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need * 0.5f, 1e-3f);

    // A planted player gives a thousandth of the way to an off-ball player.
    Overlap();
    SetAnimFlags(a, 0);
    SetAnimFlags(b, 1u << 26);
    Col_DefaultPairHandler(a, b, 0, 0, COL_KIND_OFFBALL, COL_KIND_PLANTED, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need * 0.999f, 1e-3f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need * 0.001f, 1e-3f);

    // Only hands touching, no reach-shape touch: nobody is asked to move.
    Overlap();
    SetAnimFlags(b, 0);
    Col_DefaultPairHandler(a, b, 1u << 26, 1u << 19, COL_KIND_OFFBALL, COL_KIND_OFFBALL, kColPairJoints);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f) + Moved(b, 0.0f, 915.0f), 0.0f);

    // A player the team tactics leave alone does not step aside.
    Overlap();
    a->ai->flags |= 0x4;
    Col_DefaultPairHandler(a, b, 0, 0, COL_KIND_OFFBALL, COL_KIND_OFFBALL, kColPairReach);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);
    a->ai->flags &= ~0x4u;
}

TEST_F(ColPairs, OfTwoDribblersTheOneWithoutABallGivesWay)
{
    const float need = Needed();
    Hold(a);
    Col_TwoDribblersContact(a, b, 0, 0, COL_KIND_DRIBBLER, COL_KIND_DRIBBLER, kColPairReach);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need, 1e-3f);
    Overlap();
    Hold(b);
    Col_TwoDribblersContact(a, b, 0, 0, COL_KIND_DRIBBLER, COL_KIND_DRIBBLER, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need, 1e-3f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
}

} // namespace
