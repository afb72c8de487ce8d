// What the files of the host IOP share among themselves; not for its users.
#pragma once

#include <cstdint>

// The low mapping that holds IOP memory and the IOP threads' stacks.
uint8_t* IopMem_MapOnce();
uint8_t* IopMem_GetStack(int slot);
uint32_t IopMem_GetStackSize();
void IopMem_Reset();

void IopFile_Reset();
void IopConsole_Write(const char* text, int length);
