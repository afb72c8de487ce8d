#include "Platform/gs/gs_display.h"

#include "Platform/host/host.h"
#include "Platform/ee/ee_safepoint.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point s_nextVblank;
bool s_started = false;
int s_width = 640;
int s_height = 448;

} // namespace

void Gs_InitDisplay(int width, int height)
{
    s_width = width;
    s_height = height;
    s_started = false;
}

void Gs_ShutdownDisplay() { s_started = false; }

void Gs_PresentFrame(uint32_t clearColor, int vblanks)
{
    (void)clearColor;
    if (Host_GetOptions().paced) {
        const auto field = std::chrono::nanoseconds(1000000000LL / 60);
        auto now = Clock::now();
        if (!s_started || now > s_nextVblank + 4 * field) {
            s_nextVblank = now; // start, or too far behind: resynchronise
            s_started = true;
        }
        s_nextVblank += field * (vblanks < 1 ? 1 : vblanks);
        std::this_thread::sleep_until(s_nextVblank);
    }
    // Waiting for the vertical blank is a safe point: interrupts raised by
    // the devices meanwhile reach their handlers now.
    Ee_SafePoint();
    Host_OnFramePresented();
}
