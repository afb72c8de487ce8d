/*
 * Replay is never active here: the query answers 0, the capture calls do nothing, and the viewer's
 * event table holds only its end entry.
 */
#include "Game/camera/Replay.h"

#include "Game/core/GameTypes.h"

int Replay_IsActive()
{
    return 0;
}

namespace {
const GameFlowEventEntry kReplayViewerEvents[] = {
    {kFlowTableEnd, nullptr},
};
} // namespace

const GameFlowScreen g_ReplayViewerFlowScreen = {nullptr, kReplayViewerEvents, nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, 0, 0, 0};

void Replay_InitCapture() {}
void Replay_CaptureFrame() {}
void Replay_ShutdownCapture() {}
void Replay_ClearBuffer() {}
void Replay_DisableRecording() {}
