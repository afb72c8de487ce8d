// The device-port registry of controllers and multitaps.
#pragma once

int ZkPort_Init();
int ZkPort_Shutdown();
