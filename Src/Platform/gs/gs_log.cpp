/*
 * Each fault raises one atomic counter before the code decides whether to print, so suppressed
 * faults are counted too; a printed message is formatted into a fixed buffer and cut at 255
 * characters.
 */
#include "Platform/gs/gs_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<uint64_t> s_faults{0};
bool s_quiet = false;
} // namespace

void GsLog_Fault(const char* device, const char* format, ...)
{
    uint64_t n = ++s_faults;
    if (s_quiet || (n > 64 && n % 1024 != 0))
        return;
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    std::fprintf(stderr, "%s: %s (fault %llu)\n", device, text, static_cast<unsigned long long>(n));
}

uint64_t GsLog_GetFaultCount() { return s_faults.load(); }

void GsLog_SetQuiet(bool quiet) { s_quiet = quiet; }
