#include "Game/gfx/zkfont.h"

int ZkFont_GetHeight(const ZkFont* font) { return font ? font->lineHeight : 0; }

void ZkFont_ChunkRegister() {}
void ZkFont_ChunkUnregister() {}
