// Replay capture and playback.
#pragma once

#include <cstdint>

int Replay_IsActive();

struct GameFlowScreen;

// The replay viewer's game-flow screen.
extern const GameFlowScreen g_ReplayViewerFlowScreen;

// Replay capture of the simulation frames.
void Replay_InitCapture();
void Replay_CaptureFrame();
void Replay_ShutdownCapture();
void Replay_ClearBuffer();
void Replay_DisableRecording();
