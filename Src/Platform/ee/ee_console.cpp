/*
 * Formats text to standard output and flushes it on each call.
 */
#include "Platform/ee/ee_console.h"

#include <cstdarg>
#include <cstdio>

void scePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}
