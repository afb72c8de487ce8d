// Textures: the TXTR, HITX and TXTH chunk types.
#pragma once

void ZkTexture_ChunkRegister();
void ZkTexture_ChunkUnregister();
void ZkTexture_TxthRegister();
void ZkTexture_TxthUnregister();
