// The INI reader: texts of "[section]" headers followed by "key = value"
// lines, read by section and key. Four texts can be open at a time; every
// lookup answers the caller's default when the section, key or value is
// missing (callers that must tell a missing key from a value pass -9999).
#pragma once

#include <cstdint>

constexpr int kZkIniSlotCount = 4;
constexpr int kZkIniLineSize = 1024;       // lines are cut at 1,023 characters
constexpr int kZkIniSectionNameSize = 128;

// Reads the whole file into the top of the main heap. A file that cannot be
// read opens as an empty text. Answers the slot (0..3), or -1 when all four
// are in use.
int ZkIni_OpenFile(const char* fileName);
// The same over a zero-terminated text that the caller keeps owning (and
// keeps alive and unchanged until the slot is closed; it must lie in EE
// memory).
int ZkIni_OpenBuffer(const char* text);
void ZkIni_Close(int slot);

int32_t ZkIni_GetInt(int slot, const char* section, const char* key, int32_t defaultValue);
float ZkIni_GetFloat(int slot, const char* section, const char* key, float defaultValue);
// 1 when the value was found. out receives the value or the default, cut to
// outSize - 1 characters and always terminated.
int ZkIni_GetString(int slot, const char* section, const char* key, const char* defaultValue,
                    char* out, int outSize);

// The lookups the getters are built on: 1 when found.
int ZkIni_FindSection(int slot, const char* section);
int ZkIni_FindKey(int slot, const char* key);
