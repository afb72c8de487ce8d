/*
 * Checks the two-channel animation state: how channels start, blend, lock together, advance, loop
 * and end, and how states are handed out to entities. The tests start animations on one entity,
 * advance it by chosen amounts of time and inspect the state plus what two callbacks recorded.
 * Those callbacks share file-level variables that the fixture clears before each test. Clips have
 * to be added before the set is loaded, and the entity is initialised after that. The last part
 * links entities into the global lists and runs the pool's initialisation and per-frame update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/anim_fixture.h"
#include "Game/sim/SimTimer.h"

namespace {

using kanim_test::RampClip;

struct EndCall {
    int32_t number;
    int a, b;
};
// The callbacks are plain functions without a context argument, so their results and settings live
// at file level.
std::vector<EndCall> s_ends;
// What the end callback does besides recording: nothing, restart a number,
// or the layer's own end.
int s_restartWith = -1;
bool s_layerEnd = false;

// The call is recorded before anything is restarted. The layer's own end takes precedence over a
// restart number, and both get the same a and b, so just the channels that ended are started
// again.
void RecordEnd(SimEntity* e, AnimRef ref, int a, int b)
{
    s_ends.push_back({KAnim_GetNumber(ref), a, b});
    if (s_layerEnd)
        Anim_OnAnimEnd(e, ref, a, b);
    else if (s_restartWith >= 0)
        Anim_SetChannels(e->anim, Anim_Ref(s_restartWith), a, b, 0.0f, 1.0f);
}

float s_rootZ = 0.0f;
int s_rootCalls = 0;
// One call comes per sub-step, so the count shows how a frame was split and the sum shows that no
// distance was lost at a wrap.
void SumRoot(SimEntity*, AnimRootSample* r)
{
    s_rootZ += r->z;
    ++s_rootCalls;
}

class Layer : public AnimFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The resets keep a restart number or a recorded end from
        // leaking into the next test.
        AnimFixture::SetUp();
        s_ends.clear();
        s_restartWith = -1;
        s_layerEnd = false;
        s_rootZ = 0.0f;
        s_rootCalls = 0;
    }

    void Advance(float dt) { Anim_AdvanceState(ent.e.anim, &ent.e, SumRoot, RecordEnd, dt); }
    // The pointer is fetched anew at each use and is valid once the entity has been initialised.
    AnimState* S() { return ent.e.anim; }

    // 100: one second, not looping (11 frames); 101: one second, looping, its
    // root 100 cm forward; 102: a ramp of other rotations; 103: a blend-in
    // marker at 0.3 s; 104: looping with two strides.
    void LoadSet()
    {
        // Eleven frames at 10 per second span ten intervals, hence the duration of one second.
        Add(100, StillClip(11, 10.0f));
        KAnimClip loop = StillClip(11, 10.0f, kKAnimLoops);
        // Frame i has height i and forward distance 10 x i, so half a second in, at frame 5, the
        // root is 5 high and 50 forward.
        for (int i = 0; i < 11; ++i)
            loop.root[size_t(i)] = {0.0f, float(i), 10.0f * float(i), 0};
        Add(101, loop);
        Add(102, RampClip(11, 10.0f, 300));
        // The marker time is in 1/2048 s: 614 / 2048 = 0.2998 s.
        Add(103, WithMarkers(StillClip(11, 10.0f), {{0.0f, 17, 614}}));
        KAnimClip strides = loop;
        strides.strideCount = 2;
        strides.strideAmplitude = 10.0f;
        Add(104, strides);
        Load();
        // Initialising comes after the load because a new state begins on the standing animation
        // and takes its properties.
        ent.Init(0);
    }

    TestEntity ent;
};

TEST_F(Layer, AFreshStateStandsLockedWithTheStandingProperties)
{
    KAnimClip stand = kanim_test::StandClip();
    // With every property bit set in the clip, the merged word shows exactly which bits the masks
    // let through.
    stand.properties = 0xFFFFFFFFu;
    Add(kAnimStand, stand);
    // Passing false keeps the fixture from adding its own standing clip beside the one above.
    Load(false);
    AnimState* s = Anim_InitState(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->chanA.anim.Get(), ANM_STAND);
    EXPECT_EQ(s->chanB.anim.Get(), ANM_STAND);
    EXPECT_EQ(s->chanA.rate, 1.0f);
    EXPECT_EQ(s->flags, kAnimStateLocked);
    // The masks split the joints without overlap: channel A has bits 9 to 28 and channel B bits 0
    // to 8. An overlap would pose a joint twice and a gap would leave it unposed.
    EXPECT_EQ(s->maskA, 0x1FFFFE00u);
    EXPECT_EQ(s->maskB, 0x1FFu);
    EXPECT_EQ(s->properties, 0x1B90C00u | 0x44003FFu | 0x3CA6F000u);
    // These pointers lead into the state itself, which is why a state cannot be copied byte by
    // byte.
    EXPECT_EQ(s->pose.Get(), s->poseJoints);
    EXPECT_EQ(s->chanA.first.buffer.Get(), s->blend1);
    EXPECT_EQ(s->chanB.second.buffer.Get(), s->blend2);
    EXPECT_NEAR(s->headingCos, 1.0f, 1e-4f);   // the library's table cosine
    ExpectQuatNear(s->poseJoints[20], AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    // Valid indices run from 0 to kAnimStatePool - 1, and one outside gives null.
    EXPECT_EQ(Anim_InitState(kAnimStatePool), nullptr);
    EXPECT_EQ(Anim_InitState(-1), nullptr);
}

TEST_F(Layer, AFrameEndingAtTheEndRunsTheEndCallbackOnceAndTheAnimationHolds)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.0f, 1.0f);
    // Steps of 0.25 are exact in binary, so the fourth one lands on 1.0 precisely. The end must be
    // met in that frame and not in the one after.
    for (int i = 0; i < 3; ++i)
        Advance(0.25f);
    EXPECT_TRUE(s_ends.empty());
    Advance(0.25f);
    ASSERT_EQ(s_ends.size(), 1u);
    EXPECT_EQ(s_ends[0].number, 100);
    EXPECT_EQ(s_ends[0].a, 1);
    EXPECT_EQ(s_ends[0].b, 1);
    EXPECT_FLOAT_EQ(S()->chanA.time, 1.0f);
    // Nobody replaced it: it holds its last frame and ends no more.
    for (int i = 0; i < 5; ++i)
        Advance(0.25f);
    EXPECT_EQ(s_ends.size(), 1u);
    // The held flag is what stops the end from being reported again in each later frame.
    EXPECT_TRUE(S()->flags & kAnimStateHeldA);
    // A new start plays again.
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.5f, 1.0f);
    EXPECT_FALSE(S()->flags & (kAnimStateHeldA | kAnimStateHeldB));
    Advance(0.5f);
    EXPECT_EQ(s_ends.size(), 2u);
}

TEST_F(Layer, WhatAnEndStartsUsesTheRestOfTheFrame)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.75f, 1.0f);
    // The end comes after 0.25 s of the 0.3 s frame. The callback starts animation 101 at 0 within
    // the same call, and the remaining 0.05 s is spent on it.
    s_restartWith = 101;
    Advance(0.3f);
    ASSERT_EQ(s_ends.size(), 1u);
    EXPECT_EQ(KAnim_GetNumber(S()->chanA.anim), 101);
    EXPECT_NEAR(S()->chanA.time, 0.05f, 1e-6f);
    EXPECT_NEAR(S()->chanB.time, 0.05f, 1e-6f);
}

TEST_F(Layer, AFrameOfNoTimeOnlyMeetsTheBoundariesAtTheCurrentTime)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.5f, 1.0f);
    Advance(0.0f);
    EXPECT_TRUE(s_ends.empty());
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 1.0f, 1.0f);
    // The time already equals the duration, so the end is due although no time passes. At 0.5
    // above there was no boundary to meet.
    Advance(0.0f);
    EXPECT_EQ(s_ends.size(), 1u);
    EXPECT_FLOAT_EQ(S()->chanA.time, 1.0f);
}

TEST_F(Layer, ALoopWrapsInSubStepsAndItsRootMotionRunsOn)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(101), 1, 1, 0.0f, 1.0f);
    // The layer's own end handler performs the wrap. Without it a loop would hold at its end like
    // any other animation.
    s_layerEnd = true;
    // The frame splits into 1 + 1 + 0.5 s, which gives two ends, three root calls and 100 + 100 +
    // 50 cm forward.
    Advance(2.5f);
    EXPECT_EQ(s_ends.size(), 2u);
    EXPECT_NEAR(S()->chanA.time, 0.5f, 1e-5f);
    EXPECT_NEAR(s_rootZ, 250.0f, 0.02f);   // turned by the table cosine of 0
    EXPECT_EQ(s_rootCalls, 3);
    EXPECT_NEAR(S()->rootHeight, 5.0f, 1e-4f);
}

TEST_F(Layer, AStartBlendsFromThePoseOverASixthOfASecond)
{
    LoadSet();
    Anim_Start(&ent.e, Anim_Ref(102), 1, 1, 0.0f, kAnimBlendTime, 1.0f);
    EXPECT_EQ(S()->flags & (kAnimStateBlendingA | kAnimStateBlendingB | kAnimStateLocked),
              kAnimStateBlendingA | kAnimStateBlendingB | kAnimStateLocked);
    // The blend aims at the pose the animation will have when the blend ends, not at its pose of
    // the moment, so the target is sampled at the blend time.
    AnimQuat target[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(102), kPlayerAllJoints, nullptr, target, kAnimBlendTime);
    Advance(kAnimBlendTime / 2.0f);
    EXPECT_NEAR(S()->chanA.blendWeight, 0.5f, 1e-5f);
    // Half way by the smoothstep weight, componentwise from the standing pose.
    for (int j : {0, 8, 9, 28})
        ExpectQuatNear(S()->poseJoints[j],
                       AnimQuat{(1.0f + target[j].w) * 0.5f, target[j].x * 0.5f, target[j].y * 0.5f,
                                target[j].z * 0.5f},
                       2e-5f);
    Advance(kAnimBlendTime / 4.0f);
    // The weight is 3t² - 2t³ with t = 0.75: 1.6875 - 0.84375 = 0.84375.
    EXPECT_NEAR(S()->chanB.blendWeight, 0.84375f, 1e-5f);
    // Past the blend's end the channel poses its key frames, blended
    // componentwise (the root rotations are close): 0.175 s is 3/4 of the way
    // from key frame 1 to key frame 2.
    Advance(0.05f);
    EXPECT_FALSE(S()->flags & (kAnimStateBlendingA | kAnimStateBlendingB));
    EXPECT_NEAR(S()->chanA.time, 0.175f, 1e-6f);
    for (int j : {0, 28}) {
        // In a ramp clip the angle at key frame k for joint j is (k + 1) x (j + 1) x step. Joint 0
        // thus goes from 600 at key frame 1 to 900 at key frame 2.
        const AnimQuat k1 = Anim_DecodeRotation(KAnimWriter_PackRotation(kanim_test::RotX(2 * (j + 1) * 300)));
        const AnimQuat k2 = Anim_DecodeRotation(KAnimWriter_PackRotation(kanim_test::RotX(3 * (j + 1) * 300)));
        ExpectQuatNear(S()->poseJoints[j],
                       AnimQuat{k1.w * 0.25f + k2.w * 0.75f, k1.x * 0.25f + k2.x * 0.75f, k1.y * 0.25f + k2.y * 0.75f,
                                k1.z * 0.25f + k2.z * 0.75f},
                       1e-4f);
    }
}

TEST_F(Layer, StartingOneChannelUnlocksAndStartingBothLocks)
{
    LoadSet();
    // A start on one channel leaves the other on its old animation. The two no longer share a
    // time, so the lock must go.
    Anim_Start(&ent.e, Anim_Ref(102), 1, 0, 0.0f, 0.1f, 1.0f);
    EXPECT_FALSE(S()->flags & kAnimStateLocked);
    EXPECT_EQ(KAnim_GetNumber(S()->chanB.anim), kAnimStand);
    Anim_Start(&ent.e, Anim_Ref(100), 1, 1, 0.0f, 0.1f, 1.0f);
    EXPECT_TRUE(S()->flags & kAnimStateLocked);
    Anim_SetChannels(S(), Anim_Ref(102), 0, 1, 0.0f, 1.0f);
    EXPECT_TRUE(S()->flags & kAnimStateLocked);   // a hard cut of one channel leaves the lock
}

TEST_F(Layer, AResynchronisedChannelLocksWhenTheLongerBlendEnds)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.0f, 1.0f);
    // Channel B leaves the lock with a blend of its own, half a second long, so that there is
    // something for channel A to follow.
    Anim_Start(&ent.e, Anim_Ref(102), 0, 1, 0.0f, 0.5f, 1.0f);
    Advance(0.05f);
    // Channel A follows B; B's blend has 0.45 s left, more than A's sixth.
    Anim_Start(&ent.e, nullptr, 1, 0, -1.0f, 0.0f, 0.0f);
    // A null animation with a negative start time means taking over what the other channel plays,
    // including its time, so both run in step from here on.
    EXPECT_EQ(KAnim_GetNumber(S()->chanA.anim), 102);
    EXPECT_FLOAT_EQ(S()->chanA.time, S()->chanB.time);
    EXPECT_TRUE(S()->flags & kAnimStateLockAfterB);
    EXPECT_FALSE(S()->flags & kAnimStateLockAfterA);
    EXPECT_NEAR(S()->chanA.blendLength, kAnimBlendTime, 1e-6f);
    // This ends channel A's blend while B still has about 0.28 s to go. Locking now would cut B's
    // blend short.
    Advance(kAnimBlendTime);
    EXPECT_FALSE(S()->flags & kAnimStateBlendingA);
    EXPECT_FALSE(S()->flags & kAnimStateLocked);
    Advance(0.3f);
    EXPECT_TRUE(S()->flags & kAnimStateLocked);
    EXPECT_FALSE(S()->flags & kAnimStateLockAfterB);
    // Channel A joined at 0.05 s and has run through both advances since, so no time is lost when
    // the lock sets in.
    EXPECT_NEAR(S()->chanA.time, 0.05f + kAnimBlendTime + 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(S()->chanB.time, S()->chanA.time);

    // With the other blend shorter the lock comes at the end of its own.
    Anim_Start(&ent.e, Anim_Ref(100), 0, 1, 0.0f, 0.1f, 1.0f);
    Anim_Start(&ent.e, nullptr, 1, 0, -1.0f, 0.0f, 0.0f);
    // Here B's 0.1 s blend is shorter than A's sixth of a second, so the lock waits for A instead.
    EXPECT_TRUE(S()->flags & kAnimStateLockAfterA);
    Advance(0.2f);
    EXPECT_TRUE(S()->flags & kAnimStateLocked);
}

TEST_F(Layer, StartBlendedTakesTheBlendInMarkerOrStartsAutomatically)
{
    LoadSet();
    // In the flags, 1 and 2 choose the channels and 8 keeps the given start time, so 11 means both
    // channels without the automatic start. The last case starts at 0.25 s because a still stride
    // has phase 0.5 and the clip has two strides in one second.
    struct Case {
        int number;
        uint32_t flags;
        float start;
        float time;       // the channel time it starts at
        float blend;
    } cases[] = {
        {100, 3, 0.7f, 0.0f, kAnimBlendTime},      // no marker 17: automatic, 0 for no loop
        {103, 3, 0.1f, 614.0f / 2048.0f, kAnimBlendTime},   // before the marker: from the marker
        {103, 3, 0.5f, 0.0f, kAnimBlendTime},      // after it: automatic
        {103, 11, 0.5f, 0.5f, kAnimBlendTime},     // the start time holds
        {104, 3, 0.0f, 0.25f, kAnimBlendTime},     // a loop in phase with a still stride
    };
    for (const Case& c : cases) {
        // The trace number joins both values, so animation 103 with flags 11 reads as 10311.
        SCOPED_TRACE(c.number * 100 + int(c.flags));
        Anim_StartBlended(&ent.e, Anim_Ref(c.number), c.flags, c.start, 1.0f);
        EXPECT_EQ(KAnim_GetNumber(S()->chanA.anim), c.number);
        EXPECT_NEAR(S()->chanA.time, c.time, 1e-6f);
        EXPECT_NEAR(S()->chanB.blendLength, c.blend, 1e-6f);
    }
    // Bit 2: channel A follows B.
    Anim_SetChannels(S(), Anim_Ref(102), 0, 1, 0.4f, 2.0f);
    // The animation and rate passed here are ignored. Channel A takes 102, the time 0.4 and the
    // rate 2 from channel B.
    Anim_StartBlended(&ent.e, Anim_Ref(100), 1 | 4, 0.0f, 1.0f);
    EXPECT_EQ(KAnim_GetNumber(S()->chanA.anim), 102);
    EXPECT_FLOAT_EQ(S()->chanA.time, 0.4f);
    EXPECT_FLOAT_EQ(S()->chanA.rate, 2.0f);
}

TEST_F(Layer, ALoopStartsInPhaseWithTheStride)
{
    LoadSet();
    // The strides have an amplitude of 10, so a = 5 is half of it and gives half of a quarter
    // cycle, 0.125. A negative b mirrors that to 0.5 - 0.125 = 0.375. At a = 20 the ratio stops at
    // 1 and gives 0.25, and with both values 0 the phase is 0.5.
    struct Case {
        float a, b, phase;
    } cases[] = {{5, 1, 0.125f}, {5, -1, 0.375f}, {-5, -1, 0.625f}, {-5, 1, 0.875f}, {20, 1, 0.25f}, {0, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ent.body.stridePhase[0] = c.a;
        ent.body.stridePhase[1] = c.b;
        // The 9 is a value the call has to overwrite, so the check for 0 below proves that the
        // output is written.
        float out = 9.0f;
        // Duration 1 s and two strides.
        EXPECT_FLOAT_EQ(Anim_MatchLoopPhase(&ent.e, nullptr, Anim_Ref(104), &out, 0.0f), c.phase / 2.0f);
        EXPECT_EQ(out, 0.0f);
    }
    // The output pointer may be null. A clip without strides or without a loop has no phase to
    // match and starts at 0.
    EXPECT_EQ(Anim_MatchLoopPhase(&ent.e, nullptr, Anim_Ref(101), nullptr, 0.0f), 0.0f);   // no strides
    EXPECT_EQ(Anim_MatchLoopPhase(&ent.e, nullptr, Anim_Ref(100), nullptr, 0.0f), 0.0f);   // no loop
}

TEST_F(Layer, ABlendEndInALoopWrapsByWholeDurations)
{
    LoadSet();
    // From 0.9 s a 1.2 s blend ends at 2.1 s: 0.1 s of the loop, two wraps.
    Anim_Start(&ent.e, Anim_Ref(101), 0, 1, 0.9f, 1.2f, 1.0f);
    // A time of 0.1 s is frame 1 of the loop, where the root height is 1. Sampling at an unwrapped
    // 2.1 s would give the height of the last frame instead.
    EXPECT_NEAR(S()->blendEndHeight, Anim_SampleRootCurve(Anim_Ref(101), 0.1f), 1e-4f);
    // Without a loop the end is held at the duration.
    Anim_Start(&ent.e, Anim_Ref(100), 0, 1, 0.9f, 1.2f, 1.0f);
    EXPECT_NEAR(S()->blendEndHeight, Anim_SampleRootCurve(Anim_Ref(100), 1.0f), 1e-4f);
}

TEST_F(Layer, AnAnimationOfNoLengthOrRateNeverTrapsTheFrame)
{
    // A single frame has no interval and so a duration of 0. Wrapping by that would never use up
    // the frame's time, so such a loop meets no end and its time simply runs on. These clips go in
    // before the load that LoadSet performs.
    Add(105, StillClip(1, 10.0f, kKAnimLoops));   // one frame: no duration
    KAnimClip tiny = StillClip(2, 10.0f, kKAnimLoops);
    // At 1e-7 s a one-second frame would need ten million wraps.
    tiny.duration = 1e-7f;
    Add(106, tiny);
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(105), 1, 1, 0.0f, 1.0f);
    s_layerEnd = true;
    Advance(1.0f);
    EXPECT_TRUE(s_ends.empty());
    EXPECT_FLOAT_EQ(S()->chanA.time, 1.0f);
    // A loop of next to no length: the sub-steps of one frame are bounded.
    Anim_SetChannels(S(), Anim_Ref(106), 1, 1, 0.0f, 1.0f);
    Advance(1.0f);
    EXPECT_GT(s_ends.size(), 0u);
    EXPECT_LE(s_ends.size(), size_t(kAnimMaxSubSteps));
    // A rate of 0 holds the channel and meets no boundary.
    s_ends.clear();
    Anim_SetChannels(S(), Anim_Ref(100), 1, 1, 0.2f, 0.0f);
    Advance(5.0f);
    EXPECT_TRUE(s_ends.empty());
    EXPECT_FLOAT_EQ(S()->chanA.time, 0.2f);
    // A blended start at rate 0 needs its own check, as the end of the blend is a further boundary
    // that a standing channel never reaches.
    Anim_Start(&ent.e, Anim_Ref(100), 1, 1, 0.0f, kAnimBlendTime, 0.0f);
    Advance(1.0f);
    EXPECT_TRUE(s_ends.empty());
}

TEST_F(Layer, SeparateChannelsPoseTheirOwnJoints)
{
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(102), 1, 0, 0.5f, 1.0f);
    Anim_SetChannels(S(), Anim_Ref(100), 0, 1, 0.0f, 1.0f);
    // Hard cuts leave the lock as it is, so it is cleared by hand. Still locked, the two channels
    // would not advance and pose separately.
    S()->flags &= ~kAnimStateLocked;
    Advance(0.1f);
    AnimQuat ramp[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(102), kPlayerAllJoints, nullptr, ramp, 0.6f);
    // Joint 9 is the lowest of channel A and joint 8 the highest of channel B, so the two checks
    // sit on either side of the split. A has moved from 0.5 to 0.6 s.
    ExpectQuatNear(S()->poseJoints[9], ramp[9], 2e-4f);
    ExpectQuatNear(S()->poseJoints[28], ramp[28], 2e-4f);
    ExpectQuatNear(S()->poseJoints[8], AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(S()->chanB.time, 0.1f, 1e-6f);
}

TEST_F(Layer, ThePropertyWordMergesBothChannels)
{
    KAnimClip all = StillClip(2, 10.0f);
    all.properties = 0xFFFFFFFFu;
    Add(107, all);
    LoadSet();
    Anim_SetChannels(S(), Anim_Ref(107), 1, 0, 0.0f, 1.0f);
    // Channel B still plays the standing clip. Bits that need both channels must therefore be
    // absent here, and they appear once B plays the same clip.
    EXPECT_EQ(S()->properties, kAnimDefaultMaskFromA);
    Anim_SetChannels(S(), Anim_Ref(107), 0, 1, 0.0f, 1.0f);
    EXPECT_EQ(S()->properties, kAnimDefaultMaskFromA | kAnimDefaultMaskFromB | kAnimDefaultMaskFromBoth);
}

TEST_F(Layer, ACopiedStatePointsIntoItself)
{
    LoadSet();
    AnimState* copy = Anim_GetPoolState(5);
    // The swap makes the buffers differ from their initial order. A copy that merely set the
    // default pointers would then fail, as would one that kept the source's addresses.
    std::swap(S()->chanA.first.buffer, S()->chanA.second.buffer);
    Anim_CopyState(copy, S());
    EXPECT_EQ(copy->pose.Get(), copy->poseJoints);
    EXPECT_EQ(copy->chanA.first.buffer.Get(), copy->blend2);
    EXPECT_EQ(copy->chanA.second.buffer.Get(), copy->blend1);
    EXPECT_EQ(copy->chanB.first.buffer.Get(), copy->blend1);
}

TEST_F(Layer, AnAnimationThatCannotLoadIsPosedAsTheStandingOne)
{
    // The standing animation keeps ten joints; animation 108 does not fit a
    // cache sized for blocks far smaller than its own.
    KAnimClip stand = StillClip(2, 1.0f, kKAnimLoops);
    // Two frames of ten joints need exactly the 20 rotations assigned below.
    stand.jointCount = 10;
    stand.rotations.assign(20, kanim_test::RotX(0x1000));
    Add(kAnimStand, stand);
    Add(108, RampClip(100, 30.0f, 300));
    // The entries are written without binding them, because the bodies have to be altered first.
    WriteEntries();
    KAnimBodies bodies;
    std::string error;
    ASSERT_TRUE(KAnimWriter_BuildBodies(w, &bodies, &error));
    // A largest size of 8 gives 8 x 32 x 2.75 + 1024 = 1728 bytes. The standing block of 2 x 10 x
    // 4 + 2 x 8 + 4 = 100 bytes fits, while the 100 frames of animation 108 do not.
    reinterpret_cast<KAnimFatHeader*>(bodies.fat.data())->largestSize = 8;
    set.LoadBodies(bodies);
    ent.Init(0);
    Anim_SetChannels(S(), Anim_Ref(108), 1, 1, 0.5f, 1.0f);
    Advance(0.1f);
    EXPECT_EQ(kanim_test::CountLog("no room in the anim cache for animation 108"), 1);
    const AnimQuat stood = Anim_DecodeRotation(KAnimWriter_PackRotation(kanim_test::RotX(0x1000)));
    ExpectQuatNear(S()->poseJoints[9], stood, 1e-4f);
    // Joint 20 lies beyond the ten joints of the standing clip and has to come out as identity,
    // not as whatever follows the clip's data.
    ExpectQuatNear(S()->poseJoints[20], AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
}

// ---------------------------------------------------------------------------
// The pool and the per-frame section

class LayerPool : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        Add(100, StillClip(11, 10.0f));
        Load();
        // The lists are globals shared with the rest of the program, so they are saved here and
        // put back afterwards. Bench and cheerleader lists are not cleared, so each test has to
        // set both itself.
        saved = {g_SimPlayerList, g_SimBenchList, g_SimRefereeList, g_SimCoachList, g_SimCheerleaderList};
        g_SimPlayerList = nullptr;
        g_SimRefereeList = nullptr;
        g_SimCoachList = nullptr;
    }
    void TearDown() override
    {
        // Without the restore, the globals would go on pointing at the entities of a finished
        // test.
        g_SimPlayerList = saved.players;
        g_SimBenchList = saved.bench;
        g_SimRefereeList = saved.referees;
        g_SimCoachList = saved.coaches;
        g_SimCheerleaderList = saved.cheerleaders;
        AnimFixture::TearDown();
    }
    struct Lists {
        SimPlayer* players;
        SimBench* bench;
        SimReferee* referees;
        SimCoach* coaches;
        SimCheerleader* cheerleaders;
    } saved{};
};

TEST_F(LayerPool, ThePoolGivesOutThirtySevenStatesAndRefusesTheNext)
{
    // There is one entity more than the pool has states. Static storage keeps the linked entities
    // alive for as long as a global list can reach them.
    static SimCheerleader crowd[kAnimStatePool + 1];
    for (int i = 0; i <= kAnimStatePool; ++i) {
        crowd[i] = SimCheerleader{};
        crowd[i].nextCheerleader = i < kAnimStatePool ? &crowd[i + 1] : nullptr;
    }
    g_SimBenchList = nullptr;
    g_SimCheerleaderList = &crowd[0];
    // States are given out in list order, so entity i receives state i and the last one is left
    // with null.
    Anim_Init();
    for (int i = 0; i < kAnimStatePool; ++i)
        EXPECT_EQ(crowd[i].ent.anim, Anim_GetPoolState(i)) << i;
    EXPECT_EQ(crowd[kAnimStatePool].ent.anim, nullptr);
    // The section skips an entity without a state.
    g_SimFrameDt = 0.1f;
    Anim_Update();
    EXPECT_NEAR(crowd[0].ent.anim->chanA.time, 0.1f, 1e-6f);
}

TEST_F(LayerPool, OnlyActiveBenchPlayersNotSubstitutedAreAnimated)
{
    static SimBench bench[3];
    static PhysBody bodies[3];
    // The three cases are active, active but substituted, and not active at all. Just the first
    // may move.
    const int32_t flags[3] = {kBenchFlagActive, kBenchFlagActive | kBenchFlagSubbed, 0};
    for (int i = 0; i < 3; ++i) {
        bench[i] = SimBench{};
        bench[i].flags = flags[i];
        bench[i].nextBench = i < 2 ? &bench[i + 1] : nullptr;
        bench[i].ent.body = &bodies[i];
        bench[i].ent.scale = 1.0f;
        Anim_ResetMotionModifier(&bodies[i].motion);
    }
    g_SimBenchList = &bench[0];
    g_SimCheerleaderList = nullptr;
    Anim_Init();
    g_SimFrameDt = 0.25f;
    Anim_Update();
    EXPECT_NEAR(bench[0].ent.anim->chanA.time, 0.25f, 1e-6f);
    // Every bench entity has a state, or this line would read through null. Being left out of the
    // animation shows as a time that stays at 0.
    EXPECT_EQ(bench[1].ent.anim->chanA.time, 0.0f);
    EXPECT_EQ(bench[2].ent.anim->chanA.time, 0.0f);
}

} // namespace
