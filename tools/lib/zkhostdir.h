// Folder devices for tests and tools: "CD:" (the disc folder, read-only) and
// "PC:" (the host folder, read and write) served straight through the host's
// folder service, without the IOP, so that the file system's users can be
// exercised on their own.
//
// Open with mode (slot 3): mode 0 opens an existing file for reading; any
// other mode (callers pass the size they mean to write) creates or empties
// the file for reading and writing, which the disc refuses (status 22).
#pragma once

#include "Game/core/zkfile.h"

// Registers "PC:" and "CD:" and makes "CD:" the default device.
int ZkHostDir_RegisterDevices();
int ZkHostDir_UnregisterDevices();
