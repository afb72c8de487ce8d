#include "Game/core/zkpad.h"

int ZkPad_Init() { return 1; }
int ZkPad_Shutdown() { return 1; }
int ZkVibration_Init() { return 1; }
int ZkVibration_Shutdown() { return 1; }
int ZkMultitap_Init() { return 1; }
int ZkMultitap_Shutdown() { return 1; }
