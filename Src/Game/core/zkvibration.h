// The vibration driver: a "RMBL" device, child of the pad's "CTRL" device,
// for every pad whose motors could be aligned, and timed vibration requests.
#pragma once

#include "Game/core/zkport.h"

// Init clears the state and adds ZkVibration_Update as a frame callback;
// Shutdown removes it, detaches the vibration devices and clears the state.
int ZkVibration_Init();
int ZkVibration_Shutdown();
// The frame callback (after the pad poll).
void ZkVibration_Update();

// Runs the device's pad motors: small and large level 0..1 for `seconds`;
// replaces a running request. Callers find the device with
// ZkPort_FindChild(pad device, kZkPortTypeVibration).
void ZkVibration_Start(ZkPortDevice* device, float small, float large, float seconds);
