#include "Game/gfx/zkclut.h"

void ZkClut_InitDefaults() {}
void ZkClut_FreeDefaults() {}
void ZkClut_ChunkRegister() {}
void ZkClut_ChunkUnregister() {}
