// Timer 0 of the EE on the host: a 64-bit count of 9.216 MHz ticks taken from
// the host's monotonic clock, or, for tests and scripted runs, a manual clock
// that moves only when told to.
#pragma once

#include <cstdint>

constexpr uint64_t kEeTimerHz = 9216000;

uint64_t Ee_ReadTimerTicks();

// Switches the manual clock on (it starts where the host clock is) or off.
void Ee_SetManualTimer(bool on);
void Ee_AdvanceTimer(uint64_t ticks);
