// Reaction sequences after fouls and baskets, and the defender's gesture.
#include "Game/data/RosterData.h"
#include "Game/moves/Gesture.h"
#include "Game/moves/ReactionMoves.h"
#include "Game/sim/Referees.h"
#include "moves/small_moves_fixture.h"

namespace {

// Drives the reaction codes 87 to 90 and the gesture through a small court fixture and checks
// which row, clip and move result. The fixture gives the clips named by the reaction tables one
// short length, so a sequence can be timed in fractions of a second. Row choice hangs on the
// shared random generator, so a test that expects a given row seeds it immediately before the
// request. Reactions lock the player, so tests unlock him before forcing the default move.
constexpr float kLength = 0.5f;

class ReactionMoves : public SmallMoves {
protected:
    void AddTestClips() override
    {
        // Rows can share animations and leave slots at 0, so zeros and ids already added are
        // skipped.
        auto addRows = [&](const ReactionRow* rows, int n) {
            for (int i = 0; i < n; ++i)
                for (int32_t a : rows[i].anims)
                    if (a && !clips.clips.count(a))
                        Add(a, Still(kLength));
        };
        addRows(g_FoulReactionRows, 9);
        addRows(g_QuickReactionRows, 2);
        addRows(g_SingleReactionRows, 1);
        addRows(g_BasketReactionRows, 9);
        Add(1090, Still(kLength));
        for (int a : {1984, 1985, 1330, 1331, 1750, 1751, 407, 406})
            Add(a, Still(kLength));
    }

    void SetUp() override
    {
        SmallMoves::SetUp();
        // Gesture counts outlive a single test; without the reset the first rows expected below
        // would depend on which tests ran earlier.
        Mvs_ResetGestureCounts();
        e->control->port = -1;
    }

    void TearDown() override
    {
        e->control->port = -1;
        SmallMoves::TearDown();
    }

    // Seeds the generator so that the next draw picks row k of n.
    static void SeedForRow(uint32_t k, uint32_t n)
    {
        // Tries seeds until the peeked value modulo n is k, and leaves the generator on that seed.
        // Any draw between this call and the reaction would shift the row.
        for (uint32_t seed = 1; seed < 1000; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            if (uint32_t(PeekNext()) % n == k)
                return;
        }
        FAIL() << "no seed";
    }

    // Asks for the code and steps once: the move system switches into it.
    void React(int32_t code)
    {
        // The request stays standing after the step, so a test that follows the sequence to its
        // end withdraws it with code 0.
        Request(e, code);
        Step();
    }

    // The parameter words belong to whichever move is running; read them this way only while a
    // reaction is.
    const ReactionStepParams* P() const { return reinterpret_cast<const ReactionStepParams*>(e->move->params.words); }
};

TEST_F(ReactionMoves, TheOneRowTableStillTakesADraw)
{
    const ZkRandom after = RandomAfter(1);
    Request(e, 89);
    // Switching directly, without a step, keeps other draws out of the generator comparison.
    Mvs_SwitchMove(e, &g_SingleReactionMove);
    EXPECT_TRUE(SameRandom(after, g_GameRandom));
    EXPECT_EQ(Playing(e), 1902);
    EXPECT_EQ(P()->row.Get(), &g_SingleReactionRows[0]);
    EXPECT_TRUE(Locked(e));
    EXPECT_TRUE(e->move->stateFlags & kStateReactionHold);
    EXPECT_EQ(Mvs_IsInReactionMove(e), 1);
    EXPECT_EQ(Mvs_IsInEmoteMove(e), 1);
}

TEST_F(ReactionMoves, EachCodeDrawsItsRowUniformly)
{
    struct Case {
        int32_t code;
        const MoveDescriptor* move;
        const ReactionRow* rows;
        uint32_t n;
    };
    const Case cases[] = {{87, &g_FoulReactionMove, g_FoulReactionRows, 9},
                          {88, &g_QuickReactionMove, g_QuickReactionRows, 2},
                          {90, &g_BasketReactionMove, g_BasketReactionRows, 9}};
    for (const Case& c : cases)
        for (uint32_t k = 0; k < c.n; ++k) {
            // Code 87 with row 3 shows as 8703 in a failure.
            SCOPED_TRACE(c.code * 100 + int(k));
            Mvs_SetLocked(e->move, false);
            Mvs_SwitchToDefaultMove(e);
            SeedForRow(k, c.n);
            React(c.code);
            EXPECT_EQ(e->move->descriptor, c.move);
            EXPECT_EQ(P()->row.Get(), &c.rows[k]);
            EXPECT_EQ(Playing(e), c.rows[k].anims[0]);
            Request(e, 0);
        }
}

TEST_F(ReactionMoves, ATwoAnimationRowPlaysBothThenTheRequestedMove)
{
    SeedForRow(0, 9);   // 220 then 724
    React(87);
    EXPECT_EQ(Playing(e), 220);
    Request(e, 0);
    float t = 0.0f;
    // The time limit turns a clip that never ends into a failed check instead of a hang.
    while (Playing(e) == 220 && t < 2.0f) {
        Step();
        t += kDt;
    }
    EXPECT_EQ(Playing(e), 724);
    EXPECT_EQ(e->move->descriptor, &g_FoulReactionMove);
    EXPECT_EQ(P()->step, 1);
    EXPECT_LT(RunWhile(e, &g_FoulReactionMove, 2.0f), 1.0f);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
    EXPECT_EQ(Mvs_IsInReactionMove(e), 0);
}

TEST_F(ReactionMoves, AUserLeavesCodes89And90AtOnceExceptWhileAWhistleIsPending)
{
    e->control->port = 0;
    for (int32_t code : {89, 90}) {
        SCOPED_TRACE(code);
        g_SimGameState = kGameStateLive;
        Mvs_SetLocked(e->move, false);
        Mvs_SwitchToDefaultMove(e);
        React(code);
        // The single step inside React both enters and leaves the reaction, so no lock may remain.
        EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
        EXPECT_FALSE(Locked(e));
        g_SimGameState = kGameStateWhistle;
        React(code);
        EXPECT_EQ(Mvs_IsInReactionMove(e), 1);
        // Play resuming lets him go.
        g_SimGameState = kGameStateInbound;
        Step();
        EXPECT_EQ(Mvs_IsInReactionMove(e), 0);
        Request(e, 0);
    }
    // A request still asking for a reaction while he leaves does not loop.
    e->control->callback = nullptr;
    g_SimGameState = kGameStateLive;
    Mvs_SetLocked(e->move, false);
    Mvs_SwitchToDefaultMove(e);
    React(89);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
}

TEST_F(ReactionMoves, RosterPlayer183StartsWith1090ThenTheDrawnRow)
{
    // A roster record of his own for the test.
    static PlayerRecord special;
    // The record is static, so it is blanked before use.
    special = PlayerRecord{};
    special.id = 183;
    struct Restore {
        SimPlayer* who;
        PlayerRecord* record;
        // Puts the real record back on any exit from the test, so the player does not keep
        // pointing at the test's record.
        ~Restore() { who->record = record; }
    } restore{p, p->record};
    p->record = &special;
    SeedForRow(5, 9);   // 2210 then 2207
    React(90);
    EXPECT_EQ(Playing(e), 1090);
    Request(e, 0);
    float t = 0.0f;
    while (Playing(e) == 1090 && t < 2.0f) {
        Step();
        t += kDt;
    }
    // 1090 takes the place of the row's first animation: row 5 holds 2210 then 2207, so 2210 is
    // skipped and 2207 follows.
    EXPECT_EQ(Playing(e), 2207);
    // Codes 87 and 88 do not know him.
    Mvs_SetLocked(e->move, false);
    Mvs_SwitchToDefaultMove(e);
    SeedForRow(6, 9);
    React(87);
    EXPECT_EQ(Playing(e), g_FoulReactionRows[6].anims[0]);
}

TEST_F(ReactionMoves, ClearingTheHoldBitEndsTheReaction)
{
    React(88);
    Request(e, 0);
    ASSERT_EQ(Mvs_IsInReactionMove(e), 1);
    // The 0.5 s clip has barely begun, so the cleared bit, not the clip's end, is what stops the
    // move.
    Mvs_ClearTransientFlags(e->move);
    Step();
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Locked(e));
}

TEST_F(ReactionMoves, OnlyOneGestureOnTheCourtAtATime)
{
    SimEntity* other = &Team(g_AwayTeam)[0]->ent;
    EXPECT_EQ(Mvs_StartGesture(e, 0), 1);
    EXPECT_EQ(Mvs_IsGestureRunning(), 1);
    EXPECT_EQ(Playing(e), 1985);
    EXPECT_TRUE(Locked(e));
    // The refused start leaves the other player's move alone and uses up no row: variant 1 still
    // begins with 1984 below.
    EXPECT_EQ(Mvs_StartGesture(other, 1), 0);
    EXPECT_NE(other->move->descriptor, &g_DefenderGestureMove);
    EXPECT_LT(RunWhile(e, &g_DefenderGestureMove, 2.0f), 1.0f);
    EXPECT_EQ(Mvs_IsGestureRunning(), 0);
    // Variant 1 plays its first row; the next of a variant its next row.
    EXPECT_EQ(Mvs_StartGesture(other, 1), 1);
    EXPECT_EQ(Playing(other), 1984);
    Mvs_FinishMove(other);
    EXPECT_EQ(Mvs_IsGestureRunning(), 0);
    Mvs_SetLocked(e->move, false);
    // Rows advance per variant, not per player: variant 0 goes from 1985 to 1330 although variant
    // 1 ran in between.
    EXPECT_EQ(Mvs_StartGesture(e, 0), 1);
    EXPECT_EQ(Playing(e), 1330);
}

TEST_F(ReactionMoves, TheNearestOpponentInViewIgnoresThoseBehind)
{
    std::vector<SimPlayer*> them = Team(g_AwayTeam);
    PutAt(e, 0.0f, 0.0f, 0.0f, 0);
    // Parks the opponents at least 1500 away, so only the two moved next can be nearest.
    for (size_t i = 0; i < them.size(); ++i)
        PutAt(&them[i]->ent, 1500.0f, 0.0f, 100.0f * float(i), 0);
    PutAt(&them[0]->ent, 0.0f, 0.0f, -100.0f, 0);   // close, behind him
    PutAt(&them[1]->ent, 50.0f, 0.0f, 300.0f, 0);   // in front
    // Facing 0 looks along positive z. The man behind is 100 away and the one in front about 304,
    // so distance alone would pick the wrong one.
    EXPECT_EQ(Mvs_FindNearestOpponentInView(e), &them[1]->ent);
    EXPECT_EQ(Mvs_FindNearestOpponentInView(g_SimBenchList ? &g_SimBenchList->ent : nullptr), nullptr);
}

} // namespace
