/*
 * Bends a basket's stand and rim toward a point while it is held, then lets them swing back to
 * rest. Arena_PullRimToPoint solves a two-joint chain and stores the resulting angles in the
 * basket's record. When Arena_SetRimHold ends a hold, those angles become the starting amplitudes
 * of three damped swings, which Rim_Update steps once per call until they die out. Rim_InitAll
 * must run first for the joint limits, and Rim_SetPivots before a pull for the pivot positions.
 * The solver's chain is shared by both baskets, so only the last pull can be read from it.
 */
#include "Game/arena/Rim.h"

#include <cmath>

#include "Game/arena/ArenaServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"

ArenaBasket g_BasketRecords[2];

namespace {

constexpr float kRadiansPerUnit = 9.58738e-5f;   // 2 pi / 65536
constexpr float kUnitsPerRadian = 10430.378f;
constexpr float kHalfUnitsPerRadian = 5215.189f;
constexpr float kRimReach = 22.86f;                 // 9 in, hoop centre to the front of the rim
// Compared with a squared distance, so the solver stops within 1 cm of the point.
constexpr float kCloseEnough = 1.0f;                // cm squared
// The cosine of about a quarter of a degree; a joint nearer to its aim than that is not turned.
constexpr float kAligned = 0.99999f;
constexpr int kSolveIterations = 11;
constexpr float kSettleFrameRate = 60.0f;
// Five seconds at 60 steps a second.
constexpr float kSettleCutoffFrames = 300.0f;

// The three settle channels, in the order they are stepped.
enum RimChannel { kChannelStandX, kChannelStandY, kChannelRimX, kChannelCount };

struct RimChannelTuning {
    float decay;        // 1/s
    float frequency;    // rad/s
    float gain;
    float threshold;    // rad
};

// On the first step the rim gives 0.8 * exp(-6/60) * cos(65/60), about 0.34 of its release angle,
// while the stand's x channel still has about 0.87.
const RimChannelTuning kChannels[kChannelCount] = {
    {5.0f, 20.0f, 1.0f, 0.000005f},
    {9.0f, 66.0f, 1.0f, 0.000005f},
    {6.0f, 65.0f, 0.8f, 0.0005f},
};

// Node 0 sits at the stand pivot, node 1 at the rim pivot and node 2 at the front of the rim. A
// turn about joint k is kept in node k + 1, so node 1 holds the stand's rotation and node 2 the
// rim's.
RimChainNode s_chain[3];
// Needed beside the frame counters because a finished channel's counter goes back to 0 and would
// otherwise start its swing again.
uint32_t s_done[kChannelCount][2];

ArenaBasket* Record(int basket) { return basket == 0 || basket == 1 ? &g_BasketRecords[basket] : nullptr; }

void Copy3(float* out, const float* in)
{
    for (int i = 0; i < 3; ++i)
        out[i] = in[i];
}

void SetIdentity(float* q)
{
    q[0] = 1.0f;
    q[1] = q[2] = q[3] = 0.0f;
}

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Unit length unless the vector is zero (left as it is).
void Normalise3(float* v)
{
    const float l = std::sqrt(Dot3(v, v));
    if (l > 0.0f)
        for (int i = 0; i < 3; ++i)
            v[i] /= l;
}

float Clamp(float v, float lo, float hi)
{
    if (v > hi)
        return hi;
    if (v < lo)
        return lo;
    return v;
}

float ClampUnit(float v) { return Clamp(v, -1.0f, 1.0f); }

float Atan2Radians(float y, float x) { return float(ZkMath_ATan2Angle(y, x)) * kRadiansPerUnit; }

// One channel's step: value = A g exp(-a t) cos(w t), t in 60ths of a second.
void StepChannel(int channel, int basket, float* counter, float* angle, float* previous, float amplitude)
{
    const RimChannelTuning& c = kChannels[channel];
    *counter += 1.0f;
    *previous = *angle;
    const float t = *counter / kSettleFrameRate;
    // The added quarter turn (0x4000 of 65536 units) makes the sine below a cosine, so the swing
    // starts from full amplitude.
    const int32_t phase = ZkMath_TruncToInt(c.frequency * t * kUnitsPerRadian) + 0x4000;
    const float value = amplitude * c.gain * ZkMath_FastExp(-c.decay * t) * ZkMath_Sin(phase);
    *angle = value;
    // Tests the change since the last step, not the angle itself. A channel released at angle 0
    // ends on its first step.
    if (std::fabs(value - *previous) <= c.threshold) {
        *counter = 0.0f;
        *angle = 0.0f;
        s_done[channel][basket] = 1;
    }
}

// The rotation's Euler angles clamped into the node's limits; basket 0 bends
// the mirror way, so its angles are negated around the clamp.
void ClampRotation(RimChainNode* node, int basket)
{
    float e[3];
    Rim_QuatToEuler(node->rotation, e);
    const float sign = basket == 0 ? -1.0f : 1.0f;
    for (float& v : e)
        v *= sign;
    // For basket 0, a rim x angle of 0.7 becomes -0.7, is clamped to -0.5236 and goes back as
    // 0.5236.
    e[0] = Clamp(e[0], node->minX, node->maxX);
    e[1] = Clamp(e[1], node->minY, node->maxY);
    e[2] = Clamp(e[2], node->minZ, node->maxZ);
    for (float& v : e)
        v *= sign;
    Rim_EulerToQuat(e, node->rotation);
}

void SetLimits(RimChainNode* node, float minX, float maxX, float minY, float maxY)
{
    node->minX = minX;
    node->maxX = maxX;
    node->minY = minY;
    node->maxY = maxY;
    // Equal z limits pin that angle to 0, so the joints bend about x and y only.
    node->minZ = node->maxZ = 0.0f;
}

} // namespace

// The quaternion is stored w, x, y, z. Half angles go through the integer sine units: a quarter
// turn about x gives a half of about 8192 units and a result near (0.707, 0.707, 0, 0).
void Rim_EulerToQuat(const float* angles, float* q)
{
    float s[3], c[3];
    for (int i = 0; i < 3; ++i) {
        const int32_t half = ZkMath_TruncToInt(angles[i] * kHalfUnitsPerRadian);
        s[i] = ClampUnit(ZkMath_Sin(half));
        c[i] = ClampUnit(ZkMath_Cos(half));
    }
    q[0] = c[0] * c[1] * c[2] + s[0] * s[1] * s[2];
    q[1] = s[0] * c[1] * c[2] - c[0] * s[1] * s[2];
    q[2] = c[0] * s[1] * c[2] + s[0] * c[1] * s[2];
    q[3] = c[0] * c[1] * s[2] - s[0] * s[1] * c[2];
}

// The inverse of Rim_EulerToQuat for unit quaternions. The y angle stays within a quarter turn of
// 0 because cosB is a root and never negative.
void Rim_QuatToEuler(const float* q, float* angles)
{
    const float w = q[0], x = q[1], y = q[2], z = q[3];
    const float sinB = 2.0f * w * y - 2.0f * x * z;
    // A rounding slip past 1 would make the root NaN.
    const float cosB = std::sqrt(std::fmax(0.0f, 1.0f - sinB * sinB));
    // With y at a quarter turn, x and z turn about the same axis and cannot be told apart, so z is
    // set to 0 and x takes the whole turn. It also avoids dividing by a cosB near 0.
    if (std::fabs(cosB) < 0.000001f) {
        angles[2] = 0.0f;
        angles[1] = Atan2Radians(sinB, cosB);
        angles[0] = Atan2Radians(2.0f * w * x - 2.0f * y * z, 1.0f - 2.0f * x * x - 2.0f * z * z);
        return;
    }
    angles[0] = Atan2Radians((2.0f * y * z + 2.0f * w * x) / cosB, (1.0f - 2.0f * x * x - 2.0f * y * y) / cosB);
    angles[1] = Atan2Radians(sinB, cosB);
    angles[2] = Atan2Radians((2.0f * x * y + 2.0f * w * z) / cosB, (1.0f - 2.0f * y * y - 2.0f * z * z) / cosB);
}

void Rim_InitAll()
{
    Rim_Reset(0);
    Rim_Reset(1);
    // The stand may lean up to 8 degrees about x, one way only, and 5 degrees either way about y;
    // the rim below bends up to 30 degrees about x alone. Limits left at zero would hold both
    // joints still.
    SetLimits(&s_chain[1], -0.1396264f, 0.0f, -0.08726647f, 0.08726647f);
    SetLimits(&s_chain[2], -0.5235988f, 0.0f, 0.0f, 0.0f);
    for (RimChainNode& n : s_chain) {
        Copy3(n.current, n.rest);
        SetIdentity(n.rotation);
    }
}

void Rim_SetPivots(int basket, const float* hoopCentre, const float* rimPivot, const float* standPivot)
{
    ArenaBasket* b = Record(basket);
    if (!b)
        return;
    Copy3(b->hoopCentre, hoopCentre);
    Copy3(b->rim.pivot, rimPivot);
    Copy3(b->stand.pivot, standPivot);
}

void Rim_Reset(int basket)
{
    ArenaBasket* b = Record(basket);
    if (!b)
        return;
    b->held = 0;
    b->settling = 0;
    for (ArenaJointState* j : {&b->rim, &b->stand}) {
        ZkMem_Set(j->amplitude, 0, sizeof j->amplitude);
        ZkMem_Set(j->angles, 0, sizeof j->angles);
        ZkMem_Set(j->settleFrames, 0, sizeof j->settleFrames);
    }
}

void Arena_SetRimHold(int basket, int held)
{
    ArenaBasket* b = Record(basket);
    if (!b)
        return;
    // Only the change from held to released starts a swing; releasing a basket that is not held
    // leaves its state alone.
    if (held == 0 && b->held) {
        Copy3(b->rim.amplitude, b->rim.angles);
        Copy3(b->stand.amplitude, b->stand.angles);
        b->settling = 1;
    }
    b->held = uint32_t(held);
}

// Counts calls, not elapsed time, so the swing has its tuned speed only at 60 calls a second.
void Rim_Update(int basket)
{
    ArenaBasket* b = Record(basket);
    if (!b || b->settling != 1)
        return;
    if (!s_done[kChannelStandX][basket])
        StepChannel(kChannelStandX, basket, &b->stand.settleFrames[0], &b->stand.angles[0], &b->stand.previous[0],
                    b->stand.amplitude[0]);
    if (!s_done[kChannelStandY][basket])
        StepChannel(kChannelStandY, basket, &b->stand.settleFrames[1], &b->stand.angles[1], &b->stand.previous[1],
                    b->stand.amplitude[1]);
    if (!s_done[kChannelRimX][basket])
        StepChannel(kChannelRimX, basket, &b->rim.settleFrames[0], &b->rim.angles[0], &b->rim.previous[0],
                    b->rim.amplitude[0]);
    const bool allDone = s_done[kChannelStandX][basket] && s_done[kChannelStandY][basket] && s_done[kChannelRimX][basket];
    const bool tooLong = b->stand.settleFrames[0] > kSettleCutoffFrames ||
                         b->stand.settleFrames[1] > kSettleCutoffFrames || b->rim.settleFrames[0] > kSettleCutoffFrames;
    if (allDone || tooLong) {
        // Rim_Reset does not touch these flags; left set, they would make the next release skip
        // its channels.
        for (auto& flags : s_done)
            flags[basket] = 0;
        Rim_Reset(basket);
    }
}

// Writes six floats: the stand's x, y, z, then the rim's. A bad basket number gives zeros.
void Rim_GetAngles(int basket, float* out)
{
    const ArenaBasket* b = Record(basket);
    if (!b) {
        ZkMem_Set(out, 0, 6 * sizeof(float));
        return;
    }
    Copy3(out, b->stand.angles);
    Copy3(out + 3, b->rim.angles);
}

// Works by cyclic coordinate descent: one joint at a time is turned so that the front of the rim
// points at the target. Starting from rest on each call makes the pose depend on the point alone,
// not on the previous pull. The result is 1 even when nothing was done or the point is out of
// reach.
int Arena_PullRimToPoint(int basket, const float* point)
{
    ArenaBasket* b = Record(basket);
    if (!b || !point)
        return 1;
    // The effector starts at the front of the rim, toward the hands.
    float start[3];
    Copy3(start, b->hoopCentre);
    const float dx = point[0] - b->hoopCentre[0], dz = point[2] - b->hoopCentre[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    // The shift is horizontal: a point 30 cm along x and 40 along z from the centre moves the
    // start by 13.7 and 18.3. A point straight above or below leaves it at the centre.
    if (len != 0.0f) {
        start[0] += dx * kRimReach / len;
        start[2] += dz * kRimReach / len;
    }
    Copy3(s_chain[0].rest, b->stand.pivot);
    Copy3(s_chain[1].rest, b->rim.pivot);
    Copy3(s_chain[2].rest, start);
    for (RimChainNode& n : s_chain) {
        Copy3(n.current, n.rest);
        SetIdentity(n.rotation);
    }

    int k = 1;
    for (int n = 0; n < kSolveIterations; ++n) {
        const float* e = s_chain[2].current;
        const float* j = s_chain[k].current;
        const float d[3] = {e[0] - point[0], e[1] - point[1], e[2] - point[2]};
        const float distance = Dot3(d, d);
        if (distance <= kCloseEnough)
            break;
        float u[3] = {e[0] - j[0], e[1] - j[1], e[2] - j[2]};
        float w[3] = {point[0] - j[0], point[1] - j[1], point[2] - j[2]};
        Normalise3(u);
        Normalise3(w);
        const float c = Dot3(u, w);
        // Nearly parallel directions have a cross product close to zero, which gives no dependable
        // axis to turn about.
        if (c < kAligned) {
            float axis[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            Normalise3(axis);
            RimChainNode& next = s_chain[k + 1];
            float old[4], step[4];
            ZkMem_Copy(old, next.rotation, sizeof old);
            ZkMath_QuatFromAxisAngle(step, axis, ZkMath_ACosAngle(c));
            ZkMath_QuatMultiply(step, next.rotation, next.rotation);
            ClampRotation(&next, basket);
            // The conjugate undoes the old rotation, so delta is the part of the step that the
            // limits let through. A rim at -25 degrees asked for 10 more stops at -30, and the
            // points move by 5 only.
            const float conj[4] = {old[0], -old[1], -old[2], -old[3]};
            float delta[4];
            ZkMath_QuatMultiply(next.rotation, conj, delta);
            const float pivot[3] = {j[0], j[1], j[2]};
            // Turning the stand carries both the rim pivot and the front of the rim; turning the
            // rim moves the front alone.
            for (int m = k + 1; m <= 2; ++m) {
                float* p = s_chain[m].current;
                const float rel[3] = {p[0] - pivot[0], p[1] - pivot[1], p[2] - pivot[2]};
                float moved[3];
                ZkMath_QuatRotateVector(delta, rel, moved);
                for (int i = 0; i < 3; ++i)
                    p[i] = pivot[i] + moved[i];
            }
        }
        // Alternates rim and stand, so 11 rounds give the rim up to six turns and the stand five.
        k = k - 1 < 0 ? 1 : k - 1;
    }

    ZkMem_Copy(b->rim.rotation, s_chain[2].rotation, sizeof b->rim.rotation);
    ZkMem_Copy(b->stand.rotation, s_chain[1].rotation, sizeof b->stand.rotation);
    // These angles are what Rim_GetAngles reports and what a release takes as its amplitudes.
    Rim_QuatToEuler(b->rim.rotation, b->rim.angles);
    Rim_QuatToEuler(b->stand.rotation, b->stand.angles);
    return 1;
}

const RimChainNode* Rim_GetChain() { return s_chain; }
