// Crowd texture chunks (CTEX).
#pragma once

#include <cstdint>

void CrowdTexture_RegisterChunkType();
void CrowdTexture_UnregisterChunkType();
