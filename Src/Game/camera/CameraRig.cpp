/*
 * Runs the broadcast camera. Camera_Update takes the current camera state, starts a new shot when
 * that state changes or a restart was requested, computes a goal eye and target, then eases the
 * real eye, target and lens towards them. Everything works on the one g_CameraRig and on the rows
 * of g_CameraShotTable, so Camera_Setup must fill both first; Camera_Update and Camera_GetDrawView
 * call it themselves if it has not run. In play states the drawn view and yaw come from the camera
 * modes when those supply a view, otherwise from the rig.
 */
#include "Game/camera/CameraRig.h"

#include <cmath>

#include "Game/arena/GameArena.h"
#include "Game/camera/Camera.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraState.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

CameraRig g_CameraRig;
// Smoothed offset that puts the target ahead of a moving focus. It carries over from call to call
// and is zeroed by Camera_StartShot, so one shot's motion does not leak into the next.
float g_CameraLead[3];
// Running mean of the frame time: half the old value plus half the new. From 0 with steady 0.016 s
// frames it goes 0.008, 0.012, 0.014, so a single long frame moves the camera less abruptly.
float g_CameraSmoothDt;

namespace {

constexpr float kLeadFilter = 0.25f;
// Zoom units per unit of projection scale: a zoom of 512 gives a scale of 1.6.
constexpr float kZoomPerScale = 320.0f;
constexpr float kShakeArrival = 50.0f;
constexpr float kShakeLength = 1.25f;
constexpr float kShakeJitterEvery = 0.05f;
constexpr float kShakeFirstRoll = 2730.0f;   // 15 degrees
constexpr float kShakeJitter = 910.0f;       // 5 degrees
constexpr float kInboundPullIn = 400.0f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kCourtHalfWidth = 762.0f;
constexpr float kOrbitStartDistance = 7000.0f;
constexpr float kOrbitStartHeight = 2000.0f;
constexpr float kStreetPanRadius = 500.0f;
// The frame-width mode's half-angle stays within a usable lens: a zero width
// or distance would make the projection infinite or flat.
constexpr int32_t kHalfAngleLeast = 16;
constexpr int32_t kHalfAngleMost = 0x3F00;
bool s_ready = false;

bool IsStreetCourtOne() { return g_GameSettings.GameType == kGameTypeRidOva && g_GameSettings.OptStreetCourt == 1; }

const CameraShot& RowOf(int32_t state)
{
    // A state outside the table falls back to the no-camera row, so the index stays in bounds.
    return g_CameraShotTable[state >= 0 && state < kCameraShotRows ? state : CAM_NO_CAMERA_STATE];
}

int HoldFlag() { return Camera_IsSimFrozen(); }

void Copy3(float* d, const float* s)
{
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}

void ClampBox(float* p, const float* lo, const float* hi)
{
    for (int i = 0; i < 3; ++i)
        p[i] = p[i] < lo[i] ? lo[i] : (p[i] > hi[i] ? hi[i] : p[i]);
}

void UpdateYawPitch(CameraRig& rig)
{
    const float dx = rig.target[0] - rig.eye[0];
    const float dz = rig.target[2] - rig.eye[2];
    // Yaw 0 looks along +z and grows towards +x. Pitch is positive when the eye is above the
    // target: 300 up at 300 across gives 45 degrees, 0x2000 in units of 65536 to the circle.
    rig.yaw = ZkMath_ATan2Angle(dx, dz);
    rig.pitch = ZkMath_ATan2Angle(rig.eye[1] - rig.target[1], std::sqrt(dx * dx + dz * dz));
}

int32_t RoundAngle(float a) { return ZkMath_RoundHalfAway(a); }

// The orbit's goal: the eye on its circle about the centre, looking level at
// the centre's axis.
void OrbitAround(CameraRig& rig)
{
    // The pitch only shortens the radius; the height is kept separately. At the start values 7000
    // and 0x2000 (45 degrees) the circle's radius is about 4950.
    const float r = rig.orbitDistance * ZkMath_Cos(rig.orbitPitch);
    rig.goalEye[0] = ZkMath_Sin(rig.orbitYaw) * r;
    rig.goalEye[1] = rig.orbitHeight;
    rig.goalEye[2] = ZkMath_Cos(rig.orbitYaw) * r;
    rig.goalTarget[0] = 0.0f;
    rig.goalTarget[1] = rig.orbitHeight;
    rig.goalTarget[2] = 0.0f;
}

// Advances the orbit and writes the goal in place of Camera_ComputeShotGoal. The orbit values live
// in the rig and only Camera_Setup resets them, so the game over picks up from wherever the
// introduction left them. The eye still eases to this goal at the shot's own rates.
void OrbitGoal(CameraRig& rig, float dt)
{
    const bool street = IsStreetCourtOne();
    if (rig.state == CAM_INTRO_LONG_STATE) {
        // Angles are whole units, so each step is rounded: 910 a second (5 degrees) at 1/60 s is
        // 15.17 and turns by 15.
        rig.orbitYaw += RoundAngle((street ? 1820.0f : 910.0f) * dt);
        rig.orbitPitch += RoundAngle(364.0f * dt);
        // Distance and height shrink by a share of what is left, so the approach slows down as it
        // nears the limits below.
        rig.orbitDistance -= rig.orbitDistance * 0.08f * dt;
        rig.orbitHeight -= rig.orbitHeight * (street ? 0.25f : 0.11f) * dt;
        // 0x2AAA is 60 degrees, where the cosine has halved the circle's radius.
        if (rig.orbitPitch > 0x2AAA)
            rig.orbitPitch = 0x2AAA;
        if (rig.orbitDistance < 500.0f)
            rig.orbitDistance = 500.0f;
        if (rig.orbitHeight < 100.0f)
            rig.orbitHeight = 100.0f;
    } else {
        rig.orbitYaw -= RoundAngle(910.0f * dt);
        rig.orbitPitch -= RoundAngle(182.0f * dt);
        rig.orbitDistance += rig.orbitDistance * 0.08f * dt;
        rig.orbitHeight += rig.orbitHeight * 0.11f * dt;
        if (rig.orbitDistance > 50.0f)
            rig.orbitDistance = 50.0f;
        if (rig.orbitHeight > 2000.0f)
            rig.orbitHeight = 2000.0f;
    }
    // On this court the eye stays on the centre axis and the target circles it, so the view pans
    // around instead of orbiting.
    if (street) {
        rig.goalEye[0] = 0.0f;
        rig.goalEye[1] = rig.orbitHeight;
        rig.goalEye[2] = 0.0f;
        rig.goalTarget[0] = ZkMath_Cos(rig.orbitYaw) * kStreetPanRadius;
        rig.goalTarget[1] = rig.orbitHeight;
        rig.goalTarget[2] = ZkMath_Sin(rig.orbitYaw) * kStreetPanRadius;
        return;
    }
    OrbitAround(rig);
}

void Shake(CameraRig& rig)
{
    const float dt = g_SimFrameDt;
    // A zero shakeTime means the shake has not begun in this shot. Camera_StartShot clears it, and
    // setting it to dt below keeps the first roll from being drawn again.
    if (rig.shakeTime == 0.0f && std::fabs(rig.goalEye[0]) <= kShakeArrival &&
        std::fabs(rig.goalEye[1]) <= kShakeArrival && std::fabs(rig.goalEye[2]) <= kShakeArrival) {
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        rig.roll = ZkMath_TruncToInt((r + 0.1f) * kShakeFirstRoll);
        rig.shakeTime = dt;
        rig.shakeJitterTime = dt;
    }
    rig.shakeJitterTime += dt;
    if (rig.shakeTime > 0.0f && rig.shakeTime < kShakeLength && rig.shakeJitterTime > kShakeJitterEvery) {
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        // The jitter is added to the present roll, so it wanders instead of returning to the first
        // one. A random value of 0.75 adds about 227 units, 0.5 adds nothing.
        rig.roll = ZkMath_TruncToInt(float(rig.roll) + (r - 0.5f) * kShakeJitter);
        rig.shakeTime += dt;
        rig.shakeJitterTime = 0.0f;
    }
}

void SetUpView(CameraRig& rig)
{
    ZkView_InitPerspective(&rig.view);
    ZkView_LookAt(&rig.view, rig.eye, rig.target);
}

void Cut(CameraRig& rig)
{
    Copy3(rig.eye, rig.goalEye);
    Copy3(rig.target, rig.goalTarget);
    rig.zoom = rig.zoomGoal;
    UpdateYawPitch(rig);
    // Makes Camera_ApplyShotView take the frame width straight from the goal, since the lens of
    // the shot just left means nothing at the new distance.
    rig.freshShot = 1;
    rig.forceCut = 0;
    rig.restartRequest = 0;
}

} // namespace

int32_t Camera_GetRigStyle() { return g_CameraRig.style; }
int32_t Camera_GetRigDirection() { return g_CameraRig.direction; }

// Works out where the eye and target should be for the current row, without moving them. The order
// matters: focus limits, lead, eye, inbound pull, then the eye box, so the box has the last word
// on the goal. Pass 1 only as a shot starts, because that records the heading used to turn the
// offset.
void Camera_ComputeShotGoal(int newShot)
{
    CameraRig& rig = g_CameraRig;
    const CameraShot& row = RowOf(rig.state);
    float point[3], velocity[3];
    int32_t heading;
    Camera_ComputeStateFocus(rig.state, point, velocity, &heading);
    const int hold = HoldFlag();
    // The box is ignored while the hold flag is set, so the focus may then leave its limits.
    if (row.focusBoxOn && !hold) {
        for (int i = 0; i < 2; ++i) {
            if (point[i] < row.focusMin[i])
                point[i] = row.focusMin[i];
            if (point[i] > row.focusMax[i])
                point[i] = row.focusMax[i];
        }
        // Along the court only the end being attacked is limited.
        if (rig.direction < 0 && point[2] < row.focusMin[2])
            point[2] = row.focusMin[2];
        // With the in-play limits and a positive direction, a focus z of 1200 becomes 950 but
        // -1200 is kept.
        if (rig.direction > 0 && point[2] > row.focusMax[2])
            point[2] = row.focusMax[2];
    }
    Copy3(rig.goalTarget, point);
    if (newShot)
        rig.startHeading = heading;
    for (int i = 0; i < 3; ++i) {
        // Each call goes a quarter of the way to lead times velocity. With lead 0.5 and velocity
        // 400 the offset runs 50, 87.5 and on towards 200.
        g_CameraLead[i] = (1.0f - kLeadFilter) * g_CameraLead[i] + kLeadFilter * row.lead * velocity[i];
        rig.goalTarget[i] += g_CameraLead[i] + row.targetOffset[i];
    }
    float d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = row.drift[i] * rig.shotTime;

    if (row.kind == kCameraShotFixed) {
        for (int i = 0; i < 3; ++i)
            rig.goalEye[i] = row.eye[i] + d[i];
        // Flips the eye to the target's half: an eye z of 1350 with the target at -600 becomes
        // -1350. A target at exactly 0 leaves it alone.
        if ((row.flags & kCameraShotOwnHalf) &&
            ((rig.goalTarget[2] < 0.0f && rig.goalEye[2] > 0.0f) || (rig.goalTarget[2] > 0.0f && rig.goalEye[2] < 0.0f)))
            rig.goalEye[2] = -rig.goalEye[2];
        // For this shot the focus's second vector is an eye position, not a velocity; the default
        // row has a lead of 0, so the lead step above adds nothing from it. The eye itself is set
        // too, so it sits on the point at once instead of easing there.
        if (row.flags & kCameraShotEyeAtFocus) {
            float p2[3], eye[3];
            int32_t h2;
            Camera_ComputeStateFocus(rig.state, p2, eye, &h2);
            Copy3(rig.goalEye, eye);
            Copy3(rig.eye, eye);
            if (row.eyeBoxOn && !hold)
                ClampBox(rig.eye, row.eyeMin, row.eyeMax);
        }
    } else {
        float o[3] = {row.eye[0] + d[0], row.eye[1] + d[1], row.eye[2] + d[2]};
        if (row.flags & kCameraShotTurnByHeading) {
            // Turns by the heading stored when the shot began, so the camera does not swing as the
            // subject turns. An offset of (0, y, 800) at 90 degrees becomes (800, y, 0).
            const float s = ZkMath_Sin(rig.startHeading);
            const float c = ZkMath_Cos(rig.startHeading);
            const float x = o[2] * s + o[0] * c;
            const float z = o[2] * c - o[0] * s;
            o[0] = x;
            o[2] = z;
        }
        if ((row.flags & kCameraShotMirrorSide) && rig.side < 1)
            o[2] = -o[2];
        // Play is framed closer than the row says. The height is halved twice, so (0, 300, -700)
        // becomes (0, 75, -350).
        if (rig.state == CAM_IN_PLAY_STATE) {
            o[1] *= 0.5f;
            for (float& v : o)
                v *= 0.5f;
        }
        for (int i = 0; i < 3; ++i)
            rig.goalEye[i] = rig.goalTarget[i] + o[i];
    }

    if (row.flags & kCameraShotInboundPull) {
        const float sx = g_InboundSpotX;
        const float sz = g_InboundSpotZ;
        // Only one axis is pulled, and the ends are tested before the sides: a spot beyond both
        // lines moves the eye along z alone.
        if (sz > kCourtHalfLength)
            rig.goalEye[2] -= kInboundPullIn;
        else if (sz < -kCourtHalfLength)
            rig.goalEye[2] += kInboundPullIn;
        else if (sx > kCourtHalfWidth)
            rig.goalEye[0] -= kInboundPullIn;
        else if (sx < -kCourtHalfWidth)
            rig.goalEye[0] += kInboundPullIn;
    }
    if (row.eyeBoxOn && !hold)
        ClampBox(rig.goalEye, row.eyeMin, row.eyeMax);
    if (row.flags & kCameraShotShake)
        Shake(rig);
}

// Begins the shot of rig.state. previousState must still hold the state being left, because its
// flags decide the side and whether the camera cuts or glides.
void Camera_StartShot()
{
    CameraRig& rig = g_CameraRig;
    const CameraShot& left = RowOf(rig.previousState);
    // A reference into the table, so a variant copied into this row below is what the rest of the
    // function reads.
    CameraShot& row = g_CameraShotTable[rig.state >= 0 && rig.state < kCameraShotRows ? rig.state : 0];
    // Each start of a shot without the continuity flag redraws both rows. A cutaway row that
    // carries the flag therefore keeps the variant drawn at an earlier shot.
    if (!(row.flags & kCameraShotContinuity)) {
        const int rows[2] = {CAM_AI_FREE_THROW_STATE, CAM_CUTAWAY_STATE};
        for (int r : rows) {
            const CameraShot* list = g_CameraShotTable[r].variants;
            if (list)
                g_CameraShotTable[r] = list[ZkRandom_Next(&g_GameRandom) % kCameraShotVariants];
        }
    }
    rig.roll = 0;
    rig.shakeTime = 0.0f;
    // Between two mirrored shots the side is kept, so a change of possession does not throw the
    // camera across the court.
    if (!((row.flags & kCameraShotMirrorSide) && (left.flags & kCameraShotMirrorSide)))
        rig.side = rig.direction > 0 ? -1 : 1;
    for (float& v : g_CameraLead)
        v = 0.0f;
    rig.shotTime = 0.0f;
    Camera_ComputeShotGoal(1);
    rig.zoomGoal = row.zoomGoal;
    rig.widthBase = row.widthBase;
    rig.widthPerDistance = row.widthPerDistance;
    rig.eyeRate = row.eyeRate;
    rig.targetRate = row.targetRate;
    rig.zoomRate = row.zoomRate;
    // A glide leaves eye and target where they are and lets the smoothing carry them over. Two
    // continuity shots in a row do the same even when the row asks for a cut.
    const bool glide = row.cutIn == 0 && !rig.forceCut && !rig.restartRequest;
    const bool continuous = (row.flags & kCameraShotContinuity) && (left.flags & kCameraShotContinuity);
    if (!glide && !continuous)
        Cut(rig);
    rig.previousStyle = rig.style;
}

void Camera_ApplyShotView(ZkView* view, float sdt)
{
    CameraRig& rig = g_CameraRig;
    for (int i = 0; i < 3; ++i) {
        // Covers a share of the remaining gap: rate 2.8 over 1/60 s closes about 4.7 percent. A
        // rate of 0 holds the eye where the cut put it.
        rig.target[i] += (rig.goalTarget[i] - rig.target[i]) * rig.targetRate * sdt;
        rig.eye[i] += (rig.goalEye[i] - rig.eye[i]) * rig.eyeRate * sdt;
    }
    rig.shotTime += sdt;
    // Eye, target and shot time have already advanced, so the rig keeps following play while its
    // view is left untouched.
    if (Camera_AreDemoCamerasDrawing())
        return;
    if (rig.zoomGoal <= 0.0f) {
        const float dx = rig.eye[0] - rig.target[0];
        const float dy = rig.eye[1] - rig.target[1];
        const float dz = rig.eye[2] - rig.target[2];
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        // With base 250 and 50 per distance, an eye 1000 away frames 255. The half-angle is then
        // atan(127.5 / 1000), about 7.3 degrees.
        const float goal = rig.widthBase + rig.widthPerDistance * 0.0001f * dist;
        float w;
        if (rig.freshShot) {
            w = goal;
            rig.freshShot = 0;
        } else {
            // The width the present lens frames at that distance.
            w = view->projScale > 0.0f ? 2.0f * dist * view->height / view->projScale : goal;
        }
        w += (goal - w) * rig.zoomRate * sdt;
        int32_t half = ZkMath_ATan2Angle(w * 0.5f, dist);
        half = half < kHalfAngleLeast ? kHalfAngleLeast : (half > kHalfAngleMost ? kHalfAngleMost : half);
        ZkView_SetFovScale(view, half * 2);
        // Keeps the zoom in step with the lens, so a following shot with a zoom goal eases from
        // what is on screen.
        rig.zoom = view->projScale * kZoomPerScale;
    } else {
        rig.zoom += (rig.zoomGoal - rig.zoom) * rig.zoomRate * sdt;
        ZkView_SetProjectionScale(view, rig.zoom / kZoomPerScale);
    }
    ZkView_LookAtRoll(view, rig.eye, rig.target, rig.roll);
}

void Camera_Setup()
{
    CameraRig& rig = g_CameraRig;
    // Read before the record is wiped, as it becomes previousStyle.
    const int32_t formerStyle = rig.style;
    ZkMem_Set(&rig, 0, sizeof rig);
    g_CameraSmoothDt = 0.0f;
    g_CameraReplayCutSwitch = 1;
    g_CameraDemoPeriod = 4.0f;
    g_CameraDemoPick = 0;
    g_CameraFixedView.pending = 0;
    // Must come before the first Camera_StartShot, which reads its row and the variant lists.
    Camera_ResetShotTable();
    Camera_RegisterModes();
    ScriptCam_Init();

    rig.style = kCameraRigStyle;
    rig.previousStyle = formerStyle;
    Camera_StartShot();

    rig.previousState = rig.state;
    rig.state = CAM_INTRO_LONG_STATE;
    rig.zoom = 512.0f;
    const float eye[3] = {0.0f, 0.0f, 0.0f};
    const float target[3] = {0.0f, 0.0f, 100.0f};
    Copy3(rig.eye, eye);
    Copy3(rig.target, target);
    SetUpView(rig);

    rig.restartRequest = 0;
    // Forces the cut, so the second start puts the rig straight on the introduction's goal.
    rig.forceCut = 1;
    rig.freshShot = 1;
    Camera_StartShot();
    Camera_ComputeShotGoal(1);

    rig.orbitYaw = 0x8000;
    rig.orbitPitch = 0x2000;
    rig.orbitDistance = kOrbitStartDistance;
    rig.orbitHeight = kOrbitStartHeight;
    OrbitAround(rig);
    rig.direction = 1;
    if (IsStreetCourtOne()) {
        rig.goalEye[0] = 0.0f;
        rig.goalEye[2] = 0.0f;
        rig.orbitYaw = 0xC000;
    }

    Copy3(rig.eye, rig.goalEye);
    Copy3(rig.target, rig.goalTarget);
    rig.modeChangePending = 0;
    rig.zoom = rig.zoomGoal;
    UpdateYawPitch(rig);
    SetUpView(rig);
    ZkView_SetProjectionScale(&rig.view, rig.zoom / kZoomPerScale);
    g_CameraPlayViewFlag = 1;
    s_ready = true;
}

void Camera_Update(float dt)
{
    CameraRig& rig = g_CameraRig;
    if (!s_ready)
        Camera_Setup();
    // While the jumbotron shot is up nothing else here runs. rig.state stays as it was, so a state
    // change in that time is caught on the next normal frame.
    if (Stadium_ApplyJumbotronShot())
        return;
    rig.previousState = rig.state;
    g_CameraSmoothDt = 0.5f * g_CameraSmoothDt + 0.5f * dt;

    const int32_t s = Camera_GetState();
    if (s != rig.state || rig.restartRequest) {
        // Must look at the row of the state being left, before rig.state is overwritten.
        if (RowOf(rig.state).cutOut == 1)
            rig.forceCut = 1;
        rig.state = s;
        Camera_StartShot();
        // A restart between two continuity shots starts no cut; it is done.
        rig.restartRequest = 0;
    }
    if (rig.state == CAM_INTRO_LONG_STATE || rig.state == CAM_GAME_OVER_STATE)
        OrbitGoal(rig, dt);
    else
        Camera_ComputeShotGoal(0);

    Camera_UpdateModes(dt);
    Camera_ApplyShotView(&rig.view, g_CameraSmoothDt);
    UpdateYawPitch(rig);
    rig.forceCut = 0;

    Stadium_SaveBroadcastCamera(rig.eye, rig.target);
    Camera_UpdateFullScreenEffect();
}

void Camera_Shutdown()
{
    Camera_ClearModes();
    ScriptCam_Shutdown();
}

int Camera_IsSimFrozen() { return Camera_IsPlayState(g_CameraRig.state) ? Camera_IsModeTransitioning() : 0; }

// Uses the same choice as Camera_GetDrawView; the two must agree, or stick directions would not
// match the picture.
int32_t Camera_GetViewYaw()
{
    return Camera_IsPlayState(g_CameraRig.state) && Camera_GetModeView() ? Camera_GetModeYaw() : g_CameraRig.yaw;
}

// Published with every input frame: the pads' sticks steer relative to the
// view being drawn.
int32_t Camera_GetShotTag() { return Camera_GetViewYaw(); }

ZkView* Camera_GetDrawView()
{
    if (!s_ready)
        Camera_Setup();
    ZkView* modes = Camera_GetModeView();
    return Camera_IsPlayState(g_CameraRig.state) && modes ? modes : &g_CameraRig.view;
}

ZkView* Camera_GetView() { return Camera_GetDrawView(); }

void Camera_OnPossessionChange(int32_t direction)
{
    if (direction != g_CameraRig.direction)
        g_CameraRig.direction = direction;
}

// The focus limits follow the new direction at once, but rig.side waits for the next
// Camera_StartShot.
void Camera_SetDirection(int32_t direction) { g_CameraRig.direction = direction; }

void Camera_RequestShotRestart() { g_CameraRig.restartRequest = 1; }

void Camera_SetArenaView(const float* eye, const float* target)
{
    if (!eye || !target)
        return;
    // Only the view changes. The rig's own eye and target are kept, so the broadcast shot resumes
    // from them.
    ZkView_LookAt(&g_CameraRig.view, eye, target);
    ZkView_SetProjectionScale(&g_CameraRig.view, 1.0f);
}

void Camera_SetupArenaView(const float* eye, const float* target)
{
    if (!eye || !target)
        return;
    // The modes and the script camera are closed first because Camera_Setup registers and
    // initialises them again.
    Camera_ClearModes();
    ScriptCam_Shutdown();
    Camera_Setup();
    CameraRig& rig = g_CameraRig;
    Copy3(rig.eye, eye);
    Copy3(rig.target, target);
    ZkView_LookAt(&rig.view, rig.eye, rig.target);
    ZkView_SetProjectionScale(&rig.view, 20.0f);
}
