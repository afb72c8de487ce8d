#include "Game/core/zkpad.h"

int ZkPad_Init() { return 1; }
int ZkPad_Shutdown() { return 1; }
int ZkVibration_Init() { return 1; }
int ZkVibration_Shutdown() { return 1; }
