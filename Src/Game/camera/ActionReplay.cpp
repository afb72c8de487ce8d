/*
 * Plays recorded game footage back as a game-flow screen, between two wipes. ViewerHandler turns
 * the screen's events into load, update, draw and unload, and the state in g_ActionReplay runs
 * from wipe-in through playing to wipe-out and idle, with the cameras swapped only while a wipe
 * covers the picture. While the replay shows, each update moves the recording to the replay time,
 * blends two camera shots and may lay an orbit or a flash over them. The other functions change
 * the time, rate, focus or camera in that shared state, and the next update picks it up.
 */
#include "Game/camera/ActionReplay.h"

#include <cmath>
#include <cstring>

#include "Game/arena/ArenaServices.h"
#include "Game/arena/StadiumParts.h"
#include "Game/arena/Markers.h"
#include "Game/camera/CameraModeKinds.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraServices.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/camera/Telestrator.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/GameTrace.h"
#include "Game/sim/SimView.h"

ActionReplayViewer g_ActionReplay;
SReplayCameraData g_ActionReplayCameras[kActionReplayCameras];
const char kActionReplayCamFile[] = "pc:replay.cam";

namespace {

constexpr int kControllers = 16;
constexpr uint32_t kCrossButton = 0x4000;
constexpr uint32_t kStartButton = 0x0008;
constexpr int kFocusJoint = 13;
constexpr int32_t kHalfTurn = 32768;
constexpr float kFlashHalf = kActionReplayFlashTime * 0.5f;
constexpr float kNear = 55.0f;
constexpr float kFar = 30000.0f;
constexpr float kOrbitUp = 100.0f;
constexpr float kLeastSpan = 0.01f;
constexpr int32_t kCameraPicks = 26;
constexpr int32_t kReplayChannel = 3;
// What a lasting director command answers.
constexpr int32_t kCommandRunning = 1;
constexpr int32_t kCommandDone = 3;


// One built-in replay shot: its type, look offset, zoom and eye (offset).
struct CameraShot {
    uint32_t type;
    float look[3];
    float zoom;
    float eye[3];
};

// Twelve presets of a start and an end shot; the second group of 24 is the
// first seen from the other side of the court, a little tighter.
const CameraShot kShots[kActionReplayCameras / 2] = {
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 55.2f, {-23.5f, 132.5f, 694.5f}},    // Standard
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 55.2f, {-180.0f, 160.0f, 620.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 0, 0}, 42.9f, {0.0f, 900.0f, 150.0f}},       // Overhead
    {CAMERA_TYPE_RELATIVE, {0, 0, 0}, 42.9f, {0.0f, 850.0f, -150.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 55.2f, {-700.0f, 150.0f, 0.0f}},     // Side
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 60.0f, {-650.0f, 180.0f, 200.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 50.0f, {-300.0f, 200.0f, 500.0f}},   // Tracking
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 50.0f, {300.0f, 200.0f, 500.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 55.2f, {23.5f, 132.5f, -694.5f}},    // Reverse
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 55.2f, {180.0f, 160.0f, -620.0f}},
    {CAMERA_TYPE_FIXED, {0, 30, 0}, 86.3f, {0.0f, 320.0f, 1400.0f}},        // Crossbar
    {CAMERA_TYPE_FIXED, {0, 30, 0}, 80.0f, {0.0f, 330.0f, 1400.0f}},
    {CAMERA_TYPE_FIXED, {0, 40, 0}, 55.2f, {-586.7f, 547.8f, 225.9f}},      // Layup1
    {CAMERA_TYPE_FIXED, {0, 40, 0}, 60.0f, {-500.0f, 400.0f, 600.0f}},
    {CAMERA_TYPE_FIXED, {0, 40, 0}, 55.2f, {586.7f, 547.8f, 225.9f}},       // Layup2
    {CAMERA_TYPE_FIXED, {0, 40, 0}, 60.0f, {500.0f, 400.0f, 600.0f}},
    {CAMERA_TYPE_FIXED, {0, 60, 0}, 86.3f, {-300.0f, 150.0f, 1100.0f}},     // Dunk1
    {CAMERA_TYPE_FIXED, {0, 60, 0}, 86.3f, {-250.0f, 120.0f, 1150.0f}},
    {CAMERA_TYPE_FIXED, {0, 60, 0}, 86.3f, {300.0f, 150.0f, 1100.0f}},      // Dunk2
    {CAMERA_TYPE_FIXED, {0, 60, 0}, 86.3f, {250.0f, 120.0f, 1150.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 60, 0}, 70.0f, {0.0f, 60.0f, 250.0f}},       // OOBInYourFace
    {CAMERA_TYPE_RELATIVE, {0, 60, 0}, 70.0f, {0.0f, 80.0f, 300.0f}},
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 50.0f, {-500.0f, 250.0f, 400.0f}},   // Rotate
    {CAMERA_TYPE_RELATIVE, {0, 40, 0}, 50.0f, {500.0f, 250.0f, 400.0f}},
};
constexpr float kSecondGroupZoom = 1.1f;

// Mirroring turns only the eye's x; the look offset stays, which works because the built-in shots
// all look along x 0. Spring and start function are the same for all cameras.
void SetCamera(SReplayCameraData* c, const CameraShot& shot, float mirror, float zoomScale)
{
    *c = {};
    c->type = shot.type;
    c->keepOffset = 0;
    c->spring = &ActionReplay_Spring;
    c->zoom = shot.zoom * zoomScale;
    for (int i = 0; i < 3; ++i) {
        c->lookOffset[i] = shot.look[i];
        c->eyeOffset[i] = shot.eye[i];
    }
    c->eyeOffset[0] *= mirror;
    c->init = Camera_ActionReplayInit;
}

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

float LeFloat(const uint8_t* p)
{
    const uint32_t bits = Le32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

ActionReplayViewer& V() { return g_ActionReplay; }

// Converts scene time to seconds: a start of 0, a cover at 30 and a speed of 60 give 0.5 s. A
// missing wipe or a speed that is not positive gives 0, which also keeps the division from zero.
float WipeToCover(const ReplayWipe* wipe)
{
    if (!wipe || !(wipe->speed > 0.0f))
        return 0.0f;
    return (wipe->coverTime - wipe->startTime) / wipe->speed;
}

// The wipe's own time in scene seconds.
float WipeSceneTime() { return V().wipe ? V().wipe->startTime + V().wipeTime * V().wipe->speed : 0.0f; }

void BeginWipe(int32_t which)
{
    ActionReplayViewer& v = V();
    v.wipe = Replay_GetWipe(which);
    v.wipeTime = 0.0f;
    if (v.wipe && v.wipe->speed > 0.0f)
        Wipe_Start(1.0f / v.wipe->speed);
}

// The half of the court the cued event happened in: -1 for negative z, otherwise 1, also when
// there is no event.
int32_t Side()
{
    const GameEvent* e = V().cue.event.Get();
    if (!e)
        return 1;
    return e->position[2] < 0.0f ? -1 : 1;
}

// The limit applies to the recorded speed, before the rate scales it: at a quarter rate the result
// is at most a quarter of the limit, and at rate 0 it is zero.
void ClampVelocity(float* velocity, float rate)
{
    for (int i = 0; i < 3; ++i)
        velocity[i] = Cam_Clamp(velocity[i], -kActionReplayFocusSpeedMost, kActionReplayFocusSpeedMost) * rate;
}

uint32_t PlayerKey(const PlayerRecord* player) { return Ptr32<const PlayerRecord>(player).Raw(); }

// Moves the state one step at most per update, since the switch looks at the state once. Each wipe
// has two marks: at the cover time the picture is hidden and the cameras change, at the end time
// the wipe is gone.
void UpdateWipe(float dt)
{
    ActionReplayViewer& v = V();
    if (v.state == kActionReplayIdle || v.state == kActionReplayPlaying)
        return;
    v.wipeTime += dt;
    const float t = WipeSceneTime();
    const ReplayWipe* w = v.wipe;
    if (!w)
        return;
    switch (v.state) {
    case kActionReplayWipeIn:
        if (t >= w->coverTime) {
            v.state = kActionReplayWipeInCovered;
            ScriptCam_RequestCut();
            // The live camera has to be saved before ScriptCam_Begin puts the replay shot in its
            // place; the wipe-out restores it from here.
            v.savedCamera = *ScriptCam_Get();
            ScriptCam_Begin(&g_ActionReplayCameras[v.cameraIndex], Side());
            // From now on ActionReplay_UpdatePlayback moves the recording; before this it returns
            // at once.
            v.showing = 1;
            GameTrace_WriteReplay(v.replayTime, uint32_t(v.cameraIndex));
        }
        break;
    case kActionReplayWipeInCovered:
        if (t >= w->endTime) {
            v.state = kActionReplayPlaying;
            v.wipe = Replay_GetWipe(1);
            v.wipeTime = 0.0f;
        }
        break;
    case kActionReplayWipeOut:
        // Repeated on each update of the wipe-out, so scripts started in the meantime are stopped
        // too.
        Replay_StopReplayScripts();
        if (t >= w->coverTime) {
            v.state = kActionReplayWipeOutCovered;
            // The cue is dropped only under cover, because Side() reads its event for the camera
            // as long as the replay can be seen.
            v.cue = {};
            ScriptCam_RequestCut();
            ScriptCam_Restore(&v.savedCamera);
            ScriptCam_RequestCut();
            Tele_End();
            v.showing = 0;
        }
        break;
    case kActionReplayWipeOutCovered:
        if (t >= w->endTime) {
            v.flash = kActionReplayFlashOff;
            v.state = kActionReplayIdle;
            // ActionReplay_Update runs the pending action at the end of this same update.
            Settings_SetPendingAction(2);
        }
        break;
    default:
        break;
    }
}

// A skip comes from a controller that may skip or from the game leaving its running state. It acts
// only while playing, so a press during the wipe-in is dropped, not remembered.
void HandleSkip()
{
    bool skip = Game_GetRunState() != kGameRunRunning;
    for (int c = 0; c < kControllers; ++c) {
        if (Input_GetPressed(c, 0) && Replay_CanControllerSkip(c) > 0)
            skip = true;
        // The buttons are consumed on all controllers, also those that may not skip, so the press
        // does not go on to whatever reads the input next. That must follow the read above.
        Input_Consume(c, 0, kCrossButton | kStartButton);
    }
    if (skip && V().state == kActionReplayPlaying)
        ActionReplay_StartWipeOut();
}

void UpdateFlash(float dt)
{
    ActionReplayViewer& v = V();
    if (v.flash == kActionReplayFlashOff)
        return;
    v.flashTimer += dt;
    // The full time is tested first, so a long frame that jumps over both marks switches the flash
    // off instead of entering the second half.
    if (v.flashTimer >= kActionReplayFlashTime)
        v.flash = kActionReplayFlashOff;
    else if (v.flashTimer >= kFlashHalf)
        v.flash = kActionReplayFlashSecondHalf;
}

void DrawFlash()
{
    ActionReplayViewer& v = V();
    if (v.flash == kActionReplayFlashOff)
        return;
    // Half a sine wave over the flash time: 0 at the start, 16384 or a quarter turn in the middle,
    // where the alpha peaks at 127, and 0 again at the end. The picture is never fully white.
    const float alpha = ZkMath_Sin(int32_t(float(kHalfTurn) * v.flashTimer / kActionReplayFlashTime)) * 255.0f * 0.5f;
    const uint32_t a = uint32_t(Cam_Clamp(alpha, 0.0f, 255.0f));
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&v.flashView);
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetBlendMode(&material, 2);
    ZkMaterial_SetDepthTest(&material, kZkDepthTestAlways);
    ZkPrim_Begin(&material);
    // White with the alpha in the top byte. The corners below match the 640 by 480 screen view
    // made in ActionReplay_Init.
    ZkPrim_SetColor(a << 24 | 0x00FFFFFFu);
    ZkPrim_Vertex(0.0f, 0.0f, 1.0f);
    ZkPrim_Vertex(640.0f, 0.0f, 1.0f);
    ZkPrim_Vertex(0.0f, 480.0f, 1.0f);
    ZkPrim_LastVertex(640.0f, 480.0f, 1.0f);
    ZkPrim_End();
    ZkView_Apply(&saved);
}

// The springs chase the ideal eye and focus instead of being set to them, which smooths a moving
// focus. The focus is fetched anew each update, so the orbit travels with the target.
void UpdateOrbitView(float dt)
{
    ActionReplayViewer& v = V();
    ActionReplayOrbit& o = v.orbit;
    float focus[3], eye[3];
    ScriptCam_GetTarget(focus);
    ActionReplay_OrbitEye(o.progress, focus, eye);
    for (int i = 0; i < 3; ++i) {
        o.target.target[i] = focus[i];
        o.eye.target[i] = eye[i];
    }
    Spring_Update(&o.target, dt);
    Spring_Update(&o.eye, dt);
    // The up vector is given as a point straight above the eye, so it has to move with the eye.
    const float up[3] = {o.eye.position[0], o.eye.position[1] + kOrbitUp, o.eye.position[2]};
    ZkView_LookAtUpPoint(&v.mainView, o.eye.position, o.target.position, up);
}

} // namespace

// ---------------------------------------------------------------------------
// Life in a game

void ActionReplay_Init()
{
    ActionReplayViewer& v = V();
    // The recording is set from outside through ActionReplay_SetBuffer and has to outlive the
    // clearing of the viewer. The lines after the memset set the fields whose neutral value is not
    // zero.
    ReplayBuffer* buffer = v.buffer;
    std::memset(&v, 0, sizeof v);
    v.buffer = buffer;
    v.bookmark = kActionReplayNoBookmark;
    v.rate = kActionReplayDefaultRate;
    v.replayEvent.type = kActionReplayNoEvent;
    v.backgroundType = kActionReplayBackgroundNone;
    v.savedInterval = ZkRender_GetFrameInterval();
    ZkView_InitPerspective(&v.mainView);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&v.mainView, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&v.mainView, top, left, width, height, kNear, kFar);
    // The background keeps the far plane of a plain view.
    ZkView_InitPerspective(&v.backgroundView);
    ZkView_GetProjection(&v.backgroundView, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&v.backgroundView, top, left, width, height, kNear, farDist);
    ZkView_InitScreen(&v.wipeView, 640.0f, 480.0f, 1.0f, 1000.0f);
    ZkView_InitScreen(&v.flashView, 640.0f, 480.0f, 1.0f, 1000.0f);
    v.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    v.texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "ActionReplay"));
    v.wipe = Replay_GetWipe(0);
    // The built-in shots go in first and the file then overwrites as many as it holds. With a
    // missing or short file the remaining cameras keep their built-in values.
    ActionReplay_ResetCameras();
    ActionReplay_LoadCameras(kActionReplayCamFile);
}

void ActionReplay_Shutdown()
{
    ActionReplayViewer& v = V();
    v.state = kActionReplayIdle;
    v.showing = 0;
    v.cue = {};
}

void ActionReplay_SetBuffer(ReplayBuffer* buffer) { V().buffer = buffer; }

// ---------------------------------------------------------------------------
// The replay cameras

void ActionReplay_ResetCameras()
{
    constexpr int half = kActionReplayCameras / 2;
    for (int i = 0; i < half; ++i) {
        // Preset i fills cameras i and i + 24. Camera 0 has its eye at x -23.5 and zoom 55.2, so
        // camera 24 gets x 23.5 and zoom 60.72.
        SetCamera(&g_ActionReplayCameras[i], kShots[i], 1.0f, 1.0f);
        SetCamera(&g_ActionReplayCameras[half + i], kShots[i], -1.0f, kSecondGroupZoom);
    }
}

// Returns the number of cameras overwritten. A wrong record size or count is only logged, and
// reading goes on with the built-in record size.
int ActionReplay_ReadCameras(const uint8_t* data, uint32_t size, const char* name)
{
    // Besides reporting an empty file, this test keeps the subtraction of the header size further
    // down from wrapping round.
    if (!data || size < kActionReplayCamHeaderSize) {
        Game_DebugPrintf("0 cameras found in '%s', expecting %d\n", name, kActionReplayCameras);
        return 0;
    }
    const uint32_t recordSize = Le32(data);
    uint32_t count = Le32(data + 4);
    if (recordSize != kActionReplayCamRecordSize)
        Game_DebugPrintf("Bad structure size in '%s', different version?\n", name);
    if (count != uint32_t(kActionReplayCameras))
        Game_DebugPrintf("%d cameras found in '%s', expecting %d\n", int(count), name, kActionReplayCameras);
    // Neither the count nor the record size is trusted: the records read are
    // the ones the cameras and the bytes both hold.
    const uint32_t fits = (size - kActionReplayCamHeaderSize) / kActionReplayCamRecordSize;
    if (count > uint32_t(kActionReplayCameras))
        count = kActionReplayCameras;
    if (count > fits)
        count = fits;
    for (uint32_t i = 0; i < count; ++i) {
        // A record holds the type at byte 0, keepOffset at 4, the look offset at 12, the zoom at
        // 24 and the eye at 28. The four bytes at 8 are passed over.
        const uint8_t* r = data + kActionReplayCamHeaderSize + i * kActionReplayCamRecordSize;
        SReplayCameraData& c = g_ActionReplayCameras[i];
        c.type = Le32(r);
        c.keepOffset = Le32(r + 4);
        for (int k = 0; k < 3; ++k) {
            c.lookOffset[k] = LeFloat(r + 12 + 4 * k);
            c.eyeOffset[k] = LeFloat(r + 28 + 4 * k);
        }
        c.zoom = LeFloat(r + 24);
        // Pointers cannot come from a file, so they are set here as SetCamera does.
        c.spring = &ActionReplay_Spring;
        c.init = Camera_ActionReplayInit;
    }
    return int(count);
}

// Once the file is open each way out closes it, and a block that was allocated is freed. A failed
// allocation or read returns 0 and leaves the cameras as they were.
int ActionReplay_LoadCameras(const char* path)
{
    const int32_t size = ZkFile_GetSize(path);
    if (size <= 0)
        return 0;
    ZkFile file;
    if (!ZkFile_Open(&file, path))
        return 0;
    ZkHeap* heap = ZkLib_GetMainHeap();
    auto* block = static_cast<uint8_t*>(heap ? ZkHeap_AllocTop(heap, uint32_t(size)) : nullptr);
    int copied = 0;
    if (block) {
        if (ZkFile_Read(&file, block, uint32_t(size)))
            copied = ActionReplay_ReadCameras(block, uint32_t(size), path);
        ZkHeap_Free(block);
    }
    ZkFile_Close(&file);
    return copied;
}

// ---------------------------------------------------------------------------
// The screen

void ActionReplay_Load(GameFlowStack*)
{
    ActionReplayViewer& v = V();
    // Kept for ActionReplay_Unload, which puts the game's own frame interval back.
    v.savedInterval = ZkRender_GetFrameInterval();
    ZkRender_SetFrameInterval(kActionReplayFrameInterval);
    Basket_RequestNetReset();
    // By default the replay runs to the end of the recording.
    v.endOffset = ActionReplay_GetDuration();
    // The wipe-in starts only from idle; entering the screen in any other state carries on from
    // there.
    if (v.state == kActionReplayIdle) {
        v.state = kActionReplayWipeIn;
        BeginWipe(0);
    }
    Replay_OnViewerStart();
}

void ActionReplay_Unload(GameFlowStack*)
{
    ZkRender_SetFrameInterval(V().savedInterval);
    Basket_RequestNetReset();
}

// The wipe moves first, so a state reached in this update already decides whether the replay or
// the live game is updated below. A skip is handled next and can start the wipe-out in time for
// the same choice.
void ActionReplay_Update(GameFlowStack* stack, float dt)
{
    ActionReplayViewer& v = V();
    UpdateWipe(dt);
    HandleSkip();
    // Relies on the order of the states: covered wipe-in, playing and wipe-out must be neighbours.
    // Outside them the picture is still, or again, the live game, which therefore keeps running
    // under its half of each wipe.
    if (v.state >= kActionReplayWipeInCovered && v.state <= kActionReplayWipeOut) {
        ActionReplay_UpdatePlayback(dt);
        Wipe_Advance(dt);
        Replay_RunPresentation(dt);
        Tele_Update(dt);
        UpdateFlash(dt);
        Replay_UpdateHook(dt);
    } else if (stack) {
        Game_UpdateGame(stack);
    }
    Settings_RunPendingAction(stack);
}

void ActionReplay_UpdatePlayback(float dt)
{
    ActionReplayViewer& v = V();
    if (!v.showing)
        return;
    const float duration = ActionReplay_GetDuration();
    v.replayTime += dt * v.rate;
    // The step is measured from where the buffer stands, not taken from dt, so clamping at the
    // ends is included: at position 9.9 of 10 s, a replay time of 10.2 moves it by 0.1 only.
    const float delta = Cam_Clamp(v.replayTime, 0.0f, duration) - Replay_BufferGetPosition(v.buffer);
    // A missing buffer or a failed advance counts as no movement.
    v.step = v.buffer && Replay_BufferAdvance(v.buffer, delta) ? delta : 0.0f;
    g_ReplayStepThisFrame = v.step;

    // Once the director's channel has nothing left to run, no command can end the replay any more,
    // so it is made to end by itself.
    if (!Camera_IsDirectorChannelBusy(kReplayChannel) && v.state < kActionReplayWipeOut)
        v.autoEnd = 1;
    // The wipe-out starts early enough to cover the picture when the footage runs out: with an end
    // at 10 s and 0.5 s to cover, it starts at 9.5 s.
    if (v.autoEnd && v.state == kActionReplayPlaying &&
        v.endOffset - v.replayTime <= WipeToCover(Replay_GetWipe(1)))
        ActionReplay_StartWipeOut();

    const int32_t side = Side();
    // While the telestrator is active the script camera is not updated and the view stays where it
    // was.
    if (!Tele_IsActive()) {
        // The blend runs from the start offset to the bookmark: with 2 s and 6 s, a replay time of
        // 3 s gives 0.25. The least span keeps a missing or earlier bookmark from dividing by zero
        // or by a negative number.
        const float span = v.bookmark - v.startOffset > kLeastSpan ? v.bookmark - v.startOffset : kLeastSpan;
        // A shot is a pair, start and end, so the camera after the index must exist as well;
        // otherwise the first pair is used.
        const int index = v.cameraIndex >= 0 && v.cameraIndex + 1 < kActionReplayCameras ? v.cameraIndex : 0;
        SReplayCameraData shot;
        ScriptCam_BlendData(&shot, &g_ActionReplayCameras[index], &g_ActionReplayCameras[index + 1],
                            (v.replayTime - v.startOffset) / span);
        float focus[3], velocity[3];
        ActionReplay_GetFocus(focus, velocity);
        // Set again on each update, since the blended shot changes with the replay time.
        ScriptCam_Begin(&shot, side);
        // The countdown asks for a hard cut for several updates in a row after a session reset.
        const int32_t cut = v.cutCountdown > 0 ? 1 : 0;
        if (v.cutCountdown > 0)
            v.cutCountdown -= 1;
        ScriptCam_Update(&v.mainView, focus, velocity, focus, cut, dt, side);
    }
    // Has to follow the script camera, as both write mainView and the orbit's view must be the one
    // that stays.
    if (v.orbit.on)
        UpdateOrbitView(dt);
    Replay_UpdatePlaybackHook(dt);
}

void ActionReplay_Draw(GameFlowStack*)
{
    ActionReplayViewer& v = V();
    if (v.state >= kActionReplayWipeInCovered && v.state <= kActionReplayWipeOut) {
        // The caller's view is put back at the end, because the world view and the flash replace
        // the current one.
        ZkView saved;
        ZkView_CopyCurrent(&saved);
        Game_SetupWorldView(&v.mainView);
        if (v.buffer)
            Replay_BufferPlayFrame(v.buffer);
        // The order is the layering: recorded scene, extra drawing, telestrator, wipe, and the
        // flash on top of all.
        Replay_DrawHook();
        Tele_Draw();
        if (v.state != kActionReplayPlaying)
            Wipe_Draw();
        DrawFlash();
        ZkView_Apply(&saved);
    } else {
        // The live game draws the wipe over itself.
        Game_DrawGame();
    }
}

// ---------------------------------------------------------------------------
// Queries

int ActionReplay_IsShowing() { return V().showing; }
int32_t ActionReplay_GetSide() { return Side(); }

// Answers 0 before the wipe has covered the picture, even if the player is already chosen as the
// focus.
int ActionReplay_IsPrimaryFocus(const PlayerRecord* player)
{
    return player && V().showing && V().focus == kActionReplayFocusPlayer && V().focusPlayer == player ? 1 : 0;
}

int ActionReplay_IsBackgroundPlayer(const PlayerRecord* player)
{
    return player && V().showing && V().backgroundType == kActionReplayBackgroundPlayer &&
                   V().backgroundPlayer == player
               ? 1
               : 0;
}

int ActionReplay_IsFocusOnPlayer() { return V().focus == kActionReplayFocusPlayer ? 1 : 0; }
int ActionReplay_IsSyncDone() { return V().sync.endReached; }
ZkView* ActionReplay_GetView() { return &V().mainView; }

// Also forgets the focus player, so that no old player remains beside the point. A null point
// changes nothing.
void ActionReplay_SetFocusPoint(const float* point)
{
    if (!point)
        return;
    ActionReplayViewer& v = V();
    v.focus = kActionReplayFocusPoint;
    v.focusPlayer = nullptr;
    for (int i = 0; i < 3; ++i)
        v.focusPoint[i] = point[i];
}

void ActionReplay_SetBackgroundPoint(const float* point)
{
    if (!point)
        return;
    ActionReplayViewer& v = V();
    v.backgroundType = kActionReplayBackgroundPoint;
    v.backgroundPlayer = nullptr;
    for (int i = 0; i < 3; ++i)
        v.backgroundPoint[i] = point[i];
}

// Tries the chosen focus first and falls back to the ball, for example when the player has no
// joint in the recording. If the ball fails too, both results are zero. A fixed point has no
// velocity.
void ActionReplay_GetFocus(float* position, float* velocity)
{
    ActionReplayViewer& v = V();
    for (int i = 0; i < 3; ++i)
        position[i] = velocity[i] = 0.0f;
    bool found = false;
    if (v.focus == kActionReplayFocusPoint) {
        for (int i = 0; i < 3; ++i)
            position[i] = v.focusPoint[i];
        found = true;
    } else if (v.focus == kActionReplayFocusPlayer && v.focusPlayer && v.buffer) {
        found = Replay_GetPlayerJoint(v.buffer, PlayerKey(v.focusPlayer), kFocusJoint, position, velocity) != 0;
    }
    if (!found && v.buffer && !Replay_GetBallState(v.buffer, position, velocity))
        for (int i = 0; i < 3; ++i)
            position[i] = velocity[i] = 0.0f;
    ClampVelocity(velocity, v.rate);
}

// ---------------------------------------------------------------------------
// What the replay commands do

float ActionReplay_WipeToCover(int32_t which) { return WipeToCover(Replay_GetWipe(which)); }

float ActionReplay_GetDuration() { return V().buffer ? Replay_BufferGetDuration(V().buffer) : 0.0f; }

// Also moves the start offset, so the camera blend begins anew at the target time.
// ActionReplay_SeekBy leaves it, and the blend goes on from the new time.
void ActionReplay_SeekTo(float time)
{
    ActionReplayViewer& v = V();
    const float t = Cam_Clamp(time, 0.0f, ActionReplay_GetDuration());
    v.replayTime = t;
    v.startOffset = t;
    if (v.buffer)
        Replay_BufferSeek(v.buffer, t);
}

void ActionReplay_SeekBy(float seconds)
{
    ActionReplayViewer& v = V();
    const float before = v.replayTime;
    v.replayTime = Cam_Clamp(v.replayTime + seconds, 0.0f, ActionReplay_GetDuration());
    // Moves by the clamped difference: 3 s back from 1 s moves the buffer by -1, not -3.
    if (v.buffer)
        Replay_BufferAdvance(v.buffer, v.replayTime - before);
}

float ActionReplay_EventOffset(const GameEvent* event)
{
    return event && V().buffer ? Replay_BufferTimeToOffset(V().buffer, event->time) : -1.0f;
}

// Brings everything a director command can change back to its default. The wipe state, the cue and
// the buffer itself are kept, since a session starts within a running viewer.
void ActionReplay_ResetSession()
{
    ActionReplayViewer& v = V();
    v.replayTime = 0.0f;
    v.startOffset = 0.0f;
    if (v.buffer)
        Replay_BufferSeek(v.buffer, 0.0f);
    v.rate = kActionReplayDefaultRate;
    v.savedRate = kActionReplayDefaultRate;
    v.replayEvent = {};
    v.replayEvent.type = kActionReplayNoEvent;
    // A session ends by itself unless something clears this.
    v.autoEnd = 1;
    v.orbit.on = 0;
    v.cutCountdown = kActionReplayCutUpdates;
    v.hold = 0;
    v.focus = kActionReplayFocusBall;
    v.focusPlayer = nullptr;
    v.cameraIndex = 0;
    v.backgroundPlayer = nullptr;
    v.backgroundType = kActionReplayBackgroundNone;
    v.bookmark = kActionReplayNoBookmark;
    v.sync = {};
    v.delayedPending = 0;
    v.delay = 0.0f;
    ScriptCam_ResetVelocities();
}

void ActionReplay_PickCamera()
{
    ActionReplayViewer& v = V();
    // Doubling lands on the start shot of a pair. The 26 picks give 0 to 50 while there are 48
    // cameras, so picks 24 and 25 fall back to 0, and the first camera comes up three times in 26.
    int32_t index = int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(kCameraPicks)) * 2;
    if (index >= kActionReplayCameras)
        index = 0;
    v.cameraIndex = index;
    // Before the replay shows, only the index is stored; UpdateWipe starts that camera when the
    // wipe covers the picture.
    if (v.showing)
        ScriptCam_Begin(&g_ActionReplayCameras[index], Side());
}

// The footage goes on moving under the wipe until it is covered, as this state still counts as
// replay in the update and the drawing.
void ActionReplay_StartWipeOut()
{
    ActionReplayViewer& v = V();
    v.state = kActionReplayWipeOut;
    BeginWipe(1);
    Replay_OnViewerEnd();
}

void ActionReplay_StartFlash()
{
    V().flash = kActionReplayFlashFirstHalf;
    V().flashTimer = 0.0f;
}

void ActionReplay_HoldRate()
{
    ActionReplayViewer& v = V();
    // A second hold must not save the rate again: it would store the 0 of the first, and the
    // replay could not be started again.
    if (!v.hold)
        v.savedRate = v.rate;
    v.hold = 1;
    v.rate = 0.0f;
}

void ActionReplay_RestoreRate()
{
    ActionReplayViewer& v = V();
    // Without a hold before it the saved rate may be old, so the current rate is kept.
    if (v.hold)
        v.rate = v.savedRate;
    v.hold = 0;
}

// Eases in and out with no slope at either end: 0, 0.25, 0.5 and 1 give 0, 0.15625, 0.5 and 1. u
// is not clamped, so callers keep it within 0 to 1.
float ActionReplay_Smooth(float u) { return u * u * (3.0f - 2.0f * u); }

// Places the eye on a sphere around the focus. The yaw sweeps from the start angle by
// kActionReplayMatrixSweep, while the pitch follows half a sine wave, so it is off by the full dip
// midway and back at its start value at the end.
void ActionReplay_OrbitEye(float t, const float* focus, float* eye)
{
    const ActionReplayOrbit& o = V().orbit;
    // The clamp matters on the last step, when the progress has gone past 1.
    const float w = ActionReplay_Smooth(Cam_Clamp(t, 0.0f, 1.0f));
    const int32_t yaw = o.startYaw + ZkMath_TruncToInt(w * float(kActionReplayMatrixSweep));
    const int32_t pitch =
        o.startPitch + ZkMath_TruncToInt(float(kActionReplayMatrixDip) * ZkMath_Sin(ZkMath_TruncToInt(w * float(kHalfTurn))));
    // The part of the radius that lies in the horizontal plane, shared out between x and z by the
    // yaw.
    const float flat = ZkMath_Cos(pitch) * o.radius;
    eye[0] = focus[0] + ZkMath_Sin(yaw) * flat;
    eye[1] = focus[1] + ZkMath_Sin(pitch) * o.radius;
    eye[2] = focus[2] + ZkMath_Cos(yaw) * flat;
    // Keeps the eye above the lowest height allowed; there its distance from the focus is no
    // longer the radius.
    if (eye[1] < kActionReplayOrbitLowest)
        eye[1] = kActionReplayOrbitLowest;
}

void ActionReplay_StartMatrix()
{
    ActionReplayViewer& v = V();
    ActionReplayOrbit& o = v.orbit;
    o.on = 1;
    o.savedRate = v.rate;
    o.heldRate = v.rate;
    o.progress = 0.0f;
    int32_t yaw = 0, pitch = 0;
    float distance = 0.0f;
    ScriptCam_GetAngles(&yaw, &pitch, &distance);
    // The camera's angles look from the eye to the focus, while the orbit needs the way back: half
    // a turn more yaw and the opposite pitch. The sum is wrapped to a signed 16-bit angle, so
    // 10000 becomes 42768 and then -22768.
    o.startYaw = int32_t(int16_t(uint16_t(uint32_t(yaw + kHalfTurn) & 0xFFFFu)));
    o.startPitch = -pitch;
    o.radius = distance;
    float focus[3], velocity[3];
    ActionReplay_GetFocus(focus, velocity);
    const int32_t side = Side();
    // An update of zero length brings the script camera's target and eye up to date without moving
    // them in time. The springs then start from these, so the picture does not jump as the orbit
    // takes over.
    ScriptCam_UpdateSprung(&v.mainView, focus, velocity, focus, 0.0f, side);
    float target[3], eye[3];
    ScriptCam_GetTarget(target);
    ScriptCam_GetEye(eye);
    Spring_Init(&o.target, target, kActionReplayOrbitStiffness, kActionReplayOrbitDamping);
    Spring_Init(&o.eye, eye, kActionReplayOrbitStiffness, kActionReplayOrbitDamping);
}

// Slows the replay down, holds it and speeds it up again while the orbit advances. Returns
// kCommandRunning until the progress is past 1, then kCommandDone.
int32_t ActionReplay_StepMatrix(float dt)
{
    ActionReplayViewer& v = V();
    ActionReplayOrbit& o = v.orbit;
    o.progress += dt / kActionReplayMatrixTime;
    // The factor falls from 1 at the start towards 0 at the ease-out mark. The middle part keeps
    // the last rate reached, which is close to 0 but depends on where the last step fell.
    if (o.progress < kActionReplayMatrixEaseOut) {
        o.heldRate = ActionReplay_Smooth((kActionReplayMatrixEaseOut - o.progress) / kActionReplayMatrixEaseOut) *
                     o.savedRate;
        v.rate = o.heldRate;
    } else if (o.progress > kActionReplayMatrixEaseIn) {
        const float u = Cam_Clamp((o.progress - kActionReplayMatrixEaseIn) / (1.0f - kActionReplayMatrixEaseIn), 0.0f, 1.0f);
        v.rate = ActionReplay_Smooth(u) * o.savedRate;
    } else {
        v.rate = o.heldRate;
    }
    if (o.progress <= 1.0f)
        return kCommandRunning;
    // The rate is set back exactly, not left at the last eased value, and the script camera takes
    // over at the springs' positions so the view goes on from where the orbit ended.
    o.on = 0;
    v.rate = o.savedRate;
    ScriptCam_Place(o.target.position, o.eye.position);
    return kCommandDone;
}

// The broadcast replay and the instant replay both count as a replay on
// screen for the arena.
int Replay_IsShowing() { return g_SimView.instantReplayShowing || ActionReplay_IsShowing() ? 1 : 0; }

// ---------------------------------------------------------------------------
// The game-flow screen

namespace {

// Answers 1 for the events it has handled and 0 for the rest. Without a stack an update runs with
// zero time.
int ViewerHandler(GameFlowStack* stack, int event)
{
    switch (event) {
    case kFlowEnter:
        ActionReplay_Load(stack);
        return 1;
    case kFlowLeave:
        ActionReplay_Unload(stack);
        return 1;
    case kFlowUpdate:
        ActionReplay_Update(stack, stack ? stack->frameTime : 0.0f);
        return 1;
    case kFlowDraw2:
        ActionReplay_Draw(stack);
        return 1;
    default:
        return 0;
    }
}

// Holds the end mark alone: the screen's events are dealt with by ViewerHandler, not through a
// table.
const GameFlowEventEntry kReplayViewerEvents[] = {
    {kFlowTableEnd, nullptr},
};

} // namespace

const GameFlowScreen g_ReplayViewerFlowScreen = {nullptr, kReplayViewerEvents, ViewerHandler, nullptr,
                                                 nullptr, nullptr, 0, 0, 0, 0, 0};
