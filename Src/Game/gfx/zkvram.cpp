#include "Game/gfx/zkvram.h"

void ZkVram_Init() {}
void ZkVram_Shutdown() {}
