// The support library's network layer and state block.
#pragma once

#include <cstdint>

void ZkNet_Init();
void ZkNet_Shutdown();
void ZkNet_InitState();
void ZkNet_ShutdownState();
