#include "Game/core/zkinterrupt.h"

int ZkInterrupt_StartHook() { return 1; }
int ZkInterrupt_EndHook() { return 1; }
