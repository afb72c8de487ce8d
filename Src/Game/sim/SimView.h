// What the cameras, the replay and the in-game screens are showing, kept at
// the simulation's level for the folders below them that follow it: the
// behaviours, the arena and the players' drawing read it; the camera state
// machine, the replay control and the in-game screens write it.
#pragma once

#include <cstdint>

struct SimEntity;

struct SimViewState {
    int32_t instantReplayShowing;   // 1 while an instant replay is being shown
    SimEntity* shotSubject;         // the player whose jump shot the camera follows
    // The camera's cut-away rule, asked when it is needed: it drops a subject
    // that has run up the court. Null until the cameras are set up.
    int (*isCutawayAllowed)();
    // 1 while the full-screen 2D effect is shown (the players are then drawn
    // shaded): the camera states and the replay show and hide it.
    int32_t fullScreenEffectShown;
};

extern SimViewState g_SimView;

// 1 when the camera follows the entity's shot and may cut away to it.
inline int SimView_IsCutawaySubject(const SimEntity* e)
{
    return g_SimView.shotSubject == e && g_SimView.isCutawayAllowed && g_SimView.isCutawayAllowed() ? 1 : 0;
}
