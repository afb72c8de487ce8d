/*
 * Keeps one global control record that gates what goes into the replay buffer and runs the instant
 * replay from it. Recording calls pass only while the recording flag is set and a buffer exists;
 * closing a frame needs only the buffer. During an instant replay each update turns pad input into
 * a signed time step, moves the playback position by it, and then works out the camera from the
 * people and balls found at the new position. The step the buffer accepted stays in
 * g_ReplayStepThisFrame for other code to read. Both resets of the record carry the buffer pointer
 * over.
 */
#include "Game/camera/ReplayControl.h"

#include <cmath>
#include <cstring>

#include "Game/camera/ActionReplay.h"
#include "Game/camera/CameraModeKinds.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/SimView.h"

ReplayControl g_ReplayControl;
// Signed: scrubbing back with L1 makes it negative.
float g_ReplayStepThisFrame = 0.0f;

namespace {

// Pad bits and axes of the input manager.
constexpr uint32_t kPadUp = 1u << 4;
constexpr uint32_t kPadRight = 1u << 5;
constexpr uint32_t kPadDown = 1u << 6;
constexpr uint32_t kPadLeft = 1u << 7;
constexpr uint32_t kPadTriangle = 1u << 12;
constexpr uint32_t kPadCircle = 1u << 13;
constexpr uint32_t kPadCross = 1u << 14;
constexpr uint32_t kPadSquare = 1u << 15;
constexpr int kAxisStickX = 2;
constexpr int kAxisStickY = 3;
constexpr int kAxisL1 = 12;
constexpr int kAxisR1 = 13;
constexpr int kInputState = 0;

constexpr float kScrubDeadZone = 0.05f;
constexpr float kScrubRate = 2.5f;
// Compared with the squared length, so 0.04 is a deflection of 0.2 and no square root is needed.
constexpr float kStickDeadZone = 0.04f;     // of x^2 + y^2
constexpr float kTurnRate = 16384.0f;       // a quarter turn a second at full deflection
// In 65536ths of a turn: -45 degrees to just under 88. Stopping short of 16384 keeps the eye from
// standing straight above its target, where the view direction would lose its heading.
constexpr int32_t kPitchMin = -8192;
constexpr int32_t kPitchMax = 16019;
constexpr float kDistanceMin = 200.0f;
constexpr float kDistanceMax = 5000.0f;
constexpr float kPanSpeed = 1224.0f;        // cm/s
constexpr float kFollowHeight = 50.0f;
// A squared distance: 100 cm.
constexpr float kSnapDistanceSq = 10000.0f;
constexpr float kTargetX = 762.0f;
constexpr float kTargetHeight = 609.6f;
constexpr float kTargetZ = 1432.56f;
constexpr float kEyeMinHeight = 30.48f;
constexpr float kEyeMaxHeight = 579.12f;
constexpr float kEyeX = 944.88f;
constexpr float kEyeZ = 1615.44f;
constexpr float kSmoothRate = 8.0f;

// The heap block itself, kept apart from the control's buffer pointer, which Replay_SetBuffer can
// change, so that shutdown frees what init took.
void* s_block = nullptr;

// Tests the pointer as well as the flag, since recording can be enabled in a game that got no
// buffer; the recording calls then answer null.
bool Recording() { return g_ReplayControl.recording && g_ReplayControl.buffer; }


} // namespace

// ---------------------------------------------------------------------------
// The buffer

void Replay_Init()
{
    ZkHeap* heap = ZkLib_GetMainHeap();
    Game_DebugPrintf("Mem before replay: %dK\n", int(ZkHeap_GetFreeBytes(heap) / 1024));
    const uint32_t size = g_GameSettingsFlags.NetworkGame ? kReplayNetworkBufferSize : ZkHeap_GetLargestFree(heap);
    Game_DebugPrintf("Replay buffer size = %d\n", int(size));
    // With no memory the game goes on without replays: the null buffer keeps recording shut and
    // makes Replay_IsAvailable answer 0.
    s_block = size ? ZkHeap_AllocWithFallback(heap, size) : nullptr;
    if (size && !s_block)
        Game_DebugPrintf("-----NOT ENOUGH MEMORY FOR REPLAY!!!-----\n");
    Replay_SetBuffer(s_block ? Replay_BufferInit(s_block, size) : nullptr);
}

void Replay_Shutdown()
{
    // The pointers are dropped before the block is freed, so neither the control nor the action
    // replay is left with freed memory. Clearing s_block makes a second shutdown harmless.
    Replay_SetBuffer(nullptr);
    if (s_block)
        ZkHeap_Free(s_block);
    s_block = nullptr;
}

void Replay_SetBuffer(ReplayBuffer* buffer)
{
    // The action replay is handed the same buffer, so change it through here and not by writing
    // the field.
    g_ReplayControl.buffer = buffer;
    ActionReplay_SetBuffer(buffer);
}
ReplayBuffer* Replay_GetBuffer() { return g_ReplayControl.buffer; }

void Replay_ControlInit()
{
    // The memset would lose the buffer taken by Replay_Init, so the pointer is carried over it.
    // Recording comes out off and has to be enabled afterwards.
    ReplayBuffer* buffer = g_ReplayControl.buffer;
    std::memset(&g_ReplayControl, 0, sizeof g_ReplayControl);
    g_ReplayControl.buffer = buffer;
    g_SimView.instantReplayShowing = 0;
    // Window 240, -320, 640, 480 with its eye at the screen's centre: (0, 0)
    // the top left of the 640 x 480 overlay.
    ZkView_InitScreen(&g_ReplayControl.overlayView, 640.0f, 480.0f, 1.0f, 1000.0f);
    g_ReplayControl.overlayScene =
        static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "ReplayControl"));
    g_ReplayControl.overlayScale = 1.0f;
    g_ReplayStepThisFrame = 0.0f;
}

void Replay_ControlClear()
{
    // Unlike Replay_ControlInit this leaves the overlay scene null and overlayScale 0. That scale
    // multiplies the instant replay's projection, so init has to run again before the next replay.
    ReplayBuffer* buffer = g_ReplayControl.buffer;
    std::memset(&g_ReplayControl, 0, sizeof g_ReplayControl);
    g_ReplayControl.buffer = buffer;
    g_SimView.instantReplayShowing = 0;
    g_ReplayStepThisFrame = 0.0f;
}

// ---------------------------------------------------------------------------
// Recording

void Replay_EnableRecording() { g_ReplayControl.recording = 1; }
void Replay_DisableRecording() { g_ReplayControl.recording = 0; }

void Replay_BeginFrame(float startTime, float dt)
{
    if (Recording())
        Replay_BufferBeginFrame(g_ReplayControl.buffer, startTime, dt);
}

void Replay_EndFrame()
{
    // A frame opened before recording stopped is closed all the same: left
    // open, the frames after recording starts again would run into it.
    if (g_ReplayControl.buffer)
        Replay_BufferEndFrame(g_ReplayControl.buffer);
}

void* Replay_RecordSound(ReplaySoundFn handler, const void* data, uint32_t length)
{
    // The buffer is given the handler's key, not the function pointer.
    return Recording() ? Replay_BufferAddSound(g_ReplayControl.buffer, Replay_GetSoundKey(handler), data, length)
                       : nullptr;
}

void* Replay_RecordEvent(ReplayEventFn handler, const void* data, uint32_t length)
{
    return Recording() ? Replay_BufferAddEvent(g_ReplayControl.buffer, Replay_GetEventKey(handler), data, length)
                       : nullptr;
}

void* Replay_RecordObject(ReplayObjectFn handler, const void* data, uint32_t length)
{
    return Recording()
               ? Replay_BufferAddKeyframe(g_ReplayControl.buffer, Replay_GetObjectKey(handler), data, length)
               : nullptr;
}

void* Replay_RecordInBetween(ReplayObjectFn handler)
{
    // Carries no payload: it marks that the object exists in a frame that gets no keyframe.
    return Recording() ? Replay_BufferAddInBetween(g_ReplayControl.buffer, Replay_GetObjectKey(handler)) : nullptr;
}

void Replay_ClearBuffer()
{
    // Emptying the buffer also ends recording, so Replay_EnableRecording must follow before new
    // frames are kept.
    Replay_BufferReset(g_ReplayControl.buffer);
    g_ReplayControl.playing = 0;
    g_ReplayControl.recording = 0;
}

// ---------------------------------------------------------------------------
// The instant replay

int Replay_IsAvailable()
{
    return g_ReplayControl.buffer && Replay_BufferGetDuration(g_ReplayControl.buffer) >= kReplayMinPlayable;
}

int Replay_StartInstant(int port)
{
    ReplayControl& rc = g_ReplayControl;
    if (!Replay_IsAvailable())
        return 0;
    // The setters take whole windows, so the current values are read back first and only the near
    // and far distances and the far end of the depth range are replaced.
    ZkView_InitPerspective(&rc.view);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&rc.view, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&rc.view, top, left, width, height, 55.0f, 30000.0f);
    float depthMin, depthMax;
    ZkView_GetViewport(&rc.view, &top, &left, &width, &height, &depthMin, &depthMax);
    ZkView_SetViewport(&rc.view, top, left, width, height, depthMin, 0.95f);
    rc.active = 1;
    g_SimView.instantReplayShowing = 1;
    // Pitch 3276 is about 18 degrees, so the eye starts roughly 185 cm above the ball and 571 cm
    // from it towards negative z, before the limits apply.
    rc.camera.distance = 600.0f;
    rc.camera.pitch = 3276;
    rc.camera.yaw = 0;
    rc.controller = uint32_t(port);
    rc.playing = 0;
    rc.overlayShown = 0;
    rc.camera.followPerson = 0;
    rc.camera.followBall = 1;
    rc.camera.movedByHand = 0;
    rc.firstFrame = 1;
    // Starts at 1 so that a stick already deflected when the replay opens does not swing the
    // camera.
    rc.stickReleased = 1;
    g_ReplayStepThisFrame = 0.0f;
    return 1;
}

void Replay_UpdateInstant(float dt)
{
    ReplayControl& rc = g_ReplayControl;
    const int c = int(rc.controller);
    const float r1 = Input_GetAnalog(c, kInputState, kAxisR1);
    const float l1 = Input_GetAnalog(c, kInputState, kAxisL1);
    float step = 0.0f;
    // R1 wins when both triggers are pulled. The cube gives fine control near rest: a full pull
    // runs at 2.5 times normal speed, a half pull at 2.5 x 0.125 = 0.31 times.
    if (r1 > kScrubDeadZone) {
        step = kScrubRate * r1 * r1 * r1 * dt;
        rc.playing = 0;
    } else if (l1 > kScrubDeadZone) {
        step = -kScrubRate * l1 * l1 * l1 * dt;
        rc.playing = 0;
    }
    const uint32_t pressed = Input_GetPressed(c, kInputState);
    // Read after the triggers, which have just cleared playing: Cross pressed during a scrub
    // starts playback for this frame, and a trigger still held ends it on the next.
    if (pressed & kPadCross)
        rc.playing = !rc.playing;
    if (rc.playing)
        step = dt;
    if (pressed & kPadTriangle)
        rc.overlayShown = !rc.overlayShown;
    // When the buffer refuses the move the step is stored as 0, so whatever runs on replay time
    // stops too. The camera follows the advance because it reads positions at the new playback
    // position, and it takes dt, not the step, so it can be steered while the replay stands still.
    g_ReplayStepThisFrame = Replay_BufferAdvance(rc.buffer, step) ? step : 0.0f;
    Replay_UpdateInstantCamera(dt);
}

void Replay_UpdateInstantCamera(float dt)
{
    ReplayControl& rc = g_ReplayControl;
    ReplayCameraState& cam = rc.camera;
    const int c = int(rc.controller);
    float tracked[kReplayMaxTracked][3];
    const int count = Replay_GetTrackedPositions(rc.buffer, tracked, kReplayMaxTracked);

    // The ball has priority over a person. Without a ball the target is the origin; with a
    // followed index past the count it stays where it was.
    if (cam.followBall) {
        float ball[3] = {0.0f, 0.0f, 0.0f};
        if (!Replay_GetBallState(rc.buffer, ball, nullptr))
            ball[0] = ball[1] = ball[2] = 0.0f;
        std::memcpy(cam.target, ball, sizeof ball);
    } else if (cam.followPerson && int(cam.followedIndex) < count) {
        std::memcpy(cam.target, tracked[cam.followedIndex], sizeof cam.target);
        cam.target[1] += kFollowHeight;
    }

    const uint32_t held = Input_GetHeld(c, kInputState);
    if (held & kPadSquare) {
        // The change is a share of the distance, so zooming feels even at any range: at 1/30 s it
        // is 33 cm from 1000 cm but 7 cm from 200.
        cam.distance -= cam.distance * dt;
        if (cam.distance < kDistanceMin)
            cam.distance = kDistanceMin;
    }
    if (held & kPadCircle) {
        cam.distance += cam.distance * dt;
        if (cam.distance > kDistanceMax)
            cam.distance = kDistanceMax;
    }

    const float sx = Input_GetAnalog(c, kInputState, kAxisStickX);
    const float sy = Input_GetAnalog(c, kInputState, kAxisStickY);
    const bool deflected = sx * sx + sy * sy > kStickDeadZone;
    // Turning can begin only on the frame after the stick was first found centred.
    if (rc.stickReleased) {
        if (!deflected)
            rc.stickReleased = 0;
    } else if (deflected) {
        // Full deflection for 1/30 s adds 546 units, 3 degrees. Yaw may run past a full turn; only
        // pitch has limits.
        cam.yaw += int32_t(sx * dt * kTurnRate);
        cam.pitch += int32_t(sy * dt * kTurnRate);
        cam.pitch = cam.pitch < kPitchMin ? kPitchMin : (cam.pitch > kPitchMax ? kPitchMax : cam.pitch);
    }

    const uint32_t pad = held & (kPadUp | kPadRight | kPadDown | kPadLeft);
    if (pad) {
        // Only the first panning frame still finds a follow flag set, so the target drops to the
        // floor once. Clearing the flags stops the next frame from pulling it back to what was
        // followed.
        if (cam.followPerson || cam.followBall)
            cam.target[1] = 0.0f;
        cam.followPerson = 0;
        cam.followBall = 0;
        cam.movedByHand = 1;
        float dx = float((pad & kPadLeft) ? 1 : 0) - float((pad & kPadRight) ? 1 : 0);
        float dz = float((pad & kPadUp) ? 1 : 0) - float((pad & kPadDown) ? 1 : 0);
        const float length = std::sqrt(dx * dx + dz * dz);
        // Normalizing keeps diagonals from being faster than straight moves; opposite directions
        // cancel to length 0, which must not be divided by.
        if (length > 0.0f) {
            dx /= length;
            dz /= length;
            const float cy = ZkMath_Cos(cam.yaw);
            const float sn = ZkMath_Sin(cam.yaw);
            // Turns the pad direction by the yaw so that Up always moves away from the eye:
            // towards +z at yaw 0, towards +x after a quarter turn.
            cam.target[0] += (cy * dx + sn * dz) * kPanSpeed * dt;
            cam.target[2] += (cy * dz - sn * dx) * kPanSpeed * dt;
        }
    } else if (cam.movedByHand) {
        // Runs once, on the first frame after the pad is let go. The nearest tracked position,
        // measured on the floor plane, is followed if it is within 100 cm; otherwise the target
        // stays where it was left. Balls are in the list too, so followPerson can end up following
        // one.
        cam.movedByHand = 0;
        int nearest = -1;
        float best = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float ex = tracked[i][0] - cam.target[0];
            const float ez = tracked[i][2] - cam.target[2];
            const float d = ex * ex + ez * ez;
            if (nearest < 0 || d < best) {
                nearest = i;
                best = d;
            }
        }
        if (nearest >= 0) {
            cam.followedIndex = uint32_t(nearest);
            if (best < kSnapDistanceSq) {
                cam.followPerson = 1;
                cam.followBall = 0;
                std::memcpy(cam.target, tracked[nearest], sizeof cam.target);
                cam.target[1] += kFollowHeight;
            }
        }
    }

    cam.target[0] = Cam_Clamp(cam.target[0], -kTargetX, kTargetX);
    cam.target[1] = Cam_Clamp(cam.target[1], 0.0f, kTargetHeight);
    cam.target[2] = Cam_Clamp(cam.target[2], -kTargetZ, kTargetZ);

    cam.eye[1] = cam.target[1] + ZkMath_Sin(cam.pitch) * cam.distance;
    // Keeps the distance and bends the pitch to fit the height. From a target at height 0 and
    // distance 5000, an 18 degree pitch would put the eye at 1545 cm; it is held at 579.12 and the
    // pitch becomes about 6.7 degrees. The stick then continues from that pitch.
    if (cam.eye[1] < kEyeMinHeight || cam.eye[1] > kEyeMaxHeight) {
        const float height = cam.eye[1] < kEyeMinHeight ? kEyeMinHeight : kEyeMaxHeight;
        cam.pitch = ZkMath_ASinAngle(Cam_Clamp((height - cam.target[1]) / cam.distance, -1.0f, 1.0f));
        cam.eye[1] = height;
    }
    const float flat = ZkMath_Cos(cam.pitch) * cam.distance;
    // Each axis is limited by itself, so near the edges the eye can be closer than the chosen
    // distance.
    cam.eye[0] = Cam_Clamp(cam.target[0] - ZkMath_Sin(cam.yaw) * flat, -kEyeX, kEyeX);
    cam.eye[2] = Cam_Clamp(cam.target[2] - ZkMath_Cos(cam.yaw) * flat, -kEyeZ, kEyeZ);

    // The first frame takes the goal directly; easing would start from the place an earlier replay
    // left. Later frames close 8 x dt of the gap, about 27 percent at 1/30 s.
    if (rc.firstFrame) {
        rc.firstFrame = 0;
        std::memcpy(rc.smoothTarget, cam.target, sizeof rc.smoothTarget);
        std::memcpy(rc.smoothEye, cam.eye, sizeof rc.smoothEye);
    } else {
        for (int k = 0; k < 3; ++k) {
            rc.smoothTarget[k] += (cam.target[k] - rc.smoothTarget[k]) * kSmoothRate * dt;
            rc.smoothEye[k] += (cam.eye[k] - rc.smoothEye[k]) * kSmoothRate * dt;
        }
    }
    ZkView_LookAt(&rc.view, rc.smoothEye, rc.smoothTarget);
    // The scale falls evenly with distance, from 3.25 at 200 cm to about 1.57 at 5000.
    ZkView_SetProjectionScale(&rc.view, ((cam.distance - 200.0f) * -0.00035022f + 3.25f) * rc.overlayScale);
}

void Replay_PlayCurrentFrame() { Replay_BufferPlayFrame(g_ReplayControl.buffer); }

void Replay_DrawOverlay()
{
    ReplayControl& rc = g_ReplayControl;
    if (!rc.overlayShown || !rc.overlayScene)
        return;
    // The caller's view is put back, so later drawing does not land in overlay coordinates.
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&rc.overlayView);
    ZkScene_Draw(rc.overlayScene);
    ZkView_Apply(&saved);
}

void Replay_StopInstant()
{
    g_ReplayControl.active = 0;
    g_SimView.instantReplayShowing = 0;
}
int Replay_IsActive() { return g_ReplayControl.active ? 1 : 0; }
ZkView* Replay_GetView() { return &g_ReplayControl.view; }
ReplayCameraState* Replay_GetCameraState() { return &g_ReplayControl.camera; }
