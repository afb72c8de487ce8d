// Stand-ins for the camera and replay modules not built yet, under the names
// their own modules will give them: the replay viewer.
#include "Game/camera/Camera.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/Replay.h"
#include "Game/camera/ActionReplay.h"
#include "Game/core/GameTypes.h"
#include "Game/gfx/zkview.h"

// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Replay

namespace {
const GameFlowEventEntry kReplayViewerEvents[] = {
    {kFlowTableEnd, nullptr},
};
} // namespace

const GameFlowScreen g_ReplayViewerFlowScreen = {nullptr, kReplayViewerEvents, nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, 0, 0, 0};

// The replay viewer's focus players: none until the viewer is in.
int ActionReplay_IsPrimaryFocus(const PlayerRecord*) { return 0; }
int ActionReplay_IsBackgroundPlayer(const PlayerRecord*) { return 0; }

// No replay is ever on screen until the viewer is in: its court side is the
// home end, its view a plain one and its focus points go nowhere.
namespace {
ZkView s_replayView;
} // namespace

void ActionReplay_Init() { ZkView_InitPerspective(&s_replayView); }
void ActionReplay_Shutdown() {}
int ActionReplay_IsShowing() { return 0; }
int32_t ActionReplay_GetSide() { return 1; }
int ActionReplay_IsFocusOnPlayer() { return 0; }
ZkView* ActionReplay_GetView() { return &s_replayView; }
void ActionReplay_SetFocusPoint(const float*) {}
void ActionReplay_SetBackgroundPoint(const float*) {}
