/*
 * Connects the action replay's viewer to the rest of the game: it prepares the wipes and the view,
 * decides who may start or skip a replay, and passes updates, drawing and sound on to the systems
 * that do them. Recording is off from the viewer's start to its end, so a replay does not record
 * itself. The camera callbacks and director commands multiply z by the side the action happened
 * on, which lets one set of positions serve both ends of the floor. The team set through
 * Replay_SetEventTeam governs skipping.
 */
#include "Game/camera/ReplayHooks.h"

#include "Game/anim/GameModels.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/Stadium.h"
#include "Game/audio/AudioServices.h"
#include "Game/camera/ActionReplay.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

ReplayWipe g_ReplayWipes[2];
SimTeam* g_ReplayEventTeam = nullptr;

const ScriptCamSpring ActionReplay_Spring = {125.0f, 14.0f, 125.0f, 7.0f, 0.1f};
const ScriptCamSpring Demo_Spring = {60.0f, 0.1f, 60.0f, 0.1f, 0.0f};

namespace {

// The replay wipe's whoosh (AUDIO_EVENT_AR_WIPE).
constexpr int32_t kWipeSoundEvent = 14;
constexpr float kCoverTime = 0.3f;
constexpr float kTargetLowest = 40.0f;
constexpr float kBasketHeight = 304.165f;
constexpr float kBasketZ = 1272.54f;
constexpr int32_t kHomeSide = 1;
constexpr int32_t kReplayScriptChannel = 3;

// Indexed by the remainder b in Replay_DescribeCamera, so the order matters.
const char* const kPresetNames[kReplayCameraNames] = {
    "Standard", "Overhead", "Side",  "Tracking", "Reverse",       "Crossbar",
    "Layup1",   "Layup2",   "Dunk1", "Dunk2",    "OOBInYourFace", "Rotate",
};
const char* const kKindNames[] = {"Dynamic", "Static"};
constexpr int kKinds = int(sizeof kKindNames / sizeof kKindNames[0]);

float s_startStamp = 0.0f;
char s_description[64];

void FillWipe(ReplayWipe* wipe, ZkScene* scene)
{
    wipe->scene = scene;
    wipe->partName = "cameraShape1";
    // Zeroed before the query, so both times are defined even if the timeline call writes nothing.
    wipe->startTime = 0.0f;
    wipe->endTime = 0.0f;
    ZkScene_GetTimeline(scene, &wipe->startTime, &wipe->endTime);
    wipe->coverTime = kCoverTime;
    wipe->speed = 1.0f;
    wipe->time = 0.0f;
}

void BasketPoint(float* point)
{
    point[0] = 0.0f;
    point[1] = kBasketHeight;
    // The side acts as a sign: 1 gives z 1272.54, -1 gives -1272.54.
    point[2] = kBasketZ * float(ActionReplay_GetSide());
}

} // namespace

// ---------------------------------------------------------------------------
// Start-of-shot callbacks

void Camera_ActionReplayInit(ScriptCamera* camera)
{
    camera->targetMin[1] = kTargetLowest;
    // A fixed replay camera stands at the end where the action happened.
    if (camera->data.type == CAMERA_TYPE_FIXED) {
        const float z = camera->data.eyeOffset[2];
        // The sign is removed before the side is applied, so a repeated start cannot flip the
        // camera back: -500 and 500 both become 500 for side 1.
        camera->data.eyeOffset[2] = (z < 0.0f ? -z : z) * float(ActionReplay_GetSide());
    }
}

void Camera_ActionReplayInitEffect(ScriptCamera* camera)
{
    Camera_ActionReplayInit(camera);
    camera->effectFlag = 1;
}

void Camera_DemoInit(ScriptCamera* camera) { camera->targetMin[1] = kTargetLowest; }

// ---------------------------------------------------------------------------
// The viewer's hooks

void Replay_InitHooks()
{
    auto* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "hxtvReplayWipe"));
    // Both wipes share one scene but keep their own time and speed.
    FillWipe(&g_ReplayWipes[0], scene);
    FillWipe(&g_ReplayWipes[1], scene);
    ActionReplay_Init();
    Game_SetupReplayView(ActionReplay_GetView());
    Replay_StampStart();
}

void Replay_ShutdownHooks() { ActionReplay_Shutdown(); }

// Any index but 0 gives the second wipe, so the array is not overrun.
ReplayWipe* Replay_GetWipe(int32_t which) { return &g_ReplayWipes[which == 0 ? 0 : 1]; }

void Replay_OnViewerStart()
{
    Camera_SetReplayCutSwitch(0);
    Replay_DisableRecording();
    Snd_PlayEvent(kWipeSoundEvent, 1.0f);
}

void Replay_OnViewerEnd()
{
    Camera_SetReplayCutSwitch(0);
    // Turns recording on whatever its state was before the viewer started.
    Replay_EnableRecording();
    Snd_PlayEvent(kWipeSoundEvent, 1.0f);
}

int32_t Replay_CanStartSession()
{
    // Answers 1 or -1, not 0, so callers must test the sign and not the truth of the result.
    return g_GameSettings.OptActionReplay && g_SimGameState != kGameStateLive ? 1 : -1;
}

int32_t Replay_CanControllerSkip(int32_t controller)
{
    const SimTeam* team = g_ReplayEventTeam;
    // With no event team, or one no user controls, any controller may skip. Otherwise only a
    // controller on that team's side may; a side other than 1 counts as away.
    if (!team || !Cch_IsTeamUserControlled(team))
        return 1;
    const SimTeam* own = Settings_GetControllerSide(controller) == kHomeSide ? &g_HomeTeam : &g_AwayTeam;
    return team == own ? 1 : 0;
}

int32_t Replay_IsCommentaryFree() { return Speech_IsCommentarySpeaking() ? 0 : 1; }

void Replay_StopCommentary()
{
    // The delayed start is disarmed first, so it cannot set commentary going again after the stop.
    Commentary_DisarmDelayedStart();
    Speech_StopCommentary();
}

void Replay_UpdateHook(float dt)
{
    Model_UpdatePlayers(dt);
    FrontEnd_UpdateDemoMode(dt);
}

void Replay_UpdatePlaybackHook(float dt)
{
    // Ambience runs on real time alone, while the stadium also gets the replay step, which can
    // differ from dt.
    Ambience_Update(dt);
    Stadium_Update(g_ReplayStepThisFrame, dt);
}

void Replay_DrawHook()
{
    Game_DrawArena();
    Markers_DrawLightsOnly();
    // The scene lights have nothing of their own to draw.
    Arena_DrawShadows();
    Model_RenderPlayers();
    // Drawn over the people but before Model_FinishPlayerRender and the demo mode add their parts.
    FrontEnd_DrawFullScreenEffect();
    Model_FinishPlayerRender(ZkView_GetCurrent());
    FrontEnd_DrawDemoMode();
}

void Replay_RunPresentation(float dt)
{
    Director_Update(dt);
    Speech_Update(dt);
}

void Replay_StopReplayScripts() { Director_AbortScripts(kReplayScriptChannel); }

void Replay_BeginSessionHook() {}

void Replay_StampStart() { s_startStamp = g_GameClock; }

float Replay_GetStartStamp() { return s_startStamp; }

int32_t Replay_FindLastEvent(int32_t type, GameEvent* out)
{
    // The event is copied out, so the caller does not hold a pointer into the log. On 0 the
    // caller's event is left untouched.
    const GameEvent* e = EvtLog_FindLastOfType(Director_GetCuePossession(), type);
    if (!e || !out)
        return 0;
    *out = *e;
    return 1;
}

int32_t Replay_GetCueEvent(GameEvent* out)
{
    const GameEvent* e = Director_GetCueEvent();
    if (!e || !out)
        return 0;
    *out = *e;
    return 1;
}

// Keeps the pointer, not a copy; null lets any controller skip.
void Replay_SetEventTeam(SimTeam* team) { g_ReplayEventTeam = team; }

const char* Replay_DescribeCamera(int32_t index)
{
    if (index < 0 || index >= kReplayCameraPresets)
        return "<Invalid camera>";
    // The index is taken apart from the finest part to the coarsest: start or end, preset name,
    // group, then kind. Index 0 reads "Dynamic 1-0 Start (Standard)"; groups count from 1, names
    // from 0.
    const int32_t pair = index / kReplayCamerasPerPair;
    const int32_t a = pair / kReplayCameraNames;
    const int32_t b = pair % kReplayCameraNames;
    const int32_t kind = a / kReplayCameraGroupsPerKind;
    // A kind past the table uses the last name. The text lives in one shared buffer, so the next
    // valid call overwrites it; copy it to keep it.
    ZkString_PrintfMax(s_description, int(sizeof s_description), "%s %d-%d %s (%s)",
                       kKindNames[kind < kKinds ? kind : kKinds - 1], int(a % kReplayCameraGroupsPerKind + 1),
                       int(b), index % kReplayCamerasPerPair ? "End" : "Start", kPresetNames[b]);
    return s_description;
}

int Replay_GetCoolnessThreshold() { return 0; }

// ---------------------------------------------------------------------------
// Director commands

void Replay_Set_Focus_To_Basket(int32_t)
{
    float point[3];
    BasketPoint(point);
    ActionReplay_SetFocusPoint(point);
}

void Replay_Set_Background_To_Basket(int32_t)
{
    float point[3];
    BasketPoint(point);
    ActionReplay_SetBackgroundPoint(point);
}

void Set_Flipped_Look_From_Z(int32_t operand)
{
    // Scripts give z for side 1: an operand of 500 becomes -500 when the action was at the other
    // end.
    Set_Look_From_Z(ZkMath_TruncToInt(float(operand) * float(ActionReplay_GetSide())));
}
