/*
 * Checks how keyframe animations are read at a given time: joint rotations, the root's path,
 * markers, joint positions and the ball, and how two poses are blended. Most tests build clips in
 * memory, hand them to the fixture with Add, make them available with a single Load, and then
 * sample them through Anim_Ref. Add has to come before Load, and Load before the first Anim_Ref.
 * Expected rotations take the same trip through the packed format as the clip's keys, so the
 * rounding of that format cancels out. The packing and blending tests work on plain quaternions
 * and load nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "anim/anim_fixture.h"
#include "Game/anim/PlayerSkeleton.h"

namespace {

using kanim_test::RotX;
using kanim_test::RotY;

// Packs and unpacks the rotation, which gives it the same 10-bit rounding as a key in a loaded
// clip.
AnimQuat Stored(const AnimQuat& q) { return Anim_DecodeRotation(KAnimWriter_PackRotation(q)); }

// ZkMath_QuatSlerp takes bare float pointers, so this relies on w, x, y and z lying one after
// another in AnimQuat.
AnimQuat Slerp(const AnimQuat& a, const AnimQuat& b, float t)
{
    AnimQuat out;
    ZkMath_QuatSlerp(&a.w, &b.w, &out.w, t);
    return out;
}

// A clip whose joint j in frame i turns about x by 300 (i + 1) (j + 1).
KAnimClip Ramp(int frames, float fps = 10.0f) { return kanim_test::RampClip(frames, fps, 300); }
// The key that Ramp writes for this frame and joint. Frame 1, joint 2 turns by 2 x 3 x 300 = 1800
// units of 1/65536 turn, just under 10 degrees. Frame and joint both enter the angle, so reading a
// neighbouring key by mistake shows.
AnimQuat RampKey(int frame, int joint) { return Stored(RotX((frame + 1) * (joint + 1) * 300)); }

class Sampling : public AnimFixture {};

TEST_F(Sampling, APackedRotationDecodesToItsComponents)
{
    // The largest component (the one left out) in each of the four slots.
    const AnimQuat cases[] = {{1.0f, 0.0f, 0.0f, 0.0f}, RotY(0x1234), RotX(-0x3000), {0.5f, 0.5f, -0.5f, 0.5f},
                              {0.1f, -0.7f, 0.7f, 0.1f}, {0.3f, 0.9f, -0.3f, 0.1f}, {0.3f, 0.1f, 0.9f, -0.3f},
                              {0.1f, -0.3f, 0.3f, 0.9f}};
    for (const AnimQuat& q : cases) {
        // The omitted component is rebuilt from a square root and so never comes back negative. A
        // quaternion whose largest component is below zero therefore returns with all its signs
        // turned, which is the same rotation; the dot product tells which case it is.
        const AnimQuat back = Anim_DecodeRotation(KAnimWriter_PackRotation(q));
        // Equal up to sign, to the 10-bit precision of the components.
        const float sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0.0f ? -1.0f : 1.0f;
        ExpectQuatNear(back, AnimQuat{sign * q.w, sign * q.x, sign * q.y, sign * q.z}, 0.0015f);
    }
    // The omitted component is at slot k; a negative radicand rebuilds it as 0.
    const AnimQuat all = Anim_DecodeRotation((2u << 30) | (1023u << 20) | (1023u << 10) | 1023u);
    // The code 1023 stands for 511 steps above the middle, about 0.7071. Three such components
    // have squares adding up to 1.5, which leaves 1 - 1.5 under the root; the result must be 0 and
    // not NaN.
    EXPECT_EQ(all.y, 0.0f);
    EXPECT_NEAR(all.w, 511 * 0.0013837706f, 1e-6f);
    // The code 512 is exactly zero, so the identity survives packing without any error, hence the
    // tolerance of 0.
    const AnimQuat w = Anim_DecodeRotation((0u << 30) | (512u << 20) | (512u << 10) | 512u);
    ExpectQuatNear(w, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
}

TEST_F(Sampling, JointsAreTheStoredKeysAtTheirTimesAndSlerpedBetween)
{
    // Four key frames at 10 a second lie at 0, 0.1, 0.2 and 0.3 s. Time 0.125 is position 1.25, a
    // quarter of the way from frame 1 to frame 2. Times before the first key or after the last
    // hold that key.
    Add(100, Ramp(4));
    Add(101, Ramp(1));
    Load();
    AnimQuat pose[kPlayerJointCount];
    struct Case {
        float t;
        int frame;
        float fraction;   // negative: that frame alone
    } cases[] = {{0.0f, 0, -1.0f}, {-1.0f, 0, -1.0f}, {0.1f, 1, 0.0f}, {0.125f, 1, 0.25f},
                 {0.29f, 2, 0.9f}, {0.3f, 3, -1.0f},  {7.0f, 3, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Anim_SampleJoints(Anim_Ref(100), kPlayerAllJoints, nullptr, pose, c.t);
        for (int j : {0, 9, 28}) {
            const AnimQuat want = c.fraction < 0.0f ? RampKey(c.frame, j)
                                                    : Slerp(RampKey(c.frame, j), RampKey(c.frame + 1, j), c.fraction);
            ExpectQuatNear(pose[j], want, 2e-4f);
        }
    }
    // One key frame is the pose at any time.
    Anim_SampleJoints(Anim_Ref(101), kPlayerAllJoints, nullptr, pose, 5.0f);
    ExpectQuatNear(pose[4], RampKey(0, 4));
    // Only the masked joints are written.
    AnimQuat marked[kPlayerJointCount];
    // The value 9 cannot come from a rotation, so a joint that still has it was not written. The
    // mask 1 << 3 selects joint 3 alone, and its neighbour 2 must stay as it was.
    for (AnimQuat& q : marked)
        q = {9.0f, 9.0f, 9.0f, 9.0f};
    Anim_SampleJoints(Anim_Ref(100), 1u << 3, nullptr, marked, 0.0f);
    EXPECT_EQ(marked[2].w, 9.0f);
    ExpectQuatNear(marked[3], RampKey(0, 3));
}

TEST_F(Sampling, AMirroredAnimationReadsTheCounterpartJoint)
{
    KAnimClip c = Ramp(2);
    c.flags = kKAnimMirrored;
    c.root = {{8.0f, 1.0f, 2.0f, 800}, {16.0f, 1.0f, 4.0f, 1600}};
    Add(100, c);
    Load();
    AnimQuat pose[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(100), kPlayerAllJoints, nullptr, pose, 0.0f);
    for (int j : {1, 5, 15, 22, 12}) {
        // Mirroring takes the key from the joint on the other side of the body and negates y and
        // z, which reflects the rotation across the plane x = 0.
        const AnimQuat src = RampKey(0, g_PlayerSkeletonMirror[j]);
        ExpectQuatNear(pose[j], AnimQuat{src.w, src.x, -src.y, -src.z}, 1e-4f);
    }
    AnimRootSample r;
    // From key 0 to key 1 the root moves 8 in x and 2 in z and turns by 800. Mirrored, x and yaw
    // change sign and z keeps its own. The length of the window is returned in dt.
    Anim_GetRootOffset(Anim_Ref(100), &r, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(r.x, -8.0f);
    EXPECT_FLOAT_EQ(r.z, 2.0f);
    EXPECT_EQ(r.yaw, -800);
    EXPECT_FLOAT_EQ(r.dt, 0.1f);
    EXPECT_EQ(Anim_SampleRootYaw(Anim_Ref(100), 0.1f), -1600);
}

// The data may hold more or fewer joints than the skeleton. Surplus joints must not be written
// past the pose, but they still count in the distance from one frame to the next: joint 28 of
// frame 1 is entry 40 + 28.
TEST_F(Sampling, TheJointCountOfTheDataIsClampedToTheSkeleton)
{
    KAnimClip wide;
    wide.framesPerSecond = 10.0f;
    wide.jointCount = 40;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 40; ++j)
            wide.rotations.push_back(RotX((i + 1) * (j + 1) * 300));
    KAnimClip narrow = wide;
    narrow.jointCount = 10;
    // Keeps the first 20 keys, all from frame 0 of the wide clip, and reads them as two frames of
    // ten. Joint 9 of frame 1 is thus entry 19, turned by 20 x 300 = 6000, which equals the 2 x 10
    // x 300 expected below.
    narrow.rotations.resize(20);
    Add(100, wide);
    Add(101, narrow);
    Load();
    AnimQuat pose[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(100), kPlayerAllJoints, nullptr, pose, 0.1f);
    ExpectQuatNear(pose[28], RampKey(1, 28));
    Anim_SampleJoints(Anim_Ref(101), kPlayerAllJoints, nullptr, pose, 0.1f);
    ExpectQuatNear(pose[9], Stored(RotX(2 * 10 * 300)));
    // Joints the data does not have come out as the identity, not as leftovers from the previous
    // sample.
    ExpectQuatNear(pose[10], AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    ZkMatrix m;
    Anim_GetJointMatrix(Anim_Ref(100), 28, &m, 0.0f);
    EXPECT_TRUE(std::isfinite(m.m[12]));
}

TEST_F(Sampling, TheRootCurveIsInEighthsAndTheYawRoundsHalfAwayFromZero)
{
    // 16 key frames a second; stored yaws 3, 4 and -4 (eighths of 1/65536
    // of a turn).
    KAnimClip c = Ramp(3, 16.0f);
    // The clip gives yaw in full units, eight times what is stored: 24, 32 and -32 for 3, 4 and
    // -4.
    c.root = {{0.0f, 10.0f, 0.0f, 24}, {2.0f, 20.0f, -4.0f, 32}, {4.0f, 30.0f, -8.0f, -32}};
    Add(100, c);
    KAnimClip slow = c;
    slow.timeScale = 0.5f;
    Add(101, slow);
    Load();
    struct Case {
        float p;   // key-frame position
        float x, y, z;
        int32_t yaw;
    } cases[] = {
        {0.0f, 0.0f, 10.0f, 0.0f, 24},
        {0.5f, 1.0f, 15.0f, -2.0f, 32},          // 3.5 -> 4
        {0.25f, 0.5f, 12.5f, -1.0f, 24},         // 3.25 -> 3
        {1.9375f, 3.875f, 29.375f, -7.75f, -32}, // -3.5 -> -4
        {1.5f, 3.0f, 25.0f, -6.0f, 0},
        {80.0f, 4.0f, 30.0f, -8.0f, -32},        // past the end: the last key
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.p);
        AnimRootSample r;
        // A marker value: sampling a single moment must leave dt alone, while the offset functions
        // fill it in.
        r.dt = 123.0f;
        Anim_SampleRoot(Anim_Ref(100), &r, k.p / 16.0f);
        EXPECT_NEAR(r.x, k.x, 1e-4f);
        EXPECT_NEAR(r.y, k.y, 1e-4f);
        EXPECT_NEAR(r.z, k.z, 1e-4f);
        EXPECT_EQ(r.yaw, k.yaw);
        EXPECT_EQ(r.dt, 123.0f);
        // This function returns only the height of the root, the y of the full sample.
        EXPECT_NEAR(Anim_SampleRootCurve(Anim_Ref(100), k.p / 16.0f), k.y, 1e-4f);
    }
    AnimRootSample r;
    // The window ends at key position 3.2, past the last key at 2, so the end is held. x, z and
    // yaw are differences, the yaw being -32 - 24 = -56, but y is the height at the end, 30, and
    // not the rise of 20.
    Anim_GetRootOffset(Anim_Ref(100), &r, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(r.x, 4.0f);
    EXPECT_FLOAT_EQ(r.y, 30.0f);
    EXPECT_FLOAT_EQ(r.z, -8.0f);
    EXPECT_EQ(r.yaw, -56);
    // On animation time the time scale is skipped.
    Anim_SampleRootAtAnimTime(Anim_Ref(101), &r, 0.0625f);
    EXPECT_FLOAT_EQ(r.x, 2.0f);
    Anim_SampleRoot(Anim_Ref(101), &r, 0.0625f);
    EXPECT_FLOAT_EQ(r.x, 1.0f);
    Anim_GetRootOffsetAnimTime(Anim_Ref(101), &r, 0.0f, 0.0625f);
    EXPECT_FLOAT_EQ(r.z, -4.0f);
}

TEST_F(Sampling, MarkersAreFoundAndCollectedInHalfOpenWindows)
{
    KAnimClip c = Ramp(11);   // one second
    // The third number is the time in 1/2048 s: 512 is 0.25 s and 1024 is 0.5 s.
    c.markers = {{0.0f, 17, 0}, {0.0f, 8, 512}, {0.0f, 70, 600}, {0.0f, 9, 1024}, {0.0f, 8, 1024}};
    Add(100, c);
    Load();
    const AnimRef a = Anim_Ref(100);
    // The start of the animation is the exception to the rule below: a search from 0 does find a
    // marker at 0, which could otherwise never be reached.
    EXPECT_EQ(Anim_FindEventTime(a, 17, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Anim_FindEventTime(a, 8, 0.0f), 0.25f);
    // At a marker's own time that marker is not found.
    EXPECT_FLOAT_EQ(Anim_FindEventTime(a, 8, 0.25f), 0.5f);
    // Minus infinity means that no such marker follows; the search does not wrap round to the
    // start.
    EXPECT_EQ(Anim_FindEventTime(a, 17, 0.1f), -std::numeric_limits<float>::infinity());
    // The search accepts any kind, even 70, which the collection below leaves out.
    EXPECT_EQ(Anim_FindEventTime(a, 70, 0.0f), float(600) / 2048.0f);

    AnimEvent out[8];
    // (0.25, 0.5]: the marker at the end is in, the one at the start and the
    // unknown kind 70 are not.
    AnimEvent* end = Anim_CollectEvents(a, out, 8, 0.25f, 0.5f);
    ASSERT_EQ(end - out, 2);
    EXPECT_EQ(out[0].kind, 9u);
    EXPECT_FLOAT_EQ(out[0].time, Reported(1024));
    EXPECT_EQ(out[1].kind, 8u);
    // A window that starts at 0 includes the marker at 0. The marker at 0.25 belongs to this
    // window and not to the next, so adjoining windows report each marker once.
    end = Anim_CollectEvents(a, out, 8, 0.0f, 0.25f);
    ASSERT_EQ(end - out, 2);
    EXPECT_EQ(out[0].kind, 17u);
    EXPECT_FLOAT_EQ(out[0].time, Reported(0));
    // The whole second has four markers of known kinds, but the collection stops when the buffer
    // of one is full.
    EXPECT_EQ(Anim_CollectEvents(a, out, 1, 0.0f, 1.0f) - out, 1);
}

TEST_F(Sampling, AMarkerPastTheEndIsReportedAtTheDuration)
{
    KAnimClip c = Ramp(3);   // 0.2 s
    // 410 / 2048 is about 0.2002 s, just beyond the clip's end at 0.2 s.
    c.markers = {{0.0f, 20, 410}};
    Add(100, c);
    Load();
    AnimEvent out[2];
    ASSERT_EQ(Anim_CollectEvents(Anim_Ref(100), out, 2, 0.0f, 1.0f) - out, 1);
    EXPECT_FLOAT_EQ(out[0].time, 0.2f);
}

TEST_F(Sampling, JointPositionsChainTheBoneOffsetsUpToTheRoot)
{
    KAnimClip c = StillClip(2, 10.0f);
    Add(100, c);
    // The root turned a quarter about y.
    for (int i = 0; i < 2; ++i)
        c.rotations[size_t(i) * kPlayerJointCount] = RotY(0x4000);
    Add(101, c);
    Load();
    float p[3];
    Anim_GetJointPosition(Anim_Ref(100), kJointLeftFoot, p, 0.0f);
    // Without rotations the foot is simply the sum of the offsets of joints 3, 2 and 1. The root
    // adds nothing and sits at the origin.
    float sum[3] = {0, 0, 0};
    for (int j : {3, 2, 1})
        for (int k = 0; k < 3; ++k)
            sum[k] += g_PlayerBoneOffsets[j][k];
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(p[k], sum[k], 1e-4f);
    Anim_GetJointPosition(Anim_Ref(101), kJointLeftFoot, p, 0.0f);
    // A quarter turn about y takes (x, z) to (z, -x).
    EXPECT_NEAR(p[0], sum[2], 2e-3f);
    EXPECT_NEAR(p[1], sum[1], 2e-3f);
    EXPECT_NEAR(p[2], -sum[0], 2e-3f);
    ZkMatrix m;
    Anim_GetJointMatrix(Anim_Ref(101), kJointLeftFoot, &m, 0.0f);
    // The first row is where the x axis ends up. After the quarter turn it points along -z, so
    // element 0 is 0 and element 2 is -1.
    EXPECT_NEAR(m.m[0], 0.0f, 2e-3f);
    EXPECT_NEAR(m.m[2], -1.0f, 2e-3f);
    EXPECT_EQ(m.m[15], 1.0f);
    Anim_GetJointMatrix(Anim_Ref(101), kJointRoot, &m, 0.0f);
    EXPECT_EQ(m.m[12], 0.0f);
}

TEST_F(Sampling, TheBallFollowsTheTrackOrTheHandTheMarkersName)
{
    KAnimClip track = StillClip(2, 1.0f);
    // One key a second: at 0.5 s the ball is halfway, at (15, 30, 40), and the scale of 2 makes it
    // (30, 60, 80). The result 0 says that the track was used and not a hand.
    track.ballTrack = {{{1, 0, 0, 0}, 10.0f, 20.0f, 30.0f}, {{1, 0, 0, 0}, 20.0f, 40.0f, 50.0f}};
    Add(100, track);
    KAnimClip hands = StillClip(3, 1.0f);
    hands.markers = {{0.5f, 9}, {1.5f, 10}};
    Add(101, hands);
    hands.flags = kKAnimMirrored;
    Add(102, hands);
    Load();
    float out[3] = {0, 0, 0};
    EXPECT_EQ(Anim_GetBallOffset(Anim_Ref(100), out, 2.0f, 0.5f, 8), 0);
    EXPECT_FLOAT_EQ(out[0], 30.0f);
    EXPECT_FLOAT_EQ(out[1], 60.0f);
    EXPECT_FLOAT_EQ(out[2], 80.0f);
    AnimTrackSample s;
    // Past the last key the track holds its end value.
    Anim_SampleJoint(Anim_Ref(100), 0, &s, 9.0f);
    EXPECT_FLOAT_EQ(s.z, 50.0f);

    // Carries a point from the joint's space into the body's, as a row vector times the matrix,
    // with the translation in elements 12 to 14.
    auto handPoint = [](AnimRef ref, int joint, const float* at, float t, float* p) {
        ZkMatrix m;
        Anim_GetJointMatrix(ref, joint, &m, t);
        for (int k = 0; k < 3; ++k)
            p[k] = at[0] * m.m[k] + at[1] * m.m[4 + k] + at[2] * m.m[8 + k] + m.m[12 + k];
    };
    const float left[3] = {3.175f, -11.5062f, -0.635f};
    const float right[3] = {-3.175f, -11.5062f, -0.635f};
    float l[3], r[3];
    handPoint(Anim_Ref(101), kJointLeftFingers, left, 0.0f, l);
    handPoint(Anim_Ref(101), kJointRightFingers, right, 0.0f, r);
    // Before any marker the default hand; then the right hand; then both.
    EXPECT_EQ(Anim_GetBallOffset(Anim_Ref(101), out, 1.0f, 0.2f, 8), 1);
    EXPECT_NEAR(out[0], l[0], 1e-4f);
    Anim_GetBallOffset(Anim_Ref(101), out, 1.0f, 0.5f, 8);
    EXPECT_NEAR(out[0], r[0], 1e-4f);
    Anim_GetBallOffset(Anim_Ref(101), out, 1.0f, 1.6f, 8);
    EXPECT_NEAR(out[1], (l[1] + r[1]) * 0.5f, 1e-4f);
    // Any other hand leaves the point, then scales it.
    float kept[3] = {1.0f, 2.0f, 3.0f};
    Anim_GetBallOffset(Anim_Ref(101), kept, 3.0f, 0.2f, 0);
    EXPECT_FLOAT_EQ(kept[2], 9.0f);
    EXPECT_EQ(Anim_GetFirstHandEvent(Anim_Ref(101)), 9);
    // Mirroring exchanges the hands, so the same marker 9 is reported as 8. A clip without hand
    // markers gives -1.
    EXPECT_EQ(Anim_GetFirstHandEvent(Anim_Ref(102)), 8);
    EXPECT_EQ(Anim_GetFirstHandEvent(Anim_Ref(100)), -1);
}

TEST_F(Sampling, CloseKeysBlendLinearlyAndFarOnesBySlerp)
{
    AnimBlendJoint a[kPlayerJointCount] = {};
    AnimBlendJoint b[kPlayerJointCount] = {};
    a[0].q = RotX(0);
    b[0].q = RotX(100);    // dot above 0.9998
    a[1].q = RotX(0);
    b[1].q = RotX(0x2000);
    a[2].q = RotX(0x1000);
    b[2].q = {-RotX(0x1000).w, -RotX(0x1000).x, 0.0f, 0.0f};   // the same rotation, other sign
    // Works out each masked joint's angle in a and turns b's sign in place where the two
    // quaternions point apart. An angle of 0 marks keys close enough for a linear blend.
    Anim_PrepareSlerp(a, b, 7);
    EXPECT_EQ(a[0].angle, 0u);
    EXPECT_EQ(a[1].angle, uint32_t(ZkMath_ACosAngle(RotX(0).w * RotX(0x2000).w)));
    EXPECT_GT(b[2].q.w, 0.0f);
    EXPECT_EQ(a[2].angle, 0u);
    AnimQuat out[kPlayerJointCount];
    // Root rotations close: componentwise, not renormalised.
    Anim_InterpolatePose(a, b, 3, out, 0.5f);
    // Joint 1 has a real angle, yet it is blended linearly because joint 0 decides for the whole
    // pose. The mean is about 0.962, where a slerp would give 0.981.
    EXPECT_FLOAT_EQ(out[1].w, (a[1].q.w + b[1].q.w) * 0.5f);
    // Far apart: the exact slerp for every joint.
    a[0].q = RotX(0);
    b[0].q = RotX(0x4000);
    // The angles are stored in a, so they must be prepared again after the keys change.
    Anim_PrepareSlerp(a, b, 3);
    Anim_InterpolatePose(a, b, 3, out, 0.5f);
    ExpectQuatNear(out[0], RotX(0x2000), 2e-3f);
    ExpectQuatNear(out[1], RotX(0x1000), 2e-3f);
    // An empty mask writes nothing.
    out[5] = {7, 7, 7, 7};
    Anim_InterpolatePose(a, b, 0, out, 0.5f);
    EXPECT_EQ(out[5].w, 7.0f);
    // A weight of 0 gives the first pose. The function reads plain quaternions, while these arrays
    // hold an angle beside each one, so the mask stays at joint 0.
    Anim_BlendPoses(&a[0].q, &b[0].q, 1, out, 0.0f);
    ExpectQuatNear(out[0], a[0].q);
}

} // namespace
