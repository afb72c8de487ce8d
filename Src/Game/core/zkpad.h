// Controllers and vibration.
#pragma once

int ZkPad_Init();
int ZkPad_Shutdown();
int ZkVibration_Init();
int ZkVibration_Shutdown();
int ZkMultitap_Init();
int ZkMultitap_Shutdown();
