// Palettes: the default palettes and the CLUT chunk type.
#pragma once

void ZkClut_InitDefaults();
void ZkClut_FreeDefaults();
void ZkClut_ChunkRegister();
void ZkClut_ChunkUnregister();
