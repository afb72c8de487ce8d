// The support library's printf engines for byte and wide strings, with float
// formatting by exact decimal expansion. Sizes are in characters.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "Game/core/zkstring.h"

int ZkString_Printf(char* buffer, const char* format, ...);
int ZkString_PrintfVAL(char* buffer, const char* format, va_list args);
int ZkString_PrintfVALMax(char* buffer, int max, const char* format, va_list args);
int ZkString_PrintfMax(char* buffer, int max, const char* format, ...);
char* ZkString_TempPrintf(const char* format, ...);

int ZkWString_Printf(ZkWChar* buffer, const ZkWChar* format, ...);
int ZkWString_PrintfVALMax(ZkWChar* buffer, int max, const ZkWChar* format, va_list args);
int ZkWString_PrintfMax(ZkWChar* buffer, int max, const ZkWChar* format, ...);
ZkWChar* ZkWString_TempPrintf(const ZkWChar* format, ...);

// Prints the magnitude of value (the caller writes the sign) in at most size - 1
// characters plus the terminator; precision < 0 means 6. groupSeparator 0 means
// no grouping; exponentForm 0 chooses fixed form unless the value's first digit
// lies outside 10^-8 .. 10^9.
int ZkSprintf_FormatFloat(double value, char* buffer, int size, int precision, char expLetter,
                          char groupSeparator, int exponentForm);
int ZkWSprintf_FormatFloat(double value, ZkWChar* buffer, int size, int precision,
                           ZkWChar expLetter, ZkWChar groupSeparator, int exponentForm);
// Exact decimal digits of the float with the given bit fields; digits must hold
// maxDigits + 1 characters. The decimal exponent is that of the first digit.
// Answers 1 for an infinity or NaN ("INF", "QNAN", "SNAN" in digits), else 0.
int ZkSprintf_FormatFloatDigits(char* digits, int maxDigits, int* decimalExponent,
                                uint32_t biasedExponent, int exponentBits, uint32_t mantissa,
                                int mantissaBits);
int ZkWSprintf_FormatFloatDigits(ZkWChar* digits, int maxDigits, int* decimalExponent,
                                 uint32_t biasedExponent, int exponentBits, uint32_t mantissa,
                                 int mantissaBits);

// The library's log entry point: formats and prints nothing, answers 1.
int ZkLib_DebugPrint(const char* format, ...);
