// The texture-memory arena of the graphics synthesiser.
#pragma once

void ZkVram_Init();
void ZkVram_Shutdown();
