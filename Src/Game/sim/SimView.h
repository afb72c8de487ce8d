// What the cameras, the replay and the in-game screens are showing, kept at
// the simulation's level for the folders below them that follow it: the
// behaviours, the arena and the players' drawing read it; the camera state
// machine, the replay control and the in-game screens write it.
#pragma once

#include <cstdint>

struct SimEntity;

struct SimViewState {
    int32_t instantReplayShowing;   // 1 while an instant replay is being shown
};

extern SimViewState g_SimView;
