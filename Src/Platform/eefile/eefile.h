// The EE's file calls on the development host ("host:" paths): the platform
// file device reads and writes the host folder through them.
#pragma once

#include <cstdint>

enum : int {
    kSceRdOnly = 0x0001,
    kSceWrOnly = 0x0002,
    kSceRdWr = 0x0003,
    kSceAppend = 0x0100,
    kSceCreat = 0x0200,
    kSceTrunc = 0x0400,
};
enum : int { kSceSeekSet = 0, kSceSeekCur = 1, kSceSeekEnd = 2 };

// A descriptor (>= 0) or a negative error. Paths are "host:NAME",
// "host0:NAME" or "host:~/NAME", all in the development-host folder.
int sceOpen(const char* path, int flags);
int sceClose(int fd);
int sceRead(int fd, void* buffer, int count);
int sceWrite(int fd, const void* buffer, int count);
int sceLseek(int fd, int offset, int whence);
