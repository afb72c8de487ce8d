// The bench reactions: seated idles and their stand-ups, the team reactions
// by their rules, and the bench leader.
#include <vector>

#include "Game/behaviours/BenchReactions.h"
#include "Game/moves/AnimMoves.h"
#include "Game/sim/SimDriver.h"
#include "behaviours/court_fixture.h"

namespace {

// The tests run the bench stacks by hand instead of playing frames, and an animation ends only
// when a test calls EndAnimation. That makes each step from one behaviour to the next visible.
class BenchReactions : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        // Set before the benches are seated, because in scene mode 13 the first bench player would
        // be treated like the others and not as leader.
        Anim_SetSceneSequenceMode(0);
        Bhv_InitBenchReactions();
        // Taken in list order, so bench[0] is the team's first bench player, the one who becomes
        // leader.
        for (SimBench* b = g_HomeTeam.firstBench; b; b = b->nextTeamBench)
            bench.push_back(b);
        ASSERT_GE(bench.size(), 4u);
    }

    // Answers null for an entity without an AI record or with an empty stack, so comparisons with
    // a descriptor simply fail.
    static const BehaviorDescriptor* Top(const SimBench* b)
    {
        const AiRecord* ai = b->ent.ai;
        return ai && ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    static int32_t Mode(const SimBench* b) { return b->ent.move->playlistMode; }
    static bool Playing(const SimBench* b) { return b->ent.move->stateFlags & kStateScripted; }
    // The animation ended: the one-shot move's bit goes.
    static void EndAnimation(SimBench* b) { b->ent.move->stateFlags &= ~kStateScripted; }

    std::vector<SimBench*> bench;
};

TEST_F(BenchReactions, TheStartSeatsBothBenchesBehindTheirLeader)
{
    EXPECT_EQ(Top(bench[0]), &g_BhvBenchListLoopDesc);
    EXPECT_EQ(g_BenchReactionData.leaders[0], bench[0]);
    EXPECT_EQ(Mode(bench[0]), 11);
    for (size_t i = 1; i < bench.size(); ++i) {
        EXPECT_EQ(Top(bench[i]), &g_BhvBenchSeatedDesc) << i;
        EXPECT_EQ(Mode(bench[i]), 1);
        // -16384 as an unsigned 16-bit angle is 49152, a quarter turn to the negative side.
        EXPECT_EQ(Anim_GetFacing(&bench[i]->ent), uint16_t(-16384));
    }
    EXPECT_EQ(g_BenchReactionData.standing[0], 0);
    // Reaction 11 again on the leader changes nothing.
    const int32_t index = bench[0]->ent.move->playlistIndex;
    Bhv_StartBenchReaction(bench[0], &g_HomeTeam, 11);
    EXPECT_EQ(bench[0]->ent.ai->stackDepth, 1);
    EXPECT_EQ(bench[0]->ent.move->playlistIndex, index);
    // In scene mode 13 the first bench player takes the reaction as all do.
    Anim_SetSceneSequenceMode(13);
    Bhv_StartTeamReaction(0, 1);
    EXPECT_EQ(Top(bench[0]), &g_BhvBenchSeatedDesc);
}

TEST_F(BenchReactions, TheLeaderLoopsThroughHisList)
{
    SimBench* b = bench[0];
    const AnimRef first = b->ent.anim->chanA.anim.Get();
    EXPECT_EQ(first, g_BenchReactionData.lists[11][0]);
    EndAnimation(b);
    // With the scripted bit gone, one run of the stack moves on to the next list entry and starts
    // its animation.
    Bhv_RunEntityStack(&b->ent);
    EXPECT_EQ(b->ent.move->playlistIndex, 1);
    EXPECT_EQ(b->ent.anim->chanA.anim.Get(), g_BenchReactionData.lists[11][1]);
    // Index 4 is the last one: the next step goes back to 0 and not to 5.
    b->ent.move->playlistIndex = 4;
    EndAnimation(b);
    Bhv_RunEntityStack(&b->ent);
    EXPECT_EQ(b->ent.move->playlistIndex, 0);
}

TEST_F(BenchReactions, AtMostThreeOfATeamStandUpOnTheirOwnAndEachSitsAgain)
{
    // The seated idles stand players up now and then; nobody's animation
    // ends here, so those up stay up.
    for (int f = 0; f < 3000; ++f) {
        for (SimBench* b : bench)
            Bhv_RunEntityStack(&b->ent);
        // Checked in every frame, as a count that went over the limit and came back would not show
        // at the end.
        ASSERT_LE(g_BenchReactionData.standing[0], kBenchMaxStanding);
    }
    int standing = 0;
    // Counted from the stacks themselves, to prove that the shared counter agrees with the players
    // who are really up.
    for (SimBench* b : bench)
        standing += Top(b) == &g_BhvBenchStandUpDesc;
    EXPECT_EQ(standing, kBenchMaxStanding);
    EXPECT_EQ(g_BenchReactionData.standing[0], kBenchMaxStanding);
    // A stand-up ends with its animation: free again, the count down by one.
    for (SimBench* b : bench)
        if (Top(b) == &g_BhvBenchStandUpDesc) {
            // Read anew for each player, since every sit-down lowers the count: 3 to 2, 2 to 1, 1
            // to 0.
            const int32_t before = g_BenchReactionData.standing[0];
            EndAnimation(b);
            Bhv_RunEntityStack(&b->ent);
            EXPECT_EQ(g_BenchReactionData.standing[0], before - 1);
            EXPECT_TRUE(b->reactionFlags & kBenchFree);
            EXPECT_EQ(Top(b), &g_BhvBenchSeatedDesc);
        }
}

TEST_F(BenchReactions, TheSeatedIdleStandsNobodyUpOnceThreeStand)
{
    // Only the counter is set and nobody is up, so this shows that the idle goes by the counter
    // and not by looking at the stacks.
    g_BenchReactionData.standing[0] = kBenchMaxStanding;
    for (int f = 0; f < 3000; ++f)
        Bhv_RunEntityStack(&bench[1]->ent);
    for (SimBench* b : bench)
        EXPECT_NE(Top(b), &g_BhvBenchStandUpDesc);
    EXPECT_EQ(g_BenchReactionData.standing[0], kBenchMaxStanding);
}

TEST_F(BenchReactions, CheersStartOnlyForSeatedPlayersAboutHalfTheTime)
{
    int cheered = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i) {
        // Reaction 1 seats him again before each try; without it a cheer from the last try would
        // still be on and block the next.
        Bhv_StartBenchReaction(bench[1], &g_HomeTeam, 1);
        Bhv_StartBenchReaction(bench[1], &g_HomeTeam, 4);
        if (Top(bench[1]) == &g_BhvBenchOneShotDesc) {
            ++cheered;
            EXPECT_EQ(Mode(bench[1]), 4);
            EXPECT_TRUE(Playing(bench[1]));
        }
    }
    // The bounds are 160 and 240 of 400 tries. For an even chance the standard deviation is 10, so
    // they lie four deviations from the expected 200.
    EXPECT_GT(cheered, tries * 4 / 10);
    EXPECT_LT(cheered, tries * 6 / 10);
    // A player in the big cheer is left alone; a standing one only stops.
    bench[2]->ent.move->playlistMode = 8;
    // Only his playlist mode was changed while his stack still says seated, so an unchanged depth
    // shows that the mode decides.
    const int32_t depth = bench[2]->ent.ai->stackDepth;
    Bhv_StartBenchReaction(bench[2], &g_HomeTeam, 2);
    EXPECT_EQ(bench[2]->ent.ai->stackDepth, depth);
    bench[2]->ent.move->playlistMode = 6;
    Bhv_StartBenchReaction(bench[2], &g_HomeTeam, 5);
    EXPECT_EQ(bench[2]->ent.ai->stackDepth, depth);
}

TEST_F(BenchReactions, TheBigCheerReturnsToTheSeatThroughTheSitDown)
{
    SimBench* b = bench[1];
    bool chained = false;
    // Whether the cheer starts is left to chance, so he is seated and asked again up to 50 times.
    for (int i = 0; i < 50 && !chained; ++i) {
        Bhv_StartBenchReaction(b, &g_HomeTeam, 1);
        Bhv_StartBenchReaction(b, &g_HomeTeam, 3);
        chained = Top(b) == &g_BhvBenchSeatReturnDesc;
    }
    ASSERT_TRUE(chained);
    EXPECT_EQ(Mode(b), 8);
    EndAnimation(b);
    Bhv_RunEntityStack(&b->ent);
    EXPECT_EQ(Top(b), &g_BhvBenchBackToSeatDesc);
    EXPECT_EQ(Mode(b), 9);
    // He is not free while sitting down. The flag returns only when mode 9 has ended and he is
    // seated.
    EXPECT_FALSE(b->reactionFlags & kBenchFree);
    EndAnimation(b);
    Bhv_RunEntityStack(&b->ent);
    EXPECT_EQ(Top(b), &g_BhvBenchSeatedDesc);
    EXPECT_TRUE(b->reactionFlags & kBenchFree);
}

TEST_F(BenchReactions, WithoutSidelineReactionsNoBenchIsSeated)
{
    // Set-up has already seated everyone, so the stacks must be emptied before a second start can
    // show that it pushes nothing.
    for (SimBench* b : bench)
        Bhv_Clear(&b->ent);
    // A global that outlives the test, so it is put back right after the call and before any
    // check.
    g_NoSidelineReactions = 1;
    Bhv_InitBenchReactions();
    g_NoSidelineReactions = 0;
    for (SimBench* b : bench)
        EXPECT_EQ(b->ent.ai->stackDepth, 0);
}

} // namespace
