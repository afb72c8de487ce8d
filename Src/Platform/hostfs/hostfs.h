// Files under a root folder, found the way the disc finds its files: every
// path component matches without regard to case (ASCII), a trailing ";1"
// version is dropped, and '\\' and '/' both separate components. A leading
// separator means the root itself. A path that would leave the root (a ".."
// component, a link to outside) is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Open flags; read, write or both must be asked.
enum : uint32_t {
    kHostFsRead = 1u << 0,
    kHostFsWrite = 1u << 1,
    kHostFsCreate = 1u << 2,    // make the file when it is missing (its folder must exist)
    kHostFsTruncate = 1u << 3,  // empty it (needs kHostFsWrite)
};

struct HostFsStat {
    uint64_t size;
    bool isDirectory;
};

struct HostFsEntry {
    std::string name;           // as it is in the folder
    uint64_t size;
    bool isDirectory;
};

// The host path that a path under the root names. With forCreate, a missing
// last component is kept as written (less its ";1"), for a file to be made.
bool HostFs_Resolve(const std::string& root, const char* path, bool forCreate, std::string* out);

// Opens a regular file: a descriptor, or -1.
int HostFs_Open(const std::string& root, const char* path, uint32_t flags);
void HostFs_Close(int fd);
// Whole transfers at the current position, retried over short counts: the
// bytes moved (fewer at the end of the file), or -1 on an error.
int64_t HostFs_Read(int fd, void* buffer, uint64_t count);
int64_t HostFs_Write(int fd, const void* buffer, uint64_t count);
// origin 0 start, 1 current, 2 end: the new position, or -1.
int64_t HostFs_Seek(int fd, int64_t offset, int origin);
int64_t HostFs_Size(int fd);

// What a path names: false when it is missing, refused, or neither a file
// nor a folder.
bool HostFs_Stat(const std::string& root, const char* path, HostFsStat* out);
// The files and folders of a folder, sorted by name.
bool HostFs_List(const std::string& root, const char* path, std::vector<HostFsEntry>* out);
