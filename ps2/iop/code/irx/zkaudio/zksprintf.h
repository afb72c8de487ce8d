// The printf engine of the IOP modules. No floating point on the IOP: the
// float conversions are reported and print nothing.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace iop {

// One conversion, filled by ZkSprintf_printf_format and written by the drivers.
struct ZkSprintfState {
    const char* format; // in: after "%"; out: after the conversion
    const char* text;
    int textLength;
    va_list* args;
    int leftPadCount;
    char leftPadChar;
    int rightPadCount;
    char rightPadChar;
    char scratch[64];
};

void ZkSprintf_printf_format(ZkSprintfState* state);

// The value in the base with the given digit characters, at least
// minimumDigits digits (zero-padded), a separator between groups of three
// when it is not 0. Answers the length written (a terminator follows).
int ZkSprintf_u32toa(uint32_t value, char* buffer, uint32_t base, const char* digits, int minimumDigits,
                     char separator);

int ZkString_Printf(char* buffer, const char* format, ...);
int ZkString_PrintfVAL(char* buffer, const char* format, va_list args);
// At most max - 1 characters and a terminator; max 0 writes nothing.
int ZkString_PrintfVALMax(char* buffer, int max, const char* format, va_list args);
int ZkString_PrintfMax(char* buffer, int max, const char* format, ...);
// Formats into a static 512-byte buffer.
char* ZkString_TempPrintf(const char* format, ...);

} // namespace iop
