/*
 * Runs the gameplay cameras, from registering the mode entries to filling the view that is drawn.
 * Camera_RegisterModes fills the registry, and Camera_UpdateModes then runs once per frame with
 * one of two paths. In user play it pushes the chosen entry's settings row into its mode and lets
 * CameraModes_Update pick who gets the screen. In demonstration play it leaves the modes idle and
 * blends between pairs of fixed shots. The chosen entry, the user's entry, the settings table and
 * the mode change request in g_CameraRig tie selection and settings to that frame step. The last
 * functions serve the modes themselves with ball focus, key zoom and arena limits.
 */
#include "Game/camera/CameraModes.h"

#include <cmath>

#include "Game/arena/CardStunt.h"
#include "Game/camera/CameraModeKinds.h"
#include "Game/camera/CameraRig.h"
#include "Game/camera/CameraState.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

CameraModeRegistry g_CameraModeRegistry;
int32_t g_CameraModeKinds[kCameraModeMax];
int32_t g_CameraModeOrder[kCameraModeMax];
namespace {
// Rows are addressed by registry index, not by mode kind. Row 2 therefore belongs to High, whose
// kind number is 3.
struct SettingsTable {
    CameraSettings rows[2][kCameraModeMax];
};
// What the table holds from program start on; all other rows are zero.
constexpr SettingsTable kDefaultSettings = {{
    {{2, 3, 2, 0, 0, 0}, {3, 3, 2, 0, 0, 0}, {4, 3, 0, 0, 1, 0}, {2, 3, 2, 0, 1, 0}, {2, 3, 2, 0, 0, 0},
     {2, 3, 2, 0, 0, 0}},
    {{1, 2, 2, 0, 0, 0}, {2, 3, 2, 0, 0, 0}, {1, 2, 2, 0, 0, 0}, {1, 2, 2, 0, 1, 0}, {1, 3, 2, 0, 0, 0},
     {1, 2, 2, 0, 0, 0}},
}};
// The live copy, which the user's changes overwrite. Wrapping the rows in a struct lets
// Camera_ResetModeSettings restore them with one assignment.
SettingsTable s_settings = kDefaultSettings;
} // namespace

// A reference to the live rows and not a second table, so a reset of s_settings shows here at
// once.
CameraSettings (&g_CameraSettingsTable)[2][kCameraModeMax] = s_settings.rows;
// Camera_UpdateModes overwrites this from g_CameraUserEntry each frame of user play. A lasting
// choice must therefore be written to g_CameraUserEntry.
int32_t g_CameraChosenEntry = 0;
int32_t g_CameraUserEntry = 2;
// Indexes the play pairs directly and the dead ball pairs by remainder, so one pick serves both
// tables.
int32_t g_CameraDemoPick = 0;
float g_CameraDemoPeriod = 4.0f;
int32_t g_CameraReplayCutSwitch = 1;
// The play state seen by the last demonstration frame; DriveDemoCameras compares against it to
// notice a switch between play and dead ball.
int32_t g_CameraPlayViewFlag = 1;
CameraDirectionLatch g_CameraDirectionLatch;
CameraFixedView g_CameraFixedView;

namespace {

// Every demonstration record keeps no offset, looks at the focus itself and
// uses the demonstration spring and start-of-shot callback.
constexpr SReplayCameraData Demo(uint32_t type, float zoom, const float (&eye)[3])
{
    return {type, 0, &Demo_Spring, {0.0f, 0.0f, 0.0f}, zoom, {eye[0], eye[1], eye[2]}, Camera_DemoInit};
}

// Shots are stored as neighbours: an even index holds the start of a move and the next odd index
// its end. Inserting a single record would shift the pairs after it. Records 20 and 21 share one
// eye position, so that move is a pure change of zoom from 57.7 to 182.3.
const SReplayCameraData kDemoShots[] = {
    Demo(CAMERA_TYPE_FIXED, 55.2f, {-586.7f, 547.8f, 225.9f}),      // 0: live 0 start
    Demo(CAMERA_TYPE_FIXED, 86.3f, {483.1f, 447.4f, 48.2f}),
    Demo(CAMERA_TYPE_FIXED, 40.8f, {944.8f, 579.1f, 139.2f}),       // 2: live 1
    Demo(CAMERA_TYPE_FIXED, 40.8f, {944.8f, 579.1f, 1256.4f}),
    Demo(CAMERA_TYPE_RELATIVE, 42.9f, {-23.5f, 132.5f, 694.5f}),    // 4: live 2
    Demo(CAMERA_TYPE_RELATIVE, 42.9f, {-643.1f, 280.8f, 89.1f}),
    Demo(CAMERA_TYPE_FIXED, 26.2f, {-891.3f, 545.5f, 17.0f}),       // 6: live 3
    Demo(CAMERA_TYPE_FIXED, 80.7f, {-904.4f, 30.4f, 66.8f}),
    Demo(CAMERA_TYPE_FIXED, 57.7f, {809.1f, 372.4f, 1275.5f}),      // 8: live 4
    Demo(CAMERA_TYPE_FIXED, 57.7f, {286.4f, 546.6f, 1401.0f}),
    Demo(CAMERA_TYPE_FIXED, 57.7f, {756.4f, 30.4f, 155.2f}),        // 10: live 5
    Demo(CAMERA_TYPE_FIXED, 55.7f, {757.8f, 579.1f, 1470.7f}),
    Demo(CAMERA_TYPE_FIXED, 35.8f, {696.8f, 56.7f, 1584.0f}),       // 12: live 6
    Demo(CAMERA_TYPE_FIXED, 27.8f, {10.2f, 30.4f, 1615.4f}),
    Demo(CAMERA_TYPE_FIXED, 57.6f, {729.2f, 230.4f, 143.0f}),       // 14: live 7
    Demo(CAMERA_TYPE_FIXED, 23.6f, {-736.0f, 455.5f, 562.1f}),
    Demo(CAMERA_TYPE_FIXED, 41.6f, {-912.3f, 130.4f, 1531.5f}),     // 16: live 9
    Demo(CAMERA_TYPE_FIXED, 108.0f, {-923.3f, 130.4f, 1509.1f}),
    Demo(CAMERA_TYPE_RELATIVE, 31.4f, {-636.7f, 223.8f, 432.8f}),   // 18: live 10
    Demo(CAMERA_TYPE_RELATIVE, 24.5f, {-421.2f, 267.6f, 627.6f}),
    Demo(CAMERA_TYPE_FIXED, 57.7f, {-869.1f, 499.4f, 38.3f}),       // 20: dead ball 1
    Demo(CAMERA_TYPE_FIXED, 182.3f, {-869.1f, 499.4f, 38.3f}),
};

// The argument is the index of a start record and must leave room for the one after it, so 20 is
// the highest usable value.
CameraDemoPair Pair(int first) { return {&kDemoShots[first], &kDemoShots[first + 1]}; }

} // namespace

// Pair 8 repeats pair 1.
const CameraDemoPair g_CameraDemoPlayCameras[kCameraDemoPlayPairs] = {
    Pair(0), Pair(2), Pair(4), Pair(6), Pair(8), Pair(10), Pair(12), Pair(14), Pair(2), Pair(16), Pair(18),
};
const CameraDemoPair g_CameraDemoDeadBallCameras[kCameraDemoDeadBallPairs] = {Pair(0), Pair(20), Pair(2), Pair(4)};

namespace {

constexpr float kDirectionDelay = 0.05f;
constexpr float kLaneMargin = 25.0f;
constexpr float kHolderHeightMost = 213.36f;
constexpr int kSpineJoint = 9;
// Blend progress per unit of g_SimTime: a move would take 5 units to complete. With the default
// period of 4 it has reached about 0.8 when the next camera falls due.
constexpr float kDemoBlendRate = 0.2f;
// The director's channel of the replays.
constexpr int32_t kCameraReplayChannel = 3;

// What registers at each index, in order.
constexpr int32_t kRegisteredKinds[] = {kCameraModeInert, kCameraModeIso,  kCameraModeHigh,
                                        kCameraModeFollow, kCameraModeSide, kCameraModePress};
constexpr int kRegisteredCount = int(sizeof kRegisteredKinds / sizeof kRegisteredKinds[0]);

// The mode states: one of each, made at registration.
FollowCamState s_high;
FollowCamState s_follow;
IsoCamState s_iso;
SideCamState s_side;
SideCamState s_press;

// Evaluated on each call, so the settings set follows the kind of play in progress and not the one
// at registration.
int SettingsSet() { return Camera_IsDemoPlay() ? 1 : 0; }

bool ValidEntry(int32_t index) { return index >= 0 && index < g_CameraModeRegistry.count; }

// 0 first, then the chosen entry, then every other index from 1 upwards.
void BuildOrder(int32_t chosen)
{
    // A chosen entry of 3 gives 0, 3, 1, 2, 4, 5 and so on. The loop stops on the number written,
    // so choosing 0 yields 0, 0, 1, 2 up to 14 and still fills the array exactly.
    int n = 0;
    g_CameraModeOrder[n++] = 0;
    g_CameraModeOrder[n++] = chosen;
    for (int32_t i = 1; n < kCameraModeMax; ++i)
        if (i != chosen)
            g_CameraModeOrder[n++] = i;
}

// Leaves a request in the rig, which Camera_UpdateModes reads in demonstration play. The request
// also holds back Camera_AdvanceDemoCamera while it is pending.
void RaiseModeChange(int32_t entry, const CameraSettings* settings)
{
    CameraRig& rig = g_CameraRig;
    rig.modeChangePending = 1;
    rig.modeChangeSlot = entry;
    // RequestedSettings reads these words back by position, so both must keep the member order of
    // CameraSettings.
    const int32_t words[6] = {settings->zoom, settings->fov, settings->height,
                              settings->key,  settings->flip, settings->reverse};
    for (int i = 0; i < 6; ++i)
        rig.modeChangeParams[i] = words[i];
}

CameraSettings RequestedSettings()
{
    const int32_t* p = g_CameraRig.modeChangeParams;
    return CameraSettings{p[0], p[1], p[2], p[3], p[4], p[5]};
}

// The inert entry: it never asks for the screen.
int32_t InertUpdate(CameraModeEntry* entry, void*, float)
{
    entry->view.up[0] = 0.0f;
    entry->view.up[1] = 100.0f;
    entry->view.up[2] = 0.0f;
    entry->view.heading = 0;
    entry->view.transitioning = 0;
    return 0;
}
void InertDestroy(void*) {}
int32_t InertWants(void*) { return 0; }

// The index must equal the entry's place in the registry, because g_CameraModeKinds and the
// settings table are looked up by it. That holds as long as entries are added in ascending order
// to an empty registry.
void AddEntry(int32_t index, int32_t kind, const CameraSettings* settings)
{
    g_CameraModeKinds[index] = kind;
    CameraModeEntry e;
    // Callbacks that are not set stay null. The inert entry relies on this: it has no
    // applySettings, and CameraModes_ApplySettings tests for that.
    ZkMem_Set(&e, 0, sizeof e);
    switch (kind) {
    case kCameraModeIso:
        CamIso_Create(&e, &s_iso, settings);
        break;
    case kCameraModeHigh:
        CamHigh_Create(&e, &s_high, settings);
        break;
    case kCameraModeFollow:
        CamFollow_Create(&e, &s_follow, &g_CamFollowConfig, settings);
        break;
    case kCameraModeSide:
        CamSide_Create(&e, &s_side, &g_CamSideConfig, settings);
        break;
    case kCameraModePress:
        CamPress_Create(&e, &s_press, settings);
        break;
    default:
        e.update = InertUpdate;
        e.destroy = InertDestroy;
        e.wantsControl = InertWants;
        break;
    }
    // The registry takes a copy, so the local entry may go out of scope; the mode states have
    // static storage and outlive it.
    CameraModes_Add(&g_CameraModeRegistry, &e);
}

bool IsPracticeOfKind() { return Game_IsRulelessPractice() || Game_IsScrimmagePractice(); }

// The root position of the ball's holder when a player holds it, else the
// ball's position.
void DemoFocus(float* focus)
{
    // Only a player with joints counts as a holder here. Any other holder, or no ball object,
    // falls through to the ball position.
    const SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && holder->type == kSimEntityPlayer && holder->joints) {
        for (int i = 0; i < 3; ++i)
            focus[i] = holder->joints[0].m[12 + i];
        return;
    }
    const float* p = Sim_GetBallPosition();
    for (int i = 0; i < 3; ++i)
        focus[i] = p[i];
}

void DriveDemoCameras(float dt)
{
    CameraRig& rig = g_CameraRig;
    const int playView = Camera_IsPlayState(rig.state);
    // The flag is stored before the early return below, so it keeps up with the play state even on
    // frames where nothing is drawn.
    const int changed = playView != g_CameraPlayViewFlag ? 1 : 0;
    g_CameraPlayViewFlag = playView;
    if (!Camera_AreDemoCamerasDrawing())
        return;
    float focus[3];
    ZkView* view;
    const CameraDemoPair* pair;
    if (playView) {
        view = &g_CameraModeRegistry.view;
        // A pick outside the table falls back to pair 0.
        const int32_t n = g_CameraDemoPick >= 0 && g_CameraDemoPick < kCameraDemoPlayPairs ? g_CameraDemoPick : 0;
        pair = &g_CameraDemoPlayCameras[n];
        DemoFocus(focus);
    } else {
        view = &rig.view;
        // Adding the count before the second remainder keeps a negative pick in range. With four
        // pairs, pick 10 uses pair 2 and pick -1 uses pair 3.
        const int32_t m = ((g_CameraDemoPick % kCameraDemoDeadBallPairs) + kCameraDemoDeadBallPairs) %
                          kCameraDemoDeadBallPairs;
        pair = &g_CameraDemoDeadBallCameras[m];
        for (int i = 0; i < 3; ++i)
            focus[i] = rig.goalTarget[i];
    }
    SReplayCameraData shot;
    // Progress comes from the time since the pick and not from summed frame steps, so
    // Camera_PickDemoCamera restarts the move just by setting demoCycleStart.
    ScriptCam_BlendData(&shot, pair->start, pair->end, (g_SimTime - rig.demoCycleStart) * kDemoBlendRate);
    // The shots are written for direction 1. With direction -1 an eye z of 225.9 becomes -225.9,
    // which films from the other end of the court.
    shot.eyeOffset[2] *= float(rig.direction);
    ScriptCam_Begin(&shot, rig.direction);
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    ScriptCam_Update(view, focus, zero, focus, changed, dt, rig.direction);
    // Runs after the blended shot has been written, so a pending fixed view is applied on top of
    // it.
    Camera_ApplyFixedView();
}

void Normalise(float* v)
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of being divided by its length.
    if (len > 0.0f)
        for (int i = 0; i < 3; ++i)
            v[i] /= len;
}

} // namespace

const char* Camera_GetModeKindName(int32_t kind)
{
    switch (kind) {
    case kCameraModeInert:
        return "Inert";
    case kCameraModeIso:
        return "Iso";
    case kCameraModeFollow:
        return "Follow";
    case kCameraModeHigh:
        return "High";
    case kCameraModePress:
        return "Press";
    case kCameraModeSide:
        return "Side";
    default:
        return "Invalid";
    }
}

// ---------------------------------------------------------------------------
// The registry

void CameraModes_Init(CameraModeRegistry* registry)
{
    // The perspective set-up supplies the projection window; it is read back so that only the near
    // and far distances are replaced.
    ZkView_InitPerspective(&registry->view);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&registry->view, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&registry->view, top, left, width, height, kCameraModeNear, kCameraModeFar);
    registry->count = 0;
    registry->current = 0;
    ZkMem_Set(&registry->currentView, 0, sizeof registry->currentView);
    registry->currentEntry = nullptr;
}

int32_t CameraModes_Add(CameraModeRegistry* registry, const CameraModeEntry* entry)
{
    // The caller's entry is copied by value, while its state pointer still refers to the caller's
    // object.
    if (registry->count >= kCameraModeMax)
        return 0;
    registry->entries[registry->count++] = *entry;
    return 1;
}

void CameraModes_Clear(CameraModeRegistry* registry)
{
    // Destroys in reverse order of adding. It depends on count, so it has to run before
    // CameraModes_Init sets that to 0.
    for (int32_t i = registry->count - 1; i >= 0; --i)
        if (registry->entries[i].destroy)
            registry->entries[i].destroy(registry->entries[i].state);
    registry->count = 0;
    // The pointer refers into the entries array, so it must not survive the entries it was chosen
    // from.
    registry->currentEntry = nullptr;
}

void CameraModes_ApplySettings(CameraModeRegistry* registry, int32_t index, const CameraSettings* settings)
{
    // A bad index or null settings is ignored, which lets callers pass a selection before anything
    // is registered.
    if (index < 0 || index >= registry->count || !settings)
        return;
    CameraModeEntry& e = registry->entries[index];
    if (e.applySettings)
        e.applySettings(e.state, settings);
}

// Works in two passes: the first updates the modes, the second asks who wants the screen. Each
// answer thus reflects this frame's update, and a mode off screen keeps its motion current for
// when it takes over.
void CameraModes_Update(CameraModeRegistry* registry, float dt, const int32_t* order)
{
    for (int32_t i = 0; i < registry->count; ++i) {
        CameraModeEntry& e = registry->entries[i];
        if (e.update)
            e.update(&e, e.state, dt);
    }
    for (int32_t i = 0; i < registry->count; ++i) {
        // Only the first count places of the order are read. Places that name no registered entry
        // are skipped, as the order array is longer than the registry's usual content.
        const int32_t index = order ? order[i] : i;
        if (index < 0 || index >= registry->count)
            continue;
        CameraModeEntry& e = registry->entries[index];
        if (e.wantsControl && e.wantsControl(e.state)) {
            registry->current = index;
            registry->currentEntry = &e;
            break;
        }
    }
    // Null only until a mode first wins. Later, when nobody asks, the previous winner stays and
    // its freshly updated output is still used.
    if (!registry->currentEntry)
        return;
    CameraModeView& v = registry->currentView;
    // Copied before the limit is applied, so an eye z of 2000 is drawn from 1832.56 while the mode
    // keeps its own 2000.
    v = registry->currentEntry->view;
    if (v.eye[2] > kCameraModeEyeZMost)
        v.eye[2] = kCameraModeEyeZMost;
    else if (v.eye[2] < -kCameraModeEyeZMost)
        v.eye[2] = -kCameraModeEyeZMost;
    ZkView_SetFov(&registry->view, v.fov);
    // The look-at call takes a point above the eye and not a direction, hence the sum of eye and
    // up.
    const float upPoint[3] = {v.eye[0] + v.up[0], v.eye[1] + v.up[1], v.eye[2] + v.up[2]};
    ZkView_LookAtUpPoint(&registry->view, v.eye, v.target, upPoint);
}

ZkView* CameraModes_GetView(CameraModeRegistry* registry) { return &registry->view; }

int32_t CameraModes_GetYaw(const CameraModeRegistry* registry) { return registry->currentView.heading; }

// ---------------------------------------------------------------------------
// The game's cameras

int Camera_IsDemoPlay()
{
    const int32_t type = g_GameSettings.GameType;
    // Tested first, so practice stays user play even when no controller is in use or the pre-game
    // sequence is active.
    if (type == kGameTypePractice)
        return 0;
    return type == kGameTypeDemo || Game_IsCpuOnly() || g_PregameSeqActive ? 1 : 0;
}

int Camera_AreDemoCamerasDrawing() { return Camera_IsDemoPlay(); }

void Camera_RegisterModes()
{
    const int set = SettingsSet();
    g_CameraReplayCutSwitch = 1;
    // Empties the whole array, so Camera_SelectModeKind cannot match a kind left over from an
    // earlier registration.
    for (int32_t& k : g_CameraModeKinds)
        k = -1;
    Camera_ResetDirectionLatch();
    // Must come before CameraModes_Init, which zeroes the count; the old entries' destroy
    // callbacks would otherwise never be called.
    CameraModes_Clear(&g_CameraModeRegistry);
    CameraModes_Init(&g_CameraModeRegistry);
    for (int i = 0; i < kRegisteredCount; ++i)
        AddEntry(i, kRegisteredKinds[i], &g_CameraSettingsTable[set][i]);
    for (int i = 0; i < kCameraModeMax; ++i)
        g_CameraModeOrder[i] = i;
    if (set == 0) {
        // The user's entry is not touched by registration, so the choice carries over from one
        // game to the next.
        g_CameraChosenEntry = g_CameraUserEntry;
        BuildOrder(g_CameraChosenEntry);
    } else {
        Camera_PickDemoCamera();
    }
}

void Camera_ClearModes() { CameraModes_Clear(&g_CameraModeRegistry); }

// Settings are pushed into the chosen mode on each frame, so an edit to the table takes effect at
// the next update without a further call. A mode change request is honoured only in demonstration
// play; user play works from g_CameraUserEntry.
void Camera_UpdateModes(float dt)
{
    CameraModeRegistry& reg = g_CameraModeRegistry;
    const int demo = Camera_IsDemoPlay();
    CameraRig& rig = g_CameraRig;
    if (!demo) {
        g_CameraChosenEntry = g_CameraUserEntry;
        BuildOrder(g_CameraChosenEntry);
        if (ValidEntry(g_CameraChosenEntry))
            CameraModes_ApplySettings(&reg, g_CameraChosenEntry, &g_CameraSettingsTable[0][g_CameraChosenEntry]);
    } else if (rig.modeChangePending && ValidEntry(rig.modeChangeSlot)) {
        BuildOrder(rig.modeChangeSlot);
        g_CameraChosenEntry = rig.modeChangeSlot;
        const CameraSettings s = RequestedSettings();
        CameraModes_ApplySettings(&reg, g_CameraChosenEntry, &s);
    } else if (ValidEntry(g_CameraChosenEntry)) {
        CameraModes_ApplySettings(&reg, g_CameraChosenEntry, &g_CameraSettingsTable[1][g_CameraChosenEntry]);
    }
    if (!demo)
        CameraModes_Update(&reg, dt, g_CameraModeOrder);
    else
        DriveDemoCameras(dt);
    // Comes after the modes have run, so they see a newly latched direction from the next frame
    // on.
    Camera_UpdateDirectionLatch(dt);
    // Turning replay cuts off lasts only until the end of the next update; a caller that wants
    // them kept off must ask again each frame.
    g_CameraReplayCutSwitch = 1;
}

int Camera_IsModeTransitioning()
{
    return Camera_GetModeView() ? g_CameraModeRegistry.currentView.transitioning : 0;
}

int32_t Camera_GetModeYaw() { return CameraModes_GetYaw(&g_CameraModeRegistry); }

ZkView* Camera_GetModeView()
{
    CameraModeRegistry& reg = g_CameraModeRegistry;
    if (reg.count == 0)
        return nullptr;
    // Demonstration shots write the view without ever setting currentEntry, so the two kinds of
    // play need different tests. In user play the result is null until a mode has won the screen.
    if (Camera_IsDemoPlay() ? !Camera_AreDemoCamerasDrawing() : !reg.currentEntry)
        return nullptr;
    return CameraModes_GetView(&reg);
}

// Searches the constant registration list and not g_CameraModeKinds, so it also works before
// Camera_RegisterModes has run.
int32_t Camera_FindModeEntry(int32_t kind)
{
    for (int i = 0; i < kRegisteredCount; ++i)
        if (kRegisteredKinds[i] == kind)
            return i;
    return -1;
}

// Looks only at registered entries and does nothing for a kind not found there. Both the chosen
// and the user's entry are written, since the next frame of user play would otherwise restore the
// old choice.
void Camera_SelectModeKind(int32_t kind)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kCameraModeMax && index < 0; ++i)
        if (g_CameraModeKinds[i] == kind)
            index = i;
    if (index < 0)
        return;
    BuildOrder(index);
    g_CameraChosenEntry = index;
    g_CameraUserEntry = index;
    RaiseModeChange(index, &g_CameraSettingsTable[SettingsSet()][index]);
}

int Camera_SetUserModeKind(int32_t kind)
{
    const int32_t index = Camera_FindModeEntry(kind);
    // Rejects an unknown kind (-1) and also the inert entry at 0, which never asks for the screen.
    // Kind 3, High, is stored as entry 2.
    if (index <= 0)
        return 0;
    g_CameraUserEntry = index;
    return 1;
}

int32_t Camera_GetSelectedModeKind()
{
    const int32_t c = g_CameraChosenEntry;
    return c >= 0 && c < kCameraModeMax ? g_CameraModeKinds[c] : -1;
}

// Returns a pointer into the live table, so its contents change with later edits or a reset. A
// chosen entry out of range reads row 0.
const CameraSettings* Camera_GetModeSettings()
{
    const int32_t c = g_CameraChosenEntry >= 0 && g_CameraChosenEntry < kCameraModeMax ? g_CameraChosenEntry : 0;
    return &g_CameraSettingsTable[SettingsSet()][c];
}

// Applies the settings to the mode that has the screen, then records them for the chosen entry;
// the two can differ. In demonstration play the table is left alone and the settings travel only
// in the mode change request.
void Camera_SetModeSettings(const CameraSettings* settings)
{
    if (!settings)
        return;
    CameraModes_ApplySettings(&g_CameraModeRegistry, g_CameraModeRegistry.current, settings);
    const int32_t c = g_CameraChosenEntry;
    if (c < 0 || c >= kCameraModeMax)
        return;
    if (!Camera_IsDemoPlay())
        g_CameraSettingsTable[0][c] = *settings;
    RaiseModeChange(c, settings);
}

void Camera_ResetModeSettings()
{
    g_CameraChosenEntry = 0;
    g_CameraUserEntry = 2;
    s_settings = kDefaultSettings;
}

int32_t Camera_GetLatchedDirection() { return g_CameraDirectionLatch.latched; }

void Camera_ResetDirectionLatch()
{
    g_CameraDirectionLatch.latched = 0;
    g_CameraDirectionLatch.pending = 0;
    g_CameraDirectionLatch.delay = 0.0f;
}

int Camera_IsSideChangeAccepted()
{
    // Practice games accept a change even in the situations tested here; other games wait until
    // the situation has passed.
    const bool toss = g_SimBall && g_SimBall->state == kBallStateToss;
    if (toss || g_SimGameState == GAMESTATE_JUMP_BALL || g_SimGameState == GAMESTATE_INTRODUCTIONS)
        return IsPracticeOfKind() ? 1 : 0;
    return 1;
}

// An overtime starts from no attack direction, as a game does.
void Camera_ClearRestartRecord() { Camera_ResetDirectionLatch(); }

// A new direction takes effect only after a short delay. With steps of 0.02 the delay of 0.05 goes
// to 0.03, then 0.01, and the third update latches.
void Camera_UpdateDirectionLatch(float dt)
{
    CameraDirectionLatch& l = g_CameraDirectionLatch;
    const int32_t d = g_CameraRig.direction;
    // Comparing with pending as well keeps the delay from restarting on each frame. A change
    // refused now is tried again next frame, because the rig's direction still differs.
    if (d != l.latched && d != l.pending && Camera_IsSideChangeAccepted()) {
        l.pending = d;
        l.delay = kDirectionDelay;
    }
    if (l.delay > 0.0f) {
        l.delay -= dt;
        if (l.delay <= 0.0f) {
            l.delay = 0.0f;
            l.latched = l.pending;
        }
    }
}

void Camera_SetReplayCutSwitch(int32_t on) { g_CameraReplayCutSwitch = on ? 1 : 0; }

namespace {
int (*s_channelBusy)(int32_t channel) = nullptr;
} // namespace

void Camera_SetChannelBusyQuery(int (*query)(int32_t channel)) { s_channelBusy = query; }

int Camera_IsDirectorChannelBusy(int32_t channel) { return s_channelBusy && s_channelBusy(channel) ? 1 : 0; }

int Camera_AreReplayCutsAllowed()
{
    // Without a query installed the channel counts as free, so the switch alone decides.
    const int busy = s_channelBusy && s_channelBusy(kCameraReplayChannel);
    return g_CameraReplayCutSwitch && !busy ? 1 : 0;
}

// Only stores the view. It takes effect at the next Camera_ApplyFixedView in demonstration play,
// and a second call before then replaces the first.
void Camera_SetFixedView(const float* eye, const float* target, float scale)
{
    if (!eye || !target)
        return;
    CameraFixedView& f = g_CameraFixedView;
    for (int i = 0; i < 3; ++i) {
        f.eye[i] = eye[i];
        f.target[i] = target[i];
    }
    f.scale = scale;
    f.pending = 1;
}

void Camera_ApplyFixedView()
{
    CameraFixedView& f = g_CameraFixedView;
    // Outside demonstration play the request is kept and not dropped, so it is still waiting when
    // such play begins.
    if (!f.pending || !Camera_IsDemoPlay())
        return;
    f.pending = 0;
    CameraRig& rig = g_CameraRig;
    ZkView_LookAt(&rig.view, f.eye, f.target);
    ZkView* drawn = Camera_GetDrawView();
    ZkView_SetProjectionScale(drawn, f.scale);
    for (int i = 0; i < 3; ++i) {
        // Current and goal values are set alike, leaving the rig no distance to travel from the
        // fixed view.
        rig.eye[i] = rig.goalEye[i] = f.eye[i];
        rig.target[i] = rig.goalTarget[i] = f.target[i];
    }
    rig.zoom = rig.zoomGoal = f.scale;
    float forward[3] = {f.target[0] - f.eye[0], f.target[1] - f.eye[1], f.target[2] - f.eye[2]};
    Normalise(forward);
    // forward x (0, 1, 0)
    float right[3] = {-forward[2], 0.0f, forward[0]};
    Normalise(right);
    // This is right x forward; both are unit vectors at right angles, so the result needs no
    // normalising.
    const float up[3] = {right[1] * forward[2] - right[2] * forward[1], right[2] * forward[0] - right[0] * forward[2],
                         right[0] * forward[1] - right[1] * forward[0]};
    ZkView_SetFromAxes(drawn, f.eye, forward, up, right);
}

int Camera_IsBroadcastStyle() { return g_CameraRig.style > 4 ? 1 : 0; }

void Camera_PickDemoCamera()
{
    const int32_t previous = g_CameraDemoPick;
    int32_t pick;
    do {
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        // For r from 0 up to 1 this gives 1 to 10: 0.5 gives 6. Pair 0 is never drawn, and 1 and
        // 10 each have half the chance of the others.
        pick = ZkMath_TruncToInt(1.5f + 9.0f * r);
    } while (pick == previous);
    g_CameraDemoPick = pick;
    g_CameraChosenEntry = 0;
    BuildOrder(0);
    g_CameraRig.demoCycleStart = g_SimTime;
}

// Moves to another camera once more than the period has passed since the last pick. A pending mode
// change request stops the cycle.
void Camera_AdvanceDemoCamera()
{
    if (!Camera_IsDemoPlay() || g_CameraRig.modeChangePending)
        return;
    if (!(g_SimTime - g_CameraRig.demoCycleStart > g_CameraDemoPeriod))
        return;
    Camera_PickDemoCamera();
    CameraModes_ApplySettings(&g_CameraModeRegistry, g_CameraChosenEntry,
                              &g_CameraSettingsTable[1][g_CameraChosenEntry]);
}

// ---------------------------------------------------------------------------
// Services for the modes

int32_t Camera_GetBallFocus(float* point, float* velocity)
{
    const SimBall* ball = g_SimBall;
    // Any holder counts here, not only a player, unlike in DemoFocus.
    if (ball && ball->holder) {
        Camera_GetEntityFocus(ball->holder, kSpineJoint, point, velocity);
        // With the height capped and the vertical speed zeroed, a holder's jump does not carry the
        // focus above 213.36 or pass on upward motion.
        if (point[1] > kHolderHeightMost)
            point[1] = kHolderHeightMost;
        velocity[1] = 0.0f;
        return kCameraBallHeld;
    }
    const float* p = Sim_GetBallPosition();
    for (int i = 0; i < 3; ++i) {
        point[i] = p[i];
        // Without a ball or its physics the velocity is zero, and the ball is reported as loose.
        velocity[i] = ball && ball->physics ? ball->physics->velocity[i] : 0.0f;
    }
    return ball && ball->state == kBallStatePass ? kCameraBallPassed : kCameraBallLoose;
}

// Eases two factors between 1.0 and the given goals. It moves in while the holder or pass receiver
// is in the lane, and back out otherwise.
void Camera_UpdateKeyBlend(float* a, float* b, CameraKeyBlend* blend, int32_t enabled, float dt, float goalA,
                           float goalB, float time, float timeBack)
{
    const SimBall* ball = g_SimBall;
    const SimPlayer* subject = nullptr;
    int32_t state = -1;
    if (ball) {
        state = ball->state;
        // The type test must come first, as the cast to SimPlayer is valid only for a player
        // entity.
        if (ball->holder && ball->holder->type == kSimEntityPlayer)
            subject = reinterpret_cast<const SimPlayer*>(ball->holder);
        else if (state == kBallStatePass)
            subject = ball->passReceiver;
    }
    // A blend aims in when both its goals are the ones asked for: a distance
    // goal of 1.0 (the narrowest Iso lens) still lowers the height.
    const bool aimsIn = blend->goalA == goalA && blend->goalB == goalB;
    const bool aimsOut = blend->goalA == 1.0f && blend->goalB == 1.0f;
    const bool inLane = subject && Court_IsInLane(subject, kLaneMargin);
    // A shot or loose ball only holds a zoom that is already on its way in. A shot from outside
    // the lane does not start one.
    const bool shotGoing = (state == kBallStateShot || state == kBallStateOffRim || state == kBallStateLoose ||
                            state == kBallStateThroughNet) &&
                           aimsIn;
    // Starts from the current factors and not from the old goals, so reversing halfway causes no
    // jump.
    auto start = [&](float ga, float gb, float duration) {
        blend->startA = blend->a;
        blend->startB = blend->b;
        blend->goalA = ga;
        blend->goalB = gb;
        blend->duration = duration;
        blend->elapsed = 0.0f;
    };
    if (enabled && (inLane || shotGoing)) {
        // Without this test the blend would restart on each frame and never finish.
        if (!aimsIn)
            start(goalA, goalB, time);
    } else if (!aimsOut) {
        start(1.0f, 1.0f, timeBack);
    }
    if (blend->elapsed < blend->duration) {
        blend->elapsed += dt;
        if (blend->elapsed > blend->duration)
            blend->elapsed = blend->duration;
    }
    // A duration of zero counts as finished and puts the factors straight on their goals.
    const float u = blend->duration > 0.0f ? blend->elapsed / blend->duration : 1.0f;
    // Smooth ease with no speed at either end. At u = 0.25 s is 0.15625, so a factor going from
    // 1.0 to 0.6 stands at 0.9375.
    const float s = 3.0f * u * u - 2.0f * u * u * u;
    blend->a = blend->startA + s * (blend->goalA - blend->startA);
    blend->b = blend->startB + s * (blend->goalB - blend->startB);
    *a = blend->a;
    *b = blend->b;
}

void Camera_ResetKeyBlend(CameraKeyBlend* blend)
{
    // Walks the record as eight consecutive floats, so a new member must be a float and the count
    // must follow. Elapsed equals duration afterwards, which leaves a finished blend resting at
    // 1.0.
    float* f = &blend->a;
    for (int i = 0; i < 8; ++i)
        f[i] = 1.0f;
}

void Camera_ClampToArena(float* point)
{
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // Low points get a tighter sideways limit: x = 1500 becomes 860 at height 100 but stays 1500
    // at height 120. The height itself is never changed.
    if (point[1] < 120.0f)
        point[0] = clamp(point[0], -860.0f, 860.0f);
    point[0] = clamp(point[0], -2000.0f, 2000.0f);
    point[2] = clamp(point[2], -3500.0f, 3500.0f);
}

void Camera_StartCardStunt() { Cards_StartStunt(); }

// A made basket lifts the cards of a random stunt.
void Camera_OnMadeShot() { Cards_StartStunt(); }
