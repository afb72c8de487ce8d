// The camera mode registry (the user's gameplay cameras and the
// demonstration cameras) and the scripted camera types, as the broadcast rig
// calls them. Until they are built (CameraStandIns.cpp) the registry holds no
// mode: the rig's own view is drawn in every state.
#pragma once

#include <cstdint>

struct ZkView;

void Camera_RegisterModes();
void Camera_ClearModes();
void Camera_UpdateModes(float dt);
void Camera_InitTypes();
void Camera_ShutdownTypes();
// 1 when the registry's demonstration cameras own the screen (demonstration,
// computer-only and pre-game play): the rig then leaves its view alone.
int Camera_AreDemoCamerasDrawing();
// The transitioning flag of the mode that has the screen.
int Camera_IsModeTransitioning();
int32_t Camera_GetModeYaw();
// The registry's view, or null while it has none to draw.
ZkView* Camera_GetModeView();
