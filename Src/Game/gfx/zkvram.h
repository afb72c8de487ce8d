// The texture memory: the uploader's chain in the scratchpad, set up at
// library start-up after the default palettes.
#pragma once

void ZkVram_Init();
void ZkVram_Shutdown();
