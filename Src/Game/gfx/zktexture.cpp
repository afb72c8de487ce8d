#include "Game/gfx/zktexture.h"

void ZkTexture_ChunkRegister() {}
void ZkTexture_ChunkUnregister() {}
void ZkTexture_TxthRegister() {}
void ZkTexture_TxthUnregister() {}
