/*
 * Plays authored camera shots on the one shared object g_ScriptCamera. ScriptCam_Begin loads a
 * shot record, sets default limits and rates and lets the record's callback change them; after
 * that one of the two updates runs per frame with the focus. Both updates derive the same goal
 * look point and goal eye and differ in how the current points approach them: by velocities
 * blended per frame, or by the two springs. A requested cut waits in the object until an update
 * accepts its input, snaps to the goals and clears it.
 */
#include "Game/camera/ScriptCam.h"

#include <cmath>

#include "Game/camera/ActionReplay.h"
#include "Game/camera/CameraModeKinds.h"
#include "Game/camera/CameraModes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/ScreenServices.h"

ScriptCamera g_ScriptCamera;

namespace {

constexpr float kNear = 55.0f;
constexpr float kFar = 30000.0f;
constexpr float kDepthFar = 0.95f;
constexpr float kLimit = 100000.0f;
constexpr float kEyeLowest = 10.0f;
// Applied only to the eye handed to the view; the stored eye may lie lower, down to the shot's own
// limit.
constexpr float kViewEyeLowest = 20.0f;
constexpr float kZoomRate = 0.25f;
constexpr float kYawStiffness = 190.0f;
constexpr float kYawDamping = 34.0f;
// Longest step in seconds that an update simulates, so a long frame cannot throw the springs far
// past their goals.
constexpr float kDtMost = 0.05f;
constexpr float kTrackLeast = 200.0f;
constexpr int32_t kSwingStart = 1820;     // 10 degrees
constexpr int32_t kSwingEnd = 183;        // 1 degree
constexpr float kJumpDistance = 1500.0f;
// A zoom value of 18 is a projection scale of 1, and 36 a scale of 2.
constexpr float kZoomPerScale = 18.0f;
constexpr float kScaledZoom = 24.0f;

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }


// At rest on a point, keeping the spring's constants.
void PlaceSpring(Spring* spring, const float* point)
{
    for (int i = 0; i < 3; ++i) {
        spring->target[i] = point[i];
        spring->position[i] = point[i];
        spring->velocity[i] = 0.0f;
    }
}

// Whole angle units, cut towards zero: a rate of 1820 over 0.05 s turns 91 units, half a degree.
int32_t AngleStep(int32_t rate, float dt) { return ZkMath_TruncToInt(float(rate) * dt); }

// The rates are integers, so this holds for every rate but zero.
bool Turning(const ScriptCamera& c) { return c.yawRate >= 1 || c.yawRate <= -1 || c.pitchRate >= 1 || c.pitchRate <= -1; }

bool KnownType(uint32_t type) { return type <= CAMERA_TYPE_TRACKING; }

// Steps 1 to 5 of both updates: the goal look point and the goal eye.
void ComputeGoals(ScriptCamera& c, const float* focus, const float* velocity, const float* reference, float dt,
                  int32_t side, float* goalLook, float* goalEye)
{
    // The look point runs ahead of a moving focus: at 600 units per second, a lead of 0.5 s aims
    // 300 units in front. A shot without a spring record aims at the focus itself.
    const float lead = c.data.spring ? c.data.spring->lead : 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only z changes sign with the court side, so one record serves both ends.
        const float offset = i == 2 ? c.data.lookOffset[i] * float(side) : c.data.lookOffset[i];
        goalLook[i] = Cam_Clamp(focus[i] + velocity[i] * lead + offset, c.targetMin[i], c.targetMax[i]);
    }
    // The turned offset is written back into the shot's own data, where the fixed and relative
    // types below read it. Yaw, pitch and radius must already match that offset, which
    // ScriptCam_Begin sees to.
    if (Turning(c)) {
        c.yaw += AngleStep(c.yawRate, dt);
        c.pitch += AngleStep(c.pitchRate, dt);
        ScriptCam_OffsetFromAngles(c.data.eyeOffset);
    }
    switch (c.data.type) {
    case CAMERA_TYPE_FIXED:
    case CAMERA_TYPE_FIXED_SCALED:
        for (int i = 0; i < 3; ++i)
            goalEye[i] = c.data.eyeOffset[i];
        break;
    case CAMERA_TYPE_RELATIVE:
        for (int i = 0; i < 3; ++i)
            goalEye[i] = goalLook[i] + (i == 2 ? c.data.eyeOffset[i] * float(side) : c.data.eyeOffset[i]);
        break;
    // Tracking alone gets here, since StartUpdate has turned away unknown types.
    default: {
        const float hx = focus[0] - reference[0];
        const float hz = focus[2] - reference[2];
        // With the focus nearly on top of the reference the heading would jump about, so the yaw
        // is left alone within 200 units.
        if (std::sqrt(hx * hx + hz * hz) > kTrackLeast) {
            // The heading runs from the reference to the focus, so the eye settles beyond the
            // focus and looks back over it towards the reference.
            const int32_t heading = ZkMath_ATan2Angle(hx, hz);
            const int32_t diff = ZkMath_Signed16(heading - c.yaw);
            const int32_t size = diff < 0 ? -diff : diff;
            // Two thresholds keep the camera from starting and stopping on small movements. At
            // 1500 units off, a resting camera stays put, while one already swinging carries on
            // until it is within 183.
            if (c.swinging && size < kSwingEnd)
                c.swinging = 0;
            else if (!c.swinging && size > kSwingStart)
                c.swinging = 1;
            if (c.swinging)
                c.yaw = heading;
            // A cut ends the swing and starts the spring at rest on the heading, so the new
            // picture does not open in mid-turn.
            if (c.cutRequested) {
                c.swinging = 0;
                c.yawSpring.current = heading;
                c.yawSpring.velocity = 0;
            }
        }
        // Outside a swing the target is the spring's own last angle plus any turn, so the spring
        // only runs out its remaining velocity. The smoothed angle then becomes the yaw that the
        // next frame compares with the heading.
        c.yawSpring.target = c.yaw;
        AngleSpring_Update(&c.yawSpring, dt);
        c.yaw = c.yawSpring.current;
        float offset[3];
        ScriptCam_OffsetFromAngles(offset);
        for (int i = 0; i < 3; ++i)
            goalEye[i] = goalLook[i] + offset[i];
        break;
    }
    }
    // The shot's own box applies first and the arena clamp last, so the arena has the final word
    // on the goal eye.
    for (int i = 0; i < 3; ++i)
        goalEye[i] = Cam_Clamp(goalEye[i], c.eyeMin[i], c.eyeMax[i]);
    Camera_ClampToArena(goalEye);
}

// Both updates' start: false, touching nothing, for a type neither knows.
bool StartUpdate(ScriptCamera& c, const float* focus, const float* velocity, const float* reference, float* dt,
                 int32_t side, float* goalLook, float* goalEye)
{
    // Returning here leaves a pending cut request set for a later update.
    if (!KnownType(c.data.type) || !focus || !velocity || !reference)
        return false;
    *dt = *dt > kDtMost ? kDtMost : *dt;
    ComputeGoals(c, focus, velocity, reference, *dt, side, goalLook, goalEye);
    return true;
}

// The zoom value the shot asks for now.
float GoalZoom(const ScriptCamera& c)
{
    // On a cut the lens starts at zoomAtBegin, which the shot's callback may have set apart from
    // data.zoom; later frames head for data.zoom.
    float value = c.cutRequested ? c.zoomAtBegin : c.data.zoom;
    // For this type the record's zoom is a divisor: at a distance of 600 and a zoom of 800 the
    // result is 24 x 600 / 800 = 18. It reads the current eye and target, so both must be moved
    // before this is called.
    if (c.data.type == CAMERA_TYPE_FIXED_SCALED && value != 0.0f) {
        const float d[3] = {c.eye[0] - c.target[0], c.eye[1] - c.target[1], c.eye[2] - c.target[2]};
        value = kScaledZoom * Length3(d) / value;
    }
    return value;
}

// A zoom of no size (a shot record's zero or a scaled one of nothing) would
// flatten the projection: the view keeps the lens it has.
bool UsableZoom(float value) { return std::isfinite(value) && value > 0.0f; }

// Steps 8 and 9: the view, then the full-screen effect.
void FinishUpdate(ScriptCamera& c, ZkView* view)
{
    if (view) {
        const float eye[3] = {c.eye[0], c.eye[1] < kViewEyeLowest ? kViewEyeLowest : c.eye[1], c.eye[2]};
        ZkView_LookAt(view, eye, c.target);
    }
    // While an action replay is showing, the effect also needs the replay's focus to be on a
    // player. The hide call runs on every other frame, so a shot that ends leaves no effect
    // behind.
    if (c.effectFlag && (!ActionReplay_IsShowing() || ActionReplay_IsFocusOnPlayer()))
        FrontEnd_ShowFullScreenEffect();
    else
        FrontEnd_HideFullScreenEffect();
    // Cleared last, because the goals, the snap and the zoom of this frame all read it.
    c.cutRequested = 0;
}

} // namespace

// Reads back the default projection and viewport so that only the near and far distances and the
// far depth change.
void ScriptCam_Init()
{
    ScriptCamera& c = g_ScriptCamera;
    ZkView_InitPerspective(&c.view);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&c.view, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&c.view, top, left, width, height, kNear, kFar);
    float depthMin, depthMax;
    ZkView_GetViewport(&c.view, &top, &left, &width, &height, &depthMin, &depthMax);
    ZkView_SetViewport(&c.view, top, left, width, height, depthMin, kDepthFar);
    for (float& v : c.targetVelocity)
        v = 0.0f;
}

void ScriptCam_Shutdown() {}

// Starts a shot from wherever the eye and target are now. It requests no cut itself: without one,
// the next update moves on from the old picture. A null record leaves the running shot untouched.
void ScriptCam_Begin(const SReplayCameraData* data, int32_t side)
{
    if (!data)
        return;
    ScriptCamera& c = g_ScriptCamera;
    const ScriptCamSpring* k = data->spring;
    // With no spring record all four constants are zero, and the sprung update then moves the eye
    // and target only on a cut.
    Spring_Init(&c.targetSpring, c.target, k ? k->targetStiffness : 0.0f, k ? k->targetDamping : 0.0f);
    Spring_Init(&c.eyeSpring, c.eye, k ? k->eyeStiffness : 0.0f, k ? k->eyeDamping : 0.0f);

    // Saved before the new record overwrites it, for shots that keep the previous offset.
    float previous[3];
    for (int i = 0; i < 3; ++i)
        previous[i] = c.data.eyeOffset[i];
    c.data = *data;
    if (data->keepOffset)
        for (int i = 0; i < 3; ++i)
            c.data.eyeOffset[i] = previous[i];

    c.zoomAtBegin = data->zoom;
    c.zoomRate = kZoomRate;
    for (int i = 0; i < 3; ++i) {
        c.targetMin[i] = -kLimit;
        c.targetMax[i] = kLimit;
        c.eyeMin[i] = -kLimit;
        c.eyeMax[i] = kLimit;
    }
    c.eyeMin[1] = kEyeLowest;
    c.yawRate = 0;
    c.pitchRate = 0;
    c.effectFlag = 0;

    // Runs after the defaults, so that its limits, rates and effect flag survive, and before the
    // angles are derived, so that a turn rate it sets is seen below.
    if (c.data.init)
        c.data.init(&c);

    // Splits the offset into radius, yaw and pitch, the inverse of ScriptCam_OffsetFromAngles.
    // Tracking mirrors z here, once, because its goal eye is built from the angles without the
    // side; a relative shot is mirrored each frame instead.
    if (Turning(c) || c.data.type == CAMERA_TYPE_TRACKING) {
        const float* o = c.data.eyeOffset;
        c.radius = Length3(o);
        const float z = c.data.type == CAMERA_TYPE_TRACKING ? o[2] * float(side) : o[2];
        c.yaw = ZkMath_ATan2Angle(o[0], z);
        c.pitch = c.radius > 0.0f ? ZkMath_ASinAngle(o[1] / c.radius) : 0;
        AngleSpring_Init(&c.yawSpring, c.yaw, kYawStiffness, kYawDamping);
        c.swinging = 0;
    }
}

// The velocity-smoothed update. Its blend factors count frames, not seconds: dt reaches only the
// turning and the tracking yaw.
void ScriptCam_Update(ZkView* view, const float* focus, const float* velocity, const float* reference, int32_t cut,
                      float dt, int32_t side)
{
    ScriptCamera& c = g_ScriptCamera;
    float goalLook[3], goalEye[3];
    if (!StartUpdate(c, focus, velocity, reference, &dt, side, goalLook, goalEye))
        return;

    for (int i = 0; i < 3; ++i) {
        // From rest and 100 units off, the first frame moves the look point (0 + 30) x 0.2 = 6
        // units. The eye below is slower, at (0 + 10) x 0.1 = 1 unit.
        c.targetVelocity[i] = (c.targetVelocity[i] + (goalLook[i] - c.target[i]) * 0.3f) * 0.2f;
        c.target[i] += c.targetVelocity[i];
    }
    const float away[3] = {goalEye[0] - c.eye[0], goalEye[1] - c.eye[1], goalEye[2] - c.eye[2]};
    // A cut request snaps as the cut argument does.
    if (cut || c.cutRequested || Length3(away) > kJumpDistance) {
        for (int i = 0; i < 3; ++i) {
            c.eye[i] = goalEye[i];
            c.target[i] = goalLook[i];
        }
        ScriptCam_ResetVelocities();
    } else {
        for (int i = 0; i < 3; ++i) {
            c.eyeVelocity[i] = (c.eyeVelocity[i] + away[i] * 0.1f) * 0.1f;
            c.eye[i] += c.eyeVelocity[i];
        }
    }
    // The springs rest on the goals, not on the smoothed points, so a sprung update that follows
    // starts from there.
    PlaceSpring(&c.targetSpring, goalLook);
    PlaceSpring(&c.eyeSpring, goalEye);

    const float zoom = GoalZoom(c);
    if (view && UsableZoom(zoom))
        ZkView_SetProjectionScale(view, zoom / kZoomPerScale);
    FinishUpdate(c, view);
}

void ScriptCam_UpdateSprung(ZkView* view, const float* focus, const float* velocity, const float* reference,
                            float dt, int32_t side)
{
    ScriptCamera& c = g_ScriptCamera;
    float goalLook[3], goalEye[3];
    if (!StartUpdate(c, focus, velocity, reference, &dt, side, goalLook, goalEye))
        return;

    if (c.cutRequested) {
        for (int i = 0; i < 3; ++i) {
            c.target[i] = goalLook[i];
            c.eye[i] = goalEye[i];
        }
        PlaceSpring(&c.targetSpring, goalLook);
        PlaceSpring(&c.eyeSpring, goalEye);
    } else {
        // Only the targets are written; position and velocity carry over between frames and give
        // the smooth motion.
        for (int i = 0; i < 3; ++i) {
            c.targetSpring.target[i] = goalLook[i];
            c.eyeSpring.target[i] = goalEye[i];
        }
        Spring_Update(&c.targetSpring, dt);
        Spring_Update(&c.eyeSpring, dt);
        for (int i = 0; i < 3; ++i) {
            c.target[i] = c.targetSpring.position[i];
            c.eye[i] = c.eyeSpring.position[i];
        }
    }

    if (view) {
        const float goal = GoalZoom(c);
        const float current = view->projScale * kZoomPerScale;
        // Closes part of the gap per step: from 18 towards 38 with dt 0.05 and rate 0.25, the zoom
        // grows by 20 x 0.0125 = 0.25. The starting value comes from the view itself, so a lens
        // set elsewhere is blended from.
        const float value = c.cutRequested ? goal : current + (goal - current) * dt * c.zoomRate;
        if (UsableZoom(goal) && UsableZoom(value))
            ZkView_SetProjectionScale(view, value / kZoomPerScale);
    }
    FinishUpdate(c, view);
}

// Yaw 0 points along +z and a quarter turn along +x; pitch lifts the offset towards +y. The result
// is relative to the look point.
void ScriptCam_OffsetFromAngles(float* offset)
{
    const ScriptCamera& c = g_ScriptCamera;
    const float cp = ZkMath_Cos(c.pitch);
    offset[0] = c.radius * ZkMath_Sin(c.yaw) * cp;
    offset[1] = c.radius * ZkMath_Sin(c.pitch);
    offset[2] = c.radius * ZkMath_Cos(c.yaw) * cp;
}

void ScriptCam_RequestCut() { g_ScriptCamera.cutRequested = 1; }

ScriptCamera* ScriptCam_Get() { return &g_ScriptCamera; }

ZkView* ScriptCam_GetView() { return &g_ScriptCamera.view; }

void ScriptCam_GetTarget(float* point)
{
    for (int i = 0; i < 3; ++i)
        point[i] = g_ScriptCamera.target[i];
}

void ScriptCam_GetEye(float* point)
{
    for (int i = 0; i < 3; ++i)
        point[i] = g_ScriptCamera.eye[i];
}

// Moves the points at once and rests the springs there. The velocities of the unsprung update
// stay; ScriptCam_ResetVelocities clears those.
void ScriptCam_Place(const float* target, const float* eye)
{
    ScriptCamera& c = g_ScriptCamera;
    for (int i = 0; i < 3; ++i) {
        c.target[i] = target[i];
        c.eye[i] = eye[i];
    }
    PlaceSpring(&c.targetSpring, target);
    PlaceSpring(&c.eyeSpring, eye);
}

// Angles of the view direction, from eye to target, hence opposite to the stored yaw and pitch,
// which point from the look point to the eye. With both points equal, pitch and distance are 0.
void ScriptCam_GetAngles(int32_t* yaw, int32_t* pitch, float* distance)
{
    const ScriptCamera& c = g_ScriptCamera;
    const float d[3] = {c.target[0] - c.eye[0], c.target[1] - c.eye[1], c.target[2] - c.eye[2]};
    const float length = Length3(d);
    *yaw = ZkMath_ATan2Angle(d[0], d[2]);
    *pitch = length > 0.0f ? ZkMath_ASinAngle(d[1] / length) : 0;
    *distance = length;
}

void ScriptCam_BlendData(SReplayCameraData* out, const SReplayCameraData* a, const SReplayCameraData* b, float t)
{
    // A NaN counts as 0 and gives the first record's values.
    t = t != t ? 0.0f : Cam_Clamp(t, 0.0f, 1.0f);
    // Type, spring, callback and keepOffset come from the first record; only zoom and offsets
    // blend, so zooms of 20 and 40 at 0.25 give 25. Working in a local copy lets out be one of the
    // inputs.
    SReplayCameraData r = *a;
    r.zoom = (1.0f - t) * a->zoom + t * b->zoom;
    for (int i = 0; i < 3; ++i) {
        r.lookOffset[i] = (1.0f - t) * a->lookOffset[i] + t * b->lookOffset[i];
        r.eyeOffset[i] = (1.0f - t) * a->eyeOffset[i] + t * b->eyeOffset[i];
    }
    *out = r;
}

void ScriptCam_ResetVelocities()
{
    for (int i = 0; i < 3; ++i) {
        g_ScriptCamera.targetVelocity[i] = 0.0f;
        g_ScriptCamera.eyeVelocity[i] = 0.0f;
    }
}

// Puts back the whole object, with view, springs, shot data and any pending cut, without running
// the shot's callback again.
void ScriptCam_Restore(const ScriptCamera* saved)
{
    if (saved && saved != &g_ScriptCamera)
        ZkMem_Copy(&g_ScriptCamera, saved, sizeof g_ScriptCamera);
}

// ---------------------------------------------------------------------------
// The camera commands

void Set_Horizontal_Rotation_Speed_For_Camera(int32_t) {}
void Set_Vertical_Rotation_Speed_For_Camera(int32_t) {}
void Set_Lens_For_Camera(int32_t) {}
void Set_FOV_For_Camera(int32_t) {}
void Set_Velocity_Scale_For_Camera(int32_t) {}
// Takes effect at the next update, not at once.
void Request_Camera_Cut(int32_t) { ScriptCam_RequestCut(); }
void Set_Type_Of_Camera(int32_t) {}
void Set_Look_From_X(int32_t) {}
void Set_Look_From_Y(int32_t) {}
void Set_Look_From_Z(int32_t) {}
void Set_Look_At_Offset_X(int32_t) {}
void Set_Look_At_Offset_Y(int32_t) {}
void Set_Look_At_Offset_Z(int32_t) {}
void Set_Screen_Offset_X(int32_t) {}
void Set_Screen_Offset_Y(int32_t) {}
