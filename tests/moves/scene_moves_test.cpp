// The stoppage and scene moves: the first-layer hold, the idle claims, the
// wait chooser, the whistle reaction's lists, rates and hold.
#include <algorithm>

#include "Game/moves/SceneMoves.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "moves/small_moves_fixture.h"

namespace {

// Plays the stoppage moves on one entity with short synthetic clips and checks which animation
// each picks, at what rate and how long it holds. A test sets the situation (clip playing, ball,
// last fouler, mood), starts the move, then compares the playing animation with the game's own
// tables. Idle claims, the stoppage hold, the last fouler and the offence are global, so set-up
// and tear-down put them back between tests. An entity has to be freed before it starts a second
// move, since a locked one is refused.
constexpr int kFirstLayer = 920;
constexpr int kPostUpStand = 921;    // standing, animation property 26
constexpr int kRun = 922;            // a running loop at 541.79 cm/s

class SceneMoves : public SmallMoves {
protected:
    // Every animation the tables name gets a clip, so any draw can be played. Their 0.5 s length
    // and 400 cm/s root speed come back as the ease duration and the divisor of the start rate in
    // the running test.
    void AddTestClips() override
    {
        Add(kFirstLayer, Still(1.0f));
        Add(kPostUpStand, Still(1.0f, {}, (1u << 26) | kAnimPropStanding));
        Add(kRun, Running(1.0f, locomotion_clips::kPace, 1u << 8, kKAnimLoops));
        // Skips entries of zero or less and numbers already added, so one that stands in several
        // tables keeps its first clip.
        auto add = [&](int32_t a) {
            if (a > 0 && !clips.clips.count(a))
                Add(a, Running(0.5f, 400.0f));
        };
        for (const MoveAnimList& l : g_WhistleReactionLists)
            for (int i = 0; i < l.count; ++i)
                add(l.animations[i]);
        for (int32_t a : g_IdleVariationAnims)
            add(a);
        for (int32_t a : g_WaitVariationAnims)
            add(a);
        for (int32_t a : g_WaitVariationAnimsShort)
            add(a);
    }

    // The hold is switched on here because the reaction moves stay in their idle only while it
    // lasts; a test that wants the end of the move clears it itself.
    void SetUp() override
    {
        SmallMoves::SetUp();
        Mvs_ResetIdleVariationClaims();
        Mvs_ResetIdleVariationClaimsB();
        Mvs_SetStoppageHold(1);
        g_LastFouler = nullptr;
    }

    void TearDown() override
    {
        Mvs_SetStoppageHold(0);
        g_LastFouler = nullptr;
        SmallMoves::TearDown();
    }

    static bool InList(int list, AnimRef ref)
    {
        const MoveAnimList& l = g_WhistleReactionLists[list];
        return std::any_of(l.animations, l.animations + l.count,
                           [&](int32_t a) { return Anim_Ref(a) == ref; });
    }

    // Unlocks before the switch to the default move. It leaves scriptedAnim as it was, so the
    // choosers still see the last variation; tests that want a fresh choice clear that field too.
    static void Free(SimEntity* who)
    {
        Mvs_SetLocked(who->move, false);
        Mvs_SwitchToDefaultMove(who);
    }

    // Reads the move's raw parameter words as the reaction's, which holds only while the whistle
    // reaction is the entity's move.
    const WhistleReactionParams* P() const
    {
        return reinterpret_cast<const WhistleReactionParams*>(e->move->params.words);
    }
};

TEST_F(SceneMoves, AFirstLayerAnimationWithoutTheSceneBitIsLetGoAtOnce)
{
    e->move->stateFlags &= ~kMoveFlagScene;
    Mvs_StartFirstLayerAnim(e, Anim_Ref(kFirstLayer), 1.0f);
    EXPECT_EQ(e->move->descriptor, &g_FirstLayerAnimMove);
    EXPECT_EQ(Playing(e), kFirstLayer);
    EXPECT_TRUE(Locked(e));
    // The update is called by hand, so the unlock is seen to come from this one call and not from
    // the clip running out.
    Mvs_ScriptedAnimUpdateFunction(e);
    EXPECT_FALSE(Locked(e));
    // With the bit set it holds.
    Free(e);
    e->move->stateFlags |= kMoveFlagScene;
    Mvs_StartFirstLayerAnim(e, Anim_Ref(kFirstLayer), 1.0f);
    Steps(10);
    EXPECT_TRUE(Locked(e));
    EXPECT_EQ(e->move->descriptor, &g_FirstLayerAnimMove);
}

TEST_F(SceneMoves, AClaimedFirstIdleSendsOthersToEntriesTwoToSeven)
{
    SimEntity* other = &Team(g_HomeTeam)[1]->ent;
    Mvs_StartIdleVariation(other, 0);
    ASSERT_EQ(Playing(other), g_IdleVariationAnims[0]);
    EXPECT_EQ(Mvs_IsInIdleVariation(other), 1);
    EXPECT_TRUE(other->move->stateFlags & kMoveFlagScene);
    // Twenty rounds, because the substitute for the claimed entry varies. The search ends before
    // index 8, so entries 2 to 7 pass, while 0 and 1 fail.
    for (int i = 0; i < 20; ++i) {
        Free(e);
        Mvs_StartIdleVariation(e, 0);
        const int32_t n = Playing(e);
        EXPECT_TRUE(std::find(g_IdleVariationAnims + 2, g_IdleVariationAnims + 8, n) != g_IdleVariationAnims + 8) << n;
    }
    // The second family has claims of its own.
    Free(e);
    // Entry 0 is still to be had here although the other player holds entry 0 of the first family.
    // Mvs_IsInIdleVariation does not count this family.
    Mvs_StartIdleVariationB(e, 0);
    EXPECT_EQ(Playing(e), g_IdleVariationAnimsB[0]);
    EXPECT_EQ(Mvs_IsInIdleVariation(e), 0);
    // The claim goes with the end of the claimer's variation.
    Mvs_FinishMove(other);
    Free(e);
    // With the last animation forgotten, getting entry 0 again rests on the freed claim alone.
    e->move->scriptedAnim = nullptr;
    Mvs_StartIdleVariation(e, 0);
    EXPECT_EQ(Playing(e), g_IdleVariationAnims[0]);
}

TEST_F(SceneMoves, AnIdleAlreadyPlayingMovesOnToTheNextEntry)
{
    Mvs_StartIdleVariation(e, 3);
    EXPECT_EQ(Playing(e), g_IdleVariationAnims[3]);
    Free(e);
    // The same entry is asked for while scriptedAnim still names it, so 3 becomes 4.
    Mvs_StartIdleVariation(e, 3);
    EXPECT_EQ(Playing(e), g_IdleVariationAnims[4]);
    EXPECT_EQ(Mvs_GetLastIdleVariation(), Anim_Ref(g_IdleVariationAnims[4]));
}

TEST_F(SceneMoves, TheWaitChooserMovesOnFromTheLastWaitVariationOverTheWholeTable)
{
    struct Case {
        int shortTable;
        int n;
        const int32_t* table;
    };
    // Runs through seeds until the last entry has been drawn, and for the table of six also entry
    // 2. With six entries a draw of 2 gives 3 and a draw of 5 wraps to 0; with three, a draw of 2
    // wraps to 0.
    for (Case c : {Case{0, 6, g_WaitVariationAnims}, Case{1, 3, g_WaitVariationAnimsShort}}) {
        bool wrapped = false, pastTwo = false;
        for (uint32_t seed = 1; seed < 200 && !(wrapped && (pastTwo || c.n == 3)); ++seed) {
            // The entity plays the last wait variation...
            Free(e);
            Mvs_StartWaitVariation(e, c.shortTable);
            ASSERT_EQ(Mvs_GetLastWaitVariation(), e->move->scriptedAnim);
            // ...so the next choice moves on by one from the draw.
            ZkRandom_Seed(&g_GameRandom, seed);
            const int drawn = int(PeekNext() % uint64_t(c.n));
            Free(e);
            Mvs_StartWaitVariation(e, c.shortTable);
            const int expected = (drawn + 1) % c.n;
            EXPECT_EQ(Playing(e), c.table[expected]) << drawn;
            wrapped |= drawn == c.n - 1;
            pastTwo |= drawn == 2;
        }
        EXPECT_TRUE(wrapped);
    }
    // An entity playing something else takes the draw as it is.
    Free(e);
    e->move->scriptedAnim = nullptr;
    const int drawn = int(PeekNext() % 6u);
    Mvs_StartWaitVariation(e, 0);
    EXPECT_EQ(Playing(e), g_WaitVariationAnims[drawn]);
    EXPECT_EQ(Mvs_IsInIdleVariation(e), 1);
}

TEST_F(SceneMoves, TheWhistleReactionListFollowsSituationAndMood)
{
    struct Case {
        bool holder;
        bool postUp;
        bool fouler;
        int32_t mood;
        int list;
    };
    // Columns are holder, post-up, fouler, mood and expected list. The foul moves mood -1 from
    // list 5 to 4, and a holder with mood 0 gets list 17 whether he posts up or not.
    const Case cases[] = {
        {false, false, false, 0, 7},  {false, false, false, 1, 6},  {false, false, false, -1, 5},
        {false, false, true, -1, 4},  {false, true, false, 0, 0},   {false, true, false, -1, 1},
        {false, true, false, 1, 2},   {true, false, false, 0, 17},  {true, false, false, 1, 13},
        {true, false, false, -1, 15}, {true, true, false, 0, 17},
    };
    // The fouler is known by his roster record.
    static PlayerRecord record;
    // A failed ASSERT leaves the test at once; the destructor still gives the player his own
    // record back.
    struct Restore {
        SimPlayer* who;
        PlayerRecord* record;
        ~Restore() { who->record = record; }
    } restore{p, p->record};
    p->record = &record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Free(e);
        // The ball is taken away first in every round, so a holder case does not leak into the
        // next one.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        if (c.holder)
            Sim_AttachBall(g_SimBall, p);
        e->move->stateFlags &= ~kStateBallLeft;
        // Post-up is told by the clip being played, through its animation property 26, so the clip
        // has to run before the reaction starts.
        Play(e, c.postUp ? kPostUpStand : kFirstLayer);
        g_LastFouler = c.fouler ? p->record : nullptr;
        ASSERT_EQ(Mvs_StartWhistleReaction(e, c.mood), 1);
        EXPECT_EQ(Mvs_IsInWhistleReaction(e), 1);
        EXPECT_TRUE(InList(c.list, Mvs_GetWhistleReactionAnim()));
        EXPECT_TRUE(InList(c.list, e->anim->chanA.anim.Get()));
        // Standing: a rate of 0.9 to 1.1 and no easing.
        EXPECT_GE(P()->startRate, 0.9f);
        EXPECT_LE(P()->startRate, 1.1f);
        EXPECT_EQ(P()->easeFlag, 0);
    }
    // The fouler of the defence.
    Free(e);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    g_LastFouler = p->record;
    // With the other team on offence the same fouler and mood give list 3 instead of 4.
    g_OffenseTeam = &g_AwayTeam;
    Mvs_StartWhistleReaction(e, -1);
    EXPECT_TRUE(InList(3, Mvs_GetWhistleReactionAnim()));
    g_OffenseTeam = &g_HomeTeam;
}

TEST_F(SceneMoves, ARunningPlayerEasesFromHisPaceToTheAnimationsOwn)
{
    Play(e, kRun);
    // Dates the run a second back, so the reaction meets a run under way and not one begun this
    // instant.
    e->move->moveStartTime = g_SimTime - 1.0f;
    ASSERT_EQ(Mvs_StartWhistleReaction(e, 0), 1);
    EXPECT_TRUE(InList(9, Mvs_GetWhistleReactionAnim()));
    EXPECT_EQ(P()->easeFlag, 1);
    EXPECT_NEAR(P()->easeDuration, 0.5f, 1e-4f);
    // The start rate matches the clip's 400 cm/s to his pace, kept within 0.75 to 1.5. At scale 1
    // that is 541.79 / 400 = 1.354; at scale 1.2 it would be 1.625 and is cut to 1.5.
    const float rate = std::min(1.5f, std::max(0.75f, e->scale * locomotion_clips::kPace / 400.0f));
    EXPECT_NEAR(P()->startRate, rate, 0.02f);
    Step();
    // Called once more after the step so that the rate belongs to the clip time read next.
    Mvs_WhistleReactionUpdateFunction(e);
    const float t = e->anim->chanA.time;
    const float u = t / 0.5f;
    const float r = P()->startRate;
    // A smooth step from the start rate to 1: at u = 0.5 the weight is 2 * 0.25 = 0.5, so 1.354
    // has come down to 1.177.
    EXPECT_NEAR(e->anim->chanA.rate, r - (r - 1.0f) * (3.0f - 2.0f * u) * u * u, 1e-3f);
    // Near the sideline the list of the edge.
    Free(e);
    PutAt(e, 700.0f, 0.0f, 0.0f, 0);
    Play(e, kRun);
    e->move->moveStartTime = g_SimTime - 1.0f;
    Mvs_StartWhistleReaction(e, 1);
    EXPECT_TRUE(InList(24, Mvs_GetWhistleReactionAnim()));
}

TEST_F(SceneMoves, TheWhistleReactionIdlesUntilTheStoppageHoldEnds)
{
    ASSERT_EQ(Mvs_StartWhistleReaction(e, 0), 1);
    float t = 0.0f;
    // List 7's test clips last half a second; the three-second limit only keeps a reaction that
    // never moves on from hanging the test.
    while (InList(7, e->anim->chanA.anim.Get()) && t < 3.0f) {
        Step();
        t += kDt;
    }
    // The idle of list 28 follows inside the same move, which stays locked for as long as the hold
    // is on.
    EXPECT_TRUE(InList(28, e->anim->chanA.anim.Get()));
    EXPECT_EQ(Mvs_IsInWhistleReaction(e), 1);
    EXPECT_TRUE(Locked(e));
    Mvs_SetStoppageHold(0);
    Step();
    Step();
    EXPECT_EQ(Mvs_IsInWhistleReaction(e), 0);
    // A refused start (locked) changes nothing.
    Mvs_SetStoppageHold(1);
    Mvs_StartWhistleReaction(e, 0);
    Mvs_SetLocked(e->move, true);
    const MoveDescriptor* d = e->move->descriptor;
    EXPECT_EQ(Mvs_StartWhistleReaction(e, 0), 0);
    EXPECT_EQ(e->move->descriptor, d);
}

// The stoppage's names for the reaction: the walk to the restart spot is the
// reaction of the side's mood, and the restart mode is its hold.
TEST_F(SceneMoves, TheWalkToTheRestartSpotIsTheWhistleReactionOfTheSidesMood)
{
    Mvs_SetRestartMode(0);
    EXPECT_EQ(Mvs_IsStoppageHold(), 0);
    EXPECT_EQ(Mvs_IsRestartFlagSet(), 0);
    // Any non-zero mode counts as a hold: 5 is stored but both queries answer 1.
    Mvs_SetRestartMode(5);
    EXPECT_EQ(Mvs_IsStoppageHold(), 1);
    EXPECT_EQ(Mvs_IsRestartFlagSet(), 1);

    // Mood -1 of a standing non-holder who committed no foul: list 5.
    Free(e);
    if (g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    Play(e, kFirstLayer);
    EXPECT_EQ(Mvs_IsWalkingToRestartSpot(e), 0);
    ASSERT_NE(Mvs_StartWalkToRestartSpot(e, -1, 0), 0);
    EXPECT_EQ(Mvs_IsWalkingToRestartSpot(e), 1);
    EXPECT_TRUE(InList(5, Mvs_GetWhistleReactionAnim()));
    Step();
    EXPECT_TRUE(Locked(e));
    // Mode 0 ends the hold, and the walk is over within two steps, as with the reaction itself.
    Mvs_SetRestartMode(0);
    Step();
    Step();
    EXPECT_EQ(Mvs_IsWalkingToRestartSpot(e), 0);
}

} // namespace
