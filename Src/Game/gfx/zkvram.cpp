/*
 * Starts and stops the texture uploader; it keeps no state itself.
 */
#include "Game/gfx/zkvram.h"

#include "Game/gfx/zktexupload.h"

void ZkVram_Init() { ZkTexture_InitUpload(); }
void ZkVram_Shutdown() { ZkTexture_ShutdownUpload(); }
