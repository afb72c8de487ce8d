// Fonts: the FONT and HiFt chunk types.
#pragma once

struct ZkFont {
    int lineHeight;
};

void ZkFont_ChunkRegister();
void ZkFont_ChunkUnregister();
