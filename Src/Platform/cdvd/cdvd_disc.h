// The disc behind the drive; used by the drive only. Not locked: the drive
// holds its lock around every call.
#pragma once

#include <cstdint>
#include <string>

// Upper case, '/' separators, no leading separator, no ";1" version suffix.
std::string Cdvd_NormaliseName(const std::string& name);

bool Disc_OpenFolder(const std::string& dir);
bool Disc_OpenImage(const std::string& path);
void Disc_Close();
bool Disc_IsPresent();
bool Disc_Find(const char* name, uint32_t* lsn, uint64_t* size);
// Sectors past the recorded data read as zeros.
bool Disc_Read(uint32_t lsn, uint32_t count, void* buffer);
