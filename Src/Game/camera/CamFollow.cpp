/*
 * Runs two cameras, Follow and High, that share one state type, one set-up routine and one update,
 * and differ by the kind their settings function stores. A settings call looks up distances and
 * limits in feet from the tables; the next update turns them into a view. That update puts the eye
 * at a set distance from the tracked look point, clamps it to a box, restores the view direction,
 * applies the key zoom and caps the upward tilt. The reverse mirror comes after all of these, so
 * the box is always tested in unmirrored coordinates.
 */
#include <cmath>

#include "Game/camera/CameraModeKinds.h"
#include "Game/core/zkmath.h"
#include "Game/sim/Referees.h"

namespace {

// Feet, by FOV then Zoom: FOV 0 with Zoom 4 gives 36, FOV 4 with Zoom 0 gives 8.
constexpr float kDistance[5][5] = {
    {20, 24, 28, 32, 36}, {16, 20, 24, 28, 32}, {12, 16, 20, 24, 28}, {10, 14, 18, 22, 26}, {8, 12, 16, 20, 24.5f},
};
constexpr float kKeyDistanceScale = 0.75f;
constexpr float kKeyHeightScale = 0.75f;
// By FOV. Scales the sideways limits only; a 17 ft limit at 1.35 becomes 22.95 ft, while High at
// FOV 3 and 4 does not widen.
constexpr float kInboundFactor[2][5] = {
    {1.35f, 1.25f, 1.15f, 1.15f, 1.15f},   // Follow
    {1.35f, 1.25f, 1.2f, 1.0f, 1.0f},      // High
};
constexpr float kEyeX[2][5] = {{17, 17, 17, 15, 13}, {17, 17, 15, 15, 13}};
constexpr float kEyeHeightFollow[5] = {4, 6, 8, 10, 12};
constexpr float kEyeHeightHigh[5] = {14, 18, 22, 26, 30};
// Feet, by FOV then Height. Every far limit here and in the High table lies below every near limit
// of the same kind, so the z range handed to the clamp is never inverted.
constexpr float kEyeZFarFollow[5][5] = {
    {-62, -67, -68, -70, -70}, {-62, -67, -68, -70, -70}, {-60, -62, -63, -64, -64},
    {-60, -60, -60, -61, -64}, {-58, -58, -58, -58, -58},
};
constexpr float kEyeZFarHigh[5][5] = {
    {-70, -73, -73, -74, -74}, {-70, -73, -73, -74, -74}, {-70, -70, -70, -70, -70},
    {-70, -70, -70, -70, -70}, {-70, -70, -70, -70, -70},
};
// By FOV, Height, Zoom.
constexpr float kEyeZNearFollow[5][5][5] = {
    {{-15, -17, -19, -21, -23}, {-13, -14, -15, -16, -17}, {25, 15, 5, -15, -25}, {25, 15, 5, -10, -20},
     {25, 20, 10, 0, -10}},
    {{0, -1, -2, -3, -4}, {-13, -14, -15, -16, -17}, {25, 10, 0, -15, -25}, {25, 15, 0, -10, -15},
     {26, 20, 10, 0, -10}},
    {{5, 5, 5, 5, 5}, {-4, -3, -2, -1, 0}, {25, 10, 5, 2, 0}, {25, 10, 5, 2, 0}, {28, 18, 10, 0, -2}},
    {{8, 8, 8, 8, 8}, {8, 7, 6, 5, 4}, {15, 7, 5, 4, 3}, {25, 8, 5, 3, 2}, {28, 12, 5, 3, 2}},
    {{9, 9, 9, 9, 9}, {10, 9, 8, 7.5f, 7}, {12, 9, 8, 7.5f, 7}, {25, 10, 8, 7, 6}, {28, 10, 8, 7, 6}},
};
constexpr float kEyeZNearHigh[5][5][5] = {
    {{25, 20, 13, 5, -3}, {24, 20, 13, 8, 0}, {24, 19, 14, 8, 1}, {23, 19, 14, 8, 2}, {23, 19, 14, 8, 3}},
    {{27, 20, 13, 0, -10}, {26, 20, 13, 6, 0}, {26, 21, 15, 8, 1}, {25, 20, 14, 8, 2}, {25, 20, 15, 9, 3}},
    {{29, 20, 7, 0, -5}, {28, 21, 12, 1, -4}, {28, 21, 14, 5, -4}, {28, 22, 16, 8, -2}, {26, 21, 15, 8, 0}},
    {{29, 18, 5, 2, 0}, {28, 20, 8, 2, 0}, {27, 20, 11, 4, 0}, {26, 20, 12, 5, 1}, {25, 19, 12, 4, 2}},
    {{29, 13, 7, 6, 4}, {28, 18, 9, 6, 4}, {27, 18, 9, 7, 5}, {25, 17, 12, 9, 6}, {23, 16, 12, 9, 7}},
};
constexpr float kTiltMostDegrees = 5.0f;
// The middle of the swing orbits free of the clamps.
constexpr float kReleaseIn = 0.45f;
constexpr float kReleaseOut = 1.05f;

int32_t s_instances = 0;

// The kind must be set before this runs, because it selects the rows. Each level indexes
// five-entry tables without a further check, so it has to be 0 to 4.
void ApplyTables(FollowCamState* s, const CameraSettings* settings)
{
    const int32_t zoom = Cam_Level(settings->zoom);
    const int32_t fov = Cam_Level(settings->fov);
    const int32_t height = Cam_Level(settings->height);
    const bool high = s->kind == kFollowKindHigh;
    s->fovIndex = fov;
    s->fovDegrees = kCamFovDegrees[fov];
    s->distance = kDistance[fov][zoom];
    s->keyDistanceScale = kKeyDistanceScale;
    s->eyeXMax = kEyeX[high ? 1 : 0][fov];
    s->eyeXMin = -s->eyeXMax;
    s->eyeZFar = high ? kEyeZFarHigh[fov][height] : kEyeZFarFollow[fov][height];
    // High at the top height stops at 29.5 ft instead of 30 for FOV 2 and up.
    s->eyeHeight = high ? (height == 4 && fov >= 2 ? 29.5f : kEyeHeightHigh[height]) : kEyeHeightFollow[height];
    s->keyHeightScale = kKeyHeightScale;
    s->eyeZNear = high ? kEyeZNearHigh[fov][height][zoom] : kEyeZNearFollow[fov][height][zoom];
    Cam_ReadSwitches(settings, &s->key, &s->flip, &s->reverse);
}

void Destroy(void*) { Cam_ReleaseInstance(&s_instances); }

// Going through the stored function lets a settings change keep the camera's kind, since High
// would otherwise pick up the Follow rows.
void ApplySettings(void* state, const CameraSettings* settings)
{
    FollowCamState* s = static_cast<FollowCamState*>(state);
    if (s->settingsFunction)
        s->settingsFunction(s, settings);
}

} // namespace

const FollowCamConfig g_CamFollowConfig = {180.0f, CamFollow_SetSettings};
const FollowCamConfig g_CamHighConfig = {180.0f, CamHigh_SetSettings};

void CamFollow_SetSettings(FollowCamState* state, const CameraSettings* settings)
{
    state->kind = kFollowKindFollow;
    ApplyTables(state, settings);
}

void CamHigh_SetSettings(FollowCamState* state, const CameraSettings* settings)
{
    state->kind = kFollowKindHigh;
    ApplyTables(state, settings);
}

void CamFollow_Create(CameraModeEntry* entry, FollowCamState* state, const FollowCamConfig* config,
                      const CameraSettings* settings)
{
    Cam_TakeInstance(&s_instances);
    CamTrack_Reset(&state->track);
    state->baseYaw = config->baseYaw;
    state->settingsFunction = config->settingsFunction;
    // Must come before the angle conversion below, which reads the FOV degrees this call fills in.
    state->settingsFunction(state, settings);
    state->fovAngle = Cam_DegreesToAngle(state->fovDegrees);
    state->inboundBlend = 0.0f;
    Camera_ResetKeyBlend(&state->keyZoom);
    Cam_FillEntry(entry, state, CamFollow_Update, Destroy, ApplySettings);
}

void CamHigh_Create(CameraModeEntry* entry, FollowCamState* state, const CameraSettings* settings)
{
    CamFollow_Create(entry, state, &g_CamHighConfig, settings);
}

int32_t CamFollow_GetInstanceCount() { return s_instances; }

int32_t CamFollow_Update(CameraModeEntry* entry, void* opaque, float dt)
{
    FollowCamState* s = static_cast<FollowCamState*>(opaque);
    CamTrack& tr = s->track;
    float focus[3], S[3];
    CamTrack_StepBehind(&tr, s->flip, s->reverse, dt, focus, S);
    // Converted again on every update, so a settings change that only touched the degrees takes
    // effect here.
    s->fovAngle = Cam_DegreesToAngle(s->fovDegrees);

    // Yaw: without flip the camera always looks toward +z.
    int32_t yaw = 0;
    if (s->flip) {
        const int32_t a = ZkMath_ACosAngle(float(tr.previousSide));
        const int32_t b = ZkMath_ACosAngle(float(tr.attackSide));
        int32_t d = ZkMath_Signed16(b - a);
        const int32_t mPrev = tr.previousSide < 0 ? -tr.previousSide : tr.previousSide;
        const int32_t mNow = tr.attackSide < 0 ? -tr.attackSide : tr.attackSide;
        // Going from one end to the other is a half turn, whose wrapped difference has no
        // meaningful sign, so the tracker's swing direction decides which way round to go. From
        // side 0 to side 1 is a quarter turn and keeps its signed difference.
        if (mPrev == mNow && mNow != 0) {
            d = d < 0 ? -d : d;
            if (tr.swingDirection)
                d = -d;
        }
        yaw = ZkMath_TruncToInt(float(a) + float(d) * tr.swingProgress);
    }

    // The base yaw of a half turn puts the eye behind the look point.
    const float D = s->distance * kFeet;
    const float offX = -ZkMath_Sin(yaw) * D;
    const float offZ = -ZkMath_Cos(yaw) * D;
    const float free[2] = {S[0] + offX, S[2] + offZ};

    // Ramps over one second each way and holds at 0 and 1, so the sideways limits widen and narrow
    // without a jump.
    if (g_SimGameState == GAMESTATE_INBOUND)
        s->inboundBlend = s->inboundBlend + dt < 1.0f ? s->inboundBlend + dt : 1.0f;
    else
        s->inboundBlend = s->inboundBlend - dt > 0.0f ? s->inboundBlend - dt : 0.0f;
    const int kindRow = s->kind == kFollowKindHigh ? 1 : 0;
    const float f = 1.0f + (kInboundFactor[kindRow][s->fovIndex] - 1.0f) * Cam_Smooth(s->inboundBlend);

    float eye[3];
    eye[0] = Cam_Clamp(free[0], s->eyeXMin * kFeet * f, s->eyeXMax * kFeet * f);
    // Facing the other end, the z range is negated and its ends trade places: far -62 and near -15
    // become 15 to 62 ft.
    if (s->flip && tr.attackSide < 0)
        eye[2] = Cam_Clamp(free[1], -s->eyeZNear * kFeet, -s->eyeZFar * kFeet);
    else
        eye[2] = Cam_Clamp(free[1], s->eyeZFar * kFeet, s->eyeZNear * kFeet);

    if (s->flip && tr.swingTimer > 0.0f) {
        const float e = kCamSwingTime - tr.swingTimer;
        float k = 0.0f;
        // k is the share of the clamped position: 1 at the start, 0.5 at 0.225 s, 0 from 0.45 to
        // 1.05 s, then back to 1 at 1.5 s. Fading both ways avoids a jump when the clamps let go
        // or take hold.
        if (e < kReleaseIn)
            k = 1.0f - e / kReleaseIn;
        else if (e > kReleaseOut)
            k = (e - kReleaseOut) / kReleaseIn;
        eye[0] = free[0] + k * (eye[0] - free[0]);
        eye[2] = free[1] + k * (eye[2] - free[1]);
    }

    // The view keeps the yaw direction when a clamp moved the eye.
    float target[3] = {eye[0] - offX, S[1], eye[2] - offZ};

    // Nothing above assigns the eye's height; it goes in here as the last argument. The tilt test
    // below reads it, so this call has to come first.
    Cam_ApplyKeyZoom(eye, target, &s->keyZoom, s->key, dt, s->keyDistanceScale, s->keyHeightScale,
                     s->eyeHeight * kFeet);

    // Never look up by more than 5 degrees.
    float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float horizontal = std::sqrt(d[0] * d[0] + d[2] * d[2]);
    const int32_t pitch = ZkMath_ATan2Angle(d[1], horizontal);
    const int32_t most = Cam_DegreesToAngle(kTiltMostDegrees);
    // Shortens the rise but keeps the eye, the heading and the distance to the target. With 100
    // across and 20 up, the length of about 102 becomes 101.6 across and 8.9 up. The test for a
    // positive horizontal distance prevents a division by zero.
    if (pitch > most && horizontal > 0.0f) {
        const float length = std::sqrt(horizontal * horizontal + d[1] * d[1]);
        const float h = length * ZkMath_Cos(most);
        d[0] = d[0] / horizontal * h;
        d[2] = d[2] / horizontal * h;
        d[1] = length * ZkMath_Sin(most);
        for (int i = 0; i < 3; ++i)
            target[i] = eye[i] + d[i];
    }

    if (s->reverse)
        Cam_Mirror(eye, target);
    // Taken from the attacked side, not from the turning yaw, so the heading does not sweep along
    // with the swing.
    int32_t heading = ZkMath_ACosAngle(s->flip ? float(tr.attackSide) : 1.0f);
    if (s->reverse)
        heading = -heading;
    Cam_WriteView(entry, eye, target, s->fovAngle, heading, tr.swingTimer > 0.0f ? 1 : 0);
    return 0;
}
