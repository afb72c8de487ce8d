// The broadcast camera of a game, the replay control and
// the per-frame replay recording.
#pragma once
#include "Game/camera/CameraRig.h"
#include "Game/camera/CameraServices.h"

struct ZkView;

void Camera_SetupModeState();


