// The broadcast camera of a game, the telestrator, the replay control and
// the per-frame replay recording.
#pragma once
#include "Game/camera/CameraServices.h"

struct ZkView;

void Camera_Setup();
void Camera_SetupModeState();
void Camera_Update(float dt);
// 1 while the camera asks the game to hold the simulation.
int Camera_IsSimFrozen();
// The current camera's view.
ZkView* Camera_GetView();

void Telestrator_Init();
void Telestrator_Update(float seconds);
void Telestrator_Draw();
void Telestrator_Shutdown();

