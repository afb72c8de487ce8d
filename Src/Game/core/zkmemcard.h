// The memory-card driver: the save's identity (directory, title, icons).
#pragma once

#include <cstdint>

void ZkMemCard_SetSaveDirectory(const char* directory);
void ZkMemCard_SetGameTitle(const char* title);
void ZkMemCard_SetIconFile(int index, const char* name, const void* image, uint32_t size);
const char* ZkMemCard_GetSaveDirectory();
const char* ZkMemCard_GetGameTitle();

// 1 when a multitap is connected to console port 0 or 1. The host has none.
int ZkMemCard_IsMultitapConnected(int port);

int ZkMemCard_Init();
int ZkMemCard_Shutdown();
