// Audio streams.
#pragma once

#include <cstdint>

int ZkStream_InitModule();
int ZkStream_ShutdownModule();
// The streams' frame callback, registered by the module's start-up.
void ZkStream_Service();
