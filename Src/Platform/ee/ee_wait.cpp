/*
 * Sleeps for a fixed time, or polls a condition against a steady-clock deadline.
 */
#include "Platform/ee/ee_wait.h"

#include <chrono>
#include <thread>

void Ee_WaitMicroseconds(uint32_t microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

bool Ee_WaitUntil(bool (*ready)(void* arg), void* arg, uint32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Asked before the clock is checked, so a limit of 0 still asks once.
        if (ready(arg))
            return true;
        if (timeoutMs != kEeWaitForever && std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
}
