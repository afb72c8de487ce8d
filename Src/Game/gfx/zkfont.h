// Fonts: the FONT and HiFt chunk types.
#pragma once

struct ZkFont {
    int lineHeight;
};

// The line height; 0 for a null font.
int ZkFont_GetHeight(const ZkFont* font);

void ZkFont_ChunkRegister();
void ZkFont_ChunkUnregister();
