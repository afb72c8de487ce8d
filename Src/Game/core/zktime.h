// The program's clock: EE timer 0 at 9.216 MHz, its 16-bit counter extended
// to 64 bits by the overflow interrupt; ticks since the time base started.
#pragma once

#include <cstdint>

constexpr uint32_t kZkTimerMode = 0x281; // bus clock / 16, count, overflow interrupt
constexpr float kZkSecondsPerTick = 1.08506946e-7f;

int ZkTime_Init();
int ZkTime_Shutdown();
uint64_t ZkTime_GetTicks();
// The same count by one cheap read of the tick source, without the timer's
// registers: for the profiler's sections, which only take differences and
// run many times a frame (main thread only).
uint64_t ZkTime_GetSectionTicks();
float ZkTime_GetSeconds();
// Seconds on the same tick source, read without moving a scripted run's
// clock: for services that only pace themselves and never wait on time.
float ZkTime_PeekSeconds();
float ZkTime_TicksToSeconds(uint64_t ticks);

// The timer-0 overflow handler (called by the kernel with its cause number).
int ZkTime_OnTimerOverflow(int cause);
