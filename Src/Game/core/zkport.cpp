#include "Game/core/zkport.h"

int ZkPort_Init() { return 1; }
int ZkPort_Shutdown() { return 1; }
