// The broadcast replay viewer as the scripted camera and the replay hooks
// ask it: whether it shows, the court side of its replay, its main view and
// its focus and background points.
#pragma once

#include <cstdint>

#include "Game/camera/ReplayControl.h"
#include "Game/gfx/zkgfxtypes.h"

void ActionReplay_Init();
void ActionReplay_Shutdown();
int ActionReplay_IsShowing();
// +1 or -1: the end of the court the replayed play happened at.
int32_t ActionReplay_GetSide();
int ActionReplay_IsFocusOnPlayer();
ZkView* ActionReplay_GetView();
void ActionReplay_SetFocusPoint(const float* point);
void ActionReplay_SetBackgroundPoint(const float* point);
