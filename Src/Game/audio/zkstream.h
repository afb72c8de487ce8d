// Audio streams.
#pragma once

#include <cstdint>

int ZkStream_InitModule();
int ZkStream_ShutdownModule();
