// Two-actor scenes on written clips: what initialisation derives from the
// contact events, the variant choice, the partner's rate and placement, the
// single-actor draws and the end of a scene.
#include "anim/anim_fixture.h"

#include <cmath>

#include "Game/anim/AnimPairScene.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/SimDriver.h"

namespace {

// The marker kind the scenes look for; the table test expects the same 9 in both contact kind
// fields.
constexpr uint16_t kContact = 9;

// A standing clip of a second and a half that walks 10 cm a frame along z,
// turning its root by yawStep a frame, with the contact marked at t (none
// when t < 0).
KAnimClip WalkClip(float contact, int32_t yawStep = 0, int frames = 46)
{
    // Frames 0 to 45 at 30 a second make 1.5 s. A contact at 0.5 s falls on frame 15, where the
    // root has walked 150 along z.
    KAnimClip c = StillClip(frames, 30.0f);
    for (int i = 0; i < frames; ++i)
        c.root[size_t(i)] = KAnimRootKey{0.0f, 0.0f, 10.0f * float(i), yawStep * i};
    // Zero is a valid contact time and still gets a marker; only a negative value leaves it out.
    if (contact >= 0.0f)
        c.markers.push_back(KAnimMarker{contact, kContact});
    return c;
}

// Fixture that guards the global scene table and tuning, because the tests overwrite entries in
// place and initialisation writes derived values into the same table.
class PairScene : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        for (int i = 0; i < kAnimPairSceneTypes; ++i)
            saved[i] = g_AnimPairScenes[i];
        savedTuning = g_AnimPairSceneTuning;
        a.Init(0);
        b.Init(1);
        other.Init(2);
    }
    void TearDown() override
    {
        // The scene must end first: one left running would keep pointers to this fixture's
        // entities and make the next test's start be dropped.
        Anim_EndPairScene();
        for (int i = 0; i < kAnimPairSceneTypes; ++i)
            g_AnimPairScenes[i] = saved[i];
        g_AnimPairSceneTuning = savedTuning;
        AnimFixture::TearDown();
    }

    // This refers to the live state, not to a snapshot. A test that wants to compare before and
    // after has to copy it.
    static const AnimPairSceneState& State() { return *Anim_GetPairSceneState(); }

    // Scene 0's clips: variant 0 meets at 0.5 s (the partner at 0.25 s),
    // variant 1 has no contact event in the leader's clip, variant 2 marks
    // it after 5 s.
    void LoadSceneZero()
    {
        Add(597, WalkClip(0.5f));
        Add(563, WalkClip(0.25f));
        Add(759, WalkClip(-1.0f));
        Add(755, WalkClip(0.75f));
        // 181 frames last 6 s, so the marker at 5.5 s lies inside the clip and is turned down for
        // its time, not for being past the end.
        Add(1541, WalkClip(5.5f, 0, 181));
        Add(1536, WalkClip(1.0f));
        // The clips have to be loaded before initialisation, which reads their markers, joints and
        // root motion.
        Load();
        Anim_InitPairScenes();
    }

    // Position goes both to the body and through the entity call, so the two agree before a scene
    // saves or moves them. The height is left as it was.
    static void Put(TestEntity& t, float x, float z, int32_t facing)
    {
        t.body.position[0] = x;
        t.body.position[2] = z;
        Anim_SetEntityPosition(&t.e, x, z);
        Anim_SetFacing(&t.e, facing);
    }

    AnimPairSceneDef saved[kAnimPairSceneTypes];
    AnimPairSceneTuning savedTuning;
    TestEntity a, b, other;
};

TEST_F(PairScene, InitialisationTakesTheContactMomentsAndOffsetsFromTheClips)
{
    LoadSceneZero();
    const AnimPairSceneDef& d = g_AnimPairScenes[0];
    EXPECT_NEAR(d.contactTimeA[0], 0.5f, 1e-3f);
    EXPECT_NEAR(d.contactTimeB[0], 0.25f, 1e-3f);
    EXPECT_EQ(d.contactTimeA[1], 0.0f) << "no contact event counts as 0";
    EXPECT_EQ(d.contactTimeA[2], 0.0f) << "a contact after 5 s counts as 0";
    EXPECT_NEAR(d.contactTimeB[2], 1.0f, 1e-3f);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(d.startTimeA[v], 0.0f);
        EXPECT_EQ(d.startTimeB[v], 0.0f);
    }
    // The palm point (-9, 0, 0) of joint 20, plus the root's walk to the
    // contact along z; the height is the joint's.
    float joint[3];
    // The joint position leaves out the root's walk, so the expected z below adds it by hand: 0.5
    // s is 15 frames of 10, hence 150.
    Anim_GetJointPosition(d.animA[0], 20, joint, d.contactTimeA[0]);
    EXPECT_NEAR(d.contactOffsetA[0].x, joint[0] - 9.0f, 0.05f);
    EXPECT_NEAR(d.contactOffsetA[0].y, joint[1], 0.05f);
    EXPECT_NEAR(d.contactOffsetA[0].z, joint[2] + 150.0f, 0.5f);
    EXPECT_NEAR(d.contactHeightA[0], joint[1], 1e-3f);
    // The partner's contact at 0.25 s is frame 7.5, so the root is interpolated to 75. The
    // leader's joint value serves here too because both clips hold the same still pose.
    EXPECT_NEAR(d.contactOffsetB[0].z, joint[2] + 75.0f, 0.5f);
    // Fixed and single-actor entries derive nothing.
    for (int type : {9, 17, 23})
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(g_AnimPairScenes[type].contactTimeA[v], 0.0f) << type;
            EXPECT_EQ(g_AnimPairScenes[type].contactHeightA[v], 0.0f) << type;
        }
    // Initialisation also leaves the state idle, with variant 0 remembered as the last
    // single-actor draw.
    EXPECT_EQ(Anim_IsPairSceneDone(), 1u);
    EXPECT_EQ(State().lastSingleVariant, 0u);
}

TEST_F(PairScene, TheRootsTurnToTheContactTurnsTheContactPoint)
{
    // Scene 3's leader: joint 0, point (-20, 0, -20), the root turned a
    // quarter by the contact at 0.5 s (15 frames).
    Add(2105, WalkClip(0.5f, 16384 / 15));
    // The partner's clip keeps its root straight, so only the leader's contact point is turned.
    Add(2118, WalkClip(0.5f));
    Load();
    Anim_InitPairScenes();
    const AnimPairSceneDef& d = g_AnimPairScenes[3];
    // The sample covers the stretch from 0 to the contact, the same stretch the derived offset has
    // to include.
    AnimRootSample root{};
    Anim_GetRootOffset(d.animA[0], &root, 0.0f, d.contactTimeA[0]);
    // A full turn is 65536, so 15 steps of 1092 give 16380, almost a quarter. Without a real turn
    // the comparison below would also pass for code that ignored the yaw.
    ASSERT_GT(std::abs(ZkMath_Signed16(root.yaw)), 12000) << "the clip turns its root";
    ZkMatrix m{};
    Anim_GetJointMatrix(d.animA[0], 0, &m, d.contactTimeA[0]);
    // The point is a row vector times the joint matrix; the y row drops out because the point's y
    // is 0.
    const float x = -20.0f * m.m[0] - 20.0f * m.m[8] + m.m[12];
    const float z = -20.0f * m.m[2] - 20.0f * m.m[10] + m.m[14];
    const float s = ZkMath_Sin(root.yaw), c = ZkMath_Cos(root.yaw);
    // The point is turned by the root's yaw before the root's shift is added. At a quarter turn
    // the sine is about 1 and the cosine about 0, so x becomes z and z becomes minus x.
    EXPECT_NEAR(d.contactOffsetA[0].x, z * s + x * c + root.x, 1e-2f);
    EXPECT_NEAR(d.contactOffsetA[0].z, z * c - x * s + root.z, 1e-2f);
}

TEST_F(PairScene, ThePartnerMeetsTheLeadersContactPointAtTheMatchedRate)
{
    LoadSceneZero();
    // The derived values are replaced after initialisation, which would otherwise overwrite them.
    AnimPairSceneDef& d = g_AnimPairScenes[0];
    // Variant 0 has the closest heights for two players of one size.
    d.contactHeightA[0] = 100.0f, d.contactHeightB[0] = 101.0f;
    // The gap of variant 0 is 1. The nearest other pairings, such as 150 against 130 or 120
    // against 100, are 20 apart, so the choice is clear.
    d.contactHeightA[1] = 150.0f, d.contactHeightB[1] = 120.0f;
    d.contactHeightA[2] = 80.0f, d.contactHeightB[2] = 130.0f;
    d.contactOffsetA[0] = {10.0f, 90.0f, 40.0f};
    d.contactOffsetB[0] = {-5.0f, 80.0f, 30.0f};
    // At scale 1 the heights and offsets written above count unchanged.
    a.e.scale = 1.0f;
    b.e.scale = 1.0f;
    Put(a, 100.0f, 200.0f, 16384);
    Put(b, -300.0f, 400.0f, 0);
    a.body.position[1] = 5.0f;
    Anim_StartPairScene(0, &a.e, &b.e);

    ASSERT_EQ(Anim_IsPairSceneRunning(), 1);
    EXPECT_EQ(State().animA, d.animA[0]);
    EXPECT_EQ(State().animB, d.animB[0]);
    // The partner has 0.25 s of clip to play while the leader plays 0.5 s, so half speed brings
    // both to the contact together.
    EXPECT_NEAR(State().rateB, 0.25f / 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(State().contactTimeB, d.contactTimeB[0]);
    // A faces a quarter turn: his offset (10, 40) turns to (50, 30); B's
    // (-5, 30) by a quarter and a half turn to (-30, -5).
    const float turnA[2] = {40.0f * 1.0f + 10.0f * 0.0f, 40.0f * 0.0f - 10.0f * 1.0f};
    const float turnB[2] = {30.0f * -1.0f + -5.0f * 0.0f, 30.0f * 0.0f - -5.0f * -1.0f};
    // The turned offsets are (40, -10) and (-30, -5). The leader's contact point lies at (140,
    // 190), and the partner's own offset takes him back from it to (110, 185).
    EXPECT_NEAR(b.body.position[0], 100.0f + turnA[0] + turnB[0], 1e-3f);
    EXPECT_NEAR(b.body.position[2], 200.0f + turnA[1] + turnB[1], 1e-3f);
    // The sum is the leader's facing, a half turn to face him, and the entry's yaw offset of
    // another half turn. 81920 wraps to 16384 in 16 bits.
    EXPECT_EQ(Anim_GetFacing(&b.e), uint16_t(16384 + 32768 + 32768));
    // The saved values are those from before the placement; the return at the end of the scene
    // depends on them.
    EXPECT_FLOAT_EQ(State().savedPositionB[0], -300.0f);
    EXPECT_FLOAT_EQ(State().savedPositionB[2], 400.0f);
    EXPECT_EQ(State().savedFacingB, 0);
    EXPECT_EQ(Anim_IsInPairScene(&a.e), 1);
    EXPECT_EQ(Anim_IsInPairScene(&b.e), 1);
    EXPECT_EQ(Anim_IsInPairScene(&other.e), 0);
    EXPECT_EQ(Anim_GetPairSceneActorA(), &a.e);
    EXPECT_EQ(Anim_GetPairSceneActorB(), &b.e);
}

TEST_F(PairScene, VariantsFollowTheScaledContactHeights)
{
    LoadSceneZero();
    AnimPairSceneDef& d = g_AnimPairScenes[0];
    // With equal heights on both sides, only the actors' scales decide which pair fits.
    d.contactHeightA[0] = 100.0f, d.contactHeightA[1] = 120.0f, d.contactHeightA[2] = 140.0f;
    d.contactHeightB[0] = 100.0f, d.contactHeightB[1] = 120.0f, d.contactHeightB[2] = 140.0f;
    struct Case {
        float scaleA, scaleB;
        int va, vb;
    } cases[] = {
        {1.0f, 1.0f, 0, 0},          // equal gaps: the first pair found keeps it
        {1.2f, 1.0f, 0, 1},          // 120 against 120
        {1.0f, 1.4f, 2, 0},          // 140 against 140
    };
    // At scale 1.2 the leader's heights become 120, 144 and 168, and his first matches the
    // partner's second exactly. At 1.4 the partner's first becomes 140 and matches the leader's
    // third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleA * 10 + c.scaleB);
        a.e.scale = c.scaleA;
        b.e.scale = c.scaleB;
        Anim_StartPairScene(0, &a.e, &b.e);
        EXPECT_EQ(State().animA, d.animA[c.va]);
        EXPECT_EQ(State().animB, d.animB[c.vb]);
        // Without this the next start would be dropped, and the checks would see the previous
        // pair.
        Anim_EndPairScene();
    }
}

TEST_F(PairScene, AMissingContactEventLeavesThePartnerAtHisOwnPace)
{
    LoadSceneZero();
    AnimPairSceneDef& d = g_AnimPairScenes[0];
    // Only variant 1 (no event in the leader's clip) is near in height.
    d.contactHeightA[0] = 0.0f, d.contactHeightA[1] = 100.0f, d.contactHeightA[2] = 0.0f;
    // The pair of variants 1 has a gap of 0; the other pairings are at least 100 apart.
    d.contactHeightB[0] = 500.0f, d.contactHeightB[1] = 100.0f, d.contactHeightB[2] = 500.0f;
    Anim_StartPairScene(0, &a.e, &b.e);
    ASSERT_EQ(State().animA, d.animA[1]);
    // The leader's contact time is 0 here, so dividing 0.75 by it would give infinity. The rate
    // has to fall back to 1.
    EXPECT_EQ(State().rateB, 1.0f);
    EXPECT_TRUE(std::isfinite(State().rateB));
}

TEST_F(PairScene, AStartWhileASceneRunsIsDropped)
{
    LoadSceneZero();
    Anim_StartPairScene(0, &a.e, &b.e);
    // A copy, since the state behind State() would change along with a start that wrongly went
    // through.
    const AnimPairSceneState before = State();
    Put(other, 50.0f, 50.0f, 0);
    // Both kinds of start are tried, one with a partner and one without. The first also names the
    // running leader as partner, so a missing check would move him.
    Anim_StartPairScene(17, &other.e, &a.e);
    Anim_StartPairScene(9, &other.e, nullptr);
    EXPECT_EQ(State().type, 0);
    EXPECT_EQ(State().actorA, &a.e);
    EXPECT_EQ(State().actorB, &b.e);
    EXPECT_EQ(State().animA, before.animA);
    EXPECT_FLOAT_EQ(other.body.position[0], 50.0f);
}

TEST_F(PairScene, AFixedDistanceScenePlacesThePartnerAlongTheLeadersFacing)
{
    Load();
    Anim_InitPairScenes();
    struct Case {
        int type;
        float distance;
        int32_t yaw, facing;
    } cases[] = {{17, 120.0f, 0, 0}, {18, 230.0f, 0, 0}, {19, 230.0f, -17203, -26117}};
    // The distance runs along the leader's facing plus the entry's yaw. For scene 17 that is an
    // eighth of a turn, so the partner lands near (94.85, 104.85).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Put(a, 10.0f, 20.0f, 8192);
        Put(b, 0.0f, 0.0f, 0);
        Anim_StartPairScene(c.type, &a.e, &b.e);
        // For scene 19 this is 8192 - 17203 = -9011; negative angles wrap like the others.
        const int32_t way = 8192 + c.yaw;
        EXPECT_NEAR(b.body.position[0], 10.0f + c.distance * ZkMath_Sin(way), 1e-2f);
        EXPECT_NEAR(b.body.position[2], 20.0f + c.distance * ZkMath_Cos(way), 1e-2f);
        // The facing offset is separate from the yaw that picks the direction. For scene 19 the
        // sum is 8192 + 32768 - 26117 = 14843.
        EXPECT_EQ(Anim_GetFacing(&b.e), uint16_t(8192 + 32768 + c.facing));
        EXPECT_EQ(State().rateB, 1.0f);
        Anim_EndPairScene();
    }
}

TEST_F(PairScene, SingleActorScenesNeverRepeatTheLastVariant)
{
    Load();
    Anim_InitPairScenes();
    ZkRandom_Seed(&g_GameRandom, 11);
    // Zero matches what initialisation remembers, so even the first draw is checked against it.
    uint32_t last = 0;
    int seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        // Alternating the types shows that the memory is shared: a variant drawn for scene 22 is
        // barred from the following draw for scene 9.
        const int type = i % 2 ? 9 : 22;   // three variants and two, one memory
        Anim_StartPairScene(type, &a.e, nullptr);
        ASSERT_EQ(Anim_IsPairSceneRunning(), 1);
        EXPECT_EQ(State().actorB, nullptr);
        // The missing partner counts as finished from the start, so the leader's report alone ends
        // the scene.
        EXPECT_EQ(State().finishedB, 1u);
        const uint32_t v = State().lastSingleVariant;
        EXPECT_NE(v, last) << "scene " << i;
        EXPECT_EQ(State().animA, g_AnimPairScenes[type].animA[v]);
        if (type == 9)
            ++seen[v];
        last = v;
        Anim_OnPairSceneActorDone(&a.e);
        ASSERT_EQ(Anim_IsPairSceneDone(), 1u);
    }
    EXPECT_GT(seen[0] + seen[1] + seen[2], 0);
    // Scene 23 draws from its first two; a one-variant scene plays its only one.
    for (int i = 0; i < 20; ++i) {
        Anim_StartPairScene(23, &a.e, nullptr);
        // The entry holds a third animation, but its variant count is 2, and the count bounds the
        // draw.
        EXPECT_LT(State().lastSingleVariant, 2u);
        Anim_EndPairScene();
        Anim_StartPairScene(12, &a.e, nullptr);
        // With one variant there is no other to switch to, so the rule against repeats cannot
        // apply here.
        EXPECT_EQ(State().animA, g_AnimPairScenes[12].animA[0]);
        Anim_EndPairScene();
    }
}

TEST_F(PairScene, TheFirstSingleActorSceneAfterInitialisationSkipsVariantZero)
{
    Load();
    for (uint32_t seed = 1; seed < 40; ++seed) {
        // Initialisation runs again for each seed to set the memory back to 0. Otherwise the later
        // seeds would be tested against the draw before them.
        Anim_InitPairScenes();
        ZkRandom_Seed(&g_GameRandom, seed);
        Anim_StartPairScene(10, &a.e, nullptr);
        EXPECT_NE(State().lastSingleVariant, 0u) << seed;
        Anim_EndPairScene();
    }
}

TEST_F(PairScene, TheSceneEndsWhenBothActorsAreDoneAndPutsThePartnerBack)
{
    LoadSceneZero();
    // The flag is global and may be left set by an earlier scene, so it is cleared before it can
    // serve as evidence.
    g_CameraSceneEnded = 0;
    Put(a, 0.0f, 0.0f, 0);
    Put(b, 300.0f, -200.0f, 1000);
    b.body.motion.heightOffset = 40.0f;
    Anim_StartPairScene(0, &a.e, &b.e);
    // Proves that the start moved the partner; without it the return checked below would pass even
    // if nothing had happened.
    ASSERT_NE(b.body.position[0], 300.0f);
    // A report from an entity outside the scene must not count towards the end.
    Anim_OnPairSceneActorDone(&other.e);
    Anim_OnPairSceneActorDone(&b.e);
    EXPECT_EQ(Anim_IsPairSceneRunning(), 1) << "only the partner is done";
    EXPECT_EQ(g_CameraSceneEnded, 0);
    // The second report closes the scene, tells the camera and puts the partner back, in the same
    // call.
    Anim_OnPairSceneActorDone(&a.e);
    EXPECT_EQ(Anim_IsPairSceneDone(), 1u);
    EXPECT_EQ(g_CameraSceneEnded, 1);
    EXPECT_FLOAT_EQ(b.body.position[0], 300.0f);
    EXPECT_FLOAT_EQ(b.body.position[2], -200.0f);
    EXPECT_EQ(Anim_GetFacing(&b.e), 1000);
    // The height offset is cleared rather than returned to the 40 it had before the scene.
    EXPECT_EQ(b.body.motion.heightOffset, 0.0f);
    EXPECT_EQ(Anim_IsInPairScene(&a.e), 0);

    // A move that ends after the scene changes nothing.
    Put(b, 10.0f, 10.0f, 0);
    // The saved place is still (300, -200). A late report that restored again would pull the
    // partner out of his new position.
    Anim_OnPairSceneActorDone(&b.e);
    EXPECT_FLOAT_EQ(b.body.position[0], 10.0f);
}

TEST_F(PairScene, PartnersAreRestoredOnlyWhereTheEntryAsks)
{
    LoadSceneZero();
    struct Case {
        int type;
        int32_t pregame;
        bool back;
    } cases[] = {
        {0, 0, true}, {1, 0, false}, {1, 1, true}, {18, 0, false}, {17, 0, true},
    };
    // The pregame flag belongs to the game, outside what the fixture saves, so the test puts it
    // back itself.
    const int32_t savedPregame = g_PregameSeqActive;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.pregame);
        g_PregameSeqActive = c.pregame;
        Put(a, 0.0f, 0.0f, 0);
        Put(b, 500.0f, 500.0f, 0);
        Anim_StartPairScene(c.type, &a.e, &b.e);
        // Without a move at the start, a partner who stayed put would look restored.
        ASSERT_NE(b.body.position[0], 500.0f);
        Anim_OnPairSceneActorDone(&a.e);
        Anim_OnPairSceneActorDone(&b.e);
        // The exact comparison holds because the saved 500 is written back, not computed. Scene 1
        // appears twice, since its return depends on the pregame flag.
        EXPECT_EQ(b.body.position[0] == 500.0f, c.back);
    }
    g_PregameSeqActive = savedPregame;
}

TEST_F(PairScene, EndingASceneForcesItDoneWithoutRestoring)
{
    LoadSceneZero();
    Put(b, 500.0f, 500.0f, 0);
    Anim_StartPairScene(0, &a.e, &b.e);
    // The placed position is the reference: a forced end leaves the partner there and not at his
    // saved 500.
    const float placed = b.body.position[0];
    Anim_EndPairScene();
    EXPECT_EQ(Anim_IsPairSceneDone(), 1u);
    EXPECT_EQ(State().finishedA, 1u);
    EXPECT_EQ(State().finishedB, 1u);
    EXPECT_FLOAT_EQ(b.body.position[0], placed);
}

TEST_F(PairScene, TheRepeatFlagStartsTheSceneAgainWithTheSameActors)
{
    LoadSceneZero();
    // The flag is part of the tuning that TearDown puts back, so it does not reach other tests.
    g_AnimPairSceneTuning.repeatScene = 1;
    Anim_StartPairScene(0, &a.e, &b.e);
    Anim_OnPairSceneActorDone(&a.e);
    Anim_OnPairSceneActorDone(&b.e);
    EXPECT_EQ(Anim_IsPairSceneRunning(), 1);
    EXPECT_EQ(State().actorA, &a.e);
    EXPECT_EQ(State().actorB, &b.e);
    // The finished marks must be cleared on the repeat, or the new run would count as over at
    // once.
    EXPECT_EQ(State().finishedA, 0u);
}

TEST_F(PairScene, TheTableHoldsTheShippedScenes)
{
    struct Row {
        int type;
        int a0, b0;
        uint32_t mode, variants, jointA, jointB;
        int32_t yaw;
        uint32_t restore, pregameOnly, immediate;
    } rows[] = {
        {0, 597, 563, 1, 3, 20, 20, 32768, 1, 0, 0},   {1, 60, 57, 1, 3, 20, 20, 0, 1, 1, 0},
        {3, 2105, 2118, 1, 1, 0, 27, 32768, 1, 0, 0},  {5, 1428, 1445, 1, 3, 20, 20, 0, 1, 0, 0},
        {7, 364, 1598, 1, 1, 11, 11, 0, 1, 0, 0},      {14, 143, 133, 1, 2, 27, 20, 0, 1, 1, 0},
        {15, 523, 539, 1, 1, 20, 20, -1438, 1, 0, 1},  {16, 1237, 1226, 1, 1, 20, 20, -782, 1, 0, 1},
        {19, 1197, 1183, 0, 1, 0, 0, -17203, 0, 0, 0}, {23, 1743, -1, 0, 2, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const AnimPairSceneDef& d = g_AnimPairScenes[r.type];
        EXPECT_EQ(d.animA[0], Anim_Ref(r.a0));
        // A negative number in the row stands for an entry without a partner animation.
        EXPECT_EQ(d.animB[0], r.b0 < 0 ? nullptr : Anim_Ref(r.b0));
        EXPECT_EQ(d.placementMode, r.mode);
        EXPECT_EQ(d.variantCount, r.variants);
        EXPECT_EQ(d.contactJointA, r.jointA);
        EXPECT_EQ(d.contactJointB, r.jointB);
        EXPECT_EQ(d.yawOffset, r.yaw);
        EXPECT_EQ(d.restorePartner, r.restore);
        EXPECT_EQ(d.restoreInPregameOnly, r.pregameOnly);
        EXPECT_EQ(d.immediateStart, r.immediate);
        EXPECT_EQ(d.contactKindA, 9u);
        EXPECT_EQ(d.contactKindB, 9u);
    }
    EXPECT_EQ(g_AnimPairScenes[7].setPartnerHeight, 1u);
    EXPECT_EQ(g_AnimPairScenes[5].partnerDistance, 230.0f);
    EXPECT_EQ(g_AnimPairScenes[17].partnerDistance, 120.0f);
    // The third animation is stored although the variant count of 2 keeps it out of the draw.
    EXPECT_EQ(g_AnimPairScenes[23].animA[2], Anim_Ref(2088));
    EXPECT_EQ(Anim_GetTunnelPointCount(), 4);
    float p[3];
    Anim_GetTunnelPoint(p, 1, 3);
    EXPECT_EQ(p[0], 3091.0f);
    EXPECT_EQ(p[2], 3790.0f);
    // The array still holds the previous point, with 3091 as its x, so the 0 shows that an index
    // out of range is answered with a written zero.
    Anim_GetTunnelPoint(p, 2, 0);
    EXPECT_EQ(p[0], 0.0f) << "no third tunnel";
}

} // namespace
