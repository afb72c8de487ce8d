// The string functions of the IOP modules: the support library's routines with
// null arguments reported ("INVALID POINTER") and, for the copying ones,
// overlapping strings reported ("strings overlap"). Characters compare and fold
// as signed bytes.
#pragma once

#include <cstdint>

namespace iop {

int ZkString_GetLength(const char* s);
char* ZkString_Copy(char* destination, const char* source);
char* ZkString_CopyMax(char* destination, const char* source, int max);
int ZkString_CompareSensitive(const char* a, const char* b);
int ZkString_CompareInsensitive(const char* a, const char* b);
int ZkString_CompareSensitiveMax(const char* a, const char* b, int n);
int ZkString_CompareInsensitiveMax(const char* a, const char* b, int n);
char* ZkString_Concatenate(char* destination, const char* source);
char* ZkString_FindFirstChar(const char* s, int c);
char* ZkString_FindFirstString(const char* s, const char* t);
void ZkString_MakeUppercase(char* s);
void ZkString_MakeLowercase(char* s);
uint32_t ZkString_Hash(const char* name);

// True when no component of the path, split at '/' or '\\', is "..": the
// path cannot climb out of the folder it is resolved in.
bool ZkString_IsConfinedPath(const char* path);

// Each ASCII character becomes its two-byte full-width Shift-JIS code, high
// byte first; the output ends with a 16-bit zero.
void ZkString_AsciiToSjis(uint8_t* destination, const char* source);

} // namespace iop
