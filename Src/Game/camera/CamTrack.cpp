/*
 * Supplies the per-frame groundwork that the camera modes share: which side is attacked, how far a
 * swing between sides has come, and a spring-smoothed look point led by the ball's velocity.
 * Timers in the track are stepped first, a side change then restarts them, and the ball is
 * followed last, so the spring reacts in the same frame. The remaining helpers convert degrees,
 * apply the key zoom and mirroring, and fill a mode's entry and view.
 */
#include "Game/camera/CameraModeKinds.h"

#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/sim/Court.h"

void CamTrack_Reset(CamTrack* track)
{
    ZkMem_Set(track, 0, sizeof *track);
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    // The spring is set up after the clearing, which would otherwise wipe it.
    Spring_Init(&track->spring, origin, 0.0f, 0.0f);
    // Matches no table index, so the first frame starts no pass or loose-ball hold.
    track->previousSituation = -1;
}

void CamTrack_StepSwing(CamTrack* track, float dt)
{
    if (track->swingTimer > 0.0f && Camera_AreReplayCutsAllowed()) {
        track->swingTimer -= dt;
        // The first possession after a latch reset swings at double speed.
        if (track->previousSide == 0)
            track->swingTimer -= dt;
        if (track->swingTimer < 0.0f)
            track->swingTimer = 0.0f;
        // With 0.375 s left of 1.5, t is 0.75 and the eased progress about 0.84.
        const float t = 1.0f - track->swingTimer / kCamSwingTime;
        track->swingProgress = 3.0f * t * t - 2.0f * t * t * t;
    } else {
        // Without a running swing, or once replay cuts are disallowed, the swing counts as
        // finished.
        track->swingTimer = 0.0f;
        track->swingProgress = 1.0f;
    }
}

void CamTrack_StepHolds(CamTrack* track, float dt)
{
    float* holds[3] = {&track->sideHold, &track->passHold, &track->looseHold};
    for (float* h : holds) {
        if (*h > 0.0f) {
            *h -= dt;
            if (*h < 0.0f)
                *h = 0.0f;
        }
    }
}

int CamTrack_CheckAttackSide(CamTrack* track, int32_t latched, int32_t flip, int32_t reverse)
{
    if (latched == track->attackSide || !Camera_IsSideChangeAccepted())
        return 0;
    const int32_t old = track->attackSide;
    track->swingTimer = flip && Camera_AreReplayCutsAllowed() ? kCamSwingTime : 0.0f;
    const int32_t mOld = old < 0 ? -old : old;
    const int32_t mNew = latched < 0 ? -latched : latched;
    // The sides differ here, so equal magnitudes mean a straight reversal between +1 and -1. A
    // change from or to 0 leaves swingDirection as it was.
    if (mOld == mNew) {
        // Still the previous frame's look point, because the ball is followed after this check.
        const float* f = track->smoothedFocus;
        const int32_t toCentre = ZkMath_ATan2Angle(-f[0], -f[2]);
        const int32_t against = ZkMath_ATan2Angle(0.0f, -float(old));
        // Wrapping to 16 bits gives the shorter turn. For old side 1 and a focus at x 300, z 0,
        // -16384 - 32768 wraps to 16384, so the direction is 0.
        const int32_t diff = ZkMath_Signed16(toCentre - against);
        track->swingDirection = diff < 0 ? 1 : 0;
        if (reverse)
            track->swingDirection ^= 1;
    }
    track->previousSide = old;
    track->attackSide = latched;
    track->sideHold = kCamHoldTime;
    // The frame of the change is drawn at the start of the swing. This is 0 even when no swing
    // starts, so readers test swingTimer first.
    track->swingProgress = 0.0f;
    return 1;
}

void CamTrack_FollowBall(CamTrack* track, const CamSituation* table, float dt, float* focus, float* look)
{
    float velocity[3];
    const int32_t now = Camera_GetBallFocus(focus, velocity);
    // Leaving a pass keeps its spring values for another half second, which softens the switch.
    if (track->previousSituation == kCameraBallPassed && now != kCameraBallPassed)
        track->passHold = kCamHoldTime;
    if (track->previousSituation == kCameraBallLoose && now != kCameraBallLoose)
        track->looseHold = kCamHoldTime;
    int32_t used = now;
    // A side change outranks a pass, and a pass outranks a loose ball.
    if (track->sideHold > 0.0f)
        used = kCamSituationSideChange;
    else if (track->passHold > 0.0f)
        used = kCameraBallPassed;
    else if (track->looseHold > 0.0f)
        used = kCameraBallLoose;
    const CamSituation& s = table[used];
    float predicted[3];
    // At 500 a second and a lead of 0.4 s, the target lies 200 ahead of the ball.
    for (int i = 0; i < 3; ++i)
        predicted[i] = focus[i] + velocity[i] * s.lead;
    Court_ClampPointToBounds(predicted, kCamLookMargin);
    Spring& spring = track->spring;
    // Only the target and coefficients change, so the look point moves on from where it was.
    spring.stiffness = s.stiffness;
    spring.damping = s.damping;
    for (int i = 0; i < 3; ++i)
        spring.target[i] = predicted[i];
    Spring_Update(&spring, dt);
    for (int i = 0; i < 3; ++i) {
        look[i] = spring.position[i];
        track->smoothedFocus[i] = spring.position[i];
    }
    // Stores the real situation, not the held one. Storing the held one would restart the pass or
    // loose hold each frame and never let it end.
    track->previousSituation = now;
}

// A full turn is 65536, so 90 degrees gives 16384 and -30 gives -5461.
int32_t Cam_DegreesToAngle(float degrees) { return ZkMath_TruncToInt(degrees * 182.04445f); }

int32_t Cam_Level(int32_t value) { return value < 0 ? 0 : (value > 4 ? 4 : value); }

void Cam_ReadSwitches(const CameraSettings* settings, int32_t* key, int32_t* flip, int32_t* reverse)
{
    *key = settings->key ? 1 : 0;
    *flip = settings->flip ? 1 : 0;
    *reverse = settings->reverse ? 1 : 0;
}

float Cam_SinDegrees(float degrees) { return ZkMath_Sin(Cam_DegreesToAngle(degrees)); }
float Cam_CosDegrees(float degrees) { return ZkMath_Cos(Cam_DegreesToAngle(degrees)); }

void Cam_ApplyKeyZoom(float* eye, const float* target, CameraKeyBlend* blend, int32_t key, float dt,
                      float distanceScale, float heightScale, float height)
{
    float a = 1.0f, b = 1.0f;
    Camera_UpdateKeyBlend(&a, &b, blend, key, dt, distanceScale, heightScale, kCamKeyTime, kCamKeyTimeBack);
    eye[0] = target[0] + (eye[0] - target[0]) * a;
    eye[2] = target[2] + (eye[2] - target[2]) * a;
    // Replaces whatever height the eye came in with.
    eye[1] = height * b;
}

void Cam_Mirror(float* eye, const float* target)
{
    // An eye at x 100 with the target at 300 moves to 500; the height stays.
    eye[0] = 2.0f * target[0] - eye[0];
    eye[2] = 2.0f * target[2] - eye[2];
}

void Cam_WriteView(CameraModeEntry* entry, const float* eye, const float* target, int32_t fov, int32_t heading,
                   int32_t transitioning)
{
    CameraModeView& v = entry->view;
    for (int i = 0; i < 3; ++i) {
        v.target[i] = target[i];
        v.eye[i] = eye[i];
    }
    v.up[0] = 0.0f;
    v.up[1] = 100.0f;
    v.up[2] = 0.0f;
    v.fov = fov;
    v.heading = heading;
    v.transitioning = transitioning;
}

int32_t Cam_AlwaysWants(void*) { return 1; }
void Cam_NothingToFree(void*) {}

void Cam_TakeInstance(int32_t* count)
{
    // A further take leaves the count at 2.
    if (*count < 2)
        ++*count;
}

void Cam_ReleaseInstance(int32_t* count)
{
    if (*count > 0)
        --*count;
}

void Cam_FillEntry(CameraModeEntry* entry, void* state, CameraModeUpdateFn update, CameraModeDestroyFn destroy,
                   CameraModeSettingsFn applySettings)
{
    entry->update = update;
    // Only the pointer is kept, so the state must outlive the entry.
    entry->state = state;
    entry->destroy = destroy;
    entry->wantsControl = Cam_AlwaysWants;
    entry->applySettings = applySettings;
}

void CamTrack_StepBehind(CamTrack* track, int32_t flip, int32_t reverse, float dt, float* focus, float* look)
{
    CamTrack_StepSwing(track, dt);
    CamTrack_StepHolds(track, dt);
    CamTrack_CheckAttackSide(track, Camera_GetLatchedDirection(), flip, reverse);
    CamTrack_FollowBall(track, kCamSituationsBehind, dt, focus, look);
}
