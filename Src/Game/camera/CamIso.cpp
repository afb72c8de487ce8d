/*
 * Views the followed ball from off the sideline, looking across the court at a slant. The settings
 * copy feet and degrees from the tables into the state, and the next update picks them up without
 * disturbing the track, framing or key zoom. An update steps the track first, because framing,
 * yaw, eye and target build on its results. With flip on, the slant and the eye's z range change
 * sides with the attack, blended by the track's swing progress.
 */
#include "Game/camera/CameraModeKinds.h"
#include "Game/core/zkmath.h"

namespace {

// Feet, by field-of-view level and then zoom level: the wider the field, the closer the eye.
constexpr float kDistance[5][5] = {
    {20, 22, 25, 28, 31}, {14, 18, 22, 26, 30}, {10, 14, 18, 22, 26}, {8, 12, 16, 20, 24}, {6, 10, 14, 18, 22},
};
constexpr float kKeyDistanceFov0[5] = {1.0f, 1.0f, 0.8f, 0.8f, 0.8f};
constexpr float kKeyDistanceOther = 0.5f;
constexpr float kKeyHeightScale = 0.75f;
constexpr float kEyeXMin[5] = {-48, -48, -41, -38, -37};
constexpr float kEyeXMax[5] = {6, 12, 14, 17, 20};
// Feet, by field-of-view level and then height level, as in the two z tables below.
constexpr float kEyeHeight[5][5] = {
    {8, 11, 14, 17, 20}, {7, 10, 13, 16, 19}, {6, 9, 12, 15, 18}, {6, 10, 14, 18, 22}, {6, 10, 14, 18, 22},
};
constexpr float kEyeZFar[5][5] = {
    {-58, -58, -58, -58, -58}, {-55, -55, -57, -57, -57}, {-55, -55, -55, -57, -57},
    {-50, -50, -50, -50, -50}, {-48, -48, -48, -48, -48},
};
constexpr float kEyeZNear[5][5] = {
    {32, 32, 32, 32, 32}, {33, 34, 34, 34, 34}, {34, 34, 34, 34, 34}, {36, 36, 36, 36, 36}, {36, 36, 36, 36, 36},
};
constexpr float kBaseYaw = -30.0f;
constexpr float kFramingRate = 0.125f;
// How deep the ball is in the attacked half moves the play off-centre.
constexpr float kFramingFrom = 457.2f;
constexpr float kFramingSpan = 914.4f;

void ApplySettings(void* state, const CameraSettings* settings)
{
    CamIso_SetSettings(static_cast<IsoCamState*>(state), settings);
}

// The eye's range along the court for a side: the near end toward the
// attacked basket.
float ClampZ(const IsoCamState* s, float z, int32_t side)
{
    // With ends of -55 and 33 ft, side 1 allows -55..33 and side -1 allows -33..55. The ends swap
    // along with their signs, so the lower bound still comes first.
    if (side >= 0)
        return Cam_Clamp(z, s->eyeZFar * kFeet, s->eyeZNear * kFeet);
    return Cam_Clamp(z, -s->eyeZNear * kFeet, -s->eyeZFar * kFeet);
}

} // namespace

void CamIso_SetSettings(IsoCamState* state, const CameraSettings* settings)
{
    const int32_t zoom = Cam_Level(settings->zoom);
    const int32_t fov = Cam_Level(settings->fov);
    const int32_t height = Cam_Level(settings->height);
    state->fovDegrees = kCamFovDegrees[fov];
    state->distance = kDistance[fov][zoom];
    state->keyDistanceScale = fov == 0 ? kKeyDistanceFov0[zoom] : kKeyDistanceOther;
    state->keyHeightScale = kKeyHeightScale;
    state->eyeXMin = kEyeXMin[fov];
    state->eyeXMax = kEyeXMax[fov];
    state->eyeHeight = kEyeHeight[fov][height];
    state->eyeZFar = kEyeZFar[fov][height];
    state->eyeZNear = kEyeZNear[fov][height];
    Cam_ReadSwitches(settings, &state->key, &state->flip, &state->reverse);
}

void CamIso_Create(CameraModeEntry* entry, IsoCamState* state, const CameraSettings* settings)
{
    CamTrack_Reset(&state->track);
    // Has to precede the angle conversion, which reads the fovDegrees set here.
    CamIso_SetSettings(state, settings);
    state->fovAngle = Cam_DegreesToAngle(state->fovDegrees);
    state->baseYaw = kBaseYaw;
    state->yaw = kBaseYaw;
    state->framingGoal = 0.5f;
    state->framing = 0.5f;
    Camera_ResetKeyBlend(&state->keyZoom);
    Cam_FillEntry(entry, state, CamIso_Update, Cam_NothingToFree, ApplySettings);
}

int32_t CamIso_Update(CameraModeEntry* entry, void* opaque, float dt)
{
    IsoCamState* s = static_cast<IsoCamState*>(opaque);
    CamTrack& tr = s->track;
    float focus[3], S[3];
    CamTrack_StepBehind(&tr, s->flip, s->reverse, dt, focus, S);
    const bool swinging = tr.swingTimer > 0.0f;

    // During a flip swing the goal stays frozen, though framing still eases toward it below.
    if (!s->flip || !swinging) {
        float v = 0.0f, low = 0.5f, high = 0.5f;
        if (tr.attackSide > 0) {
            v = focus[2] > 0.0f ? focus[2] : 0.0f;
            low = 0.15f;
            high = 0.85f;
        } else if (tr.attackSide < 0) {
            v = focus[2] < 0.0f ? -focus[2] : 0.0f;
            low = 0.85f;
            high = 0.15f;
        }
        // For side 1 and a focus at z 914.4, v is halfway through the span: 0.15 + 0.7 * 0.5 =
        // 0.5.
        if (tr.attackSide == 0)
            s->framingGoal = 0.5f;
        else if (v < kFramingFrom)
            s->framingGoal = low;
        else if (v > kFramingFrom + kFramingSpan)
            s->framingGoal = high;
        else
            s->framingGoal = low + (high - low) * (v - kFramingFrom) / kFramingSpan;
    }
    const float step = kFramingRate * dt;
    // At 0.125 a second, moving from 0.5 to 0.15 takes 2.8 s.
    const float gap = s->framingGoal - s->framing;
    s->framing += gap > step ? step : (gap < -step ? -step : gap);

    s->fovAngle = Cam_DegreesToAngle(s->fovDegrees);

    // With flip, side 1 gives -30 degrees, side -1 gives 30 and side 0 looks straight across.
    const float goal = s->flip ? s->baseYaw * float(tr.attackSide) : s->baseYaw;
    if (s->flip && swinging) {
        const float from = s->baseYaw * float(tr.previousSide);
        s->yaw = from + (goal - from) * tr.swingProgress;
    } else {
        s->yaw = goal;
    }

    const float D = s->distance * kFeet;
    const float dirX = Cam_CosDegrees(s->yaw);
    const float dirZ = -Cam_SinDegrees(s->yaw);
    // Framing 0.15 in a 30 degree field puts the play 10.5 degrees off centre, so at 14 ft the
    // look point slides about 2.6 ft sideways.
    const float off = (0.5f - s->framing) * s->fovDegrees;
    const float shift = D * Cam_SinDegrees(off) / Cam_CosDegrees(off);
    const float lookX = S[0] + Cam_SinDegrees(s->yaw) * shift;
    const float lookZ = S[2] + Cam_CosDegrees(s->yaw) * shift;
    float eye[3] = {lookX - D * dirX, 0.0f, lookZ - D * dirZ};

    eye[0] = Cam_Clamp(eye[0], s->eyeXMin * kFeet, s->eyeXMax * kFeet);
    if (!s->flip) {
        eye[2] = ClampZ(s, eye[2], 1);
    } else {
        const float z = eye[2];
        eye[2] = ClampZ(s, z, goal == s->baseYaw ? 1 : -1);
        if (swinging && tr.previousSide != 0) {
            // Clamping the same raw z to both ranges lets the eye glide from the old limit to the
            // new one.
            const float old = ClampZ(s, z, tr.previousSide);
            eye[2] = old + (eye[2] - old) * tr.swingProgress;
        }
    }

    // Rebuilt from the clamped eye, so the view keeps its yaw wherever the clamp moved the eye.
    float target[3] = {eye[0] + D * dirX, S[1], eye[2] + D * dirZ};

    Cam_ApplyKeyZoom(eye, target, &s->keyZoom, s->key, dt, s->keyDistanceScale, s->keyHeightScale,
                     s->eyeHeight * kFeet);
    if (s->reverse)
        Cam_Mirror(eye, target);
    // The heading is taken after the mirroring, so it matches the view written.
    Cam_WriteView(entry, eye, target, s->fovAngle, ZkMath_ATan2Angle(target[0] - eye[0], target[2] - eye[2]),
                  s->yaw != goal ? 1 : 0);
    return 0;
}
