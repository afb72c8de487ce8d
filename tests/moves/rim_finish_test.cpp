// Layups and dunks: the search's rules by rating, defenders and height, the
// approach solver, the strip at the rim, and a finish played to the basket.
#include "moves/finish_fixture.h"

#include "Game/core/zkmem.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Referees.h"

namespace {

class RimFinish : public FinishGame {
protected:
    void SetUp() override
    {
        FinishGame::SetUp();
        Playing(player, 2042);
        d = float(Phy_GetTeamDirection(player->team));
    }

    struct Found {
        int count = 0;
        int kinds[4] = {};
    };

    Found Search(int layups, int dunks)
    {
        RimFinishCandidate c[kRimFinishCandidates];
        Found f;
        Mvs_FindRimFinishAnim(&player->ent, layups, dunks, c, &f.count);
        for (int i = 0; i < f.count; ++i)
            f.kinds[c[i].kind]++;
        return f;
    }

    // Stands the player at a distance and bearing from the basket, facing it
    // turned by the offset.
    void At(float distance, int32_t bearing, int32_t offset)
    {
        const float x = distance * ZkMath_Sin(bearing), z = d * 1272.54f - d * distance * ZkMath_Cos(bearing);
        Alone(player, x, z);
        Anim_SetFacing(&player->ent, Anim_GetFacing(&player->ent) + offset);
        Mvs_BuildJointMatrices();
    }

    // A spot where a jogging strong dunker finds a dunk and a standing
    // finish row holds him too.
    bool FindCloseDunkSpot()
    {
        // The test's locomotion clips all run at class 8: mark a jog (class 7),
        // which the dunks and the standing layups both serve.
        Playing(player, 1019);
        player->ent.anim->properties = (player->ent.anim->properties & ~kAnimPropRunning) | (1u << 7);
        for (float dist = 70.0f; dist <= 400.0f; dist += 15.0f)
            for (int32_t b = -16384; b <= 16384; b += 2048)
                for (int32_t off : {0, 1000, -1000, 2000, -2000}) {
                    At(dist, b, off);
                    Ratings(player, 60, 74, 20, 0);
                    if (Search(1, 1).kinds[FINISHKIND_DUNK] == 0)
                        continue;
                    RimFinishCandidate c;
                    if (Mvs_FindStandingFinish(&player->ent, &c))
                        return true;
                }
        return false;
    }

    float d = 1.0f;
};

TEST_F(RimFinish, AStrongDunkerIsOfferedOnlyDunks)
{
    Ratings(player, 80, 90, 20, 0);
    At(390.0f, 0, 0);
    const Found f = Search(1, 1);
    ASSERT_GT(f.kinds[FINISHKIND_DUNK], 0);
    EXPECT_EQ(f.count, f.kinds[FINISHKIND_DUNK]);
}

TEST_F(RimFinish, BelowSeventyFiveTheStandingFinishJoinsTheDunksAndLayupsWaitForNoDunk)
{
    ASSERT_TRUE(FindCloseDunkSpot());
    Ratings(player, 60, 90, 20, 0);
    Found f = Search(1, 1);
    EXPECT_EQ(f.kinds[FINISHKIND_STANDING_LAYUP] + f.kinds[FINISHKIND_STANDING_DUNK], 0);
    Ratings(player, 60, 74, 20, 0);
    f = Search(1, 1);
    EXPECT_GT(f.kinds[FINISHKIND_DUNK], 0);
    EXPECT_EQ(f.kinds[FINISHKIND_STANDING_LAYUP] + f.kinds[FINISHKIND_STANDING_DUNK], 1);
    EXPECT_EQ(f.kinds[FINISHKIND_LAYUP], 0);
}

TEST_F(RimFinish, ADefenderInFrontLeavesOnlyTheStandingFinish)
{
    ASSERT_TRUE(FindCloseDunkSpot());
    Ratings(player, 60, 74, 20, 0);
    const float* p = player->ent.body->position;
    // One defender a metre in front, toward the basket.
    const float dz = d * 1272.54f - p[2], dx = -p[0], len = std::hypot(dx, dz);
    SimPlayer* o = Away(0);
    Face(o, p[0] + dx / len * 60.0f, p[2] + dz / len * 60.0f, 0);
    ASSERT_EQ(Mvs_CountDefendersInFront(&player->ent, nullptr), 1);
    const Found f = Search(1, 1);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(f.kinds[FINISHKIND_STANDING_LAYUP] + f.kinds[FINISHKIND_STANDING_DUNK], 1);
}

TEST_F(RimFinish, ARatingBelowEveryRowFindsNoDunkButTheLayupsThen)
{
    Ratings(player, 80, 30, 20, 0);
    At(390.0f, 0, 0);
    EXPECT_EQ(Search(0, 1).kinds[FINISHKIND_DUNK], 0);
    At(500.0f, 0, 0);
    EXPECT_GT(Search(1, 1).kinds[FINISHKIND_LAYUP], 0);
}

TEST_F(RimFinish, TheStripChanceFallsWithContactAndWithTheDunker)
{
    struct Case {
        float contact;
        int dunk;
        float chance;
    };
    for (const Case& c : {Case{0.45f, 90, 0.3125f}, Case{0.45f, 80, 0.5f}, Case{0.45f, 100, 0.125f},
                          Case{0.45f, 120, 0.125f}, Case{0.0f, 60, 0.05f}, Case{2.3f, 70, 1.0f}, Case{5.0f, 70, 1.0f},
                          Case{0.8f, 70, 0.55f}})
        EXPECT_NEAR(Mvs_GetDunkStripChance(c.contact, c.dunk), c.chance, 1e-5f) << c.contact << " " << c.dunk;
}

TEST_F(RimFinish, HeightClassesComeFromWholeInches)
{
    struct Case {
        int inches, standing;
        uint32_t mask;
    };
    for (const Case& c : {Case{72, 0, FINISHMASK_SMALL}, Case{73, 0, FINISHMASK_MEDIUM}, Case{80, 0, FINISHMASK_MEDIUM},
                          Case{81, 0, FINISHMASK_TALL}, Case{72, 1, FINISHMASK_SMALL}, Case{79, 1, FINISHMASK_MEDIUM},
                          Case{80, 1, FINISHMASK_TALL}})
        EXPECT_EQ(Mvs_GetFinishHeightClass(c.inches, c.standing), c.mask) << c.inches << " " << c.standing;
}

TEST_F(RimFinish, AnArcHoldsFromItsLowEndUpToItsHighEnd)
{
    EXPECT_TRUE(Mvs_ArcHolds(-32768, 32768, 12345));
    EXPECT_TRUE(Mvs_ArcHolds(-1000, 1000, -1000));
    EXPECT_FALSE(Mvs_ArcHolds(-1000, 1000, 1000));
    EXPECT_TRUE(Mvs_ArcHolds(30000, -30000, 32767));
    EXPECT_FALSE(Mvs_ArcHolds(30000, -30000, 0));
}

TEST_F(RimFinish, TheSolverClampsTheStretchButKeepsARowWithAPositiveRoot)
{
    Alone(player, 0.0f, 0.0f);
    FinishGeometry g{};
    g.takeOffPos[2] = 100.0f;
    g.releaseOffset[2] = 50.0f;
    g.takeOffTime = 0.5f;
    g.releaseDelay = 0.25f;
    g.landDelay = 0.4f;
    FinishApproach a;
    const float far[3] = {0.0f, 300.0f, 400.0f};   // s = 6
    EXPECT_EQ(Mvs_SolveFinishApproach(&player->ent, nullptr, 0, far, &g, &a), 1);
    EXPECT_FLOAT_EQ(a.stretch, 1.8f);
    EXPECT_NEAR(a.riseVelocity[2], 50.0f * 5.0f / 0.25f, 0.5f);
    EXPECT_NEAR(a.riseVelocity[1], 300.0f / 0.25f, 0.01f);
    EXPECT_NEAR(a.fallVelocity, -300.0f / 0.4f, 0.01f);
    const float behind[3] = {0.0f, 300.0f, 50.0f};   // no positive root
    EXPECT_EQ(Mvs_SolveFinishApproach(&player->ent, nullptr, 0, behind, &g, &a), 0);
    g.releaseDelay = -1.0f;
    EXPECT_EQ(Mvs_SolveFinishApproach(&player->ent, nullptr, 0, far, &g, &a), 0);
    EXPECT_FLOAT_EQ(a.stretch, 1.0f);
}

TEST_F(RimFinish, WithoutAFinishTheDriverTakesAJumpShot)
{
    Ratings(player, 0, 0, 0, 0);
    Alone(player, 0.0f, 0.0f);
    ASSERT_EQ(Mvs_StartLayupOrDunk(&player->ent), 1);
    EXPECT_EQ(player->ent.move->descriptor, &g_JumpShotMove);
}

TEST_F(RimFinish, ADunkTakesOffReleasesAtTheRimAndEnds)
{
    Ratings(player, 80, 90, 20, 0);
    At(390.0f, 0, 0);
    ASSERT_EQ(Mvs_StartDunkAttempt(&player->ent), 1);
    ASSERT_EQ(player->ent.move->descriptor, &g_DunkAttemptMove);
    EXPECT_TRUE(player->ent.anim->properties & (1u << 14));
    bool tookOff = false;
    float releaseHeight = 0.0f, releaseDistance = 0.0f;
    for (int i = 0; i < 150 && player->ent.move->descriptor == &g_DunkAttemptMove; ++i) {
        const bool held = g_SimBall->holder == &player->ent;
        Step();
        tookOff |= (player->ent.move->stateFlags & kStateShotLock) != 0;
        if (held && g_SimBall->holder != &player->ent) {
            const float* b = g_SimBall->physics->position;
            releaseHeight = b[1];
            releaseDistance = std::hypot(b[0], b[2] - d * 1272.54f);
        }
    }
    EXPECT_TRUE(tookOff);
    EXPECT_NE(g_SimBall->holder, &player->ent);
    EXPECT_GT(releaseHeight, 250.0f);
    EXPECT_LT(releaseDistance, 120.0f);
    EXPECT_NE(player->ent.move->descriptor, &g_DunkAttemptMove);
    EXPECT_FALSE(player->ent.move->stateFlags & (kStateShotLock | kStateShotRecord));
}

// At the whistle or at the inbound a finish asked for plays no finish: he
// goes back to running. The move's block still holds an earlier move's words
// (a jump shot's, or the fill of a start without parameters), and a pass
// window read from them locked him again in every update, so he ran on in
// the move for ever while the inbound waited for him.
TEST_F(RimFinish, AFinishAskedForAgainAtTheWhistleOrInboundLeavesHimFreeToMove)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t passRequest;   // the word the earlier move left, over the fill
    };
    const Case cases[] = {{"whistle, a jump shot asked for a pass", kGameStateWhistle, 22},
                          {"inbound, a jump shot asked for a pass", kGameStateInbound, 22},
                          {"whistle, the fill", kGameStateWhistle, 0x4E4E4E4E},
                          {"inbound, the fill", kGameStateInbound, 0x4E4E4E4E}};
    SimEntity* e = &player->ent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mvs_SetLocked(e->move, false);
        Mvs_SwitchToDefaultMove(e);
        At(390.0f, 0, 0);
        // The ball went up with his shot.
        Sim_DetachBall(g_SimBall, kBallStateLoose);
        ZkMem_Set(&e->move->params, kMoveParamFill, sizeof e->move->params);
        Mvs_GetShotParams(e->move)->passRequest = c.passRequest;
        g_SimGameState = c.state;
        // The move step of the frame the finish is asked for.
        e->control->requestedState = 9;
        Mvs_UpdateEntityMove(e);
        Steps(5);
        EXPECT_NE(e->move->descriptor, &g_RimFinishMove);
        EXPECT_FALSE(Mvs_IsLocked(e->move));
        // Nothing of the stale words is handed on as a pass he asks for.
        EXPECT_EQ(e->control->requestedState, 0);
    }
    g_SimGameState = kGameStateLive;
}

} // namespace
