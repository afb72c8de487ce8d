// Byte strings and 16-bit ("wide") strings of the support library. Case
// folding touches only the ASCII letters.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

int ZkString_GetLength(const char* s);
char* ZkString_Copy(char* dst, const char* src);
char* ZkString_CopyMax(char* dst, const char* src, int max);
int ZkString_CompareSensitive(const char* a, const char* b);
int ZkString_CompareInsensitive(const char* a, const char* b);
int ZkString_CompareSensitiveMax(const char* a, const char* b, int n);
int ZkString_CompareInsensitiveMax(const char* a, const char* b, int n);
char* ZkString_Concatenate(char* dst, const char* src);
char* ZkString_FindFirstChar(const char* s, int c);
char* ZkString_FindFirstString(const char* s, const char* t);
void ZkString_MakeUppercase(char* s);
void ZkString_MakeLowercase(char* s);

int ZkWString_GetLength(const ZkWChar* s);
ZkWChar* ZkWString_Copy(ZkWChar* dst, const ZkWChar* src);
ZkWChar* ZkWString_CopyMax(ZkWChar* dst, const ZkWChar* src, int max);
int ZkWString_CompareSensitive(const ZkWChar* a, const ZkWChar* b);
int ZkWString_CompareInsensitive(const ZkWChar* a, const ZkWChar* b);
int ZkWString_CompareSensitiveMax(const ZkWChar* a, const ZkWChar* b, int n);
ZkWChar* ZkWString_Concatenate(ZkWChar* dst, const ZkWChar* src);
ZkWChar* ZkWString_FindFirstChar(const ZkWChar* s, int c);
void ZkWString_FormatInteger(int reserved, ZkWChar* buffer, int size, int32_t value, uint32_t flags);

// ASCII to Shift-JIS double-byte characters (memory-card titles); answers 1.
int ZkString_AsciiToSjis(const char* src, uint8_t* dst);

// A number at the start of a text (script readers).
int32_t Game_ParseInt(const char* text);
float Game_ParseFloat(const char* text);
