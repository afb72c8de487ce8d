#include "Game/gfx/zkfont.h"

#include "Game/gfx/zkrelocate.h"

int ZkFont_GetHeight(const ZkFont* font) { return font ? font->lineHeight : 0; }

void ZkFont_ChunkRegister() {}
void ZkFont_ChunkUnregister() {}

int ZkFont_RelocateSceneRecord(ZkFontSceneRecord* record)
{
    ZkGfx_Relocate(record->name);
    ZkGfx_Relocate(record->typeName);
    return 1;
}

int ZkFont_UnrelocateSceneRecord(ZkFontSceneRecord* record)
{
    ZkGfx_Unrelocate(record->name);
    ZkGfx_Unrelocate(record->typeName);
    return 1;
}
