/*
 * Solves a described pose into joint rotations and runs rotations forward into positions. The work
 * goes through a Chain, which keeps the local and world rotation and the position of each joint as
 * it is set. A joint can be set only after its parent, so Pose_Solve places the torso first, then
 * the head, legs and arms. Pose_Chest runs the same torso step alone, which gives hand targets a
 * chest frame that agrees with the later full solve.
 */
#include "lib/anim_pose.h"

#include <algorithm>
#include <cmath>

#include "Game/core/zkmath.h"

namespace {

constexpr float kDegree = 3.14159265358979f / 180.0f;

// Views a quaternion as the float array ZkMath takes; this holds only while w, x, y and z are
// adjacent floats with w first.
const float* F(const AnimQuat& q) { return &q.w; }
float* F(AnimQuat& q) { return &q.w; }

const AnimQuat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

PoseVec Off(int joint)
{
    return {g_PlayerBoneOffsets[joint][0], g_PlayerBoneOffsets[joint][1], g_PlayerBoneOffsets[joint][2]};
}

// The parent's rotation goes on the left, as Chain::Set uses it.
AnimQuat Mul(const AnimQuat& a, const AnimQuat& b)
{
    AnimQuat r;
    ZkMath_QuatMultiply(F(a), F(b), F(r));
    return r;
}

// Equals the inverse for unit quaternions only, which Chain::SetWorld relies on.
AnimQuat Conj(const AnimQuat& q) { return {q.w, -q.x, -q.y, -q.z}; }

PoseVec Rotate(const AnimQuat& q, PoseVec v)
{
    const float in[3] = {v.x, v.y, v.z};
    float out[3];
    ZkMath_QuatRotateVector(F(q), in, out);
    return {out[0], out[1], out[2]};
}

// The rotation that takes a to b and n (nearly perpendicular to a) into the
// plane of b and m: both pairs orthonormalised, the third axis their cross.
AnimQuat FrameMap(PoseVec a, PoseVec n, PoseVec b, PoseVec m)
{
    a = Pose_Normalize(a);
    n = Pose_Normalize(n - a * Pose_Dot(n, a));
    const PoseVec c = Pose_Cross(a, n);
    b = Pose_Normalize(b);
    m = Pose_Normalize(m - b * Pose_Dot(m, b));
    const PoseVec d = Pose_Cross(b, m);
    // R = [b m d] [a n c]^T, column-vector convention.
    const float r[3][3] = {
        {b.x * a.x + m.x * n.x + d.x * c.x, b.x * a.y + m.x * n.y + d.x * c.y, b.x * a.z + m.x * n.z + d.x * c.z},
        {b.y * a.x + m.y * n.x + d.y * c.x, b.y * a.y + m.y * n.y + d.y * c.y, b.y * a.z + m.y * n.z + d.y * c.z},
        {b.z * a.x + m.z * n.x + d.z * c.x, b.z * a.y + m.z * n.y + d.z * c.y, b.z * a.z + m.z * n.z + d.z * c.z},
    };
    // The branch divides by the largest usable component, so the divisor stays well away from
    // zero. A half turn about x has the diagonal 1, -1, -1 and trace -1: the second branch gets s
    // = 4, x = 1 and w = 0, where the first would divide by zero.
    AnimQuat q;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;
        q = {(r[2][1] - r[1][2]) / s, 0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;
        q = {(r[0][2] - r[2][0]) / s, (r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s};
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;
        q = {(r[1][0] - r[0][1]) / s, (r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s};
    }
    AnimQuat out;
    ZkMath_QuatNormalize(F(out), F(q));
    return out;
}

AnimQuat AxisX(float deg) { return Pose_AxisAngle({1, 0, 0}, deg); }
AnimQuat AxisY(float deg) { return Pose_AxisAngle({0, 1, 0}, deg); }
AnimQuat AxisZ(float deg) { return Pose_AxisAngle({0, 0, 1}, deg); }

// Two bones from root to a target, bending toward pole: the joint between
// them. The reach is held inside what the bones can span.
PoseVec SolveJoint(PoseVec root, PoseVec target, float l1, float l2, PoseVec pole, PoseVec* dir, PoseVec* bendDir)
{
    PoseVec d = target - root;
    float len = Pose_Length(d);
    // The margins keep the limb from folding flat or locking straight, so a triangle exists. Bones
    // of 30 and 25 cm hold the reach within 5.5 to 54.95; a target 80 cm away keeps its direction
    // but is not reached.
    const float lo = std::fabs(l1 - l2) + 0.5f, hi = l1 + l2 - 0.05f;
    // A target on the root itself has no direction, so the limb hangs straight down.
    const PoseVec dn = len > 1e-4f ? d * (1.0f / len) : PoseVec{0, -1, 0};
    len = std::clamp(len, lo, hi);
    PoseVec side = pole - dn * Pose_Dot(pole, dn);
    if (Pose_Length(side) < 1e-3f) {
        // The pole lies along the reach: bend toward any perpendicular.
        side = Pose_Cross(dn, std::fabs(dn.y) < 0.9f ? PoseVec{0, 1, 0} : PoseVec{1, 0, 0});
    }
    side = Pose_Normalize(side);
    // Law of cosines: a runs along the reach, h out to the side. Two 30 cm bones over a reach of
    // 48 give a = 24 and h = 18. The max keeps rounding from putting a negative number under the
    // root.
    const float a = (l1 * l1 - l2 * l2 + len * len) / (2.0f * len);
    const float h = std::sqrt(std::max(l1 * l1 - a * a, 0.0f));
    *dir = dn;
    *bendDir = side;
    return root + dn * a + side * h;
}

// Set reads the parent's world rotation and position, so both must already be final; changing a
// parent afterwards does not move joints set before it.
struct Chain {
    AnimQuat world[kPlayerJointCount];
    PoseVec pos[kPlayerJointCount];
    AnimQuat local[kPlayerJointCount];

    void Set(int j, const AnimQuat& q)
    {
        local[j] = q;
        const int p = g_PlayerSkeletonParents[j];
        if (j == 0) {
            world[0] = q;
            // The root sits at the origin, which makes all positions relative to it.
            pos[0] = {};
            return;
        }
        world[j] = Mul(world[p], q);
        pos[j] = pos[p] + Rotate(world[p], Off(j));
    }
    // A joint given by its world rotation.
    void SetWorld(int j, const AnimQuat& w) { Set(j, Mul(Conj(world[g_PlayerSkeletonParents[j]]), w)); }
};

void SolveArm(Chain& c, int side, const PoseHand& h)
{
    // Right arm 15-21, left 22-28.
    const int collar = side ? 15 : 22;
    const int shoulder = collar + 1, roll = collar + 2, elbow = collar + 3, wrist = collar + 4, hand = collar + 5,
              fingers = collar + 6;
    c.Set(collar, kIdentity);
    // The shoulder's position depends on the collar alone, so it is known before the shoulder is
    // turned.
    const PoseVec s = c.pos[collar] + Rotate(c.world[collar], Off(shoulder));
    // Each arm bone spans two offsets, which add up to one straight bone only because the roll and
    // wrist joints stay at identity below. The target h.wrist is met by the joint called hand
    // here, not by the one called wrist.
    const PoseVec upper0 = Off(roll) + Off(elbow);
    const PoseVec fore0 = Off(wrist) + Off(hand);
    const PoseVec bindPole{0, 0, -1};
    PoseVec reach, bend;
    const PoseVec e = SolveJoint(s, h.wrist, Pose_Length(upper0), Pose_Length(fore0), h.elbow, &reach, &bend);
    const PoseVec hinge = Pose_Cross(reach, bend);
    // The upper arm's world rotation takes its bone as the skeleton holds it
    // (straight out, bending backward) onto the solved one, hinge onto hinge.
    const PoseVec bindReach = Pose_Normalize(upper0);
    const PoseVec bindHinge = Pose_Cross(bindReach, Pose_Normalize(bindPole - bindReach * Pose_Dot(bindPole, bindReach)));
    const AnimQuat upperWorld = FrameMap(bindReach, bindHinge, e - s, hinge);
    c.SetWorld(shoulder, upperWorld);
    c.Set(roll, kIdentity);
    // Aimed at the unclamped target, so a hand out of reach still points toward it.
    const PoseVec fore = Pose_Normalize(h.wrist - e);
    // The forearm in the upper arm's frame keeps the hinge of the bend.
    const PoseVec foreBind = Pose_Normalize(Rotate(upperWorld, fore0));
    c.SetWorld(elbow, Mul(FrameMap(foreBind, hinge, fore, hinge), upperWorld));
    c.Set(wrist, kIdentity);
    // Set from a world rotation, so the hand keeps its direction however the forearm lies.
    c.SetWorld(hand, Pose_HandRotation(side, h.fingers, h.palm));
    c.Set(fingers, kIdentity);
}

void SolveLeg(Chain& c, int side, const PoseFoot& f)
{
    // Left leg 1-4, right 5-8.
    const int hip = side ? 5 : 1, knee = hip + 1, ankle = hip + 2, toes = hip + 3;
    const PoseVec h = Rotate(c.world[0], Off(hip));
    const PoseVec thigh0 = Off(knee), shin0 = Off(ankle);
    PoseVec reach, bend;
    const PoseVec k = SolveJoint(h, f.ankle, Pose_Length(thigh0), Pose_Length(shin0), f.knee, &reach, &bend);
    const PoseVec hinge = Pose_Cross(reach, bend);
    // The hinge comes from the whole hip-to-ankle line, while the thigh and shin are mapped by
    // their own offsets.
    const PoseVec bindReach = Pose_Normalize(thigh0 + shin0);
    const PoseVec bindPole{0, 0, 1};
    const PoseVec bindHinge = Pose_Cross(bindReach, Pose_Normalize(bindPole - bindReach * Pose_Dot(bindPole, bindReach)));
    // The thigh as the skeleton holds it onto the solved one; each bone keeps
    // its own slant.
    const AnimQuat thighWorld = FrameMap(thigh0, bindHinge, k - h, hinge);
    c.SetWorld(hip, thighWorld);
    const PoseVec shinBind = Rotate(thighWorld, shin0);
    c.SetWorld(knee, Mul(FrameMap(shinBind, hinge, f.ankle - k, hinge), thighWorld));
    // Pitch applies first and yaw second, so the heading stays f.yaw at any pitch. The shin has no
    // influence on the foot's direction.
    c.SetWorld(ankle, Mul(AxisY(f.yaw), AxisX(f.pitch)));
    c.Set(toes, kIdentity);
}

} // namespace

float Pose_Dot(PoseVec a, PoseVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
PoseVec Pose_Cross(PoseVec a, PoseVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Pose_Length(PoseVec a) { return std::sqrt(Pose_Dot(a, a)); }

PoseVec Pose_Normalize(PoseVec a)
{
    const float l = Pose_Length(a);
    // A vector too short to have a direction becomes +z, so callers still get unit length.
    return l > 1e-6f ? a * (1.0f / l) : PoseVec{0, 0, 1};
}

PoseVec Pose_Lerp(PoseVec a, PoseVec b, float u) { return a + (b - a) * u; }

PoseVec Pose_TurnY(PoseVec v, float degrees)
{
    const float c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    // Forward (0, 0, 1) turned by 90 gives (1, 0, 0), the player's left.
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

AnimQuat Pose_AxisAngle(PoseVec axis, float degrees)
{
    const PoseVec a = Pose_Normalize(axis);
    const float h = 0.5f * degrees * kDegree;
    const float s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}

AnimQuat Pose_HandRotation(int hand, PoseVec fingers, PoseVec palm)
{
    // The skeleton's own hand points its fingers out along its arm with the
    // palm down.
    const PoseVec bindFingers = Pose_Normalize(Off(hand ? 21 : 28));
    return FrameMap(bindFingers, {0, -1, 0}, fingers, palm);
}

PoseVec Pose_BallPoint(int hand, PoseVec fingersJoint, const AnimQuat& handWorld)
{
    // The x offset changes sign between the hands; -y is the side the palm faces in the skeleton's
    // own hand.
    const PoseVec local{hand ? -3.175f : 3.175f, -11.5062f, -0.635f};
    return fingersJoint + Rotate(handWorld, local);
}

PoseVec Pose_WristForBall(int hand, PoseVec ball, PoseVec fingers, PoseVec palm)
{
    const AnimQuat r = Pose_HandRotation(hand, fingers, palm);
    // Must stay equal to the point in Pose_BallPoint, which this inverts. Adding the fingers'
    // offset under the same rotation works because SolveArm leaves the fingers at identity.
    const PoseVec local{hand ? -3.175f : 3.175f, -11.5062f, -0.635f};
    return ball - Rotate(r, Off(hand ? 21 : 28) + local);
}

namespace {

void SolveTorso(Chain& c, const PoseSpec& p)
{
    // Roll and lean are negated because a positive turn about +z tips the body's top toward -x,
    // the player's right.
    c.Set(0, Mul(AxisY(p.twist), Mul(AxisX(p.pitch), AxisZ(-p.roll))));
    const AnimQuat back = Mul(AxisY(p.spineTwist * 0.25f), Mul(AxisX(p.bend * 0.25f), AxisZ(-p.lean * 0.25f)));
    for (int j = 9; j <= 12; ++j)
        c.Set(j, back);
}

} // namespace

PoseVec Pose_Rotate(const AnimQuat& q, PoseVec v) { return Rotate(q, v); }

void Pose_Chest(const PoseSpec& p, PoseVec* position, AnimQuat* rotation)
{
    // Reads only the torso fields, so it can be called before the hands and feet of the pose are
    // filled in.
    Chain c;
    SolveTorso(c, p);
    *position = c.pos[12];
    *rotation = c.world[12];
}

void Pose_Solve(const PoseSpec& p, AnimQuat out[kPlayerJointCount])
{
    Chain c;
    SolveTorso(c, p);
    // A head pitch of 20 puts 8 degrees here and 12 on joint 14, which takes the whole yaw.
    c.Set(13, AxisX(p.headPitch * 0.4f));
    c.Set(14, Mul(AxisY(p.headYaw), AxisX(p.headPitch * 0.6f)));
    SolveLeg(c, 0, p.foot[0]);
    SolveLeg(c, 1, p.foot[1]);
    SolveArm(c, 0, p.hand[0]);
    SolveArm(c, 1, p.hand[1]);
    // The steps above set all 29 joints between them, so no entry is copied unset.
    for (int j = 0; j < kPlayerJointCount; ++j)
        out[j] = c.local[j];
}

void Pose_Forward(const AnimQuat pose[kPlayerJointCount], PoseVec positions[kPlayerJointCount],
                  AnimQuat world[kPlayerJointCount])
{
    // Joints are set in index order, which needs each parent to have a lower index than its
    // children. The results are copied out after the whole pose is read, so world may be the same
    // array as pose; world may also be null.
    Chain c;
    for (int j = 0; j < kPlayerJointCount; ++j)
        c.Set(j, pose[j]);
    for (int j = 0; j < kPlayerJointCount; ++j) {
        positions[j] = c.pos[j];
        if (world)
            world[j] = c.world[j];
    }
}
