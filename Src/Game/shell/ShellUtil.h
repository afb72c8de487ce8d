// Small helpers the screens use everywhere: bounded counters for cursors and
// option values, conversions between 16-bit and 8-bit texts, fitting names
// and texts into a pixel width, and the decimals of statistics columns.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct ZkFont;

// value += step; past max it becomes wrapValue (wrap set) or max and the
// answer is 0; otherwise 1.
int32_t Shell_StepUp(int32_t* value, int32_t max, int32_t step, int32_t wrap, int32_t wrapValue);
// value -= step; below min it becomes wrapValue (wrap set) or min and the
// answer is 0; otherwise 1.
int32_t Shell_StepDown(int32_t* value, int32_t min, int32_t step, int32_t wrap, int32_t wrapValue);
// value + delta kept in min..max: wrapped round, or left as it was.
void Shell_WrapAdd(int32_t* value, int32_t delta, int32_t min, int32_t max, int32_t wrap);

// Each byte one 16-bit character, zero-terminated.
void Shell_StringToWide(const char* text, ZkWChar* out);
// The low byte of each character, zero-terminated.
void Shell_WideToString(const ZkWChar* text, char* out);
// The same in at most size - 1 characters and the terminator.
void Shell_WideToStringN(const ZkWChar* text, char* out, int32_t size);
// In place: a to z become upper case.
void Shell_WideToUpper(ZkWChar* text);

// Shortens the text (a buffer of `size` bytes) until it is no wider than
// maxWidth - 4 pixels in the font: "..." replaces its end, a short text
// becomes ".."; a max width of 0 or less empties it.
void Shell_FitTextToWidth(char* text, int32_t size, ZkFont* font, int32_t maxWidth);
// "First Last", else "F. Last", else that shortened; into `size` bytes.
// Nothing without a font or without both names.
void Shell_FitNameToWidth(char* out, int32_t size, const char* first, const char* last, ZkFont* font,
                          int32_t maxWidth);
// The same with the first name lower-cased and the last upper-cased, joined
// without a space.
void Shell_FitNameToWidthCased(char* out, int32_t size, const char* first, const char* last,
                               ZkFont* font, int32_t maxWidth);
// The value with 0, 1, 2 or (any other count) 3 decimals, a leading "0"
// dropped, cut to four characters; into `size` bytes.
void Shell_FormatDecimal(char* out, int32_t size, int32_t decimals, float value);
// a / (a + b); 0 when a + b is 0.
float Shell_Ratio(int32_t a, int32_t b);
