// Replay capture and playback.
#pragma once

#include <cstdint>

int Replay_IsActive();

struct GameFlowScreen;

// The replay viewer's game-flow screen.
extern const GameFlowScreen g_ReplayViewerFlowScreen;
