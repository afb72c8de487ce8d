/*
 * Keeps the camera beyond one sideline and solves for an eye and look point that place the
 * followed play at a chosen spot in the picture. One update serves two configurations: one pans
 * with the attacked side, the other holds a fixed yaw. Each frame steps the track, eases the
 * framing and yaw, searches for an eye inside the allowed box, then aims and limits the look.
 * Settings rewrite only the parameter block, so the track and the easing carry on through a
 * change. Creation and destruction keep a shared instance count.
 */
#include <cmath>

#include "Game/camera/CameraModeKinds.h"
#include "Game/core/zkmath.h"

namespace {

// Indexed by the situation CamTrack_FollowBall selects, so the order of the rows matters.
constexpr CamSituation kSituations[kCamSituations] = {
    {30.0f, 14.0f, 0.4f},
    {16.0f, 10.0f, 0.3f},
    {16.0f, 10.0f, 0.2f},
    {12.0f, 10.0f, 0.2f},
};

constexpr float kDistance[5][5] = {
    {20, 24, 28, 32, 36}, {15, 20, 25, 30, 35}, {12, 17, 22, 27, 32}, {8, 13, 18, 23, 28}, {6, 11, 16, 21, 26},
};
// Feet, by field-of-view level and then height level, whereas kEyeXMax goes by zoom level in its
// second index.
constexpr float kEyeXMin[5][5] = {
    {-40, -40, -40, -40, -40}, {-40, -38, -36, -34, -32}, {-40, -37, -34, -31, -28},
    {-38, -38, -38, -38, -38}, {-38, -38, -38, -40, -40},
};
constexpr float kEyeXMax[5][5] = {
    {-10, -15, -20, -25, -30}, {0, -7, -14, -21, -28}, {-4, -8, -12, -16, -20},
    {-4, -8, -12, -16, -20},   {-4, -8, -12, -16, -20},
};
constexpr float kEyeHeight[5] = {8, 11, 15, 20, 25};
constexpr float kPressEyeZ[5][2] = {{-44, 35}, {-42, 34}, {-40, 30}, {-38, 25}, {-36, 20}};
constexpr float kSideEyeZ[5][2] = {{-44, 44}, {-42, 42}, {-39, 39}, {-39, 39}, {-38, 38}};
constexpr float kKeyDistanceScale = 0.75f;
constexpr float kKeyHeightScale = 0.75f;
constexpr float kLookLimitDegrees = 20.0f;
// The play's distance from this camera's sideline sets distance and height.
constexpr float kSideline = 762.0f;
constexpr float kNearFrom = 152.4f;
constexpr float kNearSpan = 1219.2f;
constexpr float kFramingFrom = 457.2f;
constexpr float kFramingSpan = 914.4f;
constexpr float kAcrossHalf = 822.96f;
constexpr int kEyeSearchSteps = 4;

int32_t s_instances = 0;

void ApplyTables(SideCamParams* p, const CameraSettings* settings, const float (*eyeZ)[2])
{
    const int32_t zoom = Cam_Level(settings->zoom);
    const int32_t fov = Cam_Level(settings->fov);
    const int32_t height = Cam_Level(settings->height);
    p->fovDegrees = kCamFovDegrees[fov];
    p->distanceNear = kDistance[fov][zoom];
    // Near and far differ only at field level 0 with zoom level 4: 36 ft near the sideline, 28 ft
    // far from it, and 32 ft halfway.
    p->distanceFar = fov == 0 && zoom == 4 ? 28.0f : p->distanceNear;
    p->keyDistanceScale = fov == 0 && zoom == 4 ? 0.5f : kKeyDistanceScale;
    p->keyHeightScale = kKeyHeightScale;
    p->eyeXMin = kEyeXMin[fov][height];
    p->eyeXMax = kEyeXMax[fov][zoom];
    p->heightNear = kEyeHeight[height];
    p->heightFar = kEyeHeight[height];
    p->eyeZMin = eyeZ[fov][0];
    p->eyeZMax = eyeZ[fov][1];
    Cam_ReadSwitches(settings, &p->key, &p->flip, &p->reverse);
}

void Destroy(void*) { Cam_ReleaseInstance(&s_instances); }

void ApplySettings(void* state, const CameraSettings* settings)
{
    SideCamState* s = static_cast<SideCamState*>(state);
    if (s->config.settingsFunction)
        s->config.settingsFunction(&s->params, settings);
}

float Clamp01(float v) { return Cam_Clamp(v, 0.0f, 1.0f); }
float Toward(float value, float goal, float most)
{
    // A gap smaller than the step is taken whole, so the value lands exactly on the goal instead
    // of swinging around it. The step must not be negative.
    const float gap = goal - value;
    return value + (gap > most ? most : (gap < -most ? -most : gap));
}

// Turns (x, z) by an angle, in the sense in which (cos t, -sin t) turns to
// (cos (t + a), -sin (t + a)).
void Turn(float* x, float* z, int32_t angle)
{
    const float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    const float nx = *x * c + *z * s;
    const float nz = *z * c - *x * s;
    *x = nx;
    *z = nz;
}

// The eye here is a floor pair, so e[1] is z, not height. Horizontal reads it the same way.
void ClampEye(const SideCamParams& p, float* e)
{
    e[0] = Cam_Clamp(e[0], p.eyeXMin * kFeet, p.eyeXMax * kFeet);
    e[1] = Cam_Clamp(e[1], p.eyeZMin * kFeet, p.eyeZMax * kFeet);
}

float Horizontal(const float* S, const float* e)
{
    const float dx = e[0] - S[0], dz = e[1] - S[2];
    return std::sqrt(dx * dx + dz * dz);
}

void UpdateFraming(SideCamState* s, const float* S, float dt)
{
    const int32_t side = s->track.attackSide;
    if (side == 0) {
        s->framingXGoal = 0.5f;
    } else {
        // Depth into the attacked half, zero while the play is still in the other half.
        const float v = side > 0 ? (S[2] > 0.0f ? S[2] : 0.0f) : (S[2] < 0.0f ? -S[2] : 0.0f);
        const float low = side > 0 ? 0.15f : 0.85f;
        const float high = side > 0 ? 0.8f : 0.2f;
        const float t = Clamp01((v - kFramingFrom) / kFramingSpan);
        // For side 1 and S at z 914.4, t is 0.5 and the goal 0.15 + 0.65 * 0.5 = 0.475. Side -1
        // mirrors the values about 0.5.
        s->framingXGoal = low + (high - low) * Cam_Smooth(t);
    }
    s->framingX = Toward(s->framingX, s->framingXGoal, s->config.framingXRate * dt);
    // Runs from 0.3 at x -822.96 to 0.8 at x 822.96, with 0.55 in the middle of the court.
    s->framingYGoal = 0.3f + 0.5f * Clamp01((S[0] + kAcrossHalf) / (2.0f * kAcrossHalf));
    s->framingY = Toward(s->framingY, s->framingYGoal, s->config.framingYRate * dt);
}

} // namespace

const SideCamConfig g_CamPressConfig = {7.0f, 2.0f, 3.0f, 0.7f, 0.7f, 0, CamPress_SetSettings};
// With fixedYaw set, the update does not read the yaw rate and time.
const SideCamConfig g_CamSideConfig = {0.0f, 2.0f, 3.0f, 0.4f, 0.15f, 1, CamSide_SetSettings};

void CamSide_SetSettings(SideCamParams* params, const CameraSettings* settings)
{
    ApplyTables(params, settings, kSideEyeZ);
}

void CamPress_SetSettings(SideCamParams* params, const CameraSettings* settings)
{
    ApplyTables(params, settings, kPressEyeZ);
}

void CamSide_Create(CameraModeEntry* entry, SideCamState* state, const SideCamConfig* config,
                    const CameraSettings* settings)
{
    Cam_TakeInstance(&s_instances);
    CamTrack_Reset(&state->track);
    state->config = *config;
    // The config is copied first, so the caller's may go away. Its settings function must be set,
    // as it is called here without a test.
    state->config.settingsFunction(&state->params, settings);
    state->fovDegrees = state->params.fovDegrees;
    state->fovAngle = Cam_DegreesToAngle(state->fovDegrees);
    state->lookAngle = 0;
    state->framingXGoal = 0.5f;
    state->framingX = 0.5f;
    state->framingYGoal = 0.0f;
    state->framingY = 0.0f;
    state->timeSinceSideChange = 0.0f;
    state->yawGoal = 0.0f;
    state->yaw = 0.0f;
    Camera_ResetKeyBlend(&state->keyZoom);
    Cam_FillEntry(entry, state, CamSide_Update, Destroy, ApplySettings);
}

void CamPress_Create(CameraModeEntry* entry, SideCamState* state, const CameraSettings* settings)
{
    CamSide_Create(entry, state, &g_CamPressConfig, settings);
}

int32_t CamSide_GetInstanceCount() { return s_instances; }

int32_t CamSide_Update(CameraModeEntry* entry, void* opaque, float dt)
{
    SideCamState* s = static_cast<SideCamState*>(opaque);
    const SideCamParams& p = s->params;
    CamTrack& tr = s->track;
    // Holds are stepped before the side check, so a hold started this frame keeps its full length,
    // and the ball is followed last so that it already sees that hold.
    CamTrack_StepHolds(&tr, dt);
    // No swing: Flip means nothing to these two.
    if (CamTrack_CheckAttackSide(&tr, Camera_GetLatchedDirection(), 0, 0))
        s->timeSinceSideChange = 0.0f;
    else
        s->timeSinceSideChange += dt;
    float focus[3], S[3];
    CamTrack_FollowBall(&tr, kSituations, dt, focus, S);
    s->fovDegrees = p.fovDegrees;
    s->fovAngle = Cam_DegreesToAngle(s->fovDegrees);

    UpdateFraming(s, S, dt);

    // Angles from the picture's centre to the play. In a 30 degree field, framingX 0.15 gives
    // -10.5 degrees, and framingY 0.8 gives -6.75, since the vertical field counts as three
    // quarters of the horizontal.
    const float ax = (s->framingX - 0.5f) * s->fovDegrees;
    const float ay = (0.5f - s->framingY) * 0.75f * s->fovDegrees;
    // 0 up to 5 ft from the sideline, 1 from 45 ft on; a play at x 0 gives 0.5.
    const float t = Clamp01((S[0] + kSideline - kNearFrom) / kNearSpan);
    const float D = (p.distanceNear + t * (p.distanceFar - p.distanceNear)) * kFeet;
    float a = 1.0f, b = 1.0f;
    Camera_UpdateKeyBlend(&a, &b, &s->keyZoom, p.key, dt, p.keyDistanceScale, p.keyHeightScale, kCamKeyTime,
                          kCamKeyTimeBack);

    if (!s->config.fixedYaw) {
        const float side = float(tr.attackSide);
        const float u = s->config.yawTime > 0.0f ? s->timeSinceSideChange / s->config.yawTime : 1.0f;
        const float sm = Cam_Smooth(u < 1.0f ? u : 1.0f);
        // After a change to side 1 the goal starts at +amplitude, the resting yaw of side -1,
        // crosses 0 halfway and ends at -amplitude. With 7 degrees and a rate of 2 a second, the
        // yaw itself needs at least 7 s for the full 14 degrees.
        s->yawGoal = -(-side + sm * 2.0f * side) * s->config.yawAmplitude;
        s->yaw = Toward(s->yaw, s->yawGoal, s->config.yawRate * dt);
    } else {
        s->yaw = s->config.yawAmplitude;
        s->yawGoal = s->config.yawAmplitude;
    }

    // The eye that, clamped, keeps the play nearest the distance asked for.
    const float r = s->yaw - ax;
    const float cr = Cam_CosDegrees(r), sr = Cam_SinDegrees(r);
    float k = D;
    float taken = 0.0f;
    for (int i = 0; i < kEyeSearchSteps; ++i) {
        // Each pass tries the distance the last clamp left. With the play at x -15 ft, r 0, D 30
        // ft and a limit of -40 ft, the eye goes from -45 to -40, k becomes 25 and diff -5, and
        // further passes repeat that.
        float c[2] = {S[0] - k * cr, S[2] + k * sr};
        ClampEye(p, c);
        k = Horizontal(S, c);
        const float diff = k - D;
        // The first pass is taken unconditionally, since the initial 0 would beat any real error.
        // After that, an eye not too close replaces one that is too close, even with a larger
        // error.
        const bool better = i == 0 || (diff >= 0.0f && taken < 0.0f) || std::fabs(diff) < std::fabs(taken);
        if (better)
            taken = diff;
    }
    float c[2] = {S[0] - (D + taken) * cr, S[2] + (D + taken) * sr};
    ClampEye(p, c);
    // The key zoom acts after the clamp, so it can bring the eye inside the box limits.
    float eye[3] = {S[0] + (c[0] - S[0]) * a, (p.heightNear + t * (p.heightFar - p.heightNear)) * kFeet * b,
                    S[2] + (c[1] - S[2]) * a};

    // The look direction, then its tilt within half the vertical field.
    const float h = std::sqrt((S[0] - eye[0]) * (S[0] - eye[0]) + (S[2] - eye[2]) * (S[2] - eye[2]));
    float dx, dz;
    if (!s->config.fixedYaw) {
        dx = S[0] - eye[0];
        dz = S[2] - eye[2];
        Turn(&dx, &dz, Cam_DegreesToAngle(ax));
    } else {
        // A fixed yaw ignores where the clamp put the eye, so the play may leave its framed spot
        // but the heading holds.
        dx = Cam_CosDegrees(s->yaw) * h;
        dz = -Cam_SinDegrees(s->yaw) * h;
    }
    const float dy = S[1] - eye[1];
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float flat = std::sqrt(dx * dx + dz * dz);
    int32_t pitch = ZkMath_ATan2Angle(dy, flat) + Cam_DegreesToAngle(ay);
    // Measured to a point 100 above the play. In a 30 degree field the tilt stays within 11.25
    // degrees of it, which keeps that point in the picture.
    const int32_t toAbove = ZkMath_ATan2Angle(S[1] + 100.0f - eye[1], h);
    const int32_t limit = Cam_DegreesToAngle(0.375f * s->fovDegrees);
    if (pitch > toAbove + limit)
        pitch = toAbove + limit;
    else if (pitch < toAbove - limit)
        pitch = toAbove - limit;
    float look[3] = {eye[0], eye[1], eye[2]};
    // Guards the division when the eye is straight above or below the play; then only the height
    // of the look point changes.
    if (flat > 0.0f) {
        const float across = length * ZkMath_Cos(pitch);
        look[0] += dx / flat * across;
        look[2] += dz / flat * across;
    }
    look[1] += length * ZkMath_Sin(pitch);

    // The look stays within 20 degrees of square to the sideline.
    const float lx = look[0] - eye[0], lz = look[2] - eye[2];
    // Negating z matches the angle sense Turn uses, so a look at 25 degrees is turned by -5 to
    // reach 20.
    const int32_t angle = ZkMath_ATan2Angle(-lz, lx);
    const int32_t most = Cam_DegreesToAngle(kLookLimitDegrees);
    const int32_t limited = angle > most ? most : (angle < -most ? -most : angle);
    if (limited != angle) {
        float nx = lx, nz = lz;
        Turn(&nx, &nz, limited - angle);
        look[0] = eye[0] + nx;
        look[2] = eye[2] + nz;
    }
    // Stored before the mirroring, so reverse does not affect it.
    s->lookAngle = limited;

    if (p.reverse)
        Cam_Mirror(eye, look);
    Cam_WriteView(entry, eye, look, s->fovAngle, ZkMath_ATan2Angle(look[0] - eye[0], look[2] - eye[2]), 0);
    return 0;
}
