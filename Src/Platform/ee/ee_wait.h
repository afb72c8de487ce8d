// Waits of the EE thread on the host: a pause of a given length and a wait
// for a condition with a time limit. While the EE thread waits, the host's
// other threads (the IOP, the network links) run. A wait is no safe point by
// itself: a condition that needs the completions delivered runs one.
#pragma once

#include <cstdint>

// Pauses the EE thread for about the given time.
void Ee_WaitMicroseconds(uint32_t microseconds);

// A time limit that never runs out.
constexpr uint32_t kEeWaitForever = UINT32_MAX;

// Asks ready(arg) again and again, letting the host's other threads run
// between the asks, until it answers true or timeoutMs of host time have
// passed. Answers true when ready answered true.
bool Ee_WaitUntil(bool (*ready)(void* arg), void* arg, uint32_t timeoutMs);
