#include "Game/anim/PlayerExport.h"

uint32_t PlayerExport_GetImageSize() { return kPlayerExportImageSize; }

// No export list is ever built yet.
int PlayerExport_HasList() { return 0; }

int PlayerExport_WriteImage(uint8_t*) { return 0; }
