// The program's clock: 9.216 MHz ticks since the time base started.
#pragma once

#include <cstdint>

constexpr float kZkSecondsPerTick = 1.08506946e-7f;

int ZkTime_Init();
int ZkTime_Shutdown();
uint64_t ZkTime_GetTicks();
float ZkTime_GetSeconds();
float ZkTime_TicksToSeconds(uint64_t ticks);
