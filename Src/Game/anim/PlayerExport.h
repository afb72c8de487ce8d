// The player-export list: the image a player-export save writes.
#pragma once

#include <cstdint>

constexpr uint32_t kPlayerExportImageSize = 7030;

uint32_t PlayerExport_GetImageSize();
// Writes the export image when an export list exists (nothing otherwise);
// answers 1 when it wrote one.
int PlayerExport_WriteImage(uint8_t* image);
int PlayerExport_HasList();
