#include "Game/gfx/zkfont.h"

void ZkFont_ChunkRegister() {}
void ZkFont_ChunkUnregister() {}
