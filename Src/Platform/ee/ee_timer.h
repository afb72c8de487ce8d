// Timer 0 of the EE on the host: a 64-bit count of 9.216 MHz ticks taken from
// the host's monotonic clock, or, for tests and scripted runs, a manual clock
// that moves only when told to; and timer 0's registers on top of it.
#pragma once

#include <cstdint>

constexpr uint64_t kEeTimerHz = 9216000;

// The tick source. It never runs backwards: switching the manual clock off
// carries on from where the manual clock stood when that is ahead.
uint64_t Ee_ReadTimerTicks();
// The same without moving the manual clock: for code that only looks at the
// time and never waits on it, so that looking changes no one else's times.
uint64_t Ee_PeekTimerTicks();

// Switches the manual clock on (it starts where the tick source is) or off.
void Ee_SetManualTimer(bool on);
void Ee_AdvanceTimer(uint64_t ticks);
// While the manual clock is on, every read of the tick source moves it on
// by this many ticks first (0, the default: only Ee_AdvanceTimer moves it),
// so that code waiting for time to pass sees it pass.
void Ee_SetManualTimerStep(uint64_t ticksPerRead);

// Timer 0's mode register (T0_MODE) bits.
constexpr uint32_t kEeTimerModeClockMask = 0x003;    // clock select; 1 = bus clock / 16
constexpr uint32_t kEeTimerModeClockBus16 = 0x001;
constexpr uint32_t kEeTimerModeCountEnable = 0x080;
constexpr uint32_t kEeTimerModeOverflowIntr = 0x200; // raise INTC timer 0 at each overflow
constexpr uint32_t kEeTimerModeEqualFlag = 0x400;    // flags: written as 1 to clear them
constexpr uint32_t kEeTimerModeOverflowFlag = 0x800;

// Timer 0's registers, for the EE thread. The counter (T0_COUNT) is 16 bits
// wide and counts the tick source while counting is enabled; each wrap sets
// the overflow flag and, with the overflow interrupt enabled, raises one
// delivery of INTC cause timer 0. Reading either register is a safe point: the
// overflows that happened so far are delivered before the value is answered.
uint32_t Ee_ReadTimer0Mode();
void Ee_WriteTimer0Mode(uint32_t mode);
uint32_t Ee_ReadTimer0Count();
