// The broadcast camera of a game, the telestrator, the replay control and
// the per-frame replay recording.
#pragma once
#include "Game/camera/CameraRig.h"
#include "Game/camera/CameraServices.h"

struct ZkView;

void Camera_SetupModeState();

void Telestrator_Init();
void Telestrator_Update(float seconds);
void Telestrator_Draw();
void Telestrator_Shutdown();

