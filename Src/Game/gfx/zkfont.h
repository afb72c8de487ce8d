// Fonts: the FONT and HiFt chunk types.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkFont {
    int lineHeight;
};

// The line height; 0 for a null font.
int ZkFont_GetHeight(const ZkFont* font);

void ZkFont_ChunkRegister();
void ZkFont_ChunkUnregister();

// A 48-byte record a scene carries for the font module (a named marker):
// the engine converts its name and its pointer at byte 44 and reads nothing
// else of it.
struct ZkFontSceneRecord {
    Ptr32<const char> name;
    uint32_t words[10];
    Ptr32<const char> typeName;
};
static_assert(sizeof(ZkFontSceneRecord) == 48);

int ZkFont_RelocateSceneRecord(ZkFontSceneRecord* record);
int ZkFont_UnrelocateSceneRecord(ZkFontSceneRecord* record);
